#pragma once
// What keeps a session's work when the session ends in any way: the model
// database is saved after every command that changed it, a failed save is
// reported and makes the program's exit code non-zero, and SIGTERM, SIGHUP
// and (at a terminal) SIGINT are handled at safe points.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/line/linemode.h"

namespace app {

// Exit codes of this part of the program.
using frontend::kExitSaveFailed;  // a save of the model database failed
// A session ended by a signal exits with 128 + the signal's number.

// Installs the save after each command, the signal handlers (SIGINT ends
// the session as SIGTERM does unless the input is a terminal) and the exit
// code of a failed save. For the keldar executable.
void install_session_safety();

// Saves what the last command changed in the model database; a failure is
// reported ("could not be saved after AFTER"), remembered for the exit
// code, and returned as the DS status.
int32_t save_after_command(std::string_view after = "the command");

// Remembers that a save of the model database failed: the program's exit
// code will be 6 where it would be 0 or that of a failed command, and line
// mode ends a command file (or input that is not a terminal) there.
void note_save_failure();
// After a save or a close of the model database that reported no failure:
// when the disc did not confirm its commit (a flush failed, reported by the
// database), says that the save of WHAT may not be on the disc, remembers a
// failed save (note_save_failure) and returns true.
bool report_unconfirmed_save(std::string_view what);
// The closing save of FILE, whose close ended with status ST: says that it
// failed and that the database closed at its last save, and remembers a
// failed save (note_save_failure).
void report_failed_closing(const std::string& file, int32_t st);
bool save_failed();
// True when the last save failed and no save succeeded after it: the
// session ends with the database at its last save, without those changes.
bool unsaved_after_save_failure();

// True when the last accepted command failed and left changes in the model
// database that were not saved: they are not kept at the end either.
bool failed_command_unsaved();
// The command words of that command ("RUN FATIGUE-CHECK"); empty when not
// known.
const std::string& failed_command_words();

}  // namespace app
