// Deleting many records of a directory at once (delete_records): the
// records and their dynamic arrays' chains are gathered first, then the
// tables' lists are joined past them and the space they held becomes
// deleted areas whose head and tail words are all that is written. Pages
// that only held deleted records are not changed, so they are neither
// written back nor kept in the rollback journal: deleting a large run of
// results writes a few pages per stretch of free space instead of every
// page the records held. The areas are those of the deleted-area list as
// the allocator keeps it (an area of more than a page takes whole pages);
// the headers of the records in the inner pages of an area of many pages
// stay as they were, and the addresses there are told deleted by the
// directory's table of such areas (DirSlot::long_areas).

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "tabledb/core/ds_state.h"

namespace tabledb {

namespace detail {
namespace {

// A record to delete, as its header tells it.
struct Doomed {
  int32_t table = 0, addr = 0, len = 0, pred = JNOADR, succ = JNOADR;
};

// A span of the space that becomes free: a deleted record, or a deleted
// area next to one in its page (ABSORBED), joined with it.
struct Span {
  int32_t wa = 0, len = 0, addr = 0;
  bool absorbed = false;
};

// Free space from word address START, LEN words, headed by ADDR.
struct Piece {
  int32_t start = 0, len = 0, addr = 0;
};

// Joins the lists of the tables past the doomed records: only the records
// that stay, before and after each stretch of doomed ones, are written.
// DOOMED is in address order.
void join_table_lists(const std::vector<Doomed>& doomed) {
  std::map<int32_t, std::vector<size_t>> by_table;
  for (size_t i = 0; i < doomed.size(); ++i) by_table[doomed[i].table].push_back(i);
  for (const auto& entry : by_table) {
    // Named, not bound: a lambda below uses the list.
    const int32_t t = entry.first;
    const std::vector<size_t>& list = entry.second;
    // The position in LIST of the doomed record at A of this table, -1 for
    // none; a table's list mostly runs in address order, so the position
    // next to NEAR is looked at first.
    auto position = [&](int32_t a, size_t near) -> int64_t {
      if (a == JNOADR) return -1;
      for (const size_t k : {near + 1, near - 1})
        if (k < list.size() && doomed[list[k]].addr == a) return static_cast<int64_t>(k);
      const auto it = std::lower_bound(list.begin(), list.end(), a, [&](size_t i, int32_t v) { return doomed[i].addr < v; });
      return it != list.end() && doomed[*it].addr == a ? it - list.begin() : -1;
    };
    int64_t words = 0;
    for (size_t k = 0; k < list.size(); ++k) {
      const Doomed& d = doomed[list[k]];
      words += d.len;
      if (position(d.pred, k) >= 0) continue;
      // The first doomed record of a stretch: its first successor that stays.
      int32_t s = d.succ;
      size_t at = k;
      for (size_t guard = 0; guard <= list.size(); ++guard) {
        const int64_t n = position(s, at);
        if (n < 0) break;
        at = static_cast<size_t>(n);
        s = doomed[list[at]].succ;
      }
      if (d.pred == JNOADR) {
        RCA(t, R_IAFST) = s;
      } else {
        W(pin_or_die(d.pred, "DSRECD") + 3) = s;
        DSPAGE(JPDT, d.pred);
      }
      if (s == JNOADR) {
        RCA(t, R_IALST) = d.pred;
      } else {
        W(pin_or_die(s, "DSRECD") + 2) = d.pred;
        DSPAGE(JPDT, s);
      }
    }
    const int32_t n = static_cast<int32_t>(list.size());
    RCA(t, R_NOREC) -= n;
    RCA(t, R_SZREC) -= static_cast<int32_t>(words);
    RCA(t, R_NDREC) += n;
    if (RCA(t, R_NOREC) <= 0) RCA(t, R_IAFST) = RCA(t, R_IALST) = JNOADR;
  }
}

// Takes the deleted areas GONE out of the list: only the areas that stay,
// before and after each stretch of them in the list, are written.
void unlink_areas(const std::vector<int32_t>& gone) {
  if (gone.empty()) return;
  std::unordered_map<int32_t, std::pair<int32_t, int32_t>> links;  // area -> (pred, succ)
  for (const int32_t y : gone) links[y] = {std::abs(area_word(y, 2)), std::abs(area_word(y, 3))};
  int32_t survivor = JNOADR;
  for (const int32_t y : gone) {
    const int32_t pred = links[y].first;
    if (links.count(pred) != 0) continue;
    int32_t s = links[y].second;
    for (size_t guard = 0; guard <= gone.size() && links.count(s) != 0; ++guard) s = links[s].second;
    put_area_word(pred, 3, s);
    put_area_word(s, 2, pred);
    survivor = s;
  }
  CTL(C_NDDIR) -= static_cast<int32_t>(gone.size());
  if (links.count(CTL(C_IADEL)) != 0) CTL(C_IADEL) = survivor;
  if (CTL(C_NDDIR) <= 0) CTL(C_IADEL) = JNOADR;
}

// The free pieces of the stretch of SPANS (consecutive, from START to END):
// the part in its first page and the part in its last, each a deleted area
// of that page, and between them the whole pages in areas of up to
// kMostAreaPages pages, cut where a span begins a page.
void pieces_of(const std::vector<Span>& spans, std::vector<Piece>& out) {
  const int32_t start = spans.front().wa, end = spans.back().wa + spans.back().len;
  auto head_at = [&](int32_t w) {
    const auto it = std::lower_bound(spans.begin(), spans.end(), w, [](const Span& s, int32_t v) { return s.wa < v; });
    if (it == spans.end() || it->wa != w) ds_error(-3, "DSRECD", {w, start});
    return std::abs(it->addr);
  };
  if (start / 4096 == (end - 1) / 4096) {
    out.push_back({start, end - start, head_at(start)});
    return;
  }
  int32_t at = start;
  if (start % 4096 != 0) {
    const int32_t next_page = (start / 4096 + 1) * 4096;
    out.push_back({start, next_page - start, head_at(start)});
    at = next_page;
  }
  const int32_t whole_end = end / 4096 * 4096;
  if (at < whole_end) {
    int32_t piece = at;
    for (const Span& s : spans) {
      if (s.wa <= piece || s.wa >= whole_end || s.wa % 4096 != 0) continue;
      if (s.wa - piece >= 4096 * kMostAreaPages) {
        out.push_back({piece, s.wa - piece, head_at(piece)});
        piece = s.wa;
      }
    }
    out.push_back({piece, whole_end - piece, head_at(piece)});
  }
  if (end % 4096 != 0) out.push_back({whole_end, end - whole_end, head_at(whole_end)});
}

}  // namespace
}  // namespace detail

using namespace detail;

namespace detail {
namespace {

// The records to delete, gathered with their chains as they are found.
class Gathered {
 public:
  Gathered() : vt_(dsBlock().dyn_var_tab) {}
  // Record A of table T (verified) and its chains.
  // (A record given twice, or a chain record in two chains, as only damage
  // makes, is gathered twice: the address order drops the second.)
  void add(int32_t t, int32_t a) {
    owners_.emplace_back(t, a);
    head(t, a);
    chain_.clear();
    chain_records(t, a, chain_);
    for (const ChainRecord& c : chain_) doomed_.push_back({vt_, c.head[0], c.head[4], c.head[1], c.head[2]});
  }
  const std::vector<std::pair<int32_t, int32_t>>& owners() const { return owners_; }
  std::vector<Doomed>& doomed() { return doomed_; }
  const std::vector<Doomed>& doomed() const { return doomed_; }

 private:
  void head(int32_t t, int32_t a) {
    int32_t w[5];
    if (!record_words(a, 5, w)) std::copy_n(words_at(pin_or_die(a, "DSRECD") + 1, 5), 5, w);
    doomed_.push_back({t, a, w[4], w[1], w[2]});
  }
  int32_t vt_;
  std::vector<std::pair<int32_t, int32_t>> owners_;
  std::vector<Doomed> doomed_;
  std::vector<ChainRecord> chain_;
};

// Whether the current directory's records can be deleted at once: a
// directory on a file whose chain table has no key index.
bool deletes_at_once() {
  const DsBlock& b = dsBlock();
  const int32_t vt = b.dyn_var_tab;
  return b.slots[b.CCDIR].UNDIR > 0 && !(vt >= 1 && vt <= CTL(C_MXTAB) && TAB(vt, T_NOKEY) > 0);
}

bool detach_gathered(const Gathered& g);
void free_gathered(Gathered& g);

// Deletes what G gathered: the key index entries of the records of keyed
// tables, in the order they were gathered (the caller's: from the end of an
// index none moves), then their lists and space at once. When the records
// of several pages cannot be had alone in the cache, before anything has
// changed, all are deleted one by one.
void delete_gathered(Gathered& g) {
  if (!detach_gathered(g)) {
    for (const auto& [t, a] : g.owners())
      if (DSRECX(a, t)) DERECD(t, a);
    return;
  }
  std::map<int32_t, int32_t> left;  // keyed table -> its entries left
  for (const auto& [t, a] : g.owners()) {
    if (TAB(t, T_NOKEY) <= 0) continue;
    const auto it = left.emplace(t, RCA(t, R_NOREC)).first;
    DSIKYD(true, TAB(t, T_NOKEY), t, it->second, a);
    --it->second;
  }
  free_gathered(g);
}

}  // namespace
}  // namespace detail

void delete_records(std::span<const std::pair<int32_t, int32_t>> records) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSRECD", {});
  refuse_read_only("DSRECD");
  if (records.empty()) return;
  const ReadOncePass once;
  dyn_resolve_ids();
  const bool paged = deletes_at_once();
  // Every record is verified first, as DSRECD verifies it.
  std::vector<std::pair<int32_t, int32_t>> owners;
  for (const auto& [t, a] : records) {
    int32_t e = 0;
    if (b.ICHCK >= 5) DSICTB(1, t, e);
    DSICAD(t, a, e);
    if (!paged) {
      DERECD(t, a);
      continue;
    }
    owners.emplace_back(t, a);
  }
  // In the caller's order (the order the keys go in), each record once.
  std::vector<std::pair<int32_t, int32_t>> sorted = owners;
  std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<std::pair<int32_t, int32_t>> once;
    for (const auto& o : owners)
      if (seen.insert(o).second) once.push_back(o);
    owners.swap(once);
  }
  Gathered g;
  for (const auto& [t, a] : owners) g.add(t, a);
  delete_gathered(g);
}

int32_t delete_records_where(std::span<const std::pair<int32_t, int32_t>> tables, int32_t value) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSRECD", {});
  refuse_read_only("DSRECD");
  const ReadOncePass once;
  dyn_resolve_ids();
  const bool paged = deletes_at_once();
  // The tables' lists walked side by side, the lowest address first.
  struct Walk {
    int32_t table, field, rec;
  };
  std::vector<Walk> walks;
  for (const auto& [t, f] : tables) {
    int32_t e = 0;
    DSICTB(1, t, e);
    check_array_field(t, f, "DSXJ");
    if (RCA(t, R_IAFST) != JNOADR && RCA(t, R_NOREC) > 0) walks.push_back({t, f, RCA(t, R_IAFST)});
  }
  Gathered g;
  std::vector<std::pair<int32_t, int32_t>> one_by_one;
  int32_t count = 0;
  while (!walks.empty()) {
    const auto w = std::min_element(walks.begin(), walks.end(), [](const Walk& x, const Walk& y) { return x.rec < y.rec; });
    const int32_t a = w->rec;
    // The header and the field's first value, read without bringing the
    // page into the cache where that can be done; else through it.
    int32_t first = 0, next = JNOADR;
    int32_t head[64];
    const int32_t at = FLD(w->field, F_IOFLD) + 1;
    if (at < 64 && record_words(a, std::max(5, at), head) && head[0] == a && head[3] == w->table) {
      first = head[at - 1];
      next = head[2];
    } else {
      if (read_array_words(w->table, a, w->field, &first, 1) < 1) first = value + 1;
      next = W(pin_or_die(a, "DSRECD") + 3);
    }
    if (first == value) {
      ++count;
      if (!paged) one_by_one.emplace_back(w->table, a);
      else g.add(w->table, a);
    }
    w->rec = next;
    if (w->rec == JNOADR) walks.erase(w);
  }
  for (const auto& [t, a] : one_by_one) DERECD(t, a);
  delete_gathered(g);
  return count;
}

namespace detail {
namespace {

// Records of more than a page are left alone in the cache by their first
// page, so that no run of cached pages holds a page of the free space but
// an area's own first page; false when one cannot be.
bool detach_gathered(const Gathered& g) {
  for (const Doomed& d : g.doomed())
    if (d.len > 4096 && !detach_run(d.addr / 32768)) return false;
  return true;
}

void free_gathered(Gathered& g) {
  DsBlock& b = dsBlock();
  std::vector<Doomed>& doomed = g.doomed();
  if (doomed.empty()) return;
  // In address order (mostly gathered so), each record once.
  auto by_address = [](const Doomed& x, const Doomed& y) { return x.addr < y.addr; };
  if (!std::is_sorted(doomed.begin(), doomed.end(), by_address)) std::sort(doomed.begin(), doomed.end(), by_address);
  doomed.erase(std::unique(doomed.begin(), doomed.end(), [](const Doomed& x, const Doomed& y) { return x.addr == y.addr; }),
               doomed.end());
  join_table_lists(doomed);

  // The space freed, in address order, with the deleted areas beside it in
  // the same page (the allocator keeps the free space of a page joined).
  std::vector<Span> spans;
  spans.reserve(doomed.size());
  int64_t freed = 0;
  for (const Doomed& d : doomed) {
    spans.push_back({d.addr / 8, d.len, d.addr, false});
    freed += d.len;
  }
  for (size_t i = 0; i + 1 < spans.size(); ++i)
    if (spans[i].wa + spans[i].len > spans[i + 1].wa) ds_error(-3, "DSRECD", {spans[i].addr, spans[i + 1].addr});
  const int32_t szdir = CTL(C_SZDIR);
  std::vector<int32_t> gone;
  std::vector<std::vector<Span>> stretches;
  for (size_t i = 0; i < spans.size();) {
    std::vector<Span> s{spans[i]};
    int32_t start = spans[i].wa, end = spans[i].wa + spans[i].len;
    ++i;
    if (start % 4096 != 0) {
      const int32_t tag = W(span_word(start / 4096, start - 1));
      const int32_t y = -tag;
      if (tag < 0 && (y / 8) / 4096 == start / 4096 && y / 8 < start && area_word(y, 1) == tag &&
          y / 8 + area_word(y, 5) == start) {
        s.insert(s.begin(), Span{y / 8, start - y / 8, y, true});
        gone.push_back(y);
        start = y / 8;
      }
    }
    for (;;) {
      while (i < spans.size() && spans[i].wa == end) {
        s.push_back(spans[i]);
        end += spans[i].len;
        ++i;
      }
      if (end % 4096 == 0 || end >= szdir) break;
      const int32_t h = area_word(8 * end + 1, 1);
      if (h >= 0 || std::abs(h) / 8 != end) break;
      const int32_t y = -h, len = area_word(y, 5);
      if ((end + len - 1) / 4096 != end / 4096) ds_error(-3, "DSRECD", {y, len});
      s.push_back(Span{end, len, y, true});
      gone.push_back(y);
      end += len;
    }
    stretches.push_back(std::move(s));
  }
  unlink_areas(gone);
  DirSlot& slot = b.slots[b.CCDIR];
  for (const int32_t y : gone) slot.long_areas.erase(y / 32768);

  // The pieces, each written as a deleted area by its head and tail.
  std::vector<Piece> pieces;
  for (const std::vector<Span>& s : stretches) pieces_of(s, pieces);
  // The records' headers are marked deleted in the pages that are written
  // anyway, all but the inner pages of the long areas.
  std::vector<std::pair<int32_t, int32_t>> inner;  // pages first..last of the long areas' insides
  for (const Piece& p : pieces)
    if (p.len > 2 * 4096) inner.emplace_back(p.start / 4096 + 1, (p.start + p.len) / 4096 - 2);
  for (const Span& sp : spans) {
    const int32_t page = sp.wa / 4096;
    const auto it = std::upper_bound(inner.begin(), inner.end(), std::make_pair(page, JMXINT));
    if (it != inner.begin() && page <= std::prev(it)->second) continue;
    put_span_word(page, sp.wa, -sp.addr);
  }
  int32_t longest = 0;
  for (const Piece& p : pieces) {
    const int32_t x = p.addr;
    put_area_word(x, 1, -x);
    put_area_word(x, 5, p.len);
    put_span_word(p.start / 4096, static_cast<int64_t>(p.start) + p.len - 1, -x);
    longest = std::max(longest, p.len);
    if (p.len > 4096) slot.long_areas[p.start / 4096] = p.len / 4096;
  }
  // Linked in address order at the list's head, so that the allocator
  // takes them from the first.
  const int32_t head = CTL(C_IADEL);
  const int32_t after = head == JNOADR ? JNOADR : std::abs(area_word(head, 3));
  const int32_t first = pieces.front().addr, last = pieces.back().addr;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const int32_t x = pieces[k].addr;
    put_area_word(x, 2, k > 0 ? pieces[k - 1].addr : head == JNOADR ? last : head);
    put_area_word(x, 3, k + 1 < pieces.size() ? pieces[k + 1].addr : head == JNOADR ? first : after);
  }
  if (head != JNOADR) {
    put_area_word(head, 3, first);
    put_area_word(after, 2, last);
  }
  CTL(C_IADEL) = first;
  CTL(C_NDDIR) += static_cast<int32_t>(pieces.size());
  CTL(C_SDDIR) += static_cast<int32_t>(freed);
  CTL(C_MXDEL) = std::max(CTL(C_MXDEL), longest);
  // The inner pages of the long areas are of no use in the cache.
  for (const Piece& p : pieces)
    if (p.len > 4096)
      for (int32_t q = p.start / 4096 + 1; q < (p.start + p.len) / 4096 - 1; ++q) drop_clean_page(q);
}

}  // namespace
}  // namespace detail

}  // namespace tabledb
