// The free records of a DATABASE file: records between the header area and
// the last record in use that no directory's saved state holds. They come
// from directories deleted, from records reserved by a directory that was
// closed without saving, and from records that a process added before it
// was killed (the recount on opening keeps those in use). Reserving records
// takes them before the file grows.
//
// The file keeps no list of them: the list is rebuilt when the file is
// opened, from the saved control areas of its directories (the records of
// each control area and the file record of every page in its page map), and
// kept in memory while the file is open. A file that anything here cannot
// read keeps no free records: it only grows, as before.

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <span>
#include <vector>

#include "base/util/util.h"
#include "tabledb/core/ds_state.h"

namespace tabledb::detail {

namespace {

FileSpace* space_of(int32_t dbuni) {
  for (FileSpace& s : dsBlock().spaces)
    if (s.unit == dbuni) return &s;
  return nullptr;
}

// Adds records FIRST..FIRST+N-1 to the extents, joining neighbours.
void add_extent(std::map<int32_t, int32_t>& free, int32_t first, int32_t n) {
  if (n <= 0) return;
  auto next = free.lower_bound(first);
  if (next != free.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second >= first) {  // touches or overlaps the one before
      const int32_t end = std::max(prev->first + prev->second, first + n);
      prev->second = end - prev->first;
      while (next != free.end() && next->first <= prev->first + prev->second) {
        prev->second = std::max(prev->first + prev->second, next->first + next->second) - prev->first;
        next = free.erase(next);
      }
      return;
    }
  }
  int32_t end = first + n;
  while (next != free.end() && next->first <= end) {
    end = std::max(end, next->first + next->second);
    next = free.erase(next);
  }
  free[first] = end - first;
}

}  // namespace

void file_space_begin(int32_t dbuni) {
  file_space_forget(dbuni);
  FileSpace s;
  s.unit = dbuni;
  dsBlock().spaces.push_back(std::move(s));
}

void file_space_forget(int32_t dbuni) {
  std::erase_if(dsBlock().spaces, [&](const FileSpace& s) { return s.unit == dbuni; });
}

void file_space_rebuild(int32_t dbuni, int32_t mxdir, int32_t last) {
  file_space_begin(dbuni);
  file_space_note_last(dbuni, last);
  const int32_t hrec = (28 + 23 * mxdir - 1) / 4096 + 1;
  if (last <= hrec) return;
  std::vector<int32_t> buf(4096);
  // The header area, whole.
  std::vector<int32_t> header(static_cast<size_t>(hrec) * 4096);
  for (int32_t r = 1; r <= hrec; ++r) {
    int32_t st = 0;
    base::DIRRWR("R", dbuni, r, std::span<int32_t>(buf), 4096, st);
    if (st != 0) return;
    std::copy(buf.begin(), buf.end(), header.begin() + static_cast<std::ptrdiff_t>(r - 1) * 4096);
  }
  std::vector<bool> used(static_cast<size_t>(last) + 1, false);
  // A record outside the file's records is damage: no reuse at all then.
  bool sound = true;
  auto mark = [&](int64_t r) {
    if (r <= hrec || r > last) {
      sound = false;
      return;
    }
    used[static_cast<size_t>(r)] = true;
  };
  for (int32_t n = 1; n <= mxdir && sound; ++n) {
    const size_t e = 28 + 23 * static_cast<size_t>(n - 1);
    const int32_t dbdir = header[e], szddt = header[e + 1], msdir = header[e + 2];
    if (dbdir == 0) continue;
    if (dbdir < 0 || szddt < 100 || msdir < 4096 || msdir > 268435456 || msdir % 4096 != 0) return;
    const int32_t np = msdir / 4096;
    const int64_t words = static_cast<int64_t>(szddt) + np;  // the stored part: no cache map
    const int32_t nctl = static_cast<int32_t>((words - 1) / 4096 + 1);
    for (int32_t k = 0; k < nctl; ++k) mark(static_cast<int64_t>(dbdir) + k);
    if (!sound) return;
    // Control-area word K (from 1) is word (K-1) mod 4096 of record
    // DBDIR + (K-1)/4096.
    int32_t loaded = -1;
    auto word = [&](int64_t k, int32_t& v) {
      const int32_t rec = dbdir + static_cast<int32_t>((k - 1) / 4096);
      if (rec != loaded) {
        int32_t st = 0;
        base::DIRRWR("R", dbuni, rec, std::span<int32_t>(buf), 4096, st);
        if (st != 0) return false;
        loaded = rec;
      }
      v = buf[static_cast<size_t>((k - 1) % 4096)];
      return true;
    };
    int32_t szdir = 0;
    if (!word(C_SZDIR, szdir)) return;
    const int32_t pages_used = szdir <= 0 ? 0 : (szdir - 1) / 4096 + 1;
    int64_t prev_rec = -1;
    int32_t prev_page = -1;
    for (int32_t p = 0; p < np; ++p) {
      int32_t r = 0;
      if (!word(static_cast<int64_t>(szddt) + 1 + p, r)) return;
      if (r != JNOPOS) {
        mark(r);
        prev_rec = r;
        prev_page = p;
      } else if (p < pages_used && prev_rec > 0) {
        // A page in use without its own entry continues the long record
        // before it in consecutive records.
        mark(prev_rec + (p - prev_page));
      }
      if (!sound) return;
    }
  }
  FileSpace* s = space_of(dbuni);
  for (int32_t r = hrec + 1; r <= last; ++r) {
    if (used[static_cast<size_t>(r)]) continue;
    int32_t n = 1;
    while (r + n <= last && !used[static_cast<size_t>(r + n)]) ++n;
    add_extent(s->free, r, n);
    r += n - 1;
  }
}

bool file_space_take(int32_t dbuni, int32_t nrec, int32_t& irec) {
  FileSpace* s = space_of(dbuni);
  if (s == nullptr || nrec <= 0) return false;
  // The lowest extent that fits, so that the file's end stays free longest.
  for (auto it = s->free.begin(); it != s->free.end(); ++it) {
    if (it->second < nrec) continue;
    irec = it->first;
    const int32_t rest = it->second - nrec;
    s->free.erase(it);
    if (rest > 0) s->free[irec + nrec] = rest;
    return true;
  }
  return false;
}

void file_space_give(int32_t dbuni, int32_t first, int32_t n) {
  FileSpace* s = space_of(dbuni);
  if (s != nullptr && first > 0) add_extent(s->free, first, n);
}

int32_t file_space_last(int32_t dbuni) {
  const FileSpace* s = space_of(dbuni);
  return s == nullptr ? 0 : s->last;
}

void file_space_note_last(int32_t dbuni, int32_t last) {
  FileSpace* s = space_of(dbuni);
  if (s != nullptr) s->last = std::max(s->last, last);
}

int64_t file_space_free_records(int32_t dbuni) {
  const FileSpace* s = space_of(dbuni);
  int64_t n = 0;
  if (s != nullptr)
    for (const auto& [first, count] : s->free) n += count;
  return n;
}

}  // namespace tabledb::detail

namespace tabledb {

int64_t ds_free_file_records(int32_t dbuni) { return detail::file_space_free_records(dbuni); }

}  // namespace tabledb
