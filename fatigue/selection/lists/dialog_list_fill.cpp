// The list callback of the selection, check-point, delete and display
// dialogs: "<list>+Fil" fills the list of that name in the exchange.

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_table_fields.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace selection {

namespace {

// Answers a dialog's request to fill a list by finding the list name in a fixed table and running
// the kind of filler that its row names. KDCLST is the entry; the callback table it searches is
// built from kLists in the same order, so the row number found there is also the index into
// kLists. A filler collects values in local vectors sized from the model or the run's environment,
// and the result is put into the exchange under the list's name. Where the environment is read,
// that has to come before its counts size a vector.
enum class Filler { Element, Run, Components, Points, Directions, HotspotPoints, ModelDirections, Environment };

// The meaning of sized_by depends on the filler: a table name for Element and Run rows, the KDGENV
// mode for Environment rows, and null where neither applies.
struct ListRow {
  const char* list;
  Filler filler;
  const char* code;
  int32_t width;
  const char* sized_by;  // the table whose record count sizes the buffer
};
constexpr ListRow kLists[] = {
    {"ElMat", Filler::Element, "Mat", 8, "MEM"},       {"ElTyp", Filler::Element, "Typ", 8, "MEM"},
    {"ElThc", Filler::Element, "Thc", 12, "MEM"},
    {"SnCrv", Filler::Element, "Snc", 16, "MEM"},      {"WNLine", Filler::Element, "Wnl", 30, "WNL"},
    {"AllWNLine", Filler::Element, "AWn", 30, "WNL"},  {"HotLst", Filler::Element, "Hot", 30, "HOT"},
    {"AllHot", Filler::Element, "AHt", 30, "HOT"},     {"RunHot", Filler::Element, "RHt", 30, "HOT"},
    {"ExeRuns", Filler::Run, "Exe", 8, "RUN"},         {"SavedExeRuns", Filler::Run, "SEx", 8, "RUN"},
    {"SavedLtrRuns", Filler::Run, "SEr", 8, "RUN"},    {"EleRuns", Filler::Run, "Ele", 8, "RUN"},
    {"HotRuns", Filler::Run, "Hot", 8, "RUN"},         {"SavedEleRuns", Filler::Run, "SEl", 8, "RUN"},
    {"SavedHotRuns", Filler::Run, "SHo", 8, "RUN"},    {"ElStrCmp", Filler::Components, "Str", 8, nullptr},
    {"HotStrCmp", Filler::Components, "Str", 8, nullptr}, {"ElStrPnt", Filler::Points, "", 0, nullptr},
    {"WavDirUseSRD", Filler::Directions, "WUS", 8, nullptr},
    {"WavDirRunSRD", Filler::Directions, "WRS", 8, nullptr},
    {"HotStrPnt", Filler::HotspotPoints, "", 12, nullptr},
    {"WavDir", Filler::ModelDirections, "", 8, nullptr},
    // The environment lists of the VTF dialogs: sized_by names the
    // environment read first, the model's ("NON") or the current run's ("GET").
    {"WavDirUse", Filler::Environment, "WaU", 0, "NON"},
    {"WavDirRun", Filler::Environment, "WaR", 0, "GET"},
    {"AngFrq", Filler::Environment, "Frq", 0, "GET"},
    {"SeaStates", Filler::Environment, "Sea", 0, "NON"},
    {"SeaWavDir", Filler::Environment, "SeW", 0, "GET"},
};

// Keeps the order of kLists, because KDCLST uses the position found among these actions as an
// index into kLists. The row "ElMat" gives the action "ElMat+Fil".
std::vector<ui::LuCbkAction> actions() {
  std::vector<ui::LuCbkAction> a;
  for (const ListRow& r : kLists) a.push_back({std::string(r.list) + "+Fil"});
  return a;
}

// A null table name gives 24, the size of the full stress-component set. Otherwise the result is
// the record count plus one: 12 records give 13, and an empty or unknown table still gives one
// slot, so the caller's vectors are never empty.
int32_t capacity_for(const char* table) {
  if (table == nullptr) return 24;
  ModelDirectory md(true);
  if (!md.ok()) return 1;
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(table, tab, fld, jdyn, st);
  int32_t n = 0;
  if (st == 0 && tab > 0) tabledb::DSNREC(tab, n);
  return n + 1;
}

// "ALL" and the wave directions in use ("WUS") or of the current run
// ("WRS", whose environment is read first).
void directions(const ListRow& r, int32_t& status) {
  int32_t st = 0;
  if (std::string_view(r.code) == "WRS") run::KDGENV("GET", false, st);
  const int32_t ndir = std::max<int32_t>(run::runEnvironment().ndir, 0);
  // One element more than the directions, so that the vectors have storage even when there are
  // none.
  std::vector<float> angles(static_cast<std::size_t>(ndir) + 1, 0.0f);
  std::vector<int32_t> ints(angles.size(), 0);
  int32_t n = 0;
  KDFENV(std::string_view(r.code) == "WRS" ? "WaR" : "WaU", ndir, n, angles, ints, st);
  // The extra slot takes "ALL". With four directions of which two have a positive probability, n
  // is 2, cap is 3 and the list reads "ALL", 0, 180.
  const int32_t cap = n + 1;
  std::vector<std::string> texts(static_cast<std::size_t>(cap));
  std::vector<int32_t> work(static_cast<std::size_t>(cap));
  // KDFLST reads count as the number of directions in angles and overwrites it with the number of
  // texts, so n has to be copied in first.
  int32_t count = n;
  KDFLST(r.code, cap, count, texts, angles, work, st, r.width);
  int32_t xst = 0, stored = 0;
  ui::XSPTVC(r.list, texts, count, stored, xst);
  status = 0;
}

// The wave directions of the model in degrees, in list order.
std::vector<float> model_directions() {
  std::vector<float> out;
  run::KeepDirectory keep;
  respdata::TableIds& f = run::envio::fwd();
  if (!run::enterDirectory(1) || !f.resolve()) return out;
  // Rounding to two decimals removes the noise of the conversion from radians, so 1.5707964 is
  // listed as 90. The result stays empty when the directory or the table cannot be reached, which
  // the caller turns into an undefined list.
  for (int32_t rec : run::envio::rows(f.tab()))
    out.push_back(std::round(respdata::get_real(f.tab(), rec, f[run::envio::kAng]) * run::kDegreesPerRadian * 100.0f) /
                  100.0f);
  return out;
}

}  // namespace

// The table is built on the first call and kept, so the returned reference stays valid.
const ui::LuCbkTable& KDCLST_table() {
  static const ui::LuCbkTable t{"KDCLST", actions()};
  return t;
}

void KDCLST(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDCLST_table(), act);
  if (row < 0) {
    base::MSGPUT("KDCLST List not known:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  const ListRow& r = kLists[row];
  int32_t st = 0;
  // KDFSPL writes its list into the exchange itself, so no buffer or count is needed here.
  if (r.filler == Filler::Points) {
    KDFSPL(st);
    return;
  }
  if (r.filler == Filler::Directions) {
    directions(r, status);
    return;
  }
  if (r.filler == Filler::Environment) {
    // The read must precede the sizing below, which takes its counts from the environment just
    // loaded.
    run::KDGENV(r.sized_by, false, st);
    const run::RunEnvironment& e = run::runEnvironment();
    const bool reals = std::string_view(r.code) != "Sea" && std::string_view(r.code) != "SeW";
    // One bound covers both real lists: with 4 directions and 3 frequencies, cap is 4 for either.
    // The lower limit of 1 keeps the vectors non-empty when the environment has nothing.
    const int32_t cap = std::max<int32_t>(reals ? std::max(e.ndir, e.nfrq) : e.nsea, 1);
    std::vector<float> rv(static_cast<std::size_t>(cap), 0.0f);
    std::vector<int32_t> iv(static_cast<std::size_t>(cap), 0);
    int32_t count = 0, xst = 0, stored = 0;
    KDFENV(r.code, cap, count, rv, iv, st);
    // A sea-state list whose chosen direction has no sea states does not end here: KDFENV returns
    // a single entry 0 for it, which is put into the exchange as it is.
    if (count <= 0) return ui::AIUNDF(r.list, xst);
    if (reals) ui::XSPRVC(r.list, rv, count, stored, xst);
    else ui::XSPIVC(r.list, iv, count, stored, xst);
    return;
  }
  if (r.filler == Filler::HotspotPoints) {
    const std::vector<std::string> texts = {"Hotspot", "1t/2", "3t/2"};
    int32_t xst = 0, stored = 0;
    ui::XSPTVC(r.list, texts, static_cast<int32_t>(texts.size()), stored, xst);
    return;
  }
  if (r.filler == Filler::ModelDirections) {
    const std::vector<float> degrees = model_directions();
    int32_t xst = 0, stored = 0;
    if (degrees.empty()) return ui::AIUNDF(r.list, xst);
    ui::XSPRVC(r.list, degrees, static_cast<int32_t>(degrees.size()), stored, xst);
    return;
  }
  // Element, Run and Components rows are left at this point; they share one text buffer and the
  // same handling of an empty result.
  const int32_t cap = capacity_for(r.sized_by);
  std::vector<std::string> texts(static_cast<std::size_t>(cap));
  int32_t count = 0;
  if (r.filler == Filler::Element) {
    // KDFLST takes both work vectors whatever the code, so they get the size of the texts.
    std::vector<float> reals(static_cast<std::size_t>(cap));
    std::vector<int32_t> work(static_cast<std::size_t>(cap));
    KDFLST(r.code, cap, count, texts, reals, work, st, r.width);
  } else if (r.filler == Filler::Run) {
    KDFRUN(r.code, cap, count, texts, st, r.width);
  } else {
    KDFTXT(r.code, r.width, cap, count, texts, st);
  }
  int32_t xst = 0;
  // An empty result removes the list's old content by marking it undefined. The callback's status
  // stays 0, since having nothing to list is a normal answer.
  if (count <= 0) {
    ui::AIUNDF(r.list, xst);
    return;
  }
  int32_t stored = 0;
  ui::XSPTVC(r.list, texts, count, stored, xst);
}

}  // namespace selection
