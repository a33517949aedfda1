// Character size of the display being drawn, the text writer and the text
// escape character.

#include <algorithm>
#include <cmath>

#include "base/msg/messag.h"
#include "graphics/drawing/core/drawing.h"
#include "graphics/drawing/core/state.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/text/text.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

std::array<float, 3> ndc_to_user(float u, float v) {
  float wx = 0, wy = 0, wz = 0;
  std::array<float, 3> p{};
  gkernel::NDCWIN(u, v, 0.5f, wx, wy, wz);
  gkernel::WINUSR(1, wx, wy, wz, p[0], p[1], p[2]);
  return p;
}

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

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
    const std::array<float, 3> p0 = ndc_to_user(v[0], v[2]), p1 = ndc_to_user(v[1], v[2]), p2 = ndc_to_user(v[1], v[3]);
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
      w = distance(p1, p0) * 0.8f * s.size_factor / 80.0f;
      h = distance(p2, p1) * 0.8f * s.size_factor / 40.0f;
    }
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
  const int32_t follow = colourTable().follow[4][static_cast<std::size_t>(displayTable().selected_slot - 1)];
  const int32_t colour = follow == kElementCentroid ? d.centroid_colour
                         : follow == kElementNode   ? d.node_colour
                         : follow == kElementEdge   ? d.element_edge_colour
                                                    : d.text_colour;
  DWWSCO(kText, colour);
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

}  // namespace gdrawing
