// The bundled example's plots as the viewers see them: examples/run-example
// in a scratch folder, its PostScript file read by a document-structure
// reader of this test and by Ghostscript page by page, its PNG pictures
// upright and cut to the drawing; then the example's displays plotted into
// every format SET PLOT offers, each file read page by page by its viewer.
//
// Under CI (KELDAR_CI set) a missing viewer fails the test; elsewhere the
// test is skipped with the reason.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drivers/cgm/metafile_reader.h"
#include "graphics/drivers/testing/harness.h"
#include "tests/png_image.h"
#include "tests/plot_vectors.h"
#include "tests/required_tool.h"

namespace {

using gdrivers::testing::read_bytes;
using gdrivers::testing::ScratchDir;

int run(const std::string& cmd, const std::string& log) {
  return std::system((cmd + " > " + log + " 2>&1").c_str());
}

using keldar_tests::Png;

// The example's first session (and its PNG pictures when Ghostscript is
// there) in a scratch folder.
class ExamplePlots : public ::testing::Test {
 protected:
  ScratchDir dir;
  void run_example() {
    const std::string cmd = std::string(KELDAR_EXAMPLES) + "/run-example " + KELDAR_BUILD_DIR + " " + dir.path.string();
    ASSERT_EQ(run(cmd, dir.file("run-example.log")), 0) << read_bytes(dir.file("run-example.log"));
  }
  // A second session on the example's database with COMMANDS.
  void session(const std::string& commands) {
    const std::string jnl = dir.file("plots.jnl");
    std::ofstream(jnl) << commands << "FILE EXIT\n";
    const std::string cmd = "cd " + dir.path.string() + " && " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=" + jnl + " < /dev/null";
    ASSERT_EQ(run(cmd, dir.file("plots.log")), 0) << read_bytes(dir.file("plots.log"));
  }
};

// Numbers after the last occurrence of KEY at a line start.
std::vector<int> dsc_numbers(const std::string& text, const std::string& key) {
  std::vector<int> v;
  const std::size_t at = text.rfind("\n" + key);
  if (at == std::string::npos) return v;
  std::istringstream in(text.substr(at + 1 + key.size(), text.find('\n', at + 1) - at - 1 - key.size()));
  int n = 0;
  while (in >> n) v.push_back(n);
  return v;
}

TEST_F(ExamplePlots, RunExamplePicturesAreUprightAndCutToTheDrawing) {
  REQUIRE_TOOL("gs");
  run_example();
  for (const char* name : {"EXAMPLE-1.png", "EXAMPLE-2.png"}) {
    const Png img(dir.file(name));
    ASSERT_TRUE(img.ok()) << name;
    // Cut to the drawing: its frame lies within a few pixels of each edge.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.inked(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                             bottom = std::max(bottom, y);
    EXPECT_LE(left, 12) << name;
    EXPECT_LE(top, 12) << name;
    EXPECT_GE(right, img.width() - 13) << name;
    EXPECT_GE(bottom, img.height() - 13) << name;
    // Upright: the frame's top edge and the line under the identification
    // strip run across the top of the picture; on the right edge only the
    // frame runs from top to bottom.
    auto row_inked = [&](int y) {
      int n = 0;
      for (int x = 0; x < img.width(); ++x) n += img.inked(x, y);
      return n > img.width() * 8 / 10;
    };
    auto column_inked = [&](int x) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y) n += img.inked(x, y);
      return n > img.height() * 8 / 10;
    };
    int top_rows = 0, right_columns = 0;
    for (int y = 0; y < img.height() / 10; ++y) top_rows += row_inked(y) && !row_inked(y - 1 < 0 ? y : y - 1);
    for (int x = img.width() * 9 / 10; x < img.width(); ++x) right_columns += column_inked(x) && !column_inked(x - 1);
    EXPECT_GE(top_rows, 2) << name;
    EXPECT_EQ(right_columns, 1) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("EXAMPLE-3.png")));
}

TEST_F(ExamplePlots, PostScriptPagesReadOneByOne) {
  REQUIRE_TOOL("gs");
  run_example();
  const std::string ps = dir.file("EXAMPLE.PS");
  const std::string text = read_bytes(ps);
  // The document structure: the page comments number the pages 1, 2, ...,
  // the trailer counts them and holds the box of all of them.
  std::vector<int> ordinals;
  for (std::size_t at = text.find("\n%%Page: "); at != std::string::npos; at = text.find("\n%%Page: ", at + 1)) {
    std::istringstream in(text.substr(at + 9, text.find('\n', at + 1) - at - 9));
    std::string label;
    int ordinal = 0;
    ASSERT_TRUE(in >> label >> ordinal) << text.substr(at, 40);
    ordinals.push_back(ordinal);
  }
  ASSERT_EQ(ordinals, (std::vector<int>{1, 2}));
  EXPECT_EQ(dsc_numbers(text, "%%Pages:"), (std::vector<int>{2}));
  EXPECT_LT(text.rfind("\n%%Page: "), text.find("\n%%Trailer"));
  const std::vector<int> box = dsc_numbers(text, "%%BoundingBox:");
  ASSERT_EQ(box.size(), 4u);
  // Ghostscript draws every page inside that box, which holds the points
  // drawn: strokes reach out by half their width (below 3 points).
  ASSERT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + ps, dir.file("bbox")), 0);
  std::istringstream lines(read_bytes(dir.file("bbox")));
  std::string line;
  int pages = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("%%BoundingBox:", 0) != 0) continue;
    ++pages;
    const std::vector<int> b = dsc_numbers("\n" + line, "%%BoundingBox:");
    ASSERT_EQ(b.size(), 4u);
    EXPECT_GE(b[0], box[0] - 3) << line;
    EXPECT_GE(b[1], box[1] - 3) << line;
    EXPECT_LE(b[2], box[2] + 3) << line;
    EXPECT_LE(b[3], box[3] + 3) << line;
    EXPECT_GT(b[2] - b[0], 300) << line;  // a drawing, not a speck
  }
  EXPECT_EQ(pages, 2);
}

// The example's two displays, the usage factors of R1 and the SN curve C1,
// plotted into FORMAT under the plot name P.
std::string two_plots(const std::string& format) {
  return "SET PLOT ON " + format + " A4 ./ P\n"
         "DISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0\nPLOT\nDISPLAY SN-CURVE C1\nPLOT\n";
}

TEST_F(ExamplePlots, HpglPagesReadOneByOneInHp2xx) {
  REQUIRE_TOOL("hp2xx");
  run_example();
  session(two_plots("HPGL-2") + two_plots("HPGL-7550"));
  // HP-GL/2 in its printer job: the job's form feeds part the pages, each
  // page's HP-GL/2 between "ESC %0B" and "ESC %0A".
  const std::string job = read_bytes(dir.file("P.HPG2"));
  std::vector<std::string> pages;
  for (std::size_t at = job.find("\x1b%0B"); at != std::string::npos; at = job.find("\x1b%0B", at + 1)) {
    const std::size_t end = job.find("\x1b%0A", at);
    ASSERT_NE(end, std::string::npos);
    pages.push_back(job.substr(at + 4, end - at - 4));
  }
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(job.substr(job.size() - 4), "\x1b" "E\r\n");  // the job ends with its reset
  std::vector<std::string> pngs;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string page = dir.file("page" + std::to_string(k + 1) + ".hpgl");
    std::ofstream(page, std::ios::binary) << pages[k];
    const std::string png = dir.file("page" + std::to_string(k + 1) + ".png");
    ASSERT_EQ(run("hp2xx -q -m png -f " + png + " " + page, dir.file("hp2xx.log")), 0) << read_bytes(dir.file("hp2xx.log"));
    pngs.push_back(png);
  }
  // The 7550's sheets, which hp2xx writes as P.png and P.1.png.
  ASSERT_EQ(run("cd " + dir.path.string() + " && hp2xx -q -m png -f P.png P.HP70", dir.file("hp2xx.log")), 0)
      << read_bytes(dir.file("hp2xx.log"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("P.2.png")));
  pngs.push_back(dir.file("P.png"));
  pngs.push_back(dir.file("P.1.png"));
  // The labels' decimal points as hp2xx reads them: strokes of their own a
  // quarter of a millimetre long, which it draws; on the pen plotter's sheet
  // no stroke stays where it starts (on HP-GL/2 every move leaves one by
  // design). The first page's labels hold more than 20 points.
  struct Sheet {
    std::string file;
    bool still_strokes_allowed;
  };
  for (const Sheet& sheet : {Sheet{dir.file("page1.hpgl"), true}, Sheet{dir.file("P.HP70"), false}}) {
    const std::string eps = dir.file("dots.eps");
    ASSERT_EQ(run("hp2xx -q -t -m eps -f " + eps + " " + sheet.file, dir.file("hp2xx.log")), 0)
        << read_bytes(dir.file("hp2xx.log"));
    const std::vector<double> lone = keldar_tests::lone_strokes(keldar_tests::eps_moves(read_bytes(eps), true));
    EXPECT_GE(keldar_tests::count_between(lone, 0.1, 0.5), 20) << sheet.file;
    if (!sheet.still_strokes_allowed) {
      EXPECT_EQ(keldar_tests::count_between(lone, -1.0, 0.0), 0) << sheet.file;
    }
  }
  // Each page a drawing of its own, not the two drawn over one another.
  for (std::size_t k = 0; k < pngs.size(); k += 2) {
    const Png first(pngs[k]), second(pngs[k + 1]);
    ASSERT_TRUE(first.ok() && second.ok()) << pngs[k];
    EXPECT_GT(first.inked_pixels(), 2000) << pngs[k];
    EXPECT_GT(second.inked_pixels(), 2000) << pngs[k + 1];
    ASSERT_EQ(first.width(), second.width());
    ASSERT_EQ(first.height(), second.height());
    int only_first = 0, only_second = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) {
        only_first += first.inked(x, y) && !second.inked(x, y);
        only_second += second.inked(x, y) && !first.inked(x, y);
      }
    EXPECT_GT(only_first, 500) << pngs[k];
    EXPECT_GT(only_second, 500) << pngs[k + 1];
  }
}

TEST_F(ExamplePlots, SvgFilesValidateAndRenderOneByOne) {
  REQUIRE_TOOL("xmllint");
  REQUIRE_TOOL("rsvg-convert");
  run_example();
  session(two_plots("SVG"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("P3.svg")));
  for (const char* name : {"P1.svg", "P2.svg"}) {
    const std::string svg = dir.file(name);
    // Valid against the SVG 1.1 DTD of the catalog: xmllint says nothing.
    EXPECT_EQ(run("xmllint --valid --noout --nonet " + svg, dir.file("xmllint.log")), 0) << name;
    EXPECT_EQ(read_bytes(dir.file("xmllint.log")), "") << name;
    const std::string png = svg + ".png";
    ASSERT_EQ(run("rsvg-convert -w 800 -b white -o " + png + " " + svg, dir.file("rsvg.log")), 0)
        << read_bytes(dir.file("rsvg.log"));
    const Png img(png);
    ASSERT_TRUE(img.ok()) << name;
    EXPECT_GT(img.inked_pixels(), 2000) << name;
  }
}

// A text of an SVG document as written: its characters, its place and
// horizontal scale, its font size (document units).
struct SvgText {
  std::string text;
  double x = 0, y = 0, scale = 1, size = 0;
};

std::vector<SvgText> svg_texts(const std::string& svg) {
  std::vector<SvgText> out;
  const std::string key = "<tspan xml:space=\"preserve\">";
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    SvgText t;
    const std::size_t from = at + key.size();
    t.text = svg.substr(from, svg.find('<', from) - from);
    const std::size_t g = svg.rfind("<g transform=\"translate(", at);
    const std::size_t size = svg.rfind("font-size=\"", at);
    if (g == std::string::npos || size == std::string::npos) continue;
    const std::string head = svg.substr(g, svg.find('>', g) - g);
    std::sscanf(head.c_str(), "<g transform=\"translate(%lf,%lf", &t.x, &t.y);
    const std::size_t sc = head.find("scale(");
    if (sc != std::string::npos) t.scale = std::strtod(head.c_str() + sc + 6, nullptr);
    t.size = std::strtod(svg.c_str() + size + 11, nullptr);
    out.push_back(t);
  }
  return out;
}

// Hardware texts keep their runs of blanks as rsvg draws them: in the SN
// curve's parameter box the value after fifteen blanks ends where the
// values of the other rows end (the rows are as long in a fixed-pitch
// font), not six characters after the row's start.
TEST_F(ExamplePlots, SvgHardwareTextsKeepTheirColumns) {
  REQUIRE_TOOL("xmllint");
  REQUIRE_TOOL("rsvg-convert");
  run_example();
  session("SET DRAWING ON ON HARDWARE SIMPLE\nSET PLOT ON SVG A4 ./ P\nDISPLAY SN-CURVE C1\nPLOT\n");
  const std::string svg = dir.file("P1.svg");
  EXPECT_EQ(run("xmllint --valid --noout --nonet " + svg, dir.file("xmllint.log")), 0);
  EXPECT_EQ(read_bytes(dir.file("xmllint.log")), "");
  const std::string doc = read_bytes(svg);
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(doc.c_str() + doc.find("viewBox=\""), "viewBox=\"0 0 %lf %lf", &width, &height), 2);
  const int side = 2400;
  const std::string png = svg + ".png";
  ASSERT_EQ(run("rsvg-convert -w " + std::to_string(side) + " -b white -o " + png + " " + svg, dir.file("rsvg.log")), 0)
      << read_bytes(dir.file("rsvg.log"));
  const Png img(png);
  ASSERT_TRUE(img.ok());
  const double px = side / width;
  // The rightmost ink of a row: columns right of its start, in the band
  // above its baseline, leaving out the box's edges (inked across the
  // whole band).
  auto row_end = [&](const SvgText& t) {
    const int x0 = static_cast<int>(t.x * px), y1 = static_cast<int>(t.y * px);
    const int y0 = static_cast<int>((t.y - 0.5 * t.size) * px);
    const int x1 = std::min(img.width() - 1, static_cast<int>((t.x + 0.7 * t.size * t.scale * 24) * px));
    int end = -1;
    for (int x = x0; x <= x1; ++x) {
      int n = 0;
      for (int y = y0; y < y1; ++y) n += img.inked(x, y);
      if (n > 0 && n < (y1 - y0) * 9 / 10) end = x;
    }
    return end < 0 ? 0.0 : (end - x0) / (t.size * t.scale * px);  // in font sizes
  };
  std::map<std::string, double> ends;
  for (const SvgText& t : svg_texts(doc))
    if (t.text.rfind("M0 ", 0) == 0 || t.text.rfind("S0 ", 0) == 0 || t.text.rfind("logN0 ", 0) == 0)
      ends[t.text.substr(0, t.text.find(' '))] = row_end(t);
  ASSERT_EQ(ends.size(), 3u) << doc.substr(0, 2000);
  // Twenty characters of about 0.6 font sizes each: the rows end together,
  // some eleven font sizes from their start.
  for (const auto& [row, end] : ends) {
    EXPECT_GT(end, 10.0) << row;
    EXPECT_NEAR(end, ends["S0"], 0.6) << row;
  }
}

namespace cgmt = gdrivers::cgm::testing;

// The clear-text names of the binary elements the driver writes.
const std::map<std::pair<int, int>, std::string>& clear_text_name() {
  static const std::map<std::pair<int, int>, std::string> m = {
      {{0, 1}, "BEGMF"},        {{0, 2}, "ENDMF"},          {{0, 3}, "BEGPIC"},        {{0, 4}, "BEGPICBODY"},
      {{0, 5}, "ENDPIC"},       {{1, 1}, "MFVERSION"},      {{1, 2}, "MFDESC"},        {{1, 3}, "VDCTYPE"},
      {{1, 4}, "INTEGERPREC"},  {{1, 5}, "REALPREC"},       {{1, 6}, "INDEXPREC"},     {{1, 7}, "COLRPREC"},
      {{1, 8}, "COLRINDEXPREC"}, {{1, 9}, "MAXCOLRINDEX"},  {{1, 10}, "COLRVALUEEXT"}, {{1, 11}, "MFELEMLIST"},
      {{1, 14}, "CHARSETLIST"}, {{2, 1}, "SCALEMODE"},      {{2, 4}, "MARKERSIZEMODE"}, {{2, 6}, "VDCEXT"},
      {{2, 7}, "BACKCOLR"},     {{3, 2}, "VDCREALPREC"},    {{4, 1}, "LINE"},          {{4, 3}, "MARKER"},
      {{4, 4}, "TEXT"},         {{4, 7}, "POLYGON"},        {{4, 9}, "CELLARRAY"},     {{4, 12}, "CIRCLE"},
      {{4, 15}, "ARCCTR"},      {{5, 2}, "LINETYPE"},       {{5, 3}, "LINEWIDTH"},     {{5, 4}, "LINECOLR"},
      {{5, 6}, "MARKERTYPE"},   {{5, 7}, "MARKERSIZE"},     {{5, 8}, "MARKERCOLR"},    {{5, 10}, "TEXTFONTINDEX"},
      {{5, 11}, "TEXTPREC"},    {{5, 12}, "CHAREXPAN"},     {{5, 13}, "CHARSPACE"},    {{5, 14}, "TEXTCOLR"},
      {{5, 15}, "CHARHEIGHT"},  {{5, 16}, "CHARORI"},       {{5, 19}, "CHARSETINDEX"}, {{5, 22}, "INTSTYLE"},
      {{5, 23}, "FILLCOLR"},    {{5, 24}, "HATCHINDEX"},    {{5, 25}, "PATINDEX"},     {{5, 32}, "PATTABLE"},
      {{5, 33}, "PATSIZE"},     {{5, 34}, "COLRTABLE"}};
  return m;
}

// One element of either encoding: its clear-text name, and for the elements
// compared by value their numbers (points as reals, colours as integers).
struct Read {
  std::string name;
  std::vector<double> values;
};

std::vector<Read> binary_elements(const std::vector<cgmt::Element>& elements) {
  std::vector<Read> out;
  for (const cgmt::Element& e : cgmt::without_noops(elements)) {
    if (e.cls == 1 && e.id == 12) {
      // The defaults replacement holds whole elements.
      std::string error;
      out.push_back({"BEGMFDEFAULTS", {}});
      for (const Read& r : binary_elements(cgmt::read_binary(e.params, error))) out.push_back(r);
      out.push_back({"ENDMFDEFAULTS", {}});
      continue;
    }
    const auto name = clear_text_name().find({e.cls, e.id});
    Read r{name == clear_text_name().end() ? "class " + std::to_string(e.cls) + " id " + std::to_string(e.id)
                                            : name->second,
           {}};
    if (r.name == "LINE" || r.name == "POLYGON") {
      for (std::size_t at = 0; at + 4 <= e.params.size(); at += 4) r.values.push_back(cgmt::b_real(e.params, at));
    } else if (r.name == "COLRTABLE") {
      r.values.push_back(cgmt::b_int(e.params, 0));
      for (std::size_t at = 2; at < e.params.size(); ++at) r.values.push_back(static_cast<unsigned char>(e.params[at]));
    } else if (r.name == "LINECOLR") {
      r.values.push_back(cgmt::b_int(e.params, 0));
    }
    out.push_back(r);
  }
  return out;
}

std::vector<Read> clear_text_elements(const std::vector<cgmt::Element>& elements) {
  std::vector<Read> out;
  for (const cgmt::Element& e : elements) {
    Read r{e.tokens[0], {}};
    if (r.name == "LINE" || r.name == "POLYGON" || r.name == "COLRTABLE" || r.name == "LINECOLR")
      for (std::size_t k = 1; k < e.tokens.size(); ++k) r.values.push_back(std::strtod(e.tokens[k].c_str(), nullptr));
    out.push_back(r);
  }
  return out;
}

// The lengths of the lines of two points, the stroke font's lone strokes.
std::vector<double> two_point_lines(const std::vector<Read>& elements) {
  std::vector<double> lengths;
  for (const Read& r : elements)
    if (r.name == "LINE" && r.values.size() == 4)
      lengths.push_back(std::hypot(r.values[2] - r.values[0], r.values[3] - r.values[1]));
  return lengths;
}

// The colours of a rendered page that cover at least MIN pixels, white left
// out, as "#rrggbb".
std::set<std::string> page_colours(const Png& img, int min) {
  std::map<std::string, int> n;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const std::array<int, 3> c = img.at(x, y);
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c[0], c[1], c[2]);
      if (std::string(hex) != "#ffffff") n[hex] += 1;
    }
  std::set<std::string> s;
  for (const auto& [colour, count] : n)
    if (count >= min) s.insert(colour);
  return s;
}

// The line colours an SVG document draws with, white left out.
std::set<std::string> svg_stroke_colours(const std::string& svg) {
  std::set<std::string> s;
  const std::string key = "stroke=\"#";
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const std::string c = svg.substr(at + key.size() - 1, 7);
    if (c != "#ffffff") s.insert(c);
  }
  return s;
}

TEST_F(ExamplePlots, CgmPicturesReadOneByOne) {
  REQUIRE_TOOL("soffice");
  REQUIRE_TOOL("gs");
  run_example();
  session(two_plots("CGM-BINARY") + two_plots("CGM-CLEAR-TEXT") + two_plots("SVG"));
  // Both encodings hold the two pictures whole, element for element the
  // same: the same elements in the same order, the same colours and the
  // same points (the clear text keeps five digits).
  std::string error;
  const std::vector<Read> binary = binary_elements(cgmt::read_binary(read_bytes(dir.file("P.CGM")), error));
  EXPECT_EQ(error, "");
  const std::vector<Read> text = clear_text_elements(cgmt::read_clear_text(read_bytes(dir.file("P.CGMT")), error));
  EXPECT_EQ(error, "");
  ASSERT_EQ(binary.size(), text.size());
  int pictures = 0, compared = 0;
  for (std::size_t k = 0; k < binary.size(); ++k) {
    ASSERT_EQ(binary[k].name, text[k].name) << "element " << k;
    pictures += binary[k].name == "BEGPIC";
    ASSERT_EQ(binary[k].values.size(), text[k].values.size()) << binary[k].name << " element " << k;
    for (std::size_t v = 0; v < binary[k].values.size(); ++v) {
      const double a = binary[k].values[v], b = text[k].values[v];
      EXPECT_NEAR(a, b, 1e-3 * std::max(1.0, std::fabs(a))) << binary[k].name << " element " << k;
      ++compared;
    }
  }
  EXPECT_EQ(pictures, 2);
  EXPECT_GT(compared, 1000);
  // The labels' decimal points are lines of their own, a fraction of a
  // millimetre long (VDC units are centimetres), in both encodings; no
  // line stays where it starts.
  for (const std::vector<Read>* e : {&binary, &text}) {
    const std::vector<double> lone = two_point_lines(*e);
    EXPECT_GE(keldar_tests::count_between(lone, 0.01, 0.05), 20);
    EXPECT_EQ(keldar_tests::count_between(lone, -1.0, 0.0), 0);
  }
  // LibreOffice reads the binary metafile (not the clear text) and draws
  // its pictures as two pages.
  const std::string cmd = "HOME=" + dir.path.string() + " soffice -env:UserInstallation=file://" + dir.file("profile") +
                          " --headless --convert-to pdf --outdir " + dir.path.string() + " " + dir.file("P.CGM");
  EXPECT_EQ(run(cmd, dir.file("soffice.log")), 0);
  ASSERT_TRUE(std::filesystem::exists(dir.file("P.pdf"))) << read_bytes(dir.file("soffice.log"));
  ASSERT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -r50 -sDEVICE=png16m -sOutputFile=" + dir.file("cgm%d.png") + " " +
                    dir.file("P.pdf"),
                dir.file("gs.log")),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("cgm3.png")));
  for (int page = 1; page <= 2; ++page) {
    const std::string name = "cgm" + std::to_string(page) + ".png";
    const Png img(dir.file(name));
    ASSERT_TRUE(img.ok()) << name;
    EXPECT_GT(img.inked_pixels(), 500) << name;
    // The colours LibreOffice draws are those the SVG file of the same
    // display draws with (yellow on white paper is 178,178,0 in both).
    EXPECT_EQ(page_colours(img, 20), svg_stroke_colours(read_bytes(dir.file("P" + std::to_string(page) + ".svg"))))
        << name;
    // The whole drawing is on the slide: its frame's lower edge is drawn
    // above the slide's lower edge.
    int bottom = -1, left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.inked(x, y)) bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    ASSERT_GT(right, left) << name;
    EXPECT_LT(bottom, img.height() - 2) << name;
    int across = 0;
    for (int x = left; x <= right; ++x) across += img.inked(x, bottom);
    EXPECT_GT(across, (right - left) * 8 / 10) << name;
  }
}

}  // namespace
