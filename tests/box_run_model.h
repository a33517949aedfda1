#pragma once
// The results file of the run process tests: one box element whose stress
// is a uniform SXX of the same amplitude at every wave frequency; and the
// reading of the files a session wrote.

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fatigue/stress/records/stress_test_support.h"
#include "tools/iface_gen.h"

namespace box_run {

constexpr float kAmplitude = 10.0f;  // SXX per unit wave height, every frequency and direction
constexpr int kStaticCase = 61;      // the static case of boxModel(..., staticCase)

// The box [0, 2] x [0, 1] x [0, 1] (element 101, nodes 1001..1008) with its
// eight stress points, wave cases of directions 0 and 30 degrees at 30
// frequencies from 0.2 to 6 rad/s, and the stresses of every case; GRADED
// raises the amplitude from one stress point to the next, so that every
// point has results of its own.
// SECOND adds the box [2, 4] x [0, 1] x [0, 1] (element 102, nodes
// 1009..1016) with the same stresses.
inline iface_gen::File boxModel(bool graded = false, bool rdresrefOnly = false, bool staticCase = false,
                                bool rotatedTop = false, bool second = false) {
  iface_gen::TransferModel t;
  t.model.ref = 1;
  stress::test::addBox(t.model, 1, 101, 1, 0.0, 2.0);
  if (second) stress::test::addBox(t.model, 2, 102, 9, 2.0, 4.0);
  for (int n = 1; n <= (second ? 16 : 8); ++n) t.nodeNames[n] = 1000 + n;
  t.materials[1] = {2.1e11f, 0.3f, 7850.0f, 0.02f, 1.2e-5f};
  t.elementMaterial = {{1, 1}};
  if (second) t.elementMaterial[2] = 1;
  std::vector<float> omegas;
  for (int i = 0; i < 30; ++i) omegas.push_back(0.2f + 0.2f * static_cast<float>(i));
  t.cases = iface_gen::waveCases({0.0f, 30.0f}, omegas);
  if (rdresrefOnly) iface_gen::wavesOnRdresrefOnly(t.cases);
  if (staticCase) {
    iface_gen::ResultCase c;
    c.internal = kStaticCase;
    c.external = kStaticCase;
    t.cases.push_back(c);
  }
  iface_gen::File f = iface_gen::transferFile(t);
  const float a[2] = {-stress::test::kGauss, stress::test::kGauss};
  // ROTATEDTOP: the stresses of the upper four points (z > 0) are given in a
  // system turned by 90 degrees about z, the lower four in the element's.
  std::vector<std::array<float, 9>> turns;
  if (rotatedTop)
    for (int p = 1; p <= 8; ++p)
      turns.push_back(p <= 4 ? std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}
                             : std::array<float, 9>{0, -1, 0, 1, 0, 0, 0, 0, 1});
  const int elements = second ? 2 : 1;
  for (int el = 1; el <= elements; ++el)
    iface_gen::addStressPoints(f, 1, el, 1, 21, 2, 2, 2, stress::test::grid222(a, a, a), turns);
  iface_gen::addGridLines(f, 1, {a[0], a[1]}, {a[0], a[1]}, {a[0], a[1]});
  iface_gen::addStressType(f, 1, {1, 2, 3, 4, 5, 6});
  for (const iface_gen::ResultCase& c : t.cases) {
    if (c.internal == kStaticCase) {  // no static stress at any point
      for (int el = 1; el <= elements; ++el)
        iface_gen::addStresses(f, c.internal, el, 1, 1, std::vector<float>(48, 0.0f));
      continue;
    }
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int comp = 1; comp <= 6; ++comp) {
        const float a = graded ? kAmplitude * (1.0f + 0.25f * static_cast<float>(p - 1)) : kAmplitude;
        v.insert(v.end(), {comp == 1 ? a : 0.0f, 0.0f});
      }
    for (int el = 1; el <= elements; ++el) iface_gen::addStresses(f, c.internal, el, 1, 1, v);
  }
  return f;
}

// The whole text of the file NAME (empty when it cannot be read).
inline std::string readFile(const std::string& name) {
  std::ifstream f(name);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The number of places at which WHAT stands in TEXT.
inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace box_run
