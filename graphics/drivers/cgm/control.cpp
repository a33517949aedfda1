// CGM driver entry, open, capabilities, metafile and picture structure,
// the picture-code interpreter and the attribute set.

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cgm/state.h"
#include "graphics/kernel/device/device.h"
#include "platform/fortio/units.h"

namespace gdrivers {

namespace cgm {

namespace {

constexpr std::array<int32_t, 24> kCapabilities = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                                   33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0};
constexpr std::array<int32_t, 24> kDefaultColours = {0,   0,   0, 255, 255, 255, 255, 0,   0,   0, 255, 0,
                                                     0,   0, 255,   0, 255, 255, 255, 0, 255, 255, 255, 0};
constexpr char kCharsets[11] = {'B', '`', 'G', 'K', 'f', 'A', 'Y', 'Z', 'L', '`', 'H'};

void ints(std::initializer_list<int32_t> v) {
  CGPUTI(std::span<const int32_t>(v.begin(), v.size()), static_cast<int32_t>(v.size()));
}

// Connects the clear-text unit to the descriptor's file unless the caller
// connected it already.
void connect_unit(Cgcom& s) {
  namespace fio = platform::fortio;
  s.own_unit = false;
  fio::UnitInquiry info;
  if (fio::inquire_unit(s.descriptor, info) != 0) {
    s.failed = true;
    return;
  }
  if (info.opened) return;
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kReplace;
  o.form = fio::Form::kFormatted;
  if (fio::open_unit(s.descriptor, "/proc/self/fd/" + std::to_string(s.descriptor), o) != 0) {
    s.failed = true;
    return;
  }
  s.own_unit = true;
}

void release_unit(Cgcom& s) {
  if (s.mode != kClearText) return;
  if (s.own_unit) {
    if (platform::fortio::close_unit(s.descriptor) != 0) s.failed = true;
    s.own_unit = false;
  } else if (platform::fortio::flush_unit(s.descriptor) != 0) {
    s.failed = true;
  }
}

void open() {
  Cgcom& s = cgcom();
  // The hundreds part of the device number selects the encoding here: it
  // names the output only when option 1 does not.
  const int32_t descriptor = option(1) > 0 ? option(1) : open_descriptor(255);
  const int32_t charset = argument(2) & 255;
  open_result(1) = 0;
  open_result(2) = 0;
  open_result(3) = 1067;
  // A new open begins a new metafile; a clear-text unit the driver
  // connected for an earlier one is let go.
  release_unit(s);
  const int32_t o3 = option(3);
  s = Cgcom{};
  s.descriptor = descriptor;
  s.initial_charset = charset;
  s.mode = o3 >= 2 && o3 <= 4 ? o3 : kCharacter;
  if (option(2) > 0) {
    s.metric = true;
    s.vdc_extent = true;
    const int32_t o6 = option(6), o7 = option(7);
    s.W = o6 == 0 ? 27.0f : static_cast<float>(std::abs(static_cast<int64_t>(o6)));
    s.H = o7 == 0 ? 19.0f : static_cast<float>(std::abs(static_cast<int64_t>(o7)));
    if (o6 < 0 || o7 < 0) s.vdc_extent = false;
  } else {
    s.metric = false;
    s.vdc_extent = true;
    s.W = option(6) > 0 ? static_cast<float>(option(6)) / 100.0f : 1.42f;
    s.H = option(7) > 0 ? static_cast<float>(option(7)) / 100.0f : 1.0f;
  }
  // The binary long form holds coordinates below 32768.
  s.W = std::min(s.W, 32767.0f), s.H = std::min(s.H, 32767.0f);
  s.S = std::min(s.W, s.H);
  s.transform.reset();
  s.cx = option(4) > 0 ? option(4) : 512;
  s.cy = option(4) != 0 && option(5) > 0 ? option(5) : s.cx;
  s.cw = s.S / static_cast<float>(s.cx);
  s.ch = s.S / static_cast<float>(s.cy);
  s.threshold = kFlushAt;
  s.ended = false;
  if (s.mode == kClearText) connect_unit(s);
  CGBMF(option(8));
  CGBPIC(0);
}

void capabilities() {
  Cgcom& s = cgcom();
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  const int32_t n = std::min<int32_t>(status_word(), 24);
  for (int32_t k = 1; k <= n; ++k) a.integer(k) = kCapabilities[static_cast<std::size_t>(k - 1)];
  const float reals[7] = {s.W / s.S, s.H / s.S, 10000.0f, s.metric ? s.S / 100.0f : s.S,
                          1.0f / (static_cast<float>(s.cx) + 0.1f), 10.0f, 1.0f / (static_cast<float>(s.cy) + 0.1f)};
  const int32_t m = argument(2) <= 0 ? 7 : std::min<int32_t>(argument(2), 7);
  for (int32_t k = 1; k <= m; ++k) a.set_real(k, reals[k - 1]);
}

void request() {
  Cgcom& s = cgcom();
  switch (request_number()) {
    case 0:
      open();
      break;
    case 1:
      capabilities();
      break;
    case 3:
      if (s.failed) s.pending_status = kStatusFailed;
      answer_status(s.pending_status);
      return;
    case 7:
      if (!s.ended && s.n > 1) CGPLST();
      break;
    default:
      break;
  }
  if (s.failed) s.pending_status = kStatusFailed;
}

void ensure_transform(Cgcom& s) {
  if (!s.transform.computed) s.transform.compute(s.S, s.S);
}

}  // namespace

void reset_picture_state() {
  Cgcom& s = cgcom();
  // The colours start unwritten: a reader may bind colour index 1 before
  // the metafile's colour table takes effect (black marks then vanish on
  // the white background), so each picture's first primitive names its
  // colour. The other members start at the standard's defaults.
  s.a_pltyp = 1, s.a_lwidt = 1.0f, s.a_plcol = -1, s.a_mktyp = 3, s.a_marsz = -1.0f, s.a_mkcol = -1;
  s.a_font = 1, s.a_lang = s.initial_charset, s.a_txcol = -1, s.a_fais = 1, s.a_faci = -1, s.a_htch = 1, s.a_patt = 1;
  s.last_h = -1.0f, s.last_s = 0.0f, s.last_e = 1.0f;
  s.up_x = 0.0f, s.up_y = 1.0f, s.base_x = 1.0f, s.base_y = 0.0f;
  s.keys.fill(0);
  s.last_nx = -1, s.last_ny = -1;
  s.colour_given = {true, true};
}

// Before a colour index 2 to 7 is first used in a picture whose colour
// tables have not given it: its default colour, so that every reader shows
// the same colour for it.
void default_colour(int32_t index) {
  Cgcom& s = cgcom();
  if (index < 2 || index > 7 || s.colour_given[static_cast<std::size_t>(index)]) return;
  CGCTAB(index, std::span<const int32_t>(s.colours).subspan(static_cast<std::size_t>(3 * index), 3), 1);
}

}  // namespace cgm

using namespace cgm;

void CGDRIV(int32_t control) {
  Cgcom& s = cgcom();
  switch (control) {
    case gkernel::kControlBlock:
      CGINTP();
      if (s.failed) {
        s.pending_status = kStatusFailed;
        gkernel::PICBLK().answer() = kReplyFailed;
      }
      break;
    case gkernel::kControlRelease:
      // The kernel ends the metafile with 8.4 / 255 before the release; a
      // metafile left open is ended here so that nothing drawn is lost.
      if (!s.ended) CGBPIC(255);
      break;
    case gkernel::kControlRequest:
      request();
      break;
    default:
      break;
  }
}

void CGBMF(int32_t background_option) {
  Cgcom& s = cgcom();
  s.colours = kDefaultColours;
  if (background_option != 0) {
    for (int k = 0; k < 3; ++k) s.colours[static_cast<std::size_t>(k)] = 255, s.colours[static_cast<std::size_t>(3 + k)] = 0;
  }
  s.max_colour = 255;
  s.count = 0;
  std::string when(40, ' ');
  int32_t length = 0;
  gkernel::G1IDTX(5, when, length);
  const std::string name = "CGM " + when.substr(0, static_cast<std::size_t>(std::clamp<int32_t>(length, 0, 40)));

  CGELEM(0, 1);
  put_string(name);
  CGEEND();
  CGELEM(1, 1);
  ints({1});
  CGEEND();
  CGELEM(1, 2);
  put_string("QELM-F: CGM driver 1994-06");
  CGEEND();
  const bool text = s.mode == kClearText, binary = s.mode == kBinary;
  CGELEM(1, 3);
  if (text) keyword("REAL");
  else ints({1});
  CGEEND();
  CGELEM(1, 4);
  if (text) ints({-32767, 32767});
  else ints({16});
  CGEEND();
  auto real_precision = [&] {
    if (text) {
      CGPUTR(-32767.0f), CGPUTR(32767.0f), ints({5});
    } else if (binary) {
      ints({1, 16, 16});
    } else {
      ints({16, -16, -16, 1});
    }
  };
  CGELEM(1, 5);
  real_precision();
  CGEEND();
  CGELEM(1, 6);
  if (text) ints({-8191, 8191});
  else ints({binary ? 16 : 14});
  CGEEND();
  CGELEM(1, 7);
  ints({text ? 255 : 8});
  CGEEND();
  CGELEM(1, 8);
  ints({text ? 32767 : 16});
  CGEEND();
  // The largest index the driver writes (colour tables stop at 255, larger
  // indices draw in colour 1); readers refuse a larger maximum.
  CGELEM(1, 9);
  ints({s.max_colour});
  CGEEND();
  CGELEM(1, 10);
  CGPUTC(0, 0, 0);
  CGPUTC(255, 255, 255);
  CGEEND();
  CGELEM(1, 11);
  if (text) put_string("DRAWINGPLUS");
  else if (binary) ints({1, -1, 1});
  else put_string("A");
  CGEEND();
  CGELEM(1, 14);
  for (char c : kCharsets) {
    if (text) keyword("STD94");
    else ints({0});
    put_string(std::string_view(&c, 1));
  }
  CGEEND();

  CGELEM(1, 12);
  CGELEM(3, 2);
  real_precision();
  CGEEND();
  CGELEM(2, 4);
  if (text) keyword("ABSOLUTE");
  else ints({0});
  CGEEND();
  if (s.vdc_extent) {
    // LibreOffice fits the extent's width to a 16:9 slide and cuts what
    // lies below it (and draws nothing for an extent left of 0): an
    // extent less wide than that grows to the right, so the drawing keeps
    // its coordinates and its whole height.
    CGELEM(2, 6);
    put_point(0.0f, 0.0f);
    put_point(std::max(s.W, s.H * 16.0f / 9.0f), s.H);
    CGEEND();
  }
  CGELEM(5, 11);
  if (text) keyword("STROKE");
  else ints({2});
  CGEEND();
  s.a_lang = 1;
  CGSATT("ILANGC", s.initial_charset);
  // Only the background and the foreground: LibreOffice keeps the first
  // colour it reads for an index in a picture, so defaults given here for
  // the indices that the picture's own colour table sets would win over
  // that table. The other default colours are given in the picture when
  // it uses one that no table there gave (default_colour).
  CGCTAB(0, s.colours, 2);
  CGELEM(1, 12);
  CGEEND();
}

void CGBPIC(int32_t p) {
  Cgcom& s = cgcom();
  if (s.ended) return;
  end_open_pattern();
  if (s.picture_open) {
    if (s.n > 1) CGPLST();
    CGELEM(0, 5);
    CGEEND();
    s.picture_open = false;
  }
  if (p == 255) {
    CGELEM(0, 2);
    CGEEND();
    flush();
    release_unit(s);
    s.ended = true;
    return;
  }
  reset_picture_state();
  s.pictures += 1;
  std::string name = "PICTURE ";
  if (s.pictures > 999) {
    name += "***";
  } else {
    name += static_cast<char>('0' + s.pictures / 100);
    name += static_cast<char>('0' + s.pictures / 10 % 10);
    name += static_cast<char>('0' + s.pictures % 10);
  }
  CGELEM(0, 3);
  put_string(name);
  CGEEND();
  CGELEM(2, 7);
  CGPUTC(s.background[0], s.background[1], s.background[2]);
  CGEEND();
  if (s.metric) {
    CGELEM(2, 1);
    if (s.mode == kClearText) {
      keyword("METRIC");
      CGPUTR(10.0f);
    } else if (s.mode == kBinary) {
      put16(1);
      put(0x41), put(0x20), put(0), put(0);
    } else {
      ints({1});
      CGPUTR(10.0f);
    }
    CGEEND();
  }
  CGELEM(0, 4);
  CGEEND();
  flush();
  s.picture_open = true;
}

void CGINTP() {
  Cgcom& s = cgcom();
  if (s.ended) return;
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  const Operation op = decode(a.op());
  const int32_t length = block_length();
  switch (op.group) {
    case 4:
      if (op.kind == 6) {
        const float m = operand_real(1) * s.S;
        const float f = s.metric ? 0.3f : 0.003f;
        s.marker_size = m < f / 3.1f ? f : m;
      } else if (op.kind == 7) {
        s.q1 = operand_real(1);
        s.q2 = operand_real(2);
      } else if (op.kind == 8 || op.kind == 9) {
        s.transform.set_viewport_from_block();
      } else if (op.kind == 10 || op.kind == 11) {
        s.transform.set_window_from_block();
        s.transform.compute(s.S, s.S);
      }
      break;
    case 5: {
      ensure_transform(s);
      s.cur_x = s.transform.x(operand_real(1));
      s.cur_y = s.transform.y(operand_real(2));
      if (op.kind <= 2) {
        s.pending_move = 2;
        s.pen_x = s.cur_x, s.pen_y = s.cur_y;
      } else if (op.kind == 3) {
        draw_to(s.cur_x, s.cur_y);
      } else if (op.kind == 5) {
        s.ax = s.cur_x, s.ay = s.cur_y;
      } else if (op.kind == 9) {
        s.bx = s.cur_x, s.by = s.cur_y;
      }
      break;
    }
    case 7:
      if (op.kind == 1) CGTEXT(op.param);
      break;
    case 8:
      switch (op.kind) {
        case 0: marker(op.param); break;
        case 1:
          s.line_type_asked = op.param;
          s.line_type_wanted = line_type_for(op.param);
          break;
        case 2:
          s.line_width = op.param <= 128 ? static_cast<float>(op.param) / 128.0f
                                         : static_cast<float>(op.param - 127) * 0.0625f + 1.0f;
          break;
        case 4: CGBPIC(op.param); break;
        case 8:
        case 9: CGCIRC(op.param); break;
        case 11:
          if (op.param > 0) begin_fill(op.param);
          else end_fill();
          break;
        case 12: s.charset = op.param; break;
        case 13: s.font = op.param + 1; break;
        default: break;
      }
      break;
    case 10:
      if (op.rest == 0) {
        if (s.n > 1) CGPLST();
        flush();
      } else {
        ensure_transform(s);
        s.line_type_asked = 1, s.line_type_wanted = 1, s.colour = 1;
        s.line_width = 1.0f;
      }
      break;
    case 11: {
      const std::span<const int32_t> operands(&a.operand(1), static_cast<std::size_t>(std::max(length - 1, 0)));
      if (op.kind == 0) {
        // A negative index has no colour either: it draws in colour 1.
        const int32_t c = operand_int(1);
        s.colour = c > s.max_colour || c < 0 ? 1 : c;
      } else if (op.kind == 1 && length >= 2) {
        CGCTAB(operand_int(1), operands.subspan(1), (length - 2) / 3);
      } else if (op.kind == 2 && length >= 4) {
        if (operand_int(1) % 256 <= 10) CGPATD(operands, length - 4);
      } else if (op.kind == 6 && length >= 3) {
        CGCELL(operand_int(1), operand_int(2), operands.subspan(2), length - 3);
      }
      break;
    }
    case 12:
      if (op.kind == 1) {
        s.bank = a.op() / 1024;
        s.hatch = (a.op() >> 8) & 3;
      } else if (op.kind == 2) {
        s.line_width = std::max(static_cast<float>(op.param) * 0.1f, 0.1f);
      }
      break;
    default:
      break;
  }
}

void CGSATT(std::string_view name, int32_t value) {
  Cgcom& s = cgcom();
  struct Member {
    std::string_view name;
    int32_t id;
    int32_t Cgcom::*last;
  };
  static constexpr Member kInts[] = {
      {"IPLTYP", 2, &Cgcom::a_pltyp}, {"IPLCOL", 4, &Cgcom::a_plcol}, {"IMKTYP", 6, &Cgcom::a_mktyp},
      {"IMKCOL", 8, &Cgcom::a_mkcol}, {"IFONTC", 10, &Cgcom::a_font}, {"ILANGC", 19, &Cgcom::a_lang},
      {"ITXCOL", 14, &Cgcom::a_txcol}, {"IFAIS", 22, &Cgcom::a_fais},  {"IFACI", 23, &Cgcom::a_faci},
      {"IHTCH", 24, &Cgcom::a_htch},  {"IPATT", 25, &Cgcom::a_patt}};
  if (name == "CLWIDT" || name == "CMARSZ") {
    const bool width = name == "CLWIDT";
    float& last = width ? s.a_lwidt : s.a_marsz;
    const float now = width ? s.line_width : s.marker_size;
    if (std::fabs(last - now) > 0.00001f) {
      CGELEM(5, width ? 3 : 7);
      CGPUTR(now);
      CGEEND();
      last = now;
    }
    return;
  }
  if (name == "IPSIZ") {
    CGELEM(5, 33);
    put_point(0.0f, static_cast<float>(s.pat_ny) * s.ch);
    put_point(static_cast<float>(s.pat_nx) * s.cw, 0.0f);
    CGEEND();
    return;
  }
  for (const Member& m : kInts) {
    if (m.name != name) continue;
    if (s.*m.last == value) return;
    if (m.id == 4 || m.id == 8 || m.id == 14 || m.id == 23) cgm::default_colour(value);
    CGELEM(5, m.id);
    if (m.id == 22) {
      static constexpr std::string_view kStyles[] = {"HOLLOW", "SOLID", "PAT", "HATCH", "EMPTY"};
      if (s.mode == kClearText) keyword(kStyles[static_cast<std::size_t>(std::clamp(value, 1, 5) - 1)]);
      else ints({value - 1});
    } else {
      ints({value});
    }
    CGEEND();
    s.*m.last = value;
    return;
  }
}

}  // namespace gdrivers
