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

// Up to two label lines (30 characters) for one index (0 the centroid, 1 to
// 30 the nodes) of the element ID, written by the next DWDELE of it.
void DWSELT(int32_t id, int32_t index, int32_t n, std::span<const std::string> texts);
// One element of TYPE with its nodes (x, y, z per node in COORDS, given
// back shrunk) and node identifiers; LINE_WIDTH, when above 0, is the width
// of a line element. Status 0, -1 a face could not be drawn, -2 no 3-D
// display is being drawn.
void DWDELE(int32_t id, int32_t nnid, std::span<const int32_t> nids, std::span<float> coords, int32_t type,
            int32_t& status, float line_width = -1.0f);
// One element face (as DWDPOL), split as hidden display needs; status -1 for
// a face of other than 3, 4, 6 or 8 nodes under hidden display.
void DWDHPL(int32_t id, int32_t nvid, std::span<const int32_t> vids, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, int32_t n, int32_t fill, int32_t& status);

}  // namespace gdrawing
