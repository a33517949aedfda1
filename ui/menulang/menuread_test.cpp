/*
 * Reads short menu descriptions through LuMenuReadSource and checks the tree built, the exit
 * status and the captured output. read_source builds a new Root and MainWindow for a reading and
 * turns the program's end into a status through a stop handler that throws. read_text hands over
 * lines as if they were built in, while the MenuFiles fixture writes files to a test directory and
 * reads them with their includes. Many error texts are compared whole, because the message, the
 * line and the file named are all part of what is checked. menuRoot, jnlDbsModel and
 * LuDialogByName are reached without a root, so they answer for the latest reading rather than for
 * a given tree.
 */
#include "ui/menulang/menuread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/env.h"
#include "platform/sys/stop.h"
#include "platform/sys/test_dir.h"
#include "ui/core/msgout.h"
#include "ui/menu/menuitem.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;

// The result of reading one description.
struct Read {
  // Stays 0 when the reader returns normally. A stop puts its own status here, 1 for an error in
  // the description, and leaves menubar null.
  int code = 0;  // exit status when the reading ended the program
  std::string out, err;
  LuMenuItem* root = nullptr;
  LuMenuItem* menubar = nullptr;
};

// Runs one reading and gathers what it returned or how it ended. The root is kept in the result
// even after a stop, but menubar is then null, so a test has to check code before it walks the
// tree.
Read read_source(const ui::LuMenuSource& source) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  // Must be installed before the reading starts: a fatal report ends in stop(), and the thrown
  // StopRequested brings control back to the catch below instead of ending the test program.
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  Read r;
  r.root = ui::LuMenuItemNew(LuItemType::Root, nullptr);
  LuMenuItem* main = ui::LuMenuItemNew(LuItemType::MainWindow, r.root);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    r.menubar = ui::LuMenuReadSource(main, source).menubar;
  } catch (const platform::sys::StopRequested& s) {
    r.code = s.code;
  }
  // Fetched after the try block so that the normal and the stopped path both close the captures.
  // gtest allows one capture per stream at a time, so one left open would break the next reading.
  r.err = testing::internal::GetCapturedStderr();
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

// Reads a description given as text, as if built in.
Read read_text(const std::string& text) {
  // Static because the source passes bare pointers into these strings, which have to outlive this
  // function's own frame. The next call clears them, so pointers from an earlier reading are no
  // longer valid then.
  static std::vector<std::string> lines;
  static std::vector<const char*> ptrs;
  lines.clear();
  ptrs.clear();
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The pointers are taken in a second pass, once lines has stopped growing. A reallocation during
  // the first pass would move short strings and leave earlier c_str() pointers dangling.
  for (const std::string& l : lines) ptrs.push_back(l.c_str());
  ptrs.push_back(nullptr);
  ui::LuMenuSource s;
  s.lines = ptrs.data();
  return read_source(s);
}

// Counts from 0 and gives null past the last child. A null item gives null too, so calls can be
// nested along a path without a check at each level.
LuMenuItem* nth_child(LuMenuItem* item, int k) {
  LuMenuItem* c = item ? item->first_child : nullptr;
  while (c && k-- > 0) c = c->next;
  return c;
}

// Reads back the value of a variable by using it as the x of a dialog's PosGlob. Without a dialog
// the result is NAN, which fails EXPECT_NEAR against every expected value.
double variable(const std::string& assignments, const std::string& name) {
  // The value reaches the tree through a position, single precision.
  const Read r = read_text("T : " + assignments +
                           "\nMenuBar { PullDownMenu \"P\" { DialogBox \"D\" PosGlob (" + name +
                           ", 0) { Label \"L\" } } }");
  EXPECT_EQ(r.code, 0) << r.err;
  LuMenuItem* dialog = nth_child(nth_child(nth_child(r.menubar, 0), 0), 0);
  return dialog ? dialog->pos_glob.x : NAN;
}

TEST(MenuLayoutVariables, AssignmentsAndPredefinedValues) {
  // The first cases fix the grouping: 10 - 4 - 3 is (10 - 4) - 3 = 3, where grouping from the
  // right would give 9, and -2 + 5 is 3, not -(2 + 5). The rows with empty assignments read
  // predefined variables, and the last row shows that a description may overwrite one, using its
  // old value on the right-hand side.
  struct Case {
    const char* assignments;
    const char* name;
    double value;
  } cases[] = {
      {"x = 10 - 4 - 3", "x", 3.0},
      {"x = -2 + 5", "x", 3.0},
      {"x = 1  X = x + 1.5", "x", 2.5},  // names ignore case
      {"y = (2 - (1 - 4))", "y", 5.0},
      {"", "hlb", 6.0 / 21 + 6 * 0.6 + 1},
      {"", "wtb", 26.02 / 7},
      {"", "htb", 23.02 / 21 + 0.3},
      {"", "xOA", 40.0},
      {"hlb = hlb + 1", "hlb", 6.0 / 21 + 6 * 0.6 + 2},
  };
  // The tolerance covers the single precision of the position; hlb, for example, is about 4.885714
  // and is not exact in a float.
  for (const Case& c : cases)
    EXPECT_NEAR(variable(c.assignments, c.name), c.value, 1e-5) << c.assignments << " " << c.name;
}

TEST(MenuScanner, StringsBoundsAndStrayCharacters) {
  // The first interval opens with '<' and is closed by '*', the second runs from '[' to ']'. The
  // blank between the two lies outside both and is skipped, unlike the two blanks around the colon
  // in [1 : 2.5].
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"P\" { DialogBox \"Say \"\"hi\"\"\" {\n"
      "  Real \"R\" Bounds (<0:*, [1 : 2.5]) x_ = 2\n"
      "} } }");
  ASSERT_EQ(r.code, 0) << r.err;
  LuMenuItem* dialog = nth_child(nth_child(nth_child(r.menubar, 0), 0), 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->label.front(), "Say \"hi\"");
  const ui::LuBounds& b = dialog->first_child->bounds;
  ASSERT_EQ(b.size(), 2u);
  // Lower kind 1 comes from '<' and 2 from '['; kind 0 is the open end written '*', and upper kind
  // 4 comes from ']'.
  EXPECT_EQ(b[0].lower_kind, 1);
  EXPECT_EQ(b[0].lower, 0.0);
  EXPECT_EQ(b[0].upper_kind, 0);
  EXPECT_EQ(b[1].lower_kind, 2);
  EXPECT_EQ(b[1].upper_kind, 4);
  EXPECT_EQ(b[1].upper, 2.5);
  // The blanks of the interval and the underscore are copied out.
  EXPECT_EQ(r.out, "  _");
}

// The second MenuBar block adds to the first bar, and "file" finds "File" because labels are
// compared without regard to case. The buttons keep the order in which they were read, across both
// blocks.
TEST(MenuReader, PullDownsOfOneLabelAreOneMenu) {
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"File\" { MenuButton \"A\" } }\n"
      "MenuBar { PullDownMenu \"file\" { MenuButton \"B\" } }");
  ASSERT_EQ(r.code, 0) << r.err;
  LuMenuItem* file = nth_child(r.menubar, 0);
  EXPECT_EQ(nth_child(r.menubar, 1), nullptr);
  EXPECT_EQ(nth_child(file, 0)->label.front(), "A");
  EXPECT_EQ(nth_child(file, 1)->label.front(), "B");
}

TEST(MenuReader, ErrorsGiveTheirMessageAndLine) {
  // Each description holds one error, and the text expected is everything written to standard
  // error. The two NOTE rows show that the case note comes before the syntax error it may explain.
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"T : MenuBar { Label }",
       "Label must have a label.\nError near line 1 in the menu description built into the "
       "program\n"},
      {"T : MenuBar { PullDownMenu \"P\" {\n DialogBox \"D\" {\n Real }}}",
       "Real must have a label.\nError near line 3 in the menu description built into the "
       "program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { Separator \"S\" } }",
       "Separator cannot have a label.\nError near line 1 in the menu description built into "
       "the program\n"},
      {"T : MenuBar { Label \"L\" }",
       "Label cannot be a child of: MenuBar\nError near line 1 in the menu description built "
       "into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" { ListBox \"L\" List \"Nope\" } } }",
       "There is no List with Ident: Nope\nError in the argument for the List attribute in "
       "ListBox declaration\nError near line 1 in the menu description built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" ident \"x\" }",
       "NOTE: ident looks like Ident, but uses different case.\nsyntax error\nError near line 1 "
       "in the menu description built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" NoLog }",
       "NOTE: NoLog looks like Nolog, but uses different case.\nsyntax error\nError near line 1 in the menu description built into the program\n"},
      {"T : MenuBar { }",
       "syntax error\nError near line 1 in the menu description built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" Width 3 }",
       "The Width attribute cannot be used with PullDown\nError near line 1 in the menu "
       "description built into the program\n"},
      {"T : MenuBar { FixedMenu \"F\" }",
       "The menu item FixedMenu is not yet implemented\nError near line 1 in the menu "
       "description built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { RefJump DialogBox D } }",
       "Cannot set a RefJump on a menuitem of type: PullDown\nError near line 1 in the menu "
       "description built into the program\n"},
      {"T : D : { DialogBox \"D\" { Label \"L\" } } MenuBar { PullDownMenu \"P\" }",
       "There is no RefCopy to: D\nError near line 1 in the menu description built into the "
       "program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { RadioBox \"R\" } }",
       "RadioBox cannot be a child of: PullDown\nError near line 1 in the menu description "
       "built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" { RadioBox \"R\" { RadioButton \"B\" "
       "{ DialogBox \"In\" { Label \"L\" } } } } } }",
       "DialogBox cannot be a child of: RadioButton\nError near line 1 in the menu description "
       "built into the program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" { Text \"T\" Type (\"real\", \"x\") "
       "} } }",
       "Illegal type specification: x\nError in the argument for the Type attribute in "
       "InputField declaration\nError near line 1 in the menu description built into the "
       "program\n"},
      {"T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" { FinalButtons Action (\"Quit\") } "
       "} }",
       "Illegal Action label: Quit   in FinalBtns item\n"
       "The Action attribute cannot be used with FinalButtons\nError near line 1 in the menu "
       "description built into the program\n"},
  };
  for (const Case& c : cases) {
    const Read r = read_text(c.text);
    EXPECT_EQ(r.code, 1) << c.text;
    if (*c.err) {
      EXPECT_EQ(r.err, c.err) << c.text;
    }
  }
  // Read once: every DefineList of a process hangs under one list root.
  const Read no_bar = read_text("T : DefineList \"L\" Ident \"L\"");
  // Reading the whole text without an error is not enough: the missing MenuBar is found at the
  // end, so this report names no line.
  EXPECT_EQ(no_bar.code, 1);
  EXPECT_EQ(no_bar.err, "Error in menu file: the menu description defines no MenuBar\n");
}

TEST(MenuReader, EmptyStringAndStackLimitAreFatal) {
  const Read empty = read_text("T :\nMenuBar { PullDownMenu \"\" }");
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.err, "SCAN:Character constant cannot be empty.Line 2\n");
  std::string deep = "T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" ";
  // 400 nested braces go past the depth the parser's stack allows, and the reading must end with a
  // report instead of running on.
  for (int k = 0; k < 400; ++k) deep += "{ ";
  const Read r = read_text(deep);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("yacc stack overflow\n"), std::string::npos) << r.err;
}

TEST(MenuReader, TooManyVariables) {
  // Names v0 to v186 are all new, so each takes a place in the table beside the predefined ones.
  std::string text = "T :";
  for (int k = 0; k < 187; ++k) text += " v" + std::to_string(k) + " = 1";
  const Read ok = read_text(text + " MenuBar { PullDownMenu \"P\" }");
  EXPECT_EQ(ok.code, 0) << ok.err;  // 13 predefined + 187 = 200
  const Read r = read_text(text + " w = 2 MenuBar { PullDownMenu \"P\" }");
  EXPECT_EQ(r.code, 1);
  // rfind with position 0 tests that the text begins this way; the rest of the position report is
  // left open. The name w is in the message because the variable is refused at its creation.
  EXPECT_EQ(r.err.rfind("Too many variables. Cannot create w\nError near line 1", 0), 0u) << r.err;
}

TEST(MenuRefs, RefCopyPlacesOneDefinitionAtEachReference) {
  // Dlg is defined after the MenuBar, so the references can be served only once the definition has
  // been read. The buttons Before and Between show that a placement stays at the position of its
  // reference and is not appended at the end.
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"P\" {\n"
      "  MenuButton \"Before\"\n"
      "  RefCopy DialogBox Dlg ActTxt \"+One\"\n"
      "  MenuButton \"Between\"\n"
      "  RefCopy DialogBox Dlg ActTxt \"+Two\"\n"
      "  PushButton \"Jump\" { RefJump DialogBox Dlg }\n"
      "} }\n"
      "Dlg : { DialogBox \"Shared\" CbkUpd CBKMsgOK { Label \"L\" } }\n");
  ASSERT_EQ(r.code, 0) << r.err;
  LuMenuItem* p = nth_child(r.menubar, 0);
  // PullDown -> PushButton -> DialogBox, each button where its RefCopy stood.
  EXPECT_EQ(nth_child(p, 0)->label.front(), "Before");
  LuMenuItem* one = nth_child(p, 1);
  EXPECT_EQ(nth_child(p, 2)->label.front(), "Between");
  LuMenuItem* two = nth_child(p, 3);
  LuMenuItem* jump = nth_child(p, 4);
  EXPECT_EQ(nth_child(p, 5), nullptr);
  // Directly under a pull-down menu the copied dialog needs a button to open it, so each RefCopy
  // stands there as a PushButton with the dialog as its first child.
  ASSERT_EQ(one->type, LuItemType::PushButton);
  ASSERT_EQ(two->type, LuItemType::PushButton);
  LuMenuItem* d1 = one->first_child;
  LuMenuItem* d2 = two->first_child;
  ASSERT_NE(d1, nullptr);
  ASSERT_NE(d2, nullptr);
  EXPECT_NE(d1, d2);
  EXPECT_EQ(d1->act_txt, "+One");  // each reference's attributes reach only its placement
  EXPECT_EQ(d2->act_txt, "+Two");
  EXPECT_EQ(d2->first_child->label.front(), "L");  // the subtree is copied
  // The child must be another item, not a shared one, or a change in one placement would show in
  // the other.
  EXPECT_NE(d2->first_child, d1->first_child);
  // Both copies carry the name Dlg; the lookup and the RefJump resolve to the first placement.
  EXPECT_EQ(ui::LuDialogByName("Dlg"), d1);
  EXPECT_EQ(jump->dialog_opened, d1);
  // The dots come from the dialog the button opens and are not part of the label in the
  // description.
  EXPECT_EQ(ui::LuItemLabelText(jump), "Jump...");
}

TEST(MenuRefs, AMenuButtonHoldsItsCopiedDialogThatAButtonElsewhereOpens) {
  // The RefCopy stands inside the braces of a MenuButton, which can hold the dialog itself. ActTxt
  // belongs to the button here, as it is written before the brace.
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"P\" {\n"
      "  MenuButton \"Entry\" ActTxt \"+Ent\" { RefCopy DialogBox Dlg }\n"
      "  MenuButton \"Other\" { DialogBox \"O\" { PushButton \"Jump\" { RefJump DialogBox Dlg } } }\n"
      "} }\n"
      "Dlg : { DialogBox \"Shared\" CbkUpd CBKMsgOK { Label \"L\" } }\n");
  ASSERT_EQ(r.code, 0) << r.err;
  LuMenuItem* entry = nth_child(nth_child(r.menubar, 0), 0);
  ASSERT_EQ(entry->type, LuItemType::MenuButton);
  LuMenuItem* dialog = entry->first_child;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type, LuItemType::DialogBox);  // no button between the entry and its dialog
  EXPECT_EQ(dialog->next, nullptr);
  EXPECT_EQ(ui::LuItemLabelText(entry), "Entry...");
  EXPECT_EQ(ui::LuDialogByName("Dlg"), dialog);
  // The path is the menu P, its second entry Other, the dialog O and then the button Jump, which
  // opens the dialog held by Entry without having a copy of its own.
  LuMenuItem* jump = nth_child(nth_child(nth_child(nth_child(r.menubar, 0), 1), 0), 0);
  EXPECT_EQ(jump->dialog_opened, dialog);
}

TEST(MenuRefs, RefJumpNeedsADialog) {
  // The RefCopy gives S a valid definition as a Selection, so the refusal is about the type of the
  // target and not about an unknown name.
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"P\" { DialogBox \"D\" { RefCopy Selection S PushButton "
      "\"B\" { RefJump DialogBox S } } } }\n"
      "S : { Selection \"Sel\" }");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("RefJump can only refer to a DialogBox\nError near", 0), 0u) << r.err;
}

TEST(MenuRefs, TwentyFirstAttributeOfARefFails) {
  std::string refs;
  // The same attribute 21 times: repeats count toward the limit of 20, even though they set
  // nothing new.
  for (int k = 0; k < 21; ++k) refs += " Nolog";
  const Read r = read_text("T : MenuBar { PullDownMenu \"P\" { RefCopy DialogBox D" + refs +
                           " } }\nD : { DialogBox \"D\" { Label \"L\" } }");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("Too many attributes on Ref: D\nOnly 20 attributes allowed.\nError near", 0),
            0u)
      << r.err;
}

TEST(MenuRefs, CopiesOfADialogServeItsOwnReferences) {
  // The outer dialog is copied twice; its button's reference to the inner
  // dialog (defined later) is served in every copy.
  const Read r = read_text(
      "T : MenuBar { PullDownMenu \"P\" { RefCopy DialogBox Outer RefCopy DialogBox Outer } }\n"
      "Outer : { DialogBox \"Outer\" { PushButton \"Inner\" { RefCopy DialogBox Inner } } }\n"
      "Inner : { DialogBox \"Inner\" { Label \"L\" } }");
  ASSERT_EQ(r.code, 0) << r.err;
  for (int k = 0; k < 2; ++k) {
    // The k-th child of the menu is the button made for the k-th reference, and its first child is
    // that copy of Outer.
    LuMenuItem* outer = nth_child(nth_child(r.menubar, 0), k)->first_child;
    ASSERT_NE(outer, nullptr);
    LuMenuItem* inner_button = outer->first_child;
    ASSERT_NE(inner_button, nullptr);
    ASSERT_NE(inner_button->first_child, nullptr) << k;
    EXPECT_EQ(inner_button->first_child->label.front(), "Inner");
    EXPECT_EQ(inner_button->first_child->next, nullptr);  // no stray mark left
  }
}

class MenuFiles : public testing::Test {
 protected:
  // Include statements in these tests give bare names, while the files lie in the directory that
  // ORVEL_WRK names here. The other two variables are removed so that values from the caller's
  // environment cannot affect a reading.
  void SetUp() override {
    platform::sys::set_env("ORVEL_WRK", dir.path());
    platform::sys::unset_env("ORVEL_MAIN");
    platform::sys::unset_env("ORVEL_OFF");
  }
  Read read_file(const std::string& name) {
    ui::LuMenuSource s;
    // The main file is given by its full path because a source file is opened under exactly its
    // name; reports therefore show that path, but show an include file as it was written.
    s.file = dir.file(name);
    return read_source(s);
  }
  platform::sys::testing::TestDir dir;
};

TEST_F(MenuFiles, ErrorInAnIncludeFileNamesBothFiles) {
  dir.write("main.mnu", "T :\nMenuBar {\n#include \"inc.mnu\"\n}\n");
  dir.write("inc.mnu", "PullDownMenu \"P\" {\n\n\n\n\n\nLabel \"L\" }\n");
  const Read r = read_file("main.mnu");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Label cannot be a child of: PullDown\nError near line 7 in inc.mnu\n"
                   "Included at line 3 in " + dir.file("main.mnu") + "\n");
}

TEST_F(MenuFiles, LinesCountOnAfterAnIncludeEnds) {
  dir.write("main.mnu", "T :\nMenuBar {\n#include \"inc.mnu\"\n\n Label \"L\" }\n");
  dir.write("inc.mnu", "PullDownMenu \"P\"\n\n\n");
  const Read r = read_file("main.mnu");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Label cannot be a child of: MenuBar\nError near line 5 in " +
                       dir.file("main.mnu") + "\n");
}

TEST_F(MenuFiles, MissingIncludeAndCycle) {
  dir.write("main.mnu", "T : MenuBar {\n #include \"gone.mnu\" }\n");
  const Read missing = read_file("main.mnu");
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "Cannot open menu file: gone.mnu\nError near line 2 in " +
                             dir.file("main.mnu") + "\n");
  // a.mnu includes b.mnu, which includes a.mnu again. The first opening used the full path and the
  // second the bare name, so comparing names would not reveal the cycle.
  dir.write("a.mnu", "T : MenuBar {\n#include \"b.mnu\"\n}\n");
  dir.write("b.mnu", "PullDownMenu \"P\"\n#include \"a.mnu\"\n");
  const Read cycle = read_file("a.mnu");
  EXPECT_EQ(cycle.code, 1);
  EXPECT_EQ(cycle.err,
            "Cannot open menu file: a.mnu (it is already being read: an include cycle)\n"
            "Error near line 2 in b.mnu\nIncluded at line 2 in " + dir.file("a.mnu") + "\n");
}

TEST_F(MenuFiles, UnopenableFileFallsBackToTheBuiltInLinesWithAWarning) {
  const Read r = read_file("nowhere.mnu");
  // The fallback is not an error: the status is 0 and the warning goes to standard output, where
  // the test looks for it.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Cannot open menu file: " + dir.file("nowhere.mnu") +
                       "; the menu description built into the program is read instead"),
            std::string::npos)
      << r.out;
  // The name comes from the start of the built-in description, which shows that those lines were
  // really read.
  EXPECT_EQ(ui::menuRoot().app_name, "Keldar");
}

TEST(BuiltinMenu, BuildsItsFrame) {
  // Neither file nor lines is set, which selects the description compiled into the program.
  ui::LuMenuSource s;
  const Read r = read_source(s);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> bar;
  for (LuMenuItem* c = r.menubar->first_child; c; c = c->next) bar.push_back(*c->label.front());
  EXPECT_EQ(bar, (std::vector<std::string>{"File", "Select", "Create", "Assign", "Change", "Define", "Run", "Print",
                                            "Display", "Refresh", "Plot", "View", "View", "Delete", "Set", "Help",
                                            "Debug"}));
  const ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  ASSERT_NE(m.dialog, nullptr);
  // The action text joins the dialog's own part and the suffix passed in; the OK button yields the
  // same first part with "+Acc".
  EXPECT_EQ(ui::LuActionText(m.dialog, "+Upd"), "Initiate+Upd");
  EXPECT_EQ(m.ok->cbk_acc, "KDINIT");
  EXPECT_EQ(ui::LuActionText(m.ok, "+Acc"), "Initiate+Acc");
  EXPECT_EQ(m.name->type_patterns, (ui::LuTextVec{"*.MOD", "Database files (*.MOD)"}));
  // 1 stands for the model database, so the description declared that start-up dialog and not the
  // journal-only one, which would give 0.
  EXPECT_EQ(ui::menuRoot().start_kind, 1);
}

}  // namespace
