// ASSIGN FATIGUE: SN curves and stress concentration factors of elements.

#include <vector>

#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/selection/assign/assign.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Carries out the two ASSIGN FATIGUE actions on elements: writing an SN curve name or three stress
// concentration factors into their MEM records. KDASFM finds the action's row in its table, reads
// and checks the dialog fields, and only then resolves the elements and writes to them, so bad
// input changes nothing. The enumerators are row numbers of that table and must follow its order.
enum Row { kSnCurve, kFactors };
// This order is also the order of the three values written to MEM.KFC.
constexpr const char* kFactorKeys[3] = {"ScfAx", "ScfBn", "ScfSh"};

// The MEM records named by the "Element" text (an element, a set or ALL);
// the current selection is left as it was.
std::vector<int32_t> named_elements(int32_t& status) {
  // Sets status only on failure, so the caller must have set it to 0 before.
  std::vector<int32_t> found;
  std::string name(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("Element", name, st);
  if (st != 0 || trim(name).empty()) {
    base::MSGPUT("Element Name is not specified.");
    base::MSGUSE(1);
    status = 1;
    return found;
  }
  // The name is brought to 8 characters with the text at the right, the form in which ALL is
  // spelled out below.
  std::string text = right(name, 8);
  if (trim(text) == "ALL" || trim(text) == "All") text = "     ALL";
  respdata::SelectionState& s = respdata::selectionState();
  // The lookup works on the shared selection state, so the current set is saved here and put back
  // after FSMEND.
  const int32_t own = s.current_set;
  int32_t rec = 0;
  respdata::FSMINI(text, rec);
  // A positive record is a single element; 0 means a walk through several, ended by the first
  // record that is not positive.
  if (rec > 0) found.push_back(rec);
  else if (rec == 0)
    for (respdata::FSMNXT(rec); rec > 0; respdata::FSMNXT(rec)) found.push_back(rec);
  respdata::FSMEND();
  s.current_set = own;
  if (found.empty()) status = 1;
  return found;
}

// One line saying what was assigned to how many elements.
void report_assigned(const std::string& what, std::size_t elements) {
  base::MSGPUT(what);
  base::MSGATX(1, "assigned to");
  base::MSGAIN(1, static_cast<int32_t>(elements));
  base::MSGATX(1, elements == 1 ? "element." : "elements.");
  base::MSGUSE(0);
}

}  // namespace

const ui::LuCbkTable& KDASFM_table() {
  // The rows must stay in the order of Row, because KDASFM compares the index found here with
  // kSnCurve.
  static const ui::LuCbkTable t{"KDASFM",
                                {{"Ass+Fat+Mem+SNc+Acc", {"Element", "SnCurve"}},
                                 {"Ass+Fat+Mem+Acc", {"Element", "ScfAx", "ScfBn", "ScfSh"}}}};
  return t;
}

void KDASFM(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDASFM_table(), act);
  if (row < 0) {
    base::MSGPUT("KDASFM Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  ModelDirectory md;
  // Built once and kept between calls, with mem[0] as MEM.SNC and mem[1] as MEM.KFC; it is
  // resolved only when the model directory is ok.
  static respdata::TableIds mem("MEM", {"MEM.SNC", "MEM.KFC"});
  if (!md.ok() || !mem.resolve()) {
    run::kvnFileNotOpenedWarning(run::KvnWarningForm::Lines);
    base::MSGUSE(2);
    status = 1;
    return;
  }
  int32_t st = 0;
  if (row == kSnCurve) {
    std::string curve(16, ' ');
    ui::XSGTXT("SnCurve", curve, st);
    if (st != 0 || trim(curve).empty()) {
      base::MSGPUT("SN curve is not specified.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    // The same 16-character form is used to look the curve up and to store it.
    const std::string name = respdata::fit(trim(curve), 16);
    int32_t dir = 0, rec = 0, found = 0;
    KDCADR("SNC", name, dir, rec, found);
    if (found == -2) {
      base::MSGPUT("SN curve");
      base::MSGATX(1, trim(curve));
      base::MSGATX(1, "does not exist.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    const std::vector<int32_t> elements = named_elements(status);
    for (int32_t e : elements) respdata::put_texts(mem.tab(), e, mem[0], std::vector<std::string>{name}, 16);
    if (!elements.empty()) report_assigned("SN curve " + trim(curve), elements.size());
    return;
  }
  // All three factors are checked before any element is written, so a bad third one leaves the
  // first two unassigned too. With 1.5 in ScfAx and the others empty, the result is 1.5, 1.0, 1.0.
  std::vector<float> factors(3, 1.0f);
  for (int i = 0; i < 3; ++i) {
    float v = 1.0f;
    ui::XSGREA(kFactorKeys[i], v, st);
    // A negative status is a read error and ends the action, 0 means a value was read, and a
    // positive one counts as an empty field.
    if (st < 0) {
      KDXSER("XSGREA", "KDASFM", kFactorKeys[i], st);
      status = 1;
      return;
    }
    // A factor left empty is 1.0; a factor must be positive.
    if (st == 0 && v <= 0.0f) {
      base::MSGPUT("Stress concentration factor must be positive:");
      base::MSGARE(1, v, "P", 0);
      base::MSGUSE(1);
      status = 1;
      return;
    }
    factors[static_cast<std::size_t>(i)] = st == 0 ? v : 1.0f;
  }
  const std::vector<int32_t> elements = named_elements(status);
  for (int32_t e : elements) respdata::put_reals(mem.tab(), e, mem[1], factors);
  if (elements.empty()) return;
  std::string what = "Stress concentration factors";
  // Each factor is formatted into a 12-character buffer and trimmed, so the message has single
  // blanks between the numbers.
  for (float f : factors) {
    std::string t(12, ' ');
    int32_t nchar = 0;
    base::TXREAL(f, "L", "P", 0, t, 12, nchar);
    what += " " + trim(t);
  }
  report_assigned(what, elements.size());
}

}  // namespace selection
