// Placement replay of result records.

#include <gtest/gtest.h>

#include "fatigue/run/space/space.h"

namespace run {
namespace {

// No repetition: exponent set and the count within base^exponent.
struct Placement {
  int32_t base = 10, exponent = 3, placed = 2;
  void place(int32_t dir, int32_t mode, int32_t len, const int32_t* minPiece, const RecordPlacementLimits& lim,
             int64_t& u, int64_t& s) {
    int32_t st = 9;
    KDRSPC(dir, mode, len, minPiece, lim, placed, base, exponent, u, s, st);
    EXPECT_EQ(st, 0);
  }
};

TEST(ResultSpace, RecordsOverOnePageTakeWholePages) {
  const int32_t minPiece[1] = {100};
  Placement p;
  for (int32_t len : {4097, 5000, 8190}) {
    int64_t u = 0, s = 0;
    p.place(1, 1, len, minPiece, {}, u, s);
    EXPECT_EQ(u, 8192) << len;
    EXPECT_EQ(s, 8192) << len;
  }
  int64_t u = 0, s = 0;
  p.place(1, 1, 8193, minPiece, {}, u, s);
  EXPECT_EQ(u, 3 * 4096);
}

TEST(ResultSpace, ARecordCrossingAPageLeavesAFreePieceForALaterOne) {
  const int32_t minPiece[1] = {100};
  Placement p;
  int64_t u = 2000, s = 2000;
  p.place(1, 1, 3001, minPiece, {}, u, s);
  // Starts at 4096; the 1094 words after it are fewer than its length.
  EXPECT_EQ(u, 8192);
  int32_t pieces[4] = {};
  ASSERT_EQ(resultSpacePieces(1, pieces, 4), 1);
  EXPECT_EQ(pieces[0], 2096);
  // A 1000-word record goes into the piece; the next address stays.
  p.place(1, 0, 1000, minPiece, {}, u, s);
  EXPECT_EQ(u, 8192);
  ASSERT_EQ(resultSpacePieces(1, pieces, 4), 1);
  EXPECT_EQ(pieces[0], 1096);
  // A new estimate starts without pieces.
  u = s = 0;
  p.place(1, 1, 10, minPiece, {}, u, s);
  EXPECT_EQ(resultSpacePieces(1, pieces, 4), 0);
}

TEST(ResultSpace, OverheadRoundingAndPageFillLimit) {
  const int32_t minPiece[2] = {100, 5000};
  Placement p;
  int64_t u = 0, s = 0;
  // 11 + 4 = 15 words, rounded to 16.
  p.place(2, 1, 11, minPiece, {4, 0}, u, s);
  EXPECT_EQ(u, 16);
  // A rest below the fill limit is skipped to the page end.
  u = s = 0;
  p.place(2, 1, 1000, minPiece, {0, 4000}, u, s);
  EXPECT_EQ(u, 4096);
  // A rest of the page shorter than the minimum piece is not kept.
  u = s = 2000;
  p.place(2, 1, 3001, minPiece, {}, u, s);
  int32_t pieces[2] = {};
  EXPECT_EQ(resultSpacePieces(2, pieces, 2), 0);
}

TEST(ResultSpace, CountBeyondTheControlPowerRaisesTheExponentAndPlacesALongerRecord) {
  const int32_t minPiece[1] = {100};
  int32_t exponent = 1, st = 0;
  int64_t u = 0, s = 0;
  KDRSPC(1, 1, 100, minPiece, {}, 11, 10, exponent, u, s, st);
  EXPECT_EQ(exponent, 2);
  EXPECT_EQ(u, 100 + 106);
}

}  // namespace
}  // namespace run
