#pragma once
// Point location: which element of the current superelement holds a point
// given by its global coordinates, and the point's element coordinates
// there (KDSMEL), either in a given element or by a search over the
// elements of the member selection (KDNXEL), and the common report of a
// called routine's failure (KDSTAT).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stress {

// --- Status report of called routines ------------------------------------------------
// Issues the report as information when STATUS is not 0 (see the
// implementation for the four blocks). LABELS and VALUES hold one entry per
// label; NLABELS of them are used.
void KDSTAT(std::string_view called, std::string_view caller, std::string_view text1, std::string_view text2,
            std::span<const std::string_view> labels, std::span<const int32_t> values, int32_t nlabels,
            int32_t status);

// --- The member selection ----------------------------------------------------------------
// The walk over the member selection that KDNXEL follows. It gives the next
// member's record address (-1 at the end), the element's internal number
// and the member's number of result points, and returns 0, or 1 when no
// selection of members is defined. The member-selection module installs it;
// until then KDNXEL finds no selection.
using MemberWalk = std::function<int32_t(int32_t& record, int32_t& ielno, int32_t& result_points)>;
void set_member_walk(MemberWalk walk);
bool member_walk_installed();

// One member of a walk over a fixed list.
struct MemberEntry {
  int32_t record = -1;
  int32_t ielno = 0;
  int32_t result_points = 0;
};
// A walk over MEMBERS in their order (for a selection resolved beforehand).
MemberWalk member_list_walk(std::vector<MemberEntry> members);

// The member the walk gave last: its result-point count, which the run
// engine also reads.
struct CurrentMember {
  int32_t record = -1;
  int32_t result_points = 0;
};
const CurrentMember& current_member();

// Next element of the member selection: record address (-1 at the end),
// internal element number; status 0, or 1 when no selection is defined
// (warning "A Selection of Members is not defined.").
void KDNXEL(int32_t& record, int32_t& ielno, int32_t& status);

// The superelement index shown in the location's messages (field SUP.IDX of
// the first record of table SUP). The model database installs its reader;
// without one the index is 0.
void set_superelement_index_reader(std::function<int32_t()> reader);
bool superelement_index_reader_installed();

// --- Point location ----------------------------------------------------------------------
inline constexpr int32_t kClosestRecordSize = 14;

// Status of KDSMEL beside 0 (done):
// 1: the location failed (an element's data could not be read or was
//    refused; reported); the list holds what was found before;
// 2: more elements contain the point than the list holds; the first ones
//    are listed and the search went on (reported).
inline constexpr int32_t kLocationFailed = 1;
inline constexpr int32_t kLocationListFull = 2;

// LIST: entry 0 the count, entries 1.. external element numbers in the order
// found; its size bounds the entries written. Flags: 0, or -1 when set.
void KDSMEL(std::string_view name, double tol, const double point[3], int32_t ielno, int32_t& mode, int32_t isurf,
            std::span<int32_t> list, double located_coords[4], double input_coords[4], double located[3],
            double weights[8], double closest[kClosestRecordSize], int32_t& outside, int32_t& nonconv,
            int32_t& status);

}  // namespace stress
