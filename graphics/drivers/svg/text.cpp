// SVG driver: texts as text elements in a group whose transform carries
// the position, rotation, slant and horizontal scale; and the width factor
// of the text measure.

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/drivers/svg/state.h"
#include "graphics/drivers/svg/svg.h"

namespace gdrivers {

namespace svg {

namespace {

struct Font {
  const char* family;
  double size, width, spacing;
  bool bold, italic, outline;
};

constexpr std::array<Font, 20> SVFONT = {{
    {"Courier New, Courier", 1.63997, 0.99, 1.43, false, false, false},
    {"Arial, Helvetica", 1.3997, 0.791, 1.1, false, false, false},
    {"Times New Roman, Times", 1.5103, 0.782, 1.1, false, false, false},
    {"Times New Roman, Times", 1.5103, 0.782, 1.05, false, true, false},
    {"Arial, Helvetica", 1.3997, 0.791, 1.1, true, false, false},
    {"Garamond", 1.60183, 0.78, 1.1, false, false, false},
    {"Times New Roman, Times", 1.5103, 0.782, 1.1, true, false, false},
    {"Arial, Helvetica", 1.3997, 0.791, 1.1, true, false, true},
    {"Verdana", 1.38444, 0.882, 1.15, false, false, false},
    {"Georgia", 1.43936, 0.816, 1.1, false, false, false},
    {"Palatino Linotype", 1.46072, 0.757, 1.1, false, false, false},
    {"Garamond", 1.60183, 0.78, 1.18, true, false, false},
    {"Verdana", 1.38444, 0.993, 1.3, true, false, false},
    {"Georgia", 1.43936, 0.921, 1.21, true, false, false},
    {"Palatino Linotype", 1.46072, 0.757, 1.1, true, false, false},
    {"Georgia", 1.43936, 0.921, 1.21, true, false, true},
    {"Times New Roman, Times", 1.5103, 0.782, 1.1, true, false, true},
    {"Verdana", 1.38444, 0.993, 1.3, true, false, true},
    {"Monotype Corsiva", 1.75439, 0.791, 1.1, false, false, false},
    {"Wingdings", 1.33486, 1.15, 1.5, false, false, false},
}};

// The twelve characters that the national sets replace, and per set 2 to
// 11 the ISO 8859-1 code that stands for each (0: it stays).
constexpr std::array<int32_t, 12> kNational = {35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
constexpr int32_t SVNATL[10][12] = {
    {0, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 175},
    {0, 164, 0, 196, 214, 197, 0, 0, 228, 246, 229, 175},
    {0, 0, 167, 196, 214, 220, 0, 0, 228, 246, 252, 223},
    {163, 0, 224, 176, 231, 167, 0, 0, 233, 249, 232, 168},
    {163, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 175},
    {163, 0, 167, 176, 231, 233, 0, 249, 224, 242, 232, 236},
    {163, 0, 167, 161, 209, 191, 0, 0, 176, 241, 231, 0},
    {0, 0, 167, 195, 199, 213, 0, 0, 227, 231, 245, 176},
    {167, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 0},
    {0, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252},
};

const Font& current_font() { return SVFONT[static_cast<std::size_t>(std::clamp(state().font, 0, 19))]; }

void put_text_char(int32_t k) {
  const State& s = state();
  // Control characters other than tab and line feed have no place in a
  // document; they are dropped.
  if ((k < 32 && k != 9 && k != 10) || k == 127) return;
  if (k >= 128) {
    SVPUTE(k);
    return;
  }
  if (s.charset >= 2 && s.charset <= 11) {
    for (std::size_t i = 0; i < kNational.size(); ++i) {
      const int32_t r = SVNATL[s.charset - 2][i];
      if (kNational[i] == k && r != 0) {
        SVPUTE(r);
        return;
      }
    }
  }
  if (k == '"' || k == '&' || k == '<' || k == '>') {
    SVPUTE(k);
    return;
  }
  put_char(static_cast<char>(k));
}

void put_characters(int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t word = operand_int(1 + i / 2);
    put_text_char(i % 2 == 0 ? (word >> 8) & 255 : word & 255);
  }
}

}  // namespace

}  // namespace svg

void SVTEXT(int32_t n, double& factor) {
  using svg::State;
  State& s = svg::state();
  const svg::Font& font = svg::current_font();
  if (n < 0) {
    factor = font.width;
    return;
  }
  // The characters the block holds at most.
  const int32_t count = std::min(n, 2 * std::max(block_length() - 1, 0));
  const double dx = s.a_x - s.pen_x, dy = s.a_y - s.pen_y;
  const double ux = s.b_x - s.pen_x, uy = s.b_y - s.pen_y;
  const double length = std::hypot(dx, dy);
  const double c = count > 0 ? length / count : 0.0;
  const double bw = s.wf * c;
  const double cross = dx * uy - dy * ux;
  const double h = length > 0 ? cross / length * s.hf : 0.0;
  // Too small, or no text at all: nothing written (and no division by 0).
  if (count <= 0 || !(bw >= 1.0) || !(h >= 1.0) || !std::isfinite(bw) || !std::isfinite(h)) {
    s.pen = s.align == 0.0 ? 1 : 2;
    s.pen_x = s.a_x, s.pen_y = s.a_y;
    return;
  }
  double angle = std::atan2(dy, dx) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  if (angle > 359.995) angle = 0.0;
  const double slant = std::atan((ux * dx + uy * dy) / cross) * 180.0 / 3.1415;
  const double size = font.size * h;
  const double scale = bw / h / 0.7;
  const bool continued = s.open_text && s.pen == 1 && angle == s.t_angle && slant == s.t_slant &&
                         s.font == s.t_font && s.wf == s.t_wf && std::fabs(scale - s.t_scale) <= 0.01 &&
                         std::fabs(size - s.t_size) <= 0.1;
  if (!continued) {
    SVFINI();
    s.t_angle = angle, s.t_slant = slant, s.t_scale = scale, s.t_font = s.font, s.t_size = size, s.t_wf = s.wf;
    enum { kStart, kMiddle, kEnd } anchor = kStart;
    double x = s.pen_x + 0.5, y = s.pen_y + 0.5;
    if (s.align != 0.0) {
      const double ex = dx * (length - c + bw) / length, ey = dy * (length - c + bw) / length;
      const double rx = ex * (1 - font.width), ry = ey * (1 - font.width);
      const double a = s.align;
      if (a > 0.75) {
        anchor = kEnd;
        x = s.pen_x + ex - rx * (1 - a), y = s.pen_y + ey - ry * (1 - a);
      } else if (a >= 0.25) {
        anchor = kMiddle;
        x = s.pen_x + ex / 2 + rx * (a - 0.5), y = s.pen_y + ey / 2 + ry * (a - 0.5);
      } else {
        x = s.pen_x + rx * a, y = s.pen_y + ry * a;
      }
    }
    SVPUTS("<g transform=\"translate(");
    SVPUTI(trunc_int(x));
    SVPUTS(",");
    SVPUTI(int64_t{s.extent_height} - trunc_int(y));
    if (angle > 0.1) {
      SVPUTS(") rotate(");
      SVPUTR(-angle, 1);
    }
    if (std::fabs(slant) > 0.1) {
      SVPUTS(") skewX(");
      SVPUTR(-slant, 1);
    }
    if (std::fabs(scale - 1) > 0.01) {
      SVPUTS(") scale(");
      SVPUTR(scale, 3);
      SVPUTS(",1");
    }
    SVPUTS(")\" >^<text x=\"0\" y=\"0\" font-family=\"");
    SVPUTS(font.family);
    SVPUTS("\"^font-size=\"");
    SVPUTI(trunc_int(size + 0.5));
    if (font.bold) SVPUTS("\" font-weight=\"bold");
    else if (s.font == 3) SVPUTS("\" font-style=\"italic");
    if (std::fabs(s.wf - 0.7) > 0.01) {
      SVPUTS("\" letter-spacing=\"");
      SVPUTR((0.7 - s.wf) * font.spacing * c / scale, 2);
    }
    if (anchor == kEnd) SVPUTS("\" text-anchor=\"end");
    else if (anchor == kMiddle) SVPUTS("\" text-anchor=\"middle");
    SVPUTS("\"^fill=");
    if (font.outline && std::fabs(scale - 1) <= 0.01) {
      SVPUTS("\"none\" stroke-width=\"");
      svg::put_width(s.width_cur / scale);
      SVPUTS("\" stroke=");
    }
    SVPUTC(s.colour_cur);
    // The characters keep their blanks, so columns of blanks stay
    // columns; the line ends around them are not part of the text.
    SVPUTS(" >^<tspan xml:space=\"preserve\">");
  }
  svg::put_characters(count);
  if (s.align != 0.0) {
    s.pen = 2;
    SVPUTS("</tspan>^</text>^</g>^");
    s.open_text = false;
  } else {
    s.pen = 1;
    s.open_text = true;
  }
  s.pen_x = s.a_x, s.pen_y = s.a_y;
}

}  // namespace gdrivers
