// Library states and their check, start and end of the library, the list of
// used devices, and the run-wide start-up counter.

#include <algorithm>

#include "ui/core/textutil.h"
#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"

namespace gdrawing {

namespace detail {

// Holds the library's shared state, checks it on behalf of the public routines, and starts and
// ends the library. The state lives in function-local statics, built on first use and handed out
// by reference, so a change made through one accessor is seen by the other routines. DWINIT fills
// these tables and sets the initialised mark; after that DWWCHK turns a state name into a
// position, computes the value from the tables and reports a forbidden one. DWSDEV and DWWDEV keep
// the device list, which DWEXIT walks to close and release what was initialised.
DWDTAB& displayTable() {
  static DWDTAB t;
  return t;
}
DWSETT& drawingSettings() {
  static DWSETT s;
  return s;
}
Extent& drawnExtent() {
  static Extent e;
  return e;
}
DWCOLT& colourTable() {
  static DWCOLT c;
  return c;
}
TextSettings& textSettings() {
  static TextSettings t;
  return t;
}
ElementLabels& elementLabels() {
  static ElementLabels l;
  return l;
}
PlotFile& plotFile() {
  static PlotFile f;
  return f;
}

// Runs once per process however often DWINIT is called; reset_for_tests does not undo it. The mark
// is set last, after both the kernel start and the recorder have gone through.
void start_kernel_once() {
  static bool started = false;
  if (started) return;
  gkernel::QELM();
  install_recorder();
  started = true;
}

ObjectStore& objectStore() {
  static ObjectStore o;
  return o;
}

// Gives exactly WIDTH characters: longer texts are cut, shorter ones filled with blanks. Readers
// of such fields have to trim them.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

// Compares whole names without regard to the case of a to z. The entry may be longer only by
// blanks or NULs, so key "2D" equals entry "2d  " but not "2DX". Trailing blanks of the key do
// count, which is why find_option strips them first.
bool same_name(std::string_view key, std::string_view entry) {
  if (entry.size() < key.size()) return false;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < key.size(); ++i)
    if (up(entry[i]) != up(key[i])) return false;
  for (std::size_t i = key.size(); i < entry.size(); ++i)
    if (entry[i] != ' ' && entry[i] != '\0') return false;
  return true;
}

// Returns a position counted from 1. Trailing blanks and NULs of the text are dropped before the
// search.
int32_t find_option(std::string_view text, std::span<const std::string_view> list, int32_t n) {
  std::string_view key = text;
  while (!key.empty() && (key.back() == ' ' || key.back() == '\0')) key.remove_suffix(1);
  // A negative N counts as 0 and one beyond the list as the list's size, so the searches here stay
  // inside the list.
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), list.size());
  if (key.find('-') == std::string_view::npos) return find_plain_name(key, count, [&](std::size_t k) { return list[k]; });
  // For a key with a hyphen, an entry equal as a whole wins over whatever TXFIND would choose;
  // TXFIND is asked only when there is none.
  for (std::size_t k = 0; k < count; ++k)
    if (same_name(key, list[k])) return static_cast<int32_t>(k + 1);
  return base::TXFIND(key, list, n);
}

int32_t find_option(std::string_view text, std::initializer_list<std::string_view> list) {
  return find_option(text, std::span<const std::string_view>(list.begin(), list.size()), static_cast<int32_t>(list.size()));
}

// Remembers answers by the exact text, so "Drawing" and "DRAWING" take a place each. This holds
// good only while the option list does not change.
int32_t FixedOptions::find(std::string_view text) {
  for (std::size_t k = 0; k < used_; ++k)
    if (kept_[k].text == text) return kept_[k].answer;
  const int32_t answer = find_option(text, list_, n_);
  // Keeps its own copy of the text, as the caller's view may end with the call. Once the places
  // are full the oldest answer is overwritten.
  kept_[next_] = Kept{std::string(text), answer};
  next_ = (next_ + 1) % kept_.size();
  // Counts the filled places and never shrinks. With four places, the stores move next_ to 1, 2,
  // 3, 0 and used_ to 1, 2, 3, 4; a fifth moves next_ to 1 and used_ stays 4.
  used_ = std::max(used_, next_ == 0 ? kept_.size() : next_);
  return answer;
}

// Case matters here, unlike in the option search: "3d" gives 0, the answer for an unknown type.
int32_t type_number(std::string_view type) {
  const std::string_view t = trimmed(type);
  if (t == "GRAPH") return 1;
  if (t == "2D") return 2;
  if (t == "3D") return 3;
  return 0;
}

std::string_view type_text(int32_t t) {
  static constexpr std::array<std::string_view, 3> kTexts = {"GRAPH", "2D", "3D"};
  // A number outside 1 to 3 gives "?", so a message can still be built from it.
  return t >= 1 && t <= 3 ? kTexts[static_cast<std::size_t>(t - 1)] : std::string_view("?");
}

}  // namespace detail

using namespace detail;

namespace {

// The order ties four places together: entry k here is case k of state_value and element k - 1 of
// both message tables. "Drawing 2D", for example, is the fourth name, case 4 and kWhenFalse[3]. A
// new state needs all four changed alike.
constexpr std::array<std::string_view, 12> kStateNames = {
    "Initialized", "Drawing",     "Drawing DIS", "Drawing 2D",  "Drawing 3D",  "Drawing GRA",
    "Selected DIS", "Selected 2D", "Selected 3D", "Selected GRA", "Device Init", "Colour Init"};

constexpr std::array<std::string_view, 12> kWhenFalse = {
    "Ploven has not been initialized",
    "DWBDRW has not been called",
    "A display is not being drawn",
    "Not drawing in a 2D display",
    "Not drawing in a 3D display",
    "Not drawing in a graph display",
    "No display is currently selected",
    "No 2D display is selected",
    "No 3D display is selected",
    "No graph display is selected",
    "No display device has been initialized",
    "The colour table has not been initialized"};

constexpr std::array<std::string_view, 12> kWhenTrue = {
    "Ploven has already been initialized",
    "DWBDRW has already been called",
    "A display is currently being drawn",
    "A 2D display is currently being drawn",
    "A 3D display is currently being drawn",
    "A graph display is currently being drawn",
    "A display is currently selected",
    "A 2D display is currently selected",
    "A 3D display is currently selected",
    "A graph display is currently selected",
    "A display device has been initialized",
    "The colour table has been initialized"};

// A drawing type of -1 means that nothing is being drawn. Type 0 counts as drawing but not as
// drawing a display, so "Drawing" is then true and "Drawing DIS" false.
bool state_value(int32_t k) {
  const DWDTAB& t = displayTable();
  const int32_t d = t.drawing_type, s = t.selected_type;
  switch (k) {
    case 1: return t.initialised;
    case 2: return d >= 0;
    case 3: return d >= 1 && d <= 3;
    case 4: return d == 2;
    case 5: return d == 3;
    case 6: return d == 1;
    case 7: return s >= 1 && s <= 3;
    case 8: return s == 2;
    case 9: return s == 3;
    case 10: return s == 1;
    case 11: {
      bool v = false;
      DWWDEV("GETini", v);
      return v;
    }
    // Reached for position 12 alone, since DWWCHK passes on no position below 1 and the list has
    // twelve names.
    default: return colourTable().count >= 1;
  }
}

// Only the last two digits decide: code 187 gives 87 and is hard copy, code 121 gives 21 and is
// not.
bool hardcopy_code(int32_t code) {
  static constexpr std::array<int32_t, 9> kHardcopy = {6, 9, 13, 35, 80, 87, 90, 93, 95};
  return std::find(kHardcopy.begin(), kHardcopy.end(), code % 100) != kHardcopy.end();
}

// Position (0-based) of the current device in the list, -1 when absent.
int32_t current_position() {
  const DWSETT& s = drawingSettings();
  for (int32_t k = 0; k < s.device_count; ++k)
    if (s.devices[static_cast<std::size_t>(k)] == s.device) return k;
  return -1;
}

// Kept apart from the display table and the settings, so a new DWINIT leaves the counter as it is.
struct StartUp {
  int64_t counter = 0;
  std::array<int32_t, 2> flags{};
};
StartUp& startUp() {
  static StartUp s;
  return s;
}

}  // namespace

// Puts the tables back to their default values, which also clears the initialised mark: a test has
// to call DWINIT again before it uses routines that check for it.
void detail::reset_for_tests() {
  reset_plot_file_for_tests();
  displayTable() = DWDTAB{};
  drawingSettings() = DWSETT{};
  drawnExtent() = Extent{};
  colourTable() = DWCOLT{};
  textSettings() = TextSettings{};
  elementLabels() = ElementLabels{};
  objectStore() = ObjectStore{};
  startUp() = StartUp{};
  reset_shading_for_tests();
  reset_station_law_for_tests();
  reset_pick_buffer_for_tests();
}

void VERSION_2(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& spare, std::string& date) {
  base::fill_library_record("PLOVEN", "", "2.3-10", "May 14 2014", name, descr, version, update, spare, date);
}

// True means that the caller must not go on, hence the use as "if (DWWCHK(...)) return". Before
// DWINIT, "Initialized" has the value false; with false forbidden the answer is true and the text
// comes from kWhenFalse. An unknown name also gives true and is reported even when REPORT is off.
bool DWWCHK(std::string_view state, bool forbidden, bool report, std::string_view routine) {
  // Shared by all calls, so a state name asked for again and again is mostly answered without a
  // new name search.
  static FixedOptions states(kStateNames, 12);
  const int32_t k = states.find(trimmed(state));
  if (k <= 0) {
    base::MSGPUT("Illegal OPTION used in call to DWWCHK:");
    base::MSGATX(1, trimmed(state));
    base::MSGUSE(2);
    return true;
  }
  const bool value = state_value(k);
  if (value != forbidden) return false;
  if (report) {
    base::MSGPUT("Programming error using Ploven");
    if (!trimmed(routine).empty()) {
      base::MSGATX(1, "routine:");
      base::MSGATX(1, trimmed(routine));
    }
    base::MSGPUT((value ? kWhenTrue : kWhenFalse)[static_cast<std::size_t>(k - 1)]);
    base::MSGUSE(2);
  }
  return true;
}

// The order matters: settings first, then the unit check, then the tables, the initialised mark
// and last the reserved graph. An illegal unit returns before the mark is touched, so on a first
// start the routines that check it go on refusing.
void DWINIT(std::string_view program, std::string_view version, std::string_view templ, int32_t unit,
            int32_t& status) {
  DWSETT& s = drawingSettings();
  DWDTAB& t = displayTable();
  const std::array<std::string, 1> dummy = {"DUMMY"};
  DWWCOT("Default", 0, dummy, {});
  TextSettings& text = textSettings();
  text.angle = 0.0f;
  text.along_line = 0;
  text.justification_set = 0;
  text.beam_label_along = 1;
  start_kernel_once();
  char at = '@';
  DWOESC("PUT", at);
  s.prefix = padded("", 72);
  // The program name names the plot files unless it is empty or holds a
  // blank, which a file name should not.
  const std::string_view prog = trimmed(program);
  // "KELDAR" is taken as it is; an empty name or one such as "MY PROG" gives "PLOVEN".
  s.plot_name = padded(!prog.empty() && prog.find(' ') == std::string_view::npos ? prog : "PLOVEN", 72);
  s.company = padded("", 60);
  for (std::string& l : s.user_titles) l = padded("", 60);
  for (std::string& l : s.further_titles) l = padded("", 60);
  s.program = padded(program, 50);
  s.version = padded(version, 50);
  s.templ = padded(templ, 60);
  if (unit < 1 || unit > 99) {
    base::MSGPUT("Error in DWINIT: ");
    base::MSGPUT("Illegal plot file unit specified : $$$");
    base::MSGFIN(unit);
    base::MSGPUT("Unit should be in range [1,99].");
    base::MSGUSE(0);
    status = -1;
    return;
  }
  s.unit = unit;
  t.selected_type = 0;
  t.selected_slot = 0;
  t.drawing_type = -1;
  t.next_free = {1, 1, 1};
  DWKCUR(-1);
  DWVDEL(-1);
  // Types 2 and 3 are the model displays; each of their slots gets the starting eye now, before
  // any display exists. Graph displays get none here.
  for (int32_t type = 2; type <= 3; ++type)
    for (int32_t slot = 1; slot <= kModelSlots; ++slot) {
      display(type, slot).eye = {0.6f, -1.0f, 0.5f};
      display(type, slot).eye_pending = true;
    }
  s.ws_window = {50, 120, 30, 100};
  int32_t page = 0;
  DWOPSC("PUT", page);
  s.screen_colour = 1;
  s.plot_colour = 0;
  s.frame = 0;
  s.device = 21;
  s.devices.fill(0);
  s.device_init.fill(false);
  // The list starts with one device, which is current but not yet marked as initialised, so
  // "Device Init" is false until DWWDEV is called with PUTini and true.
  s.devices[0] = 21;
  s.device_count = 1;
  s.hardcopy = false;
  t.colour = true;
  elementLabels() = ElementLabels{};
  s.soft_chars = 1;
  s.size_mode = 2;
  s.size_factor = 1.0f;
  s.size_mm = 2.0f;
  s.histogram_fill = s.bar_fill = s.pie_fill = -1;
  free_store();
  objectStore().polygons_generated = 0;
  gkernel::CLICTL(1);
  // Has to be set before DWNDIS below, as public routines check it.
  t.initialised = true;
  status = 0;
  t.sx = 1.0f;
  t.sy = 0.97f;
  // Takes graph slot 1, the first free one after the reset of next_free above, which is the slot
  // recorded as reserved. Its status replaces the 0 set before. The selection is then cleared, so
  // the library starts with no display selected.
  DWNDIS("GRAPH", kReservedName, status);
  t.reserved_slot = 1;
  t.selected_type = 0;
  t.selected_slot = 0;
}

void DWSDEV(int32_t code, int32_t& status) {
  if (DWWCHK("Initialized", false, true, "DWSDEV") || DWWCHK("Drawing", true, true, "DWSDEV")) {
    status = -2;
    return;
  }
  status = 0;
  DWSETT& s = drawingSettings();
  // Set before the search, because current_position looks for the current device and not for a
  // code passed to it.
  s.device = code;
  const int32_t k = current_position();
  if (k >= 0) {
    // The kernel is told only of a device already initialised; for another one just the library's
    // own record changes.
    if (s.device_init[static_cast<std::size_t>(k)]) gkernel::SELDEV(kernel_device(code) % 100);
  } else {
    // An eleventh device takes the tenth position.
    s.device_count = std::min(s.device_count + 1, kDeviceListSize);
    s.devices[static_cast<std::size_t>(s.device_count - 1)] = code;
    // Clears the mark explicitly, since a reused tenth position may still hold that of the device
    // it replaces.
    bool fresh = false;
    DWWDEV("PUTini", fresh);
  }
  s.hardcopy = hardcopy_code(code);
}

void DWWDEV(std::string_view option, bool& value) {
  DWSETT& s = drawingSettings();
  const std::string_view o = trimmed(option);
  int32_t k = current_position();
  if (o == "PUTini") {
    if (k < 0) {
      s.device_count = std::min(s.device_count + 1, kDeviceListSize);
      k = s.device_count - 1;
    }
    s.device_init[static_cast<std::size_t>(k)] = value;
  } else if (o == "GETini") {
    // A device missing from the list counts as not initialised; the test on k also keeps -1 from
    // being used as an index.
    value = k >= 0 && s.device_init[static_cast<std::size_t>(k)];
  } else {
    base::MSGPUT("Error in DWWDEV:");
    base::MSGPUT("Unknown option :");
    base::MSGATX(1, o);
    base::MSGUSE(2);
  }
}

void DWEXIT() {
  if (DWWCHK("Initialized", false, true, "DWEXIT")) return;
  DWSETT& s = drawingSettings();
  for (int32_t k = 0; k < s.device_count; ++k) {
    // Each device is made current, with its hard-copy flag, before DWOFIL is called, because the
    // close request names no device.
    s.device = s.devices[static_cast<std::size_t>(k)];
    s.hardcopy = hardcopy_code(s.device);
    if (!s.device_init[static_cast<std::size_t>(k)]) continue;
    int32_t st = 0;
    DWOFIL("CLOSE", st);
    // Only on this status is the device selected, cleared and released in the kernel and its mark
    // taken back, so a repeated call passes it over.
    if (st == 1) {
      gkernel::SELDEV(kernel_device(s.device) % 100);
      gkernel::CLRDEV(kernel_device(s.device) % 100, 0);
      gkernel::RLSDEV(kernel_device(s.device) % 100);
      s.device_init[static_cast<std::size_t>(k)] = false;
    }
  }
}

void CNTINC() { ++startUp().counter; }
int64_t CNTGET() { return startUp().counter; }
std::array<int32_t, 2> FLGGET() { return startUp().flags; }

}  // namespace gdrawing
