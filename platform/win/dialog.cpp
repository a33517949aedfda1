// Dialogs made from templates in dialog units, modeless and modal, and the
// dialog manager: Tab over the tab stops, arrows within a group, Return to
// the default button, Escape to Cancel.

#include <algorithm>

#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace {

// Gives null both for a bad handle and for a window that is no dialog. The window owns the state,
// so the pointer dies with it: code that lets messages run has to call this again before using the
// state further.
DialogState* dialog_of(HWND h) {
  Window* w = peek_window(h);
  return w ? w->dialog.get() : nullptr;
}

// Looks at the control's own style bits, not at whether its dialog is on the screen. That lets the
// first tab stop be found while the dialog is still hidden during its creation.
bool tab_candidate(HWND h) {
  Window* w = peek_window(h);
  return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// WS_TABSTOP is left out on purpose: in a group often only one control is a tab stop, and the
// arrows must reach the others.
bool group_candidate(HWND h) {
  Window* w = peek_window(h);
  return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// Gives a control the focus as the dialog manager does: an edit control has
// its whole text selected.
void focus_control(HWND c) {
  if (!c) return;
  SetFocus(c);
  // The control is asked what it can do instead of having its class compared, so any control that
  // answers DLGC_HASSETSEL gets its text selected.
  if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(c, EM_SETSEL, 0, -1);
}

// The push-button look of the default follows DM_SETDEFID.
void set_default_look(HWND dialog, int old_id, int new_id) {
  if (old_id) {
    if (HWND b = GetDlgItem(dialog, old_id); b && is_class(b, "button")) {
      Window* w = peek_window(b);
      if ((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        w->style = (w->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
      mark_dirty(b);
    }
  }
  if (new_id) {
    if (HWND b = GetDlgItem(dialog, new_id); b && is_class(b, "button")) {
      Window* w = peek_window(b);
      if ((w->style & BS_TYPEMASK) == BS_PUSHBUTTON)
        w->style = (w->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
      mark_dirty(b);
    }
  }
}

}  // namespace

// Names are stored in lower case and looked up the same way, so case does not matter. A second
// template of the same name replaces the first.
void AddDialogTemplate(std::string_view name, DLGTEMPLATE tmpl) {
  state().dialog_templates[lower(name)] = std::move(tmpl);
}

// The pointer leads into the table itself. Callers that go on to run dialog procedures copy the
// template first.
const DLGTEMPLATE* FindDialogTemplate(std::string_view name) {
  auto& t = state().dialog_templates;
  auto it = t.find(lower(name));
  return it == t.end() ? nullptr : &it->second;
}

HWND CreateDialogIndirectParam(HINSTANCE, const DLGTEMPLATE& tmpl, HWND owner, DLGPROC proc,
                               LPARAM param) {
  if (owner && !find(owner)) return 0;
  HFONT font = 0;
  // The size is in points, 72 to the inch: 9 points at 96 dpi give 12 pixels. The negative sign
  // asks for the height of the characters, not of the whole line.
  if (tmpl.style & DS_SETFONT)
    font = CreateFont(-MulDiv(tmpl.pointSize, state().dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, tmpl.fontFace);
  const HFONT measure = font ? font : GetStockObject(SYSTEM_FONT);
  const SIZE abc = measure_text(measure, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The average width of the 52 letters, rounded: dividing by 26 gives the width of a pair, and
  // adding 1 before halving rounds up. A width of 338 gives 13, then 14 / 2 = 7. The lower bound
  // of 1 keeps the units from shrinking everything to nothing.
  const int bx = std::max(1, (abc.cx / 26 + 1) / 2);
  const int by = std::max(1, font_height(measure));
  // Four horizontal units make one average character and eight vertical units one line. With a
  // base of 7 by 16, a control of 50 by 14 units becomes 88 by 28 pixels, as MulDiv rounds 87.5
  // up.
  auto px = [&](int du) { return MulDiv(du, bx, 4); };
  auto py = [&](int du) { return MulDiv(du, by, 8); };
  // The dialog is created hidden, so it is not seen before its controls exist and WM_INITDIALOG
  // has run. Without WS_CHILD it becomes a window of its own.
  const DWORD style = tmpl.style & ~WS_VISIBLE & ~WS_CHILD;
  RECT r{0, 0, px(tmpl.cx), py(tmpl.cy)};
  // The template gives the size of the client area; this adds the frame and caption. The left and
  // top edges may become negative, so only the differences are used below.
  AdjustWindowRect(&r, style, FALSE);
  POINT origin{px(tmpl.x), py(tmpl.y)};
  if (owner) ClientToScreen(owner, &origin);
  if (tmpl.style & DS_CENTER) {
    // Centred on a shown owner (its top-level window), else on the screen;
    // kept on the screen.
    RECT on{0, 0, state().desktop_w, state().desktop_h};
    if (const HWND top = top_level_of(owner); top && IsWindowVisible(top)) GetWindowRect(top, &on);
    const int width = r.right - r.left, height = r.bottom - r.top;
    origin.x = (on.left + on.right - width) / 2;
    origin.y = (on.top + on.bottom - height) / 2;
    // The inner limit is applied first, so a dialog wider than the screen ends at 0: with a
    // desktop of 800 and a width of 900, min gives -100 and max brings it back to 0. The left and
    // top edges stay in reach.
    origin.x = std::max(0, std::min(origin.x, state().desktop_w - width));
    origin.y = std::max(0, std::min(origin.y, state().desktop_h - height));
  }
  const HWND dlg = CreateWindowEx(tmpl.exStyle, "#32770", tmpl.caption, style, origin.x, origin.y,
                                  r.right - r.left, r.bottom - r.top, owner, 0);
  if (!dlg) {
    if (font) DeleteObject(font);
    return 0;
  }
  DialogState& d = *dialog_of(dlg);
  // Until this is set, DefDlgProc handles messages without the program's procedure, so the
  // procedure sees none of those sent during CreateWindowEx above. From here on it gets them,
  // WM_SETFONT first.
  d.proc = proc;
  d.base_x = bx;
  d.base_y = by;
  d.font = font;
  if (font) SendMessage(dlg, WM_SETFONT, static_cast<WPARAM>(font), 0);
  for (const DLGITEMTEMPLATE& it : tmpl.items) {
    const HWND c = CreateWindowEx(it.exStyle, it.className, it.text, (it.style | WS_CHILD),
                                  px(it.x), py(it.y), px(it.cx), py(it.cy), dlg, it.id);
    // A control that cannot be created is left out, and the rest of the dialog is still made.
    if (!c) continue;
    if (font) SendMessage(c, WM_SETFONT, static_cast<WPARAM>(font), 0);
    // The first default push button in the template wins; a later one does not replace it.
    if (is_class(c, "button") && (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !d.def_id)
      d.def_id = it.id;
  }
  HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  const LRESULT init = SendMessage(dlg, WM_INITDIALOG, static_cast<WPARAM>(first), param);
  // The procedure may have destroyed the dialog while handling WM_INITDIALOG.
  if (!IsWindow(dlg)) return 0;
  // The first tab stop is looked up again because the procedure may have hidden, disabled or added
  // controls. If it answered FALSE, the focus is left where it put it.
  if (init) focus_control(GetNextDlgTabItem(dlg, 0, FALSE));
  if (tmpl.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

HWND CreateDialogParam(HINSTANCE instance, std::string_view templateName, HWND owner,
                       DLGPROC proc, LPARAM param) {
  const DLGTEMPLATE* t = FindDialogTemplate(templateName);
  if (!t) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  // The copy keeps the template steady while the procedure runs, even if that registers another
  // one under the same name.
  const DLGTEMPLATE copy = *t;
  return CreateDialogIndirectParam(instance, copy, owner, proc, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATE& tmpl, HWND owner,
                               DLGPROC proc, LPARAM param) {
  State& s = state();
  DLGTEMPLATE t = tmpl;
  // The dialog is shown further down, after its owner has been disabled, and not at all if it has
  // already ended.
  t.style &= ~WS_VISIBLE;
  // The owner is blocked as a whole (its top-level window); the control that
  // had the focus in it gets it back at the end.
  const HWND owner_top = top_level_of(owner);
  // This has to be noted before the dialog is created, as creation can move the focus.
  const HWND owner_focus = owner_top && IsChild(owner_top, GetFocus()) ? GetFocus() : HWND{0};
  const HWND dlg = CreateDialogIndirectParam(instance, t, owner, proc, param);
  if (!dlg) return -1;
  DialogState* d = dialog_of(dlg);
  d->modal = true;
  owner = owner_top;
  // An owner that was already disabled, such as by an outer modal dialog, is not enabled at the
  // end either.
  const bool owner_enabled = owner && IsWindowEnabled(owner);
  // The procedure may have called EndDialog during WM_INITDIALOG. The dialog is then never shown,
  // and the loop below leaves on its first pass with the result.
  if (!d->ended) {
    if (owner_enabled) EnableWindow(owner, FALSE);
    ShowWindow(dlg, SW_SHOW);
  }
  ++s.modal_depth;
  INT_PTR result = -1;
  for (;;) {
    // Fetched anew on each pass, since the message just handled may have destroyed the dialog. In
    // that case the result stays -1.
    d = dialog_of(dlg);
    if (!d) break;
    if (d->ended) {
      result = d->result;
      break;
    }
    MSG m;
    if (!GetMessage(&m, 0, 0, 0)) {
      // The quit message was meant for the whole program, so it is posted again for the loop
      // outside this one, and the dialog closes with -1.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!IsWindow(dlg)) break;
    if (!IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  --s.modal_depth;
  // The owner is enabled before the dialog is destroyed, so that it can take the activation when
  // the dialog goes.
  if (owner_enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) {
    if (DialogState* dd = dialog_of(dlg); dd && dd->font) {
      // The handle is saved first because the state goes with the window, and the font is deleted
      // last because the controls use it until they are gone.
      const HFONT f = dd->font;
      DestroyWindow(dlg);
      DeleteObject(f);
    } else {
      DestroyWindow(dlg);
    }
  }
  if (owner && IsWindow(owner)) {
    SetActiveWindow(owner);
    // The control may have been destroyed, hidden or disabled while the dialog was open.
    if (owner_focus && IsWindow(owner_focus) && IsWindowVisible(owner_focus) && IsWindowEnabled(owner_focus))
      SetFocus(owner_focus);
    if (IsWindowVisible(owner)) ShowWindow(owner, SW_SHOW);
  }
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, std::string_view templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  const DLGTEMPLATE* t = FindDialogTemplate(templateName);
  if (!t) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return -1;
  }
  const DLGTEMPLATE copy = *t;
  return DialogBoxIndirectParam(instance, copy, owner, proc, param);
}

// Only marks the dialog as ended. A modal one is destroyed by its loop in DialogBoxIndirectParam,
// which sees the mark on its next pass; a modeless one is hidden, and destroying it is left to the
// program.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* d = dialog_of(dialog);
  if (!d) {
    state().last_error = ERROR_INVALID_WINDOW_HANDLE;
    return FALSE;
  }
  d->ended = true;
  d->result = result;
  if (!d->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

bool IsModalDialog(HWND dialog) {
  DialogState* d = dialog_of(dialog);
  return d && d->modal && !d->ended;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* w = find(dialog);
  if (!w) return 0;
  const std::vector<HWND>& kids = w->children;
  const int n = static_cast<int>(kids.size());
  if (n == 0) return 0;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[static_cast<std::size_t>(i)] == control) at = i;
  const int step = previous ? -1 : 1;
  // With no current control the search starts just outside the list, so the first step lands on
  // child 0 going forward or on the last one going back. A control that is not a direct child
  // counts as none.
  int i = at < 0 ? (previous ? n : -1) : at;
  // At most n steps, so the search ends even when no control qualifies, and the control given
  // comes back. From the last of three, the next is (2 + 1 + 3) % 3 = 0.
  for (int k = 0; k < n; ++k) {
    i = (i + step + n) % n;
    if (tab_candidate(kids[static_cast<std::size_t>(i)])) return kids[static_cast<std::size_t>(i)];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  Window* w = find(dialog);
  if (!w) return 0;
  const std::vector<HWND>& kids = w->children;
  const int n = static_cast<int>(kids.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[static_cast<std::size_t>(i)] == control) at = i;
  if (at < 0) return 0;
  // The group runs from the nearest WS_GROUP control at or before this one, or else the first
  // child, up to but not including the next WS_GROUP control or the end.
  int a = at;
  while (a > 0 && !(peek_window(kids[static_cast<std::size_t>(a)])->style & WS_GROUP)) --a;
  int b = at + 1;
  while (b < n && !(peek_window(kids[static_cast<std::size_t>(b)])->style & WS_GROUP)) ++b;
  const int len = b - a;
  int i = at;
  for (int k = 0; k < len; ++k) {
    // Steps within the group and wraps at its ends. The second addition of len is for going back,
    // where % can give a negative: with a = 2, len = 3 and i = 2 it is -1, then 2, so i becomes 4,
    // the last of the group.
    i = a + ((i - a + (previous ? -1 : 1)) % len + len) % len;
    if (group_candidate(kids[static_cast<std::size_t>(i)])) return kids[static_cast<std::size_t>(i)];
  }
  return control;
}

// TRUE means that the message has been dealt with, dispatched here if need be, so the caller must
// not dispatch it again. FALSE leaves a message for another window to the caller.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !dialog_of(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const HWND ctl = msg->hwnd;
    // The control says which keys it wants for itself. Where it claims one, the case breaks out of
    // the switch and the key is dispatched to it like any other message.
    const LRESULT code = SendMessage(ctl, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const bool shift = (msg->keys & MK_SHIFT) != 0;
    switch (msg->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) break;
        focus_control(GetNextDlgTabItem(dialog, GetFocus(), shift ? TRUE : FALSE));
        return TRUE;
      case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) break;
        const BOOL back = (msg->wParam == VK_LEFT || msg->wParam == VK_UP) ? TRUE : FALSE;
        const HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back);
        if (next && next != GetFocus()) {
          focus_control(next);
          // An arrow within a group of radio buttons chooses the one it
          // moves to (the owner hears of it as of a click).
          Window* nw = peek_window(next);
          const DWORD kind = nw && nw->button ? (nw->style & BS_TYPEMASK) : 0;
          if ((kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON) && nw->button->check != BST_CHECKED)
            SendMessage(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      }
      case VK_RETURN: {
        if (code & DLGC_WANTMESSAGE) break;
        const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        // The high word tells a real default id from the answer 0. A disabled default button gets
        // no command, but the key is still used up; an id without a control does send the command,
        // with a zero handle.
        if (HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID) {
          const int id = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(def)));
          const HWND b = GetDlgItem(dialog, id);
          if (!b || IsWindowEnabled(b))
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                        static_cast<LPARAM>(b));
        }
        return TRUE;
      }
      case VK_ESCAPE: {
        if (code & DLGC_WANTMESSAGE) break;
        const HWND b = GetDlgItem(dialog, IDCANCEL);
        if (!b || IsWindowEnabled(b))
          SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(b));
        return TRUE;
      }
      default: break;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  DialogState* d = dialog_of(dialog);
  if (!d) return DefWindowProc(dialog, msg, wp, lp);
  if (d->proc) {
    // Cleared before each call, so that an answer left by an earlier message is not returned for
    // this one.
    d->msg_result = 0;
    const INT_PTR r = d->proc(dialog, msg, wp, lp);
    // The procedure may have destroyed the dialog, and its state with it.
    d = dialog_of(dialog);
    if (!d) return 0;
    if (r) {
      // For these messages the procedure's own return value is the answer, such as the brush for a
      // colour message. For the others it only says that the message was handled, and msg_result,
      // if set, is what the sender gets.
      switch (msg) {
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: case WM_INITDIALOG:
          return r;
        default: return d->msg_result ? d->msg_result : r;
      }
    }
  }
  switch (msg) {
    // A procedure that answered FALSE has set the focus itself.
    case WM_INITDIALOG: return d->proc ? FALSE : TRUE;
    // Closing is turned into the Cancel command and posted, so the procedure decides what happens.
    // With Cancel disabled, nothing does.
    case WM_CLOSE: {
      const HWND b = GetDlgItem(dialog, IDCANCEL);
      if (!b || IsWindowEnabled(b))
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(b));
      return 0;
    }
    case DM_GETDEFID:
      return d->def_id ? MAKELONG(static_cast<unsigned>(d->def_id), DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      const int old = d->def_id;
      d->def_id = static_cast<int>(wp);
      set_default_look(dialog, old, d->def_id);
      return TRUE;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(dialog, &r);
      FillRect(static_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_KILLFOCUS: return 0;
    // The dialog window does not keep the focus: it hands it to the child remembered in the state,
    // if that is still a child, or else to the first tab stop.
    case WM_SETFOCUS: {
      HWND to = d->focus && IsChild(dialog, d->focus) ? d->focus : GetNextDlgTabItem(dialog, 0, FALSE);
      if (to) focus_control(to);
      return 0;
    }
    default: return DefWindowProc(dialog, msg, wp, lp);
  }
}

namespace detail {
LRESULT DialogClassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefDlgProc(h, msg, wp, lp); }
}  // namespace detail

// Uses the base units stored at creation, so the results agree with the placing of the template's
// controls: with a base of 7 by 16, {0, 0, 50, 14} becomes {0, 0, 88, 28}.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
  DialogState* d = dialog_of(dialog);
  if (!d || !rect) return FALSE;
  rect->left = MulDiv(rect->left, d->base_x, 4);
  rect->right = MulDiv(rect->right, d->base_x, 4);
  rect->top = MulDiv(rect->top, d->base_y, 8);
  rect->bottom = MulDiv(rect->bottom, d->base_y, 8);
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND b = GetDlgItem(dialog, id);
  if (!b) return FALSE;
  SendMessage(b, BM_SETCHECK, check, 0);
  return TRUE;
}

// The answer 0 stands both for an unmarked button and for an id that has no control.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  const HWND b = GetDlgItem(dialog, id);
  return b ? static_cast<UINT>(SendMessage(b, BM_GETCHECK, 0, 0)) : 0;
}

// Ids in the range without a control are passed over. If check lies outside the range, all the
// buttons in it are cleared.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!find(dialog)) return FALSE;
  for (int id = first; id <= last; ++id)
    if (HWND b = GetDlgItem(dialog, id)) SendMessage(b, BM_SETCHECK, id == check ? 1 : 0, 0);
  return TRUE;
}

}  // namespace platform::win
