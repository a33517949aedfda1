/*
 * Stores and reads functions, directional wave spectra and wave directions, and lists or tests
 * names in tables. control_data moves the descriptive part of a row, while the curve values go
 * separately through dynamic arrays, so a row must exist before its values can be put. A
 * directional spectrum keeps two parallel arrays, directions and DWF row numbers, which
 * spectrum_rows loads and matching_direction searches for both EFPDWS and EFGDWS. Field ids sit in
 * static caches that last between calls. Failures come back in a status, some with a message.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace envfat {

namespace {

using tabledb::JGET;
using tabledb::JPUT;

// The dynamic-array operation that empties an array and appends the values.
constexpr int32_t kReplace = 5;

// Keeps the table part with its dot, so "FUN.NAM" gives "FUN.TYP".
std::string type_key(std::string_view fieldkey) {
  return std::string(fieldkey.substr(0, std::min<std::size_t>(4, fieldkey.size()))) + "TYP";
}

// Control data of FUN or DWC (prefix "FUN" or "DWC").
struct ControlIds {
  FieldIdCache cache;
};

// Gets or stores the control data of the row NAME. With KNOWN_NEW the
// caller has made sure that no row of that name exists: the row is made
// without looking the name up (REC gives it).
void control_data(ControlIds& ids, std::string_view table, bool function, std::string_view action,
                  std::string_view name, std::string& type, std::span<std::string> text, std::span<int32_t> scale,
                  int32_t& npar, std::span<float> par, int32_t& status, bool known_new = false,
                  int32_t* made = nullptr) {
  const std::string t(table);
  const auto& id = resolve_ids(ids.cache, t, {t + ".NAM", t + ".TYP", t + ".TXT", t + ".SCL", t + ".PAR"});
  const int32_t tab = id[0], nam = id[1], typ = id[2], txt = id[3], scl = id[4], prm = id[5];
  status = 0;
  // Trailing blanks are accepted, but a longer word such as "PUTX" fails the length test. Whatever
  // is not PUT is handled as a get.
  const bool put = padded(action, 3) == "PUT" && base::TXLEN(action) == 3;
  int32_t rec = known_new ? 0 : find_row(tab, nam, name);
  if (made != nullptr) *made = 0;
  // Getting a missing row: a function is reported and gives status -1 with npar 0, while the other
  // table quietly gives status 1 and leaves npar alone.
  if (rec == 0 && !put) {
    if (function) {
      base::MSGPUT("Function named $$$$$$$$ does not exist");
      base::MSGFTX(name);
      base::MSGPUT("No function control data return");
      base::MSGUSE(2);
      npar = 0;
      status = -1;
    } else {
      status = 1;
    }
    return;
  }
  // Only a store gets here without a table, since a get has already returned with rec 0.
  if (tab == 0) {
    status = -1;
    return;
  }
  if (rec == 0) {
    // The length of the parameter array is set here, when the row is made, from npar; a negative
    // npar counts as 0. Later stores are cut to the length the row has.
    const int32_t size[1] = {std::max<int32_t>(npar, 0)};
    const int32_t fld[1] = {prm};
    int32_t ierr = 0;
    tabledb::DERECV(tab, 1, size, fld, rec, ierr);
    if (ierr != 0 || rec <= 0) {
      status = -1;
      return;
    }
    put_text(tab, rec, nam, name, 8);
  }
  if (made != nullptr) *made = rec;
  const int32_t jx = put ? JPUT : JGET;
  if (put) {
    put_text(tab, rec, typ, type, 16);
    // Exactly three lines are stored: surplus ones are dropped and missing ones go in blank,
    // replacing what the row held.
    std::vector<std::string> texts(text.begin(), text.begin() + std::min<std::size_t>(3, text.size()));
    texts.resize(3);
    put_texts(tab, rec, txt, texts, 72);
  } else {
    // The caller's string length decides how much is returned, so type and each text must be sized
    // before a get; an empty string comes back empty.
    const std::size_t w = type.size();
    type = padded(get_text(tab, rec, typ, 16), w);
    std::vector<std::string> texts(3, std::string(72, ' '));
    int32_t used = 3, nchar = 0;
    tabledb::DSXT(JGET, tab, rec, txt, texts, 72, used, used, nchar);
    for (std::size_t i = 0; i < text.size() && i < 3; ++i) text[i] = padded(blank_nuls(texts[i]), text[i].size());
  }
  int32_t sc[2] = {scale.size() > 0 ? scale[0] : 0, scale.size() > 1 ? scale[1] : 0};
  int32_t nsc = 2;
  tabledb::DSXJ(jx, tab, rec, scl, sc, 2, nsc);
  for (std::size_t i = 0; i < scale.size() && i < 2; ++i) scale[i] = sc[i];
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  tabledb::DSFLDL(tab, rec, prm, lamax, lacur, lsmax, lscur);
  const int32_t cap = std::min<int32_t>(std::max(npar, 0), static_cast<int32_t>(par.size()));
  int32_t moved = 0;
  if (put) {
    // No more parameters than the row was created with.
    moved = std::min(cap, lamax);
    if (moved > 0) tabledb::DSXS(JPUT, tab, rec, prm, par, moved, moved);
  } else if (cap > 0 && (lacur < 0 ? lamax : lacur) > 0) {
    tabledb::DSXS(JGET, tab, rec, prm, par, cap, moved);
  }
  // npar returns the number moved: storing 5 parameters in a row created with 3 gives 3.
  npar = std::min(npar, moved);
}

// Ids of DWC and DWF for the directional-spectrum values.
struct SpectrumIds {
  FieldIdCache dwc, dwf;
};
SpectrumIds& spectrumIds() {
  static SpectrumIds ids;
  return ids;
}

// The DWF rows and directions (degrees) of a directional spectrum.
struct SpectrumRows {
  int32_t dwc_tab = 0, rec = 0, dir = 0, wfd = 0;
  std::vector<int32_t> rows;
  std::vector<float> degrees;
};

// Fills s for the named spectrum; entry i of rows and entry i of degrees describe the same
// direction. False means the spectrum is missing; one without directions gives true and empty
// lists.
bool spectrum_rows(std::string_view name, const char* what, SpectrumRows& s, int32_t& status) {
  const auto& c = resolve_ids(spectrumIds().dwc, "DWC", {"DWC.NAM", "DWC.DIR", "DWC.WFD"});
  s.dwc_tab = c[0];
  s.dir = c[2];
  s.wfd = c[3];
  s.rec = find_row(c[0], c[1], name);
  if (s.rec == 0) {
    base::MSGPUT("Directional wave spectrum named $$$$$$$$ does not exist");
    base::MSGFTX(name);
    base::MSGPUT(what);
    base::MSGUSE(2);
    status = -1;
    return false;
  }
  const int32_t m = std::min(dynamic_count(s.dwc_tab, s.rec, s.wfd), kMaxSpectrumDirections * kMaxFunctionPoints);
  s.rows.assign(static_cast<std::size_t>(m), 0);
  int32_t n = m;
  if (m > 0) tabledb::DEDYIA(JGET, s.dwc_tab, s.rec, s.wfd, 1, n, s.rows);
  s.rows.resize(static_cast<std::size_t>(std::max(n, 0)));
  if (!s.rows.empty()) {
    s.degrees.assign(static_cast<std::size_t>(kMaxSpectrumDirections), 0.f);
    int32_t nd = kMaxSpectrumDirections;
    tabledb::DEDYAR(JGET, s.dwc_tab, s.rec, s.dir, 1, nd, s.degrees);
    s.degrees.resize(static_cast<std::size_t>(std::max(nd, 0)));
    // Directions are stored in radians: 1.570796 becomes 90 degrees.
    for (float& d : s.degrees) d *= 57.295776f;
  }
  return true;
}

// Returns the 0-based position of the first direction within tol, or -1. With tol 0.005 a request
// for 90.004 finds 90, one for 90.01 does not. Angles are compared without wrap-around, so 0 and
// 360 are two directions.
int32_t matching_direction(const SpectrumRows& s, float dirdeg, float tol) {
  const std::size_t n = std::min(s.rows.size(), s.degrees.size());
  for (std::size_t i = 0; i < n; ++i)
    if (std::fabs(dirdeg - s.degrees[i]) <= tol) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// Returns -1 for found and 0 for not found. A blank type or name drops that condition: with both
// blank, one row in the table is enough; with a type only, the rows are walked through the name
// index until one fits.
int32_t EFEXIS(std::string_view fieldkey, std::string_view type, std::string_view name) {
  const int32_t nam = field_id(fieldkey), tab = table_id(fieldkey);
  if (nam == 0 || tab == 0) return 0;
  const bool typed = base::TXLEN(type) > 0, named = base::TXLEN(name) > 0;
  const int32_t typ = typed ? field_id(type_key(fieldkey)) : 0;
  if (typed && typ == 0) return 0;
  // The prefix is held to 16 characters, the width at which the type is read below, because
  // has_prefix fails when the prefix is longer than the text.
  const std::string prefix = padded(type, static_cast<std::size_t>(std::min<int32_t>(base::TXLEN(type), 16)));
  if (!typed) {
    if (named) return find_row(tab, nam, name) != 0 ? -1 : 0;
    int32_t rows = 0;
    tabledb::DSNREC(tab, rows);
    return rows > 0 ? -1 : 0;
  }
  if (named) {
    const int32_t rec = find_row(tab, nam, name);
    return rec != 0 && has_prefix(get_text(tab, rec, typ, 16), prefix) ? -1 : 0;
  }
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(tab, nam, tabledb::JNONE, i, rec);
    if (rec > 0 && has_prefix(get_text(tab, rec, typ, 16), prefix)) return -1;
  }
  return 0;
}

// Lists names in the order of the name index, limited to rows whose type begins with the given one
// unless that is blank. An undefined field or table gives n 0 without a message.
void EFFLNA(std::string_view fieldkey, std::string_view type, int32_t maxn, int32_t& n,
            std::span<std::string> names) {
  n = 0;
  const int32_t nam = field_id(fieldkey), tab = table_id(fieldkey);
  if (nam == 0 || tab == 0) return;
  const bool typed = base::TXLEN(type) > 0;
  const int32_t typ = typed ? field_id(type_key(fieldkey)) : 0;
  if (typed && typ == 0) return;
  const int32_t cap = std::min<int32_t>(maxn, static_cast<int32_t>(names.size()));
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(tab, nam, tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    if (typed && !has_prefix(get_text(tab, rec, typ, 72), type)) continue;
    // With room for 2 names, the third match reports 3, the count so far and not the full total,
    // and the first 2 are kept.
    if (n + 1 > cap) {
      base::MSGPUT("Number of names in field $$$$$$$ is greater");
      base::MSGFTX(fieldkey);
      base::MSGPUT("than declared array in the application");
      base::MSGPUT("S/R EFFLNA: NTXT= $$$$ , MTXT= $$$$ ");
      base::MSGFIN(n + 1);
      base::MSGFIN(maxn);
      base::MSGUSE(2);
      n = std::max(cap, 0);
      break;
    }
    std::string& out = names[static_cast<std::size_t>(n++)];
    const std::size_t w = out.empty() ? 16 : out.size();
    out = padded(get_text(tab, rec, nam, static_cast<int32_t>(w)), w);
  }
  // Only this one function type is ordered by trailing number; the trimmed type has to be exactly
  // these seven characters.
  if (padded(fieldkey, 7) == "FUN.NAM" && base::TXLEN(fieldkey) == 7 && base::TXLEN(type) == 7 &&
      type.substr(0, 7) == "WAV-SPC")
    EFSRTN(n, names);
}

// Sorts in two passes so that trailing numbers order by value. First the digits move to the right
// end of the string: at width 8 "SPC2" becomes "SPC    2" and "SPC10" becomes "SPC   10". A blank
// sorts before a digit in ASCII, so 2 comes before 10, where plain text order would put 10 first.
// The second pass closes the gaps again.
void EFSRTN(int32_t n, std::span<std::string> names) {
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(names.size()));
  bool moved = false;
  for (int32_t i = 0; i < m; ++i) {
    std::string& s = names[static_cast<std::size_t>(i)];
    const int32_t len = static_cast<int32_t>(s.size());
    const int32_t used = base::TXLEN(s);
    if (used < len && used > 0 && std::isdigit(static_cast<unsigned char>(s[static_cast<std::size_t>(used - 1)]))) {
      int32_t start = used;
      while (start > 0 && std::isdigit(static_cast<unsigned char>(s[static_cast<std::size_t>(start - 1)]))) --start;
      int32_t ierr = 0;
      const int32_t value = base::TXTOIN(std::string_view(s).substr(static_cast<std::size_t>(start)), ierr);
      if (ierr == 0) {
        std::string tail(static_cast<std::size_t>(len - start), ' ');
        int32_t nc = 0;
        base::TXINT(value, "Right", tail, len - start, nc);
        s.replace(static_cast<std::size_t>(start), tail.size(), tail);
        moved = true;
      }
    }
    // Names before i are already in order. Each exchange leaves the smaller name at j and carries
    // the displaced one on, which inserts name i; its number must have been shifted by now.
    for (int32_t j = 0; j < i; ++j)
      if (names[static_cast<std::size_t>(i)] < names[static_cast<std::size_t>(j)])
        std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]);
  }
  if (!moved) return;
  for (int32_t i = 0; i < m; ++i) {
    std::string& s = names[static_cast<std::size_t>(i)];
    const std::size_t blank = s.find(' ');
    if (blank == std::string::npos) continue;
    const std::string_view rest = std::string_view(s).substr(blank);
    if (base::TXLEN(rest) == 0) continue;
    int32_t ierr = 0;
    const int32_t value = base::TXTOIN(rest, ierr);
    // Text after the blank that is not a number, as in "AB CD", belongs to the name and stays.
    if (ierr != 0) continue;
    std::string tail(rest.size(), ' ');
    int32_t nc = 0;
    base::TXINT(value, "Left", tail, static_cast<int32_t>(tail.size()), nc);
    s.replace(blank, tail.size(), tail);
  }
}

namespace {
ControlIds& functionControlIds() {
  static ControlIds ids;
  return ids;
}
}  // namespace

void EFFUNC(std::string_view action, std::string_view name, std::string& type, std::span<std::string> text,
            std::span<int32_t> scale, int32_t& npar, std::span<float> par, int32_t& status) {
  control_data(functionControlIds(), "FUN", true, action, name, type, text, scale, npar, par, status);
}

void EFDWCC(std::string_view action, std::string_view name, std::string& type, std::span<std::string> text,
            std::span<int32_t> scale, int32_t& npar, std::span<float> par, int32_t& status) {
  static ControlIds ids;
  control_data(ids, "DWC", false, action, name, type, text, scale, npar, par, status);
}

namespace {
// Shared by the readers and writers of function values, which must all pass the same three keys,
// since the cache cannot tell key lists apart.
FieldIdCache& functionValueIds() {
  static FieldIdCache ids;
  return ids;
}

// The abscissae and ordinates of the function row REC (ID: the table and
// the name, abscissa and ordinate fields).
template <typename Ids>
void put_function_values(const Ids& id, std::string_view name, int32_t rec, int32_t n, std::span<const float> x,
                         std::span<const float> y, int32_t& status) {
  if (n < 1 || n > kMaxFunctionPoints || n > static_cast<int32_t>(x.size()) || n > static_cast<int32_t>(y.size())) {
    base::MSGPUT("Function $$$$$$$$ not stored: it shall have from 1 to $$$ values, not");
    base::MSGFTX(name);
    base::MSGFIN(kMaxFunctionPoints);
    base::MSGAIN(1, n);
    base::MSGUSE(2);
    status = -2;
    return;
  }
  // An array that already has elements is emptied and refilled, so a shorter curve leaves no old
  // tail. The ordinates choose by their own count, as they may be empty when the abscissae are
  // not.
  const int32_t jx = dynamic_count(id[0], rec, id[2]) == 0 ? JPUT : kReplace;
  // Copied because DEDYAR, which also fills its array on a get, needs writable floats.
  std::vector<float> xs(x.begin(), x.begin() + n), ys(y.begin(), y.begin() + n);
  int32_t nx = n, ny = n;
  tabledb::DEDYAR(jx, id[0], rec, id[2], 1, nx, xs);
  tabledb::DEDYAR(dynamic_count(id[0], rec, id[3]) == 0 ? JPUT : kReplace, id[0], rec, id[3], 1, ny, ys);
}
}  // namespace

// A missing function gives status -1 without a message; one with no values gives status 0 and n 0.
void EFGFUV(std::string_view name, int32_t& n, std::span<float> x, std::span<float> y, int32_t& status) {
  const auto& id = resolve_ids(functionValueIds(), "FUN", {"FUN.NAM", "FUN.FRQ", "FUN.AMP"});
  status = 0;
  n = 0;
  const int32_t rec = find_row(id[0], id[1], name);
  if (rec == 0) {
    status = -1;
    return;
  }
  const int32_t stored = dynamic_count(id[0], rec, id[2]);
  if (stored > kMaxFunctionPoints) {
    base::MSGPUT("Function $$$$$$$$ holds more values than can be read:");
    base::MSGFTX(name);
    base::MSGAIN(1, stored);
    base::MSGATX(1, "values, the first");
    base::MSGAIN(1, kMaxFunctionPoints);
    base::MSGATX(1, "are used");
    base::MSGUSE(1);
  }
  int32_t nx = std::min<int32_t>({kMaxFunctionPoints, static_cast<int32_t>(x.size()), stored});
  int32_t ny = std::min<int32_t>(nx, static_cast<int32_t>(y.size()));
  if (nx <= 0) return;
  tabledb::DEDYAR(JGET, id[0], rec, id[2], 1, nx, x);
  if (ny > 0) tabledb::DEDYAR(JGET, id[0], rec, id[3], 1, ny, y);
  n = nx;
}

void EFPFUV(std::string_view name, int32_t n, std::span<const float> x, std::span<const float> y,
            int32_t& status) {
  const auto& id = resolve_ids(functionValueIds(), "FUN", {"FUN.NAM", "FUN.FRQ", "FUN.AMP"});
  status = 0;
  const int32_t rec = find_row(id[0], id[1], name);
  if (rec == 0) {
    base::MSGPUT("Function named $$$$$$$$ does not exist");
    base::MSGFTX(name);
    base::MSGPUT("No function values stored");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  put_function_values(id, name, rec, n, x, y, status);
}

// The caller must know that the name is free, because no lookup is made. The row comes first and
// its record number is handed on through rec, then the values follow; a rejected curve gives -2
// after the row has been made.
void store_new_function(std::string_view name, std::string_view type, std::span<const std::string> text,
                        std::span<const float> par, std::span<const float> x, std::span<const float> y,
                        int32_t& status) {
  std::string t = padded(type, 16);
  std::vector<std::string> texts(text.begin(), text.end());
  std::vector<float> p(par.begin(), par.end());
  int32_t scale[2] = {1, 1}, npar = static_cast<int32_t>(p.size()), rec = 0;
  control_data(functionControlIds(), "FUN", true, "PUT", padded(name, 8), t, texts, scale, npar, p, status, true,
               &rec);
  if (status != 0 || rec <= 0) {
    status = -1;
    return;
  }
  const auto& id = resolve_ids(functionValueIds(), "FUN", {"FUN.NAM", "FUN.FRQ", "FUN.AMP"});
  // Only complete pairs are stored: 5 abscissae with 4 ordinates give 4.
  put_function_values(id, name, rec, static_cast<int32_t>(std::min(x.size(), y.size())), x, y, status);
}

// Stores one direction of an existing spectrum. A direction within tol of dirdeg has its DWF row
// rewritten; otherwise a new row is made and linked. Status is -1 for a missing spectrum or a row
// that could not be made, -2 for a bad count or a full spectrum.
void EFPDWS(std::string_view name, int32_t n, float dirdeg, std::span<const float> frq, std::span<const float> dns,
            int32_t& status) {
  status = 0;
  float tol = 0.005f;
  tabledb::DAGERC("TOLER DIR DEG", tol);
  SpectrumRows s;
  if (!spectrum_rows(name, "No Directional wave spectrum data stored", s, status)) return;
  if (n < 1 || n > kMaxFunctionPoints || n > static_cast<int32_t>(frq.size()) || n > static_cast<int32_t>(dns.size())) {
    base::MSGPUT("Directional wave spectrum $$$$$$$$ not stored: a direction shall have");
    base::MSGFTX(name);
    base::MSGPUT("from 1 to $$$ values, not");
    base::MSGFIN(kMaxFunctionPoints);
    base::MSGAIN(1, n);
    base::MSGUSE(2);
    status = -2;
    return;
  }
  const auto& f = resolve_ids(spectrumIds().dwf, "DWF", {"DWF.FRQ", "DWF.DNS"});
  const int32_t i = matching_direction(s, dirdeg, tol);
  int32_t row = 0, jx = JPUT;
  if (i >= 0) {
    row = s.rows[static_cast<std::size_t>(i)];
    if (dynamic_count(f[0], row, f[1]) > 0) jx = kReplace;
  } else {
    // Only a new direction needs room, so those already held can still be rewritten in a full
    // spectrum.
    if (static_cast<int32_t>(s.rows.size()) >= kMaxSpectrumDirections) {
      base::MSGPUT("Directional wave spectrum $$$$$$$$ holds the largest number of directions");
      base::MSGFTX(name);
      base::MSGUSE(2);
      status = -2;
      return;
    }
    int32_t ierr = 0;
    tabledb::DERECN(f[0], row, ierr);
    if (ierr != 0 || row <= 0) {
      status = -1;
      return;
    }
    float rad[1] = {dirdeg * 0.017453292f};
    int32_t addr[1] = {row};
    int32_t one = 1;
    // Positions count from 1: with 3 directions present the new one is 4. Both arrays must receive
    // it at the same position, or directions and rows would no longer pair up.
    const int32_t pos = static_cast<int32_t>(s.rows.size()) + 1;
    tabledb::DEDYAR(pos == 1 ? JPUT : tabledb::JAPP, s.dwc_tab, s.rec, s.dir, pos, one, rad);
    one = 1;
    tabledb::DEDYIA(pos == 1 ? JPUT : tabledb::JAPP, s.dwc_tab, s.rec, s.wfd, pos, one, addr);
  }
  std::vector<float> fs(frq.begin(), frq.begin() + n), ds(dns.begin(), dns.begin() + n);
  int32_t nf = n, nd = n;
  tabledb::DEDYAR(jx, f[0], row, f[1], 1, nf, fs);
  tabledb::DEDYAR(jx == JPUT || dynamic_count(f[0], row, f[2]) == 0 ? JPUT : kReplace, f[0], row, f[2], 1, nd, ds);
}

// Status tells the empty results apart: -1 for no such spectrum, 1 for no such direction, and 0
// with n 0 when the direction has no values or a span is empty.
void EFGDWS(std::string_view name, float dirdeg, int32_t& n, std::span<float> frq, std::span<float> dns,
            int32_t& status) {
  status = 0;
  n = 0;
  float tol = 0.005f;
  tabledb::DAGERC("TOLER DIR DEG", tol);
  SpectrumRows s;
  if (!spectrum_rows(name, "No Directional wave spectrum data fetched", s, status)) return;
  const int32_t i = matching_direction(s, dirdeg, tol);
  // A direction the spectrum does not hold: no values and status 1.
  if (i < 0) {
    status = 1;
    return;
  }
  const auto& f = resolve_ids(spectrumIds().dwf, "DWF", {"DWF.FRQ", "DWF.DNS"});
  const int32_t row = s.rows[static_cast<std::size_t>(i)];
  int32_t count = std::min<int32_t>({dynamic_count(f[0], row, f[1]), static_cast<int32_t>(frq.size()),
                                     static_cast<int32_t>(dns.size())});
  if (count <= 0) return;
  int32_t nd = count;
  tabledb::DEDYAR(JGET, f[0], row, f[1], 1, count, frq);
  tabledb::DEDYAR(JGET, f[0], row, f[2], 1, nd, dns);
  n = count;
}

void EFDWDA(int32_t maxn, int32_t& n, std::span<float> angles, int32_t& status) {
  static FieldIdCache cache;
  const auto& id = resolve_ids(cache, "DWD", {"DWD.DIR", "DWD.ANG"});
  n = 0;
  status = 0;
  if (id[0] == 0 || id[1] == 0 || id[2] == 0) return;
  int32_t rows = 0;
  tabledb::DSNREC(id[0], rows);
  const int32_t cap = std::min<int32_t>(maxn, static_cast<int32_t>(angles.size()));
  for (int32_t i = 1; i <= rows && n < cap; ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(id[0], id[1], tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    float rad = 0.f;
    tabledb::DSXR(JGET, id[0], rec, id[2], rad);
    // Rounds to hundredths of a degree: 1.570796 rad gives 9000 + 36000 = 45000, then 450 - 360 =
    // 90.
    const int32_t k = static_cast<int32_t>(std::lround(rad * 5729.5776f)) + 36000;
    float deg = static_cast<float>(k) / 100.f - 360.f;
    if (std::fabs(deg) < 0.001f) deg = 0.f;
    angles[static_cast<std::size_t>(n++)] = deg;
  }
  // Status counts the rows beyond maxn: 12 rows with maxn 10 give 2.
  status = rows > maxn ? rows - maxn : 0;
}

}  // namespace envfat
