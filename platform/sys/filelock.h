#pragma once
// Advisory locks on open files, so that two programs never write one file at
// the same time, and numbered backups of files that a new one replaces.
//
// The locks are flock locks: they belong to the open file, are held for as
// long as it stays open and are released by the kernel when the process ends
// in any way, so that a program that crashed never keeps a file locked.

#include <string>

namespace platform::sys {

// Takes a lock on the open descriptor without waiting (exclusive, or shared
// for a file that is only read): 0, EWOULDBLOCK when another open file holds
// a conflicting lock, else the errno of the failure.
int lock_descriptor(int fd, bool exclusive);

// Opens `path` (read-only, closed on exec) and locks it as lock_descriptor
// does: the descriptor that holds the lock, or -1 with `error` set
// (EWOULDBLOCK: in use elsewhere).
int open_locked(const std::string& path, bool exclusive, int& error);

// True when `path` exists and another open file holds a lock on it.
bool file_in_use(const std::string& path);

// Moves `path`, when it exists, to `path` + ".bak"; an older backup is first
// moved to ".bak.N", N the first free number, so that no backup is ever
// replaced. 0, or the errno of a failed move.
int move_to_numbered_backup(const std::string& path);

// Moves an existing `path` + ".bak" to the first free ".bak.N".
int keep_older_backup(const std::string& path);

}  // namespace platform::sys
