// The composition root checked: after the installation the program does at
// start (install_hooks, then KDINST, then the interface's start on the
// built-in description), every entry of the hook tables through which the
// lower layers reach the application is installed, and every callback that
// the built-in description names is registered. An entry left empty would
// answer "Not installed" (or silently do nothing) at the moment a user
// needs it.
//
// Each table is listed field by field; a static_assert compares the listed
// fields' sizes with the struct's, so a field added to a table and not to
// its list here stops the build of this test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/print/dump/dump.h"
#include "app/print/longterm/longterm.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/state/state.h"
#include "app/shell/startup_print.h"
#include "app/shell/startup_registration.h"
#include "app/shell/shell_hooks.h"
#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "fatigue/stress/records/records.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "display/model/model.h"
#include "framecheck/define/define.h"
#include "respdata/superel/superel.h"
#include "tabledb/settings/settings.h"
#include "display/stf/stf.h"
#include "ui/core/basehooks.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/core/startup.h"
#include "ui/items/items.h"
#include "ui/sysenv/options.h"

namespace {

// One entry of a hook table: its name, whether it is installed in the
// table at hand, and its size (for the completeness check).
struct Entry {
  const char* name;
  bool (*installed)(const void* table);
  std::size_t size;
};

#define HOOK(Table, field)                                                                            \
  Entry {                                                                                             \
    #field, [](const void* t) { return static_cast<bool>(static_cast<const Table*>(t)->field); }, \
        sizeof(Table::field)                                                                          \
  }

template <class Table, std::size_t N>
constexpr bool lists_every_field(const std::array<Entry, N>& entries) {
  std::size_t total = 0;
  for (const Entry& e : entries) total += e.size;
  return total == sizeof(Table);
}

constexpr std::array kShellHooks = {
    HOOK(app::ShellHooks, drawing_start),    HOOK(app::ShellHooks, drawing_exit),
    HOOK(app::ShellHooks, model_size),       HOOK(app::ShellHooks, restore_last_run),
    HOOK(app::ShellHooks, reload_environment), HOOK(app::ShellHooks, save_run_state),
};
static_assert(lists_every_field<app::ShellHooks>(kShellHooks));

constexpr std::array kRunServices = {
    HOOK(run::RunServices, countElements),       HOOK(run::RunServices, directorySizes),
    HOOK(run::RunServices, usageRowsNeed),
    HOOK(run::RunServices, resultGroupSizes),    HOOK(run::RunServices, modelDirectoryNeed),
    HOOK(run::RunServices, estimateSpace),       HOOK(run::RunServices, openResultDirectory),
    HOOK(run::RunServices, furtherResultDirectory), HOOK(run::RunServices, furtherResultRoom),
    HOOK(run::RunServices, retireResultDirectory),
    HOOK(run::RunServices, deleteLongTerm),      HOOK(run::RunServices, warn),
    HOOK(run::RunServices, sessionIndex),        HOOK(run::RunServices, transferFrequencyCount),
    HOOK(run::RunServices, referenceDirection),  HOOK(run::RunServices, currentRunChanged),
    HOOK(run::RunServices, prepareRun),
};
static_assert(lists_every_field<run::RunServices>(kRunServices));

constexpr std::array kPointCheckServices = {
    HOOK(run::PointCheckServices, memberData),     HOOK(run::PointCheckServices, appendRunList),
    HOOK(run::PointCheckServices, shellThickness), HOOK(run::PointCheckServices, transfer),
    HOOK(run::PointCheckServices, staticStress),
};
static_assert(lists_every_field<run::PointCheckServices>(kPointCheckServices));

constexpr std::array kPointChecks = {
    HOOK(run::PointChecks, hotspots),
    HOOK(run::PointChecks, elements),
    HOOK(run::PointChecks, spreadingReport),
};
static_assert(lists_every_field<run::PointChecks>(kPointChecks));

constexpr std::array kDumpServices = {HOOK(run::DumpServices, printSaved)};
static_assert(lists_every_field<run::DumpServices>(kDumpServices));

constexpr std::array kVtfRunHooks = {
    HOOK(run::VtfRunHooks, write),
    HOOK(run::VtfRunHooks, element),
    HOOK(run::VtfRunHooks, abort),
    HOOK(run::VtfRunHooks, progress),
};
static_assert(lists_every_field<run::VtfRunHooks>(kVtfRunHooks));

constexpr std::array kDumpStore = {HOOK(print::DumpStore, readPoint)};
static_assert(lists_every_field<print::DumpStore>(kDumpStore));

constexpr std::array kLongTermStore = {HOOK(print::LongTermStore, fetchComponent)};
static_assert(lists_every_field<print::LongTermStore>(kLongTermStore));

constexpr std::array kHotspotServices = {HOOK(selection::HotspotServices, stateTable)};
static_assert(lists_every_field<selection::HotspotServices>(kHotspotServices));

constexpr std::array kStfServices = {HOOK(display::StfServices, elementCheck)};
static_assert(lists_every_field<display::StfServices>(kStfServices));

constexpr std::array kCheckPointTables = {
    HOOK(stress::CheckPointTables, hotspot_count),
    HOOK(stress::CheckPointTables, hotspot),
    HOOK(stress::CheckPointTables, weld_line_address),
    HOOK(stress::CheckPointTables, weld_line),
    HOOK(stress::CheckPointTables, result_case),
    HOOK(stress::CheckPointTables, superelement_transformation),
};
static_assert(lists_every_field<stress::CheckPointTables>(kCheckPointTables));

constexpr std::array kBaseServiceHooks = {
    HOOK(ui::BaseServiceHooks, message_line), HOOK(ui::BaseServiceHooks, message_append),
    HOOK(ui::BaseServiceHooks, trace),        HOOK(ui::BaseServiceHooks, status_get),
    HOOK(ui::BaseServiceHooks, status_clear), HOOK(ui::BaseServiceHooks, status_emit),
    HOOK(ui::BaseServiceHooks, date_text),    HOOK(ui::BaseServiceHooks, time_text),
    HOOK(ui::BaseServiceHooks, system_info),  HOOK(ui::BaseServiceHooks, user_name),
    HOOK(ui::BaseServiceHooks, version_field),
};
static_assert(lists_every_field<ui::BaseServiceHooks>(kBaseServiceHooks));

constexpr std::array kFrontEndStartHooks = {
    HOOK(ui::FrontEndStartHooks, wi_start),          HOOK(ui::FrontEndStartHooks, wi_main_loop),
    HOOK(ui::FrontEndStartHooks, witextbuttons),     HOOK(ui::FrontEndStartHooks, tty_start),
    HOOK(ui::FrontEndStartHooks, prog_init_symbols), HOOK(ui::FrontEndStartHooks, wi_layout_toolbar),
    HOOK(ui::FrontEndStartHooks, wi_print_setup),
};
static_assert(lists_every_field<ui::FrontEndStartHooks>(kFrontEndStartHooks));

#undef HOOK

struct Table {
  const char* name;
  const void* table;
  std::span<const Entry> entries;
};

class CompositionRoot : public ::testing::Test {
 protected:
  // The installation of main and of the process entry, then the
  // interface's start on the built-in description in line mode.
  void SetUp() override {
    static bool started = false;
    if (started) return;
    started = true;
    ui::set_interface_mode(ui::InterfaceMode::Line);
    app::install_hooks();
    app::KDINST();
    std::vector<std::string> args = {"KELDAR", "/INTERFACE=LINE"};
    ui::LuArgsParse(static_cast<int>(args.size()), args);
    testing::internal::CaptureStdout();
    ui::LuInit(args);
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(CompositionRoot, EveryEntryOfTheHookTablesIsInstalled) {
  const Table tables[] = {
      {"app::shellHooks", &app::shellHooks(), kShellHooks},
      {"run::runServices", &run::runServices(), kRunServices},
      {"run::pointCheckServices", &run::pointCheckServices(), kPointCheckServices},
      {"run::pointChecks", &run::pointChecks(), kPointChecks},
      {"run::dumpServices", &run::dumpServices(), kDumpServices},
      {"run::vtfRunHooks", &run::vtfRunHooks(), kVtfRunHooks},
      {"print::dumpStore", &print::dumpStore(), kDumpStore},
      {"print::longTermStore", &print::longTermStore(), kLongTermStore},
      {"selection::hotspotServices", &selection::hotspotServices(), kHotspotServices},
      {"display::stfServices", &display::stfServices(), kStfServices},
      {"stress::checkPointTables", &stress::checkPointTables(), kCheckPointTables},
      {"ui::base_service_hooks", &ui::base_service_hooks(), kBaseServiceHooks},
      {"ui::front_end_start_hooks", &ui::front_end_start_hooks(), kFrontEndStartHooks},
  };
  std::string missing;
  for (const Table& t : tables)
    for (const Entry& e : t.entries)
      if (!e.installed(t.table)) missing += std::string(t.name) + "()." + e.name + "\n";
  EXPECT_EQ(missing, "");
}

// The hooks that a library keeps one at a time, each installed through its
// set_ routine.
TEST_F(CompositionRoot, TheSingleHooksAreInstalled) {
  const struct {
    const char* name;
    bool installed;
  } hooks[] = {
      {"selection::longTermLevelsAccepted", static_cast<bool>(selection::longTermLevelsAccepted())},
      {"stress::set_member_walk", stress::member_walk_installed()},
      {"stress::set_superelement_index_reader", stress::superelement_index_reader_installed()},
      {"stress::set_shape_line_writer", stress::shape_line_writer_installed()},
      {"respdata::set_run_layout_writer", respdata::run_layout_writer_installed()},
      {"tabledb::set_device_service", tabledb::device_service_installed()},
      {"display::set_environment_redraw", display::environment_redraw_installed()},
      {"framecheck::set_print_flags", framecheck::print_flags_installed()},
      {"base::set_windup_routine", base::windup_routine_installed()},
      {"ui::set_list_refusal_note", ui::list_refusal_note_installed()},
  };
  std::string missing;
  for (const auto& h : hooks)
    if (!h.installed) missing += std::string(h.name) + "\n";
  EXPECT_EQ(missing, "");
}

// The print file's line writer is installed when a session's print devices
// are set up (at the start of every model database session).
TEST_F(CompositionRoot, ThePrintLineWriterIsInstalledWithThePrintDevices) {
  ASSERT_EQ(app::init_print_devices(), 0);
  EXPECT_TRUE(base::print_line_writer_installed());
}

// Every callback name that a file of the built-in description gives
// (CbkAcc, CbkUpd, CbkFil, CbkHlp, CbkPck ...) is registered once the
// program has started.
TEST_F(CompositionRoot, EveryCallbackTheBuiltInDescriptionNamesIsRegistered) {
  const std::filesystem::path menus = std::filesystem::path(std::getenv("KELDAR_TEST_DATA")) / ".." / ".." / "ui" / "menus";
  const std::regex callback(R"(\bCbk[A-Za-z]+\s+([A-Za-z_][A-Za-z0-9_]*))");
  std::set<std::string> names;
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(menus)) {
    if (f.path().extension() != ".mnu") continue;
    ++files;
    std::ifstream in(f.path());
    std::string line;
    while (std::getline(in, line))
      for (std::sregex_iterator m(line.begin(), line.end(), callback), end; m != end; ++m) names.insert((*m)[1]);
  }
  ASSERT_GT(files, 0) << menus;
  ASSERT_FALSE(names.empty());
  std::string missing;
  for (const std::string& n : names)
    if (ui::LuCbkFind(n) == nullptr) missing += n + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
