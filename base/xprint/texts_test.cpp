#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_test_support.h"
#include "ui/core/msgout.h"

namespace {

using xprint_test::written;
using xprint_test::F;

TEST(StatusTexts, CodesGiveTheirTexts) {
  struct Case {
    int32_t code;
    const char* text;
  } cases[] = {
      {1, "Number of logical devices req. exceed number of available"},
      {44, "No more fields available in buffer"},
      {48, ""},
      {71, "Relative field location can not be used for mode 1 table"},
      {126, "No logical device names exist"},
      {-1, "Data base application is not implemented."},
      {-9, "BELTRO module ERROR detected in routine PTPFTX"},
      {0, "MESSAGE OUT OF RANGE, REQUESTED NR =         0"},
      {127, "MESSAGE OUT OF RANGE, REQUESTED NR =       127"},
      {-10, "MESSAGE OUT OF RANGE, REQUESTED NR =       -10"},
      {1234567890, "MESSAGE OUT OF RANGE, REQUESTED NR = *********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string text;
    base::PTMESS(c.code, text);
    ASSERT_EQ(text.size(), 60u);
    std::string expected = c.text;
    expected.resize(60, ' ');
    EXPECT_EQ(text, expected);
  }
  std::string shorter(10, '#');
  base::PTMESS(2, shorter);
  EXPECT_EQ(shorter, "Requested ");
  std::string longer(70, '#');
  base::PTMESS(2, longer);
  EXPECT_EQ(longer.size(), 70u);
  EXPECT_EQ(longer.substr(39), std::string(31, ' '));
}

// Every listed code against the list of the texts kept with the test data
// ("code;text" lines, the text blank-padded to 60 characters on output).
TEST(StatusTexts, EveryListedCodeGivesItsText) {
  const char* data = std::getenv("KELDAR_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const auto lines = print_test::file_lines(std::string(data) + "/print/status_texts.txt");
  ASSERT_EQ(lines.size(), 134u) << "codes 1 to 126 but 71, and -1 to -9";
  for (const std::string& l : lines) {
    const std::size_t semi = l.find(';');
    ASSERT_NE(semi, std::string::npos) << l;
    const int32_t code = std::stoi(l.substr(0, semi));
    SCOPED_TRACE(code);
    std::string expected = l.substr(semi + 1);
    ASSERT_LE(expected.size(), 60u);
    expected.resize(60, ' ');
    std::string text;
    base::PTMESS(code, text);
    EXPECT_EQ(text, expected);
  }
}

TEST(StatusTexts, OutOfRangeLeavesWaitingMessageLinesAlone) {
  int32_t n = 5, m = 2;
  base::MESSAG(0, n, m);
  base::MSGPUT("FIRST LINE $$$");
  base::MSGPUT("SECOND LINE");
  std::string text;
  base::PTMESS(0, text);
  EXPECT_EQ(text.substr(0, 46), "MESSAGE OUT OF RANGE, REQUESTED NR =         0");
  std::vector<std::string> left;
  for (;;) {
    std::string line(80, ' ');
    int32_t len = 0;
    base::MSGGET(line, len);
    if (len < 0) break;
    left.push_back(line.substr(0, static_cast<std::size_t>(len)));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"FIRST LINE $$$", "SECOND LINE"}));
}

class WrappedText : public xprint_test::XPrint {
 protected:
  void SetUp() override {
    XPrint::SetUp();
    const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
    int32_t st = -1;
    base::PTDSIZ(d, 0, 79, st);
    table("T", 4, {{F{"", "I", 4, 0}}});
    activate("T");
    int32_t mode = 0;
    base::PTPAGE(1, mode, st);  // the first page
    written().clear();
  }
};

class Output1Column : public xprint_test::XPrint {
 protected:
  void SetUp() override {
    XPrint::SetUp();
    const int32_t d = device("FILE", xprint_test::kFileUnit, base::kDevicePrintFile);
    int32_t st = -1;
    base::PTDSIZ(d, 0, 1, st);
    table("ONE", 4, {{F{"", "A", 1, 0}}});
    activate("ONE");
    int32_t mode = 0;
    base::PTPAGE(1, mode, st);
    written().clear();
  }
};

TEST_F(WrappedText, DirectivesAndWrapping) {
  struct Case {
    const char* what;
    std::string label, text;
    int32_t indent, hanging;
    std::vector<std::string> lines;
  } cases[] = {
      {"space directive", "", "first part .sp. second part", 0, 5,
       {"    first part", " ", "    second part"}},
      {"upper-case break tried first", "", "aa .br. bb .BR. cc", 0, 1, {"aa .br. bb", "cc"}},
      {"label shorter than the hanging indent", "TWELVE CHARS",
       "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma", 0,
       15,
       {"TWELVE CHARS  alpha beta gamma delta epsilon zeta eta theta iota kappa lambda",
        "              mu nu xi omicron pi rho sigma"}},
      {"label longer than the hanging indent", "A LONG LABEL", "one two", 2, 5, {"  A LONG LABEL one two"}},
      {"break at a hyphen", "", std::string(70, 'x') + "-" + std::string(20, 'y'), 0, 1,
       {std::string(70, 'x') + "-", std::string(20, 'y')}},
      {"nothing for two blank texts", "", "", 0, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    written().clear();
    int32_t st = -1;
    base::PTWTXT(c.label, c.text, c.indent, c.hanging, 0, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(written(), c.lines);
  }
}

TEST_F(WrappedText, Refusals) {
  struct Case {
    const char* what;
    std::string label, text;
    int32_t indent, hanging, status;
  } cases[] = {
      {"word that cannot be wrapped", "", std::string(70, 'w') + " end", 0, 20, 103},
      {"indent above half the width", "", "text", 40, 1, 104},
      {"indent of half the width", "", "text", 39, 1, 0},
      {"label wider than the device", std::string(80, 'L'), "text", 0, 1, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t st = -1;
    base::PTWTXT(c.label, c.text, c.indent, c.hanging, 0, st);
    EXPECT_EQ(st, c.status);
  }
}

TEST_F(WrappedText, DumpDescribesTheState) {
  base::PTDUMP();
  const auto lines = print_test::file_lines(dir.file("PTDUMP.DMP"));
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], " Number of tables                         :       1");
  EXPECT_EQ(lines[3], " Number of defined logical devices        :       1");
  EXPECT_EQ(lines[5], " Number of fields used in field buffer    :       5");
  EXPECT_EQ(lines[13], "     Device  1:   1  31   0  79  60");
  const std::string all = print_test::joined(lines);
  EXPECT_NE(all.find(" Table number:   1 with data:    4    2    4\n"), std::string::npos) << all;
  EXPECT_NE(all.find("     Fields:   5\n"), std::string::npos);
  EXPECT_NE(all.find(" Fld  5:  0  0  1  4  0  0  0  1"), std::string::npos);
  EXPECT_NE(all.find("     T         \n"), std::string::npos);
}

}  // namespace

namespace {

// On a one-column device the hanging indent cannot reach 0: no line passes
// the device's width.
TEST_F(Output1Column, WrappedLinesStayWithinTheWidth) {
  int32_t st = -1;
  base::PTWTXT("", "ab", 0, 5, 0, st);
  EXPECT_EQ(st, 103);
  for (const std::string& l : written()) EXPECT_LE(l.size(), 1u) << l;
  written().clear();
  base::PTWTXT("", "a", 0, 5, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"a"}));
}

}  // namespace
