// Persistence through a small page cache, read-only directories, the
// fatal paths, and reopening after a killed process.

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/fortio/units.h"
#include "platform/sys/sync.h"
#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using testing_support::DsTest;
using testing_support::field;

struct Layout {
  int32_t t = 0, key = 0, name = 0, vals = 0, d = 0;
};

// A table with an integer key, a text key, a variable real array and a
// double; every record's contents follow from its number.
class Persist : public DsTest {
 protected:
  void SetUp() override { start(5, 64 * 4096); }
  Layout define() {
    Layout l;
    DSTAB(l.t, "REC", JINIT, "records of mixed length");
    int32_t kt = 0;
    DSFLD(l.key, "REC.KEY", JIKEY, kt, 100, JNONE, JNONE, " ");
    kt = 0;
    DSFLD(l.name, "REC.NAM", JCKEY, kt, 500, JNONE, 12, " ");
    kt = JNONE;
    DSFLD(l.d, "REC.DBL", JDVAR, kt, JNONE, JNONE, JNONE, " ");
    kt = JNONE;
    DSFLD(l.vals, "REC.VAL", JRARV, kt, JNONE, JNONE, JNONE, " ");
    return l;
  }
  static int32_t length_of(int32_t i) {
    // Mostly short, some of several pages.
    if (i % 997 == 0) return 5000 + (i % 7) * 1500;
    return (i * 37) % 200;
  }
  // Text keys arrive nearly in order (shuffled within runs of 64, so that
  // every store moves its entry a little, across leaf boundaries too);
  // every hundredth lands anywhere in the index. Fully random keys through
  // a 64-page cache would read about ten cold pages per key search.
  static std::string name_of(int32_t i) {
    char buf[16];
    if (i % 100 == 0) {
      std::snprintf(buf, sizeof buf, "N%07dB", 1000000 + i * 7919 % 1000003);
    } else {
      const int32_t k = i / 64 * 64 + i % 64 * 37 % 64;
      std::snprintf(buf, sizeof buf, "N%07dA", 1000000 + 20 * k);
    }
    return buf;
  }
  void create(const Layout& l, int32_t i) {
    const int32_t n = length_of(i);
    int32_t sizes[] = {n}, ids[] = {l.vals}, a = 0, e = 0;
    DSRECV(l.t, 1, sizes, ids, a, e);
    ASSERT_EQ(e, 0);
    int32_t k = i;
    std::string nm = name_of(i);
    int32_t nc = static_cast<int32_t>(nm.size());
    double dv = i * 0.5;
    std::vector<float> v(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) v[j] = static_cast<float>(i + j);
    int32_t nu = n;
    DSXI(JPUT, l.t, a, l.key, k);
    DSXC(JPUT, l.t, a, l.name, nm, nc);
    DSXD(JPUT, l.t, a, l.d, dv);
    DSXS(JPUT, l.t, a, l.vals, v, n, nu);
  }
  void check(const Layout& l, int32_t i) {
    int32_t pos = 0, a = 0;
    DSFNDI(l.t, l.key, i, pos, a);
    ASSERT_NE(a, JNOADR) << i;
    std::string nm(12, ' ');
    int32_t nc = 0;
    DSXC(JGET, l.t, a, l.name, nm, nc);
    std::string want = name_of(i);
    want.resize(12, ' ');
    ASSERT_EQ(nm, want) << i;
    int32_t pos2 = 0, a2 = 0;
    DSFNDC(l.t, l.name, want, pos2, a2);
    ASSERT_EQ(a2, a) << i;
    double dv = 0;
    DSXD(JGET, l.t, a, l.d, dv);
    ASSERT_EQ(dv, i * 0.5);
    const int32_t n = length_of(i);
    std::vector<float> v(static_cast<size_t>(n) + 1);
    int32_t nu = 0;
    DSXS(JGET, l.t, a, l.vals, v, n + 1, nu);
    ASSERT_EQ(nu, n);
    for (int32_t j = 0; j < n; ++j) ASSERT_EQ(v[j], static_cast<float>(i + j)) << i;
  }
};

TEST_F(Persist, FiftyThousandRecordsThroughASmallCache) {
  constexpr int32_t kCount = 50000;
  new_file(20, "p.db");
  new_dir(20, 1, 1 << 26);
  Layout l = define();
  end_definitions(20, 1);
  for (int32_t i = 1; i <= kCount; ++i) {
    create(l, i);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(detail::dsBlock().FLPAG, 0);  // pages were evicted and read back
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("p.db"), mxdir, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  open_dir(20, 1);
  l = define();
  end_definitions(20, 1);
  int32_t n = 0;
  DSNREC(l.t, n);
  EXPECT_EQ(n, kCount);
  for (int32_t i = 1; i <= kCount; ++i) {
    check(l, i);
    if (HasFatalFailure()) return;
  }
}

// Changing every saved page of a directory through a small cache (the
// changed pages replaced as the work goes, the rest written by the save)
// flushes the journal a few times, not once for each page, and the reopened
// file holds the changes: a change, and a deletion of the records.
TEST_F(Persist, ChangingManySavedPagesFlushesTheJournalAFewTimes) {
  constexpr int32_t kCount = 3000;
  struct Case {
    const char* what;
    bool erase;
  } cases[] = {{"every record changed", false}, {"every other record deleted", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string("j") + (c.erase ? "d" : "c") + ".db";
    new_file(20, file);
    new_dir(20, 1, 1 << 24);
    Layout l = define();
    end_definitions(20, 1);
    for (int32_t i = 1; i <= kCount; ++i) {
      create(l, i);
      if (HasFatalFailure()) return;
    }
    save_and_reopen(20, file, 1);
    l = define();
    end_definitions(20, 1);
    // More flushes than these fail, and with them the save (two for each
    // batch of pages, the images and then the header that counts them; two
    // for each page written would come to some 100 to 200 here).
    platform::sys::inject_sync_failure("tabledb.journal", 24, -1);
    for (int32_t i = 1; i <= kCount; ++i) {
      int32_t pos = 0, a = 0;
      DSFNDI(l.t, l.key, i, pos, a);
      ASSERT_NE(a, JNOADR) << i;
      if (c.erase && i % 2 == 0) {
        DERECD(l.t, a);
      } else if (!c.erase) {
        double dv = i * 0.25;
        DSXD(JPUT, l.t, a, l.d, dv);
      }
    }
    int32_t ierr = 0;
    DSDBFS(20, 1, ierr);
    platform::sys::clear_sync_failures();
    ASSERT_EQ(ierr, 0);
    EXPECT_FALSE(saw("DSJRNL"));
    int32_t mxdir = 0;
    DSDBFO(20, JOLD, path(file), mxdir, ierr);
    ASSERT_EQ(ierr, 0);
    open_dir(20, 1);
    l = define();
    end_definitions(20, 1);
    int32_t n = 0;
    DSNREC(l.t, n);
    EXPECT_EQ(n, c.erase ? kCount / 2 : kCount);
    for (int32_t i = 1; i <= kCount; ++i) {
      int32_t pos = 0, a = 0;
      DSFNDI(l.t, l.key, i, pos, a);
      if (c.erase && i % 2 == 0) {
        EXPECT_EQ(a, JNOADR) << i;
        continue;
      }
      ASSERT_NE(a, JNOADR) << i;
      double dv = 0;
      DSXD(JGET, l.t, a, l.d, dv);
      ASSERT_EQ(dv, c.erase ? i * 0.5 : i * 0.25) << i;
    }
    DSDBFS(20, 1, ierr);
    ASSERT_EQ(ierr, 0);
  }
}

// Values changed in place (the directory's control area stays as saved)
// whose pages were all written to the file ahead of their replacement:
// the directory has changed since its save, so that the save after the
// command is made and the file keeps the values.
class PersistLowChecks : public Persist {
 protected:
  void SetUp() override { start(1, 64 * 4096); }
};

TEST_F(PersistLowChecks, PagesWrittenAheadOfTheSaveCountAsAChange) {
  constexpr int32_t kCount = 3000;
  new_file(20, "w.db");
  new_dir(20, 1, 1 << 24);
  Layout l = define();
  end_definitions(20, 1);
  std::vector<int32_t> at(kCount + 1, JNOADR);
  for (int32_t i = 1; i <= kCount; ++i) {
    create(l, i);
    if (HasFatalFailure()) return;
    int32_t pos = 0;
    DSFNDI(l.t, l.key, i, pos, at[static_cast<size_t>(i)]);
  }
  int32_t ierr = 0;
  DSDIRS(20, 1, 2, ierr);  // saved, left open
  ASSERT_EQ(ierr, 0);
  ASSERT_FALSE(ds_changed(20));
  // The first records changed, then every record read, so that the changed
  // pages leave the cache.
  for (int32_t i = 1; i <= 50; ++i) {
    double dv = -i;
    DSXD(JPUT, l.t, at[static_cast<size_t>(i)], l.d, dv);
  }
  for (int32_t i = 1; i <= kCount; ++i) {
    double dv = 0;
    DSXD(JGET, l.t, at[static_cast<size_t>(i)], l.d, dv);
  }
  const auto& b = detail::dsBlock();
  for (int32_t d = 0; d < b.MXPAG; ++d) ASSERT_FALSE(b.ALPAG[d] == 1 && b.TMPAG[d] > 0 && b.CDPAG[d] < 0) << d;
  EXPECT_TRUE(ds_changed(20));
  ds_save_changed(20, ierr);
  ASSERT_EQ(ierr, 0);
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("w.db"), mxdir, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  open_dir(20, 1);
  l = define();
  end_definitions(20, 1);
  for (int32_t i = 1; i <= 50; ++i) {
    double dv = 0;
    DSXD(JGET, l.t, at[static_cast<size_t>(i)], l.d, dv);
    ASSERT_EQ(dv, -i) << i;
  }
}

TEST_F(Persist, ReadOnlyDirectoryWritesNothingAndRefusesChanges) {
  new_file(20, "r.db");
  new_dir(20, 1, 1 << 20);
  Layout l = define();
  end_definitions(20, 1);
  create(l, 1);
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  const auto size = std::filesystem::file_size(path("r.db"));
  const auto before = read_words(path("r.db"), 4096, static_cast<int>(size / 4 - 4096));
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("r.db"), mxdir, ierr);
  open_dir(20, 1, JOLDR);
  l = define();
  check(l, 1);
  DSDBFS(20, 1, ierr);
  EXPECT_EQ(ierr, 0);
  // Only the header record changed (times opened and closed).
  EXPECT_EQ(read_words(path("r.db"), 4096, static_cast<int>(size / 4 - 4096)), before);
  DSDBFO(20, JOLD, path("r.db"), mxdir, ierr);
  open_dir(20, 1, JOLDR);
  l = define();
  int32_t pos = 0, a = 0;
  DSFNDI(l.t, l.key, 1, pos, a);
  int32_t v = 5;
  EXPECT_EQ(stop_code([&] { DSXI(JPUT, l.t, a, l.key, v); }), 1);
  EXPECT_TRUE(saw("DIRECTORY is opened READ ONLY"));
}

// Reading more pages than the cache holds replaces pages of a read-only
// directory; sorting its index again would change it and is refused.
TEST_F(Persist, ReadOnlyDirectoryRefusesSortingAndWritesNothing) {
  new_file(20, "e.db");
  new_dir(20, 1, 1 << 22);
  Layout l = define();
  end_definitions(20, 1);
  // The text index is saved switched off, in creation order.
  DSSORT(l.t, l.name, JNONE, JSTOFF);
  for (int32_t i = 1; i <= 3000; ++i) create(l, i);
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  const auto size = std::filesystem::file_size(path("e.db"));
  const int n = static_cast<int>(size / 4 - 4096);
  const auto before = read_words(path("e.db"), 4096, n);
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("e.db"), mxdir, ierr);
  open_dir(20, 1, JOLDR);
  l = define();
  platform::fortio::flush_unit(20);
  const auto stamp = std::filesystem::last_write_time(path("e.db"));
  const int64_t faults = detail::dsBlock().FLPAG;
  for (int32_t i = 1; i <= 3000; i += 7) {
    int32_t pos = 0, a = 0;
    DSFNDI(l.t, l.key, i, pos, a);
    ASSERT_NE(a, JNOADR);
    DSPAGE(JPDT, a);  // a page marked changed is still not written
  }
  EXPECT_GT(detail::dsBlock().FLPAG - faults, 64);
  platform::fortio::flush_unit(20);
  EXPECT_EQ(std::filesystem::last_write_time(path("e.db")), stamp);
  EXPECT_EQ(stop_code([&] { DSSORT(l.t, l.name, JNONE, JSTON); }), 1);
  EXPECT_TRUE(saw("DIRECTORY is opened READ ONLY"));
  EXPECT_EQ(read_words(path("e.db"), 4096, n), before);
}

// A record longer than a page, resolved with no length given, is first
// read as one page and then again as the run of pages it needs.
TEST_F(Persist, LongRecordIsReadAgainAsARun) {
  new_file(20, "l.db");
  new_dir(20, 1, 1 << 20);
  Layout l = define();
  end_definitions(20, 1);
  create(l, 997);  // 9,500 elements: a record of three pages
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("l.db"), mxdir, ierr);
  open_dir(20, 1);
  l = define();
  int32_t pos = 0, a = 0;
  DSFNDI(l.t, l.key, 997, pos, a);
  ASSERT_NE(a, JNOADR);
  auto& b = detail::dsBlock();
  // Drop the record's page from the cache, then resolve it again.
  const int32_t page = a / 32768;
  const int32_t d = detail::cache_page_of(detail::CMA(page));
  int32_t run = 1;
  while (d + run < b.MXPAG && b.TMPAG[d + run] < 0) ++run;
  EXPECT_EQ(run, 3);
  detail::DSIPFR(run, b.CCDIR, 4096LL * d + 1);
  detail::CMA(page) = JNOPOS;
  const int64_t faults = b.FLPAG;
  int32_t r = a;
  const int64_t p = detail::DSIPIN(r, 0);
  ASSERT_NE(p, JNOPOS);
  EXPECT_EQ(b.FLPAG - faults, 1);
  const int32_t first = detail::cache_page_of(detail::CMA(page));
  EXPECT_GT(b.TMPAG[first], 0);
  ASSERT_LT(first + 2, b.MXPAG);
  for (int32_t k = 1; k <= 2; ++k) {
    EXPECT_EQ(b.ALPAG[first + k], b.CCDIR);
    EXPECT_LT(b.TMPAG[first + k], 0);  // the run's later pages
  }
  check(l, 997);
}

TEST_F(Persist, InternalErrorClosesWithoutSaving) {
  new_file(20, "i.db");
  new_dir(20, 1, 1 << 20);
  Layout l = define();
  end_definitions(20, 1);
  create(l, 1);
  int32_t ierr = 0;
  DSDIRS(20, 1, 2, ierr);  // the last good save holds one record
  create(l, 2);
  const int32_t none[] = {0};
  EXPECT_EQ(stop_code([&] { DSERRP(-3, "DSTEST", none, " "); }), 1);
  // The file holds the save, and says it was not closed properly.
  lines.clear();
  detail::dsBlock() = detail::DsBlock{};
  DSINIT(33, 4, 4, 8, 5, 6, -6, 64 * 4096);
  int32_t mxdir = 0;
  DSDBFO(20, JOLD, path("i.db"), mxdir, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(saw("NOT BEEN CLOSED"));
  open_dir(20, 1);
  l = define();
  int32_t n = 0;
  DSNREC(l.t, n);
  EXPECT_EQ(n, 1);
  check(l, 1);
}

TEST_F(Persist, ProgrammingErrorSavesAndCloses) {
  new_file(20, "g.db");
  new_dir(20, 1, 1 << 20);
  Layout l = define();
  end_definitions(20, 1);
  create(l, 1);
  create(l, 2);
  int32_t v = 0;
  EXPECT_EQ(stop_code([&] { DSXI(JGET, l.t, 8 * 123457 + 1, l.key, v); }), 1);
  detail::dsBlock() = detail::DsBlock{};
  DSINIT(33, 4, 4, 8, 5, 6, -6, 64 * 4096);
  lines.clear();
  int32_t mxdir = 0, ierr = 0;
  DSDBFO(20, JOLD, path("g.db"), mxdir, ierr);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  open_dir(20, 1);
  l = define();
  check(l, 2);
}

TEST_F(Persist, LongRunOfCreatesDeletesAndSaves) {
  new_file(20, "w.db");
  new_dir(20, 1, 1 << 24);
  Layout l = define();
  end_definitions(20, 1);
  int32_t ierr = 0;
  for (int32_t i = 1; i <= 6000; ++i) {
    create(l, i);
    if (HasFatalFailure()) return;
    if (i % 3 == 0 && i > 201) {
      int32_t pos = 0, a = 0;
      DSFNDI(l.t, l.key, i - 1, pos, a);
      ASSERT_NE(a, JNOADR);
      DSRECD(l.t, a);
    }
    if (i % 500 == 0) DSDIRS(20, 1, 2, ierr);
  }
  for (int32_t i = 1; i <= 6000; ++i) {
    if (i % 3 == 2 && i > 200) continue;
    check(l, i);
    if (HasFatalFailure()) return;
  }
}

// The work of the kill tests: record i is created at step i; at steps
// divisible by 3 (past 201) record i-1 is deleted; every 500 steps the
// directory is saved.
class KillRun : public Persist {
 protected:
  static constexpr int32_t kFirst = 200;
  static bool deleted_by(int32_t r, int32_t step) { return r > kFirst && (r + 1) % 3 == 0 && r + 1 <= step; }

  void TearDown() override {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* f : {"k.db", "k.db.dsjournal"}) fs::permissions(path(f), fs::perms::owner_all, ec);
    set_immutable(path("k.db"), false);
    Persist::TearDown();
  }

  void prepare() {
    new_file(20, "k.db");
    new_dir(20, 1, 1 << 24);
    l = define();
    end_definitions(20, 1);
    for (int32_t i = 1; i <= kFirst; ++i) create(l, i);
    int32_t ierr = 0;
    DSDIRS(20, 1, 2, ierr);
    ASSERT_EQ(ierr, 0);
    std::fflush(nullptr);
    platform::fortio::flush_unit(20);
  }

  // The file on UNIT closed as the end of the process that had it open
  // closes it, its lock released with it.
  static void close_as_if_gone(int32_t unit) {
    platform::fortio::close_unit(unit);
    auto& locks = detail::dsBlock().file_locks;
    for (const auto& [u, fd] : locks)
      if (u == unit) ::close(fd);
    std::erase_if(locks, [&](const auto& p) { return p.first == unit; });
  }
  // A fresh DS block with no file open, as in a new process.
  void fresh_block() {
    close_as_if_gone(20);
    close_as_if_gone(21);
    for (const auto& j : detail::dsBlock().journals)
      if (j.fd >= 0) ::close(j.fd);
    detail::dsBlock() = detail::DsBlock{};
    DSINIT(33, 4, 4, 8, 5, 6, -6, 64 * 4096);
    lines.clear();
  }

  // Runs steps from kFirst+1 on; after each completed save writes its step
  // to FD. Stops after step LAST (0: never). Before step ARM_AT the crash
  // point SITE is armed to kill the process at its pass PASS + 1.
  void work(int fd, int32_t last, int32_t arm_at = 0, const char* site = "", int32_t pass = 0,
            int32_t first = kFirst + 1) {
    int32_t ierr = 0;
    for (int32_t i = first; last == 0 || i <= last; ++i) {
      if (i == arm_at && cut_write >= 0) platform::sys::arm_write_fault(cut_write);
      if (i == arm_at && cut_write < 0) platform::sys::arm_crash(site, pass);
      create(l, i);
      if (i % 3 == 0 && i - 1 > kFirst) {
        int32_t pos = 0, a = 0;
        DSFNDI(l.t, l.key, i - 1, pos, a);
        if (a != JNOADR) DSRECD(l.t, a);
      }
      if (i % 500 == 0) {
        const int32_t starting = -i;
        if (::write(fd, &starting, sizeof starting) != sizeof starting) ::_exit(9);
        DSDIRS(20, 1, 2, ierr);
        if (ierr == 0 && ::write(fd, &i, sizeof i) != sizeof i) ::_exit(9);
      }
    }
  }

  // Reads the file in a process of its own, as saved at step SAVED, and
  // returns how it ended: 0 every record of that save read back intact
  // (by both keys, and once on the list walk), 2 a DS error report stopped
  // it, 3 no unclosed-use report (or one not expected), 4 records missing or wrong (FIRST_BAD
  // tells which), 5 the reader crashed or hung. Sets rolled_back when the
  // opening rolled the journal back.
  // UNCLOSED: the opening must report an unclosed use (else it must not).
  int read_back(int32_t saved, std::string& first_bad, bool unclosed = true) {
    close_as_if_gone(20);
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return 5;
    const pid_t reader = fork();
    if (reader == 0) {
      ::close(fds[0]);
      ::alarm(60);
      int code = 0;
      std::string bad;
      try {
        fresh_block();
        int32_t mxdir = 0, e = 0;
        DSDBFO(21, JOLD, path("k.db"), mxdir, e);
        bad = saw("RETURNED to its last save") ? "R" : "-";
        if (e != 0 || saw("NOT BEEN CLOSED") != unclosed) ::_exit(3);
        std::string name;
        int32_t t = 0, f = 0, ms = 0;
        DSDIRO(21, 1, JOLDRW, 0, JCOMON, name, t, f, ms, e);
        DEDIDT(e);
        DEDYDT(e);
        const Layout r = define();
        int32_t n = 0, want = 0;
        for (int32_t i = 1; i <= saved; ++i) want += deleted_by(i, saved) ? 0 : 1;
        DSNREC(r.t, n);
        if (n != want) bad += "count " + std::to_string(n) + " for " + std::to_string(want);
        for (int32_t i = 1; i <= saved && bad.size() == 1; ++i) {
          int32_t pos = 0, a = 0;
          DSFNDI(r.t, r.key, i, pos, a);
          if ((a == JNOADR) != deleted_by(i, saved)) bad += "record " + std::to_string(i) + " by its key";
          double dv = 0;
          if (bad.size() == 1 && a != JNOADR) { DSXD(JGET, r.t, a, r.d, dv); }
          if (bad.size() == 1 && a != JNOADR && dv != i * 0.5) bad += "value of record " + std::to_string(i);
          if (bad.size() == 1 && a != JNOADR) {
            std::string nm = name_of(i);
            nm.resize(12, ' ');
            int32_t p2 = 0, a2 = 0;
            DSFNDC(r.t, r.name, nm, p2, a2);
            if (a2 != a) bad += "record " + std::to_string(i) + " by its text key";
          }
        }
        // The record list holds the saved records, each once.
        int32_t a = JNOADR, walked = 0;
        for (DSADAD(r.t, JALLNX, a); a != JNOADR && walked <= want; DSADAD(r.t, JALLNX, a)) ++walked;
        if (bad.size() == 1 && walked != want) bad += "walk of " + std::to_string(walked) + " records";
        // Nothing further was saved: the record after the save is absent.
        int32_t pos = 0;
        DSFNDI(r.t, r.key, saved + 1, pos, a);
        if (bad.size() == 1 && a != JNOADR) bad += "record " + std::to_string(saved + 1) + " of a later state";
        code = bad.size() == 1 ? 0 : 4;
      } catch (const platform::sys::StopRequested&) {
        code = 2;
        for (const auto& x : lines)
          if (x.find("Record") != std::string::npos || x.find("detected in") != std::string::npos) bad += x;
      }
      std::fflush(nullptr);
      bad.resize(std::min<size_t>(bad.size(), 400));
      (void)!::write(fds[1], bad.data(), bad.size());
      ::_exit(code);
    }
    ::close(fds[1]);
    char buf[512];
    ssize_t got = 0;
    first_bad.clear();
    while ((got = ::read(fds[0], buf, sizeof buf)) > 0) first_bad.append(buf, static_cast<size_t>(got));
    ::close(fds[0]);
    int rs = 0;
    ::waitpid(reader, &rs, 0);
    rolled_back = !first_bad.empty() && first_bad[0] == 'R';
    if (!first_bad.empty()) first_bad.erase(0, 1);
    return WIFEXITED(rs) ? WEXITSTATUS(rs) : 5;
  }

  // Runs the work in a child process up to step LAST (0: until killed
  // after KILL_AFTER microseconds, or by its armed crash point); returns
  // the last step saved, or -1 when the child did not end as asked.
  int32_t run_child(int32_t last, unsigned kill_after, int32_t arm_at = 0, const char* site = "",
                    int32_t pass = 0) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      work(fds[1], last, arm_at, site, pass);
      ::_exit(0);
    }
    ::close(fds[1]);
    if (last == 0 && arm_at == 0) {
      ::usleep(kill_after);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    child_status = status;
    const bool ended = (last == 0 || arm_at != 0) ? WIFSIGNALED(status) : WIFEXITED(status);
    int32_t step = kFirst, v = 0;
    in_save = 0;
    while (::read(fds[0], &v, sizeof v) == sizeof v) {
      if (v > 0) step = v;
      in_save = v < 0 ? -v : 0;
    }
    ::close(fds[0]);
    return ended ? step : -1;
  }

  // Makes FILE impossible to write, also for the superuser when the file
  // system allows it; false when it stays writable.
  static bool set_immutable(const std::string& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
  bool make_read_only(const std::string& file) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    if (::access(file.c_str(), W_OK) != 0) return true;
    return set_immutable(file, true) && ::access(file.c_str(), W_OK) != 0;
  }

  Layout l;
  bool rolled_back = false;
  int32_t in_save = 0;  // the step of a save that the kill interrupted, 0 for none
  int64_t cut_write = -1;  // the work's write cut in half after this many writes from ARM_AT (-1: none)
  int child_status = 0;    // how the last child of run_child ended (waitpid)
};

// Children killed at random moments of a long run of creates, stores,
// deletes and saves: every reopened file equals its last completed save,
// with the unclosed-use report. KELDAR_KILL_RUNS sets the number of kills
// (the long run of the test suite asks for 100).
TEST_F(KillRun, RandomKillsLeaveTheLastSave) {
  const char* env = std::getenv("KELDAR_KILL_RUNS");
  const int runs = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 3;
  std::mt19937 rng(static_cast<unsigned>(::getpid()));
  int rollbacks = 0;
  for (int k = 0; k < runs; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    if (k > 0) fresh_block();
    prepare();
    if (HasFatalFailure()) return;
    const unsigned after = 30000 + rng() % (runs > 10 ? 1500000 : 400000);
    const int32_t saved = run_child(0, after);
    ASSERT_GE(saved, kFirst);
    // A save under way when the kill came may have completed.
    const int32_t maybe = in_save;
    std::string bad;
    const int code = read_back(saved, bad);
    if (code != 0 && maybe != 0) {
      std::string bad2;
      EXPECT_EQ(read_back(maybe, bad2), 0) << "killed after " << after << " us in the save at " << maybe << ": "
                                          << bad << " / " << bad2;
    } else {
      EXPECT_EQ(code, 0) << "killed after " << after << " us, saved at " << saved << ": " << bad;
    }
    rollbacks += rolled_back ? 1 : 0;
  }
  RecordProperty("rollbacks", rollbacks);
}

// The same work stopped at a fixed step (the process ends without closing,
// as a kill would end it). Eviction after the save at step 6000 wrote pages
// over records of that save; the journal holds their saved images, so the
// reopened file reads back exactly as saved.
TEST_F(KillRun, EvictionAfterASaveOverwritesSavedPages) {
  prepare();
  const int32_t saved = run_child(6499, 0);
  ASSERT_EQ(saved, 6000);
  std::string bad;
  EXPECT_EQ(read_back(saved, bad), 0) << bad;
  EXPECT_TRUE(rolled_back) << "the journal was not rolled back";
}

// Kills at the cut points of the save at step 1000 (between its writes, in
// the journal's flush, at its commit) and of the eviction writes before it:
// the file reads back as the save at step 500 until the commit of the save
// at 1000 has been flushed, and as that save after it.
struct Cut {
  const char* site;
  int32_t pass;
};
class KillInsideASave : public KillRun, public ::testing::WithParamInterface<Cut> {};

TEST_P(KillInsideASave, LeavesTheSaveBeforeOrTheSaveItself) {
  prepare();
  const Cut c = GetParam();
  const int32_t saved = run_child(1400, 0, 999, c.site, c.pass);
  ASSERT_EQ(saved, 500) << "the child was not killed inside the save";
  std::string bad;
  EXPECT_EQ(read_back(saved, bad), 0) << bad;
}
INSTANTIATE_TEST_SUITE_P(Cuts, KillInsideASave,
                         ::testing::Values(Cut{"tabledb.save", 0}, Cut{"tabledb.save", 1}, Cut{"tabledb.save", 3},
                                           Cut{"tabledb.save", 8}, Cut{"tabledb.journal", 0},
                                           Cut{"tabledb.journal", 1}, Cut{"tabledb.write", 0},
                                           Cut{"tabledb.write", 5}),
                         [](const ::testing::TestParamInfo<Cut>& i) {
                           std::string n = std::string(i.param.site).substr(8) + std::to_string(i.param.pass);
                           return n;
                         });

// A write of the file or of its journal cut after half its bytes (a torn
// sector at a power cut), at each write from step 999 to 1400 in turn: the
// save at step 1000, the evictions before and after it with their journal
// batches, and the rewrites of the journal's count. The file reopens, with
// no file moved, as the save before the cut or as the save it came in.
TEST_F(KillRun, AWriteCutInHalfLeavesTheSaveBeforeOrTheSaveUnderWay) {
  int rollbacks = 0;
  int64_t n = 0;
  for (;; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " cut");
    fresh_block();
    prepare();
    if (HasFatalFailure()) return;
    cut_write = n;
    const int32_t saved = run_child(1400, 0, 999);
    cut_write = -1;
    if (saved < 0 && WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0) break;  // no write left to cut
    ASSERT_GE(saved, 500) << "the child ended with " << child_status;
    const int32_t maybe = in_save;
    std::string bad, bad2;
    const int code = read_back(saved, bad);
    if (code != 0 && maybe != 0) {
      EXPECT_EQ(read_back(maybe, bad2), 0) << "saved at " << saved << ": " << bad << " / " << bad2;
    } else {
      EXPECT_EQ(code, 0) << "saved at " << saved << ": " << bad;
    }
    rollbacks += rolled_back ? 1 : 0;
    if (HasFailure()) return;
  }
  EXPECT_GT(n, 20) << "too few writes to test";
  EXPECT_GT(rollbacks, 0);
}

// A kill at the commit of the save at step 1000 leaves that save or the one
// before; past the commit it is that save.
TEST_F(KillRun, KillAtTheCommitLeavesOneOfTheTwoSaves) {
  prepare();
  const int32_t saved = run_child(1400, 0, 999, "tabledb.commit", 0);
  ASSERT_EQ(saved, 500);
  std::string bad;
  if (read_back(500, bad) != 0) {
    EXPECT_EQ(read_back(1000, bad), 0) << bad;
  }
}
// The journal of the state saved at step 6000 with the evictions after it,
// as a killed child leaves it, and the file beside it.
class JournalCases : public KillRun {
 protected:
  std::string journal() const { return path("k.db") + std::string(kJournalSuffix); }
  void killed_after_evictions() {
    prepare();
    ASSERT_EQ(run_child(6499, 0), 6000);
    close_as_if_gone(20);
    ASSERT_GT(std::filesystem::file_size(journal()), 512u);
  }
  // The used space (SZDIR) of directory ID of the file on UNIT, which
  // becomes the current directory.
  static int32_t space_used(int32_t unit, int32_t id) {
    int32_t ierr = 0;
    DSDIRC(unit, id, ierr);
    std::string name, itime, ctime, wtime, rtime;
    int32_t mxtab = 0, mxfld = 0, msdir = 0, szdir = 0, sddir = 0, nddir = 0;
    DSDIRQ(name, itime, ctime, wtime, rtime, mxtab, mxfld, msdir, szdir, sddir, nddir);
    return szdir;
  }
  static std::string bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void put_bytes(const std::string& file, const std::string& b) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << b;
  }
  // The journal's layout as its header counts it: the count's tag, the
  // entries counted whole and the journal's length after them; an image's
  // entry.
  static constexpr size_t kCountTag = 136, kCountedEntries = 144, kCountedBytes = 152;
  static constexpr size_t kImageEntry = 32 + 16384;
  static uint64_t word64(const std::string& j, size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, j.data() + at, 8);
    return v;
  }
  static void put_word64(std::string& j, size_t at, uint64_t v) { std::memcpy(j.data() + at, &v, 8); }
  // Seals the header again with the checksum of its first 504 bytes.
  static void reseal(std::string& j) { put_word64(j, 504, detail::journal_checksum(j.data(), 504)); }
  // Opens the file beside its damaged journal: the opening is refused,
  // said plainly, and the file and the journal stay byte for byte as found.
  void expect_refused() {
    const std::string db = bytes(path("k.db")), j = bytes(journal());
    fresh_block();
    int32_t mxdir = 0, ierr = 0;
    DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
    EXPECT_EQ(ierr, kErrJournalDamaged);
    EXPECT_TRUE(saw("its journal is DAMAGED"));
    EXPECT_TRUE(saw(journal().substr(0, 61)));
    EXPECT_TRUE(saw("left exactly as found"));
    EXPECT_FALSE(saw("RETURNED to its last save"));
    EXPECT_EQ(bytes(path("k.db")), db);
    EXPECT_EQ(bytes(journal()), j);
    close_as_if_gone(21);
  }
  // Opens the file in this process and checks records 1..N, which must be
  // all the records of the table.
  void reopen_and_check(int32_t n) {
    fresh_block();
    int32_t ierr = 0;
    old_file(20, "k.db", ierr);
    ASSERT_EQ(ierr, 0);
    open_dir(20, 1);
    l = define();
    int32_t count = 0;
    DSNREC(l.t, count);
    EXPECT_EQ(count, n);
    for (int32_t i = 1; i <= n; ++i) {
      check(l, i);
      if (HasFatalFailure()) return;
    }
  }
};

// A read-only file is never written: a journal that it needs rolled back
// refuses the opening; once writable, the file rolls back to its save.
TEST_F(JournalCases, ReadOnlyFileRefusesAStateThatIsNotItsSave) {
  killed_after_evictions();
  if (HasFatalFailure()) return;
  const std::string before = bytes(path("k.db")), jbefore = bytes(journal());
  if (!make_read_only(path("k.db"))) GTEST_SKIP() << "the file system lets this user write every file";
  fresh_block();
  int32_t mxdir = 0, ierr = 0;
  DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
  EXPECT_EQ(ierr, kErrNeedsRollback);
  EXPECT_TRUE(saw("needs a rollback"));
  EXPECT_EQ(bytes(path("k.db")), before);
  EXPECT_EQ(bytes(journal()), jbefore);
  set_immutable(path("k.db"), false);
  std::filesystem::permissions(path("k.db"), std::filesystem::perms::owner_all);
  std::string bad;
  EXPECT_EQ(read_back(6000, bad), 0) << bad;
  EXPECT_TRUE(rolled_back);
  EXPECT_NE(bytes(journal()), jbefore);  // the reader's own use may have begun a new one
}

// A read-only file in its saved state opens and reads without a write.
TEST_F(JournalCases, ReadOnlyFileInItsSavedStateIsReadAsItIs) {
  prepare();
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string before = bytes(path("k.db"));
  if (!make_read_only(path("k.db"))) GTEST_SKIP() << "the file system lets this user write every file";
  fresh_block();
  old_file(20, "k.db", ierr);
  ASSERT_EQ(ierr, 0);
  open_dir(20, 1, JOLDR);
  l = define();
  for (int32_t i = 1; i <= kFirst; i += 17) check(l, i);
  DSDBFS(20, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bytes(path("k.db")), before);
}

// A journal judged on opening, damaged or torn as a kill leaves it: a header
// cut short (the first write of a journal, which no change of the file can
// have followed) is an incomplete journal, but for one that does not begin
// as a header; a damaged header refuses the opening; a tail
// past the header's count (images appended, not yet counted, so never
// followed by their overwrites) is ignored, cut or whole, and the counted
// images are written back; a count of nothing says truly that no page was
// changed.
TEST_F(JournalCases, TornJournalsAreRecognised) {
  enum class Then { Refused, RolledBack, Incomplete };
  struct Case {
    const char* name;
    const char* site;   // the kill: this crash point at its pass PASS + 1 from step ARM_AT
    int32_t arm_at, pass;
    size_t keep;        // bytes of the journal kept (0: all)
    int flip;           // a byte of the journal changed (-1: none)
    size_t cut;         // bytes cut from the journal's end
    Then then;
  } cases[] = {
      {"header cut short", "tabledb.journal", 501, 0, 300, -1, 0, Then::Incomplete},
      {"header cut short, its start damaged", "tabledb.journal", 501, 0, 300, 3, 0, Then::Refused},
      {"header damaged", "tabledb.journal", 501, 0, 0, 40, 0, Then::Refused},
      {"begun, nothing counted", "tabledb.journal", 501, 0, 0, -1, 0, Then::Incomplete},
      {"begun, its images cut", "tabledb.journal", 501, 0, 0, -1, 1000, Then::Incomplete},
      {"begun, its images flushed, not counted", "tabledb.journal.count", 501, 0, 0, -1, 0, Then::Incomplete},
      {"last image cut", "tabledb.journal", 501, 1, 0, -1, 1000, Then::RolledBack},
      {"last images flushed, not counted", "tabledb.journal.count", 501, 1, 0, -1, 0, Then::RolledBack},
      {"last images flushed, not counted, cut", "tabledb.journal.count", 501, 1, 0, -1, 5000, Then::RolledBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_block();
    prepare();
    ASSERT_EQ(run_child(1400, 0, c.arm_at, c.site, c.pass), 500);
    const std::string db = bytes(path("k.db"));
    std::string j = bytes(journal());
    ASSERT_GT(j.size(), 512u + c.cut);
    if (c.keep > 0) j.resize(c.keep);
    j.resize(j.size() - c.cut);
    if (c.flip >= 0) j[static_cast<size_t>(c.flip)] ^= 0x5a;
    put_bytes(journal(), j);
    if (c.then == Then::Refused) {
      expect_refused();
      continue;
    }
    std::string bad;
    EXPECT_EQ(read_back(500, bad), 0) << bad;
    EXPECT_EQ(rolled_back, c.then == Then::RolledBack);
    fresh_block();
    int32_t mxdir = 0, ierr = 0;
    put_bytes(path("k.db"), db);
    put_bytes(journal(), j);
    DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(saw("is INCOMPLETE"), c.then == Then::Incomplete);
    EXPECT_EQ(saw("RETURNED to its last save"), c.then == Then::RolledBack);
    // A rollback says when it ignored a tail.
    EXPECT_EQ(saw("ends in an INCOMPLETE part"), c.then == Then::RolledBack);
    // The torn journal is gone; the one beside the open file is this
    // opening's own, still empty.
    EXPECT_TRUE(bytes(journal()).empty());
  }
}

// Every kind of damage at every place of a hot journal (the save at step
// 6000, evictions after it whose images are counted, and a last batch of
// images appended when the kill came at their flush): inside the header or
// the counted entries the opening is refused with the file and the journal
// left as found; in the tail past the count it is ignored and the file
// returns to its last save.
TEST_F(JournalCases, ADamagedJournalIsRefusedAndOnlyItsTailIgnored) {
  prepare();
  ASSERT_EQ(run_child(6499, 0, 6001, "tabledb.journal", 4), 6000);
  close_as_if_gone(20);
  const std::string db = bytes(path("k.db")), hot = bytes(journal());
  const size_t counted = static_cast<size_t>(word64(hot, kCountedBytes));
  ASSERT_GE(counted, 512u + 2 * kImageEntry) << "fewer than two counted images";
  ASSERT_GE(hot.size(), counted + kImageEntry) << "no image in the tail past the count";
  // The first byte that is not zero from AT on (damage there changes it).
  auto live = [&](size_t at) {
    while (at < hot.size() && hot[at] == 0) ++at;
    return at;
  };
  enum class Place { Header, Image, Checksum, Tail };
  enum class Damage { Flip, Set, Zero4, Zero512, ZeroPage, Cut };
  struct PlaceAt {
    Place place;
    const char* name;
    size_t at;
  } places[] = {{Place::Header, "header", 40},
                {Place::Image, "first image", live(512 + 32 + 100)},
                {Place::Checksum, "last counted checksum", counted - kImageEntry + 24},
                {Place::Tail, "tail", counted + 8}};
  for (const PlaceAt& p : places) {
    for (const Damage d : {Damage::Flip, Damage::Set, Damage::Zero4, Damage::Zero512, Damage::ZeroPage, Damage::Cut}) {
      SCOPED_TRACE(std::string(p.name) + ", damage " + std::to_string(static_cast<int>(d)));
      std::string j = hot;
      auto zero = [&](size_t n) { std::fill_n(j.begin() + p.at, std::min(n, j.size() - p.at), '\0'); };
      switch (d) {
        case Damage::Flip: j[p.at] ^= 0x5a; break;
        case Damage::Set: j[p.at] = j[p.at] == '\xff' ? '\x01' : '\xff'; break;
        case Damage::Zero4: zero(4); break;
        case Damage::Zero512: zero(512); break;
        case Damage::ZeroPage: zero(16384); break;
        case Damage::Cut: j.resize(p.at + 3); break;
      }
      ASSERT_NE(j, hot);
      fresh_block();
      put_bytes(path("k.db"), db);
      put_bytes(journal(), j);
      if (p.place == Place::Header && d == Damage::Cut) {
        // Shorter than a header: as the first write of a header cut short
        // leaves a journal, which no change of the file followed.
        fresh_block();
        int32_t mxdir = 0, ierr = 0;
        DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_TRUE(saw("is INCOMPLETE"));
        EXPECT_FALSE(saw("RETURNED to its last save"));
        close_as_if_gone(21);
        continue;
      }
      if (p.place != Place::Tail) {
        expect_refused();
        continue;
      }
      std::string bad;
      EXPECT_EQ(read_back(6000, bad), 0) << bad;
      EXPECT_TRUE(rolled_back);
    }
  }
}

// Headers that check but count what the journal cannot hold: refused from
// the count alone, the first past the journal's end told by its size.
TEST_F(JournalCases, ACountPastTheJournalIsRefusedBeforeItIsRead) {
  killed_after_evictions();
  if (HasFatalFailure()) return;
  const std::string db = bytes(path("k.db")), hot = bytes(journal());
  const uint64_t entries = word64(hot, kCountedEntries), length = word64(hot, kCountedBytes);
  ASSERT_GT(entries, 0u);
  struct Case {
    const char* name;
    uint64_t entries, length;
    int64_t from;  // the byte that the report names
  } cases[] = {{"one image more than the journal holds", entries + 1, length + kImageEntry,
                static_cast<int64_t>(hot.size())},
               {"entries in the millions of millions", uint64_t{1} << 40, uint64_t{1} << 60,
                static_cast<int64_t>(hot.size())},
               {"one entry more in the same length", entries + 1, length, 0},
               {"more entries than the length can hold", (length - 512) / 32 + 1, length, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string j = hot;
    put_word64(j, kCountedEntries, c.entries);
    put_word64(j, kCountedBytes, c.length);
    reseal(j);
    fresh_block();
    put_bytes(path("k.db"), db);
    put_bytes(journal(), j);
    expect_refused();
    int64_t named = -1;
    for (const auto& line : lines)
      if (const size_t at = line.find("from its byte"); at != std::string::npos)
        named = std::stoll(line.substr(at + 13));
    EXPECT_EQ(named, c.from);
  }
}

// A journal of the earlier layout (no count in its header) is played when
// every entry checks, its last one cut short being the tail of a kill while
// it was written; an entry that does not check refuses the opening.
TEST_F(JournalCases, AJournalOfTheEarlierLayoutIsPlayedOrRefused) {
  prepare();
  ASSERT_EQ(run_child(6499, 0, 6001, "tabledb.journal", 4), 6000);
  close_as_if_gone(20);
  const std::string db = bytes(path("k.db"));
  std::string earlier = bytes(journal());
  ASSERT_GT(earlier.size(), 512u + 2 * kImageEntry);
  std::fill_n(earlier.begin() + kCountTag, 24, '\0');
  reseal(earlier);
  struct Case {
    const char* name;
    size_t cut;  // bytes cut from the end
    size_t flip; // a byte changed (0: none)
    bool played;
  } cases[] = {{"whole", 0, 0, true},
               {"last entry cut short", 1000, 0, true},
               {"first image damaged", 0, 512 + 32 + 200, false},
               {"last entry damaged", 0, earlier.size() - 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string j = earlier;
    j.resize(j.size() - c.cut);
    if (c.flip != 0) j[c.flip] ^= 0x5a;
    fresh_block();
    put_bytes(path("k.db"), db);
    put_bytes(journal(), j);
    if (!c.played) {
      expect_refused();
      continue;
    }
    std::string bad;
    EXPECT_EQ(read_back(6000, bad), 0) << bad;
    EXPECT_TRUE(rolled_back);
  }
}

// The journal of another file (or of another use of this one) is set aside
// and not applied.
TEST_F(JournalCases, ForeignJournalIsSetAside) {
  killed_after_evictions();
  if (HasFatalFailure()) return;
  const std::string foreign = bytes(journal());
  // Roll back and close: the file is its save at step 6000, closed in good
  // order (the unclosed use reported once).
  fresh_block();
  int32_t ierr = 0;
  old_file(20, "k.db", ierr);
  ASSERT_EQ(ierr, 0);
  DSDBFS(20, 0, ierr);
  put_bytes(journal(), foreign);
  std::string bad;
  EXPECT_EQ(read_back(6000, bad, false), 0) << bad;
  EXPECT_FALSE(rolled_back);
  EXPECT_EQ(bytes(journal() + ".bak"), foreign);
  EXPECT_NE(bytes(journal()), foreign);
}

// A save whose flush fails reports the failure, and the saved state stays
// the one before: closing without saving returns the file to it.
TEST_F(JournalCases, FlushFailureKeepsThePreviousSave) {
  struct Case {
    const char* site;
    int32_t error;
    const char* text;
  } cases[] = {{"tabledb.database", kErrSync, "Failed to FLUSH DATABASE file"},
               {"tabledb.journal", kErrJournalWrite, "Failed to WRITE the journal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    fresh_block();
    prepare();
    for (int32_t i = kFirst + 1; i <= 3000; ++i) create(l, i);
    platform::sys::inject_sync_failure(c.site);
    int32_t ierr = 0;
    DSDIRS(20, 1, 2, ierr);
    platform::sys::clear_sync_failures();
    EXPECT_EQ(ierr, c.error);
    EXPECT_TRUE(saw(c.text));
    DSDBFS(20, 3, ierr);
    EXPECT_EQ(ierr, 0);
    reopen_and_check(kFirst);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  }
}

// A write of the file that fails inside a save (a file-size limit, a full
// disc, a failing disc), at each write of the save in turn. The save reports
// the failure. Closed without saving, the file reopens as the save before,
// with the space that save used; saved again once the write succeeds, it
// reopens as the new save, whole: no page counts as written that never was.
TEST_F(JournalCases, AFailedWriteInASaveKeepsTheLastSave) {
  constexpr int32_t kMore = 60;
  enum class Then { CloseWithoutSaving, SaveAgain };
  for (const int error : {EFBIG, ENOSPC, EIO}) {
    for (const Then then : {Then::CloseWithoutSaving, Then::SaveAgain}) {
      bool reached_end = false;
      for (int64_t n = 0; n < 400 && !reached_end; ++n) {
        SCOPED_TRACE("errno " + std::to_string(error) + (then == Then::SaveAgain ? ", saved again" : ", closed") +
                     ", write " + std::to_string(n));
        fresh_block();
        prepare();
        if (HasFatalFailure()) return;
        const int32_t clean = space_used(20, 1);
        for (int32_t i = kFirst + 1; i <= kFirst + kMore; ++i) create(l, i);
        platform::fortio::inject_write_failure(n, error);
        int32_t ierr = 0;
        DSDIRS(20, 1, 2, ierr);
        reached_end = platform::fortio::write_failure_armed();
        platform::fortio::inject_write_failure(0, 0, 0);
        if (reached_end) {
          // Every write of the save came before the failure.
          ASSERT_EQ(ierr, 0);
          ASSERT_GT(n, 5) << "the save made too few writes to test";
          break;
        }
        EXPECT_EQ(ierr, -14);
        EXPECT_TRUE(saw("Failed to WRITE to DATABASE file"));
        // The system's reason follows the status text.
        EXPECT_TRUE(saw(error == EFBIG    ? "File too large: file size limit reached (system error 27)"
                        : error == ENOSPC ? "No space left on device (system error 28)"
                                          : "Input/output error (system error 5)"));
        EXPECT_FALSE(saw("Failed to READ"));
        if (then == Then::CloseWithoutSaving) {
          DSDBFS(20, 3, ierr);
          EXPECT_EQ(ierr, 0);
          reopen_and_check(kFirst);
          if (HasFatalFailure()) return;
          EXPECT_EQ(space_used(20, 1), clean);
        } else {
          DSDIRS(20, 1, 2, ierr);
          ASSERT_EQ(ierr, 0);
          DSDBFS(20, 1, ierr);
          ASSERT_EQ(ierr, 0);
          reopen_and_check(kFirst + kMore);
          if (HasFatalFailure()) return;
        }
        EXPECT_FALSE(saw("NOT BEEN CLOSED"));
      }
      EXPECT_TRUE(reached_end) << "the save was never done";
    }
  }
}

// A disc that fills as the directory grows: the record that needs the file
// to grow is refused with the disc's report (the space of the new page is
// asked for at once), and the file, closed without saving, reopens as its
// last save with that save's size.
TEST_F(JournalCases, AFullDiscAsTheDirectoryGrowsKeepsTheLastSave) {
  fresh_block();
  prepare();
  if (HasFatalFailure()) return;
  const std::uintmax_t saved_size = std::filesystem::file_size(path("k.db"));
  platform::fortio::inject_write_failure(0, ENOSPC, -1);
  int32_t e = 0, made = 0;
  for (int32_t i = kFirst + 1; i <= kFirst + 3000 && e == 0; ++i) {
    int32_t sizes[] = {length_of(i)}, ids[] = {l.vals}, a = 0;
    DSRECV(l.t, 1, sizes, ids, a, e);
    if (e == 0) ++made;
  }
  platform::fortio::inject_write_failure(0, 0, 0);
  EXPECT_EQ(e, -12) << "after " << made << " records";
  EXPECT_TRUE(saw("Failed to ALLOCATE DISC SPACE for DATABASE file"));
  int32_t ierr = 0;
  DSDBFS(20, 3, ierr);
  EXPECT_EQ(ierr, 0);
  reopen_and_check(kFirst);
  if (HasFatalFailure()) return;
  EXPECT_EQ(std::filesystem::file_size(path("k.db")), saved_size);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
}

// A file whose making ended before its first save is told from a saved
// file and from a file that is no DATABASE file, at each step of the making.
TEST_F(JournalCases, AFileNeverSavedIsToldFromASavedOne) {
  enum class Step { Empty, HeaderRecordsZero, HeaderOnly, DirectoryMade, DirectorySaved, Closed, OtherFile };
  struct Case {
    Step step;
    bool never_saved;
  } cases[] = {{Step::Empty, true},          {Step::HeaderRecordsZero, true}, {Step::HeaderOnly, true},
               {Step::DirectoryMade, true},  {Step::DirectorySaved, false},   {Step::Closed, false},
               {Step::OtherFile, false}};
  const std::string file = path("n.db");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    fresh_block();
    std::filesystem::remove(file);
    std::filesystem::remove(file + std::string(kJournalSuffix));
    if (c.step == Step::Empty || c.step == Step::HeaderRecordsZero || c.step == Step::OtherFile) {
      std::ofstream out(file, std::ios::binary);
      if (c.step == Step::HeaderRecordsZero) out << std::string(4096 * 4, '\0');
      if (c.step == Step::OtherFile) out << std::string(4096 * 4, 'x');
    } else {
      new_file(20, "n.db");
      if (c.step != Step::HeaderOnly) new_dir(20, 1);
      if (c.step == Step::DirectorySaved || c.step == Step::Closed) {
        int32_t ierr = 0;
        if (c.step == Step::Closed)
          DSDBFS(20, 1, ierr);
        else
          DSDIRS(20, 1, 2, ierr);
        ASSERT_EQ(ierr, 0);
      }
      platform::fortio::flush_unit(20);
    }
    EXPECT_EQ(database_never_saved(file), c.never_saved);
    EXPECT_EQ(database_damage(file), std::nullopt);
  }
  EXPECT_FALSE(database_never_saved(path("missing.db")));
}

// A saved file damaged from outside is told from one never saved: its first
// page zeroed, or cut short, or the file cut below what its header counts.
// The opening refuses a cut file (its directories lie past its end) and
// leaves it as it is.
TEST_F(JournalCases, ADamagedFileIsToldFromOneNeverSaved) {
  constexpr size_t kPage = 16384;
  prepare();
  if (HasFatalFailure()) return;
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string saved = bytes(path("k.db"));
  ASSERT_GT(saved.size(), 4 * kPage);
  enum class Damage { FirstPageZero, CutInFirstPage, CutToHalf, CutByOnePage, CutInLastPage };
  struct Case {
    Damage damage;
    const char* said;
    bool refused_by_opening;  // else another check of the opening refuses it
  } cases[] = {{Damage::FirstPageZero, "its first page (its header) is all zeros", false},
               {Damage::CutInFirstPage, "less than its first page", false},
               {Damage::CutToHalf, "that its header counts", true},
               {Damage::CutByOnePage, "that its header counts", true},
               {Damage::CutInLastPage, "that its header counts", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.damage));
    std::string b = saved;
    switch (c.damage) {
      case Damage::FirstPageZero: std::fill_n(b.begin(), kPage, '\0'); break;
      case Damage::CutInFirstPage: b.resize(10000); break;
      case Damage::CutToHalf: b.resize(saved.size() / kPage / 2 * kPage); break;
      case Damage::CutByOnePage: b.resize(saved.size() - kPage); break;
      case Damage::CutInLastPage: b.resize(saved.size() - 100); break;
    }
    put_bytes(path("k.db"), b);
    EXPECT_FALSE(database_never_saved(path("k.db")));
    const std::optional<std::string> why = database_damage(path("k.db"));
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find(c.said), std::string::npos) << *why;
    fresh_block();
    int32_t mxdir = 0;
    ierr = 0;
    DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
    EXPECT_NE(ierr, 0);
    EXPECT_EQ(ierr == kErrFileCut, c.refused_by_opening) << ierr;
    if (c.refused_by_opening) {
      EXPECT_TRUE(saw("CUT SHORT"));
    }
    EXPECT_FALSE(saw("PROGRAMMING ERROR"));
    EXPECT_EQ(bytes(path("k.db")), b);
    close_as_if_gone(21);
  }
  put_bytes(path("k.db"), saved);
  EXPECT_EQ(database_damage(path("k.db")), std::nullopt);
}

// What makes a saved directory need its next save: a change of a page,
// also one that eviction has already written to the file, or of its
// control area; not the reading of its records, which at this check level
// counts field accesses in the control area, and not its opening.
TEST_F(JournalCases, OnlyAChangeMakesASaveDue) {
  enum class Work {
    Nothing, Reopen, ReadEveryRecord, FindByKeys, SortAnIndexOffAndOnAgain, ChangeAValue, ChangeWrittenOutByEviction,
    AddARecord
  };
  struct Case {
    Work work;
    bool due;
  } cases[] = {{Work::Nothing, false},      {Work::Reopen, false},       {Work::ReadEveryRecord, false},
               {Work::FindByKeys, false},   {Work::SortAnIndexOffAndOnAgain, false},
               {Work::ChangeAValue, true},  {Work::ChangeWrittenOutByEviction, true},
               {Work::AddARecord, true}};
  auto change_value = [&](int32_t i) {
    int32_t pos = 0, a = 0;
    DSFNDI(l.t, l.key, i, pos, a);
    ASSERT_NE(a, JNOADR);
    double dv = i * 0.5;  // the same value: written all the same
    DSXD(JPUT, l.t, a, l.d, dv);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.work));
    fresh_block();
    prepare();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(ds_changed(20));
    switch (c.work) {
      case Work::Nothing:
        break;
      case Work::Reopen: {
        int32_t ierr = 0;
        DSDBFS(20, 1, ierr);
        ASSERT_EQ(ierr, 0);
        fresh_block();
        old_file(20, "k.db", ierr);
        ASSERT_EQ(ierr, 0);
        open_dir(20, 1);
        l = define();
        break;
      }
      case Work::ReadEveryRecord:
        for (int32_t i = 1; i <= kFirst; ++i) check(l, i);
        break;
      case Work::FindByKeys:
        for (int32_t i = 1; i <= kFirst; i += 7) {
          int32_t pos = 0, a = 0;
          DSFNDI(l.t, l.key, i, pos, a);
          ASSERT_NE(a, JNOADR);
        }
        break;
      case Work::SortAnIndexOffAndOnAgain:
        // As a print that lists in another order and then restores it.
        for (const int32_t key : {l.key, l.name}) {
          DSSORT(l.t, key, JNONE, JSTOFF);
          DSSORT(l.t, key, JNONE, JSTON);
        }
        break;
      case Work::ChangeAValue:
        change_value(kFirst / 2);
        break;
      case Work::ChangeWrittenOutByEviction: {
        change_value(kFirst / 2);
        // Another file's records fill the cache: the changed page is
        // written out, and nothing else of the directory changes.
        new_file(21, "other.db");
        new_dir(21, 1, 1 << 24);
        const Layout other = define();
        end_definitions(21, 1);
        for (int32_t i = 1; i <= 3000; ++i) create(other, i);
        for (int32_t p = 0; p < detail::dsBlock().MXPAG; ++p)
          ASSERT_FALSE(detail::dsBlock().ALPAG[p] > 0 && detail::dsBlock().slots[detail::dsBlock().ALPAG[p]].UNDIR == 20 &&
                       detail::dsBlock().CDPAG[p] < 0)
              << "a changed page of the directory is still in the cache";
        break;
      }
      case Work::AddARecord:
        create(l, kFirst + 1);
        break;
    }
    if (HasFatalFailure()) return;
    EXPECT_EQ(ds_changed(20), c.due);
  }
}

// The save after a command that changed two directories, killed at each of
// its steps: the file reopens with both directories at their saves before
// or both at the new ones, never one without the other (whose records would
// then be lost to the first, or held for nothing), and with the space each
// used at the save it is at.
TEST_F(JournalCases, TheSaveOfSeveralDirectoriesIsKeptWholeOrNotAtAll) {
  constexpr int32_t kSaved = 50, kMore = 100;
  bool completed = false;
  for (int32_t pass = 0; pass < 60 && !completed; ++pass) {
    SCOPED_TRACE("killed at pass " + std::to_string(pass));
    fresh_block();
    new_file(20, "k.db");
    Layout dirs[2];
    for (int32_t id = 1; id <= 2; ++id) {
      new_dir(20, id, 1 << 24);
      dirs[id - 1] = define();
      end_definitions(20, id);
      for (int32_t i = 1; i <= kSaved; ++i) create(dirs[id - 1], i);
    }
    int32_t ierr = 0;
    ds_save_changed(20, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_FALSE(ds_changed(20));
    const int32_t before[2] = {space_used(20, 1), space_used(20, 2)};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      for (int32_t id = 1; id <= 2; ++id) {
        DSDIRC(20, id, ierr);
        for (int32_t i = kSaved + 1; i <= kMore; ++i) create(dirs[id - 1], i);
      }
      platform::sys::arm_crash("tabledb.save", pass);
      ds_save_changed(20, ierr);
      ::_exit(ierr == 0 ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    completed = WIFEXITED(status);
    if (completed) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      ASSERT_GT(pass, 4) << "the save passed too few steps to test";
    }
    fresh_block();
    old_file(20, "k.db", ierr);
    ASSERT_EQ(ierr, 0);
    int32_t count[2] = {0, 0};
    for (int32_t id = 1; id <= 2; ++id) {
      open_dir(20, id);
      dirs[id - 1] = define();
      DSNREC(dirs[id - 1].t, count[id - 1]);
    }
    EXPECT_EQ(count[0], count[1]);
    EXPECT_TRUE(count[0] == kSaved || count[0] == kMore) << count[0];
    for (int32_t id = 1; id <= 2; ++id) {
      DSDIRC(20, id, ierr);
      for (int32_t i = 1; i <= count[id - 1]; ++i) check(dirs[id - 1], i);
      if (HasFatalFailure()) return;
      if (count[id - 1] == kSaved) {
        EXPECT_EQ(space_used(20, id), before[id - 1]) << "directory " << id;
      }
    }
    if (completed) {
      EXPECT_EQ(count[0], kMore);
    }
  }
  EXPECT_TRUE(completed) << "the save was never done";
}

// A save of two directories that fails once (one EIO at a write of the
// file, or at a flush of the file or of the journal), at each write and
// flush of the save in turn; then the file is closed, at its last save or
// saved again (a later attempt that succeeds), and in each case also
// killed at each write of that close. The reopened file holds both
// directories at one save, the last one or the new one, never one of each,
// and a directory at its last save uses the space it used then.
TEST_F(JournalCases, AFailedSaveOfSeveralDirectoriesThenTheCloseKeepsOneSave) {
  constexpr int32_t kSaved = 50, kMore = 120;
  struct Failure {
    const char* site;  // nullptr: a write of the file
    int error;
    int64_t fewest;  // the writes or flushes that the save makes at least
  };
  const Failure failures[] = {{nullptr, EIO, 6}, {"tabledb.database", 0, 1}, {"tabledb.journal", 0, 1}};
  enum class Close { AtLastSave, SavedAgain };
  for (const Failure& f : failures) {
    for (const Close close : {Close::AtLastSave, Close::SavedAgain}) {
      bool save_done = false;
      for (int64_t n = 0; n < 200 && !save_done; ++n) {
        bool close_done = false;
        for (int64_t kill = 0; kill < 400 && !close_done; ++kill) {
          SCOPED_TRACE(std::string(f.site ? f.site : "write") + " " + std::to_string(n) +
                       (close == Close::AtLastSave ? ", closed at the last save" : ", saved again") +
                       ", killed at close write " + std::to_string(kill));
          fresh_block();
          std::filesystem::remove(path("k.db"));
          std::filesystem::remove(journal());
          new_file(20, "k.db");
          Layout dirs[2];
          for (int32_t id = 1; id <= 2; ++id) {
            new_dir(20, id, 1 << 24);
            dirs[id - 1] = define();
            end_definitions(20, id);
            for (int32_t i = 1; i <= kSaved; ++i) create(dirs[id - 1], i);
          }
          int32_t ierr = 0;
          ds_save_changed(20, ierr);
          ASSERT_EQ(ierr, 0);
          const int32_t before[2] = {space_used(20, 1), space_used(20, 2)};
          std::fflush(nullptr);
          const pid_t pid = fork();
          if (pid == 0) {
            for (int32_t id = 1; id <= 2; ++id) {
              DSDIRC(20, id, ierr);
              for (int32_t i = kSaved + 1; i <= kMore; ++i) create(dirs[id - 1], i);
            }
            if (f.site == nullptr)
              platform::fortio::inject_write_failure(n, f.error);
            else
              platform::sys::inject_sync_failure(f.site, n);
            ds_save_changed(20, ierr);
            const bool armed = f.site == nullptr ? platform::fortio::write_failure_armed() : ierr == 0;
            platform::fortio::inject_write_failure(0, 0, 0);
            platform::sys::clear_sync_failures();
            if (armed) ::_exit(ierr == 0 ? 10 : 11);  // the failure came after the save
            if (ierr == 0) ::_exit(12);
            platform::fortio::inject_write_kill(kill);
            if (close == Close::AtLastSave) {
              ds_close_at_last_save();
            } else {
              DSDBFS(0, 0, ierr);
              if (ierr != 0) ::_exit(13);
            }
            platform::fortio::inject_write_kill(-1);
            ::_exit(0);
          }
          int status = 0;
          ::waitpid(pid, &status, 0);
          if (WIFEXITED(status) && WEXITSTATUS(status) == 10) {
            save_done = true;
            ASSERT_GE(n, f.fewest) << "the save made too few writes or flushes to test";
            break;
          }
          ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                      (WIFEXITED(status) && WEXITSTATUS(status) == 0))
              << "the child ended with " << status;
          close_done = WIFEXITED(status);
          fresh_block();
          old_file(20, "k.db", ierr);
          ASSERT_EQ(ierr, 0);
          int32_t count[2] = {0, 0};
          for (int32_t id = 1; id <= 2; ++id) {
            open_dir(20, id);
            dirs[id - 1] = define();
            DSNREC(dirs[id - 1].t, count[id - 1]);
          }
          EXPECT_EQ(count[0], count[1]);
          if (close == Close::AtLastSave) {
            EXPECT_EQ(count[0], kSaved);
          } else {
            EXPECT_TRUE(count[0] == kSaved || count[0] == kMore) << count[0];
            if (close_done) {
              EXPECT_EQ(count[0], kMore);
            }
          }
          for (int32_t id = 1; id <= 2; ++id) {
            DSDIRC(20, id, ierr);
            for (int32_t i = 1; i <= count[id - 1]; ++i) check(dirs[id - 1], i);
            if (HasFatalFailure()) return;
            if (count[id - 1] == kSaved) {
              EXPECT_EQ(space_used(20, id), before[id - 1]) << "directory " << id;
            }
          }
          if (HasFailure()) return;
        }
        if (!save_done) {
          EXPECT_TRUE(close_done) << "the close was never done";
        }
      }
      EXPECT_TRUE(save_done) << "the save never completed";
    }
  }
}

// A directory closed unchanged since its save is that save already: the
// close writes nothing but the header's count of closings.
TEST_F(JournalCases, ClosingAnUnchangedDirectoryWritesOnlyTheHeader) {
  prepare();
  if (HasFatalFailure()) return;
  // A second write to the file would fail.
  platform::fortio::inject_write_failure(1, EIO);
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  const bool second_write = !platform::fortio::write_failure_armed();
  platform::fortio::inject_write_failure(0, 0, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(second_write) << "the close wrote more than the header";
}

// A flush of the file that fails as it is opened refuses the opening, whose
// count is taken back: the next opening finds the file closed as it was.
TEST_F(JournalCases, AFailedFlushAtTheOpeningCountsNoOpening) {
  prepare();
  if (HasFatalFailure()) return;
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  fresh_block();
  platform::sys::inject_sync_failure("tabledb.database");
  int32_t mxdir = 0;
  DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
  platform::sys::clear_sync_failures();
  EXPECT_EQ(ierr, kErrSync);
  fresh_block();
  DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  close_as_if_gone(21);
}

// The close of a file whose count of closings cannot be written: the
// failure is reported with the system's reason. The file holds its last
// save, so the next opening says just that and counts the closing, and the
// openings after it are clean.
TEST_F(JournalCases, AFailedWriteOfTheClosingCountIsReportedWithItsReason) {
  prepare();
  if (HasFatalFailure()) return;
  platform::fortio::inject_write_failure(0, EIO);
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  platform::fortio::inject_write_failure(0, 0, 0);
  EXPECT_EQ(ierr, -14);
  EXPECT_TRUE(saw("Failed to WRITE to DATABASE file"));
  EXPECT_TRUE(saw("Input/output error (system error 5)"));
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "the next opening" : "the one after");
    fresh_block();
    int32_t mxdir = 0;
    DSDBFO(21, JOLD, path("k.db"), mxdir, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FALSE(saw("NOT BEEN CLOSED"));
    EXPECT_EQ(saw("it is counted now, nothing was lost"), first);
    EXPECT_FALSE(saw("INCOMPLETE"));
    ds_close_at_last_save();
  }
}

// The close flushes the file before it reports success.
TEST_F(JournalCases, CloseReportsAFailedFlush) {
  prepare();
  create(l, kFirst + 1);  // a change, so that the close saves first
  platform::sys::inject_sync_failure("tabledb.database", 1);  // the save's flush succeeds
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  platform::sys::clear_sync_failures();
  EXPECT_EQ(ierr, kErrSync);
}

// Closing without saving undoes the pages that eviction wrote over the
// save, and the file counts as closed.
TEST_F(JournalCases, CloseWithoutSavingReturnsToTheLastSave) {
  prepare();
  for (int32_t i = kFirst + 1; i <= 3000; ++i) create(l, i);
  EXPECT_GT(detail::dsBlock().FLPAG, 0);
  int32_t ierr = 0;
  DSDBFS(20, 3, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(std::filesystem::exists(journal()));
  reopen_and_check(kFirst);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
}


// The records of a state that was never saved are taken again by the next
// use of the file, which then grows by no more than it needs beyond them:
// records added by a process that ended without saving, records reserved
// by a directory closed without saving, and the records of a deleted
// directory (in the same opening and after a reopening). Every case then
// reads back what it saved.
class FileSpaceCases : public JournalCases {
 public:
  // The work of a killed child continued by a second child on the reopened
  // file from step FIRST, killed inside its save after step ARM_AT; the
  // last step it saved, -1 when it did not end so.
  int32_t continue_in_child(int32_t first, int32_t arm_at) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      try {
        fresh_block();
        int32_t ierr = 0;
        old_file(20, "k.db", ierr);
        if (ierr != 0) ::_exit(3);
        open_dir(20, 1);
        l = define();
        work(fds[1], 0, arm_at, "tabledb.save", 0, first);
      } catch (...) {
      }
      ::_exit(4);
    }
    ::close(fds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int32_t step = first - 1, v = 0;
    while (::read(fds[0], &v, sizeof v) == sizeof v)
      if (v > 0) step = v;
    ::close(fds[0]);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? step : -1;
  }

 protected:
  std::uintmax_t size() const { return std::filesystem::file_size(path("k.db")); }
  // Records kFirst+1..LAST into the current directory.
  void fill(int32_t last) {
    for (int32_t i = kFirst + 1; i <= last; ++i) {
      create(l, i);
      if (HasFatalFailure()) return;
    }
  }
  void save_dir(int32_t id) {
    int32_t ierr = 0;
    DSDIRS(20, id, 2, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void close_file() {
    int32_t ierr = 0;
    DSDBFS(20, 1, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(FileSpaceCases, TheUnsavedRecordsOfAnEndedOrRolledBackUseAreTakenAgain) {
  // How the first use of the file ends without saving its records.
  enum class End { ProcessGone, CloseWithoutSaving, DirectoryClosedWithoutSaving };
  for (const End end : {End::ProcessGone, End::CloseWithoutSaving, End::DirectoryClosedWithoutSaving}) {
    SCOPED_TRACE(static_cast<int>(end));
    fresh_block();
    std::filesystem::remove(path("k.db"));
    std::filesystem::remove(journal());
    prepare();
    if (HasFatalFailure()) return;
    const std::uintmax_t saved = size();
    fill(4000);
    int32_t ierr = 0;
    if (end == End::CloseWithoutSaving) DSDBFS(20, 3, ierr);
    if (end == End::DirectoryClosedWithoutSaving) DSDIRS(20, 1, 3, ierr);
    ASSERT_EQ(ierr, 0);
    if (end == End::DirectoryClosedWithoutSaving) {
      // The same opening goes on in the directory opened again.
      open_dir(20, 1);
      l = define();
    } else {
      if (end == End::ProcessGone) platform::fortio::flush_unit(20);
      fresh_block();
      old_file(20, "k.db", ierr);
      ASSERT_EQ(ierr, 0);
      open_dir(20, 1);
      l = define();
    }
    const std::uintmax_t left = size();
    ASSERT_GT(left, saved + 100 * 16384) << "the first use stored nothing";
    fill(4000);
    save_dir(1);
    close_file();
    // The second use needs what the first one took: a few records more at most.
    EXPECT_LE(size(), left + 4 * 16384) << "saved " << saved << " left " << left;
    reopen_and_check(4000);
    if (HasFatalFailure()) return;
    close_file();
  }
}

// A process killed inside a save leaves the records it added since the
// save before; the next process, on the reopened file, takes them for its
// own pages, saves, and is killed inside a later save: the file holds that
// process's last save whole.
TEST_F(FileSpaceCases, RecordsTakenAgainAfterAKillHoldTheNextSave) {
  prepare();
  if (HasFatalFailure()) return;
  // Saved at 2,000, killed inside the save of 2,500.
  ASSERT_EQ(run_child(0, 0, 2300, "tabledb.save", 0), 2000);
  close_as_if_gone(20);
  // The records the first process added after its save are free.
  fresh_block();
  int32_t ierr = 0;
  old_file(20, "k.db", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(ds_free_file_records(20), 4);
  close_as_if_gone(20);
  // Saved at 3,000 and 3,500 on those records; killed inside the save of
  // 4,000.
  ASSERT_EQ(continue_in_child(2001, 3800), 3500);
  std::string bad;
  EXPECT_EQ(read_back(3500, bad), 0) << bad;
}

// A directory made on free records low in the file while another has
// records past the last save: the file's last record in use stays that of
// the latest record, so that the saved directories open again whole.
TEST_F(FileSpaceCases, ADirectoryMadeOnFreeRecordsKeepsTheLastRecordInUse) {
  prepare();
  if (HasFatalFailure()) return;
  new_dir(20, 2, 1 << 24);
  l = define();
  end_definitions(20, 2);
  fill(1500);
  save_dir(2);
  // Directory 1 grows past the file's last record at its save...
  int32_t ierr = 0;
  DSDIRC(20, 1, ierr);
  l = define();
  for (int32_t i = 1501; i <= 3000; ++i) create(l, i);
  // ... directory 2's records are freed and a new one takes some of them.
  DSDIRS(20, 2, 5, ierr);
  ASSERT_EQ(ierr, 0);
  new_dir(20, 3, 1 << 24);
  DSDIRC(20, 1, ierr);
  save_dir(1);
  close_file();
  fresh_block();
  old_file(20, "k.db", ierr);
  ASSERT_EQ(ierr, 0);
  open_dir(20, 1);
  if (HasFatalFailure()) return;
  l = define();
  for (const int32_t i : {1, kFirst, 1501, 2250, 3000}) {
    check(l, i);
    if (HasFatalFailure()) return;
  }
  close_file();
}

TEST_F(FileSpaceCases, TheRecordsOfADeletedDirectoryAreTakenAgain) {
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened);
    fresh_block();
    std::filesystem::remove(path("k.db"));
    prepare();
    if (HasFatalFailure()) return;
    // A second directory of the same records, saved, then deleted.
    const std::uintmax_t saved_one = size();
    new_dir(20, 2, 1 << 24);
    l = define();
    end_definitions(20, 2);
    fill(3000);
    save_dir(2);
    const std::uintmax_t full = size();
    int32_t ierr = 0;
    DSDIRS(20, 2, 5, ierr);
    ASSERT_EQ(ierr, 0);
    // Its control area and every page of it are free.
    EXPECT_GE(ds_free_file_records(20) * 16384, static_cast<int64_t>(full - saved_one));
    if (reopened) {
      close_file();
      old_file(20, "k.db", ierr);
      ASSERT_EQ(ierr, 0);
      // Found free again by the opening's walk of the saved directories.
      EXPECT_GE(ds_free_file_records(20) * 16384, static_cast<int64_t>(full - saved_one));
    }
    // A third one as large takes its place in the file.
    new_dir(20, 3, 1 << 24);
    l = define();
    end_definitions(20, 3);
    fill(3000);
    save_dir(3);
    EXPECT_LE(size(), full + 4 * 16384);
    // Directories 1 and 3 read back whole.
    close_file();
    fresh_block();
    old_file(20, "k.db", ierr);
    ASSERT_EQ(ierr, 0);
    for (const int32_t id : {1, 3}) {
      open_dir(20, id);
      l = define();
      const int32_t from = id == 1 ? 1 : kFirst + 1, to = id == 1 ? kFirst : 3000;
      int32_t count = 0;
      DSNREC(l.t, count);
      EXPECT_EQ(count, to - from + 1);
      for (int32_t i = from; i <= to; ++i) {
        check(l, i);
        if (HasFatalFailure()) return;
      }
    }
    close_file();
  }
}

// A cache far larger than the bound on the pages that new pages may take
// (kBound here): past the bound the directory's oldest pages are written
// ahead of its save and their cache pages taken again.
class NewPageBound : public JournalCases {
 protected:
  static constexpr int32_t kBound = 8;
  static constexpr int32_t kPages = 1024;
  void SetUp() override {
    start(5, int64_t{kPages} * 4096);
    detail::dsBlock().new_page_frames = kBound;
  }
  // A fresh block of kPages pages with the bound BOUND (0: none).
  void large_block(int32_t bound) {
    close_as_if_gone(20);
    for (const auto& j : detail::dsBlock().journals)
      if (j.fd >= 0) ::close(j.fd);
    detail::dsBlock() = detail::DsBlock{};
    DSINIT(33, 4, 4, 8, 5, 6, -6, int64_t{kPages} * 4096);
    detail::dsBlock().new_page_frames = bound;
    lines.clear();
  }
};

// The same records made with and without the bound: without it every page
// stays in the cache until the save; with it the cache pages in use stay
// near the bound, pages are written ahead, and the saved file is as large
// and reads back whole.
TEST_F(NewPageBound, NewPagesKeepToTheCachePagesAlreadyUsed) {
  constexpr int32_t kCount = 6000;
  struct Case {
    const char* what;
    int32_t bound;
  } cases[] = {{"no bound", 0}, {"bound", kBound}};
  std::vector<std::uintmax_t> sizes;
  std::vector<int32_t> frames;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    large_block(c.bound);
    std::filesystem::remove(path("k.db"));
    new_file(20, "k.db");
    new_dir(20, 1, 1 << 24);
    l = define();
    end_definitions(20, 1);
    for (int32_t i = 1; i <= kCount; ++i) {
      create(l, i);
      if (HasFatalFailure()) return;
    }
    const detail::DsBlock& b = detail::dsBlock();
    frames.push_back(b.frames_used);
    if (c.bound == 0) {
      EXPECT_GT(b.frames_used, 100) << "too few pages to test";
      EXPECT_FALSE(b.slots[b.CCDIR].written_since_save);
    } else {
      // Pages read again after they were written ahead (the key index's)
      // may take fresh cache pages; new pages never do.
      EXPECT_LE(b.frames_used, 6 * kBound);
      EXPECT_TRUE(b.slots[b.CCDIR].written_since_save);
    }
    int32_t ierr = 0;
    DSDBFS(20, 1, ierr);
    ASSERT_EQ(ierr, 0);
    sizes.push_back(std::filesystem::file_size(path("k.db")));
    reopen_and_check(kCount);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(saw("NOT BEEN CLOSED"));
    close_as_if_gone(20);
  }
  EXPECT_EQ(sizes[0], sizes[1]);
  EXPECT_LT(4 * frames[1], frames[0]);
}

// Kills while the directory grows past the bound, at a page written ahead
// of the save (after the save at step 500, before the one at 1000), leave
// the save at step 500.
TEST_F(NewPageBound, AKillAtAPageWrittenAheadLeavesTheLastSave) {
  struct Cut {
    int32_t arm_at, pass;
  } cuts[] = {{501, 0}, {501, 6}, {700, 0}, {800, 3}};
  for (const Cut& c : cuts) {
    SCOPED_TRACE("armed at step " + std::to_string(c.arm_at) + ", pass " + std::to_string(c.pass));
    large_block(kBound);
    std::filesystem::remove(path("k.db"));
    std::filesystem::remove(journal());
    prepare();
    if (HasFatalFailure()) return;
    const int32_t saved = run_child(1400, 0, c.arm_at, "tabledb.write", c.pass);
    ASSERT_EQ(saved, 500) << "the child was not killed before the save at step 1000";
    EXPECT_EQ(in_save, 0) << "the kill came inside a save, not at a page written ahead";
    std::string bad;
    EXPECT_EQ(read_back(saved, bad), 0) << bad;
  }
}

// A disc that is full while the directory grows past the bound: the page
// written ahead or the record that needs the file to grow fails with a
// report, and the file, closed without saving, reopens as its last save
// with the space that save used.
TEST_F(NewPageBound, AFullDiscWhileWritingAheadKeepsTheLastSave) {
  for (const int error : {ENOSPC, EFBIG}) {
    SCOPED_TRACE("errno " + std::to_string(error));
    large_block(kBound);
    std::filesystem::remove(path("k.db"));
    std::filesystem::remove(journal());
    prepare();
    if (HasFatalFailure()) return;
    const int32_t clean = space_used(20, 1);
    // Past the bound first, so that the failing writes include pages
    // written ahead.
    for (int32_t i = kFirst + 1; i <= kFirst + 400; ++i) create(l, i);
    ASSERT_TRUE(detail::dsBlock().slots[detail::dsBlock().CCDIR].written_since_save);
    platform::fortio::inject_write_failure(0, error, -1);
    int32_t e = 0;
    for (int32_t i = kFirst + 401; i <= kFirst + 3000 && e == 0; ++i) {
      int32_t sizes[] = {length_of(i)}, ids[] = {l.vals}, a = 0;
      DSRECV(l.t, 1, sizes, ids, a, e);
    }
    platform::fortio::inject_write_failure(0, 0, 0);
    EXPECT_NE(e, 0);
    EXPECT_TRUE(saw("Failed to WRITE to DATABASE file") || saw("Failed to ALLOCATE DISC SPACE for DATABASE file"));
    int32_t ierr = 0;
    DSDBFS(20, 3, ierr);
    EXPECT_EQ(ierr, 0);
    reopen_and_check(kFirst);
    if (HasFatalFailure()) return;
    EXPECT_EQ(space_used(20, 1), clean);
    EXPECT_FALSE(saw("NOT BEEN CLOSED"));
    close_as_if_gone(20);
  }
}

}  // namespace
}  // namespace tabledb
