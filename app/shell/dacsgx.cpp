// SET GRAPH X-AXIS, Y-AXIS and Z-AXIS: limits, spacing, title and number
// format of a graph's axes, one family over the axis letter.

#include "app/shell/setmenu.h"

namespace app {

namespace {

// The items and settings of one axis.
struct Axis {
  // The name serves twice: as the name of the callback table and in the message about an illegal
  // action.
  std::string_view routine;
  SetBinding limit, min, max, spacing, title_type, title, format;
};

// L must be a string literal, since the names are made by joining adjacent literals: with "X" the
// lower limit becomes item "Xmin" and setting "GRA X MIN". The title type and the title text share
// one setting name, "GRA X TITLE", and differ in their item and kind.
#define KELDAR_AXIS(L, R)                                                                   \
  Axis {                                                                                    \
    R, {"Limit", "GRA " L " FIX/FR", SetItemKind::Alternative, kSetAxisLimits, 1},          \
        {L "min", "GRA " L " MIN", SetItemKind::DoubleAndReal},                             \
        {L "max", "GRA " L " MAX", SetItemKind::DoubleAndReal},                             \
        {"Spac", "GRA " L " LOGLIN", SetItemKind::Alternative, kSetAxisSpacing},            \
        {"TitTyp", "GRA " L " TITLE", SetItemKind::Alternative, kSetAxisTitleTypes},        \
        {"Title", "GRA " L " TITLE", SetItemKind::Text, {}, 0, 80},                         \
        {"Format", "GRA " L " DEC-FO", SetItemKind::Alternative, kSetDecimalFormats, 1}     \
  }
constexpr Axis kX = KELDAR_AXIS("X", "DACSGX");
constexpr Axis kY = KELDAR_AXIS("Y", "DACSGY");
constexpr Axis kZ = KELDAR_AXIS("Z", "DACSGZ");
#undef KELDAR_AXIS

// Builds the two action names from the letter, for example "Set+Gra+Xax+Upd" and "Set+Gra+Xax+Acc"
// for "X". Only the limit items carry the letter in their names, so they are read from the
// bindings; the other names are written out and must match those in KELDAR_AXIS.
ui::LuCbkTable axis_table(const Axis& a, std::string_view letter) {
  const std::string base = "Set+Gra+" + std::string(letter) + "ax+";
  return {std::string(a.routine),
          {{base + "Upd"},
           {base + "Acc",
            {"Limit", std::string(a.min.ident), std::string(a.max.ident), "Spac", "TitTyp", "Title", "Format"}}}};
}

void axis(const Axis& a, const ui::LuCbkTable& table, std::string& action, int32_t& status) {
  status = 0;
  switch (ui::LuCbkTableIndex(table, set_action_text(action))) {
    case 0: {
      // An update covers all seven items, whatever the limit and title types are; only accepting
      // depends on them.
      const SetBinding all[] = {a.limit, a.min, a.max, a.spacing, a.title_type, a.title, a.format};
      set_update_all(all, status);
      return;
    }
    case 1: {
      int32_t position = 0, unused = 0;
      // A positive result ends the accept with status 1. Zero lets the chosen position decide
      // about the dependent items, and a negative result skips those items but carries on with the
      // rest.
      int32_t st = set_accept(a.limit, position);
      if (st > 0) break;
      // The limits are kept only when they are fixed.
      if (st == 0 && position == 2) {
        const SetBinding limits[] = {a.min, a.max};
        // Returns instead of breaking out, because set_accept_all has been given the status
        // itself; a break would overwrite it with 1.
        if (!set_accept_all(limits, status)) return;
      }
      if (set_accept(a.spacing, unused) > 0) break;
      // Reuses position, which from here on is the choice of title type and no longer that of the
      // limits.
      st = set_accept(a.title_type, position);
      if (st > 0) break;
      // The title is kept only when it is specified.
      if (st == 0 && position == 2 && set_accept(a.title, unused) > 0) break;
      if (set_accept(a.format, unused) > 0) break;
      return;
    }
    default: set_illegal_action(a.routine, action, status); return;
  }
  // Reached only through the breaks of the accept case, when a single item was refused; the other
  // paths return before it.
  status = 1;
}

}  // namespace

const ui::LuCbkTable& DACSGX_table() {
  // Built on the first call and kept, so DACSGX and other callers work on the same table; the Y
  // and Z axes each keep their own.
  static const ui::LuCbkTable t = axis_table(kX, "X");
  return t;
}
const ui::LuCbkTable& DACSGY_table() {
  static const ui::LuCbkTable t = axis_table(kY, "Y");
  return t;
}
const ui::LuCbkTable& DACSGZ_table() {
  static const ui::LuCbkTable t = axis_table(kZ, "Z");
  return t;
}

void DACSGX(std::string& action, int32_t& status) { axis(kX, DACSGX_table(), action, status); }
void DACSGY(std::string& action, int32_t& status) { axis(kY, DACSGY_table(), action, status); }
void DACSGZ(std::string& action, int32_t& status) { axis(kZ, DACSGZ_table(), action, status); }

}  // namespace app
