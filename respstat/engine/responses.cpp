// Response spectra and co-spectra, short-term response curves and the
// motion of a specific point.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "numerics/spectra/spectra.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/engine/engine.h"
#include "respstat/engine/support.h"
#include "respstat/frame/frame.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

// Cuts the text at the length TXLEN reports, so that the blank-padded names and types used below
// compare equal to plain literals such as "WAV-SPC-USER".
std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::TXLEN(s)))); }
// A blank name and the word NONE both mean that no spreading function is wanted, so callers need
// not tell them apart.
bool isNone(std::string_view s) {
  const std::string t = trimmed(s);
  return t.empty() || t == "NONE";
}
// The value starts at 0, so a key for which DAGERC delivers nothing acts as a zero tolerance in
// the callers below.
float setting(std::string_view key) {
  float v = 0.0f;
  tabledb::DAGERC(key, v);
  return v;
}

// The running number of KEY for the current directory.
struct Counter {
  std::string key;
  int32_t dir = 1, value = 0;
  // Notes the current directory and reads the number last used in it. A failed read, or a count
  // other than one, starts the series at 0. The callers raise value before naming a curve, so the
  // first name then uses number 1.
  explicit Counter(std::string_view k) : key(k) {
    respdata::RSGDIR(dir);
    int32_t v[1] = {0}, n = 1, st = 0;
    tabledb::DAGEIA(key, 1, dir, n, v, st);
    value = st == 0 && n == 1 ? v[0] : 0;
  }
  // Writes under the directory noted at construction, so switches to directory 1 made in between
  // do not change where the number goes.
  void store() const {
    const int32_t v[1] = {value};
    int32_t st = 0;
    tabledb::DACHIA(key, 1, v, dir, st);
  }
};

// Control data of a function in directory 1.
struct Function {
  // The texts are sized beforehand, 16 characters for the type and 72 for each of three lines, and
  // par has the ten places that npar announces in readFunction.
  std::string type = std::string(16, ' ');
  std::vector<std::string> text = std::vector<std::string>(3, std::string(72, ' '));
  std::vector<float> par = std::vector<float>(10, 0.0f);
  // Set only when EFDWCC found the function; one read through EFFUNC leaves it false.
  bool directional = false;
};
// Switches to directory 1 for the read and returns to the caller's directory whether or not the
// function was found. With directionalFirst, EFDWCC is tried first and EFFUNC only if that fails;
// without it, fst is still -1 and EFFUNC is called at once.
bool readFunction(std::string_view name, Function& f, bool directionalFirst) {
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  respdata::RSSDIR(1, st);
  int32_t scale[2] = {1, 1}, npar = 10, fst = -1;
  if (directionalFirst) {
    envfat::EFDWCC("GET", name, f.type, f.text, scale, npar, f.par, fst);
    f.directional = fst == 0;
  }
  if (fst != 0) {
    // npar was also handed to the failed EFDWCC call, so it is set back to the capacity of par
    // before the second attempt.
    npar = 10;
    envfat::EFFUNC("GET", name, f.type, f.text, scale, npar, f.par, fst);
  }
  respdata::RSSDIR(keep, st);
  return fst == 0;
}

// Frequencies and ordinates of wave spectrum NAME at direction THETA
// (degrees): user ordinates carried onto 201 frequencies, a directional
// spectrum's ordinates of that direction, or the stored ordinates.
bool ordinates(std::string_view name, const Function& f, float theta, std::vector<float>& om, std::vector<float>& s) {
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  respdata::RSSDIR(1, st);
  std::vector<float> x(envfat::kMaxFunctionPoints), y(envfat::kMaxFunctionPoints);
  int32_t n = 0, gst = 0;
  const std::string t = trimmed(f.type);
  if (t == "WAV-SPC-US2D")
    envfat::EFGDWS(name, theta, n, x, y, gst);
  else
    envfat::EFGFUV(name, n, x, y, gst);
  // The caller's directory is restored before the result is tested, so the failing return below
  // leaves it in place as well.
  respdata::RSSDIR(keep, st);
  // The count is held within the buffers before it is used as an index. Fewer than two points span
  // no frequency interval and count as a failure.
  n = std::clamp<int32_t>(n, 0, envfat::kMaxFunctionPoints);
  if (gst != 0 || n < 2) return false;
  if (t == "WAV-SPC-USER") {
    om.assign(numerics::kMaxSpectrumFrequencies, 0.0f);
    s.assign(om.size(), 0.0f);
    // The first and last stored frequencies bound the new grid; EFRSLD then carries the n stored
    // ordinates onto it.
    numerics::EFLINS(x[static_cast<std::size_t>(n - 1)], x[0], om.data(), static_cast<int32_t>(om.size()));
    numerics::EFRSLD(n, static_cast<int32_t>(om.size()), x.data(), y.data(), om.data(), s.data());
  } else {
    om.assign(x.begin(), x.begin() + n);
    s.assign(y.begin(), y.begin() + n);
  }
  return true;
}

// Only the first n entries are data. The vectors keep their full length of kMaxFrequencies, so
// loops must run to n and not to size().
struct Transfer {
  int32_t n = 0;
  std::vector<float> f, re, im;
};
// Refills t completely, so nothing from an earlier use remains. The count is clamped to the buffer
// length even when the read fails, and the result tells whether the status was zero.
bool transfer(std::string_view name, float dir, float froude, Transfer& t) {
  t.f.assign(respdata::kMaxFrequencies, 0.0f);
  t.re.assign(respdata::kMaxFrequencies, 0.0f);
  t.im.assign(respdata::kMaxFrequencies, 0.0f);
  int32_t st = 0;
  respdata::RSGTRD(name, dir, froude, t.n, t.f, t.re, t.im, st);
  t.n = std::clamp<int32_t>(t.n, 0, respdata::kMaxFrequencies);
  return st == 0;
}

// The lines of a created curve: the heading LEAD before the first one, then
// its number and label.
void created(bool& first, std::string_view lead, int32_t number, const std::string& label) {
  // The flag belongs to the calling routine and is cleared here, so the heading appears once per
  // run and not at all if no curve is created.
  if (first) {
    base::MSGPUT(lead);
    first = false;
  }
  base::MSGPUT("  Number: $$$$");
  base::MSGFIN(number);
  base::MSGATX(1, "using:");
  base::MSGATX(1, trimmed(label));
  base::MSGUSE(0);
}

// Fills only par[5] to par[7]. For a response spectrum p3 is the first moment and p4 the second.
// With m0 = 4, p3 = 6 and p4 = 16 the results are 8, 2 pi sqrt(0.25) = 3.14 and sqrt(1 - 36/64) =
// 0.66.
void derived(double m0, double p3, double p4, float par[10], bool autoSpectrum) {
  // From the moments: 4 sqrt(m0), 2 pi sqrt(m0 / p4) and the bandwidth.
  if (m0 >= 1.0e-15 || p4 >= 1.0e-15) {
    par[5] = m0 > 0 ? static_cast<float>(4.0 * std::sqrt(m0)) : 0.0f;
    par[6] = p4 > 0 && m0 >= 0 ? static_cast<float>(2.0 * 3.14159265358979 * std::sqrt(m0 / p4)) : 0.0f;
    // The value -1 marks a product that cannot be divided by. It takes the same path as a ratio
    // that rounding has pushed below zero, and both give a bandwidth of 0 instead of the root of a
    // negative number.
    const double r = m0 * p4 > 0 ? 1.0 - p3 * p3 / (m0 * p4) : -1.0;
    par[7] = r > 0 ? static_cast<float>(std::sqrt(r)) : 0.0f;
  } else {
    par[5] = par[6] = par[7] = 0.0f;
  }
  (void)autoSpectrum;
}

// Says that the response NAME at direction THETA in the sea state of
// spectrum SPEC cannot be resolved on the frequencies its transfer function
// holds, when RSSTAT found so.
// At most kMostUnresolvedSaid are said one by one; COUNT counts them all.
constexpr int32_t kMostUnresolvedSaid = 10;
void unresolved(std::string_view name, float theta, std::string_view spec, const ShortTermResolution& r,
                int32_t& count) {
  // The order of the tests matters: count rises only for an unresolved response, but goes on
  // rising after the tenth message, so that RSSTRS can tell at the end how many were left unsaid.
  if (!r.unresolved || ++count > kMostUnresolvedSaid) return;
  const auto g = [](float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4g", static_cast<double>(v));
    return std::string(b);
  };
  base::MSGPUT("Short term response of " + trimmed(name) + " at direction " + g(theta) + " in the sea state of");
  base::MSGPUT("wave spectrum " + trimmed(spec) + " (Hs " + g(r.hs) + ", Tz " + g(r.tz) + " s): 90 % of the response lies");
  base::MSGPUT("between " + g(r.low) + " and " + g(r.high) + " rad/s, where the transfer function holds " +
               std::to_string(r.held) + " frequencies:");
  base::MSGPUT("the response cannot be resolved on the frequencies held.");
  base::MSGUSE(1);
}

}  // namespace

// Works through Froude numbers, spectra and main headings and writes one curve for each
// combination. IOPT 1 gives the response spectrum of var1, IOPT 2 the co-spectrum of var1 and
// var2. Each curve is a weighted sum over the headings taking part. A spectrum that cannot be read
// is reported and passed over, while a failing transfer function or spreading function ends the
// routine with istat -1.
void RSCRSP(int32_t iopt, std::string_view var1, std::string_view var2, int32_t ndir, int32_t nspec,
            std::span<const float> dirs, std::span<const std::string> specs, std::string_view spread, int32_t& istat) {
  istat = 0;
  if (iopt != 1 && iopt != 2) {
    base::MSGPUT("RSCRSP called with illegal IOPT: $$$$");
    base::MSGFIN(iopt);
    base::MSGUSE(2);
    istat = -1;
    return;
  }
  const bool co = iopt == 2;
  const std::string type = co ? "RES-SPC-CROSS" : "RES-SPC-AUTO";
  // Response spectra and co-spectra are numbered in separate series.
  Counter counter(co ? "MAX_CO_SPEC" : "MAX_RE_SPEC");
  Function sprf;
  if (!isNone(spread) && !readFunction(spread, sprf, false)) {
    istat = -1;
    return;
  }
  std::string t1(16, ' '), t2(16, ' ');
  std::vector<std::string> txt(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kGet, var1, t1, txt, cpx, depth, st);
  if (st != 0) {
    istat = -1;
    return;
  }
  if (co) {
    respdata::RSGTRC(respdata::Access::kGet, var2, t2, txt, cpx, depth, st);
    if (st != 0) {
      istat = -1;
      return;
    }
  }
  // For a response spectrum t2 is still blank and matches neither type. The refusal returns with
  // istat 0, so the caller sees the message but no error.
  for (const std::string& t : {trimmed(t1), trimmed(t2)})
    if (t == "DRIFT-FORCE" || t == "MEAN-DRIFT-FORCE") {
      base::MSGPUT("Cannot create response spectrum for drift forces");
      base::MSGUSE(0);
      return;
    }
  const float tdir = setting("TOLER DIR DEG"), tfr = setting("TOLER FROUDE");
  // The starting value stands if the lookup delivers no GRAVITY.
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  std::vector<float> d1, f1;
  // Gives the headings and Froude numbers for which var1 holds transfer functions; they drive the
  // loops and lookups below.
  if (!engine::transferGrid(var1, d1, f1)) {
    istat = -1;
    return;
  }
  const int32_t nd = static_cast<int32_t>(d1.size()), nf = static_cast<int32_t>(f1.size());
  if (co) {
    std::vector<float> d2, f2;
    // Both variables are later read at the headings and Froude numbers of var1, so the two grids
    // must agree within the tolerances. The sizes are compared first because the loops index both
    // lists with the same counter.
    bool same = engine::transferGrid(var2, d2, f2) && d2.size() == d1.size() && f2.size() == f1.size();
    for (int32_t i = 0; same && i < nd; ++i) same = std::fabs(d1[static_cast<std::size_t>(i)] - d2[static_cast<std::size_t>(i)]) <= tdir;
    for (int32_t i = 0; same && i < nf; ++i) same = std::fabs(f1[static_cast<std::size_t>(i)] - f2[static_cast<std::size_t>(i)]) <= tfr;
    if (!same) {
      base::MSGPUT("Directions and Froude numbers must be");
      base::MSGPUT("identical for the two response variables.");
      base::MSGPUT("Cannot create response co-spectrum from " + trimmed(var1) + " and " + trimmed(var2));
      base::MSGUSE(2);
      istat = -1;
      return;
    }
  }
  // True when the stored headings span no more than half the circle: 0 to 180 qualifies, while 0
  // to 330 does not with a tolerance of a few degrees.
  const bool half = nd >= 1 && std::fabs(d1.back() - d1.front()) <= 180.0f + tdir;
  // Without a spreading function the type is blank, the prefix is empty and this is false.
  const bool cosine = trimmed(sprf.type).substr(0, 11) == "WAV-SPR-COS";
  // The counts are limited to the lists actually passed, since both are used as index bounds
  // below.
  ndir = std::clamp<int32_t>(ndir, 0, static_cast<int32_t>(dirs.size()));
  nspec = std::clamp<int32_t>(nspec, 0, static_cast<int32_t>(specs.size()));
  bool first = true;
  for (float fn : f1)
    for (int32_t j = 0; j < nspec; ++j) {
      const std::string& spec = specs[static_cast<std::size_t>(j)];
      Function sf;
      if (!readFunction(spec, sf, true)) {
        base::MSGPUT("Cannot find wavespectrum: " + trimmed(spec));
        base::MSGUSE(1);
        continue;
      }
      const bool gamma = trimmed(sf.type) == "WAV-SPC-GAMMA";
      const bool us2d = trimmed(sf.type) == "WAV-SPC-US2D";
      bool specOk = true;
      for (int32_t m = 0; m < ndir && specOk; ++m) {
        const float main = dirs[static_cast<std::size_t>(m)];
        // headingIndex counts from one, and zero or less means that the main heading is not among
        // the stored ones. Such a heading is passed over without a message.
        if (headingIndex(main, d1, nd, tdir) <= 0) continue;
        // The directions taking part and their weights.
        std::vector<float> use, wts;
        // A spreading function or a directional spectrum brings in all the stored headings with
        // weights. Otherwise the one stored heading that matches takes part with weight 1.
        if (!isNone(spread) || us2d) {
          std::vector<int32_t> pos(2 * static_cast<std::size_t>(nd) + 2), opp(static_cast<std::size_t>(nd) + 1);
          std::vector<float> w(2 * static_cast<std::size_t>(nd) + 2, 0.0f);
          if (!isNone(spread)) {
            std::string sprtype;
            int32_t sst = 0;
            RSSPRW(main, nd, d1, spread, sprtype, pos, opp, w, sst);
            if (sst != 0) {
              istat = -1;
              return;
            }
          }
          for (int32_t i = 0; i < nd; ++i) {
            float wi = 0.0f;
            // For a cosine spreading on half a circle, pos[i] and pos[nd + i] are places in w
            // counted from one, and the weights of both are added to the one stored heading. A
            // place of zero adds nothing. In the other cases w is indexed by the heading itself.
            if (cosine && half && !isNone(spread)) {
              const int32_t p = pos[static_cast<std::size_t>(i)], po = pos[static_cast<std::size_t>(nd + i)];
              wi = (p > 0 ? w[static_cast<std::size_t>(p - 1)] : 0.0f) + (po > 0 ? w[static_cast<std::size_t>(po - 1)] : 0.0f);
            } else if (!isNone(spread)) {
              wi = w[static_cast<std::size_t>(i)];
            }
            use.push_back(d1[static_cast<std::size_t>(i)]);
            wts.push_back(wi);
          }
          // Replaces the weights set above. Each heading gets half the distance between its two
          // neighbours, as a part of 360, with the ends wrapped around the circle. For 0, 90, 180
          // and 270 the neighbours of 0 are -90 and 90, giving 180 / 2 / 360 = 0.25. The headings
          // must ascend for this to hold.
          if (us2d) {
            // The share of the circle around each direction.
            const std::size_t n = use.size();
            for (std::size_t i = 0; i < n; ++i) {
              const float prev = i == 0 ? use[n - 1] - 360.0f : use[i - 1];
              const float next = i + 1 == n ? use[0] + 360.0f : use[i + 1];
              wts[i] = n == 1 ? 1.0f : (next - prev) * 0.5f / 360.0f;
            }
          }
        } else {
          // The stored heading is used rather than the requested one, which may differ from it by
          // up to the tolerance.
          use.push_back(d1[static_cast<std::size_t>(headingIndex(main, d1, nd, tdir) - 1)]);
          wts.push_back(1.0f);
        }
        // False only for a single heading without spreading or directional spectrum; its
        // parameters are then taken as computed and not rebuilt from sums.
        const bool set = use.size() > 1 || !isNone(spread) || us2d;
        float par[10] = {};
        double sm0 = 0, sp3 = 0, sp4 = 0, s1 = 0, s2 = 0;
        std::vector<float> om, acc;
        for (std::size_t k = 0; k < use.size(); ++k) {
          const float theta = use[k], w = wts[k];
          Transfer a, b;
          if (!transfer(var1, theta, fn, a) || (co && !transfer(var2, theta, fn, b))) {
            istat = -1;
            return;
          }
          std::vector<float> o, s;
          // A gamma spectrum is handled by its parameters, so o and s stay empty and ns becomes 0.
          // For the others the ordinates are read for each heading, because those of a directional
          // spectrum change with theta.
          if (!gamma && !ordinates(spec, sf, theta, o, s)) {
            base::MSGPUT("Cannot find wavespectrum: " + trimmed(spec));
            base::MSGUSE(1);
            specOk = false;
            break;
          }
          // A difference in range is only reported; the computation goes on with the frequencies
          // at hand.
          if (!gamma && a.n >= 1 &&
              (std::fabs(o.front() - a.f[0]) > 0.01f || std::fabs(o.back() - a.f[static_cast<std::size_t>(a.n - 1)]) > 0.01f)) {
            base::MSGPUT("Frequency range of wavespectrum: " + trimmed(spec) + " is not consistent with frequency range");
            base::MSGPUT("of transfer function " + trimmed(var1));
            base::MSGUSE(1);
          }
          const int32_t ns = static_cast<int32_t>(o.size());
          std::vector<float> mag(static_cast<std::size_t>(a.n)), r(static_cast<std::size_t>(ns), 0.0f);
          TFMODS(a.n, 0, 0, 0, gamma ? 4 : 1, 1, a.f, {}, a.re, a.im, {}, {}, 0, mag, {});
          float m0 = 0, m1 = 0, m2 = 0, m4 = 0, hs = 0, tz = 0, eps = 0;
          // Leaves its results in the captured m0 to eps, so a second call overwrites the first
          // and the co-spectrum branch must save m0 in between. For a gamma spectrum only the
          // moments are set, while out, hs, tz and eps stay as they were.
          auto autoMoments = [&](const Transfer& t, const std::vector<float>& h, std::vector<float>& out) {
            if (gamma) {
              float mom[3] = {0, 0, 0};
              int32_t gst = 0;
              numerics::EFSMDR(std::min<int32_t>(t.n, numerics::kMaxClosedFormFrequencies), t.f.data(), h.data(),
                               sf.par[1], sf.par[2], sf.par[4], sf.par[5], mom, gst);
              m0 = mom[0];
              m1 = mom[1];
              m2 = mom[2];
              m4 = 0;
              return;
            }
            out.assign(static_cast<std::size_t>(ns), 0.0f);
            numerics::EFRSPQ(t.n, t.f.data(), h.data(), ns, o.data(), s.data(), out.data());
            // The ordinates are kept at the spectrum's points; the moments of
            // a response spectrum are those of the response integrated on
            // frequencies fine enough for the spectrum, as a short-term
            // response is (a co-spectrum keeps the spectrum's points for its
            // three moments alike).
            std::vector<float> fine(o), sfine(s), r(out);
            if (!co && ns >= 2) {
              // The ends are searched for instead of taken from front and back, so the grid does
              // not depend on the order in which the frequencies are stored.
              const auto [lo, hi] = std::minmax_element(o.begin(), o.end());
              fine = integrationGrid(*lo, *hi, o, std::span<const float>(t.f.data(), static_cast<std::size_t>(t.n)));
              spectrumOrdinates(trimmed(sf.type), sf.par.data(), g, o, s, fine, sfine);
              r.assign(fine.size(), 0.0f);
              numerics::EFRSPQ(t.n, t.f.data(), h.data(), static_cast<int32_t>(fine.size()), fine.data(),
                               sfine.data(), r.data());
            }
            // Starts as a copy of the wave frequencies, which RSGGCL converts for the Froude
            // number and the heading. The heading goes in as radians, so 90 degrees becomes
            // 1.5708.
            std::vector<float> we(fine);
            respdata::RSGGCL(static_cast<int32_t>(fine.size()), fn, theta * 3.1415927f / 180.0f, we);
            numerics::EFSMOM(static_cast<int32_t>(fine.size()), fine.data(), we.data(), r.data(), m0, m1, m2, m4, hs,
                             tz, eps);
          };
          // For a response spectrum p[1] to p[4] hold m0, m1, m2 and m4, and p[5] to p[7] the
          // significant value, the period and the bandwidth. A co-spectrum uses p[1] to p[4]
          // differently, as set in its own branch.
          float p[10] = {};
          if (!co) {
            autoMoments(a, mag, r);
            p[1] = m0;
            p[2] = m1;
            p[3] = m2;
            p[4] = m4;
            if (gamma) {
              derived(m0, m1, m2, p, true);
            } else if (m2 < 1.0e-15f && m4 < 1.0e-15f) {
              // With both higher moments practically zero there is no response to characterise,
              // and the three derived values are set to 0.
              p[5] = p[6] = p[7] = 0.0f;
            } else {
              p[5] = hs;
              p[6] = tz;
              p[7] = eps;
            }
          } else {
            std::vector<float> magb(static_cast<std::size_t>(b.n)), ra, rb;
            TFMODS(b.n, 0, 0, 0, gamma ? 4 : 1, 1, b.f, {}, b.re, b.im, {}, {}, 0, magb, {});
            autoMoments(a, mag, ra);
            // m0 is copied at once because the next call writes to the same variable. The curves
            // ra and rb are not used further; the stored ordinates are formed in r below.
            const float m0a = m0;
            autoMoments(b, magb, rb);
            const float m0b = m0;
            float m0co = 0;
            if (gamma) {
              // The product is the real part of one transfer function times the conjugate of the
              // other. With 1 + 2i and 3 + 4i it is 3 + 8 = 11.
              std::vector<float> prod(static_cast<std::size_t>(a.n));
              for (int32_t i = 0; i < a.n; ++i)
                prod[static_cast<std::size_t>(i)] = a.re[static_cast<std::size_t>(i)] * b.re[static_cast<std::size_t>(i)] +
                                                    a.im[static_cast<std::size_t>(i)] * b.im[static_cast<std::size_t>(i)];
              float mom[3] = {0, 0, 0};
              int32_t gst = 0;
              numerics::EFSMDR(std::min<int32_t>(a.n, numerics::kMaxClosedFormFrequencies), a.f.data(), prod.data(),
                               sf.par[1], sf.par[2], sf.par[4], sf.par[5], mom, gst);
              m0co = mom[0];
            } else {
              // Real and imaginary parts are carried onto the spectrum's frequencies separately
              // and multiplied afterwards. Using magnitudes would lose the phase between the two
              // responses, and with it the sign of the co-spectrum.
              std::vector<float> ra1(static_cast<std::size_t>(ns)), ia1(ra1), rb1(ra1), ib1(ra1);
              numerics::EFRSLD(a.n, ns, a.f.data(), a.re.data(), o.data(), ra1.data());
              numerics::EFRSLD(a.n, ns, a.f.data(), a.im.data(), o.data(), ia1.data());
              numerics::EFRSLD(b.n, ns, b.f.data(), b.re.data(), o.data(), rb1.data());
              numerics::EFRSLD(b.n, ns, b.f.data(), b.im.data(), o.data(), ib1.data());
              for (int32_t i = 0; i < ns; ++i) {
                const std::size_t q = static_cast<std::size_t>(i);
                r[q] = (ra1[q] * rb1[q] + ia1[q] * ib1[q]) * s[q];
              }
              // Trapezoidal rule. The absolute step keeps the sign of the ordinates even when the
              // frequencies are stored in descending order.
              for (int32_t i = 0; i + 1 < ns; ++i) {
                const std::size_t q = static_cast<std::size_t>(i);
                m0co += 0.5f * (r[q] + r[q + 1]) * std::fabs(o[q + 1] - o[q]);
              }
            }
            p[1] = m0co;
            // Correlation coefficient of the two responses: a joint moment of 3 with single
            // moments of 4 and 9 gives 3 / 6 = 0.5. A vanishing product gives 0 instead of a
            // division by zero.
            p[2] = m0a * m0b > 1.0e-15f ? m0co / std::sqrt(m0a * m0b) : 0.0f;
            p[3] = m0a;
            p[4] = m0b;
          }
          // Sums weighted by the direction's weight.
          for (int q = 1; q <= 7; ++q) par[q] += w * p[q];
          // A correlation coefficient cannot be summed over headings, so the weighted sum just
          // formed in par[2] is replaced by one computed from the summed moments.
          if (co) {
            s1 += w * p[3];
            s2 += w * p[4];
            par[2] = s1 * s2 > 1.0e-15 ? static_cast<float>(par[1] / std::sqrt(s1 * s2)) : 0.0f;
          }
          sm0 += w * p[1];
          sp3 += w * p[2];
          sp4 += w * p[3];
          if (!gamma) {
            // The first heading fixes the frequencies and the length of the curve; later headings
            // are added point by point, as far as both curves reach.
            if (acc.empty()) {
              om = o;
              acc.assign(static_cast<std::size_t>(ns), 0.0f);
            }
            for (std::size_t q = 0; q < acc.size() && q < r.size(); ++q) acc[q] += w * r[q];
          }
          // Overwrites the sums with the values of the single heading, so that the period and
          // bandwidth from EFSMOM are kept.
          if (!set) std::copy(p, p + 10, par);
        }
        // Leaves the loop over main headings, and the next spectrum is tried.
        if (!specOk) break;
        if (set) {
          // Significant value, period and bandwidth of a response spectrum do not add up over
          // headings, so their weighted sums are replaced by values derived from the summed
          // moments.
          derived(sm0, sp3, sp4, par, !co);
        } else if (co) {
          par[5] = par[6] = par[7] = 0.0f;
        }
        // Number of stored points. It is 0 for a gamma spectrum, which is written with parameters
        // only.
        par[0] = static_cast<float>(gamma ? 0 : om.size());
        par[8] = depth;
        par[9] = fn;
        // The number is raised before the name is built from it, so the name never reuses the
        // number read at the start.
        ++counter.value;
        std::string name(8, ' ');
        envfat::RGENAM(co ? 4 : 5, counter.value, name, st);
        std::string label;
        CRVLAB(co ? "RCS" : "RSP", co ? trimmed(var1) + "-" + trimmed(var2) : trimmed(var1), main, trimmed(spec), "",
               spread, fn, label);
        std::vector<std::string> text = {label, "Angular Frequency (rad/s)", "Energy density ((l**2)*s)"};
        std::string ftype = type;
        int32_t scale[2] = {1, 1}, npar = 10;
        std::vector<float> pv(par, par + 10);
        envfat::EFFUNC("PUT", name, ftype, text, scale, npar, pv, st);
        if (st != 0) {
          istat = -1;
          break;
        }
        // The ordinates go in after EFFUNC has put the function's control data under the same
        // name. A gamma spectrum has none to write.
        if (!gamma && !acc.empty()) {
          envfat::EFPFUV(name, static_cast<int32_t>(acc.size()), om, acc, st);
          if (st != 0) istat = -1;
        }
        created(first, co ? "Created response co spectrum" : "Created response spectrum", counter.value, label);
      }
    }
  // The number is written back once, after the loops, and covers the curves created in between.
  counter.store();
}

// Writes one curve for each requested heading and stored Froude number, with one point for each
// sea state: the period from RSSTAT as abscissa and the response as ordinate. A failed write ends
// the loops, while an unreadable sea state costs only the curve concerned.
void RSSTRS(std::string_view name, int32_t ndir, int32_t nspec, std::span<const float> dirs,
            std::span<const std::string> specs, std::string_view spread, int32_t& istat) {
  istat = 0;
  Counter counter("MAX_ST_RESP");
  const float tdir = setting("TOLER DIR DEG");
  std::string type(16, ' ');
  std::vector<std::string> txt(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kGet, name, type, txt, cpx, depth, st);
  if (st != 0) {
    istat = -1;
    return;
  }
  std::vector<float> d1, f1;
  if (!engine::transferGrid(name, d1, f1)) {
    istat = -1;
    return;
  }
  const int32_t nd = static_cast<int32_t>(d1.size()), nf = static_cast<int32_t>(f1.size());
  const std::string t = trimmed(type);
  // Drift forces are scaled by the square of the wave height and other responses by the height
  // itself, which is why the ordinate text differs. The flag is passed on to RSSTAT.
  const int32_t drift = t == "DRIFT-FORCE" || t == "MEAN-DRIFT-FORCE" ? 1 : 0;
  const std::string ordinate = drift ? "Expected value (unit per HS*HS)" : "Significant response (unit per HS)";
  ndir = std::clamp<int32_t>(ndir, 0, static_cast<int32_t>(dirs.size()));
  nspec = std::clamp<int32_t>(nspec, 0, static_cast<int32_t>(specs.size()));
  bool first = true, missing = false;
  int32_t unresolvedCount = 0;
  for (int32_t m = 0; m < ndir && istat == 0; ++m) {
    const int32_t at = headingIndex(dirs[static_cast<std::size_t>(m)], d1, nd, tdir);
    if (at <= 0) continue;
    // From here on the stored heading replaces the requested one, in the computation as well as in
    // the label.
    const float theta = d1[static_cast<std::size_t>(at - 1)];
    std::vector<int32_t> pos(2 * static_cast<std::size_t>(nd) + 2), opp(static_cast<std::size_t>(nd) + 1);
    std::vector<float> w(2 * static_cast<std::size_t>(nd) + 2, 0.0f);
    std::string sprtype;
    // The weights depend on the heading but not on Froude number or sea state, so they are
    // computed once here and shared by the inner loops. Without spreading they stay zero.
    if (!isNone(spread)) {
      RSSPRW(theta, nd, d1, spread, sprtype, pos, opp, w, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
    for (int32_t k = 0; k < nf && istat == 0; ++k) {
      const float fn = f1[static_cast<std::size_t>(k)];
      std::vector<float> x, y;
      bool readable = true;
      for (int32_t j = 0; j < nspec; ++j) {
        float par = 0, tz = 0, sig = 0;
        RSSTAT(name, theta, fn, nd, d1, specs[static_cast<std::size_t>(j)], spread, sprtype, w, pos, opp, drift, par,
               tz, sig, st);
        if (st != 0) {
          readable = false;
          break;
        }
        // lastResolution refers to the latest RSSTAT call, so it has to be asked before the next
        // sea state is computed.
        unresolved(name, theta, specs[static_cast<std::size_t>(j)], lastResolution(), unresolvedCount);
        x.push_back(par);
        y.push_back(sig);
      }
      // A curve with a spectrum that could not be read is not written.
      if (!readable) {
        // Kept apart from istat, because a nonzero istat would stop both outer loops. This way the
        // remaining curves are still tried, and the failure is returned at the end.
        missing = true;
        continue;
      }
      std::string label;
      // The label names the first and last spectrum as the range that the curve covers.
      CRVLAB("STR", trimmed(name), theta, trimmed(specs[0]), trimmed(specs[static_cast<std::size_t>(nspec - 1)]), spread,
             fn, label);
      ++counter.value;
      std::string fname(8, ' ');
      envfat::RGENAM(6, counter.value, fname, st);
      std::vector<std::string> text = {label, "Zero upcrossing period (s)", ordinate};
      std::string ftype = "SHO-TRM-RESP";
      int32_t scale[2] = {1, 1}, npar = 1;
      // The only parameter stored is the number of sea states, which equals the number of points
      // since incomplete curves do not get here.
      std::vector<float> pv = {static_cast<float>(nspec)};
      envfat::EFFUNC("PUT", fname, ftype, text, scale, npar, pv, st);
      if (st == 0) envfat::EFPFUV(fname, static_cast<int32_t>(x.size()), x, y, st);
      if (st != 0) {
        // The nonzero status also ends the two outer loops through their conditions, and the
        // counter below is still stored.
        istat = st;
        break;
      }
      created(first, "Created short term response", counter.value, label);
    }
  }
  counter.store();
  // States only the remainder: with 14 unresolved cases, ten were described one by one and this
  // says 4 more.
  if (unresolvedCount > kMostUnresolvedSaid) {
    base::MSGPUT("In " + std::to_string(unresolvedCount - kMostUnresolvedSaid) +
                 " more sea states the short term response of " + trimmed(name));
    base::MSGPUT("cannot be resolved on the frequencies held.");
    base::MSGUSE(1);
  }
  // A status already set by a failed write is kept and not replaced by -1.
  if (missing && istat == 0) istat = -1;
}

// Combines up to six motions of the body into the transfer functions of a new response variable at
// the given point. For each heading and Froude number the motions are gathered in one table,
// MOTPNT computes the point's motion, and RSPTRD stores it under newnam. The headings and Froude
// numbers are those of the first motion.
void RSMOTP(std::string_view newnam, std::string_view text, std::string_view point,
            std::span<const std::string> motnam, int32_t nmot, int32_t kind, int32_t mode, int32_t axis, bool centre,
            float& zout, int32_t& istat) {
  istat = 0;
  // Limited to six, the number of motion columns, and to the names actually passed.
  nmot = std::clamp<int32_t>(nmot, 0, std::min<int32_t>(6, static_cast<int32_t>(motnam.size())));
  if (nmot == 0) {
    istat = -1;
    return;
  }
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  std::vector<int32_t> comp;
  for (int32_t i = 0; i < nmot; ++i) {
    const std::string n = trimmed(motnam[static_cast<std::size_t>(i)]);
    // Column of the motion in the table below. A name other than the five tested goes to column 5.
    comp.push_back(n == "SURGE" ? 0 : n == "SWAY" ? 1 : n == "HEAVE" ? 2 : n == "ROLL" ? 3 : n == "PITCH" ? 4 : 5);
  }
  std::string type(16, ' ');
  std::vector<std::string> txt(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float depth = 0;
  // The first motion also supplies cpx and depth, which are written unchanged with the new
  // variable.
  respdata::RSGTRC(respdata::Access::kGet, motnam[0], type, txt, cpx, depth, st);
  if (st != 0) {
    istat = -1;
    return;
  }
  float xyz[3] = {0, 0, 0};
  {
    // The point is looked up in directory 1. The caller's directory is restored before the status
    // is tested, so the failing return leaves it in place too.
    int32_t keep = 1;
    respdata::RSGDIR(keep);
    respdata::RSSDIR(1, st);
    std::string ptext(72, ' ');
    int32_t pst = 0;
    respdata::RSGSPP(point, ptext, xyz, pst);
    respdata::RSSDIR(keep, st);
    if (pst != 0) {
      istat = -1;
      return;
    }
  }
  // Hands the height of the point back through zout and moves the point to y = 0 and z = 0,
  // keeping only its lengthwise position. Without centre, zout is not touched.
  if (centre) {
    zout = xyz[2];
    xyz[1] = xyz[2] = 0.0f;
  }
  std::vector<float> dirs, frs;
  if (!engine::transferGrid(motnam[0], dirs, frs)) {
    istat = -1;
    return;
  }
  const int32_t nd = static_cast<int32_t>(dirs.size()), nf = static_cast<int32_t>(frs.size());
  // Kind 1 means acceleration and 3 velocity; any other value is taken as displacement. MOTPNT
  // gets the same kind, so type and data agree.
  std::string ntype = kind == 1 ? "RES-VAR-ACCEL" : kind == 3 ? "RES-VAR-VELOCITY" : "RES-VAR-DISP";
  ntype.resize(16, ' ');
  std::vector<std::string> ntext = {std::string(text), "Angular Frequency (rad/s)", "Amplitude"};
  // The variable's own record is written before the loops; the transfer functions are then added
  // to it one heading and Froude number at a time.
  respdata::RSGTRC(respdata::Access::kPut, newnam, ntype, ntext, cpx, depth, st);
  if (st != 0) {
    istat = -1;
    return;
  }
  for (int32_t d = 0; d < std::clamp<int32_t>(nd, 0, respdata::kMaxDirections); ++d)
    for (int32_t f = 0; f < std::clamp<int32_t>(nf, 0, respdata::kMaxEntries); ++f) {
      const float dir = dirs[static_cast<std::size_t>(d)], fn = frs[static_cast<std::size_t>(f)];
      int32_t nref = -1;
      // Each frequency takes 12 places: six real parts followed by six imaginary parts. Pitch,
      // column 4, at k = 2 is found at 28 and 34. Motions that were not given stay zero and
      // contribute nothing.
      std::vector<float> mot(12 * static_cast<std::size_t>(respdata::kMaxFrequencies), 0.0f), freq;
      for (int32_t i = 0; i < nmot; ++i) {
        Transfer t;
        if (!transfer(motnam[static_cast<std::size_t>(i)], dir, fn, t)) {
          istat = -1;
          return;
        }
        // The first motion read sets the number of frequencies that the others must match, since
        // one row of the table serves them all.
        if (nref < 0) nref = t.n;
        if (t.n != nref) {
          base::MSGPUT("Illegal combination detected for wave direction: $$$$G$$");
          base::MSGFRE(dir);
          base::MSGPUT("No. of frequencies for variable $$$$$$$$ : $$$$$$");
          base::MSGFTX(trimmed(motnam[0]));
          base::MSGFIN(nref);
          base::MSGPUT("and for corresponding variable  $$$$$$$$ : $$$$$$");
          base::MSGFTX(trimmed(motnam[static_cast<std::size_t>(i)]));
          base::MSGFIN(t.n);
          base::MSGPUT("does not correspond to variable: $$$$$$$$");
          base::MSGFTX(trimmed(motnam[0]));
          base::MSGUSE(2);
          continue;
        }
        freq.assign(t.f.begin(), t.f.begin() + t.n);
        const std::size_t c = static_cast<std::size_t>(comp[static_cast<std::size_t>(i)]);
        for (int32_t k = 0; k < t.n; ++k) {
          mot[static_cast<std::size_t>(k) * 12 + c] = t.re[static_cast<std::size_t>(k)];
          mot[static_cast<std::size_t>(k) * 12 + 6 + c] = t.im[static_cast<std::size_t>(k)];
        }
      }
      const int32_t n = static_cast<int32_t>(freq.size());
      // At least one pair is allocated, so the buffer is not empty when there are no frequencies.
      std::vector<float> res(2 * static_cast<std::size_t>(std::max(n, 1)));
      MOTPNT(n, xyz, mot, freq, g, depth, dir, fn, kind, mode, axis, res);
      std::vector<float> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
      for (int32_t k = 0; k < n; ++k) {
        // The result holds real and imaginary parts in turn, while RSPTRD takes them as two
        // separate lists.
        re[static_cast<std::size_t>(k)] = res[2 * static_cast<std::size_t>(k)];
        im[static_cast<std::size_t>(k)] = res[2 * static_cast<std::size_t>(k) + 1];
      }
      respdata::RSPTRD(newnam, dir, fn, n, freq, re, im, st);
      if (st != 0) {
        istat = -1;
        return;
      }
    }
}

}  // namespace respstat
