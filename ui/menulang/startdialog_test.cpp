/*
 * Reads small menu descriptions under a fresh Root item and checks the file name, status,
 * extension and messages that the start-up dialog gives. Every test goes through read, which
 * parses the command-line options first, because the dialog fills its fields from them while the
 * description is read. The dialog model is shared by the whole process, so a test must look at it
 * before the next read replaces its contents. The tests that need real files make a scratch
 * directory under /tmp and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/journal/journal.h"
#include "ui/menu/menuitem.h"
#include "ui/menulang/menuread.h"
#include "ui/sysenv/options.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;

struct Tree {
  LuMenuItem* root = nullptr;
  std::string err;
};

// Reads a description given as text under a fresh Root item.
Tree read(const std::string& text, std::vector<std::string> args = {}) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  // Turns the end of the program into an exception, which a test can catch to see the exit code.
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  // The first argument is the program name, so the options start after it.
  args.insert(args.begin(), "keldar");
  ui::LuArgsParse(static_cast<int>(args.size()), args);
  // Static, so that the text outlives this call; the next read overwrites it.
  static std::vector<std::string> lines;
  static std::vector<const char*> ptrs;
  lines.clear();
  ptrs.clear();
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The pointers are taken only once all lines are stored, since a growing vector moves its
  // strings and would leave earlier pointers dangling.
  for (const std::string& l : lines) ptrs.push_back(l.c_str());
  // The null pointer marks the end of the lines.
  ptrs.push_back(nullptr);
  ui::LuMenuSource s;
  s.lines = ptrs.data();
  Tree t;
  t.root = ui::LuMenuItemNew(LuItemType::Root, nullptr);
  // The main window is made before reading, so that the dialog becomes the root's second child,
  // where the lookups expect it.
  LuMenuItem* main = ui::LuMenuItemNew(LuItemType::MainWindow, t.root);
  testing::internal::CaptureStderr();
  ui::LuMenuReadSource(main, s);
  t.err = testing::internal::GetCapturedStderr();
  return t;
}

// The first line gives the application name, Model, and UpperCase makes the journal extension
// .JNL.
const char* const kDbs = "Model :\nOrvelDbs ActTxt \"Initiate\" UpperCase\nMenuBar { PullDownMenu \"Help\" }\n";

TEST(StartDialog, FileNameOfPrefixAndName) {
  // The second prefix ends in its own backslash, as the parts are joined without a separator.
  struct Case {
    std::vector<std::string> args;
    const char* file;
    const char* status;
  } cases[] = {
      {{"/NAME=MYMODEL"}, "MYMODEL", "New"},  // blank prefix, no status chosen
      {{"/PREFIX=C:\\work\\", "/NAME=MYMODEL", "/STATUS=OLD"}, "C:\\work\\MYMODEL", "Old"},
  };
  for (const Case& c : cases) {
    const Tree t = read(kDbs, c.args);
    EXPECT_EQ(ui::LuJnlDbsFilename(t.root).value_or("-"), c.file);
    EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), c.status);
    EXPECT_EQ(ui::LuJnlExtension(), ".JNL");
  }
}

// The name part falls back to Model from the description, so "/tmp/" gives "/tmp/Model".
TEST(StartDialog, WithoutANameOptionTheApplicationName) {
  const Tree t = read(kDbs, {"/PREFIX=/tmp/", "/STATUS=NEW"});
  EXPECT_EQ(ui::LuJnlDbsFilename(t.root).value_or("-"), "/tmp/Model");
  EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), "New");
}

TEST(StartDialog, WithoutTheDialogTheApplicationNameAndNew) {
  // With no Orvel keyword the root has no dialog as its second child, and both lookups take their
  // fallbacks.
  const Tree t = read("Model :\nMenuBar { PullDownMenu \"Help\" }\n");
  EXPECT_EQ(ui::LuJnlDbsFilename(t.root).value_or("-"), "Model");
  EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), "New");
  EXPECT_EQ(ui::LuJnlExtension(), ".jnl");
}

// The journal opened from the dialog: its path is the dialog's file name with
// the journal extension; Old appends to what the file holds, New starts it
// afresh (keeping the old one as .bak).
TEST(StartDialog, JournalOpenedFromTheDialogsFileAndStatus) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char dir_template[] = "/tmp/keldar-jnlopen-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = std::string(dir_template) + "/";
  // The extension is upper case because the description in kDbs sets UpperCase.
  const std::string path = dir + "J.JNL";
  // A file that cannot be opened reads as empty text.
  const auto contents = [&] {
    std::FILE* f = std::fopen(path.c_str(), "r");
    std::string text;
    if (!f) return text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  };
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("% earlier session\n", f);
    std::fclose(f);
  }
  const Tree old_tree = read(kDbs, {"/PREFIX=" + dir, "/NAME=J", "/STATUS=OLD"});
  ASSERT_EQ(ui::LuJnlOpen(old_tree.root), 1);
  // Closed before the file is read back, so that buffered output has reached it.
  ui::LuJnlClose();
  const std::string appended = contents();
  // Finding the old line at position 0 shows it was kept, and the larger size below shows that
  // something was added after it.
  EXPECT_EQ(appended.rfind("% earlier session\n", 0), 0u);
  EXPECT_GT(appended.size(), std::string("% earlier session\n").size());

  const Tree new_tree = read(kDbs, {"/PREFIX=" + dir, "/NAME=J", "/STATUS=NEW"});
  ASSERT_EQ(ui::LuJnlOpen(new_tree.root), 1);
  ui::LuJnlClose();
  EXPECT_EQ(contents().find("% earlier session"), std::string::npos);

  // The directory does not exist, so the journal cannot be opened and the call returns 0.
  const Tree missing = read(kDbs, {"/PREFIX=" + dir + "no/such/", "/NAME=J", "/STATUS=OLD"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::LuJnlOpen(missing.root), 0);
  testing::internal::GetCapturedStderr();
  std::filesystem::remove_all(dir);
}

// STATUS=UNKNOWN chooses Old for a file that exists (its extension in
// either case) and New for one that does not; the other values as given.
TEST(StartDialog, StatusUnknownIsOldForAnExistingFileElseNew) {
  char dir_template[] = "/tmp/keldar-unknown-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = std::string(dir_template) + "/";
  // Empty files are enough, since only their existence is tested. UP has just the upper-case
  // extension, which on a case-sensitive file system is found by the second try.
  for (const char* made : {"LOW.mod", "UP.MOD", "JUST.JNL"}) std::fclose(std::fopen((dir + made).c_str(), "w"));
  struct Case {
    const char* name;
    const char* status;
    const char* chosen;
  } cases[] = {
      {"LOW", "UNKNOWN", "Old"}, {"UP", "unknown", "Old"}, {"NONE", "UNKNOWN", "New"},
      {"JUST", "UNKNOWN", "New"},  // only its journal: the database is made
      {"LOW", "NEW", "New"},       {"NONE", "OLD", "Old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.status);
    const Tree t = read(kDbs, {"/PREFIX=" + dir, std::string("/NAME=") + c.name, std::string("/STATUS=") + c.status});
    EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), c.chosen);
    const std::string told = ui::LuJnlDbsStatusOption(1).value_or("-");
    // Compared without regard to case, because a plain value comes back as typed: NEW from the
    // option, New from the dialog's button.
    EXPECT_TRUE(ui::LuStrEqualNoCase(told, c.chosen)) << told;
  }
  std::filesystem::remove_all(dir);
}

TEST(StartDialog, UpperCaseTwiceChangesThePatternsOnce) {
  // The second UpperCase finds the flag already set and leaves the patterns alone.
  const Tree t = read("Model :\nOrvelJnl UpperCase UpperCase\nMenuBar { PullDownMenu \"Help\" }\n");
  ASSERT_NE(ui::jnlDbsModel().name, nullptr);
  EXPECT_EQ(ui::jnlDbsModel().name->type_patterns,
            (ui::LuTextVec{"*.JNL", "Journal files (*.JNL)"}));
  EXPECT_EQ(ui::LuJnlExtension(), ".JNL");
}

TEST(StartDialog, SetStatusOnlyWhilePresentedAndOnlyToAButton) {
  const Tree t = read(kDbs, {"/NAME=M"});
  ui::LuJnlDbsSetStatus("Old");  // not presented: nothing happens
  EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), "New");
  // Set by hand here, as the test does not present the dialog.
  ui::jnlDbsModel().status_settable = true;
  ui::LuJnlDbsSetStatus("old");
  EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), "Old");
  testing::internal::CaptureStdout();
  // No button has this label, so the warning is printed and Old stays chosen.
  ui::LuJnlDbsSetStatus("Scratch");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Attempt to set illegal file status using"), std::string::npos) << out;
  EXPECT_NE(out.find("Setting ignored.\n"), std::string::npos) << out;
  EXPECT_EQ(ui::LuJnlDbsStatus(t.root).value_or("-"), "Old");
}

TEST(StartDialog, ADialogWithoutItsFieldsEndsTheProgramWithAFailure) {
  const Tree t = read(kDbs, {"/NAME=M"});
  LuMenuItem* dialog = t.root->first_child->next;
  ASSERT_EQ(dialog->type, LuItemType::DialogBox);
  // The button row has an empty label list and an entry may be null, so both are checked before
  // the text is compared.
  for (LuMenuItem* c = dialog->first_child; c; c = c->next)
    if (c->label.size() && c->label.front() && *c->label.front() == "Prefix") c->label = {"Other"};
  testing::internal::CaptureStderr();
  // Stays 0 if nothing is thrown, which fails the check on the code below.
  int code = 0;
  try {
    ui::LuJnlDbsFilename(t.root);
  } catch (const platform::sys::StopRequested& s) {
    code = s.code;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // Only Prefix is named, since the Name field is still found.
  EXPECT_NE(err.find("FATAL ERROR found in LuJnlDbsFilename\nCannot find Prefix MenuItem in OrvelJnl/Dbs dialog box\n"),
            std::string::npos) << err;
}

}  // namespace
