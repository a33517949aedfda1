// The segment list and the pieces of a member.

#include <algorithm>

#include "framecheck/geometry/geometry.h"

namespace framecheck {

namespace {

constexpr std::size_t kMaxEntries = 150;

// Relative start positions of PIECES over TOTAL, with the final 1.0.
void positions(MemberPieces& p, float total) {
  p.starts.clear();
  float before = 0.0f;
  for (float l : p.lengths) {
    p.starts.push_back(total > 0.0f ? before / total : 0.0f);
    before += l;
  }
  p.starts.push_back(1.0f);
}

}  // namespace

MemberPieces FGMSEG(std::span<const int32_t> con, std::span<const float> len) {
  MemberPieces p;
  const std::size_t n = std::min({con.size(), len.size(), kMaxEntries});
  float total = 0.0f;
  for (std::size_t k = 0; k < n; ++k) {
    if (!(len[k] > 0.0f)) continue;
    p.elements.push_back(con[k]);
    p.lengths.push_back(len[k]);
    p.entries.push_back(static_cast<int32_t>(k + 1));
    total += len[k];
  }
  positions(p, total);
  return p;
}

MemberPieces GTELEN(std::span<const int32_t> con, std::span<const float> len, PieceMode mode) {
  const MemberPieces segments = FGMSEG(con, len);
  if (mode == PieceMode::kBySegment) return segments;
  MemberPieces p;
  float total = 0.0f;
  // The comparison starts from element 0: leading entries of element 0
  // join no reported piece.
  int32_t previous = 0;
  for (std::size_t k = 0; k < segments.elements.size(); ++k) {
    total += segments.lengths[k];
    if (segments.elements[k] == previous) {
      if (!p.lengths.empty()) p.lengths.back() += segments.lengths[k];
      continue;
    }
    previous = segments.elements[k];
    p.elements.push_back(segments.elements[k]);
    p.lengths.push_back(segments.lengths[k]);
    p.entries.push_back(segments.entries[k]);
  }
  positions(p, total);
  return p;
}

}  // namespace framecheck
