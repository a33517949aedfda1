#pragma once
// Driving the window system as a user would, for tests and unattended runs:
// find a control by number, text or label; click, type, press keys, select
// lines, choose a menu path, close a window; read back texts, states, list
// lines and a text dump of the window tree. The same actions, with
// "screenshot" and "dump" to files, come from an event script (below).
//
// Each action only posts the events a user makes (presses, keys); they take
// effect when the messages are handled (Pump, or the program's own loop).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win.h"

namespace platform::win::drive {

// ---- finding windows. Visible windows are searched, the topmost top-level
// window first; 0 when none matches.
HWND FindWindowByCaption(std::string_view caption);
HWND FindById(int id, HWND top = 0);
HWND FindByText(std::string_view text, HWND top = 0);
// The control that follows (in the dialog's order) a static control whose
// text, without "&" and a final ":", is `label`.
HWND FindByLabel(std::string_view label, HWND top = 0);

// ---- actions (false when the window cannot take them: hidden, covered)
bool Click(HWND hwnd, UINT keys = 0);
// A press and release at the client point (x, y) of the window (pixels from
// its client area's top-left corner), as a pick in a graphics window takes
// it; false when the point is outside the client area or another window
// covers it.
bool ClickAt(HWND hwnd, int x, int y, UINT keys = 0);
bool DoubleClick(HWND hwnd);
bool Type(HWND hwnd, std::string_view text);  // clicks into it first
bool PressKey(UINT vk, UINT keys = 0);         // to the focused window
// Lines of a list box (several with Ctrl in a multiple-selection list) or
// the one line of a combo box (whose dropped list is opened and handled).
bool SelectLines(HWND list, const std::vector<int>& lines);
bool SelectLineText(HWND list, std::string_view text);
// "File>Open": opens each popup as the user does (the owner hears of it)
// and chooses the entry; false with the reason for a missing or grey one.
bool ChooseMenu(HWND top, std::string_view path, std::string* error);
bool Close(HWND top);
void Pump();

// ---- reading back
struct States {
  bool visible = false, enabled = false, focused = false;
  int checked = 0;
};
States StateOf(HWND hwnd);
std::string TextOf(HWND hwnd);
std::vector<std::string> ListLines(HWND list);
std::vector<int> SelectedLines(HWND list);
std::vector<std::string> ToolTips(HWND control);
// A text dump of a top-level window and its children (all top-level windows
// for 0, followed then by one "messagebox" line for each message box shown,
// with the caption of the window that owns it),
// one line per window, children indented.
std::string DumpTree(HWND top = 0);

// ================================================================ event script
//
//   # comment ("#" and a digit is a control number); several actions on one line are separated by ";" and are all
//   # posted before any of them is handled
//   click TARGET          dblclick TARGET         type TARGET "text"
//   click TARGET X Y      (at the client pixel X, Y: a pick in a graphics window)
//   wheel TARGET N        (N notches of the mouse wheel over it, positive away from the user)
//   key KEY               (Return, Tab, Shift+Tab, Ctrl+C, F1, Escape, Up, ...)
//   select TARGET LINE...  (numbers from 0, or "line text")
//   menu "File>Open"      menu WINDOW "File>Open"
//   close WINDOW          screenshot WINDOW "file.png"      dump "file.txt"
//   size WINDOW W H       (the window's frame made W by H pixels at its place, as the user sizes it)
//   screenshot TARGET "file.png"  (a child window: its part of the window's picture)
//   answer box OK|Cancel|Yes|No|Abort|Retry|Ignore
//   answer file "path"|cancel|dialog (dialog: the chooser shown, for the script to use)
//   answer folder "path"|cancel
//   answer printer "device,driver,port"|cancel
//   expect TARGET text "..." | checked | unchecked | enabled | disabled | visible | hidden
//   pump
//   wait [SECONDS]        (the script ends here and the session waits for what comes from outside, as one
//                          without a script: on a screen the user's mouse and keys; headless, where only a
//                          signal can come, for at most SECONDS, then the end of the script)
// TARGET: #NUMBER (control number), "text" (window text), label:"Label",
// focus. WINDOW: "caption", active or first.

struct ScriptAction {
  std::string verb;
  std::vector<std::string> args;  // quoted words keep a leading '"'
};
struct ScriptLine {
  int number = 0;
  std::vector<ScriptAction> actions;
};
struct ScriptError {
  int line = 0;
  std::string message;
};
// Reads a script; false with the first bad line's number and the reason.
bool ParseEventScript(std::string_view text, std::vector<ScriptLine>* out, ScriptError* error);
// Installs a script that GetMessage runs line by line while the queue is empty.
void SetEventScript(std::vector<ScriptLine> lines);
bool LoadEventScript(const std::string& path, ScriptError* error);
// The variable that names a script of a run.
inline constexpr char kEventScriptVariable[] = "KELDAR_EVENT_SCRIPT";
// 1 when the variable names a script that was read, 0 when it names none,
// -1 when it cannot be read (error holds "event script FILE line N: ...").
int LoadEventScriptFromEnvironment(std::string* error);
bool EventScriptGiven();
// Called when a script line cannot be carried out (line number, reason);
// the default writes "event script line N: reason" to standard error and
// stops the program with exit code 2.
using ScriptErrorHandler = std::function<void(int line, const std::string& message)>;
ScriptErrorHandler SetScriptErrorHandler(ScriptErrorHandler handler);

// The face of a run: on screen when DISPLAY names a reachable X server,
// headless when an event script is given; otherwise false with the reason.
bool StartWindowSystem(std::string* error);
// Whether StartWindowSystem succeeded in this run.
bool WindowSystemStarted();

}  // namespace platform::win::drive
