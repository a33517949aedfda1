// DS codes, parameters, initialisation, and the page cache of the DS block.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/env.h"
#include "platform/sys/sync.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

struct Code {
  const char* name;
  int32_t value;
};
constexpr Code kCodes[] = {
    {"JNONE", -2},   {"JNOADR", -1},  {"JPUT", 1},     {"JGET", 2},     {"JINS", 3},     {"JREM", 4},
    {"JAPP", 6},     {"JIARR", 1},    {"JRARR", 2},    {"JDARR", 3},    {"JALLNX", 11},  {"JALLPV", 12},
    {"JINIT", 21},   {"JAPPL", 22},   {"JSTOFF", 31},  {"JSTON", 32},   {"JSTONL", 33},  {"JSTONR", 34},
    {"JFORWD", 35},  {"JREVER", 36},  {"JPF", 41},     {"JPRT", 42},    {"JPRDT", 43},   {"JPDT", 44},
    {"JPT", 45},     {"JCOMON", 51},  {"JPARAM", 52},  {"JNEW", 53},    {"JOLD", 54},    {"JNEWRW", 55},
    {"JOLDRW", 56},  {"JOLDR", 57},   {"JSCR", 58},    {"JICHCK", 61},  {"JIEUNI", 62},  {"JIDUNI", 63},
    {"JFALMD", 64},  {"JFIOMD", 65},  {"JFSWMD", 66},  {"JFIODP", 67},  {"JFSWDP", 68},  {"JIVAR", 101},
    {"JIARF", 102},  {"JIARV", 103},  {"JIARD", 104},  {"JIKEY", 105},  {"JIAKY", 106},  {"JIAK2", 107},
    {"JAVAR", 108},  {"JAARF", 109},  {"JAARV", 110},  {"JAARD", 111},  {"JAKEY", 112},  {"JAAKY", 113},
    {"JAAK2", 114},  {"JRVAR", 115},  {"JRARF", 116},  {"JRARV", 117},  {"JRARD", 118},  {"JDVAR", 119},
    {"JDARF", 120},  {"JDARV", 121},  {"JDARD", 122},  {"JCVAF", 123},  {"JCVAV", 124},  {"JCAFF", 125},
    {"JCAVF", 126},  {"JCKEY", 127},  {"JCARD", 128},  {"JMXINT", 2147483647},
};
static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == 70);

int32_t age_of(int32_t stamp) {
  const int32_t now = dsBlock().TIMEC;
  int64_t age = static_cast<int64_t>(now) - stamp;
  if (age < 0) age += 2147483647;
  return static_cast<int32_t>(std::min<int64_t>(age, 2147483647));
}

// The first page of from..to-1 that DSIPAL may take at once (free and not
// fixed), -1 for none; from the bits of the free pages, one word of 64
// pages at a time and words without a free page skipped by their summary.
int32_t first_free(const DsBlock& b, int32_t from, int32_t to) {
  if (from >= to) return -1;
  const uint64_t* bits = b.free_bits.data();
  const uint64_t* words = b.free_words.data();
  const int32_t last = (to - 1) >> 6;
  int32_t i = from >> 6;
  uint64_t w = bits[i] & (~uint64_t{0} << (from & 63));
  while (w == 0) {
    // The next word with a free page, from the summary.
    ++i;
    if (i > last) return -1;
    int32_t s = i >> 6;
    uint64_t sw = words[s] & (~uint64_t{0} << (i & 63));
    while (sw == 0) {
      ++s;
      if ((s << 6) > last) return -1;
      sw = words[s];
    }
    i = (s << 6) + __builtin_ctzll(sw);
    if (i > last) return -1;
    w = bits[i];
  }
  const int32_t d = (i << 6) + __builtin_ctzll(w);
  return d < to ? d : -1;
}

// Sets the bits of the free pages from the page table.
void rebuild_free_bits(DsBlock& b) {
  std::fill(b.free_bits.begin(), b.free_bits.end(), 0);
  std::fill(b.free_words.begin(), b.free_words.end(), 0);
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (b.ALPAG[d] == 0 && b.FXPAG[d] <= 0) page_changed(d);
}

constexpr int32_t kGroup = 64;

// Key of a replaceable page (owned by a directory, the start of a run, not
// fixed): its stamp, less 2147483647 when the stamp is above the clock
// (given before the clock wrapped); the oldest page has the smallest key.
inline bool replaceable(const DsBlock& b, int32_t d) {
  return b.ALPAG[d] > 0 && b.TMPAG[d] > 0 && b.FXPAG[d] <= 0;
}
inline int64_t key_of(int32_t t, int32_t now) { return t > now ? static_cast<int64_t>(t) - 2147483647 : t; }

// The first page of the smallest key in from..to-1 into (key, page), when
// smaller than the key held.
void oldest_in(const DsBlock& b, int32_t from, int32_t to, int64_t& key, int32_t& page) {
  for (int32_t d = from; d < to; ++d) {
    if (!replaceable(b, d)) continue;
    const int64_t k = key_of(b.TMPAG[d], b.TIMEC);
    if (k < key) {
      key = k;
      page = d;
    }
  }
}

// The group's oldest page, kept until a page of the group changes. A group
// holding a stamp given before the clock wrapped is not kept: its key
// changes when the clock passes that stamp.
void group_oldest(DsBlock& b, int32_t g, int64_t& key, int32_t& page) {
  if (b.group_valid[g]) {
    if (b.group_page[g] >= 0 && b.group_key[g] < key) {
      key = b.group_key[g];
      page = b.group_page[g];
    }
    return;
  }
  const int32_t from = g * kGroup, to = std::min(b.MXPAG, from + kGroup);
  int64_t k = INT64_MAX;
  int32_t p = -1;
  bool wrapped = false;
  for (int32_t d = from; d < to; ++d) wrapped = wrapped || (replaceable(b, d) && b.TMPAG[d] > b.TIMEC);
  oldest_in(b, from, to, k, p);
  b.group_key[g] = k;
  b.group_page[g] = p;
  b.group_valid[g] = wrapped ? 0 : 1;
  if (p >= 0 && k < key) {
    key = k;
    page = p;
  }
}

// The oldest replaceable page of the cache pages before TO (their groups),
// the first one found on equal ages looking from START round them; -1 for
// none. Only the groups changed since the last search are looked at page
// by page.
int32_t oldest_page(int32_t start, int32_t to) {
  DsBlock& b = dsBlock();
  const int32_t m = std::min(b.MXPAG, to);
  if (start >= m) start = 0;
  const int32_t g0 = start / kGroup, ng = (m + kGroup - 1) / kGroup;
  int64_t key = INT64_MAX;
  int32_t page = -1;
  oldest_in(b, start, std::min(m, (g0 + 1) * kGroup), key, page);
  for (int32_t g = g0 + 1; g < ng; ++g) group_oldest(b, g, key, page);
  for (int32_t g = 0; g < g0; ++g) group_oldest(b, g, key, page);
  oldest_in(b, g0 * kGroup, start, key, page);
  return page;
}

}  // namespace

DirView view_of(int32_t slot) {
  DsBlock& b = dsBlock();
  DirView v;
  const DirSlot& s = b.slots[slot];
  v.dct = s.CMDIR;
  v.mxtab = W(v.dct + 1);
  v.mxfld = W(v.dct + 2);
  v.np = s.MSDIR / 4096;
  v.tab = v.dct + 1;
  v.fld = v.dct + 29LL * v.mxtab - 1;
  v.rca = v.fld + 31LL * v.mxfld + 21;
  v.dba = v.rca + 10LL * v.mxtab + 10;
  v.cma = v.dba + v.np;
  return v;
}

void DSICDR(int32_t islot) {
  DsBlock& b = dsBlock();
  keys_changed();
  if (islot <= 0 || islot > b.MCDIR || b.slots[islot].IDDIR == 0) {
    b.CCDIR = 0;
    b.cur = DirView{JNOPOS, JNOPOS, JNOPOS, JNOPOS, JNOPOS, JNOPOS, 0, 0, 0};
    return;
  }
  b.CCDIR = islot;
  b.cur = view_of(islot);
}

void cache_table_changed() {
  DsBlock& b = dsBlock();
  std::fill(b.group_valid.begin(), b.group_valid.end(), 0);
  rebuild_free_bits(b);
}

int32_t cache_page_of(int64_t pos) { return static_cast<int32_t>((pos - 1) / 4096); }

void touch(int32_t d) {
  DsBlock& b = dsBlock();
  if (b.TIMEC >= 2147483647) {
    b.TIMEC = 1;
    cache_table_changed();
  } else {
    b.TIMEC += 1;
  }
  b.TMPAG[d] = b.TIMEC;
  page_changed(d);
}

namespace {

// The file records of the run that starts at cache page d (a data page of
// `slot`): the first in REC, their number in N; REC JNOPOS when the run has
// none to write (a scratch directory, a directory opened read-only).
void run_records(int32_t slot, int32_t d, int32_t& rec, int32_t& n, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  rec = JNOPOS;
  n = 0;
  const int64_t pos = 4096LL * d + 1;
  const int32_t addr = std::abs(W(pos));
  const int32_t page = addr / 32768;
  const int32_t len = W(pos + 4);
  // The span's pages, as many as the cache holds of them: the first page
  // of a deleted area of many pages may be held alone.
  const int32_t npg = std::min(len > 4096 ? (len - 1) / 4096 + 1 : 1, cached_run_pages(d));
  DirView v = view_of(slot);
  if (page < 0 || page >= v.np) {
    ierr = -3;
    return;
  }
  const int32_t r = W(v.dba + 1 + page);
  if (r == JNOPOS || b.slots[slot].UNDIR <= 0) return;
  // A directory opened read-only never writes its file, also not when a
  // page changed in the cache (a sort of an index) is replaced.
  if (b.slots[slot].DOSTA == JOLDR) return;
  rec = r;
  n = npg;
}

}  // namespace

int32_t cached_run_pages(int32_t d) {
  const DsBlock& b = dsBlock();
  int32_t n = 1;
  while (d + n < b.MXPAG && b.TMPAG[d + n] < 0 && b.ALPAG[d + n] == b.ALPAG[d]) ++n;
  return n;
}

bool detach_run(int32_t page) {
  DsBlock& b = dsBlock();
  if (page < 0 || page >= b.cur.np || CMA(page) == JNOPOS) return true;
  const int64_t pos = CMA(page);
  const int32_t d = cache_page_of(pos);
  const int32_t n = cached_run_pages(d);
  if (n <= 1) return true;
  // A directory without a file has its pages in the cache only.
  if (b.slots[b.CCDIR].UNDIR <= 0) return false;
  if (b.CDPAG[d] < 0) {
    int32_t ierr = 0;
    const int32_t pages[1] = {d};
    write_runs(b.CCDIR, pages, ierr);
    if (ierr != 0) return false;
  }
  DSIPFR(n - 1, b.CCDIR, pos + 4096);
  return true;
}

void drop_clean_page(int32_t page) {
  DsBlock& b = dsBlock();
  if (page < 0 || page >= b.cur.np || CMA(page) == JNOPOS || b.slots[b.CCDIR].UNDIR <= 0) return;
  const int64_t pos = CMA(page);
  const int32_t d = cache_page_of(pos);
  if (b.CDPAG[d] < 0 || b.FXPAG[d] > 0) return;
  DSIPFR(cached_run_pages(d), b.CCDIR, pos);
  CMA(page) = JNOPOS;
}

namespace {

// The most runs that one flush of the journal covers when dirty pages are
// written ahead of their replacement.
constexpr size_t kWriteBatch = 1024;

// The oldest dirty, unpinned data runs of SLOT, at most kWriteBatch, the
// run at cache page FIRST among them: written together when FIRST is to
// be replaced, so that the journal is flushed once for all of them.
std::vector<int32_t> dirty_batch(int32_t slot, int32_t first) {
  DsBlock& b = dsBlock();
  std::vector<std::pair<int64_t, int32_t>> found;
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (d != first && b.ALPAG[d] == slot && b.TMPAG[d] > 0 && b.CDPAG[d] < 0 && b.FXPAG[d] <= 0)
      found.emplace_back(key_of(b.TMPAG[d], b.TIMEC), d);
  const size_t keep = std::min(found.size(), kWriteBatch - 1);
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(keep), found.end());
  std::vector<int32_t> pages{first};
  for (size_t i = 0; i < keep; ++i) pages.push_back(found[i].second);
  return pages;
}

}  // namespace

// Whether the run that starts at cache page d (a data page of `slot`)
// holds other words than its file records: a page that has no record yet,
// or that cannot be read back, counts as different.
bool run_differs_from_file(int32_t slot, int32_t d) {
  int32_t rec = JNOPOS, n = 0, ierr = 0;
  run_records(slot, d, rec, n, ierr);
  if (ierr != 0 || rec == JNOPOS || n <= 0) return true;
  std::vector<int32_t> file(4096);
  for (int32_t k = 0; k < n; ++k) {
    int32_t st = 0;
    base::DIRRWR("R", dsBlock().slots[slot].UNDIR, rec + k, std::span<int32_t>(file), 4096, st);
    if (st != 0 || !std::equal(file.begin(), file.end(), &W(4096LL * (d + k) + 1))) return true;
  }
  return false;
}

// Writes the run that starts at cache page d (a data page of `slot`) to
// its file records.
void write_run(int32_t slot, int32_t d, int32_t& ierr) {
  DsBlock& b = dsBlock();
  int32_t rec = JNOPOS, n = 0;
  run_records(slot, d, rec, n, ierr);
  if (ierr != 0 || rec == JNOPOS) return;
  // The saved images of these records go to the journal first.
  ierr = journal_protect(b.slots[slot].UNDIR, b.slots[slot].IDDIR, rec, n);
  if (ierr != 0) return;
  platform::sys::crash_point("tabledb.write");
  b.slots[slot].written_since_save = true;
  DSIWRR(b.slots[slot].UNDIR, rec, n, 4096LL * d + 1, ierr);
}

void write_runs(int32_t slot, std::span<const int32_t> pages, int32_t& ierr, const char* site) {
  DsBlock& b = dsBlock();
  ierr = 0;
  // The records of each run, in the order of the file.
  std::vector<std::array<int32_t, 3>> runs;  // record, count, cache page
  runs.reserve(pages.size());
  for (const int32_t d : pages) {
    int32_t rec = JNOPOS, n = 0;
    run_records(slot, d, rec, n, ierr);
    if (ierr != 0) return;
    runs.push_back({rec, n, d});
  }
  std::sort(runs.begin(), runs.end());
  const int32_t unit = b.slots[slot].UNDIR;
  // Every saved image first, flushed once; then the writes.
  for (const auto& [rec, n, d] : runs) {
    if (rec == JNOPOS) continue;
    ierr = journal_protect(unit, b.slots[slot].IDDIR, rec, n, false);
    if (ierr != 0) return;
  }
  ierr = journal_sync(unit);
  if (ierr != 0) return;
  for (const auto& [rec, n, d] : runs) {
    if (site != nullptr) platform::sys::crash_point(site);
    if (rec != JNOPOS) {
      platform::sys::crash_point("tabledb.write");
      b.slots[slot].written_since_save = true;
      DSIWRR(unit, rec, n, 4096LL * d + 1, ierr);
      if (ierr != 0) return;
    }
  }
  // Each write has left the unit's buffer and reported its own failure
  // (DSIWRR): only now do the runs count as written.
  for (const auto& run : runs) b.CDPAG[run[2]] = 1;
}

void DSIPAL(bool report, int32_t npages, int32_t owner, int32_t dirty, int32_t page, int64_t& ipos,
            int32_t& ierr) {
  (void)page;
  DsBlock& b = dsBlock();
  ierr = 0;
  ipos = JNOPOS;
  const int32_t m = b.MXPAG;
  int32_t start = (b.RBPAG >= m || b.RBPAG < 0) ? 0 : b.RBPAG;
  int32_t nfree = 0, nuse = 0;
  int32_t chosen = -1;
  int32_t best = -1, bestage = -1;
  if (npages == 1) {
    // The same choice as the scan below, for the most frequent request:
    // the first free page from the start (the scan ends there), else the
    // oldest unpinned data page that starts a run, the first one found on
    // equal ages, from the summaries of the groups of pages (oldest_page),
    // so that a miss in a full cache does not look at every page.
    // A new page of a file's directory stays in the cache pages already
    // used once they reach the bound: a free one of them, else the oldest
    // page (written first when it is dirty, with the oldest dirty pages of
    // its directory). A directory without a file cannot write its pages
    // and takes fresh ones as before.
    if ((dirty < 0 || b.read_once > 0) && owner > 0 && b.new_page_frames > 0 && b.frames_used >= b.new_page_frames) {
      chosen = first_free(b, 0, std::min(b.frames_used, m));
      if (chosen < 0) best = oldest_page(start, b.frames_used);
    }
    if (chosen < 0 && best < 0) {
      chosen = first_free(b, start, m);
      if (chosen < 0) chosen = first_free(b, 0, start);
      if (chosen < 0) best = oldest_page(start, m);
    }
  }
  for (int32_t i = 0; i < m && npages > 1; ++i) {
    int32_t d = (start + i) % m;
    if (d == 0) nfree = nuse = 0;  // a run never wraps
    const int32_t o = b.ALPAG[d];
    if (o < 0 || b.FXPAG[d] > 0) {
      nfree = nuse = 0;
      continue;
    }
    if (o == 0) {
      ++nfree;
      ++nuse;
    } else {
      nfree = 0;
      ++nuse;
    }
    if (nfree >= npages) {
      chosen = d - npages + 1;
      break;
    }
    if (nuse >= npages) {
      int32_t first = d - npages + 1;
      if (b.TMPAG[first] > 0 && b.ALPAG[first] > 0) {
        int32_t age = age_of(b.TMPAG[first]);
        if (age > bestage) {
          bestage = age;
          best = first;
        }
      }
    }
  }
  if (chosen < 0) chosen = best;
  if (chosen < 0) {
    if (report) {
      DSDMPW(b.IDUNI, 0);
      ds_error(-10, "DSIPAL", {static_cast<int32_t>(std::min<int64_t>(4096LL * npages, JMXINT))});
    }
    ierr = -10;
    return;
  }
  // Evict what the chosen pages hold.
  for (int32_t d = chosen; d < chosen + npages; ++d) {
    if (b.ALPAG[d] == 0) continue;
    if (b.TMPAG[d] > 0) {
      const int32_t slot = b.ALPAG[d];
      if (b.CDPAG[d] < 0) {
        // The oldest dirty runs of the directory are written with it, so
        // that the replacements that follow find them clean.
        int32_t e = 0;
        write_runs(slot, dirty_batch(slot, d), e);
        if (e != 0) {
          ierr = e;
          return;
        }
      }
      DirView v = view_of(slot);
      const int32_t addr = std::abs(W(4096LL * d + 1));
      const int32_t pg = addr / 32768;
      if (pg >= 0 && pg < v.np) W(v.cma + 1 + pg) = JNOPOS;
    }
  }
  int32_t owned = 0;
  for (int32_t d = chosen; d < chosen + npages; ++d)
    if (b.ALPAG[d] != 0) ++owned;
  for (int32_t d = chosen; d < chosen + npages; ++d) {
    b.ALPAG[d] = owner;
    b.FXPAG[d] = 0;
    b.CDPAG[d] = dirty;
    b.TMPAG[d] = d == chosen ? b.TIMEC : -b.TIMEC;
    page_changed(d);
  }
  // The tail of a run cut by the chosen one is freed (its first page went).
  int32_t freed = 0;
  for (int32_t d = chosen + npages; d < m && b.TMPAG[d] < 0 && b.ALPAG[d] > 0; ++d) {
    b.ALPAG[d] = b.FXPAG[d] = b.CDPAG[d] = b.TMPAG[d] = 0;
    page_changed(d);
    ++freed;
  }
  b.NOPAG += npages - owned - freed;
  b.RBPAG = chosen + npages;
  b.frames_used = std::max(b.frames_used, chosen + npages);
  ipos = 4096LL * chosen + 1;
}

void DSIPFR(int32_t npages, int32_t owner, int64_t ipos) {
  DsBlock& b = dsBlock();
  if (npages > 0) {
    int32_t d0 = cache_page_of(ipos);
    for (int32_t d = d0; d < d0 + npages && d < b.MXPAG; ++d) {
      if (b.ALPAG[d] != 0) --b.NOPAG;
      b.ALPAG[d] = b.FXPAG[d] = b.CDPAG[d] = b.TMPAG[d] = 0;
      page_changed(d);
    }
    return;
  }
  for (int32_t d = 0; d < b.MXPAG; ++d) {
    if (b.ALPAG[d] == owner || b.ALPAG[d] == -owner) {
      --b.NOPAG;
      b.ALPAG[d] = b.FXPAG[d] = b.CDPAG[d] = b.TMPAG[d] = 0;
      page_changed(d);
    }
  }
}

bool let_go_pages(int32_t first, int32_t n) {
  DsBlock& b = dsBlock();
  if (b.slots[b.CCDIR].UNDIR <= 0) return false;
  for (int32_t q = first; q < first + n && q < b.cur.np; ++q)
    if (CMA(q) != JNOPOS && b.FXPAG[cache_page_of(CMA(q))] > 0) return false;
  for (int32_t q = first; q < first + n && q < b.cur.np; ++q) {
    if (CMA(q) == JNOPOS) continue;
    const int32_t d = cache_page_of(CMA(q));
    if (b.CDPAG[d] < 0) {
      int32_t ierr = 0;
      const int32_t pages[1] = {d};
      write_runs(b.CCDIR, pages, ierr);
      if (ierr != 0) return false;
    }
    drop_clean_page(q);
  }
  return true;
}

int64_t DSIPIN(int32_t& iarec, int32_t length) {
  DsBlock& b = dsBlock();
  ++b.ACPAG;
  const bool raw = iarec < 0;
  if (raw) iarec = -iarec;
  const int32_t p = iarec / 32768;
  const int32_t off = (iarec / 8) % 4096;
  if (b.CCDIR <= 0 || p >= b.cur.np) return JNOPOS;
  int32_t c = CMA(p);
  if (c != JNOPOS) {
    // A record of more than a page whose first page alone is held (read
    // as the page of a span, say) is read whole again.
    if (raw || off > 4091 || W(c + off + 4) <= 4096 || W(c + off) != iarec ||
        cached_run_pages(cache_page_of(c)) > (W(c + off + 4) - 1) / 4096 ||
        !let_go_pages(p, (W(c + off + 4) - 1) / 4096 + 1) || CMA(p) != JNOPOS)
      return c - 1 + off;
  }
  ++b.FLPAG;
  const int32_t slot = b.CCDIR;
  const int32_t rec = DBA(p);
  if (rec == JNOPOS || b.slots[slot].UNDIR <= 0) return JNOPOS;
  int32_t n = std::max(1, (length - 1) / 4096 + 1);
  int64_t ipos = 0;
  int32_t ierr = 0;
  DSIPAL(true, n, slot, 1, p, ipos, ierr);
  if (ierr != 0) return JNOPOS;
  DSIRDR(b.slots[slot].UNDIR, rec, n, ipos, ierr);
  if (ierr != 0) {
    DSIPFR(n, slot, ipos);
    return JNOPOS;
  }
  CMA(p) = static_cast<int32_t>(ipos);
  if (raw) return ipos - 1 + off;
  // A record of more than a page comes in whole; a deleted area only by
  // its first page (its words are reached page by page), and so does an
  // address that no record has (stale: its length word is no length).
  const int32_t len = W(ipos + off + 4);
  const int32_t need = len > 4096 && W(ipos + off) == iarec ? (len - 1) / 4096 + 1 : 1;
  if (need < n) {
    DSIPFR(n - need, slot, ipos + 4096LL * need);
  } else if (need > n) {
    DSIPFR(n, slot, ipos);
    CMA(p) = JNOPOS;
    DSIPAL(true, need, slot, 1, p, ipos, ierr);
    if (ierr != 0) return JNOPOS;
    DSIRDR(b.slots[slot].UNDIR, rec, need, ipos, ierr);
    if (ierr != 0) {
      DSIPFR(need, slot, ipos);
      return JNOPOS;
    }
    CMA(p) = static_cast<int32_t>(ipos);
  }
  return ipos - 1 + off;
}

namespace {

void drop_view() {
  DsBlock& b = dsBlock();
  if (b.view != nullptr) ::munmap(const_cast<std::byte*>(b.view), static_cast<size_t>(b.view_bytes));
  b.view = nullptr;
  b.view_bytes = 0;
  b.view_unit = 0;
}

// The DATABASE file on UNIT mapped for reading, its writes that wait in the
// unit's buffer written first (the pages written later, out of the cache,
// go straight to the file the mapping shows).
bool view_file(int32_t unit) {
  DsBlock& b = dsBlock();
  if (b.view != nullptr && b.view_unit == unit) return true;
  drop_view();
  if (platform::fortio::flush_unit(unit) != 0) return false;
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(unit, info);
  const std::string name = info.name.empty() ? file_name_of(unit) : info.name;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  void* m = ::fstat(fd, &st) == 0 && st.st_size > 0
                ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0)
                : MAP_FAILED;
  ::close(fd);
  if (m == MAP_FAILED) return false;
  b.view = static_cast<const std::byte*>(m);
  b.view_bytes = st.st_size;
  b.view_unit = unit;
  return true;
}

}  // namespace

bool record_words(int32_t a, int32_t n, int32_t* out) {
  DsBlock& b = dsBlock();
  const int32_t p = a / 32768, off = (a / 8) % 4096;
  if (a <= 0 || b.CCDIR <= 0 || p >= b.cur.np || n < 1 || off + n > 4096) return false;
  const int32_t c = CMA(p);
  if (c != JNOPOS) {
    std::memcpy(out, words_at(c + off, n), 4 * static_cast<size_t>(n));
    return true;
  }
  const int32_t rec = DBA(p), unit = b.slots[b.CCDIR].UNDIR;
  if (rec == JNOPOS || unit <= 0) return false;
  if (b.read_once > 0 && view_file(unit)) {
    const int64_t at = (static_cast<int64_t>(rec) - 1) * 16384 + 4LL * off;
    if (at + 4LL * n <= b.view_bytes) {
      std::memcpy(out, b.view + at, 4 * static_cast<size_t>(n));
      return true;
    }
  }
  // Only the first words of the file's record are read, alone.
  constexpr int32_t kMostWords = 256;
  if (off + n > kMostWords) return false;
  int32_t buf[kMostWords];
  platform::fortio::read_next_record_alone(unit);
  if (platform::fortio::read_direct(unit, rec, std::as_writable_bytes(std::span<int32_t>(buf, static_cast<size_t>(off + n)))) != 0)
    return false;
  std::memcpy(out, buf + off, 4 * static_cast<size_t>(n));
  return true;
}

int64_t pin_or_die(int32_t iarec, const char* routine) {
  int32_t a = iarec;
  int64_t pos = DSIPIN(a, 0);
  if (pos == JNOPOS) {
    DsBlock& b = dsBlock();
    if (b.CCDIR <= 0) ds_error(-71, routine, {});
    ds_error(-40, routine, {iarec, iarec / 32768});
  }
  return pos;
}

}  // namespace detail

using namespace detail;

bool ds_initialised() { return dsBlock().initialised; }

ReadOncePass::ReadOncePass() { ++dsBlock().read_once; }
ReadOncePass::~ReadOncePass() {
  if (--dsBlock().read_once == 0) drop_view();
}

int64_t ds_block_words() {
  constexpr int64_t kProgram = 8388608;              // the program's 32 MiB (2,048 pages)
  constexpr int64_t kLargest = 268435456;            // 1 GiB (65,536 pages)
  if (const auto set = platform::sys::get_env("KELDAR_DS_PAGES")) {
    const long long pages = std::atoll(set->c_str());
    if (pages > 0) return std::min<int64_t>(pages, kLargest / 4096) * 4096;
  }
  // A sixteenth of the machine's memory, within those bounds.
  const long phys = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  if (phys <= 0 || size <= 0) return kProgram;
  const int64_t words = static_cast<int64_t>(phys) * size / 16 / 4;
  return std::clamp<int64_t>(words / 4096 * 4096, kProgram, kLargest);
}

void DSJCOD(std::string_view name, int32_t& value) {
  std::string n(name.substr(0, std::min<size_t>(name.size(), 6)));
  // Compared blank-padded: a longer name counts by its first six characters.
  n.resize(6, ' ');
  value = 0;
  for (const Code& c : kCodes) {
    std::string cn(c.name);
    cn.resize(6, ' ');
    if (cn == n) {
      value = c.value;
      return;
    }
  }
}

void DSPARM(int32_t& versn, int32_t& nbyin, int32_t& nbyre, int32_t& nbydp, int32_t& mxcky, int32_t& npage,
            int32_t& lnpag) {
  versn = JDSVNO;
  nbyin = 4;
  nbyre = 4;
  nbydp = 8;
  mxcky = JMXCKY;
  npage = std::max(dsBlock().MXPAG, JMXPAG);
  lnpag = JLNPAG;
}

void VERSION_17(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& spare, std::string& date) {
  auto fill = [](std::string& s, std::string_view v) {
    size_t w = s.size();
    s.assign(v.substr(0, std::min(v.size(), w)));
    s.resize(w, ' ');
  };
  fill(name, "DS");
  fill(descr, "");
  fill(version, "6.5-09");
  fill(update, "");
  fill(spare, "");
  fill(date, "14-MAY-2014");
}

// The cache pages that new data pages of a file's directory keep to (32 MiB,
// the program's smallest cache): beyond them fresh memory costs more than
// writing the oldest pages ahead of the save and reading again the few that
// are used again.
constexpr int32_t kNewPageFrames = 2048;

void DSINIT(int32_t mcdir, int32_t nbyin, int32_t nbyre, int32_t nbydp, int32_t ichck, int32_t ieuni,
            int32_t iduni, int64_t sizia) {
  DsBlock& b = dsBlock();
  b.IEUNI = ieuni;
  b.IDUNI = iduni;
  if (nbyin != 4) ds_error(-21, "DSINIT", {nbyin, 4});
  if (nbyre != 4) ds_error(-22, "DSINIT", {nbyre, 4});
  if (nbydp != 8) ds_error(-23, "DSINIT", {nbydp, 8});
  if (mcdir <= 0) ds_error(-24, "DSINIT", {mcdir});
  if (sizia < 1) sizia = 262144;
  b.SIZIA = sizia;
  b.MXPAG = static_cast<int32_t>(sizia / 4096);
  b.frames_used = 0;
  b.new_page_frames = kNewPageFrames;
  b.TIMEC = 1;
  b.ICHCK = std::clamp(ichck, 1, 5);
  b.NOPAG = b.RBPAG = 0;
  b.ACPAG = b.FLPAG = 0;
  b.NODIR = b.CCDIR = 0;
  b.MCDIR = mcdir;
  b.ctl_words = 4 * b.MXPAG + 31 * mcdir + 154;
  if (b.ctl_words > sizia || b.MXPAG < 1) {
    ds_error(-25, "DSINIT", {mcdir, b.ctl_words, static_cast<int32_t>(std::min<int64_t>(sizia, JMXINT))});
  }
  b.w.assign(static_cast<size_t>(b.MXPAG) * 4096);
  b.ALPAG.assign(b.MXPAG, 0);
  b.FXPAG.assign(b.MXPAG, 0);
  b.CDPAG.assign(b.MXPAG, 0);
  b.TMPAG.assign(b.MXPAG, 0);
  b.group_key.assign((b.MXPAG + kGroup - 1) / kGroup, INT64_MAX);
  b.group_page.assign((b.MXPAG + kGroup - 1) / kGroup, -1);
  b.group_valid.assign((b.MXPAG + kGroup - 1) / kGroup, 0);
  b.free_bits.assign((b.MXPAG + 63) / 64, 0);
  b.free_words.assign((b.free_bits.size() + 63) / 64, 0);
  rebuild_free_bits(b);
  b.slots.assign(mcdir + 1, DirSlot{});
  b.units.fill(0);
  b.dynkind.fill(-1);
  b.initialised = true;
  DSICDR(0);
  int64_t ipos = 0;
  int32_t ierr = 0;
  DSIPAL(true, (b.ctl_words - 1) / 4096 + 1, -(mcdir + 1), 1, -1, ipos, ierr);
  if (ierr != 0 || ipos != 1) ds_error(-2, "DSINIT", {});
}

void DSPAGE(int32_t jop, int32_t iarec) {
  DsBlock& b = dsBlock();
  if (jop < JPF || jop > JPT) ds_error(-27, "DSPAGE", {jop});
  const int32_t p = std::abs(iarec) / 32768;
  if (b.CCDIR <= 0 || p >= b.cur.np || CMA(p) == JNOPOS) {
    if (b.ICHCK >= 3) ds_error(-40, "DSPAGE", {iarec, p});
    return;
  }
  const int32_t d = cache_page_of(CMA(p));
  switch (jop) {
    case JPF: ++b.FXPAG[d]; page_changed(d); break;
    case JPRT: b.FXPAG[d] = std::max(0, b.FXPAG[d] - 1); touch(d); break;
    case JPRDT: b.FXPAG[d] = std::max(0, b.FXPAG[d] - 1); b.CDPAG[d] = -1; touch(d); break;
    case JPDT: b.CDPAG[d] = -1; touch(d); break;
    default: touch(d); break;
  }
}

}  // namespace tabledb
