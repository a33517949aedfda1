#include "ui/journal/journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/sys/alloc.h"
#include "platform/sys/filelock.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/menulang/menuread.h"

namespace ui {

namespace {

struct Journal {
  std::FILE* file = nullptr;
  std::string path;
  std::vector<LuJnlToken> tokens;  // oldest first; the newest is the back
  bool reporting = false;          // a failure is being reported: record nothing
};

Journal& journal() {
  static Journal j;
  return j;
}

bool known(const LuText& t) { return t && !LuStrIsBlank(*t); }

void write_text(std::string_view text) {
  Journal& j = journal();
  if (!j.file || text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), j.file);
  std::fflush(j.file);
}

void opening_lines() {
  const LuStartupRecord& info = interfaceStart().info;
  std::string out = "%% \n%% Opened   : " + LuJnlDateText();
  if (known(info.user_name)) out += "  by user: " + *info.user_name;
  out += '\n';
  if (known(info.module)) {
    out += "%% Program  : " + *info.module;
    if (known(info.version_id)) out += "  " + *info.version_id;
    if (known(info.version_date)) out += "  " + *info.version_date;
    out += '\n';
  }
  const LuText installation = LuInstallationName(info);
  const LuText& first = installation ? installation : info.computer;
  if (known(first)) {
    out += "%% Computer : " + *LuStrTrim(first);
    if (installation && known(info.computer)) out += "  " + *LuStrTrim(info.computer);
    if (known(info.os)) out += "  " + *LuStrTrim(info.os);
    out += '\n';
  }
  out += "%% \n";
  write_text(out);
}

// Opens `path` for writing from its start or at its end and locks it for
// as long as it stays open; the path is remembered only on success. A
// journal that another session holds is neither moved aside nor written
// (`in_use` set).
bool open_file(std::string_view path, bool fresh, bool& in_use) {
  Journal& j = journal();
  const std::string p(path);
  in_use = false;
  if (p.empty()) return false;
  if (platform::sys::file_in_use(p)) {
    in_use = true;
    return false;
  }
  // Every earlier journal is kept: .bak the last, .bak.1, .bak.2 ... before.
  if (fresh) platform::sys::move_to_numbered_backup(p);
  j.file = std::fopen(p.c_str(), fresh ? "w+" : "a+");
  if (!j.file) return false;
  if (platform::sys::lock_descriptor(fileno(j.file), true) == EWOULDBLOCK) {
    std::fclose(j.file);
    j.file = nullptr;
    in_use = true;
    return false;
  }
  j.path = p;
  return true;
}

void report_lost(const LuText& text) {
  Journal& j = journal();
  j.reporting = true;
  LuMsgAdd("No memory available.\n");
  LuMsgAdd("Cannot store \"" + text.value_or("") + "\" for logging\n");
  LuMsgFlush(kClassError, kOwnerNone);
  j.reporting = false;
}

void append(LuText text, int32_t kind, const LuMenuItem* item) {
  Journal& j = journal();
  if (j.reporting) return;
  if (platform::sys::alloc_fails("LuJnlToken")) {
    report_lost(text);
    return;
  }
  j.tokens.push_back(LuJnlToken{kind, std::move(text), item, false});
}

std::string no_line_breaks(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c == '\n' || c == '\r') c = ' ';
  return t;
}

// One well-formed quoted token: apostrophes at both ends, and inside only
// doubled ones.
bool quoted_token(std::string_view t) {
  if (t.size() < 2 || t.front() != '\'' || t.back() != '\'') return false;
  const std::string_view inner = t.substr(1, t.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\'') continue;
    if (i + 1 >= inner.size() || inner[i + 1] != '\'') return false;
    ++i;
  }
  return true;
}

bool needs_quotes(std::string_view t) {
  if (t.find("..") != std::string_view::npos) return true;
  for (const char c : t) {
    if (std::strchr("()?#$!;:%@\\' ", c) != nullptr) return true;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// Trimmed, inner runs of white space one hyphen, letters upper case.
std::string name_form(std::string_view s) {
  std::string out;
  bool gap = false;
  for (const char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      gap = !out.empty();
      continue;
    }
    if (gap) out += '-';
    gap = false;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

bool is_boundary(const LuJnlToken& t) {
  return t.kind == kJnlCommand || t.kind == kJnlLoop || (t.kind == kJnlOpen && t.text);
}

// Drops the newest group; returns the kind of its newest token.
int32_t drop_group() {
  std::vector<LuJnlToken>& t = journal().tokens;
  const int32_t kind = t.back().kind;
  const LuMenuItem* item = t.back().item;
  t.pop_back();
  while (!t.empty() && t.back().item == item && !is_boundary(t.back())) t.pop_back();
  return kind;
}

// Drops groups until the newest token is one that `keep` keeps or a
// command start, which goes too.
template <typename Keep>
void drop_back_to(Keep keep) {
  std::vector<LuJnlToken>& t = journal().tokens;
  while (!t.empty()) {
    if (keep(t.back())) return;
    if (t.back().kind == kJnlCommand) {
      t.pop_back();
      return;
    }
    drop_group();
  }
}

// Line assembly: words placed on lines of at most 78 characters.
struct Lines {
  std::string out;
  std::string line;
  int32_t column = 0;  // characters of the line plus one; 0 for an empty line
  int32_t indent = 0;
  bool continuation = false;

  void end_line() {
    if (column == 0) return;
    out += line;
    out += '\n';
    line.clear();
    column = 0;
  }
  void start_line(std::string_view word, bool first_word) {
    const int32_t blanks = 4 * indent + (first_word ? 0 : 4) + (continuation ? 2 : 0);
    line.assign(static_cast<std::size_t>(blanks), ' ');
    line += word;
    column = blanks + static_cast<int32_t>(word.size()) + 1;
  }
  void place(std::string_view word, bool first_word) {
    const auto len = static_cast<int32_t>(word.size());
    if (column > 0 && column + len + 1 >= 80) end_line();
    if (column == 0) {
      start_line(word, first_word);
      return;
    }
    line += ' ';
    line += word;
    column += len + 1;
  }
  // A text on lines of its own; a comment's every line is a "%" line.
  void own_lines(std::string_view text, bool comment, bool first_word) {
    end_line();
    if (!comment) {
      start_line(no_line_breaks(text), first_word);
      end_line();
      return;
    }
    std::size_t from = 0;
    for (;;) {
      const std::size_t lf = text.find_first_of("\r\n", from);
      std::string piece(text.substr(from, lf == std::string_view::npos ? lf : lf - from));
      if (piece.find_first_not_of(' ') == std::string::npos || piece[piece.find_first_not_of(' ')] != '%')
        piece = "% " + piece;
      start_line(piece, first_word);
      end_line();
      if (lf == std::string_view::npos) break;
      from = lf + (text.compare(lf, 2, "\r\n") == 0 ? 2 : 1);
      if (from >= text.size()) break;
    }
  }
};

std::string assemble_for_writing(bool no_log) {
  std::vector<LuJnlToken>& t = journal().tokens;
  Lines lines;
  if (t.empty()) return {};
  int32_t opens = 0, closes = 0, marks = 0;
  std::size_t k = t.size();
  bool at_command = false;
  while (k > 0) {
    const LuJnlToken& tok = t[k - 1];
    if (tok.kind == kJnlCommand) {
      at_command = true;
      break;
    }
    if (tok.item && tok.item->no_log) no_log = true;
    if (tok.kind == kJnlOpen && tok.text && tok.written) ++opens;
    if (tok.kind == kJnlClose && tok.written) ++closes;
    if (tok.kind == kJnlReplaceMark) ++marks;
    --k;
  }
  std::size_t begin = 0;
  if (at_command) {
    begin = k - 1;
    if (opens == closes) {
      t[begin].written = true;
      ++begin;
    } else {
      lines.indent = 1;
    }
  }
  const bool newest_end = t.back().kind == kJnlEnd;
  bool first_word = true;
  for (std::size_t i = begin; i < t.size(); ++i) {
    LuJnlToken& tok = t[i];
    const bool done = tok.written && (opens > closes || newest_end);
    const bool quiet = done || no_log || marks > 0;
    switch (tok.kind) {
      case kJnlCommand:
        if (!done && !no_log) {
          lines.place(tok.text.value_or("#"), first_word);
          first_word = false;
          lines.continuation = true;
        }
        break;
      case kJnlComment:
      case kJnlProgram:
        // A comment stands on lines of its own: once written it is not
        // repeated with the words of a later input of the same command.
        if (tok.kind == kJnlComment ? !tok.written : !done && marks == 0) {
          if (tok.text) lines.own_lines(*tok.text, tok.kind == kJnlComment, first_word);
          tok.written = true;
        }
        break;
      case kJnlLoop:
      case kJnlEnd:
        break;
      case kJnlReplaceMark:
        --marks;
        break;
      case kJnlLineBreak:
        if (!quiet) lines.end_line();
        break;
      case kJnlOpen:
      case kJnlClose:
        if (tok.kind == kJnlOpen && !tok.text) break;
        if (!quiet) lines.place(no_line_breaks(tok.text.value_or(")")), first_word);
        tok.written = true;
        break;
      default:
        if (!tok.text) break;
        if (!quiet) {
          lines.place(no_line_breaks(*tok.text), first_word);
          first_word = false;
        }
        tok.written = true;
        break;
    }
  }
  lines.end_line();
  return lines.out;
}

}  // namespace

bool LuJnlIsOpen() { return journal().file != nullptr; }
const std::string& LuJnlPath() { return journal().path; }

std::string LuJnlDateText(const platform::sys::DateTime& t) {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const char* month = t.month >= 1 && t.month <= 12 ? months[t.month - 1] : "???";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%s-%d  %02d:%02d:%02d", t.day, month, t.year, t.hour,
                t.minute, t.second);
  return buf;
}

std::string LuJnlDateText() { return LuJnlDateText(platform::sys::local_time()); }

int32_t LuJnlOpenPath(std::string_view path, std::string_view status) {
  LuJnlClose();
  LuStartupInfo(0);
  const bool fresh = LuStrNEqualNoCase(status, "new", 3);
  bool in_use = false;
  if (!open_file(path, fresh, in_use)) {
    if (in_use) LuMsgAdd("Journal file " + std::string(path) + " is in use by another session.\n");
    LuMsgAdd("Cannot open journal file: " + std::string(path) + " with status: " +
             std::string(status) + "\n");
    LuMsgFlush(kClassError, kOwnerNone);
    return 0;
  }
  opening_lines();
  return 1;
}

int32_t LuJnlOpen(const LuMenuItem* root) {
  const std::string path = LuJnlDbsFilename(root).value_or("") + LuJnlExtension();
  return LuJnlOpenPath(path, LuJnlDbsStatus(root).value_or("New"));
}

int32_t LuJnlReopen(std::string_view path, int32_t overwrite) {
  LuJnlClose();
  bool in_use = false;
  if (!open_file(path, overwrite != 0, in_use)) return 0;
  opening_lines();
  return 1;
}

void LuJnlClose() {
  Journal& j = journal();
  if (!j.file) return;
  // A group of values whose "(" and first operations are written (they
  // ran) is closed: the session ended inside it, and a replay, or a later
  // session's commands appended, must not be read as its values.
  int32_t open = 0;
  for (const LuJnlToken& t : j.tokens) {
    if (t.kind == kJnlOpen && t.text && t.written) ++open;
    if (t.kind == kJnlClose && t.written && open > 0) --open;
  }
  for (; open > 0; --open) write_text(")\n");
  write_text("%% \n%% Closed   : " + LuJnlDateText() + "\n%% \n");
  std::fclose(j.file);
  j.file = nullptr;
  j.path.clear();
}

void LuJnlAddText(LuTextArg text) {
  if (!text) return;
  std::string t(*text);
  if (!t.empty() && t.back() == '\n') t.back() = ' ';
  append(std::move(t), kJnlComment, nullptr);
}

void LuJnlAddToken(LuTextArg text, int32_t kind, const LuMenuItem* item) {
  if (text && text->size() == 1 && (kind == kJnlDefault || kind == kJnlDefaults)) {
    if ((*text)[0] == '(') kind = kJnlOpen;
    if ((*text)[0] == ')') kind = kJnlClose;
  }
  append(text ? LuText(std::string(*text)) : std::nullopt, kind, item);
}

void LuJnlAddOpenMark(const LuMenuItem* item) { append(std::nullopt, kJnlOpen, item); }

std::string LuJnlQuoteValue(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const std::string t = no_line_breaks(text);
  if (t.empty()) return "' '";
  if (quoted_token(t) || !needs_quotes(t)) return t;
  std::string out = "'";
  for (const char c : t) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

void LuJnlAddValue(LuTextArg text, const LuMenuItem* item) {
  if (!text) return;
  append(LuJnlQuoteValue(*text), kJnlQuoted, item);
}

void LuJnlAddName(LuTextArg label, const LuMenuItem* item, const LuTextVec& jnl_replace) {
  if (!label) return;
  append(name_form(*label), kJnlWord, item);
  if (jnl_replace.empty()) return;
  append(std::nullopt, kJnlReplaceMark, item);
  for (const LuText& r : jnl_replace)
    if (r) append(*r, kJnlQuoted, item);
}

void LuJnlCommand(std::string_view words, const std::vector<std::string>& values) {
  std::size_t at = 0;
  while (at < words.size()) {
    const std::size_t end = std::min(words.find(' ', at), words.size());
    if (end > at) LuJnlAddName(std::string(words.substr(at, end - at)), nullptr);
    at = end + 1;
  }
  for (const std::string& v : values) LuJnlAddValue(v, nullptr);
  LuJnlFlush(0, 1);
}

void LuJnlDropFirst() {
  if (!journal().tokens.empty()) drop_group();
}

void LuJnlDiscard(int32_t count) {
  std::vector<LuJnlToken>& t = journal().tokens;
  if (t.empty()) return;
  if (count == -2) {
    while (!t.empty())
      if (drop_group() == kJnlCommand) return;
  } else if (count == -1 || count == 0) {
    if (drop_group() == kJnlCommand) return;
    if (count == -1)
      drop_back_to([](const LuJnlToken& k) { return k.kind == kJnlLoop || k.kind == kJnlOpen; });
    else
      drop_back_to([](const LuJnlToken& k) { return k.kind == kJnlLoop; });
  } else if (count > 0) {
    int32_t gone = 0;
    while (gone < count && !t.empty()) {
      const int32_t kind = drop_group();
      if (kind != kJnlLoop && kind != kJnlOpen) ++gone;
    }
  }
}

void LuJnlWithdraw(const LuMenuItem* item, int32_t count) {
  std::vector<LuJnlToken>& t = journal().tokens;
  for (std::size_t i = t.size(); count > 0 && i-- > 0;) {
    const LuJnlToken& tok = t[i];
    if (!tok.item && tok.kind == kJnlComment) continue;
    if (tok.item != item || tok.kind == kJnlOpen || tok.kind == kJnlCommand || tok.kind == kJnlLoop) return;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
  }
}

void LuJnlDiscardToOpen(const LuMenuItem* item, int32_t passed) {
  const auto of_item = [item](const LuMenuItem* i) {
    if (!i) return true;
    for (; i; i = i->parent)
      if (i == item) return true;
    return false;
  };
  std::vector<LuJnlToken>& t = journal().tokens;
  while (!t.empty()) {
    const LuJnlToken& tok = t.back();
    if (tok.kind == kJnlCommand || tok.kind == kJnlLoop || !of_item(tok.item)) return;
    if (tok.kind == kJnlOpen && tok.item == item) {
      if (passed <= 0 || tok.text) return;
      --passed;
    }
    t.pop_back();
  }
}

void LuJnlDropOpen(const LuMenuItem* item) {
  std::vector<LuJnlToken>& t = journal().tokens;
  for (std::size_t i = t.size(); i-- > 0;) {
    if (!t[i].item && t[i].kind == kJnlComment) continue;
    if (t[i].kind == kJnlOpen && t[i].item == item) t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void LuJnlFlush(int32_t no_log, int32_t drop) {
  write_text(assemble_for_writing(no_log != 0));
  if (drop) LuJnlDiscard(0);
}

std::string LuJnlPendingText() {
  Lines lines;
  bool first_word = true;
  for (const LuJnlToken& tok : journal().tokens) {
    switch (tok.kind) {
      case kJnlCommand:
        lines.indent = 0;
        lines.end_line();
        lines.continuation = false;
        lines.place(tok.text.value_or("#"), true);
        lines.continuation = true;
        first_word = true;
        break;
      case kJnlComment:
      case kJnlProgram:
      case kJnlReplaceMark:
        break;
      case kJnlLoop:
      case kJnlOpen:
        if (tok.text) lines.place(no_line_breaks(*tok.text), first_word);
        break;
      case kJnlEnd:
        lines.place(no_line_breaks(tok.text.value_or("END")), first_word);
        break;
      case kJnlClose:
        lines.place(no_line_breaks(tok.text.value_or(")")), first_word);
        break;
      case kJnlLineBreak:
        lines.end_line();
        break;
      default:
        if (!tok.text) break;
        lines.place(no_line_breaks(*tok.text), first_word);
        first_word = false;
        break;
    }
  }
  lines.end_line();
  return lines.out;
}

void LuJnlPendingLines() {
  LuMsgAdd(LuJnlPendingText());
  LuMsgFlush(kClassInformation, kOwnerNone);
}

const std::vector<LuJnlToken>& LuJnlPending() { return journal().tokens; }

void LuJnlMsgCopy(int level, std::string_view text) {
  if (!LuJnlIsOpen() || level < 0) return;
  const std::string prefix = level > 0 ? std::string(static_cast<std::size_t>(level), '%') + " " : "% ";
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) lf = text.size();
    const std::string_view line = text.substr(from, lf - from);
    const bool comment = level == 0 && !line.empty() && line.front() == '%';
    append(comment ? std::string(line) : prefix + std::string(line), kJnlComment, nullptr);
    from = lf + 1;
  }
}

}  // namespace ui
