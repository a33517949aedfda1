// Buttons (push, default, check box, radio, group box, owner-drawn), the
// static control and the tooltip control.

#include <cstring>

#include "platform/win/internal.h"

namespace platform::win::detail {

namespace {

// Answers the window messages of buttons, static controls and tooltip controls, working on state
// held in the Window record. A button's mouse release, space key and BM_CLICK all end in click(),
// which updates the check mark by kind and then tells the parent. The pushed flag ties a press to
// its release, so a release without a press does nothing. State changes only mark the window
// dirty; drawing happens when WM_PAINT arrives.
DWORD kind(const Window& w) { return w.style & BS_TYPEMASK; }

// A disabled window ignores the click here, so a BM_CLICK sent by the program has no effect on it
// either.
void click(HWND h) {
  Window* w = peek_window(h);
  if (!w || (w->style & WS_DISABLED)) return;
  ButtonState& b = *w->button;
  switch (kind(*w)) {
    case BS_AUTOCHECKBOX: b.check = b.check ? 0 : 1; break;
    case BS_AUTO3STATE: b.check = (b.check + 1) % 3; break;
    case BS_AUTORADIOBUTTON: {
      // The other automatic radio buttons of the group lose their mark.
      if (Window* p = peek_window(w->parent)) {
        const auto& kids = p->children;
        std::size_t me = 0;
        while (me < kids.size() && kids[me] != h) ++me;
        // Walks back to the child that opens the group. With WS_GROUP on children 0, 3 and 6, a
        // click on 4 gives a = 3, and the loop clears 3 to 5 and stops at 6.
        std::size_t a = me;
        while (a > 0 && !(peek_window(kids[a])->style & WS_GROUP)) --a;
        for (std::size_t i = a; i < kids.size(); ++i) {
          Window* k = peek_window(kids[i]);
          if (i > a && (k->style & WS_GROUP)) break;
          if (k->button && kind(*k) == BS_AUTORADIOBUTTON) k->button->check = 0;
        }
      }
      // Set after the loop, which has cleared this button along with its group.
      b.check = 1;
      break;
    }
    default: break;
  }
  // The parent is told last: its handler may destroy the button, and nothing here touches the
  // window afterwards.
  mark_dirty(h);
  notify_parent(h, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(h);
  if (!w || !w->button) return 0;
  ButtonState& b = *w->button;
  switch (msg) {
    case BM_GETCHECK: return b.check;
    case BM_SETCHECK: {
      const DWORD k = kind(*w);
      if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_OWNERDRAW || k == BS_GROUPBOX)
        return 0;
      // State 2 is kept only by the three-state kinds: sent to a BS_AUTOCHECKBOX it is stored as
      // 1. Unlike click(), this neither clears the other radio buttons nor notifies the parent.
      b.check = static_cast<int>(wp) > 2 ? 1 : static_cast<int>(wp);
      if (b.check == 2 && k != BS_3STATE && k != BS_AUTO3STATE) b.check = 1;
      mark_dirty(h);
      return 0;
    }
    case BM_GETSTATE:
      return b.check | (b.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE: b.pushed = wp != 0; mark_dirty(h); return 0;
    case BM_SETSTYLE:
      // Only the low word changes, so the WS_ flags in the high word, WS_GROUP and WS_DISABLED
      // among them, survive.
      w->style = (w->style & ~0xFFFFu) | (static_cast<DWORD>(wp) & 0xFFFFu);
      mark_dirty(h);
      return 0;
    case BM_CLICK: click(h); return 0;
    case WM_GETDLGCODE: {
      const DWORD k = kind(*w);
      if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (k == BS_PUSHBUTTON || k == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (k == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      if (kind(*w) == BS_GROUPBOX) return 0;
      SetFocus(h);
      // SetFocus can run other handlers that destroy the button, so it is looked up anew instead
      // of using w or b.
      if (Window* again = peek_window(h)) {
        again->button->pushed = true;
        SetCapture(h);
        mark_dirty(h);
        const DWORD k = kind(*again);
        if (msg == WM_LBUTTONDBLCLK && (k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON || k == BS_OWNERDRAW))
          notify_parent(h, BN_DOUBLECLICKED);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == h) ReleaseCapture();
      if (!b.pushed) return 0;
      b.pushed = false;
      mark_dirty(h);
      RECT r;
      GetClientRect(h, &r);
      const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      // Capture also delivers releases outside the button, and those cancel the click. On a button
      // 80 wide, x = 79 clicks and x = 80 does not.
      if (x >= 0 && y >= 0 && x < r.right && y < r.bottom) click(h);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE) b.pushed = true, mark_dirty(h);
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && b.pushed) {
        b.pushed = false;
        click(h);
      }
      return 0;
    case WM_SETFOCUS: case WM_KILLFOCUS: mark_dirty(h); return 0;
    case WM_PAINT: return paint_self(h);
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: return paint_self(h);
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

LRESULT ToolTipProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(h);
  if (!w || !w->tool) return 0;
  switch (msg) {
    case TTM_ADDTOOL: {
      const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
      if (!ti) return FALSE;
      // tools and texts run in parallel: entry i of one belongs to entry i of the other, so both
      // must grow and shrink together.
      w->tool->tools.push_back(*ti);
      std::string text;
      // Tested before the text is read, because this value is a marker and not the address of a
      // string.
      if (ti->lpszText == LPSTR_TEXTCALLBACK)
        text = "\x01";  // asked of the owner when read
      else if (ti->lpszText)
        text = ti->lpszText;
      w->tool->texts.push_back(text);
      // The text now lives in texts, so the caller's string need not outlive the call.
      w->tool->tools.back().lpszText = nullptr;
      return TRUE;
    }
    case TTM_DELTOOL: {
      const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
      if (!ti) return 0;
      auto& tools = w->tool->tools;
      for (std::size_t i = 0; i < tools.size(); ++i)
        if (tools[i].hwnd == ti->hwnd && tools[i].uId == ti->uId) {
          tools.erase(tools.begin() + static_cast<long>(i));
          w->tool->texts.erase(w->tool->texts.begin() + static_cast<long>(i));
          break;
        }
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(w->tool->tools.size());
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace platform::win::detail
