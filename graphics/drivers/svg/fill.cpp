// SVG driver: fill areas in a plain colour, a tiled pattern or a gradient,
// with the pattern and gradient definitions written once per document.

#include <algorithm>
#include <cstdint>

#include "graphics/drivers/svg/state.h"
#include "graphics/drivers/svg/svg.h"

namespace gdrivers {

namespace svg {

namespace {

constexpr const char* kPatternShapes[12] = {
    "M1 1l5 5M1 6l5 -5",
    "M0 4h8m-4 -4v8",
    "M0 0l8 8m-8 0l8 -8",
    "M1 1h5v5h-5z",
    "M1 4l3 3l3 -3l-3 -3z",
    "M0 8h8l-4 -8z",
    "M0 0 v8l8 -4z",
    "M-1 1l5 5l5 -5",
    "M1 -1l5 5l-5 5",
    "M0 4h2v2h4v-4h-4v2m4 0h2m-4 2v2m0 -6v-2",
    "M0 2h2v-2M0 5h2v3M5 0v2h3M5 8v-3h3M2 2l3 3M2 5l3 -3",
    "M1 4l3 3v2v-2l3 -3h2h-2l-3 -3v-2v2l-3 3h-2",
};

enum DefinitionKind : int64_t { kPattern = 1, kLinear = 2, kRadial = 3 };

// True the first time this document meets the id; definitions are keyed
// by the id written, so every id referred to is defined.
bool first_use(DefinitionKind kind, int32_t code) {
  return state().defined.insert(static_cast<int64_t>(kind) << 32 | static_cast<uint32_t>(code)).second;
}

void gradient(int32_t f) {
  const int32_t c2 = f % 16, c1 = (f / 16) % 16, middle = (f / 256) % 2, direction = (f / 1024) % 8;
  const bool radial = direction >= 5;
  if (!first_use(radial ? kRadial : kLinear, f)) return;
  if (radial) {
    SVPUTS("<defs><radialGradient id=\"rg");
    SVPUTI(f);
    SVPUTS("\" cx=\"50%\" cy=\"50%\" r=\"60%\">^<stop offset=\"0%\" stop-color=");
  } else {
    SVPUTS("<defs><linearGradient id=\"lg");
    SVPUTI(f);
    if (direction == 2) SVPUTS("\" x2=\"0%\" y1=\"100%\" y2 = \"0%");
    else if (direction == 3) SVPUTS("\" y2=\"100%");
    else if (direction == 4) SVPUTS("\" y1=\"100%\" y2 = \"0%");
    SVPUTS("\">^<stop offset=\"5%\" stop-color=");
  }
  SVPUTC(c1);
  SVPUTS(" />^");
  int32_t end = c2;
  if (middle != 0) {
    SVPUTS("<stop offset=\"50%\" stop-color=");
    SVPUTC(c2);
    SVPUTS(" />^");
    end = c1;
  }
  SVPUTS(radial ? "<stop offset=\"100%\" stop-color=" : "<stop offset=\"95%\" stop-color=");
  SVPUTC(end);
  SVPUTS(radial ? " />^</radialGradient></defs>^" : " />^</linearGradient></defs>^");
}

void pattern(int32_t f) {
  if (!first_use(kPattern, f)) return;
  const int32_t a = (f - 128) % 12, m = (f - 128) / 12;
  int32_t fg = 1;
  while ((fg + 1) * fg / 2 <= m) ++fg;
  const int32_t bg = m - fg * (fg - 1) / 2;
  const int32_t tile = round_unit(state().tile);
  SVPUTS("<defs><pattern id=\"p");
  SVPUTI(f);
  SVPUTS("\" patternUnits=\"userSpaceOnUse\" stroke-width=\"1\"^x=\"0\" y=\"0\" width=\"");
  SVPUTI(tile);
  SVPUTS("\" height=\"");
  SVPUTI(tile);
  SVPUTS("\" viewBox=\"0 0 8 8\" >^<path fill=");
  SVPUTC(bg);
  SVPUTS(" d=\"M0 0h8v8h-8z\" />^<path fill=");
  if (a < 3 || a > 6) SVPUTS("\"none\" stroke=");
  SVPUTC(fg);
  SVPUTS(" d=\"");
  SVPUTS(kPatternShapes[a]);
  SVPUTS("\" />^</pattern></defs>^");
}

}  // namespace

void fill_area(int32_t p) {
  State& s = state();
  if (s.fill > 0) {
    SVFINI();
    s.fill = 0;
    s.pen = 2;
    return;
  }
  if (p == 0) return;
  if (p >= 128) {
    s.fill = static_cast<int32_t>(std::clamp<int64_t>(int64_t{s.fill_high} * 128 + p, -1, INT32_MAX));
    if (s.fill > 0) {
      SVFINI();
      s.path_state = 10;
      SVFILL();
    } else {
      s.fill = 0;
    }
  } else if (p == 1) {
    s.fill = 1;
    SVFINI();
    s.path_state = 10;
    SVFILL();
  } else {
    s.fill = 0;
  }
}

}  // namespace svg

void SVFILL() {
  svg::State& s = svg::state();
  const int32_t f = s.fill;
  if (f >= 1024) svg::gradient(f);
  else if (f >= 128) svg::pattern(f);
  SVPUTS("<path fill=");
  if (f >= 1024) {
    SVPUTS((f / 1024) % 8 >= 5 ? "\"url(#rg" : "\"url(#lg");
    SVPUTI(f);
    SVPUTS(")\"");
  } else if (f >= 128) {
    SVPUTS("\"url(#p");
    SVPUTI(f);
    SVPUTS(")\"");
  } else {
    SVPUTC(s.colour_cur);
    SVPUTS(" stroke=");
    SVPUTC(s.colour_cur);
  }
  s.element_open = true;
}

}  // namespace gdrivers
