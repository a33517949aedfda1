// Long-term fatigue and workability over the sea environment.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/engine/engine.h"
#include "respstat/engine/support.h"
#include "respstat/env/env.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::TXLEN(s)))); }

void analysed(std::string_view name) {
  base::MSGPUT("Response variable $$$$$$$$ is analysed");
  base::MSGFTX(trimmed(name));
  base::MSGUSE(0);
}

// The wave period of a cell's spectrum: its third parameter, the fifth (Tp)
// of a two-peak cell spectrum.
bool wavePeriod(const EnvPair& pair, const EnvCell& cell, float& period) {
  const bool own = pair.spectrum.substr(0, 4) == "HSDP";
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  respdata::RSSDIR(1, st);
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t scale[2] = {1, 1}, npar = 9, fst = 0;
  float par[9] = {};
  envfat::EFFUNC("GET", own ? cell.own : pair.spectrum, type, text, scale, npar, par, fst);
  respdata::RSSDIR(keep, st);
  period = own ? par[4] : par[2];
  return fst == 0;
}

}  // namespace

void RSLTFA(std::string_view text, std::string_view name, std::string_view sncurve, int32_t ndir,
            std::span<const float> dirs, std::span<const std::string> stanam, int32_t ispeed, int32_t& istat) {
  istat = 0;
  float toltz = 0.0f;
  tabledb::DAGERC("TOLERANCE TZ", toltz);
  std::string sntype(16, ' '), sntext(72, ' ');
  std::vector<std::string> opt(2, std::string(20, ' '));
  std::vector<float> par(10, 0.0f), thi(4, 0.0f);
  int32_t npar = 10;
  {
    int32_t keep = 1, st = 0;
    respdata::RSGDIR(keep);
    respdata::RSSDIR(1, st);
    envfat::EFGSNC(sncurve, sntype, sntext, opt, par, npar, thi, istat);
    respdata::RSSDIR(keep, st);
    if (istat != 0) return;
  }
  engine::Response r;
  float rho = 1025.0f, g = 9.81f;
  tabledb::DAGERC("WATER DENSITY", rho);
  tabledb::DAGERC("GRAVITY", g);
  if (!engine::response(name, rho, g, 1.0f, r, istat)) return;
  if (r.drift) {
    base::MSGPUT("Cannot include drift forces in a fatigue analysis");
    base::MSGUSE(0);
    istat = -1;
    return;
  }
  const SeaEnvironment& e = seaEnvironment();
  ndir = std::min<int32_t>(ndir, static_cast<int32_t>(std::min({e.dirs.size(), dirs.size(), stanam.size()})));
  const std::size_t passes = r.froudes.empty() ? 0 : ispeed == 1 ? 1 : r.froudes.size();
  std::vector<float> total(passes, 0.0f);
  for (std::size_t s = 0; s < passes; ++s) {
    const float fn = ispeed == 1 ? r.froudes.front() : r.froudes[s];
    analysed(name);
    int32_t n = 0, st = 0;
    respdata::RSGFAC(respdata::FatigueData::kControl, name, text, sncurve, n, {}, st);
    if (st != 0) {
      istat = -1;
      return;
    }
    double sum = 0.0;
    for (int32_t d = 0; d < ndir; ++d) {
      const EnvDirection& D = e.dirs[static_cast<std::size_t>(d)];
      engine::Spreading spread;
      std::vector<float> hs, period, prob, dmg;
      double dd = 0.0;
      for (const EnvCell& cell : D.cells) {
        const EnvPair& pr = D.pairs[static_cast<std::size_t>(cell.pair - 1)];
        float wp = 0, sig = 0, tr = 0;
        if (!wavePeriod(pr, cell, wp)) {
          istat = -1;
          return;
        }
        const bool ok = ispeed == 1 ? engine::reducedStatistics(r, D, pr, cell, spread, sig, tr)
                                    : engine::cellStatistics(r, D, pr, cell, fn, spread, sig, tr);
        if (!ok) {
          istat = -1;
          return;
        }
        // Unit spectra give the value per unit Hs; a two-peak cell's was
        // divided by its Hs above.
        const float q = sig * 0.70710677f * cell.hs;
        const float nu = tr < toltz || tr <= 0.0f ? 0.0f : 1.0f / tr;
        float rate = 0.0f;
        int32_t dst = 0;
        RSDMGW(q, 2.0f, nu, par, opt, rate, dst);
        if (dst != 0) {
          base::MSGPUT("SN curve $$$$$$$$$$$$$$$$: its third branch is not handled by the");
          base::MSGFTX(trimmed(sncurve));
          base::MSGPUT("long-term fatigue calculation");
          base::MSGUSE(2);
          istat = -1;
          return;
        }
        const double part = static_cast<double>(rate) * cell.prob;
        dd += part;
        hs.push_back(cell.hs);
        period.push_back(wp);
        prob.push_back(cell.prob);
        dmg.push_back(static_cast<float>(part));
      }
      respdata::RSPFAD(name, D.angle, fn, stanam[static_cast<std::size_t>(d)], D.p, static_cast<float>(dd),
                       static_cast<int32_t>(hs.size()), hs, period, prob, dmg, st);
      if (st != 0) {
        istat = -1;
        return;
      }
      sum += static_cast<double>(D.p) * dd;
    }
    total[s] = static_cast<float>(sum);
  }
  int32_t n = static_cast<int32_t>(passes), st = 0;
  respdata::RSGFAC(respdata::FatigueData::kTotalDamage, name, text, sncurve, n, total, st);
  if (st != 0) istat = -1;
}

void RSWORK(std::string_view analysis, std::string_view text, int32_t n, std::span<const std::string> names,
            std::span<const float> levels, int32_t ndir, std::span<const float> dirs,
            std::span<const std::string> scatter, std::span<const float> values, int32_t& istat) {
  istat = 0;
  n = std::min<int32_t>(n, static_cast<int32_t>(std::min(names.size(), levels.size())));
  if (n <= 0) return;
  const SeaEnvironment& e = seaEnvironment();
  ndir = std::min<int32_t>(ndir, static_cast<int32_t>(std::min({e.dirs.size(), dirs.size(), scatter.size(), values.size()})));
  float rho = 1025.0f, g = 9.81f;
  tabledb::DAGERC("WATER DENSITY", rho);
  tabledb::DAGERC("GRAVITY", g);
  engine::Response first;
  if (!engine::response(names[0], rho, g, 1.0f, first, istat)) return;
  const float fn = first.froudes.empty() ? 0.0f : first.froudes.front();
  std::vector<std::vector<char>> workable(static_cast<std::size_t>(ndir));
  for (int32_t d = 0; d < ndir; ++d) workable[static_cast<std::size_t>(d)].assign(e.dirs[static_cast<std::size_t>(d)].cells.size(), 1);
  // The share in percent of the occurrences of a direction's cells.
  auto share = [&](int32_t d, const std::vector<char>& keep) {
    const EnvDirection& D = e.dirs[static_cast<std::size_t>(d)];
    double all = 0, in = 0;
    for (std::size_t c = 0; c < D.cells.size(); ++c) {
      all += D.cells[c].prob;
      if (keep[c]) in += D.cells[c].prob;
    }
    return all > 0 ? static_cast<float>(100.0 * in / all) : 0.0f;
  };
  for (int32_t h = 0; h < n; ++h) {
    engine::Response r;
    if (!engine::response(names[static_cast<std::size_t>(h)], rho, g, 1.0f, r, istat)) return;
    if (r.drift) {
      base::MSGPUT("Cannot included drift forces in a workability analysis");
      base::MSGUSE(0);
      istat = -1;
      return;
    }
    analysed(r.name);
    const float level = levels[static_cast<std::size_t>(h)];
    std::vector<float> w(static_cast<std::size_t>(ndir), 0.0f);
    for (int32_t d = 0; d < ndir; ++d) {
      const EnvDirection& D = e.dirs[static_cast<std::size_t>(d)];
      engine::Spreading spread;
      std::vector<char> ok(D.cells.size(), 0);
      for (std::size_t c = 0; c < D.cells.size(); ++c) {
        const EnvCell& cell = D.cells[c];
        float sig = 0, tz = 0;
        if (!engine::cellStatistics(r, D, D.pairs[static_cast<std::size_t>(cell.pair - 1)], cell, fn, spread, sig, tz)) {
          istat = -1;
          return;
        }
        // Workable up to and with the allowable level.
        ok[c] = cell.hs * sig <= level ? 1 : 0;
        if (!ok[c]) workable[static_cast<std::size_t>(d)][c] = 0;
      }
      w[static_cast<std::size_t>(d)] = share(d, ok);
    }
    int32_t st = 0;
    if (h == 0) {
      std::string t(text);
      int32_t nd = ndir;
      std::vector<float> dv(dirs.begin(), dirs.begin() + ndir), vv(values.begin(), values.begin() + ndir);
      std::vector<std::string> sv(scatter.begin(), scatter.begin() + ndir);
      respdata::RSGWAC(respdata::Access::kPut, analysis, t, nd, dv, sv, vv, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
    int32_t nw = ndir;
    respdata::RSPWAD(analysis, r.name, level, nw, w, st);
    if (st != 0) {
      istat = -1;
      return;
    }
  }
  if (n < 2) return;
  std::vector<float> w(static_cast<std::size_t>(ndir), 0.0f);
  for (int32_t d = 0; d < ndir; ++d) w[static_cast<std::size_t>(d)] = share(d, workable[static_cast<std::size_t>(d)]);
  int32_t nw = ndir, st = 0;
  respdata::RSPWAD(analysis, "WAA_COMB", levels[static_cast<std::size_t>(n - 1)], nw, w, st);
  if (st != 0) istat = -1;
}

}  // namespace respstat
