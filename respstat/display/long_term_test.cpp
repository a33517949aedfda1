// Graphs of long-term responses and sectional forces on stored results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respstat/display/display.h"
#include "respstat/display/display_test_support.h"

namespace respstat {
namespace {

using testing_support::kLevels;
using testing_support::kValues;

// Checks the displays of long-term responses and sectional forces by storing known data, calling a
// DIS routine and reading back the curves that the graph received. A test first stores its data
// with the helpers of the base fixture, then displays; new_graph() separates displays whose curves
// are counted on their own. The stored rows are told apart by their values: long_term raises each
// row by its row number from 0, so a first value of 10 reads 17 in the eighth row. Status
// variables are mostly preset to 9, so a routine that leaves its status alone fails the check.
class LongTermGraphs : public testing_support::DisplayDatabaseTest {
 protected:
  // The graph is begun after the base set-up, and TearDown takes the two down in the reverse
  // order.
  void SetUp() override {
    DisplayDatabaseTest::SetUp();
    begin_graph();
  }
  void TearDown() override {
    end_graph();
    DisplayDatabaseTest::TearDown();
  }
  static std::vector<std::string> padded(std::vector<std::string> v, std::size_t w) {
    // Names go to the display routines blank-filled to a fixed width, 17 for bodies and 72 for
    // variables here. A string longer than the width would be cut by the same resize.
    for (std::string& s : v) s.resize(w, ' ');
    return v;
  }
};

TEST_F(LongTermGraphs, OneCurvePerBodyResponseFroudeAndDirectionInThatOrder) {
  const std::vector<float> stored = {0, 45, 90, 135, 180, 225, 270};
  for (auto [b, d] : {std::pair{"B1", 2}, std::pair{"B2", 3}}) {
    body(b, d);
    in_directory(d);
    for (const char* n : {"HEAVE", "PITCH"}) long_term(n, "RESPONSE", stored, {0.1f, 0.2f}, kLevels, kValues);
  }
  // The data of each body went into its own directory, so the test returns to directory 1 before
  // the display and leaves it to DISLTR to find the bodies.
  in_directory(1);
  const auto bodies = padded({"B1", "B2"}, 17);
  const auto names = padded({"HEAVE", "PITCH"}, 72);
  const float fro[] = {0.1f, 0.2f};
  struct Case {
    int32_t ndir;
    int32_t status;
    std::size_t curves;
  };
  // Three directions give 24 curves; seven would give 56, of which the
  // graph takes 50.
  for (const Case c : {Case{3, 0, 24}, Case{7, 6, 50}}) {
    SCOPED_TRACE(c.ndir);
    new_graph();
    int32_t status = 9;
    DISLTR(false, 2, bodies, 2, names, c.ndir, stored, 2, fro, status);
    EXPECT_EQ(status, c.status);
    const auto curves = graph_curves();
    ASSERT_EQ(curves.size(), c.curves);
    // The loops nest in the order the legends must follow: body, name, Froude number, direction.
    // The direction runs fastest, so with three directions curve 3 is the first one at Froude
    // number 0.20.
    std::vector<std::string> want;
    for (const char* b : {"B1", "B2"})
      for (const char* n : {"HEAVE", "PITCH"})
        for (const char* f : {"0.10", "0.20"})
          for (int32_t k = 0; k < c.ndir; ++k)
            want.push_back(std::string(b) + ":  " + n + "  Dir=" +
                           std::to_string(static_cast<int>(stored[static_cast<std::size_t>(k)])) + ".0  Fro=" + f);
    // Cuts the 56 expected legends to the 50 drawn; the status of 6 is the number left out.
    want.resize(c.curves);
    EXPECT_EQ(legends(curves), want);
    // The second Froude number's first direction: the eighth stored row.
    EXPECT_EQ(curves[static_cast<std::size_t>(c.ndir)].x, kLevels);
    EXPECT_FLOAT_EQ(curves[static_cast<std::size_t>(c.ndir)].y[0], 10.0f + 7.0f);
  }
  // The last group of seven starts at curve 49 counted from 0. Its direction 0.0 is thus the
  // fiftieth curve and still drawn, and 45.0 is the first to be reported.
  EXPECT_FALSE(saw("Display of B2:  PITCH  Dir=0.0  Fro=0.20 ignored"));
  EXPECT_TRUE(saw("Too many curves. Display of B2:  PITCH  Dir=45.0  Fro=0.20 ignored"));
}

TEST_F(LongTermGraphs, AllDirectionsCurveAddedWhenStored) {
  long_term("HEAVE", "RESPONSE", {0, 90, 361}, {0}, kLevels, kValues);
  long_term("ROLL", "RESPONSE", {0, 90}, {0}, kLevels, kValues);
  const auto names = padded({"HEAVE", "ROLL"}, 72);
  struct Case {
    std::vector<float> dirs;
    std::vector<std::string> legends;
  };
  // HEAVE has a row stored at direction 361, which gives the "All Inc." curve even when no
  // direction is asked for. ROLL has no such row, so it adds nothing in the first case and a
  // single curve in the second.
  const Case cases[] = {
      {{}, {"HEAVE  All Inc."}},
      {{90}, {"HEAVE  Dir=90.0", "HEAVE  All Inc.", "ROLL  Dir=90.0"}},
  };
  for (const Case& c : cases) {
    new_graph();
    int32_t status = 9;
    DISLTR(false, 0, {}, 2, names, static_cast<int32_t>(c.dirs.size()), c.dirs, 0, {}, status);
    EXPECT_EQ(status, 0);
    const auto curves = graph_curves();
    EXPECT_EQ(legends(curves), c.legends);
    // The all-directions row is the third stored one.
    if (c.dirs.empty() && !curves.empty()) {
      EXPECT_FLOAT_EQ(curves[0].y[0], 12.0f);
    }
  }
}

// The two responses differ only in the last argument of long_term: 0 gives the first five levels
// and values, 2 gives the ten that are stored.
TEST_F(LongTermGraphs, FifthParameterZeroDrawsFivePoints) {
  long_term("HEAVE", "RESPONSE", {0}, {0}, kLevels, kValues, 0.0f);
  long_term("PITCH", "RESPONSE", {0}, {0}, kLevels, kValues, 2.0f);
  const auto names = padded({"HEAVE", "PITCH"}, 72);
  const float dirs[] = {0};
  int32_t status = 9;
  DISLTR(false, 0, {}, 2, names, 1, dirs, 0, {}, status);
  EXPECT_EQ(status, 0);
  const auto curves = graph_curves();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].x, (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{10, 20, 30, 40, 50}));
  EXPECT_EQ(curves[1].x.size(), 10u);
}

TEST_F(LongTermGraphs, NothingStoredDrawsNothing) {
  long_term("HEAVE", "RESPONSE", {0}, {0}, kLevels, kValues);
  const auto names = padded({"SWAY"}, 72);
  const float dirs[] = {0};
  const float fro[] = {0.3f};
  const auto heave = padded({"HEAVE"}, 72);
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int32_t nfro;
  };
  for (const Case& c : {Case{"missing name", names, 0}, Case{"missing Froude number", heave, 1}}) {
    SCOPED_TRACE(c.what);
    // Both the messages and the graph are cleared for each case, as the message found in the first
    // would otherwise satisfy the check in the second.
    lines.clear();
    new_graph();
    int32_t status = 9;
    DISLTR(false, 0, {}, 1, c.names, 1, dirs, c.nfro, fro, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(saw("No long term response is displayed"));
    // The look-ups themselves say nothing.
    EXPECT_FALSE(saw("does not exist"));
    status = 9;
    DISLTD(false, 0, {}, 1, c.names, 3.0f, c.nfro, fro, status);
    EXPECT_EQ(status, -1);
  }
}

// At level 3 the rows hold 30, 31, 32 and 33. The last belongs to direction 361, which is no angle
// to plot against, so the curve must end at 180.
TEST_F(LongTermGraphs, AgainstDirectionLeavesOutTheAllDirectionsValue) {
  long_term("HEAVE", "RESPONSE", {0, 90, 180, 361}, {0.1f}, kLevels, kValues);
  const auto names = padded({"HEAVE"}, 72);
  const float fro[] = {0.1f};
  int32_t status = 9;
  DISLTD(true, 0, {}, 1, names, 3.0f, 1, fro, status);
  EXPECT_EQ(status, 0);
  const auto curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].legend, "HEAVE  Fro=0.10");
  EXPECT_EQ(curves[0].x, (std::vector<float>{0, 90, 180}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{30, 31, 32}));
}

TEST_F(LongTermGraphs, SectionalForcesLeaveOutMissingSections) {
  // Sections 1, 2 and 4 of degree of freedom 3; section 3 missing.
  for (int s : {1, 2, 4}) {
    // The same value at each level makes the section the only thing that counts: 100, 200 and 400,
    // with 1 added in the row for direction 90. The name is SECL, the section and the degree of
    // freedom, as in SECL43.
    std::vector<float> v(kValues.size(), static_cast<float>(100 * s));
    long_term("SECL" + std::to_string(s) + "3", "RESPONSE", {0, 90}, {0}, kLevels, v);
  }
  const float dirs[] = {0, 90};
  int32_t status = 9;
  DISLTS(0, {}, 3, 2.0f, 2, dirs, 1, 4, 0, {}, status);
  EXPECT_EQ(status, 0);
  const auto curves = graph_curves();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(legends(curves), (std::vector<std::string>{"Dir=0.0", "Dir=90.0"}));
  EXPECT_EQ(curves[0].x, (std::vector<float>{1, 2, 4}));
  EXPECT_EQ(curves[1].y, (std::vector<float>{101, 201, 401}));
  lines.clear();
  new_graph();
  DISLTS(0, {}, 2, 2.0f, 2, dirs, 1, 4, 0, {}, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(saw("No long term response is displayed"));
}

TEST_F(LongTermGraphs, SectionsWhoseNamesDoNotFitAreNotConfused) {
  // Section 123 of degree of freedom 4; section 1234 of degree of freedom 5
  // would have the same 8 characters.
  long_term("SECL1234", "RESPONSE", {0}, {0}, kLevels, kValues);
  transfer_function("SECL1234", {0}, {0}, {0.5f}, 3, 4);
  const float dirs[] = {0};
  const float freqs[] = {0.5f};
  struct Case {
    int32_t lseq, useq, dof;
    std::size_t curves;
  };
  // Section 1234 with degree of freedom 5 gives SECL12345, whose first 8 characters are the stored
  // SECL1234, yet it must draw nothing. Only sections up to 999 fit in 8 characters; the last case
  // asks for a range far beyond them.
  for (const Case c : {Case{123, 123, 4, 1}, Case{1234, 1234, 5, 0}, Case{1, 2000000000, 5, 0}}) {
    SCOPED_TRACE(c.lseq);
    new_graph();
    int32_t status = 9;
    DISLTS(0, {}, c.dof, 2.0f, 1, dirs, c.lseq, c.useq, 0, {}, status);
    EXPECT_EQ(graph_curves().size(), c.curves);
    new_graph();
    DISSFD(0, {}, c.dof, 0.0f, 1, freqs, c.lseq, c.useq, 0, {}, status);
    EXPECT_EQ(graph_curves().size(), c.curves);
  }
}

TEST_F(LongTermGraphs, TransferFunctionSectionMissingDropsTheFrequency) {
  body("FULL", 2);
  body("GAPPED", 3);
  in_directory(2);
  for (int s : {1, 2, 3}) transfer_function("SECL" + std::to_string(s) + "5", {0}, {0}, {0.5f, 1.0f}, 3, 4);
  in_directory(3);
  for (int s : {1, 3}) transfer_function("SECL" + std::to_string(s) + "5", {0}, {0}, {0.5f, 1.0f}, 3, 4);
  // Section 2 of the full body lacks the frequency 1.5: only its point goes.
  in_directory(2);
  // SECL45 holds the frequency 0.5 only, so the curve for 0.5 reaches section 4 and the one for
  // 1.0 ends at section 3. Its parts 6 and 8 give the amplitude 10, against 5 from 3 and 4.
  transfer_function("SECL45", {0}, {0}, {0.5f}, 6, 8);
  in_directory(1);
  const auto bodies = padded({"FULL", "GAPPED"}, 17);
  const float freqs[] = {0.5f, 1.0f};
  int32_t status = 9;
  DISSFD(2, bodies, 5, 0.0f, 2, freqs, 1, 4, 0, {}, status);
  EXPECT_EQ(status, 0);
  const auto curves = graph_curves();
  EXPECT_EQ(legends(curves), (std::vector<std::string>{"FULL:  Freq=0.500", "FULL:  Freq=1.000"}));
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].x, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{5, 5, 5, 10}));
  EXPECT_EQ(curves[1].x, (std::vector<float>{1, 2, 3}));
  lines.clear();
  new_graph();
  // GAPPED alone over sections 1 to 3: section 2 is stored at no frequency, so both curves are
  // dropped and nothing is left to draw.
  DISSFD(1, std::span(bodies).subspan(1), 5, 0.0f, 2, freqs, 1, 3, 0, {}, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(saw("No Sectional force diagram is displayed"));
}

}  // namespace
}  // namespace respstat
