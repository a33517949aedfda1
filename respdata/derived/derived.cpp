// Derived response variables: typed-in values, time derivatives and linear
// combinations of stored transfer functions, with the sorts and the name
// text of general responses that the results-file readers share.
#include "respdata/derived/derived.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "numerics/grids/grids.h"
#include "respdata/access/access.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace respdata {

namespace {

constexpr int32_t kMaxUserValues = 21600;
constexpr std::string_view kFrequencyLabel = "Angular Frequency (rad/s)";

std::vector<std::string> text_lines(std::string_view text, std::string_view label) {
  return {fit(text, 72), fit(label, 72), fit("Amplitude", 72)};
}

std::string trimmed(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// Makes sure wave direction DEG exists in the environment library.
void ensure_direction(float deg) {
  std::string text(72, ' '), stat(8, ' ');
  float prob = 0.0f;
  int32_t st = 0;
  RSGFWD(Access::kGet, deg, text, prob, stat, st);
  if (st == 0) return;
  text.assign(72, ' ');
  stat = fit(kNoStatisticsMarker, 8);
  prob = 0.0f;
  RSGFWD(Access::kPut, deg, text, prob, stat, st);
}

// The distinct directions and Froude numbers of a stored variable.
struct Grid {
  std::vector<float> dirs, frs;
};
bool read_grid(std::string_view name, Grid& g) {
  g.dirs.assign(kMaxDirections, 0.0f);
  g.frs.assign(kMaxEntries, 0.0f);
  int32_t nd = 0, nf = 0, st = 0;
  RSTFDF(name, nd, g.dirs, nf, g.frs, st);
  if (st != 0) return false;
  g.dirs.resize(static_cast<std::size_t>(nd));
  g.frs.resize(static_cast<std::size_t>(nf));
  return true;
}

struct Row {
  std::vector<float> fr, re, im;
  bool read(std::string_view name, float dir, float froude) {
    fr.assign(kMaxFrequencies, 0.0f);
    re.assign(kMaxFrequencies, 0.0f);
    im.assign(kMaxFrequencies, 0.0f);
    int32_t n = 0, st = 0;
    RSGTRD(name, dir, froude, n, fr, re, im, st);
    if (st != 0) return false;
    const std::size_t m = static_cast<std::size_t>(std::clamp<int32_t>(n, 0, kMaxFrequencies));
    fr.resize(m);
    re.resize(m);
    im.resize(m);
    return true;
  }
  int32_t store(std::string_view name, float dir, float froude) const {
    int32_t st = 0;
    RSPTRD(name, dir, froude, static_cast<int32_t>(fr.size()), fr, re, im, st);
    return st;
  }
};

struct Control {
  std::string type = std::string(16, ' ');
  std::vector<std::string> text = std::vector<std::string>(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0.0f;
  bool read(std::string_view name) {
    int32_t st = 0;
    RSGTRC(Access::kGet, name, type, text, cpx, depth, st);
    return st == 0;
  }
};

bool put_control(std::string_view name, std::string_view type, std::vector<std::string> text, int32_t cpx,
                 float depth) {
  std::string t = fit(type, 16);
  int32_t st = 0;
  RSGTRC(Access::kPut, name, t, text, cpx, depth, st);
  return st == 0;
}

void derivative(int32_t order, std::string_view name, std::string_view text, std::string_view source,
                int32_t& status) {
  status = 0;
  Control c;
  Grid g;
  if (!c.read(source) || !read_grid(source, g)) {
    status = 1;
    return;
  }
  const std::string_view label = order == 1 ? "Angular frequency (rad/s)" : kFrequencyLabel;
  if (!put_control(name, order == 1 ? "RES-VAR-FIR-DER" : "RES-VAR-SEC-DER", text_lines(text, label), c.cpx,
                   c.depth)) {
    status = 1;
    return;
  }
  for (float f : g.frs)
    for (float d : g.dirs) {
      Row r;
      if (!r.read(source, d, f)) continue;
      std::vector<float> we = r.fr;
      RSGGCL(static_cast<int32_t>(we.size()), f, d * kDegToRad, we);
      for (std::size_t i = 0; i < r.fr.size(); ++i) {
        const float w = we[i], re = r.re[i], im = r.im[i];
        if (order == 1) {
          r.re[i] = -w * im;
          r.im[i] = w * re;
        } else {
          r.re[i] = -w * w * re;
          r.im[i] = -w * w * im;
        }
      }
      if (r.store(name, d, f) != 0) status = 1;
    }
}

void excluded(std::string_view what, int32_t count, std::string_view name, int32_t reference) {
  base::MSGPUT(what);
  base::MSGFIN(count);
  base::MSGFTX(name);
  base::MSGPUT("is different from the rest of variables: $$$");
  base::MSGFIN(reference);
  base::MSGPUT("The variable is not included in the combination");
  base::MSGUSE(1);
}

}  // namespace

void RSPUSR(std::string_view name, std::string_view text, float depth, std::string_view option, int32_t& status) {
  status = 0;
  const bool speed = base::TXFIND(option, {"Zero-speed", "Speed-included"}) == 2;
  std::vector<float> fro(kMaxUserValues, 0.0f), dir(kMaxUserValues), fr(kMaxUserValues), re(kMaxUserValues),
      im(kMaxUserValues);
  int32_t n = 0, st = 0;
  const auto read = [&](std::string_view key, std::vector<float>& v) {
    if (st == 0) ui::XSGRVC(key, v, kMaxUserValues, n, st);
  };
  if (speed) read("SFronu", fro);
  read(speed ? "SUDir" : "UDir", dir);
  read(speed ? "SUFreq" : "UFreq", fr);
  read(speed ? "SReal" : "Real", re);
  read(speed ? "SImag" : "Imag", im);
  if (st != 0) {
    status = 1;
    return;
  }
  n = std::clamp<int32_t>(n, 0, kMaxUserValues);
  if (n == 0) {
    base::MSGPUT("No values for a user specifed response");
    base::MSGPUT("variable given. The variable is not stored");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // Order the points by (Froude number,) direction and frequency.
  std::vector<int32_t> perm(static_cast<std::size_t>(n));
  std::vector<float> idx(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = static_cast<float>(i);
  const auto apply = [&](std::vector<float>& v) {
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)] - 1)];
    v.swap(out);
  };
  if (!speed) {
    numerics::EFSRTG(1, 0.01f, n, dir.data(), fr.data(), nullptr, perm.data());
    apply(re);
    apply(im);
  } else {
    numerics::EFSRTG(1, 0.0001f, n, fro.data(), dir.data(), fr.data(), perm.data());
    apply(re);
    apply(im);
    // Frequencies are ordered within runs of directions of one speed only.
    for (int32_t s = 0; s < n;) {
      int32_t e = s + 1;
      while (e < n && std::fabs(fro[static_cast<std::size_t>(e)] - fro[static_cast<std::size_t>(s)]) <= 0.0001f) ++e;
      const std::size_t o = static_cast<std::size_t>(s), m = static_cast<std::size_t>(e - s);
      std::vector<int32_t> sub(m);
      RSSRTG(1, 0.01f, e - s, std::span<const float>(dir).subspan(o, m), std::span<float>(fr).subspan(o, m), sub);
      for (std::size_t i = 0; i < m; ++i) perm[o + i] = static_cast<int32_t>(o) + sub[i];
      s = e;
    }
    apply(re);
    apply(im);
  }
  if (!put_control(name, speed ? "RES-VAR-USER-FWS" : "RES-VAR-USER", text_lines(text, kFrequencyLabel), 1,
                   depth)) {
    status = 1;
    return;
  }
  // Walk the groups of points that share (within 0.01) direction and speed.
  std::vector<float> froudes;
  for (int32_t s = 0; s < n;) {
    const float f0 = fro[static_cast<std::size_t>(s)], d0 = dir[static_cast<std::size_t>(s)];
    int32_t e = s;
    while (e < n && std::fabs(fro[static_cast<std::size_t>(e)] - f0) <= 0.01f &&
           std::fabs(dir[static_cast<std::size_t>(e)] - d0) <= 0.01f)
      ++e;
    const std::size_t m = static_cast<std::size_t>(e - s), o = static_cast<std::size_t>(s);
    int32_t pst = 0;
    RSPTRD(name, d0, f0, e - s, std::span<const float>(fr).subspan(o, m), std::span<const float>(re).subspan(o, m),
           std::span<const float>(im).subspan(o, m), pst);
    if (pst == 0) {
      ensure_direction(d0);
      if (find_within(froudes, f0, 0.01f) < 0) froudes.push_back(f0);
    } else {
      status = 1;
    }
    s = e;
  }
  if (speed) {
    int32_t d = 0, dst = 0;
    RSGDIR(d);
    const int32_t v[1] = {static_cast<int32_t>(froudes.size())};
    tabledb::DACHIA("FORWARD SPEED", 1, v, d, dst);
  }
}

void RSDER1(std::string_view name, std::string_view text, std::string_view source, int32_t& status) {
  derivative(1, name, text, source, status);
}

void RSDER2(std::string_view name, std::string_view text, std::string_view source, int32_t& status) {
  derivative(2, name, text, source, status);
}

void RSCOMB(std::string_view name, std::string_view text, std::span<const std::string> names,
            std::span<const float> factors, int32_t n, int32_t& status) {
  status = 0;
  n = std::min<int32_t>(n, static_cast<int32_t>(std::min(names.size(), factors.size())));
  if (n < 1) {
    status = 1;
    return;
  }
  Control c;
  Grid g0;
  if (!c.read(names[0]) || !read_grid(names[0], g0) ||
      !put_control(name, "RES-VAR-GENERAL", text_lines(text, kFrequencyLabel), c.cpx, c.depth)) {
    status = 1;
    return;
  }
  for (float f : g0.frs)
    for (float d : g0.dirs) {
      Row r;
      if (!r.read(names[0], d, f)) continue;
      for (float& v : r.re) v *= factors[0];
      for (float& v : r.im) v *= factors[0];
      if (r.store(name, d, f) != 0) status = 1;
    }
  const float tfr = real_setting("TOLERANCE FR");
  for (int32_t l = 1; l < n; ++l) {
    const std::string& var = names[static_cast<std::size_t>(l)];
    Grid g;
    if (!read_grid(var, g)) {
      status = 1;
      return;
    }
    const int32_t nd = static_cast<int32_t>(g.dirs.size()), nf = static_cast<int32_t>(g.frs.size());
    if (nd != static_cast<int32_t>(g0.dirs.size())) {
      excluded("Number of wave direction: $$$ for variable $$$$$$$$", nd, var, static_cast<int32_t>(g0.dirs.size()));
      continue;
    }
    if (nf != static_cast<int32_t>(g0.frs.size())) {
      excluded("Number of Froude numbers: $$$ for variable $$$$$$$$", nf, var, static_cast<int32_t>(g0.frs.size()));
      continue;
    }
    for (float f : g0.frs)
      for (float d : g0.dirs) {
        Row sum, term;
        if (!sum.read(name, d, f) || !term.read(var, d, f)) continue;
        // The term is added only where its frequencies are those of the sum.
        bool same = sum.fr.size() == term.fr.size();
        for (std::size_t i = 0; same && i < sum.fr.size(); ++i) same = std::fabs(sum.fr[i] - term.fr[i]) <= tfr;
        if (!same) {
          base::MSGPUT("Number of Frequencies: $$$ for variable $$$$$$$$");
          base::MSGFIN(static_cast<int32_t>(term.fr.size()));
          base::MSGFTX(var);
          base::MSGPUT("wave direction: $$$.$$ and Froude number: $$.$$$$$");
          base::MSGFRE(d);
          base::MSGFRE(f);
          base::MSGPUT("is different from the rest of variables: $$$");
          base::MSGFIN(static_cast<int32_t>(sum.fr.size()));
          base::MSGPUT("The variable is not included in the combination");
          base::MSGUSE(1);
          continue;
        }
        const float k = factors[static_cast<std::size_t>(l)];
        for (std::size_t i = 0; i < sum.fr.size(); ++i) {
          sum.re[i] += k * term.re[i];
          sum.im[i] += k * term.im[i];
        }
        if (sum.store(name, d, f) != 0) status = 1;
      }
  }
}

void RSSRTG(int32_t option, float tol, int32_t n, std::span<const float> key, std::span<float> second,
            std::span<int32_t> perm) {
  n = std::min<int32_t>(n, static_cast<int32_t>(std::min({key.size(), second.size(), perm.size()})));
  for (int32_t i = 0; i < n; ++i) perm[static_cast<std::size_t>(i)] = i + 1;
  if (n < 2) return;
  const auto sort_group = [&](int32_t first, int32_t last) {
    for (int32_t i = first; i < last; ++i)
      for (int32_t j = i + 1; j <= last; ++j) {
        const float a = second[static_cast<std::size_t>(i)], b = second[static_cast<std::size_t>(j)];
        if (option == 1 ? !(a > b) : a > b) continue;
        std::swap(second[static_cast<std::size_t>(i)], second[static_cast<std::size_t>(j)]);
        std::swap(perm[static_cast<std::size_t>(i)], perm[static_cast<std::size_t>(j)]);
      }
  };
  int32_t start = 0;
  for (int32_t j = 0; j + 1 < n; ++j) {
    const float diff = std::fabs(key[static_cast<std::size_t>(j + 1)] - key[static_cast<std::size_t>(j)]);
    if (j + 2 == n ? diff < tol : diff <= tol) continue;
    sort_group(start, j);
    start = j + 1;
  }
  sort_group(start, n - 1);
}

void RSSRTX(std::span<const float> values, int32_t n, std::span<int32_t> perm) {
  n = std::min<int32_t>(n, static_cast<int32_t>(std::min(values.size(), perm.size())));
  std::vector<float> work(values.begin(), values.begin() + std::max(n, 0));
  for (int32_t i = 0; i < n; ++i) perm[static_cast<std::size_t>(i)] = i + 1;
  for (int32_t p = 0; p < n; ++p)
    for (int32_t q = p + 1; q < n; ++q) {
      if (work[static_cast<std::size_t>(p)] < work[static_cast<std::size_t>(q)]) continue;
      std::swap(work[static_cast<std::size_t>(p)], work[static_cast<std::size_t>(q)]);
      std::swap(perm[static_cast<std::size_t>(p)], perm[static_cast<std::size_t>(q)]);
    }
}

void RSGRVN(int32_t kind, int32_t comp, int32_t number, int32_t point, std::string& text) {
  if (kind < 1 || kind > 7) {
    text = fit("General response variable", 72);
    return;
  }
  const int32_t icomp[1] = {comp};
  std::string names[1] = {std::string(8, ' ')};
  int32_t st = 0;
  base::CMPNAM(kind, icomp, names, st);
  std::string prefix;
  if (st != 0) {
    static constexpr const char* kFallback[] = {"Disp_", "Disp_", "Disp_", "Stress_", "Strain_", "Force_", "Force_"};
    prefix = kFallback[kind - 1];
  } else {
    if (kind <= 3) prefix = kind == 1 ? "Dis_" : kind == 2 ? "Vel_" : "Acc_";
    prefix += trimmed(names[0]) + "_";
  }
  // A number as an integer of 8 positions without its leading blanks.
  const auto num = [](int32_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%d", v);
    const std::string s = b;
    return s.size() > 8 ? std::string("N.N.") : s;
  };
  std::string t = prefix;
  if (kind <= 3 || kind == 7)
    t += "Node_" + num(number);
  else
    t += "Element_" + num(number) + (kind == 6 ? "_Section_" : "_StrPt_") + num(point);
  text = fit(t, 72);
}

}  // namespace respdata
