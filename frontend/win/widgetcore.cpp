// What every widget shares: the main state with the layout units, control
// numbers, the registry that routes control messages to handlers, the key
// hooks of F1 and Return, showing and sizing, and the list of open dialogs.

#include <algorithm>
#include <cmath>

#include "frontend/win/winfront.h"
#include "frontend/win/wiwidgets.h"
#include "ui/core/msgout.h"
#include "ui/menu/dispatch.h"

namespace frontend {

using namespace platform::win;

namespace {

// One handler and its key: dialog window, event kind and item. WiEventRegister keeps at most one
// entry for a key.
struct WiEventEntry {
  HWND dialog = 0;
  int32_t kind = 0;
  LuMenuItem* item = nullptr;
  WiEventHandler handler = nullptr;
};
// A control whose window procedure was replaced by WiKeyWndProc. The previous procedure has to be
// kept, because all messages but the hooked keys still go to it.
struct WiKeyHook {
  HWND control = 0;
  LuMenuItem* item = nullptr;
  std::vector<UINT> keys;
  WNDPROC previous = nullptr;
};
struct WidgetCore {
  std::vector<WiEventEntry> registry;
  std::vector<WiKeyHook> hooks;
  // Largest right and bottom edge, in screen coordinates, of the controls shown since the last
  // reset. Left and top stay 0.
  RECT extent{};
  // The event now being handled. WiEventDispatch saves and restores it, so dispatches can nest.
  WiEventContext context;
  std::vector<LuMenuItem*> open_dialogs;
  std::vector<std::pair<LuMenuItem*, LuMenuItem*>> att_defaults;  // AttDialogBox, button
};
WidgetCore& core() {
  static WidgetCore c;
  return c;
}

bool is_option_menu(const LuMenuItem* item) { return item && item->type == ui::LuItemType::OptionMenu; }

// Whether a message fires an event kind for the entry's item.
bool fires(const WiEventEntry& e, UINT message, WPARAM w, LPARAM control) {
  // An item without a window gives 0 here, and the tests below then refuse it. Otherwise it would
  // match messages that carry no control.
  const HWND item_window = e.item ? static_cast<HWND>(e.item->window) : 0;
  const unsigned code = HIWORD(w);
  const bool from_item = item_window != 0 && static_cast<HWND>(control) == item_window;
  switch (e.kind) {
    // A menu command also has code 0 but carries no control handle, so it is not taken for a
    // click.
    case kEvClick: return message == WM_COMMAND && code == 0 && from_item;
    case kEvDoubleClick: return message == WM_COMMAND && code == 2 && from_item;
    case kEvF1:
    case kEvReturn:
      // For a key the control argument is only the message's own lParam, so the focus tells which
      // item is meant.
      return message == WM_KEYUP && w == (e.kind == kEvF1 ? VK_F1 : VK_RETURN) && item_window != 0 &&
             GetFocus() == item_window;
    case kEvTextChanged:
      return message == WM_COMMAND && from_item && code == (is_option_menu(e.item) ? CBN_EDITCHANGE : EN_CHANGE);
    case kEvSelChanged:
      // An option menu reports when the user settles on a line, not while moving through the list.
      return message == WM_COMMAND && from_item && code == (is_option_menu(e.item) ? CBN_SELENDOK : 1u);
    case kEvFocusGained:
      // Control classes reuse the same code numbers with other meanings, so the combo box code
      // counts only for an option menu.
      return message == WM_COMMAND && from_item &&
             (code == EN_SETFOCUS || code == 4 || (is_option_menu(e.item) && code == CBN_SETFOCUS));
    case kEvFocusLost:
      return message == WM_COMMAND && from_item &&
             (code == EN_KILLFOCUS || code == 5 || (is_option_menu(e.item) && code == CBN_KILLFOCUS));
    case kEvOwnerDraw: {
      if (message != WM_DRAWITEM) return false;
      // For this message the argument is a pointer to the drawing data. It is matched by control
      // number, not by window handle.
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(control);
      return di && item_window != 0 && static_cast<int>(di->CtlID) == GetDlgCtrlID(item_window);
    }
    default: return false;
  }
}

LRESULT WiKeyWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  WidgetCore& c = core();
  auto it = std::find_if(c.hooks.begin(), c.hooks.end(), [&](const WiKeyHook& h) { return h.control == hwnd; });
  if (it == c.hooks.end()) return 0;
  // Copied because a handler run below may add hooks, and the vector may then move its elements.
  const WiKeyHook hook = *it;
  LuMenuItem* dialog = ui::LuItemDialog(hook.item);
  if (dialog && dialog->window && msg == WM_KEYUP &&
      std::find(hook.keys.begin(), hook.keys.end(), static_cast<UINT>(w)) != hook.keys.end()) {
    // Sent in the name of the dialog, since entries are registered under its window. The control
    // never sees the key's release, even if no handler took it.
    WiEventDispatch(l, static_cast<HWND>(dialog->window), WM_KEYUP, w);
    return 0;
  }
  // The press of a hooked key also goes this way; only its release is held back.
  return CallWindowProc(hook.previous, hwnd, msg, w, l);
}

}  // namespace

WiMainState& wiMainState() {
  static WiMainState s;
  return s;
}

LuMenuItem* WiMainWindowItem() {
  LuMenuItem* root = wiMainState().root;
  // The main window is found by its place as the first child of the root, not by its type.
  return root ? root->first_child : nullptr;
}

LuMenuItem* WiMenuBarItem() {
  LuMenuItem* mw = WiMainWindowItem();
  for (LuMenuItem* c = mw ? mw->first_child : nullptr; c; c = c->next)
    if (c->type == ui::LuItemType::MenuBar) return c;
  return nullptr;
}

// Counts up before returning: from 10000 the next number is 10001. Controls and menu commands draw
// on the same counter, so their numbers differ.
int WiNextControlNumber() { return ++wiMainState().control_counter; }

// Turns layout units into pixels, dropping the fraction but never going below 1: 3.95 with unit 16
// gives 63, while 0 or a negative value gives 1.
int WiPixel(double value, int unit) {
  const double p = std::trunc(static_cast<double>(unit) * value);
  return p < 1.0 ? 1 : static_cast<int>(p);
}

POINT WiPixelPoint(double x, double y) {
  const WiMainState& s = wiMainState();
  return POINT{WiPixel(x, s.W), WiPixel(y, s.H)};
}

const WiEventContext& WiCurrentEvent() { return core().context; }
// Meant for use inside a handler, because WiEventDispatch reads the result as soon as the handler
// returns and then puts the former context back.
void WiSetEventResult(int result) { core().context.result = result; }

// Adds, replaces or, with a null handler, removes the entry for a key. The key takes the dialog's
// window as it is now, so the window must exist before events are registered for it.
void WiEventRegister(LuMenuItem* dialog, int32_t kind, LuMenuItem* item, WiEventHandler handler) {
  WidgetCore& c = core();
  const HWND dw = dialog ? static_cast<HWND>(dialog->window) : 0;
  auto it = std::find_if(c.registry.begin(), c.registry.end(), [&](const WiEventEntry& e) {
    return e.dialog == dw && e.kind == kind && e.item == item;
  });
  if (!handler) {
    if (it != c.registry.end()) c.registry.erase(it);
    return;
  }
  if (it != c.registry.end()) {
    // Replaced in place: the entry keeps its position, which counts because dispatch stops at the
    // first match.
    it->handler = handler;
    return;
  }
  try {
    c.registry.push_back({dw, kind, item, handler});
  } catch (const std::bad_alloc&) {
    // The event is then not handled.
  }
}

int WiEventDispatch(LPARAM control, HWND dialog, UINT message, WPARAM wparam) {
  WidgetCore& c = core();
  for (std::size_t i = 0; i < c.registry.size(); ++i) {
    // A copy, so the entry stays whole while its handler registers or removes others.
    const WiEventEntry e = c.registry[i];
    if (e.dialog != dialog || !fires(e, message, wparam, control)) continue;
    const WiEventContext saved = c.context;
    // The result starts at 1, so an event counts as handled unless the handler says otherwise; 0
    // is returned when no entry matches.
    c.context = WiEventContext{message, dialog, wparam, control, e.kind, 1};
    e.handler(e.item);
    const int result = c.context.result;
    // If a handler caused this dispatch, it finds its own event again in WiCurrentEvent.
    c.context = saved;
    // Only the first matching entry runs.
    return result;
  }
  return 0;
}

void WiSubclassKeys(int count, LuMenuItem* item, const UINT* keys) {
  if (!item || !item->window || count <= 0) return;
  const HWND control = static_cast<HWND>(item->window);
  WiKeyHook hook;
  hook.control = control;
  hook.item = item;
  // At most two keys are kept: a count of 5 still copies two. The array must hold as many as are
  // copied.
  hook.keys.assign(keys, keys + std::min(count, 2));
  // Has to be read before the replacement below, or the hook would pass messages on to itself.
  hook.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(control, GWLP_WNDPROC));
  try {
    core().hooks.push_back(hook);
  } catch (const std::bad_alloc&) {
    return;
  }
  // Done last, because WiKeyWndProc looks up the hook as soon as a message arrives. If the hook
  // could not be stored, the control keeps its own procedure.
  SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WiKeyWndProc));
}

// The text background has the same grey as the returned brush, so no box shows around the letters.
// Both system objects used here are shared and must not be deleted.
LRESULT WiControlColours(WPARAM dc) {
  SetBkColor(static_cast<HDC>(dc), RGB(192, 192, 192));
  SetTextColor(static_cast<HDC>(dc), GetSysColor(COLOR_WINDOWTEXT));
  return static_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

// Call this before a round of WiShowControl. WiFitDialog then sizes the dialog from what that
// round has gathered.
void WiResetShownExtent() { core().extent = RECT{}; }
RECT WiShownExtent() { return core().extent; }

void WiShowControl(HWND window, bool enabled) {
  if (!window) return;
  RECT r;
  if (GetWindowRect(window, &r)) {
    RECT& e = core().extent;
    // The edges only grow: controls ending at 300 and then at 240 leave 300.
    e.right = std::max(e.right, r.right);
    e.bottom = std::max(e.bottom, r.bottom);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  // A disabled control is still shown and still counts for the extent.
  EnableWindow(window, enabled ? TRUE : FALSE);
}

// Sizes the dialog around the controls gathered by WiShowControl, keeping its top left corner
// until the screen check.
void WiFitDialog(LuMenuItem* dialog) {
  if (!dialog || !dialog->window) return;
  const HWND w = static_cast<HWND>(dialog->window);
  const WiMainState& s = wiMainState();
  RECT r;
  GetWindowRect(w, &r);
  const RECT& e = core().extent;
  // Extent and window rectangle are both in screen coordinates, so no conversion is needed. An
  // edge at 300 with W = 8 gives 314.
  r.right = e.right + s.W + 6;
  r.bottom = e.bottom + s.H + 6;
  // At least as wide as its title with the close box beside it.
  const HDC dc = GetDC(w);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE title{};
  GetTextExtentPoint32(dc, GetWindowText(w), &title);
  // The old font has to be back in the context before it is released.
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  // For a title of 100 pixels and a caption height of 20 the dialog is at least 100 + 40 + 8 = 148
  // wide.
  r.right = std::max(r.right, r.left + title.cx + 2 * GetSystemMetrics(SM_CYCAPTION) + 8);
  // An open dialog never shrinks under the pointer.
  if (IsWindowVisible(w)) {
    RECT now;
    GetWindowRect(w, &now);
    r.right = std::max(r.right, r.left + (now.right - now.left));
    r.bottom = std::max(r.bottom, r.top + (now.bottom - now.top));
  }
  // Comes after all the widening, as it needs the final size.
  wikeeponscreen(r);
  MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// A dialog's own rectangle is in screen coordinates, any other item's is relative to the dialog's
// window corner: an item at (120, 90) in a dialog at (100, 50) gives (20, 40). It stays all zero
// without a dialog, or when a child item or its dialog has no window.
RECT WiItemRect(LuMenuItem* item) {
  RECT r{};
  LuMenuItem* dialog = ui::LuItemDialog(item);
  if (!dialog) return r;
  if (dialog == item) {
    GetWindowRect(static_cast<HWND>(item->window), &r);
    return r;
  }
  if (!item->window || !dialog->window) return r;
  RECT d, i;
  GetWindowRect(static_cast<HWND>(dialog->window), &d);
  GetWindowRect(static_cast<HWND>(item->window), &i);
  return RECT{i.left - d.left, i.top - d.top, i.right - d.left, i.bottom - d.top};
}

// Switching on twice lists the item once, and switching off an item that is not listed does
// nothing. The list keeps the order of opening.
void WiOpenDialogListSet(LuMenuItem* item, bool on) {
  std::vector<LuMenuItem*>& l = core().open_dialogs;
  auto it = std::find(l.begin(), l.end(), item);
  if (on) {
    if (it == l.end()) l.push_back(item);
  } else if (it != l.end()) {
    l.erase(it);
  }
}

// This is the live list, so copy it before a loop that may open or close dialogs.
const std::vector<LuMenuItem*>& WiOpenDialogList() { return core().open_dialogs; }

// ---------------------------------------------------------------------------
// Slots

const std::vector<WiWidgetFamily>& WiWidgetFamilies() {
  // Each family answers only for its own types; the list families answer
  // for the InputFields that serve as their Mask field before the fields do.
  static const std::vector<WiWidgetFamily> families = {
      {&WiDialogSlotsInstall, nullptr, nullptr},
      {&WiListWidgetsInstall, &WiListAndMenuHelpText, nullptr},
      {&WiMatrixInstall, nullptr, nullptr},
      {&WiMenuWidgetsInstall, nullptr, &WiAttDialogOpener},
      {&WiFieldWidgetsInstall, &WiFieldHelpText, nullptr},
      {&WiChoiceWidgetsInstall, nullptr, nullptr},
  };
  return families;
}

bool WiItemSlotsInstall(LuMenuItem* item) {
  if (!item) return false;
  // The first family that accepts the item ends the search, so the order of the families decides.
  for (const WiWidgetFamily& f : WiWidgetFamilies())
    if (f.install && f.install(item)) return true;
  return false;
}

// Walks the whole subtree, each item before its children. An item that no family accepts does not
// stop the walk to those below it.
void WiWidgetSlotsInstall(LuMenuItem* root) {
  if (!root) return;
  WiItemSlotsInstall(root);
  for (LuMenuItem* c = root->first_child; c; c = c->next) WiWidgetSlotsInstall(c);
}

bool WiDialogSlotsInstall(LuMenuItem* item) {
  if (item->type != ui::LuItemType::DialogBox) return false;
  // Overwrites whatever is in the slots, so a function put there by hand must be set after this
  // has run.
  item->ops.create = &WiDialogCreate;
  item->ops.show = &WiDialogShow;
  item->ops.hide = &WiDialogHide;
  return true;
}

void WiCreateChildren(LuMenuItem* item) { ui::LuItemCreateChildren(item); }

// A reference to the flag in the dispatch state, so setting it here is seen by the dispatcher as
// well.
bool& WiInputErrorFlag() { return ui::dispatchState().rejected_input; }
bool& WiRefusalToldFlag() {
  static bool told = false;
  return told;
}

// ---------------------------------------------------------------------------
// Default push button

void WiAttDefaultButtonSet(LuMenuItem* att, LuMenuItem* button) {
  // Keeps one button for each AttDialogBox; a later call replaces the earlier choice.
  auto& l = core().att_defaults;
  for (auto& p : l)
    if (p.first == att) {
      p.second = button;
      return;
    }
  l.emplace_back(att, button);
}

LuMenuItem* WiAttDefaultButton(LuMenuItem* att) {
  for (const auto& p : core().att_defaults)
    if (p.first == att) return p.second;
  return nullptr;
}

// A window has one default number, so an AttDialogBox's choice is remembered apart and applied to
// the dialog around it. Any other container keeps its own record. The button needs its window
// first.
void WiButtonMakeDefault(LuMenuItem* button) {
  LuMenuItem* container = ui::LuItemDialogOrAtt(button);
  if (!container || !button->window) return;
  if (container->type == ui::LuItemType::AttDialogBox) {
    WiAttDefaultButtonSet(container, button);
    LuMenuItem* d = ui::LuItemDialog(button);
    if (d && d->window) widefbutton(static_cast<HWND>(d->window), static_cast<HWND>(button->window));
    return;
  }
  WiDialogSetDefaultButton(button);
}

void WiDefaultButtonEnable(LuMenuItem* item, bool on) {
  LuMenuItem* container = ui::LuItemDialogOrAtt(item);
  if (!container) return;
  if (container->type == ui::LuItemType::AttDialogBox) {
    LuMenuItem* d = ui::LuItemDialog(item);
    LuMenuItem* b = WiAttDefaultButton(container);
    // Switching off only clears the dialog's default. The remembered button stays, so switching on
    // again brings it back.
    if (d && d->window)
      widefbutton(static_cast<HWND>(d->window), on && b ? static_cast<HWND>(b->window) : HWND{0});
    return;
  }
  WiDialogRestoreDefaultButton(container, on);
}

void WiPressDefaultButton(LuMenuItem* item) {
  LuMenuItem* container = ui::LuItemDialogOrAtt(item);
  if (!container) return;
  if (container->type != ui::LuItemType::AttDialogBox) {
    WiDialogPressDefault(container);
    return;
  }
  LuMenuItem* d = ui::LuItemDialog(item);
  if (!d || !d->window) return;
  const HWND w = static_cast<HWND>(d->window);
  // Asks the window and not the remembered button, so a suspended default presses nothing.
  const unsigned id = LOWORD(static_cast<std::uintptr_t>(SendMessage(w, DM_GETDEFID, 0, 0)));
  if (id == 0) return;
  // Acts as a click: the number fits the low word, which leaves code 0 in the high word, and the
  // button's handle lets a click entry recognise its item.
  SendMessage(w, WM_COMMAND, id, static_cast<LPARAM>(GetDlgItem(w, static_cast<int>(id))));
}

// ---------------------------------------------------------------------------
// Clipboard target, transparent radio buttons, tooltips

void WiClipboardTargetSet(LuMenuItem* item) {
  // Window and item are set together so that they cannot disagree; a null item clears both.
  WiMainState& s = wiMainState();
  s.clip_target = item ? static_cast<HWND>(item->window) : HWND{0};
  s.clip_item = item;
}

void WiChooseTransparentParent(LuMenuItem* item) {
  LuMenuItem* radio = ui::LuItemTransparentParent(item);
  if (!radio || radio->type != ui::LuItemType::RadioButton || !radio->parent) return;
  // Focus may come to the field many times, but a button already chosen is not chosen again.
  if (radio->parent->chosen != radio) WiRadioChoose(radio);
}

void WiItemToolTip(LuMenuItem* item) {
  if (!item || !item->window || !item->tip || item->tip->empty()) return;
  const HWND control = static_cast<HWND>(item->window);
  LuMenuItem* d = ui::LuItemDialog(item);
  if (!d || !d->window) {
    WiToolTipAdd(*item->tip, control);
    return;
  }
  // Kept between calls, so the controls of one dialog share a single tooltip control, made when
  // the first of them has a tip.
  static std::vector<std::pair<HWND, HWND>> tips;  // dialog window, its tooltip control
  const HWND dw = static_cast<HWND>(d->window);
  HWND tip = 0;
  for (const auto& p : tips)
    if (p.first == dw) tip = p.second;
  if (!tip) {
    tip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, dw, 0);
    // Nothing is recorded after a failure, so the next item with a tip tries again.
    if (!tip) return;
    tips.emplace_back(dw, tip);
  }
  witooltip(dw, control, *item->tip, tip);
}

// ---------------------------------------------------------------------------
// Point-and-click help

void WiHelpCbk(LuMenuItem* item) {
  if (!item) return;
  // The Help button of a Matrix or Selection gives the help of its owner.
  if (item->type == ui::LuItemType::PushButton)
    for (LuMenuItem* p = item->parent; p; p = p->parent)
      if (p->type == ui::LuItemType::Matrix || p->type == ui::LuItemType::Selection) {
        // The nearest such owner takes the button's place for the help callback too. A push button
        // outside these keeps its own help.
        item = p;
        break;
      }
  // An answer of -1 from the callback suppresses the standard help; any other answer lets it
  // follow.
  if (ui::LuCbkHelp(0, item) == -1) return;
  WiItemHelp(item);
}

void WiItemHelp(LuMenuItem* item) {
  if (!item) return;
  // Families without a help function are passed over, and the first that answers ends the search.
  for (const WiWidgetFamily& f : WiWidgetFamilies())
    if (f.help && f.help(item)) break;
  // A Selection's help, and that of an item without a control, is a box of no window.
  const ui::MessageOwner owner = item->type == ui::LuItemType::Selection || !item->window
                                     ? ui::kOwnerBox
                                     : static_cast<ui::MessageOwner>(item->window);
  // Must come after the loop, so that what the help function has put together appears in one box.
  ui::LuMsgFlush(ui::kClassQuestion, owner);
}

}  // namespace frontend
