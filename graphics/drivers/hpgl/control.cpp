// Pen-plotter driver: the five entries, the open with the plotter's
// initialisation by model, the device-control requests and the release.

#include <algorithm>

#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl/state.h"

namespace gdrivers {

using hpgl::HPCOMN;
using hpgl::hpcomn;
using hpgl::kEsc;
using hpgl::put;

namespace {

constexpr std::array<float, 6> kFixedReals = {1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f};

struct ModelOf {
  int32_t code, model, pens;
};
constexpr std::array<ModelOf, 5> kModels = {{{4, 7475, 6}, {9, 7470, 2}, {18, 7580, 8}, {80, 7550, 8}, {83, 7440, 8}}};

void esc(std::string_view rest) {
  HPPUTC(kEsc);
  put(rest);
}

bool draws_arcs(const HPCOMN& s) { return s.model >= 7475 || (s.model == 7440 && s.arcs_available); }

// Model, roll feed, arcs and paper of a plot file, from options 4 and 5.
void file_configuration(HPCOMN& s) {
  const int32_t o4 = option(4), o5 = option(5);
  switch (s.device_code) {
    case 4:
    case 80:
      s.paper = std::clamp(o4, 3, 4);
      break;
    case 18:
      if (o5 == 7586 || o5 == 9001) {
        s.model = o5;
        s.roll_feed = true;
      } else if (o5 == -7586) {
        s.model = 7586;
      } else if (o5 == 7585) {
        s.model = 7585;
      } else {
        s.model = 7580;
      }
      s.paper = o4 >= 0 ? o4 : 1;
      if (s.model == 7580 && o4 == 0) s.paper = 1;
      break;
    case 83:
      s.arcs_available = o4 == 1;
      break;
    default:
      break;
  }
}

void reset(HPCOMN& s) {
  s.transform.reset();
  s.origin_x = s.origin_y = 0;
  s.current_pen = -1;
  s.current_lt = -1;
  s.lt_scale = 1.0f;
  s.pen_change = 0;
  s.manual_pen = false;  // a pen beyond the stalls was the last session's
  s.pending_move = 0;
  s.picture_open = 0;
  s.pen_down = 0;
  s.plotter_on = false;
  s.alternate = false;
  s.reply_capacity = 80;
  s.reply_length = 0;
  s.si_w = s.si_h = 0.0f;
  s.es_x = s.es_y = 0.0f;
  s.di_run = s.di_rise = -1.0f;
  s.slant = 0.0f;
  s.current_charset = -1;
  s.width_factor = 0.67f;
  s.attr_change = s.new_sheet = s.model <= 7475 ? 1 : 0;
  s.line_silent = false;
  s.gave_up = false;
  s.pending_status = 0;
  s.roll_feed = false;
  s.arcs_available = false;
  s.paper = 0;
}

void initialise(HPCOMN& s) {
  HPONOF(1);
  esc(".I30;;17:");
  HPFLSH();
  if (!s.file_output) hpgl::wait_ms(500);
  esc(".N;19;:");
  esc(".M;0;10:");
  HPFLSH();
  if (!s.file_output) hpgl::wait_ms(500);
  if (s.model == 7550 && !s.file_output) {
    esc(".T;;;;1000:");
    esc(".L");
    HPFLSH();
    hpgl::read_line();
  }
  put("DF;");
  if (s.model >= 7550) put("AP7CA5");
  put("DT");
  HPPUTC(hpgl::kBel);
  put("VS;");
  if (s.model == 7440) {
    if (!s.file_output) {
      put("OO;");
      HPFLSH();
      // The ninth character of the options answer tells whether the
      // plotter draws arcs.
      s.arcs_available = hpgl::read_line() >= 9 && s.reply[8] == '1';
    }
  } else if (s.model == 7475) {
    HPAREA();
  } else if (s.model == 7550) {
    put("CV0;");
    HPAREA();
  } else if (s.model >= 7580) {
    if (s.file_output) {
      HPAREA();
    } else {
      esc(".O");
      HPFLSH();
      if ((HPRPLY() & 1) == 1) {
        s.roll_feed = true;
        HPAREA();
      } else {
        s.roll_feed = false;
        s.new_sheet = 1;
        s.attr_change = 1;
      }
    }
  }
  if (s.out.descriptor() == 1)
    HPONOF(0);
  else
    HPFLSH();
}

std::array<int32_t, 24> integer_capabilities(const HPCOMN& s) {
  std::array<int32_t, 24> c = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 33, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  c[14] = draws_arcs(s) ? 1 : 0;
  c[17] = s.pens;
  return c;
}

void capabilities(HPCOMN& s) {
  if (s.new_sheet != 0 && s.model >= 7550) {
    const int32_t pen_change = s.pen_change;
    s.pen_change = 0;
    HPONOF(1);
    HPATTR();
    s.pen_change = pen_change;
    if (s.picture_open == 0 && s.out.descriptor() == 1) HPONOF(0);
  }
  if (s.model <= 7470) {
    reply_capabilities(integer_capabilities(s), kFixedReals);
  } else {
    const std::array<float, 6> r = {s.aspect_x,      s.aspect_y,       s.resolution,
                                    s.metres_per_unit, s.inverse_scale, s.capability6};
    reply_capabilities(integer_capabilities(s), r);
  }
}

// Block words the requests may use: the area from the operation word on.
constexpr int32_t kBlockWords = gkernel::PictureCodeArea::kWords - 2;

void locator(HPCOMN& s) {
  const int32_t n = std::clamp(argument(1), 0, kBlockWords);
  int32_t found = 0;
  if (!s.file_output) {
    for (int32_t i = 1; i <= n && found == 0; ++i)
      if (gkernel::PICBLK().integer(i) == 513) found = i;
  }
  if (found != 0) {
    HPONOF(1);
    if (s.attr_change != 0) HPATTR();
    HPWAIT();
    s.pending_move = 2;
    s.coord_mode = 1;
    if (s.picture_open == 0 && s.out.descriptor() == 1) HPONOF(0);
  }
  argument(2) = found;
}

void inquiry(HPCOMN& s) {
  if (status_word() == 513) {
    gkernel::PICBLK().integer(1) = s.actual[2];
    gkernel::PICBLK().set_real(1, static_cast<float>(s.actual[0] - s.origin_x) / s.scale_x);
    gkernel::PICBLK().set_real(2, static_cast<float>(s.actual[1] - s.origin_y) / s.scale_y);
  } else if (status_word() == 2325 && argument(1) > 0) {
    const int32_t n = std::min(hpgl::read_line(), std::min(argument(1), kBlockWords));
    for (int32_t i = 1; i <= n; ++i) gkernel::PICBLK().integer(i) = s.reply[static_cast<std::size_t>(i - 1)];
  }
}

void escape(HPCOMN& s) {
  if (status_word() == 2316) {
    HPONOF(1);
    put("VS");
    if (argument(3) > 0) HPPINT(trunc_int(gkernel::PICBLK().real(1)));
    if (s.model >= 7550) {
      put("AS");
      if (argument(3) > 1) HPPINT(trunc_int(gkernel::PICBLK().real(2)));
    }
    put(';');
  } else if (status_word() == 2324 && argument(1) > 0) {
    HPONOF(1);
    const int32_t n = std::min(argument(1), kBlockWords);
    for (int32_t i = 1; i <= n; ++i) HPPUTC(gkernel::PICBLK().integer(i) & 255);
    HPFLSH();
    if (!s.file_output) hpgl::wait_ms(1000);
  }
  if (s.out.descriptor() == 1) HPONOF(0);
  s.coord_mode = 1;
  s.pending_move = 2;
}

void entry(int32_t code, int32_t control) {
  HPCOMN& s = hpcomn();
  s.gave_up = false;
  if (control == gkernel::kControlBlock) {
    if (gkernel::PICBLK().op() == 0) return;  // the presence probe
    HPPICT();
  } else if (control == gkernel::kControlRequest) {
    s.device_code = code;
    HPDCTL();
  } else if (control == gkernel::kControlRelease) {
    HPRLSE();
  } else {
    return;
  }
  // A lost write or a plotter that stopped answering: status 133 for the
  // next status request, and the block that met it is refused.
  report_output_failure(s.out, s.pending_status, control == gkernel::kControlBlock);
  if (s.gave_up && control == gkernel::kControlBlock) gkernel::PICBLK().answer() = kReplyFailed;
}

}  // namespace

void HPDR04(int32_t control) { entry(4, control); }
void HPDR09(int32_t control) { entry(9, control); }
void HPDR18(int32_t control) { entry(18, control); }
void HPDR80(int32_t control) { entry(80, control); }
void HPDR83(int32_t control) { entry(83, control); }

void HPOPEN() {
  HPCOMN& s = hpcomn();
  open_result(1) = 0;
  open_result(2) = 1;
  open_result(3) = 1;
  s.charset_index = argument(2) & 255;
  s.out.reset(open_descriptor(255));
  // The device code the kernel names; the entry's own when it names none
  // of the five.
  const int32_t named = argument(2) / 256;
  const auto known = [](int32_t c) {
    return std::any_of(kModels.begin(), kModels.end(), [c](const ModelOf& m) { return m.code == c; });
  };
  if (known(named)) s.device_code = named;
  for (const ModelOf& m : kModels) {
    if (m.code == s.device_code) {
      s.model = m.model;
      s.pens = m.pens;
    }
  }
  s.fixed_dashes = option(6) == 0;
  if (s.model <= 7470) {
    s.scale_x = s.scale_y = s.marker_scale = 7649.0f;
    s.dash_base = s.fixed_dashes ? 1.623f : 2.0f;
  }
  reset(s);
  s.file_output = option(3) != 0;
  if (s.file_output) file_configuration(s);
  initialise(s);
  s.charsets = s.model < 7475 && !s.arcs_available ? &hpgl::kCharsetsA : &hpgl::kCharsetsB;
}

void HPDCTL() {
  HPCOMN& s = hpcomn();
  switch (request_number()) {
    case 0:
      HPOPEN();
      break;
    case 1:
      capabilities(s);
      break;
    case 3:
      answer_status(s.pending_status);
      break;
    case 6:
      locator(s);
      break;
    case 7:
      if (s.out.descriptor() == 1)
        HPONOF(0);
      else
        HPFLSH();
      break;
    case 8:
      inquiry(s);
      break;
    case 9:
      escape(s);
      break;
    default:
      break;
  }
}

void HPRLSE() {
  HPCOMN& s = hpcomn();
  if (s.model == 7470 && s.manual_pen) return;
  HPONOF(1);
  put("SP");
  if (s.model < 7500) {
    hpgl::leave_list();
    HPPLOT(0, 0, 0);
  } else if (s.model == 7550) {
    put("PG");
  } else if (s.roll_feed) {
    put(s.model == 9001 ? "AH" : "PG");
  } else {
    put("NR");
  }
  put(';');
  HPONOF(0);
}

}  // namespace gdrivers
