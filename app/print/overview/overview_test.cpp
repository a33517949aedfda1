// The overviews as printed on the screen for a model with real runs and
// rows written into the model directory: hotspots with their points, weld
// normal lines with their assignments, K-factors, long-term data, material
// data, named sets and the load cases of the results file, with the
// semicolon file's columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/print/command/print_test_support.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "platform/sys/alloc.h"
#include "tools/iface_gen.h"

namespace {

// A line with each text placed from its column (counted from 1).
std::string at(std::initializer_list<std::pair<int, std::string>> parts) {
  // The line starts empty and grows only as far as the parts reach, so it carries no trailing
  // blanks beyond the last text. For example {{1, "R1"}, {10, "1"}} gives "R1", seven blanks and
  // "1", ten characters in all.
  std::string l;
  for (const auto& [col, text] : parts) {
    // Columns must be 1 or more; 0 would turn into a huge unsigned offset.
    const std::size_t from = static_cast<std::size_t>(col - 1);
    // The blanks have to be there before the replace, because std::string::replace throws when its
    // start lies past the end. A part that falls inside text already placed overwrites it, so the
    // order of the parts matters where they overlap.
    if (l.size() < from + text.size()) l.resize(from + text.size(), ' ');
    l.replace(from, text.size(), text);
  }
  return l;
}

// Fixture of the overview tests. The helpers write rows straight into the tables of directory 2,
// and a test then prints and compares the lines in printed. Row writers such as newRow and coords
// rely on the caller having selected that directory through inModel.
class Overview : public print::test::PrintModel {
 protected:
  // The printed lines from the line TEXT on, N of them.
  std::vector<std::string> from(const std::vector<std::string>& all, const std::string& text, std::size_t n) {
    // The whole line must match, blanks included, and the first such line counts.
    const auto it = std::find(all.begin(), all.end(), text);
    // A missing heading comes back as a one-line result, so the comparison in the test fails with
    // a readable message.
    if (it == all.end()) return {"'" + text + "' not printed"};
    const std::size_t left = static_cast<std::size_t>(all.end() - it);
    // Cut to what is left, so that asking for more lines than were printed gives a shorter list
    // and a failed comparison, not a read past the end.
    return std::vector<std::string>(it, it + static_cast<std::ptrdiff_t>(std::min(n, left)));
  }
  template <typename F>
  static void inModel(F f) {
    // The guard is created before the directory is switched and lives until f has returned, so the
    // switch to directory 2 is made and used wholly within its scope.
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    f();
  }
  // Gives the number of a new row of the table. EXPECT is used because the fatal ASSERT macros can
  // only stand in functions that return void.
  static int32_t newRow(std::string_view table) {
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(fid(table), rec, ierr);
    EXPECT_GT(rec, 0);
    return rec;
  }
  // Writes the three coordinates of one point as doubles in a single call, into one field of the
  // row. The row must already exist in the selected directory.
  static void coords(int32_t rec, std::string_view field, std::array<double, 3> c) {
    int32_t used = 3;
    tabledb::DSXE(tabledb::JPUT, fid("HOT"), rec, fid(field), c, 3, used);
  }
  // Adds a hotspot with its three points. The coordinates give whole distances from the first
  // point: (4,6,3) differs from (1,2,3) by (3,4,0), which is 5, and (1,2,7) differs by (0,0,4),
  // which is 4. The test expects these as 5.0000E+00 and 4.0000E+00.
  int32_t hotspot(std::string_view name) {
    int32_t rec = 0;
    inModel([&] {
      rec = newRow("HOT");
      const int32_t t = fid("HOT");
      respdata::put_text(t, rec, fid("HOT.NME"), name, 12);
      respdata::put_text(t, rec, fid("HOT.TXT"), "first hotspot", 72);
      respdata::put_text(t, rec, fid("HOT.STA"), "ACTIVE", 12);
      // Expected in the CoordRef column as "1.LevSup"; the test later changes this text to get the
      // other label.
      respdata::put_text(t, rec, fid("HOT.REF"), "FIRST-LEVEL-SUPERELEMENT", 72);
      for (const char* f : {"HOT.ELH", "HOT.ELI", "HOT.ELJ"}) respdata::put_text(t, rec, fid(f), "101", 12);
      coords(rec, "HOT.COH", {1, 2, 3});
      coords(rec, "HOT.COI", {4, 6, 3});
      coords(rec, "HOT.COJ", {1, 2, 7});
    });
    return rec;
  }
  // Adds a weld normal line and returns its row number, which a test can store in an element to
  // assign the line to it.
  int32_t weldLine(std::string_view name, std::string_view text) {
    int32_t rec = 0;
    inModel([&] {
      rec = newRow("WNL");
      const int32_t t = fid("WNL");
      respdata::put_text(t, rec, fid("WNL.NME"), name, 12);
      respdata::put_text(t, rec, fid("WNL.TXT"), text, 132);
      respdata::put_text(t, rec, fid("WNL.STA"), "ACTIVE", 12);
      // The first node is 0 and is expected in print as "---"; the second shows its number, 12.
      const int32_t nodes[4] = {0, 12, 0, 0};
      respdata::put_ints(t, rec, fid("WNL.NOD"), nodes);
      // The first three values belong to point 1 and the last three to point 2. The print sets
      // them side by side, so its rows pair 1 with 4, 2 with 5 and 3 with 6.
      const float c[6] = {1, 2, 3, 4, 5, 6};
      respdata::put_reals(t, rec, fid("WNL.CRD"), c);
      respdata::put_real(t, rec, fid("WNL.ANG"), 45.0f);
      respdata::put_text(t, rec, fid("WNL.REF"), "CurEle", 72);
      // This name comes back in the heading "Assigned elements of set WSET:".
      respdata::put_text(t, rec, fid("WNL.SET"), "WSET", 12);
    });
    return rec;
  }
};

TEST_F(Overview, HotspotsWithTheirPointsAndDistances) {
  // The whole print is compared first. Then one field of the stored hotspot is changed and only
  // the affected columns are checked again, and last the same overview is sent to destination 3
  // for the separators.
  ready();
  hotspot("HS1");
  EXPECT_EQ(print("Pri+OvH+Acc"), 0);
  const std::vector<std::string> want = {
      "",
      "Current selection of Hotspots",
      std::string(29, '*'),
      "Name          Status    Description",
      "HS1           ACTIVE    first hotspot",
      "",
      "Positions of the hotspots",
      std::string(25, '*'),
      at({{1, "Hotspot: HS1"}, {63, "(ACTIVE  )"}}),
      std::string(72, '-'),
      at({{1, "Pnt"}, {7, "X-coord."}, {20, "Y-coord."}, {33, "Z-coord."}, {45, "DistToHotS"}, {56, "Element"},
          {65, "CoordRef"}}),
      at({{1, "HotS"}, {6, " 1.00000E+00"}, {19, " 2.00000E+00"}, {32, " 3.00000E+00"}, {56, "101"}, {65, "1.LevSup"}}),
      at({{1, "t1/2"}, {6, " 4.00000E+00"}, {19, " 6.00000E+00"}, {32, " 3.00000E+00"}, {44, " 5.0000E+00"},
          {56, "101"}, {65, "1.LevSup"}}),
      at({{1, "t3/2"}, {6, " 1.00000E+00"}, {19, " 2.00000E+00"}, {32, " 7.00000E+00"}, {44, " 4.0000E+00"},
          {56, "101"}, {65, "1.LevSup"}}),
  };
  EXPECT_EQ(printed, want);
  EXPECT_TRUE(said("Print Run Overview Hotspots finished"));
  // A hotspot in the highest superelement's system is labelled so; the
  // distance is that of the stored coordinates.
  inModel([&] { respdata::put_text(fid("HOT"), rows(2, "HOT")[0], fid("HOT.REF"), "HIGHEST-SUPERELEMENT", 72); });
  EXPECT_EQ(print("Pri+OvH+Acc"), 0);
  // Stops the test here if lines are missing, since the next checks index into the print.
  ASSERT_EQ(printed.size(), want.size());
  // Index 12 is the "t1/2" line. Offset 43 is column 44, where the distance starts, and offset 64
  // below is column 65, the coordinate reference.
  EXPECT_EQ(printed[12].substr(43, 11), " 5.0000E+00");
  EXPECT_EQ(printed[12].substr(64), "HiLevSup");
  // The semicolon file: heading variant and separators over the blank columns.
  const std::vector<std::string> csv = filePrint("Pri+OvH+Acc", 3);
  EXPECT_NE(std::find(csv.begin(), csv.end(), "Name        ; Status  ; Description"), csv.end());
  // rfind with position 0 can match only at the start of the line, so this finds the line that
  // begins with "t1/2".
  const auto row = std::find_if(csv.begin(), csv.end(), [](const std::string& l) { return l.rfind("t1/2", 0) == 0; });
  ASSERT_NE(row, csv.end());
  // The parts fill the line without a gap. The text from column 32 is 13 characters long and ends
  // in column 44 with a semicolon, and the distance text starts in that same column with its own
  // semicolon, in place of the blank that stands before the number on the screen.
  EXPECT_EQ(*row, at({{1, "t1/2;"}, {6, " 4.00000E+00;"}, {19, " 6.00000E+00;"}, {32, " 3.00000E+00;"},
                      {44, ";5.0000E+00;"}, {56, "101     ;"}, {65, "HiLevSup"}}));
  finish();
}

TEST_F(Overview, WeldNormalLinesWithContinuationNodesAndAssignments) {
  ready();
  // The description starts in column 25 and holds 48 characters a line, so the last one, "e", is
  // expected alone on the next line in the same column.
  const std::string text = std::string(48, 'd') + "e";  // 49 characters: one continuation
  const int32_t wn = weldLine("WN1", text);
  // The flag is part of the selection state and not of the model tables, so it is set here
  // explicitly. While it is off, the assignment part consists of a single note.
  selection::weldLineState().assigned = false;
  EXPECT_EQ(print("Pri+OvW+Acc"), 0);
  const std::vector<std::string> want = {
      "",
      "Current selection of Weld Normal (WN) lines:",
      std::string(44, '*'),
      "Name          Status    Description",
      "WN1           ACTIVE    " + std::string(48, 'd'),
      at({{25, "e"}}),
      "",
      "Data of WN lines and angles of related stress sectors:",
      std::string(54, '*'),
      at({{15, "NodePnt1"}, {65, "Sector"}}),
      at({{1, "Name"}, {15, "NodePnt2"}, {25, "XYZ-CoordPnt1"}, {40, "XYZ-CoordPnt2"}, {55, "CoordRef"}, {65, "Angle"}}),
      at({{1, "WN1"}, {20, "---"}, {25, " 1.000000E+00"}, {40, " 4.000000E+00"}, {55, "CurEle"}, {65, "45.0"}}),
      at({{21, "12"}, {25, " 2.000000E+00"}, {40, " 5.000000E+00"}}),
      at({{25, " 3.000000E+00"}, {40, " 6.000000E+00"}}),
      "",
      "Current assigments of WN lines to elements and hotspots:",
      std::string(56, '*'),
      "!! Assignments turned off, deleted or not defined. No WN lines are applied.",
  };
  EXPECT_EQ(printed, want);
  // Assigned to one element and no hotspot.
  selection::weldLineState().assigned = true;
  // The assignment is the weld line's row number stored in the element's row. Element names are
  // eight characters wide and right-justified, so the search needs "     101" with its leading
  // blanks.
  inModel([&] { respdata::put_int(fid("MEM"), respdata::find_named(fid("MEM"), fid("MEM.NAM"), "     101", 8), fid("MEM.WNL"), wn); });
  EXPECT_EQ(print("Pri+OvW+Acc"), 0);
  // Element 101 is the one row that refers to the line, hence the count of 1. No hotspot was
  // created in this test, so the hotspot part ends in its note.
  EXPECT_EQ(from(printed, "Assigments of WN line WN1:", 8),
            (std::vector<std::string>{"Assigments of WN line WN1:", std::string(26, '-'), "Assigned elements of set WSET:",
                                      "101", "Number of elements in set = 1", "", "Hotspots:", "!! No assignments."}));
  finish();
}

TEST_F(Overview, KFactorsOfTheRunsAndOfTheSelection) {
  ready();
  // The run has to come before the factors of element 102 are changed. Made afterwards, it would
  // carry 2, 3 and 0.5, and the expected run lines with 1.0 would no longer hold.
  ASSERT_EQ(run("R1"), 0);
  inModel([&] {
    // In the order of the print columns: axial, bending, shear.
    const float k[3] = {2.0f, 3.0f, 0.5f};
    respdata::put_reals(fid("MEM"), respdata::find_named(fid("MEM"), fid("MEM.NAM"), "     102", 8), fid("MEM.KFC"), k);
  });
  EXPECT_EQ(print("Pri+OvK+Acc"), 0);
  EXPECT_EQ(from(printed, "Current default values of K-factors:", 3),
            (std::vector<std::string>{"Current default values of K-factors:", at({{24, "Axial        Bending      Shear"}}),
                                      at({{24, "1.0000E+00   1.0000E+00   1.0000E+00"}})}));
  // Both elements of the run, 102 with the factors it had when the run was made.
  EXPECT_EQ(from(printed, "Element fatigue check:", 5),
            (std::vector<std::string>{"Element fatigue check:", at({{1, "Run"}, {14, "Element"}, {24, "Axial        Bending      Shear"}}),
                                      at({{1, "R1"}, {14, "101"}, {24, "1.0000E+00   1.0000E+00   1.0000E+00"}}),
                                      at({{1, "R1"}, {14, "102"}, {24, "1.0000E+00   1.0000E+00   1.0000E+00"}}), ""}));
  // The last three lines are a blank, the heading and element 102. As 102 stands directly under
  // the heading and ends the print, this also shows that element 101, which kept the default
  // factors, is left out of the current part.
  const std::vector<std::string> tail(printed.end() - 3, printed.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"", at({{1, "Run"}, {14, "Element"}, {24, "Axial        Bending      Shear"}}),
                                            at({{1, "Current"}, {14, "102"}, {24, "2.0000E+00   3.0000E+00   5.0000E-01"}})}));
  finish();
}

TEST_F(Overview, LongTermProbabilityOfTheRunsAndTheCurrentSettings) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  ASSERT_EQ(run("R2"), 0);
  inModel([&] {
    const int32_t t = fid("RUN");
    const int32_t r1 = run::findRun("R1"), r2 = run::findRun("R2");
    // The full array is read and written back with single entries changed, so the run's other
    // settings stay as they were made.
    std::vector<int32_t> lrs = respdata::get_ints(t, r1, fid("RUN.LRS"), 150);
    lrs[81] = 0;  // long-term evaluation on
    lrs[14] = 0;  // Weibull fit
    respdata::put_ints(t, r1, fid("RUN.LRS"), lrs);
    const int32_t spe[5] = {1, 2, 3, 4, 5};
    respdata::put_ints(t, r1, fid("RUN.SPE"), spe);
    // The same array goes on to R2, so its fit entry is still 0. The expected line for R2
    // nevertheless shows no method and no exponents, because the evaluation itself is off.
    lrs[81] = 1;  // off
    respdata::put_ints(t, r2, fid("RUN.LRS"), lrs);
  });
  // The current settings come from the selection state and not from a run row, so they are set
  // apart from the two runs above.
  selection::longTermDefinition().levels_defined = true;
  // The list ends at its first zero: only 3 is expected in print, and the 4 behind the zero is not
  // shown.
  selection::longTermDefinition().probability_exponents = {3, 0, 4};
  // Here 1 means on, while in the run's settings array above 0 means on.
  selection::weibullFit().on = 1;
  EXPECT_EQ(print("Pri+OvP+Acc"), 0);
  const std::vector<std::string> want = {
      "",
      "Long Term Probability Data of Executed Runs:",
      std::string(44, '*'),
      "             Status  Curve fit  Probability    Print of Weibull parameters",
      "RunName      On/Off  method     exponents      in fatigue results table",
      std::string(74, '-'),
      at({{1, "      R1"}, {14, "On"}, {22, "Weibull"}, {33, "1 2 3 4 5"}, {48, "Yes"}}),
      at({{1, "      R2"}, {14, "Off"}, {48, "No"}}),
      "",
      "Current settings:",
      std::string(17, '-'),
      "Status On/Off        : On",
      "Curve fit method     : Weibull",
      "Probability exponents: 3",
      "Weibull parameters   : Will be printed in the fatigue results table",
  };
  EXPECT_EQ(printed, want);
  finish();
}

TEST_F(Overview, MaterialDataAndNamedSets) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  EXPECT_EQ(print("Pri+OvM+Acc"), 0);
  // The count line closes the table, so five lines cover the heading, the rule, both elements and
  // the total.
  EXPECT_EQ(from(printed, " Element Pos      E-Modulus        Density   PoissonRatio    TermalCoeff", 5),
            (std::vector<std::string>{" Element Pos      E-Modulus        Density   PoissonRatio    TermalCoeff",
                                      std::string(72, '-'),
                                      "     101 All   2.100000E+11   7.850000E+03   3.000000E-01   1.200000E-05",
                                      "     102 All   2.100000E+11   7.850000E+03   3.000000E-01   1.200000E-05",
                                      "Number of elements in selection = 2"}));
  EXPECT_EQ(print("Pri+OvS+Acc"), 0);
  // Two sets are expected though the test defines none itself: DEFAULT, and one with the name of
  // the run just made. Each rule is as long as its heading, 24 and 19 characters.
  const std::vector<std::string> want = {"",
                                         "",
                                         "Current selection of named element sets",
                                         std::string(39, '*'),
                                         "",
                                         "Elements of set DEFAULT:",
                                         std::string(24, '-'),
                                         "101 102",
                                         "Number of elements in set = 2",
                                         "",
                                         "Elements of set R1:",
                                         std::string(19, '-'),
                                         "101 102",
                                         "Number of elements in set = 2"};
  EXPECT_EQ(printed, want);
  // The set of the selection is listed at every print, the first included.
  EXPECT_EQ(print("Pri+OvS+Acc"), 0);
  // Comparing with the same list shows that printing the sets leaves nothing behind that would
  // alter the next print.
  EXPECT_EQ(printed, want);
  finish();
}

TEST_F(Overview, WaveDirectionsOfTheCurrentDataAndOfTheRuns) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  EXPECT_EQ(print("Pri+OvD+Acc"), 0);
  // The full comparison also shows that direction 2, with probability 0.0, appears in the current
  // part only; the part for run R1 lists just direction 1.
  const std::vector<std::string> want = {
      "",
      "Current setting of wave direction data",
      std::string(38, '*'),
      "Name     Dir Angle    Probability Statistics  WaveSpread SeaStates",
      at({{1, "Current"}, {10, "1"}, {14, "0.0"}, {23, "1.0"}, {35, "SCAT1"}, {47, "NONE"}, {60, "1"}, {62, "-"}, {64, "1"}}),
      // A direction without probability: number, angle and probability only.
      at({{10, "2"}, {14, "30.0"}, {23, "0.0"}}),
      "",
      "Wave direction data of executed Runs:",
      std::string(37, '*'),
      "RunName  Dir Angle    Probability Statistics  WaveSpread SeaStates",
      at({{1, "R1"}, {10, "1"}, {14, "0.0"}, {23, "1.0"}, {35, "SCAT1"}, {47, "NONE"}, {60, "1"}, {62, "-"}, {64, "1"}}),
  };
  EXPECT_EQ(printed, want);
  // The current run is left as it was.
  EXPECT_EQ(run::currentRun().name, "      R1");
  finish();
}

TEST_F(Overview, AllocationFailureOfTheWaveDirectionsEndsThePrint) {
  ready();
  // The failure is tied to a name, and the same name is expected in the error message below. It
  // must be set before the print that is to meet it.
  platform::sys::inject_alloc_failure("Kdprow");
  // The command still returns 0; the failure shows only in the messages and in the lines that are
  // missing.
  EXPECT_EQ(print("Pri+OvA+Acc"), 0);
  // Cleared at once, so that the second print of this test can allocate again and later tests are
  // not affected.
  platform::sys::clear_alloc_failures();
  EXPECT_TRUE(said("Error in dynamic allocation of arrays. Subroutine Kdprow"));
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Current setting of wave direction data"), printed.end());
  // Nothing after the wave directions: the print closes at once.
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "Long Term Probability Data of Executed Runs:"), printed.end());
  // This is the closing line of the load case overview, so its absence shows that this part was
  // not reached either.
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "Print of KVN file load cases completed."), printed.end());
  EXPECT_TRUE(said("Print Run Overview All finished"));
  // The next print has its work vector again.
  EXPECT_EQ(print("Pri+OvD+Acc"), 0);
  // The same message was found after the first print, so its absence here concerns the messages of
  // the second one.
  EXPECT_FALSE(said("Error in dynamic allocation"));
  finish();
}

TEST_F(Overview, NothingToShowGivesTheNotes) {
  // Uses model() in place of ready(), and the element count is set to 0 before printing, so that
  // the overviews find nothing to list.
  model();
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 0));
  EXPECT_EQ(print("Pri+OvA+Acc"), 0);
  // The notes come from several overviews of the one print. They are looked up one by one, so
  // their order and the lines between them are not checked.
  for (const char* note : {"* No runs are executed or all runs are deleted.", "* No hotspots have been created",
                           "* No elements have been selected", "* No lines have been created",
                           "* No elements in current element selection",
                           "* No wave directions with assigned probability", "Status On/Off     : Off"})
    EXPECT_NE(std::find(printed.begin(), printed.end(), note), printed.end()) << note;
  finish();
}

// A results file whose extra load cases have an analysis type below 0, one
// above 10, and a card whose triple count reaches past its words.
TEST_F(Overview, LoadCasesOfUnknownTypeAndAMalformedCardAreHandled) {
  ASSERT_EQ(start("New"), 0);
  iface_gen::TransferModel t = app::testing_support::fixture();
  // Pairs of internal number and analysis type. Cases 8 and 9 carry the types out of range; case
  // 10 has an ordinary type, as its card is altered further down.
  for (const auto& [internal, analysis] : {std::pair{8, -1}, std::pair{9, 12}, std::pair{10, 0}}) {
    iface_gen::ResultCase c;
    c.internal = internal;
    // The external numbers become 208, 209 and 210, which makes the three cases easy to find in
    // the print.
    c.external = 200 + internal;
    c.analysis = analysis;
    c.rdTriples = {{10, 3, 0.0f}};
    t.cases.push_back(c);
  }
  iface_gen::File f = iface_gen::transferFile(t);
  // The change is made in the finished file tables, because the builder writes a count that fits
  // the triples given. Case 10 has one triple, but its card now claims 300.
  for (auto& table : f.tables)
    if (table.name == "RDRESREF") table.records[{10, 0, 0}][0][6] = 300.0f;  // the triple count of case 10
  ASSERT_TRUE(iface_gen::writeBytes(path("CASES.KVN"), iface_gen::buildKvn(f)));
  // The file must be written before it is opened, and opened before the transfer reads its cases.
  ASSERT_EQ(open("CASES"), 0);
  ASSERT_EQ(transfer(1), 0);
  EXPECT_EQ(print("Pri+OvL+Acc"), 0);
  // An analysis type below 0 keeps its number in the print and is named "Unknown".
  EXPECT_NE(std::find(printed.begin(), printed.end(),
                      at({{1, "8"}, {6, "208"}, {11, "1"}, {15, "0"}, {44, "-1"}, {47, "Unknown"}})),
            printed.end())
      << ::testing::PrintToString(printed);
  // A type above 10, here 12, is named as a combined case.
  EXPECT_NE(std::find(printed.begin(), printed.end(),
                      at({{1, "9"}, {6, "209"}, {11, "1"}, {15, "0"}, {44, "12"}, {47, "Combined Result Case"}})),
            printed.end());
  // A line for case 10 would start with its internal number in column 1 and 210 in column 6. None
  // may be there: the malformed card is reported and the case left out.
  for (const std::string& l : printed) EXPECT_NE(l.rfind("10   210", 0), 0u) << l;
  EXPECT_TRUE(said("Malformed RDRESREF card of load case 10"));
  // The bad card does not end the overview, which still runs to its closing line.
  EXPECT_EQ(printed.back(), "Print of KVN file load cases completed.");
  finish();
}

}  // namespace
