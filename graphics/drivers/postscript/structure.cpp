// PostScript driver: entry and requests, the open, header and prolog, page
// control and trailer, the output writers and the escapes.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <unistd.h>

#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/postscript/state.h"
#include "graphics/kernel/device/device.h"

namespace gdrivers {

namespace postscript {

State& state() {
  static State s;
  return s;
}

namespace {

enum PieceKind { kText, kCreator, kDate, kUser, kMarginX, kMarginY, kMarginYPlusW, kTwenty, kPixelDivisor };
enum PieceWhen { kAlways, kPortrait, kLandscape, kShowpage, kColour, kGrey, kColourRepeated };

struct Piece {
  PieceKind kind;
  PieceWhen when;
  std::string_view text;
};

constexpr Piece kPieces[] = {
#include "graphics/drivers/postscript/prolog_pieces.inc"
};

// The first sixteen colours.
constexpr int32_t kInitialColours[16][3] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},     {0, 255, 0},
                                            {0, 0, 255},     {0, 255, 255}, {255, 0, 255},   {255, 255, 0},
                                            {219, 147, 112}, {35, 107, 142}, {255, 127, 0},  {219, 112, 219},
                                            {204, 127, 50},  {204, 50, 50}, {142, 35, 107},  {165, 42, 42}};

constexpr std::size_t kFileBlock = 64 * 1024;

bool wanted(const State& s, PieceWhen when) {
  switch (when) {
    case kAlways: return true;
    case kPortrait: return !s.landscape;
    case kLandscape: return s.landscape;
    case kShowpage: return s.showpage;
    case kColour:
    case kColourRepeated: return s.colour;
    case kGrey: return !s.colour;
  }
  return false;
}

void identification(int32_t code) {
  std::string text(40, ' ');
  int32_t length = 0;
  gkernel::G1IDTX(code, text, length);
  PSSTR(text.substr(0, static_cast<std::size_t>(std::clamp<int32_t>(length, 0, 40))));
}

std::string respelled(std::string_view text, char colour) {
  std::string t(text);
  for (std::string_view from : {"ncr", "lsr"}) {
    for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 3)) t[at + 2] = colour;
  }
  return t;
}

int32_t points_of_mm(double mm) { return static_cast<int32_t>(mm / 25.4 * 72.0 + 0.5); }

void request_capabilities(const State& s) {
  std::array<int32_t, 24> ints = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 20, 1, 3, 0, 255, 1, 2, 5, 0, 1, 0};
  ints[16] = s.colour ? 0 : 1;
  reply_capabilities(ints, s.reals);
}

}  // namespace

// Pending path, arc path or pixel block written out.
void finish_pending() {
  State& s = state();
  if (s.path_n >= 2) {
    PSPATH(1);
  } else if (s.arc_open) {
    PSSTR("QlE^");
    s.arc_open = false;
    s.pen = 2;
  } else if (s.pixel_open) {
    PSSTR("PxE^");
    s.pixel_open = false;
  }
}

void open() {
  State& s = state();
  const int32_t divisor_option = option(5);
  s = State{};
  s.out.reset(open_descriptor(127));
  // A plot file runs to megabytes: its 300-character lines go out in large
  // blocks, written at every flush of the driver (page, picture and file end).
  // Standard output keeps its order with the messages written beside it.
  if (s.out.descriptor() > 1) s.out.set_block(kFileBlock);
  open_result(1) = 0;
  open_result(2) = 0;
  open_result(3) = 683;
  s.showpage = option(2) != 1;
  s.colour = option(3) == 1;
  const int32_t paper = option(4) >= 0 && option(4) <= 3 ? option(4) : 0;
  s.landscape = paper == 0 || paper == 2;
  s.pixel = divisor_option > 0 ? 300.0f / static_cast<float>(divisor_option) : 2.0f;
  for (int i = 0; i < 16; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.red[k] = kInitialColours[i][0];
    s.green[k] = kInitialColours[i][1];
    s.blue[k] = kInitialColours[i][2];
    s.grey[k] = 30 * s.red[k] + 59 * s.green[k] + 11 * s.blue[k];
  }
  // Margins and paper held to sizes a page can have.
  s.margin_x = option(8) > 0 ? points_of_mm(std::min(option(8), 100000)) : 20;
  s.margin_y = option(9) > 0 ? points_of_mm(std::min(option(9), 100000)) : 25;
  double px = 297, py = 210;
  if (option(6) > 0 && option(7) > 0) {
    px = std::min(option(6), 100000), py = std::min(option(7), 100000);
  } else if (paper == 1) {
    px = 210, py = 297;
  } else if (paper == 2) {
    px = 420, py = 297;
  } else if (paper == 3) {
    px = 297, py = 420;
  }
  const auto p = static_cast<int32_t>(px / 25.4 * 72.0), q = static_cast<int32_t>(py / 25.4 * 72.0);
  if (s.landscape) {
    s.width = p - 2 * s.margin_y, s.height = q - 2 * s.margin_x;
  } else {
    s.width = p - 2 * s.margin_x, s.height = q - 2 * s.margin_y;
  }
  // A page smaller than its margins would give no drawing area at all.
  s.width = std::max(s.width, 1);
  s.height = std::max(s.height, 1);
  const int32_t side = std::min(s.width, s.height);
  s.k = static_cast<float>(std::lround(static_cast<double>(side) * 300.0 / 72.0));
  const auto fs = static_cast<float>(side);
  s.reals = {static_cast<float>(s.width) / fs, static_cast<float>(s.height) / fs, 10000.0f,
             s.k / 300.0f * 0.0254f, s.pixel / (s.k + 0.1f), 5.0f};
  s.x_min = s.y_min = 10.0 * s.k;
  s.x_max = s.y_max = 0.0;
  s.precision = std::min(argument(2) & 255, 11);
  PSHEAD();
  PSPAGE(-1);
}

namespace {

// The file on disk as the release would finish it now (the page ended, the
// trailer written), the output then set back over that ending, so that the
// plot goes on where it was and the next page or the release writes over
// it. Not while an image is open (its end changes the state) nor on an
// output that cannot be set back (a pipe).
void show_finished() {
  State& s = state();
  if (s.image_open || s.out.failed()) return;
  const int fd = s.out.descriptor();
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return;
  const int32_t line_length = s.line_length;
  PSPAGE(255);
  if (::lseek(fd, at, SEEK_SET) < 0) return;
  s.line_length = line_length;
}

}  // namespace

void request() {
  State& s = state();
  switch (request_number()) {
    case 0: open(); break;
    case 1: request_capabilities(s); break;
    case 3: answer_status(s.pending_status); break;
    case 7:
      // Flush: the pictures so far are on disk as a finished file.
      finish_pending();
      s.pen = 2;
      PSFLSH();
      show_finished();
      break;
    case 9: PSESC(); break;
    default: break;
  }
}

}  // namespace postscript

using postscript::State;
using postscript::state;

void PSCHAR(int32_t code) {
  State& s = state();
  s.out.put(code);
  s.line_length += 1;
}

void PSSTR(std::string_view text) {
  State& s = state();
  put_marked_text(text, s.out, s.line_length);
}

namespace {

// A number's characters gathered first (at most a sign, 20 digits, a point
// and 3 decimals) and put in one go with the space after it, as PSCHAR
// puts each.
struct NumberText {
  std::array<char, 32> text{};
  std::size_t n = 0;
  void operator()(char c) { text[n++] = c; }
  void put() const {
    State& s = state();
    for (std::size_t k = 0; k < n; ++k) s.out.put(text[k]);
    s.out.put(' ');
    s.line_length += static_cast<int32_t>(n) + 1;
  }
};

}  // namespace

void PSINT(int64_t value) {
  // Every digit is written: a coordinate far outside the page must not turn
  // into a plausible smaller number.
  NumberText t;
  put_integer(value, t);
  t.put();
}

void PSREAL(double value, int32_t decimals) {
  NumberText t;
  put_decimal(value, std::clamp(decimals, 1, 3), t);
  t.put();
}

void PSHEX(int32_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  PSCHAR(kHex[(value >> 4) & 15]);
  PSCHAR(kHex[value & 15]);
}

void PSNEWL(int32_t limit) {
  if (state().line_length > limit) PSSTR("^");
}

void PSFLSH() { state().out.flush(); }

void PSHEAD() {
  State& s = state();
  const std::size_t count = std::size(postscript::kPieces);
  for (std::size_t i = 0; i < count; ++i) {
    const postscript::Piece& p = postscript::kPieces[i];
    if (!postscript::wanted(s, p.when)) continue;
    switch (p.kind) {
      case postscript::kText:
        if (p.when == postscript::kColourRepeated) {
          // The three pieces of one colour's unpacking, once per colour.
          std::size_t last = i;
          while (last + 1 < count && postscript::kPieces[last + 1].when == postscript::kColourRepeated) ++last;
          for (char colour : {'r', 'g', 'b'})
            for (std::size_t j = i; j <= last; ++j) PSSTR(postscript::respelled(postscript::kPieces[j].text, colour));
          i = last;
        } else {
          PSSTR(p.text);
        }
        break;
      case postscript::kCreator: postscript::identification(1); break;
      case postscript::kDate: postscript::identification(5); break;
      case postscript::kUser: postscript::identification(2); break;
      case postscript::kMarginX: PSINT(s.margin_x); break;
      case postscript::kMarginY: PSINT(s.margin_y); break;
      case postscript::kMarginYPlusW: PSINT(s.margin_y + s.width); break;
      case postscript::kTwenty: PSINT(20); break;
      case postscript::kPixelDivisor: PSINT(static_cast<int64_t>(300.0f / s.pixel + 0.5f)); break;
    }
  }
}

void PSPAGE(int32_t n) {
  State& s = state();
  if (n < 0) {
    s.pages = 0;
  } else {
    PSIEND();  // an image left open is closed inside its page
    PSSTR("^PgEnd^");
    if (n == 255) {
      PSSTR("%%Trailer^Ql$End Ql$Ps restore^%%BoundingBox: ");
      if (s.x_max < s.x_min || s.y_max < s.y_min) {
        // Nothing drawn: an empty box, never corners the wrong way round.
        for (int k = 0; k < 4; ++k) PSINT(0);
      } else {
        auto pt = [](double v) { return static_cast<int64_t>(safe_real(v * 0.24)); };
        if (s.landscape) {
          PSINT(s.margin_x + pt(s.y_min));
          PSINT(s.margin_y + s.width - pt(s.x_max));
          PSINT(s.margin_x + pt(s.y_max) + 1);
          PSINT(s.margin_y + s.width - pt(s.x_min) + 1);
        } else {
          PSINT(s.margin_x + pt(s.x_min));
          PSINT(s.margin_y + pt(s.y_min));
          PSINT(s.margin_x + pt(s.x_max) + 1);
          PSINT(s.margin_y + pt(s.y_max) + 1);
        }
      }
      PSSTR("^%%Pages: ");
      PSINT(s.pages);
      PSSTR("^");
      PSFLSH();
      // The trailer ends the file: an ending written before (a flush's)
      // that was longer goes.
      if (!s.out.failed())
        if (const off_t end = ::lseek(s.out.descriptor(), 0, SEEK_CUR); end >= 0)
          static_cast<void>(::ftruncate(s.out.descriptor(), end));
      return;
    }
  }
  s.pages += 1;
  PSSTR("%%Page: ? ");
  PSINT(s.pages);
  PSSTR("^PgSta^");
  PSCHAR('0' + s.line_cap);
  PSSTR(" SlC ");
  PSCHAR('0' + s.line_join);
  PSSTR(" SlJ ");
  PSREAL(s.miter, 3);
  PSSTR("SmL^");
  s.colour_cur = -1;
  s.type_cur = 999;
  s.width_cur = -1.0f;
  s.dash_cur = -1.0f;
  s.pattern_defined.fill(false);
  s.font_defined.fill(false);
  PSFLSH();
}

void PSESC() {
  State& s = state();
  s.pending_status = 0;
  postscript::finish_pending();
  const int32_t n = status_word();
  if (n == 2335 && argument(1) >= 1) {
    s.line_cap = std::clamp(gkernel::PICBLK().integer(1), 0, 2);
    PSINT(s.line_cap);
    PSSTR("SlC^");
  } else if (n == 2336 && argument(1) >= 1) {
    s.line_join = std::clamp(gkernel::PICBLK().integer(1), 0, 2);
    PSINT(s.line_join);
    PSSTR("SlJ^");
    if (argument(3) >= 1) {
      const float m = gkernel::PICBLK().real(1);
      s.miter = std::isfinite(m) ? std::clamp(m, 1.0f, 1000.0f) : 2.613f;
      PSREAL(s.miter, 3);
      PSSTR("SmL");
    }
  }
}

void PSDRIV(int32_t control) {
  State& s = state();
  if (control == gkernel::kControlBlock) {
    if (gkernel::PICBLK().op() == 0) return;  // the presence probe
    PSBODY();
    report_output_failure(s.out, s.pending_status, true);
  } else if (control == gkernel::kControlRequest) {
    postscript::request();
    report_output_failure(s.out, s.pending_status, false);
  }
}

}  // namespace gdrivers
