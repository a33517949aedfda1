// DS error reports: the seven-line report of a DS error number, its class
// heading, the "$" fields, and the fatal stop.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "tabledb/core/ds_state.h"
#include "ui/core/msgout.h"
#include "ui/sysenv/options.h"

namespace tabledb {
namespace detail {

namespace {

// Turns an error number into a report held in the shared DsBlock, then either returns to the
// caller or ends the program. DSERRP finds the number's entry in error_table, expands its marker
// lines, has DSERRF put the caller's values into the "$" runs, and sends the lines out through
// emit_line. The class of the entry decides what follows: classes up to kField return, while kProg
// and kInternal close the databases and exit. ds_error is the short form that takes the values as
// a braced list. fatal_flag in the DsBlock links one call to the next, so that an error raised
// during the fatal stop is recognised.
enum Cls { kInfo = 1, kTable = 2, kField = 3, kProg = 4, kInternal = 5 };

// Special lines: the text argument, and the text of the first value's I/O
// status.
constexpr const char* kText = "\x01";
// The markers are single control characters, compared by content in DSERRP. A line that equals one
// is replaced whole and is not searched for "$" runs.
constexpr const char* kIos = "\x02";
// Differs from kIos for status -1 alone, which a failed read reports as an empty or incomplete
// file. DSDBFO relies on this when it turns status -3 of the header read into -1.
constexpr const char* kIos13 = "\x03";
// The system's text of the first value, an error number of the C library,
// with the number after it.
constexpr const char* kErrno = "\x04";
// Who cannot write where, after a kErrno line whose error is a refused
// permission or a read-only file system; no line for other errors.
constexpr const char* kWhoCannotWrite = "\x05";

struct ErrorText {
  int32_t number;
  // Also the index into the headings of DSERRP, and what makes the error fatal: raising an entry
  // from kField to kProg means that its callers no longer get control back.
  int32_t cls;
  std::vector<const char*> lines;  // for INFO the first is line 1's text
};

// Built at the first call and kept for the rest of the run, so references to its entries stay
// valid.
const std::vector<ErrorText>& error_table() {
  // The "$" runs of an entry take the caller's values from left to right and top to bottom, so
  // changing their order means changing the ds_error calls too. Error -31 with {12, 10} reads as
  // IDTAB 12 being out of range 1 to 10; error -35 wants the new value, the old value and then the
  // table number.
  static const std::vector<ErrorText> t = {
      {-2, kInternal, {"Incorrect computed goto branching or", "other error which should not occur"}},
      {-3, kInternal, {"Addressing error  $$$$$$$$$$$$  $$$$$$$$$$$$"}},
      {-4, kInternal,
       {"Illegal value of parameter JNALLO = $$$$", "JNALLO*JNBYIN is not divisible by JNBYRE and JNBYDP",
        "JNBYIN = $$$$    JNBYRE = $$$$    JNBYDP = $$$$"}},
      {-6, kInternal, {"JLNPAG has to be dividable by JLNFRC", "JLNPAG = $$$$$$$$ and JLNFRC = $$$$$$$$"}},
      {-9, kInfo,
       {"Failed to ALLOCATE space", "Requested RECORD size = $$$$$$$$$$$$ would exceed",
        "max. DIRECTORY size MSDIR = $$$$$$$$$$$$ integer words"}},
      {-10, kInfo,
       {"Failed to ALLOCATE space", "Insufficient contiguous FREE PAGES in DS COMMON block",
        "Size of requested area = $$$$$$$$$$$$ integer words"}},
      {-11, kInfo, {"Failed to OPEN DATABASE file", kText, kIos}},
      {-12, kInfo, {"Failed to ALLOCATE DISC SPACE for DATABASE file", kText, kIos}},
      {-13, kInfo, {"Failed to READ from DATABASE file", kText, kIos13}},
      {-14, kInfo, {"Failed to WRITE to DATABASE file", kText, kIos}},
      {-15, kInfo, {"Failed to CLOSE DATABASE file", kText, kIos}},
      {-16, kInfo, {"Failed to OPEN DATABASE file", kText, "File is not a DATABASE file created by DS"}},
      {-17, kInfo,
       {"Failed to OPEN DATABASE file", kText, "DATABASE file has to be converted",
        "DATABASE file version = $$$$$$  DS version = $$$$$$"}},
      {-18, kInfo,
       {"Failed to OPEN DATABASE file", kText, "Illegal parameter value in DATABASE file",
        "Parameter:  NBYIN  NBYRE  NBYDP  NALLO  NGBTS  LNPAG",
        "DATABASE:   $$$$$  $$$$$  $$$$$  $$$$$  $$$$$  $$$$$",
        "Required:   $$$$$  $$$$$  $$$$$  $$$$$  $$$$$  $$$$$"}},
      {-19, kInfo,
       {"DATABASE file", kText, "has previously NOT BEEN CLOSED properly",
        "DATABASE file may be incorrect or incomplete", "No. times opened = $$$$$$ and closed = $$$$$$"}},
      {-21, kProg,
       {"Number of bytes per INTEGER do not correspond", "Initialization value = $$$$ and compiled value = $$$$"}},
      {-22, kProg,
       {"Number of bytes per REAL do not correspond", "Initialization value = $$$$ and compiled value = $$$$"}},
      {-23, kProg,
       {"Number of bytes per DOUBLE PRECISION do not correspond",
        "Initialization value = $$$$ and compiled value = $$$$"}},
      {-24, kProg, {"MCDIR = $$$$$$$$ has to be positive"}},
      {-25, kProg,
       {"MCDIR = $$$$$$$$ is too large", "Size of DS COMMON block control table = $$$$$$$$$$$$",
        "would exceeds size of DS COMMON block = $$$$$$$$$$$$"}},
      {-26, kProg, {"MXDIR = $$$$$$$$ has to be positive"}},
      {-27, kProg, {"Illegal value of xxSTAT = $$$$"}},
      {-28, kProg, {"DBUNI = $$$$$$$$ has to be positive"}},
      {-29, kProg, {"DBUNI = $$$$$$$$ is already in use"}},
      {-30, kProg, {"Illegal value of PARAM = $$$$"}},
      {-31, kTable, {"IDTAB = $$$$$$$$ is out of range 1 to $$$$$$$$"}},
      {-32, kTable, {"IDTAB = $$$$$$$$ has already been defined"}},
      {-33, kTable, {"IDTAB = $$$$$$$$ is undefined"}},
      {-34, kTable, {"Illegal value of INIST = $$$$$$$$", "IDTAB = $$$$$$$$"}},
      {-35, kTable, {"Illegal value of \x01", "New value $$$$$$$$ =/ $$$$$$$$ Old value", "IDTAB = $$$$$$$$"}},
      {-36, kProg, {"IDTAB = $$$$$$$$ is out of range 1 to $$$$$$$$"}},
      {-37, kProg, {"IDTAB = $$$$$$$$ is undefined"}},
      {-38, kProg, {"Illegal value of JSORT = $$$$$$$$"}},
      {-39, kProg,
       {"Illegal value of MSDIR = $$$$$$$$$$$$", "is greater than 2**(8*JNBYIN-JNGBTS-1)",
        "JNBYIN = $$$$    JNGBTS = $$$$"}},
      {-40, kProg, {"Record $$$$$$$$$$ Page $$$$$$$$ is not available"}},
      {-41, kProg, {"IDFLD = $$$$$$$$ is out of range 1 to $$$$$$$$"}},
      {-42, kProg, {"IDFLD = $$$$$$$$ is undefined"}},
      {-44, kField, {"\"CALL DSTAB\" before \"CALL DSFLD\""}},
      {-45, kField, {"Illegal value of KDFLD = $$$$$$$$", "IDFLD = $$$$$$$$"}},
      {-46, kField, {"Illegal value of LBLCK = $$$$$$$$ < 2", "IDFLD = $$$$$$$$ is \"KEY\" or \"dynamic\" kind"}},
      {-47, kField,
       {"Illegal value of IKTAB = $$$$$$$$ =/ JNONE", "IDFLD = $$$$$$$$ is not \"KEY\" or \"dynamic\" kind"}},
      {-48, kField,
       {"Illegal value of LBLCK = $$$$$$$$ =/ JNONE", "IDFLD = $$$$$$$$ is not \"KEY\" or \"dynamic\" kind"}},
      {-49, kField,
       {"Illegal value of LAFLD = $$$$$$$$ < 1", "IDFLD = $$$$$$$$ is \"fixed length array\" kind"}},
      {-50, kField,
       {"Illegal value of LAFLD = $$$$$$$$ =/ JNONE", "IDFLD = $$$$$$$$ is not \"fixed length array\" kind"}},
      {-51, kField,
       {"LSFLD = $$$$$$$$ is out of range 1 to $$$$$$$$", "IDFLD = $$$$$$$$ is \"character string KEY\" kind"}},
      {-52, kField,
       {"Illegal value of LSFLD = $$$$$$$$ < 1", "IDFLD = $$$$$$$$ is \"fixed length character\" kind"}},
      {-53, kField,
       {"Illegal value of LSFLD = $$$$$$$$ =/ JNONE", "IDFLD = $$$$$$$$ is not \"fixed length character\" kind"}},
      {-54, kField, {"Illegal value of \x01", "New value $$$$$$$$ =/ $$$$$$$$ Old value", "IDFLD = $$$$$$$$"}},
      {-55, kField, {"IDFLD = $$$$$$$$ is out of range 1 to $$$$$$$$"}},
      {-56, kField, {"IDFLD = $$$$$$$$ has already been defined"}},
      {-57, kField, {"IDFLD = $$$$$$$$ is undefined"}},
      {-59, kField, {"Variable length FIELD must be last in TABLE", "Detected at IDFLD = $$$$$$$$"}},
      {-60, kInfo,
       {"$$$$$$ TABLE and FIELD description errors detected",
        "DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$ CLOSED"}},
      {-61, kProg, {"DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "DIRECTORY ALREADY defined on DATABASE file"}},
      {-62, kProg, {"DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "IDDIR = $$$$$$$$ is out of range 1 to $$$$$$$$"}},
      {-63, kProg, {"DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "DIRECTORY NOT defined on DATABASE file"}},
      {-64, kProg,
       {"Creating DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "Too many DIRECTORIES in COMMON maximum is $$$$$$$$"}},
      {-65, kProg, {"No DIRECTORY to be processed", "on DATABASE file DBUNI = $$$$$$$$"}},
      {-66, kProg, {"DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "DIRECTORY is already OPEN"}},
      {-67, kProg, {"DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$", "DIRECTORY is NOT OPEN"}},
      {-69, kProg, {"Sorry - DIRECTORY copying not implemented"}},
      {-71, kProg, {"No current DIRECTORY", "Use \"CALL DSDIRO\" or \"CALL DSDIRC\" first"}},
      {-72, kProg, {"IAREC = $$$$$$$$$$$$$$$$ is out of range"}},
      {-74, kProg, {"Attempt to access deleted RECORD", "IDTAB = $$$$$$$$ and IAREC = $$$$$$$$$$$$"}},
      {-75, kProg, {"No RECORD with this address", "IDTAB = $$$$$$$$ and IAREC = $$$$$$$$$$$$"}},
      {-76, kProg,
       {"IDTAB = $$$$$$$$ and IAREC = $$$$$$$$$$$$ mismatch", "RECORD at given address has IDTAB = $$$$$$$$"}},
      {-81, kProg, {"Use \"CALL DSRECV\"", "IDTAB = $$$$$$$$ is \"variable length\" kind"}},
      {-82, kProg, {"Use \"CALL DSRECN\"", "IDTAB = $$$$$$$$ is \"fixed length\" kind"}},
      {-83, kProg, {"IDFLD = $$$$$$$$ is not \"variable length\" kind"}},
      {-84, kProg, {"IDFLD = $$$$$$$$ does not belong to IDTAB = $$$$$$"}},
      {-85, kProg, {"Illegal value of ASZFLD($$) = $$$$$$$$", "IDFLD = $$$$$$$$"}},
      {-86, kProg, {"$$$$ is incorrect value of NVFLD - should be $$$$"}},
      {-87, kProg, {"IDFLD = $$$$$$$$ is repeated", "in location $$ and $$ of AIDFLD array"}},
      {-89, kProg, {"Illegal value of JDIRCT = $$$$$$$$"}},
      {-90, kProg, {"Illegal value of JKSIGN = $$$$$$$$"}},
      {-91, kProg, {"IXKEY = $$$$$$$$ is out of range 1 to $$$$$$$$", "IDTAB = $$$$$$$$"}},
      {-92, kProg, {"IDFLD = $$$$$$$$ is not a KEY"}},
      {-93, kProg, {"IDFLD = $$$$$$$$ is not an integer KEY"}},
      {-94, kProg, {"IDFLD = $$$$$$$$ is not a character KEY"}},
      {-95, kProg, {"IDFLD = $$$$$$$$ is not an integer array KEY"}},
      {-96, kProg,
       {"Length of used character KEY variable = $$$$$$$$", "is less than declared character KEY length = $$$$$$$$",
        "IDTAB = $$$$$$$$ and IDFLD = $$$$$$$$"}},
      {-97, kProg,
       {"Length of used integer KEY array = $$$$$$$$ is", "less than declared integer KEY array length = $$$$$$$$",
        "IDTAB = $$$$$$$$ and IDFLD = $$$$$$$$"}},
      {-98, kProg, {"KEY IDFLD = $$$$$$$$ is not sorted"}},
      {-101, kProg, {"\"CALL DSXXXX\" is illegal"}},
      {-102, kProg, {"Entry point $$$$", "Illegal value of JXXX = $$$$$$$$"}},
      {-103, kProg, {"Argument of entry point = $$$$ is of wrong kind", "IDFLD = $$$$$$$$ cannot be accessed"}},
      {-104, kProg,
       {"Illegal array length", "Input length = $$$$$$$$ is out of range $ to $$$$$$$$",
        "IDTAB = $$$$$$$$ and IDFLD = $$$$$$$$"}},
      {-106, kProg,
       {"Illegal character string length", "Input length = $$$$$$$$ is out of range $ to $$$$$$$$",
        "IDTAB = $$$$$$$$ and IDFLD = $$$$$$$$"}},
      {-110, kProg, {"FIELD kind = $$$$$$$$ is not implemented", "IDFLD = $$$$$$$$ cannot be accessed"}},
      {-112, kField, {"Illegal value of LAFLD = $$$$$$$$ > 20", "IDFLD = $$$$$$$$ is \"KEY array\" kind"}},
      {kErrReadOnly, kProg, {"DIRECTORY is opened READ ONLY", "DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$"}},
      {kErrRolledBack, kInfo,
       {"DATABASE file", kText, "has been RETURNED to its last save from its journal",
        "Pages restored = $$$$$$$$"}},
      {kErrJournalTorn, kInfo,
       {"Journal of DATABASE file", kText, "is INCOMPLETE: no page was changed after it was begun",
        "The journal is ignored"}},
      {kErrJournalForeign, kInfo,
       {"Journal of DATABASE file", kText, "belongs to ANOTHER DATABASE file or use",
        "The journal is set aside and not applied"}},
      {kErrNeedsRollback, kInfo,
       {"Failed to OPEN DATABASE file", kText, "The file is NOT in its last saved state and needs a rollback",
        "from its journal, which a READ ONLY file does not allow"}},
      {kErrSync, kInfo, {"Failed to FLUSH DATABASE file to disc", kText, kErrno}},
      {kErrJournalWrite, kInfo,
       {"Failed to WRITE the journal of DATABASE file", kText, kErrno}},
      {kErrInUse, kInfo,
       {"Failed to OPEN DATABASE file", kText, "The file is IN USE by another session",
        "Only one session at a time may use a DATABASE file"}},
      {kErrJournalMake, kInfo,
       {"Failed to MAKE the journal", kText, kErrno,
        "No change could be saved: its folder must be writable", kWhoCannotWrite}},
      {kErrCommitUnflushed, kInfo,
       {"Failed to FLUSH the journal of DATABASE file", kText, kErrno,
        "after the save was written: the save may NOT be on the disc"}},
      {kErrJournalDamaged, kInfo,
       {"Failed to OPEN DATABASE file: its journal is DAMAGED", kText,
        "The journal does not check from its byte $$$$$$$$$$$",
        "DATABASE file and journal are left exactly as found",
        "Restore both from a copy, or move the journal away to",
        "open the file as it stands, which may not be its last save"}},
      {kErrClosingUncounted, kInfo,
       {"DATABASE file", kText, "was closed at its last save, but its closing could",
        "not be counted then: it is counted now, nothing was lost"}},
      {kErrJournalTail, kInfo,
       {"Journal of DATABASE file", kText, "ends in an INCOMPLETE part of $$$$$$$$$$$ bytes",
        "that no change of a page followed: it is ignored"}},
      {kErrFileCut, kInfo,
       {"Failed to OPEN DATABASE file", kText, "The file is DAMAGED: it is CUT SHORT to $$$$$$$$$$$$ pages",
        "of the $$$$$$$$$$$$ that its header counts", "It is left as it is: restore it from a copy"}},
  };
  return t;
}

// Overwrites part of LINE in place from the 1-based column COL. The length of LINE does not
// change: text that would run past its end is dropped.
void put_text(std::string& line, int col, std::string_view text) {
  for (size_t i = 0; i < text.size() && col - 1 + i < line.size(); ++i) line[col - 1 + i] = text[i];
}

std::string cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// DSERRF: fills the "$" runs of the lines marked fillable with the values, in
// reading order.
void DSERRF(std::array<std::string, 7>& lines, const std::array<bool, 7>& fillable, int32_t nlines,
            const std::vector<int32_t>& values) {
  // The index of the next value runs on across the lines, so a second line continues where the
  // first one stopped.
  size_t v = 0;
  for (int32_t l = 0; l < nlines && v < values.size(); ++l) {
    if (!fillable[l]) continue;
    std::string& s = lines[l];
    size_t c = 0;
    while (v < values.size()) {
      // Searching from the end of the previous run keeps the number just written out of the
      // search.
      size_t a = s.find('$', c);
      if (a == std::string::npos) break;
      size_t b = a;
      while (b < s.size() && s[b] == '$') ++b;
      // The bounds become 1-based and inclusive: a run at 0-based positions 8 to 15 gives a = 8
      // and b = 16, hence columns 9 to 16.
      base::INTFLD(s, static_cast<int32_t>(a + 1), static_cast<int32_t>(b), values[v++]);
      c = b;
    }
  }
}

// Counts fields, not characters: a run is counted at its first "$" only, so "range $ to $$$$$$$$"
// gives 2. Two fields need at least one other character between them, here as in DSERRF.
int32_t count_runs(std::string_view s) {
  int32_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '$' && (i == 0 || s[i - 1] != '$')) ++n;
  return n;
}

void emit_line(const std::string& line, int32_t severity) {
  // The report lines are padded to 79 columns; the padding is cut off here. A line of blanks only
  // has no last character to find and goes out as a single blank, which keeps its place in the
  // report.
  size_t n = line.find_last_not_of(' ');
  base::MSGPUT(n == std::string::npos ? std::string_view(" ") : std::string_view(line).substr(0, n + 1));
  base::MSGUSE(severity);
}

// The text of an I/O status number.
void DSIOTX(int32_t ios, std::string& text) { base::IOSTXT(ios, text); }

// The name is fetched into a buffer of 32 blanks and trimmed. The lower bound of 0 matters because
// a negative length cast to size_t would become huge and keep the padding.
std::string user_name() {
  std::string user(32, ' ');
  base::USRNAM(user);
  return user.substr(0, static_cast<size_t>(std::max(base::TRMLEN(user), 0)));
}

// The system's reason behind I/O status IOS, when the I/O layer knows it:
// its text and number, and what it means here.
std::vector<std::string> system_reason(int32_t ios) {
  // Zero means that no system error is known for the status; the empty result then adds no line to
  // the report.
  const int e = platform::fortio::system_error_of(ios);
  if (e == 0) return {};
  const std::string number = " (system error " + std::to_string(e) + ")";
  // This case has its own wording and returns at once, so it is one line. Other errors give the C
  // library's text, and a refused permission or read-only file system adds a second line.
  if (e == EFBIG) return {"File too large: file size limit reached" + number};
  std::vector<std::string> out{std::string(std::strerror(e)) + number};
  if (e == EACCES || e == EPERM || e == EROFS) {
    out.push_back(e == EROFS ? "The file system is read-only: the file cannot be written"
                             : "The file cannot be written by user " + user_name());
  }
  return out;
}

// The program walkback.
void DSWALK() { base::WALK(); }

}  // namespace

// Reports a position outside the DS block. Error -3 is of the internal class, so the databases are
// closed without saving.
void position_fault(int64_t pos) {
  // Positions are 64-bit but report values 32-bit: without the clamp a large position would wrap
  // in the cast and show an unrelated number. A position beyond JMXINT is shown as JMXINT.
  const int32_t p = static_cast<int32_t>(std::clamp<int64_t>(pos, -JMXINT, JMXINT));
  ds_error(-3, "DSIPIN", {p, static_cast<int32_t>(std::min<int64_t>(dsBlock().SIZIA, JMXINT))});
  base::EXITPR(1);
}

// Adds to the error count of the current directory's slot. Slots are used from 1, and CCDIR of 0
// means no current directory, in which case nothing is counted.
void count_description_error() {
  DsBlock& b = dsBlock();
  if (b.CCDIR > 0) b.slots[b.CCDIR].NEDIR += 1;
}

// The braced list lives only until the call ends, which is enough because DSERRP copies the values
// before it uses them. Whether this returns depends on the class of IERR: DSDBFO goes on without a
// return after -28, a fatal error, but sets its status and returns after INFO errors such as -16.
void ds_error(int32_t ierr, std::string_view routine, std::initializer_list<int32_t> values,
              std::string_view text) {
  DSERRP(ierr, routine, std::span<const int32_t>(values.begin(), values.size()), text);
}

// False also when there is no current directory, so a caller cannot take false to mean that a
// writable one exists.
bool read_only_current() {
  DsBlock& b = dsBlock();
  return b.CCDIR > 0 && b.slots[b.CCDIR].DOSTA == JOLDR;
}

// To be called before a change is made. It returns when the current directory is not read-only;
// otherwise it raises an error of class kProg, which ends in the fatal stop or the damage handler,
// so the change after the call is not reached.
void refuse_read_only(const char* routine) {
  DsBlock& b = dsBlock();
  if (!read_only_current()) return;
  ds_error(kErrReadOnly, routine, {b.slots[b.CCDIR].UNDIR, b.slots[b.CCDIR].IDDIR});
}

}  // namespace detail

using namespace detail;

// VALUES holds the numbers for the "$" fields in reading order, preceded by a status or system
// error number where the entry needs one. TEXT is usually the file name. Only the first six
// characters of NAME are shown.
void DSERRP(int32_t istat, std::string_view name, std::span<const int32_t> values, std::string_view text) {
  DsBlock& b = dsBlock();
  b.last_error = istat;
  // Lines are 79 columns wide. Entry texts start at column 19 and are cut to 61 characters, which
  // ends them exactly at column 79 (19 + 61 - 1).
  for (auto& l : b.lines) l.assign(79, ' ');
  std::array<bool, 7> fillable{};
  const ErrorText* e = nullptr;
  // The search does not stop at the first match, so of two entries with the same number the later
  // one would be used.
  for (const auto& t : error_table())
    if (t.number == istat) e = &t;
  std::vector<int32_t> vals(values.begin(), values.end());
  int32_t ios = 0;
  if (e == nullptr) {
    b.cls = kInternal;
    b.nlines = 2;
    put_text(b.lines[1], 19, "Illegal error number = $$$$");
    fillable[1] = true;
    // The caller's values are replaced by the number itself, since they belong to no known text.
    // An unknown number such as -5 is thus reported as an internal error and stops the program
    // without saving.
    vals.assign(1, istat);
  } else {
    b.cls = e->cls;
    // For these errors the first value is the I/O status, which the kIos lines show as text. It is
    // taken out so that it cannot land in a "$" field. From {st, dbuni} of DSIFA1, st becomes the
    // status and dbuni stays behind, to be dropped later as no field wants it.
    if (istat <= -11 && istat >= -15) {
      ios = vals.empty() ? 0 : vals[0];
      if (!vals.empty()) vals.erase(vals.begin());
    }
    // INFO messages put their first text into line 1.
    int32_t line = e->cls == kInfo ? 0 : 1;
    // Declared outside the loop because kWhoCannotWrite needs the number that an earlier kErrno
    // line of the same entry took. Such an entry must therefore list kErrno first.
    int32_t system_error = 0;  // of the kErrno line
    for (const char* tx : e->lines) {
      std::string_view t(tx);
      std::string out;
      if (t == kText) {
        out = cut(text, 61);
      } else if (t == kErrno) {
        // The number is removed from the values once used, so the fields of the lines after it
        // start with the value that followed it.
        const int32_t number = vals.empty() ? 0 : vals.front();
        if (!vals.empty()) vals.erase(vals.begin());
        system_error = number;
        out = std::string(std::strerror(number)) + " (system error " + std::to_string(number) + ")";
      } else if (t == kWhoCannotWrite) {
        if (system_error == EROFS) {
          out = "The folder is on a read-only file system";
        } else if (system_error == EACCES || system_error == EPERM) {
          out = "User " + user_name() + " cannot write in that folder";
        } else {
          // Skips the line counter too, so the report has no blank line here.
          continue;
        }
      } else if (t == kIos || t == kIos13) {
        if (t == kIos13 && ios == -1) {
          out = "DATABASE file is empty or incomplete";
        } else {
          std::string s(61, ' ');
          DSIOTX(ios, s);
          out = s;
        }
      } else if (!t.empty() && t.back() == '\x01') {
        // The marker at the end of a longer text is replaced by TEXT: with "LAFLD", error -54
        // begins "Illegal value of LAFLD". A line that is the marker alone was already handled
        // above.
        out = std::string(t.substr(0, t.size() - 1)) + std::string(text);
      } else {
        out = std::string(t);
        // Only lines taken literally from the table are searched for fields. A file name may
        // itself contain "$", and would otherwise be overwritten with a number and use up a value
        // meant for a later line.
        fillable[line] = true;
      }
      put_text(b.lines[line], 19, cut(out, 61));
      ++line;
      if (t == kIos || t == kIos13) {
        // The system's reason after the status text, in plain words.
        for (const std::string& r : system_reason(ios)) {
          // The reasons add up to two lines that the entry does not count, so this bound keeps
          // them inside the seven lines.
          if (line >= static_cast<int32_t>(b.lines.size())) break;
          put_text(b.lines[line], 19, cut(r, 61));
          ++line;
        }
      }
    }
    b.nlines = std::max<int32_t>(line, 1);
  }
  // Counted before DSERRF runs, because filling the fields removes the "$" characters. Error -104
  // gives 3 fields in its second line and 2 in its third, so nvals is 5.
  b.nvals = 0;
  for (int32_t l = 0; l < b.nlines; ++l)
    if (fillable[l]) b.nvals += count_runs(b.lines[l]);
  // Makes the values match the fields: missing ones are shown as 0 rather than left as "$", and
  // surplus ones are dropped.
  vals.resize(static_cast<size_t>(b.nvals), 0);
  DSERRF(b.lines, fillable, b.nlines, vals);
  // The routine name is brought to exactly six characters, cut or padded with blanks.
  std::string rname = cut(name, 6);
  rname.resize(6, ' ');
  // Indexed by the class number, so the order must follow Cls; the empty first element is there
  // because the classes start at 1.
  static const char* heads[] = {"", "%DS--------INFO:", "%DS--------ERROR: TABLE description ERROR detected in ",
                                "%DS--------ERROR: FIELD description ERROR detected in ",
                                "%DS--------FATAL: PROGRAMMING ERROR detected in ",
                                "%DS--------FATAL: INTERNAL DS ERROR detected in "};
  if (b.cls == kInfo) {
    put_text(b.lines[0], 1, "%DS--------INFO:  ");
  } else {
    std::string h = std::string(heads[b.cls]) + rname;
    b.lines[0].assign(79, ' ');
    put_text(b.lines[0], 1, h);
  }
  // Description errors do not stop the program; they are added up in the directory's slot instead.
  if (b.cls == kTable || b.cls == kField) count_description_error();
  // Later in the session only the errors that an address read from the
  // file leads to are its damage: a record or page that is not there.
  const bool address_from_file = istat == -40 || istat == -72 || istat == -74 || istat == -75;
  // A damage_handler that is set takes any error of class kProg. The session handler is used only
  // when that one is empty and the error is one of the four address errors; in the remaining case
  // the reference is to an empty function and the test below fails.
  std::function<void()>& damage =
      b.damage_handler || !address_from_file ? b.damage_handler : b.session_damage_handler;
  if (b.cls == kProg && damage && !b.fatal_flag) {
    // The error is the file's damage.
    b.lines[0].assign(79, ' ');
    put_text(b.lines[0], 1, "%DS--------INFO:  DATABASE file is DAMAGED: detected in " + rname);
    for (int32_t l = 0; l < b.nlines; ++l) emit_line(b.lines[l], 0);
    // The handler is moved to a local first: DAMAGE refers to one of the two members cleared next,
    // and the function must outlive that. With both cleared, the handler runs at most once.
    const std::function<void()> handler = std::move(damage);
    b.damage_handler = nullptr;
    b.session_damage_handler = nullptr;
    b.fatal_flag = true;  // an error while the handler closes is not damage again
    handler();
    // Reached if the handler returns. The caller does not expect control back after an error of
    // this class.
    base::EXITPR(1);
  }
  const bool fatal = b.cls >= kProg;
  // Done for the first fatal error only; an error raised inside this call would still find
  // fatal_flag unset.
  if (fatal && !b.fatal_flag) DSDMPW(b.IDUNI, 0);
  // DSERRO
  if (fatal && b.fatal_flag) {
    // A fatal error during an earlier fatal stop, for instance while the databases are being
    // closed, ends here. The report still appears, but closing is not tried again, which could
    // fail in the same way without end.
    base::MSGPUT("%DS--------FATAL: Recursive CALL DSERRO");
    base::MSGUSE(5);
    for (int32_t l = 0; l < b.nlines; ++l) emit_line(b.lines[l], 0);
    DSWALK();
    base::EXITPR(1);
  }
  // Must be set before the databases are closed, since closing can report fatal errors of its own.
  if (fatal) b.fatal_flag = true;
  for (int32_t l = 0; l < b.nlines; ++l) emit_line(b.lines[l], 0);
  // INFO, table and field errors return to the caller, who has to act on its own status.
  if (!fatal) return;
  // An internal error means the lists in the cache may be broken: close
  // without saving so that the last good save on the file survives.
  if (b.cls == kInternal) b.internal_fatal = true;
  // After a programming error the changes are saved and the closing is counted. After an internal
  // error neither happens, and the count of closings stays behind that of openings, the difference
  // DSDBFO looks for at the next opening. ds_windup_close follows the same flag, so a later windup
  // does not save either.
  close_all_databases(!b.internal_fatal, !b.internal_fatal);
  DSWALK();
  if (ui::interface_mode() == ui::InterfaceMode::Line) {
    base::MSGPUT("FATAL SYSTEM ERROR FROM DSERRO");
    base::MSGUSE(0);
  } else {
    ui::wimsgbox(102, "FATAL SYSTEM ERROR FROM DSERRO");
  }
  // Runs after the databases are closed, when their units have already been dropped from
  // file_units.
  base::call_windup();
  base::EXITPR(1);
}

}  // namespace tabledb
