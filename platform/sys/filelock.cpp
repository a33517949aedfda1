#include "platform/sys/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::sys {

namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int rename_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int lock_descriptor(int fd, bool exclusive) {
  for (;;) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno == EAGAIN ? EWOULDBLOCK : errno;
  }
}

int open_locked(const std::string& path, bool exclusive, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  error = lock_descriptor(fd, exclusive);
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool file_in_use(const std::string& path) {
  int error = 0;
  const int fd = open_locked(path, false, error);
  if (fd >= 0) ::close(fd);
  return fd < 0 && error == EWOULDBLOCK;
}

int keep_older_backup(const std::string& path) {
  const std::string bak = path + ".bak";
  if (!exists(bak)) return 0;
  for (int n = 1; n < 100000; ++n) {
    const std::string numbered = bak + "." + std::to_string(n);
    if (!exists(numbered)) return rename_file(bak, numbered);
  }
  return EEXIST;
}

int move_to_numbered_backup(const std::string& path) {
  if (!exists(path)) return 0;
  const int st = keep_older_backup(path);
  return st != 0 ? st : rename_file(path, path + ".bak");
}

}  // namespace platform::sys
