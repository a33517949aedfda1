#pragma once
// The interface layer (ui/): the menu tree read from the menu-description
// language, its items, dialogs, lists, help and journal, the exchange buffer
// "Lumbra", the callback registry through which every command reaches the
// application, and the message output. It uses only platform/sys, and
// nothing else of the program: the base services are built on it, and it
// reaches them only through the hooks the application installs
// (basehooks.h); the front ends (frontend/) install their entries at start
// (startup.h and the set_*_hooks of the other folders).
//
// Subfolders that use each other, and why:
// - core/, dialog/, help/, items/, journal/, lists/, menu/, menulang/,
//   proctalk/ and sysenv/: they are one machine around the menu tree. The
//   dispatch of menu/ walks the items, dialogs, lists, help, journal and
//   process talk, each of which reads the tree, the exchange buffer and the
//   message output of core/ and the options of sysenv/; core/'s start-up
//   starts every one of them, and the menu description read by menulang/
//   builds the tree that they all walk.
//
// Message output of the interface layer. Every text meant for the user is
// gathered as a pending message of fragments and flushed with an output
// class: in Windows mode to the front end's message display, in line mode to
// standard output or standard error by class; every flushed text is also
// copied to the message library's log and, while a journal level is set, to
// the journal. The computational libraries come in through AIMSGL, AIMSGO,
// AIPRWN and AIPAGE.
//
// The interface layer never calls the base services directly: the message
// library installs its log copy and status recording here when it starts,
// and the Windows front end installs its display hooks when it starts.
// Until the front end is there, the Windows-mode branches fall back to the
// console, as line mode writes.
//
// This folder, core/, holds the message output, the exchange buffer, the
// callback registry and the start-up; it uses the rest of ui/ and
// platform/sys.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// ---------------------------------------------------------------------------
// Output classes and owners

inline constexpr int kClassInformation = 100;
inline constexpr int kClassWarning = 101;
inline constexpr int kClassError = 102;
inline constexpr int kClassQuestion = 110;
inline constexpr int kClassPrint = 200;

// The owner a flush hands to the message display: none (no message box), a
// box without owner window, or the window of the dialog whose callback runs
// (an opaque window handle of the front end).
using MessageOwner = std::uintptr_t;
inline constexpr MessageOwner kOwnerNone = 0;
inline constexpr MessageOwner kOwnerBox = 1;

// ---------------------------------------------------------------------------
// Interface mode: one process-wide choice, Windows (the initial value) or
// line mode, fixed by the interface start-up.

enum class InterfaceMode { Windows, Line };
InterfaceMode interface_mode();
void set_interface_mode(InterfaceMode mode);

// ---------------------------------------------------------------------------
// Interface-layer side

// Appends a copy of `text` as one fragment. 1, also for an absent text
// (nothing added); 0 when memory for the copy cannot be had.
int LuMsgAdd(std::optional<std::string_view> text);

// Appends one fragment of n line feeds (nothing for n <= 0).
void LuMsgNewlines(int n);

// Drops all pending fragments.
void LuMsgDiscard();

// Joins the pending fragments and outputs them with class `cls`.
void LuMsgFlush(int cls, MessageOwner owner);

// Flush by a computational output code: 0, 1, 2 -> class 100, 101, 102 with
// no owner; 100, 101, 102, 110 -> that class with the current message owner;
// any other code: no flush.
void LuMsgFlushCode(int code);

// Appends, for each text of the list that is present, five blanks, the text
// and a line feed.
void LuMsgList(std::span<const std::optional<std::string>> texts);
void LuMsgList(std::span<const std::string> texts);

// Appends the texts as left-aligned columns within 79 characters, indented
// by five blanks. An absent text counts as empty.
void LuMsgColumns(std::span<const std::optional<std::string>> texts);
void LuMsgColumns(std::span<const std::string> texts);

// Stores the program's title; in Windows mode marks the message display
// active, so that flushed texts go to the front end instead of the streams.
void LuMsgInit(std::string_view name);

// The title stored by LuMsgInit (empty before).
const std::string& LuMsgTitle();

// The owner the callback dispatch sets before each callback.
void set_current_message_owner(MessageOwner owner);
MessageOwner current_message_owner();

// The journal copy of flushed messages: called with (journal level, text)
// while a journal level of 0 or more is set. Installed by the start-up.
using JournalHook = std::function<void(int level, std::string_view text)>;
void set_journal_hook(JournalHook hook);

// ---------------------------------------------------------------------------
// Computational entries

// code -1: queues `text` as one line (trailing white space and NULs cut, a
// line feed added). code >= 0: flushes by LuMsgFlushCode(code) with the
// journal level set to `level` for that flush. Below -1: nothing.
void AIMSGL(int32_t code, int32_t level, std::string_view text);

// status 0 queues `text` as one line; a positive status flushes as class 100
// without owner; a negative status does nothing.
void AIMSGO(int32_t status, std::string_view text);

// One printed line for the print window. In line mode (and in Windows mode
// until the front end provides its window) the console stands in for it:
// the line goes to standard output once the print window is marked in use.
void AIPRWN(std::string_view text);

// Asked after each printed screen page: 2 when the user asked to interrupt,
// else 1.
int32_t AIPAGE();

// The line-mode viewer of printed pages is never entered in this system
// (no printed page is stored for it); nothing to prepare.
void LuPrintViewInit();

// ---------------------------------------------------------------------------
// Print-window and interrupt state shared with the dispatch and front ends

// The start-up marks the print window in use (line mode: the console
// stands in for it); before that printed lines have nowhere to go.
void set_print_window_in_use(bool on);
bool print_window_in_use();

// At the start of each command: clears the stopped flag and sets the
// restore flag.
void print_window_command_start();
// Whether the user stopped the print window during this command, and
// whether any printed line was shown.
bool print_window_stopped();
bool print_window_has_text();

// The front end's interrupt flag (set by an Interrupt press, cleared by the
// front ends when a new command starts).
void set_interrupt_flag(bool on);
bool interrupt_flag();

// ---------------------------------------------------------------------------
// Front-end hooks (filled by the Windows front end; absent until then)

struct FrontEndMessageHooks {
  // WiMessageShow(class, owner, text): 0 when the display is not in use,
  // else 1 after the text went to the message window (and box).
  std::function<int(int cls, MessageOwner owner, std::string_view text)> message_show;
  // WiInterruptPending: an Interrupt press waits in the message queue.
  std::function<bool()> interrupt_pending;
  // A press of the print window's Stop button waits in the message queue.
  std::function<bool()> print_stop_pending;
  // Whether the print window exists, and appending a line to it.
  std::function<bool()> print_window_exists;
  std::function<void(std::string_view line)> print_window_show;
  // Restores the print window to its normal size when it is on screen.
  std::function<void()> print_window_restore;
};
void set_front_end_message_hooks(FrontEndMessageHooks hooks);

// ---------------------------------------------------------------------------
// Hooks of the message library (installed by base::MESSAG)

// The log copy of every flushed message (base::MSGLOG).
using MessageLogHook = void (*)(std::string_view text);
void set_message_log_hook(MessageLogHook hook);

// Whether a text that was written to a standard stream (line mode, or no
// message display) is also handed to the log copy. The application turns
// this off when the message log unit is the standard output itself, so that
// no message is shown twice on the console; texts shown by a front end's
// message display still reach the log. On by default.
void set_log_copy_of_stream_text(bool on);

// Records a status word with severity ERROR (base::MSGSTS).
using StatusHook = void (*)(std::string_view module, std::string_view routine, int32_t code);
void set_status_hook(StatusHook hook);

// Records an ERROR status word with module, routine and status number in the
// message library; nothing before the library is started.
void LuSetStatus(std::string_view module, std::string_view routine, int32_t code);

// ---------------------------------------------------------------------------
// Test hook: sees every call of AIMSGL (code, level, text as passed) before
// it is served. An empty function removes the observer.
using MessageLineObserver = std::function<void(int32_t code, int32_t level, std::string_view text)>;
void set_message_line_observer(MessageLineObserver observer);

}  // namespace ui
