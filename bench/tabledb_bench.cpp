// The table database beside SQLite, in one process, on the same work: a
// table of N records (default 1,000,000; TABLEDB_BENCH_N sets it) with an
// integer key, an 8-character text key and four reals. Steps: set up the
// engine with a new file and the table with its key indexes, create every
// record, find each by the integer key, find each by the text key, walk all
// records reading every value, change one real in each, close. Finds visit
// the keys in one shuffled order, the same for both. SQLite uses a file
// database, one transaction, prepared statements and an index on each key.
// Files go to TMPDIR. Each step is one timed run; the ratios are printed.
//
// Keys arrive in ascending order at creation (the integer key is the record
// number, the text key its 8-digit form). TABLEDB_BENCH_RANDOM_TEXT=1 gives
// the text keys in shuffled order instead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "tabledb/core/ds.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSteps[] = {"open", "create", "find_int", "find_text", "walk", "change", "close"};
constexpr int kNSteps = 7;

int32_t records() {
  const char* n = std::getenv("TABLEDB_BENCH_N");
  const long v = n != nullptr ? std::atol(n) : 1000000;
  return static_cast<int32_t>(v > 0 ? v : 1000000);
}

bool randomText() {
  const char* r = std::getenv("TABLEDB_BENCH_RANDOM_TEXT");
  return r != nullptr && r[0] == '1';
}

std::string folder() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp");
}

// The work both engines do, fixed before either runs.
struct Work {
  int32_t n = records();
  std::vector<int32_t> textOf;  // record i has text key textOf[i-1]
  std::vector<int32_t> order;   // the order of the finds (record numbers)
  Work() {
    std::mt19937 rng(12345);
    textOf.resize(static_cast<size_t>(n));
    std::iota(textOf.begin(), textOf.end(), 1);
    if (randomText()) std::shuffle(textOf.begin(), textOf.end(), rng);
    order.resize(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
  }
  static std::string text(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d", v);
    return buf;
  }
  static float real(int32_t i, int j) { return static_cast<float>(i) + 0.25f * static_cast<float>(j); }
};

struct Times {
  double s[kNSteps] = {};
  double checksum = 0;
};

template <class F>
double timed(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// --- The table database ----------------------------------------------------
Times runKeldar(const Work& w) {
  using namespace tabledb;
  Times t;
  const std::string file = folder() + "/tabledb_bench_" + std::to_string(::getpid()) + ".db";
  std::filesystem::remove(file);
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  int32_t tab = 0, fk = 0, ft = 0, fr[4] = {};
  int32_t ierr = 0;
  t.s[0] = timed([&] {
    // The program's block size (the run setting, sized to the machine) and
    // check level.
    DSINIT(33, 4, 4, 8, 5, 6, -6, ds_block_words());
    int32_t mxdir = 10;
    DSDBFO(40, JNEW, file, mxdir, ierr);
    if (ierr != 0) fail("DSDBFO");
    std::string name = "BENCH";
    int32_t mxtab = 0, mxfld = 0, msdir = 1 << 27;
    DSDIRO(40, 1, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
    if (ierr != 0) fail("DSDIRO");
    DEDIDT(ierr);
    DEDYDT(ierr);
    DSTAB(tab, "REC", JNONE, "benchmark records");
    int32_t kt = 0;
    DSFLD(fk, "REC.KEY", JIKEY, kt, 1000, JNONE, JNONE, " ");
    kt = 0;
    DSFLD(ft, "REC.TXT", JCKEY, kt, 1000, JNONE, 8, " ");
    const char* rn[4] = {"REC.R1", "REC.R2", "REC.R3", "REC.R4"};
    for (int j = 0; j < 4; ++j) {
      kt = JNONE;
      DSFLD(fr[j], rn[j], JRVAR, kt, JNONE, JNONE, JNONE, " ");
    }
    DSDIRU(40, 1, 0, " ", ierr);
    DEDCID(ierr);
    if (ierr != 0) fail("DEDCID");
  });

  std::vector<int32_t> addr(static_cast<size_t>(w.n));
  t.s[1] = timed([&] {
    for (int32_t i = 1; i <= w.n; ++i) {
      int32_t a = 0, e = 0;
      DSRECN(tab, a, e);
      if (e != 0) fail("DSRECN");
      addr[i - 1] = a;
      int32_t k = i;
      std::string s = Work::text(w.textOf[i - 1]);
      int32_t nc = 8;
      float r[4] = {Work::real(i, 0), Work::real(i, 1), Work::real(i, 2), Work::real(i, 3)};
      DSXI(JPUT, tab, a, GI{fk, k});
      DSXC(JPUT, tab, a, GC{ft, s, nc});
      DSX4R(JPUT, tab, a, GR{fr[0], r[0]}, GR{fr[1], r[1]}, GR{fr[2], r[2]}, GR{fr[3], r[3]});
    }
  });
  t.s[2] = timed([&] {
    for (int32_t i : w.order) {
      int32_t ix = 0, a = 0;
      DSFNDI(tab, fk, i, ix, a);
      if (a != addr[i - 1]) fail("find by integer key");
    }
  });
  t.s[3] = timed([&] {
    for (int32_t i : w.order) {
      int32_t ix = 0, a = 0;
      DSFNDC(tab, ft, Work::text(w.textOf[i - 1]), ix, a);
      if (a != addr[i - 1]) fail("find by text key");
    }
  });
  t.s[4] = timed([&] {
    int32_t a = JNOADR, seen = 0;
    std::string s(8, ' ');
    for (DSADAD(tab, JALLNX, a); a != JNOADR; DSADAD(tab, JALLNX, a)) {
      int32_t k = 0, nc = 0;
      float r[4];
      DSXI(JGET, tab, a, GI{fk, k});
      DSXC(JGET, tab, a, GC{ft, s, nc});
      DSX4R(JGET, tab, a, GR{fr[0], r[0]}, GR{fr[1], r[1]}, GR{fr[2], r[2]}, GR{fr[3], r[3]});
      t.checksum += k + r[0] + r[1] + r[2] + r[3] + s[7];
      ++seen;
    }
    if (seen != w.n) fail("walk");
  });
  t.s[5] = timed([&] {
    for (int32_t i = 1; i <= w.n; ++i) {
      float v = Work::real(i, 4);
      DSXR(JPUT, tab, addr[i - 1], GR{fr[0], v});
    }
  });
  t.s[6] = timed([&] {
    DSDBFS(40, 1, ierr);
    if (ierr != 0) fail("DSDBFS");
  });
  std::filesystem::remove(file);
  std::filesystem::remove(file + ".bak");
  return t;
}

// --- SQLite --------------------------------------------------------------
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  }
  ~Stmt() { sqlite3_finalize(s); }
  void done() {
    if (sqlite3_step(s) != SQLITE_DONE) fail("sqlite step");
    sqlite3_reset(s);
  }
};

void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err != nullptr ? err : "sqlite";
    sqlite3_free(err);
    fail(m);
  }
}

Times runSqlite(const Work& w) {
  Times t;
  const std::string file = folder() + "/tabledb_bench_" + std::to_string(::getpid()) + ".sqlite";
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  t.s[0] = timed([&] {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("sqlite open");
    exec(db, "CREATE TABLE rec(k INTEGER, t TEXT, r1 REAL, r2 REAL, r3 REAL, r4 REAL)");
    exec(db, "CREATE INDEX rec_k ON rec(k)");
    exec(db, "CREATE INDEX rec_t ON rec(t)");
  });
  exec(db, "BEGIN");
  {
    Stmt ins(db, "INSERT INTO rec(rowid, k, t, r1, r2, r3, r4) VALUES(?, ?, ?, ?, ?, ?, ?)");
    t.s[1] = timed([&] {
      for (int32_t i = 1; i <= w.n; ++i) {
        const std::string s = Work::text(w.textOf[i - 1]);
        sqlite3_bind_int(ins.s, 1, i);
        sqlite3_bind_int(ins.s, 2, i);
        sqlite3_bind_text(ins.s, 3, s.c_str(), 8, SQLITE_TRANSIENT);
        for (int j = 0; j < 4; ++j) sqlite3_bind_double(ins.s, 4 + j, Work::real(i, j));
        ins.done();
      }
    });
    Stmt byk(db, "SELECT rowid FROM rec WHERE k = ?");
    t.s[2] = timed([&] {
      for (int32_t i : w.order) {
        sqlite3_bind_int(byk.s, 1, i);
        if (sqlite3_step(byk.s) != SQLITE_ROW || sqlite3_column_int(byk.s, 0) != i) fail("sqlite find k");
        sqlite3_reset(byk.s);
      }
    });
    Stmt byt(db, "SELECT rowid FROM rec WHERE t = ?");
    t.s[3] = timed([&] {
      for (int32_t i : w.order) {
        const std::string s = Work::text(w.textOf[i - 1]);
        sqlite3_bind_text(byt.s, 1, s.c_str(), 8, SQLITE_TRANSIENT);
        if (sqlite3_step(byt.s) != SQLITE_ROW || sqlite3_column_int(byt.s, 0) != i) fail("sqlite find t");
        sqlite3_reset(byt.s);
      }
    });
    Stmt all(db, "SELECT k, t, r1, r2, r3, r4 FROM rec");
    t.s[4] = timed([&] {
      int32_t seen = 0;
      while (sqlite3_step(all.s) == SQLITE_ROW) {
        const unsigned char* s = sqlite3_column_text(all.s, 1);
        t.checksum += sqlite3_column_int(all.s, 0) + static_cast<float>(sqlite3_column_double(all.s, 2)) +
                      static_cast<float>(sqlite3_column_double(all.s, 3)) +
                      static_cast<float>(sqlite3_column_double(all.s, 4)) +
                      static_cast<float>(sqlite3_column_double(all.s, 5)) + (s != nullptr ? s[7] : 0);
        ++seen;
      }
      sqlite3_reset(all.s);
      if (seen != w.n) fail("sqlite walk");
    });
    Stmt upd(db, "UPDATE rec SET r1 = ? WHERE rowid = ?");
    t.s[5] = timed([&] {
      for (int32_t i = 1; i <= w.n; ++i) {
        sqlite3_bind_double(upd.s, 1, Work::real(i, 4));
        sqlite3_bind_int(upd.s, 2, i);
        upd.done();
      }
    });
  }
  t.s[6] = timed([&] {
    exec(db, "COMMIT");
    sqlite3_close(db);
  });
  std::filesystem::remove(file);
  return t;
}

struct Results {
  Times keldar, sqlite;
  bool ok = false;
  std::string error;
};

Results& results() {
  static Results r = [] {
    Results x;
    try {
      const Work w;
      x.keldar = runKeldar(w);
      x.sqlite = runSqlite(w);
      x.ok = true;
      if (x.keldar.checksum != x.sqlite.checksum) x.error = "the walks read different values";
    } catch (const std::exception& e) {
      x.error = e.what();
    }
    return x;
  }();
  return r;
}

void step(benchmark::State& state, int engine, int s) {
  Results& r = results();
  for (auto _ : state) {
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(engine == 0 ? r.keldar.s[s] : r.sqlite.s[s]);
  }
  state.counters["records"] = records();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int s = 0; s < kNSteps; ++s) {
    benchmark::RegisterBenchmark((std::string("tabledb/") + kSteps[s]).c_str(), step, 0, s)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("sqlite/") + kSteps[s]).c_str(), step, 1, s)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  const Results& r = results();
  if (!r.ok || !r.error.empty()) {
    std::printf("benchmark failed: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("\n%d records, text keys %s; time of the table database / time of SQLite:\n", records(),
              randomText() ? "shuffled" : "ascending");
  double tk = 0, ts = 0;
  for (int s = 0; s < kNSteps; ++s) {
    std::printf("  %-10s %9.3f s %9.3f s  ratio %6.3f\n", kSteps[s], r.keldar.s[s], r.sqlite.s[s],
                r.keldar.s[s] / r.sqlite.s[s]);
    tk += r.keldar.s[s];
    ts += r.sqlite.s[s];
  }
  std::printf("  %-10s %9.3f s %9.3f s  ratio %6.3f\n", "total", tk, ts, tk / ts);
  benchmark::Shutdown();
  return 0;
}
