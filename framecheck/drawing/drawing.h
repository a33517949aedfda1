#pragma once
// Drawing services of the frame code check: the finite-element model of the
// current superelement from the results interface file, the displaced-shape
// option of the model and member displays, colour coding by value levels,
// the joint marker, line elements drawn wide, and the plate outlines of beam
// sections.
//
// This module uses framecheck/define and framecheck/geometry, graphics/
// (drawing, kernel), respdata/ (access, directory switch, members),
// iface/cards, tabledb/ and base/.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framecheck {

// --- Model display -------------------------------------------------------------
// Draws the elements of the current results interface file into the display
// being drawn: element labels (external number) and node labels on request,
// hidden display when PRESENTATION begins with "H" or "O". Elements whose
// cards cannot be read, or whose node count exceeds what a card or the
// drawing can hold, are skipped; the first element that cannot be drawn ends
// the drawing with the prepared message box. STATUS is set to 0. Each
// element is drawn under the MEM record of its member (as GTELEN "BY-ADR"
// finds it; 0 when it has none) while the current directory has a member
// table, so that a pick names the member; else under its internal number.
void FWFEMD(std::string_view presentation, float resolution, bool element_labels, bool node_labels,
            int32_t& status);

// Largest absolute nodal displacements of a load case (record address): the
// 14 values of the "N-DISP" "MAX-ABS" extremes; false when not available.
using DisplacementExtremes = std::function<bool(int32_t load_case, std::array<float, 14>& values)>;
// Installs the source of the load-case extremes that a relative scale needs;
// an empty function puts back the default, GETXTR "N-DISP" "MAX-ABS".
void set_displacement_extremes(DisplacementExtremes source);

struct ShapeOption {
  int32_t code = 0;        // 0 undisplaced, 1/2 rigid, 3/4 total (2, 4 with the undisplaced)
  int32_t load_case = -1;  // RES record address, -1 none
};
struct ScaleAndPhase {
  float scale = 0.0f;
  float phase = 0.0f;
};
// Turns the displaced-shape options into the shape option and the scale
// and phase of the member drawing. Status 0 done, -1 illegal shape text,
// -2 load case missing or blank (shape 0, no load case).
void GTCSHP(std::string_view shape, std::string_view load_case, std::string_view scale_kind, float model_size,
            float scale, float phase, std::string_view displacement_kind, ShapeOption& option,
            ScaleAndPhase& scale_phase, int32_t& status);

// --- Colour coding, joint marker, wide elements ------------------------------------
struct ColourCoding {
  int32_t coding = 0;
  int32_t levels = 9;
  int32_t value_labels = 1;
  int32_t legend = 1;
  std::array<std::string, 9> colours{};
  std::array<float, 8> limits{};
  float line_width = 3.0f;
};
// "GET" reads the colour-coding settings into CODING (the rest only while
// coding is on); any other action picks the colour of VALUE by the level
// limits into COLOUR (20 characters) and, when SET_LINE is 1, makes it the
// "Line" colour of the display.
void FWCOLC(std::string_view action, float value, ColourCoding& coding, int32_t set_line, std::string& colour);

// A joint marker "o" at the point while a 3-D drawing is open.
void FWJMRK(std::span<const float, 3> point);

// DWDELE with WIDTH as the line width of line elements.
void FWDELW(int32_t id, int32_t nnid, std::span<const int32_t> nids, std::span<float> coords, int32_t type,
            float width, int32_t& status);

// --- Picking --------------------------------------------------------------------------
// The object under the pick input of the drawing library (the drawing id of
// a member or element): 1 with it in IDS[0], or 0. The default pick source
// of the member pick.
int32_t drawing_pick(int32_t x, int32_t y, std::span<int32_t> ids);

// --- Section outlines ----------------------------------------------------------------
// The plate outline of a beam section about its centroid: plate i from
// (y[2i], z[2i]) to (y[2i+1], z[2i+1]) of thickness t[i]. Status -1 and no
// plates for a type without an outline.
struct SectionOutline {
  std::vector<float> y, z, t;
  int32_t plates() const { return static_cast<int32_t>(t.size()); }
};
void FWSOUT(std::string_view type, std::span<const float> geometry, float length, SectionOutline& outline,
            int32_t& status);

// --- Displaced beam segments -----------------------------------------------------------
// Draws a segment from (x[0], y[0], z[0]) to (x[1], y[1], z[1]) moved by
// its end displacements ENDS (translation and rotation of end 1, then of
// end 2, global, already scaled): a faceted tube of RADIUS1 (tapered to
// RADIUS2 when that is positive) or, for RADIUS1 not positive, the plates
// of OUTLINE oriented by SECTION_VECTOR, in stations along the segment
// whose number follows the segment's size in the display window and
// FINENESS. An outline without plates is drawn as its displaced centre
// line. Nothing is drawn for a segment of no length. XI holds the local
// coordinates of the two ends in their element (-1 at its first node, +1
// at its second), along which the end displacements are interpolated.
// Status 0, or -1 when a polygon or line could not be drawn.
void FWDBED(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            std::span<const float, 3> section_vector, float radius1, float radius2, const SectionOutline& outline,
            std::string_view kind, std::span<const float, 2> xi, std::span<const float, 12> ends, float fineness,
            int32_t& status);

// --- Member drawing ------------------------------------------------------------------
// The options of one member's drawing.
struct MemberDrawing {
  int32_t mode = 1;                         // 2 solid, any other value lines
  std::array<int32_t, 3> member_labels{};   // member name, section, material of each segment
  std::array<int32_t, 5> joint_options{};   // 1st joint names at the ends, 5th joint markers
  std::array<int32_t, 3> text_options{};    // caller's text at the centre, end 1, end 2
  std::array<std::string, 3> texts;         // centre, end 1, end 2
  std::array<std::string, 6> colours;       // member, displaced, end pieces, displaced end pieces, tapers
  ShapeOption shape;
  ScaleAndPhase scale;
  float fineness = 0.0f;                    // tube fineness of displaced solids
  int32_t orientation = 0;                  // a short line along the section vector
  float model_size = 0.0f;
};
// Draws MEM record MEMBER into the 3-D display being drawn: as lines (one
// element, or one per segment with section or material labels) or solid
// (tubes and extruded outlines per segment), labelled, colour-coded by
// VALUES at POSITIONS (relative, ascending; at most 300) with value labels
// by VALUE_OPTION (0 none, 1 at or above limit 1, 2 at or below it, 3
// between limits 1 and 2; 4 to 6 the same in the minimum form, given back
// less 3 when the plain line drawing runs), and in the displaced shape of
// the shape option's load case. LIMITS holds limits 1 and 2. Status 0; -1
// illegal member address, -2 illegal joint address, -3 a drawing call
// failed, -4 the displacements of an element could not be had (the
// drawing went on).
void DSPMEM(int32_t member, const MemberDrawing& options, int32_t& value_option, std::span<const float> positions,
            std::span<const float> values, std::array<float, 2> limits, int32_t& status);

// --- Selection display -------------------------------------------------------------------
// The member display that the member and element selections draw into:
// all zero until a member-display command establishes it.
struct MemberDisplayState {
  float scale = 0.0f, phase = 0.0f;
  int32_t mode = 0;
  ShapeOption shape{0, 0};
  int32_t suppress = 0;
  int32_t established = 0;
  int32_t drawing_begun = 0;
  int32_t display_begun = 0;
  std::array<int32_t, 3> member_labels{}, joint_labels{}, text_options{};
};
MemberDisplayState& memberDisplayState();

// Shows the effect of a selection ACTION ("Include", "Only", "Exclude") on
// MEM record MEMBER in the member display "FCDISP": included members in
// green, excluded ones drawn over in the background colour. Nothing while
// the display is not established, suppressed or solid. Status 0, 1 when
// the drawing or the display could not be begun.
void FSMDIS(std::string_view action, int32_t member, int32_t& status);

// Connects FSMDIS to the member and element selections.
void install_selection_display();

namespace detail {
// The stations along a displaced segment and the facets of its tube
// (FACETS 0 for an outline) for its LENGTH, the radii (RADIUS1 not positive:
// an outline of reference size SIZE), the fineness and the window's
// diagonal. A window or size of no extent gives the fewest of both.
struct Divisions {
  int32_t stations = 8, facets = 0;
};
Divisions segment_divisions(double length, float radius1, float radius2, double size, float fineness, double window);
}  // namespace detail

}  // namespace framecheck
