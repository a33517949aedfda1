// Command-line options: the fixed table of known options, the parser of
// /NAME=value texts, the option file and the store from which every part
// of the program reads its settings by name.

#include "ui/sysenv/options.h"

#include <cstdio>
#include <fstream>
#include <new>

#include "platform/sys/alloc.h"
#include "ui/core/textutil.h"

namespace ui {

namespace {

LuOptionStore& store() { return systemEnvironment().options; }

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The 34 known options in their fixed order.
std::vector<LuOptionRow> make_table() {
  return {
      {"EXECUTABLE", false, kOptionText, {}},
      {"HEADER", true, kOptionKeyword, {"NONE", "SHORT"}},
      {"PREFIX", false, kOptionText, {}},
      {"NAME", false, kOptionText, {}},
      {"STATUS", false, kOptionKeyword, {"OLD", "NEW", "UNKNOWN"}},
      {"ARGFILE", true, kOptionText, {}},
      {"INTERFACE", false, kOptionKeyword, {"LINE", "WINDOWS", "PICK", "COMMAND"}},
      {"COMPANY-NAME", true, kOptionName, {}},
      {"DISPLAY-DEVICE", false, kOptionKeyword,
       {"3279", "APOLLO", "CDC-721", "DUMMY", "EGA", "SVGA-600x800", "SVGA-1024x768", "TDV-2200",
        "TPAZ-MONO", "TPAZ-COLOUR", "TX4014-15-16-54", "TX4105", "TX4107-09-13-15", "VT125", "VT240",
        "VT340", "VGA", "WESTWARD-3219", "WESTWARD-3220", "X-WINDOW"}},
      {"DISPLAY-COLOUR", false, kOptionKeyword, {"ON", "OFF"}},
      {"PLOT-COLOUR", false, kOptionKeyword, {"ON", "OFF", "GREYSCALE"}},
      {"PLOT-FORMAT", false, kOptionKeyword,
       {"CGM-BINARY", "HPGL-2", "HPGL-7470", "HPGL-7550", "LN03-PLUS", "POSTSCRIPT", "ORVEL-NEUTRAL",
        "WINDOWS-PRINTER"}},
      {"PLOT-PAGE-SIZE", false, kOptionKeyword, {"A0", "A1", "A2", "A3", "A4", "A5"}},
      {"PLOT-ORIENTATION", false, kOptionKeyword, {"PORTRAIT", "LANDSCAPE"}},
      {"READ-SUPERELEMENT", true, kOptionWhole, {}},
      {"WRITE-SUPERELEMENT", true, kOptionWhole, {}},
      {"COMMAND-FILE", true, kOptionText, {}},
      {"FORCED-EXIT", true, kOptionSwitch, {}},
      {"MENUFILE", true, kOptionText, {}},
      {"HELPFILE", true, kOptionText, {}},
      {"ARGINFO", true, kOptionKeyword, {"NONE", "ERROR", "ALL"}},
      {"STRUCTURE-TYPE", false, kOptionName, {}},
      {"EYEDIR-X", false, kOptionReal, {}},
      {"EYEDIR-Y", false, kOptionReal, {}},
      {"EYEDIR-Z", false, kOptionReal, {}},
      {"PROGRAM", true, kOptionName, {}},
      {"VERSION", true, kOptionName, {}},
      {"MODE", true, kOptionName, {}},
      {"PARENT-NETADDR", false, kOptionWhole, {}},
      {"PARENT-NODE", false, kOptionName, {}},
      {"NETDEBUG", true, kOptionSwitch, {}},
      {"WINDOW-SIZE", false, kOptionWhole, {}},
      {"PRINT-FORMFEED", false, kOptionKeyword, {"ASCII", "FORTRAN"}},
      {"INPUT-FILE", true, kOptionText, {}},
  };
}

// Builds the table and its name list once.
void ensure_table() {
  LuOptionStore& s = store();
  if (!s.table.empty()) return;
  s.table = make_table();
  for (std::size_t r = 0; r < s.table.size(); ++r) {
    s.names.emplace_back(s.table[r].name);
    s.name_row.push_back(static_cast<int>(r));
    s.name_negated.push_back(false);
  }
  for (std::size_t r = 0; r < s.table.size(); ++r) {
    if (!s.table[r].negatable) continue;
    s.names.push_back(std::string("NO") + s.table[r].name);
    s.name_row.push_back(static_cast<int>(r));
    s.name_negated.push_back(true);
  }
}

void set_pending(std::string text) { store().pending = std::move(text); }

std::string fmt(const char* format, std::string_view a) {
  std::string r;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      r.append(a);
      ++p;
    } else {
      r.push_back(*p);
    }
  }
  return r;
}

// A format with two %s conversions, filled in order.
std::string fmt2(const char* format, std::string_view a, std::string_view b) {
  std::string r;
  int k = 0;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      r.append(k++ == 0 ? a : b);
      ++p;
    } else {
      r.push_back(*p);
    }
  }
  return r;
}

// Index of NAME in the store by the abbreviation rule; -1 ambiguous, -2 not
// found.
int find_stored(std::string_view name) {
  std::vector<std::string> names;
  names.reserve(store().entries.size());
  for (const auto& e : store().entries) names.push_back(e.name);
  return LuOptionFind(std::span<const std::string>(names), name);
}

// Stores a positional argument as ARG1 .. ARG3; later ones are dropped.
int positional(std::string_view text) {
  LuOptionStore& s = store();
  ++s.positional;
  s.positional_texts.emplace_back(text);
  if (s.positional > 3) return 0;
  const std::string name = "ARG" + std::to_string(s.positional);
  return LuOptionAdd(name, kOptionName, 0, 0.0, text) == -2 ? -1 : 0;
}

// Writes the pending message and counts one error when a refusal left one.
int count_refusal() {
  if (!store().pending) return 0;
  LuOptionPendingWrite();
  return 1;
}

// One option with its value as found by the tokenizer.
int set_option(std::string_view name, std::optional<std::string_view> value) {
  const int rc = LuOptionSet(name, value);
  if (rc == -99) return -99;
  return count_refusal();
}

// "-L" or "-LINE" standing alone selects line mode; followed by other
// characters it is refused. `token` begins with "-L" (any case).
int line_switch(std::string_view token) {
  if (token.size() == 2 || LuStrEqualNoCase(token, "-LINE")) return set_option("INTERFACE", "LINE");
  const std::size_t shown = (token.size() >= 5 && LuStrEqualNoCase(token.substr(0, 5), "-LINE")) ? 5 : 2;
  set_pending(fmt("%s must stand by itself.\n", token.substr(0, shown)));
  return count_refusal();
}

bool starts_line_switch(std::string_view t) { return t.size() >= 2 && LuStrNEqualNoCase(t, "-L", 2); }

// The tokenizer of one text. With `whole` set the text is one argument of
// the argument vector: an option's value runs to its end and a positional
// argument is the whole text.
int parse_text(std::string_view text, bool whole) {
  int errors = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto add = [&errors](int rc) {
    if (rc == -99) return false;
    errors += rc;
    return true;
  };
  while (i < n) {
    while (i < n && is_white(text[i])) ++i;
    if (i >= n) break;
    if (text[i] == '/') {
      ++i;
      const std::size_t b = i;
      while (i < n && !is_white(text[i]) && text[i] != '=' && text[i] != '/') ++i;
      const std::string_view name = text.substr(b, i - b);
      if (name.empty()) {
        set_pending("Missing command line argument after / \n");
        errors += count_refusal();
        continue;
      }
      std::size_t j = i;
      while (j < n && is_white(text[j])) ++j;
      if (j < n && text[j] == '=') {
        ++j;
        const std::size_t after_equals = j;
        while (j < n && is_white(text[j])) ++j;
        // After white space a "/" starts the next option, not a value.
        const bool next_option = !whole && j > after_equals && j < n && text[j] == '/';
        std::optional<std::string_view> value;
        if (!next_option && j < n && (text[j] == '\'' || text[j] == '"')) {
          const char q = text[j];
          const std::size_t e = text.find(q, j + 1);
          if (e == std::string_view::npos) {
            value = text.substr(j + 1);  // no closing quote: the rest
            j = n;
          } else {
            value = text.substr(j + 1, e - j - 1);
            j = e + 1;
          }
        } else if (!next_option) {
          const std::size_t b2 = j;
          if (whole) {
            j = n;
            std::size_t e = n;
            while (e > b2 && is_white(text[e - 1])) --e;
            if (e > b2) value = text.substr(b2, e - b2);
          } else {
            // A value runs to white space, so that a path keeps its slashes.
            while (j < n && !is_white(text[j])) ++j;
            if (j > b2) value = text.substr(b2, j - b2);
          }
        }
        if (!value) {
          set_pending(fmt("Missing value after /%s= \n", name));
          errors += count_refusal();
          return errors;
        }
        if (!add(set_option(name, value))) return -99;
        i = j;
      } else {
        if (!add(set_option(name, std::nullopt))) return -99;
      }
      continue;
    }
    // A word up to white space (in a whole argument: all of it); a "/"
    // inside it is part of a path, not a new option.
    const std::size_t b = i;
    if (whole && !starts_line_switch(text.substr(b))) {
      i = n;
    } else {
      while (i < n && !is_white(text[i])) ++i;
    }
    std::string_view word = text.substr(b, i - b);
    if (whole) {
      while (!word.empty() && is_white(word.back())) word.remove_suffix(1);
    }
    if (starts_line_switch(word)) {
      if (!add(line_switch(word))) return -99;
    } else if (positional(word) != 0) {
      errors += count_refusal();
    }
  }
  return errors;
}

}  // namespace

SystemEnvironment& systemEnvironment() {
  static SystemEnvironment s;
  return s;
}

const LuOptionStore& optionStore() { return store(); }

const std::vector<LuOptionRow>& LuOptionTable() {
  ensure_table();
  return store().table;
}

const std::optional<std::string>& LuOptionPending() { return store().pending; }

void LuOptionPendingWrite() {
  LuOptionStore& s = store();
  if (!s.pending) return;
  if (s.message_level > 0) {
    std::printf("Cmd.Line: %s", s.pending->c_str());
    std::fflush(stdout);
  }
  s.pending.reset();
}

int LuOptionAdd(std::string_view name, int kind, int32_t ivalue, double rvalue,
                std::optional<std::string_view> text) {
  auto& s = store();
  int index = -1;
  for (std::size_t n = 0; n < s.entries.size(); ++n)
    if (LuStrEqualNoCase(s.entries[n].name, name)) index = static_cast<int>(n);
  if (index < 0) {
    if (static_cast<int>(s.entries.size()) >= kOptionStoreMax) {
      set_pending("Too many command line arguments. Max " + std::to_string(kOptionStoreMax) +
                  " allowed.\n");
      return -2;
    }
    s.entries.push_back(LuOptionEntry{std::string(name), 0, 0, 0.0, std::nullopt});
    index = static_cast<int>(s.entries.size()) - 1;
  } else if (s.option_file_mode) {
    return index;  // the earlier value (the command line's) stays
  }
  LuOptionEntry& e = s.entries[static_cast<std::size_t>(index)];
  e.kind = kind;
  e.ivalue = ivalue;
  e.rvalue = rvalue;
  if (text)
    e.text = std::string(*text);
  else
    e.text.reset();
  if (s.message_level == 2)
    std::printf("     /%s = %s\n", e.name.c_str(), e.text ? e.text->c_str() : "(Not specified)");
  return index;
}

int LuOptionSet(std::string_view name, std::optional<std::string_view> value) {
  ensure_table();
  LuOptionStore& s = store();
  if (platform::sys::alloc_fails("LuOptionSet")) return -99;
  const int found = LuOptionFind(std::span<const std::string>(s.names), name);
  if (found == -1) {
    set_pending(fmt("Ambiguous match: /%s has been ignored.\n", name));
    return -1;
  }
  if (found == -2) {
    // A negation of a row that allows none is not in the name list.
    if (name.size() > 2 && LuStrNEqualNoCase(name, "NO", 2)) {
      const int r = LuOptionFind(std::span<const std::string>(s.names.data(), s.table.size()),
                                 name.substr(2));
      if (r >= 0 && !s.table[static_cast<std::size_t>(r)].negatable) {
        const char* row = s.table[static_cast<std::size_t>(r)].name;
        set_pending(fmt2("Negation (/NO%s) of /%s is not allowed.\n", row, row));
        return -1;
      }
    }
    return LuOptionAdd(name, kOptionName, 0, 0.0, value) == -2 ? -1 : 0;
  }
  const bool negated = s.name_negated[static_cast<std::size_t>(found)];
  LuOptionRow& row = s.table[static_cast<std::size_t>(s.name_row[static_cast<std::size_t>(found)])];
  int32_t ivalue = 0;
  double rvalue = 0.0;
  std::optional<std::string> text;
  switch (row.kind) {
    case kOptionSwitch:
      ivalue = negated ? 0 : 1;
      text = negated ? "OFF" : "ON";
      break;
    case kOptionKeyword:
      if (negated) {
        text = row.values.front();
        ivalue = 0;
        break;
      }
      if (!value) {
        set_pending(fmt("/%s must have a value.\n", row.name));
        return -1;
      } else {
        const int v = LuOptionFind(std::span<const std::string>(row.values), *value);
        if (v == -1) return -1;  // abbreviates several values: refused silently
        if (v >= 0) {
          text = row.values[static_cast<std::size_t>(v)];
          ivalue = v;
        } else {
          text = std::string(*value);
          ivalue = -1;
        }
      }
      break;
    case kOptionWhole:
      if (negated) break;
      if (!value || !LuParseWhole(*value, ivalue)) {
        set_pending(value ? fmt2("/%s(=%s) must have an integer value.\n", row.name, *value)
                          : fmt("/%s must have an integer value.\n", row.name));
        return -1;
      }
      text = std::string(*value);
      break;
    case kOptionReal:
      if (negated) break;
      if (!value || !LuParseNumber(*value, rvalue)) {
        set_pending(value ? fmt2("/%s(=%s) must have a numerical value.\n", row.name, *value)
                          : fmt("/%s must have a numerical value.\n", row.name));
        return -1;
      }
      text = std::string(*value);
      break;
    default:  // texts and names
      if (!negated && value) text = std::string(*value);
      break;
  }
  // In option-file mode an option given before keeps its value.
  bool kept = false;
  if (s.option_file_mode)
    for (const LuOptionEntry& e : s.entries) kept = kept || LuStrEqualNoCase(e.name, row.name);
  const int index = LuOptionAdd(row.name, row.kind, ivalue, rvalue, text);
  if (index == -2) return -1;
  row.stored = index;
  if (std::string_view(row.name) == "ARGINFO" && !kept) s.message_level = ivalue;
  return 0;
}

int LuOptionReportUnknown() {
  ensure_table();
  const LuOptionStore& s = store();
  int unknown = 0;
  auto report = [&](const std::string& shown) {
    ++unknown;
    if (s.message_level > 0) std::printf("Cmd.Line: %s is not an option of this program.\n", shown.c_str());
  };
  for (const LuOptionEntry& e : s.entries) {
    bool known = false;
    for (const LuOptionRow& row : s.table) known = known || LuStrEqualNoCase(e.name, row.name);
    // The positional arguments are reported below, each as written.
    for (const char* arg : {"ARG1", "ARG2", "ARG3"}) known = known || e.name == arg;
    // Free options that the computational libraries read by name.
    for (const char* free : {"RUN-MODE", "PRINT-PAGESIZE"}) known = known || LuStrEqualNoCase(e.name, free);
    if (!known) report("/" + e.name);
  }
  for (const std::string& text : s.positional_texts) report(text);
  if (unknown > 0) std::fflush(stdout);
  return unknown;
}

int LuOptionReportBadValues() {
  ensure_table();
  const LuOptionStore& s = store();
  int bad = 0;
  for (const LuOptionRow& row : s.table) {
    if (row.kind != kOptionKeyword || row.stored < 0 || std::string_view(row.name) == "INTERFACE") continue;
    const LuOptionEntry& e = s.entries[static_cast<std::size_t>(row.stored)];
    if (e.ivalue != -1) continue;
    ++bad;
    if (s.message_level == 0) continue;
    std::string values;
    for (std::size_t v = 0; v < row.values.size(); ++v)
      values += (v == 0 ? "" : v + 1 == row.values.size() ? " or " : ", ") + row.values[v];
    std::printf("Cmd.Line: /%s=%s is not a value of /%s (%s).\n", row.name, e.text.value_or("").c_str(), row.name,
                values.c_str());
  }
  if (bad > 0) std::fflush(stdout);
  return bad;
}

int LuArgsParseLine(std::string_view text) {
  if (text.empty()) return -1;
  return parse_text(text, false);
}

int LuArgsParse(int count, std::span<const std::string> arguments) {
  ensure_table();
  const std::size_t n = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count),
                                              arguments.size());
  std::string line;
  try {
    if (platform::sys::alloc_fails("LuArgsParse")) throw std::bad_alloc();
    line = " ";
    for (std::size_t i = 0; i < n; ++i) {
      if (i) line += ' ';
      line += arguments[i];
    }
  } catch (const std::bad_alloc&) {
    std::printf("OUT OF MEMORY\n");
    std::fflush(stdout);
    return -99;
  }
  store().command_line = std::move(line);
  int errors = 0;
  if (n > 0) {
    if (LuOptionSet("EXECUTABLE", arguments[0]) == -99) return -99;
    errors += count_refusal();
  }
  for (std::size_t i = 1; i < n; ++i) {
    const int rc = parse_text(arguments[i], true);
    if (rc == -99) return -99;
    errors += rc;
  }
  if (errors > 0 && store().message_level > 0) {
    if (errors == 1)
      std::printf("1 error in parsing of command line arguments.\n");
    else
      std::printf("%d errors in parsing of command line arguments.\n", errors);
    std::fflush(stdout);
  }
  return errors;
}

int LuArgFileRead(std::string_view module) {
  int status = 0;
  const std::optional<std::string> path = LuOptionText("ARGFILE", status);
  if (status != 0 || !path) return status == -99 ? -99 : -1;
  LuOptionStore& s = store();
  if (s.message_level == 2) std::printf("Reading arg. file: %s\n", path->c_str());
  std::ifstream in(*path);
  if (!in) {
    if (s.message_level == 2) std::printf("Arg. file : %s not found\n", path->c_str());
    std::fflush(stdout);
    return -1;
  }
  s.option_file_mode = true;
  int errors = 0;
  bool applies = false;
  std::string raw;
  // Each line is read whole: cutting a long line would store a shortened
  // value (a file name that names another file) without a word.
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t b = 0;
    while (b < raw.size() && is_white(raw[b])) ++b;
    const std::string_view line = std::string_view(raw).substr(b);
    if (line.empty()) continue;
    if (line.front() == '[') {
      const std::size_t e = line.find(']');
      const std::string_view section = line.substr(1, e == std::string_view::npos ? std::string_view::npos : e - 1);
      applies = LuStrEqualNoCase(section, module) || LuStrEqualNoCase(section, "ORVEL");
      continue;
    }
    if (!applies) continue;
    const std::string text = line.front() == '/' ? std::string(line) : "/" + std::string(line);
    const int rc = parse_text(text, false);
    if (rc == -99) {
      s.option_file_mode = false;
      return -99;
    }
    if (rc > 0) {
      errors += rc;
      if (s.message_level > 0) std::printf("Cannot interpret: %s\n", text.c_str());
    }
  }
  std::fflush(stdout);
  s.option_file_mode = false;
  return errors;
}

int LuOptionGiven(std::optional<std::string_view> name) {
  if (!name) return 0;
  return find_stored(*name) >= 0 ? 1 : 0;
}

int32_t LuOptionInt(std::optional<std::string_view> name, int& status) {
  status = 1;
  if (!name || store().entries.empty()) return 0;
  const int index = find_stored(*name);
  if (index == -1) {
    status = 2;
    return 0;
  }
  if (index < 0) return 0;
  const LuOptionEntry& e = store().entries[static_cast<std::size_t>(index)];
  if (!e.text) return 0;
  if (e.kind == kOptionWhole) {
    status = 0;
    return e.ivalue;
  }
  int32_t v = 0;
  if (LuParseWhole(*e.text, v)) {
    status = 0;
    return v;
  }
  status = -1;
  return 0;
}

std::optional<std::string> LuOptionText(std::optional<std::string_view> name, int& status) {
  status = 1;
  if (!name || store().entries.empty()) return std::nullopt;
  const int index = find_stored(*name);
  if (index == -1) {
    status = 2;
    return std::nullopt;
  }
  if (index < 0) return std::nullopt;
  const LuOptionEntry& e = store().entries[static_cast<std::size_t>(index)];
  if (!e.text) return std::nullopt;
  status = 0;
  return *e.text;
}

void LuOptionFileMode(bool on) { store().option_file_mode = on; }
void LuOptionSetLevel(int level) { store().message_level = level; }
int LuOptionLevel() { return store().message_level; }
void LuOptionSetCommandLine(std::string_view line) { store().command_line = std::string(line); }
const std::string& LuOptionCommandLine() { return store().command_line; }

}  // namespace ui
