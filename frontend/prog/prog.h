#pragma once
// The programming mode of line mode: a small calculator language that a
// "$" token switches to. Expressions produce values that go back into the
// line-mode input as number tokens, assignments define variables, a quoted
// text statement goes back as a line of commands, and "show" (or "?")
// describes a name or prints a value. One symbol table holds the keyword
// "show", the constants, the builtin functions and procedure, the user's
// variables and the names seen but never assigned.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/items/items.h"

namespace frontend {

// Symbol types, also the scanner's token numbers for names.
inline constexpr int32_t kSymShow = 257;
inline constexpr int32_t kSymConst = 258;
inline constexpr int32_t kSymVar = 259;
inline constexpr int32_t kSymProc = 260;
inline constexpr int32_t kSymBltin = 261;
inline constexpr int32_t kSymUndef = 262;
// Further tokens.
inline constexpr int32_t kTokNumber = 263;
inline constexpr int32_t kTokString = 265;
inline constexpr int32_t kTokPow = 266;

// Builtin error codes.
inline constexpr int32_t kBltinOk = 0;
inline constexpr int32_t kBltinArgCount = 1000;
inline constexpr int32_t kBltinArgValue = 1001;
inline constexpr int32_t kBltinNoValue = 1002;

// The most symbols, program words and stack entries.
inline constexpr int32_t kProgSymbols = 1000;
inline constexpr int32_t kProgWords = 1000;
inline constexpr int32_t kProgStack = 1000;
// The deepest parse stack, in states.
inline constexpr int32_t kProgParseDepth = 150;

// A builtin: the arguments in source order and their count; sets the error
// code and returns HUGE_VAL with an error.
using LuBuiltin = double (*)(const double* args, int32_t count, int32_t& error);

struct LuTtySym {
  std::string name;
  std::optional<std::string> description;
  int32_t type = kSymUndef;
  double value = 0.0;
  LuBuiltin routine = nullptr;  // BLTIN and PROC
};

// Installs "show", the constants, functions and procedure, and seeds the
// random generator; a second call does nothing.
void LuProgInitSymbols();
// The newest symbol whose name equals NAME ignoring case, or -1.
int32_t LuTtySymFind(std::string_view name);
// Appends a symbol; its number, or -1 (with the message) when the table is
// full.
int32_t LuTtySymInstall(std::string_view name, std::optional<std::string_view> description,
                        int32_t type, double value, LuBuiltin routine = nullptr);
// 1 created or set, -1 the name is not a variable's, 0 the table is full.
int32_t LuTtySymSetVariable(std::string_view name, std::optional<std::string_view> description,
                            double value);
// The symbol of that number; null (with the message) outside the table.
LuTtySym* LuTtySymGet(int32_t number);
int32_t LuTtySymCount();
// Writes the description of the symbol as information; 1 when shown, 0
// for a symbol of no known type.
int32_t LuTtySymShow(const LuTtySym& sym);
// The names of all symbols of TYPE in columns (added to the pending
// message).
void LuTtySymList(int32_t type);
// The help lists: 0 constants, 1 functions, 2 procedures, 3 variables
// (added to the pending message).
void LuProgHelpList(int32_t selector);

// The special functions and the generator behind the builtins.
double LuGamma(double x);
double LuIncGamma(double a, double x);
double LuContFrac(const std::function<double(int32_t)>& a, const std::function<double(int32_t)>& b,
                  double tolerance, int32_t terms);
double LuRandom();
// x**y; sets the builtin error code.
double LuProgPowerValue(double x, double y, int32_t& error);
// Seeds the C library generator with SEED (the clock when 0) and the
// generator's three words from it.
void LuProgSetSeed(int64_t seed);

// What an expression produces: value tokens and command texts, in the
// order its statements produce them.
struct LuProgSink {
  std::function<void(ui::LuTtyToken token)> value;
  std::function<void(std::string_view text)> command;
};

// The token of a value: whole-number token with "%d" when whole and
// strictly inside +-2147483647, else a number token with its real text.
ui::LuTtyToken LuProgValueToken(double value);

// Reads and runs one expression. 1 when it was read and ran without an
// error (the rest of the input line is to be read), 0 after a reading or
// run-time error (the rest of the line is dropped). An expression met
// while another runs (in the command text of a quoted statement) is
// refused with a message and gives 0: the running program keeps its state.
int32_t LuProgRun(std::string_view text, const LuProgSink& sink);

// Parses an expression text (already ending with a line feed) into the
// program, emptied first with the stack: 1 after a complete statement list
// up to the first line end (the program is ready to run), 0 after an error
// (the program is emptied). Not while an expression runs.
int32_t LuYyparse(std::string_view text);

// Whether an expression is being run.
bool LuProgRunning();

}  // namespace frontend
