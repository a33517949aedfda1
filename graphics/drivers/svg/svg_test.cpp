// SVG output: the character writers, the document head and its groups,
// path data (subpaths, dots, lines of no length, long polylines, dashes),
// markers, arcs, fill areas with their definitions, texts, the own output
// files and their names, and the failures that must reach the kernel.

#include "graphics/drivers/svg/svg.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "base/msg/message.h"
#include "graphics/drivers/frame/frame.h"
#include "graphics/drivers/testing/harness.h"
#include "graphics/drivers/install/install.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/text/text.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

// The text without its line ends, for checks of content, not of layout.
std::string flat(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
  return s;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void set_names(const std::string& name1, const std::string& name2 = "") {
  const std::vector<std::string> names = {name1, name2};
  gkernel::DEVOPT({}, 0, {}, 0, names, 2);
}

struct Svg : ::testing::Test, testing::FileOutput {
  // No installation names unless a test sets them.
  Svg() : FileOutput(&SVDRIV) { set_names("", ""); }
  void open(const std::vector<int32_t>& rest = {}) {
    EXPECT_EQ(FileOutput::open(95, rest), 33);
    written();
  }
  // Open and begin group 1; returns the head.
  std::string begin(const std::vector<int32_t>& rest = {}) {
    open(rest);
    k.block(10 | (1 << 4));
    return written();
  }
  void move(float x, float y) { k.point(1, x, y); }
  void draw(float x, float y) { k.point(3, x, y); }
  void area(int32_t high, int32_t p, float x, float y) {
    if (high >= 0) k.block(12 | (1 << 4) | (high << 10));
    k.op(8, 11, p);
    move(x, y);
    draw(x + 0.1f, y);
    draw(x + 0.1f, y + 0.1f);
    draw(x, y + 0.1f);
    draw(x, y);
    k.op(8, 11, 0);
  }
  // The texts that follow each occurrence of `after`, up to `end`.
  static std::vector<std::string> after_each(const std::string& doc, const std::string& after, char end) {
    std::vector<std::string> found;
    for (std::size_t at = doc.find(after); at != std::string::npos; at = doc.find(after, at + 1)) {
      const std::size_t from = at + after.size();
      found.push_back(doc.substr(from, doc.find(end, from) - from));
    }
    return found;
  }
  // Every url(#id) refers to a definition of the same id.
  static void expect_defined(const std::string& doc) {
    std::set<std::string> ids;
    for (const std::string& id : after_each(doc, " id=\"", '"')) ids.insert(id);
    const std::vector<std::string> refs = after_each(doc, "url(#", ')');
    for (const std::string& r : refs) EXPECT_EQ(ids.count(r), 1u) << "undefined " << r;
    EXPECT_FALSE(refs.empty());
  }
};

TEST_F(Svg, NumberAndCharacterWriters) {
  open();
  // A "^" is a line end only when the line holds characters.
  SVPUTS("^^a^^b");
  EXPECT_EQ(written(), "a\nb");
  struct Real {
    double v;
    int32_t d;
    const char* text;
  };
  for (const Real& c : {Real{0.04, 1, "0"}, Real{-2.25, 2, "-2.25"}, Real{3.0, 3, "3"}, Real{12.0, 1, "12"},
                        Real{10.92, 1, "10.9"}, Real{4.0, 2, "4"}, Real{0.125, 3, "0.125"}, Real{1e30, 1, "1000000000"}}) {
    SVPUTR(c.v, c.d);
    EXPECT_EQ(written(), c.text) << c.v;
  }
  // Integers keep every digit.
  struct Int {
    int64_t v;
    bool blank;
    const char* text;
  };
  for (const Int& c : {Int{1234567, false, "1234567"}, Int{-7, true, "-7 "}, Int{0, false, "0"}}) {
    SVPUTI(c.v, c.blank);
    EXPECT_EQ(written(), c.text);
  }
  SVPUTE(60);
  EXPECT_EQ(written(), "&#60;");
  struct Colour {
    int32_t index;
    const char* text;
  };
  // Outside the table (negative, above 255) is colour 1, here redefined.
  k.block(11 | (1 << 4), {1, 10, 20, 30});
  for (const Colour& c : {Colour{2, "\"#ff0000\""}, Colour{9, "\"#236b8e\""}, Colour{-3, "\"#0a141e\""},
                          Colour{300, "\"#0a141e\""}, Colour{44, "\"#000000\""}}) {
    SVPUTC(c.index);
    EXPECT_EQ(written(), c.text) << c.index;
  }
}

TEST_F(Svg, HeadAndGroupOfASquarePage) {
  // Option 2, the background colour, -1: none.
  const std::string head = begin({-1});
  EXPECT_EQ(head,
            "<?xml version=\"1.0\" standalone=\"no\"?>\n"
            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
            "  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
            "<svg width=\"150mm\" height=\"150mm\" version=\"1.1\"\n"
            "     viewBox=\"0 0 8191 8191\" preserveAspectRatio=\"none\"\n"
            "     xmlns=\"http://www.w3.org/2000/svg\">\n"
            "<title>QELM-F SVG</title>\n"
            "<g id=\"g1\" stroke-width=\"10.9\">\n");
  k.block(10);
  EXPECT_EQ(written(), "</g>\n");
  k.op(8, 4, 255);
  EXPECT_EQ(written(), "</svg>\n");
  k.op(8, 4, 255);  // the end is written once
  k.entry(gkernel::kControlRelease);
  EXPECT_EQ(written(), "");
}

// Group ids are XML names, unique in their document: a group begun again
// in the same document gets its occurrence; the next document starts over.
TEST_F(Svg, GroupIdsAreNamesUniqueInTheirDocument) {
  begin();
  struct Group {
    int32_t n;
    const char* head;
  };
  const Group groups[] = {{11, "<g id=\"g11\" "}, {14, "<g id=\"g14\" "}, {11, "<g id=\"g11-2\" "},
                          {11, "<g id=\"g11-3\" "}, {31, "<g id=\"g31\" "}};
  for (const Group& g : groups) {
    k.block(10 | (g.n << 4));
    EXPECT_EQ(written().rfind(g.head, 0), 0u) << g.n;
    k.block(10);
    written();
  }
  k.op(8, 4, 0);
  k.block(10 | (11 << 4));
  const std::string next = written();
  EXPECT_NE(next.find("<g id=\"g11\" "), std::string::npos) << next;
  EXPECT_EQ(next.find("<g id=\"g11-"), std::string::npos) << next;
}

TEST_F(Svg, PageSizeBackgroundAndCapabilities) {
  // Options 2 (background 4), 5 (tile 40 tenths of a mm), 6 and 7 (200 x 100 mm).
  const std::string head = begin({4, 0, 0, 40, 200, 100});
  EXPECT_NE(head.find("<svg width=\"200mm\" height=\"100mm\""), std::string::npos) << head;
  EXPECT_NE(head.find("viewBox=\"0 0 16382 8191\""), std::string::npos) << head;
  EXPECT_NE(head.find("<rect x=\"0\" y=\"0\" width=\"16382\" height=\"8191\" fill=\"#0000ff\" />"), std::string::npos);
  EXPECT_NE(head.find("<g id=\"g1\" stroke-width=\"16.4\">"), std::string::npos) << head;
  PICBLK().words.fill(0);
  DEVREQ().op() = (4 << 8) | 'A';
  DEVREQ().p(1) = 30;
  DEVREQ().p(3) = 8;
  k.entry(gkernel::kControlRequest);
  const int32_t want[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 33, 20, 1, 4, 0, 255, 1, 2, 0, 0, 0, 0};
  for (int i = 0; i < 24; ++i) EXPECT_EQ(PICBLK().integer(i + 1), want[i]) << i;
  EXPECT_FLOAT_EQ(PICBLK().real(1), 2.0f);
  EXPECT_FLOAT_EQ(PICBLK().real(2), 1.0f);
  EXPECT_FLOAT_EQ(PICBLK().real(4), 0.1f);
  EXPECT_FLOAT_EQ(PICBLK().real(5), 0.04f * 0.125f);  // 4 mm tile on a 100 mm side
  EXPECT_FLOAT_EQ(PICBLK().real(6), 50.0f);
}

TEST_F(Svg, TitleIsEscapedAndLosesControlCharacters) {
  set_names("", "a<b & \"c\" >d\x01\x1b" "e\tf^g\x7fh");
  const std::string head = begin();
  EXPECT_NE(head.find("<title>a&#60;b &#38; &#34;c&#34; &#62;de\tf\ngh</title>\n"), std::string::npos) << head;
}

TEST_F(Svg, SecondPolylineIsASubpathRelativeToTheFirst) {
  begin();
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  draw(0.2f, 0.2f);
  move(0.5f, 0.5f);
  draw(0.6f, 0.5f);
  draw(0.6f, 0.6f);
  EXPECT_EQ(flat(written()), "<path fill=\"none\" stroke=\"#000000\" d=\"M819 7372h819v-819m2458 -2458h819v-819\" />");
}

TEST_F(Svg, DottedPolylinesAreElementsOfTheirOwn) {
  begin();
  k.op(8, 1, 2);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  draw(0.2f, 0.2f);
  move(0.5f, 0.5f);
  draw(0.6f, 0.5f);
  // Dots 10 units long (the pen width) on every point but the first.
  EXPECT_EQ(flat(written()),
            "<path fill=\"none\" stroke=\"#000000\" d=\"M1633 7372h10m-10 -819h10\" />"
            "<path fill=\"none\" stroke=\"#000000\" d=\"M4910 4095h10\" />");
}

TEST_F(Svg, LineOfNoLengthIsAShortLine) {
  struct Case {
    int32_t cap;
    const char* text;
  };
  for (const Case& c : {Case{0, "<path fill=\"none\" stroke=\"#000000\" d=\"M4091 4095h10\" />"},
                        Case{1, "<path fill=\"none\" stroke=\"#000000\" stroke-linecap=\"round\" d=\"M4096 4095h1\" />"}}) {
    begin();
    if (c.cap != 0) k.request('I', 2335, {c.cap});
    move(0.5f, 0.5f);
    draw(0.5f, 0.5f);
    EXPECT_EQ(flat(written()), c.text) << c.cap;
  }
}

TEST_F(Svg, FarPointsKeepEveryDigit) {
  begin();
  // A window of a millionth: the points lie a billion units out (the
  // limit the driver holds coordinates to) either way.
  k.reals(4 | (10 << 4), {1e-6f, 0.0f, 1e-6f, 0.0f});
  move(-1.0f, 0.0f);
  draw(1.0f, 0.0f);
  draw(1.0f, 1.0f);
  EXPECT_EQ(flat(written()), "<path fill=\"none\" stroke=\"#000000\" d=\"M-999999999 4095h1999999999v-999995904\" />");
}

TEST_F(Svg, LongPolylineContinuesOneSubpath) {
  begin();
  move(0.0f, 0.5f);
  for (int i = 1; i <= 150; ++i) draw(0.005f * static_cast<float>(i), i % 2 == 0 ? 0.5f : 0.6f);
  const std::string out = written();
  EXPECT_EQ(occurrences(out, "<path"), 1u);
  const std::string d = out.substr(out.find(" d=\""));
  EXPECT_EQ(occurrences(d, "M"), 1u);
  EXPECT_EQ(occurrences(d, "m"), 0u);
  EXPECT_EQ(occurrences(d, "l"), 150u);
  // No line runs long and none is empty.
  std::size_t start = 0;
  for (std::size_t at = out.find('\n'); at != std::string::npos; start = at + 1, at = out.find('\n', start)) {
    EXPECT_LT(at - start, 80u);
    EXPECT_GT(at - start, 0u);
  }
}

TEST_F(Svg, AttributesOfThePathHead) {
  struct Case {
    const char* name;
    std::vector<int32_t> ops;  // operation words sent before the line
    const char* head;
  };
  const Case cases[] = {
      {"dots", {8 | (1 << 4) | (3 << 8)}, "stroke=\"#000000\" stroke-dasharray=\"10,99\" d="},
      {"dashes", {8 | (1 << 4) | (4 << 8)}, "stroke=\"#000000\" stroke-dasharray=\"109,109\" d="},
      {"dash dot", {8 | (1 << 4) | (5 << 8)}, "stroke=\"#000000\" stroke-dasharray=\"109,49,10,49\" d="},
      {"dash scale 2", {12 | (3 << 4) | (20 << 8), 8 | (1 << 4) | (4 << 8)}, "stroke-dasharray=\"218,218\" d="},
      {"line type 9 is 1", {8 | (1 << 4) | (9 << 8)}, "stroke=\"#000000\" d="},
      {"weight 255", {8 | (2 << 4) | (255 << 8)}, "stroke=\"#000000\" stroke-width=\"12\" d="},
      {"weight 64", {8 | (2 << 4) | (64 << 8)}, "stroke=\"#000000\" stroke-width=\"5.5\" d="},
      {"width factor 2", {12 | (2 << 4) | (20 << 8)}, "stroke=\"#000000\" stroke-width=\"21.8\" d="},
      // A thin line is never written as width 0, which SVG does not draw.
      {"width factor 0", {12 | (2 << 4)}, "stroke=\"#000000\" stroke-width=\"0.01\" d="},
      {"weight 0", {8 | (2 << 4)}, "stroke=\"#000000\" stroke-width=\"0.01\" d="},
  };
  for (const Case& c : cases) {
    begin();
    for (int32_t w : c.ops) k.block(w);
    move(0.1f, 0.1f);
    draw(0.2f, 0.1f);
    const std::string out = flat(written());
    EXPECT_NE(out.find(c.head), std::string::npos) << c.name << ": " << out;
  }
}

TEST_F(Svg, JoinsAndMiterLimit) {
  begin();
  k.request('I', 2336, {1});
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  k.request('I', 2336, {0}, {2.5f});
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  const std::string out = flat(written());
  EXPECT_NE(out.find("stroke=\"#000000\" stroke-linejoin=\"round\" d=\"M"), std::string::npos) << out;
  EXPECT_NE(out.find("stroke=\"#000000\" stroke-miterlimit=\"2.5\" d=\"M"), std::string::npos) << out;
}

TEST_F(Svg, ColourChangeEndsTheElement) {
  begin();
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  k.block(11, {2});
  draw(0.2f, 0.2f);
  // A negative index is colour 1, never a read outside the table.
  k.block(11, {-5});
  draw(0.3f, 0.2f);
  EXPECT_EQ(flat(written()),
            "<path fill=\"none\" stroke=\"#000000\" d=\"M819 7372h819\" />"
            "<path fill=\"none\" stroke=\"#ff0000\" d=\"M1638 7372v-819\" />"
            "<path fill=\"none\" stroke=\"#000000\" d=\"M1638 6553h819\" />");
  // A redefined current colour writes the waiting path in its new value.
  k.block(11 | (1 << 4), {1, 10, 20, 30});
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  EXPECT_EQ(flat(written()), "<path fill=\"none\" stroke=\"#0a141e\" d=\"M819 7372h819\" />");
}

TEST_F(Svg, Markers) {
  const char* shapes[] = {"m0 -2l2 4h-4z",       "m0 2l2 -4h -4z",       "m-2 0h4m-2 2v-4",
                          "m-2 -2l4 4m-4 0l4 -4", "m-2 -2h4v4h-4z",       "m-2 0l2 2 2 -2 -2 -2z",
                          "m-1 -2h2l1 1v2l-1 1h-2l-1 -1v-2z", "m-2 0h4m-2 2v-4m2 0l-4 4m4 0l-4 -4"};
  begin();
  k.reals(4 | (6 << 4), {0.01f});  // 81.9 units: scale 20.5
  move(0.5f, 0.5f);
  for (int m : {0, 9}) {
    k.op(8, 0, m);
    EXPECT_EQ(written(), "<circle cx=\"4096\" cy=\"4095\" r=\"54.6\" stroke=\"none\" fill=\"#000000\" />\n") << m;
  }
  for (int m = 1; m <= 8; ++m) {
    k.op(8, 0, m);
    EXPECT_EQ(written(), std::string("<g transform=\"translate(4096,4095) scale(20.5)\" >\n"
                                     "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" d=\"") +
                             shapes[m - 1] + "\" />\n</g>\n")
        << m;
  }
  // A large marker keeps a line that is drawn.
  k.reals(4 | (6 << 4), {0.5f});
  k.op(8, 0, 5);
  EXPECT_NE(written().find("scale(1023.9)\" >\n<path fill=\"none\" stroke=\"#000000\" stroke-width=\"0.011\""),
            std::string::npos);
}

TEST_F(Svg, ArcsQuarterAndFullCircle) {
  begin();
  move(0.6f, 0.5f);
  k.point(9, 0.5f, 0.5f);
  k.point(5, 0.6f, 0.5f);
  k.op(8, 8, 0);
  // A full circle: a quarter, then three quarters back to the start.
  EXPECT_EQ(flat(written()),
            "<path fill=\"none\" stroke=\"#000000\" d=\"M4915 4095 A819 819 0 0 0 4096 3276A819 819 0 1 0 4915 4095\" />");
  move(0.6f, 0.5f);
  k.point(9, 0.5f, 0.5f);
  k.point(5, 0.5f, 0.6f);
  k.op(8, 8, 0);
  draw(0.5f, 0.7f);
  EXPECT_EQ(flat(written()), "<path fill=\"none\" stroke=\"#000000\" d=\"M4915 4095 A819 819 0 0 0 4096 3276v-819\" />");
}

TEST_F(Svg, FillAreasAndTheirDefinitions) {
  begin();
  area(0, 130, 0.1f, 0.1f);
  area(0, 130, 0.3f, 0.1f);
  // Codes that differ in bit 9 only (linear), and in the radial direction.
  area(7, 163, 0.5f, 0.1f);   // 1059: linear, colour 2 to 3
  area(11, 163, 0.5f, 0.3f);  // 1571
  area(39, 163, 0.1f, 0.5f);  // 5155: radial
  area(47, 163, 0.3f, 0.5f);  // 6179: radial
  area(9, 163, 0.5f, 0.5f);   // 1315: middle flag
  k.block(10);
  std::string doc = written();
  EXPECT_EQ(occurrences(doc, "<pattern id=\"p130\""), 1u);
  EXPECT_EQ(occurrences(doc, "url(#p130)"), 2u);
  EXPECT_NE(flat(doc).find("<defs><pattern id=\"p130\" patternUnits=\"userSpaceOnUse\" stroke-width=\"1\"x=\"0\" y=\"0\" "
                           "width=\"137\" height=\"137\" viewBox=\"0 0 8 8\" ><path fill=\"#ffffff\" d=\"M0 0h8v8h-8z\" />"
                           "<path fill=\"none\" stroke=\"#000000\" d=\"M0 0l8 8m-8 0l8 -8\" /></pattern></defs>"
                           "<path fill=\"url(#p130)\" d=\"M1638 7372v-819h-819v819\" />"),
            std::string::npos)
      << doc;
  EXPECT_NE(flat(doc).find("<defs><linearGradient id=\"lg1059\"><stop offset=\"5%\" stop-color=\"#ff0000\" />"
                           "<stop offset=\"95%\" stop-color=\"#00ff00\" /></linearGradient></defs>"),
            std::string::npos)
      << doc;
  EXPECT_NE(flat(doc).find("<stop offset=\"5%\" stop-color=\"#ff0000\" /><stop offset=\"50%\" stop-color=\"#00ff00\" />"
                           "<stop offset=\"95%\" stop-color=\"#ff0000\" />"),
            std::string::npos)
      << doc;
  for (const char* id : {"<linearGradient id=\"lg1571\"", "<radialGradient id=\"rg5155\" cx=\"50%\" cy=\"50%\" r=\"60%\">",
                         "<radialGradient id=\"rg6179\""})
    EXPECT_EQ(occurrences(doc, id), 1u) << id;
  expect_defined(doc);
  // The next document carries its own definitions.
  k.op(8, 4);
  k.block(10 | (1 << 4));
  area(0, 130, 0.1f, 0.1f);
  doc = written();
  EXPECT_EQ(occurrences(doc, "<pattern id=\"p130\""), 1u);
  expect_defined(doc);
}

TEST_F(Svg, AreasEndWellFormed) {
  begin();
  // A plain fill in colour 2.
  k.block(11, {2});
  area(-1, 1, 0.1f, 0.1f);
  EXPECT_EQ(flat(written()), "<path fill=\"#ff0000\" stroke=\"#ff0000\" d=\"M1638 7372v-819h-819v819\" />");
  // Fewer than two points: empty path data, the element closed.
  k.op(8, 11, 1);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  k.op(8, 11, 0);
  k.op(8, 11, 1);
  k.op(8, 11, 0);
  EXPECT_EQ(flat(written()),
            "<path fill=\"#ff0000\" stroke=\"#ff0000\" d=\"M1638 7372\" />"
            "<path fill=\"#ff0000\" stroke=\"#ff0000\" d=\"M0 0\" />");
  // A hollow area is drawn as lines.
  k.op(8, 11, 5);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  k.op(8, 11, 0);
  EXPECT_EQ(flat(written()), "<path fill=\"none\" stroke=\"#ff0000\" d=\"M819 7372h819\" />");
}

struct SvgText : Svg {
  // Character box factors 0.7 x 1, then a horizontal text of s at (x, y)
  // with an advance of 0.02 and a character height of 0.02.
  void text(const std::string& s, float x, float y) {
    const float n = static_cast<float>(s.size());
    k.point(5, x + 0.02f * n, y);
    k.point(9, x, y + 0.02f);
    k.text(s);
  }
};

TEST_F(SvgText, LeftAlignedTextWithMarkupCharacters) {
  begin();
  k.op(8, 12, 0);
  k.reals(4 | (7 << 4), {0.7f, 1.0f});
  move(0.1f, 0.5f);
  text("a<&\"b", 0.1f, 0.5f);
  EXPECT_EQ(written(),
            "<g transform=\"translate(819,4095)\" >\n"
            "<text x=\"0\" y=\"0\" font-family=\"Courier New, Courier\"\n"
            "font-size=\"269\"\n"
            "fill=\"#000000\" >\n"
            "<tspan xml:space=\"preserve\">a&#60;&#38;&#34;b</tspan>\n"
            "</text>\n"
            "</g>\n");
}

// Blanks inside a text and at its ends are characters of the text: they
// stand in an element that keeps them, with no line end beside them, so a
// column of values stays a column.
TEST_F(SvgText, BlanksAreKept) {
  begin();
  k.op(8, 12, 0);
  k.reals(4 | (7 << 4), {0.7f, 1.0f});
  move(0.1f, 0.5f);
  const std::string line = "  M0" + std::string(15, ' ') + "3.0 ";
  text(line, 0.1f, 0.5f);
  const std::string out = written();
  EXPECT_NE(out.find(">\n<tspan xml:space=\"preserve\">" + line + "</tspan>\n</text>"), std::string::npos) << out;
}

TEST_F(SvgText, CharactersBySet) {
  struct Case {
    int32_t set;  // -1: the set of the open
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {-1, "[\\]{|}~", "&#198;&#216;&#197;&#230;&#248;&#229;&#175;"},
      {4, "[#", "&#196;#"},
      {0, "[\xe9", "[&#233;"},
      {0, std::string("a\x01" "b\x7f" "c\t"), "abc\t"},
      {0, "x^y", "x^y"},
  };
  for (const Case& c : cases) {
    begin();
    if (c.set >= 0) k.op(8, 12, c.set);
    k.reals(4 | (7 << 4), {0.7f, 1.0f});
    move(0.1f, 0.5f);
    text(c.text, 0.1f, 0.5f);
    const std::string out = written();
    EXPECT_NE(out.find(std::string(">\n<tspan xml:space=\"preserve\">") + c.written + "</tspan>\n</text>"), std::string::npos) << c.set << ": " << out;
  }
}

TEST_F(SvgText, LeftAlignedTextsContinueOneElement) {
  begin();
  k.op(8, 12, 0);
  k.reals(4 | (7 << 4), {0.7f, 1.0f});
  move(0.1f, 0.5f);
  text("abcd", 0.1f, 0.5f);
  text("efgh", 0.18f, 0.5f);
  const std::string out = written();
  EXPECT_EQ(occurrences(out, "<text"), 1u);
  EXPECT_NE(out.find(">\n<tspan xml:space=\"preserve\">abcdefgh</tspan>\n</text>"), std::string::npos) << out;
}

TEST_F(SvgText, CentredTextAndTooSmallText) {
  begin();
  k.op(8, 12, 0);
  move(0.1f, 0.5f);
  text("none", 0.1f, 0.5f);  // no character box yet: too small
  EXPECT_EQ(written(), "");
  k.reals(4 | (7 << 4), {0.7f, 1.0f});
  k.reals(4 | (4 << 4), {0.5f, 0.0f});
  move(0.1f, 0.5f);
  text("mid", 0.1f, 0.5f);
  // Closed at once, without a flush.
  const std::string out = testing::read_bytes(file);
  k.block(10);
  const std::string all = written();
  EXPECT_NE(all.find("text-anchor=\"middle\""), std::string::npos) << all;
  EXPECT_NE(all.find(">\n<tspan xml:space=\"preserve\">mid</tspan>\n</text>\n</g>\n</g>\n"), std::string::npos) << all;
  (void)out;
}

TEST_F(SvgText, RotatedScaledBoldText) {
  begin();
  k.op(8, 12, 0);
  k.op(8, 13, 4);
  k.reals(4 | (7 << 4), {0.84f, 1.0f});
  move(0.5f, 0.5f);
  // Up the page: baseline to (0.5, 0.56), up point to the left.
  k.point(5, 0.5f, 0.56f);
  k.point(9, 0.48f, 0.5f);
  k.text("abc");
  const std::string out = flat(written());
  EXPECT_NE(out.find("<g transform=\"translate(4096,4095) rotate(-90) scale(1.2,1)\" >"), std::string::npos) << out;
  EXPECT_NE(out.find("font-weight=\"bold\" letter-spacing=\"-21.02\""), std::string::npos) << out;
}

struct OwnFile : ::testing::Test {
  testing::ScratchDir dir;
  testing::Kernel k{&SVDRIV};
  OwnFile() {
    int32_t nstars = 5, mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
  }
  // Opens on descriptor 1 with installation name 1; returns the status.
  int32_t open(const std::string& name1) {
    set_names(name1);
    k.init();
    k.open(0);
    return k.status();
  }
  void picture(int32_t n) {
    k.op(8, 4);
    k.block(10 | (n << 4));
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f, 0.2f);
    k.block(10);
  }
};

TEST_F(OwnFile, EachDocumentInTheNextName) {
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"fig", "fih"}, Case{"plot9", "plotA"}, Case{"planZ", "plana"}, Case{"sz", "s0"}}) {
    testing::ScratchDir d;
    ASSERT_EQ(open(d.file(c.first)), 0);
    picture(1);
    picture(2);
    k.release();
    const std::string one = testing::read_bytes(d.file(std::string(c.first) + ".svg"));
    const std::string two = testing::read_bytes(d.file(std::string(c.second) + ".svg"));
    EXPECT_NE(one.find("<g id=\"g1\""), std::string::npos) << c.first;
    EXPECT_EQ(one.find("<g id=\"g2\""), std::string::npos) << c.first;
    EXPECT_NE(two.find("<g id=\"g2\""), std::string::npos) << c.second;
    EXPECT_EQ(occurrences(one, "</svg>"), 1u);
    EXPECT_EQ(occurrences(two, "</svg>"), 1u);
  }
}

TEST_F(OwnFile, ReplacedFileIsKeptAsBak) {
  { std::ofstream(dir.file("fig.svg")) << "old"; }
  ASSERT_EQ(open(dir.file("fig")), 0);
  picture(1);
  k.release();
  EXPECT_EQ(testing::read_bytes(dir.file("fig.svg.bak")), "old");
  EXPECT_NE(testing::read_bytes(dir.file("fig.svg")).find("</svg>"), std::string::npos);
}

TEST_F(OwnFile, NoPictureLeavesAnEmptyFile) {
  ASSERT_EQ(open(dir.file("none")), 0);
  k.release();
  EXPECT_TRUE(std::filesystem::exists(dir.file("none.svg")));
  EXPECT_EQ(testing::read_bytes(dir.file("none.svg")), "");
}

TEST_F(OwnFile, FileThatCannotBeOpenedFailsTheOpen) {
  EXPECT_EQ(open(dir.file("no/such/dir")), 133);
}

TEST_F(OwnFile, SteppingThatComesRoundIsRefused) {
  ASSERT_EQ(open(dir.file("w0")), 0);
  // 62 names, 0-9, A-Z, a-z: each document its own file.
  for (int i = 1; i <= 62; ++i) picture(i);
  EXPECT_EQ(k.status(), 0);
  ::testing::internal::CaptureStdout();
  k.op(8, 4);
  const int32_t reply = k.block(10 | (63 << 4));
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("The next document would replace an earlier one of this plot"), std::string::npos) << out;
  EXPECT_EQ(reply, kReplyFailed);
  EXPECT_EQ(k.status(), 133);
  k.release();
  // The first document is still there.
  EXPECT_NE(testing::read_bytes(dir.file("w0.svg")).find("<g id=\"g1\""), std::string::npos);
  EXPECT_NE(testing::read_bytes(dir.file("wz.svg")).find("<g id=\"g62\""), std::string::npos);
}

// Through the kernel: device 95 with an installation name and no
// descriptor writes one file per picture, the title from name 2.
TEST_F(OwnFile, KernelOpensTheDeviceOnItsName) {
  install_drivers();
  const std::vector<std::string> names = {dir.file("fig"), "Two & two"};
  gkernel::DEVOPT({}, 0, {}, 0, names, 2);
  gkernel::NITDEV(95);
  int32_t status = -1;
  gkernel::INQOPN(status);
  ASSERT_EQ(status, 0);
  for (int32_t picture : {1, 2}) {
    if (picture == 2) gkernel::CLRDEV(95, 0);
    gkernel::BGNPIC(picture);
    gkernel::LINE(0.1f, 0.1f, 0);
    gkernel::LINE(0.9f, 0.9f, 1);
    gkernel::ENDPIC();
  }
  gkernel::RLSDEV(95);
  const std::string fig = testing::read_bytes(dir.file("fig.svg")), fih = testing::read_bytes(dir.file("fih.svg"));
  EXPECT_NE(fig.find("<title>Two &#38; two</title>"), std::string::npos) << fig;
  EXPECT_NE(fig.find("<g id=\"g1\""), std::string::npos) << fig;
  EXPECT_NE(fih.find("<g id=\"g2\""), std::string::npos) << fih;
  EXPECT_NE(fih.find("l6553 -6553"), std::string::npos) << fih;
  for (const std::string* doc : {&fig, &fih}) EXPECT_EQ(doc->substr(doc->size() - 7), "</svg>\n");
}

// The kernel's stroke characters reach the file as drawn lines: an "H" of
// the basic font is three strokes, its two uprights and its bar.
TEST_F(OwnFile, StrokeCharactersAreDrawn) {
  install_drivers();
  const std::vector<std::string> names = {dir.file("text"), "Stroke text"};
  gkernel::DEVOPT({}, 0, {}, 0, names, 2);
  gkernel::NITDEV(95);
  int32_t status = -1;
  gkernel::INQOPN(status);
  ASSERT_EQ(status, 0);
  gkernel::BGNPIC(1);
  gkernel::SOFCHA(1);
  gkernel::CSIZES(0.1f, 0.2f);
  gkernel::LINE(0.2f, 0.5f, 0);
  gkernel::CHARC("H");
  gkernel::ENDPIC();
  gkernel::RLSDEV(95);
  const std::string doc = testing::read_bytes(dir.file("text.svg"));
  const std::size_t group = doc.find("<g id=\"g1\"");
  ASSERT_NE(group, std::string::npos) << doc;
  // Relative draws of the paths' data: l, h and v.
  std::size_t draws = 0;
  for (std::size_t at = doc.find("d=\"", group); at != std::string::npos; at = doc.find("d=\"", at + 3)) {
    const std::size_t end = doc.find('"', at + 3);
    draws += static_cast<std::size_t>(std::count_if(doc.begin() + static_cast<std::ptrdiff_t>(at + 3),
                                                    doc.begin() + static_cast<std::ptrdiff_t>(end),
                                                    [](char c) { return c == 'l' || c == 'h' || c == 'v'; }));
  }
  EXPECT_GE(draws, 3u) << doc;
}

TEST(SvgOutput, NoNameAndDescriptorOneIsTheStandardOutput) {
  set_names("", "");
  testing::Kernel k{&SVDRIV};
  ::testing::internal::CaptureStdout();
  k.open(0);
  k.block(10 | (3 << 4));
  k.block(10);
  k.release();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(k.status(), 0);
  EXPECT_NE(out.find("<title>QELM-F SVG</title>\n"), std::string::npos) << out;
  EXPECT_NE(out.find("<g id=\"g3\" stroke-width=\"10.9\">\n</g>\n</svg>\n"), std::string::npos) << out;
}

// The text measure scales the two reals by the current font's width factor.
TEST(SvgOutput, TextMeasureByTheFontsWidthFactor) {
  testing::Kernel k{&SVDRIV};
  const int fd = ::open("/dev/null", O_WRONLY);
  k.open(0, {fd});
  struct Case {
    int32_t font;
    float factor;
  };
  for (const Case& c : {Case{0, 0.99f}, Case{1, 0.791f}, Case{19, 1.15f}, Case{25, 0.99f}}) {
    k.op(8, 13, c.font);
    DEVREQ().op() = (5 << 8) | 'J';
    DEVREQ().p(1) = -3;
    DEVREQ().p(2) = gkernel::real_word(2.0f);
    DEVREQ().p(3) = gkernel::real_word(3.0f);
    k.entry(gkernel::kControlRequest);
    EXPECT_FLOAT_EQ(gkernel::word_real(DEVREQ().p(2)), 2.0f * c.factor) << c.font;
    EXPECT_FLOAT_EQ(gkernel::word_real(DEVREQ().p(3)), 3.0f * c.factor) << c.font;
  }
  ::close(fd);
}

TEST(SvgOutput, WriteFailureReachesTheKernel) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  testing::Kernel k{&SVDRIV};
  k.open(0, {fd});
  EXPECT_EQ(k.status(), 0);
  k.block(10 | (1 << 4));
  const int32_t reply = k.block(10);
  EXPECT_EQ(reply, kReplyFailed);
  EXPECT_EQ(k.status(), 133);
  ::close(fd);
}

TEST(SvgOutput, ProbeLeavesTheOperationWord) {
  testing::Kernel k{&SVDRIV};
  EXPECT_EQ(k.block(0), 0);
  EXPECT_EQ(PICBLK().op(), 0);
}

}  // namespace
}  // namespace gdrivers
