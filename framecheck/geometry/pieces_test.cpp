#include <gtest/gtest.h>

#include <vector>

#include "framecheck/geometry/geometry.h"

namespace framecheck {
namespace {

struct PieceCase {
  std::vector<int32_t> con;
  std::vector<float> len;
  PieceMode mode;
  std::vector<int32_t> elements;
  std::vector<float> lengths;
  std::vector<int32_t> entries;
  std::vector<float> starts;
};

class MemberPiecesTest : public testing::TestWithParam<PieceCase> {};

TEST_P(MemberPiecesTest, PiecesAndRelativeStarts) {
  const PieceCase& c = GetParam();
  const MemberPieces p = GTELEN(c.con, c.len, c.mode);
  EXPECT_EQ(p.elements, c.elements);
  EXPECT_EQ(p.lengths, c.lengths);
  EXPECT_EQ(p.entries, c.entries);
  ASSERT_EQ(p.starts.size(), c.starts.size());
  for (std::size_t k = 0; k < c.starts.size(); ++k) EXPECT_FLOAT_EQ(p.starts[k], c.starts[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemberPiecesTest,
    testing::Values(
        // Zero lengths are left out; an element reversed keeps its sign.
        PieceCase{{7, 7, -8, 9, 9}, {0, 2, 3, 0, 5}, PieceMode::kBySegment, {7, -8, 9}, {2, 3, 5}, {2, 3, 5},
                  {0.0f, 0.2f, 0.5f, 1.0f}},
        PieceCase{{7, 7, -8, 9, 9}, {0, 2, 3, 0, 5}, PieceMode::kByElement, {7, -8, 9}, {2, 3, 5}, {2, 3, 5},
                  {0.0f, 0.2f, 0.5f, 1.0f}},
        // One element in three entries: one piece by element, three by segment.
        PieceCase{{4, 4, 4}, {1, 1, 2}, PieceMode::kByElement, {4}, {4}, {1}, {0.0f, 1.0f}},
        PieceCase{{4, 4, 4}, {1, 1, 2}, PieceMode::kBySegment, {4, 4, 4}, {1, 1, 2}, {1, 2, 3},
                  {0.0f, 0.25f, 0.5f, 1.0f}},
        // Leading entries of element 0 join no piece; the first piece starts at 0.
        PieceCase{{0, 0, 5}, {1, 1, 2}, PieceMode::kByElement, {5}, {2}, {3}, {0.0f, 1.0f}},
        // No positive length: no piece, the one position 1.0.
        PieceCase{{3, 4}, {0, -1}, PieceMode::kBySegment, {}, {}, {}, {1.0f}}));

TEST(MemberSegments, AtMost150EntriesAreRead) {
  std::vector<int32_t> con(200, 1);
  std::vector<float> len(200, 1.0f);
  EXPECT_EQ(FGMSEG(con, len).elements.size(), 150u);
  EXPECT_EQ(GTELEN(con, len, PieceMode::kByElement).lengths, std::vector<float>{150.0f});
}

}  // namespace
}  // namespace framecheck
