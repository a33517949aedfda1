// SVG driver: entry and requests, the open and the own output files, the
// character writers, the document head and end, groups and the closing of
// the one element that may be open.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "graphics/drivers/svg/state.h"
#include "graphics/drivers/svg/svg.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"

namespace gdrivers {

namespace svg {

State& state() {
  static State s;
  return s;
}

namespace {

constexpr std::array<std::array<int32_t, 3>, 16> kDefaultColours = {{{255, 255, 255}, {0, 0, 0},       {255, 0, 0},
                                                                     {0, 255, 0},     {0, 0, 255},     {0, 255, 255},
                                                                     {255, 0, 255},   {255, 255, 0},   {219, 147, 112},
                                                                     {35, 107, 142},  {255, 127, 0},   {219, 112, 219},
                                                                     {204, 127, 50},  {204, 50, 50},   {142, 35, 107},
                                                                     {165, 42, 42}}};

constexpr std::array<int32_t, 24> kCapabilities = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0,
                                                   33, 20, 1, 4, 0, 255, 1, 2, 0, 0, 0, 0};

// Puts one character code and counts it on the line.
void put_code(int32_t code) {
  State& s = state();
  s.out.put(code);
  s.line_length += 1;
}


// Opens an own file; a file that cannot be opened fails the output at once.
void open_own_file(const std::string& name) {
  State& s = state();
  const int32_t fd = gkernel::NITTTY(95, name);
  s.file_name = name;
  s.used_names.insert(name);
  s.out.reset(fd);
  if (fd < 0) {
    s.pending_status = kStatusFailed;
    s.out.reset(-1);
  }
}

// The name of the next own file: the last character before ".svg" stepped
// through 0-9, A-Z, a-z and back to 0.
std::string next_name(const std::string& name) {
  std::string next = name;
  const int32_t length = gkernel::G1LENB(next);
  const int32_t p = length - 5;
  if (p < 0) return next;
  int32_t c = static_cast<unsigned char>(next[static_cast<std::size_t>(p)]) + 1;
  if (c > 'z') c = '0';
  else if (c > 'Z' && c < 'a') c = 'a';
  else if (c > '9' && c < 'A') c = 'A';
  // A stepped "/" would put the file into a directory of the name before.
  if (c == '/') c = '0';
  next[static_cast<std::size_t>(p)] = static_cast<char>(c);
  return next;
}

// Moves the output on to the next own file; a name this open has already
// written (the stepping has come round) is refused: the rest is lost, and
// said so, rather than written over a document of this output.
void step_own_file() {
  State& s = state();
  if (s.out.descriptor() >= 0) base::FDCLOS(s.out.descriptor());
  const std::string next = next_name(s.file_name);
  if (s.used_names.count(next) != 0) {
    base::MSGPUT("SVG output: no further file name after");
    base::MSGPUT(s.file_name);
    base::MSGPUT("The next document would replace an earlier one of this plot; it is not written.");
    base::MSGUSE(2);
    s.out.reset(-1);
    s.pending_status = kStatusFailed;
    return;
  }
  open_own_file(next);
}

// The title: markup characters as references, control characters other
// than tab and line feed dropped, "^" a line end.
void put_title(const std::string& title) {
  const int32_t length = gkernel::G1LENB(title);
  for (int32_t i = 0; i < length; ++i) {
    const int32_t k = static_cast<unsigned char>(title[static_cast<std::size_t>(i)]);
    if (k == '^') {
      SVPUTS("^");
    } else if (k >= 128 || k == '&' || k == '<' || k == '>' || k == '"') {
      SVPUTE(k);
    } else if (k >= 32 && k != 127) {
      put_code(gkernel::CHRTAB[k]);
    } else if (k == 9 || k == 10) {
      put_code(gkernel::CHRTAB[k]);
      if (k == 10) state().line_length = 0;
    }
  }
}

void write_head() {
  State& s = state();
  SVPUTS("<?xml version=\"1.0\" standalone=\"no\"?>^");
  SVPUTS("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"^  ");
  SVPUTS("\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">^");
  SVPUTS("<svg width=\"");
  SVPUTI(s.page_width);
  SVPUTS("mm\" height=\"");
  SVPUTI(s.page_height);
  SVPUTS("mm\" version=\"1.1\"^");
  SVPUTS("     viewBox=\"0 0 ");
  SVPUTI(s.extent_x, true);
  SVPUTI(s.extent_height);
  SVPUTS("\" preserveAspectRatio=\"none\"^");
  SVPUTS("     xmlns=\"http://www.w3.org/2000/svg\">^");
  SVPUTS("<title>");
  put_title(s.title);
  SVPUTS("</title>^");
  if (s.background >= 0) {
    SVPUTS("<rect x=\"0\" y=\"0\" width=\"");
    SVPUTI(s.extent_x);
    SVPUTS("\" height=\"");
    SVPUTI(s.extent_height);
    SVPUTS("\" fill=");
    SVPUTC(s.background);
    SVPUTS(" />^");
  }
}

void open() {
  State& s = state();
  // An own file still open from an open without a release is closed first.
  if (s.own_file && s.out.descriptor() >= 0) base::FDCLOS(s.out.descriptor());
  s = State{};
  const int32_t descriptor = std::max(option(1) > 0 ? option(1) : 1, status_word() % 128);
  s.out.reset(descriptor);
  std::array<int32_t, 1> none{};
  std::array<int32_t, 2> lengths{};
  std::array<std::string, 2> names = {std::string(255, ' '), std::string(255, ' ')};
  gkernel::G1INST(none, 0, none, 0, lengths, names, 2);
  auto name = [&](int i) {
    const auto length = static_cast<std::size_t>(std::clamp<int32_t>(lengths[static_cast<std::size_t>(i)], 0, 255));
    const std::string& n = names[static_cast<std::size_t>(i)];
    return n.substr(0, std::min<std::size_t>(length, static_cast<std::size_t>(gkernel::G1LENB(n))));
  };
  const std::string name1 = name(0), name2 = name(1);
  if (descriptor == 1 && !name1.empty()) {
    s.own_file = true;
    open_own_file(name1 + ".svg");
  }
  s.title = name2.empty() ? "QELM-F SVG" : name2;
  s.charset = std::min(argument(2) & 255, 11);
  s.background = option(2);
  for (std::size_t i = 0; i < kDefaultColours.size(); ++i) s.SVCTAB[i] = kDefaultColours[i];
  open_result(1) = 0;
  open_result(2) = 0;
  open_result(3) = 33;
  // Page size held to what a document can have.
  if (option(6) > 0 && option(7) > 0) {
    s.page_width = std::min(option(6), 100000);
    s.page_height = std::min(option(7), 100000);
  }
  const double side = std::min(s.page_width, s.page_height);
  s.aspect_x = s.page_width / side;
  s.aspect_y = s.page_height / side;
  s.extent_x = trunc_int(s.aspect_x * kUnits + 0.5);
  s.extent_height = trunc_int(s.aspect_y * kUnits + 0.5);
  s.units_mm = kUnits / side;
  s.tile = (option(5) != 0 ? std::clamp(option(5), -100000, 100000) * 0.1 : 2.5) * s.units_mm;
  s.base_width = 0.2 * s.units_mm;
  s.dash_unit = 2.0 * s.units_mm;
  s.width_req = s.base_width;
  s.marker_size = 3.0 * s.units_mm;
  s.reals = {static_cast<float>(s.aspect_x), static_cast<float>(s.aspect_y), 10000.0f,
             static_cast<float>(0.001 * side), static_cast<float>(s.tile * 0.125 / kUnits), 50.0f};
  SVBDOC(-1);
  s.new_document = true;
}

void escape() {
  State& s = state();
  SVFINI();
  const int32_t n = status_word();
  if (n == 2335 && argument(1) > 0) {
    s.line_cap = std::clamp(gkernel::PICBLK().integer(1), 0, 2);
  } else if (n == 2336 && argument(1) > 0) {
    s.line_join = std::clamp(gkernel::PICBLK().integer(1), 0, 2);
    if (argument(3) > 0) {
      const float m = gkernel::PICBLK().real(1);
      s.miter = std::isfinite(m) ? std::clamp(static_cast<double>(m), 1.0, 1000.0) : 4.0;
    }
  }
}

void text_measure() {
  double f = 1.0;
  SVTEXT(-1, f);
  for (int k = 1; k <= 2; ++k) {
    const double v = safe_real(gkernel::word_real(argument(k))) * f;
    argument(k) = gkernel::real_word(static_cast<float>(v));
  }
}

void request() {
  State& s = state();
  switch (request_number()) {
    case 0:
    case 11: open(); break;
    case 1: reply_capabilities(kCapabilities, s.reals); break;
    case 3: answer_status(s.pending_status); break;
    case 7:
      SVFINI();
      s.pen = 2;
      s.out.flush();
      break;
    case 9:
      // The escape clears a warning, never a failed output: the failure
      // check after the request sets it again.
      s.pending_status = 0;
      escape();
      break;
    case 10: text_measure(); break;
    default: break;
  }
}

}  // namespace

void put_char(char c) { put_code(gkernel::CHRTAB[static_cast<unsigned char>(c) & 127]); }

void put_width(double width) {
  if (width >= 0.05) SVPUTR(width, 1);
  else SVPUTR(std::max(width, 0.001), 3);
}

void newline_past(int32_t limit) {
  if (state().line_length > limit) SVPUTS("^");
}

void close_open_element() {
  State& s = state();
  if (s.element_open || s.open_path) {
    if (s.path_state == 10) {
      // A fill area of fewer than two points: empty path data, so the
      // element still ends well formed.
      SVPUTS(" d=\"M");
      SVPUTI(s.n == 1 ? s.px[0] : 0, true);
      SVPUTI(s.n == 1 ? doc_y(s.py[0]) : 0);
    }
    SVPUTS("\" />^");
    s.open_path = false;
    s.element_open = false;
    s.element_points = 0;
  } else if (s.open_text) {
    SVPUTS("</tspan>^</text>^</g>^");
    s.open_text = false;
  }
  s.n = 0;
  s.path_state = 0;
}

void group(int32_t n) {
  State& s = state();
  if (n > 0) {
    if (s.new_document) {
      SVBDOC(1);
      s.new_document = false;
    }
    if (!s.transform.computed) compute_transform();
    s.type_req = s.type_cur = 1;
    s.width_req = s.width_cur = s.base_width;
    s.dash_req = s.dash_cur = 1.0;
    s.colour_req = s.colour_cur = 1;
    s.path_state = 0;
    s.element_points = 0;
    // An id is an XML name, unique in its document: the group number after
    // a letter, and for a group drawn again in the same document its
    // occurrence after a hyphen.
    const int32_t use = ++s.group_uses[n];
    SVPUTS("<g id=\"g");
    SVPUTI(n);
    if (use > 1) {
      SVPUTS("-");
      SVPUTI(use);
    }
    SVPUTS("\" stroke-width=\"");
    SVPUTR(s.base_width, 1);
    SVPUTS("\">^");
    s.groups += 1;
  } else {
    SVFINI();
    // An end without a begin would leave a stray end tag.
    if (s.groups > 0) {
      SVPUTS("</g>^");
      s.groups -= 1;
    }
    s.out.flush();
  }
}

}  // namespace svg

using svg::State;
using svg::state;

void SVPUTS(std::string_view text) {
  State& s = state();
  put_marked_text(text, s.out, s.line_length);
}

void SVPUTI(int64_t value, bool blank) {
  // Every digit is written: a coordinate far outside the page must not turn
  // into a plausible smaller number.
  put_integer(value, [](char c) { svg::put_char(c); });
  if (blank) svg::put_char(' ');
}

void SVPUTR(double value, int32_t decimals) {
  put_decimal(value, decimals, [](char c) { svg::put_char(c); });
}

void SVPUTC(int32_t colour) { svg::put_colour(colour, true); }

void svg::put_colour(int32_t colour, bool closing) {
  static constexpr char kHex[] = "0123456789abcdef";
  // An index outside the table is colour 1.
  const std::size_t c = colour >= 0 && colour <= 255 ? static_cast<std::size_t>(colour) : 1;
  svg::put_char('"');
  svg::put_char('#');
  for (int32_t v : state().SVCTAB[c]) {
    svg::put_char(kHex[(v >> 4) & 15]);
    svg::put_char(kHex[v & 15]);
  }
  if (closing) svg::put_char('"');
}

void SVPUTE(int32_t code) {
  svg::put_char('&');
  svg::put_char('#');
  SVPUTI(code);
  svg::put_char(';');
}

void SVFINI() {
  State& s = state();
  if (s.n > 1) {
    SVPATH(1);
    s.path_state = 0;
  } else {
    svg::close_open_element();
  }
}

void SVBDOC(int32_t n) {
  State& s = state();
  if (n < 0) {
    s.documents = 0;
    return;
  }
  s.documents += 1;
  if (s.document_open) {
    SVFINI();
    for (; s.groups > 0; --s.groups) SVPUTS("</g>^");
    SVPUTS("^</svg>^");
    s.out.flush();
    s.document_open = false;
  }
  if (n == 255) {
    if (s.own_file && s.out.descriptor() >= 0) base::FDCLOS(s.out.descriptor());
    s.own_file = false;
    s.finished = true;
    return;
  }
  if (s.documents > 1 && s.own_file) svg::step_own_file();
  svg::write_head();
  s.out.flush();
  SVPUTS("^");
  s.colour_cur = -1;
  s.type_cur = 999;
  s.width_cur = -1.0;
  s.dash_cur = -1.0;
  s.defined.clear();
  s.group_uses.clear();
  s.document_open = true;
}

void SVDRIV(int32_t control) {
  State& s = state();
  if (control == gkernel::kControlBlock) {
    if (gkernel::PICBLK().op() == 0) return;  // the presence probe
    if (!s.finished) SVINTP();
    report_output_failure(s.out, s.pending_status, true);
  } else if (control == gkernel::kControlRequest) {
    svg::request();
    report_output_failure(s.out, s.pending_status, false);
  }
}

}  // namespace gdrivers
