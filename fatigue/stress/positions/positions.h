#pragma once
// Where an element's fatigue results are reported (KDCPOS): its corner
// points, its stress points, the stress points moved to its surfaces
// (KDCOEX, KDSRFP) or the mid-plane points of a shell; and nodal results
// turned from a node's own system into the global system (TRNDIS).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/stress/records/records.h"

namespace stress {

// COORDS: one triple per position (room for every stress point); NODES the
// external node number of each corner; LIST the corners' local node numbers.
// Status 0, -1 no GELMNT1 card, or the card interface's status (reported
// where the reading of the stress points fails).
void KDCPOS(int32_t ielno, std::string_view kind, int32_t face, std::string_view refsys,
            std::span<std::array<float, 3>> coords, std::span<int32_t> nodes, int32_t list[10], int32_t& ncorners,
            int32_t& status);
// Stress points of the grid DEF moved to the surfaces ("SURF-PNT").
void KDCOEX(int32_t ielno, int32_t type, std::string_view kind, int32_t face, const StressPointDefinition& def,
            std::span<std::array<float, 3>> coords, int32_t& status);
void KDSRFP(int32_t type, int32_t face, const StressPointDefinition& def, const double m[4],
            std::span<std::array<float, 3>> coords, int32_t& status);

// Values of node NODE (N degree-of-freedom CODES 1..6, real or complex
// pairs) into the global system. Status 0, or non-zero when a card cannot
// be read (reported; the values are left as they are).
void TRNDIS(int32_t node, int32_t complex, std::span<const int32_t> codes, int32_t n, std::span<float> values,
            int32_t& status);

}  // namespace stress
