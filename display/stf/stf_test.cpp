// Stress transfer functions: the component names, the phase sweep (worked
// cases and a property of uniaxial stresses), wave directions, abscissae,
// the limit on their number, and the plot series of a curve-plot file read
// back by the independent reader.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "display/stf/stf.h"
#include "display/vtf/vtf.h"
#include "platform/fortio/units.h"
#include "platform/sys/test_dir.h"
#include "tests/vtf/vtf_reader.h"

namespace {

// Checks the stress transfer function routines in two ways. Tables of named cases and a random
// property test compare the pure functions with worked values. The plot series tests write curves
// through Fortran unit 35 into a temporary file, close it, and read the text back with a separate
// reader, so names, numbering, comments and points are judged from the file itself. In those tests
// the fixture opens the file and writes its header first, and finish() must come after the last
// curve.
struct Named {
  const char* name;
  const char* typed;
  int32_t number;
};
class ComponentNames : public testing::TestWithParam<Named> {};
TEST_P(ComponentNames, MatchEitherUpperCaseNameInAnyCase) {
  EXPECT_EQ(display::stfComponentNumber(GetParam().typed), GetParam().number);
}
// The last argument turns the name of each case into the test's suffix, so names must be unique
// and hold only letters, digits or underscores. "Padded" shows that blanks are ignored, and
// "Unknown" that 25 stands for no match.
INSTANTIATE_TEST_SUITE_P(Cases, ComponentNames,
                         testing::Values(Named{"ShortLower", "seq", 4}, Named{"Long", "SIGEQ", 4},
                                         Named{"LongLower", "sigeq", 4}, Named{"Padded", "  SP1   ", 1},
                                         Named{"PhaseMixed", "Phase-Xx", 19}, Named{"Imaginary", "SIGCYZ", 16},
                                         Named{"Unknown", "SP4", 25}),
                         [](const testing::TestParamInfo<Named>& i) { return std::string(i.param.name); });

// Real and imaginary parts alternate in the vector, so xx takes the first two places. The cases
// count on the default of complex being 1.
display::StfVector complexXX(float re, float im) {
  display::StfVector v;
  v.v[0] = re, v.v[1] = im;
  return v;
}

// VALUE is a stress for components 1 to 16 and an angle in degrees for the phases, 17 to 24.
struct Swept {
  const char* name;
  display::StfVector v;
  int32_t c;
  float value;
};
class PhaseSweep : public testing::TestWithParam<Swept> {};
TEST_P(PhaseSweep, GivesTheWorkedValues) {
  EXPECT_NEAR(display::stfValue(GetParam().v, GetParam().c), GetParam().value, 1e-4f);
}
// With complex at 0 the vector holds six real stresses in a row, so yy would be at index 1, not 2.
display::StfVector realXX(float re) {
  display::StfVector v;
  v.complex = 0;
  v.v[0] = re;
  return v;
}
// For complexXX(-1, 0) the stress is -cos(theta). The largest principal stress is 0 at theta 0 and
// reaches 1 at 180 degrees, hence phase 180. The phase of xx goes by size alone, and the first
// sample already has size 1, hence phase 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseSweep,
    testing::Values(Swept{"LargestPrincipalOfCompression", complexXX(-1, 0), 1, 1.0f},
                    Swept{"MiddlePrincipal", complexXX(-1, 0), 2, 0.0f},
                    Swept{"SmallestPrincipalAtThatPhase", complexXX(-1, 0), 3, 0.0f},
                    Swept{"PhaseOfLargestPrincipal", complexXX(-1, 0), 17, 180.0f},
                    Swept{"PhaseOfXxFirstSampleWins", complexXX(-1, 0), 19, 0.0f},
                    Swept{"RealCasePhaseOfXx", realXX(-1), 19, 0.0f},
                    Swept{"RealCasePhaseOfSeq", realXX(-1), 18, 0.0f},
                    Swept{"RealCaseEquivalent", realXX(-2), 4, 2.0f},
                    Swept{"StoredRealPart", complexXX(3, 4), 5, 3.0f},
                    Swept{"StoredImaginaryPart", complexXX(3, 4), 6, 4.0f},
                    Swept{"QuarterPhase", complexXX(0, -1), 17, 90.0f},
                    Swept{"NoSuchComponent", complexXX(3, 4), 25, 0.0f}),
    [](const testing::TestParamInfo<Swept>& i) { return std::string(i.param.name); });

// For a uniaxial stress Seq is |re cos(theta) - im sin(theta)|, whose peak is the modulus of the
// complex number. The sweep samples angles, so it may fall slightly short of the peak but not pass
// it.
TEST(PhaseSweep, SeqOfAUniaxialStressIsWithinOneDegreeOfItsModulus) {
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937 gen(20270101);
  std::uniform_real_distribution<float> u(-100.0f, 100.0f);
  // The relative loss one degree away from the peak, about 0.00015.
  const double tolerance = 1.0 - std::cos(3.14159265358979 / 180.0);
  for (int i = 0; i < 2000; ++i) {
    const float re = u(gen), im = u(gen);
    const double modulus = std::hypot(static_cast<double>(re), static_cast<double>(im));
    const double seq = display::stfValue(complexXX(re, im), 4);
    // The small allowance covers float rounding only.
    EXPECT_LE(seq, modulus * (1.0 + 1e-6)) << re << " " << im;
    EXPECT_GE(seq, modulus * (1.0 - tolerance) - 1e-6) << re << " " << im;
  }
}

// 44.95 is 0.05 from 45 and matches the second entry; 44.85 is 0.15 away and gives 0, meaning
// none. Positions count from 1.
TEST(WaveDirection, MatchesWithinATenthOfADegree) {
  const float rad = 3.14159265f / 180.0f;
  const std::vector<float> d = {0.0f, 45.0f * rad, 90.0f * rad};
  EXPECT_EQ(display::stfDirection(d, 44.95f), 2);
  EXPECT_EQ(display::stfDirection(d, 44.85f), 0);
  EXPECT_EQ(display::stfDirection(d, 90.05f), 3);
}

TEST(Abscissa, PeriodOfZeroFrequencyIsTenThousand) {
  EXPECT_FLOAT_EQ(display::stfAbscissa(0.0f, 2), 10000.0f);
  EXPECT_NEAR(display::stfAbscissa(3.14159265f, 2), 2.0f, 1e-6f);
  EXPECT_NEAR(display::stfAbscissa(6.2831853f, 1), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(display::stfAbscissa(0.7f, 0), 0.7f);
}

// The first product is 10080, just over the limit; 10000 and 1 are the inclusive ends.
TEST(TransferFunctionCount, TenThousandAtMost) {
  EXPECT_FALSE(display::stfCountAllowed(3 * 24 * 140));  // 10080
  EXPECT_TRUE(display::stfCountAllowed(10000));
  EXPECT_TRUE(display::stfCountAllowed(1));
  EXPECT_FALSE(display::stfCountAllowed(0));
}

class PlotSeries : public testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  std::string file() { return dir.file("s.vtf"); }
  // KDVTFT writes plot blocks but no file header, so the header records are written here. A failed
  // ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kReplace;
    ASSERT_EQ(platform::fortio::open_unit(35, file(), o), 0);
    platform::fortio::write_record(35, "*VTF-1.00");
    platform::fortio::write_record(35, "*INTERNALSTRING 30001");
    platform::fortio::write_record(35, "KELDAR      1.0-01");
  }
  // The unit is closed before the file is read, so that everything written is there to be found.
  std::string finish() {
    platform::fortio::close_unit(35);
    std::ifstream f(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

TEST_F(PlotSeries, ThreeStressAndThreePhaseCurvesMakeTwoBlocks) {
  // A 20-character text, as a blank-padded mode word; the routine has to recognise "NEW" in it and
  // turn it into "OLD".
  std::string mode = "NEW" + std::string(17, ' ');
  // Status starts at -1, so the check for 0 proves that the call sets it. Mode and block live
  // outside the loop because each call relies on what the last one left in them.
  int32_t block = 0, st = -1;
  const std::vector<float> x = {0.1f, 0.5f, 1.0f}, stress = {10.0f, -2.5f, 0.001f}, phase = {0.0f, 90.0f, 359.5f};
  // Long, short, upper, lower and mixed case names are used on purpose. Stresses come first and
  // phases second, so the kind changes once and two blocks result.
  for (const char* c : {"SIGRXX", "seq", "Sp1", "PHASE-XX", "phasp1", "PhaSeq"}) {
    std::string comp = c;
    comp.resize(8, ' ');
    const bool isPhase = comp[0] == 'P' || comp[0] == 'p';
    display::KDVTFT(mode, 35, block, 1, 12, "", 0, "STRS-PNT", 2, comp, 45.0f, "Angular Frequency", 3, x,
                    isPhase ? phase : stress, st);
    EXPECT_EQ(st, 0);
  }
  EXPECT_EQ(block, 2);
  const std::string text = finish();
  const vtftest::VtfFile f = vtftest::readVtf(text);
  EXPECT_EQ(vtftest::errorText(f), "");
  ASSERT_EQ(f.plotBlocks.size(), 2u);
  EXPECT_EQ(f.plotBlocks[0].name, "Keldar\\TransferFunctions001\\EleStresses");
  EXPECT_EQ(f.plotBlocks[1].name, "Keldar\\TransferFunctions002\\ElePhaseAngles");
  ASSERT_EQ(f.plotBlocks[0].series.size(), 3u);
  ASSERT_EQ(f.plotBlocks[1].series.size(), 3u);
  EXPECT_EQ(f.plotBlocks[0].series[0].number, 1);
  // Numbering does not restart in the second block: its third series is the sixth of the file.
  EXPECT_EQ(f.plotBlocks[1].series[2].number, 6);
  EXPECT_EQ(f.plotBlocks[0].series[0].name, "Blk001\\Ele\\SxxRe\\El12-2\\StrP\\Loc\\WavD45.0");
  EXPECT_EQ(f.plotBlocks[1].series[0].name, "Blk002\\Ele\\PhaSxx\\El12-2\\StrP\\Loc\\WavD45.0");
  EXPECT_EQ(f.plotBlocks[0].series[1].comments[1], "# Equivalent stress Seq of local element stresses");
  // 0.5 and -2.5 are exact in binary and in the printed digits, so they can be compared without a
  // tolerance.
  EXPECT_EQ(f.plotBlocks[0].series[0].points[1], (std::pair<double, double>{0.5, -2.5}));
  // The explanation once, before the first block.
  std::size_t n = 0;
  for (std::size_t at = text.find("# Explanation of SERIES_NAME"); at != std::string::npos;
       at = text.find("# Explanation of SERIES_NAME", at + 1))
    ++n;
  EXPECT_EQ(n, 1u);
  EXPECT_LT(text.find("# Explanation"), text.find("*2DPLOTSERIES 1"));
}

TEST_F(PlotSeries, PeriodCurvesOfAHotspotHaveABareColumnLine) {
  // A mode of exactly three characters covers the case where no blanks are added after "OLD".
  std::string mode = "NEW", comp = "SIGP1   ";
  int32_t block = 0, st = -1;
  const std::vector<float> x = {12.5f, 6.25f}, y = {1.0f, 2.0f};
  display::KDVTFT(mode, 35, block, 2, 40, "TOE         ", 1, "HOTSPOTS", 2, comp, 30.0f, "Period", 2, x, y, st);
  // The name is normalised in the caller's text, which keeps its eight characters.
  EXPECT_EQ(comp, "Sp1     ");
  const std::string text = finish();
  const vtftest::VtfFile f = vtftest::readVtf(text);
  EXPECT_EQ(vtftest::errorText(f), "");
  ASSERT_EQ(f.plotBlocks.size(), 1u);
  ASSERT_EQ(f.plotBlocks[0].series.size(), 1u);
  const vtftest::Series& s = f.plotBlocks[0].series[0];
  EXPECT_EQ(s.name, "Blk001\\Hot\\Sp1\\TOE\\1t/2\\El40\\Glo\\WavD30.0");
  ASSERT_EQ(s.comments.size(), 5u);
  EXPECT_EQ(s.comments[1], "# Principal stress Sp1 of global hotspot stresses. Hotspot TOE");
  EXPECT_EQ(s.comments[2], "# Integration point t/2 in element 40. Wave direction 30.0 degrees");
  // The fifth comment is the column line, bare because the axis is "Period".
  EXPECT_EQ(s.comments[4], "#");
}

}  // namespace
