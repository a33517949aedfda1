// Process test of RUN FATIGUE-CHECK: a new start reads a command file that
// opens and transfers a generated box element whose stress is a uniform
// SXX of the same amplitude at every wave frequency, defines a one-cell
// scatter diagram with a Pierson-Moskowitz shape on one direction, an SN
// curve, the check positions, a hotspot, and runs an element check and a
// hotspot check; the database is reopened here and the usage factors of
// the stored USE rows are compared with the narrow-band closed form of the
// Pierson-Moskowitz sea computed in this test.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/stress/records/stress_test_support.h"
#include "respdata/access/rowio.h"
#include "tabledb/sets/sets.h"
#include "tabledb/settings/settings.h"
#include "tests/box_run_model.h"
#include "tools/iface_gen.h"

namespace {

using box_run::boxModel;
using box_run::kAmplitude;
using box_run::kStaticCase;
constexpr double kHs = 2.0, kTz = 8.0, kSlope = 3.0, kLogA = 12.0, kYears = 20.0;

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

using box_run::count;
using box_run::readFile;

struct UseRow {
  float usage, cycles;
  int32_t htp, pos, run;
  std::string mem;
};

class RunProcess : public selection::test::SelectionModel {
 protected:
  std::string out;
  bool graded = false;
  bool rdresrefOnly = false;  // the wave cases on RDRESREF alone, no WDRESREF
  bool staticCase = false;    // a static case kStaticCase of zero stress
  bool rotatedTop = false;    // the upper stress points in a turned system
  bool second = false;        // a second box, element 102
  int exitCode = 0;           // the exit code the next session ends with

  void session(const std::string& commands, const char* status = "NEW") {
    ASSERT_TRUE(iface_gen::writeBytes(path("BOX.KVN"),
                                      iface_gen::buildKvn(boxModel(graded, rdresrefOnly, staticCase, rotatedTop, second))));
    {
      std::ofstream f(path("r.inp"));
      f << commands;
    }
    const std::string cmd = std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=" + status +
                            " /COMMAND-FILE=r.inp < /dev/null > out.txt 2> err.txt";
    const int rc = std::system(cmd.c_str());
    out = readFile(path("out.txt"));
    ASSERT_EQ(WEXITSTATUS(rc), exitCode) << out << readFile(path("err.txt"));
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
  void dumpSessions(const std::string& setUp, const std::string& runOf, const std::string& items,
                    const std::string& laterItems);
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
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 101 SKIP\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK NO NO NO\n"
          "PRINT RUN\n"
          "FILE EXIT\n");
  for (const char* want : {"Run E1 completed.", "Run H1 completed.", "H I G H E S T"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  // PRINT RUN counts the points each run checked: the element, and the
  // hotspot with its two read-out points.
  for (const char* want : {"Number of elements checked ........................ : 1\n",
                           "Number of hotspots and interpolation points checked : 3\n"})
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

// A results file that describes its wave cases on RDRESREF alone (no
// WDRESREF cards) transfers the same wave directions and frequencies: the
// wave-direction overview lists them and the element run gives the usage
// factor of the closed form.
TEST_F(RunProcess, WaveCasesOnRdresrefAloneAreTransferredAndRun) {
  rdresrefOnly = true;
  session(std::string(kEnvironment) +
          "PRINT RUN-OVERVIEW WAVE-DIRECTION-DATA\n"
          "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
          "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  EXPECT_EQ(out.find("No environmental data present"), std::string::npos) << out;
  EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
  ASSERT_EQ(start("Old"), 0);
  {
    app::DirectoryGuard keep;
    int32_t st = 0, n = 0;
    respdata::RSSDIR(1, st);
    tabledb::DSNREC(fid("FWD"), n);
    EXPECT_EQ(n, 2);
  }
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 1u) << out;
  const double expected = closedFormUsage();
  EXPECT_NEAR(rows[0].usage, expected, 0.01 * expected);
}

// A hotspot's transformation switch (HOT.TRN) decides whether its points'
// stresses are turned by the stress-point transformations of the element.
// The box's uniform SXX of amplitude A is given in the element's system at
// the lower stress points and in a system turned by 90 degrees about z at
// the upper ones. The hotspot's points lie on the lower face (zeta = -1),
// where the linear extrapolation from zeta = -g and +g (g = 1/sqrt(3))
// weighs the lower points by w = (1 + sqrt(3))/2 and the upper by 1 - w.
// Turned, the tensor is SXX = w A, SYY = (1 - w) A, of largest principal
// stress w A, so the usage factor is w^3 times that of A; not turned, every
// point has SXX = A.
TEST_F(RunProcess, TheHotspotsTransformationSwitchDecidesItsUsageFactor) {
  rotatedTop = true;
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 101 SKIP\n"
          "RUN FATIGUE-CHECK HA 'transformed' HOTSPOT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  ASSERT_NE(out.find("Run HA completed."), std::string::npos) << out;
  // A created hotspot has the switch on; it is switched off in the database.
  ASSERT_EQ(start("Old"), 0);
  in_model([&] {
    const int32_t hot = respdata::find_named(fid("HOT"), fid("HOT.NME"), respdata::fit("H1", 12), 12);
    ASSERT_GT(hot, 0);
    EXPECT_EQ(respdata::get_int(fid("HOT"), hot, fid("HOT.TRN")), 1);
    respdata::put_int(fid("HOT"), hot, fid("HOT.TRN"), 0);
  });
  ASSERT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  session("RUN FATIGUE-CHECK HB 'not transformed' HOTSPOT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n", "OLD");
  ASSERT_NE(out.find("Run HB completed."), std::string::npos) << out;

  ASSERT_EQ(start("Old"), 0);
  const int32_t ha = runRecord("HA"), hb = runRecord("HB");
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 6u) << out;
  const double u = closedFormUsage(), w = (1.0 + std::sqrt(3.0)) / 2.0;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].run, ha) << i;
    EXPECT_NEAR(rows[i].usage, u * w * w * w, 0.01 * u * w * w * w) << i;
    EXPECT_EQ(rows[i + 3].run, hb) << i;
    EXPECT_NEAR(rows[i + 3].usage, u, 0.01 * u) << i;
  }
}

// The limit reduction factors of DEFINE STATIC-LOAD-CASE and the switch of
// DEFINE WIDE-BAND-CORRECTION typed at the prompt reach the run. With a
// static stress of zero the stress range lies half in tension and half in
// compression, so the mean-stress factor is F = (f_t + f_c) / 2 and the
// damage of the one-slope curve scales by F^3; the wide-band correction
// multiplies it by a + (1 - a)(1 - e)^b, a = 0.926 - 0.033 m, b = 1.587 m -
// 2.323, with the spectral width e of the moments that the dump prints.
TEST_F(RunProcess, LimitFactorsAndWideBandCorrectionTypedAtThePromptChangeTheRun) {
  staticCase = true;
  session(std::string(kEnvironment) +
          "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
          "DEFINE STATIC-LOAD-CASE ON 61 1.0 1.0 0.6\n"
          "RUN FATIGUE-CHECK E1 'defaults' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "DEFINE STATIC-LOAD-CASE ON 61 1.0 0.5 0.3\n"
          "RUN FATIGUE-CHECK E2 'limits' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "DEFINE WIDE-BAND-CORRECTION ON\n"
          "DEFINE FATIGUE-RESULTS-DUMP WBC NEW ON ON ON ON ON ON 5 ON 5\n"
          "RUN FATIGUE-CHECK E3 'wide band' ELEMENT-FATIGUE-CHECK NO NO NO\n"
          "FILE EXIT\n");
  for (const char* want : {"Run E1 completed.", "Run E2 completed.", "Run E3 completed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  // The moments of the one sea state in the dump of E3.
  const std::string dmp = readFile(path("WBCDmp.lis"));
  const std::size_t at = dmp.find("\n Sea Dir        m0        m1        m2        m4");
  ASSERT_NE(at, std::string::npos) << dmp;
  std::istringstream moments(dmp.substr(dmp.find('\n', at + 1) + 1));
  int sea = 0, dir = 0;
  double m0 = 0, m1 = 0, m2 = 0, m4 = 0;
  moments >> sea >> dir >> m0 >> m1 >> m2 >> m4;
  ASSERT_EQ(sea, 1) << dmp;
  ASSERT_GT(m0 * m4, 0.0);
  const double e = std::sqrt(1.0 - m2 * m2 / (m0 * m4));
  const double a = 0.926 - 0.033 * kSlope, b = 1.587 * kSlope - 2.323;
  const double lambda = a + (1.0 - a) * std::pow(1.0 - e, b);

  ASSERT_EQ(start("Old"), 0);
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 3u) << out;
  const double u = closedFormUsage();
  EXPECT_NEAR(rows[0].usage, u * std::pow(0.8, 3.0), 0.01 * u * std::pow(0.8, 3.0));
  EXPECT_NEAR(rows[1].usage, u * std::pow(0.4, 3.0), 0.01 * u * std::pow(0.4, 3.0));
  EXPECT_NEAR(m0, std::pow(kAmplitude * kHs * 0.4, 2.0) / 16.0, 0.01);  // scaled by F^2
  EXPECT_NEAR(rows[2].usage / rows[1].usage, lambda, 1e-3);
  EXPECT_LT(lambda, 0.9);  // the correction is felt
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
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 101 SKIP\n"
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
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 101 SKIP\n"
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

// The lines of a dump or exceedance file of run NAME with the run's name
// and the time of the print masked.
std::vector<std::string> fileLines(const std::string& file, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(file));
  for (std::string l; std::getline(in, l);) {
    if (l.find("RUN      : ") != std::string::npos) {
      const std::size_t at = l.find(name, l.find("RUN      : "));
      if (at != std::string::npos) l.replace(at, name.size(), std::string(name.size(), '#'));
    }
    if (const std::size_t at = l.find("DATE/TIME: "); at != std::string::npos) l.replace(at + 11, 19, 19, '#');
    lines.push_back(l);
  }
  return lines;
}

// A saved-run dump in the layout of the check's own writer: the element
// position line without the blank after "Element:", the zero-damage line of
// the check; CHANGED counts the position lines mapped.
std::vector<std::string> inCheckLayout(std::vector<std::string> dmp, int& changed) {
  for (std::string& l : dmp) {
    if (l.size() == 31 && l.rfind(" Element: ", 0) == 0 && l.compare(18, 11, " Position: ") == 0) {
      l.erase(9, 1);
      ++changed;
    }
    if (l == " Damage is less than 1.E-12 for this position") l = " Damage is zero for this position";
  }
  return dmp;
}

// An exceedance file without the level-0 rows that only the saved-run
// layout has and with its "Wavedir" heading in the check's spelling;
// DROPPED counts the rows left out.
std::vector<std::string> withoutLevelZero(const std::vector<std::string>& pex, int& dropped) {
  std::vector<std::string> out;
  for (std::string l : pex) {
    std::istringstream in(l);
    std::string t[4];  // point, position, direction, level
    for (auto& x : t) in >> x;
    if (t[3] == "0" && (t[2] == "All" || t[2].find('.') != std::string::npos)) {
      ++dropped;
      continue;
    }
    for (std::size_t at = l.find("Wavedir Level"); at != std::string::npos; at = l.find("Wavedir Level", at + 1))
      l.replace(at, 13, "WaveDir Level");
    out.push_back(l);
  }
  return out;
}

// The file split at the lines holding MARKER: the heading, then the blocks
// in file order, each without the blank lines that end it.
std::vector<std::vector<std::string>> blocks(const std::vector<std::string>& lines, const std::string& marker) {
  std::vector<std::vector<std::string>> out(1);
  for (const std::string& l : lines) {
    if (l.find(marker) != std::string::npos) out.emplace_back();
    out.back().push_back(l);
  }
  for (std::vector<std::string>& b : out)
    while (!b.empty() && b.back().empty()) b.pop_back();
  return out;
}

const std::string kDumpOptions = "ON ON ON ON ON ON 5 ON 5";

// The dump print of a run that saved its results, typed at the prompt
// after the run and again in a new session, against the dump written
// during a run of the same set-up that did not save them: equal but for the
// layout of a saved run and the run's name. The runs are <R>1 (dump written
// by the run into INR*) and <R>2 (saved, printed into PRI* and, in the new
// session, NXT*).
void RunProcess::dumpSessions(const std::string& setUp, const std::string& runOf, const std::string& items,
                              const std::string& laterItems) {
  graded = true;
  const std::string r1 = runOf.substr(0, 1) + "1", r2 = runOf.substr(0, 1) + "2", rest = runOf.substr(1);
  // The second definition of the session is typed as the first: the
  // prompt asks the same values whatever was defined before.
  session(std::string(kEnvironment) + setUp + "\nDEFINE FATIGUE-RESULTS-DUMP INR NEW " + kDumpOptions +
          "\nRUN FATIGUE-CHECK " + r1 + rest + " NO NO NO\nDEFINE FATIGUE-RESULTS-DUMP PRI NEW " + kDumpOptions +
          "\nRUN FATIGUE-CHECK " + r2 + rest + " YES YES YES\nPRINT FATIGUE-RESULTS-DUMP " + r2 + items +
          "\nFILE EXIT\n");
  EXPECT_EQ(count(out, "Dump print of fatigue results for run " + r2 + " completed"), 2) << out;
  session("DEFINE FATIGUE-RESULTS-DUMP NXT NEW " + kDumpOptions + "\nPRINT FATIGUE-RESULTS-DUMP " + r2 + laterItems +
              "\nFILE EXIT\n",
          "OLD");
  EXPECT_EQ(count(out, "Dump print of fatigue results for run " + r2 + " completed"), 1) << out;
}

TEST_F(RunProcess, ElementDumpPrintOfASavedRunEqualsTheDumpOfTheRun) {
  // In the new session too the dialog asks for the elements of the run.
  dumpSessions("CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM", "E 'element run' ELEMENT-FATIGUE-CHECK", " 101",
               " 101");
  const std::vector<std::string> inRun = fileLines(path("INRDmp.lis"), "E1");
  const std::vector<std::string> inRunPex = fileLines(path("INRPex.lis"), "E1");
  ASSERT_EQ(count(readFile(path("INRDmp.lis")), " Damage per position"), 8);
  for (const char* file : {"PRI", "NXT"}) {
    int changed = 0, dropped = 0;
    EXPECT_EQ(inCheckLayout(fileLines(path(std::string(file) + "Dmp.lis"), "E2"), changed), inRun) << file;
    EXPECT_GT(changed, 0) << file;
    EXPECT_EQ(withoutLevelZero(fileLines(path(std::string(file) + "Pex.lis"), "E2"), dropped),
              withoutLevelZero(inRunPex, dropped))
        << file;
    EXPECT_GT(dropped, 0) << file;
  }
}

// The same for a hotspot run: the print takes the hotspot's points in the
// order hotspot, t/2, 3t/2, where the run wrote t/2, 3t/2, hotspot.
TEST_F(RunProcess, HotspotDumpPrintOfASavedRunEqualsTheDumpOfTheRun) {
  dumpSessions("CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 "
               "NODE 1003 101 SKIP",
               "H 'hotspot run' HOTSPOT-FATIGUE-CHECK", " H1", " H1");
  const std::string mark = " Stress Transfer Function (Maximum", pexMark = " Hotspot      Positions    Exceedence levels";
  std::vector<std::vector<std::string>> inRun = blocks(fileLines(path("INRDmp.lis"), "H1"), mark);
  std::vector<std::vector<std::string>> inRunPex = blocks(fileLines(path("INRPex.lis"), "H1"), pexMark);
  ASSERT_EQ(inRun.size(), 4u);
  ASSERT_EQ(inRunPex.size(), 4u);
  // The three points have results of their own.
  EXPECT_NE(inRun[1].back(), inRun[2].back());
  EXPECT_NE(inRun[2].back(), inRun[3].back());
  // In the print's order: the run's last point first.
  std::rotate(inRun.begin() + 1, inRun.begin() + 3, inRun.end());
  std::rotate(inRunPex.begin() + 1, inRunPex.begin() + 3, inRunPex.end());
  for (const char* file : {"PRI", "NXT"}) {
    int changed = 0, dropped = 0;
    const std::vector<std::vector<std::string>> got =
        blocks(inCheckLayout(fileLines(path(std::string(file) + "Dmp.lis"), "H2"), changed), mark);
    ASSERT_EQ(got.size(), 4u) << file;
    EXPECT_EQ(count(got[1].at(4), "POSITION: Hot "), 1) << file;
    for (std::size_t b = 0; b < got.size(); ++b) EXPECT_EQ(got[b], inRun[b]) << file << " block " << b;
    const std::vector<std::vector<std::string>> pex =
        blocks(withoutLevelZero(fileLines(path(std::string(file) + "Pex.lis"), "H2"), dropped), pexMark);
    ASSERT_EQ(pex.size(), 4u) << file;
    for (std::size_t b = 0; b < pex.size(); ++b)
      EXPECT_EQ(pex[b], withoutLevelZero(inRunPex[b], dropped)) << file << " block " << b;
    EXPECT_GT(dropped, 0) << file;
  }
}

// The long-term stress amplitude at probability level 10^-E of a narrow-band
// response in the one sea state: the amplitudes are Rayleigh distributed
// with m0 = (A Hs)^2 / 16, so Q(s) = exp(-s^2 / (2 m0)) and the level is
// s = sqrt(2 m0 E ln 10).
double closedFormLongTerm(double exponent) {
  const double m0 = std::pow(kAmplitude * kHs, 2.0) / 16.0;
  return std::sqrt(2.0 * m0 * exponent * std::log(10.0));
}

// The values of the first row of the parameter table headed HEADING in the
// long-term file of stress component COMPONENT.
std::vector<double> longTermRow(const std::string& file, const std::string& component, const std::string& heading) {
  std::istringstream in(file);
  bool inComponent = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("# Stress component      : ", 0) == 0) inComponent = l.compare(26, component.size(), component) == 0;
    if (inComponent && l.rfind(heading, 0) == 0) {
      std::istringstream row(l.substr(12 + 3 + 1 + 8));
      std::vector<double> v;
      for (double x; row >> x;) v.push_back(x);
      return v;
    }
  }
  return {};
}

// Element check points, the long-term components Sxx and Sp1 (no SCFs,
// local system, no static stress) and three probability levels.
const char* kLongTermSetUp =
    "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
    "DEFINE LONG-TERM-STRESS ON Sxx Sp1 '' '' '' '' '' '' '' '' NO LOCAL STATIC-NO\n"
    "DEFINE LONG-TERM-PROBABILITY 4 6 8 0 0 OFF\n";

// A run that saves its results with long-term components keeps one row per
// component and check point; PRINT LONG-TERM-RESPONSE after the run and in a
// new session writes the long-term values of the narrow-band closed form
// for each of the run's components, and the deletion of the run leaves none
// of its long-term rows.
TEST_F(RunProcess, LongTermResponseOfASavedRunIsTheNarrowBandClosedForm) {
  auto print = [](const std::string& file, const std::string& component) {
    return "PRINT LONG-TERM-RESPONSE " + file +
           " NEW E1 ELEMENT ELEMENT-RESULTS PROBABILITY-LEVELS ALL " + component +
           " ( 'Max Stress' ) ;\n";
  };
  auto expectClosedForm = [](const std::vector<double>& v, const std::string& what) {
    ASSERT_EQ(v.size(), 3u) << what;
    const double e[3] = {4, 6, 8};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(v[static_cast<std::size_t>(k)], closedFormLongTerm(e[k]), 0.01 * closedFormLongTerm(e[k]))
          << what << " level " << e[k];
  };
  session(std::string(kEnvironment) + kLongTermSetUp +
          "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK YES YES YES\n" + print("LTF", "Sxx") +
          "FILE EXIT\n");
  EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
  EXPECT_EQ(count(out, "Print of long term response for run E1"), 1) << out;
  const std::vector<double> sxx = longTermRow(readFile(path("LTF.lis")), "Sxx", "MaxStress");
  expectClosedForm(sxx, "Sxx after the run");
  ASSERT_EQ(start("Old"), 0);
  const int32_t e1 = runRecord("E1");
  ASSERT_GT(e1, 0);
  EXPECT_EQ(rows(5, "LTS").size(), 2u);  // two components of the one element
  EXPECT_EQ(rows(5, "MM0").size(), 1u);
  finish();

  // Reopened: the levels of the print defined anew; the run's other
  // component, and the first one again.
  session(std::string("DEFINE LONG-TERM-PROBABILITY 4 6 8 0 0 OFF\n") + print("LTN", "Sp1") + print("LTX", "Sxx") + "FILE EXIT\n", "OLD");
  EXPECT_EQ(count(out, "Print of long term response for run E1"), 2) << out;
  expectClosedForm(longTermRow(readFile(path("LTN.lis")), "Sp1", "MaxStress"), "Sp1 after reopening");
  EXPECT_EQ(longTermRow(readFile(path("LTX.lis")), "Sxx", "MaxStress"), sxx);

  session("DELETE RUNS E1\nFILE EXIT\n", "OLD");
  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(runRecord("E1"), 0) << out;
  EXPECT_TRUE(rows(5, "LTS").empty()) << out;
  // Nor any other result row a later run could meet.
  EXPECT_TRUE(rows(3, "FS1").empty());
  EXPECT_TRUE(rows(4, "FS2").empty());
  for (const char* t : {"PCS", "PDS", "MM0", "MM1", "MM2", "MM4"}) EXPECT_TRUE(rows(5, t).empty()) << t;
}

// A hotspot run that saves its results keeps one long-term row per point
// of the walk and component, keyed by the run, the hotspot, the point's kind
// and the component code, each with the m0 moment of the one sea state.
TEST_F(RunProcess, SavedHotspotRunKeepsALongTermRowPerPointAndComponent) {
  session(std::string(kEnvironment) + kLongTermSetUp +
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 "
          "101 SKIP\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n");
  EXPECT_NE(out.find("Run H1 completed."), std::string::npos) << out;
  ASSERT_EQ(start("Old"), 0);
  const int32_t h1 = runRecord("H1");
  std::vector<std::vector<int32_t>> keys;
  in_model([&] {
    int32_t st = 0;
    respdata::RSSDIR(5, st);
    for (const int32_t rec : rows(5, "LTS")) {
      keys.push_back(respdata::get_ints(fid("LTS"), rec, fid("LTS.IDT"), 4));
      const std::vector<float> m0 = respdata::dyn_reals(fid("LTS"), rec, fid("LTS.LM0"), 8);
      ASSERT_FALSE(m0.empty());
      const double expected = std::pow(kAmplitude * kHs, 2.0) / 16.0;
      EXPECT_NEAR(m0[0], expected, 0.02 * expected) << keys.back()[2] << " " << keys.back()[3];
    }
  });
  ASSERT_EQ(keys.size(), 6u);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  for (const std::vector<int32_t>& k : keys) {
    EXPECT_EQ(k[0], h1);
    EXPECT_TRUE(k[3] == 1 || k[3] == 3) << k[3];  // Sp1, Sxx
  }
}

// The selection of two boxes that keeps 101 only, long-term components with
// their SCFs in the global system, probability levels and return periods,
// and an element run that saves its results.
const char* kDefinitionSetUp =
    "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
    "DEFINE LONG-TERM-STRESS ON Sxx Sp1 '' '' '' '' '' '' '' '' YES GLOBAL STATIC-NO\n"
    "DEFINE LONG-TERM-RETURN-PERIODS 1 100 0 0 0 OFF\n"
    "DEFINE LONG-TERM-PROBABILITY 4 6 8 0 0 OFF\n"
    "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n";

std::string elementLongTermPrint(const std::string& file) {
  return "PRINT LONG-TERM-RESPONSE " + file +
         " NEW E1 ELEMENT ELEMENT-RESULTS PROBABILITY-LEVELS ALL Sxx"
         " ( 'Max Stress' ) ;\n";
}

// A reopened database goes on with the selection and the long-term
// definition of the session before: the overview lists the one selected
// element of two, and the long-term print needs no DEFINE.
TEST_F(RunProcess, ReopeningKeepsTheSelectionAndTheLongTermDefinition) {
  second = true;
  session(std::string(kEnvironment) + kDefinitionSetUp);
  EXPECT_NE(out.find("Number of elements selected: 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
  session("PRINT RUN-OVERVIEW ELEMENTS\n" + elementLongTermPrint("LTR") + "FILE EXIT\n", "OLD");
  EXPECT_NE(out.find("Number of elements in selection = 1"), std::string::npos) << out;
  EXPECT_EQ(count(out, "Print of long term response for run E1"), 1) << out;
  const std::string file = readFile(path("LTR.lis"));
  for (const char* line : {"# Probability exponents : 4 6 8\n", "# SCF factors           : Applied\n",
                           "# Stress component      : Sxx - in global (superelement) coordinate system\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << file;
  const std::vector<double> v = longTermRow(file, "Sxx", "MaxStress");
  ASSERT_EQ(v.size(), 3u) << file;
  const double e[3] = {4, 6, 8};
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(v[static_cast<std::size_t>(k)], closedFormLongTerm(e[k]), 0.01 * closedFormLongTerm(e[k]));
  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 1);
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  EXPECT_TRUE(d.levels_defined);
  EXPECT_EQ(d.probability_exponents, (std::vector<int32_t>{4, 6, 8}));
  EXPECT_EQ(d.return_periods, (std::vector<float>{1.0f, 100.0f}));
  const selection::FatigueParameters& p = selection::fatigueParameters();
  EXPECT_TRUE(p.long_term);
  EXPECT_EQ(p.long_term_codes, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(p.scf_applied);
  EXPECT_TRUE(p.global);
  finish();
}

// A database of the layout before the selection set and the long-term
// definition were kept (an unnamed selection set, no stored definition)
// opens with no element selected and no long-term definition, and says so.
TEST_F(RunProcess, DatabaseWithoutTheKeptStateOpensWithTheDefaults) {
  second = true;
  session(std::string(kEnvironment) + kDefinitionSetUp);
  ASSERT_EQ(start("Old"), 0);
  in_model([&] {
    int32_t set = 0;
    bool found = false;
    tabledb::DMFIND(" DEFAULT", fid("MEM"), set, found);
    ASSERT_TRUE(found);
    respdata::put_text(fid("DM"), set, fid("SET.NAM"), "", 8);
  });
  tabledb::DADEIA("LONG TERM DEFINITION");
  tabledb::DADERA("LONG TERM DEF VALUES");
  finish();
  // The refused print fails the command file.
  exitCode = 5;
  session("PRINT RUN-OVERVIEW ELEMENTS\n" + elementLongTermPrint("LTO") + "FILE EXIT\n", "OLD");
  EXPECT_NE(out.find("No elements have been selected"), std::string::npos) << out;
  EXPECT_NE(out.find("Long term fatigue option is turned off for run"), std::string::npos) << out;
  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 0);
  EXPECT_FALSE(selection::longTermDefinition().levels_defined);
  finish();
}

// The long-term response file of a hotspot run, printed from typed input
// in a later session: the golden file (all but the run date), and its
// values against the narrow-band closed form of the one sea state of
// period kTz over the design life: the amplitude at probability 10^-E, the
// expected exceedances nu0 T 10^-E and the return period Tz / 10^-E.
TEST_F(RunProcess, HotspotLongTermResponseFileFromTypedInput) {
  session(std::string(kEnvironment) + kLongTermSetUp +
          "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1001 101 NODE 1002 101 NODE 1003 "
          "101 SKIP\n"
          "RUN FATIGUE-CHECK H1 'hotspot run' HOTSPOT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n");
  // The hotspot kind, its input case, the element items by their defaults,
  // then the directions, the component and the parameters of the hotspot.
  session("PRINT LONG-TERM-RESPONSE LTH NEW H1 HOTSPOT PROBABILITY-LEVELS ALL Sxx"
          " ( 'Max Stress' 'Stress Amplitude' 'Exceedance' 'Return Period' ) ;\nFILE EXIT\n",
          "OLD");
  EXPECT_NE(out.find("Print of long term response for run H1"), std::string::npos) << out;
  std::vector<std::string> got;
  {
    std::istringstream in(readFile(path("LTH.lis")));
    for (std::string l; std::getline(in, l);) got.push_back(l.rfind("# Run date", 0) == 0 ? "# Run date" : l);
  }
  std::vector<std::string> want;
  {
    std::istringstream in(readFile(std::string(KELDAR_TEST_DATA_DIR) + "/print/ltr_hotspot.lis"));
    for (std::string l; std::getline(in, l);) want.push_back(l);
  }
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(got, want);
  // Three blocks, one per point of the hotspot, each with the rows of the
  // direction 0 and of all directions.
  const double seconds = kYears * 31536000.0;
  int blocks = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].rfind("HOTSPOT: H1 - Position:", 0) == 0) ++blocks;
    const std::string& l = got[i];
    if (l.size() < 25 || (l.compare(16, 7, "0.0    ") != 0 && l.compare(16, 7, "All    ") != 0)) continue;
    std::string heading = l.substr(0, 12);
    for (std::size_t j = i; heading.find_first_not_of(' ') == std::string::npos && j-- > 0;) heading = got[j].substr(0, 12);
    std::istringstream row(l.substr(24));
    std::vector<double> v;
    for (double x; row >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 3u) << l;
    const double e[3] = {4, 6, 8};
    for (int k = 0; k < 3; ++k) {
      const double q = std::pow(10.0, -e[k]);
      double expected = closedFormLongTerm(e[k]);
      if (heading.rfind("Exceedance", 0) == 0) expected = seconds / kTz * q;
      if (heading.rfind("ReturnPeriod", 0) == 0) expected = kTz / (q * 31536000.0);
      EXPECT_NEAR(v[static_cast<std::size_t>(k)], expected, 0.01 * expected) << heading << " " << l;
    }
  }
  EXPECT_EQ(blocks, 3);
}

}  // namespace
