// The independent VTF reader of the tests.

#include "tests/vtf/vtf_reader.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace vtftest {

namespace {

// Nodes per element of each element kind keyword.
int nodesOf(std::string_view kind) {
  // The transparent comparator lets a string_view be looked up without building a std::string. An
  // unknown keyword yields 0, which callers use as the test for "not an element kind", so no entry
  // may have a count of 0.
  static const std::map<std::string, int, std::less<>> k = {
      {"%HEXAHEDRONS_20", 20}, {"%HEXAHEDRONS", 8},     {"%QUADS", 4},         {"%TRIANGLES", 3},
      {"%TRIANGLES_6", 6},     {"%QUADS_8", 8},         {"%PENTAHEDRONS_15", 15}, {"%TETRAHEDRONS_10", 10},
      {"%PENTAHEDRONS", 6},    {"%TETRAHEDRONS", 4}};
  auto it = k.find(kind);
  return it == k.end() ? 0 : it->second;
}

// True only for one or more decimal digits and nothing else. Empty text fails, so callers may look
// at the first character once this has passed. The cast to unsigned char is needed because
// std::isdigit is undefined for negative char values.
bool digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// An integer right-aligned in its field (blanks, an optional minus, digits).
bool intField(std::string_view f, int64_t& v) {
  // Blanks are accepted only in front: "     -12" gives -12, while "12  " and an all-blank field
  // fail in digits(). On failure v keeps its old value.
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  std::string_view d = f.substr(i);
  bool neg = false;
  if (!d.empty() && d[0] == '-') neg = true, d.remove_prefix(1);
  if (!digits(d)) return false;
  v = std::strtoll(std::string(d).c_str(), nullptr, 10) * (neg ? -1 : 1);
  return true;
}

// A real of the form "1PEw.d": blanks, optional minus, one digit, ".", D
// digits, then "E" sign two digits, or sign three digits.
bool expField(std::string_view f, int decimals, double& v) {
  // The mantissa is checked character by character and the rest must be exactly four characters,
  // so nothing may follow the exponent. With 4 decimals, "  1.2500E+01" gives 12.5.
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  std::string_view s = f.substr(i);
  std::size_t p = 0;
  if (p < s.size() && s[p] == '-') ++p;
  if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return false;
  ++p;
  if (p >= s.size() || s[p] != '.') return false;
  ++p;
  for (int k = 0; k < decimals; ++k, ++p)
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return false;
  // What is left after the decimals is the exponent, in one of two four-character shapes: "E+05"
  // or, for three digits, "+105".
  std::string_view e = s.substr(p);
  std::string num(s.substr(0, p));
  if (e.size() == 4 && e[0] == 'E' && (e[1] == '+' || e[1] == '-') && digits(e.substr(2))) {
    num += e;
  } else if (e.size() == 4 && (e[0] == '+' || e[0] == '-') && digits(e.substr(1))) {
    // The three-digit form has no letter, and strtod would stop before the sign. Putting the "E"
    // back turns "1.0000+105" into "1.0000E+105".
    num += "E";
    num += e;
  } else {
    return false;
  }
  v = std::strtod(num.c_str(), nullptr);
  return true;
}

// A fixed real "Fw.d": blanks, optional minus, digits (possibly none), ".", d digits.
bool fixedField(std::string_view f, int decimals, double& v) {
  // Unlike expField, the digits before the point may be missing, so ".500" and "-.500" both pass
  // with 3 decimals. The decimals must reach exactly to the end of the field, which rules out
  // trailing blanks and exponents.
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  std::string_view s = f.substr(i);
  std::size_t p = 0;
  if (p < s.size() && s[p] == '-') ++p;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
  if (p >= s.size() || s[p] != '.') return false;
  if (s.size() - p - 1 != static_cast<std::size_t>(decimals) || !digits(s.substr(p + 1))) return false;
  v = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

// The size test keeps a lone quote character from counting as both the opening and the closing
// one.
bool quoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

// Collects the result together with the current line number, so that each message can say where it
// arose. Errors are stored, not thrown, and reading goes on after them. The number stays 0 until
// the line loop sets it.
struct Reader {
  VtfFile f;
  int line = 0;
  void error(const std::string& what) { f.errors.push_back("line " + std::to_string(line) + ": " + what); }
};

}  // namespace

// Works in two passes: a line loop whose state is the current block kind, then checks that need
// the whole file, such as references and counts. Only a wrong header ends the reading early; other
// problems are added to the errors and the rest is still read. The caller must therefore look at
// the errors before relying on the contents.
VtfFile readVtf(std::string_view text) {
  Reader r;
  VtfFile& f = r.f;
  std::vector<std::string> lines;
  {
    std::size_t a = 0;
    while (a < text.size()) {
      std::size_t b = text.find('\n', a);
      if (b == std::string_view::npos) {
        r.error("the last line has no line end");
        b = text.size();
      }
      lines.emplace_back(text.substr(a, b - a));
      // Stepping past the line end means a text that ends in '\n' gives no extra empty line. For
      // an unterminated last line, a becomes size + 1 and the loop ends.
      a = b + 1;
    }
  }
  // The size is tested first, so that the two header lines can be indexed, and so that a third
  // line exists.
  if (lines.size() < 3 || lines[0] != "*VTF-1.00" || lines[1] != "*INTERNALSTRING 30001") {
    r.error("the file does not begin with *VTF-1.00 and *INTERNALSTRING 30001");
    return f;
  }
  enum class Kind { None, Nodes, Elements, Results, Scalar, Geometry, Plot, Other };
  Kind kind = Kind::None;
  // Last identifier seen for each keyword. Identifiers must rise strictly within a keyword, but
  // different keywords count independently.
  std::map<std::string, int64_t> lastId;
  int64_t id = 0;
  std::string elementKind;
  // Set by a blank line or a comment, cleared by the next keyword line. While it is set, a data
  // line is an error except in a plot block, so blanks and comments effectively close the other
  // blocks.
  bool afterComment = false;
  // Node identifiers of the whole file, not of one block: the same identifier in two node blocks
  // is reported as a duplicate.
  std::set<int64_t> nodeIds;
  for (std::size_t n = 2; n < lines.size(); ++n) {
    r.line = static_cast<int>(n) + 1;
    const std::string& l = lines[n];
    // Done before the skip below, so the program line is checked as well. The '\r' case reports
    // files with CRLF line ends.
    if (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) r.error("trailing blank");
    if (n == 2) continue;  // the program's name and version
    if (l.empty()) {
      afterComment = true;
      continue;
    }
    if (l[0] == '#') {
      if (l.size() > 1 && l[1] != ' ') r.error("a comment is \"#\" or \"# \" and text");
      f.comments.push_back(l);
      // Once a plot block has a series, a comment belongs to the latest series as well as to the
      // file's list, and does not close the block.
      if (kind == Kind::Plot && !f.plotBlocks.empty() && !f.plotBlocks.back().series.empty())
        f.plotBlocks.back().series.back().comments.push_back(l);
      else afterComment = true;
      continue;
    }
    if (l[0] == '*') {
      afterComment = false;
      const std::size_t sp = l.find(' ');
      // For "*NODES 3" the blank is at 6, so the key is the 5 characters "NODES" and the
      // identifier text is "3".
      const std::string key = l.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
      const std::string idText = sp == std::string::npos ? "" : l.substr(sp + 1);
      // digits() rejects an empty text before its first character is read. The second test refuses
      // leading zeros, and with them the identifier 0.
      if (!digits(idText) || idText[0] == '0') {
        r.error("keyword line without a left-adjusted identifier: " + l);
        // Leaves the previous block, so that the lines below are not added to it. Options and data
        // then raise their own errors until the next keyword line.
        kind = Kind::Other;
        continue;
      }
      id = std::strtoll(idText.c_str(), nullptr, 10);
      if (key != "GLVIEWGEOMETRY") {
        const std::string group = key == "GLVIEWSCALAR" ? "RESULTS-SCALAR" : key;
        if (lastId.contains(group) && id <= lastId[group]) r.error("identifier does not rise: " + l);
        lastId[group] = id;
      }
      // Tested before the count is raised further down, so a second geometry block is reported
      // here too.
      if (f.geometryBlocks > 0) r.error("a block after the geometry block: " + l);
      if (key == "NODES") {
        kind = Kind::Nodes;
        if (f.nodeBlocks.contains(id)) r.error("node block defined twice");
        // Indexing creates the entry at once, so a node block without any nodes still counts as
        // present when element blocks refer to it.
        f.nodeBlocks[id];
      } else if (key == "ELEMENTS") {
        kind = Kind::Elements;
        f.elementBlocks.push_back({});
        f.elementBlocks.back().id = id;
        // Each element block must name its own kind; without this, elements could be read with the
        // kind left over from the block before.
        elementKind.clear();
      } else if (key == "RESULTS") {
        kind = Kind::Results;
        f.resultBlocks.push_back({});
        f.resultBlocks.back().id = id;
      } else if (key == "GLVIEWSCALAR") {
        kind = Kind::Scalar;
        f.scalarBlocks.push_back({});
        f.scalarBlocks.back().id = id;
      } else if (key == "GLVIEWGEOMETRY") {
        kind = Kind::Geometry;
        ++f.geometryBlocks;
        if (id != 1) r.error("the geometry block is not *GLVIEWGEOMETRY 1");
      } else if (key == "2DPLOTSERIES") {
        kind = Kind::Plot;
        f.plotBlocks.push_back({});
        f.plotBlocks.back().id = id;
      } else {
        r.error("unknown keyword " + key);
        kind = Kind::Other;
      }
      continue;
    }
    if (l[0] == '%') {
      const std::size_t sp = l.find(' ');
      const std::string opt = l.substr(0, sp);
      const std::string value = sp == std::string::npos ? "" : l.substr(sp + 1);
      // Reads a reference such as "#12" as 12. On a malformed one, out is left as it was.
      auto hashRef = [&](int64_t& out) {
        if (value.size() < 2 || value[0] != '#' || !digits(value.substr(1))) r.error("bad reference: " + l);
        else out = std::strtoll(value.c_str() + 1, nullptr, 10);
      };
      switch (kind) {
        case Kind::Nodes:
          if (l != "%WITH_ID") r.error("unexpected option in a node block: " + l);
          break;
        case Kind::Elements: {
          ElementBlock& b = f.elementBlocks.back();
          // The split takes the first blank, so the second one is still at the front of value. For
          // a name abc, value has 6 characters and substr(2, 3) drops the blank and both quotes.
          if (opt == "%NAME" || opt == "%DESCRIPTION") {
            // Two blanks before the quoted text in element blocks.
            if (value.size() < 2 || value[0] != ' ' || !quoted(value.substr(1))) r.error("bad text option: " + l);
            else (opt == "%NAME" ? b.name : b.description) = value.substr(2, value.size() - 3);
          } else if (opt == "%NODES") {
            hashRef(b.nodeBlock);
          } else if (l == "%WITH_ID") {
          } else if (nodesOf(l) > 0) {
            // Holds for the element lines that follow, until another kind line or the next element
            // block.
            elementKind = l;
          } else {
            r.error("unexpected option in an element block: " + l);
          }
          break;
        }
        case Kind::Results: {
          ResultBlock& b = f.resultBlocks.back();
          if (l == "%DIMENSION 1") {
          } else if (opt == "%PER_ELEMENT" || opt == "%PER_ELEMENT_NODE") {
            // Decides whether the closing check expects one value per element or one per node of
            // each element.
            b.perNode = opt == "%PER_ELEMENT_NODE";
            hashRef(b.elementBlock);
          } else {
            r.error("unexpected option in a results block: " + l);
          }
          break;
        }
        case Kind::Scalar: {
          ScalarBlock& b = f.scalarBlocks.back();
          if ((opt == "%NAME" || opt == "%DESCRIPTION") && quoted(value))
            (opt == "%NAME" ? b.name : b.description) = value.substr(1, value.size() - 2);
          else if (l != "%STEP 1") r.error("unexpected option in a scalar block: " + l);
          break;
        }
        case Kind::Geometry:
          if (!((opt == "%NAME" || opt == "%DESCRIPTION") && quoted(value)) && l != "%ELEMENTS")
            r.error("unexpected option in the geometry block: " + l);
          break;
        case Kind::Plot: {
          PlotSeriesBlock& b = f.plotBlocks.back();
          if (opt == "%NAME" && quoted(value)) b.name = value.substr(1, value.size() - 2);
          else if (opt == "%XAXIS_NAME" && quoted(value)) b.xAxis = value.substr(1, value.size() - 2);
          else if (opt == "%YAXIS_NAME" && quoted(value)) b.yAxis = value.substr(1, value.size() - 2), b.phase = b.yAxis == "Angle (degree)";
          else if (opt == "%SERIES" && digits(value)) {
            b.series.push_back({});
            b.series.back().number = std::strtoll(value.c_str(), nullptr, 10);
          } else if (opt == "%SERIES_NAME" && quoted(value) && !b.series.empty()) {
            b.series.back().name = value.substr(1, value.size() - 2);
          } else {
            r.error("unexpected option in a plot-series block: " + l);
          }
          break;
        }
        default:
          r.error("an option outside a block: " + l);
      }
      continue;
    }
    // A data line.
    if (afterComment && kind != Kind::Plot) r.error("a data line after a comment, outside any block");
    switch (kind) {
      case Kind::Nodes: {
        int64_t nid = 0;
        double c = 0;
        // 8 + 3 * (1 + 16) = 59 columns, with the separating blanks at 8, 25 and 42. The length
        // test comes first and makes the fixed indexes valid. Coordinates are checked for form
        // only; just the identifier is kept.
        if (l.size() != 59 || !intField(std::string_view(l).substr(0, 8), nid) || l[8] != ' ' || l[25] != ' ' ||
            l[42] != ' ' || !expField(std::string_view(l).substr(9, 16), 8, c) ||
            !expField(std::string_view(l).substr(26, 16), 8, c) || !expField(std::string_view(l).substr(43, 16), 8, c)) {
          r.error("a node line not of the form (I8,3(1X,1PE16.8)): " + l);
          break;
        }
        f.nodeBlocks[id].push_back(nid);
        if (!nodeIds.insert(nid).second) r.error("node defined twice");
        break;
      }
      case Kind::Elements: {
        // An empty elementKind also gives 0, which is how a missing kind line is noticed.
        const int m = nodesOf(elementKind);
        if (m == 0) {
          r.error("an element line before its kind");
          break;
        }
        // One 9-column field for the identifier and one for each node: a %QUADS line has 9 * 5 =
        // 45 characters.
        if (l.size() != static_cast<std::size_t>(9 * (m + 1))) {
          r.error("an element line not of the form (21(1X,I8)) for " + elementKind + ": " + l);
          break;
        }
        Element e;
        e.kind = elementKind;
        bool ok = true;
        // Field 0 is the element's identifier, fields 1 to m are its nodes. The loop stops at the
        // first bad field, and the element is then not stored.
        for (int k = 0; k <= m && ok; ++k) {
          int64_t v = 0;
          ok = l[9 * k] == ' ' && intField(std::string_view(l).substr(9 * k + 1, 8), v);
          if (k == 0) e.id = v;
          else e.nodes.push_back(v);
        }
        if (!ok) r.error("an element line not of the form (21(1X,I8)): " + l);
        else f.elementBlocks.back().elements.push_back(e);
        break;
      }
      case Kind::Results: {
        ResultBlock& b = f.resultBlocks.back();
        double v = 0;
        int64_t iv = 0;
        // The line's length tells the two forms apart: 12 characters for a real, 4 for an integer.
        // A single integer line is enough to mark the block as integers.
        if (l.size() == 12 && expField(l, 4, v)) {
          b.values.push_back(v);
        } else if (l.size() == 4 && intField(l, iv)) {
          b.values.push_back(static_cast<double>(iv));
          b.integers = true;
        } else {
          r.error("a value line not of the form (1PE12.4) or (I4): " + l);
        }
        break;
      }
      case Kind::Scalar: {
        int64_t v = 0;
        if (l.size() != 6 || !intField(l, v)) r.error("the scalar block's result line is not (I6): " + l);
        else f.scalarBlocks.back().results = v;
        break;
      }
      case Kind::Geometry: {
        // Identifiers right-aligned in 5 columns, each followed by a comma, the last by nothing.
        std::size_t p = 0;
        // Reads "    1,    2" as 1 and 2. A break here leaves only this loop, so identifiers read
        // before a bad one stay in the list.
        while (p < l.size()) {
          int64_t v = 0;
          if (p + 5 > l.size() || !intField(std::string_view(l).substr(p, 5), v)) {
            r.error("a geometry list line not of the form (I5,\",\"): " + l);
            break;
          }
          f.geometry.push_back(v);
          p += 5;
          if (p == l.size()) break;
          if (l[p] != ',') {
            r.error("a geometry list line not of the form (I5,\",\"): " + l);
            break;
          }
          ++p;
          // A comma at the end of a line means that the list continues on the next one, so it is
          // wrong only on the last line of the file.
          if (p == l.size() && n + 1 == lines.size()) r.error("the last identifier is followed by a comma");
        }
        break;
      }
      case Kind::Plot: {
        PlotSeriesBlock& b = f.plotBlocks.back();
        double x = 0, y = 0;
        // The y axis name selects the layout, so it has to come before the data. Phase lines have
        // 1 + 10 + 2 + 9 = 22 characters with a fixed-point y, others 1 + 10 + 2 + 14 = 27 with an
        // exponent.
        const bool ok = b.phase ? (l.size() == 22 && l[0] == ' ' && fixedField(std::string_view(l).substr(1, 10), 7, x) &&
                                   l.substr(11, 2) == "  " && fixedField(std::string_view(l).substr(13, 9), 3, y))
                                : (l.size() == 27 && l[0] == ' ' && fixedField(std::string_view(l).substr(1, 10), 7, x) &&
                                   l.substr(11, 2) == "  " && expField(std::string_view(l).substr(13, 14), 6, y));
        if (!ok || b.series.empty()) r.error("a series data line not of the form of its block: " + l);
        else b.series.back().points.emplace_back(x, y);
        break;
      }
      default:
        r.error("a data line outside a block: " + l);
    }
  }
  // The checks below concern the whole file, so their messages carry the number of the last line.
  r.line = static_cast<int>(lines.size());
  // References, counts and the geometry block.
  std::map<int64_t, const ElementBlock*> blocks;
  for (const ElementBlock& b : f.elementBlocks) {
    // The pointers stay valid because no element blocks are added from here on.
    blocks[b.id] = &b;
    if (!f.nodeBlocks.contains(b.nodeBlock)) r.error("element block " + std::to_string(b.id) + " names a missing node block");
    for (const Element& e : b.elements)
      for (int64_t nd : e.nodes)
        if (!nodeIds.contains(nd)) r.error("element " + std::to_string(e.id) + " names a missing node");
  }
  std::set<int64_t> results;
  for (const ResultBlock& b : f.resultBlocks) {
    // Recorded before the element block is looked up, so a scalar block that refers to these
    // results does not raise a second error when that lookup fails.
    results.insert(b.id);
    auto it = blocks.find(b.elementBlock);
    if (it == blocks.end()) {
      r.error("results block " + std::to_string(b.id) + " names a missing element block");
      continue;
    }
    std::size_t want = 0;
    // For two %QUADS elements this gives 2 values per element, or 8 with a value for each element
    // node.
    for (const Element& e : it->second->elements) want += b.perNode ? e.nodes.size() : 1;
    if (b.values.size() != want)
      r.error("results block " + std::to_string(b.id) + " has " + std::to_string(b.values.size()) + " values for " +
              std::to_string(want) + (b.perNode ? " element nodes" : " elements"));
  }
  for (const ScalarBlock& s : f.scalarBlocks)
    if (!results.contains(s.results)) r.error("scalar block " + std::to_string(s.id) + " names a missing results block");
  // A file without element blocks, such as one of plot series only, needs no geometry block.
  if (!f.elementBlocks.empty()) {
    if (f.geometryBlocks != 1) r.error("a file of element blocks needs exactly one geometry block");
    std::vector<int64_t> ids;
    for (const ElementBlock& b : f.elementBlocks) ids.push_back(b.id);
    // Comparing the whole lists catches missing, extra, repeated and reordered identifiers at
    // once.
    if (f.geometry != ids) r.error("the geometry block does not list every element block in order");
  }
  return f;
}

// One message per line, each with its line end; an empty result means that no errors were
// recorded.
std::string errorText(const VtfFile& f) {
  std::string s;
  for (const std::string& e : f.errors) s += e + "\n";
  return s;
}

}  // namespace vtftest
