// The sea environment per wave direction.

#include "respstat/env/env.h"

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "numerics/spectra/spectra.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

SeaEnvironment& env() {
  static SeaEnvironment e;
  return e;
}

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::TXLEN(s)))); }

void optionLine(int32_t iopt) {
  base::MSGPUT(iopt == 1 ? "Cannot calculate long term response" : "Cannot perform workability analysis");
}

using KeepDir = DirectoryKeeper;

float element(std::string_view key, int32_t dir, float fallback) {
  float v[1] = {fallback};
  int32_t n = 1, st = 0;
  tabledb::DAGERA(key, 1, dir, n, v, st);
  return st == 0 && n == 1 ? v[0] : fallback;
}

float par(const std::vector<float>& p, int32_t k) {
  return k >= 1 && static_cast<std::size_t>(k) <= p.size() ? p[static_cast<std::size_t>(k - 1)] : 0.0f;
}

bool functionExists(std::string_view name) { return envfat::EFEXIS("FUN.NAM", "", name) != 0; }

bool madeByUs(std::string_view name) {
  const std::string n = envfat::padded(name, 8);
  for (const std::string& m : env().made)
    if (m == n) return true;
  return false;
}

// Writes a generated spectrum row (and its ordinates); refuses a name that a
// function of the user holds. False after a message.
bool writeSpectrum(std::string_view name, std::string type, std::vector<std::string> text, int32_t scale[2],
                   std::vector<float> p, const std::vector<float>* ordinates, int32_t iopt) {
  if (functionExists(name) && !madeByUs(name)) {
    base::MSGPUT("Function named $$$$$$$$ exists already: it is not replaced by a");
    base::MSGFTX(trimmed(name));
    base::MSGPUT("temporary wave spectrum of the sea environment");
    optionLine(iopt);
    base::MSGUSE(2);
    return false;
  }
  int32_t npar = static_cast<int32_t>(p.size()), st = 0;
  envfat::EFFUNC("PUT", name, type, text, std::span<int32_t>(scale, 2), npar, p, st);
  if (st == 0 && ordinates) envfat::EFPFUV(name, static_cast<int32_t>(ordinates->size()), env().grid, *ordinates, st);
  if (!madeByUs(name)) env().made.push_back(envfat::padded(name, 8));
  if (st != 0) {
    base::MSGPUT("The temporary wave spectrum $$$$$$$$ cannot be stored");
    base::MSGFTX(trimmed(name));
    optionLine(iopt);
    base::MSGUSE(2);
    return false;
  }
  return true;
}

std::string named(std::string_view lead, int32_t d, int32_t k) {
  return envfat::padded(std::string(lead) + std::to_string(d) + "_" + std::to_string(k), 8);
}

}  // namespace

const SeaEnvironment& seaEnvironment() { return env(); }

std::string pairSpectrumName(int32_t d, int32_t k) { return named("L_", d, k); }
std::string cellSpectrumName(int32_t d, int32_t c) { return named("T_", d, c); }

void releaseEnvironmentSpectra(int32_t& status) {
  status = 0;
  KeepDir keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const int32_t tab = envfat::table_id("FUN.NAM"), fld = envfat::field_id("FUN.NAM");
  for (const std::string& n : env().made) {
    const int32_t rec = tab != 0 ? envfat::find_row(tab, fld, n) : 0;
    if (rec > 0) tabledb::DERECD(tab, rec);
    if (rec > 0 && envfat::find_row(tab, fld, n) != 0) status = -1;
  }
  env().made.clear();
}

void RSENVD(int32_t iopt, int32_t ndir, std::span<const float> dirs, float toltz, float grav, float chlen,
            std::span<std::string> stanam, std::span<float> statot, int32_t& istat) {
  istat = 0;
  SeaEnvironment& e = env();
  ++e.builds;
  // A rebuilt environment makes the parametric cell table stale.
  invalidateSeaStates();
  KeepDir keep;
  ndir = std::min<int32_t>(ndir, static_cast<int32_t>(std::min({dirs.size(), stanam.size(), statot.size()})));
  if (ndir > kEnvDirections || ndir < 0) {
    base::MSGPUT("Too many wave directions: $$$$$ are given, the sea environment");
    base::MSGFIN(ndir);
    base::MSGPUT("holds at most $$$$$");
    base::MSGFIN(kEnvDirections);
    optionLine(iopt);
    base::MSGUSE(2);
    istat = -1;
    return;
  }
  // The spectra of the previous build go first: only this build's remain.
  int32_t rst = 0;
  releaseEnvironmentSpectra(rst);
  const float lower = element("LOWER FREQ", keep.saved(), 0.1f), upper = element("UPPER FREQ", keep.saved(), 1.0f);
  e.grid.assign(kEnvGrid, 0.0f);
  numerics::EFLINS(upper, lower, e.grid.data(), kEnvGrid);
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  base::MSGPUT("Establishing environmental data for $$ wave directions");
  base::MSGFIN(ndir);
  base::MSGUSE(0);
  e.dirs.assign(static_cast<std::size_t>(ndir), EnvDirection{});
  e.all = 0;
  double sum = 0.0;
  const int32_t wtab = envfat::table_id("WST.NAM");
  const int32_t wnam = envfat::field_id("WST.NAM"), wtyp = envfat::field_id("WST.TYP"),
                wpar = envfat::field_id("WST.PAR"), whsi = envfat::field_id("WST.HSI"),
                wtzi = envfat::field_id("WST.TZI"), wprb = envfat::field_id("WST.PRB"),
                wspc = envfat::field_id("WST.SPC"), wspr = envfat::field_id("WST.SPR");
  for (int32_t d = 1; d <= ndir; ++d) {
    EnvDirection& D = e.dirs[static_cast<std::size_t>(d - 1)];
    const float angle = dirs[static_cast<std::size_t>(d - 1)];
    D.angle = angle;
    std::string text(72, ' '), sta(8, ' ');
    float prob = 0;
    int32_t fst = 0;
    respdata::RSGFWD(respdata::Access::kGet, angle, text, prob, sta, fst);
    if (fst != 0) {
      base::MSGPUT("Wave direction $$$$$$F$$ does not exist");
      base::MSGFRE(angle);
      optionLine(iopt);
      base::MSGUSE(2);
      istat = -1;
      return;
    }
    stanam[static_cast<std::size_t>(d - 1)] = envfat::padded(sta, 8);
    const bool skipped = iopt == 1 && prob == 0.0f;
    if (skipped) {
      base::MSGPUT("Direction probability is set to zero. Long term");
      base::MSGPUT("response is not performed for wave direction $$$$$$F$$");
      base::MSGFRE(angle);
      base::MSGUSE(1);
      continue;
    }
    const std::string sname = trimmed(sta);
    if (sname == "NONE" || sname == "$NONE" || sname.empty()) {
      base::MSGPUT("Wave statistics have not been assigned to wave direction $$$$$F$$");
      base::MSGFRE(angle);
      optionLine(iopt);
      base::MSGUSE(2);
      istat = -1;
      return;
    }
    const int32_t rec = wtab != 0 ? envfat::find_row(wtab, wnam, sta) : 0;
    if (rec == 0) {
      base::MSGPUT("Wave statistics with name $$$$$$$$ does not exist");
      base::MSGFTX(sname);
      base::MSGPUT("but is referred from direction $$$$$$$$E$$$");
      base::MSGFRE(angle);
      optionLine(iopt);
      base::MSGUSE(2);
      istat = -1;
      return;
    }
    const std::string type = envfat::get_text(wtab, rec, wtyp, 16);
    D.statistics = envfat::padded(sta, 8);
    D.p = prob;
    sum += prob;
    std::vector<float> p(150, 0.0f);
    int32_t held = 0;
    tabledb::DSXS(tabledb::JGET, wtab, rec, wpar, p, 150, held);
    p.resize(static_cast<std::size_t>(std::clamp(held, 0, 150)));
    D.statot = par(p, 3);
    statot[static_cast<std::size_t>(d - 1)] = D.statot;
    if (trimmed(type) == "ALL-PARAM-SCATTE") {
      base::MSGPUT("Wave statistics with name $$$$$$$$ is an All-Parameter");
      base::MSGFTX(sname);
      base::MSGPUT("scatter diagram. This is not handled in Vintramo");
      base::MSGUSE(2);
      istat = -1;
      return;
    }
    D.peakPeriods = trimmed(type) == "HSTP-SCATTER";
    const std::vector<std::string> spc = respdata::dyn_texts(wtab, rec, wspc, kEnvCells, 8);
    const std::vector<std::string> spr = respdata::dyn_texts(wtab, rec, wspr, kEnvCells, 8);
    std::vector<float> periods;  // per pair
    std::vector<std::string> shapes;
    if (trimmed(type) == "NORDENSTROM") {
      if (iopt == 2) {
        base::MSGPUT("Wave statistics with name $$$$$$$$ is a Nordenstroems");
        base::MSGFTX(sname);
        base::MSGPUT("model. It cannot be used in a workability analysis");
        base::MSGUSE(2);
        istat = -1;
        return;
      }
      D.kind = 1;
      D.iswsea = static_cast<int32_t>(par(p, 1));
      D.iswltd = static_cast<int32_t>(par(p, 2));
      D.iswstd = static_cast<int32_t>(par(p, 3));
      D.statot = 1.0f;
      statot[static_cast<std::size_t>(d - 1)] = 1.0f;
      D.hsmax = par(p, 9);
      SeaModel& m = D.model;
      m.nj = std::clamp(static_cast<int32_t>(std::lround(par(p, 4))), 0, 25);
      m.nh = std::clamp(static_cast<int32_t>(std::lround(par(p, 5))), 0, 25);
      m.nt = std::clamp(static_cast<int32_t>(std::lround(par(p, 6))), 0, 25);
      m.chlen = chlen;
      m.hmax = D.hsmax;
      m.ah = par(p, 10);
      m.bh = par(p, 11);
      std::vector<float> tv(25, 0.0f);
      m.a.clear();
      m.h0.clear();
      m.hc.clear();
      m.gamma.clear();
      for (int32_t i = 1; i <= m.nj; ++i) {
        tv[static_cast<std::size_t>(i - 1)] = par(p, 5 * i + 11);
        m.a.push_back(par(p, 5 * i + 12));
        m.h0.push_back(par(p, 5 * i + 13));
        m.hc.push_back(par(p, 5 * i + 14));
        m.gamma.push_back(par(p, 5 * i + 15));
      }
      std::vector<float> tz(25, 0.0f), lambda(25, 0.0f);
      float delta = 0.0f;
      const int32_t flag = static_cast<int32_t>(std::lround(par(p, 7)));
      if (m.nt > 0 && m.nj > 0) {
        numerics::EFLNDS(m.nt, m.nj, flag, static_cast<int32_t>(std::lround(par(p, 8))), chlen, par(p, 15), par(p, 12),
                         grav, par(p, 13), par(p, 14), tv.data(), delta, tz.data(), lambda.data());
        m.w.assign(25 * 25, 0.0f);
        numerics::EFWHST(tz.data(), delta, m.nt, tv.data(), m.nj, par(p, 13), par(p, 14), par(p, 15), grav, flag,
                         chlen, 1.0e-5f, m.w.data());
      }
      m.r.assign(lambda.begin(), lambda.begin() + m.nt);
      const std::string shape = spc.empty() ? std::string(8, ' ') : spc.front();
      D.spreading = spr.empty() ? envfat::padded("NONE", 8) : spr.front();
      for (int32_t k = 1; k <= m.nt; ++k) {
        EnvPair pr;
        pr.shape = shape;
        pr.period = std::sqrt(chlen / grav) * tz[static_cast<std::size_t>(k - 1)];
        for (int32_t j = 1; j <= m.nh; ++j) {
          EnvCell c;
          c.pair = k;
          c.hs = (static_cast<float>(j) - 0.5f) * D.hsmax / static_cast<float>(m.nh);
          c.spreading = D.spreading;
          D.cells.push_back(c);
          pr.cells.push_back(static_cast<int32_t>(D.cells.size()));
        }
        D.pairs.push_back(pr);
      }
    } else {
      const std::vector<float> hsi = respdata::dyn_reals(wtab, rec, whsi, kEnvCells);
      const std::vector<float> tzi = respdata::dyn_reals(wtab, rec, wtzi, kEnvCells);
      const std::vector<float> prb = respdata::dyn_reals(wtab, rec, wprb, kEnvCells);
      const std::size_t nc = std::min({hsi.size(), tzi.size(), prb.size()});
      float hmax = 0.0f;
      for (std::size_t c = 0; c < nc; ++c) {
        const std::string shape = c < spc.size() ? spc[c] : std::string(8, ' ');
        int32_t k = 0;
        for (std::size_t q = 0; q < D.pairs.size(); ++q)
          if (std::fabs(tzi[c] - D.pairs[q].period) < toltz && D.pairs[q].shape == shape) {
            k = static_cast<int32_t>(q + 1);
            break;
          }
        if (k == 0) {
          if (static_cast<int32_t>(D.pairs.size()) + 1 > kEnvPairs) {
            base::MSGPUT("Total number of TZ-values/wave spectrum shape too large.");
            base::MSGPUT("Number of different pairs values must be less than $$$$$");
            base::MSGFIN(kEnvPairs);
            optionLine(iopt);
            base::MSGUSE(2);
            istat = -1;
            return;
          }
          EnvPair pr;
          pr.shape = shape;
          pr.period = tzi[c];
          D.pairs.push_back(pr);
          k = static_cast<int32_t>(D.pairs.size());
        }
        EnvCell cell;
        cell.pair = k;
        cell.hs = hsi[c];
        cell.prob = prb[c];
        cell.spreading = c < spr.size() ? spr[c] : envfat::padded("NONE", 8);
        D.cells.push_back(cell);
        D.pairs[static_cast<std::size_t>(k - 1)].cells.push_back(static_cast<int32_t>(D.cells.size()));
        hmax = std::max(hmax, hsi[c]);
        D.spreading = cell.spreading;
      }
      D.kind = 2;
      D.iswltd = D.iswstd = 1;
      D.hsmax = hmax;
    }
    // The unit spectra of the pairs.
    for (std::size_t q = 0; q < D.pairs.size(); ++q) {
      EnvPair& pr = D.pairs[q];
      const int32_t k = static_cast<int32_t>(q + 1);
      pr.spectrum = pairSpectrumName(d, k);
      std::string stype(16, ' ');
      std::vector<std::string> stext(3, std::string(72, ' '));
      int32_t scale[2] = {1, 1}, np = 150, gst = 0;
      std::vector<float> sp(150, 0.0f);
      envfat::EFFUNC("GET", pr.shape, stype, stext, scale, np, sp, gst);
      if (gst != 0) {
        base::MSGPUT("Wave spectrum shape with name $$$$$$$$ does not exist");
        base::MSGFTX(trimmed(pr.shape));
        base::MSGPUT("General Gamma shape assumed");
        base::MSGUSE(1);
        stype = envfat::padded("WAV-SHA-GAMMA", 16);
        // The general gamma exponents of a Pierson-Moskowitz sea.
        sp.assign(150, 0.0f);
        sp[1] = 5.0f;
        sp[2] = 4.0f;
      }
      const std::string t = trimmed(stype);
      const int32_t ng = kEnvGrid;
      std::vector<float> s(ng, 0.0f);
      if (t == "WAV-SHA-TORS") {
        pr.spectrum = envfat::padded("HSDP", 8);
        for (int32_t c : pr.cells) {
          EnvCell& cell = D.cells[static_cast<std::size_t>(c - 1)];
          float hs = cell.hs, tp = pr.period, alpha = 0, wp = 0;
          int32_t sst = 0;
          numerics::EFSPEC(numerics::kSpectrumTorsethaugen2004, ng, e.grid.data(), s.data(), hs, tp, alpha, wp, 0.0f, 0,
                           0, 0, grav, sst);
          cell.own = cellSpectrumName(d, c);
          const float tpo = pr.period;
          if (!writeSpectrum(cell.own, "WAV-SHA-TORS", stext, scale,
                             {static_cast<float>(ng), cell.hs, tp, 2.0f * 3.1415927f / tpo, tpo}, &s, iopt)) {
            istat = -1;
            return;
          }
        }
        continue;
      }
      if (t == "WAV-SHA-JONSWAP" || t == "WAV-SHA-ISSC" || t == "WAV-SHA-PM") {
        float hs = 1.0f, period = pr.period, alpha = 0, wp = 0;
        int32_t code = numerics::kSpectrumPiersonMoskowitz, sst = 0;
        std::string out = "WAV-SPC-PM";
        if (t == "WAV-SHA-PM" && D.peakPeriods) period /= 1.4077158f;
        if (t == "WAV-SHA-ISSC") {
          code = numerics::kSpectrumIssc;
          out = "WAV-SPC-ISSC";
        }
        if (t == "WAV-SHA-JONSWAP") {
          code = D.peakPeriods ? numerics::kSpectrumJonswapTp : numerics::kSpectrumJonswap;
          out = "WAV-SPC-JONSWAP";
        }
        numerics::EFSPEC(code, ng, e.grid.data(), s.data(), hs, period, alpha, wp, 0.0f, sp[1], sp[2], sp[3], grav,
                         sst);
        std::vector<float> pv = {static_cast<float>(ng), 1.0f, period, wp};
        if (t == "WAV-SHA-JONSWAP") pv = {static_cast<float>(ng), 1.0f, period, wp, alpha, sp[1], sp[2], sp[3], 1.0f};
        if (!writeSpectrum(pr.spectrum, out, stext, scale, pv, &s, iopt)) {
          istat = -1;
          return;
        }
      } else if (t == "WAV-SHA-GAMMA") {
        if (!writeSpectrum(pr.spectrum, "WAV-SPC-GAMMA", stext, scale, {0.0f, 1.0f, pr.period, 0.0f, sp[1], sp[2]},
                           nullptr, iopt)) {
          istat = -1;
          return;
        }
      }
    }
  }
  if (iopt == 1) {
    e.all = 1;
    if (sum < 0.001) {
      base::MSGPUT("Sum of wave direction probabilities is zero. Cannot");
      base::MSGPUT("calculate long term response for all directions included");
      base::MSGUSE(1);
      e.all = 0;
    } else if (std::fabs(sum - 1.0) > 0.001) {
      base::MSGPUT("Sum of wave direction probabilities is $$$$$F$$$$ Cannot");
      base::MSGFRE(static_cast<float>(sum));
      base::MSGPUT("calculate long term response for all directions included");
      base::MSGUSE(1);
      e.all = 0;
    }
  }
}

}  // namespace respstat
