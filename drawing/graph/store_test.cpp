// The value store and the curve table: limits, replacing and deleting
// vectors, and curves created past the table's end.

#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

using testing::run;

// Consecutive numbers from a chosen start, so that values from different vectors can be told
// apart.
std::vector<float> values(int32_t n, float from = 0) {
  std::vector<float> v(static_cast<std::size_t>(n));
  for (int32_t k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = from + static_cast<float>(k);
  return v;
}

// Reads a whole vector; an unknown identifier has length 0 and gives an empty result.
std::vector<float> get(int32_t id) {
  std::vector<float> v(static_cast<std::size_t>(DWVLEN(id)));
  int32_t n = static_cast<int32_t>(v.size()), st = 0;
  DWVGET(id, 1, n, v, st);
  return v;
}

TEST(ValueStore, TheHundredAndFirstVectorAndThe20001stValueAreRefused) {
  struct Case {
    int32_t vectors, each, last, status;
  };
  // The first case fails on the number of vectors (101) with only 100 values in use, and the
  // second just fits as the 100th. The third reaches exactly 20000 values, and the last would make
  // 20001.
  const Case cases[] = {{100, 1, 1, 1}, {99, 1, 1, 0}, {1, 19999, 1, 0}, {1, 19999, 2, 1}};
  for (const Case& c : cases) {
    // The store outlives each case and test. Clearing it also restarts the numbering, which is why
    // DWVDEL(1) below hits the first vector of the case.
    DWVDEL(-1);
    int32_t st = 0, id = 0;
    for (int32_t k = 0; k < c.vectors; ++k) {
      // Without the reset the next call would replace the vector just made instead of adding one.
      id = 0;
      DWVPUT(id, c.each, values(c.each), st);
      ASSERT_EQ(st, 0);
    }
    int32_t extra = 0;
    DWVPUT(extra, c.last, values(c.last), st);
    EXPECT_EQ(st, c.status) << c.vectors << " " << c.each << " " << c.last;
    EXPECT_EQ(extra > 0, c.status == 0);
    if (c.status == 1) {
      // Deleting one vector makes room again.
      DWVDEL(1);
      extra = 0;
      DWVPUT(extra, c.last, values(c.last), st);
      EXPECT_EQ(st, 0);
    }
  }
}

TEST(ValueStore, ReplacingKeepsThePlaceOnlyForTheSameLength) {
  DWVDEL(-1);
  int32_t a = 0, b = 0, c = 0, st = 0;
  DWVPUT(a, 3, values(3, 10), st);
  DWVPUT(b, 2, values(2, 20), st);
  DWVPUT(c, 2, values(2, 30), st);
  DWVPUT(a, 3, values(3, 40), st);
  EXPECT_EQ(get(a), (std::vector<float>{40, 41, 42}));
  // The new length moves this vector behind the other two: b now starts at 0, c at 2 and a at 4.
  // Reading all three shows that the data moved along with the entries.
  DWVPUT(a, 1, values(1, 50), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(get(a), (std::vector<float>{50}));
  EXPECT_EQ(get(b), (std::vector<float>{20, 21}));
  EXPECT_EQ(get(c), (std::vector<float>{30, 31}));
  // An identifier of 1 or more is never a request to create, so one that was not given out yields
  // status 2.
  int32_t missing = 9;
  DWVPUT(missing, 1, values(1), st);
  EXPECT_EQ(st, 2);
  // Deleting closes the gap; the identifiers are not used again.
  DWVDEL(b);
  EXPECT_EQ(DWVLEN(b), 0);
  EXPECT_EQ(get(c), (std::vector<float>{30, 31}));
  int32_t d = 0;
  DWVPUT(d, 1, values(1), st);
  // 1 to 3 were given out before, so the next is 4 although 2 has been deleted.
  EXPECT_EQ(d, 4);
  DWVDEL(-1);
  d = 0;
  DWVPUT(d, 1, values(1), st);
  EXPECT_EQ(d, 1);
}

TEST(ValueStore, PartsOfVectorsAndTextVectors) {
  DWVDEL(-1);
  int32_t a = 0, st = 0;
  DWVPUT(a, 5, values(5, 1), st);
  std::vector<float> out(5);
  // Four elements are wanted from the third on, but only 3, 4 and 5 are left, so the count comes
  // back as 3.
  int32_t n = 4;
  DWVGET(a, 3, n, out, st);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[2], 5);
  n = 2;
  DWVGET(99, 1, n, out, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(n, 0);
  const std::vector<std::string> labels = {"NORTH", "SOUTHWEST"};
  int32_t t = 0;
  // Nine characters hold "SOUTHWEST" exactly, while "NORTH" is stored with four blanks.
  DWVPTC(t, 2, 9, labels, st);
  ASSERT_EQ(st, 0);
  std::vector<std::string> got(2);
  n = 2;
  DWVGTC(t, 1, n, got, 5, st);
  EXPECT_EQ(st, 4);
  EXPECT_EQ(got[1], "SOUTH");
  n = 2;
  DWVGTC(t, 1, n, got, 12, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got[0], "NORTH       ");
  // A numeric read of a text vector finds nothing.
  n = 1;
  DWVGET(t, 1, n, out, st);
  EXPECT_EQ(st, 2);
}

TEST(Curves, AFullCurveTableCreatesNothingAndSaysSo) {
  // Both tables are shared by the tests of the program, and the numbers checked below must start
  // at 1.
  DWKCUR(-1);
  DWVDEL(-1);
  int32_t x = 0, st = 0;
  DWVPUT(x, 2, values(2), st);
  for (int k = 1; k <= 100; ++k) {
    int32_t n = 0;
    DWVCRV(x, x, -1, -1, "CURVE", n, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(n, k);
  }
  int32_t n = 0;
  DWVCRV(x, x, -1, -1, "ONE TOO MANY", n, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(n, -1);
  // The legend did not go to another curve.
  std::string legend(60, ' ');
  // The failed creation left no curve current, so the last one has to be selected before its
  // legend can be read.
  int32_t last = 100;
  DWOCRV(last, st);
  DWOLEG("GET", legend);
  EXPECT_EQ(legend.substr(0, 6), "CURVE ");
  int32_t beyond = 101;
  DWOCRV(beyond, st);
  EXPECT_EQ(st, 1);
}

TEST(Curves, ACurveKeepsItsVectorIdentifiersAfterADelete) {
  testing::start_messages();
  DWKCUR(-1);
  DWVDEL(-1);
  int32_t x = 0, y = 0, st = 0, n = 0;
  DWVPUT(x, 3, values(3), st);
  DWVPUT(y, 3, values(3), st);
  // 77 is not in the store, so the Z slot stays at -1, as the later GET shows.
  DWVCRV(x, y, 77, -1, "L", n, st);
  DWVDEL(y);
  int32_t id = 0;
  // GET returns the stored number without looking in the value store, so the deleted vector is
  // still named but has length 0.
  DWOARR("GET", "Y", id);
  EXPECT_EQ(id, y);
  EXPECT_EQ(DWVLEN(id), 0);
  // An identifier the store does not hold is not put.
  DWOARR("GET", "z", id);
  EXPECT_EQ(id, -1);
  const auto o = run([] { DWKCUR(3); });
  EXPECT_TRUE(testing::has_line(o.out, "DWKCUR currently only supports an ID input value less than 0")) << o.out;
}

}  // namespace
}  // namespace gdrawing
