// Long-term response over the sea environment, with a Weibull fit or read
// off the exceedance curve.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/frame/frame.h"
#include "numerics/libframe/libframe.h"
#include "respdata/access/access.h"
#include "respstat/engine/engine.h"
#include "respstat/engine/support.h"
#include "respstat/env/env.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

using engine::Response;

// The relative motion and velocity of the point that the slamming command
// makes before it asks for long-term slamming.
constexpr const char* kSlamMotion = "SLAM__RM";
constexpr const char* kSlamVelocity = "SLAM__RV";

float dimensionalScale(int32_t code, float rho, float g, float l) {
  switch (code) {
    case 0: return g * 10000.0f;
    case 1: case 8: case 9: return l;
    case 2: case 3: return 1.0f;
    case 4: return std::sqrt(g * l);
    case 5: return g;
    case 6: return rho * (l / 6.5f) * l * l;
    case 7: return rho * (l / 6.5f) * l * l * l;
    default: return 1.0f;
  }
}

// The exceedance sums of one direction: the levels and their long-term
// probabilities Q, the rate W of response cycles and the check rounds.
struct DirectionSums {
  std::vector<float> levels;
  std::vector<double> q;
  double w = 0;
  int32_t rounds = 0;
  bool fitted = false;
  float pstar = 0.0f;  // the slamming pressure threshold of the last cell
};

// What slamming at a specific point adds: the relative velocity, the point
// number that selects the coefficient and draught, and the threshold
// velocity. POINT 0 is an ordinary response.
struct Slamming {
  int32_t point = 0;
  Response velocity;
  float vthr = 0.0f;
  std::span<const float> coef, draught;
};

// Fills the short-term store of every direction for the pass at FROUDE
// (with speed reduction also the previous-speed copies at the last Froude
// number). False after a failure (message issued).
bool fillStore(const Response& r, float froude, int32_t ispeed, float g, float l) {
  ShortTermStore& s = shortTermStore();
  const SeaEnvironment& e = seaEnvironment();
  engine::Spreading spread;
  for (std::size_t d = 0; d < e.dirs.size(); ++d) {
    const EnvDirection& D = e.dirs[d];
    const int32_t di = static_cast<int32_t>(d + 1);
    for (const EnvPair& pr : D.pairs) {
      // The cells of a pair share its unit spectrum: one calculation per
      // spreading function (a two-peak pair's cells have spectra of their own).
      const bool shared = pr.spectrum.substr(0, 4) != "HSDP";
      std::vector<std::pair<std::string, std::array<float, 4>>> known;
      for (int32_t c : pr.cells) {
        const EnvCell& cell = D.cells[static_cast<std::size_t>(c - 1)];
        s.R(c, di) = s.T(c, di) = 0.0f;
        s.Rp(c, di) = s.Tp(c, di) = 0.0f;
        std::array<float, 4> v = {0, 0, 0, 0};
        auto hit = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == cell.spreading; });
        if (shared && hit != known.end()) {
          v = hit->second;
        } else {
          if (!engine::cellStatistics(r, D, pr, cell, froude, spread, v[0], v[1])) return false;
          if (ispeed == 1 && r.froudes.size() > 1 &&
              !engine::cellStatistics(r, D, pr, cell, r.froudes.back(), spread, v[2], v[3]))
            return false;
          if (shared) known.emplace_back(cell.spreading, v);
        }
        s.R(c, di) = r.f1 * v[0];
        s.T(c, di) = std::sqrt(g / l) * v[1];
        if (ispeed == 1 && r.froudes.size() > 1) {
          s.Rp(c, di) = r.f1 * v[2];
          s.Tp(c, di) = std::sqrt(g / l) * v[3];
        }
      }
    }
  }
  return true;
}

// Slamming: the store per direction and pair, from the relative motion
// (R, T) and relative velocity (V) in the pair's sea state about the
// direction's spreading. False after a failure.
bool fillSlamStore(const Response& motion, const Response& velocity, float froude, float g, float l) {
  ShortTermStore& s = shortTermStore();
  const SeaEnvironment& e = seaEnvironment();
  engine::Spreading spreadMotion, spreadVelocity;
  for (std::size_t d = 0; d < e.dirs.size() && d + 1 < static_cast<std::size_t>(kStoreDirections); ++d) {
    const EnvDirection& D = e.dirs[d];
    const int32_t di = static_cast<int32_t>(d + 1);
    for (std::size_t k = 0; k < D.pairs.size() && k < static_cast<std::size_t>(kStoreSeaStates); ++k) {
      const EnvPair& pr = D.pairs[k];
      const int32_t pi = static_cast<int32_t>(k + 1);
      s.R(pi, di) = s.T(pi, di) = s.V(pi, di) = 0.0f;
      s.Rp(pi, di) = s.Tp(pi, di) = s.Vp(pi, di) = 0.0f;
      if (pr.cells.empty()) continue;
      // The pair's first cell stands for the pair (its own spectrum and Hs
      // for a two-peak pair), with the direction's spreading.
      EnvCell cell = D.cells[static_cast<std::size_t>(pr.cells.front() - 1)];
      cell.spreading = D.spreading;
      float sig = 0, tz = 0, vsig = 0, vtz = 0;
      if (!engine::cellStatistics(motion, D, pr, cell, froude, spreadMotion, sig, tz)) return false;
      if (!engine::cellStatistics(velocity, D, pr, cell, froude, spreadVelocity, vsig, vtz)) return false;
      s.R(pi, di) = motion.f1 * sig;
      s.T(pi, di) = std::sqrt(g / l) * tz;
      s.V(pi, di) = velocity.f1 * vsig;
    }
  }
  return true;
}

// One round of sums over the cells of direction DI on N levels; false when
// the calculation must end (message issued).
bool sumCells(const Response& r, const Slamming& slam, int32_t di, int32_t n, int32_t ispeed, float g, float l,
              float factor, DirectionSums& sums, int32_t& istat) {
  const SeaEnvironment& e = seaEnvironment();
  const EnvDirection& D = e.dirs[static_cast<std::size_t>(di - 1)];
  const float tiny = numerics::SMCONS(1);
  sums.q.assign(static_cast<std::size_t>(n), 0.0);
  sums.w = 0.0;
  sums.levels.assign(static_cast<std::size_t>(n), 0.0f);
  int32_t st = 0;
  const float c[1] = {0.0f};
  const int32_t iswstd = slam.point > 0 ? 2 : D.iswstd;
  const std::span<const float> coef = slam.point > 0 ? slam.coef : std::span<const float>(c);
  const std::span<const float> draught = slam.point > 0 ? slam.draught : std::span<const float>(c);
  INIRSP(slam.point, ispeed, di, iswstd, n, g, D.hsmax, l, factor, slam.vthr, coef, sums.levels, st);
  if (st < 0) {
    istat = -1;
    return false;
  }
  engine::Spreading spread;
  std::vector<double> add(static_cast<std::size_t>(n), 0.0);
  for (std::size_t ci = 0; ci < D.cells.size(); ++ci) {
    const EnvCell& cell = D.cells[ci];
    const int32_t cn = static_cast<int32_t>(ci + 1);
    const float p = D.kind == 1 ? PRSEAS(di, cn, D.iswsea, D.model) : cell.prob;
    float parstd[3] = {0, 0, 0};
    float period = 0.0f;
    if (ispeed == 1) {
      float sig = 0, tz = 0;
      const EnvPair& pr = D.pairs[static_cast<std::size_t>(cell.pair - 1)];
      if (!engine::reducedStatistics(r, D, pr, cell, spread, sig, tz)) {
        istat = -1;
        return false;
      }
      parstd[0] = sig * r.f1 * cell.hs / l / 2.828427f;
      parstd[1] = tz;
      period = tz > tiny ? tz : 0.0f;
    } else {
      // A response reads the store at the cell, slamming at the cell's pair.
      const int32_t at = slam.point > 0 ? cell.pair : cn;
      period = STDPAR(slam.point, ispeed, di, at, iswstd, g, slam.vthr, cell.hs, l, coef, draught, parstd);
      if (slam.point > 0) sums.pstar = parstd[1];
    }
    if (!(period > tiny)) continue;
    std::fill(add.begin(), add.end(), 0.0);
    bool dropped = false;
    for (int32_t i = 0; i < n; ++i) {
      const float pe = CDFSTD(sums.levels[static_cast<std::size_t>(i)], parstd, iswstd);
      if (pe < -4.0f) {
        istat = -1;
        return false;
      }
      if (pe < -1.0f) {
        dropped = true;
        break;
      }
      if (pe >= 0.0f) add[static_cast<std::size_t>(i)] = static_cast<double>(pe) * p / period;
    }
    if (dropped) continue;
    for (int32_t i = 0; i < n; ++i) sums.q[static_cast<std::size_t>(i)] += add[static_cast<std::size_t>(i)];
    sums.w += static_cast<double>(p / period);
  }
  return true;
}

// The lower limit of the fitted distribution: 0 for a response, the
// slamming pressure threshold for slamming.
float xlimit(const Slamming& slam, const DirectionSums& sums) { return slam.point > 0 ? sums.pstar : 0.0f; }

// The sums of direction DI normalised and checked (up to four rounds).
bool directionSums(const Response& r, const Slamming& slam, int32_t di, int32_t n, int32_t ispeed, float g,
                   float l, float lower, float upper, int32_t iswltd, DirectionSums& sums, int32_t& istat) {
  float factor = 1.0f;
  sums.rounds = 0;
  const float tiny = numerics::SMCONS(1);
  for (int32_t round = 0; round < 4; ++round) {
    if (!sumCells(r, slam, di, n, ispeed, g, l, factor, sums, istat)) return false;
    if (!(sums.w > tiny)) {
      sums.fitted = false;
      return true;
    }
    for (double& v : sums.q) v /= sums.w;
    int32_t redo = 0, st = 0;
    CHCKPR(sums.levels, sums.q, n, xlimit(slam, sums), iswltd, lower, upper, factor, redo, st);
    if (st < 0) {
      istat = -1;
      return false;
    }
    if (redo == 0) break;
    ++sums.rounds;
    if (round == 3) {
      // The last rescaled levels are summed once more and used as they are.
      if (!sumCells(r, slam, di, n, ispeed, g, l, factor, sums, istat)) return false;
      if (sums.w > tiny)
        for (double& v : sums.q) v /= sums.w;
    }
  }
  sums.fitted = sums.w > tiny;
  return true;
}

struct Levels {
  std::vector<int32_t> exponents;  // probability levels n (Q = 10^-n)
  std::vector<float> years;        // return periods
};

bool readLevels(Levels& lv, bool withReturnPeriods, int32_t& istat) {
  std::vector<int32_t> v(10, 0);
  int32_t n = 10, st = 0;
  tabledb::DAGEIA("L_T_PROBABILITY", 10, 1, n, v, st);
  if (st < 0) {
    istat = -1;
    return false;
  }
  for (int32_t i = 0; i < std::clamp(n, 0, 10); ++i) {
    if (v[static_cast<std::size_t>(i)] < 1) break;
    lv.exponents.push_back(v[static_cast<std::size_t>(i)]);
  }
  if (!withReturnPeriods) return true;
  std::vector<float> r(5, 0.0f);
  n = 5;
  tabledb::DAGERA("RETURN PERIOD", 5, 1, n, r, st);
  if (st < 0) {
    istat = -1;
    return false;
  }
  for (int32_t i = 0; i < std::clamp(n, 0, 5); ++i) {
    if (!(r[static_cast<std::size_t>(i)] > 0.0f)) break;
    lv.years.push_back(r[static_cast<std::size_t>(i)]);
  }
  return true;
}

void run(bool fit, std::string_view name, int32_t ndir, int32_t islam, int32_t ispeed, float rho, float g, float l,
         float vthr, std::span<const float> dirs, std::span<const float> slcoef, std::span<const float> draught,
         int32_t& istat) {
  istat = 0;
  // Slamming needs the coefficient and draught of its point.
  if (islam > 0 && (static_cast<std::size_t>(islam) > slcoef.size() || static_cast<std::size_t>(islam) > draught.size())) {
    base::MSGPUT("No slamming coefficient or draught for the specific point");
    base::MSGUSE(2);
    istat = -1;
    return;
  }
  const bool slamming = islam > 0;
  if (slamming) ispeed = 0;
  Levels lv;
  if (!readLevels(lv, !fit, istat)) return;
  shortTermStore().clear();
  Response r;
  Slamming slam;
  if (slamming) {
    // The relative motion and velocity at the point; the kind code is 0.
    if (!engine::response(kSlamMotion, rho, g, l, r, istat)) return;
    if (!engine::response(kSlamVelocity, rho, g, l, slam.velocity, istat)) return;
    r.code = 0;
    slam.point = islam;
    slam.vthr = vthr;
    slam.coef = slcoef;
    slam.draught = draught;
  } else if (!engine::response(name, rho, g, l, r, istat)) {
    return;
  }
  if (r.drift) {
    base::MSGPUT("Cannot create long term response for drift forces");
    base::MSGUSE(0);
    return;
  }
  const SeaEnvironment& e = seaEnvironment();
  ndir = std::min<int32_t>(ndir, static_cast<int32_t>(e.dirs.size()));
  if (ndir > kStoreDirections - 1) ndir = kStoreDirections - 1;
  (void)dirs;
  const float S = dimensionalScale(r.code, rho, g, l);
  const int32_t n = fit ? 10 : 1000;
  const float tiny = numerics::SMCONS(1);
  const std::size_t k = lv.exponents.size(), m = fit ? 0 : lv.years.size();
  std::vector<float> passes = ispeed == 1 ? std::vector<float>{0.0f} : r.froudes;
  if (r.froudes.empty()) return;
  float q = lv.exponents.empty() ? 0.1f : std::pow(10.0f, -static_cast<float>(lv.exponents.back()));
  if (r.code == 0) q *= 100.0f;
  if (q >= 1.0f) q = 0.1f;
  const float lower = r.code == 0 ? q / 10.0f : q / 100.0f;
  for (std::size_t pass = 0; pass < passes.size(); ++pass) {
    const float fn = ispeed == 1 ? r.froudes.front() : passes[pass];
    if (!(slamming ? fillSlamStore(r, slam.velocity, fn, g, l) : fillStore(r, fn, ispeed, g, l))) {
      istat = -1;
      return;
    }
    std::vector<float> pars(4 * static_cast<std::size_t>(ndir + 1), 0.0f), tm(static_cast<std::size_t>(ndir + 1), 0.0f);
    std::vector<float> prob(static_cast<std::size_t>(ndir), 0.0f), top(static_cast<std::size_t>(ndir), 0.0f);
    std::vector<int32_t> rounds(static_cast<std::size_t>(ndir), 0), models(static_cast<std::size_t>(ndir + 1), 1);
    std::vector<float> curveX(static_cast<std::size_t>(n) * static_cast<std::size_t>(ndir + 1), 0.0f);
    std::vector<float> curveY(static_cast<std::size_t>(n) * static_cast<std::size_t>(ndir), 0.0f);
    std::vector<std::vector<float>> responses(static_cast<std::size_t>(ndir));
    std::string longCrested = " using long crested sea";
    for (int32_t d = 1; d <= ndir; ++d) {
      const EnvDirection& D = e.dirs[static_cast<std::size_t>(d - 1)];
      const std::size_t di = static_cast<std::size_t>(d - 1);
      prob[di] = D.p;
      const int32_t iswltd = r.code == 0 ? 2 : D.iswltd;
      models[di] = iswltd == 2 ? 2 : 1;
      const std::string sp(D.spreading.substr(0, static_cast<std::size_t>(base::TXLEN(D.spreading))));
      longCrested = sp == "NONE" || sp.empty() ? " using long crested sea" : " using short crested sea";
      if (ispeed != 1) {
        base::MSGPUT("Forward speed $$$F$$$$ and wave direction $$$$F$$$");
        base::MSGFRE(fn);
        base::MSGFRE(D.angle);
      } else {
        base::MSGPUT("Speed Reduction is inferred. Wave direction: $$$$F$$$");
        base::MSGFRE(D.angle);
      }
      base::MSGUSE(0);
      DirectionSums sums;
      if (!directionSums(r, slam, d, n, ispeed, g, l, lower, q, iswltd, sums, istat)) return;
      rounds[di] = sums.rounds;
      top[di] = sums.levels.empty() ? 0.0f : sums.levels.back();
      if (!sums.fitted) continue;
      tm[di] = static_cast<float>(1.0 / sums.w);
      if (fit) {
        FITLTD(sums.levels, sums.q, n, xlimit(slam, sums), iswltd, &pars[4 * di]);
      } else {
        for (int32_t i = 0; i < n; ++i) {
          const double qi = sums.q[static_cast<std::size_t>(i)];
          curveY[di * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] =
              qi > 0.0 ? static_cast<float>(-std::log(qi) / std::log(10.0)) : 0.0f;
          curveX[di * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = sums.levels[static_cast<std::size_t>(i)] * S;
        }
        top[di] *= S;
      }
    }
    // The all-directions combination.
    bool combined = false;
    float ctm = 0.0f, cpar[4] = {0, 0, 0, 0};
    std::vector<float> comb;
    if (e.all == 1 && ndir > 0) {
      const float tmax = *std::max_element(top.begin(), top.end());
      if (fit) {
        CMBLTD(pars, tm, prob, ndir, tmax, n, models[0], cpar, ctm);
      } else {
        std::vector<float> none;
        CMBLTC(curveX, curveY, tm, prob, ndir, tmax, n, lv.exponents, static_cast<int32_t>(k), none, 0, ctm);
        if (ctm > tiny) {
          std::vector<float> nr;
          for (float y : lv.years) nr.push_back(static_cast<float>(-std::log10(ctm / (y * 3.1536e7f))));
          CMBLTC(curveX, curveY, tm, prob, ndir, tmax, n, lv.exponents, static_cast<int32_t>(k), nr,
                 static_cast<int32_t>(m), ctm);
          const std::size_t off = static_cast<std::size_t>(ndir) * static_cast<std::size_t>(n);
          comb.assign(curveX.begin() + static_cast<std::ptrdiff_t>(off),
                      curveX.begin() + static_cast<std::ptrdiff_t>(off + k + m));
        }
      }
      combined = ctm > tiny;
      if (!combined) {
        base::MSGPUT("No long term response for all wave directions together: the");
        base::MSGPUT("combined mean period is zero");
        base::MSGUSE(1);
      }
    }
    // Responses at the probability levels (and return periods).
    const int32_t slots = ndir + (combined ? 1 : 0);
    std::vector<float> lnq;
    for (int32_t x : lv.exponents) lnq.push_back(-static_cast<float>(x) * std::log(10.0f));
    std::vector<float> result(10 * static_cast<std::size_t>(std::max(slots, 1)), 0.0f);
    if (fit) {
      if (combined) {
        std::copy(cpar, cpar + 4, pars.begin() + 4 * ndir);
        tm[static_cast<std::size_t>(ndir)] = ctm;
        models[static_cast<std::size_t>(ndir)] = models[0];
      }
      GETRSP(pars, tm, slots, lnq, static_cast<int32_t>(k), 1, models, S, result);
    } else {
      for (int32_t d = 0; d < ndir; ++d) {
        std::vector<float>& out = responses[static_cast<std::size_t>(d)];
        out.assign(k + m, 0.0f);
        const std::size_t off = static_cast<std::size_t>(d) * static_cast<std::size_t>(n);
        const std::span<const float> xs(curveY.data() + off, static_cast<std::size_t>(n));
        const std::span<const float> ys(curveX.data() + off, static_cast<std::size_t>(n));
        bool any = false;
        for (float y : xs) any = any || y > 0.0f;
        if (!any) continue;
        std::vector<float> e1(lv.exponents.begin(), lv.exponents.end());
        int32_t st = 0;
        TABINT(xs, ys, n, e1, std::span<float>(out.data(), k), static_cast<int32_t>(k), st);
        const float t = tm[static_cast<std::size_t>(d)];
        if (t > 0.0f) {
          std::vector<float> nr;
          for (float y : lv.years) nr.push_back(static_cast<float>(-std::log10(t / (y * 3.1536e7f))));
          TABINT(xs, ys, n, nr, std::span<float>(out.data() + k, m), static_cast<int32_t>(m), st);
        }
      }
    }
    // Stored rows.
    if (pass == 0) {
      std::string type = slamming ? "SLAMMING" : "RESPONSE";
      // The fitted variant keeps the 8-character name; the curve variant the
      // name trimmed before the phrase.
      const std::string shown = fit ? envfat::padded(name, 8)
                                    : std::string(name.substr(0, static_cast<std::size_t>(base::TXLEN(name))));
      const char* lead = slamming ? "Long term slamming in: " : "Long term response for: ";
      std::vector<std::string> text = {lead + shown + longCrested, "-Log(Q)",
                                       "Long term response"};
      int32_t st = 0;
      respdata::RSGLTC(respdata::Access::kPut, name, type, text, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
    std::vector<float> abscissae(lv.exponents.begin(), lv.exponents.end());
    abscissae.insert(abscissae.end(), lv.years.begin(), lv.years.begin() + static_cast<std::ptrdiff_t>(m));
    const float stored = ispeed == 1 ? 0.0f : fn;
    for (int32_t d = 0; d < ndir; ++d) {
      const std::size_t di = static_cast<std::size_t>(d);
      std::vector<float> values, par;
      if (fit) {
        values.assign(result.begin() + static_cast<std::ptrdiff_t>(10 * di),
                      result.begin() + static_cast<std::ptrdiff_t>(10 * di + k));
        par = {S, prob[di], static_cast<float>(rounds[di]), tm[di], pars[4 * di] * S, pars[4 * di + 1],
               pars[4 * di + 2], pars[4 * di + 3], static_cast<float>(models[di])};
      } else {
        values = responses[di];
        par = {S, prob[di], static_cast<float>(rounds[di]), tm[di], 0, 0, 0, 0, static_cast<float>(models[di])};
      }
      int32_t nq = static_cast<int32_t>(k + m), st = 0;
      respdata::RSPLTD(name, e.dirs[di].angle, stored, nq, abscissae, values, static_cast<int32_t>(par.size()), par, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
    if (combined) {
      std::vector<float> values, par;
      if (fit) {
        const std::size_t di = static_cast<std::size_t>(ndir);
        values.assign(result.begin() + static_cast<std::ptrdiff_t>(10 * di),
                      result.begin() + static_cast<std::ptrdiff_t>(10 * di + k));
        par = {S, 0, 0, ctm, cpar[0] * S, cpar[1], cpar[2], cpar[3]};
      } else {
        values = comb;
        par = {S, 0, 0, ctm, 0, 0, 0, 0};
      }
      int32_t nq = static_cast<int32_t>(k + m), st = 0;
      respdata::RSPLTD(name, 361.0f, stored, nq, abscissae, values, static_cast<int32_t>(par.size()), par, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
  }
}

}  // namespace

void RSLTRS(std::string_view name, int32_t ndir, int32_t islam, int32_t ispeed, float rho, float grav, float chlen,
            float vthr, std::span<const float> dirs, std::span<const float> slcoef, std::span<const float> draught,
            int32_t& istat) {
  run(true, name, ndir, islam, ispeed, rho, grav, chlen, vthr, dirs, slcoef, draught, istat);
}

void RSLTRN(std::string_view name, int32_t ndir, int32_t islam, int32_t ispeed, float rho, float grav, float chlen,
            float vthr, std::span<const float> dirs, std::span<const float> slcoef, std::span<const float> draught,
            int32_t& istat) {
  run(false, name, ndir, islam, ispeed, rho, grav, chlen, vthr, dirs, slcoef, draught, istat);
}

}  // namespace respstat
