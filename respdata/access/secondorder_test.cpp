// Second-order transfer functions, workability analyses and specific points
// put and read back within the tolerance settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respdata/access/access.h"
#include "respdata/access/access_test_support.h"

namespace respdata {
namespace {

// Stores second-order control rows, direction pairs and specific points in a test database and
// reads them back through the public routines. A test calls control() first to create the named
// row, then pair() to add entries to it, and then get() to search them. The workability tests
// build on the same fixture and use analysis() in the same way. Expected messages are checked with
// saw(), next to the status.
class SecondOrderTest : public testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    body_directory();
  }
  int32_t tab(std::string_view t) { return envfat::table_id(t); }
  int32_t fld(std::string_view f) { return envfat::field_id(f); }
  void control(std::string_view name) {
    std::string type = "EXCIT-FOR-DIF";
    std::vector<std::string> text = {"2nd order excit. force at diff. freq. in x-direc.", "Angular Frequency (rad/s)",
                                     "Amplitude"};
    // The status starts at 9, so that a 0 afterwards shows that the routine has set it.
    int32_t cpx = 1, st = 9;
    float depth = 250.0f;
    RSG2TC(Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
  }
  // One direction pair of NAME as the results-file transfer stores it.
  void pair(std::string_view name, float d1, float d2, float froude, std::vector<float> f1, std::vector<float> re) {
    // The control row must exist already, so control() has to run before this with the same name.
    const int32_t rec = find_named(tab("2TC"), fld("2TC.NAM"), name, 8);
    ASSERT_GT(rec, 0);
    int32_t ierr = 0;
    const int32_t row = new_row(tab("2TD"), ierr);
    ASSERT_GT(row, 0);
    // One element goes to each of the four lists, which keeps them parallel: the new row number
    // has the same position as its directions and speed. Directions are stored in radians, as
    // RSG2TD expects, so 45 degrees goes in as about 0.785.
    dyn_append(tab("2TC"), rec, fld("2TC.DI1"), d1 * kDegToRad);
    dyn_append(tab("2TC"), rec, fld("2TC.DI2"), d2 * kDegToRad);
    dyn_append(tab("2TC"), rec, fld("2TC.FWS"), froude);
    dyn_append(tab("2TC"), rec, fld("2TC.TFD"), row);
    std::vector<float> f2(f1.size()), im(re.size());
    // The second frequency is the first plus 0.1 and the imaginary part is the negated real part.
    // All four columns thus differ, and a mix-up between them would show in the results.
    for (std::size_t i = 0; i < f1.size(); ++i) f2[i] = f1[i] + 0.1f, im[i] = -re[i];
    dyn_store(tab("2TD"), row, fld("2TD.FR1"), f1);
    dyn_store(tab("2TD"), row, fld("2TD.FR2"), f2);
    dyn_store(tab("2TD"), row, fld("2TD.REA"), re);
    dyn_store(tab("2TD"), row, fld("2TD.IMA"), im);
  }
  struct Values {
    int32_t status = 0;
    std::vector<float> f1, f2, re, im;
  };
  // CAP is the size of all four buffers and so the capacity that RSG2TD sees.
  Values get(std::string_view name, float d1, float d2, float froude, std::size_t cap = 2500) {
    Values v;
    v.f1.assign(cap, -1), v.f2.assign(cap, -1), v.re.assign(cap, -1), v.im.assign(cap, -1);
    int32_t n = -5;
    RSG2TD(name, d1, d2, froude, n, v.f1, v.f2, v.re, v.im, v.status);
    // Cuts the buffers to the number returned, so that tests can compare whole vectors and a
    // failed search gives empty ones. The max keeps a negative n from becoming a huge size.
    for (auto* a : {&v.f1, &v.f2, &v.re, &v.im}) a->resize(static_cast<std::size_t>(std::max(n, 0)));
    return v;
  }
};

TEST_F(SecondOrderTest, ControlDataRoundTripAndAMissingName) {
  control("FRCDIF1");
  // The blanks matter: the lengths 16 and 72 tell RSG2TC how wide the fetched texts should be.
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0, st = 9;
  float depth = 0;
  RSG2TC(Access::kGet, "FRCDIF1", type, text, cpx, depth, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(type, fit("EXCIT-FOR-DIF", 16));
  EXPECT_EQ(text[0], fit("2nd order excit. force at diff. freq. in x-direc.", 72));
  EXPECT_EQ(text[2], fit("Amplitude", 72));
  EXPECT_EQ(cpx, 1);
  EXPECT_FLOAT_EQ(depth, 250.0f);
  RSG2TC(Access::kGet, "FRCSUM1", type, text, cpx, depth, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Second order transfer function named FRCSUM1 does not exist."));
  EXPECT_TRUE(saw("No transfer function control data returned"));
  // The same missing name through the data routine, which ends its message with a different second
  // line.
  Values v = get("FRCSUM1", 0, 0, 0);
  EXPECT_EQ(v.status, -1);
  EXPECT_TRUE(v.f1.empty());
  EXPECT_TRUE(saw("No transfer function data returned"));
}

TEST_F(SecondOrderTest, DirectionPairsAndSpeedMatchWithinTheirTolerances) {
  control("MOTDIF3");
  // The second entry has the directions of the first swapped, and the third differs from the first
  // in the Froude number only. Each has its own real parts, so the values returned show which
  // entry was matched.
  pair("MOTDIF3", 45.0f, 90.0f, 0.0f, {0.2f, 0.4f}, {1.0f, 2.0f});
  pair("MOTDIF3", 90.0f, 45.0f, 0.0f, {0.3f}, {5.0f});
  pair("MOTDIF3", 45.0f, 90.0f, 0.1f, {0.6f}, {7.0f});
  struct Case {
    float d1, d2, fr;
    int32_t status;
    std::vector<float> re;
  };
  // The cases bracket the tolerances: a direction may be off by 0.003 degrees but not by 0.01, and
  // a Froude number by 0.0004 but not by 0.001. Other values of these settings could turn the
  // expected results round.
  const Case cases[] = {
      {45.0f, 90.0f, 0.0f, 0, {1.0f, 2.0f}},
      {45.003f, 89.997f, 0.0004f, 0, {1.0f, 2.0f}},  // inside both tolerances
      {45.01f, 90.0f, 0.0f, -1, {}},                  // outside "TOLER DIR DEG"
      {45.0f, 90.01f, 0.0f, -1, {}},
      {45.0f, 90.0f, 0.001f, -1, {}},                 // outside "TOLER FROUDE"
      {90.0f, 45.0f, 0.0f, 0, {5.0f}},                // swapped directions: the other row
      {45.0f, 90.0f, 0.1f, 0, {7.0f}},
      {0.0f, 90.0f, 0.0f, -1, {}},
  };
  for (const Case& c : cases) {
    const Values v = get("MOTDIF3", c.d1, c.d2, c.fr);
    EXPECT_EQ(v.status, c.status) << c.d1 << " " << c.d2 << " " << c.fr;
    EXPECT_EQ(v.re, c.re) << c.d1 << " " << c.d2 << " " << c.fr;
  }
  const Values v = get("MOTDIF3", 45.0f, 90.0f, 0.0f);
  // The remaining columns of the first entry: 0.2 and 0.4 plus 0.1 give 0.3 and 0.5, and 1 and 2
  // come back negated.
  EXPECT_EQ(v.f1, (std::vector<float>{0.2f, 0.4f}));
  EXPECT_EQ(v.f2, (std::vector<float>{0.3f, 0.5f}));
  EXPECT_EQ(v.im, (std::vector<float>{-1.0f, -2.0f}));
  get("MOTDIF3", 10.0f, 20.0f, 0.0f);
  EXPECT_TRUE(saw("Second order transfer function MOTDIF3 for wave directions 10.0"));
  EXPECT_TRUE(saw("does not exist."));
}

TEST_F(SecondOrderTest, ValuesAreCutToTheCallersCapacity) {
  control("FRCSUM2");
  // Three values are stored and the buffers hold two, so the third is dropped and the status stays
  // 0.
  pair("FRCSUM2", 0.0f, 0.0f, 0.0f, {0.1f, 0.2f, 0.3f}, {1, 2, 3});
  const Values v = get("FRCSUM2", 0.0f, 0.0f, 0.0f, 2);
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.re, (std::vector<float>{1, 2}));
}

// --- Workability analyses ------------------------------------------------------------

class WorkabilityTest : public SecondOrderTest {
 protected:
  // Creates the control row only, with no response variables. RSPWAD needs such a row, as its
  // refusal of DIVING shows.
  void analysis(std::string_view name, std::vector<float> dirs) {
    std::string text = "operations";
    std::vector<std::string> sca(dirs.size(), "NSEA");
    std::vector<float> occ(dirs.size(), 0.25f);
    int32_t n = static_cast<int32_t>(dirs.size()), st = 9;
    RSGWAC(Access::kPut, name, text, n, dirs, sca, occ, st);
    ASSERT_EQ(st, 0);
  }
};

TEST_F(WorkabilityTest, ControlDataRoundTripInDegrees) {
  std::vector<float> dirs = {0.0f, 45.0f, 270.0f};
  std::string text = "operations";
  std::vector<std::string> sca = {"NSEA    ", "WSEA    ", "SSEA    "};
  std::vector<float> occ = {0.5f, 0.3f, 0.2f};
  int32_t n = 3, st = 9;
  RSGWAC(Access::kPut, "CRANE", text, n, dirs, sca, occ, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(dirs, (std::vector<float>{0.0f, 45.0f, 270.0f}));  // the caller's directions as they came in
  std::string t(72, ' ');
  // The buffers are longer than the stored lists, so that n alone tells how many elements are
  // valid.
  std::vector<float> d(10, -1), o(10, -1);
  std::vector<std::string> s(10, std::string(8, ' '));
  n = 10;
  RSGWAC(Access::kGet, "CRANE", t, n, d, s, o, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(n, 3);
  // The directions went to radians and back in single precision, so they are compared with a
  // margin and not exactly.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[static_cast<std::size_t>(i)], dirs[static_cast<std::size_t>(i)], 1e-4) << i;
  EXPECT_EQ(s[1], "WSEA    ");
  EXPECT_FLOAT_EQ(o[2], 0.2f);
  EXPECT_EQ(t, fit("operations", 72));
  n = 2;  // a capacity below the stored number
  RSGWAC(Access::kGet, "CRANE", t, n, d, s, o, st);
  EXPECT_EQ(n, 2);
  // The call before has set n to 2, so the capacity must be given again.
  n = 10;
  RSGWAC(Access::kGet, "DIVING", t, n, d, s, o, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Workability analysis named DIVING   does not exist"));
  EXPECT_TRUE(saw("No workability analysis control data returned"));
}

TEST_F(WorkabilityTest, VariablesKeepTheirLevelAndHaveTheirValuesReplaced) {
  analysis("CRANE", {0.0f});
  int32_t n = 3, st = 9;
  const float wam[3] = {0.1f, 0.2f, 0.3f};
  // Three values are stored at level 1.5 and later replaced by two offered with level 99. Reading
  // HEAVE back must give 1.5 and just the two new values, with nothing left of the old three.
  RSPWAD("CRANE", "HEAVE", 1.5f, n, wam, st);
  ASSERT_EQ(st, 0);
  n = 1;
  const float pitch[1] = {9.0f};
  RSPWAD("CRANE", "PITCH", 2.0f, n, pitch, st);
  const float again[2] = {0.7f, 0.8f};
  n = 2;
  RSPWAD("CRANE", "HEAVE", 99.0f, n, again, st);  // stored already: level kept
  ASSERT_EQ(st, 0);
  std::vector<std::string> names(5, std::string(8, ' '));
  // Storing HEAVE a second time must not add a name, so two names are expected from three calls,
  // in the order in which they were first stored.
  n = 5;
  RSGWRV("CRANE", n, names, st);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(names[0], "HEAVE   ");
  EXPECT_EQ(names[1], "PITCH   ");
  float level = 0;
  std::vector<float> v(10, -1);
  n = 10;
  RSGWAD("CRANE", "HEAVE", level, n, v, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(level, 1.5f);
  ASSERT_EQ(n, 2);
  EXPECT_FLOAT_EQ(v[0], 0.7f);
  EXPECT_FLOAT_EQ(v[1], 0.8f);
  // PITCH is second in the lists, so this checks that level and values are both taken from its own
  // position.
  n = 10;
  RSGWAD("CRANE", "PITCH", level, n, v, st);
  EXPECT_FLOAT_EQ(level, 2.0f);
  EXPECT_EQ(n, 1);
  n = 10;
  RSGWAD("CRANE", "ROLL", level, n, v, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(saw("Workability analysis named CRANE    for response"));
  EXPECT_TRUE(saw("variable ROLL     does not exist"));
  EXPECT_TRUE(saw("No workability analysis data returned"));
  // No analysis DIVING was created in this test, so the store is refused and n comes back as 0.
  n = 1;
  RSPWAD("DIVING", "HEAVE", 1.0f, n, wam, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(saw("No workability analysis data stored"));
}

// --- Specific points --------------------------------------------------------------

TEST_F(SecondOrderTest, SpecificPointsAreCreatedOnceAndChangedOnlyWhenTheyExist) {
  const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  int32_t st = 9;
  // Mode 1 creates BOW from a; the second call under the same name offers b and must be refused
  // with status 1.
  RSPSPP(1, "BOW", "bow point", a, st);
  EXPECT_EQ(st, 0);
  RSPSPP(1, "BOW", "other", b, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Specific point named BOW      already exist"));
  EXPECT_TRUE(saw("Creation of specific point terminated"));
  // Mode 2 on an unknown name must not create it, which the failed read of STERN further down
  // confirms.
  RSPSPP(2, "STERN", "stern", b, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Changing the specific point is terminated"));
  std::string text(72, ' ');
  float xyz[3] = {};
  RSGSPP("BOW", text, xyz, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text, fit("bow point", 72));  // the refused creation changed nothing
  EXPECT_EQ(std::vector<float>(xyz, xyz + 3), (std::vector<float>{1, 2, 3}));
  RSGSPP("STERN", text, xyz, st);
  // Reading a missing point gives -1, while the refused writes above gave 1.
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Specific point: STERN    does not exist"));
  // The same name in mode 2 is accepted and replaces both the text and all three coordinates.
  RSPSPP(2, "BOW", "moved", b, st);
  EXPECT_EQ(st, 0);
  RSGSPP("BOW", text, xyz, st);
  EXPECT_EQ(text, fit("moved", 72));
  EXPECT_EQ(std::vector<float>(xyz, xyz + 3), (std::vector<float>{4, 5, 6}));
}

}  // namespace
}  // namespace respdata
