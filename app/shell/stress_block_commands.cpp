// The stress-block commands. Their data lives in the stress-block tables of
// the model directory, in the external-load list and in named settings.

#include "app/shell/stress_block_commands.h"

#include <array>
#include <string>
#include <vector>

#include "fatigue/run/records/records.h"
#include "fatigue/run/sblock/sblock.h"
#include "app/shell/shell_services.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace app {

// The first five texts have a method in SetDetMethod_Int; the last three end there in warnings 1,
// 2 and 3. A text added here needs a case there too, or it also ends in warning 3.
const ui::LuCbkTable& KDCLCOM_table() {
  static const ui::LuCbkTable t{"KDCLCOM",
                                {{"Sel+Fat+Det+Wei+Acc"},
                                 {"Sel+Fat+Det+Dam+Acc"},
                                 {"Sel+Fat+Det+Str+Acc"},
                                 {"Sel+Fat+Det+Max+Acc"},
                                 {"Sel+Fat+Det+Equ+Acc"},
                                 {"Sel+Fat+Sto+Acc"},
                                 {"Sel+Fat+Non+Acc"},
                                 {"Sel+Fat+STm+Acc"}}};
  return t;
}

// CreateLTD_Int returns 0 at once for a text that is not listed here, so a new action needs an
// entry as well as a branch. The names beside an action are the exchange keys its branch reads.
const ui::LuCbkTable& KDLTDCreate_table() {
  static const ui::LuCbkTable t{"KDLTDCreate",
                                {{"Cre+Lng+Upd"},
                                 {"Cre+Lng+Wei+Acc", {"DstName", "DstDescr", "DstType", "WeibH", "WN0"}},
                                 {"Cre+Lng+His+Acc"},
                                 {"LngTrmDst+Fil"}}};
  return t;
}

const ui::LuCbkTable& KDSBMDefPar_table() {
  static const ui::LuCbkTable t{"KDSBMDefPar",
                                {{"Def+SDP+Upd"}, {"Def+SDP+Acc", {"DefWbShaPar", "DefWbNCyc", "DefNStrsBlck"}}}};
  return t;
}

// Unlike the creation table, a text missing here is an error: AssignLTD_Int calls AINTRY(1) and
// returns 1.
const ui::LuCbkTable& KDLTDAssign_table() {
  static const ui::LuCbkTable t{"KDLTDAssign",
                                {{"Ass+Lng+Upd"},
                                 {"Ass+Lng+ELo+Upd", {"DstExtLoa"}},
                                 {"Ass+Lng+Sho+Upd"},
                                 {"Ass+Lng+Acc", {"DstExtLoa", "DstFatLoa", "DstLngTrm", "StrsBlck"}},
                                 {"ExtLoa+Fil"},
                                 {"FatLoa+Fil"}}};
  return t;
}

namespace {

constexpr int32_t kNameWidth = 12;

// The value starts at 0, so that is what the caller gets if DAGERC leaves it unset; no error is
// passed on.
float realSetting(std::string_view key) {
  float v = 0;
  tabledb::DAGERC(key, v);
  return v;
}

int32_t intSetting(std::string_view key) {
  int32_t v = 0;
  tabledb::DAGEIC(key, v);
  return v;
}

// The string is made width blanks long before the read. The result may carry trailing blanks, so
// callers trim it before comparing, and they must check the status themselves.
std::string text(std::string_view key, int32_t width, int32_t& status) {
  std::string v(static_cast<std::size_t>(width), ' ');
  ui::XSGTXT(key, v, status);
  return v;
}

// The directory switch of a command: KDDIRE on entry, KDDIRX on every
// return; a failing return gives status 1 unless one was set before.
class ModelDirectory {
 public:
  // The guard keeps a reference to status, so the variable must be declared before the guard and
  // outlive it. Callers test status straight after construction, because a constructor without
  // exceptions has no other way to report a failed entry.
  explicit ModelDirectory(int32_t& status) : status_(status) { KDDIRE(saved_, status); }
  // KDDIRX gets its own status so that a successful exit cannot wipe out an error that the command
  // has already set.
  ~ModelDirectory() {
    int32_t st = 0;
    KDDIRX(saved_, st);
    if (st != 0 && status_ == 0) {
      ui::AINTRY(1);
      status_ = 1;
    }
  }
  // A copy would run KDDIRX a second time for a single KDDIRE.
  ModelDirectory(const ModelDirectory&) = delete;
  ModelDirectory& operator=(const ModelDirectory&) = delete;

 private:
  int32_t& status_;
  int32_t saved_ = 0;
};

// Looks the action up by exact text and stores the check type together with its method. For
// example, Sel+Fat+Det+Max+Acc stores SBM_DETERMINISTIC and "Stress Block Max Stress" and returns
// 0. An action without a method changes no setting, gives a warning and returns 1.
int32_t SetDetMethod_Int(const std::string& act) {
  static const std::array<std::pair<const char*, const char*>, 5> kMethods = {{
      {"Sel+Fat+Det+Wei+Acc", "Weibull Combination"},
      {"Sel+Fat+Det+Dam+Acc", "Stress Block Damage Combination"},
      {"Sel+Fat+Det+Str+Acc", "Stress Block Load Combination"},
      {"Sel+Fat+Det+Max+Acc", "Stress Block Max Stress"},
      {"Sel+Fat+Det+Equ+Acc", "Stress Block Equivalent Stress"},
  }};
  for (const auto& [text, method] : kMethods) {
    if (act != text) continue;
    tabledb::DACHTC("FATIGUE CHECK", "SBM_DETERMINISTIC");
    tabledb::DACHTC("FATIGUE CHK METH", method);
    base::MSGPUT(std::string("Fatigue check type is set to ........ : ") + "SBM_DETERMINISTIC");
    base::MSGPUT(std::string("Fatigue check method is set to ...... : ") + method);
    base::MSGUSE(0);
    return 0;
  }
  if (act == "Sel+Fat+Sto+Acc") {
    KDWARN(1, act, "SetDetMethod_Int");
  } else if (act == "Sel+Fat+Non+Acc") {
    KDWARN(2, act, "SetDetMethod_Int");
  } else {
    KDWARN(3, act, "SetDetMethod_Int");
  }
  return 1;
}

void fillDistributions(int32_t& status) {
  int32_t n = 0;
  run::CountLTD_Int(n);
  // No distributions is not an error: the key is cleared, so no old list remains, and status stays
  // as it was.
  if (n < 1) {
    int32_t st = 0;
    ui::AIUNDF("LngTrmDst", st);
    return;
  }
  std::vector<std::string> names;
  run::ListLTDNames_Int(n, names);
  // The key may hold the integer that the creation put there.
  int32_t st = 0, stored = 0;
  ui::AIUNDF("LngTrmDst", st);
  ui::XSPTVC("LngTrmDst", names, static_cast<int32_t>(names.size()), stored, status);
  if (status != 0) status = 1;
}

// Serves the dialog's update, its list fill and both accept buttons. The model directory is
// entered before any branch runs, since the distributions are looked up and stored there, and the
// guard leaves it on each return.
int32_t CreateLTD_Int(const std::string& act) {
  if (ui::LuCbkTableIndex(KDLTDCreate_table(), act) < 0) return 0;
  int32_t status = 0;
  ModelDirectory dir(status);
  if (status != 0) return status;
  if (act == "Cre+Lng+Upd") {
    // The defaults are offered only while there is no distribution yet; otherwise the dialog's
    // values are left alone.
    if (run::HasLTDAddr_Int()) return 0;
    ui::XSPREA("WeibH", realSetting("WEIBULL SHAPE PA"), status);
    if (status == 0) ui::XSPREA("WN0", realSetting("WEIBULL NUM CYCL"), status);
    if (status != 0) status = 1;
    return status;
  }
  // A histogram chosen as the type is not stored as a Weibull distribution
  // when the dialog is accepted by its first button, as at the line-mode
  // prompt.
  std::string type(24, ' ');
  // For actions other than Cre+Lng+Wei+Acc the type is never read and stays blank with tst at 0,
  // so the comparison with Histogram below fails and the fill goes on to its own branch.
  int32_t tst = 0;
  if (act == "Cre+Lng+Wei+Acc") ui::XSGALT("DstType", type, tst);
  if (act == "Cre+Lng+His+Acc" || (tst == 0 && run::trimmedName(type) == "Histogram")) {
    KDWARN(1, "Cre+Lng+His+Acc", "CreateLTD_Int");
    return 0;
  }
  if (act == "LngTrmDst+Fil") {
    fillDistributions(status);
    return status;
  }
  // One status per read keeps a later success from hiding an earlier failure.
  int32_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  const std::string name = text("DstName", kNameWidth, s1);
  const std::string descr = text("DstDescr", 72, s2);
  float shape = 0, cycles = 0;
  ui::XSGREA("WeibH", shape, s3);
  ui::XSGREA("WN0", cycles, s4);
  // Assigning status as well as returning 1 matters: the guard's destructor then sees an error
  // already set and does not call AINTRY itself. A blank name is refused here, before anything is
  // stored.
  if (s1 != 0 || s2 != 0 || s3 != 0 || s4 != 0 || run::trimmedName(name).empty()) return status = 1;
  if (base::refuse_stored_name("Long-term stress distribution", name)) return status = 1;
  int32_t address = 0;
  run::FindOrNewLTD_Int(name, address, status);
  if (status != 0 || address <= 0) return status = 1;
  run::PutLTD_Int(address, name, descr, shape, cycles);
  // The address is added only if the name has none listed, so storing again under a listed name
  // makes no second entry.
  if (run::FindLTDAddr_Int(name) == 0) run::AddLTDAddr_Int(name, address, status);
  // This puts an integer under the key that otherwise holds the list of names, which is why
  // fillDistributions clears the key before storing the names.
  if (status == 0) ui::XSPINT("LngTrmDst", 1, status);
  if (status != 0) status = 1;
  return status;
}

// The update copies the three settings into the dialog and the accept copies them back. Each step
// runs only while status is 0, so the first failure ends the chain; settings stored before it keep
// their new values.
int32_t DefSBMPar_Int(const std::string& act) {
  int32_t status = 0;
  if (act == "Def+SDP+Upd") {
    ui::XSPREA("DefWbShaPar", realSetting("WEIBULL SHAPE PA"), status);
    if (status == 0) ui::XSPREA("DefWbNCyc", realSetting("WEIBULL NUM CYCL"), status);
    if (status == 0) ui::XSPINT("DefNStrsBlck", intSetting("NUM STRESS BLCKS"), status);
    return status;
  }
  if (ui::LuCbkTableIndex(KDSBMDefPar_table(), act) < 0) return 0;
  float shape = 0, cycles = 0;
  int32_t blocks = 0;
  ui::XSGREA("DefWbShaPar", shape, status);
  // DACHRC returns true on success, the reverse of the status convention here, hence the
  // conversion to 0 or 1.
  if (status == 0) status = tabledb::DACHRC("WEIBULL SHAPE PA", shape) ? 0 : 1;
  if (status == 0) ui::XSGREA("DefWbNCyc", cycles, status);
  if (status == 0) status = tabledb::DACHRC("WEIBULL NUM CYCL", cycles) ? 0 : 1;
  if (status == 0) ui::XSGINT("DefNStrsBlck", blocks, status);
  if (status == 0) status = tabledb::DACHIC("NUM STRESS BLCKS", blocks) ? 0 : 1;
  if (status == 0) return 0;
  ui::AINTRY(1);
  return 1;
}

// Gives the slot counted from 1, with 0 for an unknown name. A match at index 2 gives slot 3, so
// callers subtract 1 before indexing. Both names are trimmed because the one from the dialog is
// padded to 12 characters.
int32_t slotOf(std::string_view name) {
  const std::string n = run::trimmedName(name);
  for (int32_t i = 0; i < 6; ++i) {
    if (run::trimmedName(run::FatigueLoadNames[i]) == n) return i + 1;
  }
  return 0;
}

// Links an external load's slot to a new fatigue load that refers to the chosen distribution.
// Input is checked first, then the old assignment is noted, the new one is stored, and the old one
// is deleted last.
int32_t storeAssignment() {
  int32_t s1 = 0, s2 = 0, s3 = 0, s4 = 0, load = 0, blocks = 0;
  ui::XSGINT("DstExtLoa", load, s1);
  const std::string fatigue = text("DstFatLoa", kNameWidth, s2);
  const std::string ltdName = text("DstLngTrm", kNameWidth, s3);
  ui::XSGINT("StrsBlck", blocks, s4);
  // Zero stress blocks is accepted; only a negative number is refused.
  if (s1 != 0 || s2 != 0 || s3 != 0 || s4 != 0 || blocks < 0) {
    ui::AINTRY(1);
    return 1;
  }
  int32_t status = 0;
  ModelDirectory dir(status);
  if (status != 0) return status;
  // The distribution is found by its key in the model directory, so that
  // one stored by an earlier session is found too.
  const int32_t ltd = run::FindLTDByKey_Int(ltdName);
  const int32_t slot = slotOf(fatigue);
  if (ltd <= 0 || slot == 0) {
    ui::AINTRY(1);
    return status = 1;
  }
  const run::ExternalLoadEntry* entry = run::FindExtLoad(load);
  // A load that is not in the list gives factor 0 instead of stopping the command.
  const float factor = entry != nullptr ? entry->values[static_cast<std::size_t>(slot - 1)] : 0.0f;
  // The slot's earlier assignment is replaced, not left behind.
  int32_t rec = 0;
  bool found = false;
  run::FindExtLoadRec_Int(load, rec, found);
  int32_t old = 0;
  // Without a record for this load, old stays 0 and nothing is deleted at the end.
  if (found) {
    int32_t id = 0, nsb = 0;
    std::array<int32_t, 6> slots{};
    run::GetExtLoadRec_Int(rec, id, slots, nsb);
    old = slots[static_cast<std::size_t>(slot - 1)];
  }
  int32_t flo = 0;
  // The fatigue load must exist before the external load record can refer to it. If linking fails,
  // the new fatigue load is deleted again so that it is not left without an owner, and the old one
  // has not been touched by then.
  run::NewFatLoad_Int(fatigue, factor, ltd, flo, status);
  if (status == 0) run::PutExtLoadRec_Int(load, flo, slot, blocks, status);
  if (status != 0) {
    if (flo > 0) run::DeleteFatLoad_Int(flo);
    ui::AINTRY(1);
    return status = 1;
  }
  // Deletion waits until the record refers to the new load. The comparison with flo keeps the load
  // just stored from being deleted if both are the same record.
  if (old > 0 && old != flo) run::DeleteFatLoad_Int(old);
  return status;
}

// The ELOASS table: fatigue load, distribution and acceleration factor.
int32_t defineAssignmentTable(int32_t& table) {
  int32_t st = 0;
  // Drops any table left from an earlier print. On a first print there may be none, so this status
  // is reset before the definition.
  base::PTRTAB("ELOASS", st);
  bool existed = false;
  st = 0;
  base::PTDTAB("ELOASS", 4, table, existed, st);
  if (st != 0) return st;
  base::PTTNAM(table, "Print of assignment to external loads", st);
  base::PTBREC(table, st);
  base::PTDFLD(table, 1, 1, "Fatigue load", "Fatigue load", "A", st);
  base::PTFATT(table, 1, 1, 16, 0, st);
  base::PTDFLD(table, 1, 2, "Long Term Distr.", "Long term distribution", "A", st);
  base::PTFATT(table, 1, 2, 18, 0, st);
  base::PTDFLD(table, 1, 3, "Accel. Factor", "Acceleration Factor", "F", st);
  base::PTFATT(table, 1, 3, 12, 4, st);
  base::PTEREC(table, st);
  base::PTETAB(table, st);
  return st;
}

// Fills the three fields in the order set by defineAssignmentTable and then ends the row with
// PTPEND. A failing field skips the rest, so an incomplete row is not ended.
int32_t row(int32_t table, std::string_view a, std::string_view b, float f) {
  int32_t st = 0;
  base::PTPCVA(table, 1, 1, a, st);
  if (st == 0) base::PTPCVA(table, 1, 2, b, st);
  if (st == 0) base::PTPRVA(table, 1, 3, f, st);
  if (st == 0) base::PTPEND(table, st);
  return st;
}

int32_t printLoad(int32_t table, const run::ExternalLoadEntry& e) {
  int32_t st = 0;
  base::PTATXT(table, 7, 0, st);
  if (st != 0) return st;
  int32_t rec = 0, id = 0, blocks = 0;
  bool found = false;
  std::array<int32_t, 6> slots{};
  run::FindExtLoadRec_Int(e.id, rec, found);
  // Without a record the slots stay 0 and each marked fatigue load is shown as default below.
  if (found) run::GetExtLoadRec_Int(rec, id, slots, blocks);
  base::PTWLIN(table, "External load          : " + std::to_string(e.id), st);
  // A load with no assignment shows the default number of stress blocks.
  const std::string count =
      found ? std::to_string(blocks) : std::to_string(intSetting("NUM STRESS BLCKS")) + " (default)";
  // With a record the stored number is shown even if it is 0; without one, a setting of 20 would
  // appear as "20 (default)".
  if (st == 0) base::PTWLIN(table, "Number of stress blocks: " + count, st);
  int32_t mode = 2;
  if (st == 0) base::PTPAGE(table, mode, st);
  for (std::size_t i = 0; i < 6 && st == 0; ++i) {
    // Slots whose mark is 0 are left out of the print.
    if (e.marks[i] == 0) continue;
    // An assigned slot shows the name, distribution and factor held in its fatigue load record; an
    // unassigned one shows the load list's own name and factor with the word default.
    if (found && slots[i] != 0) {
      std::string name, ltdName, descr;
      float factor = 0, shape = 0, cycles = 0;
      int32_t ltd = 0;
      run::GetFatLoad_Int(slots[i], name, factor, ltd);
      run::GetLTD_Int(ltd, ltdName, descr, shape, cycles);
      st = row(table, name, ltdName, factor);
    } else {
      st = row(table, run::FatigueLoadNames[i], "default", e.values[i]);
    }
  }
  if (st == 0) base::PTWLIN(table, " ", st);
  return st;
}

int32_t printAssignments() {
  int32_t unit = 0, dir = 0;
  std::string dname;
  tabledb::DSDIRI(2, unit, dir, dname);
  // Unless DSDIRI gives back directory 2, nothing is printed and the command still returns 0.
  if (dir != 2) return 0;
  int32_t status = 0;
  ModelDirectory model(status);
  if (status != 0) return 1;
  // Until a print destination is chosen the print goes to the screen, the
  // initial destination of the settings.
  if (base::PTPREP() == 0) {
    int32_t device = 0, dst = 0;
    base::PTSDEV("SCREEN", device, dst);
    base::PTPREP();
  }
  int32_t table = 0, st = defineAssignmentTable(table);
  if (st == 0) base::PTSTAB("ELOASS", table, st);
  if (st != 0) return status = 1;
  const std::vector<run::ExternalLoadEntry>& loads = run::ExtLoads();
  if (!loads.empty()) {
    base::PTWLIN(table, "Current assignments", st);
    if (st == 0) base::PTWLIN(table, "**********************************", st);
    if (st == 0) base::PTWLIN(table, " ", st);
  } else {
    base::PTWLIN(table, "* No assignments has been made.", st);
  }
  for (const run::ExternalLoadEntry& e : loads) {
    // PTUSTP is asked before each load, so a long print can end between two loads; the check after
    // the loop turns such an end into status 1.
    if (st != 0 || base::PTUSTP()) break;
    st = printLoad(table, e);
  }
  if (st == 0 && base::PTUSTP()) st = 1;
  int32_t rst = 0;
  // The table is removed after a failed print too, with a separate status so that the removal
  // cannot change the result.
  base::PTRTAB("ELOASS", rst);
  return status = st == 0 ? 0 : 1;
}

// The external load last chosen in the assignment dialog. The list fills
// run with an empty exchange buffer, so the fill of the fatigue loads takes
// the load from here and lists the chosen load's fatigue loads, not the
// first load's.
struct AssignDialog {
  int32_t chosenLoad = 0;
};

// The static object lives as long as the process, so the choice carries over from one callback to
// the next. Its load is 0 until an update sets it.
AssignDialog& assignDialog() {
  static AssignDialog d;
  return d;
}

int32_t AssignLTD_Int(const std::string& act) {
  if (ui::LuCbkTableIndex(KDLTDAssign_table(), act) < 0) {
    ui::AINTRY(1);
    return 1;
  }
  if (act == "Ass+Lng+Upd") {
    int32_t st = 0;
    // With no external loads, the key and the remembered choice are left as they are, and the
    // update still succeeds.
    if (!run::ExtLoads().empty()) {
      assignDialog().chosenLoad = run::ExtLoads().front().id;
      ui::XSPINT("DstExtLoa", assignDialog().chosenLoad, st);
    }
    return 0;
  }
  if (act == "Ass+Lng+ELo+Upd") {
    int32_t st = 0, load = 0;
    ui::XSGINT("DstExtLoa", load, st);
    // Without a value the first listed load is taken, as the fill does.
    if (st != 0 && !run::ExtLoads().empty()) load = run::ExtLoads().front().id;
    // The choice is remembered only after the selection succeeds, so a failure keeps the previous
    // load.
    run::SelectExtLoad_Int(st);
    if (st != 0) return 1;
    assignDialog().chosenLoad = load;
    return 0;
  }
  if (act == "Ass+Lng+Sho+Upd") return printAssignments();
  if (act == "Ass+Lng+Acc") return storeAssignment();
  // The fills of the assignment dialog's lists of external and fatigue
  // loads; an empty list is no error.
  if (act == "ExtLoa+Fil") {
    int32_t st = 0;
    run::ListExtLoads_Int(st);
    return 0;
  }
  if (act == "FatLoa+Fil") {
    int32_t st = 0, given = 0;
    ui::XSGINT("DstExtLoa", given, st);
    // The remembered load is used only when the exchange holds none and the load is still in the
    // list. If 7 was chosen and the buffer is empty, 7 is put back before the selection runs.
    if (st != 0 && run::FindExtLoad(assignDialog().chosenLoad) != nullptr)
      ui::XSPINT("DstExtLoa", assignDialog().chosenLoad, st);
    // A missing key is no error here, so its status is cleared and the selection alone decides the
    // result.
    st = 0;
    run::SelectExtLoad_Int(st);
    return st == 0 ? 0 : 1;
  }
  return 0;
}

}  // namespace

// These four entries trim the action, because the routines above compare whole texts and a padded
// one would match nothing. The action itself is left unchanged, and status is overwritten on each
// call.
void KDCLCOM(std::string& action, int32_t& status) { status = SetDetMethod_Int(run::trimmedName(action)); }
void KDLTDCreate(std::string& action, int32_t& status) { status = CreateLTD_Int(run::trimmedName(action)); }
void KDSBMDefPar(std::string& action, int32_t& status) { status = DefSBMPar_Int(run::trimmedName(action)); }
void KDLTDAssign(std::string& action, int32_t& status) { status = AssignLTD_Int(run::trimmedName(action)); }

}  // namespace app
