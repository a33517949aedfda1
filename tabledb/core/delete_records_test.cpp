// Deleting many records at once (delete_records) against a model of the
// directory: the records of one "run" among others, rows with dynamic
// arrays, records of several pages and rows of a keyed table, deleted in one
// call (the keyed rows' arrays freed with the others, the rows themselves
// deleted with their keys). After each step the directory's space is read
// span by span (live records and deleted areas tile it, the deleted-area
// list and its counts hold exactly the free spans, the dump finds no head
// or tail out of place), every table's list holds its live records in
// order with their values, and a deleted address is refused; the freed
// space is taken by the next records before the directory grows, the
// deletion changes only the pages at the bounds of the space it frees, and a
// kill at any write of its save leaves either state whole.

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/fortio/units.h"
#include "platform/sys/sync.h"
#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using detail::CTL;
using testing_support::DsTest;

// A record of the model.
struct Rec {
  int32_t table = 0, run = 0, seed = 0, n = 0;
};

class DeleteRecords : public DsTest {
 protected:
  void SetUp() override { start(5, 64 * 4096); }

  int32_t row = 0, row_run = 0, row_seed = 0, row_vals = 0;  // rows with a dynamic real array
  int32_t big = 0, big_vals = 0;                              // variable records, some of several pages
  int32_t key = 0, key_k = 0, key_run = 0, key_vals = 0;      // rows with a key index and an array
  std::map<int32_t, Rec> live;                                // by address
  std::map<int32_t, std::vector<int32_t>> order;              // table -> addresses in list order
  int32_t next_seed = 1;

  void define() {
    int32_t kt = JNONE;
    DSTAB(row, "ROW", JINIT, "rows with an array");
    DSFLD(row_run, "ROW.RUN", JIVAR, kt, JNONE, JNONE, JNONE, " ");
    kt = JNONE;
    DSFLD(row_seed, "ROW.SED", JIVAR, kt, JNONE, JNONE, JNONE, " ");
    DEDYFD(row_vals, "ROW.VAL", JRARD, " ");
    DSTAB(big, "BIG", JNONE, "records of any length");
    kt = JNONE;
    DSFLD(big_vals, "BIG.VAL", JIARV, kt, JNONE, JNONE, JNONE, " ");
    DSTAB(key, "KEY", JINIT, "keyed rows");
    kt = 0;
    DSFLD(key_k, "KEY.KEY", JIKEY, kt, 100, JNONE, JNONE, " ");
    kt = JNONE;
    DSFLD(key_run, "KEY.RUN", JIVAR, kt, JNONE, JNONE, JNONE, " ");
    DEDYFD(key_vals, "KEY.VAL", JRARD, " ");
  }
  void make_file() {
    new_file(20, "m.db");
    new_dir(20, 1, 1 << 24);
    define();
    end_definitions(20, 1);
  }
  void reopen() {
    int32_t ierr = 0;
    DSDBFS(20, 1, ierr);
    ASSERT_EQ(ierr, 0);
    old_file(20, "m.db", ierr);
    ASSERT_EQ(ierr, 0);
    open_dir(20, 1);
    define_ids();
  }
  void define_ids() {
    row = testing_support::field("ROW");
    row_run = testing_support::field("ROW.RUN");
    row_seed = testing_support::field("ROW.SED");
    row_vals = testing_support::field("ROW.VAL");
    big = testing_support::field("BIG");
    big_vals = testing_support::field("BIG.VAL");
    key = testing_support::field("KEY");
    key_k = testing_support::field("KEY.KEY");
    key_run = testing_support::field("KEY.RUN");
    key_vals = testing_support::field("KEY.VAL");
  }
  void save() {
    int32_t ierr = 0;
    DSDIRS(20, 1, 2, ierr);
    ASSERT_EQ(ierr, 0);
  }

  static float value(int32_t seed, int32_t i) { return static_cast<float>(seed) + 0.25f * static_cast<float>(i); }

  // The dynamic real array F of record A of table T: N values from SEED.
  void fill(int32_t t, int32_t a, int32_t f, int32_t seed, int32_t n) {
    if (n <= 0) return;
    std::vector<float> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = value(seed, i);
    int32_t m = n, moved = 0;
    DEDYAR(JAPP, t, a, f, 0, m, v, &moved);
    ASSERT_EQ(moved, n);
  }
  // The same read back.
  void expect_filled(int32_t t, int32_t a, int32_t f, int32_t seed, int32_t n) {
    std::vector<float> back(static_cast<size_t>(n) + 1, -1.0f);
    int32_t m = 0, moved = 0;
    DEDYAR(JGET, t, a, f, 0, m, back, &moved);
    ASSERT_EQ(m, n) << a;
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(back[static_cast<size_t>(i)], value(seed, i)) << a << " " << i;
  }
  void add_row(int32_t run, int32_t n) {
    int32_t a = 0, e = 0;
    DERECN(row, a, e);
    ASSERT_EQ(e, 0);
    const int32_t seed = next_seed++;
    DSXI(JPUT, row, a, row_run, run);
    int32_t s = seed;
    DSXI(JPUT, row, a, row_seed, s);
    fill(row, a, row_vals, seed, n);
    live[a] = {row, run, seed, n};
    order[row].push_back(a);
  }
  void add_big(int32_t run, int32_t n) {
    int32_t a = 0, e = 0;
    const int32_t sizes[1] = {n}, ids[1] = {big_vals};
    DSRECV(big, 1, sizes, ids, a, e);
    ASSERT_EQ(e, 0);
    const int32_t seed = next_seed++;
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = seed * 16 + i;
    int32_t nu = n;
    DSXJ(JPUT, big, a, big_vals, v, n, nu);
    live[a] = {big, run, seed, n};
    order[big].push_back(a);
  }
  void add_key(int32_t run, int32_t n) {
    int32_t a = 0, e = 0;
    DERECN(key, a, e);
    ASSERT_EQ(e, 0);
    const int32_t seed = next_seed++;
    int32_t k = seed, r = run;
    DSXI(JPUT, key, a, key_k, k);
    DSXI(JPUT, key, a, key_run, r);
    fill(key, a, key_vals, seed, n);
    live[a] = {key, run, seed, n};
    order[key].push_back(a);
  }

  // Records of RUN: rows with arrays of up to LONGEST values, now and then
  // a record of several pages and a keyed row.
  void add_run(std::mt19937& rng, int32_t run, int32_t rows, int32_t longest) {
    for (int32_t i = 0; i < rows; ++i) {
      const uint32_t r = rng() % 100;
      if (r < 6) add_big(run, 4000 + static_cast<int32_t>(rng() % 9000));
      else if (r < 10) add_key(run, static_cast<int32_t>(rng() % 6000));
      else add_row(run, r < 20 ? static_cast<int32_t>(rng() % 5) : static_cast<int32_t>(rng() % longest));
      if (HasFatalFailure()) return;
    }
  }

  // The records of RUN, every one of its table's list, in one call.
  void delete_run(int32_t run) {
    std::vector<std::pair<int32_t, int32_t>> doomed;
    for (const auto& [a, r] : live)
      if (r.run == run) doomed.emplace_back(r.table, a);
    // In an order of their own: the call sorts out what lies where.
    std::shuffle(doomed.begin(), doomed.end(), std::mt19937(static_cast<unsigned>(run)));
    delete_records(doomed);
    for (const auto& [t, a] : doomed) {
      gone[{t, a}] = live.at(a).seed;
      live.erase(a);
      std::erase(order[t], a);
    }
  }
  // Deleted (table, address) not given out again, with the seed of the record.
  std::map<std::pair<int32_t, int32_t>, int32_t> gone;

  // A fresh DS block with the file closed as a process that ended leaves
  // it; REMOVE: the file and its journal removed too.
  void fresh(bool remove = false) {
    platform::fortio::close_unit(20);
    auto& locks = detail::dsBlock().file_locks;
    for (const auto& [u, fd] : locks) ::close(fd);
    locks.clear();
    for (const auto& j : detail::dsBlock().journals)
      if (j.fd >= 0) ::close(j.fd);
    detail::dsBlock() = detail::DsBlock{};
    DSINIT(33, 4, 4, 8, 5, 6, -6, 64 * 4096);
    if (remove) {
      std::filesystem::remove(path("m.db"));
      std::filesystem::remove(path("m.db") + std::string(kJournalSuffix));
    }
    live.clear();
    order.clear();
    gone.clear();
  }

  // Word k of the span that follows word address a.
  static int32_t word(int32_t a, int32_t k) { return testing_support::span_head_word(a, k); }

  // The space span by span, the deleted-area list, the tables' lists and
  // the records' values, against the model.
  void check() {
    const int32_t szdir = CTL(detail::C_SZDIR);
    std::set<int32_t> free_spans;
    int64_t free_words = 0;
    std::set<int32_t> live_heads;
    for (int32_t a = 0; a < szdir;) {
      const int32_t head = word(a, 1), len = word(a, 5);
      ASSERT_EQ(std::abs(head) / 8, a) << "span at " << a;
      ASSERT_GT(len, 0) << "span at " << a;
      ASSERT_EQ(detail::W(detail::span_word(a / 4096, a + static_cast<int64_t>(len) - 1)), head)
          << "tail of the span at " << a;
      if (len > 4096) {
        ASSERT_EQ(a % 4096, 0) << "a span of more than a page at " << a;
      }
      if (head < 0) {
        free_spans.insert(-head);
        free_words += len;
      } else {
        live_heads.insert(head);
      }
      a += len;
    }
    // Every live record of the model is a live span; the others are the
    // records of the tables the model does not keep (the name index, VAR).
    for (const auto& [a, r] : live) ASSERT_TRUE(live_heads.count(a) != 0) << "record " << a;
    std::set<int32_t> list;
    const int32_t start = CTL(detail::C_IADEL);
    if (start != JNOADR) {
      int32_t x = start;
      for (size_t guard = 0; guard <= free_spans.size(); ++guard) {
        list.insert(x);
        const int32_t succ = std::abs(detail::area_word(x, 3));
        ASSERT_EQ(std::abs(detail::area_word(succ, 2)), x) << "the list's links at " << x;
        x = succ;
        if (x == start) break;
      }
    }
    EXPECT_EQ(list, free_spans);
    EXPECT_EQ(CTL(detail::C_NDDIR), static_cast<int32_t>(free_spans.size()));
    EXPECT_EQ(CTL(detail::C_SDDIR), free_words);
    for (const int32_t t : {row, big, key}) {
      std::vector<int32_t> walked;
      for (int32_t a = JNOADR;;) {
        DSADAD(t, JALLNX, a);
        if (a == JNOADR) break;
        walked.push_back(a);
      }
      EXPECT_EQ(walked, order[t]) << "table " << t;
      int32_t n = 0;
      DSNREC(t, n);
      EXPECT_EQ(n, static_cast<int32_t>(order[t].size()));
    }
    for (const auto& [a, r] : live) {
      if (r.table == row) {
        int32_t s = 0;
        DSXI(JGET, row, a, row_seed, s);
        ASSERT_EQ(s, r.seed);
        expect_filled(row, a, row_vals, r.seed, r.n);
        if (HasFatalFailure()) return;
      } else if (r.table == big) {
        std::vector<int32_t> back(static_cast<size_t>(r.n));
        int32_t nu = 0;
        DSXJ(JGET, big, a, big_vals, back, r.n, nu);
        ASSERT_EQ(nu, r.n);
        ASSERT_EQ(back.front(), r.seed * 16);
        ASSERT_EQ(back.back(), r.seed * 16 + r.n - 1) << "record " << a;
      } else {
        int32_t pos = 0, found = 0;
        DSFNDI(key, key_k, r.seed, pos, found);
        ASSERT_EQ(found, a);
        expect_filled(key, a, key_vals, r.seed, r.n);
        if (HasFatalFailure()) return;
      }
    }
    for (const auto& [g, seed] : gone) {
      EXPECT_FALSE(DSRECX(g.second, g.first)) << "deleted record " << g.second << " still taken for one";
      if (g.first == key) {
        int32_t pos = 0, found = 0;
        DSFNDI(key, key_k, seed, pos, found);
        EXPECT_EQ(found, JNOADR) << "the key of a deleted row found";
      }
    }
  }
  // The dump's walks of the space and of the deleted-area list find every
  // head and tail where it belongs.
  void check_dump() {
    for (const int32_t section : {6, 7}) {
      DSDMPW(6, section);
      std::ifstream in(path("dsdump.dmp"));
      const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(all.find(section == 6 ? "VIRTUAL DATA ARRAY" : "DELETED AREA LIST"), std::string::npos);
      for (const char* error : {"HEAD-ADR", "ALLO-LEN", "TAIL-ADR"})
        EXPECT_EQ(all.find(error), std::string::npos) << error << " in section " << section;
    }
  }
  int32_t used() { return CTL(detail::C_SZDIR); }
  // A new file: rows of run 0 around a stretch of some 300 pages of run 1,
  // saved and reopened.
  void saved_stretch_between_rows() {
    make_file();
    for (int32_t i = 0; i < 10; ++i) add_row(0, 300);
    for (int32_t i = 0; i < 150; ++i) add_row(1, 7488);
    for (int32_t i = 0; i < 10; ++i) add_row(0, 300);
    if (HasFatalFailure()) return;
    save();
    reopen();
  }
  // A new record at an address that a deleted one had is not deleted any more.
  void given_again() {
    std::erase_if(gone, [&](const auto& g) { return live.count(g.first.second) != 0; });
  }
};

TEST_F(DeleteRecords, ARunDeletedAtOnceLeavesTheOthersAndItsSpaceWhole) {
  // Runs stored one after the other, and runs whose records alternate.
  for (const bool interleaved : {false, true}) {
    SCOPED_TRACE(interleaved ? "interleaved runs" : "runs one after the other");
    fresh(true);
    make_file();
    std::mt19937 rng(interleaved ? 881 : 88);
    if (interleaved) {
      for (int32_t k = 0; k < 60; ++k) {
        add_run(rng, 1 + k % 3, 3, 9000);
        if (HasFatalFailure()) return;
      }
    } else {
      for (const int32_t run : {1, 2, 3}) {
        add_run(rng, run, 120, 16000);
        if (HasFatalFailure()) return;
      }
    }
    // Saved; the middle run deleted in the session that saved it (the dump
    // read then); reopened; the first run deleted; saved and reopened.
    const std::function<void()> steps[] = {[&] { save(); },
                                           [&] {
                                             delete_run(2);
                                             check_dump();
                                           },
                                           [&] { reopen(); },
                                           [&] { delete_run(1); },
                                           [&] {
                                             save();
                                             reopen();
                                           }};
    for (const auto& step : steps) {
      step();
      check();
      if (HasFatalFailure()) return;
    }
    // The next records take the freed space before the directory grows.
    const int32_t before = used();
    const int32_t free_words = CTL(detail::C_SDDIR);
    for (int64_t stored = 0; stored < free_words / 2;) {
      const int32_t n = static_cast<int32_t>(rng() % 9000);
      add_row(4, n);
      if (HasFatalFailure()) return;
      stored += n + 64;
    }
    given_again();
    EXPECT_EQ(used(), before) << "the directory grew with " << free_words << " words free";
    check();
    if (HasFatalFailure()) return;
    save();
    reopen();
    check();
    if (HasFatalFailure()) return;
  }
}

// A stretch of many pages of one run between records that stay: deleting
// it changes the pages at its bounds and those of the records beside it,
// not the pages it held; so its save writes (and keeps in the rollback
// journal) a few pages.
TEST_F(DeleteRecords, DeletingAStretchOfPagesChangesOnlyItsBounds) {
  saved_stretch_between_rows();
  ASSERT_FALSE(HasFatalFailure());
  delete_run(1);
  const detail::DsBlock& b = detail::dsBlock();
  int32_t changed = 0;
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (b.ALPAG[d] == b.CCDIR && b.TMPAG[d] > 0 && b.CDPAG[d] < 0) ++changed;
  // The two bounds of the stretch and of its long areas (one per 1,024
  // pages), and the neighbours left in the two tables' lists.
  EXPECT_LE(changed, 8);
  check();
  if (HasFatalFailure()) return;
  save();
  reopen();
  check();
}

// A run made again in the space of a deleted one, the deletion saved in the
// same opening or before a reopening: the pages inside the deleted areas
// hold nothing that a rollback needs, so the journal keeps a few pages (the
// areas' bounds, the control area) rather than the run's. A kill at the
// commit of its save rolls the file back to the deletion, whole, its space
// free as before, the deleted records' addresses still refused.
TEST_F(DeleteRecords, ARunMadeAgainInTheFreedSpaceJournalsOnlyTheAreasBounds) {
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened after the deletion" : "in the opening of the deletion");
    fresh(true);
    saved_stretch_between_rows();
    ASSERT_FALSE(HasFatalFailure());
    delete_run(1);
    save();
    if (reopened) reopen();
    const std::map<int32_t, Rec> all = live;
    const auto all_order = order;
    const auto all_gone = gone;
    const int32_t used_before = used(), free_before = CTL(detail::C_SDDIR);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int32_t i = 0; i < 150; ++i) add_row(2, 7488);
      if (used() > used_before + 4096) ::_exit(5);  // not made in the freed space
      platform::sys::arm_crash("tabledb.commit", 0);
      int32_t e = 0;
      DSDIRS(20, 1, 2, e);
      ::_exit(4);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << status;
    const auto journal_bytes = std::filesystem::file_size(path("m.db") + std::string(kJournalSuffix));
    EXPECT_LT(journal_bytes, 40u * (16384 + 32)) << "pages of the run kept in the journal";
    fresh();
    int32_t ierr = 0;
    old_file(20, "m.db", ierr);
    ASSERT_EQ(ierr, 0);
    open_dir(20, 1);
    define_ids();
    live = all;
    order = all_order;
    gone = all_gone;
    check();
    if (HasFatalFailure()) return;
    EXPECT_EQ(used(), used_before);
    EXPECT_EQ(CTL(detail::C_SDDIR), free_before);
  }
}

// The save of a deletion killed at each of its writes and flushes in turn,
// and with each of its writes cut after half its bytes (a torn sector at a
// power cut): the reopened file holds the run whole or holds it deleted,
// with its space free in the list; the directory reads back consistent
// either way.
TEST_F(DeleteRecords, AKillInTheSaveOfADeletionLeavesEitherStateWhole) {
  make_file();
  std::mt19937 rng(8);  // the kill test's records
  add_run(rng, 1, 40, 4000);
  add_run(rng, 2, 90, 12000);
  add_run(rng, 3, 40, 4000);
  ASSERT_FALSE(HasFatalFailure());
  save();
  int32_t ierr = 0;
  DSDBFS(20, 1, ierr);
  ASSERT_EQ(ierr, 0);
  const std::filesystem::path saved = path("saved.db");
  std::filesystem::copy_file(path("m.db"), saved);
  const std::map<int32_t, Rec> all = live;
  const std::map<int32_t, std::vector<int32_t>> all_order = order;
  // The used and free words of the directory as saved, and after the
  // deletion done without a kill.
  int32_t before[2] = {0, 0}, after[2] = {0, 0};
  {
    old_file(20, "m.db", ierr);
    open_dir(20, 1);
    define_ids();
    before[0] = used();
    before[1] = CTL(detail::C_SDDIR);
    live = all;
    order = all_order;
    delete_run(2);
    after[0] = used();
    after[1] = CTL(detail::C_SDDIR);
    fresh();
  }
  constexpr const char* kCut = "a write cut in half";
  for (const char* site : {"tabledb.write", "tabledb.journal", "tabledb.save", "tabledb.commit", kCut}) {
    bool completed = false;
    for (int32_t pass = 0; !completed && pass < 400; ++pass) {
      SCOPED_TRACE(std::string(site) + " pass " + std::to_string(pass));
      fresh();
      std::filesystem::copy_file(saved, path("m.db"), std::filesystem::copy_options::overwrite_existing);
      std::filesystem::remove(path("m.db") + std::string(kJournalSuffix));
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        int32_t e = 0;
        old_file(20, "m.db", e);
        open_dir(20, 1);
        define_ids();
        live = all;
        order = all_order;
        delete_run(2);
        if (site == kCut)
          platform::sys::arm_write_fault(pass);
        else
          platform::sys::arm_crash(site, pass);
        DSDIRS(20, 1, 2, e);
        ::_exit(e == 0 ? 0 : 3);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      completed = WIFEXITED(status);
      if (completed) {
        ASSERT_EQ(WEXITSTATUS(status), 0);
      }
      fresh();
      old_file(20, "m.db", ierr);
      ASSERT_EQ(ierr, 0);
      open_dir(20, 1);
      define_ids();
      int32_t rows = 0;
      DSNREC(row, rows);
      live = all;
      order = all_order;
      gone.clear();
      const bool deleted = rows != static_cast<int32_t>(all_order.at(row).size());
      if (completed) {
        EXPECT_TRUE(deleted) << "a completed save that kept the run";
      }
      if (deleted) {
        for (const auto& [a, r] : all)
          if (r.run == 2) {
            gone[{r.table, a}] = r.seed;
            live.erase(a);
            std::erase(order[r.table], a);
          }
      }
      check();
      if (HasFatalFailure()) return;
      // No space lost: the directory's used and free words are those of the
      // state it holds.
      EXPECT_EQ(used(), deleted ? after[0] : before[0]);
      EXPECT_EQ(CTL(detail::C_SDDIR), deleted ? after[1] : before[1]);
    }
    EXPECT_TRUE(completed) << site << ": the save was never done";
  }
}

}  // namespace
}  // namespace tabledb
