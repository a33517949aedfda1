// The Matrix widget: a list box with one line per row, one field per
// column below it that takes a new row, and the buttons Include, Exclude,
// Overwrite, Insert before, Clear and Help. While the dialog is open the
// box's lines are the rows; read takes them back into the column vectors.

#include <algorithm>
#include <map>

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

// Keeps a table of text rows in a multiple-selection list box and moves them between three forms:
// the column vectors of the record, the padded lines of the box and the entry fields below it.
// WiMatrixRefresh measures the columns, joins the values into lines and fills the box;
// WiMatrixRead splits the lines back with the same widths, so widths and lines must change
// together. Buttons and Return in the last field lead to WiMatrixAddRow or WiMatrixOverwriteRow,
// which edit a line in place or, if a text is too wide, read, change the record and refresh.
// Per-matrix state lives in a map keyed by the item's address, whose references stay valid as
// entries are added.
std::map<const LuMenuItem*, WiMatrixState>& matrix_states() {
  static std::map<const LuMenuItem*, WiMatrixState> m;
  return m;
}

HWND box(const LuMenuItem* m) { return static_cast<HWND>(m->window); }

// A matrix without a window and a failed message, which returns a negative value, both count as no
// rows, so callers can loop without a check of their own.
int count_of(const LuMenuItem* m) {
  const LRESULT n = m->window ? SendMessage(box(m), LB_GETCOUNT, 0, 0) : 0;
  return n < 0 ? 0 : static_cast<int>(n);
}

// The message returns a positive value for a selected line, 0 for an unselected one and a negative
// one on error, hence the test for greater than 0.
bool is_selected(const LuMenuItem* m, int line) { return SendMessage(box(m), LB_GETSEL, line, 0) > 0; }

// Rows come in ascending order; callers rely on this when they take the front element as the first
// selected row.
std::vector<int> selected_rows(const LuMenuItem* m) {
  std::vector<int> out;
  const int n = count_of(m);
  for (int i = 0; i < n; ++i)
    if (is_selected(m, i)) out.push_back(i);
  return out;
}

// WiMatrixRead does nothing while line_mode is set, so the mark has to be cleared before any step
// that needs the box's lines in the record.
void clear_mark(LuMenuItem* m) { ui::LuMatrixOf(m).line_mode = false; }

const std::vector<LuMenuItem*>& fields_of(const LuMenuItem* m) { return ui::LuMatrixOf(m).fields; }

int columns_of(const LuMenuItem* m) { return ui::LuMatrixOf(m).columns; }

// Also repairs the stored widths: a missing column gets width 6, a surplus one is dropped and
// known widths stay as they are. Lines must be split with the widths they were joined with, so
// this is the common source for both.
std::vector<int32_t> widths_of(const LuMenuItem* m) {
  WiMatrixState& s = WiMatrixStateOf(m);
  s.widths.resize(static_cast<std::size_t>(columns_of(m)), 6);
  return std::vector<int32_t>(s.widths.begin(), s.widths.end());
}

// The field texts with their lengths (0 for none, empty or blank).
struct FieldTexts {
  LuTextVec texts;
  std::vector<int> lengths;
  // One empty or blank field makes the row incomplete, and neither adding nor overwriting then
  // goes ahead.
  bool complete() const {
    return std::all_of(lengths.begin(), lengths.end(), [](int l) { return l > 0; });
  }
};

FieldTexts WiMatrixReadFields(LuMenuItem* m) {
  FieldTexts f;
  for (LuMenuItem* field : fields_of(m)) {
    // Brings what the user typed into status before it is used; without this the row would be
    // built from the previous value.
    if (field->ops.read_control) field->ops.read_control(field);
    const LuText t = field->status;
    f.texts.push_back(t);
    // A blank text counts as length 0 although its characters are kept in texts. For other texts
    // the length includes blanks at the ends.
    f.lengths.push_back(t && !ui::LuStrIsBlank(*t) ? static_cast<int>(t->size()) : 0);
  }
  return f;
}

// A text exactly as long as its column still fits: with width 6, six characters pass and seven
// call for new widths. Columns beyond the shorter of the two vectors are not compared.
bool any_too_long(const LuMenuItem* m, const FieldTexts& f) {
  const std::vector<int32_t> w = widths_of(m);
  for (std::size_t k = 0; k < f.lengths.size() && k < w.size(); ++k)
    if (f.lengths[k] > w[k]) return true;
  return false;
}

// Fields without a matching text are set to a single blank, so nothing from an earlier row is left
// in them.
void WiMatrixSetFields(LuMenuItem* m, const LuTextVec& texts) {
  const std::vector<LuMenuItem*>& fs = fields_of(m);
  for (std::size_t k = 0; k < fs.size(); ++k) {
    fs[k]->status = k < texts.size() ? texts[k] : LuText(" ");
    if (fs[k]->ops.write_control) fs[k]->ops.write_control(fs[k]);
  }
}

void WiMatrixClearFields(LuMenuItem* m) { WiMatrixSetFields(m, LuTextVec(fields_of(m).size(), LuText(" "))); }

// The top line that shows row p.
void scroll_to(LuMenuItem* m, int p) {
  const int n = count_of(m);
  const int height = WiListRows(m);
  // Row p goes to the top unless less than a page follows it. With 20 rows and a height of 6, p =
  // 10 gives 10 and p = 17 gives 14; with 3 rows the result would be -3 and is raised to 0.
  const int top = std::max(0, p + height <= n ? p : n - height);
  SendMessage(box(m), LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void select_only(LuMenuItem* m, int p) {
  // Index -1 addresses every line. The box allows several selected lines, so the old ones have to
  // be removed explicitly.
  SendMessage(box(m), LB_SETSEL, FALSE, -1);
  SendMessage(box(m), LB_SETSEL, TRUE, p);
  scroll_to(m, p);
}

// A position outside the present lines becomes -1, which appends. Overwriting the last of four
// rows depends on this: after the delete three lines are left, position 3 is past the end, and the
// new line lands at index 3 again.
void insert_line(LuMenuItem* m, int at, const std::string& line) {
  const int n = count_of(m);
  const WPARAM where = at >= 0 && at < n ? static_cast<WPARAM>(at) : static_cast<WPARAM>(-1);
  SendMessage(box(m), LB_INSERTSTRING, where, reinterpret_cast<LPARAM>(line.c_str()));
}

void warn(LuMenuItem* m, const char* text) {
  ui::LuMsgAdd(text);
  ui::LuMsgFlush(ui::kClassWarning, static_cast<ui::MessageOwner>(m->window));
}

// Returns null for a missing button, a button without a parent or one whose parent is not a
// matrix, so each button callback can stop early.
LuMenuItem* matrix_of_button(LuMenuItem* button) {
  return button && button->parent && button->parent->type == T::Matrix ? button->parent : nullptr;
}

void after_button(LuMenuItem* m) {
  clear_mark(m);
  WiChooseTransparentParent(m);
}

struct ButtonSpec {
  const char* label;
  const char* tip;
  // Horizontal offset from the matrix's label position.
  double dx;
  // 0 for the upper line of buttons, 1 for the lower one, which WiMatrixCreate places 1.1 further
  // down.
  int row;
  WiEventHandler click;
};
const ButtonSpec kButtons[] = {
    {"Include", "Include new data", 0, 0, &WiMatrixIncludeCbk},
    {"Exclude", "Remove selected data", 9.5, 0, &WiMatrixExcludeCbk},
    {"Overwrite", "Overwrite selected data with new input", 19, 0, &WiMatrixOverwriteCbk},
    {"Insert before", "Insert new input before selected data", 0, 1, &WiMatrixInsertCbk},
    {"Clear", "Remove all data", 15.5, 1, &WiMatrixClearCbk},
    {"Help", "Provide a help message", 23, 1, &WiListHelpCbk},
};

}  // namespace

WiMatrixState& WiMatrixStateOf(const LuMenuItem* matrix) { return matrix_states()[matrix]; }

void WiMatrixCreate(LuMenuItem* item) {
  // A second call while the window exists does nothing, which prevents a second set of buttons and
  // event registrations.
  if (item->window) return;
  ui::LuMatrixSetup(item);
  clear_mark(item);
  WiListBoxCreate(item);
  // The list box may not have been created. Handlers, buttons and fields are then left out, as
  // they would have nothing to act on.
  if (!item->window) return;
  LuMenuItem* d = ui::LuItemDialog(item);
  WiEventRegister(d, kEvSelChanged, item, &WiMatrixSelectCbk);
  WiEventRegister(d, kEvDoubleClick, item, &WiMatrixDblClickCbk);
  WiMatrixState& s = WiMatrixStateOf(item);
  widths_of(item);
  const WiMainState& ms = wiMainState();
  const double x0 = item->pos_lab.x;
  const double y1 = item->pos_lab.y + WiListRows(item) * ms.r + columns_of(item) + 0.5 +
                    (item->label_window ? ms.r : 0.0);
  const double y2 = y1 + 1.1;
  s.buttons.clear();
  for (const ButtonSpec& b : kButtons) {
    LuMenuItem* p = ui::LuMenuItemNewInherit(0, static_cast<int32_t>(T::PushButton), item);
    if (!p) continue;
    p->label = {b.label};
    p->tip = b.tip;
    p->no_log = 1;
    p->has_pos_lab = true;
    p->pos_lab = {static_cast<float>(x0 + b.dx), static_cast<float>(b.row == 0 ? y1 : y2)};
    // The click handler identifies the Help button, which needs the matrix's own help key and
    // callback.
    if (b.click == &WiListHelpCbk) {
      p->help_key = item->help_key;
      p->cbk_hlp = item->cbk_hlp;
    }
    // Installs the button's operations, so it has to come before the test and call of create.
    WiMenuWidgetsInstall(p);
    if (p->ops.create) p->ops.create(p);
    WiEventRegister(d, kEvClick, p, b.click);
    s.buttons.push_back(p);
  }
  // The column fields below the box as tall as it is shown.
  const double y0 = item->pos_lab.y + WiListRows(item) * ms.r + 0.45 + (item->label_window ? ms.r : 0.0);
  std::size_t longest = 0;
  // The longest label decides where all input parts begin, so that they line up in one column.
  for (LuMenuItem* f : fields_of(item)) longest = std::max(longest, ui::LuItemLabel(f).value_or("").size());
  double y = y0;
  for (LuMenuItem* f : fields_of(item)) {
    f->has_pos_lab = true;
    f->pos_lab = {static_cast<float>(x0), static_cast<float>(y)};
    f->has_pos_inp = true;
    f->pos_inp = {static_cast<float>(x0 + 3 + static_cast<double>(longest)), static_cast<float>(y)};
    y += 1;
  }
  for (LuMenuItem* f : fields_of(item)) {
    WiSubFieldPrepare(f);
    if (f->ops.create) f->ops.create(f);
    // Gaining and losing focus share one handler, which tells them apart by the kind of the
    // current event.
    WiEventRegister(d, kEvFocusGained, f, &WiMatrixFieldFocusCbk);
    WiEventRegister(d, kEvFocusLost, f, &WiMatrixFieldFocusCbk);
    WiEventRegister(d, kEvReturn, f, &WiMatrixFieldReturnCbk);
  }
}

void WiMatrixFieldFocusCbk(LuMenuItem* field) {
  LuMenuItem* m = field->parent;
  if (!m) return;
  clear_mark(m);
  // Set while WiMatrixFieldReturnCbk moves the focus between fields. The notifications from that
  // move are ignored, so the default button stays off instead of being switched on and off again.
  if (WiMatrixStateOf(m).moving_focus) return;
  if (WiCurrentEvent().kind == kEvFocusGained) {
    // While a column field has the focus, Return belongs to the matrix and must not press the
    // dialog's default button.
    WiDefaultButtonEnable(m, false);
    wiMainState().clip_target = static_cast<HWND>(field->window);
    wiMainState().clip_item = field;
    WiSetEventResult(0);
  } else {
    WiDefaultButtonEnable(m, true);
  }
}

void WiMatrixFieldReturnCbk(LuMenuItem* field) {
  LuMenuItem* m = field->parent;
  if (!m) return;
  const std::vector<LuMenuItem*>& fs = fields_of(m);
  const auto at = std::find(fs.begin(), fs.end(), field);
  if (at == fs.end()) return;
  clear_mark(m);
  // The error flag is shared, so its earlier value is saved, the flag is cleared to see whether
  // this field alone raises it, and the old value is put back whatever the outcome.
  const bool earlier = WiInputErrorFlag();
  WiInputErrorFlag() = false;
  if (field->ops.read_control) field->ops.read_control(field);
  if (field->ops.write_control) field->ops.write_control(field);
  const bool rejected = WiInputErrorFlag();
  WiInputErrorFlag() = earlier;
  // A rejected value keeps the focus in its field, and no row is stored.
  if (rejected) return;
  std::size_t next = static_cast<std::size_t>(at - fs.begin()) + 1;
  // Return in the last field completes the row and goes back to the first: with three fields,
  // index 2 gives next = 3, which stores the row and becomes 0.
  if (next == fs.size()) {
    if (ui::LuMatrixOf(m).current_action == ui::kMtxOverwrite) WiMatrixOverwriteRow(m);
    else WiMatrixAddRow(m);
    next = 0;
  }
  // With a single column the focus is already in the right field, so there is nothing to move.
  if (fs.size() > 1 && fs[next]->window) {
    WiMatrixState& s = WiMatrixStateOf(m);
    s.moving_focus = true;
    // Reached by the keyboard: its value selected, as Tab selects it.
    const HWND to = static_cast<HWND>(fs[next]->window);
    SetFocus(to);
    SendMessage(to, EM_SETSEL, 0, -1);
    s.moving_focus = false;
  }
}

void WiMatrixAddRow(LuMenuItem* m) {
  if (!m->window) return;
  const int c = count_of(m);
  const FieldTexts f = WiMatrixReadFields(m);
  clear_mark(m);
  // An incomplete row is not an error: nothing is inserted and the fields keep their texts for the
  // user to finish.
  if (!f.complete()) return;
  const bool too_long = any_too_long(m, f);
  int p = c;
  // Action 3 is set by the Insert before button and puts the row ahead of the first selected one.
  // Without a selection, or after another button, the row goes to the end.
  if (WiMatrixStateOf(m).last_button_action == 3) {
    const std::vector<int> sel = selected_rows(m);
    p = sel.empty() ? c : sel.front();
  }
  // New widths change every line, so the box is read into the record, the row is added there and
  // the box is filled again. An empty box takes this way too, so that its widths are measured from
  // the first row. LuMatrixSetRows gets 0 for the end and p + 1 otherwise, so index 2 is passed as
  // 3.
  if (too_long || c == 0) {
    WiMatrixRead(m);
    ui::LuMatrixSetRows(m, p >= c ? 0 : p + 1, f.texts);
    WiMatrixRefresh(m);
  } else {
    insert_line(m, p, ui::LuTextJoinColumns(columns_of(m), f.texts, widths_of(m)));
  }
  // After an insertion the row that was selected before is selected again, one place further down.
  // Inserting X before B in A, B gives A, X, B with p = 2, so further rows go before B in the
  // order typed. An appended row is itself selected.
  if (p < c) ++p;
  if (p < count_of(m)) select_only(m, p);
  WiMatrixClearFields(m);
}

// Needs exactly one selected row and complete fields. Afterwards the selection moves on to the
// next row, so a series of rows can be rewritten by typing alone.
void WiMatrixOverwriteRow(LuMenuItem* m) {
  if (!m->window) return;
  clear_mark(m);
  const std::vector<int> sel = selected_rows(m);
  if (sel.empty()) {
    warn(m, "Cannot Overwrite: No item is selected\n");
    return;
  }
  if (sel.size() > 1) {
    warn(m, "Cannot Overwrite: More than one item is selected\n");
    return;
  }
  const FieldTexts f = WiMatrixReadFields(m);
  if (!f.complete()) return;
  const int r = sel.front();
  if (any_too_long(m, f)) {
    // The record has to match the box before one row is changed in it, because WiMatrixRefresh
    // rebuilds every line from the record.
    WiMatrixRead(m);
    ui::LuMatrixRec& rec = ui::LuMatrixOf(m);
    for (std::size_t k = 0; k < rec.values.size() && k < f.texts.size(); ++k)
      if (static_cast<std::size_t>(r) < rec.values[k].size()) rec.values[k][static_cast<std::size_t>(r)] = f.texts[k];
    WiMatrixRefresh(m);
  } else {
    SendMessage(box(m), LB_DELETESTRING, static_cast<WPARAM>(r), 0);
    insert_line(m, r, ui::LuTextJoinColumns(columns_of(m), f.texts, widths_of(m)));
  }
  ui::LuMatrixRec& rec = ui::LuMatrixOf(m);
  if (r + 1 < count_of(m)) {
    // The finished row is deselected first, since two selected rows would make the next overwrite
    // stop with a warning.
    SendMessage(box(m), LB_SETSEL, FALSE, r);
    SendMessage(box(m), LB_SETSEL, TRUE, r + 1);
    // WiMatrixFieldReturnCbk looks at this value: Return in the last field overwrites the newly
    // selected row. After the last row it becomes include, so that typing on adds rows instead.
    rec.current_action = ui::kMtxOverwrite;
    scroll_to(m, r + 1);
  } else {
    // The rewritten last row stays selected, as it was before.
    SendMessage(box(m), LB_SETSEL, TRUE, r);
    rec.current_action = ui::kMtxInclude;
  }
  WiMatrixClearFields(m);
}

namespace {

// A button that takes the field texts: it becomes the last button action.
void take_row(LuMenuItem* button, int action, void (*step)(LuMenuItem*)) {
  LuMenuItem* m = matrix_of_button(button);
  if (!m) return;
  // Set before the step runs, because WiMatrixAddRow reads it to choose the position. It also
  // stays in force afterwards, so rows entered with Return go where the last button put them.
  WiMatrixStateOf(m).last_button_action = action;
  step(m);
  after_button(m);
}

}  // namespace

void WiMatrixIncludeCbk(LuMenuItem* button) { take_row(button, 2, &WiMatrixAddRow); }
void WiMatrixInsertCbk(LuMenuItem* button) { take_row(button, 3, &WiMatrixAddRow); }
void WiMatrixOverwriteCbk(LuMenuItem* button) { take_row(button, 5, &WiMatrixOverwriteRow); }

void WiMatrixExcludeCbk(LuMenuItem* button) {
  LuMenuItem* m = matrix_of_button(button);
  if (!m || !m->window) return;
  // Falls back to the value of Include, so a row typed after an exclusion is appended even if
  // Insert before was used earlier.
  WiMatrixStateOf(m).last_button_action = 2;
  // The index advances only past lines that stay, since a deletion moves the next line up into the
  // same place. With rows 1 and 2 of four selected, both are deleted at i = 1. The count is asked
  // for again each time because it shrinks.
  for (int i = 0; i < count_of(m);) {
    if (is_selected(m, i)) SendMessage(box(m), LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    else ++i;
  }
  after_button(m);
}

void WiMatrixClearCbk(LuMenuItem* button) {
  LuMenuItem* m = matrix_of_button(button);
  if (!m || !m->window) return;
  WiMatrixStateOf(m).last_button_action = 2;
  // Empties the box but not the column vectors; these follow when WiMatrixRead next takes the
  // lines.
  SendMessage(box(m), LB_RESETCONTENT, 0, 0);
  after_button(m);
}

// With several rows selected, the first one is copied to the fields. The row itself stays in the
// box until it is overwritten.
void WiMatrixDblClickCbk(LuMenuItem* m) {
  clear_mark(m);
  const std::vector<int> sel = selected_rows(m);
  if (sel.empty()) return;
  const LuText line = wilistitem(sel.front(), box(m));
  if (!line) return;
  WiMatrixSetFields(m, ui::LuTextSplitFields(*line, columns_of(m), widths_of(m)));
}

void WiMatrixSelectCbk(LuMenuItem* m) {
  clear_mark(m);
  WiChooseTransparentParent(m);
}

void WiMatrixRead(LuMenuItem* m) {
  ui::LuMatrixRec& rec = ui::LuMatrixOf(m);
  // Without a window, or while line_mode is set, the record keeps its values.
  if (!m->window || rec.line_mode) return;
  WiListBoxRead(m);
  const LuTextVec& lines = WiListLines(m);
  const std::vector<int32_t> w = widths_of(m);
  // Every column is first made as long as the number of lines, the most that can be needed, so the
  // loop can assign by index. It is cut to the rows really found at the end.
  for (LuTextVec& col : rec.values) col.assign(lines.size(), std::nullopt);
  int32_t rows = 0;
  for (const LuText& line : lines) {
    // Blank lines are skipped without advancing rows. Of three lines with a blank in the middle,
    // the third is stored at index 1 and the columns end with length 2.
    if (!line || ui::LuStrIsBlank(*line)) continue;
    const LuTextVec parts = ui::LuTextSplitFields(*line, rec.columns, w);
    for (std::size_t k = 0; k < rec.values.size(); ++k)
      rec.values[k][static_cast<std::size_t>(rows)] = k < parts.size() ? WiColumnText(parts[k]) : LuText(" ");
    ++rows;
  }
  for (LuTextVec& col : rec.values) col.resize(static_cast<std::size_t>(rows));
  rec.rows = rows;
}

// Builds the box from the record alone, so edits made in the box are lost unless WiMatrixRead has
// taken them first. The new widths are stored before the lines are joined and serve later inserts
// and splits.
void WiMatrixRefresh(LuMenuItem* m) {
  if (!m->window) return;
  const ui::LuMatrixRec& rec = ui::LuMatrixOf(m);
  WiMatrixState& s = WiMatrixStateOf(m);
  s.widths.assign(static_cast<std::size_t>(rec.columns), 0);
  for (std::size_t k = 0; k < rec.values.size() && k < s.widths.size(); ++k) {
    for (int32_t r = 0; r < rec.rows && static_cast<std::size_t>(r) < rec.values[k].size(); ++r)
      s.widths[k] = std::max(s.widths[k], ui::LuStrLen(rec.values[k][static_cast<std::size_t>(r)]));
    // A column without any text would have width 0 and leave no room for a new value in place, so
    // it gets 6, the same width as in widths_of.
    if (s.widths[k] == 0) s.widths[k] = 6;
  }
  const std::vector<int32_t> w(s.widths.begin(), s.widths.end());
  LuTextVec lines;
  for (int32_t r = 0; r < rec.rows; ++r) {
    LuTextVec row;
    // A column shorter than the row count gives an absent text for its missing rows, which keeps
    // the later columns in their places.
    for (const LuTextVec& col : rec.values)
      row.push_back(static_cast<std::size_t>(r) < col.size() ? col[static_cast<std::size_t>(r)] : std::nullopt);
    lines.push_back(ui::LuTextJoinColumns(rec.columns, row, w));
  }
  WiListLines(m) = std::move(lines);
  WiListBoxFill(m);
}

// An item that is not to be shown is hidden instead, along with its buttons and fields, so the
// parts never stay behind without the box.
void WiMatrixShow(LuMenuItem* m) {
  if (!ui::LuItemToShow(m)) {
    WiMatrixHide(m);
    return;
  }
  clear_mark(m);
  // Copying the enable state shows the item.
  for (LuMenuItem* b : WiMatrixStateOf(m).buttons) ui::LuItemCopySensitivity(b, m);
  for (LuMenuItem* f : fields_of(m)) ui::LuItemCopySensitivity(f, m);
  WiListBoxShow(m);
}

// Buttons and fields are separate items with their own windows, so hiding the box alone would
// leave them on the dialog.
void WiMatrixHide(LuMenuItem* m) {
  for (LuMenuItem* b : WiMatrixStateOf(m).buttons)
    if (b->ops.hide) b->ops.hide(b);
  for (LuMenuItem* f : fields_of(m))
    if (f->ops.hide) f->ops.hide(f);
  WiListBoxHide(m);
}

void WiMatrixHelp(LuMenuItem* m) {
  // The column count in the banner is read after the setup, and no window is needed, so the text
  // does not depend on the box having been created.
  ui::LuMatrixSetup(m);
  clear_mark(m);
  const int n = columns_of(m);
  ui::LuMsgBanner(n < 2 ? std::string("Matrix with 1 column") : "Matrix with " + std::to_string(n) + " columns");
  WiHelpLines({
           "A matrix has a fixed number of columns and any number of rows. You may",
           "include, insert, overwrite or exclude rows in the matrix by typing",
           "<Return> in the last input field or by pushing any of the buttons:",
           "",
           "   Exclude        Exclude the selected row(s). NOTE: You cannot get",
           "                  them back. There is no Undo facility here.",
           "   Include        Include the value in the input field(s) after the",
           "                  last row.",
           "   Insert before  Insert the value in the input field(s) before the",
           "                  first selected row.",
           "   Overwrite      Overwrite the selected row with the value in the",
           "                  input field(s).",
           "   Clear          Clear the contents of the matrix.",
           "",
           "Click on the scrollbar or drag it with the mouse to see hidden parts",
           "of the list.",
           "",
           "Click on a row to select it. Doubleclick on a row to transfer the row",
           "to the input field(s). Edit the value(s) in the input field(s) and",
           "transfer the value(s) to the highlighted row in the box by typing:",
           "<Return> in the bottom field, or by pushing a button. When typing",
           "<Return> in the bottom field, the last used of the Include, Insert",
           "before and Overwrite buttons will be used. Note that the default",
           "pushbutton in the dialogbox will NOT be activated from the input",
           "field(s) belonging to the matrix.",
           "",
           "Several rows can be selected and excluded from the matrix at the same",
           "time. To select a series of rows and deselect all other rows, click on",
           "a row and drag the pointer through the list. When the mouse button is",
           "released, the highlighted rows are selected and all other rows are",
           "deselected. To add/remove individual rows to/from the selection, press",
           "and hold the <Ctrl> key while clicking or clicking and dragging, as",
           "described above. To add all rows between the start point of the selec-",
           "tion and another row, press and hold the <Shift> key while clicking on",
           "the last row. All rows between the two are added to the selection.",
       });
  ui::LuMsgBanner(std::nullopt);
}

// Returns false for another item type and leaves its operations untouched. For a matrix it just
// sets the function table; the controls come into being when create is called.
bool WiMatrixInstall(LuMenuItem* item) {
  if (item->type != T::Matrix) return false;
  ui::LuItemOps& o = item->ops;
  o.create = &WiMatrixCreate;
  o.show = &WiMatrixShow;
  o.hide = &WiMatrixHide;
  o.read_control = &WiMatrixRead;
  o.write_control = &WiMatrixRefresh;
  return true;
}

}  // namespace frontend
