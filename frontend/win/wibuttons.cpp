// Push buttons (in dialogs, on the toolbar and in menus, with text or
// bitmap faces), the Selection with its action row and Help button, the
// FinalButtons row and the attached dialog box; the help texts and the
// slots of these families.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/win/wiwidgets.h"
#include "ui/core/msgout.h"
#include "ui/help/help.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/protocol.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;
using ui::LuText;

namespace {

struct ButtonFace {
  std::string up, down, grey;
  int width = 0, height = 0;
  bool face = false;
};
struct SelectionExtra {
  LuMenuItem* help = nullptr;
  bool changed = false;
};
struct ButtonState {
  std::map<const LuMenuItem*, ButtonFace> faces;
  std::map<const LuMenuItem*, SelectionExtra> selections;
};
ButtonState& buttons() {
  static ButtonState s;
  return s;
}

HWND hwnd_of(const LuMenuItem* item) { return item ? static_cast<HWND>(item->window) : 0; }

bool on_toolbar(const LuMenuItem* item) { return item->parent && item->parent->type == T::ToolBar; }

bool bitmap_exists(const std::string& name) { return LoadBitmap(0, name) != 0; }

// The pictures of a button with a Bitmap list; the face is the up picture,
// else the down one, else the grey one.
ButtonFace face_of(const LuMenuItem* item) {
  ButtonFace f;
  if (item->bitmap.empty() || !item->bitmap.front()) return f;
  const std::string first = *item->bitmap.front();
  f.up = first + "U";
  f.down = first + "D";
  f.grey = item->bitmap.size() > 1 && item->bitmap[1] ? *item->bitmap[1] : first + "I";
  for (const std::string* n : {&f.up, &f.down, &f.grey}) {
    if (!bitmap_exists(*n)) continue;
    SIZE sz{};
    if (GetBitmapSize(LoadBitmap(0, *n), &sz)) {
      f.width = sz.cx;
      f.height = sz.cy;
      f.face = true;
      break;
    }
  }
  return f;
}

void blit(HDC dc, const RECT& at, const std::string& name) {
  const HBITMAP pic = LoadBitmap(0, name);
  if (!pic) return;
  const HDC mem = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(mem, pic);
  BitBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

// The shown input items of a dialog that hold no value, in the dialog's
// order: fields (outside matrices) with an empty text and matrices without
// rows. Items of dialogs opened from this one are not looked at.
std::vector<LuMenuItem*> items_without_value(LuMenuItem* dialog) {
  std::vector<LuMenuItem*> out;
  for (LuMenuItem* i = ui::LuItemNextDeep(dialog); i && ui::LuItemIsBelow(i, dialog); i = ui::LuItemNextDeep(i)) {
    if (ui::LuItemDialogOrAtt(i) != dialog || !i->window || !IsWindowVisible(static_cast<HWND>(i->window)) ||
        !ui::LuItemSensitive(i) || i->ident.empty())
      continue;
    const bool in_matrix = i->parent && (i->parent->type == T::Matrix || i->parent->type == T::PFListBox);
    if (i->type == T::InputField && !in_matrix) {
      const std::string text = GetWindowText(static_cast<HWND>(i->window));
      if (text.find_first_not_of(" \t\r\n") == std::string::npos) out.push_back(i);
    } else if (i->type == T::Matrix && ui::LuMatrixOf(i).rows == 0) {
      out.push_back(i);
    }
  }
  return out;
}

// An accept that a callback refused without a word: the user is told so in
// a box over the dialog, with the shown items that hold no value, and the
// first of them gets the focus.
void say_refused(LuMenuItem* button) {
  LuMenuItem* dialog = ui::LuItemDialogOrAtt(button);
  if (!dialog || dialog->type != T::DialogBox || !dialog->window) return;
  const std::vector<LuMenuItem*> empty = items_without_value(dialog);
  std::string text = "The input was not accepted.";
  if (!empty.empty()) {
    text += "\nWithout a value:";
    for (const LuMenuItem* i : empty) text += " " + ui::LuItemLabel(i).value_or(i->ident.front().value_or("?")) + ",";
    text.back() = '.';
  }
  ui::LuMsgAdd(text + "\n");
  ui::LuMsgFlush(ui::kClassWarning, static_cast<ui::MessageOwner>(dialog->window));
  if (!empty.empty()) SetFocus(static_cast<HWND>(empty.front()->window));
}

// The shown, sensitive items of the dialog (not of dialogs opened from it)
// whose key is one of KEYS, in the dialog's order.
std::vector<LuMenuItem*> shown_items_of(LuMenuItem* dialog, const std::vector<std::string>& keys) {
  std::vector<LuMenuItem*> out;
  for (LuMenuItem* i = ui::LuItemNextDeep(dialog); i && ui::LuItemIsBelow(i, dialog); i = ui::LuItemNextDeep(i)) {
    if (ui::LuItemDialogOrAtt(i) != dialog || !i->window || !IsWindowVisible(static_cast<HWND>(i->window)) ||
        !ui::LuItemSensitive(i) || i->ident.empty() || !i->ident.front())
      continue;
    if (std::find(keys.begin(), keys.end(), *i->ident.front()) != keys.end()) out.push_back(i);
  }
  return out;
}

// The lines that ask for a value of each item (a field a value, a list a
// chosen line).
std::string needed_lines(const std::vector<LuMenuItem*>& needed) {
  std::string text;
  for (const LuMenuItem* i : needed) {
    const std::string label = ui::LuItemLabel(i).value_or(*i->ident.front());
    const bool list = i->type == T::ListBox || i->type == T::MListBox || i->type == T::PFListBox;
    text += (list ? "Choose a line in \"" : "Give a value in \"") + label + "\".\n";
  }
  return text;
}

// The focus on the item, its text selected: what is typed replaces it.
void focus_selected(const LuMenuItem* item) {
  const HWND f = static_cast<HWND>(item->window);
  SetFocus(f);
  if (SendMessage(f, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(f, EM_SETSEL, 0, -1);
}

// The text of a box: blank lines at its ends dropped, runs of them made
// one, the shared indent taken off, and of a long text its first and last
// lines.
std::string box_text(std::string_view told) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < told.size();) {
    const std::size_t lf = std::min(told.find('\n', at), told.size());
    std::string line(told.substr(at, lf - at));
    line.erase(line.find_last_not_of(" \r") + 1);
    if (!line.empty() || (!lines.empty() && !lines.back().empty())) lines.push_back(line);
    at = lf + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The indent that all lines share (the output area's margin) goes.
  std::size_t indent = std::string::npos;
  for (const std::string& l : lines)
    if (!l.empty()) indent = std::min(indent, l.find_first_not_of(' '));
  for (std::string& l : lines)
    if (!l.empty()) l.erase(0, indent);
  constexpr std::size_t kEnds = 15;
  if (lines.size() > 2 * kEnds + 1) {
    lines.erase(lines.begin() + kEnds, lines.end() - kEnds);
    lines.insert(lines.begin() + kEnds, "...");
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// An accept that a callback refused with its reasons in the output area
// alone (which the dialog may cover): they are shown again in a box over
// the dialog, with the shown items it read without a value named (a field
// needs a value, a list a chosen line), and the item of the refused value
// (else the first of those) gets the focus with its text selected.
void say_reasons(LuMenuItem* button, const WiToldMessages& told, const std::vector<std::string>& unread,
                 const std::string& refused) {
  LuMenuItem* dialog = ui::LuItemDialogOrAtt(button);
  if (!dialog || dialog->type != T::DialogBox || !dialog->window) return;
  const std::vector<LuMenuItem*> needed = shown_items_of(dialog, unread);
  const std::string text = box_text(told.text) + needed_lines(needed);
  if (text.empty()) return;
  const bool error = told.worst == ui::kClassError;
  MessageBox(static_cast<HWND>(dialog->window), text,
             std::string(wimsgcaption(error ? ui::kClassError : ui::kClassWarning)),
             MB_OK | (error ? MB_ICONERROR : MB_ICONWARNING));
  const std::vector<LuMenuItem*> at = refused.empty() ? needed : shown_items_of(dialog, {refused});
  if (!at.empty()) focus_selected(at.front());
}

// After a refusal told in a box of its own: the refused value's item gets
// the focus with its text selected.
void focus_refused(LuMenuItem* button, const std::string& refused) {
  LuMenuItem* dialog = ui::LuItemDialogOrAtt(button);
  if (refused.empty() || !dialog || dialog->type != T::DialogBox || !dialog->window) return;
  const std::vector<LuMenuItem*> at = shown_items_of(dialog, {refused});
  if (!at.empty()) focus_selected(at.front());
}

// Activates the button and does what its attributes ask; the activation's status.
int32_t press(LuMenuItem* item) {
  const long said_before = WiOutputAppends();
  ui::LuUndefinedReadsTake();  // those of earlier callbacks
  ui::LuRefusedKeyTake();
  WiToldTake();
  WiRefusalToldFlag() = false;
  const int32_t status = ui::LuItemActivate(0, item);
  const std::vector<std::string> unread = ui::LuUndefinedReadsTake();
  const std::string refused = ui::LuRefusedKeyTake();
  const WiToldMessages told = WiToldTake();
  if (status != 0) {
    // A silent refusal is told in a box; one that the callback told in the
    // output area alone gets a box with what it said.
    if (item->cbk_acc && !WiInputErrorFlag() && !WiRefusalToldFlag()) {
      if (told.boxed) focus_refused(item, refused);
      else if (WiOutputAppends() == said_before) say_refused(item);
      else say_reasons(item, told, unread, refused);
    }
    return status;
  }
  if (item->exit) LuExit();
  if (LuMenuItem* c = item->first_child) {
    if (c->type == T::AttDialogBox) WiAttDialogOpen(c);
    else if (c->type == T::DialogBox) WiOpenDialog(c);
  }
  if (item->delete_flag && !wiMainState().startup_dialog) {
    if (LuMenuItem* own = ui::LuItemDialogOrAtt(item)) WiDialogHide(own);
  }
  if (item->dialog_opened && item->dialog_opened->type == T::DialogBox) WiOpenDialog(item->dialog_opened);
  return 0;
}

// Places the leading PushButton children without PosLab in a row from
// `start`, each the previous label's length plus `gap` columns further.
void place_row(LuMenuItem* item, ui::LuPair start, float gap) {
  ui::LuPair at = start;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (c->type != T::PushButton) continue;
    if (c->has_pos_lab) continue;
    c->has_pos_lab = true;
    c->pos_lab = at;
    at.x += static_cast<float>(ui::LuItemLabelText(c).value_or("").size()) + gap;
  }
}

// Where the next button of a row goes: after the last child PushButton.
ui::LuPair after_last(const LuMenuItem* item, ui::LuPair start, float gap) {
  ui::LuPair at = start;
  for (const LuMenuItem* c = item->first_child; c; c = c->next)
    if (c->type == T::PushButton && c->has_pos_lab) {
      at = c->pos_lab;
      at.x += static_cast<float>(ui::LuItemLabelText(c).value_or("").size()) + gap;
    }
  return at;
}

}  // namespace

void WiSubFieldPrepare(LuMenuItem* field) {
  if (!field) return;
  ui::LuItemTypesInstall(field);
  WiItemSlotsInstall(field);
}

// The built-in help texts of the list, matrix and selection widgets.
bool WiListAndMenuHelpText(LuMenuItem* item) {
  switch (item->type) {
    case T::InputField:
      if (item->parent && (item->parent->type == T::ListBox || item->parent->type == T::MListBox) &&
          ui::LuListBoxRecOf(item->parent).mask == item) {
        WiListMaskHelp();
        return true;
      }
      return false;
    case T::ListBox: WiListBoxItemHelp(item); return true;
    case T::MListBox: WiMListBoxHelp(item); return true;
    case T::PFListBox: WiPFListBoxHelp(item); return true;
    case T::Matrix: WiMatrixHelp(item); return true;
    case T::Selection: WiSelectionHelp(item); return true;
    default: return false;
  }
}

bool WiAttDialogOpener(LuMenuItem* item) {
  if (item->type != T::AttDialogBox) return false;
  WiAttDialogOpen(item);
  return true;
}

// ---------------------------------------------------------------------------
// Push buttons

void WiPushButtonCreate(LuMenuItem* item) {
  if (item->window) return;
  if (item->label.empty() && item->first_child) {
    if (const LuText l = ui::LuItemLabel(item->first_child)) item->label = {*l};
  }
  if (WiInMenu(item)) {
    if (!ui::LuItemToShow(item)) return;
    const HMENU menu = WiParentMenu(item);
    if (!menu) return;
    const int id = WiNextControlNumber();
    AppendMenu(menu, MF_STRING, static_cast<std::uintptr_t>(id), ui::LuItemLabelText(item).value_or("?Label?"));
    item->window = id;
    return;
  }
  LuText text = ui::LuItemLabelText(item);
  const bool toolbar = on_toolbar(item);
  if (!text) {
    if (!toolbar) {
      std::string w = "WARNING: PushButton has no label. ";
      if (const LuText p = item->parent ? ui::LuItemLabel(item->parent) : LuText()) w += "Parent is: " + *p;
      ui::LuMsgAdd(w + "\n");
      ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerBox);
    }
    text = "?Label?";
  }
  LuMenuItem* host = toolbar ? item->parent : ui::LuItemDialog(item);
  if (!host || !host->window) return;
  const WiMainState& s = wiMainState();
  const ButtonFace f = face_of(item);
  DWORD style = WS_CHILD | WS_TABSTOP | (toolbar ? 0u : WS_GROUP);
  int width = static_cast<int>(text->size()) * s.W + 10, height = s.H;
  if (f.face) {
    style |= BS_OWNERDRAW;
    width = f.width;
    height = f.height;
  }
  const ui::LuPair at = item->has_pos_lab ? item->pos_lab : ui::LuPair{1, 1};
  const int x = toolbar ? 0 : WiPixel(at.x, s.W), y = toolbar ? 0 : WiPixel(at.y, s.H);
  const HWND b = CreateWindowEx(0, "button", f.face ? std::string() : *text, style, x, y, width, height,
                                hwnd_of(host), static_cast<HMENU>(WiNextControlNumber()));
  if (!b) return;
  item->window = b;
  buttons().faces[item] = f;
  wisetsansfont(b);
  WiEventRegister(host, kEvClick, item, &WiPushButtonClick);
  WiEventRegister(host, kEvF1, item, &WiListHelpCbk);
  const UINT f1 = VK_F1;
  WiSubclassKeys(1, item, &f1);
  if (f.face) WiEventRegister(host, kEvOwnerDraw, item, &WiPushButtonDraw);
  WiItemToolTip(item);
  if (item->return_flag && ui::LuItemOnChosenPath(item)) WiButtonMakeDefault(item);
}

void WiPushButtonClick(LuMenuItem* item) { press(item); }

void WiPushButtonDraw(LuMenuItem* item) {
  const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(WiCurrentEvent().lparam);
  const auto it = buttons().faces.find(item);
  if (!di || it == buttons().faces.end()) {
    WiSetEventResult(0);
    return;
  }
  const ButtonFace& f = it->second;
  const UINT action = di->itemAction;
  if (action == ODA_DRAWENTIRE || action == ODA_SELECT) {
    if (!ui::LuItemSensitive(item) && bitmap_exists(f.grey)) blit(di->hDC, di->rcItem, f.grey);
    else blit(di->hDC, di->rcItem, (di->itemState & ODS_SELECTED) && bitmap_exists(f.down) ? f.down : f.up);
  }
  WiSetEventResult(action == ODA_DRAWENTIRE || action == ODA_SELECT || action == ODA_FOCUS ? 1 : 0);
}

void WiPushButtonShow(LuMenuItem* item) {
  if (WiInMenu(item)) {
    WiMenuEntryShow(item);
    return;
  }
  if (on_toolbar(item)) return;
  if (!ui::LuItemToShow(item)) {
    WiPushButtonHide(item);
    return;
  }
  const bool sensitive = ui::LuItemSensitive(item) != 0;
  WiShowControl(hwnd_of(item), sensitive);
  if (sensitive && item->return_flag) WiButtonMakeDefault(item);
  if (!sensitive && item->first_child && item->first_child->ops.hide) item->first_child->ops.hide(item->first_child);
}

void WiPushButtonHide(LuMenuItem* item) {
  if (WiInMenu(item)) {
    WiMenuEntryHide(item);
    return;
  }
  if (item->window) ShowWindow(hwnd_of(item), SW_HIDE);
  LuMenuItem* c = item->first_child;
  if (c && !ui::LuItemToShow(c) && c->ops.hide) c->ops.hide(c);
}

void WiToolBarShow(LuMenuItem*) {}

// ---------------------------------------------------------------------------
// Selection

LuMenuItem* WiSelectionHelpButton(const LuMenuItem* selection) {
  auto it = buttons().selections.find(selection);
  return it == buttons().selections.end() ? nullptr : it->second.help;
}

bool WiSelectionChanged(const LuMenuItem* selection) {
  auto it = buttons().selections.find(selection);
  return it != buttons().selections.end() && it->second.changed;
}

void WiSelectionCreate(LuMenuItem* item) {
  if (item->line || item->window) return;
  SelectionExtra& x = buttons().selections[item];
  x.changed = false;
  if (!item->has_pos_lab) {
    item->has_pos_lab = true;
    item->pos_lab = {1, 1};
  }
  if (!item->has_pos_inp) {
    item->has_pos_inp = true;
    item->pos_inp = {item->pos_lab.x, item->pos_lab.y + 1.0f};
  }
  const HWND frame = WiLabelCreate(item);
  item->window = frame;
  place_row(item, item->pos_inp, 3.0f);
  ui::LuItemCreateChildren(item);
  LuMenuItem* d = ui::LuItemDialog(item);
  if (!x.help) {
    LuMenuItem* h = ui::LuMenuItemNewInherit(0, static_cast<int32_t>(T::PushButton), item);
    if (h) {
      ui::LuItemUnlink(h);
      h->label = {"Help"};
      h->if_flag = item->if_flag;
      h->if_state = item->if_state;
      h->if_app_state = item->if_app_state;
      h->help_key = item->help_key;
      h->cbk_hlp = item->cbk_hlp;
      h->no_log = 1;
      h->has_pos_lab = true;
      h->pos_lab = after_last(item, item->pos_inp, 3.0f);
      WiMenuWidgetsInstall(h);
      WiPushButtonCreate(h);
      WiEventRegister(d, kEvClick, h, &WiListHelpCbk);
      x.help = h;
    }
  }
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (c->type != T::PushButton || !ui::LuSelectionActionFind(ui::LuItemLabel(c))) continue;
    WiEventRegister(d, kEvClick, c, &WiSelectionActionCbk);
    if (ui::LuSelectionActionFind(ui::LuItemLabel(c)) == ui::kSelInclude) WiButtonMakeDefault(c);
  }
}

void WiSelectionActionCbk(LuMenuItem* button) {
  LuMenuItem* s = button ? button->parent : nullptr;
  const int32_t status = press(button);
  if (!s || s->type != T::Selection) return;
  if (ui::LuSelectionActionFind(ui::LuItemLabel(button)) != ui::kSelList && status == 0)
    buttons().selections[s].changed = true;
}

void WiSelectionShow(LuMenuItem* item) {
  if (item->line) return;
  if (!ui::LuItemToShow(item)) {
    WiSelectionHide(item);
    return;
  }
  const bool sensitive = ui::LuItemSensitive(item) != 0;
  WiShowControl(hwnd_of(item), sensitive);
  ui::LuItemShowChildren(item);
  if (LuMenuItem* h = WiSelectionHelpButton(item); h && h->ops.show) h->ops.show(h);
  if (sensitive) buttons().selections[item].changed = false;
}

void WiSelectionHide(LuMenuItem* item) {
  if (item->window) ShowWindow(hwnd_of(item), SW_HIDE);
  ui::LuItemHideChildren(item);
  if (LuMenuItem* h = WiSelectionHelpButton(item); h && h->ops.hide) h->ops.hide(h);
  buttons().selections[item].changed = false;
}

void WiSelectionHelp(LuMenuItem* item) {
  ui::LuSelectionBuildActions(item);
  ui::LuMsgBanner(ui::LuItemLabel(item).value_or(""));
  WiHelpLines({"Click on one of the action buttons to modify your selection or to get",
               "information about the status of the selection.", ""});
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (c->type != T::PushButton || !ui::LuItemToShow(c)) continue;
    switch (ui::LuSelectionActionFind(ui::LuItemLabel(c))) {
      case ui::kSelClear: ui::LuMsgIndentLine("Clear                Clear the current selection."); break;
      case ui::kSelComplement:
        ui::LuMsgIndentLine("Complement           Change the current selection to the complementary");
        ui::LuMsgIndentLine("                     set.");
        break;
      case ui::kSelExclude: ui::LuMsgIndentLine("Exclude   <objects>  Exclude <objects> from the current selection."); break;
      case ui::kSelInclude: ui::LuMsgIndentLine("Include   <objects>  Include <objects> in the current selection."); break;
      case ui::kSelIntersect:
        ui::LuMsgIndentLine("Intersect <objects>  Intersect the current selection with <objects>.");
        break;
      case ui::kSelList: ui::LuMsgIndentLine("List      <objects>  List the status of <objects>."); break;
      case ui::kSelOnly: ui::LuMsgIndentLine("Only      <objects>  Set the current selection to <objects>."); break;
      case ui::kSelUndo: ui::LuMsgIndentLine("Undo                 Undo the last modification of the selection."); break;
      default: break;
    }
  }
  ui::LuMsgIndentLine("Help                 Show this text.");
  ui::LuMsgBanner(std::nullopt);
}

// ---------------------------------------------------------------------------
// FinalButtons and the attached dialog box

void WiFinalButtonsCreate(LuMenuItem* item) {
  if (!item->has_pos_lab) {
    item->has_pos_lab = true;
    item->pos_lab = {1, 1};
  }
  if (!item->has_pos_inp) {
    item->has_pos_inp = true;
    item->pos_inp = {item->pos_lab.x, item->pos_lab.y + 0.2f};
  }
  place_row(item, item->pos_inp, 6.0f);
  ui::LuItemCreateChildren(item);
}

void WiFinalButtonsShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiFinalButtonsHide(item);
    return;
  }
  for (LuMenuItem* c = item->first_child; c; c = c->next) ui::LuItemCopySensitivity(c, item);  // shows it
}

void WiFinalButtonsHide(LuMenuItem* item) { ui::LuItemHideChildren(item); }

void WiAttDialogCreate(LuMenuItem* item) {
  LuMenuItem* d = ui::LuItemDialog(item);
  if (!d || !d->window) return;
  item->window = d->window;
  ui::LuItemCreateChildren(item);
}

void WiAttDialogOpen(LuMenuItem* item) {
  if (!item->window) WiAttDialogCreate(item);
  if (ui::LuItemActivate(0, item) != 0) {
    WiDialogHide(item);
    return;
  }
  WiDefaultButtonEnable(item, true);
  if (LuMenuItem* holder = item->parent ? ui::LuItemDialogOrAtt(item->parent) : nullptr) {
    WiDisableChildren(holder);
    if (holder->ops.show) holder->ops.show(holder);
  }
  WiAttDialogShow(item);
}

void WiAttDialogShow(LuMenuItem* item) { ui::LuItemShowChildren(item); }
void WiAttDialogHide(LuMenuItem* item) { ui::LuItemHideChildren(item); }

// ---------------------------------------------------------------------------
// Slots

bool WiMenuWidgetsInstall(LuMenuItem* item) {
  ui::LuItemOps& o = item->ops;
  switch (item->type) {
    case T::MenuBar:
      o.create = &WiMenuBarCreate;
      o.show = &WiMenuBarShow;
      return true;
    case T::PullDown:
      o.create = &WiPullDownCreate;
      o.show = &WiPullDownShow;
      o.hide = &WiPullDownHide;
      return true;
    case T::MenuButton:
      o.create = &WiMenuButtonCreate;
      o.show = &WiMenuEntryShow;
      o.hide = &WiMenuEntryHide;
      return true;
    case T::Separator:
      o.create = &WiSeparatorCreate;
      o.show = &WiSeparatorShow;
      o.hide = &WiSeparatorHide;
      return true;
    case T::PushButton:
      o.create = &WiPushButtonCreate;
      o.show = &WiPushButtonShow;
      o.hide = &WiPushButtonHide;
      return true;
    case T::ToolBar:
      o.create = &WiCreateChildren;
      o.show = &WiToolBarShow;
      return true;
    case T::Selection:
      o.create = &WiSelectionCreate;
      o.show = &WiSelectionShow;
      o.hide = &WiSelectionHide;
      return true;
    case T::FinalButtons:
      o.create = &WiFinalButtonsCreate;
      o.show = &WiFinalButtonsShow;
      o.hide = &WiFinalButtonsHide;
      return true;
    case T::AttDialogBox:
      o.create = &WiAttDialogCreate;
      o.show = &WiAttDialogShow;
      o.hide = &WiAttDialogHide;
      return true;
    default: return false;
  }
}

void WiListAndMenuWidgetsInstall(LuMenuItem* root) { WiWidgetSlotsInstall(root); }

}  // namespace frontend
