// Numbered I/O units on POSIX file descriptors, each with its own buffer.
// Regular files are read and written with pread/pwrite at the unit's own
// position, so no file offset is shared with anyone; other files (pipes,
// character devices) are read and written in order.

#include "platform/fortio/units.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/sys/progress.h"
#include "platform/sys/scratch.h"
#include "platform/sys/signals.h"
#include "platform/sys/stop.h"
#include "platform/sys/sync.h"

namespace platform::fortio {
namespace {

constexpr size_t kBufferSize = 128 * 1024;
// A piece at least this long goes straight between the caller's memory and
// the file (gathered with whatever is buffered) instead of through the buffer.
constexpr size_t kStraightThrough = 32 * 1024;
// After a straight read, this much more is read into the buffer: the
// trailing marker of the record and the leading marker of the next one.
constexpr size_t kLookahead = 2 * 4;
// Growth step of a record read from a file whose size is not known (a pipe).
constexpr size_t kGrowthStep = size_t{1} << 20;
constexpr size_t kMarkerSize = 4;

// --- Status numbers from errno -------------------------------------------

// The last status that came from a system error, with its error number
// (system_error_of).
struct SystemFailure {
  int ios = 0;
  int error = 0;
};
SystemFailure g_last_failure;

int noted(int ios, int error) {
  g_last_failure = {ios, error};
  return ios;
}

int open_status_of(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kIosFileNotFound;
    case EEXIST:
      return kIosFileExists;
    case EACCES:
    case EPERM:
      return kIosAccessNotAllowed;
    case EROFS:
    case ETXTBSY:
      return kIosReadOnlyOrLocked;
    case ENOSPC:
    case EDQUOT:
      return kIosNoSpace;
    case EMFILE:
    case ENFILE:
      return kIosTooManyOpenFiles;
    case ENAMETOOLONG:
    case ELOOP:
      return kIosFileNameError;
    case ENOMEM:
      return kIosNoMemory;
    default:
      return kIosOpenFailure;
  }
}

int open_status(int error) { return noted(open_status_of(error), error); }

int write_status(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return noted(kIosNoSpace, error);
    default:
      return noted(kIosWriteError, error);
  }
}

int read_status(int error) { return noted(kIosReadError, error); }

// --- Markers -------------------------------------------------------------

void put_marker(std::byte* out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(out, &v, sizeof v);
}

int32_t get_marker(const std::byte* in) {
  uint32_t v;
  std::memcpy(&v, in, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return static_cast<int32_t>(v);
}

// --- The unit ------------------------------------------------------------

enum class Mode { kIdle, kRead, kWrite };

struct Unit {
  int32_t number = 0;
  int fd = -1;
  FILE* console = nullptr;  // stdin or stdout for the preconnected units
  std::string name;
  bool named = true;
  bool scratch = false;
  bool read_only = false;            // in force
  int read_only_reason = 0;          // the open's error when it fell back to reading only
  bool requested_read_only = false;  // as asked at open
  bool seekable = true;
  Form form = Form::kFormatted;
  Access access = Access::kSequential;
  int64_t recl = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t size = 0;  // file size, counting everything written out

  // Buffer. kIdle: `pos` is the position. kRead: buf[0, len) holds the file
  // from offset `pos`, `cur` is the next byte to deliver. kWrite: buf[0, len)
  // waits to be written at offset `pos`.
  std::unique_ptr<std::byte[]> buf;
  Mode mode = Mode::kIdle;
  int64_t pos = 0;
  size_t len = 0;
  size_t cur = 0;

  // Formatted sequential: the record just before the position has no line
  // end yet (the last line of a file that lacks one).
  bool tail_open = false;
  int64_t next_record = 1;  // direct access
  bool read_alone = false;   // the next direct read is not read ahead
  // Disc space reserved past the end of the file by zero_direct, up to
  // this offset (released when the unit closes).
  int64_t reserved_end = 0;

  bool direct() const { return access == Access::kDirect; }
  int64_t where() const {
    switch (mode) {
      case Mode::kRead:
        return pos + static_cast<int64_t>(cur);
      case Mode::kWrite:
        return pos + static_cast<int64_t>(len);
      case Mode::kIdle:
        break;
    }
    return pos;
  }
  std::byte* buffer() {
    if (!buf) buf.reset(new std::byte[kBufferSize]);
    return buf.get();
  }
};

struct UnitTable {
  std::unordered_map<int32_t, std::unique_ptr<Unit>> units;
  int32_t subrecord_limit = kDefaultSubrecordLimit;
  // The last unit looked up, so a run of transfers on one unit skips the map.
  int32_t cached_number = -1;
  Unit* cached = nullptr;
};

void add_console_unit(UnitTable& t, int32_t number, FILE* stream, bool input) {
  auto u = std::make_unique<Unit>();
  u->number = number;
  u->console = stream;
  u->named = false;
  u->read_only = input;
  u->requested_read_only = input;
  u->seekable = false;
  t.units[number] = std::move(u);
}

UnitTable& unitTable() {
  static UnitTable* table = [] {
    // Never destroyed: close_all may run from a stop hook or at exit after
    // static objects are gone.
    auto* t = new UnitTable;
    add_console_unit(*t, 5, stdin, true);
    add_console_unit(*t, 6, stdout, false);
    platform::sys::add_stop_hook([] { close_all(); });
    std::atexit([] { close_all(); });
    return t;
  }();
  return *table;
}

Unit* find_unit(int32_t number) {
  UnitTable& t = unitTable();
  if (t.cached && t.cached_number == number) return t.cached;
  auto it = t.units.find(number);
  if (it == t.units.end()) return nullptr;
  t.cached_number = number;
  t.cached = it->second.get();
  return t.cached;
}

void forget_unit(int32_t number) {
  UnitTable& t = unitTable();
  if (t.cached_number == number) {
    t.cached = nullptr;
    t.cached_number = -1;
  }
  t.units.erase(number);
}

// Looks the unit up for a transfer: kIosBadUnit, kIosNotOpen or 0.
int lookup(int32_t number, Unit*& u) {
  if (number < 0) return kIosBadUnit;
  u = find_unit(number);
  return u ? kIosOk : kIosNotOpen;
}

// --- Raw transfers -------------------------------------------------------

// The armed write failure of the tests (inject_write_failure).
struct WriteInjection {
  int64_t successes_left = 0;
  int64_t failures_left = 0;  // negative: every later write fails
  int error = 0;
};
WriteInjection g_write_injection;

// The armed kill of the tests (inject_write_kill): writes left before it,
// negative when none is armed.
int64_t g_writes_before_kill = -1;

// True when this write to a file is to fail with the armed error; the
// process ends here instead when the armed kill is due.
bool write_fails_now() {
  if (g_writes_before_kill >= 0 && g_writes_before_kill-- == 0) ::kill(::getpid(), SIGKILL);
  WriteInjection& w = g_write_injection;
  if (w.failures_left == 0) return false;
  if (w.successes_left > 0) {
    --w.successes_left;
    return false;
  }
  if (w.failures_left > 0) --w.failures_left;
  return true;
}

void refresh_size(Unit& u);

// Writes all of the pieces at `offset` (in order for a non-seekable file).
int write_all(Unit& u, int64_t offset, iovec* iov, int count) {
  while (count > 0) {
    int e = 0;
    ssize_t n = 0;
    const int fault = u.seekable ? platform::sys::write_fault_due() : 0;
    if (fault == platform::sys::kWriteCut) platform::sys::cut_write(u.fd, iov, count, offset);
    if (fault != 0) {
      e = fault;
    } else if (u.seekable && write_fails_now()) {
      e = g_write_injection.error;
    } else {
      n = u.seekable ? ::pwritev(u.fd, iov, count, offset) : ::writev(u.fd, iov, count);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) e = errno;
    }
    if (n <= 0) {
      // A write cut short (a size limit, a full disc) may have grown the
      // file by part of its data: the known size is taken from the file.
      refresh_size(u);
      return n < 0 || e != 0 ? write_status(e) : kIosWriteError;
    }
    offset += n;
    size_t done = static_cast<size_t>(n);
    while (count > 0 && done >= iov->iov_len) {
      done -= iov->iov_len;
      ++iov;
      --count;
    }
    if (count > 0) {
      iov->iov_base = static_cast<char*>(iov->iov_base) + done;
      iov->iov_len -= done;
    }
  }
  return kIosOk;
}

// Reads at `offset` into the pieces; `got` is the byte count (short only at
// the end of the file).
int read_some(Unit& u, int64_t offset, iovec* iov, int count, size_t& got) {
  for (;;) {
    ssize_t n = u.seekable ? ::preadv(u.fd, iov, count, offset) : ::readv(u.fd, iov, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return read_status(errno);
    }
    got = static_cast<size_t>(n);
    return kIosOk;
  }
}

// Refreshes the known size from the file (another program may have changed
// it); used before reporting a record past the end.
void refresh_size(Unit& u) {
  struct stat st;
  if (u.seekable && ::fstat(u.fd, &st) == 0) u.size = st.st_size;
}

// --- Buffer modes --------------------------------------------------------

// Writes out what the buffer holds (write mode stays on).
int flush_pending(Unit& u) {
  if (u.mode != Mode::kWrite || u.len == 0) return kIosOk;
  iovec iov{u.buf.get(), u.len};
  int st = write_all(u, u.pos, &iov, 1);
  u.pos += static_cast<int64_t>(u.len);
  u.len = 0;
  if (st == kIosOk) u.size = std::max(u.size, u.pos);
  return st;
}

// Leaves the buffer empty and the unit idle at its position.
int to_idle(Unit& u) {
  int st = kIosOk;
  if (u.mode == Mode::kWrite) {
    st = flush_pending(u);
  } else if (u.mode == Mode::kRead) {
    u.pos += static_cast<int64_t>(u.cur);
  }
  u.len = u.cur = 0;
  u.mode = Mode::kIdle;
  return st;
}

int begin_read(Unit& u) {
  if (u.mode == Mode::kRead) return kIosOk;
  int st = to_idle(u);
  u.buffer();
  u.mode = Mode::kRead;
  return st;
}

// Sequential write at the current position: the new record becomes the last
// one, so anything after the position is cut off (once, not per record).
int begin_sequential_write(Unit& u) {
  if (u.mode == Mode::kWrite) return kIosOk;
  int st = to_idle(u);
  if (st != kIosOk) return st;
  if (u.seekable && u.pos < u.size) {
    if (::ftruncate(u.fd, u.pos) != 0) return write_status(errno);
    u.size = u.pos;
  }
  u.buffer();
  u.mode = Mode::kWrite;
  return kIosOk;
}

// Write mode (already on): appends n bytes, straight through when long.
int put(Unit& u, const void* data, size_t n) {
  if (n == 0) return kIosOk;
  if (n >= kStraightThrough) {
    iovec iov[2] = {{u.buf.get(), u.len}, {const_cast<void*>(data), n}};
    int st = write_all(u, u.pos, iov, 2);
    u.pos += static_cast<int64_t>(u.len + n);
    u.len = 0;
    if (st == kIosOk) u.size = std::max(u.size, u.pos);
    return st;
  }
  if (u.len + n > kBufferSize) {
    int st = flush_pending(u);
    if (st != kIosOk) return st;
  }
  std::memcpy(u.buf.get() + u.len, data, n);
  u.len += n;
  return kIosOk;
}

// n copies of byte `fill` (padding of direct-access records).
int put_fill(Unit& u, std::byte fill, size_t n) {
  std::byte block[4096];
  std::memset(block, static_cast<int>(fill), sizeof block);
  while (n > 0) {
    size_t k = std::min(n, sizeof block);
    int st = put(u, block, k);
    if (st != kIosOk) return st;
    n -= k;
  }
  return kIosOk;
}

// Read mode: makes at least `want` (<= kBufferSize) bytes available when the
// file holds them; fewer only at the end of the file.
int fill(Unit& u, size_t want) {
  if (u.len - u.cur >= want) return kIosOk;
  std::byte* b = u.buffer();
  if (u.cur > 0) {
    std::memmove(b, b + u.cur, u.len - u.cur);
    u.pos += static_cast<int64_t>(u.cur);
    u.len -= u.cur;
    u.cur = 0;
  }
  while (u.len < want) {
    iovec iov{b + u.len, kBufferSize - u.len};
    size_t got = 0;
    int st = read_some(u, u.pos + static_cast<int64_t>(u.len), &iov, 1, got);
    if (st != kIosOk) return st;
    if (got == 0) break;
    u.len += got;
  }
  return kIosOk;
}

// Read mode: up to n bytes into dest; `got` < n only at the end of the file.
int read_bytes(Unit& u, std::byte* dest, size_t n, size_t& got) {
  got = 0;
  if (n == 0) return kIosOk;
  got = std::min(n, u.len - u.cur);
  std::memcpy(dest, u.buf.get() + u.cur, got);
  u.cur += got;
  while (got < n) {
    size_t rest = n - got;
    if (rest >= kStraightThrough) {
      // The buffer is used up: read straight into dest, and a few bytes more
      // into the buffer.
      u.pos += static_cast<int64_t>(u.cur);
      u.len = u.cur = 0;
      iovec iov[2] = {{dest + got, rest}, {u.buf.get(), kLookahead}};
      size_t k = 0;
      int st = read_some(u, u.pos, iov, 2, k);
      if (st != kIosOk) return st;
      if (k == 0) return kIosOk;
      if (k <= rest) {
        got += k;
        u.pos += static_cast<int64_t>(k);
      } else {
        got += rest;
        u.pos += static_cast<int64_t>(rest);
        u.len = k - rest;
      }
    } else {
      int st = fill(u, rest);
      if (st != kIosOk) return st;
      size_t k = std::min(rest, u.len - u.cur);
      if (k == 0) return kIosOk;
      std::memcpy(dest + got, u.buf.get() + u.cur, k);
      u.cur += k;
      got += k;
    }
  }
  return kIosOk;
}

// Read mode: moves n bytes on; `skipped` < n only at the end of the file.
int skip_bytes(Unit& u, uint64_t n, uint64_t& skipped) {
  uint64_t in_buffer = u.len - u.cur;
  if (n <= in_buffer) {
    u.cur += static_cast<size_t>(n);
    skipped = n;
    return kIosOk;
  }
  if (u.seekable) {
    // The caller has checked the record against the file size.
    u.pos += static_cast<int64_t>(u.len) + static_cast<int64_t>(n - in_buffer);
    u.len = u.cur = 0;
    skipped = n;
    return kIosOk;
  }
  skipped = in_buffer;
  u.cur = u.len;
  while (skipped < n) {
    int st = fill(u, 1);
    if (st != kIosOk) return st;
    uint64_t k = std::min<uint64_t>(n - skipped, u.len - u.cur);
    if (k == 0) break;
    u.cur += static_cast<size_t>(k);
    skipped += k;
  }
  return kIosOk;
}

// --- Checks shared by the transfers ---------------------------------------

int check_sequential(const Unit& u, Form form) {
  if (u.form != form) return kIosRecordTypeMismatch;
  if (u.direct()) return kIosMixedAccess;
  return kIosOk;
}

int check_direct(const Unit& u, Form form, int64_t record, int64_t& offset) {
  if (u.console || !u.direct()) return kIosMixedAccess;
  if (u.form != form) return kIosRecordTypeMismatch;
  if (record < 1) return kIosRecordOutOfRange;
  int64_t length = u.recl + (form == Form::kFormatted ? 1 : 0);
  if (record - 1 > (std::numeric_limits<int64_t>::max() - length) / length) return kIosRecordOutOfRange;
  offset = (record - 1) * length;
  return kIosOk;
}

int unformatted_unit(Unit*& u, int32_t number) {
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  if (u->console) return kIosRecordTypeMismatch;
  return check_sequential(*u, Form::kUnformatted);
}

// --- Unformatted sequential reading ---------------------------------------

// Reads a marker. At a record start, no byte at all is the end of the file.
int read_marker(Unit& u, int32_t& value, bool& at_end) {
  at_end = false;
  int st = fill(u, kMarkerSize);
  if (st != kIosOk) return st;
  size_t avail = u.len - u.cur;
  if (avail == 0) {
    at_end = true;
    return kIosOk;
  }
  if (avail < kMarkerSize) {
    u.cur = u.len;
    return kIosBadUnformattedStructure;
  }
  value = get_marker(u.buf.get() + u.cur);
  u.cur += kMarkerSize;
  return kIosOk;
}

// Walks one logical record, handing the data length of each subrecord to
// `consume(n)`, which must read or skip exactly n bytes.
template <class Consume>
int read_unformatted(Unit& u, Consume&& consume) {
  int st = begin_read(u);
  if (st != kIosOk) return st;
  bool at_end = false;
  int32_t lead = 0;
  st = read_marker(u, lead, at_end);
  if (st != kIosOk) return st;
  if (at_end) return kIosEnd;
  for (bool first = true;; first = false) {
    if (lead == std::numeric_limits<int32_t>::min()) return kIosBadUnformattedStructure;
    uint64_t n = static_cast<uint64_t>(lead < 0 ? -static_cast<int64_t>(lead) : lead);
    bool more = lead < 0;
    if (u.seekable) {
      int64_t end = u.where() + static_cast<int64_t>(n + kMarkerSize);
      if (end > u.size) refresh_size(u);
      if (end > u.size) return kIosBadUnformattedStructure;
    }
    st = consume(n);
    if (st != kIosOk) return st;
    int32_t trail = 0;
    st = read_marker(u, trail, at_end);
    if (st != kIosOk) return st;
    if (at_end || trail == std::numeric_limits<int32_t>::min()) return kIosBadUnformattedStructure;
    uint64_t tn = static_cast<uint64_t>(trail < 0 ? -static_cast<int64_t>(trail) : trail);
    if (tn != n) return kIosBadUnformattedStructure;
    // A first subrecord has nobody before it; a later one says so by its sign.
    if (first ? trail < 0 : (trail > 0 || (trail == 0 && n != 0))) return kIosSegmentedRecordError;
    if (!more) return kIosOk;
    st = read_marker(u, lead, at_end);
    if (st != kIosOk) return st;
    if (at_end) return kIosSegmentedRecordError;
    // A continuation's leading marker follows the same rules as a first one;
    // its trailing marker must then be negative (checked on the next turn).
  }
}

// --- Unformatted sequential writing ----------------------------------------

int write_unformatted(int32_t number, std::span<const std::span<const std::byte>> pieces) {
  Unit* u = nullptr;
  int st = unformatted_unit(u, number);
  if (st != kIosOk) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  uint64_t total = 0;
  for (auto p : pieces) total += p.size();
  if (u->recl > 0 && total > static_cast<uint64_t>(u->recl)) return kIosOutputOverflowsRecord;
  st = begin_sequential_write(*u);
  if (st != kIosOk) return st;

  const uint64_t limit = static_cast<uint64_t>(unitTable().subrecord_limit);
  size_t piece = 0;
  size_t offset = 0;  // within pieces[piece]
  uint64_t remaining = total;
  bool first = true;
  do {
    uint64_t m = std::min(remaining, limit);
    bool more = remaining > m;
    std::byte marker[kMarkerSize];
    put_marker(marker, more ? -static_cast<int32_t>(m) : static_cast<int32_t>(m));
    st = put(*u, marker, kMarkerSize);
    if (st != kIosOk) return st;
    for (uint64_t left = m; left > 0;) {
      while (offset == pieces[piece].size()) {
        ++piece;
        offset = 0;
      }
      size_t k = static_cast<size_t>(std::min<uint64_t>(left, pieces[piece].size() - offset));
      st = put(*u, pieces[piece].data() + offset, k);
      if (st != kIosOk) return st;
      offset += k;
      left -= k;
    }
    put_marker(marker, first ? static_cast<int32_t>(m) : -static_cast<int32_t>(m));
    st = put(*u, marker, kMarkerSize);
    if (st != kIosOk) return st;
    remaining -= m;
    first = false;
  } while (remaining > 0);
  return kIosOk;
}

// --- Console units ----------------------------------------------------------

int console_write(Unit& u, std::string_view record) {
  if (u.read_only) return noted(kIosWriteReadOnly, u.read_only_reason);
  FILE* f = u.console;
  // A record starts on a line of its own, not after the progress line.
  platform::sys::progress_wipe();
  if ((!record.empty() && std::fwrite(record.data(), 1, record.size(), f) != record.size()) ||
      std::fputc('\n', f) == EOF) {
    int e = errno;
    std::clearerr(f);
    return write_status(e);
  }
  return kIosOk;
}

int console_read(Unit& u, std::string& record) {
  if (!u.read_only) return kIosAccessNotAllowed;
  FILE* f = u.console;
  record.clear();
  bool any = false;
  for (;;) {
    errno = 0;
    int c = std::getc(f);
    if (c == EOF) {
      if (std::ferror(f) && errno == EINTR) {
        // A signal while waiting for input: a session end winds up here,
        // an interrupt drops the line typed so far and the reading goes on.
        std::clearerr(f);
        platform::sys::poll_end_signal();
        if (platform::sys::take_interrupt()) {
          record.clear();
          any = false;
        }
        continue;
      }
      if (std::ferror(f)) {
        std::clearerr(f);
        return kIosReadError;
      }
      std::clearerr(f);  // a terminal may deliver more after an end of file
      if (!any) return kIosEnd;
      break;
    }
    any = true;
    if (c == '\n') break;
    record.push_back(static_cast<char>(c));
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return kIosOk;
}

// --- Opening helpers --------------------------------------------------------

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool same_file(const Unit& u, const struct stat& st) {
  return !u.console && u.dev == st.st_dev && u.ino == st.st_ino;
}

int close_and_forget(Unit& u, CloseStatus status) {
  int st = kIosOk;
  int32_t number = u.number;
  if (u.console) {
    if (!u.read_only && std::fflush(u.console) != 0) st = write_status(errno);
  } else {
    st = to_idle(u);
    if (u.reserved_end > 0) {
      // What zero_direct reserved ahead and the file did not grow into is
      // given back: cutting the file at its own size releases it.
      refresh_size(u);
      if (u.reserved_end > u.size && !u.read_only) (void)!::ftruncate(u.fd, u.size);
    }
    if (::close(u.fd) != 0 && st == kIosOk) st = errno == ENOSPC || errno == EDQUOT ? kIosNoSpace : kIosCloseError;
    if (u.scratch || status == CloseStatus::kDelete) {
      if (::unlink(u.name.c_str()) != 0 && errno != ENOENT && st == kIosOk) st = kIosCloseError;
    }
  }
  forget_unit(number);
  return st;
}

}  // namespace

// --- Open and close ---------------------------------------------------------

int open_unit(int32_t number, std::string_view name_in, const OpenOptions& o) {
  if (number < 0) return kIosBadUnit;
  const bool scratch = o.status == OpenStatus::kScratch;
  const bool direct = o.access == Access::kDirect;
  if (o.recl < 0 || (direct && (o.recl == 0 || o.recl > INT32_MAX))) return kIosOpenKeywordError;
  if (o.read_only && (scratch || o.status == OpenStatus::kNew || o.status == OpenStatus::kReplace))
    return kIosOpenKeywordError;
  std::string name(trim_blanks(name_in));
  if (!scratch) {
    if (name.empty() || name.find('\0') != std::string::npos) return kIosFileNameError;
  }

  Unit* current = find_unit(number);
  struct stat st{};
  bool exists = false;
  if (!scratch) {
    if (::stat(name.c_str(), &st) == 0) {
      exists = true;
    } else if (errno != ENOENT) {
      // ENOTDIR, ENAMETOOLONG, EACCES on a directory on the way ...
      return open_status(errno);
    }
  }
  if (exists) {
    if (current && same_file(*current, st)) {
      bool same_request = (o.status == OpenStatus::kOld || o.status == OpenStatus::kUnknown) &&
                          current->form == o.form && current->access == o.access &&
                          current->recl == o.recl && current->requested_read_only == o.read_only;
      return same_request ? kIosOk : kIosOpenCloseMismatch;
    }
    for (auto& [n, other] : unitTable().units) {
      if (n != number && same_file(*other, st)) return kIosUnitAlreadyOpen;
    }
  }
  if (current) {
    int cst = close_and_forget(*current, CloseStatus::kKeep);
    if (cst != kIosOk) return cst;
  }

  int fd = -1;
  bool read_only = o.read_only;
  int fallback_reason = 0;
  std::string path = name;
  if (scratch) {
    fd = platform::sys::make_scratch_file("unit", path);
    if (fd < 0) return open_status(errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  } else {
    int flags = O_CLOEXEC | (read_only ? O_RDONLY : O_RDWR);
    switch (o.status) {
      case OpenStatus::kOld:
        break;
      case OpenStatus::kNew:
        flags |= O_CREAT | O_EXCL;
        break;
      case OpenStatus::kUnknown:
        if (!read_only) flags |= O_CREAT;
        break;
      case OpenStatus::kReplace:
        flags |= O_CREAT | O_TRUNC;
        break;
      case OpenStatus::kScratch:
        break;
    }
    fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 && !read_only && exists &&
        (o.status == OpenStatus::kOld || o.status == OpenStatus::kUnknown) &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
      fallback_reason = errno;
      fd = ::open(path.c_str(), O_CLOEXEC | O_RDONLY);
      if (fd >= 0) read_only = true;
    }
    if (fd < 0) return open_status(errno);
  }

  struct stat fst{};
  if (::fstat(fd, &fst) != 0 || S_ISDIR(fst.st_mode)) {
    ::close(fd);
    return kIosOpenFailure;
  }
  bool seekable = S_ISREG(fst.st_mode) || S_ISBLK(fst.st_mode);
  if (direct && !seekable) {
    ::close(fd);
    return kIosOpenFailure;
  }

  auto u = std::make_unique<Unit>();
  u->number = number;
  u->fd = fd;
  u->name = path;
  u->named = !scratch;
  u->scratch = scratch;
  u->read_only = read_only;
  u->read_only_reason = read_only && !o.read_only ? fallback_reason : 0;
  u->requested_read_only = o.read_only;
  u->seekable = seekable;
  u->form = o.form;
  u->access = o.access;
  u->recl = o.recl;
  u->dev = fst.st_dev;
  u->ino = fst.st_ino;
  u->size = seekable ? fst.st_size : 0;
  if (o.access == Access::kAppend && seekable) {
    u->pos = u->size;
    if (o.form == Form::kFormatted && u->size > 0) {
      char last = '\n';
      if (::pread(fd, &last, 1, u->size - 1) == 1 && last != '\n') u->tail_open = true;
    }
  }
  unitTable().units[number] = std::move(u);
  return kIosOk;
}

int close_unit(int32_t number, CloseStatus status) {
  if (number < 0) return kIosBadUnit;
  Unit* u = find_unit(number);
  if (!u) return kIosOk;
  return close_and_forget(*u, status);
}

void close_all() {
  UnitTable& t = unitTable();
  std::vector<int32_t> numbers;
  numbers.reserve(t.units.size());
  for (auto& [n, u] : t.units) numbers.push_back(n);
  for (int32_t n : numbers) close_unit(n, CloseStatus::kKeep);
  std::fflush(stdout);
}

void inject_write_failure(int64_t after_n_successes, int error, int64_t count) {
  g_write_injection = WriteInjection{after_n_successes < 0 ? 0 : after_n_successes, count, error};
}

bool write_failure_armed() { return g_write_injection.failures_left != 0; }

void inject_write_kill(int64_t after_n_successes) { g_writes_before_kill = after_n_successes; }

int system_error_of(int ios) { return ios != 0 && g_last_failure.ios == ios ? g_last_failure.error : 0; }

int flush_unit(int32_t number) {
  Unit* u = nullptr;
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  if (u->console) {
    if (!u->read_only && std::fflush(u->console) != 0) return write_status(errno);
    return kIosOk;
  }
  return flush_pending(*u);
}

// --- Formatted sequential ---------------------------------------------------

int write_record(int32_t number, std::string_view record) {
  Unit* u = nullptr;
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  if (u->console) return console_write(*u, record);
  st = check_sequential(*u, Form::kFormatted);
  if (st != kIosOk) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  if (u->recl > 0 && record.size() > static_cast<uint64_t>(u->recl)) return kIosOutputOverflowsRecord;
  st = begin_sequential_write(*u);
  if (st != kIosOk) return st;
  if (u->tail_open) {
    st = put(*u, "\n", 1);
    if (st != kIosOk) return st;
    u->tail_open = false;
  }
  st = put(*u, record.data(), record.size());
  if (st != kIosOk) return st;
  return put(*u, "\n", 1);
}

int read_record(int32_t number, std::string& record) {
  Unit* u = nullptr;
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  if (u->console) return console_read(*u, record);
  st = check_sequential(*u, Form::kFormatted);
  if (st != kIosOk) return st;
  st = begin_read(*u);
  if (st != kIosOk) return st;
  record.clear();
  bool any = false;
  for (;;) {
    st = fill(*u, 1);
    if (st != kIosOk) return st;
    size_t avail = u->len - u->cur;
    if (avail == 0) {
      if (!any) return kIosEnd;
      u->tail_open = true;  // a last line without its line end
      break;
    }
    const char* p = reinterpret_cast<const char*>(u->buf.get() + u->cur);
    const void* nl = std::memchr(p, '\n', avail);
    if (nl) {
      size_t k = static_cast<size_t>(static_cast<const char*>(nl) - p);
      record.append(p, k);
      u->cur += k + 1;
      break;
    }
    record.append(p, avail);
    u->cur = u->len;
    any = true;
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return kIosOk;
}

// --- Unformatted sequential -------------------------------------------------

int write_record(int32_t number, std::span<const std::byte> record) {
  std::span<const std::byte> pieces[1] = {record};
  return write_unformatted(number, pieces);
}

int write_record(int32_t number, std::span<const std::span<const std::byte>> pieces) {
  return write_unformatted(number, pieces);
}

int read_record(int32_t number, std::vector<std::byte>& record) {
  Unit* u = nullptr;
  int st = unformatted_unit(u, number);
  if (st != kIosOk) return st;
  size_t filled = 0;
  st = read_unformatted(*u, [&](uint64_t n) -> int {
    if (n > record.max_size() - filled) return kIosNoMemory;
    try {
      while (n > 0) {
        // From a file of known size the length has been checked against it;
        // from a pipe the record grows only as its data arrives.
        size_t step = u->seekable ? static_cast<size_t>(n) : static_cast<size_t>(std::min<uint64_t>(n, kGrowthStep));
        // Grow only: a vector reused for records of one size is not
        // cleared and refilled each time.
        if (record.size() < filled + step) record.resize(filled + step);
        size_t got = 0;
        int rst = read_bytes(*u, record.data() + filled, step, got);
        if (rst != kIosOk) return rst;
        filled += got;
        if (got < step) return kIosBadUnformattedStructure;
        n -= step;
      }
    } catch (const std::bad_alloc&) {
      return kIosNoMemory;
    }
    return kIosOk;
  });
  record.resize(filled);
  return st;
}

int read_record_into(int32_t number, std::span<const std::span<std::byte>> items) {
  Unit* u = nullptr;
  int st = unformatted_unit(u, number);
  if (st != kIosOk) return st;
  size_t item = 0;
  size_t offset = 0;
  auto items_full = [&] {
    while (item < items.size() && offset == items[item].size()) {
      ++item;
      offset = 0;
    }
    return item == items.size();
  };
  st = read_unformatted(*u, [&](uint64_t n) -> int {
    while (n > 0 && !items_full()) {
      size_t k = static_cast<size_t>(std::min<uint64_t>(n, items[item].size() - offset));
      size_t got = 0;
      int rst = read_bytes(*u, items[item].data() + offset, k, got);
      if (rst != kIosOk) return rst;
      if (got < k) return kIosBadUnformattedStructure;
      offset += k;
      n -= k;
    }
    if (n > 0) {
      uint64_t skipped = 0;
      int rst = skip_bytes(*u, n, skipped);
      if (rst != kIosOk) return rst;
      if (skipped < n) return kIosBadUnformattedStructure;
    }
    return kIosOk;
  });
  if (st != kIosOk) return st;
  return items_full() ? kIosOk : kIosInputTooMuchData;
}

int read_record_into(int32_t number, std::span<std::byte> items) {
  std::span<std::byte> list[1] = {items};
  return read_record_into(number, std::span<const std::span<std::byte>>(list));
}

int32_t set_subrecord_limit(int32_t bytes) {
  UnitTable& t = unitTable();
  int32_t previous = t.subrecord_limit;
  t.subrecord_limit = std::clamp(bytes, int32_t{1}, kDefaultSubrecordLimit);
  return previous;
}

// --- Direct access ----------------------------------------------------------

namespace {

int write_direct_bytes(int32_t number, int64_t record, const void* data, size_t n, Form form) {
  Unit* u = nullptr;
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  int64_t offset = 0;
  st = check_direct(*u, form, record, offset);
  if (st != kIosOk) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  if (n > static_cast<uint64_t>(u->recl)) return kIosOutputOverflowsRecord;
  if (!(u->mode == Mode::kWrite && u->where() == offset)) {
    st = to_idle(*u);
    if (st != kIosOk) return st;
    u->buffer();
    u->mode = Mode::kWrite;
    u->pos = offset;
  }
  u->next_record = record + 1;
  st = put(*u, data, n);
  if (st != kIosOk) return st;
  const bool formatted = form == Form::kFormatted;
  st = put_fill(*u, formatted ? std::byte{' '} : std::byte{0}, static_cast<size_t>(u->recl) - n);
  if (st != kIosOk) return st;
  return formatted ? put(*u, "\n", 1) : kIosOk;
}

int read_direct_bytes(int32_t number, int64_t record, std::byte* dest, size_t n, Form form) {
  Unit* u = nullptr;
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  int64_t offset = 0;
  st = check_direct(*u, form, record, offset);
  if (st != kIosOk) return st;
  if (n > static_cast<uint64_t>(u->recl)) return kIosInputTooMuchData;
  if (u->mode == Mode::kWrite) {
    st = to_idle(*u);
    if (st != kIosOk) return st;
  }
  int64_t end = offset + u->recl;  // the record's data; the line end may be missing
  if (end > u->size) refresh_size(*u);
  if (end > u->size) return kIosEnd;
  // Records read in order are read ahead through the buffer; a record read
  // out of order is read alone, so that random access moves only the bytes
  // it asks for.
  const bool in_order = record == u->next_record && !u->read_alone;
  u->next_record = record + 1;
  u->read_alone = false;
  if (n == 0) return kIosOk;
  if (u->mode == Mode::kRead && offset >= u->pos && offset + static_cast<int64_t>(n) <= u->pos + static_cast<int64_t>(u->len)) {
    std::memcpy(dest, u->buf.get() + (offset - u->pos), n);
    return kIosOk;
  }
  size_t got = 0;
  if (n >= kStraightThrough || !in_order) {
    to_idle(*u);
    while (got < n) {
      size_t k = 0;
      iovec iov{dest + got, n - got};
      st = read_some(*u, offset + static_cast<int64_t>(got), &iov, 1, k);
      if (st != kIosOk) return st;
      if (k == 0) return kIosEnd;
      got += k;
    }
    return kIosOk;
  }
  // Fill the buffer from the record on: the next records are often wanted next.
  u->buffer();
  u->mode = Mode::kRead;
  u->pos = offset;
  u->len = u->cur = 0;
  st = fill(*u, n);
  if (st != kIosOk) return st;
  if (u->len < n) return kIosEnd;
  std::memcpy(dest, u->buf.get(), n);
  return kIosOk;
}

}  // namespace

int write_direct(int32_t unit, int64_t record_number, std::span<const std::byte> data) {
  return write_direct_bytes(unit, record_number, data.data(), data.size(), Form::kUnformatted);
}

int write_direct(int32_t unit, int64_t record_number, std::string_view text) {
  return write_direct_bytes(unit, record_number, text.data(), text.size(), Form::kFormatted);
}

int write_direct_run(int32_t unit, int64_t first, std::span<const std::byte> data) {
  Unit* u = nullptr;
  int st = lookup(unit, u);
  if (st != kIosOk) return st;
  int64_t offset = 0;
  st = check_direct(*u, Form::kUnformatted, first, offset);
  if (st != kIosOk) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  const auto n = static_cast<int64_t>(data.size());
  if (n == 0 || n % u->recl != 0) return kIosOutputOverflowsRecord;
  if (n > std::numeric_limits<int64_t>::max() - offset) return kIosRecordOutOfRange;
  st = to_idle(*u);
  if (st != kIosOk) return st;
  iovec iov{const_cast<std::byte*>(data.data()), data.size()};
  st = write_all(*u, offset, &iov, 1);
  u->pos = offset + n;
  u->next_record = first + n / u->recl;
  if (st == kIosOk) u->size = std::max(u->size, u->pos);
  return st;
}

void read_next_record_alone(int32_t unit) {
  Unit* u = nullptr;
  if (lookup(unit, u) == kIosOk) u->read_alone = true;
}

// The disc space that zero_direct reserves past the end of a file at once.
constexpr int64_t kReserveAhead = int64_t{8} << 20;

int zero_direct(int32_t unit, int64_t first, int64_t count) {
  Unit* u = nullptr;
  int st = lookup(unit, u);
  if (st != kIosOk) return st;
  int64_t offset = 0;
  st = check_direct(*u, Form::kUnformatted, first, offset);
  if (st != kIosOk || count <= 0) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  if (count > (std::numeric_limits<int64_t>::max() - offset) / u->recl) return kIosRecordOutOfRange;
  st = to_idle(*u);
  if (st != kIosOk) return st;
  const int64_t end = offset + count * u->recl;
  // The unit knows the file's size (it is the file's only writer, and a
  // failed write takes the size from the file): no system call to ask.
  // Records inside the file hold old bytes: they are written over.
  const int64_t inside = std::clamp<int64_t>(u->size - offset, 0, end - offset);
  int64_t reserved = offset + inside;
  if (u->seekable && reserved < end) {
    if (write_fails_now()) return write_status(g_write_injection.error);
    // The disc space is reserved a good step ahead (a file that grows page
    // by page asks the file system once for many), without changing the
    // file's size; the size then grows over space already held.
    bool held = u->reserved_end >= end;
    for (const int64_t want : {std::max(end - reserved, kReserveAhead), end - reserved}) {
      if (held) break;
      int r = 0;
      do r = ::fallocate(u->fd, FALLOC_FL_KEEP_SIZE, reserved, want);
      while (r != 0 && errno == EINTR);
      if (r == 0) {
        u->reserved_end = reserved + want;
        held = true;
      } else if (errno == EOPNOTSUPP || errno == ENOSYS) {
        break;
      } else if (want == end - reserved) {
        return write_status(errno);
      }
    }
    if (held) {
      int r = 0;
      do r = ::ftruncate(u->fd, end);
      while (r != 0 && errno == EINTR);
      if (r != 0) return write_status(errno);
      u->size = end;
      reserved = end;
    }
  }
  // The rest written as zeros, a buffer's worth at a time.
  const int64_t rest_first = offset, rest_end = reserved < end ? end : offset + inside;
  if (rest_end > rest_first) {
    static const std::vector<std::byte> zeros(std::size_t{1} << 20);
    for (int64_t at = rest_first; at < rest_end;) {
      const auto n = static_cast<size_t>(std::min<int64_t>(rest_end - at, static_cast<int64_t>(zeros.size())));
      iovec iov{const_cast<std::byte*>(zeros.data()), n};
      st = write_all(*u, at, &iov, 1);
      if (st != kIosOk) return st;
      at += static_cast<int64_t>(n);
    }
    u->size = std::max(u->size, rest_end);
  }
  u->pos = end;
  u->next_record = first + count;
  return kIosOk;
}

int read_direct(int32_t unit, int64_t record_number, std::span<std::byte> items) {
  return read_direct_bytes(unit, record_number, items.data(), items.size(), Form::kUnformatted);
}

int read_direct(int32_t unit, int64_t record_number, std::string& text) {
  Unit* u = nullptr;
  int st = lookup(unit, u);
  if (st != kIosOk) return st;
  if (u->console || !u->direct()) return kIosMixedAccess;
  text.resize(static_cast<size_t>(u->recl));
  st = read_direct_bytes(unit, record_number, reinterpret_cast<std::byte*>(text.data()), text.size(), Form::kFormatted);
  if (st != kIosOk) {
    text.clear();
    return st;
  }
  std::replace(text.begin(), text.end(), '\0', ' ');
  return kIosOk;
}

// --- Positioning ------------------------------------------------------------

namespace {

int positioning_check(int32_t number, Unit*& u) {
  int st = lookup(number, u);
  if (st != kIosOk) return st;
  if (u->console) return kIosAccessNotAllowed;
  if (u->direct()) return kIosMixedAccess;
  return kIosOk;
}

int backspace_formatted(Unit& u) {
  int64_t p = u.pos;
  if (p == 0) return kIosOk;
  std::byte* b = u.buffer();
  // The byte before p is the line end of the record before it, or the last
  // character of a last line that has none: either way not a line end that
  // ends an earlier record. The record starts after the line end before it.
  int64_t q = p - 1;
  size_t got = 0;
  while (q > 0) {
    size_t chunk = static_cast<size_t>(std::min<int64_t>(q, static_cast<int64_t>(kBufferSize)));
    iovec iov{b, chunk};
    int st = read_some(u, q - static_cast<int64_t>(chunk), &iov, 1, got);
    if (st != kIosOk) return st;
    if (got != chunk) return kIosBackspaceError;
    const void* nl = ::memrchr(b, '\n', chunk);
    if (nl) {
      u.pos = q - static_cast<int64_t>(chunk) + (static_cast<const std::byte*>(nl) - b) + 1;
      return kIosOk;
    }
    q -= static_cast<int64_t>(chunk);
  }
  u.pos = 0;
  return kIosOk;
}

int marker_at(Unit& u, int64_t offset, int32_t& value) {
  std::byte m[kMarkerSize];
  iovec iov{m, kMarkerSize};
  size_t got = 0;
  int st = read_some(u, offset, &iov, 1, got);
  if (st != kIosOk) return st;
  if (got != kMarkerSize) return kIosBadUnformattedStructure;
  value = get_marker(m);
  return kIosOk;
}

int backspace_unformatted(Unit& u) {
  int64_t p = u.pos;
  if (p == 0) return kIosOk;
  for (bool last_subrecord = true;; last_subrecord = false) {
    if (p < static_cast<int64_t>(2 * kMarkerSize)) return kIosBadUnformattedStructure;
    int32_t trail = 0;
    int st = marker_at(u, p - static_cast<int64_t>(kMarkerSize), trail);
    if (st != kIosOk) return st;
    if (trail == std::numeric_limits<int32_t>::min()) return kIosBadUnformattedStructure;
    int64_t n = trail < 0 ? -static_cast<int64_t>(trail) : trail;
    int64_t start = p - n - static_cast<int64_t>(2 * kMarkerSize);
    if (start < 0) return kIosBadUnformattedStructure;
    int32_t lead = 0;
    st = marker_at(u, start, lead);
    if (st != kIosOk) return st;
    if (lead == std::numeric_limits<int32_t>::min()) return kIosBadUnformattedStructure;
    if ((lead < 0 ? -static_cast<int64_t>(lead) : lead) != n) return kIosBadUnformattedStructure;
    // The last subrecord of a record ends it; every earlier one continues.
    if (last_subrecord ? lead < 0 : (lead > 0 || (lead == 0 && n != 0))) return kIosSegmentedRecordError;
    p = start;
    if (trail >= 0) break;  // no subrecord before this one
  }
  u.pos = p;
  return kIosOk;
}

}  // namespace

int rewind_unit(int32_t number) {
  Unit* u = nullptr;
  int st = positioning_check(number, u);
  if (st != kIosOk) return st;
  st = to_idle(*u);
  if (!u->seekable) return st != kIosOk ? st : kIosInvalidArgument;
  u->pos = 0;
  u->tail_open = false;
  return st;
}

int backspace_unit(int32_t number) {
  Unit* u = nullptr;
  int st = positioning_check(number, u);
  if (st != kIosOk) return st;
  st = to_idle(*u);
  if (st != kIosOk) return st;
  if (!u->seekable) return kIosBackspaceError;
  st = u->form == Form::kFormatted ? backspace_formatted(*u) : backspace_unformatted(*u);
  if (st == kIosOk) u->tail_open = false;
  return st;
}

int endfile_unit(int32_t number) {
  Unit* u = nullptr;
  int st = positioning_check(number, u);
  if (st != kIosOk) return st;
  if (u->read_only) return noted(kIosWriteReadOnly, u->read_only_reason);
  st = to_idle(*u);
  if (st != kIosOk) return st;
  if (!u->seekable) return kIosEndfileError;
  if (u->pos < u->size) {
    if (::ftruncate(u->fd, u->pos) != 0) return kIosEndfileError;
    u->size = u->pos;
  }
  return kIosOk;
}

// --- Sink and source --------------------------------------------------------

RecordSink sink(int32_t unit) {
  return [unit](std::string_view record) { return write_record(unit, record); };
}

RecordSource source(int32_t unit) {
  return [unit](std::string& record) { return read_record(unit, record); };
}

RecordSink direct_sink(int32_t unit, int64_t first_record) {
  return [unit, next = first_record](std::string_view record) mutable {
    int st = write_direct(unit, next, record);
    if (st == kIosOk) ++next;
    return st;
  };
}

RecordSource direct_source(int32_t unit, int64_t first_record) {
  return [unit, next = first_record](std::string& record) mutable {
    int st = read_direct(unit, next, record);
    if (st == kIosOk) ++next;
    return st;
  };
}

// --- Inquiry ----------------------------------------------------------------

int inquire_unit(int32_t number, UnitInquiry& info) {
  info = UnitInquiry{};
  if (number < 0) return kIosBadUnit;
  info.exists = true;
  Unit* u = find_unit(number);
  if (!u) return kIosOk;
  info.opened = true;
  info.number = number;
  info.named = u->named;
  info.name = u->console ? std::string() : u->name;
  info.form = u->form;
  info.access = u->access;
  info.recl = u->recl;
  info.read_only = u->read_only;
  info.scratch = u->scratch;
  info.next_record = u->direct() ? u->next_record : 0;
  return kIosOk;
}

int inquire_file(std::string_view name_in, FileInquiry& info) {
  info = FileInquiry{};
  std::string name(trim_blanks(name_in));
  if (name.empty() || name.find('\0') != std::string::npos) return kIosFileNameError;
  struct stat st{};
  info.exists = ::stat(name.c_str(), &st) == 0;
  for (auto& [n, u] : unitTable().units) {
    bool match = info.exists ? same_file(*u, st) : (!u->console && u->name == name);
    if (match) {
      info.opened = true;
      info.number = n;
      break;
    }
  }
  return kIosOk;
}

}  // namespace platform::fortio
