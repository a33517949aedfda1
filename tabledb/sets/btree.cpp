// B-trees of (key, address) entries whose nodes are records of table
// D1BTRE: leaves hold (key, object), inner nodes (key, child); at most 22
// entries a node. The root keeps its address for the tree's life and heads
// two circular lists: all nodes in creation order and the leaves in key
// order. Nodes are split when full and removed when empty, never merged.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/sets/sets_internal.h"

namespace tabledb {

namespace {

constexpr int32_t kMaxWidth = kBtreeMaxKey + 1;
constexpr int32_t kKeyWords = kBtreeNodeEntries * kMaxWidth;

struct BtreeTable {
  int32_t tab = 0, lev = 0, num = 0, lky = 0, typ = 0, apr = 0, asu = 0, ipr = 0, isu = 0, aky = 0, aad = 0;
};

// One node as read from its record. The list pointers are not kept here:
// they are read and written one by one, so that a copy never overwrites a
// pointer changed through another node.
struct Node {
  int32_t addr = JNOADR, lev = 1, num = 0, lky = 1, typ = 0;
  std::array<int32_t, kKeyWords> keys{};
  std::array<int32_t, kBtreeNodeEntries> adr{};
  int32_t w() const { return lky + typ; }
  int32_t* key(int32_t i) { return keys.data() + static_cast<size_t>((i - 1) * w()); }
  const int32_t* key(int32_t i) const { return keys.data() + static_cast<size_t>((i - 1) * w()); }
};

struct SearchPath {
  int32_t depth = 0;
  std::array<Node, kBtreeMaxLevels> nodes;
  std::array<int32_t, kBtreeMaxLevels> pos{};
};

// Where the last walk stopped: the next walk from that entry goes on from
// the walk's path in memory instead of searching from the root again. A
// change of that tree, another directory or another walk makes it stale.
struct WalkMark {
  bool valid = false;
  int32_t root = JNOADR, unit = 0, dir = 0;
  int32_t depth = 0, pos = 0;
  std::array<int32_t, kMaxWidth> entry{};
};

struct BtreeState {
  BtreeTable t;
  SearchPath path;         // insertion, deletion and D1BFND
  SearchPath walk;         // the walks
  int32_t changing = JNOADR;  // the root of the tree being changed
  WalkMark mark;
};

BtreeState& btreeState() {
  static BtreeState state;
  return state;
}

int32_t get_word(int32_t addr, int32_t fld) {
  int32_t v = 0;
  DSXI(JGET, btreeState().t.tab, addr, fld, v);
  return v;
}
void changed() {
  BtreeState& st = btreeState();
  if (st.changing == st.mark.root) st.mark.valid = false;
}

void set_word(int32_t addr, int32_t fld, int32_t v) {
  changed();
  DSXI(JPUT, btreeState().t.tab, addr, fld, v);
}

void load(int32_t addr, Node& n) {
  const BtreeTable& t = btreeState().t;
  n.addr = addr;
  DSX4I(JGET, t.tab, addr, GI{t.lev, n.lev}, GI{t.num, n.num}, GI{t.lky, n.lky}, GI{t.typ, n.typ});
  if (n.lky < 1 || n.lky > kBtreeMaxKey || n.typ < 0 || n.typ > 1 || n.num < 0 || n.num > kBtreeNodeEntries) {
    base::MSGPUT("B-TREE NODE WITH ILLEGAL SIZES");
    base::MSGSYS("D1BFND");
  }
  // Only the entries in use are read; the others are cleared on the file
  // (split and deletion clear what they free) and so in memory.
  int32_t nk = 0, na = 0;
  const int32_t used = n.num * n.w();
  if (n.num > 0)
    DSX2J(JGET, t.tab, addr, GJ{t.aky, std::span<int32_t>(n.keys), used, nk},
          GJ{t.aad, std::span<int32_t>(n.adr), n.num, na});
  std::fill(n.keys.begin() + used, n.keys.begin() + kBtreeNodeEntries * n.w(), 0);
  std::fill(n.adr.begin() + n.num, n.adr.end(), JNOADR);
}

// Writes level, count and the two arrays.
void store(Node& n) {
  changed();
  const BtreeTable& t = btreeState().t;
  int32_t nk = kBtreeNodeEntries * n.w(), na = kBtreeNodeEntries;
  DSX2I(JPUT, t.tab, n.addr, GI{t.lev, n.lev}, GI{t.num, n.num});
  DSX2J(JPUT, t.tab, n.addr, GJ{t.aky, std::span<int32_t>(n.keys), nk, nk},
        GJ{t.aad, std::span<int32_t>(n.adr), na, na});
}

void clear_entry(Node& n, int32_t i) {
  std::fill_n(n.key(i), n.w(), 0);
  n.adr[static_cast<size_t>(i - 1)] = JNOADR;
}

void copy_entry(const Node& from, int32_t i, Node& to, int32_t j) {
  std::copy_n(from.key(i), from.w(), to.key(j));
  to.adr[static_cast<size_t>(j - 1)] = from.adr[static_cast<size_t>(i - 1)];
}

// Opens a gap at entry i (entries i.. move one place right).
void open_gap(Node& n, int32_t i) {
  for (int32_t k = n.num; k >= i; --k) copy_entry(n, k, n, k + 1);
  ++n.num;
}

void remove_entry(Node& n, int32_t i) {
  for (int32_t k = i; k < n.num; ++k) copy_entry(n, k + 1, n, k);
  clear_entry(n, n.num);
  --n.num;
}

// A new empty node record shaped like `like`; JNOADR when none can be made.
int32_t new_node(const Node& like) {
  changed();
  const BtreeTable& t = btreeState().t;
  const int32_t sizes[2] = {kBtreeNodeEntries * like.w(), kBtreeNodeEntries};
  const int32_t ids[2] = {t.aky, t.aad};
  int32_t a = JNOADR, e = 0;
  DSRECV(t.tab, 2, sizes, ids, a, e);
  if (e != 0 || a == JNOADR) return JNOADR;
  int32_t lky = like.lky, typ = like.typ;
  DSX2I(JPUT, t.tab, a, GI{t.lky, lky}, GI{t.typ, typ});
  return a;
}

int32_t position(const Node& n, std::span<const int32_t> key, int32_t seq) {
  int32_t lo = 1, hi = n.num + 1;
  while (lo < hi - 1) {
    const int32_t mid = (lo + hi) / 2;
    if (D1BCMP(key, seq, std::span<const int32_t>(n.key(mid), static_cast<size_t>(n.w())), n.lky, n.typ) < 0)
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

void too_deep() {
  base::MSGPUT("B-TREE DEEPER THAN 10 LEVELS");
  base::MSGSYS("D1BFND");
}

// The search of D1BFND, recording the path; returns found.
bool find(int32_t root, std::span<const int32_t> key, int32_t seq, SearchPath& path) {
  if (&path == &btreeState().walk) btreeState().mark.valid = false;
  int32_t addr = root;
  int32_t d = 0;
  for (;;) {
    if (d >= kBtreeMaxLevels) too_deep();
    Node& n = path.nodes[static_cast<size_t>(d)];
    load(addr, n);
    path.depth = d + 1;
    if (n.num == 0) {
      path.pos[static_cast<size_t>(d)] = 0;
      return false;
    }
    int32_t p = position(n, key, seq == kSeqAny ? kSeqAfter : seq);
    path.pos[static_cast<size_t>(d)] = p;
    if (n.lev > 1) {
      addr = n.adr[static_cast<size_t>(p - 1)];
      ++d;
      continue;
    }
    const int32_t c = D1BCMP(key, seq, std::span<const int32_t>(n.key(p), static_cast<size_t>(n.w())), n.lky, n.typ);
    if (c == 0) return true;
    if (c < 0) path.pos[static_cast<size_t>(d)] = 0;
    return false;
  }
}

// Appends node a at the end of the all-nodes list of the tree of root.
void link_last(int32_t root, int32_t a) {
  const BtreeTable& t = btreeState().t;
  const int32_t last = get_word(root, t.apr);
  set_word(a, t.apr, last);
  set_word(a, t.asu, root);
  set_word(last, t.asu, a);
  set_word(root, t.apr, a);
}

void self_leaf_links(int32_t a) {
  const BtreeTable& t = btreeState().t;
  set_word(a, t.ipr, a);
  set_word(a, t.isu, a);
}

// Splits the node at depth d of the path; false when no node could be made.
bool split(SearchPath& path, int32_t d);

bool split_root(SearchPath& path) {
  const BtreeTable& t = btreeState().t;
  Node& r = path.nodes[0];
  const int32_t a = new_node(r);
  if (a == JNOADR) return false;
  const int32_t b = new_node(r);
  if (b == JNOADR) {
    changed();
    DSRECD(t.tab, a);
    return false;
  }
  const int32_t n = r.num, keep = (n + 1) / 2;
  Node lo, hi;
  lo.lky = hi.lky = r.lky;
  lo.typ = hi.typ = r.typ;
  lo.lev = hi.lev = r.lev;
  lo.addr = a;
  hi.addr = b;
  lo.adr.fill(JNOADR);
  hi.adr.fill(JNOADR);
  for (int32_t i = 1; i <= keep; ++i) copy_entry(r, i, lo, i);
  for (int32_t i = keep + 1; i <= n; ++i) copy_entry(r, i, hi, i - keep);
  lo.num = keep;
  hi.num = n - keep;
  link_last(r.addr, a);
  link_last(r.addr, b);
  if (r.lev == 1) {
    set_word(r.addr, t.isu, a);
    set_word(a, t.ipr, r.addr);
    set_word(a, t.isu, b);
    set_word(b, t.ipr, a);
    set_word(b, t.isu, r.addr);
    set_word(r.addr, t.ipr, b);
  } else {
    self_leaf_links(a);
    self_leaf_links(b);
  }
  for (int32_t i = 1; i <= n; ++i) clear_entry(r, i);
  ++r.lev;
  r.num = 2;
  std::fill_n(r.key(1), r.w(), kBtreeLowMarker);
  std::copy_n(hi.key(1), r.w(), r.key(2));
  r.adr[0] = a;
  r.adr[1] = b;
  store(lo);
  store(hi);
  store(r);
  return true;
}

bool split(SearchPath& path, int32_t d) {
  if (d == 0) return split_root(path);
  const BtreeTable& t = btreeState().t;
  Node& node = path.nodes[static_cast<size_t>(d)];
  Node& parent = path.nodes[static_cast<size_t>(d - 1)];
  const int32_t m = new_node(node);
  if (m == JNOADR) return false;
  Node up;
  up.addr = m;
  up.lev = node.lev;
  up.lky = node.lky;
  up.typ = node.typ;
  up.adr.fill(JNOADR);
  const int32_t n = node.num, keep = (n + 1) / 2;
  for (int32_t i = keep + 1; i <= n; ++i) {
    copy_entry(node, i, up, i - keep);
    clear_entry(node, i);
  }
  up.num = n - keep;
  node.num = keep;
  link_last(path.nodes[0].addr, m);
  if (node.lev == 1) {
    const int32_t succ = get_word(node.addr, t.isu);
    set_word(m, t.ipr, node.addr);
    set_word(m, t.isu, succ);
    set_word(succ, t.ipr, m);
    set_word(node.addr, t.isu, m);
  } else {
    self_leaf_links(m);
  }
  const int32_t w = node.w();
  const int32_t seq = node.typ ? node.key(1)[node.lky] : kSeqAny;
  const int32_t pp = position(parent, std::span<const int32_t>(node.key(1), static_cast<size_t>(w)),
                              seq > 0 ? seq : kSeqAny);
  if (parent.adr[static_cast<size_t>(pp - 1)] != node.addr) {
    base::MSGPUT("B-TREE PARENT DOES NOT POINT TO THE SPLIT NODE");
    base::MSGSYS("D1BPUT");
  }
  open_gap(parent, pp + 1);
  std::copy_n(up.key(1), w, parent.key(pp + 1));
  parent.adr[static_cast<size_t>(pp)] = m;
  store(node);
  store(up);
  store(parent);
  if (parent.num >= kBtreeNodeEntries) return split(path, d - 1);
  return true;
}

// Records the walk's stop at entry `at` of the leaf at depth d.
void set_mark(int32_t root, int32_t d, int32_t at) {
  BtreeState& st = btreeState();
  WalkMark& m = st.mark;
  const Node& leaf = st.walk.nodes[static_cast<size_t>(d)];
  st.walk.pos[static_cast<size_t>(d)] = at;
  st.walk.depth = d + 1;
  m.valid = true;
  m.root = root;
  DSDIRG(m.unit, m.dir);
  m.depth = d;
  m.pos = at;
  std::copy_n(leaf.key(at), leaf.w(), m.entry.begin());
}

// True when a walk from (key, seq) can go on from the path in memory.
bool resume(int32_t root, std::span<const int32_t> key, int32_t seq) {
  BtreeState& st = btreeState();
  const WalkMark& m = st.mark;
  if (!m.valid || m.root != root) return false;
  int32_t unit = 0, dir = 0;
  DSDIRG(unit, dir);
  if (unit != m.unit || dir != m.dir) return false;
  const Node& leaf = st.walk.nodes[static_cast<size_t>(m.depth)];
  if (key.size() < static_cast<size_t>(leaf.lky) || !std::equal(key.begin(), key.begin() + leaf.lky, m.entry.begin()))
    return false;
  if (leaf.typ && seq != m.entry[static_cast<size_t>(leaf.lky)]) return false;
  st.walk.depth = m.depth + 1;
  st.walk.pos[static_cast<size_t>(m.depth)] = m.pos;
  return true;
}

}  // namespace

int32_t D1BCMP(std::span<const int32_t> sought, int32_t seq, std::span<const int32_t> entry, int32_t keylen,
               int32_t seqwords) {
  for (int32_t i = 0; i < keylen; ++i) {
    const int32_t a = sought[static_cast<size_t>(i)], b = entry[static_cast<size_t>(i)];
    if (a != b) return a < b ? -1 : 1;
  }
  if (seqwords == 0) return 0;
  if (seq == kSeqBefore) return -1;
  if (seq == kSeqAfter) return 1;
  if (seq <= 0) return 0;
  const int32_t s = entry[static_cast<size_t>(keylen)];
  return seq == s ? 0 : (seq < s ? -1 : 1);
}

int32_t D1BPOS(std::span<const int32_t> entries, int32_t n, int32_t keylen, int32_t seqwords,
               std::span<const int32_t> key, int32_t seq) {
  const int32_t w = keylen + seqwords;
  int32_t lo = 1, hi = n + 1;
  while (lo < hi - 1) {
    const int32_t mid = (lo + hi) / 2;
    if (D1BCMP(key, seq, entries.subspan(static_cast<size_t>((mid - 1) * w), static_cast<size_t>(w)), keylen,
               seqwords) < 0)
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

void D1BTBD(std::string_view mode) {
  btreeState().mark.valid = false;
  BtreeTable& t = btreeState().t;
  struct F {
    const char* key;
    int32_t kind;
    const char* text;
    int32_t BtreeTable::*id;
  };
  static const F fields[] = {
      {"D1BLEV", JIVAR, "Level of the node in the tree", &BtreeTable::lev},
      {"D1BNUM", JIVAR, "Number of records in this node", &BtreeTable::num},
      {"D1BLKY", JIVAR, "Length of the key", &BtreeTable::lky},
      {"D1BTYP", JIVAR, "B-tree type", &BtreeTable::typ},
      {"D1BAPR", JAVAR, "All-nodes two way list. Pre pointer", &BtreeTable::apr},
      {"D1BASU", JAVAR, "All-nodes two way list. Suc pointer", &BtreeTable::asu},
      {"D1BIPR", JAVAR, "Info two way list. Pre pointer", &BtreeTable::ipr},
      {"D1BISU", JAVAR, "Info two way list. Suc pointer", &BtreeTable::isu},
      {"D1BAKY", JIARV, "Array of keys", &BtreeTable::aky},
      {"D1BAAD", JAARV, "Addresses of either other nodes, or objects", &BtreeTable::aad},
  };
  if (mode == "INIT") {
    DSTAB(t.tab, "D1BTRE", JINIT, "B-Tree for key sort");
    for (const F& f : fields) {
      int32_t kt = JNONE;
      DSFLD(t.*(f.id), f.key, f.kind, kt, JNONE, JNONE, JNONE, f.text);
    }
  } else if (mode == "RESTART") {
    int32_t fid = 0, jdyn = 0, st = 0;
    DSNMID("D1BTRE", t.tab, fid, jdyn, st);
    for (const F& f : fields) {
      int32_t tid = 0;
      DSNMID(f.key, tid, t.*(f.id), jdyn, st);
    }
  }
}

void D1BMAK(int32_t seqwords, int32_t keylen, int32_t& root) {
  if (keylen < 1 || keylen > kBtreeMaxKey || seqwords < 0 || seqwords > 1) {
    base::MSGPUT("ILLEGAL KEY LENGTH OR SEQUENCE WORDS FOR A B-TREE");
    base::MSGUSE(base::kSeverityDefault);
    return;
  }
  Node shape;
  shape.lky = keylen;
  shape.typ = seqwords;
  const int32_t a = new_node(shape);
  if (a == JNOADR) return;
  const BtreeTable& t = btreeState().t;
  int32_t lev = 1, num = 0;
  DSX2I(JPUT, t.tab, a, GI{t.lev, lev}, GI{t.num, num});
  int32_t p1 = a, p2 = a, p3 = a, p4 = a;
  DSX4I(JPUT, t.tab, a, GI{t.apr, p1}, GI{t.asu, p2}, GI{t.ipr, p3}, GI{t.isu, p4});
  root = a;
}

void D1BFND(int32_t root, std::span<const int32_t> key, int32_t seq, int32_t& leaf, int32_t& pos, bool& found) {
  SearchPath& path = btreeState().path;
  found = find(root, key, seq, path);
  leaf = path.nodes[static_cast<size_t>(path.depth - 1)].addr;
  pos = path.pos[static_cast<size_t>(path.depth - 1)];
}

void D1BPUT(int32_t root, std::span<const int32_t> key, int32_t object, int32_t& change) {
  SearchPath& path = btreeState().path;
  btreeState().changing = root;
  change = 0;
  for (;;) {
    const int32_t typ = get_word(root, btreeState().t.typ);
    const bool found = find(root, key, typ == 0 ? kSeqAny : kSeqAfter, path);
    if (typ == 0 && found) return;
    const int32_t d = path.depth - 1;
    Node& leaf = path.nodes[static_cast<size_t>(d)];
    if (leaf.num == 0 && leaf.lev != 1) leaf.lev = 1;  // an emptied root of an older file
    if (leaf.num < kBtreeNodeEntries) {
      const int32_t p = path.pos[static_cast<size_t>(d)];
      open_gap(leaf, p + 1);
      int32_t* k = leaf.key(p + 1);
      std::copy_n(key.begin(), leaf.lky, k);
      if (leaf.typ) {
        const bool same = p >= 1 && std::equal(key.begin(), key.begin() + leaf.lky, leaf.key(p));
        k[leaf.lky] = same ? leaf.key(p)[leaf.lky] + 1 : 1;
      }
      leaf.adr[static_cast<size_t>(p)] = object;
      store(leaf);
      change = 1;
      return;
    }
    if (!split(path, d)) {
      base::MSGPUT("B-TREE NODE CANNOT BE CREATED: ENTRY NOT ADDED");
      base::MSGUSE(base::kSeverityDefault);
      return;
    }
  }
}

void D1BDEL(int32_t root, std::span<const int32_t> key, int32_t seq, int32_t& change) {
  const BtreeTable& t = btreeState().t;
  SearchPath& path = btreeState().path;
  btreeState().changing = root;
  change = 0;
  if (!find(root, key, seq < 0 ? kSeqAny : seq, path)) return;
  change = -1;
  int32_t d = path.depth - 1;
  int32_t p = path.pos[static_cast<size_t>(d)];
  for (;;) {
    Node& n = path.nodes[static_cast<size_t>(d)];
    if (n.num == 1 && d > 0) {
      const int32_t pr = get_word(n.addr, t.apr), su = get_word(n.addr, t.asu);
      set_word(pr, t.asu, su);
      set_word(su, t.apr, pr);
      if (n.lev == 1) {
        const int32_t lp = get_word(n.addr, t.ipr), ls = get_word(n.addr, t.isu);
        set_word(lp, t.isu, ls);
        set_word(ls, t.ipr, lp);
      }
      changed();
      DSRECD(t.tab, n.addr);
      --d;
      p = path.pos[static_cast<size_t>(d)];
      continue;
    }
    if (n.num == 1) {
      // The root empties: it becomes a leaf again, so that the next
      // insertion lands in a leaf.
      clear_entry(n, 1);
      n.num = 0;
      n.lev = 1;
      store(n);
      return;
    }
    remove_entry(n, p);
    store(n);
    if (p != 1 || d == 0) return;
    // The node's first key changed: the separator that leads to it follows.
    int32_t l = d - 1;
    while (l > 0 && path.pos[static_cast<size_t>(l)] == 1) --l;
    if (path.pos[static_cast<size_t>(l)] == 1) return;  // the smallest key of the tree
    const int32_t w = n.w();
    for (int32_t k = l; k < d; ++k) {
      Node& a = path.nodes[static_cast<size_t>(k)];
      std::copy_n(n.key(1), w, a.key(path.pos[static_cast<size_t>(k)]));
      store(a);
    }
    return;
  }
}

void D1BNXT(int32_t root, std::span<const int32_t> key, int32_t& seq, std::span<int32_t> keyout, int32_t& object,
            bool& found) {
  SearchPath& path = btreeState().walk;
  found = false;
  if (!resume(root, key, seq)) find(root, key, seq < 0 ? kSeqAny : seq, path);
  int32_t d = path.depth - 1;
  const Node* answer = nullptr;
  int32_t at = 0;
  Node& leaf = path.nodes[static_cast<size_t>(d)];
  if (leaf.num == 0) return;
  if (path.pos[static_cast<size_t>(d)] < leaf.num) {
    answer = &leaf;
    at = path.pos[static_cast<size_t>(d)] + 1;
  } else {
    int32_t l = d - 1;
    while (l >= 0 && answer == nullptr) {
      Node& up = path.nodes[static_cast<size_t>(l)];
      int32_t& pl = path.pos[static_cast<size_t>(l)];
      if (pl >= up.num) {
        --l;
        continue;
      }
      ++pl;
      int32_t a = up.adr[static_cast<size_t>(pl - 1)];
      int32_t k = l + 1;
      for (;;) {
        if (k >= kBtreeMaxLevels) too_deep();
        Node& down = path.nodes[static_cast<size_t>(k)];
        load(a, down);
        if (down.num == 0) break;
        path.pos[static_cast<size_t>(k)] = 1;
        if (down.lev == 1) {
          answer = &down;
          at = 1;
          break;
        }
        a = down.adr[0];
        ++k;
      }
      if (answer == nullptr) l = k - 1;
    }
  }
  if (answer == nullptr) return;
  const int32_t* k = answer->key(at);
  std::copy_n(k, std::min<size_t>(keyout.size(), static_cast<size_t>(answer->lky)), keyout.begin());
  if (answer->typ) seq = k[answer->lky];
  object = answer->adr[static_cast<size_t>(at - 1)];
  found = true;
  set_mark(root, d, at);
}

void D1BKIL(int32_t root) {
  btreeState().changing = root;
  changed();
  const BtreeTable& t = btreeState().t;
  int32_t nrec = 0;
  DSNREC(t.tab, nrec);
  int32_t a = get_word(root, t.asu);
  // The list holds at most every node of the table; a longer walk means a
  // broken list, which must not loop for ever.
  for (int32_t i = 0; a != root && i < nrec; ++i) {
    const int32_t next = get_word(a, t.asu);
    DSRECD(t.tab, a);
    a = next;
  }
  DSRECD(t.tab, root);
}

namespace sets_detail {

bool btree_first(int32_t root, std::span<int32_t> keyout, int32_t& seq, int32_t& object) {
  SearchPath& path = btreeState().walk;
  btreeState().mark.valid = false;
  int32_t a = root;
  for (int32_t d = 0;; ++d) {
    if (d >= kBtreeMaxLevels) too_deep();
    Node& n = path.nodes[static_cast<size_t>(d)];
    load(a, n);
    if (n.num == 0) {
      // Only an empty root has no entries; an inner node with an empty
      // first child does not occur (empty nodes are removed).
      if (d == 0) return false;
      // Fall back on the walk from the low end.
      std::array<int32_t, kMaxWidth> low;
      low.fill(static_cast<int32_t>(0x80000000u));
      int32_t s = kSeqAny;
      bool found = false;
      D1BNXT(root, std::span<const int32_t>(low.data(), static_cast<size_t>(n.lky)), s, keyout, object, found);
      seq = s;
      return found;
    }
    path.pos[static_cast<size_t>(d)] = 1;
    if (n.lev == 1) {
      std::copy_n(n.key(1), std::min<size_t>(keyout.size(), static_cast<size_t>(n.lky)), keyout.begin());
      seq = n.typ ? n.key(1)[n.lky] : 0;
      object = n.adr[0];
      set_mark(root, d, 1);
      return true;
    }
    a = n.adr[0];
  }
}

}  // namespace sets_detail

}  // namespace tabledb
