// The hotspot dialog's element states of a point given by element
// coordinates, and the surface code that an auxiliary point chooses.

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Translates the element entered for a hotspot point into dialog states, and an auxiliary point
// into a surface code. KDHNCO finds the element in the GELMNT1 records, derives its class and type
// and publishes the states, which the dialog object keeps for all three points. KDAUXS locates the
// auxiliary point in an element's local coordinates and picks the surface from them. This constant
// is the buffer length with which both read an element record.
constexpr int32_t kBufferWords = 1100;

// Links an element type number to the two name parts from which KDHNCO builds its states.
struct TypeRow {
  int32_t type;
  const char* cls;
  const char* name;
};
constexpr TypeRow kTypes[] = {{20, "Quadri", "IHEX20"}, {21, "Quadri", "LHEX21"}, {24, "Quadri", "FQUS24"},
                              {25, "Triang", "FTRS25"}, {26, "Triang", "SCTS26"}, {28, "Quadri", "SCQS28"},
                              {30, "Triang", "IPRI30"}, {31, "Tetra", "ITET31"},  {32, "Triang", "TPRI32"},
                              {33, "Tetra", "TETR33"}};

// Holds what differs between the three points: the piece of the action text, the state prefix and
// the two dialog keys.
struct PointSlot {
  const char* action;
  const char* prefix;
  const char* element_key;
  const char* integer_key;
};
// The order is hotspot, t/2, 3t/2. The index is also used for the classes and, doubled, for the
// states.
constexpr PointSlot kSlots[3] = {{"Ele+Hot", "Hot-", "EleN-hot", "ElN-hot"},
                                 {"Ele+1t2", "1t2-", "EleN-t/2", "ElN-t/2"},
                                 {"Ele+3t2", "3t2-", "EleN-3t/2", "ElN-3t/2"}};

std::string left_int(int32_t v) {
  std::string t(12, ' ');
  int32_t n = 0;
  base::TXINT(v, "Left", t, 12, n);
  return t;
}

// Blank entries are dropped and the rest padded to 18 characters, so the lists sent to the dialog
// hold real names alone.
std::vector<std::string> non_blank(const std::vector<std::string>& names) {
  std::vector<std::string> r;
  for (const std::string& n : names)
    if (!trim(n).empty()) r.push_back(respdata::fit(n, 18));
  return r;
}

}  // namespace

// The states, classes and current point must outlast a single callback, so they live in one static
// object.
HotspotDialog& hotspotDialog() {
  static HotspotDialog d;
  return d;
}

// On an accept the element number is read from the dialog and returned in elno; for other events
// the caller's elno is looked up. An element that is not found or not handled gives a state of its
// own and no error status.
void KDHNCO(std::string_view action, std::string_view event, int32_t& elno, std::array<std::string, 6>& states,
            std::array<std::string, 3>& classes, int32_t& status) {
  status = 0;
  // Checks for +Ele at offset 7, as in Cre+Hot+Ele+Hot+Acc. Cre+Hot+Acc has +Acc there and returns
  // with nothing changed.
  if (action.size() < 11 || action.substr(7, 4) != "+Ele") return;
  std::vector<int32_t> handled(200, 0);
  int32_t nh = 0, st = 0;
  tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, nh, handled, st);
  // A reference into the shared dialog, so the point found here is remembered. An action that
  // names no slot works on the point of the call before.
  int32_t& point = hotspotDialog().point;
  for (int32_t k = 0; k < 3; ++k)
    if (action.find(kSlots[k].action) != std::string_view::npos) {
      point = k;
      break;
    }
  const PointSlot& slot = kSlots[point];
  // Each point owns two neighbouring states, class and type: point 1 uses entries 2 and 3.
  std::string& cls_state = states[static_cast<std::size_t>(2 * point)];
  std::string& type_state = states[static_cast<std::size_t>(2 * point + 1)];
  auto not_usable = [&] {
    cls_state = respdata::fit(std::string(slot.prefix) + "NoKeldarEle", 18);
    type_state.assign(18, ' ');
  };
  std::string eltext(8, ' ');
  bool lookup = true;
  if (trim(event) == "Acc") {
    ui::XSGINT(slot.element_key, elno, st);
    if (st != 0) {
      KDXSER("XSGINT", "KDHNCO", trim(left_int(elno)), st);
      status = st;
      // Skips the search but still runs the publishing part below, so the dialog is refreshed
      // after a failed read too.
      lookup = false;
    }
  }
  if (lookup) {
    int32_t count = 0, nref = 0;
    std::array<int32_t, 4> ref{};
    iface::GNRC73("GELMNT1", count, ref, nref, st);
    bool matched = false;
    if (st != 0) {
      status = st;
    } else {
      std::vector<float> w(kBufferWords, 0.0f);
      // The records are read by their running number from 1 to count and compared with the
      // external element number in the second word.
      for (int32_t key = 1; key <= count; ++key) {
        int32_t nw = 0;
        const std::array<int32_t, 1> k{key};
        iface::GRES73("GELMNT1", nw, k, 1, w, kBufferWords, st);
        if (st == 7306) {
          if (key == count) not_usable();
          status = st;
          matched = true;  // the states are settled
          break;
        }
        if (st != 0) {
          status = st;
          matched = true;
          break;
        }
        // A record of fewer than four words is passed over, because the type is taken from the
        // fourth.
        if (nw < 4 || iface::nint(w[1]) != elno) continue;
        matched = true;
        eltext = respdata::fit(trim(left_int(elno)), 8);
        const int32_t type = static_cast<int32_t>(iface::nint(w[3]));
        const TypeRow* row = nullptr;
        // The list is indexed by type number and must hold that number itself: type 20 counts as
        // handled when entry 19 contains 20. The bounds test comes first to keep the index inside
        // the list.
        if (type >= 1 && type <= nh && handled[static_cast<std::size_t>(type - 1)] == type)
          for (const TypeRow& r : kTypes)
            if (r.type == type) row = &r;
        if (row) {
          classes[static_cast<std::size_t>(point)] = respdata::fit(row->cls, 8);
          cls_state = respdata::fit(std::string(slot.prefix) + row->cls, 18);
          type_state = respdata::fit(std::string(slot.prefix) + row->name, 18);
        } else {
          not_usable();
        }
        break;
      }
      // Reached with no match when all records were read without finding the number, or when there
      // are none.
      if (!matched) not_usable();
    }
  }
  int32_t xs = 0, stored = 0;
  ui::XSPTXT("ElNum", eltext, xs);
  ui::XSPINT(slot.integer_key, elno, xs);
  // Every other state of the family is cleared.
  std::vector<std::string> table;
  int32_t count = 0;
  // The state table is an optional service. Without it the list stays empty and there is nothing
  // to clear.
  if (const HotspotStateTable kdhsta = hotspotServices().stateTable)
    kdhsta(states, table, static_cast<int32_t>(states.size()), count, 18, 18);
  const std::vector<std::string> clear = non_blank(table);
  const std::vector<std::string> set = non_blank(std::vector<std::string>(states.begin(), states.end()));
  // Clearing comes before setting, so a state that stands in both lists ends up set.
  ui::XSPTVC("ClrAppState", clear, static_cast<int32_t>(clear.size()), stored, xs);
  ui::XSPTVC("SetAppState", set, static_cast<int32_t>(set.size()), stored, xs);
  if (status != 0) {
    base::MSGPUT("Error return from KDHNCO.");
    base::MSGAIN(1, status);
    base::MSGUSE(2);
  }
}

// The record is read with the internal number ielno; elno serves the error message. The result is
// a surface code for the caller, which falls back to surface 0 when the status is not zero.
void KDAUXS(int32_t elno, int32_t ielno, const std::array<double, 3>& aux, int32_t& surface, int32_t& status) {
  constexpr double t = 1e-4;
  status = 0;
  std::vector<float> w(kBufferWords, 0.0f);
  int32_t nw = 0, st = 0;
  const std::array<int32_t, 1> key{ielno};
  iface::GRES73("GELMNT1", nw, key, 1, w, kBufferWords, st);
  if (st != 0 || nw < 4) {
    base::MSGPUT("ERROR: Could not find element definition");
    base::MSGPUT("       Element no.:");
    base::MSGAIN(1, elno);
    base::MSGATX(1, "Status:");
    base::MSGAIN(1, st);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  const int32_t type = static_cast<int32_t>(iface::nint(w[3]));
  int32_t family = 0, fst = 0;
  base::ELBCLS(type, family, fst);
  stress::ISOINI();
  // This value remains when the element belongs to none of the families and types handled below.
  surface = -2;
  std::array<int32_t, 20> list{};
  double lc[4] = {}, ic[4] = {}, xp[3] = {}, weights[8] = {}, closest[stress::kClosestRecordSize] = {};
  int32_t mode = 1, outside = 0, nonconv = 0;
  const double p[3] = {aux[0], aux[1], aux[2]};
  stress::KDSMEL(respdata::fit("Id-aux", 12), t, p, ielno, mode, -2, list, lc, ic, xp, weights, closest, outside,
                 nonconv, status);
  // The sign of the third local coordinate picks the side: 0.5 gives 2, -0.5 gives 1, and a value
  // within the tolerance of zero gives 0.
  if (family == 2) {
    const double z = lc[2];
    surface = std::fabs(z) < t ? 0 : z > t ? 2 : 1;
  } else if (family == 5) {
    if (type == 20 || type == 21) {
      // The face lies across the axis with the largest absolute coordinate, and a tie goes to the
      // later axis. For (0.2, -0.9, 0.5) k becomes 1 and, the value being negative, face is 2.
      // That yields code 3 for type 20 and 4 for type 21.
      int k = 0;
      if (std::fabs(lc[1]) >= std::fabs(lc[0])) k = 1;
      if (std::fabs(lc[2]) >= std::fabs(lc[k])) k = 2;
      const int face = 2 * k + (lc[k] > 0 ? 1 : 0);
      // The columns run through the negative and positive side of each axis in turn. The two types
      // number their faces differently, hence one row for each.
      static constexpr int32_t kFaces[2][6] = {{1, 2, 3, 4, 5, 6}, {3, 5, 4, 2, 6, 1}};
      surface = kFaces[type == 21 ? 1 : 0][face];
    } else if (type == 30 || type == 32) {
      // A third coordinate clearly below zero gives 4; zero and everything above give 5.
      surface = lc[2] < -t ? 4 : 5;
    } else if (type == 31 || type == 33) {
      surface = 0;
    }
  }
}

}  // namespace selection
