// The global point of given element coordinates of an element of the model.
#include <array>
#include <string_view>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "fatigue/stress/mapping/element_cards.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/util/util.h"

namespace stress {

// Reads the element from its cards, then hands its coordinates to the mapping function of its
// type. The result is 0, 0, 0 with status 1 when the element data cannot be read.
void KDHXYZ(int32_t ielno, double coords[4], double xyz[3], int32_t& status) {
  status = 0;
  xyz[0] = xyz[1] = xyz[2] = 0.0;
  int32_t in = 0, iw = 0;
  base::STDUNI(2, in, iw);
  constexpr int32_t ipsw = 0;
  detail::ElementData e;
  // Prints the reason and also sets the status, so a branch can return straight after it. The
  // values are read from e at the time of the call.
  auto report = [&](const detail::CardResult& r, std::string_view text1, std::string_view text2) {
    static constexpr std::array<std::string_view, 3> kLabels = {"EXTERNAL ELEMENT NO.:", "INTERNAL ELEMENT NO.:",
                                                                "ELEMENT TYPE:"};
    const std::array<int32_t, 3> values = {e.external, ielno, e.type};
    KDSTAT(r.routine, "KDHXYZ", text1, text2, kLabels, values, 3, r.status);
    status = 1;
  };
  detail::CardResult r = detail::read_element_card(ielno, e);
  if (r.fault != detail::CardFault::kNone) return report(r, "Could not find element among the GELMNT1 records", "");
  r = detail::element_shape(e);
  // The coordinates are read only for a valid shape, because element_shape sets the node count
  // that the loop relies on.
  if (r.fault == detail::CardFault::kNone) r = detail::read_node_coordinates(e);
  if (r.fault != detail::CardFault::kNone) {
    status = 1;
    return;
  }
  // Family 2 is the shell family. Its thicknesses are needed by the mappings below, and its
  // eccentricities must be in the node coordinates before any mapping uses them.
  if (e.family == 2) {
    r = detail::read_shell_data(e);
    switch (r.fault) {
      case detail::CardFault::kNone: break;
      case detail::CardFault::kEccentricityRef:
        return report(r, "Program / Result Interface File problems when trying to",
                      "find possible nodal eccentricities in global model.");
      case detail::CardFault::kNoEccentricity:
        return report(r, "Could not find nodal eccentricities for shell element in", "global model.");
      default:
        return report(r, "Could not find nodal thicknesses for shell element in", "global model.");
    }
  }
  // The shell mappings for types 24, 25, 26 and 28 receive this status. The other mappings have no
  // such argument, so it stays 0 for them.
  int32_t st = 0;
  // These references name the caller's array, so a mapping function writes its result directly
  // into xyz.
  double& x = xyz[0];
  double& y = xyz[1];
  double& z = xyz[2];
  switch (e.type) {
    case 20: XYZ20(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], ielno, iw, ipsw); break;
    case 21: XYZ08(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], ielno, iw, ipsw); break;
    case 24: XYZ204(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], e.thickness, ielno, iw, ipsw, st); break;
    case 28: XYZ208(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], e.thickness, ielno, iw, ipsw, st); break;
    case 25:
      // This mapping takes a single thickness, that of the first node, where the other shell types
      // pass the whole array.
      XHZ03(coords[0], coords[1], coords[2], coords[3], e.x, e.y, e.z, e.thickness[0], x, y, z, ielno, true, iw, ipsw,
            st);
      break;
    case 26: XYZ206(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[3], e.thickness, ielno, iw, ipsw, st); break;
    case 30: XYZ15(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], coords[3], ielno, iw, ipsw); break;
    case 31: XYZ10(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], coords[3], ielno, iw, ipsw); break;
    case 32: XYZ06(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], coords[3], ielno, iw, ipsw); break;
    // Type 33 passes three coordinates, while type 31 also passes the fourth.
    case 33: XYZ04(x, y, z, e.x, e.y, e.z, coords[0], coords[1], coords[2], ielno, iw, ipsw); break;
    default: break;
  }
  // A mapping failure sets status 1 but does not reset xyz, so the caller must check the status
  // before using the point.
  if (st != 0) status = 1;
}

}  // namespace stress
