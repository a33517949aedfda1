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

// One element of the model: its type, internal node numbers, shell
// geometry number (0: a solid) and the x range of its stress pattern.
struct Element {
  int type = 0;
  std::vector<int> nodes;
  int geono = 0;
  double x0 = 0, x1 = 0;
  bool solid = false;
};

// The model's nodes (node n at n - 1) and elements (element e at e - 1),
// numbered in order of creation, with the names the commands use.
struct Geometry {
  std::vector<std::array<float, 3>> coords;
  std::vector<Element> elements;
  Names names;
};

// Nodes by position: one node per point, numbered in order of creation.
class Nodes {
 public:
  explicit Nodes(std::vector<std::array<float, 3>>& coords) : coords_(coords) {}
  int at(double x, double y, double z) {
    const auto key = std::array<long long, 3>{std::llround(x * 8), std::llround(y * 8), std::llround(z * 8)};
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    coords_.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    const int n = static_cast<int>(coords_.size());
    index_[key] = n;
    return n;
  }

 private:
  std::vector<std::array<float, 3>>& coords_;
  std::map<std::array<long long, 3>, int> index_;
};

inline Geometry geometry(const Layout& l) {
  Geometry g;
  Nodes nodes(g.coords);
  const int size = l.size;
  auto add = [&](int type, std::vector<int> ns, int geono, double xa, double xb, bool solid) {
    g.elements.push_back({type, std::move(ns), geono, xa, xb, solid});
    return static_cast<int>(g.elements.size());
  };
  const double x0 = l.toe(), y0 = -l.width() / 2;
  const int toeI = 8 * size, midJ = 5 * size;  // the solid footprint: cells [toeI, toeI+2) x [midJ-1, midJ+1)
  for (int j = 0; j < l.deckCellsY(); ++j)
    for (int i = 0; i < l.deckCellsX(); ++i) {
      if (i >= toeI && i < toeI + 2 && j >= midJ - 1 && j < midJ + 1) continue;
      const double xa = kCell * i, ya = y0 + kCell * j;
      std::vector<int> ns;
      for (const auto& c : kQuad4) ns.push_back(nodes.at(xa + kCell * (1 + c[0]) / 2, ya + kCell * (1 + c[1]) / 2, 0.0));
      const int e = add(24, ns, 1, xa, xa + kCell, false);
      if (i == toeI - 1 && j == midJ) g.names.deckElement = e;
    }
  // The web: element xi along x, eta along z.
  const int webRows = static_cast<int>(kWebHeight / kCell);
  for (int k = 0; k < webRows; ++k)
    for (int i = 0; i < toeI; ++i) {
      const double xa = kCell * i, za = kDeckThickness / 2 + kCell * k;
      std::vector<int> ns;
      for (const auto& c : kQuad8) ns.push_back(nodes.at(xa + kCell * (1 + c[0]) / 2, 0.0, za + kCell * (1 + c[1]) / 2));
      const int e = add(28, ns, 2, xa, xa + kCell, false);
      if (i == toeI - 1 && k == 0) g.names.webElement = e;
    }
  // The solids at the toe.
  const double sx = kDeckThickness, sy = 37.5, sz = kDeckThickness / 2;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 5; ++i) {
        const double xa = x0 + sx * i, ya = -75.0 + sy * j, za = -kDeckThickness / 2 + sz * k;
        std::vector<int> ns;
        for (const auto& c : kHex20)
          ns.push_back(nodes.at(xa + sx * (1 + c[0]) / 2, ya + sy * (1 + c[1]) / 2, za + sz * (1 + c[2]) / 2));
        const int e = add(20, ns, 0, xa, xa + sx, true);
        if (i == 0 && j == 2 && k == 1) g.names.solidElement = e;
      }
  g.names.toeNode = nodes.at(x0, 0.0, kDeckThickness / 2);
  g.names.halfNode = nodes.at(x0 + kDeckThickness / 2, 0.0, kDeckThickness / 2);
  g.names.threeHalfNode = nodes.at(x0 + 1.5 * kDeckThickness, 0.0, kDeckThickness / 2);
  g.names.elements = static_cast<int>(g.elements.size());
  g.names.nodes = static_cast<int>(g.coords.size());
  return g;
}

// The materials, thicknesses and result cases of the model, without its
// nodes and elements.
inline iface_gen::TransferModel properties(const std::vector<float>& dirs, const std::vector<float>& omegas) {
  iface_gen::TransferModel t;
  t.model.ref = 1;
  t.materials[1] = {2.1e5f, 0.3f, 7.85e-9f, 0.0f, 1.2e-5f};  // steel in N, mm
  t.model.thickness[1] = static_cast<float>(kDeckThickness);
  t.model.thickness[2] = static_cast<float>(kWebThickness);
  t.cases = iface_gen::waveCases(dirs, omegas);
  return t;
}

// Stress points: shells at the 2 x 2 Gauss points of both surfaces,
// solids at the 2 x 2 x 2 Gauss points.
inline void addStressDefinitions(iface_gen::File& f) {
  const float gp = static_cast<float>(1.0 / std::sqrt(3.0));
  iface_gen::addGridLines(f, 1, {-0.5f, 0.5f}, {-gp, gp}, {-gp, gp});
  iface_gen::addGridLines(f, 2, {-gp, gp}, {-gp, gp}, {-gp, gp});
  iface_gen::addStressType(f, 1, {1, 2, 4});
  iface_gen::addStressType(f, 2, {1, 2, 3, 4, 5, 6});
  iface_gen::addGridLines(f, 3, {-0.5f, 0.5f}, {-gp, 0.0f, gp}, {-gp, 0.0f, gp});
}

// The stress-point card fields of element E (RDPOINTS, alternative 1); the
// x of each of its stress points is appended to POINTX.
inline std::vector<float> stressPointFields(const Element& in, int e, std::vector<double>& pointX) {
  const float gp = static_cast<float>(1.0 / std::sqrt(3.0));
  // 4-node shells: the 2 x 2 points and the centre of each surface (a
  // 3 x 3 grid with four positions empty); others: 2 x 2 x 2 points.
  const bool quad4 = in.type == 24;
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
        pointX.push_back(in.x0 + (in.x1 - in.x0) * (1.0 + xi) / 2.0);
      }
  return iface_gen::stressPointFields(1, e, in.solid ? 2 : quad4 ? 3 : 1, in.type, 2, nin, nin, grid);
}

// The stress values of an element whose points lie at X for a wave of
// unit-pattern stress H: per point sigma_xx, sigma_yy and the shear
// components, each as real and imaginary part.
inline std::vector<float> stressValues(const Layout& l, std::complex<double> h, const double* x, std::size_t points,
                                       bool solid) {
  std::vector<float> v;
  for (std::size_t p = 0; p < points; ++p) {
    const std::complex<double> sxx = h * pattern(l, x[p]);
    const std::complex<double> comps[6] = {sxx, 0.3 * sxx, 0.0, 0.0, 0.0, 0.0};
    const int codes = solid ? 6 : 3;
    for (int q = 0; q < codes; ++q) {
      const std::complex<double> s = comps[solid ? q : (q == 2 ? 3 : q)];
      v.push_back(static_cast<float>(s.real()));
      v.push_back(static_cast<float>(s.imag()));
    }
  }
  return v;
}

// The stress of unit pattern of result case C.
inline std::complex<double> caseStress(const iface_gen::ResultCase& c) {
  const double theta = static_cast<double>(c.wdTriples[0][2]) * 180.0 / kPi;
  const double omega = c.wdTriples[1][2];
  return waveLoad(omega) * directionFactor(theta);
}

}  // namespace detail

// The model of size S with its stresses for the given directions (degrees)
// and frequencies (rad/s).
inline Generated generate(int size, const std::vector<float>& dirs, const std::vector<float>& omegas) {
  Generated g;
  g.layout.size = size;
  const Layout& l = g.layout;
  const detail::Geometry geo = detail::geometry(l);
  g.names = geo.names;
  iface_gen::TransferModel t = detail::properties(dirs, omegas);
  for (std::size_t n = 1; n <= geo.coords.size(); ++n) {
    t.model.coords[static_cast<int>(n)] = geo.coords[n - 1];
    t.nodeNames[static_cast<int>(n)] = static_cast<int>(n);
  }
  for (std::size_t i = 0; i < geo.elements.size(); ++i) {
    const detail::Element& el = geo.elements[i];
    const int e = static_cast<int>(i) + 1;
    iface_gen::ModelElement me{e, e, el.type, el.nodes, {}, {}, -1};
    if (el.geono > 0) me.geono = {el.geono};
    t.model.elements.push_back(me);
    t.elementMaterial[e] = 1;
  }
  g.file = iface_gen::transferFile(t);
  iface_gen::File& f = g.file;
  detail::addStressDefinitions(f);
  std::vector<std::vector<double>> pointX(geo.elements.size());  // x of each stress point
  for (std::size_t e = 0; e < geo.elements.size(); ++e)
    iface_gen::addCard(f, "RDPOINTS", 2, {1, static_cast<int64_t>(e) + 1, 0},
                       detail::stressPointFields(geo.elements[e], static_cast<int>(e) + 1, pointX[e]));
  // Stresses of every case and element.
  for (const auto& c : t.cases) {
    const std::complex<double> h = detail::caseStress(c);
    for (std::size_t e = 0; e < geo.elements.size(); ++e) {
      const bool solid = geo.elements[e].solid;
      iface_gen::addStresses(f, c.internal, static_cast<int>(e) + 1, 1, solid ? 2 : 1,
                             detail::stressValues(l, h, pointX[e].data(), pointX[e].size(), solid));
    }
  }
  return g;
}

// Writes the direct-access results file of the model of size S to PATH as
// it goes: the bytes of kvnBytes(generate(S, DIRS, OMEGAS)) with memory for
// the model's nodes and elements only, not for its cards. The names of the
// model, and in OK whether the file was written.
inline Names writeKvn(const std::string& path, int size, const std::vector<float>& dirs,
                      const std::vector<float>& omegas, bool& ok) {
  Layout l;
  l.size = size;
  const detail::Geometry geo = detail::geometry(l);
  const iface_gen::TransferModel t = detail::properties(dirs, omegas);
  // The small tables as the whole model's file holds them.
  iface_gen::File small = iface_gen::transferFile(t);
  detail::addStressDefinitions(small);
  auto named = [&](const std::string& name) -> const iface_gen::Table& {
    return *std::find_if(small.tables.begin(), small.tables.end(), [&](const iface_gen::Table& tb) { return tb.name == name; });
  };
  const auto nodes = static_cast<int64_t>(geo.coords.size()), elements = static_cast<int64_t>(geo.elements.size());
  const auto cases = static_cast<int64_t>(t.cases.size());
  iface_gen::KvnStream out(path);
  auto begin = [&](const std::string& name, int32_t type, std::array<int64_t, 3> extents) {
    iface_gen::Table tb = iface_gen::table(name, type, extents);
    tb.expanded = iface_gen::needsExpanded(tb);
    out.beginTable(tb, extents);
  };
  auto whole = [&](const std::string& name) {
    iface_gen::Table tb = named(name);
    tb.expanded = iface_gen::needsExpanded(tb);
    out.table(tb);
  };
  begin("GCOORD", 21, {nodes, 0, 0});
  for (int64_t n = 1; n <= nodes; ++n) {
    const auto& c = geo.coords[static_cast<std::size_t>(n - 1)];
    out.record({n, 0, 0}, {5, static_cast<float>(n), c[0], c[1], c[2]});
  }
  out.endTable();
  begin("GELMNT1", 31, {elements, 0, 0});
  for (int64_t e = 1; e <= elements; ++e) {
    const detail::Element& el = geo.elements[static_cast<std::size_t>(e - 1)];
    std::vector<float> w = {0, static_cast<float>(e), static_cast<float>(e), static_cast<float>(el.type), 0};
    for (int n : el.nodes) w.push_back(static_cast<float>(n));
    w[0] = static_cast<float>(w.size());
    out.record({e, 0, 0}, w);
  }
  out.endTable();
  begin("GELREF1", 21, {elements, 0, 0});
  for (int64_t e = 1; e <= elements; ++e) {
    const float geono = static_cast<float>(geo.elements[static_cast<std::size_t>(e - 1)].geono);
    out.record({e, 0, 0}, {13, static_cast<float>(e), 1, 0, 0, 0, 0, 0, 0, geono, 0, 0, 0});
  }
  out.endTable();
  for (const char* name : {"GELTH", "GECCEN", "HIERARCH"}) whole(name);
  begin("GNODE", 31, {nodes, 0, 0});
  for (int64_t n = 1; n <= nodes; ++n)
    out.record({n, 0, 0}, {5, static_cast<float>(n), static_cast<float>(n), 6, 123456});
  out.endTable();
  for (const char* name : {"MISOSEL", "RDRESREF", "WDRESREF", "RDIELCOR", "RDSTRESS"}) whole(name);
  std::vector<double> pointX;
  std::vector<std::size_t> first{0};
  begin("RDPOINTS", 2, {1, elements, 0});
  for (int64_t e = 1; e <= elements; ++e) {
    std::vector<float> w = detail::stressPointFields(geo.elements[static_cast<std::size_t>(e - 1)], static_cast<int>(e), pointX);
    w.insert(w.begin(), static_cast<float>(w.size() + 1));
    out.record({1, e, 0}, w);
    first.push_back(pointX.size());
  }
  out.endTable();
  begin("RVSTRESS", 2, {cases, elements, 0});
  for (const auto& c : t.cases) {
    const std::complex<double> h = detail::caseStress(c);
    for (int64_t e = 1; e <= elements; ++e) {
      const auto i = static_cast<std::size_t>(e - 1);
      const bool solid = geo.elements[i].solid;
      std::vector<float> w = {0, static_cast<float>(c.internal), static_cast<float>(e), 1, solid ? 2.0f : 1.0f};
      const std::vector<float> v = detail::stressValues(l, h, pointX.data() + first[i], first[i + 1] - first[i], solid);
      w.insert(w.end(), v.begin(), v.end());
      w[0] = static_cast<float>(w.size());
      out.record({c.internal, e, 0}, w);
    }
  }
  out.endTable();
  ok = out.finish(1);
  return geo.names;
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
