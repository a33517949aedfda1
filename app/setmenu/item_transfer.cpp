// The item transfers of the Set menu's dialogs: one dialog item to or from
// one setting of the dictionary.

#include "app/setmenu/item_transfer.h"

#include <algorithm>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace app {

namespace {

// Moves values between dialog items and dictionary settings, one typed routine for each kind and
// direction. A dialog's action enters through set_dispatch, whose handler walks a list of bindings
// with set_update_all or set_accept_all; these call set_update or set_accept, which pick the
// routine by the binding's kind. The transfers share one status scale: -1 for an item the dialog
// lacks, 0 for done, positive for failure. The list walkers stop only on positive values, so one
// list of bindings can serve dialogs that lack some of its items.
bool absent(std::string_view ident) { return !ui::XSTEST("IDENT", ident); }

// An update's exchange status: any failure is 2.
int32_t updStatus(int32_t st) { return st == 0 ? 0 : 2; }
// An accept's exchange status: the failure of the operation itself passes
// through, any other error is 2.
int32_t accStatus(int32_t st) { return st == 0 ? 0 : (st == 1 ? 1 : 2); }
// An accept's store: a setting the dictionary does not have (it says so)
// takes nothing, and the accept fails.
int32_t stored(bool changed) { return changed ? 0 : 2; }

// Cuts or blank-fills the text to exactly WIDTH characters: "Off" with width 5 gets two blanks,
// with width 2 it becomes "Of". A negative width counts as zero and gives an empty text.
std::string padded(std::string_view t, int32_t width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  std::string s(t.substr(0, std::min(t.size(), w)));
  s.resize(w, ' ');
  return s;
}

// An update: the setting, when the dictionary has it, put into the item.
template <typename T, typename Put>
void update_item(std::string_view ident, std::string_view key, T v, bool (*get)(std::string_view, T&), Put put,
                 int32_t& status) {
  if (absent(ident)) {
    status = -1;
    return;
  }
  status = 0;
  // A setting the dictionary lacks is no failure here: the status stays 0 and the item is not
  // touched. In an accept the same gap gives 2.
  if (!get(key, v)) return;
  int32_t st = 0;
  put(ident, v, st);
  status = updStatus(st);
}

// An accept: the item read into VALUE and, when that worked, stored.
template <typename T, typename Store>
void accept_item(std::string_view ident, std::string_view key, T& value, T zero,
                 void (*read)(std::string_view, T&, int32_t&), Store store, int32_t& status) {
  if (absent(ident)) {
    status = -1;
    return;
  }
  value = zero;
  int32_t st = 0;
  read(ident, value, st);
  status = accStatus(st);
  // Nothing is stored after a failed read, so the setting keeps its old value.
  if (status == 0) status = stored(store(key, value));
}

}  // namespace

// Strips blanks and NULs from the end only; leading blanks stay, and a text of nothing else
// becomes empty.
std::string set_action_text(std::string_view action) {
  std::string act(action);
  while (!act.empty() && (act.back() == ' ' || act.back() == '\0')) act.pop_back();
  return act;
}

void set_illegal_action(std::string_view routine, std::string_view action, int32_t& status) {
  base::MSGPUT("Callback to S/R " + std::string(routine) + " is illegal. Action code:");
  base::MSGPUT(set_action_text(action));
  base::MSGUSE(5);
  status = 1;
}

void set_dispatch(const ui::LuCbkTable& table, std::string_view action, std::span<const SetRowHandler> rows,
                  int32_t& status) {
  // Cleared before the handler runs, because set_update_all and set_accept_all write the status
  // only when they fail.
  status = 0;
  const int32_t row = ui::LuCbkTableIndex(table, set_action_text(action));
  // ROWS must follow the order of the table's rows. A table row without a handler is reported as
  // an illegal action, like an unknown one.
  if (row >= 0 && row < static_cast<int32_t>(rows.size())) return rows[static_cast<std::size_t>(row)](status);
  set_illegal_action(table.callback, action, status);
}

// The position counts from 1; zero or less means that the text matches no alternative.
int32_t set_alternative_position(std::string_view text, SetAlternatives alts) {
  return base::TXFIND(text, alts, static_cast<int32_t>(alts.size()));
}

void DAUPIC(std::string_view ident, std::string_view key, int32_t& status) {
  update_item<int32_t>(ident, key, 0, &tabledb::DAGEIC, &ui::XSPINT, status);
}

void DAACIC(std::string_view ident, std::string_view key, int32_t& value, int32_t& status) {
  accept_item<int32_t>(ident, key, value, 0, &ui::XSGINT, &tabledb::DACHIC, status);
}

void DAUPRC(std::string_view ident, std::string_view key, int32_t& status) {
  update_item<float>(ident, key, 0.0f, &tabledb::DAGERC, &ui::XSPREA, status);
}

void DAACRC(std::string_view ident, std::string_view key, float& value, int32_t& status) {
  accept_item<float>(ident, key, value, 0.0f, &ui::XSGREA, &tabledb::DACHRC, status);
}

void DAUPDC(std::string_view ident, std::string_view key, int32_t& status) {
  update_item<double>(ident, key, 0.0, &tabledb::DAGEDC, &ui::XSPDBL, status);
}

void DAACDC(std::string_view ident, std::string_view key, double& value, int32_t& status) {
  accept_item<double>(ident, key, value, 0.0, &ui::XSGDBL, &tabledb::DACHDC, status);
}

void DAUPTC(std::string_view ident, std::string_view key, int32_t& status) {
  update_item<std::string>(ident, key, std::string(tabledb::kTextValueWidth, ' '), &tabledb::DAGETC,
                           [](std::string_view i, const std::string& v, int32_t& st) { ui::XSPTXT(i, v, st); },
                           status);
}

void DAACTC(std::string_view ident, std::string_view key, std::string& buffer, int32_t& status) {
  if (absent(ident)) {
    status = -1;
    return;
  }
  // The caller's buffer length on entry sets how many characters can be read, so the buffer must
  // be sized before the call.
  const std::size_t width = buffer.size();
  buffer.assign(width, ' ');
  int32_t st = 0;
  ui::XSGTXT(ident, buffer, st);
  // A text the buffer or the setting cannot hold whole is refused: a cut
  // file name would name another file.
  const int32_t used = st == 0 ? base::TRMLEN(buffer) : 0;
  if (st == -4 || used > tabledb::kTextValueWidth) {
    base::MSGPUT("The text of " + set_action_text(ident) + " is longer than the " +
                 std::to_string(tabledb::kTextValueWidth) + " characters that " + set_action_text(key) +
                 " holds;");
    base::MSGPUT("nothing is stored.");
    base::MSGUSE(2);
    status = 2;
    return;
  }
  status = accStatus(st);
  if (status == 0) status = stored(tabledb::DACHTC(key, buffer));
}

void DAUPLG(std::string_view ident, std::string_view key, int32_t& status) {
  // Only a stored 1 shows as on, passed to the item as -1; any other stored value shows as off.
  update_item<int32_t>(ident, key, 0, &tabledb::DAGEIC,
                       [](std::string_view i, int32_t v, int32_t& st) { ui::XSPLOG(i, v == 1 ? -1 : 0, st); },
                       status);
}

void DAACLG(std::string_view ident, std::string_view key, bool& flag, int32_t& status) {
  int32_t v = 0;
  // Only the lowest bit of the item's value counts, so both -1 and 1 are stored as 1, and 0 as 0.
  accept_item<int32_t>(ident, key, v, 0, &ui::XSGLOG,
                       [](std::string_view k, int32_t x) { return tabledb::DACHIC(k, (x & 1) != 0 ? 1 : 0); },
                       status);
  // The flag is true only when the value was also stored; an absent item or a failure gives false.
  flag = status == 0 && (v & 1) != 0;
}

void DAPALT(std::string_view ident, std::string_view key, int32_t shift, SetAlternatives alts, int32_t& status,
            int32_t width) {
  if (absent(ident)) {
    status = -1;
    return;
  }
  status = 0;
  int32_t v = 0;
  if (!tabledb::DAGEIC(key, v)) return;
  // The shift turns a stored value into a position counted from 1. With shift 1 a stored 0 shows
  // the first alternative; DAGALT subtracts the same shift, so position 1 is stored as 0 again.
  const int32_t i = v + shift;
  if (i >= 1 && i <= static_cast<int32_t>(alts.size())) {
    int32_t st = 0;
    ui::XSPALT(ident, padded(alts[static_cast<std::size_t>(i - 1)], width), st);
    status = updStatus(st);
    return;
  }
  // The item keeps what it showed.
  base::MSGPUT("Alternative index out of range in DAPALT");
  base::MSGPUT(" KEY: " + std::string(key) + "     IALT: " + std::to_string(i) + "     Stored index: " +
               std::to_string(v) + "     Shift: " + std::to_string(shift));
  base::MSGPUT("Alternatives:");
  base::MSGUSE(2);
  for (std::string_view a : alts) {
    base::MSGPUT("     " + std::string(a));
    base::MSGUSE(0);
  }
  status = 3;
}

void DAGALT(std::string_view ident, std::string_view key, int32_t shift, SetAlternatives alts, int32_t& position,
            int32_t& status) {
  if (absent(ident)) {
    status = -1;
    return;
  }
  position = 0;
  std::string text(80, ' ');
  int32_t st = 0;
  ui::XSGALT(ident, text, st);
  status = accStatus(st);
  if (status != 0) return;
  position = set_alternative_position(text, alts);
  if (position <= 0) {
    // An unknown text stores nothing, and the position handed back is not positive.
    status = 3;
    return;
  }
  status = stored(tabledb::DACHIC(key, position - shift));
}

int32_t set_update(const SetBinding& b) {
  int32_t st = 0;
  switch (b.kind) {
    case SetItemKind::Integer: DAUPIC(b.ident, b.key, st); break;
    case SetItemKind::Real: DAUPRC(b.ident, b.key, st); break;
    // The update shows the double alone, also for the kind that keeps a single-precision copy.
    case SetItemKind::Double:
    case SetItemKind::DoubleAndReal: DAUPDC(b.ident, b.key, st); break;
    case SetItemKind::Text: DAUPTC(b.ident, b.key, st); break;
    case SetItemKind::Toggle: DAUPLG(b.ident, b.key, st); break;
    case SetItemKind::Alternative: DAPALT(b.ident, b.key, b.shift, b.alts, st, b.width); break;
  }
  return st;
}

int32_t set_accept(const SetBinding& b, int32_t& position) {
  int32_t st = 0;
  switch (b.kind) {
    case SetItemKind::Integer: {
      int32_t v = 0;
      DAACIC(b.ident, b.key, v, st);
      break;
    }
    case SetItemKind::Real: {
      float v = 0.0f;
      DAACRC(b.ident, b.key, v, st);
      break;
    }
    case SetItemKind::Double:
    case SetItemKind::DoubleAndReal: {
      double v = 0.0;
      // The copy is made only after the double has been stored, so an absent item (-1) or a failed
      // read leaves both as they were.
      DAACDC(b.ident, b.key, v, st);
      // The single-precision copy under the same key.
      if (st == 0 && b.kind == SetItemKind::DoubleAndReal) st = stored(tabledb::DACHRC(b.key, static_cast<float>(v)));
      break;
    }
    case SetItemKind::Text: {
      // At least one character is read, even when the binding gives no width.
      std::string v(static_cast<std::size_t>(std::max(b.width, 1)), ' ');
      DAACTC(b.ident, b.key, v, st);
      break;
    }
    case SetItemKind::Toggle: {
      bool v = false;
      DAACLG(b.ident, b.key, v, st);
      break;
    }
    // The only kind that writes the position. An absent item returns before writing it, so callers
    // that test the position must initialise it.
    case SetItemKind::Alternative: DAGALT(b.ident, b.key, b.shift, b.alts, position, st); break;
  }
  return st;
}

bool set_update_all(std::span<const SetBinding> bindings, int32_t& status) {
  for (const SetBinding& b : bindings)
    if (set_update(b) > 0) {
      status = 1;
      return false;
    }
  return true;
}

// Bindings accepted before the failing one stay stored; nothing is rolled back. Values that must
// be checked together need their check before this call.
bool set_accept_all(std::span<const SetBinding> bindings, int32_t& status) {
  for (const SetBinding& b : bindings) {
    int32_t position = 0;
    if (set_accept(b, position) > 0) {
      status = 1;
      return false;
    }
  }
  return true;
}

}  // namespace app
