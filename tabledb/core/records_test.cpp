// Definitions, the name index, records and their space, lists, key
// indexes and sorting, field access, dynamic arrays and the dump.

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using detail::CTL;
using detail::dsBlock;
using detail::FLD;
using detail::RCA;
using detail::TAB;
using testing_support::DsTest;
using testing_support::field;

class DirTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "t.db");
    new_dir(20, 1, 1 << 22);
  }
  int32_t table(const char* name, int32_t inist = JINIT) {
    int32_t t = 0;
    DSTAB(t, name, inist, " ");
    return t;
  }
  int32_t fld(const char* key, int32_t kind, int32_t la = JNONE, int32_t ls = JNONE, int32_t lblck = JNONE) {
    int32_t f = 0, kt = (is_key(kind) ? 0 : JNONE);
    DSFLD(f, key, kind, kt, lblck, la, ls, " ");
    return f;
  }
  static bool is_key(int32_t k) {
    return k == JIKEY || k == JIAKY || k == JIAK2 || k == JAKEY || k == JAAKY || k == JAAK2 || k == JCKEY ||
           k == JIARD || k == JRARD || k == JAARD || k == JDARD;
  }
  int32_t rec(int32_t t) {
    int32_t a = JNOADR, e = 0;
    DSRECN(t, a, e);
    EXPECT_EQ(e, 0);
    return a;
  }
  void put_i(int32_t t, int32_t a, int32_t f, int32_t v) { DSXI(JPUT, t, a, f, v); }
  int32_t get_i(int32_t t, int32_t a, int32_t f) {
    int32_t v = 0;
    DSXI(JGET, t, a, f, v);
    return v;
  }
};

TEST_F(DirTest, FieldPlacement) {
  const int32_t t = table("TAB");
  const int32_t a = fld("TAB.A", JIVAR), b = fld("TAB.B", JDVAR), c = fld("TAB.C", JCVAF, JNONE, 10);
  EXPECT_EQ(FLD(a, detail::F_IOFLD), 5);
  EXPECT_EQ(FLD(b, detail::F_IOFLD), 3);
  EXPECT_EQ(FLD(c, detail::F_IOFLD), 8);
  EXPECT_EQ(TAB(t, detail::T_ILTAB), 44);
  const int32_t v = table("VTB");
  fld("VTB.A", JIVAR);
  fld("VTB.V", JIARV);
  EXPECT_EQ(TAB(v, detail::T_ILTAB), -36);
  EXPECT_EQ(TAB(v, detail::T_IVFLD), 1);
  const int32_t after = fld("VTB.B", JIVAR);
  EXPECT_EQ(FLD(after, detail::F_IOFLD), 9);
  EXPECT_EQ(TAB(v, detail::T_ILTAB), -40);
}

TEST_F(DirTest, NameIndexAndVarTables) {
  EXPECT_EQ(TAB(1, detail::T_ILTAB), 48);
  EXPECT_EQ(FLD(1, detail::F_IKTAB), 2);
  const int32_t var = field("VAR");
  (void)var;
  int32_t vt = 0;
  for (int32_t t = 1; t <= CTL(detail::C_MXTAB); ++t)
    if (TAB(t, detail::T_ICODE) == JAPPL && t != 1) vt = vt == 0 ? t : vt;
  EXPECT_EQ(TAB(vt, detail::T_ILTAB), -84);
  EXPECT_EQ(TAB(vt, detail::T_IVFLD), 4);
  const int32_t mem = table("MEM");
  const int32_t nam = fld("MEM.NAM", JCKEY, JNONE, 8, 10);
  int32_t t = 0, f = 0, k = 0, st = 0;
  DSNMID("MEM", t, f, k, st);
  EXPECT_EQ(st, -1);  // not yet entered
  end_definitions(20, 1);
  DSNMID("MEM", t, f, k, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t, mem);
  EXPECT_EQ(f, -1);
  EXPECT_EQ(k, 0);
  DSNMID("MEM.NAM", t, f, k, st);
  EXPECT_EQ(f, nam);
  EXPECT_EQ(k, -1);
  int32_t n1 = 0, n2 = 0, e = 0;
  DSNREC(1, n1);
  DEDCID(e);
  DSNREC(1, n2);
  EXPECT_EQ(n1, n2);
  // The key-index table has no entry of its own.
  DSNMID("MEM.NAM", t, f, k, st);
  EXPECT_EQ(t, mem);
}

TEST_F(DirTest, RedefinitionChangesNothingButTheDescription) {
  int32_t t1 = 0, t2 = 0;
  DSTAB(t1, "RED", JINIT, "first");
  int32_t f1 = 0, kt = JNONE;
  DSFLD(f1, "RED.A", JIVAR, kt, JNONE, JNONE, JNONE, " ");
  DSTAB(t2, "RED", JINIT, "second");
  EXPECT_EQ(t1, t2);
  int32_t f2 = 0;
  kt = JNONE;
  DSFLD(f2, "RED.A", JIVAR, kt, JNONE, JNONE, JNONE, " ");
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(dsBlock().slots[1].NEDIR, 0);
}

TEST_F(DirTest, DescriptionErrorsCloseTheDirectoryUnsaved) {
  table("BAD");
  int32_t f = 0, kt = 0;
  DSFLD(f, "BAD.K", JCKEY, kt, 10, JNONE, 81, " ");
  EXPECT_TRUE(saw("is out of range 1 to       80"));
  f = 0;
  kt = 0;
  DSFLD(f, "BAD.L", JIAKY, kt, 10, 21, JNONE, " ");
  EXPECT_TRUE(saw("Illegal value of LAFLD =       21 > 20"));
  int32_t ierr = 0;
  DSDIRU(20, 1, 0, " ", ierr);
  EXPECT_EQ(ierr, -60);
  EXPECT_TRUE(saw("2 TABLE and FIELD description errors detected"));
  int32_t u = 9, d = 9;
  DSDIRG(u, d);
  EXPECT_EQ(u, 0);
}

TEST_F(DirTest, RecordSpace) {
  const int32_t small = table("SMA");
  fld("SMA.A", JIVAR);
  const int32_t big = table("BIG", JNONE);
  int32_t fv = fld("BIG.V", JIARV);
  table("END");
  end_definitions(20, 1);
  // The first application record follows the name-index records: find
  // the space in use, then place records at a fresh page boundary.
  auto& b = dsBlock();
  (void)b;
  int32_t szdir0 = CTL(detail::C_SZDIR);
  (void)szdir0;
  // A record of 7 words gets 8; 4097 gets 8192 on a page boundary.
  int32_t e = 0;
  const int32_t a = rec(small);
  EXPECT_EQ(detail::W(detail::pin_or_die(a, "T") + 5), 8);
  int32_t sizes[] = {4097};
  int32_t ids[] = {fv};
  int32_t r = 0;
  DSRECV(big, 1, sizes, ids, r, e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ((r / 8) % 4096, 0);
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  DSFLDL(big, r, fv, lamax, lacur, lsmax, lscur);
  EXPECT_EQ(lamax, 4097);
  EXPECT_EQ(lacur, -1);
  const int64_t q = detail::pin_or_die(r, "T");
  EXPECT_EQ(detail::W(q + 5), 8192);
}

TEST_F(DirTest, ReuseAndMerging) {
  const int32_t t = table("REU");
  fld("REU.A", JIVAR);
  table("END");
  end_definitions(20, 1);
  const int32_t a1 = rec(t), a2 = rec(t), a3 = rec(t);
  const int32_t nd = CTL(detail::C_NDDIR);
  DSRECD(t, a2);
  EXPECT_EQ(CTL(detail::C_NDDIR), nd + 1);
  const int32_t a4 = rec(t);
  EXPECT_EQ(a4 / 8, a2 / 8);
  EXPECT_EQ(a4 % 8, a2 % 8 + 1);
  EXPECT_FALSE(DSRECX(a2, t));
  // Two neighbours deleted make one area.
  const int32_t before = CTL(detail::C_NDDIR);
  DSRECD(t, a1);
  DSRECD(t, a4);
  EXPECT_EQ(CTL(detail::C_NDDIR), before + 1);
  int32_t n = 0;
  DSNREC(t, n);
  EXPECT_EQ(n, 1);
  int32_t w = JNOADR;
  DSADAD(t, JALLNX, w);
  EXPECT_EQ(w, a3);
  EXPECT_EQ(RCA(t, detail::R_NDREC), 3);
  DSRECD(t, a3);
  EXPECT_EQ(RCA(t, detail::R_IAFST), JNOADR);
  EXPECT_EQ(RCA(t, detail::R_IALST), JNOADR);
  // A stale address is refused.
  EXPECT_EQ(stop_code([&] {
              int32_t e = 0;
              DSICAD(t, a2, e);
            }),
            1);
  EXPECT_TRUE(saw("No RECORD with this address"));
}

TEST_F(DirTest, WalksBothWays) {
  const int32_t t = table("WLK");
  fld("WLK.A", JIVAR);
  end_definitions(20, 1);
  int32_t a = JNOADR;
  DSADAD(t, JALLNX, a);
  EXPECT_EQ(a, JNOADR);
  const int32_t r1 = rec(t), r2 = rec(t), r3 = rec(t);
  a = r3;
  DSADAD(t, JALLNX, a);
  EXPECT_EQ(a, JNOADR);
  a = JNOADR;
  DSADAD(t, JALLPV, a);
  EXPECT_EQ(a, r3);
  DSRECD(t, r1);
  a = JNOADR;
  DSADAD(t, JALLNX, a);
  EXPECT_EQ(a, r2);
  EXPECT_EQ(stop_code([&] { DSADAD(t, 13, a); }), 1);
}

// The allocator against a simple model: live areas never overlap, and
// deleted space is reused.
TEST_F(DirTest, AllocatorAgainstAModel) {
  const int32_t t = table("MOD", JNONE);
  const int32_t fv = fld("MOD.V", JIARV);
  end_definitions(20, 1);
  std::mt19937 rng(12345);
  std::map<int32_t, std::pair<int64_t, int64_t>> live;  // address -> word range
  std::vector<int32_t> order;
  int64_t reused = 0;
  for (int step = 0; step < 6000; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      int32_t n = static_cast<int32_t>(rng() % 300);
      if (rng() % 50 == 0) n = 4200 + static_cast<int32_t>(rng() % 5000);
      int32_t sizes[] = {n}, ids[] = {fv}, a = 0, e = 0;
      const int32_t szdir = CTL(detail::C_SZDIR);
      DSRECV(t, 1, sizes, ids, a, e);
      ASSERT_EQ(e, 0);
      if (a / 8 < szdir) ++reused;
      const int64_t q = detail::pin_or_die(a, "T");
      const int64_t lo = a / 8 + 1, hi = a / 8 + detail::W(q + 5);
      for (auto& [addr, range] : live) ASSERT_TRUE(hi < range.first || lo > range.second) << step;
      live[a] = {lo, hi};
      order.push_back(a);
    } else {
      const size_t i = rng() % order.size();
      const int32_t a = order[i];
      order.erase(order.begin() + static_cast<long>(i));
      live.erase(a);
      DSRECD(t, a);
    }
  }
  EXPECT_GT(reused, 100);
  int32_t n = 0;
  DSNREC(t, n);
  EXPECT_EQ(static_cast<size_t>(n), live.size());
  // The deleted-area list is one consistent ring.
  int32_t x = CTL(detail::C_IADEL), count = 0;
  int64_t words = 0;
  if (x != JNOADR) {
    do {
      const int64_t q = detail::pin_or_die(x, "T");
      ASSERT_EQ(detail::W(q + 1), -x);
      words += detail::W(q + 5);
      x = std::abs(detail::W(q + 3));
      ++count;
    } while (x != CTL(detail::C_IADEL) && count < 100000);
  }
  EXPECT_EQ(count, CTL(detail::C_NDDIR));
  EXPECT_EQ(words, CTL(detail::C_SDDIR));
}

class KeyTest : public DirTest {
 protected:
  int32_t t = 0, ki = 0, kc = 0, ka = 0, val = 0;
  void SetUp() override {
    DirTest::SetUp();
    t = table("KEY");
    ki = fld("KEY.INT", JIKEY, JNONE, JNONE, 2);
    kc = fld("KEY.TXT", JCKEY, JNONE, 8, 2);
    ka = fld("KEY.ARR", JIAK2, 2, JNONE, 2);
    val = fld("KEY.VAL", JIVAR);
    end_definitions(20, 1);
  }
  int32_t make(int32_t key, const std::string& text = "") {
    const int32_t a = rec(t);
    put_i(t, a, ki, key);
    if (!text.empty()) {
      std::string s = text;
      int32_t n = static_cast<int32_t>(s.size());
      DSXC(JPUT, t, a, kc, s, n);
    }
    return a;
  }
  int32_t find(int32_t key, int32_t& pos) {
    int32_t a = 0;
    DSFNDI(t, ki, key, pos, a);
    return a;
  }
};

TEST_F(KeyTest, FindsInIntegerKeys) {
  int32_t pos = 0;
  EXPECT_EQ(find(3, pos), JNOADR);
  EXPECT_EQ(pos, 1);
  const int32_t r1 = make(1), r3 = make(3), r3b = make(3), r5 = make(5);
  (void)r3b;
  (void)r1;
  (void)r5;
  struct Case {
    int32_t key, pos;
    bool found;
  } cases[] = {{3, 2, true}, {4, 4, false}, {9, 5, false}, {0, 1, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int32_t p = 0;
    const int32_t a = find(c.key, p);
    EXPECT_EQ(p, c.pos);
    EXPECT_EQ(a != JNOADR, c.found);
  }
  int32_t p = 0;
  EXPECT_EQ(find(3, p), r3);
  // A new record gets the largest key plus one until it is set.
  const int32_t r = rec(t);
  EXPECT_EQ(get_i(t, r, ki), 6);
  int32_t at = 0;
  DSADIX(t, ki, JNONE, 5, at);
  EXPECT_EQ(at, r);
  // Set to 3: after both 3s.
  put_i(t, r, ki, 3);
  DSADIX(t, ki, JNONE, 4, at);
  EXPECT_EQ(at, r);
}

TEST_F(KeyTest, PlaceholderSaturates) {
  make(JMXINT);
  const int32_t r = rec(t);
  EXPECT_EQ(get_i(t, r, ki), JMXINT);
}

TEST_F(KeyTest, TextKeyOrder) {
  const int32_t up = make(1, "ABC"), low = make(2, "abc"), tilde = make(3, "A~"), blank = make(4, "ABC   ");
  int32_t pos = 0, a = 0;
  DSFNDC(t, kc, "ABC     ", pos, a);
  EXPECT_TRUE(a == up || a == blank);
  std::vector<int32_t> seq;
  int32_t n = 0;
  DSNREC(t, n);
  for (int32_t i = 1; i <= n; ++i) {
    DSADIX(t, kc, JNONE, i, a);
    seq.push_back(a);
  }
  // Upper case before lower case; a tilde after letters.
  const auto at = [&](int32_t r) { return std::find(seq.begin(), seq.end(), r) - seq.begin(); };
  EXPECT_LT(at(up), at(tilde));
  EXPECT_LT(at(tilde), at(low));
}

TEST_F(KeyTest, TreeGrowsAndShrinks) {
  const int32_t kt = FLD(ki, detail::F_IKTAB);
  std::vector<int32_t> recs;
  const int32_t levels[] = {1, 1, 2, 2, 3};
  for (int i = 0; i < 5; ++i) {
    recs.push_back(make(10 * (i + 1)));
    EXPECT_EQ(RCA(kt, detail::R_NLEVL), levels[i]) << i;
  }
  for (int i = 0; i < 5; ++i) {
    int32_t p = 0;
    EXPECT_EQ(find(10 * (i + 1), p), recs[static_cast<size_t>(i)]);
  }
  DSRECD(t, recs[0]);
  DSRECD(t, recs[2]);
  DSRECD(t, recs[4]);
  EXPECT_EQ(RCA(kt, detail::R_NLEVL), 1);
  int32_t p = 0;
  EXPECT_EQ(find(20, p), recs[1]);
  EXPECT_EQ(find(40, p), recs[3]);
  DSRECD(t, recs[1]);
  DSRECD(t, recs[3]);
  EXPECT_EQ(RCA(kt, detail::R_NLEVL), 0);
  EXPECT_EQ(RCA(kt, detail::R_IATBL), JNOADR);
}

TEST_F(KeyTest, ReverseIndexOfTwoWayKeys) {
  const int32_t a = rec(t), b = rec(t);
  int32_t v1[] = {1, 2}, v2[] = {2, 1}, n = 2;
  DSXJ(JPUT, t, a, ka, v1, 2, n);
  DSXJ(JPUT, t, b, ka, v2, 2, n);
  int32_t r = 0;
  DSADIX(t, ka, JKSIGN_FORWARD, 1, r);
  EXPECT_EQ(r, a);
  DSADIX(t, ka, JKSIGN_REVERSE, 1, r);
  EXPECT_EQ(r, b);
  int32_t pos = 0;
  DSKIA1(t, ka, JKSIGN_REVERSE, v2, 2, pos, r);
  EXPECT_EQ(r, b);
  const int32_t kt = FLD(ka, detail::F_IKTAB);
  DSSORT(t, ka, JKSIGN_REVERSE, JSTOFF);
  EXPECT_EQ(RCA(kt, detail::R_ISKEY), 1);
  DSSORT(t, ka, JKSIGN_REVERSE, JSTON);
  EXPECT_EQ(RCA(kt, detail::R_ISKEY), 3);
}

TEST_F(KeyTest, SortAfterBulkStores) {
  const int32_t kt = FLD(ki, detail::F_IKTAB);
  DSSORT(t, ki, JNONE, JSTOFF);
  EXPECT_EQ(RCA(kt, detail::R_ISKEY), 0);
  std::vector<int32_t> recs;
  for (int i = 0; i < 40; ++i) recs.push_back(make((i * 17) % 40));
  DSSORT(t, ki, JNONE, JSTON);
  for (int32_t k = 0; k < 40; ++k) {
    int32_t p = 0;
    const int32_t a = find(k, p);
    ASSERT_NE(a, JNOADR);
    EXPECT_EQ(p, k + 1);
    EXPECT_EQ(get_i(t, a, ki), k);
  }
}

TEST_F(KeyTest, DeleteWhileIndexOffSortsFirst) {
  DSSORT(t, ki, JNONE, JSTOFF);
  const int32_t a = make(5), b = make(1);
  (void)a;
  DSRECD(t, b);
  const int32_t kt = FLD(ki, detail::F_IKTAB);
  EXPECT_EQ(RCA(kt, detail::R_ISKEY), 1);
  int32_t p = 0;
  EXPECT_EQ(find(5, p), a);
  EXPECT_EQ(find(1, p), JNOADR);
}

// Finds after every kind of change of the keys: a stored key, stores while
// the index is off and a sort, a deletion. Searches remember the keys of
// their upper probes, so each find must see the change.
TEST_F(KeyTest, FindsFollowEveryChangeOfTheKeys) {
  std::map<int32_t, int32_t> byKey;  // unique keys -> record
  std::vector<int32_t> recs;
  for (int32_t i = 0; i < 200; ++i) {
    recs.push_back(make(2 * i));
    byKey[2 * i] = recs.back();
  }
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    int32_t n = 0;
    DSNREC(t, n);
    ASSERT_EQ(n, static_cast<int32_t>(byKey.size()));
    for (int32_t key = -1; key <= 1100; ++key) {
      int32_t p = 0;
      const int32_t a = find(key, p);
      const auto it = byKey.lower_bound(key);
      const int32_t want = static_cast<int32_t>(std::distance(byKey.begin(), it)) + 1;
      ASSERT_EQ(p, want) << "key " << key;
      ASSERT_EQ(a, it != byKey.end() && it->first == key ? it->second : JNOADR) << "key " << key;
    }
  };
  check("created");
  check("found again");
  put_i(t, recs[50], ki, 401);
  byKey.erase(100);
  byKey[401] = recs[50];
  check("one key changed");
  DSSORT(t, ki, JNONE, JSTOFF);
  byKey.clear();
  for (int32_t i = 0; i < 200; ++i) {
    put_i(t, recs[static_cast<size_t>(i)], ki, 1000 - 3 * i);
    byKey[1000 - 3 * i] = recs[static_cast<size_t>(i)];
  }
  DSSORT(t, ki, JNONE, JSTON);
  check("stored with the index off, then sorted");
  DSRECD(t, recs[7]);
  byKey.erase(1000 - 3 * 7);
  check("one record deleted");
}

// Keys of new records set with the index switched off and sorted once with
// those records last (DSSRTL) give the order that setting them one by one,
// each moved in the index at once, gives: equal keys in the order they were
// set, after the older records; a key set to the value its record's
// placeholder already had stays before the others of equal key.
TEST_F(KeyTest, SortWithLastRecordsKeepsTheOrderOfSingleMoves) {
  const std::vector<int32_t> olderKeys = {0, 5, 5, 0, 9, 3};
  // New records get placeholders 10, 11, ... in turn; 11 and 16 are set to
  // their own placeholder's value, 12 to the placeholder of a record set later.
  const std::vector<int32_t> newKeys = {5, 11, 0, 5, 11, 12, 16, 5, 9};
  const auto order = [&](bool once) {
    int32_t n = 0;
    DSNREC(t, n);
    for (int32_t p = n; p >= 1; --p) {
      int32_t r = 0;
      DSADIX(t, ki, JNONE, p, r);
      DSRECD(t, r);
    }
    int32_t label = 0;
    for (int32_t k : olderKeys) put_i(t, make(k), val, ++label);
    std::vector<int32_t> fresh;
    for (size_t i = 0; i < newKeys.size(); ++i) {
      fresh.push_back(rec(t));
      put_i(t, fresh.back(), val, ++label);
    }
    EXPECT_EQ(get_i(t, fresh[1], ki), 11);
    if (once) DSSORT(t, ki, JNONE, JSTOFF);
    std::vector<int32_t> unmoved, moved;
    for (size_t i = newKeys.size(); i-- > 0;) {
      if (once) (get_i(t, fresh[i], ki) == newKeys[i] ? unmoved : moved).push_back(fresh[i]);
      put_i(t, fresh[i], ki, newKeys[i]);
    }
    unmoved.insert(unmoved.end(), moved.begin(), moved.end());
    if (once) {
      EXPECT_TRUE(DSSRTL(t, ki, JNONE, unmoved));
    }
    std::vector<std::pair<int32_t, int32_t>> out;  // (key, label) by position
    DSNREC(t, n);
    for (int32_t p = 1; p <= n; ++p) {
      int32_t r = 0;
      DSADIX(t, ki, JNONE, p, r);
      out.emplace_back(get_i(t, r, ki), get_i(t, r, val));
    }
    return out;
  };
  const auto single = order(false);
  ASSERT_EQ(single.size(), olderKeys.size() + newKeys.size());
  EXPECT_TRUE(std::is_sorted(single.begin(), single.end(), [](auto& a, auto& b) { return a.first < b.first; }));
  EXPECT_EQ(order(true), single);
  // Records that are not the index's last entries are refused; the index
  // is then sorted as by DSSORT alone.
  int32_t first = 0;
  DSADIX(t, ki, JNONE, 1, first);
  DSSORT(t, ki, JNONE, JSTOFF);
  const int32_t notLast[] = {first};
  EXPECT_FALSE(DSSRTL(t, ki, JNONE, notLast));
  EXPECT_EQ(RCA(FLD(ki, detail::F_IKTAB), detail::R_ISKEY), 1);
}

TEST_F(KeyTest, UnknownKeyName) {
  int32_t e = 0;
  const int32_t none[] = {0};
  EXPECT_EQ(DSFNDK("KEY.XXX", 1, none, " ", e), JNOADR);
  EXPECT_EQ(e, 2);
  const int32_t r = make(7);
  const int32_t seven[] = {7};
  EXPECT_EQ(DSFNDK("KEY.INT", 1, seven, " ", e), r);
  EXPECT_EQ(e, 0);
  const int32_t eight[] = {8};
  EXPECT_EQ(DSFNDK("KEY.INT", 1, eight, " ", e), JNOADR);
  EXPECT_EQ(e, 1);
}

class AccessTest : public DirTest {
 protected:
  int32_t t = 0, fi = 0, fa = 0, fv = 0, fr = 0, fd = 0, fc = 0, fk = 0, fw = 0, ft = 0, frv = 0, fo = 0;
  int32_t r = 0;
  void SetUp() override {
    DirTest::SetUp();
    t = table("ACC");
    fi = fld("ACC.I", JIVAR);
    fa = fld("ACC.A", JIARF, 10);
    fr = fld("ACC.R", JRVAR);
    fd = fld("ACC.D", JDVAR);
    fc = fld("ACC.C", JCVAF, JNONE, 12);
    fk = fld("ACC.K", JCKEY, JNONE, 12, 10);
    ft = fld("ACC.T", JCAFF, 3, 16);
    fv = fld("ACC.V", JIARV);
    fw = fld("ACC.W", JCVAV);
    frv = fld("ACC.RV", JRARV);
    fo = table("OTH");
    end_definitions(20, 1);
    fo = fld_other();
    int32_t sizes[] = {6, 20, 4}, ids[] = {fv, fw, frv}, e = 0;
    DSRECV(t, 3, sizes, ids, r, e);
  }
  int32_t fld_other() { return 0; }
};

TEST_F(AccessTest, ArraysAndCounts) {
  int32_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, n = 10;
  DSXJ(JPUT, t, r, fa, ten, 10, n);
  int32_t four[4] = {0, 0, 0, 0};
  n = 0;
  DSXJ(JGET, t, r, fa, four, 4, n);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(four[3], 4);
  int32_t three[3] = {30, 20, 10};
  n = 3;
  DSXJ(JPUT, t, r, fa, three, 3, n);
  int32_t all[10];
  DSXJ(JGET, t, r, fa, all, 10, n);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(all[0], 30);
  EXPECT_EQ(all[3], 4);
  // Variable array: a negative current length reads as the capacity.
  int32_t six[6];
  DSXJ(JGET, t, r, fv, six, 6, n);
  EXPECT_EQ(n, 6);
  int32_t five[5] = {1, 2, 3, 4, 5};
  n = 0;
  DSXJ(JPUT, t, r, fv, five, 5, n);
  DSXJ(JGET, t, r, fv, six, 6, n);
  EXPECT_EQ(n, 0);
  n = 6;
  DSXJ(JPUT, t, r, fv, five, 5, n);
  DSXJ(JGET, t, r, fv, six, 6, n);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(six[4], 5);
}

struct CountCase {
  int32_t level, field, nused;
};
class AccessCounts : public AccessTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AccessCounts, AreCheckedAtEveryLevel) {
  const CountCase c = GetParam();
  dsBlock().ICHCK = c.level;
  int32_t buf[12] = {};
  int32_t n = c.nused;
  EXPECT_EQ(stop_code([&] { DSXJ(JPUT, t, r, c.field == 0 ? fa : fv, buf, 12, n); }), 1);
  EXPECT_TRUE(saw("Illegal array length"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessCounts,
                         ::testing::Values(CountCase{1, 0, 0}, CountCase{1, 0, 11}, CountCase{1, 1, 7},
                                           CountCase{5, 0, 0}, CountCase{3, 1, 7}));

TEST_F(AccessTest, Texts) {
  std::string old = "ABCDEFGHIJKL";
  int32_t n = 12;
  DSXC(JPUT, t, r, fc, old, n);
  std::string two = "xy";
  n = 2;
  DSXC(JPUT, t, r, fc, two, n);
  std::string got(12, '?');
  DSXC(JGET, t, r, fc, got, n);
  EXPECT_EQ(got, "xy  EFGHIJKL");
  EXPECT_EQ(n, 12);
  n = 2;
  DSXC(JPUT, t, r, fk, two, n);
  DSXC(JGET, t, r, fk, got, n);
  EXPECT_EQ(got, "xy          ");
  std::string shortbuf(8, '?');
  DSXC(JGET, t, r, fc, shortbuf, n);
  EXPECT_EQ(shortbuf, "xy  EFGH");
  std::string longbuf(20, '?');
  DSXC(JGET, t, r, fc, longbuf, n);
  EXPECT_EQ(longbuf, "xy  EFGHIJKL        ");
  std::string empty;
  n = 0;
  DSXC(JPUT, t, r, fw, empty, n);
  std::string w(20, '?');
  DSXC(JGET, t, r, fw, w, n);
  EXPECT_EQ(n, 0);
  std::string high = "\xC1";
  n = 1;
  DSXC(JPUT, t, r, fc, high, n);
  DSXC(JGET, t, r, fc, got, n);
  EXPECT_EQ(got[0], 'A');
  n = 0;
  EXPECT_EQ(stop_code([&] { DSXC(JPUT, t, r, fc, empty, n); }), 1);
  EXPECT_TRUE(saw("Illegal character string length"));
}

TEST_F(AccessTest, RealsDoublesAndTextArrays) {
  float x = 1.0f / 3.0f;
  DSXR(JPUT, t, r, fr, x);
  float y = 0;
  DSXR(JGET, t, r, fr, y);
  EXPECT_EQ(std::memcmp(&x, &y, 4), 0);
  double d = 2.0 / 3.0, e = 0;
  DSXD(JPUT, t, r, fd, d);
  DSXD(JGET, t, r, fd, e);
  EXPECT_EQ(d, e);
  float rv[4] = {1, 2, 3, 4};
  int32_t n = 3;
  DSXS(JPUT, t, r, frv, rv, 4, n);
  const int64_t q = detail::pin_or_die(r, "T");
  EXPECT_EQ(detail::word_to_float(detail::W(q + FLD(frv, detail::F_IOFLD) + 2)), 3.0f);
  std::vector<std::string> names = {"first", "second", "third"};
  int32_t nu = 3, nc = 16;
  DSXT(JPUT, t, r, ft, names, 16, 3, nu, nc);
  std::vector<std::string> back(3);
  nc = 1;
  DSXT(JGET, t, r, ft, back, 16, 3, nu, nc);
  EXPECT_EQ(nc, 16);
  EXPECT_EQ(back[1], "second          ");
}

TEST_F(AccessTest, MixedEntriesAndSkippedFields) {
  int32_t i = 7, arr[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, nu = 10, nc = 3;
  float rr = 0;
  std::string c = "abc";
  int32_t skip = 99;
  DSX2IJC(JPUT, t, r, GI{fi, i}, GI{JNONE, skip}, GJ{fa, arr, 10, nu}, GC{fc, c, nc});
  int32_t i2 = 0;
  DSXI(JGET, t, r, fi, i2);
  EXPECT_EQ(i2, 7);
  EXPECT_EQ(ds_entry_variant("DSX2IJC"), 61);
  EXPECT_EQ(ds_variant_count(50), 6);
  EXPECT_EQ(ds_variant_class(50, 4), 4);
  // A real field among the integer positions is refused.
  EXPECT_EQ(stop_code([&] { DSX3I3R(JGET, t, r, GI{fr, i}, GI{fi, i}, GI{fi, i}, GR{fr, rr}, GR{fr, rr}, GR{fr, rr}); }),
            1);
  EXPECT_TRUE(saw("is of wrong kind"));
}

TEST_F(AccessTest, OperationChecksAtLevelFive) {
  int32_t a4[10];
  int32_t n = 0;
  // JINS through DSX4J fetches.
  DSX4J(JINS, t, r, GJ{fa, a4, 10, n}, GJ{JNONE, a4, 0, n}, GJ{JNONE, a4, 0, n}, GJ{JNONE, a4, 0, n});
  EXPECT_EQ(n, 10);
  int32_t v = 0;
  EXPECT_EQ(stop_code([&] { DSXI(JINS, t, r, fi, v); }), 1);
}

TEST_F(AccessTest, RecordOfAnotherTableIsRefused) {
  int32_t other = 0;
  DSTAB(other, "OTH", JINIT, " ");
  int32_t o = 0, e = 0;
  DSRECN(other, o, e);
  ASSERT_EQ(e, 0);
  int32_t v = 1;
  EXPECT_EQ(stop_code([&] { DSXI(JPUT, t, o, fi, v); }), 1);
}

class DynTest : public DirTest {
 protected:
  int32_t t = 0, fi = 0, fr = 0, fc = 0, r = 0;
  void SetUp() override {
    DirTest::SetUp();
    define_dyn();
  }
  // The table DYN with its three arrays in directory 1, and its row R.
  void define_dyn() {
    define();
    int32_t e = 0;
    DERECN(t, r, e);
    ASSERT_EQ(e, 0);
  }
  // The table DYN with its three arrays in directory 1.
  void define() {
    t = table("DYN");
    DEDYFD(fi, "DYN.INT", JIARD, " ");
    DEDYFD(fr, "DYN.REA", JRARD, " ");
    DEDYFD(fc, "DYN.CHR", JCARD, " ");
    end_definitions(20, 1);
  }
  // Saves, closes and opens the file again, so that pages come from the file.
  void reopen() {
    save_and_reopen(20, "t.db", 1);
    define();
  }
};

TEST_F(DynTest, AppendGetPut) {
  int32_t n = 5, moved = 0;
  std::vector<int32_t> none(5);
  DEDYIA(JGET, t, r, fi, 1, n, none, &moved);
  EXPECT_EQ(n, 0);
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  DEDYLN(t, r, fi, lamax, lacur, lsmax, lscur);
  EXPECT_EQ(lamax, 0);
  EXPECT_EQ(lacur, -1);
  std::vector<int32_t> v(12000);
  for (int i = 0; i < 12000; ++i) v[i] = i + 1;
  n = 12000;
  DEDYIA(JAPP, t, r, fi, 0, n, v, &moved);
  EXPECT_EQ(moved, 12000);
  std::vector<int32_t> ten(10, 7);
  n = 10;
  DEDYIA(JAPP, t, r, fi, 0, n, ten, &moved);
  const int32_t var = field("VAR");
  int32_t chunks = 0;
  DSNREC(var, chunks);
  // No chunk holds more than a page's worth: three or more for the 12,000
  // values, one more for the appended ten.
  EXPECT_GE(chunks, 4);
  std::vector<int32_t> four(4);
  n = 4;
  DEDYIA(JGET, t, r, fi, 4999, n, four, &moved);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(four[0], 4999);
  EXPECT_EQ(four[3], 5002);
  std::vector<int32_t> three = {1, 2, 3};
  n = 3;
  lines.clear();
  DEDYIA(JPUT, t, r, fi, 12009, n, three, &moved);
  EXPECT_TRUE(saw("ERROR: JPUT, Storing beyond the allocated area"));
  n = 3;
  DEDYIA(5, t, r, fi, 0, n, three, &moved);
  DEDYLN(t, r, fi, lamax, lacur, lsmax, lscur);
  EXPECT_EQ(lamax, 3);
  DSNREC(var, chunks);
  EXPECT_EQ(chunks, 0);  // the chain is deleted; three values stay in the descriptor
  std::vector<int32_t> back(3);
  n = 0;
  DEDYIA(JGET, t, r, fi, 1, n, back, &moved);
  EXPECT_EQ(back, three);
  lines.clear();
  std::vector<float> fl(3);
  DEDYAR(JGET, t, r, fi, 0, n, fl, &moved);
  EXPECT_TRUE(saw("ERROR: DEDYAR can only access REAL fields"));
  DEDYIA(JGET, t, r, fr, 0, n, three, &moved);
  EXPECT_TRUE(saw("ERROR: DEDYIA can only access integer fields"));
}

int32_t var_records() {
  int32_t n = 0;
  DSNREC(field("VAR"), n);
  return n;
}

// Arrays of the lengths that saved results store, one after another in a
// directory: their chunks never take more than a page each, hold at most
// 5,000 values, and the directory's used space grows by little more than
// the values (a chunk of 5,000 values would take two whole pages); every
// array reads back whole.
TEST_F(DynTest, ChunksFillThePagesTheyTake) {
  const int32_t lengths[] = {7488, 192, 52, 14976, 5000, 12, 3000, 192, 7488, 2100, 4096, 12000};
  std::string name, it, ct, wt, rt;
  int32_t mxtab = 0, mxfld = 0, msdir = 0, szdir0 = 0, sddir = 0, nddir = 0;
  DSDIRQ(name, it, ct, wt, rt, mxtab, mxfld, msdir, szdir0, sddir, nddir);
  const int32_t var = field("VAR"), rea = field("VAR.REA");
  const int32_t chunks0 = var_records();
  int64_t values = 0;
  std::vector<int32_t> rows;
  for (const int32_t n : lengths) {
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    rows.push_back(row);
    std::vector<float> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<float>(n) + 0.5f * static_cast<float>(i);
    int32_t m = n, moved = 0;
    DEDYAR(JAPP, t, row, fr, 0, m, v, &moved);
    ASSERT_EQ(moved, n);
    values += n;
  }
  int32_t szdir = 0;
  DSDIRQ(name, it, ct, wt, rt, mxtab, mxfld, msdir, szdir, sddir, nddir);
  // The rows' own records and the chunks' frames are a few per cent.
  EXPECT_LE(szdir - szdir0, values + values / 20) << "values " << values;
  int32_t chunks = 0;
  for (int32_t rec = JNOADR;;) {
    DSADAD(var, JALLNX, rec);
    if (rec == JNOADR) break;
    int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
    DSFLDL(var, rec, rea, lamax, lacur, lsmax, lscur);
    EXPECT_LE(lamax, 4096 - 16);
    ++chunks;
  }
  EXPECT_EQ(chunks, var_records() - chunks0);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int32_t n = lengths[k];
    std::vector<float> back(static_cast<size_t>(n) + 1, -1.0f);
    int32_t m = 0, moved = 0;
    DEDYAR(JGET, t, rows[k], fr, 0, m, back, &moved);
    ASSERT_EQ(m, n);
    for (int32_t i = 0; i < n; ++i)
      ASSERT_EQ(back[static_cast<size_t>(i)], static_cast<float>(n) + 0.5f * static_cast<float>(i)) << k << " " << i;
  }
}

// A chunk that a store fills whole is written straight from the values;
// the directory it leaves is word for word the one that reading, changing
// and writing back each chunk leaves: the chunks' records across page ends,
// the lists and counts of the tables (their access counts too) and the
// directory's size.
TEST_F(DynTest, ChunksWrittenStraightLeaveTheDirectoryOfChunksWrittenThroughACopy) {
  const int32_t lengths[] = {7488, 5, 14976, 5000, 3000, 192, 4096, 12000, 1440, 1440};
  const int32_t var = field("VAR");
  struct Image {
    std::vector<int32_t> control, counts, records;
  };
  auto store = [&](bool straight) {
    ds_whole_chunks_written_straight(straight);
    for (const int32_t n : lengths) {
      int32_t row = 0, e = 0;
      DERECN(t, row, e);
      EXPECT_EQ(e, 0);
      std::vector<float> v(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<float>(n) - 0.25f * static_cast<float>(i);
      int32_t m = n, moved = 0;
      DEDYAR(JPUT, t, row, fr, 1, m, v, &moved);
      EXPECT_EQ(moved, n);
    }
    ds_whole_chunks_written_straight(true);
    Image im;
    for (int32_t c = detail::C_MXTAB; c <= detail::C_SZMIN; ++c) im.control.push_back(detail::CTL(c));
    for (const int32_t tab : {t, var})
      for (int32_t j = detail::R_NOREC; j <= detail::R_NAREC; ++j) im.counts.push_back(detail::RCA(tab, j));
    for (const int32_t tab : {t, var})
      for (int32_t rec = JNOADR;;) {
        DSADAD(tab, JALLNX, rec);
        if (rec == JNOADR) break;
        int32_t a = rec;
        const int64_t p = detail::DSIPIN(a, 0);
        const int32_t words = detail::W(p + 5);
        a = rec;
        const int64_t q = detail::DSIPIN(a, words);
        for (int32_t k = 1; k <= words; ++k) im.records.push_back(detail::W(q + k));
      }
    return im;
  };
  const Image through = store(false);
  int32_t ierr = 0;
  DSDBFS(20, 3, ierr);
  ASSERT_EQ(ierr, 0);
  new_file(20, "straight.db");
  new_dir(20, 1, 1 << 22);
  define_dyn();  // as the fixture's first directory holds it
  if (HasFatalFailure()) return;
  const Image straight = store(true);
  EXPECT_EQ(straight.control, through.control);
  EXPECT_EQ(straight.counts, through.counts);
  ASSERT_EQ(straight.records.size(), through.records.size());
  EXPECT_TRUE(straight.records == through.records);
  EXPECT_GT(through.records.size(), 49637u);  // every value, with the records' own words
}

// Arrays stored into two directories in turn, each made current again
// between the stores, leave both directories word for word as when their
// ids are resolved anew at each turn: their records, lists and counts (the
// access counts of the name index as well).
TEST_F(DirTest, IdsKeptForDirectoriesInTurnLeaveTheirCountsAsResolvedAnew) {
  auto image = [&](bool kept) {
    ds_dynamic_ids_kept(kept);
    int32_t ierr = 0;
    DSDBFS(20, 3, ierr);
    EXPECT_EQ(ierr, 0);
    new_file(20, kept ? "kept.db" : "anew.db");
    int32_t tabs[3] = {}, reals[3] = {}, rows[3] = {};
    for (const int32_t d : {1, 2}) {
      new_dir(20, d, 1 << 22);
      tabs[d] = table("DYN");
      int32_t fi = 0;
      DEDYFD(fi, "DYN.INT", JIARD, " ");
      DEDYFD(reals[d], "DYN.REA", JRARD, " ");
      end_definitions(20, d);
    }
    for (int32_t turn = 0; turn < 12; ++turn) {
      const int32_t d = 1 + turn % 2;
      DSDIRC(20, d, ierr);
      EXPECT_EQ(ierr, 0);
      int32_t e = 0;
      DERECN(tabs[d], rows[d], e);
      EXPECT_EQ(e, 0);
      std::vector<float> v(static_cast<size_t>(900 * (turn + 1)), static_cast<float>(turn));
      int32_t m = static_cast<int32_t>(v.size()), moved = 0;
      DEDYAR(JPUT, tabs[d], rows[d], reals[d], 1, m, v, &moved);
      EXPECT_EQ(moved, m);
    }
    std::vector<int32_t> words;
    for (const int32_t d : {1, 2}) {
      DSDIRC(20, d, ierr);
      for (int32_t t = 1; t <= detail::CTL(detail::C_MXTAB); ++t)
        for (int32_t j = detail::R_NOREC; j <= detail::R_NAREC; ++j) words.push_back(detail::RCA(t, j));
      for (int32_t c = detail::C_MXTAB; c <= detail::C_SZMIN; ++c) words.push_back(detail::CTL(c));
    }
    ds_dynamic_ids_kept(true);
    return words;
  };
  const std::vector<int32_t> anew = image(false), kept = image(true);
  ASSERT_FALSE(anew.empty());
  EXPECT_EQ(kept, anew);
}

// Integer and real arrays built by one store or by appends of a few values:
// up to four values they take no chain record, beyond they move into a
// chain; their values read back whole and from a position, and a value
// changed in place reads back.
TEST_F(DynTest, ShortArraysStayInTheirDescriptorAndGrowIntoAChain) {
  const struct {
    int32_t step;  // values per append; 0: one store of all
    int32_t count, chunks;
  } cases[] = {{0, 1, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 1}, {0, 5001, 2}, {1, 4, 0}, {1, 5, 1},
               {1, 7, 3}, {2, 4, 0}, {3, 6, 1}, {3, 9, 2}, {4, 8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " count " << c.count);
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    const int32_t before = var_records();
    std::vector<int32_t> ints(static_cast<size_t>(c.count));
    std::vector<float> reals(static_cast<size_t>(c.count));
    for (int32_t i = 0; i < c.count; ++i) {
      ints[static_cast<size_t>(i)] = 11 * i - 7;
      reals[static_cast<size_t>(i)] = 0.25f - 1.5f * static_cast<float>(i);
    }
    const int32_t step = c.step == 0 ? c.count : c.step;
    for (int32_t done = 0; done < c.count; done += step) {
      int32_t n = std::min(step, c.count - done), moved = 0;
      DEDYIA(c.step == 0 ? JPUT : JAPP, t, row, fi, 1, n, std::span<int32_t>(ints).subspan(static_cast<size_t>(done)), &moved);
      ASSERT_EQ(moved, std::min(step, c.count - done));
      n = std::min(step, c.count - done);
      DEDYAR(c.step == 0 ? JPUT : JAPP, t, row, fr, 1, n, std::span<float>(reals).subspan(static_cast<size_t>(done)), &moved);
      ASSERT_EQ(moved, std::min(step, c.count - done));
    }
    // A store of more than a page's worth of values takes at least as many
    // chunks as given; smaller arrays exactly as many.
    if (c.count > 4000) {
      EXPECT_GE(var_records() - before, 2 * c.chunks);
    } else {
      EXPECT_EQ(var_records() - before, 2 * c.chunks);
    }
    int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
    DEDYLN(t, row, fi, lamax, lacur, lsmax, lscur);
    EXPECT_EQ(lamax, c.count);
    EXPECT_EQ(lacur, c.count);
    std::vector<int32_t> gi(static_cast<size_t>(c.count) + 2, 99);
    std::vector<float> gr(static_cast<size_t>(c.count) + 2, 99.0f);
    int32_t n = 0, moved = 0;
    DEDYIA(JGET, t, row, fi, 0, n, gi, &moved);
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(std::vector<int32_t>(gi.begin(), gi.begin() + c.count), ints);
    n = 0;
    DEDYAR(JGET, t, row, fr, 0, n, gr, &moved);
    EXPECT_EQ(std::vector<float>(gr.begin(), gr.begin() + c.count), reals);
    // The last values from a position, then one changed in place.
    const int32_t from = std::max(1, c.count - 1);
    n = 0;
    DEDYIA(JGET, t, row, fi, from, n, gi, &moved);
    EXPECT_EQ(n, c.count - from + 1);
    EXPECT_EQ(gi[0], ints[static_cast<size_t>(from - 1)]);
    int32_t changed[1] = {424242};
    n = 1;
    DEDYIA(JPUT, t, row, fi, from, n, changed, &moved);
    EXPECT_EQ(moved, 1);
    ints[static_cast<size_t>(from - 1)] = 424242;
    float rchanged[1] = {-8.5f};
    n = 1;
    DEDYAR(JPUT, t, row, fr, c.count, n, rchanged, &moved);
    reals.back() = -8.5f;
    n = 0;
    DEDYIA(JGET, t, row, fi, 0, n, gi, &moved);
    EXPECT_EQ(std::vector<int32_t>(gi.begin(), gi.begin() + c.count), ints);
    n = 0;
    DEDYAR(JGET, t, row, fr, 0, n, gr, &moved);
    EXPECT_EQ(std::vector<float>(gr.begin(), gr.begin() + c.count), reals);
    // Reading past the end is refused as for a chain.
    lines.clear();
    n = 1;
    DEDYIA(JGET, t, row, fi, c.count + 1, n, gi, &moved);
    EXPECT_TRUE(saw("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG"));
    DERECD(t, row);
    EXPECT_EQ(var_records(), before);
  }
}

// A short array whose growth into a chain cannot be stored (the directory
// is full) keeps its values in its descriptor.
TEST_F(DynTest, AShortArrayThatCannotGrowIntoAChainKeepsItsValues) {
  std::vector<float> three = {1.5f, 2.5f, 3.5f};
  int32_t n = 3, moved = 0;
  DEDYAR(JPUT, t, r, fr, 1, n, three, &moved);
  ASSERT_EQ(moved, 3);
  // Fill the directory with chains of records of every size down to five
  // values, so that no record of five values fits any more.
  int32_t sink = 0, e = 0;
  DERECN(t, sink, e);
  ASSERT_EQ(e, 0);
  for (const int32_t size : {5000, 500, 50, 5}) {
    std::vector<int32_t> v(static_cast<size_t>(size), 3);
    for (int guard = 0; guard < 100000; ++guard) {
      const int64_t failures = ds_store_failures();
      int32_t m = size;
      DEDYIA(JAPP, t, sink, fi, 1, m, v, &moved);
      if (ds_store_failures() != failures) break;
    }
  }
  lines.clear();
  const int64_t failures = ds_store_failures();
  std::vector<float> two = {4.5f, 5.5f};
  n = 2;
  DEDYAR(JAPP, t, r, fr, 4, n, two, &moved);
  EXPECT_NE(ds_store_failures(), failures);
  EXPECT_EQ(moved, 0);
  EXPECT_TRUE(saw("ERROR: from DSRECV"));
  std::vector<float> back(5, 0.0f);
  n = 0;
  DEDYAR(JGET, t, r, fr, 0, n, back, &moved);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<float>(back.begin(), back.begin() + 3), three);
}

// A file whose arrays are all chains (as files of earlier versions hold
// them, written here with the descriptor form off) reopens: its arrays read,
// grow, are replaced and deleted; new short arrays go into descriptors, and
// both forms survive the next save and reopening.
TEST_F(DynTest, AFileOfChainedShortArraysReadsGrowsAndMixesWithTheDescriptorForm) {
  auto values = [](int32_t row, int32_t count) {
    std::vector<int32_t> v(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) v[static_cast<size_t>(i)] = 1000 * row + i;
    return v;
  };
  auto read = [&](int32_t rec) {
    std::vector<int32_t> v(20, 0);
    int32_t n = 0, moved = 0;
    DEDYIA(JGET, t, rec, fi, 0, n, v, &moved);
    v.resize(static_cast<size_t>(std::max(n, 0)));
    return v;
  };
  auto store = [&](int32_t op, int32_t rec, std::vector<int32_t> v) {
    int32_t n = static_cast<int32_t>(v.size()), moved = 0;
    DEDYIA(op, t, rec, fi, 1, n, v, &moved);
    EXPECT_EQ(moved, static_cast<int32_t>(v.size()));
  };
  ds_short_arrays_inline(false);
  const int32_t lengths[] = {1, 2, 4, 5};
  std::vector<int32_t> rows;
  for (int32_t k = 0; k < 4; ++k) {
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    rows.push_back(row);
    store(JPUT, row, values(k, lengths[k]));
  }
  EXPECT_EQ(var_records(), 4);
  ds_short_arrays_inline(true);
  reopen();
  if (HasFatalFailure()) return;
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(read(rows[static_cast<size_t>(k)]), values(k, lengths[k])) << k;
  // A chained short array grows in its chain; another is replaced by a
  // short array, which leaves the chain; a third is deleted with its row.
  store(JAPP, rows[1], {77});
  EXPECT_EQ(var_records(), 5);
  store(5, rows[0], {8, 9});
  EXPECT_EQ(var_records(), 4);
  DERECD(t, rows[2]);
  EXPECT_EQ(var_records(), 3);
  int32_t fresh = 0, e = 0;
  DERECN(t, fresh, e);
  ASSERT_EQ(e, 0);
  store(JPUT, fresh, {5, 6, 7});
  EXPECT_EQ(var_records(), 3);
  reopen();
  if (HasFatalFailure()) return;
  std::vector<int32_t> grown = values(1, 2);
  grown.push_back(77);
  EXPECT_EQ(read(rows[0]), (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(read(rows[1]), grown);
  EXPECT_EQ(read(rows[3]), values(3, 5));
  EXPECT_EQ(read(fresh), (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(var_records(), 3);
}

// The bulk read of a real array field of many records gives what DEDYAR
// gives record by record, from the cache and after a reopen (the pages read
// from the file): arrays of every length about the descriptor's four values,
// a chain record's and a page's capacity and the most a chunk holds, slots
// shorter and longer than the arrays, a deleted row between the rows read,
// a chained short array of an older file, and no records at all.
TEST_F(DynTest, TheBulkReadOfARealArrayEqualsTheReadsRecordByRecord) {
  const int32_t lengths[] = {0, 1, 3, 4, 5, 127, 128, 2000, 4060, 4070, 4071, 4090, 5000, 5001, 7488, 10001, 12000};
  auto values = [](size_t row, int32_t count) {
    std::vector<float> v(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) v[static_cast<size_t>(i)] = static_cast<float>(row) * 0.25f + static_cast<float>(i);
    return v;
  };
  std::vector<int32_t> rows;
  std::vector<int32_t> counts;
  auto add = [&](int32_t n) {
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    std::vector<float> v = values(rows.size(), n);
    int32_t m = n, moved = 0;
    if (n > 0) DEDYAR(JAPP, t, row, fr, 0, m, v, &moved);
    ASSERT_EQ(moved, n);
    rows.push_back(row);
    counts.push_back(n);
  };
  for (const int32_t n : lengths) {
    add(n);
    if (HasFatalFailure()) return;
  }
  // A row deleted between others, and a short array in a chain.
  int32_t doomed = 0, e = 0;
  DERECN(t, doomed, e);
  ASSERT_EQ(e, 0);
  std::vector<float> gone = values(99, 6000);
  int32_t m = 6000, moved = 0;
  DEDYAR(JAPP, t, doomed, fr, 0, m, gone, &moved);
  add(9);
  ds_short_arrays_inline(false);
  add(2);
  ds_short_arrays_inline(true);
  if (HasFatalFailure()) return;
  DERECD(t, doomed);
  auto one = [&](int32_t rec, int32_t stride) {
    std::vector<float> v(static_cast<size_t>(stride), 0.0f);
    int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
    DEDYLN(t, rec, fr, lamax, lacur, lsmax, lscur);
    int32_t n = std::min(std::max(lamax, 0), stride), got = 0;
    if (n > 0) DEDYAR(JGET, t, rec, fr, 1, n, v, &got);
    return std::pair(v, n > 0 ? got : 0);
  };
  auto compare = [&](const char* when) {
    for (const int32_t stride : {0, 1, 4, 5000, 7488, 12001}) {
      std::vector<float> out(rows.size() * static_cast<size_t>(stride), -1.0f);
      std::vector<int32_t> got(rows.size(), -1);
      ASSERT_TRUE(dynamic_reals_of_records(t, fr, rows, stride, out, got)) << when << " stride " << stride;
      for (size_t k = 0; k < rows.size(); ++k) {
        const auto [v, n] = one(rows[k], stride);
        EXPECT_EQ(got[k], n) << when << " stride " << stride << " row " << k;
        EXPECT_EQ(got[k], std::min(counts[k], stride)) << when << " stride " << stride << " row " << k;
        const auto from = out.begin() + static_cast<std::ptrdiff_t>(k * static_cast<size_t>(stride));
        EXPECT_TRUE(std::equal(v.begin(), v.end(), from, from + stride))
            << when << " stride " << stride << " row " << k << " of " << counts[k] << " values";
      }
    }
  };
  compare("in the cache");
  reopen();
  compare("after a reopen");
  // No records: nothing read, nothing written.
  std::vector<float> out(4, -1.0f);
  std::vector<int32_t> got(1, -1);
  EXPECT_TRUE(dynamic_reals_of_records(t, fr, {}, 4, out, got));
  EXPECT_EQ(out, std::vector<float>(4, -1.0f));
  EXPECT_EQ(got[0], -1);
}

// An integer array read as reals is refused with DEDYAR's message.
TEST_F(DynTest, TheBulkReadRefusesAnIntegerArray) {
  std::vector<int32_t> v(10, 3);
  int32_t n = 10, moved = 0;
  DEDYIA(JAPP, t, r, fi, 0, n, v, &moved);
  std::vector<float> out(10);
  std::vector<int32_t> got(1);
  const int32_t rows[1] = {r};
  lines.clear();
  EXPECT_FALSE(dynamic_reals_of_records(t, fi, rows, 10, out, got));
  EXPECT_TRUE(saw("ERROR: DEDYAR can only access REAL fields"));
}

// Arrays of every length around a chain record's capacity, each stored in
// a new row so that rows and chain records share the pages: the directory's
// used space grows by no more than the bound of the row and of the array.
TEST_F(DynTest, StoredArraysStayWithinTheirSpaceBound) {
  const int32_t rowWords = (std::abs(TAB(t, detail::T_ILTAB)) - 1) / 4 + 2;
  // The bound counts a chunk's words besides its values as the chain table
  // lays them out (how many chunks halve a page depends on them too).
  const int32_t var = field("VAR");
  const int32_t ids[4] = {field("VAR.INT"), field("VAR.REA"), field("VAR.DBL"), field("VAR.CHR")};
  for (const int k : {0, 1}) {
    int32_t sizes[4] = {0, 0, 0, 0};
    sizes[k] = 2;
    int64_t frame = detail::variable_record_words(var, sizes, ids) - 2;
    EXPECT_EQ(frame + frame % 2, kDynamicChunkFrameWords);
  }
  // Lengths around the chunk policy's edges (the least piece of 128 values,
  // half a page, a page, the old 5,000-value chunk, multiples of a page)
  // and a seeded spread up to 20,000.
  std::vector<int32_t> lengths = {1, 2, 3, 5, 37, 127, 128, 129, 130, 255, 256, 1000, 2000, 2047, 2048, 2049,
                                  3000, 4040, 4050, 4056, 4060, 4095, 4096, 4097, 4999, 5000, 5001, 7488,
                                  8191, 8192, 8193, 9999, 10000, 10001, 12000, 12288, 16384, 20000};
  std::mt19937 rng(68);
  for (int i = 0; i < 60; ++i) lengths.push_back(std::uniform_int_distribution<int32_t>(1, 20000)(rng));
  // Each length is stored at several positions in the page: rows and
  // arrays of other lengths stored before it move the directory's end.
  std::uniform_int_distribution<int32_t> filler(0, 3000), kind(0, 2);
  double worstLongRatio = 0.0;
  for (const int32_t n : lengths) {
    for (int rep = 0; rep < 4; ++rep) {
      SCOPED_TRACE(testing::Message() << n << " values at " << CTL(detail::C_SZDIR) % JLNPAG);
      int32_t row = 0, e = 0;
      if (kind(rng) != 0) {
        DERECN(t, row, e);
        ASSERT_EQ(e, 0);
        if (kind(rng) != 0) {
          std::vector<int32_t> other(static_cast<std::size_t>(filler(rng)), 3);
          int32_t count = static_cast<int32_t>(other.size()), moved = 0;
          DEDYIA(JAPP, t, row, fi, 0, count, other, &moved);
          ASSERT_EQ(moved, count);
        }
      }
      int64_t szdir = CTL(detail::C_SZDIR);
      DERECN(t, row, e);
      ASSERT_EQ(e, 0);
      EXPECT_LE(CTL(detail::C_SZDIR) - szdir, record_space_bound(rowWords));
      szdir = CTL(detail::C_SZDIR);
      std::vector<float> v(static_cast<std::size_t>(n), 0.5f);
      int32_t count = n, moved = 0;
      DEDYAR(JPUT, t, row, fr, 1, count, v, &moved);
      ASSERT_EQ(moved, n);
      const int64_t used = CTL(detail::C_SZDIR) - szdir;
      EXPECT_LE(used, dynamic_array_space_bound(n));
      if (n >= 10000) worstLongRatio = std::max(worstLongRatio, double(dynamic_array_space_bound(n)) / double(used));
    }
  }
  // The bound is not loose: a long array's bound is within a few percent
  // of the words it takes wherever it starts.
  EXPECT_LT(worstLongRatio, 1.05);
  // The bound of a record is at least the record and less than two pages
  // more; an empty array takes nothing.
  for (const int64_t w : {2, 16, 2047, 4095, 4096, 4097, 8192, 8193})
    EXPECT_TRUE(record_space_bound(w) >= w && record_space_bound(w) < w + 2 * JLNPAG) << w;
  EXPECT_EQ(dynamic_array_space_bound(0), 0);
}

TEST_F(DynTest, PutOnEmptyField) {
  std::vector<float> v = {1.5f, 2.5f};
  int32_t n = 2, moved = 0;
  DEDYAR(JPUT, t, r, fr, 2, n, v, &moved);
  EXPECT_TRUE(saw("ERROR: JPUT, Creating a new record with wrong IPOS"));
  DEDYAR(JPUT, t, r, fr, 1, n, v, &moved);
  EXPECT_EQ(moved, 2);
  std::vector<float> back(2);
  n = 0;
  DEDYAR(JGET, t, r, fr, 1, n, back, &moved);
  EXPECT_EQ(back[1], 2.5f);
}

TEST_F(DynTest, Texts) {
  std::vector<std::string> t24 = {std::string(24, 'a'), std::string(24, 'b')};
  int32_t n = 2, moved = 0;
  DEDYAC(JAPP, t, r, fc, 0, n, t24, 24, &moved);
  EXPECT_EQ(moved, 2);
  std::vector<std::string> t16(2);
  n = 0;
  DEDYAC(JGET, t, r, fc, 0, n, t16, 16, &moved);
  EXPECT_TRUE(saw("ERROR: JGET, An entry in the array is too short"));
  std::vector<std::string> back(2);
  n = 0;
  DEDYAC(JGET, t, r, fc, 0, n, back, 24, &moved);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(back[1], std::string(24, 'b'));
  const int32_t var = field("VAR");
  int32_t before = 0, after = 0;
  DSNREC(var, before);
  DERECD(t, r);
  DSNREC(var, after);
  EXPECT_EQ(after, before - 2);
}

// Descriptors that no store writes, as a damaged file can hold, written
// over a row's field: every routine refuses them with a message, changes
// neither the descriptor nor any chain record, and never takes their words
// for record addresses (word 2 names the first chain record of another
// row's array, which a read, a change or a delete that trusted it would
// reach).
class DamagedDescTest : public DynTest {
 protected:
  int32_t other = 0, head = JNOADR, vt = 0;
  const std::vector<int32_t> kept = {5, 6, 7, 8, 9, 10};
  void SetUp() override {
    DynTest::SetUp();
    int32_t e = 0;
    DERECN(t, other, e);
    ASSERT_EQ(e, 0);
    std::vector<int32_t> v = kept;
    int32_t n = static_cast<int32_t>(v.size()), moved = 0;
    DEDYIA(JPUT, t, other, fi, 1, n, v, &moved);
    ASSERT_EQ(moved, n);
    DEDYAD(t, other, fi, head);
    ASSERT_NE(head, JNOADR);
    vt = field("VAR");
  }
  std::vector<int32_t> words(int32_t fld) {
    std::vector<int32_t> w(6);
    int32_t n = 0;
    DSXJ(JGET, t, r, fld, w, 6, n);
    return w;
  }
  void damage(int32_t fld, std::vector<int32_t> w) {
    int32_t n = 6;
    DSXJ(JPUT, t, r, fld, w, 6, n);
  }
  std::vector<int32_t> other_values() {
    std::vector<int32_t> v(10, 0);
    int32_t n = 0, moved = 0;
    DEDYIA(JGET, t, other, fi, 0, n, v, &moved);
    v.resize(static_cast<size_t>(std::max(n, 0)));
    return v;
  }
};

TEST_F(DamagedDescTest, IsRefusedByEveryRoutineAndNothingElseChanges) {
  const int32_t vint = field("VAR.INT"), vchr = field("VAR.CHR");
  const struct {
    const char* what;
    int32_t kind;  // 0: the integer field, JRARD the real one, JCARD the text one
    std::vector<int32_t> desc;
  } descs[] = {
      {"inline count 5", 0, {JIARD, head, -105, 1, 2, 3}},
      {"inline count far out", 0, {JIARD, head, -100000, 1, 2, 3}},
      {"real inline count 6", JRARD, {JRARD, head, -106, 0, 0, 0}},
      {"text in the descriptor form", JCARD, {JCARD, head, -102, 0, 0, 0}},
      {"chain word 3 not the VAR table", 0, {JIARD, head, vt + 7, vint, 6, head}},
      {"chain of a first record with count 0", 0, {JIARD, head, vt, vint, 0, head}},
      {"chain of a first record without a last", 0, {JIARD, head, vt, vint, 6, JNOADR}},
      {"chain without a first record with a count", 0, {JIARD, JNOADR, vt, vint, 3, JNOADR}},
      {"chain without a first record with a negative count", 0, {JIARD, JNOADR, vt, vint, -7, JNOADR}},
      {"text chain of a first record with count 0", JCARD, {JCARD, head, vt, vchr, 0, head}},
      {"chain count above what the VAR records hold", 0, {JIARD, head, vt, vint, INT32_MAX, head}},
      {"text chain count above what the VAR records hold", JCARD, {JCARD, head, vt, vchr, 100, head}},
  };
  // The operations, each with the routine its message names.
  enum Op { kGetAll, kGetFrom2, kPut, kAppendOne, kAppendGrow, kReplace, kLength, kAddress, kDelete };
  const struct {
    Op op;
    const char* routine;  // the routine of the numbers' access; texts name DEDYAC
  } ops[] = {{kGetAll, "DEDYIA"},     {kGetFrom2, "DEDYIA"}, {kPut, "DEDYIA"},
             {kAppendOne, "DEDYIA"},  {kAppendGrow, "DEDYIA"}, {kReplace, "DEDYIA"},
             {kLength, "DEDYLN"},     {kAddress, "DEDYAD"},  {kDelete, "DEDYDL"}};
  for (const auto& d : descs) {
    for (const auto& o : ops) {
      SCOPED_TRACE(testing::Message() << d.what << ", operation " << o.op);
      int32_t e = 0;
      DERECN(t, r, e);
      ASSERT_EQ(e, 0);
      const int32_t fld = d.kind == JRARD ? fr : d.kind == JCARD ? fc : fi;
      damage(fld, d.desc);
      int32_t var_before = 0;
      DSNREC(vt, var_before);
      lines.clear();
      std::vector<int32_t> iv = {91, 92, 93, 94, 95};
      std::vector<float> rv = {9.5f, 8.5f, 7.5f, 6.5f, 5.5f};
      std::vector<std::string> tv(5, std::string(8, 'x'));
      int32_t n = 0, moved = 0;
      auto access = [&](int32_t jxxx, int32_t ipos, int32_t count) {
        n = count;
        if (d.kind == JRARD) DEDYAR(jxxx, t, r, fld, ipos, n, rv, &moved);
        else if (d.kind == JCARD) DEDYAC(jxxx, t, r, fld, ipos, n, tv, 8, &moved);
        else DEDYIA(jxxx, t, r, fld, ipos, n, iv, &moved);
      };
      std::string routine = o.routine;
      if (routine == "DEDYIA" && d.kind == JRARD) routine = "DEDYAR";
      if (routine == "DEDYIA" && d.kind == JCARD) routine = "DEDYAC";
      int32_t lamax = 7, lacur = 7, lsmax = 0, lscur = 0, addr = 7;
      switch (o.op) {
        case kGetAll: access(JGET, 0, 0); break;
        case kGetFrom2: access(JGET, 2, 2); break;
        case kPut: access(JPUT, 1, 1); break;
        case kAppendOne: access(JAPP, 1, 1); break;
        case kAppendGrow: access(JAPP, 1, 5); break;
        case kReplace: access(5, 1, 2); break;
        case kLength: DEDYLN(t, r, fld, lamax, lacur, lsmax, lscur); break;
        case kAddress: DEDYAD(t, r, fld, addr); break;
        case kDelete: DERECD(t, r); break;
      }
      EXPECT_TRUE(saw("ERROR: " + routine + ", The array descriptor is damaged"));
      if (o.op <= kReplace) {
        EXPECT_EQ(moved, -1);
      }
      if (o.op == kLength) {
        EXPECT_EQ(lamax, 0);
        EXPECT_EQ(lacur, -1);
      }
      if (o.op == kAddress) {
        EXPECT_EQ(addr, JNOADR);
      }
      if (o.op != kDelete) {
        EXPECT_EQ(words(fld), d.desc);
      }
      // Values read from the descriptor's words into the caller's array
      // would show here.
      EXPECT_EQ(iv, (std::vector<int32_t>{91, 92, 93, 94, 95}));
      EXPECT_EQ(tv, std::vector<std::string>(5, std::string(8, 'x')));
      int32_t var_after = 0;
      DSNREC(vt, var_after);
      EXPECT_EQ(var_after, var_before);
      EXPECT_EQ(other_values(), kept);
      if (o.op != kDelete) DSRECD(t, r);
    }
  }
}

// A replace through the routine of another kind is refused before anything
// is deleted: the array keeps its values.
TEST_F(DynTest, AReplaceOfTheWrongKindKeepsTheArray) {
  std::vector<float> reals = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f};
  std::vector<int32_t> ints = {4, 5};
  std::vector<std::string> texts = {"abcd", "efgh"};
  const struct {
    const char* what;
    bool chain;  // six reals in a chain, else two in the descriptor
  } cases[] = {{"descriptor", false}, {"chain", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    const int32_t count = c.chain ? 6 : 2;
    int32_t n = count, moved = 0;
    DEDYAR(JPUT, t, row, fr, 1, n, reals, &moved);
    ASSERT_EQ(moved, count);
    lines.clear();
    n = 2;
    DEDYIA(5, t, row, fr, 1, n, ints, &moved);
    EXPECT_TRUE(saw("ERROR: DEDYIA can only access integer fields"));
    n = 2;
    DEDYAC(5, t, row, fr, 1, n, texts, 4, &moved);
    EXPECT_TRUE(saw("ERROR: DEDYAC can only access Character fields"));
    std::vector<float> back(8, 0.0f);
    n = 0;
    DEDYAR(JGET, t, row, fr, 0, n, back, &moved);
    EXPECT_EQ(n, count);
    EXPECT_EQ(std::vector<float>(back.begin(), back.begin() + count),
              std::vector<float>(reals.begin(), reals.begin() + count));
  }
}

// Positions far outside an array, in the descriptor or in a chain, of
// numbers or of texts: a clear refusal or nothing read, the caller's array
// untouched.
TEST_F(DynTest, PositionsFarOutsideAnArrayReadNothing) {
  const struct {
    int32_t count;
    int32_t ipos, n;
    bool refused;  // else nothing read
  } cases[] = {{3, 4, 0, false},          {3, 5, 0, true},  {3, 4, 1, true},         {3, -1, 0, true},
               {3, INT32_MIN, 0, true},   {3, INT32_MAX, 0, true}, {3, INT32_MAX, 1, true}, {7, 8, 0, false},
               {7, INT32_MIN, 0, true},   {7, INT32_MAX, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " values, position " << c.ipos << " count " << c.n);
    int32_t row = 0, e = 0;
    DERECN(t, row, e);
    ASSERT_EQ(e, 0);
    std::vector<int32_t> v(static_cast<size_t>(c.count), 3);
    std::vector<std::string> tx(static_cast<size_t>(c.count), "abc");
    int32_t n = c.count, moved = 0;
    DEDYIA(JPUT, t, row, fi, 1, n, v, &moved);
    n = c.count;
    DEDYAC(JPUT, t, row, fc, 1, n, tx, 3, &moved);
    lines.clear();
    std::vector<int32_t> got(4, -9);
    n = c.n;
    DEDYIA(JGET, t, row, fi, c.ipos, n, got, &moved);
    EXPECT_EQ(saw("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG"), c.refused);
    if (!c.refused) {
      EXPECT_EQ(n, 0);
    }
    EXPECT_EQ(got, std::vector<int32_t>(4, -9));
    std::vector<std::string> tgot(4, "zzz");
    n = c.n;
    DEDYAC(JGET, t, row, fc, c.ipos, n, tgot, 3, &moved);
    EXPECT_EQ(tgot, std::vector<std::string>(4, "zzz"));
    DERECD(t, row);
  }
}

TEST_F(DirTest, DumpGoesToAFileOfItsOwn) {
  end_definitions(20, 1);
  std::ofstream(path("dsdump.dmp")) << "old\n";
  DSDMPW(6, 0);
  EXPECT_TRUE(std::filesystem::exists(path("dsdump.dmp.bak")));
  std::ifstream in(path("dsdump.dmp"));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("DATA STRUCTURE SYSTEM (DS)"), std::string::npos);
  EXPECT_NE(all.find("TABLES TABLE"), std::string::npos);
  EXPECT_NE(all.find("VIRTUAL DATA ARRAY"), std::string::npos);
  EXPECT_EQ(all.find("DELETED AREA LIST"), std::string::npos);
  // The standard output unit is still usable.
  EXPECT_EQ(std::fputs("", stdout) >= 0, true);
}

TEST_F(DsTest, DumpWithoutDirectoryHoldsSectionOne) {
  DSDMPW(6, 0);
  std::ifstream in(path("dsdump.dmp"));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("DIRECTORIES IN COMMON BLOCK"), std::string::npos);
  EXPECT_EQ(all.find("TABLES TABLE"), std::string::npos);
}

}  // namespace
}  // namespace tabledb
