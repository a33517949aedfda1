#include "numerics/libframe/libframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numerics/libframe/libframe_test_support.h"

namespace numerics {
namespace {

using test::NumericsTest;
using test::g_windups;
using Lines = std::vector<std::string>;

TEST(MachineConstants, SinglePrecisionTable) {
  const float fmin = std::numeric_limits<float>::min();
  // One unit above the smallest normal number; 2^127; 2^-24; 2^-23; two units
  // below the single-precision value nearest log10 2.
  const float log10_2 = static_cast<float>(std::log10(2.0));
  const float expected[5] = {std::nextafter(fmin, 1.0f), std::ldexp(1.0f, 127), std::ldexp(1.0f, -24),
                             std::ldexp(1.0f, -23), std::nextafter(std::nextafter(log10_2, 0.0f), 0.0f)};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SMCONS(i), expected[i - 1]);
  }
  EXPECT_NE(SMCONS(2), std::numeric_limits<float>::max());
}

TEST(MachineConstants, DoublePrecisionTable) {
  EXPECT_EQ(DMCONS(1), 2.225073859e-308);
  EXPECT_EQ(DMCONS(2), 1.797693134e+308);
  EXPECT_EQ(DMCONS(3), 1.110223024625157e-16);
  EXPECT_EQ(DMCONS(4), 2.220446049250314e-16);
  EXPECT_EQ(DMCONS(5), 0.3010299956639812);
  // The decimals lie one or two units above 2^-53 and 2^-52, not on them.
  const double e52 = std::numeric_limits<double>::epsilon();
  EXPECT_GT(DMCONS(4), e52);
  EXPECT_LE(DMCONS(4), std::nextafter(std::nextafter(e52, 1.0), 1.0));
  EXPECT_GT(DMCONS(3), e52 / 2);
  EXPECT_LE(DMCONS(3), std::nextafter(std::nextafter(e52 / 2, 1.0), 1.0));
}

TEST(MachineConstants, IntegerTable) {
  const int32_t expected[16] = {5, 6, 7, 6, 32, 4, 2, 31, std::numeric_limits<int32_t>::max(), 2, 24, -127, 127, 56,
                                -127, 127};
  for (int i = 1; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(IMCONS(i), expected[i - 1]);
  }
}

TEST_F(NumericsTest, IntegerConstantOutOfRangeStopsAfterWindup) {
  for (int32_t i : {0, 17, -1}) {
    SCOPED_TRACE(i);
    clearLines();
    g_windups = 0;
    EXPECT_EQ(stopCode([&] { (void)IMCONS(i); }), 1);
    EXPECT_EQ(windups_at_stop, 1);
    EXPECT_EQ(allLines(), Lines{"ERROR    1 IN I1MACH - I OUT OF BOUNDS"});
  }
}

TEST_F(NumericsTest, FatalReportIsIssuedThenWindsUpAndStopsNonZero) {
  const std::string msg = "DGAMMA  X SO BIG GAMMA OVERFLOWS";
  EXPECT_EQ(stopCode([&] { SETERR(msg, static_cast<int32_t>(msg.size()), 3, 2); }), kLibraryStopCode);
  EXPECT_NE(kLibraryStopCode, 0);
  EXPECT_EQ(windups_at_stop, 1);
  EXPECT_EQ(allLines(), Lines{"ERROR    3 IN DGAMMA  X SO BIG GAMMA OVERFLOWS"});
  EXPECT_EQ(libraryErrorState().current, 3);
  EXPECT_EQ(libraryErrorState().saved_number, 3);
}

TEST_F(NumericsTest, RecoverableReportReturnsAndLeavesTheErrorNumber) {
  const std::string msg = "DGAMMA  X SO SMALL GAMMA UNDERFLOWS";
  EXPECT_EQ(stopCode([&] { SETERR(msg, static_cast<int32_t>(msg.size()), 2, 1); }), -1);
  EXPECT_EQ(g_windups, 0);
  EXPECT_EQ(allLines(), Lines{"ERROR    2 IN DGAMMA  X SO SMALL GAMMA UNDERFLOWS"});
  EXPECT_EQ(ERSTAT(0, false), 2);
  // ERSTAT returns the old number and sets the new one; ERZERO clears it.
  EXPECT_EQ(ERSTAT(7, true), 2);
  EXPECT_EQ(ERSTAT(0, false), 7);
  ERZERO();
  EXPECT_EQ(ERSTAT(0, false), 0);
}

// Inside a trap neither kind of report is issued nor stops: the first
// error is kept, the caller returns, and the trap's end clears the number.
// An inner trap collects alone; the outer one takes errors again after it.
TEST_F(NumericsTest, TrappedReportsReturnSilentlyAndKeepTheFirst) {
  const std::string fatal = "DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED";
  const std::string soft = "DGAMIC  RESULT LT HALF PRECISION";
  {
    ErrorTrap outer;
    EXPECT_FALSE(outer.failed());
    EXPECT_EQ(stopCode([&] {
                {
                  ErrorTrap inner;
                  SETERR(soft, static_cast<int32_t>(soft.size()), 1, 1);
                  EXPECT_TRUE(inner.failed());
                  EXPECT_EQ(inner.first_error(), "ERROR    1 IN DGAMIC  RESULT LT HALF PRECISION");
                }
                EXPECT_FALSE(outer.failed());
                SETERR(fatal, static_cast<int32_t>(fatal.size()), 3, 2);
                SETERR(soft, static_cast<int32_t>(soft.size()), 1, 1);
              }),
              -1);
    EXPECT_TRUE(outer.failed());
    EXPECT_EQ(outer.first_error(), "ERROR    3 IN DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED");
  }
  EXPECT_EQ(g_windups, 0);
  EXPECT_TRUE(allLines().empty());
  EXPECT_EQ(ERSTAT(0, false), 0);
  // Without a trap the same report stops again.
  EXPECT_EQ(stopCode([&] { SETERR(fatal, static_cast<int32_t>(fatal.size()), 3, 2); }), kLibraryStopCode);
}

TEST_F(NumericsTest, MessagesAreCutTo72Characters) {
  std::string msg = "D9XXXX  ";
  while (msg.size() < 90) msg += static_cast<char>('A' + msg.size() % 26);
  SETERR(msg, static_cast<int32_t>(msg.size()), 12, 1);
  EXPECT_EQ(libraryErrorState().saved_message, msg.substr(0, 72));
  EXPECT_EQ(allLines(), Lines{"ERROR   12 IN " + msg.substr(0, 72)});
  // A shorter length given with the text cuts there.
  clearLines();
  SETERR(msg, 10, 5, 1);
  EXPECT_EQ(libraryErrorState().saved_message, msg.substr(0, 10));
}

TEST_F(NumericsTest, MisusesOfTheHandlerStop) {
  struct Case {
    const char* name;
    int32_t nmessg, nerr, iopt;
    Lines lines;
  };
  const std::string msg = "DCSEVL  X OUTSIDE (-1,+1)";
  const Case cases[] = {
      {"length", 0, 1, 1, {"ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE."}},
      {"nerr 0",
       static_cast<int32_t>(msg.size()),
       0,
       2,
       {"ERROR    2 IN SETERR - CANNOT HAVE NERR=0", "", "THE CURRENT ERROR MESSAGE FOLLOWS", "", "", "",
        "ERROR    0 IN " + msg}},
      {"iopt",
       static_cast<int32_t>(msg.size()),
       1,
       3,
       {"ERROR    4 IN SETERR - BAD VALUE FOR IOPT", "", "THE CURRENT ERROR MESSAGE FOLLOWS", "", "", "",
        "ERROR    1 IN " + msg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLines();
    ERZERO();
    g_windups = 0;
    EXPECT_EQ(stopCode([&] { SETERR(msg, c.nmessg, c.nerr, c.iopt); }), kLibraryStopCode);
    EXPECT_EQ(windups_at_stop, 1);
    EXPECT_EQ(allLines(), c.lines);
  }
}

TEST_F(NumericsTest, PrintingTheSavedErrorNeedsACurrentError) {
  ERMESG("QUAD    SOMETHING", 17, 9, true);
  ERPRNT();  // current number 0: nothing
  EXPECT_TRUE(allLines().empty());
  ERSTAT(9, true);
  ERPRNT();
  EXPECT_EQ(allLines(), Lines{"ERROR    9 IN QUAD    SOMETHING"});
}

TEST(Registration, RecordFields) {
  std::string p, s, v, i, r, d;
  VERSION_11(p, s, v, i, r, d);
  EXPECT_EQ(p.size(), 20u);
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(r.size(), 100u);
  EXPECT_EQ(p.substr(0, 6), "TIRSA ");
  EXPECT_EQ(s, std::string(255, ' '));
  EXPECT_EQ(v.substr(0, 7), "5.4-06 ");
  EXPECT_EQ(i, std::string(20, ' '));
  // dd-MMM-yyyy
  ASSERT_EQ(d.size(), 20u);
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[6], '-');
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(d[3])));
  EXPECT_EQ(d.substr(11), std::string(9, ' '));
}

}  // namespace
}  // namespace numerics
