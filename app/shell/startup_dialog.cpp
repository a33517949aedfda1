#include "app/shell/startup_dialog.h"

#include <filesystem>
#include <string_view>

#include "fatigue/selection/install/install.h"
#include "app/shell/appcommon.h"
#include "app/setmenu/print_dialog.h"
#include "app/shell/default_settings.h"
#include "app/shell/startup_print.h"
#include "app/shell/model_tables.h"
#include "app/shell/model_database.h"
#include "app/shell/shell_hooks.h"
#include "app/shell/version.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "iface/toolkit/toolkit.h"
#include "platform/sys/filelock.h"
#include "respdata/access/rowio.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/dispatch.h"

namespace app {

namespace {

// The model database FILE is damaged for the reason WHY; NEXT says what
// becomes of it.
void say_damaged(const std::string& file, const std::string& why, const std::string& next) {
  base::MSGPUT("The model database " + file + " is damaged:");
  base::MSGPUT(why + ".");
  base::MSGPUT(next + ": restore it from a copy.");
  base::MSGUSE(1);
}
constexpr const char* kNotOpened = "It is left as it is and cannot be opened";
constexpr const char* kLeadsNowhere = "its directories lead to records that it does not hold";

// Data-structure version of the application's tables.
constexpr int32_t kDataVersion = 1;

constexpr std::string_view kValidityFlags[] = {
    "VLD SET CMPNAM", "VLD SET DISPLAY", "VLD SET DRAWING", "VLD SET GRAPH", "VLD SET GRA LIN", "VLD SET GRA X",
    "VLD SET GRA Y",  "VLD SET GRA Z",   "VLD SET PLOT",    "VLD SET PRINT", "VLD SET TITLE"};

std::string trimmed(std::string_view s) {
  const int32_t n = base::TRMLEN(s);
  return std::string(s.substr(0, static_cast<std::size_t>(std::max(n, 0))));
}

// Reports the failed step and gives status 1.
void step_failed(std::string_view step, int32_t st, std::string_view file, int32_t& status) {
  // The words first (the reason, when the system gave one, is in the report
  // above), the step and its status after them.
  base::MSGPUT("The model database " + std::string(file) + " could not be opened.");
  base::MSGPUT("(" + std::string(step) + " ended with status " + std::to_string(st) + ")");
  base::MSGUSE(1);
  status = 1;
}

void start_toolkit(int32_t& status) {
  AppCommon& c = appCommon();
  status = 0;
  if (c.toolkit_started) return;
  // This program's banner comes before the banner of the interface-file
  // toolkit that it starts.
  base::MSGPUT(std::string(kProgramName) + "     version " + kProgramVersion + "   " + kProgramDate);
  base::MSGUSE(0);
  int32_t ncda = 10;
  const int32_t cdu[2] = {10, 11};
  const int32_t mdu[1] = {kInterfaceStoreUnit};
  iface::KVFTOL(6, -1, ncda, cdu, 1, mdu, status);
  if (status == 0) c.toolkit_started = true;
}

void session_record(std::string_view action, int32_t& status) {
  std::string apn = kProgramName, apv = kProgramVersion, ttl = "NONE";
  apn.resize(16, ' ');
  apv.resize(16, ' ');
  ttl.resize(72, ' ');
  int32_t dbv = kDataVersion;
  tabledb::DACADM(action, apn, apv, dbv, ttl, status);
}

// Directory 1 of a new database: dictionary, common tables, session,
// settings, the common SUP row.
void create_common_directory(std::string_view prefix, std::string_view name, const std::string& file,
                             int32_t& status) {
  int32_t st = 0;
  new_directory(1, "COMMON DATA", [](int32_t& s) {
    int32_t a = 0, b = 0;
    tabledb::DADADM(a);
    tabledb::DADCTB(b);
    KDINTB(s);
    if (s == 0) s = a != 0 ? a : b;
  }, st);
  if (st != 0) return step_failed("DIRECTORY 1", st, file, status);
  session_record("INIT", st);
  if (st != 0) return step_failed("DACADM INIT", st, file, status);
  int32_t one = 1;
  tabledb::DASDIR("INSTALL", one);
  tabledb::DAINCD(prefix, name, kProgramName, kProgramVersion, kProgramDate, kDatabaseUnit, st);
  if (st != 0) return step_failed("DAINCD", st, file, status);
  KDINCO(st);
  if (st != 0) return step_failed("KDINCO", st, file, status);
  for (std::string_view key : kValidityFlags)
    if (!tabledb::DACHIC(key, -1)) {
      tabledb::DAINIC(key, -1, " ", st);
      if (st != 0) return step_failed(key, st, file, status);
    }
  respstat::RSINCD(kResultsFile, st);
  if (st != 0) return step_failed("RSINCD", st, file, status);
  respdata::create_common_data_set(st);
  if (st != 0) return step_failed("COMMON DATA SET", st, file, status);
  // The new database is saved once complete: a later crash leaves it good.
  tabledb::DSDIRS(kDatabaseUnit, 1, 2, st);
  if (st != 0) return step_failed("DSDIRS", st, file, status);
}

// Directory 1 of an old database, the loadset's results file and the
// model directory of the current superelement. DAMAGE: why the file is
// damaged, when a failure shows that directory 1 does not hold what was
// saved in it (every saved database holds its table of sessions, the
// setting "SUPERELEMENT" and the rows that its current selection names) or
// a page of it cannot be read.
void enter_old_database(const std::string& file, int32_t& status, std::string& damage) {
  int32_t st = 0;
  auto damaged = [&](std::string_view why) {
    damage = why;
    status = 1;
  };
  // Status -13: a page that the database's own structure leads to cannot
  // be read as written.
  auto fail = [&](std::string_view step) {
    if (st == -13) return damaged("a page that its directories use cannot be read");
    step_failed(step, st, file, status);
  };
  open_old_directory(1, st);
  if (st != 0) return fail("DIRECTORY 1");
  // -1: no table of sessions, -3: a table without its rows.
  session_record("ENTER", st);
  if (st == -1 || st == -3) return damaged("its table of sessions cannot be read as it was saved");
  if (st != 0) return fail("DACADM ENTER");
  int32_t one = 1;
  tabledb::DASDIR("INSTALL", one);
  std::string superelement(16, ' '), loadset(16, ' ');
  if (!tabledb::DAGETC("SUPERELEMENT", superelement))
    return damaged("its first directory does not hold the current superelement");
  const bool none = trimmed(superelement) == "$NONE" || base::TXLEN(superelement) == 0;
  if (!none) tabledb::DAGETC("LOADSET", loadset);
  if (none) loadset.assign(16, ' ');
  const std::string stored_loadset = loadset;
  respdata::FCSELR(loadset, st);
  // The selection fails on a results file that no longer holds the
  // superelement, or on tables of the database that do not hold what its
  // selection names.
  if (st != 0 && !respdata::stored_selection_holds(stored_loadset))
    return damaged("the superelement or loadset that it selects is not in its own tables");
  if (st != 0) return fail("FCSELR");
  // A loadset whose results file is missing this time stays the stored
  // one, so that the next start finds it again with its file.
  if (!none && trimmed(loadset) != respdata::kNoLoadset) tabledb::DACHTC("LOADSET", loadset);
  appCommon().loadset = trimmed(loadset);
  if (!none) {
    int32_t idir = 0;
    respdata::SUPDIR(respdata::SuperelementOption::kGet, superelement, idir, st);
    if (st != 0) return fail("SUPDIR");
    open_model_directory(idir, st);
    if (st != 0) return fail("MODEL DIRECTORY");
  }
  // The bodies read from hydrodynamic results have directories of their
  // own; one that cannot be opened is reported and the rest of the
  // database stays usable.
  open_body_directories(st);
  if (none) return;
  run_hook(shellHooks().restore_last_run);
  run_hook(shellHooks().reload_environment);
}

}  // namespace

const ui::LuCbkTable& KDINIT_table() {
  static const ui::LuCbkTable t{"KDINIT", {{"Initiate+Upd"}, {"Initiate+Acc", {"Prefix", "Model", "Status"}}}};
  return t;
}

void open_model_database(std::string_view prefix, std::string_view name, bool is_new, int32_t& status) {
  status = 0;
  AppCommon& c = appCommon();
  if (c.database_open) {
    base::MSGPUT("A model database is open already: " + c.database_file);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  if (!tabledb::ds_initialised()) tabledb::DSINIT(33, 4, 4, 8, 5, 6, 6, tabledb::ds_block_words());
  const std::string file = database_file_name(prefix, name);
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  // A database whose start as NEW ended before its first save holds
  // nothing: said plainly, not as a damaged file. One in use by another
  // session may be being made: the opening says that it is in use.
  if (!is_new && existed && !platform::sys::file_in_use(file) && tabledb::database_never_saved(file)) {
    base::MSGPUT("The model database " + file + " was never saved: the start that made it ended first.");
    base::MSGPUT("Start it again as a new one (/STATUS=NEW).");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // A saved database that is damaged is never taken for one never saved,
  // and is not read where it is damaged.
  if (!is_new && existed && !platform::sys::file_in_use(file)) {
    if (const std::optional<std::string> why = tabledb::database_damage(file)) {
      say_damaged(file, *why, kNotOpened);
      status = 1;
      return;
    }
  }
  // The damage handler set below lasts to the end of the opening.
  struct DamageWatchEnds {
    ~DamageWatchEnds() { tabledb::ds_set_damage_handler({}); }
  } damage_watch_ends;
  int32_t mxdir = kMaxDirectories, st = 0;
  tabledb::DSDBFO(kDatabaseUnit, is_new ? tabledb::JNEW : tabledb::JOLD, file, mxdir, st);
  if (st != 0) return step_failed("DSDBFO", st, file, status);
  c.database_open = true;
  c.database_file = file;
  // The interface-file toolkit starts before any results file is opened
  // (an old database reopens its loadset's file).
  start_toolkit(st);
  if (st != 0) {
    step_failed("KVFTOL", st, file, status);
    if (is_new) return close_unsaved();
    tabledb::DSDBFS(kDatabaseUnit, 3, st);
    c.database_open = false;
    return;
  }
  if (is_new && existed) {
    base::MSGPUT("The existing model database was kept as " + file + ".bak");
    base::MSGUSE(4);
  }
  if (is_new) {
    create_common_directory(prefix, name, file, status);
    if (status != 0) return close_unsaved();
  } else {
    std::string damage;
    // Its reading, to the end of the opening: what the file's structure
    // leads to and is not there is damage of the file, not an error of the
    // program.
    tabledb::ds_set_damage_handler([file] {
      say_damaged(file, kLeadsNowhere, kNotOpened);
      tabledb::ds_give_up_opening(kDatabaseUnit);
      appCommon().database_open = false;
      appCommon().model_directory = 0;
    });
    enter_old_database(file, status, damage);
    if (status != 0) {
      if (!damage.empty()) say_damaged(file, damage, kNotOpened);
      // Nothing of this session is kept: the file stays as it was found.
      tabledb::ds_give_up_opening(kDatabaseUnit);
      c.database_open = false;
      c.model_directory = 0;
      return;
    }
    selection::restore_selection_state();
  }
  // Damage found later in the session (a record that the file leads to and
  // does not hold) ends it at the last save, the file written no further.
  tabledb::ds_set_session_damage_handler([file] {
    say_damaged(file, kLeadsNowhere, "The session ends and the file keeps its last save");
    int32_t closed = 0;
    close_model_database(closed, true);
    ui::LuEndProgram(1);
  });
  c.session_index = last_session_index();
  respdata::set_session_index(c.session_index);
  // Without a superelement the current body is current again, as it was
  // when the database was saved.
  if (c.model_directory == 0) {
    const int32_t body = is_new ? 0 : current_body_directory();
    respdata::RSSDIR(body > 0 ? body : 1, st);
  }
  c.program_name = kProgramName;
  c.program_version = kProgramVersion;
  c.program_date = kProgramDate;
  c.program_description = kProgramDescription;
  st = init_print_devices();
  if (st != 0) return step_failed("PTDDEV", st, file, status);
  restore_print_file();
  run_hook(shellHooks().drawing_start);
  // The model's size is read from its results file, when that is there.
  if (c.model_directory > 0 && c.loadset != respdata::kNoLoadset) run_hook(shellHooks().model_size);
}

void KDINIT(std::string& text, int32_t& status) {
  const std::string action = trimmed(text);
  const int32_t row = ui::LuCbkTableIndex(KDINIT_table(), action);
  if (row < 0) {
    base::MSGPUT("Callback to S/R KDINIT is illegal. Action code: " + action);
    base::MSGUSE(5);
    status = 1;
    return;
  }
  status = 0;
  if (action == "Initiate+Upd") return;
  std::string prefix(256, ' '), name(256, ' '), state(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("Prefix", prefix, st);
  if (st != 0 && st != 1) prefix.assign(1, ' ');
  ui::XSGTXT("Model", name, st);
  if (st != 0 || base::TXLEN(name) == 0) {
    base::MSGPUT("No model database name is given.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  ui::XSGALT("Status", state, st);
  const std::string s = trimmed(state);
  if (st != 0 || (s != "New" && s != "Old" && s != "NEW" && s != "OLD")) {
    base::MSGPUT("The model database status must be New or Old.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  const bool is_new = s == "New" || s == "NEW";
  if (!is_new) {
    // An old database that is not there: say so plainly before the store's
    // own failure lines, which name only the file.
    const std::string file = database_file_name(trimmed(prefix), trimmed(name));
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      base::MSGPUT("The model database does not exist: give the status NEW to make it,");
      base::MSGPUT("or the prefix and name of an existing one.");
      base::MSGPUT("File: " + file);
      base::MSGUSE(1);
      status = 1;
      return;
    }
  }
  open_model_database(trimmed(prefix), trimmed(name), is_new, status);
}

}  // namespace app
