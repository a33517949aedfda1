#include "graphics/kernel/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;

namespace {

void open_picture(float width = 1, float height = 1) {
  gk::NITDEV(90);
  const float w[4] = {0, 10, 0, 10};
  gk::WINDW(w);
  gk::CSIZES(width, height);
  gk::BGNPIC(1);
  fake().clear();
}

// The characters of the device text blocks sent.
std::vector<std::vector<int32_t>> texts() {
  std::vector<std::vector<int32_t>> t;
  for (const Block& b : fake().blocks_of(7, 1)) {
    std::vector<int32_t> c;
    for (int32_t k = 0; k < b.n(); ++k) {
      const int32_t w = b.operands[static_cast<std::size_t>(k / 2)];
      c.push_back(k % 2 == 0 ? (w >> 8) & 255 : w & 255);
    }
    t.push_back(c);
  }
  return t;
}

std::vector<int32_t> codes(std::string_view s) {
  std::vector<int32_t> c;
  for (char ch : s) c.push_back(static_cast<unsigned char>(ch));
  return c;
}

}  // namespace

// The scanner with the escape character "*", seen in device text blocks.
TEST(TextScanner, Escapes) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::vector<int32_t>> runs;
  };
  const std::vector<Case> cases = {
      {"lower case, then as written", "*LABCDE*UABCDE", {codes("abcdeABCDE")}},
      {"the upper half", "*SE", {{197}}},
      {"a literal escape character", "A**B", {codes("A*B")}},
      {"control codes and 128 to 159 are blanks", std::string("A\x01") + "\x85" + "B", {codes("A  B")}},
      {"end of text", "AB*.CD", {codes("AB")}},
      {"lower case takes [ \\ ] too", "*L[\\]", {codes("{|}")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt at{90};
      run([&] {
        open_picture();
        gk::SOFCHA(0);
        gk::CHARC(c.text);
      });
      std::exit(texts() == c.runs ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// An escape followed by "X" is error 17 and nothing after it is drawn;
// three NULs in a row likewise.
TEST(TextScanner, BadEscapeIsErrorSeventeen) {
  struct Case {
    const char* what;
    std::string text;
    std::string drawn;
  };
  // the first two NULs are taken as blanks before the third ends the scan
  for (const Case& c : {Case{"escape X", "AB*XCD", "AB"}, Case{"three NULs", std::string("AB\0\0\0CD", 7), "AB  "}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt at{90};
      const auto o = run([&] {
        open_picture();
        gk::SOFCHA(0);
        gk::CHARC(c.text);
      });
      const bool ok = o.stop == -1 && o.out.find(report(17, 2, 0, 0, 0, 0).substr(0, 56)) == 0 &&
                      texts() == std::vector<std::vector<int32_t>>{codes(c.drawn)};
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A text of 200 characters goes out in runs of 80, 80 and 40 on one line.
TEST(TextScanner, RunsOfEighty) {
  FakeAt at{90};
  run([] {
    open_picture(0.01f, 0.02f);
    gk::SOFCHA(0);
    gk::CHARC(std::string(200, 'K'));
  });
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].size(), 80u);
  EXPECT_EQ(t[1].size(), 80u);
  EXPECT_EQ(t[2].size(), 40u);
  // one line: the three runs' reference points lie on the baseline
  for (const Block& b : fake().blocks_of(5, 1)) EXPECT_FLOAT_EQ(b.real(2), 0.0f);
}

// "A" in the basic font with width 1, height 1: (0,0)-(0.35,0.5)-(0.7,0)
// and the bar from (0.525,0.25) to (0.175,0.25); a second "A" starts at
// (1, 0).
TEST(SoftwareCharacters, GlyphAPointByPoint) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::CHARC("AA");
  });
  const auto b = fake().blocks_of(5);
  struct P {
    int32_t kind;
    float x, y;
  };
  const std::vector<P> want = {{1, 0, 0},          {3, 0.35f, 0.5f}, {3, 0.7f, 0},    {1, 0.525f, 0.25f},
                               {3, 0.175f, 0.25f}, {1, 1, 0},        {3, 1.35f, 0.5f}};
  ASSERT_GE(b.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(b[k].kind(), want[k].kind) << k;
    EXPECT_NEAR(b[k].real(1), want[k].x, 1e-5f) << k;
    EXPECT_NEAR(b[k].real(2), want[k].y, 1e-5f) << k;
  }
  float x, y, z;
  gk::DATUSR(x, y, z);
  EXPECT_FLOAT_EQ(x, 2.0f);
}

// Justification (0.5, 0): four characters of width 1 start 1.85 to the
// left and the current point does not move.
TEST(SoftwareCharacters, JustificationHalf) {
  FakeAt at{90};
  float dx = 0, dy = 0, dz = 0;
  run([&] {
    open_picture();
    gk::LINE(5, 2, 0);
    gk::CJUST(0.5f, 0);
    gk::CHARC("AAAA");
    gk::DATUSR(dx, dy, dz);
  });
  const auto b = fake().blocks_of(5);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b[0].kind(), 1);
  EXPECT_NEAR(b[0].real(1), 5.0f - 1.85f, 1e-5f);
  EXPECT_EQ(dx, 5.0f);
  EXPECT_EQ(dy, 2.0f);
  float length = 0;
  int32_t lines = 0;
  gk::DATCXC("AAAA*NAB", length, lines);
  EXPECT_FLOAT_EQ(length, 3.7f);
  EXPECT_EQ(lines, 2);
}

// A text entirely outside the window sends no strokes and moves the current
// point by its advance.
TEST(SoftwareCharacters, OutsideTheWindow) {
  FakeAt at{90};
  float x = 0, y = 0, z = 0;
  run([&] {
    open_picture();
    gk::CLICTL(1);
    gk::LINE(20, 20, 0);
    gk::CHARC("AB");
    gk::DATUSR(x, y, z);
  });
  EXPECT_TRUE(fake().blocks_of(5).empty());
  EXPECT_FLOAT_EQ(x, 22.0f);
  EXPECT_FLOAT_EQ(y, 20.0f);
}

// A device that draws strings gets one text block with the character
// matrix for runs of more than 2 characters.
TEST(SoftwareCharacters, DeviceDrawnRun) {
  FakeAt at{90};
  fake().features = 2;
  run([] {
    open_picture(0.5f, 1);
    gk::CHARC("ABC");
  });
  std::vector<int32_t> ops;
  for (const Block& b : fake().blocks()) ops.push_back(b.op);
  const std::vector<int32_t> want = {4 + 16 * 7 + 256 * 2, 5 + 16 * 5, 4 + 16 * 12 + 256 * 16, 7 + 16 + 256 * 3, 4 + 16 * 14};
  EXPECT_EQ(ops, want);
  const auto m = fake().blocks_of(4, 12);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_FLOAT_EQ(m[0].real(1), 0.5f);  // column 1: width along the baseline
  EXPECT_FLOAT_EQ(m[0].real(6), 1.0f);  // column 2: the up vector
}

// Every font reaches a device that cannot draw text, and its advance is
// the size DATCXC gives.
TEST(SoftwareCharacters, EveryFontDraws) {
  for (int32_t font = 0; font <= 7; ++font) {
    SCOPED_TRACE(font);
    auto body = [&] {
      FakeAt at{90};
      float x = 0, y = 0, z = 0, length = 0;
      int32_t lines = 0;
      run([&] {
        open_picture(0.5f, 1);
        gk::CFONT(font);
        gk::CHARC("Hg0");
        gk::DATUSR(x, y, z);
        gk::DATCXC("Hg0", length, lines);
      });
      const auto strokes = fake().blocks_of(5, 3);
      const float gap = font == 0 ? 0.3f * 0.5f : 0.0f;
      const bool ok = strokes.size() >= 6 && std::abs(x - (length + gap)) < 1e-5f && lines == 1 && x > 0.5f;
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// No glyph of any font draws a stroke of no length: pen plotters and most
// plot-file viewers show nothing for one, so a decimal point or the dot of
// an "i" would vanish. Each character is drawn alone; every draw must
// leave the point it starts from.
TEST(SoftwareCharacters, EveryStrokeHasALength) {
  for (int32_t font = 0; font <= 7; ++font) {
    SCOPED_TRACE(font);
    auto body = [&] {
      FakeAt at{90};
      std::string still;
      run([&] {
        open_picture(1, 1);
        gk::CFONT(font);
        for (int32_t code = 33; code <= 255; ++code) {
          if (code == 42 || (code >= 127 && code < 160)) continue;  // "*" escapes
          fake().clear();
          gk::LINE(1, 1, 0);
          gk::CHARC(std::string(1, static_cast<char>(code)));
          float x = 1, y = 1;
          for (const Block& b : fake().blocks_of(5)) {
            if (b.kind() == 3 && std::abs(b.real(1) - x) < 1e-6f && std::abs(b.real(2) - y) < 1e-6f)
              still += " " + std::to_string(code);
            x = b.real(1), y = b.real(2);
          }
        }
      });
      if (!still.empty()) std::fprintf(stderr, "strokes of no length in codes%s\n", still.c_str());
      std::exit(still.empty() ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// The basic font's pinned glyphs and national variants.
TEST(StrokeFonts, PinnedGlyphsAndVariants) {
  auto bytes = [](int32_t code) {
    std::vector<int32_t> b;
    const int32_t s = gk::SOFGLY(code, 2);
    for (int32_t n = s; n < s + 12; ++n) {
      b.push_back(gk::SOFBYT(n));
      if (b.back() == 0) break;
    }
    return b;
  };
  EXPECT_EQ(bytes('A'), (std::vector<int32_t>{0x76, 0x02, 0x70, 0x04, 0x63, 0x03, 0x31, 0x00}));
  EXPECT_EQ(bytes('H'), (std::vector<int32_t>{0x56, 0x24, 0x50, 0x43, 0x30, 0x00}));
  EXPECT_EQ(bytes('L'), (std::vector<int32_t>{0x46, 0x50, 0x34, 0x00}));
  EXPECT_EQ(bytes('O'), (std::vector<int32_t>{0x80, 0x0D, 0x55, 0x00}));
  EXPECT_EQ(bytes('0'), (std::vector<int32_t>{0x80, 0x5D, 0x74, 0x03, 0x00}));
  EXPECT_EQ(gk::SOFGLY('O', 2), 93);
  EXPECT_EQ(gk::SOFGLY(' ', 2), 0);
  EXPECT_EQ(gk::SOFGLY(5, 2), 0);  // below 32 counts as 32
  struct Case {
    int32_t code, variant, same_as;
  };
  for (Case c : {Case{91, 2, 198}, Case{91, 0, 198}, Case{91, 12, 198}, Case{126, 2, 175}, Case{64, 4, 167},
                 Case{130, 2, 98}, Case{125, 11, 229}}) {
    SCOPED_TRACE(c.code * 100 + c.variant);
    EXPECT_EQ(gk::SOFGLY(c.code, c.variant), gk::SOFGLY(c.same_as, 2));
  }
  EXPECT_NE(gk::SOFGLY(91, 1), gk::SOFGLY(198, 2));
  EXPECT_EQ(gk::SOFBYT(gk::SOFGLY(91, 1)), 0x66);  // "[": a move to (3, 6)
}

// DATCXC in an open picture, with device characters, on a device with
// feature bit 8 asks the device ('J') for each run: the status word minus
// the count, the characters one per word from the operation word on,
// arguments 1-4 the base and up vectors. The fake lays its characters out
// 1.5 times as wide as the base vector and answers that width in argument 1
// (argument 2 zero, as the screen driver does). Otherwise the kernel
// measures (n widths less the gap after the last character).
TEST(TextSize, DeviceMeasuresItsOwnCharacters) {
  struct Case {
    const char* what;
    int32_t features, software;
    bool open;
    float angle;
    const char* text;
    std::size_t asked;
    float length;
    int32_t lines;
  };
  for (const Case& c : {Case{"device measures", 256, 0, true, 0, "ABCD", 1, 3.0f, 1},
                        Case{"two lines", 256 + 2, 0, true, 0, "AB*NABCDE", 2, 3.75f, 2},
                        Case{"turned 30 degrees", 256, 0, true, 30, "ABCD", 1, 3.0f, 1},
                        Case{"software characters", 256, 1, true, 0, "ABCD", 0, 1.85f, 1},
                        Case{"no feature bit 8", 2, 0, true, 0, "ABCD", 0, 1.85f, 1},
                        Case{"no picture open", 256, 0, false, 0, "ABCD", 0, 1.85f, 1}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt at{90};
      fake().features = c.features;
      static std::vector<int32_t> chars;
      static float base[2], up[2];
      fake().on_request = [](gk::DeviceControlBlock& req, gk::PictureCodeArea& a) {
        if ((req.op() & 255) != gk::kReqTextMeasure || req.p(1) > 0) return;
        const int32_t n = -req.p(1);
        chars.clear();
        for (int32_t k = 1; k <= n; ++k) chars.push_back(a.integer(k));
        base[0] = gk::word_real(req.p(2));
        base[1] = gk::word_real(req.p(3));
        up[0] = gk::word_real(req.p(4));
        up[1] = gk::word_real(req.p(5));
        req.p(2) = gk::real_word(1.5f * std::hypot(base[0], base[1]));
        req.p(3) = 0;
      };
      float length = 0;
      int32_t lines = 0;
      run([&] {
        const float vp[4] = {0, 1, 0, 1};
        gk::VPORT(vp);
        open_picture(0.5f, 1);
        gk::LINE(2, 3, 0);
        gk::SOFCHA(c.software);
        gk::CROTAD(c.angle);
        if (!c.open) gk::ENDPIC();
        fake().clear();
        gk::DATCXC(c.text, length, lines);
      });
      std::vector<int32_t> settings;  // blocks sent before the first 'J'
      std::size_t asked = 0;
      int32_t count = 0;
      for (const auto& e : fake().trace) {
        if (e.kind == gk::testing::Event::kRequest && e.request.code() == gk::kReqTextMeasure) {
          if (asked++ == 0) count = -e.request.param(1);
        } else if (e.kind == gk::testing::Event::kBlock && asked == 0) {
          settings.push_back(e.block.op & 255);
        }
      }
      bool ok = asked == c.asked && std::abs(length - c.length) < 1e-4f && lines == c.lines;
      if (c.asked > 0) {
        const float rad = c.angle * 3.14159265f / 180.0f;
        // the settings first, then the last run's characters, its base
        // vector (n widths of 0.05) and its up vector (height 0.1) in
        // normalised device coordinates (window 10 wide)
        const float n = c.lines == 1 ? 4.0f : 5.0f;
        ok = ok && settings == std::vector<int32_t>{8 + 16 * 12, 8 + 16 * 13, 4 + 16 * 4, 4 + 16 * 7} &&
             count == (c.lines == 1 ? 4 : 2) && chars == codes(c.lines == 1 ? "ABCD" : "ABCDE") &&
             std::abs(base[0] - n * 0.05f * std::cos(rad)) < 1e-6f &&
             std::abs(base[1] - n * 0.05f * std::sin(rad)) < 1e-6f &&
             std::abs(up[0] + 0.1f * std::sin(rad)) < 1e-6f && std::abs(up[1] - 0.1f * std::cos(rad)) < 1e-6f;
      } else {
        ok = ok && fake().blocks().empty();
      }
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A setting sent but not recorded keeps flag 2: a later text does not send
// it again, the size inquiry does. One that was recorded too (a screen
// that gets its picture by replay) is not sent again by the inquiry.
TEST(TextSize, SettingsSentButNotRecorded) {
  struct Case {
    const char* what;
    bool recorded;
    int32_t flag;              // the proportions' flag at the end
    std::size_t proportions;   // group 4 kind 7 blocks the device got
  };
  for (const Case& c : {Case{"class 3, retention off", false, 2, 2}, Case{"class 4, recorded", true, 0, 1}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt at{72, 90};
      std::vector<int32_t> buf(2000, 0);
      fake().device_class = c.recorded ? 4 : 3;
      fake().features = 256;
      fake().words_used = -1;
      float length = 0;
      int32_t lines = 0;
      int32_t flag = -1;
      const auto o = run([&] {
        gk::NITDEV(c.recorded ? 72 : 90);
        if (c.recorded) {
          gk::NITBUF(buf, 2000);
          gk::RETAIN(1);
        }
        gk::SOFCHA(0);
        gk::BGNPIC(1);
        gk::CHARC("AB");
        gk::CHARC("AB");
        gk::DATCXC("AB", length, lines);
        flag = gk::detail::attributeState().settings_flag;
        gk::ENDPIC();
      });
      std::size_t asked = 0;
      for (const auto& r : fake().requests()) asked += r.code() == gk::kReqTextMeasure ? 1 : 0;
      const bool ok = asked == 1 && flag == c.flag && fake().blocks_of(4, 7).size() == c.proportions;
      if (!ok) std::fprintf(stderr, "asked %zu flag %d proportions %zu\n%s\n", asked, flag, fake().blocks_of(4, 7).size(), o.out.c_str());
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// The basic font's glyphs that a screen-sized text could confuse are told
// apart by their shapes: the one has a flag two units across and up, which
// no straight glyph has (a bracket, I and l run straight across or up; the
// brackets' places show national letters in this variant), and the
// parentheses bend two units across, where the exclamation mark stands
// straight.
TEST(StrokeFonts, OneAndParenthesesReadAsThemselves) {
  struct Shape {
    int width = 0;           // how far the drawn strokes reach across
    bool long_slant = false;  // a drawn stroke at least two units across and two up
  };
  auto shape_of = [](int32_t code) {
    struct Walk {
      Shape s;
      int min_x = 100, max_x = -100, x = 0, y = 0;
    } w;
    gk::text::basic_glyph(
        code,
        [](const gk::text::GlyphPoint& p, void* c) {
          Walk& k = *static_cast<Walk*>(c);
          if (p.pen == 1) {
            if (std::abs(p.x - k.x) >= 2 && std::abs(p.y - k.y) >= 2) k.s.long_slant = true;
            k.min_x = std::min({k.min_x, k.x, p.x});
            k.max_x = std::max({k.max_x, k.x, p.x});
          }
          k.x = p.x, k.y = p.y;
        },
        &w);
    w.s.width = w.max_x - w.min_x;
    return w.s;
  };
  struct Case {
    char code;
    int least_width, most_width;
    bool long_slant;
  } cases[] = {
      {'1', 0, 4, true},  {'I', 0, 4, false}, {'l', 0, 4, false},
      {'(', 2, 4, true},  {')', 2, 4, true},  {'!', 0, 0, false},
  };
  for (const Case& c : cases) {
    const Shape s = shape_of(c.code);
    EXPECT_GE(s.width, c.least_width) << c.code;
    EXPECT_LE(s.width, c.most_width) << c.code;
    EXPECT_EQ(s.long_slant, c.long_slant) << c.code;
  }
}
