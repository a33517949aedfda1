// Codes, initialisation, error reports, the database file, directories
// and the page cache.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "base/util/util.h"
#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using testing_support::DsTest;
using detail::dsBlock;

TEST(DsCodes, NamesGiveTheirValues) {
  struct Case {
    const char* name;
    int32_t value;
  } cases[] = {{"JNOADR", -1}, {"JCARD", 128}, {"JMXINT", 2147483647}, {"jput", 0},
               {"JSTONRXX", 34}, {"JPF", 41},  {"JPUT  ", 1},          {"NOSUCH", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t v = 99;
    DSJCOD(c.name, v);
    EXPECT_EQ(v, c.value);
  }
}

TEST(DsInit, SizesPagesAndLevels) {
  struct Case {
    int64_t size;
    int32_t level, pages, stored_level;
  } cases[] = {{0, 0, 64, 1}, {10000, 5, 2, 5}, {8388608, 9, 2048, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    if (c.size == 10000) {
      // The control table of 33 slots does not fit two pages' worth of words
      // in 10,000 words? It does: 4*2 + 31*33 + 154 = 1185.
    }
    DSINIT(33, 4, 4, 8, c.level, 6, 6, c.size);
    EXPECT_EQ(dsBlock().MXPAG, c.pages);
    EXPECT_EQ(dsBlock().ICHCK, c.stored_level);
    int32_t v, a, r, d, m, np, lp;
    DSPARM(v, a, r, d, m, np, lp);
    EXPECT_EQ(np, std::max(64, c.pages));
    EXPECT_EQ(v, 941101);
  }
  // 33 slots and 2,048 pages: 9,369 words in three pages of the cache.
  EXPECT_EQ(dsBlock().ctl_words, 9369);
  EXPECT_EQ(dsBlock().ALPAG[2], -34);
  EXPECT_EQ(dsBlock().ALPAG[3], 0);
}

TEST_F(DsTest, WrongWordSizesStop) {
  EXPECT_EQ(stop_code([] { DSINIT(33, 8, 4, 8, 5, 6, 6, 0); }), 1);
  EXPECT_TRUE(saw("Number of bytes per INTEGER do not correspond"));
  EXPECT_TRUE(saw("Initialization value =    8 and compiled value =    4"));
}

std::string report_line(int i) {
  const std::string& l = dsBlock().lines[static_cast<size_t>(i)];
  return l.substr(0, l.find_last_not_of(' ') + 1);
}

TEST_F(DsTest, ReportLayouts) {
  const int32_t v60[] = {3, 20, 2};
  DSERRP(-60, "DSDIRU", v60, " ");
  EXPECT_EQ(report_line(0), "%DS--------INFO:       3 TABLE and FIELD description errors detected");
  EXPECT_EQ(report_line(1), std::string(18, ' ') + "DIRECTORY DBUNI =       20 and IDDIR =        2 CLOSED");
  EXPECT_EQ(dsBlock().nlines, 2);
  const int32_t v33[] = {7};
  DSERRP(-33, "DSTAB", v33, " ");
  EXPECT_EQ(dsBlock().lines[0], "%DS--------ERROR: TABLE description ERROR detected in DSTAB " + std::string(19, ' '));
  EXPECT_EQ(report_line(1), std::string(18, ' ') + "IDTAB =        7 is undefined");
  const int32_t v13[] = {-1, 5};
  DSERRP(-13, "DSDBFO", v13, "model.db");
  EXPECT_EQ(report_line(0), "%DS--------INFO:  Failed to READ from DATABASE file");
  EXPECT_EQ(report_line(1), std::string(18, ' ') + "model.db");
  EXPECT_EQ(report_line(2), std::string(18, ' ') + "DATABASE file is empty or incomplete");
  const int32_t v21[] = {12345, 4};
  EXPECT_EQ(stop_code([&] { DSERRP(-21, "DSINIT", v21, " "); }), 1);
  EXPECT_EQ(report_line(2), std::string(18, ' ') + "Initialization value = **** and compiled value =    4");
  EXPECT_EQ(report_line(0), "%DS--------FATAL: PROGRAMMING ERROR detected in DSINIT");
}

// A failure of the system says the system's text of its error number,
// then the number; nothing is left as a bare number.
TEST_F(DsTest, SystemFailuresAreToldInWordsThenTheNumber) {
  struct Case {
    int32_t number, error;
    const char* first;
  } cases[] = {{kErrJournalMake, 13, "Failed to MAKE the journal"},
               {kErrSync, 28, "Failed to FLUSH DATABASE file to disc"},
               {kErrJournalWrite, 28, "Failed to WRITE the journal of DATABASE file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const int32_t v[] = {c.error};
    DSERRP(c.number, "DSDBFO", v, "./M.mod");
    EXPECT_EQ(report_line(0), std::string("%DS--------INFO:  ") + c.first);
    EXPECT_EQ(report_line(1), std::string(18, ' ') + "./M.mod");
    EXPECT_EQ(report_line(2), std::string(18, ' ') + std::strerror(c.error) + " (system error " +
                                  std::to_string(c.error) + ")");
  }
}

// A journal that cannot be made beside the file says who cannot write in
// the folder when the system refused the permission (or that the file
// system is read-only); other failures add no such line.
TEST_F(DsTest, AJournalThatCannotBeMadeSaysWhoCannotWriteWhere) {
  std::string user(32, ' ');
  base::USRNAM(user);
  user.erase(user.find_last_not_of(' ') + 1);
  struct Case {
    int32_t error;
    std::string last;  // empty: no line after the advice
  } cases[] = {{EACCES, "User " + user + " cannot write in that folder"},
               {EROFS, "The folder is on a read-only file system"},
               {ENOSPC, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const int32_t v[] = {c.error};
    DSERRP(kErrJournalMake, "DSDBFO", v, "./M.mod.dsjournal");
    EXPECT_EQ(report_line(3), std::string(18, ' ') + "No change could be saved: its folder must be writable");
    if (c.last.empty()) {
      EXPECT_EQ(dsBlock().nlines, 4);
    } else {
      EXPECT_EQ(dsBlock().nlines, 5);
      EXPECT_EQ(report_line(4), std::string(18, ' ') + c.last);
    }
  }
}

TEST_F(DsTest, RecursiveFatalStopsWithoutSaving) {
  new_file(20, "r.db");
  dsBlock().fatal_flag = true;  // as while a first fatal report is being handled
  const int32_t none[] = {0};
  EXPECT_EQ(stop_code([&] { DSERRP(-2, "DSTEST", none, " "); }), 1);
  EXPECT_TRUE(saw("%DS--------FATAL: Recursive CALL DSERRO"));
  EXPECT_FALSE(saw("FATAL SYSTEM ERROR FROM DSERRO"));
}

TEST_F(DsTest, UnknownNumberIsFatalInternal) {
  const int32_t none[] = {0};
  EXPECT_EQ(stop_code([&] { DSERRP(-7, "DSTEST", none, " "); }), 1);
  EXPECT_TRUE(saw("%DS--------FATAL: INTERNAL DS ERROR detected in DSTEST"));
  EXPECT_EQ(report_line(1), std::string(18, ' ') + "Illegal error number =   -7");
  // Line mode: the closing text goes to the console, no box.
  EXPECT_TRUE(saw("FATAL SYSTEM ERROR FROM DSERRO"));
}

TEST_F(DsTest, LongFileNameIsCut) {
  const std::string name(70, 'x');
  const int32_t v[] = {0, 1};
  DSERRP(-16, "DSDBFO", v, name);
  EXPECT_TRUE(saw(std::string(18, ' ') + std::string(61, 'x')));
  EXPECT_FALSE(saw(std::string(62, 'x')));
}

TEST_F(DsTest, HeaderOfANewFile) {
  struct Case {
    int32_t mxdir, records;
  } cases[] = {{33, 1}, {176, 1}, {177, 2}};
  int32_t unit = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mxdir);
    const std::string name = "h" + std::to_string(c.mxdir) + ".db";
    new_file(unit, name, c.mxdir);
    int32_t ierr = 0;
    DSDBFS(unit, 0, ierr);
    ASSERT_EQ(ierr, 0);
    auto h = read_words(path(name), 0, 28);
    EXPECT_EQ(h[0], -13579);
    EXPECT_EQ(h[1], 941101);
    EXPECT_EQ(h[26], c.mxdir);
    EXPECT_EQ(h[27], c.records);
    EXPECT_EQ(h[4], 1);
    EXPECT_EQ(h[5], 1);
    EXPECT_EQ(std::filesystem::file_size(path(name)), 16384u * c.records);
  }
}

TEST_F(DsTest, OpeningRefusesForeignFiles) {
  struct Case {
    int64_t word;
    int32_t value, error;
    const char* text;
  } cases[] = {{0, 1234, -16, "File is not a DATABASE file created by DS"},
               {1, 870122, -17, "DATABASE file has to be converted"},
               {12, 4, -18, "Illegal parameter value in DATABASE file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    new_file(21, "f.db");
    int32_t ierr = 0;
    DSDBFS(21, 0, ierr);
    write_word(path("f.db"), c.word, c.value);
    lines.clear();
    old_file(21, "f.db", ierr);
    EXPECT_EQ(ierr, c.error);
    EXPECT_TRUE(saw(c.text));
    // The unit is closed again.
    old_file(21, "nonexistent.db", ierr);
    EXPECT_EQ(ierr, -11);
  }
  // A later version is accepted.
  new_file(22, "g.db");
  int32_t ierr = 0;
  DSDBFS(22, 0, ierr);
  write_word(path("g.db"), 1, 990101);
  old_file(22, "g.db", ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(DsTest, UnclosedFileIsReportedAndRecounted) {
  new_file(20, "u.db");
  new_dir(20, 1);
  end_definitions(20, 1);
  int32_t ierr = 0;
  DSDBFS(20, 0, ierr);
  // Opened twice, closed once, with two records more than word 27 says.
  write_word(path("u.db"), 4, 2);
  auto h = read_words(path("u.db"), 0, 28);
  const int32_t last = h[27];
  {
    std::ofstream out(path("u.db"), std::ios::binary | std::ios::app);
    std::string zeros(2 * 16384, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  lines.clear();
  old_file(20, "u.db", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(saw("has previously NOT BEEN CLOSED properly"));
  EXPECT_TRUE(saw("No. times opened =      2 and closed =      1"));
  DSDBFS(0, 0, ierr);
  h = read_words(path("u.db"), 0, 28);
  EXPECT_EQ(h[4], 3);
  EXPECT_EQ(h[5], 2);
  EXPECT_EQ(h[27], last + 2);
}

TEST_F(DsTest, NewDatabaseKeepsNumberedBackups) {
  for (int i = 0; i < 3; ++i) {
    new_file(20, "m.db");
    int32_t ierr = 0;
    DSDBFS(20, 0, ierr);
  }
  EXPECT_TRUE(std::filesystem::exists(path("m.db")));
  EXPECT_TRUE(std::filesystem::exists(path("m.db.bak")));
  EXPECT_TRUE(std::filesystem::exists(path("m.db.bak.1")));
}

TEST_F(DsTest, CloseModes) {
  new_file(20, "c.db");
  int32_t ierr = 0;
  EXPECT_EQ(stop_code([&] { DSDBFS(20, 4, ierr); }), 1);
  EXPECT_TRUE(saw("Illegal value of xxSTAT ="));
}

TEST_F(DsTest, DirectoryDefaultsAndSizes) {
  new_file(20, "d.db");
  std::string name = "DIR";
  int32_t mxtab = 0, mxfld = 0, msdir = 0, ierr = 0;
  DSDIRO(20, 1, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mxtab, 48);
  EXPECT_EQ(mxfld, 144);
  EXPECT_EQ(msdir, 16777216);
  EXPECT_EQ(dsBlock().slots[1].SZDDT, 6366);
  EXPECT_EQ(dsBlock().slots[1].LSTRC, 1 + 3);  // header record and three of the control area
  msdir = 4097;
  mxtab = mxfld = 0;
  DSDIRO(20, 2, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
  EXPECT_EQ(msdir, 8192);
  msdir = 268435457;
  EXPECT_EQ(stop_code([&] { DSDIRO(20, 3, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr); }), 1);
  EXPECT_TRUE(saw("Illegal value of MSDIR ="));
}

TEST_F(DsTest, DirectorySlotsAndCurrent) {
  std::string name = "X";
  int32_t t = 4, f = 4, ms = 4096, ierr = 0;
  for (int i = 1; i <= 33; ++i) {
    t = f = 4;
    ms = 4096;
    DSDIRO(0, i, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  }
  EXPECT_EQ(stop_code([&] { DSDIRO(0, 34, JNEWRW, 0, JCOMON, name, t, f, ms, ierr); }), 1);
  EXPECT_TRUE(saw("Too many DIRECTORIES in COMMON maximum is"));
}

TEST_F(DsTest, DirectoryOpenTwiceAndCurrentRules) {
  std::string name = "X";
  int32_t t = 4, f = 4, ms = 4096, ierr = 0;
  DSDIRO(0, 1, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  new_file(20, "s.db");
  t = f = 4;
  ms = 4096;
  DSDIRO(20, 1, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  int32_t u = 0, d = 0;
  DSDIRC(0, 0, ierr);
  DSDIRG(u, d);
  EXPECT_EQ(u, 20);
  DSDIRC(0, 1, ierr);
  // Saving a directory that is not current leaves the current one.
  DSDIRS(20, 1, 2, ierr);
  EXPECT_EQ(ierr, 0);
  DSDIRG(u, d);
  EXPECT_EQ(u, 0);
  // A directory without a file cannot be saved, but can be closed.
  EXPECT_EQ(stop_code([&] { DSDIRS(0, 1, 1, ierr); }), 1);
}

TEST_F(DsTest, SavedDirectoryStaysCurrentWhenNoneWas) {
  new_file(20, "s.db");
  new_dir(20, 1);
  detail::DSICDR(0);
  int32_t ierr = 0, u = 0, d = 0;
  DSDIRS(20, 1, 2, ierr);
  DSDIRG(u, d);
  EXPECT_EQ(u, 20);
  EXPECT_EQ(d, 1);
  std::string name = "X";
  int32_t t = 4, f = 4, ms = 4096;
  EXPECT_EQ(stop_code([&] { DSDIRO(20, 1, JOLDRW, 0, JCOMON, name, t, f, ms, ierr); }), 1);
  EXPECT_TRUE(saw("DIRECTORY is already OPEN"));
}

class CacheTest : public DsTest {
 protected:
  void SetUp() override { start(5, 64 * 4096); }
};

TEST_F(CacheTest, FreeRunsAreTakenInTurn) {
  auto& b = dsBlock();
  const int32_t start = b.RBPAG;
  int64_t pos = 0;
  int32_t ierr = 0;
  detail::DSIPAL(true, 3, 1, -1, -1, pos, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(pos, 4096LL * start + 1);
  EXPECT_EQ(b.RBPAG, start + 3);
}

TEST_F(CacheTest, FreeRunPreferredToOlderEvictable) {
  auto& b = dsBlock();
  // Fill pages with data pages of slot 1 that are clean, then free one late.
  for (int32_t d = 1; d < b.MXPAG; ++d) {
    b.ALPAG[d] = 1;
    b.CDPAG[d] = 1;
    b.TMPAG[d] = d + 1;
  }
  b.ALPAG[40] = b.CDPAG[40] = b.TMPAG[40] = 0;
  detail::cache_table_changed();
  b.TIMEC = 1000;
  b.RBPAG = 1;
  int64_t pos = 0;
  int32_t ierr = 0;
  // Page 1 is the oldest evictable page, but page 40 is free. Eviction of
  // clean pages of a slot that is not open needs no file: the slot has no
  // page map, so give it one.
  b.NOPAG = b.MXPAG - 1;
  std::string name = "X";
  int32_t t = 2, f = 2, ms = 4096;
  b.ALPAG[2] = b.CDPAG[2] = b.TMPAG[2] = 0;  // room for the directory's control area
  detail::cache_table_changed();
  DSDIRO(0, 1, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  b.RBPAG = 1;
  detail::DSIPAL(true, 1, 1, -1, -1, pos, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(pos, 4096LL * 40 + 1);
}

// With no free page, one page is taken from the oldest unpinned data page:
// a stamp given before the clock wrapped counts older than any later one,
// and of equal ages the first from the scan's start wins.
TEST_F(CacheTest, OnePageFromTheOldestAcrossAWrappedClock) {
  auto& b = dsBlock();
  for (int32_t d = 1; d < b.MXPAG; ++d) {
    b.ALPAG[d] = 1;
    b.CDPAG[d] = 1;
  }
  b.NOPAG = b.MXPAG - 1;
  std::string name = "X";
  int32_t t = 2, f = 2, ms = 4096, ierr = 0;
  b.ALPAG[2] = b.CDPAG[2] = b.TMPAG[2] = 0;  // room for the directory's control area
  detail::cache_table_changed();
  DSDIRO(0, 1, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_LT(b.ALPAG[2], 0);
  struct Case {
    const char* what;
    int32_t rbpag, wrapped, pinned, tie, want;
  } cases[] = {
      {"plain oldest", 1, -1, -1, -1, 20},
      {"wrapped stamp is older", 1, 40, -1, -1, 40},
      {"pinned page is skipped", 1, -1, 20, -1, 21},
      {"equal ages: first from the start", 1, -1, -1, 50, 20},
      {"equal ages: scan starts after the first", 30, -1, -1, 50, 50},
      {"scan wraps to the first", 55, -1, -1, 50, 20},
  };
  ASSERT_EQ(b.MXPAG, 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.TIMEC = 100000;
    for (int32_t d = 3; d < b.MXPAG; ++d) {
      b.ALPAG[d] = 1;
      b.CDPAG[d] = 1;
      b.FXPAG[d] = 0;
      b.TMPAG[d] = 50000 + d;
    }
    b.TMPAG[20] = 10;
    b.TMPAG[21] = 11;
    if (c.wrapped > 0) b.TMPAG[c.wrapped] = 2147483000;
    if (c.pinned > 0) b.FXPAG[c.pinned] = 1;
    if (c.tie > 0) b.TMPAG[c.tie] = 10;
    detail::cache_table_changed();
    b.RBPAG = c.rbpag;
    int64_t pos = 0;
    detail::DSIPAL(true, 1, 1, -1, -1, pos, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(pos, 4096LL * c.want + 1);
  }
}

// The page that a one-page allocation takes by the rule itself: the first
// free page from the scan's start round the cache, else the oldest
// unpinned data page that starts a run, the first found on equal ages.
int32_t page_by_the_rule(const detail::DsBlock& b) {
  const int32_t m = b.MXPAG, start = b.RBPAG >= m || b.RBPAG < 0 ? 0 : b.RBPAG;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t d = (start + i) % m;
    if (b.ALPAG[d] == 0 && b.FXPAG[d] <= 0) return d;
  }
  int32_t best = -1;
  int64_t bestage = -1;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t d = (start + i) % m;
    if (b.ALPAG[d] <= 0 || b.TMPAG[d] <= 0 || b.FXPAG[d] > 0) continue;
    int64_t age = static_cast<int64_t>(b.TIMEC) - b.TMPAG[d];
    if (age < 0) age += 2147483647;
    if (age > bestage) {
      bestage = age;
      best = d;
    }
  }
  return best;
}

// A full cache under random touches, pins, frees and allocations, across a
// wrap of the clock: every one-page allocation takes the page that the rule
// names, though it looks only at the groups of pages changed since the last
// one and finds free pages from their bits. The caches: 2,048 pages, and
// 8,300 (three summary words of the free pages, the last one partly
// used).
class LargeCacheTest : public DsTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  void SetUp() override { start(5, 4096LL * GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Sizes, LargeCacheTest, ::testing::Values(2048, 8300));

TEST_P(LargeCacheTest, OnePageAllocationFollowsTheRule) {
  auto& b = dsBlock();
  ASSERT_EQ(b.MXPAG, GetParam());
  std::string name = "X";
  int32_t t = 2, f = 2, ms = 4096, ierr = 0;
  DSDIRO(0, 1, JNEWRW, 0, JCOMON, name, t, f, ms, ierr);
  ASSERT_EQ(ierr, 0);
  b.TIMEC = 2147483647 - 20000;
  std::mt19937 rng(7);
  int64_t pos = 0;
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (b.ALPAG[d] == 0) {
      detail::DSIPAL(true, 1, 1, 1, -1, pos, ierr);
      ASSERT_EQ(ierr, 0);
    }
  auto data_page = [&]() {
    for (;;) {
      const int32_t d = static_cast<int32_t>(rng() % b.MXPAG);
      if (b.ALPAG[d] > 0) return d;
    }
  };
  int32_t checked = 0;
  for (int step = 0; step < 40000; ++step) {
    const unsigned op = rng() % 100;
    if (op < 70) {
      detail::touch(data_page());
    } else if (op < 75) {
      const int32_t d = data_page();
      b.FXPAG[d] = b.FXPAG[d] > 0 ? 0 : 1;  // as DSPAGE pins and releases
      detail::page_changed(d);
    } else if (op < 80) {
      detail::DSIPFR(1, 1, 4096LL * data_page() + 1);
    } else if (op < 81 && b.NOPAG > b.MXPAG / 2) {
      // Frees a stretch of pages at once, so that whole words of free
      // pages come and go (while the cache holds data pages enough).
      const int32_t d = data_page(), n = std::min<int32_t>(130, b.MXPAG - d);
      for (int32_t k = d; k < d + n; ++k)
        if (b.ALPAG[k] > 0 && b.FXPAG[k] <= 0) detail::DSIPFR(1, 1, 4096LL * k + 1);
    } else {
      const int32_t want = page_by_the_rule(b);
      detail::DSIPAL(true, 1, 1, 1, -1, pos, ierr);
      ASSERT_EQ(ierr, want < 0 ? -10 : 0);
      if (want >= 0) {
        ASSERT_EQ(pos, 4096LL * want + 1) << "step " << step;
      }
      ++checked;
    }
  }
  EXPECT_LT(b.TIMEC, 100000);  // the clock wrapped
  EXPECT_GT(checked, 5000);
}

TEST_F(CacheTest, PinnedPageBlocksARun) {
  auto& b = dsBlock();
  for (int32_t d = 1; d < b.MXPAG; ++d) {
    b.ALPAG[d] = -1;  // locked
  }
  b.ALPAG[10] = b.ALPAG[12] = 0;
  b.ALPAG[11] = 1;
  b.FXPAG[11] = 1;
  b.TMPAG[11] = 5;
  detail::cache_table_changed();
  int64_t pos = 0;
  int32_t ierr = 0;
  detail::DSIPAL(false, 2, 1, -1, -1, pos, ierr);
  EXPECT_EQ(ierr, -10);
  b.FXPAG[11] = 0;
  b.TMPAG[10] = 0;
}

TEST_F(CacheTest, ClockWrapsAndOlderCountsOlder) {
  auto& b = dsBlock();
  b.TIMEC = 2147483647;
  detail::touch(5);
  EXPECT_EQ(b.TIMEC, 1);
  EXPECT_EQ(b.TMPAG[5], 1);
}

TEST_F(CacheTest, PinDoesNotTouchUnpinDoes) {
  new_file(20, "p.db");
  new_dir(20, 1, 65536);
  end_definitions(20, 1);
  int32_t t = 0, rec = 0, ierr = 0;
  DSTAB(t, "T", JINIT, " ");
  DSRECN(t, rec, ierr);
  auto& b = dsBlock();
  const int32_t d = detail::cache_page_of(detail::CMA(0));
  const int32_t before = b.TMPAG[d];
  DSPAGE(JPF, rec);
  EXPECT_EQ(b.TMPAG[d], before);
  EXPECT_EQ(b.FXPAG[d], 1);
  DSPAGE(JPRT, rec);
  EXPECT_GT(b.TMPAG[d], before);
  EXPECT_EQ(b.FXPAG[d], 0);
}

}  // namespace
}  // namespace tabledb
