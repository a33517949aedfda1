#include "base/print/print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/print/print_test_support.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "ui/sysenv/options.h"

namespace {

using print_test::file_lines;
using print_test::joined;

constexpr int32_t kUnit = 21;

class PrintPages : public testing::Test {
 protected:
  void SetUp() override {
    print_test::fix_clock();
    print_test::throwing_stop();
    base::take_page_write_status();  // a failed write of an earlier case is not this one's
  }
  // Opens the print file and makes it the print unit with the given page.
  void open(int32_t lines, int32_t width, int32_t width_class = base::kWidthNormal) {
    base::PAGOPT();
    int32_t ios = 0;
    base::OPNPRT(kUnit, dir.prefix(), "PAGES", ".LIS", "NEW", ios);
    ASSERT_EQ(ios, 0);
    base::INIUNI(kUnit);
    base::set_page_width_class(width_class);
    base::INIPAG(lines, width, 1, true);
  }
  std::vector<std::string> printed() {
    platform::fortio::close_unit(kUnit);
    return file_lines(dir.file("PAGES.LIS"));
  }
  print_test::TempDir dir;
};

TEST_F(PrintPages, SettingsChoosePageLengthAndNewPageCharacter) {
  struct Case {
    std::optional<std::string> pagesize;
    std::optional<std::string> formfeed;
    int32_t length;
    std::string new_page;
  } cases[] = {
      {std::nullopt, std::nullopt, 60, "\f"},
      {"0", std::nullopt, 100000, "\f"},
      {"-3", std::nullopt, 100000, "\f"},
      {"33", "fortran", 33, "1"},
      {std::nullopt, "ASCII", 60, "\f"},
      {std::nullopt, "other", 60, "\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pagesize.value_or("-") + " " + c.formfeed.value_or("-"));
    ui::systemEnvironment().options.entries.clear();
    if (c.pagesize) ui::LuOptionAdd("PRINT-PAGESIZE", ui::kOptionText, 0, 0, *c.pagesize);
    if (c.formfeed) ui::LuOptionAdd("PRINT-FORMFEED", ui::kOptionText, 0, 0, *c.formfeed);
    base::PAGOPT();
    EXPECT_EQ(base::PAGLEN(), c.length);
    int32_t ios = 0;
    base::OPNPRT(kUnit, dir.prefix(), "PAGES", ".LIS", "NEW", ios);
    ASSERT_EQ(ios, 0);
    base::INIUNI(kUnit);
    base::NEWPAG(0, 0);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.new_page);
  }
}

TEST_F(PrintPages, FirstPrintAfterSetUpStartsPageOne) {
  open(60, 132);
  const std::string title = "A REPORT";
  base::MAIHDG(std::span(&title, 1), 1, true);
  EXPECT_EQ(base::PAGLIN(), 100000);
  base::NEWPAG(1, 1);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 3u) << joined(lines);
  EXPECT_EQ(lines[0], "\f");
  EXPECT_EQ(lines[1].substr(126, 6), "     1");
  EXPECT_EQ(lines[2], " ");
}

TEST_F(PrintPages, NormalHeadingLayoutAtWidth132) {
  open(60, 132);
  const std::vector<std::string> main = {"FATIGUE RESULTS", "SECOND LINE"};
  const std::vector<std::string> sub = {"TABLE OF RUNS"};
  base::MAIHDG(main, 2, true);
  base::SUBHDG(sub, 1, true);
  base::NEWPAG(0, 0);
  base::NEWPAG(0, 0);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 12u) << joined(lines);
  // Heading column c is record column c + 1 (the carriage-control blank).
  const std::string& l1 = lines[1];
  EXPECT_EQ(l1[0], ' ');
  EXPECT_EQ(l1.substr(1, 6), "DATE: ");
  EXPECT_EQ(l1.substr(7, 11), "31-DEC-2026");
  EXPECT_EQ(l1.substr(19, 6), "TIME: ");
  EXPECT_EQ(l1.substr(25, 8), "10:05:07");
  EXPECT_EQ(l1.substr(36, 15), "FATIGUE RESULTS");
  EXPECT_EQ(l1.substr(121, 6), "PAGE: ");
  EXPECT_EQ(l1.size(), 132u);
  EXPECT_EQ(l1.back(), '1');
  EXPECT_EQ(lines[2], std::string(36, ' ') + "SECOND LINE");
  EXPECT_EQ(lines[3], " ");
  EXPECT_EQ(lines[4].substr(36, 13), "TABLE OF RUNS");
  EXPECT_EQ(lines[4].substr(117, 10), "SUB PAGE: ");
  EXPECT_EQ(lines[4].back(), '1');
  // The second page counts on.
  EXPECT_EQ(lines[6], "\f");
  EXPECT_EQ(lines[7].back(), '2');
  EXPECT_EQ(lines[10].back(), '2');
}

TEST_F(PrintPages, NarrowHeadingLayoutAtWidth79) {
  open(60, 79, base::kWidthNarrow);
  const std::string fits(48, 'M');
  base::MAIHDG(std::span(&fits, 1), 1, true);
  base::NEWPAG(0, 0);
  const auto lines = printed();
  ASSERT_GE(lines.size(), 2u);
  const std::string& l1 = lines[1];
  EXPECT_EQ(l1.substr(1, 11), "31-DEC-2026");
  EXPECT_EQ(l1.substr(13, 5), "10:05");
  EXPECT_EQ(l1.substr(18, 1), " ");
  EXPECT_EQ(l1.substr(19, 48), fits);
  EXPECT_EQ(l1.substr(68, 6), "PAGE: ");
  EXPECT_EQ(l1.substr(74, 5), "    1");
  EXPECT_EQ(l1.size(), 79u);
}

struct FatalCase {
  const char* what;
  int32_t length;
  int32_t width;
  int32_t width_class;
  int32_t main;
  std::size_t main_text;
  int32_t sub;
  int32_t table;
  std::size_t table_text;
  const char* routine;
  const char* text;
  int32_t value;
};

TEST_F(PrintPages, MisuseIsReportedAndEndsTheProgram) {
  const FatalCase cases[] = {
      {"six main lines", 60, 132, 1, 6, 4, 0, 0, 0, "MAIHDG", "TOO MANY LINES IN MAIN HEADING", 6},
      {"headings fill the page", 10, 132, 1, 5, 4, 5, 0, 0, "SUBHDG", "PAGE SIZE LESS THAN HEADING SIZE", 10},
      {"narrow main text of 49", 60, 79, 2, 1, 49, 0, 0, 0, "MAIHDG", "MAIN HEADING LINE TOO LONG", 49},
      {"normal main text of 83", 60, 132, 1, 1, 83, 0, 0, 0, "MAIHDG", "MAIN HEADING LINE TOO LONG", 83},
      {"sixteen table lines", 60, 132, 1, 0, 0, 0, 16, 4, "TABHDG", "TOO MANY LINES IN TABLE HEADING", 16},
      {"table line wider than the page", 60, 100, 1, 0, 0, 0, 1, 101, "TABHDG", "TABLE HEADING LINE TOO LONG",
       101},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    int code = 0;
    const std::string out = print_test::capture_stop(
        [&] {
          base::PAGOPT();
          base::INIUNI(kUnit);
          base::set_page_width_class(c.width_class);
          base::INIPAG(c.length, c.width, 1, true);
          const std::vector<std::string> main(6, std::string(c.main_text, 'M'));
          const std::vector<std::string> sub(5, "S");
          const std::vector<std::string> table(16, std::string(c.table_text, 'T'));
          base::MAIHDG(main, c.main, false);
          base::SUBHDG(sub, c.sub, false);
          base::TABHDG(table, c.table);
        },
        code);
    EXPECT_EQ(code, 1);
    char value[16];
    std::snprintf(value, sizeof value, "%12d", c.value);
    const std::string expected = std::string(" ***** ILLEGAL USE OF \"BELTRI\" MODULE *****\n") +
                                 "       SUBROUTINE: " + c.routine + "\n      " + c.text + " " + value + "\n";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
  }
}

TEST_F(PrintPages, PageSetUpRefusesBadValues) {
  struct Case {
    int32_t unit, lines, chars, lf, width_class;
    const char* routine;
    const char* text;
  } cases[] = {
      {0, 60, 132, 1, 1, "INIUNI", "IMPERMISSIBLE FORTRAN UNIT NO."},
      {100, 60, 132, 1, 1, "INIUNI", "IMPERMISSIBLE FORTRAN UNIT NO."},
      {kUnit, 60, 133, 1, 1, "INIPAG", "TOO MANY CHARACTERS PER LINE"},
      {kUnit, 60, 132, 0, 1, "INIPAG", "IMPERMISSIBLE NO. OF LINFEEDS"},
      {kUnit, 60, 132, 60, 1, "INIPAG", "IMPERMISSIBLE NO. OF LINFEEDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + " " + c.text);
    int code = 0;
    const std::string out = print_test::capture_stop(
        [&] {
          base::PAGOPT();
          base::INIUNI(c.unit);
          base::set_page_width_class(c.width_class);
          base::INIPAG(c.lines, c.chars, c.lf, true);
        },
        code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find(std::string("SUBROUTINE: ") + c.routine), std::string::npos) << out;
    EXPECT_NE(out.find(c.text), std::string::npos) << out;
  }
  // A wide page is allowed in the wide class.
  base::PAGOPT();
  base::INIUNI(kUnit);
  base::set_page_width_class(base::kWidthWide);
  base::INIPAG(60, 400, 1, true);
  EXPECT_EQ(base::page_view().width, 400);
}

TEST_F(PrintPages, PrintingBeforeTheSetUpIsAMissingUnit) {
  // The print unit, once chosen, stays for the run: only a process in which
  // no case has chosen one yet shows the refusal. The threadsafe style runs
  // this case alone in a newly started copy of the program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int code = 0;
        const std::string out = print_test::capture_stop([] { base::NEWPAG(1, 0); }, code);
        const bool named = out.find("SUBROUTINE: NEWPAG") != std::string::npos;
        const bool said = out.find("IMPERMISSIBLE FORTRAN UNIT NO.") != std::string::npos;
        std::fprintf(stderr, "stop code %d, output:\n%s", code, out.c_str());
        std::_Exit(code == 1 && named && said ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(PrintPages, TableHeadingRepeatedOnlyWhenAsked) {
  open(60, 132);
  const std::vector<std::string> table = {"  COL A   COL B", "  -----   -----"};
  base::TABHDG(table, 2);
  base::NEWPAG(0, 0);  // always a page, without the table heading
  base::NEWPAG(3, 2);  // room left: the table heading only
  base::NEWPAG(3, 1);  // room left: nothing
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 3u) << joined(lines);
  EXPECT_EQ(lines[0], "\f");
  EXPECT_EQ(lines[1], "   COL A   COL B");
  EXPECT_EQ(lines[2], "   -----   -----");
  EXPECT_EQ(base::PAGLIN(), 2);
}

TEST_F(PrintPages, NewPageWhenTheLinesDoNotFit) {
  open(10, 132);
  const std::string table = "HEAD";
  base::TABHDG(std::span(&table, 1), 1);
  base::NEWPAG(0, 1);
  base::set_page_line(7);
  base::NEWPAG(2, 1);  // 7 + 2 < 10: room
  base::NEWPAG(3, 1);  // 7 + 3 reaches the page length: a new page
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 4u) << joined(lines);
  EXPECT_EQ(lines[2], "\f");
  EXPECT_EQ(lines[3], " HEAD");
  EXPECT_EQ(base::PAGLIN(), 1);
}

TEST_F(PrintPages, PageChangeOfTheLineWriterPrintsFullLines) {
  open(60, 100);
  const std::string main = "MAIN";
  const std::string table = "TAB";
  base::MAIHDG(std::span(&main, 1), 1, true);
  base::TABHDG(std::span(&table, 1), 1);
  base::CHGPAG(1);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 3u) << joined(lines);
  EXPECT_EQ(lines[1].size(), 101u);  // the blank and 100 characters, untrimmed
  EXPECT_EQ(lines[1].substr(7, 11), "31-DEC-2026");
  EXPECT_EQ(lines[1].substr(25, 8), "10:05:07");
  EXPECT_EQ(lines[1].substr(94, 6), "     1");
  EXPECT_EQ(lines[2].size(), 101u);
  EXPECT_EQ(lines[2].substr(0, 4), " TAB");
}

TEST_F(PrintPages, ScreenTruncatesAWideLineWithAWarning) {
  print_test::PrintWindow window;
  base::PAGOPT();
  base::INIUNI(kUnit);
  base::set_page_width_class(base::kWidthNormal);
  base::INIPAG(24, 132, 1, true);
  base::set_page_line(0);
  std::string line(140, 'X');
  base::WRSCR(line);
  ASSERT_EQ(window.lines.size(), 2u);
  EXPECT_EQ(window.lines[0], "** Print WARNING: Next line truncated");
  EXPECT_EQ(window.lines[1], std::string(132, 'X'));
  EXPECT_EQ(base::PAGLIN(), 6);
  EXPECT_EQ(line, std::string(140, ' ')) << "the clear-after-write flag blanks the caller's line";
}

TEST_F(PrintPages, ScreenRepeatsTheTableHeadingAtEachScreenful) {
  print_test::PrintWindow window;
  base::PAGOPT();
  base::INIUNI(kUnit);
  base::set_page_width_class(base::kWidthNarrow);
  base::INIPAG(5, 79, 1, false);
  const std::string table = "HEADING";
  base::TABHDG(std::span(&table, 1), 1);
  base::set_page_line(0);
  for (int i = 1; i <= 6; ++i) base::WRSCR("row " + std::to_string(i));
  const std::vector<std::string> expected = {"row 1", "row 2", "row 3", "row 4", "row 5",
                                             "HEADING", "row 6"};
  EXPECT_EQ(window.lines, expected);
}

TEST_F(PrintPages, FailedWritesAreKept) {
  open(60, 132);
  EXPECT_EQ(base::take_page_write_status(), 0);
  base::NEWPAG(0, 0);
  EXPECT_EQ(base::take_page_write_status(), 0);
  platform::fortio::close_unit(kUnit);
  base::NEWPAG(0, 0);
  EXPECT_EQ(base::take_page_write_status(), platform::fortio::kIosNotOpen);
  EXPECT_EQ(base::take_page_write_status(), 0) << "taking the status clears it";
}

TEST_F(PrintPages, RegistrationRecord) {
  std::string n, d, v, u, r, date;
  base::VERSION_8(n, d, v, u, r, date);
  EXPECT_EQ(n.substr(0, 7), "BELTRI ");
  EXPECT_EQ(d.substr(0, 29), "ORVEL low-level print module ");
  EXPECT_EQ(v.substr(0, 7), "5.3-04 ");
  EXPECT_EQ(date.size(), 20u);
  EXPECT_EQ(date[2], '-');
}

}  // namespace
