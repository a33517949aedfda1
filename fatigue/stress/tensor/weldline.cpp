// Stress amplitudes at a check point: weld-normal-line directions, the
// phase-maximised principal stress and the long-term stress components.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "fatigue/stress/records/records.h"
#include "fatigue/stress/tensor/tensor.h"

namespace stress {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadian = 0.017453292519943295;

// The phases a search can evaluate, as a tree: the phases of level 1, and
// for every phase and every later level the phases that level evaluates
// when that phase is the best so far. Each node keeps its cosine and sine,
// found once; the phases are the very sums the search forms.
struct PhaseTable {
  struct Node {
    double phi = 0.0, c = 1.0, s = 0.0;
    int32_t child[5] = {-1, -1, -1, -1, -1};  // first node of level k + 1 from this one
  };
  PhaseSearch search;
  int32_t levels = 0;
  std::vector<Node> nodes;
};

bool same_search(const PhaseSearch& a, const PhaseSearch& b) {
  if (a.levels != b.levels) return false;
  for (int k = 0; k < 5; ++k)
    if (a.steps[k] != b.steps[k] || a.widths[k] != b.widths[k]) return false;
  return true;
}

void build_table(const PhaseSearch& s, PhaseTable& t) {
  t.search = s;
  t.levels = std::clamp<int32_t>(s.levels, 0, 5);
  t.nodes.clear();
  auto add = [&](double phi) {
    PhaseTable::Node n;
    n.phi = phi, n.c = std::cos(phi), n.s = std::sin(phi);
    t.nodes.push_back(n);
  };
  if (t.levels < 1) return;
  for (int32_t j = 1; j <= s.steps[0]; ++j) add((j - 1) * s.widths[0]);
  if (t.nodes.empty()) add(0.0);  // the phase a search without steps reports
  for (int32_t k = 1; k < t.levels; ++k) {
    if (s.steps[k] <= 0) break;
    const std::size_t parents = t.nodes.size();
    for (std::size_t p = 0; p < parents; ++p) {
      const double start = t.nodes[p].phi - s.widths[k - 1] / 2;
      t.nodes[p].child[k] = static_cast<int32_t>(t.nodes.size());
      for (int32_t j = 0; j <= s.steps[k]; ++j) add(start + j * s.widths[k]);
    }
  }
}

// The table of the run's search, made once; other searches get their own.
const PhaseTable& phase_table(const PhaseSearch& s, PhaseTable& own) {
  static const PhaseTable run = [] {
    PhaseTable t;
    build_table(run_phase_search(), t);
    return t;
  }();
  if (same_search(s, run.search)) return run;
  build_table(s, own);
  return own;
}

// Evaluates EVAL(node) over the levels of the search; EVAL returns true
// when the phase of the node is the best so far. Returns the best node, or
// -1 when no evaluation was the best (the phase stays 0).
template <class Eval>
int32_t search_phases(const PhaseTable& t, Eval eval) {
  const PhaseSearch& s = t.search;
  if (t.levels < 1) return -1;
  int32_t best = -1;
  for (int32_t j = 0; j < s.steps[0]; ++j)
    if (eval(t.nodes[static_cast<std::size_t>(j)])) best = j;
  for (int32_t k = 1; k < t.levels; ++k) {
    if (s.steps[k] <= 0) break;
    // The phase of the best so far; 0 (the first node) before any.
    const int32_t first = t.nodes[static_cast<std::size_t>(best < 0 ? 0 : best)].child[k];
    for (int32_t j = 0; j <= s.steps[k]; ++j)
      if (eval(t.nodes[static_cast<std::size_t>(first + j)])) best = first + j;
  }
  return best;
}

// Six components at phase node N of complex STRESSES (real, imaginary interleaved).
void at_phase(std::span<const float> stresses, const PhaseTable::Node& n, double s[6]) {
  const double c = n.c, sn = n.s;
  for (int i = 0; i < 6; ++i)
    s[i] = static_cast<double>(stresses[static_cast<std::size_t>(2 * i)]) * c -
           static_cast<double>(stresses[static_cast<std::size_t>(2 * i + 1)]) * sn;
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
      return true;
    }
    return false;
  };
  if (!complex) {
    double s[6];
    for (int i = 0; i < 6; ++i) s[i] = stresses[static_cast<std::size_t>(i)];
    evaluate(s, 0.0);
    return;
  }
  PhaseTable own;
  const PhaseTable& table = phase_table(search, own);
  if (switched) {
    // The line chooses among the directions at every phase.
    search_phases(table, [&](const PhaseTable::Node& n) {
      double s[6];
      at_phase(stresses, n, s);
      return evaluate(s, n.phi);
    });
  } else {
    // The largest principal value decides; values and directions are
    // found once, at the best phase.
    const int32_t best = search_phases(table, [&](const PhaseTable::Node& n) {
      double s[6];
      at_phase(stresses, n, s);
      const double v = std::abs(largest_principal(s));
      if (!(v > amplitude)) return false;
      amplitude = v;
      return true;
    });
    if (best >= 0) {
      const PhaseTable::Node& n = table.nodes[static_cast<std::size_t>(best)];
      double s[6];
      at_phase(stresses, n, s);
      KDPRNS(s, values, directions);
      phase = n.phi;
      index = 1;
    }
  }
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
  PhaseTable own;
  const PhaseTable& table = phase_table(search, own);
  search_phases(table, [&](const PhaseTable::Node& n) {
    double s[6];
    at_phase(stresses, n, s);
    const double q = std::abs(component(which, s));
    if (!(q > amplitude)) return false;
    amplitude = q, phase = n.phi;
    return true;
  });
  if (amplitude < 0) amplitude = 0.0;
}

double phase_amplitude(const PhaseSearch& search, const float stresses[12]) {
  PhaseTable own;
  const PhaseTable& table = phase_table(search, own);
  double amplitude = -1.0;
  search_phases(table, [&](const PhaseTable::Node& n) {
    double s[6];
    at_phase(std::span<const float>(stresses, 12), n, s);
    const double v = std::abs(largest_principal(s));
    if (!(v > amplitude)) return false;
    amplitude = v;
    return true;
  });
  return amplitude < 0 ? 0.0 : amplitude;
}

bool plane_stress(const float s[12]) {
  return s[4] == 0.0f && s[5] == 0.0f && s[8] == 0.0f && s[9] == 0.0f && s[10] == 0.0f && s[11] == 0.0f;
}

namespace {

// The searches of plane-stress points side by side, their components laid
// out one array each so that the compiler vectorises the loop over the
// points; every operation is the one of largest_principal on at_phase, in
// the same order, so the amplitudes equal phase_amplitude's bit for bit.
struct PlaneBatch {
  std::vector<double> xr, xi, yr, yi, dr, di;  // xx, yy and xy: real and imaginary parts
  std::vector<double> amp, best, c, s;
};

// Evaluates the phase nodes whose cosines and sines stand in CS and SN
// (NODE their numbers) for the points [0, n) of the components XR ... DI
// and keeps the best in AMP and BEST. The arrays are passed one by one, as
// restricted pointers, so that the compiler sees them apart.
#define KELDAR_PLANE_LEVEL_ARGS                                                                                  \
  double *__restrict amp, double *__restrict best, const double *__restrict xr, const double *__restrict xi,     \
      const double *__restrict yr, const double *__restrict yi, const double *__restrict dr,                     \
      const double *__restrict di, const double *__restrict cs, const double *__restrict sn,                     \
      const double *__restrict node, std::size_t n
inline __attribute__((always_inline)) void plane_level_body(KELDAR_PLANE_LEVEL_ARGS) {
  for (std::size_t i = 0; i < n; ++i) {
    const double c = cs[i], s = sn[i];
    const double s0 = xr[i] * c - xi[i] * s, s1 = yr[i] * c - yi[i] * s, s3 = dr[i] * c - di[i] * s;
    const double a0 = std::abs(s0), a1 = std::abs(s1), a3 = std::abs(s3);
    double t = 0.0 < a0 ? a0 : 0.0;
    t = t < a1 ? a1 : t;
    t = t < a3 ? a3 : t;
    const double m = (s0 + s1) / 2, h = (s0 - s1) / 2;
    const double r = std::sqrt(h * h + s3 * s3);
    const double p = m + r < 0.0 ? 0.0 : m + r;
    const double v = t < 1e-30 ? 0.0 : p;
    // The node of a better value replaces the best one as a product, so
    // that the loop has no branch (node numbers are small whole numbers:
    // exact).
    const double a = amp[i];
    const double k = v > a ? 1.0 : 0.0;
    amp[i] = v > a ? v : a;
    best[i] += k * (node[i] - best[i]);
  }
}

// The same loop for processors with AVX2, chosen when the run starts (an
// explicit choice: a resolver run by the loader cannot be instrumented by
// the thread sanitizer).
__attribute__((target("avx2"))) void plane_level_avx2(KELDAR_PLANE_LEVEL_ARGS) {
  plane_level_body(amp, best, xr, xi, yr, yi, dr, di, cs, sn, node, n);
}
void plane_level_plain(KELDAR_PLANE_LEVEL_ARGS) { plane_level_body(amp, best, xr, xi, yr, yi, dr, di, cs, sn, node, n); }
void plane_level(KELDAR_PLANE_LEVEL_ARGS) {
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  (avx2 ? plane_level_avx2 : plane_level_plain)(amp, best, xr, xi, yr, yi, dr, di, cs, sn, node, n);
}
#undef KELDAR_PLANE_LEVEL_ARGS

}  // namespace

void plane_phase_amplitudes(const PhaseSearch& search, std::span<const float* const> stresses, double* amplitudes) {
  PhaseTable own;
  const PhaseTable& table = phase_table(search, own);
  const std::size_t n = stresses.size();
  thread_local PlaneBatch b;
  for (std::vector<double>* v : {&b.xr, &b.xi, &b.yr, &b.yi, &b.dr, &b.di, &b.amp, &b.best, &b.c, &b.s})
    v->resize(n);
  thread_local std::vector<double> node;
  node.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float* q = stresses[i];
    b.xr[i] = q[0], b.xi[i] = q[1], b.yr[i] = q[2], b.yi[i] = q[3], b.dr[i] = q[6], b.di[i] = q[7];
    b.amp[i] = -1.0, b.best[i] = -1.0;
  }
  const PhaseSearch& ps = table.search;
  if (table.levels >= 1) {
    for (int32_t j = 0; j < ps.steps[0]; ++j) {
      const PhaseTable::Node& nd = table.nodes[static_cast<std::size_t>(j)];
      std::fill(b.c.begin(), b.c.end(), nd.c);
      std::fill(b.s.begin(), b.s.end(), nd.s);
      std::fill(node.begin(), node.end(), static_cast<double>(j));
      plane_level(b.amp.data(), b.best.data(), b.xr.data(), b.xi.data(), b.yr.data(), b.yi.data(), b.dr.data(),
                  b.di.data(), b.c.data(), b.s.data(), node.data(), n);
    }
    thread_local std::vector<int32_t> first;
    first.resize(n);
    for (int32_t k = 1; k < table.levels; ++k) {
      if (ps.steps[k] <= 0) break;
      for (std::size_t i = 0; i < n; ++i)
        first[i] = table.nodes[static_cast<std::size_t>(b.best[i] < 0 ? 0 : static_cast<int32_t>(b.best[i]))].child[k];
      for (int32_t j = 0; j <= ps.steps[k]; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
          const int32_t at = first[i] + j;
          const PhaseTable::Node& nd = table.nodes[static_cast<std::size_t>(at)];
          b.c[i] = nd.c, b.s[i] = nd.s, node[i] = at;
        }
        plane_level(b.amp.data(), b.best.data(), b.xr.data(), b.xi.data(), b.yr.data(), b.yi.data(), b.dr.data(),
                  b.di.data(), b.c.data(), b.s.data(), node.data(), n);
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) amplitudes[i] = b.amp[i] < 0 ? 0.0 : b.amp[i];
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
