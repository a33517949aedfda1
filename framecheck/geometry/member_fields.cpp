// Array fields of the model tables, fixed or dynamic.

#include "framecheck/geometry/member_fields.h"

#include <algorithm>

#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace framecheck::detail {

namespace {

// Turns a key such as "MEM.CON" into table and field numbers and reads the record through the
// dynamic-array or the fixed-array access routines, so callers need not know how the field was
// defined. Each reader calls lookup first, which fills a Field and turns away records that are not
// in the table; the reader then returns an empty vector, or blanks for a single text.
struct Field {
  int32_t tab = 0, fld = 0;
  bool dynamic = false;
};

bool lookup(std::string_view key, int32_t rec, Field& f) {
  int32_t jdyn = 0, st = 0;
  tabledb::DSNMID(key, f.tab, f.fld, jdyn, st);
  f.dynamic = jdyn > 0;  // -1 for a field that is not a dynamic array
  // The tests run left to right, so DSRECX is reached only with positive table, field and record
  // numbers; address -1 fails before it.
  return st == 0 && f.tab > 0 && f.fld > 0 && rec > 0 && tabledb::DSRECX(rec, f.tab);
}

}  // namespace

std::vector<int32_t> field_ints(std::string_view key, int32_t rec, int32_t cap) {
  Field f;
  if (!lookup(key, rec, f)) return {};
  return f.dynamic ? respdata::dyn_ints(f.tab, rec, f.fld, cap)
                   : respdata::get_ints(f.tab, rec, f.fld, static_cast<std::size_t>(cap));
}

std::vector<float> field_reals(std::string_view key, int32_t rec, int32_t cap) {
  Field f;
  if (!lookup(key, rec, f)) return {};
  return f.dynamic ? respdata::dyn_reals(f.tab, rec, f.fld, cap)
                   : respdata::get_reals(f.tab, rec, f.fld, static_cast<std::size_t>(cap));
}

std::vector<std::string> field_texts(std::string_view key, int32_t rec, int32_t cap, std::size_t width) {
  Field f;
  if (!lookup(key, rec, f)) return {};
  if (f.dynamic) return respdata::dyn_texts(f.tab, rec, f.fld, cap, width);
  std::vector<std::string> t(static_cast<std::size_t>(cap), std::string(width, ' '));
  int32_t used = 0, nchar = 0;
  tabledb::DSXT(tabledb::JGET, f.tab, rec, f.fld, t, static_cast<int32_t>(width), cap, used, nchar);
  // A fixed array gives back its own length: the slots past it are dropped.
  t.resize(static_cast<std::size_t>(std::clamp(used, 0, cap)));
  // NULs become blanks first, since the adjusting functions below recognise only ' ' as padding.
  for (std::string& s : t) {
    std::replace(s.begin(), s.end(), '\0', ' ');
    s = respdata::fit(s, width);
  }
  return t;
}

std::string field_text(std::string_view key, int32_t rec, std::size_t width) {
  Field f;
  if (!lookup(key, rec, f)) return std::string(width, ' ');
  return respdata::get_text(f.tab, rec, f.fld, width);
}

std::string left_adjusted(std::string_view text, std::size_t width) {
  const auto b = text.find_first_not_of(' ');
  // Blank text is caught here because substr at npos would throw.
  return respdata::fit(b == std::string_view::npos ? std::string_view() : text.substr(b), width);
}

std::string right_adjusted(std::string_view text, std::size_t width) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::string(width, ' ');
  std::string core(text.substr(b, text.find_last_not_of(' ') - b + 1));
  // Cutting first keeps the unsigned width - core.size() from wrapping: "123456789" in 8 becomes
  // "12345678", while "107" gets five blanks in front.
  if (core.size() > width) core.resize(width);
  return std::string(width - core.size(), ' ') + core;
}

}  // namespace framecheck::detail
