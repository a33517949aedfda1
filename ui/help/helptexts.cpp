// The built-in help texts of the Help menu and the callbacks that show
// them, the status-list and web entries, and the Help menu's entries.

#include <cctype>
#include <cstdio>
#include <deque>
#include <functional>

#include "platform/sys/process.h"
#include "ui/core/registry.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/help/help.h"
#include "ui/menu/dispatch.h"
#include "ui/sysenv/install.h"

namespace ui {

namespace {

// The texts that name the product family, its maker and where updates and
// documentation are found, and the base addresses of the web pages: set by
// the installation in orvel.ini [Help], with these defaults.
struct HelpSetting {
  const char* key;
  const char* fallback;
};

const HelpSetting kAbout{"ABOUT",
                         "ORVEL is a family of programs for the analysis of offshore\n"
                         "structures. KELDAR, its post-processor for stochastic fatigue\n"
                         "analysis, reads the results of the response analyses, builds the\n"
                         "stress transfer functions and computes fatigue damage and lives.\n"
                         "Ask your local support for the programs of the family and how to\n"
                         "reach the maker."};
const HelpSetting kContacts{"SUPPORT", "Support is given by your local program support."};
const HelpSetting kUpdates{"UPDATES",
                           "Program updates and documentation are obtained from your local\n"
                           "program support."};
const HelpSetting kStatusBase{"STATUS-LIST-URL", ""};
const HelpSetting kManualBase{"MANUAL-URL", ""};

std::string setting(const HelpSetting& s) {
  const std::optional<std::string> v = LuIniGetString("Help", s.key, "orvel.ini");
  std::string text = v ? *v : s.fallback;
  // An ini value holds one line; "\n" in it breaks the line.
  for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
  return text;
}

void indent_lines(std::string_view text) {
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t lf = text.find('\n', from);
    LuMsgIndentLine(text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from));
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
}

void lines(std::initializer_list<const char*> texts) {
  for (const char* t : texts) LuMsgIndentLine(t);
}

// One built-in text: its banner, its body, the closing line, shown as one
// information message.
void show(std::string_view title, const std::function<void()>& body) {
  LuMsgBanner(title);
  body();
  LuMsgBanner(std::nullopt);
  LuMsgFlush(kClassInformation, kOwnerBox);
}

// A built-in text of lines only; the callback's status is 0.
void show_lines(std::string_view title, int32_t& status, std::initializer_list<const char*> texts) {
  show(title, [&texts] { lines(texts); });
  status = 0;
}

bool line_mode() { return interface_mode() == InterfaceMode::Line; }

struct HelpMenuState {
  bool overall_offered = false;
  LuMenuItem* menubar = nullptr;  // the bar of the Help menu
  std::function<int32_t(std::string_view url)> open_url;
  std::function<void(int32_t)> prog_help_list;
  std::deque<LuCbkTable> tables;  // the entries' tables, built from the menu
};

HelpMenuState& helpMenu() {
  static HelpMenuState h;
  return h;
}

// The entries of the Help menu: the two PullDowns (parent -1) hold the
// line-mode and programming-mode entries (parent 0 and 1).
struct Entry {
  const char* label;
  const char* act;
  const char* callback;
  CbkInterface routine;
  int parent;
  const char* prompt = nullptr;
  const char* help_key = nullptr;  // the entry of the built-in help
};

const Entry kEntries[] = {
    {"About ORVEL", "+Orv", "HelpOrvelCbk", &HelpOrvelCbk, -1, nullptr, "HELP-ABOUT-ORVEL"},
    {"About Help", "+Abo", "HelpAboutCbk", &HelpAboutCbk, -1, nullptr, "HELP-ABOUT-HELP"},
    {"Overall", "+Ove", "HelpOverAllCbk", &HelpOverAllCbk, -1, nullptr, "HELP-OVERALL"},
    {"Support", "+Sup", "HelpSupportCbk", &HelpSupportCbk, -1, nullptr, "HELP-SUPPORT"},
    {"User Manuals on web", "+Man+Web", "LuHelpStatusCbk", &LuHelpStatusCbk, -1, nullptr, "HELP-USER-MANUALS-ON-WEB"},
    {"Status Lists on web", "+Sta+Web", "LuHelpStatusCbk", &LuHelpStatusCbk, -1, nullptr, "HELP-STATUS-LISTS-ON-WEB"},
    {"Status List program", "+Sta+Run", "LuHelpStatusCbk", &LuHelpStatusCbk, -1, nullptr, "HELP-STATUS-LIST-PROGRAM"},
    {"Command Input File", "+CIF", "HelpCIFCbk", &HelpCIFCbk, -1, nullptr, "HELP-COMMAND-INPUT-FILE"},
    {"Line Mode", "+Lin", nullptr, nullptr, -1, "Line Mode Help", "HELP-LINE-MODE"},
    {"Commands", "+Com", "HelpLineCommCbk", &HelpLineCommCbk, 0, nullptr, "HELP-LINE-MODE-COMMANDS"},
    {"Defaults", "+Def", "HelpLineDefCbk", &HelpLineDefCbk, 0, nullptr, "HELP-LINE-MODE-DEFAULTS"},
    {"Selecting", "+Sel", "HelpLineSelCbk", &HelpLineSelCbk, 0, nullptr, "HELP-LINE-MODE-SELECTING"},
    {"Other facilities", "+Oth", "HelpLineOtherCbk", &HelpLineOtherCbk, 0, nullptr, "HELP-LINE-MODE-OTHER-FACILITIES"},
    {"Programming Mode", "+Pro", nullptr, nullptr, -1, "Programming Mode Help", "HELP-PROGRAMMING-MODE"},
    {"Overview", "+Ove", "HelpProgOverCbk", &HelpProgOverCbk, 1, nullptr, "HELP-PROGRAMMING-MODE-OVERVIEW"},
    {"Expressions", "+Exp", "HelpProgExprCbk", &HelpProgExprCbk, 1, nullptr, "HELP-PROGRAMMING-MODE-EXPRESSIONS"},
    {"Built In", "+Blt", "HelpProgBuiltinCbk", &HelpProgBuiltinCbk, 1, nullptr, "HELP-PROGRAMMING-MODE-BUILT-IN"},
    {"Variables", "+Var", "HelpProgVarCbk", &HelpProgVarCbk, 1, nullptr, "HELP-PROGRAMMING-MODE-VARIABLES"},
};

// What the About Help text says of each entry.
const char* what_it_gives(const Entry& e) {
  const std::string_view label = e.label;
  if (label == "About ORVEL") return "About ORVEL          the program family and its maker";
  if (label == "About Help") return "About Help           this text";
  if (label == "Overall") return "Overall              general help on this program";
  if (label == "Support") return "Support              how to get support, and what to send with a request";
  if (label == "User Manuals on web") return "User Manuals on web  the user manual in the web browser";
  if (label == "Status Lists on web") return "Status Lists on web  the status list in the web browser";
  if (label == "Status List program") return "Status List program  starts the status-list program";
  if (label == "Command Input File") return "Command Input File   reading commands from files";
  if (label == "Line Mode") return "Line Mode            commands, defaults, selecting and other facilities";
  if (label == "Programming Mode") return "Programming Mode     expressions, built-in functions and variables";
  return nullptr;
}

LuMenuItem* child_labelled(LuMenuItem* parent, std::string_view label) {
  for (LuMenuItem* c = parent->first_child; c; c = c->next) {
    const LuText l = LuItemLabel(c);
    if (l && LuStrEqualNoCase(*l, label)) return c;
  }
  return nullptr;
}

// Moves ITEM (the last child of its parent) to follow AFTER, or to the
// front when AFTER is null.
void place_after(LuMenuItem* item, LuMenuItem* after) {
  LuMenuItem* parent = item->parent;
  LuMenuItem** link = &parent->first_child;
  while (*link != item) link = &(*link)->next;
  *link = item->next;
  item->next = nullptr;
  if (!after) {
    item->next = parent->first_child;
    parent->first_child = item;
  } else {
    item->next = after->next;
    after->next = item;
  }
}

bool overall_condition(const LuMenuItem* menubar) {
  return (LuHelpFile() && !menubar->help_key.empty()) || menubar->cbk_hlp.has_value();
}

// The tables of the entries' callbacks, from the action texts that the
// entries of this menu yield. The registry keeps the tables' addresses,
// so each is made once and refilled in place.
void add_tables(LuMenuItem* help) {
  HelpMenuState& h = helpMenu();
  std::vector<const LuMenuItem*> items;
  for (LuMenuItem* c = help->first_child; c; c = c->next) {
    items.push_back(c);
    for (LuMenuItem* g = c->first_child; g; g = g->next) items.push_back(g);
  }
  for (LuCbkTable& t : h.tables) t.actions.clear();
  for (const Entry& e : kEntries) {
    if (!e.callback) continue;
    LuCbkTable* table = nullptr;
    for (LuCbkTable& t : h.tables)
      if (t.callback == e.callback) table = &t;
    if (!table) {
      table = &h.tables.emplace_back(LuCbkTable{e.callback, {}});
      LuCbkTableAdd(*table);
    }
    for (const LuMenuItem* i : items) {
      if (!i->cbk_acc || *i->cbk_acc != e.callback) continue;
      const std::string text = LuActionText(i, "+Acc");
      if (!LuCbkTableFind(*table, text)) table->actions.push_back({text});
    }
  }
}

// Without a configured address nothing is opened: a bare name would be
// looked for in the working directory.
void no_address(int32_t& status) {
  LuMsgAdd("Cannot start web browser: no web address is configured\n");
  LuMsgFlush(kClassError, kOwnerBox);
  status = 1;
}

void library_rows() {
  bool headed = false;
  for (int32_t n = 1;; ++n) {
    const std::string routine = "VERSION_" + std::to_string(n);
    if (!LuCbkFind(routine)) break;
    if (!headed) {
      LuMsgIndentLine("");
      LuMsgIndentLine("Library      Version      Date               Implementation update");
      headed = true;
    }
    auto field = [&routine](const char* f) { return LuStrTrim(LuVersionField(f, routine)).value_or(""); };
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-12s %-12s %-17s", field("PROGRAM").c_str(), field("VERSION").c_str(),
                  field("DATE").c_str());
    std::string row = buf;
    const std::string update = field("IMPLEMENTATION");
    if (!update.empty() && !LuStrEqualNoCase(update, "NONE")) row += "  " + update;
    LuMsgIndentLine(row);
  }
}

}  // namespace

void set_help_url_opener(std::function<int32_t(std::string_view url)> opener) {
  helpMenu().open_url = std::move(opener);
}

void set_prog_help_list(std::function<void(int32_t selector)> list) {
  helpMenu().prog_help_list = std::move(list);
}

LuMenuItem* LuHelpMenuAdd(LuMenuItem* menubar) {
  if (!menubar) return nullptr;
  LuMenuItem* help = child_labelled(menubar, "Help");
  if (help && help->type != LuItemType::PullDown) return nullptr;
  if (!help) {
    help = LuMenuItemNew(LuItemType::PullDown, menubar);
    help->label = {"Help"};
    help->act_txt = "Hlp";
    help->help_key = {"HELP"};
  }
  HelpMenuState& h = helpMenu();
  h.menubar = menubar;
  h.overall_offered = overall_condition(menubar);
  // Entries that the description already holds (by label) are kept; the
  // others are made, each after the entry before it in the table.
  LuMenuItem* pulldowns[2] = {nullptr, nullptr};
  LuMenuItem* previous[3] = {nullptr, nullptr, nullptr};
  int pulldown = 0;
  for (const Entry& e : kEntries) {
    if (std::string_view(e.label) == "Overall" && !h.overall_offered) continue;
    LuMenuItem* parent = e.parent < 0 ? help : pulldowns[e.parent];
    if (!parent) continue;  // its PullDown is a button of the description
    LuMenuItem*& prev = previous[e.parent + 1];
    LuMenuItem* item = child_labelled(parent, e.label);
    if (!item) {
      item = LuMenuItemNew(e.callback ? LuItemType::MenuButton : LuItemType::PullDown, parent);
      item->label = {e.label};
      item->act_txt = e.act;
      if (e.callback) {
        item->cbk_acc = e.callback;
        item->no_log = 1;
      }
      if (e.prompt) item->prompt = {e.prompt};
      item->help_key = {e.help_key};
      place_after(item, prev);
    }
    prev = item;
    if (!e.callback) pulldowns[pulldown++] = item->type == LuItemType::PullDown ? item : nullptr;
    if (e.callback) LuCbkInstall(e.callback, kCbkInterface, e.routine);
  }
  add_tables(help);
  return help;
}

void HelpOrvelCbk(std::optional<std::string>&, int32_t& status) {
  show("About ORVEL", [] { indent_lines(setting(kAbout)); });
  status = 0;
}

void HelpAboutCbk(std::optional<std::string>&, int32_t& status) {
  show("The Help Menu:", [] {
    for (const Entry& e : kEntries) {
      if (e.parent >= 0) continue;
      if (std::string_view(e.label) == "Overall" && !helpMenu().overall_offered) continue;
      if (const char* w = what_it_gives(e)) LuMsgIndentLine(w);
    }
    if (!line_mode()) {
      LuMsgDashTitle("Context sensitive help using the mouse:");
      lines({"Select an item and press the Help key F1 to get help on that item."});
    }
    LuMsgDashTitle("Context sensitive help in line mode:");
    lines({"Type: ?    to get basic information about the type of input expected.",
           "Type: ??   to get more specific information."});
  });
  status = 0;
}

void HelpOverAllCbk(std::optional<std::string>&, int32_t& status) {
  LuMenuItem* bar = helpMenu().menubar;
  status = 0;
  if (!bar) return;
  const int32_t result = LuCbkHelp(line_mode() ? 1 : 0, bar);
  status = result == -1 ? 0 : result;
}

void HelpSupportCbk(std::optional<std::string>&, int32_t& status) {
  LuStartupInfo(0);
  const LuStartupRecord& r = interfaceStart().info;
  show("Support", [&r] {
    indent_lines(setting(kContacts));
    LuMsgIndentLine("");
    lines({"With a support request please describe the problem and give the exact",
           "error message, the program and its version, and the programs used to",
           "prepare the model. Enclose the journal file, the message file and the",
           "maintenance files of the run."});
    LuMsgIndentLine("");
    LuMsgIndentLine("Please enclose the following information with a support request:");
    LuMsgIndentLine("");
    auto known = [](const LuText& t) { return t && !LuStrIsBlank(*t); };
    auto put = [&known](const char* label, const LuText& t) {
      if (known(t)) LuMsgIndentLine(std::string(label) + *LuStrTrim(t));
    };
    if (LuCbkFind("VERSION_0")) {
      LuMsgIndentLine("Program          :  " + LuStrTrim(r.module).value_or("") + "  " +
                      LuStrTrim(r.version_id).value_or(""));
      put("Impl. update     :  ", r.impl_update);
      put("Program date     :  ", r.version_date);
      put("Access time      :  ", r.access_time);
      put("Installation     :  ", LuInstallationName(r));
      put("Operating system :  ", r.os);
      put("Computer         :  ", r.computer);
      LuMsgIndentLine("CPU id           :  " + std::to_string(r.cpu_id));
    }
    library_rows();
    LuMsgDashTitle("Program updates and documentation:");
    indent_lines(setting(kUpdates));
  });
  status = 0;
}

void HelpCIFCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Command Input Files", status,
             {"A command input file may hold any line mode command, comments and",
                "programming expressions. Several files may be open at once, and one",
                "file may open another.",
                "",
                "Type: @filename       to open a file and read commands from it",
                "Type: @filename <n>   to open a file and read n lines from it",
                "Type: @  or  @ <n>    to go on reading the open file(s), n lines",
                "Type: @               alone on a line in a file to halt reading",
                "Type: @..             to close the last opened file",
                "Type: @?              to show the open files",
                "",
                "Reading stops at the end of a file (unless it was opened during the",
                "present reading) or after the requested number of lines. Lines read",
                "are echoed and logged in the journal; programming expressions are",
                "logged as comments and their values as part of the command."});
}

void HelpLineCommCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Line mode - Manipulation of commands", status,
             {"Type: #        to suspend the current command and start a new one (no",
                "               blank is needed after it); the suspended command resumes",
                "               afterwards",
                "Type: -?       to show the previous input of the current command",
                "Type: LOOP     to start a loop: the prompt returns to this point after",
                "               each following command or loop",
                "Type: END      to end the last loop at the point where it began",
                "               (LOOP and END may not be abbreviated)",
                "Type: ..       to abort the current command",
                "Type: <<<      to abort the current input back to the previous loop or",
                "               the last )",
                "Type: Ctrl-C   followed by Return during input to abort the input line",
                "               and the command; during processing to abort the processing"});
}

void HelpLineDefCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Line mode - Default values", status,
             {"Defaults are shown after the prompt as /Default/.",
                "",
                "Type: :  or an empty line   to accept one default, if there is one",
                "Type: ;                     to accept defaults until none is left or the",
                "                            command is complete",
                "",
                "A numerical default is available in programming mode as the variable",
                "default."});
}

void LuHelpLineSelText(bool with_wildcards) {
  LuMsgBanner("Line mode selection");
  lines({"Type: a name      to select one alternative; it may be abbreviated up to",
         "                  each hyphen (COMMAND-INPUT-FILE as C-I-F, COM or C-IN);",
         "                  an abbreviation must be unique, an exact match is",
         "                  preferred, and it cannot be mixed with wildcards",
         "Type: text?       to list the alternatives matching text",
         "Type: text??      to get specific information on them",
         "                  Comparison ignores the case of letters."});
  if (with_wildcards) {
    LuMsgDashTitle("Wildcards:");
    lines({"Type: *           in a text for any number of characters",
           "Type: &           in a text for exactly one character",
           "                  Wildcards select one or more values."});
  }
  LuMsgBanner(std::nullopt);
}

void HelpLineSelCbk(std::optional<std::string>&, int32_t& status) {
  LuHelpLineSelText(true);
  LuMsgFlush(kClassInformation, kOwnerBox);
  status = 0;
}

void HelpLineOtherCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Line mode - Special facilities", status,
             {"Type: !text    as the first character to send the rest of the line to",
                "               the operating system",
                "Type: %text    to start a comment that lasts to the end of the line",
                "Type: $        to switch programming mode on or off (preceded by a",
                "               blank, a tab or the start of the line when switching on)",
                "Type: \\        as the last character to join the line with the next"});
}

void HelpProgOverCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Programming mode", status,
             {"Programming mode allows calculation expressions wherever a number is",
                "required, and the definition of variables.",
                "",
                "It is entered by a $ preceded by a blank, a tab or the start of the",
                "line, and left by another $ or at the end of the line.",
                "",
                "See also the Help entries Expressions, Built In and Variables."});
}

void HelpProgExprCbk(std::optional<std::string>&, int32_t& status) {
  show_lines("Programming mode - Expressions", status,
             {"Operators:   +  -  *  /  and  **  (exponentiation); parentheses group.",
                "Assignment:  name = expression",
                "Show:        ? expression   or   show expression   writes its value.",
                "",
                "Examples:",
                "  $ a = 2.5 $                 defines the variable a",
                "  $ ? a**2 $                  writes 6.25",
                "  SET FACTOR $ a*4 $          is the command SET FACTOR 10: an",
                "                              expression between $ signs inside a",
                "                              command is replaced by its value."});
}

void HelpProgBuiltinCbk(std::optional<std::string>&, int32_t& status) {
  const auto& list = helpMenu().prog_help_list;
  show("Programming mode - Builtin facilities", [&list] {
    LuMsgIndentLine("show <name>    or: ? <name>   gives a description of <name>.");
    const char* titles[] = {"Constants:", "Functions:", "Procedures:"};
    for (int32_t k = 0; k < 3; ++k) {
      LuMsgDashTitle(titles[k]);
      if (list) list(k);
    }
  });
  status = 0;
}

void HelpProgVarCbk(std::optional<std::string>&, int32_t& status) {
  const auto& list = helpMenu().prog_help_list;
  show("Programming mode - Variables", [&list] {
    lines({"A variable is defined by an assignment, name = expression, and can then",
           "be used in any later expression. A name begins with a letter and holds",
           "letters, digits and underscores; case is ignored. The names of the",
           "constants and builtin functions cannot be assigned. The variable",
           "default holds the numerical default of the present prompt.",
           ""});
    if (list) list(3);
  });
  status = 0;
}

void LuHelpStatusCbk(std::optional<std::string>& action, int32_t& status) {
  status = 0;
  const std::string text = action.value_or("");
  auto open = [&status](const std::string& url) {
    const auto& opener = helpMenu().open_url;
    const int32_t rc = opener ? opener(url) : platform::sys::start_program({"xdg-open", url}) > 0 ? 0 : 1;
    if (rc != 0) {
      LuMsgAdd("Cannot start web browser\n");
      LuMsgFlush(kClassError, kOwnerBox);
      status = 1;
    }
  };
  const std::string module = LuStrTrim(interfaceStart().info.module).value_or("");
  if (text.find("+Sta+Run+Acc") != std::string::npos) {
    LuMsgAdd("Starting status list program...\n");
    LuMsgFlush(kClassInformation, kOwnerBox);
    LuStatusListStart(status);
    if (status != 0) {
      LuMsgAdd("Cannot find status list program\n");
      LuMsgFlush(kClassError, kOwnerBox);
      status = 1;
    }
  } else if (text.find("+Sta+Web+Acc") != std::string::npos) {
    LuMsgAdd("Starting web browser to read status list ...\n");
    LuMsgFlush(kClassInformation, kOwnerBox);
    const std::string base = setting(kStatusBase);
    if (base.empty()) return no_address(status);
    open(base + module + "/" + module + ".html");
  } else if (text.find("+Man+Web+Acc") != std::string::npos) {
    LuMsgAdd("Starting web browser to locate user manual ...\n");
    LuMsgFlush(kClassInformation, kOwnerBox);
    const std::string base = setting(kManualBase);
    if (base.empty()) return no_address(status);
    open(base + module + "_UM.pdf");
  }
}

}  // namespace ui
