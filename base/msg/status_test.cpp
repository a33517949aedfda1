/*
 * Exercises the status word end to end: a status is recorded, read back as numbers and
 * blank-padded names, and then used to choose how the buffered message is emitted or discarded.
 * The fixture turns interface lines into recorded calls, while take_lines drains whatever is still
 * in the buffer, so a test can tell emitted text from pending text. Trace lines land in that same
 * buffer, which is why the emission tests leave tracing off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/msg/msg_test_support.h"
#include "ui/core/msgout.h"

namespace base {
namespace {

using msg_test::Emitted;
using msg_test::MessageLibrary;
using Lines = std::vector<std::string>;

std::string padded(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(n, s.size())));
  out.resize(n, ' ');
  return out;
}

// The outputs start at -7 so that a getter which wrote nothing would fail the check. The names
// start empty, which makes MSGSTN return them at the full 40 blanks.
void expect_cleared() {
  int32_t istat = -7, isev = -7;
  MSGSTG(istat, isev);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(isev, 0);
  std::string module, routine;
  MSGSTN(module, routine);
  EXPECT_EQ(module, std::string(40, ' '));
  EXPECT_EQ(routine, std::string(40, ' '));
  EXPECT_FALSE(MSGSTE());
}

TEST_F(MessageLibrary, RecordingWithTracingOffLeavesTheBuffer) {
  MSGSTS("MODULE", "ROUTINE", -3, kStatusError);
  EXPECT_EQ(take_lines(), Lines{});
  int32_t istat = 0, isev = 0;
  MSGSTG(istat, isev);
  EXPECT_EQ(istat, -3);
  EXPECT_EQ(isev, 2);
  EXPECT_TRUE(MSGSTE());
  // Lengths on either side of 40 show that the caller's length wins: 8 gives "MODULE" and two
  // blanks, 50 gives the name padded to 50.
  std::string module(8, '?'), routine(50, '?');
  MSGSTN(module, routine);
  EXPECT_EQ(module, "MODULE  ");
  EXPECT_EQ(routine, padded("ROUTINE", 50));
}

TEST_F(MessageLibrary, NamesAreKeptAt40Characters) {
  const std::string long_name(60, 'M');
  MSGSTS(long_name, "R", 1, kStatusWarning);
  std::string module, routine;
  MSGSTN(module, routine);
  EXPECT_EQ(module, std::string(40, 'M'));
  // The stored name was already cut from 60 to 40, so a 50-character output gets 40 letters and 10
  // blanks, not 50 letters.
  std::string wide(50, '?');
  MSGSTN(wide, routine);
  EXPECT_EQ(wide, std::string(40, 'M') + std::string(10, ' '));
  EXPECT_FALSE(MSGSTE());
}

TEST_F(MessageLibrary, TraceLinesOfRecordedStatus) {
  struct Case {
    std::string module, routine;
    int32_t istat, isev;
    Lines lines;
  };
  const Case cases[] = {
      {"", "", 0, 0, {"OK (status 0)"}},
      {"M", "R", -3, 2, {"ERROR (status -3) set by R in M"}},
      {"", "OPNSEQ", 29, 1, {"WARNING(status 29) set by OPNSEQ"}},
      {"DATABUF", "", -99, 7, {"UNKNOWN (status -99) in DATABUF"}},
      {std::string(40, 'm'), std::string(40, 'r'), 1, 2,
       // The module name does not fit behind "in" and goes whole to a new line.
       {"ERROR (status 1) set by " + std::string(40, 'r') + " in", std::string(40, 'm')}},
  };
  MSGSOP("S", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    MSGSTS(c.module, c.routine, c.istat, c.isev);
    // Draining the buffer here also lets the next case start empty.
    EXPECT_EQ(take_lines(), c.lines);
  }
}

TEST_F(MessageLibrary, TraceCallsAddALineOnlyWhileTracing) {
  MSGTRC("DATABUF", "BfBufGet", "key absent");
  EXPECT_EQ(take_lines(), Lines{});
  MSGSOP("sys", 2);
  MSGTRC("DATABUF", "BfBufGet", "key absent");
  MSGTRC("", "", "");
  // A text of blanks counts as absent, just like an empty one.
  MSGTRC("M", "", "  ");
  EXPECT_EQ(take_lines(), (Lines{"TRACE: key absent set by BfBufGet in DATABUF", "TRACE:", "TRACE: in M"}));
}

TEST_F(MessageLibrary, TraceOptions) {
  // A value that tracing does not start with, so an unchanged output can be told from one that was
  // written.
  int32_t ival = 42;
  MSGGOP("X", ival);
  EXPECT_EQ(ival, 42);  // unknown option: unchanged
  MSGGOP("S", ival);
  EXPECT_EQ(ival, 0);  // off at start
  MSGSOP("T", 5);      // ignored
  MSGGOP("s", ival);
  EXPECT_EQ(ival, 0);
  MSGSOP("s", -4);
  // "Switch" reads the value set through "s", since only the first letter is compared, in either
  // case.
  MSGGOP("Switch", ival);
  EXPECT_EQ(ival, -4);
  MSGGOP("", ival);
  EXPECT_EQ(ival, -4);
}

// Each case records a severity, puts one line and lets MSGSTU choose. For severity 2 and iopt 2,
// iopt is not above 2, so 4 + 100 is used: two stars and flush code 101. With iopt 3 plain 4 is
// used, and the code is 1.
TEST_F(MessageLibrary, EmissionByRecordedStatus) {
  struct Case {
    int32_t isev;
    int32_t iopt;
    bool shown;
    std::string first;  // first emitted line
    int32_t code;
  };
  // Start-up values: IWAR 2, IERR 4, MSTARU 2.
  const Case cases[] = {
      {2, 2, true, "   ** x", 101},   // IERR + 100: clamped to two stars, pop-up
      {2, 0, true, "   ** x", 101},
      {2, 3, true, "   ** x", 1},     // IERR: no pop-up
      {2, -1, false, "", 0},
      {1, 1, true, "   ** x", 101},   // IWAR + 100
      {1, 2, true, "   ** x", 1},
      {1, -1, false, "", 0},
      {0, 0, true, "      x", 100},   // severity 0 with pop-up
      {0, 5, true, "      x", 0},
      {0, 1, true, "      x", 0},
      {0, -1, false, "", 0},
      {9, 0, true, "      x", 100},   // any other severity as OK
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "severity " << c.isev << ", iopt " << c.iopt);
    // Drops the previous case's lines, since only_message expects exactly one message.
    calls.clear();
    MSGSTS("M", "R", 11, c.isev);
    MSGPUT("x");
    MSGSTU(c.iopt);
    if (c.shown) {
      Emitted e = only_message();
      EXPECT_EQ(e.lines, (Lines{c.first}));
      EXPECT_EQ(e.code, c.code);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(take_lines(), Lines{});  // shown or discarded, the buffer is empty
    expect_cleared();
  }
}

// With mstaru raised to 4, the error level 4 keeps its four stars and the pop-up flush code
// becomes 102, where the start-up value of 2 gives two stars and 101.
TEST_F(MessageLibrary, ErrorStatusWithWiderThresholdsReachesTheErrorClass) {
  int32_t nstars = 5, mstaru = 4;
  MESSAG(0, nstars, mstaru);
  MSGSTS("M", "R", 1, kStatusError);
  MSGPUT("failed");
  MSGSTU(2);
  Emitted e = only_message();
  EXPECT_EQ(e.lines, (Lines{" **** failed"}));
  EXPECT_EQ(e.code, 102);
}

// The fixture has already called MESSAG once; a second call after recording must not reset the
// number or the severity.
TEST_F(MessageLibrary, MessagLeavesTheStatusWord) {
  MSGSTS("M", "R", 5, kStatusWarning);
  int32_t nstars = 5, mstaru = 2;
  MESSAG(0, nstars, mstaru);
  int32_t istat = 0, isev = 0;
  MSGSTG(istat, isev);
  EXPECT_EQ(istat, 5);
  EXPECT_EQ(isev, 1);
}

TEST_F(MessageLibrary, InterfaceLayerRecordsErrorsThroughItsHook) {
  // No severity is passed here, yet the status reads back as an error, so the hook supplies it.
  ui::LuSetStatus("DATABUF", "BfBufGet", -3);
  int32_t istat = 0, isev = 0;
  MSGSTG(istat, isev);
  EXPECT_EQ(istat, -3);
  EXPECT_EQ(isev, kStatusError);
  std::string module, routine;
  MSGSTN(module, routine);
  EXPECT_EQ(module, padded("DATABUF", 40));
  EXPECT_EQ(routine, padded("BfBufGet", 40));
  // With tracing on, the recorded error leaves its trace line too.
  MSGSOP("S", 1);
  ui::LuSetStatus("DATABUF PROCESS", "PrTlkSend", -99);
  EXPECT_EQ(take_lines(), (Lines{"ERROR (status -99) set by PrTlkSend in DATABUF PROCESS"}));
}

}  // namespace
}  // namespace base
