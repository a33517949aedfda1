// The DATABASE file: header record, directory entries, opening, checking
// and closing, and the word and record transfers between file and DS block.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include <cerrno>

#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/filelock.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

bool unit_open(int32_t unit) {
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(unit, info);
  return info.opened;
}

int32_t header_records(int32_t mxdir) { return (28 + 23 * mxdir - 1) / 4096 + 1; }

// Keeps an older backup under a numbered name so that a new backup never
// replaces it silently.
void keep_older_backup(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) platform::sys::keep_older_backup(name);
}

// Locks the file open on DBUNI for the whole of its use: exclusively, or
// shared when it is only read. A file that another session holds is
// refused (kErrInUse, reported).
int32_t lock_file(int32_t dbuni, const std::string& name, bool exclusive) {
  int error = 0;
  const int fd = platform::sys::open_locked(name, exclusive, error);
  if (fd < 0) {
    if (error == EWOULDBLOCK) {
      ds_error(kErrInUse, "DSDBFO", {}, name);
      return kErrInUse;
    }
    // A file system without locks: the file is used unlocked.
    return 0;
  }
  dsBlock().file_locks.emplace_back(dbuni, fd);
  return 0;
}

void unlock_file(int32_t dbuni) {
  auto& locks = dsBlock().file_locks;
  for (auto& [u, fd] : locks)
    if (u == dbuni) ::close(fd);
  std::erase_if(locks, [&](auto& p) { return p.first == dbuni; });
}

std::array<int32_t, 4096> g_work;  // one-record work buffer

bool unit_read_only(int32_t unit) {
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(unit, info);
  return info.read_only;
}

// The unit gathers consecutive records in its buffer and writes them out
// later, at a read, a positioning or the next write elsewhere; a failure of
// that later write would be reported by that other operation, after this
// one had counted as done (a page marked as written that never was). So
// every write of the DATABASE file ends with its records out of the buffer
// and reports their failure itself.
void records_written(int32_t dbuni, int32_t& ierr) {
  const int st = platform::fortio::flush_unit(dbuni);
  if (ierr == 0) ierr = st;
}

}  // namespace

void move_aside(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(from, ec)) return;
  std::string target = to;
  for (int n = 1; fs::exists(target, ec) && n < 100000; ++n) target = to + "." + std::to_string(n);
  fs::rename(from, target, ec);
}

std::string file_name_of(int32_t dbuni) {
  for (auto& [u, n] : dsBlock().file_names)
    if (u == dbuni) return n;
  return " ";
}

void DSIFOP(int32_t dbuni, std::string_view status, int32_t lrec, std::string_view filnam, int32_t& ierr) {
  std::string name(filnam.substr(0, static_cast<size_t>(base::TRMLEN(filnam))));
  if (status == "NEW") keep_older_backup(name);
  int32_t ios = 0;
  base::OPNDIR(dbuni, "", name, "", status, lrec, "UNFORMATTED", ios);
  ierr = 0;
  if (ios != 0) {
    ierr = -11;
    ds_error(-11, "DSIFOP", {ios}, name);
  }
}

// Records IREC to IREC + NREC - 1 of the file made zero in one call: the
// file's new records are reserved on the disc rather than written (a full
// disc fails here, as a write would), those inside it written over.
void DSIFA1(int32_t dbuni, int32_t lrec, int32_t irec, int32_t nrec, int32_t& ierr) {
  ierr = 0;
  if (nrec <= 0) return;
  (void)lrec;  // a record is written whole, its words past LREC as zeros
  int32_t st = platform::fortio::zero_direct(dbuni, irec, nrec);
  records_written(dbuni, st);
  if (st != 0) {
    ierr = -12;
    ds_error(-12, "DSIFA1", {st, dbuni}, file_name_of(dbuni));
  }
}

void DSIFCL(int32_t dbuni, int32_t lrec, int32_t nrec, std::string_view status, int32_t& ierr) {
  (void)lrec;
  (void)nrec;
  ierr = 0;
  const int st = platform::fortio::close_unit(
      dbuni, status == "delete" ? platform::fortio::CloseStatus::kDelete : platform::fortio::CloseStatus::kKeep);
  if (st != 0) {
    ierr = -15;
    ds_error(-15, "DSIFCL", {st, dbuni}, file_name_of(dbuni));
  }
}

void DSIRDR(int32_t dbuni, int32_t irec, int32_t nrec, int64_t ipos, int32_t& ierr) {
  ierr = 0;
  DsBlock& b = dsBlock();
  for (int32_t r = 0; r < nrec; ++r) {
    std::span<int32_t> buf(b.w.data() + (ipos - 1) + 4096LL * r, 4096);
    // A pass that reads pages once reads the ones it needs, not those after
    // them (which it may not need, or only the first words of).
    if (b.read_once > 0 && r == 0) platform::fortio::read_next_record_alone(dbuni);
    base::DIRRWR("R", dbuni, irec + r, buf, 4096, ierr);
    if (ierr != 0) return;
  }
}

// The run's records are written at once from the cache, not copied through
// the unit's buffer.
void DSIWRR(int32_t dbuni, int32_t irec, int32_t nrec, int64_t ipos, int32_t& ierr) {
  ierr = 0;
  if (nrec > 0) {
    const auto* run = reinterpret_cast<const std::byte*>(words_at(ipos, 4096LL * nrec));
    ierr = platform::fortio::write_direct_run(dbuni, irec, std::span<const std::byte>(run, 16384 * static_cast<size_t>(nrec)));
  }
  records_written(dbuni, ierr);
}

// Positions IFIRST..ILAST, where position IBUF is word 1 of record IREC.
static void transfer_words(bool write, int32_t dbuni, int32_t irec, int64_t ibuf, int64_t ifirst, int64_t ilast,
                           int32_t& ierr) {
  ierr = 0;
  DsBlock& b = dsBlock();
  int64_t i = ifirst;
  while (i <= ilast) {
    const int64_t rel = i - ibuf;  // 0-based word index from record irec
    const int32_t rec = irec + static_cast<int32_t>(rel / 4096);
    const int64_t recstart = ibuf + (rel / 4096) * 4096;
    const int64_t recend = recstart + 4095;
    int32_t* base_ptr = b.w.data() + (recstart - 1);
    if (i == recstart && recend <= ilast) {
      base::DIRRWR(write ? "W" : "R", dbuni, rec, std::span<int32_t>(base_ptr, 4096), 4096, ierr);
      if (ierr != 0) return;
    } else {
      int32_t st = 0;
      base::DIRRWR("R", dbuni, rec, std::span<int32_t>(g_work), 4096, st);
      if (st != 0 && !(write && st == -3)) {
        ierr = st;
        return;
      }
      if (st != 0) g_work.fill(0);
      const int64_t last = std::min(recend, ilast);
      for (int64_t k = i; k <= last; ++k) {
        if (write)
          g_work[static_cast<size_t>(k - recstart)] = W(k);
        else
          W(k) = g_work[static_cast<size_t>(k - recstart)];
      }
      if (write) {
        base::DIRRWR("W", dbuni, rec, std::span<int32_t>(g_work), 4096, ierr);
        if (ierr != 0) return;
      }
    }
    i = std::min(recend, ilast) + 1;
  }
  if (write) records_written(dbuni, ierr);
}

void DSIRDW(int32_t dbuni, int32_t irec, int64_t ibuf, int64_t ifirst, int64_t ilast, int32_t& ierr) {
  transfer_words(false, dbuni, irec, ibuf, ifirst, ilast, ierr);
}
void DSIWRW(int32_t dbuni, int32_t irec, int64_t ibuf, int64_t ifirst, int64_t ilast, int32_t& ierr) {
  transfer_words(true, dbuni, irec, ibuf, ifirst, ilast, ierr);
}

void read_header(int32_t dbuni, std::array<int32_t, 28>& h, int32_t& ierr) {
  base::DIRRWR("R", dbuni, 1, std::span<int32_t>(g_work), 4096, ierr);
  if (ierr == 0) std::copy_n(g_work.begin(), 28, h.begin());
}

void write_header(int32_t dbuni, const std::array<int32_t, 28>& h, int32_t& ierr) {
  int32_t st = 0;
  base::DIRRWR("R", dbuni, 1, std::span<int32_t>(g_work), 4096, st);
  // The record holds the directory entries too: only a record not yet on
  // the file is begun from zeros.
  if (st != 0 && st != -3) {
    ierr = st;
    return;
  }
  if (st != 0) g_work.fill(0);
  std::copy_n(h.begin(), 28, g_work.begin());
  base::DIRRWR("W", dbuni, 1, std::span<int32_t>(g_work), 4096, ierr);
  records_written(dbuni, ierr);
}

// Directory entry n of the header area: mode 1 reads, 2 writes.
void DSIDEN(int32_t mode, int32_t dbuni, int32_t iddir, std::string& name, int32_t& dbdir, int32_t& szddt,
            int32_t& msdir, int32_t& ierr) {
  ierr = 0;
  const int64_t w0 = 28 + 23LL * (iddir - 1);  // 0-based word in the header area
  std::array<int32_t, 23> e{};
  // Read the entry word by word across records when needed.
  int32_t currec = -1;
  auto load = [&](int32_t rec) {
    if (rec == currec) return true;
    int32_t st = 0;
    base::DIRRWR("R", dbuni, rec, std::span<int32_t>(g_work), 4096, st);
    if (st != 0) {
      ierr = st;
      return false;
    }
    currec = rec;
    return true;
  };
  for (int k = 0; k < 23; ++k) {
    const int64_t wk = w0 + k;
    if (!load(static_cast<int32_t>(wk / 4096) + 1)) return;
    e[k] = g_work[static_cast<size_t>(wk % 4096)];
  }
  if (mode == 1) {
    dbdir = e[0];
    szddt = e[1];
    msdir = e[2];
    std::string t(20, ' ');
    base::WRDTXT(t, std::span<const int32_t>(e.data() + 3, 5), 5);
    name = t;
    return;
  }
  e.fill(0);
  e[0] = dbdir;
  e[1] = szddt;
  e[2] = msdir;
  base::TXTWRD(std::span<int32_t>(e.data() + 3, 5), name, 5);
  currec = -1;
  for (int k = 0; k < 23; ++k) {
    const int64_t wk = w0 + k;
    const int32_t rec = static_cast<int32_t>(wk / 4096) + 1;
    if (rec != currec) {
      if (currec > 0) {
        base::DIRRWR("W", dbuni, currec, std::span<int32_t>(g_work), 4096, ierr);
        if (ierr != 0) return;
      }
      currec = -1;
      if (!load(rec)) return;
    }
    g_work[static_cast<size_t>(wk % 4096)] = e[k];
  }
  base::DIRRWR("W", dbuni, currec, std::span<int32_t>(g_work), 4096, ierr);
  records_written(dbuni, ierr);
}

// Adds 1 to the times-closed count of the file's header.
static void count_close(int32_t dbuni, int32_t& ierr) {
  ierr = 0;
  if (unit_read_only(dbuni)) return;  // never written: its opening was not counted
  std::array<int32_t, 28> h{};
  read_header(dbuni, h, ierr);
  if (ierr != 0) return;
  h[5] += 1;
  write_header(dbuni, h, ierr);
  if (ierr != 0) {
    // Reported with the system's reason, as any failed write of the file.
    ds_error(-14, "DSDBFS", {ierr, dbuni}, file_name_of(dbuni));
    ierr = -14;
    // The file holds its last save: the journal, kept, tells the next
    // opening that only the count is missing.
    journal_note_uncounted_closing(dbuni, h);
  }
}

// The whole pages that the file NAME holds, -1 when it cannot be told.
static int64_t file_pages(const std::string& name) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(name, ec);
  return ec ? -1 : static_cast<int64_t>(bytes / (4096 * 4));
}

static void forget_file(int32_t dbuni) {
  DsBlock& b = dsBlock();
  unlock_file(dbuni);
  file_space_forget(dbuni);
  std::erase(b.file_units, dbuni);
  std::erase_if(b.file_names, [&](auto& p) { return p.first == dbuni; });
  std::erase_if(b.found_headers, [&](const auto& f) { return f.first == dbuni; });
}

// Counts the closing, flushes the file to the disc, removes its journal and
// closes the unit; the first failure is the status.
static void close_file(int32_t dbuni, int32_t& ierr) {
  count_close(dbuni, ierr);
  if (ierr == 0 && !unit_read_only(dbuni)) ierr = sync_database(dbuni);
  if (ierr == 0) journal_close(dbuni);
  int32_t e2 = 0;
  DSIFCL(dbuni, 4096, 0, "keep", e2);
  forget_file(dbuni);
  if (ierr == 0) ierr = e2;
}

// The changed directories of each DATABASE file are saved together before
// the directories are closed one by one: a closing that ends at any moment
// leaves all of a file's changes saved or none (the closing saves of
// single directories would commit them one after the other).
static void save_files_together(std::span<const int32_t> units, int32_t& ierr) {
  ierr = 0;
  for (const int32_t u : units) {
    if (u <= 0 || unit_read_only(u)) continue;
    ds_save_changed(u, ierr);
    if (ierr != 0) return;
  }
}

bool close_all_databases(bool save, bool count_closing) {
  DsBlock& b = dsBlock();
  if (!b.initialised) return false;
  if (save) {
    // A file that cannot be saved now closes at its last save.
    int32_t ierr = 0;
    save_files_together(b.file_units, ierr);
    if (ierr != 0) save = false;
  }
  std::vector<int32_t> units;
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    DirSlot& sl = b.slots[s];
    if (sl.IDDIR == 0) continue;
    int32_t ierr = 0;
    const int32_t unit = sl.UNDIR;
    if (unit > 0 && std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    DSDIRS(unit, sl.IDDIR, (save && unit > 0) ? 0 : 3, ierr);
  }
  for (int32_t u : b.file_units)
    if (std::find(units.begin(), units.end(), u) == units.end()) units.push_back(u);
  for (int32_t u : units) {
    int32_t ierr = 0;
    if (count_closing) count_close(u, ierr);
    if (!unit_read_only(u) && ierr == 0 && sync_database(u) == 0) journal_close(u);
    DSIFCL(u, 4096, 0, "keep", ierr);
    forget_file(u);
  }
  for (int32_t s = 1; s <= b.MCDIR; ++s) b.slots[s].UNDIR = b.slots[s].IDDIR == 0 ? 0 : b.slots[s].UNDIR;
  return save;
}

}  // namespace detail

using namespace detail;

void DSDBFO(int32_t dbuni, int32_t xxstat, std::string_view filnam, int32_t& mxdir, int32_t& ierr) {
  forget_kept_dyn_ids();  // other directories' ids are resolved anew after it
  DsBlock& b = dsBlock();
  ierr = 0;
  if (dbuni <= 0) ds_error(-28, "DSDBFO", {dbuni});
  if (unit_open(dbuni)) ds_error(-29, "DSDBFO", {dbuni});
  if (xxstat != JNEW && xxstat != JOLD && xxstat != JSCR) ds_error(-27, "DSDBFO", {xxstat});
  if (xxstat == JNEW && mxdir <= 0) ds_error(-26, "DSDBFO", {mxdir});
  if (xxstat == JSCR && mxdir < 0) ds_error(-26, "DSDBFO", {mxdir});
  const std::string name(filnam.substr(0, static_cast<size_t>(std::max(0, base::TRMLEN(filnam)))));
  if (dbuni < 100) b.units[dbuni] = 0;
  if (xxstat == JNEW || xxstat == JSCR) {
    // A file in use by another session is never moved aside under it.
    if (xxstat == JNEW && platform::sys::file_in_use(name)) {
      ds_error(kErrInUse, "DSDBFO", {}, name);
      ierr = kErrInUse;
      return;
    }
    // The journal of a file that a new one replaces goes with it to its backup.
    if (xxstat == JNEW) move_aside(name + std::string(kJournalSuffix), name + ".bak" + std::string(kJournalSuffix));
    DSIFOP(dbuni, xxstat == JNEW ? "NEW" : "SCRATCH", 4096, name, ierr);
    if (ierr != 0) return;
    if (xxstat == JNEW) ierr = lock_file(dbuni, name, true);
    if (ierr != 0) {
      int32_t e2 = 0;
      DSIFCL(dbuni, 4096, 0, "keep", e2);
      return;
    }
    const int32_t h = header_records(mxdir);
    DSIFA1(dbuni, 4096, 1, h, ierr);
    if (ierr != 0) {
      int32_t e2 = 0;
      DSIFCL(dbuni, 4096, 0, "delete", e2);
      return;
    }
    std::array<int32_t, 28> hd = {JCODEW, JDSVNO, WDBCT, WDBDR, 1,  0,  4096, 0,     0,      0,
                                  4,      4,      8,     2,     3,  4096, WDDCT, 16,    72,     WWTAB,
                                  16,     72,     WWFLD, WWRCA, WWHED, WWTAL, mxdir, h};
    write_header(dbuni, hd, ierr);
    if (ierr != 0) {
      ds_error(-14, "DSDBFO", {ierr, dbuni}, name);
      ierr = -14;
      int32_t e2 = 0;
      DSIFCL(dbuni, 4096, 0, "delete", e2);
      unlock_file(dbuni);
      return;
    }
    if (xxstat == JNEW) ierr = journal_attach(dbuni, name);
    if (ierr != 0) {
      int32_t e2 = 0;
      DSIFCL(dbuni, 4096, 0, "delete", e2);
      unlock_file(dbuni);
      return;
    }
    b.file_units.push_back(dbuni);
    b.file_names.emplace_back(dbuni, name);
    file_space_begin(dbuni);
    file_space_note_last(dbuni, h);
    return;
  }
  mxdir = 0;
  DSIFOP(dbuni, "OLD", 4096, name, ierr);
  if (ierr != 0) return;
  auto fail = [&](int32_t e) {
    ierr = e;
    int32_t e2 = 0;
    DSIFCL(dbuni, 4096, 0, "keep", e2);
    unlock_file(dbuni);
  };
  // Locked before anything is read: another session may be writing it.
  const bool read_only = unit_read_only(dbuni);
  if (const int32_t lst = lock_file(dbuni, name, !read_only); lst != 0) return fail(lst);
  std::array<int32_t, 28> hd{};
  int32_t st = 0;
  read_header(dbuni, hd, st);
  if (st != 0) {
    ds_error(-13, "DSDBFO", {st == -3 ? -1 : st, dbuni}, name);
    return fail(-13);
  }
  if (hd[0] != JCODEW) {
    ds_error(-16, "DSDBFO", {}, name);
    return fail(-16);
  }
  if (hd[1] <= 870122) {
    ds_error(-17, "DSDBFO", {hd[1], JDSVNO}, name);
    return fail(-17);
  }
  if (hd[10] != 4 || hd[11] != 4 || hd[12] != 8 || hd[13] != 2 || hd[14] != 3 || hd[15] != 4096) {
    ds_error(-18, "DSDBFO", {hd[10], hd[11], hd[12], hd[13], hd[14], hd[15], 4, 4, 8, 2, 3, 4096}, name);
    return fail(-18);
  }
  // Values that the rest of the database relies on: refuse a damaged header
  // rather than index with it.
  if (hd[26] < 0 || hd[26] > 1000000 || hd[27] < header_records(hd[26])) {
    ds_error(-16, "DSDBFO", {}, name);
    return fail(-16);
  }
  // Every page that the header counts was on the file once (the file
  // grows before the count does): a file shorter than that was cut, and its
  // directories would be read past its end.
  if (const int64_t pages = file_pages(name); pages >= 0 && pages < hd[27]) {
    ds_error(kErrFileCut, "DSDBFO", {static_cast<int32_t>(pages), hd[27]}, name);
    return fail(kErrFileCut);
  }
  // The file is the saved state of every directory before anything else
  // reads it: a journal left by an unclosed use is rolled back first.
  b.file_names.emplace_back(dbuni, name);
  bool rolled_back = false, kept = false, closing_uncounted = false;
  const int32_t jst = journal_recover(dbuni, name, hd, rolled_back, kept, read_only, closing_uncounted);
  std::erase_if(b.file_names, [&](auto& p) { return p.first == dbuni; });
  if (jst != 0) return fail(jst);
  if (rolled_back) {
    // The header too is now the one of the last save.
    read_header(dbuni, hd, st);
    if (st != 0) {
      ds_error(-13, "DSDBFO", {st == -3 ? -1 : st, dbuni}, name);
      return fail(-13);
    }
  }
  if (closing_uncounted) hd[5] = hd[4];  // said by journal_recover
  const std::array<int32_t, 28> found = hd;
  if (hd[4] != hd[5]) {
    ds_error(-19, "DSDBFO", {hd[4], hd[5]}, name);
    // A file that kept its journal through the unclosed use is its last
    // save (rolled back now if need be): reported once, the unclosed
    // opening then counts as closed, so later openings are not told again.
    if (kept && !read_only) hd[5] = hd[4];
    int32_t last = hd[27];
    for (;;) {
      int32_t e = 0;
      base::DIRRWR("R", dbuni, last + 1, std::span<int32_t>(g_work), 4096, e);
      if (e != 0) break;
      ++last;
    }
    hd[27] = last;
  }
  mxdir = hd[26];
  if (read_only) {
    // A file that cannot be written is read as it is and never written.
    b.file_units.push_back(dbuni);
    b.file_names.emplace_back(dbuni, name);
    return;
  }
  // A file whose journal cannot be made is refused before it is changed.
  ierr = journal_attach(dbuni, name);
  if (ierr != 0) {
    mxdir = 0;
    return fail(ierr);
  }
  std::erase_if(b.found_headers, [&](const auto& f) { return f.first == dbuni; });
  b.found_headers.emplace_back(dbuni, found);
  hd[4] += 1;
  write_header(dbuni, hd, ierr);
  if (ierr != 0) {
    ds_error(-14, "DSDBFO", {ierr, dbuni}, name);
    journal_close(dbuni);
    mxdir = 0;
    return fail(-14);
  }
  b.file_units.push_back(dbuni);
  b.file_names.emplace_back(dbuni, name);
  // The records that no saved directory holds (the file is its last save
  // now) are taken again before the file grows.
  file_space_rebuild(dbuni, hd[26], hd[27]);
  // The counted opening reaches the disc before the journal names it.
  ierr = sync_database(dbuni);
  if (ierr != 0) {
    // The opening did not happen: its count is taken back, so that the next
    // opening does not find a use that was never closed.
    int32_t e = 0;
    write_header(dbuni, found, e);
    journal_close(dbuni);
    std::erase(b.file_units, dbuni);
    std::erase_if(b.file_names, [&](auto& p) { return p.first == dbuni; });
    mxdir = 0;
    return fail(ierr);
  }
}

void DSDBFS(int32_t dbuni, int32_t mode, int32_t& ierr) {
  forget_kept_dyn_ids();  // other directories' ids are resolved anew after it
  DsBlock& b = dsBlock();
  ierr = 0;
  if (mode != 0 && mode != 1 && mode != 2 && mode != 3 && mode != 5) ds_error(-27, "DSDBFS", {mode});
  if (dbuni < 0 || (dbuni == 0 && mode != 0)) ds_error(-28, "DSDBFS", {dbuni});
  if (mode == 0) {
    save_files_together(b.file_units, ierr);
    if (ierr != 0) return;
    std::vector<int32_t> units;
    for (int32_t s = 1; s <= b.MCDIR; ++s) {
      DirSlot& sl = b.slots[s];
      if (sl.IDDIR == 0) continue;
      if (sl.UNDIR > 0 && std::find(units.begin(), units.end(), sl.UNDIR) == units.end())
        units.push_back(sl.UNDIR);
      DSDIRS(sl.UNDIR, sl.IDDIR, sl.UNDIR > 0 ? 0 : 3, ierr);
      if (ierr != 0) return;
    }
    for (int32_t u : b.file_units)
      if (std::find(units.begin(), units.end(), u) == units.end()) units.push_back(u);
    for (int32_t u : units) {
      close_file(u, ierr);
      if (ierr != 0) return;
    }
    for (int32_t s = 1; s <= b.MCDIR; ++s)
      if (b.slots[s].IDDIR == 0) b.slots[s].UNDIR = 0;
    return;
  }
  if (mode <= 2) {
    const int32_t unit[] = {dbuni};
    save_files_together(unit, ierr);
    if (ierr != 0) return;
  }
  bool any = false;
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    DirSlot& sl = b.slots[s];
    if (sl.IDDIR == 0 || sl.UNDIR != dbuni) continue;
    any = true;
    DSDIRS(dbuni, sl.IDDIR, mode, ierr);
    if (ierr != 0) return;
  }
  if (!any) ds_error(-65, "DSDBFS", {dbuni});
  if (mode == 2) return;
  if (mode == 5) {
    DSIFCL(dbuni, 4096, 0, "delete", ierr);
    journal_close(dbuni);
    forget_file(dbuni);
  } else {
    close_file(dbuni, ierr);
  }
}

std::optional<std::string> database_damage(const std::string& file) {
  constexpr int64_t kPage = 4096 * 4;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const int64_t bytes = static_cast<int64_t>(in.tellg());
  if (bytes <= 0) return std::nullopt;
  // Every write of the file is of whole pages: a first page cut short was
  // written whole once.
  if (bytes < kPage) return "it is cut short to " + std::to_string(bytes) + " bytes, less than its first page";
  std::array<int32_t, 28> h{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(h.data()), sizeof h)) return std::nullopt;
  if (std::all_of(h.begin(), h.end(), [](int32_t w) { return w == 0; })) {
    // A file whose making ended before its header was written holds zeros
    // only; anything else past the first page was written after it.
    std::vector<char> chunk(1 << 20);
    in.seekg(kPage);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      const auto n = static_cast<size_t>(in.gcount());
      if (std::any_of(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n), [](char c) { return c != 0; }))
        return std::string("its first page (its header) is all zeros, though data follows it");
      if (in.eof()) break;
    }
    return std::nullopt;
  }
  if (h[0] == JCODEW && h[27] >= 1 && bytes < kPage * h[27])
    return "it is cut short to " + std::to_string(bytes / kPage) + " pages of the " + std::to_string(h[27]) +
           " that its header counts";
  return std::nullopt;
}

bool database_never_saved(const std::string& file) {
  if (database_damage(file)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  auto words = [&](int64_t first, int32_t n, int32_t* out) {
    in.clear();
    in.seekg(first * 4);
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n) * 4);
    return in.gcount() == static_cast<std::streamsize>(n) * 4;
  };
  in.seekg(0, std::ios::end);
  const int64_t bytes = static_cast<int64_t>(in.tellg());
  if (bytes == 0) return true;  // made, nothing written yet
  std::array<int32_t, 28> h{};
  if (!words(0, 28, h.data())) return false;
  // The header records are written as zeros before the header itself.
  if (std::all_of(h.begin(), h.end(), [](int32_t w) { return w == 0; })) return bytes % (4096 * 4) == 0;
  if (h[0] != JCODEW || h[26] < 1 || h[15] != 4096) return false;
  // Directory 1's entry, and the time of its last save in its control area
  // (blank until the first save).
  int32_t entry[3] = {0, 0, 0};
  if (!words(28, 3, entry)) return false;
  if (entry[0] < 1) return true;
  int32_t saved[5] = {0, 0, 0, 0, 0};
  if (!words(4096LL * (entry[0] - 1) + C_WTIME - 1, 5, saved)) return true;  // its control area never written
  std::array<int32_t, 5> blank{};
  base::TXTWRD(std::span<int32_t>(blank), std::string(20, ' '), 5);
  return std::equal(blank.begin(), blank.end(), saved);
}

void ds_give_up_opening(int32_t dbuni) {
  DsBlock& b = dsBlock();
  if (!b.initialised || !unit_open(dbuni)) return;
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    DirSlot& sl = b.slots[s];
    if (sl.IDDIR == 0 || sl.UNDIR != dbuni) continue;
    int32_t ierr = 0;
    if (sl.DOSTA != JOLDR) put_back_found_words(s);
    DSDIRS(dbuni, sl.IDDIR, 3, ierr);
  }
  const auto found = std::find_if(b.found_headers.begin(), b.found_headers.end(), [&](const auto& f) { return f.first == dbuni; });
  if (found != b.found_headers.end() && !unit_read_only(dbuni)) {
    int32_t ierr = 0;
    write_header(dbuni, found->second, ierr);
    if (ierr == 0) sync_database(dbuni);
  }
  std::erase_if(b.found_headers, [&](const auto& f) { return f.first == dbuni; });
  journal_close(dbuni);
  int32_t ierr = 0;
  DSIFCL(dbuni, 4096, 0, "keep", ierr);
  forget_file(dbuni);
}

void ds_set_damage_handler(std::function<void()> handler) { dsBlock().damage_handler = std::move(handler); }

void ds_set_session_damage_handler(std::function<void()> handler) {
  dsBlock().session_damage_handler = std::move(handler);
}

void ds_close_at_last_save() { close_all_databases(false, true); }

std::optional<std::string> ds_windup_close() {
  DsBlock& b = dsBlock();
  if (!b.initialised || b.file_units.empty()) {
    close_all_databases(!b.internal_fatal, !b.internal_fatal);
    return std::nullopt;
  }
  std::string first = file_name_of(b.file_units.front());
  const bool save = !b.internal_fatal;
  if (!close_all_databases(save, save)) return std::nullopt;
  return first;
}

}  // namespace tabledb
