#pragma once
// A model database with the graph display "VINTRAMO GRAPH" begun on the
// recording device as the DISPLAY command begins it (and "PHASE" created as
// the start-up creates it), with writers of the stored data that the
// graphs draw and readers of the graph's options after a request.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "drawing/graph/graph.h"
#include "respdata/access/access.h"
#include "respdata/hydro/hydro.h"
#include "respstat/display/display.h"
#include "respstat/display/display_test_support.h"
#include "tabledb/settings/settings.h"

namespace respstat::testing_support {

struct AxisLimits {
  int32_t flag = 0;
  float least = 0, greatest = 0, step = 0;
};

class GraphTest : public DisplayDatabaseTest {
 protected:
  void SetUp() override {
    DisplayDatabaseTest::SetUp();
    int32_t st = 0;
    for (const char* name : {"VINTRAMO GRAPH", "PHASE"}) {
      gdrawing::DWNDIS("GRAPH", name, st);
      ASSERT_EQ(st, 0);
    }
    gdrawing::DWBDRW(st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDIS("GRAPH", "VINTRAMO GRAPH", st);
    ASSERT_EQ(st, 0);
    std::string mode = "Adjust";
    gdrawing::DWOGAD("PUT", mode);
  }
  void TearDown() override {
    if (HasFailure())
      for (const std::string& l : lines) std::cout << "message: " << l << "\n";
    end();
    DisplayDatabaseTest::TearDown();
  }
  // An empty graph for the next request, as the DISPLAY command starts one:
  // the display ended and begun again, or (NEW_DRAWING, after the display
  // and the drawing were ended) begun in a new drawing.
  static void fresh_graph(bool new_drawing = false) {
    gdrawing::DWKCUR(-1);
    gdrawing::DWVDEL(-1);
    int32_t st = 0;
    if (!new_drawing) gdrawing::DWEDIS(st);
    gdrawing::DWIDIS("GRAPH", "VINTRAMO GRAPH", st);
    if (new_drawing) gdrawing::DWBDRW(st);
    gdrawing::DWBDIS("GRAPH", "VINTRAMO GRAPH", st);
    std::string mode = "Adjust";
    gdrawing::DWOGAD("PUT", mode);
  }
  // Ends the display and the drawing (once); the record is complete then.
  void end() {
    if (ended_) return;
    ended_ = true;
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
  }
  std::string record_text() {
    end();
    std::ifstream in(record());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Options of the graph being drawn.
  static AxisLimits limits(std::string_view axis) {
    AxisLimits l;
    gdrawing::DWOALM("GET", axis, l.flag, l.least, l.greatest, l.step);
    return l;
  }
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static std::string axis_title(std::string_view axis) {
    std::string t(60, ' ');
    gdrawing::DWOATI("GET", axis, t);
    return trimmed(t);
  }
  static std::string title(int32_t line) {
    std::string t(60, ' ');
    gdrawing::DWOTIT("GET", line, t);
    return trimmed(t);
  }
  static std::string legend_title() {
    std::string t(60, ' ');
    gdrawing::DWOLTI("GET", t);
    return trimmed(t);
  }
  static std::vector<std::string> notes() {
    std::vector<std::string> t(20, std::string(26, ' '));
    int32_t n = 20;
    gdrawing::DWOPTX("GET", n, t);
    t.resize(static_cast<std::size_t>(n));
    for (std::string& s : t) s = trimmed(s);
    return t;
  }
  static void int_setting(std::string_view key, int32_t value) { ASSERT_TRUE(tabledb::DACHIC(key, value)); }
  static void real_setting(std::string_view key, float value) { ASSERT_TRUE(tabledb::DACHRC(key, value)); }

  // A function of the current directory's FUN table.
  static void function(std::string_view name, std::string type, std::vector<std::string> text, std::vector<float> par,
                       const std::vector<float>& x, const std::vector<float>& y) {
    std::array<int32_t, 2> scale = {1, 1};
    int32_t npar = static_cast<int32_t>(par.size()), st = 0;
    envfat::EFFUNC("PUT", name, type, text, scale, npar, par, st);
    ASSERT_EQ(st, 0);
    if (x.empty()) return;
    envfat::EFPFUV(name, static_cast<int32_t>(x.size()), x, y, st);
    ASSERT_EQ(st, 0);
  }
  // Function NUMBER of the prefix code (4 "INRC", 5 "INRS", 6 "ISTR").
  static std::string numbered(int32_t code, int32_t number) {
    std::string name(8, ' ');
    int32_t st = 0;
    envfat::RGENAM(code, number, name, st);
    EXPECT_EQ(st, 0);
    return name;
  }
  // Stored response-spectrum parameters: the count, m0, m1, m2, m4, Hs, Tz,
  // the bandwidth, the depth and the Froude number.
  static std::vector<float> spectrum_parameters(float hs, float depth = 100.0f) {
    return {3, 0.5f, 0.6f, 0.7f, 0.9f, hs, 7.5f, 0.4f, depth, 0.0f};
  }
  static void response_spectrum(int32_t number, float hs, std::string type = "RES-SPC-AUTO", float depth = 100.0f) {
    function(numbered(5, number), type, {"spectrum " + std::to_string(number), "Angular Frequency (rad/s)", "Energy"},
             spectrum_parameters(hs, depth), {0.5f, 1.0f, 1.5f}, {1.0f, 2.0f, static_cast<float>(number)});
  }

  // A transfer function of the current directory with the values RE + i IM
  // at FREQS for every direction and Froude number.
  static void transfer(std::string_view name, const std::vector<float>& dirs, const std::vector<float>& freqs,
                       const std::vector<float>& re, const std::vector<float>& im, int32_t cpx = 1,
                       std::string type = "RIGID-MOTION", const std::vector<float>& froudes = {0.0f}) {
    std::vector<std::string> text = {"text of " + std::string(name), "Angular Frequency (rad/s)", "Motion"};
    float depth = 0;
    int32_t st = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
    for (float f : froudes)
      for (float d : dirs) {
        respdata::RSPTRD(name, d, f, static_cast<int32_t>(freqs.size()), freqs, re, im, st);
        ASSERT_EQ(st, 0);
      }
  }

  // A second-order transfer function NAME (complex when CPX is 1) with
  // the control data only.
  static void second_order(std::string_view name, int32_t cpx = 1, float depth = 0.0f) {
    std::string type = "EXCIT-FOR-DIF";
    std::vector<std::string> text = {"second order force", "Angular Frequency (rad/s)", "Amplitude"};
    int32_t st = 0;
    respdata::RSG2TC(respdata::Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
  }
  // One direction pair of NAME: the points (F1[k], F2[k]) with real part
  // RE[k] and imaginary part 0.
  static void second_order_pair(std::string_view name, float d1, float d2, const std::vector<float>& f1,
                                const std::vector<float>& f2, const std::vector<float>& re) {
    const std::vector<float> im(re.size(), 0.0f);
    int32_t st = 0;
    respdata::RSP2TD(name, d1, d2, 0.0f, static_cast<int32_t>(f1.size()), f1, f2, re, im, st);
    ASSERT_EQ(st, 0);
  }

 private:
  bool ended_ = false;
};

}  // namespace respstat::testing_support
