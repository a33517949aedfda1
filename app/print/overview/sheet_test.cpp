// The name lists of the overviews: names per line by orientation and
// device, the column width from the longest name, and the separators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/print/overview/sheet.h"

namespace {

using print::sheet::nameLines;

std::vector<std::string> names(int n, const char* prefix = "N") {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) {
    std::string t = prefix + std::to_string(100 + i).substr(1);
    v.push_back(std::string(8 - t.size(), ' ') + t);  // stored right-adjusted in 8
  }
  return v;
}

TEST(NameList, NamesPerLineFollowTheOrientationAndTheDevice) {
  const struct {
    const char* what;
    int32_t orientation, destination;
    bool selection;
    std::size_t first;
  } cases[] = {
      {"portrait: 73 div 4", 2, 1, false, 18},
      {"landscape: 132 div 4", 1, 2, false, 33},
      {"landscape selection list: 131 div 4", 1, 2, true, 32},
      {"wide on the screen: 132 div 4", 3, 1, false, 33},
      {"wide on a file: 100 names", 3, 2, false, 100},
  };
  const std::vector<std::string> list = names(120);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> l = nameLines(list, 8, c.orientation, c.destination, c.selection);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].size(), c.first * 4);
    std::size_t total = 0;
    for (const std::string& x : l) total += x.size() / 4;
    EXPECT_EQ(total, 120u);
    EXPECT_EQ(l[0].substr(0, 8), "N01 N02 ");
  }
}

TEST(NameList, ColumnShrinksToTheLongestNameAndNamesStandRightAdjusted) {
  const std::vector<std::string> l = nameLines({"      A1", "   LONG5", "     B22"}, 8, 2, 1, false);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "   A1 LONG5   B22 ");
  // Semicolons separate the names of a semicolon file.
  EXPECT_EQ(nameLines({"      A1", "     B22"}, 8, 2, 3, false), std::vector<std::string>{" A1;B22;"});
  // All names blank: the full width.
  EXPECT_EQ(nameLines({"        "}, 12, 2, 1, false), std::vector<std::string>{std::string(13, ' ')});
  EXPECT_TRUE(nameLines({}, 8, 2, 1, false).empty());
}

}  // namespace
