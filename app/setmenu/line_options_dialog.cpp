// SET GRAPH LINE-OPTIONS: markers, marker size and the line and marker
// type of each of the twenty graph lines. The dialog shows the line and
// marker last accepted in the run.

#include "app/setmenu/setmenu.h"

#include <algorithm>

#include "base/msg/message.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace app {

namespace {

constexpr SetBinding kItems[] = {
    {"Marker", "GRA LIN MARK", SetItemKind::Toggle},
    {"MSiz", "GRA LIN M-SI", SetItemKind::DoubleAndReal},
};
constexpr int32_t kLineTypeWidth = 9, kMarkerTypeWidth = 7;

std::string padded(std::string_view t, int32_t width) {
  std::string s(t);
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

bool present(std::string_view ident) { return ui::XSTEST("IDENT", ident); }

// The code stored for a marker-type position: "Default" is -1, the codes
// skip 7 ("Star" is 8).
int32_t marker_code(int32_t position) {
  if (position == 1) return -1;
  if (position == 8) return 8;
  return position - 1;
}

// The position of the chosen type among ALTS; 0 when the item cannot be
// read or names none of them.
int32_t chosen(std::string_view ident, SetAlternatives alts) {
  std::string text(80, ' ');
  int32_t st = 0;
  ui::XSGALT(ident, text, st);
  if (st != 0) return 0;
  return std::max(set_alternative_position(text, alts), 0);
}

// One element of a line array; an array the dictionary does not have is
// reported and not made.
bool store_element(std::string_view key, int32_t element, int32_t code) {
  if (!tabledb::DAEXIS("IA", key)) {
    base::MSGPUT("The setting " + std::string(key) + " does not exist; nothing is stored.");
    base::MSGUSE(2);
    return false;
  }
  int32_t st = 0;
  const int32_t values[1] = {code};
  tabledb::DACHIA(key, 1, values, element, st);
  return st == 0;
}

void update(int32_t& status) {
  if (!set_update_all(kItems, status)) return;
  const LineOptionsState& s = lineOptionsState();
  int32_t st = 0;
  const auto put = [&](bool ok) {
    if (!ok) status = 1;
    return ok;
  };
  if (present("LLiNo")) ui::XSPINT("LLiNo", s.line, st);
  if (!put(st == 0)) return;
  if (present("LType"))
    ui::XSPALT("LType", padded(kSetLineTypes[static_cast<std::size_t>(s.line_type - 1)], kLineTypeWidth), st);
  if (!put(st == 0)) return;
  if (present("MLiNo")) ui::XSPINT("MLiNo", s.marker_line, st);
  if (!put(st == 0)) return;
  if (present("MType"))
    ui::XSPALT("MType", padded(kSetMarkerTypes[static_cast<std::size_t>(s.marker_type - 1)], kMarkerTypeWidth),
               st);
  put(st == 0);
}

// A line number of the dialog: 1 to 20 (the items' bounds).
bool line_number(std::string_view ident, int32_t& line) {
  int32_t v = 0, st = 0;
  ui::XSGINT(ident, v, st);
  if (st != 0 || v < 1 || v > 20) return false;
  line = v;
  return true;
}

void accept(int32_t& status) {
  if (!set_accept_all(kItems, status)) return;
  LineOptionsState& s = lineOptionsState();
  status = 1;
  if (present("LLiNo") && !line_number("LLiNo", s.line)) return;
  if (present("LType")) {
    const int32_t t = chosen("LType", kSetLineTypes);
    if (t <= 0) return;
    s.line_type = t;
    if (!store_element("GRA LIN L-TY", s.line, t - 2)) return;
  }
  if (present("MLiNo") && !line_number("MLiNo", s.marker_line)) return;
  if (present("MType")) {
    const int32_t k = chosen("MType", kSetMarkerTypes);
    if (k <= 0) return;
    s.marker_type = k;
    if (!store_element("GRA LIN M-TY", s.marker_line, marker_code(k))) return;
  }
  status = 0;
}

}  // namespace

LineOptionsState& lineOptionsState() {
  static LineOptionsState s;
  return s;
}

const ui::LuCbkTable& DACSGL_table() {
  static const ui::LuCbkTable t{
      "DACSGL", {{"Set+Gra+LOp+Upd"}, {"Set+Gra+LOp+Acc", {"Marker", "MSiz", "LLiNo", "LType", "MLiNo", "MType"}}}};
  return t;
}

void DACSGL(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {
      &update,
      &accept};
  set_dispatch(DACSGL_table(), action, rows, status);
}

}  // namespace app
