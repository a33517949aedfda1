#pragma once
// Our own window system: windows and their classes, a message queue, the
// standard controls (edit, list box, combo box, buttons, static, tooltips),
// dialogs made from templates in dialog units with the dialog manager, menus,
// drawing contexts on cairo with text through pango, bitmaps, message boxes,
// file, folder and printer choosers, a printer context, a clipboard and a
// profile store.
//
// One implementation has two faces: headless (no display: every top-level
// window is an image that can be written as PNG, and an event script or the
// driving interface of drive.h does what a user does) and on screen (each
// top-level window an X11 window showing the same pixels, mouse and keys from
// the X server). The calls, messages and constants carry the names and the
// values by which programs written for the Windows user interface know them.
//
// Texts are passed as std::string_view; pointers travel in LPARAM as the
// messages of the controls expect (a NUL-terminated text for WM_SETTEXT,
// LB_ADDSTRING and their kin, a buffer for WM_GETTEXT and LB_GETTEXT).
//
// This library (platform_win) uses only platform/sys beside X11, cairo and
// pango; the front ends and the screen and printer drivers are built on it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;

// Handles: one number space for windows, menus, contexts and drawing objects,
// so that a handle of one kind is never mistaken for another. 0 is none.
using HANDLE = std::int32_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HFONT = HANDLE;
using HBRUSH = HANDLE;
using HPEN = HANDLE;
using HBITMAP = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HINSTANCE = HANDLE;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct POINT {
  std::int32_t x = 0, y = 0;
};
struct SIZE {
  std::int32_t cx = 0, cy = 0;
};
struct RECT {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  POINT pt{};
  // Shift and control state of an input message when it was made (MK_SHIFT,
  // MK_CONTROL); GetKeyState reports it while the message is handled.
  UINT keys = 0;
};

constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
  return static_cast<WPARAM>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<std::int32_t>((static_cast<unsigned>(lo) & 0xFFFFu) |
                                                       ((static_cast<unsigned>(hi) & 0xFFFFu) << 16)));
}
constexpr LRESULT MAKELONG(unsigned lo, unsigned hi) { return static_cast<LRESULT>(MAKEWPARAM(lo, hi)); }
constexpr unsigned LOWORD(std::uintptr_t v) { return static_cast<unsigned>(v & 0xFFFFu); }
constexpr unsigned HIWORD(std::uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFFu); }
constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(v & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// ---------------------------------------------------------------- messages
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
               WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
               WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012,
               WM_ERASEBKGND = 0x0014, WM_SHOWWINDOW = 0x0018, WM_WININICHANGE = 0x001A,
               WM_SETCURSOR = 0x0020, WM_DRAWITEM = 0x002B, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031,
               WM_NOTIFY = 0x004E, WM_NCDESTROY = 0x0082, WM_GETDLGCODE = 0x0087, WM_NCLBUTTONDOWN = 0x00A1,
               WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
               WM_SYSKEYUP = 0x0105, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111,
               WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
               WM_INITMENU = 0x0116,
               WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F, WM_CTLCOLORMSGBOX = 0x0132,
               WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134, WM_CTLCOLORBTN = 0x0135,
               WM_CTLCOLORDLG = 0x0136, WM_CTLCOLORSCROLLBAR = 0x0137, WM_CTLCOLORSTATIC = 0x0138,
               WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
               WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
               WM_MOUSEWHEEL = 0x020A, WM_PARENTNOTIFY = 0x0210, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
               WM_CLEAR = 0x0303, WM_QUERYNEWPALETTE = 0x030F, WM_PALETTECHANGED = 0x0311,
               WM_HOTKEY = 0x0312, WM_USER = 0x0400;

// Mouse-message key flags.
// WM_MOUSEWHEEL: the keys in the low word, the turn in the high word (a
// signed multiple of WHEEL_DELTA, positive away from the user).
constexpr int WHEEL_DELTA = 120;
constexpr UINT MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;

// WM_VSCROLL and WM_HSCROLL, sent to a window by its own scroll bar: the
// request in the low word (the position in the high word for the thumb).
constexpr unsigned SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                   SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;
constexpr unsigned SB_LINELEFT = SB_LINEUP, SB_LINERIGHT = SB_LINEDOWN, SB_PAGELEFT = SB_PAGEUP,
                   SB_PAGERIGHT = SB_PAGEDOWN;
constexpr int SB_HORZ = 0, SB_VERT = 1;

// Virtual keys.
constexpr UINT VK_LBUTTON = 0x01, VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_MENU = 0x12, VK_CAPITAL = 0x14, VK_F16 = 0x7F,
               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
               VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71, VK_F4 = 0x73, VK_F10 = 0x79, VK_F12 = 0x7B;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000,
                WS_MINIMIZE = 0x20000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000,
                WS_MAXIMIZE = 0x01000000, WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000,
                WS_DLGFRAME = 0x00400000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000,
                WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000, WS_GROUP = 0x00020000,
                WS_TABSTOP = 0x00010000, WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000,
                WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x0001, WS_EX_NOPARENTNOTIFY = 0x0004, WS_EX_TOPMOST = 0x0008,
                WS_EX_LEFT = 0x0000, WS_EX_TOOLWINDOW = 0x0080;
constexpr DWORD CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_CLASSDC = 0x0040;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
              SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9;
// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;

// Get/SetWindowLongPtr.
constexpr int GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWLP_ID = -12, GWL_STYLE = -16,
              GWL_EXSTYLE = -20, GWLP_USERDATA = -21, DWLP_MSGRESULT = 0, DWLP_DLGPROC = 8,
              DWLP_USER = 16;
constexpr int GWL_WNDPROC = GWLP_WNDPROC, GWL_ID = GWLP_ID, GWL_USERDATA = GWLP_USERDATA;

// Broadcast target of SendMessage and PostMessage: every top-level window.
constexpr HWND HWND_BROADCAST = 0xFFFF;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001;

// Errors (GetLastError).
constexpr DWORD ERROR_SUCCESS = 0, ERROR_INVALID_HANDLE = 6, ERROR_NOT_ENOUGH_MEMORY = 8,
                ERROR_INVALID_PARAMETER = 87, ERROR_CLASS_ALREADY_EXISTS = 1410,
                ERROR_CLASS_DOES_NOT_EXIST = 1411, ERROR_INVALID_WINDOW_HANDLE = 1400,
                ERROR_INVALID_MENU_HANDLE = 1401, ERROR_RESOURCE_NAME_NOT_FOUND = 1814,
                ERROR_CANNOT_FIND_WND_CLASS = 1407, ERROR_PRINT_CANCELLED = 63;

// ---------------------------------------------------------------- edit
constexpr DWORD ES_LEFT = 0x0000, ES_MULTILINE = 0x0004, ES_UPPERCASE = 0x0008,
                ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020, ES_AUTOVSCROLL = 0x0040,
                ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100, ES_READONLY = 0x0800,
                ES_WANTRETURN = 0x1000;
constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_SCROLLCARET = 0x00B7,
               EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9, EM_GETLINECOUNT = 0x00BA,
               EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1, EM_REPLACESEL = 0x00C2,
               EM_GETLINE = 0x00C4, EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = 0x00C5,
               EM_LINESCROLL = 0x00B6, EM_LINEFROMCHAR = 0x00C9, EM_GETFIRSTVISIBLELINE = 0x00CE,
               EM_SETREADONLY = 0x00CF, EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300,
               EN_UPDATE = 0x0400, EN_ERRSPACE = 0x0500, EN_MAXTEXT = 0x0501;

// ---------------------------------------------------------------- list box
constexpr DWORD LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_MULTIPLESEL = 0x0008,
                LBS_HASSTRINGS = 0x0040, LBS_NOINTEGRALHEIGHT = 0x0100,
                LBS_EXTENDEDSEL = 0x0800, LBS_STANDARD = 0x00A00003;
constexpr UINT LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
               LB_RESETCONTENT = 0x0184, LB_SETSEL = 0x0185, LB_SETCURSEL = 0x0186,
               LB_GETSEL = 0x0187, LB_GETCURSEL = 0x0188, LB_GETTEXT = 0x0189,
               LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B, LB_SELECTSTRING = 0x018C,
               LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F, LB_GETSELCOUNT = 0x0190,
               LB_GETSELITEMS = 0x0191, LB_SETTOPINDEX = 0x0197, LB_GETITEMRECT = 0x0198,
               LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A, LB_SELITEMRANGE = 0x019B,
               LB_SETANCHORINDEX = 0x019C, LB_GETANCHORINDEX = 0x019D,
               LB_SETCARETINDEX = 0x019E, LB_GETCARETINDEX = 0x019F, LB_GETITEMHEIGHT = 0x01A1,
               LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2;
constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2), LBN_SELCHANGE = 1, LBN_DBLCLK = 2,
               LBN_SELCANCEL = 3, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;

// ---------------------------------------------------------------- combo box
constexpr DWORD CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003,
                CBS_SORT = 0x0100, CBS_HASSTRINGS = 0x0200;
constexpr UINT CB_ADDSTRING = 0x0143, CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146,
               CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148, CB_GETLBTEXTLEN = 0x0149,
               CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B, CB_FINDSTRING = 0x014C,
               CB_SELECTSTRING = 0x014D, CB_SETCURSEL = 0x014E, CB_SHOWDROPDOWN = 0x014F,
               CB_GETITEMHEIGHT = 0x0154, CB_GETDROPPEDSTATE = 0x0157,
               CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2;
constexpr UINT CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4,
               CBN_EDITCHANGE = 5, CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8,
               CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10;

// ---------------------------------------------------------------- buttons
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2,
                BS_AUTOCHECKBOX = 0x3, BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6,
                BS_GROUPBOX = 0x7, BS_AUTORADIOBUTTON = 0x9, BS_OWNERDRAW = 0xB,
                BS_TYPEMASK = 0xF;
constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2,
               BM_SETSTATE = 0x00F3, BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;
constexpr LRESULT BST_PUSHED = 0x4, BST_FOCUS = 0x8;
constexpr UINT BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_DBLCLK = 5;

// ---------------------------------------------------------------- static
constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ETCHEDFRAME = 0x12,
                SS_TYPEMASK = 0x1F, SS_NOPREFIX = 0x80;

// ---------------------------------------------------------------- owner draw
constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4;
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8,
               ODS_FOCUS = 0x10;
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = 0;
  HDC hDC = 0;
  RECT rcItem{};
  std::uintptr_t itemData = 0;
};

// ---------------------------------------------------------------- tooltips
constexpr char TOOLTIPS_CLASS[] = "tooltips_class32";
constexpr DWORD TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02;
constexpr UINT TTF_IDISHWND = 0x0001, TTF_SUBCLASS = 0x0010;
constexpr UINT TTM_ADDTOOL = WM_USER + 4, TTM_DELTOOL = WM_USER + 5, TTM_GETTOOLCOUNT = WM_USER + 13;
// A tool text that the owner supplies when asked (WM_NOTIFY with TTN_GETDISPINFO).
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));
constexpr UINT TTN_GETDISPINFO = static_cast<UINT>(-520);
struct TOOLINFO {
  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = 0;
  std::uintptr_t uId = 0;
  RECT rect{};
  HINSTANCE hinst = 0;
  const char* lpszText = nullptr;
};
struct NMHDR {
  HWND hwndFrom = 0;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
};
struct NMTTDISPINFO {
  NMHDR hdr;
  std::string text;  // filled by the owner
};

// ---------------------------------------------------------------- dialogs
constexpr DWORD DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, DS_CENTER = 0x800;
constexpr UINT DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
constexpr unsigned DC_HASDEFID = 0x534B;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
                  DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
                  DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;

// One control of a dialog template; x, y, cx and cy are dialog units.
struct DLGITEMTEMPLATE {
  std::string className;  // "button", "edit", "listbox", "combobox", "static", ...
  std::string text;
  int id = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
};
// A dialog template: place and size in dialog units; with DS_SETFONT the
// face and point size give the font of the dialog and of its dialog units.
struct DLGTEMPLATE {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string fontFace = "MS Sans Serif";
  int pointSize = 8;
  std::vector<DLGITEMTEMPLATE> items;
};

// ---------------------------------------------------------------- menus
constexpr UINT MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_STRING = 0x0000,
               MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
               MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_POPUP = 0x0010,
               MF_SEPARATOR = 0x0800;
constexpr UINT MF_ERROR = 0xFFFFFFFFu;

// ---------------------------------------------------------------- metrics
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
              SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15,
              SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
              SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXFRAME = 32, SM_CYFRAME = 33;
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2,
              COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
              COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9,
              COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
              COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
              COLOR_BTNHIGHLIGHT = 20;

// ---------------------------------------------------------------- GDI
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3,
              BLACK_BRUSH = 4, NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
              OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
              DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17;
constexpr int FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0,
                CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0, DEFAULT_PITCH = 0, FIXED_PITCH = 1,
                VARIABLE_PITCH = 2, FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20,
                FF_MODERN = 0x30;
constexpr int TECHNOLOGY = 2, DT_RASDISPLAY = 1, DT_RASPRINTER = 2;
constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
              NUMCOLORS = 24, LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110,
              PHYSICALHEIGHT = 111;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5;
// Raster operations of line drawing (SetROP2).
constexpr int R2_NOT = 6, R2_COPYPEN = 13;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
constexpr int STARTDOC = 10, NEWFRAME = 1, ENDDOC = 11, ABORTDOC = 2, SP_ERROR = -1;

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  unsigned char tmPitchAndFamily = 0;
};
struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};
struct DOCINFO {
  std::string lpszDocName;
  std::string lpszOutput;
};

// ---------------------------------------------------------------- boxes
constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
               MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF, MB_ICONHAND = 0x10,
               MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
               MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
               MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0, MB_APPLMODAL = 0x0,
               MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_MODEMASK = 0x3000;

// ---------------------------------------------------------------- resources
constexpr int IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
              IDC_UPARROW = 32516, IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643,
              IDC_SIZEWE = 32644, IDC_SIZENS = 32645, IDC_SIZEALL = 32646, IDC_NO = 32648,
              IDC_APPSTARTING = 32650, IDC_HELP = 32651;
constexpr int IDI_APPLICATION = 32512, IDI_HAND = 32513, IDI_QUESTION = 32514,
              IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516;
constexpr UINT CF_TEXT = 1;

// ================================================================ set-up

// Which face the window system shows. Headless is the start; StartScreen
// switches to the X server that `display` names (DISPLAY when empty).
enum class Face { Headless, Screen };
Face CurrentFace();
// Opens the X display; false (and the reason) when none can be reached.
bool StartScreen(std::string_view display, std::string* reason);
// True when DISPLAY names an X server that answers.
bool DisplayReachable(std::string* reason);

// The desktop: the X screen's size on screen, 1024 by 768 headless.
void SetDesktopSize(int width, int height);
// The milliseconds clock that double clicks and the repeat of a press held
// on a scroll bar follow (a steady clock when none is given); for tests.
void SetMillisecondClock(std::function<std::uint64_t()> clock);
// Pixels per inch of the display (96 or 120).
void SetDisplayDpi(int dpi);
// Bits per pixel that the display reports (24 at start; 1 for a two-colour display).
void SetDisplayColourBits(int bits);
// The host's version word (GetVersion): the major version in the low byte,
// the minor in the next; the high bit marks the old host without menu bars.
void SetVersionWord(DWORD version);
DWORD GetVersion();

// ================================================================ windows

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  std::string lpszMenuName;
  std::string lpszClassName;
};
ATOM RegisterClass(const WNDCLASS& wc);
BOOL GetClassInfo(HINSTANCE instance, std::string_view className, WNDCLASS* out);
BOOL UnregisterClass(std::string_view className, HINSTANCE instance);
// Makes the next `count` class registrations fail (0 turns it off).
void FailClassRegistrations(int count);

HWND CreateWindowEx(DWORD exStyle, std::string_view className, std::string_view windowName,
                    DWORD style, int x, int y, int width, int height, HWND parent,
                    HMENU menuOrId, HINSTANCE instance = 0, LPARAM createParam = 0);
HWND CreateWindow(std::string_view className, std::string_view windowName, DWORD style, int x,
                  int y, int width, int height, HWND parent, HMENU menuOrId,
                  HINSTANCE instance = 0, LPARAM createParam = 0);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL UpdateWindow(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT cmd);  // GW_OWNER
constexpr UINT GW_HWNDFIRST = 0, GW_HWNDNEXT = 2, GW_OWNER = 4, GW_CHILD = 5;
HWND GetAncestor(HWND hwnd, UINT flags);
constexpr UINT GA_PARENT = 1, GA_ROOT = 2;
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND WindowFromPoint(POINT screen);
BOOL IsChild(HWND parent, HWND hwnd);
// Children of a window in z-order (creation order); top-level windows for 0.
std::vector<HWND> ChildWindows(HWND parent);

int GetWindowTextLength(HWND hwnd);
std::string GetWindowText(HWND hwnd);
int GetWindowText(HWND hwnd, char* buffer, int size);
BOOL SetWindowText(HWND hwnd, std::string_view text);
BOOL SetDlgItemText(HWND dialog, int id, std::string_view text);
std::string GetDlgItemText(HWND dialog, int id);
std::string GetClassName(HWND hwnd);

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG_PTR GetWindowLong(HWND hwnd, int index) { return GetWindowLongPtr(hwnd, index); }
inline LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  return SetWindowLongPtr(hwnd, index, value);
}
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
short GetKeyState(int vk);

int GetSystemMetrics(int index);
DWORD GetSysColor(int index);
BOOL SetForegroundWindow(HWND hwnd);

DWORD GetLastError();
void SetLastError(DWORD error);
int MulDiv(int number, int numerator, int denominator);

// ================================================================ queue

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM w, LPARAM l);
// Waits for a message: 0 for WM_QUIT, else 1. Headless, an empty queue runs
// the event script's next line; see SetStallHandler for a wait nothing answers.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Waits until the queue holds a message (headless: runs the event script's
// next line); false when nothing more can come.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
// The handling a plain message loop gives a message: the dialog manager of
// the dialog that holds its window, else translation and dispatch.
void ProcessMessage(const MSG& msg);
// Dispatches what is in the queue until it is empty (the script is not run).
void PumpUntilIdle();

// Called when a wait has nothing that can answer it: the event script is
// exhausted while a modal loop (dialog, box) waits. After the handler
// returns, the wait ends with WM_QUIT. The default writes the reason to
// standard error.
using StallHandler = std::function<void(std::string_view reason)>;
StallHandler SetStallHandler(StallHandler handler);

// Input as the user makes it: presses at a screen point (to the window under
// it), key strokes (to the focused window, or to the open menu), with
// MK_SHIFT, MK_CONTROL and kKeyAlt. Alt+F4 closes the focused window's
// top-level window.
constexpr UINT kKeyAlt = 0x0100;
void InjectButton(POINT screen, bool down, UINT keys, bool doubleClick = false);
void InjectMouseMove(POINT screen, UINT keys);
void InjectKey(UINT vk, bool down, UINT keys);
void InjectChar(char c, UINT keys);
// A turn of the mouse wheel at a screen point (to the window under it):
// `notches` away from the user when positive.
void InjectWheel(POINT screen, int notches, UINT keys);

// ================================================================ dialogs

// The program's dialog templates by name (its resources).
void AddDialogTemplate(std::string_view name, DLGTEMPLATE tmpl);
const DLGTEMPLATE* FindDialogTemplate(std::string_view name);
HWND CreateDialogParam(HINSTANCE instance, std::string_view templateName, HWND owner,
                       DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DLGTEMPLATE& tmpl, HWND owner,
                               DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE instance, std::string_view templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATE& tmpl, HWND owner,
                               DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM w, LPARAM l);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, RECT* rect);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// True while `dialog` runs modally (DialogBoxParam).
bool IsModalDialog(HWND dialog);

// ================================================================ menus

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, std::string_view text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup,
                std::string_view text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup,
                std::string_view text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Returns the previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED) or -1.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Returns the previous check state or -1.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// Where an entry of a window's menu bar lies, in screen coordinates.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect);

// ================================================================ drawing

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC CreateCompatibleDC(HDC dc);
// A printer context; `driver`, `device` and `port` as the profile's device
// entry names them.
HDC CreateDC(std::string_view driver, std::string_view device, std::string_view port,
             const void* devmode);
BOOL DeleteDC(HDC dc);
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, std::string_view face);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH GetSysColorBrush(int index);
HPEN CreatePen(int style, int width, COLORREF colour);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap of 16 colours: one palette index (0..15) per pixel, rows top down.
HBITMAP CreateBitmap16(int width, int height, const COLORREF palette[16],
                       const std::vector<std::uint8_t>& indices);
// A bitmap of straight RGBA bytes, rows top down.
HBITMAP CreateBitmapRGBA(int width, int height, const std::vector<std::uint8_t>& rgba);
BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size);
// Writes a bitmap as a PNG file.
bool SaveBitmapPng(HBITMAP bitmap, const std::string& path);
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
int GetDeviceCaps(HDC dc, int index);
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
// Copies the source rectangle scaled to the destination rectangle.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop);
// Filled polygons (the brush inside, the pen on the outline, alternate
// filling), line raster operations (R2_NOT inverts what lies under the line)
// and the focus rectangle (drawn by inverting; twice erases it).
BOOL Polygon(HDC dc, const POINT* points, int count);
int SetROP2(HDC dc, int mode);
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Palettes: one logical palette of up to 256 entries; a colour value with
// the high byte 2 (PALETTERGB) names the RGB colour it carries; 8-bit
// device-dependent bitmaps take their indices through the palette last
// realised (black for an index no palette sets).
using HPALETTE = HANDLE;
struct PALETTEENTRY {
  std::uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
struct LOGPALETTE {
  std::uint16_t palVersion = 0x300;
  std::vector<PALETTEENTRY> palPalEntry;
};
constexpr COLORREF PALETTERGB(unsigned r, unsigned g, unsigned b) { return 0x02000000u | RGB(r, g, b); }
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Returns the number of entries that changed since the last realisation.
UINT RealizePalette(HDC dc);
COLORREF GetNearestColor(HDC dc, COLORREF colour);
// A device-dependent bitmap: 1 plane of 8 bits per pixel (palette indices),
// or 24 bits (blue, green, red); rows padded to 16 bits, top down.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// The scroll bars of a window (WS_VSCROLL, WS_HSCROLL): the range, page
// and position of edit controls (lines; columns across) and list boxes
// (lines). A press on an arrow scrolls a line, on the trough a page, and the
// thumb follows the mouse while it is held; each sends the window
// WM_VSCROLL or WM_HSCROLL.
constexpr UINT SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10, SIF_ALL = 0x17;
struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = SIF_ALL;
  int nMin = 0, nMax = 0;
  UINT nPage = 0;
  int nPos = 0, nTrackPos = 0;
};
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int GetScrollPos(HWND hwnd, int bar);
// Where the parts of a window's scroll bar lie on the screen (the thumb
// only when the range is longer than the page).
struct ScrollBarRects {
  RECT bar{}, up{}, down{}, thumb{};
  bool thumb_shown = false;
};
bool ScrollBarPlaces(HWND hwnd, int bar, ScrollBarRects* out);

// Moves a window's client contents by (dx, dy) pixels; the uncovered strip
// keeps what it had until the window is painted again.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// Enhanced metafiles recorded in memory: the context draws nowhere and
// keeps the list of calls made on it ("Polyline 3", "Polygon 4", "TextOut
// 5", "BitBlt 1x200", "FillRect", "SelectPalette", "SetTextColor").
using HENHMETAFILE = HANDLE;
HDC CreateEnhMetaFile(HDC reference, const char* file, const RECT* frame, std::string_view description);
HENHMETAFILE CloseEnhMetaFile(HDC dc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The calls recorded on an open metafile context or in a closed metafile.
std::vector<std::string> MetafileCalls(HANDLE dcOrMetafile);
std::string MetafileDescription(HANDLE dcOrMetafile);

// Printer documents and pages.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
// The old printer escapes: STARTDOC (input the document name), NEWFRAME, ENDDOC.
int Escape(HDC dc, int escape, int count, const char* input, void* output);

// The bitmaps and icons of the program's resources by name.
void AddBitmapResource(std::string_view name, HBITMAP bitmap);
HBITMAP LoadBitmap(HINSTANCE instance, std::string_view name);
void AddIconResource(std::string_view name);
HICON LoadIcon(HINSTANCE instance, std::string_view name);
HICON LoadIcon(HINSTANCE instance, int id);
HCURSOR LoadCursor(HINSTANCE instance, int id);
// A window class's cursor (GCLP_HCURSOR) through one of its windows.
constexpr int GCLP_HCURSOR = -12;
LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);
// System-wide hot keys (recorded; WM_HOTKEY when one is pressed).
constexpr UINT MOD_ALT = 0x1, MOD_CONTROL = 0x2, MOD_SHIFT = 0x4;
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
BOOL UnregisterHotKey(HWND hwnd, int id);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Sounds are recorded: (frequency, milliseconds); MessageBeep records (type, 0).
BOOL Beep(DWORD frequency, DWORD duration);
BOOL MessageBeep(UINT type);
struct BeepRecord {
  DWORD frequency = 0;
  DWORD duration = 0;
  bool message_beep = false;
};
const std::vector<BeepRecord>& Beeps();

// Writes a top-level window (with its caption, menu bar and visible
// children) as a PNG file, or for a child window its rectangle of that
// picture; false when the window or the file fails.
bool Screenshot(HWND hwnd, const std::string& path);
// The RGB pixel of a top-level window's last drawing at (x, y) in window
// coordinates, drawing it first; CLR_INVALID outside.
COLORREF ScreenshotPixel(HWND hwnd, int x, int y);

// ================================================================ boxes, choosers

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);
struct MessageBoxRecord {
  HWND owner = 0;
  std::string caption;
  std::string text;
  UINT icon = 0;      // MB_ICON... bits
  UINT modality = 0;  // MB_APPLMODAL, MB_SYSTEMMODAL, MB_TASKMODAL
  UINT buttons = 0;   // MB_OK, MB_OKCANCEL, ...
  int answer = 0;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
// Headless answers, taken in order; an empty queue answers with the box's
// first button (OK for MB_OK and MB_OKCANCEL).
void QueueMessageBoxAnswer(int answer);

constexpr DWORD OFN_READONLY = 0x1, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000,
                OFN_EXPLORER = 0x80000;
struct OPENFILENAME {
  DWORD lStructSize = 88;
  HWND hwndOwner = 0;
  std::string lpstrFilter;  // "description|pattern|..." or NUL separated
  DWORD nFilterIndex = 0;
  std::string lpstrFile;  // in: proposed name; out: chosen path
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  std::string lpstrDefExt;
  DWORD Flags = 0;
  int nFileOffset = 0;     // out: where the file name starts in lpstrFile
  int nFileExtension = 0;  // out: where the extension starts (0 for none)
};
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
struct BROWSEINFO {
  HWND hwndOwner = 0;
  std::string lpszTitle;
  std::string startFolder;
  UINT ulFlags = 0;
};
constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
// The chosen folder, or none when cancelled.
std::optional<std::string> SHBrowseForFolder(const BROWSEINFO& info);
constexpr DWORD PD_PRINTSETUP = 0x40, PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8,
                PD_HIDEPRINTTOFILE = 0x100000, PD_RETURNDC = 0x100;
struct PRINTDLG {
  DWORD lStructSize = 66;
  HWND hwndOwner = 0;
  DWORD Flags = 0;
  // out: the chosen printer
  std::string device, driver, port;
};
BOOL PrintDlg(PRINTDLG* pd);
// Headless answers of the choosers, in order; an empty queue cancels.
void QueueFileAnswer(std::optional<std::string> path);
// The next file chooser is shown as its dialog even headless, for the
// event script to use as a user does (its list, name field and file types).
void QueueFileChooserShown();
void QueueFolderAnswer(std::optional<std::string> path);
void QueuePrinterAnswer(std::optional<std::string> deviceDriverPort);
// One file type of a chooser's filter: its description and its patterns
// (separated by ";").
struct FileFilter {
  std::string description;
  std::string patterns;
  bool operator==(const FileFilter&) const = default;
};
// The pairs of a filter "description|pattern|..." (or NUL separated), with
// "All files" added when no pair takes every file.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// Whether a file name matches one of the patterns (any case).
bool FileFilterMatches(std::string_view patterns, std::string_view name);
struct ChooserRecord {
  char kind = 'F';  // 'F' file, 'D' folder, 'P' printer
  HWND owner = 0;
  std::string title;
  std::string start;
  std::optional<std::string> answer;
  std::vector<FileFilter> filters;  // a file chooser's file types
  std::size_t filter = 0;           // the one chosen at the start
};
const std::vector<ChooserRecord>& Choosers();

// Clipboard text.
BOOL IsClipboardFormatAvailable(UINT format);
void SetClipboardText(std::string_view text);
std::optional<std::string> GetClipboardText();

// The profile store: the program's own ini file (none: kept in memory).
void SetProfileFile(std::string path);
int GetProfileString(std::string_view section, std::string_view key, std::string_view def,
                     std::string* out, int size);
BOOL WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

// The printer: page size and resolution of printer contexts, where finished
// documents are written (each page as NAME-N.png and the document as
// NAME.pdf), and failures of the document and page calls for tests.
void SetPrinterPage(int width, int height, int dpi);
void SetPrinterOutputDirectory(std::string directory);
const std::string& PrinterOutputDirectory();
enum class PrinterCall { CreateDC, StartDoc, StartPage, EndPage, EndDoc };
// The `nth` next call of that kind (1 = the next) fails.
void FailPrinterCall(PrinterCall call, int nth);
struct PrintedText {
  int x = 0, y = 0;
  std::string text;
};
struct PrintedDocument {
  std::string name;
  std::vector<std::vector<PrintedText>> pages;
  bool ended = false;  // EndDoc reached; false for an abandoned document
};
const std::vector<PrintedDocument>& PrintedDocuments();

}  // namespace platform::win
