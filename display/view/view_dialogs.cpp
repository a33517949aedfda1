// KDVIEW: the View dialogs. Each operation reads its angles or position
// from the dialog (remembered for the next opening) or asks for points
// picked in the graphics window, changes the view of the selected display
// and redraws it through the display command's Refresh.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/model/model.h"
#include "display/view/view.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/pick/pick.h"
#include "ui/core/exchange.h"
#include "ui/journal/journal.h"

namespace display {

// The display command's callback; its Refresh redraws the last display.
void KDDISP(std::string& action, int32_t& status);

namespace {

constexpr std::string_view kPick = "*pick";

enum class Call { Zoom, Frame, Pan, Rotate, Position };

struct Operation {
  const char* text;
  Call call;
  int32_t option;
  std::vector<std::string> arguments;  // keys read, or "*pick"
  std::array<float, 3> initial;
  std::vector<std::string> graphics;   // the keys "ViewG" reads instead, when it differs
  const char* words;                   // what line mode types after VIEW; "" when picks decide
};

// The 14 operations. "ViewG" has one field for the up and down angles and
// one for left and right, which its four buttons read.
const std::vector<Operation>& operations() {
  static const std::vector<Operation> ops = {
      {"Zom+In", Call::Zoom, 1, {"*pick", "*pick"}, {0, 0, 0}, {}, ""},
      {"Zom+Out", Call::Zoom, 2, {"*pick", "*pick"}, {0, 0, 0}, {}, ""},
      {"Fra", Call::Frame, 0, {}, {0, 0, 0}, {}, "FRAME"},
      {"Pan", Call::Pan, 0, {"*pick", "*pick"}, {0, 0, 0}, {}, ""},
      {"Rot+Up", Call::Rotate, 4, {"AngleU"}, {10, 0, 0}, {"AngleUD"}, "ROTATE UP"},
      {"Rot+Dwn", Call::Rotate, 5, {"AngleD"}, {10, 0, 0}, {"AngleUD"}, "ROTATE DOWN"},
      {"Rot+Lft", Call::Rotate, 6, {"AngleL"}, {10, 0, 0}, {"AngleLR"}, "ROTATE LEFT"},
      {"Rot+Rgt", Call::Rotate, 7, {"AngleR"}, {10, 0, 0}, {"AngleLR"}, "ROTATE RIGHT"},
      {"Rot+Clk", Call::Rotate, 8, {"AngleC"}, {10, 0, 0}, {}, "ROTATE CLOCKWISE"},
      {"Rot+Xax", Call::Rotate, 1, {"AngleX"}, {10, 0, 0}, {}, "ROTATE X-AXIS"},
      {"Rot+Yax", Call::Rotate, 2, {"AngleY"}, {10, 0, 0}, {}, "ROTATE Y-AXIS"},
      {"Rot+Zax", Call::Rotate, 3, {"AngleZ"}, {10, 0, 0}, {}, "ROTATE Z-AXIS"},
      {"Rot+To", Call::Position, 1, {"AngleTX", "AngleTY", "AngleTZ"}, {-20, -20, 0}, {}, "ROTATE TO"},
      {"Pos", Call::Position, 2, {"Xpos", "Ypos", "Zpos"}, {1, 1, 1}, {}, "POSITION"},
  };
  return ops;
}

const std::vector<std::string>& keysOf(const Operation& op, bool graphics) {
  return graphics && !op.graphics.empty() ? op.graphics : op.arguments;
}

struct ViewState {
  std::vector<std::pair<std::string, float>> remembered;
};

ViewState& viewState() {
  static ViewState s = [] {
    ViewState v;
    for (const Operation& op : operations())
      for (bool g : {false, true}) {
        const std::vector<std::string>& keys = keysOf(op, g);
        for (std::size_t k = 0; k < keys.size(); ++k) {
          if (keys[k] == kPick) continue;
          const bool known = std::any_of(v.remembered.begin(), v.remembered.end(),
                                         [&](const auto& r) { return r.first == keys[k]; });
          if (!known) v.remembered.emplace_back(keys[k], op.initial[k]);
        }
      }
    return v;
  }();
  return s;
}

float* remembered(std::string_view key) {
  for (auto& r : viewState().remembered)
    if (r.first == key) return &r.second;
  return nullptr;
}

std::string trimmed(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

void notRecognised(const std::string& act, int32_t& status) {
  base::MSGPUT("Error detected in KDVIEW");
  base::MSGPUT("Action code not recognized: $$$$$$$$$$$$$$$$");
  base::MSGFTX(act);
  base::MSGUSE(2);
  status = 1;
}

void cancelled(const std::string& act, int32_t& status) {
  base::MSGPUT("Command cancelled within pick sequence.");
  base::MSGPUT("Action code = $$$$$$$$$$$$$$$$$$$$$$");
  base::MSGFTX(act);
  base::MSGUSE(1);
  status = 1;
}

}  // namespace

float viewRemembered(std::string_view key) {
  const float* v = remembered(key);
  return v ? *v : 0.0f;
}

void KDVIEW(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmed(action);
  if (!selection::modelDatabaseReady(status)) return;
  const bool update = act.find("+Upd") != std::string::npos;
  const std::size_t acc = act.find("+Acc");
  const int32_t kind = act.size() >= 3 ? base::TXFIND(act.substr(0, 3), {"ViG", "ViL"}) : 0;
  if (kind < 1) return notRecognised(act, status);
  if (update) {
    int32_t st = 0;
    for (const auto& [key, value] : viewState().remembered) ui::XSPREA(key, value, st);
    return;
  }
  if (acc == std::string::npos || acc < 4) return notRecognised(act, status);
  std::string text = act.substr(4, acc - 4);
  if (text.size() > 12) text.resize(12);
  std::vector<std::string_view> names;
  for (const Operation& op : operations()) names.emplace_back(op.text);
  const int32_t row = base::TXFIND(text, std::span<const std::string_view>(names), static_cast<int32_t>(names.size()));
  if (row < 1) return notRecognised(act, status);
  const Operation& op = operations()[static_cast<std::size_t>(row - 1)];

  // The arguments: typed values are remembered when they are read; a value
  // that cannot be read keeps the remembered one.
  std::array<float, 3> value{};
  int32_t picks = 0;
  const std::vector<std::string>& keys = keysOf(op, kind == 1);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == kPick) {
      ++picks;
      continue;
    }
    float* last = remembered(keys[k]);
    float v = 0.0f;
    int32_t st = 0;
    ui::XSGREA(keys[k], v, st);
    if (st == 0) *last = v;
    value[k] = *last;
  }

  // The view belongs to the selected display: without one there is nothing
  // to change or pick in.
  if (gdrawing::DWWCHK("Selected DIS", false, false, "KDVIEW")) {
    base::MSGPUT("There is no display to view.");
    base::MSGPUT("Use DISPLAY to draw one first.");
    base::MSGUSE(1);
    status = 1;
    return;
  }

  // The dummy display device of a run without a screen (the drawing
  // library's current device) has no locator: it answers a pick with the
  // old position, so the points could never be marked.
  if (picks > 0 && gdrawing::detail::drawingSettings().device % 100 == kDummyDisplayDevice) {
    base::MSGPUT("The display device cannot mark points: ZOOM and PAN need a graphics window.");
    base::MSGPUT("Use VIEW FRAME, VIEW ROTATE or VIEW POSITION to change the view here.");
    base::MSGUSE(1);
    status = 1;
    return;
  }

  std::array<std::array<float, 2>, 2> points{};
  for (int32_t i = 1; i <= picks; ++i) {
    base::MSGPUT("Mark point $ of $ within graphics display.");
    base::MSGFIN(i);
    base::MSGFIN(picks);
    base::MSGUSE(0);
    float x = 0, y = 0;
    int32_t st = 0;
    gdrawing::DWGPCK("None", x, y, st, 0);
    if (st != 0) return cancelled(act, status);
    points[static_cast<std::size_t>(std::min(i, 2) - 1)] = {x, y};
  }

  switch (op.call) {
    case Call::Zoom: gdrawing::DWWZOM(op.option, points[0], points[1]); break;
    case Call::Frame: gdrawing::DWWFRA(); break;
    case Call::Pan: gdrawing::DWWPAN(points[0], points[1]); break;
    case Call::Rotate: gdrawing::DWSROT(op.option, value[0]); break;
    case Call::Position: gdrawing::DWSPOS(op.option, value); break;
  }
  std::string refresh = "Refresh";
  int32_t st = 0;
  KDDISP(refresh, st);
  // The buttons of the graphics window's dialog change the view as the
  // line-mode command does; the journal gets that command, so that a replay
  // shows the same view. A zoom or pan rests on points picked on the screen,
  // which no command line holds, and is not written.
  if (kind == 1 && *op.words) {
    std::vector<std::string> values;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      char v[32];
      std::snprintf(v, sizeof v, "%g", static_cast<double>(value[k]));
      values.emplace_back(v);
    }
    ui::LuJnlCommand("VIEW " + std::string(op.words), values);
  }
}

const ui::LuCbkTable& KDVIEW_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"KDVIEW", {}};
    for (const char* kind : {"ViG", "ViL"}) {
      table.actions.push_back({std::string(kind) + "+Upd"});
      for (const Operation& op : operations()) {
        std::vector<std::string> reads;
        for (const std::string& k : keysOf(op, std::string_view(kind) == "ViG"))
          if (k != kPick) reads.push_back(k);
        table.actions.push_back({std::string(kind) + "+" + op.text + "+Acc", reads});
      }
    }
    return table;
  }();
  return t;
}

}  // namespace display
