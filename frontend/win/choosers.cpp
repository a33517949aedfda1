// The small shared services of the Windows front end: file and folder
// choosers, the printer set-up, the two shared fonts and the measuring of
// character cells, the screen and the rule that keeps windows on it, list
// and tooltip operations, and the message box of the computational code.

#include <cstdio>

#include "frontend/win/winfront.h"
#include "ui/core/textutil.h"

namespace frontend {

using namespace platform::win;

namespace {
// Both handles start at zero, which wifixedfont and wisansfont read as "not created yet"; once
// set, a handle is handed out again on each later call.
struct SharedFonts {
  HFONT fixed = 0, sans = 0;
};
SharedFonts& fonts() {
  static SharedFonts f;
  return f;
}

// The negative height asks Windows for the height of the characters without internal leading.
// MulDiv rounds: 8 points at 96 dpi is 768 / 72 = 10.67, so the height becomes -11.
HFONT make_font(HWND hwnd, int points, DWORD pitch, std::string_view face) {
  const HDC dc = GetDC(hwnd);
  const int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(hwnd, dc);
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch | FF_MODERN, face);
}
}  // namespace

std::string WiSlashes(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Cancelling and failing look alike: the choice comes back as constructed, with no path set.
WiFileChoice wifilechoose(std::string_view title, std::optional<std::string_view> folder, HWND owner,
                          std::optional<std::string_view> filter, std::optional<std::string_view> file,
                          std::optional<std::string_view> ext, bool must_exist) {
  OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  if (filter) {
    // The copy goes by the view's length, so NULs inside the filter, which separate its
    // descriptions from its patterns, survive.
    ofn.lpstrFilter = std::string(*filter);
    ofn.nFilterIndex = 1;
  }
  ofn.lpstrFile = file ? std::string(file->substr(0, 260)) : std::string();
  ofn.lpstrInitialDir = folder ? WiSlashes(*folder) : std::string();
  ofn.lpstrTitle = std::string(title);
  ofn.lpstrDefExt = ext ? std::string(*ext) : std::string();
  ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (must_exist) ofn.Flags |= OFN_FILEMUSTEXIST;
  WiFileChoice choice;
  if (!GetOpenFileName(&ofn)) return choice;
  choice.path = WiSlashes(ofn.lpstrFile);
  // The offsets point at the separator before the name and the point
  // before the extension.
  const std::size_t slash = choice.path->find_last_of('/');
  // An offset of 0 stands for "none". "C:/data/run.txt" gives 7 and 11; in "C:/run.d/file" the
  // last point lies before the last slash, so it belongs to a folder and ext_offset is 0.
  choice.file_offset = slash == std::string::npos ? 0 : static_cast<int>(slash);
  const std::size_t dot = choice.path->find_last_of('.');
  choice.ext_offset = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                          ? 0
                          : static_cast<int>(dot);
  return choice;
}

// Returns an empty string when nothing is chosen.
std::string wifolderchoose(std::string_view title, std::optional<std::string_view> folder, HWND owner) {
  BROWSEINFO bi;
  bi.hwndOwner = owner;
  bi.lpszTitle = std::string(title);
  if (folder) bi.startFolder = WiSlashes(*folder);
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  const std::optional<std::string> chosen = SHBrowseForFolder(bi);
  if (!chosen) return {};
  std::string path = WiSlashes(*chosen);
  // The closing slash lets a file name be appended directly. A drive root such as "C:/" already
  // has one, and a path longer than 258 characters is returned without it.
  if (!path.empty() && path.size() <= 258 && path.back() != '/') path += '/';
  return path;
}

void wiprintsetup() {
  PRINTDLG pd;
  pd.hwndOwner = wiMainState().main;
  pd.Flags = PD_PRINTSETUP | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  if (!PrintDlg(&pd)) return;
  // The choice is kept in the program's own profile, where the hardcopy
  // reads it; no other program is told of it.
  WriteProfileString("windows", "device", pd.device + "," + pd.driver + "," + pd.port);
}

// The height test is strict: a screen exactly 1024 high still gets 8 points, and one 1200 high
// gets 7 only at high dpi.
int WiFixedFontPoints(int screen_height, bool high_dpi) { return screen_height > 1024 && high_dpi ? 7 : 8; }
int WiSansFontPoints(int screen_height) { return screen_height > 1024 ? 9 : 8; }

// The first window asked for fixes the size for all; hwnd is ignored afterwards.
HFONT wifixedfont(HWND hwnd) {
  SharedFonts& f = fonts();
  if (!f.fixed) {
    const RECT s = wiscreenrect();
    f.fixed = make_font(hwnd, WiFixedFontPoints(s.bottom - s.top, wihighdpi(hwnd)), FIXED_PITCH, "Courier New");
  }
  return f.fixed;
}

HFONT wisansfont(HWND hwnd) {
  SharedFonts& f = fonts();
  if (!f.sans) {
    const RECT s = wiscreenrect();
    f.sans = make_font(hwnd, WiSansFontPoints(s.bottom - s.top), VARIABLE_PITCH, "MS Sans Serif");
  }
  return f.sans;
}

void wisetfixedfont(HWND hwnd) {
  if (hwnd) SendMessage(hwnd, WM_SETFONT, static_cast<WPARAM>(wifixedfont(hwnd)), 0);
}
void wisetsansfont(HWND hwnd) {
  if (hwnd) SendMessage(hwnd, WM_SETFONT, static_cast<WPARAM>(wisansfont(hwnd)), 0);
}

// A fresh DC does not carry the window's font, so it is asked for and selected before measuring.
// If WM_GETFONT gives 0, the DC's own font is measured.
SIZE wicharcell(HWND hwnd) {
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ font = static_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
  SIZE cell{};
  SIZE ext{};
  if (GetTextExtentPoint32(dc, "abcdefghIJKLMNOP", &ext)) {
    // The average over the 16 sample letters, truncated: 135 pixels give 8.
    cell.cx = ext.cx / 16;
    cell.cy = ext.cy;
  } else {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    cell.cx = tm.tmAveCharWidth;
    // Differing average and maximum widths mean a proportional font, whose cell is widened by a
    // tenth: 10 becomes 11, but 7 stays 7 after truncation.
    if (tm.tmAveCharWidth != tm.tmMaxCharWidth) cell.cx = static_cast<int>(1.1 * tm.tmAveCharWidth);
    cell.cy = tm.tmHeight + tm.tmExternalLeading;
  }
  // The old font must go back before the DC is released.
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return cell;
}

int witextwidth(std::optional<std::string_view> text, HWND hwnd) {
  if (!text) return 0;
  const HDC dc = GetDC(hwnd);
  SIZE ext{};
  GetTextExtentPoint32(dc, *text, &ext);
  ReleaseDC(hwnd, dc);
  return ext.cx;
}

// This is an equality, not a threshold: 96 and 144 dpi both give false.
bool wihighdpi(HWND hwnd) {
  const HDC dc = GetDC(hwnd);
  const bool high = GetDeviceCaps(dc, LOGPIXELSX) == 120 && GetDeviceCaps(dc, LOGPIXELSY) == 120;
  ReleaseDC(hwnd, dc);
  return high;
}

RECT wiscreenrect() {
  RECT r;
  if (!GetWindowRect(GetDesktopWindow(), &r)) return RECT{0, 0, 1024, 768};
  return r;
}

// Moves the rectangle without resizing it. Left and top are corrected last, so they win when it is
// larger than the screen: on a 1024 wide screen, 100..1300 first becomes -176..1024, then 0..1200.
void wikeeponscreen(RECT& rect) {
  const RECT s = wiscreenrect();
  auto shift = [&rect](int dx, int dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
  };
  if (rect.right >= s.right) shift(s.right - rect.right, 0);
  if (rect.bottom > s.bottom) shift(0, s.bottom - rect.bottom);
  if (rect.left < s.left) shift(s.left - rect.left, 0);
  if (rect.top < s.top) shift(0, s.top - rect.top);
}

std::optional<std::string> wilistitem(int index, HWND list) {
  if (index < 0) return std::nullopt;
  const LRESULT n = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // Covers LB_ERR as well as an empty item, so an item without text also yields nullopt.
  if (n <= 0) return std::nullopt;
  // LB_GETTEXT writes a terminating NUL too; the extra character makes room for it and the resize
  // below drops it.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The -1 for no selection can go straight to wilistitem, which answers it with nullopt.
int wilistcursel(HWND list) {
  const LRESULT i = SendMessage(list, LB_GETCURSEL, 0, 0);
  return i < 0 ? -1 : static_cast<int>(i);
}

void witooltip(HWND owner, HWND control, std::string_view text, HWND tooltip) {
  if (!tooltip || !control) return;
  // The view need not end in a NUL, which lpszText requires; the copy has to live until
  // SendMessage returns.
  const std::string t(text);
  TOOLINFO ti;
  // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch the control's
  // mouse messages itself, so nothing has to relay them.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = owner;
  ti.uId = static_cast<std::uintptr_t>(control);
  ti.lpszText = t.c_str();
  SendMessage(tooltip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

// The class numbers must stay in step with the switch in wimsgbox.
std::string_view wimsgcaption(int32_t cls) {
  switch (cls) {
    case 100: return "Information";
    case 101: return "Warning";
    case 102: return "Error";
    case 110: return "Help";
    default: return "";
  }
}

void wimsgbox(int32_t cls, std::string_view text) {
  std::string body(ui::trimmed(text));
  body += "\r\n";
  // An unknown class keeps this icon, but gets an empty caption and no beep.
  UINT icon = MB_ICONERROR;
  switch (cls) {
    case 100: icon = MB_ICONINFORMATION; break;
    case 101: icon = MB_ICONWARNING; break;
    case 102: Beep(440, 100); break;
    case 110: icon = MB_ICONQUESTION; break;
    default: break;
  }
  // With no owner window, the box disables none of the program's windows; the call returns once it
  // is closed.
  MessageBox(0, body, wimsgcaption(cls), MB_OK | icon);
}

}  // namespace frontend
