#pragma once
// A transferred model with real fatigue runs for the print tests: a
// one-cell scatter diagram on the first wave direction, a one-segment SN
// curve as the default curve, elements selected by material, element
// check points, and runs made through RUN FATIGUE-CHECK. Printed screen
// lines are caught as the print window shows them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"

namespace print::test {

// The texts that a callback left under KEY of the "Lumbra" buffer (the
// application states it sets or clears), trimmed.
inline std::vector<std::string> lumbraTexts(std::string_view key) {
  ui::BfSelectBuffer("Lumbra");
  int32_t n = 0;
  ui::LuTextVec v;
  ui::BfGetTvc(key, 0, 0, n, v);
  std::vector<std::string> out;
  for (const auto& t : v) out.push_back(t ? run::trimmedName(*t) : "");
  return out;
}

class PrintModel : public run::test::WaveModel {
 protected:
  // The model with the environment and SN curve in place and the elements
  // of material MATERIAL selected with element check points.
  void ready(std::string_view material = "1") {
    model();
    statistics("SCAT1", "SCATTER", cells(1));
    direction(0, 1.0f, "SCAT1");
    direction(1, 0.0f, "NONE");
    snCurve("TESTCURVE");
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "TESTCURVE"));
    select(material);
    int32_t st = 0;
    ui::XSPALT("ChkPos", "STRS-PNT", st);
    ui::XSPALT("ShlSid", "TOP", st);
    ASSERT_EQ(call("KDCREA", "Cre+Ele+Acc"), 0);
    tabledb::DAINTC("SHELL CHECK SIDE", "TOP", " ", st);
    // Transfer functions of amplitude 10 per point number, the same at every
    // frequency and direction, in place of those read from the results file.
    run::pointCheckServices().transfer = [](const run::PointTransfer& pt, int32_t& status) {
      status = 0;
      run::CheckWorkArrays& w = run::checkWorkArrays();
      const run::RunEnvironment& e = run::runEnvironment();
      const int32_t points = std::max<int32_t>(1, static_cast<int32_t>(pt.list.size()));
      for (int32_t d = 1; d <= e.ndir; ++d)
        for (int32_t i = 1; i <= e.nfrq; ++i)
          for (int32_t p = 1; p <= points; ++p) w.TfP1max(i, d, p) = 10.0f * static_cast<float>(p);
      if (pt.kind == 3)
        for (int32_t d = 1; d <= e.ndir; ++d)
          for (int32_t i = 1; i <= e.nfrq; ++i) w.HotTransfer(i, d) = 30.0f;
    };
  }
  void select(std::string_view material) {
    int32_t st = 0;
    ui::XSPTXT("Mat", material, st);
    ASSERT_EQ(call("KDSELE", "Sel+Mat+Only+Acc"), 0);
  }
  // An element run NAME with TEXT; SAVE keeps its results.
  int32_t run(std::string_view name, std::string_view text = "A test run", bool save = true,
              std::string_view kind = "Element Fatigue Check") {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", text, st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", save ? "Yes" : "No", st);
    ui::XSPALT("SavResHot", save ? "Yes" : "No", st);
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // KDPRIU with ACTION; the lines shown in the print window go to PRINTED.
  int32_t print(std::string_view action) {
    printed.clear();
    lines.clear();
    ui::set_interface_mode(ui::InterfaceMode::Windows);
    ui::FrontEndMessageHooks hooks;
    hooks.print_window_exists = [] { return true; };
    hooks.print_window_show = [this](std::string_view line) {
      printed.emplace_back(line.substr(0, line.find_last_not_of("\r\n") + 1));
    };
    ui::set_front_end_message_hooks(hooks);
    testing::internal::CaptureStdout();
    const int32_t st = call("KDPRIU", action);
    testing::internal::GetCapturedStdout();
    ui::set_front_end_message_hooks({});
    ui::set_interface_mode(ui::InterfaceMode::Line);
    return st;
  }
  // KDPRIU with ACTION printed on the print file (DESTINATION 2) or the
  // semicolon file (3); the lines of that file without their carriage
  // control, trailing blanks cut.
  std::vector<std::string> filePrint(std::string_view action, int32_t destination) {
    const char* device = destination == 3 ? "CSVFILE" : "FILE";
    const std::string file = destination == 3 ? "PRINTS.csv" : "PRINTS.LIS";
    int32_t st = 0, unit = 0;
    std::filesystem::remove(dir / file);
    base::PTFDFN(device, dir.string() + "/", "PRINTS", st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(tabledb::DACHIC("PRINT DESTIN", destination));
    lines.clear();
    testing::internal::CaptureStdout();
    call("KDPRIU", action);
    testing::internal::GetCapturedStdout();
    base::PTFDEV(device, unit, st);
    platform::fortio::close_unit(unit);
    EXPECT_TRUE(tabledb::DACHIC("PRINT DESTIN", 1));
    std::vector<std::string> out;
    std::ifstream in(dir / file);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty()) l.erase(0, 1);
      out.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    }
    return out;
  }
  std::vector<std::string> printed;
};

}  // namespace print::test
