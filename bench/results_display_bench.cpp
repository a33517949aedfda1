// The fatigue results of one run drawn on the model (KDPCCR with "Max Usage
// Factor") for 100,000 element positions, 8 usage records on each of 12,500
// four-node shells, into a drawing on the recording device and into a
// PostScript plot file; beside them a plain walk of the same usage records
// through the table database in their sorted order, reading the fields that
// the drawing reads of each record. The ratios to the walk are printed at
// the end (goals: within 5 times on PostScript, 10 in the window). The
// recording device writes its record to /dev/null, so that the disc does
// not count; the PostScript
// file (a page a drawing) is written beside the model database under TMPDIR
// (or /tmp), both removed at the end; the screen (device 72) draws into the
// graphics window of the headless window system, its bitmap drawn by cairo.
//
// KELDAR_BENCH_KEEP=DIR draws once on each device instead of timing and
// keeps the record (DIR/results.rec), the plot file (DIR/results.ps), the
// window's bitmap (DIR/results.png) and what the window shows on the screen
// (DIR/results-screen.png), so that the pictures of two builds can be
// compared byte for byte.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "fatigue/run/records/records.h"
#include "app/shell/startup_registration.h"
#include "bench/times_reporter.h"
#include "display/results/results.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/drivers/winscreen/layer.h"
#include "platform/win/win.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tools/iface_gen.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 125, kRows = 100;  // 12,500 shells
constexpr int kPositions[8] = {1, 2, 4, 5, 6, 7, 9, 10};  // the corner points of a four-node shell
constexpr int32_t kRecords = kColumns * kRows * 8;
constexpr int32_t kRecordingDevice = 1, kPostScript = 90, kScreen = 72;

fs::path& folder() {
  static fs::path p;
  return p;
}

int32_t call(std::string_view callback, std::string_view action) {
  const ui::LuCbkEntry* e = ui::LuCbkFind(callback);
  if (e == nullptr) return -99;
  int32_t status = -9;
  ui::LuCbkCall(e->routine, action, status);
  return status;
}

int32_t fid(std::string_view key) {
  int32_t tab = 0, fld = 0, dyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, dyn, st);
  return key.find('.') == std::string_view::npos ? tab : fld;
}

iface_gen::TransferModel gridModel() {
  iface_gen::TransferModel t;
  t.model.ref = 1;
  auto node = [](int i, int j) { return j * (kColumns + 1) + i + 1; };
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kColumns; ++i) {
      t.model.coords[node(i, j)] = {static_cast<float>(i), static_cast<float>(j), 0.0f};
      t.nodeNames[node(i, j)] = 100000 + node(i, j);
    }
  int e = 0;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kColumns; ++i) {
      ++e;
      t.model.elements.push_back({e, e, 24, {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}, {}, {}, -1});
      t.elementMaterial[e] = 1;
    }
  t.materials[1] = {2.1e11f, 0.3f, 7850.0f, 0.02f, 1.2e-5f};
  t.cases = iface_gen::waveCases({0.0f}, {0.5f});
  return t;
}

// A model database with the grid transferred, a run "R1" of its elements
// and its 100,000 usage records; false when a step failed.
bool prepare() {
  const char* tmp = std::getenv("TMPDIR");
  folder() = fs::path(tmp != nullptr ? tmp : "/tmp") / ("results_bench_" + std::to_string(getpid()));
  fs::create_directories(folder());
  fs::current_path(folder());
  ::setenv("KELDAR_GRAPHICS_RECORD", "/dev/null", 1);  // the recording device, without the disc
  ui::set_interface_mode(ui::InterfaceMode::Line);
  app::KDINST();
  int32_t st = 0;
  ui::XSPTXT("Prefix", folder().string() + "/", st);
  ui::XSPTXT("Model", "MODEL", st);
  ui::XSPALT("Status", "New", st);
  ui::XSPTXT("Device", "Unknown", st);
  if (call("KDINIT", "Initiate+Acc") != 0) return false;
  if (!iface_gen::writeBytes((folder() / "GRID.KVN").string(), iface_gen::buildKvn(iface_gen::transferFile(gridModel()))))
    return false;
  call("KDFILE", "Fil+Ope+Upd");
  ui::XSPTXT("RifPrf", folder().string() + "/", st);
  ui::XSPTXT("RifNam", "GRID", st);
  ui::XSPTXT("LodSet", "WAVES", st);
  if (call("KDFILE", "Fil+Ope+Acc") != 0) return false;
  call("KDFILE", "Fil+Tra+Upd");
  ui::XSPINT("SupRef", 1, st);
  ui::XSPTXT("SupNam", "TOP", st);
  if (call("KDFILE", "Fil+Tra+Acc") != 0) return false;
  respdata::RSSDIR(2, st);
  // The run record and its usage records, as an executed run leaves them.
  const int32_t runTab = fid("RUN"), useTab = fid("USE"), memTab = fid("MEM");
  run::RunDefinition def;
  def.name = "R1";
  def.code = respdata::fit("STOCHASTIC", 16);
  run::KDRUNR("PUT", def, st);
  const int32_t run = run::findRun("R1");
  if (st != 0 || run <= 0) return false;
  std::vector<int32_t> members;
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(memTab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    members.push_back(rec);
  }
  if (members.size() != static_cast<std::size_t>(kColumns * kRows)) return false;
  respdata::dyn_store(runTab, run, fid("RUN.MEM"), std::span<const int32_t>(members));
  const int32_t fRun = fid("USE.RUN"), fFcp = fid("USE.FCP"), fMem = fid("USE.MEM"), fPos = fid("USE.POS"),
                fRea = fid("USE.REA"), fSrf = fid("USE.SRF"), fInt = fid("USE.INT");
  int32_t key = 0;
  for (const int32_t m : members) {
    const std::string name = respdata::get_text(memTab, m, fid("MEM.NAM"), 8);
    for (int p = 0; p < 8; ++p) {
      const int32_t u = respdata::create_row(useTab, st);
      if (u <= 0) return false;
      ++key;
      respdata::put_int(useTab, u, fRun, run);
      respdata::put_text(useTab, u, fFcp, "CORN-PNT", 8);
      respdata::put_text(useTab, u, fMem, name, 8);
      respdata::put_int(useTab, u, fPos, kPositions[p]);
      respdata::put_real(useTab, u, fRea, 0.001f * static_cast<float>(key % 1500));
      respdata::put_int(useTab, u, fSrf, 2);
      respdata::put_int(useTab, u, fInt, key);
    }
  }
  gdrawing::DWNDIS("3D", "KDDISP", st);
  const std::array<float, 6> window{-1.0f, 126.0f, -14.0f, 113.0f, -64.0f, 63.0f};
  gdrawing::DWSWIN("3D", "KDDISP", window, st);
  gdrawing::DWSDEV(1, st);
  return st == 0;
}

// One drawing of the results on device CODE; false when a step failed.
bool drawResults(int32_t code) {
  int32_t st = 0;
  gdrawing::DWSDEV(code, st);
  if (st != 0) return false;
  gdrawing::DWBDRW(st);
  if (st != 0) return false;
  gdrawing::DWBDIS("3D", "KDDISP", st);
  int32_t drawn = st;
  if (st == 0) display::KDPCCR(run::rightJustified("R1"), 0, {}, false, 0.5f, "ABOVE   ", 0.0f, {0, 0}, drawn);
  gdrawing::DWEDIS(st);
  gdrawing::DWEDRW(st);
  return drawn == 0 && st == 0;
}

void BM_ResultsDrawing(benchmark::State& state) {
  for (auto _ : state)
    if (!drawResults(kRecordingDevice)) state.SkipWithError("the results drawing failed");
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same drawing as pages of a PostScript plot file.
void BM_ResultsPostScript(benchmark::State& state) {
  for (auto _ : state)
    if (!drawResults(kPostScript)) state.SkipWithError("the results plot failed");
  state.SetItemsProcessed(state.iterations() * kRecords);
  int32_t st = 0;
  gdrawing::DWOFIL("CLOSE", st);  // the next run writes a new file
  gdrawing::DWSDEV(kRecordingDevice, st);
}

// The same drawing in the graphics window of the headless window system
// (its backing bitmap drawn by cairo, as Windows mode draws the screen).
void BM_ResultsWindow(benchmark::State& state) {
  gdrivers::gw_set_running(true);
  for (auto _ : state)
    if (!drawResults(kScreen)) state.SkipWithError("the results drawing in the window failed");
  state.SetItemsProcessed(state.iterations() * kRecords);
  int32_t st = 0;
  gdrawing::DWSDEV(kRecordingDevice, st);
}

// The same records in the same order, each read as the drawing reads it.
void BM_UsageRecordWalk(benchmark::State& state) {
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  const int32_t useTab = fid("USE"), memTab = fid("MEM"), fRun = fid("USE.RUN"), fFcp = fid("USE.FCP"),
                fMem = fid("USE.MEM"), fPos = fid("USE.POS"), fRea = fid("USE.REA"), fInt = fid("USE.INT"),
                fNam = fid("MEM.NAM"), fTyp = fid("MEM.TYP");
  for (auto _ : state) {
    double sum = 0.0;
    tabledb::DSSORT(useTab, fInt, tabledb::JNONE, tabledb::JSTON);
    for (int32_t k = 1; k <= kRecords; ++k) {
      int32_t rec = 0;
      tabledb::DSADIX(useTab, fInt, tabledb::JNONE, k, rec);
      sum += respdata::get_int(useTab, rec, fRun) + respdata::get_int(useTab, rec, fPos);
      sum += respdata::get_real(useTab, rec, fRea) + respdata::get_text(useTab, rec, fFcp, 8).size();
      const int32_t m = respdata::find_named(memTab, fNam, respdata::get_text(useTab, rec, fMem, 8), 8);
      sum += respdata::get_int(memTab, m, fTyp);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_ResultsDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResultsPostScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResultsWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UsageRecordWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

class Ratio : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto w = seconds_.find("BM_UsageRecordWalk/real_time");
    if (w == seconds_.end() || w->second <= 0.0) return;
    std::printf("\n");
    for (const auto& [name, device, goal] : {std::tuple{"BM_ResultsDrawing/real_time", "the recording device", ""},
                                             std::tuple{"BM_ResultsPostScript/real_time", "a PostScript file",
                                                        " (goal: at most 5)"},
                                             std::tuple{"BM_ResultsWindow/real_time", "the graphics window",
                                                        " (goal: at most 10)"}}) {
      const auto d = seconds_.find(name);
      if (d == seconds_.end()) continue;
      std::printf("results drawing of %d element positions on %s / plain walk of their usage records: %.2f%s\n",
                  kRecords, device, d->second / w->second, goal);
    }
  }
};

// KELDAR_BENCH_KEEP: one drawing on each device, kept in DIR.
int keep(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  gdrawing::set_record_file((dir / "results.rec").string());
  bool ok = drawResults(kRecordingDevice);
  gdrawing::set_record_file("");
  ok = drawResults(kPostScript) && ok;
  std::string plot = gdrawing::open_plot_file();
  plot.erase(plot.find_last_not_of(' ') + 1);
  int32_t st = 0;
  gdrawing::DWOFIL("CLOSE", st);
  fs::copy_file(plot, dir / "results.ps", fs::copy_options::overwrite_existing, ec);
  gdrivers::gw_set_running(true);
  ok = drawResults(kScreen) && gdrivers::gw_save_bitmap(1, (dir / "results.png").string()) && ok;
  // What the window shows: the screen's picture of the graphics window.
  const platform::win::HWND shown = gdrivers::gw_slot(1).hwnd;
  ok = shown != 0 && platform::win::Screenshot(shown, (dir / "results-screen.png").string()) && ok;
  if (!ok || ec) std::fprintf(stderr, "results_display_bench: the drawings could not be kept in %s\n", dir.c_str());
  return ok && !ec ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!prepare()) {
    std::fprintf(stderr, "results_display_bench: the model could not be prepared\n");
    return 1;
  }
  int rc = 0;
  if (const char* k = std::getenv("KELDAR_BENCH_KEEP"); k != nullptr && *k != '\0') {
    rc = keep(k);
  } else {
    Ratio reporter;
    rc = keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.print(); });
  }
  std::error_code ec;
  fs::current_path("/", ec);
  fs::remove_all(folder(), ec);
  return rc;
}
