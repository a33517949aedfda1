// The fatigue-check results print of a run on a model whose usage records
// come from real element and hotspot checks: golden prints in the three
// orientations on the print file, the screen and the semicolon file; the
// row cases (record order of the priorities, range filters with the two
// hotspot selections, pass at the limit, fatigue lives of small usages,
// thickness and K-factor texts, worst sea states); the notes of runs without
// results; and the number texts.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/print/results/results_test_support.h"
#include "app/print/results/rows.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "ui/core/msgout.h"

namespace {

using print::test::ResultsModel;


// One printed table of the wide orientation on the semicolon file: the
// column names and the rows, fields trimmed.
struct CsvTable {
  // Names from the first line that has semicolons, in printed order.
  std::vector<std::string> header;
  // One map per row, from column name to field. A row shorter than the header lacks the last
  // names.
  std::vector<std::map<std::string, std::string>> rows;
  // The whole file as read, headings and notes included, for checks on single lines and for
  // failure messages.
  std::vector<std::string> lines;
};

// Removes blanks at both ends, no other white space; a text of blanks becomes empty.
std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// Empty fields are kept, so positions still match the header: "a;;b" gives "a", "" and "b". An
// empty line gives one empty field.
std::vector<std::string> split(const std::string& l) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = l.find(';', from);
    // Trimmed before the quote test below, which looks at the first character.
    std::string f = trim(l.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (!f.empty() && f[0] == '\'') f.erase(0, 1);  // the file quotes texts that read as numbers
    out.push_back(f);
    // The field after the last semicolon is stored before returning, so n semicolons give n + 1
    // fields.
    if (at == std::string::npos) return out;
    from = at + 1;
  }
}

class Results : public ResultsModel {
 protected:
  // The model with an element run R1 and a hotspot run R2 (hotspots HS1 in
  // element 101 and HS2 in element 102).
  void runs() {
    // Model and hotspots come first, since the checks of R1 and R2 store the usage records that
    // the prints read.
    ready("PDJO1");
    hotspot("HS1", "Brace to chord weld toe", "101", 1.0);
    hotspot("HS2", "Second weld", "102", 2.0);
    // A failing ASSERT leaves runs() but not the test that called it; the messages show why the
    // check failed.
    ASSERT_EQ(elementRun("R1"), 0) << ::testing::PrintToString(lines);
    ASSERT_EQ(runCheck("R2", "Hotspot Fatigue Check"), 0) << ::testing::PrintToString(lines);
  }
  std::vector<std::string> fileLines(const char* dev) {
    // Any device name other than "FILE" reads the semicolon file.
    const std::string d(dev);
    return d == "FILE" ? pages("RESULTS.LIS", app::kPrintFileUnit) : pages("RESULTS.csv", app::kCsvFileUnit);
  }
  // Prints RUN on the semicolon file in the wide orientation.
  CsvTable wide(std::string_view run, const Request& r, float flv = 1.0f) {
    // Orientation and device stay set after the call, so a test that goes on with another layout
    // must set its own.
    orient(3);
    device("CSVFILE", 1310);  // one line per record
    // EXPECT, because ASSERT cannot be used in a function that returns a value; the file is still
    // read after a failure and can be shown.
    EXPECT_EQ(printResults(run, r, flv), 0);
    CsvTable t;
    t.lines = fileLines("CSVFILE");
    bool body = false;
    // Lines without a semicolon are headings, notes and closing lines. Of the others the first is
    // the header, the second the dashes, and the rest are rows.
    for (const std::string& l : t.lines) {
      if (l.find(';') == std::string::npos) continue;
      if (t.header.empty()) {
        t.header = split(l);
      } else if (!body) {
        body = true;  // the dashes under the names
      } else {
        const std::vector<std::string> f = split(l);
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two, so a missing field has no key: at() then throws, and
        // column() shows "?".
        for (std::size_t i = 0; i < f.size() && i < t.header.size(); ++i) row[t.header[i]] = f[i];
        t.rows.push_back(row);
      }
    }
    return t;
  }
  // USE records of run NAME in list order: (element or hotspot point key, record).
  std::vector<std::pair<std::string, int32_t>> useRecords(std::string_view name) {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    const int32_t run = run::findRun(name);
    std::vector<std::pair<std::string, int32_t>> out;
    const int32_t tab = fid("USE");
    // Starts before the first record; the loop ends when no further record is delivered.
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec <= 0) break;
      if (respdata::get_int(tab, rec, fid("USE.RUN")) != run) continue;
      const int32_t htp = respdata::get_int(tab, rec, fid("USE.HTP"));
      // Hotspot records are keyed by point and number, as "20001" for the t/2 point of hotspot 1,
      // and element records by name, as "101".
      out.emplace_back(htp > 0 ? std::to_string(htp) : trim(respdata::get_text(tab, rec, fid("USE.MEM"), 8)), rec);
    }
    return out;
  }
  int32_t useRecord(std::string_view name, std::string_view key) {
    // The first match wins. A missing key fails the test but returns 0, so the caller goes on with
    // record 0.
    for (const auto& [k, r] : useRecords(name))
      if (k == key) return r;
    ADD_FAILURE() << "no USE record " << key;
    return 0;
  }
  // Overwrites one stored value and leaves the sort keys alone; after a change of USE.REA or
  // USE.SSU, resort() brings the keys in line.
  void setUse(int32_t rec, const char* field, float v) {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    respdata::put_real(fid("USE"), rec, fid(field), v);
  }
  // The same for integer fields, such as the sea state number or the point key.
  void setUseInt(int32_t rec, const char* field, int32_t v) {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    respdata::put_int(fid("USE"), rec, fid(field), v);
  }
  // Sort keys of the run's records after their usage values were changed:
  // keys that order the records as the usages do.
  void resort(std::string_view name) {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    const int32_t tab = fid("USE");
    for (const auto& [key, rec] : useRecords(name)) {
      // The key is the usage in millionths: 0.9 gives 900000. Usages closer than that can share a
      // key, as 0 and 1.0E-13 do, and usages above about 2147 would not fit the integer.
      respdata::put_int(tab, rec, fid("USE.INT"), static_cast<int32_t>(std::lround(respdata::get_real(tab, rec, fid("USE.REA")) * 1e6)));
      respdata::put_int(tab, rec, fid("USE.SSI"), static_cast<int32_t>(std::lround(respdata::get_real(tab, rec, fid("USE.SSU")) * 1e6)));
    }
  }
  std::vector<std::string> column(const CsvTable& t, const std::string& name) {
    std::vector<std::string> v;
    // "?" marks a row without the column, so the comparison fails with a readable list instead of
    // an exception.
    for (const auto& r : t.rows) v.push_back(r.count(name) ? r.at(name) : "?");
    return v;
  }
  void golden(const std::string& name, const std::vector<std::string>& lines) {
    // When golden files are being written there is nothing to compare. The skip returns from
    // golden() alone, so a loop over orientations still writes its remaining files.
    if (print_test::write_golden(name, lines)) GTEST_SKIP() << "golden written: " << name;
    EXPECT_EQ(lines, print_test::golden(name)) << print_test::joined(lines);
  }
};

// --- Golden prints -----------------------------------------------------------------------------

TEST_F(Results, GoldenElementTablesOnThePrintFile) {
  // One run printed in all three orientations, so the golden files differ by layout and not by
  // data.
  runs();
  for (int32_t o = 1; o <= 3; ++o) {
    // Adds the orientation to any failure inside the loop.
    SCOPED_TRACE(o);
    orient(o);
    device("FILE");
    ASSERT_EQ(printResults("R1", {}), 0);
    golden("fatigue_elements_" + std::to_string(o) + ".lis", fileLines("FILE"));
  }
}

TEST_F(Results, GoldenHotspotTablesOnThePrintFile) {
  runs();
  Request r;
  r.kind = "HOT";
  // Selection 2, hotspots and interpolation points.
  r.sort = 2;
  for (int32_t o = 1; o <= 3; ++o) {
    SCOPED_TRACE(o);
    orient(o);
    device("FILE");
    ASSERT_EQ(printResults("R2", r), 0);
    golden("fatigue_hotspots_" + std::to_string(o) + ".lis", fileLines("FILE"));
  }
}

TEST_F(Results, GoldenWorstSeaStateTablesOnScreenAndSemicolonFile) {
  runs();
  Request r;
  r.kind = "HOT";
  r.priority = "WSS";
  // With both limits given, the range admits usages between 0 and 100.
  r.range = "BETWEEN";
  r.limit1 = 0.0f;
  r.limit2 = 100.0f;
  orient(2);
  device("SCREEN", 79);
  {
    // The window collects the screen lines and lives in this block alone, so the file print that
    // follows runs without it.
    print_test::PrintWindow window;
    ASSERT_EQ(printResults("R2", r), 0);
    golden("fatigue_hotspots_wss_screen.txt", window.lines);
  }
  // The request is reused: priority, range and limits carry over from the hotspot print.
  r.kind = "ELM";
  r.format = "SUMMARY";
  orient(1);
  device("CSVFILE");
  ASSERT_EQ(printResults("R1", r), 0);
  golden("fatigue_elements_wss_summary.csv", fileLines("CSVFILE"));
}

// An orientation outside 1 to 3 prints the landscape table.
TEST_F(Results, OrientationOutsideTheRangeIsLandscape) {
  runs();
  std::vector<std::vector<std::string>> out;
  // Orientation 1 comes first because out[0] is the reference for 7 and 0.
  for (int32_t o : {1, 7, 0}) {
    orient(o);
    device("FILE");
    ASSERT_EQ(printResults("R1", {}), 0);
    out.push_back(fileLines("FILE"));
  }
  EXPECT_EQ(out[1], out[0]);
  EXPECT_EQ(out[2], out[0]);
  EXPECT_EQ(print::resultTableWidths().landscape, 114);
}

// --- Rows ----------------------------------------------------------------------------------------

TEST_F(Results, PrioritiesOrderTheRows) {
  runs();
  const auto recs = useRecords("R1");
  // Elements 101, 102 and 103; the sea map below needs an entry for each, since at() throws on a
  // missing name.
  ASSERT_EQ(recs.size(), 3u);
  // Worst sea state usages in another order than the usage factors.
  const std::map<std::string, float> sea = {{"101", 0.5f}, {"102", 0.9f}, {"103", 0.1f}};
  std::map<std::string, float> usage;
  for (const auto& [name, rec] : recs) {
    setUse(rec, "USE.SSU", sea.at(name));
    // Gives the records a sea state to show in the "WSS" rows.
    setUseInt(rec, "USE.SSM", 1);
    run::KeepDirectory keep;
    run::enterDirectory(2);
    // The usage factors stay as the check computed them; just the sea state usages are replaced.
    usage[name] = respdata::get_real(fid("USE"), rec, fid("USE.REA"));
  }
  // Needed because the sort keys still belong to the old sea state usages.
  resort("R1");
  std::vector<std::string> byUsage, listOrder;
  // useRecords() delivers list order, the order expected for "FEL".
  for (const auto& [name, rec] : recs) listOrder.push_back(name);
  byUsage = listOrder;
  // Largest usage first, as "MWL" is expected to print. For "WSS" the usages 0.9, 0.5 and 0.1 give
  // 102, 101, 103.
  std::sort(byUsage.begin(), byUsage.end(), [&](auto& a, auto& b) { return usage[a] > usage[b]; });
  struct Case {
    const char* priority;
    std::vector<std::string> order;
  } cases[] = {{"MWL", byUsage}, {"WSS", {"102", "101", "103"}}, {"FEL", listOrder}};
  // The same data printed under each priority; just the row order may differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    Request r;
    r.priority = c.priority;
    const CsvTable t = wide("R1", r);
    EXPECT_EQ(column(t, "Element"), c.order) << print_test::joined(t.lines);
  }
}

TEST_F(Results, RangeAboveWithTheTwoHotspotSelections) {
  // Usages are chosen so that the two selections give different answers for the same records and
  // the same limit.
  runs();
  // HS1: the hotspot itself below the limit, its t/2 point above it.
  setUse(useRecord("R2", "10001"), "USE.REA", 0.4f);
  setUse(useRecord("R2", "20001"), "USE.REA", 0.9f);
  setUse(useRecord("R2", "30001"), "USE.REA", 0.3f);
  // All points of HS2 lie below the limit, so it must stay out under both selections.
  for (const char* k : {"10002", "20002", "30002"}) setUse(useRecord("R2", k), "USE.REA", 0.2f);
  resort("R2");
  Request r;
  r.kind = "HOT";
  r.range = "ABOVE";
  r.limit1 = 0.5f;
  // Selection 1 tests the hotspot's own usage, 0.4 against 0.5, so nothing is printed and the
  // closing note appears.
  r.sort = 1;
  CsvTable t = wide("R2", r);
  EXPECT_TRUE(t.rows.empty()) << print_test::joined(t.lines);
  EXPECT_NE(std::find(t.lines.begin(), t.lines.end(), " No hotspots have usage factor within defined range for print-out"),
            t.lines.end())
      << print_test::joined(t.lines);
  // Selection 2 also tests the interpolation points; the 0.9 at t/2 brings in all three rows.
  r.sort = 2;
  t = wide("R2", r);
  EXPECT_EQ(column(t, "HotName"), (std::vector<std::string>{"HS1", "HS1", "HS1"}));
  EXPECT_EQ(column(t, "FatPt"), (std::vector<std::string>{"HotS", "t1/2", "t3/2"}));
  // Each row shows its own usage, also the two below the limit.
  EXPECT_EQ(column(t, "UsageFactor"), (std::vector<std::string>{"4.00000E-01", "9.00000E-01", "3.00000E-01"}));
}

TEST_F(Results, UsageAtTheFailureLimitPassesAndSmallUsagesHaveCappedLives) {
  runs();
  // Exactly the failure limit handed to wide() below; just a larger usage would fail.
  setUse(useRecord("R1", "101"), "USE.REA", 1.0f);
  setUse(useRecord("R1", "102"), "USE.REA", 0.0f);
  setUse(useRecord("R1", "103"), "USE.REA", 1.0e-13f);
  resort("R1");
  Request all;
  all.range = "NONE";  // no range: every element, the undamaged one too
  CsvTable t = wide("R1", all, 1.0f);
  std::map<std::string, std::map<std::string, std::string>> by;
  // Keyed by element, since the rows come in usage order. The size check below guards the []
  // lookups, which would add an empty entry for a missing element.
  for (const auto& row : t.rows) by[row.at("Element")] = row;
  ASSERT_EQ(by.size(), 3u) << print_test::joined(t.lines);
  EXPECT_EQ(by["101"]["Status"], "PASS");
  // Design life 20 divided by usage 1.0.
  EXPECT_EQ(by["101"]["FatigueLife"], "2.00000E+01");
  // 1.0E-13 and no damage at all both show design life x 1.0E12.
  EXPECT_EQ(by["103"]["FatigueLife"], "2.00000E+13");
  // 20 / 1.0E-12 is 2.0E13: the floor of elementLife applies to an exact 0 as well.
  EXPECT_EQ(by["102"]["FatigueLife"], "2.00000E+13");
  // A hotspot usage of 0.0005 gives design life x 1000.
  setUse(useRecord("R2", "10001"), "USE.REA", 0.0005f);
  resort("R2");
  Request r;
  r.kind = "HOT";
  r.range = "NONE";
  t = wide("R2", r);
  // Without this flag the test would pass if the row were missing and the loop checked nothing.
  bool seen = false;
  for (const auto& row : t.rows)
    if (row.at("HotName") == "HS1" && row.at("FatPt") == "HotS") {
      seen = true;
      // Hotspot rows take usages up to 0.001 as 0.001: 20 / 0.001 is 20000.
      EXPECT_EQ(row.at("FatigueLife"), "2.00000E+04");
      EXPECT_EQ(row.at("Status"), "PASS");
    }
  EXPECT_TRUE(seen) << print_test::joined(t.lines);
}

TEST_F(Results, ShellThicknessTexts) {
  runs();
  // Replaces the thickness service with one that reports a single thickness of 0.025 and success
  // for any element, so the expected text does not depend on the model.
  run::pointCheckServices().shellThickness = [](int32_t, std::span<float> t, float& mean, int32_t& count,
                                                int32_t& status) {
    t[0] = mean = 0.025f;
    count = 1;
    status = 0;
  };
  CsvTable t = wide("R1", {});
  std::map<std::string, std::string> thick;
  for (const auto& row : t.rows) thick[row.at("Element")] = row.at("ElThick");
  // The zeros behind the last digit are dropped.
  EXPECT_EQ(thick["101"], "0.025");
  EXPECT_EQ(thick["102"], "0.025");
  EXPECT_EQ(thick["103"], "");  // a solid
  // Portrait drops the leading zero.
  orient(2);
  device("CSVFILE");
  ASSERT_EQ(printResults("R1", {}), 0);
  const auto lines = fileLines("CSVFILE");
  int found = 0;
  for (const auto& l : lines) {
    const auto f = split(l);
    // In portrait a record takes several lines. The type code stands in the fifth column of one
    // line and the thickness in the same column of the next.
    if (f.size() > 5 && f[4] == "FQUS24") {
      ++found;
      // The distance from the first line gives the index of this line; + 1 is the line below it.
      EXPECT_EQ(split(lines[static_cast<std::size_t>(&l - &lines[0]) + 1])[4], ".025") << print_test::joined(lines);
    }
  }
  // Makes sure the check above ran, and for one element alone.
  EXPECT_EQ(found, 1) << print_test::joined(lines);
}

TEST_F(Results, ZeroKFactorsTakeTheShellDefaults) {
  runs();
  // 24 factors, of which entries 6, 12 and 18 are set. They differ so that a mix-up of axial,
  // bending and shear would show.
  std::vector<float> shell(24, 0.0f);
  shell[6] = 1.5f;
  shell[12] = 2.25f;
  shell[18] = 3.125f;
  int32_t st = 0;
  // Stores the defaults in the model under the name that the print looks up.
  tabledb::DACHRA("SHELL SCF", 24, shell, 1, st);
  ASSERT_EQ(st, 0);
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    const float zero[3] = {0, 0, 0};
    // Just element 101 gets zero factors. The others keep their 1.0 and show that the defaults do
    // not replace factors that are set.
    respdata::put_reals(fid("USE"), useRecord("R1", "101"), fid("USE.SCF"), zero);
  }
  const CsvTable t = wide("R1", {});
  for (const auto& row : t.rows) {
    const bool defaults = row.at("Element") == "101";
    EXPECT_EQ(row.at("AxialScf"), defaults ? "1.5" : "1.0") << row.at("Element");
    EXPECT_EQ(row.at("BendScf"), defaults ? "2.25" : "1.0");
    EXPECT_EQ(row.at("ShearScf"), defaults ? "3.125" : "1.0");
  }
}

TEST_F(Results, WorstSeaStateColumns) {
  runs();
  Request r;
  r.kind = "HOT";
  r.priority = "WSS";
  r.range = "NONE";
  const CsvTable t = wide("R2", r);
  // Two hotspots with three points each.
  ASSERT_EQ(t.rows.size(), 6u) << print_test::joined(t.lines);
  // The model gives the same worst sea state for all points, so the same texts are expected in
  // each row.
  for (const auto& row : t.rows) {
    EXPECT_EQ(row.at("SeaS"), "1");
    EXPECT_EQ(row.at("WavDir"), "ALL");  // one wave statistics for every direction
    EXPECT_EQ(row.at("HsSea"), "2.5");
    EXPECT_EQ(row.at("TSea"), "8.0");
    EXPECT_EQ(row.at("WaveStat"), "SCAT1");
    EXPECT_EQ(row.at("WaveSpec"), "Jonswap");
  }
}

TEST_F(Results, WeibullAndWeldNormalLineColumns) {
  runs();
  int32_t line = 0;
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    int32_t ierr = 0;
    // Creates a weld normal line record; its number is the link stored in the element below.
    tabledb::DSRECN(fid("WNL"), line, ierr);
    ASSERT_GT(line, 0);
    respdata::put_real(fid("WNL"), line, fid("WNL.ANG"), 45.25f);
    // Just element 101 refers to the line, so the other two must show "---".
    respdata::put_int(fid("MEM"), member("101"), fid("MEM.WNL"), line);
    const float wbu[3] = {1.5f, 0.75f, 120.0f};
    // Just element 102 gets Weibull values, all different, to show which value lands in which
    // column.
    respdata::put_reals(fid("USE"), useRecord("R1", "102"), fid("USE.WBU"), wbu);
  }
  // Both switches must be on before the print, as they decide whether the Weibull and angle
  // columns exist.
  selection::weibullFit().on = 1;
  selection::weldLineState().assigned = true;
  const CsvTable t = wide("R1", {});
  ASSERT_EQ(t.rows.size(), 3u) << print_test::joined(t.lines);
  // 18 fixed fields, 3 Weibull values and 1 angle make 22.
  EXPECT_EQ(t.header.size(), 18u + 3u + 1u) << print_test::joined(t.lines);  // corner points: 18 fields
  for (const auto& row : t.rows) {
    const std::string& e = row.at("Element");
    // The angle is put with one character beyond its length rule.
    EXPECT_EQ(row.at("WnlAng"), e == "101" ? "45.250" : "---") << e;
    if (e == "102") {
      EXPECT_EQ(row.at("WeibScaleQ"), "1.50000E+00");
      EXPECT_EQ(row.at("WeibShapeH"), "7.50000E-01");
      EXPECT_EQ(row.at("StressRange"), "1.20000E+02");
    }
  }
}

TEST_F(Results, HotspotsInTheHighestSuperelement) {
  runs();
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    // Changed after the run: the print reads the reference system from the hotspot table, not from
    // the usage records.
    for (int32_t rec : rows(2, "HOT")) respdata::put_text(fid("HOT"), rec, fid("HOT.REF"), "HIGHEST-SUPERELEMENT", 72);
  }
  Request r;
  r.kind = "HOT";
  const CsvTable t = wide("R2", r);
  ASSERT_EQ(t.rows.size(), 6u) << print_test::joined(t.lines);
  // The model has one level: the transformation is the identity.
  EXPECT_EQ(t.rows[0].at("RefSystem"), "TopLevSup");
  // With the identity, the printed coordinates equal the stored ones.
  EXPECT_EQ(t.rows[0].at("Xcoordinate"), "2.00000E+00");
  EXPECT_EQ(t.rows[1].at("Xcoordinate"), "2.01000E+00");
  // 2.01 - 2.00, the distance from the t/2 point to the hotspot.
  EXPECT_EQ(t.rows[1].at("DistToHotS"), "1.00000E-02");
  EXPECT_NE(std::find(t.lines.begin(), t.lines.end(), " Coordinate reference system  : Highest superelement"), t.lines.end());
}

TEST_F(Results, RunWithBothKindsPrintsHotspotsFirst) {
  runs();
  // One usage record of the element run made a hotspot result.
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    // All three fields are needed, since Kdprht asks for the "HOTSPOTS" text, a hotspot that is in
    // the table, and a point key 1xxxx.
    const int32_t rec = useRecord("R1", "103");
    respdata::put_text(fid("USE"), rec, fid("USE.FCP"), "HOTSPOTS", 8);
    respdata::put_int(fid("USE"), rec, fid("USE.HOT"), rows(2, "HOT").front());
    respdata::put_int(fid("USE"), rec, fid("USE.HTP"), 10001);
  }
  orient(1);
  device("FILE");
  lines.clear();
  ASSERT_EQ(printResults("R1", {}), 0);
  const auto out = fileLines("FILE");
  // Gives out.size() for a line that is not found, so both positions are checked against the size
  // before they are compared.
  auto index = [&](const std::string& l) { return std::find(out.begin(), out.end(), l) - out.begin(); };
  const auto hot = index(" Number of hotspots printed           : 1");
  // The element rows take every record of the run that names an element.
  const auto elm = index(" Number of elements printed : 3");
  EXPECT_LT(hot, static_cast<std::ptrdiff_t>(out.size())) << print_test::joined(out);
  EXPECT_LT(elm, static_cast<std::ptrdiff_t>(out.size())) << print_test::joined(out);
  // The hotspot table comes before the element table.
  EXPECT_LT(hot, elm);
  EXPECT_TRUE(said("* Run R1: Element results are selected for print, but the run"));
  EXPECT_TRUE(said("Hotspot fatigue results printed for run R1"));
  EXPECT_TRUE(said("Element fatigue results printed for run R1"));
}

TEST_F(Results, StopRequestOfThePagerEndsThePrint) {
  runs();
  orient(1);
  device("SCREEN", 79, 10);  // the pager is asked after every ten lines
  // Must exist before the print to catch its lines, and lives to the end of the test for the
  // checks.
  print_test::PrintWindow window;
  // Set ahead, so the first question of the pager already finds the request to stop.
  ui::set_interrupt_flag(true);  // the user presses Interrupt
  // The screen shows no nomenclature, so the pager is first asked among the
  // rows: the print ends there, without the closing lines.
  EXPECT_EQ(printResults("R1", {}), 0);
  // Printing reports that the user stopped it, though the status expected above is 0.
  EXPECT_TRUE(base::PTUSTP());
  EXPECT_EQ(std::find_if(window.lines.begin(), window.lines.end(),
                         [](const std::string& l) { return l.find("Number of elements printed") != std::string::npos; }),
            window.lines.end())
      << print_test::joined(window.lines);
}

// --- Notes ---------------------------------------------------------------------------------------

TEST_F(Results, RequestedKindOfTheOtherRunIsNotedAndTheRunsKindPrinted) {
  runs();
  orient(1);
  device("FILE");
  Request r;
  // The element kind is asked for, but R2 is a hotspot run.
  r.kind = "ELM";
  lines.clear();
  ASSERT_EQ(printResults("R2", r), 0);
  const auto out = fileLines("FILE");
  // Lines on the print file start with a blank; the same note as a message does not.
  const std::string note = " * Run R2: Element results are selected for print, but the run";
  EXPECT_NE(std::find(out.begin(), out.end(), note), out.end()) << print_test::joined(out);
  EXPECT_TRUE(said("* Run R2: Element results are selected for print, but the run"));
  EXPECT_TRUE(said("performs hotspot check. Hotspot results are printed!"));
  EXPECT_TRUE(said("Hotspot fatigue results printed for run R2"));
  // The request must not lead to an element table as well.
  EXPECT_FALSE(said("Element fatigue results printed"));
}

TEST_F(Results, RunWithOnlyAnInactiveHotspotHasNoResults) {
  runs();
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    // Changed after the run, so the usage records are still there; the hotspot's state alone must
    // keep it out of the print.
    for (int32_t rec : rows(2, "HOT")) respdata::put_text(fid("HOT"), rec, fid("HOT.STA"), "INACTIVE", 12);
  }
  orient(1);
  device("FILE");
  lines.clear();
  Request r;
  r.kind = "HOT";
  ASSERT_EQ(printResults("R2", r), 0);
  EXPECT_TRUE(said("** Run R2: No results exist since no hotspots are available."));
  EXPECT_TRUE(said("Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of the hotspots."));
  EXPECT_FALSE(said("Hotspot fatigue results printed"));
  // With the hotspot table empty the note comes at once.
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    for (int32_t rec : rows(2, "HOT")) tabledb::DERECD(fid("HOT"), rec);
  }
  // Clears the messages of the first print, which would otherwise satisfy the same checks.
  lines.clear();
  ASSERT_EQ(printResults("R2", r), 0);
  EXPECT_TRUE(said("** Run R2: No results exist since no hotspots are available."));
  EXPECT_FALSE(said("Hotspot fatigue results printed"));
}

TEST_F(Results, LongSnCurveNamesInThePortraitElementRows) {
  runs();
  {
    run::KeepDirectory keep;
    run::enterDirectory(2);
    // A name of 13 characters without "_" against one of 14 with "_" in eighth place, to show both
    // length rules.
    respdata::put_text(fid("USE"), useRecord("R1", "101"), fid("USE.SNC"), "ABCDEFGHIJKLM", 16);
    respdata::put_text(fid("USE"), useRecord("R1", "102"), fid("USE.SNC"), "ABCDEFG_IJKLMN", 16);
  }
  orient(2);
  device("CSVFILE");
  ASSERT_EQ(printResults("R1", {}), 0);
  std::map<std::string, std::string> sn;
  for (const auto& l : fileLines("CSVFILE")) {
    const auto f = split(l);
    // Picks the first line of each element record: eight fields, with the element first and the
    // curve last.
    if (f.size() == 8 && (f[0] == "101" || f[0] == "102" || f[0] == "103")) sn[f[0]] = f[7];
  }
  EXPECT_EQ(sn["101"], "ABCDEFGHIJK");     // a blank and the first 11 characters
  EXPECT_EQ(sn["102"], "ABCDEFG_IJKLMN");  // the eighth character is "_": the whole name
  EXPECT_EQ(sn["103"], "TESTCURVE");
}

// The row prints called directly: no results of the run, an empty USE
// table, and a work list that cannot be made.
class RowPrints : public Results {
 protected:
  // Makes a results table without KDPRTB, so the row prints can be called alone. The calls build
  // on each other: PTDTAB delivers the table number, KDPRTL defines the columns, and the table is
  // closed and prepared before it is started.
  int32_t table() {
    int32_t t = 0, st = 0;
    bool existed = false;
    base::PTDTAB("FATIGUE ", 3, t, existed, st);
    std::string extent = "FULL   ", codes;
    std::array<print::GridPos, 32> grid{}, field{};
    int32_t count = 0, perLine = 0;
    print::KDPRTL(t, 1, "MWL", extent, "HOTSPOTS", 32, 1.0f, count, perLine, codes, grid, field);
    base::PTEREC(t, st);
    base::PTETAB(t, st);
    base::PTPREP();
    base::PTSTAB("FATIGUE ", t, st);
    return t;
  }
  // Fields not set here keep their defaults: limits 0, failure limit 1, no spectra and empty
  // grids. The views refer to literals, so the request can be returned by value.
  print::ResultPrintRequest request(int32_t t) {
    print::ResultPrintRequest q;
    q.table = t;
    q.extent = "FULL";
    q.priority = "MWL";
    q.range = "ABOVE";
    q.designLife = 20.0f;
    return q;
  }
};

TEST_F(RowPrints, NoResultsOfTheRunGiveFourLinesAlsoAsMessages) {
  runs();
  orient(1);
  device("FILE");
  // Set here because the row prints take the run from this shared block.
  run::currentRun().record = run::findRun("R1");  // an element run: no hotspot results
  lines.clear();
  std::string name = "  R1    ";
  // Starts as -1 to show that Kdprht itself sets it to 0.
  int32_t st = -1;
  print::Kdprht(request(table()), name, 1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(name, "R1      ");
  // The run name keeps its eight characters on the file, blanks included.
  const std::vector<std::string> want = {
      " ", " ** Run R1      : No results exist since no hotspots are available.",
      "    Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs",
      "    Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of thehotspots"};
  const auto out = fileLines("FILE");
  ASSERT_GE(out.size(), 4u);
  // Headings of the table may come before, so just the last four lines are compared.
  std::vector<std::string> tail(out.end() - 4, out.end());
  // Blanks at the end are cut, but one character stays, so an empty line compares as " ".
  for (auto& l : tail)
    while (l.size() > 1 && l.back() == ' ') l.pop_back();
  EXPECT_EQ(tail, want) << print_test::joined(out);
  // As a message, the same line has its runs of blanks reduced to one.
  EXPECT_TRUE(said("** Run R1 : No results exist since no hotspots are available."));
  EXPECT_TRUE(said("Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of thehotspots"));
  // The element print of a run without records.
  run::currentRun().record = 12345;
  // Otherwise the messages of the hotspot print would still be in the list.
  lines.clear();
  print::Kdprel(request(table()), name, st);
  EXPECT_TRUE(said("** Run R1 : No results exist since no elements are available."));
  EXPECT_TRUE(said("Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements"));
  finish();
}

TEST_F(RowPrints, EmptyUsageTableGivesOneLine) {
  // The model without any run, so the USE table has no records.
  ready();
  orient(1);
  device("FILE");
  std::string name = "R1";
  int32_t st = -1;
  print::Kdprel(request(table()), name, st);
  EXPECT_EQ(st, 0);
  const auto out = fileLines("FILE");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(trim(out.back()), "The USE table contains no records");
  // The hotspot print leaves at the same test, before it touches its work lists.
  print::Kdprht(request(table()), name, 1, st);
  finish();
}

TEST_F(RowPrints, WorkListAllocationFailure) {
  runs();
  orient(1);
  device("FILE");
  struct Case {
    // The name each print passes to its allocation; the message is expected to repeat it.
    const char* site;
    const char* run;
  } cases[] = {{"Kdprel", "R1"}, {"Kdprht", "R2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    run::currentRun().record = run::findRun(c.run);
    // Makes the allocation with this name fail, so the error path runs without a real shortage of
    // memory.
    platform::sys::inject_alloc_failure(c.site);
    lines.clear();
    std::string name = c.run;
    int32_t st = 0;
    // The element run needs the element print and the hotspot run the hotspot print, or they would
    // find no records to make a list for.
    if (std::string_view(c.site) == "Kdprel")
      print::Kdprel(request(table()), name, st);
    else
      print::Kdprht(request(table()), name, 1, st);
    EXPECT_NE(st, 0);
    EXPECT_TRUE(said(std::string("Error in dynamic allocation of arrays. Subroutine ") + c.site));
  }
  finish();
}

// --- Number texts --------------------------------------------------------------------------------

TEST(ResultTexts, LengthRuleAndSeaStateNumbers) {
  // Zeros at the end are not counted, but one decimal stays: "12.500" gives 4 for "12.5" and
  // "10.000" gives 4 for "10.0". A cap above 0 limits the length, as in "123.4567" with cap 5; cap
  // 0 sets no limit. "000" has no decimal point and keeps its 3.
  struct Case {
    const char* text;
    int32_t cap, len;
  } cases[] = {{"12.500    ", 0, 4}, {"10.000    ", 0, 4}, {"3.000", 0, 3}, {"123.4567  ", 6, 6},
               {"123.4567  ", 5, 5}, {"0.02500", 7, 5}, {".02500", 7, 4}, {"000", 0, 3}, {"", 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(print::detail::numberLength(c.text, c.cap), c.len) << c.text << " " << c.cap;
  print::detail::SeaStateTexts t;
  // In orientation 2 the direction may take six characters, "123.45"; in orientation 1, below, it
  // takes five, "123.4".
  print::detail::seaNumbers(123.4567f, 2.5f, 3.0f, false, 2, t);
  EXPECT_EQ(t.direction.substr(0, static_cast<std::size_t>(t.directionLen)), "123.45");
  EXPECT_EQ(t.height.substr(0, static_cast<std::size_t>(t.heightLen)), "2.5");
  EXPECT_EQ(t.period.substr(0, static_cast<std::size_t>(t.periodLen)), "3.0");
  print::detail::seaNumbers(123.4567f, 2.5f, 3.0f, false, 1, t);
  EXPECT_EQ(t.direction.substr(0, static_cast<std::size_t>(t.directionLen)), "123.4");
  // With the flag set the direction prints as "ALL", whatever number is passed.
  print::detail::seaNumbers(123.4567f, 2.5f, 3.0f, true, 3, t);
  EXPECT_EQ(t.direction.substr(0, static_cast<std::size_t>(t.directionLen)), "ALL");
}

// The counts of the closing lines are written whole: six characters as
// before up to 999,999, as many as their digits beyond (a count of a
// million rows was cut to its first six digits).
TEST(ResultTexts, ClosingCountsAreWrittenWhole) {
  // Covers blank padding, the last count that fits six characters, the first length beyond it, and
  // the largest 32-bit value.
  const std::pair<int32_t, std::string> cases[] = {
      {0, "0     "}, {3, "3     "}, {999999, "999999"}, {1026596, "1026596"}, {2147483647, "2147483647"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(print::detail::countText(n), text) << n;
}

TEST(ResultTexts, SpectrumNamesAndElementTypeCodes) {
  using print::detail::spectrumDisplay;
  // With true, a name that goes on after "PDJO" is still recognised; with false, as below, "PDJO1"
  // stays as it is. The texts are padded to nine characters.
  EXPECT_EQ(spectrumDisplay("PDJO", true), "Jonswap  ");
  EXPECT_EQ(spectrumDisplay("PDJO1", true), "Jonswap  ");
  EXPECT_EQ(spectrumDisplay("PDJO", false), "Jonswap  ");
  EXPECT_EQ(spectrumDisplay("PDJO1", false), "PDJO1    ");  // the element print: only the whole cell
  EXPECT_EQ(spectrumDisplay("PDPM2", false), "PM       ");
  EXPECT_EQ(spectrumDisplay("PDOH", false), "OchiHubb ");
  EXPECT_EQ(spectrumDisplay("MYSPEC", true), "MYSPEC   ");
  EXPECT_EQ(print::detail::elementTypeCode(24), "FQUS24");
  EXPECT_EQ(print::detail::elementTypeCode(33), "TETR33");
  // A type number without a code gives six blanks, so the column keeps its width.
  EXPECT_EQ(print::detail::elementTypeCode(15), "      ");
}

}  // namespace
