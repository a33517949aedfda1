// Dialog frames: every DialogBox item is a modeless window made from the
// template LUDIALOG, created once, hidden rather than destroyed, sized to
// the controls shown in it; its default push button, tooltips and labels;
// and the busy-message window with its Abort, Close and Dismiss buttons.

#include <algorithm>
#include <map>

#include "frontend/win/winfront.h"
#include "ui/core/msgout.h"
#include "ui/menu/dispatch.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

struct DialogExtra {
  HWND default_button = 0;
  HWND tooltip = 0;
  RECT placed{0, 0, 0, 0};  // where the program last put the dialog
};
struct BusyState {
  LuMenuItem* dialog = nullptr;
  LuMenuItem* label = nullptr;
  LuMenuItem* abort = nullptr;
  LuMenuItem* close = nullptr;
  LuMenuItem* dismiss = nullptr;
  bool shown = false;
  bool on = false;
};
struct DialogFrames {
  std::map<const LuMenuItem*, DialogExtra> extra;
  BusyState busy;
};
DialogFrames& frames() {
  static DialogFrames f;
  return f;
}

LuMenuItem* root_item() {
  return wiMainState().root;
}

bool is_dialog(const LuMenuItem* i) { return i && i->type == T::DialogBox; }

LuMenuItem* item_of_window(HWND hwnd) {
  for (LuMenuItem* d : WiOpenDialogList())
    if (static_cast<HWND>(d->window) == hwnd) return d;
  return nullptr;
}

void show_update_values(LuMenuItem* item) {
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (c->type == T::DialogBox) continue;
    if (c->window && !c->list.empty() && c->ops.redisplay_list) c->ops.redisplay_list(c);
    if (c->window && c->app_def && c->ops.write_control) c->ops.write_control(c);
    show_update_values(c);
  }
}

void hide_busy() {
  BusyState& b = frames().busy;
  if (b.dialog) WiDialogHide(b.dialog);
  b.shown = false;
}

void WiBusyButtonCbk(LuMenuItem* button) {
  BusyState& b = frames().busy;
  if (!b.shown) return;
  hide_busy();
  if (button == b.dismiss) b.on = false;
}

void WiBusyWindowCreate(std::optional<std::string_view> text) {
  BusyState& b = frames().busy;
  LuMenuItem* root = root_item();
  b.dialog = ui::LuMenuItemNew(T::DialogBox, root);
  b.dialog->label = {"Interrupt"};
  b.dialog->no_log = 1;
  b.label = ui::LuMenuItemNew(T::Label, b.dialog);
  b.label->label = {text ? std::string(*text) : std::string("<No message>")};
  b.label->has_pos_lab = true;
  b.label->pos_lab = {1, 1};
  auto button = [&](const char* label, float x) {
    LuMenuItem* p = ui::LuMenuItemNew(T::PushButton, b.dialog);
    p->label = {label};
    p->has_pos_lab = true;
    p->pos_lab = {x, 3};
    p->delete_flag = 1;
    return p;
  };
  b.abort = button(" Abort ", 1);
  b.close = button(" Close ", 11);
  b.dismiss = button(" Dismiss ", 21);
  WiWidgetSlotsInstall(b.dialog);
  WiDialogCreate(b.dialog);
  for (LuMenuItem* p : {b.abort, b.close, b.dismiss}) WiEventRegister(b.dialog, kEvClick, p, &WiBusyButtonCbk);
}

// The dialog's button rows (FinalButtons) stand below the tallest branch of
// its choices, shown or not, so that a choice in the open dialog never
// moves them under the pointer (nor the dialog's size, which the fit then
// takes from them). The shown extent is then taken again for the fit.
bool shown_in_dialog(HWND control) {
  // The dialog itself may not be shown yet: the control's own mark counts.
  return control && (GetWindowLongPtr(control, GWL_STYLE) & WS_VISIBLE) != 0 && GetClassName(control) != TOOLTIPS_CLASS;
}

void buttons_below_shown_in(LuMenuItem* dialog) {
  const HWND w = static_cast<HWND>(dialog->window);
  std::vector<HWND> buttons;
  for (LuMenuItem* c = dialog->first_child; c; c = c->next)
    if (c->type == T::FinalButtons)
      for (LuMenuItem* b = c->first_child; b; b = b->next)
        if (b->window && shown_in_dialog(static_cast<HWND>(b->window))) buttons.push_back(static_cast<HWND>(b->window));
  if (buttons.empty()) return;
  int content = -1, top = 1 << 30;
  for (HWND c : ChildWindows(w)) {
    if (GetClassName(c) == TOOLTIPS_CLASS) continue;
    const RECT r = WiClientRectOf(w, c);
    if (std::find(buttons.begin(), buttons.end(), c) != buttons.end())
      top = std::min<int>(top, r.top);
    else if (r.bottom > r.top)  // every branch's controls, the hidden ones too
      content = std::max<int>(content, r.bottom);
  }
  if (content < 0 || top >= (1 << 30)) return;
  const int dy = content + 6 - top;
  if (dy == 0) return;
  for (HWND b : buttons) {
    const RECT r = WiClientRectOf(w, b);
    MoveWindow(b, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
  }
  WiResetShownExtent();
  for (HWND c : ChildWindows(w))
    if (shown_in_dialog(c)) WiShowControl(c, IsWindowEnabled(c) != 0);
}

}  // namespace

void WiButtonsBelowShown(LuMenuItem* dialog) { buttons_below_shown_in(dialog); }

DLGTEMPLATE WiDialogTemplate() {
  DLGTEMPLATE t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.exStyle = 0;
  t.x = 50;
  t.y = 50;
  t.cx = 86;
  t.cy = 33;
  t.caption = "General";
  t.fontFace = "MS Sans Serif";
  t.pointSize = 8;
  return t;
}

DLGTEMPLATE WiStartupTemplate() {
  DLGTEMPLATE t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME;
  t.cx = 183;
  t.cy = 92;
  t.caption = "Dialog";
  t.fontFace = "MS Sans Serif";
  t.pointSize = 8;
  return t;
}

void WiDialogCreate(LuMenuItem* item) {
  if (!is_dialog(item) || item->window) return;
  const HWND owner = wiMainState().main;
  const HWND w = CreateDialogIndirectParam(0, WiDialogTemplate(), owner, &WiDialogProc, 0);
  if (!w) return;
  item->window = w;
  wisetsansfont(w);
  if (item->pos_glob.x != 0.0f || item->pos_glob.y != 0.0f) {
    RECT r;
    GetWindowRect(w, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    r.left = static_cast<int>(item->pos_glob.x);
    r.top = static_cast<int>(item->pos_glob.y);
    r.right = r.left + width;
    r.bottom = r.top + height;
    wikeeponscreen(r);
    MoveWindow(w, r.left, r.top, width, height, FALSE);
  }
  WiOpenDialogListSet(item, true);
  const ui::LuText title = item->top_label ? item->top_label : ui::LuItemLabel(item);
  SetWindowText(w, title.value_or(""));
  WiDialogLayoutRecorder layout(item);
  ui::LuItemCreateChildren(item);
  layout.apply();
  if (frames().extra[item].default_button) WiDialogRestoreDefaultButton(item, true);
}

void WiDialogShow(LuMenuItem* item) {
  if (!is_dialog(item)) return;
  if (!ui::LuItemToShow(item)) {
    WiDialogHide(item);
    return;
  }
  if (!item->window) return;
  const HWND w = static_cast<HWND>(item->window);
  WiResetShownExtent();
  ui::LuItemShowChildren(item);
  WiButtonsBelowShown(item);
  WiFitDialog(item);
  if (item->graphics) WiPlaceGraphicsDialog(item);
  WiShowControl(w, true);
  WiOpenDialogListSet(item, true);
  WiBlockMainWindow();
  UpdateWindow(w);
  // Shown again after a choice in it, the dialog keeps the focus where the
  // user has it; else its first field takes it.
  if (const HWND f = GetFocus(); f && IsChild(w, f) && IsWindowVisible(f) && IsWindowEnabled(f)) return;
  if (LuMenuItem* focus = ui::LuItemFocusTarget(item); focus && focus->window) {
    // A field that takes the focus so has its value selected: what is
    // typed replaces it.
    const HWND f = static_cast<HWND>(focus->window);
    SetFocus(f);
    if (SendMessage(f, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(f, EM_SETSEL, 0, -1);
  }
}

RECT WiGraphicsDialogSpot(RECT screen, RECT main, RECT graphics, int band_top, int band_bottom, SIZE dialog,
                          RECT shown) {
  const int w = dialog.cx, h = dialog.cy;
  auto on_screen = [&](const RECT& r) {
    return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
  };
  const int top = std::max<int>(screen.top, main.top);
  for (const RECT at : {RECT{main.right, top, main.right + w, top + h}, RECT{main.left - w, top, main.left, top + h}})
    if (on_screen(at)) return at;
  const int right = std::min<int>(main.right, screen.right);
  const bool has_graphics = graphics.right > graphics.left;
  // Right of the graphics, at the main window's right edge: at the band's
  // top, else below the text window shown there, else at the band's bottom
  // (over the least of that window's text).
  if (const int x = right - w; (!has_graphics || x >= graphics.right) && band_top + h <= band_bottom) {
    const RECT top{x, band_top, right, band_top + h};
    const bool meets = shown.left < top.right && top.left < shown.right && shown.top < top.bottom && top.top < shown.bottom;
    if (!meets) return top;
    if (shown.bottom + h <= band_bottom) return RECT{x, static_cast<int>(shown.bottom), right, static_cast<int>(shown.bottom) + h};
    return RECT{x, band_bottom - h, right, band_bottom};
  }
  // Right of the graphics, out over the main window's edge onto the free
  // screen (a main window at the left of a small screen).
  if (has_graphics && graphics.right + w <= screen.right && band_top + h <= screen.bottom)
    return RECT{graphics.right, band_top, graphics.right + w, band_top + h};
  // Below the graphics, over the output area.
  if (has_graphics) {
    const int y = std::max<int>(band_top, graphics.bottom);
    const int x = std::max<int>(screen.left, right - w);
    if (y + h <= band_bottom) return RECT{x, y, x + w, y + h};
  }
  RECT at{right - w, band_top, right, band_top + h};
  if (at.left < screen.left) at.right += screen.left - at.left, at.left = screen.left;
  if (at.bottom > screen.bottom) at.top -= at.bottom - screen.bottom, at.bottom = screen.bottom;
  if (at.top < screen.top) at.bottom += screen.top - at.top, at.top = screen.top;
  return at;
}

int WiTextHeightAboveDialog(RECT shown, RECT graphics, int band_bottom, int dialog_height) {
  const bool in_column = graphics.right > graphics.left && shown.right > shown.left && shown.left >= graphics.right;
  if (!in_column || shown.bottom + dialog_height <= band_bottom) return 0;
  const int height = band_bottom - dialog_height - static_cast<int>(shown.top);
  return height >= kTextSpotLeast ? height : 0;
}

void WiPlaceGraphicsDialog(LuMenuItem* dialog) {
  if (!dialog || !dialog->window) return;
  const HWND w = static_cast<HWND>(dialog->window);
  RECT now;
  GetWindowRect(w, &now);
  DialogExtra& e = frames().extra[dialog];
  // A dialog the user has moved since it was placed stays there.
  if (e.placed.right > e.placed.left && (now.left != e.placed.left || now.top != e.placed.top)) return;
  RECT screen;
  if (!GetWindowRect(GetDesktopWindow(), &screen)) return;
  const WiMainState& m = wiMainState();
  RECT main{}, graphics{};
  if (!m.main || !GetWindowRect(m.main, &main)) return;
  POINT client{0, 0};
  ClientToScreen(m.main, &client);
  int band_top = client.y, band_bottom = main.bottom;
  if (m.docked && IsWindowVisible(m.docked)) {
    GetWindowRect(m.docked, &graphics);
    band_top = graphics.top;
  } else if (m.toggle && IsWindowVisible(m.toggle)) {
    RECT t;
    GetWindowRect(m.toggle, &t);
    band_top = std::max<int>(band_top, t.bottom);
  }
  for (const HWND below : {m.prompt, m.input}) {
    if (!below || !IsWindowVisible(below)) continue;
    RECT r;
    GetWindowRect(below, &r);
    band_bottom = std::min<int>(band_bottom, r.top);
  }
  RECT shown{};
  WiTextWindow* p = wiprintwindow();
  if (p && p->frame && IsWindowVisible(p->frame)) GetWindowRect(p->frame, &shown);
  const SIZE size{now.right - now.left, now.bottom - now.top};
  // A Print window that the program placed in the column beside the
  // graphics gives the dialog below it the height it needs, keeping at
  // least kTextSpotLeast, so that neither covers the other.
  if (const int height = WiTextHeightAboveDialog(shown, graphics, band_bottom, size.cy);
      height > 0 && p->placed.left == shown.left && p->placed.top == shown.top && p->placed.bottom == shown.bottom) {
    MoveWindow(p->frame, shown.left, shown.top, shown.right - shown.left, height, TRUE);
    GetWindowRect(p->frame, &p->placed);
    shown = p->placed;
  }
  const RECT at = WiGraphicsDialogSpot(screen, main, graphics, band_top, band_bottom, size, shown);
  MoveWindow(w, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
  GetWindowRect(w, &e.placed);
}

HWND WiWorkingDialog() {
  const HWND busy = frames().busy.dialog ? static_cast<HWND>(frames().busy.dialog->window) : HWND{0};
  auto shown = [busy](HWND h) { return h && h != busy && IsWindowVisible(h); };
  HWND last = 0;
  for (LuMenuItem* d : WiOpenDialogList()) {
    const HWND h = static_cast<HWND>(d->window);
    if (!shown(h)) continue;
    if (h == GetActiveWindow()) return h;
    last = h;
  }
  return last;
}

void WiBlockMainWindow() {
  static bool blocked = false;
  const HWND main = wiMainState().main;
  if (!main || !IsWindow(main)) {
    blocked = false;
    return;
  }
  const bool block = WiWorkingDialog() != 0;
  if (block == blocked) return;
  if (block && !IsWindowEnabled(main)) return;  // a modal loop holds it already
  EnableWindow(main, block ? FALSE : TRUE);
  blocked = block;
}

void WiDialogHide(LuMenuItem* item) {
  LuMenuItem* d = is_dialog(item) ? item : ui::LuItemDialog(item);
  LuMenuItem* a = ui::LuItemDialogOrAtt(item);
  if (!d || !d->window) return;
  ui::LuItemHideChildren(d);
  if (a == d) {
    ShowWindow(static_cast<HWND>(d->window), SW_HIDE);
    WiOpenDialogListSet(d, false);
    WiBlockMainWindow();
    return;
  }
  WiEnableChildren(d);
  for (LuMenuItem* i = a; i && i != d; i = i->parent)
    if (i->type == T::AttDialogBox && i->ops.hide) i->ops.hide(i);
  WiDialogShow(d);
  widefbutton(static_cast<HWND>(d->window), frames().extra[d].default_button);
}

void WiOpenDialog(LuMenuItem* item) {
  if (!is_dialog(item)) return;
  if (item->window) {
    WiOpenDialogListSet(item, true);
  } else if (item->ops.create) {
    item->ops.create(item);
  } else {
    WiDialogCreate(item);
  }
  // The program's activation runs the update callback; the dialog is then
  // shown with its widgets (the layer shows only what the user activates).
  // The activation by the program leaves the controls as they were: the
  // values that the update callback gave the AppDef items go into them
  // here, and a list filled for the first time in the activation (its
  // boxes' items have its lines) fills its boxes.
  if (ui::LuItemActivate(1, item) != 0) return;
  show_update_values(item);
  if (item->ops.show) item->ops.show(item);
}

INT_PTR WiDialogProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  LuMenuItem* item = item_of_window(hwnd);
  if (WiEventDispatch(l, hwnd, msg, w)) return TRUE;
  switch (msg) {
    case WM_CLOSE:
      if (item) WiDialogHide(item);
      return TRUE;
    case WM_COMMAND:
      // Escape (the dialog manager's Cancel command): the dialog closes as
      // its Cancel button and its close box close it.
      if (LOWORD(w) == IDCANCEL && l == 0 && item && item != frames().busy.dialog) {
        WiDialogHide(item);
        return TRUE;
      }
      return FALSE;
    case WM_INITDIALOG: return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return WiControlColours(w);
    default: return FALSE;
  }
}

void WiDialogGrow(int right, LuMenuItem* item, int bottom) {
  LuMenuItem* d = is_dialog(item) ? item : ui::LuItemDialog(item);
  if (!d || !d->window) return;
  const HWND w = static_cast<HWND>(d->window);
  const WiMainState& s = wiMainState();
  RECT r;
  GetWindowRect(w, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  bool grew = false;
  if (width < right + s.W + 3) width = right + s.W + 3, grew = true;
  if (height < bottom + s.H + 3) height = bottom + s.H + 3, grew = true;
  if (grew) MoveWindow(w, r.left, r.top, width, height, TRUE);
}

void widefbutton(HWND dialog, HWND button) {
  if (!dialog) return;
  const unsigned current = LOWORD(static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
  const unsigned wanted = button ? static_cast<unsigned>(GetDlgCtrlID(button)) : 0u;
  if (current == wanted) return;
  SendMessage(dialog, DM_SETDEFID, wanted, 0);
}

void WiDialogSetDefaultButton(LuMenuItem* button) {
  LuMenuItem* a = ui::LuItemDialogOrAtt(button);
  if (!is_dialog(a) || !a->window || !button->window) return;
  frames().extra[a].default_button = static_cast<HWND>(button->window);
  widefbutton(static_cast<HWND>(a->window), static_cast<HWND>(button->window));
}

void WiDialogRestoreDefaultButton(LuMenuItem* item, bool on) {
  LuMenuItem* d = is_dialog(item) ? item : ui::LuItemDialog(item);
  if (!d || !d->window) return;
  widefbutton(static_cast<HWND>(d->window), on ? frames().extra[d].default_button : 0);
}

void WiDialogPressDefault(LuMenuItem* item) {
  LuMenuItem* d = is_dialog(item) ? item : ui::LuItemDialog(item);
  if (!d || !d->window) return;
  const HWND w = static_cast<HWND>(d->window);
  const unsigned id = LOWORD(static_cast<std::uintptr_t>(SendMessage(w, DM_GETDEFID, 0, 0)));
  if (id == 0) return;
  SendMessage(w, WM_COMMAND, 0, static_cast<LPARAM>(GetDlgItem(w, static_cast<int>(id))));
}

HWND WiLabelCreate(LuMenuItem* item) {
  LuMenuItem* d = ui::LuItemDialog(item);
  const ui::LuText text = ui::LuItemLabel(item);
  if (!d || !d->window || !text || item->no_label) return 0;
  // Without a place of its own, the first field of a Transparent radio
  // button takes the button's text and gets no label control.
  if (!item->has_pos_lab && !ui::LuItemDefaultLabelPos(item)) return 0;
  const WiMainState& s = wiMainState();
  const ui::LuPair at = item->pos_lab;
  const int left = WiPixel(at.x, s.W), top = WiPixel(at.y, s.H);
  const HWND measure = item->window ? static_cast<HWND>(item->window) : 0;
  const int width = std::max(witextwidth(*text, measure), static_cast<int>(text->size()) * s.W);
  const HWND label = CreateWindowEx(0, "static", *text, WS_CHILD | WS_GROUP, left, top, width, s.H,
                                    static_cast<HWND>(d->window), static_cast<HMENU>(WiNextControlNumber()));
  wisetsansfont(label);
  item->label_window = label;
  return label;
}

void WiDisableChildren(LuMenuItem* item) {
  for (LuMenuItem* c = item ? item->first_child : nullptr; c; c = c->next) {
    if (!c->window || c->type == T::DialogBox || c->type == T::AttDialogBox) break;
    WiDisableChildren(c);
    c->disabled = 1;
    EnableWindow(static_cast<HWND>(c->window), FALSE);
    if (c->label_window) EnableWindow(static_cast<HWND>(c->label_window), FALSE);
  }
}

void WiEnableChildren(LuMenuItem* item) {
  for (LuMenuItem* c = item ? item->first_child : nullptr; c; c = c->next) {
    if (!c->window) break;
    WiEnableChildren(c);
    if (c->type == T::AttDialogBox) continue;
    c->disabled = 0;
    EnableWindow(static_cast<HWND>(c->window), TRUE);
    if (c->label_window) EnableWindow(static_cast<HWND>(c->label_window), TRUE);
  }
}

void WiSetBusyMessages(bool on) { frames().busy.on = on; }
bool WiBusyShown() { return frames().busy.shown; }
LuMenuItem* WiBusyDialog() { return frames().busy.dialog; }

void WiBusyMessageShow(std::optional<std::string_view> text) {
  BusyState& b = frames().busy;
  if (ui::interface_mode() != ui::InterfaceMode::Windows || !text || !b.on) return;
  if (b.dialog) {
    b.label->label = {std::string(*text)};
    ui::LuMenuItemSetAttrib(b.label, static_cast<int32_t>(ui::LuAttribute::Status), ui::LuText(std::string(*text)));
    if (b.label->ops.write_control) b.label->ops.write_control(b.label);
  } else {
    WiBusyWindowCreate(text);
  }
  WiDialogShow(b.dialog);
  b.shown = true;
  ui::set_interrupt_flag(false);
}

void WiInterruptOffer(std::optional<std::string_view> text) { WiBusyMessageShow(text); }

void WiInterruptClose() {
  if (frames().busy.shown) hide_busy();
}

int WiInterruptPending() {
  BusyState& b = frames().busy;
  if (!b.shown) return 0;
  MSG m;
  auto waits = [&m](const LuMenuItem* button) {
    return button && button->window &&
           PeekMessage(&m, static_cast<HWND>(button->window), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE);
  };
  if (waits(b.abort)) {
    b.shown = false;
    ui::set_interrupt_flag(true);
    return 1;
  }
  if (waits(b.close)) {
    hide_busy();
  } else if (waits(b.dismiss)) {
    hide_busy();
    b.on = false;
  }
  return 0;
}

}  // namespace frontend
