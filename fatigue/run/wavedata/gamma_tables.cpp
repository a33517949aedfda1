#include <cmath>

#include "fatigue/run/wavedata/wavedata.h"
#include "base/msg/message.h"
#include "numerics/special/special.h"

namespace run {

void KDGAMF(int32_t m, int32_t n, int32_t mxpol, int32_t p, double l, double nexp, std::span<const double> freq,
            double b, std::vector<double>& ga, std::vector<double>& gb, std::vector<double>& gc) {
  if (p > mxpol) {
    base::MSGPUT(" TO HIGH ORDER OF INTERPOLATION $$");
    base::MSGFIN(p);
    base::MSGPUT(" WHILE   ARRAY   LIMITATION  IS $$");
    base::MSGFIN(mxpol);
    base::MSGPUT(" REMEDY : CHANGE MXPOL IN KDGAMF");
    base::MSGSYS("KDGAMF");
  }
  const int32_t cols = mxpol + 1, rows = m + mxpol + 1;
  ga.assign(static_cast<std::size_t>((m + 1) * cols), 0.0);
  gb.assign(static_cast<std::size_t>((m + 1) * cols), 0.0);
  gc.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(std::max(n, 0)), 0.0);
  if (n < 1 || static_cast<int32_t>(freq.size()) <= n) return;
  // The arguments (l - 1 - i)/nexp + j and (l - j)/nexp are formed from
  // their numerators: l/nexp - j/nexp leaves a rounding residue where the
  // argument is 0, and Γ(a, x) near a = 0 loses its precision.
  auto complete_arg = [&](int32_t i, int32_t j) { return j + (l - 1.0 - i) / nexp; };
  const double xmax = b * std::pow(freq[static_cast<std::size_t>(n)], -nexp);
  for (int32_t i = 0; i <= m; ++i) {
    for (int32_t j = 1; j <= p; ++j) ga[static_cast<std::size_t>(i * cols + j)] = numerics::DGAMMA(complete_arg(i, j));
    for (int32_t j = 0; j <= p; ++j) gb[static_cast<std::size_t>(i * cols + j)] = numerics::upperGammaFast(complete_arg(i, j), xmax);
  }
  // The incomplete gamma functions per frequency by the fast form (DGAMIC
  // where its range ends).
  for (int32_t f = 1; f <= n; ++f) {
    const double xf = b * std::pow(freq[static_cast<std::size_t>(f)], -nexp);
    for (int32_t j = 1; j <= m + p + 1; ++j)
      gc[static_cast<std::size_t>((f - 1) * rows + (j - 1))] = numerics::upperGammaFast((l - j) / nexp, xf);
  }
}

}  // namespace run
