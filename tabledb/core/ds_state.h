#pragma once
// Internal state and helpers of the table database core, shared by its
// source files. Not for use outside tabledb/core.

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tabledb/core/ds.h"

namespace tabledb::detail {

// One open directory.
struct DirSlot {
  int32_t UNDIR = 0, IDDIR = 0, DOSTA = 0, XXUNI = 0, PMDIR = 0, NEDIR = 0;
  std::string TXDIR = std::string(20, ' ');
  int64_t CMDIR = 0;  // position just before control-area word 1
  int32_t DBDIR = 0, SZDDT = 0, MSDIR = 0, LSTRC = 0;
  bool created = false;  // created (JNEWRW) in this opening
  // The control area as it was last saved or opened (empty: neither in
  // this opening), to tell whether the directory changed since; the tables'
  // access counts are left out.
  std::vector<int32_t> saved_control;
  // A page of the directory was written to the file (evicted or in a save
  // that did not complete) since its last save.
  bool written_since_save = false;
  // Control-area words 1..30 as the opening found them, before it wrote the
  // opening time (empty: nothing written), for an opening given up.
  std::vector<int32_t> found_words;
  // The deleted areas of more than a page (first page -> pages): the
  // headers of the records that deleting many at once freed inside one were
  // not rewritten, so their addresses are told deleted by this table. Found
  // from the deleted-area list when first needed in an opening, kept with
  // the list since.
  std::map<int32_t, int32_t> long_areas;
  bool long_areas_known = false;
};

// Positions of one directory's control area in the DS block.
struct DirView {
  int64_t dct = 0, tab = 0, fld = 0, rca = 0, dba = 0, cma = 0;
  int32_t mxtab = 0, mxfld = 0, np = 0;
};

// The words of the DS block. Taken zeroed from the system, which hands out
// zero pages as they are first touched, so that a large block costs nothing
// until it is used.
class WordBlock {
 public:
  void assign(size_t n) {
    p_.reset(n == 0 ? nullptr : static_cast<int32_t*>(std::calloc(n, sizeof(int32_t))));
    if (n != 0 && p_ == nullptr) throw std::bad_alloc();
    n_ = n;
  }
  int32_t* data() { return p_.get(); }
  size_t size() const { return n_; }
  int32_t* begin() { return p_.get(); }
  int32_t* end() { return p_.get() + n_; }

 private:
  struct Free {
    void operator()(int32_t* p) const { std::free(p); }
  };
  std::unique_ptr<int32_t[], Free> p_;
  size_t n_ = 0;
};

// The rollback journal of one open DATABASE file (journal.cpp).
struct JournalDir {
  int32_t iddir = 0;
  int32_t base_last = 0;            // last record in use at the directory's last save
  std::vector<bool> kept;           // records whose saved image is in the journal
  std::vector<int32_t> kept_list;   // the same records, in journal order
  std::vector<int64_t> kept_at;     // their entries' offsets in the journal
};
struct FileJournal {
  int32_t unit = 0;
  std::string db, path;  // the DATABASE file and its journal
  int fd = -1;
  uint64_t salt = 0;
  std::array<int32_t, 28> ident{};  // the file's header words when the journal was begun
  int64_t end = 0;  // bytes in use; 0: empty (no header)
  int64_t entries = 0;  // entries appended since the journal was begun
  bool unsynced = false;  // images appended since the last flush
  std::vector<JournalDir> dirs;
};

// The free records of one open DATABASE file (file_space.cpp): extents of
// consecutive records, first record -> count.
struct FileSpace {
  int32_t unit = 0;
  std::map<int32_t, int32_t> free;
  int32_t last = 0;  // the last record reserved in this opening (or the file's at its opening)
};

// The DS block: the whole state of the table database and its page cache.
struct DsBlock {
  bool initialised = false;
  WordBlock w;  // position P is w[P - 1]
  int64_t SIZIA = 0;
  int32_t MXPAG = 0, NOPAG = 0, RBPAG = 0;
  int64_t ACPAG = 0, FLPAG = 0;
  int32_t TIMEC = 1, ICHCK = 5, IEUNI = 6, IDUNI = 6, MCDIR = 0, NODIR = 0, CCDIR = 0;
  DirView cur;  // the current directory's positions (all JNOPOS-like when none)
  std::vector<int32_t> ALPAG, FXPAG, CDPAG, TMPAG;
  // The oldest replaceable page of each group of 64 cache pages and its
  // key (stamp, less 2147483647 for a stamp given before the clock
  // wrapped), valid until a page of the group changes owner, pin or stamp.
  std::vector<int64_t> group_key;
  std::vector<int32_t> group_page;  // -1: no candidate in the group
  std::vector<uint8_t> group_valid;
  // The pages that a one-page allocation may take at once (free and not
  // pinned), one bit a page, and one bit for each word of them that has a
  // page set, so that a free page is found without looking at every page.
  std::vector<uint64_t> free_bits, free_words;
  // Cache pages 0..frames_used-1 have held a page: their memory is in use.
  // A new data page of a file's directory takes one of them, the oldest
  // page's when none is free, once they number new_page_frames (0: no
  // bound), so that a directory that grows by many pages writes them ahead
  // of its save instead of touching fresh memory for each (block.cpp).
  int32_t frames_used = 0, new_page_frames = 0;
  // Passes that read many pages once (ReadOncePass) under way: pages read
  // then keep to the same frames as new pages.
  int32_t read_once = 0;
  // The DATABASE file of unit VIEW_UNIT mapped for reading while such a
  // pass lasts (record_words), VIEW_BYTES long.
  int32_t view_unit = 0;
  const std::byte* view = nullptr;
  int64_t view_bytes = 0;
  std::vector<DirSlot> slots;  // 1..MCDIR
  int32_t ctl_words = 0;
  std::array<int32_t, 100> units{};  // unit table (0 for every unit)
  std::vector<int32_t> file_units;   // units opened by DSDBFO, in opening order
  std::vector<std::pair<int32_t, std::string>> file_names;
  std::vector<FileJournal> journals;  // one per DATABASE file opened for writing
  bool save_unconfirmed = false;      // a commit's flush failed (ds_take_unconfirmed_save)
  std::function<void()> damage_handler;  // ds_set_damage_handler
  std::function<void()> session_damage_handler;  // ds_set_session_damage_handler
  // The header of each file opened for writing as its opening found it,
  // before the opening was counted (ds_give_up_opening).
  std::vector<std::pair<int32_t, std::array<int32_t, 28>>> found_headers;
  std::vector<FileSpace> spaces;      // one per DATABASE file opened for writing
  // The descriptors that hold the lock of each DATABASE file, by unit.
  std::vector<std::pair<int32_t, int>> file_locks;

  // DS error report.
  std::array<std::string, 7> lines;
  int32_t cls = 0, nlines = 0, nvals = 0;
  bool fatal_flag = false;
  bool internal_fatal = false;  // an INTERNAL error is being handled
  int32_t last_error = 0;        // the number of the last error reported

  // Name index ids (the same in every directory) and dynamic element kinds.
  int32_t id_tab = 0, id_key = 0, id_key_tab = 0, id_tbl = 0;
  int32_t var_ids[6] = {0, 0, 0, 0, 0, 0};
  std::array<int32_t, 577> dynkind{};
  // Ids resolved for the dynamic-array routines, by directory.
  int32_t dyn_dir_unit = -1, dyn_dir_id = -1;
  // Dynamic-array fields per table id of that directory: (field, kind),
  // and the first ID record of each table.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> dyn_fields;
  std::vector<int32_t> first_id_record;
  std::vector<std::pair<int32_t, int32_t>> dyn_reads;  // as DynIds::reads, for the current directory
  int32_t dyn_var_tab = 0, dyn_var_point = 0, dyn_var_int = 0, dyn_var_rea = 0, dyn_var_dbl = 0,
          dyn_var_chr = 0, dyn_id_tab = 0, dyn_id_key = 0, dyn_id_tbl = 0;
  // The ids and fields above as resolved for other directories, taken back
  // when one of them is current again (a run stores into several in turn);
  // forgotten when a directory or file is opened or closed, or a table defined.
  struct DynIds {
    int32_t unit = -1, dir = -1;
    int32_t ids[9] = {};
    std::vector<std::vector<std::pair<int32_t, int32_t>>> fields;
    std::vector<int32_t> first_id_record;
    // What resolving them anew adds to the tables' access counts: (table, count).
    std::vector<std::pair<int32_t, int32_t>> reads;
  };
  std::vector<DynIds> dyn_known;
};

// The one DS block of the program. Reached only through dsBlock(); defined
// inline so that the word accessor below costs no call.
inline DsBlock ds_block_storage;
inline DsBlock& dsBlock() { return ds_block_storage; }

[[noreturn]] void position_fault(int64_t pos);
// Word at position POS of the DS block; a position outside the block is an
// internal DS error (it can only come from damaged data).
inline int32_t& W(int64_t pos) {
  WordBlock& w = dsBlock().w;
  if (pos < 1 || pos > static_cast<int64_t>(w.size())) position_fault(pos);
  return w.data()[pos - 1];
}

// The N words from position POS of the DS block, checked once as W checks
// each word.
inline int32_t* words_at(int64_t pos, int64_t n) {
  WordBlock& w = dsBlock().w;
  if (n <= 0) return w.data();
  if (pos < 1 || pos + n - 1 > static_cast<int64_t>(w.size())) position_fault(pos < 1 ? pos : pos + n - 1);
  return w.data() + (pos - 1);
}

// Current-directory accessors (word j of table t, field f, list head t;
// control-area word k).
inline int32_t& CTL(int32_t k) { return W(dsBlock().cur.dct + k); }
inline int32_t& TAB(int32_t t, int32_t j) { return W(dsBlock().cur.tab + 29LL * t + j); }
inline int32_t& FLD(int32_t f, int32_t j) { return W(dsBlock().cur.fld + 31LL * f + j); }
inline int32_t& RCA(int32_t t, int32_t j) { return W(dsBlock().cur.rca + 10LL * t + j); }
inline int32_t& DBA(int32_t p) { return W(dsBlock().cur.dba + 1 + p); }
inline int32_t& CMA(int32_t p) { return W(dsBlock().cur.cma + 1 + p); }

// Descriptor word names.
enum : int32_t { T_INIST = 1, T_ICODE, T_ILTAB, T_IFFLD, T_IVFLD, T_NOKEY, T_IFKEY, T_NMTAB = 8, T_TXTAB = 12 };
enum : int32_t {
  F_KDFLD = 1, F_IOFLD, F_IPFLD, F_INFLD, F_IDTBF, F_LAFLD, F_LSFLD, F_IKTAB, F_LBLCK, F_NMFLD = 10,
  F_TXFLD = 14
};
enum : int32_t { R_NOREC = 1, R_IAFST, R_IALST, R_SZREC, R_NDREC, R_NAREC, R_ISKEY, R_NLEVL, R_IATBL, R_IATB2 };
enum : int32_t {
  C_MXTAB = 1, C_MXFLD, C_IDTBC, C_IDFLC, C_SZDIR, C_IADEL, C_SDDIR, C_NDDIR, C_MXDEL, C_SZMIN, C_ITIME = 11,
  C_CTIME = 16, C_WTIME = 21, C_RTIME = 26
};

DirView view_of(int32_t slot);
void DSICDR(int32_t islot);
void DSIDRL(int32_t mode, int32_t dbuni, int32_t iddir, int32_t& islot, int32_t& ierr);
void DSIFSP(int32_t dbuni, int32_t nrec, bool write, int32_t& irec, int32_t& ierr);

// Free records of a DATABASE file. Begun empty for a new file; rebuilt on
// opening from the saved control areas of its directories (MXDIR entries,
// records up to LAST); taken by DSIFSP before the file grows; given back
// when a directory is deleted or its unsaved records are dropped.
void file_space_begin(int32_t dbuni);
void file_space_rebuild(int32_t dbuni, int32_t mxdir, int32_t last);
void file_space_forget(int32_t dbuni);
bool file_space_take(int32_t dbuni, int32_t nrec, int32_t& irec);
void file_space_give(int32_t dbuni, int32_t first, int32_t n);
int64_t file_space_free_records(int32_t dbuni);
// The last record that the file's use has reserved so far (0: unknown),
// and its growth.
int32_t file_space_last(int32_t dbuni);
void file_space_note_last(int32_t dbuni, int32_t last);

// Records: the words of a new record of variable-length table IDTAB with
// fields IDS of SIZES elements (before the allocator rounds it), and the
// words left in the current directory's last page after its used space (0
// at a page boundary).
int64_t variable_record_words(int32_t idtab, std::span<const int32_t> sizes, std::span<const int32_t> ids);
int32_t end_page_rest();
// The words of the deleted area that a record of LEAST up to 4096 words
// would be given first (0: none, it goes to the directory's end), so that a
// record that can be cut to its space fills that area rather than the end.
int32_t deleted_area_taken(int32_t least);

// Deleted areas. An area of more than a page is never brought into the
// cache whole: its head and tail words are reached through their own pages.
// The most pages of an area that deleting many records at once makes (an
// area read whole, as the allocator of earlier versions reads one, stays a
// small part of the cache).
inline constexpr int32_t kMostAreaPages = 1024;
// The position of the word at word address V (from 0) of the current
// directory in a span that begins on page HEAD: through the cached run of
// HEAD when it holds V's page, else through V's page alone.
int64_t span_word(int32_t head, int64_t v);
// Writes VALUE there and marks its page changed.
void put_span_word(int32_t head, int64_t v, int32_t value);
// Word K (1 to 5) of the head of deleted area X.
inline int32_t area_word(int32_t x, int32_t k) { return W(span_word(x / 32768, x / 8 + k - 1)); }
inline void put_area_word(int32_t x, int32_t k, int32_t value) { put_span_word(x / 32768, x / 8 + k - 1, value); }
// Takes deleted area X out of the list (the counts are the caller's).
void unlink_area(int32_t x);
// Whether IAREC lies inside a deleted area of more than a page
// (DirSlot::long_areas): a record header found there is stale. Pages may
// come into the cache for it.
bool inside_long_area(int32_t iarec);
// The deleted area of more than a page that holds page PAGE: its first page
// and its pages; false for none.
bool long_area_of(int32_t page, int32_t& first, int32_t& pages);

// The directory in SLOT is at its saved state (opened or just saved): the
// pages inside its deleted areas of more than two pages (all but the first
// and the last page of an area, which hold its head and tail words) hold
// nothing that a rollback to that state needs, once the area's head, tail
// and list are restored. They are marked in the journal as needing no image,
// so that a run that reuses freed space does not copy it into the journal.
void mark_free_inside_areas(int32_t slot);

// Key indexes: the entries whose placement is deferred are placed (before
// a directory is saved; false when a page could not be had, the failure
// reported) or forgotten (when it is released unsaved).
bool settle_deferred_keys(int32_t slot);
void forget_deferred_keys(int32_t slot);
// Whether entries of the slot's key indexes wait for their placement.
bool has_deferred_keys(int32_t slot);

// Page cache.
void DSIPAL(bool report, int32_t npages, int32_t owner, int32_t dirty, int32_t page, int64_t& ipos,
            int32_t& ierr);
int64_t DSIPIN(int32_t& iarec, int32_t length);
void DSIPFR(int32_t npages, int32_t owner, int64_t ipos);
// Words 1..N of the record (or span) at address A: from the cache when its
// page is held there, else from the file without bringing the page into
// the cache (while a ReadOncePass lasts, from the file mapped for reading;
// else when they are few, the first words of its file record read alone).
// False when they cannot be had so (the caller pins the page).
bool record_words(int32_t a, int32_t n, int32_t* out);
// Resolves a record address; a fatal DS error when the page cannot be had.
int64_t pin_or_die(int32_t iarec, const char* routine);
// The read of one field by DSXI, DSXJ or DSXS for a caller that reads the
// same field of many records: check_array_field verifies once what those
// entries verify at every call (a fatal DS error on misuse); the reads then
// check the record (its address at check level 2, its table) as they do.
// read_array_words copies at most ROOM words of the integer or real array
// field IDFLD to TO and returns the field's count.
void check_array_field(int32_t idtab, int32_t idfld, const char* routine);
int32_t read_array_words(int32_t idtab, int32_t iarec, int32_t idfld, int32_t* to, int32_t room);
int32_t read_int_word(int32_t idtab, int32_t iarec, int32_t idfld);
void touch(int32_t page);
int32_t cache_page_of(int64_t pos);
// Cache page D changed its owner, pin count or stamp.
inline void page_changed(int32_t d) {
  DsBlock& b = dsBlock();
  const size_t i = static_cast<size_t>(d) >> 6;
  b.group_valid[i] = 0;
  const uint64_t bit = uint64_t{1} << (d & 63);
  if (b.ALPAG[d] == 0 && b.FXPAG[d] <= 0) {
    b.free_bits[i] |= bit;
    b.free_words[i >> 6] |= uint64_t{1} << (i & 63);
  } else if ((b.free_bits[i] &= ~bit) == 0) {
    b.free_words[i >> 6] &= ~(uint64_t{1} << (i & 63));
  }
}
// Any page may have changed (the clock wrapped, or a test set the table).
void cache_table_changed();
// The cache pages of the run that begins at cache page D (1: the page alone).
int32_t cached_run_pages(int32_t d);
// Page PAGE of the current directory, when it begins a run of more than one
// cache page, is left alone in the cache: the run is written first when it
// changed, then its other pages are let go, so that they can be read one by
// one. False when the run could not be written (reported) or the directory
// has no file.
bool detach_run(int32_t page);
// Page PAGE of the current directory is let go from the cache when it is
// held there unchanged and not pinned.
void drop_clean_page(int32_t page);
// Pages FIRST..FIRST+N-1 of the current directory (a record of more than a
// page) let go from the cache, the changed ones written first, so that they
// are read again as one run. False, nothing let go, when one is pinned or
// the directory has no file; false too when a write failed.
bool let_go_pages(int32_t first, int32_t n);
// Writes a run starting at cache page d of slot `slot` to its file records.
void write_run(int32_t slot, int32_t d, int32_t& ierr);
// Writes the runs starting at cache pages PAGES (dirty data pages of
// `slot`) with one flush of the journal for all of them, and marks them
// clean. On a failure the runs not yet written stay dirty. SITE, when
// given, is a crash point passed before each write.
void write_runs(int32_t slot, std::span<const int32_t> pages, int32_t& ierr, const char* site = nullptr);
// Whether the run that starts at cache page d holds other words than its
// file records (a new page always does).
bool run_differs_from_file(int32_t slot, int32_t d);

// File transfers.
void DSIFOP(int32_t dbuni, std::string_view status, int32_t lrec, std::string_view filnam, int32_t& ierr);
void DSIFA1(int32_t dbuni, int32_t lrec, int32_t irec, int32_t nrec, int32_t& ierr);
void DSIFCL(int32_t dbuni, int32_t lrec, int32_t nrec, std::string_view status, int32_t& ierr);
void DSIRDW(int32_t dbuni, int32_t irec, int64_t ibuf, int64_t ifirst, int64_t ilast, int32_t& ierr);
void DSIWRW(int32_t dbuni, int32_t irec, int64_t ibuf, int64_t ifirst, int64_t ilast, int32_t& ierr);
void DSIRDR(int32_t dbuni, int32_t irec, int32_t nrec, int64_t ipos, int32_t& ierr);
void DSIWRR(int32_t dbuni, int32_t irec, int32_t nrec, int64_t ipos, int32_t& ierr);
void read_header(int32_t dbuni, std::array<int32_t, 28>& h, int32_t& ierr);
void write_header(int32_t dbuni, const std::array<int32_t, 28>& h, int32_t& ierr);
// Writes back the control-area words that the opening of the directory in
// SLOT found (DirSlot::found_words), if it wrote its opening time.
void put_back_found_words(int32_t slot);
void DSIDEN(int32_t mode, int32_t dbuni, int32_t iddir, std::string& name, int32_t& dbdir, int32_t& szddt,
            int32_t& msdir, int32_t& ierr);
std::string file_name_of(int32_t dbuni);
// Moves FROM to TO, or, when TO exists, to TO.1, TO.2, ... (never replacing
// a file); nothing when FROM does not exist.
void move_aside(const std::string& from, const std::string& to);

// Rollback journal (journal.cpp). Statuses are 0 or a DS error number that
// has been reported.
// Writes the file's buffered records and flushes the file to the disc.
int32_t sync_database(int32_t dbuni);
// Before a DATABASE file opened for use is changed: the journal beside it
// is checked and rolled back (a writable file) or judged (a read-only one),
// given the header words HD that the file holds. ROLLED_BACK tells whether
// saved images were written back, KEPT whether the file had a journal of
// its own (then the file is its last save, whatever ended its use).
// CLOSING_UNCOUNTED tells that the last use closed the file at its last
// save but could not count that closing (journal_note_uncounted_closing):
// the caller counts it.
int32_t journal_recover(int32_t dbuni, const std::string& db, const std::array<int32_t, 28>& hd,
                        bool& rolled_back, bool& kept, bool read_only, bool& closing_uncounted);
// The closing of a file at its last save could not be counted in its header
// (HD: the header as it would have been): the journal, when it is empty
// (nothing to roll back), is left with
// a header that names that count, so that the next opening counts it and
// says so. A header counting no entry; an earlier reader ignores it.
void journal_note_uncounted_closing(int32_t dbuni, const std::array<int32_t, 28>& hd);
// The checksum that seals the journal's header and entries, from the seed
// that a header's or an entry's sum starts from.
inline constexpr uint64_t kChecksumSeed = 0x6a09e667f3bcc909ull;
uint64_t journal_checksum(const void* data, size_t n, uint64_t seed = kChecksumSeed);
// Makes the (empty) journal of a DATABASE file opened for writing: a file
// whose journal cannot be made could never save safely, so its opening is
// refused (kErrJournalMake, reported).
int32_t journal_attach(int32_t dbuni, const std::string& db);
// Starts the journal's record of directory IDDIR from its saved state.
void journal_begin_dir(int32_t dbuni, int32_t iddir, int32_t base_last);
// Keeps the saved images of records FIRST..FIRST+N-1 of directory IDDIR in
// the journal, flushed, before they are overwritten. With SYNC false the
// flush is left to journal_sync, so that a batch of writes waits for one
// flush; no record may be overwritten before it.
int32_t journal_protect(int32_t dbuni, int32_t iddir, int32_t first, int32_t n, bool sync = true);
// Flushes the images that journal_protect appended without a flush.
int32_t journal_sync(int32_t dbuni);
// The directory's save has reached the disc: its images are dropped and its
// saved state is the file's state now.
int32_t journal_commit(int32_t dbuni, int32_t iddir, int32_t base_last);
// The saves of the directories DIRS (number, last record in use) have
// reached the disc together: committed in one step when no other directory
// of the file has images in the journal, else one after the other.
int32_t journal_commit_all(int32_t dbuni, const std::vector<std::pair<int32_t, int32_t>>& dirs);
// Records FIRST..FIRST+N-1, just reserved for directory IDDIR from the free
// records of the file, need no image before they are first written.
void journal_fresh(int32_t dbuni, int32_t iddir, int32_t first, int32_t n);
// Writes the directory's saved images back (a close without saving).
int32_t journal_rollback_dir(int32_t dbuni, int32_t iddir);
void journal_end_dir(int32_t dbuni, int32_t iddir);
// The file is closed: the journal is removed.
void journal_close(int32_t dbuni);
// Closes every open directory and DATABASE file: saved and counted as
// closed when `save`, else dropped with the close not counted (the next
// opening then reports the file as not closed properly). True when the
// changes were saved: a file whose save fails closes at its last save.
bool close_all_databases(bool save, bool count_closing);

// Errors.
void ds_error(int32_t ierr, std::string_view routine, std::initializer_list<int32_t> values,
              std::string_view text = " ");
void count_description_error();
bool read_only_current();
void refuse_read_only(const char* routine);

// Definitions.
void DSFLDA(int32_t idtab, int32_t iarec, int32_t idfld, int64_t& ifirst, int64_t& ilast);
inline bool is_key_kind(int32_t k) {
  return k == JIKEY || k == JIAKY || k == JIAK2 || k == JAKEY || k == JAAKY || k == JAAK2 || k == JCKEY;
}
inline bool is_dyn_kind(int32_t k) { return k == JIARD || k == JAARD || k == JRARD || k == JDARD; }
inline bool is_var_kind(int32_t k) {
  return k == JIARV || k == JAARV || k == JRARV || k == JDARV || k == JCVAV || k == JCAVF;
}
inline int32_t text_words(int32_t n) { return (n - 1) / 4 + 1; }
std::string packed_text(int64_t pos, int32_t nwords);
void put_packed(int64_t pos, std::string_view text, int32_t nwords);

// Records.
void DSIDAL(int32_t idtab, int32_t& lrec, int64_t& ipos, int32_t& iarec, int32_t& ierr);
void DSIRCA(int32_t idtab, int32_t lrec, int64_t ipos, int32_t iarec);
void DSIRCD(int32_t idtab, int64_t ipos, int32_t iarec);
void DSIDLB(int64_t ipos, int32_t iarec);
void check_address(int32_t idtab, int32_t iarec, const char* routine);

// Key indexes.
// Changes whenever a key index, a stored key or the current directory may
// have changed; the keys remembered by the searches are valid only while it
// stays the same. Kept outside the DS block, so that it goes on counting
// when the block is made afresh.
inline uint64_t key_generation = 1;
inline void keys_changed() { ++key_generation; }
// Changes whenever a directory is opened, created or closed.
inline uint64_t directory_generation = 1;
// Marks the keys changed when made and again when left, also when left by
// an error in between.
struct KeyChange {
  KeyChange() { keys_changed(); }
  ~KeyChange() { keys_changed(); }
  KeyChange(const KeyChange&) = delete;
  KeyChange& operator=(const KeyChange&) = delete;
};
void DSIKYN(int32_t nokey, int32_t idtab, int32_t nrec, int64_t ipos, int32_t iarec, int32_t& ierr);
void DSIKYX(int32_t idtab, int32_t iarec, int64_t ipos, int32_t idfld, int32_t nword, const int32_t* newkey);
void DSIKYD(bool jsrch, int32_t nokey, int32_t idtab, int32_t nrec, int32_t iarec);
int32_t next_key_field(int32_t f);
int32_t key_words(int32_t idfld);

// Dynamic arrays.
void dyn_resolve_ids();
// Forgets the dynamic-array ids resolved for every directory.
void forget_dyn_ids();
// Forgets those kept for directories other than the current one.
void forget_kept_dyn_ids();
void DEDYIF(int32_t idtab, int32_t idfld, int32_t iarec, int32_t kind);
void DEDYDL(int32_t idtab, int32_t iarec, int32_t idfld);
// Appends to OUT the chain records ("VAR") of the dynamic arrays of record
// IAREC of table IDTAB, those that DERECD deletes with it, each with its
// header's words 1 to 5, without changing anything. A chain record's page
// is not brought into the cache for its first words (record_words).
struct ChainRecord {
  int32_t head[5];
};
void chain_records(int32_t idtab, int32_t iarec, std::vector<ChainRecord>& out);
void DEIDFT(int32_t idtab, int32_t& iaid);

inline float word_to_float(int32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
inline int32_t float_to_word(float f) {
  int32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}
inline double get_double(int64_t pos) {
  double d;
  int32_t two[2] = {W(pos), W(pos + 1)};
  std::memcpy(&d, two, 8);
  return d;
}
inline void put_double(int64_t pos, double d) {
  int32_t two[2];
  std::memcpy(two, &d, 8);
  W(pos) = two[0];
  W(pos + 1) = two[1];
}

}  // namespace tabledb::detail
