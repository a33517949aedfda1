#include "platform/sys/alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform::sys {
namespace {

TEST(AllocFails, NothingArmedNeverFails) {
  for (const char* site : {"DTBLK", "", "ANY"}) EXPECT_FALSE(alloc_fails(site)) << site;
}

TEST(AllocFails, SuccessesThenFailuresThenDisarmed) {
  struct Case {
    int64_t after;
    int64_t count;
    const char* pattern;  // F: fails, .: succeeds, for eight requests
  } cases[] = {
      {0, 1, "F......."},  {2, 1, "..F....."}, {1, 3, ".FFF...."},  {0, -1, "FFFFFFFF"},
      {3, -1, "...FFFFF"}, {0, 0, "........"}, {-4, 2, "FF......"},  // a negative success count
                                                                     // counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "after " << c.after << " count " << c.count);
    clear_alloc_failures();
    inject_alloc_failure("DTBLK", c.after, c.count);
    std::string seen;
    for (int i = 0; i < 8; ++i) seen += alloc_fails("DTBLK") ? 'F' : '.';
    EXPECT_EQ(seen, c.pattern);
  }
}

TEST(AllocFails, DefaultArmingFailsTheNextRequestOnce) {
  inject_alloc_failure("DTBLK");
  EXPECT_TRUE(alloc_fails("DTBLK"));
  EXPECT_FALSE(alloc_fails("DTBLK"));
}

TEST(AllocFails, OtherSitesUnaffected) {
  inject_alloc_failure("DTBLK", 1, -1);
  inject_alloc_failure("SEGBUF", 0, 1);
  for (const char* other : {"DTBLKX", "DTBL", "dtblk", "", "OTHER"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(alloc_fails(other));
  }
  // Requests for other sites did not use up DTBLK's success.
  EXPECT_FALSE(alloc_fails("DTBLK"));
  EXPECT_TRUE(alloc_fails("DTBLK"));
  EXPECT_TRUE(alloc_fails("SEGBUF"));
  EXPECT_FALSE(alloc_fails("SEGBUF"));
  EXPECT_TRUE(alloc_fails("DTBLK"));
}

TEST(AllocFails, ArmingAgainReplacesAndClearDisarms) {
  inject_alloc_failure("DTBLK", 0, -1);
  inject_alloc_failure("DTBLK", 1, 1);
  EXPECT_FALSE(alloc_fails("DTBLK"));
  EXPECT_TRUE(alloc_fails("DTBLK"));
  EXPECT_FALSE(alloc_fails("DTBLK"));
  inject_alloc_failure("DTBLK", 0, -1);
  inject_alloc_failure("SEGBUF", 0, -1);
  clear_alloc_failures();
  EXPECT_FALSE(alloc_fails("DTBLK"));
  EXPECT_FALSE(alloc_fails("SEGBUF"));
}

TEST(AllocFails, SitesArmedFromAText) {
  struct Case {
    const char* spec;
    const char* site;
    const char* pattern;  // as above, for the site
  } cases[] = {
      {"DTBLK", "DTBLK", "F......."},           {"DTBLK:2", "DTBLK", "..F....."},
      {"DTBLK:1:3", "DTBLK", ".FFF...."},       {"SEGBUF:0:-1,DTBLK:3:2", "DTBLK", "...FF..."},
      {"SEGBUF:0:-1,DTBLK:3:2", "SEGBUF", "FFFFFFFF"}, {":4,DTBLK::2", "DTBLK", "FF......"},
      {"DTBLK:x:y", "DTBLK", "F......."},       {"", "DTBLK", "........"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.spec << " " << c.site);
    clear_alloc_failures();
    inject_alloc_failures(c.spec);
    std::string seen;
    for (int i = 0; i < 8; ++i) seen += alloc_fails(c.site) ? 'F' : '.';
    EXPECT_EQ(seen, c.pattern);
  }
}

TEST(TryResize, ArmedSiteFailsAndLeavesVectorAlone) {
  std::vector<int> v = {1, 2, 3};
  inject_alloc_failure("WORDS", 1, 1);
  ASSERT_TRUE(try_resize(v, 5, "WORDS"));  // the one success
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_FALSE(try_resize(v, 100, "WORDS"));
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_TRUE(try_resize(v, 2, "WORDS"));
  EXPECT_EQ(v, (std::vector<int>{1, 2}));
  EXPECT_TRUE(try_resize(v, 4, "OTHER"));
}

TEST(TryResize, RefusesSizesAVectorCannotHold) {
  std::vector<double> v(4, 1.0);
  const std::size_t sizes[] = {v.max_size() + 1, std::numeric_limits<std::size_t>::max(),
                               static_cast<std::size_t>(int64_t{-1}),
                               static_cast<std::size_t>(int64_t{-2147483648LL})};
  for (std::size_t n : sizes) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(try_resize(v, n, "WORDS"));
    EXPECT_EQ(v.size(), 4u);
  }
}

// Element construction that runs out of memory after a number of elements.
struct Fragile {
  static inline int budget = 0;
  int value = 7;
  Fragile() {
    if (budget-- <= 0) throw std::bad_alloc();
  }
  Fragile(const Fragile&) = default;
  Fragile(Fragile&&) noexcept = default;
};

TEST(TryResize, CatchesBadAlloc) {
  std::vector<Fragile> v;
  Fragile::budget = 3;
  ASSERT_TRUE(try_resize(v, 3, "ELEMS"));
  Fragile::budget = 2;
  EXPECT_FALSE(try_resize(v, 10, "ELEMS"));
  EXPECT_EQ(v.size(), 3u);  // as it was
  for (const Fragile& f : v) EXPECT_EQ(f.value, 7);
}

}  // namespace
}  // namespace platform::sys
