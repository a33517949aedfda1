// The pen-plotter driver byte by byte: number writers, the output buffer,
// the reply parser, the plotting area, the open of each model, pictures,
// pens, line types, markers, labels and arcs, and the live dialogue with a
// scripted plotter (one that never answers included).

#include "graphics/drivers/hpgl/hpgl.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "graphics/drivers/testing/harness.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

const std::string kEsc = "\x1b";
const std::string kBel = "\x07";
// What every open sends before DF;.
const std::string kHandshake = kEsc + ".I30;;17:" + kEsc + ".N;19;:" + kEsc + ".M;0;10:";

// A plotter behind the reply reader: its replies in order; when they run
// out it answers with `dry` (0: empty lines, -1: no reply in time). It
// notes what had been written to the plot file when each reply was asked
// for, and every wait.
struct ScriptedPlotter {
  std::deque<std::string> replies;
  int32_t dry = 0;
  std::string file;
  std::vector<std::string> written_at_read;
  std::vector<int32_t> waits;
};
ScriptedPlotter& plotter() {
  static ScriptedPlotter p;
  return p;
}

int32_t scripted_read(int32_t, std::span<int32_t> chars, int32_t maxn) {
  ScriptedPlotter& p = plotter();
  if (!p.file.empty()) p.written_at_read.push_back(testing::read_bytes(p.file));
  if (p.replies.empty()) return p.dry;
  const std::string r = p.replies.front();
  p.replies.pop_front();
  int32_t n = 0;
  for (char c : r)
    if (n < maxn && n < static_cast<int32_t>(chars.size())) chars[static_cast<std::size_t>(n++)] = static_cast<signed char>(c);
  return n;
}
void scripted_sleep(int32_t ms) { plotter().waits.push_back(ms); }

gkernel::DriverEntry entry_of(int32_t code) {
  switch (code) {
    case 4: return &HPDR04;
    case 9: return &HPDR09;
    case 18: return &HPDR18;
    case 80: return &HPDR80;
    default: return &HPDR83;
  }
}

struct Plotter : ::testing::Test, testing::FileOutput {
  Plotter() : FileOutput(&HPDR04) {
    previous_line = set_plotter_line({&scripted_read, &scripted_sleep});
    plotter() = ScriptedPlotter{};
    plotter().file = file;
    int32_t nstars = 5, mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
  }
  // The scripted plotter goes with the test: later tests read the real line.
  ~Plotter() override { set_plotter_line(previous_line); }
  PlotterLine previous_line;
  // A plot file of the device code; options 4 onwards as given.
  std::string open_file(int32_t code, std::vector<int32_t> rest = {}) {
    k.entry = entry_of(code);
    rest.insert(rest.begin(), {0, 1});
    FileOutput::open(code, rest);
    return written();
  }
  // A live plotter with the scripted replies; the status after the open.
  int32_t open_live(int32_t code, std::deque<std::string> replies, int32_t dry = 0) {
    plotter().replies = std::move(replies);
    plotter().dry = dry;
    k.entry = entry_of(code);
    if (fd >= 0) ::close(fd);
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    seen = 0;
    DEVREQ().words.fill(0);
    DEVREQ().op() = (16 << 8) | '@';
    DEVREQ().p(3) = code * 256 + 2;
    DEVREQ().p(7) = fd;
    k.entry(gkernel::kControlRequest);
    return k.status();
  }
  void begin_picture() { k.op(10, 1); }
  void end_picture() { k.op(10, 0); }
  void colour(int32_t c) { k.block(11, {c}); }
  void move(float x, float y) { k.point(1, x, y); }
  void draw(float x, float y) { k.point(3, x, y); }
};

TEST_F(Plotter, RealsInTheDriversFormat) {
  open_file(4, {4});
  const std::pair<float, const char*> cases[] = {
      {0.0f, ".0"},   {0.9996f, "1.0"}, {-2.5f, "-2.5"},   {12.345f, "12.345"}, {20.0f, "20.0"},
      {0.25f, ".25"}, {1.5f, "1.5"},    {2.005f, "2.005"}, {-0.3f, "-.3"},      {1.05f, "1.05"},
  };
  for (const auto& [v, text] : cases) {
    HPPREA(v);
    EXPECT_EQ(written(), text) << v;
  }
  const std::pair<int32_t, const char*> ints[] = {{0, "0"}, {-15, "-15"}, {12345678, "12345678"}, {7, "7"}};
  for (const auto& [v, text] : ints) {
    HPPINT(v);
    EXPECT_EQ(written(), text) << v;
  }
}

TEST_F(Plotter, TheFullBufferGoesOutWhole) {
  open_file(4, {4});
  for (int i = 0; i < 227; ++i) HPPUTC('x');
  EXPECT_EQ(testing::read_bytes(file).size(), seen);  // still in the buffer
  HPPUTC('y');
  EXPECT_EQ(testing::read_bytes(file).size(), seen + 228);
  HPPUTC('z');
  EXPECT_EQ(written(), std::string(227, 'x') + "yz");
}

TEST_F(Plotter, ReplyParser) {
  struct Case {
    const char* reply;
    int32_t value;
  };
  const Case cases[] = {{"8", 8},     {"-5", -5},   {"", 0},          {"\x06", 0},        {"12,13", 0},
                        {"7,8,9,10,11", 7}, {"00042", 42}, {"99999999999999999999", 99999999}, {"\x86" "3", 0}};
  open_live(9, {});
  for (const Case& c : cases) {
    plotter().replies = {c.reply};
    EXPECT_EQ(HPRPLY(), c.value) << c.reply;
  }
}

TEST_F(Plotter, FourFieldsSetTheLimitsThreeTheDigitisedPoint) {
  // The 7475 asks for its limits at the open: 0,0,10365,7962 makes the
  // scale 7962 and the first point (0.5, 0.5) lands at 5182,3981.
  ASSERT_EQ(open_live(4, {"0,0,10365,7962", "4", "1200,-30,1"}), 0);
  written();
  begin_picture();
  move(0.5f, 0.5f);
  draw(0.6f, 0.5f);
  end_picture();
  EXPECT_NE(written().find("PR3981,3981LTPDPR796,0"), std::string::npos);
  k.request('H', 513);
  EXPECT_EQ(PICBLK().integer(1), 1);
  EXPECT_FLOAT_EQ(PICBLK().real(1), 1200.0f / 7962.0f);
  EXPECT_FLOAT_EQ(PICBLK().real(2), -30.0f / 7962.0f);
}

// A pipe as the plotter line, through the default reader: two replies that
// arrive in one piece are both read, the second on the next call.
TEST(PlotterLine, BytesAfterALineFeedAreTheNextReply) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  const std::string replies = "8\n0,0,100,200\n-5\n";
  ASSERT_EQ(::write(p[1], replies.data(), replies.size()), static_cast<ssize_t>(replies.size()));
  ::close(p[1]);
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(3) = 9 * 256 + 2;
  DEVREQ().p(7) = p[0];
  DEVREQ().p(9) = 1;  // file output: nothing is asked at the open
  HPDR09(gkernel::kControlRequest);
  EXPECT_EQ(HPRPLY(), 8);
  EXPECT_EQ(HPRPLY(), 0);  // the four-field answer
  EXPECT_EQ(HPRPLY(), -5);
  EXPECT_EQ(HPRPLY(), 0);  // end of data
  ::close(p[0]);
}

TEST_F(Plotter, PlottingAreaOfAPlotFile) {
  struct Case {
    int32_t code;
    std::vector<int32_t> options;  // 4 and 5
    const char* first_point;       // of (0, 0)
    float aspect_x, aspect_y;
  };
  const Case cases[] = {
      {18, {3812, 7580}, "PA-7600,-2400", 15200.0f / 4800.0f, 1.0f},  // half sizes 38 x 12 steps of 200
      {18, {1, 9001}, "PA-15720,-11360", 31440.0f / 22720.0f, 1.0f},
      {18, {0, 7580}, "PA-15720,-11360", 31440.0f / 22720.0f, 1.0f},  // 0 is paper 1 on the 7580
      {18, {0, 7585}, "PA-22790,-16340", 45580.0f / 32680.0f, 1.0f},
      {18, {2, 7586}, "PA-7475,-11385", 1.0f, 22770.0f / 14950.0f},
      {4, {7}, "PA0,0", 11040.0f / 7721.0f, 1.0f},  // 7 is held to 4
      {4, {3}, "PA0,0", 16158.0f / 11040.0f, 1.0f},
      {80, {3}, "PA0,0", 15970.0f / 10870.0f, 1.0f},
  };
  for (const Case& c : cases) {
    open_file(c.code, c.options);
    k.request('A', 0, {}, {0, 0, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(PICBLK().real(1), c.aspect_x) << c.first_point;
    EXPECT_FLOAT_EQ(PICBLK().real(2), c.aspect_y) << c.first_point;
    begin_picture();
    move(0.0f, 0.0f);
    draw(0.5f, 0.0f);
    EXPECT_NE(written().find(c.first_point), std::string::npos) << c.first_point;
  }
}

TEST_F(Plotter, DescriptorFromTheDeviceNumberOrOptionOne) {
  struct Case {
    int32_t hundreds, option1, descriptor;
  };
  const Case cases[] = {{4, 0, 4}, {0, 5, 5}, {3, 7, 7}};
  for (const Case& c : cases) {
    const std::string out = dir.file("fd" + std::to_string(c.descriptor));
    const int f = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(f, 0);
    if (f != c.descriptor) {
      ASSERT_EQ(::dup2(f, c.descriptor), c.descriptor);
      ::close(f);
    }
    k.entry = &HPDR80;
    k.open(c.hundreds, {c.option1, 0, 1}, 80);
    k.release();
    ::close(c.descriptor);
    const std::string got = testing::read_bytes(out);
    EXPECT_EQ(got.substr(0, 3), kEsc + ".(") << c.descriptor;
    EXPECT_TRUE(got.ends_with("SPPG;" + kEsc + ".)")) << c.descriptor;
  }
}

// The open, a picture of one pen change and two segments, and the release,
// per model, in plot files.
TEST_F(Plotter, InstructionStreamsPerModel) {
  struct Case {
    int32_t code;
    std::vector<int32_t> options;
    std::string open, picture;
  };
  const Case cases[] = {
      {4, {4}, kEsc + ".(" + kHandshake + "DF;DT" + kBel + "VS;",
       "PA0,0SP2PR772,772LTPDPR772,0,0,772PU;SPPR-1544,-1544;" + kEsc + ".)"},
      {9, {}, kEsc + ".(" + kHandshake + "DF;DT" + kBel + "VS;",
       "PA0,3820SP2PR764,-3056LTPDPR765,0,0,765PU;SPPR-1529,-1529;" + kEsc + ".)"},
      {83, {}, kHandshake + "DF;DT" + kBel + "VS;", "PA0,0SP2PR764,764LTPDPR765,0,0,765PU;SPPR-1529,-1529;"},
      {80, {4}, kEsc + ".(" + kHandshake + "DF;AP7CA5DT" + kBel + "VS;CV0;",
       "SP2PA760,760LTPDPR760,0,0,760PU;SPPG;" + kEsc + ".)"},
      {18, {0, 7580}, kEsc + ".(" + kHandshake + "DF;AP7CA5DT" + kBel + "VS;",
       "SP2PA-13448,-9088LTPDPR2272,0,0,2272PU;SPNR;" + kEsc + ".)"},
      {18, {1, 9001}, kEsc + ".(" + kHandshake + "DF;AP7CA5DT" + kBel + "VS;",
       "SP2PA-13448,-9088LTPDPR2272,0,0,2272PU;SPAH;" + kEsc + ".)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(open_file(c.code, c.options), c.open) << c.code;
    begin_picture();
    colour(2);
    move(0.1f, 0.1f);
    draw(0.2f, 0.1f);
    draw(0.2f, 0.2f);
    end_picture();
    k.release();
    EXPECT_EQ(written(), c.picture) << c.code;
  }
  EXPECT_TRUE(plotter().waits.empty());  // plot files never wait
  EXPECT_TRUE(plotter().written_at_read.empty());  // nor ask
}

TEST_F(Plotter, LineTypes) {
  struct Case {
    int32_t code;
    int32_t type;
    const char* sent;  // between the move and PD
  };
  // The 7550's plot file: dash base 1.623; the 7475 the same.
  const Case cases[] = {
      {80, 13, "LT1,1.0"},  {80, 103, "LT-1,.812"}, {80, 9, "LT"},      {80, 3, "LT1,.812"},
      {80, 4, "LT2,1.623"}, {80, 5, "LT5,3.246"},   {80, 6, "LT3,1.623"}, {80, 118, "LT-6,1.0"},
      {4, 103, "LT1,10.0"}, {4, 2, "LTPR1544,772"},           {4, 1, "LT"},
  };
  for (const Case& c : cases) {
    open_file(c.code, {4});
    begin_picture();
    k.op(8, 1, c.type);
    move(0.1f, 0.1f);
    draw(0.2f, 0.1f);
    const std::string out = written();
    const std::size_t pd = out.find("PD");
    ASSERT_NE(pd, std::string::npos) << c.type;
    const std::size_t lt = out.rfind("LT", pd);
    ASSERT_NE(lt, std::string::npos) << c.type;
    EXPECT_EQ(out.substr(lt, pd - lt), c.sent) << c.code << " " << c.type;
  }
}

TEST_F(Plotter, LineTypeScaleChangeSendsTheDashesAgain) {
  open_file(80, {4});
  begin_picture();
  k.op(8, 1, 4);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  k.op(12, 3, 20);  // 2.0
  draw(0.3f, 0.1f);
  draw(0.4f, 0.1f);
  EXPECT_EQ(written(), "SP1PA760,760LT2,1.623PDPR760,0LT2,3.246PR760,0,760,0");
}

TEST_F(Plotter, MovesAreSentOnlyBeforeADrawing) {
  open_file(80, {4});
  begin_picture();
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  move(0.5f, 0.5f);
  move(0.3f, 0.3f);
  draw(0.4f, 0.3f);
  EXPECT_EQ(written(), "SP1PA760,760LTPDPR760,0PU,760,1520PD,760,0");
}

TEST_F(Plotter, LineTypeTwoDotsTheDrawnVertices) {
  open_file(80, {4});
  begin_picture();
  k.op(8, 1, 2);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  draw(0.2f, 0.2f);
  EXPECT_EQ(written(), "SP1LTPA1520,760PDPR0,0PU,0,760PD,0,0");
}

TEST_F(Plotter, PensByColourIndex) {
  struct Case {
    int32_t code, colour;
    const char* pen;
  };
  const Case cases[] = {{80, 0, "SP0"}, {80, 9, "SP1"}, {80, 8, "SP8"}, {80, -4, "SP1"}, {4, 7, "SP1"}, {9, 3, "SP1"}};
  for (const Case& c : cases) {
    open_file(c.code);
    begin_picture();
    if (c.colour != 1) colour(c.colour);
    move(0.1f, 0.1f);
    draw(0.2f, 0.1f);
    EXPECT_NE(written().find(c.pen), std::string::npos) << c.code << " " << c.colour;
  }
}

TEST_F(Plotter, Capabilities) {
  struct Case {
    int32_t code;
    int32_t arcs, pens;
    std::array<float, 6> reals;
  };
  const Case cases[] = {
      {9, 0, 2, {1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f}},
      {83, 0, 8, {1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f}},
      // Without option 4 the larger sheet of each.
      {4, 1, 6, {16158.0f / 11040.0f, 1.0f, 10000.0f, 11040.0f * 2.48756e-5f, 1.0f / 11040.0f, 0.6f}},
      {80, 1, 8, {15970.0f / 10870.0f, 1.0f, 10000.0f, 10870.0f * 2.5e-5f, 1.0f / 10870.0f, 0.6f}},
  };
  for (const Case& c : cases) {
    open_file(c.code);
    k.request('A', 24, {}, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(PICBLK().integer(13), 33);
    EXPECT_EQ(PICBLK().integer(15), c.arcs) << c.code;
    EXPECT_EQ(PICBLK().integer(18), c.pens) << c.code;
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(PICBLK().real(i + 1), c.reals[static_cast<std::size_t>(i)]) << c.code;
  }
  open_file(83, {1});  // the 7440 with arcs
  k.request('A', 24, {}, {});
  EXPECT_EQ(PICBLK().integer(15), 1);
}

TEST_F(Plotter, PlotterSpeedEscape) {
  const std::pair<int32_t, const char*> cases[] = {{80, "VS20AS3;"}, {4, "VS20;"}};
  for (const auto& [code, sent] : cases) {
    open_file(code);
    k.request('I', 2316, {}, {20.7f, 3.2f});
    EXPECT_EQ(written(), sent) << code;
  }
  // Raw bytes: afterwards the pen goes back to the current point with an
  // absolute move.
  open_file(80, {4});
  begin_picture();
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  written();
  k.request('I', 2324, {'I', 'N', ';'});
  draw(0.3f, 0.1f);
  EXPECT_EQ(written(), "IN;PUPA1520,760PDPR760,0");
}

TEST_F(Plotter, Markers) {
  struct Case {
    int32_t code, type;
    const char* sent;
  };
  // 7475: size 0.01 x 7721 = 77 plotter units, h = 38, u = 19, around
  // the point 772,772; 7550: 100 x 0.01 x 0.19 cm = .19 cm.
  const Case cases[] = {
      {4, 12, "LTPR753,753PD,0,38,38,0,0,-38,-38,0"},  // shape 0
      {4, 3, "LTPR772,734PD,0,76PU,-38,-38PD,76,0"},
      {80, 12, "SASI.19,.253DI20.0,.0LBK\x07"},
      {80, 99, "SASI.19,.253DI20.0,.0LBO\x07"},
  };
  for (const Case& c : cases) {
    open_file(c.code, {4});
    begin_picture();
    move(0.1f, 0.1f);
    k.reals(4 | (6 << 4), {0.01f});
    written();
    k.op(8, 0, c.type);
    const std::string out = written();
    const std::string from_move = c.code == 4 ? out.substr(out.find("LT")) : out.substr(out.find("SA"));
    EXPECT_EQ(from_move, c.sent) << c.code << " " << c.type;
  }
}

TEST_F(Plotter, MarkerAfterASlantedTextResetsSlantAndDirection) {
  open_file(80, {4});
  begin_picture();
  k.reals(4 | (7 << 4), {0.7f, 0.5f});
  move(0.1f, 0.1f);
  k.point(5, 0.2f, 0.15f);  // baseline end: direction (760, 380)
  k.point(9, 0.12f, 0.2f);  // up point: slanted
  k.text("A");
  written();
  k.op(8, 0, 1);
  const std::string out = written();
  EXPECT_NE(out.find("DI20.0,.0SLLBC\x07"), std::string::npos) << out;
}

// A text at (0.1, 0.1) with its baseline to (0.3, 0.1) and its cell's top
// at (0.1, 0.13) on the 7550 plot file (7600 units to the normalised unit).
TEST_F(Plotter, TextLabels) {
  struct Case {
    int32_t code, charset;
    std::string text;
    std::string label;  // from LB on
  };
  const Case cases[] = {
      {80, 2, "AB", "LBAB\x07"},
      {80, 2, "A\x07" "B\x1b;C\x7f", "LBA B ;C \x07"},  // control codes are blanks
      {9, 3, "[x]_", "LBA{xA|" " _\x07"},             // national set 3
      {9, 8, "#{", "LB  \x07"},
      {9, 9, "#{", "LB a~\x07"},
      {9, 1, "[#", "LB[#\x07"},
  };
  for (const Case& c : cases) {
    open_file(c.code, {4});
    begin_picture();
    k.op(8, 12, c.charset);
    k.reals(4 | (7 << 4), {0.7f, 0.5f});
    move(0.1f, 0.1f);
    k.point(5, 0.3f, 0.1f);
    k.point(9, 0.1f, 0.13f);
    k.text(c.text);
    const std::string out = written();
    ASSERT_NE(out.find("LB"), std::string::npos) << c.text;
    EXPECT_EQ(out.substr(out.find("LB")), c.label) << c.text;
  }
}

TEST_F(Plotter, TwoTextsInARowSendTheSettingsOnce) {
  open_file(80, {4});
  begin_picture();
  k.reals(4 | (7 << 4), {0.7f, 0.5f});
  move(0.1f, 0.1f);
  k.point(5, 0.3f, 0.1f);
  k.point(9, 0.1f, 0.13f);
  k.text("AB");
  // 1520 units over 2 characters: width .7 x 760 / 400 = 1.33 cm, height
  // 228 x .5 / 400 = .285 cm; ES 2 / 2.1 - 1, 1 / 1 - 1.
  EXPECT_EQ(written(), "SP1CS32PA760,760SI1.33,.285DI127.0,.0ES-.048,.0LBAB\x07");
  k.point(5, 0.5f, 0.1f);
  k.point(9, 0.3f, 0.13f);
  k.text("CD");
  EXPECT_EQ(written(), "LBCD\x07");
}

TEST_F(Plotter, TextsThatWouldDivideByZeroWriteNoLabel) {
  struct Case {
    const char* name;
    float bx, by;  // the up point
    std::string text;
    float height_factor;
    const char* expected;
  };
  const Case cases[] = {
      {"no characters", 0.1f, 0.13f, "", 0.5f, nullptr},
      {"up point on the baseline", 0.2f, 0.1f, "AB", 0.5f, nullptr},
      {"height factor 0: no ES", 0.1f, 0.13f, "AB", 0.0f, "SI1.33,.0DI127.0,.0LBAB\x07"},
  };
  for (const Case& c : cases) {
    open_file(80, {4});
    begin_picture();
    k.reals(4 | (7 << 4), {0.7f, c.height_factor});
    move(0.1f, 0.1f);
    k.point(5, 0.3f, 0.1f);
    k.point(9, c.bx, c.by);
    k.text(c.text);
    const std::string out = written();
    if (c.expected == nullptr) {
      EXPECT_EQ(out.find("LB"), std::string::npos) << c.name;
      EXPECT_EQ(out.find("nan"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(out.substr(out.find("SI")), c.expected) << c.name;
    }
    // The current point moved to the end of the baseline.
    draw(0.3f, 0.2f);
    EXPECT_NE(written().find("PA2280,760"), std::string::npos) << c.name;
  }
}

TEST_F(Plotter, Arcs) {
  struct Case {
    const char* name;
    int32_t code, direction;
    float ax, ay, bx, by;  // end and centre, normalised
    const char* sent;      // after the pen-down, or the whole picture
  };
  // Start at (0.1, 0.1) on the 7550 plot file (760, 760).
  const Case cases[] = {
      // Counter-clockwise from the left of the centre to above it.
      {"three quarters", 80, 0, 0.2f, 0.2f, 0.2f, 0.1f, "AA1520,760,270.0,5.0"},
      {"a quarter the other way", 80, 1, 0.2f, 0.2f, 0.2f, 0.1f, "AA1520,760,-90.0,5.0"},
      {"full circle", 80, 0, 0.1f, 0.1f, 0.2f, 0.1f, "AA1520,760,360.0,5.0"},
      {"full circle the other way", 80, 1, 0.1f, 0.1f, 0.2f, 0.1f, "AA1520,760,360.0,5.0"},
      {"chord angle of a large radius", 80, 0, 0.1f, 0.1f, 0.9f, 0.1f, "AA6840,760,360.0,1.316"},
      {"centre on the start", 80, 0, 0.2f, 0.2f, 0.1f, 0.1f, ""},
      {"7475 centre within reach", 4, 0, 0.1f, 0.1f, 0.2f, 0.1f, "AA1544,772,360.0,5.0"},
      {"7475 centre beyond 32768", 4, 0, 0.2f, 0.1f, 6.0f, 0.1f, "PR772,0"},
  };
  for (const Case& c : cases) {
    open_file(c.code, {4});
    begin_picture();
    move(0.1f, 0.1f);
    k.point(5, c.ax, c.ay);
    k.point(9, c.bx, c.by);
    written();
    k.op(8, c.direction == 1 ? 9 : 8, c.direction);
    const std::string out = written();
    ASSERT_NE(out.find("PD"), std::string::npos) << c.name;
    EXPECT_EQ(out.substr(out.find("PD") + 2), c.sent) << c.name;
  }
  // The 7470 draws no arcs: nothing is written, the point moves on.
  open_file(9);
  begin_picture();
  move(0.1f, 0.1f);
  k.point(5, 0.2f, 0.2f);
  k.point(9, 0.2f, 0.1f);
  written();
  k.op(8, 8);
  EXPECT_EQ(written(), "");
}

TEST_F(Plotter, NewFrames) {
  // A new frame on the 7550 plot file: PG1; and the area; the last frame
  // before the release none.
  open_file(80, {4});
  begin_picture();
  draw(0.1f, 0.1f);
  end_picture();
  k.op(8, 4, 255);
  begin_picture();
  draw(0.1f, 0.1f);
  EXPECT_EQ(written().find("PG1;"), std::string::npos);
  k.op(8, 4, 0);
  begin_picture();
  draw(0.1f, 0.1f);
  EXPECT_EQ(written(), "PUPG1;LTPDPA760,760");
  // The roll-feed 9001 advances with AH; and asks nothing in a file.
  open_file(18, {1, 9001});
  k.op(8, 4, 0);
  begin_picture();
  draw(0.1f, 0.1f);
  EXPECT_EQ(written().substr(0, 3), "AH;");
  EXPECT_TRUE(plotter().written_at_read.empty());
}

TEST_F(Plotter, FailedWritesSetStatus133) {
  // The plot file's descriptor open for reading only: every write fails.
  const int ro = ::open(file.c_str(), O_RDONLY | O_CREAT, 0644);
  ASSERT_GE(ro, 0);
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(3) = 80 * 256 + 2;
  DEVREQ().p(7) = ro;
  DEVREQ().p(9) = 1;
  k.entry = &HPDR80;
  k.entry(gkernel::kControlRequest);
  EXPECT_EQ(k.status(), 133);
  k.op(10, 1);
  EXPECT_NE(k.point(3, 0.5f, 0.5f) + k.op(10, 0), 0);
  ::close(ro);
}

// Live plotters.

TEST_F(Plotter, LiveSevenFourSevenFiveAsksForLimitsAndPaper) {
  ASSERT_EQ(open_live(4, {"0,0,10365,7962", "0", "4", "20,30,0"}), 0);
  const std::string open = kEsc + ".(" + kHandshake + "DF;DT" + kBel + "VS;OH;";
  EXPECT_EQ(written(), open);
  ASSERT_EQ(plotter().written_at_read.size(), 1u);
  EXPECT_EQ(plotter().written_at_read[0], open);  // OH; went out before the read
  EXPECT_EQ(plotter().waits, (std::vector<int32_t>{500, 500, 500}));
  begin_picture();
  move(0.5f, 0.5f);
  draw(0.6f, 0.5f);
  // The sheet: pen up to 0,0, DP; and OS; until a point is entered, OD;,
  // then pen 1.
  EXPECT_EQ(written(), "PA0,0DP;OS;OS;OD;PA0,0SP1PR3981,3981LTPDPR796,0");
  EXPECT_EQ(plotter().written_at_read.size(), 4u);
  EXPECT_EQ(plotter().waits.size(), 5u);
  EXPECT_EQ(k.status(), 0);
}

TEST_F(Plotter, LivePlotterThatNeverAnswersGivesUp) {
  struct Case {
    const char* name;
    int32_t dry;
    std::size_t waits;  // after the open's three
  };
  // Empty lines: the operator wait asks its bounded number of times; no
  // reply within the reader's time-out: it does not wait at all.
  const Case cases[] = {{"empty replies", 0, kPlotterTries}, {"no reply in time", -1, 0}};
  for (const Case& c : cases) {
    plotter().waits.clear();
    ::testing::internal::CaptureStdout();
    const int32_t status = open_live(4, {}, c.dry);
    begin_picture();
    const int32_t reply = k.point(1, 0.5f, 0.5f);
    const std::string messages = ::testing::internal::GetCapturedStdout();
    if (c.dry == 0) {
      EXPECT_EQ(status, 0) << c.name;
      EXPECT_NE(reply, 0) << c.name;
      EXPECT_EQ(k.status(), 133) << c.name;
    } else {
      EXPECT_EQ(status, 133) << c.name;  // the limits never came
    }
    EXPECT_EQ(plotter().waits.size(), 3 + c.waits) << c.name;
    EXPECT_NE(messages.find("The plotter did not answer"), std::string::npos) << c.name << ": " << messages;
    // The plot goes on into the buffer without further waits.
    k.point(3, 0.6f, 0.5f);
    k.op(8, 4, 0);
    k.point(3, 0.7f, 0.5f);
    EXPECT_EQ(plotter().waits.size(), 3 + c.waits) << c.name;
  }
}

TEST_F(Plotter, LiveSevenFiveFiveZeroWaitsUntilReady) {
  // ESC.L answer at the open, then ESC.L again in the area procedure, the
  // extended status 16 (not ready), 8 (ready), the limits.
  ASSERT_EQ(open_live(80, {"x", "y", "16", "8", "0,0,10870,7600"}), 0);
  EXPECT_EQ(written(), kEsc + ".(" + kHandshake + kEsc + ".T;;;;1000:" + kEsc + ".LDF;AP7CA5DT" + kBel + "VS;CV0;" +
                           kEsc + ".L" + kEsc + ".O" + kEsc + ".OOH;");
  EXPECT_EQ(plotter().waits, (std::vector<int32_t>{500, 500, 500, 500}));
  EXPECT_TRUE(plotter().replies.empty());
}

TEST_F(Plotter, LiveSevenFiveEightZeroRollFeed) {
  struct Case {
    const char* status;
    std::string open_end;
  };
  // Status 1: roll feed, the area at once; 0: single sheets, the sheet
  // (NR; and the area) before the first drawing.
  const Case cases[] = {{"1", kEsc + ".O" + kEsc + ".L" + kEsc + ".OOH;"}, {"0", kEsc + ".O"}};
  for (const Case& c : cases) {
    ASSERT_EQ(open_live(18, {c.status, "", "8", "-16340,-11360,16340,11360"}), 0);
    const std::string out = written();
    EXPECT_EQ(out.substr(out.size() - c.open_end.size()), c.open_end) << c.status;
    begin_picture();
    draw(0.5f, 0.5f);
    const std::string first = written();
    EXPECT_EQ(first.find("NR;") == 0, std::string(c.status) == "0") << first;
  }
}

TEST_F(Plotter, LocatorAsksTheOperator) {
  ASSERT_EQ(open_live(80, {"", "", "8", "0,0,10870,7600", "4", "1520,760,1"}), 0);
  written();
  k.request('F', 0, {0, 513});
  EXPECT_EQ(DEVREQ().p(3), 2);
  k.request('H', 513);
  EXPECT_EQ(PICBLK().integer(1), 1);
  EXPECT_FLOAT_EQ(PICBLK().real(1), 0.2f);
  EXPECT_FLOAT_EQ(PICBLK().real(2), 0.1f);
  // A plot file never asks.
  open_file(80, {4});
  k.request('F', 0, {513});
  EXPECT_EQ(DEVREQ().p(3), 0);
}

// On descriptor 1 the plotter is switched off after the open, at every
// flush and at the end of each picture, and on again (after 500 ms) for
// the next drawing.
TEST_F(Plotter, OnDescriptorOneThePlotterGoesOffBetweenOutputs) {
  plotter().replies = {"4", "1,1,0"};
  ::testing::internal::CaptureStdout();
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(3) = 9 * 256 + 2;
  DEVREQ().p(7) = 1;
  HPDR09(gkernel::kControlRequest);
  const std::size_t waits_of_open = plotter().waits.size();
  k.entry = &HPDR09;
  begin_picture();
  draw(0.1f, 0.1f);
  k.request('G');
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string open = kEsc + ".(" + kHandshake + "DF;DT" + kBel + "VS;" + kEsc + ".)";
  EXPECT_EQ(out, open + kEsc + ".(PA0,0DP;OS;OD;PA0,3820SP1LTPDPR764,-3056" + kEsc + ".)");
  EXPECT_EQ(waits_of_open, 3u);
  EXPECT_EQ(plotter().waits, (std::vector<int32_t>{500, 500, 500, 500, 500}));
}

// A pen beyond the 7470's two stalls: the stall pen is put away (SP alone)
// and the operator hands the pen over; the release then leaves the plotter
// alone.
TEST_F(Plotter, SevenFourSevenZeroPenBeyondItsStalls) {
  ASSERT_EQ(open_live(9, {"4", "0,0,0", "4", "1,1,0"}), 0);
  written();
  begin_picture();
  colour(5);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  end_picture();
  EXPECT_EQ(written(), "PA0,0DP;OS;OD;PA0,3820SPDP;OS;OD;PA764,764LTPDPR765,0PU;");
  k.release();
  EXPECT_EQ(written(), "");
}

// A pen beyond the stalls is the operator's only for that session: a plot
// file opened next is written without waits for the operator.
TEST_F(Plotter, AManualPenEndsWithItsSession) {
  ASSERT_EQ(open_live(9, {"4", "0,0,0", "4", "1,1,0"}), 0);
  begin_picture();
  colour(5);
  move(0.1f, 0.1f);
  draw(0.2f, 0.1f);
  end_picture();
  k.release();
  plotter() = ScriptedPlotter{};
  plotter().file = file;
  open_file(9);
  begin_picture();
  colour(2);
  move(0.1f, 0.1f);
  draw(0.2f, 0.2f);
  end_picture();
  k.release();
  EXPECT_EQ(written().find("OS;"), std::string::npos);
  EXPECT_TRUE(plotter().waits.empty());
}

TEST_F(Plotter, RawAnswerInquiry) {
  open_live(9, {"ABC"});
  k.request('H', 2325, {0, 0, 0, 0, 0});
  EXPECT_EQ(PICBLK().integer(1), 'A');
  EXPECT_EQ(PICBLK().integer(3), 'C');
}

}  // namespace
}  // namespace gdrivers
