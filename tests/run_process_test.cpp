// Process test of RUN FATIGUE-CHECK: a new start reads a command file that
// opens and transfers a generated box element whose stress is a uniform
// SXX of the same amplitude at every wave frequency, defines a one-cell
// scatter diagram with a Pierson-Moskowitz shape on one direction, an SN
// curve, the check positions, a hotspot, and runs an element check and a
// hotspot check; the database is reopened here and the usage factors of
// the stored USE rows are compared with the narrow-band closed form of the
// Pierson-Moskowitz sea computed in this test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/selection/selection_test_support.h"
#include "app/stress/records/stress_test_support.h"
#include "respdata/access/rowio.h"
#include "tools/iface_gen.h"

namespace {

constexpr float kAmplitude = 10.0f;  // SXX per unit wave height, every frequency and direction
constexpr double kHs = 2.0, kTz = 8.0, kSlope = 3.0, kLogA = 12.0, kYears = 20.0;

// The box [0, 2] x [0, 1] x [0, 1] (element 101, nodes 1001..1008) with its
// eight stress points, wave cases of directions 0 and 30 degrees at 30
// frequencies from 0.2 to 6 rad/s, and the stresses of every case.
iface_gen::File boxModel() {
  iface_gen::TransferModel t;
  t.model.ref = 1;
  stress::test::addBox(t.model, 1, 101, 1, 0.0, 2.0);
  for (int n = 1; n <= 8; ++n) t.nodeNames[n] = 1000 + n;
  t.materials[1] = {2.1e11f, 0.3f, 7850.0f, 0.02f, 1.2e-5f};
  t.elementMaterial = {{1, 1}};
  std::vector<float> omegas;
  for (int i = 0; i < 30; ++i) omegas.push_back(0.2f + 0.2f * static_cast<float>(i));
  t.cases = iface_gen::waveCases({0.0f, 30.0f}, omegas);
  iface_gen::File f = iface_gen::transferFile(t);
  const float a[2] = {-stress::test::kGauss, stress::test::kGauss};
  iface_gen::addStressPoints(f, 1, 1, 1, 21, 2, 2, 2, stress::test::grid222(a, a, a));
  iface_gen::addGridLines(f, 1, {a[0], a[1]}, {a[0], a[1]}, {a[0], a[1]});
  iface_gen::addStressType(f, 1, {1, 2, 3, 4, 5, 6});
  for (const iface_gen::ResultCase& c : t.cases) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int comp = 1; comp <= 6; ++comp) v.insert(v.end(), {comp == 1 ? kAmplitude : 0.0f, 0.0f});
    iface_gen::addStresses(f, c.internal, 1, 1, 1, v);
  }
  return f;
}

// The usage factor of a point of stress amplitude kAmplitude per unit wave
// height in the one sea state (probability 1) over the design life: the
// Pierson-Moskowitz sea of unit height has m0 = 1/16 and zero up-crossing
// period Tz, so m0 = (A Hs)^2 / 16 and nu0 = 1 / Tz, and the narrow-band
// damage is D = nu0 T / a (2 sqrt(2 m0))^m Gamma(1 + m/2).
double closedFormUsage() {
  const double m0 = std::pow(kAmplitude * kHs, 2.0) / 16.0;
  const double seconds = kYears * 31536000.0;
  return seconds / kTz / std::pow(10.0, kLogA) * std::pow(2.0 * std::sqrt(2.0 * m0), kSlope) *
         std::tgamma(1.0 + kSlope / 2.0);
}

std::string readFile(const std::string& name) {
  std::ifstream f(name);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct UseRow {
  float usage, cycles;
  int32_t htp, pos, run;
  std::string mem;
};

class RunProcess : public selection::test::SelectionModel {
 protected:
  std::string out;

  void session(const std::string& commands) {
    ASSERT_TRUE(iface_gen::writeBytes(path("BOX.KVN"), iface_gen::buildKvn(boxModel())));
    {
      std::ofstream f(path("r.inp"));
      f << commands;
    }
    const std::string cmd = std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=r.inp"
                            " < /dev/null > out.txt 2> err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    out = readFile(path("out.txt"));
  }
  std::vector<UseRow> useRows() {
    std::vector<UseRow> rowsOut;
    in_model([&] {
      const int32_t tab = fid("USE");
      int32_t rec = tabledb::JNOADR;
      for (;;) {
        tabledb::DSADAD(tab, tabledb::JALLNX, rec);
        if (rec <= 0) break;
        rowsOut.push_back({respdata::get_real(tab, rec, fid("USE.REA")), respdata::get_real(tab, rec, fid("USE.CYC")),
                           respdata::get_int(tab, rec, fid("USE.HTP")), respdata::get_int(tab, rec, fid("USE.POS")),
                           respdata::get_int(tab, rec, fid("USE.RUN")),
                           respdata::get_text(tab, rec, fid("USE.MEM"), 8)});
      }
    });
    return rowsOut;
  }
  int32_t runRecord(std::string_view name) {
    int32_t rec = 0;
    in_model([&] {
      rec = respdata::find_named(fid("RUN"), fid("RUN.NAM"), std::string(8 - name.size(), ' ') + std::string(name), 8);
    });
    return rec;
  }
};

const char* kEnvironment =
    "FILE OPEN ./ BOX WAVES\nFILE TRANSFER 1 TOP\n"
    "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE ( 2.0 8.0 1 )\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 PIERSON-MOSKOWITZ ALL\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0\nASSIGN WAVE-STATISTICS 0 SCAT1\n"
    "CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n"
    "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\nASSIGN FATIGUE SCF ALL 1 1 1\n";

TEST_F(RunProcess, ElementAndHotspotRunsStoreUsageFactorsOfTheClosedForm) {
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
          "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' 1001 1002 1003\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  for (const char* want : {"Run E1 completed.", "Run H1 completed.", "H I G H E S T"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;

  ASSERT_EQ(start("Old"), 0);
  const int32_t e1 = runRecord("E1"), h1 = runRecord("H1");
  ASSERT_GT(e1, 0);
  ASSERT_GT(h1, 0);
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 4u) << out;
  const double expected = closedFormUsage();
  // The element: one row, its worst position 1 (all positions equal).
  EXPECT_EQ(rows[0].run, e1);
  EXPECT_EQ(rows[0].mem, "101     ");
  EXPECT_EQ(rows[0].pos, 1);
  EXPECT_NEAR(rows[0].usage, expected, 0.01 * expected);
  EXPECT_NEAR(rows[0].cycles, kYears * 31536000.0 / kTz, 0.01 * kYears * 31536000.0 / kTz);
  // The hotspot: its t/2, 3t/2 points and the hotspot, of the same uniform stress.
  const int32_t htp[3] = {20001, 30001, 10001};
  for (int i = 0; i < 3; ++i) {
    const UseRow& r = rows[static_cast<std::size_t>(i + 1)];
    EXPECT_EQ(r.run, h1) << i;
    EXPECT_EQ(r.htp, htp[i]) << i;
    EXPECT_NEAR(r.usage, expected, 0.01 * expected) << i;
  }
}

// The dump asked for at the prompt before an element run: both files are
// written during the run, headed once, with the blocks of every position,
// and the damage of the dump is the usage factor stored for the element.
TEST_F(RunProcess, TheDumpDefinedAtThePromptIsWrittenByTheRun) {
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
          "DEFINE FATIGUE-RESULTS-DUMP E2E NEW ON ON ON ON ON ON 5 ON 5\n"
          "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  for (const char* want : {"Run E1 completed.", "Dump print of fatigue results for run E1 completed"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  const std::string dmp = readFile(path("E2EDmp.lis")), pex = readFile(path("E2EPex.lis"));
  EXPECT_EQ(count(dmp, "RUN      : E1"), 1) << out;
  EXPECT_EQ(count(pex, "RUN      : E1"), 1);
  EXPECT_EQ(count(dmp, " Damage per position"), 8);  // the eight stress points
  EXPECT_EQ(count(pex, "Exceedence levels   Design fatigue life"), 1);
  EXPECT_EQ(count(pex, "      All     6"), 16);  // level 6 of 6 in both tables of every position
  // The damage line of the first position.
  const std::size_t at = dmp.find("       Damage       Cycles\n");
  ASSERT_NE(at, std::string::npos);
  const float damage = std::stof(dmp.substr(at + 27, 13));
  ASSERT_EQ(start("Old"), 0);
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(damage, rows[0].usage, 1e-5f * rows[0].usage);
}

// The dump of a hotspot run: one point heading per point of the walk (t/2,
// 3t/2, hotspot) with their position labels, in files headed for hotspots.
TEST_F(RunProcess, TheDumpOfAHotspotRunShowsItsThreePoints) {
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' 1001 1002 1003\n"
          "DEFINE FATIGUE-RESULTS-DUMP HOT OLD ON OFF OFF OFF ON OFF 5 ON 3\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  EXPECT_NE(out.find("Run H1 completed."), std::string::npos) << out;
  const std::string dmp = readFile(path("HOTDmp.lis")), pex = readFile(path("HOTPex.lis"));
  EXPECT_EQ(count(dmp, "H O T S P O T S"), 1) << out;
  EXPECT_EQ(count(dmp, " HOTSPOT STRESSES ARE USED"), 1);
  for (const char* label : {"t/2 ", "3t/2", "Hot "})
    EXPECT_EQ(count(dmp, std::string(" POSITION: ") + label + " ****************"), 1) << label;
  EXPECT_EQ(count(dmp, " Damage per position"), 3);
  EXPECT_EQ(count(pex, "Hotspot      Positions    Exceedence levels   Design fatigue life"), 3);
  EXPECT_EQ(count(pex, " Stress range       Exceedence"), 3);  // the stress-range tables
  EXPECT_EQ(count(pex, "Cycles/year"), 0);                       // no probabilities asked for
}

// A run that saves its results keeps one row per check point in each
// result table: the element run one, the hotspot run one per point.
TEST_F(RunProcess, SavedResultsAreStoredPerCheckPoint) {
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
          "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK YES YES YES\n"
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' 1001 1002 1003\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK YES YES YES\n"
          "FILE EXIT\n");
  for (const char* want : {"Run E1 completed.", "Run H1 completed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(useRows().size(), 4u);
  EXPECT_EQ(rows(3, "FS1").size(), 4u);
  EXPECT_EQ(rows(4, "FS2").size(), 4u);
  for (const char* t : {"PCS", "PDS", "MM0", "MM1", "MM2", "MM4"}) EXPECT_EQ(rows(5, t).size(), 4u) << t;
}

}  // namespace
