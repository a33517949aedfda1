// Attributes, inquiries and text helpers.

#include "graphics/kernel/attrib/attrib.h"

#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

// The raw index is stored before the device is looked at, so DATATR still reports 9 when a device
// without colour is sent the intensity of another entry. Bit 0 of the capability decides whether
// the index itself or an intensity goes out.
void COTIND(int32_t index) {
  if (!G1ENTR(routine::COTIND)) return;
  set_argument(1);
  G1RANG(index, 0, 32767);
  attributeState().colour = index;
  if (current_capability() & 1) {
    G1EMTV(11, 0, &index, 1);
  } else {
    // The fallback covers indices 0 to 7 only; a higher one borrows entry 1, so COTIND(9) sends
    // intensity[1].
    const int32_t i = index > 7 ? 1 : index;
    G1EMTN(8, 3, currentDevice().intensity[static_cast<std::size_t>(i)]);
  }
}

void LINWID(float width) {
  if (!G1ENTR(routine::LINWID)) return;
  // Adding 0.5 before the cast rounds to the nearest tenth: 1.5 gives 15, and 25.6 gives 256,
  // which the range check then refuses.
  const auto code = static_cast<int32_t>(width * 10.0f + 0.5f);
  set_argument(1);
  G1RANG(code, 0, 255);
  attributeState().line_width = code;
  G1EMTN(12, 2, code);
}

void MSIZE(float size) {
  if (!G1ENTR(routine::MSIZE)) return;
  // The sign test comes before the store, so a refused size leaves the earlier one for DATMAR to
  // return.
  if (size < 0.0f) {
    set_argument(1);
    G1ERR(112, -1);
    return;
  }
  AttributeState& at = attributeState();
  at.marker_size = size;
  at.marker_changed = true;
}

void CSIZES(float width, float height) {
  if (!G1ENTR(routine::CSIZES)) return;
  AttributeState& at = attributeState();
  at.char_width = width;
  at.char_height = height;
  at.explicit_size = true;
}

namespace {
// Stores the angle together with its sine and cosine, so the three agree whichever of CROTA and
// CROTAD set them. DATCHR hands out all three.
void set_angle(float radians) {
  AttributeState& at = attributeState();
  at.char_angle = radians;
  at.char_sin = std::sin(radians);
  at.char_cos = std::cos(radians);
}
}  // namespace

void CROTA(float angle) {
  if (!G1ENTR(routine::CROTA)) return;
  set_angle(angle);
}

void CROTAD(float degrees) {
  if (!G1ENTR(routine::CROTAD)) return;
  // The factor is pi / 180; 90 degrees is kept as about 1.5708, so DATCHR reports radians after
  // either call.
  set_angle(degrees * 0.017453292f);
}

void CJUST(float horizontal, float vertical) {
  if (!G1ENTR(routine::CJUST)) return;
  AttributeState& at = attributeState();
  at.just_h = horizontal;
  at.just_v = vertical;
  at.just_flag = 1;
}

void CFONT(int32_t font) {
  if (!G1ENTR(routine::CFONT)) return;
  set_argument(1);
  G1RANG(font, 0, 127);
  AttributeState& at = attributeState();
  at.font = font;
  // Fonts above 7 are kept in full in font but become 0 in font_low: font 9 gives 9 and 0, font 7
  // gives 7 and 7.
  at.font_low = font > 7 ? 0 : font;
  at.font_flag = 1;
}

void CESCAP(int32_t code) {
  if (!G1ENTR(routine::CESCAP)) return;
  set_argument(1);
  // The 32 to 127 range keeps the character within one byte, which DATCHR needs when it packs it
  // below three blanks.
  attributeState().escape = G1RANG(code, 32, 127);
}

void SOFCHA(int32_t on) {
  if (!G1ENTR(routine::SOFCHA)) return;
  set_argument(1);
  attributeState().software_chars = G1RANG(on, 0, 1);
}

void SELDWI(int32_t window) {
  if (!G1ENTR(routine::SELDWI)) return;
  // The request goes out first and the status is read afterwards; the window is recorded only on
  // status 0, so a refusal keeps the previous device_window.
  G1EMTN(2, 3, window);
  const int32_t status = device_status();
  if (status == 0) {
    currentDevice().device_window = window;
    return;
  }
  set_argument(1);
  G1ERR(status, window);
}

void DATATR(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m) {
  if (!G1ENTR(routine::DATATR)) return;
  set_argument(2);
  G1RANG(n, 0, 10000);
  set_argument(4);
  G1RANG(m, 0, 10000);
  const AttributeState& at = attributeState();
  // Only the last integer comes from the state; the first four are constants.
  const int32_t iv[5] = {0, 0, 0, 1, at.colour};
  // Undoes the scaling of LINWID: a stored code of 3 is returned as 0.3.
  const float rv[2] = {0.5f, static_cast<float>(at.line_width) / 10.0f};
  // The smallest of the requested count, the values available and the span size ends the copy.
  // Elements past that keep their old contents.
  for (int32_t k = 0; k < n && k < 5 && k < static_cast<int32_t>(ints.size()); ++k) ints[static_cast<std::size_t>(k)] = iv[k];
  for (int32_t k = 0; k < m && k < 2 && k < static_cast<int32_t>(reals.size()); ++k) reals[static_cast<std::size_t>(k)] = rv[k];
}

void DATCIR(int32_t& i, float& r) {
  if (!G1ENTR(routine::DATCIR)) return;
  i = 1;
  r = 0.0f;
}

void DATCHR(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m) {
  if (!G1ENTR(routine::DATCHR)) return;
  set_argument(2);
  G1RANG(n, 0, 10000);
  set_argument(4);
  G1RANG(m, 0, 10000);
  const AttributeState& at = attributeState();
  // The escape character as a four-character text word: the character in
  // the first (lowest) byte, then three blanks.
  const int32_t escape_word = at.escape | (0x20 << 8) | (0x20 << 16) | (0x20 << 24);
  const int32_t iv[4] = {at.software_chars, escape_word, at.precision, at.font};
  const float rv[10] = {at.char_width, at.char_height, at.char_prop_w, at.char_prop_h, at.char_sin,
                        at.char_cos,   at.char_slant,  at.char_angle,  at.just_h,      at.just_v};
  for (int32_t k = 0; k < n && k < 4 && k < static_cast<int32_t>(ints.size()); ++k) ints[static_cast<std::size_t>(k)] = iv[k];
  for (int32_t k = 0; k < m && k < 10 && k < static_cast<int32_t>(reals.size()); ++k) reals[static_cast<std::size_t>(k)] = rv[k];
}

void DATMAR(float& size) {
  if (!G1ENTR(routine::DATMAR)) return;
  size = attributeState().marker_size;
}

void DATUSR(float& x, float& y, float& z) {
  if (!G1ENTR(routine::DATUSR)) return;
  if (kernelState().picture == 0) {
    x = y = z = 0.0f;
    return;
  }
  const LineState& ls = lineState();
  x = ls.user[0];
  y = ls.user[1];
  z = ls.user[2];
}

int32_t G1LENB(std::string_view text) {
  // Only blanks are trimmed and inner ones count: "ab c  " has its last non-blank at index 3,
  // giving 4.
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? 0 : static_cast<int32_t>(end + 1);
}

namespace {

// The length of text on entry is the field width, and it is the same on return. The longer s is
// never cut: "-5" in a field of one becomes "*" with result -1.
int32_t place(std::string& text, const std::string& s) {
  if (s.size() > text.size()) {
    text.assign(text.size(), '*');
    return -1;
  }
  const std::size_t blanks = text.size() - s.size();
  text.assign(blanks, ' ');
  text += s;
  return static_cast<int32_t>(blanks);
}

}  // namespace

int32_t G1ITXT(int32_t value, int32_t base, std::string& text) {
  if (base < 2 || base > 16) return -2;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Widening to 64 bits lets -2147483648 be negated without overflow.
  int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  std::string s;
  // Testing at the end of the loop gives zero its single "0". Digits arrive lowest first, hence
  // the insertion at the front.
  do {
    s.insert(s.begin(), kDigits[v % base]);
    v /= base;
  } while (v > 0);
  if (negative) s.insert(s.begin(), '-');
  return place(text, s);
}

int32_t G1RTXT(float value, std::string_view form, int32_t decimals, std::string& text) {
  if (decimals < 0) decimals = 0;
  const bool negative = value < 0.0f;
  double mag = std::fabs(static_cast<double>(value));
  double m = 0.0;
  int e = 0;
  // Zero and magnitudes up to 1e-30 leave m at 0, the mark for a zero value below, and never reach
  // the logarithm.
  if (mag > 1e-30) {
    e = static_cast<int>(std::floor(std::log10(mag)));
    m = mag / std::pow(10.0, e);
    // The logarithm can land just beside a power of ten; these two steps bring m back into 1 to
    // 10.
    if (m >= 10.0) { m /= 10.0; ++e; }
    if (m < 1.0) { m *= 10.0; --e; }
  }
  const bool exp_form = form == "E" || form == "e";
  // Index of the last digit shown, counted from the leading digit: 1234.5 in "E" with 2 decimals
  // gives 2, 0.006 in fixed form with 2 decimals gives -1.
  const int k = exp_form ? decimals : e + decimals;
  std::string s;
  if (m != 0.0 && !exp_form && k < -1) {
    m = 0.0;  // rounds to zero in the decimals shown
    e = 0;
  } else if (m != 0.0) {
    // Adds half a unit of the last shown digit. 99.96 with 1 decimal: 9.996 + 0.005 passes 10, so
    // m becomes 1.0001 and e 2, printed as 100.0. At k = -1, 0.006 with 2 decimals still rounds up
    // to 0.01.
    m += 0.5000001 * std::pow(10.0, -k);
    if (m >= 10.0) { m /= 10.0; ++e; }
  }
  // Digits of m: digit i stands for 10^(e - i).
  auto digits = [m](int count) {
    std::string d;
    double r = m;
    for (int i = 0; i < count; ++i) {
      int dig = static_cast<int>(r);
      if (dig > 9) dig = 9;
      d += static_cast<char>('0' + dig);
      r = (r - dig) * 10.0;
    }
    return d;
  };
  if (negative) s += '-';
  if (exp_form) {
    const std::string d = digits(decimals + 1);
    s += d[0];
    s += '.';
    s += d.substr(1);
    s += form[0];
    const int ae = m == 0.0 ? 0 : e;
    s += ae < 0 ? '-' : '+';
    const int x = std::abs(ae);
    // A string one longer than the field cannot fit, so place fills text with "*" and returns -1.
    if (x > 99) return place(text, std::string(text.size() + 1, '*'));
    s += static_cast<char>('0' + x / 10);
    s += static_cast<char>('0' + x % 10);
  } else {
    const int whole = e >= 0 && m != 0.0 ? e + 1 : 0;
    const std::string d = digits(std::max(whole + decimals, e + decimals + 1));
    if (whole == 0) {
      s += '0';
    } else {
      s += d.substr(0, static_cast<std::size_t>(whole));
    }
    s += '.';
    for (int j = 1; j <= decimals; ++j) {
      const int i = e + j;
      // Decimal j stands for 10^-j, so its digit index is e + j; a negative index is a zero
      // between the point and the first digit.
      s += (m == 0.0 || i < 0) ? '0' : d[static_cast<std::size_t>(i)];
    }
  }
  return place(text, s);
}

}  // namespace gkernel
