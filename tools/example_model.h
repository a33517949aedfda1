#pragma once
// The bundled example: a welded detail of a ship or offshore deck and the
// stress transfer functions of its wave loads, written as a results
// interface file.
//
// Structure (millimetres; stresses in MPa per metre of wave amplitude):
// - a deck plate in the plane z = 0, 30 mm thick, x from 0 to 1200 s and y
//   from -375 s to 375 s (s: the size parameter), of 4-node shells (type 24)
//   in cells of 75 mm;
// - a longitudinal stiffener web in the plane y = 0, 12 mm thick and
//   300 mm high (z from 15 to 315), from x = 0 to the bracket toe at
//   x0 = 600 s, of 8-node shells (type 28) in cells of 75 mm;
// - the bracket toe: the deck around the toe, x from x0 to x0 + 150, y from
//   -75 to 75, z from -15 to 15, modelled with 20-node solids (type 20) of
//   30 x 37.5 x 15 mm in place of the deck shells there; the weld toe is the
//   line x = x0 on the top surface z = 15, and the nodes at x0 + 15 and
//   x0 + 45 on that surface (mid-side nodes) are the read-out points at t/2
//   and 3t/2 of the 30 mm plate.
//
// Physical model of the stresses (one degree of freedom, linear):
// - the wave load per unit wave amplitude acts on a deck structure with
//   one vertical mode of natural frequency wn = 1.1 rad/s and damping ratio
//   zeta = 0.08, excited by a pressure that decays with the draft d = 6 m as
//   exp(-k d), k = w^2 / g (deep water):
//     H(w) = S0 exp(-w^2 d / g) / (1 - r^2 + 2 i zeta r),  r = w / wn,
//   with S0 = 3.4 MPa per metre of wave amplitude;
// - the direction of the waves scales the load by a(theta) = 0.3 + 0.7 |cos
//   theta|: head and following seas (0 and 180 degrees) bend the deck most;
// - the static stress pattern of the load over the structure grows linearly
//   towards the bracket toe: g(x) = 1 + 1.5 (1 - |x - x0| / L), L the deck
//   length, so that it is linear inside every element (its kink lies on the
//   element boundary x = x0);
// - the stress tensor at a point is sigma_xx = H(w) a(theta) g(x),
//   sigma_yy = 0.3 sigma_xx and every other component 0, in the element's
//   own axes: its largest principal stress over the phase of the wave has
//   the amplitude |H(w)| a(theta) g(x).
// Stress points: on both shell surfaces (zeta = -0.5, 0.5) the 2 x 2 Gauss
// points of the plane, with the centre as well on 4-node shells (five per
// surface); the 2 x 2 x 2 Gauss points of the solids.
//
// Result cases: 12 wave directions (0, 30, ..., 330 degrees) x 30 wave
// frequencies (0.20 to 1.94 rad/s in steps of 0.06), frequencies in the
// outer loop; the stresses are complex (real and imaginary part).
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/iface_gen.h"

namespace example_model {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kNaturalFrequency = 1.1;  // rad/s
inline constexpr double kDamping = 0.08;
inline constexpr double kDraft = 6.0;           // m
inline constexpr double kGravity = 9.81;        // m/s^2
inline constexpr double kStressPerMetre = 3.4;  // MPa per m of wave amplitude
inline constexpr double kCell = 75.0;           // mm
inline constexpr double kDeckThickness = 30.0;  // mm
inline constexpr double kWebThickness = 12.0;   // mm
inline constexpr double kWebHeight = 300.0;     // mm

// The wave-load transfer function of the one-degree-of-freedom model.
inline std::complex<double> waveLoad(double omega) {
  const double r = omega / kNaturalFrequency;
  const double pressure = kStressPerMetre * std::exp(-omega * omega * kDraft / kGravity);
  return pressure / std::complex<double>(1.0 - r * r, 2.0 * kDamping * r);
}

inline double directionFactor(double thetaDeg) { return 0.3 + 0.7 * std::abs(std::cos(thetaDeg * kPi / 180.0)); }

// The layout of a generated model of size S.
struct Layout {
  int size = 1;
  int deckCellsX() const { return 16 * size; }
  int deckCellsY() const { return 10 * size; }
  double length() const { return kCell * deckCellsX(); }
  double width() const { return kCell * deckCellsY(); }
  double toe() const { return kCell * (8 * size); }  // x0
};

inline double pattern(const Layout& l, double x) { return 1.0 + 1.5 * (1.0 - std::abs(x - l.toe()) / l.length()); }

// Amplitude of the largest principal stress at a point at X for one wave.
inline double amplitude(const Layout& l, double omega, double thetaDeg, double x) {
  return std::abs(waveLoad(omega)) * directionFactor(thetaDeg) * pattern(l, x);
}

inline std::vector<float> directions() {
  std::vector<float> d;
  for (int i = 0; i < 12; ++i) d.push_back(30.0f * static_cast<float>(i));
  return d;
}

inline std::vector<float> frequencies(int count = 30) {
  std::vector<float> w;
  for (int i = 0; i < count; ++i) w.push_back(static_cast<float>(0.20 + 0.06 * i));
  return w;
}

// Names of the nodes and elements the example's commands refer to.
struct Names {
  int toeNode = 0, halfNode = 0, threeHalfNode = 0;  // external node numbers
  int deckElement = 0;   // a deck shell next to the toe, on the side x < x0
  int webElement = 0;    // the stiffener shell at the toe, next to the deck
  int solidElement = 0;  // the solid holding the t/2 point
  int elements = 0, nodes = 0;
};

struct Generated {
  iface_gen::File file;
  Names names;
  Layout layout;
};

namespace detail {

// Element coordinates of the nodes in the file's node order.
inline constexpr double kQuad4[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
inline constexpr double kQuad8[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
inline constexpr double kHex20[20][3] = {{-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1},
                                         {0, 1, -1},   {-1, 1, -1}, {-1, 0, -1}, {-1, -1, 0}, {1, -1, 0},
                                         {1, 1, 0},    {-1, 1, 0},  {-1, -1, 1}, {0, -1, 1},  {1, -1, 1},
                                         {1, 0, 1},    {1, 1, 1},   {0, 1, 1},   {-1, 1, 1},  {-1, 0, 1}};

// Nodes by position: one node per point, numbered in order of creation.
class Nodes {
 public:
  explicit Nodes(iface_gen::TransferModel& m) : m_(m) {}
  int at(double x, double y, double z) {
    const auto key = std::array<long long, 3>{std::llround(x * 8), std::llround(y * 8), std::llround(z * 8)};
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    const int n = static_cast<int>(index_.size()) + 1;
    index_[key] = n;
    m_.model.coords[n] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    m_.nodeNames[n] = n;
    return n;
  }

 private:
  iface_gen::TransferModel& m_;
  std::map<std::array<long long, 3>, int> index_;
};

}  // namespace detail

// The model of size S with its stresses for the given directions (degrees)
// and frequencies (rad/s).
inline Generated generate(int size, const std::vector<float>& dirs, const std::vector<float>& omegas) {
  Generated g;
  g.layout.size = size;
  const Layout& l = g.layout;
  iface_gen::TransferModel t;
  t.model.ref = 1;
  detail::Nodes nodes(t);
  t.materials[1] = {2.1e5f, 0.3f, 7.85e-9f, 0.0f, 1.2e-5f};  // steel in N, mm
  t.model.thickness[1] = static_cast<float>(kDeckThickness);
  t.model.thickness[2] = static_cast<float>(kWebThickness);
  // Per element: its x range (the pattern depends on x only) and family.
  struct Info {
    double x0, x1;
    bool solid;
  };
  std::vector<Info> info;
  auto add = [&](int type, std::vector<int> ns, int geono, Info in) {
    const int e = static_cast<int>(t.model.elements.size()) + 1;
    iface_gen::ModelElement me{e, e, type, std::move(ns), {}, {}, -1};
    if (geono > 0) me.geono = {geono};
    t.model.elements.push_back(me);
    t.elementMaterial[e] = 1;
    info.push_back(in);
    return e;
  };
  const double x0 = l.toe(), y0 = -l.width() / 2;
  const int toeI = 8 * size, midJ = 5 * size;  // the solid footprint: cells [toeI, toeI+2) x [midJ-1, midJ+1)
  for (int j = 0; j < l.deckCellsY(); ++j)
    for (int i = 0; i < l.deckCellsX(); ++i) {
      if (i >= toeI && i < toeI + 2 && j >= midJ - 1 && j < midJ + 1) continue;
      const double xa = kCell * i, ya = y0 + kCell * j;
      std::vector<int> ns;
      for (const auto& c : detail::kQuad4)
        ns.push_back(nodes.at(xa + kCell * (1 + c[0]) / 2, ya + kCell * (1 + c[1]) / 2, 0.0));
      const int e = add(24, ns, 1, {xa, xa + kCell, false});
      if (i == toeI - 1 && j == midJ) g.names.deckElement = e;
    }
  // The web: element xi along x, eta along z.
  const int webRows = static_cast<int>(kWebHeight / kCell);
  for (int k = 0; k < webRows; ++k)
    for (int i = 0; i < toeI; ++i) {
      const double xa = kCell * i, za = kDeckThickness / 2 + kCell * k;
      std::vector<int> ns;
      for (const auto& c : detail::kQuad8)
        ns.push_back(nodes.at(xa + kCell * (1 + c[0]) / 2, 0.0, za + kCell * (1 + c[1]) / 2));
      const int e = add(28, ns, 2, {xa, xa + kCell, false});
      if (i == toeI - 1 && k == 0) g.names.webElement = e;
    }
  // The solids at the toe.
  const double sx = kDeckThickness, sy = 37.5, sz = kDeckThickness / 2;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 5; ++i) {
        const double xa = x0 + sx * i, ya = -75.0 + sy * j, za = -kDeckThickness / 2 + sz * k;
        std::vector<int> ns;
        for (const auto& c : detail::kHex20)
          ns.push_back(nodes.at(xa + sx * (1 + c[0]) / 2, ya + sy * (1 + c[1]) / 2, za + sz * (1 + c[2]) / 2));
        const int e = add(20, ns, 0, {xa, xa + sx, true});
        if (i == 0 && j == 2 && k == 1) g.names.solidElement = e;
      }
  g.names.toeNode = nodes.at(x0, 0.0, kDeckThickness / 2);
  g.names.halfNode = nodes.at(x0 + kDeckThickness / 2, 0.0, kDeckThickness / 2);
  g.names.threeHalfNode = nodes.at(x0 + 1.5 * kDeckThickness, 0.0, kDeckThickness / 2);
  g.names.elements = static_cast<int>(t.model.elements.size());
  g.names.nodes = static_cast<int>(t.model.coords.size());

  t.cases = iface_gen::waveCases(dirs, omegas);
  g.file = iface_gen::transferFile(t);
  iface_gen::File& f = g.file;
  // Stress points: shells at the 2 x 2 Gauss points of both surfaces,
  // solids at the 2 x 2 x 2 Gauss points.
  const float gp = static_cast<float>(1.0 / std::sqrt(3.0));
  iface_gen::addGridLines(f, 1, {-0.5f, 0.5f}, {-gp, gp}, {-gp, gp});
  iface_gen::addGridLines(f, 2, {-gp, gp}, {-gp, gp}, {-gp, gp});
  iface_gen::addStressType(f, 1, {1, 2, 4});
  iface_gen::addStressType(f, 2, {1, 2, 3, 4, 5, 6});
  iface_gen::addGridLines(f, 3, {-0.5f, 0.5f}, {-gp, 0.0f, gp}, {-gp, 0.0f, gp});
  std::vector<std::vector<double>> pointX(info.size());  // x of each stress point
  for (std::size_t e = 0; e < info.size(); ++e) {
    const Info& in = info[e];
    const int type = t.model.elements[e].type;
    // 4-node shells: the 2 x 2 points and the centre of each surface (a
    // 3 x 3 grid with four positions empty); others: 2 x 2 x 2 points.
    const bool quad4 = type == 24;
    const int nin = quad4 ? 3 : 2;
    const float first[2] = {in.solid ? -gp : -0.5f, in.solid ? gp : 0.5f};
    std::vector<iface_gen::StressPoint> grid;
    int n = 0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < nin; ++j)
        for (int k = 0; k < nin; ++k) {
          const float xi = nin == 2 ? (k == 0 ? -gp : gp) : static_cast<float>(k - 1) * gp;
          const float eta = nin == 2 ? (j == 0 ? -gp : gp) : static_cast<float>(j - 1) * gp;
          if (quad4 && (j == 1) != (k == 1)) {
            grid.push_back({-1, 0, 0, 0});
            continue;
          }
          grid.push_back({++n, xi, eta, first[i]});
          pointX[e].push_back(in.x0 + (in.x1 - in.x0) * (1.0 + xi) / 2.0);
        }
    iface_gen::addStressPoints(f, 1, static_cast<int>(e) + 1, in.solid ? 2 : quad4 ? 3 : 1, type, nin, nin, 2, grid);
  }
  // Stresses of every case and element.
  for (const auto& c : t.cases) {
    const double theta = static_cast<double>(c.wdTriples[0][2]) * 180.0 / kPi;
    const double omega = c.wdTriples[1][2];
    const std::complex<double> h = waveLoad(omega) * directionFactor(theta);
    for (std::size_t e = 0; e < info.size(); ++e) {
      std::vector<float> v;
      for (double x : pointX[e]) {
        const std::complex<double> sxx = h * pattern(l, x);
        const std::complex<double> comps[6] = {sxx, 0.3 * sxx, 0.0, 0.0, 0.0, 0.0};
        const int codes = info[e].solid ? 6 : 3;
        for (int q = 0; q < codes; ++q) {
          const std::complex<double> s = comps[info[e].solid ? q : (q == 2 ? 3 : q)];
          v.push_back(static_cast<float>(s.real()));
          v.push_back(static_cast<float>(s.imag()));
        }
      }
      iface_gen::addStresses(f, c.internal, static_cast<int>(e) + 1, 1, info[e].solid ? 2 : 1, v);
    }
  }
  return g;
}

// The cards of a file in the order of its tables, one card per record
// (the sequential forms). The fixed-length cards of the format (nodes,
// coordinates, elements and their references, thicknesses, materials)
// carry no length word there: a reader counts their fields, four to a line
// or record; every other card starts with its length.
inline bool fixedLength(const std::string& name) {
  for (const char* n : {"GCOORD", "GNODE", "GELMNT1", "GELREF1", "GELTH", "MISOSEL"})
    if (name == n) return true;
  return false;
}

inline std::vector<iface_gen::Card> cards(const iface_gen::File& f) {
  std::vector<iface_gen::Card> out;
  for (const auto& t : f.tables)
    for (const auto& [key, recs] : t.records)
      for (const auto& r : recs) {
        if (fixedLength(t.name)) out.push_back(iface_gen::freeLength(t.name, std::vector<float>(r.begin() + 1, r.end())));
        else out.push_back(iface_gen::Card{t.name, iface_gen::Layout::kCounted, r, {}, 0, 0, 0});
      }
  return out;
}

// The direct-access results interface file of a generated model. Tables
// whose extents the compact pointer form cannot hold (models above 99,999
// elements) are marked for the expanded form first.
inline std::vector<unsigned char> kvnBytes(Generated& g) {
  for (iface_gen::Table& t : g.file.tables)
    if (iface_gen::needsExpanded(t)) t.expanded = true;
  return iface_gen::buildKvn(g.file);
}

}  // namespace example_model
