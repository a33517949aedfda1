// Character size of the display being drawn, the text writer and the text
// escape character.

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/text/text.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The smallest character height, in pixels, of a text on the window screen:
// the capitals of the stroke characters are half the character height, and
// below about 8 pixels they cannot be read.
constexpr float kLegibleScreenPixels = 16.0f;
constexpr int32_t kWindowScreen = 72;

// Set while a page is drawn in the viewport's own character sizes
// (LaidOutCharacters).
bool legible_minimum_held = false;

bool on_window_screen() {
  const DWSETT& s = drawingSettings();
  return !s.hardcopy && s.device % 100 == kWindowScreen;
}

// The factor that brings a character HEIGHT (user units; the viewport is
// VIEWPORT_USER_HEIGHT user units and VIEWPORT_NDC_HEIGHT normalised device
// units high) to the legible height on the window screen; 1 on any other
// device, while the minimum is held and when the screen does not report its
// pixel size.
float legible_screen_growth(float height, float viewport_user_height, float viewport_ndc_height) {
  if (legible_minimum_held || !on_window_screen()) return 1.0f;
  if (!(height > 0.0f) || !(viewport_user_height > 0.0f) || !(viewport_ndc_height > 0.0f)) return 1.0f;
  // Real 5 of the device data is the size of one pixel in normalised device
  // coordinates; a device that does not know it answers 1 or more.
  std::array<int32_t, 1> ints{};
  std::array<float, 5> reals{};
  gkernel::DATDEV(ints, 0, reals, 5);
  const float pixel = reals[4];
  if (!(pixel > 0.0f) || pixel > 0.05f) return 1.0f;
  const float pixels = height * viewport_ndc_height / viewport_user_height / pixel;
  return pixels < kLegibleScreenPixels ? kLegibleScreenPixels / pixels : 1.0f;
}

}  // namespace

bool legible_screen_characters() { return !legible_minimum_held && on_window_screen(); }

// Only the window screen's sizes can change: on any other device nothing is
// set, so that its output stays as it was.
LaidOutCharacters::LaidOutCharacters() : previous_(legible_minimum_held) {
  if (previous_ || !on_window_screen()) return;
  const float h = displayTable().char_height;
  legible_minimum_held = true;
  DWSCHS("ABSOLUTE", selected().char_factor);
  resized_ = displayTable().char_height != h;
}

LaidOutCharacters::~LaidOutCharacters() {
  legible_minimum_held = previous_;
  if (resized_) DWSCHS("ABSOLUTE", selected().char_factor);
}

void DWSCHS(std::string_view option, float factor) {
  if (DWWCHK("Drawing DIS", false, true, "DWSCHS")) return;
  DWDTAB& t = displayTable();
  const char c = option.empty() ? ' ' : option[0];
  if (c == 'R' || c == 'r') {
    t.char_width *= factor;
    t.char_height *= factor;
  } else if (c == 'A' || c == 'a') {
    selected().char_factor = factor;
    const Viewport& v = t.current_viewport;
    gkernel::BGNTRN();
    gkernel::IDEN();
    const Point p0 = window_to_user(ndc_to_window(v[0], v[2])), p1 = window_to_user(ndc_to_window(v[1], v[2])),
                p2 = window_to_user(ndc_to_window(v[1], v[3]));
    gkernel::ENDTRN();
    const DWSETT& s = drawingSettings();
    float w = 0, h = 0;
    if (s.size_mode == 1) {
      float across = 0.0f;
      if (s.hardcopy) {
        across = kPageShort[static_cast<std::size_t>(std::clamp(s.page_size, 1, 5))];
      } else {
        std::array<int32_t, 1> ints{};
        std::array<float, 4> reals{};
        gkernel::DATDEV(ints, 0, reals, 4);
        across = reals[0] / 0.001f;
      }
      w = across > 0.0f ? (p1[0] - p0[0]) * s.size_mm / across : 0.0f;
      h = 2 * w;
    } else {
      // Measured on the square of a device wider or higher than square, so
      // that the characters keep their shape there.
      const float a = device_aspect();
      w = distance(p1, p0) * 0.8f * s.size_factor / 80.0f / std::max(1.0f, a);
      h = distance(p2, p1) * 0.8f * s.size_factor / 40.0f * std::min(1.0f, a);
    }
    const float grow = legible_screen_growth(h, distance(p2, p1), v[3] - v[2]);
    w *= grow;
    h *= grow;
    t.char_width = w * factor;
    t.char_height = h * factor;
  } else {
    base::MSGPUT("DWSCHS called with illegal OPTION:");
    base::MSGATX(1, option);
    base::MSGATX(1, "and factor:");
    base::MSGARE(1, factor, "Pretty", 6);
    base::MSGUSE(5);
    return;
  }
  gkernel::CSIZES(t.char_width, t.char_height);
}

void DW2TXT(std::string_view text) {
  if (DWWCHK("Drawing DIS", false, true, "DW2TXT")) return;
  std::array<float, 16> m{};
  gkernel::SAVTRN(m);
  const float x = m[12], y = m[13], z = m[14];
  gkernel::BGNTRN();
  gkernel::IDEN();
  gkernel::XLAT3(x, y, z);
  const Display& d = selected();
  gkernel::CFONT(d.font);
  DWWSCO(kText, class_colour(kText));
  if (textSettings().along_line == 1) gkernel::CROTAD(textSettings().angle);
  gkernel::CHARC(text);
  gkernel::XLAT3(-x, -y, -z);
  gkernel::ENDTRN();
}

void DWOESC(std::string_view option, char& escape) {
  const char c = option.empty() ? ' ' : option[0];
  if (c == 'G' || c == 'g') {
    escape = textSettings().escape;
  } else if (c == 'P' || c == 'p') {
    textSettings().escape = escape;
    gkernel::CESCAP(static_cast<unsigned char>(escape));
  } else {
    base::MSGPUT("DWOESC called with unimplemented option:");
    base::MSGATX(1, option);
    base::MSGUSE(2);
  }
}

std::string literal_text(std::string_view text) {
  const char escape = textSettings().escape;
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    shown += ch;
    if (ch == escape) shown += ch;
  }
  return shown;
}

void DWDTXL(int32_t unused, float x, float y, float z, std::span<const std::string> texts, int32_t n,
            int32_t& status) {
  (void)unused;
  const int32_t count = std::min<int32_t>(n, static_cast<int32_t>(texts.size()));
  if (count < 1) {
    status = -1;
    return;
  }
  status = 0;
  char escape = '@';
  DWOESC("GET", escape);
  gkernel::LINE3(x, y, z, 0);
  const TextSettings& s = textSettings();
  for (int32_t i = 1; i <= count; ++i) {
    std::string line = std::string(trimmed(std::string_view(texts[static_cast<std::size_t>(i - 1)]).substr(0, 80)));
    if (s.along_line == 1 && s.justification_set != 0) {
      if (i > 1) gkernel::CJUST(0.5f, static_cast<float>(i - 1) * 0.9f);
    } else if (i < count) {
      line += escape;
      line += 'N';
    }
    if (line.find_first_not_of(' ') != std::string::npos) DW2TXT(line);
  }
}

void DWSTAL(int32_t flag) {
  if (flag == 0 || flag == 1) textSettings().along_line = flag;
}

void DWSBAL(int32_t flag) {
  if (flag == 0 || flag == 1) textSettings().beam_label_along = flag;
}

void DWSTAN(std::span<const float, 6> p, int32_t mode, float& angle, float horizontal, float vertical,
            int32_t just_set) {
  TextSettings& s = textSettings();
  if (s.along_line != 1) return;
  if (mode == 0) {
    float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    gkernel::USRWIN(p[0], p[1], p[2], x1, y1, z1);
    gkernel::USRWIN(p[3], p[4], p[5], x2, y2, z2);
    s.angle = segment_angle(x2 - x1, y2 - y1);
    angle = s.angle;
  } else if (mode == 1) {
    s.angle = angle;
  }
  gkernel::CJUST(horizontal, vertical);
  s.justification_set = just_set;
}

void DWDMON(float fx, float fy, int32_t n, std::span<const std::string> texts, int32_t& status) {
  status = -1;
  if (DWWCHK("Drawing DIS", false, true, "DWDMON")) return;
  status = 0;
  const int32_t count = std::clamp<int32_t>(n, 0, static_cast<int32_t>(texts.size()));
  std::size_t longest = 0;
  for (int32_t k = 0; k < count; ++k)
    longest = std::max(longest, trimmed(std::string_view(texts[static_cast<std::size_t>(k)]).substr(0, 80)).size());
  if (count == 0 || longest == 0) return;
  const DWDTAB& t = displayTable();
  const Viewport& v = t.current_viewport;
  const float u = v[0] + std::clamp(fx, 0.01f, 0.99f) * (v[1] - v[0]);
  const float w = v[2] + std::clamp(fy, 0.01f, 0.99f) * (v[3] - v[2]);
  const float cw = t.char_width, ch = t.char_height;
  const float width = static_cast<float>(longest + 2) * cw, height = static_cast<float>(count + 1) * ch;
  const Window& win = t.current_window;
  Point a = ndc_to_window(u, w);
  // The box is moved inside the window's right and bottom borders.
  for (int pass = 0; pass < 5; ++pass) {
    bool moved = false;
    if (a[0] + width > win[1]) {
      a[0] = win[1] - static_cast<float>(longest) * cw - 2.5f * cw;
      moved = true;
    }
    if (a[1] - height < win[2]) {
      a[1] = win[2] + static_cast<float>(count) * ch + 1.5f * ch;
      moved = true;
    }
    if (!moved) break;
    float nu = 0, nv = 0, nw = 0;
    gkernel::WINNDC(a[0], a[1], a[2], nu, nv, nw);
    a = ndc_to_window(nu, nv);
  }
  const float bottom = a[1] - (static_cast<float>(count) + 0.5f) * ch;
  const std::array<Point, 4> corners = {Point{a[0], a[1], a[2]}, Point{a[0] + width, a[1], a[2]},
                                        Point{a[0] + width, bottom, a[2]}, Point{a[0], bottom, a[2]}};
  std::array<float, 4> x{}, y{}, z{};
  for (std::size_t k = 0; k < 4; ++k) {
    const Point p = window_to_user(corners[k]);
    x[k] = p[0], y[k] = p[1], z[k] = p[2];
  }
  const Point anchor = window_to_user({a[0] + cw, a[1] - ch, a[2]});
  int32_t none = 0;
  DWWCTR("DISABLE", none, {}, {}, {});
  Display& d = selected();
  const int32_t kept = d.surface_colour;
  d.surface_colour = colourTable().background;
  int32_t st = 0;
  DWDPOL(0, 0, {}, x, y, z, 4, 1001, st);
  d.surface_colour = kept;
  DWDTXL(0, anchor[0], anchor[1], anchor[2], texts, count, st);
  DWWCTR("ENABLE", none, {}, {}, {});
}

float detail::segment_angle(float dx, float dy) {
  // The direction of the segment, either way along it, as an angle from
  // -90 to 90 degrees; a vertical segment gives 90.
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  float a = std::atan2(dy, dx) * 57.295776f;
  if (a > 90.0f) a -= 180.0f;
  if (a < -90.0f) a += 180.0f;
  if (a == -90.0f) a = 90.0f;
  return a;
}

}  // namespace gdrawing
