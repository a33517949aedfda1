#pragma once
// The data of one element of the model as the point location and the
// mapping from element coordinates read it from the interface-file cards:
// its GELMNT1 card, the GCOORD card of each node, and for shells the nodal
// thicknesses (GELTH through the element's geometry references) and the
// nodal eccentricities (GECCEN through its eccentricity references), which
// are added to the node coordinates. Every count read from a card is checked
// against the words the card holds and the room here before it is used.
#include <cstdint>
#include <string>

namespace stress::detail {

inline constexpr int32_t kMaxElementNodes = 27;

struct ElementData {
  int32_t internal = 0, external = 0, type = 0, family = 0, nodes = 0;
  int32_t node[kMaxElementNodes] = {};
  double x[kMaxElementNodes] = {}, y[kMaxElementNodes] = {}, z[kMaxElementNodes] = {};
  double thickness[kMaxElementNodes] = {};
  double ecc[kMaxElementNodes][3] = {};
};

enum class CardFault {
  kNone,
  kNoElement,        // GELMNT1 missing
  kNoFamily,         // the type has no family or node count
  kTooManyNodes,     // more nodes than the room here
  kShortElement,     // GELMNT1 holds fewer node numbers than the type has
  kNoCoordinates,    // a GCOORD card missing or short
  kNoThickness,      // geometry reference lookup failed, none given, or GELTH missing
  kEccentricityRef,  // eccentricity reference lookup failed
  kNoEccentricity,   // GECCEN missing
};

struct CardResult {
  CardFault fault = CardFault::kNone;
  int32_t status = 0;      // status of the call that failed
  std::string routine;     // the call that failed
  int32_t value = 0;       // node, reference or count concerned
};

// GELMNT1: external number, type, node numbers (rounded).
CardResult read_element_card(int32_t internal, ElementData& e);
// Family and node count of the type; needs the card read first.
CardResult element_shape(ElementData& e);
// GCOORD of every node.
CardResult read_node_coordinates(ElementData& e);
// Thicknesses and eccentricities of a shell element.
CardResult read_shell_data(ElementData& e);

}  // namespace stress::detail
