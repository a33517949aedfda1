// Records: creation, deletion, the space allocator with its deleted-area
// list, the address checks, and the record lists of the tables.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

// Word k of the record or area at address A (resolved each time: a
// position is valid only until the next page-in).
int32_t& RW(int32_t a, int32_t k) { return W(pin_or_die(a, "DSIDAL") + k); }
void dirty(int32_t a) { DSPAGE(JPDT, a); }

int32_t next_count(int32_t a) { return (a % 8) % 7 + 1; }

}  // namespace

int64_t span_word(int32_t head, int64_t v) {
  DsBlock& b = dsBlock();
  const int32_t p = static_cast<int32_t>(v / 4096);
  if (p >= 0 && p < b.cur.np) {
    // The run of the span's first page first: a page it holds may also be
    // held alone from an earlier reading.
    if (head >= 0 && head < p && CMA(head) != JNOPOS) {
      const int32_t h = CMA(head);
      if (cached_run_pages(cache_page_of(h)) > p - head) return h + (v - 4096LL * head);
    }
    const int32_t c = CMA(p);
    if (c != JNOPOS) return c + v % 4096;
  }
  const int32_t addr = static_cast<int32_t>(8 * v + 1);
  int32_t raw = -addr;
  const int64_t pos = DSIPIN(raw, 0);
  if (pos == JNOPOS) {
    if (b.CCDIR <= 0) ds_error(-71, "DSIDAL", {});
    ds_error(-40, "DSIDAL", {addr, p});
  }
  // A page held alone in the cache is known there by the address in its
  // first word. A page inside an area of many pages may begin with the
  // values of a record that went: it is marked as the start of free space
  // at once, before another page comes in.
  const int64_t c = CMA(p);
  if (std::abs(W(c)) / 32768 != p) W(c) = -(32768 * p + 1);
  return pos + 1;
}

void put_span_word(int32_t head, int64_t v, int32_t value) {
  DsBlock& b = dsBlock();
  const int64_t pos = span_word(head, v);
  W(pos) = value;
  // The mark of a change is the run's, on its first page.
  int32_t d = cache_page_of(pos);
  while (d > 0 && b.TMPAG[d] < 0) --d;
  b.CDPAG[d] = -1;
  touch(d);
}

void unlink_area(int32_t x) {
  const int32_t pred = std::abs(area_word(x, 2)), succ = std::abs(area_word(x, 3));
  if (pred == x) {
    CTL(C_IADEL) = JNOADR;
  } else {
    put_area_word(pred, 3, succ);
    put_area_word(succ, 2, pred);
    if (CTL(C_IADEL) == x) CTL(C_IADEL) = pred;
  }
}

bool inside_long_area(int32_t iarec) {
  int32_t first = 0, pages = 0;
  return long_area_of(std::abs(iarec) / 32768, first, pages);
}

bool long_area_of(int32_t page, int32_t& first, int32_t& pages) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0 || CTL(C_MXDEL) <= 4096) return false;
  DirSlot& slot = b.slots[b.CCDIR];
  if (!slot.long_areas_known) {
    // Found once in an opening, from the deleted-area list, and kept with
    // it since.
    slot.long_areas.clear();
    const int32_t start = CTL(C_IADEL);
    int32_t x = start;
    for (int32_t guard = 0; x != JNOADR && guard < CTL(C_NDDIR); ++guard) {
      const int32_t len = area_word(x, 5);
      if (len > 4096 && (x / 8) % 4096 == 0) slot.long_areas[x / 32768] = len / 4096;
      x = std::abs(area_word(x, 3));
      if (x == start) break;
    }
    slot.long_areas_known = true;
  }
  const std::map<int32_t, int32_t>& m = slot.long_areas;
  if (m.empty()) return false;
  auto it = m.upper_bound(page);
  if (it == m.begin()) return false;
  --it;
  if (page >= it->first + it->second) return false;
  first = it->first;
  pages = it->second;
  return true;
}

void mark_free_inside_areas(int32_t slot) {
  DsBlock& b = dsBlock();
  const DirSlot& s = b.slots[slot];
  if (s.UNDIR <= 0 || s.IDDIR == 0 || s.DOSTA == JOLDR) return;
  const int32_t before = b.CCDIR;
  if (before != slot) DSICDR(slot);
  if (CTL(C_MXDEL) > 2 * 4096 && CTL(C_IADEL) != JNOADR) {
    const int32_t start = CTL(C_IADEL);
    int32_t x = start;
    for (int32_t guard = 0; x != JNOADR && guard < CTL(C_NDDIR); ++guard) {
      int32_t h[5];
      if (!record_words(x, 5, h))
        for (int32_t k = 0; k < 5; ++k) h[k] = area_word(x, k + 1);
      if (h[0] != -x || h[4] < 6) break;  // not an area's head: no further mark
      const int64_t wa = x / 8;
      // Areas that begin a page only: the pages inside them are then told
      // deleted by the table of long areas whatever they hold.
      if (wa % 4096 == 0) {
        const int32_t first = static_cast<int32_t>(wa / 4096) + 1;
        const int32_t last = std::min<int32_t>(static_cast<int32_t>((wa + h[4] - 1) / 4096) - 1, b.cur.np - 1);
        for (int32_t p = first; p <= last;) {
          const int32_t rec = DBA(p);
          int32_t n = 1;
          while (p + n <= last && rec != JNOPOS && DBA(p + n) == rec + n) ++n;
          if (rec != JNOPOS) journal_fresh(s.UNDIR, s.IDDIR, rec, n);
          p += n;
        }
      }
      x = std::abs(h[2]);
      if (x == start) break;
    }
  }
  if (before != slot) DSICDR(before);  // none again when there was none
}

namespace {

// Area X, of more than a page, now holds LEN words (gone at 0).
void long_area_now(int32_t x, int32_t len) {
  DsBlock& b = dsBlock();
  std::map<int32_t, int32_t>& m = b.slots[b.CCDIR].long_areas;
  if (m.empty()) return;
  const auto it = m.find(x / 32768);
  if (it == m.end()) return;
  if (len > 4096) it->second = len / 4096;
  else m.erase(it);
}

// The headers of the records that went, left as they were in the page at
// cache position C (its first word) inside an area of many pages, are
// marked deleted, so that their addresses are refused once the page is
// given out again. The page is written anyway.
void mark_stale_headers(int64_t c, int32_t page) {
  const int32_t base = 4096 * page;
  for (int32_t off = 0; off <= 4096 - 6;) {
    const int32_t h = W(c + off), len = W(c + off + 4);
    if (std::abs(h) / 8 != base + off || len < 6 || off + len > 4096) break;
    if (h > 0) W(c + off) = -h;
    off += len;
  }
}

// Takes the last page of deleted area X of A words (more than a page) as a
// deleted area of one page, linked after X, and returns it; JNOADR when the
// page cannot be had alone. The pages of the area between its head and its
// tail are never read for it.
int32_t carve_page(int32_t x, int32_t a) {
  const int32_t wa = x / 8, head = wa / 4096;
  const int32_t keep = a - 4096;
  const int64_t v = static_cast<int64_t>(wa) + keep;
  const int32_t page = static_cast<int32_t>(v / 4096);
  // The page is read alone: no cached run of the area may hold it.
  if (!detach_run(head)) return JNOADR;
  // The count of the record that began the page, when its header is still
  // there, is carried on: a record placed there gets the next one.
  const int32_t stale = std::abs(W(span_word(page, v)));
  const int32_t y = static_cast<int32_t>(8 * v) + (stale / 8 == v && stale % 8 != 0 ? stale % 8 : 1);
  mark_stale_headers(span_word(page, v), page);
  put_area_word(x, 5, keep);
  put_span_word(head, v - 1, -x);
  long_area_now(x, keep);
  const int32_t succ = std::abs(area_word(x, 3));
  put_area_word(y, 1, -y);
  put_area_word(y, 2, x);
  put_area_word(y, 3, succ);
  put_area_word(y, 4, 0);
  put_area_word(y, 5, 4096);
  put_span_word(page, v + 4095, -y);
  put_area_word(x, 3, y);
  put_area_word(succ, 2, y);
  CTL(C_NDDIR) += 1;
  return y;
}

// Whether a record of LREC words (more than a page) can be placed in area X
// of A words: as one run of pages read from consecutive file records, its
// pages first let go from the cache. A directory without a file keeps its
// pages in the cache as they were placed.
bool long_record_fits(int32_t x, int32_t a, int32_t lrec, int32_t szmin) {
  if (a < lrec) return false;
  DsBlock& b = dsBlock();
  if (b.slots[b.CCDIR].UNDIR <= 0) return true;
  const int32_t wa = x / 8;
  const bool whole = a - lrec < szmin || a - lrec < lrec;
  const int32_t first = (wa + (whole ? 0 : a - lrec)) / 4096, n = (whole ? a : lrec) / 4096;
  for (int32_t i = 1; i < n; ++i)
    if (DBA(first + i) != DBA(first) + i) return false;
  return detach_run(wa / 4096) && let_go_pages(first, n);
}

}  // namespace

void check_address(int32_t idtab, int32_t iarec, const char* routine) {
  int32_t e = 0;
  DSICAD(idtab, iarec, e);
  (void)routine;
}

namespace {

int64_t& store_failures() {
  static int64_t n = 0;
  return n;
}

void allocate_area(int32_t idtab, int32_t& lrec, int64_t& ipos, int32_t& iarec, int32_t& ierr);

}  // namespace

// Every record and block of a directory gets its words here; a failure is
// counted, so that a caller storing many records learns of any of them.
// The site "DSIDAL" of the allocation-failure injection fails an
// allocation as a full directory does.
void DSIDAL(int32_t idtab, int32_t& lrec, int64_t& ipos, int32_t& iarec, int32_t& ierr) {
  if (platform::sys::alloc_fails("DSIDAL")) {
    iarec = JNOADR;
    ipos = JNOPOS;
    ds_error(-9, "DSIDAL", {lrec, dsBlock().slots[dsBlock().CCDIR].MSDIR});
    ierr = -9;
  } else {
    allocate_area(idtab, lrec, ipos, iarec, ierr);
  }
  if (ierr != 0) ++store_failures();
}

namespace {

void allocate_area(int32_t idtab, int32_t& lrec, int64_t& ipos, int32_t& iarec, int32_t& ierr) {
  DsBlock& b = dsBlock();
  const DirSlot& slot = b.slots[b.CCDIR];
  ierr = 0;
  iarec = JNOADR;
  ipos = JNOPOS;
  (void)idtab;
  lrec += lrec % 2;
  if (lrec > 4096) lrec = (lrec + 4095) / 4096 * 4096;
  const int32_t szmin = CTL(C_SZMIN);
  // In a directory on a file a record of up to a page also takes the last
  // page of an area of more than a page, read alone.
  const bool paged = slot.UNDIR > 0;
  if (CTL(C_IADEL) != JNOADR && CTL(C_MXDEL) >= lrec) {
    const int32_t start = CTL(C_IADEL);
    int32_t x = start, largest = 0;
    for (int32_t guard = 0; guard <= CTL(C_NDDIR) + 1; ++guard) {
      int32_t a = area_word(x, 5);
      largest = std::max(largest, a);
      bool fits = a >= lrec && (a <= 4096 || (lrec > 4096 && long_record_fits(x, a, lrec, szmin)));
      if (!fits && paged && lrec <= 4096 && a > 4096) {
        const int32_t y = carve_page(x, a);
        if (y != JNOADR) {
          x = y;
          a = 4096;
          fits = true;
        }
      }
      if (fits) {
        if (area_word(x, 1) >= 0) ds_error(-3, "DSIDAL", {x, area_word(x, 1)});
        const int32_t cnt = next_count(x);
        const int32_t wa = x / 8;
        if (a - lrec < szmin || a - lrec < lrec) {
          lrec = a;
          const int32_t succ = std::abs(area_word(x, 3));
          if (succ == x) {
            CTL(C_IADEL) = JNOADR;
            CTL(C_SDDIR) = CTL(C_NDDIR) = CTL(C_MXDEL) = 0;
          } else {
            unlink_area(x);
            CTL(C_IADEL) = succ;
            CTL(C_SDDIR) -= a;
            CTL(C_NDDIR) -= 1;
          }
          long_area_now(x, 0);
          iarec = 8 * wa + cnt;
        } else {
          const int32_t keep = a - lrec;
          put_area_word(x, 5, keep);
          put_span_word(wa / 4096, static_cast<int64_t>(wa) + keep - 1, -x);
          long_area_now(x, keep);
          CTL(C_IADEL) = x;
          CTL(C_SDDIR) -= lrec;
          iarec = 8 * (wa + keep) + cnt;
        }
        if (lrec > 4096 && paged) {
          // The record's pages come in as one run: what the list's changes
          // brought into the cache of them goes again.
          const int32_t first = iarec / 32768, n = lrec / 4096;
          for (int32_t q = first; q < first + n; ++q) drop_clean_page(q);
          if (CMA(first) != JNOPOS && cached_run_pages(cache_page_of(CMA(first))) < n)
            ds_error(-3, "DSIDAL", {iarec, lrec});
        }
        // The tail of a split long area holds no record header yet: its
        // pages are read as they are, at the record's length.
        int32_t ar = lrec > 4096 ? -iarec : iarec;
        ipos = DSIPIN(ar, lrec);
        if (ipos == JNOPOS) pin_or_die(iarec, "DSIDAL");
        if (lrec > 4096 && paged)
          for (int32_t k = 0; k < lrec / 4096; ++k) mark_stale_headers(ipos + 1 + 4096LL * k, iarec / 32768 + k);
        return;
      }
      x = std::abs(area_word(x, 3));
      if (x == start) break;
    }
    CTL(C_MXDEL) = largest;
  }
  int32_t szdir = CTL(C_SZDIR);
  if (szdir % 2 != 0) ds_error(-3, "DSIDAL", {szdir, 0});
  const bool fits_page =
      lrec <= 4096 && szdir % 4096 != 0 && (szdir + lrec - 1) / 4096 == szdir / 4096;
  if (!fits_page) {
    if (szdir % 4096 != 0) {
      const int32_t rest = 4096 - szdir % 4096;
      const int32_t ra = 8 * szdir + 1;
      int32_t a2 = ra;
      const int64_t p = DSIPIN(a2, 0);
      if (p == JNOPOS) pin_or_die(ra, "DSIDAL");
      W(p + 1) = ra;
      W(p + 2) = JNOADR;
      W(p + 3) = JNOADR;
      W(p + 4) = 0;
      W(p + 5) = rest;
      W(p + rest) = ra;
      dirty(ra);
      CTL(C_SZDIR) = szdir = szdir + rest;
      DSIDLB(p, ra);
    }
    if (static_cast<int64_t>(szdir) + lrec > slot.MSDIR) {
      ds_error(-9, "DSIDAL", {lrec, slot.MSDIR});
      ierr = -9;
      return;
    }
    const int32_t npg = (lrec - 1) / 4096 + 1;
    const int32_t page = szdir / 4096;
    int64_t rp = 0;
    DSIPAL(true, npg, slot.UNDIR > 0 ? b.CCDIR : -b.CCDIR, -1, page, rp, ierr);
    if (ierr != 0) return;
    std::fill(b.w.begin() + (rp - 1), b.w.begin() + (rp - 1) + 4096LL * npg, JNOPOS);
    int32_t first = JNOPOS;
    if (slot.UNDIR > 0) {
      DSIFSP(slot.UNDIR, npg, true, first, ierr);
      if (ierr != 0) {
        DSIPFR(npg, b.CCDIR, rp);
        return;
      }
      journal_fresh(slot.UNDIR, slot.IDDIR, first, npg);
    }
    // Continuation pages of a long record get their file records too.
    for (int32_t i = 0; i < npg; ++i) {
      DBA(page + i) = slot.UNDIR > 0 ? first + i : JNOPOS;
      CMA(page + i) = JNOPOS;
    }
    CMA(page) = static_cast<int32_t>(rp);
  }
  iarec = 8 * szdir + 1;
  if (lrec <= 4096) {
    const int32_t end = szdir + lrec;
    const int32_t left = end % 4096 == 0 ? 0 : 4096 - end % 4096;
    if (left > 0 && (left < szmin || left < lrec)) lrec += left;
  }
  CTL(C_SZDIR) = szdir + lrec;
  int32_t ar = iarec;
  ipos = DSIPIN(ar, lrec);
  if (ipos == JNOPOS) pin_or_die(iarec, "DSIDAL");
}

}  // namespace

void DSIRCA(int32_t idtab, int32_t lrec, int64_t ipos, int32_t iarec) {
  W(ipos + 1) = iarec;
  W(ipos + lrec) = iarec;
  W(ipos + 2) = RCA(idtab, R_IALST);
  W(ipos + 3) = JNOADR;
  W(ipos + 4) = idtab;
  W(ipos + 5) = lrec;
  DSPAGE(JPDT, iarec);
  const int32_t last = RCA(idtab, R_IALST);
  if (last != JNOADR) {
    DSPAGE(JPF, iarec);
    RW(last, 3) = iarec;
    dirty(last);
    DSPAGE(JPRT, iarec);
  }
  RCA(idtab, R_IALST) = iarec;
  if (RCA(idtab, R_NOREC) == 0) RCA(idtab, R_IAFST) = iarec;
  RCA(idtab, R_NOREC) += 1;
  RCA(idtab, R_SZREC) += lrec;
}

void DSIRCD(int32_t idtab, int64_t ipos, int32_t iarec) {
  const int32_t found = W(ipos + 4);
  if (found != idtab) ds_error(-76, "DSIRCD", {idtab, iarec, found});
  const int32_t pred = W(ipos + 2), succ = W(ipos + 3), len = W(ipos + 5);
  const int32_t n = RCA(idtab, R_NOREC);
  RCA(idtab, R_NOREC) = n - 1;
  RCA(idtab, R_SZREC) -= len;
  RCA(idtab, R_NDREC) += 1;
  if (n == 1) {
    RCA(idtab, R_IAFST) = RCA(idtab, R_IALST) = JNOADR;
  } else if (iarec == RCA(idtab, R_IAFST)) {
    RCA(idtab, R_IAFST) = succ;
  } else if (iarec == RCA(idtab, R_IALST)) {
    RCA(idtab, R_IALST) = pred;
  }
  DSPAGE(JPF, iarec);
  if (pred != JNOADR) {
    RW(pred, 3) = succ;
    dirty(pred);
  }
  if (succ != JNOADR) {
    RW(succ, 2) = pred;
    dirty(succ);
  }
  DSPAGE(JPRT, iarec);
}

void DSIDLB(int64_t ipos, int32_t iarec) {
  (void)ipos;
  DSPAGE(JPF, iarec);
  int32_t x = iarec;  // address of the space being released
  int32_t len = RW(x, 5);
  const int32_t released = len;
  const int32_t szdir = CTL(C_SZDIR);
  if (len <= 4096) {
    // Free neighbours in the same page are joined to it.
    const int32_t wa = x / 8;
    if (wa % 4096 != 0) {
      const int32_t t = RW(x, 0);
      const int32_t ta = std::abs(t);
      if (ta / 8 >= wa || (ta / 8) / 4096 != wa / 4096 || area_word(ta, 1) != t) ds_error(-3, "DSIDLB", {t, RW(x, 0)});
      if (t < 0) {
        unlink_area(ta);
        CTL(C_NDDIR) -= 1;
        const int32_t nl = area_word(ta, 5) + len;
        RW(x, 1) = -x;
        dirty(x);
        x = ta;
        len = nl;
        put_area_word(x, 5, len);
      }
    }
    const int32_t end = x / 8 + len;
    if (end % 4096 != 0 && end != szdir) {
      const int32_t h = area_word(8 * end + 1, 1);
      const int32_t ha = std::abs(h);
      if (ha / 8 != end) ds_error(-3, "DSIDLB", {h, end});
      if (h < 0) {
        unlink_area(ha);
        CTL(C_NDDIR) -= 1;
        len += area_word(ha, 5);
        put_area_word(x, 5, len);
      }
    }
  }
  put_area_word(x, 1, -x);
  put_span_word(x / 32768, x / 8 + static_cast<int64_t>(len) - 1, -x);
  put_area_word(x, 5, len);
  const int32_t head = CTL(C_IADEL);
  if (head == JNOADR) {
    put_area_word(x, 2, x);
    put_area_word(x, 3, x);
  } else {
    const int32_t succ = std::abs(area_word(head, 3));
    put_area_word(x, 2, head);
    put_area_word(x, 3, succ);
    put_area_word(head, 3, x);
    put_area_word(succ, 2, x);
  }
  CTL(C_IADEL) = x;
  CTL(C_SDDIR) += released;
  CTL(C_NDDIR) += 1;
  CTL(C_MXDEL) = std::max(CTL(C_MXDEL), len);
  if (len > 4096) dsBlock().slots[dsBlock().CCDIR].long_areas[x / 32768] = len / 4096;
  DSPAGE(JPRDT, iarec);
}

static void set_address_fields(int32_t idtab, int64_t ipos) {
  for (int32_t f = TAB(idtab, T_IFFLD); f > 0; f = FLD(f, F_INFLD)) {
    const int32_t k = FLD(f, F_KDFLD), o = FLD(f, F_IOFLD);
    if (k == JAVAR) {
      W(ipos + o + 1) = -1;
    } else if (k == JAARF) {
      for (int32_t i = 1; i <= FLD(f, F_LAFLD); ++i) W(ipos + o + i) = -1;
    } else if (k == JAARV) {
      const int32_t cap = W(ipos + o + 1), dist = W(ipos + o + 3);
      for (int32_t i = 0; i < cap; ++i) W(ipos + o + 1 + dist + i) = -1;
    }
    if (FLD(f, F_INFLD) == f) break;
  }
}

}  // namespace detail

using namespace detail;

int64_t ds_store_failures() { return store_failures(); }

int64_t record_space_bound(int64_t words) {
  int64_t l = std::max<int64_t>(words, 2);
  l += l % 2;
  // A long record starts on a new page: the rest of the last one (at most a
  // page less two words) is left behind.
  if (l > JLNPAG) return (l + JLNPAG - 1) / JLNPAG * JLNPAG + JLNPAG - 2;
  // A short one leaves behind a rest shorter than itself when it does not
  // fit the page, or takes the page's end when that is shorter than itself;
  // on a new page it takes the end only past half a page.
  return l <= JLNPAG / 2 ? 2 * l - 2 : l + JLNPAG - 2;
}

int64_t records_space_bound(int64_t count, int64_t words) {
  if (count <= 0) return 0;
  int64_t l = std::max<int64_t>(words, 2);
  l += l % 2;
  if (l > JLNPAG / 2) return count * record_space_bound(l);
  const int64_t perPage = JLNPAG / l;
  return ((count + perPage - 1) / perPage + 1) * JLNPAG;
}

bool DSRECX(int32_t iarec, int32_t idtab) {
  DsBlock& b = dsBlock();
  if (iarec == JNOADR || b.ICHCK < 1 || b.ICHCK > 5) return false;
  if (b.ICHCK == 1) return true;
  if (b.CCDIR <= 0 || iarec <= 0) return false;
  if (iarec / 32768 >= b.cur.np) return false;
  int32_t a = iarec;
  const int64_t p = DSIPIN(a, 0);
  if (p == JNOPOS) return false;
  if (W(p + 1) != iarec) return false;
  if (idtab > 0 && W(p + 4) != idtab) return false;
  return !inside_long_area(iarec);
}

void DSICAD(int32_t idtab, int32_t iarec, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSICAD", {});
  int64_t p = JNOPOS;
  if (iarec > 0 && iarec / 32768 < b.cur.np) {
    int32_t a = iarec;
    p = DSIPIN(a, 0);
  }
  if (p == JNOPOS) {
    ierr = -75;
    ds_error(-75, "DSICAD", {idtab, iarec});
    return;
  }
  const int32_t w1 = W(p + 1), table = W(p + 4);
  // (The header of a record freed inside an area of many pages was left
  // as it was: the area tells it deleted.)
  const bool stale = w1 == iarec && inside_long_area(iarec);
  if (w1 == iarec && !stale) {
    // The record must belong to the table it is used with.
    if (idtab > 0 && table != idtab) {
      ierr = -76;
      ds_error(-76, "DSICAD", {idtab, iarec, table});
    }
    return;
  }
  ierr = w1 == -iarec || stale ? -74 : -75;
  ds_error(ierr, "DSICAD", {idtab, iarec});
}

static int32_t fixed_length(int32_t idtab) { return (TAB(idtab, T_ILTAB) - 1) / 4 + 2; }

static void finish_new(int32_t idtab, int32_t lrec, int64_t ipos, int32_t& iarec, int32_t& ierr,
                       const std::vector<std::pair<int32_t, int32_t>>* vfields) {
  DSIRCA(idtab, lrec, ipos, iarec);
  const bool init = TAB(idtab, T_INIST) == JINIT;
  if (init && lrec > 6) std::fill_n(words_at(ipos + 6, lrec - 6), lrec - 6, 0);
  if (vfields != nullptr) {
    // Descriptors of the variable-length fields and their data areas.
    int32_t c = (std::abs(TAB(idtab, T_ILTAB)) - 1) / 4 + 1;
    for (auto [f, n] : *vfields) {
      const int32_t k = FLD(f, F_KDFLD), o = FLD(f, F_IOFLD);
      int32_t words = n;
      if (k == JRARV) words = n == 0 ? 1 : n;
      if (k == JDARV) {
        if ((c + 1) % 2 == 0) ++c;
        words = n == 0 ? 1 : 2 * n;
      }
      if (k == JCVAV) words = text_words(n);
      if (k == JCAVF) words = n * text_words(FLD(f, F_LSFLD));
      const int32_t d0 = c + 1;
      if (k == JDARV) {
        const int64_t dp = ipos + 2LL * o + 1;
        put_double(dp, n);
        put_double(dp + 2, -1.0);
        put_double(dp + 4, (d0 - (2 * o + 1)) / 2);
      } else if (k == JRARV) {
        W(ipos + o + 1) = float_to_word(static_cast<float>(n));
        W(ipos + o + 2) = float_to_word(-1.0f);
        W(ipos + o + 3) = float_to_word(static_cast<float>(d0 - (o + 1)));
      } else {
        W(ipos + o + 1) = n;
        W(ipos + o + 2) = -1;
        W(ipos + o + 3) = d0 - (o + 1);
      }
      c += words;
    }
  }
  if (init) set_address_fields(idtab, ipos);
  DSPAGE(JPDT, iarec);
  if (TAB(idtab, T_NOKEY) > 0) {
    DSIKYN(TAB(idtab, T_NOKEY), idtab, RCA(idtab, R_NOREC), ipos, iarec, ierr);
    if (ierr != 0) {
      const int32_t a = iarec;
      int64_t p = pin_or_die(a, "DSRECN");
      DSIRCD(idtab, p, a);
      p = pin_or_die(a, "DSRECN");
      DSIDLB(p, a);
      iarec = JNOADR;
    }
  }
}

void DSRECN(int32_t idtab, int32_t& iarec, int32_t& ierr) {
  DsBlock& b = dsBlock();
  iarec = JNOADR;
  ierr = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSRECN", {});
  refuse_read_only("DSRECN");
  int32_t e = 0;
  if (b.ICHCK >= 5) DSICTB(1, idtab, e);
  else if (idtab < 1 || idtab > CTL(C_MXTAB) || TAB(idtab, T_ICODE) == 0) DSICTB(1, idtab, e);
  if (TAB(idtab, T_ILTAB) < 1) ds_error(-81, "DSRECN", {idtab});
  int32_t lrec = fixed_length(idtab);
  int64_t ipos = 0;
  DSIDAL(idtab, lrec, ipos, iarec, ierr);
  if (ierr != 0) return;
  finish_new(idtab, lrec, ipos, iarec, ierr, nullptr);
}

int32_t fixed_record_words(int32_t idtab) {
  const DsBlock& b = dsBlock();
  if (b.CCDIR <= 0 || idtab < 1 || idtab > CTL(C_MXTAB) || TAB(idtab, T_ICODE) == 0 || TAB(idtab, T_ILTAB) < 1)
    return 0;
  return fixed_length(idtab);
}

namespace detail {

// The words of a record of variable-length table IDTAB so far (WORDS) with
// variable-length field F of N elements added: the field's data and the
// padding that aligns a double array to 8 bytes.
static int64_t with_var_field(int64_t words, int32_t f, int32_t n) {
  const int32_t k = FLD(f, F_KDFLD);
  if (k == JDARV) words += (words + 1) % 2 == 0 ? 1 : 0;
  return words + (k == JRARV   ? std::max(n, 1)
                  : k == JDARV ? (n == 0 ? 1 : 2LL * n)
                  : k == JCVAV ? text_words(n)
                  : k == JCAVF ? static_cast<int64_t>(n) * text_words(FLD(f, F_LSFLD))
                               : n);
}

int64_t variable_record_words(int32_t idtab, std::span<const int32_t> sizes, std::span<const int32_t> ids) {
  int64_t words = (std::abs(TAB(idtab, T_ILTAB)) - 1) / 4 + 1;
  for (size_t i = 0; i < ids.size() && i < sizes.size(); ++i) words = with_var_field(words, ids[i], sizes[i]);
  return words + 1;
}

int32_t end_page_rest() {
  const int32_t szdir = CTL(C_SZDIR);
  return szdir % 4096 == 0 ? 0 : 4096 - szdir % 4096;
}

int32_t deleted_area_taken(int32_t least) {
  least += least % 2;
  if (CTL(C_IADEL) == JNOADR || CTL(C_MXDEL) < least || least > 4096) return 0;
  // The allocator's own walk: the first area from the list's head that
  // holds LEAST words and no more than a page.
  const int32_t start = CTL(C_IADEL);
  const bool paged = dsBlock().slots[dsBlock().CCDIR].UNDIR > 0;
  int32_t x = start;
  for (int32_t guard = 0; guard <= CTL(C_NDDIR) + 1; ++guard) {
    const int32_t a = area_word(x, 5);
    if (a >= least && a <= 4096) return a;
    // An area of more than a page gives its last page.
    if (a > 4096 && paged) return 4096;
    x = std::abs(area_word(x, 3));
    if (x == start) break;
  }
  return 0;
}

}  // namespace detail

void DSRECV(int32_t idtab, int32_t nvfld, std::span<const int32_t> aszfld, std::span<const int32_t> aidfld,
            int32_t& iarec, int32_t& ierr) {
  DsBlock& b = dsBlock();
  iarec = JNOADR;
  ierr = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSRECV", {});
  refuse_read_only("DSRECV");
  int32_t e = 0;
  DSICTB(1, idtab, e);
  // The arguments decide the record's layout: they are checked at every
  // check level.
  if (TAB(idtab, T_ILTAB) > 0) ds_error(-82, "DSRECV", {idtab});
  if (nvfld < 0 || static_cast<size_t>(nvfld) > aszfld.size() || static_cast<size_t>(nvfld) > aidfld.size())
    ds_error(-86, "DSRECV", {nvfld, TAB(idtab, T_IVFLD)});
  std::vector<std::pair<int32_t, int32_t>> vf;
  int64_t words = (std::abs(TAB(idtab, T_ILTAB)) - 1) / 4 + 1;
  for (int32_t i = 0; i < nvfld; ++i) {
    const int32_t f = aidfld[i];
    DSICFL(1, f, e);
    const int32_t k = FLD(f, F_KDFLD);
    if (!is_var_kind(k)) ds_error(-83, "DSRECV", {f});
    if (FLD(f, F_IDTBF) != idtab) ds_error(-84, "DSRECV", {f, idtab});
    const int32_t n = aszfld[i];
    if (n < 0 || n > (1 << 26)) ds_error(-85, "DSRECV", {i + 1, n, f});
    for (int32_t j = 0; j < i; ++j)
      if (aidfld[j] == f) ds_error(-87, "DSRECV", {f, j + 1, i + 1});
    vf.emplace_back(f, n);
    words = with_var_field(words, f, n);
  }
  if (nvfld != TAB(idtab, T_IVFLD)) ds_error(-86, "DSRECV", {nvfld, TAB(idtab, T_IVFLD)});
  words += 1;
  if (words > dsBlock().slots[b.CCDIR].MSDIR) {
    ds_error(-9, "DSRECV", {static_cast<int32_t>(std::min<int64_t>(words, JMXINT)), b.slots[b.CCDIR].MSDIR});
    ierr = -9;
    ++store_failures();
    return;
  }
  int32_t lrec = static_cast<int32_t>(words);
  int64_t ipos = 0;
  DSIDAL(idtab, lrec, ipos, iarec, ierr);
  if (ierr != 0) return;
  finish_new(idtab, lrec, ipos, iarec, ierr, &vf);
}

void DSRECD(int32_t idtab, int32_t iarec) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSRECD", {});
  refuse_read_only("DSRECD");
  int32_t e = 0;
  if (b.ICHCK >= 5) DSICTB(1, idtab, e);
  // The record is always verified: deleting at a wrong address would break
  // the lists of the directory.
  DSICAD(idtab, iarec, e);
  int64_t p = pin_or_die(iarec, "DSRECD");
  DSPAGE(JPF, iarec);
  if (TAB(idtab, T_NOKEY) > 0) DSIKYD(true, TAB(idtab, T_NOKEY), idtab, RCA(idtab, R_NOREC), iarec);
  p = pin_or_die(iarec, "DSRECD");
  DSIRCD(idtab, p, iarec);
  p = pin_or_die(iarec, "DSRECD");
  DSIDLB(p, iarec);
  DSPAGE(JPRDT, iarec);
}

void DSADAD(int32_t idtab, int32_t jdirct, int32_t& iarec) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSADAD", {});
  if (b.ICHCK >= 5 || idtab < 1 || idtab > CTL(C_MXTAB)) DSICTB(1, idtab, e);
  if (jdirct != JALLNX && jdirct != JALLPV) ds_error(-89, "DSADAD", {jdirct});
  if (iarec == JNOADR) {
    iarec = RCA(idtab, jdirct == JALLPV ? R_IALST : R_IAFST);
    return;
  }
  if (b.ICHCK >= 2) DSICAD(idtab, iarec, e);
  const int64_t p = pin_or_die(iarec, "DSADAD");
  iarec = W(p + (jdirct == JALLPV ? 2 : 3));
}

void DSNREC(int32_t idtab, int32_t& nrec) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSNREC", {});
  if (b.ICHCK >= 5 || idtab < 1 || idtab > CTL(C_MXTAB)) DSICTB(1, idtab, e);
  nrec = RCA(idtab, R_NOREC);
}

}  // namespace tabledb
