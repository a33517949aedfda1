#pragma once
// The table database (tabledb/): the paged DATABASE file (core/), the named
// sets of objects (sets/) and the settings dictionary (settings/). It uses
// base/, platform/ (sys/, fortio/), the interface layer's message output and
// option store that base/ is built on, and (settings/ only) one machine
// constant of numerics/libframe. Nothing above it: the device lists of the
// settings come from the application (set_device_service), and the drawing
// library (drawing/), which keeps its settings here, stands above it.
//
// The table database core: the paged DATABASE file of 4096-word records,
// its directories, the page cache in the DS block, table and field
// definitions, records and their space, record lists, key indexes and their
// sorting, typed field access, dynamic array fields, DS error reports and
// the database dump.
//
// Calling order: DSINIT once; DSDBFO for the file; DSDIRO per directory; in
// a new directory DEDIDT and DEDYDT, then DSTAB/DSFLD for every table and
// field, DSDIRU and DEDCID; then records and fields; DSDBFS at the end.
// Every table, field and record operation works on the current directory.
//
// Saves survive a crash at any moment: before a record of a directory's
// last save is overwritten, its saved image goes to a rollback journal
// beside the file, which the next opening rolls back after an unclosed use
// (the design is described in journal.cpp). Saves and closes flush the
// file to the disc before they report success.
//
// Statuses: 0 done, a negative DS error number otherwise. Misuse (a wrong
// kind, a deleted record, a bad argument) is a fatal DS error: the report
// is written, the database files are closed and the program stops with
// exit code 1 through base::EXITPR.
//
// This folder, core/, uses base/ (msg, util), platform/ and ui/ (core/,
// sysenv/).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabledb {

// --- DS codes ----------------------------------------------------------
inline constexpr int32_t JNONE = -2, JNOADR = -1;
inline constexpr int32_t JPUT = 1, JGET = 2, JINS = 3, JREM = 4, JAPP = 6;
inline constexpr int32_t JIARR = 1, JRARR = 2, JDARR = 3;
inline constexpr int32_t JALLNX = 11, JALLPV = 12;
inline constexpr int32_t JINIT = 21, JAPPL = 22;
inline constexpr int32_t JSTOFF = 31, JSTON = 32, JSTONL = 33, JSTONR = 34, JFORWD = 35, JREVER = 36;
inline constexpr int32_t JPF = 41, JPRT = 42, JPRDT = 43, JPDT = 44, JPT = 45;
inline constexpr int32_t JCOMON = 51, JPARAM = 52, JNEW = 53, JOLD = 54, JNEWRW = 55, JOLDRW = 56,
                         JOLDR = 57, JSCR = 58;
inline constexpr int32_t JICHCK = 61, JIEUNI = 62, JIDUNI = 63, JFALMD = 64, JFIOMD = 65, JFSWMD = 66,
                         JFIODP = 67, JFSWDP = 68;
inline constexpr int32_t JIVAR = 101, JIARF = 102, JIARV = 103, JIARD = 104, JIKEY = 105, JIAKY = 106,
                         JIAK2 = 107, JAVAR = 108, JAARF = 109, JAARV = 110, JAARD = 111, JAKEY = 112,
                         JAAKY = 113, JAAK2 = 114, JRVAR = 115, JRARF = 116, JRARV = 117, JRARD = 118,
                         JDVAR = 119, JDARF = 120, JDARV = 121, JDARD = 122, JCVAF = 123, JCVAV = 124,
                         JCAFF = 125, JCAVF = 126, JCKEY = 127, JCARD = 128;
inline constexpr int32_t JMXINT = 2147483647;

// --- Fixed parameters ----------------------------------------------------
inline constexpr int32_t JCODEW = -13579, JDSVNO = 941101;
inline constexpr int32_t JNBYIN = 4, JNBYRE = 4, JNBYDP = 8, JNALLO = 2, JNGBTS = 3, JMXCKY = 80;
inline constexpr int32_t JMXPAG = 64, JLNPAG = 4096;
inline constexpr int32_t WDBCT = 28, WDBDR = 23, WDDCT = 30, WWTAB = 29, WWFLD = 31, WWRCA = 10,
                         WWHED = 5, WWTAL = 1, WCBCT = 48;
// Marker of "no position": a page without a file record, a page not
// resident, no current directory.
inline constexpr int32_t JNOPOS = static_cast<int32_t>(0x80000001u);
// Error of this system: a change asked of a directory opened read-only.
inline constexpr int32_t kErrReadOnly = -111;
// Errors of this system around the rollback journal of a DATABASE file
// (the journal beside the file; its design is described in journal.cpp).
inline constexpr int32_t kErrRolledBack = -113;     // info: returned to the last save
inline constexpr int32_t kErrJournalTorn = -114;    // info: an incomplete journal ignored
inline constexpr int32_t kErrJournalForeign = -115; // info: another file's journal set aside
inline constexpr int32_t kErrNeedsRollback = -116;  // a read-only file that is not its last save
inline constexpr int32_t kErrSync = -117;           // the file could not be flushed to the disc
inline constexpr int32_t kErrJournalWrite = -118;   // the journal could not be written
inline constexpr int32_t kErrInUse = -119;          // the file is in use by another program
inline constexpr int32_t kErrJournalMake = -120;    // the journal cannot be made beside the file
inline constexpr int32_t kErrJournalDamaged = -124; // a journal that does not check: opening refused
// info: a save complete in the file whose journal's emptying (its commit)
// could not be flushed: the save holds in the session, but the disc may not
// hold it (ds_take_unconfirmed_save).
inline constexpr int32_t kErrCommitUnflushed = -125;
inline constexpr int32_t kErrFileCut = -126;        // a file shorter than its header counts: opening refused
inline constexpr int32_t kErrJournalTail = -127;    // info: a journal's cut tail ignored
inline constexpr int32_t kErrClosingUncounted = -128;  // info: a closing that could not be counted, counted now
// The journal's name: the DATABASE file's name followed by this suffix.
inline constexpr std::string_view kJournalSuffix = ".dsjournal";

// --- Codes, parameters, initialisation -----------------------------------
void DSINIT(int32_t mcdir, int32_t nbyin, int32_t nbyre, int32_t nbydp, int32_t ichck, int32_t ieuni,
            int32_t iduni, int64_t sizia);
void DSJCOD(std::string_view name, int32_t& value);
void DSPARM(int32_t& versn, int32_t& nbyin, int32_t& nbyre, int32_t& nbydp, int32_t& mxcky,
            int32_t& npage, int32_t& lnpag);
void VERSION_17(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& spare, std::string& date);
// True once DSINIT has run.
bool ds_initialised();
// While one lives, the pages read into the cache keep to the frames that
// new pages keep to (the cache's first 32 MiB) once those are in use,
// replacing the oldest pages: for a pass that reads many pages once (the
// search and deletion of a run's results), which would otherwise fill the
// cache with fresh memory it does not read again.
class ReadOncePass {
 public:
  ReadOncePass();
  ~ReadOncePass();
  ReadOncePass(const ReadOncePass&) = delete;
  ReadOncePass& operator=(const ReadOncePass&) = delete;
};
// The size in words of the DS block that the program gives DSINIT: the run
// setting KELDAR_DS_PAGES (cache pages of 4096 words) when set, else sized
// to the machine: a sixteenth of its memory, at least the program's 2,048
// pages (32 MiB) and at most 65,536 (1 GiB). The block's memory is taken
// only as pages are used.
int64_t ds_block_words();
// The allocations of record space that failed since the program started (a
// full directory, cache or file). A caller that stores many records
// compares the count before and after, so that no failed store goes
// unnoticed.
int64_t ds_store_failures();
// The records (of 4096 words) inside the DATABASE file on DBUNI that no
// directory holds and that new pages take before the file grows: those of
// deleted directories, of records a directory reserved and did not save,
// and of a use that ended without saving. 0 when the file is not open for
// writing.
int64_t ds_free_file_records(int32_t dbuni);
// The most values one record of a dynamic array's chain holds: a longer
// array takes several records.
inline constexpr int32_t kDynamicChunkValues = 5000;
// The words of a chain record of integers or reals besides its values (the
// record's header and tail, the chain link, the empty arrays of the other
// kinds), even as the allocator rounds it: the frame a chunk takes.
inline constexpr int32_t kDynamicChunkFrameWords = 26;
// The most words that placing a new record of WORDS words can add to a
// directory's used space (SZDIR) when no table of the directory has records
// shorter than it: the record as placed (an even length, whole pages above
// one page), the rest of the last page left behind when the record does not
// fit there, and the end of a page that a short record takes when it would
// leave too little behind. Space reused from deleted records adds nothing.
int64_t record_space_bound(int64_t words);
// The same over all the records of a dynamic array of VALUES integers or
// reals stored at once.
int64_t dynamic_array_space_bound(int64_t values);
// The most words that COUNT new records of WORDS words each, placed one
// after another, can add to a directory's used space: whole pages of as
// many records as a page holds and the page begun before them.
int64_t records_space_bound(int64_t count, int64_t words);
// The words of a new record of table IDTAB of the current directory (a
// table of fixed layout); 0 for a table the directory does not have or of
// variable layout.
int32_t fixed_record_words(int32_t idtab);

// --- Database file -------------------------------------------------------
void DSDBFO(int32_t dbuni, int32_t xxstat, std::string_view filnam, int32_t& mxdir, int32_t& ierr);
void DSDBFS(int32_t dbuni, int32_t mode, int32_t& ierr);

// Whether the DATABASE file FILE was begun and never saved: it is empty, its
// header was never written, or its directory 1 is missing or was never
// saved (a creation that ended part-way). Such a file holds nothing to
// keep. False for a file that cannot be read and for any other file.
bool database_never_saved(const std::string& file);
// What shows from outside that the DATABASE file FILE is damaged, said as
// the end of a sentence: a first page cut short, a first page of zeros in a
// file that holds data after it, a file shorter than its header counts.
// Nothing for a file that shows no damage, for an empty one and for one
// that cannot be read.
std::optional<std::string> database_damage(const std::string& file);

// --- Directories ---------------------------------------------------------
void DSDIRO(int32_t dbuni, int32_t iddir, int32_t mode, int32_t xxuni, int32_t dclass, std::string& name,
            int32_t& mxtab, int32_t& mxfld, int32_t& msdir, int32_t& ierr);
void DSDIRS(int32_t dbuni, int32_t iddir, int32_t mode, int32_t& ierr);
void DSDIRU(int32_t dbuni, int32_t iddir, int32_t mode, std::string_view text, int32_t& ierr);
void DSDIRC(int32_t dbuni, int32_t iddir, int32_t& ierr);
void DSDIRG(int32_t& dbuni, int32_t& iddir);
void DSDIRI(int32_t islot, int32_t& dbuni, int32_t& iddir, std::string& name);
// Whether directory IDDIR of unit DBUNI is open (DSDIRC can make it current).
bool directory_is_open(int32_t dbuni, int32_t iddir);
void DSDIRQ(std::string& name, std::string& itime, std::string& ctime, std::string& wtime,
            std::string& rtime, int32_t& mxtab, int32_t& mxfld, int32_t& msdir, int32_t& szdir,
            int32_t& sddir, int32_t& nddir);
// The current directory's unit, number, name and the five words of its
// creation time (the ITIME of DSDIRQ before it becomes text), without
// building texts: the cheap check of callers that keep field ids per
// directory. Unit and number 0 and nothing else set when none is current.
void DSDIRK(int32_t& dbuni, int32_t& iddir, std::string_view& name, std::span<int32_t, 5> created);

// --- Page operations -----------------------------------------------------
void DSPAGE(int32_t jop, int32_t iarec);

// --- Tables and fields ---------------------------------------------------
void DSTAB(int32_t& idtab, std::string_view nmtab, int32_t inist, std::string_view txtab);
void DSFLD(int32_t& idfld, std::string_view nmfld, int32_t kdfld, int32_t& iktab, int32_t lblck,
           int32_t lafld, int32_t lsfld, std::string_view txfld);
void DEDYFD(int32_t& idfld, std::string_view nmfld, int32_t jelem, std::string_view txfld);
void DSICTB(int32_t mode, int32_t idtab, int32_t& ierr);
void DSICFL(int32_t mode, int32_t idfld, int32_t& ierr);

// --- Name index ----------------------------------------------------------
void DEDIDT(int32_t& ierr);
void DEDYDT(int32_t& ierr);
void DEDCID(int32_t& ierr);
void DSNMID(std::string_view name, int32_t& idtab, int32_t& idfld, int32_t& jdyn, int32_t& istat);

// --- Records and lists ---------------------------------------------------
void DSRECN(int32_t idtab, int32_t& iarec, int32_t& ierr);
void DSRECV(int32_t idtab, int32_t nvfld, std::span<const int32_t> aszfld, std::span<const int32_t> aidfld,
            int32_t& iarec, int32_t& ierr);
void DSRECD(int32_t idtab, int32_t iarec);
bool DSRECX(int32_t iarec, int32_t idtab);
void DSICAD(int32_t idtab, int32_t iarec, int32_t& ierr);
void DERECN(int32_t idtab, int32_t& iarec, int32_t& ierr);
void DERECV(int32_t idtab, int32_t nvfld, std::span<const int32_t> aszfld, std::span<const int32_t> aidfld,
            int32_t& iarec, int32_t& ierr);
void DERECD(int32_t idtab, int32_t iarec);
void DSADAD(int32_t idtab, int32_t jdirct, int32_t& iarec);
// Deletes the records RECORDS (table, address) of the current directory
// with their dynamic arrays, as DERECD one by one would, but writes only
// the words that stay in use or bound the space freed: the neighbours left
// in the tables' lists, the head and tail of each stretch of free space
// (many consecutive pages become one deleted area of up to 1,024 pages,
// whose inner pages are neither written nor kept in the rollback journal),
// and the deleted-area list. A directory without a file, and the
// records of a table with key indexes, are deleted one by one.
void delete_records(std::span<const std::pair<int32_t, int32_t>> records);
// Deletes, as delete_records does, the records of the tables TABLES (table,
// its integer array field) of the current directory whose field begins with
// VALUE, and returns their number. The tables' records are read side by
// side in the order of their addresses, and the chains of each record to
// delete as it is found, so that the directory's pages are read once.
int32_t delete_records_where(std::span<const std::pair<int32_t, int32_t>> tables, int32_t value);
void DSNREC(int32_t idtab, int32_t& nrec);

// --- Key indexes ---------------------------------------------------------
void DSFNDC(int32_t idtab, int32_t idfld, std::string_view text, int32_t& ixkey, int32_t& iarec);
void DSFNDI(int32_t idtab, int32_t idfld, int32_t ival, int32_t& ixkey, int32_t& iarec);
void DSKIA1(int32_t idtab, int32_t idfld, int32_t jksign, std::span<const int32_t> ivals, int32_t nval,
            int32_t& ixkey, int32_t& iarec);
int32_t DSFNDK(std::string_view keynam, int32_t nval, std::span<const int32_t> ivals, std::string_view text,
               int32_t& ierr);
void DSADIX(int32_t idtab, int32_t idfld, int32_t jksign, int32_t ixkey, int32_t& iarec);
void DSSORT(int32_t idtab, int32_t idfld, int32_t jksign, int32_t jsort);
// Switches the index of IDFLD (switched off) on, having first put the records
// LAST, which must be its last entries in some order, in LAST's order: the
// sort is stable, so that among equal keys they follow the other records, in
// that order. False when the last entries are not those records (or the
// index was on): the index is then sorted as by DSSORT alone.
bool DSSRTL(int32_t idtab, int32_t idfld, int32_t jksign, std::span<const int32_t> last);
// Direction characters of the two-way array keys.
inline constexpr int32_t JKSIGN_FORWARD = '#';
inline constexpr int32_t JKSIGN_REVERSE = '$';

// --- Field access --------------------------------------------------------
// One field group of a typed entry. Which members are read depends on the
// value class; the texts' sizes are the caller's capacity.
struct FieldArg {
  int32_t idfld = JNONE;
  int32_t* ivalue = nullptr;   // I
  int32_t* iarray = nullptr;   // J
  float* rvalue = nullptr;     // R
  float* rarray = nullptr;     // S
  double* dvalue = nullptr;    // D
  double* darray = nullptr;    // E
  std::string* cvalue = nullptr;               // C
  std::span<std::string> carray;               // T (elements of one length)
  const int32_t* mdim = nullptr;
  int32_t* nused = nullptr;
  int32_t* nchar = nullptr;
  int32_t celen = 0;  // T: the caller's element length
  int32_t asize = -1;  // J, S, E: elements the caller's array holds (-1: MDIM)
};
// The common body of the typed entries: variant 1..73, one FieldArg per
// field position of the variant.
void DSXXXX_args(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t ivarnt, std::span<FieldArg> args);

// Typed entries for one field (the most used members).
void DSXI(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t& ivalue);
void DSXJ(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<int32_t> iarray, int32_t mdim,
          int32_t& nused);
void DSXR(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, float& rvalue);
void DSXS(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<float> rarray, int32_t mdim,
          int32_t& nused);
void DSXD(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, double& dvalue);
void DSXE(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<double> darray, int32_t mdim,
          int32_t& nused);
void DSXC(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::string& cvalue, int32_t& nchar);
void DSXT(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<std::string> carray,
          int32_t celen, int32_t mdim, int32_t& nused, int32_t& nchar);

// Variant numbers of all 73 entries by name ("DSX3IJ" -> 49); 0 for none.
int32_t ds_entry_variant(std::string_view name);
// Field count and per-position class of a variant (classes 1 I, 2 J, 4 R,
// 5 S, 7 D, 8 E, 10 C, 11 T).
int32_t ds_variant_count(int32_t ivarnt);
int32_t ds_variant_class(int32_t ivarnt, int32_t position);


// Field groups of the typed entries, one type per value class. A text's
// size is its declared length; MDIM is cut to the caller's array.
struct GI { int32_t idfld; int32_t& value; };
struct GJ { int32_t idfld; std::span<int32_t> array; int32_t mdim; int32_t& nused; };
struct GR { int32_t idfld; float& value; };
struct GS { int32_t idfld; std::span<float> array; int32_t mdim; int32_t& nused; };
struct GD { int32_t idfld; double& value; };
struct GE { int32_t idfld; std::span<double> array; int32_t mdim; int32_t& nused; };
struct GC { int32_t idfld; std::string& text; int32_t& nchar; };
struct GT { int32_t idfld; std::span<std::string> texts; int32_t elen; int32_t mdim; int32_t& nused; int32_t& nchar; };

// The 73 typed entries: JXXX (JPUT or JGET), the table, the record, and one
// group per field in the order of the entry's name. A group whose field id
// is JNONE is skipped.
void DSXI(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1);
void DSX2I(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2);
void DSX3I(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3);
void DSX4I(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GI g4);
void DSX5I(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GI g4, GI g5);
void DSX6I(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GI g4, GI g5, GI g6);
void DSXJ(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1);
void DSX2J(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GJ g2);
void DSX3J(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GJ g2, GJ g3);
void DSX4J(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GJ g2, GJ g3, GJ g4);
void DSX5J(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GJ g2, GJ g3, GJ g4, GJ g5);
void DSX6J(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GJ g2, GJ g3, GJ g4, GJ g5, GJ g6);
void DSXR(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1);
void DSX2R(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2);
void DSX3R(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3);
void DSX4R(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3, GR g4);
void DSX5R(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3, GR g4, GR g5);
void DSX6R(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3, GR g4, GR g5, GR g6);
void DSXS(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1);
void DSX2S(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GS g2);
void DSX3S(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GS g2, GS g3);
void DSX4S(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GS g2, GS g3, GS g4);
void DSX5S(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GS g2, GS g3, GS g4, GS g5);
void DSX6S(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GS g2, GS g3, GS g4, GS g5, GS g6);
void DSXC(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1);
void DSX2C(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1, GC g2);
void DSX3C(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1, GC g2, GC g3);
void DSX4C(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1, GC g2, GC g3, GC g4);
void DSX5C(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1, GC g2, GC g3, GC g4, GC g5);
void DSX6C(int32_t jxxx, int32_t idtab, int32_t iarec, GC g1, GC g2, GC g3, GC g4, GC g5, GC g6);
void DSXT(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1);
void DSX2T(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1, GT g2);
void DSX3T(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1, GT g2, GT g3);
void DSX4T(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1, GT g2, GT g3, GT g4);
void DSX5T(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1, GT g2, GT g3, GT g4, GT g5);
void DSX6T(int32_t jxxx, int32_t idtab, int32_t iarec, GT g1, GT g2, GT g3, GT g4, GT g5, GT g6);
void DSXD(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1);
void DSX2D(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1, GD g2);
void DSX3D(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1, GD g2, GD g3);
void DSX4D(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1, GD g2, GD g3, GD g4);
void DSX5D(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1, GD g2, GD g3, GD g4, GD g5);
void DSX6D(int32_t jxxx, int32_t idtab, int32_t iarec, GD g1, GD g2, GD g3, GD g4, GD g5, GD g6);
void DSXE(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1);
void DSX2E(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1, GE g2);
void DSX3E(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1, GE g2, GE g3);
void DSX4E(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1, GE g2, GE g3, GE g4);
void DSX5E(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1, GE g2, GE g3, GE g4, GE g5);
void DSX6E(int32_t jxxx, int32_t idtab, int32_t iarec, GE g1, GE g2, GE g3, GE g4, GE g5, GE g6);
void DSX3IJ(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GJ g4);
void DSX3I3R(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GR g4, GR g5, GR g6);
void DSX3IS(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GS g4);
void DSX3I2C(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GI g3, GC g4, GC g5);
void DSXJ3R(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GR g2, GR g3, GR g4);
void DSXJS(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GS g2);
void DSXJ2C(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GC g2, GC g3);
void DSX3RS(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3, GS g4);
void DSX3R2C(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GR g2, GR g3, GC g4, GC g5);
void DSXS2C(int32_t jxxx, int32_t idtab, int32_t iarec, GS g1, GC g2, GC g3);
void DSX2IJR(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GJ g3, GR g4);
void DSX2IJS(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GJ g3, GS g4);
void DSX2IJC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GJ g3, GC g4);
void DSX2IRS(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GR g3, GS g4);
void DSX2IRC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GR g3, GC g4);
void DSX2ISC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GI g2, GS g3, GC g4);
void DSXJRS(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GR g2, GS g3);
void DSXJRC(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GR g2, GC g3);
void DSXJSC(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GS g2, GC g3);
void DSXRSC(int32_t jxxx, int32_t idtab, int32_t iarec, GR g1, GS g2, GC g3);
void DSXIJRS(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GJ g2, GR g3, GS g4);
void DSXIJRC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GJ g2, GR g3, GC g4);
void DSXIJSC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GJ g2, GS g3, GC g4);
void DSXIRSC(int32_t jxxx, int32_t idtab, int32_t iarec, GI g1, GR g2, GS g3, GC g4);
void DSXJRSC(int32_t jxxx, int32_t idtab, int32_t iarec, GJ g1, GR g2, GS g3, GC g4);

// --- Dynamic array fields ------------------------------------------------
// The access routines report failure by a message; `moved` (when given)
// receives the number of values moved, -1 on failure.
void DEDYIA(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<int32_t> ivals, int32_t* moved = nullptr);
void DEDYAR(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<float> rvals, int32_t* moved = nullptr);
// The real dynamic array IDFLD of every record of RECORDS (of table IDTAB of
// the current directory) read in one call, as DEDYAR reads them from their
// first value one record at a time: record i's values, at most STRIDE, go to
// OUT[i * STRIDE ...] (the rest of its slot zero) and their number to
// COUNTS[i]. The table and fields are checked once, not per record. False,
// with DEDYAR's message, at the first array that is not a real one, is
// damaged or ends before its count (the records before it are read).
bool dynamic_reals_of_records(int32_t idtab, int32_t idfld, std::span<const int32_t> records, int32_t stride,
                              std::span<float> out, std::span<int32_t> counts);
void DEDYAC(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t ipos, int32_t& n,
            std::span<std::string> texts, int32_t elen, int32_t* moved = nullptr);
void DEDYLN(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& lamax, int32_t& lacur, int32_t& lsmax,
            int32_t& lscur);
// The first chain record of the array; JNOADR for an empty array and for
// one of at most four values, which its descriptor holds.
void DEDYAD(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& iaddr);
// Whether integer and real arrays of at most four values are written into
// their descriptors (on by default); off, every array is written as a chain
// of records, as the files of earlier versions hold them all (for tests that
// make such a file).
void ds_short_arrays_inline(bool on);
// Whether a chunk record of an array that a store fills whole is written
// straight from the caller's values (on by default); off, its values are
// read, changed and written back as a store into part of a chunk does (for
// tests that compare the two).
void ds_whole_chunks_written_straight(bool on);
// Whether the ids of the dynamic arrays' tables and fields resolved for a
// directory are kept while others are current (on by default); off, they
// are resolved anew whenever the directory becomes current again.
void ds_dynamic_ids_kept(bool on);
// The read counts of the current directory's tables (what lookups add to
// from check level 4 on), and what changed them since BEFORE: (table, count
// added) per table. One who keeps what a lookup found adds, at each reuse,
// the counts the lookup made, so that the counts the directory stores stay
// those of the lookups.
std::vector<int32_t> ds_read_counts();
std::vector<std::pair<int32_t, int32_t>> ds_read_counts_since(const std::vector<int32_t>& before);
void ds_add_read_counts(std::span<const std::pair<int32_t, int32_t>> added);
// The same for the tables of every open directory, for a lookup that
// counts in a directory other than the current one (a setting, counted in
// the dictionary directory): the counts of each open directory, and what
// changed them since BEFORE, per directory.
struct OpenDirectoryCounts {
  int32_t unit = 0, dir = 0;
  std::vector<int32_t> counts;
};
struct DirectoryCountsAdded {
  int32_t unit = 0, dir = 0;
  std::vector<std::pair<int32_t, int32_t>> added;
  bool operator==(const DirectoryCountsAdded&) const = default;
};
std::vector<OpenDirectoryCounts> ds_open_read_counts();
std::vector<DirectoryCountsAdded> ds_open_read_counts_since(const std::vector<OpenDirectoryCounts>& before);
// Adds the counts to their directories; false, and nothing added, when one
// of them is no longer open.
bool ds_add_open_read_counts(std::span<const DirectoryCountsAdded> added);
// Changes whenever a directory is opened, created or closed.
uint64_t ds_directory_generation();
void DSFLDL(int32_t idtab, int32_t iarec, int32_t idfld, int32_t& lamax, int32_t& lacur, int32_t& lsmax,
            int32_t& lscur);

// --- Errors and dump -----------------------------------------------------
// Reports DS error ISTAT (already set) of routine NAME with the values for
// its "$" fields and the text argument. Returns for INFO, TABLE and FIELD
// errors; a fatal error does not return.
void DSERRP(int32_t istat, std::string_view name, std::span<const int32_t> values, std::string_view text);
void DSDMPW(int32_t unit, int32_t section);

// The closer for the application's wind-up: saves and closes every open
// DATABASE file in order; after an internal DS error it closes them without
// saving. Returns the name of the first file closed, if any.
std::optional<std::string> ds_windup_close();

// Saves every directory of the DATABASE file on DBUNI that changed since
// its last save (a page written or its control area changed); the others
// cost nothing. Status 0 or the failing save's DS error (reported).
void ds_save_changed(int32_t dbuni, int32_t& ierr);
// True when a directory of the file on DBUNI changed since its last save.
bool ds_changed(int32_t dbuni);
// True once after a save (or a close) whose commit was made but could not be
// flushed to the disc (kErrCommitUnflushed, reported): the save holds in
// this session, and a power cut may yet leave the file at the save before.
// Its caller reports the save as failed.
bool ds_take_unconfirmed_save();
// The directories of the file on DBUNI that changed since their last save,
// in slot order, each with whether it was made (not opened) since the file
// was opened.
struct ChangedDirectory {
  int32_t iddir = 0;
  bool made = false;
};
std::vector<ChangedDirectory> ds_changed_directories(int32_t dbuni);
// True when the changes of the file on DBUNI since its last save change
// what the file holds: pages written or new, a control area that differs,
// or a page of the cache whose words differ from its record's. A command
// that stored again what was there changed nothing.
bool ds_content_changed(int32_t dbuni);

// Ends the use of every open DATABASE file at its last save: each directory
// is returned to its last save, the file flushed, its journal removed and
// its closing counted, so that the next opening finds a file closed in
// good order. For an end that must not save a command half done.
void ds_close_at_last_save();

// Gives up the opening of the DATABASE file on DBUNI, which the reading
// after it could not complete (a damaged page): its directories are
// released unsaved, the words that the opening wrote (its count in the
// header, the directories' opening times) are put back as found, its
// journal is removed and the file is closed without a closing counted. The
// file is left as the opening found it.
void ds_give_up_opening(int32_t dbuni);
// While a caller reads the DATABASE files just opened (the application's
// opening), a DS error that would be a programming error is damage of a
// file instead: what its structure leads to is not there. It is reported as
// such and HANDLER is called (it says what to do and gives up the opening)
// in place of the dump, the closing save and the fatal end; the program
// then ends with exit code 1. An empty handler ends that.
void ds_set_damage_handler(std::function<void()> handler);
// For the rest of a session, once its database is open: a DS error that a
// record address read from the file leads to (a record or page that is not
// there, out of range or deleted) is damage of the file, not a programming
// error. It is reported as such and HANDLER is called in place of the dump
// and the fatal end (it says what to do, closes the database at its last
// save and ends the program; should it return, the program ends with exit
// code 1). An empty handler ends that.
void ds_set_session_damage_handler(std::function<void()> handler);

}  // namespace tabledb
