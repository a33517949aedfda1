// Formatted output: the record being built, format control and the output
// editing of each descriptor.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/fortio/format.h"

namespace platform::fortio {

namespace {

using detail::Cursor;
using detail::Edit;
using detail::Item;
using detail::Op;

// True when ax (> 0, finite) lies exactly half-way between two decimals whose
// last kept digit has the place value 10^(p+1), that is when ax/10^p is an
// integer ending in 5. With ax = m * 2^q, m odd, that needs q == p, and for
// p >= 0 also 5^(p+1) dividing m.
bool exact_tie(double ax, int p) {
  const uint64_t bits = std::bit_cast<uint64_t>(ax);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int q;
  if (biased == 0) {
    if (m == 0) return false;
    q = -1074;
  } else {
    m |= uint64_t{1} << 52;
    q = biased - 1075;
  }
  const int tz = std::countr_zero(m);
  m >>= tz;
  q += tz;
  if (q != p) return false;
  if (p < 0) return true;
  if (p + 1 > 22) return false;  // 5^23 exceeds any 53-bit m
  uint64_t pow5 = 1;
  for (int i = 0; i <= p; ++i) pow5 *= 5;
  return m % pow5 == 0;
}

// Adds one unit in the last place of the digits [first, last); returns true
// when the carry runs out of the top (all digits were 9 and are now 0).
bool increment(char* first, char* last) {
  while (last != first) {
    --last;
    if (*last != '9') {
      ++*last;
      return false;
    }
    *last = '0';
  }
  return true;
}

int parse_exponent(const char* p, const char* end) {
  int sign = 1;
  if (p < end && (*p == '+' || *p == '-')) {
    sign = *p == '-' ? -1 : 1;
    ++p;
  }
  int x = 0;
  for (; p < end; ++p) x = x * 10 + (*p - '0');
  return sign * x;
}

// Writes the nsig (>= 1) significant digits of ax (> 0, finite), rounded to
// nearest with ties away from zero, to out. Returns X with ax ~ 0.D * 10^X.
// tmp must hold nsig + 16 characters.
int significant_digits(double ax, int nsig, char* out, char* tmp) {
  auto r = std::to_chars(tmp, tmp + nsig + 16, ax, std::chars_format::scientific, nsig - 1);
  const char* e = nsig > 1 ? tmp + nsig + 1 : tmp + 1;
  int exp10 = parse_exponent(e + 1, r.ptr);
  // to_chars rounds ties to even; an exact tie that went down is redone from
  // the exact digits with one more place and rounded up.
  if (exact_tie(ax, exp10 - nsig)) {
    r = std::to_chars(tmp, tmp + nsig + 16, ax, std::chars_format::scientific, nsig);
    exp10 = parse_exponent(tmp + nsig + 3, r.ptr);
    out[0] = tmp[0];
    std::memcpy(out + 1, tmp + 2, static_cast<size_t>(nsig - 1));
    if (increment(out, out + nsig)) {
      out[0] = '1';
      ++exp10;
    }
    return exp10 + 1;
  }
  out[0] = tmp[0];
  if (nsig > 1) std::memcpy(out + 1, tmp + 2, static_cast<size_t>(nsig - 1));
  return exp10 + 1;
}

// Writes the digits of ax (>= 0, finite) * 10^f rounded to an integer (ties
// away from zero) to out, without leading zeros except a single "0". Returns
// the digit count. out and tmp must hold 330 + max(f, 0) characters.
int scaled_integer_digits(double ax, int f, char* out, char* tmp) {
  if (f >= 0) {
    auto r = std::to_chars(tmp, tmp + 330 + f, ax, std::chars_format::fixed, f);
    bool tie = ax != 0 && exact_tie(ax, -f - 1);
    if (tie) r = std::to_chars(tmp, tmp + 330 + f, ax, std::chars_format::fixed, f + 1);
    int n = 0;
    for (const char* p = tmp; p < r.ptr; ++p) {
      if (*p != '.') out[n++] = *p;
    }
    if (tie) {
      --n;  // drop the exact 5
      if (increment(out, out + n)) {
        std::memmove(out + 1, out, static_cast<size_t>(n));
        out[0] = '1';
        ++n;
      }
    }
    int lead = 0;
    while (lead < n - 1 && out[lead] == '0') ++lead;
    if (lead) std::memmove(out, out + lead, static_cast<size_t>(n - lead));
    return n - lead;
  }
  // Rounding at 10^-f above the units: the integer part is exact, and with
  // ties away from zero the first dropped digit alone decides.
  auto r = std::to_chars(tmp, tmp + 330, std::floor(ax), std::chars_format::fixed, 0);
  const int len = static_cast<int>(r.ptr - tmp);
  const int drop = -f;
  if (len < drop) {
    out[0] = '0';
    return 1;
  }
  const int keep = len - drop;
  const bool up = tmp[keep] >= '5';
  if (keep == 0) {
    out[0] = up ? '1' : '0';
    return 1;
  }
  std::memcpy(out, tmp, static_cast<size_t>(keep));
  if (up && increment(out, out + keep)) {
    std::memmove(out + 1, out, static_cast<size_t>(keep));
    out[0] = '1';
    return keep + 1;
  }
  return keep;
}

int digit_count(uint64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

const double* powers_of_ten() {
  static const auto* table = [] {
    static double t[309];
    double p = 1;
    for (int i = 0; i < 309; ++i) {
      t[i] = p;
      p *= 10;
    }
    return t;
  }();
  return table;
}

}  // namespace

FormattedWriter::FormattedWriter(const Format& format, RecordSink sink, size_t record_limit)
    : format_(format), sink_(std::move(sink)), limit_(record_limit) {
  record_.reserve(128);
}

void FormattedWriter::fail(int status) {
  if (status_ == 0) status_ = status;
}

bool FormattedWriter::next_data(const Item*& item) {
  if (status_ != 0 || finished_) return false;
  for (;;) {
    Cursor::Step step;
    const Item* it = cursor_.next(format_, true, step);
    switch (step) {
      case Cursor::Step::kData:
        item = it;
        return true;
      case Cursor::Step::kControl:
        control(*it);
        break;
      case Cursor::Step::kRevert:
        end_record();
        break;
      case Cursor::Step::kLoop:
      case Cursor::Step::kStop:  // not given while a value waits
        fail(kIosInfiniteFormatLoop);
        break;
    }
    if (status_ != 0) return false;
  }
}

void FormattedWriter::control(const Item& it) {
  switch (it.op) {
    case Op::kLiteral:
      if (char* p = field(static_cast<size_t>(it.b))) {
        std::memcpy(p, format_.literals_.data() + it.a, static_cast<size_t>(it.b));
      }
      break;
    case Op::kSkip:
      pos_ += static_cast<size_t>(it.a);
      break;
    case Op::kTab:
      pos_ = static_cast<size_t>(it.a - 1);
      break;
    case Op::kTabLeft:
      pos_ = pos_ > static_cast<size_t>(it.a) ? pos_ - static_cast<size_t>(it.a) : 0;
      break;
    case Op::kSlash:
      for (int32_t i = 0; i < it.repeat && status_ == 0; ++i) end_record();
      break;
    case Op::kScale:
      scale_ = it.a;
      break;
    case Op::kSignPlus:
      plus_ = true;
      break;
    case Op::kSignDefault:
    case Op::kSignNone:
      plus_ = false;
      break;
    default:  // blank modes act on input only
      break;
  }
}

void FormattedWriter::end_record() {
  if (status_ != 0) return;
  if (int st = sink_(record_)) fail(st);
  record_.clear();
  pos_ = 0;
}

// The w characters at the current position, blank-filled; nullptr (and the
// error) when the record would grow past its limit.
char* FormattedWriter::field(size_t width) {
  if (pos_ > limit_ || width > limit_ - pos_) {
    fail(kIosOutputOverflowsRecord);
    return nullptr;
  }
  const size_t end = pos_ + width;
  if (record_.size() < end) record_.resize(end, ' ');
  char* p = record_.data() + pos_;
  std::memset(p, ' ', width);
  pos_ = end;
  return p;
}

void FormattedWriter::stars(int32_t w) {
  if (char* p = field(static_cast<size_t>(w))) std::memset(p, '*', static_cast<size_t>(w));
}

void FormattedWriter::put(int32_t value) { put(static_cast<int64_t>(value)); }

void FormattedWriter::put(int64_t value) {
  const Item* it;
  if (next_data(it)) edit_integer(*it, value);
}

void FormattedWriter::put(float value) { put(static_cast<double>(value)); }

void FormattedWriter::put(double value) {
  const Item* it;
  if (next_data(it)) edit_real(*it, value);
}

void FormattedWriter::put_logical(bool value) {
  const Item* it;
  if (next_data(it)) edit_logical(*it, value);
}

void FormattedWriter::put(std::string_view text) {
  const Item* it;
  if (next_data(it)) edit_text(*it, text);
}

int FormattedWriter::finish() {
  if (finished_) return status_;
  finished_ = true;
  while (status_ == 0) {
    Cursor::Step step;
    const Item* it = cursor_.next(format_, false, step);
    if (step != Cursor::Step::kControl) break;
    control(*it);
  }
  end_record();
  return status_;
}

void FormattedWriter::edit_integer(const Item& it, int64_t value) {
  switch (it.edit) {
    case Edit::kI:
      write_int(value, it.w, it.d);
      break;
    case Edit::kG:
      write_int(value, it.w, -1);
      break;
    default:
      fail(kIosFormatTypeMismatch);
  }
}

void FormattedWriter::write_int(int64_t value, int32_t w, int32_t m) {
  const uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int digits = (value == 0 && m == 0) ? 0 : digit_count(mag);
  const int zeros = m > digits ? m - digits : 0;
  char sign = value < 0 ? '-' : (plus_ ? '+' : 0);
  if (digits == 0) sign = 0;
  const int len = (sign ? 1 : 0) + zeros + digits;
  if (w == 0) w = len > 0 ? len : 1;
  if (len > w) {
    stars(w);
    return;
  }
  char* p = field(static_cast<size_t>(w));
  if (!p) return;
  char* q = p + w;
  uint64_t v = mag;
  for (int i = 0; i < digits; ++i) {
    *--q = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  for (int i = 0; i < zeros; ++i) *--q = '0';
  if (sign) *--q = sign;
}

void FormattedWriter::edit_real(const Item& it, double value) {
  switch (it.edit) {
    case Edit::kF:
      write_fixed(value, it.w, it.d, scale_, 0);
      break;
    case Edit::kE:
      write_exp(value, it.w, it.d, it.e, scale_, 'E', false);
      break;
    case Edit::kD:
      write_exp(value, it.w, it.d, -1, scale_, 'D', false);
      break;
    case Edit::kES:
      write_exp(value, it.w, it.d, it.e, 0, 'E', true);
      break;
    case Edit::kG: {
      // General editing: the F form (with trailing blanks in place of the
      // exponent, scale factor ignored) when the value rounded to d
      // significant digits lies in [0.1, 10^d); else the E form with the scale
      // factor. Zero takes the F form with d-1 decimals.
      if (!std::isfinite(value)) {
        write_special(value, it.w);
        return;
      }
      const int32_t n = it.e < 0 ? 4 : it.e + 2;
      const double ax = std::fabs(value);
      int32_t decimals = -1;
      if (ax == 0) {
        if (it.d > 0) decimals = it.d - 1;
      } else if (it.d == 0) {
        if (ax >= 0.05 && ax < 0.5) decimals = 0;
      } else {
        const size_t need = 2 * static_cast<size_t>(it.d) + 32;
        if (scratch_.size() < need) scratch_.resize(need);
        const int x = significant_digits(ax, it.d, scratch_.data(), scratch_.data() + it.d + 8);
        if (x >= 0 && x <= it.d) decimals = it.d - x;
      }
      if (decimals < 0) {
        write_exp(value, it.w, it.d, it.e, scale_, 'E', false);
      } else if (it.w - n <= 0) {
        stars(it.w);
      } else {
        write_fixed(value, it.w, decimals, 0, n);
      }
      break;
    }
    default:
      fail(kIosFormatTypeMismatch);
  }
}

void FormattedWriter::write_special(double value, int32_t w) {
  const char* text;
  if (std::isnan(value)) {
    text = "NaN";
  } else {
    const bool neg = value < 0;
    const bool sign = neg || plus_;
    const int32_t room = w == 0 ? 9 : w - (sign ? 1 : 0);
    if (room >= 8) {
      text = neg ? "-Infinity" : (plus_ ? "+Infinity" : "Infinity");
    } else {
      text = neg ? "-Inf" : (plus_ ? "+Inf" : "Inf");
    }
  }
  const int32_t len = static_cast<int32_t>(std::strlen(text));
  if (w == 0) w = len;
  if (len > w) {
    stars(w);
    return;
  }
  if (char* p = field(static_cast<size_t>(w))) std::memcpy(p + (w - len), text, static_cast<size_t>(len));
}

// Fw.d with scale factor k; the number takes the first w - trailing columns
// and trailing blanks follow (G editing). w == 0: the smallest width.
void FormattedWriter::write_fixed(double value, int32_t w, int32_t d, int32_t k, int32_t trailing) {
  if (!std::isfinite(value)) {
    write_special(value, w);
    return;
  }
  const bool neg = value < 0;
  const double ax = std::fabs(value);
  const int32_t width = w - trailing;
  if (w > 0 && k == 0 && width < 309 && ax >= powers_of_ten()[width]) {
    stars(w);  // more integer digits than columns
    return;
  }
  const int32_t f = d + k;
  const size_t need = 2 * (330 + static_cast<size_t>(f > 0 ? f : 0)) + static_cast<size_t>(d);
  if (scratch_.size() < need) scratch_.resize(need);
  char* digits = scratch_.data();
  char* tmp = digits + 330 + (f > 0 ? f : 0) + d;
  const int n = scaled_integer_digits(ax, f, digits, tmp);
  // The digits are the scaled value times 10^d: the last d are decimals.
  const int int_digits = n > d ? n - d : 0;
  const char* ip = digits;
  int ilen = int_digits;
  if (ilen == 1 && ip[0] == '0') ilen = 0;
  const int frac_zeros = n < d ? d - n : 0;  // decimals before the first digit
  const char sign = neg ? '-' : (plus_ ? '+' : 0);
  const int len = (sign ? 1 : 0) + ilen + 1 + d;
  const int32_t room = w == 0 ? len + (ilen == 0 ? 1 : 0) : width;
  // A field holds at least one digit: with no decimals the zero before the
  // point cannot be left out.
  const bool zero_needed = ilen == 0 && d == 0;
  if (len + (zero_needed ? 1 : 0) > room) {
    stars(w == 0 ? len : w);
    return;
  }
  const bool lead_zero = ilen == 0 && len < room;
  char* p = field(static_cast<size_t>(w == 0 ? room : w));
  if (!p) return;
  char* q = p + (room - len - (lead_zero ? 1 : 0));
  if (sign) *q++ = sign;
  if (lead_zero) *q++ = '0';
  std::memcpy(q, ip, static_cast<size_t>(ilen));
  q += ilen;
  *q++ = '.';
  std::memset(q, '0', static_cast<size_t>(frac_zeros));
  q += frac_zeros;
  std::memcpy(q, digits + int_digits, static_cast<size_t>(d - frac_zeros));
}

// Ew.d[Ee] (and Dw.d) with scale factor k, or ESw.d[Ee] (scientific).
void FormattedWriter::write_exp(double value, int32_t w, int32_t d, int32_t e, int32_t k, char letter,
                                bool scientific) {
  if (!std::isfinite(value)) {
    write_special(value, w);
    return;
  }
  if (!scientific && (k <= -d || k >= d + 2)) {
    stars(w);
    return;
  }
  const bool neg = value < 0;
  const double ax = std::fabs(value);
  const int nsig = scientific ? d + 1 : (k <= 0 ? d + k : d + 1);
  const size_t need = 2 * static_cast<size_t>(nsig) + 24;
  if (scratch_.size() < need) scratch_.resize(need);
  char* digits = scratch_.data();
  int expo = 0;
  if (ax == 0) {
    std::memset(digits, '0', static_cast<size_t>(nsig));
  } else {
    const int x = significant_digits(ax, nsig, digits, digits + nsig + 4);
    expo = scientific ? x - 1 : x - k;
  }
  // Exponent part.
  const int aexp = expo < 0 ? -expo : expo;
  int exp_digits;
  bool with_letter = true;
  if (e < 0) {
    if (aexp <= 99) {
      exp_digits = 2;
    } else if (aexp <= 999) {
      exp_digits = 3;
      with_letter = false;
    } else {
      stars(w);
      return;
    }
  } else {
    if (digit_count(static_cast<uint64_t>(aexp)) > e) {
      stars(w);
      return;
    }
    exp_digits = e;
  }
  const int exp_len = (with_letter ? 1 : 0) + 1 + exp_digits;
  // Mantissa part.
  const bool lead_zero_possible = !scientific && k <= 0;
  const int mant_len = lead_zero_possible ? 1 + d : d + 2;
  const char sign = neg ? '-' : (plus_ ? '+' : 0);
  const int len = (sign ? 1 : 0) + mant_len + exp_len;
  if (len > w) {
    stars(w);
    return;
  }
  const bool lead_zero = lead_zero_possible && len < w;
  char* p = field(static_cast<size_t>(w));
  if (!p) return;
  char* q = p + (w - len - (lead_zero ? 1 : 0));
  if (sign) *q++ = sign;
  if (lead_zero) *q++ = '0';
  if (scientific || k > 0) {
    const int before = scientific ? 1 : k;
    std::memcpy(q, digits, static_cast<size_t>(before));
    q += before;
    *q++ = '.';
    std::memcpy(q, digits + before, static_cast<size_t>(nsig - before));
    q += nsig - before;
  } else {
    *q++ = '.';
    std::memset(q, '0', static_cast<size_t>(-k));
    q += -k;
    std::memcpy(q, digits, static_cast<size_t>(nsig));
    q += nsig;
  }
  if (with_letter) *q++ = letter;
  *q++ = expo < 0 ? '-' : '+';
  char* end = q + exp_digits;
  int v = aexp;
  for (char* r = end; r != q;) {
    *--r = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

void FormattedWriter::edit_logical(const Item& it, bool value) {
  if (it.edit != Edit::kL && it.edit != Edit::kG) {
    fail(kIosFormatTypeMismatch);
    return;
  }
  if (char* p = field(static_cast<size_t>(it.w))) p[it.w - 1] = value ? 'T' : 'F';
}

void FormattedWriter::edit_text(const Item& it, std::string_view text) {
  if (it.edit != Edit::kA && it.edit != Edit::kG) {
    fail(kIosFormatTypeMismatch);
    return;
  }
  const size_t w = it.w < 0 ? text.size() : static_cast<size_t>(it.w);
  char* p = field(w);
  if (!p) return;
  if (text.size() >= w) {
    std::memcpy(p, text.data(), w);
  } else {
    std::memcpy(p + (w - text.size()), text.data(), text.size());
  }
}

namespace detail {

RecordSink InternalRecord::sink() {
  return [this](std::string_view record) -> int {
    if (++records_ > 1) return kIosOutputOverflowsRecord;
    out_.assign(record);
    if (width_ != 0) out_.resize(width_, ' ');
    return kIosOk;
  };
}

}  // namespace detail

}  // namespace platform::fortio
