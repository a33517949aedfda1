/*
 * Checks the readers of the element-type table in two ways. The first tests compare single types
 * with expected values written out here, with the failure cases and the promise that a refused
 * call writes nothing. The invariant tests then walk over the table through the public readers and
 * check that lines, faces and node counts fit together. The small helpers above the tests wrap the
 * output arguments; most of them drop the status, so tests about a status call the readers
 * directly or use loop.
 */
#include "base/element_types/element_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/text/text.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"

namespace {

using Nodes = std::vector<int32_t>;

// Every type the table answers for, and a margin of undefined ones around.
std::vector<int32_t> all_defined_types() {
  // The list is found by asking ELTCHK, so a newly defined type in this range comes under the
  // invariant tests without a change here.
  std::vector<int32_t> types;
  for (int32_t t = -5; t <= 200; ++t) {
    int32_t status = 99;
    base::ELTCHK(t, status);
    if (status == base::kEltOk) types.push_back(t);
  }
  return types;
}

int32_t dim_of(int32_t t) {
  // An undefined type gives 0 here, the same as a point type, so the callers pass only defined
  // types.
  int32_t d = 0, st = 0;
  base::ELTDIM(t, d, st);
  return d;
}

int32_t nodes_of(int32_t t) {
  int32_t n = 0, st = 0;
  base::ELTNOD(t, n, st);
  return n;
}

int32_t class_of(int32_t t) {
  // ELTCLS returns no status; the odd start value shows up if it should leave its result unset.
  int32_t c = -99;
  base::ELTCLS(t, c);
  return c;
}

// Nodes of line k; empty on any failure.
Nodes line(int32_t t, int32_t k) {
  std::array<int32_t, 3> buf{};
  int32_t nk = 0, st = 0;
  base::ELTLS2(t, k, nk, buf, st);
  if (st != base::kEltOk) return {};
  return Nodes(buf.begin(), buf.begin() + nk);
}

int32_t line_count(int32_t t) {
  int32_t n = 0, st = 0;
  base::ELTNRP(t, n, st);
  return n;
}

// Loop of face or side k, with its status.
std::pair<Nodes, int32_t> loop(int32_t t, int32_t k) {
  // Larger than any loop, so kEltArrayTooSmall cannot hide the status a test is after.
  std::array<int32_t, 32> buf{};
  int32_t n = -7, st = 0;
  base::ELBNSD(t, k, n, buf, st);
  // Status 1 leaves here as well. It comes with a node count but no written nodes, and the
  // buffer's zeros would otherwise pass for a loop.
  if (st != base::kEltOk) return {Nodes{}, st};
  return {Nodes(buf.begin(), buf.begin() + n), st};
}

// The loops a type's element drawer asks for: faces 1 .. ELTCLS.
std::vector<Nodes> loops_of(int32_t t) {
  std::vector<Nodes> out;
  // Types of class 0 give an empty list. The status is dropped, so a face that failed appears as
  // an empty loop.
  for (int32_t k = 1; k <= class_of(t); ++k) out.push_back(loop(t, k).first);
  return out;
}

TEST(ElementTypes, RegistrationRecord) {
  std::string n, d, v, u, r, date;
  base::VERSION_10(n, d, v, u, r, date);
  // The fields are blank-padded to fixed widths, so the texts below are compared only up to TXLEN.
  EXPECT_EQ(n.size(), 20u);
  EXPECT_EQ(d.size(), 255u);
  EXPECT_EQ(date.size(), 20u);
  EXPECT_EQ(n.substr(0, base::TXLEN(n)), "ZEMDAL");
  EXPECT_EQ(d.substr(0, base::TXLEN(d)), "ORVEL data definitions");
  EXPECT_EQ(v.substr(0, base::TXLEN(v)), "5.5-04");
  EXPECT_EQ(base::TXLEN(u), 0);
  EXPECT_EQ(base::TXLEN(r), 0);
  // The library passes the date as May 14 2014; the record holds it rearranged.
  EXPECT_EQ(date.substr(0, base::TXLEN(date)), "14-MAY-2014");
}

// The rows of the types the fatigue commands work on and of the odd ones.
TEST(ElementTypes, RowsOfTheTable) {
  struct Case {
    // The member cls is kept apart from shape because the two differ, for example 6 and 4 for type
    // 38.
    int32_t type, family, nodes, dim, lines, shape, cls;
  };
  // The rows include types without lines, without a shape, with a variable node count, and both
  // ends of the general range.
  const Case cases[] = {
      {20, 5, 20, 3, 24, 6, 6},  {21, 5, 8, 3, 12, 6, 6},   {24, 2, 4, 2, 4, 3, 1},
      {25, 2, 3, 2, 3, 3, 1},    {26, 2, 6, 2, 3, 3, 1},    {28, 2, 8, 2, 6, 3, 1},
      {30, 5, 15, 3, 15, 5, 5},  {31, 5, 10, 3, 6, 4, 4},   {32, 5, 6, 3, 9, 5, 5},
      {33, 5, 4, 3, 6, 4, 4},    {22, 0, 0, 3, 0, 0, 0},    {2, 0, 2, 1, 0, 0, 0},
      {11, 10, 1, 0, 0, 0, 0},   {15, 9, 2, 1, 1, 0, 0},    {23, 9, 3, 1, 1, 0, 0},
      {36, 4, 18, 3, 24, 6, 6},  {37, 4, 15, 3, 24, 6, 5},  {38, 4, 12, 3, 24, 6, 4},
      {41, 7, 3, 2, 0, 0, 1},    {5, 0, 4, 2, 0, 0, 1},     {55, 6, 6, 1, 0, 0, 0},
      {56, 6, 8, 2, 0, 2, 2},    {57, 6, 16, 2, 0, 2, 2},   {58, 6, 18, 2, 0, 2, 2},
      {61, 2, 9, 2, 6, 3, 1},    {70, 14, -1, -1, 0, 0, 0}, {100, 5, 21, 3, 24, 6, 6},
      {107, 5, 24, 3, 24, 6, 6}, {163, 5, 27, 3, 24, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Both start at a value outside the table, so an answer of 0 must have been written by the
    // reader.
    int32_t v = -99, st = -99;
    base::ELTCHK(c.type, st);
    EXPECT_EQ(st, 0);
    base::ELTFAM(c.type, v, st);
    EXPECT_EQ(v, c.family);
    EXPECT_EQ(st, 0);
    base::ELTNOD(c.type, v, st);
    EXPECT_EQ(v, c.nodes);
    EXPECT_EQ(st, 0);
    base::ELTDIM(c.type, v, st);
    EXPECT_EQ(v, c.dim);
    EXPECT_EQ(st, 0);
    base::ELTNRP(c.type, v, st);
    EXPECT_EQ(v, c.lines);
    // A missing quantity shows in both outputs, the value 0 and status -2, and the two must agree.
    EXPECT_EQ(st, c.lines == 0 ? base::kEltNoData : 0);
    base::ELTSHP(c.type, v, st);
    EXPECT_EQ(v, c.shape);
    EXPECT_EQ(st, c.shape == 0 ? base::kEltNoData : 0);
    EXPECT_EQ(class_of(c.type), c.cls);
  }
}

TEST(ElementTypes, UndefinedTypesAreAnsweredWithZerosAndStatusMinusOne) {
  // The gaps are listed by hand instead of being taken from ELTCHK, which would only compare the
  // table with itself.
  std::set<int32_t> undefined = {1, 4, 7, 14, 39, 48, 49, 50, 53, 54};
  for (int32_t t = 62; t <= 69; ++t) undefined.insert(t);
  for (int32_t t = 71; t <= 99; ++t) undefined.insert(t);
  for (int32_t t = -5; t <= 0; ++t) undefined.insert(t);
  for (int32_t t = 164; t <= 200; ++t) undefined.insert(t);
  for (int32_t t = -5; t <= 200; ++t) {
    int32_t st = 99;
    base::ELTCHK(t, st);
    EXPECT_EQ(st, undefined.count(t) ? base::kEltUndefined : base::kEltOk) << "type " << t;
  }
  // Added after the scan, which covers only -5 to 200. The extreme numbers check that range tests
  // come before any arithmetic or indexing with the type.
  for (int32_t t : {-2147483647 - 1, -1000, 1000, 2147483647}) undefined.insert(t);
  for (int32_t t : undefined) {
    SCOPED_TRACE(t);
    int32_t v = 77, st = 0;
    // The seven readers share one signature, so a single loop can call them through a function
    // pointer.
    for (auto reader : {base::ELTFAM, base::ELTNOD, base::ELTDIM, base::ELTNRP, base::ELTSHP,
                        base::ELBCLS, base::ELBNNE}) {
      // Set anew for each reader, as the 0 left by the one before would hide a reader that writes
      // nothing.
      v = 77;
      st = 0;
      reader(t, v, st);
      EXPECT_EQ(v, 0);
      EXPECT_EQ(st, base::kEltUndefined);
    }
    EXPECT_EQ(class_of(t), 0);
    base::ELTLS1(t, 1, v, st);
    EXPECT_EQ(st, base::kEltUndefined);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(loop(t, 1).second, base::kEltUndefined);
  }
}

TEST(ElementTypes, Type48HoldsAFamilyInItsRowButIsUndefined) {
  int32_t row = 0, st = 0;
  base::ELTIDX(48, row, st);
  // The row number is still 48; only the status tells that the type may not be used.
  EXPECT_EQ(row, 48);
  EXPECT_EQ(st, base::kEltUndefined);
  int32_t fam = 77;
  base::ELTFAM(48, fam, st);
  EXPECT_EQ(fam, 0);
  EXPECT_EQ(st, base::kEltUndefined);
}

TEST(ElementTypes, TableRows) {
  struct Case {
    int32_t type, row, status;
  };
  // Type 71 gives row 0, although 71 is the row number of the general hexahedron: type numbers and
  // row numbers agree only up to 70.
  const Case cases[] = {{1, 1, -1},    {20, 20, 0},   {70, 70, 0}, {71, 0, -1},
                        {99, 0, -1},   {100, 71, 0},  {163, 71, 0}, {164, 0, -1},
                        {0, 0, -1},    {-3, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    int32_t row = -9, st = -9;
    base::ELTIDX(c.type, row, st);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(st, c.status);
  }
}

TEST(ElementTypes, BaseType) {
  // The value -42 stands for a result left unchanged.
  const std::pair<int32_t, int32_t> cases[] = {{5, 5}, {70, 70}, {100, 100}, {137, 100},
                                               {163, 100}, {164, -42}, {99, -42}, {71, -42}};
  for (const auto& [type, base] : cases) {
    SCOPED_TRACE(type);
    int32_t ibase = -42;
    base::ELTBAS(type, ibase);
    EXPECT_EQ(ibase, base);
  }
}

// The check-point code asks under other names; the answers are those of the
// table, and those it relies on.
TEST(ElementTypes, CheckPointNamesGiveTheTableAnswers) {
  for (int32_t t = -5; t <= 200; ++t) {
    SCOPED_TRACE(t);
    // The scan only shows that both names give the same answer; it would not notice a wrong value
    // that they share. The fixed list below covers that.
    int32_t a = -9, sa = -9, b = -9, sb = -9;
    base::ELBCLS(t, a, sa);
    base::ELTFAM(t, b, sb);
    EXPECT_EQ(std::make_pair(a, sa), std::make_pair(b, sb));
    base::ELBNNE(t, a, sa);
    base::ELTNOD(t, b, sb);
    EXPECT_EQ(std::make_pair(a, sa), std::make_pair(b, sb));
  }
  const std::map<int32_t, std::pair<int32_t, int32_t>> expected = {
      {20, {5, 20}}, {21, {5, 8}},  {24, {2, 4}},  {25, {2, 3}},  {26, {2, 6}},
      {28, {2, 8}},  {30, {5, 15}}, {31, {5, 10}}, {32, {5, 6}},  {33, {5, 4}},
      {59, {2, 3}},  {60, {2, 4}},  {61, {2, 9}},  {27, {3, 6}},  {29, {3, 8}},
      {34, {13, 6}}, {35, {13, 8}}};
  for (const auto& [t, famnodes] : expected) {
    SCOPED_TRACE(t);
    int32_t fam = 0, n = 0, st = -9;
    base::ELBCLS(t, fam, st);
    EXPECT_EQ(st, 0);
    base::ELBNNE(t, n, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::make_pair(fam, n), famnodes);
  }
}

TEST(ElementTypes, GeneralHexahedronCountsItsPresentNodes) {
  for (int32_t t = 100; t <= 163; ++t) {
    SCOPED_TRACE(t);
    // The formula is the one the library itself uses, so three plain numbers follow as an
    // independent check.
    EXPECT_EQ(nodes_of(t), 21 + std::popcount(static_cast<unsigned>(t - 100)));
  }
  EXPECT_EQ(nodes_of(100), 21);
  EXPECT_EQ(nodes_of(107), 24);
  EXPECT_EQ(nodes_of(163), 27);
}

TEST(ElementTypes, GeneralHexahedronLinesDropAbsentCentresAndRenumberPresentOnes) {
  struct Case {
    int32_t type, k;
    Nodes nodes;
  };
  const Case cases[] = {
      {101, 17, {10, 22, 11}},  // node 22 present
      {101, 13, {8, 4}},        // node 25 absent
      {102, 15, {9, 22, 10}},   // node 23 is the first present: position 22
      {102, 17, {10, 11}},
      {100, 21, {12, 21, 9}},   // node 21 is always there
      {100, 24, {14, 18}},
      {116, 14, {6, 2}},        // bit value 16: node 26 only
      {116, 23, {20, 22, 16}},
      {163, 23, {20, 26, 16}},  // all present: nominal numbering
      {140, 13, {8, 22, 4}},    // 40 = 8 + 32: nodes 25 and 27 at 22 and 23
      {20, 13, {8, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " line " << c.k);
    int32_t nk = -1, st = -1;
    // ELTLS1 must count the nodes that are present and so agree with the length of what ELTLS2
    // delivers.
    base::ELTLS1(c.type, c.k, nk, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nk, static_cast<int32_t>(c.nodes.size()));
    EXPECT_EQ(line(c.type, c.k), c.nodes);
  }
}

// The ten-node tetrahedron's edge from corner 5 to the apex 10 runs through
// its middle node 9 (faces 1 and 2 have it so), and node 9 is filled from
// the corners 5 and 10.
TEST(ElementTypes, TetrahedronEdgesRunCornerMiddleCorner) {
  const Nodes corners = {1, 3, 5, 10};
  for (int32_t k = 1; k <= line_count(31); ++k) {
    SCOPED_TRACE(k);
    const Nodes l = line(31, k);
    // The checks below index three nodes, so a shorter line has to end the test here.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(std::count(corners.begin(), corners.end(), l[0]), 1);
    EXPECT_EQ(std::count(corners.begin(), corners.end(), l[1]), 0);
    EXPECT_EQ(std::count(corners.begin(), corners.end(), l[2]), 1);
  }
  EXPECT_EQ(line(31, 6), (Nodes{5, 9, 10}));
}

TEST(ElementTypes, LineLookupFailures) {
  struct Case {
    int32_t type, k, status;
  };
  const Case cases[] = {
      {4, 1, base::kEltUndefined}, {2, 1, base::kEltNoData},      {56, 1, base::kEltNoData},
      {20, 0, base::kEltOutOfRange}, {20, 25, base::kEltOutOfRange}, {10, 2, base::kEltOutOfRange},
      {41, 2, base::kEltOutOfRange}, {44, -1, base::kEltOutOfRange}, {41, 1, base::kEltOk},
      {44, 1, base::kEltOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " line " << c.k);
    // A count of 9 beforehand proves that it is set to 0 on each of these paths.
    int32_t nk = 9, st = 9;
    base::ELTLS1(c.type, c.k, nk, st);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(nk, 0);
    std::array<int32_t, 3> buf = {-5, -5, -5};
    nk = 9;
    base::ELTLS2(c.type, c.k, nk, buf, st);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(nk, 0);
    // Also holds for the two successful cases, which have no nodes to copy.
    EXPECT_EQ(buf, (std::array<int32_t, 3>{-5, -5, -5}));
  }
}

TEST(ElementTypes, LineNodesNeedRoomInTheCallersArray) {
  // One place short for a line with a middle node, and just enough for a line of two.
  std::array<int32_t, 2> two = {-5, -5};
  int32_t nk = 9, st = 9;
  base::ELTLS2(20, 1, nk, two, st);  // 1-2-3
  EXPECT_EQ(st, base::kEltArrayTooSmall);
  EXPECT_EQ(nk, 0);
  EXPECT_EQ(two, (std::array<int32_t, 2>{-5, -5}));
  base::ELTLS2(20, 13, nk, two, st);  // 8-4 fits
  EXPECT_EQ(st, 0);
  EXPECT_EQ(two, (std::array<int32_t, 2>{8, 4}));
}

TEST(ElementTypes, NodeMapping) {
  struct Case {
    int32_t type;
    Nodes in, out;
  };
  // The output keeps the order of the input: type 107 has nodes 22, 23 and 24, so 24, 25, 22, 23
  // gives 24, 22, 23 with only 25 dropped. In type 104 node 24 is the only optional one and moves
  // to 22.
  const Case cases[] = {
      {101, {1, 21, 22, 23, 27}, {1, 21, 22}},
      {107, {24, 25, 22, 23}, {24, 22, 23}},
      {104, {24, 27}, {22}},
      {132, {27, 26, 22}, {22}},
      {163, {22, 23, 24, 25, 26, 27}, {22, 23, 24, 25, 26, 27}},
      {20, {1, 22, 27, 40}, {1, 22, 27, 40}},  // other types: copied
      {100, {0, 28, -1}, {0, 28, -1}},         // not a node of the numbering: copied
      {100, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Longer than any expected result, so leftovers show if the vector is not cut to the new
    // length.
    Nodes out = {99, 99, 99, 99, 99, 99, 99, 99};
    int32_t nout = -1;
    base::ELTMAP(c.type, c.in, out, nout);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(nout, static_cast<int32_t>(c.out.size()));
  }
  Nodes same = {25, 26, 27, 21};
  int32_t nout = 0;
  // Input and output are one vector. 25 is absent and dropped, 26 and 27 move to 22 and 23, and 21
  // stays; the result is shorter than the input.
  base::ELTMAP(148, same, same, nout);  // 48 = 16 + 32: nodes 26 and 27 present
  EXPECT_EQ(same, (Nodes{22, 23, 21}));
  EXPECT_EQ(nout, 3);
}

TEST(ElementTypes, BoundaryLoops) {
  struct Case {
    int32_t type, side;
    Nodes nodes;
  };
  // The cases cover each way ELBNSD forms a loop: corners mixed with middle nodes, plain counting,
  // a layer per side, and stored face loops. Side 5 of type 58 shows that any side but 1 means the
  // second layer.
  const Case cases[] = {
      {8, 1, {1, 5, 2, 6, 3, 7, 4, 8}},
      {6, 1, {1, 4, 2, 5, 3, 6}},
      {43, 1, {1, 4, 2, 5, 3, 6}},
      {24, 1, {1, 2, 3, 4}},
      {28, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {25, 3, {1, 2, 3}},               // single-sided: the side does not matter
      {61, 1, {1, 2, 3, 4, 5, 6, 7, 8}},  // the inner ninth node is left out
      {56, 1, {1, 2, 3, 4}},
      {56, 2, {5, 6, 7, 8}},
      {57, 2, {9, 10, 11, 12, 13, 14, 15, 16}},
      {58, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {58, 2, {10, 11, 12, 13, 14, 15, 16, 17}},
      {58, 5, {10, 11, 12, 13, 14, 15, 16, 17}},
      {20, 5, {7, 6, 5, 4, 3, 2, 1, 8}},
      {130, 6, {19, 20, 13, 14, 15, 16, 17, 18}},  // the general hexahedron uses type 20's
      {33, 4, {1, 2, 3}},
      {70, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " side " << c.side);
    auto [nodes, st] = loop(c.type, c.side);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nodes, c.nodes);
  }
}

TEST(ElementTypes, BoundaryWithoutALoopGivesTheNodeCountAndStatusOne) {
  // Type 5 is a surface and the others are points or lines, so the missing loop does not follow
  // from the dimension alone.
  for (int32_t t : {15, 2, 5, 11, 55, 23}) {
    SCOPED_TRACE(t);
    // Four places are fewer than the six nodes of type 55, yet the status is not
    // kEltArrayTooSmall, since nothing is to be written.
    std::array<int32_t, 4> buf = {-5, -5, -5, -5};
    int32_t n = -1, st = -1;
    base::ELBNSD(t, 1, n, buf, st);
    EXPECT_EQ(st, base::kEltNoLoop);
    EXPECT_EQ(n, nodes_of(t));
    EXPECT_EQ(buf, (std::array<int32_t, 4>{-5, -5, -5, -5}));
  }
}

// A face number beyond a solid's faces (it may come from model data) is
// reported to the caller; the program goes on.
TEST(ElementTypes, FaceBeyondASolidsFacesIsAFailingStatusNotAStop) {
  // A requested stop becomes an exception, so it would show as a failed expectation and not end
  // the test program.
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  int32_t emitted = 0;
  ui::set_message_line_observer([&](int32_t, int32_t, std::string_view) { ++emitted; });
  // Mostly one past the last face, with 0 and -1 for the lower end. Type 22 has no faces, so even
  // face 1 is too high.
  const std::pair<int32_t, int32_t> cases[] = {{20, 7}, {20, 0}, {21, -1}, {33, 5}, {31, 5},
                                               {32, 6}, {38, 5}, {37, 6}, {22, 1}, {163, 7}};
  for (const auto& [type, face] : cases) {
    SCOPED_TRACE(testing::Message() << type << " face " << face);
    std::array<int32_t, 8> buf{};
    buf.fill(-5);
    int32_t n = -1, st = 0;
    EXPECT_NO_THROW(base::ELBNSD(type, face, n, buf, st));
    EXPECT_EQ(st, base::kEltOutOfRange);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](int32_t v) { return v == -5; }));
  }
  // Reporting is left to the caller, so the library itself may not have put out a single line.
  EXPECT_EQ(emitted, 0);
}

TEST(ElementTypes, LoopNodesNeedRoomInTheCallersArray) {
  // Too small for the eight nodes of the first two types and an exact fit for a face of type 21.
  std::array<int32_t, 4> four = {-5, -5, -5, -5};
  int32_t n = -1, st = 0;
  base::ELBNSD(20, 1, n, four, st);
  EXPECT_EQ(st, base::kEltArrayTooSmall);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(four, (std::array<int32_t, 4>{-5, -5, -5, -5}));
  // Type 8 builds its loop by a formula where type 20 reads a stored one; both must go through the
  // same room check.
  base::ELBNSD(8, 1, n, four, st);
  EXPECT_EQ(st, base::kEltArrayTooSmall);
  base::ELBNSD(21, 1, n, four, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(four, (std::array<int32_t, 4>{5, 6, 7, 8}));
}

// ---------------------------------------------------------------------------
// Invariants over the whole table.

TEST(ElementTableInvariants, LinesAreCountedAndTheirNodesAreTheElements) {
  for (int32_t t : all_defined_types()) {
    SCOPED_TRACE(t);
    const int32_t nl = line_count(t);
    const int32_t n = nodes_of(t);
    int32_t nk = 0, st = 0;
    base::ELTLS1(t, nl + 1, nk, st);
    const bool no_line_nodes = st == base::kEltNoData;
    const bool without_lines_by_design = t >= 41 && t <= 44;
    // A type has nodes on lines exactly when it has lines (41 to 44 aside).
    EXPECT_EQ(no_line_nodes, nl == 0 && !without_lines_by_design);
    for (int32_t k = 1; k <= nl; ++k) {
      SCOPED_TRACE(k);
      base::ELTLS1(t, k, nk, st);
      // A failed lookup leaves no nodes worth checking, so the test ends here.
      ASSERT_EQ(st, 0);
      const Nodes nodes = line(t, k);
      EXPECT_EQ(static_cast<int32_t>(nodes.size()), nk);
      // Dropping an absent centre leaves two nodes and never one, because only the middle node of
      // a general line can be absent.
      EXPECT_TRUE(nk == 2 || nk == 3);
      for (int32_t node : nodes) {
        EXPECT_GE(node, 1);
        EXPECT_LE(node, n);
      }
    }
    if (nl > 0) {
      base::ELTLS1(t, nl + 1, nk, st);
      EXPECT_EQ(st, base::kEltOutOfRange);
    }
  }
}

TEST(ElementTableInvariants, SolidsHaveAsManyFacesAsTheirDrawingClass) {
  for (int32_t t : all_defined_types()) {
    if (dim_of(t) != 3) continue;
    SCOPED_TRACE(t);
    const int32_t faces = class_of(t);
    // A drawer that loops from 1 to the class must find each face. Type 22 has class 0, so this
    // loop is skipped and face 1 is expected to fail below.
    for (int32_t k = 1; k <= faces; ++k) EXPECT_EQ(loop(t, k).second, 0) << "face " << k;
    EXPECT_EQ(loop(t, faces + 1).second, base::kEltOutOfRange);
  }
}

TEST(ElementTableInvariants, LoopsHoldDistinctNodesOfTheElement) {
  for (int32_t t : all_defined_types()) {
    const int32_t d = dim_of(t);
    // Leaves out points and lines, which have no loops, and type 70 with its dimension of -1.
    if (d != 2 && d != 3) continue;
    SCOPED_TRACE(t);
    const int32_t n = nodes_of(t);
    std::set<int32_t> on_some_loop;
    for (const Nodes& f : loops_of(t)) {
      // A set drops duplicates, so equal sizes mean that no node occurs twice on one loop.
      // Collapsed edges must therefore not repeat their node in a face.
      EXPECT_EQ(std::set<int32_t>(f.begin(), f.end()).size(), f.size());
      for (int32_t node : f) {
        EXPECT_GE(node, 1);
        EXPECT_LE(node, n);
        on_some_loop.insert(node);
      }
    }
    // Every node of a solid lies on its surface, but for the general
    // hexahedron's face and body centres.
    if (d == 3 && t < 100) {
      // For type 22 both sides are 0.
      EXPECT_EQ(static_cast<int32_t>(on_some_loop.size()), n);
    }
  }
}

// The faces of a solid close its surface and are all oriented the same way:
// every edge between neighbours on a loop is run once in each direction.
TEST(ElementTableInvariants, FacesCloseTheSurfaceWithOneOrientation) {
  // The solids are named one by one because type 22 has no faces and would fail the check for an
  // empty map. 100 and 163 stand for the general types, which share one set of loops.
  for (int32_t t : {20, 21, 30, 31, 32, 33, 36, 37, 38, 100, 163}) {
    SCOPED_TRACE(t);
    std::map<std::pair<int32_t, int32_t>, int> runs;
    for (const Nodes& f : loops_of(t)) {
      // The remainder joins the last node to the first, so the closing edge counts too.
      for (std::size_t i = 0; i < f.size(); ++i) ++runs[{f[i], f[(i + 1) % f.size()]}];
    }
    EXPECT_FALSE(runs.empty());
    for (const auto& [edge, count] : runs) {
      SCOPED_TRACE(testing::Message() << edge.first << "-" << edge.second);
      // A count of 2 means that two faces run the edge in the same direction, so one of them is
      // turned round.
      EXPECT_EQ(count, 1);
      // Looked up with find and not with an index, which would add a missing edge to the map while
      // it is being walked.
      auto back = runs.find({edge.second, edge.first});
      EXPECT_TRUE(back != runs.end() && back->second == 1);
    }
  }
}

// Every outline line lies on a face (or the boundary) of its element: along
// the loop (corner, middle, corner), or across an eight-node loop between
// opposite middle nodes, through a centre node that is not on the loop.
TEST(ElementTableInvariants, LinesLieOnTheFacesOrBoundary) {
  for (int32_t t : all_defined_types()) {
    if (t >= 36 && t <= 38) continue;  // transition solids have collapsed lines
    if (t > 100 && t < 163) continue;  // 100 and 163 stand for the general row
    const int32_t nl = line_count(t);
    const std::vector<Nodes> loops = loops_of(t);
    // Bars have a line but no loop to compare it with.
    if (nl == 0 || loops.empty()) continue;
    SCOPED_TRACE(t);
    for (int32_t k = 1; k <= nl; ++k) {
      const Nodes l = line(t, k);
      // Only the ends are fixed here; a line may match a loop in either direction.
      const int32_t a = l.front(), b = l.back();
      bool found = false;
      for (const Nodes& f : loops) {
        const std::size_t m = f.size();
        // Stopping at the first match matters: the three-node case assigns found anew on each pass
        // and would set it back to false.
        for (std::size_t i = 0; i < m && !found; ++i) {
          // Reads the loop as if it began at place i, wrapping round at its end.
          auto at = [&](std::size_t j) { return f[(i + j) % m]; };
          // A middle node on the loop must lie between the two ends. If it is not on the loop, as
          // with node 9 of type 61, the line can only match as one that crosses.
          if (l.size() == 3 && std::count(f.begin(), f.end(), l[1]) == 1) {
            found = (at(0) == a && at(1) == l[1] && at(2) == b) ||
                    (at(0) == b && at(1) == l[1] && at(2) == a);
          } else if (l.size() == 2 && ((at(0) == a && at(1) == b) || (at(0) == b && at(1) == a))) {
            found = true;
          } else if (m == 8 && at(0) == a && at(4) == b && i % 2 == 1) {
            found = true;  // across, between opposite middle nodes
          }
        }
      }
      EXPECT_TRUE(found) << "line " << k;
    }
  }
}

TEST(ElementTableInvariants, DoubleSidedSurfacesHaveTwoSeparateLayers) {
  for (int32_t t : all_defined_types()) {
    // Selects types 56 to 58 by their answers instead of by number.
    if (dim_of(t) != 2 || class_of(t) != 2) continue;
    SCOPED_TRACE(t);
    const std::vector<Nodes> sides = loops_of(t);
    // Both entries are indexed next, so the size has to be certain.
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0].size(), sides[1].size());
    // With equal sizes checked above, one direction is enough: if no node of the first side is on
    // the second, the two share none.
    for (int32_t node : sides[0]) EXPECT_EQ(std::count(sides[1].begin(), sides[1].end(), node), 0);
  }
}

}  // namespace
