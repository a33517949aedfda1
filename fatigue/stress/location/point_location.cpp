// Point location: the element of the current superelement that holds a
// point, and the point's element coordinates in it.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "fatigue/stress/mapping/element_cards.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/msg/message.h"
#include "base/util/util.h"

namespace stress {
namespace {

// Holds the optional callback that supplies the superelement index. KDSMEL uses the index in its
// messages and not in the location itself.
struct LocationHooks {
  std::function<int32_t()> superelement_index;
};

LocationHooks& locationHooks() {
  static LocationHooks h;
  return h;
}

// These types are the ones for which KDHXYZ has a mapping case, so a new element type has to be
// added in both places.
bool handled(int32_t type) {
  static constexpr int32_t kTypes[] = {20, 21, 24, 25, 26, 28, 30, 31, 32, 33};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Removes rounding noise around zero: -3.0e-7 becomes 0.0, while 2.0e-6 is kept.
double zero_small(double v) { return std::fabs(v) < 1.0e-6 ? 0.0 : v; }

// kNotInside and kUnhandled let a search go on, kFailed ends it. In single-element mode kUnhandled
// is what starts the search.
enum class Visit { kInside, kNotInside, kUnhandled, kFailed };

}  // namespace

void set_superelement_index_reader(std::function<int32_t()> reader) {
  locationHooks().superelement_index = std::move(reader);
}
bool superelement_index_reader_installed() { return static_cast<bool>(locationHooks().superelement_index); }

// With mode 1 the element ielno is tried alone; otherwise, or when its type is not handled, the
// elements delivered by KDNXEL are tried in turn. Both paths go through the visit lambda, which
// fills the outputs. The weights are computed in single-element mode only, and a point that lies
// in no element is not an error: status stays 0 and list[0] stays 0.
void KDSMEL(std::string_view name, double tol, const double point[3], int32_t ielno, int32_t& mode, int32_t isurf,
            std::span<int32_t> list, double located_coords[4], double input_coords[4], double located[3],
            double weights[8], double closest[kClosestRecordSize], int32_t& outside, int32_t& nonconv,
            int32_t& status) {
  status = 0;
  outside = 0;
  nonconv = 0;
  if (!list.empty()) list[0] = 0;
  // Slot 0 of the list holds the count, so a span of 11 has room for 10 element numbers. An empty
  // span gives capacity 0 and is never written.
  const int32_t capacity = list.empty() ? 0 : static_cast<int32_t>(list.size()) - 1;
  int32_t count = 0;
  bool list_full_reported = false;
  // The smallest distance so far, shared by all visits of this call. An element has to come nearer
  // than this start value to be recorded in closest.
  double best = 1.0e8;
  ISOINI();
  const double p[3] = {point[0], point[1], point[2]};
  int32_t in = 0, iw = 0;
  base::STDUNI(2, in, iw);
  constexpr int32_t ipsw = 0;
  const auto& index_reader = locationHooks().superelement_index;
  const int32_t isup = index_reader ? index_reader() : 0;
  const double eps = ISOCON(33);

  // One buffer serves every visit. The lambdas hold it by reference, so a message shows the
  // element read last.
  detail::ElementData e;
  auto labelled = [&](const detail::CardResult& r, std::string_view text1, std::string_view text2) {
    static constexpr std::array<std::string_view, 4> kLabels = {
        "EXTERNAL ELEMENT NO.:", "INTERNAL ELEMENT NO.:", "ELEMENT TYPE:",
        "SUPERELEMENT REF. TO SUPEREL. IN GLOB. MODEL.:"};
    const std::array<int32_t, 4> values = {e.external, e.internal, e.type, isup};
    KDSTAT(r.routine, "KDSMEL", text1, text2, kLabels, values, 4, r.status);
  };

  // Locates the point in one element; reports and fails when its data
  // cannot be used.
  auto visit = [&](int32_t iel) -> Visit {
    detail::CardResult r = detail::read_element_card(iel, e);
    if (r.fault != detail::CardFault::kNone) {
      base::MSGPUT("ERROR: Could not find element definition");
      base::MSGPUT("       Superelement: $$$$$$, Ext.Element: $$$$$$");
      base::MSGFIN(isup);
      // The external number comes from the card that could not be read, so 0 is printed in its
      // place.
      base::MSGFIN(0);
      base::MSGPUT("       Internal Element no.: $$$$$$");
      base::MSGFIN(iel);
      base::MSGUSE(2);
      return Visit::kFailed;
    }
    // The type is tested before the shape and node cards are read, so an unhandled element is
    // passed over without a message from here.
    if (!handled(e.type)) return Visit::kUnhandled;
    r = detail::element_shape(e);
    switch (r.fault) {
      case detail::CardFault::kNone: break;
      case detail::CardFault::kNoFamily: {
        static constexpr std::array<std::string_view, 4> kLabels = {"External Element no.:", "Internal Element no.:",
                                                                    "Element type:", "Super element:"};
        const std::array<int32_t, 4> values = {e.external, e.internal, e.type, isup};
        KDSTAT(r.routine, "KDSMEL", "Element class not found for element in global model", "", kLabels, values, 4,
               r.status);
        return Visit::kFailed;
      }
      case detail::CardFault::kTooManyNodes:
        base::MSGPUT("RN to small: $$$$$, required size $$$$$");
        base::MSGFIN(detail::kMaxElementNodes);
        base::MSGFIN(r.value);
        base::MSGUSE(2);
        return Visit::kFailed;
      default:
        labelled(r, "Element definition in global model holds fewer node", "numbers than its element type has.");
        return Visit::kFailed;
    }
    // The node count set by element_shape bounds this loop over the nodes, so the shape has to
    // come first.
    r = detail::read_node_coordinates(e);
    if (r.fault != detail::CardFault::kNone) {
      labelled(r, "Could not find nodal coordinates for element in", "global model.");
      return Visit::kFailed;
    }
    const bool shell = e.family == 2;
    if (shell) {
      // This also adds the eccentricities to the node coordinates, so it has to follow the
      // coordinate read and precede the bounding box.
      r = detail::read_shell_data(e);
      switch (r.fault) {
        case detail::CardFault::kNone: break;
        case detail::CardFault::kEccentricityRef:
          labelled(r, "Program / Result Interface File problems when trying to",
                   "find possible nodal eccentricities in global model.");
          return Visit::kFailed;
        case detail::CardFault::kNoEccentricity:
          labelled(r, "Could not find nodal eccentricities for shell element in", "global model.");
          return Visit::kFailed;
        default:
          labelled(r, "Could not find nodal thicknesses for shell element in", "global model.");
          return Visit::kFailed;
      }
    }
    // Bounding box, enlarged by half its extent on each side.
    const double big = static_cast<double>(1.0e30f);
    double lo[3] = {big, big, big}, hi[3] = {-big, -big, -big};
    const double* c[3] = {e.x, e.y, e.z};
    for (int32_t k = 0; k < e.nodes; ++k) {
      // The full thickness is added on both sides of a shell node. A flat shell at z = 0 with
      // thickness 0.2 spans -0.2 to 0.2, an extent of 0.4, and after the enlargement accepts z
      // from -0.4 to 0.4. Without it a flat element would have no depth and would reject points
      // just off its plane.
      const double t = shell ? e.thickness[k] : 0.0;
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], c[a][k] - t);
        hi[a] = std::max(hi[a], c[a][k] + t);
      }
    }
    double diagonal = 0.0;
    bool in_box = true;
    for (int a = 0; a < 3; ++a) {
      const double extent = hi[a] - lo[a];
      diagonal += extent * extent;
      if (p[a] < lo[a] - extent / 2 || p[a] > hi[a] + extent / 2) in_box = false;
    }
    // The diagonal is that of the box before the enlargement; it scales the tolerance below.
    diagonal = std::sqrt(diagonal);
    // The box saves the costly location for distant elements. A negative isurf skips this filter,
    // so every handled element then reaches the locator.
    if (!(isurf < 0 || in_box)) return Visit::kNotInside;

    // xp starts as the given point and comes back as the located position, while p keeps the
    // original for the distance.
    double s[3] = {0, 0, 0}, xp[3] = {p[0], p[1], p[2]}, first[4] = {0, 0, 0, 0};
    int32_t st = 0;
    if (shell)
      XHZ230(s[0], s[1], s[2], xp, isurf, e.x, e.y, e.z, e.thickness, p[0], p[1], p[2], eps, tol, name, e.type,
             e.internal, e.nodes, iw, ipsw, nonconv, first, outside, st);
    else
      XHZ330(s[0], s[1], s[2], xp, isurf, e.x, e.y, e.z, p[0], p[1], p[2], eps, tol, name, e.type, e.internal,
             e.nodes, iw, ipsw, first, outside, nonconv, st);
    // A locator that gave up moving the point after its restarts still
    // delivers a position on the element; any other status skips it.
    if ((st != 0 && st != kRestartsExhausted) || nonconv != 0) return Visit::kNotInside;

    // The output arrays are written from here on, so an element rejected earlier leaves them
    // alone. In a search each further located element overwrites them; the nearest one is kept in
    // closest.
    for (int k = 0; k < 4; ++k) input_coords[k] = zero_small(first[k]);
    const double factor = shell ? static_cast<double>(1.41421f) : static_cast<double>(1.73205f);
    // Turns the length tolerance into one for element coordinates by relating it to the element
    // size. With tol 0.01 and diagonal 2, a shell gets 0.01 * 1.41421 / 2, about 0.0071. A zero
    // diagonal would divide by zero, so tol is then used as it is.
    const double partol = diagonal > 0 ? tol * factor / diagonal : tol;
    // A negative isurf tests the coordinates of the point as given, other values those of the
    // located position.
    const double* tested = isurf < 0 ? input_coords : s;
    int32_t match = 0, cst = 0;
    CHCK30(match, tested[0], tested[1], tested[2], partol, e.type, e.internal, iw, ipsw, cst);
    // The fourth coordinate is the one that brings the sum to 1. For type 31 with 0.2, 0.3 and 0.1
    // it is 0.4; the types outside this test leave the third coordinate out of the sum.
    const double fourth = (e.type == 31 || e.type == 33) ? 1 - s[0] - s[1] - s[2] : 1 - s[0] - s[1];
    for (int k = 0; k < 3; ++k) located_coords[k] = zero_small(s[k]);
    located_coords[3] = zero_small(fourth);
    for (int k = 0; k < 3; ++k) located[k] = xp[k];
    const double distance =
        std::sqrt((p[0] - xp[0]) * (p[0] - xp[0]) + (p[1] - xp[1]) * (p[1] - xp[1]) + (p[2] - xp[2]) * (p[2] - xp[2]));
    // Done before the match test, so closest is also filled when no element contains the point. On
    // equal distances the element visited first stays. The record holds the external number, the
    // distance, three position values, four located and four input coordinates, and the type.
    if (distance < best) {
      best = distance;
      closest[0] = e.external;
      closest[1] = distance;
      for (int k = 0; k < 3; ++k) closest[2 + k] = xp[k];
      for (int k = 0; k < 4; ++k) closest[5 + k] = located_coords[k];
      for (int k = 0; k < 4; ++k) closest[9 + k] = input_coords[k];
      closest[13] = e.type;
    }
    if (match == 0) return Visit::kNotInside;
    if (count < capacity) {
      list[static_cast<std::size_t>(++count)] = e.external;
      list[0] = count;
    } else {
      // A full list does not stop the search, so closest can still improve. The status stays set,
      // but the message comes once per call.
      status = kLocationListFull;
      if (!list_full_reported) {
        base::MSGPUT("More than $$$$$ elements contain the point; the first $$$$$ are listed.");
        base::MSGFIN(capacity);
        base::MSGFIN(capacity);
        base::MSGUSE(1);
        list_full_reported = true;
      }
    }
    return Visit::kInside;
  };

  if (mode == 1) {
    const Visit v = visit(ielno);
    if (v == Visit::kFailed) {
      status = kLocationFailed;
      return;
    }
    if (v != Visit::kUnhandled) {
      // Weights need a point inside the element, and isurf -1 asks for none.
      if (v == Visit::kInside && isurf != -1) KDCRNW(e.type, located_coords, weights);
      return;
    }
    base::MSGPUT("* Selected element is an element type not supported by KELDAR.");
    base::MSGPUT("  Element number: $$$$$,  Element type: $$$");
    base::MSGFIN(e.external);
    base::MSGFIN(e.type);
    base::MSGPUT("  A search for elements containing the point is started.");
    base::MSGUSE(0);
    // Tells the caller that a search replaced the single-element request.
    mode = 0;
  }
  // The search visits every element of the member selection once, in its
  // order; only a failure ends it early.
  for (;;) {
    int32_t record = -1, iel = 0, walk_status = 0;
    KDNXEL(record, iel, walk_status);
    // A negative record marks the end of the selection.
    if (walk_status != 0 || record < 0) return;
    if (visit(iel) == Visit::kFailed) {
      status = kLocationFailed;
      return;
    }
  }
}

}  // namespace stress
