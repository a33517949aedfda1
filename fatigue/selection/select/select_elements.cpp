// SELECT ELEMENTS: adds elements to the session's selection set, keeps
// only those chosen, or removes them, by one criterion per action; the
// count of the selection is kept as "ELEMENTS SO FAR".

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/selection/select/select.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/textutil.h"
#include "ui/items/items.h"

namespace selection {

namespace {

// The criteria by their action word, each with the keys it reads.
struct Criterion {
  const char* word;
  std::vector<std::string> reads;
};
const std::vector<Criterion>& criteria() {
  static const std::vector<Criterion> c = {
      {"Ele", {"Element"}},
      {"Mat", {"Mat"}},
      {"Typ", {"Typ"}},
      {"Snc", {"Snc"}},
      {"Jnt", {"JntCon"}},
      {"Vol", {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"}},
      {"Pln", {"Pnt1", "Pnt2", "Pnt3", "PntTol"}},
      {"Sec", {"Sec"}},
  };
  return c;
}
enum Crit { kByName, kByMat, kByTyp, kBySnc, kByJnt, kByVol, kByPln, kBySec };
constexpr const char* kModes[3] = {"Include", "Exclude", "Only"};
constexpr const char* kBox[6] = {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};

// Table rows: "Sel+<word>+Acc" per criterion. The operations of the
// Selection item insert their word before "+Acc" ("Sel+Mat+Only+Acc"); the
// closing buttons send the bare text, which changes nothing.
std::vector<ui::LuCbkAction> rows() {
  std::vector<ui::LuCbkAction> r;
  for (const Criterion& c : criteria()) r.push_back({std::string("Sel+") + c.word + "+Acc", c.reads});
  return r;
}

// Splits "Sel+<word>+<mode>+Acc" into "Sel+<word>+Acc" and the mode; MODE
// stays empty for any other text.
std::string split_mode(const std::string& act, std::string& mode) {
  mode.clear();
  const std::size_t a = act.find('+');
  const std::size_t b = a == std::string::npos ? a : act.find('+', a + 1);
  const std::size_t c = b == std::string::npos ? b : act.find('+', b + 1);
  if (c == std::string::npos || act.substr(c) != "+Acc") return act;
  mode = act.substr(b + 1, c - b - 1);
  return act.substr(0, b) + "+Acc";
}

// The names of a GROUP <from> <to> <step> typed at the Selection; empty for
// a single name.
std::set<std::string> group_names() {
  const std::vector<std::string>* values = ui::LuSelectionRangeValues("Element");
  return values ? std::set<std::string>(values->begin(), values->end()) : std::set<std::string>();
}

// Elements named by TEXT: an element, a set, "ALL", a pattern, or the
// numbers of a GROUP.
void by_name(std::string_view mode, int32_t set, int32_t& status) {
  std::string name(8, ' ');
  int32_t st = 0;
  const std::set<std::string> group = group_names();
  ui::XSGTXT("Element", name, st);
  if (st < 0 || st == 1 || trim(name).empty()) {
    base::MSGPUT("Element Name is not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  std::string text = right(name, 8);
  if (trim(text) == "ALL" || trim(text) == "All") text = "     ALL";
  ModelDirectory md;
  static respdata::TableIds mem("MEM", {"MEM.NAM"});
  if (!md.ok() || !mem.resolve()) {
    status = 1;
    return;
  }
  // Walks the named elements first, then changes the set: the walk may be
  // over the set itself.
  // The walk makes what it walks the current selection: the selection set
  // is made current again after it.
  respdata::SelectionState& state = respdata::selectionState();
  const int32_t own = state.current_set;
  std::vector<int32_t> found;
  int32_t rec = 0;
  // A pattern with "*" (any characters) or "&" (one character) takes every
  // element whose name matches it.
  const std::string typed = trim(name);
  const bool pattern = group.empty() && ui::LuStrHasWildcard(typed);
  respdata::FSMINI(pattern || !group.empty() ? std::string("     ALL") : text, rec);
  if (rec > 0) {
    found.push_back(rec);
  } else if (rec == 0) {
    for (respdata::FSMNXT(rec); rec > 0; respdata::FSMNXT(rec)) {
      if (!pattern && group.empty()) {
        found.push_back(rec);
        continue;
      }
      const std::string element = trim(respdata::get_text(mem.tab(), rec, mem[0], 8));
      if (pattern ? ui::LuStrWildMatch(typed, element, 0) : group.count(element) > 0) found.push_back(rec);
    }
  }
  respdata::FSMEND();
  state.current_set = own;
  if (found.empty()) {
    if (pattern) {
      base::MSGPUT("No element name matches " + typed + ".");
      base::MSGUSE(1);
    } else if (!group.empty()) {
      base::MSGPUT("No element of the model is named by a number of the GROUP.");
      base::MSGUSE(1);
    }
    status = 1;
    return;
  }
  for (int32_t r : found) {
    if (mode == "Exclude") tabledb::DMREMO(set, 2, 0, mem.tab(), r);
    else tabledb::DMADDO(set, 2, 0, mem.tab(), r);
  }
}

}  // namespace

const ui::LuCbkTable& KDSELE_table() {
  static const ui::LuCbkTable t{"KDSELE", rows()};
  return t;
}

void KDSELE(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  std::string mode;
  const int32_t row = ui::LuCbkTableIndex(KDSELE_table(), split_mode(act, mode));
  const bool known_mode = mode.empty() || std::find(std::begin(kModes), std::end(kModes), mode) != std::end(kModes);
  if (row < 0 || !known_mode) {
    base::MSGPUT("KDSELE Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // The closing buttons of the dialogs change nothing.
  if (mode.empty()) return;
  const int32_t crit = row;
  if (!run::modelDirectoryOpen(run::KvnWarningForm::Lines, status)) return;
  // Only element names take a GROUP of numbers; any other criterion would
  // see the first number alone.
  for (const std::string& key : criteria()[static_cast<std::size_t>(row)].reads)
    if (crit != kByName && ui::LuSelectionRangeValues(key)) {
      base::MSGPUT("GROUP <from> <to> <step> selects elements by name only (SELECT ELEMENTS);");
      base::MSGPUT("give the values one by one, inside ( ... ) for several.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
  int32_t st = 0;
  bool unset = false;
  // A box is read and checked before the selection is touched: a refused
  // one leaves the set, and the database, as they were.
  std::array<float, 6> box{};
  if (crit == kByVol) {
    for (int i = 0; i < 6; ++i) {
      int32_t s = 0;
      ui::XSGREA(kBox[i], box[static_cast<std::size_t>(i)], s);
      // A bound without a value: the dialog names the field, and
      // nothing more is said.
      if (s == 1) {
        unset = true;
        st = 1;
      } else if (s != 0) {
        KDXSER("XSGREA", "KDSELE", kBox[i], s);
        st = 1;
      }
    }
    // A box whose least bound lies above its greatest holds no element.
    constexpr const char* kAxis[3] = {"X", "Y", "Z"};
    for (std::size_t a = 0; a < 3 && st == 0; ++a)
      if (box[2 * a] > box[2 * a + 1]) {
        base::MSGPUT(std::string(kAxis[a]) + " min");
        base::MSGARE(1, box[2 * a], "Pretty", 5);
        base::MSGATX(1, "is above " + std::string(kAxis[a]) + " max");
        base::MSGARE(1, box[2 * a + 1], "Pretty", 5);
        base::MSGATX(0, ": the box holds no element. Give each axis its least bound first.");
        base::MSGUSE(1);
        st = 1;
      }
    if (st != 0) {
      if (!unset) {
        base::MSGPUT("The selection is left as it was.");
        base::MSGUSE(1);
      }
      status = 1;
      return;
    }
  }
  // "Only" empties the set before the criterion: one that is refused (a
  // name, material or joint that does not exist, say) gives the selection
  // back as it was.
  const std::vector<int32_t> kept = mode == "Only" ? selection_members() : std::vector<int32_t>{};
  const int32_t set = selection_set(mode);
  if (set <= 0) {
    status = 1;
    return;
  }
  switch (crit) {
    case kByName: by_name(mode, set, st); break;
    case kByMat: KDMTYP("Mat", mode, set, st); break;
    case kByTyp: KDMTYP("Typ", mode, set, st); break;
    case kBySnc: KDMTYP("Snc", mode, set, st); break;
    case kByJnt: FSMJNT(mode, set, st); break;
    case kByVol: KDSVOL(mode, box, set, st); break;
    case kByPln: KDSPLN(mode, set, st); break;
    case kBySec: {
      ModelDirectory md;
      respdata::FSMSEC(mode, set, 2, 0, st);
      break;
    }
    default: break;
  }
  if (mode == "Only" && st != 0) {
    selection_set(mode);
    restore_selection_members(set, kept);
    if (!unset) {
      base::MSGPUT("The selection is left as it was.");
      base::MSGUSE(1);
    }
    st = 1;
  }
  count_selection();
  if (unset) {
    status = 1;
    return;
  }
  int32_t n = 0;
  tabledb::DAGEIC("ELEMENTS SO FAR", n);
  base::MSGPUT("Number of elements selected:");
  base::MSGAIN(1, n);
  base::MSGUSE(0);
  status = st == 0 ? 0 : 1;
}

}  // namespace selection
