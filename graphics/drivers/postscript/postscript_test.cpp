// PostScript output: the golden file of an empty picture, the number
// writers, page geometry, paths, colours, built-in patterns, escapes and
// the numbers that must never reach a file.

#include "graphics/drivers/postscript/postscript.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>

#include "graphics/drivers/testing/harness.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

struct PostScript : ::testing::Test, testing::FileOutput {
  PostScript() : FileOutput(&PSDRIV) {}
  void open(const std::vector<int32_t>& rest = {}) {
    EXPECT_EQ(FileOutput::open(90, rest), 683);
    written();
  }
  // An area of fill parameter p over the square from (x, y) to (x + 0.1, y + 0.1).
  void area(int32_t p, float x, float y) {
    k.op(8, 11, p);
    k.point(1, x, y);
    k.point(3, x + 0.1f, y);
    k.point(3, x + 0.1f, y + 0.1f);
    k.point(3, x, y + 0.1f);
    k.op(8, 11, 0);
  }
};

TEST_F(PostScript, GoldenFileOfAnEmptyPicture) {
  open();
  k.op(10, 1);
  k.block(10);
  k.op(8, 4, 255);
  k.entry(gkernel::kControlRelease);
  std::string got = testing::read_bytes(file);
  const std::string want = testing::read_bytes(std::string(POSTSCRIPT_TEST_DATA) + "/empty_grey_landscape.ps");
  ASSERT_FALSE(want.empty());
  // The creation date is the clock's.
  const std::string date = "%%CreationDate: ";
  const std::size_t at = got.find(date);
  ASSERT_NE(at, std::string::npos);
  got.replace(at + date.size(), got.find('\n', at) - at - date.size(), "@DATE@");
  EXPECT_EQ(got, want);
}

// A flush (at each picture's end) leaves the file on disk finished as the
// release would end it then: every page ended and the trailer counting the
// pages so far, while the plot goes on; what follows writes over that
// ending, so that each file seen is the finished file's beginning with its
// own ending, and the release after the last picture finishes the file
// seen after it.
TEST_F(PostScript, AFlushLeavesAFinishedFileThatTheNextPagesContinue) {
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  open();
  std::vector<std::string> seen;
  for (int page = 0; page < 3; ++page) {
    if (page > 0) k.op(8, 4, page);
    k.op(10, 1);
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f + 0.3f * static_cast<float>(page), 0.3f);
    k.request('G');
    EXPECT_EQ(k.status(), 0);
    seen.push_back(testing::read_bytes(file));  // read while the plot goes on
  }
  k.op(8, 4, 255);
  k.entry(gkernel::kControlRelease);
  const std::string finished = testing::read_bytes(file);
  EXPECT_EQ(finished, seen.back());
  const std::string trailer = "PgEnd\n%%Trailer\n";
  for (std::size_t p = 0; p < seen.size(); ++p) {
    SCOPED_TRACE(p);
    const std::string pages = "%%Pages: " + std::to_string(p + 1) + " \n";
    ASSERT_GE(seen[p].size(), pages.size());
    EXPECT_EQ(seen[p].substr(seen[p].size() - pages.size()), pages);
    EXPECT_EQ(count(seen[p], "PgEnd\n"), p + 1);
    EXPECT_EQ(count(seen[p], "%%Trailer\n"), 1u);
    const std::size_t body = seen[p].find(trailer);
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(finished.compare(0, body, seen[p], 0, body), 0) << "the pages seen are not the finished file's";
  }
}

TEST_F(PostScript, NumberWriters) {
  open();
  struct Case {
    double v;
    int32_t d;
    const char* text;
  };
  const Case cases[] = {{1.5, 2, "1.5 "}, {2.0, 2, "2 "},       {-0.333, 2, "-0.33 "}, {2.613, 3, "2.613 "},
                        {0.04, 1, "0 "},  {12.25, 1, "12.3 "},   {1e30, 1, "1000000000 "}};
  for (const Case& c : cases) {
    PSREAL(c.v, c.d);
    EXPECT_EQ(written(), c.text) << c.v;
  }
  // Integers keep all their digits.
  for (const auto& [v, text] : {std::pair<int64_t, const char*>{12345678, "12345678 "}, {-7, "-7 "}, {0, "0 "}}) {
    PSINT(v);
    EXPECT_EQ(written(), text);
  }
  PSHEX(173);
  EXPECT_EQ(written(), "ad");
  // Line ends: never an empty line.
  PSSTR("^^a^^b");
  EXPECT_EQ(written(), "\na\nb");
}

TEST_F(PostScript, PageGeometryAndCapabilities) {
  struct Case {
    std::vector<int32_t> options;  // options 2 to 10
    float k;                       // units per normalised unit
    const char* translate;
  };
  const Case cases[] = {{{}, 2313, "20 816 translate -90 rotate"},
                        {{0, 0, 1}, 2313, "20 25 translate"}};  // A4 portrait: W 555, H 791
  for (const Case& c : cases) {
    open(c.options);
    EXPECT_NE(testing::read_bytes(file).find(c.translate), std::string::npos) << c.translate;
    for (int i = 1; i <= 40; ++i) PICBLK().set_real(i, 1.0f);
    DEVREQ().op() = (4 << 8) | 'A';
    DEVREQ().p(1) = 30;
    DEVREQ().p(3) = 10;
    PICBLK().integer(25) = -9;
    PSDRIV(gkernel::kControlRequest);
    EXPECT_FLOAT_EQ(PICBLK().real(4), c.k / 300.0f * 0.0254f) << c.translate;
    EXPECT_EQ(PICBLK().real(7), 1.0f);      // 6 reals only
    EXPECT_EQ(PICBLK().integer(25), -9);    // 24 integers only
    EXPECT_EQ(PICBLK().integer(17), 1);     // grey output
  }
  open({1});  // option 2 = 1: no showpage
  EXPECT_EQ(testing::read_bytes(file).find("showpage"), std::string::npos);
}

TEST_F(PostScript, LongPolylineInThreePieces) {
  open();
  k.op(10, 1);
  written();
  k.point(1, 0.0f, 0.0f);
  for (int i = 1; i < 250; ++i) k.point(3, 0.001f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2));
  k.block(10);
  const std::string out = written();
  std::size_t starts = 0;
  for (std::size_t at = out.find("QlS"); at != std::string::npos; at = out.find("QlS", at + 1)) ++starts;
  EXPECT_EQ(starts, 1u);
  // The segment count before each "QlV".
  std::vector<std::string> counts;
  for (std::size_t at = out.find(" QlV"); at != std::string::npos; at = out.find(" QlV", at + 1)) {
    const std::size_t from = out.find_last_not_of("0123456789", at - 1) + 1;
    counts.push_back(out.substr(from, at - from));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"99", "99", "51"})) << out.substr(0, 200);
  EXPECT_NE(out.find("1 "), std::string::npos);
}

TEST_F(PostScript, Colours) {
  struct Case {
    bool colour;
    int32_t index;
    const char* text;
  };
  const Case cases[] = {{false, 0, "1 Gv\n"}, {false, 300, "0 Gv\n"}, {true, 2, "1 0 0 RGB\n"}, {true, 9, "0.14 0.42 0.56 RGB\n"}};
  for (const Case& c : cases) {
    if (c.colour) open({0, 1}); else open();
    k.op(10, 1);
    written();
    k.block(11, {c.index});
    EXPECT_EQ(written(), c.index == 300 ? "" : c.text) << c.index;  // 300 is colour 1, already current
  }
}

TEST_F(PostScript, BuiltInPatternColours) {
  struct Case {
    bool colour;
    std::string tiling;  // "" when refused
  };
  const Case cases[] = {{true, " 25 0 0 "}, {false, ""}};
  for (const Case& c : cases) {
    if (c.colour) open({0, 1}); else open();
    k.op(10, 1);
    area(152, 0.1f, 0.1f);
    const std::string out = written();
    if (c.tiling.empty()) {
      EXPECT_EQ(out.find("Fpdf"), std::string::npos) << out;
    } else {
      const std::size_t at = out.find("Fpdf");
      ASSERT_NE(at, std::string::npos) << out;
      EXPECT_NE(out.find("ClP"), std::string::npos);
      EXPECT_NE(out.rfind(c.tiling, at), std::string::npos) << out;
    }
  }
}

TEST_F(PostScript, RasterDataIsRunLengthPacked) {
  // Blocks given as operation word and integer operands.
  struct Block {
    int32_t op;
    std::vector<int32_t> operands;
  };
  struct Case {
    const char* name;
    bool colour;
    std::vector<Block> blocks;
    std::string want;  // a piece of the output
  };
  constexpr int32_t kPattern = 11 | 2 << 4, kImage = 11 | 4 << 4, kImageEnd = 11 | 5 << 4, kRow = 11 | 6 << 4;
  // 300 values exceed one block: the row goes to PSPATN directly. 299
  // repeats of white (grey 127) are 127 + 127 + 45.
  open();
  k.op(10, 1);
  written();
  const std::vector<int32_t> white300(300, 0);
  PSPATN(10, 20, white300.data(), 300);
  EXPECT_EQ(written(), "PsS\n20 40 <7fffffad> 300 PxW\nPxE\n");  // the flush closes the block
  // More than 10000 packed bytes renew the pixel block before the next row.
  std::vector<int32_t> alternating(10001);
  for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = static_cast<int32_t>(i % 2);
  PSPATN(0, 0, alternating.data(), 10000);
  PSPATN(0, 1, alternating.data(), 1);
  EXPECT_EQ(written().find("PxE PsS"), std::string::npos);
  PSPATN(0, 0, alternating.data(), 10001);
  PSPATN(0, 1, alternating.data(), 1);
  EXPECT_NE(written().find("PxW\nPxE PsS\n0 2 <7f> 1 PxW\n"), std::string::npos);
  const Case cases[] = {
      {"grey pixel row", false, {{kRow, {3, 4, 1, 1, 1, 0}}}, "PsS\n6 8 <00827f> 4 PxW\n"},
      // Red, red, blue: runs of red 1, green 2, blue 1 dots.
      {"colour pixel row", true, {{kRow, {0, 0, 2, 2, 4}}}, "0 0 <7f0000818281007f> 3 PxW\n"},
      // A 2 x 2 pattern in three blocks, the sizes of later blocks ignored.
      {"pattern definition",
       false,
       {{kPattern, {3 + 256, 2, 2, 0}}, {kPattern, {3 + 256, 9, 9, 1}}, {kPattern, {3, 9, 9, 1, 0}}, {8 | 11 << 4 | 3 << 8, {}}},
       "0 <7f00817f> 4 UdP\n"},
      // Values above 255 are colour 1; pattern numbers above 7 are ignored.
      {"pattern value above 255",
       false,
       {{kPattern, {7, 2, 1, 0, 999}}, {kPattern, {8, 2, 1, 1, 1}}, {8 | 11 << 4 | 7 << 8, {}}},
       "4 <7f00> 2 UdP\n"},
      // One image row in two blocks, then the image closed.
      {"image row in two blocks",
       false,
       {{kImage, {5, 6, 4, 2, 1, 1}}, {kRow, {0, 0, 0, 0}}, {kRow, {0, 0, 1, 1}}, {kImageEnd, {}}},
       "8 2 10 14 4 PhS\n<7f810081> PhP\nPxE\n"},
      // A row left short at the close is filled with white.
      {"short image row", false, {{kImage, {0, 0, 3, 1, 2, 1}}, {kRow, {0, 0, 1}}, {kImageEnd, {}}},
       "12 2 0 0 3 PhS\n<007f81> PhP\nPxE\n"},
  };
  for (const Case& c : cases) {
    if (c.colour) open({0, 1}); else open();
    k.op(10, 1);
    written();
    for (const Block& b : c.blocks) {
      PICBLK().answer() = 0;
      PICBLK().count() = 1 + static_cast<int32_t>(b.operands.size());
      PICBLK().op() = b.op;
      for (std::size_t i = 0; i < b.operands.size(); ++i) PICBLK().operand(static_cast<int>(i + 1)) = b.operands[i];
      k.entry(gkernel::kControlBlock);
    }
    const std::string out = written();
    EXPECT_NE(out.find(c.want), std::string::npos) << c.name << ":\n" << out;
  }
}

TEST_F(PostScript, UserPatternFillsTheArea) {
  open();
  k.op(10, 1);
  k.block(11 | 2 << 4, {4, 2, 2, 0, 1, 1, 0});
  for (int page = 0; page < 2; ++page) {
    area(4, 0.1f, 0.1f);
    area(4, 0.3f, 0.1f);  // a second area on the page uses the same definition
    const std::string out = written();
    std::size_t definitions = 0, fills = 0;
    for (std::size_t at = out.find("UdP"); at != std::string::npos; at = out.find("UdP", at + 1)) ++definitions;
    for (std::size_t at = out.find("Fudf"); at != std::string::npos; at = out.find("Fudf", at + 1)) ++fills;
    EXPECT_EQ(definitions, 1u) << "page " << page << ":\n" << out;  // again on the next page
    EXPECT_EQ(fills, 2u) << out;
    // Cells of 4 x 4 units from the nearest cell corners, rows from the top.
    EXPECT_NE(out.find("ClP 58 232 468 1 2 119 Fudf\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ClP "), std::string::npos);
    k.op(8, 4);
  }
  // A pattern never defined draws the boundary.
  area(6, 0.1f, 0.1f);
  const std::string out = written();
  EXPECT_EQ(out.find("Fudf"), std::string::npos) << out;
  EXPECT_NE(out.find("QlV"), std::string::npos) << out;
}

TEST_F(PostScript, EscapesSetCapJoinAndMiter) {
  open();
  k.request('I', 2335, {5});
  EXPECT_EQ(written(), "2 SlC\n");
  k.request('I', 2336, {1}, {0.0f});  // a limit below 1 is not a limit
  EXPECT_EQ(written(), "1 SlJ\n1 SmL");
}

TEST_F(PostScript, NoNanOrInfinityReachesTheFile) {
  open();
  k.op(10, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  k.point(1, nan, inf);
  k.point(3, 1e30f, -inf);
  k.reals(4 | (6 << 4), {nan});
  k.op(8, 0, 3);
  k.point(5, inf, nan);
  k.point(9, -1e38f, 1e38f);
  k.op(8, 8, 1);
  k.block(10);
  k.op(8, 4, 255);
  const std::string out = testing::read_bytes(file);
  for (const char* bad : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(out.find(bad), std::string::npos) << bad;
}

TEST_F(PostScript, BoundingBoxCoversTheDrawing) {
  open({0, 0, 1});  // portrait
  k.op(10, 1);
  k.point(1, 0.0f, 0.0f);
  k.point(3, 0.5f, 0.25f);
  k.block(10);
  k.op(8, 4, 255);
  const std::string out = testing::read_bytes(file);
  const int64_t k_units = 2313;
  const int64_t ux = 20 + static_cast<int64_t>(0.5 * k_units * 0.24) + 1;
  const int64_t uy = 25 + static_cast<int64_t>(0.25 * k_units * 0.24) + 1;
  EXPECT_NE(out.find("%%BoundingBox: 20 25 " + std::to_string(ux) + " " + std::to_string(uy) + " "), std::string::npos)
      << out.substr(out.size() - 120);
}

// A text from (0.1, 0.1) to (0.3, 0.1), its characters 0.05 high; without
// a move, the next 0.2 along.
std::string show(PostScript& t, const std::string& text, bool move = true) {
  const float x0 = move ? 0.1f : 0.3f;  // a continued text starts where the first ended
  if (move) t.k.point(1, 0.1f, 0.1f);
  t.k.point(5, x0 + 0.2f, 0.1f);
  t.k.point(9, x0, 0.15f);
  t.k.text(text);
  return t.written();
}

TEST_F(PostScript, Texts) {
  struct Case {
    int32_t font;
    std::string text;
    std::string has;  // "" when nothing is written
  };
  const Case cases[] = {
      {0, "a[b", "(a\\306b) "},                       // national character of precision 2
      {18, "a[b", "(a[b) "},                            // not in the symbol font
      {0, "x(y)\\", "(x\\(y\\)\\330) "},       // delimiters escaped, "\\" national
      {0, "\xe9\x07", "(\\351\\007) "},            // above 128 and control codes as octal
      {7, "ab", "/Helvetica-Bold /GfE 4 Cfont /GfH 7 4 MfO\n"},
      {0, "", ""},                                      // no characters
  };
  for (const Case& c : cases) {
    open();
    k.op(10, 1);
    k.reals(4 | (7 << 4), {0.7f, 1.0f});
    k.op(8, 13, c.font);
    written();
    const std::string out = show(*this, c.text);
    if (c.has.empty()) {
      EXPECT_EQ(out.find('('), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find(c.has), std::string::npos) << c.font << ": " << out;
      EXPECT_NE(out.find("GtX\n"), std::string::npos) << out;
    }
  }
}

TEST_F(PostScript, TextWithoutBaselineIsSkipped) {
  open();
  k.op(10, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(5, 0.1f, 0.1f);  // the end of the baseline is its start
  k.point(9, 0.1f, 0.15f);
  k.text("abc");
  const std::string out = written();
  EXPECT_EQ(out.find('('), std::string::npos) << out;
  for (const char* bad : {"nan", "inf"}) EXPECT_EQ(out.find(bad), std::string::npos);
}

TEST_F(PostScript, SecondTextContinuesTheFirst) {
  open();
  k.op(10, 1);
  k.reals(4 | (7 << 4), {0.7f, 1.0f});
  k.point(1, 0.1f, 0.1f);
  k.point(5, 0.3f, 0.1f);
  k.point(9, 0.1f, 0.15f);
  k.text("ab");
  // No move and no flush in between (a flush lifts the pen).
  k.point(5, 0.5f, 0.1f);
  k.point(9, 0.3f, 0.15f);
  k.text("cd");
  const std::string out = written();
  EXPECT_NE(out.find("(ab) 0 231.3 231.3 GtX\n"), std::string::npos) << out;
  EXPECT_NE(out.find("(cd) 0 0 Gtx2\n"), std::string::npos) << out;
}

TEST_F(PostScript, FailedWriteFailsTheOpen) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available";
  k.open(0, {full});
  EXPECT_EQ(k.status(), 133);
  EXPECT_EQ(k.op(8, 4, 255), -1);
  ::close(full);
}

// A plot file that stops taking bytes after the open: the loss is reported
// while a long drawing goes on, and at the next flush for a short one.
TEST_F(PostScript, AWriteFailureAfterTheOpenIsReported) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available";
  for (const int32_t points : {5, 20000}) {
    open();
    ASSERT_GE(::dup2(full, fd), 0);
    k.point(1, 0.1f, 0.1f);
    for (int32_t i = 1; i <= points; ++i)
      k.point(3, 0.1f + 0.8f * static_cast<float>(i % 97) / 97.0f, 0.1f + 0.8f * static_cast<float>(i % 89) / 89.0f);
    if (points > 5) {
      EXPECT_EQ(k.status(), 133) << "a long drawing, before any flush";
    }
    k.request('G');
    EXPECT_EQ(k.status(), 133) << points;
  }
  ::close(full);
}

}  // namespace
}  // namespace gdrivers
