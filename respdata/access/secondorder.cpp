// Second-order transfer functions (2TC/2TD), workability analyses
// (WAC/WAD) and specific points (SPP).
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "respdata/access/access.h"
#include "tabledb/core/ds.h"

namespace respdata {

namespace {

// Reads and writes three kinds of named rows: second-order transfer functions, workability
// analyses and specific points. Each routine resolves its table's ids, finds the row by its
// eight-character name and moves fields between that row and the caller's buffers. Transfer
// functions and analyses keep parallel lists in their control row, one of which holds row numbers
// of the data table, 2TD or WAD. The id tables are shared between calls, and their ids are used
// only after resolve() has returned true. The enumerators index the field list that follows them,
// so both must keep the same order.
enum { kNam, kTxt, kTyp, kCpx, kDep, kDi1, kDi2, kFws, kTfd };
TableIds& c2() {
  static TableIds ids("2TC", {"2TC.NAM", "2TC.TXT", "2TC.TYP", "2TC.CPX", "2TC.DEP", "2TC.DI1", "2TC.DI2", "2TC.FWS", "2TC.TFD"});
  return ids;
}
// These rows are reached through the row numbers in 2TC.TFD, not by name. RSG2TD indexes the
// columns as d[0] to d[3], so reordering this list would mix up frequencies and values.
TableIds& d2() {
  static TableIds ids("2TD", {"2TD.FR1", "2TD.FR2", "2TD.REA", "2TD.IMA"});
  return ids;
}
// Positions in the list of wac(): kWRva is 5 and picks WAC.RVA. A new field must go in at the same
// place in both.
enum { kWNam, kWTxt, kWDir, kWSca, kWOcc, kWRva, kWRms, kWWad };
TableIds& wac() {
  static TableIds ids("WAC", {"WAC.NAM", "WAC.TXT", "WAC.DIR", "WAC.SCA", "WAC.OCC", "WAC.RVA", "WAC.RMS", "WAC.WAD"});
  return ids;
}
TableIds& wad() {
  static TableIds ids("WAD", {"WAD.WAM"});
  return ids;
}
TableIds& spp() {
  static TableIds ids("SPP", {"SPP.NAM", "SPP.TXT", "SPP.PAR"});
  return ids;
}

void second_order_missing(std::string_view name, std::string_view second) {
  base::MSGPUT("Second order transfer function named");
  base::MSGATX(1, fit(name, 8));
  base::MSGATX(1, "does not exist.");
  base::MSGPUT(second);
  base::MSGUSE(2);
}

// MSGFTX fills the eight $ signs of the line put before it, so the two calls stay together. DIVING
// comes out padded to eight, with three blanks before "does". A null SECOND leaves out the second
// line.
void workability_missing(std::string_view name, const char* second) {
  base::MSGPUT("Workability analysis named $$$$$$$$ does not exist");
  base::MSGFTX(name);
  if (second) base::MSGPUT(second);
  base::MSGUSE(2);
}

// The length of the caller's string says how many characters it wants back: a string of 16 blanks
// asks for 16, an empty one for DFLT.
std::size_t width_of(const std::string& s, std::size_t dflt) { return s.empty() ? dflt : s.size(); }

}  // namespace

// A put under a new name creates the row; under a known name it overwrites the control fields and
// leaves the direction, Froude and row lists alone. A get never creates a row.
void RSG2TC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& cpx,
            float& depth, int32_t& status) {
  status = 0;
  TableIds& t = c2();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kNam], name, 8);
  if (rec == 0 && op == Access::kGet) {
    second_order_missing(name, "No transfer function control data returned");
    status = -1;
    return;
  }
  // Only a put gets here with rec 0. When add_named fails it has set status already, so a plain
  // return is enough.
  if (rec == 0 && (rec = add_named(t.tab(), t[kNam], name, 8, status)) == 0) return;
  control_fields(op, t.tab(), rec, {t[kTxt], t[kTyp], t[kCpx], t[kDep]}, type, text, cpx, depth);
}

// N is output only: the capacity comes from the spans, and every failure leaves N at 0. Directions
// are in degrees.
void RSG2TD(std::string_view name, float dir1, float dir2, float froude, int32_t& n, std::span<float> freq1,
            std::span<float> freq2, std::span<float> re, std::span<float> im, int32_t& status) {
  status = 0;
  n = 0;
  const float tdir = real_setting("TOLER DIR DEG"), tfr = real_setting("TOLER FROUDE");
  TableIds& t = c2();
  // The lookup needs resolved ids, so an unresolved table counts as a missing name. 2TD is
  // resolved only once the control row is found, and either failure gives the same message.
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kNam], name, 8) : 0;
  if (rec == 0 || !d2().resolve()) {
    second_order_missing(name, "No transfer function data returned");
    status = -1;
    return;
  }
  auto d1 = dyn_reals(t.tab(), rec, t[kDi1], kMaxDirections);
  auto dd2 = dyn_reals(t.tab(), rec, t[kDi2], kMaxDirections);
  // The lists are stored in radians, while the arguments and the direction tolerance are in
  // degrees.
  for (float& v : d1) v *= kRadToDeg;
  for (float& v : dd2) v *= kRadToDeg;
  const auto fws = dyn_reals(t.tab(), rec, t[kFws], kMaxEntries);
  const auto rows = dyn_ints(t.tab(), rec, t[kTfd], kMaxEntries);
  int32_t found = -1;
  // Entry i is one element from each of the four lists, so the search ends with the shortest of
  // them.
  const std::size_t m = std::min({d1.size(), dd2.size(), fws.size(), rows.size()});
  // The first entry that fits wins. The order of the two directions counts: 45/90 does not find an
  // entry stored as 90/45.
  for (std::size_t i = 0; i < m && found < 0; ++i)
    if (std::fabs(dir1 - d1[i]) <= tdir && std::fabs(dir2 - dd2[i]) <= tdir && std::fabs(froude - fws[i]) <= tfr)
      found = static_cast<int32_t>(i);
  if (found < 0) {
    base::MSGPUT("Second order transfer function");
    base::MSGATX(1, fit(name, 8));
    base::MSGATX(1, "for wave directions $$$$G$$$ $$$$G$$$");
    base::MSGFRE(dir1);
    base::MSGFRE(dir2);
    base::MSGATX(1, "does not exist.");
    base::MSGPUT("No transfer function data returned");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  TableIds& d = d2();
  const int32_t row = rows[static_cast<std::size_t>(found)];
  // No column may be read beyond the shortest caller span, since all four are copied without a
  // further check. With spans of 2 and three stored values, two come back and n is 2.
  const int32_t cap = std::min<int32_t>(kMaxSecondOrder, static_cast<int32_t>(std::min({freq1.size(), freq2.size(), re.size(), im.size()})));
  const auto a = dyn_reals(d.tab(), row, d[0], cap);
  const auto b = dyn_reals(d.tab(), row, d[1], cap);
  const auto r = dyn_reals(d.tab(), row, d[2], cap);
  const auto i = dyn_reals(d.tab(), row, d[3], cap);
  std::copy(a.begin(), a.end(), freq1.begin());
  std::copy(b.begin(), b.end(), freq2.begin());
  std::copy(r.begin(), r.end(), re.begin());
  std::copy(i.begin(), i.end(), im.begin());
  n = static_cast<int32_t>(a.size());
}

// N is the number of entries to store on a put; on a get it is the capacity going in and the
// number read coming out. A put leaves the response variables of a known analysis (RVA, RMS, WAD)
// as they were.
void RSGWAC(Access op, std::string_view name, std::string& text, int32_t& n, std::span<float> dirs,
            std::span<std::string> scatter, std::span<float> occ, int32_t& status) {
  status = 0;
  TableIds& t = wac();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kWNam], name, 8);
  if (rec == 0 && op == Access::kGet) {
    workability_missing(name, "No workability analysis control data returned");
    status = -1;
    return;
  }
  if (rec == 0 && (rec = add_named(t.tab(), t[kWNam], name, 8, status)) == 0) return;
  // A negative N counts as 0 here, because the cast to size_t would otherwise turn it into a huge
  // capacity.
  const std::size_t cap = std::min({dirs.size(), scatter.size(), occ.size(), static_cast<std::size_t>(std::max(n, 0))});
  const std::size_t sw = scatter.empty() ? 8 : width_of(scatter[0], 8);
  if (op == Access::kPut) {
    // The caller's directions are left as they came in.
    std::vector<float> rad(dirs.begin(), dirs.begin() + static_cast<std::ptrdiff_t>(cap));
    for (float& v : rad) v *= kDegToRad;
    put_text(t.tab(), rec, t[kWTxt], text, 72);
    // dyn_store replaces the whole array, so storing three directions over five leaves no old ones
    // behind.
    dyn_store(t.tab(), rec, t[kWDir], rad);
    dyn_store(t.tab(), rec, t[kWSca], std::vector<std::string>(scatter.begin(), scatter.begin() + static_cast<std::ptrdiff_t>(cap)), sw);
    dyn_store(t.tab(), rec, t[kWOcc], occ.first(cap));
    return;
  }
  text = get_text(t.tab(), rec, t[kWTxt], width_of(text, 72));
  const auto d = dyn_reals(t.tab(), rec, t[kWDir], static_cast<int32_t>(cap));
  const auto s = dyn_texts(t.tab(), rec, t[kWSca], static_cast<int32_t>(cap), sw);
  const auto o = dyn_reals(t.tab(), rec, t[kWOcc], static_cast<int32_t>(cap));
  for (std::size_t i = 0; i < d.size(); ++i) dirs[i] = d[i] * kRadToDeg;
  std::copy(s.begin(), s.end(), scatter.begin());
  std::copy(o.begin(), o.end(), occ.begin());
  n = static_cast<int32_t>(d.size());
}

// N is the capacity on entry and the number of names on return, so a caller must set it again
// before each call.
void RSGWRV(std::string_view name, int32_t& n, std::span<std::string> names, int32_t& status) {
  status = 0;
  TableIds& t = wac();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kWNam], name, 8) : 0;
  if (rec == 0) {
    workability_missing(name, nullptr);
    status = -1;
    n = 0;
    return;
  }
  const auto v = dyn_texts(t.tab(), rec, t[kWRva], std::min<int32_t>(n, static_cast<int32_t>(names.size())), 8);
  // Names are read at eight characters and then fitted to each caller string: one of 12 characters
  // gets four more blanks, an empty one gets the full eight.
  for (std::size_t i = 0; i < v.size(); ++i) names[i] = fit(v[i], width_of(names[i], 8));
  n = static_cast<int32_t>(v.size());
}

// Finds the variable's position in WAC.RVA; the same position in RMS gives its level and in WAD
// the row of its values. N goes in as capacity and comes back as the number copied, 0 on failure.
void RSGWAD(std::string_view name, std::string_view rvname, float& level, int32_t& n, std::span<float> values,
            int32_t& status) {
  status = 0;
  TableIds& t = wac();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kWNam], name, 8) : 0;
  if (rec == 0 || !wad().resolve()) {
    workability_missing(name, "No workability analysis data returned");
    status = -1;
    n = 0;
    return;
  }
  // Read first because its length caps the names below, which keeps rows[i] in range for every
  // name compared.
  const auto rows = dyn_ints(t.tab(), rec, t[kWWad], kMaxEntries);
  const auto rva = dyn_texts(t.tab(), rec, t[kWRva], static_cast<int32_t>(rows.size()), 8);
  const auto rms = dyn_reals(t.tab(), rec, t[kWRms], static_cast<int32_t>(rows.size()));
  for (std::size_t i = 0; i < rva.size(); ++i) {
    if (!same_name(rva[i], rvname, 8)) continue;
    level = i < rms.size() ? rms[i] : 0.0f;
    const auto v = dyn_reals(wad().tab(), rows[i], wad()[0], std::min<int32_t>(n, static_cast<int32_t>(values.size())));
    std::copy(v.begin(), v.end(), values.begin());
    n = static_cast<int32_t>(v.size());
    return;
  }
  base::MSGPUT("Workability analysis named $$$$$$$$ for response");
  base::MSGFTX(name);
  base::MSGPUT("variable $$$$$$$$ does not exist");
  base::MSGFTX(rvname);
  base::MSGPUT("No workability analysis data returned");
  base::MSGUSE(2);
  n = 0;
  status = -1;
}

// A missing point gives status -1 and leaves TEXT and XYZ untouched. At most three coordinates are
// returned, fewer when XYZ is shorter.
void RSGSPP(std::string_view name, std::string& text, std::span<float> xyz, int32_t& status) {
  status = 0;
  TableIds& t = spp();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[0], name, 8) : 0;
  if (rec == 0) {
    base::MSGPUT("Specific point: $$$$$$$$ does not exist");
    base::MSGFTX(name);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  text = get_text(t.tab(), rec, t[1], width_of(text, 72));
  const auto p = get_reals(t.tab(), rec, t[2], std::min<std::size_t>(xyz.size(), 3));
  std::copy(p.begin(), p.end(), xyz.begin());
}

// Mode 1 creates a point and refuses an existing name; any other mode changes a point and refuses
// a missing one. Failures give status 1 here, where RSGSPP gives -1.
void RSPSPP(int32_t mode, std::string_view name, std::string_view text, std::span<const float> xyz, int32_t& status) {
  status = 0;
  TableIds& t = spp();
  if (!t.resolve()) {
    status = 1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[0], name, 8);
  if (mode == 1) {
    if (rec != 0) {
      base::MSGPUT("Specific point named $$$$$$$$ already exist");
      base::MSGFTX(name);
      base::MSGPUT("Creation of specific point terminated");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    int32_t ierr = 0;
    // Here rec is 0, since an existing name has returned above. Any error code of the new row is
    // reduced to status 1.
    tabledb::DSRECN(t.tab(), rec, ierr);
    if (ierr != 0 || rec <= 0) {
      status = 1;
      return;
    }
    put_text(t.tab(), rec, t[0], name, 8);
  } else if (rec == 0) {
    base::MSGPUT("Specific point named $$$$$$$$ does not exist");
    base::MSGFTX(name);
    base::MSGPUT("Changing the specific point is terminated");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // Shared by both modes: by now rec is either the new row, with its name stored, or the one
  // found.
  put_text(t.tab(), rec, t[1], text, 72);
  put_reals(t.tab(), rec, t[2], xyz.first(std::min<std::size_t>(xyz.size(), 3)));
}

}  // namespace respdata
