// Matrix: a table of rows with one to ten columns, each column exchanged
// as one vector under its own Ident and checked by an InputField of its
// own; its line-mode row actions, groups and parentheses, its listing,
// help and journal form.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

constexpr double kMaxGroupRows = 100000;
constexpr float kTextHeightRatio = 0.6f;

// The action words in table order; their codes are their places from 1.
const std::vector<std::string> kActions = {"EXCLUDE", "INCLUDE", "INSERT-BEFORE", "ONLY", "OVERWRITE", "LIST"};

bool group_in_progress(const LuMatrixRec& r) { return r.group_state >= 1 && r.group_state <= 3; }

int32_t action_in_force(const LuMatrixRec& r) { return r.current_action ? r.current_action : r.default_action; }

bool action_needed(const LuMatrixRec& r) { return r.current_action == 0 && r.action_required; }

std::string column_label(const LuMenuItem* item, int32_t column) {
  const std::size_t k = static_cast<std::size_t>(column) + 1;
  return k < item->label.size() && item->label[k] ? *item->label[k] : std::string();
}

std::string column_prompt(const LuMenuItem* item, int32_t column) {
  const auto k = static_cast<std::size_t>(column);
  if (k < item->prompt.size() && item->prompt[k]) return *item->prompt[k];
  return column_label(item, column);
}

int32_t column_kind(const LuMenuItem* item, int32_t column) {
  const auto k = static_cast<std::size_t>(column);
  return k < item->value_types.size() && item->value_types[k] >= 1 && item->value_types[k] <= 7
             ? item->value_types[k]
             : kValueText;
}

void reset_line_state(LuMatrixRec& r) {
  r.current_action = 0;
  r.position = 0;
  r.group_state = 0;
  r.column_index = 0;
  r.position_wanted = false;
  r.single_mode = true;
  r.row_break = false;
  r.refused = false;
  r.bare_action = false;
  r.marks.clear();
}

// An action word that no row followed leaves the journal when another
// action or the group's end comes: the journal keeps no bare words.
void withdraw_bare_action(LuMenuItem* item, LuMatrixRec& r) {
  if (r.bare_action) LuJnlWithdraw(item, 1);
  r.bare_action = false;
}

LuMatrixMark mark_of(const LuMatrixRec& r) { return {r.position, r.current_action, {}}; }

void insert_row(LuMatrixRec& r, int32_t at, const LuTextVec& row) {
  for (int32_t c = 0; c < r.columns; ++c) {
    LuTextVec& col = r.values[static_cast<std::size_t>(c)];
    const LuText v = static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::nullopt;
    col.insert(col.begin() + at, v);
  }
  ++r.rows;
}

void erase_row(LuMatrixRec& r, int32_t row) {
  for (LuTextVec& col : r.values) col.erase(col.begin() + row);
  --r.rows;
}

// Inside a "(" group each row added or removed is noted in the mark of the
// operation that changes it.
void note_change(LuMatrixRec& r, bool added, int32_t index) {
  if (r.marks.empty()) return;
  LuMatrixChange change{added, index, {}};
  if (!added)
    for (const LuTextVec& col : r.values) change.row.push_back(col[static_cast<std::size_t>(index)]);
  r.marks.back().changes.push_back(std::move(change));
}

// Back to where the operation of mark M began: its changes undone, newest
// first, and its action and position again.
void restore(LuMatrixRec& r, LuMatrixMark& m) {
  for (auto c = m.changes.rbegin(); c != m.changes.rend(); ++c) {
    if (c->index < 0 || c->index > r.rows - (c->added ? 1 : 0)) continue;
    if (c->added) erase_row(r, c->index);
    else insert_row(r, c->index, c->row);
  }
  m.changes.clear();
  r.position = m.position;
  r.current_action = m.current_action;
  r.column_index = 0;
  r.group_state = 0;
  r.position_wanted = false;
  r.row_break = false;
  r.bare_action = false;
}

// "(" opens the group; what the table holds then is where "<<<" stops.
void open_group(LuMatrixRec& r) {
  r.single_mode = false;
  r.marks = {mark_of(r)};
}

std::string rows_text(int32_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

std::string cannot(const LuTtyToken& t, const char* tail) {
  return "Cannot understand: " + t.raw.value_or("") + "." + tail + "\n";
}

// The cells of row `row` (from 1), three blanks before each.
std::string row_cells(const LuMatrixRec& r, int32_t row) {
  std::string s;
  if (row < 1 || row > r.rows) return s;
  for (int32_t c = 0; c < r.columns; ++c)
    s += "   " + r.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(row - 1)].value_or("");
  return s;
}

// Column widths of a listing or journal line: the longest cell, 6 for an
// empty column, two more for Text columns.
std::vector<int32_t> widths_of(const LuMenuItem* item, const std::vector<LuTextVec>& cells) {
  const LuMatrixRec& r = LuMatrixOf(item);
  std::vector<int32_t> w(static_cast<std::size_t>(r.columns), 0);
  for (int32_t c = 0; c < r.columns; ++c) {
    int32_t n = 0;
    for (int32_t row = 0; row < r.rows; ++row)
      n = std::max(n, static_cast<int32_t>(cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)].value_or("").size()));
    if (r.rows == 0) n = 6;
    if (column_kind(item, c) == kValueText) n += 2;
    w[static_cast<std::size_t>(c)] = n;
  }
  return w;
}

bool cell_matches(int32_t kind, LuTextArg want, const LuText& cell) {
  if (LuStrHasWildcard(want)) return LuStrWildMatch(want, cell, 0);
  if (!want || !cell) return false;
  if (kind == kValueReal) {
    float a = 0, b = 0;
    return LuParseFloat(want, a) && LuParseFloat(cell, b) && a == b;
  }
  if (kind == kValueDouble) {
    double a = 0, b = 0;
    return LuParseNumber(want, a) && LuParseNumber(cell, b) && a == b;
  }
  return LuStrEqualNoCase(want, cell);
}

void remove_row(LuMatrixRec& r, int32_t row) {
  note_change(r, false, row);
  erase_row(r, row);
}

}  // namespace

LuMatrixRec& LuMatrixOf(const LuMenuItem* item) { return itemValues().matrices[item]; }

int32_t LuMatrixSetAction(LuMenuItem* item, const LuTextVec& words) {
  LuMatrixRec& r = LuMatrixOf(item);
  r.action_applied = true;
  static const std::pair<const char*, int32_t> table[] = {
      {"ONLY", kMtxOnly}, {"INCLUDE", kMtxInclude}, {"EXCLUDE", kMtxExclude}, {"INSERT", kMtxInsert},
      {"OVERWRITE", kMtxOverwrite}, {"REQUIRED", -1}, {"NONE", -2}};
  for (const LuText& w : words) {
    int32_t code = 0;
    for (const auto& [name, c] : table)
      if (!code && w && LuStrAbbrevMatch(name, *w)) code = c;
    if (code == 0) return 0;
    if (code == -1) {
      r.action_required = true;
    } else if (code == -2) {
      r.default_action = 0;
      r.action_required = true;
    } else {
      r.default_action = code;
    }
  }
  return 1;
}

std::string LuMatrixActionName(int32_t action) {
  static const char* const names[] = {"INITIAL", "EXCLUDE", "INCLUDE", "INSERT", "ONLY", "OVERWRITE"};
  return action >= 0 && action <= 5 ? names[action] : "???????";
}

void LuMatrixSetup(LuMenuItem* item) {
  LuMatrixRec& r = LuMatrixOf(item);
  if (r.filled) return;
  if (!item->has_pos_lab) {
    item->has_pos_lab = true;
    item->pos_lab = {1, 1};
  }
  const auto i = static_cast<int32_t>(item->ident.size());
  const auto n = static_cast<int32_t>(item->label.size());
  const auto m = static_cast<int32_t>(item->prompt.size());
  std::string text;
  if (n != i + 1)
    text += "The number of Idents and Labels do not match in Matrix\n"
            "The first Label identifies is assigned to the box itself\n"
            "The remaining Labels must match Idents one for one\n";
  if (i > kMatrixMaxColumns || n - 1 > kMatrixMaxColumns)
    text += "Too many columns in Matrix.\nThe maximal number of columns in a Matrix is: " +
            std::to_string(kMatrixMaxColumns) + "\n";
  r.columns = std::max(0, std::min({i, n - 1, kMatrixMaxColumns}));
  if (m > 0 && m != i) {
    text += "Illegal number of Prompts in Matrix. The number of Prompts and Idents must be equal.\n"
            "The Prompts are ignored.\n";
    char buf[32];
    for (int32_t k = 0; k < m; ++k) {
      std::snprintf(buf, sizeof buf, "Prompt %2d :   ", k);
      text += buf + item->prompt[static_cast<std::size_t>(k)].value_or("") + "\n";
    }
    item->prompt.clear();
  }
  if (!text.empty()) {
    char buf[32];
    for (int32_t k = 0; k < i; ++k) {
      std::snprintf(buf, sizeof buf, "Ident  %2d :   ", k);
      text += buf + item->ident[static_cast<std::size_t>(k)].value_or("") + "\n";
    }
    for (int32_t k = 0; k < n; ++k) {
      std::snprintf(buf, sizeof buf, "Label  %2d :   ", k);
      text += buf + item->label[static_cast<std::size_t>(k)].value_or("") + "\n";
    }
    LuMsgAdd(text);
    LuMsgFlush(kClassError, kOwnerBox);
  }
  std::size_t longest = 0;
  for (int32_t c = 0; c < r.columns; ++c) longest = std::max(longest, column_label(item, c).size());
  const float y0 = static_cast<float>(item->height) * kTextHeightRatio + item->pos_lab.y + 0.15f;
  float y = y0 + 0.3f + (item->no_label ? 0.0f : kTextHeightRatio);
  r.fields.clear();
  r.values.assign(static_cast<std::size_t>(r.columns), {});
  for (int32_t c = 0; c < r.columns; ++c, y += 1.0f) {
    LuMenuItem* f = LuMenuItemNewInherit(column_kind(item, c), static_cast<int32_t>(LuItemType::InputField), item);
    LuItemUnlink(f);
    f->label = {column_label(item, c)};
    if (!item->prompt.empty()) f->prompt = {item->prompt[static_cast<std::size_t>(c)]};
    f->has_pos_lab = true;
    f->pos_lab = {item->pos_lab.x, y};
    f->has_pos_inp = true;
    f->pos_inp = {item->pos_lab.x + 3.0f + static_cast<float>(longest), y};
    if (item->length > 0) f->length = item->length;
    if (item->width > 0) f->width = item->width;
    if (static_cast<std::size_t>(c) < item->bounds.size()) f->bounds = {item->bounds[static_cast<std::size_t>(c)]};
    r.fields.push_back(f);
  }
  r.rows = 0;
  r.filled = true;
}

void LuMatrixAddRow(LuMenuItem* item, int32_t position, const LuTextVec& row) {
  LuMatrixSetup(item);
  LuMatrixRec& r = LuMatrixOf(item);
  if (r.columns == 0) return;
  const int32_t at = position >= 1 && position <= r.rows ? position - 1 : r.rows;
  insert_row(r, at, row);
  note_change(r, true, at);
}

void LuMatrixSetRows(LuMenuItem* item, int32_t position, const LuTextVec& texts) {
  LuMatrixAddRow(item, position, texts);
}

int32_t LuMatrixMatchRows(LuMenuItem* item, const LuTextVec& row, std::vector<int>& marks) {
  LuMatrixRec& r = LuMatrixOf(item);
  marks.assign(static_cast<std::size_t>(r.rows), 1);
  for (int32_t c = 0; c < r.columns && static_cast<std::size_t>(c) < row.size(); ++c)
    for (int32_t k = 0; k < r.rows; ++k)
      if (!cell_matches(column_kind(item, c), row[static_cast<std::size_t>(c)],
                        r.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]))
        marks[static_cast<std::size_t>(k)] = 0;
  return static_cast<int32_t>(std::count(marks.begin(), marks.end(), 1));
}

int32_t LuMatrixApplyRow(LuMenuItem* item, const LuTextVec& row) {
  LuMatrixRec& r = LuMatrixOf(item);
  std::vector<int> marks;
  if (r.position_wanted) {
    const int32_t n = LuMatrixMatchRows(item, row, marks);
    r.column_index = 0;
    if (n == 1) {
      r.position = static_cast<int32_t>(std::find(marks.begin(), marks.end(), 1) - marks.begin()) + 1;
      r.position_wanted = false;
      return kTtyTaken;
    }
    std::string text = n > 1 ? "Ambiguous match:" : "Cannot match:";
    for (const LuText& v : row) text += "   " + v.value_or("");
    LuMsgAdd(text + "\n");
    LuMsgFlush(kClassWarning, kOwnerNone);
    return kTtyRefused;
  }
  switch (action_in_force(r)) {
    case kMtxExclude: {
      LuMatrixMatchRows(item, row, marks);
      for (int32_t k = r.rows - 1; k >= 0; --k) {
        if (!marks[static_cast<std::size_t>(k)]) continue;
        remove_row(r, k);
        if (k + 1 <= r.position) --r.position;
      }
      break;
    }
    case kMtxInsert:
      LuMatrixAddRow(item, r.position, row);
      if (r.position > 0) ++r.position;
      break;
    case kMtxOnly:
      for (int32_t k = r.rows - 1; k >= 0; --k) remove_row(r, k);
      r.position = 0;
      LuMatrixAddRow(item, 0, row);
      r.current_action = kMtxInclude;
      break;
    case kMtxOverwrite:
      if (r.position == 0) {
        LuMatrixAddRow(item, 0, row);
      } else {
        note_change(r, false, r.position - 1);
        for (int32_t c = 0; c < r.columns; ++c)
          r.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(r.position - 1)] =
              static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::nullopt;
        note_change(r, true, r.position - 1);
        r.position = r.position < r.rows ? r.position + 1 : 0;
      }
      if (r.position == 0) r.current_action = kMtxInclude;
      break;
    default:
      LuMatrixAddRow(item, r.position, row);
      break;
  }
  return kTtyTaken;
}

void LuMatrixSetActionNumber(int32_t action, LuTtyToken& token, LuMenuItem* item) {
  LuMatrixRec& r = LuMatrixOf(item);
  switch (action) {
    case kMtxExclude:
      r.current_action = kMtxExclude;
      token.raw = "EXCLUDE";
      r.position_wanted = false;
      break;
    case kMtxInclude:
      r.current_action = kMtxInclude;
      token.raw = "INCLUDE";
      r.position_wanted = false;
      r.position = 0;
      break;
    case kMtxInsert:
      r.current_action = kMtxInsert;
      token.raw = "INSERT-BEFORE";
      r.position_wanted = true;
      break;
    case kMtxOnly:
      r.current_action = kMtxOnly;
      token.raw = "ONLY";
      r.position_wanted = false;
      r.position = 1;
      break;
    case kMtxOverwrite:
      r.current_action = kMtxOverwrite;
      token.raw = "OVERWRITE";
      r.position_wanted = true;
      break;
    case kMtxList:
      LuMatrixList(item);
      token.raw.reset();
      break;
    default: break;
  }
}

void LuMatrixList(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  if (r.rows == 0) {
    LuMsgAdd("     No values have been entered.\n");
    LuMsgFlush(kClassInformation, kOwnerNone);
    return;
  }
  std::vector<LuTextVec> shown(static_cast<std::size_t>(r.columns));
  for (int32_t c = 0; c < r.columns; ++c)
    for (const LuText& v : r.values[static_cast<std::size_t>(c)])
      shown[static_cast<std::size_t>(c)].push_back(v ? LuStrQuoteIfBlank(*v, '\'') : LuText("' '"));
  std::vector<int32_t> w = widths_of(item, shown);
  LuTextVec head;
  for (int32_t c = 0; c < r.columns; ++c) {
    head.emplace_back(column_label(item, c));
    w[static_cast<std::size_t>(c)] = std::max(w[static_cast<std::size_t>(c)], static_cast<int32_t>(column_label(item, c).size()));
  }
  std::string text = "     " + LuTextJoinColumns(r.columns, head, w) + "\n";
  for (int32_t k = 0; k < r.rows; ++k) {
    LuTextVec cells;
    for (int32_t c = 0; c < r.columns; ++c) cells.push_back(shown[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
    text += "     " + LuTextJoinColumns(r.columns, cells, w) + "\n";
  }
  LuMsgAdd(text);
  LuMsgFlush(kClassInformation, kOwnerNone);
}

namespace {

// Step 5: the token is a value of the current column.
int32_t take_cell(LuMenuItem* item, LuTtyToken& token, bool pattern) {
  LuMatrixRec& r = LuMatrixOf(item);
  const auto col = static_cast<std::size_t>(r.column_index);
  LuMenuItem* f = r.fields[col];
  const LuTextVec& cells = r.values[col];
  if (r.position_wanted) {
    if (pattern) {
      const bool any = std::any_of(cells.begin(), cells.end(),
                                   [&](const LuText& c) { return LuStrWildMatch(token.value, c, 0); });
      if (!any) {
        LuMsgAdd(token.raw.value_or("") + " does not match anything.\n");
        return kTtyRefused;
      }
      f->status = token.value;
    } else {
      const int32_t st = LuFieldTtyInput(f, token);
      if (st != kTtyDone) return st;
      // A number names the cells of its value (1 the cell 1.0).
      const int32_t kind = column_kind(item, r.column_index);
      if (std::none_of(cells.begin(), cells.end(), [&](const LuText& c) { return cell_matches(kind, f->status, c); }) &&
          LuOptionFind(cells, static_cast<int32_t>(cells.size()), f->status) == -2) {
        LuMsgAdd(token.raw.value_or("") + " does not match anything.\n");
        return kTtyRefused;
      }
    }
  } else if (pattern && action_in_force(r) == kMtxExclude) {
    f->status = token.value;
  } else {
    if (r.columns > 1 && !r.single_mode && r.column_index == 0) {
      LuJnlAddToken(std::nullopt, kJnlLineBreak, item);
      r.row_break = true;
    }
    const int32_t st = LuFieldTtyInput(f, token);
    if (st != kTtyDone) return st;
  }
  ++r.column_index;
  return kTtyTaken;
}

void journal_default_action(LuMenuItem* item) {
  LuMatrixRec& r = LuMatrixOf(item);
  if (r.current_action != 0) return;
  r.current_action = r.default_action;
  LuJnlAddToken(LuMatrixActionName(r.current_action), kJnlWord, item);
}

// A keyword action chosen; 3 when it wants a position and there is none.
int32_t choose_action(LuMenuItem* item, int32_t code, LuTtyToken& token) {
  LuMatrixRec& r = LuMatrixOf(item);
  const int32_t previous = r.current_action;
  LuMatrixSetActionNumber(code, token, item);
  if (r.position_wanted && r.rows == 0) {
    LuMsgAdd("Cannot select a value, there is none available.\n");
    r.current_action = previous;
    r.position_wanted = false;
    return kTtyRefused;
  }
  // LIST is not journalled: the action before it stays as it was.
  if (code != kMtxList) {
    withdraw_bare_action(item, r);
    r.bare_action = true;
  }
  return kTtyTaken;
}

// Step 7: a complete row or group is applied.
int32_t after_token(LuMenuItem* item, int32_t result, bool position_was_wanted) {
  LuMatrixRec& r = LuMatrixOf(item);
  if (result == kTtyRefused) return result;
  if (r.columns > 0 && r.column_index >= r.columns) {
    LuTextVec row;
    for (LuMenuItem* f : r.fields) row.push_back(f->status);
    result = LuMatrixApplyRow(item, row);
    if (!position_was_wanted && result != kTtyRefused && r.single_mode) {
      r.current_action = 0;
      result = kTtyDone;
    }
    r.column_index = 0;
    r.row_break = false;
    if (result != kTtyRefused) r.bare_action = false;
    if (result == kTtyTaken) r.marker_pending = true;
  } else if (r.group_state == 4) {
    const double lo = std::min(r.group_from, r.group_to);
    const double hi = std::max(r.group_from, r.group_to);
    const double step = std::fabs(r.group_step);
    r.group_state = 0;
    if ((hi - lo) / step >= kMaxGroupRows) {
      LuMsgAdd("The group FROM: " + fmt_g(r.group_from) + " TO: " + fmt_g(r.group_to) + " STEP: " +
               fmt_g(r.group_step) + " gives more than " + fmt_g(kMaxGroupRows) + " values\n");
      return kTtyRefused;
    }
    const bool whole = column_kind(item, 0) == kValueInteger;
    for (double v = lo; v < hi + step * 0.000001; v += step) {
      const std::string t = whole ? std::to_string(static_cast<long long>(std::trunc(v))) : LuRealText(v);
      LuMatrixApplyRow(item, {t});
    }
    if (r.single_mode) {
      r.current_action = 0;
      result = kTtyDone;
    }
    if (result == kTtyTaken) r.marker_pending = true;
  }
  return result;
}

// "<<<" inside the parentheses: takes back the unfinished operation (its
// values, its action word) to where it began; at the start of an operation
// it takes back the last one. Nothing to take back: the command goes, as
// at any other item.
int32_t take_back(LuMenuItem* item, LuTtyToken& token) {
  LuMatrixRec& r = LuMatrixOf(item);
  if (r.single_mode || r.marks.empty()) {
    reset_line_state(r);
    return kTtyDone;
  }
  token.raw.reset();
  if (r.refused) {
    // The refused row was not taken into the table, and its values given
    // before the refusal left with it.
    show_now("The row refused is not in the table; <<< again takes back the last row.\n", kClassInformation);
    r.refused = false;
    return kTtyTaken;
  }
  LuMatrixMark& begun = r.marks.back();
  const bool unfinished = r.position_wanted || r.column_index > 0 || group_in_progress(r) ||
                          r.current_action != begun.current_action || r.position != begun.position;
  if (unfinished) {
    restore(r, begun);
    LuJnlDiscardToOpen(item);
    return kTtyTaken;
  }
  if (r.marks.size() < 2) {
    show_now("There is no row to take back: <<< aborts the command.\n", kClassInformation);
    reset_line_state(r);
    return kTtyDone;
  }
  // The open mark of the operation not begun, then the last operation.
  r.marks.pop_back();
  LuJnlDiscardToOpen(item, 1);
  restore(r, r.marks.back());
  show_now("The last row operation is taken back; the table holds " + rows_text(r.rows) + ".\n", kClassInformation);
  return kTtyTaken;
}

int32_t matrix_input(LuMenuItem* item, LuTtyToken& token) {
  LuMatrixRec& r = LuMatrixOf(item);
  const bool pattern = LuStrHasWildcard(token.raw);
  if (r.marker_pending) {
    LuJnlAddOpenMark(item);
    r.marks.push_back(mark_of(r));
    r.marker_pending = false;
  }
  if (token.kind == kTokDefault || token.kind == kTokDefaults) {
    if (action_needed(r) && r.default_action != 0) {
      r.current_action = r.default_action;
      token.raw = LuMatrixActionName(r.default_action);
      return kTtyTaken;
    }
    token.kind = r.single_mode ? kTokWord : kTokClose;
    token.value = token.raw = r.single_mode ? "( )" : ")";
  }
  if (token.kind == kTokAbort) {
    reset_line_state(r);
    return kTtyDone;
  }
  if (token.kind == kTokBack) return take_back(item, token);
  const bool was_wanted = r.position_wanted;
  if (action_needed(r)) {
    if (token.raw && *token.raw == "(") {
      if (r.single_mode) open_group(r);
      else show_now("Repeated use of selection start ignored: (\n", kClassInformation);
      return kTtyTaken;
    }
    const int32_t k = keyword_find(kActions, token.value ? token.value : token.raw);
    if (k == -1) {
      LuMsgAdd("Ambiguous input: " + token.raw.value_or("") + "\n");
      return kTtyRefused;
    }
    if (k < 0) {
      LuMsgAdd(cannot(token, ""));
      return kTtyRefused;
    }
    return choose_action(item, k + 1, token);
  }
  if (group_in_progress(r)) {
    if (token.kind != kTokWhole && token.kind != kTokReal) {
      LuMsgAdd(cannot(token, " Please finish the group specification."));
      return kTtyRefused;
    }
    const double v = token.kind == kTokWhole ? token.whole : token.real;
    if (r.group_state == 1) {
      r.group_from = v;
      r.group_state = 2;
    } else if (r.group_state == 2) {
      if (v == r.group_from) {
        LuMsgAdd("The group TO value: " + fmt_g(v) + " must be different from the group  FROM value: " +
                 fmt_g(r.group_from) + "\n");
        return kTtyRefused;
      }
      r.group_to = v;
      r.group_state = 3;
    } else {
      if (!LuGroupStepOk(r.group_from, r.group_to, v)) return kTtyRefused;
      r.group_step = v;
      r.group_state = 4;
    }
    return after_token(item, kTtyTaken, was_wanted);
  }
  if (r.column_index > 0 || !token.raw || token.kind == kTokQuoted || pattern)
    return after_token(item, take_cell(item, token, pattern), was_wanted);
  // The first column: an unquoted word or number.
  const std::string raw = *token.raw;
  if (raw == "(") {
    if (!r.single_mode) {
      show_now("Repeated use of selection start ignored: (\n", kClassInformation);
      return kTtyTaken;
    }
    if (r.current_action != 0) {
      LuMsgAdd("Paranthesis cannot be set after first input.\n");
      return kTtyRefused;
    }
    open_group(r);
    return kTtyTaken;
  }
  if (raw == ")" || raw == "( )") {
    withdraw_bare_action(item, r);
    r.current_action = 0;
    r.group_state = 0;
    r.single_mode = true;
    r.marks.clear();
    return kTtyDone;
  }
  std::vector<std::string> words = kActions;
  if (r.columns == 1 && !r.position_wanted) words.emplace_back("GROUP");
  const int32_t k = keyword_find(words, token.value ? token.value : token.raw);
  if (r.position_wanted) {
    const LuTextVec& cells = r.values[0];
    const int32_t kind = column_kind(item, 0);
    const bool cell = std::any_of(cells.begin(), cells.end(), [&](const LuText& c) {
      return LuStrEqualNoCase(c, raw) || cell_matches(kind, raw, c);
    });
    if (cell) {
      if (r.columns > 1 && !r.single_mode) {
        LuJnlAddToken(std::nullopt, kJnlLineBreak, item);
        r.row_break = true;
      }
      r.fields[0]->status = token.value;
      ++r.column_index;
      return after_token(item, kTtyTaken, was_wanted);
    }
  }
  if (k == -1) {
    LuMsgAdd("Ambiguous input: " + raw + "\n");
    return kTtyRefused;
  }
  if (k == -2) {
    if (r.position_wanted) {
      LuMsgAdd(cannot(token, ""));
      return kTtyRefused;
    }
    journal_default_action(item);
    return after_token(item, take_cell(item, token, false), was_wanted);
  }
  if (words[static_cast<std::size_t>(k)] == "GROUP") {
    r.group_state = 1;
    r.bare_action = false;
    journal_default_action(item);
    token.raw = "GROUP";
    return kTtyTaken;
  }
  return choose_action(item, k + 1, token);
}

}  // namespace

int32_t LuMatrixTtyInput(LuMenuItem* item, LuTtyToken& token) {
  LuMatrixSetup(item);
  LuMatrixRec& r = LuMatrixOf(item);
  r.line_mode = true;
  if (r.columns == 0) {
    LuMsgAdd("There is nothing to select.\n");
    return kTtyRefused;
  }
  // The values of the row given before this token are in the journal.
  const int32_t given = r.column_index;
  const bool back = token.kind == kTokBack;
  const int32_t result = matrix_input(item, token);
  if (!back) r.refused = result == kTtyRefused;
  if (result != kTtyRefused || (given == 0 && !r.row_break)) return result;
  // A refused value takes its row back whole, so that the next values typed
  // start a row again and none of them is taken for another column.
  LuJnlWithdraw(item, given + (r.row_break ? 1 : 0));
  std::string cells;
  for (int32_t c = 0; c < given; ++c) cells += " " + r.fields[static_cast<std::size_t>(c)]->status.value_or("");
  r.column_index = 0;
  r.row_break = false;
  if (given > 0)
    LuMsgAdd("The row is taken back (" + cells.substr(1) + "): give it again from " + column_label(item, 0) + ".\n");
  return result;
}

void LuMatrixTtyPrompt(LuMenuItem* item, LuTextArg text) {
  LuMatrixSetup(item);
  LuMatrixRec& r = LuMatrixOf(item);
  auto line = [](const std::string& s) { LuMsgAdd("     " + s + "\n"); };
  if (action_needed(r)) {
    line(r.single_mode ? "Please type ( or select between the actions:" : "Please select between the actions:");
    line("     INCLUDE  EXCLUDE  ONLY  INSERT-BEFORE  OVERWRITE  LIST");
    return;
  }
  const std::string kind = r.columns > 0 && (column_kind(item, 0) == kValueInteger || column_kind(item, 0) == kValueName)
                               ? "integer "
                               : "numerical ";
  if (group_in_progress(r)) {
    if (r.group_state == 1) line("Please specify the starting " + kind + "value in the group (<FROM> <to> <step>).");
    else if (r.group_state == 2) line("Please specify the last " + kind + "value in the group (<from> <TO> <step>).");
    else line("Please specify the " + kind + "step in the group (<from> <to> <STEP>).");
    return;
  }
  const int32_t action = action_in_force(r);
  if (r.position_wanted) {
    line("Please specify " + column_label(item, r.column_index) + " of value to " +
         (action == kMtxInsert ? "insert before." : "be overwritten."));
    return;
  }
  if (r.column_index == 0) {
    if (text) {
      static const std::pair<const char*, const char*> lines[] = {
          {"EXCLUDE", "   EXCLUDE                 Exclude the next value(s)."},
          {"INCLUDE", "   INCLUDE                 Include the next value(s) after the last."},
          {"INSERT-BEFORE", "   INSERT-BEFORE <value>   Insert the next value(s) before <value>."},
          {"OVERWRITE", "   OVERWRITE     <value>   Start overwriting values from <value>."},
          {"ONLY", "   ONLY                    Clear the contents and start including."},
          {"LIST", "   LIST                    List the contents of the matrix."}};
      for (const auto& [word, l] : lines)
        if (LuStrMatch(text, word)) line(l);
    } else {
      line("Select between:");
      LuTextVec w;
      if (r.current_action == 0 && r.single_mode) w.emplace_back("(");
      else if (!r.single_mode) w.emplace_back(")");
      for (const char* a : {"EXCLUDE", "INCLUDE", "INSERT-BEFORE", "OVERWRITE", "ONLY", "LIST"}) w.emplace_back(a);
      LuMsgColumns(w);
    }
  }
  switch (action) {
    case kMtxExclude: line("Specify " + column_label(item, r.column_index) + " of value to exclude."); break;
    case kMtxInclude: line("Including at the bottom."); break;
    case kMtxInsert: line("Inserting before:" + row_cells(r, r.position)); break;
    case kMtxOnly: line("Include only the specified row."); break;
    case kMtxOverwrite: line("Overwriting:" + row_cells(r, r.position)); break;
    default: line("No help for this case."); break;
  }
  if (r.columns > 0) LuFieldTtyPrompt(r.fields[static_cast<std::size_t>(std::min(r.column_index, r.columns - 1))]);
}

void LuMatrixTtyHelp(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  auto line = [](const std::string& s) { LuMsgAdd(s.empty() ? std::string("\n") : "     " + s + "\n"); };
  LuItemBanner(r.columns == 1 ? std::string("Matrix with 1 column")
                              : "Matrix with " + std::to_string(r.columns) + " columns");
  line("A matrix has a fixed number of columns and any number of rows.");
  line("");
  line("The row(s) may be entered/changed in a single specification, or in a");
  line("series of single specifications enclosed in paranthesis: ( ).");
  if (r.columns == 1) {
    line("A single specification is a single value or an interval of numerical");
    line("values specified as: GROUP <from> <to> <step>. Wildcards may be used");
    line("when selecting values from the matrix.");
  } else {
    line("A single specification consists of one value for each column.");
    line("Wildcards may be used when selecting values from the matrix.");
  }
  line("");
  line("A single specification may be prefixed by one of the following:");
  line("");
  for (const char* l : {"   EXCLUDE                 Exclude the next value(s).",
                        "   INCLUDE                 Include the next value(s) after the last.",
                        "   INSERT-BEFORE <value>   Insert the next value(s) before <value>.",
                        "   OVERWRITE     <value>   Start overwriting values from <value>.",
                        "   ONLY                    Clear the contents and start including.",
                        "   LIST                    List the contents of the matrix."})
    line(l);
  line("");
  line("An INCLUDE, EXCLUDE, INSERT or OVERWRITE option stays in effect until");
  line("changed by another of these options.");
  LuItemBanner("Current state");
  const int32_t action = action_in_force(r);
  if (action_needed(r)) {
    line("One of the following actions must be selected:");
    line("     INCLUDE  EXCLUDE  ONLY  INSERT-BEFORE  OVERWRITE  LIST");
  } else if (r.position_wanted) {
    line(std::string("You are currently specyfing a value to ") +
         (action == kMtxInsert ? "insert before." : "be overwritten."));
  } else {
    static const char* const what[] = {"", "be excluded.", "be included at the bottom.", "be included before:",
                                       "include as the only value.", "overwrite:"};
    line(std::string("You are currently specyfing a value to ") + (action >= 1 && action <= 5 ? what[action] : ""));
    if (action == kMtxInsert || action == kMtxOverwrite) line(row_cells(r, r.position).substr(r.rows ? 3 : 0));
  }
  if (r.columns > 0) LuFieldTtyHelp(r.fields[static_cast<std::size_t>(std::min(r.column_index, r.columns - 1))], false, false);
  LuItemBanner(std::nullopt);
}

std::string LuMatrixTtyState(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  std::string s = column_prompt(item, std::min(r.column_index, std::max(0, r.columns - 1)));
  if (action_needed(r)) {
    s += " (Select Action";
  } else if (r.position_wanted) {
    if (r.current_action == kMtxInsert) s += " (Insert Before";
    else if (r.current_action == kMtxOverwrite) s += " (Overwrite at";
  } else {
    static const char* const names[] = {"", " (Exclude", " (Include", " (Insert", " (Only", " (Overwrite"};
    const int32_t a = action_in_force(r);
    if (a >= 1 && a <= 5) s += names[a];
  }
  static const char* const group[] = {")", " (Group From))", " (Group To))", " (Group Step))"};
  s += group_in_progress(r) ? group[r.group_state] : ")";
  return s;
}

LuText LuMatrixTtyDefault(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  if (action_needed(r)) return r.default_action ? LuText(LuMatrixActionName(r.default_action)) : std::nullopt;
  if (r.position_wanted || r.column_index > 0 || group_in_progress(r) || (r.single_mode && r.rows == 0))
    return std::nullopt;
  return std::string(")");
}

LuTextVec LuMatrixTtyChoices(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  if (r.column_index > 0) return {};
  if (r.position_wanted) return r.columns > 0 ? r.values[0] : LuTextVec{};
  LuTextVec out;
  if (group_in_progress(r)) return out;
  if (r.current_action == 0 && r.single_mode) out.emplace_back("(");
  else if (!r.single_mode) out.emplace_back(")");
  for (const char* a : {"EXCLUDE", "INCLUDE", "INSERT-BEFORE", "OVERWRITE", "ONLY"}) out.emplace_back(a);
  if (r.columns == 1 && !action_needed(r)) out.emplace_back("GROUP");
  out.emplace_back("LIST");
  return out;
}

void LuMatrixJournal(const LuMenuItem* item) {
  const LuMatrixRec& r = LuMatrixOf(item);
  LuJnlAddToken("(", kJnlOpen, item);
  LuJnlAddToken("ONLY", kJnlWord, item);
  LuJnlAddOpenMark(item);
  std::vector<LuTextVec> plain(static_cast<std::size_t>(r.columns)), cells(plain.size());
  for (int32_t c = 0; c < r.columns; ++c)
    for (const LuText& v : r.values[static_cast<std::size_t>(c)]) {
      const LuText t = v ? LuStrTrim(v) : std::nullopt;
      plain[static_cast<std::size_t>(c)].push_back(t);
      cells[static_cast<std::size_t>(c)].emplace_back(LuJnlQuoteValue(t.value_or(" ")));
    }
  // The widths of the trimmed cells, never less than a quoted cell, so
  // that no cell is cut.
  std::vector<int32_t> w = widths_of(item, plain);
  const std::vector<int32_t> quoted = widths_of(item, cells);
  for (std::size_t c = 0; c < w.size(); ++c)
    w[c] = std::max(w[c], quoted[c] - (column_kind(item, static_cast<int32_t>(c)) == kValueText ? 2 : 0));
  for (int32_t k = 0; k < r.rows; ++k) {
    if (r.columns > 1) LuJnlAddToken(std::nullopt, kJnlLineBreak, item);
    LuTextVec row;
    for (int32_t c = 0; c < r.columns; ++c) row.push_back(cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
    LuJnlAddToken(*LuStrTrim(LuTextJoinColumns(r.columns, row, w)), kJnlQuoted, item);
    LuJnlAddOpenMark(item);
  }
  LuJnlAddToken(")", kJnlClose, item);
}

void MatrixItemToAi(LuMenuItem* item) {
  LuMatrixSetup(item);
  const LuMatrixRec& r = LuMatrixOf(item);
  LuBufEnsure();
  for (int32_t c = 0; c < r.columns; ++c) {
    const LuText key = item->ident[static_cast<std::size_t>(c)];
    if (!key) continue;
    if (r.rows == 0) {
      LuAiSetUndefined(*key);
      continue;
    }
    if (LuAiPutVecFromText(column_kind(item, c), r.rows, key, &r.values[static_cast<std::size_t>(c)]) != 0) {
      exchange_warning("Error from MatrixItemToAi, column " + std::to_string(c + 1) + "\n");
      return;
    }
  }
}

void MatrixAiToItem(LuMenuItem* item) {
  LuMatrixSetup(item);
  LuMatrixRec& r = LuMatrixOf(item);
  // Rows read anew are no operation of the group that "<<<" could undo.
  if (!r.marks.empty()) r.marks = {mark_of(r)};
  for (LuTextVec& col : r.values) col.clear();
  r.rows = 0;
  if (!item->app_def) return;
  LuBufEnsure();
  std::vector<LuTextVec> read(static_cast<std::size_t>(r.columns));
  int32_t rows = 0;
  for (int32_t c = 0; c < r.columns; ++c) {
    const LuText key = item->ident[static_cast<std::size_t>(c)];
    int32_t count = 0, status = 0;
    std::optional<LuTextVec> v = LuAiGetVecAsText(column_kind(item, c), key, count, status);
    if (status == 1 || status == kBfNoKey || status == kLuNoKeyOrText) return;  // missing: stop silently
    if (status != 0 || !v) {
      exchange_warning("Error from MatrixAiToItem, column " + std::to_string(c + 1) + "\n");
      return;
    }
    count = std::min<int32_t>(count, static_cast<int32_t>(v->size()));
    if (c == 0) {
      rows = count;
    } else if (count != rows) {
      LuMsgAdd("Error in Matrix: " + column_label(item, c) + ".     Ident: " + key.value_or("") +
               "\nAll columns in a matrix must have same length");
      LuMsgFlush(kClassError, kOwnerBox);
      return;
    }
    v->resize(static_cast<std::size_t>(count));
    read[static_cast<std::size_t>(c)] = std::move(*v);
  }
  r.values = std::move(read);
  r.rows = rows;
}

}  // namespace ui
