// Directories: slots, control areas with their page maps, opening,
// creation, saving, closing and deletion.

#include <algorithm>
#include <string>
#include <utility>

#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/sync.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

std::string now_text() {
  std::string d(11, ' ');
  base::DATTXT(d);
  std::string t(8, ' ');
  base::TIMTXT(t);
  std::string s = d.substr(0, 7) + d.substr(9, 2) + " " + t;
  s.resize(20, ' ');
  return s;
}

void set_time(int32_t word, const std::string& text) {
  put_packed(dsBlock().cur.dct + word, text, 5);
}

std::string fit(std::string_view s, size_t n) {
  std::string r(s.substr(0, std::min(n, s.size())));
  r.resize(n, ' ');
  return r;
}

int32_t header_last_record(int32_t dbuni, int32_t& ierr) {
  std::array<int32_t, 28> h{};
  read_header(dbuni, h, ierr);
  return h[27];
}

bool unit_open(int32_t unit) {
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(unit, info);
  return info.opened;
}

}  // namespace

std::string packed_text(int64_t pos, int32_t nwords) {
  std::string t(static_cast<size_t>(nwords) * 4, ' ');
  std::vector<int32_t> w(static_cast<size_t>(nwords));
  for (int32_t i = 0; i < nwords; ++i) w[i] = W(pos + i);
  base::WRDTXT(t, std::span<const int32_t>(w), nwords);
  return t;
}

void put_packed(int64_t pos, std::string_view text, int32_t nwords) {
  std::vector<int32_t> w(static_cast<size_t>(nwords));
  base::TXTWRD(std::span<int32_t>(w), text, nwords);
  for (int32_t i = 0; i < nwords; ++i) W(pos + i) = w[i];
}

void DSIDRL(int32_t mode, int32_t dbuni, int32_t iddir, int32_t& islot, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  islot = 0;
  if (mode == 0) {
    for (int32_t s = 1; s <= b.MCDIR; ++s)
      if (b.slots[s].IDDIR == iddir && b.slots[s].UNDIR == dbuni && iddir != 0) islot = s;
    if (islot == 0) ds_error(-67, "DSIDRL", {dbuni, iddir});
    return;
  }
  if (b.NODIR >= b.MCDIR) ds_error(-64, "DSIDRL", {dbuni, iddir, b.MCDIR});
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR == iddir && b.slots[s].UNDIR == dbuni && iddir != 0) ds_error(-66, "DSIDRL", {dbuni, iddir});
  for (int32_t s = 1; s <= b.MCDIR && islot == 0; ++s)
    if (b.slots[s].IDDIR == 0) islot = s;
  if (islot == 0) ds_error(-64, "DSIDRL", {dbuni, iddir, b.MCDIR});
  if (dbuni > 0) {
    std::array<int32_t, 28> h{};
    read_header(dbuni, h, ierr);
    if (ierr != 0) {
      ds_error(-13, "DSIDRL", {ierr == -3 ? -1 : ierr, dbuni}, file_name_of(dbuni));
      ierr = -13;
      return;
    }
    if (iddir < 1 || iddir > h[26]) ds_error(-62, "DSIDRL", {dbuni, iddir, iddir, h[26]});
    std::string nm;
    int32_t dbdir = 0, szddt = 0, msdir = 0;
    DSIDEN(1, dbuni, iddir, nm, dbdir, szddt, msdir, ierr);
    if (ierr != 0) {
      ds_error(-13, "DSIDRL", {ierr == -3 ? -1 : ierr, dbuni}, file_name_of(dbuni));
      ierr = -13;
      return;
    }
    if (dbdir < 1 && mode != JNEWRW) ds_error(-63, "DSIDRL", {dbuni, iddir});
    if (dbdir >= 1 && mode == JNEWRW) ds_error(-61, "DSIDRL", {dbuni, iddir});
  }
}

void DSIFSP(int32_t dbuni, int32_t nrec, bool write, int32_t& irec, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  int32_t last = -1;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR != 0 && b.slots[s].UNDIR == dbuni && b.slots[s].LSTRC > 0) last = b.slots[s].LSTRC;
  const bool open_dir = last > 0;
  if (!open_dir) {
    last = header_last_record(dbuni, ierr);
    if (ierr != 0) return;
  }
  // Records past the last save that the free records hold are not reserved
  // again at the end.
  last = std::max(last, file_space_last(dbuni));
  // Free records inside the file first; the file grows only when none fit.
  if (file_space_take(dbuni, nrec, irec)) return;
  irec = last + 1;
  if (write) {
    DSIFA1(dbuni, 4096, irec, nrec, ierr);
    if (ierr != 0) return;
  }
  const int32_t nl = last + nrec;
  file_space_note_last(dbuni, nl);
  bool any = false;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR != 0 && b.slots[s].UNDIR == dbuni) {
      b.slots[s].LSTRC = nl;
      any = true;
    }
  if (!any) {
    std::array<int32_t, 28> h{};
    read_header(dbuni, h, ierr);
    if (ierr != 0) return;
    h[27] = nl;
    write_header(dbuni, h, ierr);
  }
}

// Writes the dirty runs of the slot, then its control area, its directory
// entry and the file's last record in use.
static void remember_saved_control(int32_t slot);
static std::vector<int32_t> control_words(int32_t slot);

// With COMMIT false the save stops before the file is flushed: the caller
// commits it with others (commit_saves).
static void write_back(int32_t slot, int32_t& ierr, bool commit = true) {
  DsBlock& b = dsBlock();
  DirSlot& s = b.slots[slot];
  ierr = 0;
  if (!settle_deferred_keys(slot)) {
    // A page of a key index could not be had; the write that failed for
    // it has been reported.
    ierr = b.last_error != 0 ? b.last_error : -14;
    return;
  }
  // The dirty runs, written with one flush of the journal for their images.
  std::vector<int32_t> dirty;
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (b.ALPAG[d] == slot && b.TMPAG[d] > 0 && b.CDPAG[d] < 0) dirty.push_back(d);
  write_runs(slot, dirty, ierr, "tabledb.save");
  if (ierr == kErrJournalWrite || ierr == -13) return;  // reported: the page was not written
  if (ierr != 0) {
    ds_error(-14, "DSDIRS", {ierr, s.UNDIR}, file_name_of(s.UNDIR));
    ierr = -14;
    return;
  }
  set_time(C_WTIME, now_text());
  const DirView v = view_of(slot);
  // The control area's records that differ from the saved ones (the
  // tables' access counts aside), each kept in the journal, then written:
  // the page map of a directory of many pages mostly stays as it was.
  const int64_t words = static_cast<int64_t>(s.SZDDT) + v.np;
  const int32_t nrec = static_cast<int32_t>((words - 1) / 4096 + 1);
  const std::vector<int32_t> now = control_words(slot);
  const bool compare = !s.saved_control.empty() && s.saved_control.size() == now.size();
  std::vector<int32_t> changed;
  for (int32_t r = 0; r < nrec; ++r) {
    const auto from = static_cast<size_t>(4096LL * r), to = static_cast<size_t>(std::min<int64_t>(words, 4096LL * (r + 1)));
    if (!compare || !std::equal(now.begin() + from, now.begin() + to, s.saved_control.begin() + from)) changed.push_back(r);
  }
  for (const int32_t r : changed) {
    ierr = journal_protect(s.UNDIR, s.IDDIR, s.DBDIR + r, 1, false);
    if (ierr != 0) return;
  }
  ierr = journal_sync(s.UNDIR);
  if (ierr != 0) return;
  platform::sys::crash_point("tabledb.save");
  for (const int32_t r : changed) {
    DSIWRW(s.UNDIR, s.DBDIR, s.CMDIR + 1, s.CMDIR + 1 + 4096LL * r, s.CMDIR + std::min<int64_t>(words, 4096LL * (r + 1)), ierr);
    if (ierr != 0) break;
  }
  platform::sys::crash_point("tabledb.save");
  if (ierr == 0) DSIDEN(2, s.UNDIR, s.IDDIR, s.TXDIR, s.DBDIR, s.SZDDT, s.MSDIR, ierr);
  platform::sys::crash_point("tabledb.save");
  if (ierr == 0) {
    std::array<int32_t, 28> h{};
    read_header(s.UNDIR, h, ierr);
    if (ierr == 0) {
      h[27] = std::max(h[27], s.LSTRC);
      write_header(s.UNDIR, h, ierr);
    }
  }
  if (ierr != 0) {
    ds_error(-14, "DSDIRS", {ierr, s.UNDIR}, file_name_of(s.UNDIR));
    ierr = -14;
    return;
  }
  if (!commit) return;
  // A save is complete only when it has reached the disc; then it is the
  // directory's saved state.
  platform::sys::crash_point("tabledb.save");
  ierr = sync_database(s.UNDIR);
  if (ierr == 0) ierr = journal_commit(s.UNDIR, s.IDDIR, s.LSTRC);
  if (ierr == 0) remember_saved_control(slot);
}

// The saves of SLOTS on the file DBUNI, all written (write_back without
// commit), become their saved states together: the file is flushed once and
// the directories' images dropped in one step, so that an end at any moment
// leaves all of them saved or none (a command that changed several
// directories is kept whole or not at all, and no directory keeps space
// that only the others' unsaved records refer to).
static void commit_saves(int32_t dbuni, const std::vector<int32_t>& slots, int32_t& ierr) {
  DsBlock& b = dsBlock();
  platform::sys::crash_point("tabledb.save");
  ierr = sync_database(dbuni);
  if (ierr != 0) return;
  std::vector<std::pair<int32_t, int32_t>> dirs;
  for (const int32_t slot : slots) dirs.emplace_back(b.slots[slot].IDDIR, b.slots[slot].LSTRC);
  ierr = journal_commit_all(dbuni, dirs);
  if (ierr != 0) return;
  for (const int32_t slot : slots) remember_saved_control(slot);
}

// The control area of the slot and its last record in use, as a save
// leaves them, without the tables' access counts: reading a field counts
// an access (at the higher check levels) and changes nothing that a save
// must keep.
static std::vector<int32_t> control_words(int32_t slot) {
  DsBlock& b = dsBlock();
  const DirSlot& s = b.slots[slot];
  const DirView v = view_of(slot);
  std::vector<int32_t> words;
  const int64_t n = s.SZDDT + v.np;
  if (n <= 0 || s.CMDIR < 0 || s.CMDIR + n > static_cast<int64_t>(b.w.size())) return words;
  words.reserve(static_cast<size_t>(n) + 1);
  words.assign(b.w.data() + s.CMDIR, b.w.data() + s.CMDIR + n);
  for (int32_t t = 1; t <= v.mxtab; ++t) {
    const int64_t at = v.rca + 10LL * t + R_NAREC - s.CMDIR - 1;
    if (at >= 0 && at < n) words[static_cast<size_t>(at)] = 0;
  }
  words.push_back(s.LSTRC);
  return words;
}

// The slot's control area is its saved state (after a save, a creation or
// an opening): nothing of it is to be saved.
static void remember_saved_control(int32_t slot) {
  DirSlot& s = dsBlock().slots[slot];
  s.saved_control = control_words(slot);
  s.written_since_save = false;
  mark_free_inside_areas(slot);
}

// Whether the slot changed since its last save: a page of it changed in
// the cache or written to the file, or its control area changed (records
// reserved, space given out).
static bool slot_changed(int32_t slot) {
  DsBlock& b = dsBlock();
  const DirSlot& s = b.slots[slot];
  if (s.DOSTA == JOLDR) return false;
  if (s.written_since_save) return true;
  for (int32_t d = 0; d < b.MXPAG; ++d)
    if (b.ALPAG[d] == slot && b.TMPAG[d] > 0 && b.CDPAG[d] < 0) return true;
  return s.saved_control.empty() || s.saved_control != control_words(slot);
}

// Gives the slot's file records to the file's free records: all of them
// (the directory is deleted), or, with UNSAVED_ONLY, those that its saved
// control area on the file does not hold (reserved since its last save).
// The slot is the current directory.
static void give_records(int32_t slot, bool unsaved_only) {
  DsBlock& b = dsBlock();
  const DirSlot& s = b.slots[slot];
  if (s.UNDIR <= 0 || s.DBDIR < 1) return;
  const DirView v = view_of(slot);
  const int32_t nctl = (s.SZDDT + v.np - 1) / 4096 + 1;
  std::vector<int32_t> saved;
  if (unsaved_only) {
    // The saved page map: control-area words SZDDT+1 .. SZDDT+np.
    std::vector<int32_t> buf(4096);
    int32_t loaded = -1;
    for (int64_t k = s.SZDDT + 1; k <= static_cast<int64_t>(s.SZDDT) + v.np; ++k) {
      const int32_t rec = s.DBDIR + static_cast<int32_t>((k - 1) / 4096);
      if (rec != loaded) {
        int32_t st = 0;
        base::DIRRWR("R", s.UNDIR, rec, std::span<int32_t>(buf), 4096, st);
        if (st != 0) return;  // unknown: nothing is given
        loaded = rec;
      }
      const int32_t r = buf[static_cast<size_t>((k - 1) % 4096)];
      if (r != JNOPOS) saved.push_back(r);
    }
    std::sort(saved.begin(), saved.end());
  } else {
    file_space_give(s.UNDIR, s.DBDIR, nctl);
  }
  for (int32_t p = 0; p < v.np; ++p) {
    const int32_t r = W(v.dba + 1 + p);
    if (r == JNOPOS || r <= 0) continue;
    if (unsaved_only && std::binary_search(saved.begin(), saved.end(), r)) continue;
    file_space_give(s.UNDIR, r, 1);
  }
}

static void release(int32_t slot, bool keep_unit) {
  DsBlock& b = dsBlock();
  DSIPFR(0, slot, 0);
  forget_deferred_keys(slot);
  const int32_t unit = b.slots[slot].UNDIR;
  if (unit > 0) journal_end_dir(unit, b.slots[slot].IDDIR);
  b.slots[slot] = DirSlot{};
  ++directory_generation;
  if (keep_unit) b.slots[slot].UNDIR = unit;
  b.NODIR -= 1;
  DSICDR(0);
}

}  // namespace detail

using namespace detail;

void DSDIRO(int32_t dbuni, int32_t iddir, int32_t mode, int32_t xxuni, int32_t dclass, std::string& name,
            int32_t& mxtab, int32_t& mxfld, int32_t& msdir, int32_t& ierr) {
  forget_kept_dyn_ids();  // other directories' ids are resolved anew after it
  DsBlock& b = dsBlock();
  ierr = 0;
  if (dbuni < 0) ds_error(-28, "DSDIRO", {dbuni});
  if (mode < JNEWRW || mode > JOLDR) ds_error(-27, "DSDIRO", {mode});
  if (dbuni == 0 && mode != JNEWRW) ds_error(-27, "DSDIRO", {mode});
  if (xxuni < 0) ds_error(-28, "DSDIRO", {xxuni});
  if (xxuni > 0 && unit_open(xxuni)) ds_error(-29, "DSDIRO", {xxuni});
  if (dclass != JCOMON && dclass != JPARAM) ds_error(-30, "DSDIRO", {dclass});
  int32_t slot = 0;
  if (mode == JNEWRW) {
    if (msdir > 268435456) ds_error(-39, "DSDIRO", {msdir, 4, 3});
    DSIDRL(mode, dbuni, iddir, slot, ierr);
    if (ierr != 0) return;
    if (mxtab < 1) mxtab = 48;
    if (mxfld < 1) mxfld = 144;
    if (msdir < 1) msdir = 16777216;
    msdir = static_cast<int32_t>((static_cast<int64_t>(msdir) + 4095) / 4096 * 4096);
    const int32_t szddt = 39 * mxtab + 31 * mxfld + 30;
    const int32_t np = msdir / 4096;
    const int64_t words = static_cast<int64_t>(szddt) + 2LL * np;
    int64_t ipos = 0;
    DSIPAL(true, static_cast<int32_t>((words - 1) / 4096 + 1), -slot, -1, -1, ipos, ierr);
    if (ierr != 0) return;
    int32_t first = 0;
    if (dbuni > 0) {
      DSIFSP(dbuni, (szddt + np - 1) / 4096 + 1, true, first, ierr);
      if (ierr != 0) {
        DSIPFR(static_cast<int32_t>((words - 1) / 4096 + 1), -slot, ipos);
        return;
      }
    }
    DirSlot& s = b.slots[slot];
    s.UNDIR = dbuni;
    s.IDDIR = iddir;
    ++directory_generation;
    s.DOSTA = mode;
    s.XXUNI = xxuni;
    s.PMDIR = dclass;
    s.NEDIR = 0;
    s.TXDIR = fit(name, 20);
    s.CMDIR = ipos - 1;
    s.DBDIR = first;
    s.SZDDT = szddt;
    s.MSDIR = msdir;
    s.created = true;
    if (dbuni > 0) {
      // The control area may lie on free records below the last record in
      // use: the last one stays the latest of the file.
      s.LSTRC = std::max(first + (szddt + np - 1) / 4096, file_space_last(dbuni));
      for (int32_t o = 1; o <= b.MCDIR; ++o)
        if (o != slot && b.slots[o].IDDIR != 0 && b.slots[o].UNDIR == dbuni)
          s.LSTRC = std::max(s.LSTRC, b.slots[o].LSTRC);
      for (int32_t o = 1; o <= b.MCDIR; ++o)
        if (b.slots[o].IDDIR != 0 && b.slots[o].UNDIR == dbuni) b.slots[o].LSTRC = s.LSTRC;
    }
    b.NODIR += 1;
    for (int64_t k = 1; k <= szddt; ++k) W(s.CMDIR + k) = 0;
    W(s.CMDIR + C_MXTAB) = mxtab;
    W(s.CMDIR + C_MXFLD) = mxfld;
    W(s.CMDIR + C_IADEL) = JNOADR;
    for (int64_t k = szddt + 1; k <= szddt + 2LL * np; ++k) W(s.CMDIR + k) = JNOPOS;
    DSICDR(slot);
    const std::string blanks(20, ' ');
    set_time(C_ITIME, dbuni > 0 ? now_text() : blanks);
    set_time(C_CTIME, blanks);
    set_time(C_WTIME, blanks);
    set_time(C_RTIME, blanks);
    name = s.TXDIR;
    if (dbuni > 0) {
      DSIWRW(dbuni, first, s.CMDIR + 1, s.CMDIR + 1, s.CMDIR + szddt + np, ierr);
      if (ierr == 0) DSIDEN(2, dbuni, iddir, s.TXDIR, s.DBDIR, s.SZDDT, s.MSDIR, ierr);
      if (ierr != 0) {
        ds_error(-14, "DSDIRO", {ierr, dbuni}, file_name_of(dbuni));
        ierr = -14;
        return;
      }
      // The new, empty directory is its first saved state.
      ierr = sync_database(dbuni);
      journal_begin_dir(dbuni, iddir, s.LSTRC);
      if (ierr == 0) remember_saved_control(slot);
    }
    return;
  }
  // Opening an existing directory.
  name.assign(20, ' ');
  mxtab = mxfld = msdir = 0;
  DSIDRL(mode, dbuni, iddir, slot, ierr);
  if (ierr != 0) return;
  std::string nm;
  int32_t dbdir = 0, szddt = 0, ms = 0;
  DSIDEN(1, dbuni, iddir, nm, dbdir, szddt, ms, ierr);
  std::array<int32_t, 28> h{};
  if (ierr == 0) read_header(dbuni, h, ierr);
  int32_t lstrc = h[27];
  for (int32_t o = 1; o <= b.MCDIR; ++o)
    if (b.slots[o].IDDIR != 0 && b.slots[o].UNDIR == dbuni && b.slots[o].LSTRC > 0) lstrc = b.slots[o].LSTRC;
  lstrc = std::max(lstrc, file_space_last(dbuni));
  const int32_t hrec = (28 + 23 * h[26] - 1) / 4096 + 1;
  // A damaged entry must not drive the sizes below.
  const bool sane = ierr == 0 && ms >= 4096 && ms <= 268435456 && ms % 4096 == 0 && szddt >= 30 + 39 + 31 &&
                    dbdir > hrec && dbdir <= lstrc &&
                    (static_cast<int64_t>(szddt) + 2LL * (ms / 4096) - 1) / 4096 + 1 < b.MXPAG;
  auto damaged = [&]() {
    ds_error(-13, "DSDIRO", {-1, dbuni}, file_name_of(dbuni));
    ierr = -13;
  };
  if (!sane) return damaged();
  const int32_t np = ms / 4096;
  const int64_t words = static_cast<int64_t>(szddt) + 2LL * np;
  const int32_t npages = static_cast<int32_t>((words - 1) / 4096 + 1);
  int64_t ipos = 0;
  DSIPAL(true, npages, -slot, 1, -1, ipos, ierr);
  if (ierr != 0) return;
  const int64_t cm = ipos - 1;
  DSIRDW(dbuni, dbdir, cm + 1, cm + 1, cm + szddt + np, ierr);
  bool ok = ierr == 0;
  const int32_t mt = ok ? W(cm + 1) : 0, mf = ok ? W(cm + 2) : 0;
  ok = ok && mt >= 1 && mf >= 1 && 39LL * mt + 31LL * mf + 30 == szddt;
  if (ok) {
    const int32_t szdir = W(cm + C_SZDIR);
    ok = szdir >= 0 && szdir <= ms;
    for (int32_t p = 0; ok && p < np; ++p) {
      const int32_t r = W(cm + szddt + 1 + p);
      if (r != JNOPOS && (r <= hrec || r > lstrc)) ok = false;
    }
    // The descriptors name each other: every defined field a defined table
    // (its own, and its key table), every defined table a defined first
    // field. Descriptors zeroed or overwritten by damage break these links.
    const auto tab = [&](int32_t t, int32_t j) { return W(cm + 1 + 29LL * t + j); };
    const auto fld = [&](int32_t f, int32_t j) { return W(cm + 29LL * mt - 1 + 31LL * f + j); };
    const auto table_defined = [&](int32_t t) { return t >= 1 && t <= mt && tab(t, T_ICODE) != 0; };
    const auto field_defined = [&](int32_t f) { return f >= 1 && f <= mf && fld(f, F_KDFLD) != 0; };
    for (int32_t f = 1; ok && f <= mf; ++f) {
      if (fld(f, F_KDFLD) == 0) continue;
      const int32_t kt = fld(f, F_IKTAB);
      ok = table_defined(fld(f, F_IDTBF)) && (kt == JNONE || kt == 0 || table_defined(kt));
    }
    for (int32_t t = 1; ok && t <= mt; ++t) {
      if (tab(t, T_ICODE) == 0) continue;
      const int32_t f = tab(t, T_IFFLD);
      ok = f == 0 || field_defined(f);
    }
  }
  if (!ok) {
    DSIPFR(npages, -slot, ipos);
    return damaged();
  }
  for (int64_t k = szddt + np + 1; k <= szddt + 2LL * np; ++k) W(cm + k) = JNOPOS;
  b.NODIR += 1;
  DirSlot& s = b.slots[slot];
  s.UNDIR = dbuni;
  s.IDDIR = iddir;
  ++directory_generation;
  s.DOSTA = mode;
  s.XXUNI = xxuni;
  s.PMDIR = dclass;
  s.TXDIR = fit(nm, 20);
  s.CMDIR = cm;
  s.DBDIR = dbdir;
  s.SZDDT = szddt;
  s.MSDIR = ms;
  s.LSTRC = lstrc;
  s.created = false;
  DSICDR(slot);
  name = s.TXDIR;
  mxtab = mt;
  mxfld = mf;
  msdir = ms;
  // A directory opened read-only writes nothing, not even its opening time.
  journal_begin_dir(dbuni, iddir, lstrc);
  if (mode != JOLDR) {
    // Only the opening time changes in the record: written in place, as the
    // header area is, without an image (the rest of the record is rewritten
    // as it stands).
    s.found_words.assign(b.w.data() + cm, b.w.data() + cm + 30);
    set_time(C_RTIME, now_text());
    DSIWRW(dbuni, dbdir, cm + 1, cm + 1, cm + 30, ierr);
    if (ierr != 0) {
      ds_error(-14, "DSDIRO", {ierr, dbuni}, file_name_of(dbuni));
      ierr = -14;
    }
  }
  // As opened, the directory is its last save.
  if (ierr == 0) remember_saved_control(slot);
}

void DSDIRS(int32_t dbuni, int32_t iddir, int32_t mode, int32_t& ierr) {
  forget_kept_dyn_ids();  // other directories' ids are resolved anew after it
  DsBlock& b = dsBlock();
  ierr = 0;
  if (mode != 0 && mode != 1 && mode != 2 && mode != 3 && mode != 5) ds_error(-27, "DSDIRS", {mode});
  if (dbuni < 0 || (dbuni == 0 && mode < 3)) ds_error(-28, "DSDIRS", {dbuni});
  int32_t slot = 0;
  DSIDRL(0, dbuni, iddir, slot, ierr);
  const int32_t before = b.CCDIR;
  DSICDR(slot);
  const bool read_only = b.slots[slot].DOSTA == JOLDR;
  // A directory that did not change since its last save is that save
  // already: nothing is written (its control area alone spans many records).
  if (mode <= 2 && !read_only && slot_changed(slot)) {
    write_back(slot, ierr);
    if (ierr != 0) {
      DSICDR(before);
      return;
    }
  }
  if (mode == 5 && dbuni > 0) {
    std::string blank(20, ' ');
    int32_t z = 0;
    DSIDEN(2, dbuni, iddir, blank, z, z, z, ierr);
    // Once the cleared entry is on the disc the directory's pages are no
    // one's: their images are dropped.
    if (ierr == 0) ierr = sync_database(dbuni);
    if (ierr == 0) ierr = journal_commit(dbuni, iddir, b.slots[slot].LSTRC);
    // Then its records are free for others.
    if (ierr == 0) give_records(slot, false);
  }
  // Closing without saving returns the directory's records on the file to
  // its last save; the records reserved since are free again.
  if (mode == 3 && dbuni > 0 && !read_only) {
    ierr = journal_rollback_dir(dbuni, iddir);
    if (ierr == 0) give_records(slot, true);
  }
  if (mode == 2) {
    if (before != 0) DSICDR(before);
    return;
  }
  release(slot, mode == 0);
  if (before != 0 && before != slot && b.slots[before].IDDIR != 0) DSICDR(before);
}

void detail::put_back_found_words(int32_t slot) {
  DsBlock& b = dsBlock();
  DirSlot& s = b.slots[slot];
  if (s.found_words.size() != 30 || s.UNDIR <= 0) return;
  std::copy(s.found_words.begin(), s.found_words.end(), b.w.data() + s.CMDIR);
  int32_t ierr = 0;
  DSIWRW(s.UNDIR, s.DBDIR, s.CMDIR + 1, s.CMDIR + 1, s.CMDIR + 30, ierr);
  s.found_words.clear();
}

bool ds_take_unconfirmed_save() { return std::exchange(dsBlock().save_unconfirmed, false); }

bool ds_changed(int32_t dbuni) {
  DsBlock& b = dsBlock();
  if (!b.initialised) return false;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR != 0 && b.slots[s].UNDIR == dbuni && dbuni > 0 && slot_changed(s)) return true;
  return false;
}

std::vector<ChangedDirectory> ds_changed_directories(int32_t dbuni) {
  DsBlock& b = dsBlock();
  std::vector<ChangedDirectory> dirs;
  if (!b.initialised || dbuni <= 0) return dirs;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR != 0 && b.slots[s].UNDIR == dbuni && slot_changed(s))
      dirs.push_back({b.slots[s].IDDIR, b.slots[s].created});
  return dirs;
}

bool ds_content_changed(int32_t dbuni) {
  DsBlock& b = dsBlock();
  if (!b.initialised || dbuni <= 0) return false;
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    const DirSlot& slot = b.slots[s];
    if (slot.IDDIR == 0 || slot.UNDIR != dbuni || slot.DOSTA == JOLDR) continue;
    if (slot.written_since_save || slot.saved_control.empty() || slot.saved_control != control_words(s) ||
        has_deferred_keys(s))
      return true;
    for (int32_t d = 0; d < b.MXPAG; ++d)
      if (b.ALPAG[d] == s && b.TMPAG[d] > 0 && b.CDPAG[d] < 0 && run_differs_from_file(s, d)) return true;
  }
  return false;
}

void ds_save_changed(int32_t dbuni, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  if (!b.initialised || dbuni <= 0) return;
  std::vector<int32_t> changed;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR != 0 && b.slots[s].UNDIR == dbuni && slot_changed(s)) changed.push_back(s);
  if (changed.empty()) return;
  const int32_t before = b.CCDIR;
  for (const int32_t s : changed) {
    DSICDR(s);
    write_back(s, ierr, false);
    if (ierr != 0) break;
  }
  if (ierr == 0) commit_saves(dbuni, changed, ierr);
  DSICDR(before);
}

void DSDIRU(int32_t dbuni, int32_t iddir, int32_t mode, std::string_view text, int32_t& ierr) {
  forget_kept_dyn_ids();  // other directories' ids are resolved anew after it
  (void)text;
  DsBlock& b = dsBlock();
  ierr = 0;
  if (mode != 0) ds_error(-27, "DSDIRU", {mode});
  int32_t slot = 0;
  DSIDRL(0, dbuni, iddir, slot, ierr);
  if (b.slots[slot].NEDIR > 0) {
    ds_error(-60, "DSDIRU", {b.slots[slot].NEDIR, dbuni, iddir});
    int32_t e = 0;
    DSDIRS(dbuni, iddir, 3, e);
    ierr = -60;
  }
}

void DSDIRC(int32_t dbuni, int32_t iddir, int32_t& ierr) {
  ierr = 0;
  if (dbuni == 0 && iddir == 0) return;
  int32_t slot = 0;
  DSIDRL(0, dbuni, iddir, slot, ierr);
  DSICDR(slot);
}

void DSDIRG(int32_t& dbuni, int32_t& iddir) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) {
    dbuni = iddir = 0;
    return;
  }
  dbuni = b.slots[b.CCDIR].UNDIR;
  iddir = b.slots[b.CCDIR].IDDIR;
}

void DSDIRI(int32_t islot, int32_t& dbuni, int32_t& iddir, std::string& name) {
  DsBlock& b = dsBlock();
  if (islot < 1 || islot > b.MCDIR) {
    dbuni = iddir = 0;
    name.assign(20, ' ');
    return;
  }
  dbuni = b.slots[islot].UNDIR;
  iddir = b.slots[islot].IDDIR;
  name = b.slots[islot].TXDIR;
}

void DSDIRK(int32_t& dbuni, int32_t& iddir, std::string_view& name, std::span<int32_t, 5> created) {
  DsBlock& b = dsBlock();
  DSDIRG(dbuni, iddir);
  if (b.CCDIR <= 0) return;
  name = b.slots[b.CCDIR].TXDIR;
  for (int32_t i = 0; i < 5; ++i) created[static_cast<std::size_t>(i)] = W(b.cur.dct + C_ITIME + i);
}

bool directory_is_open(int32_t dbuni, int32_t iddir) {
  const DsBlock& b = dsBlock();
  if (iddir == 0) return false;
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR == iddir && b.slots[s].UNDIR == dbuni) return true;
  return false;
}

void DSDIRQ(std::string& name, std::string& itime, std::string& ctime, std::string& wtime, std::string& rtime,
            int32_t& mxtab, int32_t& mxfld, int32_t& msdir, int32_t& szdir, int32_t& sddir, int32_t& nddir) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSDIRQ", {});
  name = b.slots[b.CCDIR].TXDIR;
  itime = packed_text(b.cur.dct + C_ITIME, 5);
  ctime = packed_text(b.cur.dct + C_CTIME, 5);
  wtime = packed_text(b.cur.dct + C_WTIME, 5);
  rtime = packed_text(b.cur.dct + C_RTIME, 5);
  mxtab = CTL(C_MXTAB);
  mxfld = CTL(C_MXFLD);
  msdir = b.slots[b.CCDIR].MSDIR;
  szdir = CTL(C_SZDIR);
  sddir = CTL(C_SDDIR);
  nddir = CTL(C_NDDIR);
}

}  // namespace tabledb
