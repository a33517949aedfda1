#pragma once
// The statistics engine's building blocks: the response kind and its
// non-dimensional scale, the short-term store and the short-term
// distribution of one sea state, the long-term distribution with its
// plausibility check, Weibull fit, combination and read-off, parametric
// sea-state probabilities, curve tables, the Weibull damage against an SN
// curve, the motion of a point and the curve labels.
//
// Arithmetic is single precision unless a value is said to be double;
// "tiny" is the smallest positive single-precision number. Input errors are
// reported through the message buffer and answered with an error value.
//
// This module uses respstat/frame and respstat/lsfit, respdata/, envfat/
// (access, frame), numerics/, tabledb/settings and base/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace respstat {

// --- Response kind ------------------------------------------------------------
// KIND (16 characters) and NAME of a response variable give the kind code
// and the factor that makes its transfer function non-dimensional; an
// unknown kind leaves both unchanged.
void RSKIND(std::string_view name, std::string_view kind, float rho, float g, float chlen, int32_t& code,
            float& factor);

// --- Short-term store -----------------------------------------------------------
inline constexpr int32_t kStoreSeaStates = 2500;
inline constexpr int32_t kStoreDirections = 36;

// Non-dimensional significant response R, zero-crossing period T and, for
// slamming, relative velocity V per sea state and direction (both 1-based),
// with their previous-speed copies.
struct ShortTermStore {
  std::vector<float> r, t, v, rp, tp, vp;
  ShortTermStore();
  float& R(int32_t sea, int32_t dir) { return r[at(sea, dir)]; }
  float& T(int32_t sea, int32_t dir) { return t[at(sea, dir)]; }
  float& V(int32_t sea, int32_t dir) { return v[at(sea, dir)]; }
  float& Rp(int32_t sea, int32_t dir) { return rp[at(sea, dir)]; }
  float& Tp(int32_t sea, int32_t dir) { return tp[at(sea, dir)]; }
  float& Vp(int32_t sea, int32_t dir) { return vp[at(sea, dir)]; }
  void clear();
  static std::size_t at(int32_t sea, int32_t dir) {
    return static_cast<std::size_t>(dir - 1) * kStoreSeaStates + static_cast<std::size_t>(sea - 1);
  }
};
ShortTermStore& shortTermStore();

// --- Short-term distribution ------------------------------------------------------
// N response levels of direction IDIR; status 0, or -1 for an ISWSTD other
// than 1 or 2 (levels 0). C holds the slamming coefficient per point.
void INIRSP(int32_t point, int32_t ispeed, int32_t idir, int32_t iswstd, int32_t n, float g, float hmax,
            float chlen, float factor, float vstar, std::span<const float> c, std::span<float> levels,
            int32_t& status);
// The short-term parameters of sea state ISEA of direction IDIR; returns the
// mean period of the response cycles (0 when not above tiny).
float STDPAR(int32_t point, int32_t ispeed, int32_t idir, int32_t isea, int32_t iswstd, float g, float vstar,
             float hs, float chlen, std::span<const float> c, std::span<const float> d, float parstd[3]);
// Probability that one response cycle exceeds X, or -1 to -5 after an input
// error.
float CDFSTD(float x, const float parstd[3], int32_t iswstd);

// --- Long-term distribution -------------------------------------------------------
// Rescales FACTOR and sets REDO when the top level's probability lies outside
// [LOWER, UPPER]; status 0, -1 no legal pairs, -2 a bad ISWLTD.
void CHCKPR(std::span<const float> levels, std::span<const double> q, int32_t n, float xlimit, int32_t iswltd,
            float lower, float upper, float& factor, int32_t& redo, int32_t& status);
// Weibull fit of the N levels and probabilities (model 1: A, B, sd; model 2:
// A, x0, B, sd); fewer than three usable points give (1, 1, 0).
void FITLTD(std::span<const float> levels, std::span<const double> q, int32_t n, float xlimit, int32_t iswltd,
            float par[4]);
// Q(X) of a fitted distribution; 0 after an input error.
float CDFLTD(float x, const float par[4], int32_t iswdst);
// Combination of NITEM fitted distributions (PARS 4 per item) with mean
// periods TM and weights W on N levels up to TOP; the combined parameters
// and mean period (0, parameters untouched, when no item has a period).
void CMBLTD(std::span<const float> pars, std::span<const float> tm, std::span<const float> w, int32_t nitem,
            float top, int32_t n, int32_t iswltd, float cpar[4], float& ctm);
// Responses of NITEM distributions at NP probability levels (ISWXR 1: ln Q)
// or return periods in years (ISWXR 2), times G: RESULT[i * 10 + k].
void GETRSP(std::span<const float> pars, std::span<const float> tm, int32_t nitem, std::span<const float> list,
            int32_t np, int32_t iswxr, std::span<const int32_t> iswltd, float g, std::span<float> result);

// --- Parametric sea states and curve tables ----------------------------------------
// The parametric model's data as the engine passes it to PRSEAS.
struct SeaModel {
  int32_t nj = 0, nh = 0, nt = 0;
  float chlen = 1, hmax = 0, ah = 1, bh = 1;
  std::vector<float> r;      // limiting-height ratio per period class (nt)
  std::vector<float> w;      // w[(i - 1) * 25 + (j - 1)]: weight of period class i in visual class j
  std::vector<float> a, h0, hc, gamma;  // per visual class (nj): probability, H0, HC - H0, Gamma
};
// Probability of CELL (1-based) of statistics number NSTAT; the table is
// rebuilt when NSTAT differs from the last call's or after
// invalidateSeaStates().
float PRSEAS(int32_t nstat, int32_t cell, int32_t iswsea, const SeaModel& m);
void invalidateSeaStates();
// How many times PRSEAS built its table.
int64_t seaStateBuilds();
// YI(m) = the table (X, Y) at XI(m); status 0.
void TABINT(std::span<const float> x, std::span<const float> y, int32_t n, std::span<const float> xi,
            std::span<float> yi, int32_t ni, int32_t& status);
// Combined long-term curve of NITEM items (columns of N levels X and
// -log10 Q values Y, leading dimension N); the levels at the NP exponents
// and at the NR values of SECOND go to column NITEM + 1 of X (rows 1..NP and
// NP+1..NP+NR), the combined mean period to CTM.
void CMBLTC(std::span<float> x, std::span<const float> y, std::span<const float> tm, std::span<const float> w,
            int32_t nitem, float top, int32_t n, std::span<const int32_t> exponents, int32_t np,
            std::span<const float> second, int32_t nr, float& ctm);

// --- Damage, point motion, labels ---------------------------------------------------
// Damage of N cycles of Weibull stress ranges (scale Q, shape H) against the
// SN curve PAR (positions 1, 2, 4, 5, 8) with the option texts OPT (two).
void RSDMGW(float q, float h, float n, std::span<const float> par, std::span<const std::string> opt, float& damage,
            int32_t& status);
// Motion of point XYZ from the six motions per frequency (MOT[i * 12 + k]:
// real parts of surge..yaw, then imaginary parts); RESULT[2i], [2i+1].
void MOTPNT(int32_t n, const float xyz[3], std::span<float> mot, std::span<const float> freq, float g, float depth,
            float heading, float froude, int32_t kind, int32_t mode, int32_t axis, std::span<float> result);
// The legend label of a response curve (46 characters).
void CRVLAB(std::string_view lead, std::string_view name, float direction, std::string_view text,
            std::string_view text2, std::string_view spreading, float froude, std::string& label);

}  // namespace respstat

namespace respstat {

// --- Spreading and short-term spectral statistics ------------------------------------
// Selected directions and weights about MAIN (degrees) for N directions
// (degrees) and the spreading function SPREAD: POS holds 2N candidate
// positions (0 not selected), OPP N opposite flags, W the weights by
// position. Returns the weights' status; STATUS is that of reading the
// spreading function. SPRTYPE receives its type.
int32_t RSSPRW(float main, int32_t n, std::span<const float> dirs, std::string_view spread, std::string& sprtype,
               std::span<int32_t> pos, std::span<int32_t> opp, std::span<float> w, int32_t& status);
// The integrand per transfer-function point (drift: the real part; mode 4:
// the squared magnitude; otherwise the magnitude), reversed when REVERSE is
// set; unless bit 1 of SKIP is set, the four arrays A1..A4 carried onto the
// M grid points into COLS (column stride STRIDE).
void TFMODS(int32_t n, int32_t m, int32_t reverse, int32_t drift, int32_t mode, int32_t skip,
            std::span<const float> tffreq, std::span<const float> grid, std::span<const float> a1,
            std::span<const float> a2, std::span<const float> a3, std::span<const float> a4, int32_t stride,
            std::span<float> result, std::span<float> cols);
// Mean zero-crossing period TZ and significant value SIG (for a drift force
// its mean value) of response NAME in the sea state of spectrum SPEC about
// direction DIR; with spreading, over the N directions with the weights of
// RSSPRW. SPECPAR receives the spectrum's third parameter. The response is
// integrated on frequencies fine enough for the spectrum's peak, the
// transfer function interpolated between its own frequencies and a
// parametric spectrum computed at each.
void RSSTAT(std::string_view name, float dir, float froude, int32_t n, std::span<const float> dirs,
            std::string_view spec, std::string_view spread, std::string_view sprtype, std::span<const float> w,
            std::span<const int32_t> pos, std::span<const int32_t> opp, int32_t drift, float& specpar, float& tz,
            float& sig, int32_t& status);
// What the last RSSTAT call found of the resolution of its response: the
// first direction whose response had 90 % of its energy between LOW and
// HIGH (rad/s), where the transfer function holds only HELD frequencies,
// and the sea state's significant height HS and zero-crossing period TZ.
// The frequencies on which a response over a wave spectrum of the range LO
// to HI is integrated: the spectrum's points SPECTRUM and the transfer
// function's HELD within the range, each interval divided so that no step
// exceeds 1 % of its frequency.
std::vector<float> integrationGrid(float lo, float hi, std::span<const float> spectrum, std::span<const float> held);
// Ordinates S at OM of wave spectrum KIND (its trimmed function type) with
// parameters PAR (nine): a parametric kind computed again there, any other
// taken linearly between its stored points X, Y.
void spectrumOrdinates(const std::string& kind, const float par[9], float g, const std::vector<float>& x,
                       const std::vector<float>& y, const std::vector<float>& om, std::vector<float>& s);
struct ShortTermResolution {
  bool unresolved = false;
  float low = 0.0f, high = 0.0f;
  int32_t held = 0;
  float hs = 0.0f, tz = 0.0f;
};
ShortTermResolution& lastResolution();

// --- Speed reduction -------------------------------------------------------------------
// Speed of direction DIR at HS from the speed-reduction curves and the two
// Froude numbers F1, F2 of FR that bracket it with the weight W; FLAG -1
// when HS lies beyond the curve. A direction that no curve covers has no
// reduction: F1 = F2 = FR(1), W = 0, FLAG 0. A speed above the last Froude
// number takes the last. STATUS: the last failed curve read, else 0.
void GETSPD(float dir, float hs, std::span<const float> fr, int32_t nfr, float& f1, float& f2, float& w,
            int32_t& flag, int32_t& status);
// RSSTAT at the reduced speed: interpolated between the bracketing Froude
// numbers; 0 beyond the curve.
void SPDINT(float dir, float hs, std::span<const float> fr, int32_t nfr, std::string_view name, int32_t n,
            std::span<const float> dirs, std::string_view spec, std::string_view spread, std::string_view sprtype,
            std::span<const float> w, std::span<const int32_t> pos, std::span<const int32_t> opp, int32_t drift,
            float& tz, float& sig, int32_t& status);
// The interface of a parametric speed-reduction model; this program has no
// model data, so it reports and returns zeros.
void REDSPD(int32_t ihdg, int32_t iwper, int32_t npar, float actlpp, float hsg, float a1, float b1, float a2,
            float b2, float t1, float t2, float res[3], float& tres);

}  // namespace respstat
