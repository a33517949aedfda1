// Key indexes: trees of index blocks holding the record addresses of a
// table in key order, finding by key, moving a record whose key changes,
// and sorting an index again.

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

int32_t& RW(int32_t a, int32_t k) { return W(pin_or_die(a, "DSIBLK") + k); }

bool two_way(int32_t k) { return k == JIAK2 || k == JAAK2; }
int32_t full_state(int32_t k) { return two_way(k) ? 3 : 1; }
bool reverse_of(int32_t jksign) { return jksign == JKSIGN_REVERSE; }
int32_t root_word(bool rev) { return rev ? R_IATB2 : R_IATBL; }

// LBLCK^levels, capped above the largest integer.
int64_t capacity(int32_t lblck, int32_t levels) {
  int64_t c = 1;
  for (int32_t i = 0; i < levels; ++i) {
    c *= lblck;
    if (c > JMXINT) return static_cast<int64_t>(JMXINT) + 1;
  }
  return c;
}

struct KeyField {
  int32_t f, kt, kind, lblck, nword, ioff;
};

KeyField key_field(int32_t f) {
  KeyField k;
  k.f = f;
  k.kt = FLD(f, F_IKTAB);
  k.kind = FLD(f, F_KDFLD);
  k.lblck = FLD(f, F_LBLCK);
  k.nword = key_words(f);
  k.ioff = FLD(f, F_IOFLD);
  return k;
}

// The block address of the leaf holding position p.
int32_t leaf_of(const KeyField& k, bool rev, int32_t p, int32_t& inleaf) {
  int32_t blk = RCA(k.kt, root_word(rev));
  int32_t lv = RCA(k.kt, R_NLEVL);
  int64_t pp = p;
  while (lv >= 2) {
    const int64_t span = capacity(k.lblck, lv - 1);
    const int64_t e = (pp - 1) / span;
    pp -= e * span;
    blk = RW(blk, 6 + static_cast<int32_t>(e));
    if (blk == JNOADR) ds_error(-2, "DSIBLK", {});
    --lv;
  }
  inleaf = static_cast<int32_t>(pp);
  return blk;
}

int32_t get_entry(const KeyField& k, bool rev, int32_t p) {
  int32_t e = 0;
  const int32_t blk = leaf_of(k, rev, p, e);
  return RW(blk, 5 + e);
}

void set_entry(const KeyField& k, bool rev, int32_t p, int32_t v) {
  int32_t e = 0;
  const int32_t blk = leaf_of(k, rev, p, e);
  // An entry that keeps its value leaves its page as it is: sorting an
  // index back into the order it had changes nothing to save.
  int32_t& entry = RW(blk, 5 + e);
  if (entry == v) return;
  entry = v;
  DSPAGE(JPDT, blk);
}

// Reads entries by position, reusing the leaf of the previous read while
// the position stays inside it (a leaf's address stays valid; its page
// is found again by address on every read).
class LeafCursor {
 public:
  LeafCursor(const KeyField& k, bool rev) : k_(k), rev_(rev) {}
  int32_t get(int32_t p) {
    if (blk_ == JNOADR || p < first_ || p >= first_ + k_.lblck) {
      int32_t e = 0;
      blk_ = leaf_of(k_, rev_, p, e);
      first_ = p - e + 1;
      // A leaf read counts as a use of its page for the replacement rule.
      (void)pin_or_die(blk_, "DSIBLK");
      DSPAGE(JPT, blk_);
    }
    return RW(blk_, 5 + (p - first_ + 1));
  }

 private:
  const KeyField& k_;
  bool rev_;
  int32_t blk_ = JNOADR, first_ = 0;
};

// Word position in the DS block of entry p of leaf blk whose first
// position is `first` (valid until the next page-in).
int64_t entry_pos(int32_t blk, int32_t first, int32_t p) {
  return pin_or_die(blk, "DSIKMV") + 5 + (p - first + 1);
}

// Shifts n entries of one leaf by one place: towards lower positions
// (left) or higher (right), starting at position `from` of the leaf.
void shift_in_leaf(int32_t blk, int32_t first, int32_t lo, int32_t n, bool left) {
  if (n <= 0) return;
  const int64_t a = entry_pos(blk, first, lo);
  // Both ends are checked against the block before the words move.
  int32_t* base = &W(a);
  (void)W(a + n);
  if (left) std::memmove(base, base + 1, static_cast<size_t>(n) * sizeof(int32_t));
  else std::memmove(base + 1, base, static_cast<size_t>(n) * sizeof(int32_t));
  DSPAGE(JPDT, blk);
}

// Compares the key words KW (as stored in a record) with KEY: <0, 0, >0.
int compare_words(const KeyField& k, bool rev, const int32_t* kw, const int32_t* key) {
  for (int32_t i = 0; i < k.nword; ++i) {
    const int32_t j = rev ? k.nword - 1 - i : i;
    if (kw[j] != key[j]) return kw[j] < key[j] ? -1 : 1;
  }
  return 0;
}

// The position of the key words of the record at address r (valid until
// the next page-in).
int64_t record_key_pos(const KeyField& k, int32_t r) {
  const int64_t p = pin_or_die(r, "DSIFND") + k.ioff;
  // A record read counts as a use of its page for the replacement rule.
  DSPAGE(JPT, r);
  (void)W(p + k.nword);  // the last key word lies inside the block
  return p + 1;
}

// Compares the key of the record at address r with KEY: <0, 0, >0.
int compare_record(const KeyField& k, bool rev, int32_t r, const int32_t* key) {
  return compare_words(k, rev, &W(record_key_pos(k, r)), key);
}

// The upper levels of a binary search over one index probe the same few
// positions on every search. Their record addresses and keys are kept
// here, so that a search reads only the pages of its last few probes.
// Node n of the search tree (root 1, children 2n and 2n+1) is remembered
// while n < `nodes`. A memo holds while nothing has changed an index, a
// stored key or the current directory (`key_generation`) and the number of
// records is the same.
class ProbeMemo {
 public:
  static constexpr int64_t kWords = 1 << 19;  // at most 2 MiB per index

  bool holds(int32_t slot, int32_t f, bool rev) const { return slot_ == slot && f_ == f && rev_ == rev; }

  void reset(int32_t slot, int32_t f, bool rev, int32_t nrec, int32_t nword, uint64_t gen) {
    slot_ = slot;
    f_ = f;
    rev_ = rev;
    nrec_ = nrec;
    gen_ = gen;
    const int32_t stride = nword + 2;
    // Enough nodes for every probe of a search of nrec records, within
    // the budget, a power of two.
    int64_t want = 1;
    while (want <= nrec) want *= 2;
    int64_t n = 1;
    while (n * 2 <= want && n * 2 * stride <= kWords) n *= 2;
    if (stride != stride_ || static_cast<int64_t>(w_.size()) < n * stride) {
      stride_ = stride;
      w_.assign(static_cast<size_t>(n * stride), 0);
      epoch_ = 0;
    }
    nodes_ = static_cast<int32_t>(n);
    if (++epoch_ == 0) {  // the stamps wrapped: forget them all
      std::fill(w_.begin(), w_.end(), 0);
      epoch_ = 1;
    }
  }

  bool current(int32_t nrec, uint64_t gen) const { return nrec_ == nrec && gen_ == gen; }

  // The remembered address and key of node n, or null.
  const int32_t* find(int64_t n, int32_t& addr) const {
    if (n >= nodes_) return nullptr;
    const int32_t* e = &w_[static_cast<size_t>(n) * stride_];
    if (static_cast<uint32_t>(e[0]) != epoch_) return nullptr;
    addr = e[1];
    return e + 2;
  }

  void remember(int64_t n, int32_t addr, const int32_t* kw) {
    if (n >= nodes_) return;
    int32_t* e = &w_[static_cast<size_t>(n) * stride_];
    e[0] = static_cast<int32_t>(epoch_);
    e[1] = addr;
    std::copy(kw, kw + (stride_ - 2), e + 2);
  }

  uint64_t used = 0;  // for the choice of the memo to reuse

 private:
  std::vector<int32_t> w_;
  int32_t slot_ = -1, f_ = -1, nrec_ = -1, stride_ = 0, nodes_ = 0;
  bool rev_ = false;
  uint64_t gen_ = 0;
  uint32_t epoch_ = 0;
};

// The memos of the indexes searched last.
ProbeMemo& memo_for(int32_t slot, int32_t f, bool rev, int32_t nrec, int32_t nword) {
  static ProbeMemo memos[4];
  static uint64_t clock = 0;
  const uint64_t gen = key_generation;
  ProbeMemo* m = nullptr;
  for (ProbeMemo& x : memos)
    if (x.holds(slot, f, rev)) m = &x;
  if (m == nullptr) {
    m = &memos[0];
    for (ProbeMemo& x : memos)
      if (x.used < m->used) m = &x;
    m->reset(slot, f, rev, nrec, nword, gen);
  } else if (!m->current(nrec, gen)) {
    m->reset(slot, f, rev, nrec, nword, gen);
  }
  m->used = ++clock;
  return *m;
}

int32_t new_block(const KeyField& k, int32_t& ierr) {
  int32_t lrec = k.lblck + 6, iarec = JNOADR;
  int64_t ipos = 0;
  ierr = 0;
  DSIDAL(k.kt, lrec, ipos, iarec, ierr);
  if (ierr != 0) return JNOADR;
  DSIRCA(k.kt, lrec, ipos, iarec);
  ipos = pin_or_die(iarec, "DSIKYN");
  for (int32_t e = 1; e <= k.lblck; ++e) W(ipos + 5 + e) = -1;
  DSPAGE(JPDT, iarec);
  return iarec;
}

void delete_block(const KeyField& k, int32_t blk) {
  if (blk == JNOADR || blk == -1) return;
  int64_t p = pin_or_die(blk, "DSIKYD");
  DSIRCD(k.kt, p, blk);
  p = pin_or_die(blk, "DSIKYD");
  DSIDLB(p, blk);
}

// Deletes the subtree of a block at level lv.
void delete_tree(const KeyField& k, int32_t blk, int32_t lv) {
  if (blk == JNOADR || blk == -1) return;
  if (lv >= 2)
    for (int32_t e = 1; e <= k.lblck; ++e) delete_tree(k, RW(blk, 5 + e), lv - 1);
  delete_block(k, blk);
}

// Moves the entry at position FROM to position TO (DSIKMV): the entries
// between shift by one towards FROM. Each leaf is shifted in one move and
// hands its boundary entry to its neighbour.
void move_entry(const KeyField& k, bool rev, int32_t from, int32_t to) {
  if (from == to) return;
  const int32_t v = get_entry(k, rev, from);
  int32_t p = from;
  if (from < to) {
    while (p < to) {
      int32_t e = 0;
      const int32_t blk = leaf_of(k, rev, p, e);
      const int32_t first = p - e + 1, last = first + k.lblck - 1;
      const int32_t end = std::min(to, last);
      // Positions p+1..end move to p..end-1.
      shift_in_leaf(blk, first, p, end - p, true);
      if (end < to) {
        const int32_t next = get_entry(k, rev, end + 1);
        W(entry_pos(blk, first, end)) = next;
        DSPAGE(JPDT, blk);
      }
      p = end == to ? to : end + 1;
    }
  } else {
    while (p > to) {
      int32_t e = 0;
      const int32_t blk = leaf_of(k, rev, p, e);
      const int32_t first = p - e + 1;
      const int32_t start = std::max(to, first);
      // Positions start..p-1 move to start+1..p.
      shift_in_leaf(blk, first, start, p - start, false);
      if (start > to) {
        const int32_t prev = get_entry(k, rev, first - 1);
        W(entry_pos(blk, first, first)) = prev;
        DSPAGE(JPDT, blk);
      }
      p = start == to ? to : first - 1;
    }
  }
  set_entry(k, rev, to, v);
}

// Deferred placement of new keys. A record whose key is set while it is the
// last entry of its index stays there; the index is then in key order only
// up to the first such position. Whatever reads the index in key order
// places the deferred entries first, all at once (a sort of them and one
// merge), so that n insertions in any order cost O(n log n) in place of a
// shift of the index each. Integer keys are not deferred: the placeholder
// of a new record is one above the last key, which must be in place.
// What is saved is always in key order, the stored form is unchanged.
struct Deferred {
  int32_t slot, f;
  bool rev;
  int32_t from;  // first position that may be out of order
};

std::vector<Deferred>& deferred() {
  static std::vector<Deferred> d;
  return d;
}

bool may_defer(const KeyField& k) { return k.kind != JIKEY && k.kind != JAKEY; }

Deferred* find_deferred(int32_t f, bool rev) {
  const int32_t slot = dsBlock().CCDIR;
  for (Deferred& d : deferred())
    if (d.slot == slot && d.f == f && d.rev == rev) return &d;
  return nullptr;
}

// Puts the entries from position FROM on in key order among the others:
// equal keys keep the order of their insertion, as single moves give it.
// False, with nothing changed, when a page that the placement reads
// cannot be had (a failed write of the cache has been reported).
bool place_deferred(const KeyField& k, bool rev, int32_t from) {
  const int32_t nrec = RCA(FLD(k.f, F_IDTBF), R_NOREC);
  if (from < 1 || from > nrec || RCA(k.kt, root_word(rev)) == JNOADR) return true;
  const KeyChange change;
  const int32_t nw = k.nword;
  LeafCursor cur(k, rev);
  struct Entry {
    int32_t addr;
    size_t key;  // offset in keys
  };
  std::vector<int32_t> keys;
  bool ok = true;
  auto read = [&](int32_t p) {
    const int32_t a = cur.get(p);
    int32_t ar = a;
    const int64_t pos = DSIPIN(ar, 0);
    if (pos == JNOPOS) {
      ok = false;
      return Entry{a, 0};
    }
    DSPAGE(JPT, a);
    const int32_t* kw = &W(pos + k.ioff + 1);
    (void)W(pos + k.ioff + nw);
    const size_t at = keys.size();
    keys.insert(keys.end(), kw, kw + nw);
    return Entry{a, at};
  };
  std::vector<Entry> tail;
  tail.reserve(static_cast<size_t>(nrec - from + 1));
  for (int32_t p = from; p <= nrec && ok; ++p) tail.push_back(read(p));
  if (!ok) return false;
  auto less = [&](const Entry& x, const Entry& y) {
    return compare_words(k, rev, &keys[x.key], &keys[y.key]) < 0;
  };
  std::stable_sort(tail.begin(), tail.end(), less);
  // The in-order entries above the smallest new key take part in the merge.
  int32_t lo = 0, hi = from;
  const std::vector<int32_t> least(keys.begin() + static_cast<std::ptrdiff_t>(tail.front().key),
                                   keys.begin() + static_cast<std::ptrdiff_t>(tail.front().key) + nw);
  while (hi - lo > 1) {
    const int32_t m = (lo + hi) / 2;
    if (compare_record(k, rev, cur.get(m), least.data()) <= 0) lo = m;
    else hi = m;
  }
  std::vector<Entry> head;
  for (int32_t p = hi; p < from && ok; ++p) head.push_back(read(p));
  if (!ok) return false;
  std::vector<Entry> merged(head.size() + tail.size());
  // Ties go to the older entry, which comes first.
  std::merge(head.begin(), head.end(), tail.begin(), tail.end(), merged.begin(), less);
  for (size_t i = 0; i < merged.size(); ++i) set_entry(k, rev, hi + static_cast<int32_t>(i), merged[i].addr);
  return true;
}

// Places the deferred entries of the index of F (direction REV) of the
// current directory.
void settle(const KeyField& k, bool rev) {
  Deferred* d = find_deferred(k.f, rev);
  if (d == nullptr) return;
  const int32_t from = d->from;
  std::vector<Deferred>& all = deferred();
  all.erase(all.begin() + (d - all.data()));
  if (!place_deferred(k, rev, from)) ds_error(-40, "DSIFND", {JNOADR, 0});
}

void defer(const KeyField& k, bool rev, int32_t pos) {
  if (Deferred* d = find_deferred(k.f, rev)) {
    d->from = std::min(d->from, pos);
    return;
  }
  deferred().push_back({dsBlock().CCDIR, k.f, rev, pos});
}

}  // namespace

bool settle_deferred_keys(int32_t slot) {
  DsBlock& b = dsBlock();
  const int32_t before = b.CCDIR;
  bool ok = true;
  for (Deferred& d : deferred()) {
    if (d.slot != slot || d.from < 0) continue;
    if (b.CCDIR != slot) DSICDR(slot);
    if (!place_deferred(key_field(d.f), d.rev, d.from)) {
      ok = false;
      break;
    }
    d.from = -1;
  }
  std::erase_if(deferred(), [](const Deferred& d) { return d.from < 0; });
  if (b.CCDIR != before) DSICDR(before);
  return ok;
}

void forget_deferred_keys(int32_t slot) {
  std::erase_if(deferred(), [&](const Deferred& d) { return d.slot == slot; });
}

bool has_deferred_keys(int32_t slot) {
  return std::any_of(deferred().begin(), deferred().end(), [&](const Deferred& d) { return d.slot == slot && d.from >= 0; });
}

int32_t key_words(int32_t f) {
  const int32_t k = FLD(f, F_KDFLD);
  if (k == JIKEY || k == JAKEY) return 1;
  if (k == JCKEY) return text_words(FLD(f, F_LSFLD));
  return FLD(f, F_LAFLD);
}

int32_t next_key_field(int32_t f) {
  for (int32_t g = FLD(f, F_INFLD), guard = 0; g > 0 && guard < 100000; g = FLD(g, F_INFLD), ++guard)
    if (is_key_kind(FLD(g, F_KDFLD))) return g;
  return 0;
}

// The binary search: mode 1 find, 2 insertion place, 3 this record.
void DSIFND(int32_t jmode, int32_t idtab, int32_t idfld, int32_t jksign, int32_t nrec, int32_t nword,
            const int32_t* key, int32_t& iarec, int32_t& ixkey) {
  (void)idtab;
  (void)nword;
  const KeyField k = key_field(idfld);
  const bool rev = reverse_of(jksign) && two_way(k.kind);
  const int32_t st = RCA(k.kt, R_ISKEY);
  if (!(rev ? (st == 2 || st == 3) : (st == 1 || st == 3))) ds_error(-2, "DSIFND", {});
  settle(k, rev);
  const int32_t given = iarec;
  iarec = JNOADR;
  if (nrec < 1) {
    ixkey = jmode == 3 ? 0 : 1;
    return;
  }
  // Finds use the memo; the other searches come before a change, which
  // would make it invalid at once.
  ProbeMemo* memo = jmode == 1 ? &memo_for(dsBlock().CCDIR, idfld, rev, nrec, k.nword) : nullptr;
  LeafCursor cur(k, rev);
  // Compares the key at position m (node n of the search) with KEY and
  // gives the record's address.
  auto probe = [&](int32_t m, int64_t n, int32_t& addr) {
    if (memo != nullptr)
      if (const int32_t* kw = memo->find(n, addr)) return compare_words(k, rev, kw, key);
    addr = cur.get(m);
    const int64_t p = record_key_pos(k, addr);
    if (memo != nullptr) memo->remember(n, addr, &W(p));
    return compare_words(k, rev, &W(p), key);
  };
  // Mode 1 looks for the first position whose key is not below KEY, the
  // others for the last position whose key is not above it. The address
  // and comparison at lo and hi are kept from their probes.
  int32_t lo = 0, hi = nrec + 1;
  int64_t n = 1;
  int32_t loAddr = JNOADR, hiAddr = JNOADR, loCmp = -1, hiCmp = 1;
  while (hi - lo > 1) {
    const int32_t m = (lo + hi) / 2;
    int32_t a = JNOADR;
    const int c = probe(m, n, a);
    if (jmode == 1 ? c < 0 : c <= 0) {
      lo = m;
      loAddr = a;
      loCmp = c;
      n = 2 * n + 1;
    } else {
      hi = m;
      hiAddr = a;
      hiCmp = c;
      n = 2 * n;
    }
  }
  if (jmode == 1) {
    ixkey = hi;
    if (hi <= nrec && hiCmp == 0) iarec = hiAddr;
    return;
  }
  if (jmode == 2) {
    if (lo >= 1 && loCmp == 0) {
      iarec = loAddr;
      ixkey = lo;
      return;
    }
    ixkey = hi;
    return;
  }
  for (int32_t p = lo; p >= 1; --p) {
    const int32_t r = p == lo ? loAddr : cur.get(p);
    if ((p == lo ? loCmp : compare_record(k, rev, r, key)) != 0) break;
    if (r == given) {
      iarec = r;
      ixkey = p;
      return;
    }
  }
  ixkey = 0;
}

void DSIKYN(int32_t nokey, int32_t idtab, int32_t nrec, int64_t ipos, int32_t iarec, int32_t& ierr) {
  (void)ipos;
  const KeyChange change;
  ierr = 0;
  std::vector<int32_t> done;
  int32_t f = TAB(idtab, T_IFKEY);
  for (int32_t n = 0; n < nokey && f > 0; ++n, f = next_key_field(f)) {
    const KeyField k = key_field(f);
    int32_t lv = RCA(k.kt, R_NLEVL);
    const bool add = lv == 0 || capacity(k.lblck, lv) < nrec;
    if (add) RCA(k.kt, R_NLEVL) = ++lv;
    const int ndir = two_way(k.kind) ? 2 : 1;
    // The roots added for this record: taken back, with the level, when a
    // block cannot be made, so that the index stays as it was.
    std::array<std::pair<int32_t, int32_t>, 2> added{{{JNOADR, JNOADR}, {JNOADR, JNOADR}}};
    for (int d = 0; d < ndir && ierr == 0; ++d) {
      const bool rev = d == 1;
      if (add) {
        const int32_t old = RCA(k.kt, root_word(rev));
        const int32_t nb = new_block(k, ierr);
        if (ierr != 0) break;
        if (old != JNOADR) {
          RW(nb, 6) = old;
          DSPAGE(JPDT, nb);
        }
        RCA(k.kt, root_word(rev)) = nb;
        added[static_cast<size_t>(d)] = {nb, old};
      }
      // Make the path to position nrec.
      int32_t blk = RCA(k.kt, root_word(rev));
      int64_t pp = nrec;
      for (int32_t v = lv; v >= 2 && ierr == 0; --v) {
        const int64_t span = capacity(k.lblck, v - 1);
        const int32_t e = static_cast<int32_t>((pp - 1) / span);
        pp -= static_cast<int64_t>(e) * span;
        int32_t child = RW(blk, 6 + e);
        if (child == -1) {
          child = new_block(k, ierr);
          if (ierr != 0) break;
          RW(blk, 6 + e) = child;
          DSPAGE(JPDT, blk);
        }
        blk = child;
      }
      if (ierr != 0) break;
      RW(blk, 5 + static_cast<int32_t>(pp)) = iarec;
      DSPAGE(JPDT, blk);
    }
    if (ierr != 0) {
      if (add) {
        for (int d = 0; d < ndir; ++d) {
          const auto [nb, old] = added[static_cast<size_t>(d)];
          if (nb == JNOADR) continue;
          const bool rev = d == 1;
          // Blocks made below the new root for this record go with it.
          if (old != JNOADR)
            for (int32_t e = 2; e <= k.lblck; ++e) delete_tree(k, RW(nb, 5 + e), lv - 1);
          else
            for (int32_t e = 1; e <= k.lblck; ++e) delete_tree(k, RW(nb, 5 + e), lv - 1);
          delete_block(k, nb);
          RCA(k.kt, root_word(rev)) = old;
        }
        RCA(k.kt, R_NLEVL) = lv - 1;
      }
      for (int32_t g : done) {
        const KeyField kg = key_field(g);
        for (int d = 0; d < (two_way(kg.kind) ? 2 : 1); ++d) set_entry(kg, d == 1, nrec, -1);
      }
      return;
    }
    // A placeholder key that sorts after every existing key.
    int64_t p = pin_or_die(iarec, "DSIKYN") + k.ioff;
    if (k.kind == JIKEY || k.kind == JAKEY) {
      int32_t v = 1;
      if (nrec > 1) {
        const int32_t prev = get_entry(k, false, nrec - 1);
        const int32_t pk = W(pin_or_die(prev, "DSIKYN") + k.ioff + 1);
        v = pk >= JMXINT ? JMXINT : pk + 1;  // saturates at the largest integer
      }
      p = pin_or_die(iarec, "DSIKYN") + k.ioff;
      W(p + 1) = v;
    } else {
      const int32_t fill = k.kind == JCKEY ? 0x7E7E7E7E : JMXINT;
      for (int32_t i = 1; i <= k.nword; ++i) W(p + i) = fill;
    }
    DSPAGE(JPDT, iarec);
    done.push_back(f);
  }
}

void DSIKYX(int32_t idtab, int32_t iarec, int64_t ipos, int32_t idfld, int32_t nword, const int32_t* newkey) {
  (void)ipos;
  const KeyChange change;
  const KeyField k = key_field(idfld);
  const int32_t st = RCA(k.kt, R_ISKEY);
  const int32_t nrec = RCA(idtab, R_NOREC);
  DSPAGE(JPF, iarec);
  std::vector<int32_t> old(static_cast<size_t>(nword));
  {
    const int64_t p = pin_or_die(iarec, "DSIKYX") + k.ioff;
    for (int32_t i = 0; i < nword; ++i) old[i] = W(p + 1 + i);
  }
  for (int d = 0; d < 2; ++d) {
    const bool rev = d == 1;
    if (rev && !two_way(k.kind)) break;
    if (!(rev ? (st == 2 || st == 3) : (st == 1 || st == 3))) continue;
    const int32_t sign = rev ? JKSIGN_REVERSE : JNONE;
    int32_t r = iarec, i = 0;
    // A record appears once in each index: a new record, still at the end
    // where creation put it, needs no search.
    const bool last = nrec >= 1 && get_entry(k, rev, nrec) == iarec;
    // Behind entries already deferred it joins them.
    if (last && may_defer(k) && find_deferred(k.f, rev) != nullptr) {
      defer(k, rev, nrec);
      continue;
    }
    if (last) i = nrec;
    else DSIFND(3, idtab, idfld, sign, nrec, nword, old.data(), r, i);
    if (i == 0) ds_error(-2, "DSIKYX", {});
    int32_t r2 = JNOADR, j = 0;
    DSIFND(2, idtab, idfld, sign, i == nrec ? nrec - 1 : nrec, nword, newkey, r2, j);
    if (r2 != JNOADR) j += 1;
    if (i < j) --j;
    if (i != j && i == nrec && may_defer(k)) defer(k, rev, nrec);
    else if (i != j) move_entry(k, rev, i, j);
  }
  DSPAGE(JPRT, iarec);
}

void DSIKYD(bool jsrch, int32_t nokey, int32_t idtab, int32_t nrec, int32_t iarec) {
  const KeyChange change;
  int32_t f = TAB(idtab, T_IFKEY);
  for (int32_t n = 0; n < nokey && f > 0; ++n, f = next_key_field(f)) {
    const KeyField k = key_field(f);
    if (RCA(k.kt, R_ISKEY) != full_state(k.kind)) {
      // An index switched off is sorted again first, so that the record
      // can be found in it and removed.
      if (jsrch) {
        if (RCA(k.kt, R_ISKEY) != 1 && RCA(k.kt, R_ISKEY) != 3)
          DSSORT(idtab, f, two_way(k.kind) ? JKSIGN_FORWARD : JNONE, JSTON);
        if (two_way(k.kind) && RCA(k.kt, R_ISKEY) != 3) DSSORT(idtab, f, JKSIGN_REVERSE, JSTON);
      }
      if (RCA(k.kt, R_ISKEY) != full_state(k.kind)) ds_error(-98, "DSIKYD", {f});
    }
    const int ndir = two_way(k.kind) ? 2 : 1;
    std::vector<int32_t> key(static_cast<size_t>(k.nword));
    {
      const int64_t p = pin_or_die(iarec, "DSIKYD") + k.ioff;
      for (int32_t i = 0; i < k.nword; ++i) key[i] = W(p + 1 + i);
    }
    int32_t lv = RCA(k.kt, R_NLEVL);
    for (int d = 0; d < ndir; ++d) {
      const bool rev = d == 1;
      if (jsrch) {
        int32_t r = iarec, i = 0;
        DSIFND(3, idtab, f, rev ? JKSIGN_REVERSE : JNONE, nrec, k.nword, key.data(), r, i);
        if (i == 0) ds_error(-2, "DSIKYD", {});
        if (i < nrec) move_entry(k, rev, i, nrec);
      }
      set_entry(k, rev, nrec, -1);
      // Prune the subtree that held only position nrec.
      int32_t blk = RCA(k.kt, root_word(rev));
      int64_t pp = nrec;
      for (int32_t v = lv; v >= 2; --v) {
        const int64_t span = capacity(k.lblck, v - 1);
        const int32_t e = static_cast<int32_t>((pp - 1) / span);
        pp -= static_cast<int64_t>(e) * span;
        const int32_t child = RW(blk, 6 + e);
        if (pp == 1 && child != -1) {
          delete_tree(k, child, v - 1);
          RW(blk, 6 + e) = -1;
          DSPAGE(JPDT, blk);
          break;
        }
        blk = child;
      }
      if (nrec == 1) {
        delete_tree(k, RCA(k.kt, root_word(rev)), lv);
        RCA(k.kt, root_word(rev)) = JNOADR;
      } else {
        int32_t l2 = lv;
        while (l2 > 1 && capacity(k.lblck, l2 - 1) >= nrec - 1) {
          const int32_t root = RCA(k.kt, root_word(rev));
          const int32_t first = RW(root, 6);
          for (int32_t e = 2; e <= k.lblck; ++e) delete_tree(k, RW(root, 5 + e), l2 - 1);
          delete_block(k, root);
          RCA(k.kt, root_word(rev)) = first;
          --l2;
        }
        if (d == ndir - 1) lv = l2;
        else if (l2 != lv) {
          // Both directions shrink alike; the next one uses the old level.
        }
      }
    }
    if (nrec == 1) lv = 0;
    RCA(k.kt, R_NLEVL) = lv;
  }
}

}  // namespace detail

using namespace detail;

static void check_key(int32_t idtab, int32_t idfld, int32_t jkind, int32_t length, bool sorted) {
  int32_t e = 0;
  DSICTB(1, idtab, e);
  DSICFL(1, idfld, e);
  if (FLD(idfld, F_IDTBF) != idtab) ds_error(-84, "DSICKY", {idfld, idtab});
  const int32_t k = FLD(idfld, F_KDFLD);
  if (jkind == 1 && k != JIKEY && k != JAKEY) ds_error(-93, "DSICKY", {idfld});
  if (jkind == 2) {
    if (k != JCKEY) ds_error(-94, "DSICKY", {idfld});
    if (length < FLD(idfld, F_LSFLD)) ds_error(-96, "DSICKY", {length, FLD(idfld, F_LSFLD), idtab, idfld});
  }
  if (jkind == 3) {
    if (k != JIAKY && k != JIAK2 && k != JAAKY && k != JAAK2) ds_error(-95, "DSICKY", {idfld});
    if (length < FLD(idfld, F_LAFLD)) ds_error(-97, "DSICKY", {length, FLD(idfld, F_LAFLD), idtab, idfld});
  }
  if (!is_key_kind(k)) ds_error(-92, "DSICKY", {idfld});
  if (sorted && RCA(FLD(idfld, F_IKTAB), R_ISKEY) <= 0) ds_error(-98, "DSICKY", {idfld});
}

static void check_sign(int32_t idfld, int32_t jksign) {
  const int32_t k = FLD(idfld, F_KDFLD);
  const bool ok = two_way(k) ? (jksign == JKSIGN_FORWARD || jksign == JKSIGN_REVERSE) : jksign == JNONE;
  if (!ok) ds_error(-90, "DSICKY", {jksign});
}

// Level-independent guard: the ids index the control area.
static void guard_ids(int32_t idtab, int32_t idfld) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSICKY", {});
  if (b.ICHCK < 5 && (idtab < 1 || idtab > CTL(C_MXTAB) || idfld < 1 || idfld > CTL(C_MXFLD) ||
                      !is_key_kind(FLD(idfld, F_KDFLD)) || FLD(idfld, F_IDTBF) != idtab))
    check_key(idtab, idfld, 0, 0, false);
}

void DSFNDC(int32_t idtab, int32_t idfld, std::string_view text, int32_t& ixkey, int32_t& iarec) {
  guard_ids(idtab, idfld);
  if (dsBlock().ICHCK >= 5) check_key(idtab, idfld, 2, static_cast<int32_t>(text.size()), true);
  else if (FLD(idfld, F_KDFLD) != JCKEY) ds_error(-94, "DSFNDC", {idfld});
  const int32_t nw = text_words(FLD(idfld, F_LSFLD));
  std::vector<int32_t> key(static_cast<size_t>(nw));
  base::TXTWRD(std::span<int32_t>(key), text, nw);
  DSIFND(1, idtab, idfld, JNONE, RCA(idtab, R_NOREC), nw, key.data(), iarec, ixkey);
}

void DSFNDI(int32_t idtab, int32_t idfld, int32_t ival, int32_t& ixkey, int32_t& iarec) {
  guard_ids(idtab, idfld);
  if (dsBlock().ICHCK >= 5) check_key(idtab, idfld, 1, 1, true);
  else if (FLD(idfld, F_KDFLD) != JIKEY && FLD(idfld, F_KDFLD) != JAKEY) ds_error(-93, "DSFNDI", {idfld});
  DSIFND(1, idtab, idfld, JNONE, RCA(idtab, R_NOREC), 1, &ival, iarec, ixkey);
}

void DSKIA1(int32_t idtab, int32_t idfld, int32_t jksign, std::span<const int32_t> ivals, int32_t nval,
            int32_t& ixkey, int32_t& iarec) {
  guard_ids(idtab, idfld);
  const int32_t la = FLD(idfld, F_LAFLD);
  // The caller's array must hold the key's length at every level.
  const int32_t have = std::min<int32_t>(nval, static_cast<int32_t>(ivals.size()));
  if (dsBlock().ICHCK >= 5) {
    check_key(idtab, idfld, 3, have, true);
    check_sign(idfld, jksign);
  } else if (have < la || key_words(idfld) != la) {
    check_key(idtab, idfld, 3, have, true);
  }
  DSIFND(1, idtab, idfld, jksign, RCA(idtab, R_NOREC), la, ivals.data(), iarec, ixkey);
}

int32_t DSFNDK(std::string_view keynam, int32_t nval, std::span<const int32_t> ivals, std::string_view text,
               int32_t& ierr) {
  int32_t t = 0, f = 0, dyn = 0, st = 0;
  DSNMID(keynam, t, f, dyn, st);
  if (st != 0 || f < 1) {
    ierr = 2;
    return JNOADR;
  }
  int32_t ix = 0, ar = JNOADR;
  if (nval == 1) {
    DSFNDI(t, f, ivals.empty() ? 0 : ivals[0], ix, ar);
  } else if (nval <= 0) {
    DSFNDC(t, f, text, ix, ar);
  } else {
    std::string up(text);
    int32_t sign = JNONE;
    if (up.rfind("FORWARD", 0) == 0) sign = JKSIGN_FORWARD;
    if (up.rfind("REVERSE", 0) == 0) sign = JKSIGN_REVERSE;
    DSKIA1(t, f, sign, ivals, nval, ix, ar);
  }
  ierr = ar == JNOADR ? 1 : 0;
  return ar;
}

void DSADIX(int32_t idtab, int32_t idfld, int32_t jksign, int32_t ixkey, int32_t& iarec) {
  DsBlock& b = dsBlock();
  guard_ids(idtab, idfld);
  if (b.ICHCK >= 5) {
    check_key(idtab, idfld, 0, 0, true);
    check_sign(idfld, jksign);
  }
  // A position outside the index is refused at every level.
  if (ixkey < 1 || ixkey > RCA(idtab, R_NOREC)) ds_error(-91, "DSADIX", {ixkey, RCA(idtab, R_NOREC), idtab});
  const KeyField k = key_field(idfld);
  const bool rev = reverse_of(jksign) && two_way(k.kind);
  if (RCA(k.kt, root_word(rev)) == JNOADR) ds_error(-98, "DSADIX", {idfld});
  settle(k, rev);
  int32_t e = 0;
  const int32_t blk = leaf_of(k, rev, ixkey, e);
  iarec = RW(blk, 5 + e);
  DSPAGE(JPT, blk);
}

void DSSORT(int32_t idtab, int32_t idfld, int32_t jksign, int32_t jsort) {
  DsBlock& b = dsBlock();
  guard_ids(idtab, idfld);
  // Switching or sorting an index changes the directory.
  refuse_read_only("DSSORT");
  if (b.ICHCK >= 5) {
    check_key(idtab, idfld, 0, 0, false);
    check_sign(idfld, jksign);
    if (jsort != JSTOFF && jsort != JSTON) ds_error(-38, "DSSORT", {jsort});
  }
  const KeyChange change;
  const KeyField k = key_field(idfld);
  const bool rev = reverse_of(jksign) && two_way(k.kind);
  settle(k, rev);
  const int32_t old = RCA(k.kt, R_ISKEY);
  const int32_t bit = rev ? 2 : 1;
  int32_t now = old;
  bool sort = false;
  if (jsort == JSTOFF) {
    now = old & ~bit;
  } else {
    now = old | bit;
    sort = (old & bit) == 0;
  }
  if (sort) {
    const int32_t n = RCA(idtab, R_NOREC);
    std::vector<int32_t> addr(static_cast<size_t>(n));
    std::vector<int32_t> keys(static_cast<size_t>(n) * k.nword);
    for (int32_t p = 1; p <= n; ++p) {
      const int32_t r = get_entry(k, rev, p);
      addr[p - 1] = r;
      const int64_t q = pin_or_die(r, "DSISRT") + k.ioff;
      for (int32_t i = 0; i < k.nword; ++i)
        keys[static_cast<size_t>(p - 1) * k.nword + i] = W(q + 1 + (rev ? k.nword - 1 - i : i));
    }
    std::vector<int32_t> item(static_cast<size_t>(n));
    std::iota(item.begin(), item.end(), 0);
    const int32_t nw = k.nword;
    std::stable_sort(item.begin(), item.end(), [&](int32_t x, int32_t y) {
      const int32_t* a = &keys[static_cast<size_t>(x) * nw];
      const int32_t* c = &keys[static_cast<size_t>(y) * nw];
      for (int32_t i = 0; i < nw; ++i)
        if (a[i] != c[i]) return a[i] < c[i];
      return false;
    });
    for (int32_t p = 1; p <= n; ++p) set_entry(k, rev, p, addr[item[p - 1]]);
  }
  RCA(k.kt, R_ISKEY) = now;
}

bool DSSRTL(int32_t idtab, int32_t idfld, int32_t jksign, std::span<const int32_t> last) {
  guard_ids(idtab, idfld);
  refuse_read_only("DSSRTL");
  const KeyField k = key_field(idfld);
  const bool rev = reverse_of(jksign) && two_way(k.kind);
  const int32_t n = RCA(idtab, R_NOREC);
  const auto m = static_cast<int32_t>(last.size());
  bool placed = m == 0;
  if (!placed && (RCA(k.kt, R_ISKEY) & (rev ? 2 : 1)) == 0 && m <= n && RCA(k.kt, root_word(rev)) != JNOADR) {
    settle(k, rev);
    std::vector<int32_t> have, want(last.begin(), last.end());
    have.reserve(last.size());
    for (int32_t p = n - m + 1; p <= n; ++p) have.push_back(get_entry(k, rev, p));
    std::sort(have.begin(), have.end());
    std::sort(want.begin(), want.end());
    if (have == want) {
      const KeyChange change;
      for (int32_t i = 0; i < m; ++i) set_entry(k, rev, n - m + 1 + i, last[static_cast<size_t>(i)]);
      placed = true;
    }
  }
  DSSORT(idtab, idfld, jksign, JSTON);
  return placed;
}

}  // namespace tabledb
