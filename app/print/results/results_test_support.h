#pragma once
// Fixture of the result-print tests: a transferred model with one scatter
// diagram, an SN curve and a transfer reader in place of the stress
// reading, on which real element and hotspot checks are run, so that the
// usage records printed are the ones the checks store; then the run is read
// back as the PRINT callback reads it and the results are printed on a
// chosen device, whose lines are collected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/print/layout/layout.h"
#include "app/print/results/results.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "fatigue/selection/state/state.h"
#include "app/shell/startup_print.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace print::test {

class ResultsModel : public run::test::WaveModel {
 protected:
  // The model, wave data with spectrum SHAPE, the SN curve as the default
  // curve and a transfer reader whose amplitudes grow with the element's
  // internal number and the point number.
  void ready(std::string_view shape = "PDJO") {
    print_test::fix_clock();
    model();
    run::test::Cell c;
    c.hs = 2.5f;
    c.tz = 8.0f;
    c.shape = std::string(shape);
    statistics("SCAT1", "SCATTER", {c});
    direction(0, 1.0f, "SCAT1");
    direction(1, 0.0f, "SCAT1");
    snCurve("TESTCURVE");
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "TESTCURVE"));
    run::pointCheckServices().transfer = [](const run::PointTransfer& pt, int32_t& status) {
      status = 0;
      run::CheckWorkArrays& w = run::checkWorkArrays();
      const run::RunEnvironment& e = run::runEnvironment();
      const int32_t npnt = pt.hot > 0 ? 1 : std::max<int32_t>(1, static_cast<int32_t>(pt.list.size()));
      for (int32_t d = 1; d <= e.ndir; ++d)
        for (int32_t i = 1; i <= e.nfrq; ++i) {
          for (int32_t p = 1; p <= npnt; ++p)
            w.TfP1max(i, d, p) = 1.2f * static_cast<float>(pt.internal + p) * (pt.kind == 3 ? 2.0f : 1.0f);
          if (pt.kind == 3) w.HotTransfer(i, d) = 10.0f + 2.0f * static_cast<float>(pt.internal);
        }
    };
    ASSERT_EQ(app::init_print_devices(), 0);
  }
  // Every element selected and an element check of NAME run.
  int32_t elementRun(std::string_view name, std::string_view position = "CORN-PNT") {
    int32_t st = 0;
    EXPECT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", position));
    ui::XSPTXT("Element", "ALL", st);
    if (call("KDSELE", "Sel+Ele+Only+Acc") != 0) return -1;
    return runCheck(name, "Element Fatigue Check");
  }
  // A hotspot row NAME with its three points in element ELEMENT.
  int32_t hotspot(std::string_view name, std::string_view text, std::string_view element, double x) {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    const int32_t tab = fid("HOT");
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(tab, rec, ierr);
    EXPECT_GT(rec, 0);
    respdata::put_text(tab, rec, fid("HOT.NME"), name, 12);
    respdata::put_text(tab, rec, fid("HOT.TXT"), text, 72);
    respdata::put_text(tab, rec, fid("HOT.STA"), "ACTIVE", 12);
    respdata::put_text(tab, rec, fid("HOT.REF"), "CURRENT-SUPERELEMENT", 72);
    const char* el[3] = {"HOT.ELH", "HOT.ELI", "HOT.ELJ"};
    const char* co[3] = {"HOT.COH", "HOT.COI", "HOT.COJ"};
    const char* nd[3] = {"HOT.NDH", "HOT.NDI", "HOT.NDJ"};
    const char* su[3] = {"HOT.SUH", "HOT.SUI", "HOT.SUJ"};
    for (int k = 0; k < 3; ++k) {
      respdata::put_text(tab, rec, fid(el[k]), element, 12);
      std::array<double, 3> c{x + 0.01 * k, 0.5, 0.0};
      int32_t used = 3;
      tabledb::DSXE(tabledb::JPUT, tab, rec, fid(co[k]), std::span<double>(c), 3, used);
      respdata::put_int(tab, rec, fid(nd[k]), 1001 + k);
      respdata::put_int(tab, rec, fid(su[k]), 1);
    }
    return rec;
  }
  int32_t runCheck(std::string_view name, std::string_view kind) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "A test run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", "No", st);
    ui::XSPALT("SavResHot", "No", st);
    lines.clear();
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // The run read back as the PRINT callback reads it: current run, run
  // definition and environment.
  run::RunDefinition readRun(std::string_view name) {
    run::RunDefinition def;
    def.name = run::rightJustified(name);
    run::currentRun().record = run::findRun(name);
    int32_t st = 0;
    run::KDRUNR("GET", def, st);
    EXPECT_EQ(st, 0);
    run::currentRun().name = run::rightJustified(name);
    run::KDGENV("GET", false, st);
    EXPECT_EQ(st, 0);
    return def;
  }
  // The results of run NAME on DEVICE ("FILE", "SCREEN", "CSVFILE").
  struct Request {
    std::string format = "FULL";
    std::string kind = "ELM";
    std::string priority = "MWL";
    std::string range = "ABOVE";
    float limit1 = 0.0f, limit2 = 0.0f;
    int32_t sort = 1;
  };
  int32_t printResults(std::string_view name, const Request& r, float flv = 1.0f) {
    run::RunDefinition def = readRun(name);
    std::string runName = respdata::fit(name, 8);
    int32_t st = 0;
    KDPRTB(respdata::fit(r.format, 7), r.kind, respdata::fit(r.priority, 32), respdata::fit(r.range, 7), r.limit1,
           r.limit2, runName, def.code, def.method, std::span<const std::string>(def.spectra.data(), 4),
           def.fatigueLife, def.coordinates, r.sort, flv, st);
    return st;
  }
  void device(const char* name, int32_t width = 132, int32_t page = 1000) {
    int32_t d = 0, st = -1;
    base::PTSDEV(name, d, st);
    ASSERT_EQ(st, 0);
    base::PTDSIZ(d, page, width, st);
    if (std::string_view(name) != "SCREEN") {
      base::PTFDFN(name, dir.string() + "/", "RESULTS", st);
      ASSERT_EQ(st, 0);
    }
  }
  // The lines of a print file from its first new page on.
  std::vector<std::string> pages(const char* file, int32_t unit) {
    platform::fortio::close_unit(unit);
    const auto all = print_test::file_lines((dir / file).string());
    std::size_t first = 0;
    while (first < all.size() && all[first] != "\f") ++first;
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
  }
  // MEM record of element NAME (in the model directory).
  static int32_t member(std::string_view name) {
    return respdata::find_named(fid("MEM"), fid("MEM.NAM"), run::rightJustified(name), 8);
  }
  static void orient(int32_t o) { ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", o)); }
};

}  // namespace print::test
