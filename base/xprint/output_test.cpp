#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/print/print.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_test_support.h"
#include "platform/fortio/units.h"
#include "ui/core/msgout.h"

namespace {

using xprint_test::written;
using xprint_test::F;

class Output : public xprint_test::XPrint {
 protected:
  // Collects the lines of the messages issued from here on, in line mode.
  void observeMessages() {
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code == -1) messages.emplace_back(text);
    });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    int32_t n = 5, m = 2;
    base::MESSAG(0, n, m);
  }
  std::string messageText() const {
    std::string all;
    for (const auto& l : messages) all += l + "\n";
    return all;
  }
  std::vector<std::string> messages;
};

// The row printed for one value in a one-field table.
struct ValueCase {
  const char* what;
  const char* type;
  int32_t width;
  int32_t decimals;
  double value;
  const char* expected;
};

TEST_F(Output, FieldValuesAreFormattedOrStarred) {
  const ValueCase cases[] = {
      {"integer that fits", "I", 5, 0, 12345, "12345"},
      {"negative integer too wide", "I", 5, 0, -12345, "*****"},
      {"integer right-aligned", "I", 8, 0, -42, "     -42"},
      {"seven nines fill seven columns", "I", 7, 0, 9999999, "9999999"},
      {"ten digits fill ten columns", "I", 10, 0, 2147483647, "2147483647"},
      {"largest fixed real", "F", 6, 2, 999.99, "999.99"},
      {"fixed real too large", "F", 6, 2, 1000.0, "******"},
      {"negative fixed real", "F", 6, 2, -99.99, "-99.99"},
      {"negative fixed real too large", "F", 6, 2, -100.0, "******"},
      {"fixed real given 0 decimals takes the default 3", "F", 8, 0, 12.0, "  12.000"},
      {"default real", "E", 0, 0, 1234.6, " 1.235E+03"},
      {"double fixed", "DF", 12, 4, 3.14159265358979, "      3.1416"},
      {"default double", "DE", 0, 0, -2.5e-7, "-2.500E-07"},
  };
  const int32_t unit = xprint_test::kFileUnit;
  device("FILE", unit, base::kDevicePrintFile);
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t st = -1;
    base::PTRTAB("VALUES", st);
    table("VALUES", 4, {{F{"", c.type, c.width, c.decimals}}});
    const int32_t t = activate("VALUES");
    written().clear();
    const std::string type = c.type;
    if (type == "I") {
      base::PTPIVA(t, 1, 1, static_cast<int32_t>(c.value), st);
    } else if (type == "F" || type == "E") {
      base::PTPRVA(t, 1, 1, static_cast<float>(c.value), st);
    } else {
      base::PTPDVA(t, 1, 1, c.value, st);
    }
    ASSERT_EQ(st, 0);
    base::PTPEND(t, st);
    ASSERT_EQ(st, 0);
    ASSERT_FALSE(written().empty());
    EXPECT_EQ(written().back(), c.expected);
  }
}

TEST_F(Output, SingleValueIntoADoubleFieldIsPrinted) {
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("DOUBLES", 4, {{F{"", "DF", 9, 2}, F{"", "DE", 0, 0}}});
  const int32_t t = activate("DOUBLES");
  written().clear();
  int32_t st = -1;
  base::PTPRVA(t, 1, 1, 12.5f, st);
  ASSERT_EQ(st, 0);
  base::PTPRVA(t, 1, 2, -0.25f, st);
  ASSERT_EQ(st, 0);
  base::PTPEND(t, st);
  ASSERT_EQ(st, 0);
  ASSERT_FALSE(written().empty());
  EXPECT_EQ(written().back(), "    12.50 -2.500E-01");
}

TEST_F(Output, PutRoutinesCheckTheField) {
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("MIXED", 4, {{F{"N", "I", 0, 0}, F{"R", "F", 8, 2}, F{"D", "DE", 0, 0}, F{"T", "A", 6, 0}}});
  int32_t st = -1;
  base::PTPIVA(1, 1, 1, 5, st);
  EXPECT_EQ(st, 101) << "before activation";
  const int32_t t = activate("MIXED");
  struct Case {
    const char* what;
    int kind;  // 0 integer, 1 real, 2 double, 3 text
    int32_t line, seq, expected;
  } cases[] = {
      {"line outside the record", 0, 2, 1, 39}, {"seq not on the line", 0, 1, 5, 45},
      {"integer into a real", 0, 1, 2, 107},    {"real into an integer", 1, 1, 1, 113},
      {"real into a double", 1, 1, 3, 0},     {"double into a double", 2, 1, 3, 0},
      {"double into a real", 2, 1, 2, 0},       {"text into an integer", 3, 1, 1, 114},
      {"text into text", 3, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st = -1;
    switch (c.kind) {
      case 0: base::PTPIVA(t, c.line, c.seq, 1, st); break;
      case 1: base::PTPRVA(t, c.line, c.seq, 1.0f, st); break;
      case 2: base::PTPDVA(t, c.line, c.seq, 1.0, st); break;
      default: base::PTPCVA(t, c.line, c.seq, "ab", st); break;
    }
    EXPECT_EQ(st, c.expected);
  }
}

TEST_F(Output, TextAndFreeTextStayInTheirPlace) {
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  const int32_t t0 = table("TEXTS", 4, {{F{"", "A", 4, 0}, F{"", "I", 3, 0}}});
  (void)t0;
  const int32_t t = activate("TEXTS");
  written().clear();
  int32_t st = -1, mode = 7;
  base::PTPCVA(t, 1, 1, "ABCDEFG", st);  // cut to the width
  base::PTPIVA(t, 1, 2, 7, st);
  base::PTPEND(t, st);
  base::PTPFTX(t, 1, 1, "FREE TEXT", mode, st);  // mode 1: the field's width
  EXPECT_EQ(mode, 1);
  base::PTPEND(t, st);
  mode = 2;
  base::PTPFTX(t, 1, 1, "FREE TEXT", mode, st);  // mode 2: to the line's end
  base::PTPEND(t, st);
  ASSERT_EQ(written().size(), 3u);
  EXPECT_EQ(written()[0], "ABCD   7");
  EXPECT_EQ(written()[1], "FREE");
  EXPECT_EQ(written()[2], "FREE TEXT");
}

TEST_F(Output, ColumnHeadingsAndUnderline) {
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("HEADS", 4, {{F{"ELEMENT NUMBER", "I", 8, 0}, F{"STRESS", "F", 10, 2}, F{"NAME", "A", 6, 0}}});
  const int32_t t = activate("HEADS");
  int32_t st = -1;
  base::PTPIVA(t, 1, 1, 101, st);
  base::PTPRVA(t, 1, 2, 12.5f, st);
  base::PTPCVA(t, 1, 3, "X1", st);
  base::PTPEND(t, st);
  ASSERT_EQ(st, 0);
  // The headings are printed by the page module on the unit; the row goes
  // through the line writer.
  platform::fortio::close_unit(xprint_test::kFileUnit);
  const auto lines = print_test::file_lines(dir.file("OUT.LIS"));
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail[0], "\f");
  EXPECT_EQ(tail[1], " ELEMENT NUMBER   STRESS   NAME");
  EXPECT_EQ(tail[2], " " + std::string(32, '-'));
  ASSERT_EQ(written().size(), 1u);
  EXPECT_EQ(written()[0], "           101      12.50 X1");
}

TEST_F(Output, SemicolonFileSeparatesFieldsInTheBlankColumns) {
  device("CSVFILE", xprint_test::kCsvUnit, base::kDeviceSemicolonFile);
  table("CSV", 4, {{F{"", "I", 5, 0}, F{"", "A", 8, 0}, F{"", "I", 3, 0}}});
  const int32_t t = activate("CSV");
  struct Case {
    const char* what;
    const char* text;
    int32_t number;
    const char* expected;
  } cases[] = {
      {"plain row", "ABC", -7, "    1;ABC     ; -7"},
      {"a semicolon is quoted", "A;B", 2, "    1;\"A;B\";  2"},
      {"a quote is doubled", "SAY\"HI", 3, "    1;\"SAY\"\"HI\";  3"},
      {"a formula is disarmed", "=SUM(A1)", 4, "    1;'=SUM(A1);  4"},
      {"a leading minus is disarmed", "-X", 5, "    1;'-X;  5"},
      {"an at sign is disarmed", "@CMD", 6, "    1;'@CMD;  6"},
      {"a number stays a number", "-1.5", 8, "    1;-1.5    ;  8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    written().clear();
    int32_t st = -1;
    base::PTPIVA(t, 1, 1, 1, st);
    base::PTPCVA(t, 1, 2, c.text, st);
    base::PTPIVA(t, 1, 3, c.number, st);
    base::PTPEND(t, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(written().size(), 1u);
    EXPECT_EQ(written()[0], c.expected);
  }
}

TEST_F(Output, WideRecordIsFittedToTheScreen) {
  print_test::PrintWindow window;
  device("SCREEN", xprint_test::kScreenUnit, base::kDeviceScreen);
  // Ten fields of width 14: a record 149 columns wide.
  std::vector<F> fields;
  static const char* names[] = {"F01", "F02", "F03", "F04", "F05", "F06", "F07", "F08", "F09", "F10"};
  for (const char* n : names) fields.push_back(F{n, "I", 14, 0});
  table("WIDE", 4, {fields});
  const int32_t t = activate("WIDE");
  int32_t st = -1;
  for (int32_t q = 1; q <= 10; ++q) base::PTPIVA(t, 1, q, q, st);
  base::PTPEND(t, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(window.lines.size(), 2u);
  // Five columns of 15 fit in 79; both output lines end in the same column.
  const std::string first = "             1              2              3              4              5";
  const std::string second = "             6              7              8              9             10";
  EXPECT_EQ(window.lines[0], first);
  EXPECT_EQ(window.lines[1], second);
}

TEST_F(Output, PagerQuitStopsTheScreenOutputUntilTheNextActivation) {
  print_test::PrintWindow window;
  device("SCREEN", xprint_test::kScreenUnit, base::kDeviceScreen);
  table("ROWS", 4, {{F{"N", "I", 4, 0}}});
  int32_t t = activate("ROWS");
  int32_t st = -1;
  for (int32_t i = 1; i <= 23; ++i) {
    base::PTPIVA(t, 1, 1, i, st);
    base::PTPEND(t, st);
  }
  EXPECT_FALSE(base::PTUSTP());
  EXPECT_EQ(window.lines.size(), 23u);
  ui::set_interrupt_flag(true);  // the user asks to interrupt
  base::PTPIVA(t, 1, 1, 24, st);
  base::PTPEND(t, st);  // a full screen: the pager answers 2
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(base::PTUSTP());
  base::PTPEND(t, st);
  base::PTWLIN(t, "free line", st);
  EXPECT_EQ(window.lines.size(), 23u) << "nothing more is shown";
  t = activate("ROWS");
  EXPECT_FALSE(base::PTUSTP());
}

TEST_F(Output, ScreenRepeatsColumnHeadingsAfterEachScreenful) {
  print_test::PrintWindow window;
  device("SCREEN", xprint_test::kScreenUnit, base::kDeviceScreen);
  int32_t st = -1;
  table("ROWS", 4, {{F{"N", "I", 4, 0}}});
  const int32_t t = activate("ROWS");
  for (int32_t i = 1; i <= 25; ++i) {
    base::PTPIVA(t, 1, 1, i, st);
    base::PTPEND(t, st);
  }
  ASSERT_GE(window.lines.size(), 27u);
  EXPECT_EQ(window.lines[22], "  23");
  EXPECT_EQ(window.lines[23], "   N");
  EXPECT_EQ(window.lines[24], "----");
  EXPECT_EQ(window.lines[25], "  24");
}

TEST_F(Output, NomenclatureListsNamesAndTexts) {
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("NOMEN", 4,
        {{F{"HS", "I", 4, 0, "Hot spot number"}, F{"", "I", 4, 0, "Unnamed field"},
          F{"USAGE", "F", 8, 3, "Usage factor of the hot spot over the whole life .br. of the structure"},
          F{"X", "A", 2, 0}}});
  const int32_t t = activate("NOMEN");
  written().clear();
  int32_t st = -1;
  base::PTNOMN(t, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> expected = {
      " ",
      " ",
      "NOMENCLATURE:",
      " ",
      "HS       Hot spot number",
      "         Unnamed field",
      "USAGE    Usage factor of the hot spot over the whole life",
      "         of the structure",
      "X",
  };
  EXPECT_EQ(written(), expected);
}

TEST_F(Output, WriteFailureIsReported) {
  observeMessages();
  base::set_print_line_writer(nullptr);  // straight to the unit
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("FAIL", 4, {{F{"", "I", 4, 0}}});
  const int32_t t = activate("FAIL");
  int32_t st = -1;
  base::PTPIVA(t, 1, 1, 1, st);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 0);
  platform::fortio::close_unit(xprint_test::kFileUnit);  // the file is gone
  base::PTPEND(t, st);
  EXPECT_EQ(st, base::kPrintWriteError);
  base::PTWTXT("LABEL", "a wrapped text", 0, 1, 0, st);
  EXPECT_EQ(st, base::kPrintWriteError) << "the wrapped text is lost too";
  base::PTWLIN(t, "a free line", st);
  EXPECT_EQ(st, base::kPrintWriteError);
  const std::string all = messageText();
  EXPECT_NE(all.find("Error during output to print file"), std::string::npos) << all;
  std::string text;
  base::PTMESS(st, text);
  EXPECT_EQ(text.substr(0, 33), "Error during output to print file");
}

// A print file whose folder is gone: the table is not started, the message
// names the file, and the values given afterwards are refused, not written.
TEST_F(Output, PrintFileThatCannotBeOpenedStartsNoTable) {
  observeMessages();
  base::set_print_line_writer(nullptr);
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  int32_t st = -1;
  base::PTFDFN("FILE", dir.prefix() + "missing/", "OUT", st);
  ASSERT_EQ(st, 0);
  table("NOFILE", 4, {{F{"", "I", 4, 0}, F{"", "A", 8, 0}}});
  base::PTPREP();
  int32_t t = 0;
  base::PTSTAB("NOFILE", t, st);
  EXPECT_EQ(st, 120);
  base::PTPIVA(t, 1, 1, 1, st);
  EXPECT_EQ(st, 101);
  base::PTPCVA(t, 1, 2, "text", st);
  EXPECT_EQ(st, 101);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 101);
  const std::string all = messageText();
  EXPECT_NE(all.find("The print file " + dir.prefix() + "missing/OUT.LIS cannot be opened."), std::string::npos)
      << all;
  EXPECT_NE(all.find("It cannot be made or written:"), std::string::npos) << all;
  EXPECT_NE(all.find("does not exist."), std::string::npos) << all;
}

// Why a print file cannot be made, in the system's words where it has them.
TEST(PrintFilePath, TheRefusalSaysWhy) {
  print_test::TempDir dir;
  const std::string ro = dir.prefix() + "ro";
  std::filesystem::create_directory(ro);
  std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool root = ::geteuid() == 0;  // the superuser writes any folder
  const struct {
    std::string path, why;
  } cases[] = {
      {dir.prefix() + "OUT.LIS", ""},
      {dir.prefix() + "missing/OUT.LIS", "the folder " + dir.prefix() + "missing does not exist"},
      {dir.prefix(), "it names a folder, not a file"},
      {ro, "it is a folder"},
      {ro + "/OUT.LIS", root ? "" : "the folder " + ro + " cannot be written (Permission denied)"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::print_file_refusal(c.path), c.why) << c.path;
  std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
}

TEST(PrintFilePath, IsMadeAsThePrintFileIsOpenedAndCheckedForItsFolder) {
  EXPECT_EQ(base::print_file_path("[]", "OUT", ".LIS"), "OUT.LIS");
  EXPECT_EQ(base::print_file_path(" sub/  ", " OUT ", ".csv"), "sub/OUT.csv");
  print_test::TempDir dir;
  EXPECT_TRUE(base::print_file_can_open(dir.prefix() + "OUT.LIS"));
  EXPECT_FALSE(base::print_file_can_open(dir.prefix() + "missing/OUT.LIS"));
  EXPECT_FALSE(base::print_file_can_open(dir.prefix()));  // a folder
  EXPECT_FALSE(base::print_file_can_open(""));
}

TEST_F(Output, ClosedDeviceIsOpenedAgainAtItsNextActivation) {
  base::set_print_line_writer(nullptr);
  const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("ROWS", 4, {{F{"", "I", 4, 0}}});
  int32_t t = activate("ROWS");
  int32_t st = -1;
  base::PTPIVA(t, 1, 1, 1, st);
  base::PTPEND(t, st);
  base::PTCDEV(0, d, st);
  ASSERT_EQ(st, 0);
  t = activate("ROWS");
  base::PTPIVA(t, 1, 1, 2, st);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 0) << "the row went to an open unit";
  platform::fortio::close_unit(xprint_test::kFileUnit);
  const auto lines = print_test::file_lines(dir.file("OUT.LIS"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "    2");
  const auto old = print_test::file_lines(dir.file("OUT.LIS.bak"));
  ASSERT_FALSE(old.empty()) << "the first print was kept";
  EXPECT_EQ(old.back(), "    1");
}

TEST_F(Output, DevicesSharingAUnitAreClosedTogether) {
  base::set_print_line_writer(nullptr);
  int32_t d1 = 0, d2 = 0, st = -1;
  base::PTDDEV("ONE", xprint_test::kFileUnit, base::kDevicePrintFile, d1, st);
  base::PTDDEV("TWO", xprint_test::kFileUnit, base::kDevicePrintFile, d2, st);
  base::PTFDFN("ONE", dir.prefix(), "ONE", st);
  base::PTFDFN("TWO", dir.prefix(), "TWO", st);
  table("ROWS", 4, {{F{"", "I", 4, 0}}});
  base::PTSDEV("ONE", d1, st);
  activate("ROWS");  // ONE.LIS on the unit
  base::PTSDEV("TWO", d2, st);
  activate("ROWS");  // TWO.LIS takes the unit over
  base::PTCDEV(0, d2, st);
  ASSERT_EQ(st, 0);
  base::PTSDEV("ONE", d1, st);
  const int32_t t = activate("ROWS");
  base::PTPIVA(t, 1, 1, 3, st);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 0) << "ONE's row went to an open unit";
  platform::fortio::close_unit(xprint_test::kFileUnit);
  const auto lines = print_test::file_lines(dir.file("ONE.LIS"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "    3");
}

TEST_F(Output, NewPageModeDecidesTheFirstOutputsPage) {
  base::set_print_line_writer(nullptr);
  device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  table("ROWS", 4, {{F{"", "I", 4, 0}}});
  struct Case {
    int32_t mode;
    bool new_page;
  } sequence[] = {{0, true}, {1, false}, {2, true}, {99, false}, {3, false}, {99, true}};
  // PTSLIM 2 gives one new page, then "never"; 3 gives one "no", then
  // "always"; 99 keeps the mode reached.
  for (const Case& c : sequence) {
    SCOPED_TRACE(c.mode);
    if (c.mode != 99) base::PTSLIM(c.mode);
    const int32_t t = activate("ROWS");
    int32_t st = -1;
    base::PTPIVA(t, 1, 1, 1, st);
    platform::fortio::flush_unit(xprint_test::kFileUnit);
    const std::size_t before = print_test::file_lines(dir.file("OUT.LIS")).size();
    base::PTPEND(t, st);
    platform::fortio::flush_unit(xprint_test::kFileUnit);
    const auto after = print_test::file_lines(dir.file("OUT.LIS"));
    const std::size_t added = after.size() - before;
    EXPECT_EQ(added > 1, c.new_page) << print_test::joined(after);
  }
}

TEST_F(Output, TableThatCannotFitTheHeadingsIsRefused) {
  device("SCREEN", xprint_test::kScreenUnit, base::kDeviceScreen);
  int32_t st = -1;
  // Eight record lines of two 40-column fields: 16 output lines on 79.
  std::vector<std::vector<F>> lines(8, std::vector<F>{F{"", "A", 40, 0}, F{"", "A", 40, 0}});
  table("TALL", 4, lines);
  int32_t t = 0;
  base::PTPREP();
  base::PTSTAB("TALL", t, st);
  EXPECT_EQ(st, 9);
  base::PTPIVA(t, 1, 1, 1, st);
  EXPECT_EQ(st, 101) << "the refused table is not active";
  // A column wider than the device.
  table("BROAD", 4, {{F{"", "A", 72, 0}}});
  int32_t d = 0;
  base::PTSDEV("SCREEN", d, st);
  base::PTDSIZ(d, 0, 60, st);
  base::PTSTAB("BROAD", t, st);
  EXPECT_EQ(st, 90);
}

TEST_F(Output, ActivationStatuses) {
  int32_t t = 0, st = -1;
  base::PTSTAB("", t, st);
  EXPECT_EQ(st, 4);
  base::PTSTAB("NOSUCH", t, st);
  EXPECT_EQ(st, 88);
  table("ROWS", 4, {{F{"", "I", 4, 0}}});
  base::PTSTAB("ROWS", t, st);
  EXPECT_EQ(st, 116) << "no device selected";
  EXPECT_EQ(t, 1);
  bool existed = false;
  base::PTDTAB("OTHER", 4, t, existed, st);
  base::PTSTAB("ROWS", t, st);
  EXPECT_EQ(st, 7);
}

TEST_F(Output, PagerAnswers) {
  int32_t st = -1;
  base::PTSEND(st);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(base::PTUSTP());
  ui::set_interrupt_flag(true);
  base::PTSEND(st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(base::PTUSTP());
}

TEST_F(Output, LongHeadingTextsAreCutToTheirPlace) {
  base::set_print_line_writer(nullptr);
  const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  int32_t st = -1;
  base::PTDSIZ(d, 0, 79, st);
  const std::vector<std::string> user = {std::string(60, 'U')};
  base::PTPHDG("S", "P", "", "1", "", "", "31-DEC-2026", 1, user, st);
  ASSERT_EQ(st, 0);
  int32_t t = 0;
  bool existed = true;
  base::PTDTAB("LONGNAME", 4, t, existed, st);
  base::PTTNAM(t, std::string(100, 'N'), st);
  base::PTBREC(t, st);
  base::PTDFLD(t, 1, 1, "", "", "I", st);
  base::PTEREC(t, st);
  base::PTETAB(t, st);
  t = activate("LONGNAME");
  base::PTPIVA(t, 1, 1, 5, st);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 0);
  platform::fortio::close_unit(xprint_test::kFileUnit);
  const std::string all = print_test::joined(print_test::file_lines(dir.file("OUT.LIS")));
  EXPECT_NE(all.find(std::string(19, ' ') + std::string(48, 'U') + "\n"), std::string::npos) << all;
  EXPECT_NE(all.find(std::string(19, ' ') + std::string(44, 'N') + " "), std::string::npos) << all;
}

TEST_F(Output, RecordWiderThanAThousandColumnsPrintsWhole) {
  const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  int32_t st = -1;
  base::PTDSIZ(d, 0, 1310, st);
  // Sixteen text fields of 72: a record of 1167 columns.
  std::vector<F> fields;
  for (int k = 1; k <= 16; ++k) fields.push_back(F{"T" + std::to_string(k), "A", 72, 0});
  table("BIG", 4, {fields});
  const int32_t t = activate("BIG");
  written().clear();
  base::PTPCVA(t, 1, 1, "first", st);
  base::PTPCVA(t, 1, 16, std::string(72, 'z'), st);
  int32_t mode = 1;
  base::PTPAGE(t, mode, st);
  base::PTPEND(t, st);
  ASSERT_EQ(st, 0);
  // The column headings go to the file with the page, the row to the line
  // writer.
  platform::fortio::close_unit(xprint_test::kFileUnit);
  const auto lines = print_test::file_lines(dir.file("OUT.LIS"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), " " + std::string(1167, '-'));
  EXPECT_EQ(lines[lines.size() - 2].substr(1096), "T16");
  ASSERT_EQ(written().size(), 1u);
  const std::string& row = written()[0];
  ASSERT_EQ(row.size(), 1167u);
  EXPECT_EQ(row.substr(0, 5), "first");
  EXPECT_EQ(row.substr(1095), std::string(72, 'z'));
}

TEST_F(Output, ScreenDefinedOnUnitZeroPrints) {
  print_test::PrintWindow window;
  int32_t d = 0, st = -1;
  base::PTDDEV("SCREEN", 0, base::kDeviceScreen, d, st);
  base::PTSDEV("SCREEN", d, st);
  table("ROWS", 4, {{F{"", "I", 4, 0}}});
  const int32_t t = activate("ROWS");
  base::PTPIVA(t, 1, 1, 77, st);
  base::PTPEND(t, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(window.lines, (std::vector<std::string>{"  77"}));
}

TEST_F(Output, PageControlAndFreeLinesOnTheFile) {
  base::set_print_line_writer(nullptr);
  const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
  int32_t st = -1;
  base::PTDSIZ(d, 20, 0, st);
  table("ROWS", 4, {{F{"N", "I", 4, 0}}});
  // Each step: the call, then the lines the file gained ("\f" for a page,
  // H for the two column heading lines, L for the free line).
  struct Step {
    const char* what;
    int kind;  // 0 PTWLIN, 1 PTPAGE, 2 PTATXT
    int32_t arg;
    const char* added;
  } steps[] = {
      {"a free line starts the first page, without headings", 0, 0, "\fL"},
      {"page mode 2 repeats the headings where they fit", 1, 2, "H"},
      {"page mode 0 asks only for room", 1, 0, ""},
      {"page mode 1 starts a page with headings", 1, 1, "\fH"},
      {"room for 3 lines is there", 2, 3, ""},
      {"room for 0 lines is a new page", 2, 0, "\fH"},
      {"unknown page mode acts as 1", 1, 7, "\fH"},
  };
  const int32_t t = activate("ROWS");
  std::size_t seen = 0;
  for (const Step& c : steps) {
    SCOPED_TRACE(c.what);
    int32_t mode = c.arg;
    switch (c.kind) {
      case 0: base::PTWLIN(t, "free line", st); break;
      case 1: base::PTPAGE(t, mode, st); break;
      default: base::PTATXT(t, c.arg, 1, st); break;
    }
    EXPECT_EQ(st, 0);
    if (c.kind == 1 && c.arg == 7) {
      EXPECT_EQ(mode, 1);
    }
    platform::fortio::flush_unit(xprint_test::kFileUnit);
    const auto lines = print_test::file_lines(dir.file("OUT.LIS"));
    std::string added;
    for (std::size_t i = seen; i < lines.size(); ++i) {
      if (lines[i] == "\f") added += "\f";
      else if (lines[i] == "    N") added += "H";
      else if (lines[i] == " free line") added += "L";
    }
    if (seen == 0) added = added.substr(added.find('\f'));  // after the banner page
    seen = lines.size();
    EXPECT_EQ(added, c.added);
  }
}

TEST_F(Output, NoNomenclatureOnTheScreen) {
  print_test::PrintWindow window;
  device("SCREEN", xprint_test::kScreenUnit, base::kDeviceScreen);
  table("ROWS", 4, {{F{"N", "I", 4, 0, "Row number"}}});
  const int32_t t = activate("ROWS");
  int32_t st = -1;
  base::PTNOMN(t, st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(window.lines.empty());
}

}  // namespace
