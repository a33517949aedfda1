#include "app/shell/session_safety.h"

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/shell/appcommon.h"
#include "app/shell/model_database.h"
#include "app/shell/shell_hooks.h"
#include "fatigue/selection/install/install.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "platform/sys/signals.h"
#include "platform/sys/stop.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/journal/journal.h"
#include "ui/menu/dispatch.h"

namespace app {

namespace {

struct SessionSafety {
  bool save_failed = false;
  // The last save failed and no later one succeeded: changes are in the
  // session that are not on the disc.
  bool unsaved_after_failure = false;
  // The last accepted command failed and left changes that are not saved.
  bool failed_changes = false;
  std::string failed_command;  // its command words, as typed; empty when not known
  // The directories open at the last save: a failed command's changes are
  // given back to them.
  std::vector<int32_t> open_at_save;
};

// The command words of the command being run (its first two words, as
// line mode shows the command); empty when there is none.
std::string pending_command_words() {
  std::string words;
  int n = 0;
  for (const ui::LuJnlToken& t : ui::LuJnlPending()) {
    if (t.kind != ui::kJnlName || !t.text || t.text->empty()) continue;
    words += (words.empty() ? "" : " ") + *t.text;
    if (++n == 2) break;
  }
  return words;
}

SessionSafety& safety() {
  static SessionSafety s;
  return s;
}

// An end signal at a safe point: the command that was under way (if any)
// is not saved, the model database returns to its last save and is closed
// in good order, the journal gets its closing lines, the scratch files go.
void end_by_signal(int sig) {
  platform::sys::set_end_signal_action(nullptr);
  AppCommon& c = appCommon();
  base::MSGPUT(std::string(platform::sys::signal_name(sig)) +
               " received: the session ends. The model database keeps its last save.");
  base::MSGUSE(1);
  if (c.database_open) {
    tabledb::ds_close_at_last_save();
    int32_t st = 0;
    iface::CLOS73(0, st);
    c.database_open = false;
    c.model_directory = 0;
  }
  ui::LuEndProgram(128 + sig);
}

// The changes of a command that failed given back at once, before any other
// command: the database is again as its last save holds it, and so is what
// the program read from it (the selection, the long-term definition, the
// current run and its sea). When a directory cannot be given back, the
// changes stay unsaved and are not kept at the end either.
// A command that stored again only what was there (SAID false: a refused
// selection that wrote the one it kept) is given back without a word.
void give_back_failed_changes(bool said) {
  const std::string words = pending_command_words();
  int32_t st = 0;
  // Without a save in this session nothing says which directories to open again.
  if (!safety().open_at_save.empty()) return_to_last_save(safety().open_at_save, st);
  if (safety().open_at_save.empty() || st != 0 || tabledb::ds_changed(kDatabaseUnit)) {
    safety().failed_changes = said;
    safety().failed_command = words;
    return;
  }
  if (said) {
    if (words.empty()) {
      base::MSGPUT("The changes of the command that failed are not kept.");
    } else {
      base::MSGPUT("The changes of " + words + ",");
      base::MSGATX(1, "the command that failed, are not kept.");
    }
    base::MSGUSE(4);
  }
  // The selection lives in the model directory: without one there is none
  // to read back (and the command has said that the model is missing).
  if (directory_open(2)) selection::restore_selection_state();
  else selection::restore_long_term_definition();
  if (appCommon().model_directory > 0) {
    run_hook(shellHooks().restore_last_run);
    run_hook(shellHooks().reload_environment);
  }
}

void after_callback(std::string_view action, int32_t status) {
  const bool open = appCommon().database_open && tabledb::ds_initialised();
  // A refused command gives back the settings it changed on its way to the
  // refusal (a dialog writes some before its checks): what the journal
  // replays must be what the session had.
  // What the command changed is judged before that: settings typed and
  // then refused are changes the user is told are not kept.
  // Only a refused accept asks: the pages are read back for it alone.
  const bool changed = status > 0 && open && action.ends_with("+Acc") && tabledb::ds_content_changed(kDatabaseUnit);
  if (status > 0 && open) tabledb::settings_restore_to_mark();
  // Only a completed command is saved: a refused one, or one that ended the
  // program, leaves the database to its last save.
  if (action.ends_with("+Acc")) {
    if (status == 0) {
      // The start-up dialog's acceptance opens the model database.
      if (save_after_command(action.starts_with("Initiate+") ? "its opening" : "the command") == 0) {
        safety().failed_changes = false;
        safety().open_at_save = open_directories();
      }
    } else if (open && tabledb::ds_changed(kDatabaseUnit) && !unsaved_after_save_failure()) {
      give_back_failed_changes(changed);
    } else if (open && changed) {
      safety().failed_changes = true;
      safety().failed_command = pending_command_words();
    }
  }
  tabledb::settings_mark();
  // A SIGINT that no long command took is spent with the command.
  platform::sys::take_interrupt();
  platform::sys::poll_end_signal();
}

}  // namespace

void note_save_failure() {
  safety().save_failed = true;
  ui::dispatchState().save_failed_now = true;
}
bool save_failed() { return safety().save_failed; }

bool report_unconfirmed_save(std::string_view what) {
  if (!tabledb::ds_take_unconfirmed_save()) return false;
  base::MSGPUT("The save of the model database " + std::string(what) +
               " may NOT be on the disc: the disc did not confirm it.");
  base::MSGUSE(1);
  note_save_failure();
  return true;
}
void report_failed_closing(const std::string& file, int32_t st) {
  base::MSGPUT("The model database could not be saved and closed, status " + std::to_string(st));
  base::MSGPUT("Model database " + file + " closed at its last save: the changes whose save failed are not kept.");
  base::MSGUSE(1);
  note_save_failure();
}
bool unsaved_after_save_failure() { return safety().unsaved_after_failure; }
bool failed_command_unsaved() { return safety().failed_changes; }
const std::string& failed_command_words() { return safety().failed_command; }

int32_t save_after_command(std::string_view after) {
  AppCommon& c = appCommon();
  if (!c.database_open || !tabledb::ds_initialised()) return 0;
  int32_t st = 0;
  tabledb::ds_save_changed(kDatabaseUnit, st);
  if (st != 0) {
    base::MSGPUT("The model database could not be saved after " + std::string(after) + ", status " +
                 std::to_string(st) + ": its changes since the last save are not on the disc.");
    base::MSGUSE(1);
    note_save_failure();
    safety().unsaved_after_failure = true;
  } else {
    // Whatever an earlier failed save left out is saved now (the session
    // goes on from this save even when the disc did not confirm it).
    safety().unsaved_after_failure = false;
    if (report_unconfirmed_save("after " + std::string(after))) st = tabledb::kErrCommitUnflushed;
  }
  return st;
}

void install_session_safety() {
  ui::set_callback_end_hook(after_callback);
  platform::sys::set_end_signal_action(end_by_signal);
  platform::sys::install_session_signals(::isatty(STDIN_FILENO) == 0);
  platform::sys::StopHandler next = platform::sys::set_stop_handler(nullptr);
  platform::sys::set_stop_handler([next](int code) {
    // A session that ends without FILE EXIT (at the end of its input) has
    // its closing save here, before the exit code is told: a failed one is
    // a failed save, as at FILE EXIT.
    AppCommon& c = appCommon();
    if ((code == 0 || code == frontend::kExitCommandFailed) && c.database_open && tabledb::ds_initialised() &&
        !unsaved_after_save_failure()) {
      const std::string file = c.database_file;
      run_hook(shellHooks().save_run_state);
      int32_t st = 0;
      close_model_database(st);
      if (st != 0) report_failed_closing(file, st);
      else report_unconfirmed_save("at its closing");
    }
    // A command that failed because the disc is full is the failed save.
    if ((code == 0 || code == frontend::kExitCommandFailed) && safety().save_failed) code = kExitSaveFailed;
    next(code);
  });
}

}  // namespace app
