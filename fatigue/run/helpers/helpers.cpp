// Element-type, narrow-band, interpolation and stress-component helpers.

#include "fatigue/run/helpers/helpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/run/env/env.h"
#include "fatigue/run/spectral/sea_state_math.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/tensor/tensor.h"
#include "numerics/libframe/libframe.h"

namespace run {

namespace {

// Compares a text with a keyword over `width` characters, both blank-padded.
bool sameText(std::string_view text, std::string_view key, std::size_t width) {
  // A text shorter than width reads as blank-padded, so it is never indexed past its end.
  // Characters beyond width are ignored: "TOP   " matches "TOP" over 3.
  for (std::size_t i = 0; i < width; ++i) {
    const char a = i < text.size() ? text[i] : ' ';
    const char b = i < key.size() ? key[i] : ' ';
    if (a != b) return false;
  }
  return true;
}

// The first npnt entries of list are the result points. perSide is the count for one shell side,
// and top holds the points that replace the front of list when the top side is checked.
struct ElementPoints {
  int32_t type, nsp, npnt, list[8], surf;
  int32_t perSide;  // 0: no shell rule
  int32_t top[4];
};

constexpr ElementPoints kElementPoints[] = {
    {20, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 6, 0, {}},
    {21, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 0, {}},
    {24, 10, 8, {1, 2, 4, 5, 6, 7, 9, 10}, 2, 4, {6, 7, 9, 10}},
    {25, 8, 6, {1, 2, 4, 5, 6, 8}, 2, 3, {5, 6, 8}},
    {26, 6, 6, {1, 2, 3, 4, 5, 6}, 2, 3, {4, 5, 6}},
    {28, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 4, {5, 6, 7, 8}},
    {30, 8, 6, {1, 2, 4, 5, 6, 8}, 5, 0, {}},
    {32, 8, 6, {1, 2, 4, 5, 6, 8}, 5, 0, {}},
    {31, 4, 4, {1, 2, 3, 4}, 2, 0, {}},
    {33, 4, 4, {1, 2, 3, 4}, 2, 0, {}},
};

}  // namespace

void KDETSP(std::string_view position, int32_t eltype, int32_t& surf, std::string_view side, int32_t& nsp,
            int32_t& npnt, int32_t* list) {
  surf = 2;
  const ElementPoints* e = nullptr;
  for (const ElementPoints& c : kElementPoints)
    if (c.type == eltype) e = &c;
  if (!e) return;
  nsp = e->nsp;
  npnt = e->npnt;
  // The whole list is copied even if one side is chosen below, so a caller must read only the
  // first npnt entries.
  std::copy(e->list, e->list + e->npnt, list);
  surf = e->surf;
  if (e->perSide == 0) return;
  // The position is tested before the side, so a mid-plane or membrane check keeps the table's
  // surf and first points whatever side is given.
  if (sameText(position, "MID-PLAN", 8) || sameText(position, "MEMBRANE", 8)) {
    npnt = e->perSide;
  } else if (sameText(side, "BOTTOM", 6)) {
    surf = 1;
    npnt = e->perSide;
  } else if (sameText(side, "TOP", 3)) {
    surf = 2;
    npnt = e->perSide;
    // Only the first perSide entries change: type 24 ends with 6, 7, 9, 10, 6, 7, 9, 10 and npnt
    // 4.
    std::copy(e->top, e->top + e->perSide, list);
  }
}

void KDNBDL(std::string_view option, float m0, float m2, float p, float years, int32_t nlev, const float* levels,
            float* out, float& ncyc) {
  static const float eps = numerics::SMCONS(4);
  constexpr float pi = 3.1415927f;
  const float t = 3.1536e7f * years;
  // A vanishing variance returns before ncyc or out is written, so both keep the caller's values.
  if (m0 <= 1e-30f) return;
  const float sigma = std::sqrt(m0);
  // Zero stands for a period that cannot be formed; the tests on tz below then give no cycles
  // instead of dividing by zero.
  const float tz = m2 > eps ? 2.0f * pi * std::sqrt(m0 / m2) : 0.0f;
  const float n = tz > 1.0f ? (t / tz) * p : 0.0f;
  ncyc = n;
  if (sameText(option, "STRESS", 6)) {
    // ln N is not positive for N <= 1: no largest amplitude.
    out[0] = n > 1.0f ? std::sqrt(2.0f * m0 * logOfPositive(n)) : 0.0f;
    return;
  }
  if (!sameText(option, "PROBEX", 6) || nlev < 1) return;
  for (int32_t i = 0; i < nlev; ++i) {
    float q = 0.0f;
    if (tz > 1e-30f && sigma > 1e-30f) {
      const float r = levels[i] / sigma;
      q = std::exp(-0.5f * r * r);
    }
    out[i] = q * n;
    // The levels must rise: once a count underflows to zero, those of the higher levels are zero
    // too and are filled in directly.
    if (out[i] == 0.0f) {
      std::fill(out + i + 1, out + nlev, 0.0f);
      return;
    }
  }
}

// With Q = exp(-(s/scale)^shape), ln(-ln Q) is linear in ln s, so two points fix both parameters.
// For Q = e^-2 at range 10 and Q = e^-4 at range 20, r = ln 4 / ln 2 = 2, scale = exp(2 ln 10 - ln
// 20) = 5 and shape = ln 4 / ln(20/5) = 1.
void KDPRBI(int32_t i, int32_t j, float total, float& scale, float& shape) {
  CheckWorkArrays& w = checkWorkArrays();
  scale = 0.0f;
  shape = 0.0f;
  if (total == 0.0f) return;
  const float qi = w.ExcCount(i) / total, qj = w.ExcCount(j) / total;
  const float si = 2.0f * w.ExcLevel(i), sj = 2.0f * w.ExcLevel(j);
  if (!(qi > 0 && si > 0 && qj > 0 && sj > 0)) return;
  const float yi = std::log(-std::log(qi)), yj = std::log(-std::log(qj));
  if (yi == 0.0f) return;
  const float r = yj / yi;
  if (r == 1.0f) return;  // equal probabilities: no distribution through both points
  scale = std::exp((r * std::log(si) - std::log(sj)) / (r - 1.0f));
  const float d = std::log(sj) - std::log(scale);
  shape = d != 0.0f ? yj / d : 0.0f;
}

void KDLVLI(int32_t nlev, float prob, float total, int32_t& lo, int32_t& hi, float& range, float& nexp) {
  lo = hi = 0;
  range = nexp = 0.0f;
  if (prob <= 0.0f || prob > 1.0f || nlev < 2) return;
  CheckWorkArrays& w = checkWorkArrays();
  int32_t k = 0;
  // Taking the first hit k and the pair k-1, k as its bracket relies on ExcValue rising with the
  // index. Level nlev itself is not searched.
  for (int32_t i = 1; i <= nlev - 1; ++i)
    if (w.ExcValue(i) >= prob) {
      k = i;
      break;
    }
  if (k > 0 && w.ExcValue(k) == prob) {
    range = 2.0f * w.ExcLevel(k);
    nexp = w.ExcCount(k);
    lo = k;
    hi = 1;
    if (k == nlev - 1) {
      lo = nlev - 2;
      hi = nlev - 1;
    }
    return;
  }
  if (k == 1) {
    lo = 1;
    hi = 2;
  } else if (k > 1) {
    lo = k - 1;
    hi = k;
  } else if (nlev - 1 == 1) {
    // With two levels, nlev - 2 would be 0, which is no level number, so the pair is 1 and 2.
    lo = 1;
    hi = 2;
  } else {
    lo = nlev - 2;
    hi = nlev - 1;
  }
  // Set ahead of the checks, so the count is returned even where range stays 0.
  nexp = total * prob;
  const float ehi = w.ExcCount(hi), elo = w.ExcCount(lo);
  // Counts that are not positive or equal have no logarithmic interpolation.
  if (!(ehi > 0 && elo > 0 && nexp > 0) || ehi == elo) return;
  // Counts 10 at level 60 (lo) and 1000 at level 40 (hi) with nexp 100 lie half way in the
  // logarithm: level 50, range 100.
  range = 2.0f * (w.ExcLevel(hi) + (w.ExcLevel(lo) - w.ExcLevel(hi)) * (std::log(ehi) - std::log(nexp)) /
                                       (std::log(ehi) - std::log(elo)));
}

float longTermComponent(int32_t code, const float s[6]) {
  double d[6];
  for (int i = 0; i < 6; ++i) d[i] = s[i];
  double p[3], directions[9];
  stress::KDPRNS(d, p, directions);
  switch (code) {
    case 1: return static_cast<float>(p[0]);
    case 2: {
      // Von Mises stress from the tensor itself. A pure shear of 5 gives 0.5 * 6 * 25 = 75 and a
      // result of 8.66.
      const double v = 0.5 * ((d[0] - d[1]) * (d[0] - d[1]) + (d[1] - d[2]) * (d[1] - d[2]) +
                              (d[2] - d[0]) * (d[2] - d[0]) + 6.0 * (d[3] * d[3] + d[4] * d[4] + d[5] * d[5]));
      return static_cast<float>(std::sqrt(v));
    }
    case 3: case 4: case 5: case 6: case 7: case 8: return s[code - 3];
    case 9: return static_cast<float>(p[1]);
    case 10: return static_cast<float>(p[2]);
    default: return 0.0f;
  }
}

namespace {
// Entry code - 1 names component code, so the order must stay that of the switch in
// longTermComponent.
constexpr const char* kComponentNames[10] = {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
}

void KDDCMP(const float* components, int32_t& /*status*/) {
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  CheckWorkArrays& w = checkWorkArrays();
  int32_t first = 0, last = -1;  // slots 1-based, inclusive
  if (!e.ltsDefined) return;
  const int32_t count = std::min<int32_t>(e.nlts, static_cast<int32_t>(e.ltsCodes.size()));
  // VTF output takes precedence over saving and selects one slot, the first whose name matches:
  // codes 1, 2, 9 with "Seq" give first = last = 2.
  if (cs.vtfDuringRun) {
    for (int32_t j = 1; j <= count; ++j) {
      const int32_t code = e.ltsCodes[j - 1];
      if (code >= 1 && code <= 10 && e.vtfComponent.compare(0, 3, kComponentNames[code - 1]) == 0) {
        first = last = j;
        break;
      }
    }
  } else if (cs.saveResults) {
    first = 1;
    last = count;
  }
  if (first == 0) return;
  for (int32_t i = 1; i <= w.npnt; ++i) {
    const float* s = components + 6 * (i - 1);
    for (int32_t j = first; j <= last; ++j) {
      const int32_t code = e.ltsCodes[j - 1];
      // A code out of range leaves its column of LtsStatic untouched; later codes keep their own
      // slot numbers.
      if (code < 1 || code > 10) continue;
      w.LtsStatic(i, j) = longTermComponent(code, s);
    }
  }
}

}  // namespace run
