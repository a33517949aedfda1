// The frame shared by the drivers, and the protocol cases every driver
// answers alike.

#include "graphics/drivers/frame/frame.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphics/drivers/cmdfile/cmdfile.h"
#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/neutral/neutral.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

void clear_blocks() {
  PICBLK().words.fill(0);
  DEVREQ().words.fill(0);
}

TEST(DriverFrame, DecodesTheOperationWord) {
  struct Case {
    int32_t word, group, kind, param, rest;
  };
  const Case cases[] = {{0x0, 0, 0, 0, 0},        {0x35, 5, 3, 0, 3},        {0xFF48, 8, 4, 255, 0xFF4},
                        {0x1A0, 0, 10, 1, 0x1A}, {(7 << 8) | 0x17, 7, 1, 7, 0x71}};
  for (const Case& c : cases) {
    const Operation op = decode(c.word);
    EXPECT_EQ(op.group, c.group) << c.word;
    EXPECT_EQ(op.kind, c.kind) << c.word;
    EXPECT_EQ(op.param, c.param) << c.word;
    EXPECT_EQ(op.rest, c.rest) << c.word;
  }
}

TEST(DriverFrame, OperandsPastTheBlockReadAsZero) {
  clear_blocks();
  PICBLK().count() = 3;
  PICBLK().operand(1) = 11;
  PICBLK().operand(2) = gkernel::real_word(std::numeric_limits<float>::quiet_NaN());
  PICBLK().operand(3) = 99;  // beyond the length word
  EXPECT_EQ(operand_int(1), 11);
  EXPECT_EQ(operand_real(2), 0.0f);  // not finite
  EXPECT_EQ(operand_int(3), 0);
  PICBLK().count() = 100000;  // a length word beyond the area
  EXPECT_EQ(block_length(), gkernel::PictureCodeArea::kWords - 2);
  EXPECT_EQ(operand_int(500), 0);
  PICBLK().count() = -5;
  EXPECT_EQ(block_length(), 0);
}

TEST(DriverFrame, OpenDescriptorFromOptionOrHundreds) {
  struct Case {
    int32_t status, option1, descriptor;
  };
  // 390: hundreds 3; option 1 = 3; neither: standard output. The slot
  // travels above bit 12 and does not count.
  const Case cases[] = {{3, 0, 3}, {0, 3, 3}, {0, 0, 1}, {3 + 4096, 0, 3}, {0, -4, 1}, {2, 5, 5}};
  for (const Case& c : cases) {
    clear_blocks();
    DEVREQ().p(1) = c.status;
    DEVREQ().p(7) = c.option1;
    EXPECT_EQ(open_descriptor(), c.descriptor) << c.status << " " << c.option1;
  }
}

TEST(DriverFrame, CapabilitiesBeyondTheOwnCountKeepThePresets) {
  clear_blocks();
  for (int k = 1; k <= 40; ++k) PICBLK().set_real(k, 1.0f);
  DEVREQ().p(1) = 30;  // integers wanted
  DEVREQ().p(3) = 10;  // reals wanted
  const int32_t ints[3] = {7, 8, 9};
  const float reals[2] = {2.5f, 3.5f};
  reply_capabilities(ints, reals);
  EXPECT_EQ(PICBLK().integer(1), 7);
  EXPECT_EQ(PICBLK().integer(3), 9);
  EXPECT_EQ(PICBLK().integer(4), 0);
  EXPECT_EQ(PICBLK().real(2), 3.5f);
  EXPECT_EQ(PICBLK().real(3), 1.0f);
  // Fewer wanted than the driver has: only those.
  clear_blocks();
  DEVREQ().p(1) = 1;
  DEVREQ().p(3) = 0;
  reply_capabilities(ints, reals);
  EXPECT_EQ(PICBLK().integer(1), 7);
  EXPECT_EQ(PICBLK().integer(2), 0);
  EXPECT_EQ(PICBLK().real(1), 0.0f);
}

TEST(DriverFrame, TransformMapsWindowOntoViewport) {
  Transform t;
  t.compute(100.0f, 200.0f);  // the unit window on the unit viewport
  EXPECT_FLOAT_EQ(t.x(0.25f), 25.0f);
  EXPECT_FLOAT_EQ(t.y(0.5f), 100.0f);
  t.viewport[0] = 0.5f, t.viewport[1] = 0.25f;  // left half
  t.window[0] = 10.0f, t.window[1] = 5.0f;      // picture x 0 .. 10
  t.compute(100.0f, 200.0f);
  EXPECT_FLOAT_EQ(t.x(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(t.x(10.0f), 50.0f);
  t.window[0] = 0.0f;  // no width: no infinity, the unit scale kept
  t.compute(100.0f, 200.0f);
  EXPECT_TRUE(std::isfinite(t.sx));
  EXPECT_TRUE(std::isfinite(t.ox));
}

TEST(DriverFrame, SafeRealsNeverOverflowAConversion) {
  EXPECT_EQ(trunc_int(2.9), 2);
  EXPECT_EQ(trunc_int(-2.9), -2);
  EXPECT_EQ(trunc_int(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(trunc_int(1e30), 1000000000);
  EXPECT_EQ(trunc_int(-std::numeric_limits<double>::infinity()), -1000000000);
}

TEST(DriverFrame, DecimalRealRoundsAndDropsTrailingZeros) {
  struct Case {
    double value;
    int32_t decimals;
    const char* text;
  };
  for (const Case& c : {Case{1.25, 1, "1.3"}, Case{2.0, 3, "2"}, Case{0.105, 2, "0.11"}, Case{12.3456, 3, "12.346"},
                        Case{0.999, 0, "0"}, Case{-3.04, 1, "-3"}, Case{-0.5, 2, "-0.5"}, Case{0.12345, 7, "0.123"},
                        Case{7.77, -1, "7"}, Case{1e30, 2, "1000000000"},
                        Case{std::numeric_limits<double>::quiet_NaN(), 1, "0"}}) {
    std::string out;
    put_decimal(c.value, c.decimals, [&](char ch) { out += ch; });
    EXPECT_EQ(out, c.text) << c.value << " with " << c.decimals;
  }
}

TEST(DriverFrame, BufferWritesWhenFullAndOnFlush) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  CharBuffer b(4);
  b.reset(fds[1]);
  b.put("abc");
  EXPECT_EQ(b.count(), 3);
  b.put('d');  // the fourth fills the buffer: written at once
  EXPECT_EQ(b.count(), 0);
  b.put('e');
  EXPECT_TRUE(b.flush());
  EXPECT_TRUE(b.flush());  // an empty flush writes nothing
  ::close(fds[1]);
  char got[16] = {};
  EXPECT_EQ(::read(fds[0], got, sizeof got), 5);
  ::close(fds[0]);
  EXPECT_EQ(std::string(got, 5), "abcde");
}

// A buffer with a block: full buffers gather in the block and go out when
// it holds its size or on flush, with the bytes of the plain buffer in the
// same order; nothing reaches the descriptor before either.
TEST(DriverFrame, BlockGathersFullBuffersAndKeepsTheBytes) {
  struct Case {
    std::size_t block;
    int32_t puts;            // characters put
    int32_t before_flush;    // bytes the descriptor holds before the flush
  };
  for (const Case& c : {Case{0, 10, 8}, Case{12, 10, 0}, Case{12, 13, 12}, Case{5, 10, 8}, Case{100, 99, 0}}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    CharBuffer b(4);
    b.reset(fds[1]);
    b.set_block(c.block);
    std::string want;
    for (int32_t k = 0; k < c.puts; ++k) {
      const char ch = static_cast<char>('a' + k % 26);
      want.push_back(ch);
      b.put(ch);
    }
    char got[256] = {};
    const auto early = ::read(fds[0], got, sizeof got);
    EXPECT_EQ(std::max<ssize_t>(early, 0), c.before_flush) << c.block << " " << c.puts;
    std::string all(got, static_cast<std::size_t>(std::max<ssize_t>(early, 0)));
    EXPECT_TRUE(b.flush());
    ::close(fds[1]);
    const auto rest = ::read(fds[0], got, sizeof got);
    all.append(got, static_cast<std::size_t>(std::max<ssize_t>(rest, 0)));
    ::close(fds[0]);
    EXPECT_EQ(all, want) << c.block << " " << c.puts;
  }
}

// A block's failed write is latched like the plain buffer's: seen at the
// block's write, or at the flush when the block never filled.
TEST(DriverFrame, FailedBlockWriteIsLatched) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "/dev/full is not available";
  for (const int32_t puts : {3, 40}) {
    CharBuffer b(4);
    b.reset(fd);
    b.set_block(16);
    for (int32_t k = 0; k < puts; ++k) b.put('z');
    EXPECT_EQ(b.failed(), puts >= 16) << puts;  // 40 characters filled the block and wrote it
    EXPECT_FALSE(b.flush()) << puts;
    EXPECT_TRUE(b.failed()) << puts;
    b.reset(fd);
    EXPECT_FALSE(b.failed());
  }
  ::close(fd);
}

// A "^" ends a line only when it holds characters; the line length counts
// what the line holds, from a length carried in.
TEST(DriverFrame, MarkedTextEndsOnlyLinesThatHoldCharacters) {
  struct Case {
    const char* text;
    int32_t length_before;
    const char* bytes;
    int32_t length_after;
  };
  for (const Case& c : {Case{"ab^cd", 0, "ab\ncd", 2}, Case{"^^ab", 0, "ab", 2}, Case{"ab^^", 0, "ab\n", 0},
                        Case{"^x", 5, "\nx", 1}, Case{"xyz", 4, "xyz", 7}}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    CharBuffer b(64);
    b.reset(fds[1]);
    int32_t length = c.length_before;
    put_marked_text(c.text, b, length);
    EXPECT_TRUE(b.flush());
    ::close(fds[1]);
    char got[16] = {};
    const auto n = ::read(fds[0], got, sizeof got);
    ::close(fds[0]);
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), c.bytes) << c.text;
    EXPECT_EQ(length, c.length_after) << c.text;
  }
}

TEST(DriverFrame, FailedWriteIsLatchedAndReported) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "/dev/full is not available";
  clear_blocks();
  CharBuffer b(8);
  b.reset(fd);
  b.put("xy");
  EXPECT_FALSE(b.flush());
  EXPECT_TRUE(b.failed());
  int32_t pending = 0;
  report_output_failure(b, pending, true);
  EXPECT_EQ(pending, kStatusFailed);
  EXPECT_EQ(PICBLK().answer(), kReplyFailed);
  b.reset(fd);  // a new open starts clean
  EXPECT_FALSE(b.failed());
  ::close(fd);
}

// Every driver: the presence probe keeps its operation word 0, a second
// status request answers 0, and a request beyond 'J' is ignored.
struct DriverCase {
  const char* name;
  gkernel::DriverEntry entry;
};
const DriverCase kDrivers[] = {{"CFDRIV", &CFDRIV}, {"NPDRIV", &NPDRIV}, {"H2DRIV", &H2DRIV}};

TEST(DriverFrame, EveryDriverKeepsTheProbeWord) {
  for (const DriverCase& d : kDrivers) {
    clear_blocks();
    d.entry(gkernel::kControlInit);
    PICBLK().op() = 0;
    d.entry(gkernel::kControlBlock);
    EXPECT_EQ(PICBLK().op(), 0) << d.name;
    EXPECT_EQ(PICBLK().answer(), 0) << d.name;
  }
}

TEST(DriverFrame, EveryDriverAnswersASecondStatusWithZero) {
  for (const DriverCase& d : kDrivers) {
    clear_blocks();
    DEVREQ().op() = (1 << 8) | 'C';
    DEVREQ().p(1) = 0;
    d.entry(gkernel::kControlRequest);
    EXPECT_EQ(DEVREQ().p(1), 0) << d.name;
    DEVREQ().p(1) = 0;
    d.entry(gkernel::kControlRequest);
    EXPECT_EQ(DEVREQ().p(1), 0) << d.name;
  }
}

TEST(DriverFrame, EveryDriverIgnoresRequestsBeyondTheLast) {
  for (const DriverCase& d : kDrivers) {
    for (int32_t code : {'K', 'O', '_'}) {
      clear_blocks();
      DEVREQ().op() = (5 << 8) | code;
      DEVREQ().p(1) = 1234;
      PICBLK().words.fill(77);
      d.entry(gkernel::kControlRequest);
      EXPECT_EQ(DEVREQ().p(1), 1234) << d.name << " " << code;
      EXPECT_EQ(PICBLK().integer(1), 77) << d.name << " " << code;
      EXPECT_EQ(DEVREQ().p(6), 0) << d.name << " " << code;
    }
  }
}

}  // namespace
}  // namespace gdrivers
