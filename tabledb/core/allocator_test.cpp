// The space allocator against a simple model: random creations and
// deletions of records of many lengths, after each of which the directory's
// address space is read span by span and compared with the model's spans
// (live records and deleted areas tile the space, nothing overlaps), the
// deleted-area list and its counts agree with the model, and a new record
// takes freed space when a deleted area fits it.

#include <map>
#include <random>
#include <set>
#include <vector>

#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using testing_support::DsTest;

struct Span {
  int32_t len = 0;
  bool live = false;
  int32_t count = 1;  // reuse count of the span's address
};

class AllocatorModel : public DsTest {
 protected:
  int32_t t = 0, fv = 0;
  std::map<int32_t, Span> spans;  // by word address before the span's first word
  // Live record address -> (elements, the value stored in the first).
  std::map<int32_t, std::pair<int32_t, int32_t>> tag;
  int32_t newest = JNOADR;

  // Word k of the span that follows word address a.
  static int32_t word(int32_t a, int32_t k) { return testing_support::span_head_word(a, k); }

  void define() {
    DSTAB(t, "REC", JNONE, "records of any length");
    int32_t kt = JNONE;
    DSFLD(fv, "REC.V", JIARV, kt, JNONE, JNONE, JNONE, " ");
  }

  // Reads the address space from its start to SZDIR.
  std::map<int32_t, Span> scan() {
    std::map<int32_t, Span> got;
    const int32_t szdir = detail::CTL(detail::C_SZDIR);
    for (int32_t a = 0; a < szdir;) {
      const int32_t head = word(a, 1), len = word(a, 5);
      EXPECT_EQ(std::abs(head) / 8, a) << "span at " << a;
      EXPECT_GT(len, 0) << "span at " << a;
      if (len <= 0 || std::abs(head) / 8 != a) break;
      // The tail through its own page: an area of many pages is not held whole.
      EXPECT_EQ(detail::W(detail::span_word(a / 4096, a + static_cast<int64_t>(len) - 1)), head)
          << "tail of the span at " << a;
      got[a] = Span{len, head > 0, std::abs(head) % 8};
      a += len;
    }
    return got;
  }

  // The model's view after the first scan: every span as the space holds it.
  void adopt() { spans = scan(); }

  void check_space() {
    const auto got = scan();
    ASSERT_EQ(got.size(), spans.size());
    for (auto [a, s] : spans) {
      auto it = got.find(a);
      ASSERT_NE(it, got.end()) << "no span at " << a;
      EXPECT_EQ(it->second.len, s.len) << a;
      EXPECT_EQ(it->second.live, s.live) << a;
      EXPECT_EQ(it->second.count, s.count) << a;
    }
    // The deleted-area list holds exactly the model's free spans.
    std::set<int32_t> want, list;
    int64_t words = 0;
    for (auto [a, s] : spans)
      if (!s.live) {
        want.insert(a);
        words += s.len;
      }
    const int32_t start = detail::CTL(detail::C_IADEL);
    if (start != JNOADR) {
      int32_t x = start;
      for (size_t guard = 0; guard <= want.size(); ++guard) {
        list.insert(x / 8);
        x = std::abs(word(x / 8, 3));
        if (x == start) break;
      }
    }
    EXPECT_EQ(list, want);
    EXPECT_EQ(detail::CTL(detail::C_NDDIR), static_cast<int32_t>(want.size()));
    EXPECT_EQ(detail::CTL(detail::C_SDDIR), words);
  }

  static int32_t rounded(int32_t l) {
    l += l % 2;
    return l > 4096 ? (l + 4095) / 4096 * 4096 : l;
  }
  static bool fits(int32_t area, int32_t lrec) { return area >= lrec && (area <= 4096 || lrec > 4096); }
  // A record of up to a page takes the last page of an area of more.
  static bool carves(int32_t area, int32_t lrec) { return lrec <= 4096 && area > 4096; }

  // Releases the span at a in the model, merging with free neighbours in
  // the same page as the allocator does for spans up to one page.
  void release(int32_t a) {
    Span& s = spans.at(a);
    s.live = false;
    if (s.len > 4096) return;
    const int32_t szdir = detail::CTL(detail::C_SZDIR);
    int32_t at = a;
    if (a % 4096 != 0) {
      auto it = spans.find(a);
      auto prev = std::prev(it);
      if (!prev->second.live) {
        prev->second.len += it->second.len;
        spans.erase(it);
        at = prev->first;
      }
    }
    Span& m = spans.at(at);
    const int32_t end = at + m.len;
    if (end % 4096 != 0 && end != szdir) {
      auto next = spans.find(end);
      if (next != spans.end() && !next->second.live) {
        m.len += next->second.len;
        spans.erase(next);
      }
    }
  }

  // Creates a record of n array elements and checks where it went.
  void create(int32_t n, int32_t value) {
    const int32_t lreq = rounded((std::abs(detail::TAB(t, detail::T_ILTAB)) - 1) / 4 + 1 + n + 1);
    const int32_t szdir = detail::CTL(detail::C_SZDIR);
    bool can_reuse = false;
    for (auto [a, s] : spans)
      if (!s.live && (fits(s.len, lreq) || carves(s.len, lreq))) can_reuse = true;
    int32_t sizes[] = {n}, ids[] = {fv}, ar = 0, e = 0;
    DSRECV(t, 1, sizes, ids, ar, e);
    ASSERT_EQ(e, 0);
    // The used space grew by no more than the bound a caller plans with.
    const int64_t raw = (std::abs(detail::TAB(t, detail::T_ILTAB)) - 1) / 4 + 1 + n + 1;
    EXPECT_LE(detail::CTL(detail::C_SZDIR) - szdir, record_space_bound(raw)) << "a record of " << raw << " words";
    const int32_t a = ar / 8, cnt = ar % 8, len = word(a, 5);
    ASSERT_GE(len, lreq);
    auto it = spans.upper_bound(a);
    const bool inside = it != spans.begin() && a < std::prev(it)->first + std::prev(it)->second.len;
    if (inside) {
      // Reused space: it lay in one deleted area that fits the request.
      EXPECT_TRUE(can_reuse);
      auto area = std::prev(it);
      ASSERT_FALSE(area->second.live) << "record at " << a << " overlaps a live record";
      int32_t start = area->first, alen = area->second.len, acount = area->second.count;
      const bool carved = carves(alen, lreq);
      if (carved) {
        // The area's last page became an area of its own, which took the
        // record; the page's count is that of the record that began it
        // when its header is still there.
        const int32_t page = start + alen - 4096;
        ASSERT_GE(a, page) << "a record of " << lreq << " words taken from an area of " << alen;
        area->second.len = alen - 4096;
        start = page;
        alen = 4096;
        acount = a == page ? 0 : std::abs(word(page, 1)) % 8;
        area = spans.emplace(page, Span{4096, false, acount}).first;
      }
      ASSERT_TRUE(fits(alen, lreq)) << a;
      // (A record that took a carved page whole has a count from the header
      // that went, which the model does not keep.)
      if (!carved || a != start) {
        EXPECT_EQ(cnt, acount % 7 + 1);
      }
      if (len == alen) {
        // The whole area: the remainder would have been too small.
        EXPECT_EQ(a, start);
        EXPECT_TRUE(alen - lreq < detail::CTL(detail::C_SZMIN) || alen - lreq < lreq);
        area->second = Span{len, true, cnt};
      } else {
        // A split: the area keeps its first part, the record its last.
        EXPECT_EQ(len, lreq);
        EXPECT_EQ(a + len, start + alen);
        EXPECT_GE(alen - lreq, detail::CTL(detail::C_SZMIN));
        EXPECT_GE(alen - lreq, lreq);
        area->second.len = alen - len;
        spans[a] = Span{len, true, cnt};
      }
    } else {
      // New space at the end: no deleted area could take the record.
      EXPECT_FALSE(can_reuse) << "a deleted area fitted " << lreq << " words";
      EXPECT_EQ(cnt, 1);
      EXPECT_GE(a, szdir);
      if (a > szdir) {
        // The rest of the last page became a deleted area first.
        EXPECT_EQ(a % 4096, 0);
        EXPECT_EQ(a - szdir, 4096 - szdir % 4096);
        spans[szdir] = Span{a - szdir, true, 1};
        release(szdir);
      }
      spans[a] = Span{len, true, 1};
    }
    int32_t v[] = {value}, nu = n > 0 ? 1 : 0;
    if (n > 0) DSXJ(JPUT, t, ar, fv, v, 1, nu);
    tag[ar] = {n, value};
    newest = ar;
  }

  void remove(int32_t ar) {
    DSRECD(t, ar);
    release(ar / 8);
    tag.erase(ar);
  }
};

TEST_F(AllocatorModel, RandomCreatesAndDeletesKeepTheSpaceConsistent) {
  new_file(20, "m.db");
  new_dir(20, 1, 1 << 24);
  define();
  end_definitions(20, 1);
  adopt();
  std::mt19937 rng(20261231);
  std::vector<int32_t> live;
  auto length = [&]() -> int32_t {
    const uint32_t r = rng() % 100;
    if (r < 70) return static_cast<int32_t>(rng() % 40);
    if (r < 90) return static_cast<int32_t>(rng() % 600);
    if (r < 97) return 1500 + static_cast<int32_t>(rng() % 2500);
    return 4090 + static_cast<int32_t>(rng() % 6000);  // one page or more
  };
  for (int32_t step = 1; step <= 3000; ++step) {
    if (live.empty() || rng() % 100 < 58) {
      create(length(), step);
      if (HasFatalFailure()) return;
      live.push_back(newest);
    } else {
      const size_t i = rng() % live.size();
      remove(live[i]);
      live[i] = live.back();
      live.pop_back();
    }
    check_space();
    if (HasFatalFailure()) return;
  }
  // Every live record still holds what was stored in it.
  ASSERT_EQ(tag.size(), live.size());
  for (auto [a, nv] : tag) {
    ASSERT_TRUE(DSRECX(a, t));
    if (nv.first == 0) continue;
    int32_t got[1] = {0}, nu = 0;
    DSXJ(JGET, t, a, fv, got, 1, nu);
    EXPECT_EQ(nu, 1);
    EXPECT_EQ(got[0], nv.second) << a;
  }
}

}  // namespace
}  // namespace tabledb
