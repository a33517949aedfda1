#pragma once
// Numbered I/O units: every file of the computational code is reached through
// an integer unit number, and every operation returns an I/O status
// (iostat.h: 0 ok, kIosEnd at end of file, a positive number on error).
// Nothing here prints; nothing throws.
//
// Units
//   Any unit number 0 .. INT32_MAX; a negative number gives kIosBadUnit.
//   Units 5 (standard input, read only) and 6 (standard output, write only,
//   through C stdio's `stdout` so it interleaves with other stdio output) are
//   connected at start. They may be closed and reopened on files; once
//   closed they are not reconnected to the console.
//   An operation on a unit that is not connected gives kIosNotOpen; there is
//   no implicit open.
//
// Opening (open_unit)
//   The file name has its trailing blanks removed (as the Fortran standard
//   does); an empty name is kIosFileNameError except for SCRATCH, which
//   ignores the name and makes a unique file under TMPDIR that is deleted at
//   close and at program stop. New files get mode 0666 less the umask.
//   Without read_only, a file that exists but cannot be opened for writing
//   (permission, read-only file system) is opened for reading only, as the
//   Fortran run times do when no action is given; INQUIRE then reports it
//   read-only and writes give kIosWriteReadOnly. read_only with NEW, REPLACE
//   or SCRATCH is kIosOpenKeywordError; read_only with UNKNOWN opens an
//   existing file and gives kIosFileNotFound for a missing one.
//   OPEN of a connected unit (the Fortran standard's rules):
//     - the same file (same device and inode): nothing changes (position and
//       buffers kept) when the status is OLD or UNKNOWN and form, access,
//       record length and action are those of the connection; any other
//       request gives kIosOpenCloseMismatch and keeps the connection;
//     - another file, or SCRATCH: the first file is closed (KEEP; a scratch
//       file is deleted), then the new one is opened. If that open fails the
//       unit stays disconnected.
//   The same file on two units is refused: OPEN of a file that another unit
//   has connected gives kIosUnitAlreadyOpen, without touching the file (the
//   standard does not allow one file on two units, and two independent
//   buffers on one file would lose data).
//   A unit is positioned at its start, except with access APPEND (after the
//   last record). A directory gives kIosOpenFailure.
//   A file that cannot seek (a pipe, a terminal, a character device) works
//   for sequential transfers in order; DIRECT access on it is
//   kIosOpenFailure, and REWIND, BACKSPACE and ENDFILE give
//   kIosInvalidArgument, kIosBackspaceError and kIosEndfileError.
//
// Formatted sequential records are lines ending in "\n". On reading, a "\r"
// before the "\n" is dropped (files written on Windows), and a last line
// without "\n" is still a record; a later write first ends that line.
// With RECL, a longer record gives kIosOutputOverflowsRecord on writing;
// reading is not limited.
//
// Unformatted sequential records: a 4-byte little-endian length before and
// after the data. A record longer than the subrecord limit (2^31 - 9 bytes
// unless set_subrecord_limit says otherwise) is written as subrecords, each
// with its own pair of markers: a negative leading marker means "another
// subrecord follows", a negative trailing marker means "a subrecord
// precedes"; the absolute value is the subrecord's data length. Reading
// accepts subrecords of any length. A damaged file gives a status, never a
// crash or a huge allocation: markers of one subrecord that disagree, a
// length that passes the end of the file, a file that ends inside a marker
// or inside the data, or INT32_MIN as a marker give
// kIosBadUnformattedStructure; a subrecord chain whose signs do not fit (a
// negative trailing marker on a first subrecord, a positive one on a later
// subrecord, or a chain cut off by the end of file) gives
// kIosSegmentedRecordError. With RECL, a longer record gives
// kIosOutputOverflowsRecord on writing.
//
// Direct access (RECL required): records numbered from 1 (64-bit) at byte
// offset (n - 1) * L. Unformatted: L = RECL bytes; a shorter write is padded
// with zero bytes. Formatted: each record is RECL characters followed by
// "\n" (L = RECL + 1), so a formatted direct file is also a readable text
// file; a shorter write is padded with blanks, and NUL characters read back
// (a record never written inside the file) are given as blanks. A record
// that lies past the end of the file reads as kIosEnd (for a formatted unit
// its RECL characters must lie inside the file, the "\n" need not). A record
// never written that lies inside the file reads as zeros / blanks. More than
// RECL bytes give kIosOutputOverflowsRecord on writing and
// kIosInputTooMuchData on reading; a record number below 1 (or one whose
// offset passes 2^63) gives kIosRecordOutOfRange.
//
// Sequential positioning: a write makes its record the last one of the file
// (a write after BACKSPACE or REWIND truncates the file after the new record;
// a plain append costs no extra system call). BACKSPACE steps back over one
// record (formatted: one line; unformatted: through the trailing marker,
// across all subrecords) and does nothing at the start of the file. ENDFILE
// truncates the file at the current position. After the last record a read
// gives kIosEnd. These three give kIosMixedAccess on a direct-access unit,
// and kIosAccessNotAllowed on the console units 5 and 6.
//
// Using a unit the wrong way: a formatted transfer on an unformatted unit or
// the reverse gives kIosRecordTypeMismatch; a sequential transfer on a
// direct-access unit or the reverse gives kIosMixedAccess; a write on a
// read-only unit gives kIosWriteReadOnly; a read on unit 6 gives
// kIosAccessNotAllowed.
//
// Operating-system errors: ENOENT kIosFileNotFound, EEXIST kIosFileExists,
// EACCES/EPERM kIosAccessNotAllowed, EROFS kIosReadOnlyOrLocked,
// ENOSPC/EDQUOT kIosNoSpace, EMFILE/ENFILE kIosTooManyOpenFiles,
// ENAMETOOLONG/ELOOP kIosFileNameError, other open failures kIosOpenFailure,
// other write failures kIosWriteError, other read failures kIosReadError.
//
// Buffering: each unit has its own buffer; small records cost no system call
// of their own, large ones are written and read straight between the
// caller's memory and the file. Data still buffered is written by
// flush_unit, by any positioning, by close_unit and by close_all, which runs
// as a stop hook (platform/sys/stop.h) and at normal process exit. A failed
// buffered write is reported by the operation that wrote the buffer out.
//
// Single-threaded, like the rest of the computational code.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fortio/iostat.h"
#include "platform/fortio/records.h"

namespace platform::fortio {

enum class OpenStatus { kOld, kNew, kUnknown, kScratch, kReplace };
enum class Form { kFormatted, kUnformatted };
enum class Access { kSequential, kDirect, kAppend };
enum class CloseStatus { kKeep, kDelete };

struct OpenOptions {
  OpenStatus status = OpenStatus::kUnknown;
  Form form = Form::kFormatted;
  Access access = Access::kSequential;
  // Record length: characters (formatted) or bytes (unformatted). Required
  // for kDirect (1 .. INT32_MAX); for sequential access 0 means no limit, a
  // positive value is the largest record that may be written.
  int64_t recl = 0;
  bool read_only = false;
};

// Connects `unit` to the file `name`.
int open_unit(int32_t unit, std::string_view name, const OpenOptions& options);

// Disconnects the unit; kDelete removes the file (a scratch file is always
// removed). Closing a unit that is not connected is no error. Buffered data
// is written first; the unit is disconnected even when that fails, and the
// status reports the failure (kIosCloseError when the removal fails).
int close_unit(int32_t unit, CloseStatus status = CloseStatus::kKeep);

// Writes the buffered data of every unit, closes every unit (keep; scratch
// files removed), units 5 and 6 included, and flushes stdout. Registered
// once as a stop hook (and with atexit) at the first use of any unit.
void close_all();

// Writes the unit's buffered data to the file.
int flush_unit(int32_t unit);

// Write-failure injection for tests: of the system writes to files that
// can be positioned (each call that writes a buffer or a record out), the
// next `after_n_successes` succeed, then `count` fail (negative: every later
// one) as if the system had returned `error` (EFBIG, ENOSPC, EIO ...); a
// count of 0 disarms it.
void inject_write_failure(int64_t after_n_successes, int error, int64_t count = 1);
// Whether an injected failure is still to come.
bool write_failure_armed();
// The system's error number (errno) behind status IOS when it is the
// status of the last failure that came from the system (an open, read or
// write refused, a read-only unit written: the reason it is read-only), so
// that a report can give the system's reason; 0 when not known.
int system_error_of(int ios);
// Kill injection for tests: of the same writes, the next
// `after_n_successes` are made, then the process ends by SIGKILL before the
// next one, as a kill or a power cut would end it there; negative disarms.
void inject_write_kill(int64_t after_n_successes);

// --- Formatted sequential ----------------------------------------------
// One record (a line, without its line end).
int write_record(int32_t unit, std::string_view record);
// The next record; kIosEnd after the last one.
int read_record(int32_t unit, std::string& record);

// --- Unformatted sequential --------------------------------------------
int write_record(int32_t unit, std::span<const std::byte> record);
// One record made of several pieces, as one write of their concatenation.
int write_record(int32_t unit, std::span<const std::span<const std::byte>> pieces);
// The whole next record.
int read_record(int32_t unit, std::vector<std::byte>& record);
// Fills `items` from the next record: kIosInputTooMuchData when the record
// is shorter (what it holds is delivered and the unit moves past it); the
// rest of a longer record is skipped.
int read_record_into(int32_t unit, std::span<std::byte> items);
// The same for a list of items filled one after the other.
int read_record_into(int32_t unit, std::span<const std::span<std::byte>> items);

// Largest data length of one subrecord written from now on, 1 .. 2^31 - 9
// (values outside are clamped); returns the previous limit.
int32_t set_subrecord_limit(int32_t bytes);
inline constexpr int32_t kDefaultSubrecordLimit = 2147483639;  // 2^31 - 9

// --- Direct access -----------------------------------------------------
int write_direct(int32_t unit, int64_t record_number, std::span<const std::byte> data);
int write_direct(int32_t unit, int64_t record_number, std::string_view text);
// Whole records FIRST, FIRST + 1, ... of an unformatted direct unit from
// DATA (a multiple of RECL bytes, else kIosOutputOverflowsRecord), written
// at once from the caller's memory, past the unit's buffer.
int write_direct_run(int32_t unit, int64_t first, std::span<const std::byte> data);
// Records FIRST to FIRST + COUNT - 1 of an unformatted direct unit made all
// zero, written out at once. The part of them past the end of the file is
// reserved on the disc without being written (the file system fills it with
// zeros), so that a file grown by many such records costs no copies; a
// file system that cannot reserve gets the zeros written.
int zero_direct(int32_t unit, int64_t first, int64_t count);
// Reads the first items.size() bytes of the record (at most RECL).
int read_direct(int32_t unit, int64_t record_number, std::span<std::byte> items);
// Reads the whole record: RECL characters.
int read_direct(int32_t unit, int64_t record_number, std::string& text);
// The next direct read of UNIT is read alone, as a record out of order is:
// without the read-ahead that records read in order get. For a reader of
// scattered records that will not want the records after them.
void read_next_record_alone(int32_t unit);

// --- Positioning (sequential units) ------------------------------------
int rewind_unit(int32_t unit);
int backspace_unit(int32_t unit);
int endfile_unit(int32_t unit);

// --- Record sink and source for the edit-descriptor engine -------------
// Formatted sequential unit: each record is one write_record / read_record.
RecordSink sink(int32_t unit);
RecordSource source(int32_t unit);
// Formatted direct-access unit: successive records from `first_record` on.
RecordSink direct_sink(int32_t unit, int64_t first_record);
RecordSource direct_source(int32_t unit, int64_t first_record);

// --- Inquiry -----------------------------------------------------------
struct UnitInquiry {
  bool exists = false;   // a valid unit number (not negative)
  bool opened = false;
  int32_t number = -1;   // the unit number when opened, else -1
  bool named = false;    // false for scratch files and the console units
  std::string name;      // the name given at open (a scratch file's path)
  Form form = Form::kFormatted;
  Access access = Access::kSequential;  // as given at open (kAppend too)
  int64_t recl = 0;
  bool read_only = false;
  bool scratch = false;
  int64_t next_record = 0;  // direct access: the record after the last one
                            // transferred (1 after open); else 0
};
// Status 0, or kIosBadUnit for a negative number (info then says so).
int inquire_unit(int32_t unit, UnitInquiry& info);

struct FileInquiry {
  bool exists = false;   // the file exists
  bool opened = false;   // connected to a unit
  int32_t number = -1;   // that unit, else -1
};
// A file is matched to a unit by device and inode, so another spelling of
// the same path (or another hard link) is found too; a connected file that
// was removed is matched by the name it was opened with.
int inquire_file(std::string_view name, FileInquiry& info);

}  // namespace platform::fortio
