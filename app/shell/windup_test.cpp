#include "app/shell/windup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/version.h"
#include "base/msg/message.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"

namespace app {
namespace {

struct Outcome {
  std::string out;
  std::string err;
  int stop = -1;  // exit code of a stop, -1 when the work returned
};

// The wind-up ends by closing the standard output unit, and a closed console
// unit is not reconnected: each case connects that unit to a file of its own
// instead, and a run's output is what that file and the console received.
struct OutputFile {
  std::string path;
  std::size_t taken = 0;  // bytes already given to an earlier run of the case
};
OutputFile& outputFile() {
  static OutputFile f;
  return f;
}

template <class F>
Outcome run(F&& work) {
  std::fflush(stdout);
  std::fflush(stderr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome r;
  try {
    work();
  } catch (const platform::sys::StopRequested& s) {
    r.stop = s.code;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  OutputFile& f = outputFile();
  if (!f.path.empty()) {
    platform::fortio::flush_unit(6);
    std::ifstream in(f.path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // What reached the unit comes first: the console gets only what is
    // written after the wind-up has closed it.
    r.out = text.substr(std::min(f.taken, text.size())) + r.out;
    f.taken = text.size();
  }
  return r;
}

const std::string kBanner = std::string(" ***** ") + kProgramName + " WIND-UP AFTER A FATAL ERROR *****\n";
const std::string kFailed = " ***** SAVING THE MODEL FAILED: FATAL ERROR DURING THE WIND-UP *****\n";
const std::string kWalkback =
    "        \n        \n %PROGRAM WALKBACK BY PELTIS:WALK:\n _________________________________\n"
    "        \n %NOT IMPLEMENTED\n";

class Windup : public testing::Test {
 protected:
  void SetUp() override {
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    base::MSGDSU(2);
    install_windup();
    char name[] = "/tmp/windup_out_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    outputFile() = {name, 0};
    platform::fortio::close_unit(6);
    platform::fortio::OpenOptions options;
    options.status = platform::fortio::OpenStatus::kReplace;
    ASSERT_EQ(platform::fortio::open_unit(6, name, options), platform::fortio::kIosOk);
  }
  // The closers, the wind-up flag, the stop handler and the output file
  // outlive a case; the closers capture this case.
  void TearDown() override {
    for (const char* name : {"model database", "interface files", "results", "a", "b", "c"})
      remove_windup_closer(name);
    base::CLRSTP();
    platform::sys::set_stop_handler({});
    platform::fortio::close_unit(6);
    std::remove(outputFile().path.c_str());
    outputFile() = {};
  }
  bool windup_flag() {
    bool f = false;
    base::GETSTP(f);
    return f;
  }
  std::vector<std::string> order;
};

TEST_F(Windup, FirstCallClosesEverythingReportsAndReturns) {
  add_windup_closer("model database", [this]() -> std::optional<std::string> {
    order.push_back("model database");
    return "job.db";
  });
  add_windup_closer("interface files", [this]() -> std::optional<std::string> {
    order.push_back("interface files");
    return std::nullopt;  // nothing open: nothing saved
  });
  add_windup_closer("results", [this]() -> std::optional<std::string> {
    order.push_back("results");
    return "job.res";
  });
  Outcome r = run([] { WINDUP(); });
  EXPECT_EQ(r.stop, -1);
  EXPECT_EQ(order, (std::vector<std::string>{"model database", "interface files", "results"}));
  EXPECT_EQ(r.out, kBanner + " SAVED: job.db\n SAVED: job.res\n");
  EXPECT_TRUE(windup_flag());
  // The standard output unit is closed at the end of the wind-up.
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(6, info);
  EXPECT_FALSE(info.opened);
}

TEST_F(Windup, ReRegisteringReplacesAndRemovingDrops) {
  add_windup_closer("a", [this]() -> std::optional<std::string> {
    order.push_back("a1");
    return std::nullopt;
  });
  add_windup_closer("b", [this]() -> std::optional<std::string> {
    order.push_back("b");
    return std::nullopt;
  });
  add_windup_closer("a", [this]() -> std::optional<std::string> {
    order.push_back("a2");
    return std::nullopt;
  });
  add_windup_closer("c", [this]() -> std::optional<std::string> {
    order.push_back("c");
    return std::nullopt;
  });
  remove_windup_closer("b");
  remove_windup_closer("never registered");
  run([] { WINDUP(); });
  EXPECT_EQ(order, (std::vector<std::string>{"a2", "c"}));
}

TEST_F(Windup, SecondCallReportsTheFailedSaveAndEndsTheProgram) {
  base::SETSTP();  // a wind-up is in progress
  bool closed = false;
  add_windup_closer("model database", [&]() -> std::optional<std::string> {
    closed = true;
    return "job.db";
  });
  Outcome r = run([] { WINDUP(); });
  EXPECT_EQ(r.stop, 1);
  EXPECT_FALSE(closed);
  EXPECT_EQ(r.out, kBanner + kFailed + kWalkback);
}

TEST_F(Windup, FatalErrorWhileSavingEndsInTheSecondCall) {
  std::vector<std::string> saved;
  add_windup_closer("model database", [&]() -> std::optional<std::string> {
    base::MSGPUT("cannot write the directory block");
    base::MSGSYS("DSDBFS");  // a fatal error during the save
    return "not reached";
  });
  add_windup_closer("interface files", [&]() -> std::optional<std::string> {
    saved.push_back("interface files");
    return "job.sif";
  });
  Outcome r = run([] {
    base::MSGPUT("first failure");
    base::MSGSYS("KDRUNA");
  });
  EXPECT_EQ(r.stop, 1);
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(r.out, kBanner + kBanner + kFailed + kWalkback);
  EXPECT_NE(r.err.find("SYSTEM ERROR IN ROUTINE: KDRUNA"), std::string::npos);
  EXPECT_NE(r.err.find("SYSTEM ERROR IN ROUTINE: DSDBFS"), std::string::npos);
}

TEST_F(Windup, SystemErrorWindsUpThenEndsWithExitCode1) {
  add_windup_closer("model database", []() -> std::optional<std::string> { return "job.db"; });
  Outcome r = run([] {
    base::MSGPUT("element table damaged");
    base::MSGSYS("ELTYPE");
  });
  EXPECT_EQ(r.stop, 1);
  EXPECT_TRUE(windup_flag());
  EXPECT_EQ(r.err, "***** SYSTEM ERROR IN ROUTINE: ELTYPE *****\n      element table damaged\n\n");
  // The wind-up's lines; the walkback that follows goes to the standard
  // output unit, which the wind-up has just closed.
  EXPECT_EQ(r.out.substr(0, kBanner.size() + 15), kBanner + " SAVED: job.db\n");
}

TEST_F(Windup, MisuseReportClearsAnEarlierWindupFlagSoTheWindupSaves) {
  base::SETSTP();
  bool closed = false;
  add_windup_closer("model database", [&]() -> std::optional<std::string> {
    closed = true;
    return "job.db";
  });
  Outcome r = run([] { base::MSGLVL("SIDEWAYS", 0); });
  EXPECT_EQ(r.stop, 1);
  EXPECT_TRUE(closed);
  EXPECT_NE(r.out.find("***** ILLEGAL USE OF \"MESSAG\" MODULE *****"), std::string::npos);
  EXPECT_NE(r.out.find(kBanner + " SAVED: job.db\n"), std::string::npos);
}

TEST_F(Windup, AFailingCloserDoesNotKeepTheOthersFromSaving) {
  add_windup_closer("model database", []() -> std::optional<std::string> {
    throw std::runtime_error("disk full");
  });
  add_windup_closer("interface files", []() -> std::optional<std::string> { return "job.sif"; });
  Outcome r = run([] { WINDUP(); });
  EXPECT_EQ(r.stop, -1);
  EXPECT_EQ(r.out, kBanner + " ***** NOT SAVED: model database (disk full)\n SAVED: job.sif\n");
}

TEST(WindupExit, FatalPathsExitNonZeroAfterTheWindup) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto fatal = [] {
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(6, nstars, mstaru);
    install_windup();
    add_windup_closer("model database", []() -> std::optional<std::string> {
      std::fprintf(stderr, "closing the model database\n");
      return "job.db";
    });
    base::MSGSYS("DSREAD");
  };
  EXPECT_EXIT(fatal(), testing::ExitedWithCode(1), "SYSTEM ERROR IN ROUTINE: DSREAD(.|\n)*closing the model database");
}

}  // namespace
}  // namespace app
