// The printer layer on the window system's printer context.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "graphics/drivers/winprinter/winprinter.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/drivers/winscreen/polyline_dot.h"
#include "graphics/drivers/winscreen/windows_common.h"
#include "platform/win/win.h"

namespace gdrivers {

using namespace platform::win;

namespace {

struct PrinterLayer {
  HDC dc = 0;
  bool content = false;
  int32_t rotation = 0;
  int32_t horzres = 0, vertres = 0;
  int32_t x_extent = 0, y_extent = 0, x_margin = 1, y_margin = 1;
  int32_t pen_unit = 1;
  int32_t colours = 2, bits = 8, planes = 1;
  std::array<COLORREF, 256> table{};
  HPALETTE palette = 0;
  HFONT font = 0;
  std::array<int32_t, 4> key{-1, -1, -1, -1};
  int32_t text_colour = -1;
  int32_t fonts_created = 0;
  int32_t jobs = 0;
  bool log = false;
  std::vector<std::string> calls;
};

PrinterLayer& layer() {
  static PrinterLayer l;
  return l;
}

void log(const std::string& line) {
  if (layer().log) layer().calls.push_back(line);
}

const DOCINFO& document() {
  static const DOCINFO d{"QELM Printer", ""};
  return d;
}

COLORREF colour_of(int32_t index) { return layer().table[static_cast<std::size_t>(std::clamp(index, 0, 255))]; }

POINT page_point(int32_t x, int32_t y) {
  const PrinterLayer& l = layer();
  switch (l.rotation) {
    case 1: return POINT{l.horzres - y - l.x_margin, l.vertres - x - l.y_margin};
    case -1: return POINT{y + l.x_margin, x + l.y_margin};
    default: return POINT{x + l.x_margin, l.vertres - y - l.y_margin};
  }
}

void start_job() {
  PrinterLayer& l = layer();
  StartDoc(l.dc, &document());
  StartPage(l.dc);
  l.content = false;
  ++l.jobs;
}

// The window system writes a document's page as "<name>-1.png"; each job
// keeps its own file.
void end_job() {
  PrinterLayer& l = layer();
  if (l.content) EndPage(l.dc);
  EndDoc(l.dc);
  l.content = false;
  const std::string& dir = PrinterOutputDirectory();
  if (dir.empty()) return;
  std::error_code ec;
  const std::filesystem::path page = std::filesystem::path(dir) / (document().lpszDocName + "-1.png");
  if (std::filesystem::exists(page, ec))
    std::filesystem::rename(page, std::filesystem::path(dir) / (document().lpszDocName + "-job" + std::to_string(l.jobs) + ".png"), ec);
}

}  // namespace

bool parse_printer_entry(std::string_view entry, std::string& device, std::string& driver, std::string& port) {
  // As strtok does: the device up to the first comma, then driver and port
  // separated by commas or blanks, empty pieces skipped.
  std::string text(entry.substr(0, 119));
  std::size_t at = text.find_first_not_of(',');
  const auto token = [&](std::string_view delimiters) {
    if (at == std::string::npos || at >= text.size()) return std::string();
    at = text.find_first_not_of(delimiters, at);
    if (at == std::string::npos) return std::string();
    const std::size_t end = text.find_first_of(delimiters, at);
    std::string t = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? std::string::npos : end + 1;
    return t;
  };
  device = token(",");
  driver = token(", ");
  port = token(", ");
  return !device.empty() && !driver.empty() && !port.empty();
}

bool default_printer_named() {
  std::string value, device, driver, port;
  GetProfileString("windows", "device", ",,,", &value, 120);
  return parse_printer_entry(value, device, driver, port);
}

int32_t wp_rotation() { return layer().rotation; }
int32_t wp_fonts_created() { return layer().fonts_created; }
int32_t wp_jobs_started() { return layer().jobs; }
void wp_log_calls(bool on) { layer().log = on; }
std::vector<std::string>& wp_calls() { return layer().calls; }

void WpSetHandles(int32_t, int32_t) {
  log("WpSetHandles");
  PrinterLayer& l = layer();
  if (l.dc) WpClose();
  l.dc = 0;
}

void WpOpen(int32_t colour_option, int32_t orientation_option, std::array<int32_t, 5>& page, int32_t& status) {
  log("WpOpen " + std::to_string(colour_option) + " " + std::to_string(orientation_option));
  PrinterLayer& l = layer();
  // Jobs and fonts count from this open, a failed one included.
  l.jobs = 0;
  l.fonts_created = 0;
  std::string value, device, driver, port;
  GetProfileString("windows", "device", ",,,", &value, 120);
  status = -1;
  if (!parse_printer_entry(value, device, driver, port)) return;
  const HDC dc = CreateDC(driver, device, port, nullptr);
  if (!dc) return;
  l.dc = dc;
  start_job();
  const int32_t hr = GetDeviceCaps(dc, HORZRES), vr = GetDeviceCaps(dc, VERTRES);
  const int32_t hs = std::max(1, GetDeviceCaps(dc, HORZSIZE)), vs = std::max(1, GetDeviceCaps(dc, VERTSIZE));
  l.horzres = hr;
  l.vertres = vr;
  l.pen_unit = std::max(1, static_cast<int32_t>(static_cast<double>(hr) / hs / 10.0 * 1.5));
  l.rotation = (orientation_option == 1 && hs > vs) ? 1 : (orientation_option == 2 && vs > hs) ? -1 : 0;
  int32_t physical = hs;
  if (l.rotation == 0) {
    l.x_extent = hr, l.y_extent = vr, l.x_margin = hr / hs, l.y_margin = vr / vs;
  } else {
    l.x_extent = vr, l.y_extent = hr, l.x_margin = vr / vs, l.y_margin = hr / hs;
    physical = vs;
  }
  l.bits = std::min(8, GetDeviceCaps(dc, BITSPIXEL));
  l.colours = 1 << std::max(1, l.bits);
  if (colour_option > 0) l.colours = std::min(colour_option + 1, 256);
  if (colour_option == 0 && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER && l.colours < 256) l.colours = 256;
  l.planes = GetDeviceCaps(dc, PLANES);
  if (l.palette) DeleteObject(l.palette);
  l.palette = 0;
  l.table.fill(RGB(0, 0, 0));
  if (colour_option < 0 || l.colours <= 2) {
    if (colour_option < 0) l.colours = 2;
    l.table[0] = RGB(255, 255, 255);
    l.table[1] = RGB(0, 0, 0);
  } else {
    LOGPALETTE lp;
    lp.palPalEntry.assign(256, PALETTEENTRY{});
    lp.palPalEntry[0] = {255, 255, 255, 0};
    l.palette = CreatePalette(&lp);
    for (auto& c : l.table) c = PALETTERGB(0, 0, 0);
    l.table[0] = PALETTERGB(255, 255, 255);
  }
  page = {l.x_extent - 2 * l.x_margin, l.y_extent - 2 * l.y_margin, physical - 2, l.colours - 1, l.colours - 1};
  status = 0;
}

void WpResetFont() {
  log("WpResetFont");
  PrinterLayer& l = layer();
  if (!l.dc) return;
  if (l.font) DeleteObject(l.font);
  l.font = CreateFont(15, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH, "Courier New");
  l.key = {-1, -1, -1, -1};
  l.text_colour = -1;
  SetBkMode(l.dc, TRANSPARENT);
}

void WpClose() {
  log("WpClose");
  PrinterLayer& l = layer();
  if (!l.dc) return;
  if (l.font) DeleteObject(l.font);
  l.font = 0;
  end_job();
  DeleteDC(l.dc);
  l.dc = 0;
}

void WpNewPage() {
  log("WpNewPage");
  PrinterLayer& l = layer();
  if (!l.dc) return;
  end_job();
  start_job();
}

void WpPolyline(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, const WpLineAttr& attr) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({x.size(), y.size(), std::size_t{kGwMaxPoints}})));
  log("WpPolyline " + std::to_string(n) + " c" + std::to_string(attr.colour) + " t" + std::to_string(attr.style) +
      " w" + std::to_string(attr.width) + (n > 0 ? " " + std::to_string(x[0]) + "," + std::to_string(y[0]) : "") +
      (n > 1 ? " .. " + std::to_string(x[static_cast<std::size_t>(n - 1)]) + "," + std::to_string(y[static_cast<std::size_t>(n - 1)]) : ""));
  PrinterLayer& l = layer();
  if (!l.dc || n < 1) return;
  int style = PS_SOLID;
  if (attr.style == 3) style = PS_DOT;
  if (attr.style == 4) style = PS_DASH;
  if (attr.style == 5) style = PS_DASHDOT;
  std::vector<POINT> pts;
  for (int32_t i = 0; i < n; ++i) pts.push_back(page_point(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]));
  if (attr.style == 2) pts = {pts.back(), pts.back()};
  if (pts.size() == 1) pts.push_back(pts[0]);
  const int width = std::max(attr.width, 1) * l.pen_unit;
  const HPEN pen = CreatePen(style, width, colour_of(attr.colour));
  const HGDIOBJ old = SelectObject(l.dc, pen);
  if (attr.style != 0 && !draw_dot_of_point(l.dc, pts, width, colour_of(attr.colour)))
    Polyline(l.dc, pts.data(), static_cast<int>(pts.size()));
  MoveToEx(l.dc, pts.back().x, pts.back().y, nullptr);
  SelectObject(l.dc, old);
  DeleteObject(pen);
  l.content = true;
}

void WpFillArea(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, int32_t colour, int32_t style) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({x.size(), y.size(), std::size_t{kGwMaxPoints}})));
  log("WpFillArea " + std::to_string(n) + " c" + std::to_string(colour) + " s" + std::to_string(style));
  PrinterLayer& l = layer();
  if (!l.dc || n < 2) return;
  std::vector<POINT> pts;
  for (int32_t i = 0; i < n; ++i) pts.push_back(page_point(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]));
  const HBRUSH brush = CreateSolidBrush(colour_of(colour));
  const HPEN pen = CreatePen(PS_SOLID, 1, colour_of(style == 1 ? colour : 0));
  const HGDIOBJ ob = SelectObject(l.dc, brush), op = SelectObject(l.dc, pen);
  Polygon(l.dc, pts.data(), n);
  SelectObject(l.dc, ob);
  SelectObject(l.dc, op);
  DeleteObject(brush);
  DeleteObject(pen);
  l.content = true;
}

void WpPixelRow(int32_t x, int32_t y, std::span<const int32_t> colours, int32_t n) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(colours.size(), std::size_t{kGwMaxPoints})));
  log("WpPixelRow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n));
  PrinterLayer& l = layer();
  if (!l.dc || n < 1) return;
  const bool across = l.rotation == 0;
  const int32_t w = across ? n : 1, h = across ? 1 : n;
  // One byte (palette index) or three (blue, green, red) per pixel, rows
  // padded to 16 bits.
  const int32_t bytes = l.palette ? 1 : 3;
  const int32_t row = (w * bytes + 1) / 2 * 2;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(row * h), 0);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = colours[static_cast<std::size_t>(i)] & 0xFF;
    // Turned clockwise the row runs down the page, counter-clockwise up it.
    const int32_t at = across ? i * bytes : (l.rotation == 1 ? (n - 1 - i) : i) * row;
    if (l.palette) {
      bits[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
    } else {
      const COLORREF c = colour_of(v);
      bits[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(GetBValue(c));
      bits[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(GetGValue(c));
      bits[static_cast<std::size_t>(at + 2)] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  if (l.palette) {
    SelectPalette(l.dc, l.palette, FALSE);
    RealizePalette(l.dc);
  }
  const HBITMAP bmp = CreateBitmap(w, h, 1, l.palette ? 8 : 24, bits.data());
  POINT at{};
  if (l.rotation == 0) at = POINT{x + l.x_margin, l.vertres - y - l.y_margin};
  if (l.rotation == 1) at = POINT{l.horzres - y - l.y_margin, l.vertres - x - l.x_margin - n};
  if (l.rotation == -1) at = POINT{y + l.y_margin, x + l.x_margin};
  GwBlitBitmap(bmp, l.dc, at.x, at.y);
  DeleteObject(bmp);
  l.content = true;
}

void WpSetColours(int32_t first, std::span<const int32_t> rgb, int32_t n) {
  log("WpSetColours " + std::to_string(first) + " " + std::to_string(n));
  PrinterLayer& l = layer();
  if (!l.dc) return;
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(rgb.size() / 3));
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = first + k;
    if (i < 0 || i > 255) continue;
    const auto c = [&](int j) { return static_cast<unsigned>(std::clamp(rgb[static_cast<std::size_t>(3 * k + j)], 0, 255)); };
    if (l.palette) {
      const PALETTEENTRY e{static_cast<std::uint8_t>(c(0)), static_cast<std::uint8_t>(c(1)), static_cast<std::uint8_t>(c(2)), 0};
      SetPaletteEntries(l.palette, static_cast<UINT>(i), 1, &e);
      l.table[static_cast<std::size_t>(i)] = PALETTERGB(c(0), c(1), c(2));
    } else {
      l.table[static_cast<std::size_t>(i)] = GetNearestColor(l.dc, RGB(c(0), c(1), c(2)));
    }
  }
  if (l.palette) {
    SelectPalette(l.dc, l.palette, FALSE);
    RealizePalette(l.dc);
  }
}

void WpText(std::span<const int32_t> chars, int32_t n, const WpTextAttr& attr, int32_t angle, int32_t mode,
            int32_t& width) {
  PrinterLayer& l = layer();
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(chars.size(), std::size_t{kGwMaxText})));
  std::string text;
  for (int32_t i = 0; i < n; ++i) text += static_cast<char>(chars[static_cast<std::size_t>(i)] & 0xFF);
  log("WpText " + std::to_string(n) + " at " + std::to_string(attr.x) + "," + std::to_string(attr.y) + " m" +
      std::to_string(mode) + " \"" + text + "\"");
  width = 0;
  if (!l.dc) return;
  POINT p = page_point(attr.x, attr.y);
  const int32_t font = std::clamp(attr.font, 0, 15);
  const std::array<int32_t, 4> key{font, 2 * attr.height, attr.slant, angle};
  if (key != l.key || !l.font) {
    if (l.font) DeleteObject(l.font);
    l.font = CreateFont(2 * attr.height, 0, angle + l.rotation * 900, 0, FW_DONTCARE, font >= 8 ? 1 : 0, 0, 0,
                        ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH,
                        windows_font_face(font));
    l.key = key;
    ++l.fonts_created;
  }
  const HGDIOBJ old = SelectObject(l.dc, l.font);
  TEXTMETRIC tm;
  GetTextMetrics(l.dc, &tm);
  if (mode == 1) {
    if (attr.colour != l.text_colour) {
      SetTextColor(l.dc, colour_of(attr.colour));
      l.text_colour = attr.colour;
    }
    SetBkMode(l.dc, TRANSPARENT);
  }
  SIZE ext{};
  GetTextExtentPoint32(l.dc, text, &ext);
  width = ext.cx;
  p.y -= tm.tmAscent;
  if (l.rotation == 0) {
    p.x -= width * attr.align / 1000;
  } else {
    p.y += l.rotation * width * attr.align / 1000;
  }
  const int32_t escapement = angle + l.rotation * 900;
  if (escapement != 0) {
    const double a = (escapement / 10) * 3.14159265358979 / 180.0;
    p.x -= static_cast<int32_t>(std::sin(a) * tm.tmAscent);
    p.y += tm.tmAscent - static_cast<int32_t>(std::cos(a) * tm.tmAscent);
  }
  if (mode == 1) {
    TextOut(l.dc, p.x, p.y, text);
    l.content = true;
  }
  SelectObject(l.dc, old);
}

}  // namespace gdrivers
