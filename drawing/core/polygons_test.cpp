// The object store's record list: records read back as they were recorded,
// across the blocks of the list and after it was emptied.

#include <gtest/gtest.h>

#include <vector>

#include "drawing/core/state.h"

namespace gdrawing {
namespace {

using detail::Record;

void expect_same(const Record& got, const Record& want, std::size_t k) {
  EXPECT_EQ(got.kind, want.kind) << k;
  EXPECT_EQ(got.fill, want.fill) << k;
  EXPECT_EQ(got.colour, want.colour) << k;
  EXPECT_EQ(got.line_type, want.line_type) << k;
  EXPECT_EQ(got.c, want.c) << k;
  EXPECT_EQ(got.t, want.t) << k;
  EXPECT_EQ(got.pick, want.pick) << k;
  for (int32_t j = 0; j < want.c; ++j) EXPECT_EQ(got.edge_colours[j], want.edge_colours[j]) << k;
  for (int32_t j = 0; j < want.t; ++j) EXPECT_EQ(got.edge_types[j], want.edge_types[j]) << k;
  ASSERT_EQ(got.points.size(), want.points.size()) << k;
  for (std::size_t j = 0; j < want.points.size(); ++j) EXPECT_EQ(got.points[j], want.points[j]) << k;
}

// Lines, polygons with one or several edge colours and line types, and
// the longest polygon, each with its own values.
std::vector<Record> samples(int32_t seed) {
  struct Shape {
    int32_t kind, points, c, t;
  };
  const Shape shapes[] = {{2, 2, 0, 0}, {1, 4, 1, 1}, {1, 3, 3, 1}, {1, 10, 10, 10}, {1, 8, 0, 0}, {1, 5, 1, 5}};
  std::vector<Record> out;
  for (const Shape& s : shapes) {
    Record r;
    r.kind = s.kind;
    r.fill = s.kind == 1 ? 1001 + seed % 999 : 0;
    r.colour = seed % 256;
    r.line_type = 1 + seed % 7;
    r.c = s.c;
    r.t = s.t;
    r.pick = seed * 7 - 3;
    for (int32_t j = 0; j < s.c; ++j) r.edge_colours[j] = (seed + j) % 256;
    for (int32_t j = 0; j < s.t; ++j) r.edge_types[j] = 1 + (seed + 2 * j) % 9;
    for (int32_t j = 0; j < s.points; ++j)
      r.points.push_back({0.5f * static_cast<float>(seed) + j, -1.25f * j, 1e-7f * static_cast<float>(seed + j)});
    out.push_back(r);
    ++seed;
  }
  return out;
}

TEST(RecordList, RecordsReadBackAsRecorded) {
  detail::RecordList list;
  std::vector<Record> want;
  // Enough records to fill several blocks of words.
  for (int32_t round = 0; list.size() < 3 * detail::RecordList::kBlockWords / 30; ++round)
    for (const Record& r : samples(round)) {
      list.push_back(r);
      want.push_back(r);
    }
  ASSERT_EQ(list.size(), want.size());
  for (std::size_t k = 0; k < want.size(); k += 97) expect_same(list[k], want[k], k);
  expect_same(list.back(), want.back(), want.size() - 1);
  std::size_t k = 0;
  for (const Record& r : list) {
    if (k % 1009 == 0) expect_same(r, want[k], k);
    ++k;
  }
  EXPECT_EQ(k, want.size());
  // Read one after the other into one record (a drawing reads them so):
  // each as recorded, whatever the one before held, longer or shorter.
  Record into;
  for (std::size_t j : {3, 2, 0, 1, 5, 4, 3, 0}) {
    list.read(j, into);
    expect_same(into, want[j], j);
  }

  // Emptied, the list is filled again from its first block.
  list.clear();
  EXPECT_TRUE(list.empty());
  const std::vector<Record> again = samples(40000);
  for (const Record& r : again) list.push_back(r);
  ASSERT_EQ(list.size(), again.size());
  for (std::size_t j = 0; j < again.size(); ++j) expect_same(list[j], again[j], j);
}

}  // namespace
}  // namespace gdrawing
