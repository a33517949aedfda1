// The run environment and the check settings of the current run.

#include "fatigue/run/env/env.h"

#include <algorithm>
#include <limits>

namespace run {

RunEnvironment& runEnvironment() {
  static RunEnvironment env;
  return env;
}

CheckSettings& checkSettings() {
  static CheckSettings settings;
  return settings;
}

stress::RunEnvironmentView transferView(const RunEnvironment& env, std::span<const int32_t> resultCases) {
  stress::RunEnvironmentView v;
  v.directions = std::min<int32_t>(env.ndir, static_cast<int32_t>(env.probability.size()));
  v.frequencies = env.nfrq;
  v.probability.assign(env.probability.begin(), env.probability.begin() + std::max(v.directions, 0));
  // Cases missing from the table read as "no result case" rather than past its end.
  const std::size_t n = static_cast<std::size_t>(std::max(v.directions, 0)) * static_cast<std::size_t>(std::max(v.frequencies, 0));
  v.result_case.assign(n, -1);
  std::copy_n(resultCases.begin(), std::min(n, resultCases.size()), v.result_case.begin());
  return v;
}

int32_t transferDirections(const RunEnvironment& env, bool allDirections) {
  const int32_t nd = std::min<int32_t>(env.ndir, static_cast<int32_t>(env.probability.size()));
  if (allDirections) return std::max(nd, 0);
  int32_t n = 0;
  for (int32_t d = 1; d <= nd; ++d)
    if (env.directionProbability(d) >= std::numeric_limits<float>::epsilon()) ++n;
  return n;
}

}  // namespace run
