// SET GRAPH X-AXIS, Y-AXIS and Z-AXIS: limits, spacing, title and number
// format of a graph's axes, one family over the axis letter.

#include <cmath>

#include "app/setmenu/setmenu.h"
#include "base/msg/message.h"
#include "drawing/graph/graph.h"
#include "ui/core/exchange.h"

namespace app {

namespace {

// The items and settings of one axis.
struct Axis {
  SetBinding limit, min, max, spacing, title_type, title, format;
};

#define KELDAR_AXIS(L)                                                                   \
  Axis {                                                                                    \
    {"Limit", "GRA " L " FIX/FR", SetItemKind::Alternative, kSetAxisLimits, 1},          \
        {L "min", "GRA " L " MIN", SetItemKind::DoubleAndReal},                             \
        {L "max", "GRA " L " MAX", SetItemKind::DoubleAndReal},                             \
        {"Spac", "GRA " L " LOGLIN", SetItemKind::Alternative, kSetAxisSpacing},            \
        {"TitTyp", "GRA " L " TITLE", SetItemKind::Alternative, kSetAxisTitleTypes},        \
        {"Title", "GRA " L " TITLE", SetItemKind::Text, {}, 0, 80},                         \
        {"Format", "GRA " L " DEC-FO", SetItemKind::Alternative, kSetDecimalFormats, 1}     \
  }
constexpr Axis kX = KELDAR_AXIS("X");
constexpr Axis kY = KELDAR_AXIS("Y");
constexpr Axis kZ = KELDAR_AXIS("Z");
#undef KELDAR_AXIS

ui::LuCbkTable axis_table(const Axis& a, std::string_view routine, std::string_view letter) {
  const std::string base = "Set+Gra+" + std::string(letter) + "ax+";
  return {std::string(routine),
          {{base + "Upd"},
           {base + "Acc",
            {"Limit", std::string(a.min.ident), std::string(a.max.ident), "Spac", "TitTyp", "Title", "Format"}}}};
}

template <const Axis& a>
void update(int32_t& status) {
  const SetBinding all[] = {a.limit, a.min, a.max, a.spacing, a.title_type, a.title, a.format};
  set_update_all(all, status);
}

// Fixed limits that no graph could draw: the least not below the greatest,
// or a limit beyond the range of the graph axes. They are refused before
// anything of the dialog is stored. Items that cannot be read are left to
// the transfers, which report them.
bool limits_refused(const Axis& a, char letter) {
  std::string text(80, ' ');
  int32_t st = 0;
  ui::XSGALT(a.limit.ident, text, st);
  if (st != 0 || set_alternative_position(text, a.limit.alts) != 2) return false;
  // A dialog without both limit items has nothing to compare.
  if (!ui::XSTEST("IDENT", a.min.ident) || !ui::XSTEST("IDENT", a.max.ident)) return false;
  double least = 0.0, greatest = 0.0;
  ui::XSGDBL(a.min.ident, least, st);
  if (st != 0) return false;
  ui::XSGDBL(a.max.ident, greatest, st);
  if (st != 0) return false;
  // In range as stored: the double and its single-precision copy.
  const auto within = [](double v) {
    return std::isfinite(v) && std::fabs(v) < gdrawing::kAxisLimitBound &&
           std::fabs(static_cast<float>(v)) < gdrawing::kAxisLimitBound;
  };
  const std::string axis = std::string(1, letter) + " axis";
  if (!within(least) || !within(greatest)) {
    base::MSGPUT("The fixed limits on the " + axis + " must lie between -1.0E+30 and 1.0E+30.");
    base::MSGUSE(2);
    return true;
  }
  if (!(static_cast<float>(least) < static_cast<float>(greatest))) {
    base::MSGPUT("The least fixed limit on the " + axis + " must be below the greatest:");
    base::MSGADP(1, least, "Pretty", 8);
    base::MSGADP(1, greatest, "Pretty", 8);
    base::MSGUSE(2);
    return true;
  }
  return false;
}

template <const Axis& a>
void accept(int32_t& status) {
  status = 1;
  if (limits_refused(a, a.min.ident[0])) return;
  int32_t position = 0, unused = 0;
  int32_t st = set_accept(a.limit, position);
  if (st > 0) return;
  // The limits are kept only when they are fixed.
  if (st == 0 && position == 2) {
    const SetBinding limits[] = {a.min, a.max};
    if (!set_accept_all(limits, status)) return;
  }
  if (set_accept(a.spacing, unused) > 0) return;
  st = set_accept(a.title_type, position);
  if (st > 0) return;
  // The title is kept only when it is specified.
  if (st == 0 && position == 2 && set_accept(a.title, unused) > 0) return;
  if (set_accept(a.format, unused) > 0) return;
  status = 0;
}

}  // namespace

const ui::LuCbkTable& DACSGX_table() {
  static const ui::LuCbkTable t = axis_table(kX, "DACSGX", "X");
  return t;
}
const ui::LuCbkTable& DACSGY_table() {
  static const ui::LuCbkTable t = axis_table(kY, "DACSGY", "Y");
  return t;
}
const ui::LuCbkTable& DACSGZ_table() {
  static const ui::LuCbkTable t = axis_table(kZ, "DACSGZ", "Z");
  return t;
}

void DACSGX(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {&update<kX>, &accept<kX>};
  set_dispatch(DACSGX_table(), action, rows, status);
}
void DACSGY(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {&update<kY>, &accept<kY>};
  set_dispatch(DACSGY_table(), action, rows, status);
}
void DACSGZ(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {&update<kZ>, &accept<kZ>};
  set_dispatch(DACSGZ_table(), action, rows, status);
}

}  // namespace app
