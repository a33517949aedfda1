// Stress amplitudes at a check point: weld-normal-line directions, the
// phase-maximised principal stress and the long-term stress components.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "app/stress/records/records.h"
#include "app/stress/tensor/tensor.h"

namespace stress {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadian = 0.017453292519943295;

// Evaluates EVAL(phase) over the levels of the search; EVAL keeps the best
// value and returns the phase of the best so far.
template <class Eval>
void search_phases(const PhaseSearch& s, Eval eval) {
  double best = 0.0;
  const int32_t levels = std::clamp<int32_t>(s.levels, 0, 5);
  if (levels < 1) return;
  for (int32_t j = 1; j <= s.steps[0]; ++j) best = eval((j - 1) * s.widths[0]);
  for (int32_t k = 1; k < levels; ++k) {
    if (s.steps[k] <= 0) break;
    const double start = best - s.widths[k - 1] / 2;
    for (int32_t j = 0; j <= s.steps[k]; ++j) best = eval(start + j * s.widths[k]);
  }
}

// Six components at phase PHI of complex STRESSES (real, imaginary interleaved).
void at_phase(std::span<const float> stresses, double phi, double s[6]) {
  const double c = std::cos(phi), n = std::sin(phi);
  for (int i = 0; i < 6; ++i)
    s[i] = static_cast<double>(stresses[static_cast<std::size_t>(2 * i)]) * c -
           static_cast<double>(stresses[static_cast<std::size_t>(2 * i + 1)]) * n;
}

constexpr std::array<std::string_view, 7> kComponentTexts = {"Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz"};

double component(int which, const double s[6]) {
  if (which == 0) {
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return std::sqrt((a * a + b * b + c * c + 6 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])) / 2);
  }
  return s[which - 1];
}

}  // namespace

PhaseSearch run_phase_search() {
  PhaseSearch s;
  const double w[5] = {kTwoPi / 5, kTwoPi / 15, kTwoPi / 45, kTwoPi / 180, kTwoPi / 180};
  std::copy(w, w + 5, s.widths);
  return s;
}

std::string_view long_term_text(int32_t code) {
  return code >= 2 && code <= 8 ? kComponentTexts[static_cast<std::size_t>(code - 2)] : std::string_view("   ");
}

void KDWNLP(const double directions[9], const float line[3], float angle, int32_t& index) {
  const double c0 = std::abs(std::cos(static_cast<double>(angle) * kRadian));
  const double lv = std::sqrt(static_cast<double>(line[0]) * line[0] + static_cast<double>(line[1]) * line[1] +
                              static_cast<double>(line[2]) * line[2]);
  double c[3];
  for (int k = 0; k < 3; ++k) {
    const double* d = directions + 3 * k;
    const double ld = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double dot = d[0] * line[0] + d[1] * line[1] + d[2] * line[2];
    c[k] = ld * lv == 0.0 ? -c0 : std::abs(dot) / (ld * lv) - c0;
  }
  const int32_t method = stressRunSettings().weld_normal_line_method;
  if (method == 0) {
    index = c[0] >= 0 ? 1 : -1;
  } else if (method == 1) {
    if (c[0] >= 0) index = 1;
    else if (c[1] > 0) index = 2;
    else if (c[2] > 0) index = 3;
    else {
      // Largest c; of equal values the later index.
      int32_t best = 3;
      for (int32_t k = 2; k >= 1; --k)
        if (c[k - 1] > c[best - 1]) best = k;
      index = best;
    }
  }
}

void KDPHMX(bool switched, bool complex, const PhaseSearch& search, float angle, const float direction[3],
            std::span<const float> stresses, double& amplitude, double values[3], double directions[9],
            double& phase, int32_t& index, int32_t& status) {
  status = 0;
  amplitude = -1.0;
  index = 1;
  phase = 0.0;
  for (int i = 0; i < 3; ++i) values[i] = 0.0;
  for (int i = 0; i < 9; ++i) directions[i] = i % 4 == 0 ? 1.0 : 0.0;
  const std::size_t need = complex ? 12 : 6;
  if (stresses.size() < need) {
    status = -1;
    amplitude = 0.0;
    return;
  }
  auto evaluate = [&](const double s[6], double phi) {
    double v[3], d[9];
    KDPRNS(s, v, d);
    int32_t k = 1;
    if (switched) {
      KDWNLP(d, direction, angle, k);
      if (k == -1) k = 1, v[0] = v[1] = v[2] = 0.0;
    }
    if (k < 1 || k > 3) k = 1;
    if (std::abs(v[k - 1]) > amplitude) {
      amplitude = std::abs(v[k - 1]);
      std::copy(v, v + 3, values);
      std::copy(d, d + 9, directions);
      phase = phi;
      index = k;
    }
    return phase;
  };
  if (!complex) {
    double s[6];
    for (int i = 0; i < 6; ++i) s[i] = stresses[static_cast<std::size_t>(i)];
    evaluate(s, 0.0);
    return;
  }
  search_phases(search, [&](double phi) {
    double s[6];
    at_phase(stresses, phi, s);
    return evaluate(s, phi);
  });
  if (amplitude < 0) amplitude = 0.0;
}

void KDCMPX(int32_t direction, int32_t frequency, std::string_view code, bool complex, const PhaseSearch& search,
            bool static_stress, std::span<const float> stresses, const float static_stresses[6], double& amplitude,
            double& phase, double& static_value, int32_t& status) {
  status = 0;
  amplitude = 0.0;
  phase = 0.0;
  static_value = 0.0;
  const auto it = std::find(kComponentTexts.begin(), kComponentTexts.end(), code);
  if (it == kComponentTexts.end()) return;
  const int which = static_cast<int>(it - kComponentTexts.begin());
  if (stresses.size() < (complex ? 12u : 6u)) {
    status = -1;
    return;
  }
  if (!complex) {
    double s[6];
    for (int i = 0; i < 6; ++i) s[i] = stresses[static_cast<std::size_t>(i)];
    amplitude = component(which, s);
    if (static_stress && direction * frequency == 1) {
      double st[6];
      for (int i = 0; i < 6; ++i) st[i] = static_stresses[i];
      static_value = component(which, st);
    }
    return;
  }
  amplitude = -1.0;
  search_phases(search, [&](double phi) {
    double s[6];
    at_phase(stresses, phi, s);
    const double q = std::abs(component(which, s));
    if (q > amplitude) amplitude = q, phase = phi;
    return phase;
  });
  if (amplitude < 0) amplitude = 0.0;
}

void KDWNLV(int32_t npoints, std::string_view kind, std::string_view name, std::span<const float> matrices,
            bool& switched, float& angle, std::span<float> directions) {
  switched = false;
  angle = 0.0f;
  std::fill(directions.begin(), directions.end(), 0.0f);
  const bool hotspots = kind.substr(0, 8) == "HOTSPOTS";
  const CheckPointTables& tables = checkPointTables();
  if (!tables.weld_line_address || !tables.weld_line) return;
  const int32_t address = tables.weld_line_address(hotspots ? "HOTSPOT" : "ELEMENT", name);
  if (address <= 0) return;
  WeldNormalLine line;
  if (!tables.weld_line(address, line)) return;
  if (line.status.substr(0, 8) == "INACTIVE") return;
  switched = true;
  angle = line.angle;
  double v[3] = {line.cosines[0], line.cosines[1], line.cosines[2]};
  const std::string_view ref = std::string_view(line.ref).substr(0, 8);
  if (ref == "HiLevSup") {
    // A direction takes the rotation of the transformation only.
    std::array<float, 16> forward{}, inverse{};
    if (tables.superelement_transformation && tables.superelement_transformation(forward, inverse) == 0) {
      double r[3];
      for (int i = 0; i < 3; ++i) r[i] = forward[i] * v[0] + forward[i + 4] * v[1] + forward[i + 8] * v[2];
      const double n = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
      if (n > 0)
        for (int i = 0; i < 3; ++i) v[i] = r[i] / n;
    }
  }
  const int32_t n = std::clamp<int32_t>(npoints, 0, std::min<int32_t>(kMaxStressPoints,
                                                                       static_cast<int32_t>(directions.size() / 3)));
  const bool rotate = hotspots ? ref == "CurEle" : (ref == "1.LevSup" || ref == "HiLevSup");
  for (int32_t p = 0; p < n; ++p) {
    float* d = directions.data() + 3 * p;
    const bool has_matrix = matrices.size() >= static_cast<std::size_t>(9 * (p + 1));
    for (int i = 0; i < 3; ++i) {
      if (!rotate || !has_matrix) {
        d[i] = static_cast<float>(v[i]);
        continue;
      }
      const float* t = matrices.data() + 9 * p;
      double x = 0.0;
      // Hotspots: T' v; element points: T v.
      for (int j = 0; j < 3; ++j) x += (hotspots ? t[3 * j + i] : t[3 * i + j]) * v[j];
      d[i] = static_cast<float>(x);
    }
  }
}

}  // namespace stress
