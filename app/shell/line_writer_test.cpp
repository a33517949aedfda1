/*
 * Drives WRLINE against a print file in a temporary directory and compares the records read back
 * from it. A test opens the unit with the page size it needs, writes, and then calls printed(),
 * which closes the unit before it reads the file. The print module's line count is checked too,
 * since WRLINE has to advance it by the records it wrote. Misuse and a failed write are checked
 * through the stop output and the returned status.
 */
#include "app/shell/line_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/print/print.h"
#include "base/print/print_test_support.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"

namespace {

constexpr int32_t kUnit = 27;

class LineWriter : public testing::Test {
 protected:
  void SetUp() override {
    print_test::fix_clock();
    print_test::throwing_stop();
  }
  void open(int32_t lines, int32_t width, int32_t width_class, int32_t spacing = 1) {
    base::PAGOPT();
    int32_t ios = 0;
    base::OPNPRT(kUnit, dir.prefix(), "LINES", ".LIS", "NEW", ios);
    ASSERT_EQ(ios, 0);
    base::INIUNI(kUnit);
    base::set_page_width_class(width_class);
    base::INIPAG(lines, width, spacing, true);
    base::set_page_line(0);
  }
  std::vector<std::string> printed() {
    // Closing also frees kUnit, which the table of width cases opens again for each case.
    platform::fortio::close_unit(kUnit);
    return print_test::file_lines(dir.file("LINES.LIS"));
  }
  print_test::TempDir dir;
};

TEST_F(LineWriter, WithoutAPrintUnitTheProgramStops) {
  int code = 0;
  const std::string out = print_test::capture_stop([] { app::WRLINE("text", 4); }, code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("***** ILLEGAL USE OF \"BELTRI\" MODULE *****"), std::string::npos) << out;
  EXPECT_NE(out.find("SUBROUTINE: WRLINE"), std::string::npos);
  EXPECT_NE(out.find("IMPERMISSIBLE FORTRAN UNIT NO."), std::string::npos);
}

TEST_F(LineWriter, LinesAreCutToTheWidthWithAWarning) {
  struct Case {
    const char* what;
    int32_t width, width_class;
    std::size_t length;
    std::size_t written;
    bool warning;
  } cases[] = {
      {"fits", 100, base::kWidthNormal, 100, 100, false},
      {"wider than the page", 100, base::kWidthNormal, 140, 100, true},
      {"at most 131 in the normal class", 132, base::kWidthNormal, 132, 131, true},
      {"the wide class takes its width", 200, base::kWidthWide, 200, 200, false},
      {"narrow page", 79, base::kWidthNarrow, 80, 79, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(60, c.width, c.width_class);
    const std::string line(c.length, 'X');
    EXPECT_EQ(app::WRLINE(line, static_cast<int32_t>(line.size())), 0);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), c.warning ? 3u : 1u);
    if (c.warning) {
      EXPECT_EQ(lines[0], "  ***WARNING*** FROM PRINT MODULE. ");
      char expected[80];
      // The numbers take five columns as in the writer: 140 cut to 100 gives "HAS  140 CHARACTERS"
      // and "TO  100".
      std::snprintf(expected, sizeof expected, " NEXT LINE HAS%5zu CHARACTERS - TRUNCATED TO%5zu", c.length,
                    c.written);
      EXPECT_EQ(lines[1], expected);
    }
    EXPECT_EQ(lines.back(), " " + std::string(c.written, 'X'));
    EXPECT_EQ(base::PAGLIN(), c.warning ? 3 : 1);
  }
}

TEST_F(LineWriter, FullPageStartsANewPageWithTheHeadings) {
  open(4, 80, base::kWidthNarrow);
  const std::string table = "TABLE HEAD";
  base::TABHDG(std::span(&table, 1), 1);
  for (int i = 1; i <= 5; ++i) app::WRLINE("line " + std::to_string(i), 6);
  const auto lines = printed();
  // Lines 1 to 3 fill the page (a line needs current + 1 < 4); then a new
  // page with the table heading at the full width.
  ASSERT_EQ(lines.size(), 7u) << print_test::joined(lines);
  EXPECT_EQ(lines[2], " line 3");
  EXPECT_EQ(lines[3], "\f");
  // One carriage-control blank, then the ten-character heading filled with 70 blanks to the width
  // of 80.
  EXPECT_EQ(lines[4], " " + table + std::string(70, ' '));
  EXPECT_EQ(lines[5], " line 4");
  EXPECT_EQ(lines[6], " line 5");
}

TEST_F(LineWriter, SpacingAddsEmptyLinesAndTheLineIsCleared) {
  open(60, 80, base::kWidthNarrow, 2);
  std::string text = "spaced";
  // A modifiable string selects the overload that blanks its argument; the text keeps its length
  // of six.
  app::WRLINE(text, 6);
  EXPECT_EQ(text, "      ");
  const auto lines = printed();
  EXPECT_EQ(lines, (std::vector<std::string>{" spaced", ""}));
  EXPECT_EQ(base::PAGLIN(), 2);
}

TEST_F(LineWriter, FailedWriteGivesItsStatus) {
  open(60, 80, base::kWidthNarrow);
  // The page state still names the unit after this close, so WRLINE passes its check for unit 0
  // and meets the failure in the write itself.
  platform::fortio::close_unit(kUnit);
  EXPECT_EQ(app::WRLINE("lost", 4), platform::fortio::kIosNotOpen);
}

}  // namespace
