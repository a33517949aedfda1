#include "frontend/line/linemode.h"
#include "frontend/line/line_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"
#include "platform/sys/clock.h"
#include "platform/sys/stop.h"
#include "platform/sys/test_dir.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/journal/journal.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/protocol.h"
#include "ui/menulang/menuread.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace {

using platform::sys::testing::TestDir;

// Standard input read from a text for the length of a test.
struct Input {
  std::istringstream text;
  std::streambuf* old;
  explicit Input(const std::string& t) : text(t), old(std::cin.rdbuf(text.rdbuf())) {}
  ~Input() { std::cin.rdbuf(old); }
};

const char* const kBanner =
    "\n\n ***************************************************\n"
    " *     END OF INPUT  --  FORCED EXIT OF PROGRAM    *\n"
    " ***************************************************\n";
const char* const kInputError =
    "Input file error. Please correct command.\nForgot Exit at end of input file or\n"
    "FORCED-EXIT on command line?\n\n ***************************************************\n"
    " *     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *\n"
    " ***************************************************\n";

// The callbacks of the fixture record what they were called with.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}
void record(const char* kind, std::optional<std::string>& action, int32_t& status) {
  std::string c = std::string(kind) + " " + action.value_or("");
  ui::LuBufEnsure();
  for (const char* key : {"Count", "Verbose", "Mode", "Title"}) {
    if (!ui::BfFindEntry(key)) continue;
    const ui::LuText t = ui::LuBufKeyType(key);
    if (t && *t == "INT") c += std::string(" ") + key + "=" + std::to_string(ui::BfGetInt(key));
    else if (t && *t == "TXT") c += std::string(" ") + key + "=" + ui::BfGetTxt(key).value_or("");
  }
  ui::LuBufStatus();
  calls().push_back(c);
  status = 0;
}
void rec_acc(std::optional<std::string>& a, int32_t& s) { record("Acc", a, s); }
void rec_upd(std::optional<std::string>& a, int32_t& s) { record("Upd", a, s); }

class LineMode : public ::testing::Test {
 protected:
  TestDir dir;
  ui::LuMenuItem* bar = nullptr;
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    frontend::testing_support::set_fixed_clock();
    ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &rec_acc);
    ui::LuCbkInstall("RecUpd", ui::kCbkInterface, &rec_upd);
    frontend::install_front_ends();
    // The interface layer's start installs its dispatch after the front
    // ends, as the program does.
    ui::LuDispatchInstall();
    const frontend::testing_support::FixtureMenu menu = frontend::testing_support::read_fixture_menu(menu_file());
    bar = menu.bar;
    ASSERT_NE(bar, nullptr) << menu.said;
    ui::LuItemTypesInstall(menu.root);
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    chdir(dir.path().c_str());
  }
  void TearDown() override { platform::sys::set_local_time_source({}); }
  virtual const char* menu_file() const { return "fixture.mnu"; }
  // Runs a session on the input with a journal; returns the exit code.
  int run(const std::string& input, std::string& out, std::string& err) {
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    frontend::LuTtyFreeTokens();
    while (!ui::LuJnlPending().empty()) ui::LuJnlDiscard(-2);
    ui::LuJnlOpenPath(dir.file("session.jnl"), "NEW");
    Input in(input);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = -1;
    try {
      frontend::LuTtyPromptLoop(frontend::LuTtyPromptText());
    } catch (const platform::sys::StopRequested& s) {
      code = s.code;
    }
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return code;
  }
  // The journal's command lines (its "%" lines left out).
  std::string commands() {
    std::istringstream in(dir.read("session.jnl"));
    std::string line, out;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != '%') out += line + "\n";
    return out;
  }
};

TEST_F(LineMode, SessionsGiveTranscriptsJournalsAndCalls) {
  struct Case {
    const char* name;
    const char* input;
    const char* out;
    const char* err;
    const char* journal;
    std::vector<std::string> calls;
    bool typed = false;  // at a terminal: a refusal does not end the session
  } cases[] = {
      {"abbreviations and exact matches", "r print\nRUN PRINT-F\nrun p-t\n", "# # # # ", "",
       "RUN PRINT\nRUN PRINT-FILE\nRUN PRINT-TABLE\n",
       {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc", "Acc Run+Ptb+Acc"}},
      {"E does not select EXIT", "run e\n", "# ",
       "Input: e does not match alternative list\nInput refused in the standard input, at: e\n",
       "", {}},
      {"ambiguous abbreviation", "run pr-\n", "# ", "Ambiguous input: pr-\nIt matches: PRINT-FILE, PRINT-TABLE.\nInput refused in the standard input, at: pr-\n", "", {}},
      {"wildcards", "r *tab*\n", "# # ", "", "RUN PRINT-TABLE\n", {"Acc Run+Ptb+Acc"}},
      {"the dialog's items one by one",
       "run settings\n7\non\nslow\n( 'first line' second )\nTIT\n",
       "# Count? /3/Verbose? /OFF/Mode? /FAST/Notes? /(/Title? # ",
       "", "RUN SETTINGS 7 ON SLOW ( 'first line' second ) TIT\n",
       {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Set+Acc Count=7 Verbose=1 Mode=Slow Title=TIT"}},
      // A choice of one alternative may be left out: the value goes to its
      // items, and the journal holds what was typed.
      // Each area has its own OK: the chosen area's accepts.
      {"the only alternative named", "oth pick table 4 fast\n", "# # ", "", "OTHER PICK TABLE 4 FAST\n",
       {"Acc Oth+Pck+Fst+Acc Count=4 Mode=Fast"}},
      {"the only alternative left out", "oth pick 5 slow\n", "# # ", "", "OTHER PICK 5 SLOW\n",
       {"Acc Oth+Pck+Slw+Acc Count=5 Mode=Slow"}},
      {"a value that neither takes", "oth pick xyz\n", "# ",
       "Row: xyz is not a whole number.\nInput: xyz does not match alternative list\n"
       "Input refused in the standard input, at: xyz\n",
       "", {}},
      {"LOOP at a pull-down, END", "run\nloop\nprint\nprint-file\nend\n", "# Run? Run? Run? Run? # ", "",
       "RUN PRINT\nRUN PRINT-FILE\n", {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc"}},
      {"LOOP at the top level", "loop\n", "# It is not possible to start a LOOP at the top command level\n",
       "Input refused in the standard input, at: LOOP\n", "", {}},
      {"continuation", "run \\\nprint\n", "# >> # ", "", "RUN PRINT\n", {"Acc Run+Prt+Acc"}},
      // At a terminal the first refusal inside a command says how to leave
      // it, and a line that starts with a command word leaves it for that
      // command; not first on its line the word is refused.
      {"a refusal, then a command, typed", "run set 5 xyz\nrun print\n",
       "# Type .. to abort the command, or start the line with a command word to give another.\n"
       "Verbose? /OFF/run is a command: the command before it is aborted.\n# ",
       "Input: xyz does not match: On or Off.\nInput: run does not match: On or Off.\n", "RUN PRINT\n",
       // The dialog's values are those an earlier case gave.
       {"Upd Run+Set+Upd Count=7 Verbose=1 Mode=Slow Title=TIT", "Acc Run+Prt+Acc"}, true},
      {"a command word not first on its line, typed", "run set 5 xyz\non run print\n..\n",
       "# Type .. to abort the command, or start the line with a command word to give another.\n"
       "Verbose? /OFF/Type .. to abort the command, or start the line with a command word to give another.\n"
       "Mode? /SLOW/# ",
       "Input: xyz does not match: On or Off.\nInput: run does not match alternative list\n", "",
       {"Upd Run+Set+Upd Count=5 Verbose=1 Mode=Slow Title=TIT"}, true},  // the aborted command's count stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls().clear();
    frontend::LuTtySetInteractive(c.typed);
    std::string out, err;
    const int code = run(c.input, out, err);
    EXPECT_EQ(out, c.out);
    const bool refused = *c.err != 0 && !c.typed;
    EXPECT_EQ(code, refused ? frontend::kExitInputError : 0);
    EXPECT_EQ(err, std::string(c.err) + (refused ? kInputError : kBanner));
    EXPECT_EQ(commands(), c.journal);
    EXPECT_EQ(calls(), c.calls);
  }
}

// Golden sessions, each in a process of its own so that the items start
// from their defaults: aborts, inserts, loops, command files, defaults
// across a dialog, and the listings and help of each item type.
// The built-in help on choosing among alternatives, with its wildcards.
#define SELECTION_HELP                                                               \
  "     Type: a name      to select one alternative; it may be abbreviated up to\n"   \
  "                       each hyphen (COMMAND-INPUT-FILE as C-I-F, COM or C-IN);\n" \
  "                       an abbreviation must be unique, an exact match is\n"       \
  "                       preferred, and it cannot be mixed with wildcards\n"        \
  "     Type: text?       to list the alternatives matching text\n"                  \
  "     Type: text??      to get specific information on them\n"                     \
  "                       Comparison ignores the case of letters.\n"                 \
  "\n"                                                                               \
  "     ----  Wildcards:\n"                                                          \
  "\n"                                                                               \
  "     Type: *           in a text for any number of characters\n"                  \
  "     Type: &           in a text for exactly one character\n"                     \
  "                       Wildcards select one or more values.\n"

struct Golden {
  const char* name;
  const char* input;
  const char* out;
  const char* err;      // before the closing banner
  const char* journal;  // command lines
  int code;
  std::vector<std::string> calls;
};

const Golden kGolden[] = {
    // ".." in a dialog aborts to the top level
    {"abortdlg", "run set 5 ..\nrun print\n",
     "# # # ",
     "",
     "RUN PRINT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prt+Acc"}},
    // ".." in a loop ends it and aborts to the top level
    {"abortloop", "run\nloop\nprint\n..\nrun print-file\n",
     "# Run? Run? Run? # # ",
     "",
     "RUN PRINT\n"
         "RUN PRINT-FILE\n", 0,
     {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc"}},
    // "<<<" in a dialog aborts it; the rest of its line is dropped
    {"backdlg", "run set 5 <<< run print\nrun print-file\n",
     "# <<< takes back a row or an operation inside ( ... ); here it aborts the command RUN SETTINGS 5.\n# # ",
     "",
     "RUN PRINT-FILE\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prf+Acc"}},
    // ".." in an open text input
    {"aborttext", "run set 5 on slow ( one ..\nrun print\n",
     "# # # ",
     "",
     "RUN PRINT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prt+Acc"}},
    // ".." at the top level does nothing
    {"aborttop", "..\nrun print\n",
     "# # # ",
     "",
     "RUN PRINT\n", 0,
     {"Acc Run+Prt+Acc"}},
    // END leaves nothing of the loop pending
    {"endnext", "run\nloop\nprint\nend\nrun print-file\n",
     "# Run? Run? Run? # # ",
     "",
     "RUN PRINT\n"
         "RUN PRINT-FILE\n", 0,
     {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc"}},
    // nested loops at a menu and a dialog
    {"nested", "run\nloop\nset\nloop\n5\non\nslow\n( a )\nTIT\n6\noff\nfast\n( b )\nTI2\nend\nprint\nend\nrun print-file\n",
     "# Run? Run? Count? /3/Count? /3/Verbose? /OFF/Mode? /FAST/Notes? /(/Title? Count? /3/Verbose? /OFF/Mode? /SLOW/Notes? /(/Title? Count? /3/Run? Run? # # ",
     "",
     "RUN SETTINGS 5 ON SLOW ( a ) TIT\n"
         "RUN SETTINGS 6 OFF FAST ( b ) TI2\n"
         "RUN PRINT\n"
         "RUN PRINT-FILE\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Set+Acc Count=5 Verbose=1 Mode=Slow Title=TIT", "Acc Run+Set+Acc Count=6 Verbose=0 Mode=Fast Title=TI2", "Acc Run+Prt+Acc", "Acc Run+Prf+Acc"}},
    // "#" in a dialog: the inserted command runs, the dialog resumes
    {"insdlg", "run set 5 #run print\non\nslow\n( a )\nTIT\n",
     "# Verbose? /OFF/Mode? /FAST/Notes? /(/Title? # ",
     "",
     "RUN PRINT\n"
         "RUN SETTINGS 5 ON SLOW ( a ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prt+Acc", "Acc Run+Set+Acc Count=5 Verbose=1 Mode=Slow Title=TIT"}},
    // "#" at the top level
    {"instop", "#run print\n",
     "# # ",
     "",
     "RUN PRINT\n", 0,
     {"Acc Run+Prt+Acc"}},
    // ".." in an insert aborts the inserted command only
    {"insabort2", "run set 5 #run ..\non\nslow\n( a )\nTIT\n",
     "# Verbose? /OFF/Mode? /FAST/Notes? /(/Title? # ",
     "",
     "RUN SETTINGS 5 ON SLOW ( a ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Set+Acc Count=5 Verbose=1 Mode=Slow Title=TIT"}},
    // after ".." in an insert the dialog is current again
    {"insabort", "run set 5 #run ..\nrun print\n",
     "# Verbose? /OFF/",
     "Input: run does not match: On or Off.\nInput refused in the standard input, at: run\n",
     "", frontend::kExitInputError,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
    // ".." in a loop of an insert
    {"insloopabort", "run set 5 #run\nloop\nprint\n..\non\nslow\n( a )\nTIT\n",
     "# Run? Run? Run? Verbose? /OFF/Mode? /FAST/Notes? /(/Title? # ",
     "",
     "RUN PRINT\n"
         "RUN SETTINGS 5 ON SLOW ( a ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prt+Acc", "Acc Run+Set+Acc Count=5 Verbose=1 Mode=Slow Title=TIT"}},
    // END of a loop in an insert
    {"insloopend", "run set 5 #run\nloop\nprint\nend\non\nslow\n( a )\nTIT\n",
     "# Run? Run? Run? Verbose? /OFF/Mode? /FAST/Notes? /(/Title? # ",
     "",
     "RUN PRINT\n"
         "RUN SETTINGS 5 ON SLOW ( a ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Prt+Acc", "Acc Run+Set+Acc Count=5 Verbose=1 Mode=Slow Title=TIT"}},
    // "@file 3", "@?", "@ 1", "@.." and "@.." with no file
    {"file3", "@cmds 3\n@?\n@ 1\n@..\n@?\n@..\n",
     "# Reading from file: cmds.jnl\n"
         "run print\n"
         "run print-file\n"
         "run print-table\n"
         "# Reading command input from cmds.jnl at line 4\n"
         "# other go\n"
         "# Closing input file: cmds.jnl\n"
         "# No input file is open.\n"
         "# Cannot close a command input file. No file is open.\n"
         "# ",
     "",
     "RUN PRINT\n"
         "RUN PRINT-FILE\n"
         "RUN PRINT-TABLE\n"
         "OTHER GO\n", 0,
     {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc", "Acc Run+Ptb+Acc", "Acc Oth+Go+Acc"}},
    // "@" goes on to the end of the file
    {"filerest", "@cmds 2\n@\n",
     "# Reading from file: cmds.jnl\n"
         "run print\n"
         "run print-file\n"
         "# run print-table\n"
         "other go\n"
         "run exit\n"
         "Closing input file: cmds.jnl\n"
         "# ",
     "",
     "RUN PRINT\n"
         "RUN PRINT-FILE\n"
         "RUN PRINT-TABLE\n"
         "OTHER GO\n"
         "RUN EXIT\n", 0,
     {"Acc Run+Prt+Acc", "Acc Run+Prf+Acc", "Acc Run+Ptb+Acc", "Acc Oth+Go+Acc", "Acc Run+Ext+Acc"}},
    // "@.." in a file closes it
    {"fileclose", "@closes\n@?\n",
     "# Reading from file: closes.jnl\n"
         "run print\n"
         "@..\n"
         "Closing input file: closes.jnl\n"
         "# No input file is open.\n"
         "# ",
     "",
     "RUN PRINT\n", 0,
     {"Acc Run+Prt+Acc"}},
    // the journal being written is refused as a command file
    {"jnl", "@session\n",
     "# session.jnl  is the journal file being written\n"
         "It is not possible to read commands from it.\n",
     "Input refused in the standard input, at: @session\n",
     "", frontend::kExitInputError,
     {}},
    // ";" across the dialog stops at the item without a default
    {"semi", "run set ;\nTIT\n",
     "# Title? # ",
     "",
     "RUN SETTINGS 3 OFF FAST ( ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Set+Acc Count=3 Verbose=0 Mode=Fast Title=TIT"}},
    // ";" after a value
    {"semi8", "run set 8 ;\nTIT\n",
     "# Title? # ",
     "",
     "RUN SETTINGS 8 OFF FAST ( ) TIT\n", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast", "Acc Run+Set+Acc Count=8 Verbose=0 Mode=Fast Title=TIT"}},
    // "?" and "??" at the top level, with texts
    {"htop", "?\n??\nr?\nz?\n",
     "# \n"
         "     RUN     OTHER   \n"
         "\n"
         "#      ------------------------ Line mode selection -------------------------\n"
         "\n"
         SELECTION_HELP
         "\n"
         "     ----------------------------------------------------------------------\n"
         "     RUN     OTHER   \n"
         "# \n"
         "     RUN   \n"
         "\n"
         "# \n"
         "     There is no item matching or starting with: z\n"
         "\n"
         "# ",
     "",
     "", 0,
     {}},
    // "?" and "??" at a pull-down, with texts
    {"hrun", "run ?\n??\np?\nset??\n..\n",
     "# \n"
         "     EXIT          PRINT         PRINT-FILE    PRINT-TABLE   SETTINGS   \n"
         "\n"
         "Run?      ------------------------ Line mode selection -------------------------\n"
         "\n"
         SELECTION_HELP
         "\n"
         "     ----------------------------------------------------------------------\n"
         "     EXIT          PRINT         PRINT-FILE    PRINT-TABLE   SETTINGS   \n"
         "Run? \n"
         "     PRINT         PRINT-FILE    PRINT-TABLE   \n"
         "\n"
         "Run? Run? # ",
     "",
     "", 0,
     {}},
    // "?" and "??" at a whole-number field with bounds
    {"hcount", "run set ?\n??\n..\n",
     "# \n"
         "     <WHOLE NUMBER> >= 1.0 and <= 100.0.\n"
         "\n"
         "Count? /3/     ---------------------- Input of a whole number -----------------------\n"
         "\n"
         "     A whole number can be entered in any format, as long as it transforms\n"
         "     to a whole number. Programming expressions can also be used.\n"
         "     Examples:    1000    1.0    2.1e3    $ 2.0**15 $\n"
         "     \n"
         "     The number must be >= 1.0 and <= 100.0.\n"
         "\n"
         "     ----------------------------------------------------------------------\n"
         "Count? /3/# ",
     "",
     "", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
    // "?" and "??" at a toggle button
    {"hverbose", "run set 5 ?\n??\no?\n..\n",
     "# \n"
         "     Please select:  ON   or:  OFF\n"
         "\n"
         "Verbose? /OFF/     Please select:  ON   or:  OFF\n"
         "Verbose? /OFF/\n"
         "     Please select:  ON   or:  OFF\n"
         "\n"
         "Verbose? /OFF/# ",
     "",
     "", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
    // "?" and "??" at a radio box, with texts
    {"hmode", "run set 5 on ?\n??\ns?\nf??\n..\n",
     "# \n"
         "     FAST   SLOW   \n"
         "\n"
         "Mode? /FAST/     ------------------------ Line mode selection -------------------------\n"
         "\n"
         SELECTION_HELP
         "\n"
         "     ----------------------------------------------------------------------\n"
         "     FAST   SLOW   \n"
         "Mode? /FAST/\n"
         "     SLOW   \n"
         "\n"
         "Mode? /FAST/Mode? /FAST/# ",
     "",
     "", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
    // "?" and "??" at a text edit, closed and open
    {"hnotes", "run set 5 on slow ?\n??\n( ?\n??\n..\n",
     "# \n"
         "     <TEXT> not longer than 132 characters.\n"
         "\n"
         "Notes? /(/     ----------------------------- Text input -----------------------------\n"
         "\n"
         "     A text must be enclosed in '' if it contains blank(s) or special\n"
         "     characters.\n"
         "     \n"
         "     If more than one line is input, the text input must be opened with\n"
         "     a left paranthesis: ( and closed with a right paranthesis: )\n"
         "\n"
         "     ----------------------------------------------------------------------\n"
         "Notes? /(/\n"
         "     <TEXT> not longer than 132 characters.\n"
         "\n"
         "Notes? /)/     ----------------------------- Text input -----------------------------\n"
         "\n"
         "     A text must be enclosed in '' if it contains blank(s) or special\n"
         "     characters.\n"
         "     \n"
         "     If more than one line is input, the text input must be opened with\n"
         "     a left paranthesis: ( and closed with a right paranthesis: )\n"
         "\n"
         "     ----------------------------------------------------------------------\n"
         "Notes? /)/# ",
     "",
     "", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
    // "?" and "??" at a name field
    {"htitle", "run set 5 on slow ( ) ?\n??\n..\n",
     "# \n"
         "     <NAME> not longer than 80 characters.\n"
         "\n"
         "Title?      -------------------------- Input of a name ---------------------------\n"
         "\n"
         "     A name must start with a letter or digit (a-zA-Z0-9) and other\n"
         "     characters must be letters (a-zA-Z), underscores (_), hyphens (-)\n"
         "     or digits (0-9).\n"
         "\n"
         "     ----------------------------------------------------------------------\n"
         "Title? # ",
     "",
     "", 0,
     {"Upd Run+Set+Upd Verbose=0 Mode=Fast"}},
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class LineModeGolden : public LineMode, public ::testing::WithParamInterface<Golden> {};

TEST_P(LineModeGolden, TranscriptJournalAndCalls) {
  const Golden& c = GetParam();
  dir.write("cmds.jnl", "run print\nrun print-file\nrun print-table\nother go\nrun exit\n");
  dir.write("closes.jnl", "run print\n@..\nother go\n");
  std::string out, err;
  EXPECT_EQ(run(c.input, out, err), c.code);
  EXPECT_EQ(out, c.out);
  EXPECT_EQ(err, std::string(c.err) + (c.code == 0 ? kBanner : kInputError));
  EXPECT_EQ(commands(), c.journal);
  EXPECT_EQ(calls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Sessions, LineModeGolden, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<Golden>& i) { return std::string(i.param.name); });

// ";" takes defaults only until the command completes. Back at a loop
// level it goes on only when that level's default is its loop marker: the
// default then ends the loop. A loop level whose default is a value does
// not repeat the command (it did, thousands of times).
class LoopDefaults : public LineMode {
 protected:
  const char* menu_file() const override { return "loops.mnu"; }
};

TEST_F(LoopDefaults, SemicolonRepeatsOnlyUntilTheCommandCompletes) {
  struct Case {
    const char* name;
    const char* input;
    const char* journal;
    std::size_t calls;
  } cases[] = {
      {"values, then ; at the loop level: one more command of defaults",
       "assign probability loop 30 0.12 ;\nend\n",
       "ASSIGN PROBABILITY 30 0.12\nASSIGN PROBABILITY 0.0 0.5\n", 3},
      {"; completing the first command of the loop",
       "assign probability loop 30 ;\n60 0.2\nend\n",
       "ASSIGN PROBABILITY 30 0.5\nASSIGN PROBABILITY 60 0.2\n", 3},
      {"; at the loop level alone", "assign probability loop ;\nend\n",
       "ASSIGN PROBABILITY 0.0 0.5\n", 2},
      {"; at a loop level whose default is the loop marker ends the loop",
       "marker loop go ;\nmarker go\n", "MARKER GO\nMARKER GO\n", 2},
      {"a command of defaults, then the loop marker's default ends the loop",
       "marker loop probability ;\nmarker go\n", "MARKER PROBABILITY 0.0\nMARKER GO\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls().clear();
    std::string out, err;
    EXPECT_EQ(run(c.input, out, err), 0) << out << err;
    EXPECT_EQ(err, kBanner);
    EXPECT_EQ(commands(), c.journal);
    EXPECT_EQ(calls().size(), c.calls);
  }
}

TEST_F(LineMode, EndOfInputMarkerEndsTheProgramEvenWithMoreInput) {
  std::string out, err;
  EXPECT_EQ(run("cgs6tvrflCONTINUEydkjrtud387xhr((ja\nrun print\n", out, err), 0);
  EXPECT_EQ(out, "# ");
  EXPECT_EQ(err, kBanner);
  EXPECT_TRUE(calls().empty());
}

TEST_F(LineMode, OverLongLinesAreRefusedWhole) {
  std::string out, err;
  const std::string line = "run print " + std::string(995, 'x');
  EXPECT_EQ(run(line + "\n", out, err), frontend::kExitInputError);
  EXPECT_EQ(err, std::string("Input line of more than 999 characters refused.\nInput refused in the standard input\n") +
                     kInputError);
  EXPECT_TRUE(calls().empty());
}

TEST_F(LineMode, CommandFilesNestAndRefuseAnOpenFile) {
  dir.write("inner.jnl", "run print\n");
  dir.write("outer.jnl", "run print-file\n@inner\n@outer\n");
  std::string out, err;
  EXPECT_EQ(run("@outer\n", out, err), frontend::kExitInputError);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Acc Run+Prf+Acc", "Acc Run+Prt+Acc"}));
  EXPECT_NE(out.find("outer.jnl  is already in use as an input file"), std::string::npos);
  EXPECT_EQ(commands(), "RUN PRINT-FILE\nRUN PRINT\n");
}

// Without memory for a command file's entry among the open files the file
// is not read: the error names it, the input is refused, and the file can
// be read when memory is there again.
TEST_F(LineMode, ACommandFileWithoutMemoryIsNotOpened) {
  dir.write("cmds.jnl", "run print\n");
  platform::sys::inject_alloc_failure("LuTtyCommandFile");
  std::string out, err;
  EXPECT_EQ(run("@cmds\n", out, err), frontend::kExitInputError);
  EXPECT_NE((out + err).find("Not enough memory.\nCannot open: cmds.jnl\n"), std::string::npos) << out << err;
  EXPECT_EQ(out.find("Reading from file"), std::string::npos) << out;
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(run("@cmds\n", out, err), 0);
  EXPECT_NE(out.find("Reading from file: cmds.jnl"), std::string::npos) << out;
  EXPECT_EQ(calls(), std::vector<std::string>{"Acc Run+Prt+Acc"});
}

// A command of a command file whose save fails ends the file there: the
// report says that the rest of the file is not read, or, after its last
// line, that it was the last.
void save_fails(std::optional<std::string>& a, int32_t& s) {
  record("Acc", a, s);
  ui::dispatchState().save_failed_now = true;
}
TEST_F(LineMode, AFailedSaveSaysWhetherTheFileHadMore) {
  ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &save_fails);
  struct Case {
    const char* file;
    const char* said;
  } cases[] = {{"run print\nrun print\n", "could not be saved after line 1 of saves.jnl; the rest of the input is not read."},
               {"run print\n", "could not be saved after line 1 of saves.jnl, its last line.\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    calls().clear();
    dir.write("saves.jnl", c.file);
    std::string out, err;
    EXPECT_EQ(run("@saves\n", out, err), frontend::kExitSaveFailed);
    EXPECT_NE((out + err).find(c.said), std::string::npos) << out << err;
    EXPECT_EQ(calls(), std::vector<std::string>{"Acc Run+Prt+Acc"});
  }
  ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &rec_acc);
}

TEST_F(LineMode, ShellCommandsFromFilesAreNotRun) {
  dir.write("sh.jnl", "!touch made\nrun print\n");
  std::string out, err;
  EXPECT_EQ(run("@sh\n", out, err), 0);
  EXPECT_NE(out.find("Operating-system command not run: !touch made"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("made")));
  EXPECT_EQ(calls(), std::vector<std::string>{"Acc Run+Prt+Acc"});
}

// Where shell commands are allowed, the shell gets the command without the
// line's end, also from a file with carriage returns.
TEST_F(LineMode, ShellCommandsGetNoLineEnd) {
  ASSERT_EQ(setenv("KELDAR_SHELL_COMMANDS", "ON", 1), 0);
  dir.write("lf.jnl", "!mkdir sub\n");
  dir.write("crlf.jnl", "!mkdir other\r\n!rmdir sub\r\n");
  std::string out, err;
  EXPECT_EQ(run("@lf\n", out, err), 0) << out;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub"))) << out;
  EXPECT_EQ(run("@crlf\n", out, err), 0) << out;
  unsetenv("KELDAR_SHELL_COMMANDS");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("other"))) << out;
  EXPECT_FALSE(std::filesystem::exists(dir.file("other\r")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("sub"))) << out;
}

TEST_F(LineMode, ReplayOfTheJournalGivesTheSameJournalAndCalls) {
  std::string out, err;
  run("r print\nrun settings 7 on slow ( 'first line' second ) TIT\n", out, err);
  const std::string first = commands();
  // Each command once: the dispatch does not journal what line mode
  // activates on its own.
  EXPECT_EQ(first, "RUN PRINT\nRUN SETTINGS 7 ON SLOW ( 'first line' second ) TIT\n");
  // The accept callbacks carry the commands' values; the update before a
  // dialog sees what the items held, which in this one process the first
  // session has already changed.
  auto accepts = [] {
    std::vector<std::string> a;
    for (const std::string& c : calls())
      if (c.rfind("Acc", 0) == 0) a.push_back(c);
    return a;
  };
  const std::vector<std::string> first_calls = accepts();
  std::rename(dir.file("session.jnl").c_str(), dir.file("replay.jnl").c_str());
  calls().clear();
  run("@replay\n", out, err);
  EXPECT_EQ(commands(), first);
  EXPECT_EQ(accepts(), first_calls);
  EXPECT_EQ(first_calls.size(), 2u);
}

TEST_F(LineMode, ForcedExitAfterStart) {
  ui::LuOptionSet("FORCED-EXIT", std::nullopt);
  testing::internal::CaptureStdout();
  try {
    frontend::LuTtyStart();
    FAIL() << "returned";
  } catch (const platform::sys::StopRequested& s) {
    EXPECT_EQ(s.code, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nProgram exit requested from command line\n");
}

TEST_F(LineMode, WindowsModeReturnsAtOnce) {
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  frontend::LuTtyStart();
  SUCCEED();
}

TEST(ProcessTalk, ReceiveCommandKeepsTheLineFeed) {
  Input in("first line\nlast");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkReceiveCommand("# "), "first line\n");
  EXPECT_EQ(ui::PrTlkReceiveCommand(">> "), "last");
  EXPECT_EQ(ui::PrTlkReceiveCommand("# "), "");  // end of input
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "# >> # ");
}

TEST(ProcessTalk, LongLinesAreReadWhole) {
  const std::string line(5000, 'x');
  Input in(line + "\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkReceiveCommand(""), line + "\n");
  testing::internal::GetCapturedStdout();
}

TEST(ProcessTalk, AttributesByAbbreviation) {
  ui::PrTlkSelect();
  ui::PrTlkSetText("  prog  ", "p");
  ui::PrTlkSetText("node-a", "parent");
  ui::PrTlkSetInt(12, "NET");
  const ui::PrTlkProcess* p = ui::PrTlkSelected();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->program, "prog");
  EXPECT_EQ(p->parent_node, "node-a");
  EXPECT_EQ(p->net_address, 12);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkSendEvent(0, true), 0);  // no connection: the buffer's dump
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("% Format:", 0), 0u);
  ui::PrTlkDelete();
  EXPECT_EQ(ui::PrTlkSelected(), nullptr);
}

}  // namespace
