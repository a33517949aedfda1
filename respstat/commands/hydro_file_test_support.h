#pragma once
// Results interface files of floating bodies for tests, written with the
// independent card writer.

#include <string>
#include <vector>

#include "tools/iface_gen.h"

namespace respstat::testing_support {

using iface_gen::Card;
using iface_gen::counted;

// A file of BODIES bodies (named by "TDBODNAM" cards when NAMES is set), each at one
// heading and two frequencies with its own result case (the case number is
// the body number).
inline std::vector<Card> bodyFile(int bodies, bool names = false, bool connections = true, int triplets_said = 1) {
  std::vector<Card> c = {counted("IDENT", {1, 1, 0, 0}), counted("WGLOBDEF", {9.5f, 1000, 0, 0})};
  for (int b = 1; b <= bodies && connections; ++b)
    c.push_back(counted("WBODCON", {static_cast<float>(b), static_cast<float>(b), static_cast<float>(triplets_said),
                                    1, 1, 0}));
  for (int b = 1; b <= bodies && names; ++b)
    c.push_back(Card{"TDBODNAM", iface_gen::Layout::kTextDesc, {static_cast<float>(b)},
                     {"hull" + std::to_string(b), "body number " + std::to_string(b)}, 1, 16, 72});
  for (int b = 1; b <= bodies; ++b) {
    std::vector<float> w(31, 0.0f);
    w[0] = static_cast<float>(b);
    w[1] = 2.0f;
    w[5] = 1.0f;
    c.push_back(counted("WBODY", w));
  }
  const float freqs[2] = {0.5f, 1.0f};
  for (int f = 0; f < 2; ++f)
    c.push_back(counted("WDRESREF", {static_cast<float>(f + 1), 1, 2, 1, 1, 0.0f, 2, static_cast<float>(f + 1),
                                     freqs[f]}));
  for (int b = 1; b <= bodies; ++b)
    for (int f = 0; f < 2; ++f) {
      std::vector<float> motion = {static_cast<float>(b), static_cast<float>(f + 1), 1};
      for (int k = 1; k <= 6; ++k) {
        motion.push_back(static_cast<float>(b * k));
        motion.push_back(0.0f);
      }
      c.push_back(counted("W1MOTION", motion));
    }
  c.push_back(counted("IEND", {0}));
  return c;
}

}  // namespace respstat::testing_support

namespace respstat::testing_support {

// A file of BODIES bodies with what every graph of the module draws: the
// bodies of bodyFile (heading 0, frequencies 0.5 and 1.0 at references 1
// and 2), and for each body
// - three sections (numbers 1 to 3) with sectional forces, amplitude
//   body x section x component x frequency;
// - body mass, restoring, viscous damping, and added mass and potential
//   damping at both frequencies (so also the total damping);
// - second-order difference-frequency forces over the 3 x 3 grid of the
//   frequencies 0.5, 0.75 and 1.0 at the direction pair (0, 0), amplitude
//   body x component x (f1 + f2);
// two fluid-kinematics points, (3, -4, 7) and (0, 0, -1); and for each
// ordered pair of different bodies an added-mass coupling at both
// frequencies.
inline std::vector<Card> fullBodyFile(int bodies) {
  std::vector<Card> c = bodyFile(bodies);
  c.pop_back();  // IEND, put back at the end
  const float freqs[2] = {0.5f, 1.0f};
  const float grid[3] = {0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      c.push_back(counted("WDRESREF", {static_cast<float>(101 + 3 * i + j), 2, 2, 1, 1, 0.0f, 2, 0.0f, 2, 1,
                                       grid[j], 2, grid[i]}));
  c.push_back(counted("WFKPOINT", {1, 3, -4, 7}));
  c.push_back(counted("WFKPOINT", {2, 0, 0, -1}));
  float run = 0;
  const auto matrix = [&](int b1, int b2, float ref, float code, float diagonal) {
    std::vector<float> m = {++run, static_cast<float>(b1), static_cast<float>(b2), ref, code};
    for (int e = 0; e < 36; ++e) m.push_back(e % 7 == 0 ? diagonal : 0.0f);
    c.push_back(counted("W1MATRIX", m));
  };
  for (int b = 1; b <= bodies; ++b) {
    const float fb = static_cast<float>(b);
    for (int r = 1; r <= 3; ++r) {
      const float fr = static_cast<float>(r);
      c.push_back(counted("WSECTION", {fb, fr, 10 * fr, fr}));
      for (int f = 0; f < 2; ++f) {
        std::vector<float> w = {fb, fr, static_cast<float>(f + 1), 1};
        for (int k = 1; k <= 6; ++k) {
          w.push_back(fb * fr * static_cast<float>(k) * freqs[f]);
          w.push_back(0.0f);
        }
        c.push_back(counted("W1SFORCE", w));
      }
    }
    matrix(b, b, 0, 11, 1000 * fb);
    matrix(b, b, 0, 31, 500 * fb);
    matrix(b, b, 0, 22, 5 * fb);
    for (int f = 0; f < 2; ++f) {
      matrix(b, b, static_cast<float>(f + 1), 12, 100 * fb * freqs[f]);
      matrix(b, b, static_cast<float>(f + 1), 21, 10 * fb * freqs[f]);
    }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        std::vector<float> w = {fb, static_cast<float>(101 + 3 * i + j), 1};
        for (int k = 1; k <= 6; ++k) {
          w.push_back(fb * static_cast<float>(k) * (grid[i] + grid[j]));
          w.push_back(0.0f);
        }
        c.push_back(counted("W2EXFDIF", w));
      }
  }
  for (int b1 = 1; b1 <= bodies; ++b1)
    for (int b2 = 1; b2 <= bodies; ++b2)
      if (b1 != b2)
        for (int f = 0; f < 2; ++f) matrix(b1, b2, static_cast<float>(f + 1), 12, static_cast<float>(b1 * 10 + b2));
  c.push_back(counted("IEND", {0}));
  return c;
}

}  // namespace respstat::testing_support
