// Cutting input lines into tokens, and the children of an item that a
// typed word may choose.

#include <cstdlib>

#include "frontend/line/linestate.h"
#include "frontend/prog/prog.h"
#include "ui/core/msgout.h"
#include "ui/journal/journal.h"

namespace frontend {

using namespace line_detail;
using ui::LuItemType;

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool shell_allowed() {
  const char* v = std::getenv("KELDAR_SHELL_COMMANDS");
  return lineMode().line_interactive || (v && ui::LuStrEqualNoCase(v, "ON"));
}

}  // namespace

LuTtyToken LuTtyNextToken(std::string& line, std::size_t& pos) {
  LuTtyToken t;
  while (pos < line.size() && is_space(line[pos])) ++pos;
  if (pos >= line.size()) return t;
  const std::size_t start = pos;
  const char c = line[pos];
  switch (c) {
    case '$': {
      const std::size_t close = line.find('$', pos + 1);
      const std::size_t end = close == std::string::npos ? line.size() : close;
      t.kind = ui::kTokExpr;
      t.value = line.substr(pos + 1, end - pos - 1);
      pos = close == std::string::npos ? line.size() : std::min(line.size(), close + 2);
      t.raw = line.substr(start, pos - start);
      return t;
    }
    case '%':
      t.kind = ui::kTokComment;
      t.raw = line.substr(pos);
      pos = line.size();
      return t;
    case '\'': {
      std::size_t p = pos;
      ui::LuText text = ui::LuStrQuoted(line, p);
      t.kind = ui::kTokQuoted;
      if (!text) {
        ui::LuMsgAdd("Warning: Added missing ' at end of: " + line.substr(pos) + "\n");
        ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
        line += '\'';
        p = pos;
        text = ui::LuStrQuoted(line, p);
        t.value = text.value_or(" ");
        t.raw = line.substr(pos);
        pos = line.size();
        return t;
      }
      t.value = *text;
      t.raw = line.substr(pos, p - pos);
      pos = p;
      return t;
    }
    case '!': {
      t.kind = ui::kTokSystem;
      // The line's end (the carriage return a read line carries, a line
      // feed) is no part of the command the shell is given.
      std::size_t end = line.size();
      while (end > pos + 1 && (line[end - 1] == '\r' || line[end - 1] == '\n')) --end;
      const std::string rest = line.substr(pos + 1, end - pos - 1);
      t.raw = line.substr(pos, end - pos);
      pos = line.size();
      if (ui::LuStrIsBlank(rest)) return t;
      t.value = rest;
      return t;
    }
    case '(':
    case ')':
      t.kind = c == '(' ? ui::kTokOpen : ui::kTokClose;
      t.value = std::string(1, c);
      t.raw = t.value;
      ++pos;
      return t;
    case ':':
    case ';':
      t.kind = c == ':' ? ui::kTokDefault : ui::kTokDefaults;
      t.raw = std::string(1, c);
      ++pos;
      return t;
    default: break;
  }
  std::size_t end = pos;
  while (end < line.size() && !is_space(line[end])) ++end;
  if (end - pos > 1 && line[end - 1] == ')') --end;
  const std::string w = line.substr(pos, end - pos);
  pos = end;
  t.raw = w;
  if (w == "..") {
    t.kind = ui::kTokAbort;
  } else if (w == "<<<") {
    t.kind = ui::kTokBack;
  } else if (ui::LuStrEqualNoCase(w, "LOOP")) {
    t.kind = ui::kTokLoop;
    t.raw = "LOOP";
  } else if (ui::LuStrEqualNoCase(w, "END")) {
    t.kind = ui::kTokLoopEnd;
    t.raw = "END";
  } else if (w.size() >= 2 && w.compare(w.size() - 2, 2, "??") == 0) {
    t.kind = ui::kTokHelp;
    if (w.size() > 2) t.value = w.substr(0, w.size() - 2);
  } else if (w == "-?") {
    t.kind = ui::kTokPrevious;
  } else if (w == "@?") {
    t.kind = ui::kTokAtHelp;
  } else if (w == "@..") {
    t.kind = ui::kTokAtClose;
  } else if (w.front() == '?' || w.back() == '?') {
    t.kind = ui::kTokListHelp;
    if (w.size() > 1) t.value = w.substr(0, w.size() - 1);
  } else if (w.front() == '#' || w.front() == '@') {
    t.kind = w.front() == '#' ? ui::kTokInsert : ui::kTokAtFile;
    pos = start + 1;
  } else {
    int32_t whole = 0;
    double real = 0;
    t.value = w;
    if (ui::LuParseWhole(w, whole)) {
      t.kind = ui::kTokWhole;
      t.whole = whole;
      t.real = whole;
    } else if (ui::LuParseNumber(w, real)) {
      t.kind = ui::kTokReal;
      t.real = real;
    } else if (ui::LuIsIdentName(w)) {
      t.kind = ui::kTokName;
    } else {
      t.kind = ui::kTokWord;
    }
  }
  return t;
}

void LuTtySplitLine(std::string_view text) {
  LineMode& m = lineMode();
  std::string line(text);
  std::size_t pos = 0;
  LuTtyToken t = LuTtyNextToken(line, pos);
  if (t.kind == ui::kTokEol) {
    if (!m.reading_files) {
      LuTtyToken d;
      d.kind = ui::kTokDefault;
      d.raw = ":";
      m.queue.push_back(d);
    }
    return;
  }
  for (; t.kind != ui::kTokEol; t = LuTtyNextToken(line, pos)) {
    if (t.kind == ui::kTokExpr) {
      LuTtyToken note;
      note.kind = ui::kTokComment;
      note.raw = "% " + t.raw.value_or("");
      m.queue.push_back(note);
      // The expression's values and command texts are queued behind the
      // tokens before it; after an error the line processor drops the line.
      LuProgSink sink;
      sink.value = [](LuTtyToken v) { lineMode().queue.push_back(std::move(v)); };
      sink.command = [](std::string_view text) { LuTtySplitLine(text); };
      if (LuProgRun(t.value.value_or(""), sink) == 0) {
        lineMode().expression_failed = true;
        return;
      }
      continue;
    }
    if (t.kind == ui::kTokSystem) {
      if (!t.value) continue;
      if (shell_allowed()) {
        ui::LuSystemCommand(*t.value);
        continue;
      }
      ui::LuMsgAdd("Operating-system command not run: " + t.raw.value_or("") +
                   "\nSuch commands are run only when typed at a terminal.\n");
      ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
      LuTtyToken note;
      note.kind = ui::kTokComment;
      note.raw = "% " + t.raw.value_or("");
      m.queue.push_back(note);
      continue;
    }
    m.queue.push_back(std::move(t));
  }
}

void LuTtyFreeTokens() { lineMode().queue.clear(); }

LuTextVec LuTtyMatchChildren(LuMenuItem* item, LuTextArg input) {
  LuTextVec out;
  if (!item) return out;
  const bool in_dialog = ui::LuItemDialogOrAtt(item) != nullptr;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    LuMenuItem* s = c;
    if (!in_dialog && s->type == LuItemType::PushButton && s->first_child) s = s->first_child;
    if (s->type == LuItemType::MenuButton && s->first_child) s = s->first_child;
    if (!LuTtyItemNeedsInput(c) || !LuTtyItemNeedsInput(s)) continue;
    if ((c->type == LuItemType::RadioButton || c->type == LuItemType::OptionButton) && c->transparent)
      continue;
    ui::LuText label = ui::LuItemLabel(c);
    if (!label) label = ui::LuItemLabel(s);
    if (!label) continue;
    const ui::LuText name = ui::LuTtyNormName(*label, true);
    if (input && !ui::LuStrMatch(*input, *name)) continue;
    if (item->type == LuItemType::MenuBar) {
      out.push_back(name);
      continue;
    }
    auto at = out.begin();
    while (at != out.end() && ui::LuStrCompareNatural(*at, name) < 0) ++at;
    out.insert(at, name);
  }
  return out;
}

}  // namespace frontend
