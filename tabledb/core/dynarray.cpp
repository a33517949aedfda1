// Dynamic array fields: a six-integer descriptor in the record and the
// values in a chain of records of the directory's table "VAR". An integer or
// real array of at most four values is kept in the descriptor itself (a
// chain record costs some twenty words beside its values): word 2 then holds
// kInlineBase minus the count, which no table id can be, and words 1, 3, 4
// and 5 the values. Arrays stored in chains, as every array of earlier files
// is, read, change and grow as before.

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "base/msg/message.h"
#include "platform/fortio/units.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

void message(std::string_view text) {
  base::MSGPUT(text);
  base::MSGUSE(2);
}

struct Desc {
  int32_t w[6] = {0, JNOADR, 0, 0, 0, JNOADR};
};

// The descriptor form of a short array kept in its descriptor.
constexpr int32_t kInlineBase = -100;
constexpr int32_t kInlineMax = 4;
constexpr int32_t kInlineSlot[kInlineMax] = {1, 3, 4, 5};

bool& inline_writes() {
  static bool on = true;
  return on;
}

bool& whole_chunk_writes() {
  static bool on = true;
  return on;
}

bool& ids_kept() {
  static bool on = true;
  return on;
}

bool is_inline(const Desc& d) { return d.w[2] <= kInlineBase && d.w[2] >= kInlineBase - kInlineMax; }
int32_t inline_count(const Desc& d) { return kInlineBase - d.w[2]; }

// The most records a chain walk visits: a chain that is longer runs in a
// circle, which only damage makes.
int32_t chain_limit() {
  const int32_t vt = dsBlock().dyn_var_tab;
  return vt >= 1 && vt <= CTL(C_MXTAB) ? std::max(RCA(vt, R_NOREC), 0) : 0;
}

// A descriptor that no store writes, as a damaged file can hold: a word 3
// that is neither an inline count of 0 to 4 nor this directory's VAR table,
// a text or double array in the descriptor form, or a chain whose first
// record, last record and count disagree or whose count is more than the
// records of VAR hold. Such an array is neither read nor
// changed: its words may be values taken for record addresses.
bool damaged(const Desc& d) {
  if (is_inline(d)) return d.w[0] != JIARD && d.w[0] != JRARD;
  if (d.w[2] != dsBlock().dyn_var_tab) return true;
  if (d.w[1] == JNOADR) return d.w[5] != JNOADR || d.w[4] != 0;
  if (d.w[5] == JNOADR || d.w[4] < 1) return true;
  // No chain holds more values than the records of VAR can.
  const int64_t per_record = d.w[0] == JCARD ? 1 : kDynamicChunkValues;
  return d.w[4] > static_cast<int64_t>(chain_limit()) * per_record;
}

void report_damaged(std::string_view routine) {
  message("ERROR: " + std::string(routine) + ", The array descriptor is damaged");
}

int32_t to_word(int32_t v) { return v; }
int32_t to_word(float v) { return float_to_word(v); }
template <class T>
T from_word(int32_t w) {
  if constexpr (std::is_same_v<T, float>) return word_to_float(w);
  else return w;
}

// The descriptor of an empty array of the kind (a chain without records).
Desc empty_desc(int32_t kind) {
  DsBlock& b = dsBlock();
  Desc d;
  d.w[0] = kind;
  d.w[1] = JNOADR;
  d.w[2] = b.dyn_var_tab;
  d.w[3] = kind == JIARD ? b.dyn_var_int : kind == JRARD ? b.dyn_var_rea : kind == JDARD ? b.dyn_var_dbl
                                                                                       : b.dyn_var_chr;
  d.w[4] = 0;
  d.w[5] = JNOADR;
  return d;
}

Desc get_desc(int32_t idtab, int32_t iarec, int32_t idfld) {
  Desc d;
  int32_t n = 0;
  DSXJ(JGET, idtab, iarec, idfld, std::span<int32_t>(d.w, 6), 6, n);
  return d;
}

void put_desc(int32_t idtab, int32_t iarec, int32_t idfld, Desc& d) {
  int32_t n = 6;
  DSXJ(JPUT, idtab, iarec, idfld, std::span<int32_t>(d.w, 6), 6, n);
}

int32_t next_of(int32_t rec) {
  DsBlock& b = dsBlock();
  int32_t nx = JNOADR;
  DSXI(JGET, b.dyn_var_tab, rec, b.dyn_var_point, nx);
  return nx;
}

void set_next(int32_t rec, int32_t nx) {
  DsBlock& b = dsBlock();
  DSXI(JPUT, b.dyn_var_tab, rec, b.dyn_var_point, nx);
}

// Length of the data array of the kind in a data record.
int32_t chunk_length(int32_t rec, int32_t var_field) {
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  DSFLDL(dsBlock().dyn_var_tab, rec, var_field, lamax, lacur, lsmax, lscur);
  if (var_field == dsBlock().dyn_var_chr) return lscur < 0 ? lsmax : lscur;
  return lacur < 0 ? lamax : lacur;
}

// Creates a data record whose field of the kind holds n elements.
int32_t new_chunk(int32_t var_field, int32_t n, int32_t& ierr) {
  DsBlock& b = dsBlock();
  int32_t ids[4] = {b.dyn_var_int, b.dyn_var_rea, b.dyn_var_dbl, b.dyn_var_chr};
  int32_t sizes[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    if (ids[i] == var_field) sizes[i] = n;
  int32_t rec = JNOADR;
  DSRECV(b.dyn_var_tab, 4, sizes, ids, rec, ierr);
  return rec;
}

// The values of the next data record of an array with LEFT values still to
// append. A record of up to a page never crosses a page, a longer one takes
// whole pages, and a record that leaves fewer words in its page than its
// own length is given them: so a chunk of the most values (5,000) would
// leave most of its second page empty. A chunk instead fills the space it
// is given exactly (a deleted area, else the rest of the directory's last
// page), or takes no more than half of it (the other half stays for the
// next records), and is never longer than a page;
// pieces of fewer than kLeastRestValues values are not split off. Chunks of
// any length up to 5,000 values are read alike.
constexpr int32_t kLeastRestValues = 128;
int32_t chunk_values_for(int32_t var_field, int32_t left) {
  DsBlock& b = dsBlock();
  if (var_field != b.dyn_var_int && var_field != b.dyn_var_rea) return std::min(left, kDynamicChunkValues);
  const int32_t ids[4] = {b.dyn_var_int, b.dyn_var_rea, b.dyn_var_dbl, b.dyn_var_chr};
  int32_t sizes[4] = {0, 0, 0, 0};
  sizes[var_field == b.dyn_var_int ? 0 : 1] = 2;
  // The record's words besides its values (two values: a real array of
  // none still takes a word), rounded up to even as the allocator does.
  int64_t f = variable_record_words(b.dyn_var_tab, sizes, ids) - 2;
  f += f % 2;
  const int32_t frame = static_cast<int32_t>(f);
  const int32_t page = std::min(kDynamicChunkValues, JLNPAG - frame);
  // The space the record goes into: the deleted area the allocator gives
  // it (the space of deleted records is taken before the directory grows,
  // and a chunk cut for the directory's end would fit it poorly), else the
  // rest of the directory's last page.
  int32_t rest = deleted_area_taken(frame + std::min(left, kLeastRestValues));
  if (rest == 0) rest = end_page_rest();
  if (rest == 0) rest = JLNPAG;
  if (left > rest - frame) {
    // More than the rest holds: fill it, or begin a page.
    if (rest - frame >= kLeastRestValues) return std::min(rest - frame, page);
    rest = JLNPAG;
    if (left > page) return page;
  }
  if (left == rest - frame || left + frame <= rest / 2) return left;
  const int32_t half = rest / 2 / 2 * 2 - frame;
  return half >= kLeastRestValues ? half : left;
}

// Appends a new data record behind the chain and updates the descriptor.
void link_chunk(int32_t idtab, int32_t iarec, int32_t idfld, Desc& d, int32_t rec, int32_t count) {
  if (d.w[1] == JNOADR) {
    d.w[1] = rec;
  } else {
    set_next(d.w[5], rec);
  }
  d.w[5] = rec;
  d.w[4] += count;
  set_next(rec, JNOADR);
  put_desc(idtab, iarec, idfld, d);
}

// The typed field access of one chunk record's values.
void chunk_values(int32_t jxxx, int32_t rec, int32_t var_field, std::span<int32_t> all, int32_t& n) {
  DSXJ(jxxx, dsBlock().dyn_var_tab, rec, var_field, all, static_cast<int32_t>(all.size()), n);
}
void chunk_values(int32_t jxxx, int32_t rec, int32_t var_field, std::span<float> all, int32_t& n) {
  DSXS(jxxx, dsBlock().dyn_var_tab, rec, var_field, all, static_cast<int32_t>(all.size()), n);
}

// Moves COUNT values from value FIRST (0-based) of a chunk record to or from VALS.
template <class T>
void move_chunk(bool put, int32_t rec, int32_t var_field, int32_t first, int32_t count, T* vals) {
  int32_t n = 0;
  const int32_t length = chunk_length(rec, var_field);
  // The whole chunk written: straight from the caller's values, as the
  // copy of them below would write them. The table's access count (kept
  // from check level 4 on) counts the read of that copy as well.
  if (put && first == 0 && count == length && whole_chunk_writes()) {
    DsBlock& b = dsBlock();
    if (b.ICHCK >= 4) RCA(b.dyn_var_tab, R_NAREC) += 1;
    n = count;
    chunk_values(JPUT, rec, var_field, std::span<T>(vals, static_cast<size_t>(count)), n);
    return;
  }
  std::vector<T> all(static_cast<size_t>(std::max(length, 0)));
  chunk_values(JGET, rec, var_field, all, n);
  if (put) {
    std::copy(vals, vals + count, all.begin() + first);
    n = static_cast<int32_t>(all.size());
    chunk_values(JPUT, rec, var_field, all, n);
  } else {
    std::copy(all.begin() + first, all.begin() + first + count, vals);
  }
}

template <class T>
void access_numbers(int32_t own_kind, int32_t var_field, int32_t jxxx, int32_t idtab,
                    int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n, std::span<T> vals, int32_t* moved) {
  if (moved) *moved = -1;
  dyn_resolve_ids();
  const char* routine = own_kind == JIARD ? "DEDYIA" : "DEDYAR";
  Desc d = get_desc(idtab, iarec, idfld);
  // The kind and the descriptor are checked before a replace deletes
  // anything: a refused call leaves the array as it was.
  if (d.w[0] != own_kind) {
    message(own_kind == JIARD ? "ERROR: DEDYIA can only access integer fields"
                              : "ERROR: DEDYAR can only access REAL fields");
    return;
  }
  if (damaged(d)) {
    report_damaged(routine);
    return;
  }
  if (jxxx == 5) {
    DEDYDL(idtab, iarec, idfld);
    d = get_desc(idtab, iarec, idfld);
    jxxx = JAPP;
  }
  const bool inl = is_inline(d);
  const int32_t total = inl ? inline_count(d) : d.w[4];
  const bool empty = inl ? total == 0 : d.w[1] == JNOADR;
  const int32_t cap = static_cast<int32_t>(vals.size());
  // Moves `want` values from value `from` on (1-based) between the caller's
  // array and the chain of chunk records (or the descriptor); returns how
  // many were moved.
  auto move_range = [&](bool put, int32_t from, int32_t want) {
    if (inl) {
      const int32_t cnt = std::clamp(std::min(want, total - from + 1), 0, kInlineMax);
      for (int32_t i = 0; i < cnt; ++i) {
        int32_t& w = d.w[kInlineSlot[from - 1 + i]];
        if (put) w = to_word(vals[static_cast<size_t>(i)]);
        else vals[static_cast<size_t>(i)] = from_word<T>(w);
      }
      if (put && cnt > 0) put_desc(idtab, iarec, idfld, d);
      return cnt;
    }
    int32_t done = 0, seen = 0, steps = 0;
    const int32_t limit = chain_limit();
    for (int32_t rec = d.w[1]; rec != JNOADR && done < want && steps++ < limit; rec = next_of(rec)) {
      // No chunk holds more than a chunk's values: a longer one is damage,
      // and the chain is taken to end there.
      const int32_t len = chunk_length(rec, var_field);
      if (len < 0 || len > kDynamicChunkValues) break;
      if (from <= seen + len) {
        const int32_t start = std::max(0, from - 1 - seen);
        const int32_t cnt = std::min(len - start, want - done);
        move_chunk<T>(put, rec, var_field, start, cnt, vals.data() + done);
        done += cnt;
      }
      seen += len;
    }
    return done;
  };
  if (jxxx == JGET) {
    if (empty || total < 1) {
      n = 0;
      if (moved) *moved = 0;
      return;
    }
    int32_t from = ipos;
    int64_t asked = n;
    if (ipos == 0) {
      from = 1;
      asked = total;
    } else if (n == 0) {
      asked = static_cast<int64_t>(total) - ipos + 1;
    }
    // Never more values than the caller's array holds.
    const int32_t want = static_cast<int32_t>(std::min<int64_t>({asked, total, cap}));
    if (from < 1 || want < 0) {
      message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
      return;
    }
    const int32_t copied = move_range(false, from, want);
    if (moved) *moved = copied;
    if (copied < want) {
      message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
      return;
    }
    n = copied;
    return;
  }
  if (jxxx == JPUT && !empty) {
    if (n < 0 || n > cap || ipos < 1 || static_cast<int64_t>(ipos) + n - 1 > total) {
      message("ERROR: JPUT, Storing beyond the allocated area");
      return;
    }
    const int32_t stored = move_range(true, ipos, n);
    if (moved) *moved = stored;
    if (stored < n) message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
    return;
  }
  if (jxxx == JPUT && ipos != 1) {
    message("ERROR: JPUT, Creating a new record with wrong IPOS");
    return;
  }
  if (jxxx != JPUT && jxxx != JAPP) return;
  // The count of an array is a 32-bit word.
  if (n < 0 || n > cap || static_cast<int64_t>(total) + n > JMXINT) {
    message("ERROR: JPUT, Storing beyond the allocated area");
    return;
  }
  // A short array stays in (or goes into) the descriptor.
  if ((inl || empty) && inline_writes() && static_cast<int64_t>(total) + n <= kInlineMax) {
    if (n > 0) {
      for (int32_t i = 0; i < n; ++i) d.w[kInlineSlot[total + i]] = to_word(vals[static_cast<size_t>(i)]);
      d.w[2] = kInlineBase - (total + n);
      put_desc(idtab, iarec, idfld, d);
    }
    if (moved) *moved = n;
    return;
  }
  // An array growing out of its descriptor moves into a chain: its values
  // go first, and the descriptor changes only when the first chunk is
  // linked, so that a failure before leaves the array as it was.
  std::vector<T> grown;
  T* src = vals.data();
  int32_t count = n, before = 0;
  if (inl) {
    before = total;
    grown.reserve(static_cast<size_t>(total) + static_cast<size_t>(n));
    for (int32_t i = 0; i < total; ++i) grown.push_back(from_word<T>(d.w[kInlineSlot[i]]));
    grown.insert(grown.end(), vals.begin(), vals.begin() + n);
    src = grown.data();
    count = static_cast<int32_t>(grown.size());
    d = empty_desc(own_kind);
  }
  int32_t done = 0;
  while (done < count) {
    const int32_t cnt = chunk_values_for(var_field, count - done);
    int32_t ierr = 0;
    const int32_t rec = new_chunk(var_field, cnt, ierr);
    if (ierr != 0 || rec == JNOADR) {
      message("ERROR: from DSRECV");
      if (moved) *moved = std::max(0, done - before);
      return;
    }
    // The values first, then the link: a chunk is part of the array only
    // once it holds its values.
    move_chunk<T>(true, rec, var_field, 0, cnt, src + done);
    link_chunk(idtab, iarec, idfld, d, rec, cnt);
    done += cnt;
  }
  if (moved) *moved = std::max(0, done - before);
}

}  // namespace

namespace {

// The ids resolved for the current directory and those kept for another,
// exchanged (the per-table lists are swapped, not copied).
void exchange(DsBlock& b, DsBlock::DynIds& kept) {
  int32_t* const mine[9] = {&b.dyn_var_tab, &b.dyn_var_point, &b.dyn_var_int, &b.dyn_var_rea, &b.dyn_var_dbl,
                            &b.dyn_var_chr, &b.dyn_id_tab,    &b.dyn_id_key,  &b.dyn_id_tbl};
  for (int i = 0; i < 9; ++i) std::swap(*mine[i], kept.ids[i]);
  std::swap(b.dyn_dir_unit, kept.unit);
  std::swap(b.dyn_dir_id, kept.dir);
  b.dyn_fields.swap(kept.fields);
  b.first_id_record.swap(kept.first_id_record);
  b.dyn_reads.swap(kept.reads);
}

// Ids taken back add to the access counts of the directory's tables (kept
// from check level 4 on) what resolving them anew adds, so that the counts
// the directory stores stay those of a lookup.
void count_id_reads(DsBlock& b) {
  for (const auto& [t, n] : b.dyn_reads)
    if (t >= 1 && t <= CTL(C_MXTAB)) RCA(t, R_NAREC) += n;
}

// The most directories whose ids are kept beside the current one's.
constexpr std::size_t kKeptDirectories = 16;

}  // namespace

void forget_dyn_ids() {
  DsBlock& b = dsBlock();
  b.dyn_dir_unit = -1;
  b.dyn_known.clear();
}

void forget_kept_dyn_ids() { dsBlock().dyn_known.clear(); }

void dyn_resolve_ids() {
  DsBlock& b = dsBlock();
  int32_t u = 0, dir = 0;
  DSDIRG(u, dir);
  if (u == b.dyn_dir_unit && dir == b.dyn_dir_id && b.dyn_var_tab > 0) return;
  // Those of another directory resolved before are taken back; the current
  // ones are kept for their directory's next turn.
  auto known = std::find_if(b.dyn_known.begin(), b.dyn_known.end(),
                            [&](const DsBlock::DynIds& k) { return k.unit == u && k.dir == dir; });
  if (!ids_kept()) b.dyn_known.clear(), known = b.dyn_known.end();
  if (ids_kept() && b.dyn_dir_unit >= 0 && b.dyn_var_tab > 0) {
    if (known == b.dyn_known.end() && b.dyn_known.size() >= kKeptDirectories) b.dyn_known.erase(b.dyn_known.begin());
    known = std::find_if(b.dyn_known.begin(), b.dyn_known.end(),
                         [&](const DsBlock::DynIds& k) { return k.unit == u && k.dir == dir; });
    if (known != b.dyn_known.end()) {
      exchange(b, *known);  // the current ones now in its place
      count_id_reads(b);
      return;
    }
    b.dyn_known.emplace_back();
    exchange(b, b.dyn_known.back());
  } else if (known != b.dyn_known.end()) {
    exchange(b, *known);
    b.dyn_known.erase(known);
    count_id_reads(b);
    return;
  }
  std::vector<int32_t> counted(static_cast<size_t>(std::max(CTL(C_MXTAB), 0)) + 1, 0);
  for (int32_t i = 1; i < static_cast<int32_t>(counted.size()); ++i) counted[static_cast<size_t>(i)] = RCA(i, R_NAREC);
  int32_t t = 0, f = 0, k = 0, st = 0;
  auto id = [&](const char* name) {
    t = f = k = 0;
    DSNMID(name, t, f, k, st);
    return st == 0 ? (f > 0 ? f : t) : 0;
  };
  b.dyn_var_tab = id("VAR");
  b.dyn_var_point = id("VAR.POINT");
  b.dyn_var_int = id("VAR.INT");
  b.dyn_var_rea = id("VAR.REA");
  b.dyn_var_dbl = id("VAR.DBL");
  b.dyn_var_chr = id("VAR.CHR");
  b.dyn_id_tab = id("ID");
  b.dyn_id_key = id("ID.KEY");
  b.dyn_id_tbl = id("ID.TBL");
  // Walk the name index once: the dynamic fields of every table.
  b.dyn_fields.assign(static_cast<size_t>(CTL(C_MXTAB)) + 1, {});
  b.first_id_record.assign(static_cast<size_t>(CTL(C_MXTAB)) + 1, JNOADR);
  if (b.dyn_id_tab > 0 && b.dyn_id_tbl > 0) {
    int32_t rec = JNOADR;
    for (;;) {
      DSADAD(b.dyn_id_tab, JALLNX, rec);
      if (rec == JNOADR) break;
      int32_t v[3] = {0, 0, 0}, n = 0;
      DSXJ(JGET, b.dyn_id_tab, rec, b.dyn_id_tbl, std::span<int32_t>(v, 3), 3, n);
      if (v[0] < 1 || v[0] > CTL(C_MXTAB)) continue;
      if (v[1] >= 0 && b.first_id_record[v[0]] == JNOADR) b.first_id_record[v[0]] = rec;
      if (v[2] == JIARD || v[2] == JRARD || v[2] == JDARD || v[2] == JCARD)
        b.dyn_fields[v[0]].emplace_back(v[1], v[2]);
    }
  }
  b.dyn_reads.clear();
  for (int32_t i = 1; i < static_cast<int32_t>(counted.size()); ++i)
    if (RCA(i, R_NAREC) != counted[static_cast<size_t>(i)])
      b.dyn_reads.emplace_back(i, RCA(i, R_NAREC) - counted[static_cast<size_t>(i)]);
  b.dyn_dir_unit = u;
  b.dyn_dir_id = dir;
}

void DEIDFT(int32_t idtab, int32_t& iaid) {
  dyn_resolve_ids();
  DsBlock& b = dsBlock();
  iaid = (idtab < 1 || idtab >= static_cast<int32_t>(b.first_id_record.size())) ? JNOADR
                                                                                 : b.first_id_record[idtab];
}

void DEDYIF(int32_t idtab, int32_t idfld, int32_t iarec, int32_t kind) {
  Desc d = empty_desc(kind);
  put_desc(idtab, iarec, idfld, d);
}

void DEDYDL(int32_t idtab, int32_t iarec, int32_t idfld) {
  dyn_resolve_ids();
  Desc d = get_desc(idtab, iarec, idfld);
  if (damaged(d)) {
    // Its words cannot be trusted as record addresses: no chain record is
    // deleted (a few may stay unused, none of another array is lost).
    report_damaged("DEDYDL");
    return;
  }
  if (is_inline(d)) {
    d = empty_desc(d.w[0]);
    put_desc(idtab, iarec, idfld, d);
    return;
  }
  int32_t rec = d.w[1];
  // Unlink first, then delete: an interrupted delete leaves no dangling
  // descriptor.
  d.w[1] = d.w[5] = JNOADR;
  d.w[4] = 0;
  put_desc(idtab, iarec, idfld, d);
  const int32_t vt = dsBlock().dyn_var_tab;
  for (int32_t guard = 0, limit = chain_limit(); rec != JNOADR && guard < limit; ++guard) {
    if (!DSRECX(rec, vt)) break;
    const int32_t nx = next_of(rec);
    DSRECD(vt, rec);
    rec = nx;
  }
}

void chain_records(int32_t idtab, int32_t iarec, std::vector<ChainRecord>& out) {
  dyn_resolve_ids();
  const DsBlock& b = dsBlock();
  if (idtab < 1 || idtab >= static_cast<int32_t>(b.dyn_fields.size())) return;
  const std::vector<std::pair<int32_t, int32_t>> fields = b.dyn_fields[idtab];
  const int32_t vt = b.dyn_var_tab;
  // The chain link's word in a chain record: the header's five words and
  // the link are read together.
  const int32_t link = FLD(b.dyn_var_point, F_IOFLD) + 1;
  const int32_t n = std::max(5, link);
  // The descriptors read with the record's header where that can be done
  // without bringing its page into the cache.
  int32_t most = 5;
  for (auto [f, kind] : fields) most = std::max(most, FLD(f, F_IOFLD) + 6);
  std::vector<int32_t> words(static_cast<size_t>(most));
  const bool got = record_words(iarec, most, words.data()) && words[0] == iarec && words[3] == idtab;
  for (auto [f, kind] : fields) {
    Desc d;
    if (got) std::copy_n(words.begin() + FLD(f, F_IOFLD), 6, d.w);
    else d = get_desc(idtab, iarec, f);
    if (damaged(d)) {
      // As DEDYDL: its words are no record addresses to trust.
      report_damaged("DEDYDL");
      continue;
    }
    if (is_inline(d)) continue;
    int32_t rec = d.w[1];
    for (int32_t guard = 0, limit = chain_limit(); rec != JNOADR && guard < limit; ++guard) {
      int32_t w[64];
      int32_t next = JNOADR;
      ChainRecord c;
      if (n <= 64 && record_words(rec, n, w)) {
        // As DSRECX checks a record of the table.
        if (w[0] != rec || w[3] != vt || inside_long_area(rec)) break;
        std::copy_n(w, 5, c.head);
        next = w[link - 1];
      } else {
        if (!DSRECX(rec, vt)) break;
        const int64_t p = pin_or_die(rec, "DEDYDL");
        std::copy_n(words_at(p + 1, 5), 5, c.head);
        next = next_of(rec);
      }
      out.push_back(c);
      rec = next;
    }
  }
}

}  // namespace detail

using namespace detail;

void DERECN(int32_t idtab, int32_t& iarec, int32_t& ierr) {
  DSRECN(idtab, iarec, ierr);
  if (ierr != 0) return;
  dyn_resolve_ids();
  const DsBlock& b = dsBlock();
  if (idtab >= 1 && idtab < static_cast<int32_t>(b.dyn_fields.size()))
    for (auto [f, kind] : b.dyn_fields[idtab]) DEDYIF(idtab, f, iarec, kind);
}

void DERECV(int32_t idtab, int32_t nvfld, std::span<const int32_t> aszfld, std::span<const int32_t> aidfld,
            int32_t& iarec, int32_t& ierr) {
  DSRECV(idtab, nvfld, aszfld, aidfld, iarec, ierr);
  if (ierr != 0) return;
  dyn_resolve_ids();
  const DsBlock& b = dsBlock();
  if (idtab >= 1 && idtab < static_cast<int32_t>(b.dyn_fields.size()))
    for (auto [f, kind] : b.dyn_fields[idtab]) DEDYIF(idtab, f, iarec, kind);
}

void DERECD(int32_t idtab, int32_t iarec) {
  dyn_resolve_ids();
  const auto fields = (idtab >= 1 && idtab < static_cast<int32_t>(dsBlock().dyn_fields.size()))
                          ? dsBlock().dyn_fields[idtab]
                          : std::vector<std::pair<int32_t, int32_t>>{};
  for (auto [f, kind] : fields) DEDYDL(idtab, iarec, f);
  DSRECD(idtab, iarec);
}

void DEDYIA(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<int32_t> ivals, int32_t* moved) {
  dyn_resolve_ids();
  access_numbers<int32_t>(JIARD, dsBlock().dyn_var_int, jxxx, idtab, iarec, idfld, ipos, n, ivals, moved);
}

void DEDYAR(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<float> rvals, int32_t* moved) {
  dyn_resolve_ids();
  access_numbers<float>(JRARD, dsBlock().dyn_var_rea, jxxx, idtab, iarec, idfld, ipos, n, rvals, moved);
}

bool dynamic_reals_of_records(int32_t idtab, int32_t idfld, std::span<const int32_t> records, int32_t stride,
                              std::span<float> out, std::span<int32_t> counts) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DEDYAR", {});
  const size_t per = static_cast<size_t>(std::max(stride, 0));
  if (stride < 0 || out.size() < records.size() * per || counts.size() < records.size())
    ds_error(-2, "DEDYAR", {stride});
  dyn_resolve_ids();
  check_array_field(idtab, idfld, "DEDYAR");
  const int32_t var = b.dyn_var_tab, rea = b.dyn_var_rea, point = b.dyn_var_point;
  // The chain's fields are checked once, when a chain is met.
  bool chains_checked = false;
  // The records are scattered over the file: a page that must be read is
  // read alone, not with the pages after it (other tables' rows).
  const int32_t unit = b.slots[b.CCDIR].UNDIR;
  auto alone = [unit] {
    if (unit > 0) platform::fortio::read_next_record_alone(unit);
  };
  const int32_t limit = chain_limit();
  for (size_t i = 0; i < records.size(); ++i) {
    float* slot = out.data() + i * per;
    counts[i] = 0;
    // The slot past the values read is zero (all of it when none are read).
    struct ZeroTail {
      float* slot;
      size_t per;
      const int32_t& count;
      ~ZeroTail() { std::fill(slot + std::min(static_cast<size_t>(std::max(count, 0)), per), slot + per, 0.0f); }
    } zero_tail{slot, per, counts[i]};
    Desc d;
    alone();
    read_array_words(idtab, records[i], idfld, d.w, 6);
    if (d.w[0] != JRARD) {
      message("ERROR: DEDYAR can only access REAL fields");
      return false;
    }
    if (damaged(d)) {
      report_damaged("DEDYAR");
      return false;
    }
    if (is_inline(d)) {
      const int32_t cnt = std::min(inline_count(d), stride);
      for (int32_t j = 0; j < cnt; ++j) slot[j] = word_to_float(d.w[kInlineSlot[j]]);
      counts[i] = cnt;
      continue;
    }
    if (d.w[1] == JNOADR || d.w[4] < 1) continue;
    if (!chains_checked) {
      check_array_field(var, rea, "DEDYAR");
      check_array_field(var, point, "DEDYAR");
      chains_checked = true;
    }
    // Each chunk's values go straight into the slot.
    const int32_t want = std::min(d.w[4], stride);
    int32_t done = 0, steps = 0;
    for (int32_t rec = d.w[1]; rec != JNOADR && done < want && steps++ < limit;
         rec = read_int_word(var, rec, point)) {
      int32_t* to = reinterpret_cast<int32_t*>(slot + done);
      alone();
      const int32_t len = read_array_words(var, rec, rea, to, want - done);
      if (len < 0 || len > kDynamicChunkValues) break;
      done += std::min(len, want - done);
    }
    if (done < want) {
      message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
      return false;
    }
    counts[i] = done;
  }
  return true;
}

void DEDYAC(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<std::string> texts, int32_t elen, int32_t* moved) {
  if (moved) *moved = -1;
  dyn_resolve_ids();
  DsBlock& b = dsBlock();
  if (jxxx == JPUT && n < 1) {
    message("ERROR: JPUT, N is ZERO");
    return;
  }
  Desc d = get_desc(idtab, iarec, idfld);
  if (d.w[0] != JCARD) {
    message("ERROR: DEDYAC can only access Character fields");
    return;
  }
  if (damaged(d)) {
    report_damaged("DEDYAC");
    return;
  }
  if (jxxx == 5) {
    DEDYDL(idtab, iarec, idfld);
    d = get_desc(idtab, iarec, idfld);
    jxxx = JAPP;
  }
  const int32_t total = d.w[4];
  const int32_t cap = static_cast<int32_t>(texts.size());
  auto skip = [&](int32_t count) {
    int32_t rec = d.w[1];
    const int32_t limit = chain_limit();
    for (int32_t i = 0; i < count && rec != JNOADR; ++i) rec = i < limit ? next_of(rec) : JNOADR;
    return rec;
  };
  if (jxxx == JGET) {
    if (d.w[1] == JNOADR || total < 1) {
      n = 0;
      if (moved) *moved = 0;
      return;
    }
    int32_t from = ipos;
    int64_t asked = n;
    if (ipos == 0) {
      from = 1;
      asked = total;
    } else if (n == 0) {
      asked = static_cast<int64_t>(total) - ipos + 1;
    }
    if (from < 1) {
      message("ERROR: REQUESTED LENGTH OF DATA IS TO BIG");
      return;
    }
    const int32_t want =
        static_cast<int32_t>(std::min<int64_t>({asked, static_cast<int64_t>(total) - from + 1, cap}));
    // Nothing from past the end: the chain is not walked.
    int32_t rec = want > 0 ? skip(from - 1) : JNOADR;
    int32_t got = 0;
    for (; got < want; ++got) {
      if (rec == JNOADR) {
        message("ERROR: REQUESTED LENGTH OF DATA IS TO BIG");
        if (moved) *moved = got;
        return;
      }
      const int32_t len = chunk_length(rec, b.dyn_var_chr);
      if (len > elen) {
        message("ERROR: JGET, An entry in the array is too short");
        if (moved) *moved = got;
        return;
      }
      std::string s(static_cast<size_t>(elen), ' ');
      int32_t nc = 0;
      DSXC(JGET, b.dyn_var_tab, rec, b.dyn_var_chr, s, nc);
      texts[got] = s;
      rec = next_of(rec);
    }
    n = got;
    if (moved) *moved = got;
    return;
  }
  if (jxxx == JPUT && d.w[1] != JNOADR) {
    if (n > cap || ipos < 1 || static_cast<int64_t>(ipos) + n - 1 > total) {
      message("ERROR: JPUT, Storing beyond the allocated area");
      return;
    }
    int32_t rec = skip(ipos - 1);
    for (int32_t i = 0; i < n; ++i) {
      if (rec == JNOADR) {
        message("ERROR: REQUESTED LENGTH OF DATA IS TO BIG");
        if (moved) *moved = i;
        return;
      }
      const int32_t len = chunk_length(rec, b.dyn_var_chr);
      if (len < elen) {
        message("ERROR: JPUT, An entry in the array has wrong length");
        if (moved) *moved = i;
        return;
      }
      std::string s = texts[i];
      s.resize(static_cast<size_t>(elen), ' ');
      int32_t nc = elen;
      DSXC(JPUT, b.dyn_var_tab, rec, b.dyn_var_chr, s, nc);
      rec = next_of(rec);
    }
    if (moved) *moved = n;
    return;
  }
  if (jxxx == JPUT && ipos != 1) {
    message("ERROR: JPUT, Creating a new record with wrong IPOS");
    return;
  }
  if (jxxx != JPUT && jxxx != JAPP) return;
  if (n < 0 || n > cap || static_cast<int64_t>(total) + n > JMXINT) {
    message("ERROR: JPUT, Storing beyond the allocated area");
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    int32_t ierr = 0;
    const int32_t rec = new_chunk(b.dyn_var_chr, elen, ierr);
    if (ierr != 0 || rec == JNOADR) {
      message("ERROR: from DSRECV");
      if (moved) *moved = i;
      return;
    }
    std::string s = texts[i];
    s.resize(static_cast<size_t>(std::max(elen, 0)), ' ');
    int32_t nc = elen;
    DSXC(JPUT, b.dyn_var_tab, rec, b.dyn_var_chr, s, nc);
    // The descriptor is written with every element, so that a failure
    // later leaves no record outside the chain.
    link_chunk(idtab, iarec, idfld, d, rec, 1);
  }
  if (moved) *moved = n;
}

void DEDYLN(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& lamax, int32_t& lacur, int32_t& lsmax,
            int32_t& lscur) {
  dyn_resolve_ids();
  DsBlock& b = dsBlock();
  if (b.dyn_id_tab <= 0) return;
  DSFLDL(idtab, iarec, idfld, lamax, lacur, lsmax, lscur);
  if (idtab < 1 || idtab >= static_cast<int32_t>(b.dyn_fields.size())) return;
  for (auto [f, kind] : b.dyn_fields[idtab]) {
    if (f != idfld) continue;
    Desc d = get_desc(idtab, iarec, idfld);
    if (damaged(d)) {
      // Nothing of it can be read: it reports as holding nothing.
      report_damaged("DEDYLN");
      lamax = 0;
      lacur = -1;
    } else if (is_inline(d)) {
      lamax = lacur = inline_count(d);
    } else if (d.w[1] == JNOADR) {
      lamax = 0;
      lacur = -1;
    } else {
      lamax = lacur = d.w[4];
    }
  }
}

void DEDYAD(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& iaddr) {
  dyn_resolve_ids();
  Desc d = get_desc(idtab, iarec, idfld);
  const bool bad = damaged(d);
  if (bad) report_damaged("DEDYAD");
  iaddr = bad || is_inline(d) ? JNOADR : d.w[1];
}

void ds_short_arrays_inline(bool on) { inline_writes() = on; }

void ds_whole_chunks_written_straight(bool on) { whole_chunk_writes() = on; }

void ds_dynamic_ids_kept(bool on) { ids_kept() = on; }

void DSFLDL(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& lamax, int32_t& lacur, int32_t& lsmax,
            int32_t& lscur) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSFLDL", {});
  DSICTB(1, idtab, e);
  DSICFL(1, idfld, e);
  if (FLD(idfld, F_IDTBF) != idtab) ds_error(-84, "DSFLDL", {idfld, idtab});
  if (b.ICHCK >= 2) DSICAD(idtab, iarec, e);
  lamax = lacur = lsmax = lscur = JNONE;
  const int32_t k = FLD(idfld, F_KDFLD), o = FLD(idfld, F_IOFLD);
  const int32_t la = FLD(idfld, F_LAFLD), ls = FLD(idfld, F_LSFLD);
  if (k < 101 || k > 127) {
    ds_error(-2, "DSFLDL", {});
    return;
  }
  if (is_dyn_kind(k)) {
    ds_error(-110, "DSFLDL", {k, idfld});
    return;
  }
  const int64_t p = pin_or_die(iarec, "DSFLDL");
  auto desc = [&](int32_t& cap, int32_t& cur) {
    if (k == JDARV) {
      cap = static_cast<int32_t>(std::llround(get_double(p + 2LL * o + 1)));
      cur = static_cast<int32_t>(std::llround(get_double(p + 2LL * o + 3)));
    } else if (k == JRARV) {
      cap = static_cast<int32_t>(std::lround(word_to_float(W(p + o + 1))));
      cur = static_cast<int32_t>(std::lround(word_to_float(W(p + o + 2))));
    } else {
      cap = W(p + o + 1);
      cur = W(p + o + 2);
    }
  };
  switch (k) {
    case JIARF: case JIAKY: case JIAK2: case JAARF: case JAAKY: case JAAK2: case JRARF: case JDARF:
      lamax = lacur = la;
      break;
    case JIARV: case JAARV: case JRARV: case JDARV:
      desc(lamax, lacur);
      break;
    case JCVAF: case JCKEY:
      lsmax = lscur = ls;
      break;
    case JCVAV:
      desc(lsmax, lscur);
      break;
    case JCAFF:
      lamax = lacur = la;
      lsmax = lscur = ls;
      break;
    case JCAVF:
      desc(lamax, lacur);
      lsmax = lscur = ls;
      break;
    default:
      break;
  }
}

// The words storing VALUES integers or reals at once adds to SZDIR, wherever
// in its page the directory ends (rest R0), with chunks as chunk_values_for
// cuts them. F is the chunk frame (kDynamicChunkFrameWords), L the
// least piece (128), P a page, V = P - F the values of a whole-page chunk.
// A chunk of C values takes C + F words, odd C (only the last chunk) one
// more; only the last chunk can take a page end beyond that (a rest
// shorter than the chunk itself, or than the directory's least fixed
// record, taken to be under 128 words). Every chunk
// but the last fits where it is placed: it fills the rest of the page, is a
// whole page, or takes at most half the rest ("half chunks", of at least L
// values, at most four from one rest, as halving stops at 256 words).
// - A single chunk (at most L values are never split) is one record:
//   record_space_bound(N + F).
// - An array that does not fit R0: either R0 < L + F is left behind (less
//   than L + F) or a first chunk fills it exactly (F beyond its values); then
//   at most N / V whole pages, then in the last page at most four half
//   chunks, one chunk filling their rest and the last chunk, which is placed
//   in a rest of 256 words or more of a page begun by the array and takes at
//   most L + F words beyond its values. So at most
//   N + F (N / V + 5) + (L + F - 2) + (L + F) = N + F (N / V + 7) + 2 L - 2.
// - An array that fits R0 is cut there into half chunks and a last chunk
//   (or one filling the rest, then fewer than F values on a new page: at
//   most N + 6 F + 1). Its words are at most R0 when the last chunk takes
//   the rest, R0 < 2 (N + F) when R0 was halved (else it is a single chunk),
//   and R0 <= P - 2; else within the bound above.
// Up to half a page the single-record bound 2 (N + F) - 2 holds for every
// case: non-last chunks hold at least L values each, so their frames add at
// most N F / L.
int64_t dynamic_array_space_bound(int64_t values) {
  if (values <= 0) return 0;
  constexpr int64_t F = kDynamicChunkFrameWords, L = kLeastRestValues, V = JLNPAG - F;
  const int64_t single = record_space_bound(values + F);
  if (values <= L) return single;
  const int64_t chained = values + F * (values / V + 7) + 2 * L - 2;
  if (values + F <= JLNPAG / 2) return std::min(single, chained);
  return values < V ? std::max<int64_t>(chained, JLNPAG - 2) : chained;
}

}  // namespace tabledb
