// CREATE FATIGUE-CHECK-POINTS HOTSPOT: the hotspot and its read-out points
// at t/2 and 3t/2, each given by a node, by coordinates or by element
// coordinates, optionally moved to the element surface that an auxiliary
// point chooses, checked for their distances and alignment and stored.

#include <array>
#include <cmath>

#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/menuitem.h"
#include "ui/menu/protocol.h"

namespace selection {

namespace {

constexpr const char* kIds[3] = {"Id-hot", "Id-t/2", "Id-3t/2"};
constexpr const char* kActions[3] = {"Cre+Hot+Ele+Hot+Acc", "Cre+Hot+Ele+1t2+Acc", "Cre+Hot+Ele+3t2+Acc"};

struct HotPoint {
  std::string kind;
  int32_t node = -1, elno = 0, ielno = 0, surface = -1, status = 0;
  std::string eltext;
  std::array<double, 3> xyz{};
  std::array<double, 4> xi{};
};

std::string radio(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  int32_t st = 0;
  ui::XSGALT(key, v, st);
  return st == 0 ? trim(v) : std::string();
}

// A point that is refused has said why; this says what it means.
void say_not_created(std::string_view name) {
  base::MSGPUT("Hotspot");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, "is not created.");
  base::MSGUSE(1);
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

bool check_hotspot_points(const std::array<double, 3>& hot, const std::array<double, 3>& t2,
                          const std::array<double, 3>& t32) {
  const double span = distance(hot, t32);
  const double small = 1e-6 * std::max(1.0, std::max(span, distance(hot, t2)));
  if (distance(hot, t2) <= small || distance(t2, t32) <= small || span <= small) {
    base::MSGPUT("!!! The hotspot and its interpolation points must be");
    base::MSGATX(1, "three different points.");
    base::MSGUSE(1);
    return false;
  }
  std::array<double, 3> foot{};
  double d = 0, t = 0;
  KDPLIN(t2, hot, t32, 3, foot, d, t);
  if (t <= 0.0 || t >= 1.0) {
    base::MSGPUT("!!! The interpolation point t/2 must lie between the");
    base::MSGATX(1, "hotspot and the interpolation point 3t/2.");
    base::MSGUSE(1);
    return false;
  }
  if (d > 0.01 * span) {
    base::MSGPUT("Warning: the hotspot and its interpolation points are");
    base::MSGATX(1, "not on one line. Distance of point t/2 from the line:");
    base::MSGADP(1, d, "(1PE12.5)", 0);
    base::MSGUSE(1);
  }
  return true;
}

void hotspot_element_states(std::string_view action, int32_t& status) {
  HotspotDialog& d = hotspotDialog();
  int32_t elno = 0;
  KDHNCO(action, "Acc", elno, d.states, d.classes, status);
}

void hotspot_node_search(std::size_t point, int32_t& status) {
  status = 0;
  static constexpr const char* kSuffix[3] = {"hot", "t/2", "3t/2"};
  if (point >= 3) return;
  int32_t elno = 0, node = 0, st = 0, node_st = 0;
  ui::XSGINT(std::string("Elno-") + kSuffix[point], elno, st);
  ui::XSGINT(std::string("Nodn-") + kSuffix[point], node, node_st);
  // A usable element that holds the node is checked with the others at
  // the accept.
  if (st != 0 || (elno != 0 && hotspot_element_usable(elno) &&
                  (node_st != 0 || hotspot_element_holds_node(elno, node))))
    return;
  // Element 0, or one that cannot hold the point: the elements that hold
  // the node are searched and named now, and the element is asked for again.
  HotPoint p;
  KDHPNT(kIds[point], respdata::fit("Node", 30), p.node, -1, "", p.eltext, p.elno, p.ielno, p.xyz, p.xi, p.status);
  if (p.status == 0) return;
  ui::AINTRY(1);
  status = 1;
  // A command file cannot give the element again: the command ends here.
  if (ui::menuTree().reading_command_file) {
    std::string name(12, ' ');
    int32_t nst = 0;
    ui::XSGTXT("HotNam", name, nst);
    say_not_created(name);
  }
}

int32_t create_hotspot(int32_t& status) {
  status = 1;
  std::string name(12, ' '), text(72, ' ');
  int32_t st = 0;
  ui::XSGTXT("HotNam", name, st);
  if (st != 0 || trim(name).empty()) {
    base::MSGPUT("Hotspot name must be specified");
    base::MSGUSE(1);
    return status;
  }
  if (base::refuse_stored_name("Hotspot", name)) return status;
  ui::XSGTXT("HotTxt", text, st);
  if (st != 0) text.assign(72, ' ');
  static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.TXT", "HOT.STA", "HOT.REF", "HOT.NDH", "HOT.NDI", "HOT.NDJ",
                                        "HOT.ELH", "HOT.ELI", "HOT.ELJ", "HOT.COH", "HOT.COI", "HOT.COJ", "HOT.XIH",
                                        "HOT.XII", "HOT.XIJ", "HOT.SUH", "HOT.SUI", "HOT.SUJ", "HOT.NDA", "HOT.COA",
                                        "HOT.TRN"});
  if (!hot.resolve()) return status;
  const std::string key = respdata::fit(trim(name), 12);
  if (respdata::find_named(hot.tab(), hot[0], key, 12) > 0) {
    base::MSGPUT("The hotspot name");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "already exists and cannot be used!");
    base::MSGUSE(1);
    return status;
  }
  // The system in which coordinates are given and reported.
  std::string ref = radio("CrdRef", 72);
  if (ref != "HIGHEST-SUPERELEMENT") ref = "CURRENT-SUPERELEMENT";
  tabledb::DACHTC("COORD REF SYSTEM", respdata::fit(ref, 72));

  auto not_created = [&] {
    say_not_created(name);
    return status = 1;
  };
  HotspotDialog& dlg = hotspotDialog();
  HotPoint p[3];
  bool ok = true;
  for (std::size_t i = 0; i < 3; ++i) {
    p[i].kind = radio(kIds[i], 30);
    if (p[i].kind == "Element Coordinates") {
      // The class of the element given now selects the coordinate fields.
      int32_t elno = 0, hst = 0;
      KDHNCO(kActions[i], "Acc", elno, dlg.states, dlg.classes, hst);
    }
    KDHPNT(kIds[i], respdata::fit(p[i].kind, 30), p[i].node, -1, dlg.classes[i], p[i].eltext, p[i].elno, p[i].ielno,
           p[i].xyz, p[i].xi, p[i].status);
    ok = ok && p[i].status == 0;
  }
  HotPoint a;
  const bool aux = radio("Sel-aux", 8) == "Enter";
  if (aux) {
    a.kind = radio("Id-aux", 30);
    KDHPNT("Id-aux", respdata::fit(a.kind, 30), a.node, -1, "", a.eltext, a.elno, a.ielno, a.xyz, a.xi, a.status);
    ok = ok && a.status == 0;
  } else {
    for (HotPoint& q : p) q.surface = 0;
  }
  if (!ok) return not_created();
  if (aux)
    for (std::size_t i = 0; i < 3; ++i) {
      int32_t code = 0, ast = 0;
      KDAUXS(p[i].elno, p[i].ielno, a.xyz, code, ast);
      if (ast != 0) {
        p[i].surface = 0;
        continue;
      }
      p[i].surface = code;
      KDHPNT(kIds[i], respdata::fit(p[i].kind, 30), p[i].node, code, dlg.classes[i], p[i].eltext, p[i].elno,
             p[i].ielno, p[i].xyz, p[i].xi, p[i].status);
      if (p[i].status != 0) return not_created();
    }
  if (!check_hotspot_points(p[0].xyz, p[1].xyz, p[2].xyz)) return not_created();

  int32_t ierr = 0;
  const int32_t rec = respdata::add_named(hot.tab(), hot[0], key, 12, ierr);
  if (rec <= 0) return status;
  respdata::put_text(hot.tab(), rec, hot[1], text, 72);
  respdata::put_text(hot.tab(), rec, hot[2], "ACTIVE", 12);
  respdata::put_text(hot.tab(), rec, hot[3], ref, 72);
  // The hotspot's stresses are taken in the superelement's system: the
  // stress-point transformations of its elements are applied.
  respdata::put_int(hot.tab(), rec, hot[21], 1);
  int32_t used = 0;
  auto put_doubles = [&](int32_t field, std::span<double> v) {
    used = static_cast<int32_t>(v.size());
    tabledb::DSXE(tabledb::JPUT, hot.tab(), rec, field, v, static_cast<int32_t>(v.size()), used);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    respdata::put_int(hot.tab(), rec, hot[4 + i], std::max(p[i].node, 0));
    respdata::put_text(hot.tab(), rec, hot[7 + i], p[i].eltext, 12);
    put_doubles(hot[10 + i], p[i].xyz);
    put_doubles(hot[13 + i], p[i].xi);
    respdata::put_int(hot.tab(), rec, hot[16 + i], p[i].surface);
  }
  if (aux) {
    respdata::put_int(hot.tab(), rec, hot[19], std::max(a.node, 0));
    put_doubles(hot[20], a.xyz);
  }
  base::MSGPUT("Hotspot");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, "created.");
  base::MSGUSE(0);
  return status = 0;
}

}  // namespace selection
