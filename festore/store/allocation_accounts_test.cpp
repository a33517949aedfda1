#include <algorithm>
#include <map>
#include <random>

#include "festore/store/store_test_support.h"

namespace festore {
namespace {

using test::StoreTest;

struct AllocTest : StoreTest {
  void begin(int64_t nwr = 0, int64_t files = 3) {
    start(files, nwr);
    for (int64_t f = 1; f <= files; ++f) EXPECT_EQ(open(f, "a" + std::to_string(f) + ".kvn", "NEW"), "EMPTY");
  }
  int64_t account(int64_t f, int k) { return ICDR00(10, 10 * f + k); }
  void setAccount(int64_t f, int k, int64_t v) {
    int64_t q = 10 * f + k;
    const int64_t w[1] = {v};
    NCDW01(10, q, 1, w);
  }
  int64_t nwr() const { return dhsParameters().NWR; }
};

TEST_F(AllocTest, OneValueTakesAWholeSector) {
  begin();
  int64_t nws = 64;
  MACL02(2);
  std::string cname = path("s64.kvn"), status = "NEW";
  MAOP02(2, nws, 22, cname, status);
  int64_t f = 2;
  const int64_t p1 = IAMS03(f, 1);
  const int64_t p2 = IAMS03(f, 1);
  EXPECT_EQ(p1, 2 * 1024 + 1);
  EXPECT_EQ(p2 - p1, 128);
  EXPECT_EQ(f, 2);
}

TEST_F(AllocTest, SilentRefusalWhenAllocationSwitchIsNegative) {
  begin();
  setAccount(1, 6, account(1, 5) + 10);  // a limit just above the top
  dhsParameters().IPSWAL() = -1;
  const auto before = out.text();
  int64_t f = 1;
  EXPECT_EQ(IAMI03(f, 2048), 0);
  EXPECT_EQ(dhsParameters().IERR, -3);
  EXPECT_EQ(out.text(), before);
  dhsParameters().IERR = 0;
  dhsParameters().IPSWAL() = 0;
  std::vector<std::string> page;
  set_print_page_writer([&](std::string_view l) { page.emplace_back(l); });
  EXPECT_EQ(IAMI03(f, 2048), 0);
  EXPECT_EQ(dhsParameters().IERR, -3);
  EXPECT_TRUE(printed("Allocation not possible or space not available in file"));
  bool largest = false;
  for (auto& l : page) largest = largest || l.find("Largest integer pointer is 9223372036854775807") != std::string::npos;
  EXPECT_TRUE(largest);
}

TEST_F(AllocTest, ProtectedAccountIsRefused) {
  begin();
  setAccount(1, 1, 3);
  int64_t f = 1;
  EXPECT_EQ(IAMS03(f, 10), 0);
  EXPECT_EQ(dhsParameters().IERR, -319);
  EXPECT_TRUE(printed("File is protected against writing. IFILE="));
}

TEST_F(AllocTest, NegativeFileSpillsToTheNextFileAndWarnsOnce) {
  begin();
  // File 1 is at 80 % of a small limit; file 2 has room.
  setAccount(1, 6, 20 * 1024 + 1);
  setAccount(1, 5, 17 * 1024 + 1);
  int64_t f = -1;
  const int64_t p = IAMI03(f, 1024);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(p, 1025);
  EXPECT_EQ(dhsParameters().IERR, 0);
  // Every candidate above 80 %: the first file's full limit is used, IERR 3.
  for (int64_t g = 2; g <= 3; ++g) {
    setAccount(g, 6, 20 * 1024 + 1);
    setAccount(g, 5, 17 * 1024 + 1);
  }
  f = -1;
  const int64_t q = IAMI03(f, 1024);
  EXPECT_EQ(dhsParameters().IERR, 3);
  EXPECT_EQ(q, 17 * 1024 + 1);
  EXPECT_EQ(f, 1);
  EXPECT_TRUE(printed("   * WARNING from IAMI03 * "));
  f = -1;
  IAMI03(f, 1024);
  int warnings = 0;
  for (auto& l : lines()) warnings += l.find("WARNING from IAMI03") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // A later request starts with IERR 0.
  f = 2;
  EXPECT_GT(IAMI03(f, 10), 0);
  EXPECT_EQ(dhsParameters().IERR, 0);
}

TEST_F(AllocTest, HoleBelowTheFloorBecomesTheSingleArea) {
  begin();
  setAccount(1, 7, 5 * 1024 + 1);  // floor above the top
  int64_t f = 1;
  const int64_t p = IAMI03(f, 1024);
  EXPECT_EQ(p, 5 * 1024 + 1);
  EXPECT_EQ(account(1, 3), 1025);
  EXPECT_EQ(account(1, 4), 5 * 1024 + 1);
  EXPECT_EQ(account(1, 5), 6 * 1024 + 1);
}

TEST_F(AllocTest, ReleasesMergeAsTheyShould) {
  begin();
  int64_t f = 1;
  const int64_t a = IAMS03(f, 100), b = IAMS03(f, 100), c = IAMS03(f, 100);
  REMS03(1, b, 100);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(account(1, 3), 2049);  // B is the single area
  REMS03(1, a, 100);
  EXPECT_EQ(account(1, 3), 1025);  // A joins it from below
  EXPECT_EQ(account(1, 4), 3073);
  REMS03(1, c, 100);
  EXPECT_EQ(account(1, 5), 1025);  // one free top from NWR + 1
  EXPECT_EQ(account(1, 3), 0);
  EXPECT_EQ(account(1, 4), 0);
}

TEST_F(AllocTest, ReleaseWarningsAndErrors) {
  begin();
  int64_t f = 1;
  const int64_t a = IAMS03(f, 100);
  IAMS03(f, 100);
  REMS03(1, a, 100);
  EXPECT_EQ(dhsParameters().IERR, 0);
  const int64_t single[2] = {account(1, 3), account(1, 4)};
  dhsParameters().IPSWAL() = 0;
  REMS03(1, a, 100);
  EXPECT_EQ(dhsParameters().IERR, 1);
  EXPECT_EQ(account(1, 3), single[0]);  // the account is unchanged
  EXPECT_EQ(account(1, 4), single[1]);
  EXPECT_TRUE(printed("Attempt to release area that was not allocated."));
  REMS03(1, a + 2, 100);  // not the first value of a sector
  EXPECT_EQ(dhsParameters().IERR, -2);
  dhsParameters().IERR = 0;
  MACL02(3);
  REMD03(3, 1025, 10);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_TRUE(printed("Attempt to release area on file that was not open."));
  EXPECT_EQ(open(3, "a3.kvn", "NEW", 1, -20), "EMPTY");  // no account asked for
  setAccount(3, 1, 0);
  REMD03(3, 1025, 10);
  EXPECT_EQ(dhsParameters().IERR, 2);
}

TEST_F(AllocTest, UnusedTailGivesBackWholeSectorsOnly) {
  begin();
  int64_t f = 1;
  const int64_t chunk = IAMS03(f, 5 * 2048);  // five sectors of values
  const int64_t after = IAMS03(f, 1);
  // 3000 values used: the tail starts inside the second sector.
  release_unused_tail(1, chunk + 3000, 5 * 2048 - 3000);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(account(1, 3), 1025 + 2 * 1024);  // sectors 3 to 5 are free again
  EXPECT_EQ(account(1, 4), 1025 + 5 * 1024);
  // Giving the same tail back again only reports; the flag stays clear.
  dhsParameters().IPSWAL() = 0;
  release_unused_tail(1, chunk + 3000, 5 * 2048 - 3000);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_TRUE(printed("not given back"));
  // A tail inside one sector gives nothing back and fails nothing.
  release_unused_tail(1, after + 10, 100);
  EXPECT_EQ(dhsParameters().IERR, 0);
  // Then a close runs as usual.
  MACL02(1);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(bufferArea().desc(1, 15), 0);
}

TEST_F(AllocTest, SecondReleaseOfAnAreaInTheTableIsRefused) {
  begin();
  int64_t f = 1;
  std::vector<int64_t> p;
  for (int k = 0; k < 6; ++k) p.push_back(IAMS03(f, 100));
  REMS03(1, p[1], 100);  // single area
  REMS03(1, p[3], 100);  // single area; p[1] goes into the table
  ASSERT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(account(1, 3), 1025 + 3 * 1024);
  const int64_t top = account(1, 5);
  REMS03(1, p[1], 100);  // lies in a table entry
  EXPECT_EQ(dhsParameters().IERR, 1);
  EXPECT_EQ(account(1, 5), top);
  EXPECT_EQ(account(1, 3), 1025 + 3 * 1024);
}

TEST_F(AllocTest, ExactSectorsAreReleased) {
  begin();
  int64_t f = 1;
  const int64_t a = IAMS03(f, 2048);  // exactly one sector of values
  const int64_t b = IAMS03(f, 1);
  EXPECT_EQ(b - a, 2048);
  REMS03(1, a, 2048);
  EXPECT_EQ(account(1, 3), 1025);
  EXPECT_EQ(account(1, 4), 2049);
}

TEST_F(AllocTest, FreeAreaTableGrowsByBlocks) {
  begin(16);  // blocks of 13 words: five entries each
  int64_t f = 1;
  std::vector<int64_t> areas;
  for (int k = 0; k < 30; ++k) areas.push_back(IAMI03(f, 16));
  // Release every other area: each becomes the single area, the previous one
  // goes into the table.
  for (int k = 0; k < 28; k += 2) REMI03(1, areas[static_cast<std::size_t>(k)], 16);
  ASSERT_EQ(dhsParameters().IERR, 0);
  const int64_t first = account(1, 8);
  const int64_t second = ICDR00(10, first);
  ASSERT_GT(second, 0);
  const int64_t third = ICDR00(10, second);
  ASSERT_GT(third, 0);
  EXPECT_EQ(ICDR00(10, first + 1), 5);
  EXPECT_EQ(ICDR00(10, third + 1), 3);
  EXPECT_EQ(ICDR00(10, third), 0);
}

TEST_F(AllocTest, DumpCountsAllButPrintsAtMost999Entries) {
  begin();
  int64_t f = 1;
  std::vector<int64_t> areas;
  for (int k = 0; k < 3004; ++k) areas.push_back(IAMI03(f, 1024));
  for (int k = 0; k < 3002; k += 2) REMI03(1, areas[static_cast<std::size_t>(k)], 1024);
  ASSERT_EQ(dhsParameters().IERR, 0);
  test::UnitCapture dump(8);
  dhsParameters().IW = 8;
  ALDP03(1);
  const auto text = dump.lines();
  int entries = 0;
  for (auto& l : text)
    if (l.size() == 5 + 36 && l.rfind("     ", 0) == 0 && l.find_first_not_of(" 0123456789") == std::string::npos) ++entries;
  EXPECT_EQ(entries, 999);
  bool total = false;
  for (auto& l : text) total = total || l == "     Internal free areas total length:" + fmt_i(1501 * 1024, 10);
  EXPECT_TRUE(total);
}

TEST_F(AllocTest, SectorSizeInValues) {
  begin();
  auto& a = bufferArea();
  struct Case {
    int64_t sector, precision, values;
  } cases[] = {{512, 2002, 256}, {1, 2002, 1}, {-512, 2002, -256}, {1024, 2001, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sector);
    a.desc(2, 14) = c.sector;
    a.desc(2, 13) = c.precision;
    EXPECT_EQ(NWSI02(2), c.values);
  }
  EXPECT_EQ(MDIP02(2), 2);
  EXPECT_EQ(MDPR02(2), 1);
  EXPECT_EQ(NWSI02(0), 0);
  EXPECT_EQ(dhsParameters().IERR, -1);
}

TEST_F(AllocTest, FillGoesOutInWholeSectorChunks) {
  begin();
  int64_t nws = 64;
  MACL02(2);
  std::string cname = path("f64.kvn"), status = "NEW";
  MAOP02(2, nws, 22, cname, status);
  struct Case {
    int64_t nw;
    std::vector<int64_t> chunks;
  } cases[] = {{1000, {1000}}, {2500, {1024, 1024, 452}}, {0, {}}};
  int64_t ip = 5000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nw);
    test::UnitCapture trace(9);
    dhsParameters().IW = 9;
    dhsParameters().IPSWMD() = 2;
    const int64_t from = ip;
    MDCI02(2, ip, c.nw, 77);
    dhsParameters().IPSWMD() = -1;
    EXPECT_EQ(ip, from + c.nw);
    std::vector<int64_t> chunks;
    for (auto& l : trace.lines())
      if (l.rfind("ENTERING MAWI02", 0) == 0) chunks.push_back(std::stoll(l.substr(l.find("NW=") + 3)));
    EXPECT_EQ(chunks, c.chunks);
    if (c.nw > 0) {
      std::vector<int64_t> back(static_cast<std::size_t>(c.nw));
      int64_t q = from;
      MARI02(2, q, c.nw, back);
      EXPECT_EQ(back.front(), 77);
      EXPECT_EQ(back.back(), 77);
    }
  }
}

TEST_F(AllocTest, LargeFillIsWrittenCompletely) {
  begin();
  dhsParameters().NWORK = 100;  // a region above 10 * NWORK
  // Buffered sectors, and direct transfers in sectors longer than 1024 words.
  struct Case {
    int64_t nws, first;
  } cases[] = {{1, 1025}, {-2048, 2049}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nws);
    MACL02(2);
    std::string cname = path("fill" + std::to_string(c.nws) + ".kvn"), status = "NEW";
    int64_t nws = c.nws;
    MAOP02(2, nws, 22, cname, status);
    ASSERT_EQ(dhsParameters().IERR, 0) << out.text();
    int64_t ip = c.first;
    MDCI02(2, ip, 5000, -3);
    EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
    EXPECT_EQ(ip, c.first + 5000);
    std::vector<int64_t> back(5000);
    ip = c.first;
    MARI02(2, ip, 5000, back);
    EXPECT_EQ(std::count(back.begin(), back.end(), -3), 5000);
  }
}

// Allocation and release against a model of the file's words: areas handed
// out never overlap each other or anything free; every released sector is
// free again; the free space the account describes is exactly the model's.
TEST_F(AllocTest, RandomAllocateAndReleaseAgainstIntervalModel) {
  begin(64, 1);
  const int64_t s = 64;
  std::mt19937 rng(12345);
  std::map<int64_t, int64_t> used;  // first word -> one past
  std::map<int64_t, int64_t> handed;  // value pointer -> values asked for
  auto freeAreas = [&] {
    std::vector<std::pair<int64_t, int64_t>> out;
    if (account(1, 4) - account(1, 3) > 0) out.push_back({account(1, 3), account(1, 4)});
    for (int64_t t = account(1, 8); t > 0; t = ICDR00(10, t)) {
      const int64_t n = ICDR00(10, t + 1);
      for (int64_t i = 1; i <= n; ++i) {
        const int64_t a = ICDR00(10, t + 2 * i), e = ICDR00(10, t + 2 * i + 1);
        if (a > 0 && e > a) out.push_back({a, e});
      }
    }
    return out;
  };
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    if (handed.empty() || rng() % 100 < 55) {
      const int64_t nw = 1 + static_cast<int64_t>(rng() % 600);
      int64_t f = 1;
      const int64_t p = IAMS03(f, nw);
      ASSERT_EQ(dhsParameters().IERR, 0);
      const int64_t w1 = (p - 1) / 2 + 1;
      const int64_t w2 = w1 + ((nw - 1) / 2 / s + 1) * s;
      EXPECT_EQ((w1 - 1) % s, 0);
      auto it = used.lower_bound(w1);
      if (it != used.end()) {
        EXPECT_GE(it->first, w2);
      }
      if (it != used.begin()) {
        EXPECT_LE(std::prev(it)->second, w1);
      }
      used[w1] = w2;
      handed[p] = nw;
    } else {
      auto it = handed.begin();
      std::advance(it, static_cast<long>(rng() % handed.size()));
      REMS03(1, it->first, it->second);
      ASSERT_EQ(dhsParameters().IERR, 0);
      used.erase((it->first - 1) / 2 + 1);
      handed.erase(it);
    }
    // The free areas never touch a used one, and free + used + top = all.
    int64_t freeWords = 0;
    for (auto [a, e] : freeAreas()) {
      freeWords += e - a;
      auto it = used.lower_bound(a);
      if (it != used.end()) {
        EXPECT_GE(it->first, e);
      }
      if (it != used.begin()) {
        EXPECT_LE(std::prev(it)->second, a);
      }
    }
    int64_t usedWords = 0;
    for (auto [a, e] : used) usedWords += e - a;
    EXPECT_EQ(freeWords + usedWords, account(1, 5) - 65);
    // Released spans merge with every free neighbour: the free areas are
    // exactly the gaps between the areas in use, and the top starts right
    // after the highest one.
    std::vector<std::pair<int64_t, int64_t>> gaps;
    int64_t at = 65;
    for (auto [a, e] : used) {
      if (a > at) gaps.push_back({at, a});
      at = e;
    }
    EXPECT_EQ(account(1, 5), at);
    auto areas = freeAreas();
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, gaps);
  }
  // Releasing everything leaves one free top from the first allocatable word.
  for (auto [p, nw] : handed) REMS03(1, p, nw);
  EXPECT_EQ(dhsParameters().IERR, 0);
  int64_t freeWords = 0;
  for (auto [a, e] : freeAreas()) freeWords += e - a;
  EXPECT_EQ(freeWords, account(1, 5) - 65);
}

}  // namespace
}  // namespace festore
