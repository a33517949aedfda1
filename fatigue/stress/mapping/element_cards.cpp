// Reading one element of the model from the interface-file cards.
#include "fatigue/stress/mapping/element_cards.h"

#include <algorithm>
#include <vector>

#include "base/element_types/element_types.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"

namespace stress::detail {
namespace {

constexpr int32_t kElementWords = 1100;
constexpr int32_t kSmallCardWords = 50;
constexpr int32_t kMaxReferences = 8;

// Cards hold whole numbers as floats. The clamp keeps the narrowing to 32 bits within range.
int32_t rounded(float v) { return static_cast<int32_t>(std::clamp<int64_t>(iface::nint(v), INT32_MIN, INT32_MAX)); }

// Reads card NAME with one key into BUFFER; NW the words delivered.
int32_t read_card(const char* name, int32_t key, std::vector<float>& buffer, int32_t& nw) {
  const int32_t keys[1] = {key};
  int32_t st = 0;
  nw = 0;
  iface::GRES73(name, nw, keys, 1, buffer, static_cast<int32_t>(buffer.size()), st);
  // Bounds the word count by the buffer, so a caller that has checked an index against nw can read
  // it.
  nw = std::min<int32_t>(nw, static_cast<int32_t>(buffer.size()));
  return st;
}

}  // namespace

CardResult read_element_card(int32_t internal, ElementData& e) {
  // Clears what an earlier element left, since KDSMEL reuses one ElementData for its whole search.
  e = ElementData{};
  e.internal = internal;
  std::vector<float> b(kElementWords, 0.0f);
  int32_t nw = 0;
  const int32_t st = read_card("GELMNT1", internal, b, nw);
  // The type is in b[3], so at least four words are needed. A short card read with status 0 is
  // given -1, because KDSTAT prints nothing for status 0.
  if (st != 0 || nw < 4) return {CardFault::kNoElement, st != 0 ? st : -1, "GRES73", internal};
  e.external = rounded(b[1]);
  e.type = rounded(b[3]);
  // The node numbers are taken once the node count is known.
  for (int32_t k = 0; k < kMaxElementNodes && 5 + k < nw; ++k) e.node[k] = rounded(b[static_cast<std::size_t>(5 + k)]);
  // Remember how many node words the card holds (at most the room here).
  e.nodes = std::max<int32_t>(0, std::min<int32_t>(nw - 5, kMaxElementNodes + 1));
  return {};
}

CardResult element_shape(ElementData& e) {
  // Until this point nodes holds the number of node words on the card, up to 28, one more than the
  // arrays hold. It is replaced below by the count of the type, so loops over nodes must wait for
  // this function to succeed.
  const int32_t on_card = e.nodes;
  int32_t st = 0;
  base::ELBCLS(e.type, e.family, st);
  if (st != 0) return {CardFault::kNoFamily, st, "ELBCLS", e.type};
  int32_t n = 0;
  base::ELBNNE(e.type, n, st);
  if (st != 0 || n < 1) return {CardFault::kNoFamily, st != 0 ? st : -1, "ELBNNE", e.type};
  if (n > kMaxElementNodes) return {CardFault::kTooManyNodes, -1, "ELBNNE", n};
  // Node numbers start at word 5, so a card of 23 words holds 18 and is too short for a 20-node
  // type. Surplus numbers are ignored.
  if (on_card < n) return {CardFault::kShortElement, -1, "GRES73", n};
  e.nodes = n;
  return {};
}

CardResult read_node_coordinates(ElementData& e) {
  std::vector<float> b(kSmallCardWords, 0.0f);
  for (int32_t k = 0; k < e.nodes; ++k) {
    int32_t nw = 0;
    const int32_t st = read_card("GCOORD", e.node[k], b, nw);
    // Words 2 to 4 are the coordinates, hence the minimum of five. The first bad node ends the
    // read, with earlier nodes already stored.
    if (st != 0 || nw < 5) return {CardFault::kNoCoordinates, st != 0 ? st : -1, "GRES73", e.node[k]};
    e.x[k] = b[2];
    e.y[k] = b[3];
    e.z[k] = b[4];
  }
  return {};
}

// Call this once after read_node_coordinates: the eccentricities are added to the coordinates, so
// a second call would add them twice.
CardResult read_shell_data(ElementData& e) {
  for (int32_t k = 0; k < kMaxElementNodes; ++k) e.thickness[k] = 0.0, e.ecc[k][0] = e.ecc[k][1] = e.ecc[k][2] = 0.0;
  int32_t refs[kMaxReferences] = {};
  int32_t nval = 0, st = 0;
  iface::KVFGF1("GEONO", e.internal, kMaxReferences, nval, refs, st);
  if (st != 0) return {CardFault::kNoThickness, st, "KVFGF1", e.internal};
  // A shell without a geometry reference has no thickness: refused.
  if (nval < 1) return {CardFault::kNoThickness, -1, "KVFGF1", e.internal};
  std::vector<float> b(kSmallCardWords, 0.0f);
  // One reference per node gives each node its own thickness. With any other count the first
  // reference serves all nodes, so 1 or 3 references on an 8-node shell both use refs[0].
  const bool per_node = nval == e.nodes;
  for (int32_t k = 0; k < (per_node ? nval : 1); ++k) {
    int32_t nw = 0;
    const int32_t cst = read_card("GELTH", refs[k], b, nw);
    if (cst != 0 || nw < 3) return {CardFault::kNoThickness, cst != 0 ? cst : -1, "GRES73", refs[k]};
    if (per_node) e.thickness[k] = b[2];
    else std::fill(e.thickness, e.thickness + e.nodes, static_cast<double>(b[2]));
  }
  iface::KVFGF1("ECCNO", 0, kMaxReferences, nval, refs, st);
  if (st != 0) return {CardFault::kEccentricityRef, st, "KVFGF1", e.internal};
  // Unlike thickness, eccentricity is optional: with no reference the coordinates stay as read and
  // the result is a success.
  if (nval < 1) return {};
  const bool ecc_per_node = nval == e.nodes;
  for (int32_t k = 0; k < (ecc_per_node ? nval : 1); ++k) {
    int32_t nw = 0;
    const int32_t cst = read_card("GECCEN", refs[k], b, nw);
    if (cst != 0 || nw < 5) return {CardFault::kNoEccentricity, cst != 0 ? cst : -1, "GRES73", refs[k]};
    for (int32_t j = ecc_per_node ? k : 0; j < (ecc_per_node ? k + 1 : e.nodes); ++j)
      for (int c = 0; c < 3; ++c) e.ecc[j][c] = b[static_cast<std::size_t>(2 + c)];
  }
  // Added after all cards have been read, so a missing card leaves the coordinates unshifted.
  for (int32_t k = 0; k < e.nodes; ++k) {
    e.x[k] += e.ecc[k][0];
    e.y[k] += e.ecc[k][1];
    e.z[k] += e.ecc[k][2];
  }
  return {};
}

}  // namespace stress::detail
