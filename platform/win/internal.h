#pragma once
// Shared state of the window system's parts (not part of the public header).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/win.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::win::detail {

// ---- controls' own state
struct EditState {
  std::string text;  // line breaks as CR LF
  int sel_start = 0, sel_end = 0;
  int limit = 32767;
  int first_line = 0;
  int first_column = 0;  // of a multi-line control scrolled across
  bool modified = false;
  int lines = -1;  // the line count while known, -1 when to be counted
};
struct ListLine {
  std::string text;
  bool selected = false;
  std::uintptr_t data = 0;
};
struct ListState {
  std::vector<ListLine> lines;
  int cur = -1;  // single selection, and caret of a multiple one
  int anchor = -1;
  int top = 0;
  HWND combo = 0;  // the combo box whose dropped list this is
  bool pressed = false;
};
struct ComboState {
  std::vector<std::string> lines;
  int cur = -1;
  HWND dropped = 0;  // the dropped list while it is open
  int drop_height = 0;
};
struct ButtonState {
  int check = 0;
  bool pushed = false;
  bool default_look = false;
};
struct ToolState {
  std::vector<TOOLINFO> tools;
  std::vector<std::string> texts;
};
struct DialogState {
  DLGPROC proc = nullptr;
  LONG_PTR msg_result = 0;
  LONG_PTR user = 0;
  int def_id = 0;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  int base_x = 6, base_y = 13;  // dialog base units
  HFONT font = 0;
  HWND focus = 0;  // the control that had the focus when the dialog lost it
};

struct Window {
  ~Window();
  HWND handle = 0;
  std::string class_name;  // as registered
  WNDPROC proc = nullptr;
  UINT class_style = 0;
  HBRUSH background = 0;
  HICON icon = 0;
  std::string text;
  DWORD style = 0, ex_style = 0;
  RECT rect{};  // child: relative to the parent's client area; top level: screen
  int menu_rows = 0;  // the menu bar's rows when DrawMenuBar last looked
  HWND parent = 0;
  HWND owner = 0;
  int id = 0;
  HMENU menu = 0;
  LONG_PTR user_data = 0;
  HFONT font = 0;
  bool destroyed = false;
  bool minimized = false;
  std::unique_ptr<EditState> edit;
  std::unique_ptr<ListState> list;
  std::unique_ptr<ComboState> combo;
  std::unique_ptr<ButtonState> button;
  std::unique_ptr<ToolState> tool;
  std::unique_ptr<DialogState> dialog;
  std::vector<HWND> children;  // z-order: creation order
  // Top level: its drawing, and whether it must be drawn again.
  cairo_surface_t* surface = nullptr;
  bool dirty = true;
  bool on_screen = false;  // the last drawing was copied to the X window
  std::uintptr_t screen_window = 0;  // the X window on screen
};

struct WindowClass {
  WNDCLASS wc;
  bool system = false;
};

struct Menu {
  struct Item {
    UINT flags = 0;
    UINT id = 0;
    HMENU popup = 0;
    std::string text;
  };
  bool popup = false;
  std::vector<Item> items;
  HWND window = 0;  // the window whose menu bar this is
};

struct State {
  HANDLE next_handle = 0x100;
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> top_levels;  // creation order
  std::map<std::string, WindowClass> classes;  // lower-case names
  int fail_registrations = 0;
  std::map<HMENU, Menu> menus;
  std::deque<MSG> queue;
  bool quit_posted = false;
  int quit_code = 0;
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
  UINT key_state = 0;  // MK_SHIFT, MK_CONTROL of the message being handled
  DWORD last_error = 0;
  int desktop_w = 1024, desktop_h = 768;
  int dpi = 96;
  int display_bits = 24;
  DWORD version = 0x0000000A;
  int modal_depth = 0;
  bool closed_first = false;
  StallHandler stall;
  std::map<std::string, DLGTEMPLATE> dialog_templates;
  HCURSOR cursor = 0;
  std::vector<BeepRecord> beeps;
  std::optional<std::string> clipboard;
  Face face = Face::Headless;
  // A window moved by its caption: the window, where the press was, its rectangle then.
  HWND drag = 0;
  POINT drag_from{};
  RECT drag_rect{};
  // The left button is down (as last injected): a caption press whose
  // release came before the press was handled starts no drag.
  bool button_down = false;
  // The window whose scroll-bar thumb follows the mouse, which bar, and
  // where in the thumb it was taken.
  HWND scroll_track = 0;
  bool scroll_track_vertical = true;
  int scroll_grab = 0;
  HWND scroll_capture_before = 0;
  // A press held on a scroll-bar arrow or its trough repeats its request:
  // the window, which bar, the request, the pointer (screen) and when the
  // next repeat is due.
  HWND scroll_repeat = 0;
  bool scroll_repeat_vertical = true;
  unsigned scroll_repeat_code = 0;
  POINT scroll_repeat_at{};
  std::uint64_t scroll_repeat_due = 0;
  // The milliseconds clock of the tests (SetMillisecondClock), else none.
  std::function<std::uint64_t()> clock;
  // Double-click detection of injected presses.
  HWND last_press = 0;
  POINT last_press_pt{};
  std::uint64_t last_press_ms = 0;
};
State& state();

Window* find(HWND h);          // nullptr (and ERROR_INVALID_WINDOW_HANDLE) when not a window
Window* peek_window(HWND h);   // nullptr without touching the last error
HANDLE new_handle();
std::string lower(std::string_view s);
HWND top_level_of(HWND h);
// Puts the visible windows that `owner` owns (and theirs) above it, as owned
// windows always stay above their owner.
void raise_owned(HWND owner);
// Makes `top` the active window; the old and the new one are drawn again.
void set_active(HWND top);
// A press of the mouse in the top-level window `top`: a captioned window
// that is not the active one comes to the front (its owned windows above
// it), becomes the active window and takes the keyboard focus (a dialog's
// back to the control that last had it).
void activate_by_press(HWND top);
// A shown, enabled, captioned top-level window becomes the active window
// with the keyboard focus (a dialog's back on its last control; on X the
// input focus too).
void take_activation(HWND top);
// The active top-level window `leaving` is hidden or destroyed: its owner,
// when shown and enabled, becomes the active window with the keyboard focus
// (on X the input focus too, which the server would give to the root).
void activate_owner_of(HWND leaving);
// The visible, enabled window that a disabled window's modal loop waits on:
// the last shown among the windows it owns (or that they own); 0 for none.
HWND enabled_owned(HWND owner);
// Marks the top-level window that holds `h` for drawing again.
void mark_dirty(HWND h);
// Screen rectangle of a window (also of a child).
RECT screen_rect(HWND h);
// Offset of the client area within the window rectangle.
POINT client_offset(const Window& w);
int caption_height();
int menu_height();
int frame_width(const Window& w);
void notify_parent(HWND control, UINT code);
bool is_class(HWND h, std::string_view lower_name);

// Controls (controls_*.cpp).
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);
void register_system_classes();
int list_item_height(HWND list);
int combo_field_height(HWND combo);
// The dropped list of a combo box: opened and closed by the combo box.
void combo_close(HWND combo, bool ok);

// Scroll bars (scrollbar.cpp): a control's range, page and position in its
// own units (lines, columns); where the parts of a bar lie, relative to the
// window's top-left corner.
struct ScrollState {
  int total = 0, page = 0, pos = 0;
};
struct ScrollGeometry {
  RECT bar{}, up{}, down{}, thumb{};
  bool has_thumb = false;
  int room = 0;   // pixels the thumb can travel
  int range = 0;  // positions there are (total - page)
};
bool scroll_state(HWND h, bool vertical, ScrollState* out);
bool scroll_geometry(const Window& w, bool vertical, ScrollGeometry* out);
ScrollState edit_scroll_state(HWND edit, bool vertical);
ScrollState list_scroll_state(HWND list);
// A press outside the client area of `h` at a screen point: true when it
// was on one of its scroll bars (and has been acted on).
bool scroll_bar_press(HWND h, POINT screen);
// While a thumb or a repeating press is held: the mouse's moves and the
// release; true when the message was taken.
bool scroll_track_message(const MSG& m);
// A held press on an arrow or the trough whose repeat is due makes its
// request again (while the pointer stays there); true when one was made.
bool scroll_repeat_fire();
// Milliseconds until the next repeat of a held press is due (0 when it is),
// -1 when no press is held.
int scroll_repeat_wait();
// The position a WM_VSCROLL / WM_HSCROLL request asks for (`thumb` for the
// thumb's requests, `line` units for an arrow), within the range.
int scroll_target(const ScrollState& s, unsigned code, int thumb, int line);

// Drawing (gdi.cpp, paint.cpp).
void render_top_level(HWND top);      // draws the whole window into its surface
cairo_surface_t* window_surface(HWND top);
// Strokes the lines that wait on a context for their stroke (LineTo gathers
// the segments of one pen into one path); called before anything else
// draws or reads a surface.
void flush_lines();
// Off, each LineTo strokes its segment at once (tests compare the two).
void set_line_batching(bool on);
// Off, segments and fills are drawn by cairo alone, never put straight
// into an image's pixels (tests compare the two).
void set_pixel_stamping(bool on);
void release_window_surface(Window& w);
HFONT default_gui_font();
HFONT fixed_font();
SIZE measure_text(HFONT font, std::string_view text);
int font_height(HFONT font);
void draw_text(cairo_t* cr, HFONT font, int x, int y, std::string_view text, COLORREF colour);
void paint_nonclient(HWND top, cairo_t* cr);
cairo_t* dc_cairo(HDC dc);
std::vector<RECT> menu_bar_items(HWND top);
// The rows that the window's menu bar takes at its present width (0 for
// none).
int menu_bar_rows(const Window& w);
bool menu_bar_press(HWND top, POINT pt);
// The mnemonic of each entry of a menu: the position in its plain text (no
// "&") of the letter that chooses it, -1 for none. A letter marked with "&"
// is the entry's own; an entry without one takes the first letter or digit
// of its text that no earlier entry has taken.
std::vector<int> menu_mnemonics(HMENU menu);
// The keys that open and work menus from the keyboard, taken before the
// window with the focus sees them: F10 opens the first menu of the bar,
// Alt and a mnemonic letter that menu's; in an open menu a mnemonic letter
// chooses its entry, Left and Right go to the bar's neighbouring menus.
// True when the key was taken.
bool menu_key(HWND target, UINT vk, UINT keys);
// The innermost open popup menu, 0 when no menu is open.
HWND open_menu_popup();
// The popup of the owner's menu bar that is open, 0 when none.
HMENU open_bar_menu(HWND owner);
// The picture of a message box's icon kind (MB_ICON...) in the item's rectangle.
void draw_box_icon(const DRAWITEMSTRUCT& di, UINT icon);
void paint_control(HWND h, HDC dc);
// WM_PAINT of a built-in control: draws it as its kind looks.
LRESULT paint_self(HWND h);
void release_gdi();
// Frees the drawing caches of cairo, pango and fontconfig at the end of the
// process, so that a leak checker sees only what the program itself holds.
void release_at_exit();

// Boxes and choosers.
int run_message_box_on_screen(HWND owner, std::string_view text, std::string_view caption,
                              UINT type);

// Screen face (x11.cpp).
void screen_create(Window& w);
void screen_destroy(Window& w);
void screen_show(Window& w, bool shown);
void screen_move(Window& w);
void screen_title(Window& w);
// The window gets the X keyboard focus.
void screen_focus(Window& w);
void screen_flush_dirty();
// Waits for X events and turns them into messages (blocking at most
// TIMEOUT_MS, -1 for as long as none comes); false when the display is gone.
bool screen_wait_events(bool block, int timeout_ms = -1);

// Event script (script.cpp): runs the next line(s) when the queue is empty;
// false when the script is exhausted (or there is none).
bool script_step();
bool script_active();
// After a "wait" line: the script has handed the session over to what comes
// from outside. Headless, where only a signal can come, the bound of that
// wait in milliseconds (negative: none) and its end.
bool script_handed_over();
int script_wait_bound_ms();
void script_wait_over();

// A signal arrived while the session waited for events: an end signal ends
// the session here (a safe point: no command is half done); an interrupt
// with no command under way has nothing to stop.
void signal_in_wait();

std::uint64_t now_ms();

}  // namespace platform::win::detail
