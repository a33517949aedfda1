// Weibull damage against an SN curve, the motion of a point of a body and
// the legend labels of response curves.

#include <cmath>
#include <cstdio>
#include <string>

#include "base/text/text.h"
#include "numerics/grids/grids.h"
#include "numerics/special/special.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

bool begins(std::span<const std::string> opt, std::size_t i, std::string_view p) {
  return i < opt.size() && opt[i].size() >= p.size() && std::string_view(opt[i]).substr(0, p.size()) == p;
}

// pos counts from 1, and a parameter beyond the end of the list reads as 0.
float parameter(std::span<const float> par, std::size_t pos) { return pos <= par.size() ? par[pos - 1] : 0.0f; }

// A value written as FORMAT and left-adjusted.
std::string leftAdjusted(const char* format, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  std::string s(buf);
  return s.substr(s.find_first_not_of(' ') == std::string::npos ? 0 : s.find_first_not_of(' '));
}

std::string trimmedText(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::TXLEN(s)))); }

}  // namespace

// Closed-form damage for n cycles with Weibull scale q and shape h. A scale of zero or less gives
// zero damage before the options are looked at; an unsupported second option sets status 1 and
// leaves damage unchanged.
void RSDMGW(float q, float h, float n, std::span<const float> par, std::span<const std::string> opt, float& damage,
            int32_t& status) {
  status = 0;
  if (q <= 0.0f) {
    damage = 0.0f;
    return;
  }
  if (!begins(opt, 1, "Ali")) {
    status = 1;
    return;
  }
  const double m1 = parameter(par, 1), s0 = parameter(par, 2), loga1 = parameter(par, 4);
  const double m2 = parameter(par, 5), loga2 = parameter(par, 8);
  const double lq = std::log(static_cast<double>(q)), ln10 = std::log(10.0);
  const double x = std::pow(s0 / q, static_cast<double>(h));
  // Computes q^m / 10^loga through logarithms, so the large intermediate powers are never formed.
  // q = 10, m = 3 and loga = 12 give 1e-9.
  const double c1 = std::exp(m1 * lq - ln10 * loga1), c2 = std::exp(m2 * lq - ln10 * loga2);
  const double a1 = 1.0 + m1 / h, a2 = 1.0 + m2 / h;
  double d = 0.0;
  // One slope over all stresses needs the full gamma function: m1 = 3 and h = 1 give a1 = 4 and a
  // factor of 6. The two-slope case splits the integral at s0, and the second term takes the
  // complement, so equal slopes and intercepts add up to the one-slope result.
  if (begins(opt, 0, "Ali"))
    d = n * c1 * numerics::DGAMMA(a1);
  else if (begins(opt, 0, "Hor"))
    d = n * c1 * numerics::DGAMIC(a1, x);
  else
    d = n * c1 * numerics::DGAMIC(a1, x) + n * c2 * (numerics::DGAMMA(a2) - numerics::DGAMIC(a2, x));
  damage = static_cast<float>(d);
}

// Each frequency owns 12 values in mot, six real parts followed by six imaginary parts. mot is
// also the work area: mode 2 and kinds 1 and 3 change it in place, so a repeated call needs the
// original motions again.
void MOTPNT(int32_t n, const float xyz[3], std::span<float> mot, std::span<const float> freq, float g, float depth,
            float heading, float froude, int32_t kind, int32_t mode, int32_t axis, std::span<float> result) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({mot.size() / 12, freq.size(), result.size() / 2})));
  const float beta = 2.0f * 3.1415927f * heading / 360.0f;
  const std::size_t nn = static_cast<std::size_t>(n);
  if (mode == 2) {
    for (std::size_t i = 0; i < nn; ++i) {
      const float w = freq[i];
      float k = w * w / g;
      if (depth > 0.0f) {
        int32_t it = 0;
        numerics::EFWNUM(w, k, g, depth, 1.0e-5f, it);
      }
      const float phi = k * (xyz[0] * std::cos(beta) + xyz[1] * std::sin(beta));
      // Takes the wave exp(-i phi) off the third motion component. It has to happen before the
      // derivatives below so that the wave is differentiated along with the motion. Axes 1 and 2
      // give this component zero weight.
      mot[i * 12 + 2] -= std::cos(phi);
      mot[i * 12 + 8] += std::sin(phi);
    }
  }
  if (kind == 1 || kind == 3) {
    // RSGGCL works on a copy, which keeps the caller's frequencies unchanged.
    std::vector<float> we(freq.begin(), freq.begin() + static_cast<std::ptrdiff_t>(nn));
    respdata::RSGGCL(n, froude, beta, we);
    for (std::size_t i = 0; i < nn; ++i)
      for (std::size_t d = 0; d < 6; ++d) {
        float& re = mot[i * 12 + d];
        float& im = mot[i * 12 + 6 + d];
        // Both parts are saved first because each new part may depend on the old value of the
        // other. With e = 2, the pair (1, 3) becomes (-6, 2) for kind 3, a product with i e, and
        // (-4, -12) for kind 1, a product with -e squared.
        const float r = re, m = im, e = we[i];
        if (kind == 3) {
          re = -e * m;
          im = e * r;
        } else {
          re = -e * e * r;
          im = -e * e * m;
        }
      }
  }
  const float x = xyz[0], y = xyz[1], z = xyz[2];
  // Rigid-body row for the third axis: translation plus rotation crossed with the point's
  // position. It also serves any axis value other than 1 or 2.
  float row[6] = {0, 0, 1, y, -x, 0};
  if (axis == 1) {
    const float r1[6] = {1, 0, 0, 0, z, -y};
    std::copy(r1, r1 + 6, row);
  } else if (axis == 2) {
    const float r2[6] = {0, 1, 0, -z, 0, x};
    std::copy(r2, r2 + 6, row);
  }
  for (std::size_t i = 0; i < nn; ++i) {
    float re = 0.0f, im = 0.0f;
    for (std::size_t d = 0; d < 6; ++d) {
      re += row[d] * mot[i * 12 + d];
      im += row[d] * mot[i * 12 + 6 + d];
    }
    result[2 * i] = re;
    result[2 * i + 1] = im;
  }
}

void CRVLAB(std::string_view lead, std::string_view name, float direction, std::string_view text,
            std::string_view text2, std::string_view spreading, float froude, std::string& label) {
  std::string l = trimmedText(lead);
  const std::string nm = trimmedText(name);
  if (!nm.empty()) l += "-" + nm;
  l += "  Dir=" + leftAdjusted("%6.1f", direction);
  int32_t dir = 1, count = 1, st = 0;
  respdata::RSGDIR(dir);
  int32_t speed[1] = {0};
  tabledb::DAGEIA("FORWARD SPEED", 1, dir, count, speed, st);
  // The Froude number appears only when the lookup succeeds with exactly one positive speed index.
  if (st == 0 && count == 1 && speed[0] > 0) l += "  Fro=" + leftAdjusted("%6.2f", froude);
  const std::string t = trimmedText(text), t2 = trimmedText(text2);
  l += "  " + t;
  if (!t2.empty() && t2 != t) l += "-" + t2;
  const std::string sp = trimmedText(spreading);
  if (sp != "NONE") l += "  " + sp;
  // The label is always 46 characters. Short ones are padded with blanks, and long ones lose their
  // tail, so the spreading text is the first to go.
  l.resize(46, ' ');
  label = l;
}

}  // namespace respstat
