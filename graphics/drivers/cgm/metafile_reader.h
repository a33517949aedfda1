#pragma once
// Readers of the three metafile encodings for the tests, written from
// ISO/IEC 8632: the binary encoding (part 3) element by element with its
// short and long headers, padding and no-op elements; the character
// encoding (part 2) with its opcodes, basic-format numbers, direct colours
// and strings; the clear text (part 4) as element names and parameter
// tokens. Each reader reports the first thing it cannot take as an error.

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdrivers::cgm::testing {

struct Element {
  int cls = -1, id = -1;
  std::size_t offset = 0;          // where the element starts in its file
  std::string params;              // binary / character: the parameter bytes
  std::vector<std::string> tokens; // clear text: the parameter tokens
};

// ---- Binary (ISO/IEC 8632-3) -------------------------------------------
// Every element, no-ops (class 0, id 0) included.
inline std::vector<Element> read_binary(const std::string& b, std::string& error) {
  std::vector<Element> out;
  std::size_t at = 0;
  while (at < b.size()) {
    if (at % 2 != 0) {
      error = "element at odd offset " + std::to_string(at);
      return out;
    }
    if (at + 2 > b.size()) {
      error = "file ends inside a header";
      return out;
    }
    const unsigned h = static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]);
    Element e;
    e.offset = at;
    e.cls = static_cast<int>(h >> 12);
    e.id = static_cast<int>((h >> 5) & 127);
    std::size_t length = h & 31, head = 2;
    if (length == 31) {
      if (at + 4 > b.size()) {
        error = "file ends inside a long header";
        return out;
      }
      const unsigned l = static_cast<unsigned char>(b[at + 2]) << 8 | static_cast<unsigned char>(b[at + 3]);
      if (l & 0x8000) {
        error = "partitioned element at " + std::to_string(at);
        return out;
      }
      length = l;
      head = 4;
    }
    if (at + head + length > b.size()) {
      error = "element at " + std::to_string(at) + " passes the end";
      return out;
    }
    e.params = b.substr(at + head, length);
    at += head + length + (length % 2);
    out.push_back(e);
  }
  return out;
}

inline std::vector<Element> without_noops(const std::vector<Element>& v) {
  std::vector<Element> out;
  for (const Element& e : v)
    if (e.cls != 0 || e.id != 0) out.push_back(e);
  return out;
}

inline int b_int(const std::string& p, std::size_t at) {
  if (at + 2 > p.size()) return -99999;
  return static_cast<int16_t>(static_cast<unsigned char>(p[at]) << 8 | static_cast<unsigned char>(p[at + 1]));
}
// 32-bit fixed point: signed whole part, unsigned fraction.
inline double b_real(const std::string& p, std::size_t at) {
  if (at + 4 > p.size()) return -99999.0;
  const unsigned f = static_cast<unsigned char>(p[at + 2]) << 8 | static_cast<unsigned char>(p[at + 3]);
  return b_int(p, at) + f / 65536.0;
}
inline float b_float(const std::string& p, std::size_t at) {
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u = u << 8 | static_cast<unsigned char>(p[at + static_cast<std::size_t>(k)]);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
// A string: its length byte and the characters.
inline std::string b_string(const std::string& p, std::size_t at) {
  if (at >= p.size()) return "<none>";
  const std::size_t n = static_cast<unsigned char>(p[at]);
  return p.substr(at + 1, n);
}

// ---- Character (ISO/IEC 8632-2) -----------------------------------------
// The opcodes of the elements this driver writes, as the standard's code
// table lists them.
inline const std::map<std::string, std::pair<int, int>>& character_opcodes() {
  static const std::map<std::string, std::pair<int, int>> m = {
      {"\x30\x20", {0, 1}},  {"\x30\x21", {0, 2}},  {"\x30\x22", {0, 3}},  {"\x30\x23", {0, 4}},
      {"\x30\x24", {0, 5}},  {"\x31\x20", {1, 1}},  {"\x31\x21", {1, 2}},  {"\x31\x22", {1, 3}},
      {"\x31\x23", {1, 4}},  {"\x31\x24", {1, 5}},  {"\x31\x25", {1, 6}},  {"\x31\x26", {1, 7}},
      {"\x31\x27", {1, 8}},  {"\x31\x28", {1, 9}},  {"\x31\x29", {1, 10}}, {"\x31\x2A", {1, 11}},
      {"\x31\x2B", {1, 12}}, {"\x31\x2C", {1, 112}}, {"\x31\x2E", {1, 14}}, {"\x32\x20", {2, 1}},
      {"\x32\x23", {2, 4}},  {"\x32\x25", {2, 6}},  {"\x32\x26", {2, 7}},  {"\x33\x21", {3, 2}},
      {"\x20", {4, 1}},      {"\x22", {4, 3}},      {"\x23", {4, 4}},      {"\x26", {4, 7}},
      {"\x28", {4, 9}},      {"\x34\x20", {4, 12}}, {"\x34\x23", {4, 15}}, {"\x35\x21", {5, 2}},
      {"\x35\x22", {5, 3}},  {"\x35\x23", {5, 4}},  {"\x35\x25", {5, 6}},  {"\x35\x26", {5, 7}},
      {"\x35\x27", {5, 8}},  {"\x35\x31", {5, 10}}, {"\x35\x32", {5, 11}}, {"\x35\x33", {5, 12}},
      {"\x35\x34", {5, 13}}, {"\x35\x35", {5, 14}}, {"\x35\x36", {5, 15}}, {"\x35\x37", {5, 16}},
      {"\x35\x3A", {5, 19}}, {"\x36\x21", {5, 22}}, {"\x36\x22", {5, 23}}, {"\x36\x23", {5, 24}},
      {"\x36\x24", {5, 25}}, {"\x36\x2B", {5, 32}}, {"\x36\x2C", {5, 33}}, {"\x36\x30", {5, 34}}};
  return m;
}

// Elements in order; the closing of the defaults replacement reads as
// class 1, id 112. Format effectors (line feeds) between elements are
// skipped; strings (ESC X ... ESC \) are kept in the parameters whole.
inline std::vector<Element> read_character(const std::string& b, std::string& error) {
  std::vector<Element> out;
  std::size_t at = 0;
  while (at < b.size()) {
    const unsigned char c = static_cast<unsigned char>(b[at]);
    if (c == 0x0A || c == 0x0D) {
      ++at;
      continue;
    }
    if (c < 0x20 || c > 0x3F) {
      error = "no opcode at " + std::to_string(at);
      return out;
    }
    std::string code(1, static_cast<char>(c));
    if (c >= 0x30) {
      if (at + 1 >= b.size()) {
        error = "file ends inside an opcode";
        return out;
      }
      code += b[at + 1];
    }
    const auto it = character_opcodes().find(code);
    if (it == character_opcodes().end()) {
      error = "unknown opcode at " + std::to_string(at);
      return out;
    }
    Element e;
    e.offset = at;
    e.cls = it->second.first;
    e.id = it->second.second;
    at += code.size();
    while (at < b.size()) {
      const unsigned char p = static_cast<unsigned char>(b[at]);
      if (p == 0x1B && at + 1 < b.size() && b[at + 1] == 'X') {
        const std::size_t end = b.find("\x1B\\", at + 2);
        if (end == std::string::npos) {
          error = "string without terminator at " + std::to_string(at);
          return out;
        }
        e.params += b.substr(at, end + 2 - at);
        at = end + 2;
      } else if (p >= 0x40 && p <= 0x7F) {
        e.params += static_cast<char>(p);
        ++at;
      } else if (p == 0x0A || p == 0x0D) {
        ++at;
      } else if (p >= 0x20 && p <= 0x3F) {
        break;
      } else {
        error = "stray byte at " + std::to_string(at);
        return out;
      }
    }
    out.push_back(e);
  }
  return out;
}

// Parameter cursor over a character-encoded element.
struct CharParams {
  const std::string& p;
  std::size_t at = 0;
  bool bad = false;
  // Basic-format integer: first byte sign and 4 bits, then 5 bits a byte
  // while the extension bit is set.
  long integer() { return number(4); }
  // Basic-format real with the default exponent -16: first byte sign, an
  // exponent flag and 3 bits of mantissa; further bytes 5 bits each.
  double real() {
    bool expo = false;
    const long m = number(3, &expo);
    if (expo) bad = true;  // the metafile declares no explicit exponents
    return static_cast<double>(m) / 65536.0;
  }
  std::string string() {
    if (at + 2 > p.size() || p.compare(at, 2, "\x1BX") != 0) {
      bad = true;
      return {};
    }
    const std::size_t end = p.find("\x1B\\", at + 2);
    const std::string s = p.substr(at + 2, end - at - 2);
    at = end + 2;
    return s;
  }
  // Direct colour of 8-bit components: four bytes of two bits each.
  std::array<int, 3> colour() {
    std::array<int, 3> c{};
    for (int j = 0; j < 4; ++j) {
      if (at >= p.size()) {
        bad = true;
        return c;
      }
      const int b = static_cast<unsigned char>(p[at++]);
      c[0] = c[0] << 2 | ((b >> 5) & 1) << 1 | ((b >> 2) & 1);
      c[1] = c[1] << 2 | ((b >> 4) & 1) << 1 | ((b >> 1) & 1);
      c[2] = c[2] << 2 | ((b >> 3) & 1) << 1 | (b & 1);
    }
    return c;
  }
  bool done() const { return at >= p.size(); }

 private:
  long number(int first_bits, bool* expo = nullptr) {
    if (at >= p.size()) {
      bad = true;
      return 0;
    }
    int b = static_cast<unsigned char>(p[at++]);
    const bool negative = (b & 0x10) != 0;
    if (expo) *expo = first_bits == 3 && (b & 0x08) != 0;
    long v = b & ((1 << first_bits) - 1);
    while (b & 0x20) {
      if (at >= p.size()) {
        bad = true;
        return 0;
      }
      b = static_cast<unsigned char>(p[at++]);
      v = v << 5 | (b & 31);
    }
    return negative ? -v : v;
  }
};

// ---- Clear text (ISO/IEC 8632-4) ------------------------------------------
// Element names of the standard (upper case; "_" and "$" inside names do
// not count).
inline const std::set<std::string>& clear_text_names() {
  static const std::set<std::string> s = {
      "BEGMF",      "ENDMF",        "BEGPIC",       "BEGPICBODY",    "ENDPIC",       "MFVERSION",    "MFDESC",
      "VDCTYPE",    "INTEGERPREC",  "REALPREC",     "INDEXPREC",     "COLRPREC",     "COLRINDEXPREC",
      "MAXCOLRINDEX", "COLRVALUEEXT", "MFELEMLIST", "BEGMFDEFAULTS", "ENDMFDEFAULTS", "CHARSETLIST",
      "SCALEMODE",  "MARKERSIZEMODE", "VDCEXT",     "BACKCOLR",      "VDCREALPREC",  "LINE",         "MARKER",
      "TEXT",       "POLYGON",      "CELLARRAY",    "CIRCLE",        "ARCCTR",       "LINETYPE",     "LINEWIDTH",
      "LINECOLR",   "MARKERTYPE",   "MARKERSIZE",   "MARKERCOLR",    "TEXTFONTINDEX", "TEXTPREC",    "CHAREXPAN",
      "CHARSPACE",  "TEXTCOLR",     "CHARHEIGHT",   "CHARORI",       "CHARSETINDEX", "INTSTYLE",     "FILLCOLR",
      "HATCHINDEX", "PATINDEX",     "PATTABLE",     "PATSIZE",       "COLRTABLE"};
  return s;
}

// Elements as a name (in `tokens[0]`) and parameter tokens: numbers and
// words as written, strings without their quotes (a doubled quote is one
// quote); commas, parentheses and white space separate.
inline std::vector<Element> read_clear_text(const std::string& t, std::string& error) {
  std::vector<Element> out;
  Element e;
  std::size_t at = 0;
  auto finish = [&] {
    if (e.tokens.empty()) {
      error = "empty element before " + std::to_string(at);
      return false;
    }
    std::string name;
    for (char c : e.tokens[0])
      if (c != '_' && c != '$') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!clear_text_names().count(name)) {
      error = "unknown element " + e.tokens[0];
      return false;
    }
    e.tokens[0] = name;
    out.push_back(e);
    e = Element{};
    return true;
  };
  while (at < t.size()) {
    const char c = t[at];
    if (c == ' ' || c == '\n' || c == '\r' || c == ',' || c == '(' || c == ')') {
      ++at;
    } else if (c == ';') {
      ++at;
      if (!finish()) return out;
    } else if (c == '"') {
      std::string s;
      ++at;
      for (;;) {
        if (at >= t.size()) {
          error = "string without its closing quote";
          return out;
        }
        if (t[at] == '"') {
          if (at + 1 < t.size() && t[at + 1] == '"') {
            s += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        if (t[at] == '\n') {
          error = "line end inside a string";
          return out;
        }
        s += t[at++];
      }
      if (e.tokens.empty()) {
        error = "string in place of a name";
        return out;
      }
      e.tokens.push_back(s);
    } else {
      const std::size_t start = at;
      while (at < t.size() && std::string_view(" \n\r,();\"").find(t[at]) == std::string_view::npos) ++at;
      if (e.tokens.empty()) e.offset = start;
      e.tokens.push_back(t.substr(start, at - start));
    }
  }
  if (!e.tokens.empty()) error = "element without its end";
  return out;
}

}  // namespace gdrivers::cgm::testing
