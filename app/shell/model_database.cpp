/*
 * Opens, restores and closes the directories of the model database, which occupy a limited number
 * of numbered slots. Most functions here work through a current directory that the table database
 * keeps as global state, so those that must switch it hold a DirectoryGuard for the time.
 * Directory 1 is the anchor: the data-set table and the session index are read there, and it is
 * the fallback when the former current directory is gone. The shell's common data records whether
 * the database is open and which model directory is in use, and the closing functions reset both.
 */
#include "app/shell/model_database.h"

#include <algorithm>

#include "app/shell/appcommon.h"
#include "app/shell/result_directories.h"
#include "app/shell/session_safety.h"
#include "app/shell/shell_hooks.h"
#include "app/shell/windup.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "iface/cards/cards.h"
#include "tabledb/settings/settings.h"
#include "respdata/access/rowio.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tabledb/sets/sets.h"

namespace app {

std::string database_file_name(std::string_view prefix, std::string_view name) {
  std::string file(1024, ' ');
  int32_t length = 0;
  base::FILNAM(prefix, name, kDatabaseExtension, file, length);
  // The buffer is cut to the length FILNAM reports; a negative length counts as 0 and gives an
  // empty name.
  file.resize(static_cast<std::size_t>(std::max(length, 0)));
  return file;
}

DirectoryGuard::DirectoryGuard() { respdata::RSGDIR(saved_); }

DirectoryGuard::~DirectoryGuard() {
  // Nothing is restored after release(), which sets -1, or when no directory number above 0 was
  // current at the start. A failing restore is dropped, as a destructor has no status to return.
  if (saved_ <= 0) return;
  int32_t st = 0;
  respdata::RSSDIR(saved_, st);
}

bool directory_open(int32_t idir) {
  for (int32_t s = 1; s <= kDirectorySlots; ++s) {
    int32_t unit = 0, dir = 0;
    std::string name;
    tabledb::DSDIRI(s, unit, dir, name);
    // The unit is compared as well as the number, so a directory with the same number on another
    // unit does not count.
    if (dir == idir && unit == kDatabaseUnit) return true;
  }
  return false;
}

void open_old_directory(int32_t idir, int32_t& status) {
  status = 0;
  // A directory that is already open is not made current here; callers that need it current set it
  // themselves.
  if (directory_open(idir)) return;
  std::string name(20, ' ');
  int32_t mxtab = 0, mxfld = 0, msdir = 0;
  tabledb::DSDIRO(kDatabaseUnit, idir, tabledb::JOLDRW, 0, tabledb::JCOMON, name, mxtab, mxfld, msdir, status);
  if (status != 0) return;
  tabledb::DEDIDT(status);
  if (status == 0) tabledb::DEDYDT(status);
}

void open_model_directory(int32_t idir, int32_t& status) {
  open_old_directory(idir, status);
  if (status != 0) return;
  tabledb::DMTABD("RESTART");
  tabledb::D1BTBD("RESTART");
  // The first transfer made the result directories with the first
  // superelement's directory.
  for (int32_t r : kResultDirectories) {
    // The guard lives for one turn of the loop, so the current directory is back before the next
    // result directory is opened.
    DirectoryGuard keep;
    open_old_directory(r, status);
    if (status != 0) return;
  }
  respdata::RSSDIR(idir, status);
  if (status != 0) return;
  // Recorded only once the directories above are open, so a failure before this point leaves the
  // former value in place.
  appCommon().model_directory = idir;
  // The further result directories that saved runs spread over.
  DirectoryGuard keep;
  open_further_result_directories(status);
}

namespace {

respdata::TableIds& data_set_table() {
  // One object serves all callers; index 0 is the name column and index 1 the directory column.
  // Callers resolve it after making directory 1 current.
  static respdata::TableIds sup("SUP", {"SUP.NAM", "SUP.DDS"});
  return sup;
}

}  // namespace

std::vector<int32_t> data_set_directories() {
  std::vector<int32_t> dirs;
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  respdata::TableIds& sup = data_set_table();
  if (st != 0 || !sup.resolve() || sup[1] <= 0) return dirs;
  // JNOADR both starts the walk and marks its end, so the address has to be tested after the step
  // and not before it.
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(sup.tab(), tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    const int32_t d = respdata::get_int(sup.tab(), rec, sup[1]);
    // Directory 1 and repeats are dropped and the row order is kept: rows with 7, 1, 7, 4 give 7,
    // 4 when both are in the file.
    if (d > 1 && std::find(dirs.begin(), dirs.end(), d) == dirs.end() && directory_in_file(d)) dirs.push_back(d);
  }
  return dirs;
}

void open_body_directories(int32_t& status) {
  status = 0;
  for (const int32_t d : data_set_directories()) {
    if (directory_open(d)) continue;
    if (!respdata::is_body_directory(kDatabaseUnit, d)) continue;
    DirectoryGuard keep;
    int32_t st = 0;
    open_old_directory(d, st);
    // A failure does not end the loop: the remaining bodies are still opened, and the status of 1
    // tells that at least one was left closed.
    if (st == 0) continue;
    base::MSGPUT("The body directory $$$$$ cannot be opened, status $$$$$$");
    base::MSGFIN(d);
    base::MSGFIN(st);
    base::MSGUSE(2);
    status = 1;
  }
}

int32_t current_body_directory() {
  std::string name(16, ' ');
  // The setting is read while the caller's directory is still current, before the switch to
  // directory 1 for the lookup.
  if (!tabledb::DAGETC("BODY NAME", name) || base::TXLEN(name) == 0) return 0;
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  respdata::TableIds& sup = data_set_table();
  if (st != 0 || !sup.resolve()) return 0;
  const int32_t rec = respdata::find_named(sup.tab(), sup[0], name.substr(0, std::min<std::size_t>(16, name.size())), 16);
  const int32_t d = rec > 0 ? respdata::get_int(sup.tab(), rec, sup[1]) : 0;
  return d > 1 && directory_open(d) ? d : 0;
}

std::vector<int32_t> open_directories() {
  std::vector<int32_t> dirs;
  for (int32_t s = 1; s <= kDirectorySlots; ++s) {
    int32_t unit = 0, dir = 0;
    std::string name;
    tabledb::DSDIRI(s, unit, dir, name);
    if (dir > 0 && unit == kDatabaseUnit) dirs.push_back(dir);
  }
  return dirs;
}

void return_to_last_save(const std::vector<int32_t>& open_at_save, int32_t& status) {
  status = 0;
  AppCommon& c = appCommon();
  if (!c.database_open || !tabledb::ds_initialised()) return;
  const std::vector<tabledb::ChangedDirectory> changed = tabledb::ds_changed_directories(kDatabaseUnit);
  if (changed.empty()) return;
  int32_t current = 0;
  respdata::RSGDIR(current);
  // A walk of the selection that the command left open ends first: its set
  // is read from the directory given back.
  respdata::FSMEND();
  std::vector<int32_t> reopen;
  // Directory 1 goes last: the others are closed while it is current, as
  // the settings need a current directory.
  std::vector<tabledb::ChangedDirectory> order = changed;
  // The partition keeps the order of the rest: 1, 4, 7 becomes 4, 7, 1.
  std::stable_partition(order.begin(), order.end(), [](const tabledb::ChangedDirectory& d) { return d.iddir != 1; });
  for (const tabledb::ChangedDirectory& d : order) {
    const bool was_open = std::find(open_at_save.begin(), open_at_save.end(), d.iddir) != open_at_save.end();
    int32_t st = 0;
    if (d.iddir != 1) tabledb::DSDIRC(kDatabaseUnit, 1, st);
    // Code 5 is for a directory made since the save and not open at it, which is to be deleted;
    // code 3 closes the others without saving. A failure is remembered, and the loop still handles
    // the remaining directories.
    tabledb::DSDIRS(kDatabaseUnit, d.iddir, !was_open && d.made ? 5 : 3, st);
    if (st != 0 && status == 0) status = st;
    if (was_open) reopen.push_back(d.iddir);
  }
  // Directory 1 first: the others are opened with it current.
  std::sort(reopen.begin(), reopen.end());
  for (const int32_t d : reopen) {
    int32_t st = 0;
    open_old_directory(d, st);
    if (st == 0 && d == c.model_directory) {
      // The object sets are restarted with the model directory current, and the guard then gives
      // back the directory that was current before.
      DirectoryGuard keep;
      respdata::RSSDIR(d, st);
      tabledb::DMTABD("RESTART");
      tabledb::D1BTBD("RESTART");
    }
    if (st != 0 && status == 0) status = st;
  }
  // What the openings wrote of their own (the table in definition) is saved
  // as an opening's save does: the directories are their last save again.
  if (status == 0) tabledb::ds_save_changed(kDatabaseUnit, status);
  // Entries whose directory was deleted or could not be opened again are dropped, so the list
  // names open directories only.
  std::erase_if(c.further_results, [](const FurtherResults& f) { return !directory_open(f.directory); });
  int32_t st = 0;
  if (current > 0 && directory_open(current)) respdata::RSSDIR(current, st);
  else respdata::RSSDIR(1, st);
}

int32_t last_session_index() {
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  if (st != 0) return 0;
  int32_t tab = 0, fld = 0, jdyn = 0;
  tabledb::DSNMID("ADM.INX", tab, fld, jdyn, st);
  if (st != 0 || fld <= 0) return 0;
  int32_t last = 0, rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    // The largest index is taken, so the order of the rows does not matter; a table without rows
    // gives 0.
    last = std::max(last, respdata::get_int(tab, rec, fld));
  }
  return last;
}

void close_model_database(int32_t& status, bool at_last_save) {
  AppCommon& c = appCommon();
  status = 0;
  // The damage handler is taken off first, so that it is not called while the database is being
  // closed.
  tabledb::ds_set_session_damage_handler({});
  if (c.database_open && at_last_save) {
    tabledb::ds_close_at_last_save();
  } else if (c.database_open) {
    int32_t st = 0;
    // The session record is closed before the closing save, so that the save includes it.
    tabledb::close_session(st);
    if (st != 0) status = st;
    tabledb::DSDBFS(kDatabaseUnit, 0, st);
    if (st != 0) {
      // The closing save failed (reported): the database closes at its last
      // save rather than staying open half closed.
      if (status == 0) status = st;
      tabledb::ds_close_at_last_save();
    }
  }
  int32_t st = 0;
  iface::CLOS73(0, st);
  // Only a negative status counts as a failure here, and it does not replace an earlier one.
  if (st < 0 && status == 0) status = st;
  // The common data is reset even after a failure, so the shell does not go on using a database
  // that has been closed.
  c.database_open = false;
  c.model_directory = 0;
  c.open_results_rif = 0;
  c.further_results.clear();
}

void register_session_windup() {
  add_windup_closer("session", [] {
    if (appCommon().database_open && unsaved_after_save_failure()) {
      // A save failed and none succeeded since: the database ends at its
      // last save, as the failure's report said.
      int32_t st = 0;
      close_model_database(st, true);
    } else if (appCommon().database_open) {
      // The run state is saved while the session is still open and the database still counts as
      // open.
      run_hook(shellHooks().save_run_state);
      int32_t st = 0;
      tabledb::close_session(st);
      // The table database's closer saves and closes the file next.
      appCommon().database_open = false;
      appCommon().model_directory = 0;
    }
    return std::optional<std::string>{};
  });
}

void close_unsaved() {
  // The flags below are cleared by hand because this path goes round close_model_database.
  tabledb::detail::close_all_databases(false, false);
  appCommon().database_open = false;
  appCommon().model_directory = 0;
}

}  // namespace app
