#pragma once
// Small numerical routines on one symmetric stress tensor (six components
// xx, yy, zz, xy, xz, yz): a stress point's transformation matrix (KDSPTM),
// the tensor transform (KDTRST), principal values and directions (KDPRNS,
// KDPRDR), and the stress amplitude at a check point: its weld-normal-line
// direction (KDWNLV), the principal stress maximised over the phase of a
// complex transfer function (KDPHMX), the choice of the principal direction
// by the weld normal line (KDWNLP), and one long-term stress component
// (KDCMPX).
#include <cstdint>
#include <span>
#include <string_view>

namespace stress {

// Matrix A (from 1) of the transformation section that starts at word
// FIRST (from 1) of WORDS: T row by row, cleaned; IDENTITY when it is
// taken as the identity. A matrix past the words leaves the identity.
void KDSPTM(int32_t a, int32_t first, std::span<const float> words, float t[9], bool& identity);

// OUT = T' S T of the tensor IN (T row by row).
void KDTRST(const float in[6], const float t[9], float out[6]);

// Principal values (largest first) and directions (column j, 3 x 3
// column-major, the unit vector of value j, right-handed).
void KDPRNS(const double s[6], double values[3], double directions[9]);
// The largest principal value of S, as KDPRNS gives it first (without the
// directions).
double largest_principal(const double s[6]);
// Directions of the principal VALUES of the tensor S.
void KDPRDR(const double s[6], const double values[3], double directions[9]);

// The phase search: L levels, per level the number of steps and the step
// width in radians. The run passes kPhaseLevels, kPhaseSteps, kPhaseWidths.
struct PhaseSearch {
  int32_t levels = 5;
  int32_t steps[5] = {5, 3, 3, 4, 1};
  double widths[5] = {};
};
PhaseSearch run_phase_search();

// INDEX: the principal direction (column of DIRECTIONS) that the weld normal
// line LINE with angle ANGLE (degrees) selects, -1 when none qualifies;
// other methods than 0 and 1 leave it unchanged.
void KDWNLP(const double directions[9], const float line[3], float angle, int32_t& index);

// Largest principal stress at the check point (with a weld normal line,
// SWITCHED, the one it selects) over the phase of complex stresses.
// STRESSES: six reals, or twelve (real, imaginary interleaved) when COMPLEX.
void KDPHMX(bool switched, bool complex, const PhaseSearch& search, float angle, const float direction[3],
            std::span<const float> stresses, double& amplitude, double values[3], double directions[9],
            double& phase, int32_t& index, int32_t& status);

// The AMPLITUDE of KDPHMX without a weld normal line, without the values
// and directions (complex STRESSES, twelve reals).
double phase_amplitude(const PhaseSearch& search, const float stresses[12]);
// STRESSES (twelve reals, complex) are in plane stress: zz, zx and yz zero.
bool plane_stress(const float stresses[12]);
// phase_amplitude of every point of STRESSES (each twelve reals in plane
// stress) into AMPLITUDES, the points side by side.
void plane_phase_amplitudes(const PhaseSearch& search, std::span<const float* const> stresses, double* amplitudes);

// One long-term component by its text ("Seq", "Sxx", "Syy", "Szz", "Sxy",
// "Szx", "Syz"): its amplitude (maximised over the phase when COMPLEX), the
// phase, and on the first direction and frequency the same quantity of the
// static stresses.
void KDCMPX(int32_t direction, int32_t frequency, std::string_view code, bool complex, const PhaseSearch& search,
            bool static_stress, std::span<const float> stresses, const float static_stresses[6], double& amplitude,
            double& phase, double& static_value, int32_t& status);
// The text code of long-term component CODE 2..8, blank otherwise.
std::string_view long_term_text(int32_t code);

// Weld-normal-line directions of NPOINTS check points (at most 10) in the
// system of their stresses. KIND "HOTSPOTS" looks the line up by hotspot
// name, any other by element name. MATRICES: the points' transformations
// (nine reals each, row by row). SWITCHED is set when a line applies.
void KDWNLV(int32_t npoints, std::string_view kind, std::string_view name, std::span<const float> matrices,
            bool& switched, float& angle, std::span<float> directions);

}  // namespace stress
