// PRINT of response data on a transferred model with response variables:
// the table of first-order response variables (complex and real values,
// a missing direction), the lists and resets of the dialogs, the refusals
// of illegal actions and empty selections, and the superelement and
// data-set prints of the response-statistics module.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/print/respdata/respdata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "app/shell/startup_print.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// Drives the callback the way the dialogs do. A test stores its variables with ready, routes the
// print to a file with printFile, fills the dialog fields with select, runs the action through
// inCommon or call, and reads the file back with printed. Dialog fields and settings keep their
// values between calls within a test, so a later step can rest on what an earlier one has set.
class ResponsePrint : public run::test::WaveModel {
 protected:
  // A model with response variable RV1 (complex, three frequencies at 0
  // degrees, Froude 0 and 0.1) and RV2 (real, one frequency at 0 degrees).
  void ready() {
    model();
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    variable("RV1", "RIGID-MOTION", 1);
    // The two puts differ in the Froude number alone, so a print of RV1 at 0 degrees has the same
    // three points twice and only the Froude column tells them apart.
    respdata::RSPTRD("RV1", 0.0f, 0.0f, 3, om, re, im, st);
    ASSERT_EQ(st, 0);
    respdata::RSPTRD("RV1", 0.0f, 0.1f, 3, om, re, im, st);
    ASSERT_EQ(st, 0);
    variable("RV2", "GENERAL-RESPONSE", 0);
    // A count of 1 takes just the first point of the shared vectors: frequency 0.5 with value 1.0.
    respdata::RSPTRD("RV2", 0.0f, 0.0f, 1, om, re, im, st);
    ASSERT_EQ(st, 0);
  }
  void variable(std::string_view name, std::string type, int32_t cpx) {
    // The first text is the description. The landscape test looks for it in the print and the
    // portrait test checks that it is absent, so the wording here and there must agree.
    std::vector<std::string> text = {"Heave of the hull", "Angular Frequency (rad/s)", "Displacement"};
    float depth = 0.0f;  // deep water
    int32_t st = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
  }
  // The print device is the print file PRINT.LIS in the scratch folder.
  void printFile() {
    // Destination 2 is the print file. The device is defined under the name "FILE" before it is
    // selected by that name, and the size call needs the number D that the selection returns.
    ASSERT_TRUE(tabledb::DACHIC("PRINT DESTIN", 2));
    int32_t st = 0, d = 0;
    base::PTFDFN("FILE", dir.string() + "/", "PRINT", st);
    base::PTSDEV("FILE", d, st);
    ASSERT_EQ(st, 0);
    base::PTDSIZ(d, 0, 132, st);
  }
  std::vector<std::string> printed() {
    // The unit is closed before the file is read, so that lines still held in the unit's buffer
    // are in the file too.
    platform::fortio::close_unit(app::kPrintFileUnit);
    return print_test::file_lines(path("PRINT.LIS"));
  }
  // Fills the fields that the first-order print reads: the order, the variable names and the wave
  // directions. An empty vector stores a count of zero, which the refusal test uses to stand for
  // nothing selected.
  static void select(std::vector<std::string> names, std::vector<float> dirs) {
    int32_t stored = 0, st = 0;
    ui::XSPALT("Order", "First Order", st);
    ui::XSPTVC("Name", names, static_cast<int32_t>(names.size()), stored, st);
    ui::XSPRVC("WavDir", dirs, static_cast<int32_t>(dirs.size()), stored, st);
  }
  // Gives a value the way the table prints it, 10 wide with three decimals and an exponent: -0.5
  // becomes "-5.000E-01". The padding is part of the result, so 1.0 starts with a blank.
  static std::string e103(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%10.3E", static_cast<double>(v));
    return b;
  }
  // The fixed form for frequency, period and phase, 8 wide with three decimals: 135 degrees
  // becomes " 135.000".
  static std::string f83(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%8.3f", static_cast<double>(v));
    return b;
  }
  static bool holds(const std::vector<std::string>& ls, std::initializer_list<std::string> parts) {
    return print_test::holds(ls, parts);
  }
  // The callback with the common directory current, where the response
  // variables are kept.
  int32_t inCommon(std::string_view action) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    return call("KDPRIF", action);
  }
  // The points lie in different directions of the complex plane: (1, 0) has amplitude 1 and phase
  // 0, (-0.5, 0.5) has 0.707 and 135 degrees, (0, -2) has 2 and -90 degrees. The last two would
  // come out wrong or undefined with a plain arctangent of im/re.
  const std::vector<float> om = {0.5f, 1.0f, 1.5f}, re = {1.0f, -0.5f, 0.0f}, im = {0.0f, 0.5f, -2.0f};
};

TEST_F(ResponsePrint, FirstOrderVariablesPrintAmplitudeAndPhasePerFrequency) {
  ready();
  printFile();
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 2));
  ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", 1));
  // RV1 has no data at 45 degrees. That direction gives a message, but the status stays 0 because
  // the other one prints.
  select({"RV1"}, {0.0f, 45.0f});
  // Drops the messages of the set-up, so that the check below sees those of this call alone.
  lines.clear();
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 0);
  EXPECT_TRUE(said("Wave direction 45.0 is not available for response variable RV1"));
  const std::vector<std::string> got = printed();
  EXPECT_TRUE(holds(got, {"Response Variable"})) << print_test::joined(got);
  for (const char* h : {"Name", "WaveDir", "Froude", "Frequency", "RealVal", "ImagVal", "Amplitude", "Phase"})
    EXPECT_TRUE(holds(got, {h})) << h;
  // Each stored Froude number prints its three frequencies: amplitude
  // sqrt(re^2 + im^2), phase atan2(im, re) in degrees.
  for (std::size_t i = 0; i < 3; ++i) {
    const float amp = std::sqrt(re[i] * re[i] + im[i] * im[i]);
    const float ph = static_cast<float>(std::atan2(im[i], re[i]) * 180.0 / 3.14159265358979);
    // Real part, imaginary part, amplitude and phase are looked for together, which ties each
    // derived value to the point it comes from.
    EXPECT_TRUE(holds(got, {e103(re[i]), e103(im[i]), e103(amp), f83(ph)}))
        << i << ": " << e103(amp) << f83(ph) << "\n" << print_test::joined(got);
  }
  // Shows that the second stored Froude number is printed as well, although the dialog selects
  // only names and directions.
  EXPECT_TRUE(holds(got, {"RV1", "0.100"})) << print_test::joined(got);
  // Portrait: no description column.
  EXPECT_FALSE(holds(got, {"Heave of the hull"}));
  finish();
}

TEST_F(ResponsePrint, LandscapeAddsTheOtherAbscissasAndTheDescription) {
  ready();
  printFile();
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 1));
  // Axis 2 makes the period the leading abscissa. For the first point it is 6.2832 / 0.5 = 12.566,
  // the value looked for below.
  ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", 2));
  select({"RV1"}, {0.0f});
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 0);
  const std::vector<std::string> got = printed();
  EXPECT_TRUE(holds(got, {"Period", "WaveLen", "Frequency", "Description"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"Heave of the hull"}));
  // Axis 2 puts the period first: 2 pi / 0.5 in deep water.
  EXPECT_TRUE(holds(got, {"RV1", f83(2.0f * 3.1415927f / 0.5f)})) << print_test::joined(got);
  finish();
}

// A point at zero frequency (read from a results file) has no finite period
// or wave length: its frequency prints, those two fields stay blank under
// every abscissa, and the print says why.
TEST_F(ResponsePrint, ZeroFrequencyPrintsNoInfinitePeriodOrWaveLength) {
  ready();
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    variable("RV3", "RIGID-MOTION", 1);
    // The real part 2.0 belongs to the zero-frequency point alone, so its text picks out that row.
    // The point at 0.5 shows that an ordinary period, 12.566, still prints beside it.
    const std::vector<float> f = {0.0f, 0.5f}, r = {2.0f, 1.0f}, m = {0.0f, 0.0f};
    respdata::RSPTRD("RV3", 0.0f, 0.0f, 2, f, r, m, st);
    ASSERT_EQ(st, 0);
  }
  // Each axis puts another abscissa first, so the blank fields have to hold for all three orders
  // of the columns.
  for (int32_t axis : {1, 2, 3}) {
    SCOPED_TRACE(axis);
    printFile();
    ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 1));
    ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", axis));
    select({"RV3"}, {0.0f});
    lines.clear();
    EXPECT_EQ(inCommon("Pri+RVa+Acc"), 0);
    const std::vector<std::string> got = printed();
    const std::string all = print_test::joined(got);
    // The row of the zero-frequency point keeps its frequency and values,
    // with neither an infinite nor an overflowing field.
    bool row = false;
    // The flag starts false and is set only by a matching row, so a print that leaves the
    // zero-frequency point out fails as well.
    for (const std::string& l : got)
      if (l.find("RV3") != std::string::npos && l.find(e103(2.0f)) != std::string::npos) {
        row = l.find(f83(0.0f)) != std::string::npos;
        // Asterisks are what Fortran-style output puts in a field too narrow for its number, so
        // they would betray a huge period just as "Inf" betrays an infinite one.
        for (const char* bad : {"Inf", "inf", "NaN", "nan", "***"}) EXPECT_EQ(l.find(bad), std::string::npos) << bad << l;
      }
    EXPECT_TRUE(row) << all;
    EXPECT_TRUE(holds(got, {f83(2.0f * 3.1415927f / 0.5f)})) << all;  // the other point keeps its period
    EXPECT_TRUE(said("Response variable RV3 at zero frequency has no finite period"));
  }
  finish();
}

TEST_F(ResponsePrint, RealVariableFillsTheAmplitudeColumnOnly) {
  ready();
  printFile();
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 2));
  select({"RV2"}, {0.0f});
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 0);
  const std::vector<std::string> got = printed();
  EXPECT_TRUE(holds(got, {"RV2", e103(1.0f)})) << print_test::joined(got);
  // The imaginary part given for this point is 0, so a filled imaginary column would show
  // 0.000E+00 after the 1.000E+00.
  EXPECT_FALSE(holds(got, {e103(1.0f), e103(0.0f)})) << print_test::joined(got);
  finish();
}

TEST_F(ResponsePrint, EveryDirectionMissingFailsWithoutTheEndCall) {
  ready();
  printFile();
  // Neither variable has data at 90 degrees. Unlike the case with one missing direction, nothing
  // is left to print and the status becomes 1, yet each variable still gets its own message.
  select({"RV1", "RV2"}, {90.0f});
  lines.clear();
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 1);
  EXPECT_TRUE(said("Wave direction 90.0 is not available for response variable RV1"));
  EXPECT_TRUE(said("Wave direction 90.0 is not available for response variable RV2"));
  // The table is still defined: no end call released it.
  int32_t t = 0, st = 0;
  // Looking the table up by name succeeds only while it is defined, so status 0 shows that it is
  // still there.
  base::PTSTAB("RESVAR", t, st);
  EXPECT_EQ(st, 0);
  finish();
}

TEST_F(ResponsePrint, EmptySelectionsAreRefused) {
  ready();
  lines.clear();
  int32_t st = 0;
  // Only the order is set here. Names and directions are both missing, and the message expected is
  // the one about the names.
  ui::XSPALT("Order", "First Order", st);
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 1);
  EXPECT_TRUE(said("No response variables selected")) << print_test::joined(lines);
  // With a name present the check goes on to the directions, which are now the empty list.
  select({"RV1"}, {});
  lines.clear();
  EXPECT_EQ(inCommon("Pri+RVa+Acc"), 1);
  EXPECT_TRUE(said("No wave directions selected"));
  finish();
}

// Each action ending in "Fil" puts a list into a dialog field, which is then read back with its
// count; "Upd" puts back the default choices. The strings are sized before each read, to the width
// of the entries expected there.
TEST_F(ResponsePrint, ListsAndResetsOfTheDialogs) {
  ready();
  // The list of names is taken from the common directory, where ready has stored RV1 and RV2, so
  // this call goes through inCommon.
  EXPECT_EQ(inCommon("Pri+RVa+Nam+Fil"), 0);
  std::vector<std::string> v(10, std::string(8, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("Name", v, 10, n, st);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(run::trimmedName(v[0]) + run::trimmedName(v[1]), "RV1RV2");
  EXPECT_EQ(call("KDPRIF", "Pri+2ST+For+Fil"), 0);
  std::vector<std::string> f(10, std::string(20, ' '));
  ui::XSGTVC("Forc", f, 10, n, st);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(run::trimmedName(f[5]), "EXCITATIONFORCE-6");
  EXPECT_EQ(call("KDPRIF", "Pri+Mat+AdM+Ele+Fil"), 0);
  std::vector<int32_t> codes(40);
  ui::XSGIVC("Elem", codes, 40, n, st);
  // The codes are the row and column of a 6 by 6 matrix written as two digits, row by row: index 6
  // starts row 2 with 21, and index 35 is row 6, column 6, or 66.
  ASSERT_EQ(n, 36);
  EXPECT_EQ(codes[0], 11);
  EXPECT_EQ(codes[6], 21);
  EXPECT_EQ(codes[35], 66);
  EXPECT_EQ(call("KDPRIF", "Pri+2ST+Spr+Fil"), 0);
  std::vector<std::string> spr(10, std::string(72, ' '));
  ui::XSGTVC("WavSpr", spr, 10, n, st);
  // The number of spreading functions is left open; what counts is that "NONE" closes the list.
  ASSERT_GE(n, 1);
  EXPECT_EQ(run::trimmedName(spr[static_cast<std::size_t>(n - 1)]), "NONE");
  EXPECT_EQ(call("KDPRIF", "Pri+RVa+Dir+Fil"), 0);
  std::vector<float> d(10);
  ui::XSGRVC("WavDir", d, 10, n, st);
  // RV1 and RV2 are stored at 0 degrees only, so the 30 degrees found here show that the list does
  // not come from the variables.
  ASSERT_EQ(n, 2);  // the model's two wave directions
  EXPECT_FLOAT_EQ(d[1], 30.0f);
  EXPECT_EQ(call("KDPRIF", "Pri+STS+Upd"), 0);
  std::string a(24, ' ');
  ui::XSGALT("Dist", a, st);
  EXPECT_EQ(run::trimmedName(a), "Rayleigh");
  ui::XSGALT("Input", a, st);
  EXPECT_EQ(run::trimmedName(a), "Sea State Duration");
  finish();
}

TEST_F(ResponsePrint, IllegalActionsAreRefused) {
  ready();
  // "Pri+Su" is one character short of the seven that select the superelement print. The other two
  // begin like actions that are accepted elsewhere, "Pri+STS+Upd" and "Pri+2ST+For+Fil", but end
  // in "Acc".
  for (const char* action : {"Pri+Su", "Pri+STS+Acc", "Pri+2ST+Acc"}) {
    SCOPED_TRACE(action);
    lines.clear();
    EXPECT_EQ(call("KDPRIF", action), 1);
    EXPECT_TRUE(said(std::string("Callback to S/R KDPRIF is illegal. Action code: ") + action));
  }
  finish();
}

TEST_F(ResponsePrint, ModulePrintsRefuseEmptySelections) {
  ready();
  struct Case {
    const char* action;
    const char* message;
  };
  int32_t st = 0;
  // These two fields steer the cases below: "Spectrum Statistics" keeps the spectrum actions away
  // from the print of a single function, and "Second Order" takes the response variables off the
  // first-order path. No names are selected, so each action has to stop with its own message.
  ui::XSPALT("Spec", "Spectrum Statistics", st);
  ui::XSPALT("Order", "Second Order", st);
  const Case cases[] = {
      {"Pri+SPP+Acc", "No specific points selected"},
      {"Pri+Wor+Acc", "No workability analysis selected"},
      {"Pri+RSp+Acc", "No response spectra selected"},
      {"Pri+RCS+Acc", "No response cross spectra selected"},
      {"Pri+RVa+Acc", "No response variables selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    lines.clear();
    EXPECT_EQ(call("KDPRIF", c.action), 1);
    EXPECT_TRUE(said(c.message)) << print_test::joined(lines);
  }
  finish();
}

// Any choice but "Spectrum Statistics" prints the one spectrum numbered in
// "SinNum": auto spectra are INRS functions, cross spectra INRC functions.
TEST_F(ResponsePrint, SingleSpectrumPrintsTheNumberedFunction) {
  ready();
  struct Case {
    const char* action;
    int32_t code;
    const char* type;
    const char* title;
  };
  const Case cases[] = {
      {"Pri+RSp+Acc", 5, "RES-SPC-AUTO", "Print of auto response spectrum: 7"},
      {"Pri+RCS+Acc", 4, "RES-SPC-CROSS", "Print of cross response spectrum: 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(1, st);
      std::string name(8, ' ');
      // The function's name is built from the type code and the number 7, and the same 7 goes into
      // "SinNum" below. Were they to differ, the print would look for a function that is not
      // stored here.
      envfat::RGENAM(c.code, 7, name, st);
      ASSERT_EQ(st, 0);
      std::vector<std::string> text = {"spectrum seven", "Angular Frequency (rad/s)", "Energy"};
      std::array<int32_t, 2> scale = {1, 1};
      std::vector<float> par = {3, 0.5f, 0.6f, 0.7f, 0.9f, 2.0f, 7.5f, 0.4f, 100.0f, 0.0f};
      int32_t npar = static_cast<int32_t>(par.size());
      std::string type = c.type;
      envfat::EFFUNC("PUT", name, type, text, scale, npar, par, st);
      ASSERT_EQ(st, 0);
      // The ordinates go to a function that has to exist, so EFFUNC comes first. Paired with the
      // shared frequencies they give 1.25 at 0.5, 2.5 at 1.0 and 3.75 at 1.5; the last two pairs
      // are looked for in the print.
      envfat::EFPFUV(name, 3, om, std::vector<float>{1.25f, 2.5f, 3.75f}, st);
      ASSERT_EQ(st, 0);
    }
    printFile();
    int32_t st = 0;
    ui::XSPALT("Spec", "Single Spectrum", st);
    ui::XSPINT("SinNum", 7, st);
    lines.clear();
    EXPECT_EQ(inCommon(c.action), 0) << print_test::joined(lines);
    const std::vector<std::string> got = printed();
    EXPECT_TRUE(holds(got, {c.title})) << print_test::joined(got);
    EXPECT_TRUE(holds(got, {e103(1.0f), e103(2.5f)})) << print_test::joined(got);
    EXPECT_TRUE(holds(got, {e103(1.5f), e103(3.75f)})) << print_test::joined(got);
  }
  // A number outside 1 to 9999 names no function.
  int32_t st = 0;
  // "Spec" still holds "Single Spectrum" from the loop, so this call takes the same path with an
  // illegal number.
  ui::XSPINT("SinNum", 0, st);
  EXPECT_EQ(inCommon("Pri+RSp+Acc"), 1);
  finish();
}

// The superelement and data-set prints are recognised by their first seven
// characters and print the SUP rows of the transferred model.
TEST_F(ResponsePrint, SuperelementsAndDataSetsOfTheTransferredModel) {
  ready();
  struct Case {
    const char* action;
    const char* title;
    const char* current;
  };
  const Case cases[] = {
      {"Pri+Sup+Acc", "Super elements", "Current super element is : TOP"},
      {"Pri+Sup+Xyz", "Super elements", "Current super element is : TOP"},
      {"Pri+Dat+Acc", "Data sets", "Current data set is : COMMON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    printFile();
    EXPECT_EQ(call("KDPRIF", c.action), 0);
    const std::vector<std::string> got = printed();
    EXPECT_TRUE(holds(got, {c.title})) << print_test::joined(got);
    // Both kinds of print list the same superelement row, so this check is common to the three
    // cases; the title and the line on the current entry tell them apart.
    EXPECT_TRUE(holds(got, {"TOP", "Superelement 1"})) << print_test::joined(got);
    EXPECT_TRUE(holds(got, {c.current})) << print_test::joined(got);
  }
  finish();
}

TEST_F(ResponsePrint, ModeOutsideOneToThreeFails) {
  // Starts at 0 because KDPRRV leaves the status alone on success, so the -1 can only come from
  // the call. No model is set up: the mode alone is enough for the refusal.
  int32_t st = 0;
  print::KDPRRV(4, "RV1", 0, 0, st);
  EXPECT_EQ(st, -1);
}

}  // namespace
