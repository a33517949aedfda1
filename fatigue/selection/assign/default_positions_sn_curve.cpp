// The default check positions and DEFINE of the default SN curve.

#include <algorithm>
#include <vector>

#include "fatigue/selection/assign/assign.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Keeps one pair of default check-position records in step with the default SN curve and safety
// factor. KDSDEF validates the dialog input, writes the two settings and then calls KDPDEF, which
// reads them back and copies them into the four-code record. KDPDEF also points the elements of
// the types listed here at that record. The remaining KDSDEF actions move print and stress-table
// switches between the dialog and their storage. The settings must therefore be written before
// KDPDEF runs.
constexpr int32_t kHandled[] = {20, 21, 24, 25, 26, 28, 30, 31, 32, 33};
constexpr float kMaxFatigueSafetyFactor = 100.0f;  // largest default fatigue safety factor taken

// The names stand in the order of the enumeration below, which indexes them. Both must be changed
// together.
respdata::TableIds& posIds() {
  static respdata::TableIds p("POS", {"POS.VAL", "POS.TXT", "POS.COD", "POS.SNC", "POS.SCF", "POS.FPD", "POS.FSF"});
  return p;
}
enum { kVal, kTxt, kCod, kSnc, kScf, kFpd, kFsf };

// These code lists identify the pair in the table. Changing one would make KDPDEF miss the
// existing record and create another.
const std::vector<std::string> kFirstCodes = {"E1", "PO", "E2"};
const std::vector<std::string> kSecondCodes = {"C1", "B1", "B2", "C2"};

// The POS record whose codes are CODES, 0 when none.
int32_t find_by_codes(const std::vector<std::string>& codes) {
  const int32_t tab = posIds().tab();
  int32_t rec = tabledb::JNOADR;
  // The walk starts from JNOADR and ends when no positive record number comes back.
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) return 0;
    const int32_t n = respdata::dyn_count(tab, rec, posIds()[kCod]);
    // Comparing the counts first skips a record of another length without reading its texts.
    if (n != static_cast<int32_t>(codes.size())) continue;
    std::vector<std::string> c = respdata::dyn_texts(tab, rec, posIds()[kCod], n, 4);
    for (std::string& s : c) s = trim(s);
    // The order of the codes counts: E2, PO, E1 would not match the first list.
    if (c == codes) return rec;
  }
}

// Failure is turned into 0, the value that find_by_codes also uses for no record.
int32_t make() {
  int32_t ierr = 0;
  const int32_t rec = respdata::new_row(posIds().tab(), ierr);
  return ierr == 0 ? rec : 0;
}

}  // namespace

// May be called repeatedly. Values, texts and codes are written when a record is made, while curve
// and factor are refreshed on each successful call. Fails with status 1 when the directory, a
// table or a new record is not available.
void KDPDEF(int32_t& status) {
  status = 0;
  ModelDirectory md;
  static respdata::TableIds mem("MEM", {"MEM.TYP", "MEM.FCK"});
  if (!md.ok() || !posIds().resolve() || !mem.resolve()) {
    status = 1;
    return;
  }
  const int32_t tab = posIds().tab();
  // One pair serves every call: found again by its position codes.
  int32_t first = find_by_codes(kFirstCodes);
  if (first == 0) {
    first = make();
    if (first == 0) {
      status = 1;
      return;
    }
    // The three values run in the order of the codes: 0 for E1, 0.5 for PO and 1 for E2.
    respdata::dyn_store(tab, first, posIds()[kVal], std::span<const float>(std::vector<float>{0.0f, 0.5f, 1.0f}));
    respdata::dyn_store(tab, first, posIds()[kTxt], std::vector<std::string>{"End 1", "Midpoint", "End 2"}, 16);
    respdata::dyn_store(tab, first, posIds()[kCod], kFirstCodes, 4);
  }
  int32_t second = find_by_codes(kSecondCodes);
  if (second == 0) {
    second = make();
    if (second == 0) {
      status = 1;
      return;
    }
    respdata::dyn_store(tab, second, posIds()[kVal], std::span<const float>(std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    respdata::dyn_store(tab, second, posIds()[kTxt],
                        std::vector<std::string>{"CHORD-SIDE", "BRACE-SIDE", "BRACE-SIDE", "CHORD-SIDE"}, 16);
    respdata::dyn_store(tab, second, posIds()[kCod], kSecondCodes, 4);
  }
  std::string curve(16, ' ');
  tabledb::DAGETC("DEFAULT SN CURVE", curve);
  // The factor stands at 1 before the setting is read.
  float sf = 1.0f;
  tabledb::DAGERC("DEFAULT FATIGUE SF", sf);
  // Outside the creation branch on purpose, so that a record found again also receives the current
  // curve, one copy for each of its four codes.
  respdata::dyn_store(tab, second, posIds()[kSnc], std::vector<std::string>(4, curve), 16);
  respdata::dyn_store(tab, second, posIds()[kScf], std::span<const int32_t>(std::vector<int32_t>(4, -1)));
  respdata::dyn_store(tab, second, posIds()[kFpd], std::span<const int32_t>(std::vector<int32_t>(4, -1)));
  respdata::dyn_store(tab, second, posIds()[kFsf], std::span<const float>(std::vector<float>(4, sf)));
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(mem.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    const int32_t type = respdata::get_int(mem.tab(), rec, mem[0]);
    // Elements of other types keep the MEM.FCK they have. An assignment made earlier to an element
    // of a listed type is replaced by the default record.
    if (std::find(std::begin(kHandled), std::end(kHandled), type) != std::end(kHandled))
      respdata::put_int(mem.tab(), rec, mem[1], second);
  }
}

// One instance serves the whole program, and the returned reference lets callers change it
// directly.
PrintOptions& printOptions() {
  static PrintOptions p;
  return p;
}

namespace {

// Names the rows of the table below in the same order.
enum SdefRow { kSnCurve, kPfiUpd, kPfiAcc, kStrUpd, kStrAcc };
// The settings and the dialog keys are paired by index, so both arrays need the same order.
constexpr const char* kStressTables[2] = {"STRESS TABLE PHA", "STRESS TABLE COM"};
constexpr const char* kStressKeys[2] = {"StrPha", "StrCom"};

}  // namespace

const ui::LuCbkTable& KDSDEF_table() {
  static const ui::LuCbkTable t{"KDSDEF",
                                {{"Def+Snc+Acc", {"SnCurve", "SafFac"}},
                                 {"Def+Pfi+Upd", {"Pfi"}},
                                 {"Def+Pfi+Acc", {"Pfi"}},
                                 {"Def+Pre+Str+Upd", {"StrPha", "StrCom"}},
                                 {"Def+Pre+Str+Acc", {"StrPha", "StrCom"}}}};
  return t;
}

void KDSDEF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDSDEF_table(), act);
  if (row < 0) {
    base::MSGPUT("KDSDEF Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  if (row == kPfiUpd || row == kPfiAcc) {
    // Update copies the option to the dialog and accept copies it back. If the accept cannot read
    // the field, the option keeps its value and the status stays 0.
    int32_t flag = printOptions().pfi ? 1 : 0, st = 0;
    if (row == kPfiUpd) {
      ui::XSPLOG("Pfi", flag, st);
    } else {
      ui::XSGLOG("Pfi", flag, st);
      if (st == 0) printOptions().pfi = flag != 0;
    }
    return;
  }
  if (row == kStrUpd || row == kStrAcc) {
    for (int k = 0; k < 2; ++k) {
      int32_t v = 0, st = 0;
      if (row == kStrUpd) {
        tabledb::DAGEIC(kStressTables[k], v);
        // Any nonzero value becomes 1, here and when the setting is stored.
        ui::XSPLOG(kStressKeys[k], v != 0 ? 1 : 0, st);
      } else {
        ui::XSGLOG(kStressKeys[k], v, st);
        // Each switch is handled by itself, so one unreadable field does not stop the other from
        // being stored.
        if (st == 0) tabledb::DACHIC(kStressTables[k], v != 0 ? 1 : 0);
      }
    }
    return;
  }
  std::string curve(16, ' ');
  int32_t st = 0;
  ui::XSGTXT("SnCurve", curve, st);
  // An unreadable field and a blank one are refused alike, before the lookup is tried with an
  // empty name.
  if (st != 0 || trim(curve).empty()) {
    base::MSGPUT("SN curve is not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  int32_t dir = 0, rec = 0, found = 0;
  KDCADR("SNC", respdata::fit(trim(curve), 16), dir, rec, found);
  if (found == -2) {
    base::MSGPUT("SN curve");
    base::MSGATX(1, trim(curve));
    base::MSGATX(1, "does not exist.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  float sf = 0.0f;
  ui::XSGREA("SafFac", sf, st);
  // Without a given factor the range check is skipped and the factor setting is left alone, so
  // KDPDEF carries on with the earlier value. The check below is written as a negated range so
  // that a NaN, which fails both comparisons, is refused as well.
  const bool given = st == 0 && ui::XSTEST("IDENT", "SafFac");
  // The factor multiplies the design life into a required life: it must be
  // positive, and a factor above 100 is taken for a typing error.
  if (given && !(sf > 0.0f && sf <= kMaxFatigueSafetyFactor)) {
    // Neither setting has been written at this point, so the refusal covers the curve too, as the
    // second message says.
    base::MSGPUT("Fatigue safety factor must be greater than 0 and at most 100:");
    base::MSGARE(1, sf, "Pretty", 5);
    base::MSGPUT("The default SN curve is NOT defined.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // Both settings have to be in place before the call of KDPDEF, which takes the curve and the
  // factor from them and not from arguments.
  if (given) tabledb::DACHRC("DEFAULT FATIGUE SF", sf);
  tabledb::DACHTC("DEFAULT SN CURVE", respdata::fit(trim(curve), 16));
  KDPDEF(status);
  if (given && status == 0) {
    // The factor is stored with the default check positions; the stochastic
    // fatigue check computes its usage factors over the design life alone.
    base::MSGPUT("Fatigue safety factor");
    base::MSGARE(1, sf, "Pretty", 5);
    base::MSGATX(1, "is kept with the check positions;");
    base::MSGPUT("the stochastic fatigue check does not apply it to the usage factors.");
    base::MSGUSE(0);
  }
}

}  // namespace selection
