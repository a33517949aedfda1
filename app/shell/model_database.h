#pragma once
// The model database as the shell handles it: its file name, the guard
// that gives back the current directory on every path, the opening of a
// superelement's directory and of the result directories, and the session
// index.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// PREFIX + NAME + the model database extension.
std::string database_file_name(std::string_view prefix, std::string_view name);

// Remembers the current directory and makes it current again when it goes.
class DirectoryGuard {
 public:
  DirectoryGuard();
  ~DirectoryGuard();
  DirectoryGuard(const DirectoryGuard&) = delete;
  DirectoryGuard& operator=(const DirectoryGuard&) = delete;
  // Keeps the directory that is current when the guard goes.
  void release() { saved_ = -1; }

 private:
  int32_t saved_ = 0;
};

// Opens the existing directory IDIR for reading and writing (when not open
// yet). Status 0 or the table database's status.
void open_old_directory(int32_t idir, int32_t& status);

// Opens the superelement directory IDIR with its object sets, then the
// result directories, and makes IDIR current. Status 0 or the failing
// step's status.
void open_model_directory(int32_t idir, int32_t& status);

// The directories that directory 1's data-set rows (SUP) record: the
// bodies read by FILE READ and the transferred superelements, in row order.
// Directories not in the file are left out.
std::vector<int32_t> data_set_directories();

// Opens the body directories of data_set_directories() (those FILE READ
// made, named "Body directory: ...") that are not open yet; the current
// directory stays current. The superelements' directories are left to
// open_model_directory: the slots are kept for the result directories. A
// body directory that cannot be opened is reported and left closed.
// Status 0, or 1 when any was left closed.
void open_body_directories(int32_t& status);

// The directory of the data set that the setting "BODY NAME" names when it
// is open, else 0.
int32_t current_body_directory();

// True when directory IDIR of the model database is open in a slot.
bool directory_open(int32_t idir);

// The directories of the model database open in a slot, in slot order.
std::vector<int32_t> open_directories();

// Gives back what the command under way changed in the model database, the
// database staying open: each directory that changed since the last save
// goes back to that save (closed without saving, its pages on the file
// returned to their saved images) and is opened again when it was open at
// that save (OPEN_AT_SAVE); one made since is deleted. The current
// directory stays current when it is still open. Status 0, or that of a
// directory that could not be given back or opened again.
void return_to_last_save(const std::vector<int32_t>& open_at_save, int32_t& status);

// ADM.INX of the last session, read in directory 1; 0 when none.
int32_t last_session_index();

// Ends the session: closes the session record, saves and closes the
// model database, closes the interface files. Status 0 or the first
// failing step's status. With AT_LAST_SAVE the database is closed at its
// last save instead, nothing of it written.
void close_model_database(int32_t& status, bool at_last_save = false);

// The wind-up's part of the shell, run before the table database saves
// and closes its files: the run state is saved and the session record is
// closed. Registered by install_hooks.
void register_session_windup();

// Closes the model database without saving and without counting its
// closing, so that the next opening reports the unclosed use; for a
// start-up that failed half-way.
void close_unsaved();

}  // namespace app
