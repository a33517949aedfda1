// Beginning and ending a drawing: the device's first open with its options,
// the device viewport, the identification strip and the frame.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

// The words handed to the kernel before the device's first open.
std::vector<int32_t> open_options(int32_t code) {
  const DWSETT& s = drawingSettings();
  const int32_t c = code % 100;
  const std::size_t page = static_cast<std::size_t>(std::clamp(std::min(s.page_size, 4), 0, 5));
  const int32_t w = static_cast<int32_t>(kPageLong[page]), h = static_cast<int32_t>(kPageShort[page]);
  const int32_t fd = plotFile().descriptor;
  switch (c) {
    case 72: return {0, 0, s.ws_window[0], s.ws_window[1], s.ws_window[2], s.ws_window[3], 0, 1, 0, 15};
    case 13: return {fd};
    case 9:
    case 87: return {fd, 0, 1};
    case 80: return {fd, 0, 1, s.page_size};
    case 90: return {fd, 0, s.plot_colour, 0, 0, w, h};
    case 93: return {fd, 0, 0, 0, s.plot_colour, w, h, 0};
    case 35: return {fd, 1, std::max(2, (code / 100) % 100), 0, 0, w / 10, h / 10, 1};
    // Descriptor 1 with a file name: the driver writes its own files; no
    // background rectangle; the page in millimetres.
    case 95: return {0, -1, 0, 0, 0, w, h};
    default: return {};
  }
}

Viewport device_viewport(int32_t code) {
  const int32_t c = code % 100;
  std::array<int32_t, 1> ints{};
  std::array<float, 4> r{};
  gkernel::DATDEV(ints, 0, r, 4);
  // The window screen's unit is its window's shorter side: the whole of a
  // window wider (or higher) than square is drawn in.
  if (c == 72) {
    const bool usable = r[0] >= 1.0f && r[1] >= 1.0f && std::isfinite(r[0]) && std::isfinite(r[1]);
    return usable ? Viewport{0, r[0], 0, r[1]} : Viewport{0, 1, 0, 1};
  }
  if (c == 13) r[0] = std::min(r[0], 1.3f * r[1]);
  if (!drawingSettings().hardcopy) return {r[0] - 1, r[0], r[1] - 1, r[1]};
  const float lo = c == 13 || c == 93 ? 0.0f : 0.03f, hi = c == 13 ? 1.0f : c == 93 ? 0.86f : 0.94f;
  const float e = kPageShort[static_cast<std::size_t>(std::clamp(drawingSettings().page_size, 1, 5))] / 1000.0f;
  const float r4 = r[3] != 0.0f ? r[3] : 1.0f;
  return {(r[0] / 2 - (hi - lo) / 2) * e / r4, (r[0] / 2 + (hi - lo) / 2) * e / r4, lo * e / r4, hi * e / r4};
}

// Opens the current device for the first time; false when it cannot be.
// True when the kernel has a usable driver for the current device.
bool device_usable() {
  const DWSETT& s = drawingSettings();
  int32_t usable = 0;
  // The kernel knows device numbers 0 to 9999.
  if (s.device >= 0 && s.device <= 9999) gkernel::INQDRV(kernel_device(s.device) % 100, usable);
  return usable == 1;
}

void report_unusable() {
  base::MSGPUT("The graphics device cannot be opened; device code:");
  base::MSGAIN(1, drawingSettings().device);
  base::MSGUSE(2);
}

bool open_device() {
  DWSETT& s = drawingSettings();
  const int32_t c = s.device % 100;
  {
    const std::vector<int32_t> options = open_options(s.device);
    if (!options.empty()) gkernel::NITOPT(options, static_cast<int32_t>(options.size()));
    if (c == 72) {
      const std::string title = std::string(trimmed(s.program)) + " " + std::string(trimmed(s.version));
      const std::array<std::string, 2> texts = {padded(title, 20), padded(trimmed(s.program), 20)};
      gkernel::DEVOPT({}, 0, {}, 0, texts, 2);
      int32_t v = 0, st = 0;
      base::OPTINT("HWND", v, st);
      gkernel::DEVOPT({}, 0, std::array<int32_t, 1>{v}, -14, {}, 0);
      base::OPTINT("HINST", v, st);
      gkernel::DEVOPT({}, 0, std::array<int32_t, 1>{v}, -15, {}, 0);
      gkernel::DEVOPT({}, 0, std::array<int32_t, 1>{1}, -16, {}, 0);
    }
    if (c == 95) {
      // The driver's first file: the plot file's name without ".svg".
      const std::string_view full = trimmed(plotFile().name);
      const std::array<std::string, 1> names = {std::string(full.substr(0, full.size() - std::min<std::size_t>(4, full.size())))};
      gkernel::DEVOPT({}, 0, {}, 0, names, 1);
    }
    gkernel::NITDEV(kernel_device(s.device));
    int32_t outcome = 0;
    gkernel::INQOPN(outcome);
    if (outcome % 10 < 3) {
      gkernel::SELDEV(kernel_device(s.device) % 100);
      DWWCTB();
      bool mark = true;
      DWWDEV("PUTini", mark);
      return true;
    }
  }
  report_unusable();
  return false;
}

// Remembers the selected display and selects it again afterwards.
struct KeepSelection {
  int32_t type = displayTable().selected_type, slot = displayTable().selected_slot;
  ~KeepSelection() {
    if (type == 0) return;
    int32_t st = 0;
    DWSDIS(type_text(type), display(type, slot).name, st);
  }
};

}  // namespace

void DWBDRW(int32_t& status) {
  status = 0;
  if (DWWCHK("Initialized", false, true, "DWBDRW") || DWWCHK("Drawing", true, true, "DWBDRW")) {
    status = -2;
    return;
  }
  bool initialised = false;
  DWWDEV("GETini", initialised);
  // A device without a usable driver (the device after the start, or a
  // printer that is not there) ends the drawing before a plot file is made.
  if (!initialised && !device_usable()) {
    report_unusable();
    status = -2;
    return;
  }
  int32_t st = 0;
  DWOFIL("OPEN", st);
  if (st < 0) {
    status = -2;
    return;
  }
  DWSETT& s = drawingSettings();
  DWDTAB& t = displayTable();
  // Closing the previous plot file released its device.
  DWWDEV("GETini", initialised);
  if (initialised) {
    gkernel::SELDEV(kernel_device(s.device));
    gkernel::CLRDEV(kernel_device(s.device) % 100, 0);
  } else if (!open_device()) {
    // Nothing is drawn: a plot file opened for the device is given up.
    abandon_plot_file();
    status = -2;
    return;
  }
  t.colour = s.hardcopy ? s.plot_colour == 1 : s.screen_colour == 1;
  t.device_viewport = device_viewport(s.device);
  t.current_viewport = t.device_viewport;
  gkernel::VPORT(t.device_viewport);
  t.drawing_type = 0;
  gkernel::SOFCHA(s.soft_chars == 1 ? 1 : 0);
  record_note("BEGIN DRAWING " + std::to_string(s.device));
  if (!trimmed(s.company).empty() || !trimmed(s.templ).empty()) {
    KeepSelection keep;
    DWBDIS("GRAPH", kReservedName, st);
    const Window& w = selected().temp;
    // Characters so large that the strip would take the page leave the
    // displays half of it.
    const float sy = 1.0f - 1.5f * t.char_height / (w[3] - w[2]);
    t.sy = std::isfinite(sy) ? std::clamp(sy, 0.5f, 1.0f) : 1.0f;
    DWEDIS(st);
  } else {
    t.sy = 1.0f;
  }
}

void DWEDRW(int32_t& status) {
  status = -2;
  if (DWWCHK("Drawing DIS", true, true, "DWEDRW")) return;
  status = -1;
  if (DWWCHK("Drawing", false, true, "DWEDRW")) return;
  status = 0;
  DWDTAB& t = displayTable();
  const DWSETT& s = drawingSettings();
  {
    KeepSelection keep;
    int32_t st = 0;
    DWBDIS("GRAPH", kReservedName, st);
    const float cw = t.char_width, ch = t.char_height;
    DWDFRM();
    const std::string_view tpl = trimmed(s.templ);
    auto has = [&](std::string_view k) { return tpl.find(k) != std::string_view::npos; };
    std::string line(80, ' ');
    std::size_t col = 0;
    if (has("ORVEL")) {
      line.replace(0, 6, "ORVEL ");
      col = 6;
    }
    if (has("PROG")) {
      const std::string_view p = trimmed(s.program);
      line.replace(col, std::min(p.size(), 80 - col), p.substr(0, 80 - col));
      col = std::min<std::size_t>(79, col + p.size() + 1);
    }
    if (has("VERS")) {
      const std::string_view v = trimmed(s.version);
      line.replace(col, std::min(v.size(), 80 - col), v.substr(0, 80 - col));
    }
    std::string date;
    if (has("DATE") || has("TIME")) {
      std::string d(11, ' ');
      base::DATTXT(d);
      std::replace(d.begin(), d.end(), '-', ' ');
      date = std::string(trimmed(d));
      if (has("TIME")) {
        std::string tm(8, ' ');
        base::TIMTXT(tm);
        const std::size_t second = tm.find(':', tm.find(':') + 1);
        date += " " + tm.substr(0, second == std::string::npos ? tm.size() : second);
      }
    }
    // The strip spans the page's whole width: on a device wider than
    // square the reserved display's window reaches past 0 and 1.
    const float x0 = t.current_window[0], x1 = t.current_window[1], y1 = t.current_window[3];
    const float y = y1 - 1.1f * ch;
    float x = x0 + cw;
    if (has("QVT")) {
      float xl = 0, xh = 0, yl = 0, yh = 0;
      DWDQVT("UL", x0 + cw, y1 - 0.1f * ch, "H", 1.3f * ch, xl, xh, yl, yh, st);
      x = xh + cw;
    }
    auto text = [&](float at, std::string_view what) {
      // The strip's texts are the user's: an escape character in them is
      // written as itself, not read as a text command.
      const std::array<std::string, 1> lines = {literal_text(what)};
      int32_t ts = 0;
      DWDTXL(0, at, y, 0.0f, lines, 1, ts);
    };
    if (!trimmed(line).empty()) text(x, trimmed(line));
    if (!date.empty()) text(x1 - static_cast<float>(date.size() + 1) * cw, date);
    const std::string_view company = trimmed(s.company);
    if (!company.empty()) text((x0 + x1 - static_cast<float>(company.size()) * cw) / 2, company);
    if (!tpl.empty() || !company.empty()) {
      const std::array<float, 2> lx = {x0, x1}, ly = {y1 - 1.5f * ch, y1 - 1.5f * ch}, lz = {0, 0};
      DWDLIN(0, lx, ly, lz, 1, st);
    }
    DWEDIS(st);
  }
  t.drawing_type = -1;
  gkernel::UPDAT(0);
  record_note("END DRAWING");
}

void DWDFRM() {
  if (DWWCHK("Drawing", false, true, "DWDFRM")) return;
  gkernel::COTIND(DWWGCO(0, colourTable().foreground));
  const Window& w = displayTable().current_window;
  const float z = (w[4] + w[5]) / 2;
  gkernel::LINE3(w[0], w[2], z, 0);
  gkernel::LINE3(w[1], w[2], z, 1);
  gkernel::LINE3(w[1], w[3], z, 1);
  gkernel::LINE3(w[0], w[3], z, 1);
  gkernel::LINE3(w[0], w[2], z, 1);
}

}  // namespace gdrawing
