// The element writers of the three encodings, the output buffer and the
// COLOUR TABLE writer.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/util/util.h"
#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cgm/state.h"
#include "platform/fortio/format.h"
#include "platform/fortio/units.h"

namespace gdrivers {

namespace cgm {

Cgcom& cgcom() {
  static Cgcom s;
  return s;
}

namespace {

// Clear-text names by class, indexed by id.
constexpr std::string_view kNames0[] = {"Beg_MF", "End_MF", "BegPic", "BegPicBody", "EndPic"};
constexpr std::string_view kNames1[] = {"MF_Version", "MF_Desc",      "VDC_Type",         "INTEGER_Prec",
                                        "REAL_Prec",  "INDEX_Prec",   "ColrPrec",         "ColrIndexPrec",
                                        "MaxColrIndex", "ColrValueExt", "MF_ElemList",    "BegMF_Defaults ;",
                                        "FontList",   "CharSetList",  "CharCoding"};
constexpr std::string_view kNames2[] = {"ScaleMode",     "ColrMode", "LineWidthMode", "MarkerSizeMode",
                                        "EdgeWidthMode", "VDC_Ext",  "BackColr"};
constexpr std::string_view kNames3[] = {"VDC_IntegerPrec", "VDC_RealPrec", "AUX_Colr", "Transparency", "ClipRect",
                                        "Clip"};
constexpr std::string_view kNames4[] = {"Line",      "DisjtLine", "Marker",      "Text",    "RestrText",
                                        "ApndText",  "Polygon",   "PolygonSet",  "CellArray", "GDP",
                                        "Rect",      "Circle",    "Arc3pt",      "Arc3ptClose", "ArcCtr",
                                        "ArcCtrClose", "Ellipse", "EllipArc",    "EllipArcClose"};
constexpr std::string_view kNames5[] = {
    "LineIndex", "LineType",  "LineWidth",  "LineColr",  "MarkerIndex", "MarkerType", "MarkerSize",
    "MarkerColr", "TextIndex", "TextFontIndex", "TextPrec", "CharExpan",  "CharSpace",  "TextColr",
    "CharHeight", "CharOri",   "TextPath",   "TextAlign", "CharSetIndex", "AltCharSetIndex", "FillIndex",
    "IntStyle",  "FillColr",  "HatchIndex", "PatIndex",  "EdgeIndex",   "EdgeType",   "EdgeWidth",
    "EdgeColr",  "EdgeVis",   "FillRefPt",  "PatTable",  "PatSize",     "ColrTable",  "ASF"};
constexpr std::string_view kNames6[] = {"ESCAPE"};
constexpr std::string_view kNames7[] = {"Message", "ApplData"};

std::string_view element_name(int32_t cls, int32_t id) {
  auto pick = [id](std::span<const std::string_view> t) -> std::string_view {
    return id >= 1 && id <= static_cast<int32_t>(t.size()) ? t[static_cast<std::size_t>(id - 1)] : std::string_view{};
  };
  switch (cls) {
    case 0: return pick(kNames0);
    case 1: return pick(kNames1);
    case 2: return pick(kNames2);
    case 3: return pick(kNames3);
    case 4: return pick(kNames4);
    case 5: return pick(kNames5);
    case 6: return pick(kNames6);
    case 7: return pick(kNames7);
    default: return {};
  }
}

// The opcode of the character encoding.
void character_opcode(Cgcom& s, int32_t c, int32_t i) {
  switch (c) {
    case 0:
    case 2:
    case 3:
      put(0x30 + c), put(0x1F + i);
      break;
    case 1:
      if (i == 12) {
        put(0x31), put(s.defaults_open ? 0x2C : 0x2B);
        s.defaults_open = !s.defaults_open;
      } else {
        put(0x31), put(i <= 11 ? 0x1F + i : 0x20 + i);
      }
      break;
    case 4:
      if (i <= 11) put(0x1F + i);
      else put(0x34), put(0x14 + i);
      break;
    case 5:
      if (i <= 8) put(0x35), put(0x1F + i);
      else if (i <= 20) put(0x35), put(0x27 + i);
      else if (i <= 33) put(0x36), put(0x0B + i);
      else put(0x36), put(0x0E + i);
      break;
    case 6:
      put(0x37), put(0x1F + i);
      break;
    default:
      put(0x37), put(0x20 + i);
      break;
  }
}

void binary_header(Cgcom& s, int32_t c, int32_t i) {
  s.header = s.count;
  put16(c * 4096 + i * 32);
  put(0), put(0);
  s.params = s.count;
}

// Basic-format digits of the character encoding: magnitude m in five-bit
// groups, most significant first; the first byte carries `first_bits` bits
// of the value (4 for integers; 3 for reals, whose first byte also holds
// the exponent flag) and the sign.
void character_number(uint64_t m, bool negative, int32_t first_bits) {
  int32_t groups[16];
  int32_t k = 0;
  do {
    groups[k++] = static_cast<int32_t>(m & 31);
    m >>= 5;
  } while (m > 0 && k < 15);
  if (groups[k - 1] >= (1 << first_bits)) groups[k++] = 0;
  for (int32_t j = k - 1; j >= 0; --j) {
    int32_t b = 0x40 | groups[j];
    if (j > 0) b |= 0x20;
    if (j == k - 1 && negative) b |= 0x10;
    put(b);
  }
}

std::string right(int64_t v, int width) {
  std::string t;
  put_integer(v, [&](char c) { t += c; });
  if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
  return t;
}

}  // namespace

std::string general_real(float v) {
  std::string out;
  const double d = safe_real(v, 1.0e30);
  if (platform::fortio::write_internal("(G11.5)", out, d) != 0) out = "0.0";
  return out;
}

void flush() {
  Cgcom& s = cgcom();
  if (s.mode == kClearText) {
    // The lines are written at once; what the unit still buffers goes out.
    if (!s.failed && platform::fortio::flush_unit(s.descriptor) != 0) s.failed = true;
    return;
  }
  if (s.count > 0 && !s.failed) s.failed = !base::write_descriptor_checked(s.descriptor, s.buf, s.count);
  s.count = 0;
}

void line(std::string_view text) {
  Cgcom& s = cgcom();
  if (s.failed) return;
  if (platform::fortio::write_record(s.descriptor, text) != 0) s.failed = true;
}

void fix_header(int32_t length) {
  Cgcom& s = cgcom();
  const int32_t L = std::clamp<int32_t>(length, 0, kLongestParameters);
  const std::size_t h = static_cast<std::size_t>(s.header);
  const int32_t hi = s.buf[h], lo = s.buf[h + 1] & 0xE0;
  if (L <= 30) {
    s.buf[h] = 0, s.buf[h + 1] = 0, s.buf[h + 2] = hi, s.buf[h + 3] = lo | L;
  } else {
    s.buf[h] = hi, s.buf[h + 1] = lo | 31, s.buf[h + 2] = (L >> 8) & 127, s.buf[h + 3] = L & 255;
  }
  s.fixed = true;
}

void put_point(float x, float y) {
  if (cgcom().mode == kClearText) {
    line("    (" + general_real(x) + "," + general_real(y) + ")");
  } else {
    CGPUTR(x);
    CGPUTR(y);
  }
}

void put_string(std::string_view text) {
  Cgcom& s = cgcom();
  std::string t(text.substr(0, 254));
  // A control character could end the string early (ESC "\" is the
  // character encoding's terminator) or break the line of the clear text.
  for (char& c : t) {
    const int code = static_cast<unsigned char>(c) & 127;
    c = code < 32 || code == 127 ? ' ' : static_cast<char>(code);
  }
  if (s.mode == kClearText) {
    std::string q;
    for (char c : t) {
      q += c;
      if (c == '"') q += '"';  // a quote inside the string is doubled
    }
    line("    \"" + q + "\"");
  } else if (s.mode == kBinary) {
    put(static_cast<int32_t>(t.size()));
    for (char c : t) put(gkernel::CHRTAB[static_cast<unsigned char>(c)]);
  } else {
    put(0x1B), put(0x58);
    for (char c : t) put(gkernel::CHRTAB[static_cast<unsigned char>(c)]);
    put(0x1B), put(0x5C);
  }
}

void keyword(std::string_view word) { line("    " + std::string(word)); }

}  // namespace cgm

using namespace cgm;

void CGELEM(int32_t cls, int32_t id) {
  Cgcom& s = cgcom();
  end_open_pattern();
  if (s.mode == kClearText) {
    std::string_view name = element_name(cls, id);
    if (cls == 1 && id == 12) {
      name = s.defaults_open ? "EndMF_Defaults" : "BegMF_Defaults ;";
      s.defaults_open = !s.defaults_open;
    }
    line(" " + std::string(name));
    return;
  }
  if (s.mode == kCharacter) {
    if (!s.defaults_open) flush_if_full();
    character_opcode(s, cls, id);
    return;
  }
  s.fixed = false;
  if (cls == 1 && id == 12) {
    if (!s.defaults_open) {
      if (s.count > 0) flush();
      binary_header(s, cls, id);
      s.def_header = s.header, s.def_params = s.params;
      s.defaults_open = true;
    } else {
      s.header = s.def_header, s.params = s.def_params;
      s.defaults_open = false;
    }
    return;
  }
  if (!s.defaults_open) flush_if_full();
  binary_header(s, cls, id);
}

void CGEEND() {
  Cgcom& s = cgcom();
  if (s.mode == kClearText) {
    line(" ;");
    return;
  }
  if (s.mode == kCharacter) {
    put(0x0A);
  } else {
    if (!s.fixed) fix_header(s.count - s.params);
    if (s.count % 2 != 0) put(0);
  }
  if (!s.defaults_open) flush_if_full();
}

void CGPUTI(std::span<const int32_t> values, int32_t n) {
  Cgcom& s = cgcom();
  n = std::min<int32_t>(n, static_cast<int32_t>(values.size()));
  if (n <= 0) return;
  if (s.mode == kClearText) {
    if (n < 2) {
      line("    " + right(values[0], 6));
      return;
    }
    std::string t = "  ";
    for (int32_t k = 0; k < n; ++k) {
      t += "  " + right(values[static_cast<std::size_t>(k)], 6);
      if (k % 8 == 7 || k == n - 1) {
        line(t);
        t.clear();
      }
    }
    return;
  }
  for (int32_t k = 0; k < n; ++k) {
    const int32_t v = values[static_cast<std::size_t>(k)];
    if (s.mode == kBinary) {
      put16(v);
    } else {
      const uint32_t m = (v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v)) & 0x7FFF;
      character_number(m, v < 0, 4);
    }
  }
}

void CGPUTR(float v) {
  Cgcom& s = cgcom();
  const double d = safe_real(v, 1.0e9);
  if (s.mode == kClearText) {
    line("    " + general_real(static_cast<float>(d)));
  } else if (s.mode == kBinary) {
    const double w = std::floor(d);
    const int64_t whole = static_cast<int64_t>(w);
    const double f = (d - w) * 2.0;
    const int32_t half = static_cast<int32_t>(f);
    const int32_t rest = static_cast<int32_t>((f - half) * 32768.0);
    put16(static_cast<int32_t>(whole & 0xFFFF));
    put16(std::min(half * 32768 + rest, 65535));
  } else {
    const double a = std::fabs(d);
    const double w = std::floor(a);
    const uint64_t whole = static_cast<uint64_t>(w) & 0x7FFFF;
    const double f = (a - w) * 2.0;
    const uint64_t half = static_cast<uint64_t>(f);
    const uint64_t rest = static_cast<uint64_t>((f - static_cast<double>(half)) * 32768.0);
    const uint64_t m = (whole << 16) | std::min<uint64_t>(half * 32768 + rest, 65535);
    if (m == 0) put(0x40);
    else character_number(m, d < 0, 3);
  }
}

void CGPUTC(int32_t r, int32_t g, int32_t b) {
  Cgcom& s = cgcom();
  r &= 255, g &= 255, b &= 255;
  if (s.mode == kClearText) {
    line("    " + right(r, 3) + "," + right(g, 3) + "," + right(b, 3));
  } else if (s.mode == kBinary) {
    put(r), put(g), put(b);
  } else {
    for (int j = 0; j < 4; ++j) {
      const int hi = 7 - 2 * j, lo = 6 - 2 * j;
      put(0x40 | ((r >> hi) & 1) << 5 | ((g >> hi) & 1) << 4 | ((b >> hi) & 1) << 3 | ((r >> lo) & 1) << 2 |
          ((g >> lo) & 1) << 1 | ((b >> lo) & 1));
    }
  }
}

void CGCTAB(int32_t first, std::span<const int32_t> rgb, int32_t n) {
  Cgcom& s = cgcom();
  n = std::min<int32_t>(n, static_cast<int32_t>(rgb.size() / 3));
  if (first > s.max_colour || first < 0 || n <= 0) return;
  const int32_t last = std::min(first + n - 1, s.max_colour);
  if (!s.defaults_open) flush();
  CGELEM(5, 34);
  if (s.mode == kBinary) fix_header(2 + 3 * (last - first + 1));
  const int32_t f[1] = {first};
  CGPUTI(f, 1);
  for (int32_t i = first; i <= last; ++i) {
    if (!s.defaults_open) flush_if_full();
    const std::size_t k = static_cast<std::size_t>(3 * (i - first));
    CGPUTC(rgb[k], rgb[k + 1], rgb[k + 2]);
  }
  CGEEND();
  if (!s.defaults_open) flush();
  if (first == 0) s.background = {rgb[0] & 255, rgb[1] & 255, rgb[2] & 255};
  for (int32_t i = first; i <= std::min(last, 7); ++i) s.colour_given[static_cast<std::size_t>(i)] = true;
}

}  // namespace gdrivers
