#pragma once
// Stress transfer functions at check points: the stress component table,
// the phase sweep that turns one complex stress vector into a principal,
// equivalent or component value or a phase angle, the matching of wave
// directions, and the writing of one transfer function as a plot series of
// a VTF file (KDVTFT).
//
// This module uses fatigue/run, fatigue/selection and fatigue/stress (the
// check points and their stresses), display/vtf for the file,
// respdata/access, tabledb/, ui/ menus, base/ and platform/fortio.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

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

// A real in the "Pretty" form, left-adjusted, without blanks around.
std::string stfPretty(float value);

// The element check of the transfer functions: the shell's check of an
// element by its internal number, handed in at start-up (display code does
// not link the shell). Status 0, negative (reported), 7200 not a handled
// type, 7210 no such element, 7220 its card cannot be read.
using StfElementCheck = void (*)(int32_t internal, int32_t& external, int32_t& internalOut, int32_t& type,
                                 int32_t& family, int32_t& nodes, int32_t& dimension, int32_t& points,
                                 int32_t& status);
struct StfServices {
  StfElementCheck elementCheck = nullptr;
};
StfServices& stfServices();

// An element of the model by its external number, as the check gives it.
struct StfElement {
  int32_t external = 0, internal = 0, type = 0, family = 0, nodes = 0, dimension = 0, points = 0;
};
// Checks element EXTERNAL of the current superelement. Status 0; 1 after
// the message of a refusal; a negative status of the check itself.
int32_t stfElementCheck(int32_t external, StfElement& element);

// The wave data of the current superelement: directions (radians),
// angular frequencies and the result case of every frequency and direction
// ((direction - 1) * frequencies + frequency - 1).
struct StfWaveData {
  int32_t directions = 0, frequencies = 0;
  std::vector<float> angles, omega;
  std::vector<int32_t> resultCases;
};
// Status 0, 1 when there are no wave data (reported).
int32_t stfWaveData(StfWaveData& waves);

// KDDSTF: one stress transfer function, one value per wave frequency into
// ROW. ORIGIN 0 a stress point as stored, 1 a position of an element
// (POSITION 0 stress point, 1 surface, 2 corner, 3 middle plane, 4
// membrane), 2 a hotspot (HOT its record; POINT 1 the hotspot, 2 t/2, 3
// 3t/2). ELEMENT its external number. COMPONENT is given back in its
// display form; DIRECTION in degrees. Status 0, 1 after an error reported
// (the row is then not to be used), or a negative status of the element
// check.
void KDDSTF(int32_t origin, int32_t frame, int32_t position, int32_t element, int32_t hot, int32_t point,
            std::string& component, float direction, std::span<float> row, int32_t& status);

// KDDIST: the dialog "Stress Transfer Function" of the Display menu and
// the transfer functions it writes to a VTF file.
void KDDIST(std::string& action, int32_t& status);
// What KDDIST keeps for its dialog between commands.
struct StfDisplayState {
  int32_t origin = 1;         // 0 stress point as stored, 1 element position, 2 hotspot
  int32_t element = 0;        // external number of the last element checked
  bool newFile = true;        // the file status of the last accepted display
};
StfDisplayState& stfDisplayState();

}  // namespace display
