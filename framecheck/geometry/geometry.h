#pragma once
// Member geometry of the frame model: the segment list of a member and its
// pieces by segment or by element, with their relative start positions.
//
// This module uses respdata/ (access, directory switch, tables), iface/cards,
// tabledb/ and base/msg; nothing else of framecheck/.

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

#include <array>
#include <string>
#include <string_view>

namespace framecheck {

// --- Member records of the model database ------------------------------------------
// The end eccentricities of member MEMBER (MEM record): ENDS holds the
// vector of end 1 then that of end 2. Zero unless "ECCENTRICITY USED" is
// 1; an end whose number has no ECC record stays zero. Status -1 for the
// address -1.
void FGMECC(int32_t member, std::array<float, 6>& ends, int32_t& status);

// The segment list of MEM record MEMBER from its MEM.CON and MEM.LEN.
void FGMSEG(int32_t member, MemberPieces& pieces);

// The pieces of MEM record MEMBER: "BY-SEG", "BY-ELE", or "BY-ADR" (the
// element list with each item the MEM record named after the element's
// external number, "_" and the number or the number alone, right-adjusted
// in 8; -1 when there is none). Another mode is a fatal error.
void GTELEN(int32_t member, std::string_view mode, MemberPieces& pieces);

// The MEM record that stands for the element of external number EXTERNAL
// in the current directory, as "BY-ADR" finds it; -1 when there is none.
int32_t member_of_element(int32_t external);

// The external number of the element of internal number INTERNAL (its
// "GELMNT1" card); -1 and status -1 with a message when there is none.
void GTEEXT(int32_t internal, int32_t& external, int32_t& status);

// Section type and geometry ("GEO"; the properties for "GBEAMG"), type and
// properties ("PRO") of a SEC record, or "ELASTIC" and the properties of a
// MAT record ("MAT"), in database directory DIRECTORY. Another mode is a
// fatal error.
void FGTMRM(std::string_view mode, int32_t record, int32_t directory, std::string& type, std::vector<float>& values,
            int32_t& count);

// --- Displacements along beam elements ------------------------------------------------
// Shape values at local coordinate XI of a beam of length LENGTH: axial
// (1 - c, c) with c = (xi + 1) / 2; lateral values of end 1 translation,
// end 1 rotation, end 2 translation, end 2 rotation (linear for a kind
// beginning "RIG", cubic otherwise) and their slopes along the beam; a kind
// beginning "REL" leaves out the chord part and the axial values.
struct BeamShape {
  std::array<float, 2> axial{};
  std::array<float, 4> lateral{};
  std::array<float, 4> slope{};
};
void FWBSHP(float xi, float length, std::string_view kind, BeamShape& shape);

// The displacement at the shape's point from the end values in local axes
// (translation and rotation of end 1, then of end 2): OUT holds u, v, w,
// the twist and the rotations about y and z.
void FWBMUL(std::span<const float, 12> ends, const BeamShape& shape, std::array<float, 6>& out);

// Displacements between two nodes at XI: NODES holds the six static values
// of node A then node B, COMPLEX_NODES the twelve (six real, six imaginary)
// of each. In "GLOBAL" the values are global and are interpolated in the
// member's axes from COSINES (values 1 to 3 its x axis, 4 to 6 its y axis,
// 7 to 9 its z axis); without usable axes each component is interpolated
// linearly.
void FWBTRA(std::string_view system, std::string_view kind, float xi, float length, std::span<const float, 12> cosines,
            std::span<const float, 12> nodes, std::span<const float, 24> complex_nodes, bool complex,
            std::array<float, 6>& values, std::array<float, 12>& complex_values);

// The displacements of internal node NODE for the load case of RES record
// LOAD_CASE (directory 1): six static values, or for a complex load case
// six real and six imaginary parts, from the results file's "RVNODDIS"
// card of the case and node. COMPLEX is set for a complex load case.
// Status 0, -1 no usable load case, -2 a load combination, -3 no card.
void FCLCMB(int32_t node, int32_t load_case, int32_t selector, std::array<float, 6>& values,
            std::array<float, 12>& complex_values, bool& complex, int32_t& status);

// One point on an element of a member: element number (below 1 oriented
// against the member), element length and local coordinate.
struct ElementPoint {
  int32_t element = 0;
  float length = 0.0f;
  float xi = 0.0f;
};
// Displacements at the points for the load case: six static values per
// point and, for a complex load case, twelve complex values per point.
// Status 0; -1 for no load case or an element card that cannot be read
// (reported; the remaining points keep zero values); FCLCMB's status when
// a node's values cannot be had.
void FWMDSP(std::span<const ElementPoint> points, int32_t load_case, int32_t selector, std::string_view system,
            std::string_view kind, std::span<const float, 12> cosines, bool& complex, std::vector<float>& values,
            std::vector<float>& complex_values, int32_t& status);

// Extremes over all nodes of the load case's displacements: twelve values
// (six components or six real parts, then six imaginary parts), the
// resultant translation and the resultant of the imaginary translations.
// KIND "MIN", "MAX" or "MAX-ABS". Computed once per load case and kept in
// table XTR. Status 0, 1 when fewer than 14 values were asked for, -1 when
// the load case has no nodal displacements.
void GETXTR(int32_t load_case, std::string_view mode, std::string_view kind, int32_t wanted, std::span<float> values,
            int32_t& count, int32_t& status);

// Defines the table XTR (load-case extremes) in the current directory.
void define_extremes_table();

}  // namespace framecheck
