#pragma once
// Test fixture of the run environment: directions, frequencies, normalised
// Pierson-Moskowitz spectra with their gamma tables, and sea states, filled
// as the run-environment builder fills them.

#include <cmath>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/work/work.h"
#include "numerics/special/special.h"
#include "numerics/spectra/spectra.h"

namespace run::test {

// Gamma form, fine-grid ordinates and gamma tables of a unit-height
// Pierson-Moskowitz spectrum of period tz.
inline RunSpectrum piersonMoskowitz(float tz, const RunEnvironment& e) {
  RunSpectrum sp;
  sp.code = "PDPM";
  sp.tz = tz;
  sp.l = 5.0;
  sp.n = 4.0;
  numerics::EFGGCN(tz, sp.l, sp.n, sp.a, sp.b);
  sp.fine.resize(static_cast<std::size_t>(e.nfine));
  numerics::EFGGSP(e.nfine, e.fine.data(), 1.0f, tz, 5.0f, 4.0f, sp.fine.data());
  for (int j = 0; j <= kMaxMomentOrder; ++j) {
    const double xj = (sp.l - 1.0 - j) / sp.n;
    const double tn = sp.b * std::pow(e.omegaD[e.nfrq], -sp.n);
    for (int k = 0; k <= 2; ++k) {
      sp.complete[j][k] = k == 0 ? 0.0 : numerics::DGAMMA(xj + k);
      sp.last[j][k] = numerics::DGAMIC(xj + k, tn);
    }
  }
  sp.perFrequency.resize(static_cast<std::size_t>(e.nfrq) * kGammaColumns);
  for (int i = 1; i <= e.nfrq; ++i) {
    const double ti = sp.b * std::pow(e.omegaD[i], -sp.n);
    for (int J = 0; J < kGammaColumns; ++J)
      sp.perFrequency[(i - 1) * kGammaColumns + J] = numerics::DGAMIC((sp.l - 1.0 - J) / sp.n, ti);
  }
  return sp;
}

// ndir directions 360/ndir apart (probabilities prob, default equal),
// nfrq frequencies from w1 to wn, one PM spectrum per period, and per
// direction with probability one sea state per (period, height) cell of a
// shared scatter diagram, long-crested.
inline void makeEnvironment(int32_t ndir, int32_t nfrq, float w1, float wn, const std::vector<float>& tzs,
                            const std::vector<float>& hs, const std::vector<float>& cellProb,
                            std::vector<float> prob = {}) {
  RunEnvironment& e = runEnvironment();
  e = RunEnvironment();
  e.ndir = ndir;
  e.nfrq = nfrq;
  e.nfine = kFineGridPoints;
  if (prob.empty()) prob.assign(static_cast<std::size_t>(ndir), 1.0f / static_cast<float>(ndir));
  e.omega.resize(nfrq);
  e.omegaD.assign(static_cast<std::size_t>(nfrq) + 1, 0.0);
  for (int32_t i = 0; i < nfrq; ++i) {
    e.omega[i] = nfrq == 1 ? w1 : w1 + (wn - w1) * static_cast<float>(i) / static_cast<float>(nfrq - 1);
    e.omegaD[i + 1] = e.omega[i];
  }
  e.fine.resize(e.nfine);
  const float step = (e.omega.back() - e.omega.front()) / 200.0f;
  for (int32_t g = 0; g < e.nfine; ++g) e.fine[g] = e.omega.front() + step * static_cast<float>(g);
  e.dirFrequency.clear();
  for (int32_t d = 0; d < ndir; ++d) e.dirFrequency.insert(e.dirFrequency.end(), e.omega.begin(), e.omega.end());
  e.ndirp = 0;
  for (int32_t d = 0; d < ndir; ++d) {
    e.angle.push_back(6.2831853f * static_cast<float>(d) / static_cast<float>(ndir));
    e.probability.push_back(prob[d]);
    e.statistics.push_back("SCAT1");
    e.usedNumber.push_back(prob[d] > 0.0f ? ++e.ndirp : 0);
  }
  for (float tz : tzs) e.spectra.push_back(piersonMoskowitz(tz, e));
  e.nspc = static_cast<int32_t>(e.spectra.size());
  e.npairs = ndir;
  e.pairWeights.assign(static_cast<std::size_t>(ndir) * ndir, 0.0f);
  for (int32_t j = 0; j < ndir; ++j) e.pairWeights[j * ndir + j] = 1.0f;
  for (int32_t d = 1; d <= ndir; ++d) {
    if (prob[d - 1] <= 0.0f) continue;
    for (std::size_t c = 0; c < cellProb.size(); ++c) {
      RunSeaState s;
      s.probability = prob[d - 1] * cellProb[c];
      s.direction = d;
      s.cell = static_cast<int32_t>(c) + 1;
      s.spectrum = static_cast<int32_t>(c % tzs.size()) + 1;
      s.spreading = d;
      s.hs = hs[c];
      e.seaStates.push_back(s);
    }
  }
  e.nsea = static_cast<int32_t>(e.seaStates.size());
  e.oneStatistics = true;
}

// Allocates groups 1, 2 and 4 for npnt points.
inline int32_t allocateCheckArrays(int32_t npnt, int32_t nexc = 10) {
  checkWorkArrays().npnt = npnt;
  int32_t st = 0;
  KDALL1(nexc, st);
  if (st == 0) KDALL2(st);
  if (st == 0) KDALL4(st);
  return st;
}

}  // namespace run::test
