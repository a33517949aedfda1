#pragma once
// Fixture of the results-display tests: a transferred model with wave data,
// an SN curve, hotspots, and executed element and hotspot runs (the point checks replaced, so
// that the usage records and stored result rows are the ones each test
// writes), and a drawing of the display "KDDISP" on the recording device.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "app/print/results/results_test_support.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace display::test {

// Built on the result-print fixture for its SN curve and hotspot rows.
class ResultsModel : public print::test::ResultsModel {
 protected:
  // Two directions with probability, two sea states each.
  // The drawing library records into file "record" from its start.
  void ready() {
    ::setenv("KELDAR_GRAPHICS_RECORD", path("record").c_str(), 1);
    model();
    two_sea_states_on_two_directions();
    snCurve("TESTCURVE");
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "TESTCURVE"));
    run::pointChecks().elements = [] { return 0; };
    run::pointChecks().hotspots = [] { return 0; };
    results_detail::drawnResultObserver() = [this](const results_detail::DrawnResult& r) { drawn.push_back(r); };
  }
  void TearDown() override {
    results_detail::drawnResultObserver() = {};
    gdrawing::set_record_file("");
    ::unsetenv("KELDAR_GRAPHICS_RECORD");
    print::test::ResultsModel::TearDown();
  }
  // An executed run NAME of KIND ("Element Fatigue Check", "Hotspot
  // Fatigue Check") that saved its results or not; its RUN record.
  int32_t runAs(std::string_view name, std::string_view kind, bool save = true) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", save ? "Yes" : "No", st);
    ui::XSPALT("SavResHot", save ? "Yes" : "No", st);
    EXPECT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0);
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    return run::findRun(name);
  }
  // Writes field FIELD (an integer or a real) of the run record RUN.
  void runReal(int32_t run, const char* field, float value) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_real(fid("RUN"), run, fid(field), value);
  }
  void memberType(std::string_view name, int32_t type) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_int(fid("MEM"), member(name), fid("MEM.TYP"), type);
  }
  int32_t findRunRecord(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    return run::findRun(name);
  }
  // The marker types drawn in RECORD (picture-code lines "8.0 <type>").
  static std::vector<int> markers(const std::string& record) {
    std::vector<int> v;
    std::istringstream in(record);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("8.0 ", 0) == 0) v.push_back(std::atoi(l.substr(l.find(' ') + 1).c_str()));
    return v;
  }
  // MEM record of element NAME.
  int32_t member(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    return respdata::find_named(fid("MEM"), fid("MEM.NAM"), name, 8);
  }
  struct Use {
    std::string kind = "CORN-PNT";
    std::string element = "     101";  // as the model names it: right-adjusted
    int32_t position = 1;
    int32_t hot = 0;
    float usage = 0.5f;
    std::array<float, 3> scf{1.0f, 1.0f, 1.0f};
    int32_t key = 1;
  };
  // Sets text field FIELD of run record RUN.
  void runText(int32_t run, std::string_view field, std::string_view text, std::size_t width) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_text(fid("RUN"), run, fid(field), text, width);
  }
  // Sets the usage factor of usage record U.
  void usageOf(int32_t u, float usage) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_real(fid("USE"), u, fid("USE.REA"), usage);
  }
  // A usage record of RUN, in the directory of its usage rows.
  int32_t use(int32_t run, const Use& u) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const respdata::TableIn t = run::usageTable(run, fid("USE"));
    const int32_t rec = respdata::new_row(t, st);
    EXPECT_GT(rec, 0);
    respdata::put_int(t, rec, fid("USE.RUN"), run);
    respdata::put_text(t, rec, fid("USE.FCP"), u.kind, 8);
    respdata::put_text(t, rec, fid("USE.MEM"), u.element, 8);
    respdata::put_int(t, rec, fid("USE.POS"), u.position);
    respdata::put_int(t, rec, fid("USE.HOT"), u.hot);
    respdata::put_real(t, rec, fid("USE.REA"), u.usage);
    respdata::put_int(t, rec, fid("USE.SRF"), 2);
    respdata::put_reals(t, rec, fid("USE.SCF"), u.scf);
    respdata::put_int(t, rec, fid("USE.INT"), u.key);
    return rec;
  }
  // Stored results of one check point of N positions: per position P and
  // sea state J the part cycles CYC(J, P) and part damages DAM(J, P); the
  // Weibull parameters 1 + P, 0.8, 1e6 * P. TABLES says which of FS1, FS2,
  // PCS, PDS get a row.
  template <class C, class D>
  void stored(int32_t run, int32_t point, int32_t position, int32_t n, C cyc, D dam,
              std::string_view tables = "FS1 FS2 PCS PDS") {
    const run::RunEnvironment& e = run::runEnvironment();
    const int32_t key[3] = {run, point, position};
    // The point's row of TABLE in the current directory, made when missing.
    auto row = [&](int32_t, const std::string& table) {
      for (int32_t rec = tabledb::JNOADR;;) {
        tabledb::DSADAD(fid(table), tabledb::JALLNX, rec);
        if (rec <= 0) break;
        if (respdata::get_ints(fid(table), rec, fid(table + ".IDT"), 3) == std::vector<int32_t>(key, key + 3))
          return rec;
      }
      const int32_t rec = respdata::create_row(fid(table), dirStatus);
      respdata::put_ints(fid(table), rec, fid(table + ".IDT"), std::span<const int32_t>(key, 3));
      return rec;
    };
    const int32_t s = e.nsea;
    ASSERT_GT(s, 0);
    app::DirectoryGuard keep;
    int32_t st = 0;
    if (tables.find("FS1") != std::string_view::npos) {
      respdata::RSSDIR(3, st);
      const int32_t rec = row(3, "FS1");
      respdata::put_int(fid("FS1"), rec, fid("FS1.NSZ"), n);
      std::vector<float> smx(static_cast<std::size_t>((e.ndirp + 1) * n), 2.0f);
      respdata::dyn_store(fid("FS1"), rec, fid("FS1.SMX"), std::span<const float>(smx));
    }
    if (tables.find("FS2") != std::string_view::npos) {
      respdata::RSSDIR(4, st);
      const int32_t rec = row(4, "FS2");
      respdata::put_int(fid("FS2"), rec, fid("FS2.NSZ"), n);
      std::vector<float> wbp;
      for (int32_t p = 1; p <= n; ++p) wbp.insert(wbp.end(), {1.0f + p, 0.8f, 1.0e6f * p});
      respdata::dyn_store(fid("FS2"), rec, fid("FS2.WBP"), std::span<const float>(wbp));
    }
    std::vector<float> c, d;
    for (int32_t p = 1; p <= n; ++p)
      for (int32_t j = 1; j <= s; ++j) {
        c.push_back(cyc(j, p));
        d.push_back(dam(j, p));
      }
    respdata::RSSDIR(5, st);
    if (tables.find("PCS") != std::string_view::npos)
      respdata::dyn_store(fid("PCS"), row(5, "PCS"), fid("PCS.PCS"), std::span<const float>(c));
    if (tables.find("PDS") != std::string_view::npos)
      respdata::dyn_store(fid("PDS"), row(5, "PDS"), fid("PDS.PDS"), std::span<const float>(d));
  }
  // The run environment of run NAME, as the display builds it.
  void environmentOf(std::string_view name) {
    run::currentRun().name = run::rightJustified(name);
    int32_t st = 0;
    run::KDGENV("GET", false, st);
    ASSERT_EQ(st, 0);
  }

  // Begins display "KDDISP" (3-D) in a drawing on the recording device.
  void begin() {
    int32_t st = 0;
    if (!displayMade) {
      gdrawing::DWNDIS("3D", "KDDISP", st);
      const std::array<float, 6> window{-2.0f, 14.0f, -2.0f, 26.0f, -8.0f, 2.0f};
      gdrawing::DWSWIN("3D", "KDDISP", window, st);
      gdrawing::DWSDEV(1, st);
      ASSERT_EQ(st, 0);
      displayMade = true;
    }
    gdrawing::DWBDRW(st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDIS("3D", "KDDISP", st);
    ASSERT_EQ(st, 0);
  }
  // Ends display "KDDISP" and begins the 2-D display "FLAT" in the same
  // drawing: elements cannot be drawn into it.
  void beginFlat() {
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWNDIS("2D", "FLAT", st);
    const std::array<float, 6> window{-2.0f, 14.0f, -2.0f, 26.0f, -8.0f, 2.0f};
    gdrawing::DWSWIN("2D", "FLAT", window, st);
    gdrawing::DWBDIS("2D", "FLAT", st);
    ASSERT_EQ(st, 0);
  }
  // Ends the drawing; the record file's text.
  std::string end() {
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    gdrawing::set_record_file("");
    std::ifstream in(path("record"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // KDPCCR with the range and parameter given; its status.
  int32_t draw(std::string_view run, int32_t parameter, std::string_view range = "ABOVE", float limit = 0.0f,
               float maximum = 0.0f, LabelFlags flags = {}) {
    int32_t st = 0;
    KDPCCR(respdata::fit(run, 8), parameter, flags, flags.node_numbers, limit, respdata::fit(range, 8), maximum,
           ShapeIntegers{0, 0}, st);
    return st;
  }
  static std::string trimmedName(const std::string& s) {
    std::string t = trim(s);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
  }
  // The colour-table index of NAME.
  static int32_t colourIndex(std::string_view name) {
    for (int32_t k = 0; k < gdrawing::colour_count(); ++k)
      if (trimmedName(gdrawing::colour_name(k)) == name) return k;
    return -1;
  }
  static std::string trim(const std::string& s) {
    const std::size_t b = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
  }
  // The shown labels of a drawn result as "slot:text" items.
  static std::vector<std::string> shown(const LabelTable& t) {
    std::vector<std::string> v;
    for (int k = 0; k < kLabelSlots; ++k)
      if (t.shown[static_cast<std::size_t>(k)]) v.push_back(std::to_string(k) + ":" + trim(t.text[static_cast<std::size_t>(k)]));
    return v;
  }

  int32_t dirStatus = 0;
  bool displayMade = false;
  std::vector<results_detail::DrawnResult> drawn;
};

}  // namespace display::test
