// The widgets that choose a branch or switch a value: the option menu (a
// drop-down list of its option buttons), the radio box with its radio
// buttons, and the toggle button (a check box in a dialog, a checkable
// entry in a menu). The chosen branch's children are shown, the others'
// hidden.

#include <algorithm>

#include "frontend/line/linemode.h"
#include "frontend/win/wifields.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

// Gives the zero handle for a null item. The window field holds a handle only for controls in a
// dialog; for a toggle in a menu it holds the command number, so callers must rule that case out
// first.
HWND hwnd(const LuMenuItem* i) { return i ? static_cast<HWND>(i->window) : HWND{0}; }
HWND label_hwnd(const LuMenuItem* i) { return i ? static_cast<HWND>(i->label_window) : HWND{0}; }

// What the drop-down list of one option menu holds. Lines and children are filled together, so the
// index that the control reports finds the child at the same place. The refill flag tells that the
// visible children can change, so that the list has to be built anew at each refresh.
struct MenuState {
  const LuMenuItem* menu = nullptr;
  bool refill = false;
  std::vector<std::string> lines;      // what the list shows
  std::vector<LuMenuItem*> children;   // the child of each line
};
std::vector<MenuState>& menu_states() {
  static std::vector<MenuState> s;
  return s;
}
// Finds the state by the item's address and adds an empty one at the first call, even when the
// caller only asks. The reference points into a vector, so it may dangle once another menu's state
// has been added; do not keep it across calls that can create menus.
MenuState& menu_state(const LuMenuItem* m) {
  for (MenuState& s : menu_states())
    if (s.menu == m) return s;
  menu_states().push_back(MenuState{m, false, {}, {}});
  return menu_states().back();
}

// Radio buttons that show the label of their first input item instead of their own. That item has
// no label elsewhere, so WiRadioChoose and WiRadioButtonShow keep the children of such a button
// shown even while another button is chosen.
std::vector<const LuMenuItem*>& label_taken() {
  static std::vector<const LuMenuItem*> l;
  return l;
}
// The radio boxes made so far (a box has no control of its own but its label).
std::vector<const LuMenuItem*>& boxes_made() {
  static std::vector<const LuMenuItem*> l;
  return l;
}
bool box_made(const LuMenuItem* b) {
  return std::find(boxes_made().begin(), boxes_made().end(), b) != boxes_made().end();
}

bool takes_label(const LuMenuItem* b) {
  return std::find(label_taken().begin(), label_taken().end(), b) != label_taken().end();
}

// An item with one of these may be visible at one show and hidden at the next. A menu with such a
// child cannot keep its list as first filled.
bool has_conditions(const LuMenuItem* c) {
  return c->validate || !c->if_state.empty() || !c->if_app_state.empty() || !c->if_flag.empty();
}

// Looks at the first child only, and an AttDialogBox does not count.
bool opens_dialog(const LuMenuItem* c) { return c->first_child && c->first_child->type == T::DialogBox; }

// Items that a radio choice of their own dialog makes unusable: while the
// radio box `box` has its button `button` chosen, the item `item` is shown
// greyed and cannot take the focus. Only the dialogs follow it: line mode
// asks for the item as before, and the item keeps its value either way.
struct ChoiceRule {
  std::string_view item, box, button;
};
constexpr ChoiceRule kChoiceRules[] = {
    // An element check has no hotspot results to save.
    {"SavResHot", "FatChckTyp", "Element Fatigue Check"},
};

// Compares the first ident only, without regard to case. An item with no ident, or an empty first
// one, matches no name.
bool ident_is(const LuMenuItem* i, std::string_view name) {
  return !i->ident.empty() && i->ident.front() && ui::LuStrEqualNoCase(*i->ident.front(), name);
}

// False while a rule above makes the item unusable.
bool choice_allows(const LuMenuItem* item) {
  for (const ChoiceRule& r : kChoiceRules) {
    if (!ident_is(item, r.item)) continue;
    LuMenuItem* dialog = ui::LuItemDialog(const_cast<LuMenuItem*>(item));
    // The radio box may stand anywhere in the dialog, so the whole tree is walked. With "Element
    // Fatigue Check" chosen in FatChckTyp, SavResHot is refused; with no button chosen, or for an
    // item outside a dialog, the rule does not apply. Only the show functions of radio boxes and
    // radio buttons ask, and both pass a radio box, so a rule for an item of another type would
    // have no effect.
    for (LuMenuItem* b = dialog ? ui::LuItemNextDeep(dialog) : nullptr; b; b = ui::LuItemNextDeep(b)) {
      if (b->type != T::RadioBox || !ident_is(b, r.box)) continue;
      const ui::LuText chosen = b->chosen ? ui::LuItemLabel(b->chosen) : ui::LuText{};
      if (chosen && ui::LuStrEqualNoCase(*chosen, r.button)) return false;
    }
  }
  return true;
}

// Matches the first default against the labels, without regard to case. Null means that there is
// no default or that no child bears its name, and the callers decide what to choose then.
LuMenuItem* matching_default(LuMenuItem* item) {
  if (item->defaults.empty() || !item->defaults.front()) return nullptr;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (const ui::LuText l = ui::LuItemLabel(c); l && ui::LuStrEqualNoCase(*l, *item->defaults.front())) return c;
  return nullptr;
}

// Takes the larger of the measured width and one character cell per letter, so "Run" gets at least
// 3 * W pixels even in a narrow font.
int text_width(std::string_view t) {
  const WiMainState& s = wiMainState();
  return std::max(witextwidth(t, 0), static_cast<int>(t.size()) * s.W);
}

// Goes through the dialog's show slot, so that conditions and choice rules are looked at again
// after a change. An item in a menu has no dialog and nothing happens.
void show_dialog_again(LuMenuItem* item) {
  if (LuMenuItem* d = ui::LuItemDialog(item); d && d->ops.show) d->ops.show(d);
}

// Opens the dialog of an option or radio button: a DialogBox through its
// frame, an AttDialogBox through its family.
void open_item(LuMenuItem* d) {
  if (!d) return;
  if (d->type == T::DialogBox) {
    WiOpenDialog(d);
    return;
  }
  for (const WiWidgetFamily& f : WiWidgetFamilies())
    if (f.open && f.open(d)) return;
}

bool in_menu(const LuMenuItem* item) { return ui::LuItemDialog(const_cast<LuMenuItem*>(item)) == nullptr; }

// Counts the radio buttons before this one, so the first gets 0. Siblings of other types take no
// row, but hidden buttons do, which keeps the others in place when one disappears.
int radio_index(const LuMenuItem* b) {
  int n = 0;
  for (const LuMenuItem* c = b->parent ? b->parent->first_child : nullptr; c && c != b; c = c->next)
    if (c->type == T::RadioButton) ++n;
  return n;
}

void add_style(HWND w, DWORD style) {
  if (w) SetWindowLongPtr(w, GWL_STYLE, GetWindowLongPtr(w, GWL_STYLE) | static_cast<LONG_PTR>(style));
}

}  // namespace

// ---------------------------------------------------------------------------
// OptionMenu

void WiOptionMenuCreate(LuMenuItem* item) {
  // Create can be called again, or before the dialog has its window. Both returns come before
  // WiLabelCreate, so such a call leaves no stray label behind.
  if (item->window) return;
  LuMenuItem* dialog = ui::LuItemDialog(item);
  if (!dialog || !dialog->window) return;
  const WiMainState& s = wiMainState();
  WiLabelCreate(item);
  // Without a position of its own the list stands one column after the label: a label of four
  // letters at column 1 puts it at 1 + 4 + 1 = 6, in the same row. The result is stored in the
  // item, so it counts as a given position from then on.
  if (!item->has_pos_inp) {
    const ui::LuPair at = item->has_pos_lab ? item->pos_lab : ui::LuPair{1, 1};
    const ui::LuText l = ui::LuItemLabel(item);
    item->has_pos_inp = true;
    item->pos_inp = {at.x + static_cast<float>(l ? l->size() : 0) + 1.0f, at.y};
  }
  int pixels = 0, chars = 1, count = 0;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    ++count;
    const std::string l = ui::LuItemLabel(c).value_or("");
    // Leaves room for the three dots of an entry that opens a dialog: with "Grid" and a dialog
    // entry "Plot", the list is at least 4 + 3 = 7 characters wide.
    const int extra = opens_dialog(c) ? 3 : 0;
    pixels = std::max(pixels, witextwidth(l, 0) + 2 + extra * s.W);
    chars = std::max(chars, static_cast<int>(l.size()) + extra);
  }
  const int width = std::max(pixels, chars * s.W) + GetSystemMetrics(SM_CXHSCROLL) + 6;
  // For a drop-down list the height given at creation includes the opened list. Hidden children
  // are counted too, so there is still room when they appear later.
  const int height = static_cast<int>(count * s.r * s.H) + s.H + 8;
  const HWND w = CreateWindowEx(0, "combobox", "",
                                WS_CHILD | WS_GROUP | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                                WiPixel(item->pos_inp.x, s.W), WiPixel(item->pos_inp.y, s.H), width, height,
                                static_cast<HWND>(dialog->window), static_cast<HMENU>(WiNextControlNumber()));
  if (!w) return;
  item->window = w;
  wisetsansfont(w);
  ui::LuItemCreateChildren(item);
  // Fetched only after the children are created: an option menu among them would add its own state
  // to the vector and could make an earlier reference invalid.
  MenuState& st = menu_state(item);
  st.refill = false;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (has_conditions(c)) st.refill = true;
  // An earlier choice is kept while its button is visible. Otherwise the button named by the
  // default is taken, and failing that the first visible one.
  if (item->first_child && (!item->chosen || !ui::LuItemVisible(item->chosen))) {
    LuMenuItem* c = matching_default(item);
    item->chosen = c ? c : ui::LuItemFirstVisible(item);
  }
  if (item->chosen) WiOptionMenuRefresh(item);
  WiEventRegister(dialog, kEvSelChanged, item, &WiOptionMenuSelectCbk);
  WiEventRegister(dialog, kEvF1, item, &WiHelpCbk);
  const UINT keys[] = {VK_F1};
  WiSubclassKeys(1, item, keys);
}

void WiOptionMenuRefresh(LuMenuItem* item) {
  const HWND w = hwnd(item);
  if (!w) return;
  MenuState& st = menu_state(item);
  // A menu without conditional children is filled once and afterwards only gets its selection set.
  // The control and both vectors are emptied together, because CB_ADDSTRING appends and the
  // indexes must stay in step.
  if (st.refill || st.lines.empty()) {
    SendMessage(w, CB_RESETCONTENT, 0, 0);
    st.lines.clear();
    st.children.clear();
    for (LuMenuItem* c = item->first_child; c; c = c->next) {
      if (!ui::LuItemVisible(c)) continue;
      std::string line = ui::LuItemLabelText(c).value_or("");
      // Dots promise a dialog: a child that opens none is listed without them.
      const bool dots = line.size() >= 3 && line.compare(line.size() - 3, 3, "...") == 0;
      if (dots && !opens_dialog(c) && !c->dialog_opened) line.resize(line.size() - 3);
      // The list is created without CBS_SORT, so the line is put at the end and gets the same
      // index as in the two vectors.
      SendMessage(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      st.lines.push_back(line);
      st.children.push_back(c);
    }
  }
  // A choice that is not in the list gives -1, which clears the selection. Setting it by message
  // sends no CBN_SELCHANGE, so a refresh does not activate the item.
  const auto at = std::find(st.children.begin(), st.children.end(), item->chosen);
  SendMessage(w, CB_SETCURSEL, at == st.children.end() ? static_cast<WPARAM>(-1) : at - st.children.begin(), 0);
  WiOptionMenuShow(item);
}

bool WiOptionMenuRefills(const LuMenuItem* item) { return menu_state(item).refill; }
const std::vector<std::string>& WiOptionMenuLines(const LuMenuItem* item) { return menu_state(item).lines; }

namespace {
// The control answers -1 when no line is selected. That, and an index beyond the stored lines,
// gives null, so callers must be ready for no child.
LuMenuItem* selected_child(LuMenuItem* item) {
  const MenuState& st = menu_state(item);
  const LRESULT i = SendMessage(hwnd(item), CB_GETCURSEL, 0, 0);
  if (i < 0 || static_cast<std::size_t>(i) >= st.lines.size()) return nullptr;
  return st.children[static_cast<std::size_t>(i)];
}
}  // namespace

void WiOptionMenuSelectCbk(LuMenuItem* item) {
  if (LuMenuItem* c = selected_child(item)) WiOptionChoose(c);
}

// Without a control the earlier choice stays. With one, the control decides, and no selected line
// means no choice.
void WiOptionMenuRead(LuMenuItem* item) {
  if (item->window) item->chosen = selected_child(item);
}

void WiOptionMenuShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiOptionMenuHide(item);
    return;
  }
  const bool on = ui::LuItemSensitive(item) != 0;
  WiShowControl(hwnd(item), on);
  ui::LuItemShowChildren(item);
  WiShowControl(label_hwnd(item), on);
}

void WiOptionMenuHide(LuMenuItem* item) {
  ui::LuItemHideChildren(item);
  if (item->window) ShowWindow(hwnd(item), SW_HIDE);
  if (item->label_window) ShowWindow(label_hwnd(item), SW_HIDE);
}

// The choice is stored before the activation, so that the callback already finds the new one, and
// it stays even if the activation gives a nonzero result and ends the work here. Otherwise the
// button's own dialog opens first. Then its dialog is closed or shown again, which brings up the
// chosen branch and hides the others, and dialog_opened comes after that, so that closing does not
// precede only half of the work.
void WiOptionChoose(LuMenuItem* button) {
  LuMenuItem* menu = button->parent;
  if (!menu) return;
  menu->chosen = button;
  if (ui::LuItemActivate(0, button) != 0) return;
  if (LuMenuItem* first = button->first_child;
      first && (first->type == T::AttDialogBox || first->type == T::DialogBox))
    open_item(first);
  if (button->delete_flag) {
    if (LuMenuItem* d = ui::LuItemDialog(button)) WiDialogHide(d);
  } else if (!button->init) {
    show_dialog_again(button);
  }
  if (button->dialog_opened) open_item(button->dialog_opened);
  WiChooseTransparentParent(menu);
}

// An option button has no control of its own, being a line in its menu's list. Showing it means
// showing its children, and only while it is the chosen, usable branch.
void WiOptionButtonShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiOptionButtonHide(item);
    return;
  }
  if (item->parent && item->parent->chosen == item && ui::LuItemSensitive(item))
    ui::LuItemShowChildren(item);
  else
    ui::LuItemHideChildren(item);
}

void WiOptionButtonHide(LuMenuItem* item) { ui::LuItemHideChildren(item); }

// ---------------------------------------------------------------------------
// RadioBox and RadioButton

double WiRadioRow(double y, int n) { return y - 0.05 + 0.95 * n; }

void WiRadioBoxCreate(LuMenuItem* item) {
  if (box_made(item)) return;
  LuMenuItem* dialog = ui::LuItemDialog(item);
  if (!dialog || !dialog->window) return;
  boxes_made().push_back(item);
  // WS_GROUP on the label starts a new group. The radio buttons are created after it without that
  // style and so belong to it, which lets the arrow keys move among them.
  add_style(WiLabelCreate(item), WS_GROUP | WS_TABSTOP);
  // Must be settled before the buttons are created, as they take their column and first row from
  // here. A label at (4, 2) puts them at column 6, from row 3 on.
  if (!item->has_pos_inp) {
    const ui::LuPair at = item->has_pos_lab ? item->pos_lab : ui::LuPair{1, 1};
    item->has_pos_inp = true;
    item->pos_inp = {at.x + 2.0f, at.y + 1.0f};
  }
  // The buttons are created in a first pass and their children in a second. Children such as
  // toggles and option menus carry WS_GROUP, and one created between two buttons would split the
  // group.
  for (LuMenuItem* b = item->first_child; b; b = b->next)
    if (b->ops.create) b->ops.create(b);
  for (LuMenuItem* b = item->first_child; b; b = b->next) ui::LuItemCreateChildren(b);
  // A nonzero app_def leaves the box without a choice made here. Otherwise last_as_def takes the
  // first visible button, and without it the default has to match a label; if none does, no button
  // is marked.
  if ((!item->chosen || !ui::LuItemVisible(item->chosen)) && item->app_def == 0)
    item->chosen = item->last_as_def ? ui::LuItemFirstVisible(item) : matching_default(item);
  WiRadioBoxRefresh(item);
}

void WiRadioBoxRefresh(LuMenuItem* item) {
  for (LuMenuItem* b = item->first_child; b; b = b->next)
    if (b->type == T::RadioButton && b->window && ui::LuItemToShow(b))
      SendMessage(hwnd(b), BM_SETCHECK, b == item->chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The choice is taken from the marks on the screen, and hidden buttons do not count, so it becomes
// null when no shown button is marked. A box not yet created keeps the choice it has.
void WiRadioBoxRead(LuMenuItem* item) {
  if (!box_made(item)) return;
  item->chosen = nullptr;
  for (LuMenuItem* b = item->first_child; b; b = b->next)
    if (b->type == T::RadioButton && b->window && ui::LuItemToShow(b) &&
        SendMessage(hwnd(b), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      item->chosen = b;
      break;
    }
}

void WiRadioBoxShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiRadioBoxHide(item);
    return;
  }
  ui::LuItemShowChildren(item);
  WiShowControl(label_hwnd(item), ui::LuItemSensitive(item) && choice_allows(item));
}

void WiRadioBoxHide(LuMenuItem* item) {
  ui::LuItemHideChildren(item);
  if (item->label_window) ShowWindow(label_hwnd(item), SW_HIDE);
}

void WiRadioButtonCreate(LuMenuItem* item) {
  if (item->window) return;
  LuMenuItem* box = item->parent;
  LuMenuItem* dialog = ui::LuItemDialog(item);
  if (!box || !dialog || !dialog->window) return;
  const WiMainState& s = wiMainState();
  // The first label is the button's keyword (its value and the word typed
  // in line mode); a second label is what the button shows.
  std::string text = item->label.size() >= 2 && item->label[1] ? *item->label[1] : ui::LuItemLabel(item).value_or("");
  if (item->transparent) {
    // A transparent button stands for its first input item. If that item has no label position of
    // its own, the button shows its label, and the button is noted so that its children are not
    // hidden with the unchosen branches.
    if (LuMenuItem* first = LuTtyFirstInputItem(item); first && first != item && !first->has_pos_lab) {
      text = ui::LuItemLabel(first).value_or(text);
      label_taken().push_back(item);
    }
  }
  // Rows are slightly less than one line apart: in a box whose buttons start at y = 3, the first
  // stands at 2.95 and the third at 3 - 0.05 + 1.9 = 4.85.
  const double y = WiRadioRow(box->pos_inp.y, radio_index(item));
  const HWND w = CreateWindowEx(0, "button", text, WS_CHILD | BS_RADIOBUTTON, WiPixel(box->pos_inp.x, s.W),
                                WiPixel(y, s.H), text_width(text) + 3 * s.W, s.H, static_cast<HWND>(dialog->window),
                                static_cast<HMENU>(WiNextControlNumber()));
  if (!w) return;
  item->window = w;
  wisetsansfont(w);
  WiEventRegister(dialog, kEvClick, item, &WiRadioButtonClick);
  WiEventRegister(dialog, kEvF1, item, &WiHelpCbk);
  const UINT keys[] = {VK_F1};
  WiSubclassKeys(1, item, keys);
  WiItemToolTip(item);
}

void WiRadioChoose(LuMenuItem* button) {
  LuMenuItem* box = button ? button->parent : nullptr;
  if (!box || !button->window) return;
  // The buttons are plain BS_RADIOBUTTON, whose mark Windows leaves alone on a click. A marked
  // button was therefore chosen before, and there is nothing to change. With the automatic style
  // this test would hold at every click and the new choice would be lost.
  if (SendMessage(hwnd(button), BM_GETCHECK, 0, 0) == BST_CHECKED) return;
  box->chosen = button;
  for (LuMenuItem* b = box->first_child; b; b = b->next) {
    if (b->type != T::RadioButton) continue;
    if (b->window) SendMessage(hwnd(b), BM_SETCHECK, b == button ? BST_CHECKED : BST_UNCHECKED, 0);
    if (b == button)
      ui::LuItemShowChildren(b);
    else if (!takes_label(b))
      ui::LuItemHideChildren(b);
  }
  // The shown children are already switched above. Showing the dialog again lets the choice rules
  // take effect on other items, unless the button has init set.
  if (!button->init) show_dialog_again(button);
}

// A click on the button already chosen still activates it, because the early return in
// WiRadioChoose ends only that function. If the activation gives a nonzero result, no dialog
// opens, but the new mark stays.
void WiRadioButtonClick(LuMenuItem* item) {
  WiRadioChoose(item);
  if (ui::LuItemActivate(0, item) != 0) return;
  if (item->dialog_opened) open_item(item->dialog_opened);
  if (item->parent) WiChooseTransparentParent(item->parent);
}

void WiRadioButtonShow(LuMenuItem* item) {
  LuMenuItem* box = item->parent;
  // The box is asked as well as the button, because a button must not stay on the screen when its
  // box is hidden.
  if (!box || !ui::LuItemToShow(box) || !ui::LuItemToShow(item)) {
    WiRadioButtonHide(item);
    return;
  }
  const bool sensitive = ui::LuItemSensitive(box) && ui::LuItemSensitive(item) && choice_allows(box);
  // The mark follows the box's choice, which the update callback may have
  // set while the button was hidden.
  if (item->window)
    SendMessage(hwnd(item), BM_SETCHECK, box->chosen == item ? BST_CHECKED : BST_UNCHECKED, 0);
  if (sensitive && box->chosen == item) {
    ui::LuItemShowChildren(item);
  } else if (takes_label(item)) {
    ui::LuItemShowChildren(item);
  } else {
    ui::LuItemHideChildren(item);
  }
  WiShowControl(hwnd(item), sensitive);
}

void WiRadioButtonHide(LuMenuItem* item) {
  ui::LuItemHideChildren(item);
  if (item->window) ShowWindow(hwnd(item), SW_HIDE);
}

// ---------------------------------------------------------------------------
// ToggleButton

void WiToggleCreate(LuMenuItem* item) {
  if (item->window) return;
  // The default is applied before the control or menu entry is made, so that the entry can be
  // added with the right mark. "ON" in any case means on, and any other first default means off.
  if (!item->defaults.empty())
    ui::LuToggleSet(item, item->defaults.front() && ui::LuStrEqualNoCase(*item->defaults.front(), "ON"));
  const int id = WiNextControlNumber();
  const std::string text = ui::LuItemLabel(item).value_or("");
  if (in_menu(item)) {
    const HMENU menu = item->parent ? static_cast<HMENU>(item->parent->window) : HMENU{0};
    if (menu)
      AppendMenu(menu, MF_STRING | (ui::LuToggleValue(item) ? MF_CHECKED : MF_UNCHECKED),
                 static_cast<std::uintptr_t>(id), text);
    // A menu entry has no window, so the command number is stored instead. WiToggleRefresh uses it
    // to find the entry, and the functions for controls leave such items out.
    item->window = id;
    return;
  }
  LuMenuItem* dialog = ui::LuItemDialog(item);
  if (!dialog->window) return;
  const WiMainState& s = wiMainState();
  const ui::LuPair at = item->has_pos_lab ? item->pos_lab : ui::LuPair{1, 1};
  // The automatic style lets Windows flip the mark on a click, so WiToggleClick must not flip it
  // again in a dialog.
  const HWND w = CreateWindowEx(0, "button", text, WS_CHILD | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX,
                                WiPixel(at.x, s.W), WiPixel(at.y, s.H), text_width(text) + 3 * s.W, s.H,
                                static_cast<HWND>(dialog->window), static_cast<HMENU>(id));
  if (!w) return;
  item->window = w;
  wisetsansfont(w);
  WiEventRegister(dialog, kEvClick, item, &WiToggleClick);
  WiEventRegister(dialog, kEvF1, item, &WiHelpCbk);
  const UINT keys[] = {VK_F1};
  WiSubclassKeys(1, item, keys);
  if (!item->defaults.empty()) WiToggleRefresh(item);
}

// A menu entry does not flip by itself, so its value is turned here and then written to the menu.
// In a dialog the check box has already changed, and WiToggleRead carries its state into the item.
void WiToggleClick(LuMenuItem* item) {
  if (in_menu(item)) {
    ui::LuToggleSet(item, !ui::LuToggleValue(item));
    WiToggleRefresh(item);
  }
  if (ui::LuItemActivate(0, item) == 0) WiChooseTransparentParent(item);
}

void WiToggleMenuCommand(LuMenuItem* item) { WiToggleClick(item); }

void WiToggleRead(LuMenuItem* item) {
  if (in_menu(item) || !item->window) return;
  ui::LuToggleSet(item, SendMessage(hwnd(item), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

// Writes the item's value to the screen, by command number for a menu entry and by message for a
// check box. Before creation there is nothing to write to.
void WiToggleRefresh(LuMenuItem* item) {
  if (!item->window) return;
  const bool on = ui::LuToggleValue(item);
  if (in_menu(item)) {
    if (item->parent && item->parent->window)
      CheckMenuItem(static_cast<HMENU>(item->parent->window), static_cast<UINT>(item->window),
                    MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  SendMessage(hwnd(item), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WiToggleShow(LuMenuItem* item) {
  if (in_menu(item)) return;
  if (!ui::LuItemToShow(item)) {
    WiToggleHide(item);
    return;
  }
  WiShowControl(hwnd(item), ui::LuItemSensitive(item) != 0);
}

// A toggle in a menu is left out because its window field is a command number, which ShowWindow
// would take for a handle.
void WiToggleHide(LuMenuItem* item) {
  if (!in_menu(item) && item->window) ShowWindow(hwnd(item), SW_HIDE);
}

// ---------------------------------------------------------------------------
// Slots

bool WiChoiceWidgetsInstall(LuMenuItem* item) {
  ui::LuItemOps& o = item->ops;
  // The slots are how the rest of the program reaches the functions above. The helper returns true
  // so that a case can return it directly, while a type that is not handled here gives false and
  // keeps its slots as they were.
  auto set = [&o](ui::LuItemOp read, ui::LuItemOp refresh, ui::LuItemOp create, ui::LuItemOp show,
                  ui::LuItemOp hide) {
    o.read_control = read;
    o.write_control = refresh;
    o.create = create;
    o.show = show;
    o.hide = hide;
    return true;
  };
  switch (item->type) {
    case T::OptionMenu:
      return set(&WiOptionMenuRead, &WiOptionMenuRefresh, &WiOptionMenuCreate, &WiOptionMenuShow, &WiOptionMenuHide);
    case T::OptionButton:
      // Passing the present read and write slots back in leaves them unchanged. An option button
      // or radio button has no value to exchange on its own, since the choice is read and written
      // by the parent menu or box.
      return set(o.read_control, o.write_control, &WiCreateChildren, &WiOptionButtonShow, &WiOptionButtonHide);
    case T::RadioBox:
      return set(&WiRadioBoxRead, &WiRadioBoxRefresh, &WiRadioBoxCreate, &WiRadioBoxShow, &WiRadioBoxHide);
    case T::RadioButton:
      return set(o.read_control, o.write_control, &WiRadioButtonCreate, &WiRadioButtonShow, &WiRadioButtonHide);
    case T::ToggleButton:
      return set(&WiToggleRead, &WiToggleRefresh, &WiToggleCreate, &WiToggleShow, &WiToggleHide);
    default: return false;
  }
}

}  // namespace frontend
