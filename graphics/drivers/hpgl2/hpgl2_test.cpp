// HP-GL/2 output byte by byte: the start sequences, frame ends, number
// writers, encoded steps, attributes, fills, labels and escapes.

#include "graphics/drivers/hpgl2/hpgl2.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "graphics/drivers/testing/harness.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

const std::string kEsc = "\x1b";

// Runs the driver through H2DRIV with its output in a file. Tests call written() once with the
// result unused to skip the start sequence, since it returns what was added since the last call.
struct Hpgl2 : ::testing::Test, testing::FileOutput {
  Hpgl2() : FileOutput(&H2DRIV) {}
  void open(const std::vector<int32_t>& rest = {}) { FileOutput::open(93, rest); }
};

// The picture frame comes from the default 11200 by 7800 units: 7800 * 0.709 rounds to 5530, and
// 180 more gives 5710.
TEST_F(Hpgl2, PclJobHeaderOfTheDefaultOpen) {
  open();
  EXPECT_EQ(DEVREQ().p(6), 1033);
  EXPECT_EQ(written(), kEsc + "E" + kEsc + "&l26a1o1h0E" + kEsc + "*p0x0Y" + kEsc + "*c8121x5710y0T" + kEsc +
                           "%0BINTR0AC;DT\x07");
}

// The requests are built by hand so that each case controls its option words; the file is
// truncated each time so that written() starts from byte 0.
TEST_F(Hpgl2, StartSequences) {
  struct Case {
    std::vector<int32_t> options;  // options 2 to 8
    std::string start;
  };
  const std::string palette =
      "PC0,255,255,255PC1,0,0,0PC2,255,0,0PC3,0,255,0PC4,0,0,255PC5,0,255,255PC6,255,0,255PC7,255,255,0";
  const Case cases[] = {
      {{0, 1, 0, 1}, "INNP256TR0AC;DT\x07" + palette},                          // plain, colour
      {{0, 1, 0, 2}, "INNP8;DT\x07"},                                            // plain, eight pens
      {{0, 1, 0, 5}, "INTR0AC;DT\x07"},                                          // mode 5 is mode 0
      {{0, 1, 0, 0, 0, 0, 1}, "INRO90;IP;TR0AC;DT\x07"},                          // plain, rotated
      {{1, 0, 0, 0, 0, 0, 1}, kEsc + "E" + kEsc + "&l26a0o2h0E" + kEsc + "*p0x0Y" + kEsc + "*c5710x8121y0T" +
                                  kEsc + "%0BINTR0AC;DT\x07"},                   // PCL, rotated, tray 2
  };
  for (const Case& c : cases) {
    if (fd >= 0) ::close(fd);
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    seen = 0;
    // Clears the options of the previous case, which may have set more of them than this one does.
    DEVREQ().words.fill(0);
    DEVREQ().op() = (16 << 8) | '@';
    DEVREQ().p(7) = fd;
    for (std::size_t i = 0; i < c.options.size(); ++i) DEVREQ().p(static_cast<int>(8 + i)) = c.options[i];
    H2DRIV(gkernel::kControlRequest);
    EXPECT_EQ(written(), c.start) << c.options[3];
  }
}

// Covers a user size (300 * 40 - 600 = 11400), both forms of paper 3, and an unknown paper 7 that
// takes the default. The case with only a height shows that half a user size is ignored.
TEST_F(Hpgl2, PlottingAreaFromPaperOrUserSize) {
  struct Case {
    int32_t paper, mode, width_mm, height_mm;
    float x, y;
  };
  const Case cases[] = {{3, 0, 300, 200, 11400, 7400}, {3, 2, 0, 0, 15320, 11440}, {3, 0, 0, 0, 16000, 11200},
                        {3, 0, 0, 200, 16000, 11200},  {10, 1, 0, 0, 46080, 33200}, {0, 2, 0, 0, 10440, 7800},
                        {7, 0, 0, 0, 11200, 7800}};
  for (const Case& c : cases) {
    open({0, 1, c.paper, c.mode, c.width_mm, c.height_mm});
    // Filled with a value other than the expected ones, so that answers left over from the
    // previous case cannot pass.
    for (int i = 1; i <= 40; ++i) PICBLK().set_real(i, 1.0f);
    DEVREQ().op() = (4 << 8) | 'A';
    DEVREQ().p(1) = 24;
    DEVREQ().p(3) = 6;
    H2DRIV(gkernel::kControlRequest);
    const float s = std::min(c.x, c.y);
    EXPECT_FLOAT_EQ(PICBLK().real(1), c.x / s) << c.paper << " " << c.width_mm;
    EXPECT_FLOAT_EQ(PICBLK().real(2), c.y / s) << c.paper << " " << c.width_mm;
    EXPECT_FLOAT_EQ(PICBLK().real(4), s / 40000.0f) << c.paper << " " << c.width_mm;
    EXPECT_EQ(PICBLK().integer(18), c.mode == 2 ? 7 : c.mode == 0 ? 1 : 255);
  }
}

// 0.9996 checks the carry into the whole part, and -0.0001 that the sign is kept although the
// digits round to zero.
TEST_F(Hpgl2, NumberWriters) {
  struct Case {
    double value;
    const char* text;
  };
  const Case reals[] = {{0.36, ".36"}, {5.0, "5.0"},   {0.2, ".2"},   {12.345, "12.345"},
                        {0.0, ".0"},   {-1.5, "-1.5"}, {0.9996, "1.0"}, {-0.0001, "-.0"}};
  open({0, 1});
  written();
  for (const Case& c : reals) {
    H2REAL(c.value);
    EXPECT_EQ(written(), c.text) << c.value;
  }
  const std::pair<int64_t, const char*> ints[] = {{0, "0"}, {-12, "-12"}, {123456789, "123456789"}};
  for (const auto& [v, text] : ints) {
    H2INTW(v);
    EXPECT_EQ(written(), text);
  }
}

// 15 is the largest magnitude that fits one character. 16 becomes 32, which needs digit 0 (63) and
// then digit 1 (96); -16 becomes 33 and differs only in the first digit.
TEST(Hpgl2Encoding, RelativeStepsInBase32) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "\x5f"}, {1, "\x61"}, {-1, "\x62"}, {16, "\x3f\x60"}, {-16, "\x40\x60"}, {100, std::string("\x47\x65")}};
  for (const auto& [v, text] : cases) EXPECT_EQ(encode_step(v), text) << v;
}

TEST_F(Hpgl2, FrameEnds) {
  struct Case {
    bool pcl;
    int32_t p;
    std::string end;
  };
  // After a picture that ended at (1560, 780) the plain form goes back to
  // the origin with a pen-up step.
  const std::string home = "PE7<" + encode_step(-1560) + encode_step(-780) + "__";
  // The last page differs by SP in the plain form, and by a reset in place of the form feed in the
  // PCL form.
  const Case cases[] = {{false, 255, home + ";SPPG;\r\n"},
                        {false, 0, home + ";PG;\r\n"},
                        {true, 0, kEsc + "%0A\f" + kEsc + "%0B\r\n"},
                        {true, 255, kEsc + "%0A" + kEsc + "E\r\n"}};
  for (const Case& c : cases) {
    if (c.pcl) {
      open();
    } else {
      open({0, 1});
    }
    k.op(10, 1);
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f, 0.1f);
    k.op(10, 0);
    written();
    k.op(8, 4, c.p);
    EXPECT_EQ(written(), c.end) << c.p;
  }
}

// The first draw carries the delayed attributes and the absolute move. The second move only adds a
// pen-up step of (780, 780) to the same PE, so no new instruction is opened.
TEST_F(Hpgl2, MovesAndDrawsInOnePolylineInstruction) {
  open({0, 1, 0, 1});
  k.op(10, 1);
  written();
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.2f, 0.1f);  // 780 plotter units to the right
  EXPECT_EQ(written(), "SP1LTPW.2PA780,780PE7" + encode_step(780) + encode_step(0));
  k.point(1, 0.3f, 0.2f);
  k.point(3, 0.3f, 0.3f);
  EXPECT_EQ(written(), "<" + encode_step(780) + encode_step(780) + "__" + encode_step(0) + encode_step(780));
  k.op(10, 0);  // end of picture: the instruction closed, pen up
  EXPECT_EQ(written(), ";PU;");
}

TEST_F(Hpgl2, LineTypes) {
  struct Case {
    std::vector<int32_t> types;
    std::string attributes;  // what the last type's first draw sends
  };
  // 13 has a length of 1 mm, halved for type 3; 113 is the same but adaptive. 8 uses pattern 6,
  // whose length is doubled to 10. After type 3, type 1 must also send LA, and 12 is treated as 2.
  const Case cases[] = {{{3}, "LA1,4LT1,2.5,1"},
                        {{13}, "LA1,4LT1,.5,0"},
                        {{113}, "LA1,4LT-1,.5,0"},
                        {{4}, "LT2,5.0,1"},
                        {{8}, "LT6,10.0,1"},
                        {{3, 1}, "LALT"},
                        {{12}, "LA1,4LT"}};
  for (const Case& c : cases) {
    open({0, 1, 0, 1});
    k.op(10, 1);
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f, 0.1f);
    written();
    for (int32_t t : c.types) {
      k.op(8, 1, t);
      k.point(3, 0.3f, 0.1f);
      // A first line has already sent pen and width, so only the line type remains. The text is
      // cut at the P of the next PE, and the leading semicolon closes the earlier one.
      const std::string out = written();
      if (t == c.types.back()) {
        EXPECT_EQ(out.substr(0, out.find("P")), ";" + c.attributes) << t << ": " << out;
      }
    }
  }
}

TEST_F(Hpgl2, FillTypes) {
  struct Case {
    int32_t mode, colour, style;
    std::string start;  // what the fill bracket writes ("" nothing)
  };
  // Colour 2 is red, grey level 70 in mode 0. Style 135 needs a second pen: it works in mode 1,
  // but is past the limit of 7 in mode 0 and writes nothing.
  const Case cases[] = {{0, 2, 1, "FT10,70"},   {1, 2, 1, "FT1"},    {1, 1, 130, "FT10,15"},
                        {1, 1, 135, "SP2FT10,2"}, {0, 1, 135, ""},       {1, 1, 5, "FT11,3"},
                        {1, 1, 2, ""},           {2, 1, 1, ""}};
  for (const Case& c : cases) {
    open({0, 1, 0, c.mode});
    k.op(10, 1);
    k.block(11, {c.colour});
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f, 0.1f);
    written();
    k.op(8, 11, c.style);
    const std::string out = written();
    // Drops the semicolon that ends the previous PE, so the comparison starts at SP or FT, or is
    // empty when no fill was chosen.
    EXPECT_EQ(out.substr(out.find_first_of("SF") == std::string::npos ? out.size() : out.find_first_of("SF")), c.start)
        << c.mode << " " << c.style << ": " << out;
  }
}

// The order is what counts: the fill type first, then the move to the first vertex, then PM, the
// sides as steps, and the semicolon before PM2 so that it is not read as coordinates.
TEST_F(Hpgl2, PolygonModeAroundAFill) {
  open({0, 1, 0, 1});
  k.op(10, 1);
  k.op(8, 11, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.2f, 0.1f);
  k.point(3, 0.2f, 0.2f);
  k.op(8, 11, 0);
  EXPECT_EQ(written().substr(0, 0), "");
  const std::string out = testing::read_bytes(file);
  EXPECT_NE(out.find("FT1PA780,780PMPE7" + encode_step(780) + encode_step(0) + encode_step(0) + encode_step(780) +
                     ";PM2FP"),
            std::string::npos)
      << out;
}

// The text holds the terminator, an escape and a delete code. Each must become a blank, so that
// the one BEL left is the end of the label.
TEST_F(Hpgl2, LabelsCarryNoControlCodes) {
  open({0, 1, 0, 1});
  k.op(10, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(5, 0.5f, 0.1f);
  k.point(9, 0.1f, 0.15f);
  written();
  k.text(std::string("A\x07" "B\x1b" "C\x7f", 6));
  const std::string out = written();
  const std::size_t lb = out.find("LB");
  ASSERT_NE(lb, std::string::npos) << out;
  EXPECT_EQ(out.substr(lb), "LBA B C \x07");
  // The font and size come first, once.
  EXPECT_NE(out.find("SD1,4,2,1,5,0,6,0,7,48SS"), std::string::npos) << out;
  k.text("");  // no characters: no label
  EXPECT_EQ(written().find("LB"), std::string::npos);
}

TEST_F(Hpgl2, PenColoursCloseTheEncodedPolylineFirst) {
  open({0, 1, 0, 1});
  k.op(10, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.2f, 0.1f);
  written();
  // The operation word puts group 11 in the low bits and kind 1 above them; the block redefines
  // colour 8 alone.
  k.block(11 | (1 << 4) | (4 << 8), {8, 10, 20, 30});
  EXPECT_EQ(written(), ";PC8,10,20,30");
  k.point(3, 0.3f, 0.1f);
  // PC does not move the pen, so drawing goes on with a relative step in a new PE, with no PA.
  EXPECT_EQ(written(), "PE7" + encode_step(780) + encode_step(0));
}

// The last byte is zero, which shows that the length comes from the count and not from a
// terminator.
TEST_F(Hpgl2, RawEscapeBytes) {
  open({0, 1});
  written();
  k.request('I', 2324, {27, 69, 0});
  // The attributes of the open go first, then the three bytes unchanged.
  EXPECT_EQ(written(), "SP1LTPW.2" + std::string("\x1b\x45\x00", 3));
}

TEST_F(Hpgl2, RasterPatternAcrossBlocks) {
  open({0, 1, 0, 1});
  written();
  // 259 means pattern 3 with more to come, so no semicolon is written yet. 300 is above the 255
  // pens of mode 1 and becomes 1. The second block carries no pixels and only ends the
  // instruction.
  k.block(11 | (2 << 4), {3 + 256, 2, 1, 4, 300});
  k.block(11 | (2 << 4), {3, 2, 1});
  EXPECT_EQ(written(), "RF1,2,1,4,1;");
  k.block(11 | (2 << 4), {2, 2, 1, 4});  // no pattern below 3
  EXPECT_EQ(written(), "");
}

// The device /dev/full opens normally but refuses every write, so the failure first shows when the
// start sequence is flushed. The status then reports 133, and a later block that writes returns
// -1.
TEST_F(Hpgl2, FailedWriteFailsTheOpenAndTheBlocks) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available";
  k.open(0, {full});
  EXPECT_EQ(k.status(), 133);
  k.op(10, 1);
  EXPECT_EQ(k.op(8, 4, 255), -1);
  ::close(full);
}

}  // namespace
}  // namespace gdrivers
