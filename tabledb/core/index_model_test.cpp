// A key index against a simple model: random creations, key changes and
// deletions in a table whose index has small blocks (so that entries move
// across many blocks and the tree grows and shrinks), after each of which
// the index read by position equals the model's order and finds give the
// first record of each key.

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "tabledb/core/ds_test_support.h"

namespace tabledb {
namespace {

using testing_support::DsTest;

class IndexModel : public DsTest {
 protected:
  int32_t t = 0, k = 0;
  struct Entry {
    int32_t addr, key;
  };
  std::vector<Entry> order;  // the index as the model keeps it

  void define(int32_t lblck) {
    DSTAB(t, "REC", JINIT, "keyed records");
    int32_t kt = 0;
    DSFLD(k, "REC.KEY", JIKEY, kt, lblck, JNONE, JNONE, " ");
  }

  size_t at(int32_t addr) const {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i].addr == addr) return i;
    ADD_FAILURE() << "no record " << addr;
    return 0;
  }

  // A changed key goes after every record that has the same key.
  void set_key(int32_t addr, int32_t key) {
    int32_t v = key;
    DSXI(JPUT, t, addr, k, v);
    const size_t i = at(addr);
    if (order[i].key == key) return;
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
    auto pos = std::upper_bound(order.begin(), order.end(), key,
                                [](int32_t kv, const Entry& e) { return kv < e.key; });
    order.insert(pos, Entry{addr, key});
  }

  void create(int32_t key) {
    int32_t a = 0, e = 0;
    DSRECN(t, a, e);
    ASSERT_EQ(e, 0);
    // A new record enters at the end with the last key plus one.
    const int32_t placeholder = order.empty() ? 1 : std::min<int64_t>(order.back().key + 1LL, JMXINT);
    int32_t got = 0;
    DSXI(JGET, t, a, k, got);
    ASSERT_EQ(got, placeholder);
    order.push_back(Entry{a, placeholder});
    set_key(a, key);
  }

  void remove(size_t i) {
    DSRECD(t, order[i].addr);
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
  }

  void check() {
    int32_t n = 0;
    DSNREC(t, n);
    ASSERT_EQ(n, static_cast<int32_t>(order.size()));
    for (int32_t p = 1; p <= n; ++p) {
      int32_t a = 0;
      DSADIX(t, k, JNONE, p, a);
      ASSERT_EQ(a, order[p - 1].addr) << "position " << p;
    }
    for (int32_t key = -1; key <= 41; key += 3) {
      int32_t pos = 0, a = 0;
      DSFNDI(t, k, key, pos, a);
      auto first = std::lower_bound(order.begin(), order.end(), key,
                                    [](const Entry& e, int32_t kv) { return e.key < kv; });
      EXPECT_EQ(pos, static_cast<int32_t>(first - order.begin()) + 1) << key;
      EXPECT_EQ(a, first != order.end() && first->key == key ? first->addr : JNOADR) << key;
    }
  }
};

TEST_F(IndexModel, RandomChangesKeepTheIndexInOrder) {
  new_file(20, "x.db");
  new_dir(20, 1, 1 << 22);
  define(3);
  end_definitions(20, 1);
  std::mt19937 rng(4242);
  for (int32_t step = 0; step < 2500; ++step) {
    const uint32_t r = rng() % 100;
    // Keys from a small range, so that many are equal.
    const int32_t key = static_cast<int32_t>(rng() % 40);
    if (order.empty() || r < 40 + (order.size() < 60 ? 20 : 0)) {
      create(key);
    } else if (r < 75) {
      set_key(order[rng() % order.size()].addr, key);
    } else {
      remove(rng() % order.size());
    }
    if (HasFatalFailure()) return;
    check();
    if (HasFatalFailure()) return;
  }
  // Empty again: the tree is gone and a new record starts it afresh.
  while (!order.empty()) remove(0);
  check();
  create(7);
  check();
}

// Text keys set in random order: runs of new records without a search
// between them, then key changes, deletions and finds, and a save and a
// reopen. Read by position the index is always in key order, equal keys in
// the order they were set, as the model keeps it.
TEST_F(IndexModel, TextKeysInRandomOrderAreInOrderWhenReadSavedAndReopened) {
  new_file(20, "t.db");
  new_dir(20, 1, 1 << 22);
  int32_t c = 0;
  auto define_text = [&] {
    DSTAB(t, "TXT", JINIT, "text-keyed records");
    int32_t kt = 0;
    DSFLD(c, "TXT.NAM", JCKEY, kt, 5, JNONE, 8, " ");
  };
  define_text();
  end_definitions(20, 1);
  // The index orders text keys by their words as signed integers.
  struct Text {
    int32_t addr;
    std::vector<int32_t> key;
  };
  auto words = [](const std::string& text) {
    std::vector<int32_t> w(2);
    base::TXTWRD(std::span<int32_t>(w), text, 2);
    return w;
  };
  std::vector<Text> model;
  std::mt19937 rng(77);
  auto name = [&] { return "K" + std::to_string(rng() % 300) + std::string(8, ' '); };
  auto put = [&](int32_t a, const std::string& key) {
    std::string v = key.substr(0, 8);
    int32_t nc = 8;
    DSXC(JPUT, t, a, c, v, nc);
    const std::vector<int32_t> kw = words(v);
    auto old = std::find_if(model.begin(), model.end(), [&](const Text& x) { return x.addr == a; });
    if (old != model.end() && old->key == kw) return;  // an unchanged key keeps its place
    if (old != model.end()) model.erase(old);
    auto pos = std::upper_bound(model.begin(), model.end(), kw,
                                [](const std::vector<int32_t>& kv, const Text& e) { return kv < e.key; });
    model.insert(pos, Text{a, kw});
  };
  auto check_text = [&] {
    int32_t n = 0;
    DSNREC(t, n);
    ASSERT_EQ(n, static_cast<int32_t>(model.size()));
    for (int32_t p = 1; p <= n; ++p) {
      int32_t a = 0;
      DSADIX(t, c, JNONE, p, a);
      ASSERT_EQ(a, model[static_cast<size_t>(p - 1)].addr) << "position " << p;
    }
  };
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 400; ++i) {
      int32_t a = 0, e = 0;
      DSRECN(t, a, e);
      ASSERT_EQ(e, 0);
      put(a, name());
    }
    // A find between the changes places what was set so far.
    const Text& some = model[rng() % model.size()];
    std::string sought(8, ' ');
    int32_t nc = 8;
    DSXC(JGET, t, some.addr, c, sought, nc);
    int32_t pos = 0, a = 0;
    DSFNDC(t, c, sought, pos, a);
    auto first = std::lower_bound(model.begin(), model.end(), some.key,
                                  [](const Text& e, const std::vector<int32_t>& kv) { return e.key < kv; });
    EXPECT_EQ(a, first->addr);
    for (int i = 0; i < 50; ++i) put(model[rng() % model.size()].addr, name());
    for (int i = 0; i < 30; ++i) {
      const size_t at = rng() % model.size();
      DSRECD(t, model[at].addr);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (round == 3) {
      // Saved with entries still to place, then read back from the file.
      int32_t ierr = 0;
      DSDIRS(20, 1, 1, ierr);
      ASSERT_EQ(ierr, 0);
      open_dir(20, 1);
      define_text();
    }
    check_text();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tabledb
