/*
 * Feeds tokens, messages and whole dialogs to the journal and compares the written file, the
 * pending tokens and the console output with expected texts. A usual case opens a file in its own
 * test directory, adds tokens, flushes them and reads the file back, often from the size it had
 * after the opening lines. The first argument of the flush keeps a command out of the file; the
 * second tells that the command is complete, so its tokens can go. The open file, the pending
 * tokens, the startup routine and the clock source are shared by the whole run, so the fixture
 * sets the clock before a case and closes, empties and resets them after it.
 */
#include "ui/journal/journal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "platform/sys/alloc.h"
#include "platform/sys/clock.h"
#include "platform/sys/test_dir.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/menu/protocol.h"

namespace {

using platform::sys::testing::TestDir;

// Reads an expected text from the directory in KELDAR_TEST_DATA, or from tests/data below the
// working directory when that is not set. A file that cannot be opened gives an empty string, so a
// wrong directory shows up as a failed comparison with "" and not as an error of its own. Binary
// mode keeps the line ends as they are stored.
std::string golden(const std::string& name) {
  const char* dir = std::getenv("KELDAR_TEST_DATA");
  std::ifstream in(std::string(dir ? dir : "tests/data") + "/journal/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Fixes the local time at 5 March 2024 and the given time of day. The numbers are captured by
// value, because the source stays installed and is called after this function has returned; a
// second call replaces the first, which is how a case lets time pass.
void set_clock(int hour, int minute, int second) {
  platform::sys::set_local_time_source([=] {
    platform::sys::DateTime t;
    t.year = 2024;
    t.month = 3;
    t.day = 5;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
  });
}

// A startup routine that puts program facts into the exchange buffer and reports success by status
// 0. The buffer is ensured before the first put. Installation is left out here; it has a case of
// its own further down.
void startup_info(std::optional<std::string>&, int32_t& status) {
  ui::LuBufEnsure();
  ui::BfPutTxt("Module", "KELDAR");
  ui::BfPutTxt("Version ID", "1.0-01");
  ui::BfPutTxt("Version Date", "01-MAR-2024");
  ui::BfPutTxt("User Name", "tester");
  ui::BfPutTxt("Computer", "rig7");
  ui::BfPutTxt("Oper System", "Linux");
  status = 0;
}

// Blanks every field of the startup record: the registry and the record
// outlive a case, and a case's routine may point into its own locals.
void blank_startup_info(std::optional<std::string>&, int32_t& status) {
  ui::LuBufEnsure();
  // These keys include each one that a startup routine of these cases puts. A key added to such a
  // routine but not here would keep its value and could appear in the opening lines of a later
  // case.
  for (const char* key : {"Module", "Version ID", "Version Date", "Subtitle", "Impl Update", "User Name",
                          "Computer", "Oper System", "Installation", "Access Time"})
    ui::BfPutTxt(key, "");
  status = 0;
}

// Gives n words of five equal letters with one blank between them, starting at word number first.
// The letters wrap after Z, so words(2, 25) is "ZZZZZ AAAAA". The length is 6n - 1 characters,
// which the wrapping case below counts on.
std::string words(int n, int first = 0) {
  std::string s;
  for (int i = first; i < first + n; ++i) {
    if (!s.empty()) s += ' ';
    s += std::string(5, static_cast<char>('A' + i % 26));
  }
  return s;
}

// Items of a small tree for the tokens to address.
struct Items {
  // The four items form one chain, each the parent of the next: bar, a, b, c. The initializers run
  // in the order of declaration and each uses the member before it, so the members cannot be
  // reordered. The depth matters where tokens are dropped, since an item's operation also covers
  // tokens of items below it.
  ui::LuMenuItem* bar = ui::LuMenuItemNew(ui::LuItemType::MenuBar, nullptr);
  ui::LuMenuItem* a = ui::LuMenuItemNew(ui::LuItemType::MenuButton, bar);
  ui::LuMenuItem* b = ui::LuMenuItemNew(ui::LuItemType::PushButton, a);
  ui::LuMenuItem* c = ui::LuMenuItemNew(ui::LuItemType::InputField, b);
};

// Gives each case an empty starting state: a fixed clock, line mode and a directory of its own.
// GoogleTest makes a new fixture object for each case, so files do not carry over, but the
// journal's own state does and has to be put back by TearDown.
class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    // One-digit numbers are chosen on purpose, as they show the padding: the opening line must
    // read 09:07:03.
    set_clock(9, 7, 3);
  }
  // The order matters: closing writes a line with the time, so the fixed clock is taken away last.
  // Closing a journal that is not open does nothing, so cases may also close it themselves.
  void TearDown() override {
    ui::LuJnlClose();
    ui::LuJnlDiscard(-2);  // tokens left without a file would reach the next case
    // A case that installs no routine thus runs either with none at all or with the blank one left
    // by an earlier case. Both must give the same opening lines, or the results would depend on
    // the order of the cases.
    if (ui::LuCbkFind("STARTUPINFO"))
      ui::LuCbkInstall("STARTUPINFO", ui::kCbkInterface, &blank_startup_info);
    platform::sys::set_local_time_source({});
  }
  std::string path(const std::string& name = "run.jnl") const { return dir.file(name); }
  TestDir dir;
};

TEST_F(Journal, SessionFramedByOpeningAndClosingLines) {
  ui::LuCbkInstall("STARTUPINFO", ui::kCbkInterface, &startup_info);
  Items it;
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "NEW"), 1);
  EXPECT_TRUE(ui::LuJnlIsOpen());
  EXPECT_EQ(ui::LuJnlPath(), path());
  ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
  ui::LuJnlAddName(" file ", it.a);
  ui::LuJnlAddName("Open", it.b);
  // The values mix plain words with texts that need quotes: blanks, apostrophes, a colon, an empty
  // text, two dots and leading marks such as ! and %. The quoting case below gives the rule for
  // each kind.
  for (const char* v : {"my model", "O'Neil x", "a:b", "plain", "it's", "'a'", "", "..", "x?", "!ls", "%c"})
    ui::LuJnlAddValue(v, it.c);
  // The second argument is 1, so the command is complete and its tokens leave the pending list
  // once written.
  ui::LuJnlFlush(0, 1);
  EXPECT_TRUE(ui::LuJnlPending().empty());
  // The messages differ in level (1, 2, 0 and -1) and in their line ends: one with an empty last
  // line, one with a single line feed and one with none. They are held as pending tokens and reach
  // the file at the next flush.
  ui::LuJnlMsgCopy(1, "Done.\nTwo lines\n\n");
  ui::LuJnlMsgCopy(2, "Message at level two\n");
  ui::LuJnlMsgCopy(0, "!rm -rf /tmp/x");
  ui::LuJnlMsgCopy(-1, "never recorded\n");
  ui::LuJnlFlush(0, 1);
  // Three minutes pass before the close, so the closing time differs from the opening time and a
  // mix-up of the two would show.
  set_clock(9, 10, 0);
  ui::LuJnlClose();
  EXPECT_FALSE(ui::LuJnlIsOpen());
  EXPECT_EQ(ui::LuJnlPath(), "");
  EXPECT_EQ(dir.read("run.jnl"), golden("session.jnl"));
}

TEST_F(Journal, NewStatusReplacesOtherStatusAppends) {
  dir.write("run.jnl", "old text\n");
  // The status is compared without regard to case: "nEw" replaces the file and "Old" further down
  // appends to it.
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "nEw"), 1);
  ui::LuJnlClose();
  const std::string one = dir.read("run.jnl");
  EXPECT_EQ(one.find("old text"), std::string::npos);
  EXPECT_EQ(dir.read("run.jnl.bak"), "old text\n");  // the replaced file is kept aside
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "Old"), 1);
  ui::LuJnlClose();
  // The clock stands still, so both sessions write the same bytes. An appended file is therefore
  // exactly the first session twice.
  EXPECT_EQ(dir.read("run.jnl"), one + one);
}

TEST_F(Journal, FileThatCannotBeOpenedIsReported) {
  testing::internal::CaptureStderr();
  // The status "old" would append, but the directory does not exist, so the open fails. It returns
  // 0, leaves the journal closed and reports on stderr with the path and the status as the caller
  // gave them.
  EXPECT_EQ(ui::LuJnlOpenPath(dir.file("no/such/dir/x.jnl"), "old"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Cannot open journal file: " + dir.file("no/such/dir/x.jnl") + " with status: old\n");
  EXPECT_FALSE(ui::LuJnlIsOpen());
  ui::LuJnlClose();  // nothing to close
}

TEST_F(Journal, ReopenClosesTheOldFileAndStartsTheNew) {
  ASSERT_EQ(ui::LuJnlOpenPath(path("a.jnl"), "new"), 1);
  dir.write("b.jnl", "earlier\n");
  set_clock(10, 0, 0);
  // The second argument chooses what happens to a file that exists: 0 appends, so "earlier" stays
  // in front, and 1 further down starts the file afresh.
  ASSERT_EQ(ui::LuJnlReopen(path("b.jnl"), 0), 1);
  EXPECT_EQ(ui::LuJnlPath(), path("b.jnl"));
  const std::string frame_open = "%% \n%% Opened   : 05-MAR-2024  10:00:00\n%% \n";
  // The old file gets its closing lines with the time of the reopening, 10:00:00, while its
  // opening lines keep 09:07:03.
  EXPECT_EQ(dir.read("a.jnl"), "%% \n%% Opened   : 05-MAR-2024  09:07:03\n%% \n"
                               "%% \n%% Closed   : 05-MAR-2024  10:00:00\n%% \n");
  // There are no closing lines yet, because b.jnl is still open. Reading it now works only because
  // the journal's text reaches the disk without waiting for the close; many cases here rely on
  // that.
  EXPECT_EQ(dir.read("b.jnl"), "earlier\n" + frame_open);
  // The new path is the one already open. With 1 the file is replaced, so neither "earlier" nor
  // the lines of the first opening or its closing remain.
  ASSERT_EQ(ui::LuJnlReopen(path("b.jnl"), 1), 1);
  EXPECT_EQ(dir.read("b.jnl"), frame_open);
  // The old file is closed before the new one is tried. When the new one fails, the journal is
  // left closed and does not fall back to b.jnl.
  EXPECT_EQ(ui::LuJnlReopen(dir.file("missing/c.jnl"), 1), 0);
  EXPECT_FALSE(ui::LuJnlIsOpen());
}

// The time is passed in, so no clock is set and no fixture is needed. Day, minute and second have
// one digit here and must come out with two; the month is in capitals, and two blanks part the
// date from the time.
TEST(JournalDate, DayMonthYearAndTime) {
  platform::sys::DateTime t;
  t.year = 2014;
  t.month = 12;
  t.day = 1;
  t.hour = 23;
  t.minute = 0;
  t.second = 9;
  EXPECT_EQ(ui::LuJnlDateText(t), "01-DEC-2014  23:00:09");
}

// A text of letters, digits, "-", "_" or a single "." stays bare; the other texts here are put in
// apostrophes with the inner ones doubled. An empty text becomes a quoted blank. A line feed at
// the end is dropped and one inside becomes a blank. A text that already is one quoted token is
// left alone: in 'it''s' the inner apostrophe is doubled, so it passes, while in 'a' b 'c' the one
// after a stands single, so the whole text is quoted again.
TEST(JournalQuoting, Values) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc", "abc"},
      {"SN-curve_2", "SN-curve_2"},
      {"1.5e3", "1.5e3"},
      {"a b", "'a b'"},
      {"it's a", "'it''s a'"},
      {"O'Neil", "'O''Neil'"},   // an apostrophe alone is quoted too
      {"a:b", "'a:b'"},
      {"x;y", "'x;y'"},
      {"(a", "'(a'"},
      {"#", "'#'"},
      {"$x$", "'$x$'"},
      {"!rm", "'!rm'"},
      {"@file", "'@file'"},
      {"50%", "'50%'"},
      {"C:\\work", "'C:\\work'"},
      {"a..b", "'a..b'"},
      {"what?", "'what?'"},
      {"", "' '"},
      {"last\n", "last"},
      {"two\nlines", "'two lines'"},
      {"'ok'", "'ok'"},
      {"'it''s'", "'it''s'"},
      {"''", "''"},
      {"'a' b 'c'", "'''a'' b ''c'''"},  // not one quoted token
      {"'open", "'''open'"},
      {"tab\there", "'tab\there'"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::LuJnlQuoteValue(c.in), c.out) << c.in;
}

TEST_F(Journal, ThirtyWordsWrapAtSeventyEightColumns) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  // The opening lines are skipped by their size, so the comparison covers only what this case
  // writes.
  const std::size_t start = dir.read("run.jnl").size();
  Items it;
  auto thirty = [&] {
    for (int i = 0; i < 30; ++i)
      ui::LuJnlAddToken(std::string(5, static_cast<char>('A' + i % 26)), ui::kJnlWord, it.c);
  };
  // Shown with a command start, the later lines begin with six blanks.
  ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
  thirty();
  // The command start and its blank take 2 characters and twelve words take 71, which makes 73; a
  // thirteenth word would give 79, one more than the limit of 78. Later lines hold 6 + 71 = 77.
  // That splits the thirty words into 12, 12 and 6.
  EXPECT_EQ(ui::LuJnlPendingText(), "# " + words(12) + "\n      " + words(12, 12) + "\n      " +
                                        words(6, 24) + "\n");
  // The shown tokens are cleared so that the written text below starts from an empty list and
  // holds thirty words, not sixty.
  ui::LuJnlDiscard(-2);
  ASSERT_TRUE(ui::LuJnlPending().empty());
  // Written, a line holds at most 78 characters and later lines begin with
  // four blanks.
  thirty();
  ui::LuJnlFlush(0, 1);
  const std::string text = dir.read("run.jnl").substr(start);
  // Without the command start thirteen words fit, 77 characters. The second line has four blanks
  // and twelve words, 75 characters, and one more word would make 81. The last line takes the
  // remaining five.
  EXPECT_EQ(text, words(13) + "\n    " + words(12, 13) + "\n    " + words(5, 25) + "\n");
  std::size_t from = 0;
  // Measures each line from its start to its line feed, which is not counted. The lengths here are
  // 77, 75 and 33.
  while (from < text.size()) {
    const std::size_t lf = text.find('\n', from);
    EXPECT_LE(lf - from, 78u);
    from = lf + 1;
  }
}

TEST_F(Journal, OverlongWordStandsAloneWithoutEmptyLine) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  const std::size_t start = dir.read("run.jnl").size();
  Items it;
  // Ninety characters exceed the line limit by themselves. The word is written whole, and as it
  // already stands at the start of a line, no break is put in front of it. The next word then goes
  // to a continuation line.
  const std::string big(90, 'X');
  ui::LuJnlAddToken(big, ui::kJnlWord, it.c);
  ui::LuJnlAddToken("AB", ui::kJnlWord, it.c);
  ui::LuJnlFlush(0, 1);
  EXPECT_EQ(dir.read("run.jnl").substr(start), big + "\n    AB\n");
}

TEST_F(Journal, DialogLoggingReplacementAndNoLog) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  // A dialog under its button: a field, a radio box, a toggle, a line-mode
  // button and a list box logged on a new line.
  ui::LuMenuItem* bar = ui::LuMenuItemNew(ui::LuItemType::MenuBar, nullptr);
  ui::LuMenuItem* button = ui::LuMenuItemNew(ui::LuItemType::PushButton, bar);
  // The label gives the button its word in the command, so it must be set before the label is read
  // for the prefix below.
  button->label = {"Create"};
  ui::LuMenuItem* dialog = ui::LuMenuItemNew(ui::LuItemType::DialogBox, button);
  auto item = [&](ui::LuItemType type, const char* label, ui::LuMenuItem* parent) {
    ui::LuMenuItem* i = ui::LuMenuItemNew(type, parent);
    i->label = {label};
    return i;
  };
  ui::LuMenuItem* name = item(ui::LuItemType::InputField, "Name", dialog);
  ui::LuMenuItem* status = item(ui::LuItemType::RadioBox, "Status", dialog);
  ui::LuMenuItem* fresh = item(ui::LuItemType::RadioButton, "New", status);
  item(ui::LuItemType::RadioButton, "Old", status);
  ui::LuMenuItem* plot = item(ui::LuItemType::ToggleButton, "Plot", dialog);
  ui::LuMenuItem* apply = item(ui::LuItemType::PushButton, "Apply...", dialog);
  ui::LuMenuItem* curve = item(ui::LuItemType::ListBox, "Curve", dialog);
  // The order in which line mode asks for the items. The view functions below all refer to it or
  // to the items in it, so the walk follows this vector and not the tree.
  const std::vector<ui::LuMenuItem*> order = {name, status, plot, apply, curve};
  // The radio box has no text here because it answers through its chosen button, and the push
  // button has no value at all.
  std::map<const ui::LuMenuItem*, std::string> values = {
      {name, "SN curve 1"}, {plot, "ON"}, {curve, "DNV-C"}};
  ui::LuJnlDialogView view;
  // The two radio buttons are not in the vector, so they are not asked for on their own; only
  // their box is.
  view.needs_input = [&](const ui::LuMenuItem* i) {
    return std::find(order.begin(), order.end(), i) != order.end();
  };
  // Gives the item after i in the vector, and the dialog itself after the last one or for an
  // unknown item. The walk is thus name, status, plot, apply, curve and then the dialog, where it
  // ends.
  view.next_input = [&](const ui::LuMenuItem* i) -> ui::LuMenuItem* {
    const auto at = std::find(order.begin(), order.end(), i);
    return at == order.end() || at + 1 == order.end() ? dialog : *(at + 1);
  };
  view.select = [&](const ui::LuMenuItem* i) { return i == dialog; };
  // Only the radio box has a choice; for other items null means that none is chosen.
  view.chosen = [&](const ui::LuMenuItem* i) { return i == status ? fresh : nullptr; };
  // An item without an entry gives an absent text, which is not the same as an empty one: an empty
  // value would be written as a quoted blank.
  view.value_text = [&](const ui::LuMenuItem* i) -> ui::LuText {
    const auto v = values.find(i);
    return v == values.end() ? ui::LuText{} : ui::LuText{v->second};
  };
  view.line = [&](const ui::LuMenuItem* i) { return i == apply; };
  view.jnl_newline = [&](const ui::LuMenuItem* i) { return i == curve ? 1 : 0; };

  ui::LuJnlAddToken("#", ui::kJnlCommand, bar);
  ui::LuJnlAddName(ui::LuItemLabel(button), button);
  // Logs the dialog behind the two prefix tokens and writes the command itself. No flush follows,
  // yet the pending list is empty.
  EXPECT_EQ(ui::LuJnlLogDialog(name, view), 1);
  EXPECT_TRUE(ui::LuJnlPending().empty());

  // The tokens before a replacement mark give way to the replacement texts.
  ui::LuJnlAddToken("#", ui::kJnlCommand, bar);
  ui::LuJnlAddName("Run", button);
  // The third argument holds the replacement texts. They stand for the whole command up to this
  // point, so neither Run nor Go is to appear in the file.
  ui::LuJnlAddName("Go", apply, {"RUN-ALL", "'x y'"});
  ui::LuJnlFlush(0, 1);

  // A command with a NoLog item leaves only its comment lines.
  plot->no_log = 1;
  ui::LuJnlAddToken("#", ui::kJnlCommand, bar);
  ui::LuJnlAddName("Print", button);
  ui::LuJnlAddText("% kept comment\n");
  ui::LuJnlAddName("Plot", plot);
  ui::LuJnlAddValue("x", plot);
  ui::LuJnlFlush(0, 1);
  // The flag given by the caller does the same.
  ui::LuJnlAddName("Print", button);
  // Here no item of the command is flagged; the 1 in the first argument alone keeps it out of the
  // file.
  ui::LuJnlFlush(1, 1);
  EXPECT_EQ(dir.read("run.jnl"), golden("dialog.jnl"));

  // An item met twice: the command cannot be written in line-mode syntax.
  view.next_input = [&](const ui::LuMenuItem* i) -> ui::LuMenuItem* { return i == name ? plot : name; };
  ui::LuJnlAddToken("#", ui::kJnlCommand, bar);
  ui::LuJnlAddName("Create", button);
  testing::internal::CaptureStdout();
  // The walk now goes from name to plot and back to name. Meeting name a second time stops it, so
  // the call returns 0 instead of running on without end.
  EXPECT_EQ(ui::LuJnlLogDialog(name, view), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "This command does not comply with the rules for line mode syntax.\n"
            "It has not been logged. A Nolog attribute should be used.\n");
  // The refused command is also taken off the pending list, so its prefix cannot get in front of
  // the next command. The file stays as it was.
  EXPECT_TRUE(ui::LuJnlPending().empty());
  EXPECT_EQ(dir.read("run.jnl"), golden("dialog.jnl"));
}

TEST_F(Journal, SelectDialogLogsItsChildrenAsOneCommand) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  const std::size_t start = dir.read("run.jnl").size();
  ui::LuMenuItem* dialog = ui::LuMenuItemNew(ui::LuItemType::DialogBox, nullptr);
  ui::LuMenuItem* f1 = ui::LuMenuItemNew(ui::LuItemType::InputField, dialog);
  ui::LuMenuItem* f2 = ui::LuMenuItemNew(ui::LuItemType::InputField, dialog);
  ui::LuMenuItem* ok = ui::LuMenuItemNew(ui::LuItemType::PushButton, dialog);
  f1->label = {"From"};
  f2->label = {"To"};
  ok->label = {"OK"};
  ui::LuJnlDialogView view;
  // True for each item, the OK button included, and yet the button adds no word to the expected
  // line.
  view.needs_input = [&](const ui::LuMenuItem* i) { return i != nullptr; };
  view.select = [&](const ui::LuMenuItem* i) { return i == dialog; };
  // The second value has a blank in it, so it must come out in apostrophes; the first stays bare.
  view.value_text = [&](const ui::LuMenuItem* i) { return ui::LuText(i == f1 ? "1" : "2 3"); };
  ui::LuJnlAddName("Range", dialog);
  // Logging starts at the dialog itself, not at a first input, and no next_input is given. The
  // children are then taken in the order they were made, each as its label in capitals followed by
  // its value.
  EXPECT_EQ(ui::LuJnlLogDialog(dialog, view), 1);
  EXPECT_EQ(dir.read("run.jnl").substr(start), "RANGE FROM 1 TO '2 3'\n");
  EXPECT_TRUE(ui::LuJnlPending().empty());
}

TEST_F(Journal, LoopRepeatsThePrefixAndAGroupIsWrittenOnce) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  const std::size_t start = dir.read("run.jnl").size();
  Items it;
  // A loop level: each completed input is written with the words before
  // the LOOP, which stays pending.
  ui::LuJnlAddName("Print", it.a);
  // The LOOP token marks where the repeated part begins. It is kept in the pending list but not
  // written, as the expected lines show.
  ui::LuJnlAddToken("LOOP", ui::kJnlLoop, it.b);
  ui::LuJnlAddValue("E1", it.c);
  ui::LuJnlFlush(0, 1);
  // What remains is Print and LOOP. The value E1 is gone after its flush, so the next value is
  // written behind the same prefix.
  ASSERT_EQ(ui::LuJnlPending().size(), 2u);
  ui::LuJnlAddValue("E2", it.c);
  ui::LuJnlFlush(0, 1);
  // Ends the loop level without writing a line: neither the word END nor another PRINT appears in
  // the file.
  ui::LuJnlAddToken("END", ui::kJnlEnd, it.b);
  ui::LuJnlFlush(0, 1);
  ui::LuJnlDiscard(-2);  // leaving the loop level drops it
  // An open group: what was written stays written, and the lines inside
  // the group are indented.
  ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
  // The command start before this name is kept for the pending text and for counting back; the
  // file has no "#" in front of SELECT.
  ui::LuJnlAddName("Select", it.a);
  ui::LuJnlAddToken("(", ui::kJnlDefault, it.b);  // stored as kind 21
  EXPECT_EQ(ui::LuJnlPending().back().kind, ui::kJnlOpen);
  // With 0 as second argument the command is still open. "SELECT (" is written and its tokens
  // stay, marked as written, so the next flush adds only v1 and v2.
  ui::LuJnlFlush(0, 0);
  ui::LuJnlAddValue("v1", it.c);
  ui::LuJnlAddValue("v2", it.c);
  ui::LuJnlFlush(0, 0);
  ui::LuJnlAddToken(")", ui::kJnlDefaults, it.b);
  // The closing parenthesis completes the command, so now the written tokens go as well. It is
  // still indented like the lines inside the group.
  ui::LuJnlFlush(0, 1);
  EXPECT_TRUE(ui::LuJnlPending().empty());
  EXPECT_EQ(dir.read("run.jnl").substr(start), "PRINT E1\nPRINT E2\nSELECT (\n    v1 v2\n    )\n");
}

// A comment inside a loop level stays pending with the words before the
// LOOP; it is written once, at the first flush, not again with every later
// input of the loop.
TEST_F(Journal, CommentInALoopIsWrittenOnce) {
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  const std::size_t start = dir.read("run.jnl").size();
  Items it;
  ui::LuJnlAddName("Print", it.a);
  ui::LuJnlAddText("% first");
  ui::LuJnlAddToken("LOOP", ui::kJnlLoop, it.b);
  // Three rounds are used because the first differs from the rest: only later rounds can show a
  // comment that is written again.
  for (const char* v : {"E1", "E2", "E3"}) {
    ui::LuJnlAddValue(v, it.c);
    ui::LuJnlFlush(0, 1);
  }
  ui::LuJnlAddToken("END", ui::kJnlEnd, it.b);
  ui::LuJnlFlush(0, 1);
  ui::LuJnlDiscard(-2);
  // A comment needs a line of its own, so the first input is broken into PRINT, the comment and E1
  // on a continuation line. The later inputs fit on one line each.
  EXPECT_EQ(dir.read("run.jnl").substr(start), "PRINT\n    % first\n    E1\nPRINT E2\nPRINT E3\n");
}

// The opening lines name the installation, then the computer and the
// operating system, each once. The installation text of the system facts
// carries the computer's name behind the configured name (cut to its
// field), and a lone "," when no installation is configured.
TEST_F(Journal, OpeningLineNamesTheInstallationAndComputerOnce) {
  // The rows give the two facts and the single line expected from them. The computer's name is
  // taken off the end of the installation, even when only its beginning is there: "ri" is
  // recognised as the start of "rig7". With both facts empty there is no line, although the
  // operating system is put in each round.
  struct Case {
    const char* installation;
    const char* computer;
    const char* expected;
  } cases[] = {
      {", vm", "vm", "%% Computer : vm  Linux\n"},
      {",", "rig7", "%% Computer : rig7  Linux\n"},
      {"ACME rig7", "rig7", "%% Computer : ACME  rig7  Linux\n"},
      {"ACME-OFFSHORE-DIVISION ri", "rig7", "%% Computer : ACME-OFFSHORE-DIVISION  rig7  Linux\n"},
      {"ACME", "", "%% Computer : ACME  Linux\n"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // The routine reads the current row through a static pointer, which a lambda without captures
    // may use. The row is local to this case, so the routine must not run after it; TearDown
    // replaces it.
    static const Case* current;
    current = &c;
    ui::LuCbkInstall("STARTUPINFO", ui::kCbkInterface, [](std::optional<std::string>&, int32_t& status) {
      ui::LuBufEnsure();
      ui::BfPutTxt("Module", "KELDAR");
      ui::BfPutTxt("Installation", current->installation);
      ui::BfPutTxt("Computer", current->computer);
      ui::BfPutTxt("Oper System", "Linux");
      status = 0;
    });
    // "new" replaces the file of the row before, so the whole file can be compared and holds just
    // one session.
    ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
    ui::LuJnlClose();
    EXPECT_EQ(dir.read("run.jnl"), "%% \n%% Opened   : 05-MAR-2024  09:07:03\n%% Program  : KELDAR\n" +
                                       std::string(c.expected) + "%% \n%% \n%% Closed   : 05-MAR-2024  09:07:03\n%% \n")
        << c.installation;
  }
}

TEST_F(Journal, DiscardCounts) {
  Items it;
  // Writes the pending tokens as one line, a blank after each. A token without text, such as the
  // open mark, shows as "_".
  auto kinds = [] {
    std::string s;
    for (const ui::LuJnlToken& t : ui::LuJnlPending()) s += t.text.value_or("_") + ' ';
    return s;
  };
  // Empties the list first, because each row leaves a different rest behind. Names are stored in
  // capitals, so a1 shows as A1, while values keep their case.
  auto fill = [&] {
    ui::LuJnlDiscard(-2);
    ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
    ui::LuJnlAddName("a1", it.a);
    ui::LuJnlAddToken("LOOP", ui::kJnlLoop, it.b);
    ui::LuJnlAddName("b1", it.b);
    ui::LuJnlAddOpenMark(it.c);
    ui::LuJnlAddValue("v1", it.b);
    ui::LuJnlAddValue("v2", it.b);
  };
  // Groups, newest first: {v2 v1}, {mark}, {B1}, {LOOP}, {A1}, {#}.
  struct Case {
    // A count above 0 takes that many groups from the newest end: 1 takes v2 and v1 together, as
    // they are neighbouring values of one item, and 2 also takes the mark and B1. 0 goes back to
    // the LOOP and keeps it. -2 goes back through the command start. 7 is more than there are
    // groups and empties the list, and -3 changes nothing.
    int32_t count;
    const char* left;
  } cases[] = {
      {-2, ""},
      {-1, "# A1 LOOP B1 _ "},  // the open mark bounds it
      {0, "# A1 LOOP "},
      {1, "# A1 LOOP B1 _ "},
      {2, "# A1 LOOP "},        // the mark is not counted
      {7, ""},
      {-3, "# A1 LOOP B1 _ v1 v2 "},
  };
  for (const Case& c : cases) {
    fill();
    ui::LuJnlDiscard(c.count);
    EXPECT_EQ(kinds(), c.left) << c.count;
  }
  // Without a command start, -2 empties the list.
  ui::LuJnlDiscard(-2);
  ui::LuJnlAddName("x", it.a);
  ui::LuJnlAddName("y", it.b);
  ui::LuJnlDiscard(-2);
  EXPECT_TRUE(ui::LuJnlPending().empty());
  // Dropping the first group stops before another item.
  ui::LuJnlAddName("x", it.a);
  ui::LuJnlAddName("y", it.b);
  ui::LuJnlAddName("z", it.b);
  // The first group is the one at the newest end. Z and Y belong to the same item and go together;
  // X belongs to another and stays.
  ui::LuJnlDropFirst();
  EXPECT_EQ(kinds(), "X ");
}

// An unfinished operation of a table or selection goes from the journal
// back to where it began, and no further: its values by count, or every
// token back to its "(" or open mark.
TEST_F(Journal, WithdrawnOperationsStopWhereTheyBegan) {
  Items it;
  auto texts = [] {
    std::string s;
    for (const ui::LuJnlToken& t : ui::LuJnlPending()) s += t.text.value_or("_") + ' ';
    return s;
  };
  // The pending list that each row starts from, with "_" for the open mark. The word tokens and
  // the comment belong to b or stand among its tokens, and v1, v2 and v3 belong to c, the item
  // below b.
  const std::string all = "# A1 ( ONLY v1 _ INCLUDE % said v2 v3 ";
  auto fill = [&] {
    ui::LuJnlDiscard(-2);
    ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
    ui::LuJnlAddName("a1", it.a);
    ui::LuJnlAddToken("(", ui::kJnlOpen, it.b);
    ui::LuJnlAddToken("ONLY", ui::kJnlWord, it.b);
    ui::LuJnlAddValue("v1", it.c);
    ui::LuJnlAddOpenMark(it.b);
    ui::LuJnlAddToken("INCLUDE", ui::kJnlWord, it.b);
    ui::LuJnlAddText("% said");
    ui::LuJnlAddValue("v2", it.c);
    ui::LuJnlAddValue("v3", it.c);
    // Checks the start of each row, so a failure in adding tokens is not taken for a failure in
    // dropping them.
    ASSERT_EQ(texts(), all);
  };
  struct Case {
    const char* name;
    // The call under test. Dropping for b also takes tokens of c, because c lies below it;
    // dropping for c stops at the first token of b. Dropping by count takes values only: for c
    // with 5 it removes v3 and v2, steps over the comment and stops at INCLUDE.
    std::function<void()> drop;
    std::string left;
  } cases[] = {
      {"the operation of b back to its open mark", [&] { ui::LuJnlDiscardToOpen(it.b); }, "# A1 ( ONLY v1 _ "},
      {"past one open mark, back to the (", [&] { ui::LuJnlDiscardToOpen(it.b, 1); }, "# A1 ( "},
      {"never past the ( itself", [&] { ui::LuJnlDiscardToOpen(it.b, 5); }, "# A1 ( "},
      {"c's tokens stop at a token of b, which is not below c", [&] { ui::LuJnlDiscardToOpen(it.c); },
       "# A1 ( ONLY v1 _ INCLUDE "},
      {"one value of c", [&] { ui::LuJnlWithdraw(it.c, 1); }, "# A1 ( ONLY v1 _ INCLUDE % said v2 "},
      {"values of c past the comment, not past b's word", [&] { ui::LuJnlWithdraw(it.c, 5); },
       "# A1 ( ONLY v1 _ INCLUDE % said "},
      {"b has no value at the end", [&] { ui::LuJnlWithdraw(it.b, 1); }, all},
  };
  for (const Case& c : cases) {
    // The rows share one expectation, so the name of the row is added to its failure message.
    SCOPED_TRACE(c.name);
    fill();
    c.drop();
    EXPECT_EQ(texts(), c.left);
  }
}

TEST_F(Journal, MessageCopiesAreCommentLinesOnlyWhileOpen) {
  // A message that comes while no file is open is not kept. That differs from a name or value,
  // which stays pending without a file.
  ui::LuJnlMsgCopy(1, "before the journal\n");
  EXPECT_TRUE(ui::LuJnlPending().empty());
  ASSERT_EQ(ui::LuJnlOpenPath(path(), "new"), 1);
  ui::LuJnlMsgCopy(1, "one\ntwo\nthree\n");
  // Three lines give three tokens; the line feed at the end does not add an empty fourth.
  ASSERT_EQ(ui::LuJnlPending().size(), 3u);
  for (const ui::LuJnlToken& t : ui::LuJnlPending()) {
    EXPECT_EQ(t.kind, ui::kJnlComment);
    EXPECT_EQ(t.text->substr(0, 2), "% ");
  }
  // A comment whose text has a line break still gives only comment lines.
  ui::LuJnlAddText("% first\nsecond");
  const std::size_t start = dir.read("run.jnl").size();
  ui::LuJnlFlush(0, 1);
  EXPECT_EQ(dir.read("run.jnl").substr(start), "% one\n% two\n% three\n% first\n% second\n");
}

TEST_F(Journal, WithoutAFileTokensAreMarkedAndDropped) {
  Items it;
  ui::LuJnlAddName("Word", it.a);
  // An unfinished command is marked as written even though there is no file. If a journal is
  // opened later, the flag keeps this part from counting as unwritten.
  ui::LuJnlFlush(0, 0);
  ASSERT_EQ(ui::LuJnlPending().size(), 1u);
  EXPECT_TRUE(ui::LuJnlPending().front().written);
  ui::LuJnlFlush(0, 1);
  EXPECT_TRUE(ui::LuJnlPending().empty());
}

TEST_F(Journal, TokenWithoutMemoryIsReportedAndLost) {
  Items it;
  // The failure strikes one allocation under this name. The first name below is lost with a
  // message that shows it in capitals, and the second is stored as usual.
  platform::sys::inject_alloc_failure("LuJnlToken");
  testing::internal::CaptureStderr();
  ui::LuJnlAddName("Lost", it.a);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "No memory available.\nCannot store \"LOST\" for logging\n");
  EXPECT_TRUE(ui::LuJnlPending().empty());
  ui::LuJnlAddName("Kept", it.a);
  EXPECT_EQ(ui::LuJnlPending().size(), 1u);
}

TEST_F(Journal, PendingLinesShowTheCommand) {
  Items it;
  ui::LuJnlAddToken("#", ui::kJnlCommand, it.bar);
  ui::LuJnlAddName("file", it.a);
  ui::LuJnlAddText("% not shown");
  // A line break is a token without text. It shows as a new line with six blanks before the next
  // word, while the comment before it is left out.
  ui::LuJnlAddToken(std::nullopt, ui::kJnlLineBreak, it.b);
  ui::LuJnlAddToken(")", ui::kJnlDefaults, it.b);
  testing::internal::CaptureStdout();
  ui::LuJnlPendingLines();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "# FILE\n      )\n");
}

}  // namespace
