#pragma once
// A model database for the module's graph routines: the common data set in
// directory 1, bodies in directories of their own, stored long-term
// responses and transfer functions, the drawing library started on the
// recording device with the graph display "VINTRAMO GRAPH", and the curves
// of that graph read back after a request.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/graph/graph_layout.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "respdata/access/access.h"
#include "respdata/access/access_test_support.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/hydro/hydro.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "respstat/display/display.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"

namespace respstat::testing_support {

// Probability levels and responses of the long-term rows the tests store.
inline const std::vector<float> kLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline const std::vector<float> kValues = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// The drawings of the record file at PATH, each from its BEGIN DRAWING to
// its END DRAWING line.
inline std::vector<std::string> recorded_drawings(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN DRAWING", 0) == 0) {
      inside = true;
      out.emplace_back();
    }
    if (inside) out.back() += line + "\n";
    if (line == "END DRAWING") inside = false;
  }
  return out;
}

// The curves of the graph display DISPLAY in a recorded DRAWING. The
// graph selects the colour of its k-th curve from the curve cycle (7, 5, 3,
// 1, 6, 2, 4, 8, ...) before drawing it and the foreground (1) again after
// the last: the count is the longest run of the cycle from its first
// colour on that the foreground follows. A surface or a contour is one.
inline int recorded_curves(const std::string& drawing, std::string_view display = "VINTRAMO GRAPH") {
  static constexpr int kCycle[] = {7, 5, 3, 1, 6, 2, 4, 8, 9, 10, 11, 12, 13};
  std::istringstream in(drawing);
  std::vector<int> colours;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN DISPLAY GRAPH ", 0) == 0) inside = line.substr(20) == display;
    else if (line == "END DISPLAY") inside = false;
    else if (inside && line.rfind("11.0 1 ", 0) == 0) colours.push_back(std::stoi(line.substr(7)));
  }
  const auto first = std::find(colours.begin(), colours.end(), kCycle[0]);
  const std::size_t at = static_cast<std::size_t>(first - colours.begin());
  int curves = 0;
  for (std::size_t k = 1; k <= std::size(kCycle) && at + k < colours.size(); ++k) {
    if (colours[at + k - 1] != kCycle[k - 1]) break;
    if (colours[at + k] == 1) curves = static_cast<int>(k);
  }
  return curves;
}

// One curve of the graph: its legend (trimmed) and its values.
struct GraphCurve {
  std::string legend;
  std::vector<float> x, y;
};

class DisplayDatabaseTest : public respdata::testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    int32_t st = 0;
    RSINCD(30, st);
    ASSERT_EQ(st, 0);
    respdata::create_common_data_set(st);
    ASSERT_EQ(st, 0);
    // The drawing settings of a new database, drawn on the recording device.
    tabledb::DAINCD(dir.string() + "/", "RS", "KELDAR", "1.0", "01-JAN-2027", 33, st);
    ASSERT_EQ(st, 0);
    tabledb::DACHIC("DISP DEVICE", 1);
    tabledb::DACHIC("PLOT DEVICE", 1);
    gdrawing::set_record_file(record().string());
    gdrawing::DWINIT("KELDAR", "1.0", "", 7, st);
    ASSERT_EQ(st, 0);
    gdrawing::DWSDEV(1, st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    gdrawing::DWEXIT();
    gdrawing::set_record_file("");
    ResponseDatabaseTest::TearDown();
  }
  std::filesystem::path record() const { return dir / "graphics.rec"; }

  // A drawing begun with the graph display "VINTRAMO GRAPH" emptied and
  // begun, as the DISPLAY command begins it (the display is made at the
  // first call), and its end.
  void begin_graph() {
    int32_t st = 0;
    if (!graph_made_) gdrawing::DWNDIS("GRAPH", "VINTRAMO GRAPH", st);
    ASSERT_EQ(st, 0);
    graph_made_ = true;
    gdrawing::DWKCUR(-1);
    gdrawing::DWVDEL(-1);
    gdrawing::DWIDIS("GRAPH", "VINTRAMO GRAPH", st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDRW(st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDIS("GRAPH", "VINTRAMO GRAPH", st);
    ASSERT_EQ(st, 0);
  }
  static void end_graph() {
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
  }
  void new_graph() {
    end_graph();
    begin_graph();
  }
  bool graph_made_ = false;

  // Body NAME in directory DIR with the response tables; directory 1
  // current afterwards.
  void body(const std::string& name, int32_t directory) {
    new_dir(20, directory, 1 << 22, 80, 500);
    int32_t st = 0;
    respdata::RSDTAB(st);
    ASSERT_EQ(st, 0);
    end_definitions(20, directory);
    respdata::RSSDIR(1, st);
    ASSERT_EQ(st, 0);
    respdata::RSPSUP(name, 1, directory - 1, "Body directory: " + name, 0, directory, " ", 0, st);
    ASSERT_EQ(st, 0);
  }
  static void in_directory(int32_t directory) {
    int32_t st = 0;
    respdata::RSSDIR(directory, st);
    ASSERT_EQ(st, 0);
  }

  // A long-term response NAME in the current directory: per direction and
  // Froude number the pairs (LEVELS[i], VALUES[i] + SHIFT), SHIFT growing by
  // 1 per stored row, and FIFTH as the fifth of its nine parameters.
  static void long_term(std::string_view name, std::string_view type, const std::vector<float>& dirs,
                        const std::vector<float>& froudes, const std::vector<float>& levels,
                        const std::vector<float>& values, float fifth = 1.0f) {
    std::string t(type);
    std::vector<std::string> text = {"Long term response", "-Log(Q)", "Long term response"};
    int32_t st = 0;
    respdata::RSGLTC(respdata::Access::kPut, name, t, text, st);
    ASSERT_EQ(st, 0);
    float shift = 0;
    for (float f : froudes)
      for (float d : dirs) {
        std::vector<float> v = values;
        for (float& x : v) x += shift;
        shift += 1;
        const std::vector<float> par = {1, 1, 1, 1, fifth, 1, 1, 1, 1};
        int32_t nq = static_cast<int32_t>(levels.size());
        respdata::RSPLTD(name, d, f, nq, levels, v, static_cast<int32_t>(par.size()), par, st);
        ASSERT_EQ(st, 0);
      }
  }

  // A transfer function NAME of constant value RE + i IM at FREQS for each
  // direction and Froude number, in the current directory.
  static void transfer_function(std::string_view name, const std::vector<float>& dirs,
                                const std::vector<float>& froudes, const std::vector<float>& freqs, float re,
                                float im) {
    std::string type = "SECTION-FORCE";
    std::vector<std::string> text = {"a transfer function", "Angular Frequency (rad/s)", "Amplitude"};
    int32_t cpx = 1, st = 0;
    float depth = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
    const std::vector<float> r(freqs.size(), re), i(freqs.size(), im);
    for (float f : froudes)
      for (float d : dirs) {
        respdata::RSPTRD(name, d, f, static_cast<int32_t>(freqs.size()), freqs, r, i, st);
        ASSERT_EQ(st, 0);
      }
  }

  // A second-order transfer function NAME (made when new) whose direction
  // pair (D1, D2) holds a grid of 4 first by 3 second frequencies, of
  // amplitude f1 + f2.
  static void second_order_grid(std::string_view name, float d1, float d2) {
    int32_t st = 0;
    if (envfat::EFEXIS("2TC.NAM", "", name) == 0) {
      std::string type = "EXCIT-FOR-DIF";
      std::vector<std::string> text = {"second order force", "Angular Frequency (rad/s)", "Amplitude"};
      int32_t cpx = 1;
      float depth = 0;
      respdata::RSG2TC(respdata::Access::kPut, name, type, text, cpx, depth, st);
      ASSERT_EQ(st, 0);
    }
    std::vector<float> f1, f2, re;
    for (float b : {0.3f, 0.5f, 0.7f})
      for (float a : {0.2f, 0.4f, 0.6f, 0.8f}) {
        f1.push_back(a);
        f2.push_back(b);
        re.push_back(a + b);
      }
    const std::vector<float> im(re.size(), 0.0f);
    respdata::RSP2TD(name, d1, d2, 0.0f, static_cast<int32_t>(f1.size()), f1, f2, re, im, st);
    ASSERT_EQ(st, 0);
  }

  // The DISPLAY callback's status for ACTION.
  static int32_t display(std::string action) {
    int32_t st = -9;
    PCDISF(action, st);
    return st;
  }

  // Dialog values put into the exchange buffer; EMPTY: the dialog has the
  // item, left empty.
  static void texts(std::string_view item, const std::vector<std::string>& v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_texts(item, v, st)) << item;
  }
  static void reals(std::string_view item, const std::vector<float>& v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_reals(item, v, st)) << item;
  }
  static void ints(std::string_view item, const std::vector<int32_t>& v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_ints(item, v, st)) << item;
  }
  static void text(std::string_view item, std::string_view v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_text(item, v, st)) << item;
  }
  static void alt(std::string_view item, std::string_view v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_alt(item, v, st)) << item;
  }
  static void real(std::string_view item, float v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_real(item, v, st)) << item;
  }
  static void integer(std::string_view item, int32_t v) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::put_int(item, v, st)) << item;
  }
  static void empty(std::string_view item) {
    int32_t st = 0;
    EXPECT_TRUE(envfat::cmd::undefine(item, st)) << item;
  }

  // The curves of the graph "VINTRAMO GRAPH" in the order they were added.
  static std::vector<GraphCurve> graph_curves(std::string_view display = "VINTRAMO GRAPH") {
    std::vector<GraphCurve> out;
    const gdrawing::detail::DWDTAB& t = gdrawing::detail::displayTable();
    for (const gdrawing::detail::Display& d : t.displays[0]) {
      if (std::string_view(d.name).substr(0, display.size()) != display) continue;
      for (int32_t p = 0; p < d.graph.curve_count; ++p) {
        std::array<int32_t, 5> ids{};
        GraphCurve c;
        if (!gdrawing::detail::curve_vectors(d.graph.curve[static_cast<std::size_t>(p)], ids, c.legend)) continue;
        while (!c.legend.empty() && c.legend.back() == ' ') c.legend.pop_back();
        int32_t st = 0;
        c.x = gdrawing::detail::vector_values(ids[0], st);
        c.y = gdrawing::detail::vector_values(ids[1], st);
        out.push_back(std::move(c));
      }
    }
    return out;
  }
  static std::vector<std::string> legends(const std::vector<GraphCurve>& curves) {
    std::vector<std::string> l;
    for (const GraphCurve& c : curves) l.push_back(c.legend);
    return l;
  }
};

}  // namespace respstat::testing_support
