// CREATE FATIGUE-CHECK-POINTS: the check position of elements and the
// shell side, and hotspots whose three points are given by nodes.

#include <array>
#include <charconv>
#include <vector>

#include "app/run/records/records.h"
#include "app/selection/assign/assign.h"
#include "app/selection/services/services.h"
#include "base/msg/messag.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// The values are row numbers of KDCREA_table, so the two must keep the same order.
enum Row { kElements, kHotspot };
constexpr const char* kPositions[] = {"STRS-PNT", "CORN-PNT", "SURF-PNT", "MID-PLAN", "MEMBRANE"};
// The index of a key also selects its node, element and coordinate fields in hotspot(), so this
// order must match the HOT field list there.
constexpr const char* kPointKeys[3] = {"NodHot", "Nod1t2", "Nod3t2"};

// The position is checked before anything is stored, so a rejected one leaves both the setting and
// the shell side as they were.
int32_t elements(int32_t& status) {
  std::string pos(8, ' ');
  int32_t st = 0;
  ui::XSGALT("ChkPos", pos, st);
  const std::string p = trim(pos);
  bool known = false;
  for (const char* k : kPositions) known = known || p == k;
  if (st != 0 || !known) {
    base::MSGPUT("Element check position must be one of STRS-PNT, CORN-PNT, SURF-PNT, MID-PLAN, MEMBRANE:");
    base::MSGATX(1, p);
    base::MSGUSE(1);
    return status = 1;
  }
  tabledb::DACHTC("ELEMENT CHECK POSITION", respdata::fit(p, 12));
  std::string side(8, ' ');
  ui::XSGALT("ShlSid", side, st);
  // The shell side is optional: when it cannot be read or is blank, the earlier side stands and
  // the action still succeeds.
  if (st == 0 && !trim(side).empty()) run::runState().textAt(run::kTextCheckSide) = respdata::fit(trim(side), 8);
  return status = 0;
}

// ELEMENT stays empty when none of the node's members qualifies; the hotspot is created all the
// same.
struct Point {
  int32_t node = 0;
  std::array<double, 3> xyz{};
  std::string element;
};

// The node named NAME, its coordinates and the first element it belongs to.
bool node_point(std::string_view key, Point& p) {
  static respdata::TableIds jnt("JNT", {"JNT.NAM", "JNT.XYZ", "JNT.MEM"});
  static respdata::TableIds mem("MEM", {"MEM.NAM", "MEM.KEY"});
  std::string name(8, ' ');
  int32_t st = 0;
  ui::XSGTXT(key, name, st);
  if (st != 0 || trim(name).empty()) {
    base::MSGPUT("Node name not specified.");
    base::MSGUSE(1);
    return false;
  }
  // Node names are matched right-justified in 8 characters, so the input "101" is looked up as
  // five blanks and 101.
  const int32_t j = jnt.resolve() ? respdata::find_named(jnt.tab(), jnt[0], right(name, 8), 8) : 0;
  if (j <= 0) {
    base::MSGPUT("No node with this name:");
    base::MSGATX(1, trim(name));
    base::MSGUSE(1);
    return false;
  }
  const std::string n = trim(name);
  // NODE keeps its 0 when the name does not start with a number.
  std::from_chars(n.data(), n.data() + n.size(), p.node);
  const std::vector<float> x = respdata::get_reals(jnt.tab(), j, jnt[1], 3);
  for (std::size_t k = 0; k < 3; ++k) p.xyz[k] = x[k];
  const int32_t count = std::min<int32_t>(5000, respdata::dyn_count(jnt.tab(), j, jnt[2]));
  if (mem.resolve())
    for (int32_t m : respdata::dyn_ints(jnt.tab(), j, jnt[2], count)) {
      // Members with a negative key are passed over, as are entries without a usable record; the
      // first one left gives the element name.
      if (m <= 0 || !tabledb::DSRECX(m, mem.tab()) || respdata::get_int(mem.tab(), m, mem[1]) < 0) continue;
      p.element = trim(respdata::get_text(mem.tab(), m, mem[0], 8));
      break;
    }
  return true;
}

int32_t hotspot(int32_t& status) {
  // Status is 1 from the start, so each early return reports failure; only the last line sets 0.
  status = 1;
  std::string name(12, ' '), text(72, ' ');
  int32_t st = 0;
  ui::XSGTXT("HotNam", name, st);
  if (st != 0 || trim(name).empty()) {
    base::MSGPUT("Hotspot name must be specified");
    base::MSGUSE(1);
    return status;
  }
  ui::XSGTXT("HotTxt", text, st);
  // The description is optional and becomes blank when it cannot be read.
  if (st != 0) text.assign(72, ' ');
  static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.TXT", "HOT.STA", "HOT.REF", "HOT.NDH", "HOT.NDI", "HOT.NDJ",
                                        "HOT.ELH", "HOT.ELI", "HOT.ELJ", "HOT.COH", "HOT.COI", "HOT.COJ"});
  if (!hot.resolve()) return status;
  // The same 12-character padded key serves the duplicate search and the new record, so both see
  // the name in one form.
  const std::string key = respdata::fit(trim(name), 12);
  if (respdata::find_named(hot.tab(), hot[0], key, 12) > 0) {
    base::MSGPUT("The hotspot name");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "already exists and cannot be used!");
    base::MSGUSE(1);
    return status;
  }
  // All three nodes are read before the record is added, so a wrong node name leaves no
  // half-filled hotspot behind.
  Point p[3];
  for (int i = 0; i < 3; ++i)
    if (!node_point(kPointKeys[i], p[i])) return status;
  int32_t ierr = 0;
  const int32_t rec = respdata::add_named(hot.tab(), hot[0], key, 12, ierr);
  if (rec <= 0) return status;
  std::string ref(72, ' ');
  tabledb::DAGETC("COORD REF SYSTEM", ref);
  respdata::put_text(hot.tab(), rec, hot[1], text, 72);
  respdata::put_text(hot.tab(), rec, hot[2], "ACTIVE", 12);
  respdata::put_text(hot.tab(), rec, hot[3], ref, 72);
  // Fields go in groups of three: i = 1 writes hot[5], hot[8] and hot[11], which are HOT.NDI,
  // HOT.ELI and HOT.COI.
  for (std::size_t i = 0; i < 3; ++i) {
    respdata::put_int(hot.tab(), rec, hot[4 + i], p[i].node);
    respdata::put_text(hot.tab(), rec, hot[7 + i], p[i].element, 12);
    // DSXE is given a writable span, so it works on a copy of the coordinates.
    std::array<double, 3> xyz = p[i].xyz;
    int32_t used = 3;
    tabledb::DSXE(tabledb::JPUT, hot.tab(), rec, hot[10 + i], std::span<double>(xyz), 3, used);
  }
  base::MSGPUT("Hotspot");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, "created.");
  base::MSGUSE(0);
  return status = 0;
}

}  // namespace

// Each row pairs an action with the dialog fields it reads; a field read by elements() or
// hotspot() belongs in its row here.
const ui::LuCbkTable& KDCREA_table() {
  static const ui::LuCbkTable t{"KDCREA",
                                {{"Cre+Ele+Acc", {"ChkPos", "ShlSid"}},
                                 {"Cre+Hot+Acc", {"HotNam", "HotTxt", "NodHot", "Nod1t2", "Nod3t2"}}}};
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
  // The element action is handled before the model directory is entered, since it writes only a
  // setting and the run state.
  if (row == kElements) {
    elements(status);
    return;
  }
  ModelDirectory md;
  if (!md.ok()) {
    status = 1;
    return;
  }
  // MD must stay in scope until this call returns, because the JNT, MEM and HOT tables are used
  // under it.
  hotspot(status);
}

}  // namespace selection
