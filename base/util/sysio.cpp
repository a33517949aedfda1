// System routines of the computational libraries: descriptor I/O, sleeping,
// date texts, 64-bit direct-access files with byte-order reversal, and the
// system's error texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "base/util/util.h"
#include "base/util/util_internal.h"
#include "platform/sys/clock.h"

namespace base {

using util_detail::utilityState;

namespace {

void system_sleep(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }


// Writes all of `data`, retrying after interruptions and partial writes.
bool write_all(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

util_detail::SleepFunction util_detail::set_sleep_function(SleepFunction f) {
  SleepFunction old = utilityState().sleep;
  utilityState().sleep = f;
  return old;
}

int32_t FDOPEN(std::span<const int32_t> namechars, int32_t nlen) {
  const int32_t n = std::min<int32_t>(nlen, 79);
  const std::string name(util_detail::trim(util_detail::from_words(namechars, n)));
  if (name.empty()) return -1;
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd < 0 ? -1 : fd;
}

int32_t FDWRIT(int32_t fd, std::span<const int32_t> chars, int32_t n) {
  if (fd == 0) fd = 1;  // 0 given for output is standard output
  const std::size_t count = std::min<std::size_t>(n < 0 ? 0 : static_cast<std::size_t>(n), chars.size());
  if (fd == 1) std::fflush(stdout);  // keep the order with stdio output
  char buf[80];
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    buf[used++] = static_cast<char>(chars[i] & 0xFF);
    if (used == sizeof buf) {
      write_all(fd, buf, used);
      used = 0;
    }
  }
  if (used > 0) write_all(fd, buf, used);
  return n;
}

bool write_descriptor_checked(int32_t fd, std::span<const int32_t> chars, int32_t n) {
  if (fd == 0) fd = 1;
  const std::size_t count = std::min<std::size_t>(n < 0 ? 0 : static_cast<std::size_t>(n), chars.size());
  if (fd == 1) std::fflush(stdout);
  char buf[1024];
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    buf[used++] = static_cast<char>(chars[i] & 0xFF);
    if (used == sizeof buf) {
      if (!write_all(fd, buf, used)) return false;
      used = 0;
    }
  }
  return used == 0 || write_all(fd, buf, used);
}

bool write_bytes_checked(int32_t fd, std::string_view bytes) {
  if (fd == 0) fd = 1;
  if (fd == 1) std::fflush(stdout);
  return write_all(fd, bytes.data(), bytes.size());
}

namespace {
// Bytes read past the end of a line, kept for the next line of the same
// descriptor so that input typed ahead is not lost.
std::map<int32_t, std::string>& read_ahead() { return utilityState().read_ahead; }
}  // namespace

int32_t FDREAD(int32_t fd, std::span<int32_t> chars, int32_t maxn) {
  if (fd == 1) fd = 0;  // 1 given for input is standard input
  const std::size_t room = std::min<std::size_t>(maxn < 0 ? 0 : static_cast<std::size_t>(maxn), chars.size());
  std::size_t stored = 0;
  std::string pending = std::move(read_ahead()[fd]);
  read_ahead().erase(fd);
  char chunk[80];
  for (;;) {
    std::string_view data;
    if (!pending.empty()) {
      data = pending;
    } else {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // end of input or a read error
      data = std::string_view(chunk, static_cast<std::size_t>(got));
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (data[i] == '\n') {
        if (i + 1 < data.size()) read_ahead()[fd] = std::string(data.substr(i + 1));
        return static_cast<int32_t>(stored);
      }
      if (stored < room) chars[stored++] = static_cast<signed char>(data[i]);
    }
    pending.clear();
  }
  return static_cast<int32_t>(stored);
}

void FDCLOS(int32_t fd) {
  read_ahead().erase(fd);
  ::close(fd);
}

void SLEEPM(int32_t ms) {
  int32_t wait = ms;
  if (wait == 0) wait = 1000;
  if (wait > 10000 || wait < 0) wait = 10000;
  if (util_detail::SleepFunction f = utilityState().sleep)
    f(wait);
  else
    system_sleep(wait);
}

void DATIME(int32_t icode, std::span<int32_t> chars, int32_t& n) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const platform::sys::DateTime t = platform::sys::local_time();
  const int wd = platform::sys::day_of_week(t.year, t.month, t.day);
  const int mi = (t.month >= 1 && t.month <= 12) ? t.month - 1 : 0;
  char full[64];
  // The platform's standard date text: weekday, month, day, time and year.
  std::snprintf(full, sizeof full, "%s %s %2d %02d:%02d:%02d %4d", kDays[wd < 0 ? 0 : wd], kMonths[mi],
                t.day, t.hour, t.minute, t.second, t.year);
  std::string text;
  switch (icode) {
    case 3: text = std::string(full, 11) + std::string(full + 20); break;
    case 4: text = std::string(full + 11, 8); break;
    case 5: text = std::string(full, 24); break;
    default: n = 0; return;
  }
  n = util_detail::to_words(text, chars);
}

// ---------------------------------------------------------------------------
// Direct-access files.

namespace {

constexpr int64_t kMaxTransferWords = 268431360;  // 32768 bytes short of 2 GiB

bool swapped(int64_t fd) {
  const auto& sw = utilityState().swap;
  return fd >= 0 && static_cast<uint64_t>(fd) < sw.size() && sw[static_cast<std::size_t>(fd)] != 0;
}

void set_swap(int64_t fd, bool on) {
  if (fd < 0 || fd > 1 << 20) return;
  auto& sw = utilityState().swap;
  if (static_cast<uint64_t>(fd) >= sw.size()) sw.resize(static_cast<std::size_t>(fd) + 1, 0);
  sw[static_cast<std::size_t>(fd)] = on ? 1 : 0;
}

// Whether `path` exists: 1 yes, 0 no, -1 the test failed (errno kept).
int exists(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return 1;
  return (errno == ENOENT || errno == ENOTDIR) ? 0 : -1;
}

}  // namespace

void DXOPEN(int64_t mode, int64_t& ierr, int64_t& fd, int64_t& nwords, std::string_view name) {
  ierr = 0;
  const std::string path(util_detail::trim(name));
  if (path.size() > 511) {
    fd = -1;
    return;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case 1: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case 2: flags |= O_RDWR; break;
    case 3: flags |= O_RDWR | O_CREAT; break;
    case 5: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case 6: flags |= O_RDONLY; break;
    default:
      fd = -1;
      ierr = EINVAL;
      return;
  }
  int d = ::open(path.c_str(), flags, 0666);
  if (d < 0) {
    ierr = errno;
    fd = d;
    return;
  }
  if (d == 0) {
    // Descriptor 0 reads as a failure to the callers: move it up.
    const int moved = ::fcntl(d, F_DUPFD_CLOEXEC, 1);
    ::close(d);
    if (moved < 0) {
      ierr = errno;
      fd = -1;
      return;
    }
    d = moved;
  }
  struct stat st;
  if (::fstat(d, &st) != 0) {
    ierr = errno;
    ::close(d);
    fd = -1;
    return;
  }
  fd = d;
  nwords = static_cast<int64_t>(st.st_size) / 8;
  set_swap(d, false);
  if (mode == 5) {
    // A scratch file has no name once it is open: it goes with its last
    // descriptor however the program ends, a kill included.
    ::unlink(path.c_str());
    utilityState().temporary[d] = path;
  } else
    utilityState().temporary.erase(d);
}

void DXRDWR(int64_t fd, int64_t iop, int64_t ipos, int64_t nwords, std::span<std::byte> buf,
            int64_t& ierr, int64_t& ndone) {
  ierr = 0;
  int64_t count = nwords < 0 ? 0 : nwords;
  if (count > kMaxTransferWords - 1) count = kMaxTransferWords;
  const std::size_t bytes = static_cast<std::size_t>(count) * 8;
  if (bytes > buf.size() || ipos < 0 || ipos > INT64_MAX / 8) {
    ierr = EINVAL;  // never past the caller's buffer, never before the file
    ndone = -1;
    return;
  }
  const bool write = iop == 1;
  const bool reverse = swapped(fd);
  if (write && reverse) {
    // A file in the other byte order is only ever read: writing it would
    // mix two byte orders in one file.
    ierr = EBADF;
    ndone = -1;
    return;
  }
  const off_t start = static_cast<off_t>(ipos * 8);
  std::size_t done = 0;
  while (done < bytes) {
    char* p = reinterpret_cast<char*>(buf.data()) + done;
    const ssize_t r = write ? ::pwrite(static_cast<int>(fd), p, bytes - done, start + static_cast<off_t>(done))
                            : ::pread(static_cast<int>(fd), p, bytes - done, start + static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ierr = errno;
      ndone = -1;
      return;
    }
    if (r == 0) break;  // end of file on reading
    done += static_cast<std::size_t>(r);
  }
  if (reverse && done > 0) {
    for (std::size_t i = 0; i + 4 <= done; i += 4) {
      std::swap(buf[i], buf[i + 3]);
      std::swap(buf[i + 1], buf[i + 2]);
    }
  }
  ndone = static_cast<int64_t>(done / 8);
}

void DXCOMT(int64_t fd, int64_t& ierr, int64_t& ires) {
  ierr = 0;
  if (::fsync(static_cast<int>(fd)) != 0) {
    ierr = errno;
    ires = -1;
    return;
  }
  ires = 0;
}

void DXCLOS(int64_t fd, int64_t& ierr, int64_t& ires) {
  ierr = 0;
  ires = 0;
  auto& tmp = utilityState().temporary;
  auto it = tmp.find(static_cast<int>(fd));
  if (::close(static_cast<int>(fd)) != 0) {
    ierr = errno;
    ires = -1;
  }
  if (it != tmp.end()) {
    ::unlink(it->second.c_str());
    tmp.erase(it);
  }
  set_swap(fd, false);
}

void DXSETU(int64_t fd, int64_t ival) { set_swap(fd, ival != 0); }

void DXFILE(std::string_view name1, std::string_view name2, int64_t& ierr, int64_t& ires) {
  ierr = 0;
  const std::string from(util_detail::trim(name1));
  const std::string to(util_detail::trim(name2));
  if (from.size() > 511 || to.size() > 511) {
    ires = -17;
    return;
  }
  const int e = exists(from);
  if (e == 0) {
    ires = 1;
    return;
  }
  if (e < 0) {
    ierr = errno;
    ires = -1;
    return;
  }
  if (::access(from.c_str(), W_OK) != 0) {
    ierr = errno;
    ires = -18;
    return;
  }
  // One atomic rename replaces a file of the new name: there is no moment
  // at which neither file exists.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    ierr = errno;
    ires = -1;
    return;
  }
  ires = 0;
}

void ERRTXT(int64_t ierr, std::string& text) {
  util_detail::size_output(text, 80);
  char buf[256];
  const char* msg = ::strerror_r(static_cast<int>(ierr), buf, sizeof buf);
  const std::string_view m(msg);
  const std::size_t n = std::min(m.size(), text.size());
  text.replace(0, n, m.substr(0, n));
  for (std::size_t i = n; i < text.size(); ++i) text[i] = '\0';
}

}  // namespace base
