#pragma once
// Flushing files to the disc (fsync), with failure injection by site name
// in the manner of alloc.h, and crash points: named places in a multi-step
// write where a test can have the process killed at a chosen pass, as a
// power cut or a kill would end it there.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sys {

// fsync of an open descriptor: 0, or the errno of the failure (EIO when the
// site is armed to fail).
int sync_fd(int fd, std::string_view site);
// The same for a file named by its path (opened for reading, flushed,
// closed): on Linux the flush covers every descriptor of the file.
int sync_path(const std::string& path, std::string_view site);
// Flushes the folder that holds `path`, so that a file created or removed
// there stays created or removed.
int sync_folder_of(const std::string& path, std::string_view site);

// Arms `site`: the next `after_n_successes` flushes succeed, then `count`
// fail (negative: every later one), then the site is disarmed.
void inject_sync_failure(std::string_view site, int64_t after_n_successes = 0, int64_t count = 1);
void clear_sync_failures();

// Ends the process with SIGKILL when `site` is armed and its pass is due;
// otherwise nothing (one test of an empty table).
void crash_point(std::string_view site);
// Arms `site` to kill the process at its pass number `after_n_passes` + 1.
void arm_crash(std::string_view site, int64_t after_n_passes);
void clear_crashes();

}  // namespace platform::sys
