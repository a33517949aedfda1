#pragma once
// The results interface (iface/): the card interface (cards/), the toolkit on
// it (toolkit/) and the run-wide start-up counter (startcount/). It uses
// base/, festore/ (the store of the direct-access files), numerics/linalg and
// platform/; nothing above it. respdata/ and the stress, selection and
// display code read the model and its results through it.
//
// The card interface over results interface files in their three forms:
// direct access ("KALMIR" connections, cards reached by name and reference
// values through pointer tables in a store file), formatted text and
// unformatted sequential records ("FORMATTED" / "UNFORMATTED" connections,
// cards in file order).
//
// A card is an array of single-precision reals: word 1 the record length,
// then the fields; integers are carried as reals and taken back by rounding
// to the nearest integer, halves away from zero. Every routine returns a
// status: 0 done, 7301..7356 an expected condition, the negated code an
// error (EMSG73 gives the texts). Lines go to the store's print unit; trace
// lines depend on the print switch that CURF73 sets.
//
// Outside input never makes a routine read or write past a caller's buffer:
// a buffer is used up to the smaller of its size and the LENGTH given, and
// every count read from a file is checked against the words delivered.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace iface {

// --- Vocabulary -----------------------------------------------------------------
// Nearest integer, halves away from zero; NaN gives 0, huge values saturate.
int64_t nint(double v);

// Type code of a predefined card name; -1 when the table does not know it.
int32_t predefined_type(std::string_view idgr);

// Packs (IOPT 1) TEXT into a packed string or unpacks (IOPT 2) ITEMS into
// TEXT (whose size on entry is its length). ITEMS holds 4-byte items.
void HOLC00(std::string& text, int64_t& nchar, std::span<int32_t> items, int64_t& nitems, int64_t iopt);
// Byte-order correction of one packed string read from store file IFILE.
int64_t SWPH00(int64_t ifile, std::span<int32_t> items);
// The 60-character text of status ICODE.
void EMSG73(int32_t icode, std::string& text);

// Read-side and write-side lookup of a card name's pointer-table header.
void LKDG73(std::string_view idgr, int32_t& ind, int32_t& nref, int32_t& irec, int32_t& istat);
void LKDW73(std::string_view idgr, int32_t& ind, int32_t& nref, int32_t& irec, int32_t& istat);

// --- Array slots ----------------------------------------------------------------
void ASAL73(std::string_view kind, std::string_view name, int32_t& islot, int32_t& istat);
void ASFR73(int32_t islot, int32_t& istat);
void ASFN73(std::string_view kind, std::string& name, int32_t& islot, int32_t& istat);
// Slot status (-2 unavailable, 0 free, 1 in use, 2 reserved), kind and name.
int32_t slot_status(int32_t islot);
std::string slot_kind(int32_t islot);
std::string slot_name(int32_t islot);
// Sets a slot's status, kind and name (the toolkit start fills the table).
void set_slot(int32_t islot, int32_t status, std::string_view kind, std::string_view name);

// --- Connections, opening, closing --------------------------------------------------
void CURF73(int64_t& ifili, std::string_view kindi, int64_t& ifilo, std::string_view kindo, int64_t ipsw,
            int32_t& istat);
void OPEN73(int64_t ifile, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string& status);
void CLOS73(int32_t iopt, int32_t& istat);
void HOOK00();
// Drops every header, lookup cache, connection and chunk state of store file
// IFILE (used before that file number is closed or reused).
void forget_file(int64_t ifile);
// Kind name of the read / write connection (blank when none), its file.
std::string read_kind();
std::string write_kind();
int64_t read_file();
int64_t write_file();
// The wind-up closer: completes nothing, releases the headers and closes
// every interface file; returns the status of CLOS73.
int32_t close_interface_files();

// Registration records: the file library and the toolkit.
void VERSION_4(std::string& name, std::string& description, std::string& version, std::string& update,
               std::string& fifth, std::string& date);
void toolkit_banner(std::string& name, std::string& description, std::string& version, std::string& update,
                    std::string& fifth, std::string& date);

// Toolkit start data used by OPEN73: number of MD files and their units.
void set_md_files(int64_t nmdf, std::span<const int64_t> units);
int64_t md_file_count();
int64_t md_file_unit(int64_t ifile);

// --- Selecting a result data base -------------------------------------------------
void CSEL73(int32_t& iref, int32_t& istat);

// --- Reading by name and reference ---------------------------------------------------
void GRES73(std::string_view idgr, int32_t& nwords, std::span<const int32_t> iref, int32_t niref,
            std::span<float> buffer, int32_t length, int32_t& istat);
// GRES73 of card IDGR with the one reference KEY into BUFFER: the count
// of words read (at most the buffer's size), or 0 when the card could not
// be read.
int32_t card_words(std::string_view idgr, int32_t key, std::span<float> buffer);
void GNRC73(std::string_view idgr, int32_t& nrec, std::span<int32_t> iref, int32_t& nref, int32_t& istat);
void GPOS73(std::string_view idgr, int32_t iorder, int32_t& istat);
void RDCH73(std::string_view idgr, int64_t ifile, std::span<float> buffer, int32_t nwords);

// --- Reading by name and reference on any thread ---------------------------------------
// Where the record of IDGR with the two references IREF lies, looked up as
// GRES73 does (with its effect on the name's sequence), so that
// read_located reads it on any thread, the store untouched. False when
// GRES73 must read it, on the store's thread, as it does when the record
// is missing, the name has not two references, the file is not one that
// can be read so or the interface traces its reads.
struct RecordPlace {
  int64_t fd = -1, words = 0;  // the file, as festore::DirectView
  const std::byte* map = nullptr;  // its read-only map (valid while it stays open)
  int64_t mapped = 0;              // and the bytes mapped
  int64_t pointer = 0;         // the record's first single
  int64_t limit = -1;          // the singles of the file that may be read (-1: all)
  int64_t refs[2] = {0, 0};    // the references words 2 and 3 of the record hold
  int64_t expected = 0;        // the words it is expected to have (read with its head)
};
bool locate_record(std::string_view idgr, std::span<const int32_t> iref, RecordPlace& place);
// The records of IDGR with the references (FIRSTS[i], SECOND) located into
// PLACES[i] as locate_record would locate them called one by one, in order,
// until the first call that would fail: the count located, the name's
// sequence left as those calls leave it. The name, its header and the
// file's view are found once and the pointer-table entries read together.
// PLACES[count] (when there is one) is left empty; the records from it on
// are to be taken as after a failed locate_record.
int64_t locate_records(std::string_view idgr, std::span<const int32_t> firsts, int32_t second,
                       std::span<RecordPlace> places);
// The record at PLACE into BUFFER, NWORDS its words, as GRES73 gives a
// record it reads without a warning: false (nothing reported) when it
// cannot be had so, the caller then reads it with GRES73.
bool read_located(const RecordPlace& place, std::span<float> buffer, int32_t& nwords);

// --- Sequential reading ---------------------------------------------------------------
void GREC73(std::string& idgr, int32_t& nwords, std::span<float> buffer, int32_t& length, int32_t& istat);

// --- Writing ---------------------------------------------------------------------------
void PRES73(std::string_view idgr, int32_t nwords, std::span<const float> record, int32_t& length,
            int32_t& istat);

// --- Pointer tables --------------------------------------------------------------------
void PHED73(std::string_view idgr, int32_t ind, int32_t nref, int32_t& istat);
void PTAB73(std::string_view idgr, std::span<const int32_t> itab, int32_t ntab, int32_t& istat);
void PTCL73(std::string_view idgr, int32_t& istat);
// Header word W (0..17) of header index IND, the header count, a header's name.
int64_t header_word(int32_t ind, int w);
int64_t header_count();
std::string header_name(int32_t ind);

// --- Record extension, chunks, sub-matrix copy -------------------------------------------
void PREM73(std::string_view idgr, int32_t nwr, std::span<const int32_t> iref, int32_t niref, int32_t iprec,
            std::span<const float> values, int32_t& nrec, int32_t& istat);
void CHNK73(std::string_view idgr, int32_t iclass, int32_t iopt, int64_t ifile, int64_t& ipt, int64_t nw,
            int32_t& istat);
void EXTM11(std::span<const double> a, std::span<double> b, int64_t ma, int64_t na, int64_t mb, int64_t nb,
            int64_t ia, int64_t ja, int64_t& ierr);

// --- Text cards, rest of a card ------------------------------------------------------------
// TLINES holds MAXLIN strings; each keeps its size (LTL) and TNAME its size.
void GTXT73(std::string_view idgr, std::span<const int32_t> iref, int32_t niref, std::string& tname,
            int32_t& nname, int32_t maxlin, std::span<std::string> tlines, int32_t& nlines, int32_t& istat);
void GREM73(std::string_view idgr, int32_t& nwords, std::span<const int32_t> iref, int32_t niref, int32_t iword,
            std::span<float> buffer, int32_t& length, int32_t& istat);
// Sets A(1..M, 1..N) of a column-major M-by-N array to 0 (never past A's size).
void CLRD73(std::span<double> a, int32_t m, int32_t n);

}  // namespace iface
