#pragma once
// The structural model in a 3-D display: members as solid bodies (round
// tubes, tapered tubes, extruded thin-walled sections) whose stations along
// the member follow one piecewise-linear law, and finite elements with their
// faces, edges and labels.

#include <cstdint>
#include <span>
#include <string>

namespace gdrawing {

// Round tube between two points: status 0, -1 a polygon was not recorded,
// -2 zero length, -3 radius zero or negative.
void DWDCYL(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            float radius, int32_t& status);
// Tapered round tube: radius R1 at the first point, R2 at the second.
void DWDTAP(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            float r1, float r2, int32_t& status);
// Extrusion of a thin-walled outline of Q segments: the first and second
// section coordinates at the start and end of each segment (2 x Q each) and
// the wall thickness of each. Status 0, -1 a polygon was not recorded, -2
// no segment of non-zero length.
void DWDEXT(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            std::span<const float, 3> orientation, int32_t q, std::span<const float> first,
            std::span<const float> second, std::span<const float> thickness, int32_t& status);
// The station law: mode 0 sets it up for LENGTH and SIZE; another mode
// evaluates the relative station T into a length.
void DWWFAC(int32_t mode, float length_or_t, float& size_or_result);

}  // namespace gdrawing
