#include "respdata/hydro/hydro.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "festore/params/capture_test_support.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "respdata/access/access_test_support.h"
#include "respdata/bodies/bodies.h"
#include "respdata/hydro/wamit.h"
#include "respdata/hydro/cards_internal.h"
#include "platform/fortio/units.h"
#include <filesystem>
#include <fstream>
#include "tabledb/settings/settings.h"
#include "tools/iface_gen.h"
#include "base/util/tmpdir_test_support.h"

namespace respdata {
namespace {

using iface_gen::Card;
using iface_gen::counted;

constexpr float kPi = 3.14159265f;

// A results file of one body: headings 0 and 90 degrees (radians on the
// file), frequencies 0.5, 1.0 and 1.5 rad/s, result references 1..6.
struct Body {
  std::vector<Card> cards;
  bool with_body = true;
  std::vector<float> headings = {0.0f, kPi / 2};
  std::vector<float> freqs = {1.0f, 0.5f, 1.5f};  // on the file out of order
  int32_t ref(std::size_t h, std::size_t f) const { return static_cast<int32_t>(h * freqs.size() + f + 1); }

  std::vector<Card> build() const {
    std::vector<Card> c = {counted("IDENT", {1, 1, 0, 0}), counted("WGLOBDEF", {9.81f, 1025, 0, 0}),
                           counted("WBODCON", {1, 1, 1, 1, 1, 0})};
    if (with_body) {
      std::vector<float> w(31, 0.0f);
      w[0] = 1;     // first result case (key)
      w[1] = 2.0f;  // characteristic length
      w[5] = 1.0f;
      c.push_back(counted("WBODY", w));
    }
    for (std::size_t h = 0; h < headings.size(); ++h)
      for (std::size_t f = 0; f < freqs.size(); ++f)
        c.push_back(counted("WDRESREF", {static_cast<float>(ref(h, f)), 1, 2, 1, static_cast<float>(h + 1),
                                         headings[h], 2, static_cast<float>(f + 1), freqs[f]}));
    c.push_back(counted("WFKPOINT", {1, 0, 0, 1.0f}));
    c.push_back(counted("WFKPOINT", {2, 0, 0, -1.0f}));
    for (std::size_t h = 0; h < headings.size(); ++h)
      for (std::size_t f = 0; f < freqs.size(); ++f) {
        const float r = static_cast<float>(ref(h, f)), w = freqs[f];
        std::vector<float> motion = {1, r, 1};
        for (int k = 1; k <= 6; ++k) {
          motion.push_back(10.0f * k + w);  // real part
          motion.push_back(-w);             // imaginary part
        }
        c.push_back(counted("W1MOTION", motion));
        for (float point : {1.0f, 2.0f})
          c.push_back(counted("WFLUIDKN", {r, point, 1, 1025 * 9.81f * w, 2 * 1025 * 9.81f, 1, 0, 2, 0, 3, 0}));
        c.push_back(counted("W1PANPRE", {1, r, 1, 0, 1, w, 0, 12, 1}));
        c.push_back(counted("W1PANPRE", {1, r, 2, 0, 1, 2 * w, 0, 1234, 2}));
      }
    // Matrices: body mass, viscous damping, potential damping and added
    // mass at the three frequencies of heading 0, and a coupling mass.
    const auto matrix = [&](float run, float b1, float b2, float ref, float kind, float value) {
      std::vector<float> m = {run, b1, b2, ref, kind};
      for (int i = 0; i < 36; ++i) m.push_back(i % 7 == 0 ? value : 0.0f);
      c.push_back(counted("W1MATRIX", m));
    };
    matrix(1, 1, 1, 0, 11, 5000);
    matrix(2, 1, 1, 0, 22, 7);
    for (std::size_t f = 0; f < freqs.size(); ++f) {
      matrix(3 + 2 * static_cast<float>(f), 1, 1, static_cast<float>(ref(0, f)), 21, 100 * freqs[f]);
      matrix(4 + 2 * static_cast<float>(f), 1, 1, static_cast<float>(ref(0, f)), 12, 1000 * freqs[f]);
    }
    matrix(9, 1, 2, 0, 11, 42);
    c.push_back(counted("IEND", {0}));
    return c;
  }
};

class HydroTest : public testing_support::ResponseDatabaseTest {
 protected:
  festore::test::UnitCapture out{7};
  base::testing_support::ScopedTmpdir tmpdir;  // given back when the case ends
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    tmpdir.set(dir.string());
    festore::set_print_page_writer([](std::string_view) {});
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11};
    const int32_t mdu[3] = {12, 13, 14};
    iface::KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
    ASSERT_EQ(st, 0);
    tabledb::DAINIC("SCRATCH RIF", 30, " ", st);
    const std::vector<float> zeros(10, 0.0f);
    const std::vector<int32_t> izeros(10, 0);
    for (const char* k : {"CHAR LENGTH", "LOWER FREQ", "UPPER FREQ"}) tabledb::DACHRA(k, 10, zeros, 1, st);
    tabledb::DACHIA("FORWARD SPEED", 10, izeros, 1, st);
  }
  void open(const std::vector<Card>& cards, int32_t expect = 0) {
    ASSERT_TRUE(iface_gen::writeKvf(path("body.KVF"), cards));
    int32_t fn = 0, st = 9;
    RSORIF(dir.string() + "/", "body", "KVF", fn, st);
    ASSERT_EQ(st, expect) << out.text();
    EXPECT_EQ(fn, 1);
  }
  int32_t transfer_body(float speed = 0.0f) {
    body_directory();
    const float speeds[1] = {speed};
    const int32_t cases[1] = {1};
    int32_t st = 9;
    RSRBOD("BODY1", "the body", 1, 1, speeds, cases, 9.81f, 1025.0f, 100.0f, st);
    return st;
  }
  float element(std::string_view key) {
    float v[1] = {-99};
    int32_t n = 1, st = 0;
    tabledb::DAGERA(key, 1, current_dir(), n, v, st);
    return v[0];
  }
  struct Values {
    std::vector<float> f, re, im;
    int32_t status = 0;
  };
  Values row(std::string_view name, float dir, float fr = 0.0f) {
    Values r{std::vector<float>(201), std::vector<float>(201), std::vector<float>(201)};
    int32_t n = 0;
    RSGTRD(name, dir, fr, n, r.f, r.re, r.im, r.status);
    r.f.resize(static_cast<std::size_t>(std::max(n, 0)));
    r.re.resize(r.f.size());
    r.im.resize(r.f.size());
    return r;
  }
  int32_t hydro_cards(std::string_view name) {
    int32_t nrec = 0, nref = 0, st = 0;
    int32_t iref[3] = {0, 0, 0};
    iface::GNRC73(name, nrec, iref, nref, st);
    return nrec;
  }
  std::vector<float> matrix(std::string_view code, std::string_view kind, float freq, int32_t& st) {
    std::vector<float> m(36, 0.0f);
    int32_t nr = 6, nc = 6;
    RSGMAT(code, kind, freq, nr, nc, m, st);
    return m;
  }
};

TEST_F(HydroTest, ReferenceListsGiveDistinctHeadingsAndTheFrequenciesOfOne) {
  open(Body{}.build());
  std::vector<int32_t> ids(10);
  std::vector<float> vals(10);
  int32_t n = 0, st = 9;
  RSRHFL("HEAD", 10, n, ids, vals, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(ids[0], 1);
  EXPECT_FLOAT_EQ(vals[1], kPi / 2);
  RSRHFL("FREQ", 2, n, ids, vals, st);
  EXPECT_EQ(st, 1);  // three frequencies do not fit in two
  EXPECT_EQ(n, 2);
  std::vector<int32_t> refs(10);
  RSRREF("HEAD", 2, 10, n, refs, vals, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<int32_t>(refs.begin(), refs.begin() + 3), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_FLOAT_EQ(vals[1], 0.5f);
}

TEST_F(HydroTest, BodyTransferStoresSortedMotionsAndTheBodySettings) {
  open(Body{}.build());
  ASSERT_EQ(transfer_body(), 0) << out.text();
  EXPECT_EQ(element("CHAR LENGTH"), 2.0f);
  EXPECT_EQ(element("LOWER FREQ"), 0.5f);
  EXPECT_EQ(element("UPPER FREQ"), 1.5f);
  int32_t fs[1] = {0}, n = 1, st = 0;
  tabledb::DAGEIA("FORWARD SPEED", 1, current_dir(), n, fs, st);
  EXPECT_EQ(fs[0], -1);  // one case at speed 0
  Values h = row("HEAVE", 90.0f);
  ASSERT_EQ(h.status, 0);
  EXPECT_EQ(h.f, (std::vector<float>{0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(h.re, (std::vector<float>{30.5f, 31.0f, 31.5f}));
  EXPECT_EQ(h.im, (std::vector<float>{-0.5f, -1.0f, -1.5f}));
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
  RSGTRC(Access::kGet, "PITCH", type, text, cpx, depth, st);
  EXPECT_EQ(type.substr(0, 12), "RIGID-MOTION");
  EXPECT_EQ(text[0].substr(0, 32), "Rigid body motion about y-axis  ");
  EXPECT_EQ(text[2].substr(0, 11), "Angle (rad)");
  EXPECT_EQ(depth, 100.0f);
  // Both headings became wave directions of the library.
  std::string ftext(72, ' '), stat(8, ' ');
  float prob = 0;
  RSGFWD(Access::kGet, 90.0f, ftext, prob, stat, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(stat.substr(0, 5), "$NONE");
}

TEST_F(HydroTest, FluidKinematicsAndPanelPressuresAreNamedByPointAndPanel) {
  open(Body{}.build());
  ASSERT_EQ(transfer_body(), 0) << out.text();
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {{"PRES1", true}, {"PRES2", true}, {"PVEL13", true}, {"ELEV1", true},
               {"ELEV2", false}, {"PS1P12", true}, {"P2P1234", true}};
  for (const Case& c : cases) EXPECT_EQ(row(c.name, 0.0f).status == 0, c.exists) << c.name;
  // The elevation is the pressure over rho g.
  Values e = row("ELEV1", 0.0f);
  ASSERT_EQ(e.re.size(), 3u);
  EXPECT_NEAR(e.re[0], 0.5f, 1e-5);
  EXPECT_NEAR(e.im[2], 2.0f, 1e-5);
  Values p = row("P2P1234", 90.0f);
  EXPECT_EQ(p.re, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // The points are specific points of directory 1.
  int32_t st = 0;
  RSSDIR(1, st);
  std::string text(72, ' ');
  float xyz[3];
  RSGSPP("FKPT2", text, xyz, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(xyz[2], -1.0f);
}

TEST_F(HydroTest, WithoutBodyCardTheCharacteristicLengthIsOne) {
  Body b;
  b.with_body = false;
  open(b.build());
  ASSERT_EQ(transfer_body(2.0f), 0) << out.text();
  EXPECT_EQ(element("CHAR LENGTH"), 1.0f);
  int32_t fs[1] = {0}, n = 1, st = 0;
  tabledb::DAGEIA("FORWARD SPEED", 1, current_dir(), n, fs, st);
  EXPECT_EQ(fs[0], 1);
  // Froude number 2 / sqrt(1 x 9.81).
  EXPECT_EQ(row("HEAVE", 0.0f, 2.0f / std::sqrt(9.81f)).status, 0);
}

TEST_F(HydroTest, MatricesAndTheTotalDampingOfOneBody) {
  open(Body{}.build());
  ASSERT_EQ(transfer_body(), 0);
  int32_t st = 9;
  RSRMAT(1, 1, 1, 1, 100.0f, st);
  ASSERT_EQ(st, 0) << out.text();
  std::vector<float> m = matrix("BODYMASS", "BODYMASS", 0.0f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(m[0], 5000.0f);
  m = matrix("ADDMASS", "ADDMASS", 1.5f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(m[7], 1500.0f);
  for (float f : {0.5f, 1.0f, 1.5f}) {
    m = matrix("DAMPING", "DAMPING", f, st);
    EXPECT_EQ(st, 0) << f;
    EXPECT_EQ(m[35], 100 * f + 7) << f;
    EXPECT_EQ(m[1], 0.0f);
  }
}

TEST_F(HydroTest, CouplingMatricesOfTwoBodiesLiveInDirectoryOne) {
  open(Body{}.build());
  ASSERT_EQ(transfer_body(), 0);
  int32_t st = 9;
  RSRMAT(1, 2, 1, 2, 100.0f, st);
  ASSERT_EQ(st, 0);
  std::vector<float> m = matrix(pair_code(1, 2), "BOD", 0.0f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(m[14], 42.0f);
  RSSDIR(1, st);
  const std::vector<float> again = matrix(pair_code(1, 2), "BOD", 0.0f, st);
  EXPECT_EQ(again[14], 42.0f);
}

TEST_F(HydroTest, ShortAndCutCardsAreReportedAndTheStatusFails) {
  std::vector<Card> cards = Body{}.build();
  cards.pop_back();  // no "IEND": the copy ends at the end of the file
  cards.insert(cards.end() - 1, counted("W1MATRIX", {20, 1, 1, 0, 11, 1, 2, 3}));
  cards.insert(cards.end() - 1, counted("W2MDRIFT", std::vector<float>(10005, 1.0f)));
  open(cards);
  EXPECT_TRUE(saw("Card W2MDRIFT is longer than  10000 words and is not transferred"));
  ASSERT_EQ(transfer_body(), 0);
  int32_t st = 0;
  RSRMAT(1, 1, 1, 1, 100.0f, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Card W1MATRIX with key       20 cannot be read"));
  // The good cards were stored all the same.
  std::vector<float> m = matrix("BODYMASS", "BODYMASS", 0.0f, st);
  EXPECT_EQ(m[0], 5000.0f);
}

// A results file with more frequencies at a heading than a transfer
// function holds (300, from 0.01 to 3 rad/s, half of them below 0.3):
// 201 spread over the whole range are read at each heading, each value at
// its own frequency, and the read and the body's text say so.
TEST_F(HydroTest, MoreFrequenciesAtAHeadingThanARowHoldsAreReadOverTheWholeRange) {
  Body b;
  b.freqs.clear();
  for (int i = 1; i <= 150; ++i) b.freqs.push_back(0.002f * static_cast<float>(i));
  for (int i = 1; i <= 150; ++i) b.freqs.push_back(0.3f + 0.018f * static_cast<float>(i));
  open(b.build());
  ASSERT_EQ(transfer_body(), 0) << out.text();
  for (float heading : {0.0f, 90.0f}) {
    const Values v = row("SURGE", heading);
    ASSERT_EQ(v.status, 0);
    ASSERT_EQ(v.f.size(), 201u);
    EXPECT_FLOAT_EQ(v.f.front(), 0.002f);
    EXPECT_FLOAT_EQ(v.f.back(), 3.0f);
    for (std::size_t i = 0; i < v.f.size(); ++i) {
      EXPECT_FLOAT_EQ(v.re[i], 10.0f + v.f[i]);  // the card's value at its own frequency
      EXPECT_FLOAT_EQ(v.im[i], -v.f[i]);
      // No gap wider than the file's widest within 0.3 to 3 rad/s.
      if (i > 0) {
        EXPECT_LE(v.f[i] - v.f[i - 1], 0.0181f);
      }
    }
  }
  EXPECT_TRUE(saw("The results file gives up to 300 frequencies at a heading; a transfer function")) << out.text();
  EXPECT_TRUE(saw("holds at most 201: at each heading 201 of them,"));
  EXPECT_TRUE(saw("spread over its whole range, are read."));
  static TableIds bod("BOD", {"BOD.NAM", "BOD.TEX"});
  ASSERT_TRUE(bod.resolve());
  const int32_t rec = find_named(bod.tab(), bod[0], "BODY1", 16);
  ASSERT_NE(rec, 0);
  bool noted = false;
  for (const std::string& l : get_texts(bod.tab(), rec, bod[1], 10, 72))
    noted = noted || l.find("201 of 300 frequencies read at a heading") != std::string::npos;
  EXPECT_TRUE(noted);
}

TEST_F(HydroTest, SecondOrderCardsGiveSixVariablesAndTheirDirectionPairs) {
  std::vector<Card> cards = Body{}.build();
  cards.pop_back();
  // Second-order references 101, 102: directions (0, 0) at frequency pairs
  // (0.5, 1.0) and (0.5, 0.7); references 103 a pair of other directions.
  const auto ref2 = [&](float r, float a, float b, float f1, float f2) {
    cards.push_back(counted("WDRESREF", {r, 2, 2, 1, 1, a, 2, b, 2, 1, f1, 2, f2}));
  };
  ref2(101, 0, 0, 0.5f, 1.0f);
  ref2(102, 0, 0, 0.5f, 0.7f);
  ref2(103, 0, kPi / 2, 0.6f, 0.6f);
  const auto card = [&](const char* name, float rcase, float ref, float value) {
    std::vector<float> w = {rcase, ref, 1};
    for (int c = 1; c <= 6; ++c) {
      w.push_back(value * c);
      w.push_back(-value);
    }
    cards.push_back(counted(name, w));
  };
  card("W2EXFDIF", 1, 101, 1.0f);
  card("W2EXFDIF", 1, 102, 2.0f);
  card("W2EXFDIF", 1, 103, 3.0f);
  card("W2MOTSUM", 2, 101, 1.0f);  // another result case only
  cards.push_back(counted("IEND", {0}));
  open(cards);
  ASSERT_EQ(transfer_body(), 0) << out.text();
  std::vector<float> f1(100), f2(100), re(100), im(100);
  int32_t n = 0, st = 0;
  RSG2TD("FRCDIF3", 0.0f, 0.0f, 0.0f, n, f1, f2, re, im, st);
  ASSERT_EQ(st, 0) << out.text();
  ASSERT_EQ(n, 2);
  EXPECT_EQ(f2[0], 0.7f);  // ordered by the second frequency
  EXPECT_EQ(re[0], 6.0f);
  EXPECT_EQ(im[1], -1.0f);
  RSG2TD("FRCDIF1", 0.0f, 90.0f, 0.0f, n, f1, f2, re, im, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(n, 1);
  // The motion card has no record of case 1: six control rows, no data.
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
  RSG2TC(Access::kGet, "MOTSUM4", type, text, cpx, depth, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text[0].substr(0, 47), "2nd order ang. motion at sum freq. about x-axis");
  RSG2TD("MOTSUM1", 0.0f, 0.0f, 0.0f, n, f1, f2, re, im, st);
  EXPECT_NE(st, 0);
  // The frequency range covers the second-order frequencies.
  EXPECT_EQ(element("LOWER FREQ"), 0.5f);
}

TEST_F(HydroTest, UnknownExtensionsAndMissingFilesAreRefused) {
  struct Case {
    const char* ext;
    const char* message;
  } cases[] = {{"KVX", "Result file KVX type does not exist"}, {"KVF", "Cannot open Result Interface File"},
               {"KVN", "Cannot open Results Interface File"}};
  for (const Case& c : cases) {
    int32_t fn = 0, st = 0;
    RSORIF(dir.string() + "/", "nosuch", c.ext, fn, st);
    EXPECT_EQ(st, -1) << c.ext;
    EXPECT_TRUE(saw(c.message)) << c.ext;
  }
}

// --- WAMIT runs -----------------------------------------------------------------------

// Files of a WAMIT run written line by line as the manual lays them out.
class WamitTest : public HydroTest {
 protected:
  void SetUp() override {
    HydroTest::SetUp();
    int32_t st = 0;
    for (auto [k, v] : {std::pair{"TOLER DIR DEG", 0.01f}, std::pair{"TOLERANCE FR", 0.001f}})
      if (!tabledb::DACHRC(k, v)) tabledb::DAINRC(k, v, " ", st);
    tabledb::DACHRC("WATER DENSITY", 1025.0f);
    tabledb::DACHRC("GRAVITY", 9.80665f);
    const float l[1] = {7.0f};
    tabledb::DACHRA("CHAR LENGTH", 1, l, 1, st);
  }

 public:
  void file(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream f(path(name));
    for (const auto& l : lines) f << l << '\n';
  }

 protected:
  // Geometry with L = 2 and g = 9.81; headings 0 and 90 degrees, periods
  // 10 and 5 seconds.
  void standard_run() {
    file("run.gdf", {"barge geometry", "  2.0  9.81", " 0 0", " 1"});
    file("run.1", {"  -1.0 3 3 0.9", "   0.0 3 3 0.8", "  10.0 3 3 0.4 0.2", "  10.0 3 5 0.1 0.05",
                   "   5.0 3 3 0.3 0.1", "  10.0 3 9 1.0 1.0"});
    file("run.3", {"  10.0  0.0 5 0.2236 63.4 0.1 0.2", "  10.0 90.0 5 0.1 0.0 0.1 0.0",
                   "   5.0  0.0 5 0.1 0.0 0.1 0.0", "   5.0 90.0 5 0.1 0.0 0.1 0.0", "   0.0  0.0 5 9 9 9 9"});
    file("run.2", {"  10.0  0.0 5 0.7 0.0 0.7 0.0"});
    file("run.4", {"  10.0  0.0 3 0.5 0.0 0.5 0.0", "   5.0  0.0 3 0.2 0.0 0.2 0.0",
                   "  10.0  0.0 5 0.27 -21.8 0.25 -0.1", "  10.0  0.0 7 1.0 0.0 1.0 0.0",
                   "  10.0 90.0 3 0.1 0.0 0.1 0.0", "   5.0 90.0 3 0.1 0.0 0.1 0.0"});
    file("run.8", {"  10.0 0.0 0.0 1 0.3 180.0 -0.3 0.0", "  10.0 0.0 0.0 6 0.05 0.0 0.05 0.0",
                   "  10.0 0.0 90.0 1 5.0 0.0 5.0 0.0"});
  }
  int32_t import(const std::string& name = "RUN") {
    int32_t fn = 0, st = 9;
    RSRWAM(dir.string() + "/", name, fn, st);
    EXPECT_EQ(fn, 1);
    return st;
  }
};

TEST_F(WamitTest, ValuesAreMadeDimensionalAndReadThroughTheBodyTransfer) {
  standard_run();
  ASSERT_EQ(import("run"), 0) << out.text();
  EXPECT_TRUE(saw("Gravity and characteristic length read from WAMIT files."));
  EXPECT_TRUE(saw("The settings GRAVITY and CHAR LENGTH were changed."));
  EXPECT_TRUE(saw("converted. Mode number   9 is skipped"));
  ASSERT_EQ(transfer_body(), 0) << out.text();
  const float w10 = 6.2831855f / 10.0f, w5 = 6.2831855f / 5.0f;
  struct Case {
    const char* name;
    float heading, re, im;
  } cases[] = {
      {"HEAVE", 0.0f, 0.5f, 0.0f},                                  // a / L^0
      {"PITCH", 0.0f, 0.125f, -0.05f},                              // a / L
      {"FORCE5", 0.0f, 0.1f * 1025 * 9.81f * 8, 0.2f * 1025 * 9.81f * 8},  // rho g a L^3, from ".3"
      {"HDRFT1", 0.0f, -0.3f * 1025 * 9.81f * 2, 0.0f},             // rho g a^2 L
      {"HDRFT6", 0.0f, 0.05f * 1025 * 9.81f * 4, 0.0f},             // rho g a^2 L^2
  };
  for (const Case& c : cases) {
    Values v = row(c.name, c.heading);
    ASSERT_EQ(v.status, 0) << c.name;
    ASSERT_FALSE(v.f.empty()) << c.name;
    EXPECT_NEAR(v.f[0], w10, 1e-5) << c.name;
    EXPECT_NEAR(v.re[0], c.re, std::fabs(c.re) * 1e-5 + 1e-6) << c.name;
    EXPECT_NEAR(v.im[0], c.im, std::fabs(c.im) * 1e-5 + 1e-6) << c.name;
  }
  // Both periods and no zero or infinite frequency.
  EXPECT_EQ(row("HEAVE", 0.0f).f.size(), 2u);
  EXPECT_NEAR(row("HEAVE", 0.0f).f[1], w5, 1e-5);
  EXPECT_NE(row("FORCE7", 0.0f).status, 0);
  EXPECT_TRUE(saw("converted. Mode number   7 is skipped"));
  // Added mass rho L^k and damping rho w L^k.
  int32_t st = 9;
  RSRMAT(1, 1, 1, 1, 100.0f, st);
  ASSERT_EQ(st, 0);
  std::vector<float> a = matrix("ADDMASS", "ADDMASS", w10, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(a[2 * 6 + 2], 0.4f * 1025 * 8, 1e-2);
  EXPECT_NEAR(a[4 * 6 + 2], 0.1f * 1025 * 16, 1e-2);
  std::vector<float> b = matrix("POTENTIA", "POTENTIA", w10, st);
  EXPECT_NEAR(b[2 * 6 + 2], 0.2f * 1025 * w10 * 8, 1e-2);
  EXPECT_NEAR(b[4 * 6 + 2], 0.05f * 1025 * w10 * 16, 1e-2);
  b = matrix("POTENTIA", "POTENTIA", w5, st);
  EXPECT_NEAR(b[2 * 6 + 2], 0.1f * 1025 * w5 * 8, 1e-2);
}

TEST_F(WamitTest, TheFileSelectionAndTheGeometryFile) {
  struct Case {
    std::vector<std::string> files;
    int32_t status;
    const char* message;
    bool forces, motions;
  } cases[] = {
      {{"run.3", "run.2", "run.4"}, 0, "Default values for gravity and characteristic length used.", true, true},
      {{"run.4"}, 0, "Now reading results from WAMIT file:", false, true},
      {{"run.2"}, 0, "Now reading results from WAMIT file:", true, false},
      {{"run.1"}, -1, "Transfer of data requires that FORCES or MOTIONS exist", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files[0] + std::to_string(c.files.size()));
    lines.clear();
    for (const char* f : {"run.1", "run.2", "run.3", "run.4"}) std::filesystem::remove(path(f));
    for (const auto& f : c.files) file(f, {"  10.0  0.0 5 0.1 0.0 0.1 0.0", "  10.0  0.0 3 0.1 0.0 0.1 0.0"});
    EXPECT_EQ(import("run"), c.status);
    EXPECT_TRUE(saw(c.message));
    if (c.status != 0) {
      EXPECT_TRUE(saw("Error locating WAMIT results file:"));
      continue;
    }
    EXPECT_EQ(hydro_cards("W1EXFORC") > 0, c.forces);
    EXPECT_EQ(hydro_cards("W1MOTION") > 0, c.motions);
  }
  float l[1] = {0};
  int32_t n = 1, st = 0;
  tabledb::DAGERA("CHAR LENGTH", 1, 1, n, l, st);
  EXPECT_EQ(l[0], 7.0f);  // no geometry file: the setting stays
}

TEST_F(WamitTest, ABadGeometryFileOrFrequencyOutputIsRefused) {
  standard_run();
  file("run.gdf", {"barge geometry", "  2.0  0.0"});
  ASSERT_EQ(import("run"), 0);
  EXPECT_TRUE(saw("The WAMIT geometry file gives no positive gravity and characteristic length:"));
  float g = 0;
  tabledb::DAGERC("GRAVITY", g);
  EXPECT_EQ(g, 9.80665f);
  file("config.wam", {"IPEROUT = 2", "NUMHDR=1"});
  lines.clear();
  EXPECT_EQ(import("run"), -1);
  EXPECT_TRUE(saw("Only periods in seconds (IPEROUT = 1) can be read."));
}

TEST_F(WamitTest, MoreReferencesThanTheCapacityAreRefused) {
  std::vector<std::string> rows;
  // 60 headings at 60 periods and one more pair.
  for (int h = 0; h < 60; ++h)
    for (int p = 0; p < 60; ++p) rows.push_back(std::to_string(2.0 + 0.1 * p) + " " + std::to_string(h) + " 3 1 0 1 0");
  rows.push_back("2.0 75.0 3 1 0 1 0");
  file("run.4", rows);
  EXPECT_EQ(import("run"), -1);
  EXPECT_TRUE(saw("WDRESREF records based on WAMIT files."));
  EXPECT_TRUE(saw("Error detected when transferring"));
  rows.pop_back();
  file("run.4", rows);
  lines.clear();
  EXPECT_EQ(import("run"), 0);
  EXPECT_EQ(hydro_cards("WDRESREF"), 3600);
}

// --- The WAMIT file readers on their own ----------------------------------------------

// RWREFS and RWTRAN on a scratch interface file set up as the import sets
// it up, each WAMIT file written by the case.
class WamitReaderTest : public WamitTest {
 protected:
  void SetUp() override {
    WamitTest::SetUp();
    fresh();
  }
  // A new, empty scratch interface file with the pointer tables of the
  // hydrodynamic cards.
  void fresh() {
    iface::close_interface_files();
    std::string st = "SCRATCH";
    iface::OPEN73(1, "", "", "", st);
    ASSERT_NE(st, "ERROR");
    int32_t pst = 0;
    RSPTBW(pst);
    ASSERT_EQ(pst, 0);
  }
  void TearDown() override {
    platform::fortio::close_unit(36);
    WamitTest::TearDown();
  }
  // RWREFS on unit 36 open on NAME (not opened when NAME is empty).
  int32_t refs(const std::string& name, std::vector<WamitReference>& list, int32_t capacity = 3600,
               float tolerdir = 0.01f, float tolerfr = 0.001f) {
    platform::fortio::close_unit(36);
    if (!name.empty()) {
      platform::fortio::OpenOptions o;
      o.status = platform::fortio::OpenStatus::kOld;
      o.form = platform::fortio::Form::kFormatted;
      EXPECT_EQ(platform::fortio::open_unit(36, path(name), o), 0);
    }
    int32_t n = -7, st = 9;
    RWREFS(36, tolerdir, tolerfr, capacity, n, list, st);
    platform::fortio::close_unit(36);
    EXPECT_EQ(n, static_cast<int32_t>(list.size()));
    current();
    return st;
  }
  // The scratch file current for reading the cards back.
  static void current() {
    int64_t in = 1, out = 1;
    int32_t cst = 0;
    iface::CURF73(in, "KALMIR", out, "KALMIR", 0, cst);
  }
  static std::vector<float> card(std::string_view name, std::initializer_list<int32_t> keys) {
    const hydro::CardWords c = hydro::read_card(name, keys);
    return c.status == 0 ? c.words : std::vector<float>{};
  }
  int32_t transfer(std::vector<int32_t> selected, const std::vector<WamitReference>& list, float tolerdir = 0.01f,
                   float tolerfr = 0.001f) {
    std::vector<int32_t> selection(16, 0);
    for (int32_t k : selected) selection[static_cast<std::size_t>(k - 1)] = 1;
    int32_t st = 9;
    RWTRAN(dir.string() + "/", "run", selection, list, tolerdir, tolerfr, 1025.0f, 9.81f, 2.0f, 1.0f, st);
    current();
    return st;
  }
  std::string said() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
};

constexpr float kW10 = 6.2831855f / 10.0f, kW5 = 6.2831855f / 5.0f;

TEST_F(WamitReaderTest, ReferencesOfTheHeadingsAndPeriodsOfAResultsFile) {
  struct Ref {
    float heading, omega;
  };
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int32_t status;
    std::vector<Ref> expect;
    std::vector<const char*> messages;
  } cases[] = {
      {"title, blank line and CR line ends",
       {"  WAMIT run of a barge", "  10.0  0.0 3 0.5 0.0 0.5 0.0\r", "", "  10.0  0.0 5 0.5 0.0 0.5 0.0",
        "  10.0 90.0 3 0.5 0.0 0.5 0.0", "   5.0  0.0 3 0.5 0.0 0.5 0.0", "   5.0 90.0 1 0.5 0.0 0.5 0.0"},
       0,
       {{0, kW10}, {90, kW10}, {0, kW5}, {90, kW5}},
       {}},
      // Fortran writes a three-digit exponent without its E; D exponents too.
      {"exponents without E and D exponents", {"  0.1E+02  0.0 3 0.5 0.0 0.5-100 1.0D-01"}, 0, {{0, kW10}}, {}},
      {"merged within the tolerances",
       {"  10.0  0.0 3 1 0 1 0", "  10.0001  0.005 3 1 0 1 0", "  10.0 0.02 3 1 0 1 0"},
       0,
       {{0, kW10}, {0.02f, kW10}},
       {}},
      // Period -1 is zero frequency, period 0 infinite frequency: neither
      // becomes a reference, and no frequency is infinite or negative.
      {"periods of zero and infinite frequency",
       {"  -1.0  0.0 3 1 0 1 0", "   0.0  0.0 3 1 0 1 0", "  10.0  0.0 3 1 0 1 0"},
       0,
       {{0, kW10}},
       {}},
      {"modes of further bodies",
       {"  10.0  0.0 7 1 0 1 0", "  5.0  0.0 3 1 0 1 0"},
       0,
       {{0, kW5}},
       {"converted. Mode number   7 is skipped"}},
      {"a bad number",
       {"  10.0  0.0 3 0.5 0.0 0.5 0.0", "   5.0  0.0 3 0.5 0.0 0.5x 0.0"},
       -1,
       {},
       {"holds no row of numbers at line", "   5.0  0.0 3 0.5 0.0 0.5x 0.0", "Error detected when establishing",
        "WDRESREF records based on WAMIT files.", "The operation has been aborted."}},
      {"a file cut in its last row",
       {"  10.0  0.0 3 0.5 0.0 0.5 0.0", "   5.0  0.0 3 0.5"},
       -1,
       {},
       {"holds too few numbers at line", "WDRESREF records based on WAMIT files."}},
      {"no rows", {"  WAMIT run of a barge"}, -1, {}, {"gives no wave heading and period", "Error detected when establishing"}},
      {"a value that is not finite", {"  10.0  0.0 3 0.5 0.0 nan 0.0"}, -1, {}, {"holds no row of numbers at line"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    fresh();
    file("case.3", c.rows);
    std::vector<WamitReference> list = {{9, 9, 9}};
    ASSERT_EQ(refs("case.3", list), c.status) << said();
    ASSERT_EQ(list.size(), c.expect.size()) << said();
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].ref, static_cast<int32_t>(i + 1));
      EXPECT_NEAR(list[i].heading, c.expect[i].heading, 1e-6);
      EXPECT_NEAR(list[i].omega, c.expect[i].omega, 1e-6);
      EXPECT_TRUE(std::isfinite(list[i].omega) && list[i].omega > 0.0f);
      // The card: reference, first order, two groups, the heading (radians)
      // and the angular frequency.
      const std::vector<float> w = card("WDRESREF", {list[i].ref});
      ASSERT_EQ(w.size(), 10u);
      EXPECT_EQ(w[1], static_cast<float>(list[i].ref));
      EXPECT_EQ(w[2], 1.0f);
      EXPECT_EQ(w[3], 2.0f);
      EXPECT_EQ(w[4], 1.0f);
      EXPECT_NEAR(w[6], c.expect[i].heading * 0.017453292f, 1e-6);
      EXPECT_EQ(w[7], 2.0f);
      EXPECT_NEAR(w[9], c.expect[i].omega, 1e-6);
    }
    if (c.status != 0) {
      EXPECT_EQ(hydro_cards("WDRESREF"), 0);
      EXPECT_TRUE(saw(path("case.3"))) << said();  // the file is named
    }
    for (const char* m : c.messages) EXPECT_TRUE(saw(m)) << m << "\n" << said();
  }
}

TEST_F(WamitReaderTest, ReferencesFromAUnitThatIsNotOpenOrBeyondTheCapacity) {
  std::vector<WamitReference> list;
  EXPECT_EQ(refs("", list), -1);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(saw("cannot be read at line")) << said();
  lines.clear();
  file("run.3", {"10.0 0.0 3 1 0 1 0", "10.0 90.0 3 1 0 1 0", "5.0 0.0 3 1 0 1 0"});
  EXPECT_EQ(refs("run.3", list, 2), -1);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(saw("WDRESREF records based on WAMIT files."));
  EXPECT_EQ(refs("run.3", list, 3), 0);
  EXPECT_EQ(list.size(), 3u);
}

// Each kind of file that RWTRAN reads, with the card it writes and the
// values made dimensional (rho 1025, g 9.81, L 2, amplitude 1).
TEST_F(WamitReaderTest, EachKindOfFileGivesItsCards) {
  file("run.3", {"  10.0  0.0 1 0.3 0 0.3 0.1", "  10.0  0.0 5 0.2 0 0.2 -0.1", "   5.0  0.0 1 0.3 0 0.7 0.0"});
  std::vector<WamitReference> list;
  ASSERT_EQ(refs("run.3", list), 0);
  ASSERT_EQ(list.size(), 2u);  // 10 s is reference 1, 5 s reference 2
  const float rg = 1025.0f * 9.81f;
  file("run.2", {"  10.0  0.0 1 9 0 9 9"});
  file("run.1", {"  -1.0 1 1 0.9", "   0.0 1 1 0.8", "  10.0 1 1 0.4 0.2", "  10.0 1 5 0.1 0.05",
                 "   5.0 1 1 0.3 0.1"});
  file("run.4", {"  10.0  0.0 3 0.5 0 0.5 -0.25", "  10.0  0.0 4 0.1 0 0.1 0.0"});
  file("run.8", {"  10.0 0.0 0.0 2 0.3 0 -0.3 0.0", "  10.0 0.0 90.0 1 5.0 0 5.0 0.0"});
  file("run.9", {"  10.0 0.0 0.0 3 0.2 0 0.2 0.0", "  10.0 0.0 0.0 4 0.1 0 0.1 0.0"});
  file("run.7", {"  10.0 0.0 0.0 3 7 0 7 0.0"});
  ASSERT_EQ(transfer({1, 2, 3, 4, 7, 8, 9}, list), 0) << said();
  EXPECT_TRUE(saw("Now reading results from WAMIT file:"));
  struct Case {
    const char* card;
    std::vector<int32_t> keys;
    std::size_t word;  // 1-based
    float value;
  } cases[] = {
      // Exciting forces from ".3" (".2" is passed over): rho g a L^2 and
      // rho g a L^3; the complex flag at word 4.
      {"W1EXFORC", {1, 1}, 4, 1.0f},
      {"W1EXFORC", {1, 1}, 5, 0.3f * rg * 4},
      {"W1EXFORC", {1, 1}, 6, 0.1f * rg * 4},
      {"W1EXFORC", {1, 1}, 13, 0.2f * rg * 8},
      {"W1EXFORC", {1, 1}, 14, -0.1f * rg * 8},
      {"W1EXFORC", {1, 2}, 5, 0.7f * rg * 4},
      // Motions: a, and a / L for rotations.
      {"W1MOTION", {1, 1}, 9, 0.5f},
      {"W1MOTION", {1, 1}, 10, -0.25f},
      {"W1MOTION", {1, 1}, 11, 0.05f},
      // Horizontal mean drift of one heading: rho g a^2 L (modes 1, 2, 6).
      {"W2HDRIFT", {1, 1}, 4, 0.0f},
      {"W2HDRIFT", {1, 1}, 5, -0.3f * rg * 2},
      // Mean drift from ".9" (not ".7"): rho g a^2 L, rho g a^2 L^2.
      {"W2MDRIFT", {1, 1}, 6, 0.2f * rg * 2},
      {"W2MDRIFT", {1, 1}, 7, 0.1f * rg * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " word " + std::to_string(c.word));
    const std::vector<float> w = c.keys.size() == 2 ? card(c.card, {c.keys[0], c.keys[1]}) : card(c.card, {c.keys[0]});
    ASSERT_GE(w.size(), c.word) << said();
    EXPECT_NEAR(w[c.word - 1], c.value, std::fabs(c.value) * 1e-5f + 1e-6f);
  }
  EXPECT_TRUE(card("W1MOTION", {1, 2}).empty());  // no motion row at 5 s
  // Added mass rho L^k and damping rho w L^k per reference of the
  // frequency; the rows at zero and infinite frequency are not cards.
  EXPECT_EQ(hydro_cards("W1MATRIX"), 4);
  const std::vector<float> a = card("W1MATRIX", {1});
  ASSERT_EQ(a.size(), 42u);
  EXPECT_EQ(a[4], 1.0f);   // word 5: reference of 10 s
  EXPECT_EQ(a[5], 12.0f);  // word 6: added mass
  EXPECT_NEAR(a[6], 0.4f * 1025 * 8, 1e-2);
  EXPECT_NEAR(a[6 + 4 * 6], 0.1f * 1025 * 16, 1e-2);  // (1,5): column 5
  const std::vector<float> b = card("W1MATRIX", {2});
  ASSERT_EQ(b.size(), 42u);
  EXPECT_EQ(b[5], 21.0f);
  EXPECT_NEAR(b[6], 0.2f * 1025 * kW10 * 8, 1e-2);
  for (int32_t k = 1; k <= 4; ++k)
    for (float x : card("W1MATRIX", {k})) EXPECT_TRUE(std::isfinite(x)) << k;
  EXPECT_TRUE(saw("rows at zero or infinite frequency (period -1 or 0) of WAMIT file")) << said();
  EXPECT_TRUE(saw("rows of mean drift between two different headings are not transferred")) << said();
}

TEST_F(WamitReaderTest, SelectionMissingFilesAndUnreadableRows) {
  file("run.3", {"  10.0  0.0 1 0.3 0 0.3 0.1"});
  std::vector<WamitReference> list;
  ASSERT_EQ(refs("run.3", list), 0);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::vector<int32_t> selected;
    int32_t status;
    const char* message;
    const char* card;
    bool written;
  } cases[] = {
      {"a selected file that is not there", {}, {1, 4, 5, 6, 7, 8, 9}, 0, nullptr, "W1MOTION", false},
      {"a file not selected", {{"run.4", {"10.0 0.0 1 1 0 1 0"}}}, {1}, 0, nullptr, "W1MOTION", false},
      {"a selected file", {{"run.4", {"10.0 0.0 1 1 0 1 0"}}}, {4}, 0, "Now reading results from WAMIT file:",
       "W1MOTION", true},
      {"a bad number", {{"run.4", {"10.0 0.0 1 1 0 1 0", "10.0 0.0 2 1 0 1.0.0 0"}}}, {4}, -1,
       "holds no row of numbers at line", "W1MOTION", false},
      {"a row cut short", {{"run.1", {"10.0 1 1 0.4 0.2", "10.0 1 2 0.4"}}}, {1}, -1, "holds too few numbers at line",
       "W1MATRIX", false},
      {"pressures on the body", {{"run.5p", {"10.0 0.0 1 1 0 1 0"}}}, {5}, 0, "Now reading results from WAMIT file:",
       "W1PANPRE", true},
      {"pressures on the body not selected", {{"run.5p", {"10.0 0.0 1 1 0 1 0"}}}, {6}, 0, nullptr, "W1PANPRE", false},
      {"velocities at field points", {{"run.6vx", {"10.0 0.0 1 1 0 1 0"}}}, {6}, 0,
       "Now reading results from WAMIT file:", "WFLUIDKN", true},
      {"velocities on the body", {{"run.5vx", {"10.0 0.0 1 1 0 1 0"}}}, {5}, 0,
       "is not transferred: the fluid velocity on the body has no result card", "W1PANPRE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    for (const char* f : {"run.1", "run.4", "run.5p", "run.5vx", "run.6vx"}) std::filesystem::remove(path(f));
    for (const auto& [name, rows] : c.files) file(name, rows);
    const int32_t before = hydro_cards(c.card);
    EXPECT_EQ(transfer(c.selected, list), c.status) << said();
    if (c.message) {
      EXPECT_TRUE(saw(c.message)) << said();
    }
    EXPECT_EQ(hydro_cards(c.card) > before, c.written);
  }
}

// --- Pressures and fluid velocities with their points -----------------------------------

// A run with pressures on two panels and pressures and velocities at two
// field points, laid out as WAMIT writes them: the panels in the geometry
// file (a square at z = -1 with its centroid at (1, 1); a triangle, its
// last vertex repeated, with its centroid at (1, 1) at z = -2), the field
// points at the end of the force control file (one on the free surface,
// one below it). References: 0 degrees at 10 s (1), 90 degrees at 10 s (2),
// 0 degrees at 5 s (3).
void pressure_files(WamitTest& t) {
  t.file("run.gdf", {"barge panels", "  2.0  9.81      ULEN GRAV", "  0  0          ISX ISY", "  2              NPAN",
                     "  0 0 -1   2 0 -1   2 2 -1   0 2 -1", "  0 0 -2", "  3 0 -2", "  0 3 -2", "  0 3 -2"});
  t.file("run.frc", {"barge forces", " 1 0 1 0 1 1 0 0 0   IOPTN", " 0.0  VCG", " 1 0 0", " 0 1 0", " 0 0 1",
                     " 0    NBETAH", " 2    NFIELD", "  5.0  0.0  0.0", "  0.0  5.0 -3.0"});
  t.file("run.3", {"  10.0  0.0 1 0.3 0 0.3 0.1", "  10.0 90.0 1 0.3 0 0.3 0.1", "   5.0  0.0 1 0.3 0 0.3 0.1"});
  t.file("run.5p", {"  10.0  0.0 1 0.559 -26.6 0.5 -0.25", "  10.0  0.0 2 0.316 18.4 0.3 0.1",
                    "   5.0  0.0 1 0.2 0.0 0.2 0.0", "  10.0 90.0 1 0.1 0.0 0.1 0.0", "  10.0 90.0 2 1.0 0.0 1.0 0.0"});
  t.file("run.6p", {"  10.0  0.0 1 0.906 6.3 0.9 0.1", "  10.0  0.0 2 0.4 0.0 0.4 0.0"});
  t.file("run.6vx", {"  10.0  0.0 1 1.118 -26.6 1.0 -0.5", "  10.0  0.0 2 0.1 0.0 0.1 0.0"});
  t.file("run.6vy", {"  10.0  0.0 1 0.2 0.0 0.2 0.0", "  10.0  0.0 2 0.1 0.0 0.1 0.0"});
  t.file("run.6vz", {"  10.0  0.0 1 0.0 0.0 0.0 0.0", "  10.0  0.0 2 0.424 45.0 0.3 0.3"});
}

constexpr float kRg = 1025.0f * 9.81f;  // rho g A of the readers' cases

struct Word {
  const char* card;
  std::vector<int32_t> keys;
  std::size_t word;  // 1-based
  float value;
};

std::vector<float> card_words(std::string_view name, const std::vector<int32_t>& k) {
  const hydro::CardWords c = k.size() == 1   ? hydro::read_card(name, {k[0]})
                             : k.size() == 2 ? hydro::read_card(name, {k[0], k[1]})
                                             : hydro::read_card(name, {k[0], k[1], k[2]});
  return c.status == 0 ? c.words : std::vector<float>{};
}

void expect_words(const std::vector<Word>& words) {
  for (const Word& w : words) {
    std::string keys;
    for (int32_t k : w.keys) keys += " " + std::to_string(k);
    SCOPED_TRACE(std::string(w.card) + keys + " word " + std::to_string(w.word));
    const std::vector<float> got = card_words(w.card, w.keys);
    ASSERT_GE(got.size(), w.word);
    EXPECT_NEAR(got[w.word - 1], w.value, std::fabs(w.value) * 1e-5f + 1e-6f);
  }
}

TEST_F(WamitReaderTest, PressuresAndVelocitiesWithTheirPoints) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;  // beside or instead of the run's
    std::vector<std::string> removed;
    std::vector<Word> words;
    std::vector<std::pair<const char*, int32_t>> counts;
  } cases[] = {
      {"the files of a current run",
       {},
       {},
       {// Panel 1 at 0 degrees, 10 s: case 1, reference 1, running number 1,
        // complex, rho g A p, panel number 1 on part 1, its centroid.
        {"W1PANPRE", {1, 1, 1}, 6, 1.0f},
        {"W1PANPRE", {1, 1, 1}, 7, 0.5f * kRg},
        {"W1PANPRE", {1, 1, 1}, 8, -0.25f * kRg},
        {"W1PANPRE", {1, 1, 1}, 9, 1.0f},
        {"W1PANPRE", {1, 1, 1}, 10, 1.0f},
        {"W1PANPRE", {1, 1, 1}, 11, 1.0f},
        {"W1PANPRE", {1, 1, 1}, 12, 1.0f},
        {"W1PANPRE", {1, 1, 1}, 13, -1.0f},
        // The triangle's centroid is its area's, not its vertices' mean.
        {"W1PANPRE", {1, 1, 2}, 9, 2.0f},
        {"W1PANPRE", {1, 1, 2}, 11, 1.0f},
        {"W1PANPRE", {1, 1, 2}, 12, 1.0f},
        {"W1PANPRE", {1, 1, 2}, 13, -2.0f},
        {"W1PANPRE", {1, 3, 1}, 7, 0.2f * kRg},
        {"W1PANPRE", {1, 2, 2}, 7, 1.0f * kRg},
        // Field points: the coordinates, then per reference the pressure and
        // the velocity (omega A times the value) in x, y, z.
        {"WFKPOINT", {1}, 3, 5.0f},
        {"WFKPOINT", {1}, 5, 0.0f},
        {"WFKPOINT", {2}, 4, 5.0f},
        {"WFKPOINT", {2}, 5, -3.0f},
        {"WFLUIDKN", {1, 1}, 4, 1.0f},
        {"WFLUIDKN", {1, 1}, 5, 0.9f * kRg},
        {"WFLUIDKN", {1, 1}, 6, 0.1f * kRg},
        {"WFLUIDKN", {1, 1}, 7, 1.0f * kW10},
        {"WFLUIDKN", {1, 1}, 8, -0.5f * kW10},
        {"WFLUIDKN", {1, 1}, 9, 0.2f * kW10},
        {"WFLUIDKN", {1, 2}, 5, 0.4f * kRg},
        {"WFLUIDKN", {1, 2}, 11, 0.3f * kW10},
        {"WFLUIDKN", {1, 2}, 12, 0.3f * kW10}},
       {{"W1PANPRE", 5}, {"WFKPOINT", 2}, {"WFLUIDKN", 2}}},
      {"the files of an older run: pressures of panels and field points in one file, the velocity in another",
       {{"run.5", {"  10.0  0.0 1 0.5 0 0.5 -0.25", "  10.0  0.0 2 0.3 0 0.3 0.1", "  10.0  0.0 3 0.7 0 0.7 0.0"}},
        {"run.6", {"  10.0  0.0 1  1 0 1 0  2 0 2 0  3 0 3 -1"}}},
       {"run.5p", "run.6p", "run.6vx", "run.6vy", "run.6vz"},
       {{"W1PANPRE", {1, 1, 2}, 7, 0.3f * kRg},
        {"W1PANPRE", {1, 1, 2}, 13, -2.0f},
        {"WFLUIDKN", {1, 1}, 5, 0.7f * kRg},
        {"WFLUIDKN", {1, 1}, 7, 1.0f * kW10},
        {"WFLUIDKN", {1, 1}, 9, 2.0f * kW10},
        {"WFLUIDKN", {1, 1}, 11, 3.0f * kW10},
        {"WFLUIDKN", {1, 1}, 12, -1.0f * kW10},
        {"WFKPOINT", {1}, 3, 5.0f}},
       {{"W1PANPRE", 2}, {"WFKPOINT", 1}, {"WFLUIDKN", 1}}},
      {"the force control file named by fnames.wam",
       {{"fnames.wam", {"run.gdf", "run.pot", "other.frc"}},
        {"other.frc", {"other forces", " 1 0 1 0 1 1 0 0 0", " 0.0", " 1 0 0", " 0 1 0", " 0 0 1", " 0", " 2",
                       " 7 0 0", " 8 0 -1"}}},
       {"run.frc"},
       {{"WFKPOINT", {1}, 3, 7.0f}, {"WFKPOINT", {2}, 3, 8.0f}},
       {{"WFKPOINT", 2}, {"WFLUIDKN", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    fresh();
    pressure_files(*this);
    for (const std::string& f : c.removed) std::filesystem::remove(path(f));
    for (const auto& [name, rows] : c.files) file(name, rows);
    std::vector<WamitReference> list;
    ASSERT_EQ(refs("run.3", list), 0);
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(transfer({3, 5, 6}, list), 0) << said();
    expect_words(c.words);
    for (const auto& [name, n] : c.counts) EXPECT_EQ(hydro_cards(name), n) << name;
    EXPECT_FALSE(saw("No coordinates were found")) << said();
    for (const char* f : {"run.gdf", "run.frc", "fnames.wam", "other.frc", "run.5", "run.6"}) std::filesystem::remove(path(f));
  }
}

// A point whose coordinates are not found is reported once, with the file
// looked in, and its values are transferred all the same.
TEST_F(WamitReaderTest, PointsWithoutCoordinatesAreNamedOnceAndTransferred) {
  struct Case {
    const char* what;
    std::string file;  // replaced (empty rows: removed)
    std::vector<std::string> rows;
    const char* looked;  // the file named
    const char* kind;
    std::vector<std::pair<const char*, int32_t>> counts;
    std::size_t panel_words;  // of W1PANPRE (1, 1, 1)
  } cases[] = {
      {"no geometry file", "run.gdf", {}, "run.GDF", "WAMIT panels", {{"W1PANPRE", 5}, {"WFKPOINT", 2}}, 10},
      {"a higher-order geometry", "run.gdf", {"patches", " 2.0 9.81", " 0 0", " 2 1"}, "run.gdf", "WAMIT panels",
       {{"W1PANPRE", 5}, {"WFKPOINT", 2}}, 10},
      {"a geometry file cut short", "run.gdf", {"panels", " 2.0 9.81", " 0 0", " 2", " 0 0 -1 2 0 -1 2 2 -1 0 2 -1", " 0 0"},
       "run.gdf", "WAMIT panels", {{"W1PANPRE", 5}}, 10},
      {"no force control file", "run.frc", {}, "run.frc", "WAMIT field points", {{"WFKPOINT", 0}, {"WFLUIDKN", 2}}, 13},
      {"fewer field points than values", "run.frc", {"forces", " 1 0 1 0 1 1 0 0 0", " 0", " 1", " 5 0 0"}, "run.frc",
       "WAMIT field points", {{"WFKPOINT", 1}, {"WFLUIDKN", 2}}, 13},
      {"no field-point list at the end", "run.frc", {"forces", " 1 0 1 0 1 1 0 0 0", " 0", " 2", " 5 0 0", " 2"},
       "run.frc", "WAMIT field points", {{"WFKPOINT", 0}, {"WFLUIDKN", 2}}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    fresh();
    pressure_files(*this);
    if (c.rows.empty())
      std::filesystem::remove(path(c.file));
    else
      file(c.file, c.rows);
    std::vector<WamitReference> list;
    ASSERT_EQ(refs("run.3", list), 0);
    ASSERT_EQ(transfer({3, 5, 6}, list), 0) << said();
    int32_t told = 0;
    for (const auto& l : lines) told += l.find("No coordinates were found") != std::string::npos;
    EXPECT_EQ(told, 1) << said();
    EXPECT_TRUE(saw(c.kind)) << said();
    EXPECT_TRUE(saw(path(c.looked))) << said();
    EXPECT_TRUE(saw("Their values are transferred without their points.")) << said();
    for (const auto& [name, n] : c.counts) EXPECT_EQ(hydro_cards(name), n) << name;
    EXPECT_EQ(card_words("W1PANPRE", {1, 1, 1}).size(), c.panel_words);
  }
}

// The references within the tolerances on direction and frequency: the
// rows at 0, 0.4 and 1 degree at 10 s and at 0 degrees at 10.05 s; the
// card gives each reference its direction and frequency number.
TEST_F(WamitReaderTest, ReferencesMergeWithinTheTolerancesGiven) {
  const float w1005 = 6.2831855f / 10.05f;
  struct Ref {
    float heading, omega, dir, freq;
  };
  struct Case {
    float tolerdir, tolerfr;
    std::vector<Ref> expect;
  } cases[] = {
      {0.01f, 0.001f, {{0, kW10, 1, 1}, {0.4f, kW10, 2, 1}, {1, kW10, 3, 1}, {0, w1005, 1, 2}}},
      {0.5f, 0.001f, {{0, kW10, 1, 1}, {1, kW10, 2, 1}, {0, w1005, 1, 2}}},
      {0.01f, 0.005f, {{0, kW10, 1, 1}, {0.4f, kW10, 2, 1}, {1, kW10, 3, 1}}},
      {2.0f, 0.005f, {{0, kW10, 1, 1}}},
  };
  file("run.4", {"  10.0  0.0 3 1 0 1 0", "  10.0  0.4 3 1 0 1 0", "  10.0  1.0 3 1 0 1 0", "  10.05 0.0 3 1 0 1 0"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tolerdir) + " " + std::to_string(c.tolerfr));
    fresh();
    std::vector<WamitReference> list;
    ASSERT_EQ(refs("run.4", list, 3600, c.tolerdir, c.tolerfr), 0) << said();
    ASSERT_EQ(list.size(), c.expect.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_NEAR(list[i].heading, c.expect[i].heading, 1e-6);
      EXPECT_NEAR(list[i].omega, c.expect[i].omega, 1e-6);
      const std::vector<float> w = card_words("WDRESREF", {list[i].ref});
      ASSERT_EQ(w.size(), 10u);
      EXPECT_EQ(w[5], c.expect[i].dir);
      EXPECT_EQ(w[8], c.expect[i].freq);
    }
    // A motion row within the tolerances of a reference is converted
    // under it: at the widest, every row meets reference 1.
    ASSERT_EQ(transfer({4}, list, c.tolerdir, c.tolerfr), 0) << said();
    EXPECT_EQ(hydro_cards("W1MOTION"), static_cast<int32_t>(c.expect.size()));
  }
}

// The files of a run that RWTRAN reads, each alone and all together, and a
// damaged line in any one of them: a failing status, the file and line
// named, and no result card of the transfer written.
TEST_F(WamitReaderTest, EachFileAloneTogetherAndADamagedLine) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> good = {
      {"run.1", {"  10.0 1 1 0.4 0.2"}},
      {"run.3", {"  10.0  0.0 1 0.3 0 0.3 0.1"}},
      {"run.4", {"  10.0  0.0 3 0.5 0 0.5 0.0"}},
      {"run.5p", {"  10.0  0.0 1 0.5 0 0.5 0.0"}},
      {"run.6p", {"  10.0  0.0 1 0.5 0 0.5 0.0"}},
      {"run.8", {"  10.0 0.0 0.0 1 0.3 0 0.3 0.0"}},
      {"run.9", {"  10.0 0.0 0.0 3 0.2 0 0.2 0.0"}},
  };
  const std::pair<const char*, const char*> made[] = {{"run.1", "W1MATRIX"}, {"run.3", "W1EXFORC"},
                                                       {"run.4", "W1MOTION"}, {"run.5p", "W1PANPRE"},
                                                       {"run.6p", "WFLUIDKN"}, {"run.8", "W2HDRIFT"},
                                                       {"run.9", "W2MDRIFT"}};
  const auto cards_of = [&](const std::string& f) {
    for (const auto& [file, card] : made)
      if (f == file) return hydro_cards(card);
    return -1;
  };
  file("refs.3", {"  10.0  0.0 1 0.3 0 0.3 0.1"});
  struct Case {
    std::vector<std::string> present;
    std::string damaged;  // a second line that is not a row of numbers
  };
  std::vector<Case> cases;
  for (const auto& [f, rows] : good) cases.push_back({{f}, ""});
  std::vector<std::string> all;
  for (const auto& [f, rows] : good) all.push_back(f);
  cases.push_back({all, ""});
  for (const auto& [f, rows] : good) cases.push_back({all, f});
  for (const Case& c : cases) {
    SCOPED_TRACE((c.present.size() == 1 ? c.present[0] : std::string("all")) + " damaged " + c.damaged);
    lines.clear();
    for (const auto& [f, rows] : good) std::filesystem::remove(path(f));
    for (const auto& [f, rows] : good) {
      if (std::find(c.present.begin(), c.present.end(), f) == c.present.end()) continue;
      std::vector<std::string> r = rows;
      if (f == c.damaged) r.push_back("  10.0  0.0 2 0.5 0 0.5 O.0");
      file(f, r);
    }
    fresh();
    std::vector<WamitReference> list;
    ASSERT_EQ(refs("refs.3", list), 0);
    ASSERT_EQ(list.size(), 1u);
    const int32_t st = transfer({1, 3, 4, 5, 6, 7, 8, 9}, list);
    if (!c.damaged.empty()) {
      EXPECT_EQ(st, -1);
      EXPECT_TRUE(saw(path(c.damaged))) << said();
      EXPECT_TRUE(saw("holds no row of numbers at line      2:")) << said();
      for (const auto& [f, card] : made) EXPECT_EQ(hydro_cards(card), 0) << card;
      continue;
    }
    EXPECT_EQ(st, 0) << said();
    for (const auto& [f, card] : made) {
      const bool there = std::find(c.present.begin(), c.present.end(), f) != c.present.end();
      EXPECT_EQ(cards_of(f) > 0, there) << card;
    }
  }
}

// After the import of such a run the body transfer gives the pressures and
// velocities their variables and the points their specific points.
TEST_F(WamitTest, PressuresAndVelocitiesReachTheBodyWithTheirPoints) {
  pressure_files(*this);
  ASSERT_EQ(import("run"), 0) << out.text();
  ASSERT_EQ(transfer_body(), 0) << out.text();
  const float rg = 1025.0f * 9.81f;
  struct Case {
    const char* name;
    float heading;
    std::size_t at;  // frequency, ascending
    float re, im;
  } cases[] = {
      {"PRES1", 0.0f, 0, 0.9f * rg, 0.1f * rg},
      {"PVEL11", 0.0f, 0, 1.0f * kW10, -0.5f * kW10},
      {"PVEL23", 0.0f, 0, 0.3f * kW10, 0.3f * kW10},
      {"ELEV1", 0.0f, 0, 0.9f, 0.1f},  // the pressure over rho g
      {"PS1P1", 0.0f, 0, 0.5f * rg, -0.25f * rg},  // 10 s, the lower frequency
      {"PS1P1", 0.0f, 1, 0.2f * rg, 0.0f},
      {"PS1P2", 90.0f, 0, 1.0f * rg, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values v = row(c.name, c.heading);
    ASSERT_EQ(v.status, 0);
    ASSERT_GT(v.f.size(), c.at);
    EXPECT_NEAR(v.re[c.at], c.re, std::fabs(c.re) * 1e-5f + 1e-6f);
    EXPECT_NEAR(v.im[c.at], c.im, std::fabs(c.im) * 1e-5f + 1e-6f);
  }
  EXPECT_NE(row("ELEV2", 0.0f).status, 0);  // below the free surface
  int32_t st = 0;
  RSSDIR(1, st);
  struct Point {
    const char* name;
    float x, y, z;
  } points[] = {{"FKPT1", 5, 0, 0}, {"FKPT2", 0, 5, -3}, {"PS1P1", 1, 1, -1}, {"PS1P2", 1, 1, -2}};
  for (const Point& p : points) {
    std::string text(72, ' ');
    float xyz[3] = {-9, -9, -9};
    RSGSPP(p.name, text, xyz, st);
    EXPECT_EQ(st, 0) << p.name;
    EXPECT_EQ(xyz[0], p.x) << p.name;
    EXPECT_EQ(xyz[1], p.y) << p.name;
    EXPECT_EQ(xyz[2], p.z) << p.name;
  }
}


// --- WAMIT runs as engineers have them ------------------------------------------------

// Runs of a shape that a fixture of a few rows does not show: many periods,
// periods closer than the frequency tolerance, headings round the compass,
// generalized modes, the run's own density and geometry file.
class WamitRunTest : public WamitTest {
 protected:
  int32_t next_dir = 2;
  // A new body directory of its own for a case, and the settings of SetUp.
  void fresh_database() {
    new_dir(20, next_dir, 1 << 22, 80, 500);
    int32_t st = 0;
    RSDTAB(st);
    end_definitions(20, next_dir);
    ++next_dir;
    tabledb::DACHRC("WATER DENSITY", 1025.0f);
    tabledb::DACHRC("GRAVITY", 9.80665f);
    const float l[1] = {7.0f};
    tabledb::DACHRA("CHAR LENGTH", 1, l, 1, st);
    std::filesystem::remove(path("config.wam"));
  }
  // The body transfer into the case's directory.
  int32_t transfer_here() {
    const float speeds[1] = {0.0f};
    const int32_t cases[1] = {1};
    int32_t st = 9;
    RSRBOD("BODY1", "the body", 1, 1, speeds, cases, 9.81f, 1025.0f, 100.0f, st);
    return st;
  }
  // A heave whose value varies with the frequency, so that a value kept
  // at any other frequency than its own shows.
  static double heave_re(double w) { return 1.0 / (1.0 + (w - 0.6) * (w - 0.6) * 20.0); }
  static double heave_im(double w) { return 0.1 * w; }
  static std::string motion_row(double period, double heading, int mode, double re, double im) {
    char b[160];
    std::snprintf(b, sizeof b, " %14.6E %10.3f %3d %14.6E %10.3f %14.6E %14.6E", period, heading, mode,
                  std::hypot(re, im), 0.0, re, im);
    return b;
  }
  // ".4" of the periods PERIODS at the headings HEADINGS, heave only.
  void motions(const std::vector<double>& periods, const std::vector<double>& headings = {0.0}) {
    std::vector<std::string> rows;
    for (double p : periods)
      for (double h : headings) {
        const double w = 2.0 * 3.14159265358979 / std::stod(format_period(p));
        rows.push_back(motion_row(p, h, 3, heave_re(w), heave_im(w)));
      }
    file("run.4", rows);
  }
  // The period as the row writes it, so that the expected frequency is
  // that of the file's text.
  static std::string format_period(double p) {
    char b[32];
    std::snprintf(b, sizeof b, "%14.6E", p);
    return b;
  }
  std::vector<std::string> body_text() {
    static TableIds bod("BOD", {"BOD.NAM", "BOD.TEX"});
    if (!bod.resolve()) return {};
    const int32_t rec = find_named(bod.tab(), bod[0], "BODY1", 16);
    return rec == 0 ? std::vector<std::string>{} : get_texts(bod.tab(), rec, bod[1], 10, 72);
  }
  bool text_has(const std::string& what) {
    for (const std::string& l : body_text())
      if (l.find(what) != std::string::npos) return true;
    return false;
  }
};

// The trapezoidal integral of |H|^2 S over frequencies F with a
// Pierson-Moskowitz spectrum of Hs 4 m and Tz 8 s.
double response_moment(const std::vector<float>& f, const std::vector<float>& re, const std::vector<float>& im) {
  const double hs = 4.0, tz = 8.0, pi = 3.14159265358979;
  const auto s = [&](double w) {
    return w <= 0.0 ? 0.0 : hs * hs / (4.0 * pi) * std::pow(2.0 * pi / tz, 4) * std::pow(w, -5) *
                                std::exp(-std::pow(2.0 * pi / tz, 4) / (pi * std::pow(w, 4)));
  };
  double m0 = 0.0;
  for (std::size_t i = 1; i < f.size(); ++i) {
    const double a = (re[i - 1] * re[i - 1] + im[i - 1] * im[i - 1]) * s(f[i - 1]);
    const double b = (re[i] * re[i] + im[i] * im[i]) * s(f[i]);
    m0 += 0.5 * (a + b) * (f[i] - f[i - 1]);
  }
  return m0;
}

// More frequencies than a transfer function holds (1000 periods of 0.15 s
// steps; 420 frequencies of 0.02 rad/s steps): 201 are read, spread over
// the file's whole range, each value at its own frequency, so that a sea's
// response comes out as from the whole file; FILE READ and the body's text
// say so.
TEST_F(WamitRunTest, MoreFrequenciesThanARowHoldsAreReadOverTheWholeRange) {
  std::vector<double> thousand, sphere;
  for (int i = 1; i <= 1000; ++i) thousand.push_back(0.15 * i);
  for (int i = 1; i <= 420; ++i) sphere.push_back(2.0 * 3.14159265358979 / (0.02 * i));
  struct Case {
    const char* what;
    std::vector<double> periods;
    const char* count;
  } cases[] = {{"1000 periods", thousand, "gives 1000 wave frequencies"},
               {"420 frequencies", sphere, "gives 420 wave frequencies"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_database();
    lines.clear();
    motions(c.periods);
    ASSERT_EQ(import("run"), 0) << out.text();
    ASSERT_EQ(transfer_here(), 0) << out.text();
    const Values v = row("HEAVE", 0.0f);
    ASSERT_EQ(v.status, 0);
    ASSERT_EQ(v.f.size(), 201u);
    // The file's whole range, and every value the file's at its frequency.
    std::vector<float> all_f, all_re, all_im;
    for (double p : c.periods) {
      const double w = 2.0 * 3.14159265358979 / std::stod(format_period(p));
      all_f.push_back(static_cast<float>(w));
      all_re.push_back(static_cast<float>(heave_re(w)));
      all_im.push_back(static_cast<float>(heave_im(w)));
    }
    std::vector<std::size_t> order(all_f.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return all_f[a] < all_f[b]; });
    std::vector<float> sf, sre, sim;
    for (std::size_t i : order) {
      sf.push_back(all_f[i]);
      sre.push_back(all_re[i]);
      sim.push_back(all_im[i]);
    }
    // Within the frequency tolerance of the file's lowest and highest.
    EXPECT_NEAR(v.f.front(), sf.front(), 0.001);
    EXPECT_NEAR(v.f.back(), sf.back(), 0.001);
    for (std::size_t i = 0; i < v.f.size(); ++i) {
      EXPECT_NEAR(v.re[i], heave_re(v.f[i]), 1e-5) << v.f[i];
      EXPECT_NEAR(v.im[i], heave_im(v.f[i]), 1e-5) << v.f[i];
      if (i > 0) {
        EXPECT_LT(v.f[i - 1], v.f[i]);
      }
    }
    // The sea's response from the 201 against that from the whole file.
    const double whole = response_moment(sf, sre, sim), read = response_moment(v.f, v.re, v.im);
    EXPECT_NEAR(read, whole, 0.01 * whole);
    EXPECT_TRUE(saw(c.count)) << out.text();
    EXPECT_TRUE(saw("holds at most 201. Read are 201 of them, spread over that whole range;")) << out.text();
    EXPECT_TRUE(text_has("201 of " + std::to_string(c.periods.size()) + " frequencies read")) << out.text();
  }
}

// Periods closer than the frequency tolerance (0.05 s steps about 110 s,
// 0.00003 rad/s apart): each value read is the file's at the frequency it
// is read at, and FILE READ counts the rows merged.
TEST_F(WamitRunTest, CloseFrequenciesKeepTheirOwnValues) {
  std::vector<double> periods;
  for (int i = 0; i < 200; ++i) periods.push_back(100.0 + 0.05 * i);
  for (int i = 1; i <= 20; ++i) periods.push_back(1.0 * i);
  motions(periods);
  ASSERT_EQ(import("run"), 0) << out.text();
  ASSERT_EQ(transfer_here(), 0) << out.text();
  const Values v = row("HEAVE", 0.0f);
  ASSERT_EQ(v.status, 0);
  ASSERT_GT(v.f.size(), 20u);
  for (std::size_t i = 0; i < v.f.size(); ++i) {
    EXPECT_NEAR(v.re[i], heave_re(v.f[i]), 2e-6) << v.f[i];
    EXPECT_NEAR(v.im[i], heave_im(v.f[i]), 2e-7) << v.f[i];
    if (i > 0) {
      EXPECT_GT(v.f[i] - v.f[i - 1], 0.001f);
    }
  }
  const int32_t merged = 220 - static_cast<int32_t>(v.f.size());
  EXPECT_TRUE(saw(std::to_string(merged) + " rows of the WAMIT files were merged into those of"))
      << out.text();
  EXPECT_TRUE(text_has(std::to_string(merged) + " rows merged within TOLERANCE FR 0.001 rad/s")) << out.text();
}

// Headings round the compass: +180 repeats -180 and is read once, so 37
// headings of 100 periods fit the 3,600 result references; 37 different
// headings do not, and the refusal says how many there are, the room and
// what to do.
TEST_F(WamitRunTest, HeadingsRoundTheCompass) {
  std::vector<double> periods;
  for (int i = 1; i <= 100; ++i) periods.push_back(0.3 * i);
  std::vector<double> compass, different;
  for (int k = 0; k <= 36; ++k) compass.push_back(-180.0 + 10.0 * k);
  for (int k = 0; k <= 36; ++k) different.push_back(-180.0 + 9.5 * k);
  struct Case {
    const char* what;
    std::vector<double> headings;
    int32_t status, references;
    std::vector<const char*> messages;
  } cases[] = {
      {"-180 to 180", compass, 0, 3600, {"Headings that repeat a direction read before are read once:", "180 (-180)",
                                         "The 100 rows of the repeats are not read again."}},
      {"37 directions", different, -1, 0,
       {"Error detected when establishing", "WDRESREF records based on WAMIT files.", "The operation has been aborted.",
        "gives 3700 pairs of wave direction and frequency",
        "(37 directions times 100 frequencies), more than the room for 3600",
        "result references. Run WAMIT with fewer headings or periods."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_database();
    lines.clear();
    motions(periods, c.headings);
    ASSERT_EQ(import("run"), c.status) << out.text();
    for (const char* m : c.messages) EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
    if (c.status != 0) continue;
    EXPECT_EQ(hydro_cards("WDRESREF"), c.references);
    ASSERT_EQ(transfer_here(), 0) << out.text();
    const Values v = row("HEAVE", -180.0f);
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.f.size(), 100u);
    EXPECT_NE(row("HEAVE", 180.0f).status, 0);  // no second direction
  }
}

// Modes past the six rigid-body modes: of one body with NEWMDS = 4 they
// are generalized modes, said once with the rows left; of a run of more
// bodies they are the further bodies' modes, as before.
TEST_F(WamitRunTest, GeneralizedModesAreNamedOnceWithTheRowsLeft) {
  struct Case {
    std::vector<std::string> config;
    std::vector<const char*> said, not_said;
  } cases[] = {
      {{"NEWMDS = 4", "IPEROUT=1"},
       {"Generalized modes 7 to 10 (NEWMDS = 4 in config.wam) are not read:",
        "only rigid-body modes 1 to 6 have result cards. 10 rows"},
       {"Multi body results from WAMIT cannot be"}},
      {{"NBODY=2", "NEWMDS(1)=0"},
       {"converted. Mode number   7 is skipped", "converted. Mode number  10 is skipped",
        "10 rows of modes 7 to 10 of the WAMIT files were left."},
       {"Generalized modes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config[0]);
    fresh_database();
    lines.clear();
    file("config.wam", c.config);
    std::vector<std::string> rows;
    for (double p : {10.0, 5.0})
      for (int mode = 1; mode <= 10; ++mode) rows.push_back(motion_row(p, 0.0, mode, 0.1 * mode, 0.0));
    file("run.4", rows);
    file("run.1", {"  10.0 3 3 0.4 0.2", "  10.0 7 7 0.1 0.1", "  10.0 3 8 0.1 0.1", "   5.0 3 3 0.3 0.1"});
    ASSERT_EQ(import("run"), 0) << out.text();
    for (const char* m : c.said) EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
    for (const char* m : c.not_said) EXPECT_FALSE(saw(m)) << m << "\n" << out.text();
    // Said once.
    int32_t times = 0;
    for (const auto& l : lines) times += l.find("were left.") != std::string::npos;
    EXPECT_EQ(times, 1);
    EXPECT_EQ(hydro_cards("W1MOTION"), 2);
  }
}

// The run's density from RHO of a force control file of the second form,
// its geometry file found through fnames.wam, and the file looked for
// named when none is found; the values printed with their digits.
TEST_F(WamitRunTest, TheRunsDensityAndGeometryFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    float rho, g;
    std::vector<std::string> said;
  } cases[] = {
      {"RHO and a listed geometry file",
       {{"fnames.wam", {"wam_1b_wf_11.gdf", "wam_1b.pot", "other.frc"}},
        {"wam_1b_wf_11.gdf", {"cylinder", " 2.0  9.80665   ULEN GRAV", " 0 0", " 1"}},
        {"other.frc", {"cylinder forces", " 1 1 1 1 0 0 0 0 0  IOPTN", " 1000.0   RHO", " 0 0 -1  XCG YCG ZCG",
                       " 0   IMASS", " 0   IDAMP", " 0   ISTIF", " 0   NBETAH", " 0   NFIELD"}}},
       1000.0f,
       9.80665f,
       {"Gravity and characteristic length read from WAMIT files.",
        "Gravity 9.80665 and characteristic length 2 from the geometry file", "wam_1b_wf_11.gdf",
        "Water density 1000 from RHO of the force control file", "other.frc",
        "The setting WATER DENSITY was changed."}},
      {"no RHO in the first form, no geometry file",
       {{"run.frc", {"barge forces", " 1 1 1 1 0 0 0 0 0  IOPTN", " 0.0   VCG", " 1 0 0", " 0 1 0", " 0 0 1",
                     " 0   NBETAH", " 0   NFIELD"}}},
       1025.0f,
       9.80665f,
       {"Default values for gravity and characteristic length used.",
        "Gravity 9.80665 and characteristic length 7 from the settings", "GRAVITY and CHAR LENGTH:",
        "no geometry file was found; looked for", "run.GDF", "Water density 1025 from the setting WATER DENSITY:",
        "the force control file gives no RHO."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_database();
    lines.clear();
    for (const char* f : {"fnames.wam", "run.frc", "other.frc", "wam_1b_wf_11.gdf", "run.gdf"})
      std::filesystem::remove(path(f));
    for (const auto& [name, text] : c.files) file(name, text);
    file("run.3", {"  10.0  0.0 3 0.5 0.0 0.5 0.25"});
    ASSERT_EQ(import("run"), 0) << out.text();
    for (const std::string& m : c.said) EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
    float rho = 0, g = 0;
    tabledb::DAGERC("WATER DENSITY", rho);
    tabledb::DAGERC("GRAVITY", g);
    EXPECT_EQ(rho, c.rho);
    EXPECT_EQ(g, c.g);
    ASSERT_EQ(transfer_here(), 0) << out.text();
    // FORCE3 is rho g A L^2 times the file's value.
    const float l = c.files.size() > 1 ? 2.0f : 7.0f;
    const Values v = row("FORCE3", 0.0f);
    ASSERT_EQ(v.status, 0);
    ASSERT_EQ(v.f.size(), 1u);
    EXPECT_NEAR(v.re[0], 0.5f * c.rho * c.g * l * l, 0.5f * c.rho * c.g * l * l * 1e-5f);
    EXPECT_NEAR(v.im[0], 0.25f * c.rho * c.g * l * l, 0.25f * c.rho * c.g * l * l * 1e-5f);
  }
}

// The run's own configuration file (the ".cfg" that fnames.wam names, else
// that of the run's name) is read after config.wam and overrides it, as
// WAMIT reads them: IPEROUT there refuses the read with the file named, and
// NEWMDS there makes modes 7 on generalized modes of that file.
TEST_F(WamitRunTest, TheRunsOwnConfigurationFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    int32_t status;
    std::vector<std::string> said, not_said;
  } cases[] = {
      {"IPEROUT in the run's .cfg",
       {{"config.wam", {"LICENSE = 'x'", "RAMGBMAX = 1.0"}}, {"run.cfg", {"IPEROUT = 2", "NUMHDR=1"}}},
       -1,
       {"The WAMIT files give frequencies in place of periods (IPEROUT = 2 in run.cfg)."},
       {}},
      {"the .cfg overrides config.wam",
       {{"config.wam", {"IPEROUT = 2"}}, {"run.cfg", {"IPEROUT = 1"}}},
       0,
       {},
       {"IPEROUT"}},
      {"NEWMDS in the .cfg that fnames.wam names",
       {{"fnames.wam", {"barge.cfg", "barge.pot", "barge.frc"}}, {"barge.cfg", {"NEWMDS(1) = 4", "IPEROUT = 1"}}},
       0,
       {"Generalized modes 7 to 10 (NEWMDS = 4 in barge.cfg) are not read:"},
       {"Multi body results from WAMIT cannot be"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_database();
    lines.clear();
    for (const char* f : {"fnames.wam", "config.wam", "run.cfg", "barge.cfg"}) std::filesystem::remove(path(f));
    for (const auto& [name, text] : c.files) file(name, text);
    std::vector<std::string> rows;
    for (double p : {10.0, 5.0})
      for (int mode = 1; mode <= 10; ++mode) rows.push_back(motion_row(p, 0.0, mode, 0.1 * mode, 0.0));
    file("run.4", rows);
    EXPECT_EQ(import("run"), c.status) << out.text();
    for (const std::string& m : c.said) EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
    for (const std::string& m : c.not_said) EXPECT_FALSE(saw(m)) << m << "\n" << out.text();
  }
}

// A mode that the file gives at the other periods of a heading but not at
// one is left out of that mode's transfer function there, with the file,
// period, heading and mode named; it is not read as zero. A mode that a
// heading never has is not named.
TEST_F(WamitRunTest, AModeMissingAtOnePeriodIsLeftOutAndNamed) {
  std::vector<std::string> rows;
  for (double p : {10.0, 8.0, 5.0})
    for (int mode : {1, 3}) {
      if (p == 8.0 && mode == 3) continue;
      rows.push_back(motion_row(p, 0.0, mode, 0.1 * mode + 0.01 * p, 0.02));
    }
  rows.push_back(motion_row(10.0, 90.0, 1, 0.5, 0.0));
  file("run.4", rows);
  ASSERT_EQ(import("run"), 0) << out.text();
  for (const char* m : {"has no row of 1 mode at a period and heading where it gives other modes:",
                        "  mode 3 at period 8 s, heading 0",
                        "These are left out of their modes' transfer functions, not read as zero."})
    EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
  EXPECT_FALSE(saw("heading 90")) << out.text();
  ASSERT_EQ(transfer_here(), 0) << out.text();
  const float w10 = 6.2831855f / 10.0f, w8 = 6.2831855f / 8.0f, w5 = 6.2831855f / 5.0f;
  struct Case {
    const char* name;
    std::vector<float> f, re;
  } cases[] = {{"HEAVE", {w10, w5}, {0.4f, 0.35f}}, {"SURGE", {w8, w10, w5}, {0.18f, 0.2f, 0.15f}}};
  for (const Case& c : cases) {
    const Values v = row(c.name, 0.0f);
    ASSERT_EQ(v.status, 0) << c.name;
    std::vector<std::pair<float, float>> got, want;
    for (std::size_t i = 0; i < v.f.size(); ++i) got.emplace_back(v.f[i], v.re[i]);
    for (std::size_t i = 0; i < c.f.size(); ++i) want.emplace_back(c.f[i], c.re[i]);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), want.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-5f) << c.name;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-5f) << c.name;
    }
  }
}

// What FILE READ says of rows it does not read names the file and the
// periods: rows of a period that only the motions file has, a period given
// twice (the first row kept, not "merged"); and the gravity and density
// used are printed with their digits.
TEST_F(WamitRunTest, MessagesNameTheFileAndThePeriods) {
  const auto force_row = [](double p, double re) { return motion_row(p, 0.0, 3, re, 0.0); };
  struct Case {
    const char* what;
    std::vector<std::string> forces, motions;
    std::vector<std::string> said, not_said;
  } cases[] = {
      {"a period only the .4 has",
       {force_row(10.0, 0.5), force_row(5.0, 0.4)},
       {force_row(10.0, 0.3), force_row(8.0, 0.2), force_row(5.0, 0.1)},
       {"1 rows of WAMIT file", "run.4", "at 1 periods (8 s) and their headings have no",
        "result reference and are skipped: the file that gives the references"},
       {"rows of a WAMIT file have no result reference"}},
      {"a period given twice",
       {force_row(10.0, 0.5), force_row(8.0, 0.45), force_row(8.0, 0.9), force_row(5.0, 0.4)},
       {},
       {"1 rows of the WAMIT files give a period and heading that",
        "their file gives before (periods 8 s): the period is repeated.",
        "The first row of each is read, the repeats are not."},
       {"were merged into those of"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_database();
    lines.clear();
    std::filesystem::remove(path("run.4"));
    file("run.gdf", {"geometry", " 1.0  9.80665   ULEN GRAV", " 0 0", " 1"});
    file("run.3", c.forces);
    if (!c.motions.empty()) file("run.4", c.motions);
    ASSERT_EQ(import("run"), 0) << out.text();
    for (const std::string& m : c.said) EXPECT_TRUE(saw(m)) << m << "\n" << out.text();
    for (const std::string& m : c.not_said) EXPECT_FALSE(saw(m)) << m << "\n" << out.text();
    EXPECT_TRUE(saw("Gravity:               9.80665")) << out.text();
    EXPECT_TRUE(saw("Water density:         1025")) << out.text();
    ASSERT_EQ(transfer_here(), 0) << out.text();
    if (c.motions.empty()) {
      // The first of the two rows of 8 s is read.
      const Values v = row("FORCE3", 0.0f);
      ASSERT_EQ(v.status, 0);
      ASSERT_EQ(v.f.size(), 3u);
      const float w8 = 6.2831855f / 8.0f;
      const auto at = std::find_if(v.f.begin(), v.f.end(), [&](float f) { return std::fabs(f - w8) < 1e-4f; });
      ASSERT_NE(at, v.f.end());
      EXPECT_NEAR(v.re[static_cast<std::size_t>(at - v.f.begin())], 0.45f * 1025.0f * 9.80665f, 1.0f);
    }
  }
}

}  // namespace
}  // namespace respdata
