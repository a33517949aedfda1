// The environment commands driven as a front end drives them: values put
// into the exchange buffer, the installed callback called by name with the
// action text, the stored rows read back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/commands.h"
#include "envfat/commands/commands_test_support.h"
#include "envfat/frame/frame.h"
#include "numerics/spectra/spectra.h"
#include "envfat/library/newdb_test_support.h"
#include "numerics/snseg/snseg.h"
#include "tabledb/core/ds.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"

namespace envfat {
namespace {

// Test fixture on the database that its base class sets up, with the library's callbacks
// installed. A test puts values under dialog keys, runs an action through call, then reads the
// tables with rec, par, dyn and field_text, or the exchange buffer with the got_ helpers. Values
// put under a key can serve later calls of the same test, and several tests lean on that by
// changing one key between two accepts. Message lines collect in lines until a test clears them.
class Commands : public testing_support::NewDatabaseTest {
 protected:
  std::vector<std::string> lines;
  void SetUp() override {
    NewDatabaseTest::SetUp();
    EFINCB();
    ui::set_message_line_observer([this](int32_t, int32_t, std::string_view t) { lines.emplace_back(t); });
  }
  // Looks for the text inside single lines, so a message that runs over two lines must be checked
  // piece by piece.
  bool saw(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Finds the installed callback by name and runs it. The start value -9 shows a routine that
  // never set status, and -99 a callback that is not installed; neither can pass for 0 or 1, the
  // values that tests expect.
  int32_t call(std::string_view callback, std::string_view action) {
    const ui::LuCbkEntry* e = ui::LuCbkFind(callback);
    EXPECT_NE(e, nullptr) << callback;
    if (e == nullptr) return -99;
    int32_t status = -9;
    ui::LuCbkCall(e->routine, action, status);
    return status;
  }
  static void text(std::string_view k, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(k, v, st);
  }
  static void real(std::string_view k, float v) {
    int32_t st = 0;
    ui::XSPREA(k, v, st);
  }
  static void integer(std::string_view k, int32_t v) {
    int32_t st = 0;
    ui::XSPINT(k, v, st);
  }
  static void reals(std::string_view k, std::vector<float> v) {
    int32_t st = 0, n = 0;
    ui::XSPRVC(k, v, static_cast<int32_t>(v.size()), n, st);
  }
  static void ints(std::string_view k, std::vector<int32_t> v) {
    int32_t st = 0, n = 0;
    ui::XSPIVC(k, v, static_cast<int32_t>(v.size()), n, st);
  }
  static void texts(std::string_view k, std::vector<std::string> v) {
    for (auto& s : v) s = padded(s, 16);
    // A list box's value replaces a text the key held before.
    int32_t st = 0, n = 0;
    ui::XSTEST("IDENT", k);
    if (ui::BfEntry* e = ui::BfFindEntry(k)) ui::BfDeleteEntry(e);
    ui::XSPTVC(k, v, static_cast<int32_t>(v.size()), n, st);
  }
  // Reads up to 1000 texts of w characters and cuts trailing blanks. For an all-blank text
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty string rather
  // than an error.
  static std::vector<std::string> got_texts(std::string_view k, std::size_t w = 8) {
    std::vector<std::string> v(1000, std::string(w, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(k, v, 1000, n, st);
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (auto& s : v) s = s.substr(0, s.find_last_not_of(' ') + 1);
    return v;
  }
  static std::vector<float> got_reals(std::string_view k) {
    std::vector<float> v(1000);
    int32_t n = 0, st = 0;
    ui::XSGRVC(k, v, 1000, n, st);
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    return v;
  }
  static std::vector<int32_t> got_ints(std::string_view k) {
    std::vector<int32_t> v(1000);
    int32_t n = 0, st = 0;
    ui::XSGIVC(k, v, 1000, n, st);
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    return v;
  }
  static std::string got_text(std::string_view k, std::size_t w = 20) {
    std::string v(w, ' ');
    int32_t st = 0;
    ui::XSGTXT(k, v, st);
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
  // Rows and fields of the library's directory.
  static int32_t rec(std::string_view fieldkey, std::string_view name) {
    // Returns the row number, 0 for a name that is not in the table; tests use it to prove that
    // something was or was not stored.
    return find_row(table_id(fieldkey), field_id(fieldkey), name);
  }
  static std::vector<float> par(std::string_view table, std::string_view name, int32_t n) {
    const std::string t(table);
    std::vector<float> p(static_cast<std::size_t>(n), 0.f);
    int32_t m = n;
    tabledb::DSXS(tabledb::JGET, table_id(t), rec(t + ".NAM", name), field_id(t + ".PAR"), p, n, m);
    return p;
  }
  // The table comes from the first three letters of the field key: WST.PRB is read from table WST,
  // in the row found through WST.NAM. A count of 0 or less gives an empty vector without reading
  // the array.
  static std::vector<float> dyn(std::string_view fieldkey, std::string_view name) {
    const std::string t(fieldkey.substr(0, 3));
    const int32_t r = rec(t + ".NAM", name), f = field_id(fieldkey);
    int32_t n = dynamic_count(table_id(t), r, f);
    std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)));
    if (n > 0) tabledb::DEDYAR(tabledb::JGET, table_id(t), r, f, 1, n, v);
    return v;
  }
  static std::vector<std::string> dyn_texts(std::string_view fieldkey, std::string_view name) {
    const std::string t(fieldkey.substr(0, 3));
    const int32_t r = rec(t + ".NAM", name), f = field_id(fieldkey);
    int32_t n = dynamic_count(table_id(t), r, f);
    std::vector<std::string> v(static_cast<std::size_t>(std::max(n, 0)), std::string(8, ' '));
    if (n > 0) tabledb::DEDYAC(tabledb::JGET, table_id(t), r, f, 1, n, v, 8);
    // NULs are turned into blanks before the cut, since a search for the last non-blank would stop
    // at a trailing NUL.
    for (auto& s : v) s = blank_nuls(s).substr(0, blank_nuls(s).find_last_not_of(' ') + 1);
    return v;
  }
  static std::string field_text(std::string_view fieldkey, std::string_view name, int32_t w) {
    const std::string t(fieldkey.substr(0, 3));
    std::string s = get_text(table_id(t), rec(t + ".NAM", name), field_id(fieldkey), w);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  static std::vector<std::string> listed(std::string_view fieldkey, std::string_view type, std::size_t w) {
    std::vector<std::string> v(1000, std::string(w, ' '));
    int32_t n = 0;
    EFFLNA(fieldkey, type, 1000, n, v);
    v.resize(static_cast<std::size_t>(n));
    for (auto& s : v) s = s.substr(0, s.find_last_not_of(' ') + 1);
    return v;
  }
  static std::vector<std::string> cmd_names(std::string_view type) { return listed("FUN.NAM", type, 8); }
  static std::vector<std::string> cmd_curves() { return listed("SNC.NAM", "LIBRARY", 16); }
  // A scatter diagram created with the Create dialog.
  int32_t scatter(std::string_view name, std::vector<float> hs, std::vector<float> tz, std::vector<int32_t> occ,
                  std::string_view verb = "Cre") {
    const std::string v(verb);
    if (v == "Cre") {
      EXPECT_EQ(call("EFCCRE", "Cre+WSt+Upd"), 0);
    }
    text("Name", name);
    text("Descr", "diagram");
    text("Type", "Scatter Diagram");
    text("Input", "Occurence");
    reals("OccHs", hs);
    reals("OccTz", tz);
    ints("Occur", occ);
    return call("EFCCRE", v + "+WSt+Acc");
  }
  // A wave direction row of FWD.
  static void direction(float degrees) { testing_support::wave_direction_row(degrees); }
  // A user SN curve NAME of slope 3 through 100 at 10^7 cycles.
  void userCurve(const char* name) {
    // A failed ASSERT in this helper leaves only the helper, and the test that called it runs on.
    ASSERT_EQ(call("EFCCRE", "Cre+SNC+Upd"), 0);
    text("Name", name);
    text("Curvtype", "User");
    real("M0", 3);
    real("S0", 100);
    real("logN0", 7);
    text("Dir2segm", "Default tail");
    ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0);
  }
};

// Each row names a callback, an action that is not taken and the routine that must report it. The
// report shows how far the action got: with an unknown code such as Xyz the callback itself
// complains, with a known code such as EqD the handler does, because the complete text is not one
// of its own.
TEST_F(Commands, EveryCallbackReportsAnActionItDoesNotTake) {
  const struct {
    const char* callback;
    const char* action;
    const char* routine;
  } cases[] = {
      {"EFCASS", "Ass+Xyz+Acc", "EFCASS"}, {"EFCASS", "Ass+RFC+Acc", "EFCASS"}, {"EFCCRE", "Cre+Xyz+Acc", "EFCCRE"},
      {"EFCDEL", "Del+Xyz+Acc", "EFCDEL"}, {"EFCLST", "Nothing+Fil", "EFCLST"}, {"EFCASS", "Ass+EqD+Upd", "EFAEQD"},
      {"EFCASS", "Ass+EqS+Upd", "EFAEQS"}, {"EFCASS", "Ass+WDP+Upd", "EFAWDP"}, {"EFCASS", "Ass+WSS+Dir+Upd", "EFAWSS"},
      {"EFCASS", "Ass+WSF+Upd", "EFAWSF"}, {"EFCASS", "Ass+WSt+Upd", "EFAWST"}, {"EFCASS", "Ass+IWa+Xyz", "EFAINW"},
      {"EFCASS", "Ass+SNT+Fil", "EFASNT"}, {"EFCCRE", "Cre+EqD+Fil", "EFCEQD"}, {"EFCCRE", "Cre+EqS+Fil", "EFCEQS"},
      {"EFCCRE", "Cha+WSF+Fil", "EFCWSF"}, {"EFCCRE", "Cre+WSt+Fil", "EFCWST"}, {"EFCCRE", "Cre+SNC+Fil", "EFCSNC"},
      {"EFCDEL", "Del+EqD+Upd", "EFDLQD"}, {"EFCDEL", "Del+EqS+Upd", "EFDLQS"}, {"EFCDEL", "Del+Spr+Xyz", "EFDLSP"},
      {"EFCDEL", "Del+WaS+Xyz", "EFDLWS"}, {"EFCDEL", "Del+SNC+Nam+Fil", "EFDLSN"},
  };
  for (const auto& c : cases) {
    lines.clear();
    EXPECT_EQ(call(c.callback, c.action), 1) << c.action;
    ASSERT_GE(lines.size(), 2u) << c.action;
    EXPECT_NE(lines[0].find(std::string("Callback to S/R ") + c.routine + " is illegal. Action code:"),
              std::string::npos)
        << c.action << ": " << lines[0];
    EXPECT_NE(lines[1].find(c.action), std::string::npos) << lines[1];
  }
}

TEST_F(Commands, OccurrenceScatterIsStoredAsProbabilitiesAndShownAgainAsOccurrences) {
  ASSERT_EQ(scatter("SC1", {1.0f, 1.0005f, 2.0f}, {5, 5, 7}, {10, 30, 60}), 0);
  const std::vector<float> p = par("WST", "SC1", 3);
  // Hs 1.0 and 1.0005 lie within the 0.001 tolerance and count as one, which leaves 2 distinct
  // heights; the periods 5, 5 and 7 also give 2. The third number is the total 10 + 30 + 60 = 100.
  EXPECT_EQ(p, (std::vector<float>{2, 2, 100}));
  const std::vector<float> prb = dyn("WST.PRB", "SC1");
  ASSERT_EQ(prb.size(), 3u);
  EXPECT_FLOAT_EQ(prb[0], 0.1f);
  EXPECT_FLOAT_EQ(prb[2], 0.6f);
  // A new diagram starts with the shape PDPM1 and no spreading in each of its cells. PDPM1 itself
  // must be a row of FUN, which is checked further down.
  EXPECT_EQ(dyn_texts("WST.SPC", "SC1"), (std::vector<std::string>{"PDPM1", "PDPM1", "PDPM1"}));
  EXPECT_EQ(dyn_texts("WST.SPR", "SC1"), (std::vector<std::string>{"NONE", "NONE", "NONE"}));
  EXPECT_NE(rec("FUN.NAM", "PDPM1"), 0);
  EXPECT_NE(rec("FUN.NAM", "PDTS"), 0);
  text("Name", "SC1");
  ASSERT_EQ(call("EFCCRE", "Cha+WSt+Nam+Upd"), 0);
  // With the stored total of 100, the probabilities 0.1, 0.3 and 0.6 are the counts 10, 30 and 60
  // again.
  EXPECT_EQ(got_ints("Occur"), (std::vector<int32_t>{10, 30, 60}));
  EXPECT_EQ(got_text("Type"), "Scatter Diagram");
  EXPECT_EQ(got_texts("SetAppState", 18), (std::vector<std::string>{"ScatDia", "InpOccu"}));
  EXPECT_EQ(got_texts("ClrAppState", 18), (std::vector<std::string>{"IsscScat", "NordS", "AllParScat", "InpProb"}));
}

TEST_F(Commands, ScatterInputThatCannotBeStoredIsRefused) {
  // Occurrences summing to zero, and columns of different lengths.
  EXPECT_EQ(scatter("Z", {1, 2}, {5, 6}, {0, 0}), 1);
  // Counts that add to 0 leave no total to divide by, so no probability can be formed.
  EXPECT_TRUE(saw("sum to zero"));
  EXPECT_EQ(scatter("Z", {1}, {5, 6}, {3, 4}), 1);
  EXPECT_TRUE(saw("different lengths"));
  EXPECT_EQ(scatter("Z", {}, {}, {}), 1);
  EXPECT_TRUE(saw("No cells in the diagram specified. The"));
  EXPECT_EQ(rec("WST.NAM", "Z"), 0);
  // The standard diagrams are not stored over.
  lines.clear();
  EXPECT_EQ(scatter("QVT-NA", {1}, {5}, {3}), 1);
  EXPECT_TRUE(saw("QVT-NA scatter can not be changed."));
  text("Name", "QVT-NA");
  EXPECT_EQ(call("EFCCRE", "Cha+WSt+Nam+Upd"), 1);
  // Create of an existing name: silent on accept, reported on the name.
  ASSERT_EQ(scatter("SC", {1}, {5}, {3}), 0);
  lines.clear();
  EXPECT_EQ(scatter("SC", {1}, {5}, {3}), 1);
  EXPECT_TRUE(lines.empty());
  text("Name", "SC");
  EXPECT_EQ(call("EFCCRE", "Cre+WSt+Nam+Acc"), 1);
  EXPECT_TRUE(saw("Wave statistics SC"));
}

// A sea state outside the physical range (0 < Hs <= 30 m, 0 < Tz <= 40 s)
// is refused with its number, its value and the range; nothing is stored.
TEST_F(Commands, SeaStatesOutsideTheirRangeAreRefused) {
  struct Case {
    float hs, tz;
    const char* said;  // empty: stored
  } cases[] = {
      {1e30f, 8.0f, "Sea state     2 of the diagram R: Hs = 1e+30 m is outside 0 to 30 m."},
      {31.0f, 8.0f, "Sea state     2 of the diagram R: Hs = 31 m is outside 0 to 30 m."},
      {-1.0f, 8.0f, "Sea state     2 of the diagram R: Hs = -1 m is outside 0 to 30 m."},
      {3.0f, 400.0f, "Sea state     2 of the diagram R: Tz = 400 s is outside 0 to 40 s."},
      {30.0f, 40.0f, ""},
  };
  // All cases share the name R, so the one that is stored has to come last: once R exists, a
  // create would be refused for the name and the row check would find it. The first sea state, 2 m
  // and 6 s, is valid in each case, which is why the messages speak of number 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hs);
    lines.clear();
    // An empty message marks the case expected to be stored; 30 m and 40 s show that the upper
    // limits belong to the range.
    const bool stored = *c.said == 0;
    EXPECT_EQ(scatter("R", {2.0f, c.hs}, {6.0f, c.tz}, {5, 5}), stored ? 0 : 1);
    EXPECT_EQ(rec("WST.NAM", "R") != 0, stored);
    if (!stored) {
      EXPECT_TRUE(saw(c.said)) << ::testing::PrintToString(lines);
      EXPECT_TRUE(saw("The scatter diagram is not stored"));
    }
  }
}

TEST_F(Commands, ChangedSeaStateCountCarriesTheFirstSpreadingNameAndWarns) {
  std::vector<float> hs{1, 2, 3, 4, 5, 6}, tz{5, 5, 5, 6, 6, 6};
  ASSERT_EQ(scatter("SIX", hs, tz, {1, 1, 1, 1, 1, 1}), 0);
  const int32_t old = rec("WST.NAM", "SIX");
  // A spreading function on the first sea state, a shape on all.
  text("Name", "COS2");
  text("Descr", "cos");
  text("Type", "Cosine Power");
  integer("Power", 2);
  ASSERT_EQ(call("EFCCRE", "Cre+WSF+Acc"), 0);
  text("StaNam", "SIX");
  text("SprNam", "COS2");
  text("SeaSta", "Part");
  // Lower and upper limits are equal, so only the cell with Hs 1 and Tz 5 qualifies; that works
  // because the limits are inclusive. The cell with Hs 2 has the same Tz but keeps NONE.
  real("LowHs", 1);
  real("UppHs", 1);
  real("LowTz", 5);
  real("UppTz", 5);
  ASSERT_EQ(call("EFCASS", "Ass+WSF+Acc"), 0);
  EXPECT_EQ(dyn_texts("WST.SPR", "SIX")[0], "COS2");
  EXPECT_EQ(dyn_texts("WST.SPR", "SIX")[1], "NONE");
  // Same number of sea states: the spreading names and shapes stay.
  ASSERT_EQ(scatter("SIX", hs, tz, {2, 2, 2, 2, 2, 2}, "Cha"), 0);
  // A change keeps the row number, so the diagram is rewritten in place and not deleted and
  // created again.
  EXPECT_EQ(rec("WST.NAM", "SIX"), old);
  EXPECT_EQ(dyn_texts("WST.SPR", "SIX")[0], "COS2");
  lines.clear();
  // Going from 6 to 9 cells, the old spreading names no longer fit cell by cell. The first name,
  // COS2, then goes to all 9, including cells that had NONE, and the warning asks for a check of
  // what is assigned.
  ASSERT_EQ(scatter("SIX", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 5, 5, 6, 6, 6, 7, 7, 7}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, "Cha"),
            0);
  EXPECT_EQ(dyn_texts("WST.SPR", "SIX"), std::vector<std::string>(9, "COS2"));
  EXPECT_EQ(dyn_texts("WST.SPC", "SIX").size(), 9u);
  EXPECT_TRUE(saw("The number of wave statistics data for SIX has changed. Check assigned"));
  // The spreading function is named by a sea state: it is not deleted.
  texts("Name", {"COS2"});
  lines.clear();
  // COS2 is the one name in the list, so its refusal makes the whole delete return 1. The message
  // names the diagram that uses it.
  EXPECT_EQ(call("EFCDEL", "Del+Spr+Acc"), 1);
  EXPECT_TRUE(saw("SIX"));
  EXPECT_NE(rec("FUN.NAM", "COS2"), 0);
}

TEST_F(Commands, AllParameterScatterNumbersItsOchiHubbleShapes) {
  auto allpar = [&](std::string_view name, int n, std::string_view verb) {
    if (std::string(verb) == "Cre") call("EFCCRE", "Cre+WSt+Upd");
    text("Name", name);
    text("Descr", "two peaks");
    text("Type", "All Param Scatter");
    text("SpcTyp", "Ochi Hubble");
    text("InpSpc", "Probability");
    // Cell i gets the value i + 1 in all six columns, so a stored shape can be traced to its cell
    // by its numbers. The probabilities are 1/n each and add up to 1.
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = 1.f + static_cast<float>(i);
    for (std::string_view k : {"PHss", "PTps", "PShs", "PHsw", "PTpw", "PShw"}) reals(k, v);
    reals("AProb", std::vector<float>(static_cast<std::size_t>(n), 1.f / static_cast<float>(n)));
    return call("EFCCRE", std::string(verb) + "+WSt+Acc");
  };
  ASSERT_EQ(allpar("AP1", 3, "Cre"), 0);
  ASSERT_EQ(allpar("AP2", 2, "Cre"), 0);
  EXPECT_EQ(dyn_texts("WST.SPC", "AP1"), (std::vector<std::string>{"PDOH1", "PDOH2", "PDOH3"}));
  // The numbers run on from one diagram to the next: AP1 took 1 to 3, so AP2 begins at 4.
  EXPECT_EQ(dyn_texts("WST.SPC", "AP2"), (std::vector<std::string>{"PDOH4", "PDOH5"}));
  // PDOH5 belongs to the second cell of AP2, hence the four values of 2. The leading 5 equals the
  // number in its name.
  EXPECT_EQ(par("FUN", "PDOH5", 5), (std::vector<float>{5, 2, 2, 2, 2}));
  EXPECT_EQ(field_text("FUN.TYP", "PDOH5", 16), "WAV-SHA-OCHIHUBB");
  // With PDOH1..3 gone and replaced by four, the numbers in use are skipped.
  ASSERT_EQ(allpar("AP1", 4, "Cha"), 0);
  EXPECT_EQ(rec("FUN.NAM", "PDOH1"), 0);
  const std::vector<std::string> four = dyn_texts("WST.SPC", "AP1");
  // The old shapes 1 to 3 are gone by the time new ones are named, leaving 4 and 5 to AP2. A
  // search that starts at 3 then takes 3, passes over the two in use and goes on with 6, 7 and 8.
  EXPECT_EQ(four, (std::vector<std::string>{"PDOH3", "PDOH6", "PDOH7", "PDOH8"}));
  text("Name", "AP1");
  ASSERT_EQ(call("EFCCRE", "Cha+WSt+Nam+Upd"), 0);
  EXPECT_EQ(got_reals("PShw"), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(Commands, VisualObservationModelStoresItsParametersInOrder) {
  ASSERT_EQ(call("EFCCRE", "Cre+WSt+Upd"), 0);
  text("Name", "NORD");
  text("Descr", "model");
  text("Type", "Nordenstrom");
  reals("Tv", {4, 6});
  reals("ProTv", {0.4f, 0.6f});
  reals("H0", {1, 2});
  reals("HcH0", {0.5f, 0.6f});
  reals("Gamma", {1.5f, 1.6f});
  ASSERT_EQ(call("EFCCRE", "Cre+WSt+Acc"), 0);
  const std::vector<float> p = par("WST", "NORD", 25);
  // From the 16th number on come five per row of the dialog, in the order Tv, ProTv, H0, HcH0,
  // Gamma: 4, 0.4, 1, 0.5, 1.5 and then 6, 0.6, 2, 0.6, 1.6.
  const std::vector<float> want{1, 1, 1, 2, 11, 20, 0, 3, 21, 1.68f, 0.75f, 0.143f, 2.83f, 0.44f, 0.12f,
                                4, 0.4f, 1, 0.5f, 1.5f, 6, 0.6f, 2, 0.6f, 1.6f};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(p[i], want[i]) << i + 1;
  EXPECT_EQ(dyn_texts("WST.SPC", "NORD"), (std::vector<std::string>{"PDPM1"}));
  text("Name", "NORD");
  ASSERT_EQ(call("EFCCRE", "Cha+WSt+Nam+Upd"), 0);
  EXPECT_EQ(got_reals("Tv"), (std::vector<float>{4, 6}));
  EXPECT_EQ(got_text("TzDis"), "Normal");
}

// General gamma exponents whose spectral moments are undefined or cannot be
// computed are refused with the range and leave the statistics and the shape
// functions as they were; the others make their shape.
TEST_F(Commands, GeneralGammaShapesWithUndefinedMomentsAreRefused) {
  ASSERT_EQ(scatter("SC", {1, 2}, {5, 6}, {1, 3}), 0);
  struct Case {
    float l, n;
    bool accepted;
  };
  // L must exceed both 3 and 5 - N and be at most 200, while N must be above 0 and at most 100. L
  // 4 with N 1 sits exactly on the limit 5 - 1 = 4 and is refused, 7 with 100.5 is just past the
  // limit of N, and 6 with 4 meets all of them. The accepted case stands last because the refused
  // ones check that no gamma shape exists at all.
  const Case cases[] = {{1, 4, false},   {520, 2.5f, false}, {1e-9f, 30, false}, {0.5f, 4, false},
                        {-3, 4, false},  {4, 1, false},      {7, 720, false},    {7, 100.5f, false},
                        {250, 4, false}, {6, 4, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(call("EFCASS", "Ass+WSS+Upd"), 0);
    text("StaNam", "SC");
    text("SpcTyp", "General Gamma");
    real("LFac", c.l);
    real("NFac", c.n);
    lines.clear();
    const int32_t st = call("EFCASS", "Ass+WSS+Acc");
    if (c.accepted) {
      EXPECT_EQ(st, 0) << c.l << " " << c.n;
      EXPECT_EQ(cmd_names("WAV-SHA-GAMMA"), (std::vector<std::string>{"PDGM1"}));
      continue;
    }
    EXPECT_EQ(st, 1) << c.l << " " << c.n;
    EXPECT_TRUE(saw("its spectral moments cannot be computed.")) << testing::PrintToString(lines);
    EXPECT_TRUE(saw("L must be greater than 3 and than 5 - N and at most 200.0,"));
    EXPECT_TRUE(saw("N greater than 0 and at most 100.0,"));
    EXPECT_TRUE(cmd_names("WAV-SHA-GAMMA").empty()) << c.l << " " << c.n;
    for (const std::string& t : dyn_texts("WST.SPC", "SC")) EXPECT_NE(t.substr(0, 4), "PDGM");
  }
}

// JONSWAP shapes whose ordinates cannot be computed (a gamma or sigma that
// is 0 in single precision, a sigma B whose square is) are refused with the
// accepted ranges and leave the statistics and the shapes as they were; a
// gamma outside the usual range is taken with one warning.
TEST_F(Commands, JonswapShapesThatCannotBeComputedAreRefusedAndUnusualOnesWarned) {
  ASSERT_EQ(scatter("SC", {1, 2}, {5, 6}, {1, 3}), 0);
  struct Case {
    float gamma, sigmaa, sigmab;
    bool accepted, warned;
  };
  // 1e-100 is too small for single precision and becomes 0 in the cast, so the first two cases are
  // the same to the handler. A sigma B of 1e-30 lies below the limit 1.8717E-23, while
  // jonswapMinSigmaB itself is still taken. Gamma 1 and 7 pass without the warning; 1e-30 and 50
  // are taken with it.
  const Case cases[] = {{static_cast<float>(1e-100), 0.07f, 0.09f, false, false},
                        {0.0f, 0.07f, 0.09f, false, false},
                        {3.3f, 0.0f, 0.09f, false, false},
                        {3.3f, 0.07f, 1e-30f, false, false},
                        {3.3f, 0.07f, static_cast<float>(numerics::jonswapMinSigmaB()), true, false},
                        {1e-30f, 0.07f, 0.09f, true, true},
                        {50.0f, 0.07f, 0.09f, true, true},
                        {7.0f, 0.07f, 0.09f, true, false},
                        {1.0f, 0.07f, 0.09f, true, false}};
  // Counts the accepted cases. Each has its own parameters and so adds one shape, while a refusal
  // must leave the number as it was.
  std::size_t shapes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gamma << " " << c.sigmaa << " " << c.sigmab);
    ASSERT_EQ(call("EFCASS", "Ass+WSS+Upd"), 0);
    text("StaNam", "SC");
    text("SpcTyp", "Jonswap");
    real("Gamma", c.gamma);
    real("SigmaA", c.sigmaa);
    real("SigmaB", c.sigmab);
    lines.clear();
    const int32_t st = call("EFCASS", "Ass+WSS+Acc");
    EXPECT_EQ(st, c.accepted ? 0 : 1);
    EXPECT_EQ(saw("is outside the usual range of the peak enhancement"), c.warned) << testing::PrintToString(lines);
    if (c.accepted) ++shapes;
    EXPECT_EQ(cmd_names("WAV-SHA-JONSWAP").size(), shapes);
    if (c.accepted) continue;
    EXPECT_TRUE(saw("its ordinates cannot be computed.")) << testing::PrintToString(lines);
    EXPECT_TRUE(saw("Gamma and sigma A must lie between 1.4013E-45 and 3.4028E+38,"));
    EXPECT_TRUE(saw("sigma B between 1.8717E-23 and 3.4028E+38."));
    EXPECT_TRUE(saw("The spectrum shape is NOT assigned."));
    // Only while nothing has been accepted can the diagram be free of PDJO names; later it would
    // rightly hold an earlier shape.
    if (shapes == 0) {
      for (const std::string& t : dyn_texts("WST.SPC", "SC")) EXPECT_NE(t.substr(0, 4), "PDJO");
    }
  }
}

TEST_F(Commands, SpectrumShapesAreSharedAndCheckedAgainstTheStatisticsType) {
  ASSERT_EQ(scatter("SC", {1, 2}, {5, 6}, {1, 3}), 0);
  // Opens the dialog and assigns a shape with the given gamma. Sigma A and B are not put, so the
  // 0.07 and 0.09 seen below come from the program's side.
  auto jonswap = [&](float gamma) {
    ASSERT_EQ(call("EFCASS", "Ass+WSS+Upd"), 0);
    text("StaNam", "SC");
    text("SpcTyp", "Jonswap");
    real("Gamma", gamma);
    ASSERT_EQ(call("EFCASS", "Ass+WSS+Acc"), 0);
  };
  jonswap(3.3f);
  // The same gamma again must find and reuse PDJO1, not add a twin.
  jonswap(3.3f);
  EXPECT_EQ(cmd_names("WAV-SHA-JONSWAP"), (std::vector<std::string>{"PDJO1"}));
  EXPECT_EQ(dyn_texts("WST.SPC", "SC"), (std::vector<std::string>{"PDJO1", "PDJO1"}));
  EXPECT_EQ(par("FUN", "PDJO1", 4), (std::vector<float>{1, 3.3f, 0.07f, 0.09f}));
  jonswap(2.0f);
  // A new gamma makes a second shape, and PDJO1 stays in the table beside it.
  EXPECT_EQ(cmd_names("WAV-SHA-JONSWAP"), (std::vector<std::string>{"PDJO1", "PDJO2"}));
  text("SpcTyp", "Torsethaugen");
  lines.clear();
  EXPECT_EQ(call("EFCASS", "Ass+WSS+Acc"), 1);
  EXPECT_TRUE(saw("Wave statistics SC is not of type HSTP-SCATTER."));
  text("StaNam", "NOSUCH");
  EXPECT_EQ(call("EFCASS", "Ass+WSS+Acc"), 1);
  EXPECT_TRUE(saw("It may have been deleted by another command"));
}

TEST_F(Commands, UserSpreadingFunctionIsStoredInRadiansAndShownInDegrees) {
  ASSERT_EQ(call("EFCCRE", "Cre+WSF+Upd"), 0);
  text("Name", "USR");
  text("Descr", "user");
  text("Type", "User Defined");
  reals("Dir", {30, -30, 0});
  reals("Weight", {0.2f, 0.2f, 0.6f});
  ASSERT_EQ(call("EFCCRE", "Cre+WSF+Acc"), 0);
  // Points are stored in rising order of direction, each with its weight: the input 30, -30, 0
  // becomes -30, 0, 30, and 0.6 moves to the middle with its direction 0.
  const std::vector<float> x = dyn("FUN.FRQ", "USR"), y = dyn("FUN.AMP", "USR");
  ASSERT_EQ(x.size(), 3u);
  EXPECT_FLOAT_EQ(x[0], -3.1415927f / 6.f);
  EXPECT_FLOAT_EQ(x[1], 0.f);
  EXPECT_FLOAT_EQ(x[2], 3.1415927f / 6.f);
  EXPECT_EQ(y, (std::vector<float>{0.2f, 0.6f, 0.2f}));
  EXPECT_EQ(par("FUN", "USR", 1), (std::vector<float>{3}));
  text("Name", "USR");
  ASSERT_EQ(call("EFCCRE", "Cha+WSF+Nam+Upd"), 0);
  const std::vector<float> shown = got_reals("Dir");
  ASSERT_EQ(shown.size(), 3u);
  // The angles went from degrees to radians and back in single precision, so they are compared
  // with a tolerance.
  EXPECT_NEAR(shown[0], -30.f, 1e-4);
  EXPECT_NEAR(shown[2], 30.f, 1e-4);
  // Changed to a cosine power: its old points go.
  text("Type", "Cosine Power");
  integer("Power", 4);
  ASSERT_EQ(call("EFCCRE", "Cha+WSF+Acc"), 0);
  EXPECT_TRUE(dyn("FUN.FRQ", "USR").empty());
  ASSERT_EQ(call("EFCCRE", "Cha+WSF+Nam+Upd"), 0);
  int32_t power = 0, st = 0;
  ui::XSGINT("Power", power, st);
  EXPECT_EQ(power, 4);
  // A change never turns another kind of function into a spreading function.
  text("Name", "PDPM1");
  lines.clear();
  // PDPM1 is a spectrum shape kept in the same table as the spreading functions, so its name is
  // found there and its type has to decide.
  EXPECT_EQ(call("EFCCRE", "Cha+WSF+Acc"), 1);
  EXPECT_TRUE(saw("as function type: WAV-SHA-PM"));
  EXPECT_EQ(field_text("FUN.TYP", "PDPM1", 16), "WAV-SHA-PM");
}

// On a model with directions 0, 45, 90 and 180 degrees a user table must
// fall on directions relative to a main one and hold weight: one that fits
// no main direction, or holds none, is not stored; one that fits only some
// is stored with a warning.
TEST_F(Commands, UserSpreadingFunctionMustFitTheModelsDirections) {
  for (float d : {0.f, 45.f, 90.f, 180.f}) direction(d);
  // A table fits a main direction when each of its angles, added to it, lands on a direction of
  // the model. With 10 degrees this never happens. For -45, 0, 45 only the main direction 45
  // works, reaching 0, 45 and 90; direction 0 would need 315, and 90 and 180 would need 135. That
  // makes SOME a warning and not a refusal, while a single 0 fits everywhere and must bring no
  // message.
  const struct Case {
    const char* name;
    std::vector<float> dir, weight;
    int32_t status;
    const char* said;
  } cases[] = {
      {"OFF", {-10, 10}, {1, 1}, 1, "it cannot be discretised"},
      {"ONE", {10}, {1}, 1, "is not the main wave"},
      {"ZERO", {-45, 0, 45}, {0, 0, 0}, 1, "sum to 0"},
      {"SOME", {-45, 0, 45}, {0.25f, 0.5f, 0.25f}, 0, "a run that spreads the sea"},
      {"ALL", {0}, {1}, 0, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(call("EFCCRE", "Cre+WSF+Upd"), 0);
    text("Name", c.name);
    text("Descr", "user");
    text("Type", "User Defined");
    reals("Dir", c.dir);
    reals("Weight", c.weight);
    lines.clear();
    EXPECT_EQ(call("EFCCRE", "Cre+WSF+Acc"), c.status) << c.name;
    const bool stored = find_row(table_id("FUN"), field_id("FUN.NAM"), c.name) != 0;
    EXPECT_EQ(stored, c.status == 0) << c.name;
    if (stored) {
      EXPECT_EQ(dyn("FUN.FRQ", c.name).size(), c.dir.size()) << c.name;
    }
    if (c.said) {
      EXPECT_TRUE(saw(c.said)) << c.name << "\n" << ::testing::PrintToString(lines);
    } else {
      EXPECT_TRUE(lines.empty()) << c.name;
    }
  }
}

TEST_F(Commands, SnCurvesOfTheThreeKindsGetTheirDependentParameters) {
  // LogA: S0 from log A0, log A0 again from that S0.
  ASSERT_EQ(call("EFCCRE", "Cre+SNC+Upd"), 0);
  text("Name", "LA");
  text("Curvtype", "LogA");
  real("AM0", 3);
  real("AlogA0", 12.164f);
  real("AlogN0", 7);
  text("ADir2segm", "Default tail");
  ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0) << testing::PrintToString(lines);
  EXPECT_TRUE(saw("SN-curve LA created"));
  std::string type, txt;
  std::vector<std::string> opt(2, std::string(20, ' '));
  std::vector<float> p(10), thi(3);
  int32_t np = 10, st = 0;
  type.assign(72, ' ');
  txt.assign(72, ' ');
  EFGSNC("LA", type, txt, opt, p, np, thi, st);
  ASSERT_EQ(st, 0);
  // (12.164 - 7) / 3 is about 1.721, so S0 is about 52.6. Log A0 is worked out again as 3 times
  // log10 of that, plus 7, and the second slope of 5 comes with the default tail.
  const float s0 = std::pow(10.f, (12.164f - 7.f) / 3.f);
  EXPECT_NEAR(p[1], s0, 1e-3f);
  EXPECT_NEAR(p[3], 3.f * std::log10(s0) + 7.f, 1e-4f);
  EXPECT_FLOAT_EQ(p[4], 5.f);
  EXPECT_EQ(type.substr(0, 5), "LOGA ");
  // Stochastic: log A0 = log K0 - 2 sd.
  ASSERT_EQ(call("EFCCRE", "Cre+SNC+Upd"), 0);
  text("Name", "ST");
  text("Curvtype", "Stochastic");
  real("SM0", 3);
  real("SlogK0", 12.5f);
  real("SlogN0", 7);
  real("SSdlK0", 0.2f);
  text("SDir2segm", "Default tail");
  ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0) << testing::PrintToString(lines);
  EFGSNC("ST", type, txt, opt, p, np, thi, st);
  // 12.5 - 2 * 0.2 = 12.1, which then gives S0 in the same way: 10 to the power 5.1 / 3, about
  // 50.1.
  EXPECT_NEAR(p[3], 12.1f, 1e-5f);
  EXPECT_NEAR(p[1], std::pow(10.f, (12.1f - 7.f) / 3.f), 1e-3f);
  // Several inconsistent values, one closing line.
  lines.clear();
  text("Name", "BAD");
  text("Curvtype", "User");
  real("S0", 0);
  real("logN0", 0);
  text("Dir2segm", "Default tail");
  EXPECT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 1);
  EXPECT_TRUE(saw("Non-consistent value of S0"));
  EXPECT_TRUE(saw("Non-consistent value of logN0"));
  EXPECT_TRUE(saw("SN-curve BAD is NOT created"));
  // A library curve is not changed.
  const std::vector<std::string> lib = cmd_curves();
  ASSERT_FALSE(lib.empty());
  text("Name", lib[0]);
  lines.clear();
  EXPECT_EQ(call("EFCCRE", "Cha+SNC+Acc"), 1);
  EXPECT_TRUE(saw("library curve"));
}

// Curves whose segments, as the damage reads them, do not meet at a
// positive stress range or end in a negative slope are refused on create
// and on change, and nothing is stored; their well-formed neighbours are
// accepted.
TEST_F(Commands, SnCurvesWhoseDamageIsUndefinedAreRefused) {
  struct Case {
    const char* name;
    float m0, m1, m2;
    const char *second, *third;
    float logn1;
    const char* refusal;  // nullptr: accepted
  };
  // ARB3 asks for a third slope of its own but gives logN1 as 0, below logN0 at 7, and is refused.
  // NEGTAIL has a first slope of -3. The other three have a third segment aligned with the second
  // and are accepted, ALIGNED8 even with a logN1 of 8.
  const Case cases[] = {
      {"ALIGNED", 3, 5, 0, "Arbitrary tail", "Aligned with second", 0, nullptr},
      {"ARB3", 3, 5, 7, "Arbitrary tail", "Arbitrary tail", 0,
       "S at intersection of SN-curve segments is negative or null"},
      {"NEGTAIL", -3, 0, 0, "Horisontal tail", "Aligned with second", 0, "Slope of SN-curve is negative or null"},
      {"ALIGNED8", 3, 5, 0, "Arbitrary tail", "Aligned with second", 8, nullptr},
      {"DEFTAIL", 3, 0, 0, "Default tail", "Aligned with second", 0, nullptr},
  };
  for (const Case& c : cases) {
    // Each case is first tried as a create and then as a change. The create must run first: an
    // accepted case leaves its curve behind, and a refused one leaves none, which the change step
    // looks at.
    for (bool create : {true, false}) {
      if (!create) {
        // Change an accepted curve of that name into the case.
        ASSERT_EQ(call("EFCCRE", "Cre+SNC+Upd"), 0);
        text("Name", c.name);
        text("Curvtype", "User");
        real("M0", 3);
        real("S0", 50);
        real("logN0", 7);
        text("Dir2segm", "Default tail");
        // A refused case has no curve yet, so an acceptable one with slope 3, S0 50 and a default
        // tail is stored to be changed.
        if (rec("SNC.NAM", c.name) == 0) {
          ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0) << c.name;
        }
      }
      ASSERT_EQ(call("EFCCRE", create ? "Cre+SNC+Upd" : "Cha+SNC+Nam+Upd"), 0);
      text("Name", c.name);
      text("Curvtype", "User");
      real("M0", c.m0);
      real("S0", 50);
      real("logN0", 7);
      real("M1", c.m1);
      real("logN1", c.logn1);
      real("M2", c.m2);
      text("Dir2segm", c.second);
      text("Dir3segm", c.third);
      lines.clear();
      const int32_t st = call("EFCCRE", create ? "Cre+SNC+Acc" : "Cha+SNC+Acc");
      if (c.refusal == nullptr) {
        EXPECT_EQ(st, 0) << c.name << testing::PrintToString(lines);
        continue;
      }
      EXPECT_EQ(st, 1) << c.name;
      EXPECT_TRUE(saw(c.refusal)) << c.name << testing::PrintToString(lines);
      EXPECT_TRUE(saw(std::string("SN-curve ") + c.name + (create ? " is NOT created" : " is NOT modified")))
          << c.name << testing::PrintToString(lines);
      if (create) {
        EXPECT_EQ(rec("SNC.NAM", c.name), 0) << c.name;
      } else {
        // The stored curve keeps its default tail.
        std::string type(72, ' '), txt(72, ' ');
        std::vector<std::string> opt(2, std::string(20, ' '));
        std::vector<float> p(10), thi(3);
        int32_t np = 10, gst = 0;
        EFGSNC(c.name, type, txt, opt, p, np, thi, gst);
        // Had the change got through, p[0] would be -3 for NEGTAIL and p[8] would be 7 for ARB3.
        EXPECT_FLOAT_EQ(p[0], 3.f) << c.name;
        EXPECT_FLOAT_EQ(p[8], 0.f) << c.name;
      }
    }
  }
}

// Each tail of a curve given by log A0 is stored as the segments the damage
// reads: the two-slope curves (the second slope throughout) with their knee
// at N0 and the second segment down to zero, the others as given.
TEST_F(Commands, EveryTailIsStoredAsSegmentsThatMeet) {
  struct Case {
    const char* name;
    const char *second, *third;
    float logn1, m2;                   // typed after the second slope 5
    float stored_m1, stored_logn1, stored_m2;
    int32_t segments;
    bool open;
  };
  // The typed second slope is 5 in each case, and the tail decides what is kept: aligned with
  // first stores 3, horizontal stores 0, the rest keep 5. logN1 survives only where a third
  // segment of its own follows, so ARB-HOR and ARB-ARB store 8 and have 3 segments, while ARB-AL8
  // drops it. A curve that ends in a horizontal tail is not open.
  const Case cases[] = {
      {"DEF", "Default tail", "Aligned with second", 0, 0, 5, 0, 0, 2, true},
      {"ALF", "Aligned with first", "Aligned with second", 0, 0, 3, 0, 0, 2, true},
      {"HOR", "Horisontal tail", "Aligned with second", 0, 0, 0, 0, 0, 2, false},
      {"ARB-AL", "Arbitrary tail", "Aligned with second", 0, 0, 5, 0, 0, 2, true},
      // A knee at N1 left from an earlier curve of the dialog is not kept.
      {"ARB-AL8", "Arbitrary tail", "Aligned with second", 8, 0, 5, 0, 0, 2, true},
      {"ARB-HOR", "Arbitrary tail", "Horisontal tail", 8, 0, 5, 8, 0, 3, false},
      {"ARB-ARB", "Arbitrary tail", "Arbitrary tail", 8, 7, 5, 8, 7, 3, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(call("EFCCRE", "Cre+SNC+Upd"), 0);
    text("Name", c.name);
    text("Curvtype", "LogA");
    real("AM0", 3);
    real("AlogA0", 12.164f);
    real("AlogN0", 7);
    real("AM1", 5);
    // Both keys get the same value, so a case does not depend on which of them its tail choice
    // reads.
    real("AlogN1", c.logn1);
    real("AlogN1h", c.logn1);
    real("AM2", c.m2);
    text("ADir2segm", c.second);
    text("ADir3segm", c.third);
    lines.clear();
    ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0) << c.name << testing::PrintToString(lines);
    EXPECT_TRUE(saw(std::string("SN-curve ") + c.name + " created")) << testing::PrintToString(lines);
    std::string type(72, ' '), txt(72, ' ');
    std::vector<std::string> opt(2, std::string(20, ' '));
    std::vector<float> p(10), thi(3);
    int32_t np = 10, gst = 0;
    EFGSNC(c.name, type, txt, opt, p, np, thi, gst);
    ASSERT_EQ(gst, 0) << c.name;
    EXPECT_FLOAT_EQ(p[4], c.stored_m1) << c.name;
    EXPECT_FLOAT_EQ(p[6], c.stored_logn1) << c.name;
    EXPECT_FLOAT_EQ(p[8], c.stored_m2) << c.name;
    const float s0 = std::pow(10.f, (12.164f - 7.f) / 3.f);
    EXPECT_NEAR(p[1], s0, 1e-3f) << c.name;
    // The second segment meets the first at S0.
    if (c.stored_m1 > 0) {
      // Equal life at S0 on both lines means log A1 = log A0 + (m1 - m0) * log S0. With slope 5
      // that is 12.164 + 2 * 1.7213, about 15.607; a horizontal tail has slope 0 and is left out.
      EXPECT_NEAR(p[7], p[3] + (c.stored_m1 - 3.f) * std::log10(s0), 1e-4f) << c.name;
    }
    const numerics::SnSegmentStructure seg = numerics::snSegmentStructure(p.data());
    EXPECT_EQ(seg.fault, numerics::SnCurveFault::kNone) << c.name;
    EXPECT_EQ(seg.n, c.segments) << c.name;
    EXPECT_EQ(seg.open, c.open) << c.name;
  }
}

TEST_F(Commands, ChangeOfAnSnCurveStartsFromTheStoredCurve) {
  // A thickness correction shown for one curve never lands on another.
  for (const char* n : {"ONE", "TWO"}) userCurve(n);
  text("Name", "ONE");
  text("Tcorr", "Standard T curve");
  real("ThickRefStdT", 32);
  ASSERT_EQ(call("EFCASS", "Ass+SNT+Acc"), 0);
  float thi[3];
  int32_t st = 0;
  EFTSNC("GET", "ONE", thi, st);
  // One typed thickness of 32 fills the whole correction: 32, 32 and 0.25.
  EXPECT_EQ(std::vector<float>(thi, thi + 3), (std::vector<float>{32, 32, 0.25f}));
  EXPECT_TRUE(saw("Thickness correction assigned to SN-curve ONE"));
  ASSERT_EQ(call("EFCASS", "Ass+SNT+Upd"), 0);
  EXPECT_EQ(got_text("Tcorr"), "Standard T curve");
  text("Name", "ONE");
  ASSERT_EQ(call("EFCCRE", "Cha+SNC+Nam+Upd"), 0);
  // ONE was loaded into the dialog, and now the name is switched to TWO without a reload. The
  // accept has to start from TWO as stored, so nothing of the correction of ONE may come along.
  text("Name", "TWO");
  real("S0", 120);
  ASSERT_EQ(call("EFCCRE", "Cha+SNC+Acc"), 0);
  EFTSNC("GET", "TWO", thi, st);
  EXPECT_EQ(std::vector<float>(thi, thi + 3), (std::vector<float>{0, 0, 0}));
  EFTSNC("GET", "ONE", thi, st);
  EXPECT_FLOAT_EQ(thi[0], 32);
}

// A reference thickness at or below the single precision epsilon would be
// taken and never applied: it is refused and the curve keeps its
// correction. One below 1 mm is assigned with a warning.
TEST_F(Commands, AThicknessCorrectionThatWouldNeverApplyIsRefused) {
  userCurve("ONE");
  // The order matters: 25 is stored first and is what both refusals must leave in place. Single
  // precision epsilon is about 1.19e-7, so 1e-7 and 1e-8 fall below it and are refused, while 1e-6
  // lies above, is stored and brings the warning.
  const struct Case {
    const char* kind;
    float reference;
    int32_t status;
    float kept;
    const char* said;
  } cases[] = {{"Standard T curve", 25, 0, 25, nullptr},
               {"Standard T curve", 1e-7f, 1, 25, "The thickness correction is not assigned."},
               {"Arbitrary", 1e-8f, 1, 25, "The thickness correction is not assigned."},
               {"Standard T curve", 1e-6f, 0, 1e-6f, "is below 1 mm in millimetres and in"}};
  for (const Case& c : cases) {
    text("Name", "ONE");
    text("Tcorr", c.kind);
    real("ThickRefStdT", c.reference);
    real("ThickRef", c.reference);
    real("ThickCut", c.reference);
    real("Exponent", 0.2f);
    lines.clear();
    EXPECT_EQ(call("EFCASS", "Ass+SNT+Acc"), c.status) << c.kind << " " << c.reference;
    float thi[3];
    int32_t st = 0;
    EFTSNC("GET", "ONE", thi, st);
    EXPECT_EQ(thi[0], c.kept) << c.kind << " " << c.reference;
    if (c.said) {
      EXPECT_TRUE(saw(c.said)) << c.kind << " " << c.reference;
    } else {
      EXPECT_FALSE(saw("reference thickness")) << c.kind << " " << c.reference;
    }
  }
}

TEST_F(Commands, UserCurveListIsSortedOnceAStochasticCurveIsIn) {
  // The prefix picks the key set: M0 for a user curve, AM0 for LogA, SM0 for stochastic. A
  // stochastic curve gets SlogK0 in place of an S0.
  auto curve = [&](const char* name, const char* type, const char* prefix) {
    text("Name", name);
    text("Curvtype", type);
    const std::string p(prefix);
    real(p + "M0", 3);
    real(p == "S" ? "SlogK0" : p + "S0", p == "S" ? 12.5f : 100.f);
    if (p == "A") real("AlogA0", 12);
    real(p + "logN0", 7);
    real("SSdlK0", 0.1f);
    text(p + "Dir2segm", "Default tail");
    ASSERT_EQ(call("EFCCRE", "Cre+SNC+Acc"), 0) << name;
  };
  curve("ZZ", "User", "");
  curve("AA", "LogA", "A");
  ASSERT_EQ(call("EFCLST", "SNCuser+Fil"), 0);
  // Without a stochastic curve the names come in order of creation.
  EXPECT_EQ(got_texts("SNCuser", 16), (std::vector<std::string>{"ZZ", "AA"}));
  curve("MM", "Stochastic", "S");
  ASSERT_EQ(call("EFCLST", "SNCuser+Fil"), 0);
  EXPECT_EQ(got_texts("SNCuser", 16), (std::vector<std::string>{"AA", "MM", "ZZ"}));
  ASSERT_EQ(call("EFCLST", "WaveSprN+Fil"), 0);
  EXPECT_EQ(got_texts("WaveSprN"), (std::vector<std::string>{"NONE"}));
  ASSERT_EQ(call("EFCLST", "SNCrvABS+Fil"), 0);
  EXPECT_FALSE(got_texts("SNCrvABS", 16).empty());
}

TEST_F(Commands, RainflowDefinitionTakesOnlyValuesTheSimulationCanUse) {
  ASSERT_EQ(call("EFCASS", "Def+RFC+Upd"), 0);
  EXPECT_EQ(got_text("RFOpt"), "Off");
  // Step counts of 14 and 20 are taken, 0 and 21 refused; a time step of 0 is refused, and so are
  // the seeds 0 and 1571986, while 1571985 is taken. The last case is an accepted one, so the
  // values read after the loop are its 20 and 1571985.
  const struct {
    int32_t steps;
    float step;
    int32_t seed;
    int32_t status;
  } cases[] = {{14, 0.2f, 99, 0}, {21, 0.2f, 99, 1}, {0, 0.2f, 99, 1}, {10, 0.f, 99, 1},
               {10, 0.1f, 0, 1},  {10, 0.1f, 1571986, 1}, {20, 0.5f, 1571985, 0}};
  for (const auto& c : cases) {
    text("RFOpt", "On");
    integer("StpNum", c.steps);
    real("TimStp", c.step);
    integer("Seed", c.seed);
    EXPECT_EQ(call("EFCASS", "Def+RFC+Acc"), c.status) << c.steps << " " << c.step << " " << c.seed;
  }
  int32_t steps = 0, seed = 0, option = 0;
  tabledb::DAGEIC("RAINFLOW NOF STEPS", steps);
  tabledb::DAGEIC("RAINFLOW SEED", seed);
  tabledb::DAGEIC("RAINFLOW OPTION", option);
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(seed, 1571985);
  EXPECT_EQ(option, 1);
  text("RFOpt", "Off");
  // Off switches only the option. The 3 put for the steps is not stored, and the 20 from the last
  // accepted definition stays.
  integer("StpNum", 3);
  ASSERT_EQ(call("EFCASS", "+RFC+Acc"), 0);
  tabledb::DAGEIC("RAINFLOW NOF STEPS", steps);
  tabledb::DAGEIC("RAINFLOW OPTION", option);
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(option, 0);
}

// On a model with wave frequencies up to 2 rad/s (the shortest period pi s)
// a series must hold them (time step at most pi/2 s) and last ten of those
// periods; a refusal leaves the definition as it was.
TEST_F(Commands, RainflowSeriesMustHoldTheModelsWaveFrequencies) {
  testing_support::wave_direction_row(0.f, {0.2f, 1.0f, 2.0f});
  // The outcomes fit a series of 2 to the power StpNum steps. Ten periods of pi s are 31.4 s: 2^8
  // * 0.2 = 51.2 s is enough, 2^7 * 0.2 = 25.6 s is not, nor is 2^10 * 0.001 = 1.0 s. The time
  // step may reach pi / 2, about 1.571 s, so 1.5 passes and 1.6 fails however long the series.
  const struct {
    int32_t steps;
    float step;
    bool taken;
  } cases[] = {{14, 0.2f, true},  {14, 1.5f, true}, {14, 1.6f, false}, {20, 5.0f, false},
               {10, 0.001f, false}, {8, 0.2f, true}, {7, 0.2f, false}, {4, 0.2f, false}};
  float last = 0.f;
  for (const auto& c : cases) {
    text("RFOpt", "On");
    integer("StpNum", c.steps);
    real("TimStp", c.step);
    integer("Seed", 99);
    EXPECT_EQ(call("EFCASS", "Def+RFC+Acc"), c.taken ? 0 : 1) << c.steps << " " << c.step;
    if (c.taken) last = c.step;
    float stored = 0.f;
    tabledb::DAGERC("RAINFLOW TIME STEPS", stored);
    EXPECT_EQ(stored, last) << c.steps << " " << c.step;
  }
}

TEST_F(Commands, DirectionAssignmentsAreChecked) {
  direction(-45.f);
  direction(30.f);
  ASSERT_EQ(scatter("SC", {1}, {5}, {1}), 0);
  real("WavDir", 30.f);
  real("Prob", 0.4f);
  ASSERT_EQ(call("EFCASS", "Ass+WDP+Acc"), 0);
  ASSERT_EQ(call("EFCASS", "Ass+WDP+Dir+Upd"), 0);
  float p = 0;
  int32_t st = 0;
  ui::XSGREA("Prob", p, st);
  EXPECT_FLOAT_EQ(p, 0.4f);
  real("Prob", 1.5f);
  EXPECT_EQ(call("EFCASS", "Ass+WDP+Acc"), 1);
  // The reload overwrites the refused 1.5 in the buffer, so the 0.4 read next comes from the
  // table.
  ASSERT_EQ(call("EFCASS", "Ass+WDP+Dir+Upd"), 0);
  ui::XSGREA("Prob", p, st);
  EXPECT_FLOAT_EQ(p, 0.4f);
  // A statistics that does not exist is not assigned; one that does is.
  text("StaNam", "NOSUCH");
  EXPECT_EQ(call("EFCASS", "Ass+WSt+Acc"), 1);
  ASSERT_EQ(call("EFCASS", "Ass+WSt+Dir+Upd"), 0);
  // An empty name shows that the failed assignment left the direction without statistics.
  EXPECT_EQ(got_text("StaNam"), "");
  text("StaNam", "SC");
  ASSERT_EQ(call("EFCASS", "Ass+WSt+Acc"), 0);
  ASSERT_EQ(call("EFCASS", "Ass+WSt+Dir+Upd"), 0);
  EXPECT_EQ(got_text("StaNam"), "SC");
  // Assigned statistics are kept on delete, the others go: the deletion of
  // several has done what it could, and says so.
  ASSERT_EQ(scatter("FREE", {1}, {5}, {1}), 0);
  texts("Name", {"SC", "FREE"});
  // Name held a single text until now; this makes sure the list has replaced it before the delete
  // relies on it.
  ASSERT_EQ(got_texts("Name"), (std::vector<std::string>{"SC", "FREE"}));
  lines.clear();
  // One of two was deleted, so the status is 0 although SC was refused. When the only one named is
  // refused, as with COS2 in an earlier test, the status is 1.
  EXPECT_EQ(call("EFCDEL", "Del+WaS+Acc"), 0);
  EXPECT_TRUE(saw("Wave statistics SC is assigned to the wave directions"));
  EXPECT_TRUE(saw("1 of the 2 wave statistics named are deleted; the 1 refused above is"));
  EXPECT_NE(rec("WST.NAM", "SC"), 0);
  EXPECT_EQ(rec("WST.NAM", "FREE"), 0);
  ASSERT_EQ(call("EFCLST", "WaveDirec+Fil"), 0);
  EXPECT_EQ(got_reals("WaveDirec"), (std::vector<float>{-45.f, 30.f}));
}

TEST_F(Commands, DeleteTakesOnlyItsOwnKind) {
  text("Name", "COS");
  text("Descr", "c");
  text("Type", "Cosine Power");
  integer("Power", 2);
  ASSERT_EQ(call("EFCCRE", "Cre+WSF+Acc"), 0);
  texts("Name", {"COS"});
  // COS is in table FUN, but as a spreading function; the EqD delete must check the kind and not
  // only the name.
  EXPECT_EQ(call("EFCDEL", "Del+EqD+Acc"), 1);
  EXPECT_NE(rec("FUN.NAM", "COS"), 0);
  ASSERT_EQ(call("EFCDEL", "Del+Spr+Acc"), 0);
  EXPECT_EQ(rec("FUN.NAM", "COS"), 0);
  // The last one gone: the refill is quiet once, then reports.
  lines.clear();
  EXPECT_EQ(call("EFCDEL", "Del+Spr+Nam+Fil"), 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(call("EFCDEL", "Del+Spr+Nam+Fil"), 1);
  EXPECT_TRUE(saw("No wave spreading function exist, thus none can be deleted."));
  // SN curves: one line per deleted curve.
  const std::vector<std::string> lib = cmd_curves();
  // Library curves can be deleted, though a change of one is refused.
  texts("Name", {lib[0], lib[1]});
  lines.clear();
  ASSERT_EQ(call("EFCDEL", "Del+SNC+Acc"), 0);
  EXPECT_TRUE(saw("SN-curve " + lib[0] + " deleted"));
  EXPECT_TRUE(saw("SN-curve " + lib[1] + " deleted"));
}

}  // namespace
}  // namespace envfat
