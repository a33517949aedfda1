#include "platform/sys/sync.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/sys/fault_sites.h"

namespace platform::sys {
namespace {

struct SyncInjection {
  detail::FaultSites failures, crashes;
  int64_t writes_before_fault = -1;  // negative: none armed
  int write_error = 0;
};

SyncInjection& syncInjection() {
  static SyncInjection state;
  return state;
}

int sync_opened(const std::string& path, int flags, std::string_view site) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  const int st = sync_fd(fd, site);
  ::close(fd);
  return st;
}

}  // namespace

int sync_fd(int fd, std::string_view site) {
  if (syncInjection().failures.fires(site)) return EIO;
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int sync_path(const std::string& path, std::string_view site) { return sync_opened(path, O_RDONLY, site); }

int sync_folder_of(const std::string& path, std::string_view site) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return sync_opened(folder, O_RDONLY | O_DIRECTORY, site);
}

void inject_sync_failure(std::string_view site, int64_t after_n_successes, int64_t count) {
  syncInjection().failures.arm(site, after_n_successes, count);
}

void clear_sync_failures() { syncInjection().failures.clear(); }

void crash_point(std::string_view site) {
  if (syncInjection().crashes.fires(site)) ::kill(::getpid(), SIGKILL);
}

void arm_crash(std::string_view site, int64_t after_n_passes) { syncInjection().crashes.arm(site, after_n_passes, 1); }

void clear_crashes() { syncInjection().crashes.clear(); }

void arm_write_fault(int64_t after_n_writes, int error) {
  syncInjection().writes_before_fault = after_n_writes;
  syncInjection().write_error = error;
}

bool write_fault_armed() { return syncInjection().writes_before_fault >= 0; }

int write_fault_due() {
  SyncInjection& s = syncInjection();
  if (s.writes_before_fault < 0 || s.writes_before_fault-- > 0) return 0;
  return s.write_error == 0 ? kWriteCut : s.write_error;
}

void cut_write(int fd, const iovec* pieces, int count, int64_t offset) {
  size_t total = 0;
  for (int k = 0; k < count; ++k) total += pieces[k].iov_len;
  size_t left = total / 2;
  for (int k = 0; k < count && left > 0; ++k) {
    const auto* p = static_cast<const char*>(pieces[k].iov_base);
    size_t n = std::min(left, pieces[k].iov_len);
    while (n > 0) {
      const ssize_t put = ::pwrite(fd, p, n, offset);
      if (put <= 0) {
        if (put < 0 && errno == EINTR) continue;
        left = 0;
        break;
      }
      p += put;
      n -= static_cast<size_t>(put);
      left -= static_cast<size_t>(put);
      offset += put;
    }
  }
  ::kill(::getpid(), SIGKILL);
  for (;;) ::pause();
}

}  // namespace platform::sys
