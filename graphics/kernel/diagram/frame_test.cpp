#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::report;
using gk::testing::run;

namespace {

std::string line(const char* label, int32_t value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %s %10d\n", label, value);
  return buf;
}

std::string called_by(int32_t routine) { return line("* Called by   ", routine); }

}  // namespace

TEST(OptionMatch, KeywordsAreShortestAbbreviations) {
  struct Case {
    const char* list;
    int32_t count;
    const char* word;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"BOTLASFIRNONCEN", 5, "first", 3},  {"BOTLASFIRNONCEN", 5, "CENTRE", 5},
      {"BOTLASFIRNONCEN", 5, "X", 0},      {"BOTLASFIRNONCEN", 5, "B", 0},
      {"BOTLASFIRNONCEN", 5, "bot", 1},    {"BOTLASFIRNONCEN", 5, "BOTH", 1},
      {"BOTLASFIRNONCEN", 5, "BO", 0},     {"BOTLASFIRNONCEN", 5, "", 0},
      // Significant length ends at the first blank; the earlier keyword wins.
      {"P   PLO PAG ", 3, "PLOT", 1},      {"PLO PAG ", 2, "pa", 0},
      {"PLO PAG ", 2, "Page", 2},          {"PLO PAG ", 2, "PLO", 1},
      // A keyword that begins with a blank counts with its full width.
      {" AB", 1, " AB", 1},                {" AB", 1, " A", 0},
      // Only letters change case in the second pass.
      {"A-1", 1, "a-1", 1},                {"A-1", 1, "a_1", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gk::OPTMAT(c.list, c.count, c.word), c.expected) << c.list << " / " << c.word;
}

TEST(PackageFrame, UndefinedValue) {
  float v = 0;
  gk::UNDEF(v);
  EXPECT_EQ(v, 1.0e30f);
}

// A whole package call, with the package and kernel calls inside it, counts
// as one call.
TEST(PackageFrame, PackageCallCountsOnce) {
  const auto o = run([] {
    gk::MSIZE(-1.0f);  // call 1
    const std::vector<float> x = {1, 2, 3, 7};
    gk::DEFAXA(x, 4, 1);  // call 2, with nested package and kernel calls
    gk::DEFAX(0, 10, 2, 2);  // call 3
    gk::MSIZE(-1.0f);        // call 4
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(11, 2, 1, 198, 1, -1) + report(11, 2, 4, 198, 1, -1));
  EXPECT_EQ(gk::diagram::stack_depth(), 0);
}

// An error inside a nested package routine names the routine and its caller
// with the call number of the user's call.
TEST(PackageFrame, ReportNamesCallers) {
  const auto o = run([] {
    float v = 0;
    gk::UNDEF(v);  // call 1
    const std::vector<float> flat = {4, 4, 4};
    gk::DEFAXA(flat, 3, 1);  // call 2: flat data
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(11, 2, 2, 642, 1, 0) + called_by(670));
}

// Errors raised below a package routine list every package routine, the
// innermost first; a kernel error raised directly lists none.
TEST(PackageFrame, KernelErrorBelowPackageListsWholeStack) {
  const auto o = run([] {
    float v = 0;
    gk::UNDEF(v);
    gk::DGENTR(670);
    gk::DGENTR(642);
    gk::MSIZE(-1.0f);
    gk::DGEXIT();
    gk::DGEXIT();
    gk::MSIZE(-1.0f);
  });
  EXPECT_EQ(o.out, report(11, 2, 2, 198, 1, -1) + called_by(642) + called_by(670) +
                       report(11, 2, 3, 198, 1, -1));
}

TEST(PackageFrame, StackMisuseEndsTheProgram) {
  struct Case {
    int32_t entries;
    int32_t exits;
    int32_t value;
  };
  const std::vector<Case> cases = {{0, 1, 0}, {2, 3, 0}, {6, 0, 5}};  // the last leaves the stack full
  for (const Case& c : cases) {
    const auto o = run([&] {
      for (int i = 0; i < c.entries; ++i) gk::DGENTR(600 + i);
      for (int i = 0; i < c.exits; ++i) gk::DGEXIT();
    });
    EXPECT_EQ(o.stop, 1) << c.entries << "/" << c.exits;
    EXPECT_NE(o.out.find(line("**QELM ERROR   ", 16) + line("* SEVERITY     ", 3)), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(line("* VALUE        ", c.value)), std::string::npos) << o.out;
  }
}

// The kernel's reset starts the packages again with their defaults.
TEST(PackageFrame, ResetRestoresDefaults) {
  const auto o = run([] {
    gk::DEFPAG(0.2f, 0.4f, 3);
    gk::QELM();
    float v = 0;
    gk::UNDEF(v);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(gk::diagram::axis_scaling(3).pmin, 0.15f);
  EXPECT_EQ(gk::diagram::axis_scaling(3).pmax, 0.85f);
}

// The first 3-D call in a run that never used the diagram package sets the
// diagram defaults as well.
TEST(PackageFrame, ThreeDEntrySetsDiagramDefaults) {
  gk::M3ENTR(700);
  gk::DGEXIT();
  EXPECT_EQ(gk::diagram::axis_scaling(3).pmin, 0.15f);
  EXPECT_EQ(gk::diagram::data_matrix()[0], 1.0f);
  EXPECT_EQ(gk::diagram::data_matrix()[15], 1.0f);
}
