// SET GRAPH PIE-CHART: filling, exploded segment and labels of pie charts.

#include "app/setmenu/setmenu.h"

namespace app {

namespace {

// The stored code is the position minus 2, so the first filling is stored as -1, the second as 0
// and the third as 1.
constexpr SetBinding kFill = {"Fill", "GRA PIE FILL", SetItemKind::Alternative, kSetFillings, 2, 10};
constexpr SetBinding kExploded = {"Expl", "GRA PIE EXPL", SetItemKind::Alternative, kSetExplodedSegment, 0, 14};
constexpr SetBinding kSegmentName = {"SegNam", "GRA PIE SEGM", SetItemKind::Text, {}, 0, 80};
// Shares its key with the segment name and is only shown: accept does not read this item back.
constexpr SetBinding kSegmentNumber = {"SegNum", "GRA PIE SEGM", SetItemKind::Integer};
constexpr SetBinding kLabels[] = {
    {"LabVis", "GRA PIE LAB VIS", SetItemKind::Alternative, kSetLabelVisibility, 0, 4},
    {"LabOri", "GRA PIE LAB ORI", SetItemKind::Alternative, kSetLabelOrientation, 0, 10},
    {"LabVal", "GRA PIE LAB VAL", SetItemKind::Alternative, kSetLabelValue, 0, 3},
    {"LabPos", "GRA PIE LAB POS", SetItemKind::Alternative, kSetLabelPosition, 0, 12},
};
constexpr SetBinding kUpdate[] = {kFill, kExploded, kSegmentName, kSegmentNumber,
                                  kLabels[0], kLabels[1], kLabels[2], kLabels[3]};

void update(int32_t& status) { set_update_all(kUpdate, status); }

// Stores item by item, so a failure further down leaves the items before it already stored.
void accept(int32_t& status) {
  if (!set_accept_all(std::span(&kFill, 1), status)) return;
  int32_t position = 0, unused = 0;
  // Accepted on its own because the position read decides whether the name is taken. A status of
  // -1 (no such item) is not a failure: the name is then skipped and the labels still follow.
  const int32_t st = set_accept(kExploded, position);
  if (st > 0) {
    status = 1;
    return;
  }
  // The segment's name is kept only when a named segment is exploded.
  if (st == 0 && position == 2 && set_accept(kSegmentName, unused) > 0) {
    status = 1;
    return;
  }
  set_accept_all(kLabels, status);
}

}  // namespace

const ui::LuCbkTable& DACSGP_table() {
  static const ui::LuCbkTable t{"DACSGP", {{"Set+Gra+Pie+Upd"}, {"Set+Gra+Pie+Acc", {"Fill", "Expl", "SegNam"}}}};
  return t;
}

void DACSGP(std::string& action, int32_t& status) {
  // Same order as the table's rows: update, then accept.
  static const SetRowHandler rows[] = {&update, &accept};
  set_dispatch(DACSGP_table(), action, rows, status);
}

}  // namespace app
