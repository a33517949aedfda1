#pragma once
// The command-line option store and the system-environment services of the
// interface layer: options given as /NAME=value (on the command line or in
// the option file) are kept here and read by name; the message box of the
// front end is reached through a replaceable handler.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Value kinds of an option: 1 switch, 2 keyword from a list, 3 text,
// 4 name, 5 whole number, 6 real number.
inline constexpr int kOptionSwitch = 1;
inline constexpr int kOptionKeyword = 2;
inline constexpr int kOptionText = 3;
inline constexpr int kOptionName = 4;
inline constexpr int kOptionWhole = 5;
inline constexpr int kOptionReal = 6;

inline constexpr int kOptionStoreMax = 100;

struct LuOptionEntry {
  std::string name;  // the table's name for known options, else as written
  int kind = 0;
  int32_t ivalue = 0;
  double rvalue = 0.0;
  std::optional<std::string> text;  // absent when the option has no text
};

// One row of the fixed table of known options.
struct LuOptionRow {
  const char* name;
  bool negatable;
  int kind;
  std::vector<std::string> values;  // the allowed values of a keyword option
  int stored = -1;                  // index of the stored value, -1 until given
};

// The option store of the run.
struct LuOptionStore {
  std::vector<LuOptionEntry> entries;  // at most kOptionStoreMax
  bool option_file_mode = false;       // earlier values win while set
  int message_level = 1;               // 0 none, 1 errors, 2 all (ARGINFO)
  std::string command_line;            // " " + each argument after a blank
  // The table and its name list ("NO" + name for each negatable row),
  // built on first use.
  std::vector<LuOptionRow> table;
  std::vector<std::string> names;
  std::vector<int> name_row;       // row of each name
  std::vector<bool> name_negated;  // whether the name is a negation
  std::optional<std::string> pending;  // the parser's pending message
  int positional = 0;                  // positional arguments seen so far
  std::vector<std::string> positional_texts;  // each of them, as written
};

// Stores an entry: a new name (whole name, case ignored) is appended, an
// existing one has its value replaced (kept in option-file mode). Returns
// the entry's index (0-based), or -2 when the store is full (the pending
// message "Too many command line arguments. Max 100 allowed.").
int LuOptionAdd(std::string_view name, int kind, int32_t ivalue, double rvalue,
                std::optional<std::string_view> text);

// 1 when an option of that name (abbreviation allowed) is stored, 0 when not
// or ambiguous.
int LuOptionGiven(std::optional<std::string_view> name);

// Integer value: status 0 for a stored whole-number option or a text that
// reads as a whole number; -1 (value 0) when the text does not; 1 when the
// name is absent, not stored or without text; 2 when ambiguous.
int32_t LuOptionInt(std::optional<std::string_view> name, int& status);

// Copy of the stored text, status 0; none with status 1 (absent or no
// text) or 2 (ambiguous).
std::optional<std::string> LuOptionText(std::optional<std::string_view> name, int& status);

// Parses the command line: arguments[0] is stored as EXECUTABLE, the others
// are read as options, each argument one token (a value runs to the end of
// its argument, so blanks and "/" inside it stay). The whole line is kept
// for the start-up information. Returns the number of errors (reported as
// "N error(s) in parsing of command line arguments."), -99 when memory ran
// out.
int LuArgsParse(int count, std::span<const std::string> arguments);

// Parses one text of options separated by white space (the option file's
// lines): /NAME, /NAME=value, /NONAME, -L, positional texts. Returns the
// number of errors, -1 for an empty text. Every refusal is written as
// "Cmd.Line: <message>" while the message level is above 0.
int LuArgsParseLine(std::string_view text);

// Stores one option by the table: 0 stored, -1 refused (the pending
// message says why, unless an ambiguous keyword value), -99 out of memory.
int LuOptionSet(std::string_view name, std::optional<std::string_view> value);

// Reads the option file named by ARGFILE: the lines of its sections
// "[module]" and "[ORVEL]" (case ignored) are parsed as options that do not
// replace values already given. Returns the number of errors, -1 when there
// is no ARGFILE or it cannot be opened.
int LuArgFileRead(std::string_view module);

// The pending message of the parser (absent when none), and writing it as
// "Cmd.Line: <message>" at a level above 0 (then it is cleared).
const std::optional<std::string>& LuOptionPending();
void LuOptionPendingWrite();

// Reports each stored option that is not one of the table (nor a free
// option that the libraries read) as "Cmd.Line: /NAME is not an option of
// this program." and each positional argument (this program reads none:
// "-x", "--foo", a bare word) as "Cmd.Line: TEXT is not an option of this
// program.", at a level above 0; the options stay stored. Returns how
// many there were.
int LuOptionReportUnknown();

// Reports each stored keyword option of the table whose value is not one
// of its row's values (index -1), other than INTERFACE, whose value the
// start itself checks: "Cmd.Line: /STATUS=MAYBE is not a value of /STATUS
// (OLD, NEW or UNKNOWN).", at a level above 0. Returns how many there were.
int LuOptionReportBadValues();

// The fixed option table (built on first use).
const std::vector<LuOptionRow>& LuOptionTable();

// Option-file mode, message level and the kept command line.
void LuOptionFileMode(bool on);
void LuOptionSetLevel(int level);
int LuOptionLevel();
void LuOptionSetCommandLine(std::string_view line);
const std::string& LuOptionCommandLine();

// Message boxes of the front end (below).
using MessageBoxHandler = std::function<void(int32_t msgclass, std::string_view title,
                                             std::string_view text)>;

// The module's state: the option store and the front end's message box.
struct SystemEnvironment {
  LuOptionStore options;
  MessageBoxHandler message_box;  // empty: the console stand-in
};
SystemEnvironment& systemEnvironment();

// Read-only view of the store, for the start-up information and tests.
const LuOptionStore& optionStore();

// ---------------------------------------------------------------------------
// Message box of the front end: shows TEXT (trailing blanks cut) in a modal
// box titled by class: 100 "Information", 101 "Warning", 102 "Error" (after
// a short beep), 110 "Help", other classes "Message". Without a front end
// the console stand-in writes "<title>: <text>" and a line end to standard
// error. Returns when the box is closed.
void wimsgbox(int32_t msgclass, std::string_view text);

// Title of a message box of that class.
std::string_view message_box_title(int32_t msgclass);

// The front end replaces the console stand-in; returns the previous handler
// (empty for the stand-in).
MessageBoxHandler set_message_box_handler(MessageBoxHandler handler);

}  // namespace ui
