/*
 * Wraps the tabledb calls in typed helpers for fields, lists and dynamic arrays, with blank-padded
 * text and 0 as the mark for an id or record that was not found. TableIds turns table and field
 * names into numbers and looks them up again when its stamp has gone stale, so resolve() has to
 * succeed before the numbers are used. The plain helpers work in the current directory. Their
 * TableIn overloads make the table's directory current for one call, run the plain helper and
 * switch back, returning a fallback if the directory cannot be reached. The search functions at
 * the end compare values by tolerance and give -1 for no match.
 */
#include "respdata/access/rowio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace {

// A failed lookup and a negative number both become 0, so callers need a single test, id > 0.
int32_t resolve_key(std::string_view key, bool want_table) {
  int32_t t = 0, f = 0, dyn = 0, st = 0;
  tabledb::DSNMID(key, t, f, dyn, st);
  if (st != 0) return 0;
  return want_table ? std::max(t, 0) : std::max(f, 0);
}

}  // namespace

// Required fields come first in keys_ and optional ones after them, with required_ marking the
// border. A field's index is its position in this joined list, so inserting a name shifts the
// callers' enum values. The numbers stay 0 until resolve() has run.
TableIds::TableIds(std::string_view table, std::initializer_list<std::string_view> fields,
                   std::initializer_list<std::string_view> optional)
    : table_(table), required_(fields.size()) {
  for (std::string_view f : fields) keys_.emplace_back(f);
  for (std::string_view f : optional) keys_.emplace_back(f);
  ids_.assign(keys_.size(), 0);
}

// Looks the names up again when refresh_stamp reports a change and otherwise returns the
// remembered answer, so it is cheap to call before each access.
bool TableIds::resolve() {
  if (refresh_stamp(stamp_)) {
    tab_ = resolve_key(table_, true);
    for (std::size_t i = 0; i < keys_.size(); ++i) ids_[i] = resolve_key(keys_[i], false);
    // Just the table and the required fields decide success. An optional field may stay 0 while
    // resolve() returns true, so code using one has to test its number.
    complete_ = tab_ > 0 && std::all_of(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(required_),
                                        [](int32_t id) { return id > 0; });
  }
  return complete_;
}

// Cuts or pads to exactly the given width: fit("SLOW", 8) adds four blanks, and fit("POTENTIAL",
// 8) gives "POTENTIA".
std::string fit(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

// Trailing blanks and characters beyond the width do not count, so "ROLLLT" equals the same name
// padded to 8.
bool same_name(std::string_view a, std::string_view b, std::size_t width) { return fit(a, width) == fit(b, width); }

int32_t find_named(int32_t tab, int32_t fld, std::string_view name, std::size_t width) {
  if (tab <= 0 || fld <= 0) return 0;
  int32_t ix = 0, rec = 0;
  // The inner fit cuts the name to the field's width, so surplus characters cannot spoil the
  // match; the outer one brings it to the key length JMXCKY used for the search.
  tabledb::DSFNDC(tab, fld, fit(fit(name, width), tabledb::JMXCKY), ix, rec);
  return rec > 0 ? rec : 0;
}

int32_t new_row(int32_t tab, int32_t& ierr) {
  int32_t rec = 0;
  ierr = 0;
  tabledb::DERECN(tab, rec, ierr);
  // A record number counts only if no error came with it. Callers can therefore treat 0 as failure
  // and look at ierr for the cause.
  return ierr == 0 && rec > 0 ? rec : 0;
}

// Writes status on failure alone, so the caller must have set it to 0 before. If no record came
// back but no error code either, -1 stands in for the code.
int32_t create_row(int32_t tab, int32_t& status) {
  int32_t ierr = 0;
  const int32_t rec = new_row(tab, ierr);
  if (rec == 0) status = ierr != 0 ? ierr : -1;
  return rec;
}

// Does not look for an existing record of that name. Callers search with find_named first, as
// RSGMAC does, or a second record with the same name would appear.
int32_t add_named(int32_t tab, int32_t fld, std::string_view name, std::size_t width, int32_t& status) {
  const int32_t rec = create_row(tab, status);
  if (rec != 0) put_text(tab, rec, fld, name, width);
  return rec;
}

std::string get_text(int32_t tab, int32_t rec, int32_t fld, std::size_t width) {
  std::string t(width, ' ');
  int32_t n = 0;
  tabledb::DSXC(tabledb::JGET, tab, rec, fld, t, n);
  // NUL characters become blanks so that the result compares equal to text made by fit().
  std::replace(t.begin(), t.end(), '\0', ' ');
  return fit(t, width);
}

void put_text(int32_t tab, int32_t rec, int32_t fld, std::string_view text, std::size_t width) {
  std::string t = fit(text, width);
  int32_t n = static_cast<int32_t>(width);
  tabledb::DSXC(tabledb::JPUT, tab, rec, fld, t, n);
}

int32_t get_int(int32_t tab, int32_t rec, int32_t fld) {
  // Starts at 0, which is what the caller gets if the read leaves the variable alone.
  int32_t v = 0;
  tabledb::DSXI(tabledb::JGET, tab, rec, fld, v);
  return v;
}

void put_int(int32_t tab, int32_t rec, int32_t fld, int32_t value) { tabledb::DSXI(tabledb::JPUT, tab, rec, fld, value); }

float get_real(int32_t tab, int32_t rec, int32_t fld) {
  float v = 0.0f;
  tabledb::DSXR(tabledb::JGET, tab, rec, fld, v);
  return v;
}

void put_real(int32_t tab, int32_t rec, int32_t fld, float value) { tabledb::DSXR(tabledb::JPUT, tab, rec, fld, value); }

std::vector<std::string> get_texts(int32_t tab, int32_t rec, int32_t fld, std::size_t count, std::size_t width) {
  // Lines start out blank, so those the read does not fill come back as blanks and not as missing
  // elements.
  std::vector<std::string> t(count, std::string(width, ' '));
  if (count == 0) return t;
  int32_t used = 0, nchar = 0;
  tabledb::DSXT(tabledb::JGET, tab, rec, fld, t, static_cast<int32_t>(width), static_cast<int32_t>(count), used, nchar);
  for (std::string& s : t) {
    std::replace(s.begin(), s.end(), '\0', ' ');
    s = fit(s, width);
  }
  return t;
}

void put_texts(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width) {
  std::vector<std::string> t;
  for (const std::string& s : texts) t.push_back(fit(s, width));
  // An empty list writes nothing and leaves the stored lines as they are.
  if (t.empty()) return;
  int32_t used = static_cast<int32_t>(t.size()), nchar = static_cast<int32_t>(width);
  tabledb::DSXT(tabledb::JPUT, tab, rec, fld, t, static_cast<int32_t>(width), used, used, nchar);
}

std::vector<float> get_reals(int32_t tab, int32_t rec, int32_t fld, std::size_t count) {
  std::vector<float> v(count, 0.0f);
  int32_t used = 0;
  if (count > 0) tabledb::DSXS(tabledb::JGET, tab, rec, fld, v, static_cast<int32_t>(count), used);
  // Shortens the result to the number actually in use: a request for 8 with 3 stored returns 3
  // values. The clamp keeps a negative or oversized count from becoming a wrong vector size.
  v.resize(static_cast<std::size_t>(std::clamp<int32_t>(used, 0, static_cast<int32_t>(count))));
  return v;
}

void put_reals(int32_t tab, int32_t rec, int32_t fld, std::span<const float> values) {
  // The values are copied because the table call takes a modifiable vector. With no values there
  // is no call, and what was stored stays.
  std::vector<float> v(values.begin(), values.end());
  int32_t used = static_cast<int32_t>(v.size());
  if (used > 0) tabledb::DSXS(tabledb::JPUT, tab, rec, fld, v, used, used);
}

std::vector<int32_t> get_ints(int32_t tab, int32_t rec, int32_t fld, std::size_t count) {
  std::vector<int32_t> v(count, 0);
  int32_t used = 0;
  if (count > 0) tabledb::DSXJ(tabledb::JGET, tab, rec, fld, v, static_cast<int32_t>(count), used);
  // Same rule as for reals. Callers must check the size before indexing, as the matrix functions
  // do with the two dimensions.
  v.resize(static_cast<std::size_t>(std::clamp<int32_t>(used, 0, static_cast<int32_t>(count))));
  return v;
}

void put_ints(int32_t tab, int32_t rec, int32_t fld, std::span<const int32_t> values) {
  std::vector<int32_t> v(values.begin(), values.end());
  int32_t used = static_cast<int32_t>(v.size());
  if (used > 0) tabledb::DSXJ(tabledb::JPUT, tab, rec, fld, v, used, used);
}

int32_t dyn_count(int32_t tab, int32_t rec, int32_t fld) {
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  tabledb::DEDYLN(tab, rec, fld, lamax, lacur, lsmax, lscur);
  return std::max(lamax, 0);
}

namespace {

// Reads at most CAP elements of a dynamic array from element 1.
template <class T, class Get>
std::vector<T> dyn_read(int32_t tab, int32_t rec, int32_t fld, int32_t cap, T fill, Get get) {
  // The smaller of stored length and cap, with a negative cap counting as 0: three stored elements
  // and a cap of 2 give 2.
  const int32_t n = std::min(dyn_count(tab, rec, fld), std::max(cap, 0));
  std::vector<T> v(static_cast<std::size_t>(n), fill);
  if (n == 0) return v;
  // Passed in as the number wanted and changed by the call to the number read, to which the vector
  // is then cut.
  int32_t got = n;
  get(v, got);
  v.resize(static_cast<std::size_t>(std::clamp(got, 0, n)));
  return v;
}

constexpr int32_t kReplace = 5;  // empty the array, then append

}  // namespace

std::vector<float> dyn_reals(int32_t tab, int32_t rec, int32_t fld, int32_t cap) {
  return dyn_read<float>(tab, rec, fld, cap, 0.0f, [&](std::vector<float>& v, int32_t& n) {
    tabledb::DEDYAR(tabledb::JGET, tab, rec, fld, 1, n, v);
  });
}

std::vector<int32_t> dyn_ints(int32_t tab, int32_t rec, int32_t fld, int32_t cap) {
  return dyn_read<int32_t>(tab, rec, fld, cap, 0, [&](std::vector<int32_t>& v, int32_t& n) {
    tabledb::DEDYIA(tabledb::JGET, tab, rec, fld, 1, n, v);
  });
}

std::vector<std::string> dyn_texts(int32_t tab, int32_t rec, int32_t fld, int32_t cap, std::size_t width) {
  // The fill value gives each string its full width before the call, and the loop below replaces
  // NULs and restores that width afterwards.
  auto v = dyn_read<std::string>(tab, rec, fld, cap, std::string(width, ' '), [&](std::vector<std::string>& t, int32_t& n) {
    tabledb::DEDYAC(tabledb::JGET, tab, rec, fld, 1, n, t, static_cast<int32_t>(width));
  });
  for (std::string& s : v) {
    std::replace(s.begin(), s.end(), '\0', ' ');
    s = fit(s, width);
  }
  return v;
}

void dyn_append(int32_t tab, int32_t rec, int32_t fld, float value) {
  int32_t n = 1;
  float v[1] = {value};
  // Elements are numbered from 1, so the new one goes to count + 1: position 4 after three stored
  // values.
  tabledb::DEDYAR(tabledb::JAPP, tab, rec, fld, dyn_count(tab, rec, fld) + 1, n, v);
}

void dyn_append(int32_t tab, int32_t rec, int32_t fld, int32_t value) {
  int32_t n = 1;
  int32_t v[1] = {value};
  tabledb::DEDYIA(tabledb::JAPP, tab, rec, fld, dyn_count(tab, rec, fld) + 1, n, v);
}

void dyn_append(int32_t tab, int32_t rec, int32_t fld, std::string_view text, std::size_t width) {
  int32_t n = 1;
  std::string v[1] = {fit(text, width)};
  tabledb::DEDYAC(tabledb::JAPP, tab, rec, fld, dyn_count(tab, rec, fld) + 1, n, v, static_cast<int32_t>(width));
}

// A store only reads the values it is given: they are passed without a copy.
void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const float> values) {
  const std::span<float> v(const_cast<float*>(values.data()), values.size());
  int32_t n = static_cast<int32_t>(v.size());
  // An array that already has elements is replaced as a whole, so a shorter list leaves no old
  // tail behind. An empty or new one is simply put.
  const int32_t op = dyn_count(tab, rec, fld) > 0 ? kReplace : tabledb::JPUT;
  // Storing an empty list over existing values still makes the call, because that is what empties
  // the array. With nothing stored and nothing given, no call is needed.
  if (n > 0 || op == kReplace) tabledb::DEDYAR(op, tab, rec, fld, 1, n, v);
}

void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const int32_t> values) {
  const std::span<int32_t> v(const_cast<int32_t*>(values.data()), values.size());
  int32_t n = static_cast<int32_t>(v.size());
  // Same choice as for reals: replace if elements exist, otherwise put.
  const int32_t op = dyn_count(tab, rec, fld) > 0 ? kReplace : tabledb::JPUT;
  if (n > 0 || op == kReplace) tabledb::DEDYIA(op, tab, rec, fld, 1, n, v);
}

void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width) {
  std::vector<std::string> v;
  // Texts are padded into a vector of their own, since the stored elements must have one fixed
  // width; numbers need no such copy.
  for (const std::string& s : texts) v.push_back(fit(s, width));
  int32_t n = static_cast<int32_t>(v.size());
  const int32_t op = dyn_count(tab, rec, fld) > 0 ? kReplace : tabledb::JPUT;
  if (n > 0) tabledb::DEDYAC(op, tab, rec, fld, 1, n, v, static_cast<int32_t>(width));
}

namespace {

// Makes directory DIR current while it lives (DIR 0 or the current one:
// nothing changes); ok() is false when DIR cannot be made current.
class InDirectory {
 public:
  explicit InDirectory(int32_t dir) {
    // Unit and directory are read before anything changes. Both are needed to test the target
    // directory and to return to the old one.
    tabledb::DSDIRG(unit_, saved_);
    if (dir <= 0 || dir == saved_) return;
    // Assume failure from here on, so that the early return for a directory that is not open
    // leaves ok() false. It turns true again after a successful switch.
    ok_ = false;
    if (!open(dir)) return;
    int32_t st = 0;
    tabledb::DSDIRC(unit_, dir, st);
    switched_ = st == 0;
    ok_ = switched_;
  }
  ~InDirectory() {
    int32_t st = 0;
    // Switches back only if the constructor really switched. In the unchanged and failed cases
    // there is nothing to undo.
    if (switched_) tabledb::DSDIRC(unit_, saved_, st);
  }
  // A copy would carry the same switched_ flag and restore the directory a second time, possibly
  // in the middle of other work.
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool ok() const { return ok_; }

 private:
  // Whether DIR of the current directory's file is open (a directory that
  // is not cannot be made current).
  bool open(int32_t dir) const { return tabledb::directory_is_open(unit_, dir); }

  int32_t unit_ = 0, saved_ = 0;
  bool switched_ = false, ok_ = true;
};

// CALL in the directory of T, FALLBACK when that cannot be made current.
template <class R, class F>
R within(const TableIn& t, R fallback, F call) {
  // The guard lives until the result of call() has been produced, so the read finishes in the
  // table's directory and the caller's is restored on return.
  InDirectory in(t.dir);
  return in.ok() ? call() : fallback;
}
template <class F>
void within(const TableIn& t, F call) {
  InDirectory in(t.dir);
  if (in.ok()) call();
}

}  // namespace

// This and the following overloads repeat the plain helpers for a table in a given directory. An
// unreachable directory gives the fallback for a read and drops a write without notice.
std::string get_text(const TableIn& t, int32_t rec, int32_t fld, std::size_t width) {
  return within(t, std::string(width, ' '), [&] { return get_text(t.tab, rec, fld, width); });
}
void put_text(const TableIn& t, int32_t rec, int32_t fld, std::string_view text, std::size_t width) {
  within(t, [&] { put_text(t.tab, rec, fld, text, width); });
}
int32_t get_int(const TableIn& t, int32_t rec, int32_t fld) {
  return within(t, 0, [&] { return get_int(t.tab, rec, fld); });
}
void put_int(const TableIn& t, int32_t rec, int32_t fld, int32_t value) {
  within(t, [&] { put_int(t.tab, rec, fld, value); });
}
float get_real(const TableIn& t, int32_t rec, int32_t fld) {
  return within(t, 0.0f, [&] { return get_real(t.tab, rec, fld); });
}
void put_real(const TableIn& t, int32_t rec, int32_t fld, float value) {
  within(t, [&] { put_real(t.tab, rec, fld, value); });
}
std::vector<std::string> get_texts(const TableIn& t, int32_t rec, int32_t fld, std::size_t count, std::size_t width) {
  return within(t, std::vector<std::string>(count, std::string(width, ' ')),
                [&] { return get_texts(t.tab, rec, fld, count, width); });
}
void put_texts(const TableIn& t, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width) {
  within(t, [&] { put_texts(t.tab, rec, fld, texts, width); });
}
std::vector<float> get_reals(const TableIn& t, int32_t rec, int32_t fld, std::size_t count) {
  return within(t, std::vector<float>(count, 0.0f), [&] { return get_reals(t.tab, rec, fld, count); });
}
void put_reals(const TableIn& t, int32_t rec, int32_t fld, std::span<const float> values) {
  within(t, [&] { put_reals(t.tab, rec, fld, values); });
}
int32_t new_row(const TableIn& t, int32_t& ierr) {
  // Preset because the lambda does not run if the directory is unreachable; the caller then sees
  // -1 together with record 0. When it does run, new_row sets ierr afresh.
  ierr = -1;
  return within(t, 0, [&] { return new_row(t.tab, ierr); });
}
int32_t record_count(const TableIn& t) {
  return within(t, 0, [&] {
    int32_t n = 0;
    tabledb::DSNREC(t.tab, n);
    return std::max(n, 0);
  });
}
bool record_exists(const TableIn& t, int32_t rec) {
  return within(t, false, [&] { return tabledb::DSRECX(rec, t.tab); });
}
void delete_record(const TableIn& t, int32_t rec) {
  within(t, [&] { tabledb::DERECD(t.tab, rec); });
}
int32_t next_record(const TableIn& t, int32_t rec, int32_t step) {
  return within(t, 0, [&] {
    // The table call moves the record number in place, so it works on a copy and the moved number
    // is returned.
    int32_t r = rec;
    tabledb::DSADAD(t.tab, step, r);
    return r;
  });
}
void sort_key(const TableIn& t, int32_t fld, int32_t mode) {
  within(t, [&] { tabledb::DSSORT(t.tab, fld, tabledb::JNONE, mode); });
}
bool sort_key_last(const TableIn& t, int32_t fld, std::span<const int32_t> last) {
  return within(t, false, [&] { return tabledb::DSSRTL(t.tab, fld, tabledb::JNONE, last); });
}
int32_t record_at(const TableIn& t, int32_t fld, int32_t pos) {
  return within(t, 0, [&] {
    // Stays 0, the value for no record, if the call supplies none for this position.
    int32_t rec = 0;
    tabledb::DSADIX(t.tab, fld, tabledb::JNONE, pos, rec);
    return rec;
  });
}

// Moves type, up to three text lines, complex flag and depth between the caller and one record.
// The field numbers come in through f, so one routine can serve several tables with the same
// layout. On a put the caller's variables are just read.
void control_fields(Access op, int32_t tab, int32_t rec, const ControlFields& f, std::string& type,
                    std::span<std::string> text, int32_t& cpx, float& depth) {
  const std::size_t nl = std::min<std::size_t>(text.size(), 3);
  if (op == Access::kPut) {
    put_text(tab, rec, f.type, type, 16);
    put_texts(tab, rec, f.text, std::vector<std::string>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nl)), 72);
    put_int(tab, rec, f.complex, cpx);
    put_real(tab, rec, f.depth, depth);
    return;
  }
  // The caller's string sets the width to read, and an empty one gives the 16 characters that a
  // put stores.
  type = get_text(tab, rec, f.type, type.empty() ? 16 : type.size());
  // The first line's size sets the width for all the lines read; without a first line, or with an
  // empty one, it is 72.
  const std::size_t lw = text.empty() || text[0].empty() ? 72 : text[0].size();
  const auto lines = get_texts(tab, rec, f.text, nl, lw);
  std::copy(lines.begin(), lines.end(), text.begin());
  cpx = get_int(tab, rec, f.complex);
  depth = get_real(tab, rec, f.depth);
}

// A setting that cannot be read gives 0. Used as a tolerance, that means exact equality, because
// the comparisons below accept a difference equal to the tolerance.
float real_setting(std::string_view key) {
  float v = 0.0f;
  if (!tabledb::DAGERC(key, v)) v = 0.0f;
  return v;
}

// Finds the first entry for which direction and speed both lie within their tolerances. With
// directions {45, 45}, speeds {0, 0.2} and a request for 45 and 0.2, entry 0 fails on speed and
// index 1 is returned.
int32_t match_entry(std::span<const float> dirs, std::span<const float> fws, float dir, float froude, float tdir,
                    float tfr) {
  // The two lists are parallel, and stopping at the shorter one avoids reading past its end.
  const std::size_t n = std::min(dirs.size(), fws.size());
  for (std::size_t i = 0; i < n; ++i)
    if (std::fabs(dir - dirs[i]) <= tdir && std::fabs(froude - fws[i]) <= tfr) return static_cast<int32_t>(i);
  return -1;
}

// Returns the first value within the tolerance and not the nearest: for {0.5, 0.6}, a value of
// 0.58 and a tolerance of 0.1 the answer is index 0. Stored values should therefore lie further
// apart than the tolerance.
int32_t find_within(std::span<const float> values, float value, float tol) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::fabs(value - values[i]) <= tol) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace respdata
