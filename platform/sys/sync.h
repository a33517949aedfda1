#pragma once
// Flushing files to the disc (fsync), with failure injection by site name
// in the manner of alloc.h, and crash points: named places in a multi-step
// write where a test can have the process killed at a chosen pass, as a
// power cut or a kill would end it there.

#include <sys/uio.h>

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

// Write faults of the tests, counted over the file writes that ask
// write_fault_due (the writes of numbered units to files and those of the
// model database's journal): after `after_n_writes` writes the next one
// fails with `error`, or, for an error of 0, is cut: it puts the first half
// of its bytes and the process ends there (SIGKILL), as a power cut in the
// middle of a write leaves a torn sector. A negative count disarms.
void arm_write_fault(int64_t after_n_writes, int error = 0);
// Whether the armed fault is still to come.
bool write_fault_armed();
// For the writers: 0 to write as asked, kWriteCut to call cut_write, else
// the errno to fail the write with.
inline constexpr int kWriteCut = -1;
int write_fault_due();
// Puts the first half of the bytes of the pieces at `offset` of `fd`, and
// ends the process.
[[noreturn]] void cut_write(int fd, const iovec* pieces, int count, int64_t offset);

}  // namespace platform::sys
