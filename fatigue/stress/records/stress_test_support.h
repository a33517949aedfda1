#pragma once
// Test fixture of the stress reading: a generated results interface file
// of a small model with its stress cards, the message lines caught, and
// the model elements the tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/records/records.h"
#include "iface/cards/cards_test_support.h"
#include "ui/core/msgout.h"

namespace stress::test {

struct StressFileTest : iface::test::CardTest {
  std::vector<std::string> lines;
  iface_gen::Model model;
  iface_gen::File file;
  StressFileTest() {
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code != -1) return;
      std::string t(text);
      if (!t.empty() && t[0] == ' ') t.erase(0, 1);
      while (!t.empty() && t.back() == ' ') t.pop_back();
      lines.push_back(t);
    });
  }
  ~StressFileTest() override { ui::set_message_line_observer(nullptr); }
  bool said(const std::string& s) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; });
  }
  // The model's cards; stress cards are then added to FILE before open().
  void build() { file = iface_gen::modelFile(model); }
  void open() {
    ASSERT_EQ(openKvn(iface_gen::buildKvn(file)), "RESULTS") << out.text();
    int32_t ref = model.ref, st = 0;
    iface::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
  }
};

// LHEX21 box [x0, x1] x [0, 1] x [0, 1] with nodes FIRST..FIRST+7:
// x = x0 + (1 + xi) (x1 - x0) / 2, y = (1 + eta) / 2, z = (1 + zeta) / 2.
inline void addBox(iface_gen::Model& m, int internal, int external, int first, double x0, double x1) {
  iface_gen::ModelElement e{internal, external, 21, {}, {}, {}, -1};
  for (int k = 0; k < 8; ++k) {
    const double* c = kHex8Nodes[k];
    const int n = first + k;
    m.coords[n] = {static_cast<float>(c[0] > 0 ? x1 : x0), static_cast<float>(c[1] > 0 ? 1 : 0),
                   static_cast<float>(c[2] > 0 ? 1 : 0)};
    e.nodes.push_back(n);
  }
  m.elements.push_back(e);
}

// A 2 x 2 x 2 grid of points numbered 1..8 (third index fastest) at the
// given grid-line coordinates of the first (a), second (b), third (c) direction.
inline std::vector<iface_gen::StressPoint> grid222(const float a[2], const float b[2], const float c[2]) {
  std::vector<iface_gen::StressPoint> g;
  int n = 0;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) g.push_back({++n, c[k], b[j], a[i]});
  return g;
}

inline const float kGauss = static_cast<float>(1.0 / std::sqrt(3.0));

}  // namespace stress::test
