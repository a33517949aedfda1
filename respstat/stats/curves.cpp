// Parametric sea-state probabilities, table interpolation and the
// combination of long-term exceedance curves.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "respstat/stats/stats.h"

namespace respstat {

namespace {

constexpr int32_t kCells = 625;

// One table serves the whole process. It is keyed by nstat alone, so a changed SeaModel under the
// same nstat is picked up only after invalidateSeaStates. builds counts the calls of build,
// including those that leave the table empty.
struct SeaStateTable {
  bool valid = false;
  int32_t nstat = 0;
  std::vector<float> p = std::vector<float>(kCells, 0.0f);
  int64_t builds = 0;
};
SeaStateTable& seaStateTable() {
  static SeaStateTable t;
  return t;
}

// k counts from 1, and an index outside the vector reads as 0, so short coefficient lists act as
// if padded with zeros.
float value(const std::vector<float>& v, int32_t k) {
  return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? v[static_cast<std::size_t>(k - 1)] : 0.0f;
}

// Each period class i sums up to nj weighted components over nh height classes. With no height or
// period classes the table stays all zero, which PRSEAS then reports as a low sum.
void build(const SeaModel& m, SeaStateTable& t) {
  std::fill(t.p.begin(), t.p.end(), 0.0f);
  ++t.builds;
  const int32_t nh = std::clamp(m.nh, 0, 25), nt = std::clamp(m.nt, 0, 25), nj = std::clamp(m.nj, 0, 25);
  if (nh == 0 || nt == 0 || nh * nt > kCells) return;
  const float dh = m.hmax / static_cast<float>(nh);
  for (int32_t i = 1; i <= nt; ++i) {
    double s[25] = {};
    const float limit = value(m.r, i) * m.chlen;
    for (int32_t j = 1; j <= nj; ++j) {
      // Weights are stored with a fixed stride of 25 per period class, whatever nj is: i = 2, j =
      // 3 reads element 27.
      const std::size_t wi = static_cast<std::size_t>((i - 1) * 25 + (j - 1));
      const float g = value(m.a, j) * (wi < m.w.size() ? m.w[wi] : 0.0f);
      float u0 = value(m.h0, j), g0 = 1.0f;
      const float h0 = value(m.h0, j), hc = value(m.hc, j), gam = value(m.gamma, j);
      for (int32_t k = 1; k <= nh; ++k) {
        const float u = std::pow(static_cast<float>(k) * dh / m.ah, 1.0f / m.bh);
        float mass = 0.0f;
        // A class takes the drop in exceedance since the previous bound, so the masses telescope
        // to 1 minus the last gk. Classes whose bound does not pass h0 get nothing. With hc = 0
        // the whole mass falls in the first class above h0.
        if (u > u0) {
          const float gk = hc != 0.0f ? std::pow(std::exp(-(u - h0) / hc), gam) : 0.0f;
          mass = g0 - gk;
          g0 = gk;
          u0 = u;
        }
        // Classes whose midpoint lies above the limit are dropped, not redistributed, because g0
        // and u0 have already moved on. With dh = 1 and limit = 3, class 3 (midpoint 2.5) stays
        // and class 4 (3.5) is lost.
        if (!((static_cast<float>(k) - 0.5f) * dh > limit)) s[k - 1] += static_cast<double>(g * mass);
      }
    }
    // Cells are packed by the actual nh, unlike the weights: with nh = 10, height class 3 of
    // period class 2 is cell 13. Callers must number their cells the same way.
    for (int32_t k = 1; k <= nh; ++k) t.p[static_cast<std::size_t>(k + nh * (i - 1) - 1)] = static_cast<float>(s[k - 1]);
  }
}

}  // namespace

float PRSEAS(int32_t nstat, int32_t cell, int32_t iswsea, const SeaModel& m) {
  if (iswsea != 1) {
    base::MSGPUT("Unknown wave statistics, ISWSEA = $$$");
    base::MSGFIN(iswsea);
    base::MSGUSE(2);
    return 0.0f;
  }
  SeaStateTable& t = seaStateTable();
  const auto cellValue = [&] { return cell >= 1 && cell <= kCells ? t.p[static_cast<std::size_t>(cell - 1)] : 0.0f; };
  if (t.valid && t.nstat == nstat) return cellValue();
  build(m, t);
  // The table is marked valid before its sum is checked, so a low sum warns once per build and the
  // values are still used.
  t.valid = true;
  t.nstat = nstat;
  double sum = 0.0;
  for (float v : t.p) sum += v;
  if (sum < 0.99) {
    base::MSGPUT("Warning from routine PRSEAS, sum of scatter diagram");
    base::MSGPUT("is low: DPRSUM = $$$$$$G$$$");
    base::MSGFDP(sum);
    base::MSGUSE(2);
  }
  return cellValue();
}

void invalidateSeaStates() { seaStateTable().valid = false; }
int64_t seaStateBuilds() { return seaStateTable().builds; }

// Linear interpolation from the nearest node, using the segment on the side of the wanted value;
// beyond either end the end segment is extended. x must ascend without equal neighbours. For x =
// {1, 2}, y = {10, 20}, the value 1.2 gives 12 and 3 gives 30. With fewer than two nodes yi is
// left untouched.
void TABINT(std::span<const float> x, std::span<const float> y, int32_t n, std::span<const float> xi,
            std::span<float> yi, int32_t ni, int32_t& status) {
  status = 0;
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(x.size(), y.size())));
  ni = std::clamp<int32_t>(ni, 0, static_cast<int32_t>(std::min(xi.size(), yi.size())));
  if (n < 2) return;
  for (int32_t m = 0; m < ni; ++m) {
    const float v = xi[static_cast<std::size_t>(m)];
    std::size_t j = 0;
    for (std::size_t k = 1; k < static_cast<std::size_t>(n); ++k)
      if (std::fabs(x[k] - v) < std::fabs(x[j] - v)) j = k;
    const float b = x[j] - v;
    const std::size_t last = static_cast<std::size_t>(n - 1);
    float r = y[j];
    if (std::fabs(b) <= 1.0e-6f) {
      r = y[j];
    } else if (b < -1.0e-6f) {
      if (j == last)
        r = y[j] - (y[j] - y[j - 1]) / (x[j] - x[j - 1]) * b;
      else
        r = y[j] - (y[j + 1] - y[j]) / (x[j + 1] - x[j]) * b;
    } else {
      if (j == 0)
        r = y[j] - (y[j + 1] - y[j]) / (x[j + 1] - x[j]) * b;
      else
        r = y[j] - (y[j] - y[j - 1]) / (x[j] - x[j - 1]) * b;
    }
    yi[static_cast<std::size_t>(m)] = r;
  }
}

// x and y hold one block of n values per item, y being minus log10 of the exceedance probability.
// x needs one block more, which receives the responses read off the combined curve.
void CMBLTC(std::span<float> x, std::span<const float> y, std::span<const float> tm, std::span<const float> w,
            int32_t nitem, float top, int32_t n, std::span<const int32_t> exponents, int32_t np,
            std::span<const float> second, int32_t nr, float& ctm) {
  const float eps = numerics::SMCONS(1);
  n = std::max<int32_t>(n, 0);
  const std::size_t ld = static_cast<std::size_t>(n);
  nitem = std::clamp<int32_t>(nitem, 0, static_cast<int32_t>(std::min({tm.size(), w.size()})));
  if (ld == 0 || x.size() < ld * static_cast<std::size_t>(nitem + 1) || y.size() < ld * static_cast<std::size_t>(nitem)) {
    ctm = 0.0f;
    return;
  }
  np = std::clamp<int32_t>(np, 0, static_cast<int32_t>(exponents.size()));
  nr = std::clamp<int32_t>(nr, 0, static_cast<int32_t>(second.size()));
  // The output block has n places, and the exponents are served first: n = 20, np = 15 and nr = 10
  // leave room for only 5 of the second list.
  np = std::min<int32_t>(np, n);
  nr = std::min<int32_t>(nr, n - np);
  std::vector<double> q(ld, 0.0);
  std::vector<float> levels(ld), yy(ld);
  for (std::size_t j = 0; j < ld; ++j) levels[j] = static_cast<float>(j + 1) * (top / static_cast<float>(n));
  double s = 0.0;
  int32_t st = 0;
  for (int32_t i = 0; i < nitem; ++i) {
    const float ti = tm[static_cast<std::size_t>(i)];
    if (!(ti > eps)) continue;
    const std::size_t off = static_cast<std::size_t>(i) * ld;
    TABINT(x.subspan(off, ld), y.subspan(off, ld), n, levels, yy, n, st);
    const float wi = w[static_cast<std::size_t>(i)];
    // Dividing by the period weights each curve by its number of cycles. Weights 0.5 and 0.5 with
    // periods 5 and 10 give s = 0.15, shares of 2/3 and 1/3, and ctm = 6.67.
    for (std::size_t j = 0; j < ld; ++j) q[j] += std::pow(10.0, -static_cast<double>(yy[j])) * wi / ti;
    s += static_cast<double>(wi / ti);
  }
  if (s < eps) {
    ctm = 0.0f;
    return;
  }
  std::vector<float> z(ld);
  for (std::size_t j = 0; j < ld; ++j) z[j] = static_cast<float>(-std::log10(q[j] / s));
  ctm = static_cast<float>(1.0 / s);
  std::span<float> out = x.subspan(static_cast<std::size_t>(nitem) * ld, ld);
  std::vector<float> e(static_cast<std::size_t>(np));
  for (int32_t k = 0; k < np; ++k) e[static_cast<std::size_t>(k)] = static_cast<float>(exponents[static_cast<std::size_t>(k)]);
  // The roles are swapped here: z becomes the abscissa and the level the result, so the curve is
  // inverted. This relies on z rising with the level.
  TABINT(z, levels, n, e, out.subspan(0, static_cast<std::size_t>(np)), np, st);
  TABINT(z, levels, n, second.subspan(0, static_cast<std::size_t>(nr)), out.subspan(static_cast<std::size_t>(np), static_cast<std::size_t>(nr)), nr, st);
}

}  // namespace respstat
