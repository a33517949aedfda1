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
