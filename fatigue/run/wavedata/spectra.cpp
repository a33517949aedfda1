// Spectra, gamma tables and spreading weights of the spectrum combinations
// and spreading pairs, and the spreading coverage check.

#include <algorithm>
#include <cmath>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_table_fields.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "envfat/frame/frame.h"
#include "numerics/libframe/libframe.h"
#include "numerics/spectra/spectra.h"

namespace run::detail {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Gives EFDIRW a sort callback with plain pointers. EFSORT takes spans, so n must be the true
// length of both arrays and never negative.
void sortRoutine(int32_t option, int32_t n, float* values, int32_t* perm) {
  envfat::EFSORT(option, n, std::span<float>(values, static_cast<std::size_t>(n)),
                 std::span<int32_t>(perm, static_cast<std::size_t>(n)));
}

int32_t roundHalfAway(float v) { return static_cast<int32_t>(std::lround(v)); }

// The defaults are a valid function in themselves: one point at offset 0 with value 1, the
// long-crested sea. computeSpreading relies on this when a name means no spreading or is not
// found.
struct Spreading {
  int32_t points = 1, exponent = 0;
  std::vector<float> angles{0.0f}, values{1.0f};
  std::string type = "WAV-SPR-USER";
};

// The spreading function NAME from FUN; false when it is not there. An
// unrecognised type stays long-crested (MESSAGES reports it).
bool readSpreading(const std::string& name, Spreading& s, bool messages, bool& cosine) {
  respdata::TableIds& fn = envio::fun();
  cosine = false;
  const int32_t rec = fn.resolve() ? respdata::find_named(fn.tab(), fn[envio::kFNam], name, 8) : 0;
  if (rec <= 0) return false;
  const std::string type = respdata::get_text(fn.tab(), rec, fn[envio::kFTyp], 20);
  std::vector<float> par = envio::reals(fn.tab(), rec, fn[envio::kFPar], 3);
  // The first parameter has two meanings: the exponent for WAV-SPR-COS and the number of points
  // for WAV-SPR-USER. The padding keeps par[0] readable when the record holds fewer values.
  par.resize(3, 0.0f);
  const int32_t ndir = runEnvironment().ndir;
  if (type == respdata::fit("WAV-SPR-COS", 20)) {
    s.points = 0;
    s.exponent = roundHalfAway(par[0]);
    s.type = "WAV-SPR-COS";
    cosine = true;
  } else if (type == respdata::fit("WAV-SPR-USER", 20)) {
    // A table never holds more points than there are directions.
    const int32_t cap = std::min(36, ndir);
    s.angles = respdata::dyn_reals(fn.tab(), rec, fn[envio::kFFrq], cap);
    s.values = respdata::dyn_reals(fn.tab(), rec, fn[envio::kFAmp], cap);
    const int32_t n = static_cast<int32_t>(std::min(s.angles.size(), s.values.size()));
    // The stored count is held to what both arrays really have: 12 with 10 angles and 9 values
    // gives 9 points. A result below 1 falls back to the long-crested default.
    s.points = std::min(roundHalfAway(par[0]), n);
    s.exponent = 0;
    s.type = "WAV-SPR-USER";
    if (s.points < 1) s = Spreading();
  } else if (messages) {
    base::MSGPUT("Unknown spreading function shape type");
    appendPiece(trimmedName(type));
    appendPiece(". Long crested sea assumed.");
    base::MSGUSE(2);
  }
  return true;
}

// Discretises s about the direction main, in radians, into one weight for each of the ndir wave
// directions. A cosine function reaches EFDIRW as 0 points with an exponent, a user table as its
// points with exponent 0. The weights come back even when status is not 0, so the caller must look
// at status itself.
std::vector<float> weightsAbout(const Spreading& s, float main, int32_t& status) {
  RunEnvironment& e = runEnvironment();
  std::vector<float> w(static_cast<std::size_t>(e.ndir), 0.0f);
  status = 0;
  std::vector<float> a = s.angles, v = s.values;
  a.resize(std::max<std::size_t>(a.size(), 1), 0.0f);
  v.resize(std::max<std::size_t>(v.size(), 1), 0.0f);
  numerics::EFDIRW(s.points, s.exponent, a.data(), v.data(), e.ndir, e.angle.data(), main, kAngleTolerance, w.data(),
                   status, &sortRoutine);
  return w;
}

}  // namespace

namespace {

// The ordinates, gamma-form constants and gamma tables of one spectrum
// combination (shape NAME at zero-crossing period TZ); false, reported, when
// the shape's parameters cannot give a spectrum.
bool computeSpectrum(RunSpectrum& sp, const std::string& name, float tz, float hsComb) {
  RunEnvironment& e = runEnvironment();
  respdata::TableIds& fn = envio::fun();
  sp.tz = tz;
  sp.code = name.substr(0, 4);
  sp.fine.assign(kFineGridPoints, 0.0f);
  std::string type = "WAV-SHA-PM";
  std::vector<float> par(7, 0.0f);
  const int32_t rec = fn.tab() > 0 ? respdata::find_named(fn.tab(), fn[envio::kFNam], name, 8) : 0;
  if (rec <= 0) {
    messagePieces({"Wave spectrum shape with name", trimmedName(name), "does not exist. Pierson-Moskowitz shape",
                   "assumed"});
    base::MSGUSE(1);
  } else {
    type = trimmedName(respdata::get_text(fn.tab(), rec, fn[envio::kFTyp], 20));
    par = envio::reals(fn.tab(), rec, fn[envio::kFPar], 7);
    par.resize(7, 0.0f);
  }
  sp.l = sp.n = 0;
  // The ordinates are those of a unit significant wave height, Hs = 4 sqrt(m0).
  sp.wholeM0 = type == "WAV-SHA-OCHIHUBB" ? 0.0 : 1.0 / 16.0;
  float hs = 1.0f, t = tz, alpha = 0, omegap = 0;
  int32_t st = 0;
  // This branch and the Ochi-Hubble one return before the gamma constants are formed, so l and n
  // stay 0 for them.
  if (type == "WAV-SHA-JONSWAP") {
    numerics::EFSPEC(2, kFineGridPoints, e.fine.data(), sp.fine.data(), hs, t, alpha, omegap, 0.0f, par[1], par[2],
                     par[3], 1.0f, st);
    return true;
  }
  // The test below is a negated conjunction so that a NaN parameter is turned away too, since a
  // comparison with NaN is false.
  if (type == "WAV-SHA-OCHIHUBB") {
    // Both peaks need a shape factor and a peak period above 0: the
    // normalisation's gamma function has no value at a shape of 0 or less.
    if (!(par[1] > 0.0f && par[4] > 0.0f && tz > 0.0f && par[3] > 0.0f)) {
      messagePieces({"Wave spectrum shape", trimmedName(name), "is an Ochi-Hubble spectrum with shape factors"});
      appendPretty(par[1], 5);
      appendPiece("and");
      appendPretty(par[4], 5);
      appendPiece("and peak periods");
      appendPretty(tz, 5);
      appendPiece("and");
      appendPretty(par[3], 5);
      base::MSGATX(0, ";");
      appendPiece("each must be greater than 0.");
      appendPiece("Cannot perform a fatigue analysis.");
      base::MSGUSE(2);
      return false;
    }
    float hso = 0, tzo = 0;
    // par[2] is divided by hsComb because the ordinates are formed for a significant wave height
    // of 1: 2 against 4 passes on 0.5. An hsComb of 0 gives 0 instead of a division by zero.
    const float h2 = hsComb != 0.0f ? par[2] / hsComb : 0.0f;
    numerics::EFSPTP(kFineGridPoints, e.fine.data(), 1.0f, tz, par[1], h2, par[3], par[4], hso, tzo, sp.fine.data());
    return true;
  }
  double l = 5, n = 4;
  if (type == "WAV-SHA-GAMMA") {
    l = par[1];
    n = par[2];
    // A shape stored with exponents whose moments are undefined or cannot
    // be computed (by a build that took them) is reported and left without
    // ordinates or gamma tables; no fatigue run uses it.
    if (!numerics::generalGammaMomentsDefined(l, n)) {
      messagePieces({"Wave spectrum shape", trimmedName(name), "is a general gamma spectrum with factor L"});
      appendPretty(static_cast<float>(l), 5);
      appendPiece("and factor N");
      appendPretty(static_cast<float>(n), 5);
      appendPiece("whose spectral moments cannot be computed.");
      appendPiece("Change or delete the shape (ASSIGN WAVE-SPECTRUM-SHAPE).");
      appendPiece("Cannot perform a fatigue analysis.");
      base::MSGUSE(2);
      return false;
    }
    numerics::EFGGSP(kFineGridPoints, e.fine.data(), 1.0f, tz, static_cast<float>(l), static_cast<float>(n),
                     sp.fine.data());
  } else if (type != "WAV-SHA-PM" && type != "WAV-SHA-ISSC") {
    messagePieces({"Unknown spectrum shape type.", ". Pierson-Moskowitz shape assumed."});
    base::MSGUSE(2);
    // The new type sends an unknown shape through the Pierson-Moskowitz branch below; without it
    // neither branch would run and the ordinates would stay 0.
    type = "WAV-SHA-PM";
  }
  double tg = tz;
  if (type == "WAV-SHA-PM") {
    l = 5;
    n = 4;
    numerics::EFSPEC(1, kFineGridPoints, e.fine.data(), sp.fine.data(), hs, t, alpha, omegap, 0.0f, 0.0f, 0.0f,
                     0.0f, 1.0f, st);
  } else if (type == "WAV-SHA-ISSC") {
    l = 5;
    n = 4;
    // Only the gamma constants use the scaled period; EFSPEC still gets the unscaled one through
    // t. With tz of 10, tg is 9.2044175.
    tg = 0.92044175 * tz;
    numerics::EFSPEC(4, kFineGridPoints, e.fine.data(), sp.fine.data(), hs, t, alpha, omegap, 0.0f, 0.0f, 0.0f,
                     0.0f, 1.0f, st);
  }
  sp.l = l;
  sp.n = n;
  // Has to run before KDGAMF, which takes the sp.b formed here.
  numerics::EFGGCN(tg, l, n, sp.a, sp.b);
  std::vector<double> ga, gb, gc;
  KDGAMF(kMaxMomentOrder, e.nfrq, kMaxInterpolationOrder, 2, l, n, e.omegaD, sp.b, ga, gb, gc);
  // KDGAMF returns flat tables with the moment order as the slow index. If kMaxInterpolationOrder
  // were 2, a row would have 3 entries and element [1][2] would be at 1 * 3 + 2 = 5.
  for (int32_t i = 0; i <= kMaxMomentOrder; ++i)
    for (int32_t j = 0; j <= kMaxInterpolationOrder; ++j) {
      sp.complete[i][j] = ga[static_cast<std::size_t>(i * (kMaxInterpolationOrder + 1) + j)];
      sp.last[i][j] = gb[static_cast<std::size_t>(i * (kMaxInterpolationOrder + 1) + j)];
    }
  sp.perFrequency.assign(gc.begin(), gc.end());
  return true;
}

// Every ordinate, constant and gamma table of SP is a number.
bool finiteSpectrum(const RunSpectrum& sp) {
  auto finite = [](const auto& values) {
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
  };
  if (!std::isfinite(sp.a) || !std::isfinite(sp.b) || !finite(sp.fine) || !finite(sp.perFrequency)) return false;
  for (int32_t i = 0; i <= kMaxMomentOrder; ++i)
    if (!finite(sp.complete[i]) || !finite(sp.last[i])) return false;
  return true;
}

}  // namespace

// Fills e.spectra with one entry for each combination, in the order of comboName. The loop goes on
// after a failure so that later bad shapes are reported in the same pass; the result is false if
// any combination is unusable.
bool computeSpectra() {
  bool computed = true;
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  // computeSpectrum reads the table without resolving it, so this has to come before the loop.
  envio::fun().resolve();
  e.spectra.assign(b.comboName.size(), RunSpectrum());
  std::vector<std::string> reported;  // shapes said once, at their first period
  for (std::size_t k = 0; k < b.comboName.size(); ++k) {
    RunSpectrum& sp = e.spectra[k];
    const std::string& name = b.comboName[k];
    // The shape comes from the database: a value that the special functions
    // cannot take (an argument out of their range, a result that over- or
    // underflows) makes this spectrum unusable, never the session.
    numerics::ErrorTrap trap;
    bool ok = computeSpectrum(sp, name, b.comboPeriod[k], b.comboHs[k]);
    // The trap holds errors raised inside the numerics; the finite check finds infinities and NaN
    // that came through without one.
    const bool failed = trap.failed() || !finiteSpectrum(sp);
    // When ok is false, computeSpectrum has already reported the shape. A shape that fails at Tz
    // 4, 5 and 6 gives one message, for the first of them met, but all three spectra are reset
    // below.
    if (ok && failed && std::find(reported.begin(), reported.end(), name) == reported.end()) {
      reported.push_back(name);
      messagePieces({"Wave spectrum shape", trimmedName(name), "cannot be computed at Tz ="});
      appendPretty(b.comboPeriod[k], 5);
      base::MSGATX(0, ":");
      base::MSGPUT(trap.failed() ? trap.first_error() : "its values over- or underflow.");
      messagePieces({"Change or delete the shape (ASSIGN WAVE-SPECTRUM-SHAPE).", "Cannot perform a fatigue analysis."});
      base::MSGUSE(2);
    }
    // The spectrum is rebuilt from defaults so that no infinity or NaN stays in e.spectra; its
    // period, code and a zeroed grid are then put back.
    if (ok && failed) {
      sp = RunSpectrum();
      sp.tz = b.comboPeriod[k];
      sp.code = name.substr(0, 4);
      sp.fine.assign(kFineGridPoints, 0.0f);
      ok = false;
    }
    computed = computed && ok;
  }
  return computed;
}

void frequencyCoverage() {
  const RunEnvironment& e = runEnvironment();
  if (e.fine.size() < 2) return;
  constexpr double kHeld = 0.90;  // the share of the energy below which it is said
  int32_t short_ = 0, known = 0;
  double least = 1.0;
  float leastTz = 0.0f;
  for (const RunSpectrum& sp : e.spectra) {
    // computeSpectrum sets wholeM0 to 0 for Ochi-Hubble, where the total is not known, so no share
    // can be formed and the spectrum is left out of both counts.
    if (!(sp.wholeM0 > 0.0) || sp.fine.size() != e.fine.size()) continue;
    ++known;
    double m0 = 0.0;
    // Trapezoidal rule; the absolute step keeps the area positive whether the grid rises or falls.
    // An m0 of 0.05 against 1/16 = 0.0625 is a share of 0.8, below 0.90, and is said as 80 %.
    for (std::size_t g = 1; g < e.fine.size(); ++g)
      m0 += 0.5 * (static_cast<double>(sp.fine[g]) + sp.fine[g - 1]) * std::fabs(e.fine[g] - e.fine[g - 1]);
    const double held = m0 / sp.wholeM0;
    if (!(held < kHeld)) continue;
    ++short_;
    if (held < least) least = held, leastTz = sp.tz;
  }
  if (short_ == 0) return;
  const auto [lo, hi] = std::minmax_element(e.fine.begin(), e.fine.end());
  messagePieces({"The wave frequencies of the run,"});
  appendPretty(*lo, 5);
  appendPiece("to");
  appendPretty(*hi, 5);
  appendPiece("rad/s, hold less than 90 % of the wave energy of");
  base::MSGAIN(1, short_);
  appendPiece("of the");
  base::MSGAIN(1, known);
  appendPiece("sea-state spectra; the spectrum at Tz");
  appendPretty(leastTz, 5);
  appendPiece("s holds");
  base::MSGAIN(1, static_cast<int32_t>(std::lround(std::max(least, 0.0) * 100.0)));
  appendPiece("%. The responses and damage of these sea states are underestimated: the");
  appendPiece("transfer functions need frequencies that cover the spectra.");
  base::MSGUSE(1);
}

// Fills e.pairWeights with ndir weights for each spreading pair, then looks for a sea state in use
// that depends on a failed pair. Failed pairs that no such sea state refers to do not make the
// result false, which is why the verdict waits until the pairs are done.
bool computeSpreading() {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  e.pairWeights.assign(static_cast<std::size_t>(e.ndir) * b.pairName.size(), 0.0f);
  std::vector<char> failed(b.pairName.size(), 0);
  for (std::size_t j = 0; j < b.pairName.size(); ++j) {
    Spreading s;
    const std::string& name = b.pairName[j];
    if (!envio::noStatistics(name)) {
      bool cosine = false;
      if (!readSpreading(name, s, true, cosine)) {
        messagePieces({"Wave spreading function", trimmedName(name), "does not exist. Long crested sea assumed"});
        base::MSGUSE(2);
      }
    }
    int32_t st = 0;
    const std::vector<float> w = weightsAbout(s, b.pairAngle[j], st);
    float total = 0.0f;
    for (float x : w) total += x;
    failed[j] = st != 0 || !(total > 0.0f);
    if (st != 0) {
      messagePieces({"Error discretising spreading function", trimmedName(name), "for wave dir"});
      appendPretty(b.pairAngle[j] * kDegreesPerRadian, 2);
      base::MSGUSE(1);
    }
    // Pair j owns the elements from j * ndir on: with 8 directions, pair 2 fills 16 to 23.
    std::copy(w.begin(), w.end(), e.pairWeights.begin() + static_cast<std::ptrdiff_t>(j * static_cast<std::size_t>(e.ndir)));
  }
  // A sea state spread with weights that could not be formed, or that hold
  // nothing, would carry no energy: its points would pass on nothing.
  for (const RunSeaState& ss : e.seaStates) {
    // The spreading number counts from 1. A 0 becomes -1 and then the largest size_t, so the range
    // test below skips it.
    const std::size_t j = static_cast<std::size_t>(ss.spreading - 1);
    if (!(ss.probability > 0.0f) || j >= failed.size() || !failed[j]) continue;
    messagePieces({"Wave spreading function", trimmedName(b.pairName[j]), "spreads the sea about the wave direction"});
    appendPretty(b.pairAngle[j] * kDegreesPerRadian, 5);
    appendPiece("with no weight on the model's wave directions. Change the function or its assignment");
    appendPiece("(ASSIGN WAVE-SPREADING-FUNCTION). Cannot perform a fatigue analysis.");
    base::MSGUSE(2);
    return false;
  }
  return true;
}

// Fills e.spreadingCheck: whether the directions are evenly spaced round the circle, the weights
// about each direction, and which directions with a cosine function lack cover over the quarter
// turn on either side. It gives no message itself.
void spreadingCoverage() {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  SpreadingCheck& c = e.spreadingCheck;
  const int32_t nd = e.ndir;
  c.spacing = true;
  if (nd >= 2) {
    // The first gap is the measure for the others, including the closing one from the last
    // direction back to the first. For 0, 90, 180 and 270 degrees the closing difference is -270,
    // which becomes 90 after a full turn is added.
    const float first = std::fabs(e.angle[1] - e.angle[0]);
    for (int32_t i = 2; i <= nd && c.spacing; ++i) {
      if (std::fabs(std::fabs(e.angle[static_cast<std::size_t>(i - 1)] - e.angle[static_cast<std::size_t>(i - 2)]) - first) >
          kAngleTolerance) {
        c.spacing = false;
        break;
      }
      if (i == nd) {
        float d = e.angle[0] - e.angle[static_cast<std::size_t>(nd - 1)];
        if (d < 0) d += kTwoPi;
        if (std::fabs(d - first) > kAngleTolerance) c.spacing = false;
      }
    }
  }
  c.nstat = c.ncos = c.nwarn = 0;
  c.records.assign(static_cast<std::size_t>(nd), {0, 0, 0, 0, 0});
  c.angles.assign(static_cast<std::size_t>(nd), 0.0f);
  c.weights.assign(static_cast<std::size_t>(nd) * static_cast<std::size_t>(nd), 0.0f);
  respdata::TableIds& w = envio::wst();
  w.resolve();
  const float half = kTwoPi / 4.0f, threeHalves = 3.0f * kTwoPi / 4.0f;
  for (int32_t m = 1; m <= nd; ++m) {
    auto& rec = c.records[static_cast<std::size_t>(m - 1)];
    const float am = e.angle[static_cast<std::size_t>(m - 1)];
    for (int32_t i = 1; i <= nd; ++i) {
      // Relative to the main direction, rec[1] and rec[2] mark a direction at 270 and at 90
      // degrees, the edges of the half circle about it. rec[3] and rec[4] count the directions on
      // each side, without the main one at r = 0. With directions every 45 degrees round the
      // circle, both counts are 2.
      float r = e.angle[static_cast<std::size_t>(i - 1)] - am;
      if (r < 0) r += kTwoPi;
      if (std::fabs(r - threeHalves) < kAngleTolerance) rec[1] = 1;
      if (std::fabs(r - half) < kAngleTolerance) rec[2] = 1;
      if (r >= threeHalves - kAngleTolerance && r < kTwoPi) ++rec[3];
      else if (r > 0 && r <= half + kAngleTolerance) ++rec[4];
    }
    float* col = c.weights.data() + static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(nd);
    const std::string& sta = e.statistics[static_cast<std::size_t>(m - 1)];
    const int32_t wrec = !envio::noStatistics(sta) && w.tab() > 0 ? respdata::find_named(w.tab(), w[envio::kWNam], sta, 8) : 0;
    if (wrec <= 0) {
      // -1 marks a direction whose statistics are not assigned or not found, as distinct from a
      // weight of 0.
      std::fill(col, col + nd, -1.0f);
      continue;
    }
    ++c.nstat;
    const std::vector<std::string> spr = respdata::dyn_texts(w.tab(), wrec, w[envio::kWSpr], kMaxDiagramCells, 8);
    for (std::size_t k = 0; k < spr.size(); ++k) {
      if (envio::noStatistics(respdata::fit(spr[k], 8))) {
        // A first cell without spreading puts all the weight on the direction itself. A later one
        // leaves the column alone, so it does not wipe the weights of an earlier cell.
        if (k == 0) {
          std::fill(col, col + nd, 0.0f);
          col[m - 1] = 1.0f;
        }
        continue;
      }
      Spreading s;
      bool cosine = false;
      if (!readSpreading(respdata::fit(spr[k], 8), s, false, cosine)) continue;
      int32_t st = 0;
      const std::vector<float> wt = weightsAbout(s, am, st);
      std::copy(wt.begin(), wt.end(), col);
      // A cosine function ends the search, so its weights stay in the column; after any other
      // function, a later one in the list overwrites them.
      if (cosine) {
        b.cosineUsed = true;
        ++c.ncos;
        rec[0] = 1;
        break;
      }
      b.otherUsed = true;
    }
    // The mark is taken back when both edges exist and both sides have equally many directions, so
    // afterwards 1 means incomplete cover. With only 0, 45 and 90 degrees, direction 0 has nothing
    // at 270 and is counted in nwarn.
    if (rec[0] == 1) {
      if (rec[1] == 1 && rec[2] == 1 && rec[3] == rec[4]) {
        rec[0] = 0;
      } else {
        ++c.nwarn;
        c.angles[static_cast<std::size_t>(m - 1)] = am;
      }
    }
  }
  b.incompleteCount = c.nwarn;
}

}  // namespace run::detail
