// Transcripts of one fixture table printed on the three devices of the
// start-up: the print file at widths 132 and 79 with page headings and
// paging, the semicolon file, and the screen with a record fitted to its
// width and the pager's quit. The print files are compared from their first
// new page on (the banner page before it names the machine).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/startup_print.h"
#include "base/print/print.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "ui/core/msgout.h"

namespace {

// The member types select the print call used for each field: text goes through PTPCVA, the
// integer through PTPIVA, the float through PTPRVA and the double through PTPDVA.
struct Row {
  const char* hotspot;
  int32_t element;
  float usage;
  double life;
  const char* status;
};

// The expected lines in kTable and in the semicolon test spell these values out, so a change here
// has to be made there and in the kept transcripts. For example, 0.0123 prints as 1.230E-02 in the
// E field, and 2439 as 2439.0 in the field with one decimal.
constexpr Row kRows[] = {
    {"HS1", 1201, 0.0123f, 2439.0, "OK"},
    {"HS2", 1202, 1.75f, 17.1, "FAIL"},
    {"HS10", 88, 0.5f, 60.0, "OK"},
};

// Each test gets a new fixture object and so a new directory, but the print library's tables can
// outlast it when several tests run in one process.
class Transcript : public testing::Test {
 protected:
  void SetUp() override {
    // The headings print the date and time, so the clock has to be fixed before anything is
    // printed.
    print_test::fix_clock();
    print_test::throwing_stop();
    // Changed before the devices are started, so that a file opened by a relative name lands in
    // the temporary directory.
    ASSERT_EQ(::chdir(dir.prefix().c_str()), 0);
    ASSERT_EQ(app::init_print_devices(), 0);
    const std::vector<std::string> user = {"EXAMPLE JACKET MODEL"};
    int32_t st = -1;
    base::PTPHDG("KELDAR", "KELDAR", "Fatigue post-processor", "1.0-01", " ", " ", "31-DEC-2026", 1, user, st);
    ASSERT_EQ(st, 0);
    for (const char* d : {"FILE", "CSVFILE"}) {
      // The base name REPORT gives REPORT.LIS on the print file and REPORT.csv on the semicolon
      // file, the names that pages is asked for.
      base::PTFDFN(d, dir.prefix(), "REPORT", st);
      ASSERT_EQ(st, 0);
    }
  }
  // The fixture table: one record line of five fields.
  void define() {
    int32_t t = 0, st = -1;
    bool existed = true;
    base::PTDTAB("RESULTS", 4, t, existed, st);
    // An earlier test in the same process may have defined the table already; its fields are then
    // kept and not added a second time.
    if (existed) return;
    base::PTTNAM(t, "FATIGUE RESULTS OF RUN R1", st);
    base::PTBREC(t, st);
    base::PTDFLD(t, 1, 1, "HOTSPOT", "Name of the hot spot", "A", st);
    base::PTDFLD(t, 1, 2, "ELEMENT", "Element number", "I", st);
    base::PTDFLD(t, 1, 3, "USAGE", "Usage factor", "E", st);
    base::PTDFLD(t, 1, 4, "LIFE", "Fatigue life in years", "DF", st);
    // Width 10 with one decimal. With 8 for each of the first two fields, 10 for USAGE, 10 here, 6
    // for STATUS and four separators, the line is 46 wide, the length of the dashed rule in
    // kTable.
    base::PTFATT(t, 1, 4, 10, 1, st);
    // The empty description leaves STATUS as a bare name in the nomenclature.
    base::PTDFLD(t, 1, 5, "STATUS", "", "A", st);
    base::PTFATT(t, 1, 5, 6, 0, st);
    base::PTEREC(t, st);
    base::PTETAB(t, st);
    ASSERT_EQ(st, 0);
  }
  // The size is set before the table is activated, so the layout is made for the width of this
  // test. A failed ASSERT leaves only this helper, and the test then goes on to its comparison.
  void print(const char* device, int32_t width, int32_t page, int32_t repeat = 1) {
    int32_t d = 0, st = -1;
    base::PTSDEV(device, d, st);
    ASSERT_EQ(st, 0);
    base::PTDSIZ(d, page, width, st);
    define();
    base::PTPREP();
    int32_t t = 0;
    base::PTSTAB("RESULTS", t, st);
    ASSERT_EQ(st, 0);
    int32_t mode = 1;
    base::PTPAGE(t, mode, st);  // a new page (screen) with the column headings
    ASSERT_EQ(st, 0);
    for (int32_t k = 0; k < repeat; ++k) {
      for (const Row& r : kRows) {
        base::PTPCVA(t, 1, 1, r.hotspot, st);
        base::PTPIVA(t, 1, 2, r.element, st);
        base::PTPRVA(t, 1, 3, r.usage, st);
        base::PTPDVA(t, 1, 4, r.life, st);
        base::PTPCVA(t, 1, 5, r.status, st);
        base::PTPEND(t, st);
        ASSERT_EQ(st, 0);
      }
    }
    // Prints the list of field descriptions after the last row, which is why the file tests expect
    // kNomenclature at the end.
    base::PTNOMN(t, st);
    ASSERT_EQ(st, 0);
  }
  // A table of ten integer columns, 150 columns wide, activated on DEVICE
  // at WIDTH; returns its number (0 when the activation failed).
  int32_t wide(const char* device, int32_t width) {
    // ASSERT macros need a function that returns void, so a failure here is passed on as table
    // number 0 for the caller to check.
    int32_t d = 0, st = -1, t = 0;
    base::PTSDEV(device, d, st);
    base::PTDSIZ(d, 0, width, st);
    bool existed = true;
    base::PTDTAB("WIDE", 4, t, existed, st);
    base::PTTNAM(t, "TEN COLUMNS", st);
    base::PTBREC(t, st);
    for (int32_t q = 1; q <= 10; ++q) {
      base::PTDFLD(t, 1, q, "C" + std::to_string(q), "Column " + std::to_string(q), "I", st);
      // Nine columns of 14 and one of 15 make 141, and the nine separators between them bring the
      // record to 150.
      base::PTFATT(t, 1, q, q == 10 ? 15 : 14, 0, st);
    }
    base::PTEREC(t, st);
    base::PTETAB(t, st);
    base::PTPREP();
    base::PTSTAB("WIDE", t, st);
    return st == 0 ? t : 0;
  }
  // The print file from its first new page on.
  std::vector<std::string> pages(const char* file, int32_t unit) {
    // Closing the unit writes out what is still buffered; without it the file could be read
    // incomplete.
    platform::fortio::close_unit(unit);
    const auto lines = print_test::file_lines(dir.file(file));
    std::size_t first = 0;
    while (first < lines.size() && lines[first] != "\f") ++first;
    // When no new page is found, first equals the number of lines and the result is empty, so the
    // comparison fails instead of matching the banner.
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
  }
  print_test::TempDir dir;
};

// The lines of a transcript kept with the test data.
std::vector<std::string> golden(const char* name) {
  const char* data = std::getenv("KELDAR_TEST_DATA");
  // Without the variable the caller gets this one line, so the comparison fails and shows the
  // reason.
  if (!data) return {"KELDAR_TEST_DATA is not set"};
  return print_test::file_lines(std::string(data) + "/print/" + name);
}

// A line with each text placed from its column (counted from 1).
std::string at(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string l;
  for (const auto& [col, text] : parts) {
    // Columns must be 1 or more, since 0 would wrap round to a huge unsigned position.
    const std::size_t from = static_cast<std::size_t>(col - 1);
    // The line grows only as far as its last text, so it has no trailing blanks: at({{2, "HS1"}})
    // gives one blank and HS1.
    if (l.size() < from + text.size()) l.resize(from + text.size(), ' ');
    l.replace(from, text.size(), text);
  }
  return l;
}

// TEXT right-aligned to end in column END.
std::pair<int, std::string> ending(int end, const std::string& text) {
  // For END 18 and "1201" the start is 18 - 4 + 1 = 15, so the text fills columns 15 to 18.
  return {end - static_cast<int>(text.size()) + 1, text};
}

// Repeats the names, version and date that SetUp gives to PTPHDG; the two must change together.
const std::string kProgramLine = "PROGRAM: KELDAR   KELDAR    1.0-01  31-DEC-2026";

const std::vector<std::string> kNomenclature = {
    " ",
    " ",
    " NOMENCLATURE:",
    " ",
    " HOTSPOT    Name of the hot spot",
    " ELEMENT    Element number",
    " USAGE      Usage factor",
    " LIFE       Fatigue life in years",
    " STATUS",
};

// Column headings and rows of the fixture on a file device (record
// columns: one more than the printed line's columns).
const std::vector<std::string> kTable = {
    at({{2, "HOTSPOT"}, {12, "ELEMENT"}, {22, "USAGE"}, {34, "LIFE"}, {42, "STATUS"}}),
    " " + std::string(46, '-'),
    at({{2, "HS1"}, ending(18, "1201"), ending(29, "1.230E-02"), ending(40, "2439.0"), {42, "OK"}}),
    at({{2, "HS2"}, ending(18, "1202"), ending(29, "1.750E+00"), ending(40, "17.1"), {42, "FAIL"}}),
    at({{2, "HS10"}, ending(18, "88"), ending(29, "5.000E-01"), ending(40, "60.0"), {42, "OK"}}),
};

// The head is taken by value, so calls can be nested and the shared constants stay as they are.
std::vector<std::string> joined_with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(Transcript, PrintFileAtWidth132) {
  print("FILE", 132, 60);
  const std::vector<std::string> head = {
      "\f",
      at({{2, "DATE: 31-DEC-2026 TIME: 10:05:07"}, {37, kProgramLine}, {122, "PAGE:"}, {132, "1"}}),
      "  ",
      at({{37, "EXAMPLE JACKET MODEL"}}),
      " ",
      at({{37, "FATIGUE RESULTS OF RUN R1"}, {118, "SUB PAGE:"}, {132, "1"}}),
      " ",
  };
  EXPECT_EQ(pages("REPORT.LIS", app::kPrintFileUnit), joined_with(joined_with(head, kTable), kNomenclature));
}

// At this width the heading takes its short form: no DATE and TIME labels, no seconds, and titles
// from column 20 instead of 37. The page number ends at the device width, 79 here. The table needs
// 47 columns and is the same at both widths.
TEST_F(Transcript, PrintFileAtWidth79) {
  print("FILE", 79, 60);
  const std::vector<std::string> head = {
      "\f",
      at({{2, "31-DEC-2026"}, {14, "10:05"}, {20, kProgramLine}, {69, "PAGE:"}, {79, "1"}}),
      "  ",
      at({{20, "EXAMPLE JACKET MODEL"}}),
      " ",
      at({{20, "FATIGUE RESULTS OF RUN R1"}, {65, "SUB PAGE:"}, {79, "1"}}),
      " ",
  };
  EXPECT_EQ(pages("REPORT.LIS", app::kPrintFileUnit), joined_with(joined_with(head, kTable), kNomenclature));
}

TEST_F(Transcript, PrintFilePagesWithHeadingsOnEveryPage) {
  print("FILE", 79, 14, 2);  // 8 heading lines leave room for 5 rows a page
  const auto lines = pages("REPORT.LIS", app::kPrintFileUnit);
  std::vector<std::size_t> new_pages;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "\f") new_pages.push_back(i);
  }
  ASSERT_GE(new_pages.size(), 2u) << print_test::joined(lines);
  EXPECT_EQ(new_pages[1] - new_pages[0], 14u) << "the new page, 8 heading lines and five rows";
  // The end of the file serves as one more page start, so the last page is measured too.
  new_pages.push_back(lines.size());
  for (std::size_t k = 0; k + 1 < new_pages.size(); ++k) {
    EXPECT_LE(new_pages[k + 1] - new_pages[k], 14u) << "page " << k + 1;
  }
  const std::size_t p2 = new_pages[1];
  EXPECT_EQ(lines[p2 + 1].substr(lines[p2 + 1].size() - 6), "     2");
  EXPECT_EQ(lines[p2 + 7], kTable[0]);
  // Offsets 1 to 6 are the page heading, 7 and 8 the column headings and their rule, so 9 is the
  // first row. Page 1 took HS1, HS2, HS10, HS1 and HS2, which leaves the second HS10.
  EXPECT_EQ(lines[p2 + 9], kTable[4]) << "the sixth row heads page 2";
}

TEST_F(Transcript, SemicolonFile) {
  // The page length is far beyond the few lines printed, so no page break falls among the rows.
  print("CSVFILE", 131, 100000);
  const std::vector<std::string> expected = {
      "\f",
      at({{2, "DATE: 31-DEC-2026 TIME: 10:05:07"}, {37, kProgramLine}, {121, "PAGE:"}, {131, "1"}}),
      "  ",
      at({{37, "EXAMPLE JACKET MODEL"}}),
      " ",
      at({{37, "FATIGUE RESULTS OF RUN R1"}, {117, "SUB PAGE:"}, {131, "1"}}),
      " ",
      " HOTSPOT ; ELEMENT;  USAGE   ;   LIFE   ;STATUS",
      " --------;--------;----------;----------;------",
      " HS1     ;    1201; 1.230E-02;    2439.0;OK",
      " HS2     ;    1202; 1.750E+00;      17.1;FAIL",
      " HS10    ;      88; 5.000E-01;      60.0;OK",
  };
  EXPECT_EQ(pages("REPORT.csv", app::kCsvFileUnit), joined_with(expected, kNomenclature));
}

TEST_F(Transcript, ScreenFitsAWideRecordAndStopsWhenAsked) {
  // The window has to exist before the first output, as it collects the lines that the test
  // compares.
  print_test::PrintWindow window;
  const int32_t t = wide("SCREEN", 79);
  ASSERT_GT(t, 0);
  int32_t mode = 1, st = -1;
  base::PTPAGE(t, mode, st);  // the column headings first
  for (int32_t row = 1; row <= 12; ++row) {
    for (int32_t q = 1; q <= 10; ++q) base::PTPIVA(t, 1, q, row * 100 + q, st);
    base::PTPEND(t, st);
    // The flag does not end the output at once: row 10 is still printed, and the stop comes at row
    // 11.
    if (row == 9) ui::set_interrupt_flag(true);  // the user presses Interrupt
    if (base::PTUSTP()) break;
  }
  // Tells a stop by the pager from a loop that simply ran through its 12 rows.
  EXPECT_TRUE(base::PTUSTP());
  // 150 columns on 79: two output lines per row, both ending in column 75.
  auto first = [](int32_t row) {
    // The values follow the loop above: row 3, column 7 is 307.
    auto v = [row](int q) { return std::to_string(row * 100 + q); };
    return at({ending(15, v(1)), ending(30, v(2)), ending(45, v(3)), ending(60, v(4)), ending(75, v(5))});
  };
  auto second = [](int32_t row) {
    auto v = [row](int q) { return std::to_string(row * 100 + q); };
    return at({ending(14, v(6)), ending(29, v(7)), ending(44, v(8)), ending(59, v(9)), ending(75, v(10))});
  };
  std::vector<std::string> expected = {
      at({ending(15, "C1"), ending(30, "C2"), ending(45, "C3"), ending(60, "C4"), ending(75, "C5")}),
      at({ending(14, "C6"), ending(29, "C7"), ending(44, "C8"), ending(59, "C9"), ending(75, "C10")}),
      std::string(75, '-'),
  };
  for (int32_t row = 1; row <= 10; ++row) {
    expected.push_back(first(row));
    expected.push_back(second(row));
  }
  EXPECT_EQ(window.lines, expected) << "the 11th row asked the pager, which quit";
}

TEST_F(Transcript, PrintFilePagingTranscript) {
  // The same print as in PrintFilePagesWithHeadingsOnEveryPage, which checks the page structure;
  // here every line is compared, the nomenclature included.
  print("FILE", 79, 14, 2);
  const auto lines = pages("REPORT.LIS", app::kPrintFileUnit);
  EXPECT_EQ(lines, golden("results_79_paged.lis")) << print_test::joined(lines);
}

TEST_F(Transcript, ScreenShowsTheFixtureAndRepeatsItsHeadings) {
  print_test::PrintWindow window;
  print("SCREEN", 79, 10, 3);  // nine rows on screens of ten lines
  EXPECT_EQ(window.lines, golden("results_screen.txt")) << print_test::joined(window.lines);
}

TEST_F(Transcript, WideRecordFittedOnThePrintFile) {
  // The same record that the screen test folds, here on the file device and with the nomenclature
  // after its two rows.
  const int32_t t = wide("FILE", 79);
  ASSERT_GT(t, 0);
  int32_t st = -1;
  for (int32_t row = 1; row <= 2; ++row) {
    for (int32_t q = 1; q <= 10; ++q) base::PTPIVA(t, 1, q, row * 100 + q, st);
    base::PTPEND(t, st);
    ASSERT_EQ(st, 0);
  }
  base::PTNOMN(t, st);
  ASSERT_EQ(st, 0);
  const auto lines = pages("REPORT.LIS", app::kPrintFileUnit);
  EXPECT_EQ(lines, golden("wide_79.lis")) << print_test::joined(lines);
}

}  // namespace
