// Weld normal lines: create and assign.

#include <cmath>
#include <vector>

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/selection/weld/weld.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Must keep the order of the rows in KDWLDA_table, whose index KDWLDA compares with these values.
enum Row { kCreate, kAssign };
// The first entry doubles as the default for an unknown reference.
constexpr const char* kRefs[] = {"CurEle", "1.LevSup", "HiLevSup"};
// The position in this list is the method number that is stored: 0 for sector stress, 1 for area
// stress.
constexpr const char* kMethods[] = {"Sector Stress", "Area Stress"};

std::string text_value(std::string_view key, std::size_t width, int32_t& st) {
  std::string v(width, ' ');
  ui::XSGTXT(key, v, st);
  return trim(v);
}

int32_t create(int32_t& status) {
  // Failure is set in advance, so each early return below reports 1; the last line is the one
  // place that sets 0.
  status = 1;
  int32_t st = 0;
  const std::string name = text_value("WnlNam", 12, st);
  if (st != 0 || name.empty()) {
    base::MSGPUT("Weld normal line name must be specified");
    base::MSGUSE(1);
    return status;
  }
  if (base::refuse_stored_name("Weld normal line", name)) return status;
  static respdata::TableIds wnl("WNL", {"WNL.NME", "WNL.TXT", "WNL.STA", "WNL.COS", "WNL.ANG", "WNL.REF"});
  if (!wnl.resolve()) return status;
  // Names have to be unique, since assigning and deleting find a line by its name alone.
  if (respdata::find_named(wnl.tab(), wnl[0], respdata::fit(name, 12), 12) > 0) {
    base::MSGPUT("The weld normal line name");
    base::MSGATX(1, name);
    base::MSGATX(1, "already exists and cannot be used!");
    base::MSGUSE(1);
    return status;
  }
  std::vector<float> c(3, 0.0f);
  const char* keys[3] = {"WnlCx", "WnlCy", "WnlCz"};
  double len = 0.0;
  for (int i = 0; i < 3; ++i) {
    ui::XSGREA(keys[i], c[static_cast<std::size_t>(i)], st);
    // A component that cannot be read counts as zero, so giving only WnlCz is enough for a
    // direction along z.
    if (st != 0) c[static_cast<std::size_t>(i)] = 0.0f;
    len += double(c[static_cast<std::size_t>(i)]) * c[static_cast<std::size_t>(i)];
  }
  // Written as a negated test so that a NaN length is refused too; len <= 0.0 would let it
  // through. The check also guards the division below.
  if (!(len > 0.0)) {
    base::MSGPUT("The direction of the weld normal line has no length.");
    base::MSGUSE(1);
    return status;
  }
  // len is the sum of squares. Input (3, 0, 4) gives 25, the root 5 and the stored cosines (0.6,
  // 0, 0.8).
  for (float& v : c) v = static_cast<float>(v / std::sqrt(len));
  float angle = 0.0f;
  ui::XSGREA("WnlAng", angle, st);
  if (st != 0) angle = 0.0f;
  std::string ref(8, ' ');
  ui::XSGALT("WnlRef", ref, st);
  std::string r = trim(ref);
  bool known = false;
  for (const char* k : kRefs) known = known || r == k;
  if (!known) r = kRefs[0];
  const std::string text = text_value("WnlTxt", 132, st);
  int32_t ierr = 0;
  // The record is added after the input checks, so a refused request leaves no half-filled line
  // behind.
  const int32_t rec = respdata::add_named(wnl.tab(), wnl[0], respdata::fit(name, 12), 12, ierr);
  if (rec <= 0) return status;
  respdata::put_text(wnl.tab(), rec, wnl[1], text, 132);
  respdata::put_text(wnl.tab(), rec, wnl[2], "ACTIVE", 12);
  respdata::put_reals(wnl.tab(), rec, wnl[3], c);
  respdata::put_real(wnl.tab(), rec, wnl[4], angle);
  respdata::put_text(wnl.tab(), rec, wnl[5], r, 72);
  base::MSGPUT("Weld normal line");
  base::MSGATX(1, name);
  base::MSGATX(1, "created.");
  base::MSGUSE(0);
  return status = 0;
}

int32_t assign(int32_t& status) {
  status = 1;
  int32_t count = 0, st = 0;
  // Asks first whether there are any weld lines to choose from, so an empty list gets its own
  // message.
  KDELST("Wnl", count, st);
  if (st != 0 || count == 0) {
    base::MSGPUT("Assign Weld Normal Line:");
    base::MSGPUT("Name list is empty");
    base::MSGUSE(1);
    return status;
  }
  const std::string name = text_value("WnlNam", 12, st);
  static respdata::TableIds wnl("WNL", {"WNL.NME", "WNL.STA", "WNL.SET"});
  if (!wnl.resolve()) return status;
  const int32_t line = respdata::find_named(wnl.tab(), wnl[0], respdata::fit(name, 12), 12);
  // A line must exist and carry the status "ACTIVE", which create writes; otherwise nothing is
  // assigned.
  if (line <= 0 || trim(respdata::get_text(wnl.tab(), line, wnl[1], 12)) != "ACTIVE") {
    base::MSGPUT("No active weld normal line with this name:");
    base::MSGATX(1, name);
    base::MSGUSE(1);
    return status;
  }
  std::string kind(8, ' ');
  ui::XSGALT("WnlKind", kind, st);
  // Anything other than "Element", a blank included, is treated as a hotspot. The choice also sets
  // the name width, 12 for hotspots and 8 for elements.
  const bool hotspot = trim(kind) != "Element";
  const std::string target = text_value("WnlTo", hotspot ? 12 : 8, st);
  respdata::TableIds t(hotspot ? "HOT" : "MEM", {hotspot ? "HOT.NME" : "MEM.NAM", hotspot ? "HOT.WNL" : "MEM.WNL"});
  const int32_t rec = t.resolve() ? (hotspot ? respdata::find_named(t.tab(), t[0], respdata::fit(target, 12), 12)
                                             : respdata::find_named(t.tab(), t[0], right(target, 8), 8))
                                  : 0;
  if (rec <= 0) {
    base::MSGPUT(hotspot ? "No hotspot with this name:" : "No element with this name:");
    base::MSGATX(1, target);
    base::MSGUSE(1);
    return status;
  }
  std::string method(16, ' ');
  ui::XSGALT("WnlMth", method, st);
  // Stays 0, sector stress, when the text matches neither method.
  int32_t m = 0;
  for (int32_t i = 0; i < 2; ++i)
    if (trim(method) == kMethods[i]) m = i;
  // The target keeps the record address of the line, and this is the reference that the stress
  // reading follows. The target name put into WNL.SET below is overwritten by the next assignment
  // of the same line.
  respdata::put_int(t.tab(), rec, t[1], line);
  respdata::put_text(wnl.tab(), line, wnl[2], target, 12);
  WeldLineState& w = weldLineState();
  w.assigned = true;
  w.method = m;
  // The method goes into the setting as well as the block. apply_run_settings prefers the setting,
  // so changing the block alone would be undone at the next run.
  tabledb::DACHIC("WELD NORMAL LINE METHOD", m);
  base::MSGPUT("Weld normal line");
  base::MSGATX(1, name);
  base::MSGATX(1, hotspot ? "assigned to hotspot" : "assigned to element");
  base::MSGATX(1, target);
  base::MSGATX(1, m == 0 ? "(sector stress)." : "(area stress).");
  base::MSGUSE(0);
  return status = 0;
}

}  // namespace

const ui::LuCbkTable& KDWLDA_table() {
  static const ui::LuCbkTable t{
      "KDWLDA",
      {{"Cre+Wld+Nrml+Acc", {"WnlNam", "WnlTxt", "WnlCx", "WnlCy", "WnlCz", "WnlAng", "WnlRef"}},
       {"Ass+Wld+Nrml+Acc", {"WnlNam", "WnlKind", "WnlTo", "WnlMth"}}}};
  return t;
}

void KDWLDA(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDWLDA_table(), act);
  if (row < 0) {
    base::MSGPUT("KDWLDA Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // create and assign rely on this guard and do not switch directories themselves. It stays in
  // force until KDWLDA returns.
  ModelDirectory md;
  if (!md.ok()) {
    status = 1;
    return;
  }
  if (row == kCreate) create(status);
  else assign(status);
}

}  // namespace selection
