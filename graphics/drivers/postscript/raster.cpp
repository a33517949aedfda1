// PostScript driver: user fill patterns, images and pixel rows, written as
// run-length packed hexadecimal strings for the prolog's UnP.

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/postscript/state.h"

namespace gdrivers {

using postscript::extend;
using postscript::finish_pending;
using postscript::State;
using postscript::state;

namespace {

std::size_t colour_index(int32_t v) { return static_cast<std::size_t>(v < 0 || v > 255 ? 1 : v); }

// One packed byte as two hexadecimal digits.
void emit(int32_t byte, int64_t& bytes) {
  PSHEX(byte);
  ++bytes;
}

// Grey output: a value, then 128 + n for n repeats of it (at most 127 a byte).
int64_t pack_grey(const int32_t* values, int32_t count) {
  const State& s = state();
  int64_t bytes = 0;
  int32_t previous = -1, run = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t g = s.grey[colour_index(values[i])] / 200;
    if (g == previous) {
      if (run == 127) {
        emit(128 + 127, bytes);
        PSNEWL(70);
        run = 1;
      } else {
        ++run;
      }
      continue;
    }
    if (run > 0) {
      emit(128 + run, bytes);
      PSNEWL(70);
      run = 0;
    }
    emit(g, bytes);
    PSNEWL(70);
    previous = g;
  }
  if (run > 0) {
    emit(128 + run, bytes);
    PSNEWL(70);
  }
  return bytes;
}

// Colour output: per dot red, green and blue in turn; a component that
// keeps its value over k dots from here is written once as 128 + k.
int64_t pack_colour(const int32_t* values, int32_t count) {
  const State& s = state();
  const std::array<const std::array<int32_t, 256>*, 3> table = {&s.red, &s.green, &s.blue};
  auto component = [&](int32_t dot, int c) { return (*table[static_cast<std::size_t>(c)])[colour_index(values[dot])] / 2; };
  int64_t bytes = 0;
  int32_t previous[3] = {-1, -1, -1}, left[3] = {0, 0, 0};
  for (int32_t i = 0; i < count; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (left[c] > 0) {
        --left[c];
        continue;
      }
      const int32_t v = component(i, c);
      if (v == previous[c]) {
        int32_t k = 1;
        while (k < 127 && i + k < count && component(i + k, c) == v) ++k;
        emit(128 + k, bytes);
        left[c] = k - 1;
      } else {
        emit(v, bytes);
        previous[c] = v;
      }
    }
    PSNEWL(70);
  }
  return bytes;
}

int64_t pack(const int32_t* values, int32_t count) {
  return state().colour ? pack_colour(values, count) : pack_grey(values, count);
}

// Part of the open image's row; a full row is drawn and the next begins.
void image_row(const int32_t* values, int32_t count) {
  State& s = state();
  while (count > 0) {
    if (s.row_dots == 0) PSSTR("<");
    const int32_t take = std::min(count, s.row_width - s.row_dots);
    pack(values, take);
    s.row_dots += take;
    values += take;
    count -= take;
    if (s.row_dots == s.row_width) {
      PSSTR("> PhP^");
      s.row_dots = 0;
    }
  }
}

}  // namespace

void PSPATN(int32_t x, int32_t y, const int32_t* values, int32_t count) {
  State& s = state();
  if (x < 0) {
    if (y < 1 || y > 5) return;
    const State::UserPattern& u = s.user[static_cast<std::size_t>(y - 1)];
    PSCHAR('0' + y - 1);
    PSSTR(" <");
    pack(u.values.data(), u.nx * u.ny);
    PSSTR("> ");
    PSINT(u.nx * u.ny);
    PSSTR("UdP^");
    return;
  }
  if (count <= 0) return;
  if (s.image_open) {
    image_row(values, count);
    return;
  }
  if (!s.pixel_open) {
    finish_pending();
    PSSTR("PsS^");
    s.pixel_open = true;
    s.block_bytes = 0;
  } else if (s.block_bytes > 10000) {
    PSSTR("PxE PsS^");
    s.block_bytes = 0;
  }
  const double r = s.pixel;
  PSREAL(x * r, 1);
  PSREAL(y * r, 1);
  PSSTR("<");
  s.block_bytes += pack(values, count);
  PSSTR("> ");
  PSINT(count);
  PSSTR("PxW^");
  extend(x * r, y * r);
  extend((x + static_cast<double>(count)) * r, (y + 1.0) * r);
  s.pen = 2;
}

void PSUPAT() {
  State& s = state();
  const int32_t word = operand_int(1);
  const int32_t number = word & 255;
  // Numbers 0 to 2 would name solid and hollow fills: no pattern to store.
  if (number < 3 || number > 7) return;
  State::UserPattern& u = s.user[static_cast<std::size_t>(number - 3)];
  if (s.pattern_open != number) {
    // A size below one dot would give cells of no width.
    u.nx = std::clamp(operand_int(2), 1, 1024);
    u.ny = std::clamp(operand_int(3), 1, 1024 / u.nx);
    u.stored = 0;
    u.values.fill(0);
    s.pattern_defined[static_cast<std::size_t>(number - 3)] = false;
  }
  for (int32_t k = 4; k < block_length() && u.stored < 1024; ++k) {
    const int32_t v = operand_int(k);
    u.values[static_cast<std::size_t>(u.stored++)] = v > 255 || v < 0 ? 1 : v;
  }
  s.pattern_open = (word >> 8) != 0 ? number : -1;
}

void PSIMAG() {
  State& s = state();
  finish_pending();
  if (s.image_open) PSIEND();
  const int32_t x = operand_int(1), y = operand_int(2), nx = operand_int(3), ny = operand_int(4);
  if (nx <= 0 || ny <= 0) return;
  // Dots of no size would make the image's matrix singular.
  const double r = s.pixel;
  const double w = std::max(operand_int(5), 1) * r, h = std::max(operand_int(6), 1) * r;
  PSREAL(nx * w, 3);
  PSREAL(h, 3);
  PSINT(static_cast<int64_t>(safe_real(x * r + 0.5)));
  PSINT(static_cast<int64_t>(safe_real(y * r + ny * h - h + 0.5)));
  PSINT(nx);
  PSSTR("PhS^");
  s.image_open = true;
  s.row_dots = 0;
  s.row_width = nx;
  extend(x * r, y * r);
  extend(x * r + nx * w, y * r + ny * h);
}

void PSIEND() {
  State& s = state();
  if (!s.image_open) return;
  // A row left short is filled with colour 0, so that the string holds the
  // whole row the prolog reads.
  if (s.row_dots > 0) {
    const std::vector<int32_t> rest(static_cast<std::size_t>(s.row_width - s.row_dots), 0);
    image_row(rest.data(), static_cast<int32_t>(rest.size()));
  }
  PSSTR("PxE^");
  s.image_open = false;
  s.pen = 2;
}

}  // namespace gdrivers
