// The list-box control that the list items share (its label, its Mask
// field, the filling of its lines through the mask, reading them back, the
// F1 help) and the widgets of ListBox (one line chosen), MListBox (any
// number of lines chosen) and PFListBox (prompt-and-value lines edited
// through a value field below the box).

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "frontend/win/wiwidgets.h"
#include "ui/core/msgout.h"
#include "ui/help/help.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;
using ui::LuText;
using ui::LuTextVec;

namespace {

bool windows_mode() { return ui::interface_mode() == ui::InterfaceMode::Windows; }

// Gives 0 for a null item as well as for one whose control does not exist yet, so callers test the
// handle and not the item.
HWND hwnd_of(const LuMenuItem* item) { return item ? static_cast<HWND>(item->window) : 0; }

// Everything but ListBox and PFListBox counts as multiple, so MListBox and Matrix do too. The
// answer sets the window style in WiListBoxCreate and also picks the messages that read the
// selection; the two must agree, because a list box answers the multiple-selection queries with an
// error when it lacks that style.
bool multiple_selection(const LuMenuItem* item) {
  return item->type != T::ListBox && item->type != T::PFListBox;
}

// LB_GETCOUNT reports failure as a negative number. That becomes 0 here, so the result can serve
// directly as a loop bound or a size to reserve.
int line_count(HWND list) {
  const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
  return n < 0 ? 0 : static_cast<int>(n);
}

// The selected lines of a box in line order.
std::vector<int> selected_lines(const LuMenuItem* item) {
  const HWND list = hwnd_of(item);
  std::vector<int> out;
  if (!list) return out;
  if (!multiple_selection(item)) {
    const int i = wilistcursel(list);
    if (i >= 0) out.push_back(i);
    return out;
  }
  // A negative answer means an error and 0 means nothing is selected; both end in an empty result.
  const LRESULT n = SendMessage(list, LB_GETSELCOUNT, 0, 0);
  if (n <= 0) return out;
  // LB_GETSELITEMS writes ints straight into the vector's storage, so it must have its full size
  // before the call. Afterwards it is cut to the number really delivered.
  out.resize(static_cast<std::size_t>(n));
  const LRESULT got = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(out.data()));
  out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return out;
}

// Gives a line number of the box, not an index into the alternatives: null lines and lines that
// the mask hides have no number here.
int first_selected(const LuMenuItem* item) {
  const std::vector<int> s = selected_lines(item);
  return s.empty() ? -1 : s.front();
}

// Selects one line of a single-selection box (none with -1).
void select_single(LuMenuItem* item, int line) {
  if (const HWND list = hwnd_of(item)) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

bool is_blank(const LuText& t) { return !t || ui::LuStrIsBlank(*t); }

// The list's place when it has none yet and the row below the Mask field.
struct ListPlace {
  double left = 0, top = 0;
};
// The place is taken from pos_inp alone, which WiListBoxCreate fills in before the first call to
// place_list.
ListPlace list_place(const LuMenuItem* item) {
  return ListPlace{item->pos_inp.x, item->pos_inp.y};
}

// Moves the control to its place with the given width and its present height.
void place_list(LuMenuItem* item, int width) {
  const HWND list = hwnd_of(item);
  const WiMainState& s = wiMainState();
  const ListPlace p = list_place(item);
  // Only the difference of bottom and top is used, so the origin that the rectangle is measured
  // from does not matter.
  RECT r = WiItemRect(item);
  MoveWindow(list, WiPixel(p.left, s.W), WiPixel(p.top, s.H), width, r.bottom - r.top, TRUE);
}

int control_width(LuMenuItem* item) {
  const RECT r = WiItemRect(item);
  return r.right - r.left;
}

}  // namespace

// ---------------------------------------------------------------------------
// The list-box control

void WiHelpLines(std::initializer_list<const char*> lines) {
  // An empty string gives a bare line break. A string of blanks is not empty and goes through the
  // indenting call like any other text.
  for (const char* line : lines) {
    if (*line) ui::LuMsgIndentLine(line);
    else ui::LuMsgAdd("\n");
  }
}

// Cuts trailing blanks and keeps leading ones. A text with nothing else in it becomes one blank,
// not an empty string: "ab  " gives "ab", four blanks give " ". A null text stays null.
LuText WiColumnText(const LuText& t) {
  if (!t) return t;
  const std::size_t end = t->find_last_not_of(' ');
  return end == std::string::npos ? LuText(" ") : LuText(t->substr(0, end + 1));
}

// Hands out the record's own vector. WiListBoxRead and WiPFListBoxBuildLines replace its contents
// through this reference.
LuTextVec& WiListLines(LuMenuItem* item) { return ui::LuListBoxRecOf(item).alternatives; }

// An item without a positive height gets six rows. Control height, scrolling and the place of the
// PFListBox value field all use this number, so they stay in step.
int WiListRows(const LuMenuItem* item) { return item->height > 0 ? item->height : 6; }

int WiListTopFor(int line, int height, int n) {
  if (line < 0 || height <= 0 || n <= 0) return -1;
  const int l = (line > 0 && height > 1) ? line - 1 : line;
  const int top = l + height <= n ? l : n - height;
  return std::max(0, top);
}

// A line of -1 leaves the scroll position as it is, so callers can pass on the result of a failed
// search.
void WiListBoxScroll(LuMenuItem* item, int line) {
  const HWND list = hwnd_of(item);
  if (!list) return;
  const int top = WiListTopFor(line, WiListRows(item), line_count(list));
  if (top >= 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

// Builds label, Mask field and box from top to bottom, as each place depends on what stands above
// it. An item that has a window already, or whose dialog has none, is left alone. Failure shows
// only in item->window staying null, which the callers test before they register callbacks.
void WiListBoxCreate(LuMenuItem* item) {
  LuMenuItem* d = ui::LuItemDialog(item);
  if (!item || item->window || !d || !d->window) return;
  if (!item->has_pos_lab) {
    item->has_pos_lab = true;
    item->pos_lab = {1, 1};
  }
  const double x = item->pos_lab.x, y = item->pos_lab.y;
  if (!item->no_label) WiLabelCreate(item);
  double row = y;
  if (item->filter) {
    if (LuMenuItem* m = ui::LuListBoxMask(item)) {
      m->has_pos_lab = true;
      // The Mask field's label starts at the item's own x and its input 6.5 units further right,
      // both 0.92 below the item's label position. With y = 3 the mask is at 3.92 and the box is
      // then reckoned from row 4.
      m->pos_lab = {static_cast<float>(x), static_cast<float>(y + 0.92)};
      m->has_pos_inp = true;
      m->pos_inp = {static_cast<float>(x + 6.5), static_cast<float>(y + 0.92)};
      WiSubFieldPrepare(m);
      if (m->ops.create) m->ops.create(m);
      // These are the three kinds that WiListMaskCbk tells apart; it ignores others.
      for (const int32_t kind : {kEvFocusGained, kEvFocusLost, kEvReturn}) WiEventRegister(d, kind, m, &WiListMaskCbk);
      row = y + 1;
    }
  }
  // A position given beforehand wins over the computed one. Otherwise the box moves down 0.85 for
  // a label: with y = 3 and a label it lands at 3.85, or at 4.85 when there is a Mask field too.
  if (!item->has_pos_inp) {
    item->has_pos_inp = true;
    item->pos_inp = {static_cast<float>(x), static_cast<float>(row + (item->label_window ? 0.85 : 0.0))};
  }
  const WiMainState& s = wiMainState();
  const int left = WiPixel(item->pos_inp.x, s.W), top = WiPixel(item->pos_inp.y, s.H);
  // Zero stands for an automatic width. The box is then created without width, and WiListBoxFill
  // at the end of this function gives it a real one.
  const int width = item->width > 0 ? GetSystemMetrics(SM_CXVSCROLL) + item->width * s.W + 8 : 0;
  const int height = static_cast<int>(std::trunc(WiListRows(item) * s.H * s.r)) + 6;
  // LBS_NOTIFY is what makes the box report selection changes and double clicks. There is no
  // sorting style, so lines keep the order in which they are added; WiMListBoxMark and the
  // PFListBox code count on that. WS_VISIBLE is absent too: the box appears through WiListBoxShow.
  DWORD style = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY;
  if (multiple_selection(item)) style |= LBS_EXTENDEDSEL;
  const HWND list = CreateWindowEx(0, "listbox", "", style, left, top, width, height, static_cast<HWND>(d->window),
                                   static_cast<HMENU>(WiNextControlNumber()));
  if (!list) return;
  // Must be set before the steps below, since WiListBoxFill finds the control through the item and
  // would return at once without it.
  item->window = list;
  wisetfixedfont(list);
  WiEventRegister(d, kEvF1, item, &WiListHelpCbk);
  const UINT f1 = VK_F1;
  WiSubclassKeys(1, item, &f1);
  // An automatic width comes with the first fill; an empty box gets it now.
  if (item->width <= 0) WiListBoxFill(item);
}

// Does not hide an item that is not to be shown, it merely returns. The type-specific show
// functions make that choice and call the hide function themselves.
void WiListBoxShow(LuMenuItem* item) {
  if (!item || !item->window || !ui::LuItemToShow(item)) return;
  const bool enabled = ui::LuItemSensitive(item) != 0;
  WiShowControl(static_cast<HWND>(item->label_window), enabled);
  WiShowControl(hwnd_of(item), enabled);
  if (LuMenuItem* m = ui::LuListBoxRecOf(item).mask; m && m->ops.show) m->ops.show(m);
}

// Label, box and Mask field are separate windows, so each has to be hidden by itself.
void WiListBoxHide(LuMenuItem* item) {
  if (!item || !item->window) return;
  if (item->label_window) ShowWindow(static_cast<HWND>(item->label_window), SW_HIDE);
  ShowWindow(hwnd_of(item), SW_HIDE);
  if (LuMenuItem* m = ui::LuListBoxRecOf(item).mask; m && m->ops.hide) m->ops.hide(m);
}

// Replaces the alternatives with the lines now in the box. Without a control they end up empty,
// because they are cleared before the handle is tested.
void WiListBoxRead(LuMenuItem* item) {
  LuTextVec& lines = WiListLines(item);
  lines.clear();
  const HWND list = hwnd_of(item);
  if (!list) return;
  const int n = line_count(list);
  lines.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) lines.push_back(wilistitem(i, list));
}

// Emptying the box also drops its selection, so callers that want one must set it again
// afterwards. The alternatives themselves are not changed.
void WiListBoxFill(LuMenuItem* item) {
  const HWND list = hwnd_of(item);
  if (!list) return;
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  const ui::LuListBoxRec& rec = ui::LuListBoxRecOf(item);
  const bool automatic = item->width <= 0;
  std::size_t longest = 0;
  for (const LuText& line : rec.alternatives) {
    // Null lines and lines that fail the mask get no row, so a row number can be smaller than the
    // index in the alternatives. WiMListBoxMark repeats these two tests to keep count and must be
    // changed together with them.
    if (!line) continue;
    if (rec.mask_text && !ui::LuStrMatch(*rec.mask_text, *line)) continue;
    const std::string text = *line;
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Counts just the lines that pass the mask, so an automatic width can change when the mask
    // does.
    longest = std::max(longest, line->size());
  }
  const WiMainState& s = wiMainState();
  const int before = control_width(item);
  int width = before;
  if (automatic) {
    // A matrix is as wide as its rows will be, also while it has none.
    if (item->type == T::Matrix) {
      std::size_t row = 0;
      // Each column takes at least 6 characters plus one between columns: widths 4 and 10 give 7 +
      // 11 = 18.
      for (const int w : WiMatrixStateOf(item).widths) row += static_cast<std::size_t>(std::max(w, 6)) + 1;
      longest = std::max(longest, row);
    }
    // Room for a few characters also while the list is empty (it is filled
    // later, when another choice gives its lines), and for the scroll bar
    // that the box always draws.
    constexpr std::size_t kFewest = 8;
    // With a longest line of 3 characters the minimum of 8 applies; if s.W were 10, that makes 80
    // + 8 pixels plus the scroll bar.
    width = s.W * static_cast<int>(std::max(longest, kFewest)) + 8 + GetSystemMetrics(SM_CXVSCROLL);
  }
  place_list(item, width);
  // The dialog is adapted only if the width really changed and item->init is not set. The
  // rectangle is read again because place_list has just moved the control.
  if (width != before && !item->init) {
    const RECT r = WiItemRect(item);
    WiDialogGrow(r.right, item, r.bottom);
  }
}

// Handles focus and Return in the Mask field. The event arrives with the mask as its item, so the
// list is reached through the parent, after a check that this field really is that list's mask.
void WiListMaskCbk(LuMenuItem* mask) {
  LuMenuItem* list = mask ? mask->parent : nullptr;
  if (!list || ui::LuListBoxRecOf(list).mask != mask) return;
  const int32_t kind = WiCurrentEvent().kind;
  if (kind == kEvFocusGained || kind == kEvFocusLost) {
    // The default button is off while the Mask field has the focus, so that Return applies the
    // mask instead of pressing the button. Losing the focus turns it on again.
    WiDefaultButtonEnable(list, kind == kEvFocusLost);
    return;
  }
  if (kind != kEvReturn) return;
  // The typed text has to be fetched into the status first, because the mask text is taken from
  // there. A null status removes the mask, and then WiListBoxFill lets all non-null lines through.
  if (mask->ops.read_control) mask->ops.read_control(mask);
  ui::LuListBoxRecOf(list).mask_text = mask->status ? ui::LuStrTrim(*mask->status) : std::nullopt;
  // The refill goes through the list's own slot, so each type also restores its selection in its
  // own way.
  if (list->ops.write_control) list->ops.write_control(list);
  if (list->width <= 0 && list->window) InvalidateRect(hwnd_of(list), nullptr, TRUE);
}

void WiListHelpCbk(LuMenuItem* item) { WiHelpCbk(item); }

void WiListMaskHelp() {
  ui::LuMsgDashTitle("Masking out values");
  WiHelpLines({"The Mask field can be used to mask out some values in the box, by",
                           "typing a mask followed by <Return>. Wildcards or abbreviation can be",
                           "used to define the mask.", " ",
                           "Values that are masked out will, if selected, remain so until a new",
                           "selection is made."});
}

// ---------------------------------------------------------------------------
// ListBox

namespace {

// The index of the line equal to the value, -1 when none or blank.
int line_of_value(LuMenuItem* item) {
  // Without this test a blank value could match a blank line in the box.
  if (is_blank(item->status)) return -1;
  const HWND list = hwnd_of(item);
  const int n = line_count(list);
  // Compares whole texts exactly, and the first of several equal lines wins. The search covers the
  // rows in the box, so a value hidden by the mask gives -1.
  for (int i = 0; i < n; ++i)
    if (wilistitem(i, list) == item->status) return i;
  return -1;
}

bool has_lines(LuMenuItem* item) { return item->window && line_count(hwnd_of(item)) > 0; }

}  // namespace

void WiListBoxItemCreate(LuMenuItem* item) {
  if (item->window) return;
  WiListBoxCreate(item);
  // Creation may have failed; callbacks are registered only for an item that has a control.
  if (!item->window) return;
  WiListBoxItemRefresh(item);
  LuMenuItem* d = ui::LuItemDialog(item);
  WiEventRegister(d, kEvSelChanged, item, &WiListBoxSelectCbk);
  WiEventRegister(d, kEvDoubleClick, item, &WiListBoxDblClickCbk);
}

void WiListBoxSelectCbk(LuMenuItem* item) {
  // A selection event can arrive with no line selected; that is no choice and must not activate
  // the item.
  if (first_selected(item) < 0) return;
  WiInputErrorFlag() = false;
  ui::LuItemActivate(0, item);
  WiChooseTransparentParent(item);
}

void WiListBoxDblClickCbk(LuMenuItem* item) {
  if (!has_lines(item)) return;
  // While item->init is set, a double click presses the default button only if return_flag is set
  // too.
  if (!item->init || item->return_flag) WiPressDefaultButton(item);
}

// With nothing selected the status keeps its old value. A chosen value therefore survives when the
// mask hides its line.
void WiListBoxItemRead(LuMenuItem* item) {
  const int i = first_selected(item);
  if (i >= 0) item->status = wilistitem(i, hwnd_of(item));
}

// Refills the box and settles which value stays chosen. An old value still among the alternatives
// is kept; otherwise the status is cleared and may get a new value. With old value "b", the lines
// {"a", "c"} leave no choice unless last_as_def is set, while {"a"} alone makes "a" the choice.
void WiListBoxItemListChanged(LuMenuItem* item) {
  const LuTextVec& lines = WiListLines(item);
  // Searches the full alternatives and not the rows in the box, so a value that is merely masked
  // out still counts as found.
  const bool found = item->status && std::find(lines.begin(), lines.end(), item->status) != lines.end();
  WiListBoxFill(item);
  if (!found) {
    item->status.reset();
    // The one line of a list is the choice; several wait for the user's.
    const auto given = std::count_if(lines.begin(), lines.end(), [](const LuText& l) { return l.has_value(); });
    // With last_as_def set, or with a single non-null line, the first non-null line becomes the
    // value.
    if (given > 0 && (item->last_as_def || given == 1)) {
      for (const LuText& l : lines)
        if (l) {
          item->status = l;
          break;
        }
    }
  }
  if (item->status) {
    // For a value that the mask hides this is -1: no row is highlighted, the scroll position
    // stays, and the status is kept.
    const int i = line_of_value(item);
    select_single(item, i);
    WiListBoxScroll(item, i);
  }
}

void WiListBoxItemRefresh(LuMenuItem* item) {
  LuMenuItem* mask = ui::LuListBoxRecOf(item).mask;
  if (item->filter && mask) WiListBoxItemListChanged(item);
  // Needed for a list without a mask, where the branch above did not run; after that branch it
  // just repeats the same selection.
  select_single(item, line_of_value(item));
  if (windows_mode() && mask && mask->ops.write_control) mask->ops.write_control(mask);
}

void WiListBoxItemShow(LuMenuItem* item) {
  if (ui::LuItemToShow(item)) WiListBoxShow(item);
  else WiListBoxItemHide(item);
}

void WiListBoxItemHide(LuMenuItem* item) { WiListBoxHide(item); }

void WiListBoxItemHelp(LuMenuItem* item) {
  ui::LuMsgBanner("Single selection in list of items - Point and Click");
  WiHelpLines({"The selected item is highlighted. Click on the scrollbar or drag it",
                           "with the mouse to see hidden parts of the list.", "",
                           "Click on an item to select it and deselect all other items."});
  if (ui::LuListBoxRecOf(item).mask) WiListMaskHelp();
  ui::LuMsgBanner(std::nullopt);
}

// ---------------------------------------------------------------------------
// MListBox

void WiMListBoxCreate(LuMenuItem* item) {
  if (item->window) return;
  WiListBoxCreate(item);
  if (!item->window) return;
  // The defaults replace the selection record only; rows are highlighted later, when
  // WiMListBoxMark runs on showing or refilling.
  if (!item->defaults.empty() && item->app_def == 0) ui::LuMListBoxOf(item).selected = item->defaults;
  LuMenuItem* d = ui::LuItemDialog(item);
  WiEventRegister(d, kEvSelChanged, item, &WiMListBoxSelectCbk);
  WiEventRegister(d, kEvDoubleClick, item, &WiMListBoxDblClickCbk);
}

namespace {

// The marks of the lines that equal a selected value (as the layer's
// matching of the selection sets them), through a hash set of the values
// so that long lists and selections take linear time.
void mark_selected_lines(LuMenuItem* item) {
  ui::LuMListBoxRec& r = ui::LuMListBoxOf(item);
  const LuTextVec& alts = ui::LuListBoxRecOf(item).alternatives;
  // The views point into the strings of r.selected, so that vector must not change while the set
  // is in use.
  std::unordered_set<std::string_view> chosen;
  chosen.reserve(r.selected.size());
  for (const LuText& v : r.selected)
    if (v) chosen.insert(*v);
  // The marks run parallel to the alternatives, including null and masked lines, and not to the
  // rows of the box. Equal lines are all marked.
  r.marks.assign(alts.size(), 0);
  for (std::size_t i = 0; i < alts.size(); ++i)
    if (alts[i] && chosen.count(*alts[i])) r.marks[i] = 1;
}

}  // namespace

// Carries the selection record over to the box. Here k counts alternatives and line counts rows:
// with {"a", null, "b", "c"} and a mask that hides "b", the mark of "c" is at k = 3 but its row is
// 1.
void WiMListBoxMark(LuMenuItem* item) {
  mark_selected_lines(item);
  const HWND list = hwnd_of(item);
  if (!list) return;
  const ui::LuListBoxRec& rec = ui::LuListBoxRecOf(item);
  const std::vector<int>& marks = ui::LuMListBoxOf(item).marks;
  const int n = line_count(list);
  int line = 0, first = -1;
  for (std::size_t k = 0; k < rec.alternatives.size() && line < n; ++k) {
    const LuText& l = rec.alternatives[k];
    if (!l) continue;
    if (rec.mask_text && !ui::LuStrMatch(*rec.mask_text, *l)) continue;
    const bool on = k < marks.size() && marks[k] != 0;
    // Rows that are not marked are switched off explicitly, since the box may still highlight an
    // earlier selection.
    SendMessage(list, LB_SETSEL, on ? TRUE : FALSE, static_cast<LPARAM>(line));
    if (on && first < 0) first = line;
    ++line;
  }
  // Scrolls to the first highlighted row; with none, first is -1 and the box stays where it is.
  WiListBoxScroll(item, first);
}

void WiMListBoxSelectCbk(LuMenuItem* item) {
  const HWND list = hwnd_of(item);
  if (!list) return;
  LuTextVec now;
  // The new selection consists of rows in the box alone, so values that were selected but masked
  // out drop out at this point.
  for (const int i : selected_lines(item)) now.push_back(wilistitem(i, list));
  ui::LuMListBoxRec& r = ui::LuMListBoxOf(item);
  // An event that leaves the selection as it was does not activate the item. The comparison
  // respects order, and the new list is in row order.
  if (now == r.selected) return;
  r.selected = std::move(now);
  // The marks must match the new selection before the item is activated, so that anything run from
  // there sees both in agreement.
  mark_selected_lines(item);
  ui::LuItemActivate(0, item);
  WiChooseTransparentParent(item);
}

void WiMListBoxDblClickCbk(LuMenuItem* item) {
  if (has_lines(item) && !item->init) WiPressDefaultButton(item);
}

void WiMListBoxShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiMListBoxHide(item);
    return;
  }
  // Marked before it is shown, so that the box appears with its selection in place.
  WiMListBoxMark(item);
  WiListBoxShow(item);
}

void WiMListBoxHide(LuMenuItem* item) { WiListBoxHide(item); }

void WiMListBoxListChanged(LuMenuItem* item) {
  WiListBoxFill(item);
  // Has to follow the fill, which has just removed the highlighting.
  WiMListBoxMark(item);
}

void WiMListBoxRefresh(LuMenuItem* item) {
  LuMenuItem* mask = ui::LuListBoxRecOf(item).mask;
  // Without a mask there is nothing to refilter, and the rows in the box stay as they are.
  if (!mask) return;
  WiListBoxFill(item);
  WiMListBoxMark(item);
  if (windows_mode() && mask->ops.write_control) mask->ops.write_control(mask);
}

void WiMListBoxHelp(LuMenuItem* item) {
  ui::LuMsgBanner("Multiple selection in list of items - Point and Click");
  ui::LuMsgIndentLine("All selected items are highlighted. Click on the scrollbar or drag it");
  ui::LuMsgIndentLine("with the mouse to see hidden parts of the list.");
  ui::LuMsgDashTitle("Making an initial selection");
  WiHelpLines({"To select a single item and deselect other items, click on the item.",
                           "To select a series of items and deselect other items, click on an item",
                           "drag the pointer through the list. When the mouse button is released,",
                           "the highlighted items are selected and all other items are deselected."});
  ui::LuMsgDashTitle("Modifying a selection");
  WiHelpLines({"To add/remove individual items to/from the selection, press and hold",
                           "the <Ctrl> key while clicking or clicking and dragging, as described", "above.",
                           "      ", "To add all items between the start point of the selection and another",
                           "item, press and hold the <Shift> key while clicking on the last item.",
                           "All items between the two are added to the selection."});
  if (ui::LuListBoxRecOf(item).mask) WiListMaskHelp();
  ui::LuMsgBanner(std::nullopt);
}

// ---------------------------------------------------------------------------
// PFListBox

namespace {

// The order, prompt before value, must be the one in which the columns are joined and split.
std::vector<int32_t> pf_widths(const WiPFColumns& c) { return {c.prompt, c.value}; }

// The value field's value text and its length (0 when blank or none).
LuText pf_field_value(LuMenuItem* field, int& length) {
  const LuText t = field->status;
  length = is_blank(t) ? 0 : static_cast<int>(t->size());
  return t;
}

}  // namespace

// The widths are worked out anew from the keys and values at each call. Rows in the box can be
// split correctly only while the values they were built from are unchanged, so code that alters
// values must split first. Prompts "Name" and "Length" with the value "1.5" give 6 and 3; a column
// with no text at all gets 6.
WiPFColumns WiPFListColumns(const LuMenuItem* item) {
  const ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(item);
  WiPFColumns c{0, 0};
  for (const LuText& p : r.keys) c.prompt = std::max(c.prompt, ui::LuStrLen(p));
  for (const LuText& v : r.values) c.value = std::max(c.value, ui::LuStrLen(v));
  if (c.prompt == 0) c.prompt = 6;
  if (c.value == 0) c.value = 6;
  return c;
}

void WiPFListBoxBuildLines(LuMenuItem* item) {
  const ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(item);
  // Keys and values belong together by index; with unequal counts no rows can be built and the box
  // keeps its old ones.
  if (!item->window || r.keys.size() != r.values.size()) return;
  const WiPFColumns c = WiPFListColumns(item);
  const std::vector<int32_t> w = pf_widths(c);
  LuTextVec lines;
  lines.reserve(r.keys.size());
  for (std::size_t k = 0; k < r.keys.size(); ++k) {
    const LuText v = r.values[k] ? r.values[k] : LuText(std::string(6, ' '));
    lines.push_back(ui::LuTextJoinColumns(2, {r.keys[k], v}, w));
  }
  // For this type the alternatives are derived data: they are rebuilt from keys and values, and
  // anything stored in them directly is overwritten.
  WiListLines(item) = std::move(lines);
  WiListBoxFill(item);
}

void WiPFListBoxCreate(LuMenuItem* item) {
  if (item->window) return;
  LuMenuItem* field = ui::LuPFListBoxField(item);
  WiListBoxCreate(item);
  if (!item->window) return;
  if (field) {
    // Below the box as tall as it is shown.
    const double r = wiMainState().r;
    field->has_pos_lab = true;
    // Uses the same row count and factor as the height of the box, plus a gap of 0.5 and room for
    // a label. With pos_lab.y = 2, six rows, a label and a factor of 1 the field lands at 2 + 6 +
    // 0.5 + 1 = 9.5.
    field->pos_lab = {item->pos_lab.x, static_cast<float>(item->pos_lab.y + WiListRows(item) * r + 0.5 +
                                                          (item->label_window ? r : 0.0))};
  }
  LuMenuItem* d = ui::LuItemDialog(item);
  WiEventRegister(d, kEvSelChanged, item, &WiPFListSelectCbk);
  WiEventRegister(d, kEvDoubleClick, item, &WiPFListDblClickCbk);
  if (!field) return;
  WiSubFieldPrepare(field);
  if (field->ops.create) field->ops.create(field);
  WiEventRegister(d, kEvFocusGained, field, &WiPFListFieldFocusCbk);
  WiEventRegister(d, kEvFocusLost, field, &WiPFListFieldFocusCbk);
  WiEventRegister(d, kEvReturn, field, &WiPFListFieldReturnCbk);
}

void WiPFListBoxRefresh(LuMenuItem* item) {
  const ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(item);
  if (item->window && !r.keys.empty() && r.keys.size() == r.values.size()) WiPFListBoxBuildLines(item);
}

// Brings edits back from the box into the record, since a short edit in WiPFListFieldReturnCbk
// changes just the row.
void WiPFListBoxRead(LuMenuItem* item) {
  WiListBoxRead(item);
  ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(item);
  const LuTextVec& lines = WiListLines(item);
  // Rows and values are matched by position, so with different counts the values are left
  // untouched.
  if (lines.size() != r.values.size()) return;
  // Taken once before the loop: the loop overwrites the values, and widths computed from
  // half-changed values would cut the remaining rows in the wrong place.
  const std::vector<int32_t> w = pf_widths(WiPFListColumns(item));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const LuTextVec parts = lines[k] ? ui::LuTextSplitFields(*lines[k], 2, w) : LuTextVec{};
    r.values[k] = parts.size() == 2 && parts[1] ? WiColumnText(parts[1]) : LuText(" ");
  }
}

// Selecting a row does not touch the value field; the transfer takes a double click.
void WiPFListSelectCbk(LuMenuItem* item) { WiChooseTransparentParent(item); }

// Copies the value column of the row into the field. The text comes from the box and not from the
// record, because the box may hold newer edits.
void WiPFListDblClickCbk(LuMenuItem* item) {
  const int i = first_selected(item);
  LuMenuItem* field = ui::LuPFListBoxOf(item).field;
  if (i < 0 || !field) return;
  const LuText line = wilistitem(i, hwnd_of(item));
  if (!line) return;
  const LuTextVec parts = ui::LuTextSplitFields(*line, 2, pf_widths(WiPFListColumns(item)));
  if (parts.size() != 2) return;
  field->status = parts[1] ? ui::LuStrTrim(*parts[1]) : std::nullopt;
  if (field->ops.write_control) field->ops.write_control(field);
}

// As with the Mask field, Return must reach the field and not the default button while the field
// has the focus.
void WiPFListFieldFocusCbk(LuMenuItem* field) {
  WiDefaultButtonEnable(field->parent, WiCurrentEvent().kind == kEvFocusLost);
}

// Puts the field's text into the selected row, or into the first row if none is selected, and
// moves on to the next. A blank field changes nothing and does not advance.
void WiPFListFieldReturnCbk(LuMenuItem* field) {
  LuMenuItem* item = field->parent;
  if (!item || !item->window) return;
  const HWND list = hwnd_of(item);
  int selected = first_selected(item);
  const int L = selected < 0 ? 0 : selected;
  if (field->ops.read_control) field->ops.read_control(field);
  int length = 0;
  const LuText text = pf_field_value(field, length);
  if (length == 0) return;
  ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(item);
  // Must be computed before any value changes, because the rows in the box were laid out with
  // these widths.
  const WiPFColumns c = WiPFListColumns(item);
  const int n = line_count(list);
  if (n == 0 || L >= static_cast<int>(r.keys.size())) return;  // no line to edit
  // A value wider than its column changes the layout of all rows, so they are rebuilt: with a
  // value width of 6, a text of 8 characters takes this branch. The box is read first, since
  // earlier short edits exist only there and would be lost in the rebuild.
  if (length > c.value) {
    WiPFListBoxRead(item);
    if (static_cast<std::size_t>(L) < r.values.size()) r.values[static_cast<std::size_t>(L)] = text;
    if (r.keys.size() == r.values.size()) WiPFListBoxBuildLines(item);
  } else {
    // A value that fits replaces its own row only. The record is not updated here, which also
    // keeps the column widths valid for the rows in the box.
    const std::string line = ui::LuTextJoinColumns(2, {r.keys[static_cast<std::size_t>(L)], text}, pf_widths(c));
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(L), 0);
    const int after = line_count(list);
    // After the deletion, L equals the new count if the row was the last one; -1 then appends the
    // text. With 3 rows and L = 2, two rows remain and the text goes to the end.
    const WPARAM at = L < after ? static_cast<WPARAM>(L) : static_cast<WPARAM>(-1);
    SendMessage(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(line.c_str()));
  }
  const int count = line_count(list);
  // Moves to the following row and from the last one back to the first: with 3 rows, L = 2 leads
  // to row 0.
  select_single(item, L + 1 < count ? L + 1 : 0);
  field->status = std::string();
  if (field->ops.write_control) field->ops.write_control(field);
}

void WiPFListBoxShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiPFListBoxHide(item);
    return;
  }
  if (LuMenuItem* f = ui::LuPFListBoxOf(item).field) ui::LuItemCopySensitivity(f, item);  // shows it
  WiListBoxShow(item);
}

void WiPFListBoxHide(LuMenuItem* item) {
  // The value field is an item of its own, so hiding the box does not hide it.
  if (LuMenuItem* f = ui::LuPFListBoxOf(item).field; f && f->ops.hide) f->ops.hide(f);
  WiListBoxHide(item);
}

void WiPFListBoxHelp(LuMenuItem* item) {
  ui::LuMsgBanner("Giving values to a list of items");
  WiHelpLines({"The selected item is highlighted. Click on the scrollbar or drag it",
                           "with the mouse to see hidden parts of the list. ", "      ",
                           "The first (left) part of the list is a prompt. The second part can be",
                           "changed using the input field below the box. ", "      ",
                           "Click on an item to select it. Doubleclick on an item to transfer the",
                           "value to the input field. Edit the value in the input field and",
                           "transfer it to the highlighted entry in the box by typing: <Return>.",
                           "The next value in the box will then be highlighted, wrapping around to",
                           "the first item if necessary. Note that the default pushbutton will NOT",
                           "be activated from this input field. "});
  if (LuMenuItem* f = ui::LuPFListBoxOf(item).field) ui::LuFieldTtyHelp(f, false, false);
  ui::LuMsgBanner("");
}

// ---------------------------------------------------------------------------
// Slots

bool WiListWidgetsInstall(LuMenuItem* item) {
  ui::LuItemOps& o = item->ops;
  switch (item->type) {
    case T::ListBox:
      o.create = &WiListBoxItemCreate;
      o.show = &WiListBoxItemShow;
      o.hide = &WiListBoxItemHide;
      o.read_control = &WiListBoxItemRead;
      o.write_control = &WiListBoxItemRefresh;
      o.redisplay_list = &WiListBoxItemListChanged;
      return true;
    case T::MListBox:
      o.create = &WiMListBoxCreate;
      o.show = &WiMListBoxShow;
      o.hide = &WiMListBoxHide;
      // There is nothing to read on demand: WiMListBoxSelectCbk records the selection at each
      // change.
      o.read_control = nullptr;
      o.write_control = &WiMListBoxRefresh;
      o.redisplay_list = &WiMListBoxListChanged;
      return true;
    case T::PFListBox:
      o.create = &WiPFListBoxCreate;
      o.show = &WiPFListBoxShow;
      o.hide = &WiPFListBoxHide;
      o.read_control = &WiPFListBoxRead;
      o.write_control = &WiPFListBoxRefresh;
      // The rows have to be put together from keys and values first; a plain refill would show the
      // old ones.
      o.redisplay_list = &WiPFListBoxBuildLines;
      return true;
    default: return false;
  }
}

}  // namespace frontend
