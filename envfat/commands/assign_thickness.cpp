// ASSIGN of the thickness correction of an SN curve (EFASNT).

#include <cmath>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "numerics/libframe/libframe.h"
#include "ui/core/exchange.h"

namespace envfat {

namespace {

using cmd::trim;

// A value of 0 or less stands for one that is not set and is shown as undefined, not as a number.
void put_positive(std::string_view key, float value, int32_t& status) {
  if (value > 0.f) cmd::put_real(key, value, status);
  else cmd::undefine(key, status);
}

// A negative st from reading the name ends the action with status 1. A positive one is no failure:
// the dialog then shows "None" with undefined values. Only st 0 leads to a look at the curve.
void show(int32_t& status) {
  std::string name(16, ' ');
  int32_t st = 0;
  ui::XSGTXT("Name", name, st);
  if (st < 0) {
    status = 1;
    return;
  }
  // Reference thickness, cut-off thickness and exponent, in the order that EFTSNC takes and gives.
  float thi[3] = {0.f, 0.f, 0.f};
  std::string kind = "None";
  if (st == 0) {
    EFTSNC("GET", name, thi, st);
    if (st != 0) {
      status = 1;
      return;
    }
    if (std::fabs(thi[2]) < 0.001f) kind = "None";
    else if (std::fabs(thi[2] - 0.25f) < 0.001f && std::fabs(thi[0] - thi[1]) < 0.001f * thi[0])
      kind = "Standard T curve";
    else kind = "Arbitrary";
  }
  if (!cmd::put_alt("Tcorr", padded(kind, 20), status)) return;
  put_positive("ThickRef", thi[0], status);
  put_positive("ThickCut", thi[1], status);
  put_positive("Exponent", thi[2], status);
  // The reference fills two fields, as accept reads one for the standard curve and the other for
  // an arbitrary correction.
  put_positive("ThickRefStdT", thi[0], status);
}

// The correction is made only for a reference thickness above the single
// precision epsilon: a smaller one would be taken and never applied, so it
// is refused. One below 1 mm, in millimetres or in metres, is possible but
// makes (t / reference)^exponent a large factor on every stress range: a
// warning says so.
bool reference_applied(float reference) {
  const float least = numerics::SMCONS(4);
  // Written as a negation so that a value that is not a number is refused too.
  if (!(reference > least)) {
    base::MSGPUT("The reference thickness");
    base::MSGARE(1, reference, "Pretty", 5);
    base::MSGATX(1, "is not above");
    base::MSGARE(1, least, "Pretty", 5);
    base::MSGATX(0, ", the least for which the thickness correction is made: it would never be applied.");
    base::MSGPUT("The thickness correction is not assigned.");
    base::MSGUSE(2);
    return false;
  }
  constexpr float kOneMillimetre = 0.001f;
  // With a reference of 0.0005, a thickness of 25 and an exponent of 0.25 the factor is
  // 50000^0.25, about 15. The value is still accepted.
  if (reference < kOneMillimetre) {
    base::MSGPUT("The reference thickness");
    base::MSGARE(1, reference, "Pretty", 5);
    base::MSGATX(1, "is below 1 mm in millimetres and in metres: every plate thicker than it has its stress");
    base::MSGATX(1, "ranges multiplied by (t / reference)^exponent, a large factor. It is assigned as given.");
    base::MSGUSE(1);
  }
  return true;
}

void accept(int32_t& status) {
  std::string name, kind;
  if (!cmd::get_text("Name", 16, name, status) || !cmd::get_alt("Tcorr", 20, kind, status)) return;
  float thi[3] = {0.f, 0.f, 0.f};
  const std::string k = trim(kind);
  if (k == "Standard T curve") {
    if (!cmd::get_real("ThickRefStdT", thi[0], status)) return;
    // Equal thicknesses and an exponent of 0.25 are what show tests for; a change here must be
    // made there as well.
    thi[1] = thi[0];
    thi[2] = 0.25f;
  } else if (k != "None") {
    if (!cmd::get_real("ThickRef", thi[0], status) || !cmd::get_real("ThickCut", thi[1], status) ||
        !cmd::get_real("Exponent", thi[2], status))
      return;
  }
  // "None" skips the check, because its reference of 0 would be refused. The three zeros are
  // stored and are shown as "None" again later.
  if (k != "None" && !reference_applied(thi[0])) {
    status = 1;
    return;
  }
  int32_t st = 0;
  EFTSNC("PUT", name, thi, st);
  if (st != 0) {
    status = 1;
    return;
  }
  cmd::message({k == "None" ? "No thickness correction" : "Thickness correction", "assigned to SN-curve", trim(name)}, 0);
}

}  // namespace

// The thickness keys are not listed, since which of them are read depends on "Tcorr".
const HandlerTable& EFASNT_table() {
  static const HandlerTable t{"EFASNT", {{"Ass+SNT+Upd"}, {"Ass+SNT+Acc", {"Name", "Tcorr"}}}};
  return t;
}

void EFASNT(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFASNT_table(), action)) {
    case 0: show(status); break;
    case 1: accept(status); break;
    default: cmd::illegal("EFASNT", action, status);
  }
}

}  // namespace envfat
