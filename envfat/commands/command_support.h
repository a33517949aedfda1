#pragma once
// What the environment command handlers share: the illegal-action report,
// the lookup of an action text in a handler's table, value exchanges that
// turn any failure into status 1, name lists, messages made of pieces, and
// the sea-state selection of the ASSIGN dialogs.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "envfat/commands/commands.h"

namespace envfat::cmd {

// TEXT without its trailing blanks and NUL characters.
std::string trim(std::string_view text);
std::string upper(std::string_view text);

// "Callback to S/R <routine> is illegal. Action code:" and the action text,
// severity 5, status 1.
void illegal(std::string_view routine, std::string_view action, int32_t& status);
// Index of ACTION among the handler's texts, -1 when it takes none.
int32_t action_index(const HandlerTable& table, std::string_view action);
bool takes(const HandlerTable& table, std::string_view action);

// Value exchange. Each returns true on success; a failure sets status 1.
bool get_text(std::string_view key, std::size_t width, std::string& text, int32_t& status);
bool get_alt(std::string_view key, std::size_t width, std::string& text, int32_t& status);
bool get_real(std::string_view key, float& value, int32_t& status);
bool get_int(std::string_view key, int32_t& value, int32_t& status);
bool get_reals(std::string_view key, int32_t maxn, std::vector<float>& values, int32_t& status);
bool get_ints(std::string_view key, int32_t maxn, std::vector<int32_t>& values, int32_t& status);
bool get_texts(std::string_view key, std::size_t width, int32_t maxn, std::vector<std::string>& texts,
               int32_t& status);
bool put_text(std::string_view key, std::string_view text, int32_t& status);
bool put_alt(std::string_view key, std::string_view text, int32_t& status);
bool put_real(std::string_view key, float value, int32_t& status);
bool put_int(std::string_view key, int32_t value, int32_t& status);
bool put_reals(std::string_view key, std::span<const float> values, int32_t& status);
bool put_ints(std::string_view key, std::span<const int32_t> values, int32_t& status);
bool put_texts(std::string_view key, std::span<const std::string> texts, int32_t& status);
bool undefine(std::string_view key, int32_t& status);
// The key holds a value or an undefined marker in the exchange buffer.
bool present(std::string_view key);
// The "Name" of a new object of the kind WHAT, when the dialog has one,
// refused when it cannot be stored and found again as typed
// (base::refuse_stored_name): status 1 and true then.
bool refused_new_name(std::string_view what, int32_t& status);

// Names (WIDTH characters) of the rows of FIELDKEY's table whose type
// begins with TYPE (blank: all), in key order, at most MAXN.
std::vector<std::string> names(std::string_view fieldkey, std::string_view type, std::size_t width,
                               int32_t maxn = 1000);

// One message line made of the pieces, each after one blank.
void message(std::initializer_list<std::string_view> pieces, int32_t severity);

// "Wave statistics $$$$$$$$$$$$ does not exist" / "It may have been deleted
// by another command", severity 2, line mode asked again, status 1.
void statistics_missing(std::string_view name, int32_t& status);

// Sea states chosen in an ASSIGN dialog: all, or those within the limits.
struct SeaStateChoice {
  bool part = false;
  float low_hs = 0, upp_hs = 0, low_tz = 0, upp_tz = 0;
  bool takes(float hs, float tz) const {
    return !part || (low_hs <= hs && hs <= upp_hs && low_tz <= tz && tz <= upp_tz);
  }
};
// Reads "SeaSta" and, for "Part", the four limits; false (status 1) on a
// failed exchange or a choice that is neither "All" nor "Part".
bool get_sea_state_choice(SeaStateChoice& choice, int32_t& status);

// A callback's routing: the handler of the three characters after the
// verb ("Ass+", "Cre+", ...) and the table of what it takes.
struct Route {
  std::string_view code;
  void (*handler)(std::string_view, int32_t&);
  const HandlerTable& (*table)();
};
// The callback's table: its own rows, then every handler's rows.
ui::LuCbkTable routed_table(std::string_view callback, std::span<const Route> routes,
                            std::vector<ui::LuCbkAction> own = {});
// Runs a callback: status 0, into the library's directory, OWN (when given)
// offered the action first, else the routed handler, else the illegal-action
// report; back to the caller's directory on every path.
using OwnActions = bool (*)(const std::string& action, int32_t& status);
void routed_call(std::string_view callback, std::span<const Route> routes, std::string& text, int32_t& status,
                 OwnActions own = nullptr);

// The number of distinct values, walking from the first: a value is new
// unless it lies within 0.001 of one counted already.
int32_t distinct(const std::vector<float>& values);
// The row of TAB whose integer key field FLD holds KEY, walking the key
// index in key order; 0 when none does.
int32_t keyed_row(int32_t tab, int32_t fld, int32_t key);

// Radians per degree as the environment tables convert directions.
inline constexpr float kPi = 3.1415927f;

}  // namespace envfat::cmd
