// The segment directory: a B-tree kept in the records at a buffer's end.

#include "graphics/kernel/store/directory.h"

#include <algorithm>

#include "graphics/kernel/core/core.h"
#include "platform/words/word_registry.h"

namespace gkernel::store {

namespace pw = platform::words;

namespace {
// Where a damaged buffer's access lands while the fatal report runs.
int32_t scratch_word = 0;
}  // namespace

// The length comes from header word 3. If it is below 76 or beyond the span, the span's own size
// takes its place, so that the range check in word() still holds after the error.
Directory::Directory(int32_t buffer) : buffer_(buffer), words_(pw::lookup(buffer)) {
  length_ = words_.size() >= 3 ? words_[2] : 0;
  if (length_ < 76 || static_cast<std::size_t>(length_) > words_.size()) {
    length_ = static_cast<int32_t>(words_.size());
    G1ERR(194, 0);
  }
}

// Word numbers start at 1. The 64-bit index lets a wild offset be checked before it is cut down,
// and a bad one lands on a scratch word, zeroed each time so that nothing written there is read
// back.
int32_t& Directory::word(int64_t k) {
  if (k < 1 || k > length_) {
    G1ERR(194, length_ - 4);
    scratch_word = 0;
    return scratch_word;
  }
  return words_[static_cast<std::size_t>(k - 1)];
}

int32_t Directory::control(int k) { return c(k); }

// Takes a record from the free list if there is one, otherwise moves the low end c(3) down by n
// words. From c(3) = 0 a record of n words starts at 1 - n. The free list holds nodes alone, and
// create() empties it before taking the header, so a reused record has the right size.
int32_t Directory::take_record(int32_t n) {
  const int32_t free = c(2);
  if (free != 0) {
    c(2) = rec(free, 2);
    return free;
  }
  c(3) -= n;
  return c(3) + 1;
}

int32_t Directory::checked_count(int32_t node) {
  const int32_t n = rec(node, 4);
  if (n < 0 || n > kNodeEntries) G1ERR(194, length_ - 4);
  // Keeps the loops over entries within the node even when the stored count is damaged.
  return std::clamp(n, 0, kNodeEntries);
}

void Directory::create() {
  c(2) = 0;
  c(3) = 0;
  const int32_t h = take_record(kHeaderWords);
  const int32_t t = take_record(kNodeWords);
  // Header and root link to each other as a ring, forward in word 1 and back in word 2. Header
  // word 6 names the root, which starts as an empty leaf at level 1.
  rec(h, 1) = t;
  rec(h, 2) = t;
  rec(h, 4) = 1;
  rec(h, 5) = 1;
  rec(h, 6) = t;
  c(1) = h;
  rec(t, 1) = h;
  rec(t, 2) = h;
  rec(t, 3) = 1;
  rec(t, 4) = 0;
}

// Puts the node at the front of the ring: h, t becomes h, node, t. The old first node is read
// before the header's link is changed.
void Directory::link_after_header(int32_t node) {
  const int32_t h = c(1);
  const int32_t first = rec(h, 1);
  rec(node, 1) = first;
  rec(node, 2) = h;
  rec(first, 2) = node;
  rec(h, 1) = node;
}

void Directory::unlink(int32_t node) {
  const int32_t fwd = rec(node, 1), back = rec(node, 2);
  rec(back, 1) = fwd;
  rec(fwd, 2) = back;
}

// Walks from the root to a leaf and leaves path_, leaf_, position_ and found_ for the methods that
// change the tree. They hold until the tree changes.
bool Directory::search(int32_t key) {
  int32_t node = rec(c(1), 6);
  depth_ = 0;
  for (;;) {
    // Stops a descent that a damaged child link would keep going for ever.
    if (depth_ >= static_cast<int32_t>(path_.size())) {
      G1ERR(194, length_ - 4);
      return false;
    }
    const int32_t count = checked_count(node);
    const int32_t level = rec(node, 3);
    int32_t entry = 0;
    if (count >= 2) {
      // Finds the last entry whose key is not above the one sought, or entry 1 if all are above.
      // Keys 10, 20, 30 and key 25: mid 2 sets lo to 2, mid 3 sets d to 2, and entry 2 is chosen.
      int32_t lo = 1, hi = count + 1, d = count;
      while (lo < d) {
        const int32_t mid = (lo + hi) / 2;
        if (key < key_of(node, mid)) {
          hi = mid;
          d = mid - 1;
        } else {
          lo = mid;
        }
      }
      entry = lo;
    } else if (count == 1) {
      entry = 1;
    }
    path_[static_cast<std::size_t>(depth_)] = {node, count, entry};
    ++depth_;
    if (count == 0 || level <= 1) {
      leaf_ = node;
      found_ = count > 0 && key_of(node, entry) == key;
      // The entry found, or the one after which the key belongs; 0 puts it before the first.
      position_ = count == 0 ? 0 : (found_ || key > key_of(node, entry) ? entry : 0);
      return found_;
    }
    node = data_of(node, entry);
  }
}

bool Directory::get(int32_t key, int32_t& value) {
  if (!search(key)) return false;
  value = data_of(leaf_, position_);
  return true;
}

bool Directory::put(int32_t key, int32_t value) {
  // Replaces the value of an existing key; a missing key is not added.
  if (!search(key)) return false;
  data_of(leaf_, position_) = value;
  return true;
}

void Directory::insert_at(int32_t node, int32_t after, int32_t key, int32_t data) {
  const int32_t count = checked_count(node);
  // Runs from the top down so that no entry is overwritten before it has moved. The caller makes
  // sure that the node has room.
  for (int32_t e = count; e > after; --e) {
    key_of(node, e + 1) = key_of(node, e);
    data_of(node, e + 1) = data_of(node, e);
  }
  key_of(node, after + 1) = key;
  data_of(node, after + 1) = data;
  rec(node, 4) = count + 1;
}

void Directory::split(int level) {
  const Level at = path_[static_cast<std::size_t>(level)];
  const int32_t node = at.node;
  const int32_t count = checked_count(node);
  // The lower half gets the odd entry: 7 entries split into 4 and 3.
  const int32_t h = (count + 1) / 2;
  const int32_t node_level = rec(node, 3);
  auto fill = [&](int32_t to, int32_t from_entry, int32_t n) {
    for (int32_t e = 1; e <= n; ++e) {
      key_of(to, e) = key_of(node, from_entry + e - 1);
      data_of(to, e) = data_of(node, from_entry + e - 1);
    }
    rec(to, 3) = node_level;
    rec(to, 4) = n;
  };
  // The root keeps its place, so header word 6 stays right. Both halves move to new nodes before
  // its entries are overwritten, and the tree grows by one level.
  if (level == 0) {
    const int32_t a = take_record(kNodeWords);
    const int32_t b = take_record(kNodeWords);
    fill(a, 1, h);
    fill(b, h + 1, count - h);
    link_after_header(a);
    link_after_header(b);
    rec(node, 3) = node_level + 1;
    rec(node, 4) = 2;
    // Lies below the keys in use, so a key smaller than the rest still goes down the first child.
    key_of(node, 1) = -1;
    data_of(node, 1) = a;
    key_of(node, 2) = key_of(b, 1);
    data_of(node, 2) = b;
    return;
  }
  const int32_t b = take_record(kNodeWords);
  fill(b, h + 1, count - h);
  rec(node, 4) = h;
  link_after_header(b);
  const Level parent = path_[static_cast<std::size_t>(level - 1)];
  insert_at(parent.node, parent.entry, key_of(b, 1), b);
  // A parent is split as soon as it fills, so it has room when the next child is added.
  if (checked_count(parent.node) >= kNodeEntries) split(level - 1);
}

int32_t Directory::insert(int32_t key, int32_t data, bool search_first) {
  // Without this search the caller must have just searched for the same key, since leaf_ and
  // position_ are used as they stand.
  if (search_first) search(key);
  const int32_t top = c(3);
  if (checked_count(leaf_) >= kNodeEntries) {
    split(depth_ - 1);
    // The split moved entries, so the old path and position no longer hold.
    search(key);
  }
  insert_at(leaf_, position_, key, data);
  // The words by which the records grew; 0 if free records were enough.
  return top - c(3);
}

void Directory::remove_at(int level, int32_t entry) {
  const int32_t node = path_[static_cast<std::size_t>(level)].node;
  const int32_t count = checked_count(node);
  if (entry < 1 || entry > count) return;
  for (int32_t e = entry; e < count; ++e) {
    key_of(node, e) = key_of(node, e + 1);
    data_of(node, e) = data_of(node, e + 1);
  }
  rec(node, 4) = count - 1;
  if (count - 1 > 0) {
    // When the first key goes, an inner node gets -1 again as its lower bound. A leaf passes its
    // new first key up to the parent, except under entry 1, whose key has to stay -1.
    if (entry == 1) {
      if (rec(node, 3) > 1) {
        key_of(node, 1) = -1;
      } else if (level > 0) {
        const Level parent = path_[static_cast<std::size_t>(level - 1)];
        if (parent.entry > 1) key_of(parent.node, parent.entry) = key_of(node, 1);
      }
    }
    return;
  }
  // The root is never freed; when empty it becomes a leaf again.
  if (level == 0) {
    rec(node, 3) = 1;
    return;
  }
  // Unlinked first, because word 2, the back link, then serves as the link of the free list. The
  // parent loses its entry for the node, which may empty it in turn.
  unlink(node);
  rec(node, 2) = c(2);
  c(2) = node;
  remove_at(level - 1, path_[static_cast<std::size_t>(level - 1)].entry);
}

void Directory::remove() {
  // Needs a successful search just before; clearing found_ makes a second call do nothing.
  if (!found_ || depth_ == 0) return;
  remove_at(depth_ - 1, position_);
  found_ = false;
}

// The most words an insert can need: one new node per level and one more when the root splits,
// less the free records. Height 2 with one free record gives 2 - 1 + 1 = 2 nodes. The count stops
// above the height, so a circular free list cannot hang it.
int32_t Directory::reserve() {
  const int32_t height = rec(rec(c(1), 6), 3);
  int32_t count = 0;
  for (int32_t r = c(2); r != 0 && count <= height; r = rec(r, 2)) ++count;
  return count > height ? 0 : (height - count + 1) * kNodeWords;
}

// Goes through the children from left to right, so the pairs come out in rising key order; the
// depth check stops a loop in damaged links.
void Directory::collect(int32_t node, int32_t depth, std::vector<std::array<int32_t, 2>>& out) {
  if (depth >= static_cast<int32_t>(path_.size())) {
    G1ERR(194, length_ - 4);
    return;
  }
  const int32_t count = checked_count(node);
  const bool leaf = rec(node, 3) <= 1;
  for (int32_t e = 1; e <= count; ++e) {
    if (leaf)
      out.push_back({key_of(node, e), data_of(node, e)});
    else
      collect(data_of(node, e), depth + 1, out);
  }
}

std::vector<std::array<int32_t, 2>> Directory::entries() {
  std::vector<std::array<int32_t, 2>> out;
  collect(rec(c(1), 6), 0, out);
  return out;
}

bool Directory::next_at_or_above(int32_t from, int32_t& key, int32_t& data) {
  const auto all = entries();
  // Relies on that order. The whole tree is read on each call, and key and data stay untouched
  // when no key is high enough.
  const auto it = std::lower_bound(all.begin(), all.end(), from,
                                   [](const std::array<int32_t, 2>& e, int32_t k) { return e[0] < k; });
  if (it == all.end()) return false;
  key = (*it)[0];
  data = (*it)[1];
  return true;
}

}  // namespace gkernel::store
