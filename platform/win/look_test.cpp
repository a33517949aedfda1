// How controls and menus look, read from the pixels of the window's image:
// radio buttons are round, a submenu's arrow is a filled triangle, the
// title of the open menu is highlighted, and a menu's last entry is not
// cut by its border.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "platform/win/internal.h"
#include "platform/win/win.h"

using namespace platform::win;

namespace {

// The colour of a pixel of a top-level window's image, drawn afresh.
COLORREF pixel(HWND top, int x, int y) {
  detail::render_top_level(top);
  cairo_surface_t* s = detail::window_surface(top);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const auto* p = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
  return RGB((*p >> 16) & 0xFF, (*p >> 8) & 0xFF, *p & 0xFF);
}
bool dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100; }

LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

HWND owner_window(HMENU bar) {
  WNDCLASS wc;
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "LookOwner";
  RegisterClass(wc);
  return CreateWindowEx(0, "LookOwner", "L", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
}

TEST(Look, ARadioButtonIsRoundACheckBoxSquare) {
  const HWND top = owner_window(0);
  const HWND radio = CreateWindowEx(0, "button", "One", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 10, 80, 21,
                                    top, static_cast<HMENU>(1));
  const HWND check = CreateWindowEx(0, "button", "Two", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 40, 80, 21,
                                    top, static_cast<HMENU>(2));
  SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
  POINT r{0, 0}, c{0, 0};
  ClientToScreen(radio, &r);
  ClientToScreen(check, &c);
  RECT w;
  GetWindowRect(top, &w);
  const int by = (21 - 13) / 2;
  // The box's top-left corner: outside the ring of the radio button, on the
  // frame of the check box; the centre of the chosen radio button is its dot.
  EXPECT_FALSE(dark(pixel(top, r.x - w.left, r.y - w.top + by)));
  EXPECT_TRUE(dark(pixel(top, c.x - w.left, c.y - w.top + by)));
  EXPECT_TRUE(dark(pixel(top, r.x - w.left + 6, r.y - w.top + by + 6)));
}

TEST(Look, TheOpenMenusTitleIsHighlightedItsArrowFilledItsLastEntryWhole) {
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), more = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 11, "Open");
  AppendMenu(file, MF_POPUP, static_cast<std::uintptr_t>(more), "More");
  AppendMenu(more, MF_STRING, 12, "Deep");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "File");
  const HWND top = owner_window(bar);
  RECT title;
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &title));
  RECT w;
  GetWindowRect(top, &w);
  const int tx = title.left - w.left + 2, ty = (title.top + title.bottom) / 2 - w.top;
  EXPECT_EQ(pixel(top, tx, ty), GetSysColor(COLOR_MENU));
  InjectButton({(title.left + title.right) / 2, (title.top + title.bottom) / 2}, true, 0);
  InjectButton({(title.left + title.right) / 2, (title.top + title.bottom) / 2}, false, 0);
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  const HWND popup = detail::open_menu_popup();
  ASSERT_NE(popup, HWND{0});
  EXPECT_EQ(pixel(top, tx, ty), GetSysColor(COLOR_HIGHLIGHT));
  // Two entries of 18 pixels from one pixel below the top: all inside the
  // client area, one pixel to spare.
  RECT client;
  GetClientRect(popup, &client);
  EXPECT_GE(client.bottom, 1 + 2 * 18 + 1);
  // The arrow of "More": a filled triangle, its middle row dark for 4 pixels.
  RECT pw;
  GetWindowRect(popup, &pw);
  POINT origin{0, 0};
  ClientToScreen(popup, &origin);
  const int ax = origin.x - pw.left + client.right - 12, ay = origin.y - pw.top + 1 + 18 + 9;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(dark(pixel(popup, ax + k, ay))) << k;
  EXPECT_TRUE(dark(pixel(popup, ax, ay - 2)));
}

}  // namespace

namespace {

// A message box shows the picture of its kind beside its text.
TEST(Look, MessageBoxIconsShowTheirKind) {
  struct Case {
    UINT icon;
    COLORREF body;
  } cases[] = {{MB_ICONINFORMATION, RGB(0, 0, 255)},
               {MB_ICONQUESTION, RGB(0, 0, 255)},
               {MB_ICONWARNING, RGB(255, 255, 0)},
               {MB_ICONERROR, RGB(255, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bmp = CreateCompatibleBitmap(dc, 32, 32);
    SelectObject(dc, bmp);
    DRAWITEMSTRUCT di;
    di.hDC = dc;
    di.rcItem = RECT{0, 0, 32, 32};
    detail::draw_box_icon(di, c.icon);
    // Left of the sign and low in the picture: the body's colour; the
    // corners stay the face of the box.
    EXPECT_EQ(GetPixel(dc, 11, 24), c.body);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
    DeleteDC(dc);
    DeleteObject(bmp);
  }
}

}  // namespace

// The caret is drawn in the focused field of the active window only, and
// the focused list marks its current line with a frame.
TEST(Look, TheCaretAndTheListFocusMarkFollowTheFocusAndTheActiveWindow) {
  const HWND a = owner_window(0);
  const HWND b = owner_window(0);
  MoveWindow(b, 400, 0, 200, 100, TRUE);
  const HWND field = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, a, 1);
  const HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 10, 40, 100, 60, a, 2);
  for (const char* line : {"one", "two"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  POINT caret{2, 5};  // the caret of the empty field
  ClientToScreen(field, &caret);
  RECT wr;
  GetWindowRect(a, &wr);
  const int cx = caret.x - wr.left, cy = caret.y - wr.top;
  POINT row{0, 5};  // the left edge of the list's first line
  ClientToScreen(list, &row);
  const int lx = row.x - wr.left, ly = row.y - wr.top;
  struct Case {
    const char* name;
    HWND focus, active;
    bool caret, mark;
  } cases[] = {
      {"field focused, its window active", field, a, true, false},
      {"field focused, another window active", field, b, false, false},
      {"list focused", list, a, false, true},
      {"list focused, another window active", list, b, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(c.focus);
    SetActiveWindow(c.active);
    EXPECT_EQ(dark(pixel(a, cx, cy)), c.caret);
    EXPECT_EQ(dark(pixel(a, lx, ly)), c.mark);
  }
  DestroyWindow(a);
  DestroyWindow(b);
}
