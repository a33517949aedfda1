// Logging the input of an accepted dialog in line-mode syntax.

#include <algorithm>

#include "ui/core/msgout.h"
#include "ui/journal/journal.h"

namespace ui {

namespace {

constexpr std::size_t kMaxLogged = 400;

template <typename R, typename F, typename... A>
R ask(const F& f, R none, A... a) {
  return f ? f(a...) : none;
}

bool in_dialog(const LuMenuItem* item) {
  for (const LuMenuItem* p = item ? item->parent : nullptr; p; p = p->parent)
    if (p->type == LuItemType::DialogBox) return true;
  return false;
}

bool is_dialog(const LuMenuItem* item) {
  return item && (item->type == LuItemType::DialogBox || item->type == LuItemType::AttDialogBox);
}

// The label as a name, its trailing points cut when the button opens a
// dialog or stands in one.
void add_button_label(const LuMenuItem* item, const LuJnlDialogView& v, const LuTextVec& replace) {
  LuText label = LuItemLabel(item);
  if (!label) return;
  if (ask(v.opens_dialog, false, item) || in_dialog(item)) {
    std::size_t end = label->find_last_not_of(' ');
    while (end != std::string::npos && end > 0 && (*label)[end] == '.') --end;
    if (end != std::string::npos && (*label)[end] != '.') label->resize(end + 1);
  }
  LuJnlAddName(label, item, replace);
}

// A Select item's input as one LOOP ... END; the command is then complete:
// written, and dropped with its LOOP.
template <typename Body>
void log_loop(const LuMenuItem* item, const Body& body) {
  LuJnlAddToken("LOOP", kJnlLoop, item);
  body();
  LuJnlAddToken("END", kJnlEnd, item);
  LuJnlFlush(0, 0);
  LuJnlDiscard(-2);
}

void log_item(const LuMenuItem* item, const LuJnlDialogView& v, int depth) {
  if (!item || depth > static_cast<int>(kMaxLogged)) return;
  const int32_t newlines = ask(v.jnl_newline, 0, item);
  for (int32_t i = 0; i < newlines; ++i) LuJnlAddToken(std::nullopt, kJnlLineBreak, item);
  const bool needs = ask(v.needs_input, false, item);
  if (item->parent && ask(v.select, false, static_cast<const LuMenuItem*>(item->parent)) &&
      item->type != LuItemType::PushButton && needs)
    LuJnlAddName(LuItemLabel(item), item, ask(v.jnl_replace, LuTextVec{}, item));
  switch (item->type) {
    case LuItemType::OptionMenu:
    case LuItemType::RadioBox:
      log_item(ask(v.chosen, static_cast<LuMenuItem*>(nullptr), item), v, depth + 1);
      break;
    case LuItemType::InputField:
    case LuItemType::ListBox:
      LuJnlAddValue(ask(v.value_text, LuText{}, item), item);
      break;
    case LuItemType::ToggleButton:
      LuJnlAddName(ask(v.value_text, LuText{}, item), item);
      break;
    case LuItemType::OptionButton:
    case LuItemType::RadioButton:
      if (!ask(v.transparent, false, item)) add_button_label(item, v, {});
      break;
    case LuItemType::PushButton:
      if (ask(v.line, false, item)) add_button_label(item, v, ask(v.jnl_replace, LuTextVec{}, item));
      break;
    case LuItemType::PFListBox:
      if (ask(v.select, false, item)) {
        log_loop(item, [&] {
          if (v.log_entries) v.log_entries(item);
        });
      } else if (v.log_self) {
        v.log_self(item);
      }
      break;
    case LuItemType::Matrix:
    case LuItemType::MListBox:
    case LuItemType::Selection:
    case LuItemType::TextEdit:
      if (v.log_self) v.log_self(item);
      break;
    case LuItemType::AttDialogBox:
    case LuItemType::DialogBox:
    case LuItemType::Label:
      if (!ask(v.select, false, item)) break;
      log_loop(item, [&] {
        for (const LuMenuItem* c = item->first_child; c; c = c->next)
          if (c->type != LuItemType::PushButton && ask(v.needs_input, false, c)) log_item(c, v, depth + 1);
      });
      break;
    default:
      break;
  }
}

}  // namespace

int32_t LuJnlLogDialog(const LuMenuItem* start, const LuJnlDialogView& view) {
  std::vector<const LuMenuItem*> logged;
  for (const LuMenuItem* item = start; item;) {
    if (ask(view.needs_input, false, item)) {
      const bool again = std::find(logged.begin(), logged.end(), item) != logged.end();
      if (again || logged.size() >= kMaxLogged) {
        LuMsgAdd("This command does not comply with the rules for line ");
        LuMsgAdd("mode syntax.\nIt has not been logged. A Nolog ");
        LuMsgAdd("attribute should be used.\n");
        LuMsgFlush(kClassWarning, kOwnerNone);
        LuJnlDiscard(-2);
        return 0;
      }
      logged.push_back(item);
    }
    log_item(item, view, 0);
    const LuMenuItem* next = ask(view.next_input, static_cast<LuMenuItem*>(nullptr), item);
    if (is_dialog(next)) {
      LuJnlAddToken(";", kJnlDefaults, next);
      LuJnlFlush(0, 1);
      break;
    }
    item = next;
  }
  return 1;
}

}  // namespace ui
