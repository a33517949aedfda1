// CREATE FATIGUE-CHECK-POINTS: the check position of elements and the
// shell side, and the hotspot dialog (its element lookups and the hotspot
// itself).

#include "fatigue/run/records/records.h"
#include "fatigue/selection/assign/assign.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Dispatches the create actions of the dialog. KDCREA turns the action text into a row of its
// table, and this enumeration names those rows, so both must keep the same order. The element row
// is handled by elements, which works on settings and run state alone. The other rows first need a
// usable ModelDirectory and then go to the hotspot routines, with the node rows turned into a
// point index.
enum Row { kElements, kHotspot, kHotElement, kT2Element, kT32Element, kHotNode, kT2Node, kT32Node };
constexpr const char* kPositions[] = {"STRS-PNT", "CORN-PNT", "SURF-PNT", "MID-PLAN", "MEMBRANE"};

// The position is validated before anything is stored, so a refused position leaves the earlier
// position and shell side in force. The status is both set and returned.
int32_t elements(int32_t& status) {
  std::string pos(8, ' ');
  int32_t st = 0;
  ui::XSGALT("ChkPos", pos, st);
  const std::string p = trim(pos);
  bool known = false;
  for (const char* k : kPositions) known = known || p == k;
  // A field that cannot be read is treated like an unknown word and gets the same message.
  if (st != 0 || !known) {
    base::MSGPUT("Element check position must be one of STRS-PNT, CORN-PNT, SURF-PNT, MID-PLAN, MEMBRANE:");
    base::MSGATX(1, p);
    base::MSGUSE(1);
    return status = 1;
  }
  // The setting is 12 characters wide: CORN-PNT is stored with four trailing blanks.
  tabledb::DACHTC("ELEMENT CHECK POSITION", respdata::fit(p, 12));
  std::string side(8, ' ');
  ui::XSGALT("ShlSid", side, st);
  // The side is optional. A blank or unreadable field keeps the side chosen earlier and is not an
  // error.
  if (st == 0 && !trim(side).empty()) {
    const std::string chosen = respdata::fit(trim(side), 8);
    // The side lives in two places, the run state and a setting, and both must be given the same
    // 8-character text.
    run::runState().textAt(run::kTextCheckSide) = chosen;
    int32_t ist = 0;
    // The setting is created when it does not exist yet, so that the change on the next line has
    // an entry to act on.
    if (!tabledb::DAEXIS("TC", run::kCheckSideSetting)) tabledb::DAINTC(run::kCheckSideSetting, chosen, " ", ist);
    tabledb::DACHTC(run::kCheckSideSetting, chosen);
  }
  // The position and side are kept for every later element run, but with
  // no element selected there is nothing for them to apply to yet.
  int32_t selected = 0;
  tabledb::DAGEIC("ELEMENTS SO FAR", selected);
  // An empty selection produces a message but no failure, since the values above are already
  // stored and the status stays 0.
  if (selected <= 0) {
    base::MSGPUT("No elements are selected: the check position");
    base::MSGATX(1, p);
    base::MSGATX(1, "is kept for the element runs, but a run has no element to check until");
    base::MSGATX(1, "elements are selected (SELECT ELEMENTS).");
    base::MSGUSE(1);
  }
  return status = 0;
}

}  // namespace

const ui::LuCbkTable& KDCREA_table() {
  // The row order is tied to the Row enumeration: a row inserted here without its enumerator would
  // send later actions to the wrong routine. The table is built once, on the first call.
  static const ui::LuCbkTable t{"KDCREA",
                                {{"Cre+Ele+Acc", {"ChkPos", "ShlSid"}},
                                 {"Cre+Hot+Acc",
                                  {"HotNam",    "HotTxt",    "CrdRef",    "Id-hot",    "Nodn-hot",  "Elno-hot",
                                   "X-hot",     "Y-hot",     "Z-hot",     "Elco-hot",  "EleN-hot",  "Xi-hot",
                                   "Eta-hot",   "Zeta-hot",  "A1-hot",    "A2-hot",    "Zeta -hot", "V1-hot",
                                   "V2-hot",    "V3-hot",    "Id-t/2",    "Nodn-t/2",  "Elno-t/2",  "X-t/2",
                                   "Y-t/2",     "Z-t/2",     "Elco-t/2",  "EleN-t/2",  "Xi-t/2",    "Eta-t/2",
                                   "Zeta-t/2",  "A1-t/2",    "A2-t/2",    "Zeta -t/2", "V1-t/2",    "V2-t/2",
                                   "V3-t/2",    "Id-3t/2",   "Nodn-3t/2", "Elno-3t/2", "X-3t/2",    "Y-3t/2",
                                   "Z-3t/2",    "Elco-3t/2", "EleN-3t/2", "Xi-3t/2",   "Eta-3t/2",  "Zeta-3t/2",
                                   "A1-3t/2",   "A2-3t/2",   "Zeta -3t/2", "V1-3t/2",  "V2-3t/2",   "V3-3t/2",
                                   "Sel-aux",   "Id-aux",    "Nodn-aux",  "X-aux",     "Y-aux",     "Z-aux"}},
                                 {"Cre+Hot+Ele+Hot+Acc", {"EleN-hot"}},
                                 {"Cre+Hot+Ele+1t2+Acc", {"EleN-t/2"}},
                                 {"Cre+Hot+Ele+3t2+Acc", {"EleN-3t/2"}},
                                 {"Cre+Hot+Nod+Hot+Acc", {"Nodn-hot", "Elno-hot"}},
                                 {"Cre+Hot+Nod+1t2+Acc", {"Nodn-t/2", "Elno-t/2"}},
                                 {"Cre+Hot+Nod+3t2+Acc", {"Nodn-3t/2", "Elno-3t/2"}}}};
  return t;
}

void KDCREA(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDCREA_table(), act);
  if (row < 0) {
    base::MSGPUT("KDCREA Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // Handled ahead of the model check, so the position can be set even when no model directory is
  // available.
  if (row == kElements) {
    elements(status);
    return;
  }
  ModelDirectory md;
  if (!md.ok()) {
    status = 1;
    return;
  }
  // The order of the tests matters, because the node rows are the last three. For the t/2 node
  // action the row is 6, and 6 - kHotNode (5) gives point 1. What remains are the three element
  // rows, which pass on the action text so that the point can be found from it.
  if (row == kHotspot) create_hotspot(status);
  else if (row >= kHotNode) hotspot_node_search(static_cast<std::size_t>(row - kHotNode), status);
  else hotspot_element_states(act, status);
}

}  // namespace selection
