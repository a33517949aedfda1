#pragma once
// The journal of the session: a text file that records every accepted
// command in line-mode syntax, so that it can be replayed as a command
// input file. While a command is entered its pieces wait as pending
// tokens; when it has been carried out they are assembled into lines of at
// most 78 characters and written. Messages are recorded as "%" comment
// lines, which a replay never executes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/clock.h"
#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {

// Token kinds: 1 to 23 as the line-mode tokenizer gives them, 24 and 25
// added by the dialog logging.
inline constexpr int32_t kJnlInteger = 1;
inline constexpr int32_t kJnlReal = 2;
inline constexpr int32_t kJnlQuoted = 3;
inline constexpr int32_t kJnlName = 4;
inline constexpr int32_t kJnlWord = 5;
inline constexpr int32_t kJnlDefault = 6;   // ":"
inline constexpr int32_t kJnlDefaults = 7;  // ";"
inline constexpr int32_t kJnlListHelp = 8;  // "text?"
inline constexpr int32_t kJnlAbort = 9;     // ".."
inline constexpr int32_t kJnlCommand = 10;  // "#"
inline constexpr int32_t kJnlComment = 11;  // comment or message text
inline constexpr int32_t kJnlProgram = 12;  // "$" programming-mode line
inline constexpr int32_t kJnlSystem = 13;   // "!"
inline constexpr int32_t kJnlHelp = 14;     // "text??"
inline constexpr int32_t kJnlPrevious = 15; // "-?"
inline constexpr int32_t kJnlAtHelp = 16;   // "@?"
inline constexpr int32_t kJnlCmdFile = 17;  // "@file"
inline constexpr int32_t kJnlLoop = 18;
inline constexpr int32_t kJnlEnd = 19;
inline constexpr int32_t kJnlAtAbort = 20;  // "@.."
inline constexpr int32_t kJnlOpen = 21;     // "("
inline constexpr int32_t kJnlClose = 22;    // ")"
inline constexpr int32_t kJnlRepeat = 23;   // "<<<"
inline constexpr int32_t kJnlReplaceMark = 24;
inline constexpr int32_t kJnlLineBreak = 25;

// One pending token.
struct LuJnlToken {
  int32_t kind = 0;
  LuText text;
  const LuMenuItem* item = nullptr;
  bool written = false;
};

// ---------------------------------------------------------------------------
// The file

// Whether a journal file is open, and its path (empty when none).
bool LuJnlIsOpen();
const std::string& LuJnlPath();

// "dd-MON-yyyy  hh:mm:ss" of a local date and time, and of the clock now
// (platform::sys::local_time, replaceable in tests).
std::string LuJnlDateText(const platform::sys::DateTime& t);
std::string LuJnlDateText();

// Opens the journal at `path` (the start-up dialog's file name followed by
// the journal extension) with the file status of that dialog: a status
// whose first three letters are "new" in any case starts a new file (an
// existing one is first moved to the same name with ".bak"), any other
// status appends. Refreshes the start-up information, writes the opening
// lines; 1 opened, else the error "Cannot open journal file: ..." and 0.
// An open journal is closed first.
int32_t LuJnlOpenPath(std::string_view path, std::string_view status);
// Opens the journal named by the database/journal dialog under `root`: its
// file name with the journal extension, with the dialog's file status
// ("New" when it has none). 1 opened, else 0 with the message above.
int32_t LuJnlOpen(const LuMenuItem* root);

// The callback request JnlFilename: the open journal is closed with its
// closing lines and `path` is opened, overwritten when `overwrite` is
// non-zero, else appended to; on success the opening lines are written.
// A failure leaves the journal closed, without a message. 1 or 0.
int32_t LuJnlReopen(std::string_view path, int32_t overwrite);

// Writes the closing lines and closes the file; nothing when none is open.
void LuJnlClose();

// ---------------------------------------------------------------------------
// Pending tokens

// A comment text (a final line feed becomes a blank), kind 11.
void LuJnlAddText(LuTextArg text);
// A token of `kind` for `item`; a one-character "(" or ")" given as kind 6
// or 7 is stored as kind 21 or 22.
void LuJnlAddToken(LuTextArg text, int32_t kind, const LuMenuItem* item);
// A "(" without text: opens a group of values, writes nothing, and bounds
// what LuJnlDiscard(-1) drops.
void LuJnlAddOpenMark(const LuMenuItem* item);
// A value (kind 3) quoted as LuJnlQuoteValue gives it.
void LuJnlAddValue(LuTextArg text, const LuMenuItem* item);
// A label as a name (kind 5): trimmed, upper case, inner blanks hyphens.
// When `jnl_replace` (the item's JnlReplace texts) is not empty, a
// replacement mark and one kind-3 token per text, as written, follow.
void LuJnlAddName(LuTextArg label, const LuMenuItem* item, const LuTextVec& jnl_replace = {});

// A whole command that a callback carried out for a window of its own,
// which line mode has not (the buttons of the graphics window's View
// dialog): the words line mode types for it and then its values, written
// at once as one line.
void LuJnlCommand(std::string_view words, const std::vector<std::string>& values);

// The journal form of a value: a final line feed removed and any other
// line break made a blank; left as it is when it is one well-formed quoted
// token or a plain word; otherwise in apostrophes with every apostrophe
// inside doubled; the empty text gives "' '".
std::string LuJnlQuoteValue(std::string_view text);

// Removes the newest token and the older tokens of the same item, stopping
// before a token of another item, a command start, a "(" with text or a
// LOOP.
void LuJnlDropFirst();
// Drops pending tokens: -2 back to and including the last command start;
// -1 one group, then back to a LOOP or "(" (kept) or a command start
// (dropped); 0 one group, then back to a LOOP (kept) or a command start
// (dropped); n > 0 n groups that do not begin with LOOP or "(".
void LuJnlDiscard(int32_t count);

// Withdraws the newest `count` tokens of `item` (the values of an
// unfinished row, a group's words), leaving comments in place; stops early
// at an open, a command start, a LOOP or a token of another item.
void LuJnlWithdraw(const LuMenuItem* item, int32_t count);
// Withdraws an unfinished operation of `item`: the tokens back to its
// newest "(" or open mark, which stays; with `passed` > 0 that many open
// marks go too, with the tokens before them. Stops, keeping it, at a
// command start, a LOOP or a token of an item that is neither `item` nor
// below it.
void LuJnlDiscardToOpen(const LuMenuItem* item, int32_t passed = 0);
// Drops the newest pending token when it is a "(" of `item` (comments
// after it stay): a group whose values were withdrawn.
void LuJnlDropOpen(const LuMenuItem* item);

// Assembles the pending tokens into lines and writes them (nothing written
// without a file, but the tokens are marked all the same); with `drop` set
// then discards as LuJnlDiscard(0). `no_log` set writes only comment lines.
void LuJnlFlush(int32_t no_log, int32_t drop);

// The pending command as line mode shows it, and LuJnlPendingLines, which
// shows that text as an information message.
std::string LuJnlPendingText();
void LuJnlPendingLines();

// The pending tokens, oldest first.
const std::vector<LuJnlToken>& LuJnlPending();

// The message output's copy of a flushed text: each line (a final empty
// piece dropped) becomes a comment token, prefixed by `level` percent signs
// and a blank; a level-0 line that is not already a comment gets "% ", so
// a copied message is never replayed as a command. A negative level, or no
// open journal, records nothing.
void LuJnlMsgCopy(int level, std::string_view text);

// ---------------------------------------------------------------------------
// Logging the input of an accepted dialog in line-mode syntax
//
// The pass needs facts about items that their types keep; the caller (the
// callback dispatch) supplies them. An absent function answers "no", none,
// or an empty text.
struct LuJnlDialogView {
  // Whether line mode would still ask the item for input.
  std::function<bool(const LuMenuItem*)> needs_input;
  // The next item of the dialog that line mode would prompt for, or none.
  std::function<LuMenuItem*(const LuMenuItem*)> next_input;
  std::function<int32_t(const LuMenuItem*)> jnl_newline;   // JnlNewline count
  std::function<bool(const LuMenuItem*)> select;           // Select attribute
  std::function<bool(const LuMenuItem*)> transparent;      // Transparent attribute
  std::function<bool(const LuMenuItem*)> line;             // Line attribute
  std::function<LuTextVec(const LuMenuItem*)> jnl_replace; // JnlReplace texts
  std::function<LuMenuItem*(const LuMenuItem*)> chosen;    // chosen child
  std::function<LuText(const LuMenuItem*)> value_text;     // current value text
  // Whether the button opens a dialog.
  std::function<bool(const LuMenuItem*)> opens_dialog;
  // Matrix, MListBox, PFListBox, Selection and TextEdit add their own tokens.
  std::function<void(const LuMenuItem*)> log_self;
  // A PFListBox with Select adds its entries, key and value, inside its LOOP.
  std::function<void(const LuMenuItem*)> log_entries;
};

// Logs the dialog input from `start` (the item that was activated) in the
// order line mode prompts. Returns 1 when logged; 0 when an item needing
// input came twice (or more than 400 items were met): the command cannot be
// written in line-mode syntax, a warning is shown and the pending command
// is dropped back to and including its command start.
int32_t LuJnlLogDialog(const LuMenuItem* start, const LuJnlDialogView& view);

}  // namespace ui
