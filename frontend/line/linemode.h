#pragma once
// The front ends (frontend/): line mode (line/), Windows mode on our window
// system (win/) and the programmable command language (prog/). They drive
// the interface layer's menu tree and install their entries into it at start
// (install_front_ends). They use only ui/, base/msg and platform/ (sys/,
// win/): no computational library and nothing of the application.
//
// Subfolders that use each other, and why:
// - line/, prog/ and win/: line/ installs every front end at start
//   (install_front_ends, with the entries of win/) and hands the
//   expressions of a line to the command language of prog/; prog/ and win/
//   run their input through the line processor, the symbols and the exit
//   routines of line/.
//
// The line-mode front end: its start and prompt loop, the line processor
// through which every input line passes (typed, from command input files,
// from options), the tokens of a line and the matching of typed words, the
// execution of tokens as walks down the menu tree with the journal of the
// commands they complete, and the prompts, defaults, listings and help of
// the items. Also the exit routines of every front end.
//
// This folder, line/, uses ui/, platform/sys and the other two front ends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/textutil.h"
#include "ui/items/items.h"
#include "ui/menu/menuitem.h"

namespace frontend {

using ui::LuMenuItem;
using ui::LuText;
using ui::LuTextArg;
using ui::LuTextVec;
using ui::LuTtyToken;

// The fixed text that a line may hold to end the input.
inline constexpr std::string_view kEndOfInputMarker = "cgs6tvrflCONTINUEydkjrtud387xhr((ja";
// The longest input line.
inline constexpr std::size_t kMaxLineLength = 999;

// Exit codes of the ends that are failures.
inline constexpr int kExitInputError = 2;     // a refused input in line mode
inline constexpr int kExitStartAborted = 3;   // the start prompt was not answered
inline constexpr int kExitTooManyErrors = 4;  // more than 1000 errors in a row
inline constexpr int kExitCommandFailed = 5;  // a command of a command file failed
inline constexpr int kExitSaveFailed = 6;     // a save of the model database failed

// ---------------------------------------------------------------------------
// Start, prompt loop, line processing, exit

// Line mode's start: the start callback, the lists, the command file of
// COMMAND-FILE, FORCED-EXIT, then the prompt loop. Returns at once in
// Windows mode.
void LuTtyStart();
// Answers the start-up dialog of the model database or journal from the
// options PREFIX, NAME and STATUS and from the input; 1 when the dialog
// was completed, 0 when the input ended or was interrupted, -1 when an
// answer was refused (a wrong option, or a database that could not be
// opened or created).
int32_t LuTtyDbsPrompt();
// Reads lines until the input ends; never returns.
[[noreturn]] void LuTtyPromptLoop(std::string prompt);
// One input line; returns the prompt for the next one.
std::string LuTtyInputLine(std::string_view line);
// A line typed by the user outside the prompt loop (the command window):
// its line end dropped, refused whole when too long, and taken as typed
// input (which may run "!" commands).
std::string LuTtyTypedLine(std::string_view line);
// The input line that reads a command file: "@" and the path as one quoted
// token, so that blanks and other characters of the path are never read as
// further input.
std::string LuTtyAtFileLine(std::string_view path);
// The ends of the program, exit code 0, and the failing ends with their code.
[[noreturn]] void LuExit();
[[noreturn]] void LuExitAfterCallback();
[[noreturn]] void LuExitWithCode(int code);
// Outputs the text and " %s\n" with the further text (or "\n") as an error.
void LuTtyErrorText(std::string_view text, std::optional<std::string_view> further);

// Whether lines come from a person at a terminal (set at start from the
// standard input; tests may set it). "!" commands run only then, or when
// the environment variable KELDAR_SHELL_COMMANDS is ON.
void LuTtySetInteractive(bool interactive);
// Whether a command input file is open.
bool LuTtyCommandFileOpen();

// Brings line mode back to a fresh session at the top command level: no
// continuation or queued tokens, no open command input file, no error
// count, no pending journal tokens, the levels reset to `base`. For a
// process that runs several sessions one after another (tests, fuzzing);
// the values the items hold are kept.
void reset_line_session(LuMenuItem* base);

// ---------------------------------------------------------------------------
// Tokens and matching

// The token at `pos` of the line; `pos` is moved past it.
LuTtyToken LuTtyNextToken(std::string& line, std::size_t& pos);
// Reads all tokens of a line into the token queue.
void LuTtySplitLine(std::string_view line);
void LuTtyFreeTokens();
// The normalised labels of the item's children that match the input (all
// children that need input for none).
LuTextVec LuTtyMatchChildren(LuMenuItem* item, LuTextArg input);

// ---------------------------------------------------------------------------
// Command execution

int32_t LuTtyExecToken(LuTtyToken& token);
void LuTtyCheckValid();
int32_t LuTtyActivate(LuMenuItem* item);
int32_t LuTtyCommandFile();
void LuTtyFileFlagsReset();
bool LuTtyItemNeedsInput(LuMenuItem* item);
LuMenuItem* LuTtyNextInputItem(LuMenuItem* item);
LuMenuItem* LuTtyNextSiblingInput(LuMenuItem* item);
LuMenuItem* LuTtyFirstInputItem(LuMenuItem* item);
void LuJnlAddNewlines(LuMenuItem* item);
void LuJnlAddReplace(LuMenuItem* item);
int32_t LuTtyNewTry();
// Whether the last token was refused (or aborted the command).
bool LuTtyInputRefused();

// ---------------------------------------------------------------------------
// Item input, prompts and help

LuMenuItem* LuTtyMenuItemInput(LuMenuItem* item, LuTtyToken& token, int32_t& status);
LuMenuItem* LuTtyChooseChild(LuMenuItem* item, LuTtyToken& token, int32_t& status);
LuText LuTtyDefaultText(LuMenuItem* item);
LuText LuTtyItemPrompt(LuMenuItem* item);
std::string LuTtyPromptText();
LuTextVec LuTtyItemChoices(LuMenuItem* item);
LuTextVec LuTtyChoices(int32_t& default_index);
void LuTtyShowAlternatives(LuMenuItem* item, LuTextArg text);
void LuTtyItemHelp(LuMenuItem* item, LuTextArg text);
void LuTtyNoMatchChildren(LuMenuItem* item, LuTextArg text);

// Installs the front ends' entries in the interface layer's start-up, the
// dialog stack and the item types.
void install_front_ends();

}  // namespace frontend
