#pragma once
// Member geometry of the frame model: the segment list of a member and its
// pieces by segment or by element, with their relative start positions.

#include <cstdint>
#include <span>
#include <vector>

namespace framecheck {

// The pieces of a member: element number (below 1: oriented from end 2 to
// end 1), length and the 1-based entry of the piece's first entry in the
// member's element and length lists; STARTS holds count + 1 positions
// relative to the sum of all positive lengths, the last 1.0.
struct MemberPieces {
  std::vector<int32_t> elements;
  std::vector<float> lengths;
  std::vector<int32_t> entries;
  std::vector<float> starts{1.0f};
};

// The segment list of a member from its element numbers CON and lengths
// LEN (up to 150 entries; entries of length 0 or less are left out).
MemberPieces FGMSEG(std::span<const int32_t> con, std::span<const float> len);

enum class PieceMode { kBySegment, kByElement };
// The pieces by segment (the segment list) or by element (consecutive
// entries of one element joined, the lengths summed).
MemberPieces GTELEN(std::span<const int32_t> con, std::span<const float> len, PieceMode mode);

}  // namespace framecheck
