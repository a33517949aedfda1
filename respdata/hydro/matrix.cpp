// Transfer of the global matrices of one body or of a pair of coupled
// bodies from the "W1MATRIX" cards, and the total damping derived from the
// potential and viscous damping.
#include <algorithm>
#include <string>
#include <vector>

#include "iface/cards/cards.h"
#include "respdata/access/access.h"
#include "respdata/bodies/bodies.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"

namespace respdata {

using hydro::CardWords;
using hydro::read_card;

namespace {

struct MatrixKind {
  int32_t code;
  std::string_view body, pair, text, line2;
  bool per_frequency;
};
constexpr MatrixKind kMatrixKinds[] = {
    {11, "BODYMASS", "BOD", "Body mass and inertia matrix", "Mass", false},
    {12, "ADDMASS", "ADD", "Added mass matrix", "Mass", true},
    {21, "POTENTIA", "POT", "Potential damping matrix", "Damping", true},
    {22, "VISCOUS", "VIS", "Viscous damping matrix", "Damping", false},
    {31, "RESTORIN", "RES", "Hydrostatic restoring matrix", "Force", false},
    {32, "ANCHORIN", "ANC", "Anchoring restoring matrix", "Force", false},
};
constexpr MatrixKind kDamping = {0, "DAMPING", "DAM", "Total damping matrix", "Damping", true};

int32_t nint(float v) { return static_cast<int32_t>(iface::nint(v)); }

// The code and kind under which a matrix of the pair (or body) is stored.
struct Target {
  std::string code, kind;
};
Target target(const MatrixKind& k, int32_t i1, int32_t i2) {
  if (i1 == i2) return {fit(k.body, 8), fit(k.body, 8)};
  const std::string pc = pair_code(i1, i2);
  return {pc, fit(std::string(k.pair), 8)};
}

void put_control(const Target& t, const MatrixKind& k, float depth, int32_t& status) {
  std::vector<std::string> text = {fit(k.text, 72), fit(k.line2, 72)};
  std::vector<float> par(8, 0.0f);
  par[0] = depth;
  int32_t npar = 8, st = 0;
  RSGMAC(Access::kPut, t.code, t.kind, text, npar, par, st);
  if (st < 0) status = -1;
}

}  // namespace

void RSRMAT(int32_t index1, int32_t index2, int32_t ref1, int32_t ref2, float depth, int32_t& status) {
  status = 0;
  const int32_t count = hydro::card_count("W1MATRIX");
  if (count == 0) return;
  std::vector<bool> written(std::size(kMatrixKinds), false);
  bool potential = false, viscous = false;
  float mdepth = 0.0f;  // the depth after a kind other than mass and restoring
  // Running numbers need not be consecutive: keys are walked until every
  // card was met or the pointer table ends.
  int32_t met = 0;
  for (int32_t k = 1; met < count && k <= count + kMaxEntries; ++k) {
    const CardWords c = read_card("W1MATRIX", {k});
    if (c.status == 7305) break;
    if (c.status == 7306 || c.status == 7309) continue;
    ++met;
    if (c.status != 0) {
      hydro::unreadable("W1MATRIX", k);
      status = -1;
      if (c.status < 0) break;
      continue;
    }
    if (c.count() < 42) {
      hydro::unreadable("W1MATRIX", k);
      status = -1;
      continue;
    }
    if (nint(c.words[2]) != ref1 || nint(c.words[3]) != ref2) continue;
    const int32_t code = nint(c.words[5]);
    const auto it = std::find_if(std::begin(kMatrixKinds), std::end(kMatrixKinds),
                                 [&](const MatrixKind& m) { return m.code == code; });
    if (it == std::end(kMatrixKinds)) continue;
    const std::size_t ki = static_cast<std::size_t>(it - std::begin(kMatrixKinds));
    if (code != 11 && code != 31) mdepth = depth;
    const Target t = target(*it, index1, index2);
    if (!it->per_frequency || !written[ki]) put_control(t, *it, mdepth, status);
    written[ki] = true;
    float freq = 0.0f;
    if (it->per_frequency) {
      const int32_t ref = nint(c.words[4]);
      const CardWords r = read_card("WDRESREF", {ref});
      // The frequency is the value of the reference's group of kind 2.
      bool found = false;
      float groups = 0.0f;
      if (r.status == 0 && r.word(4, groups))
        for (int32_t g = 0; g < nint(groups) && 7 + 3 * g <= r.count(); ++g)
          if (nint(r.words[static_cast<std::size_t>(4 + 3 * g)]) == 2) {
            freq = r.words[static_cast<std::size_t>(6 + 3 * g)];
            found = true;
            break;
          }
      if (!found) {
        hydro::unreadable("WDRESREF", ref);
        status = -1;
        continue;
      }
    }
    int32_t st = 0;
    RSPMAT(t.code, t.kind, freq, 6, 6, std::span<const float>(c.words).subspan(6, 36), st);
    if (st < 0) status = -1;
    potential = potential || code == 21;
    viscous = viscous || code == 22;
  }
  if (!potential || !viscous) return;
  // Total damping: the potential damping at each of its frequencies plus
  // the viscous damping.
  const Target pot = target(kMatrixKinds[2], index1, index2), vis = target(kMatrixKinds[3], index1, index2),
               dam = target(kDamping, index1, index2);
  put_control(dam, kDamping, mdepth, status);
  std::vector<float> v(36), p(36), freqs(kMaxFrequencies);
  int32_t nr = 6, nc = 6, st = 0, nf = kMaxFrequencies;
  RSGMAT(vis.code, vis.kind, 0.0f, nr, nc, v, st);
  if (st != 0) {
    status = -1;
    return;
  }
  RSMEXI(pot.code, pot.kind, nf, freqs, st);
  nf = std::clamp<int32_t>(nf, 0, kMaxFrequencies);
  for (int32_t i = 0; i < nf; ++i) {
    nr = nc = 6;
    RSGMAT(pot.code, pot.kind, freqs[static_cast<std::size_t>(i)], nr, nc, p, st);
    if (st != 0) continue;
    for (std::size_t e = 0; e < 36; ++e) p[e] += v[e];
    RSPMAT(dam.code, dam.kind, freqs[static_cast<std::size_t>(i)], 6, 6, p, st);
  }
}

}  // namespace respdata
