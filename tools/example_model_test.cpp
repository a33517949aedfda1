// The example's results file as the project's interface-file reader reads
// it: the three forms hold the same cards, the stresses of a point are the
// transfer function of the documented model, and the model's counts and
// named nodes are where the example's commands expect them.
#include "tools/example_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <map>

#include "iface/cards/cards_test_support.h"

namespace {

using example_model::Generated;

struct ExampleFile : iface::test::CardTest {
  // Size 1 with 3 frequencies keeps the files small.
  Generated g = example_model::generate(1, example_model::directions(), example_model::frequencies(3));

  // Every card reads as the record of the direct form; a fixed-length
  // card's last line or record may add zero fields.
  void readsAsTheDirectForm() {
    std::size_t i = 0;
    for (const auto& t : g.file.tables)
      for (const auto& [key, recs] : t.records) {
        const std::vector<float>& want = recs.front();
        const auto r = next(400);
        ASSERT_EQ(r.status, 0) << i << " " << t.name << out.text();
        ASSERT_EQ(r.name, iface_gen::name8(t.name)) << i;
        if (!example_model::fixedLength(t.name)) {
          ASSERT_EQ(r.words, want) << i << " " << t.name;
        } else {
          ASSERT_GE(r.words.size(), want.size()) << i << " " << t.name;
          ASSERT_LT(r.words.size(), want.size() + 4) << i << " " << t.name;
          EXPECT_EQ(std::vector<float>(r.words.begin() + 1, r.words.begin() + static_cast<std::ptrdiff_t>(want.size())),
                    std::vector<float>(want.begin() + 1, want.end()))
              << i << " " << t.name;
          for (std::size_t k = want.size(); k < r.words.size(); ++k) EXPECT_EQ(r.words[k], 0.0f) << t.name;
        }
        ++i;
      }
    EXPECT_EQ(next().status, -7301);
  }
};

TEST_F(ExampleFile, FormattedFormHoldsTheCardsOfTheDirectForm) {
  ASSERT_TRUE(iface_gen::writeKvf(path("e.kvf"), example_model::cards(g.file)));
  openSequential("e.kvf", true);
  readsAsTheDirectForm();
}

TEST_F(ExampleFile, UnformattedFormHoldsTheCardsOfTheDirectForm) {
  ASSERT_TRUE(iface_gen::writeBytes(path("e.kvu"), iface_gen::kvuBytes(iface_gen::kvuRecords(example_model::cards(g.file)))));
  openSequential("e.kvu", false);
  readsAsTheDirectForm();
}

// The stress record of the deck element at the toe for each case read from
// the direct form: sigma_xx of every point is H(w) a(theta) g(x), sigma_yy
// 0.3 of it, tau_xy 0.
TEST_F(ExampleFile, StressesAreTheTransferFunctionOfTheModel) {
  ASSERT_EQ(openKvn(iface_gen::buildKvn(g.file)), "RESULTS") << out.text();
  int32_t ref = 1, st = 0;
  iface::CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  const auto dirs = example_model::directions();
  const auto omegas = example_model::frequencies(3);
  const double gp = 1.0 / std::sqrt(3.0), x0 = g.layout.toe() - example_model::kCell;
  // The top surface's points 6 to 10 of the 4-node shell: (-g,-g), (g,-g), centre, (-g,g), (g,g).
  const double xi[10] = {-gp, gp, 0, -gp, gp, -gp, gp, 0, -gp, gp};
  for (std::size_t f = 0; f < omegas.size(); ++f)
    for (std::size_t d = 0; d < dirs.size(); ++d) {
      const int32_t keys[2] = {static_cast<int32_t>(f * dirs.size() + d + 1), g.names.deckElement};
      std::vector<float> rec(200);
      int32_t nw = 0;
      iface::GRES73("RVSTRESS", nw, keys, 2, rec, 200, st);
      ASSERT_EQ(st, 0) << out.text();
      ASSERT_EQ(nw, 5 + 10 * 3 * 2);
      const std::complex<double> h = example_model::waveLoad(omegas[f]) * example_model::directionFactor(dirs[d]);
      for (int p = 0; p < 10; ++p) {
        const double x = x0 + example_model::kCell * (1 + xi[p]) / 2;
        const std::complex<double> sxx = h * example_model::pattern(g.layout, x);
        const float* v = &rec[static_cast<std::size_t>(5 + 6 * p)];
        EXPECT_NEAR(v[0], sxx.real(), 1e-5 * std::abs(sxx)) << f << " " << d << " " << p;
        EXPECT_NEAR(v[1], sxx.imag(), 1e-5 * std::abs(sxx));
        EXPECT_NEAR(v[2], 0.3 * sxx.real(), 1e-5 * std::abs(sxx));
        EXPECT_EQ(v[4], 0.0f);
        EXPECT_EQ(v[5], 0.0f);
      }
    }
}

// The direct form written as it goes is, byte for byte, the file built in
// memory from the whole model, for sizes, directions and frequencies.
TEST_F(ExampleFile, TheFileWrittenAsItGoesIsTheFileBuiltInMemory) {
  struct Case {
    int size;
    std::vector<float> dirs;
    int frequencies;
  } cases[] = {{1, example_model::directions(), 3}, {2, {0.0f}, 4}, {3, {0.0f, 90.0f}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Generated m = example_model::generate(c.size, c.dirs, example_model::frequencies(c.frequencies));
    const std::vector<unsigned char> want = example_model::kvnBytes(m);
    bool ok = false;
    const example_model::Names n =
        example_model::writeKvn(path("s.kvn"), c.size, c.dirs, example_model::frequencies(c.frequencies), ok);
    ASSERT_TRUE(ok);
    std::ifstream in(path("s.kvn"), std::ios::binary);
    const std::vector<unsigned char> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_EQ(n.elements, m.names.elements);
    EXPECT_EQ(n.nodes, m.names.nodes);
    EXPECT_EQ(n.toeNode, m.names.toeNode);
  }
}

// The resonance: |H| peaks at the frequency of the grid nearest the natural
// frequency (damped and attenuated, just below it); head seas load most.
TEST(ExampleModel, TransferFunctionHasItsResonanceAndDirections) {
  const auto omegas = example_model::frequencies();
  ASSERT_EQ(omegas.size(), 30u);
  std::size_t peak = 0;
  for (std::size_t i = 0; i < omegas.size(); ++i)
    if (std::abs(example_model::waveLoad(omegas[i])) > std::abs(example_model::waveLoad(omegas[peak]))) peak = i;
  EXPECT_NEAR(omegas[peak], 1.1, 0.061);
  EXPECT_GT(std::abs(example_model::waveLoad(1.1)), 2.5 * std::abs(example_model::waveLoad(0.2)));
  EXPECT_NEAR(std::arg(example_model::waveLoad(1.1)), -M_PI / 2, 1e-9);  // 90 degrees behind at resonance
  EXPECT_DOUBLE_EQ(example_model::directionFactor(0), 1.0);
  EXPECT_DOUBLE_EQ(example_model::directionFactor(180), 1.0);
  EXPECT_NEAR(example_model::directionFactor(90), 0.3, 1e-12);
}

// Counts grow with the size; the named nodes sit at the toe and at t/2
// and 3t/2 from it on the deck's top surface.
TEST(ExampleModel, LayoutAndNamedNodes) {
  struct Case {
    int size, elements;
  } cases[] = {{1, 228}, {2, 740}};  // deck cells less the 4 under the solids, web cells, 40 solids
  for (const Case& c : cases) {
    const Generated g = example_model::generate(c.size, example_model::directions(), example_model::frequencies(2));
    EXPECT_EQ(g.names.elements, c.elements) << c.size;
  }
  const Generated g = example_model::generate(1, example_model::directions(), example_model::frequencies(2));
  std::map<int, std::array<float, 3>> at;
  for (const auto& t : g.file.tables)
    if (t.name == "GCOORD")
      for (const auto& [key, recs] : t.records) at[static_cast<int>(key[0])] = {recs[0][2], recs[0][3], recs[0][4]};
  const float x0 = static_cast<float>(g.layout.toe()), top = static_cast<float>(example_model::kDeckThickness / 2);
  EXPECT_EQ(at[g.names.toeNode], (std::array<float, 3>{x0, 0, top}));
  EXPECT_EQ(at[g.names.halfNode], (std::array<float, 3>{x0 + 15, 0, top}));
  EXPECT_EQ(at[g.names.threeHalfNode], (std::array<float, 3>{x0 + 45, 0, top}));
  EXPECT_EQ(g.names.toeNode, 226);  // the node names of examples/example.jnl
  EXPECT_EQ(g.names.halfNode, 532);
  EXPECT_EQ(g.names.threeHalfNode, 537);
}

// The stress-point cards read as the interface lays them out: word 7 the
// counts A, B, C of the first, second and third grid direction, then the
// cells with the third index running fastest. The first direction of a
// shell is its thickness, so every point of its first grid plane lies on
// the bottom surface and every point of its last on the top: the corner
// and surface extrapolations pair the points through the thickness by it.
TEST(ExampleModel, ShellStressPointGridsRunThroughTheThicknessFirst) {
  const Generated g = example_model::generate(1, example_model::directions(), example_model::frequencies(2));
  std::map<int, int> shells;  // type -> elements seen
  for (const auto& t : g.file.tables) {
    if (t.name != "RDPOINTS") continue;
    for (const auto& [key, recs] : t.records) {
      const std::vector<float>& w = recs.front();  // w[0] is the length word
      const int type = static_cast<int>(w[4]), code = static_cast<int>(w[6]);
      if (type != 24 && type != 28) continue;
      const int a = code / 10000, b = (code % 10000) / 100, c = code % 100;
      ASSERT_EQ(a, 2) << "type " << type;
      std::size_t at = 9;
      int points = 0;
      for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
          for (int k = 1; k <= c; ++k) {
            ASSERT_LT(at, w.size());
            if (w[at] == -1.0f) {
              ++at;
              continue;
            }
            ++points;
            EXPECT_EQ(w[at + 3], i == 1 ? -0.5f : 0.5f) << "type " << type << " cell " << i << j << k;
            at += 4;
          }
      EXPECT_EQ(points, static_cast<int>(w[5])) << "type " << type;
      ++shells[type];
    }
  }
  EXPECT_GT(shells[24], 0);
  EXPECT_GT(shells[28], 0);
}

}  // namespace
