// The printer driver of device code 6: picture code to the printer layer,
// one print job per frame.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/frame/frame.h"
#include "graphics/drivers/winprinter/winprinter.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/drivers/winscreen/windows_common.h"

namespace gdrivers {

namespace {

using gkernel::PICBLK;

// No default printer: error 23 as a plain error (severity 3), so that the
// kernel reports the failed open and the session goes on.
constexpr int32_t kStatusNoPrinter = 233;

struct Saved {
  float px = 0, py = 0, height = 0;
  int32_t type = 1, width = 0, colour = 1, marker = 0, font = 0, set = 0;
};

struct Printer {
  bool open = false;
  std::array<int32_t, kGwMaxPoints> bx{}, by{};
  int32_t n = 0;
  WpLineAttr record;
  float px = 0, py = 0, ax = 0, ay = 0, bxp = 0, byp = 0;
  ViewAndText view;
  float S = 1;
  int32_t xmax = 0, ymax = 0, physical = 0;
  int32_t pen = 0;
  int32_t picture = 0;
  int32_t erase = 0;
  int32_t pending = 0;
  int32_t fill = 0;
  int32_t colour = 1, type = 1, width = 0, set = 0, font = 0;
  bool page_empty = true;
  int32_t bank = 0;
  int32_t highest = 1, patterns = 0;
  Saved saved;
  float text_end_x = 0, text_end_y = 0;
  std::array<float, 6> reals{};
};

Printer& printer() {
  static Printer p;
  return p;
}

void flush() {
  Printer& p = printer();
  WpPolyline(p.bx, p.by, p.n, p.record);
  p.n = 0;
  p.pen = 2;
}

void flush_if_two() {
  if (printer().n >= 2) flush();
}

void compute_transform() { compute_rounded(printer().view.transform, printer().S); }

void append(int32_t x, int32_t y) {
  Printer& p = printer();
  if (p.n >= kGwMaxPoints) {
    flush();
    p.n = 1;
    p.bx[0] = p.bx[kGwMaxPoints - 1];
    p.by[0] = p.by[kGwMaxPoints - 1];
  }
  p.bx[static_cast<std::size_t>(p.n)] = x;
  p.by[static_cast<std::size_t>(p.n)] = y;
  ++p.n;
}

void open_printer() {
  Printer& p = printer();
  open_result(1) = 4;
  open_result(2) = 289;
  open_result(3) = 35;
  const int32_t set = argument(2) & 255;
  WpSetHandles(0, 0);
  std::array<int32_t, 5> page{};
  int32_t status = 0;
  WpOpen(option(10), option(9), page, status);
  if (status != 0) {
    p.pending = kStatusNoPrinter;
    return;
  }
  p = Printer{};
  p.open = true;
  p.set = std::min(set, 11);
  p.xmax = page[0] - 1;
  p.ymax = page[1] - 1;
  p.highest = std::clamp(page[3], 1, 255);
  p.physical = page[2];
  p.S = static_cast<float>(std::max(1, std::min(p.xmax, p.ymax)));
  p.reals = {static_cast<float>(p.xmax) / p.S, static_cast<float>(p.ymax) / p.S, 10000.0f,
             static_cast<float>(p.physical) * p.S / static_cast<float>(std::max(1, p.xmax)) / 1000.0f, 1.0f / p.S,
             0.1f};
  const int32_t nf = std::min(p.highest, 26);
  p.patterns = nf * (nf + 1) / 2 * 24;
  WpResetFont();
  if (p.highest > 1) {
    static const int32_t defaults[14][3] = {{255, 0, 0},    {0, 255, 0},    {0, 0, 255},    {0, 255, 255}, {255, 0, 255},
                                            {255, 255, 0},  {219, 147, 112}, {35, 107, 142}, {255, 127, 0},
                                            {219, 112, 219}, {204, 127, 50}, {204, 50, 50},  {142, 35, 107},
                                            {165, 42, 42}};
    const int32_t last = std::min(p.highest, 15);
    std::vector<int32_t> rgb;
    for (int32_t i = 2; i <= last; ++i)
      for (int j = 0; j < 3; ++j) rgb.push_back(defaults[i - 2][j]);
    WpSetColours(2, rgb, last - 1);
  }
}

void capabilities() {
  const Printer& p = printer();
  const bool two = p.highest == 1;
  const std::array<int32_t, 25> ints{0, 0, 10, 0, 0, 0, 0, 4, 1, 1, 1, 0, 33, 16, 1, 3, two ? 1 : 0, p.highest,
                                     two ? 0 : (p.highest > 0 ? 2 : 1), 2, 0, 0, 1, 4095, 1};
  reply_capabilities(ints, p.reals);
}

// Lays out a text: draw mode from P with the base and up points A and B,
// measure mode with A and B as vectors. Returns the width.
int32_t WPTLAY(const std::vector<int32_t>& chars, int32_t mode) {
  Printer& p = printer();
  flush_if_two();
  p.n = 0;
  const int32_t n = static_cast<int32_t>(chars.size());
  const float dx = mode == 1 ? p.ax - p.px : p.ax, dy = mode == 1 ? p.ay - p.py : p.ay;
  const float ux = mode == 1 ? p.bxp - p.px : p.bxp, uy = mode == 1 ? p.byp - p.py : p.byp;
  const float L = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
  const float advance = n > 0 ? L / static_cast<float>(n) : L;
  const float c = dx * uy - dy * ux;
  const float height = c / L * p.view.height_factor;
  int32_t total = 0;
  if (height >= 1 && c >= 1) {
    const float angle = text_angle(dx, dy);
    const int32_t escapement = static_cast<int32_t>(angle) * 10;
    const int32_t slant = ((ux * dx + uy * dy) / c > 0.1f || p.font > 7) ? 1 : 0;
    int32_t sx = 0, sy = 0;
    if (mode == 1 && p.pen == 1) {
      sx = trunc_int(p.text_end_x);
      sy = trunc_int(p.text_end_y);
    } else if (mode == 1) {
      const float w = L - (1 - p.view.width_factor) * advance;
      sx = trunc_int(p.px + dx * (w / L) * p.view.justification);
      sy = trunc_int(p.py + dy * (w / L) * p.view.justification);
    }
    WpTextAttr attr{sx, sy, p.colour, p.font, trunc_int(height), slant, trunc_int(p.view.justification * 1000.0f)};
    const double a = angle * 3.14159265358979 / 180.0;
    for (std::size_t at = 0; at < chars.size(); at += kGwMaxText) {
      const std::size_t k = std::min<std::size_t>(chars.size() - at, kGwMaxText);
      int32_t w = 0;
      WpText(std::span<const int32_t>(chars).subspan(at, k), static_cast<int32_t>(k), attr, escapement, mode, w);
      attr.x += trunc_int(std::cos(a) * w);
      attr.y += trunc_int(std::sin(a) * w);
      total += w;
    }
    if (mode == 1) {
      if (p.view.justification == 0) {
        p.pen = 1;
        p.text_end_x = static_cast<float>(sx + trunc_int(std::cos(a) * total));
        p.text_end_y = static_cast<float>(sy + trunc_int(std::sin(a) * total));
      } else {
        p.pen = 2;
      }
    }
  } else if (mode == 1) {
    p.pen = 2;
  }
  if (mode == 1) {
    p.px = p.ax;
    p.py = p.ay;
  }
  return total;
}

void marker(int32_t type) {
  Printer& p = printer();
  flush_if_two();
  p.record = WpLineAttr{p.colour, 1, 0};
  const int32_t step = p.view.marker / 2;
  const int32_t x0 = trunc_int(p.px) - 2 * step, y0 = trunc_int(p.py) - 2 * step;
  p.n = 0;
  for_each_marker_stroke(std::clamp(type, 0, 8), [&](int32_t gx, int32_t gy, int32_t pen) {
    if (pen == 0) {
      flush_if_two();
      p.n = 0;
    }
    append(x0 + gx * step, y0 + gy * step);
  });
  flush_if_two();
  p.n = 0;
  p.pen = 2;
  p.page_empty = false;
}

void new_frame() {
  Printer& p = printer();
  flush_if_two();
  if (!p.page_empty) WpNewPage();
  p.view.marker = -1;
  p.record.colour = -1;
  p.record.style = -1;
  p.page_empty = true;
}

void begin_picture() {
  Printer& p = printer();
  if (!p.view.transform.computed) compute_transform();
  p.type = 1;
  p.width = 0;
  p.colour = p.erase != 0 ? 0 : 1;
}

void block() {
  Printer& p = printer();
  const Operation op = decode(PICBLK().op());
  switch (op.group) {
    case 4: take_view_and_text(op, p.view, p.S, p.reals[3]); return;
    case 5: {
      const float x = static_cast<float>(safe_real(p.view.transform.x(operand_real(1))));
      const float y = static_cast<float>(safe_real(p.view.transform.y(operand_real(2))));
      if (op.kind == 3 && p.fill == 0) {
        if (p.colour != p.record.colour || p.width != p.record.width) {
          flush_if_two();
          p.record.colour = p.colour;
          p.record.width = p.width;
        } else if (p.n >= kGwMaxPoints) {
          flush();
        }
        if (p.type != p.record.style) {
          if (p.n >= 2) flush();
          p.record.style = p.type;
        }
        if (p.pen != 0) {
          flush_if_two();
          p.n = 0;
          append(trunc_int(p.px), trunc_int(p.py));
        }
        append(trunc_int(x), trunc_int(y));
        p.pen = 0;
        p.page_empty = false;
      } else if (op.kind == 3) {
        p.n = std::min(p.n + 1, kGwMaxPoints);
        p.bx[static_cast<std::size_t>(p.n - 1)] = trunc_int(x);
        p.by[static_cast<std::size_t>(p.n - 1)] = trunc_int(y);
      } else if (op.kind <= 2 && p.fill == 0) {
        p.pen = 2;
      }
      if (op.kind <= 3) p.px = x, p.py = y;
      if (op.kind == 5) p.ax = x, p.ay = y;
      if (op.kind == 9) p.bxp = x, p.byp = y;
      return;
    }
    case 7:
      if (op.kind == 1) {
        const int32_t n = std::clamp(op.param, 0, 2 * (gkernel::PictureCodeArea::kWords - 3));
        std::vector<int32_t> chars;
        for (int32_t i = 0; i < n; ++i) {
          const int32_t w = operand_int(i / 2 + 1);
          chars.push_back(national_character(i % 2 == 0 ? (w >> 8) & 0xFF : w & 0xFF, p.set));
        }
        WPTLAY(chars, 1);
        p.page_empty = false;
      }
      return;
    case 8:
      switch (op.kind) {
        case 0: marker(op.param); return;
        case 1: p.type = op.param <= 10 && op.param >= 0 ? op.param : 1; return;
        case 2: p.width = width_class_of_weight(op.param); return;
        case 4:
          if (op.param < 255) {
            new_frame();
          } else {
            flush_if_two();
            p.page_empty = true;
          }
          return;
        case 8:
        case 9:
          flush_if_two();
          p.record = WpLineAttr{p.colour, p.type, p.width};
          p.px = p.ax;
          p.py = p.ay;
          p.pen = 2;
          p.page_empty = false;
          return;
        case 11:
          if (p.fill > 0) {
            WpFillArea(p.bx, p.by, p.n, p.colour, p.fill);
            p.n = 0;
            p.fill = 0;
            p.pen = 2;
            p.page_empty = false;
            return;
          }
          if (op.param == 0) return;
          if (op.param == 2) {
            p.fill = 0;
          } else if (op.param == 1 || p.erase == 1) {
            p.fill = 1;
          } else if (op.param >= 128) {
            const int32_t number = p.bank * 128 + op.param - 127;
            p.fill = number >= 1 && number <= p.patterns ? number : 0;
          } else {
            p.fill = 0;
          }
          flush_if_two();
          if (p.fill > 0) p.n = 0;
          p.page_empty = false;
          return;
        case 12: p.set = std::clamp(op.param, 0, 11); return;
        case 13: p.font = op.param <= 15 && op.param >= 0 ? op.param : 0; return;
        default: return;
      }
    case 10:
      p.picture = op.rest;
      if (op.rest == 0) {
        flush_if_two();
      } else {
        begin_picture();
      }
      return;
    case 11:
      switch (op.kind) {
        case 0:
          if (p.erase == 0) {
            const int32_t c = operand_int(1);
            p.colour = c > p.highest || c < 0 ? 1 : c;
          }
          return;
        case 1: {
          const int32_t first = operand_int(1);
          const int32_t m = std::max(0, (block_length() - 2) / 3);
          if (first > p.highest || p.highest <= 1 || m == 0) return;
          flush_if_two();
          const int32_t count = std::min(first + m - 1, p.highest) - first + 1;
          std::vector<int32_t> rgb;
          for (int32_t k = 0; k < 3 * count; ++k) rgb.push_back(operand_int(2 + k));
          WpSetColours(first, rgb, count);
          return;
        }
        case 6: {
          flush_if_two();
          int32_t x = operand_int(1);
          const int32_t y = operand_int(2);
          const int32_t n = std::max(0, block_length() - 3);
          if (p.erase != 0) {
            const std::array<int32_t, 2> xs{x, x + n - 1}, ys{y, y};
            WpPolyline(xs, ys, 2, WpLineAttr{0, 1, 0});
            p.pen = 2;
            return;
          }
          std::vector<int32_t> row;
          for (int32_t k = 0; k < n; ++k) {
            const int32_t v = operand_int(3 + k);
            row.push_back(v > p.highest || v < 0 ? 1 : v);
            if (static_cast<int32_t>(row.size()) == kGwMaxPoints) {
              WpPixelRow(x, y, row, kGwMaxPoints);
              x += kGwMaxPoints;
              row.clear();
            }
          }
          if (!row.empty()) WpPixelRow(x, y, row, static_cast<int32_t>(row.size()));
          p.page_empty = false;
          return;
        }
        default: return;
      }
    case 12:
      if (op.kind == 1) p.bank = PICBLK().op() / 1024;
      if (op.kind == 2) p.width = width_class_of_tenths(op.param);
      return;
    case 13:
      switch (op.kind) {
        case 0: new_frame(); return;
        case 1:
          flush_if_two();
          begin_picture();
          p.pen = 2;
          p.page_empty = false;
          return;
        case 2:
          if (op.param == 1) {
            p.saved = Saved{p.px, p.py, p.view.height_factor, p.type, p.width, p.colour, p.view.marker, p.font, p.set};
          } else {
            flush_if_two();
            p.px = p.saved.px, p.py = p.saved.py, p.view.height_factor = p.saved.height;
            p.type = p.saved.type, p.width = p.saved.width, p.colour = p.saved.colour;
            p.view.marker = p.saved.marker, p.font = p.saved.font, p.set = p.saved.set;
            p.pen = 2;
            p.page_empty = false;
          }
          return;
        case 3:
          p.erase = op.param;
          flush_if_two();
          return;
        default: return;
      }
    default: return;
  }
}

void request() {
  Printer& p = printer();
  switch (request_number()) {
    case 0: open_printer(); return;
    case 1: capabilities(); return;
    case 3: answer_status(p.pending); return;
    case 7: flush_if_two(); return;
    case 9:
      p.pending = 0;
      if (p.picture != 0) flush_if_two();
      return;
    case 10: {
      if (status_word() > 0) return;
      const int32_t n = std::clamp(-status_word(), 0, 80);
      std::vector<int32_t> chars;
      for (int32_t k = 1; k <= n; ++k) chars.push_back(national_character(PICBLK().integer(k) & 0xFF, p.set));
      const float ax = p.ax, ay = p.ay, bx = p.bxp, by = p.byp;
      p.ax = gkernel::word_real(argument(1)) * p.S;
      p.ay = gkernel::word_real(argument(2)) * p.S;
      p.bxp = gkernel::word_real(argument(3)) * p.S;
      p.byp = gkernel::word_real(argument(4)) * p.S;
      const int32_t w = WPTLAY(chars, 0);
      p.ax = ax, p.ay = ay, p.bxp = bx, p.byp = by;
      argument(1) = gkernel::real_word(static_cast<float>(w) / p.S);
      argument(2) = 0;
      return;
    }
    default: return;
  }
}

}  // namespace

void WPDRIV(int32_t control) {
  switch (control) {
    case gkernel::kControlBlock:
      if (PICBLK().op() == 0 && !default_printer_named()) {
        PICBLK().op() = -1;  // the availability probe: no printer named
        return;
      }
      if (printer().open) block();
      return;
    case gkernel::kControlRelease:
      if (printer().open) {
        flush_if_two();
        WpClose();
        printer().open = false;
      }
      return;
    case gkernel::kControlRequest:
      if (request_number() != 0 && !printer().open) {
        if (request_number() == 3) answer_status(printer().pending);
        return;
      }
      request();
      return;
    default: return;
  }
}

}  // namespace gdrivers
