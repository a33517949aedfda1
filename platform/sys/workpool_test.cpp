#include "platform/sys/workpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::sys {
namespace {

TEST(ThreadCount, TextsAcceptedAndRefused) {
  struct Case {
    std::optional<std::string_view> text;
    bool valid;
    int32_t count;
  };
  const Case cases[] = {
      {std::nullopt, true, 6}, {"", true, 6},       {"  ", true, 6},   {"1", true, 1},     {"2", true, 2},
      {" 12 ", true, 12},      {"256", true, 256},  {"0", false, 1},   {"-3", false, 1},   {"257", false, 1},
      {"100000000000", false, 1}, {"four", false, 1}, {"4x", false, 1}, {"2.5", false, 1}, {"+4", false, 1},
  };
  for (const Case& c : cases) {
    int32_t n = -7;
    EXPECT_EQ(thread_count(c.text, 6, n), c.valid) << (c.text ? std::string(*c.text) : "(unset)");
    EXPECT_EQ(n, c.count) << (c.text ? std::string(*c.text) : "(unset)");
  }
  int32_t n = 0;
  EXPECT_TRUE(thread_count(std::nullopt, 0, n));  // no fallback: one thread
  EXPECT_EQ(n, 1);
  EXPECT_GE(machine_cores(), 1);
}

// Every index is visited exactly once, for loops shorter and longer than
// the pool, many loops in a row on one pool.
TEST(WorkPool, EveryIndexOnceOverManyLoops) {
  for (int32_t threads : {1, 2, 5}) {
    WorkPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int64_t n : {0, 1, 3, 17, 1000}) {
      for (int64_t parts : {1, 4, 64}) {
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(n));
        pool.parallel_for(n, parts, [&](int64_t b, int64_t e) {
          ASSERT_LE(b, e);
          for (int64_t i = b; i < e; ++i) seen[static_cast<std::size_t>(i)].fetch_add(1);
        });
        for (int64_t i = 0; i < n; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)].load(), 1) << n << " " << i;
      }
    }
  }
}

// An exception of one part reaches the caller after the other parts ended;
// the pool stays usable.
TEST(WorkPool, ExceptionOfAPartReachesTheCaller) {
  WorkPool pool(4);
  std::atomic<int64_t> done{0};
  EXPECT_THROW(pool.parallel_for(100, 10,
                                 [&](int64_t b, int64_t e) {
                                   if (b == 0) throw std::runtime_error("part");
                                   done += e - b;
                                 }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 90);
  std::atomic<int64_t> sum{0};
  pool.parallel_for(10, 3, [&](int64_t b, int64_t e) {
    for (int64_t i = b; i < e; ++i) sum += i;
  });
  EXPECT_EQ(sum.load(), 45);
}

}  // namespace
}  // namespace platform::sys
