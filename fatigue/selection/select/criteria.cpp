// The criteria of SELECT ELEMENTS: each walks the elements of the model and
// adds or removes those that meet it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/select/select.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "framecheck/drawing/drawing.h"
#include "numerics/linalg/linalg.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Selects elements by material, type, SN curve, box, joint or plane, and keeps the resulting set
// with the model database. Each criterion opens the model, resolves the shared MEM fields, reads
// its input and hands every matching record to apply, which adds it to or removes it from the
// given set. selection_set supplies that set, creating it or emptying it first when the mode needs
// it. The field ids returned here may be used only after resolve has succeeded, which is why the
// public functions test it before anything else.
respdata::TableIds& memIds() {
  static respdata::TableIds m("MEM", {"MEM.NAM", "MEM.KEY", "MEM.TYP", "MEM.MAT", "MEM.JNT"});
  return m;
}
// These are positions in the field list of memIds, so kKey = 1 is "MEM.KEY". A new field must be
// put at the same place in both.
enum { kNam, kKey, kTyp, kMat, kJnt };

// Every mode except "Exclude" adds. "Only" works because selection_set has already emptied the
// set.
void apply(std::string_view mode, int32_t set, int32_t rec) {
  const int32_t tab = memIds().tab();
  if (mode == "Exclude") tabledb::DMREMO(set, 2, 0, tab, rec);
  else tabledb::DMADDO(set, 2, 0, tab, rec);
  // The member display shows the change once it is established.
  int32_t st = 0;
  framecheck::FSMDIS(mode, rec, st);
}

// Walks the elements (MEM.KEY >= 0) in record order.
void each_element(const std::function<void(int32_t)>& f) {
  const int32_t tab = memIds().tab();
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) return;
    if (respdata::get_int(tab, rec, memIds()[kKey]) < 0) continue;
    f(rec);
  }
}

// A negative status is reported here and gives false. A positive one gives true, and the caller
// must look at st to learn that no value was entered.
bool read_text(std::string_view key, std::string& text, std::size_t width, std::string_view caller, int32_t& st) {
  text.assign(width, ' ');
  ui::XSGTXT(key, text, st);
  if (st < 0) {
    base::MSGPUT(caller);
    base::MSGATX(1, "Error from Lumbra  ISTAT:");
    base::MSGAIN(1, st);
    base::MSGUSE(2);
    return false;
  }
  return true;
}

// Joint coordinates of an element, false when a joint cannot be had.
bool element_nodes(int32_t rec, std::vector<std::array<float, 3>>& nodes) {
  nodes.clear();
  static respdata::TableIds jnt("JNT", {"JNT.XYZ"});
  if (!jnt.resolve()) return false;
  const int32_t tab = memIds().tab();
  const int32_t n = respdata::dyn_count(tab, rec, memIds()[kJnt]);
  // An element without joints must fail here: the callers test that all nodes meet a condition,
  // and that is true of an empty list.
  if (n <= 0) return false;
  for (int32_t j : respdata::dyn_ints(tab, rec, memIds()[kJnt], n)) {
    // One bad joint fails the whole element, so none is judged by only some of its nodes. The
    // nodes gathered so far stay in the list and must not be used.
    if (j <= 0 || !tabledb::DSRECX(j, jnt.tab())) return false;
    const std::vector<float> x = respdata::get_reals(jnt.tab(), j, jnt[0], 3);
    nodes.push_back({x[0], x[1], x[2]});
  }
  return true;
}

// Joint record of the node named NAME, 0 when none.
int32_t joint_named(std::string_view name) {
  static respdata::TableIds jnt("JNT", {"JNT.NAM"});
  if (!jnt.resolve()) return 0;
  // The name is aligned right to 8 characters before the search, as the run names are in the
  // lists.
  return respdata::find_named(jnt.tab(), jnt[0], right(name, 8), 8);
}

}  // namespace

void KDMTYP(std::string_view item, std::string_view mode, int32_t set, int32_t& status) {
  status = 0;
  ModelDirectory md;
  if (!md.ok() || !memIds().resolve()) {
    status = 1;
    return;
  }
  const bool mat = item == "Mat", typ = item == "Typ", snc = item == "Snc";
  // An unknown item changes nothing and returns status 0.
  if (!mat && !typ && !snc) return;
  std::string value;
  int32_t st = 0;
  if (!read_text(item, value, snc ? 16 : 8, "KDMTYP", st)) {
    status = 1;
    return;
  }
  if (st != 0 || trim(value).empty()) {
    base::MSGPUT(mat ? "Material Name is not specified." : typ ? "Element Type is not specified." : "SN curve is not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  const int32_t tab = memIds().tab();
  if (typ) {
    const int32_t type = element_type_number(value);
    // The name must be in the type table and the type must be handled; either failure gives the
    // same message and leaves the set alone.
    if (type == 0 || !handled_type(type)) {
      base::MSGPUT("Element type");
      base::MSGATX(1, trim(value));
      base::MSGATX(1, "is not a Keldar element.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    each_element([&](int32_t rec) {
      if (respdata::get_int(tab, rec, memIds()[kTyp]) == type) apply(mode, set, rec);
    });
    return;
  }
  // The directory search wants material names aligned right in 8 characters and curve names
  // aligned left in 16.
  const std::string name = mat ? right(value, 8) : respdata::fit(trim(value), 16);
  int32_t dir = 0, rec = 0, found = 0;
  KDCADR(mat ? "MAT" : "SNC", name, dir, rec, found);
  if (found != 0) {
    base::MSGPUT(mat ? "Material" : "SN curve");
    base::MSGATX(1, trim(value));
    base::MSGATX(1, "does not exist.");
    base::MSGUSE(1);
    // Only -2 ends the command. After any other nonzero result the message is given and the
    // elements are still compared, so those that carry the name are matched.
    if (found == -2) {
      status = 1;
      return;
    }
  }
  // An element's SN curve is the one its points are checked with: the curve
  // assigned to it, else its check position's, else the default curve.
  std::string fallback(16, ' ');
  if (snc) tabledb::DAGETC("DEFAULT SN CURVE", fallback);
  each_element([&](int32_t r) {
    std::vector<std::string> list;
    if (mat) list = respdata::get_texts(tab, r, memIds()[kMat], 1, 8);
    else list = {run::elementSnCurveName(r, fallback)};
    // Every entry of the list is compared, whatever its length.
    if (list_holds(list, value, mat ? 8 : 16)) apply(mode, set, r);
  });
}

// The box holds the lower and upper limit for x, then y, then z, limits included. All joints must
// lie inside: with x from 0 to 10, a joint at 10 is in and one at 10.5 leaves its element out.
void KDSVOL(std::string_view mode, const std::array<float, 6>& box, int32_t set, int32_t& status) {
  status = 0;
  ModelDirectory md;
  if (!md.ok() || !memIds().resolve()) {
    status = 1;
    return;
  }
  const int32_t tab = memIds().tab();
  int32_t rec = tabledb::JNOADR;
  std::vector<std::array<float, 3>> nodes;
  // Walks the records itself because each_element gives its callback no way to stop, and an
  // element without usable joints ends this criterion. Elements handled before that keep their
  // change.
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) return;
    if (respdata::get_int(tab, rec, memIds()[kKey]) < 0) continue;
    if (!element_nodes(rec, nodes)) {
      base::MSGPUT("Error in KDSVOL");
      base::MSGPUT("Element $$$$$$$$");
      base::MSGFTX(trim(respdata::get_text(tab, rec, memIds()[kNam], 8)));
      base::MSGUSE(1);
      status = 1;
      return;
    }
    const bool inside = std::all_of(nodes.begin(), nodes.end(), [&](const std::array<float, 3>& p) {
      return box[0] <= p[0] && p[0] <= box[1] && box[2] <= p[1] && p[1] <= box[3] && box[4] <= p[2] && p[2] <= box[5];
    });
    if (inside) apply(mode, set, rec);
  }
}

void FSMJNT(std::string_view mode, int32_t set, int32_t& status) {
  status = 0;
  ModelDirectory md;
  static respdata::TableIds jnt("JNT", {"JNT.NAM", "JNT.MEM"});
  if (!md.ok() || !memIds().resolve() || !jnt.resolve()) {
    status = 1;
    return;
  }
  std::string text(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("JntCon", text, st);
  if (st < 0) {
    base::MSGPUT("FSMJNT Error from Lumbra  STATUS:");
    base::MSGAIN(1, st);
    base::MSGUSE(2);
    return;
  }
  std::vector<int32_t> joints;
  const std::string t = trim(text);
  // Blank, "ALL" and "All" take every joint. Any other spelling, such as "all", is looked up as a
  // node name, and an unknown name ends with status 1.
  if (t.empty() || t == "ALL" || t == "All") {
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(jnt.tab(), tabledb::JALLNX, rec);
      if (rec <= 0) break;
      joints.push_back(rec);
    }
  } else if (const int32_t j = joint_named(t); j > 0) {
    joints.push_back(j);
  }
  if (joints.empty()) {
    status = 1;
    return;
  }
  const int32_t tab = memIds().tab();
  for (int32_t j : joints) {
    // At most 5000 elements are taken from one joint.
    const int32_t n = std::min<int32_t>(5000, respdata::dyn_count(jnt.tab(), j, jnt[1]));
    for (int32_t m : respdata::dyn_ints(jnt.tab(), j, jnt[1], n)) {
      if (m == -1 || m <= 0 || !tabledb::DSRECX(m, tab)) continue;
      if (respdata::get_int(tab, m, memIds()[kKey]) < 0) continue;
      // An element that joins two of the chosen joints gets here once for each of them.
      apply(mode, set, m);
    }
  }
}

// Takes the handled elements whose joints all lie within a tolerance of the plane through three
// named nodes. All input is checked before the first change, so a failure leaves the set as it
// was.
void KDSPLN(std::string_view mode, int32_t set, int32_t& status) {
  status = 0;
  ModelDirectory md;
  static respdata::TableIds jnt("JNT", {"JNT.XYZ"});
  if (!md.ok() || !memIds().resolve() || !jnt.resolve()) {
    status = 1;
    return;
  }
  float p[3][3];
  const char* keys[3] = {"Pnt1", "Pnt2", "Pnt3"};
  for (int k = 0; k < 3; ++k) {
    std::string name(8, ' ');
    int32_t st = 0;
    ui::XSGTXT(keys[k], name, st);
    if (st != 0 || trim(name).empty()) {
      base::MSGPUT("Node name not specified.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    const int32_t j = joint_named(name);
    if (j <= 0) {
      base::MSGPUT("No node with this name:");
      base::MSGATX(1, trim(name));
      base::MSGUSE(1);
      status = 1;
      return;
    }
    const std::vector<float> x = respdata::get_reals(jnt.tab(), j, jnt[0], 3);
    for (int i = 0; i < 3; ++i) p[k][i] = x[static_cast<std::size_t>(i)];
  }
  float tol = 1.0f;
  int32_t st = 0;
  ui::XSGREA("PntTol", tol, st);
  if (st < 0) {
    base::MSGPUT("Tolerance not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // A positive status means that no tolerance was entered, so the default is set again whatever
  // the call left in the variable.
  if (st != 0) tol = 1.0f;
  float plane[4];
  int32_t found = 0;
  numerics::AXSYS3(p[0], p[1], p[2], 0.05f, 0.05f, found, plane);
  // Needed because the name checks above let the same node through three times, and such points
  // span no plane.
  if (found == 0) {
    base::MSGPUT("Nodes does Not define a Plane.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  std::vector<std::array<float, 3>> nodes;
  const int32_t tab = memIds().tab();
  each_element([&](int32_t rec) {
    // An element whose joints cannot be had is passed over here, whereas KDSVOL stops with an
    // error.
    if (!handled_type(respdata::get_int(tab, rec, memIds()[kTyp])) || !element_nodes(rec, nodes)) return;
    const bool on = std::all_of(nodes.begin(), nodes.end(), [&](const std::array<float, 3>& a) {
      float z[3], dist = 0;
      int32_t side = 0;
      numerics::LSQFIT(a.data(), plane, 3, z, dist, side);
      // The distance may carry the sign of the side, so its size is compared. With tolerance 1,
      // both -0.8 and 1.0 count as on the plane.
      return std::fabs(dist) <= tol;
    });
    if (on) apply(mode, set, rec);
  });
}

namespace {

// The selection set kept with the model database: the element set named
// " DEFAULT", which a blank selection text walks when no set is current.
constexpr std::string_view kSelectionSetName = " DEFAULT";

int32_t stored_selection_set() {
  int32_t set = 0;
  bool found = false;
  tabledb::DMFIND(kSelectionSetName, memIds().tab(), set, found);
  return found && set > 0 ? set : 0;
}

}  // namespace

// Returns the set that a criterion is to change, or 0 when the model cannot be opened or no set
// can be made. Call it before the criterion, since it does the preparation that "Only" and a first
// "Exclude" rely on.
int32_t selection_set(std::string_view mode) {
  ModelDirectory md;
  if (!md.ok() || !memIds().resolve()) return 0;
  const int32_t tab = memIds().tab();
  respdata::SelectionState& s = respdata::selectionState();
  if (s.current_set <= 0) {
    // 0 stands for all elements; a negative value does not, so "Exclude" does not fill the set for
    // it.
    const bool all = s.current_set == 0;
    int32_t set = stored_selection_set();
    bool empty = set == 0;
    if (set > 0) {
      bool complement = false;
      int32_t count = 0;
      tabledb::DMINFO(set, 2, 0, tab, complement, count);
      // A complement set with count 0 is not treated as empty, so it is not filled below.
      empty = count == 0 && !complement;
    } else {
      tabledb::DMCREA(set);
      if (set == tabledb::JNOADR || set <= 0) {
        base::MSGPUT("The selection cannot be stored in the model database.");
        base::MSGUSE(2);
        return 0;
      }
      // The new set needs its MEM entry to hold elements, and its name so that
      // stored_selection_set finds it next time.
      tabledb::DMADDT(set, 2, 0, tab);
      respdata::name_member_set(set, kSelectionSetName);
    }
    // Removing from "all elements" starts from every element.
    if (all && empty && mode == "Exclude") each_element([&](int32_t rec) { tabledb::DMADDO(set, 2, 0, tab, rec); });
    s.current_set = set;
  }
  // "Only" empties the set and keeps its table entry.
  if (mode == "Only") each_element([&](int32_t rec) { tabledb::DMREMO(s.current_set, 2, 0, tab, rec); });
  return s.current_set;
}

// Takes a copy of the members that restore_selection_members can put back. The list is also empty
// when no set is current, so it does not tell "all elements" from "none".
std::vector<int32_t> selection_members() {
  std::vector<int32_t> members;
  ModelDirectory md;
  const int32_t set = respdata::selectionState().current_set;
  if (!md.ok() || !memIds().resolve() || set <= 0) return members;
  tabledb::DMOPEN(set);
  tabledb::DMSTRT(set, memIds().tab());
  for (;;) {
    // rec starts at -1 on every step, so the loop ends if DMNEXT gives no record.
    int32_t d = 0, d2 = 0, type = 0, rec = -1;
    tabledb::DMNEXT(set, d, d2, type, rec);
    if (rec <= 0) break;
    members.push_back(rec);
  }
  tabledb::DMCLOS(set);
  return members;
}

void restore_selection_members(int32_t set, const std::vector<int32_t>& members) {
  ModelDirectory md;
  if (!md.ok() || !memIds().resolve() || set <= 0) return;
  // Only adds. Elements that entered the set after the copy was taken stay in it unless they are
  // removed first.
  for (int32_t rec : members) tabledb::DMADDO(set, 2, 0, memIds().tab(), rec);
}

void restore_selection() {
  // A database of floating bodies opens without a word about the model.
  ModelDirectory md(run::bodiesWithoutModel());
  respdata::SelectionState& s = respdata::selectionState();
  // Without a stored set this becomes 0, which selection_set reads as all elements.
  s.current_set = md.ok() && memIds().resolve() ? stored_selection_set() : 0;
  count_selection();
}

void count_selection() {
  // Without a model nothing is selected; the caller has said why.
  ModelDirectory md(true);
  const respdata::SelectionState& s = respdata::selectionState();
  int32_t count = 0;
  if (md.ok() && memIds().resolve() && s.current_set > 0) {
    bool complement = false;
    tabledb::DMINFO(s.current_set, 2, 0, memIds().tab(), complement, count);
  }
  // Written in every case, also as 0, so that no count from an earlier selection is left in the
  // setting.
  tabledb::DACHIC("ELEMENTS SO FAR", count);
}

}  // namespace selection
