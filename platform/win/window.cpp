// Windows and their classes: the handle table, creation and destruction,
// texts, styles, rectangles, parents and owners, show, enable, focus, window
// procedures and their subclass chains, default processing, the desktop and
// the system metrics.

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/win/internal.h"

namespace platform::win {
namespace detail {

// The single State lives in a function-local static, so it is built on the first call and does not
// depend on the order in which static objects of other files are constructed.
State& state() {
  static State s;
  return s;
}

// An installed clock replaces real time entirely. The fallback is a steady clock, which changes to
// the wall clock do not disturb; its starting point is arbitrary, so compare two readings rather
// than reading one as a date.
std::uint64_t now_ms() {
  if (state().clock) return state().clock();
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The counter moves forward with each call and the number of a destroyed window is not handed
// back, so an old handle fails its lookup instead of reaching a newer window.
HANDLE new_handle() { return state().next_handle++; }

// Folds ASCII letters alone and ignores the locale, so a class name gives the same key everywhere.
std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// A window marked destroyed may still sit in the table until DestroyWindow sweeps it; it counts as
// gone here. The pointer is good until that sweep, which is why callers look the handle up again
// after sending a message.
Window* peek_window(HWND h) {
  auto& ws = state().windows;
  auto it = ws.find(h);
  if (it == ws.end() || it->second->destroyed) return nullptr;
  return it->second.get();
}

// For handles passed in by a caller, where a bad one must show in GetLastError. Internal probes
// use peek_window so that they leave the last error alone.
Window* find(HWND h) {
  Window* w = peek_window(h);
  if (!w) state().last_error = ERROR_INVALID_WINDOW_HANDLE;
  return w;
}

// Folds the window's class name but not the argument, so lower_name must already be in lower case.
bool is_class(HWND h, std::string_view lower_name) {
  Window* w = peek_window(h);
  return w && lower(w->class_name) == lower_name;
}

// Climbs parent links while the window is a child and does not follow owner links: a button inside
// a dialog gives the dialog, while a dialog owned by a main window gives itself. A link to a
// window that is gone gives 0.
HWND top_level_of(HWND h) {
  Window* w = peek_window(h);
  while (w && (w->style & WS_CHILD) && w->parent) w = peek_window(w->parent);
  return w ? w->handle : 0;
}

// Records the active window and asks for repainting; it sends no message and moves neither the
// focus nor the stacking order. A top of 0 leaves no window active.
void set_active(HWND top) {
  State& s = state();
  if (s.active == top) return;
  const HWND old = s.active;
  s.active = top;
  // The caption and the caret show which window is active.
  if (peek_window(old)) mark_dirty(old);
  if (peek_window(top)) mark_dirty(top);
}

// top_levels runs from the bottom window to the topmost, so moving a window to the end raises it.
// With [A, B, C] and B owned by A, raising for A gives [A, C, B]. The recursion then puts the
// windows owned by B above B.
void raise_owned(HWND owner) {
  State& s = state();
  std::vector<HWND> owned;
  // The owned windows are gathered before any is moved, because the second loop reorders the very
  // vector walked here.
  for (HWND t : s.top_levels)
    if (Window* o = peek_window(t); t != owner && o && o->owner == owner && (o->style & WS_VISIBLE))
      owned.push_back(t);
  for (HWND t : owned) {
    auto& v = s.top_levels;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    v.push_back(t);
    Window* o = peek_window(t);
    // The active window may change here: the last captioned, enabled window raised ends up active,
    // so a caller that wants another one active must set it afterwards.
    if (o && (o->style & WS_CAPTION) == WS_CAPTION && (o->style & WS_DISABLED) == 0) set_active(t);
    if (o && s.face == Face::Screen) screen_show(*o, !o->minimized);
    raise_owned(t);
  }
}

namespace {

// A captioned top-level window that is shown and enabled.
bool may_be_activated(const Window* t) {
  // WS_CAPTION is made of two style bits in Win32, so the masked value is compared with the whole
  // constant; a plain border must not pass for a caption.
  return t && !(t->style & WS_CHILD) && (t->style & WS_CAPTION) == WS_CAPTION && (t->style & WS_VISIBLE) &&
         !(t->style & WS_DISABLED);
}

// TOP becomes the active window with the keyboard focus: a dialog's back on
// the control that last had it, on X the input focus too.
void activate_with_focus(HWND top) {
  State& s = state();
  set_active(top);
  Window* t = peek_window(top);
  if (!t) return;
  // Focus already somewhere inside this window stays where it is.
  if (top_level_of(s.focus) != top) {
    // The remembered control may have been destroyed or moved to another parent since, so it is
    // checked before use; failing that, the window itself gets the focus.
    const HWND remembered = t->dialog ? t->dialog->focus : HWND{0};
    SetFocus(remembered && IsWindow(remembered) && IsChild(top, remembered) ? remembered : top);
  }
  // SetFocus sends messages, and a handler may destroy the window, hence the second lookup before
  // the pointer is used.
  if ((t = peek_window(top)) && s.face == Face::Screen) screen_focus(*t);
}

}  // namespace

void activate_by_press(HWND top) {
  State& s = state();
  Window* t = peek_window(top);
  // A disabled window, such as one blocked by a modal dialog, is neither raised nor activated by a
  // press. Pressing the window that is already active changes nothing.
  if (!may_be_activated(t) || s.active == top) return;
  auto& v = s.top_levels;
  v.erase(std::remove(v.begin(), v.end(), top), v.end());
  v.push_back(top);
  if (s.face == Face::Screen) screen_show(*t, !t->minimized);
  // Comes after the window itself has moved to the end, so its owned windows land above it, and
  // before the activation, which overrides an owned window that raise_owned made active.
  raise_owned(top);
  activate_with_focus(top);
}

// Activates without changing the stacking order. A minimized window is refused.
void take_activation(HWND top) {
  const Window* t = peek_window(top);
  if (may_be_activated(t) && !t->minimized) activate_with_focus(top);
}

// Call this while the leaving window is still recorded as active and still in the table, as
// destroy_tree and ShowWindow do; otherwise it does nothing. An owner that is still disabled is
// refused by take_activation and gets its turn in EnableWindow.
void activate_owner_of(HWND leaving) {
  const Window* w = peek_window(leaving);
  if (!w || (w->style & WS_CHILD) || state().active != leaving) return;
  const HWND owner = top_level_of(w->owner);
  if (owner && owner != leaving) take_activation(owner);
}

// Searches from the topmost window down. If a main window owns a disabled dialog that in turn owns
// an enabled message box, the result for the main window is the message box. A hidden owned window
// is skipped together with what it owns.
HWND enabled_owned(HWND owner) {
  const State& s = state();
  for (auto it = s.top_levels.rbegin(); it != s.top_levels.rend(); ++it) {
    const Window* o = peek_window(*it);
    if (!o || *it == owner || o->owner != owner || !(o->style & WS_VISIBLE)) continue;
    if (!(o->style & WS_DISABLED)) return *it;
    if (const HWND deeper = enabled_owned(*it)) return deeper;
  }
  return 0;
}

// The dirty flag is kept on the top-level window, so a change in one control marks the whole
// window that holds it.
void mark_dirty(HWND h) {
  if (Window* t = peek_window(top_level_of(h))) t->dirty = true;
}

int caption_height() { return 18; }
int menu_height() { return 19; }

// The widths 4, 3 and 1 are the same numbers GetSystemMetrics reports for SM_CXFRAME,
// SM_CXDLGFRAME and SM_CXBORDER, and must change together with them.
int frame_width(const Window& w) {
  if (w.style & WS_CHILD) return (w.style & WS_BORDER) ? 1 : 0;
  if (w.style & WS_THICKFRAME) return 4;
  if ((w.style & WS_CAPTION) || (w.style & WS_DLGFRAME) || (w.ex_style & WS_EX_DLGMODALFRAME))
    return 3;
  return (w.style & WS_BORDER) ? 1 : 0;
}

static bool has_caption(const Window& w) {
  return !(w.style & WS_CHILD) && (w.style & WS_CAPTION) == WS_CAPTION;
}

// Gives the client area's origin measured from the window's own corner. A captioned window with a
// 3 pixel frame and a one-row menu has x = 3 and y = 3 + 18 + 19 = 40. A menu bar that takes more
// rows pushes the client area further down.
POINT client_offset(const Window& w) {
  const int f = frame_width(w);
  POINT p{f, f};
  if (has_caption(w)) p.y += caption_height();
  if (w.menu && !(w.style & WS_CHILD)) p.y += menu_height() * menu_bar_rows(w);
  return p;
}

static SIZE client_size(const Window& w) {
  const POINT o = client_offset(w);
  const int f = frame_width(w);
  // The offset already holds the left and top frame, so the frame width is taken off once more for
  // the right and bottom. A 400 by 300 window with a caption and a sizing frame has offset (4, 22)
  // and a client area of 392 by 274.
  SIZE s{w.rect.right - w.rect.left - o.x - f, w.rect.bottom - w.rect.top - o.y - f};
  if (w.style & WS_VSCROLL) s.cx -= GetSystemMetrics(SM_CXVSCROLL);
  if (w.style & WS_HSCROLL) s.cy -= GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its own frame gets an empty client area instead of a negative size.
  s.cx = std::max(0, s.cx);
  s.cy = std::max(0, s.cy);
  return s;
}

// A child's rect is relative to its parent's client area, a top-level rect is in screen
// coordinates, so the recursion adds up the offsets on the way down. A child at (10, 20) in a
// window at (100, 100) with client offset (4, 22) appears at (114, 142).
RECT screen_rect(HWND h) {
  Window* w = peek_window(h);
  if (!w) return {};
  if (!(w->style & WS_CHILD) || !w->parent) return w->rect;
  const RECT pr = screen_rect(w->parent);
  Window* p = peek_window(w->parent);
  const POINT o = p ? client_offset(*p) : POINT{};
  const int x = pr.left + o.x, y = pr.top + o.y;
  return {x + w->rect.left, y + w->rect.top, x + w->rect.right, y + w->rect.bottom};
}

void notify_parent(HWND control, UINT code) {
  Window* w = peek_window(control);
  if (!w || !w->parent) return;
  // The control's id goes into the low word and the notification code into the high word. The
  // parent's handler runs before this returns and may destroy the control, so a caller should look
  // its window up again afterwards.
  SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(w->id), code),
              static_cast<LPARAM>(control));
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------- set-up

Face CurrentFace() { return state().face; }

void SetDesktopSize(int width, int height) {
  state().desktop_w = width;
  state().desktop_h = height;
}
void SetMillisecondClock(std::function<std::uint64_t()> clock) { state().clock = std::move(clock); }
// Zero or a negative value falls back to 96, so this setter stores a positive number in every
// case.
void SetDisplayDpi(int dpi) { state().dpi = dpi > 0 ? dpi : 96; }
void SetDisplayColourBits(int bits) { state().display_bits = bits > 0 ? bits : 24; }
void SetVersionWord(DWORD version) { state().version = version; }
DWORD GetVersion() { return state().version; }
DWORD GetLastError() { return state().last_error; }
void SetLastError(DWORD error) { state().last_error = error; }

// Returns -1 for a zero denominator, which is also a possible ordinary result. For 7 * 1 / 2 the
// quotient is 3 with remainder 1, and twice the remainder reaches 2, so the result is 4; for -7 it
// is -4.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product is formed in 64 bits, since two int values multiplied can exceed the range of int
  // before the division brings them back.
  const long long p = static_cast<long long>(number) * numerator;
  long long q = p / denominator, r = p % denominator;
  // rounds half away from zero
  if (2 * (r < 0 ? -r : r) >= (denominator < 0 ? -denominator : denominator))
    q += ((p < 0) != (denominator < 0)) ? -1 : 1;
  return static_cast<int>(q);
}

// The screen size comes from SetDesktopSize and the rest are fixed numbers. Caption and menu
// heights are taken from the functions that client_offset uses, so that layout and metrics agree.
// An unknown index gives 0.
int GetSystemMetrics(int index) {
  const State& s = state();
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return s.desktop_w;
    case SM_CYSCREEN: case SM_CYFULLSCREEN: return s.desktop_h;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return caption_height();
    case SM_CYMENU: return menu_height();
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: case COLOR_HIGHLIGHTTEXT: case COLOR_CAPTIONTEXT:
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: case COLOR_MENUTEXT: case COLOR_BTNTEXT: case COLOR_WINDOWFRAME:
      return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION: case COLOR_GRAYTEXT: case COLOR_BTNSHADOW:
      return RGB(128, 128, 128);
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    // COLOR_BTNFACE has no case of its own and gets this light grey, as does an unknown index.
    default: return RGB(192, 192, 192);
  }
}

// ---------------------------------------------------------------- classes

namespace detail {
void register_system_classes() {
  State& s = state();
  // A filled table means the work is done. For that reason this has to run before a program's
  // class is entered: one entry put in earlier would keep the system classes out.
  if (!s.classes.empty()) return;
  auto add = [&](const char* name, WNDPROC proc, UINT style) {
    WindowClass c;
    c.wc.lpszClassName = name;
    c.wc.lpfnWndProc = proc;
    c.wc.style = style;
    c.system = true;
    // The key is folded to lower case while the class keeps its spelling, so "combolbox" finds the
    // class named "ComboLBox".
    s.classes[lower(name)] = c;
  };
  add("edit", EditProc, CS_DBLCLKS);
  add("listbox", ListBoxProc, CS_DBLCLKS);
  add("ComboLBox", ListBoxProc, CS_DBLCLKS);
  add("combobox", ComboBoxProc, CS_DBLCLKS);
  add("button", ButtonProc, CS_DBLCLKS);
  add("static", StaticProc, 0);
  add(TOOLTIPS_CLASS, ToolTipProc, 0);
  add("#32770", DialogClassProc, 0);
}
}  // namespace detail

// Makes the next count calls of RegisterClass fail as if memory had run out. The count is used up
// before the arguments are checked, so a call with bad arguments consumes one too.
void FailClassRegistrations(int count) { state().fail_registrations = count; }

ATOM RegisterClass(const WNDCLASS& wc) {
  State& s = state();
  register_system_classes();
  if (s.fail_registrations > 0) {
    --s.fail_registrations;
    s.last_error = ERROR_NOT_ENOUGH_MEMORY;
    return 0;
  }
  const std::string key = lower(wc.lpszClassName);
  if (key.empty() || !wc.lpfnWndProc) {
    s.last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  auto it = s.classes.find(key);
  // A program may register a class under the name of a system class, and its entry then takes the
  // place of the system one. Windows that already exist are untouched, because they hold their own
  // copy of the procedure.
  if (it != s.classes.end() && !it->second.system) {
    s.last_error = ERROR_CLASS_ALREADY_EXISTS;
    return 0;
  }
  WindowClass c;
  c.wc = wc;
  s.classes[key] = c;
  // The value is never 0, which is the failure result. It is built from the table size: with eight
  // system classes and one of the program's it is 0xC009.
  return static_cast<ATOM>(0xC000 + (s.classes.size() & 0x3FFF));
}

BOOL GetClassInfo(HINSTANCE, std::string_view className, WNDCLASS* out) {
  register_system_classes();
  auto it = state().classes.find(lower(className));
  if (it == state().classes.end()) {
    state().last_error = ERROR_CLASS_DOES_NOT_EXIST;
    return FALSE;
  }
  // The output may be null when a caller just wants to know whether the class exists.
  if (out) *out = it->second.wc;
  return TRUE;
}

// A system class cannot be removed and is reported with the same error as a missing one. Windows
// of a removed class go on working, since creation copied the procedure and the style into them.
BOOL UnregisterClass(std::string_view className, HINSTANCE) {
  auto& cs = state().classes;
  auto it = cs.find(lower(className));
  if (it == cs.end() || it->second.system) {
    state().last_error = ERROR_CLASS_DOES_NOT_EXIST;
    return FALSE;
  }
  cs.erase(it);
  return TRUE;
}

// ---------------------------------------------------------------- creation

HWND CreateWindowEx(DWORD exStyle, std::string_view className, std::string_view windowName,
                    DWORD style, int x, int y, int width, int height, HWND parent,
                    HMENU menuOrId, HINSTANCE, LPARAM createParam) {
  State& s = state();
  register_system_classes();
  auto it = s.classes.find(lower(className));
  if (it == s.classes.end()) {
    s.last_error = ERROR_CANNOT_FIND_WND_CLASS;
    return 0;
  }
  // These checks come before the window is built or linked, so a refused call leaves no half-made
  // window behind.
  if ((style & WS_CHILD) && !peek_window(parent)) {
    s.last_error = ERROR_INVALID_WINDOW_HANDLE;
    return 0;
  }
  if (!(style & WS_CHILD) && parent && !peek_window(parent)) {
    s.last_error = ERROR_INVALID_WINDOW_HANDLE;
    return 0;
  }
  // menuOrId has two meanings: the menu of a top-level window, which must exist, or the id of a
  // child, which may be any number.
  if (!(style & WS_CHILD) && menuOrId && !IsMenu(menuOrId)) {
    s.last_error = ERROR_INVALID_MENU_HANDLE;
    return 0;
  }
  auto w = std::make_unique<Window>();
  w->handle = new_handle();
  w->class_name = it->second.wc.lpszClassName;
  w->proc = it->second.wc.lpfnWndProc;
  w->class_style = it->second.wc.style;
  w->background = it->second.wc.hbrBackground;
  w->icon = it->second.wc.hIcon;
  w->text = std::string(windowName);
  // The window starts hidden even if WS_VISIBLE was asked for. ShowWindow at the end then sees a
  // real change, so WM_SHOWWINDOW is sent after WM_CREATE has been handled.
  w->style = style & ~WS_VISIBLE;
  w->ex_style = exStyle;
  // The default applies to the pair: CW_USEDEFAULT in x replaces y as well, and the same in width
  // replaces height.
  if (x == CW_USEDEFAULT) x = 100, y = 100;
  if (width == CW_USEDEFAULT) width = 400, height = 300;
  w->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = menuOrId;
  } else {
    // A top-level window is owned by a top-level window: a control given as
    // the owner stands for the window that holds it.
    w->owner = top_level_of(parent);
    w->menu = menuOrId;
  }
  // The state objects are attached by class name, not by procedure, so a class that a program
  // registers under the name "edit" also gets an EditState.
  const std::string cls = lower(w->class_name);
  if (cls == "edit") w->edit = std::make_unique<EditState>();
  if (cls == "listbox" || cls == "combolbox") w->list = std::make_unique<ListState>();
  if (cls == "combobox") w->combo = std::make_unique<ComboState>();
  if (cls == "button") w->button = std::make_unique<ButtonState>();
  if (cls == TOOLTIPS_CLASS) w->tool = std::make_unique<ToolState>();
  if (cls == "#32770") w->dialog = std::make_unique<DialogState>();
  const HWND h = w->handle;
  // The move below hands over ownership but leaves the object where it is, so this pointer stays
  // good.
  Window* raw = w.get();
  // The window must be in the table before WM_CREATE goes out, since whatever the handler does
  // with the handle needs the lookup to succeed.
  s.windows[h] = std::move(w);
  if (raw->style & WS_CHILD)
    peek_window(parent)->children.push_back(h);
  else
    s.top_levels.push_back(h);
  // Links the menu back to its window; destroy_tree clears the link again.
  if (raw->menu) s.menus[raw->menu].window = h;
  if (raw->combo) {
    // The height given for a combo box is the one with its list dropped. It is kept aside, and the
    // window itself shrinks to the field.
    raw->combo->drop_height = height;
    raw->rect.bottom = raw->rect.top + combo_field_height(h);
  }
  if (raw->edit && (style & ES_UPPERCASE)) {
    for (char& c : raw->text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // The text of an edit control is held in EditState. The window's own text is emptied so that
  // there are not two copies to keep in step; the upper-casing above has to come first.
  if (raw->edit) raw->edit->text = raw->text, raw->text.clear();
  if (s.face == Face::Screen && !(raw->style & WS_CHILD)) screen_create(*raw);
  // A handler that returns -1 refuses the creation. The window is then taken down by the normal
  // route, and the error is set last because the teardown may set one of its own.
  if (SendMessage(h, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(h);
    s.last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  // The handler may have destroyed the window without returning -1. The raw pointer must not be
  // used from the WM_CREATE message on.
  if (!peek_window(h)) return 0;
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  mark_dirty(h);
  return h;
}

HWND CreateWindow(std::string_view className, std::string_view windowName, DWORD style, int x,
                  int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  LPARAM createParam) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                        instance, createParam);
}

// Takes a window and what belongs to it out of use but leaves the objects in the table, marked
// destroyed, for DestroyWindow to erase. WM_DESTROY reaches a parent before its children,
// WM_NCDESTROY after them. The window is looked up again after each step that runs handlers,
// because one of them may already have destroyed it.
static void destroy_tree(HWND h) {
  State& s = state();
  Window* w = peek_window(h);
  if (!w) return;
  // Owned top-level windows go first.
  std::vector<HWND> owned;
  for (HWND t : s.top_levels)
    if (Window* o = peek_window(t); o && o->owner == h) owned.push_back(t);
  for (HWND o : owned) destroy_tree(o);
  w = peek_window(h);
  if (!w) return;
  // Cleared before the owner is activated: SetFocus then finds no previous focus and sends no
  // WM_KILLFOCUS to the window that is going away.
  if (s.focus == h || IsChild(h, s.focus)) s.focus = 0;
  if (s.capture == h) s.capture = 0;
  // Has to run while this window is still the active one. The next line covers the case where no
  // owner took over.
  activate_owner_of(h);
  if (s.active == h) s.active = 0;
  SendMessage(h, WM_DESTROY, 0, 0);
  w = peek_window(h);
  if (!w) return;
  // A copy, because each child removes itself from the parent's list as it goes.
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) destroy_tree(c);
  w = peek_window(h);
  if (!w) return;
  SendMessage(h, WM_NCDESTROY, 0, 0);
  w = peek_window(h);
  if (!w) return;
  // From here on lookups treat the window as gone, while the object itself is still in the table
  // and the pointer can be used for the remaining unlinking.
  w->destroyed = true;
  // The open list is reached through the combo state, as the walk over the children need not have
  // met it.
  if (w->combo && w->combo->dropped) destroy_tree(w->combo->dropped);
  if (s.face == Face::Screen && !(w->style & WS_CHILD)) screen_destroy(*w);
  release_window_surface(*w);
  if (w->menu) {
    auto m = s.menus.find(w->menu);
    // The menu itself survives its window; it just loses the link to it.
    if (m != s.menus.end()) m->second.window = 0;
  }
  if ((w->style & WS_CHILD) && w->parent) {
    if (Window* p = peek_window(w->parent)) {
      auto& v = p->children;
      v.erase(std::remove(v.begin(), v.end(), h), v.end());
    }
  } else {
    auto& v = s.top_levels;
    v.erase(std::remove(v.begin(), v.end(), h), v.end());
  }
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  // Noted first, because the window object no longer exists when the parent is marked for
  // repainting.
  const HWND parent = (w->style & WS_CHILD) ? w->parent : 0;
  destroy_tree(hwnd);
  state().windows.erase(hwnd);
  // Erase the destroyed descendants too.
  for (auto it = state().windows.begin(); it != state().windows.end();)
    it = it->second->destroyed ? state().windows.erase(it) : std::next(it);
  if (parent) mark_dirty(parent);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return peek_window(hwnd) ? TRUE : FALSE; }

// A child counts as visible when it and its ancestors up to the top-level window have WS_VISIBLE.
// A minimized window still counts, since that state is kept apart from the style.
BOOL IsWindowVisible(HWND hwnd) {
  Window* w = peek_window(hwnd);
  if (!w) return FALSE;
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
    w = peek_window(w->parent);
  }
  return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = peek_window(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Follows parents at any depth but not owners, so a dialog is not a child of the window that owns
// it. A window is not its own child, and handle 0 gives FALSE.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = peek_window(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = peek_window(w->parent);
  }
  return FALSE;
}

// The result says whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  State& s = state();
  Window* w = find(hwnd);
  if (!w) return FALSE;
  const bool was = (w->style & WS_VISIBLE) != 0;
  const bool show = cmd != SW_HIDE;
  const bool was_min = w->minimized;
  // Minimized is a flag beside WS_VISIBLE, so a minimized window remains visible by style. SW_SHOW
  // leaves the flag alone, while SW_RESTORE and SW_SHOWNORMAL clear it.
  if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) w->minimized = true;
  if (cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOWMAXIMIZED) w->minimized = false;
  if (show != was) {
    if (show)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~WS_VISIBLE;
    // Sent after the style has changed, so a handler that asks sees the new state, and not at all
    // when the visibility stays the same.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    w = peek_window(hwnd);
    if (!w) return was;
    if (!show && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
  }
  w = peek_window(hwnd);
  if (!w) return was;
  if (!(w->style & WS_CHILD)) {
    // These commands bring the window to the top. Others, such as SW_MINIMIZE, leave its place in
    // the stacking order.
    if (show && (cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE)) {
      auto& v = s.top_levels;
      v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
      v.push_back(hwnd);
      if (!(w->style & WS_CHILD) && (w->style & WS_CAPTION)) set_active(hwnd);
    }
    if (s.face == Face::Screen) screen_show(*w, show && !w->minimized);
    // Runs after the window has been moved and shown, otherwise it would cover its own dialogs.
    if (show && (cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE)) raise_owned(hwnd);
    if (!show) activate_owner_of(hwnd);
  }
  // Coming back from the minimized state reports the client size through WM_SIZE, although the
  // stored rect has not changed.
  if (was_min && !w->minimized) {
    RECT r;
    GetClientRect(hwnd, &r);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  }
  if (w->parent) mark_dirty(w->parent);
  mark_dirty(hwnd);
  return was ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  // Returns early when nothing changes: enabling an enabled window compares false with false and
  // sends no WM_ENABLE. The result is the earlier disabled state, so FALSE is not a sign of
  // failure.
  if (was_disabled == !enable) return was_disabled ? TRUE : FALSE;
  if (!enable && (state().focus == hwnd)) SetFocus(0);
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  mark_dirty(hwnd);
  // A top-level window enabled while no shown window is active (the modal
  // dialog that blocked it has gone) becomes the active one.
  if (enable && (w = peek_window(hwnd)) && !(w->style & WS_CHILD)) {
    const Window* a = peek_window(state().active);
    if (!a || !(a->style & WS_VISIBLE)) take_activation(hwnd);
  }
  return was_disabled ? TRUE : FALSE;
}

// Marks the window and returns; no painting happens during the call.
BOOL UpdateWindow(HWND hwnd) {
  if (!find(hwnd)) return FALSE;
  mark_dirty(hwnd);
  return TRUE;
}

// The rectangle and the erase flag are ignored, because dirtiness is recorded for a whole
// top-level window. Handle 0 marks all top-level windows.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  if (hwnd == 0) {
    for (HWND t : state().top_levels) mark_dirty(t);
    return TRUE;
  }
  if (!find(hwnd)) return FALSE;
  mark_dirty(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  width = std::max(0, width);
  height = std::max(0, height);
  // As at creation, the height asked for is that of the dropped list. Later comparisons use the
  // field height, so changing the drop height alone sends no WM_SIZE.
  if (w->combo) {
    w->combo->drop_height = height;
    height = combo_field_height(hwnd);
  }
  const RECT old = w->rect;
  w->rect = {x, y, x + width, y + height};
  // The new rect is stored before the messages go out, so handlers read the new position. WM_MOVE
  // and WM_SIZE are sent just for the part that changed.
  if (old.left != x || old.top != y) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if ((w = peek_window(hwnd)) &&
      (old.right - old.left != width || old.bottom - old.top != height)) {
    RECT c;
    GetClientRect(hwnd, &c);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
  }
  if ((w = peek_window(hwnd))) {
    if (!(w->style & WS_CHILD) && state().face == Face::Screen) screen_move(*w);
    if (w->parent) mark_dirty(w->parent);
    mark_dirty(hwnd);
  }
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  // The desktop has no Window behind its handle, so it is answered before the lookup, which would
  // fail.
  if (hwnd == GetDesktopWindow()) {
    if (rect) *rect = {0, 0, state().desktop_w, state().desktop_h};
    return TRUE;
  }
  if (!find(hwnd) || !rect) return FALSE;
  *rect = screen_rect(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (hwnd == GetDesktopWindow()) {
    if (rect) *rect = {0, 0, state().desktop_w, state().desktop_h};
    return TRUE;
  }
  Window* w = find(hwnd);
  if (!w || !rect) return FALSE;
  const SIZE s = client_size(*w);
  *rect = {0, 0, s.cx, s.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  Window* w = find(hwnd);
  if (!w || !pt) return FALSE;
  const RECT r = screen_rect(hwnd);
  const POINT o = client_offset(*w);
  pt->x += r.left + o.x;
  pt->y += r.top + o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  Window* w = find(hwnd);
  if (!w || !pt) return FALSE;
  const RECT r = screen_rect(hwnd);
  const POINT o = client_offset(*w);
  pt->x -= r.left + o.x;
  pt->y -= r.top + o.y;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  if (!rect) return FALSE;
  // A temporary window that never enters the table lets the same frame arithmetic serve here. With
  // WS_CAPTION and no menu, {0, 0, 200, 100} becomes {-3, -21, 203, 103}.
  Window probe;
  probe.style = style;
  probe.menu = menu ? 1 : 0;
  const POINT o = client_offset(probe);
  const int f = frame_width(probe);
  rect->left -= o.x;
  rect->top -= o.y;
  rect->right += f;
  rect->bottom += f;
  return TRUE;
}

// For a child this is the parent, for a top-level window the owner, which may be 0.
HWND GetParent(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return 0;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = find(hwnd);
  if (!w) return 0;
  if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? 0 : w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const std::vector<HWND>& sib = (w->style & WS_CHILD) && peek_window(w->parent)
                                     ? peek_window(w->parent)->children
                                     : state().top_levels;
  if (cmd == GW_HWNDFIRST) return sib.empty() ? 0 : sib.front();
  if (cmd == GW_HWNDNEXT) {
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    // The increment inside the condition steps to the next sibling; the last one has none and
    // falls through to 0.
    if (it != sib.end() && ++it != sib.end()) return *it;
  }
  return 0;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = find(hwnd);
  if (!w) return 0;
  if (flags == GA_PARENT) return (w->style & WS_CHILD) ? w->parent : GetDesktopWindow();
  return top_level_of(hwnd);
}

HWND GetDesktopWindow() { return 1; }

// Looks at direct children and not deeper. When ids repeat, the first one in the list wins.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = find(dialog);
  if (!w) return 0;
  for (HWND c : w->children)
    if (Window* cw = peek_window(c); cw && cw->id == id) return c;
  state().last_error = ERROR_INVALID_WINDOW_HANDLE;
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = find(hwnd);
  return w && (w->style & WS_CHILD) ? w->id : 0;
}

// Returns a copy, so a caller may create or destroy windows while going through it. Parent 0 gives
// the top-level windows from the bottom up.
std::vector<HWND> ChildWindows(HWND parent) {
  if (parent == 0) return state().top_levels;
  Window* w = peek_window(parent);
  return w ? w->children : std::vector<HWND>{};
}

// Searches from the topmost window down, then descends into children until none contains the
// point. Right and bottom edges are outside, so a point on the line between two adjacent windows
// belongs to one of them.
HWND WindowFromPoint(POINT pt) {
  const auto& tops = state().top_levels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* t = peek_window(*it);
    if (!t || !(t->style & WS_VISIBLE) || t->minimized) continue;
    const RECT r = t->rect;
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
    HWND at = *it;
    for (;;) {
      Window* cur = peek_window(at);
      HWND next = 0;
      for (auto c = cur->children.rbegin(); c != cur->children.rend(); ++c) {
        Window* cw = peek_window(*c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        const RECT cr = screen_rect(*c);
        if (pt.x >= cr.left && pt.x < cr.right && pt.y >= cr.top && pt.y < cr.bottom) {
          // A disabled child is not hit itself but still hides the siblings beneath it, so a point
          // on a disabled button gives the window that holds the button.
          if (!(cw->style & WS_DISABLED)) next = *c;
          break;
        }
      }
      if (!next) return at;
      at = next;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- texts

int GetWindowTextLength(HWND hwnd) {
  // Asked by message and not read from the window, because a control such as an edit keeps its
  // text elsewhere.
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowText(HWND hwnd) {
  if (!find(hwnd)) return {};
  const int n = GetWindowTextLength(hwnd);
  // One byte more than the length, for the terminating zero that WM_GETTEXT writes. A length of 5
  // gives a buffer of 6, which is cut back to 5 below.
  std::string buf(static_cast<std::size_t>(n) + 1, '\0');
  const LRESULT got = SendMessage(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
  // The window procedure may belong to the program and return anything, so its answer is held
  // between 0 and the announced length.
  buf.resize(static_cast<std::size_t>(std::max<LRESULT>(0, std::min<LRESULT>(got, n))));
  return buf;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                      reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetWindowText(HWND hwnd, std::string_view text) {
  if (!find(hwnd)) return FALSE;
  // A string_view need not end in a zero, and WM_SETTEXT carries a plain C string, so a terminated
  // copy is made that lives through the call.
  const std::string t(text);
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str())) ? TRUE : FALSE;
}

BOOL SetDlgItemText(HWND dialog, int id, std::string_view text) {
  const HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowText(c, text) : FALSE;
}

std::string GetDlgItemText(HWND dialog, int id) {
  const HWND c = GetDlgItem(dialog, id);
  return c ? GetWindowText(c) : std::string();
}

std::string GetClassName(HWND hwnd) {
  Window* w = find(hwnd);
  return w ? w->class_name : std::string();
}

// ---------------------------------------------------------------- longs

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = find(hwnd);
  if (!w) return 0;
  // The dialog values use indexes from 0 up and the general ones are negative in Win32, so the
  // sign keeps the two groups apart.
  if (w->dialog && index >= 0) {
    if (index == DWLP_MSGRESULT) return w->dialog->msg_result;
    if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
    if (index == DWLP_USER) return w->dialog->user;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ex_style);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->user_data;
    case GWLP_HINSTANCE: return 0;
    default: state().last_error = ERROR_INVALID_PARAMETER; return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  if (w->dialog && index >= 0) {
    if (index == DWLP_MSGRESULT) old = w->dialog->msg_result, w->dialog->msg_result = value;
    else if (index == DWLP_DLGPROC)
      old = reinterpret_cast<LONG_PTR>(w->dialog->proc),
      w->dialog->proc = reinterpret_cast<DLGPROC>(value);
    else if (index == DWLP_USER) old = w->dialog->user, w->dialog->user = value;
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused, as it would leave the window with nothing to handle its
      // messages.
      if (!value) {
        state().last_error = ERROR_INVALID_PARAMETER;
        return 0;
      }
      // The previous procedure is returned so that the new one can pass messages on to it through
      // CallWindowProc; this is how a subclass chain is formed.
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(w->style);
      // WS_VISIBLE keeps its present value whatever the caller passes. Visibility goes through
      // ShowWindow, which also sends the message and looks after focus and activation.
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
      mark_dirty(hwnd);
      return old;
    case GWL_EXSTYLE: old = static_cast<LONG_PTR>(w->ex_style); w->ex_style = static_cast<DWORD>(value); return old;
    case GWLP_ID: old = w->id; w->id = static_cast<int>(value); return old;
    case GWLP_USERDATA: old = w->user_data; w->user_data = value; return old;
    default: state().last_error = ERROR_INVALID_PARAMETER; return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  return proc(hwnd, msg, w, l);
}

// ---------------------------------------------------------------- focus

HWND SetFocus(HWND hwnd) {
  State& s = state();
  if (hwnd && !find(hwnd)) return 0;
  const HWND old = s.focus;
  if (old == hwnd) return old;
  // The new focus is recorded before the messages, so GetFocus already returns it while
  // WM_KILLFOCUS is being handled.
  s.focus = hwnd;
  // A dialog that the focus leaves remembers the control that had it.
  if (Window* ot = peek_window(top_level_of(old)); ot && ot->dialog && top_level_of(hwnd) != ot->handle)
    ot->dialog->focus = old;
  if (old && peek_window(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus again. In either
  // case WM_SETFOCUS would be wrong and is left out.
  if (hwnd && peek_window(hwnd) && s.focus == hwnd) {
    const HWND top = top_level_of(hwnd);
    if (top) set_active(top);
    SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
  }
  if (old) mark_dirty(old);
  if (hwnd) mark_dirty(hwnd);
  return old;
}

// A recorded handle whose window has gone is reported as 0.
HWND GetFocus() { return peek_window(state().focus) ? state().focus : 0; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = state().active;
  if (hwnd && !find(hwnd)) return 0;
  // A control stands for the window that holds it, and 0 leaves no window active. The focus and
  // the stacking order stay as they are.
  set_active(top_level_of(hwnd));
  return old;
}
HWND GetActiveWindow() { return peek_window(state().active) ? state().active : 0; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || hwnd ? TRUE : FALSE; }

HWND SetCapture(HWND hwnd) {
  const HWND old = state().capture;
  // A handle that names no window releases the capture, just as 0 does.
  state().capture = peek_window(hwnd) ? hwnd : 0;
  return old;
}
BOOL ReleaseCapture() {
  state().capture = 0;
  return TRUE;
}
HWND GetCapture() { return state().capture; }

// A key that is down sets the high bit, which makes the short negative. Keys other than these
// three report 0, and no toggle state is given.
short GetKeyState(int vk) {
  const UINT k = state().key_state;
  if (vk == VK_SHIFT) return (k & MK_SHIFT) ? static_cast<short>(0x8000) : 0;
  if (vk == VK_CONTROL) return (k & MK_CONTROL) ? static_cast<short>(0x8000) : 0;
  if (vk == static_cast<int>(VK_LBUTTON)) return (k & MK_LBUTTON) ? static_cast<short>(0x8000) : 0;
  return 0;
}

// ---------------------------------------------------------------- default processing

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_SETTEXT: {
      // A null pointer clears the text.
      w->text = lp ? reinterpret_cast<const char*>(lp) : "";
      if (!(w->style & WS_CHILD) && state().face == Face::Screen) screen_title(*w);
      mark_dirty(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      char* out = reinterpret_cast<char*>(lp);
      // The size in wp includes the terminating zero. With wp = 4 and the text "hello", "hel" and
      // a zero are written and 3 is returned.
      const std::size_t n = std::min<std::size_t>(w->text.size(), wp - 1);
      std::memcpy(out, w->text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = static_cast<HFONT>(wp);
      if (LOWORD(static_cast<std::uintptr_t>(lp))) mark_dirty(hwnd);
      return 0;
    case WM_GETFONT: return w->font;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: {
      // Returning 0 tells the sender that the background was not erased.
      if (!w->background) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(static_cast<HDC>(wp), &r, w->background);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: {
      // The colours are set on the device context of the sender, and the brush for the background
      // is the result, so text and background match.
      SetTextColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
      return GetSysColorBrush(COLOR_WINDOW);
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: {
      SetTextColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(static_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
      return GetSysColorBrush(COLOR_BTNFACE);
    }
    case WM_NCLBUTTONDOWN: {
      // the scroll bars, the menu bar, and the close box of the caption
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // Tried in this order, and the first part that takes the press ends the handling. The scroll
      // bars belong to the window itself, the menu bar and the caption to its top-level window.
      if ((w->style & (WS_VSCROLL | WS_HSCROLL)) && scroll_bar_press(hwnd, pt)) return 0;
      const HWND top = top_level_of(hwnd);
      if (menu_bar_press(top, pt)) return 0;
      Window* t = peek_window(top);
      if (t && (t->style & WS_CAPTION) == WS_CAPTION) {
        const int f = frame_width(*t), width = t->rect.right - t->rect.left;
        // The close box is a square of 18 - 4 = 14 pixels, set in by 2. For a window at (100,
        // 100), 400 wide with a 4 pixel frame, it starts at (480, 106) and ends before (494, 120).
        const int bx = t->rect.left + width - f - caption_height() + 2, by = t->rect.top + f + 2;
        const int bs = caption_height() - 4;
        if ((t->style & WS_SYSMENU) && pt.x >= bx && pt.x < bx + bs && pt.y >= by && pt.y < by + bs) {
          // Closing runs through WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow, so a window
          // procedure can step in and keep the window open.
          SendMessage(top, WM_SYSCOMMAND, 0xF060 /* SC_CLOSE */, 0);
        } else if (pt.y >= t->rect.top + f && pt.y < t->rect.top + f + caption_height() && state().button_down) {
          // the caption: the window follows the mouse until the button is let go
          State& s = state();
          s.drag = top;
          // The starting point and the starting rect are kept together, so later mouse positions
          // can be measured from the start of the drag.
          s.drag_from = pt;
          s.drag_rect = t->rect;
        }
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      // Win32 reserves the low four bits of the command, so they are masked off: 0xF063 still
      // counts as 0xF060.
      if ((wp & 0xFFF0) == 0xF060) return SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    default: return 0;
  }
}

}  // namespace platform::win
