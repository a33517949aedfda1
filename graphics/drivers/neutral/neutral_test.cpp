// The neutral plot file: its records and end records, and the driver's
// pens, frames, dashes, markers and software characters, read back by a
// record reader of the test's own.

#include "graphics/drivers/neutral/neutral.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "graphics/drivers/testing/harness.h"
#include "graphics/kernel/text/text.h"
#include "platform/fortio/units.h"

namespace gdrivers {
namespace {

namespace fio = platform::fortio;
using testing::Kernel;
using testing::read_bytes;
using testing::read_records;
using testing::ScratchDir;
using testing::words_of;

struct Triple {
  float x, y, code;
};

constexpr int32_t kUnit = 21;

struct NeutralFile : ::testing::Test {
  ScratchDir dir;
  std::string file = dir.file("plot.np");
  Kernel k{&NPDRIV};

  void SetUp() override {
    fio::OpenOptions o;
    o.status = fio::OpenStatus::kReplace;
    o.form = fio::Form::kUnformatted;
    ASSERT_EQ(fio::open_unit(kUnit, file, o), 0);
    k.init();
    EXPECT_EQ(k.open(0, {kUnit}), 1);
    EXPECT_EQ(k.status(), 0);
    k.op(10, 1);  // begin of picture 1: unit window and viewport, 80 cm
  }
  // Every triple of the file up to the end triple.
  std::vector<Triple> triples() {
    fio::close_unit(kUnit);
    std::vector<float> words;
    for (const std::string& r : read_records(file)) {
      const std::vector<float> w = words_of<float>(r);
      words.insert(words.end(), w.begin(), w.end());
    }
    std::vector<Triple> t;
    for (std::size_t i = 0; i + 2 < words.size(); i += 3) {
      t.push_back({words[i], words[i + 1], words[i + 2]});
      if (words[i + 2] == 999.0f) break;
    }
    return t;
  }
};

void expect_triples(const std::vector<Triple>& got, const std::vector<Triple>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "triple " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "triple " << i;
    EXPECT_EQ(got[i].code, want[i].code) << "triple " << i;
  }
}

TEST_F(NeutralFile, FirstRecordAndTheEndRecords) {
  k.point(1, 0.1f, 0.2f);
  k.point(3, 0.2f, 0.2f);
  k.op(8, 4, 255);  // the final frame writes nothing
  NPDRIV(gkernel::kControlRelease);
  // The unit stands before the second end record: a further record
  // replaces it.
  const std::string extra(8, 'e');
  ASSERT_EQ(fio::write_record(kUnit, std::span<const std::byte>(reinterpret_cast<const std::byte*>(extra.data()), 8)), 0);
  fio::close_unit(kUnit);
  const std::vector<std::string> r = read_records(file);
  ASSERT_EQ(r.size(), 3u);
  const std::vector<float> w = words_of<float>(r[0]);
  ASSERT_EQ(w.size(), 200u);
  const std::vector<float> head = {0, kUnit, 6, 1, 0, 12, 8, 16, 3, 16, 16, 2, 0, 0, 999};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_NEAR(w[i], head[i], 1e-4) << "word " << i + 1;
  for (std::size_t i = head.size(); i < 200; ++i) EXPECT_EQ(w[i], 0.0f) << "word " << i + 1;  // 185 zeros
  const std::vector<float> e = words_of<float>(r[1]);
  ASSERT_EQ(e.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(e[i], -static_cast<float>(i + 1));
  EXPECT_EQ(r[2], extra);
  EXPECT_EQ(neutral_records_written(), 2);  // the backspaced one not counted
}

// The flush at each picture's end ('G') puts the file on disk as a
// finished one (end triple, padding, both end records) while the plot goes
// on; the file finished at the release is the same as without the flushes.
// Pictures of a few triples, and of more than a record (the flush then
// stands in the middle of a record, and right after a full one).
TEST_F(NeutralFile, AFlushLeavesAFinishedFileAndChangesNothingAfter) {
  struct Case {
    const char* name;
    int first, second;  // points of each picture
  } cases[] = {{"small pictures", 2, 3}, {"a picture past a record", 70, 5}, {"pictures that fill records", 65, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&](const std::string& name, bool flushes, std::vector<std::string>* seen) {
      fio::close_unit(kUnit);
      reset_neutral_for_tests();
      const std::string path = dir.file(name);
      fio::OpenOptions o;
      o.status = fio::OpenStatus::kReplace;
      o.form = fio::Form::kUnformatted;
      EXPECT_EQ(fio::open_unit(kUnit, path, o), 0);
      k.init();
      EXPECT_EQ(k.open(0, {kUnit}), 1);
      int n = 0;
      for (const int points : {c.first, c.second}) {
        k.op(10, 1);  // a picture begins
        for (int i = 0; i < points; ++i, ++n)
          k.point(i == 0 ? 1 : 3, 0.001f * static_cast<float>(n % 900), 0.1f + 0.0001f * static_cast<float>(n));
        if (flushes) {
          k.request('G');
          EXPECT_EQ(k.status(), 0);
          if (seen) seen->push_back(read_bytes(path));  // read while the plot goes on
        }
      }
      NPDRIV(gkernel::kControlRelease);
      fio::close_unit(kUnit);
      return read_bytes(path);
    };
    std::vector<std::string> seen;
    const std::string flushed = run("flushed.np", true, &seen);
    const std::string plain = run("plain.np", false, nullptr);
    EXPECT_EQ(flushed, plain);
    ASSERT_EQ(seen.size(), 2u);
    std::vector<std::size_t> ends;
    // Each file seen is a finished one: its last two records are end
    // records, the one before them holds the end triple.
    for (std::size_t p = 0; p < seen.size(); ++p) {
      SCOPED_TRACE(p);
      const std::string copy = dir.file("seen.np");
      std::ofstream(copy, std::ios::binary) << seen[p];
      const std::vector<std::string> r = read_records(copy);
      ASSERT_GE(r.size(), 3u);
      EXPECT_EQ(r[r.size() - 1], r[r.size() - 2]);
      const std::vector<float> end = words_of<float>(r.back());
      ASSERT_EQ(end.size(), 200u);
      EXPECT_EQ(end[0], -1.0f);
      EXPECT_EQ(end[199], -200.0f);
      std::vector<float> words;
      for (std::size_t i = 0; i + 2 < r.size(); ++i) {
        const std::vector<float> w = words_of<float>(r[i]);
        words.insert(words.end(), w.begin(), w.end());
      }
      std::size_t end_triple = 0;
      for (std::size_t i = 0; i + 2 < words.size() && !end_triple; i += 3)
        if (words[i + 2] == 999.0f) end_triple = i / 3 + 1;
      EXPECT_GT(end_triple, 0u);
      ends.push_back(end_triple);
    }
    // The second file seen holds the first's pictures and the second's.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1] - ends[0], static_cast<std::size_t>(c.second));  // its points
  }
}

TEST_F(NeutralFile, BothEndRecordsStayWhenNothingFollows) {
  k.point(1, 0.1f, 0.1f);
  NPDRIV(gkernel::kControlRelease);
  const std::vector<std::string> r = read_records((fio::close_unit(kUnit), file));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1], r[2]);
}

TEST_F(NeutralFile, Triple67StartsAtWord199) {
  k.point(1, 0.0f, 0.1f);
  for (int i = 1; i <= 64; ++i) k.point(3, 0.01f * static_cast<float>(i), 0.1f);  // triples 4 to 67
  NPDRIV(gkernel::kControlRelease);
  fio::close_unit(kUnit);
  const std::vector<std::string> r = read_records(file);
  ASSERT_GE(r.size(), 2u);
  const std::vector<float> a = words_of<float>(r[0]), b = words_of<float>(r[1]);
  EXPECT_NEAR(a[198], 0.64f * 80.0f, 1e-3);  // x of triple 67
  EXPECT_NEAR(a[199], 8.0f, 1e-4);
  EXPECT_EQ(b[0], 2.0f);  // its code opens the second record
  EXPECT_EQ(b[3], 999.0f);  // the end triple: words 2 to 4
}

TEST_F(NeutralFile, DashedCentimetreLine) {
  k.op(8, 1, 4);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.1125f, 0.1f);
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin(), t.begin() + 2);  // header and pen
  expect_triples(t, {{8, 8, 3}, {8.25f, 8, 2}, {8.5f, 8, 3}, {8.75f, 8, 2}, {9, 8, 3}, {9, 8, 2}, {0, 0, 999}});
}

TEST_F(NeutralFile, DashUnitEscapeScalesTheDashes) {
  k.request('I', (913 / 100) * 256 + 913 % 100, {}, {2.0f});
  k.op(8, 1, 4);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.1125f, 0.1f);
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin(), t.begin() + 2);
  expect_triples(t, {{8, 8, 3}, {8.5f, 8, 2}, {9, 8, 3}, {9, 8, 2}, {0, 0, 999}});
}

TEST_F(NeutralFile, DashesOfASegmentFarOutsideAreBounded) {
  k.request('I', (913 / 100) * 256 + 913 % 100, {}, {1.0e-20f});  // held to 0.01
  k.op(8, 1, 3);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.1f, 1.0e6f);
  NPDRIV(gkernel::kControlRelease);
  const std::vector<Triple> t = triples();
  EXPECT_LT(t.size(), 20100u);
  EXPECT_GT(t.size(), 1000u);
  for (const Triple& x : t) EXPECT_LE(x.y, 80.0f);
  EXPECT_EQ(t.back().code, 999.0f);
}

TEST_F(NeutralFile, ColoursBecomePens) {
  struct Case {
    std::vector<int32_t> colours;
    std::vector<float> pens;  // pen triples written, in order
  };
  const Case cases[] = {{{9}, {}}, {{5, 5}, {5}}, {{3, 1}, {1}}, {{-4}, {}}, {{7, 2}, {2}}};
  for (const Case& c : cases) {
    ScratchDir d;
    file = d.file("c.np");
    SetUp();  // a fresh file; the picture's pen 1 is pending
    for (int32_t colour : c.colours) k.block(11, {colour});
    k.point(1, 0.1f, 0.1f);
    NPDRIV(gkernel::kControlRelease);
    std::vector<float> pens;
    for (const Triple& t : triples())
      if (t.code == 12.0f) pens.push_back(t.x);
    // Only the pen in force at the first point is written; when it is pen
    // 1 again after the first picture's pen, no triple is written anew.
    std::vector<float> want = c.pens;
    if (want.empty()) want = {1};
    EXPECT_EQ(pens, want) << c.colours.front();
  }
}

TEST_F(NeutralFile, LineType2WritesADotPerVertex) {
  k.op(8, 1, 2);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.2f, 0.1f);
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin(), t.begin() + 2);
  expect_triples(t, {{16, 8, 3}, {16, 8, 2}, {0, 0, 999}});
}

TEST_F(NeutralFile, MarkersFromTheStrokeTable) {
  k.reals(4 | (6 << 4), {0.01f});  // half size 0.4 cm, grid step 0.2
  k.point(1, 0.1f, 0.1f);
  k.op(8, 0, 3);  // plus: 16, 84, 2, 98
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin(), t.begin() + 2);
  expect_triples(t, {{8.0f, 7.6f, 3}, {8.0f, 8.4f, 2}, {7.6f, 8.0f, 3}, {8.4f, 8.0f, 2}, {0, 0, 999}});
}

// A font of two characters: "L" from (0, 6) down to (0, 0) and on to
// (4, 0); "M" calls "L" and then draws to (-1, 0) with the value 11.
constexpr std::array<int32_t, 16> kFont = {102, 0, 80, 52, 0, 0, 0, 0, 0, 0, 128, 0, 32 + 16 + 11, 0, 0, 0};
int32_t glyph(int32_t code, int32_t) { return code == 'M' ? 10 : 0; }
int32_t stroke(int32_t position) {
  return position >= 0 && position < static_cast<int32_t>(kFont.size()) ? kFont[static_cast<std::size_t>(position)] : 0;
}

TEST_F(NeutralFile, SoftwareCharactersStrokeByStroke) {
  set_stroke_font(&glyph, &stroke);
  const float origin[2] = {10, 10};
  NPCHAR('L', origin, 4.0f, 6.0f, 0.0f, 1.0f, 0.0f);
  NPCHAR('M', origin, 8.0f, 6.0f, 1.0f, 0.0f, 0.0f);  // twice as wide, turned 90 degrees
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin());  // header
  expect_triples(t, {{10, 16, 3}, {10, 10, 2}, {14, 10, 2},
                     {4, 10, 3}, {10, 10, 2}, {10, 18, 2}, {10, 8, 2}, {0, 0, 999}});
}

TEST_F(NeutralFile, CharactersFromTheKernelFont) {
  set_stroke_font(&gkernel::SOFGLY, &gkernel::SOFBYT);
  const float origin[2] = {10, 10};
  NPCHAR('A', origin, 4.0f, 6.0f, 0.0f, 1.0f, 0.0f);
  NPCHAR(' ', origin, 4.0f, 6.0f, 0.0f, 1.0f, 0.0f);  // a blank draws nothing
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin());
  int moves = 0, draws = 0;
  for (const Triple& x : t) {
    if (x.code == 999.0f) break;
    moves += x.code == 3.0f;
    draws += x.code == 2.0f;
    // Inside the character's cell (with room for descenders and the
    // font's spacing).
    EXPECT_GE(x.x, 9.0f);
    EXPECT_LE(x.x, 15.0f);
    EXPECT_GE(x.y, 7.0f);
    EXPECT_LE(x.y, 17.0f);
  }
  EXPECT_GE(moves, 1);
  EXPECT_GE(draws, 2);
}

TEST_F(NeutralFile, TextAlongTheBaseline) {
  set_stroke_font(&glyph, &stroke);
  k.point(1, 0.1f, 0.1f);    // C = (8, 8)
  k.point(5, 0.2f, 0.1f);    // A = (16, 8): two characters of 4 cm
  k.point(9, 0.1f, 0.175f);  // B: up 6 cm
  k.reals(4 | (7 << 4), {1.0f, 1.0f});
  k.text("LL");
  k.point(5, 0.2f, 0.1f);  // C is now A: a baseline of no length draws nothing
  k.text("LLL");
  NPDRIV(gkernel::kControlRelease);
  std::vector<Triple> t = triples();
  t.erase(t.begin(), t.begin() + 2);
  expect_triples(t, {{8, 14, 3}, {8, 8, 2}, {12, 8, 2}, {12, 14, 3}, {12, 8, 2}, {16, 8, 2}, {0, 0, 999}});
}

TEST_F(NeutralFile, EmptyFrameLeavesNoFrameTriple) {
  k.op(8, 4, 0);
  k.op(8, 4, 0);
  k.point(1, 0.1f, 0.1f);
  k.op(8, 4, 0);  // left empty
  NPDRIV(gkernel::kControlRelease);
  int frames = 0;
  for (const Triple& t : triples()) frames += t.code == 16.0f;
  EXPECT_EQ(frames, 1);
}

TEST(NeutralWriter, SecondStartOnTheSameUnitHasNoHeader) {
  ScratchDir dir;
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kReplace;
  o.form = fio::Form::kUnformatted;
  ASSERT_EQ(fio::open_unit(kUnit, dir.file("w.np"), o), 0);
  NPOPEN(0, 0, kUnit);
  NPPLOT(1, 2, 3);
  NPPLOT(0, 0, 999);
  NPOPEN(0, 0, -kUnit);  // the same unit
  NPPLOT(4, 5, 3);
  NPPLOT(0, 0, 999);
  fio::close_unit(kUnit);
  const std::vector<std::string> r = read_records(dir.file("w.np"));
  ASSERT_EQ(r.size(), 5u);  // plot, end, plot, end, end
  const std::vector<float> second = words_of<float>(r[2]);
  EXPECT_EQ(second[0], 4.0f);
  EXPECT_EQ(second[2], 3.0f);
  EXPECT_EQ(second[5], 999.0f);
}

}  // namespace
}  // namespace gdrivers
