// Lines and records of the sequential forms: value fields in and out, and
// the numbered-unit transfers beneath them.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "iface/cards/cards_internal.h"
#include "platform/fortio/units.h"

namespace iface {

int writeLine(const Connection& c, std::string_view text) {
  return platform::fortio::write_record(static_cast<int32_t>(c.file), text);
}

int writeUnfRecord(const Connection& c, std::span<const std::byte> bytes) {
  return platform::fortio::write_record(static_cast<int32_t>(c.file), bytes);
}

int readLine(const Connection& c, std::string& text) {
  return platform::fortio::read_record(static_cast<int32_t>(c.file), text);
}

int readUnfRecord(const Connection& c, std::vector<std::byte>& rec) {
  return platform::fortio::read_record(static_cast<int32_t>(c.file), rec);
}

int parseField(std::string_view f, float& v) {
  char buf[80];
  int n = 0;
  bool expSeen = false;
  char prev = 0;
  for (char ch : f) {
    if (ch == ' ' || ch == '\t') continue;  // blanks are nulls
    if (n >= 70) return 2;
    if (ch == 'D' || ch == 'd' || ch == 'Q' || ch == 'q' || ch == 'e') ch = 'E';
    if ((ch == '+' || ch == '-') && n > 0 && !expSeen && (std::isdigit(static_cast<unsigned char>(prev)) || prev == '.')) {
      buf[n++] = 'E';  // a bare sign starts the exponent
      expSeen = true;
    }
    if (ch == 'E') expSeen = true;
    buf[n++] = ch;
    prev = ch;
  }
  if (n == 0) {
    v = 0;
    return 0;
  }
  const char* b = buf;
  const char* e = buf + n;
  if (*b == '+') ++b;
  if (e - b == 0 || (e - b == 1 && (*b == '.' || *b == '-')) || (e - b == 2 && b[0] == '-' && b[1] == '.')) {
    v = 0;
    return 0;
  }
  // Rounded straight to single precision: a value that rounds to the largest
  // float is that float, only one beyond it overflows.
  float fv = 0;
  const auto r = std::from_chars(b, e, fv);
  if (r.ptr != e) return 2;
  if (r.ec == std::errc::result_out_of_range || std::isinf(fv)) {
    // What a conversion that went out of range gives: an infinity of the
    // value's sign for overflow, a zero for underflow.
    buf[n] = '\0';
    const double d = std::strtod(b, nullptr);
    v = std::fabs(d) > 1.0 ? std::copysign(HUGE_VALF, static_cast<float>(d))
                           : std::copysign(0.0f, *b == '-' ? -1.0f : 1.0f);
    return 1;
  }
  if (r.ec != std::errc()) return 2;
  v = fv;
  return 0;
}

namespace {

std::string expField(double v, int width) {
  char b[64];
  if (width >= 24) std::snprintf(b, sizeof b, "%24.16E", v);
  else std::snprintf(b, sizeof b, "%16.8E", v);
  std::string s(b);
  const std::size_t w = width >= 24 ? 24 : 16;
  return s.size() > w ? std::string(w, '*') : s;
}

}  // namespace

std::string formatValues(std::string_view name, std::span<const float> v, int width) {
  std::string s = pad(name, 8);
  for (float x : v) s += expField(static_cast<double>(x), width);
  return s;
}

std::string formatFixed(std::string_view name, std::span<const float> v) {
  std::string s = pad(name, 8);
  for (float x : v) {
    char b[64];
    std::snprintf(b, sizeof b, "%16.2f", static_cast<double>(x));
    std::string f(b);
    s += f.size() > 16 ? std::string(16, '*') : f;
  }
  return s;
}

}  // namespace iface
