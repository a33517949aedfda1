// KDVTFF: a run's element fatigue results written to a VTF file, from the
// stored results or while the run goes; the entry points the element
// driver calls during a run.

#include <algorithm>
#include <unordered_map>

#include "app/print/common/common.h"
#include "app/print/vtf/vtf.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/run/work/work.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/vtf/vtf.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace print {

namespace {

// What the calls of one run share.
struct RunInView {
  std::string name;        // 8, right-justified
  std::string message;     // left-adjusted, for the messages
  // Zero or less means that no run of this name exists; KDVTFF stops on that before it touches the
  // file.
  int32_t record = -1;
  std::string points = std::string(12, ' ');  // RUN.FCP
  float designLife = 0;    // RUN.DFL
  bool hotspots = false;
};

// Collects what the export needs to know of its run. While a run is going the name is that of the
// current run; for a stored run it is the one chosen for printing, brought to the 8 characters,
// right-justified, under which runs are looked up.
RunInView runInView(bool during) {
  const run::VtfOptions& o = run::vtfOptions();
  RunInView v;
  v.name = during ? run::currentRun().name : run::rightJustified(padded(trimmed(o.runPrinted), 8));
  v.message = trimmed(v.name);
  // Run records are looked up in directory 2; the keeper puts the caller's directory back on
  // return.
  run::KeepDirectory keep;
  run::enterDirectory(2);
  const RunFields f = runByName(v.name);
  v.record = f.record;
  v.points = padded(trimmed(f.points), 12);
  v.designLife = f.designLife;
  // Either field marks a hotspot run, the points checked or the type of check.
  v.hotspots = trimmed(f.points) == "HOTSPOTS" || trimmed(f.check) == "HOTSPOT";
  return v;
}

// The element's number of result points and their stress points.
struct ElementPoints {
  int32_t type = 0, npnt = 1;
  std::vector<int32_t> list{1};
};
// Finds the positions at which the element has results, from its type, its stress points and the
// side checked. If the table cannot be resolved the defaults stand: one position, stress point 1.
ElementPoints elementPoints(int32_t member, std::string_view points) {
  static respdata::TableIds mem("MEM", {"MEM.TYP", "MEM.NSP"});
  ElementPoints e;
  if (!mem.resolve()) return e;
  e.type = respdata::get_int(mem.tab(), member, mem[0]);
  int32_t surf = 0, nsp = std::max(respdata::get_int(mem.tab(), member, mem[1]), 1), npnt = 0;
  int32_t list[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  run::KDETSP(points, e.type, surf, run::runState().textAt(run::kTextCheckSide), nsp, npnt, list);
  e.npnt = std::max(npnt, 1);
  // The list is cut to the 32 places of the array but npnt is not, so a caller must compare npnt
  // with its own limit before using it, as KDVTFF does.
  e.list.assign(list, list + std::min(e.npnt, 32));
  return e;
}

// K-factors and thickness factors of the element in this run, from its
// usage record; false when it has none.
struct UsageFactors {
  float k[3] = {0, 0, 0};
  std::array<float, 10> thickness{};
};
// Reads the usage rows of the whole run in one pass and files them by element name, so that the
// export can look up an element without searching the table again. The result is false when the
// table cannot be resolved. A table without rows gives true with empty set.
bool usageFactors(int32_t run, std::string_view member, std::unordered_map<std::string, UsageFactors>& cache,
                  bool& empty) {
  static respdata::TableIds use("USE", {"USE.RUN", "USE.MEM", "USE.SCF", "USE.THC"});
  (void)member;
  cache.clear();
  empty = true;
  if (!use.resolve()) return false;
  // The run's rows are in its usage directory.
  const respdata::TableIn t = run::usageTable(run, use.tab());
  const int32_t count = respdata::record_count(t);
  empty = count == 0;
  int32_t rec = tabledb::JNOADR;
  for (int32_t i = 0; i < count; ++i) {
    rec = respdata::next_record(t, rec, tabledb::JALLNX);
    if (rec <= 0) break;
    // Rows of other runs are passed over. The table can therefore have rows while nothing is
    // stored for this run; the lookup by element then reports that.
    if (respdata::get_int(t, rec, use[0]) != run) continue;
    UsageFactors f;
    const std::vector<float> scf = respdata::get_reals(t, rec, use[2], 3);
    const std::vector<float> thc = respdata::get_reals(t, rec, use[3], 10);
    // A row with fewer than 3 K-factors or 10 thickness factors leaves the rest at 0. A second row
    // for the same element replaces the first.
    for (std::size_t j = 0; j < 3 && j < scf.size(); ++j) f.k[j] = scf[j];
    for (std::size_t j = 0; j < 10 && j < thc.size(); ++j) f.thickness[j] = thc[j];
    cache[trimmed(respdata::get_text(t, rec, use[1], 8))] = f;
  }
  return true;
}

// Sets the writer's flag for shells. It is cleared first, as the writer state is shared between
// exports, and the search ends at the first shell found.
void shellsOfRun(int32_t record) {
  static respdata::TableIds runIds("RUN", {"RUN.MEM"});
  static respdata::TableIds mem("MEM", {"MEM.TYP"});
  display::VtfWriterState& s = display::vtfWriterState();
  s.shellsPresent = false;
  if (!runIds.resolve() || !mem.resolve() || record <= 0) return;
  for (int32_t e : respdata::dyn_ints(runIds.tab(), record, runIds[0], 1 << 24))
    if (e > 0 && display::vtfShellType(respdata::get_int(mem.tab(), e, mem[0]))) {
      s.shellsPresent = true;
      return;
    }
}

// Hands the choices of the dialog to the writer, padded to fixed widths. It has to run before
// KDVTFH begins the file, since the writer takes its selections from this state.
void writerSelections(const RunInView& v) {
  const run::VtfOptions& o = run::vtfOptions();
  display::VtfWriterState& s = display::vtfWriterState();
  s.runName = padded(v.message, 8);
  s.runText = padded(v.message, 13);
  s.longTermMode = o.longTerm;
  s.newFileRequest = o.newFile;
  s.surface = padded(trimmed(run::runState().textAt(run::kTextCheckSide)), 8);
  s.waveDirectionText = padded(o.directionLabel, 8);
  s.resultKind = o.resultKind;
}

// Completes the export (result sets, geometry block, the file moved or
// closed); gives it up on a failure.
void complete(const RunInView& v, int32_t& status) {
  const run::VtfOptions& o = run::vtfOptions();
  display::VtfWriterState& s = display::vtfWriterState();
  const std::string kind(display::vtfTrim(v.points));
  const std::string surf = trimmed(s.surface);
  // Two surfaces are written for point results on two-layer elements, unless the points lie in the
  // middle plane or one side alone was checked.
  const bool two = o.pointResults && s.twoLayers && kind != "MID-PLAN" && kind != "MEMBRANE" && surf != "BOTTOM" &&
                   surf != "TOP";
  const int32_t surfaces = two ? 2 : 1;
  // Surface numbers start at 2. With one surface the loop runs once, for 2, or for 3 when the top
  // side was checked; with two it runs for 2 and 3.
  for (int32_t p = 2; p <= surfaces + 1; ++p) {
    display::KDVTFS(surf == "TOP" && !two ? 3 : p, padded(kind, 12), status);
    if (status != 0) {
      display::vtfAbort();
      return;
    }
  }
  status = display::vtfCommit();
  if (status != 0) {
    base::MSGPUT("The VTF file");
    base::MSGATX(1, trimmed(s.fileName));
    base::MSGATX(1, "cannot be completed; it is left as it was.");
    base::MSGUSE(2);
  }
}

// The cycles and damages per sea state of the elements FIRST..END-1 of an
// export, read together.
struct SeaStateBatch {
  static constexpr std::size_t kElements = 256;
  // Both start at 0, so the first element of an export already lies outside the batch and causes
  // the first read.
  std::size_t first = 0, end = 0;
  run::SeaStateResults results;
  std::vector<std::array<int32_t, 3>> points;
  void read(const std::vector<int32_t>& elements, std::size_t from, int32_t run, std::string_view pointKind,
            bool cycles) {
    static respdata::TableIds mem("MEM", {"MEM.NAM"});
    first = from;
    end = std::min(elements.size(), from + kElements);
    points.clear();
    int32_t npnt = 1;
    run::KeepDirectory keep;
    run::enterDirectory(2);
    if (!mem.resolve()) {
      end = from;  // nothing read: every element is read alone
      return;
    }
    for (std::size_t i = first; i < end; ++i) {
      const int32_t member = elements[i];
      int32_t est = 0;
      const int32_t id = base::TXTOIN(trimmed(respdata::get_text(mem.tab(), member, mem[0], 8)), est);
      points.push_back({run, member, id});
      // The batch is read with one size for all its elements, that of the element with the most
      // positions. With elements of 4 and 8 positions, room is made for 8 per sea state, up to
      // kVtfMaxPositions.
      npnt = std::max(npnt, std::min(elementPoints(member, pointKind).npnt, display::kVtfMaxPositions));
    }
    run::readSeaStateResults(points, run::runEnvironment().nsea * npnt, cycles, results);
  }
  // Results are stored by place within the batch: element 300 of the list, in the batch starting
  // at 256, has index 44. The range is tested first, so found is not read outside it.
  bool has(std::size_t i) const { return i >= first && i < end && results.found[i - first] != 0; }
};

// Gives up the open export and sets the status in one call, so that the error exits of KDVTFF
// cannot leave a half-written file open.
void failExport(int32_t& status, int32_t code) {
  display::vtfAbort();
  status = code;
}

}  // namespace

// Writes the results of one run. Mode 1 begins the file and returns, after which the run delivers
// its elements through the hook installed below, and mode 3 completes that file. Other modes do
// the whole work here: begin, write each element from the stored results, complete. Status stays 0
// when output is off or the run is a hotspot run, as nothing is then to be written.
void KDVTFF(int32_t callCount, int32_t mode, int32_t component, int32_t parameter, bool last, int32_t& status) {
  run::VtfOptions& o = run::vtfOptions();
  display::VtfWriterState& s = display::vtfWriterState();
  status = 0;
  if (!o.output) return;
  if (mode == 3 && !display::vtfExportOpen()) {
    status = 1;  // nothing was begun, or it was given up
    return;
  }
  // A new file starts its block counts at 0. Mode 3 must not do this, because the counts then
  // belong to the file being completed.
  if (o.newFile && mode != 3) s.elementBlocks = s.resultBlocks = s.geometryCount = 0;
  const bool during = o.writeDuringNextRun;
  run::KeepDirectory keep;
  run::enterDirectory(2);
  const RunInView v = runInView(during);
  if (v.record <= 0) {
    compose({"Print of results to vtf file for run", v.message, ": The run does not exist"});
    base::MSGUSE(2);
    status = 1;
    return;
  }
  if (v.hotspots) {
    base::MSGPUT(" ");
    base::MSGPUT("MESSAGE: Print of fatigue results in ViewTech");
    base::MSGPUT("File (VTF) format is requested. However,");
    base::MSGPUT("hotspot fatigue check results are NOT");
    base::MSGPUT("printed to the VTF file since they can not be");
    base::MSGPUT("displayed in Quobel");
    base::MSGUSE(0);
    return;
  }
  if (!during) {
    // The run's own environment and saved state.
    status = readRunBack(v.name);
    if (status != 0) return;
  }
  if (mode != 3) {
    shellsOfRun(v.record);
    writerSelections(v);
    display::KDVTFH(v.points, status);
    if (status != 0) {
      display::vtfAbort();
      return;
    }
    display::vtfWriterState().resultsHeadPending = true;
    if (mode == 1) return;
    static respdata::TableIds runIds("RUN", {"RUN.MEM"});
    std::vector<int32_t> elements;
    if (runIds.resolve()) elements = respdata::dyn_ints(runIds.tab(), v.record, runIds[0], 1 << 24);
    std::erase_if(elements, [](int32_t e) { return e <= 0; });
    if (elements.empty()) {
      base::MSGPUT("Print of results to vtf file for run " + v.message + ": No elements found");
      base::MSGUSE(2);
      return failExport(status, -1);
    }
    // The long-term arrays are sized by the number of elements and made once, on the first
    // parameter.
    if (parameter == 1) {
      int32_t ast = 0;
      run::KDALL8(static_cast<int32_t>(elements.size()), ast);
      if (ast != 0) {
        base::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
        base::MSGATX(1, "Kdvtff");
        base::MSGUSE(2);
        return failExport(status, 2);
      }
    }
    // Kinds 7 to 10 show K-factors and thickness factors, which come from the usage table, so the
    // element loop reads no damages for them.
    const bool factorKinds = o.resultKind >= 7 && o.resultKind <= 10;
    std::unordered_map<std::string, UsageFactors> factors;
    if (factorKinds) {
      bool empty = true;
      usageFactors(v.record, "", factors, empty);
      if (empty) {
        compose({"Print of results to vtf file for run", v.message, ": The usage table is empty;",
                 "no thickness or K-factors can be written."});
        base::MSGUSE(2);
        return failExport(status, 1);
      }
    }
    display::progressMode() = "POS";
    display::progressStart();
    static respdata::TableIds mem("MEM", {"MEM.NAM"});
    mem.resolve();
    int64_t lastSize = -1;
    run::checkSettings().fatigueCheckPoints = trimmed(v.points);
    run::currentRun().record = v.record;
    // Kinds that need only the cycles and damages per sea state read them
    // for a batch of elements at a time; a point not found so is read
    // alone, as the other kinds are.
    const bool partKinds = o.pointResults && o.partDamage;
    const bool seaStatesOnly = !o.longTerm && !factorKinds &&
                               (partKinds ? o.resultKind >= 11 && o.resultKind <= 16
                                          : o.resultKind >= 1 && o.resultKind <= 3);
    // Stress cycles are shown by kinds 3 and 13; the others need the damages only.
    const bool cycles = o.resultKind == 3 || o.resultKind == 13;
    SeaStateBatch batch;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const int32_t member = elements[i];
      // With 256 elements to a batch the reads happen at elements 0, 256, 512 and so on. An
      // element the batch did not find goes on to KDVTFG below.
      if (seaStatesOnly && i >= batch.end) batch.read(elements, i, v.record, v.points, cycles);
      run::enterDirectory(2);
      const std::string name = trimmed(respdata::get_text(mem.tab(), member, mem[0], 8));
      const ElementPoints ep = elementPoints(member, v.points);
      // The damage and thickness arrays have a fixed number of places. More positions stop the
      // export rather than being dropped, as the file would otherwise look complete.
      if (ep.npnt > display::kVtfMaxPositions) {
        compose({"Print of fatigue results to VTF file: element", name, "has more than 10 check positions."});
        base::MSGPUT("The export is not completed.");
        base::MSGUSE(2);
        return failExport(status, 1);
      }
      run::PointCheckState& pc = run::pointCheckState();
      pc.object = member;
      int32_t est = 0;
      pc.pointId = base::TXTOIN(name, est);
      pc.elementName = padded(name, 12);
      run::checkWorkArrays().npnt = ep.npnt;
      const run::RunEnvironment& e = run::runEnvironment();
      // The first factor is widened before multiplying, so that a large environment does not
      // overflow 32 bits.
      const int64_t size = static_cast<int64_t>(e.ndirp) * e.nsea * e.nfrq * ep.npnt;
      // Allocates again only when the size changes. With 8 directions, 20 sea states and 30
      // frequencies, 4 positions give 19200 and 8 give 38400, so neighbouring elements of the same
      // type share the arrays.
      if (size != lastSize) {
        int32_t ast = 0;
        run::KDALL2(ast);
        if (ast == 0) run::KDALL4(ast);
        if (ast != 0) return failExport(status, ast);
        lastSize = size;
      }
      // Factors of 1 leave the results as they are for kinds that do not show factors; the factor
      // kinds replace them from the usage row.
      float k[3] = {1, 1, 1};
      std::array<float, 10> thickness;
      thickness.fill(1.0f);
      std::array<float, display::kVtfMaxPositions>& part = display::vtfPartDamage();
      int32_t st = 0;
      if (seaStatesOnly && batch.has(i)) {
        run::seaStateResultsOf(batch.results, i - batch.first);
        if (partKinds)
          for (int32_t p = 1; p <= ep.npnt && p <= display::kVtfMaxPositions; ++p) display::KDVTFR(p, part);
      } else if (!factorKinds) {
        display::KDVTFG(part, ep.npnt, st);
        if (st != 0) {
          compose({"Print of fatigue results to VTF file: the results of element", name,
                   "cannot be read back."});
          base::MSGPUT("The export is not completed.");
          base::MSGUSE(2);
          return failExport(status, st);
        }
        if (o.longTerm) {
          run::KDDSLT("GET", component, st);
          if (st != 0) {
            compose({"Print of fatigue results to VTF file: the long-term results of element", name,
                     "cannot be read back."});
            base::MSGPUT("The export is not completed.");
            base::MSGUSE(2);
            return failExport(status, st);
          }
        }
      } else {
        auto it = factors.find(name);
        if (it == factors.end()) {
          compose({"Print of fatigue results to VTF file: element", name, "has no usage record in the run."});
          base::MSGPUT("The export is not completed.");
          base::MSGUSE(2);
          return failExport(status, 1);
        }
        std::copy(it->second.k, it->second.k + 3, k);
        thickness = it->second.thickness;
      }
      display::KDVTFV(member, ep.npnt, v.points, parameter, static_cast<int32_t>(i) + 1, ep.list, v.designLife, part,
                      thickness, k, st);
      if (st != 0) return failExport(status, st);
      // The progress display is left out for runs of fewer than 200 elements.
      if (elements.size() > 199) display::KDPRGR(callCount, static_cast<int32_t>(i) + 1, static_cast<int32_t>(elements.size()));
    }
  }
  // Reached with the elements written by the loop above or, in mode 3, by the run itself.
  complete(v, status);
  if (status != 0) return;
  if (last) {
    compose({"Print of fatigue results to VTF file for run", v.message, "completed"});
    base::MSGUSE(0);
  }
}

// Connects the run to this module through function objects, so that the run code can write, feed,
// give up and report an export without calling the print code directly.
void installVtfRunHooks() {
  selection::longTermLevelsAccepted() = [](std::string_view action) {
    std::string a(action);
    int32_t st = 0;
    KDDVTF(a, st);
  };
  run::VtfRunHooks& h = run::vtfRunHooks();
  h.write = [](int32_t mode, int32_t callCount, bool last, int32_t& status) {
    // The hook takes the mode first and KDVTFF the call count first, so the two change places
    // here. Component and parameter are both 1 during a run.
    KDVTFF(callCount, mode, 1, 1, last, status);
  };
  h.element = [](int32_t member, int32_t points, std::span<const int32_t> list, std::span<const float> thickness,
                 const float kfactors[3], int32_t& status) {
    status = 0;
    // With no export open the element is passed over with status 0, so a run without VTF output,
    // or one whose export was given up, goes on. Completing in mode 3 then reports status 1.
    if (!display::vtfExportOpen()) return;
    std::array<float, display::kVtfMaxPositions>& part = display::vtfPartDamage();
    for (int32_t p = 1; p <= points && p <= display::kVtfMaxPositions; ++p) display::KDVTFR(p, part);
    const RunFields f = runAt(run::currentRun().record);
    display::KDVTFV(member, points, f.points, 1, 1, list, f.designLife, part, thickness, kfactors, status);
    if (status != 0) display::vtfAbort();
  };
  h.abort = [] { display::vtfAbort(); };
  h.progress = [](int32_t caseNumber, int32_t item, int32_t total) {
    // The first item of a case starts the display afresh.
    if (item == 1) {
      display::progressMode() = "ANA";
      display::progressStart();
    }
    display::KDPRGR(caseNumber, item, total);
  };
}

}  // namespace print
