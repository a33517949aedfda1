/*
 * Drives the picture routines against a fake device driver and checks the blocks, requests and
 * error reports that come out. A typical test opens the device inside run(), clears the fake's
 * trace so that set-up traffic does not count, makes the calls under test and compares what was
 * captured. Recording is observed through store doubles handed over with set_segment_store. The
 * table-driven tests run each case in a death-test child, so an open picture or a stopped kernel
 * cannot reach the next case; the child exits with 0 on success and 9 otherwise. A stop value of
 * -1 means that no report ended the run.
 */
#include "graphics/kernel/picture/picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/words/word_registry.h"

namespace gk = gkernel;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;

namespace {

// A store double that logs the operations it is asked for and records
// every segment it begins.
struct LoggingStore : gk::SegmentStore {
  // Borrowed from the test: the double writes through this pointer and does not own the vector.
  std::vector<std::string>* log;
  explicit LoggingStore(std::vector<std::string>* l) : log(l) {}
  void init_buffer(int32_t, int32_t length) override { log->push_back("init " + std::to_string(length)); }
  int32_t begin_segment(int32_t id, int32_t slot, std::array<int32_t, 6>& area) override {
    log->push_back("begin " + std::to_string(id) + " slot " + std::to_string(slot));
    // These six values become p1 to p6 of the area request that BGNPIC sends, so a test can
    // recognise them at the driver.
    area = {101, 50, 3, 2, 7, 9};
    // The handle must not be 0: end_picture calls end_segment just for a non-zero area, and "end
    // 9" in the log proves that this value came back.
    return 9;
  }
  void end_segment(int32_t area, int32_t words) override {
    log->push_back("end " + std::to_string(area) + " words " + std::to_string(words));
  }
  void delete_segment(int32_t id, int32_t) override { log->push_back("delete " + std::to_string(id)); }
  void drop_slot(int32_t slot) override { log->push_back("drop " + std::to_string(slot)); }
  // Segment 44 is known and lies in area 17; 0 stands for "not found" and makes LPSPIC report
  // error 9.
  int32_t find_segment(int32_t id) override { return id == 44 ? 17 : 0; }
  void set_pickable(int32_t area, bool on, std::array<int32_t, 4>& address) override {
    log->push_back("pick " + std::to_string(area) + (on ? " on" : " off"));
    // Becomes p1 to p4 of the address request; the area goes last so that a test can find it in
    // p4.
    address = {5, 0, 6, area};
  }
  int32_t recording(int32_t) override { return 0; }
  void record_block() override {}
  void record_request() override {}
};

}  // namespace

// BGNPIC(7): viewport, window, the area request, then count 1 and
// operation word 122.
TEST(Pictures, BeginSequence) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    const float vp[4] = {0.1f, 0.9f, 0.2f, 0.6f};
    const float w[4] = {0, 10, 0, 20};
    gk::VPORT(vp);
    gk::WINDW(w);
    fake().clear();
    gk::BGNPIC(7);
  });
  const auto& t = fake().trace;
  ASSERT_EQ(t.size(), 4u);
  // Operation words hold the group in bits 0-3, the kind in bits 4-7 and the count above: group 4,
  // kind 9, six operands give 4 + 144 + 1536 = 1684.
  EXPECT_EQ(t[0].block.op, 4 + 16 * 9 + 256 * 6);
  // The reals alternate extent and centre for each axis: x from 0.1 to 0.9 gives 0.8 and 0.5, y
  // from 0.2 to 0.6 gives 0.4 and 0.4.
  EXPECT_FLOAT_EQ(t[0].block.real(1), 0.8f);
  EXPECT_FLOAT_EQ(t[0].block.real(2), 0.5f);
  EXPECT_FLOAT_EQ(t[0].block.real(3), 0.4f);
  EXPECT_FLOAT_EQ(t[0].block.real(4), 0.4f);
  EXPECT_EQ(t[1].block.op, 4 + 16 * 11 + 256 * 6);
  EXPECT_FLOAT_EQ(t[1].block.real(1), 10.0f);
  // Real 4 is the centre in y, the middle of 0 to 20; the extent of 20 would be real 3.
  EXPECT_FLOAT_EQ(t[1].block.real(4), 10.0f);
  EXPECT_EQ(t[2].request.op, 6 * 256 + 'B');
  // Nothing is recorded on this device, so the area stays at its zero start values and all
  // parameters are 0.
  EXPECT_EQ(t[2].request.p, (std::array<int32_t, 16>{}));
  EXPECT_EQ(t[3].block.count, 1);
  // Group 10 with the identifier from bit 4 up: 16 * 7 + 10 = 122.
  EXPECT_EQ(t[3].block.op, 122);
}

TEST(Pictures, IdentifierRange) {
  FakeAt at{90};
  struct Case {
    int32_t id;
    bool ok;
  };
  // The limits are 1 and 2^28 - 1, the largest number that fits above the four group bits of a
  // 32-bit operation word; the values on either side must be refused.
  for (Case c : {Case{1, true}, Case{268435455, true}, Case{0, false}, Case{268435456, false}}) {
    SCOPED_TRACE(c.id);
    auto body = [&] {
          const auto o = run([&] {
            gk::NITDEV(90);
            fake().clear();
            gk::BGNPIC(c.id);
          });
          // For the largest identifier the unsigned sum is 2^32 - 6, which reads as -6 in the
          // signed word. A refused identifier gives error 11 with severity 3, which stops the run,
          // and names argument 1 and the identifier as the value.
          const bool as_expected =
              c.ok ? (o.stop == -1 && fake().blocks_of(10).size() == 1 &&
                      fake().blocks_of(10)[0].op == static_cast<int32_t>(16u * static_cast<uint32_t>(c.id) + 10u))
                   : (o.stop == 1 && o.out == report(11, 3, 2, 60, 1, c.id));
          std::exit(as_expected ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Pictures, NamedGroupsTenDeep) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    fake().clear();
    // Ten groups open and the eleventh is refused, so ENDPIC finds ten still open and closes them
    // itself.
    for (int32_t k = 1; k <= 11; ++k) gk::BGNNAM(k);
    gk::ENDPIC();
  });
  EXPECT_EQ(o.stop, -1);
  // The code passed to G1ERR is ten times the error plus the severity: 212 is reported as error
  // 21, severity 2. The third number matches the place of the call in the run: NITDEV, BGNPIC and
  // eleven BGNNAM make 13, ENDPIC is 14.
  EXPECT_EQ(o.out, report(21, 2, 13, 186, 1, 10) + report(16, 1, 14, 61, 0, 10));
  const auto g3 = fake().blocks_of(3);
  // Ten begin blocks carry the names 1 to 10 in order, then ten end blocks carry the name 0, whose
  // operation word is just the group, 3.
  ASSERT_EQ(g3.size(), 20u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(g3[static_cast<std::size_t>(k)].op, 3 + 16 * (k + 1));
    EXPECT_EQ(g3[static_cast<std::size_t>(10 + k)].op, 3);
  }
}

TEST(Pictures, EndOfNamedGroupWithoutBegin) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    fake().clear();
    gk::ENDNAM();
  });
  // The depth is 0, which is reported as the value, and no end block goes out because the routine
  // returns before it emits one.
  EXPECT_EQ(o.out, report(16, 1, 3, 187, 0, 0));
  EXPECT_TRUE(fake().blocks_of(3).empty());
}

TEST(Pictures, BuffersLength) {
  std::vector<int32_t> buf(600, 0);
  FakeAt at{90};
  // One below the minimum of 500, although the array itself is large enough; argument 2 is the
  // length.
  const auto short_one = run([&] { gk::NITBUF(buf, 499); });
  EXPECT_EQ(short_one.stop, 1);
  EXPECT_EQ(short_one.out, report(11, 3, 1, 6, 2, 499));
}

TEST(Pictures, BufferLongerThanItsArrayIsRefused) {
  std::vector<int32_t> buf(600, 0);
  // The upper limit of the length is the size of the span, so 601 fails for an array of 600 words.
  const auto o = run([&] { gk::NITBUF(buf, 601); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(11, 3, 1, 6, 2, 601));
}

TEST(Pictures, BufferGivenTwiceLeavesTheListAlone) {
  std::vector<int32_t> a(500, 0), b(700, 0);
  std::vector<std::string> log;
  gk::set_segment_store(std::make_unique<LoggingStore>(&log));
  const auto o = run([&] {
    gk::NITBUF(a, 500);
    gk::NITBUF(b, 700);
    // The list now runs from b to a, so the search has to follow b's link before it meets a and
    // refuses it. It returns before any header word is written and before the store is told, hence
    // two "init" lines in the log.
    gk::NITBUF(a, 500);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(2, 2, 3, 6, 1, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"init 500", "init 700"}));
  // Header and end words: b first in the list, its link a's handle.
  EXPECT_EQ(b[0], platform::words::find_span(a.data()));
  // Header word k is element k - 1. A link of 0 ends the list, word 2 is the first free word, 9
  // straight after the eight header words, and word 3 is the length.
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(b[1], 9);
  EXPECT_EQ(b[2], 700);
  // The end mark sits in the last word of the length given, word 700.
  EXPECT_EQ(b[699], 12345);
  // Release both; a third release is error 2.
  const auto r = run([&] {
    // Buffer a is second in the list and is unlinked through b's link word; b is then the head, so
    // both ways of unlinking are run.
    gk::RLSBUF(a);
    gk::RLSBUF(b);
    gk::RLSBUF(b);
  });
  EXPECT_EQ(r.out, report(2, 2, 6, 7, 0, 0));
  // The handle is given back too, so the same array could be registered again.
  EXPECT_EQ(platform::words::find_span(a.data()), 0);
}

TEST(Pictures, ReleasedBufferNotifiesTheDevicesOfItsAreas) {
  std::vector<int32_t> buf(500, 0);
  FakeAt at{90};
  run([&] {
    gk::NITDEV(90);
    gk::NITBUF(buf, 500);
  });
  // Two areas by hand: segment 44 of slot 1, then an empty area.
  buf[8] = 4;
  // Element 8 is word 9, where the first area starts: its length, 4, then its identifier, 44. With
  // bits 28 and 29 clear the identifier belongs to slot 1. The second area starts at word 9 + 4 =
  // 13.
  buf[9] = 44;
  buf[12] = 3;
  buf[13] = 0;
  // The first free word has to match the chain of lengths exactly: 9 + 4 + 3 = 16.
  buf[1] = 16;
  fake().clear();
  const auto o = run([&] { gk::RLSBUF(buf); });
  EXPECT_EQ(o.stop, -1);
  const auto r = fake().requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].code(), 'D');
  // The empty area is skipped, so the single address request names word 9, the place of segment
  // 44.
  EXPECT_EQ(r[0].param(4), 9);
  const auto d = fake().blocks_of(9);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].op, 44 * 16 + 9);
}

// An area of a device slot that is free again (its device released before
// the buffer) is passed over: no device is selected for it and nothing ends.
TEST(Pictures, ReleasedBufferPassesOverAreasOfFreeSlots) {
  std::vector<int32_t> buf(500, 0);
  FakeAt at{90};
  run([&] {
    gk::NITDEV(90);
    gk::NITBUF(buf, 500);
  });
  buf[8] = 4;
  // Bits 28 and 29 hold the slot less one, so a 1 there means slot 2.
  buf[9] = 44 | (1 << 28);  // slot 2, never opened
  buf[1] = 13;
  fake().clear();
  const auto o = run([&] { gk::RLSBUF(buf); });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(fake().trace.empty());
}

TEST(Pictures, BufferWhoseAreasLeaveItIsASystemError) {
  std::vector<int32_t> buf(500, 0);
  run([&] { gk::NITBUF(buf, 500); });
  // The first free word lies inside the buffer and passes its own check; it is the area length
  // that fails, since 900 is more than the 40 - 9 = 31 words left.
  buf[1] = 40;
  buf[8] = 900;  // an area length past the first free word
  buf[9] = 3;
  const auto o = run([&] { gk::RLSBUF(buf); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_NE(o.out.find(" **QELM ERROR            19"), std::string::npos);
}

TEST(Pictures, MemoryClassDeviceNeedsABuffer) {
  FakeAt at{90};
  // Class 1 records each picture whether or not RETAIN was called, so BGNPIC needs a buffer and
  // reports error 5 without one.
  fake().device_class = 1;
  const auto o = run([] {
    gk::NITDEV(90);
    gk::BGNPIC(5);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(5, 3, 2, 60, 1, 5));
}

TEST(Pictures, RetainedPictureIsRecordedThroughTheStore) {
  std::vector<int32_t> buf(500, 0);
  std::vector<std::string> log;
  gk::set_segment_store(std::make_unique<LoggingStore>(&log));
  FakeAt at{72};
  fake().device_class = 4;
  // The driver's answer to the end request; it has to arrive in the store as the word count of the
  // segment.
  fake().words_used = 31;
  const auto o = run([&] {
    gk::NITDEV(72);
    gk::NITBUF(buf, 500);
    // Class 4 records a picture just when RETAIN is on, so this call must come before BGNPIC.
    gk::RETAIN(1);
    fake().clear();
    gk::BGNPIC(8);
    gk::ENDPIC();
    gk::CLRDEV(72, 0);
  });
  EXPECT_EQ(o.stop, -1);
  // The area 9 from begin_segment comes back in end_segment with the 31 words, and clearing the
  // device drops its slot.
  EXPECT_EQ(log, (std::vector<std::string>{"init 500", "begin 8 slot 1", "end 9 words 31", "drop 1"}));
  const auto r = fake().requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].code(), 'B');
  EXPECT_EQ(r[0].param(1), 101);
  EXPECT_EQ(r[0].param(6), 9);
  EXPECT_EQ(r[1].code(), 'E');
  // The request goes out with p1 set to 0; the driver puts its word count there as the answer.
  EXPECT_EQ(r[1].param(1), 0);
  EXPECT_EQ(r[2].code(), 'B');
  // The closing area request carries zeros in place of the recorded area.
  EXPECT_EQ(r[2].param(1), 0);
}

TEST(Pictures, OrdinaryDeviceRecordsNothing) {
  std::vector<std::string> log;
  gk::set_segment_store(std::make_unique<LoggingStore>(&log));
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    // RETAIN alone does not start recording; the device class has to ask for it as well.
    gk::RETAIN(1);
    gk::BGNPIC(8);
    gk::ENDPIC();
  });
  EXPECT_TRUE(log.empty());
}

TEST(Pictures, SegmentKeepingDeviceGetsModeTwoAndIsAskedItsStatus) {
  FakeAt at{90};
  fake().device_class = 2;
  // 92 is error 9 with severity 2, so it is reported and the run goes on.
  fake().status = 92;
  const auto o = run([] {
    gk::NITDEV(90);
    gk::RETAIN(1);
    fake().clear();
    gk::BGNPIC(3);
  });
  EXPECT_EQ(o.out, report(9, 2, 3, 60, 1, 3));
  // The area request with mode 2, the status request, and the flush that
  // precedes the report inside a picture.
  const auto r = fake().requests();
  ASSERT_EQ(r.size(), 3u);
  // p4 is the fourth of the area values, the one BGNPIC sets to 2 for class 2 with RETAIN on.
  EXPECT_EQ(r[0].param(4), 2);
  EXPECT_EQ(r[1].code(), 'C');
  EXPECT_EQ(r[2].code(), 'G');
}

// A full store: with a buffer in use it ends the program with error 1,
// inside a picture or not, and the block is not sent again; without a buffer
// it is a driver error.
TEST(Pictures, StoreFullAnswer) {
  struct Case {
    const char* what;
    bool buffer;
    bool picture;
    int32_t error;
    int32_t value;
  };
  // Value 6 is the open picture and 0 means none is open; without a buffer the value is the
  // driver's answer itself, 1.
  for (const Case& c : {Case{"in a picture", true, true, 1, 6}, Case{"outside a picture", true, false, 1, 0},
                        Case{"without a buffer", false, true, 23, 1}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          std::vector<int32_t> buf(500, 0);
          const auto o = run([&] {
            gk::NITDEV(90);
            if (c.buffer) gk::NITBUF(buf, 500);
            if (c.picture) gk::BGNPIC(6);
            fake().clear();
            // Set after the set-up calls, so that the block of COTIND or CLRDEV is the first one
            // to be answered "full".
            fake().block_answer = 1;
            if (c.picture)
              gk::COTIND(2);
            else
              gk::CLRDEV(90, 0);
          });
          // One block was answered "full"; the shutdown's blocks follow.
          const auto b = fake().blocks();
          // Just the first 27 characters are compared, because the zeros given for call, routine
          // and argument are not the real ones; the value line is looked for separately. Operation
          // word 267 is group 11 with count 1 (256 + 11), and 72 is group 8, kind 4.
          const bool ok = o.stop == 1 && o.out.find(report(c.error, 3, 0, 0, 0, c.value).substr(0, 27)) == 0 &&
                          o.out.find(" * VALUE        " + std::string(10, ' ') + std::to_string(c.value)) !=
                              std::string::npos &&
                          !b.empty() && (b[0].op == 267 || b[0].op == 8 + 64);
          std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Pictures, PickSensitivity) {
  std::vector<std::string> log;
  gk::set_segment_store(std::make_unique<LoggingStore>(&log));
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    fake().clear();
    gk::LPSPIC(44, 1);
    gk::LPSPIC(45, 1);
  });
  // Segment 45 is unknown to the store, so error 9 is reported and nothing is sent for it; the
  // log, the request and the block below all belong to 44.
  EXPECT_EQ(o.out, report(9, 2, 3, 66, 2, 45));
  EXPECT_EQ(log, (std::vector<std::string>{"pick 17 on"}));
  const auto r = fake().requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].code(), 'D');
  EXPECT_EQ(r[0].param(4), 17);
  const auto b = fake().blocks();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].count, 2);
  // 16 * 44 + 14 = 718; the operand is 2 + 512 * 1 = 514 when picking is switched on.
  EXPECT_EQ(b[0].op, 16 * 44 + 14);
  EXPECT_EQ(b[0].operands, (std::vector<int32_t>{514}));
}

TEST(Pictures, UpdateFlushesAndChecksItsMode) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    fake().clear();
    gk::UPDAT(1);
  });
  ASSERT_EQ(fake().requests().size(), 1u);
  // The flush has no parameters, so its operation word is the bare character code.
  EXPECT_EQ(fake().requests()[0].op, 'G');
  const auto o = run([] { gk::UPDAT(2); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(11, 3, 3, 15, 1, 2));
}

// A device without colour gets the intensity of colour index 1 at the begin
// of a picture when it is not 0.
TEST(Pictures, IntensityAtBeginOnDevicesWithoutColour) {
  FakeAt at{90};
  // Bit 0 of the capability word is the one BGNPIC tests for colour.
  fake().capability = 0;
  run([] {
    gk::NITDEV(90);
    const float r[1] = {0}, g[1] = {0}, b[1] = {1};
    gk::COTRGB(1, r, g, b, 1);
    fake().clear();
    gk::BGNPIC(2);
  });
  const auto b = fake().blocks_of(8, 3);
  ASSERT_EQ(b.size(), 1u);
  // Pure blue is expected to give intensity 20, sent as a group 8, kind 3 block.
  EXPECT_EQ(b[0].n(), 20);
}

namespace {

// A store whose recorder is active in a chosen mode and counts what it gets.
struct RecordingStore : LoggingStore {
  // 1 records without sending the blocks on, 2 records and sends.
  int32_t mode;
  int blocks = 0;
  std::vector<int32_t> requests;
  RecordingStore(std::vector<std::string>* l, int32_t m) : LoggingStore(l), mode(m) {}
  int32_t recording(int32_t) override { return mode; }
  void record_block() override { ++blocks; }
  // The parameter count sits above the low eight bits, so the mask turns 6 * 256 + 'B' into plain
  // 'B'.
  void record_request() override { requests.push_back(gk::DEVREQ().op() & 255); }
};

}  // namespace

// With recording active the recorder takes every block and the area
// requests; the driver gets the blocks only in record-and-send mode.
TEST(Pictures, RecorderModes) {
  struct Case {
    int32_t mode;
    bool driver_gets_blocks;
  };
  for (Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.mode);
    auto body = [&] {
      std::vector<std::string> log;
      auto store = std::make_unique<RecordingStore>(&log, c.mode);
      // Ownership moves to the kernel below; this plain pointer keeps the counters readable while
      // the store stays installed.
      RecordingStore* rec = store.get();
      FakeAt at{90};
      run([&] { gk::NITDEV(90); });
      // Installed after NITDEV, so that nothing sent while the device opens is counted.
      gk::set_segment_store(std::move(store));
      fake().clear();
      run([] {
        gk::BGNPIC(2);
        gk::LINE(1, 1, 0);
        gk::LINE(2, 2, 1);
        gk::ENDPIC();
      });
      // begin block, move, draw, end block
      const bool ok = rec->blocks == 4 && rec->requests == std::vector<int32_t>{'B', 'B'} &&
                      (fake().blocks().size() == 4) == c.driver_gets_blocks && fake().requests().size() == 2;
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}
