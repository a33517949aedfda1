// Long-term responses (LTC/LTD), long-term fatigue (FAC/FAD), workability
// values (WAD), speed-reduction curves (SPD/SPC), single transfer-function
// values, and the switch into a data set's directory.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "respdata/access/access.h"

namespace respdata {

namespace {

// Positions in the field list of ltc(); the two orders must agree. kLtd is 5 and so picks
// "LTC.LTD", the sixth name.
enum { kNam, kTxt, kTyp, kDir, kFws, kLtd };
// The object is built on the first call and shared by the functions below. Each of them calls
// resolve() before using an id, because ids belong to the directory current at that time.
TableIds& ltc() {
  static TableIds ids("LTC", {"LTC.NAM", "LTC.TXT", "LTC.TYP", "LTC.DIR", "LTC.FWS", "LTC.LTD"});
  return ids;
}
enum { kPar, kQjf, kXdm };
// One LTD row belongs to one pair of direction and Froude number. LTD.QJF and LTD.XDM run in
// parallel: the value for probability k stands at position k.
TableIds& ltd() {
  static TableIds ids("LTD", {"LTD.PAR", "LTD.QJF", "LTD.XDM"});
  return ids;
}
// The extra F keeps these names apart from those of ltc(), since unscoped enumerators share the
// namespace. From kFDir on, the fields are parallel lists with one element per FAD row.
enum { kFNam, kFTxt, kFSnc, kFTdm, kFDir, kFFws, kFSca, kFPro, kFSdm, kFFad };
TableIds& fac() {
  static TableIds ids("FAC", {"FAC.NAM", "FAC.TXT", "FAC.SNC", "FAC.TDM", "FAC.DIR", "FAC.FWS", "FAC.SCA", "FAC.PRO",
                              "FAC.SDM", "FAC.FAD"});
  return ids;
}
// The four lists of a row have a common length; RSPFAD addresses them by the plain positions 0 to
// 3.
TableIds& fad() {
  static TableIds ids("FAD", {"FAD.HSV", "FAD.TZV", "FAD.OCC", "FAD.PDM"});
  return ids;
}

// The name fills the $ field of the first line. A null second line gives a message of one line, as
// RSLTDF wants.
void missing(std::string_view pattern, std::string_view name, const char* second) {
  base::MSGPUT(pattern);
  base::MSGFTX(name);
  if (second) base::MSGPUT(second);
  base::MSGUSE(2);
}

// Directions (degrees) and Froude numbers of a control row.
void entry_lists(int32_t tab, int32_t rec, int32_t fdir, int32_t ffws, std::vector<float>& dirs,
                 std::vector<float>& fws) {
  dirs = dyn_reals(tab, rec, fdir, kMaxDirections);
  // The table holds radians, while callers and the direction tolerance use degrees. The stored
  // order is kept, because a position found here also selects the row number.
  for (float& d : dirs) d *= kRadToDeg;
  fws = dyn_reals(tab, rec, ffws, kMaxEntries);
}

// Gives the one position that is valid in the three parallel lists, or -1. The size check keeps
// callers from indexing past a shorter row list, and the tolerances are read anew on each call.
int32_t match(const std::vector<float>& dirs, const std::vector<float>& fws, const std::vector<int32_t>& rows, float dir,
              float froude) {
  const int32_t i = match_entry(dirs, fws, dir, froude, real_setting("TOLER DIR DEG"), real_setting("TOLER FROUDE"));
  return i >= 0 && static_cast<std::size_t>(i) < rows.size() ? i : -1;
}

// The fill calls must follow the order of the fields: name and direction belong to the first line,
// the Froude number to the second.
void row_missing(std::string_view first, std::string_view name, float dir, float froude, const char* last) {
  base::MSGPUT(first);
  base::MSGFTX(name);
  base::MSGFRE(dir);
  base::MSGPUT("and Froude number $$$$G$$$ does not exist.");
  base::MSGFRE(froude);
  base::MSGPUT(last);
  base::MSGUSE(2);
}

// The LTD row of NAME for DIR and FROUDE (0 after the messages).
int32_t long_term_row(std::string_view name, float dir, float froude, int32_t& status) {
  TableIds& t = ltc();
  // LTD is resolved here as well, because the callers go on to use its ids without resolving them.
  // A table that is not defined ends like an unknown name.
  const int32_t rec = t.resolve() && ltd().resolve() ? find_named(t.tab(), t[kNam], name, 8) : 0;
  if (rec == 0) {
    missing("long term response named $$$$$$$$ does not exist", name, "No long term response data returned");
    status = -1;
    return 0;
  }
  std::vector<float> dirs, fws;
  entry_lists(t.tab(), rec, t[kDir], t[kFws], dirs, fws);
  const auto rows = dyn_ints(t.tab(), rec, t[kLtd], kMaxEntries);
  const int32_t i = match(dirs, fws, rows, dir, froude);
  if (i < 0) {
    row_missing("Long term response $$$$$$$$, for wave direction $$$$G$$$", name, dir, froude,
                "No long term response data returned");
    status = -1;
    return 0;
  }
  // With directions {0, 45}, Froude numbers {0, 0} and rows {3, 7}, a request for 45 and 0 finds
  // position 1 and returns row 7. Status is written only on failure, so callers clear it
  // beforehand.
  return rows[static_cast<std::size_t>(i)];
}

}  // namespace

// Looks the name up in the SUP table of directory 1 and switches to the directory number stored
// there. On success the caller's directory is not restored, so a caller that wants to return must
// note it before the call.
void RSGDDS(std::string_view name, int32_t& status) {
  status = 0;
  static TableIds sup("SUP", {"SUP.NAM", "SUP.DDS"});
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  const int32_t rec = st == 0 && sup.resolve() ? find_named(sup.tab(), sup[0], name, 16) : 0;
  // Zero stands for three cases: directory 1 could not be made current, SUP is not defined there,
  // or the name is unknown.
  if (rec == 0) {
    status = 1;
    RSSDIR(saved, st);
    return;
  }
  RSSDIR(get_int(sup.tab(), rec, sup[1]), st);
  // A data-set directory that cannot be made current leaves the caller's
  // directory current, as a data set that does not exist does.
  if (st != 0) {
    status = 1;
    RSSDIR(saved, st);
  }
}

void RSGSPD(Access op, std::string_view name, std::span<std::string> text, int32_t& n, std::span<float> hs,
            std::span<float> fro, int32_t& status) {
  status = 0;
  static TableIds spd("SPD", {"SPD.NAM", "SPD.TXT", "SPD.HS", "SPD.FRO"});
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  // The work sits in a lambda so that each early return still reaches the switch back to the
  // caller's directory below.
  [&] {
    if (st != 0 || !spd.resolve()) {
      status = -1;
      return;
    }
    int32_t rec = find_named(spd.tab(), spd[0], name, 8);
    if (rec == 0 && op == Access::kGet) {
      missing("Speed-reduction curve named $$$$$$$$ does not exist", name, "No speed reduction data returned");
      status = -1;
      return;
    }
    // Only a put arrives here without a row, and it creates one; if that fails, status is left as
    // add_named set it.
    if (rec == 0 && (rec = add_named(spd.tab(), spd[0], name, 8, status)) == 0) return;
    const std::size_t nl = std::min<std::size_t>(text.size(), 3);
    if (op == Access::kPut) {
      put_texts(spd.tab(), rec, spd[1], std::vector<std::string>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nl)), 72);
      // Heights and Froude numbers form pairs, so both lists are cut to one length: 5 heights, 4
      // Froude numbers and n = 6 store 4 pairs. A negative n counts as 0.
      const std::size_t m = std::min({hs.size(), fro.size(), static_cast<std::size_t>(std::max(n, 0))});
      dyn_store(spd.tab(), rec, spd[2], hs.first(m));
      dyn_store(spd.tab(), rec, spd[3], fro.first(m));
      return;
    }
    const auto lines = get_texts(spd.tab(), rec, spd[1], nl, 72);
    // Each line keeps the length of the caller's string; an empty string gets the full 72
    // characters.
    for (std::size_t i = 0; i < lines.size(); ++i) text[i] = fit(lines[i], text[i].empty() ? 72 : text[i].size());
    const int32_t cap = static_cast<int32_t>(std::min(hs.size(), fro.size()));
    const auto h = dyn_reals(spd.tab(), rec, spd[2], cap);
    const auto f = dyn_reals(spd.tab(), rec, spd[3], cap);
    std::copy(h.begin(), h.end(), hs.begin());
    std::copy(f.begin(), f.end(), fro.begin());
    n = static_cast<int32_t>(h.size());
  }();
  RSSDIR(saved, st);
}

void RSGSPC(std::string_view name, int32_t& n, std::span<float> dirs, int32_t& status) {
  status = 0;
  static TableIds spc("SPC", {"SPC.NAM", "SPC.DIR"});
  const int32_t rec = spc.resolve() ? find_named(spc.tab(), spc[0], name, 8) : 0;
  // An unknown curve is reported by status alone, with no message, and n and dirs stay as they
  // were.
  if (rec == 0) {
    status = -1;
    return;
  }
  // On entry n is the capacity, limited further by the span; on return it is the count read.
  const auto d = dyn_reals(spc.tab(), rec, spc[1], std::min<int32_t>(n, static_cast<int32_t>(dirs.size())));
  std::copy(d.begin(), d.end(), dirs.begin());
  n = static_cast<int32_t>(d.size());
}

void RSGLTC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& status) {
  status = 0;
  TableIds& t = ltc();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kNam], name, 8);
  if (rec == 0 && op == Access::kGet) {
    missing("Long term response named $$$$$$$$ does not exist", name, "No long term response control data returned");
    status = -1;
    return;
  }
  // A put with a new name creates the control row, which RSPLTD needs before it can store any
  // values.
  if (rec == 0 && (rec = add_named(t.tab(), t[kNam], name, 8, status)) == 0) return;
  const std::size_t nl = std::min<std::size_t>(text.size(), 3);
  // Only type and text are written, so changing the control data of an existing response keeps its
  // list of long-term rows.
  if (op == Access::kPut) {
    put_text(t.tab(), rec, t[kTyp], type, 16);
    put_texts(t.tab(), rec, t[kTxt], std::vector<std::string>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nl)), 72);
    return;
  }
  // A preset string fixes the length returned, for example 8 characters for a string of 8; an
  // empty one gets 16.
  type = get_text(t.tab(), rec, t[kTyp], type.empty() ? 16 : type.size());
  const auto lines = get_texts(t.tab(), rec, t[kTxt], nl, 72);
  for (std::size_t i = 0; i < lines.size(); ++i) text[i] = fit(lines[i], text[i].empty() ? 72 : text[i].size());
}

void RSLTDF(std::string_view name, int32_t& ndir, std::span<float> dirs, int32_t& nfws, std::span<float> fws,
            int32_t& status) {
  status = 0;
  // Cleared first, so a failed call returns with zero counts.
  ndir = nfws = 0;
  TableIds& t = ltc();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kNam], name, 8) : 0;
  if (rec == 0) {
    missing("Long term response named $$$$$$$$ does not exist", name, nullptr);
    status = -1;
    return;
  }
  std::vector<float> d, f;
  entry_lists(t.tab(), rec, t[kDir], t[kFws], d, f);
  const float tdir = real_setting("TOLER DIR DEG"), tfr = real_setting("TOLER FROUDE");
  // The control row has one entry per pair, so values repeat. Entries (0, 0), (0, 0.2), (45, 0)
  // and (45, 0.2) reduce to the directions 0, 45 and the Froude numbers 0, 0.2, in the order of
  // first appearance.
  std::vector<float> seen_d, seen_f;
  for (float v : d)
    if (find_within(seen_d, v, tdir) < 0) seen_d.push_back(v);
  for (float v : f)
    if (find_within(seen_f, v, tfr) < 0) seen_f.push_back(v);
  // Values beyond the caller's span are dropped without a message.
  ndir = static_cast<int32_t>(std::min(seen_d.size(), dirs.size()));
  nfws = static_cast<int32_t>(std::min(seen_f.size(), fws.size()));
  std::copy_n(seen_d.begin(), ndir, dirs.begin());
  std::copy_n(seen_f.begin(), nfws, fws.begin());
}

void RSGLTD(std::string_view name, float dir, float froude, int32_t& nqjf, std::span<float> qjf,
            std::span<float> xdm, int32_t& npar, std::span<float> par, int32_t& status) {
  status = 0;
  const int32_t row = long_term_row(name, dir, froude, status);
  // The messages and the status come from long_term_row; npar and the arrays are left alone.
  if (row == 0) {
    nqjf = 0;
    return;
  }
  TableIds& d = ltd();
  const auto p = dyn_reals(d.tab(), row, d[kPar], std::min<int32_t>(npar, static_cast<int32_t>(par.size())));
  std::copy(p.begin(), p.end(), par.begin());
  // npar is the capacity on entry and the count on return: 8 asked for and 3 stored gives 3.
  npar = std::min(npar, static_cast<int32_t>(p.size()));
  const auto q = dyn_reals(d.tab(), row, d[kQjf], std::min<int32_t>(kMaxLongTerm, static_cast<int32_t>(qjf.size())));
  std::copy(q.begin(), q.end(), qjf.begin());
  nqjf = static_cast<int32_t>(q.size());
  // No separate count is returned for these values; RSPLTD stores them with the same length as the
  // probabilities.
  const auto x = dyn_reals(d.tab(), row, d[kXdm], std::min<int32_t>(kMaxLongTerm, static_cast<int32_t>(xdm.size())));
  std::copy(x.begin(), x.end(), xdm.begin());
}

void RSGLTQ(std::string_view name, float dir, float froude, float prob, float& value, int32_t& status) {
  status = 0;
  const int32_t row = long_term_row(name, dir, froude, status);
  if (row == 0) return;
  TableIds& d = ltd();
  const auto q = dyn_reals(d.tab(), row, d[kQjf], kMaxLongTerm);
  const int32_t k = find_within(q, prob, 0.0001f);
  // The row exists but not this probability: status -2 without a message, and value keeps its old
  // content.
  if (k < 0) {
    status = -2;
    return;
  }
  const auto x = dyn_reals(d.tab(), row, d[kXdm], kMaxLongTerm);
  // The position comes from the probability list, so it is checked against the value list before
  // use.
  if (static_cast<std::size_t>(k) < x.size()) value = x[static_cast<std::size_t>(k)];
  else status = -2;
}

void RSPLTD(std::string_view name, float dir, float froude, int32_t& nqjf, std::span<const float> qjf,
            std::span<const float> xdm, int32_t npar, std::span<const float> par, int32_t& status) {
  status = 0;
  TableIds& t = ltc();
  // The response must already have its control row from RSGLTC; this function does not create one.
  const int32_t rec = t.resolve() && ltd().resolve() ? find_named(t.tab(), t[kNam], name, 8) : 0;
  if (rec == 0) {
    missing("Long term response named $$$$$$$$ does not exist", name, "No long term response data stored");
    nqjf = 0;
    status = -1;
    return;
  }
  TableIds& d = ltd();
  const auto rows = dyn_ints(t.tab(), rec, t[kLtd], kMaxEntries);
  int32_t row = 0;
  if (!rows.empty()) {
    std::vector<float> dirs, fws;
    entry_lists(t.tab(), rec, t[kDir], t[kFws], dirs, fws);
    const int32_t i = match(dirs, fws, rows, dir, froude);
    if (i >= 0) row = rows[static_cast<std::size_t>(i)];
  }
  if (row == 0) {
    // The LTD row is created before the lists are extended, so a failure here leaves the control
    // row unchanged.
    if ((row = create_row(d.tab(), status)) == 0) return;
    // One element goes onto each of the three lists. Leaving one out would shift the positions
    // that match relies on for later entries.
    dyn_append(t.tab(), rec, t[kDir], dir * kDegToRad);
    dyn_append(t.tab(), rec, t[kFws], froude);
    dyn_append(t.tab(), rec, t[kLtd], row);
  }
  // Probabilities and values are cut to a common length so that they stay paired; a negative count
  // stores nothing.
  const std::size_t nq = std::min({qjf.size(), xdm.size(), static_cast<std::size_t>(std::max(nqjf, 0))});
  dyn_store(d.tab(), row, d[kPar], par.first(std::min(par.size(), static_cast<std::size_t>(std::max(npar, 0)))));
  dyn_store(d.tab(), row, d[kQjf], qjf.first(nq));
  dyn_store(d.tab(), row, d[kXdm], xdm.first(nq));
}

void RSGFAC(FatigueData what, std::string_view name, std::string_view text, std::string_view sncurve, int32_t& n,
            std::span<const float> tdm, int32_t& status) {
  status = 0;
  TableIds& t = fac();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kFNam], name, 8);
  // Either kind of data creates the row when the name is new, so control text and total damage may
  // come in any order.
  if (rec == 0 && (rec = add_named(t.tab(), t[kFNam], name, 8, status)) == 0) return;
  if (what == FatigueData::kControl) {
    put_text(t.tab(), rec, t[kFTxt], text, 72);
    put_text(t.tab(), rec, t[kFSnc], sncurve, 16);
    return;
  }
  const std::size_t m = std::min(tdm.size(), static_cast<std::size_t>(std::max(n, 0)));
  dyn_store(t.tab(), rec, t[kFTdm], tdm.first(m));
  // Tells the caller how many values were stored: n = 12 with a span of 10 returns 10.
  n = static_cast<int32_t>(m);
}

void RSPFAD(std::string_view name, float dir, float froude, std::string_view scatter, float prob, float sdm,
            int32_t n, std::span<const float> hsv, std::span<const float> tzv, std::span<const float> occ,
            std::span<const float> pdm, int32_t& status) {
  status = 0;
  TableIds& t = fac();
  // The row must have been created by RSGFAC; otherwise nothing is stored and status is -1.
  const int32_t rec = t.resolve() && fad().resolve() ? find_named(t.tab(), t[kFNam], name, 8) : 0;
  if (rec == 0) {
    missing("Long term fatigue named $$$$$$$$ does not exist", name, "No long term fatigue data stored");
    status = -1;
    return;
  }
  TableIds& d = fad();
  const auto rows = dyn_ints(t.tab(), rec, t[kFFad], kMaxEntries);
  int32_t row = 0;
  if (!rows.empty()) {
    std::vector<float> dirs, fws;
    entry_lists(t.tab(), rec, t[kFDir], t[kFFws], dirs, fws);
    const int32_t i = match(dirs, fws, rows, dir, froude);
    if (i >= 0) row = rows[static_cast<std::size_t>(i)];
  }
  if (row == 0) {
    if ((row = create_row(d.tab(), status)) == 0) return;
    // The six lists grow together, so one position gives direction, Froude number, scatter name,
    // probability, damage and FAD row of the same entry.
    dyn_append(t.tab(), rec, t[kFDir], dir * kDegToRad);
    dyn_append(t.tab(), rec, t[kFFws], froude);
    dyn_append(t.tab(), rec, t[kFSca], scatter, 8);
    dyn_append(t.tab(), rec, t[kFPro], prob);
    dyn_append(t.tab(), rec, t[kFSdm], sdm);
    dyn_append(t.tab(), rec, t[kFFad], row);
  }
  // Position k in the four lists describes one sea state, so the shortest list and n decide how
  // many are stored.
  const std::size_t m = std::min({hsv.size(), tzv.size(), occ.size(), pdm.size(), static_cast<std::size_t>(std::max(n, 0))});
  dyn_store(d.tab(), row, d[0], hsv.first(m));
  dyn_store(d.tab(), row, d[1], tzv.first(m));
  dyn_store(d.tab(), row, d[2], occ.first(m));
  dyn_store(d.tab(), row, d[3], pdm.first(m));
}

void RSPWAD(std::string_view name, std::string_view variable, float level, int32_t& n, std::span<const float> wam,
            int32_t& status) {
  status = 0;
  static TableIds wac("WAC", {"WAC.NAM", "WAC.RVA", "WAC.RMS", "WAC.WAD"});
  static TableIds wad("WAD", {"WAD.WAM"});
  const int32_t rec = wac.resolve() && wad.resolve() ? find_named(wac.tab(), wac[0], name, 8) : 0;
  if (rec == 0) {
    missing("Workability analysis named $$$$$$$$ does not exist", name, "No workability analysis data stored");
    n = 0;
    status = -1;
    return;
  }
  const auto rows = dyn_ints(wac.tab(), rec, wac[3], kMaxEntries);
  // No more names are read than there are rows, which keeps rows[i] in range in the loop below.
  const auto rva = dyn_texts(wac.tab(), rec, wac[1], static_cast<int32_t>(rows.size()), 8);
  int32_t row = 0;
  // Names are compared over 8 characters, and the loop ends at the first match because row is then
  // no longer 0.
  for (std::size_t i = 0; i < rva.size() && row == 0; ++i)
    if (same_name(rva[i], variable, 8)) row = rows[i];
  if (row == 0) {
    // As in RSPLTD, the data row comes first, and only then do the name, level and row lists grow
    // by one element each.
    if ((row = create_row(wad.tab(), status)) == 0) return;
    dyn_append(wac.tab(), rec, wac[1], variable, 8);
    dyn_append(wac.tab(), rec, wac[2], level);
    dyn_append(wac.tab(), rec, wac[3], row);
  }
  dyn_store(wad.tab(), row, wad[0], wam.first(std::min(wam.size(), static_cast<std::size_t>(std::max(n, 0)))));
}

void RSGTRF(std::string_view name, float dir, float froude, float freq, float& re, float& im, int32_t& status) {
  status = 0;
  static TableIds trc("TRC", {"TRC.NAM", "TRC.DIR", "TRC.FWS", "TRC.TFD"});
  static TableIds trd("TRD", {"TRD.FRQ", "TRD.REA", "TRD.IMA"});
  const int32_t rec = trc.resolve() && trd.resolve() ? find_named(trc.tab(), trc[0], name, 8) : 0;
  if (rec == 0) {
    missing("Transfer function named $$$$$$$$ does not exist", name, "No transfer function data returned");
    status = -1;
    return;
  }
  std::vector<float> dirs, fws;
  entry_lists(trc.tab(), rec, trc[1], trc[2], dirs, fws);
  const auto rows = dyn_ints(trc.tab(), rec, trc[3], kMaxEntries);
  const int32_t i = match(dirs, fws, rows, dir, froude);
  if (i < 0) {
    row_missing("Transfer function $$$$$$$$, for wave direction $$$$G$$$", name, dir, froude,
                "No transfer function data returned");
    status = -1;
    return;
  }
  const int32_t row = rows[static_cast<std::size_t>(i)];
  const auto f = dyn_reals(trd.tab(), row, trd[0], kMaxEntries);
  // The position in the frequency list also selects the real and imaginary part. Without a
  // frequency in tolerance the status is -2, with no message, unlike a missing row.
  const int32_t k = find_within(f, freq, real_setting("TOLERANCE FR"));
  if (k < 0) {
    status = -2;
    return;
  }
  // Reading k + 1 elements is enough to reach position k: for k = 4 the first five are fetched.
  const auto r = dyn_reals(trd.tab(), row, trd[1], k + 1);
  const auto m = dyn_reals(trd.tab(), row, trd[2], k + 1);
  // A list that ends before position k counts as not stored. The outputs are assigned only after
  // this check, so re and im change together or not at all.
  if (r.size() <= static_cast<std::size_t>(k) || m.size() <= static_cast<std::size_t>(k)) {
    status = -2;
    return;
  }
  re = r[static_cast<std::size_t>(k)];
  im = m[static_cast<std::size_t>(k)];
}

}  // namespace respdata
