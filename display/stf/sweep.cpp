// The stress component table and the phase sweep of one complex stress.

#include <cctype>
#include <cmath>

#include "fatigue/stress/tensor/tensor.h"
#include "display/stf/stf.h"

namespace display {

namespace {

// Maps component names to numbers 1 to 24 and evaluates a component of a complex stress, either
// read directly or found by a search over the phase angle. The table order is a contract: a number
// is the index plus one, and stfValue and Sweep choose their formula by ranges of it. The
// remaining functions match wave directions, convert frequencies and limit the number of curves.
constexpr StfComponent kComponents[24] = {
    {"SIGP1", "SP1", "Sp1"},         {"SIGP2", "SP2", "Sp2"},         {"SIGP3", "SP3", "Sp3"},
    {"SIGEQ", "SEQ", "Seq"},         {"SIGRXX", "SXXRE", "SxxRe"},    {"SIGCXX", "SXXIM", "SxxIm"},
    {"SIGRYY", "SYYRE", "SyyRe"},    {"SIGCYY", "SYYIM", "SyyIm"},    {"SIGRZZ", "SZZRE", "SzzRe"},
    {"SIGCZZ", "SZZIM", "SzzIm"},    {"SIGRXY", "SXYRE", "SxyRe"},    {"SIGCXY", "SXYIM", "SxyIm"},
    {"SIGRXZ", "SZXRE", "SzxRe"},    {"SIGCXZ", "SZXIM", "SzxIm"},    {"SIGRYZ", "SYZRE", "SyzRe"},
    {"SIGCYZ", "SYZIM", "SyzIm"},    {"PHASE", "PHASP1", "PhaSp1"},   {"PHASE-EQ", "PHASEQ", "PhaSeq"},
    {"PHASE-XX", "PHASXX", "PhaSxx"}, {"PHASE-YY", "PHASYY", "PhaSyy"}, {"PHASE-ZZ", "PHASZZ", "PhaSzz"},
    {"PHASE-XY", "PHASXY", "PhaSxy"}, {"PHASE-XZ", "PHASZX", "PhaSzx"}, {"PHASE-YZ", "PHASYZ", "PhaSyz"}};

constexpr double kTwoPi = 6.283185307179586;

struct Sweep {
  float re[6] = {}, im[6] = {};
  int32_t c = 0;
  // Below any absolute value expected here, so the first sample is taken even when the stress is
  // 0.
  double best = -4.851652E+08;
  double phase = 0;
  // All three belong to the phase where the first is largest in size, so components 2 and 3 are
  // not maxima of their own.
  double principal[3] = {0, 0, 0};

  void evaluate(double theta) {
    double s[6];
    for (int k = 0; k < 6; ++k) s[k] = re[k] * std::cos(theta) - im[k] * std::sin(theta);
    double p = 0, values[3] = {0, 0, 0};
    if (c == 1 || c == 2 || c == 3 || c == 17) {
      double dirs[9];
      stress::KDPRNS(s, values, dirs);
      p = values[0];
    } else if (c == 4 || c == 18) {
      p = std::sqrt(0.5 * ((s[0] - s[1]) * (s[0] - s[1]) + (s[1] - s[2]) * (s[1] - s[2]) +
                           (s[2] - s[0]) * (s[2] - s[0]) + 6.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
    } else if (c >= 19 && c <= 24) {
      p = s[c - 19];
    }
    // Strictly greater, so the earliest of equal samples keeps its phase.
    if (std::fabs(p) > best) {
      best = std::fabs(p);
      phase = theta;
      for (int i = 0; i < 3; ++i) principal[i] = values[i];
    }
  }
};

}  // namespace

std::span<const StfComponent> stfComponents() { return kComponents; }

int32_t stfComponentNumber(std::string_view name) {
  std::string t;
  for (char ch : name)
    if (ch != ' ') t += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The longest table names have 8 characters.
  if (t.size() > 8) return 25;
  for (int32_t i = 0; i < 24; ++i)
    if (t == kComponents[i].longName || t == kComponents[i].shortName) return i + 1;
  return 25;
}

float stfValue(const StfVector& v, int32_t c) {
  Sweep w;
  w.c = c;
  for (int k = 0; k < 6; ++k) {
    if (v.complex == 1) w.re[k] = v.v[2 * k], w.im[k] = v.v[2 * k + 1];
    else if (v.complex == 0) w.re[k] = v.v[k];
  }
  // Components 5 to 16 are stored values and need no sweep: 5 is v[0], 6 is v[1].
  if (c >= 5 && c <= 16) return v.v[static_cast<std::size_t>(c - 5)];
  if (c < 1 || c > 24) return 0.0f;
  // The spacing shrinks from 72 degrees to 24, 8 and 2, each level spanning one old step around
  // the best phase; the last tries 1 degree either side.
  constexpr int32_t counts[5] = {5, 3, 3, 4, 1};
  double step = kTwoPi / counts[0];
  for (int32_t i = 0; i < counts[0]; ++i) w.evaluate(i * step);
  for (int level = 1; level < 5; ++level) {
    const int32_t n = counts[level];
    const double centre = w.phase, from = centre - step / 2, by = step / n;
    for (int32_t i = 0; i <= n; ++i) w.evaluate(from + i * by);
    step = by;
  }
  if (c <= 3) return static_cast<float>(w.principal[c - 1]);
  if (c == 4) return static_cast<float>(w.best);
  double deg = 57.295776 * w.phase;
  // Refining around phase 0 also samples negative angles: -1 degree becomes 359.
  if (deg < 0) deg += 360.0;
  return static_cast<float>(deg);
}

int32_t stfDirection(std::span<const float> radians, float degrees) {
  for (std::size_t i = 0; i < radians.size(); ++i)
    if (std::fabs(degrees - 57.295776f * radians[i]) < 0.1f) return static_cast<int32_t>(i) + 1;
  return 0;
}

float stfAbscissa(float omega, int32_t code) {
  if (code == 1) return omega / static_cast<float>(kTwoPi);
  // Zero frequency has no finite period, so 10000 stands in and the division is avoided.
  if (code == 2) return omega > 0.0f ? static_cast<float>(kTwoPi) / omega : 10000.0f;
  return omega;
}

bool stfCountAllowed(int64_t n) { return n >= 1 && n <= 10000; }

}  // namespace display
