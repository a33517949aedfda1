// Extrapolation matrices of an element's stress points: the polynomial
// through the stress-point values evaluated at the corners (E), and the
// linear extrapolation through the thickness (M).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"

namespace stress {
namespace {

using Basis = std::function<void(const double* point, double* row)>;

// Snaps values within 0.0001 of 0, 0.5 or 1 in magnitude and keeps the sign, so rounding noise in
// an inverse does not reach E: -0.49996 becomes -0.5, while 1.366 stays.
double cleaned(double v) {
  constexpr double kTol = 0.0001;
  const double a = std::abs(v);
  if (a < kTol) return 0.0;
  if (std::abs(a - 1.0) < kTol) return v < 0 ? -1.0 : 1.0;
  if (std::abs(a - 0.5) < kTol) return v < 0 ? -0.5 : 0.5;
  return v;
}

// Clears the whole of e first, because an earlier, larger matrix may have filled more than n * n
// entries. The layout is by column with stride n, so the diagonal sits at i + n * i.
void identity(ExtrapolationMatrices& mx, int32_t n) {
  mx.corners = n;
  std::fill(std::begin(mx.e), std::end(mx.e), 0.0);
  for (int32_t i = 0; i < n; ++i) mx.e[i + n * i] = 1.0;
}

// E = C A^-1 over N basis functions; POINTS and CORNERS hold N points of DIM
// coordinates each.
void build(int32_t n, int32_t dim, const Basis& basis, const std::vector<double>& points,
           const std::vector<double>& corners, ExtrapolationMatrices& mx, int32_t& status) {
  // Row r of A holds the basis at stress point r and row r of C the basis at corner r, both stored
  // by column. A turns polynomial coefficients into point values, so its inverse recovers the
  // coefficients and C evaluates them at the corners. E entry r + n * k is therefore the weight of
  // point k in corner r.
  std::vector<double> a(static_cast<std::size_t>(n * n)), c(a.size()), inv(a.size()), work(static_cast<std::size_t>(n * (n + 2)));
  std::vector<int32_t> index(static_cast<std::size_t>(n));
  std::vector<double> row(static_cast<std::size_t>(n));
  for (int32_t r = 0; r < n; ++r) {
    basis(points.data() + dim * r, row.data());
    for (int32_t k = 0; k < n; ++k) a[static_cast<std::size_t>(r + n * k)] = row[static_cast<std::size_t>(k)];
    basis(corners.data() + dim * r, row.data());
    for (int32_t k = 0; k < n; ++k) c[static_cast<std::size_t>(r + n * k)] = row[static_cast<std::size_t>(k)];
  }
  status = 0;
  KDMINV(n, a.data(), inv.data(), work.data(), index.data(), status);
  // When the inversion fails, mx still gets a usable identity, so each corner would take the value
  // of the point with the same index; the caller decides whether -1 is an error.
  if (status != 0) {
    status = -1;
    identity(mx, n);
    return;
  }
  mx.corners = n;
  std::fill(std::begin(mx.e), std::end(mx.e), 0.0);
  KDMMUL(n, n, n, c.data(), inv.data(), mx.e);
  for (int32_t i = 0; i < n * n; ++i) mx.e[i] = cleaned(mx.e[i]);
}

// Triangle corners in (p, q).
constexpr double kTriangle[3][2] = {{-1, 1}, {-1, -1}, {1, 0}};

// A failed count reads as zero cards, so callers need only one test.
int32_t count_cards(const char* name) {
  int32_t nrec = 0, nref = 0, st = 0;
  int32_t iref[3] = {};
  iface::GNRC73(name, nrec, iref, nref, st);
  return st == 0 ? nrec : 0;
}

// The reference line is left out for a null pointer, which KDEXTM passes when the stress point
// definition itself could not be used.
void card_report(const char* card, int32_t ielno, int32_t alternative, const int32_t* reference, int32_t status) {
  base::MSGPUT("ERROR READING $$$$$$$$ FAILED IN S/R KDEXTM.");
  base::MSGFTX(card);
  base::MSGPUT("INTERNAL ELEMENT NUMBER              = $$$$$$ ");
  base::MSGFIN(ielno);
  base::MSGPUT("STRESS POINT ALTERNATIVE             = $$$$$$ ");
  base::MSGFIN(alternative);
  if (reference != nullptr) {
    base::MSGPUT("INTERNAL COORD. SYSTEM REFERENCE     = $$$$$$ ");
    base::MSGFIN(*reference);
  }
  base::MSGPUT("LEAVING S/R KDEXTM WITH ERROR STATUS = $$$$$$ ");
  base::MSGFIN(status);
}

}  // namespace

// Returns which coordinate pair KDEXPM extrapolates along: 3 picks third, 2 picks second, 1 keeps
// first. Face numbers pair up differently in types 20 and 21, so the two tables cannot be merged.
int32_t thickness_direction(int32_t type, int32_t face) {
  if (type == 20) return face == 1 || face == 2 ? 3 : face == 3 || face == 4 ? 2 : 1;
  if (type == 21) return face == 3 || face == 5 ? 3 : face == 2 || face == 4 ? 2 : 1;
  return 1;
}

// Points and corners must run in the same order, x fastest, since E pairs them by index. With x
// and y both at -0.5774 and 0.5774, the first corner weights its own point by 1.866, the two
// neighbours by -0.5 and the opposite one by 0.134.
void KDXQUA(const double x[2], const double y[2], ExtrapolationMatrices& mx, int32_t& status) {
  const std::vector<double> points = {x[0], y[0], x[1], y[0], x[0], y[1], x[1], y[1]};
  const std::vector<double> corners = {-1, -1, 1, -1, -1, 1, 1, 1};
  build(4, 2, [](const double* p, double* r) { r[0] = p[0] * p[1], r[1] = p[0], r[2] = p[1], r[3] = 1; }, points,
        corners, mx, status);
}

// Two points share p[0] and the third lies at p[1], matching the corner order of kTriangle.
void KDXTRI(const double p[2], const double q[3], ExtrapolationMatrices& mx, int32_t& status) {
  const std::vector<double> points = {p[0], q[0], p[0], q[1], p[1], q[2]};
  const std::vector<double> corners = {kTriangle[0][0], kTriangle[0][1], kTriangle[1][0],
                                       kTriangle[1][1], kTriangle[2][0], kTriangle[2][1]};
  build(3, 2, [](const double* v, double* r) { r[0] = v[0], r[1] = v[1], r[2] = 1; }, points, corners, mx, status);
  // A triangle whose points do not span the plane is no error here: the identity stands and status
  // returns to 0, unlike in KDXQUA, KDXHEX and KDXPRI.
  if (status != 0) identity(mx, 3), status = 0;
}

void KDXHEX(const double x[2], const double y[2], const double z[2], ExtrapolationMatrices& mx, int32_t& status) {
  std::vector<double> points, corners;
  // The bits of k choose the coordinates, lowest bit for x: k = 5 takes x[1], y[0], z[1] and pairs
  // it with corner (1, -1, 1).
  for (int k = 0; k < 8; ++k) {
    points.insert(points.end(), {x[k & 1], y[(k >> 1) & 1], z[(k >> 2) & 1]});
    corners.insert(corners.end(), {k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0});
  }
  build(8, 3, [](const double* v, double* r) {
    const double a = v[0], b = v[1], c = v[2];
    const double m[8] = {a * b * c, a * b, b * c, a * c, a, b, c, 1.0};
    std::copy(m, m + 8, r);
  }, points, corners, mx, status);
}

// Uses the triangle order of KDXTRI, repeated for r[0] and then r[1]. The basis is the linear
// triangle times a linear term in r, which gives six functions for six points.
void KDXPRI(const double p[2], const double q[3], const double r[2], ExtrapolationMatrices& mx, int32_t& status) {
  std::vector<double> points, corners;
  const double tp[3][2] = {{p[0], q[0]}, {p[0], q[1]}, {p[1], q[2]}};
  for (int layer = 0; layer < 2; ++layer)
    for (int k = 0; k < 3; ++k) {
      points.insert(points.end(), {tp[k][0], tp[k][1], r[layer]});
      corners.insert(corners.end(), {kTriangle[k][0], kTriangle[k][1], layer == 0 ? -1.0 : 1.0});
    }
  build(6, 3, [](const double* v, double* o) {
    const double m[6] = {v[0] * v[2], v[1] * v[2], v[0], v[1], v[2], 1.0};
    std::copy(m, m + 6, o);
  }, points, corners, mx, status);
}

// Sets M for every element first, then E according to dimension and node count. A dimension or
// node count without a branch leaves E as passed in, with status 0.
void KDEXPM(int32_t type, int32_t dim, int32_t nodes, int32_t nok, int32_t noj, int32_t noi, const double third[2],
            const double second[2], const double first[2], int32_t face, ExtrapolationMatrices& mx, int32_t& status) {
  status = 0;
  // The two-by-two matrix through the thickness.
  double z[2] = {first[0], first[1]};
  const int32_t dir = thickness_direction(type, face);
  if (dir == 3) z[0] = third[0], z[1] = third[1];
  if (dir == 2) z[0] = second[0], z[1] = second[1];
  // Equal values make d zero below, so these types and faces get the identity for M, meaning no
  // extrapolation through the thickness.
  if (((type == 30 || type == 32) && face != 4 && face != 5) || type == 31 || type == 33) z[0] = z[1] = 1.0;
  const double d = z[1] - z[0];
  if (std::abs(d) >= 1e-16) {
    // Linear extrapolation to -1 and 1, which relies on the pair lying symmetrically about 0. For
    // -0.5774 and 0.5774, r is 0.866 and the weights are 1.366 and -0.366; each row sums to 1.
    const double r = 1.0 / d;
    mx.m[0] = 0.5 + r, mx.m[1] = 0.5 - r, mx.m[2] = 0.5 - r, mx.m[3] = 0.5 + r;
  } else {
    // Reached also with a single point in the chosen direction, where the first and last
    // coordinates coincide and 1 / d would overflow.
    mx.m[0] = 1, mx.m[1] = 0, mx.m[2] = 0, mx.m[3] = 1;
  }
  const bool single = noi == 1 && noj == 1;
  const double p[2] = {second[0], second[1]};
  // The sign change puts the point with the lower third coordinate next to corner (-1, 1), the
  // first in kTriangle; the last point lies on q = 0.
  const double q[3] = {-third[0], -third[1], 0.0};
  if (dim == 2) {
    const bool quad = nodes == 4 || nodes == 8 || nodes == 9;
    if (single) {
      // Every corner takes the single in-plane point's value.
      identity(mx, quad ? 4 : 3);
      std::fill(std::begin(mx.e), std::end(mx.e), 0.0);
      // Storage is by column, so these entries are the first column: only the first value of the
      // input vector counts.
      for (int32_t i = 0; i < mx.corners; ++i) mx.e[i] = 1.0;
      return;
    }
    if (quad) KDXQUA(third, second, mx, status);
    else KDXTRI(p, q, mx, status);
    return;
  }
  if (dim != 3) return;
  if (nodes == 4 || nodes == 10) {
    float e[16];
    iface::KVFTEX(0, 0, 0, 0, e);
    mx.corners = 4;
    std::fill(std::begin(mx.e), std::end(mx.e), 0.0);
    for (int i = 0; i < 16; ++i) mx.e[i] = e[i];
  } else if (nodes == 6 || nodes == 15) {
    // A single in-plane point, or a single layer, would repeat rows of A and leave it without an
    // inverse. Substitute positions at 0.5 keep the six points distinct.
    const double sp[2] = {-0.5, 0.5}, sq[3] = {0.5, -0.5, 0.0};
    const double r[2] = {nok == 1 ? -0.5 : first[0], nok == 1 ? 0.5 : first[1]};
    KDXPRI(single ? sp : p, single ? sq : q, r, mx, status);
  } else if (nodes == 8 || nodes == 20) {
    KDXHEX(third, second, first, mx, status);
  }
}

// Takes each stress point alternative in turn, reads its definition and grid lines, and hands them
// to KDEXPM. Each pass overwrites mx, so the last alternative processed is the one returned.
// Status 1 means there are no RDPOINTS cards, and mx is then untouched.
void KDEXTM(int32_t ielno, int32_t face, int32_t nok, int32_t noj, int32_t noi, ExtrapolationMatrices& mx,
            int32_t& status) {
  status = 0;
  if (count_cards("RDPOINTS") < 1) {
    status = 1;
    return;
  }
  constexpr int32_t kMaxAlternatives = 100;
  for (int32_t a = 1; a <= kMaxAlternatives; ++a) {
    StressPointDefinition def;
    int32_t st = 0;
    read_stress_point_definition(a, ielno, def, st);
    // These two codes end the loop without an error; if the first read gives one, mx stays as
    // passed in.
    if (st == 7305 || st == 7306) return;
    if (st == kBadStressPoints) {
      // Counts or transformations past what the element can hold.
      const int32_t nsptra = def.transforms;
      status = -1;
      base::MSGPUT("ERROR DETECTED IN S/R CRAXPM:,  IELNO = $$$$$$");
      base::MSGFIN(ielno);
      base::MSGPUT("ISPALT = $$$$$$, NOK = $$$$$$,  NOJ    = $$$$$$");
      base::MSGFIN(a);
      base::MSGFIN(def.nok);
      base::MSGFIN(def.noj);
      base::MSGPUT("NOI    = $$$$$$, NSP = $$$$$$,  NSPTRA = $$$$$$");
      base::MSGFIN(def.noi);
      base::MSGFIN(def.points);
      base::MSGFIN(nsptra);
      base::MSGPUT("LEAVING S/R CRAXPM WITH ERROR   STATUS = $$$$$$");
      base::MSGFIN(status);
      card_report("RDPOINTS", ielno, a, nullptr, status);
      base::MSGUSE(2);
      return;
    }
    if (st != 0) {
      status = st;
      card_report("RDPOINTS", ielno, a, nullptr, status);
      base::MSGUSE(2);
      return;
    }
    // RDIELCOR: the grid-line coordinates, first direction first.
    std::vector<float> b(50, 0.0f);
    int32_t nw = 0, cst = 0;
    const int32_t key[1] = {def.coord_ref};
    iface::GRES73("RDIELCOR", nw, key, 1, b, static_cast<int32_t>(b.size()), cst);
    // Three leading words come before the coordinates, so with 2, 2 and 2 grid lines the record
    // needs at least 9 words. A shorter one is treated as a read error.
    if (cst == 0 && nw < 3 + nok + noj + noi) cst = -7304;
    // A count below 1 would make the first and last word numbers below point into a neighbouring
    // group or the leading words.
    if (cst != 0 || nok < 1 || noj < 1 || noi < 1) {
      status = cst != 0 ? cst : -1;
      card_report("RDIELCOR", ielno, a, &def.coord_ref, status);
      base::MSGUSE(2);
      return;
    }
    // Word numbers start at 1. With counts 2, 2 and 2, first takes words 4 and 5, second 6 and 7,
    // third 8 and 9. Only the outermost lines of a direction are used, so a middle one has no
    // influence.
    auto value = [&](int32_t w) { return static_cast<double>(b[static_cast<std::size_t>(w - 1)]); };
    const double first[2] = {value(4), value(3 + nok)};
    const double second[2] = {value(4 + nok), value(3 + nok + noj)};
    const double third[2] = {value(4 + nok + noj), value(3 + nok + noj + noi)};
    int32_t dim = 0, nodes = 0, est = 0;
    base::ELTDIM(def.type, dim, est);
    // The node count is asked for only once the dimension is known; either failure returns its own
    // status without a report.
    if (est == 0) base::ELBNNE(def.type, nodes, est);
    if (est != 0) {
      status = est;
      return;
    }
    KDEXPM(def.type, dim, nodes, nok, noj, noi, third, second, first, face, mx, status);
    // Stops at the first alternative that fails, with the identity from build left in mx.
    if (status != 0) {
      base::MSGPUT("ERROR DETECTED IN S/R KDEXPM: THE STRESS POINTS DO NOT SPAN THE ELEMENT.");
      base::MSGPUT("INTERNAL ELEMENT NUMBER              = $$$$$$ ");
      base::MSGFIN(ielno);
      base::MSGUSE(2);
      return;
    }
  }
}

}  // namespace stress
