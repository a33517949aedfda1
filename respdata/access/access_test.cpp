/*
 * Stores rows through the response-table writers, reads them back through the readers and checks
 * values, status codes and messages. The tests run on the fixture's model database with directory
 * 1 current at first; those that need a body's own tables call body_directory(), which creates
 * directory 2 and makes it current. Control data goes in before the data rows that depend on it:
 * make_transfer_function before put_row, make_matrix before RSPMAT. Message texts are looked up
 * with saw().
 */
#include "respdata/access/access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "respdata/access/access_test_support.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace respdata {
namespace {

using testing_support::ResponseDatabaseTest;

// One stored row: frequencies with the real and imaginary parts at the same positions.
struct Row {
  std::vector<float> f, re, im;
};

// Reads into buffers of the full reader capacity of 201 and trims them to the count returned, so
// rows can be compared as whole vectors. The status goes back to the caller, since some tests
// expect a failure.
Row get_row(std::string_view name, float dir, float fr, int32_t& st) {
  Row r{std::vector<float>(201), std::vector<float>(201), std::vector<float>(201)};
  int32_t n = 0;
  RSGTRD(name, dir, fr, n, r.f, r.re, r.im, st);
  r.f.resize(static_cast<std::size_t>(n));
  r.re.resize(static_cast<std::size_t>(n));
  r.im.resize(static_cast<std::size_t>(n));
  return r;
}

void put_row(std::string_view name, float dir, float fr, std::vector<float> f, std::vector<float> re,
             std::vector<float> im) {
  int32_t st = 0;
  RSPTRD(name, dir, fr, static_cast<int32_t>(f.size()), f, re, im, st);
  // A failed ASSERT ends only this helper; the calling test goes on.
  ASSERT_EQ(st, 0);
}

// Counts the elements of TRC.TFD in the control row, one for each stored pair of direction and
// Froude number. This shows whether a put replaced an entry or appended one.
int32_t entries(std::string_view name) {
  const int32_t tab = envfat::table_id("TRC"), nam = envfat::field_id("TRC.NAM");
  const int32_t rec = find_named(tab, nam, name, 8);
  return dyn_count(tab, rec, envfat::field_id("TRC.TFD"));
}

// Field ids resolve only when the table and every field it needs are
// defined in the current directory: a missing field (a typing error, a
// database of another layout) fails the resolution instead of handing out
// id 0; a field named optional may be missing, with id 0.
TEST_F(ResponseDatabaseTest, TableIdsFailWhenATableOrAFieldIsMissing) {
  // The TRD table is defined by the response tables of directory 2, so that directory must be
  // current before any resolve().
  body_directory();
  struct Case {
    TableIds ids;
    bool resolves;
    std::vector<bool> defined;  // per field, whether its id is set
  };
  Case cases[] = {
      {TableIds("TRD", {"TRD.FRQ", "TRD.REA", "TRD.IMA"}), true, {true, true, true}},
      {TableIds("TRD", {"TRD.FRQ", "TRD.XXX", "TRD.IMA"}), false, {true, false, true}},
      {TableIds("TRD", {"TRD.XXX"}), false, {false}},
      {TableIds("XXX", {"TRD.FRQ"}), false, {true}},
      {TableIds("TRD", {"TRD.FRQ"}, {"TRD.XXX", "TRD.IMA"}), true, {true, false, true}},
      {TableIds("TRD", {"TRD.XXX"}, {"TRD.FRQ"}), false, {false, true}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.ids.resolve(), c.resolves);
    // Ids are indexed with the required fields first and the optional ones after them. They are
    // checked after a failed resolution too: with the unknown table XXX, TRD.FRQ still has its id.
    for (std::size_t i = 0; i < c.defined.size(); ++i) EXPECT_EQ(c.ids[i] > 0, c.defined[i]) << i;
  }
}

TEST_F(ResponseDatabaseTest, TransferFunctionRowsMatchWithinTheDirectionTolerance) {
  make_transfer_function("HEAVE");
  put_row("HEAVE", 45.0f, 0.0f, {0.5f, 1.0f}, {1.0f, 2.0f}, {0.1f, 0.2f});
  // A start value other than 0 and -1 proves that the reader sets the status itself.
  int32_t st = 9;
  Row r = get_row("HEAVE", 45.003f, 0.0f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(r.f, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(r.im, (std::vector<float>{0.1f, 0.2f}));
  // 0.003 degrees off is still the same row, 0.01 degrees off is not.
  r = get_row("HEAVE", 45.01f, 0.0f, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(r.f.empty());
  EXPECT_TRUE(saw("Transfer function HEAVE   , for wave direction 45.0"));
  EXPECT_TRUE(saw("No transfer function data returned"));
  // A Froude number outside its tolerance is another row.
  get_row("HEAVE", 45.0f, 0.001f, st);
  EXPECT_EQ(st, -1);
}

TEST_F(ResponseDatabaseTest, StoringAnExistingRowReplacesItAndANewOneAppendsOneEntry) {
  make_transfer_function("SURGE");
  put_row("SURGE", 0.0f, 0.0f, {0.1f, 0.2f, 0.3f}, {1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(entries("SURGE"), 1);
  // 0.002 degrees matches the row at 0, so its three values give way to a single one.
  put_row("SURGE", 0.002f, 0.0f, {0.7f}, {7}, {8});
  EXPECT_EQ(entries("SURGE"), 1);
  int32_t st = 0;
  Row r = get_row("SURGE", 0.0f, 0.0f, st);
  EXPECT_EQ(r.f, std::vector<float>{0.7f});  // no old values left behind
  put_row("SURGE", 360.0f, 0.0f, {0.1f}, {1}, {1});
  EXPECT_EQ(entries("SURGE"), 2);  // 0 and 360 degrees are different rows
  float dirs[10], frs[10];
  int32_t nd = 0, nf = 0;
  RSTFDF("SURGE", nd, dirs, nf, frs, st);
  // RSTFDF lists distinct values: the two entries differ in direction but share Froude number 0.
  EXPECT_EQ(nd, 2);
  EXPECT_EQ(nf, 1);
  // Directions are kept in radians, so 360 comes back only to within rounding.
  EXPECT_NEAR(dirs[1], 360.0f, 1e-3);
}

TEST_F(ResponseDatabaseTest, MissingTransferFunctionsAreReported) {
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float dep = 0;
  RSGTRC(Access::kGet, "NOSUCH", type, text, cpx, dep, st);
  EXPECT_EQ(st, -1);
  // The name fills an eight-character field, hence two padding blanks and the blank before "does".
  EXPECT_TRUE(saw("Transfer function named NOSUCH   does not exist"));
  EXPECT_TRUE(saw("No transfer function control data returned"));
  float v[1] = {1};
  RSPTRD("NOSUCH", 0, 0, 1, v, v, v, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("No transfer function data stored"));
  make_transfer_function("PITCH");
  RSGTRC(Access::kGet, "PITCH", type, text, cpx, dep, st);
  EXPECT_EQ(st, 0);
  // The 12 characters stored come back padded to the 16 of the type field.
  EXPECT_EQ(type, "RIGID-MOTION    ");
  EXPECT_EQ(text[2].substr(0, 13), "Displacement ");
  EXPECT_EQ(cpx, 1);
  EXPECT_FLOAT_EQ(dep, 100.0f);
}

// A response name and the factor that mirroring applies to both parts of its values: 1 keeps them,
// -1 changes their sign.
struct MirrorCase {
  const char* name;
  float sign;
};

class MirrorTest : public ResponseDatabaseTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, MirrorsOntoTheSymmetricDirections) {
  const MirrorCase c = GetParam();
  make_transfer_function(c.name);
  for (float d : {0.0f, 30.0f, 90.0f, 180.0f}) put_row(c.name, d, 0.0f, {0.5f, 1.0f}, {d + 1, d + 2}, {-d, 3});
  std::vector<std::string> names = {c.name};
  int32_t st = 9;
  RSMIRR(1, names, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(names[0], std::string(names[0].size(), ' '));
  // Four directions were stored and two are added: 30 gives 330 and 90 gives 270. 180 is its own
  // mirror image, and 0 gets no entry at 360.
  EXPECT_EQ(entries(c.name), 6);
  for (auto [from, to] : {std::pair{30.0f, 330.0f}, std::pair{90.0f, 270.0f}}) {
    Row r = get_row(c.name, to, 0.0f, st);
    ASSERT_EQ(st, 0) << to;
    // For SWAY at 30 degrees the stored parts are {31, 32} and {-30, 3}, so 330 degrees must hold
    // {-31, -32} and {30, -3}.
    EXPECT_EQ(r.re, (std::vector<float>{c.sign * (from + 1), c.sign * (from + 2)}));
    EXPECT_EQ(r.im, (std::vector<float>{c.sign * -from, c.sign * 3}));
  }
  EXPECT_TRUE(saw("mirrored onto direction 330.00"));
  // The new wave directions exist in FWD.
  std::string text(72, ' '), stat(8, ' ');
  float prob = -1;
  RSGFWD(Access::kGet, 270.0f, text, prob, stat, st);
  EXPECT_EQ(st, 0);
  // The probability started at -1, so the 0 was read from the new row.
  EXPECT_EQ(prob, 0.0f);
}

// The last argument names each instance after its response; googletest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Classes, MirrorTest,
                         ::testing::Values(MirrorCase{"HEAVE", 1.0f}, MirrorCase{"SWAY", -1.0f},
                                           MirrorCase{"SECL121", 1.0f}, MirrorCase{"SECL122", -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResponseDatabaseTest, NamesOutsideTheMirrorClassesAreLeftAlone) {
  make_transfer_function("GRES1");
  put_row("GRES1", 30.0f, 0.0f, {0.5f}, {1}, {1});
  // Drops the messages of the preparation, so that the final check sees only those of RSMIRR.
  lines.clear();
  std::vector<std::string> names = {"GRES1   "};
  int32_t st = 0;
  RSMIRR(1, names, st);
  EXPECT_EQ(entries("GRES1"), 1);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ResponseDatabaseTest, MirroringKeepsAnExistingWaveDirection) {
  std::string text = "kept", stat = "QVT-NA  ";
  float prob = 0.25f;
  int32_t st = 0;
  // Direction 330 is stored first because it is where the row at 30 degrees will be mirrored; its
  // probability and statistics must survive.
  RSGFWD(Access::kPut, 330.0f, text, prob, stat, st);
  make_transfer_function("HEAVE");
  put_row("HEAVE", 30.0f, 0.0f, {0.5f}, {1}, {1});
  std::vector<std::string> names = {"HEAVE"};
  RSMIRR(1, names, st);
  text.assign(72, ' ');
  RSGFWD(Access::kGet, 330.0f, text, prob, stat, st);
  EXPECT_FLOAT_EQ(prob, 0.25f);
  EXPECT_EQ(stat, "QVT-NA  ");
}

TEST_F(ResponseDatabaseTest, WaveDirectionPutOverwritesAndGetFindsByKey) {
  std::string text = "first", stat = "S1";
  float prob = 0.1f;
  int32_t st = 0;
  RSGFWD(Access::kPut, -45.0f, text, prob, stat, st);
  text = "second", stat = "S2", prob = 0.2f;
  // The same direction gives the same key, so this put must find the first row and overwrite it.
  RSGFWD(Access::kPut, -45.0f, text, prob, stat, st);
  std::string t(72, ' '), s(8, ' ');
  float p = 0;
  RSGFWD(Access::kGet, -45.0f, t, p, s, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(p, 0.2f);
  EXPECT_EQ(s, "S2      ");
  EXPECT_EQ(t.substr(0, 7), "second ");
  RSGFWD(Access::kGet, 10.0f, t, p, s, st);
  EXPECT_EQ(st, -1);
  // The key is 100 times the direction plus 36000: -4500 + 36000 = 31500, and 3000 + 36000 =
  // 39000.
  EXPECT_EQ(wave_direction_key(-45.0), 31500);
  EXPECT_EQ(wave_direction_key(30.0), 39000);
  EXPECT_EQ(current_dir(), 1);
}

TEST_F(ResponseDatabaseTest, EncounterFrequencies) {
  body_directory();
  // The current directory's number selects the element, so directory 2 uses the length 4.
  const float l[2] = {1.0f, 4.0f};
  int32_t st = 0;
  tabledb::DACHRA("CHAR LENGTH", 2, l, 1, st);
  float g = 0;
  tabledb::DAGERC("GRAVITY", g);
  std::vector<float> w = {0.5f, 1.0f};
  RSGGCL(2, 0.0f, 0.0f, w);
  EXPECT_EQ(w, (std::vector<float>{0.5f, 1.0f}));
  RSGGCL(2, 0.5f, 1.5707964f, w);
  // At a quarter turn the cosine of the heading is practically 0 and the frequency stays. The
  // calls change w in place, so w[1] must still be 1 for the next one.
  EXPECT_NEAR(w[1], 1.0f, 1e-6);
  RSGGCL(2, 0.5f, 0.0f, w);
  // The speed is the Froude number times the square root of length times gravity. With g = 9.81 it
  // is about 3.13, which raises the frequency 1 to about 1.32 at heading 0.
  const float u = std::sqrt(4.0f * g) * 0.5f;
  EXPECT_NEAR(w[1], 1.0f + u / g, 1e-5);
}

TEST_F(ResponseDatabaseTest, EncounterFrequencyOfADirectoryWithoutALengthIsRefused) {
  // "CHAR LENGTH" holds one element: directory 2 has none.
  const float l[1] = {1.0f};
  int32_t st = 0;
  tabledb::DACHRA("CHAR LENGTH", 1, l, 1, st);
  body_directory();
  std::vector<float> w = {1.0f};
  RSGGCL(1, 0.5f, 0.0f, w);
  EXPECT_EQ(w[0], 1.0f);
  EXPECT_TRUE(saw("No characteristic length is stored for directory"));
}

TEST_F(ResponseDatabaseTest, DialogChangeOfOneRowSortsTheFrequencies) {
  make_transfer_function("ROLL");
  put_row("ROLL", 0.0f, 0.0f, {0.5f}, {1}, {1});
  int32_t st = 0, ns = 0;
  ui::XSPREA("WavDir", 0.0f, st);
  // The frequencies are out of order on purpose; each part is ten times its frequency in size, so
  // a value that loses its partner in the sort shows up.
  const float f[3] = {1.0f, 0.2f, 0.5f}, r[3] = {10, 2, 5}, i[3] = {-10, -2, -5};
  ui::XSPRVC("Freq", f, 3, ns, st);
  ui::XSPRVC("RPart", r, 3, ns, st);
  ui::XSPRVC("IPart", i, 3, ns, st);
  RSRMRV("ROLL", "changed by hand", st);
  EXPECT_EQ(st, 0);
  Row row = get_row("ROLL", 0.0f, 0.0f, st);
  EXPECT_EQ(row.f, (std::vector<float>{0.2f, 0.5f, 1.0f}));
  EXPECT_EQ(row.re, (std::vector<float>{2, 5, 10}));
  // A count of 0 empties the frequency list, and the change is then refused with status 1.
  ui::XSPRVC("Freq", f, 0, ns, st);
  RSRMRV("ROLL", "x", st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("The reponse variable is not changed"));
}

// --- Global matrices ---------------------------------------------------------------------

void make_matrix(std::string_view pair, std::string_view kind) {
  // Writes control data only; the matrices themselves are added by the tests with RSPMAT.
  std::vector<std::string> text = {"matrix", "line two"};
  int32_t npar = 1, st = 0;
  float par[1] = {1};
  RSGMAC(Access::kPut, pair, kind, text, npar, par, st);
  ASSERT_EQ(st, 0);
}

std::vector<float> identity(int n, float scale) {
  std::vector<float> m(static_cast<std::size_t>(n * n), 0.0f);
  // Diagonal elements have the same position in row-major and column-major order, so the expected
  // matrix holds for either.
  for (int i = 0; i < n; ++i) m[static_cast<std::size_t>(i * n + i)] = scale;
  return m;
}

TEST_F(ResponseDatabaseTest, MatrixPerFrequencyWithinTheTolerance) {
  body_directory();
  make_matrix("HULL", "ADDMASS");
  int32_t st = 0;
  RSPMAT("HULL", "ADDMASS", 0.5f, 6, 6, identity(6, 1.0f), st);
  ASSERT_EQ(st, 0);
  // 0.5004 lies within the tolerance of 0.5, so this replaces the first matrix: one frequency
  // remains, and reading 0.5 gives the scale 2.
  RSPMAT("HULL", "ADDMASS", 0.5004f, 6, 6, identity(6, 2.0f), st);
  ASSERT_EQ(st, 0);
  float frq[201];
  int32_t n = 201;
  RSMEXI("HULL", "ADDMASS", n, frq, st);
  EXPECT_EQ(n, 1);
  std::vector<float> m(36);
  int32_t r = 6, c = 6;
  RSGMAT("HULL", "ADDMASS", 0.5f, r, c, m, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(m, identity(6, 2.0f));
  RSGMAT("HULL", "ADDMASS", 0.9f, r, c, m, st);
  // The matrix kind exists but has nothing near 0.9, which is -2 and not -1.
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(saw("Added mass matrix for frequency"));
}

TEST_F(ResponseDatabaseTest, MatrixOfOtherDimensionsIsNotReturned) {
  body_directory();
  make_matrix(" ", "DAMPING");
  int32_t st = 0;
  RSPMAT(" ", "DAMPING", 0.0f, 3, 3, identity(3, 1.0f), st);
  // The fill value -7 shows that a refused read leaves the caller's matrix untouched.
  std::vector<float> m(36, -7.0f);
  int32_t r = 6, c = 6;
  RSGMAT(" ", "DAMPING", 0.0f, r, c, m, st);
  EXPECT_EQ(st, -3);
  EXPECT_EQ(m, std::vector<float>(36, -7.0f));
  EXPECT_TRUE(saw("MATRIX( 3, 3) stored. This does not match requested"));
  EXPECT_TRUE(saw("dimension MATRIX( 6, 6). No matrix data returned"));
}

TEST_F(ResponseDatabaseTest, CouplingMatricesLiveInDirectoryOne) {
  // The third character of the pair code is a point, so this is a coupling matrix, named "ADD 1.
  // 2". Its control data is written while directory 1 is still current.
  make_matrix(" 1. 2", "ADDMASS");
  make_matrix(" 1. 2", "DAMPING");
  body_directory();
  int32_t st = 0;
  RSPMAT(" 1. 2", "ADDMASS", 0.5f, 2, 2, identity(2, 3.0f), st);
  ASSERT_EQ(st, 0);
  // The writer had to visit directory 1 and must bring the caller back to directory 2.
  EXPECT_EQ(current_dir(), 2);
  std::vector<float> m(4);
  int32_t r = 2, c = 2;
  RSGMAT(" 1. 2", "ADDMASS", 0.5f, r, c, m, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(m, identity(2, 3.0f));
  EXPECT_EQ(current_dir(), 2);
  std::vector<std::string> text(2, std::string(72, ' '));
  float par[8];
  int32_t npar = 8;
  RSGMAC(Access::kGet, " 1. 2", "DAMPING", text, npar, par, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text[1].substr(0, 8), "line two");
  EXPECT_EQ(current_dir(), 2);
  // Not in the body directory.
  RSGMAC(Access::kGet, "HULL", "DAMPING", text, npar, par, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Total damping matrix does not exist"));
  int32_t n = 10;
  RSMEXI("HULL", "VISCOUS", n, par, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Viscous damping matrix does not exist"));
}

}  // namespace
}  // namespace respdata
