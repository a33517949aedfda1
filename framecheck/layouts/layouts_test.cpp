#include "framecheck/layouts/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "framecheck/define/framecheck_test_support.h"
#include "envfat/library/newdb_test_support.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace framecheck {
namespace {

std::string trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

Layout pick(std::string_view code, std::string_view kind, bool aisc = false, bool api = false) {
  Layout l;
  EXPECT_EQ(select_layout(code, kind, aisc, api, l), 1) << code << " " << kind;
  return l;
}

// --- Every layout: title, slots, columns per line and the fixed flags ---------
struct LayoutCase {
  const char* code;
  const char* kind;
  bool aisc_new, api_2007;
  const char* title;
  int32_t slots, per_line;
  const char* slot1;  // name of slot 1
};

class EveryLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(EveryLayout, HasItsTitleSlotsAndFlags) {
  const LayoutCase& c = GetParam();
  const Layout l = pick(c.code, c.kind, c.aisc_new, c.api_2007);
  EXPECT_EQ(trim(l.headings[0]), c.title);
  EXPECT_EQ(l.headings[0].size(), 72u);
  EXPECT_EQ(l.per_line, c.per_line);
  const auto n = static_cast<std::size_t>(c.slots);
  for (std::size_t size : {l.names.size(), l.forms.size(), l.texts.size(), l.full.size(), l.sum.size(),
                           l.medium.size(), l.brief.size()})
    EXPECT_EQ(size, n);
  EXPECT_EQ(n % static_cast<std::size_t>(c.per_line), 0u);
  for (std::size_t k = 0; k < n; ++k) {
    EXPECT_EQ(l.full[k], 1) << k;
    EXPECT_EQ(l.medium[k], 0) << k;
    EXPECT_EQ(l.brief[k], 0) << k;
    EXPECT_NE(std::string("EFAI").find(l.forms[k]), std::string::npos) << k;
    EXPECT_EQ(l.names[k].size(), 10u);
    EXPECT_EQ(l.texts[k].size(), 72u);
    EXPECT_TRUE(l.sum[k] == 0 || l.sum[k] == 1);
  }
  EXPECT_EQ(trim(l.names[0]), c.slot1);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, EveryLayout,
    testing::Values(
        LayoutCase{"API-AISC-WSD", "YIELD", false, false, "YIELD Check Results, API/AISC-WSD, 21th/9th", 16, 8, "UsfNorm"},
        LayoutCase{"API-AISC-WSD", "CONE", false, false, "CONE Check Results, API/AISC-WSD, 21th/9th", 24, 8, "Usfact"},
        LayoutCase{"API-AISC-WSD", "STABILITY", false, false, "STABILITY Results, API/AISC-WSD, 21th/9th", 24, 8, "UsfTot"},
        LayoutCase{"API-AISC-WSD", "MEMBER", false, false, "MEMBER check: API/AISC-WSD, 21th/9th", 24, 8, "UFgove"},
        LayoutCase{"API-AISC-WSD", "MEMBER", true, false, "MEMBER check: API/AISC-ASD, 21th/360-10", 24, 8, "UFgove"},
        LayoutCase{"API-AISC-WSD", "PUNCH", false, false, "PUNCH Results, API/AISC-WSD, 21th/9th", 24, 8, "Usfac1"},
        LayoutCase{"API-AISC-WSD", "PUNCH", false, true, "PUNCH Results, API-WSD, 21th ed., Oct. 2007", 24, 8, "Usfac"},
        LayoutCase{"API-AISC-WSD", "HYDROSTATIC", false, false, "HYDROSTATIC Results, API/AISC-WSD, 21th/9th", 24, 8, "UsfMax"},
        LayoutCase{"API-AISC-LRFD", "YIELD", false, false, "YIELD Results, API/AISC-LRFD, 1993/1999", 16, 8, "UsfNorm"},
        LayoutCase{"API-AISC-LRFD", "CONE", false, false, "CONE Check Results, API-LRFD, 1993", 24, 8, "Usfact"},
        LayoutCase{"API-AISC-LRFD", "STABILITY", false, false, "STABILITY Results, API/AISC-LRFD, 1993/1999", 24, 8, "UsfTot"},
        LayoutCase{"API-AISC-LRFD", "MEMBER", false, false, "MEMBER check: API/AISC-LRFD, 1993/1999", 24, 8, "UFgove"},
        LayoutCase{"API-AISC-LRFD", "MEMBER", true, false, "MEMBER check: API/AISC-LRFD, 1993/360-10", 24, 8, "UFgove"},
        LayoutCase{"API-AISC-LRFD", "PUNCH", false, true, "PUNCH Results, API-LRFD, 1993", 24, 8, "Usfac1"},
        LayoutCase{"API-AISC-LRFD", "HYDROSTATIC", false, false, "HYDROSTATIC Results, API-LRFD, 1993", 24, 8, "UsfMax"},
        LayoutCase{"NORSOK", "MEMBER", false, false, "MEMBER check: NORSOK N-004, Rev.2, Oct. 2004", 24, 8, "Usfac"},
        LayoutCase{"NORSOK", "PUNCH", false, false, "PUNCH check: NORSOK N-004, Rev.2, Oct. 2004", 24, 8, "Usfac"},
        LayoutCase{"NORSOK", "CONE", false, false, "CONE check: NORSOK N-004, Rev.2, Oct. 2004", 24, 8, "Usfact"},
        LayoutCase{"ISO19902", "MEMBER", false, false, "MEMBER check: ISO 19902, 1st Ed, 2007-12-01", 24, 8, "Usfac"},
        LayoutCase{"ISO19902", "PUNCH", false, false, "PUNCH check: ISO 19902, 1st Ed, 2007-12-01", 24, 8, "Usfac"},
        LayoutCase{"ISO19902", "CONE", false, false, "CONE check: ISO 19902, 1st Ed, 2007-12-01", 24, 8, "Usfact"},
        LayoutCase{"NOR-EURO", "MEMBER", false, false, "MEMBER check: EC3/NS3472 ENV 1993-1-1/Ed 3", 24, 8, "UsfTot"},
        LayoutCase{"NPD-NS3472", "YIELD", false, false, "YIELD Check Results, NPD/NS3472 Rev 3/Ed 2", 24, 8, "Usfac"},
        LayoutCase{"NPD-NS3472", "CONE", false, false, "CONE Check Results, NPD Rev 3/Ed 2", 24, 8, "Usfact"},
        LayoutCase{"NPD-NS3472", "STABILITY", false, false, "STABILITY Results, NPD/NS3472 Rev 3/Ed 2", 24, 8, "UsfTot"},
        LayoutCase{"NPD-NS3472", "PUNCH", false, false, "PUNCH Results, NPD/NS3472 Rev 3/Ed 2", 24, 8, "Usfac"},
        LayoutCase{"DETERMINISTIC   ", "FATIGUE", false, false, "DETERMINISTIC    fatigue check results", 27, 9, "Damage"},
        LayoutCase{"STOCHASTIC      ", "FATIGUE", false, false, "STOCHASTIC       fatigue check results", 27, 9, "Damage"},
        LayoutCase{"TIME HISTORY    ", "FATIGUE", false, false, "TIME HISTORY     fatigue check results", 27, 9, "Damage"}));

// --- Selection -------------------------------------------------------------------
TEST(Selection, UnknownCodesAndKindsOfKnownCodes) {
  Layout l;
  for (const char* code : {"norsok", "ISO 19902", "", "API-AISC"}) EXPECT_EQ(select_layout(code, "MEMBER", false, false, l), 0) << code;
  for (const auto& [code, kind] : std::vector<std::pair<const char*, const char*>>{
           {"API-AISC-WSD", "FATIGUE"}, {"NORSOK", "YIELD"}, {"NPD-NS3472", "MEMBER"}, {"STOCHASTIC", "YIELD"},
           {"NOR-EURO", "CONE"}})
    EXPECT_EQ(select_layout(code, kind, false, false, l), -1) << code << " " << kind;
  EXPECT_EQ(select_layout("NORSOK          ", "MEMBER          ", false, false, l), 1);
}

TEST(Selection, EditionSettingsChangeOnlyTheirLayouts) {
  // "AISC VERSION" changes only the title of the member layouts.
  for (const char* code : {"API-AISC-WSD", "API-AISC-LRFD"}) {
    const Layout older = pick(code, "MEMBER"), newer = pick(code, "MEMBER", true);
    EXPECT_NE(older.headings[0], newer.headings[0]);
    EXPECT_EQ(older.names, newer.names);
    EXPECT_EQ(older.texts, newer.texts);
    EXPECT_EQ(older.forms, newer.forms);
    EXPECT_EQ(older.sum, newer.sum);
  }
  EXPECT_NE(pick("API-AISC-WSD", "PUNCH").names, pick("API-AISC-WSD", "PUNCH", false, true).names);
  EXPECT_EQ(pick("API-AISC-LRFD", "PUNCH").texts, pick("API-AISC-LRFD", "PUNCH", true, true).texts);
  EXPECT_EQ(pick("API-AISC-WSD", "YIELD").texts, pick("API-AISC-WSD", "YIELD", true, true).texts);
}

// The slots (1-based) in which two layouts differ in any of name, form,
// explanation or summary flag.
std::set<int32_t> differing(const Layout& a, const Layout& b) {
  std::set<int32_t> d;
  for (std::size_t k = 0; k < a.names.size() && k < b.names.size(); ++k)
    if (a.names[k] != b.names[k] || a.forms[k] != b.forms[k] || a.texts[k] != b.texts[k] || a.sum[k] != b.sum[k])
      d.insert(static_cast<int32_t>(k + 1));
  return d;
}
std::set<int32_t> blanks(const Layout& l) {
  std::set<int32_t> b;
  for (std::size_t k = 0; k < l.names.size(); ++k)
    if (trim(l.names[k]).empty() && trim(l.texts[k]).empty()) b.insert(static_cast<int32_t>(k + 1));
  return b;
}
std::set<int32_t> range(int32_t a, int32_t b) {
  std::set<int32_t> s;
  for (int32_t k = a; k <= b; ++k) s.insert(k);
  return s;
}
std::set<int32_t> join(std::initializer_list<std::set<int32_t>> parts) {
  std::set<int32_t> s;
  for (const auto& p : parts) s.insert(p.begin(), p.end());
  return s;
}
char form_of(const Layout& l, std::string_view name) {
  for (std::size_t k = 0; k < l.names.size(); ++k)
    if (trim(l.names[k]) == name) return l.forms[k];
  return '?';
}

// --- The stated differences between related layouts ----------------------------
TEST(Differences, YieldAndStability) {
  const Layout wsd = pick("API-AISC-WSD", "YIELD"), lrfd = pick("API-AISC-LRFD", "YIELD");
  EXPECT_EQ(wsd.names, lrfd.names);
  EXPECT_EQ(wsd.forms, lrfd.forms);
  EXPECT_EQ(wsd.sum, lrfd.sum);
  EXPECT_EQ(differing(wsd, lrfd), range(12, 16));
  const Layout npd = pick("NPD-NS3472", "YIELD");
  EXPECT_EQ(blanks(npd), join({{7, 8, 10, 11, 12}, range(15, 20), {23, 24}}));
  EXPECT_EQ(npd.forms[8], 'I');
  for (int k : {9, 10, 11}) EXPECT_EQ(wsd.forms[static_cast<std::size_t>(k - 1)], 'A');
  for (const char* code : {"API-AISC-WSD", "API-AISC-LRFD", "NPD-NS3472"}) {
    const Layout s = pick(code, "STABILITY");
    for (int k : {9, 17}) {
      EXPECT_TRUE(blanks(s).count(k)) << code << k;
      EXPECT_EQ(s.forms[static_cast<std::size_t>(k - 1)], 'F') << code << k;
      EXPECT_EQ(s.sum[static_cast<std::size_t>(k - 1)], 1) << code << k;
    }
  }
  for (const char* code : {"API-AISC-WSD", "API-AISC-LRFD"}) {
    const Layout s = pick(code, "STABILITY");
    EXPECT_EQ(blanks(s), (std::set<int32_t>{9, 17, 19, 23})) << code;
    for (int k : {19, 23}) EXPECT_EQ(s.forms[static_cast<std::size_t>(k - 1)], 'E');
  }
  EXPECT_EQ(trim(pick("API-AISC-LRFD", "STABILITY").texts[0]), "Total usage factor");
  EXPECT_EQ(trim(pick("NPD-NS3472", "STABILITY").texts[0]), "Total usage factor: UsfTot = UsfAx + UsfMy + UsfMz");
}

TEST(Differences, ConeAndHydrostatic) {
  for (const char* code : {"API-AISC-WSD", "API-AISC-LRFD", "NPD-NS3472"}) {
    const Layout c = pick(code, "CONE");
    EXPECT_EQ(blanks(c), (std::set<int32_t>{7, 8, 15, 16, 19, 20, 23, 24})) << code;
    EXPECT_EQ(form_of(c, "alpha"), 'E') << code;
  }
  EXPECT_EQ(blanks(pick("NORSOK", "CONE")), (std::set<int32_t>{24}));
  EXPECT_TRUE(blanks(pick("ISO19902", "CONE")).empty());
  for (const char* code : {"NORSOK", "ISO19902"}) EXPECT_EQ(form_of(pick(code, "CONE"), "alpha"), 'F') << code;
  EXPECT_EQ(form_of(pick("NPD-NS3472", "CONE"), "Gamma-m"), 'E');
  EXPECT_EQ(form_of(pick("NORSOK", "CONE"), "Gamma-m"), 'F');
  const Layout lc = pick("API-AISC-LRFD", "CONE");
  EXPECT_EQ(trim(lc.names[3]), "Dummy");
  EXPECT_EQ(trim(lc.texts[3]), "Currently not in use");
  EXPECT_EQ(lc.sum[3], 1);
  const Layout hw = pick("API-AISC-WSD", "HYDROSTATIC"), hl = pick("API-AISC-LRFD", "HYDROSTATIC");
  for (int k : {7, 8, 15, 16, 19}) EXPECT_EQ(hl.sum[static_cast<std::size_t>(k - 1)], 1) << k;
  for (int k : {8, 16, 24}) {
    EXPECT_EQ(hw.sum[static_cast<std::size_t>(k - 1)], 0) << k;
    EXPECT_FALSE(trim(hw.names[static_cast<std::size_t>(k - 1)]).empty()) << k;
  }
  EXPECT_TRUE(blanks(hl).count(24));
}

TEST(Differences, PunchingShear) {
  const Layout old = pick("API-AISC-WSD", "PUNCH"), lrfd = pick("API-AISC-LRFD", "PUNCH"),
               npd = pick("NPD-NS3472", "PUNCH"), y2007 = pick("API-AISC-WSD", "PUNCH", false, true),
               iso = pick("ISO19902", "PUNCH");
  EXPECT_EQ(trim(old.names[17]), "Method");
  EXPECT_EQ(trim(old.names[18]), "Tchord");
  EXPECT_EQ(trim(old.names[19]), "Tbrace");
  for (const Layout* l : {&lrfd, &npd}) {
    EXPECT_EQ(trim(l->names[19]), "Method");
    for (int k : {17, 18, 19}) EXPECT_TRUE(blanks(*l).count(k)) << k;
  }
  EXPECT_EQ(form_of(npd, "Theta"), 'E');
  const Layout norsok = pick("NORSOK", "PUNCH");
  for (const Layout* l : {&old, &lrfd, &y2007, &iso, &norsok}) EXPECT_EQ(form_of(*l, "Theta"), 'F');
  int32_t usage_in_summary = 0;
  for (std::size_t k = 0; k < npd.names.size(); ++k)
    if (npd.sum[k] == 1 && trim(npd.names[k]).rfind("Usf", 0) == 0) ++usage_in_summary;
  EXPECT_EQ(usage_in_summary, 1);
  EXPECT_EQ(npd.sum[0], 1);
  EXPECT_TRUE(blanks(npd).count(9));
  EXPECT_EQ(differing(y2007, iso), join({range(2, 5), range(10, 12), {20}}));
}

TEST(Differences, MemberAndFatigue) {
  const Layout wsd = pick("API-AISC-WSD", "MEMBER"), lrfd = pick("API-AISC-LRFD", "MEMBER");
  EXPECT_EQ(differing(wsd, lrfd), join({{2}, range(6, 8), range(10, 16), {18, 19, 21, 23, 24}}));
  EXPECT_EQ(trim(wsd.names[23]), "Lb/Sfh");
  EXPECT_EQ(trim(lrfd.names[23]), "Lb/gam-d");
  for (const char* code : {"NORSOK", "ISO19902"}) {
    const Layout m = pick(code, "MEMBER");
    std::set<int32_t> summary;
    for (std::size_t k = 0; k < m.sum.size(); ++k)
      if (m.sum[k] == 1) summary.insert(static_cast<int32_t>(k + 1));
    EXPECT_EQ(summary, join({range(1, 3), range(9, 11), range(17, 19)})) << code;
  }
  const Layout euro = pick("NOR-EURO", "MEMBER");
  EXPECT_EQ(blanks(euro), (std::set<int32_t>{9, 17}));
  for (int k : {9, 17}) {
    EXPECT_EQ(euro.forms[static_cast<std::size_t>(k - 1)], 'F');
    EXPECT_EQ(euro.sum[static_cast<std::size_t>(k - 1)], 1);
  }
  EXPECT_EQ(euro.forms[22], 'A');
  EXPECT_EQ(euro.forms[23], 'A');
  const Layout det = pick("DETERMINISTIC", "FATIGUE"), sto = pick("STOCHASTIC", "FATIGUE"),
               th = pick("TIME HISTORY", "FATIGUE");
  EXPECT_TRUE(differing(det, sto).empty());
  EXPECT_TRUE(differing(det, th).empty());
  for (std::size_t k = 0; k < 27; ++k) EXPECT_EQ(sto.sum[k], k < 9 ? 1 : 0) << k;
  EXPECT_EQ(blanks(sto), (std::set<int32_t>{10, 19}));
  EXPECT_EQ(sto.forms[3], 'I');
  for (int k : {3, 5, 9, 12, 21}) EXPECT_EQ(sto.forms[static_cast<std::size_t>(k - 1)], 'A') << k;
}

// --- The CTB record ----------------------------------------------------------------
class CtbRecord : public envfat::testing_support::NewDatabaseTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 23, 80, 540);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    define_ctb_table();
    testing_support::define_run_table();
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINTC("SUPERELEMENT", "DECK", " ", st);
    tabledb::DAINTC("LOADSET", "WAVES", " ", st);
    tabledb::DAINIC("AISC VERSION", 0, " ", st);
    tabledb::DAINIC("API RP2A VERSION", 0, " ", st);
  }
  int32_t field(const char* key) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(key, tab, fld, jdyn, st);
    tab_ = tab;
    return fld;
  }
  std::vector<int32_t> records() {
    field("CTB.NAM");
    std::vector<int32_t> out;
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab_, tabledb::JALLNX, rec);
      if (rec <= 0) return out;
      out.push_back(rec);
    }
  }
  std::pair<int32_t, std::string> call(std::string_view name, std::string_view code, std::string_view kind,
                                       int32_t istat) {
    const auto out = base::msg_test::capture([&] { FCCTBL(name, code, kind, istat); });
    return {istat, out.out + out.err};
  }
  int32_t tab_ = 0;
};

TEST_F(CtbRecord, AStochasticFatigueRunGetsItsLayout) {
  EXPECT_EQ(call(" R1", "STOCHASTIC      ", "FATIGUE         ", 0).first, 0);
  const std::vector<int32_t> recs = records();
  ASSERT_EQ(recs.size(), 1u);
  const int32_t rec = recs[0];
  EXPECT_EQ(respdata::get_text(tab_, rec, field("CTB.NAM"), 8), " R1     ");
  EXPECT_EQ(respdata::get_int(tab_, rec, field("CTB.MFL")), 9);
  const std::vector<std::string> hdg = respdata::dyn_texts(tab_, rec, field("CTB.HDG"), 10, 72);
  ASSERT_EQ(hdg.size(), 3u);
  EXPECT_EQ(trim(hdg[0]), "STOCHASTIC       fatigue check results");
  EXPECT_EQ(trim(hdg[1]), "Run:      Superelement:     Loadset:");
  EXPECT_EQ(trim(hdg[2]), "R1        DECK              WAVES");
  for (const char* f : {"CTB.FFR", "CTB.FNM", "CTB.FTX", "CTB.FUL", "CTB.SUM", "CTB.MED", "CTB.BRF"})
    EXPECT_EQ(respdata::dyn_count(tab_, rec, field(f)), 27) << f;
  const Layout want = pick("STOCHASTIC      ", "FATIGUE");
  EXPECT_EQ(respdata::dyn_texts(tab_, rec, field("CTB.FNM"), 48, 10), want.names);
  EXPECT_EQ(respdata::dyn_ints(tab_, rec, field("CTB.SUM"), 48), want.sum);
  const std::vector<std::string> forms = respdata::dyn_texts(tab_, rec, field("CTB.FFR"), 48, 1);
  ASSERT_EQ(forms.size(), 27u);
  EXPECT_EQ(forms[3], "I");
}

TEST_F(CtbRecord, ASecondLayoutOfARunReplacesTheFirst) {
  EXPECT_EQ(call("R2", "NORSOK", "MEMBER", 0).first, 0);
  EXPECT_EQ(call("R2", "NORSOK", "PUNCH", 0).first, 0);
  const std::vector<int32_t> recs = records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(trim(respdata::dyn_texts(tab_, recs[0], field("CTB.HDG"), 3, 72)[0]),
            "PUNCH check: NORSOK N-004, Rev.2, Oct. 2004");
}

TEST_F(CtbRecord, UnknownCodesAndKindsWriteNothing) {
  auto [istat, out] = call("R3", "norsok", "MEMBER", 7);
  EXPECT_EQ(istat, 7);
  EXPECT_TRUE(out.empty()) << out;
  std::tie(istat, out) = call("R3", "API-AISC-WSD", "FATIGUE", 0);
  EXPECT_EQ(istat, -1);
  EXPECT_NE(out.find("Cannot set up table definition for"), std::string::npos) << out;
  EXPECT_NE(out.find("Check type FATIGUE"), std::string::npos) << out;
  EXPECT_NE(out.find("Practice   API-AISC-WSD"), std::string::npos) << out;
  EXPECT_TRUE(records().empty());
}

TEST_F(CtbRecord, TheEditionSettingsAreReadOnEveryCall) {
  tabledb::DACHIC("API RP2A VERSION", 1);
  EXPECT_EQ(call("R4", "API-AISC-WSD", "PUNCH", 0).first, 0);
  tabledb::DACHIC("API RP2A VERSION", 2);
  EXPECT_EQ(call("R5", "API-AISC-WSD", "PUNCH", 0).first, 0);
  const std::vector<int32_t> recs = records();
  ASSERT_EQ(recs.size(), 2u);
  std::set<std::string> titles;
  for (int32_t r : recs) titles.insert(trim(respdata::dyn_texts(tab_, r, field("CTB.HDG"), 3, 72)[0]));
  EXPECT_EQ(titles, (std::set<std::string>{"PUNCH Results, API-WSD, 21th ed., Oct. 2007",
                                           "PUNCH Results, API/AISC-WSD, 21th/9th"}));
}

TEST_F(CtbRecord, ARunRowPutThroughTheRunTableGetsItsLayout) {
  respdata::set_run_layout_writer(&FCCTBL);
  respdata::RunRow run{"R6", "punching shear", "NPD-NS3472", "PUNCH", "WAVES", 0.0f};
  int32_t rec = 0, istat = 9;
  respdata::FCGRUN("PUT", run, rec, istat);
  EXPECT_GT(rec, 0);
  EXPECT_EQ(istat, 0);
  std::vector<int32_t> recs = records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(trim(respdata::dyn_texts(tab_, recs[0], field("CTB.HDG"), 3, 72)[0]), "PUNCH Results, NPD/NS3472 Rev 3/Ed 2");
  // The row reads back, and a second row of the same name is refused.
  respdata::RunRow got;
  int32_t again = 0;
  respdata::FCGRUN("R6", got, again);
  EXPECT_EQ(again, rec);
  EXPECT_EQ(trim(got.type), "PUNCH");
  respdata::FCGRUN("PUT", run, again, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(again, -1);
  EXPECT_EQ(records().size(), 1u);
}

}  // namespace
}  // namespace framecheck
