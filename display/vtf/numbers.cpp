// Numbers in fixed fields as the VTF data lines hold them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/vtf/vtf.h"

namespace display {

namespace {

// Turns numbers into right-aligned text of a fixed width. Finite values are printed at their
// natural length first and then padded on the left, while NaN and the infinities branch off to be
// written as words. Text that is too long becomes a row of asterisks, so a column keeps its width
// whatever the value.
std::string rightAligned(const char* text, std::size_t n, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  if (n > w) return std::string(w, '*');
  std::string out(w - n, ' ');
  out.append(text, n);
  return out;
}

std::string special(double value, int width) {
  if (std::isnan(value)) return rightAligned("NaN", 3, width);
  const char* t = value < 0 ? "-Infinity" : "Infinity";
  std::size_t n = std::strlen(t);
  // The short word is used only when the long one does not fit: a width of 8 holds "Infinity", but
  // "-Infinity" has 9 characters and becomes "-Inf".
  if (n > static_cast<std::size_t>(width)) t = value < 0 ? "-Inf" : "Inf", n = std::strlen(t);
  return rightAligned(t, n, width);
}

}  // namespace

std::string vtfInt(int64_t value, int width) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  return rightAligned(buf, static_cast<std::size_t>(n), width);
}

std::string vtfExp(double value, int width, int decimals) {
  if (!std::isfinite(value)) return special(value, width);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%.*E", decimals, value);
  // buf: [-]d.dddE[+-]xx[x]
  char* e = std::strchr(buf, 'E');
  if (e == nullptr) return std::string(static_cast<std::size_t>(width), '*');
  const int exponent = std::atoi(e + 1);
  const int mag = std::abs(exponent);
  if (mag >= 1000) return std::string(static_cast<std::size_t>(width), '*');
  char tail[8];
  // Dropping the "E" keeps the exponent at four characters: "1.5E-120" becomes "1.5-120", as long
  // as "1.5E-12".
  if (mag >= 100) std::snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', mag);
  else std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', mag);
  std::strcpy(e, tail);
  n = static_cast<int>(std::strlen(buf));
  return rightAligned(buf, static_cast<std::size_t>(n), width);
}

std::string vtfFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return special(value, width);
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  // snprintf returns the full length even when it cut the text, so this catches large values with
  // many decimals.
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return std::string(static_cast<std::size_t>(width), '*');
  // A leading zero is dropped when the field has no room for it.
  if (n == width + 1 && buf[0] == '0') return std::string(buf + 1, static_cast<std::size_t>(width));
  // The same for negative values: -0.25 with two decimals in a width of 4 becomes "-.25".
  if (n == width + 1 && buf[0] == '-' && buf[1] == '0') {
    std::string s = "-";
    s.append(buf + 2);
    return s;
  }
  return rightAligned(buf, static_cast<std::size_t>(n), width);
}

std::string_view vtfTrim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  // The result points into the caller's text and must not outlive it.
  return text.substr(0, n);
}

}  // namespace display
