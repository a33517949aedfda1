// Extrapolation of an element's six-component record from its stress
// points to its corners, its surfaces, or a hotspot's point.
#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/location/location.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"

namespace stress {
namespace {

// Turns the stresses at an element's stress points into stresses at its corners, its surfaces or
// one hotspot point. KDEXTR is the entry: it copies the values where nothing is to be extrapolated
// and otherwise calls KDEXCO, which copies them into the caller's buffer and extrapolates there in
// place. For hotspots KDEXHO then weights the corner values into one point. Two static objects
// keep the last element's matrices and the last point's weights between calls. KDEXHO takes the
// element type from the set-up KDEXCO has just used, so it must run after KDEXCO for the same
// element.
enum class ElementClass { kNone, kShell, kHexahedron, kPrism, kTetrahedron };

// Types 36 to 38, which GIGPNO lists as hexahedra, fall to kNone here, and KDEXCO then ends with
// status -2.
ElementClass class_of(int32_t type) {
  switch (type) {
    case 24: case 25: case 26: case 28: return ElementClass::kShell;
    case 20: case 21: return ElementClass::kHexahedron;
    case 30: case 32: return ElementClass::kPrism;
    case 31: case 33: return ElementClass::kTetrahedron;
    default: return ElementClass::kNone;
  }
}

// The set-up of the last element extrapolated, kept while the calls for
// one check point follow one another. It is keyed by everything that
// determines the matrices: the element, its stress-point alternative, its
// type and the face code.
struct ExtrapolationSetup {
  // True only between a set-up that went through to its end and the start of the next one.
  bool valid = false;
  int32_t type = 0, element = 0, alternative = 0, face = 0;
  int32_t dim = 0, nodes = 0;
  ElementClass cls = ElementClass::kNone;
  StressPointDefinition grid;
  ExtrapolationMatrices mx;
};

// One object serves the whole process, and KDEXHO reads it too, so calls must not overlap.
ExtrapolationSetup& extrapolationSetup() {
  static ExtrapolationSetup s;
  return s;
}

// Corner weights of a hotspot's point, kept from the first frequency and
// direction of the point.
struct HotspotWeights {
  // Set after KDSMEL has found the point; until then the weights must not be used.
  bool valid = false;
  int32_t hot = 0, hotpoint = 0, element = 0;
  double weights[8] = {};
};

HotspotWeights& hotspotWeights() {
  static HotspotWeights w;
  return w;
}

void called_error(std::string_view routine, int32_t ielno, int32_t type, int32_t status) {
  base::MSGPUT("S/R KDEXCO: ERROR RETURN FROM S/R $$$$$$.");
  base::MSGFTX(routine);
  // These lines only add to the message; MSGUSE puts it out and so comes last.
  element_lines(ielno, type, status);
  base::MSGUSE(2);
}

// K counts from 0, so word 3 of the record is k = 2. A position past the end reads as 0, which
// KDEXCO refuses as an element number or type.
int32_t record_int(std::span<const float> record, std::size_t k) {
  return k < record.size() ? card_int(record[k]) : 0;
}

}  // namespace

void element_lines(int32_t ielno, int32_t type, int32_t status) {
  base::MSGPUT("ELEMENT NUMBER : $$$$$$");
  base::MSGFIN(ielno);
  base::MSGPUT("ELEMENT TYPE   : $$$$$$");
  base::MSGFIN(type);
  base::MSGPUT("ERROR FLAG     : $$$$$$");
  base::MSGFIN(status);
}

// Lists the extreme grid positions with the third direction running fastest and the first slowest.
// For a shell the first direction is the thickness, so the first half of the list is one surface
// and the second half the other, as KDCORX expects.
void GIGPNO(int32_t type, const StressPointDefinition& g, int32_t list[8], int32_t& count) {
  for (int i = 0; i < 8; ++i) list[i] = 0;
  count = 0;
  int32_t dim = 0, nodes = 0, st = 0;
  base::ELTDIM(type, dim, st);
  if (st == 0) base::ELBNNE(type, nodes, st);
  // A direction with a count below 1 is taken as one line. Both its ends are then the same
  // position, so a 2 x 1 x 1 shell grid lists its first point four times and then its second four
  // times.
  const int32_t a = std::max(g.nok, 1), b = std::max(g.noj, 1), c = std::max(g.noi, 1);
  auto at = [&](int32_t i, int32_t j, int32_t k) { return g.grid_at(i, j, k); };
  const bool hex = type == 20 || type == 21 || (type >= 36 && type <= 38);
  const bool quad = dim == 2 && (nodes == 4 || nodes == 8);
  const bool tri = dim == 2 && (nodes == 3 || nodes == 6);
  if (hex || quad) {
    const int32_t v[8] = {at(1, 1, 1), at(1, 1, c), at(1, b, 1), at(1, b, c),
                          at(a, 1, 1), at(a, 1, c), at(a, b, 1), at(a, b, c)};
    std::copy(v, v + 8, list);
    count = 8;
  } else if (tri || type == 30 || type == 32) {
    // The third corner lies on the last line of the second direction, midway along the third: c /
    // 2 + 1 is 2 for three lines and also 2 for two.
    const int32_t v[6] = {at(1, 1, 1), at(1, 1, c), at(1, b, c / 2 + 1), at(a, 1, 1), at(a, 1, c), at(a, b, c / 2 + 1)};
    std::copy(v, v + 6, list);
    count = 6;
  } else if (type == 31 || type == 33) {
    const int32_t v[4] = {at(1, 1, 1), at(1, 1, c), at(1, b, c / 2 + 1), at(a, b / 2 + 1, c / 2 + 1)};
    std::copy(v, v + 4, list);
    count = 4;
  } else if (dim == 1) {
    list[0] = at(1, 1, 1);
    list[1] = at(1, 1, c);
    count = 2;
  }
}

// Replaces the words of the listed points by E times those words, one surface and one word
// position at a time. Points that are not listed keep their values.
void KDCORX(int32_t type, int32_t dim, int32_t nodes, int32_t wpp, const ExtrapolationMatrices& mx,
            const int32_t list[8], int32_t count, std::span<float> values, int32_t& status) {
  status = 0;
  // The node count itself serves elements without midside nodes; the branches below reduce the
  // others, for example an 8-node shell to 4 corners.
  int32_t corners = nodes;
  if (dim == 1) corners = 2;
  else if (dim == 2) corners = nodes == 8 || nodes == 6 ? nodes / 2 : nodes;
  else if (type == 20 || type == 21) corners = 8;
  else if (type == 30) corners = 6;
  else if (type == 31) corners = 4;
  const int32_t surfaces = dim == 2 ? 2 : 1;
  // The matrices must have been built for the same number of corners, and the list must cover both
  // surfaces: 4 corners on 2 surfaces need 8 entries, the most it holds.
  if (corners != mx.corners || corners < 1 || surfaces * corners > count || surfaces * corners > 8) {
    status = -1;
    return;
  }
  const int32_t npoints = static_cast<int32_t>(values.size()) / std::max(wpp, 1);
  // Checked for the whole list before anything is written, so a refused call leaves the values
  // unchanged.
  for (int32_t i = 0; i < surfaces * corners; ++i)
    if (list[i] < 1 || list[i] > npoints) {
      status = -1;
      return;
    }
  for (int32_t s = 0; s < surfaces; ++s) {
    const int32_t* pts = list + s * corners;
    for (int32_t w = 0; w < wpp; ++w) {
      double v[8], r[8];
      // The corner values are gathered before any result goes back to the same words; otherwise
      // later rows would mix in extrapolated values. Points count from 1: point 3 with 6 words
      // starts at index 12.
      for (int32_t i = 0; i < corners; ++i) v[i] = values[static_cast<std::size_t>((pts[i] - 1) * wpp + w)];
      for (int32_t i = 0; i < corners; ++i) {
        r[i] = 0.0;
        for (int32_t j = 0; j < corners; ++j) r[i] += mx.at(i, j) * v[j];
      }
      for (int32_t i = 0; i < corners; ++i) values[static_cast<std::size_t>((pts[i] - 1) * wpp + w)] = static_cast<float>(r[i]);
    }
  }
}

// Carries the two end points of a thickness line out to the surfaces and leaves points between
// them alone. With layers at -0.5 and 0.5 the matrix is 1.5, -0.5, -0.5, 1.5, so values 8 and 12
// become 6 and 14.
void KDEXSU(int32_t type, int32_t face, int32_t wpp, const ExtrapolationMatrices& mx,
            const StressPointDefinition& g, std::span<float> values) {
  const int32_t npoints = static_cast<int32_t>(values.size()) / std::max(wpp, 1);
  // A line with a position without a point, or of one point, is left as it is.
  for_each_thickness_line(type, face, g, npoints, [&](int32_t p, int32_t q) {
    for (int32_t w = 0; w < wpp; ++w) {
      float& vp = values[static_cast<std::size_t>((p - 1) * wpp + w)];
      float& vq = values[static_cast<std::size_t>((q - 1) * wpp + w)];
      // Both old values are taken first, because vp is overwritten before vq is computed.
      const double x = vp, y = vq;
      vp = static_cast<float>(mx.m[0] * x + mx.m[1] * y);
      vq = static_cast<float>(mx.m[2] * x + mx.m[3] * y);
    }
  });
}

void KDHINT(int32_t type, int32_t wpp, int32_t count, const int32_t list[8], const double weights[8],
            std::span<const float> values, std::span<float> point, int32_t& status) {
  status = 0;
  int32_t n = 0;
  switch (type) {
    // Four-cornered shells count 8 like hexahedra, since the corners of both surfaces enter the
    // sum.
    case 20: case 21: case 24: case 28: n = 8; break;
    case 25: case 26: case 30: case 32: n = 6; break;
    case 31: case 33: n = 4; break;
    // An unknown type, including the 0 KDEXHO passes when there is no valid set-up, leaves n at 0
    // and is refused below.
    default: break;
  }
  const int32_t npoints = static_cast<int32_t>(values.size()) / std::max(wpp, 1);
  if (n == 0 || n > count || static_cast<int32_t>(point.size()) < wpp) {
    status = -1;
    return;
  }
  for (int32_t i = 0; i < n; ++i)
    if (list[i] < 1 || list[i] > npoints) {
      status = -1;
      return;
    }
  for (int32_t w = 0; w < wpp; ++w) {
    double s = 0.0;
    // Summed in double and rounded to float once, after the last corner.
    for (int32_t i = 0; i < n; ++i) s += weights[i] * values[static_cast<std::size_t>((list[i] - 1) * wpp + w)];
    point[static_cast<std::size_t>(w)] = static_cast<float>(s);
  }
}

// Checks the record, copies its values, renews the set-up if needed and then extrapolates. LIST
// and COUNT describe corners only, so for SURF-PNT the count stays 0.
void KDEXCO(bool refresh, int32_t wpp, int32_t, std::string_view kind, int32_t face, std::span<const float> record,
            int32_t list[8], int32_t& count, std::span<float> values, int32_t& status) {
  status = 0;
  count = 0;
  const int32_t type = record_int(record, 4);
  const int32_t ielno = record_int(record, 2);
  const int32_t alternative = record_int(record, 3);
  auto erroneous = [&] {
    status = -1;
    base::MSGPUT("S/R KDECO: ERRONEOUS ELEMENT NUMBER OR TYPE");
    element_lines(ielno, type, status);
    base::MSGUSE(2);
  };
  if (type < 1 || ielno < 1) return erroneous();
  // Five words precede the values: a record of 53 words has 48, or 8 points of 6.
  const int32_t nvalues = static_cast<int32_t>(record.size()) - 5;
  if (nvalues < 0 || static_cast<int32_t>(values.size()) < nvalues) {
    status = -1;
    called_error("KDEXCO", ielno, type, status);
    return;
  }
  // The steps below work in place on this copy, so the record stays as it was and can be passed
  // again for another kind.
  std::copy(record.begin() + 5, record.end(), values.begin());
  ExtrapolationSetup& s = extrapolationSetup();
  if (refresh || !(s.valid && s.type == type && s.element == ielno && s.alternative == alternative && s.face == face)) {
    // The steps below overwrite the stored fields one by one, so an early return must not leave
    // the old key marked as usable.
    s.valid = false;
    int32_t st = 0;
    base::ELTDIM(type, s.dim, st);
    if (st == 0) base::ELBNNE(type, s.nodes, st);
    if (st != 0) {
      status = st;
      return;
    }
    s.cls = class_of(type);
    if (s.cls == ElementClass::kNone) {
      status = -2;
      base::MSGPUT("S/R KDEXCO: WRONG ELEMENT TYPE");
      base::MSGPUT("ELEMENT TYPE   : $$$$$$");
      base::MSGFIN(type);
      base::MSGPUT("ERROR FLAG     : $$$$$$");
      base::MSGFIN(status);
      base::MSGUSE(2);
      return;
    }
    read_stress_point_definition(alternative, ielno, s.grid, st);
    if (st != 0) {
      // A positive status from reading the definition is turned negative, 3 into -3; the status of
      // KDEXTM further down is passed on with its sign.
      status = st > 0 ? -st : st;
      called_error("KVFDPT", ielno, type, status);
      return;
    }
    KDEXTM(ielno, face, s.grid.nok, s.grid.noj, s.grid.noi, s.mx, st);
    if (st != 0) {
      status = st;
      called_error("KDEXTM", ielno, type, status);
      return;
    }
    // The key is written once both the grid and the matrices are there.
    s.type = type, s.element = ielno, s.alternative = alternative, s.face = face;
    s.valid = true;
  }
  // The record must hold every point of the grid.
  const int32_t npoints = nvalues / std::max(wpp, 1);
  // Stands outside the set-up block because a kept grid can meet a shorter record on a later call.
  for (int32_t p : s.grid.order)
    if (p > npoints) {
      status = -1;
      called_error("KVFDPT", ielno, type, status);
      return;
    }
  // The steps derive the number of points from the length of this view. With 48 words in a buffer
  // of 60 they must see 8 points, not 10.
  const std::span<float> v = values.first(static_cast<std::size_t>(nvalues));
  const bool shell = s.cls == ElementClass::kShell;
  if (kind.substr(0, 8) == "SURF-PNT") {
    if (s.cls != ElementClass::kTetrahedron) KDEXSU(type, face, wpp, s.mx, s.grid, v);
    return;
  }
  // A shell's matrix E works within one surface, so the layers are first carried out to the
  // surfaces, and the corners are then extrapolated from those results.
  if (shell) KDEXSU(type, face, wpp, s.mx, s.grid, v);
  GIGPNO(type, s.grid, list, count);
  // A count of 0 means that GIGPNO knows no corner layout for this type.
  int32_t st = count > 0 ? 0 : -1;
  if (st == 0) KDCORX(type, s.dim, s.nodes, wpp, s.mx, list, count, v, st);
  if (st != 0) {
    // A corner position without a stress point.
    status = st;
    called_error("KDGPNO", ielno, type, status);
  }
}

void KDEXHO(int32_t first1, int32_t first2, int32_t hot, int32_t hotpoint, int32_t ielno, int32_t wpp,
            int32_t count, const int32_t list[8], std::span<const float> values, std::span<float> point,
            int32_t& face, int32_t& status) {
  status = 0;
  // Cleared before any check, so every failing path leaves a zero stress and not that of an
  // earlier point.
  std::fill(point.begin(), point.end(), 0.0f);
  // Turns 1, 2, 3 into the array index 0, 1, 2; a number outside is drawn to the nearest, so 5
  // gives 2.
  const int32_t k = std::clamp<int32_t>(hotpoint, 1, 3) - 1;
  static constexpr const char* kNames[3] = {"Id-hot", "Id-t/2", "Id-3t/2"};
  const CheckPointTables& tables = checkPointTables();
  // The table functions may be unset, so the function is tested before it is called.
  if (!tables.hotspot_count || tables.hotspot_count() < 1) {
    status = -2;
    base::MSGPUT("ERRROR RETURN FROM S/R KDEXCO:");
    base::MSGPUT("No hotspots exist in data base");
    base::MSGUSE(2);
    return;
  }
  int32_t type = 0;
  auto failure = [&](std::string_view step) {
    status = -1;
    base::MSGPUT("ERROR RETURN FROM $$$$$$$$.");
    base::MSGFTX(step);
    base::MSGPUT("INTERPOLATION OF CORNER STRESSES TO POINT IS NOT PERFORMED.");
    base::MSGPUT("ELEMENT NUMBER : $$$$$$");
    base::MSGFIN(ielno);
    base::MSGPUT("ELEMENT TYPE   : $$$$$$");
    base::MSGFIN(type);
    base::MSGUSE(2);
  };
  HotspotWeights& hw = hotspotWeights();
  const bool first = first1 == 1 && first2 == 1;
  // FACE and the coordinate reference are written only in this block. When the weights are reused
  // the caller's FACE stays as passed in.
  if (first || !hw.valid || hw.hot != hot || hw.hotpoint != hotpoint || hw.element != ielno) {
    hw.valid = false;
    HotspotRecord h;
    if (!tables.hotspot || !tables.hotspot(hot, h)) return failure("KDEXHO");
    stressRunSettings().coord_ref_system = h.ref;
    face = h.surface[static_cast<std::size_t>(k)];
    std::string element = h.element[static_cast<std::size_t>(k)];
    // Drops leading blanks, " 101" becoming "101". For a name of blanks the search gives npos, and
    // the min cuts that to the length, leaving an empty name.
    element.erase(0, std::min(element.find_first_not_of(' '), element.size()));
    std::vector<float> b(1100, 0.0f);
    int32_t nw = 0, st = 0;
    const int32_t key[1] = {ielno};
    iface::GRES73("GELMNT1", nw, key, 1, b, static_cast<int32_t>(b.size()), st);
    // Words 3 and 4 are read below, so a shorter card is refused even when the read itself
    // succeeded.
    if (st != 0 || nw < 4) {
      std::string text(72, ' ');
      iface::EMSG73(st != 0 ? st : -7304, text);
      base::MSGPUT(st > 0 ? "WARNING FROM" : "ERROR MESSAGE FROM");
      base::MSGATX(1, "GRES73");
      base::MSGATX(1, "CALLED BY");
      base::MSGATX(1, "KDEXHO");
      base::MSGATX(0, ", Id =");
      base::MSGATX(1, element);
      base::MSGATX(0, ":");
      base::MSGPUT(text.substr(0, text.find_last_not_of(' ') + 1));
      base::MSGUSE(st > 0 ? 0 : 2);
      // The status is made positive: 3 and -3 both give 3, and a card that is merely too short
      // gives 1.
      status = st != 0 ? (st > 0 ? st : -st) : 1;
      return;
    }
    type = card_int(b[3]);
    if (card_int(b[2]) != ielno) return failure("KDEXHO");
    const auto& c = h.coords[static_cast<std::size_t>(k)];
    const double p[3] = {c[0], c[1], c[2]};
    int32_t mode = 1, outside = 0, nonconv = 0;
    int32_t found[20] = {};
    double lc[4], ic[4], xp[3], closest[kClosestRecordSize];
    // Writes straight into the kept weights, which is why they were marked invalid above and are
    // marked valid only once an element has been found.
    KDSMEL(kNames[k], 0.001, p, ielno, mode, face, found, lc, ic, xp, hw.weights, closest, outside, nonconv, st);
    if (st != 0 || found[0] < 1) return failure("KDSMEL");
    hw.hot = hot, hw.hotpoint = hotpoint, hw.element = ielno;
    hw.valid = true;
  }
  int32_t st = 0;
  // The card is not read when the weights are reused, so the type comes from the set-up KDEXCO
  // used for these corner values.
  int32_t gtype = extrapolationSetup().valid ? extrapolationSetup().type : 0;
  type = gtype;
  KDHINT(gtype, wpp, count, list, hw.weights, values, point, st);
  if (st != 0) failure("KDHINT");
}

void KDEXTR(int32_t first1, int32_t first2, int32_t wpp, int32_t complex, std::string_view kind, int32_t hot,
            int32_t& face, int32_t hotpoint, std::span<const float> record, std::span<float> values,
            std::span<float> point, int32_t& status) {
  status = 0;
  // Takes the length from the record's first word but stays within the data: 53 in a buffer of 200
  // gives 53, and 0 gives 5, a header without values. The buffer must hold at least 5 words, or
  // the clamp has no valid range.
  const int32_t length = std::clamp<int32_t>(record_int(record, 0), 5, static_cast<int32_t>(record.size()));
  const std::span<const float> r = record.first(static_cast<std::size_t>(length));
  const int32_t ielno = record_int(r, 2), type = record_int(r, 4);
  const std::string_view k = kind.substr(0, 8);
  // These kinds want the values where the stress points are. Tetrahedra have no thickness
  // direction to extrapolate along, so their surface values are copied as well.
  const bool copy = k == "STRS-PNT" || k == "MID-PLAN" || k == "MEMBRANE" ||
                    (k == "SURF-PNT" && (type == 31 || type == 33));
  if (copy) {
    const std::size_t n = std::min(values.size(), r.size() - 5);
    std::copy(r.begin() + 5, r.begin() + 5 + static_cast<std::ptrdiff_t>(n), values.begin());
    return;
  }
  int32_t list[8] = {}, count = 0;
  KDEXCO(first1 == 1 && first2 == 1, wpp, complex, kind, face, r, list, count, values, status);
  if (status == 0 && k == "HOTSPOTS") {
    // KDEXCO returned 0, so the buffer is known to hold these length - 5 words.
    KDEXHO(first1, first2, hot, hotpoint, ielno, wpp, count, list,
           std::span<const float>(values.data(), static_cast<std::size_t>(length - 5)), point, face, status);
  }
  // The failing step has normally put out its own message; what follows adds the kind of check
  // point and the final status.
  if (status == 0) return;
  base::MSGPUT("ERROR IN");
  base::MSGATX(1, "KDEXCO");
  base::MSGATX(1, "WHEN EXTRAPOLATING STRESSES");
  base::MSGPUT("ELEMENT TYPE        : $$$$$$$$ ");
  base::MSGFIN(type);
  base::MSGPUT("ELEMENT NO.         : $$$$$$$$ ");
  base::MSGFIN(ielno);
  base::MSGPUT("FATIGUE CHECK POINTS: $$$$$$$$ ");
  base::MSGFTX(k);
  base::MSGPUT("ERROR STATUS        : $$$$$$$$ ");
  base::MSGFIN(status);
  base::MSGUSE(2);
}

}  // namespace stress
