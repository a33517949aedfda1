// The settings dictionary: eight tables of value and array settings found
// by their upper-cased text keys.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tabledb/settings/settings_internal.h"

namespace tabledb {

namespace {

using settings_detail::fit;
using settings_detail::pad72;

using settings_detail::DictionaryDirectory;

// The order carries meaning: the kinds index kDefs, the cached ids and the name tables below, and
// is_array() relies on the four value kinds coming before the array kinds. kKinds is the number of
// tables.
enum Kind { kInt, kReal, kDouble, kText, kIntArr, kRealArr, kDoubleArr, kTextArr, kKinds };

// Describes one table; DADCTB creates the tables from these rows and resolve() finds them again by
// the same name and prefix.
struct TableDef {
  const char* name;
  const char* text;
  const char* nfl_text;
  const char* prefix;  // of the field keys
  int32_t value_kind;  // JIVAR ... for values, the dynamic kind for arrays
};

// The rows must stay in the order of Kind, which is used as the index.
const TableDef kDefs[kKinds] = {
    {"DIC", "Integer value", "Number of fields in the integer value table", "DIC", JIVAR},
    {"DRC", "Real value", "Number of fields in the Real value table", "DRC", JRVAR},
    {"DDC", "Double precision value", "Number of fields in the Double prc value table", "DDC", JDVAR},
    {"DCC", "Text value", "Number of fields in the Text value table", "DCC", JCVAF},
    {"DIA", "Integer array", "Number of fields in the integer array table", "DIA", JIARD},
    {"DRA", "Real array", "Number of fields in the real array table", "DRA", JRARD},
    {"DDA", "Double presicion array", "Number of fields in the double pres. array table", "DDA", JDARD},
    {"DCA", "Text array", "Number of fields in the text array table", "DCA", JCARD},
};

bool is_array(int32_t k) { return k >= kIntArr; }
int32_t key_width(int32_t k) { return is_array(k) ? kArrayKeyWidth : kValueKeyWidth; }

// Table and field ids of one kind. def, cur and res are filled for value tables only, arr for
// array tables only; the others stay 0. ready is set once all the ids of the kind are known.
struct TableIds {
  bool ready = false;
  int32_t tab = 0, nfl = 0, key = 0, def = 0, cur = 0, res = 0, arr = 0;
};

struct DictionaryState {
  std::array<TableIds, kKinds> ids;
};

// The state is created on first use and shared by all routines here, so each table's names are
// looked up once and not on every access.
DictionaryState& dictionaryState() {
  static DictionaryState state;
  return state;
}

// Brings a key to the stored form: exactly width characters, with a to z raised to capitals and
// other characters left alone. With a width of 16, "disp colour" becomes "DISP COLOUR" and five
// blanks. Storing and searching must both go through this, or a key would not be found again.
std::string normalised(std::string_view key, int32_t width) {
  std::string t = fit(key, static_cast<size_t>(width));
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

// The ids of one table, looked up by name once per run; status 0 when all
// are known.
int32_t resolve(int32_t k, const TableIds*& out) {
  TableIds& ids = dictionaryState().ids[static_cast<size_t>(k)];
  // Set before anything can fail, so a caller holds a valid pointer even after an error; the ids
  // behind it count only when the status is 0.
  out = &ids;
  if (ids.ready) return 0;
  const std::string p = kDefs[k].prefix;
  int32_t f = 0, jdyn = 0, st = 0, t = 0;
  DSNMID(kDefs[k].name, ids.tab, f, jdyn, st);
  if (st != 0) return st;
  // After the first failure the remaining lookups are skipped, so st keeps the status of the
  // lookup that failed.
  const auto field = [&](const std::string& key, int32_t& id) {
    if (st != 0) return;
    DSNMID(key, t, id, jdyn, st);
  };
  field(p + ".NFL", ids.nfl);
  field(p + ".KEY", ids.key);
  if (is_array(k)) {
    field(p + ".ARR", ids.arr);
  } else {
    field(p + ".DEF", ids.def);
    field(p + ".CUR", ids.cur);
    field(p + ".RES", ids.res);
  }
  // A failed lookup leaves ready false, and the next call tries all the names again.
  if (st == 0) ids.ready = true;
  return st;
}

// Expects a key already normalised to the width of the table; returns JNOADR when no record has
// it.
int32_t find(const TableIds& ids, const std::string& key) {
  int32_t ix = 0, rec = JNOADR;
  DSFNDC(ids.tab, ids.key, key, ix, rec);
  return rec;
}

void put_key(const TableIds& ids, int32_t rec, const std::string& key) {
  // DSXC serves reading and writing through the same string argument, so it is given a copy
  // instead of the caller's constant key.
  std::string k = key;
  int32_t n = static_cast<int32_t>(k.size());
  DSXC(JPUT, ids.tab, rec, ids.key, k, n);
}

// A value field of one kind; text values are kTextValueWidth wide.
struct Value {
  int32_t i = 0;
  float r = 0;
  double d = 0;
  std::string c;
};

// Moves one field in either direction: with JPUT v is the source, with JGET the target. k must be
// a value kind, since whatever is not integer, real or double is treated as text.
void access_value(int32_t jxxx, int32_t k, const TableIds& ids, int32_t rec, int32_t fld, Value& v) {
  switch (k) {
    case kInt: DSXI(jxxx, ids.tab, rec, fld, v.i); break;
    case kReal: DSXR(jxxx, ids.tab, rec, fld, v.r); break;
    case kDouble: DSXD(jxxx, ids.tab, rec, fld, v.d); break;
    default: {
      // A text is brought to the full field width before writing, and the buffer gets that size
      // before reading, because n announces kTextValueWidth characters in both cases.
      if (jxxx == JPUT) v.c = fit(v.c, kTextValueWidth);
      else v.c.assign(kTextValueWidth, ' ');
      int32_t n = kTextValueWidth;
      DSXC(jxxx, ids.tab, rec, fld, v.c, n);
    }
  }
}

// Names for the messages, indexed by the value kinds 0 to 3; the array kinds have no entry.
const char* const kGetName[4] = {"DAGEIC", "DAGERC", "DAGEDC", "DAGETC"};
const char* const kChangeName[4] = {"DACHIC", "DACHRC", "DACHDC", "DACHTC"};
const char* const kKindText[4] = {"Integer Value", "Real Value", "Double prec. Value", "Text Value"};

// Reports access to a setting that does not exist. A get names the key; a change of a text gives
// key and value on two lines; a change of a number gives both on one line.
void missing(bool change, int32_t k, std::string_view key, const Value& v) {
  const std::string r = change ? kChangeName[k] : kGetName[k];
  base::MSGPUT(r + ": Attempt to " + (change ? "change" : "get") + " a non-existing " + kKindText[k]);
  if (!change || k == kText) {
    base::MSGPUT(r + ": Key: $$$$$$$$$$$$$$$$");
    base::MSGFTX(key);
  }
  if (change && k == kText) {
    base::MSGPUT(r + ": Value: $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    base::MSGFTX(v.c);
  } else if (change) {
    base::MSGPUT(r + ": Key: $$$$$$$$$$$$$$$$   Value: $$$$$$$$$$");
    base::MSGFTX(key);
    if (k == kInt) base::MSGFIN(v.i);
    else if (k == kReal) base::MSGFRE(v.r);
    else base::MSGFDP(v.d);
  }
  base::MSGUSE(base::kSeverityDefault);
}

void no_dictionary(std::string_view routine) {
  base::MSGPUT(std::string(routine) + ": No dictionary directory is installed");
  base::MSGUSE(base::kSeverityDefault);
}

// The values that single settings had before their first change since the
// last mark, in the order of those changes.
struct EarlierValue {
  int32_t kind;
  std::string key;  // normalised
  Value value;
};
std::vector<EarlierValue>& earlier_values() {
  static std::vector<EarlierValue> values;
  return values;
}

// Must run before the new value is written, since it reads the current one from the record. Only
// the first change since the mark is kept: going from 1 to 0 and then to 5 leaves a single entry
// holding 1. Kind and key together identify the setting, as the same key may exist in several
// tables.
void remember_earlier(int32_t k, const TableIds& ids, int32_t rec, const std::string& key) {
  std::vector<EarlierValue>& log = earlier_values();
  for (const EarlierValue& e : log)
    if (e.kind == k && e.key == key) return;
  EarlierValue e{k, key, {}};
  access_value(JGET, k, ids, rec, ids.cur, e.value);
  log.push_back(std::move(e));
}

// Get (change false) or change of a current value; false when absent.
bool value_op(bool change, int32_t k, std::string_view key, Value& v) {
  // Announced before anything is checked, so an attempt that fails below is announced as well.
  if (change) settings_detail::settings_changed();
  DictionaryDirectory dd;
  if (!dd.ok()) {
    no_dictionary(change ? kChangeName[k] : kGetName[k]);
    return false;
  }
  const TableIds* ids = nullptr;
  int32_t rec = JNOADR;
  // If the table cannot be resolved, rec stays JNOADR and the caller gets the same message and
  // result as for an unknown key.
  if (resolve(k, ids) == 0) rec = find(*ids, normalised(key, kValueKeyWidth));
  if (rec == JNOADR) {
    missing(change, k, key, v);
    return false;
  }
  // Has to come before the write below; afterwards the earlier value would be gone.
  if (change) remember_earlier(k, *ids, rec, normalised(key, kValueKeyWidth));
  access_value(change ? JPUT : JGET, k, *ids, rec, ids->cur, v);
  return true;
}

// Creates a value setting unless it exists. v is taken by value because access_value() may pad its
// text. The status comes from the first step that fails, and nothing after that step is carried
// out.
void install(int32_t k, std::string_view key, Value v, std::string_view mode, int32_t& status) {
  status = 0;
  settings_detail::settings_changed();
  DictionaryDirectory dd;
  if (!dd.ok()) {
    status = kErrNoDictionary;
    return;
  }
  const TableIds* ids = nullptr;
  status = resolve(k, ids);
  if (status != 0) return;
  const std::string nk = normalised(key, kValueKeyWidth);
  // An existing setting counts as success and is left entirely alone, reset flag included. This is
  // what makes a repeated installation harmless to changed values.
  if (find(*ids, nk) != JNOADR) return;
  int32_t rec = JNOADR;
  // A record that cannot be created, for instance in a full directory, ends here with the status
  // of DSRECN, before any field is written.
  DSRECN(ids->tab, rec, status);
  if (status != 0 || rec == JNOADR) return;
  put_key(*ids, rec, nk);
  // The number of fields in a value record: NFL, KEY, DEF, CUR and RES.
  int32_t nfl = 5;
  // The comparison respects case: "RESET" gives 1, while "reset" or " " gives 0.
  int32_t res = base::TXLEN(mode) == 5 && mode.substr(0, 5) == "RESET" ? 1 : 0;
  DSXI(JPUT, ids->tab, rec, ids->nfl, nfl);
  DSXI(JPUT, ids->tab, rec, ids->res, res);
  // Initial and current value start equal; the DACH routines later change only the current one.
  access_value(JPUT, k, *ids, rec, ids->def, v);
  access_value(JPUT, k, *ids, rec, ids->cur, v);
}

// The array layer of each element kind.
struct ArrayIo {
  int32_t kind;
  std::span<int32_t> ints;
  std::span<float> reals;
  std::span<std::string> texts;
  int32_t elen = 0;
};

// Moves n elements at position ipos (JGET, JPUT, JAPP); the count moved,
// -1 on failure.
int32_t move(int32_t jxxx, const TableIds& ids, int32_t rec, int32_t ipos, int32_t n, const ArrayIo& io,
             size_t offset) {
  // Integer and real arrays have their own branch and everything else is handled as text, so kind
  // must be kIntArr, kRealArr or kTextArr. offset skips elements of the span that an earlier call
  // has already moved.
  int32_t moved = 0;
  if (io.kind == kIntArr)
    DEDYIA(jxxx, ids.tab, rec, ids.arr, ipos, n, io.ints.subspan(offset), &moved);
  else if (io.kind == kRealArr)
    DEDYAR(jxxx, ids.tab, rec, ids.arr, ipos, n, io.reals.subspan(offset), &moved);
  else
    DEDYAC(jxxx, ids.tab, rec, ids.arr, ipos, n, io.texts.subspan(offset), io.elen, &moved);
  // For a get the requested number is returned; for writing and appending it is the number
  // reported by the array layer, which array_put() compares with what it asked for.
  return jxxx == JGET ? n : moved;
}

int32_t length(const TableIds& ids, int32_t rec) {
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  DEDYLN(ids.tab, rec, ids.arr, lamax, lacur, lsmax, lscur);
  // A negative lacur is treated as an array without elements.
  return lacur < 0 ? 0 : lamax;
}

// Reads elements from position first on. count works both ways: on entry a positive value limits
// the number wanted and 0 or less means all the rest; on return it is the number delivered. status
// is negative if the array does not exist, 0 if everything fitted, and positive if elements were
// left out.
void array_get(std::string_view key, int32_t capacity, int32_t first, int32_t& count, const ArrayIo& io,
               size_t room, int32_t& status) {
  status = 0;
  first = std::max(first, 1);
  DictionaryDirectory dd;
  const TableIds* ids = nullptr;
  int32_t rec = JNOADR;
  if (!dd.ok()) {
    status = kErrNoDictionary;
    count = 0;
    return;
  }
  if (resolve(io.kind, ids) == 0) rec = find(*ids, normalised(key, kArrayKeyWidth));
  if (rec == JNOADR) {
    status = -1;
    count = 0;
    return;
  }
  // With 20 elements and first at 3, 18 are available. A start behind the end gives none, which
  // returns count 0 with status 0 and is no error.
  int32_t available = length(*ids, rec) - first + 1;
  if (available < 1) {
    count = 0;
    return;
  }
  if (count > 0) available = std::min(count, available);
  // The capacity never reaches past the caller's array.
  capacity = std::min<int32_t>(std::max(capacity, 0), static_cast<int32_t>(room));
  if (capacity < available) {
    // The status tells how many elements did not fit: 20 available and a capacity of 16 give
    // status 4 and count 16.
    status = available - capacity;
    available = capacity;
  }
  // Each target text gets its full length before the read, as the array layer is told to expect
  // elements of elen characters.
  if (io.kind == kTextArr)
    for (int32_t i = 0; i < available; ++i) io.texts[static_cast<size_t>(i)].assign(static_cast<size_t>(io.elen), ' ');
  count = available > 0 ? move(JGET, *ids, rec, first, available, io, 0) : 0;
}

// Writes n elements from position first on and creates the array if needed. With n at 0 or below,
// a new key still gets an empty array, while an existing array is left as it is.
void array_put(std::string_view key, int32_t n, int32_t first, const ArrayIo& io, size_t room, int32_t& status) {
  status = 0;
  settings_detail::settings_changed();
  // Never more elements than the caller's data holds.
  n = std::min<int32_t>(n, static_cast<int32_t>(room));
  DictionaryDirectory dd;
  if (!dd.ok()) {
    status = kErrNoDictionary;
    return;
  }
  const TableIds* ids = nullptr;
  status = resolve(io.kind, ids);
  if (status != 0) return;
  const std::string nk = normalised(key, kArrayKeyWidth);
  int32_t rec = find(*ids, nk);
  bool ok = true;
  if (rec == JNOADR) {
    DERECN(ids->tab, rec, status);
    if (status != 0 || rec == JNOADR) return;
    put_key(*ids, rec, nk);
    // The number of fields in an array record: NFL, KEY and ARR.
    int32_t nfl = 3;
    DSXI(JPUT, ids->tab, rec, ids->nfl, nfl);
    // If storing the elements fails, the record just created stays in the table and the caller
    // gets kErrArrayNotStored.
    if (n > 0) ok = move(JPUT, *ids, rec, std::max(first, 1), n, io, 0) == n;
  } else if (n > 0) {
    const int32_t len = length(*ids, rec);
    // A position outside the present array means append, so no gap arises: with 20 elements, first
    // at 0 or at 25 both continue at position 21. An empty array has length 0 and therefore always
    // takes this branch.
    if (first < 1 || first > len) {
      ok = move(JAPP, *ids, rec, 0, n, io, 0) == n;
    } else if (first + n - 1 > len) {
      // The data reaches over the end: the part inside is replaced, the rest appended. With 20
      // elements, first at 19 and n at 5, head is 2 for positions 19 and 20, and the other 3
      // become 21 to 23. Nothing is appended if replacing the head failed.
      const int32_t head = len - first + 1;
      ok = move(JPUT, *ids, rec, first, head, io, 0) == head;
      if (ok) ok = move(JAPP, *ids, rec, 0, n - head, io, static_cast<size_t>(head)) == n - head;
    } else {
      ok = move(JPUT, *ids, rec, first, n, io, 0) == n;
    }
  }
  // The array layer has reported why; the caller learns that it failed.
  if (!ok) status = kErrArrayNotStored;
}

// Reports nothing to the caller: without a dictionary directory or with an unresolved table it
// simply returns.
void array_delete(int32_t k, std::string_view pattern) {
  settings_detail::settings_changed();
  DictionaryDirectory dd;
  if (!dd.ok()) return;
  const TableIds* ids = nullptr;
  if (resolve(k, ids) == 0) DADEKY(pattern, ids->tab, ids->key);
}

// Reads a key in the same form as the pattern in DADEKY, in capitals and kArrayKeyWidth long, so
// that the two can be compared directly.
std::string record_key(int32_t idtab, int32_t idfld, int32_t rec) {
  std::string k(kArrayKeyWidth, ' ');
  int32_t n = kArrayKeyWidth;
  DSXC(JGET, idtab, rec, idfld, k, n);
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return k;
}

bool matches(const std::string& key, const std::string& pattern) {
  return base::TXSAME(key, static_cast<int32_t>(key.size()), pattern, static_cast<int32_t>(pattern.size()));
}

}  // namespace

// Defines the eight tables. The field names are built from the prefix exactly as in resolve(), so
// a name changed in one place must be changed in the other. The number of fields defined per table
// is also what the install and array routines store in NFL.
void DADCTB(int32_t& status) {
  settings_detail::settings_changed();
  status = 0;
  for (int32_t k = 0; k < kKinds; ++k) {
    const TableDef& d = kDefs[k];
    const std::string p = d.prefix;
    int32_t tab = 0, f = 0, none = JNONE, zero = 0;
    DSTAB(tab, d.name, JINIT, pad72(d.text));
    // f goes back to 0 before each definition, so that the id of the previous field is not handed
    // to the next one.
    f = 0;
    DSFLD(f, p + ".NFL", JIVAR, none, JNONE, JNONE, JNONE, pad72(d.nfl_text));
    f = 0;
    DSFLD(f, p + ".KEY", JCKEY, zero, 500, JNONE, key_width(k),
          pad72(is_array(k) ? "Identification of array" : "Identification of value"));
    if (is_array(k)) {
      f = 0;
      DEDYFD(f, p + ".ARR", d.value_kind, pad72("Used array"));
      continue;
    }
    // Only text fields have a length; numeric ones pass JNONE.
    const int32_t ls = d.value_kind == JCVAF ? kTextValueWidth : JNONE;
    // DSFLD gets this variable itself, not a constant; setting it again before each call makes
    // every field start from JNONE.
    none = JNONE;
    f = 0;
    DSFLD(f, p + ".DEF", d.value_kind, none, JNONE, JNONE, ls, pad72("Initial value"));
    none = JNONE;
    f = 0;
    DSFLD(f, p + ".CUR", d.value_kind, none, JNONE, JNONE, ls, pad72("Current value"));
    none = JNONE;
    f = 0;
    DSFLD(f, p + ".RES", JIVAR, none, JNONE, JNONE, JNONE, pad72("1: Reset to default at start. 0: Keep current"));
  }
}

// The four DAGE value routines leave the caller's variable untouched when they return false, so a
// default put there beforehand survives.
bool DAGEIC(std::string_view key, int32_t& value) {
  Value v;
  if (!value_op(false, kInt, key, v)) return false;
  value = v.i;
  return true;
}
bool DAGERC(std::string_view key, float& value) {
  Value v;
  if (!value_op(false, kReal, key, v)) return false;
  value = v.r;
  return true;
}
bool DAGEDC(std::string_view key, double& value) {
  Value v;
  if (!value_op(false, kDouble, key, v)) return false;
  value = v.d;
  return true;
}
bool DAGETC(std::string_view key, std::string& value) {
  Value v;
  if (!value_op(false, kText, key, v)) return false;
  // The result takes the length that the caller's string had on entry, not the stored width; a
  // string must therefore be given its size before the call.
  value = fit(v.c, value.size());
  return true;
}

// The DACH value routines change the current value of an existing setting only. They never create
// one: an unknown key gives a message and false.
bool DACHIC(std::string_view key, int32_t value) {
  Value v;
  v.i = value;
  return value_op(true, kInt, key, v);
}
bool DACHRC(std::string_view key, float value) {
  Value v;
  v.r = value;
  return value_op(true, kReal, key, v);
}
bool DACHDC(std::string_view key, double value) {
  Value v;
  v.d = value;
  return value_op(true, kDouble, key, v);
}
bool DACHTC(std::string_view key, std::string_view value) {
  Value v;
  v.c = fit(value, kTextValueWidth);
  return value_op(true, kText, key, v);
}

uint64_t settings_generation() { return settings_detail::settings_changes; }

// Starts a new period: the values as they are now become the ones that settings_restore_to_mark()
// returns to.
void settings_mark() { earlier_values().clear(); }

// Puts back the current values of single settings changed since the mark. Array changes and newly
// installed settings are not in the log and stay as they are.
void settings_restore_to_mark() {
  settings_detail::settings_changed();
  std::vector<EarlierValue> log = std::move(earlier_values());
  // A vector that has been moved from has no guaranteed content, so it is emptied explicitly. This
  // happens before the directory is checked: without a dictionary the noted values are dropped as
  // well.
  earlier_values().clear();
  DictionaryDirectory dd;
  if (!dd.ok()) return;
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    const TableIds* ids = nullptr;
    if (resolve(it->kind, ids) != 0) continue;
    const int32_t rec = find(*ids, it->key);
    // Written directly and not through value_op(), so restoring adds no new entries to the log. A
    // setting that no longer exists is passed over.
    if (rec != JNOADR) access_value(JPUT, it->kind, *ids, rec, ids->cur, it->value);
  }
}

// The DAIN routines share install(): the value serves as initial and current value of a new
// setting, and mode "RESET" sets its reset flag.
void DAINIC(std::string_view key, int32_t value, std::string_view mode, int32_t& status) {
  Value v;
  v.i = value;
  install(kInt, key, v, mode, status);
}
void DAINRC(std::string_view key, float value, std::string_view mode, int32_t& status) {
  Value v;
  v.r = value;
  install(kReal, key, v, mode, status);
}
void DAINDC(std::string_view key, double value, std::string_view mode, int32_t& status) {
  Value v;
  v.d = value;
  install(kDouble, key, v, mode, status);
}
void DAINTC(std::string_view key, std::string_view value, std::string_view mode, int32_t& status) {
  Value v;
  v.c = fit(value, kTextValueWidth);
  install(kText, key, v, mode, status);
}

// The size of the span is passed as an upper limit, so a capacity larger than the caller's array
// does no harm.
void DAGEIA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<int32_t> values,
            int32_t& status) {
  array_get(key, capacity, first, count, ArrayIo{kIntArr, values, {}, {}, 0}, values.size(), status);
}
void DAGERA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<float> values,
            int32_t& status) {
  array_get(key, capacity, first, count, ArrayIo{kRealArr, {}, values, {}, 0}, values.size(), status);
}
void DAGETA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<std::string> values,
            int32_t elen, int32_t& status) {
  array_get(key, capacity, first, count, ArrayIo{kTextArr, {}, {}, values, elen}, values.size(), status);
}

void DACHIA(std::string_view key, int32_t count, std::span<const int32_t> values, int32_t first, int32_t& status) {
  // ArrayIo is used for reading too and needs writable spans, so the constant input is copied
  // first.
  std::vector<int32_t> copy(values.begin(), values.end());
  array_put(key, count, first, ArrayIo{kIntArr, copy, {}, {}, 0}, copy.size(), status);
}
void DACHRA(std::string_view key, int32_t count, std::span<const float> values, int32_t first, int32_t& status) {
  std::vector<float> copy(values.begin(), values.end());
  array_put(key, count, first, ArrayIo{kRealArr, {}, copy, {}, 0}, copy.size(), status);
}
void DACHTA(std::string_view key, int32_t count, std::span<const std::string> values, int32_t elen, int32_t first,
            int32_t& status) {
  std::vector<std::string> copy;
  // Every element is brought to elen characters, because the array layer is given a single length
  // for all of them; a negative elen counts as 0 here.
  for (const std::string& s : values) copy.push_back(fit(s, static_cast<size_t>(std::max(elen, 0))));
  array_put(key, count, first, ArrayIo{kTextArr, {}, {}, copy, elen}, copy.size(), status);
}

void DADEIA(std::string_view pattern) { array_delete(kIntArr, pattern); }
void DADERA(std::string_view pattern) { array_delete(kRealArr, pattern); }
void DADETA(std::string_view pattern) { array_delete(kTextArr, pattern); }

// Tells whether a setting exists, without any message. The type must be one of the codes below in
// capitals; an unknown code, an uninstalled dictionary and an unresolved table all give false,
// just like an absent key.
bool DAEXIS(std::string_view type, std::string_view key) {
  // In the order of Kind, since the index found becomes the table.
  static const char* const kTypes[kKinds] = {"IC", "RC", "DC", "TC", "IA", "RA", "DA", "TA"};
  int32_t k = -1;
  for (int32_t i = 0; i < kKinds; ++i)
    if (type == kTypes[i]) k = i;
  if (k < 0) return false;
  DictionaryDirectory dd;
  if (!dd.ok()) return false;
  const TableIds* ids = nullptr;
  if (resolve(k, ids) != 0) return false;
  return find(*ids, normalised(key, key_width(k))) != JNOADR;
}

// Deletes the records whose key matches name, in one of three ways: an exact key by a single
// search, a pattern starting with a wildcard by a walk through the whole table, and a pattern with
// a prefix by a scan of the key index.
void DADEKY(std::string_view name, int32_t idtab, int32_t idfld) {
  settings_detail::settings_changed();
  const std::string pattern = normalised(name, kArrayKeyWidth);
  const size_t wild = pattern.find_first_of("*&");
  if (wild == std::string::npos) {
    int32_t ix = 0, rec = JNOADR;
    DSFNDC(idtab, idfld, pattern, ix, rec);
    if (rec != JNOADR) DERECD(idtab, rec);
    return;
  }
  if (wild == 0) {
    int32_t rec = JNOADR;
    DSADAD(idtab, JALLNX, rec);
    while (rec != JNOADR) {
      // The successor is fetched before the record may be deleted, because the walk could not
      // continue from a record that is gone.
      int32_t next = rec;
      DSADAD(idtab, JALLNX, next);
      if (matches(record_key(idtab, idfld, rec), pattern)) DERECD(idtab, rec);
      rec = next;
    }
    return;
  }
  // A prefix before the first wildcard: scan only the keys that share it,
  // deleting at most 20 at a time (deleting shifts the index).
  const std::string prefix = pattern.substr(0, wild);
  const std::string search = fit(prefix, kArrayKeyWidth);
  constexpr size_t kBatch = 20;
  // Each round searches for the prefix again and reads the number of records again, since the
  // deletions of the round before have changed both. With 45 matching keys the rounds delete 20,
  // 20 and 5.
  for (;;) {
    int32_t pos = 0, rec = JNOADR, nrec = 0;
    DSFNDC(idtab, idfld, search, pos, rec);
    DSNREC(idtab, nrec);
    std::vector<int32_t> batch;
    bool ended = true;
    // pos is where the search text belongs in the index, and keys with the prefix follow from
    // there. A position outside the index leaves the batch empty and ends the work.
    for (; pos >= 1 && pos <= nrec; ++pos) {
      DSADIX(idtab, idfld, JNONE, pos, rec);
      const std::string k = record_key(idtab, idfld, rec);
      // The index is in key order, so the first key with another prefix ends the scan. A key that
      // shares the prefix but fails the rest of the pattern is only skipped.
      if (k.compare(0, wild, prefix) != 0) break;
      if (!matches(k, pattern)) continue;
      batch.push_back(rec);
      if (batch.size() == kBatch) {
        // A full batch means another round unless it was filled by the very last record. In the
        // other ways out of the loop ended stays true, as everything with the prefix has been
        // seen.
        ended = pos >= nrec;
        break;
      }
    }
    // Deleting waits until the scan is over, so that pos and nrec stay valid while the index is
    // being read.
    for (int32_t r : batch) DERECD(idtab, r);
    if (ended || batch.empty()) return;
  }
}

}  // namespace tabledb
