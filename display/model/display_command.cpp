// KDDISP: the display command. Draws the finite-element model, or the
// fatigue results of a run on it, into the 3-D display "KDDISP" with a box
// of title lines; redraws the last display on Refresh, on Plot (into the
// plot file) and on the acceptance of the Label and Presentation dialogs;
// hands stress transfer functions to KDDIST (they leave the screen and the
// last display as they are) and the redraw of an
// environment display to the environment library.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/model/model.h"
#include "display/results/results.h"
#include "display/stf/stf.h"
#include "framecheck/drawing/drawing.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/hidden/hidden.h"
#include "drawing/plot/plot.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace display {

namespace {

constexpr std::string_view kDisplayName = "KDDISP";
constexpr std::size_t kTitleWidth = 40;
constexpr std::size_t kMaxTitles = 10;

// The displays the command knows, by their index from 1.
constexpr std::string_view kActions[] = {"Dis+Sup+Acc", "Dis+Mem+Acc", "Dis+Jnt+Acc", "Dis+Ccr+Acc",
                                         "Dis+Fcr+Acc", "Dis+Str",     "Dis+Shp+Acc", "Dis+Dia+Acc"};
constexpr int32_t kFatigue = 5, kTransfer = 6;

struct Parameter {
  std::string_view text, short_name;
  int32_t number;
};
constexpr Parameter kParameters[] = {
    {"Max Usage Factor", "USFmax", 0},    {"Accumulated Damage", "Usage", 1},
    {"Usage Factor", "Usage", 1},         {"Fatigue Life", "Life", 2},
    {"Cycles", "Cycles", 17},             {"Weibull Scale q", "WeibScA", 12},
    {"Weibull Shape h", "WeibShB", 13},   {"Weibull N", "WeibullN", 14},
    {"Thickness Correction", "ThiCor", 15}, {"Axial Stress K-factor", "Axial-K", 6},
    {"Bending Stress K-factor", "Bending-K", 7}, {"Shear Stress K-factor", "Shear-K", 8},
};

EnvironmentRedraw& environment_redraw() {
  static EnvironmentRedraw redraw;
  return redraw;
}
EnvironmentRedraw& response_graph_redraw() {
  static EnvironmentRedraw redraw;
  return redraw;
}

bool starts(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

bool same_no_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The index of ACTION in the action table, compared without regard to
// case: an exact match, else the one entry that the action abbreviates or
// that leads the action; 0 for none or several.
int32_t action_index(std::string_view action) {
  int32_t found = 0, candidates = 0;
  for (std::size_t k = 0; k < std::size(kActions); ++k) {
    const std::string_view entry = kActions[k];
    if (same_no_case(action, entry)) return static_cast<int32_t>(k) + 1;
    const std::size_t n = std::min(action.size(), entry.size());
    if (n > 0 && same_no_case(action.substr(0, n), entry.substr(0, n))) {
      found = static_cast<int32_t>(k) + 1;
      ++candidates;
    }
  }
  return candidates == 1 ? found : 0;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string t(text.substr(0, std::min(text.size(), width)));
  t.resize(width, ' ');
  return t;
}

std::string text_setting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  if (!tabledb::DAGETC(key, v)) v.assign(width, ' ');
  return v;
}

int32_t int_setting(std::string_view key) {
  int32_t v = 0;
  tabledb::DAGEIC(key, v);
  return v;
}

std::string pretty(float value) {
  std::string t(kTitleWidth, ' ');
  int32_t n = 0;
  base::TXREAL(value, "Left", "Pretty", 3, t, static_cast<int32_t>(kTitleWidth), n);
  return selection::trim(t);
}

// What one call of the command has begun and switched, so that every
// return path ends and puts back what it should.
struct Call {
  std::string action;
  bool plot = false;
  bool drawing_open = false, display_open = false;
  bool switched = false;  // "DISP DESTINA" set to 2 for the plot
  bool ends_at_once = false;  // a refusal that leaves "DISPLAY ORIGIN" as it is
  int32_t saved = 0, destination = 0;
};

void action_line(const Call& c) {
  base::MSGPUT("KDDISP: Action code =");
  base::MSGATX(1, c.action);
}

void routine_error(const Call& c, std::string_view routine, int32_t st, int32_t& status) {
  base::MSGPUT("KDDISP: Error returned from " + std::string(routine) + " = $$");
  base::MSGFIN(st);
  action_line(c);
  base::MSGUSE(2);
  status = 1;
}

void error(std::string_view text, int32_t& status) {
  base::MSGPUT(text);
  base::MSGUSE(2);
  status = 1;
}

void add_title(std::string_view line) {
  std::vector<std::string>& t = displayCommandState().titles;
  if (t.size() < kMaxTitles) t.push_back(padded(line, kTitleWidth));
}

// Ends what the call began; a plot puts the destination (and the display
// device) back, every other action marks the screen's display as this
// command's.
void closing(Call& c) {
  int32_t st = 0;
  if (c.display_open) gdrawing::DWEDIS(st);
  c.display_open = false;
  if (c.drawing_open) gdrawing::DWEDRW(st);
  c.drawing_open = false;
  if (c.plot) {
    if (c.switched) {
      tabledb::DACHIC("DISP DESTINA", c.saved);
      if (c.saved != c.destination) gdrawing::DWSDEV(int_setting("DISP DEVICE"), st);
    }
    return;
  }
  tabledb::DACHTC("DISPLAY ORIGIN", padded("KELDAR", 20));
}

// The checks of a new fatigue display from its dialog; false when the
// command ends (reported).
bool run_checks(Call& c, int32_t& status) {
  int32_t runs = 0, st = 0;
  selection::KDLRRS("Exe", runs, st);
  if (runs < 1) {
    // Refused, so that the journal does not record it as done.
    base::MSGPUT("Display fatigue check results:");
    base::MSGPUT("Run name list is empty");
    base::MSGUSE(2);
    status = 1;
    c.ends_at_once = true;
    return false;
  }
  std::string name(8, ' ');
  ui::XSGTXT("RunNam", name, st);
  if (st != 0 || selection::trim(name).empty()) {
    error("Blank Run Name specified", status);
    return false;
  }
  run::KeepDirectory keep;
  int32_t hot_records = 0, rec = -1;
  std::string kind;
  if (run::enterDirectory(2)) {
    int32_t hot = 0, fld = 0, dyn = 0, ms = 0;
    tabledb::DSNMID("HOT.NME", hot, fld, dyn, ms);
    if (ms == 0 && hot > 0) tabledb::DSNREC(hot, hot_records);
    rec = run::findRun(selection::trim(name));
    if (rec > 0) {
      int32_t run = 0, fcp = 0;
      tabledb::DSNMID("RUN.FCP", run, fcp, dyn, ms);
      if (ms == 0) kind = selection::trim(respdata::get_text(run, rec, fcp, 8));
    }
  }
  if (rec <= 0) {
    base::MSGPUT("Run name");
    base::MSGATX(1, selection::trim(name));
    base::MSGATX(1, "does not exist");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  if (kind == "HOTSPOTS" && hot_records < 1) {
    base::MSGPUT("Display of hotspot results for run");
    base::MSGATX(1, selection::trim(name));
    base::MSGATX(0, ": Hotspot table is empty, results can not be");
    base::MSGATX(1, "displayed");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  return true;
}

// The run, parameter and range of a new fatigue display from its dialog.
bool read_fatigue_choice(const Call& c, int32_t& status) {
  DisplayCommandState& s = displayCommandState();
  std::string name(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("RunNam", name, st);
  if (st != 0 || selection::trim(name).empty()) {
    error("Blank Run Name specified", status);
    return false;
  }
  s.run_name = run::rightJustified(selection::trim(name));
  std::string parameter(30, ' ');
  ui::XSGALT("ParNam", parameter, st);
  if (st != 0) {
    routine_error(c, "XSGALT", st, status);
    return false;
  }
  if (!displayParameter(parameter, s.short_name, s.parameter)) {
    base::MSGPUT("Given parameter is not implemented.");
    base::MSGPUT("Given parameter $$$$$$$$$$$$$$$$$$$$ is ignored.");
    base::MSGFTX(selection::trim(parameter));
    base::MSGUSE(1);
  }
  std::string range = padded("ABOVE", 8);
  ui::XSGALT("Range", range, st);
  const std::string r = selection::trim(range);
  if (r == "Above") {
    s.range = padded("ABOVE", 8);
    ui::XSGREA("Above", s.limit, st);
  } else if (r == "Below") {
    s.range = padded("BELOW", 8);
    ui::XSGREA("Below", s.limit, st);
  } else if (r == "Between") {
    s.range = padded("BETWEEN", 8);
    ui::XSGREA("Minimum", s.limit, st);
    ui::XSGREA("Maximum", s.maximum, st);
  } else {
    s.limit = 1.0f;
    s.maximum = 0.0f;
  }
  return true;
}

// The fatigue results of the kept run on the model, with their title lines.
void fatigue_results(const Call& c, bool repeated, int32_t& status) {
  DisplayCommandState& s = displayCommandState();
  if (!repeated && !read_fatigue_choice(c, status)) return;
  const char mode = s.mode.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.mode[0])));
  const bool hidden = mode == 'H' || mode == 'O';
  int32_t st = 0;
  float shrink = 0.95f;
  if (hidden)
    gdrawing::DWSHID("ON", s.resolution, st);
  else
    gdrawing::DWOSRK("PUT", shrink);
  KDPCCR(s.run_name, s.parameter, s.labels, s.labels.node_numbers, s.limit, s.range, s.maximum, s.shape, st);
  const std::string range = selection::trim(s.range);
  add_title("Run      : " + selection::trim(s.run_name));
  add_title("Parameter: " + s.short_name);
  add_title("Range    : " + range);
  if (range == "BETWEEN") {
    add_title("Above    : " + pretty(s.limit));
    add_title("Below    : " + pretty(s.maximum));
  } else {
    add_title("Limit    : " + pretty(s.limit));
  }
  if (hidden) {
    gdrawing::DWBHID();
  } else {
    shrink = 1.0f;
    gdrawing::DWOSRK("PUT", shrink);
  }
}

// Sizes the model and creates the display on the first display that finds
// nodes. False (reported) when the model cannot be displayed.
bool model_window(const Call& c, int32_t& status) {
  DisplayCommandState& s = displayCommandState();
  if (!s.new_model) return true;
  std::array<float, 6> window = s.window;
  int32_t st = 0;
  KDMSIZ(window, st);
  if (st == 1) {
    base::MSGPUT("KDDISP: Model does not exist, cannot be displayed.");
    action_line(c);
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  if (st != 0) {
    // The model's extent is unknown: a window from it would be arbitrary.
    base::MSGPUT("KDDISP: The model cannot be read from the results interface file, status $$$$$$");
    base::MSGFIN(st);
    action_line(c);
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  s.window = window;
  s.extent = std::abs(window[1] - window[0]);
  gdrawing::DWNDIS("3D", kDisplayName, st);
  gdrawing::DWSWIN("3D", kDisplayName, window, st);
  s.new_model = false;
  return true;
}

// Draws display K, as a new request or as a repeat of the last one.
void draw(Call& c, int32_t k, bool repeated, int32_t& status) {
  DisplayCommandState& s = displayCommandState();
  if (k == kFatigue && !repeated && c.action.find("Dis+Fcr") != std::string::npos) {
    if (!run_checks(c, status)) return;
  }
  if (c.plot) {
    c.saved = int_setting("DISP DESTINA");
    c.destination = 2;
    tabledb::DACHIC("DISP DESTINA", 2);
    c.switched = true;
  }
  use_display_device_of_this_run();
  int32_t st = 0;
  gdrawing::DWSDEF(st);
  s.titles.clear();
  add_title("Model    : " + text_setting("SUPERELEMENT", kTitleWidth));
  if (!model_window(c, status)) return;
  if (!repeated) {
    framecheck::ShapeOption option;
    framecheck::ScaleAndPhase scale;
    framecheck::GTCSHP("NONE", " ", "ABSOLUTE", s.extent, 1.0f, 0.0f, s.interpolation, option, scale, st);
    s.shape = {option.code, option.load_case};
    s.shape_scale = scale.scale;
    s.shape_phase = scale.phase;
  }
  st = 0;
  gdrawing::DWBDRW(st);
  if (st != 0) return routine_error(c, "DWBDRW", st, status);
  c.drawing_open = true;
  gdrawing::DWBDIS("3D", kDisplayName, st);
  if (st != 0) return routine_error(c, "DWBDIS", st, status);
  c.display_open = true;
  if (k == 2 || k == 3 || k == 4) return;
  if (k == kFatigue) {
    fatigue_results(c, repeated, status);
    if (status != 0) return;
  } else {
    framecheck::FWFEMD(s.mode, s.resolution, s.labels.element_numbers, s.labels.node_numbers, st);
    add_title("Finite Elements");
  }
  st = 0;
  gdrawing::DWDMON(1.0f, 1.0f, static_cast<int32_t>(s.titles.size()), s.titles, st);
  if (st != 0) routine_error(c, "DWDMON", st, status);
}

void put_flags() {
  const LabelFlags& f = displayCommandState().labels;
  int32_t st = 0;
  ui::XSPLOG("MemFlg", f.element_numbers ? 1 : 0, st);
  ui::XSPLOG("MatFlg", f.material_names ? 1 : 0, st);
  ui::XSPLOG("NodFlg", f.node_numbers ? 1 : 0, st);
}

void get_flags() {
  LabelFlags& f = displayCommandState().labels;
  for (auto [key, flag] : {std::pair{"MemFlg", &f.element_numbers}, std::pair{"MatFlg", &f.material_names},
                           std::pair{"NodFlg", &f.node_numbers}}) {
    int32_t v = 0, st = 0;
    ui::XSGLOG(key, v, st);
    if (st == 0) *flag = v != 0;
  }
}

// The redraw of a display that another library drew (the environment's
// or the response statistics'), REDRAW, with the action as it accepts it: a
// plot, or a redraw on the current destination.
void other_display(const Call& c, const EnvironmentRedraw& redraw, std::string_view what, int32_t& status) {
  if (!redraw) {
    error("The " + std::string(what) + " cannot be redrawn in this program.", status);
    return;
  }
  std::string action = starts(c.action, "Fil+Plo") ? "Fil+Plo+Acc" : starts(c.action, "Plo") ? "Plo+Acc" : "Dis+Ref+Acc";
  redraw(action, status);
}

// Whether the database holds the model to display. A database into which
// no model has been transferred is reported by the superelement check;
// without any database the command says that none is open.
bool model_ready(int32_t& status) {
  int32_t unit = 0, dir = 0, current = 0;
  std::string name;
  tabledb::DSDIRI(2, unit, dir, name);
  respdata::RSGDIR(current);
  if (dir != 2 && current == 1) {
    respdata::FCNSUP(status);
    if (status != 0) return false;
  }
  return selection::modelDatabaseReady(status);
}

}  // namespace

DisplayCommandState& displayCommandState() {
  static DisplayCommandState s;
  return s;
}

bool displayParameter(std::string_view text, std::string& short_name, int32_t& number) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (const Parameter& p : kParameters) {
    if (text != p.text) continue;
    short_name = p.short_name;
    number = p.number;
    return true;
  }
  short_name = "USFmax";
  number = 0;
  return false;
}

void set_environment_redraw(EnvironmentRedraw redraw) { environment_redraw() = std::move(redraw); }
void set_response_graph_redraw(EnvironmentRedraw redraw) { response_graph_redraw() = std::move(redraw); }
bool environment_redraw_installed() { return static_cast<bool>(environment_redraw()); }

const ui::LuCbkTable& KDDISP_table() {
  // The OK and Apply of each area of the transfer-function dialog: the
  // selection of whichever area "Origin for stresses" names.
  static const std::vector<std::string> transfer_selection = {
      "SelEleHot", "StrRef",    "StrPos",    "KvnStrPnt", "LocStrPnt", "GloStrPnt", "KvnEle",
      "DisEle",    "KvnStrCmp", "LocStrCmp", "GloStrCmp", "KvnWavDir", "LocWavDir", "GloWavDir",
      "HotStrPnt", "HotLst",    "HotStrCmp", "HotWavDir", "VtfNam",    "DisStfVtfFil", "Xax"};
  static const ui::LuCbkTable t{
      "KDDISP",
      {{"Dis+Sup+Acc"},
       {"Dis+Fcr+Acc", {"RunNam", "ParNam", "Range", "Above", "Below", "Minimum", "Maximum"}},
       {"Dis+Lab+Upd"},
       {"Dis+Lab+Acc", {"MemFlg", "MatFlg", "NodFlg"}},
       {"Dis+Pre+Upd"},
       {"Dis+Pre+Acc", {"PreMod", "Resol"}},
       {"Dis+Ref+Acc"},
       {"Fil+Plo+Acc"},
       {"Plot+Acc"},
       {"Refresh+Acc"},
       {"Dis+Str+Upd", {"VtfNam", "DisStfVtfFil", "SelEleHot", "KvnEle", "DisEle"}},
       {"Dis+Str+Kvn+Update+Upd", {"KvnEle"}},
       {"Dis+Str+Ele+Update+Upd", {"DisEle", "StrPos", "StrRef"}},
       {"Dis+Str+Kvn+Nam+Acc", {"KvnEle"}},
       {"Dis+Str+Ele+Nam+Acc", {"DisEle", "StrPos", "StrRef"}},
       {"Dis+Str+Ele+Acc", {"DisEle", "StrPos", "StrRef"}},
       {"Dis+Str+Ele+Ref+Acc", {"DisEle", "StrPos", "StrRef"}},
       {"Dis+Str+Hot+Upd"},
       {"Dis+Str+Hot+Acc", {"HotLst"}},
       {"Dis+Str+Kvn+Sel+Acc", transfer_selection},
       {"Dis+Str+Ele+Sel+Acc", transfer_selection},
       {"Dis+Str+Hot+Sel+Acc", transfer_selection}}};
  return t;
}

namespace {

// The first fatigue-results display of the run is drawn again framed to
// the elements it drew, which the model's window shows as a small cluster
// in its middle; later displays keep the view the user made.
void frame_results(Call& c, int32_t& status) {
  DisplayCommandState& s = displayCommandState();
  closing(c);
  s.results_framed = true;
  // Nothing drawn leaves no extent to frame.
  std::array<float, 6> frame{};
  gdrawing::DWWIND("GETframe", frame);
  if (!(frame[1] > frame[0] && frame[3] > frame[2])) return;
  gdrawing::DWWIND("GETtemp", s.before_framing);
  gdrawing::DWWFRA();
  Call again;
  again.action = c.action;
  draw(again, kFatigue, true, status);
  closing(again);
  gdrawing::DWWIND("GETtemp", s.framing);
  s.view_framed = true;
}

bool same_window(const std::array<float, 6>& a, const std::array<float, 6>& b) {
  const float side = std::max({std::fabs(b[1] - b[0]), std::fabs(b[3] - b[2]), 1e-30f});
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f * side) return false;
  return true;
}

// A display of the model after the framing of a results display, with the
// view untouched since, starts from the model's own window again (and the
// next results display is framed again); a view the user made stays.
void unframe_for_model() {
  DisplayCommandState& s = displayCommandState();
  if (!s.view_framed) return;
  s.view_framed = false;
  int32_t st = 0;
  gdrawing::DWSDIS("3D", "KDDISP", st);
  if (st != 0) return;
  std::array<float, 6> now{};
  gdrawing::DWWIND("GETtemp", now);
  if (!same_window(now, s.framing)) return;
  gdrawing::DWWIND("PUTtemp", s.before_framing);
  s.results_framed = false;
}

}  // namespace

void KDDISP(std::string& action, int32_t& status) {
  status = 0;
  DisplayCommandState& s = displayCommandState();
  Call c;
  c.action = selection::trim(action);
  const std::string& act = c.action;
  const bool redraw = starts(act, "Fil+Plo") || starts(act, "Refresh") || starts(act, "Dis+Ref") ||
                      starts(act, "Ref+Acc") || starts(act, "Dis+Plo") || starts(act, "Plo");
  c.plot = starts(act, "Fil+Plo") || starts(act, "Plo");
  int32_t st = 0;
  // The environment library keeps its own display record and origin; its
  // display needs no model, so its redraw comes before the model check.
  const std::string origin = selection::trim(text_setting("DISPLAY ORIGIN", 20));
  if (redraw && origin == "HAVKO") return other_display(c, environment_redraw(), "environment display", status);
  // A plot after a graph of the response statistics draws that graph into
  // the plot file; the module's graphs have a refresh of their own, so
  // REFRESH here stays this command's.
  if (c.plot && origin == "VINTRAMO FREQ")
    return other_display(c, response_graph_redraw(), "response-statistics graph", status);
  // Stress transfer functions go to a VTF file and leave the screen as it
  // is: the picture there stays the one that Refresh and Plot draw again.
  const bool transfer = !redraw && action_index(act) == kTransfer;
  if (!model_ready(st)) {
    status = 1;
    if (!transfer) closing(c);
    return;
  }
  // The command works in the model directory and leaves the current one as
  // it found it.
  run::KeepDirectory keep;
  run::enterDirectory(2);
  if (transfer) return KDDIST(c.action, status);
  if (redraw) {
    c.saved = c.destination = int_setting("DISP DESTINA");
    if (s.last_kind >= 1) {
      draw(c, s.last_kind, true, status);
    } else if (c.plot) {
      base::MSGPUT("Nothing is displayed yet: there is no picture to plot.");
      base::MSGUSE(1);
    }
    return closing(c);
  }
  if (act == "Dis+Lab+Upd") {
    put_flags();
  } else if (act == "Dis+Lab+Acc" || act == "Dis+Pre+Acc") {
    if (act == "Dis+Lab+Acc") {
      get_flags();
    } else {
      std::string mode(30, ' ');
      ui::XSGALT("PreMod", mode, st);
      if (st == 0) s.mode = selection::trim(mode);
      float resolution = s.resolution;
      ui::XSGREA("Resol", resolution, st);
      if (st == 0) s.resolution = resolution;
    }
    if (s.last_kind >= 1) draw(c, s.last_kind, true, status);
  } else if (act == "Dis+Pre+Upd") {
    ui::XSPALT("PreMod", padded(s.mode, 30), st);
    ui::XSPREA("Resol", s.resolution, st);
  } else {
    const int32_t k = action_index(act);
    if (k < 1) {
      base::MSGPUT("KDDISP: Unknown action code :");
      base::MSGATX(1, act);
      base::MSGUSE(2);
      status = 1;
    } else {
      s.last_kind = k;
      if (k == 1 || k == 7 || k == 8) unframe_for_model();
      draw(c, k, false, status);
      if (k == kFatigue && status == 0 && c.drawing_open && !s.results_framed &&
          !gdrawing::detail::drawingSettings().hardcopy)
        return frame_results(c, status);
    }
  }
  if (!c.ends_at_once) closing(c);
}

}  // namespace display
