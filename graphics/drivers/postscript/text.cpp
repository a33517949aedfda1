// PostScript driver: texts shown with the prolog's text procedures, in
// re-encoded fonts, with national characters as octal escapes.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/postscript/state.h"

namespace gdrivers {

using postscript::PathPoint;
using postscript::State;
using postscript::state;

namespace {

// Turns a block's packed characters into one PostScript string with the matrix, angle and position
// it is shown with. PSTEXT takes the geometry from the shared state, has define_font name a font
// the page has not had yet, and scales it by the factors in the font table. The font, matrix and
// angle last written and the pen stay in that state, so a later text can leave out a selection or
// its starting point.
struct Font {
  std::string_view entry;
  double size, spacing;
};
// Entries 7, 15 and 16 hold only an alias, because define_font derives them from fonts 4, 11 and
// 12. Entries 18 and 19 have no alias: PSTEXT hands their names to findfont at each selection.
constexpr Font kFonts[20] = {
    {"/Courier /GfA ", 1.71526, 0.87},          {"/Helvetica /GfB ", 1.37174, 0.8},
    {"/Times-Roman /GfC ", 1.51057, 0.72},      {"/Times-Italic /GfD ", 1.51515, 0.72},
    {"/Helvetica-Bold /GfE ", 1.37174, 0.8},    {"/Bookman-Light /GfF ", 1.46843, 0.89},
    {"/Times-Bold /GfG ", 1.46843, 0.72},       {"/GfH ", 1.37174, 0.8},
    {"/AvantGarde-Book /GfI ", 1.35318, 0.8},   {"/NewCenturySchlbk-Roman /GfJ ", 1.38504, 0.8},
    {"/Palatino-Roman /GfK ", 1.44092, 0.72},   {"/Bookman-Demi /GfL ", 1.46843, 0.94},
    {"/AvantGarde-Demi /GfM ", 1.35318, 0.8},   {"/NewCenturySchlbk-Bold /GfN ", 1.38504, 0.81},
    {"/Palatino-Bold /GfO ", 1.46413, 0.72},    {"/GfP ", 1.46843, 0.94},
    {"/GfQ ", 1.35318, 0.8},                    {"/ZapfChancery-MediumItalic /GfR ", 1.70358, 0.63},
    {"/Symbol", 1.48588, 0.71},                 {"/ZapfDingbats", 1.33511, 1.15}};

// National characters by text precision 2 to 11: the octal code of each of
// # $ @ [ \ ] ^ ` { | } ~ (0: unchanged).
constexpr std::string_view kNationalChars = "#$@[\\]^`{|}~";
constexpr int32_t kNational[10][12] = {
    {0, 0, 0, 0306, 0330, 0305, 0, 0, 0346, 0370, 0345, 0257},
    {0, 0244, 0, 0304, 0326, 0305, 0, 0, 0344, 0366, 0345, 0257},
    {0, 0, 0247, 0304, 0326, 0334, 0, 0, 0344, 0366, 0374, 0337},
    {0243, 0, 0340, 0260, 0347, 0247, 0, 0, 0351, 0371, 0350, 0250},
    {0243, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0257},
    {0243, 0, 0247, 0260, 0347, 0351, 0, 0371, 0340, 0362, 0350, 0354},
    {0243, 0, 0247, 0241, 0321, 0277, 0, 0, 0260, 0361, 0347, 0},
    {0, 0, 0247, 0303, 0307, 0325, 0, 0, 0343, 0347, 0365, 0260},
    {0247, 0, 0, 0306, 0330, 0305, 0, 0, 0346, 0370, 0345, 0},
    {0, 0244, 0311, 0304, 0326, 0305, 0334, 0351, 0344, 0366, 0345, 0374}};

void octal(int32_t code) {
  PSCHAR('\\');
  PSCHAR('0' + (code >> 6 & 7));
  PSCHAR('0' + (code >> 3 & 7));
  PSCHAR('0' + (code & 7));
}

// PSPAGE clears the flags, so each page defines its fonts again. A derived font needs its base
// defined first, and fonts 18 and 19 only get their flag set.
void define_font(State& s, int32_t font) {
  const int32_t base = font == 7 ? 4 : font == 15 ? 11 : font == 16 ? 12 : -1;
  if (base >= 0) {
    if (!s.font_defined[static_cast<std::size_t>(base)]) {
      PSSTR(kFonts[base].entry);
      PSINT(base);
      PSSTR("Cfont ");
      s.font_defined[static_cast<std::size_t>(base)] = true;
    }
    PSSTR(kFonts[font].entry);
    PSINT(font);
    PSINT(base);
    PSSTR("MfO^");
  } else if (font < 18) {
    PSSTR(kFonts[font].entry);
    PSINT(font);
    PSSTR("Cfont^");
  }
  s.font_defined[static_cast<std::size_t>(font)] = true;
}

// Degrees from 0 up to 359.995: -90 becomes 270, and 359.998 counts as level, 0.
double direction(double x, double y) {
  double a = std::atan2(y, x) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  if (a > 359.995) a = 0.0;
  return a;
}

void extend(State& s, double x, double y) {
  s.x_min = std::min(s.x_min, x);
  s.x_max = std::max(s.x_max, x);
  s.y_min = std::min(s.y_min, y);
  s.y_max = std::max(s.y_max, y);
}

}  // namespace

void PSTEXT(int32_t count) {
  State& s = state();
  // Each operand word after the first word of the block holds two characters, so a larger count
  // would read past the block.
  const int32_t n = std::clamp(count, 0, std::max(2 * (block_length() - 1), 0));
  postscript::finish_pending();
  const int32_t font = std::clamp(s.font, 0, 19);
  bool defined_now = false;
  if (!s.font_defined[static_cast<std::size_t>(font)]) {
    define_font(s, font);
    defined_now = true;
  }
  const PathPoint p0 = s.last, p1 = s.end, p2 = s.reference;
  const double bx = p1.x - p0.x, by = p1.y - p0.y, ux = p2.x - p0.x, uy = p2.y - p0.y;
  const double l = std::sqrt(bx * bx + by * by);
  const bool justified = s.justification != 0.0f;
  // The skipped texts end here too, so the position still moves to the baseline's end.
  auto done = [&] {
    s.last = p1;
    s.pen = justified ? 2 : 1;
  };
  // A text of no characters or with no baseline is skipped: nothing would
  // be shown, and its size would divide by zero.
  if (n == 0 || !(l > 0) || !std::isfinite(l)) return done();
  const double pitch = l / n, w = s.proportion[0] * pitch;
  // The cross product over the baseline's length is the height at right angles to it. With
  // baseline (100, 0) and up vector (20, 50), c is 5000, the height 50 and the slant 2000 / 5000 =
  // 0.4. An up vector on the other side makes c negative, and the test on h skips the text.
  const double c = bx * uy - by * ux;
  const double h = c / l * s.proportion[1];
  if (!(w >= 1) || !(h >= 1) || !std::isfinite(w) || !std::isfinite(h)) return done();
  const double slant = (bx * ux + by * uy) / c;
  const double angle = direction(bx, by);
  const Font& f = kFonts[font];
  // Compared with the values last written, not with the previous text's, so small changes cannot
  // add up unnoticed. A font just defined is selected even if its size is unchanged.
  if (font != s.last_font || defined_now || std::fabs(w - s.last_w) >= 0.1 || std::fabs(h - s.last_h) >= 0.1 ||
      std::fabs(slant - s.last_slant) >= 0.01) {
    if (font >= 18) {
      PSSTR(f.entry);
      PSSTR(" findfont ");
    }
    PSSTR("[");
    PSREAL(w * f.size / 0.7, 2);
    PSSTR("0 ");
    PSREAL(slant * h * f.size, 2);
    PSREAL(h * f.size, 2);
    PSSTR("0 0] ");
    if (font < 18) {
      PSINT(font);
      PSSTR("Sfont^");
    } else {
      PSSTR("makefont setfont^");
    }
    s.last_font = font;
    s.last_w = static_cast<float>(w);
    s.last_h = static_cast<float>(h);
    s.last_slant = static_cast<float>(slant);
  }
  const bool spaced = std::fabs(0.7 - s.proportion[0]) > 0.01;
  // Characters narrower than 0.7 of the pitch get the difference back as a gap: proportion 0.5 at
  // pitch 20 gives 4 times the font's two factors.
  const double spacing = (0.7 - s.proportion[0]) * pitch * f.size * f.spacing;
  if (spaced) PSREAL(spacing, 2);
  PSNEWL(60 - n);
  PSCHAR('(');
  for (int32_t k = 0; k < n; ++k) {
    const int32_t word = operand_int(1 + k / 2);
    const int32_t ch = (k % 2 == 0 ? word >> 8 : word) & 255;
    // Inside a string a bare line end would count as a character; after a backslash PostScript
    // drops it.
    if (state().line_length > 70) {
      PSCHAR('\\');
      PSSTR("^");
    }
    const std::size_t national = kNationalChars.find(static_cast<char>(ch));
    // Precision 4 turns [ into octal 304, for example; a 0 in the table leaves the character to
    // the tests below.
    const int32_t escape = s.precision >= 2 && font < 18 && national != std::string_view::npos
                               ? kNational[s.precision - 2][national]
                               : 0;
    if (ch > 128 || ch < 32 || ch == 127) {
      octal(ch);  // control codes as escapes too: the line stays plain text
    } else if (escape != 0) {
      octal(escape);
    } else if (ch == '\\' || ch == '(' || ch == ')') {
      PSCHAR('\\');
      PSCHAR(ch);
    } else {
      // PSCHAR, not PSSTR, as a ^ in the text would be taken for a line end.
      PSCHAR(ch);
    }
  }
  PSSTR(") ");
  PSNEWL(44);
  // The short form writes no starting point and relies on the previous text having left the pen at
  // 1.
  if (s.pen == 1 && !justified) {
    PSREAL(angle - s.previous_angle, 2);
    PSREAL(s.previous_angle, 2);
    PSSTR(spaced ? "Gax2^" : "Gtx2^");
  } else {
    PSREAL(angle, 1);
    if (!justified) {
      PSREAL(p0.x, 1);
      PSREAL(p0.y, 1);
      PSSTR(spaced ? "GaX^" : "GtX^");
    } else {
      const double j = s.justification;
      if (spaced) PSREAL((n - 1) * spacing, 2);
      PSREAL(j, 2);
      // The shown width leaves out the gap after the last character: with l 100, pitch 20 and w 14
      // it is 94, so justification 0.5 puts the point 47 along the baseline.
      PSREAL(p0.x + j * bx * (l - pitch + w) / l, 1);
      PSREAL(p0.y + j * by * (l - pitch + w) / l, 1);
      PSSTR(spaced ? "GaxJ^" : "GtxJ^");
    }
  }
  extend(s, p1.x, p1.y);
  extend(s, p2.x, p2.y);
  extend(s, p1.x + ux, p1.y + uy);
  s.previous_angle = static_cast<float>(angle);
  done();
}

}  // namespace gdrivers
