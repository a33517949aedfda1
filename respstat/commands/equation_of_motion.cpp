// RUN EQUATION-OF-MOTION: the rigid-body motions of the bodies from their
// matrices and wave-excitation forces, solved per wave direction and
// frequency as one complex system of 6N equations.

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "numerics/linalg/linalg.h"
#include "respdata/access/access.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

using numerics::Complex;
using Matrix6 = std::array<float, 36>;  // column major

constexpr int32_t kMaxBodies = 3;
constexpr std::array<std::string_view, 6> kMotions = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};

struct Body {
  std::string name;
  int32_t directory = 1;
  std::vector<float> freq;                          // the forces' frequencies
  std::array<std::vector<float>, 6> fre, fim;       // the forces
  std::array<std::vector<float>, 6> mf, mre, mim;   // the motions, stored and new
};

// The bodies of the database: the current one, or the data sets of directory 1.
bool bodies(std::vector<Body>& out, int32_t& status) {
  int32_t multiple = 0;
  tabledb::DAGEIC("MULTIPLE BODY", multiple);
  int32_t here = 1;
  respdata::RSGDIR(here);
  if (multiple != 1) {
    std::string name(72, ' ');
    tabledb::DAGETC("BODY NAME", name);
    out.push_back({envfat::cmd::trim(name), here, {}, {}, {}, {}, {}, {}});
    return true;
  }
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  std::vector<std::string> names(10, std::string(8, ' '));
  int32_t n = 0;
  RSLNAM("SUP.NAM", "", 10, n, names);
  for (int32_t i = 0; i < std::min(n, 10); ++i) {
    const std::string nm = envfat::cmd::trim(names[static_cast<std::size_t>(i)]);
    if (nm == "COMMON") continue;
    int32_t gst = 0, dir = 0;
    respdata::RSSDIR(1, st);
    respdata::RSGDDS(nm, gst);
    if (gst != 0) {
      base::MSGPUT("Cannot find a body named:");
      base::MSGATX(1, nm);
      base::MSGUSE(1);
      continue;
    }
    respdata::RSGDIR(dir);
    out.push_back({nm, dir, {}, {}, {}, {}, {}, {}});
  }
  respdata::RSSDIR(here, st);
  if (static_cast<int32_t>(out.size()) > kMaxBodies) {
    base::MSGPUT("The equation of motion is solved for at most $ bodies; the database holds $$");
    base::MSGFIN(kMaxBodies);
    base::MSGFIN(static_cast<int32_t>(out.size()));
    base::MSGPUT("The equation solver is terminated");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  return !out.empty();
}

// Matrix KIND of block (J, K) at FREQ; zeros when it is not stored. A
// body's own mass and restoring must be there.
bool matrix(const std::vector<Body>& b, std::size_t j, std::size_t k, std::string_view kind, float freq,
            Matrix6& m) {
  m.fill(0.0f);
  int32_t nr = 6, nc = 6, st = 0, dst = 0;
  if (j == k) {
    respdata::RSSDIR(b[j].directory, dst);
    respdata::RSGMAT(kind, kind, freq, nr, nc, m, st);
  } else {
    respdata::RSGMAT(respdata::pair_code(static_cast<int32_t>(j) + 1, static_cast<int32_t>(k) + 1), kind, freq, nr,
                     nc, m, st);
  }
  if (st != 0 || nr != 6 || nc != 6) {
    m.fill(0.0f);
    if (j == k && (kind == "BODYMASS" || kind == "RESTORIN")) {
      base::MSGPUT("The matrix $$$$$$$$ of body $$$$$$$$ cannot be read");
      base::MSGFTX(kind);
      base::MSGFTX(b[j].name);
      base::MSGPUT("The equation solver is terminated");
      base::MSGUSE(2);
      return false;
    }
  }
  return true;
}

struct Blocks {
  std::size_t n = 0;
  std::vector<Matrix6> mass, stiff, visc;  // per block j * n + k
};

bool constantBlocks(const std::vector<Body>& b, Blocks& k) {
  k.n = b.size();
  k.mass.assign(k.n * k.n, {});
  k.stiff.assign(k.n * k.n, {});
  k.visc.assign(k.n * k.n, {});
  for (std::size_t j = 0; j < k.n; ++j)
    for (std::size_t l = 0; l < k.n; ++l) {
      Matrix6 c{}, a{};
      const std::size_t at = j * k.n + l;
      if (!matrix(b, j, l, "BODYMASS", 0.0f, k.mass[at]) || !matrix(b, j, l, "RESTORIN", 0.0f, c) ||
          !matrix(b, j, l, "ANCHORIN", 0.0f, a) || !matrix(b, j, l, "VISCOUS ", 0.0f, k.visc[at]))
        return false;
      for (std::size_t e = 0; e < 36; ++e) k.stiff[at][e] = c[e] + a[e];
    }
  return true;
}

// Added mass and potential damping of every block at W (interpolated
// between W1 and W2 by T when T lies strictly between 0 and 1).
void frequencyBlocks(const std::vector<Body>& b, float w1, float w2, float t, std::vector<Matrix6>& add,
                     std::vector<Matrix6>& pot) {
  const std::size_t n = b.size();
  add.assign(n * n, {});
  pot.assign(n * n, {});
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t l = 0; l < n; ++l) {
      Matrix6 a1{}, a2{}, p1{}, p2{};
      matrix(b, j, l, "ADDMASS ", w1, a1);
      matrix(b, j, l, "POTENTIA", w1, p1);
      if (t > 0.0f && t < 1.0f) {
        matrix(b, j, l, "ADDMASS ", w2, a2);
        matrix(b, j, l, "POTENTIA", w2, p2);
      } else {
        a2 = a1;
        p2 = p1;
      }
      for (std::size_t e = 0; e < 36; ++e) {
        add[j * n + l][e] = a1[e] + t * (a2[e] - a1[e]);
        pot[j * n + l][e] = p1[e] + t * (p2[e] - p1[e]);
      }
    }
}

// Solves S(w) x = f; false (message) for a singular system.
bool solve(const Blocks& k, const std::vector<Matrix6>& add, const std::vector<Matrix6>& pot, float w,
           std::vector<Complex>& x) {
  const int32_t n = static_cast<int32_t>(6 * k.n);
  std::vector<Complex> s(static_cast<std::size_t>(n * n)), z(static_cast<std::size_t>(n));
  for (std::size_t j = 0; j < k.n; ++j)
    for (std::size_t l = 0; l < k.n; ++l) {
      const std::size_t at = j * k.n + l;
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
          const std::size_t e = static_cast<std::size_t>(c * 6 + r);
          const float re = k.stiff[at][e] - w * w * (k.mass[at][e] + add[at][e]);
          const float im = w * (pot[at][e] + k.visc[at][e]);
          const std::size_t row = j * 6 + static_cast<std::size_t>(r), col = l * 6 + static_cast<std::size_t>(c);
          s[col * static_cast<std::size_t>(n) + row] = Complex(re, im);
        }
    }
  std::vector<int32_t> ipvt(static_cast<std::size_t>(n));
  float rcond = 0.0f;
  numerics::CLUFCO(s.data(), n, n, ipvt.data(), rcond, z.data());
  if (1.0f + rcond == 1.0f) {
    base::MSGPUT("Singular system of equations");
    base::MSGPUT("for frequency $$$$G$$$");
    base::MSGFRE(w);
    base::MSGUSE(1);
    return false;
  }
  numerics::CLUSOL(s.data(), n, n, ipvt.data(), x.data(), 0);
  return true;
}

// The forces and stored motions of every body at direction DIR.
bool readBodies(std::vector<Body>& bs, float dir) {
  for (Body& b : bs) {
    int32_t st = 0;
    respdata::RSSDIR(b.directory, st);
    std::vector<std::string> names(20, std::string(8, ' '));
    int32_t n = 0;
    RSLNAM("TRC.NAM", "EXCITATION-FORCE", 20, n, names);
    if (n != 6) {
      base::MSGPUT("Number of excitation forces is not 6");
      base::MSGPUT("The equation solver is terminated");
      base::MSGUSE(2);
      return false;
    }
    for (std::size_t i = 0; i < 6; ++i) {
      std::vector<float> f(kSpectrumPoints), re(kSpectrumPoints), im(kSpectrumPoints);
      int32_t nf = kSpectrumPoints, gst = 0;
      respdata::RSGTRD(names[i], dir, 0.0f, nf, f, re, im, gst);
      nf = gst == 0 ? std::clamp<int32_t>(nf, 0, kSpectrumPoints) : 0;
      if (i == 0) b.freq.assign(f.begin(), f.begin() + nf);
      if (nf != static_cast<int32_t>(b.freq.size()) || nf == 0) {
        base::MSGPUT("The excitation forces of body $$$$$$$$ have no common frequencies at direction $$$$$$$$");
        base::MSGFTX(b.name);
        base::MSGFRE(dir);
        base::MSGPUT("The equation solver is terminated");
        base::MSGUSE(2);
        return false;
      }
      b.fre[i].assign(re.begin(), re.begin() + nf);
      b.fim[i].assign(im.begin(), im.begin() + nf);
      std::vector<float> mf(kSpectrumPoints), mre(kSpectrumPoints), mim(kSpectrumPoints);
      int32_t nm = kSpectrumPoints, mst = 0;
      respdata::RSGTRD(envfat::padded(kMotions[i], 8), dir, 0.0f, nm, mf, mre, mim, mst);
      nm = mst == 0 ? std::clamp<int32_t>(nm, 0, kSpectrumPoints) : 0;
      b.mf[i].assign(mf.begin(), mf.begin() + nm);
      b.mre[i].assign(mre.begin(), mre.begin() + nm);
      b.mim[i].assign(mim.begin(), mim.begin() + nm);
    }
  }
  return true;
}

// Stores each body's motions at direction DIR, sorted by frequency.
bool storeMotions(std::vector<Body>& bs, float dir) {
  for (Body& b : bs) {
    int32_t st = 0;
    respdata::RSSDIR(b.directory, st);
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string name = envfat::padded(kMotions[i], 8);
      std::string type(16, ' ');
      std::vector<std::string> text(3, std::string(72, ' '));
      int32_t cpx = 1, cst = 0;
      float depth = 0.0f;
      respdata::RSGTRC(respdata::Access::kGet, name, type, text, cpx, depth, cst);
      if (cst != 0) {
        type = envfat::padded("RIGID-MOTION", 16);
        text = {envfat::padded("Motion from the equation of motion", 72),
                envfat::padded("Angular Frequency (rad/s)", 72), envfat::padded("Motion", 72)};
        cpx = 1;
        respdata::RSGTRC(respdata::Access::kPut, name, type, text, cpx, depth, cst);
      }
      const int32_t n = static_cast<int32_t>(b.mf[i].size());
      std::vector<int32_t> perm(static_cast<std::size_t>(n));
      if (n > 1) numerics::EFSRT3(1, n, b.mf[i].data(), b.mre[i].data(), b.mim[i].data(), perm.data());
      int32_t pst = 0;
      respdata::RSPTRD(name, dir, 0.0f, n, b.mf[i], b.mre[i], b.mim[i], pst);
      if (cst != 0 || pst != 0) {
        base::MSGPUT("The motion $$$$$$$$ of body $$$$$$$$ cannot be stored");
        base::MSGFTX(name);
        base::MSGFTX(b.name);
        base::MSGUSE(2);
        return false;
      }
    }
  }
  return true;
}

// The solution of one frequency into the motion lists: a stored frequency
// within TOL takes the new value, else the frequency is added (at most 201).
bool merge(std::vector<Body>& bs, float w, float tol, const std::vector<Complex>& x, bool replace_all) {
  for (std::size_t j = 0; j < bs.size(); ++j)
    for (std::size_t i = 0; i < 6; ++i) {
      Body& b = bs[j];
      const Complex v = x[j * 6 + i];
      auto& f = b.mf[i];
      std::size_t at = f.size();
      if (!replace_all)
        for (std::size_t e = 0; e < f.size(); ++e)
          if (std::fabs(f[e] - w) <= tol) at = e;
      if (at == f.size()) {
        if (static_cast<int32_t>(f.size()) >= kSpectrumPoints) {
          base::MSGPUT("A motion may hold at most $$$ frequencies: the frequency $$$$G$$$ is not stored");
          base::MSGFIN(kSpectrumPoints);
          base::MSGFRE(w);
          base::MSGPUT("The equation solver is terminated");
          base::MSGUSE(2);
          return false;
        }
        f.push_back(w);
        b.mre[i].push_back(v.real());
        b.mim[i].push_back(v.imag());
      } else {
        b.mre[i][at] = v.real();
        b.mim[i][at] = v.imag();
      }
    }
  return true;
}

}  // namespace

bool RSEQMO(int32_t option, const std::vector<float>& freqs, const std::vector<float>& dirs) {
  const DirectoryKeeper keep;
  float tol = 0.0001f;
  tabledb::DAGERC("TOLERANCE FR", tol);
  for (float dir : dirs) {
    std::vector<Body> bs;
    int32_t st = 0;
    if (!bodies(bs, st)) return false;
    Blocks k;
    if (!constantBlocks(bs, k) || !readBodies(bs, dir)) return false;
    const std::vector<float>& grid = bs[0].freq;
    std::vector<Matrix6> add, pot;
    std::vector<Complex> x(6 * bs.size());
    if (option == 2) {
      for (Body& b : bs)
        for (std::size_t i = 0; i < 6; ++i) b.mf[i].clear(), b.mre[i].clear(), b.mim[i].clear();
      for (std::size_t g = 0; g < grid.size(); ++g) {
        frequencyBlocks(bs, grid[g], grid[g], 0.0f, add, pot);
        for (std::size_t j = 0; j < bs.size(); ++j)
          for (std::size_t i = 0; i < 6; ++i)
            x[j * 6 + i] = g < bs[j].freq.size() ? Complex(bs[j].fre[i][g], bs[j].fim[i][g]) : Complex();
        if (!solve(k, add, pot, grid[g], x) || !merge(bs, grid[g], tol, x, true)) return false;
      }
    } else {
      for (float w : freqs) {
        if (w < grid.front() || w > grid.back()) {
          base::MSGPUT("Frequency $$$$G$$$ is outside the");
          base::MSGFRE(w);
          base::MSGPUT("frequency range of the excitation forces");
          base::MSGUSE(2);
          return false;
        }
        std::size_t lo = 0;
        while (lo + 2 < grid.size() && grid[lo + 1] <= w) ++lo;
        std::size_t hi = std::min(lo + 1, grid.size() - 1);
        float t = 0.0f, ww = w;
        // Within the tolerance of a stored frequency: that frequency, its
        // forces and its matrices.
        if (std::fabs(w - grid[lo]) <= tol) {
          ww = grid[lo];
          hi = lo;
        } else if (std::fabs(w - grid[hi]) <= tol) {
          ww = grid[hi];
          lo = hi;
        } else if (grid[hi] > grid[lo]) {
          t = (w - grid[lo]) / (grid[hi] - grid[lo]);
        }
        frequencyBlocks(bs, grid[lo], grid[hi], t, add, pot);
        for (std::size_t j = 0; j < bs.size(); ++j)
          for (std::size_t i = 0; i < 6; ++i) {
            const auto& re = bs[j].fre[i];
            const auto& im = bs[j].fim[i];
            const std::size_t l = std::min(lo, re.size() - 1), h = std::min(hi, re.size() - 1);
            x[j * 6 + i] = Complex(re[l] + t * (re[h] - re[l]), im[l] + t * (im[h] - im[l]));
          }
        if (!solve(k, add, pot, ww, x) || !merge(bs, ww, tol, x, false)) return false;
      }
    }
    if (!storeMotions(bs, dir)) return false;
  }
  return true;
}

const ui::LuCbkTable& PCRUNF_table() {
  static const ui::LuCbkTable t{"PCRUNF",
                                {{"Run+Equ+Upd"}, {"Run+Equ+Dir+Fil"}, {"Run+Equ+Acc", {"WavDir", "AltFrq", "Freq"}}}};
  return t;
}

void PCRUNF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  if (act == "Run+Equ+Upd") {
    int32_t st = 0;
    ui::AIUNDF("WavDir", st);
    if (st == 0 && envfat::cmd::put_alt("AltFrq", "Specified Frequency", status)) ui::AIUNDF("Freq", st);
    if (st != 0) status = 1;
  } else if (act == "Run+Equ+Dir+Fil") {
    const DirectoryKeeper keep;
    int32_t st = 0, n = 0;
    respdata::RSSDIR(1, st);
    std::vector<float> angles(10000, 0.0f);
    envfat::EFWDAN(10000, n, angles, st);
    angles.resize(static_cast<std::size_t>(std::clamp(n, 0, 10000)));
    for (float& a : angles) a = std::round(a * 100.0f) / 100.0f;
    envfat::cmd::put_reals("WavDir", angles, status);
  } else if (act == "Run+Equ+Acc") {
    std::vector<float> dirs, freqs;
    std::string alt;
    if (!envfat::cmd::get_reals("WavDir", 5000, dirs, status) || !envfat::cmd::get_alt("AltFrq", 20, alt, status))
      return;
    const bool given = envfat::cmd::trim(alt) == "Specified Frequency";
    if (given && !envfat::cmd::get_reals("Freq", 5000, freqs, status)) return;
    // The solver reports its own stops; the dialog values were read.
    RSEQMO(given ? 1 : 2, freqs, dirs);
  } else {
    envfat::cmd::illegal("PCRUNF", act, status);
  }
}

}  // namespace respstat
