// The picture-code command file: records, the mark, blocks across records,
// the dropped z coordinate, names and failed writes.

#include "graphics/drivers/cmdfile/cmdfile.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>

#include "graphics/drivers/testing/harness.h"
#include "graphics/kernel/device/device.h"
#include "platform/fortio/units.h"

namespace gdrivers {
namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;
using testing::Kernel;
using testing::read_records;
using testing::ScratchDir;
using testing::words_of;

struct CommandFile : ::testing::Test {
  ScratchDir dir;
  Kernel k{&CFDRIV};
  std::string file = dir.file("picture.cmd");

  void open(std::initializer_list<int32_t> options = {}) {
    ASSERT_EQ(gkernel::NITTTY(8, file), 99);
    k.init();
    EXPECT_EQ(k.open(0, options), 9);
    EXPECT_EQ(k.status(), 0);
  }
};

TEST_F(CommandFile, RecordsOf280WordsWithTheMark) {
  open();
  // 93 blocks of 3 words fill words 2 to 280: one record, written at once.
  for (int i = 0; i < 93; ++i) EXPECT_EQ(k.block(4 | (7 << 4), {i, i + 1}), 0);
  std::vector<std::string> r = read_records(file);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].size(), 1120u);
  EXPECT_EQ(r[0].substr(0, 4), "MLEQ");
  const std::vector<int32_t> w = words_of<int32_t>(r[0]);
  EXPECT_EQ(w[1], 4 | (7 << 4));
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(w[279], 93);  // the last operand of block 93
  k.release();
  r = read_records(file);
  ASSERT_EQ(r.size(), 2u);  // the release writes the last record whole
  EXPECT_EQ(r[1].substr(0, 4), "MLEQ");
  EXPECT_EQ(words_of<int32_t>(r[1])[1], 8 | (4 << 4) | (255 << 8));
  // The raw framing: 1120 as little-endian bytes before and after.
  const std::string bytes = testing::read_bytes(file);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x60\x04\x00\x00", 4));
  EXPECT_EQ(bytes.substr(1124, 4), std::string("\x60\x04\x00\x00", 4));
}

TEST_F(CommandFile, BlockAcrossRecordsGoesOnInWordTwo) {
  open();
  for (int i = 0; i < 139; ++i) k.block(8 | (1 << 4), {i});  // 278 words
  k.block(4 | (7 << 4), {501, 502});                          // words 280, 2, 3
  k.release();
  const std::vector<std::string> r = read_records(file);
  ASSERT_EQ(r.size(), 2u);
  const std::vector<int32_t> a = words_of<int32_t>(r[0]), b = words_of<int32_t>(r[1]);
  EXPECT_EQ(a[279], 4 | (7 << 4));
  EXPECT_EQ(b[0], kCommandRecordMark);
  EXPECT_EQ(b[1], 501);
  EXPECT_EQ(b[2], 502);
  EXPECT_EQ(b[3], 8 | (4 << 4) | (255 << 8));
}

TEST_F(CommandFile, ZCoordinateDroppedUnlessAskedToKeep) {
  struct Case {
    int32_t option3;
    int32_t op;
    int32_t length;        // words of the block from the operation word on
    int32_t stored_op;
    int32_t stored_words;
  };
  const Case cases[] = {
      {0, 5 | (3 << 4), 4, 5 | (3 << 4) | 1024, 3},         // x, y, z: z dropped
      {0, 5 | (1 << 4) | 1024, 3, 5 | (1 << 4) | 1024, 3},  // z already omitted
      {1, 5 | (3 << 4), 4, 5 | (3 << 4), 4},                // 3-D kept
      {0, 4 | (7 << 4), 3, 4 | (7 << 4), 3},                // not a point
  };
  for (const Case& c : cases) {
    ScratchDir d;
    file = d.file("z.cmd");
    open({0, 0, c.option3});
    PICBLK().count() = c.length;
    PICBLK().op() = c.op;
    for (int w = 1; w < c.length; ++w) PICBLK().operand(w) = 100 + w;
    CFDRIV(gkernel::kControlBlock);
    k.block(8 | (1 << 4) | (7 << 8));  // a marker word after the block
    k.release();
    const std::vector<std::string> r = read_records(file);
    ASSERT_EQ(r.size(), 1u);
    const std::vector<int32_t> w = words_of<int32_t>(r[0]);
    EXPECT_EQ(w[1], c.stored_op) << c.op;
    for (int i = 1; i < c.stored_words; ++i) EXPECT_EQ(w[static_cast<std::size_t>(1 + i)], 100 + i) << c.op;
    EXPECT_EQ(w[static_cast<std::size_t>(1 + c.stored_words)], 8 | (1 << 4) | (7 << 8)) << c.op;
  }
}

TEST_F(CommandFile, CapabilityReals) {
  open();
  for (int n : {4, 10}) {
    for (int i = 1; i <= 40; ++i) PICBLK().set_real(i, 1.0f);
    DEVREQ().op() = (4 << 8) | 'A';
    DEVREQ().p(1) = 5;
    DEVREQ().p(3) = n;
    PICBLK().integer(1) = 0;
    CFDRIV(gkernel::kControlRequest);
    EXPECT_EQ(PICBLK().integer(1), 0);  // no integers
    EXPECT_EQ(PICBLK().real(4), 1.0f);
    if (n == 10) {
      EXPECT_EQ(std::bit_cast<uint32_t>(PICBLK().real(5)), 0x3B0039B3u);
      EXPECT_EQ(PICBLK().real(6), 0.001f);
      EXPECT_EQ(PICBLK().real(7), 1.0f);  // the kernel's preset
    } else {
      EXPECT_EQ(PICBLK().real(5), 1.0f);
    }
  }
}

// The prompt's answer comes from unit 5, here connected to a file.
void answer_prompt(const std::string& answers_file, const std::string& answer) {
  std::ofstream(answers_file) << answer << "\n";
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kOld;
  o.read_only = true;
  ASSERT_EQ(platform::fortio::open_unit(5, answers_file, o), 0);
}

TEST_F(CommandFile, TypedNameIsTakenWhole) {
  // Longer than 50 characters and with blanks inside: used as typed.
  const std::string name = dir.file("a directory name with blanks and more than fifty characters.cmd");
  answer_prompt(dir.file("answers"), name + "   ");
  ::testing::internal::CaptureStdout();
  k.init();
  k.open(0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" Name of file where QELM-F commands are to be stored:"), std::string::npos);
  EXPECT_EQ(k.status(), 0);
  k.release();
  EXPECT_EQ(read_records(name).size(), 1u);
}

TEST_F(CommandFile, NameTooLongIsRefusedNotCut) {
  const std::string name = dir.file(std::string(5000, 'n'));
  answer_prompt(dir.file("answers"), name);
  ::testing::internal::CaptureStdout();
  k.init();
  k.open(0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("too long"), std::string::npos) << out;
  EXPECT_EQ(k.status(), 133);
  // Nothing is stored and nothing opened.
  EXPECT_EQ(k.block(8 | (1 << 4)), 0);
  k.release();
  EXPECT_FALSE(std::filesystem::exists(name.substr(0, 50)));
}

TEST_F(CommandFile, UnopenableFileFailsTheOpen) {
  file = dir.file("missing/dir/x.cmd");
  ASSERT_EQ(gkernel::NITTTY(8, file), 99);
  ::testing::internal::CaptureStdout();
  k.init();
  k.open(0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" Error when opening file"), std::string::npos);
  EXPECT_EQ(k.status(), 133);
}

TEST_F(CommandFile, FailedRecordWriteAnswersMinusOneAndStops) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
  file = "/dev/full";
  open();
  // Records are buffered by the unit layer: the failure shows within a few
  // records, and every later block is refused as well.
  int first_failure = -1;
  for (int i = 0; i < 20000 && first_failure < 0; ++i)
    if (k.block(8 | (1 << 4), {i}) == -1) first_failure = i;
  ASSERT_GE(first_failure, 0);
  EXPECT_EQ(k.block(8 | (1 << 4), {1}), -1);
  EXPECT_EQ(k.block(4 | (7 << 4), {1, 2}), -1);
  k.release();
}

}  // namespace
}  // namespace gdrivers
