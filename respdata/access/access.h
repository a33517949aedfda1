#pragma once
// The respdata/ layer: the response and member data of the model database: the
// tables (tables/) and their readers and writers (access/), the directory
// switch and field-id stamps (directory_switch/), data sets, bodies and
// superelements (bodies/, superel/), named derived results (derived/), members
// (members/) and the import of hydrodynamic results (hydro/). It uses base/,
// tabledb/, iface/ (the card interface of the results files), numerics/
// (grids, linear algebra), ui/core and platform/fortio; festore/ only through
// iface/. Nothing of envfat/, respstat/, framecheck/, graphics/, drawing/,
// fatigue/, display/ or app/.
//
// Readers and writers of the response tables in the current directory:
// first-order transfer functions (TRC/TRD) and the wave-direction row of
// FWD, global matrices (MAC/MAD), second-order transfer functions (2TC/2TD),
// workability analyses (WAC/WAD), specific points (SPP), long-term
// responses (LTC/LTD), long-term fatigue (FAC/FAD), speed-reduction curves
// (SPD/SPC), and the switch into a data set's directory.
//
// Directions are degrees here and radians in the tables; rows are matched
// within the settings "TOLER DIR DEG", "TOLER FROUDE" and "TOLERANCE FR".
// Status 0 done, -1 after a "does not exist" message (severity 2), -2 when
// only a frequency or probability is not stored, -3 a matrix of other
// dimensions. Get-or-put routines take the typed Access, never a word.
//
// This module uses respdata/directory_switch, tabledb/, numerics/grids,
// ui/core and base/msg; nothing else of respdata/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "respdata/access/rowio.h"

namespace respdata {

// Readers' capacities.
inline constexpr int32_t kMaxFrequencies = 201;
inline constexpr int32_t kMaxDirections = 360;
inline constexpr int32_t kMaxEntries = 10000;
inline constexpr int32_t kMaxSecondOrder = 2500;
// Long-term entries of one row: up to 10 probability levels followed by up
// to 5 return periods.
inline constexpr int32_t kMaxLongTerm = 15;

// Marker of a wave direction without wave statistics (FWD.STA).
inline constexpr std::string_view kNoStatisticsMarker = "$NONE";

// --- First-order transfer functions -----------------------------------------------
void RSTFDF(std::string_view name, int32_t& ndir, std::span<float> dirs, int32_t& nfr, std::span<float> frs,
            int32_t& status);
// Control data: type (16), three text lines (72), complex flag, depth.
void RSGTRC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& cpx,
            float& depth, int32_t& status);
void RSGTRD(std::string_view name, float direction, float froude, int32_t& n, std::span<float> freq,
            std::span<float> re, std::span<float> im, int32_t& status);
void RSPTRD(std::string_view name, float direction, float froude, int32_t n, std::span<const float> freq,
            std::span<const float> re, std::span<const float> im, int32_t& status);
// Wave frequencies to frequencies of encounter (HEADING in radians). The
// current directory's element of "CHAR LENGTH" is used; a directory without
// an element there is reported and leaves the frequencies unchanged.
void RSGGCL(int32_t n, float froude, float heading, std::span<float> freq);
// Mirrors the listed response variables onto 360 - direction; the names are
// blanked afterwards.
void RSMIRR(int32_t n, std::span<std::string> names, int32_t& status);
// Replaces one data row of NAME by the values of the open dialog ("Froud",
// "WavDir", "Freq", "RPart", "IPart"); TEXT becomes line 1 of its text.
void RSRMRV(std::string_view name, std::string_view text, int32_t& status);
// One wave direction (degrees) of FWD in directory 1: text (72),
// probability, statistics name (8).
void RSGFWD(Access op, float angle, std::string& text, float& probability, std::string& statistics,
            int32_t& status);
// The integer key of a wave direction in FWD.DIR and DWD.DIR: the direction
// in hundredths of a degree, rounded to the nearest integer with halves away
// from zero, plus 36000. Computed in double precision, with a product that
// lies within rounding noise of a half taken as the half it stands for.
int32_t wave_direction_key(double degrees);

// --- Global matrices ------------------------------------------------------------------
// A pair code with a point as third character names a coupling matrix in
// directory 1 (the kind's first three letters and the pair code); otherwise
// KIND (8) names the matrix in the current directory. MATRIX is column
// major with leading dimension NROW.
void RSMEXI(std::string_view paircode, std::string_view kind, int32_t& n, std::span<float> values, int32_t& status);
void RSGMAT(std::string_view paircode, std::string_view kind, float freq, int32_t& nrow, int32_t& ncol,
            std::span<float> matrix, int32_t& status);
void RSPMAT(std::string_view paircode, std::string_view kind, float freq, int32_t nrow, int32_t ncol,
            std::span<const float> matrix, int32_t& status);
// Control data of a global matrix: two text lines and at most 8 parameters.
void RSGMAC(Access op, std::string_view paircode, std::string_view kind, std::span<std::string> text, int32_t& npar,
            std::span<float> par, int32_t& status);

// --- Second order, workability, specific points ---------------------------------------
void RSG2TC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& cpx,
            float& depth, int32_t& status);
void RSG2TD(std::string_view name, float dir1, float dir2, float froude, int32_t& n, std::span<float> freq1,
            std::span<float> freq2, std::span<float> re, std::span<float> im, int32_t& status);
// N in: the number of directions (put) or the capacity (get); out: count.
void RSGWAC(Access op, std::string_view name, std::string& text, int32_t& n, std::span<float> dirs,
            std::span<std::string> scatter, std::span<float> occ, int32_t& status);
void RSGWRV(std::string_view name, int32_t& n, std::span<std::string> names, int32_t& status);
void RSGWAD(std::string_view name, std::string_view rvname, float& level, int32_t& n, std::span<float> values,
            int32_t& status);
void RSGSPP(std::string_view name, std::string& text, std::span<float> xyz, int32_t& status);
// MODE 1 creates, 2 changes.
void RSPSPP(int32_t mode, std::string_view name, std::string_view text, std::span<const float> xyz, int32_t& status);

// --- Long term, fatigue, workability values, speed reduction ---------------------------
// Makes the directory of data set NAME current (it stays current); status 1
// when there is no such data set, the caller's directory then current again.
void RSGDDS(std::string_view name, int32_t& status);
// Speed-reduction curve in directory 1: three text lines, N heights and
// Froude numbers (get: N in the capacity, out the count).
void RSGSPD(Access op, std::string_view name, std::span<std::string> text, int32_t& n, std::span<float> hs,
            std::span<float> fro, int32_t& status);
void RSGSPC(std::string_view name, int32_t& n, std::span<float> dirs, int32_t& status);
void RSGLTC(Access op, std::string_view name, std::string& type, std::span<std::string> text, int32_t& status);
void RSLTDF(std::string_view name, int32_t& ndir, std::span<float> dirs, int32_t& nfws, std::span<float> fws,
            int32_t& status);
void RSGLTD(std::string_view name, float dir, float froude, int32_t& nqjf, std::span<float> qjf,
            std::span<float> xdm, int32_t& npar, std::span<float> par, int32_t& status);
void RSGLTQ(std::string_view name, float dir, float froude, float prob, float& value, int32_t& status);
void RSPLTD(std::string_view name, float dir, float froude, int32_t& nqjf, std::span<const float> qjf,
            std::span<const float> xdm, int32_t npar, std::span<const float> par, int32_t& status);
// Long-term fatigue control data: kControl stores the text and SN curve,
// kTotalDamage the N total-damage values.
enum class FatigueData { kControl, kTotalDamage };
void RSGFAC(FatigueData what, std::string_view name, std::string_view text, std::string_view sncurve, int32_t& n,
            std::span<const float> tdm, int32_t& status);
void RSPFAD(std::string_view name, float dir, float froude, std::string_view scatter, float prob, float sdm,
            int32_t n, std::span<const float> hsv, std::span<const float> tzv, std::span<const float> occ,
            std::span<const float> pdm, int32_t& status);
void RSPWAD(std::string_view name, std::string_view variable, float level, int32_t& n, std::span<const float> wam,
            int32_t& status);
void RSGTRF(std::string_view name, float dir, float froude, float freq, float& re, float& im, int32_t& status);

}  // namespace respdata
