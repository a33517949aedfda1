#include "platform/sys/sync.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/fault_sites.h"

namespace platform::sys {
namespace {

struct SyncInjection {
  detail::FaultSites failures, crashes;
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

}  // namespace platform::sys
