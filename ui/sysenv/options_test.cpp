#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/sysenv/options.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/sys/alloc.h"

namespace {

// The option store lives for the run; each case starts with a new one, as a
// program starts with no options given.
class FreshOptions : public ::testing::Test {
 protected:
  // Assigning a whole new SystemEnvironment clears more than the entries: message level,
  // option-file mode, pending message, positional count, the lazily built table and the message
  // box handler go back to their defaults too.
  void SetUp() override { ui::systemEnvironment() = ui::SystemEnvironment{}; }
  // Resetting afterwards as well keeps a handler that captured a test's locals from staying
  // installed when an ASSERT leaves the test early.
  void TearDown() override { ui::systemEnvironment() = ui::SystemEnvironment{}; }
};
using MessageBox = FreshOptions;
using OptionFile = FreshOptions;
using OptionParser = FreshOptions;
using OptionStore = FreshOptions;
using OptionTable = FreshOptions;

// LuOptionAdd returns the entry's index, so 0 here means the first entry. The text "7" is
// converted on reading, because the entry is a name with ivalue 0.
TEST_F(OptionStore, FreeOptionReadBackAsInteger) {
  ASSERT_EQ(ui::LuOptionAdd("MYSETTING", ui::kOptionName, 0, 0.0, "7"), 0);
  // Starting from a value that is not one of the statuses shows that the call really sets it.
  int status = -5;
  EXPECT_EQ(ui::LuOptionInt("MYSETTING", status), 7);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ui::LuOptionInt("mys", status), 7);  // abbreviated, case ignored
  EXPECT_EQ(status, 0);
}

// Trailing blanks are accepted but a leading one is not, and a D exponent counts as long as the
// result is whole: 1.5D3 gives 1500, while 2.5 is refused. 3e9 does not fit int32_t. 2147483647 is
// refused although it would fit, so the accepted range ends below the type's maximum. Each refusal
// gives value 0 with status -1.
TEST_F(OptionStore, IntegerReadingTable) {
  struct Case {
    const char* text;
    int status;
    int32_t value;
  } cases[] = {
      {"12", 0, 12}, {"-3", 0, -3}, {"+4", 0, 4}, {"1.5D3", 0, 1500}, {"7  ", 0, 7},
      {"12a", -1, 0}, {"2.5", -1, 0}, {"3e9", -1, 0}, {" 12", -1, 0}, {"", -1, 0},
      {"2147483647", -1, 0}, {"-2147483646", 0, -2147483646}, {"inf", -1, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The closing X keeps one name from being the beginning of another: OPT1 would begin OPT10,
    // but OPT1X does not begin OPT10X.
    const std::string name = std::string("OPT").append(std::to_string(i++)).append("X");
    ui::LuOptionAdd(name, ui::kOptionText, 0, 0.0, c.text);
    int status = 99;
    EXPECT_EQ(ui::LuOptionInt(name, status), c.value);
    EXPECT_EQ(status, c.status);
  }
}

// Abbreviations are settled against the stored names. PARENT begins both entries and is ambiguous,
// PARENT-NET fits only PARENT-NETADDR, and PARENT-NO only PARENT-NODE. The two value readers
// report the ambiguity as status 2, whereas LuOptionGiven has no status and answers 0, the same as
// for a name that is not stored.
TEST_F(OptionStore, WholeNumberKindGivesItsInteger) {
  ui::LuOptionAdd("PARENT-NETADDR", ui::kOptionWhole, 4711, 0.0, "4711");
  ui::LuOptionAdd("PARENT-NODE", ui::kOptionName, 0, 0.0, "host");
  int status = 0;
  EXPECT_EQ(ui::LuOptionInt("PARENT-NET", status), 4711);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ui::LuOptionInt("PARENT", status), 0);
  EXPECT_EQ(status, 2);  // ambiguous
  EXPECT_FALSE(ui::LuOptionText("PARENT", status).has_value());
  EXPECT_EQ(status, 2);
  EXPECT_EQ(ui::LuOptionGiven("PARENT"), 0);
  EXPECT_EQ(ui::LuOptionGiven("PARENT-NO"), 1);
}

// Status 1 stands for several situations: an empty store, an entry without text, no name passed,
// and a name that is not stored. Only LuOptionGiven tells the entry without text apart, since it
// answers 1 for it.
TEST_F(OptionStore, AbsentNamesAndEntriesWithoutText) {
  int status = 0;
  EXPECT_FALSE(ui::LuOptionText("MENUFILE", status).has_value());
  EXPECT_EQ(status, 1);  // nothing stored at all
  ui::LuOptionAdd("MENUFILE", ui::kOptionText, 0, 0.0, std::nullopt);
  EXPECT_FALSE(ui::LuOptionText("MENUFILE", status).has_value());
  EXPECT_EQ(status, 1);  // stored without text
  EXPECT_EQ(ui::LuOptionInt("MENUFILE", status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(ui::LuOptionText(std::nullopt, status).has_value());
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(ui::LuOptionText("HELPFILE", status).has_value());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui::LuOptionGiven("MENUFILE"), 1);
  EXPECT_EQ(ui::LuOptionGiven(std::nullopt), 0);
}

TEST_F(OptionStore, CommandLineWinsOverOptionFileLaterCommandLineValueWins) {
  ui::LuOptionAdd("NAME", ui::kOptionText, 0, 0.0, "first");
  ui::LuOptionAdd("name", ui::kOptionText, 0, 0.0, "second");  // whole name, case ignored
  int status = 0;
  EXPECT_EQ(ui::LuOptionText("NAME", status).value_or("?"), "second");
  // One entry after two additions proves that the second replaced the first, whatever the case of
  // the name.
  EXPECT_EQ(ui::optionStore().entries.size(), 1u);
  ui::LuOptionFileMode(true);
  // The result is the index of the existing entry even though its value is kept, so a caller
  // cannot tell from it that the new value was dropped.
  EXPECT_EQ(ui::LuOptionAdd("NAME", ui::kOptionText, 0, 0.0, "from file"), 0);
  EXPECT_EQ(ui::LuOptionText("NAME", status).value_or("?"), "second");
  ui::LuOptionAdd("PREFIX", ui::kOptionText, 0, 0.0, "/data/");  // new names are still taken
  EXPECT_EQ(ui::LuOptionText("PREFIX", status).value_or("?"), "/data/");
  ui::LuOptionFileMode(false);
}

TEST_F(OptionStore, HundredAndFirstNameIsRefused) {
  // The names K0 to K99 fill the store exactly, and each call must return the next index, 0 to 99.
  for (int i = 0; i < ui::kOptionStoreMax; ++i)
    ASSERT_EQ(ui::LuOptionAdd(std::string("K").append(std::to_string(i)), ui::kOptionName, 0, 0.0, "v"), i);
  // A full store only sets the pending message here; nothing is written until the parser or
  // LuOptionPendingWrite does so.
  EXPECT_EQ(ui::LuOptionAdd("ONE-TOO-MANY", ui::kOptionName, 0, 0.0, "v"), -2);
  EXPECT_EQ(ui::LuOptionPending().value_or("?"),
            "Too many command line arguments. Max 100 allowed.\n");
  // Through the parser the refusal is written and counted.
  testing::internal::CaptureStdout();
  // The -2 of the store becomes one parser error. The message appears once, although the direct
  // call above had already left the same text pending.
  EXPECT_EQ(ui::LuArgsParseLine("/ANOTHER=1"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Cmd.Line: Too many command line arguments. Max 100 allowed.\n");
  // An existing name can still be given a new value.
  EXPECT_EQ(ui::LuOptionAdd("K5", ui::kOptionName, 0, 0.0, "w"), 5);
  int status = 0;
  // K5 also begins K50 to K59, yet the lookup is not ambiguous: a name that matches in full goes
  // before abbreviations.
  EXPECT_EQ(ui::LuOptionText("K5", status).value_or("?"), "w");
}

// The echo comes from LuOptionAdd itself, so entries added without the parser show up too. An
// entry without text is echoed as "(Not specified)".
TEST_F(OptionStore, LevelTwoEchoesEveryEntry) {
  ui::LuOptionSetLevel(2);
  testing::internal::CaptureStdout();
  ui::LuOptionAdd("HELPFILE", ui::kOptionText, 0, 0.0, "k.hlp");
  ui::LuOptionAdd("MENUFILE", ui::kOptionText, 0, 0.0, std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "     /HELPFILE = k.hlp\n     /MENUFILE = (Not specified)\n");
}

TEST_F(MessageBox, ConsoleStandInWritesTitleAndTrimmedText) {
  struct Case {
    int32_t cls;
    const char* expected;
  } cases[] = {
      {100, "Information: Error opening a.MLG\n"}, {101, "Warning: Error opening a.MLG\n"},
      {102, "Error: Error opening a.MLG\n"},       {110, "Help: Error opening a.MLG\n"},
      {7, "Message: Error opening a.MLG\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    testing::internal::CaptureStderr();
    // The text is padded with four blanks and three NUL characters, and both kinds must be cut.
    // The NULs are built by count because a plain literal would end at the first one.
    ui::wimsgbox(c.cls, std::string("Error opening a.MLG") + "    " + std::string(3, '\0'));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

TEST_F(MessageBox, FrontEndHandlerReplacesStandIn) {
  std::vector<std::string> seen;
  // The handler holds a reference to seen, so it must be removed before seen goes out of scope.
  ui::set_message_box_handler([&](int32_t cls, std::string_view title, std::string_view text) {
    seen.push_back(std::to_string(cls) + "|" + std::string(title) + "|" + std::string(text));
  });
  testing::internal::CaptureStderr();
  ui::wimsgbox(102, "disk full   ");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(seen.size(), 1u);
  // The handler receives the finished title for class 102 and the text with its trailing blanks
  // already cut.
  EXPECT_EQ(seen[0], "102|Error|disk full");
  ui::MessageBoxHandler old = ui::set_message_box_handler(nullptr);
  EXPECT_TRUE(static_cast<bool>(old));
}

// What the option store holds for a name: its text and integer, or "-".
std::string stored(const char* name) {
  // The name is compared exactly, without abbreviation or case folding as in the store's own
  // lookups. It therefore also checks the spelling under which an entry was kept, such as
  // INTERFACE for /INTERF.
  for (const ui::LuOptionEntry& e : ui::optionStore().entries)
    if (e.name == name) return e.text.value_or("<none>") + "|" + std::to_string(e.ivalue);
  return "-";
}

// For a keyword the text becomes the table's spelling and the integer its index in the row:
// /HEADER=sh gives SHORT and 1. An unlisted value such as XYZ is kept as written with -1 and is no
// error. A switch gives ON with 1 or OFF with 0. A real number leaves the integer at 0, as its
// value goes into rvalue, which stored() does not show. An ambiguous keyword value stores nothing,
// yet adds no error and writes nothing.
TEST_F(OptionParser, CaseTable) {
  struct Case {
    const char* line;
    int errors;
    const char* name;   // the option to look at afterwards
    const char* value;  // stored() of it
    const char* out;    // what the parser wrote
  } cases[] = {
      {"/INTERF=line", 0, "INTERFACE", "LINE|0", ""},
      {"-l", 0, "INTERFACE", "LINE|0", ""},
      {"-LINE", 0, "INTERFACE", "LINE|0", ""},
      {"-lx", 1, "INTERFACE", "-", "Cmd.Line: -l must stand by itself.\n"},
      {"-LINEX", 1, "INTERFACE", "-", "Cmd.Line: -LINE must stand by itself.\n"},
      {"/NOHEAD", 0, "HEADER", "NONE|0", ""},
      {"/HEADER=sh", 0, "HEADER", "SHORT|1", ""},
      {"/NOINTERFACE", 1, "INTERFACE", "-",
       "Cmd.Line: Negation (/NOINTERFACE) of /INTERFACE is not allowed.\n"},
      {"/STATUS=n", 0, "STATUS", "NEW|1", ""},
      {"/STATUS=XYZ", 0, "STATUS", "XYZ|-1", ""},
      {"/STATUS", 1, "STATUS", "-", "Cmd.Line: /STATUS must have a value.\n"},
      {"/PARENT-NETADDR=12a", 1, "PARENT-NETADDR", "-",
       "Cmd.Line: /PARENT-NETADDR(=12a) must have an integer value.\n"},
      {"/PARENT-NETADDR", 1, "PARENT-NETADDR", "-",
       "Cmd.Line: /PARENT-NETADDR must have an integer value.\n"},
      {"/PARENT-NETADDR=4711", 0, "PARENT-NETADDR", "4711|4711", ""},
      {"/EYEDIR-X=1.5D1", 0, "EYEDIR-X", "1.5D1|0", ""},
      {"/EYEDIR-X=east", 1, "EYEDIR-X", "-",
       "Cmd.Line: /EYEDIR-X(=east) must have a numerical value.\n"},
      {"/FORCED-EXIT", 0, "FORCED-EXIT", "ON|1", ""},
      {"/NOFORCED", 0, "FORCED-EXIT", "OFF|0", ""},
      {"/NAME='my model'", 0, "NAME", "my model|0", ""},
      {"/NAME = \"a b\"", 0, "NAME", "a b|0", ""},
      {"/NAME=''", 0, "NAME", "|0", ""},
      {"/MYSETTING=7", 0, "MYSETTING", "7|0", ""},
      {"/PR", 1, "PREFIX", "-", "Cmd.Line: Ambiguous match: /PR has been ignored.\n"},
      {"/", 1, "PREFIX", "-", "Cmd.Line: Missing command line argument after / \n"},
      {"/NAME= /PREFIX=p", 1, "PREFIX", "-", "Cmd.Line: Missing value after /NAME= \n"},
      {"/DISPLAY-DEVICE=SVGA", 0, "DISPLAY-DEVICE", "-", ""},  // ambiguous: refused silently
      {"/DISPLAY-DEVICE=svga-1", 0, "DISPLAY-DEVICE", "SVGA-1024x768|6", ""},
      // A value ends at white space only: paths keep their slashes. A "/"
      // right after a name without a value still starts the next option.
      {"/NOHEAD/PREFIX=out/", 0, "PREFIX", "out/|0", ""},
      {"/NOHEAD/PREFIX=out/", 0, "HEADER", "NONE|0", ""},
      {"/COMMAND-FILE=/data/run/x.cmd", 0, "COMMAND-FILE", "/data/run/x.cmd|0", ""},
      {"/MENUFILE=dir/x.mnu /NOHEAD", 0, "MENUFILE", "dir/x.mnu|0", ""},
      {"/MENUFILE=dir/x.mnu /NOHEAD", 0, "HEADER", "NONE|0", ""},
      {"/MENUFILE=/a/b.mnu/NOHEAD", 0, "MENUFILE", "/a/b.mnu/NOHEAD|0", ""},
      {"/MENUFILE=/a/b.mnu/NOHEAD", 0, "HEADER", "-", ""},
      {"models/run1.kvn /NOHEAD", 0, "ARG1", "models/run1.kvn|0", ""},
      {"", -1, "PREFIX", "-", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without a new store for each row, values of earlier rows would remain: /NOINTERFACE expects
    // no INTERFACE entry, but the first row stores one.
    ui::systemEnvironment().options = ui::LuOptionStore{};
    testing::internal::CaptureStdout();
    EXPECT_EQ(ui::LuArgsParseLine(c.line), c.errors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(stored(c.name), c.value);
  }
}

// The fourth word is not an error, but it gets no ARG4 entry.
TEST_F(OptionParser, PositionalArgumentsAreTheFirstThree) {
  EXPECT_EQ(ui::LuArgsParseLine("one two three four"), 0);
  EXPECT_EQ(stored("ARG1"), "one|0");
  EXPECT_EQ(stored("ARG2"), "two|0");
  EXPECT_EQ(stored("ARG3"), "three|0");
  EXPECT_EQ(stored("ARG4"), "-");
}

TEST_F(OptionParser, TheSecondValueOnTheCommandLineWins) {
  EXPECT_EQ(ui::LuArgsParseLine("/NAME=a /NAME=b"), 0);
  EXPECT_EQ(stored("NAME"), "b|0");
}

TEST_F(OptionParser, ArgInfoSetsTheMessageLevel) {
  testing::internal::CaptureStdout();
  // The level drops to 0 as soon as ARGINFO is stored, so the missing value of /STATUS later on
  // the same line already goes unwritten. The error count does not depend on the level.
  EXPECT_EQ(ui::LuArgsParseLine("/ARGINFO=NONE /STATUS"), 1);  // counted, not written
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ui::LuOptionLevel(), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuArgsParseLine("/ARGINFO=all /PREFIX=x"), 0);
  // The level changes once ARGINFO is stored, so only what follows is echoed.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "     /PREFIX = x\n");
}

TEST_F(OptionParser, ArgumentVectorKeepsBlanksAndSlashesInsideAnArgument) {
  // Each element is one token, so blanks in a value need no quotes. One element can still hold two
  // options: in /NOHEAD/STATUS=old the first has no value, so the next slash starts another.
  const std::string argv[] = {"KELDAR", "/NAME=my model", "/MENUFILE=/tmp/a b/x.mnu", "-l",
                              "/NOHEAD/STATUS=old", "input file"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuArgsParse(6, argv), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(stored("EXECUTABLE"), "KELDAR|0");
  EXPECT_EQ(stored("NAME"), "my model|0");
  EXPECT_EQ(stored("MENUFILE"), "/tmp/a b/x.mnu|0");
  EXPECT_EQ(stored("INTERFACE"), "LINE|0");
  EXPECT_EQ(stored("HEADER"), "NONE|0");
  EXPECT_EQ(stored("STATUS"), "OLD|0");
  EXPECT_EQ(stored("ARG1"), "input file|0");
  // The kept line joins the arguments with blanks and adds no quotes, so the original argument
  // boundaries cannot be recovered from it.
  EXPECT_EQ(ui::LuOptionCommandLine(),
            " KELDAR /NAME=my model /MENUFILE=/tmp/a b/x.mnu -l /NOHEAD/STATUS=old input file");
}

TEST_F(OptionParser, ErrorsAreCountedAndSummed) {
  const std::string argv[] = {"KELDAR", "-lx", "/STATUS", "/PARENT-NETADDR=x"};
  testing::internal::CaptureStdout();
  // The three errors are the text after -l, the missing value of /STATUS and the x that is no
  // whole number; each is counted and parsing goes on with the next argument.
  EXPECT_EQ(ui::LuArgsParse(4, argv), 3);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Cmd.Line: -l must stand by itself.\n"), std::string::npos);
  EXPECT_NE(out.find("3 errors in parsing of command line arguments.\n"), std::string::npos);
  const std::string one[] = {"KELDAR", "/STATUS"};
  testing::internal::CaptureStdout();
  // The count starts again with each call, giving 1 and not 4, and the summary then uses the
  // singular.
  EXPECT_EQ(ui::LuArgsParse(2, one), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find(
                "1 error in parsing of command line arguments.\n"),
            std::string::npos);
}

TEST_F(OptionParser, OutOfMemoryForTheCommandLine) {
  const std::string argv[] = {"KELDAR", "/NAME=x"};
  // The failure is requested under the name LuArgsParse. The parse then returns -99 instead of an
  // error count, and the memory message is the only output, without a summary line.
  platform::sys::inject_alloc_failure("LuArgsParse");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuArgsParse(2, argv), -99);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "OUT OF MEMORY\n");
}

// Rows are checked by index, so inserting or removing one ahead of a checked row fails here. The
// order inside a row's values matters as well, because the index of a keyword value is what the
// store keeps: NEW gives 1 as the second value of STATUS.
TEST_F(OptionTable, ThirtyFourRowsInTheirOrder) {
  const auto& t = ui::LuOptionTable();
  ASSERT_EQ(t.size(), 34u);
  EXPECT_STREQ(t[0].name, "EXECUTABLE");
  EXPECT_STREQ(t[6].name, "INTERFACE");
  EXPECT_STREQ(t[30].name, "NETDEBUG");
  EXPECT_STREQ(t[33].name, "INPUT-FILE");
  EXPECT_EQ(t[8].values.size(), 20u);  // the display devices
  EXPECT_EQ(t[20].values.front(), "NONE");
}

// A temporary option file, removed at the end of the test.
struct TempOptionFile {
  std::string path;
  explicit TempOptionFile(const std::string& text) {
    // mkstemp writes the chosen name over the X characters, so this must be a writable array, and
    // path can only be taken after the call.
    char name[] = "/tmp/keldar-argfile-XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    std::FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    // Closing the stream flushes the text, so that LuArgFileRead finds it, and also closes the
    // descriptor that fdopen took over.
    std::fclose(f);
  }
  // The file exists only as long as this object, which must therefore outlive the reading of its
  // path.
  ~TempOptionFile() { std::remove(path.c_str()); }
};

// Section names match in any case, and lines may leave out the leading slash, as NAME and STATUS
// do. Since earlier values win in option-file mode, STATUS=OLD would have stayed if [OTHER] had
// been read; NEW at the end proves that it was skipped.
TEST_F(OptionFile, SectionsOfTheModuleAndTheFamilyApply) {
  TempOptionFile file(
      "/PREFIX=before-any-section\n"
      "[orvel]\n"
      "  NAME=from-family\n"
      "\n"
      "[OTHER]\n"
      "/STATUS=OLD\n"
      "[Keldar]\n"
      "/HELPFILE=k.hlp /MENUFILE=m.mnu\n"
      "STATUS=new\n"
      "/PARENT-NETADDR=x\n");
  const std::string argv[] = {"KELDAR", "/ARGFILE=" + file.path, "/NAME=from-command-line"};
  // The command line has to be parsed first: it supplies ARGFILE and stores the NAME that the file
  // must not replace.
  ASSERT_EQ(ui::LuArgsParse(3, argv), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuArgFileRead("KELDAR"), 1);
  // A line with an error gives two messages, the parser's own and then the whole line as it stood
  // in the file.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Cmd.Line: /PARENT-NETADDR(=x) must have an integer value.\n"
            "Cannot interpret: /PARENT-NETADDR=x\n");
  EXPECT_EQ(stored("PREFIX"), "-");                          // before the first section
  EXPECT_EQ(stored("NAME"), "from-command-line|0");          // the command line wins
  EXPECT_EQ(stored("HELPFILE"), "k.hlp|0");
  EXPECT_EQ(stored("MENUFILE"), "m.mnu|0");
  EXPECT_EQ(stored("STATUS"), "NEW|1");                      // [OTHER] did not apply
  // The mode must be off again after reading, or later command-line values would no longer replace
  // earlier ones.
  EXPECT_FALSE(ui::optionStore().option_file_mode);
}

TEST_F(OptionFile, PathsKeepTheirSlashes) {
  TempOptionFile file(
      "[KELDAR]\n"
      "/COMMAND-FILE=/data/run/x.cmd\n"
      "/MENUFILE=dir/x.mnu /HELPFILE=../help/k.hlp\n");
  const std::string argv[] = {"KELDAR", "/ARGFILE=" + file.path};
  ASSERT_EQ(ui::LuArgsParse(2, argv), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuArgFileRead("KELDAR"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(stored("COMMAND-FILE"), "/data/run/x.cmd|0");
  EXPECT_EQ(stored("MENUFILE"), "dir/x.mnu|0");
  EXPECT_EQ(stored("HELPFILE"), "../help/k.hlp|0");
}

TEST_F(OptionFile, LongLinesAreReadWhole) {
  // The path is 316 characters long. HELPFILE follows it on the same line, so a reader that cut or
  // split long lines would lose it or damage the path.
  const std::string path = "/data/" + std::string(300, 'p') + "/model.mnu";
  // Quotes still delimit a value.
  TempOptionFile file("[ORVEL]\n/MENUFILE='" + path + "' /HELPFILE=after.hlp\n");
  const std::string argv[] = {"KELDAR", "/ARGFILE=" + file.path};
  ASSERT_EQ(ui::LuArgsParse(2, argv), 0);
  EXPECT_EQ(ui::LuArgFileRead("KELDAR"), 0);
  EXPECT_EQ(stored("MENUFILE"), path + "|0");
  EXPECT_EQ(stored("HELPFILE"), "after.hlp|0");
}

// Both a missing ARGFILE option and a file that cannot be opened give -1; only the messages tell
// them apart.
TEST_F(OptionFile, MissingFileOrOption) {
  EXPECT_EQ(ui::LuArgFileRead("KELDAR"), -1);  // no ARGFILE
  const std::string argv[] = {"KELDAR", "/ARGINFO=ALL", "/ARGFILE=/nonexistent/keldar.arg"};
  testing::internal::CaptureStdout();
  ui::LuArgsParse(3, argv);
  EXPECT_EQ(ui::LuArgFileRead("KELDAR"), -1);
  // At level 2 the stored options are echoed into the same output, so the two messages are
  // searched for instead of comparing the whole text.
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Reading arg. file: /nonexistent/keldar.arg\n"), std::string::npos);
  EXPECT_NE(out.find("Arg. file : /nonexistent/keldar.arg not found\n"), std::string::npos);
}

}  // namespace

// A name that is no option of the table is kept but reported once it is
// known that nothing reads it, and so is every positional argument (this
// program reads none); known options and the free options that the
// libraries read are not.
TEST_F(OptionParser, UnknownOptionsAreReported) {
  // NAME and INTERFACE are in the table and RUN-MODE is a free option that is read elsewhere,
  // which leaves FOO, mysetting, model.kvn and -x, four in all.
  EXPECT_EQ(ui::LuArgsParseLine("/FOO=BAR /NAME=m /INTERF=line model.kvn /mysetting /RUN-MODE=BATCH -x"), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuOptionReportUnknown(), 4);
  // Options come first and positional arguments after them, not in the order of the line:
  // model.kvn was given before /mysetting but is reported later. The option names appear as they
  // were written.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Cmd.Line: /FOO is not an option of this program.\n"
            "Cmd.Line: /mysetting is not an option of this program.\n"
            "Cmd.Line: model.kvn is not an option of this program.\n"
            "Cmd.Line: -x is not an option of this program.\n");
  EXPECT_EQ(stored("FOO"), "BAR|0");
  ui::LuOptionSetLevel(0);
  testing::internal::CaptureStdout();
  // Level 0 silences the messages but not the count, and the second call finds the same four
  // because reporting removes nothing.
  EXPECT_EQ(ui::LuOptionReportUnknown(), 4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A keyword value that is none of its option's values is stored as written
// (index -1) and reported with the values it may take.
TEST_F(OptionParser, KeywordValuesOutsideTheirListAreReported) {
  // The parser returns 0 because an unlisted keyword value is no parsing error; it comes to light
  // only through LuOptionReportBadValues.
  EXPECT_EQ(ui::LuArgsParseLine("/STATUS=MAYBE /HEADER=SHORT /INTERFACE=FOO"), 0);
  testing::internal::CaptureStdout();
  // SHORT is a listed value, and INTERFACE=FOO is left out although it is not in its list either,
  // so only STATUS counts.
  EXPECT_EQ(ui::LuOptionReportBadValues(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Cmd.Line: /STATUS=MAYBE is not a value of /STATUS (OLD, NEW or UNKNOWN).\n");
}
