// Line-mode sessions on the selection item types: MListBox, Matrix,
// PFListBox and Selection in dialogs of a small fixture menu whose
// callbacks record the values they were given.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/line/line_test_support.h"
#include "platform/sys/clock.h"
#include "platform/sys/stop.h"
#include "platform/sys/test_dir.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/protocol.h"
#include "ui/menulang/menuread.h"

namespace {

using platform::sys::testing::TestDir;

// While it lives, std::cin reads from the given text. The order of the members matters: text is
// built before old, whose initializer hands text's buffer to std::cin. The destructor puts the old
// buffer back before text goes, so std::cin isn't left pointing at a destroyed buffer.
struct Input {
  std::istringstream text;
  std::streambuf* old;
  explicit Input(const std::string& t) : text(t), old(std::cin.rdbuf(text.rdbuf())) {}
  ~Input() { std::cin.rdbuf(old); }
};

// What the callbacks recorded, in the order they ran. The list is static because the callbacks are
// plain functions with no fixture to write to, so it outlives a session and a test: a test that
// compares it clears it before the run.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// The values of the dialogs' keys, as "key=v1,v2".
void record(const char* kind, std::optional<std::string>& action, int32_t& status) {
  std::string c = std::string(kind) + " " + action.value_or("");
  ui::LuBufEnsure();
  // The order here is the order of the keys in the recorded text, whatever order the dialog filled
  // them in: Hs comes before Tz, Low before High. The number picks the way of reading below: 0
  // reads one text, the others a vector that is joined with commas.
  const std::pair<const char*, int32_t> keys[] = {{"Picked", 7}, {"Nums", 1}, {"Hs", 2},   {"Tz", 2},
                                                  {"Level", 1},  {"Occ", 2},  {"Objects", 0}, {"Low", 2}, {"High", 2}};
  for (const auto& [key, type] : keys) {
    // One table serves all the dialogs, so keys that the present dialog did not define are passed
    // over. A key without a value is left out with its name: an emptied selection is expected as
    // "Acc Run+Pck+Acc", with no "Picked=".
    if (!ui::LuBufKeyDefined(key)) continue;
    const ui::LuText t = ui::LuBufKeyType(key);
    if (!t || *t == "UND") continue;
    c += std::string(" ") + key + "=";
    if (type == 0) {
      c += ui::BfGetTxt(key).value_or("");
    } else {
      int32_t n = 0, st = 0;
      const std::optional<ui::LuTextVec> v = ui::LuAiGetVecAsText(type, key, n, st);
      // The comma goes before the second and later values only, and a missing value still keeps
      // its place as an empty text. The expected texts show how numbers come back: 6 typed into Tz
      // is recorded as 6.0, while Level gives 1, 3 and 5.
      for (std::size_t i = 0; v && i < v->size(); ++i) c += (i ? "," : "") + (*v)[i].value_or("");
    }
  }
  ui::LuBufStatus();
  calls().push_back(c);
  status = 0;
}
// The two recorders differ only in the word they put first. It lets a test tell an operation of a
// Selection ("Sel") from the acceptance of the dialog around it ("Acc"), and see that the
// operation came first.
void rec_acc(std::optional<std::string>& a, int32_t& s) { record("Acc", a, s); }
void rec_sel(std::optional<std::string>& a, int32_t& s) { record("Sel", a, s); }
// The names are chosen for matching and quoting. a* takes A1, A2, AB1 and ABC1, whatever the case;
// ab&1 takes ABC1 but not AB1, so & stands for one character that must be there. The blank in 'Leg
// 1' and the apostrophe in 'O''Neil' make the journal quote them.
void fill_members(std::optional<std::string>&, int32_t& s) {
  ui::LuAiPutTvc("Members", {"A1", "A2", "B1", "AB1", "ABC1", "Leg 1", "O'Neil"});
  s = 0;
}
// The numbers 1 to 10, held as texts. They let a GROUP show its direction: "group 10 1 -2" gives
// 1,3,5,7,9, counted upwards from 1, where counting down from 10 would have given the even
// numbers.
void fill_numbers(std::optional<std::string>&, int32_t& s) {
  ui::LuTextVec v;
  for (int i = 1; i <= 10; ++i) v.emplace_back(std::to_string(i));
  ui::LuAiPutTvc("Numbers", v);
  s = 0;
}
// Three keys, so the PFListBox asks for three values, with the prompts "H 1?", "H 2?" and "H 3?".
// The values typed then reach the recorder under the same name, Occ.
void fill_keys(std::optional<std::string>&, int32_t& s) {
  ui::LuAiPutTvc("Occ", {"H 1", "H 2", "H 3"});
  s = 0;
}

// Reads the fixture menu anew for each test and runs whole sessions on it. The sessions of one
// test share the menu, the dialog stack and the journal, which is why run() resets them before it
// starts the prompt loop.
class Selections : public ::testing::Test {
 protected:
  TestDir dir;
  ui::LuMenuItem* bar = nullptr;
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    // A stop is thrown as an exception instead of ending the test program; run() catches it and
    // returns its code.
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    frontend::testing_support::set_fixed_clock();
    ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &rec_acc);
    ui::LuCbkInstall("RecSel", ui::kCbkInterface, &rec_sel);
    ui::LuCbkInstall("FillMembers", ui::kCbkInterface, &fill_members);
    ui::LuCbkInstall("FillNumbers", ui::kCbkInterface, &fill_numbers);
    ui::LuCbkInstall("FillKeys", ui::kCbkInterface, &fill_keys);
    ui::LuDispatchInstall();
    frontend::install_front_ends();
    const frontend::testing_support::FixtureMenu menu =
        frontend::testing_support::read_fixture_menu("selections.mnu");
    bar = menu.bar;
    // Without a menu there is nothing to install or to search, so the set-up ends here and shows
    // what the reader said.
    ASSERT_NE(bar, nullptr) << menu.said;
    ui::LuItemTypesInstall(menu.root);
    // The sessions name the journal to replay without a directory ("@replay"), so the test's own
    // directory has to be the current one.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  // The time source belongs to the process and not to the fixture, so it is emptied here instead
  // of being left for the next test.
  void TearDown() override { platform::sys::set_local_time_source({}); }
  // Empties the selections and tables, so that each session starts alike.
  void fresh(ui::LuMenuItem* item) {
    // Goes through the whole tree below the item, children first, then treats the item itself.
    // Only MListBox selections and Matrix rows are emptied; items of other types keep their values
    // from one session to the next.
    for (ui::LuMenuItem* c = item->first_child; c; c = c->next) fresh(c);
    if (item->type == ui::LuItemType::MListBox) ui::LuMListBoxOf(item).selected.clear();
    if (item->type == ui::LuItemType::Matrix) {
      // The columns themselves stay, since their number belongs to the item; only their values go.
      // The row count has to be set to 0 together with them, so that it agrees with the column
      // lengths.
      ui::LuMatrixRec& m = ui::LuMatrixOf(item);
      for (ui::LuTextVec& col : m.values) col.clear();
      m.rows = 0;
    }
  }
  // Runs one session on the input, gives back what it wrote to both streams and returns its exit
  // code. The journal is closed on return, so commands() can read it at once. Every call opens it
  // as NEW, so a test that wants to replay a journal renames it first.
  int run(const std::string& input, std::string& out, std::string& err, const char* journal = "session.jnl",
          bool from_fresh = true) {
    if (from_fresh) fresh(bar);
    // A session that was stopped by an exception may leave a dialog open, tokens unread and
    // journal tokens pending. All three are cleared before the new journal is opened, so that
    // nothing of the last session gets into this one.
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    frontend::LuTtyFreeTokens();
    while (!ui::LuJnlPending().empty()) ui::LuJnlDiscard(-2);
    ui::LuJnlOpenPath(dir.file(journal), "NEW");
    Input in(input);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Stays -1 if the prompt loop returns without a stop. A test that expects 0 therefore also
    // checks that the end of the input arrived as a stop with code 0.
    int code = -1;
    try {
      frontend::LuTtyPromptLoop(frontend::LuTtyPromptText());
    } catch (const platform::sys::StopRequested& s) {
      code = s.code;
    }
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    ui::LuJnlClose();
    return code;
  }
  // The journal without its empty lines and those that begin with %, so that it can be compared
  // with a literal text. A session that journalled no command gives the empty text, which is what
  // the refused inputs expect.
  std::string commands(const char* journal = "session.jnl") {
    std::istringstream in(dir.read(journal));
    std::string line, out;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != '%') out += line + "\n";
    return out;
  }
  // Returns a copy, so the result stays valid when calls() is cleared for a replay. rfind with
  // position 0 looks only at the start of the text.
  std::vector<std::string> accepts() {
    std::vector<std::string> a;
    for (const std::string& c : calls())
      if (c.rfind("Acc", 0) == 0 || c.rfind("Sel", 0) == 0) a.push_back(c);
    return a;
  }
};

TEST_F(Selections, SessionsGiveJournalsAndTheValuesTheCallbacksSee) {
  // A refused input expects the exit code, an empty journal and no calls together: the command
  // must leave no trace. In the row case, 1 2 3 becomes 1 9 2 3 by the insertion; OVERWRITE 3 then
  // replaces the row that was third before it, and 8 and 4 follow, giving 1,9,2,7,8,4.
  struct Case {
    const char* name;
    const char* input;
    int code;
    const char* journal;
    std::vector<std::string> calls;
  } cases[] = {
      {"MListBox: a wildcard with the default action", "run pick a*\n", 0, "RUN PICK INCLUDE a*\n",
       {"Acc Run+Pck+Acc Picked=A1,A2,AB1,ABC1"}},
      {"MListBox: operations in parentheses", "run pick ( ab* excl ab&1 a1 )\n", 0,
       "RUN PICK ( INCLUDE ab* EXCLUDE ab&1 a1 )\n", {"Acc Run+Pck+Acc Picked=AB1"}},
      {"MListBox: a value with a blank and one with an apostrophe", "run pick ( 'Leg 1' 'O''Neil' )\n", 0,
       "RUN PICK ( INCLUDE 'Leg 1' 'O''Neil' )\n", {"Acc Run+Pck+Acc Picked=Leg 1,O'Neil"}},
      {"MListBox: ONLY then the default INCLUDE", "run pick ( only b1 a2 )\n", 0,
       "RUN PICK ( ONLY b1 a2 )\n", {"Acc Run+Pck+Acc Picked=A2,B1"}},
      {"MListBox: a single INCLUDE that matches nothing is refused", "run pick zz\n", frontend::kExitInputError,
       "", {}},
      {"MListBox: GROUP runs upwards from TO", "run numbers ( in group 10 1 -2 )\n", 0,
       "RUN NUMBERS ( INCLUDE GROUP 10 1 -2 )\n", {"Acc Run+Num+Acc Nums=1,3,5,7,9"}},
      {"MListBox: a step leading away from the end is refused", "run numbers ( in group 1 5 -1 )\n",
       frontend::kExitInputError, "", {}},
      {"Matrix: two rows of two columns", "run table ( 1.5 6 2.5 7.5 )\n", 0,
       "RUN TABLE ( INCLUDE\n    1.5 6\n    2.5 7.5 )\n", {"Acc Run+Tab+Acc Hs=1.5,2.5 Tz=6.0,7.5"}},
      {"Matrix: a GROUP on one column", "run levels ( group 1 5 2 )\n", 0, "RUN LEVELS ( INCLUDE GROUP 1 5 2 )\n",
       {"Acc Run+Lev+Acc Level=1,3,5"}},
      {"Matrix: rows inserted before and overwritten", "run levels ( 1 2 3 insert-before 2 9 overwrite 3 7 8 4 )\n",
       0, "RUN LEVELS ( INCLUDE 1 2 3 INSERT-BEFORE 2 9 OVERWRITE 3 7 8 4 )\n",
       {"Acc Run+Lev+Acc Level=1,9,2,7,8,4"}},
      {"Matrix: INSERT-BEFORE without rows is refused", "run levels insert-before\n", frontend::kExitInputError,
       "", {}},
      {"PFListBox: one value per key", "run occurrences 1 2.5 3\n", 0, "RUN OCCURRENCES 1 2.5 3\n",
       {"Acc Run+Occ+Acc Occ=1.0,2.5,3.0"}},
      {"Selection: one operation", "run elements include e12\n", 0, "RUN ELEMENTS INCLUDE e12\n",
       {"Sel Run+Ele+Include+Acc Objects=e12", "Acc Run+Ele+Acc Objects=e12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls().clear();
    std::string out, err;
    EXPECT_EQ(run(c.input, out, err), c.code) << out << err;
    EXPECT_EQ(commands(), c.journal) << out << err;
    EXPECT_EQ(accepts(), c.calls) << out << err;
  }
}

TEST_F(Selections, PromptsAndListingsFollowTheItemsState) {
  // The input is not echoed, so the prompts follow each other on one line, and the last "# " is
  // the prompt at which the input ended. A default stands between slashes: ")" is offered once the
  // parenthesis is open, but not at Tz, where a row is half given, nor inside a GROUP.
  struct Case {
    const char* name;
    const char* input;
    const char* out;
  } cases[] = {
      {"MListBox prompt with its action", "run pick\nab*\n", "# Members (INCLUDE)? # "},
      {"MListBox with an action required, then a group",
       "run numbers\n(\nin\ngroup\n1\n5\n2\n)\n",
       "# Numbers (Select Action)? /INCLUDE/Numbers (Select Action)? /INCLUDE/Numbers (INCLUDE)? /)/"
       "Numbers (INCLUDE (Group From))? Numbers (INCLUDE (Group To))? Numbers (INCLUDE (Group Step))? "
       "Numbers (INCLUDE)? /)/# "},
      {"Matrix prompts by column", "run table\n(\n1\n2\n)\n",
       "# Hs (Include)? Hs (Include)? /)/Tz (Include)? Hs (Include)? /)/# "},
      {"PFListBox prompts by key", "run occurrences\n1\n2\n3\n", "# H 1? H 2? H 3? # "},
      {"MListBox listing", "run pick\na?\n..\n",
       "# Members (INCLUDE)? \n     Available values (selected values are shown in parentheses):\n"
       "     A1     A2     AB1    ABC1   \n\nMembers (INCLUDE)? # "},
      {"Matrix LIST", "run levels\n( 1 2 list\n)\n",
       "# Level (Include)?      Level\n     1    \n     2    \nLevel (Include)? /)/# "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    EXPECT_EQ(run(c.input, out, err), 0) << err;
    EXPECT_EQ(out, c.out);
  }
}

// Each operation calls its callback when it is given, and the dialog's own callback runs once, at
// the closing parenthesis. CLEAR takes no object: the callbacks still see Objects=e2 from the
// operation before, and the prompt stays at Exclude.
TEST_F(Selections, SelectionGroupRunsEachOperationAndJournalsItAtOnce) {
  std::string out, err;
  calls().clear();
  EXPECT_EQ(run("run elements\n(\ninclude e1\nexclude e2\nclear\n)\n", out, err), 0) << err;
  EXPECT_EQ(out, "# Elements (Include)? Elements (Include)? /)/Elements (Include)? /)/Elements (Exclude)? /)/"
                 "Elements (Exclude)? /)/# ");
  // The lines after the first go on inside the open group when replayed.
  EXPECT_EQ(commands(), "RUN ELEMENTS ( INCLUDE e1\nEXCLUDE e2\nCLEAR )\n");
  EXPECT_EQ(accepts(), (std::vector<std::string>{"Sel Run+Ele+Include+Acc Objects=e1",
                                                 "Sel Run+Ele+Exclude+Acc Objects=e2",
                                                 "Sel Run+Ele+Clear+Acc Objects=e2", "Acc Run+Ele+Acc Objects=e2"}));
}

TEST_F(Selections, SelectionListingNamesTheActionsThenTheObjectItem) {
  std::string out, err;
  // The ".." leaves the command after the listing. Without it the input would end inside a
  // command, which counts as refused, and the code would not be 0.
  EXPECT_EQ(run("run elements\n?\n..\n", out, err), 0);
  EXPECT_EQ(out, "# Elements (Include)? \n     INCLUDE   EXCLUDE   ONLY      CLEAR     LIST      \n  or\n"
                 "     <TEXT> not longer than 80 characters.\n\nElements (Include)? # ");
}

TEST_F(Selections, ReplayOfEachJournalGivesTheSameJournalAndValues) {
  const char* const sessions[] = {
      "run pick ( ab* excl ab&1 'Leg 1' 'O''Neil' )\n",
      "run pick ( a1 excl <<< a2 )\n",
      "run numbers ( in group 10 1 -2 )\n",
      "run table ( 1.5 6 2.5 7.5 )\n",
      "run levels ( 1 2 3 insert-before 2 9 overwrite 3 7 8 4 )\n",
      "run occurrences 1 2.5 3\n",
      "run elements ( include e1 exclude 'e 2' clear only e3 )\n",
  };
  for (const char* input : sessions) {
    SCOPED_TRACE(input);
    std::string out, err;
    calls().clear();
    EXPECT_EQ(run(input, out, err), 0) << err;
    const std::string first = commands();
    const std::vector<std::string> first_calls = accepts();
    // Guards the comparison below: two sessions that both called nothing would agree as well.
    EXPECT_FALSE(first_calls.empty());
    // The replay writes session.jnl anew, so the journal to be read has to be moved out of its
    // way. The new one is expected to hold the commands that came from the file, not the "@replay"
    // line.
    std::rename(dir.file("session.jnl").c_str(), dir.file("replay.jnl").c_str());
    calls().clear();
    EXPECT_EQ(run("@replay\n", out, err), 0) << err;
    EXPECT_EQ(commands(), first);
    EXPECT_EQ(accepts(), first_calls);
  }
}

// A LOOP at a multiple selection keeps its selection from one pass to the
// next: the objects of a pass are included into it, ";" takes it as it is.
// Each pass is journalled as the selection it made, so that the journal,
// replayed one command a pass, gives the callbacks the same values.
TEST_F(Selections, EachPassOfALoopAtASelectionIsJournalledAsTheSelectionItMade) {
  // ONLY makes a journal line independent of what the dialog held: "ONLY A1 B1" gives A1,B1 after
  // any earlier pass. An empty selection has no names to list and is written as EXCLUDE *. The
  // names are those of the list, not as typed: a1 becomes A1.
  struct Case {
    const char* name;
    const char* input;
    const char* journal;
    std::vector<std::string> calls;
  } cases[] = {
      {"objects of a later pass are included", "run pick loop a1\nb1\nend\n",
       "RUN PICK ( ONLY A1 )\nRUN PICK ( ONLY A1 B1 )\n",
       {"Acc Run+Pck+Acc Picked=A1", "Acc Run+Pck+Acc Picked=A1,B1"}},
      {"; takes the selection of the pass before", "run pick loop a1\n;\nend\n",
       "RUN PICK ( ONLY A1 )\nRUN PICK ( ONLY A1 )\n", {"Acc Run+Pck+Acc Picked=A1", "Acc Run+Pck+Acc Picked=A1"}},
      {"operations in parentheses and an EXCLUDE", "run pick loop ( a* excl a2 )\nexcl ab*\nend\n",
       "RUN PICK ( ONLY A1 AB1 ABC1 )\nRUN PICK ( ONLY A1 )\n",
       {"Acc Run+Pck+Acc Picked=A1,AB1,ABC1", "Acc Run+Pck+Acc Picked=A1"}},
      {"a pass that empties the selection", "run pick loop a1\nexcl a1\nb1\nend\n",
       "RUN PICK ( ONLY A1 )\nRUN PICK ( EXCLUDE * )\nRUN PICK ( ONLY B1 )\n",
       {"Acc Run+Pck+Acc Picked=A1", "Acc Run+Pck+Acc", "Acc Run+Pck+Acc Picked=B1"}},
      // The fixture's dialog keeps its selection from one command to the next.
      {"a loop at the menu", "run loop pick a1\npick b1\nend\n", "RUN PICK ( ONLY A1 )\nRUN PICK ( ONLY A1 B1 )\n",
       {"Acc Run+Pck+Acc Picked=A1", "Acc Run+Pck+Acc Picked=A1,B1"}},
      // A loop ended before any pass did nothing: nothing is journalled.
      {"END before any pass", "run pick loop\nend\n", "", {}},
      {".. before any pass", "run pick loop\n..\n", "", {}},
      {"numbers", "run numbers loop ( in 2 3 )\nin 5\nend\n",
       "RUN NUMBERS ( ONLY '2' '3' )\nRUN NUMBERS ( ONLY '2' '3' '5' )\n",
       {"Acc Run+Num+Acc Nums=2,3", "Acc Run+Num+Acc Nums=2,3,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    calls().clear();
    EXPECT_EQ(run(c.input, out, err), 0) << out << err;
    EXPECT_EQ(commands(), c.journal) << out << err;
    EXPECT_EQ(accepts(), c.calls) << out << err;
    // The replay is held against the same literals as the first run, so an error that both runs
    // share still shows. Where no pass took place, the replayed file has no commands and the
    // expected texts stay empty.
    std::rename(dir.file("session.jnl").c_str(), dir.file("replay.jnl").c_str());
    calls().clear();
    EXPECT_EQ(run("@replay\n", out, err), 0) << out << err;
    EXPECT_EQ(commands(), c.journal) << out << err;
    EXPECT_EQ(accepts(), c.calls) << out << err;
  }
}

// The dialogs as a window user accepts them: values set in the items, then
// buttons pressed. What the journal gets must run the same callbacks with
// the same values when line mode replays it, and journal the same again.
ui::LuMenuItem* find_item(ui::LuMenuItem* at, const std::string& label) {
  // Searches depth first and returns the first match, or null. A MenuButton with the label is
  // passed over, though the items below it are still searched. The label must match whole, blanks
  // included, hence "  OK  " in the cases.
  for (ui::LuMenuItem* c = at->first_child; c; c = c->next) {
    if (ui::LuItemLabel(c) == std::optional<std::string>(label) && c->type != ui::LuItemType::MenuButton) return c;
    if (ui::LuMenuItem* f = find_item(c, label)) return f;
  }
  return nullptr;
}

// A dialog is found by the label of the item it hangs under, not by one of its own: "Pick" gives
// the DialogBox whose parent is labelled Pick.
ui::LuMenuItem* find_dialog(ui::LuMenuItem* at, const std::string& label) {
  for (ui::LuMenuItem* c = at->first_child; c; c = c->next) {
    if (c->type == ui::LuItemType::DialogBox && ui::LuItemLabel(c->parent) == std::optional<std::string>(label))
      return c;
    if (ui::LuMenuItem* f = find_dialog(c, label)) return f;
  }
  return nullptr;
}

TEST_F(Selections, DialogsAcceptedThroughTheirButtonsJournalWhatLineModeReplays) {
  // The fill functions write straight into the items, past the line mode's parsing, and the
  // buttons are then pressed in the order given. The journal text is what both the window run and
  // its replay must produce.
  struct Case {
    const char* dialog;
    std::function<void(ui::LuMenuItem*)> fill;
    std::vector<const char*> buttons;
    const char* journal;
  } cases[] = {
      {"Pick",
       [](ui::LuMenuItem* d) { ui::LuMListBoxOf(find_item(d, "Members")).selected = {"A2", "Leg 1", "O'Neil"}; },
       {"  OK  "},
       "RUN PICK ( ONLY A2 'Leg 1' 'O''Neil' )\n"},
      {"Numbers", [](ui::LuMenuItem* d) { ui::LuMListBoxOf(find_item(d, "Numbers")).selected = {"3", "10"}; },
       {"  OK  "}, "RUN NUMBERS ( ONLY '3' '10' )\n"},
      {"Table",
       [](ui::LuMenuItem* d) {
         ui::LuMenuItem* m = find_item(d, "Diagram");
         // Both rows are added with 0, and the journal expects them in the order of the calls,
         // 25.75 8 before 3 9.
         ui::LuMatrixAddRow(m, 0, {"25.75", "8"});
         ui::LuMatrixAddRow(m, 0, {"3", "9"});
       },
       {"  OK  "}, "RUN TABLE ( ONLY\n    25.75 8\n    3 9 )\n"},
      {"Levels",
       [](ui::LuMenuItem* d) {
         ui::LuMenuItem* m = find_item(d, "Levels");
         for (const char* v : {"3", "17", "4"}) ui::LuMatrixAddRow(m, 0, {v});
       },
       {"  OK  "}, "RUN LEVELS ( ONLY 3 17 4 )\n"},
      {"Occurrences", [](ui::LuMenuItem* d) { ui::LuPFListBoxOf(find_item(d, "Occurrences")).values = {"1", "2.5", "3"}; },
       {"  OK  "}, "RUN OCCURRENCES 1 2.5 3\n"},
      // The action's line accepts the dialog when replayed: the OK that
      // follows adds nothing.
      {"Elements", [](ui::LuMenuItem* d) { find_item(d, "Objects")->status = "e12"; }, {"Include", "  OK  "},
       "RUN ELEMENTS INCLUDE e12\n"},
      // Every object item of the Selection follows its action.
      {"Box",
       [](ui::LuMenuItem* d) {
         find_item(d, "Low")->status = "1.5";
         find_item(d, "High")->status = "4";
       },
       {"Only", "  OK  "}, "RUN BOX ONLY 1.5 4\n"},
      // No action before the OK: the Selection gives the empty group.
      {"Elements", [](ui::LuMenuItem* d) { find_item(d, "Objects")->status = "e12"; }, {"  OK  "},
       "RUN ELEMENTS ( )\n"},
  };
  for (const Case& c : cases) {
    // The journal is part of the trace because the dialog's name alone is not unique: Elements
    // comes twice, with and without an action.
    SCOPED_TRACE(c.dialog + std::string(" ") + c.journal);
    // The dialog is worked without a prompt loop, so the resets that run() makes for a session are
    // made here by hand.
    fresh(bar);
    calls().clear();
    ui::LuDialogStackReset(bar);
    while (!ui::LuJnlPending().empty()) ui::LuJnlDiscard(-2);
    ui::LuJnlOpenPath(dir.file("window.jnl"), "NEW");
    ui::LuMenuItem* dialog = find_dialog(bar, c.dialog);
    ASSERT_NE(dialog, nullptr);
    // The dialog is opened before its items are filled, as a window user would do it, and the
    // buttons come last.
    EXPECT_EQ(ui::LuItemActivate(0, dialog), 0);
    c.fill(dialog);
    for (const char* b : c.buttons) {
      ui::LuMenuItem* button = find_item(dialog, b);
      ASSERT_NE(button, nullptr) << b;
      EXPECT_EQ(ui::LuItemActivate(0, button), 0) << b;
    }
    ui::LuJnlClose();
    // Taken before the list is cleared for the replay. That run starts by emptying the list
    // selections and the matrices, so their values can come only from the journal, not from what
    // was filled in above.
    const std::vector<std::string> window_calls = accepts();
    EXPECT_EQ(commands("window.jnl"), c.journal);
    std::rename(dir.file("window.jnl").c_str(), dir.file("replay.jnl").c_str());
    calls().clear();
    std::string out, err;
    EXPECT_EQ(run("@replay\n", out, err), 0) << out << err;
    EXPECT_EQ(commands(), c.journal);
    EXPECT_EQ(accepts(), window_calls);
  }
}

}  // namespace
