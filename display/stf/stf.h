#pragma once
// Stress transfer functions at check points: the stress component table,
// the phase sweep that turns one complex stress vector into a principal,
// equivalent or component value or a phase angle, the matching of wave
// directions, and the writing of one transfer function as a plot series of
// a VTF file (KDVTFT).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace display {

// The 24 components: long name, short name, display name.
struct StfComponent {
  const char* longName;
  const char* shortName;
  const char* display;
};
std::span<const StfComponent> stfComponents();
// The number (1..24) of the component NAME (either upper-case name, any
// letter case, blanks around ignored); 25 when none matches.
int32_t stfComponentNumber(std::string_view name);

// One frequency's stress vector: six components xx, yy, zz, xy, zx, yz;
// real and imaginary parts interleaved when COMPLEX is 1, real parts only
// when it is 0.
struct StfVector {
  std::array<float, 12> v{};
  int32_t complex = 1;
};
// The value of component C (1..25) of the vector: 5..16 the stored parts,
// 1..3 the principal stresses at the phase where the largest principal
// stress peaks in magnitude, 4 the largest equivalent stress, 17..24 the
// governing phase in degrees in [0, 360); 25 gives 0.
float stfValue(const StfVector& s, int32_t c);

// The first wave direction (radians) within 0.1 degree of DEGREES: its
// number from 1, 0 when none.
int32_t stfDirection(std::span<const float> radians, float degrees);
// The abscissa of angular frequency OMEGA: code 0 itself, 1 the frequency
// OMEGA / 2 pi, 2 the period 2 pi / OMEGA (10000 when OMEGA is not above 0).
float stfAbscissa(float omega, int32_t code);
// The number of transfer functions a display asks for is within 1 to 10000.
bool stfCountAllowed(int64_t n);

// KDVTFT: one transfer function as a plot series on UNIT. OPEN MODE and
// BLOCK are passed to every call of an export (the first call after a new
// file with "NEW" and block 0); SOURCE 0 interface-file stresses, 1 an
// element's point, 2 a hotspot; SYSTEM 1 global. COMPONENT is normalised in
// place. Status 0.
void KDVTFT(std::string& openMode, int32_t unit, int32_t& block, int32_t source, int32_t element,
            std::string_view hotspot, int32_t system, std::string_view pointKind, int32_t point,
            std::string& component, float curveValue, std::string_view axis, int32_t count,
            std::span<const float> x, std::span<const float> y, int32_t& status);

}  // namespace display
