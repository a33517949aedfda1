#include "graphics/kernel/device/device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <unistd.h>

#include "base/msg/message.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/transform/transform.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/stubs/stubs.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "platform/sys/clock.h"
#include "platform/words/word_registry.h"

namespace gk = gkernel;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::Request;
using gk::testing::run;

namespace {

std::vector<Request> requests_with(char code) {
  std::vector<Request> r;
  for (const Request& q : fake().requests())
    if (q.code() == code) r.push_back(q);
  return r;
}

}  // namespace

// The device number's hundreds part goes to the driver as the variant, its
// last two digits select the driver; the driver sees initialise, open and
// status in that order.
TEST(Devices, OpenPassesVariantSlotAndCode) {
  FakeAt at{35, 90};
  const auto o = run([] {
    gk::NITDEV(90);
    gk::NITDEV(335);
  });
  EXPECT_EQ(o.stop, -1);
  const auto opens = requests_with('@');
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[1].op, 16 * 256 + '@');
  EXPECT_EQ(opens[1].param(1), 3 + 4096);  // variant 3, slot 2
  EXPECT_EQ(opens[1].param(3), 35 * 256 + 2);
  EXPECT_FALSE(platform::words::lookup(opens[1].param(2)).empty());
  EXPECT_EQ(fake().controls(), (std::vector<int32_t>{1, 4, 4, 1, 4, 4}));
  EXPECT_EQ(gk::current_slot(), 2);
}

TEST(Devices, RefusedOpensThatEndTheProgram) {
  struct Case {
    const char* what;
    std::vector<int32_t> numbers;
    int32_t value;
    int32_t call;
  };
  for (const Case& c : {Case{"code open twice", {335, 35}, 35, 2},
                        Case{"fifth device", {90, 35, 13, 8, 95}, 95, 5},
                        Case{"code not in the table", {7}, 7, 1},
                        Case{"number out of range", {10000}, 10000, 1}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90, 35, 13, 8, 95};
          const auto o = run([&] {
            for (int32_t n : c.numbers) gk::NITDEV(n);
          });
          const bool range = c.value == 10000;
          const bool ok = o.stop == 1 && o.out == report(range ? 11 : 13, 3, c.call, 1, 1, c.value);
          std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A driver that refuses the open is reported; the session goes on, the
// slot is free again and the previous device current; the outcome can be
// asked.
TEST(Devices, RefusedOpenIsReportedAndTheSessionGoesOn) {
  FakeAt at{90, 95};
  int32_t outcome = -1;
  const auto o = run([&] {
    gk::NITDEV(90);
    fake().open_status = 234;
    gk::NITDEV(95);
    gk::INQOPN(outcome);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(23, 4, 2, 1, 1, 95));
  EXPECT_EQ(outcome, 234);
  EXPECT_EQ(gk::current_slot(), 1);
  // The freed slot is taken by the next open.
  fake().open_status = 0;
  run([&] {
    gk::NITDEV(95);
    gk::INQOPN(outcome);
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(gk::current_slot(), 2);
}

TEST(Devices, WarningStatusOpensTheDevice) {
  FakeAt at{90};
  fake().open_status = 12;
  int32_t outcome = -1;
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::INQOPN(outcome);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(1, 2, 1, 1, 1, 90));
  EXPECT_EQ(outcome, 12);
  EXPECT_EQ(gk::current_slot(), 1);
}

TEST(Devices, StubDriverReportsItselfAndTheOpenIsRefused) {
  const auto o = run([] { gk::NITDEV(87); });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, " LASR-Driver not impl. or at least not loaded          0\n" + report(13, 3, 1, 1, 1, 87));
  EXPECT_EQ(gk::current_slot(), 0);
}

TEST(Devices, ProbeOfDrivers) {
  FakeAt at{90};
  struct Case {
    int32_t code;
    int32_t result;
  };
  for (Case c : {Case{335, -2}, Case{87, -1}, Case{90, 1}, Case{1, 1}, Case{7, -2}, Case{72, -1}, Case{0, 1}}) {
    SCOPED_TRACE(c.code);
    int32_t r = 0;
    run([&] { gk::INQDRV(c.code, r); });
    EXPECT_EQ(r, c.result);
  }
  // The probe opened nothing.
  EXPECT_EQ(gk::current_slot(), 0);
  EXPECT_TRUE(fake().requests().empty());
}

TEST(Devices, OptionsApplyToTheNextOpenOnly) {
  FakeAt at{90, 35};
  run([] {
    const int32_t v[3] = {7, 8, 9};
    gk::NITOPT(v, 3);
    gk::NITDEV(90);
    gk::NITDEV(35);
  });
  const auto opens = requests_with('@');
  ASSERT_EQ(opens.size(), 2u);
  for (int k = 7; k <= 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(opens[0].param(k), k <= 9 ? k : 0);
    EXPECT_EQ(opens[1].param(k), 0);
  }
}

TEST(Devices, DummyDeviceTakesEverything) {
  int32_t c = 0;
  const auto o = run([&] {
    gk::NITDEV(1);
    const float w[4] = {0, 10, 0, 10};
    gk::WINDW(w);
    gk::CLICTL(1);
    gk::BGNPIC(1);
    gk::COTIND(3);
    gk::LINE(-1, 1, 0);
    gk::LINE(12, 5, 1);
    const float x[3] = {1, 15, 1}, y[3] = {1, 1, 4};
    gk::POLY(x, y, 3, 2);
    gk::MSIZE(0.2f);
    gk::MARKER(4);
    gk::ENDPIC();
    c = gk::current_capability();
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(c, 1);
}

TEST(Devices, ReleaseOfTheCurrentDeviceLeavesNone) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    fake().clear();
    gk::RLSDEV(90);
  });
  EXPECT_EQ(o.stop, -1);
  ASSERT_EQ(fake().trace.size(), 2u);
  EXPECT_EQ(fake().trace[0].block.op, 8 + 64 + 255 * 256);
  EXPECT_EQ(fake().trace[1].control, 3);
  EXPECT_EQ(gk::current_slot(), 0);
  const auto o2 = run([] { gk::BGNPIC(1); });
  EXPECT_EQ(o2.stop, 1);
  EXPECT_EQ(o2.out, report(4, 3, 3, 60, 0, 0));
}

TEST(Devices, ClearAndReleaseGoBackToTheCurrentDevice) {
  FakeAt at{90, 35};
  int32_t after_clear = 0, after_release = 0;
  run([&] {
    gk::NITDEV(90);
    gk::NITDEV(35);  // current
    fake().clear();
    gk::CLRDEV(90, 7);
    after_clear = gk::current_slot();
    gk::RLSDEV(90);
    after_release = gk::current_slot();
  });
  EXPECT_EQ(after_clear, 2);
  EXPECT_EQ(after_release, 2);
  const auto b = fake().blocks();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].op, 8 + 64 + 7 * 256);
  EXPECT_EQ(b[1].op, 8 + 64 + 255 * 256);
}

TEST(Devices, SelectDuringAPictureFlushesThePreviousDevice) {
  FakeAt at{90, 35};
  run([] {
    gk::NITDEV(90);
    gk::NITDEV(35);
    gk::BGNPIC(1);
    fake().clear();
    gk::G1SELC(90);
  });
  const auto r = fake().requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].op, 'G');
  EXPECT_EQ(gk::current_slot(), 1);
}

TEST(Devices, SelectingACodeThatIsNotOpenEndsTheProgram) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    gk::SELDEV(35);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(13, 3, 2, 3, 1, 35));
}

TEST(Installation, ParametersReachTheDriverDuringItsOpenOnly) {
  FakeAt at{90, 35};
  std::vector<int32_t> seen1, seen2;
  std::vector<int32_t> lens;
  std::vector<std::string> names(3, std::string(40, '.'));
  fake().on_request = [&](gk::DeviceControlBlock& req, gk::PictureCodeArea&) {
    if ((req.op() & 255) != '@') return;
    std::vector<int32_t> a(20, -1), b(20, -1), l(3, -1);
    gk::G1INST(a, 25, b, 2, l, names, 3);
    seen1 = a;
    seen2 = b;
    lens = l;
  };
  run([] {
    const int32_t t1[3] = {1, 2, 3}, t2[1] = {44};
    const std::string n[2] = {"title of twelve   ", "file"};
    gk::DEVOPT(t1, 3, t2, -5, n, 2);
    gk::NITDEV(90);
  });
  EXPECT_EQ(seen1[0], 1);
  EXPECT_EQ(seen1[2], 3);
  EXPECT_EQ(seen1[3], 0);
  EXPECT_EQ(seen1.size(), 20u);
  EXPECT_EQ(seen2[0], 0);
  EXPECT_EQ(seen2[1], 0);
  EXPECT_EQ(seen2[2], -1);  // only count2 = 2 words copied
  EXPECT_EQ(lens, (std::vector<int32_t>{15, 4, 0}));
  EXPECT_EQ(names[0], "title of twelve" + std::string(25, '.'));
  EXPECT_EQ(names[2], std::string(40, '.'));
  // The next open sees nothing of it: tables and lengths were cleared.
  names.assign(3, std::string(40, '.'));
  run([] { gk::NITDEV(35); });
  EXPECT_EQ(seen1, std::vector<int32_t>(20, 0));
  EXPECT_EQ(lens, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(names[0], std::string(40, '.'));
}

TEST(Installation, G1instCopiesNothingForCountsOfZero) {
  std::vector<int32_t> a(2, -1), l(1, -1);
  std::vector<std::string> names(1, "keep");
  gk::G1INST(a, 0, a, -3, l, names, 0);
  EXPECT_EQ(a, (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(l[0], -1);
  EXPECT_EQ(names[0], "keep");
}

TEST(Installation, NamedDevicesKeepTheNameAsInstallationName) {
  std::vector<int32_t> l(1, -1), none;
  std::vector<std::string> names(1, std::string(50, ' '));
  for (int32_t code : {8, 3}) {
    int32_t r = 0;
    run([&] { r = gk::NITTTY(code, "commands.pcf  "); });
    EXPECT_EQ(r, 99);
    gk::G1INST(none, 0, none, 0, l, names, 1);
    EXPECT_EQ(l[0], 12);
    EXPECT_EQ(names[0].substr(0, 13), "commands.pcf ");
  }
}

class PlotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("gk_nittty_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    int32_t nstars = 5, mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// The whole name is opened, inner blanks included; a file it replaces is
// kept as ".bak".
TEST_F(PlotFile, OpensTheWholeNameAndKeepsTheOldFile) {
  const std::string name = (dir_ / "my plots.ps").string();
  { std::ofstream(name) << "old"; }
  int32_t fd = -1;
  run([&] { fd = gk::NITTTY(90, name + "   "); });
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "new", 3), 3);
  ::close(fd);
  std::ifstream in(name), bak(name + ".bak");
  std::string a, b;
  in >> a;
  bak >> b;
  EXPECT_EQ(a, "new");
  EXPECT_EQ(b, "old");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "my"));
}

// A name longer than the file layer takes is refused, not cut: nothing is
// created under the shortened name.
TEST_F(PlotFile, RefusesANameTooLongInsteadOfCuttingIt) {
  const std::string name = (dir_ / (std::string(90, 'p') + ".ps")).string();
  int32_t fd = 0;
  const auto o = run([&] { fd = gk::NITTTY(90, name); });
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_NE(o.out.find("The plot file name is too long (at most 79 characters):"), std::string::npos) << o.out;
  EXPECT_LT(fd, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST(Identification, TextsByCode) {
  platform::sys::set_local_time_source([] { return platform::sys::DateTime{2014, 5, 14, 9, 5, 7}; });
  struct Case {
    int32_t code;
    const char* text;
  };
  for (Case c : {Case{1, "ORVEL(QELM-F)"}, Case{2, "?"}, Case{4, "09:05:07"}, Case{3, "Wed May 14 2014"},
                 Case{5, "Wed May 14 09:05:07 2014"}, Case{17, "?"}}) {
    SCOPED_TRACE(c.code);
    std::string text(40, '#');
    int32_t length = 0;
    gk::G1IDTX(c.code, text, length);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text)));
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.text);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(length)), std::string(40 - static_cast<std::size_t>(length), '#'));
  }
}

TEST(StubDrivers, NamesAndProbeAnswers) {
  struct Case {
    int32_t code;
    const char* name;
  };
  for (Case c : {Case{91, "NDLA"}, Case{57, "REGI"}, Case{64, "REGI"}, Case{74, "REGI"}, Case{19, "CC81"},
                 Case{86, "CC81"}, Case{94, "QLPM"}, Case{2, "SNAP"}, Case{21, "TX14"}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(gk::stub_name(gk::device_table_index(c.code)), c.name);
  }
  // Forty-one distinct four-letter stubs over 47 codes.
  std::set<std::string_view> stubs;
  int codes = 0;
  for (int32_t i = 1; i <= gk::kDeviceTableSize; ++i) {
    const auto n = gk::stub_name(i);
    if (n.size() == 4) {
      stubs.insert(n);
      ++codes;
    }
  }
  EXPECT_EQ(stubs.size(), 41u);
  EXPECT_EQ(codes, 47);
}
