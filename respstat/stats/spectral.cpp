// Spreading weights, the transfer-function integrand and the short-term
// statistics of a response in one sea state.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "numerics/spectra/spectra.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;

// Gives EFSORT the pointer form that EFDIRW calls back with. Both arrays must hold n entries, and
// n must not be negative, as it becomes the size of the spans.
void sortRoutine(int32_t option, int32_t n, float* values, int32_t* perm) {
  envfat::EFSORT(option, n, std::span<float>(values, static_cast<std::size_t>(n)),
                 std::span<int32_t>(perm, static_cast<std::size_t>(n)));
}

// Trailing blanks are ignored, so a padded "NONE" and an all-blank name both count. The comparison
// is case sensitive.
bool isNone(std::string_view s) {
  const std::string_view t = s.substr(0, static_cast<std::size_t>(base::TXLEN(s)));
  return t == "NONE" || t.empty();
}

// Looks only at the first and last direction, so the list has to be in order: 0 to 180 degrees
// passes, 0 to 330 does not. A single direction spans nothing and passes.
bool halfCircle(int32_t n, std::span<const float> dirs) {
  return n >= 1 && std::fabs(dirs[static_cast<std::size_t>(n - 1)] - dirs[0]) <= 180.0f;
}

float tolerance() {
  float t = 0.0f;
  tabledb::DAGERC("TOLER DIR DEG", t);
  return t;
}

// Reads function NAME in directory 1 (the directory current on entry made
// current again).
void functionControl(std::string_view name, std::string& type, std::span<float> par, int32_t& npar,
                     int32_t& status) {
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  // The status of the directory switch is kept apart in st; callers see only the result of reading
  // the function.
  respdata::RSSDIR(1, st);
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t scale[2] = {1, 1};
  // The type comes back as a fixed field of 16 characters, so callers must trim it or compare a
  // prefix.
  type.assign(16, ' ');
  // Goes in as the room in par.
  npar = static_cast<int32_t>(par.size());
  envfat::EFFUNC("GET", name, type, text, scale, npar, par, status);
  respdata::RSSDIR(keep, st);
}

void functionPoints(std::string_view name, int32_t& n, std::vector<float>& x, std::vector<float>& y,
                    int32_t& status) {
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  respdata::RSSDIR(1, st);
  // Both arrays are sized for the largest function before the read and stay that long; only the
  // first n entries are points.
  x.assign(envfat::kMaxFunctionPoints, 0.0f);
  y.assign(envfat::kMaxFunctionPoints, 0.0f);
  n = 0;
  envfat::EFGFUV(name, n, x, y, status);
  // Keeps the count usable as an index range into x and y whatever the read returned.
  n = std::clamp<int32_t>(n, 0, envfat::kMaxFunctionPoints);
  respdata::RSSDIR(keep, st);
}

bool isCosine(std::string_view type) { return std::string_view(type).substr(0, 11) == "WAV-SPR-COS"; }

// Adds one turn at most: -90 degrees becomes 270, while an angle of a full turn or more is
// returned as it came.
float inRange(float a) { return a < 0.0f ? a + kTwoPi : a; }

}  // namespace

// --- The integration of a response over its wave spectrum ---------------------
// A spectrum is stored at the frequencies of the data set it was made for,
// which may span far more than its peak; the response is therefore
// integrated on frequencies of its own: the spectrum's points and the
// transfer function's within the spectrum's range, each interval divided
// so that no step exceeds kRelativeStep times its frequency (a spectrum's
// shape scales with its peak frequency, so a relative step resolves a peak
// anywhere alike). At most kMostSteps steps of equal width are added.
constexpr float kRelativeStep = 0.01f;
constexpr int32_t kMostSteps = 4000;

// Returns ascending frequencies from lo to hi that include each given point in that range. Either
// span may be empty.
std::vector<float> integrationGrid(float lo, float hi, std::span<const float> spectrum, std::span<const float> held) {
  std::vector<float> p;
  p.reserve(spectrum.size() + held.size() + 2);
  // The limits go in first so that the grid covers the whole range even when neither is among the
  // given points.
  p.push_back(lo);
  p.push_back(hi);
  for (std::span<const float> v : {spectrum, held})
    for (float f : v)
      if (f >= lo && f <= hi) p.push_back(f);
  std::sort(p.begin(), p.end());
  // Only neighbours are compared, so this relies on the sort. A repeated frequency would otherwise
  // make an interval of zero width.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  // The smallest step allowed. A relative step shrinks to nothing near frequency 0; for a range of
  // 0 to 2 the floor is 0.0005 and governs below 0.05.
  const float floor = (hi - lo) / static_cast<float>(kMostSteps);
  std::vector<float> out;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const float a = p[i], b = p[i + 1];
    const float step = std::max(kRelativeStep * a, floor);
    // From 1 to 1.025 the step is 0.01, and 2.5 rounds up to 3 equal parts. A step of 0 would
    // divide by zero, so such an interval is left whole.
    const int32_t k = step > 0.0f ? std::max(1, static_cast<int32_t>(std::ceil((b - a) / step))) : 1;
    // Each interval adds its left end but not its right, which the next one supplies; the last
    // point is added after the loop.
    for (int32_t j = 0; j < k; ++j) out.push_back(a + (b - a) * static_cast<float>(j) / static_cast<float>(k));
  }
  out.push_back(p.back());
  return out;
}

// Ordinates at OM of wave spectrum KIND with parameters PAR: the parametric
// kinds computed again at those frequencies from the values they were made
// of; any other kind (user points), or one whose computation fails, taken
// linearly between its stored points X, Y.
void spectrumOrdinates(const std::string& kind, const float par[9], float g, const std::vector<float>& x,
                       const std::vector<float>& y, const std::vector<float>& om, std::vector<float>& s) {
  const int32_t n = static_cast<int32_t>(om.size());
  s.assign(om.size(), 0.0f);
  float hs = par[1], t = par[2], alpha = 0.0f, wp = par[3];
  int32_t st = 0;
  bool computed = true;
  // The names are compared exactly, so the kind must arrive without trailing blanks. A kind not
  // listed falls through to its stored points.
  if (kind == "WAV-SPC-PM")
    numerics::EFSPEC(numerics::kSpectrumPiersonMoskowitz, n, om.data(), s.data(), hs, t, alpha, wp, 0.0f, 0, 0, 0, g, st);
  else if (kind == "WAV-SPC-ISSC")
    numerics::EFSPEC(numerics::kSpectrumIssc, n, om.data(), s.data(), hs, t, alpha, wp, 0.0f, 0, 0, 0, g, st);
  else if (kind == "WAV-SPC-JONSWAP")
    numerics::EFSPEC(numerics::kSpectrumJonswap, n, om.data(), s.data(), hs, t, alpha, wp, 0.0f, par[5], par[6],
                     par[7], g, st);
  else if (kind == "WAV-SPC-TH" || kind == "WAV-SHA-TORS")
    numerics::EFSPEC(numerics::kSpectrumTorsethaugen2004, n, om.data(), s.data(), hs, t, alpha, wp, 0.0f, 0, 0, 0, g,
                     st);
  else if (kind == "WAV-SPC-OCHIHUBB")
    numerics::EFSPTP(n, om.data(), par[3], par[4], par[5], par[6], par[7], par[8], hs, t, s.data());
  else if (kind == "WAV-SPC-GAMMA")
    numerics::EFGGSP(n, om.data(), par[1], par[2], par[4], par[5], s.data());
  else
    computed = false;
  // EFSPTP and EFGGSP report no status here, so this scan is the check on their result: one
  // negative or non-finite ordinate discards the whole formula.
  computed = computed && st == 0 && std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && v >= 0.0f; });
  // Without two stored points there is nothing to interpolate, and s is returned as it stands, all
  // zero for an unknown kind.
  if (computed || x.size() < 2) return;
  // The stored points, ascending, carried onto OM (zero outside them).
  std::vector<std::pair<float, float>> xy;
  // Paired before sorting so that each ordinate stays with its frequency; y must be at least as
  // long as x.
  for (std::size_t i = 0; i < x.size(); ++i) xy.emplace_back(x[i], y[i]);
  std::sort(xy.begin(), xy.end());
  std::vector<float> xs, ys;
  for (const auto& [a, b] : xy) {
    xs.push_back(a);
    ys.push_back(b);
  }
  numerics::EFRSLD(static_cast<int32_t>(xs.size()), n, xs.data(), ys.data(), om.data(), s.data());
}

namespace {

// The frequencies of a transfer function that must lie where a response
// has its energy for it to be resolved, and the share of the energy that
// band holds.
constexpr int32_t kFewestHeld = 10;
constexpr double kBandShare = 0.9;

// Notes in lastResolution() a response R over OM (spectrum S) whose
// central band of kBandShare of its energy holds fewer than kFewestHeld of
// the transfer function's frequencies HELD; the first such is kept.
void noteResolution(const std::vector<float>& om, const std::vector<float>& s, const std::vector<float>& r,
                    std::span<const float> held) {
  ShortTermResolution& note = lastResolution();
  // RSSTAT clears the note when it starts, so this keeps the first poorly resolved direction of
  // that call.
  if (note.unresolved || om.size() < 2) return;
  // Running energy by the trapezoidal rule, in double so that many small steps are not lost
  // against the sum.
  std::vector<double> cum(om.size(), 0.0);
  for (std::size_t i = 1; i < om.size(); ++i)
    cum[i] = cum[i - 1] + 0.5 * (static_cast<double>(r[i]) + r[i - 1]) * (om[i] - om[i - 1]);
  const double total = cum.back();
  // Written as a negation so that a NaN total also ends here.
  if (!(total > 0.0)) return;
  // Half of what lies outside the band, 5 percent of the energy at each end.
  const double tail = 0.5 * (1.0 - kBandShare) * total;
  // The binary search needs a sum that never falls, which holds as long as r has no negative
  // values.
  const auto lo = std::lower_bound(cum.begin(), cum.end(), tail) - cum.begin();
  const auto hi = std::lower_bound(cum.begin(), cum.end(), total - tail) - cum.begin();
  // One point is taken back at the low end, so the band begins at or before the 5 percent mark and
  // errs on the wide side.
  const float a = om[static_cast<std::size_t>(std::max<std::ptrdiff_t>(lo - 1, 0))], b = om[static_cast<std::size_t>(hi)];
  const int32_t count =
      static_cast<int32_t>(std::count_if(held.begin(), held.end(), [&](float f) { return f >= a && f <= b; }));
  if (count >= kFewestHeld) return;
  note.unresolved = true;
  note.low = a;
  note.high = b;
  note.held = count;
  // The height and period noted are those of the sea spectrum s, not of the response, so that the
  // note identifies the sea state.
  float m0 = 0, m1 = 0, m2 = 0, m4 = 0, eps = 0;
  numerics::EFSMOM(static_cast<int32_t>(om.size()), om.data(), om.data(), s.data(), m0, m1, m2, m4, note.hs, note.tz,
                   eps);
}

}  // namespace

// Weighs the directions of a response for one main wave direction, in degrees. The weights in w
// follow the selected directions; pos[i] gives the place, counted from 1, of direction i among
// them and pos[n + i] that of its opposite, with 0 for not selected. RSSTAT reads these arrays by
// the same rules, so both must get the same direction list.
int32_t RSSPRW(float main, int32_t n, std::span<const float> dirs, std::string_view spread, std::string& sprtype,
               std::span<int32_t> pos, std::span<int32_t> opp, std::span<float> w, int32_t& status) {
  status = 0;
  // Two entries per direction are needed in pos and w, one for the direction and one for its
  // opposite.
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({dirs.size(), opp.size(), pos.size() / 2, w.size() / 2})));
  if (n == 0) return 0;
  const bool half = halfCircle(n, dirs);
  const float tol = tolerance() * kPi / 180.0f;
  const float t0 = main * kPi / 180.0f;
  float par[9] = {};
  int32_t npar = 0;
  functionControl(spread, sprtype, par, npar, status);
  if (status != 0) return 0;
  // The cosine exponent is stored as a float; rounding keeps 1.9999 from becoming 1.
  const int32_t power = static_cast<int32_t>(std::lround(par[0]));
  std::vector<float> selected;
  const std::size_t nn = static_cast<std::size_t>(n);
  int32_t kind = 0, nexp = power;
  std::vector<float> ua(1, 0.0f), uw(1, 0.0f);
  float mainAngle = t0;
  // When the directions held span only half a circle, a cosine spread may reach past them, so the
  // opposite of each one becomes a candidate too.
  if (isCosine(sprtype) && half) {
    std::vector<float> cand(2 * nn);
    for (std::size_t i = 0; i < nn; ++i) {
      cand[i] = dirs[i] * kPi / 180.0f;
      // Turns by half a circle and stays between 0 and a full turn: 30 degrees gives 210, 200
      // gives 20.
      cand[nn + i] = cand[i] < kPi ? cand[i] + kPi : cand[i] - kPi;
    }
    for (std::size_t c = 0; c < 2 * nn; ++c) {
      const float th = cand[c];
      bool take = false;
      // Keeps candidates within 90 degrees of the main direction. At 30 degrees the band wraps
      // below 0, so 0 to 120 and 300 to 360 are taken; at 330 it wraps the other way, to 240 to
      // 360 and 0 to 60.
      if (t0 < kPi / 2.0f)
        take = (th >= 0.0f && th <= t0 + kPi / 2.0f) || (th >= t0 + 1.5f * kPi && th < kTwoPi);
      else if (t0 >= 1.5f * kPi)
        // The mirror of the rule below a quarter circle: the band wraps past
        // a full circle.
        take = (th >= t0 - kPi / 2.0f && th < kTwoPi) || (th >= 0.0f && th <= t0 - 1.5f * kPi);
      else
        take = th >= t0 - kPi / 2.0f && th <= t0 + kPi / 2.0f;
      if (take) {
        selected.push_back(th);
        // Taken after the push, so the first selected direction has place 1 and 0 remains free to
        // mean none.
        pos[c] = static_cast<int32_t>(selected.size());
      } else {
        pos[c] = 0;
      }
    }
    for (std::size_t i = 0; i < nn; ++i) opp[i] = pos[nn + i] != 0 ? 1 : 0;
  } else {
    // Here each direction stands for itself alone, in its own order, and no opposites are used.
    for (std::size_t i = 0; i < nn; ++i) {
      selected.push_back(inRange(dirs[i] * kPi / 180.0f));
      pos[i] = static_cast<int32_t>(i + 1);
      pos[nn + i] = 0;
      opp[i] = 0;
    }
    // Wrapped in the same way as the directions, so that both are measured on the same circle.
    mainAngle = inRange(t0);
    // A spread given by points passes their number as kind, which is 0 for the cosine form. If
    // they cannot be read, or are fewer than two, kind and exponent are both 0 and the caller's
    // status is not changed.
    if (!isCosine(sprtype)) {
      int32_t np = 0, st = 0;
      functionPoints(spread, np, ua, uw, st);
      kind = np;
      nexp = 0;
      if (st != 0 || np < 2) kind = 0;
    }
  }
  int32_t wst = 0;
  // Clears the whole array, so entries beyond the selected directions weigh nothing.
  std::fill(w.begin(), w.end(), 0.0f);
  if (!selected.empty())
    numerics::EFDIRW(kind, nexp, ua.data(), uw.data(), static_cast<int32_t>(selected.size()), selected.data(),
                     mainAngle, tol, w.data(), wst, &sortRoutine);
  return wst;
}

// Forms the magnitude of a transfer function in result and, unless skipped, carries up to four
// component arrays into columns of cols, stride entries apart.
void TFMODS(int32_t n, int32_t m, int32_t reverse, int32_t drift, int32_t mode, int32_t skip,
            std::span<const float> tffreq, std::span<const float> grid, std::span<const float> a1,
            std::span<const float> a2, std::span<const float> a3, std::span<const float> a4, int32_t stride,
            std::span<float> result, std::span<float> cols) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({a1.size(), a2.size(), result.size()})));
  const std::size_t nn = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < nn; ++i) {
    const float a = a1[i], b = a2[i];
    // For parts 3 and 4 this gives 3 with drift, which keeps the sign of the real part, 25 in mode
    // 4 and 5 otherwise.
    const float v = drift == 1 ? a : mode == 4 ? a * a + b * b : std::sqrt(a * a + b * b);
    result[reverse != 0 ? nn - 1 - i : i] = v;
  }
  // RSSTAT sets this bit, as it needs only the magnitudes and passes no grid or columns.
  if ((skip & 1) != 0) return;
  const std::span<const float> arrays[4] = {a1, a2, a3, a4};
  const std::size_t s = static_cast<std::size_t>(std::max(stride, 0));
  // Mode 4 copies the components at their own frequencies, in the same order as result. The other
  // modes interpolate them onto grid, where reverse plays no part.
  if (mode == 4) {
    for (std::size_t k = 0; k < 4; ++k)
      for (std::size_t i = 0; i < nn && i < arrays[k].size(); ++i) {
        const std::size_t at = k * s + (reverse != 0 ? nn - 1 - i : i);
        if (at < cols.size()) cols[at] = arrays[k][i];
      }
    return;
  }
  m = std::clamp<int32_t>(m, 0, static_cast<int32_t>(grid.size()));
  if (nn < 2 || m < 1 || tffreq.size() < nn) return;
  for (std::size_t k = 0; k < 4; ++k) {
    // A column that would not fit, or whose source is too short, is left out whole rather than
    // cut.
    if (arrays[k].size() < nn || k * s + static_cast<std::size_t>(m) > cols.size()) continue;
    numerics::EFRSLD(n, m, tffreq.data(), arrays[k].data(), grid.data(), cols.data() + k * s);
  }
}

// Finds the mean period tz and significant value sig of a response, either for the one direction
// dir or, with spreading, over dirs with the weights from RSSPRW. On failure in any direction both
// stay 0.
void RSSTAT(std::string_view name, float dir, float froude, int32_t n, std::span<const float> dirs,
            std::string_view spec, std::string_view spread, std::string_view sprtype, std::span<const float> w,
            std::span<const int32_t> pos, std::span<const int32_t> opp, int32_t drift, float& specpar, float& tz,
            float& sig, int32_t& status) {
  status = 0;
  tz = 0.0f;
  sig = 0.0f;
  lastResolution() = ShortTermResolution{};
  const bool spreadOn = !isNone(spread);
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(dirs.size()));
  const bool half = halfCircle(n, dirs);
  // Has to agree with the branch RSSPRW took for the same directions and type, since it decides
  // how pos, opp and w are read.
  const bool halfCosine = spreadOn && half && isCosine(sprtype);
  std::vector<float> list;
  if (spreadOn)
    list.assign(dirs.begin(), dirs.begin() + n);
  else
    list.push_back(dir);
  double s0 = 0, s1 = 0, s2 = 0;
  const std::size_t cap = respdata::kMaxFrequencies;
  std::vector<float> tf(cap), re(cap), im(cap), integrand(cap);
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  // Turns moments into results: m0 = m2 = 0.25 gives the value 4 * 0.5 = 2 and the period 2 pi.
  // Drift takes 2 m0 instead. A zero m2 gives period 0 rather than a division by zero, and moments
  // both below 1e-15 count as no response.
  auto finish = [drift](double m0, double m2, float& t, float& v) {
    if (m0 >= 1.0e-15 || m2 >= 1.0e-15) {
      v = drift == 1 ? static_cast<float>(2.0 * m0) : (m0 < 0 ? 0.0f : static_cast<float>(4.0 * std::sqrt(m0)));
      const double ratio = m2 != 0.0 ? m0 / m2 : -1.0;
      t = ratio < 0 ? 0.0f : static_cast<float>(2.0 * 3.14159265358979 * std::sqrt(ratio));
    } else {
      v = 0.0f;
      t = 0.0f;
    }
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const float theta = list[i];
    int32_t ntf = 0;
    respdata::RSGTRD(name, theta, froude, ntf, tf, re, im, status);
    if (status != 0) return;
    ntf = std::clamp<int32_t>(ntf, 0, static_cast<int32_t>(cap));
    std::string type;
    float par[9] = {};
    int32_t npar = 0, fst = 0;
    functionControl(spec, type, par, npar, fst);
    const std::string kind = type.substr(0, static_cast<std::size_t>(base::TXLEN(type)));
    const bool gamma = fst == 0 && kind == "WAV-SPC-GAMMA";
    // The closed form of the general gamma spectrum takes a limited number
    // of frequencies; a transfer function of more is integrated point-wise
    // over its own range like the other spectra.
    const bool closedForm = gamma && ntf <= numerics::kMaxClosedFormFrequencies;
    specpar = par[2];
    // The stored points of the spectrum: its frequency range, and its
    // ordinates where the kind has no formula.
    std::vector<float> x, y;
    int32_t np = 0;
    // Other kinds need their points even when a formula gives the ordinates, because the points
    // set the range of integration.
    if (!gamma) {
      int32_t gst = fst;
      if (gst == 0) functionPoints(spec, np, x, y, gst);
      if (gst != 0 || np < 2) {
        base::MSGPUT("Cannot find wavespectrum: " +
                     std::string(spec.substr(0, static_cast<std::size_t>(base::TXLEN(spec)))));
        base::MSGUSE(1);
        // Keeps the read's own status if there is one; too few points become -1.
        if (status == 0) status = gst != 0 ? gst : -1;
        return;
      }
      x.resize(static_cast<std::size_t>(np));
      y.resize(static_cast<std::size_t>(np));
    }
    TFMODS(ntf, 0, 0, drift, closedForm ? 4 : 1, 1, tf, {}, re, im, {}, {}, 0, integrand, {});
    double m0 = 0, m1 = 0, m2 = 0;
    float t = 0, v = 0;
    if (!closedForm) {
      std::vector<float> om, so;
      const std::span<const float> held(tf.data(), static_cast<std::size_t>(ntf));
      if (gamma) {
        if (ntf < 2) {
          status = -1;
          return;
        }
        om = integrationGrid(held.front(), held.back(), {}, held);
      } else {
        // The smallest and largest are searched for, as the stored points need not be in order.
        const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
        om = integrationGrid(*lo, *hi, x, held);
      }
      spectrumOrdinates(kind, par, g, x, y, om, so);
      const int32_t ns = static_cast<int32_t>(om.size());
      // RSGGCL changes we according to speed and heading, while om keeps the wave frequencies. The
      // integration runs over om and weighs the moments with we.
      std::vector<float> r(static_cast<std::size_t>(ns)), we(om);
      if (drift == 1)
        numerics::EFRSPL(ntf, tf.data(), integrand.data(), ns, om.data(), so.data(), r.data());
      else
        numerics::EFRSPQ(ntf, tf.data(), integrand.data(), ns, om.data(), so.data(), r.data());
      respdata::RSGGCL(ns, froude, theta * 3.1415927f / 180.0f, we);
      float f0 = 0, f1 = 0, f2 = 0, f4 = 0, hs = 0, tzz = 0, eps = 0;
      numerics::EFSMOM(ns, om.data(), we.data(), r.data(), f0, f1, f2, f4, hs, tzz, eps);
      m0 = f0;
      m1 = f1;
      m2 = f2;
      v = drift == 1 ? 2.0f * f0 : hs;
      t = tzz;
      noteResolution(om, so, r, held);
      // The gamma spectrum gets its values from the moments by the same rule here as in the closed
      // form below, so the number of frequencies does not change the definition.
      if (gamma) finish(m0, m2, t, v);
    } else {
      float mom[3] = {0, 0, 0};
      int32_t gst = 0;
      numerics::EFSMDR(ntf, tf.data(), integrand.data(), par[1], par[2], par[4], par[5], mom, gst);
      m0 = mom[0];
      m1 = mom[1];
      m2 = mom[2];
      finish(m0, m2, t, v);
    }
    // Without spreading the list has a single entry, so the first pass is also the last.
    if (!spreadOn) {
      tz = t;
      sig = v;
      return;
    }
    float wt = 0.0f;
    const std::size_t nn = static_cast<std::size_t>(n);
    // Places count from 1; a place outside w, including 0, weighs nothing.
    auto weight = [&](int32_t p) { return p >= 1 && static_cast<std::size_t>(p) <= w.size() ? w[static_cast<std::size_t>(p - 1)] : 0.0f; };
    // The response of direction i also stands for its opposite, so both weights are added when
    // both are selected. With 0 to 180 degrees held and the main direction at 30, the entry for
    // 120 answers for 300 as well.
    if (halfCosine) {
      const int32_t p = i < pos.size() ? pos[i] : 0;
      const int32_t po = nn + i < pos.size() ? pos[nn + i] : 0;
      const int32_t f = i < opp.size() ? opp[i] : 0;
      if (p != 0 && f == 1)
        wt = weight(p) + weight(po);
      else if (p != 0)
        wt = weight(p);
      else if (f == 1)
        wt = weight(po);
    } else {
      wt = i < w.size() ? w[i] : 0.0f;
    }
    // Moments are added, not heights or periods: energies from different directions sum linearly,
    // while the square roots in finish do not.
    s0 += wt * m0;
    s1 += wt * m1;
    s2 += wt * m2;
  }
  (void)s1;
  finish(s0, s2, tz, sig);
}

// One object for the whole process, created on first use. The next RSSTAT call resets it, so it
// must be read before that.
ShortTermResolution& lastResolution() {
  static ShortTermResolution r;
  return r;
}

}  // namespace respstat
