#pragma once
// Utility library of the base services: file opening and numbered I/O units,
// run settings and configuration values, dates, times and system facts, the
// program stop with its wind-up hook and walkback, small general routines,
// and the system routines of the computational libraries (memory blocks,
// descriptor I/O, 64-bit direct-access files).
//
// Texts follow the computational convention: an input text is a
// std::string_view (its size is its length); an output text is a
// std::string& whose size on entry is its field length. When an output text
// is empty on entry it is first made the routine's documented width (given
// with each routine); the routine then leaves it at that size, blank-padded.
// Trimmed lengths ignore trailing blanks and NUL characters alike.
//
// Texts that the system routines take "one character per 32-bit word" are
// spans of int32_t with the character in the low byte.
//
// This module uses base/msg and base/text, platform/fortio and platform/sys,
// ui/core and ui/sysenv; nothing else.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// ---------------------------------------------------------------------------
// Wind-up hook of the fatal paths. The application installs its wind-up
// routine; the fatal paths of the base services call call_windup() before
// the walkback and the program's end.
using WindupRoutine = void (*)();
void set_windup_routine(WindupRoutine routine);
bool windup_routine_installed();
// Calls the installed routine; does nothing when none is installed.
void call_windup();

// ---------------------------------------------------------------------------
// File opening and I/O units.

// Length of TEXT without trailing blanks and NULs; 0 for an all-blank text.
int32_t TRMLEN(std::string_view text);

// FILE := trimmed PREFIX + trimmed NAME + trimmed EXT, each cut at FILE's
// length (default width 255). The second form also returns the trimmed
// length of the result.
void FILNAM(std::string_view prefix, std::string_view name, std::string_view ext,
            std::string& file);
void FILNAM(std::string_view prefix, std::string_view name, std::string_view ext,
            std::string& file, int32_t& length);

// Opens a sequential file on IUNIT. STATUS: "OLD", "READ", "APPEND", "NEW",
// "PRINT", "SCRATCH", "UNKNOWN" (any other opens nothing and leaves IOSTAT
// as given). FORM: "FORMATTED", "UNFORMATTED" or "IEEE-UNFORMATTED",
// optionally followed by "=n" (record length). NEW and PRINT keep an
// existing file of that name as the name with ".bak" appended.
void OPNSEQ(int32_t iunit, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string_view status, std::string_view form, int32_t& iostat);
// Formatted print file: status "NEW" becomes "PRINT".
void OPNPRT(int32_t iunit, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string_view status, int32_t& iostat);
// File for reading: status "OLD" becomes "READ".
void OPNRED(int32_t iunit, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string_view status, std::string_view form, int32_t& iostat);
// Direct-access file with records of NWORDS 4-byte words ("UNFORMATTED":
// 4*NWORDS bytes; any other form: NWORDS characters).
void OPNDIR(int32_t iunit, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string_view status, int32_t nwords, std::string_view form, int32_t& iostat);
// MODE "W" writes, "R" reads record IREC (1-based) of NWORDS words from or
// into BUF. ISTAT: the unit's status; -3 end of file on reading; -999 an
// unknown mode; 48 (invalid argument) when BUF holds fewer than NWORDS words.
void DIRRWR(std::string_view mode, int32_t iunit, int64_t irec, std::span<std::byte> buf,
            int32_t nwords, int32_t& istat);
template <class T>
  requires(sizeof(T) == 4)
void DIRRWR(std::string_view mode, int32_t iunit, int64_t irec, std::span<T> buf, int32_t nwords,
            int32_t& istat) {
  DIRRWR(mode, iunit, irec, std::as_writable_bytes(buf), nwords, istat);
}
// Closing a unit (KEEP). CLSFIL and CLSDIR do the same.
void CLSUNI(int32_t iunit, int32_t& iostat);
void CLSFIL(int32_t iunit, int32_t& iostat);
void CLSDIR(int32_t iunit, int32_t& iostat);

// Gives the file OLDNAM the name NEWNAM, atomically replacing a file of that
// name. ISTAT: 0 done; 1 OLDNAM does not exist; -2 a name longer than 255
// characters; -1 the existence test or the move failed (errno kept).
void RENFIL(std::string_view oldnam, std::string_view newnam, int32_t& istat);

// The run's scratch-file prefix (default width 80): a unique path under the
// scratch directory, made once per run (a file of exactly that name is
// created with mkstemp and stays reserved; callers append their extension
// and open NEW, so two runs never share names).
void SCRNAM(std::string& name);

// MODE 1 stores INUNIT and OUTUNIT as the standard units, MODE 2 returns
// them; other modes do nothing. They start as 5 and 6.
void STDUNI(int32_t mode, int32_t& inunit, int32_t& outunit);

// TEXT := the text of I/O status IOS (default width 72), e.g.
// "    29:FILE NOT FOUND"; else "OPERATING SYSTEM MESSAGE NO.:" with IOS in
// columns 31 to 36 when TEXT holds 36 characters.
void IOSTXT(int32_t ios, std::string& text);

// VALUE := environment variable NAME (blank when unset), at most 255
// characters (default width 255).
void ENVVAL(std::string_view name, std::string& value);

// The logged-on user's name (default width 20), read once and kept.
void USRNAM(std::string& user);

// Interface-layer helpers, texts one character per word.
void CRENAM(std::span<const int32_t> oldchars, int32_t oldlen, std::span<const int32_t> newchars,
            int32_t newlen, int32_t& istat);
void CGTPID(int32_t& pid);
void CGTENV(std::span<const int32_t> namechars, int32_t namelen, std::span<int32_t> valuechars,
            int32_t& valuelen);
void CUSRNM(std::span<int32_t> chars, int32_t& len);

// ---------------------------------------------------------------------------
// Run settings and configuration values.

// OP "PUT" stores VALUE under KEY (at most 100 keys of 90 characters); OP
// "GET" returns it (default width 90), blank when absent.
void CFGVAL(std::string_view op, std::string_view key, std::string& value);
// "PUT" of a value given as text; any other OP does nothing.
void CFGVAL(std::string_view op, std::string_view key, std::string_view value);
// OP beginning with "P"/"p" stores NAME when not blank; otherwise NAME := the
// stored program name (default width 20).
void PRGNAM(std::string_view op, std::string& name);
// Configuration lookup: OP "GET", "GET-TAIL" or "IDENTS". VALUES holds NMAX
// texts (each empty one is made 50 wide); NFOUND the count filled. Blank
// values left are set to ",".
void CFGGET(std::string_view op, std::string_view key, std::span<std::string> values, int32_t nmax,
            int32_t& nfound);
// Memory size in bytes set for buffer BUFNAM of the running program; 0 when
// nothing is set.
void GETMSZ(std::string_view bufnam, int64_t& msize);
// True when the run mode (option RUN-MODE) is batch; read once.
bool BATCHM();
// True when the configuration value LETTER-CASE is UPPER.
bool LTRUPP();
// Opens the run's output log (run value OUTNAME) and input file (INPNAME);
// an open failure shows error boxes and ends the program.
void OPNLOG(std::string_view name, int32_t iunit);
void OPNINP(std::string_view name, int32_t iunit);
// Command-line option NAME as text (blank-padded into VALUE, default width
// 80; STATUS -4, VALUE blank, when it does not fit) or as an integer. Other statuses are
// those of the option store: 0 found, 1 absent, 2 ambiguous, -1 not whole,
// -99 out of memory.
void OPTTXT(std::string_view name, std::string& value, int32_t& status);
void OPTINT(std::string_view name, int32_t& ivalue, int32_t& status);

// Loading the configuration lines (each cut or padded to 70 characters, at
// most 2000 lines; further lines are dropped). Lines are kept in order.
void config_load_lines(std::span<const std::string> lines);
// Reads the lines of a configuration file; returns 0, or the errno of the
// failed open. Lines beginning with "#" are comments and skipped.
int config_load_file(const std::string& path);
// The configuration file named by the environment variable
// KELDAR_CONFIG, when set; returns 0 when none is named or it was read.
int config_load_default();

// ---------------------------------------------------------------------------
// Dates, times and system information.

// Today's date dd-MON-yyyy (default width 11; a shorter TEXT stays blank).
void DATTXT(std::string& text);
// Time of day hh:mm:ss in the first 8 characters (default width 8).
void TIMTXT(std::string& text);
// Today's date yyyymmdd (default width 8).
void TODAY8(std::string& date8);
// Processor / wall-clock time in hundredths of a second, minus T on entry.
void CPUTIM(int32_t& t);
void ELPSEC(int32_t& t);
// Converts between yymmdd / yyyymmdd and dd-MON-yy / dd-MON-yyyy.
void DATCNV(std::string_view in, std::string& out);
// OPTION "JULIAN", "DIF", "FORMAT", "LONG", "SHORT" (see the routine). DATE2
// is read for "DIF" and written for "LONG" and "SHORT".
void DATFUN(std::string_view option, std::string_view date1, std::string& date2, int32_t& result);
// The system facts, read once and kept.
void SYSINF(std::string& instal, std::string& cputxt, std::string& ostxt, int32_t& icpuid,
            bool& lupper);
void CMPNME(std::string& text);  // default width 80
void CPUTYP(std::string& text);  // default width 80
void OSVERS(std::string& text);  // default width 80
void CPUIDN(int32_t& icpuid);
// The program's command line as kept by the option store (default width 255).
void CMDLIN(std::string& text);
// Interface-layer facts, texts one character per word; LEN in: room, out:
// count written.
void CCMPNM(std::span<int32_t> chars, int32_t& len);
void CCPUTP(std::span<int32_t> chars, int32_t& len);
void COSVER(std::span<int32_t> chars, int32_t& len);
void CHOSTN(int32_t& ident);

// ---------------------------------------------------------------------------
// Program stop, walkback, wind-up flag and small utilities.

// Registration records of the utility and memory libraries.
void VERSION_13(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date);
void VERSION_14(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date);

// The wind-up-in-progress flag.
void GETSTP(bool& flag);
void SETSTP();
void CLRSTP();

// Writes the walkback block to the standard output unit.
void WALK();
// Ends the program with exit code ICODE through the stop handler.
[[noreturn]] void EXITPR(int32_t icode);
// Process exit of the interface layer.
[[noreturn]] void CEXIT(int32_t icode);
// Closes the standard units at the end of a run; returns.
void STOPPR(std::string_view program);

// Banner page of a program on IUNIT (on the message output when IUNIT is
// the standard output unit). STYLE "NONE" writes nothing; "SHORT",
// "SHORT/SMALL", "NARROW", "NARROW/SMALL" make a 79-column page, "LONG" and
// "WIDE" (and any other style in a batch run) a 131-column page; the NARROW
// and long pages begin with the carriage-control new page "1".
void BANPAG(int32_t iunit, std::string_view prog, std::string_view descr, std::string_view progid,
            std::string_view update, std::string_view notes, std::string_view reldate,
            std::string_view style);
// The same; returns the first failing I/O status of its records (0 when all
// were written).
int banner_page(int32_t iunit, std::string_view prog, std::string_view descr, std::string_view progid,
                std::string_view update, std::string_view notes, std::string_view reldate,
                std::string_view style);
// The user name (default width 20) and the batch flag for the banner page.
void BANUSR(std::string& user, bool& batch);
// TEXT in large letters drawn with FILL on seven LINES (each blanked first;
// the first line's size is the line length); WIDTH := the columns used, 0
// when nothing fits. Upper-case letters, digits, the point and the blank
// have glyphs; other characters are skipped.
void BIGLET(std::string_view text, char fill, std::span<std::string> lines, int32_t& width);

// Upper-cases a to z among the first N characters of TEXT.
void UPPCAS(std::string& text, int32_t n);
// Insertion sort of LIST(1..N), ascending or descending; COMP moves along
// when WITHCOMP. N is limited to the sizes of the spans.
void ISORT(std::span<int32_t> list, std::span<int32_t> comp, int32_t n, bool ascend, bool withcomp);
// Packs TEXT into NWORDS words, four 7-bit characters per word, the first in
// the highest byte; unpacks them again.
void TXTWRD(std::span<int32_t> iwords, std::string_view text, int32_t nwords);
void WRDTXT(std::string& text, std::span<const int32_t> iwords, int32_t nwords);
// Writes IVAL right-adjusted into columns I1 to I2 (1-based) of TEXT; "*"
// fill when it does not fit. Columns outside TEXT are not written.
void INTFLD(std::string& text, int32_t i1, int32_t i2, int32_t ival);
// Position (1-based) of the first character neither blank nor NUL; -1 none.
int32_t FSTNBL(std::string_view text);
void ZEROIT(int32_t& i);
void NOOPER();

// ---------------------------------------------------------------------------
// Memory blocks. A block is known to its caller as an offset from one of
// its own arrays: BASE(IOFF+1) to BASE(IOFF+N). Here a base is an owned
// store of blocks, each placed at its own range of indices, and every access
// through it is checked against the live blocks: an index outside every
// block is a fatal error (wind-up, walkback, exit 1).
template <class T>
class MemoryBase {
 public:
  // Element IOFF+k, 1 <= k <= N of a live block (1-based like BASE(i)).
  T& operator()(int64_t index);
  const T& operator()(int64_t index) const;
  // The whole block that begins at offset IOFF (IOFF+1 is its first
  // element); empty when IOFF names no live block.
  std::span<T> block(int64_t ioff);
  // Number of live blocks.
  std::size_t live_blocks() const { return blocks_.size(); }

  // Used by the allocation routines.
  int64_t allocate(int64_t n, std::string_view site);  // offset, or 0
  bool resize(int64_t ioff, int64_t n, int64_t& new_ioff, std::string_view site);
  bool release(int64_t ioff);

 private:
  const std::vector<T>* find(int64_t index, int64_t& start) const;
  std::map<int64_t, std::vector<T>> blocks_;  // by offset
  int64_t next_ = 0;                          // next free offset
};
extern template class MemoryBase<int32_t>;
extern template class MemoryBase<std::byte>;
using WordBase = MemoryBase<int32_t>;
using ByteBase = MemoryBase<std::byte>;

// N words; IOFF := offset, 0 when memory runs out.
void WRDALO(int64_t n, WordBase& base, int64_t& ioff);
// N > 0: resizes (or allocates when IOFF is 0) keeping contents; STATUS 0,
// or 9999 with IOFF unchanged when memory runs out. N <= 0 frees.
void WRDREA(int64_t n, int32_t idummy, WordBase& base, int64_t& ioff, int32_t& status);
void WRDFRE(WordBase& base, int64_t& ioff);
void BYTALO(int64_t nbytes, ByteBase& base, int64_t& ioff);
void BYTFRE(ByteBase& base, int64_t& ioff);

// Process-wide address space for blocks reached by an integer address
// (CMALLC) and for caller arrays lent by address (LOCADR). Addresses are
// handles: byte addresses inside this space, never raw pointers.
void CMALLC(int64_t nbytes, int64_t& iaddr);  // 0 when memory runs out
void CFREEM(int64_t& iaddr);
// Registers (once) the caller's array and returns its address; the array
// must outlive its use, and is forgotten by LOCREL.
int64_t LOCADR(std::span<int32_t> x);
void LOCREL(std::span<int32_t> x);
// Copies N words between the words at IADDR + 4*(INDEX-1) and ARRAY: into
// that memory when IPOKE is not 0, out of it when 0. Words outside the
// block of IADDR are a fatal error.
void WRDCPY(int64_t iaddr, int64_t index, std::span<int32_t> array, int32_t n, int32_t ipoke);

// ---------------------------------------------------------------------------
// Descriptors (files without line-end conversion).
int32_t FDOPEN(std::span<const int32_t> namechars, int32_t nlen);
int32_t FDWRIT(int32_t fd, std::span<const int32_t> chars, int32_t n);
// The checked form of FDWRIT for writers that must not lose output unnoticed:
// writes the low byte of each of the first N words (descriptor 0 is standard
// output) and returns false when any part of the write fails.
bool write_descriptor_checked(int32_t fd, std::span<const int32_t> chars, int32_t n);
// The same for bytes already packed: writes all of BYTES (descriptor 0 is
// standard output); false when any part of the write fails.
bool write_bytes_checked(int32_t fd, std::string_view bytes);
int32_t FDREAD(int32_t fd, std::span<int32_t> chars, int32_t maxn);
void FDCLOS(int32_t fd);
// Waits MS milliseconds: 0 waits 1000, above 10000 (or negative) 10000.
void SLEEPM(int32_t ms);
// Date and time text, one character per word: ICODE 3 "Wed May 14 2014",
// 4 "10:05:00", 5 the 24-character form; N := count (0 for other codes).
void DATIME(int32_t icode, std::span<int32_t> chars, int32_t& n);

// 64-bit direct-access files in 8-byte words. IERR is the errno, else 0.
// MODE 1 create (fails when it exists), 2 open existing, 3 open or create,
// 5 temporary (deleted at close), 6 read only.
void DXOPEN(int64_t mode, int64_t& ierr, int64_t& fd, int64_t& nwords, std::string_view name);
// IOP 1 writes, any other reads NWORDS words at word position IPOS (from 0).
// NDONE := whole words moved, or negative on failure. A file marked for
// byte reversal is read only: a write is refused (EBADF) and nothing is
// touched. A BUF with fewer than NWORDS words is refused (EINVAL).
void DXRDWR(int64_t fd, int64_t iop, int64_t ipos, int64_t nwords, std::span<std::byte> buf,
            int64_t& ierr, int64_t& ndone);
template <class T>
  requires(sizeof(T) == 8 || sizeof(T) == 4)
void DXRDWR(int64_t fd, int64_t iop, int64_t ipos, int64_t nwords, std::span<T> buf, int64_t& ierr,
            int64_t& ndone) {
  DXRDWR(fd, iop, ipos, nwords, std::as_writable_bytes(buf), ierr, ndone);
}
void DXCOMT(int64_t fd, int64_t& ierr, int64_t& ires);
void DXCLOS(int64_t fd, int64_t& ierr, int64_t& ires);
void DXSETU(int64_t fd, int64_t ival);
// Gives NAME1 the name NAME2, atomically replacing it. IRES: 0 done; 1 NAME1
// missing; -17 a name longer than 511; -18 NAME1 not writable; -1 failed.
void DXFILE(std::string_view name1, std::string_view name2, int64_t& ierr, int64_t& ires);
// TEXT := the system's message for error IERR, NUL-filled after it.
void ERRTXT(int64_t ierr, std::string& text);

}  // namespace base
