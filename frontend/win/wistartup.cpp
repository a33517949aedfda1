// The start-up dialog of the model database or journal in Windows mode: a
// modal dialog made from the template LUSTARTUP that holds the start-up
// dialog item's widgets, accepted at once when the command line named the
// file; the journal is opened after a successful accept.

#include <cstdio>

#include <algorithm>

#include "base/msg/message.h"
#include "frontend/line/linemode.h"
#include "frontend/win/wifields.h"
#include "frontend/win/wiwidgets.h"
#include "ui/core/msgout.h"
#include "ui/journal/journal.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"

namespace frontend {

using namespace platform::win;

namespace {

// Ends a failed start: "Program aborted", then, unless the no-exit flag is
// set, the end of the program with `code`: the start-aborted code when the
// dialog was never accepted, the start-up failure (1) when the accept was
// refused (the model database could not be opened or created).
void start_aborted(int code) {
  ui::LuMsgAdd("Program aborted\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  if (ui::dispatchState().no_exit) return;
  // The window closes with the program: the reason also goes to standard error.
  std::fprintf(stderr, "Program aborted\n");
  std::fflush(stderr);
  ui::LuEndProgram(code);
}

// The dialog's window is gone once the modal loop has ended; its items
// forget their controls.
void forget_windows(LuMenuItem* item) {
  for (LuMenuItem* i = item; i; i = ui::LuItemIsBelow(ui::LuItemNextDeep(i), item) ? ui::LuItemNextDeep(i) : nullptr) {
    i->window = 0;
    i->label_window = 0;
  }
}

}  // namespace

bool LuLastStatusIsError() {
  int32_t status = 0, severity = 0;
  base::MSGSTG(status, severity);
  return severity == 2;
}

INT_PTR WiStartupDlgProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  // The colour messages of the message box up to the static controls.
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return WiControlColours(w);
  switch (msg) {
    case WM_INITDIALOG: {
      WiMainState& s = wiMainState();
      SetWindowText(hwnd, s.title);
      LuMenuItem* d = m.dialog;
      if (!d) return 1;
      d->window = hwnd;
      wisetsansfont(hwnd);
      ui::LuItemCreateChildren(d);
      for (LuMenuItem* b : {m.ok, m.cancel})
        if (b) WiEventRegister(d, kEvClick, b, &LuJnlDbsButtonCbk);
      // Without a status given, it follows the name the dialog offers.
      if (!ui::LuJnlDbsStatusOption(1)) WiStartupStatusFollowsName();
      WiResetShownExtent();
      ui::LuItemShowChildren(d);
      // The buttons stand where a choice in the dialog leaves them.
      WiButtonsBelowShown(d);
      WiFitDialog(d);
      RECT root{}, r{};
      GetWindowRect(s.main, &root);
      GetWindowRect(hwnd, &r);
      const int width = r.right - r.left, height = r.bottom - r.top;
      const int left = root.left + ((root.right - root.left) - width) / 2;
      const int top = root.top + ((root.bottom - root.top) - height) / 2;
      MoveWindow(hwnd, left, top, width, height, TRUE);
      ShowWindow(hwnd, SW_SHOWNORMAL);
      return 1;
    }
    case WM_DESTROY:
      if (LuMenuItem* mw = WiMainWindowItem(); mw && mw->window) SetFocus(static_cast<HWND>(mw->window));
      return 0;
    case WM_COMMAND:
      // Escape and the close box (the dialog manager's Cancel command): the
      // dialog's Cancel button.
      if (LOWORD(w) == IDCANCEL && l == 0 && m.cancel) {
        LuJnlDbsButtonCbk(m.cancel);
        return 1;
      }
      return WiEventDispatch(l, hwnd, msg, w);
    case WM_KEYUP:
    case WM_DRAWITEM: return WiEventDispatch(l, hwnd, msg, w);
    default: return 0;
  }
}

void LuJnlDbsButtonCbk(LuMenuItem* button) {
  ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  if (!button) return;
  if (button == m.ok) {
    // The press hands the dialog's values to the layer and runs the accept;
    // a start answered by the options presses it as the program.
    // A refused start keeps the dialog open for a correction; the press
    // shows what it said in a box over the dialog.
    int32_t status = 0;
    if (m.dialog && m.dialog->window) {
      WiPushButtonClick(button);
      status = ui::dispatchState().last_status;
    } else {
      status = ui::LuItemActivate(1, button);
    }
    if (status != 0) return;
    if (ui::LuJnlOpen(wiMainState().root) == 0) ui::LuEndProgram(1);
    if (m.dialog && m.dialog->window) EndDialog(static_cast<HWND>(m.dialog->window), IDOK);
    return;
  }
  if (button == m.cancel) {
    if (m.dialog && m.dialog->window) EndDialog(static_cast<HWND>(m.dialog->window), 0);
    if (wiMainState().main) DestroyWindow(wiMainState().main);
    ui::LuEndProgram(0);
  }
}

int32_t LuCreateJnlDbs() {
  ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  LuMenuItem* d = m.dialog;
  if (!d) return 0;
  bool fatal = false;
  int code = kExitStartAborted;
  if (!m.ok || !m.cancel) {
    ui::LuMsgAdd("FATAL ERROR found in LuCreateJnlDbs\n");
    ui::LuMsgAdd("OrvelJnl/Dbs dialog box has not been");
    ui::LuMsgAdd(" initialized\n");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    fatal = true;
  }
  if (!fatal && ui::LuItemActivate(1, d) != 0) fatal = true;
  if (!fatal) {
    WiMainState& s = wiMainState();
    s.startup_dialog = true;
    m.status_settable = true;
    if (!m.pre_answered) {
      const INT_PTR result = DialogBoxIndirectParam(0, WiStartupTemplate(), s.main, &WiStartupDlgProc, 0);
      forget_windows(d);
      // A dialog that ended without its OK (the input ran out) starts nothing.
      if (result != IDOK) fatal = true;
    } else if (!ui::LuJnlDbsOptionsFit()) {
      fatal = true, code = 1;
    } else {
      LuJnlDbsButtonCbk(m.ok);
      if (ui::dispatchState().last_status != 0) fatal = true, code = 1;
    }
    m.status_settable = false;
    s.startup_dialog = false;
  }
  if (fatal) start_aborted(code);
  return 1;
}

}  // namespace frontend
