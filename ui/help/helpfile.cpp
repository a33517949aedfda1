// The help file: entries selected by key, shown in the fixed help layout of
// banner, indented text lines, section titles and a closing line.

#include <cstdio>
#include <vector>

#include "ui/core/msgout.h"
#include "ui/core/textutil.h"
#include "ui/help/help.h"
#include "ui/lists/lists.h"

namespace ui {

namespace {

struct HelpEntry {
  std::string key;
  std::vector<std::string> lines;  // the key line first
};

struct HelpFileContents {
  bool read = false;
  bool readable = false;
  std::vector<HelpEntry> entries;
};

HelpFileContents& contents() {
  static HelpFileContents c;
  return c;
}

// Whether LINE begins with MARKER, letters compared ignoring case.
bool starts(std::string_view line, std::string_view marker) {
  return line.size() >= marker.size() && LuStrEqualNoCase(line.substr(0, marker.size()), marker);
}

std::string trim_text(std::string_view s) { return LuStrTrim(s).value_or(std::string()); }

void add_line(HelpFileContents& c, std::string line) {
  if (starts(line, "..KEY..")) {
    c.entries.push_back(HelpEntry{trim_text(std::string_view(line).substr(7)), {line}});
    return;
  }
  if (c.entries.empty() || (!line.empty() && line[0] == '%')) return;
  c.entries.back().lines.push_back(std::move(line));
}

// The help file when one can be opened, else the help written into the
// built-in menu description.
void read_file() {
  HelpFileContents& c = contents();
  c.read = true;
  const std::optional<std::string>& name = LuHelpFile();
  std::FILE* f = name ? std::fopen(name->c_str(), "r") : nullptr;
  if (!f) {
    const char* const* lines = LuBuiltinHelp();
    for (std::size_t k = 0; lines && lines[k]; ++k) add_line(c, lines[k]);
    c.readable = !c.entries.empty();
    return;
  }
  c.readable = true;
  char piece[200];
  while (std::fgets(piece, sizeof piece, f)) {
    std::string line(piece);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    add_line(c, std::move(line));
  }
  std::fclose(f);
}

const HelpEntry* entry_of(const LuTextVec& keys) {
  HelpFileContents& c = contents();
  if (!c.read) read_file();
  for (const HelpEntry& e : c.entries)
    for (const LuText& k : keys)
      if (k && LuStrEqualNoCase(trim_text(*k), e.key)) return &e;
  return nullptr;
}

// A line "..LIST.. <list>" of an entry stands for the values of that list
// as they are when the help is asked (the stored curves, runs, hotspots of
// the model database), in columns, "(none)" when it is empty.
constexpr std::string_view kListMarker = "..LIST..";

struct ListedValues {
  std::vector<std::pair<std::string, LuTextVec>> lists;  // list name, values

  // Fills the lists of the marker lines first, so that no fill routine's
  // message meets a half-written help text.
  void fill(const std::vector<const std::string*>& lines) {
    for (const std::string* line : lines) {
      if (!starts(*line, kListMarker)) continue;
      const std::string name = trim_text(std::string_view(*line).substr(kListMarker.size()));
      lists.emplace_back(name, LuListValuesNow(name).value_or(LuTextVec{}));
    }
  }
  void write(const std::string& line) const {
    const std::string name = trim_text(std::string_view(line).substr(kListMarker.size()));
    for (const auto& [n, values] : lists) {
      if (n != name) continue;
      LuTextVec shown;
      for (const LuText& v : values)
        if (const LuText t = LuStrTrim(v); t && !t->empty()) shown.push_back(t);
      if (shown.empty()) LuMsgIndentLine("(none)");
      else LuMsgColumns(shown);
      return;
    }
  }
};

// The lines of E up to the end of its first paragraph of text.
std::vector<const std::string*> first_paragraph(const HelpEntry& e) {
  std::vector<const std::string*> out;
  bool text = false;
  for (const std::string& line : e.lines) {
    if (!line.empty() && line[0] == '%') continue;
    const bool marker = line.size() >= 2 && line[0] == '.' && line[1] == '.';
    if (!marker && trim_text(line).empty()) {
      if (text) break;
      continue;
    }
    if (!marker || starts(line, kListMarker)) text = true;
    out.push_back(&line);
  }
  return out;
}

}  // namespace

void LuMsgBanner(std::optional<std::string_view> title) {
  if (!title) {
    LuMsgAdd("\n     " + std::string(70, '-') + "\n");
    return;
  }
  // A title too long for the line of 70 is cut to fit between two blanks.
  const std::string t(title->substr(0, std::min<std::size_t>(title->size(), 68)));
  const int n = static_cast<int>(t.size());
  const int left = std::max(0, (68 - n) / 2);
  std::string line(static_cast<std::size_t>(left), '-');
  line += " " + t + " ";
  if (line.size() < 70) line.append(70 - line.size(), '-');
  LuMsgAdd("     " + line + "\n\n");
}

void LuMsgDashTitle(std::string_view title) { LuMsgAdd("\n     ----  " + std::string(title) + "\n\n"); }

void LuMsgIndentLine(std::string_view text) { LuMsgAdd("     " + std::string(text) + "\n"); }

int32_t LuHelpShow(int32_t mode, const LuTextVec& keys) {
  HelpFileContents& c = contents();
  if (!c.read) read_file();
  if (!c.readable) return 1;
  int filter = 2;
  bool no_more = false, matched = false;
  auto allowed = [&] { return filter == 2 || (filter == 0 && mode == 1) || (filter == 1 && mode == 0); };
  for (const HelpEntry& e : c.entries) {
    bool wanted = false;
    for (const LuText& k : keys) wanted = wanted || (k && LuStrEqualNoCase(trim_text(*k), e.key));
    if (!wanted) continue;
    matched = true;
    bool written = false;
    ListedValues listed;
    {
      std::vector<const std::string*> all;
      for (const std::string& line : e.lines) all.push_back(&line);
      listed.fill(all);
    }
    for (const std::string& line : e.lines) {
      if (!line.empty() && line[0] == '%') continue;
      if (line.size() < 2 || line[0] != '.' || line[1] != '.') {
        if (allowed()) {
          LuMsgIndentLine(line);
          written = true;
        }
      } else if (starts(line, "..ONLYLINE..")) {
        filter = 0;
      } else if (starts(line, "..ONLYGRAPHICS..")) {
        filter = 1;
      } else if (starts(line, "..ONLYOFF..")) {
        filter = 2;
      } else if (starts(line, kListMarker)) {
        if (allowed()) {
          listed.write(line);
          written = true;
        }
      } else if (starts(line, "..NO MORE..")) {
        no_more = true;
      } else if (starts(line, "..HEADER..") || starts(line, "..SUBHEADER..")) {
        const bool sub = starts(line, "..SUBHEADER..");
        const std::string title = trim_text(std::string_view(line).substr(sub ? 13 : 10));
        if (!allowed()) continue;
        if (sub) LuMsgDashTitle(title);
        else LuMsgBanner(title.empty() ? std::nullopt : std::optional<std::string_view>(title));
        written = true;
      }
    }
    if (written) LuMsgFlush(kClassInformation, kOwnerBox);
  }
  if (!matched) return 1;
  return no_more ? -1 : 0;
}

bool LuHelpHasEntry(std::string_view key) { return entry_of({std::string(key)}) != nullptr; }

bool LuHelpSummary(const LuTextVec& keys) {
  const HelpEntry* e = entry_of(keys);
  if (!e) return false;
  const std::vector<const std::string*> lines = first_paragraph(*e);
  ListedValues listed;
  listed.fill(lines);
  bool written = false;
  for (const std::string* line : lines) {
    if (starts(*line, kListMarker)) listed.write(*line);
    else if (line->size() >= 2 && (*line)[0] == '.' && (*line)[1] == '.') continue;
    else LuMsgIndentLine(*line);
    written = true;
  }
  return written;
}

}  // namespace ui
