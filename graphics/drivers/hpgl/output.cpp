// Pen-plotter driver: the output buffer and number writers, the plotter
// switch, the point writer, the reply reader, the operator and status
// waits, the plotting area and the new sheet.

#include <poll.h>

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl/state.h"

namespace gdrivers {

namespace hpgl {

HPCOMN& hpcomn() {
  static HPCOMN s;
  return s;
}

namespace {

// Waits a bounded time for the descriptor to have something to read, so
// that a plotter that never answers cannot hold the program; then FDREAD.
int32_t default_read(int32_t fd, std::span<int32_t> chars, int32_t maxn) {
  pollfd p{fd == 1 ? 0 : fd, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, kReplyTimeoutMs);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return -1;
  return base::FDREAD(fd, chars, maxn);
}

void default_sleep(int32_t ms) { base::SLEEPM(ms); }

PlotterLine& line() {
  static PlotterLine l{&default_read, &default_sleep};
  return l;
}

// Plotter units of the hard-clip area in file output, by model and paper.
std::array<int32_t, 4> area_of(int32_t model, int32_t paper) {
  if (model == 7475) return paper == 3 ? std::array<int32_t, 4>{0, 0, 16158, 11040} : std::array<int32_t, 4>{0, 0, 11040, 7721};
  if (model < 7580) return paper == 3 ? std::array<int32_t, 4>{0, 0, 15970, 10870} : std::array<int32_t, 4>{0, 0, 10870, 7600};
  switch (paper) {
    case 0: return {-22790, -16340, 22790, 16340};
    case 1: return {-15720, -11360, 15720, 11360};
    case 2:
      if (model == 7580) return {-10880, -7860, 10880, 7860};
      return {-7475, -11385, 7475, 11385};
    case 3: return {-7380, -5430, 7380, 5430};
    case 4: return {-3300, -5430, 3300, 5430};
    default: break;
  }
  // Half width and half height in steps of 200 plotter units; a negative
  // index is taken as its magnitude.
  const int32_t k = paper < 0 ? -std::max(paper, -99999999) : paper;
  const int32_t w = k / 100 * 200, h = k % 100 * 200;
  return {-w, -h, w, h};
}

// Asks query until the status value satisfies done, waiting 500 ms before
// each question (after, with wait_first false); gives up after the bounded
// number of tries. False when it gave up.
template <class Query, class Done>
bool status_loop(const char* what, bool wait_first, Query&& query, Done&& done) {
  HPCOMN& s = hpcomn();
  for (int32_t t = 0; t < kPlotterTries && !s.line_silent; ++t) {
    if (wait_first) wait_ms(500);
    query();
    HPFLSH();
    const int32_t v = HPRPLY();
    if (done(v)) return true;
    if (!wait_first) wait_ms(500);
  }
  give_up(what);
  return false;
}

}  // namespace

void compute_transform() {
  HPCOMN& s = hpcomn();
  s.transform.compute(s.scale_x, s.scale_y);
  s.transform.ox += static_cast<float>(s.origin_x);
  s.transform.oy += static_cast<float>(s.origin_y);
}

int32_t read_line() {
  HPCOMN& s = hpcomn();
  s.reply_length = 0;
  if (s.line_silent) return 0;
  const int32_t n = line().read(s.out.descriptor(), s.reply, s.reply_capacity);
  if (n < 0) {
    give_up("a reply");
    return 0;
  }
  s.reply_length = std::min(n, s.reply_capacity);
  return s.reply_length;
}

void wait_ms(int32_t ms) { line().sleep(ms); }

void give_up(const char* what) {
  HPCOMN& s = hpcomn();
  s.pending_status = kStatusFailed;
  if (s.line_silent) return;
  s.line_silent = true;
  s.gave_up = true;
  base::MSGPUT("The plotter did not answer (waiting for " + std::string(what) + ").");
  base::MSGPUT("The plot goes on without the plotter's replies.");
  base::MSGUSE(2);
}

}  // namespace hpgl

using hpgl::HPCOMN;
using hpgl::hpcomn;
using hpgl::kEsc;

PlotterLine set_plotter_line(PlotterLine l) {
  PlotterLine& cur = hpgl::line();
  const PlotterLine old = cur;
  cur.read = l.read != nullptr ? l.read : &hpgl::default_read;
  cur.sleep = l.sleep != nullptr ? l.sleep : &hpgl::default_sleep;
  return old;
}

void HPPUTC(int32_t code) { hpcomn().out.put(code); }

void HPPUT2(int32_t first, int32_t second) {
  HPPUTC(first);
  HPPUTC(second);
}

void HPPINT(int32_t value) {
  put_integer(value, [](char c) { hpgl::put(c); });
}

void HPPREA(float value) {
  float v = static_cast<float>(safe_real(value));
  if (v < 0.0f) {
    hpgl::put('-');
    v = -v;
  }
  v += 0.0005f;
  const auto i = static_cast<int32_t>(v);
  const int32_t f = std::clamp(static_cast<int32_t>((v - static_cast<float>(i)) * 1000.0f), 0, 999);
  if (i > 0) HPPINT(i);
  hpgl::put('.');
  hpgl::put(static_cast<char>('0' + f / 100));
  if (f % 100 != 0) {
    hpgl::put(static_cast<char>('0' + f % 100 / 10));
    if (f % 10 != 0) hpgl::put(static_cast<char>('0' + f % 10));
  }
}

void HPFLSH() { hpcomn().out.flush(); }

void HPONOF(int32_t on) {
  HPCOMN& s = hpcomn();
  if (on == 1 && !s.plotter_on) {
    if (s.model != 7440) {
      if (!s.file_output) hpgl::wait_ms(500);
      HPPUTC(kEsc);
      hpgl::put(".(");
    }
    HPFLSH();
    s.plotter_on = true;
  } else if (on == 0 && s.plotter_on) {
    if (s.model != 7440) {
      HPPUTC(kEsc);
      hpgl::put(".)");
    }
    HPFLSH();
    s.plotter_on = false;
  }
}

void HPPLOT(int32_t x, int32_t y, int32_t pen) {
  HPCOMN& s = hpcomn();
  if (s.pen_down == 0 && pen == 1) hpgl::put("PD");
  if (s.pen_down == 1 && pen == 0) hpgl::put("PU");
  s.pen_down = pen;
  if (s.coord_mode == 1) {
    hpgl::put("PA");
    s.coord_mode = 2;
    HPPINT(x);
    hpgl::put(',');
    HPPINT(y);
  } else {
    if (s.coord_mode == 2) {
      hpgl::put("PR");
      s.coord_mode = 0;
    } else {
      hpgl::put(',');
    }
    // Both points are held to +-1e9 by the transformation, so the step
    // stays inside 32 bits after the clamp.
    HPPINT(static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} - s.last_x, INT32_MIN + 1, INT32_MAX)));
    hpgl::put(',');
    HPPINT(static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} - s.last_y, INT32_MIN + 1, INT32_MAX)));
  }
  s.last_x = x;
  s.last_y = y;
}

int32_t HPRPLY() {
  HPCOMN& s = hpcomn();
  const int32_t n = hpgl::read_line();
  if (n == 0 || (s.reply[0] & 127) == 6) return 0;
  // Values saturate at eight digits, the most a plotter reports.
  constexpr int64_t kMax = 99999999;
  std::array<int64_t, 4> r{};
  int64_t value = 0;
  int32_t sign = 1, j = 1;
  auto end_field = [&] {
    if (j <= 4) r[static_cast<std::size_t>(j - 1)] = value * sign;
    value = 0;
    sign = 1;
  };
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = s.reply[static_cast<std::size_t>(i)] & 127;
    if (c == '-') {
      sign = -1;
    } else if (c >= '0' && c <= '9') {
      value = std::min(kMax, value * 10 + (c - '0'));
    } else {
      end_field();
      if (j < 1000) ++j;
    }
  }
  end_field();
  auto v = [&](int k) { return static_cast<int32_t>(r[static_cast<std::size_t>(k)]); };
  switch (j) {
    case 1: return v(0);
    case 2: return 0;
    case 3:
      s.actual = {v(0), v(1), v(2)};
      s.pen_down = v(2) != 0 ? 1 : 0;
      return 0;
    case 4:
      s.clip = {v(0), v(1), v(2), v(3)};
      return 0;
    default: return v(0);
  }
}

void HPWAIT() {
  HPCOMN& s = hpcomn();
  if (s.pen_down != 0) {
    hpgl::put("PU");
    s.pen_down = 0;
  }
  hpgl::put("DP;");
  HPFLSH();
  if (!hpgl::status_loop(
          "the operator to enter a point", true, [] { hpgl::put("OS;"); }, [](int32_t v) { return (v & 4) != 0; }))
    return;
  hpgl::put("OD;");
  HPFLSH();
  HPRPLY();
}

void HPAREA() {
  HPCOMN& s = hpcomn();
  if (s.file_output) {
    const std::array<int32_t, 4> a = hpgl::area_of(s.model, s.paper);
    s.clip = a;
  } else {
    bool ready = true;
    if (s.model >= 7550) {
      HPPUTC(kEsc);
      hpgl::put(".L");
      HPFLSH();
      HPRPLY();
      ready = hpgl::status_loop(
          "the plotter to be ready", false,
          [] {
            HPPUTC(kEsc);
            hpgl::put(".O");
          },
          [](int32_t v) { return (v & 48) == 0 && (v & 8) != 0; });
    }
    if (ready) {
      hpgl::put("OH;");
      HPFLSH();
      HPRPLY();
    }
  }
  const auto& c = s.clip;
  const float dx = std::fabs(static_cast<float>(c[0]) - static_cast<float>(c[2]));
  const float dy = std::fabs(static_cast<float>(c[1]) - static_cast<float>(c[3]));
  const float scale = std::max(1.0f, std::min(dx, dy));
  s.scale_x = s.scale_y = s.marker_scale = scale;
  if (s.model >= 7580) {
    s.origin_x = std::min(c[0], c[2]);
    s.origin_y = std::min(c[1], c[3]);
  }
  s.aspect_x = dx / scale;
  s.aspect_y = dy / scale;
  s.resolution = 10000.0f;
  s.metres_per_unit = scale * (s.model == 7475 ? 2.48756e-5f : 2.5e-5f);
  s.inverse_scale = 1.0f / scale;
  s.capability6 = 0.6f;
  s.coord_mode = 1;
  if (s.fixed_dashes) {
    s.current_lt = -1;
    if (s.model <= 7550) {
      s.dash_base = c[3] > 10000 ? 1.099f : 1.623f;
    } else {
      const float a = s.aspect_x * 100.0f * s.metres_per_unit - 3.0f;
      const float b = s.aspect_y * 100.0f * s.metres_per_unit - 3.0f;
      const float d = std::sqrt(a * a + b * b);
      s.dash_base = d > 0.0f ? 50.0f / d : 2.0f;
    }
  } else {
    s.dash_base = 2.0f;
  }
  if (s.model >= 7550) hpgl::compute_transform();
}

void HPPAGE() {
  HPCOMN& s = hpcomn();
  if (s.model <= 7475) {
    s.current_pen = -1;
    HPPLOT(0, 0, 0);
    s.coord_mode = 1;
    HPWAIT();
  } else if (s.model == 7550) {
    hpgl::put("PG1;");
    HPFLSH();
    s.coord_mode = 1;
    HPAREA();
  } else if (s.roll_feed) {
    hpgl::put(s.model == 9001 ? "AH;" : "PG;");
    HPFLSH();
    if (!s.file_output)
      hpgl::status_loop(
          "the paper to advance", true,
          [] {
            HPPUTC(kEsc);
            hpgl::put(".O");
          },
          [](int32_t v) { return (v & 4) != 0; });
    s.coord_mode = 1;
    HPAREA();
  } else {
    hpgl::put("NR;");
    HPFLSH();
    s.coord_mode = 1;
    HPAREA();
  }
}

}  // namespace gdrivers
