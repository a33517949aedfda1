// Result positions of an element and node transformations.
#include "fatigue/stress/positions/positions.h"

#include <algorithm>
#include <vector>

#include "fatigue/stress/extrapolation/extrapolation.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"

namespace stress {
namespace {

// The size of B is the room offered to the reader, and NW is clamped to it, so an index below NW
// is inside the buffer. Callers test both the status and NW, because a card can be read and still
// be too short.
int32_t read(const char* name, std::initializer_list<int32_t> keys, std::vector<float>& b, int32_t& nw) {
  const std::vector<int32_t> k(keys);
  int32_t st = 0;
  nw = 0;
  iface::GRES73(name, nw, k, static_cast<int32_t>(k.size()), b, static_cast<int32_t>(b.size()), st);
  nw = std::clamp<int32_t>(nw, 0, static_cast<int32_t>(b.size()));
  return st;
}

// Local node numbers of the corners of TYPE (of a TPRI32 by its grid code).
int32_t corner_table(int32_t type, int32_t grid_hundreds, int32_t list[10]) {
  // Numbers count from 1 and may repeat: a shell such as type 28 names its four corner nodes
  // twice, once for each layer, and a node can also fill the slot of a position without a node of
  // its own. The longest table, for type 24, has ten entries and just fills LIST.
  static constexpr int32_t k20[] = {1, 3, 7, 5, 13, 15, 19, 17}, k21[] = {3, 4, 2, 1, 7, 8, 6, 5},
                           k24[] = {1, 2, 1, 4, 3, 1, 2, 1, 4, 3}, k25[] = {1, 2, 1, 3, 1, 2, 1, 3},
                           k26[] = {1, 2, 3, 1, 2, 3}, k28[] = {1, 3, 7, 5, 1, 3, 7, 5},
                           k30[] = {1, 3, 1, 5, 10, 12, 10, 14}, k31[] = {1, 3, 5, 10}, k33[] = {1, 2, 3, 4},
                           k32a[] = {1, 2, 1, 3, 4, 5, 4, 6}, k32b[] = {1, 2, 3, 4, 5, 6}, k32c[] = {1, 4};
  std::span<const int32_t> t;
  switch (type) {
    case 20: t = k20; break;
    case 21: t = k21; break;
    case 24: t = k24; break;
    case 25: t = k25; break;
    case 26: t = k26; break;
    case 28: t = k28; break;
    case 30: t = k30; break;
    case 31: t = k31; break;
    case 33: t = k33; break;
    // Type 32 has three layouts with 8, 6 or 2 entries for the codes 3, 2 and 1. Another code
    // gives an empty table, so no corners.
    case 32: t = grid_hundreds == 3 ? std::span<const int32_t>(k32a) : grid_hundreds == 2 ? std::span<const int32_t>(k32b)
                 : grid_hundreds == 1 ? std::span<const int32_t>(k32c) : std::span<const int32_t>(); break;
    default: break;
  }
  std::fill(list, list + 10, 0);
  std::copy(t.begin(), t.end(), list);
  return static_cast<int32_t>(t.size());
}

void to_highest(std::span<std::array<float, 3>> coords, int32_t n) {
  const CheckPointTables& t = checkPointTables();
  std::array<float, 16> forward{}, inverse{};
  // Without a transformation, or when it reports a failure, the coordinates stay in the current
  // system and no status is raised.
  if (!t.superelement_transformation || t.superelement_transformation(forward, inverse) != 0) return;
  for (int32_t p = 0; p < n; ++p) {
    auto& c = coords[static_cast<std::size_t>(p)];
    // Copied first, because each new component needs all three old ones.
    const float x = c[0], y = c[1], z = c[2];
    // The 4x4 matrix is stored by columns, with the translation in elements 12 to 14.
    for (int i = 0; i < 3; ++i) c[static_cast<std::size_t>(i)] = inverse[i] * x + inverse[4 + i] * y + inverse[8 + i] * z + inverse[12 + i];
  }
}

}  // namespace

void KDSRFP(int32_t type, int32_t face, const StressPointDefinition& def, const double m[4],
            std::span<std::array<float, 3>> coords, int32_t& status) {
  status = 0;
  // The same lines through the thickness as the stress extrapolation.
  for_each_thickness_line(type, face, def, static_cast<int32_t>(coords.size()), [&](int32_t p, int32_t q) {
    auto& cp = coords[static_cast<std::size_t>(p - 1)];
    auto& cq = coords[static_cast<std::size_t>(q - 1)];
    for (int c = 0; c < 3; ++c) {
      // Both old values are taken before either is overwritten. Point numbers count from 1, hence
      // the - 1 above.
      const double x = cp[static_cast<std::size_t>(c)], y = cq[static_cast<std::size_t>(c)];
      cp[static_cast<std::size_t>(c)] = static_cast<float>(m[0] * x + m[1] * y);
      cq[static_cast<std::size_t>(c)] = static_cast<float>(m[2] * x + m[3] * y);
    }
  });
}

void KDCOEX(int32_t ielno, int32_t type, std::string_view kind, int32_t face, const StressPointDefinition& def,
            std::span<std::array<float, 3>> coords, int32_t& status) {
  status = 0;
  auto lines = [&] {
    element_lines(ielno, type, status);
    base::MSGUSE(2);
  };
  const bool handled = type == 20 || type == 21 || type == 24 || type == 25 || type == 26 || type == 28 ||
                       type == 30 || type == 31 || type == 32 || type == 33;
  if (!handled) {
    status = -2;
    base::MSGPUT("S/R KDCOEX: KELDAR DOES NOT SUPPORT ELEMENT TYPE");
    return lines();
  }
  ExtrapolationMatrices mx;
  // The grid sizes and the face determine the matrix that KDSRFP applies to each pair.
  KDEXTM(ielno, face, def.nok, def.noj, def.noi, mx, status);
  if (status != 0 || def.order.empty()) {
    // A definition without points counts as an error even when the matrices were built, and the
    // message then names GIGPNO instead of KDEXTM.
    if (status == 0) status = -1;
    base::MSGPUT("S/R KDCOEX: ERROR RETURN FROM S/R $$$$$$.");
    base::MSGFTX(def.order.empty() ? "GIGPNO" : "KDEXTM");
    return lines();
  }
  // Other kinds, and the tetrahedra 31 and 33, pass through with their coordinates unchanged and
  // status 0.
  if (kind.substr(0, 8) == "SURF-PNT" && type != 31 && type != 33) KDSRFP(type, face, def, mx.m, coords, status);
}

// Corners and their node numbers are found for every kind. Then the coordinates are either the
// nodes themselves (family 5, corner points) or the stress points, which are moved according to
// KIND. The change to the highest superelement comes last.
void KDCPOS(int32_t ielno, std::string_view kind, int32_t face, std::string_view refsys,
            std::span<std::array<float, 3>> coords, std::span<int32_t> nodes, int32_t list[10], int32_t& ncorners,
            int32_t& status) {
  status = 0;
  ncorners = 0;
  std::fill(list, list + 10, 0);
  std::vector<float> b(1100, 0.0f), small(50, 0.0f);
  int32_t nw = 0;
  if (read("GELMNT1", {ielno}, b, nw) != 0 || nw < 5) {
    status = -1;
    return;
  }
  int32_t type = card_int(b[3]), family = 0, nnodes = 0, st = 0;
  base::ELBCLS(type, family, st);
  if (st == 0) base::ELBNNE(type, nnodes, st);
  if (st != 0 || nnodes < 1 || 4 + nnodes > nw) {
    status = -1;
    return;
  }
  const std::string_view k = kind.substr(0, 8);
  StressPointDefinition def;
  int32_t dst = 0;
  // Only this type needs its grid code to choose the corner table. A failed read here just means
  // no corners; it has its own status variable, and the second read further down reports the
  // error.
  if (type == 32) read_stress_point_definition(1, ielno, def, dst);
  ncorners = corner_table(type, dst == 0 ? def.nok : 0, list);
  for (int32_t c = 0; c < ncorners && c < static_cast<int32_t>(nodes.size()); ++c) {
    // Local node n is at b[4 + n], so node 1 is at b[5].
    const int32_t node = card_int(b[static_cast<std::size_t>(4 + list[c])]);
    // A node whose card cannot be read gets the number 0 and does not stop the routine.
    nodes[static_cast<std::size_t>(c)] = read("GNODE", {node}, small, nw) == 0 && nw >= 2 ? card_int(small[1]) : 0;
  }
  std::vector<std::array<float, 3>> corner(static_cast<std::size_t>(ncorners));
  // Types 24 and 25 skip this step, so their corner points are the plain stress points set below.
  if (k == "CORN-PNT" && type != 24 && type != 25) {
    for (int32_t c = 0; c < ncorners; ++c) {
      const int32_t node = card_int(b[static_cast<std::size_t>(4 + list[c])]);
      st = read("GCOORD", {node}, small, nw);
      if (st != 0 || nw < 5) {
        status = st != 0 ? st : -1;
        return;
      }
      corner[static_cast<std::size_t>(c)] = {small[2], small[3], small[4]};
    }
    // These elements are finished with the nodal coordinates and need no stress point card. Other
    // families go on, since the nodes alone do not give their positions.
    if (family == 5) {
      const int32_t n = std::min<int32_t>(ncorners, static_cast<int32_t>(coords.size()));
      std::copy(corner.begin(), corner.begin() + n, coords.begin());
      if (refsys.substr(0, 20) == "HIGHEST-SUPERELEMENT") to_highest(coords, n);
      return;
    }
  }
  read_stress_point_definition(1, ielno, def, st);
  if (st != 0) {
    status = st == kBadStressPoints ? -1 : st;
    base::MSGPUT("ERROR IN S/R KDCPOS WHEN READING STRESS POINT DEF.");
    base::MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
    base::MSGFIN(ielno);
    base::MSGPUT("ERROR STATUS        : $$$$$$ ");
    base::MSGFIN(status);
    base::MSGUSE(2);
    return;
  }
  // From here the type of the stress point definition counts, while the family is still that of
  // the element card.
  type = def.type;
  const int32_t m = std::min<int32_t>(static_cast<int32_t>(def.order.size()), static_cast<int32_t>(coords.size()));
  // The stress points by their numbers.
  for (std::size_t i = 0; i < def.order.size(); ++i)
    if (def.order[i] <= static_cast<int32_t>(coords.size()))
      coords[static_cast<std::size_t>(def.order[i] - 1)] = def.coords[i];
  if (type != 24 && type != 25) {
    if (k == "CORN-PNT" && (type == 26 || type == 28)) {
      st = read("RDIELCOR", {def.coord_ref}, small, nw);
      if (st != 0 || nw < 3 + def.nok) {
        status = st != 0 ? st : -1;
        return;
      }
      // The last of the nok thickness coordinates, that is, how far out the upper points lie on a
      // scale where the surface is 1.
      const double l = small[static_cast<std::size_t>(2 + def.nok)];
      const int32_t h = m / 2;
      // Lower point j pairs with upper point j + h. When l is 0 nothing can be scaled and the
      // stress points stay.
      for (int32_t j = 0; j < h && j + h < ncorners && l != 0.0; ++j) {
        auto& lo = coords[static_cast<std::size_t>(j)];
        auto& hi = coords[static_cast<std::size_t>(j + h)];
        std::array<float, 3> d;
        // Half the distance between the two points, divided by l, is the vector from mid-plane to
        // surface. Points at -0.5 and 0.5 with l = 0.5 give 1, so the corners land one unit below
        // and above their node.
        for (int c = 0; c < 3; ++c) d[static_cast<std::size_t>(c)] = static_cast<float>((hi[static_cast<std::size_t>(c)] - lo[static_cast<std::size_t>(c)]) * 0.5 / l);
        for (int c = 0; c < 3; ++c) {
          lo[static_cast<std::size_t>(c)] = corner[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] - d[static_cast<std::size_t>(c)];
          hi[static_cast<std::size_t>(c)] = corner[static_cast<std::size_t>(j + h)][static_cast<std::size_t>(c)] + d[static_cast<std::size_t>(c)];
        }
      }
    } else if (k == "SURF-PNT" && type != 31 && type != 33) {
      KDCOEX(ielno, type, kind, face, def, coords.first(static_cast<std::size_t>(m)), status);
      if (status != 0) return;
    }
  }
  if (family == 2 && (k == "MID-PLAN" || k == "MEMBRANE")) {
    const int32_t h = m / 2;
    for (int32_t j = 0; j < h; ++j) {
      auto& a = coords[static_cast<std::size_t>(j)];
      auto& c = coords[static_cast<std::size_t>(j + h)];
      // Both points of a pair get their mean, so -0.5 and 0.5 both become 0 and the number of
      // positions is unchanged.
      for (int i = 0; i < 3; ++i) a[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(i)] = (a[static_cast<std::size_t>(i)] + c[static_cast<std::size_t>(i)]) / 2;
    }
  }
  if (refsys.substr(0, 20) == "HIGHEST-SUPERELEMENT") to_highest(coords, m);
}

void TRNDIS(int32_t node, int32_t complex, std::span<const int32_t> codes, int32_t n, std::span<float> values,
            int32_t& status) {
  status = 0;
  std::vector<float> b(50, 0.0f);
  int32_t nw = 0;
  auto fail = [&](const char* card, int32_t key, int32_t st) {
    // A card that was read but is too short has status 0, which is turned into -1 so that the
    // caller still sees a failure.
    status = st != 0 ? st : -1;
    base::MSGPUT("ERROR IN S/R TRNDIS WHEN READING $$$$$$$$ FOR NODE $$$$$$$$.");
    base::MSGFTX(card);
    base::MSGFIN(node);
    base::MSGPUT("KEY : $$$$$$$$   STATUS : $$$$$$$$");
    base::MSGFIN(key);
    base::MSGFIN(status);
    base::MSGUSE(2);
  };
  int32_t st = read("BNDOF", {node}, b, nw);
  if (st != 0 || nw < 3) return fail("BNDOF", node, st);
  // Must be taken before the next read, which reuses the buffer. It is the key of the matrix card.
  const int32_t number = card_int(b[2]);
  st = read("BNTRCOS", {number}, b, nw);
  if (st != 0 || nw < 11) return fail("BNTRCOS", number, st);
  double t[9];
  // The nine cosines lie in b[2] to b[10], hence the demand for 11 values above. They are stored
  // by rows.
  for (int i = 0; i < 9; ++i) t[i] = b[static_cast<std::size_t>(2 + i)];
  const int32_t w = complex != 0 ? 2 : 1;
  // Limited by the codes and by the whole values available: four floats hold only two complex
  // pairs.
  const int32_t m = std::clamp<int32_t>(n, 0, std::min<int32_t>(static_cast<int32_t>(codes.size()),
                                                                 static_cast<int32_t>(values.size()) / w));
  // Real and imaginary parts are turned separately with the same real matrix; they alternate in
  // VALUES.
  for (int32_t part = 0; part < w; ++part)
    for (int32_t group = 0; group < 2; ++group) {
      // Translations (codes 1..3) or rotations (4..6), missing ones 0.
      double v[3] = {0, 0, 0};
      bool any = false;
      for (int32_t i = 0; i < m; ++i) {
        // Maps codes 1..3 or 4..6 to 0..2: code 5 gives 1 in the second group and 4, outside the
        // range, in the first.
        const int32_t c = codes[static_cast<std::size_t>(i)] - 1 - 3 * group;
        if (c >= 0 && c < 3) v[c] = values[static_cast<std::size_t>(w * i + part)], any = true;
      }
      if (!any) continue;
      double r[3];
      for (int i = 0; i < 3; ++i) r[i] = t[3 * i] * v[0] + t[3 * i + 1] * v[1] + t[3 * i + 2] * v[2];
      // A second pass, because each result needs all three inputs. Only components with a code are
      // written back: with codes 1 and 3, a y result is computed but has no place to go.
      for (int32_t i = 0; i < m; ++i) {
        const int32_t c = codes[static_cast<std::size_t>(i)] - 1 - 3 * group;
        if (c >= 0 && c < 3) values[static_cast<std::size_t>(w * i + part)] = static_cast<float>(r[c]);
      }
    }
}

}  // namespace stress
