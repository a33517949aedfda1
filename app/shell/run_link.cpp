#include "app/shell/run_link.h"

#include "app/print/common/common.h"
#include "app/print/dump/dump.h"
#include "app/print/longterm/longterm.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/selection/state/state.h"
#include "app/shell/appcommon.h"
#include "app/shell/shell_services.h"
#include "app/shell/result_directories.h"
#include "app/shell/shell_hooks.h"
#include "tabledb/settings/settings.h"

namespace app {

namespace {

// The stored results of one check point of a saved run read back into the
// check work arrays: the point is keyed as the run stored it, by the run's
// kind of check points (hotspot point kind or element number).
void read_stored_point(int32_t record, int32_t point, int32_t position, int32_t& status) {
  const print::RunFields f = print::runAt(record);
  if (f.record <= 0) {
    status = 1;
    return;
  }
  run::currentRun().record = record;
  run::checkSettings().fatigueCheckPoints = run::trimmedName(f.points);
  run::PointCheckState& s = run::pointCheckState();
  s.object = point;
  if (run::checkSettings().fatigueCheckPoints == "HOTSPOTS") s.pointKind = position;
  s.pointId = position;
  run::KDDSPG("GET", status);
}

void install_stored_results() {
  print::dumpStore().readPoint = read_stored_point;
  print::longTermStore().fetchComponent = [](int32_t /*pc*/, int32_t code, int32_t record, int32_t point,
                                             int32_t position, int32_t& status) {
    run::KDDLTG(record, point, position, code, status);
  };
  run::runServices().deleteLongTerm = [](int32_t record, int32_t& status) { run::KDDLLT(record, status); };
}

}  // namespace

void install_run_link() {
  run::RunServices& s = run::runServices();
  s.countElements = [](int32_t record, std::vector<run::ElementTypeCount>& types, int32_t& status) {
    appCommon().run_record = record;
    KDCNTE(status);
    types.clear();
    for (const ElementKind& k : appCommon().element_kinds) types.push_back({k.type, k.count});
  };
  s.directorySizes = [](int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status) {
    KDDCAP(dir, total, used, free, status);
  };
  s.warn = [](int32_t code, std::string_view action, std::string_view routine) { KDWARN(code, action, routine); };
  s.sessionIndex = [] { return appCommon().session_index; };
  s.transferFrequencyCount = [] { return appCommon().frequency_count; };
  s.referenceDirection = [] { return appCommon().reference_direction; };
  s.prepareRun = [] { selection::prepare_run(); };
  s.currentRunChanged = [] {
    const run::CurrentRun& c = run::currentRun();
    AppCommon& a = appCommon();
    a.run_record = c.record;
    a.run_name = c.name;
    a.check_kind = c.checkKind;
    a.save_results = c.saveResults;
  };
  ShellHooks& h = shellHooks();
  h.restore_last_run = [] {
    run::RunDefinition def;
    std::string name(8, ' ');
    tabledb::DAGETC("RUN NAME", name);
    def.name = name;
    int32_t st = 0;
    if (run::findRun(name) > 0) run::KDRUNR("GET", def, st);
    // The VTF options of a reopened database are those saved with its last run.
    if (st == 0 && run::currentRun().stateRecord > 0) run::restoreVtfOptions(run::runState(), run::vtfOptions());
  };
  h.reload_environment = [] {
    int32_t st = 0;
    run::KDGENV("NON", false, st);
  };
  // The run blocks go back only into the record of the run they belong to:
  // a dialog that made another run current without reading it, or a run
  // command that changed the blocks and failed, leaves the records as they are.
  h.save_run_state = [] {
    int32_t st = 0;
    const run::CurrentRun& c = run::currentRun();
    if (c.record > 0 && c.record == c.stateRecord) run::KDRESV("PUT", c.record, st);
  };
  run::PointCheckServices& p = run::pointCheckServices();
  p.memberData = [](int32_t member, int32_t& points, int32_t& type, int32_t& internal) {
    KDMEMT(member, points, type, internal);
  };
  p.appendRunList = [](std::string_view code, int32_t record, std::span<const int32_t> a, int32_t& status) {
    KDRUNA(code, record, a, static_cast<int32_t>(a.size()), status);
  };
  p.shellThickness = [](int32_t internal, std::span<float> t, float& mean, int32_t& count, int32_t& status) {
    KDELTH2(internal, t, mean, count, status);
  };
  run::installPointChecks();
  install_stored_results();
  install_result_directories();
}

}  // namespace app
