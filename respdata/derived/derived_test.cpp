#include "respdata/derived/derived.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respdata/access/access_test_support.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "envfat/access/access.h"

namespace respdata {
namespace {

using testing_support::ResponseDatabaseTest;

// The per-directory array settings as a new database holds them.
void directory_settings() {
  const std::vector<int32_t> zeros(10, 0);
  int32_t st = 0;
  for (const char* k : {"FORWARD SPEED", "MAX_RE_SPEC"}) tabledb::DACHIA(k, 10, zeros, 1, st);
}

struct Values {
  std::vector<float> f, re, im;
};

Values get_row(std::string_view name, float dir, float fr, int32_t& st) {
  Values r{std::vector<float>(201), std::vector<float>(201), std::vector<float>(201)};
  int32_t n = 0;
  RSGTRD(name, dir, fr, n, r.f, r.re, r.im, st);
  r.f.resize(static_cast<std::size_t>(std::max(n, 0)));
  r.re.resize(r.f.size());
  r.im.resize(r.f.size());
  return r;
}

void put_row(std::string_view name, float dir, float fr, std::vector<float> f, std::vector<float> re,
             std::vector<float> im) {
  int32_t st = 0;
  RSPTRD(name, dir, fr, static_cast<int32_t>(f.size()), f, re, im, st);
  ASSERT_EQ(st, 0);
}

int32_t table(std::string_view name) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(name, tab, fld, jdyn, st);
  return tab;
}
int32_t rows(std::string_view t) {
  int32_t n = 0;
  tabledb::DSNREC(table(t), n);
  return n;
}

// --- Sorts and names -----------------------------------------------------------------

TEST(DerivedSorts, ExchangeSortGivesTheAscendingOrderAndSwapsEqualValues) {
  struct Case {
    std::vector<float> values;
    std::vector<int32_t> perm;
  } cases[] = {
      {{3, 1, 2}, {2, 3, 1}},
      {{5, 5}, {2, 1}},
      {{1}, {1}},
      {{0.5f, -1, 0.5f, 2}, {2, 3, 1, 4}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> perm(c.values.size(), 0);
    const std::vector<float> before = c.values;
    RSSRTX(c.values, static_cast<int32_t>(c.values.size()), perm);
    EXPECT_EQ(perm, c.perm);
    EXPECT_EQ(c.values, before);
  }
}

TEST(DerivedSorts, GroupSortOrdersTheSecondKeyWithinNearlyEqualKeys) {
  struct Case {
    int32_t option;
    float tol;
    std::vector<float> key, second, sorted;
    std::vector<int32_t> perm;
  } cases[] = {
      {1, 0.01f, {0, 0.005f, 10, 10}, {3, 1, 2, 1}, {1, 3, 1, 2}, {2, 1, 4, 3}},
      {2, 0.01f, {0, 0.005f, 10, 10}, {1, 3, 1, 2}, {3, 1, 2, 1}, {2, 1, 4, 3}},
      // The last pair must differ by less than the tolerance.
      {1, 1.0f, {0, 1, 2}, {3, 2, 1}, {2, 3, 1}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    std::vector<float> second = c.second;
    std::vector<int32_t> perm(c.key.size());
    RSSRTG(c.option, c.tol, static_cast<int32_t>(c.key.size()), c.key, second, perm);
    EXPECT_EQ(second, c.sorted);
    EXPECT_EQ(perm, c.perm);
  }
}

TEST_F(ResponseDatabaseTest, GeneralResponseTextsFollowTheKindComponentAndNumbers) {
  struct Case {
    int32_t kind, comp, number, point;
    std::string text;
  } cases[] = {
      {8, 1, 1, 1, "General response variable"},
      {0, 1, 1, 1, "General response variable"},
      {1, 1, 12, 0, "Dis_X_Node_12"},
      {4, 1, 125, 3, "SIGXX_Element_125_StrPt_3"},
      {1, 99, 7, 0, "Disp_Node_7"},
      {6, 99, 4, 2, "Force_Element_4_Section_2"},
      {1, 1, 123456789, 0, "Dis_X_Node_N.N."},
  };
  for (const Case& c : cases) {
    std::string text;
    RSGRVN(c.kind, c.comp, c.number, c.point, text);
    ASSERT_EQ(text.size(), 72u);
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), c.text) << c.kind << " " << c.comp;
  }
}

// --- Derived variables -----------------------------------------------------------------

TEST_F(ResponseDatabaseTest, UserVariableMergesNearlyEqualDirectionsAndSortsFrequencies) {
  body_directory();
  int32_t st = 0, ns = 0;
  const float dir[4] = {10.005f, 10.0f, 20.0f, 10.0f}, fr[4] = {0.9f, 0.3f, 0.5f, 0.6f};
  const float re[4] = {9, 3, 5, 6}, im[4] = {-9, -3, -5, -6};
  ui::XSPRVC("UDir", dir, 4, ns, st);
  ui::XSPRVC("UFreq", fr, 4, ns, st);
  ui::XSPRVC("Real", re, 4, ns, st);
  ui::XSPRVC("Imag", im, 4, ns, st);
  RSPUSR("USER1", "typed in", 50.0f, "zero", st);
  ASSERT_EQ(st, 0);
  Values r = get_row("USER1", 10.0f, 0.0f, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.f, (std::vector<float>{0.3f, 0.6f, 0.9f}));
  EXPECT_EQ(r.im, (std::vector<float>{-3, -6, -9}));
  r = get_row("USER1", 20.0f, 0.0f, st);
  EXPECT_EQ(r.re, std::vector<float>{5});
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
  RSGTRC(Access::kGet, "USER1", type, text, cpx, depth, st);
  EXPECT_EQ(type.substr(0, 12), "RES-VAR-USER");
  EXPECT_EQ(depth, 50.0f);
  EXPECT_EQ(cpx, 1);
}

TEST_F(ResponseDatabaseTest, UserVariableWithSpeedCountsItsFroudeNumbers) {
  directory_settings();
  body_directory();
  int32_t st = 0, ns = 0;
  const float fro[4] = {0.2f, 0.0f, 0.1f, 0.0f}, dir[4] = {0, 0, 0, 0}, fr[4] = {1, 2, 3, 1};
  const float re[4] = {1, 2, 3, 4}, im[4] = {0, 0, 0, 0};
  ui::XSPRVC("SFronu", fro, 4, ns, st);
  ui::XSPRVC("SUDir", dir, 4, ns, st);
  ui::XSPRVC("SUFreq", fr, 4, ns, st);
  ui::XSPRVC("SReal", re, 4, ns, st);
  ui::XSPRVC("SImag", im, 4, ns, st);
  RSPUSR("USER2", "with speed", 0.0f, "Speed-included", st);
  ASSERT_EQ(st, 0);
  int32_t v[1] = {0}, n = 1;
  tabledb::DAGEIA("FORWARD SPEED", 1, current_dir(), n, v, st);
  EXPECT_EQ(v[0], 3);
  // One direction at two speeds: each row holds its own points only.
  Values r = get_row("USER2", 0.0f, 0.0f, st);
  EXPECT_EQ(r.f, (std::vector<float>{1, 2}));
  EXPECT_EQ(r.re, (std::vector<float>{4, 2}));
  r = get_row("USER2", 0.0f, 0.2f, st);
  EXPECT_EQ(r.re, std::vector<float>{1});
}

TEST_F(ResponseDatabaseTest, UserVariableWithoutValuesIsRefused) {
  body_directory();
  int32_t st = 0, ns = 0;
  const float none[1] = {0};
  for (const char* k : {"UDir", "UFreq", "Real", "Imag"}) ui::XSPRVC(k, none, 0, ns, st);
  RSPUSR("USER3", "nothing", 0.0f, "Zero-speed", st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("No values for a user specifed response"));
}

TEST_F(ResponseDatabaseTest, DerivativesTurnAndScaleTheValuesByTheFrequency) {
  body_directory();
  make_transfer_function("HEAVE");
  put_row("HEAVE", 0.0f, 0.0f, {0.5f, 2.0f}, {1, 3}, {2, -1});
  int32_t st = 0;
  RSDER1("VEL", "velocity", "HEAVE", st);
  ASSERT_EQ(st, 0);
  Values r = get_row("VEL", 0.0f, 0.0f, st);
  EXPECT_EQ(r.re, (std::vector<float>{-1.0f, 2.0f}));
  EXPECT_EQ(r.im, (std::vector<float>{0.5f, 6.0f}));
  RSDER2("ACC", "acceleration", "HEAVE", st);
  ASSERT_EQ(st, 0);
  r = get_row("ACC", 0.0f, 0.0f, st);
  EXPECT_EQ(r.re, (std::vector<float>{-0.25f, -12.0f}));
  EXPECT_EQ(r.im, (std::vector<float>{-0.5f, 4.0f}));
  RSDER1("BAD", "missing", "NOSUCH", st);
  EXPECT_EQ(st, 1);
}

TEST_F(ResponseDatabaseTest, CombinationAddsOnlyVariablesOnTheSameFrequencies) {
  body_directory();
  for (const char* n : {"A", "B", "C"}) make_transfer_function(n);
  put_row("A", 0.0f, 0.0f, {0.5f, 1.0f}, {1, 2}, {0, 1});
  put_row("B", 0.0f, 0.0f, {0.5f, 1.0f}, {10, 20}, {1, 1});
  put_row("C", 0.0f, 0.0f, {0.6f, 1.2f}, {100, 200}, {0, 0});  // as many frequencies, other values
  const std::vector<std::string> names = {"A", "B", "C"};
  const std::vector<float> factors = {2.0f, 0.5f, 1.0f};
  int32_t st = 0;
  RSCOMB("SUM", "sum", names, factors, 3, st);
  ASSERT_EQ(st, 0);
  Values r = get_row("SUM", 0.0f, 0.0f, st);
  EXPECT_EQ(r.f, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(r.re, (std::vector<float>{7.0f, 14.0f}));
  EXPECT_EQ(r.im, (std::vector<float>{0.5f, 2.5f}));
  EXPECT_TRUE(saw("The variable is not included in the combination"));
}

// --- Deletion -------------------------------------------------------------------------

TEST_F(ResponseDatabaseTest, DeletingAVariableDeletesAllItsDataRows) {
  body_directory();
  make_transfer_function("HEAVE");
  const int32_t before = rows("TRD");
  for (int d = 0; d < 36; ++d)
    for (float fr : {0.0f, 0.1f}) put_row("HEAVE", 10.0f * d, fr, {1}, {1}, {1});
  EXPECT_EQ(rows("TRD"), before + 72);
  int32_t st = 9;
  RSDELF("HEAVE", "RES-VAR", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(rows("TRD"), before);
  RSDELF("HEAVE", "RES-VAR", st);
  EXPECT_EQ(st, 1);
  RSDELF("HEAVE", "NO-SUCH-KIND", st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("RSDELF called with illegal type: NO-SUCH-KIND"));
}

TEST_F(ResponseDatabaseTest, FunctionsAreDeletedOnlyUnderTheirOwnKind) {
  directory_settings();
  int32_t st = 0;
  const auto function = [&](std::string_view name, std::string_view type) {
    std::string t(type);
    std::vector<std::string> text(3, std::string(72, ' '));
    int32_t scale[2] = {0, 0}, npar = 1;
    float par[1] = {1.0f};
    envfat::EFFUNC("PUT", name, t, text, scale, npar, par, st);
    ASSERT_EQ(st, 0);
  };
  function("JS1", "WAV-SPC-JONSWAP");
  function("RSP1", "RES-SPC-AUTO");
  body_directory();
  const int32_t v[1] = {4};
  tabledb::DACHIA("MAX_RE_SPEC", 1, v, 2, st);
  struct Case {
    std::string name, kind;
    int32_t status;
  } cases[] = {
      {"RSP1", "WAV-SPC-JONSWAP", 1},  // a response spectrum is no wave spectrum
      {"JS1", "RES-SPC-AUTO", 1},
      {"JS1", "WAV-SPC-JONSWAP", 0},
      {"RSP1", "RES-SPC-AUTO", 0},
  };
  for (const Case& c : cases) {
    RSDELF(c.name, c.kind, st);
    EXPECT_EQ(st, c.status) << c.name << " " << c.kind;
    EXPECT_EQ(current_dir(), 2);
  }
  RSSDIR(1, st);
  EXPECT_EQ(rows("FUN"), 0);
  int32_t got[1] = {0}, n = 1;
  tabledb::DAGEIA("MAX_RE_SPEC", 1, 2, n, got, st);
  EXPECT_EQ(got[0], 3);
}

}  // namespace
}  // namespace respdata
