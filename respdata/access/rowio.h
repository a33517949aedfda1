#pragma once
// Row access shared by the response-data routines: the typed get/put
// action, field ids resolved again whenever the current database directory
// changes, rows found by their text key, and texts, numbers and dynamic
// arrays moved between a row and the caller.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "respdata/directory_switch/directory_switch.h"

namespace respdata {

// What a get-or-put routine does. The routines take this instead of an
// action word, so that a caller cannot pass the word that one routine reads
// as "get" and another as "put".
enum class Access { kGet, kPut };

// Field ids of one table in the current directory. resolve() resolves them
// on first use and again whenever the database or directory has changed;
// it returns false when the table or one of its fields is not defined here.
// OPTIONAL fields follow FIELDS in the ids: one that is not defined has id
// 0 and does not make resolve() fail, so the caller checks its id.
class TableIds {
 public:
  TableIds(std::string_view table, std::initializer_list<std::string_view> fields,
           std::initializer_list<std::string_view> optional = {});
  bool resolve();
  int32_t tab() const { return tab_; }
  int32_t operator[](std::size_t i) const { return ids_[i]; }

 private:
  std::string table_;
  std::vector<std::string> keys_;
  std::vector<int32_t> ids_;
  std::size_t required_ = 0;
  int32_t tab_ = 0;
  bool complete_ = false;
  DirectoryStamp stamp_;
};

// Record of the row whose key field holds NAME (cut to WIDTH); 0 when none.
int32_t find_named(int32_t tab, int32_t fld, std::string_view name, std::size_t width);
// A new zero-filled row of TAB; 0 when it cannot be made (status in ierr).
int32_t new_row(int32_t tab, int32_t& ierr);
// As new_row, but a row that cannot be made sets STATUS to the database's
// code (-1 when it gave none); STATUS is left as it was otherwise.
int32_t create_row(int32_t tab, int32_t& status);
// A new row of TAB whose key field FLD holds NAME (cut to WIDTH); 0, with
// STATUS set as by create_row, when it cannot be made.
int32_t add_named(int32_t tab, int32_t fld, std::string_view name, std::size_t width, int32_t& status);

// NAME cut or blank-padded to WIDTH.
std::string fit(std::string_view text, std::size_t width);
// True when the first WIDTH characters of A and B, blank-padded, agree.
bool same_name(std::string_view a, std::string_view b, std::size_t width);

// Scalar fields.
std::string get_text(int32_t tab, int32_t rec, int32_t fld, std::size_t width);
void put_text(int32_t tab, int32_t rec, int32_t fld, std::string_view text, std::size_t width);
int32_t get_int(int32_t tab, int32_t rec, int32_t fld);
void put_int(int32_t tab, int32_t rec, int32_t fld, int32_t value);
float get_real(int32_t tab, int32_t rec, int32_t fld);
void put_real(int32_t tab, int32_t rec, int32_t fld, float value);
// Fixed arrays of texts (each WIDTH characters) and of reals.
std::vector<std::string> get_texts(int32_t tab, int32_t rec, int32_t fld, std::size_t count, std::size_t width);
void put_texts(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width);
std::vector<float> get_reals(int32_t tab, int32_t rec, int32_t fld, std::size_t count);
void put_reals(int32_t tab, int32_t rec, int32_t fld, std::span<const float> values);
std::vector<int32_t> get_ints(int32_t tab, int32_t rec, int32_t fld, std::size_t count);
void put_ints(int32_t tab, int32_t rec, int32_t fld, std::span<const int32_t> values);

// Dynamic arrays: the number of elements, at most CAP elements from the
// first, one element (appended at COUNT + 1), and the whole array stored
// from element 1 (replacing what it held).
int32_t dyn_count(int32_t tab, int32_t rec, int32_t fld);
std::vector<float> dyn_reals(int32_t tab, int32_t rec, int32_t fld, int32_t cap);
std::vector<int32_t> dyn_ints(int32_t tab, int32_t rec, int32_t fld, int32_t cap);
std::vector<std::string> dyn_texts(int32_t tab, int32_t rec, int32_t fld, int32_t cap, std::size_t width);
void dyn_append(int32_t tab, int32_t rec, int32_t fld, float value);
void dyn_append(int32_t tab, int32_t rec, int32_t fld, int32_t value);
void dyn_append(int32_t tab, int32_t rec, int32_t fld, std::string_view text, std::size_t width);
void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const float> values);
void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const int32_t> values);
void dyn_store(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width);

// A table of a directory that need not be the current one: each call on it
// makes DIR current for its own duration and then the directory that was
// (DIR 0: the current directory). The table and field ids are those of DIR.
// A directory that cannot be made current reads as an empty table and takes
// no writes.
struct TableIn {
  int32_t dir = 0;
  int32_t tab = 0;
};
std::string get_text(const TableIn& t, int32_t rec, int32_t fld, std::size_t width);
void put_text(const TableIn& t, int32_t rec, int32_t fld, std::string_view text, std::size_t width);
int32_t get_int(const TableIn& t, int32_t rec, int32_t fld);
void put_int(const TableIn& t, int32_t rec, int32_t fld, int32_t value);
float get_real(const TableIn& t, int32_t rec, int32_t fld);
void put_real(const TableIn& t, int32_t rec, int32_t fld, float value);
std::vector<std::string> get_texts(const TableIn& t, int32_t rec, int32_t fld, std::size_t count, std::size_t width);
void put_texts(const TableIn& t, int32_t rec, int32_t fld, std::span<const std::string> texts, std::size_t width);
std::vector<float> get_reals(const TableIn& t, int32_t rec, int32_t fld, std::size_t count);
void put_reals(const TableIn& t, int32_t rec, int32_t fld, std::span<const float> values);
int32_t new_row(const TableIn& t, int32_t& ierr);
// The table's records; whether REC is one of them; REC deleted.
int32_t record_count(const TableIn& t);
bool record_exists(const TableIn& t, int32_t rec);
void delete_record(const TableIn& t, int32_t rec);
// The record after (tabledb::JALLNX) or before (JALLPV) REC, JNOADR for the
// first or last; <= 0 when there is none.
int32_t next_record(const TableIn& t, int32_t rec, int32_t step);
// The key index of field FLD switched on or off (tabledb::JSTON, JSTOFF),
// and the record at position POS of its order.
void sort_key(const TableIn& t, int32_t fld, int32_t mode);
int32_t record_at(const TableIn& t, int32_t fld, int32_t pos);
// The key index of FLD (switched off) switched on with the records LAST
// following the records of equal keys, in LAST's order (tabledb::DSSRTL).
bool sort_key_last(const TableIn& t, int32_t fld, std::span<const int32_t> last);

// Field ids of the text, type, complex flag and water depth of a transfer
// function's control row, first and second order alike.
struct ControlFields {
  int32_t text, type, complex, depth;
};
// Stores (kPut) or fetches (kGet) those fields of row REC: at most three
// text lines of 72 characters and a type of 16. Fetched texts and types
// take the width of the caller's first line and type (72 and 16 when empty).
void control_fields(Access op, int32_t tab, int32_t rec, const ControlFields& f, std::string& type,
                    std::span<std::string> text, int32_t& cpx, float& depth);

// Real settings read at every call (0 when the setting is missing).
float real_setting(std::string_view key);

// Index (0-based) of the first entry i with |dir - dirs[i]| <= tdir and
// |froude - fws[i]| <= tfr; -1 when none.
int32_t match_entry(std::span<const float> dirs, std::span<const float> fws, float dir, float froude, float tdir,
                    float tfr);
// Index (0-based) of the first value within TOL of VALUE; -1 when none.
int32_t find_within(std::span<const float> values, float value, float tol);

// Degrees and radians as the response tables convert them.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.295776f;

}  // namespace respdata
