#pragma once
// Benchmarks on a scratch model database: the messages of the engines go
// nowhere, the database is made in a new folder under TMPDIR by the
// benchmark's own set-up, and the folder goes when the run ends.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/msg/message.h"
#include "bench/times_reporter.h"
#include "tabledb/core/ds.h"
#include "ui/core/msgout.h"

namespace keldar_bench {

// A new model database in FOLDER with its first directory open for the
// definitions of tables; false when it cannot be made.
inline bool begin_scratch_database(const std::string& folder) {
  using namespace tabledb;
  DSINIT(33, 4, 4, 8, 5, 6, -6, 1 << 24);
  int32_t ierr = 0, mxdir = 10;
  DSDBFO(20, JNEW, folder + "/bench.db", mxdir, ierr);
  if (ierr != 0) return false;
  std::string name = "BENCH";
  int32_t mxtab = 80, mxfld = 500, msdir = 1 << 23;
  DSDIRO(20, 1, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
  if (ierr != 0) return false;
  DEDIDT(ierr);
  DEDYDT(ierr);
  return ierr == 0;
}

// Runs the benchmarks after SET_UP (folder) has made the database; AFTER
// runs when they are done (the ratios).
template <typename SetUp, typename After>
int run_on_scratch_database(int argc, char** argv, const char* name, SetUp set_up, TimesReporter& reporter,
                            After after) {
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  ui::FrontEndMessageHooks hooks;
  hooks.message_show = [](int, ui::MessageOwner, std::string_view) { return 1; };
  ui::set_front_end_message_hooks(hooks);
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) return 1;
  int rc = 1;
  if (set_up(tmpl)) rc = run_benchmarks(argc, argv, reporter, after);
  else std::fprintf(stderr, "the bench database could not be made\n");
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  return rc;
}

}  // namespace keldar_bench
