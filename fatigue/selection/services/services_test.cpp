// Record lookup by name in the model and root directories, and the
// two-line reports of failed reads.

#include <gtest/gtest.h>

#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "platform/sys/stop.h"

namespace {

using selection::KDCADR;

class SelectionServices : public selection::test::SelectionModel {};

// Each row drives one path of KDCADR: found in directory 2, found only in directory 1, hidden by
// its visibility field, or absent.
TEST_F(SelectionServices, FindsByKindAndDirectory) {
  model();
  // An SN curve of the root directory.
  {
    // The block ends this guard before the material is added, so directory 1 is current for the
    // curve only.
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    respdata::add_named(fid("SNC"), fid("SNC.NAM"), "MYCURVE", 16, st);
  }
  // A material that is present but not offered.
  const int32_t hidden = add("MAT", "MAT.NAM", "      55", 8);
  in_model([&] { respdata::put_int(fid("MAT"), hidden, fid("MAT.VIS"), 1); });
  app::DirectoryGuard keep;
  int32_t st = 0;
  // KDCADR starts from the current directory, so directory 2 is set once for the whole table of
  // cases.
  respdata::RSSDIR(2, st);
  const struct {
    const char* kind;
    const char* name;
    // The "TYP" rows search by element type number, not by name; their leading blanks are trimmed
    // before the number is parsed.
    int32_t dir, status;
  } cases[] = {{"MEM", "     101", 2, 0}, {"MEM", "     999", 2, -2}, {"MAT", "       2", 2, 0},
               {"SNC", "MYCURVE", 1, 0}, {"JNT", "    9999", 2, -2}, {"JNT", "    1001", 2, 0},
               {"MAT", "      55", 2, -1}, {"TYP", "      25", 2, 0}, {"TYP", "      99", 2, -2},
               {"SNC", "NOSUCHCURVE", 2, -2}};
  for (const auto& c : cases) {
    // No case expects -9, so an output that KDCADR leaves unset shows up as a failure.
    int32_t dir = -9, rec = -9, status = -9;
    KDCADR(c.kind, c.name, dir, rec, status);
    EXPECT_EQ(status, c.status) << c.kind << " " << c.name;
    // For -2 the directory and record are not compared; the dir value in those rows is only a
    // filler.
    if (c.status != -2) {
      EXPECT_EQ(dir, c.dir) << c.kind << " " << c.name;
      EXPECT_GT(rec, 0) << c.kind;
    }
    // Checked for failed lookups too, as they may also have switched to directory 1.
    EXPECT_EQ(current(), 2) << "directory restored after " << c.kind;
  }
}

TEST_F(SelectionServices, UnknownKindStopsAsProgrammingError) {
  model();
  int32_t dir = 0, rec = 0, status = 0;
  // The stop arrives as an exception, which lets the test go on and look for the message.
  EXPECT_THROW(KDCADR("XYZ", "A", dir, rec, status), platform::sys::StopRequested);
  EXPECT_TRUE(saw("Programming error. Sorry!"));
}

TEST_F(SelectionServices, ExchangeErrorReports) {
  model();
  const struct {
    const char* routine;
    int32_t status;
    const char* first;
    const char* second;
  } cases[] = {
      {"GRES73", 7306, "WARNING FROM GRES73 CALLED BY KDSVOL, Id = GELMNT1:", "Record is empty or not established"},
      {"XSGREA", -3, "ERROR MESSAGE FROM XSGREA CALLED BY KDSVOL, Id = GELMNT1:",
       "The string holding value of Id is too short. The value is truncated"},
      {"GNRC73", -7324, "ERROR MESSAGE FROM GNRC73 CALLED BY KDSVOL, Id = GELMNT1:", "Error reaqding pointer table"},
      {"XSGTXT", 1, "ERROR MESSAGE FROM XSGTXT CALLED BY KDSVOL, Id = GELMNT1:", "The Id value is undefined"},
  };
  for (const auto& c : cases) {
    lines.clear();
    selection::KDXSER(c.routine, "KDSVOL", "GELMNT1", c.status);
    // A fatal check, because the indexing below needs both lines.
    ASSERT_GE(lines.size(), 2u) << c.routine;
    EXPECT_NE(lines[0].find(c.first), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(c.second), std::string::npos) << lines[1];
  }
}

}  // namespace
