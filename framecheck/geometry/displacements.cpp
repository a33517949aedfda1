// Displacements of the frame model: the nodes' values of a load case from
// the results file, their interpolation along a beam element, the values
// at points along a member's elements and the extremes of a load case.

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "framecheck/geometry/geometry.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"

namespace framecheck {

namespace {

bool begins(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != head[i]) return false;
  return true;
}

using Axes = std::array<std::array<float, 3>, 3>;

// The member's axes from its direction cosines; false unless all three are
// unit vectors.
bool axes_of(std::span<const float, 12> cosines, Axes& r) {
  for (int a = 0; a < 3; ++a) {
    float n = 0.0f;
    for (int k = 0; k < 3; ++k) {
      r[a][k] = cosines[static_cast<std::size_t>(3 * a + k)];
      n += r[a][k] * r[a][k];
    }
    if (!(std::fabs(n - 1.0f) < 1e-3f)) return false;
  }
  return true;
}

// V in the axes (to_local) or back.
std::array<float, 3> turned(const Axes& r, std::span<const float> v, bool to_local) {
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) out[i] += (to_local ? r[i][k] : r[k][i]) * v[static_cast<std::size_t>(k)];
  return out;
}

// Interpolates one set of six values per node (A then B in NODES).
void interpolate(bool global, bool have_axes, const Axes& r, const BeamShape& shape, bool relative,
                 std::span<const float> a, std::span<const float> b, std::span<float> out) {
  if (!have_axes && global) {
    // Without axes each component goes linearly from A to B.
    for (std::size_t k = 0; k < 6; ++k)
      out[k] = relative ? 0.0f : (1.0f - (shape.axial[1])) * a[k] + shape.axial[1] * b[k];
    return;
  }
  std::array<float, 12> ends{};
  const std::span<const float> node[2] = {a, b};
  for (int n = 0; n < 2; ++n)
    for (int part = 0; part < 2; ++part) {
      const std::span<const float> v = node[n].subspan(static_cast<std::size_t>(3 * part), 3);
      const std::array<float, 3> l = global ? turned(r, v, true) : std::array<float, 3>{v[0], v[1], v[2]};
      std::copy(l.begin(), l.end(), ends.begin() + 6 * n + 3 * part);
    }
  std::array<float, 6> local{};
  FWBMUL(ends, shape, local);
  for (int part = 0; part < 2; ++part) {
    const std::span<const float> v(local.data() + 3 * part, 3);
    const std::array<float, 3> g = global ? turned(r, v, false) : std::array<float, 3>{v[0], v[1], v[2]};
    std::copy(g.begin(), g.end(), out.begin() + 3 * part);
  }
}

constexpr int32_t kNodeCardWords = 40;

respdata::TableIds& xtrIds() {
  static respdata::TableIds x("XTR", {"XTR.RES", "XTR.MIN", "XTR.MAX"});
  return x;
}

constexpr respdata::FieldDef kXtr[] = {
    {"XTR.RES", tabledb::JIKEY, 0, 0, "Load case (RES record) of the extremes (JIKEY)"},
    {"XTR.MIN", tabledb::JRARF, 14, 0, "Smallest nodal displacements and resultants (JRARF)"},
    {"XTR.MAX", tabledb::JRARF, 14, 0, "Largest nodal displacements and resultants (JRARF)"},
};

}  // namespace

void define_extremes_table() { respdata::define_table({"XTR", "Load-case displacement extremes, XTR", kXtr}); }

void FWBSHP(float xi, float length, std::string_view kind, BeamShape& shape) {
  const float c = (xi + 1.0f) / 2.0f;
  shape = {};
  shape.axial = {1.0f - c, c};
  if (begins(kind, "RIG")) {
    shape.lateral = {1.0f - c, 0.0f, c, 0.0f};
    return;
  }
  const float l = length;
  shape.lateral = {1.0f - 3.0f * c * c + 2.0f * c * c * c, c * (1.0f - c) * (1.0f - c) * l, 3.0f * c * c - 2.0f * c * c * c,
                   c * c * (c - 1.0f) * l};
  // Slopes along the beam (d/dx = d/dc / L); none for a beam of no length.
  const float inv = l != 0.0f ? 1.0f / l : 0.0f;
  shape.slope = {(-6.0f * c + 6.0f * c * c) * inv, 1.0f - 4.0f * c + 3.0f * c * c, (6.0f * c - 6.0f * c * c) * inv,
                 3.0f * c * c - 2.0f * c};
  if (begins(kind, "REL")) {
    shape.lateral[0] -= 1.0f - c;
    shape.lateral[2] -= c;
    shape.slope[0] += inv;
    shape.slope[2] -= inv;
    shape.axial = {0.0f, 0.0f};
  }
}

void FWBMUL(std::span<const float, 12> e, const BeamShape& s, std::array<float, 6>& out) {
  // e: translation 0-2 and rotation 3-5 of end 1, translation 6-8 and rotation 9-11 of end 2.
  const auto& n = s.lateral;
  const auto& d = s.slope;
  out[0] = s.axial[0] * e[0] + s.axial[1] * e[6];
  out[1] = n[0] * e[1] + n[1] * e[5] + n[2] * e[7] + n[3] * e[11];
  out[2] = n[0] * e[2] - n[1] * e[4] + n[2] * e[8] - n[3] * e[10];
  out[3] = s.axial[0] * e[3] + s.axial[1] * e[9];
  out[4] = -(d[0] * e[2] - d[1] * e[4] + d[2] * e[8] - d[3] * e[10]);
  out[5] = d[0] * e[1] + d[1] * e[5] + d[2] * e[7] + d[3] * e[11];
}

void FWBTRA(std::string_view system, std::string_view kind, float xi, float length, std::span<const float, 12> cosines,
            std::span<const float, 12> nodes, std::span<const float, 24> complex_nodes, bool complex,
            std::array<float, 6>& values, std::array<float, 12>& complex_values) {
  values.fill(0.0f);
  complex_values.fill(0.0f);
  BeamShape shape;
  FWBSHP(xi, length, kind, shape);
  const bool global = begins(system, "GLOBAL");
  Axes r{};
  const bool have_axes = axes_of(cosines, r);
  const bool relative = begins(kind, "REL");
  interpolate(global, have_axes, r, shape, relative, nodes.subspan(0, 6), nodes.subspan(6, 6), values);
  if (!complex) return;
  for (std::size_t part = 0; part < 2; ++part)
    interpolate(global, have_axes, r, shape, relative, complex_nodes.subspan(6 * part, 6),
                complex_nodes.subspan(12 + 6 * part, 6), std::span<float>(complex_values).subspan(6 * part, 6));
}

void FCLCMB(int32_t node, int32_t load_case, int32_t selector, std::array<float, 6>& values,
            std::array<float, 12>& complex_values, bool& complex, int32_t& status) {
  (void)selector;  // every case is taken as stored
  values.fill(0.0f);
  complex_values.fill(0.0f);
  status = -1;
  int32_t saved = 0, st = 0;
  respdata::RSGDIR(saved);
  respdata::RSSDIR(1, st);
  static respdata::TableIds res("RES", {"RES.IRS", "RES.CPX", "RES.NAM"}, {"RES.CNB"});
  int32_t irs = 0, combined = 0;
  std::string name;
  if (st == 0 && load_case > 0 && res.resolve() && tabledb::DSRECX(load_case, res.tab())) {
    irs = respdata::get_int(res.tab(), load_case, res[0]);
    complex = respdata::get_int(res.tab(), load_case, res[1]) != 0;
    name = respdata::get_text(res.tab(), load_case, res[2], 8);
    if (res[3] > 0) combined = respdata::get_int(res.tab(), load_case, res[3]);
    status = 0;
  }
  respdata::RSSDIR(saved, st);
  if (status != 0) return;
  if (combined > 0) {
    // The nodes' values are read for basic load cases only.
    base::MSGPUT("Illegal load combination detected:");
    base::MSGATX(1, name);
    base::MSGUSE(1);
    status = -2;
    return;
  }
  std::array<float, kNodeCardWords> w{};
  int32_t nw = 0;
  const std::array<int32_t, 2> key{irs, node};
  iface::GRES73("RVNODDIS", nw, key, 2, w, kNodeCardWords, st);
  // Words: length, case, node, kind, then the six (or twelve) values.
  const int32_t need = 4 + (complex ? 12 : 6);
  if (st != 0 || nw < need || iface::nint(w[2]) != node) {
    status = -3;
    return;
  }
  if (complex) std::copy(w.begin() + 4, w.begin() + 16, complex_values.begin());
  else std::copy(w.begin() + 4, w.begin() + 10, values.begin());
}

void FWMDSP(std::span<const ElementPoint> points, int32_t load_case, int32_t selector, std::string_view system,
            std::string_view kind, std::span<const float, 12> cosines, bool& complex, std::vector<float>& values,
            std::vector<float>& complex_values, int32_t& status) {
  values.assign(6 * points.size(), 0.0f);
  complex_values.assign(12 * points.size(), 0.0f);
  complex = false;
  status = 0;
  if (load_case == tabledb::JNOADR) {
    status = -1;
    return;
  }
  // The last element card read is kept within the call only: a card kept
  // from an earlier call may come from another results file.
  int32_t last_element = 0;
  std::array<int32_t, 2> last_nodes{};
  struct Node {
    int32_t number = 0;
    std::array<float, 6> v{};
    std::array<float, 12> c{};
  } a, b;
  const bool relative = begins(kind, "REL");
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ElementPoint& p = points[i];
    const int32_t e = std::abs(p.element);
    if (e != last_element) {
      std::array<float, 55> w{};
      int32_t nw = 0, st = 0;
      const std::array<int32_t, 1> key{e};
      iface::GRES73("GELMNT1", nw, key, 1, w, static_cast<int32_t>(w.size()), st);
      if (st != 0 || nw < 7) {
        std::string text(72, ' ');
        iface::EMSG73(st != 0 ? st : 7306, text);
        base::MSGPUT(text);
        base::MSGUSE(3);
        base::MSGPUT("Element $$$$$$ ");
        base::MSGFIN(e);
        base::MSGPUT("Position $$ coordinate $$$$$$$$$.");
        base::MSGFIN(static_cast<int32_t>(i + 1));
        base::MSGFRE(p.xi);
        base::MSGUSE(0);
        last_element = 0;
        // Reported as a failure: the points left keep zero values.
        status = -1;
        return;
      }
      last_element = e;
      last_nodes = {static_cast<int32_t>(iface::nint(w[5])), static_cast<int32_t>(iface::nint(w[6]))};
    }
    int32_t na = last_nodes[0], nb = last_nodes[1];
    if (p.element < 1) std::swap(na, nb);
    auto read = [&](Node& n, int32_t number) {
      if (n.number == number && number != 0) return true;
      bool cx = false;
      int32_t st = 0;
      FCLCMB(number, load_case, selector, n.v, n.c, cx, st);
      if (st < 0) {
        status = st;
        return false;
      }
      complex = complex || cx;
      n.number = number;
      return true;
    };
    float* v = values.data() + 6 * i;
    float* c = complex_values.data() + 12 * i;
    const bool at_a = std::fabs(p.xi + 1.0f) < 0.001f, at_b = std::fabs(p.xi - 1.0f) < 0.001f;
    if (at_a || at_b) {
      Node& n = at_a ? a : b;
      if (!read(n, at_a ? na : nb)) return;
      if (!relative) {
        std::copy(n.v.begin(), n.v.end(), v);
        std::copy(n.c.begin(), n.c.end(), c);
      }
      continue;
    }
    if (!read(a, na) || !read(b, nb)) return;
    std::array<float, 12> nodes{};
    std::array<float, 24> cnodes{};
    std::copy(a.v.begin(), a.v.end(), nodes.begin());
    std::copy(b.v.begin(), b.v.end(), nodes.begin() + 6);
    std::copy(a.c.begin(), a.c.end(), cnodes.begin());
    std::copy(b.c.begin(), b.c.end(), cnodes.begin() + 12);
    std::array<float, 6> out{};
    std::array<float, 12> cout{};
    FWBTRA(system, kind, p.xi, p.length, cosines, nodes, cnodes, complex, out, cout);
    std::copy(out.begin(), out.end(), v);
    std::copy(cout.begin(), cout.end(), c);
  }
}

void GETXTR(int32_t load_case, std::string_view mode, std::string_view kind, int32_t wanted, std::span<float> values,
            int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  const int32_t n = std::clamp<int32_t>(std::min<int32_t>(wanted, 14), 0, static_cast<int32_t>(values.size()));
  if (wanted < 14) status = 1;
  std::fill(values.begin(), values.end(), 0.0f);
  if (mode != "N-DISP" || (kind != "MIN" && kind != "MAX" && kind != "MAX-ABS")) {
    base::MSGPUT("GETXTR: unknown extremes $$$$$$$$$$$$$$$$$$$$$");
    base::MSGFTX(std::string(mode) + " " + std::string(kind));
    base::MSGUSE(1);
    status = -1;
    return;
  }
  std::array<float, 14> lo{}, hi{};
  bool found = false;
  respdata::TableIds& x = xtrIds();
  const bool cache = x.resolve();
  int32_t rec = tabledb::JNOADR;
  if (cache) {
    int32_t rank = 0;
    tabledb::DSFNDI(x.tab(), x[0], load_case, rank, rec);
    if (rec > 0) {
      const std::vector<float> a = respdata::get_reals(x.tab(), rec, x[1], 14);
      const std::vector<float> b = respdata::get_reals(x.tab(), rec, x[2], 14);
      found = a.size() == 14 && b.size() == 14;
      if (found) {
        std::copy(a.begin(), a.end(), lo.begin());
        std::copy(b.begin(), b.end(), hi.begin());
      }
    }
  }
  if (!found) {
    int32_t nodes = 0, nref = 0, st = 0;
    std::array<int32_t, 4> ref{};
    iface::GNRC73("GCOORD", nodes, ref, nref, st);
    for (int32_t node = 1; st == 0 && node <= nodes; ++node) {
      std::array<float, 6> v{};
      std::array<float, 12> c{};
      bool complex = false;
      int32_t cs = 0;
      FCLCMB(node, load_case, 1, v, c, complex, cs);
      if (cs == -1 || cs == -2) break;
      if (cs != 0) continue;  // a node without values
      std::array<float, 14> d{};
      if (complex) std::copy(c.begin(), c.end(), d.begin());
      else std::copy(v.begin(), v.end(), d.begin());
      d[12] = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      d[13] = std::sqrt(d[6] * d[6] + d[7] * d[7] + d[8] * d[8]);
      for (std::size_t k = 0; k < 14; ++k) {
        lo[k] = found ? std::min(lo[k], d[k]) : d[k];
        hi[k] = found ? std::max(hi[k], d[k]) : d[k];
      }
      found = true;
    }
    if (!found) {
      status = -1;
      return;
    }
    if (cache) {
      int32_t ierr = 0;
      rec = respdata::new_row(x.tab(), ierr);
      if (rec > 0) {
        respdata::put_int(x.tab(), rec, x[0], load_case);
        respdata::put_reals(x.tab(), rec, x[1], lo);
        respdata::put_reals(x.tab(), rec, x[2], hi);
      }
    }
  }
  for (int32_t k = 0; k < n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    values[i] = kind == "MIN" ? lo[i] : kind == "MAX" ? hi[i] : std::max(std::fabs(lo[i]), std::fabs(hi[i]));
  }
  count = n;
}

}  // namespace framecheck
