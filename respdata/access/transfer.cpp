// First-order transfer functions (TRC/TRD), encounter frequencies,
// mirroring onto the symmetric wave directions, the dialog change of one
// row, and the wave-direction rows of FWD.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "numerics/grids/grids.h"
#include "respdata/access/access.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace respdata {

namespace {

// Subscripts into the field list of trc() below. Both lists must keep the same order, since
// t[kDir], subscript 5, picks the sixth name, "TRC.DIR".
enum { kNam, kTxt, kTyp, kCpx, kDep, kDir, kFws, kTfd };
TableIds& trc() {
  static TableIds ids("TRC", {"TRC.NAM", "TRC.TXT", "TRC.TYP", "TRC.CPX", "TRC.DEP", "TRC.DIR", "TRC.FWS", "TRC.TFD"});
  return ids;
}
// Same pairing with the field list of trd(): one TRD row holds the frequencies, real parts and
// imaginary parts of one curve.
enum { kFrq, kRea, kIma };
TableIds& trd() {
  static TableIds ids("TRD", {"TRD.FRQ", "TRD.REA", "TRD.IMA"});
  return ids;
}

void named_message(std::string_view pattern, std::string_view name) {
  base::MSGPUT(pattern);
  base::MSGFTX(name);
}

void no_function(std::string_view name, std::string_view second) {
  named_message("Transfer function named $$$$$$$$ does not exist", name);
  if (!second.empty()) base::MSGPUT(second);
  base::MSGUSE(2);
}

// Each pattern with a number field is followed at once by the MSGFRE call that supplies its
// number, so the calls cannot be reordered.
void no_row(std::string_view name, float dir, float froude, std::string_view last) {
  named_message("Transfer function $$$$$$$$, for wave direction $$$$G$$$", name);
  base::MSGFRE(dir);
  base::MSGPUT("and Froude number $$$$G$$$ does not exist.");
  base::MSGFRE(froude);
  base::MSGPUT(last);
  base::MSGUSE(2);
}

// The control row of NAME with its entry arrays (directions in degrees).
struct Entries {
  // Stays 0 when the TRC table cannot be resolved as well as when NAME has no row. Callers test it
  // before they use the arrays.
  int32_t rec = 0;
  // The three arrays run in parallel: element i of dirs and fws is the pair for which rows[i]
  // gives the number of the TRD row.
  std::vector<float> dirs, fws;
  std::vector<int32_t> rows;
};

Entries read_entries(std::string_view name) {
  Entries e;
  TableIds& t = trc();
  if (!t.resolve()) return e;
  e.rec = find_named(t.tab(), t[kNam], name, 8);
  if (e.rec == 0) return e;
  e.dirs = dyn_reals(t.tab(), e.rec, t[kDir], kMaxDirections);
  // The table holds radians, while the callers' directions and the setting "TOLER DIR DEG" are in
  // degrees. RSPTRD converts back when it appends a direction.
  for (float& d : e.dirs) d *= kRadToDeg;
  e.fws = dyn_reals(t.tab(), e.rec, t[kFws], kMaxEntries);
  e.rows = dyn_ints(t.tab(), e.rec, t[kTfd], kMaxEntries);
  return e;
}

// Returns the position in the entry arrays, not the TRD row number, or -1 when no pair lies within
// both tolerances. The bound check rejects a match that has no element in rows, which can occur if
// the arrays differ in length.
int32_t matching_row(const Entries& e, float dir, float froude) {
  const int32_t i = match_entry(e.dirs, e.fws, dir, froude, real_setting("TOLER DIR DEG"), real_setting("TOLER FROUDE"));
  return i >= 0 && static_cast<std::size_t>(i) < e.rows.size() ? i : -1;
}

// Appends the distinct values of FROM (within TOL, first appearance kept).
void distinct(std::span<const float> from, float tol, std::span<float> out, int32_t& n) {
  // The count starts again from 0, so earlier contents of OUT are overwritten. Directions 0, 90,
  // 0, 90 give 0, 90 and n = 2.
  n = 0;
  std::vector<float> seen;
  for (float v : from) {
    if (find_within(seen, v, tol) >= 0) continue;
    seen.push_back(v);
    // Values beyond the size of OUT are dropped, so n never exceeds what was written.
    if (static_cast<std::size_t>(n) < out.size()) out[static_cast<std::size_t>(n++)] = v;
  }
}

enum class Mirror { kNone, kSymmetric, kAntisymmetric };

Mirror mirror_class(std::string_view name) {
  const std::string n = fit(name, 8);
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an
  // empty string that matches nothing below.
  const std::string t = n.substr(0, n.find_last_not_of(' ') + 1);
  for (const char* s : {"HEAVE", "PITCH", "SURGE", "FORCE3", "FORCE5", "FORCE1"})
    if (t == s) return Mirror::kSymmetric;
  for (const char* s : {"SWAY", "ROLL", "YAW", "FORCE2", "FORCE4", "FORCE6"})
    if (t == s) return Mirror::kAntisymmetric;
  // At least one character must follow the prefix. The last one decides: "SECL0013" is symmetric,
  // "SECL0012" antisymmetric, and so is a name that ends in anything but 1, 3 or 5.
  if (t.size() > 4 && t.compare(0, 4, "SECL") == 0) {
    const char last = t.back();
    return last == '1' || last == '3' || last == '5' ? Mirror::kSymmetric : Mirror::kAntisymmetric;
  }
  return Mirror::kNone;
}

}  // namespace

// The integer key of a direction in FWD.DIR: hundredths of a degree, shifted by 36000 so that
// angles down to -360 give no negative key. 45 degrees gives 4500 + 36000 = 40500, and -90 gives
// 27000.
int32_t wave_direction_key(double degrees) {
  double hundredths = degrees * 100.0;
  // A decimal half such as 0.015 degrees is 1.4999999999999998 in binary:
  // a product within rounding noise of a half counts as that half.
  const double snapped = std::nearbyint(hundredths * 1e6) / 1e6;
  // For 0.015 degrees the snapped value is 1.5, which llround takes to 2 and the key to 36002;
  // unsnapped it would be 36001. A product further than 1e-7 from its snapped value is left alone.
  if (std::fabs(snapped - hundredths) < 1e-7) hundredths = snapped;
  return static_cast<int32_t>(std::llround(hundredths)) + 36000;
}

// Lists the directions (degrees) and the Froude numbers separately. A direction and a Froude
// number taken from the two lists need not be a stored pair, so a caller that combines them must
// check the status of RSGTRD, as RSMIRR does.
void RSTFDF(std::string_view name, int32_t& ndir, std::span<float> dirs, int32_t& nfr, std::span<float> frs,
            int32_t& status) {
  status = 0;
  ndir = nfr = 0;
  const Entries e = read_entries(name);
  if (e.rec == 0) {
    no_function(name, "");
    status = -1;
    return;
  }
  distinct(e.dirs, real_setting("TOLER DIR DEG"), dirs, ndir);
  distinct(e.fws, real_setting("TOLER FROUDE"), frs, nfr);
}

// Moves the control fields out of or into the TRC row, depending on OP. Reading a missing name is
// an error, whereas writing one creates its row, which must exist before RSPTRD can attach data to
// it.
void RSGTRC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& cpx,
            float& depth, int32_t& status) {
  status = 0;
  TableIds& t = trc();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kNam], name, 8);
  if (rec == 0 && op == Access::kGet) {
    no_function(name, "No transfer function control data returned");
    status = -1;
    return;
  }
  // When the row cannot be created, the caller gets whatever status add_named set, and no field is
  // written.
  if (rec == 0 && (rec = add_named(t.tab(), t[kNam], name, 8, status)) == 0) return;
  control_fields(op, t.tab(), rec, {t[kTxt], t[kTyp], t[kCpx], t[kDep]}, type, text, cpx, depth);
}

// Goes from NAME to its TRC row, from direction (degrees) and Froude number to a position in the
// entry arrays, and from there to the TRD row with the values. On failure n is 0 and the three
// output arrays are untouched.
void RSGTRD(std::string_view name, float direction, float froude, int32_t& n, std::span<float> freq,
            std::span<float> re, std::span<float> im, int32_t& status) {
  status = 0;
  n = 0;
  const Entries e = read_entries(name);
  if (e.rec == 0) {
    no_function(name, "No transfer function data returned");
    status = -1;
    return;
  }
  const int32_t i = matching_row(e, direction, froude);
  if (i < 0 || !trd().resolve()) {
    no_row(name, direction, froude, "No transfer function data returned");
    status = -1;
    return;
  }
  TableIds& d = trd();
  const int32_t row = e.rows[static_cast<std::size_t>(i)];
  // The limit passed to the reads is the smallest of kMaxFrequencies and the three span sizes, so
  // that the copies below fit the shortest output.
  const int32_t cap = std::min<int32_t>(kMaxFrequencies, static_cast<int32_t>(std::min({freq.size(), re.size(), im.size()})));
  const auto f = dyn_reals(d.tab(), row, d[kFrq], cap);
  const auto r = dyn_reals(d.tab(), row, d[kRea], cap);
  const auto m = dyn_reals(d.tab(), row, d[kIma], cap);
  std::copy(f.begin(), f.end(), freq.begin());
  std::copy(r.begin(), r.end(), re.begin());
  std::copy(m.begin(), m.end(), im.begin());
  n = static_cast<int32_t>(f.size());
}

// Stores one curve under an existing control row. If an entry already lies within the tolerances
// its TRD row is overwritten, and the direction and Froude number recorded for it stay as they
// were; otherwise a new entry is appended.
void RSPTRD(std::string_view name, float direction, float froude, int32_t n, std::span<const float> freq,
            std::span<const float> re, std::span<const float> im, int32_t& status) {
  status = 0;
  const Entries e = read_entries(name);
  if (e.rec == 0 || !trd().resolve()) {
    no_function(name, "No transfer function data stored");
    status = -1;
    return;
  }
  TableIds& c = trc();
  TableIds& d = trd();
  int32_t i = e.rows.empty() ? -1 : matching_row(e, direction, froude);
  int32_t row = 0;
  if (i >= 0) {
    row = e.rows[static_cast<std::size_t>(i)];
  } else {
    // The TRD row is created before the control row is touched, so a failure here leaves the entry
    // arrays unchanged.
    if ((row = create_row(d.tab(), status)) == 0) return;
    // One element goes onto each of the three arrays, which keeps them parallel. Leaving one out
    // would shift the later pairs against their rows.
    dyn_append(c.tab(), e.rec, c[kDir], direction * kDegToRad);
    dyn_append(c.tab(), e.rec, c[kFws], froude);
    dyn_append(c.tab(), e.rec, c[kTfd], row);
  }
  // A negative n stores empty arrays, and an n above the shortest span is cut to it: n = 50 with
  // spans of 40 stores 40 values.
  const std::size_t m = static_cast<std::size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({freq.size(), re.size(), im.size()}))));
  dyn_store(d.tab(), row, d[kFrq], freq.first(m));
  dyn_store(d.tab(), row, d[kRea], re.first(m));
  dyn_store(d.tab(), row, d[kIma], im.first(m));
}

// Replaces wave frequencies w by frequencies of encounter w + (U cos(heading) / g) w^2, with U =
// froude * sqrt(L g) and the heading in radians. With g = 9.81, L = 100, froude 0.2 and heading 0,
// U is about 6.26, and w = 0.5 becomes about 0.66. The conversion is in place, so a second call
// would convert the converted values again.
void RSGGCL(int32_t n, float froude, float heading, std::span<float> freq) {
  float g = 0.0f;
  // Without a usable gravity the frequencies are left as they are, with no message. The zero test
  // also protects the division by g below.
  if (!tabledb::DAGERC("GRAVITY", g) || g == 0.0f) return;
  int32_t dir = 0;
  RSGDIR(dir);
  // "CHAR LENGTH" holds one element per directory; a directory beyond its
  // elements has no length, and nothing is converted then.
  float l[1] = {0.0f};
  int32_t count = 1, st = 0;
  // The current directory number serves as the element number, so one value is asked for at
  // position dir.
  tabledb::DAGERA("CHAR LENGTH", 1, dir, count, l, st);
  if (st != 0 || count != 1 || dir < 1) {
    base::MSGPUT("No characteristic length is stored for directory $$$$");
    base::MSGFIN(dir);
    base::MSGPUT("Frequencies of encounter are not computed");
    base::MSGUSE(2);
    return;
  }
  const float u = std::sqrt(l[0] * g) * froude;
  const float c = u * std::cos(heading) / g;
  const std::size_t m = std::min(freq.size(), static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < m; ++i) freq[i] = freq[i] + c * freq[i] * freq[i];
}

// Copies each curve of the named responses from direction th to 360 - th, with the sign that the
// response's symmetry calls for. Names of no known class are passed over.
void RSMIRR(int32_t n, std::span<std::string> names, int32_t& status) {
  status = 0;
  const float tol = real_setting("TOLER DIR DEG");
  int32_t last = 0;
  const std::size_t count = std::min(names.size(), static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t k = 0; k < count; ++k) {
    const Mirror cls = mirror_class(names[k]);
    if (cls == Mirror::kNone) continue;
    const std::string name = fit(names[k], 8);
    std::vector<float> dirs(kMaxDirections), frs(kMaxEntries);
    int32_t ndir = 0, nfr = 0;
    RSTFDF(name, ndir, dirs, nfr, frs, last);
    if (last != 0) continue;
    for (int32_t f = 0; f < nfr; ++f) {
      // ndir and dirs were read before the loop, so directions that RSPTRD adds here are not
      // mirrored in turn. If 45 and 315 are both stored, in that order, 315 is written onto 45
      // first and 45 then back onto 315, so the later entry decides.
      for (int32_t j = ndir - 1; j >= 0; --j) {
        const float th = dirs[static_cast<std::size_t>(j)];
        // Directions 0 and 180 lie on the symmetry axis and are their own mirror images.
        if (std::fabs(th) < tol || std::fabs(th - 180.0f) < tol) continue;
        std::vector<float> fr(kMaxFrequencies), re(kMaxFrequencies), im(kMaxFrequencies);
        int32_t nv = 0;
        RSGTRD(name, th, frs[static_cast<std::size_t>(f)], nv, fr, re, im, last);
        // Not every combination of a listed direction and Froude number has to be stored, so a
        // missing one is skipped and the loop goes on.
        if (last != 0) continue;
        const float mirrored = 360.0f - th;
        // The wave direction is created when it is missing; an existing one
        // keeps its probability and statistics.
        std::string text(72, ' '), stat(kNoStatisticsMarker);
        float prob = 0.0f;
        int32_t exists = 0;
        RSGFWD(Access::kGet, mirrored, text, prob, stat, exists);
        // Despite its name, exists holds the status of the read: nonzero means that the direction
        // could not be read, and a row with blank text, probability 0 and the no-statistics marker
        // is then stored.
        if (exists != 0) {
          text.assign(72, ' ');
          stat = kNoStatisticsMarker;
          prob = 0.0f;
          RSGFWD(Access::kPut, mirrored, text, prob, stat, last);
        }
        // Antisymmetric responses change sign across the axis, so both parts are negated;
        // symmetric ones are copied unchanged. Subtracting from 0.0f keeps a zero as +0, where a
        // unary minus would give -0.
        if (cls == Mirror::kAntisymmetric)
          for (int32_t i = 0; i < nv; ++i) {
            re[static_cast<std::size_t>(i)] = 0.0f - re[static_cast<std::size_t>(i)];
            im[static_cast<std::size_t>(i)] = 0.0f - im[static_cast<std::size_t>(i)];
          }
        RSPTRD(name, mirrored, frs[static_cast<std::size_t>(f)], nv, fr, re, im, last);
        base::MSGPUT("Response variable");
        base::MSGATX(1, name);
        base::MSGATX(1, "for Froude number: $.$$$");
        base::MSGFRE(frs[static_cast<std::size_t>(f)]);
        base::MSGATX(1, "and direction: $$$.$$");
        base::MSGFRE(th);
        base::MSGATX(1, "is mirrored onto direction $$$.$$");
        base::MSGFRE(mirrored);
        base::MSGUSE(0);
      }
    }
  }
  // The caller's names are blanked on return, including those that were not mirrored. Each keeps
  // its width, and an empty one becomes 8 blanks.
  for (std::size_t k = 0; k < count; ++k) names[k].assign(names[k].empty() ? 8 : names[k].size(), ' ');
  if (last != 0) status = -1;
}

// Replaces or adds one curve of an existing response from dialog input. Both writes come last, so
// an entry that fails to read ends with status 1 and nothing stored.
void RSRMRV(std::string_view name, std::string_view text, int32_t& status) {
  status = 0;
  std::string type(16, ' ');
  std::vector<std::string> lines(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0.0f;
  RSGTRC(Access::kGet, name, type, lines, cpx, depth, status);
  if (status != 0) return;
  // Only the first of the three text lines is replaced; the other two go back as they were read.
  lines[0] = fit(text, 72);
  std::vector<float> dirs(kMaxDirections), frs(kMaxEntries);
  int32_t ndir = 0, nfr = 0;
  RSTFDF(name, ndir, dirs, nfr, frs, status);
  if (status != 0) return;
  // The Froude number is asked for only when there are several. A single one is taken as it is,
  // and 0 stands in when there is none.
  float froude = nfr > 0 ? frs[0] : 0.0f;
  int32_t st = 0;
  if (nfr > 1) {
    ui::XSGREA("Froud", froude, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }
  float wavdir = 0.0f;
  ui::XSGREA("WavDir", wavdir, st);
  if (st != 0) {
    status = 1;
    return;
  }
  std::vector<float> f(kMaxFrequencies), r(kMaxFrequencies), m(kMaxFrequencies);
  int32_t nf = 0, nr = 0, nm = 0;
  ui::XSGRVC("Freq", f, kMaxFrequencies, nf, st);
  if (st == 0) ui::XSGRVC("RPart", r, kMaxFrequencies, nr, st);
  if (st == 0) ui::XSGRVC("IPart", m, kMaxFrequencies, nm, st);
  if (st != 0) {
    status = 1;
    return;
  }
  // The three columns are cut to the shortest: 12 frequencies, 12 real and 10 imaginary parts give
  // 10 values.
  const int32_t nv = std::min({nf, nr, nm});
  if (nv <= 0) {
    base::MSGPUT("All values of the response variable removed");
    base::MSGPUT("The reponse variable is not changed");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  std::vector<int32_t> perm(static_cast<std::size_t>(nv));
  numerics::EFSRT3(1, nv, f.data(), r.data(), m.data(), perm.data());
  // The control fields go first, and the curve is stored only if that succeeds.
  RSGTRC(Access::kPut, name, type, lines, cpx, depth, status);
  if (status == 0) RSPTRD(name, wavdir, froude, nv, f, r, m, status);
}

// Reads or writes the row of one wave direction (degrees). The rows are looked up in directory 1
// whatever directory the caller is in, so each way out after the switch has to restore the saved
// one.
void RSGFWD(Access op, float angle, std::string& text, float& probability, std::string& statistics,
            int32_t& status) {
  status = 0;
  enum { kFDir, kFAng, kFPrb, kFTxt, kFSta, kFOmg, kFRes };
  static TableIds fwd("FWD", {"FWD.DIR", "FWD.ANG", "FWD.PRB", "FWD.TXT", "FWD.STA", "FWD.OMG", "FWD.RES"});
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  if (st != 0 || !fwd.resolve()) {
    status = -1;
    RSSDIR(saved, st);
    return;
  }
  // Angles that round to the same hundredth of a degree share a row: 45 and 45.001 both give
  // 40500.
  const int32_t key = wave_direction_key(angle);
  int32_t ix = 0, rec = 0;
  tabledb::DSFNDI(fwd.tab(), fwd[kFDir], key, ix, rec);
  if (op == Access::kGet) {
    if (rec <= 0) {
      status = -1;
    } else {
      probability = get_real(fwd.tab(), rec, fwd[kFPrb]);
      // The caller's string sets the width of the text returned, with 72 as the default for an
      // empty one.
      text = get_text(fwd.tab(), rec, fwd[kFTxt], text.empty() ? 72 : text.size());
      statistics = get_text(fwd.tab(), rec, fwd[kFSta], statistics.empty() ? 8 : statistics.size());
    }
    RSSDIR(saved, st);
    return;
  }
  if (rec <= 0) {
    const int32_t sizes[2] = {1, 1};
    const int32_t fields[2] = {fwd[kFOmg], fwd[kFRes]};
    int32_t ierr = 0;
    rec = 0;
    tabledb::DSRECV(fwd.tab(), 2, sizes, fields, rec, ierr);
    if (ierr != 0 || rec <= 0) {
      status = -1;
      RSSDIR(saved, st);
      return;
    }
    // Key and angle are written only when the row is created, the angle in radians. A later write
    // through a slightly different angle with the same key leaves both alone.
    put_int(fwd.tab(), rec, fwd[kFDir], key);
    put_real(fwd.tab(), rec, fwd[kFAng], angle * 3.1415927f / 180.0f);
  }
  put_real(fwd.tab(), rec, fwd[kFPrb], probability);
  put_text(fwd.tab(), rec, fwd[kFTxt], text, 72);
  put_text(fwd.tab(), rec, fwd[kFSta], statistics, 8);
  RSSDIR(saved, st);
}

}  // namespace respdata
