// The recording device: the record file named, stopped or changed between
// drawings of one session, lines on the file at the end of each drawing,
// and reals written as printf's "%.5g" writes them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/testing/fresh_kernel.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::file_text;
using testing::run;

int count_lines(const std::string& text, const std::string& line) {
  int n = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, end - at, line) == 0) ++n;
    at = end + 1;
  }
  return n;
}

class Recording : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  void SetUp() override { testing::start_messages(); }
  void TearDown() override { set_record_file(""); }
  std::string file(const char* name) const { return dir.file(name); }

  // The library started with display "MODEL" and the recording device
  // chosen, no drawing begun; status 0 when all went well.
  static int32_t start() {
    int32_t st = 0;
    run([&] {
      DWINIT("KELDAR", "1.0", "", 7, st);
      if (st == 0) DWNDIS("3D", "MODEL", st);
      if (st == 0) DWSDEV(1, st);
    });
    return st;
  }

  // One drawing of one line in display "MODEL"; the status of its end (or
  // of the first step that failed) and any stop of the program.
  static testing::Outcome draw(int32_t& status) {
    return run([&] {
      status = 0;
      DWBDRW(status);
      if (status == 0) DWBDIS("3D", "MODEL", status);
      const std::array<float, 2> x = {0, 0.1f}, y = {0, 0.2f}, z = {0, 0};
      if (status == 0) DWDLIN(0, x, y, z, 1, status);
      if (status == 0) DWEDIS(status);
      if (status == 0) DWEDRW(status);
    });
  }
};

// The record file as the session has it before the first drawing and
// after it (nullptr: none named), and the drawings each file must hold.
TEST_F(Recording, TheRecordFileCanBeStoppedOrChangedBetweenDrawings) {
  struct Case {
    const char* name;
    const char* before;
    const char* between;
    int in_a, in_b;
  };
  const Case cases[] = {
      {"stopped after the first drawing", "A", nullptr, 1, 0},
      {"named after the first drawing", nullptr, "A", 1, 0},
      {"moved to another file", "A", "B", 1, 1},
      {"named again: written anew", "A", "A", 1, 0},
      {"kept", "A", "keep", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gkernel::testing::reset_kernel();
    detail::reset_for_tests();
    std::filesystem::remove(file("A"));
    std::filesystem::remove(file("B"));
    set_record_file(c.before != nullptr ? file(c.before) : "");
    ASSERT_EQ(start(), 0);
    int32_t st = 9;
    testing::Outcome o = draw(st);
    ASSERT_EQ(st, 0) << o.out;
    if (c.between == nullptr)
      set_record_file("");
    else if (std::string(c.between) != "keep")
      set_record_file(file(c.between));
    st = 9;
    o = draw(st);
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(st, 0) << o.out;
    EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
    set_record_file("");
    const std::string a = file_text(file("A")), b = file_text(file("B"));
    EXPECT_EQ(count_lines(a, "BEGIN DRAWING 1"), c.in_a) << a;
    EXPECT_EQ(count_lines(a, "END DRAWING"), c.in_a) << a;
    EXPECT_EQ(count_lines(b, "BEGIN DRAWING 1"), c.in_b) << b;
    EXPECT_EQ(count_lines(b, "END DRAWING"), c.in_b) << b;
  }
}

// A record file whose reader goes away in the session (a pipe): the next
// drawing reports that recording stops and the session goes on.
TEST_F(Recording, ARecordPipeWhoseReaderHasGoneStopsRecordingNotTheProgram) {
  const std::string fifo = file("record.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  set_record_file(fifo);
  ASSERT_EQ(start(), 0);
  int32_t st = 9;
  testing::Outcome o = draw(st);
  ASSERT_EQ(st, 0) << o.out;
  char head[16] = {};
  EXPECT_GT(::read(reader, head, sizeof head), 0);
  ::close(reader);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    st = 9;
    o = draw(st);
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(st, 0) << o.out;
    EXPECT_EQ(o.out.find("recording stops") != std::string::npos, k == 0) << o.out;
  }
}

TEST_F(Recording, EachDrawingIsOnTheFileWhenItEnds) {
  set_record_file(file("record"));
  ASSERT_EQ(start(), 0);
  for (int k = 1; k <= 2; ++k) {
    int32_t st = 9;
    const testing::Outcome o = draw(st);
    ASSERT_EQ(st, 0) << o.out;
    // Read while the record file is still named and open.
    const std::string text = file_text(file("record"));
    EXPECT_EQ(count_lines(text, "END DRAWING"), k) << text;
    EXPECT_TRUE(text.ends_with("END DRAWING\n")) << text;
  }
}

// Blocks of group 4 (reals) handed straight to the recording device.
TEST_F(Recording, RealsAreWrittenWithFiveSignificantDigits) {
  // Exact halves round to the even digit; near the style and exponent
  // changes; outside the range of the quick path; and random bit patterns.
  std::vector<float> values = {0.0f,      -0.0f,     1.0f,      0.1f,         -2.5f,       123456.0f,
                               99999.5f,  99998.5f,  100000.0f, 12345.5f,     12344.5f,    -12345.5f,
                               1.0e-5f,   9.99995e-6f, 1.0e-4f, 9.99995e-5f,  0.000123455f, 3.14159274f,
                               1.0e10f,   -7.77777e-12f, 65536.0f, 0.333333f, 8388608.0f,  16777216.0f,
                               1.0e13f,   1.0e15f,   123.455f,  0.5f,         9.5f,        1.0e38f,
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 bits(5);
  for (int k = 0; k < 20000; ++k) values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits())));
  set_record_file(file("record"));
  ASSERT_EQ(start(), 0);
  int32_t st = 0;
  DWBDRW(st);
  ASSERT_EQ(st, 0);
  const gkernel::DriverEntry device = gkernel::driver_entry(gkernel::device_table_index(kernel_device(1) % 100));
  ASSERT_NE(device, nullptr);
  std::string expected;
  for (const float v : values) {
    gkernel::PictureCodeArea& a = gkernel::PICBLK();
    a.count() = 3;
    a.op() = 4 + 16 * 9 + 256 * 2;
    a.operand(1) = gkernel::real_word(v);
    a.operand(2) = gkernel::real_word(-v);
    device(gkernel::kControlBlock);
    char buf[80];
    std::snprintf(buf, sizeof buf, "4.9 2 %.5g %.5g\n", static_cast<double>(v), static_cast<double>(-v));
    expected += buf;
  }
  set_record_file("");
  const std::string text = file_text(file("record"));
  const std::size_t at = text.find("4.9 2 0 -0\n");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(at), expected);
}

}  // namespace
}  // namespace gdrawing
