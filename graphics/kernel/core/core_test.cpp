#include "graphics/kernel/core/core.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/util/util.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;

namespace {

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

int windups = 0;
void count_windup() { ++windups; }

}  // namespace

// The very first call of a routine initialises the kernel: its call number
// is 1, whatever the routine.
TEST(KernelEntry, FirstCallIsCallOne) {
  const auto o = run([] { gk::MSIZE(-1.0f); });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(11, 2, 1, 198, 1, -1));
}

TEST(KernelEntry, CallsAreCountedFromTheFirst) {
  const auto o = run([] {
    float s = 0;
    gk::DATMAR(s);
    gk::DATMAR(s);
    gk::MSIZE(-2.0f);
  });
  EXPECT_EQ(o.out, report(11, 2, 3, 198, 1, -1));
}

// After ENDPIC two drawing calls give one warning; after the next picture a
// missing picture is reported again.
TEST(KernelEntry, OneNoPictureWarningPerEndOfPicture) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);       // call 1
    gk::BGNPIC(1);        // 2
    gk::ENDPIC();         // 3
    gk::LINE(1, 1, 1);    // 4: error 8
    gk::LINE(2, 2, 1);    // 5: skipped silently
    gk::BGNPIC(2);        // 6
    gk::ENDPIC();         // 7
    gk::LINE(3, 3, 1);    // 8: error 8 again
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(8, 2, 4, 106, 0, 0) + report(8, 2, 8, 106, 0, 0));
  // Nothing of the skipped lines reached the device.
  EXPECT_TRUE(fake().blocks_of(5).empty());
}

// BGNPIC with a picture open: error 7 (severity 2), the open picture ended
// as ENDPIC ends it, and the new one begun.
TEST(KernelEntry, BeginWhilePictureOpenEndsIt) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    gk::BGNPIC(5);
    fake().clear();
    gk::BGNPIC(6);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(7, 2, 3, 60, 0, 5));
  const auto b = fake().blocks_of(10);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].op, 10);             // end of picture 5
  EXPECT_EQ(b[1].op, 6 * 16 + 10);    // begin of picture 6
  EXPECT_EQ(gk::open_picture(), 6);
}

// A range error: the report (first line 27 characters, the argument number
// and value), every open device gets its end-of-output block and is
// released, the application winds up, exit code 1 through the stop handler.
TEST(KernelErrors, RangeErrorEndsTheProgramAfterReleasingDevices) {
  FakeAt at{90, 35};
  windups = 0;
  base::set_windup_routine(count_windup);
  const auto o = run([] {
    gk::NITDEV(90);
    gk::NITDEV(35);
    gk::BGNPIC(3);
    fake().clear();
    gk::LINWID(25.6f);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(windups, 1);
  const auto lines = lines_of(o.out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " **QELM ERROR            11");
  EXPECT_EQ(lines[0].size(), 27u);
  EXPECT_EQ(o.out, report(11, 3, 4, 188, 1, 256));
  // Flush before the report, then the end of the picture, then per device
  // end of output and release.
  const auto& t = fake().trace;
  std::vector<std::string> seen;
  for (const auto& e : t) {
    if (e.kind == gk::testing::Event::kRequest && e.request.code() == 'G') seen.push_back("G");
    if (e.kind == gk::testing::Event::kBlock && e.block.op == 10) seen.push_back("end");
    if (e.kind == gk::testing::Event::kBlock && e.block.op == 8 + 16 * 4 + 256 * 255) seen.push_back("eoo");
    if (e.kind == gk::testing::Event::kControl && e.control == 3) seen.push_back("release");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G", "end", "eoo", "release", "eoo", "release"}));
}

TEST(KernelErrors, DeviceCallWithoutDeviceIsErrorFour) {
  const auto o = run([] { gk::UPDAT(0); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(4, 3, 1, 15, 0, 0));
}

TEST(KernelErrors, ErrorHookReplacesTheReport) {
  std::vector<gk::KernelError> seen;
  gk::ErrorHook previous = gk::set_error_hook([&](const gk::KernelError& e) { seen.push_back(e); });
  const auto o = run([] { gk::MSIZE(-1.0f); });
  // The hook points at this test's `seen`: the next test gets the old one.
  gk::set_error_hook(std::move(previous));
  EXPECT_EQ(o.out, "");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].error, 11);
  EXPECT_EQ(seen[0].version, 9408);
}

TEST(KernelReport, LineLayout) {
  struct Case {
    const char* label;
    int32_t value;
    const char* line;
  };
  for (const Case& c : {Case{"**QELM ERROR   ", 11, " **QELM ERROR            11"},
                        Case{"* VALUE        ", -1, " * VALUE                 -1"},
                        Case{"* Called by   ", 642, " * Called by           642"},
                        Case{"X", -2147483647 - 1, " X **********"}}) {
    SCOPED_TRACE(c.label);
    const auto o = run([&] { gk::G1PRLN(c.label, c.value); });
    EXPECT_EQ(o.out, std::string(c.line) + "\n");
  }
}

// The reset releases the open devices (end of output, release) before it
// starts the kernel again; afterwards no device is current.
TEST(KernelReset, QelmReleasesDevicesFirst) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    fake().clear();
    gk::QELM();
  });
  EXPECT_EQ(o.stop, -1);
  ASSERT_EQ(fake().trace.size(), 2u);
  EXPECT_EQ(fake().trace[0].block.op, 8 + 64 + 255 * 256);
  EXPECT_EQ(fake().trace[1].control, 3);
  const auto o2 = run([] { gk::BGNPIC(1); });
  EXPECT_EQ(o2.stop, 1);
  EXPECT_EQ(o2.out, report(4, 3, 2, 60, 0, 0));  // the reset itself was call 1
}

TEST(KernelReset, QelmEndsAnOpenPictureAndStartsCountingAgain) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    gk::BGNPIC(4);
    fake().clear();
    gk::QELM();
  });
  EXPECT_EQ(gk::open_picture(), 0);
  ASSERT_FALSE(fake().blocks().empty());
  EXPECT_EQ(fake().blocks()[0].op, 10);
  const auto o = run([] { gk::MSIZE(-1.0f); });
  EXPECT_EQ(o.out, report(11, 2, 2, 198, 1, -1));
}
