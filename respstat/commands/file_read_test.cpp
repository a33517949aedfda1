// FILE READ on generated results interface files: bodies into directories
// of their own, the refusals made before any directory, scatter diagrams.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "iface/toolkit/toolkit.h"
#include "platform/sys/clock.h"
#include "respdata/access/access_test_support.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "respstat/commands/commands.h"
#include "ui/menu/protocol.h"
#include "respstat/commands/data_set_test_support.h"
#include "respstat/commands/hydro_file_test_support.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tools/iface_gen.h"
#include "ui/core/exchange.h"
#include "base/util/tmpdir_test_support.h"

namespace respstat {
namespace {

using iface_gen::Card;
using iface_gen::counted;

using testing_support::bodyFile;

class FileRead : public respdata::testing_support::ResponseDatabaseTest {
 protected:
  base::testing_support::ScopedTmpdir tmpdir;  // given back when the case ends
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    tmpdir.set(dir.string());
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11};
    const int32_t mdu[3] = {12, 13, 14};
    iface::KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
    ASSERT_EQ(st, 0);
    RSINCD(30, st);
    ASSERT_EQ(st, 0);
    respdata::create_common_data_set(st);
    ASSERT_EQ(st, 0);
  }
  int32_t readFile(const std::string& name, const std::vector<Card>& cards) {
    EXPECT_TRUE(iface_gen::writeKvf(path(name + ".KVF"), cards));
    int32_t st = 0;
    ui::XSPTXT("Format", "KVF", st);
    ui::XSPTXT("Prefix", dir.string() + "/", st);
    ui::XSPTXT("Name", name, st);
    std::string act = "Fil+Rea+Acc";
    int32_t status = -1;
    PCREAD(act, status);
    return status;
  }
  std::string path(const std::string& f) const { return (dir / f).string(); }
  static std::vector<std::string> dataSets() {
    int32_t st = 0, keep = 1;
    respdata::RSGDIR(keep);
    respdata::RSSDIR(1, st);
    std::vector<std::string> names(20, std::string(16, ' '));
    int32_t n = 0;
    RSLNAM("SUP.NAM", "", 20, n, names);
    respdata::RSSDIR(keep, st);
    names.resize(static_cast<std::size_t>(n));
    for (std::string& s : names)
      while (!s.empty() && s.back() == ' ') s.pop_back();
    std::sort(names.begin(), names.end());
    return names;
  }
  static int32_t setting(std::string_view key) {
    int32_t v = -9;
    tabledb::DAGEIC(key, v);
    return v;
  }
};

TEST_F(FileRead, ThreeBodiesIntoAFreshDatabase) {
  ASSERT_EQ(readFile("three", bodyFile(3)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"BODY1", "BODY2", "BODY3", "COMMON"}));
  EXPECT_EQ(setting("MULTIPLE BODY"), 1);
  EXPECT_EQ(current_dir(), 4);
  EXPECT_TRUE(saw("Transferring matrices for coupled bodies"));
  EXPECT_TRUE(saw("Current body is now: BODY3"));
  std::string body(72, ' ');
  tabledb::DAGETC("BODY NAME", body);
  EXPECT_EQ(body.substr(0, 6), "BODY3 ");
  float g = 0;
  tabledb::DAGERC("GRAVITY", g);
  EXPECT_FLOAT_EQ(g, 9.5f);
  // A second multiple-body solution is refused, and so is a single body.
  lines.clear();
  EXPECT_EQ(readFile("more", bodyFile(1)), 1);
  EXPECT_TRUE(saw("The VINTRAMO data base may only contain one multiple body"));
  EXPECT_EQ(dataSets().size(), 4u);
  // The refusal adds nothing: the last body read stays current.
  EXPECT_EQ(current_dir(), 4);
}

// The data-set row of a body carries the day of the read as the date
// text of the base services.
TEST_F(FileRead, TheDataSetRowCarriesTodaysDate) {
  const auto previous = platform::sys::set_local_time_source([] {
    platform::sys::DateTime t;
    t.year = 2031;
    t.month = 3;
    t.day = 5;
    return t;
  });
  const int32_t status = readFile("dated", bodyFile(1));
  platform::sys::set_local_time_source(previous);
  ASSERT_EQ(status, 0);
  int32_t st = 0, tab = 0, fnam = 0, fdat = 0, kind = 0;
  respdata::RSSDIR(1, st);
  tabledb::DSNMID("SUP.NAM", tab, fnam, kind, st);
  ASSERT_EQ(st, 0);
  tabledb::DSNMID("SUP.DAT", tab, fdat, kind, st);
  ASSERT_EQ(st, 0);
  int32_t rank = 0, rec = -1;
  tabledb::DSFNDC(tab, fnam, "BODY1           ", rank, rec);
  ASSERT_GT(rec, 0);
  std::string date(72, ' ');
  int32_t nchar = 72;
  tabledb::DSXC(tabledb::JGET, tab, rec, fdat, date, nchar);
  EXPECT_EQ(date.substr(0, 11), "05-MAR-2031");
}

// Each ordered pair of the three bodies gets its coupling matrices in
// directory 1, under the pair of the bodies' places in the file.
TEST_F(FileRead, SixCouplingTransfersOfThreeBodies) {
  ASSERT_EQ(readFile("coupled", testing_support::fullBodyFile(3)), 0);
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  std::vector<std::string> names(20, std::string(8, ' '));
  int32_t n = 0;
  RSLNAM("MAC.NAM", "", 20, n, names);
  names.resize(static_cast<std::size_t>(std::max(n, 0)));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ADD 1. 2", "ADD 1. 3", "ADD 2. 1", "ADD 2. 3", "ADD 3. 1", "ADD 3. 2"}));
  // The file's coupling of bodies b1 and b2 has the diagonal 10 b1 + b2.
  for (int32_t b1 = 1; b1 <= 3; ++b1)
    for (int32_t b2 = 1; b2 <= 3; ++b2) {
      if (b1 == b2) continue;
      for (float f : {0.5f, 1.0f}) {
        std::vector<float> m(36);
        int32_t nrow = 6, ncol = 6;
        respdata::RSGMAT(respdata::pair_code(b1, b2), "ADD", f, nrow, ncol, m, st);
        ASSERT_EQ(st, 0) << b1 << b2 << " " << f;
        EXPECT_EQ(m[0], static_cast<float>(10 * b1 + b2)) << b1 << b2 << " " << f;
        EXPECT_EQ(m[35], static_cast<float>(10 * b1 + b2)) << b1 << b2 << " " << f;
      }
    }
}

// At most ten data sets, the common one included: a body file that would
// pass ten is refused before any directory, and so is any body once ten are
// present.
TEST_F(FileRead, DataSetsPastTenRefused) {
  for (int i = 2; i <= 9; ++i) ASSERT_EQ(readFile("single" + std::to_string(i), bodyFile(1)), 0) << i;
  struct Case {
    const char* name;
    int bodies;
    std::size_t present;
  };
  const Case cases[] = {{"pair", 2, 9}, {"tenth", 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.present == 10) {
      ASSERT_EQ(readFile("last", bodyFile(1)), 0);
    }
    ASSERT_EQ(dataSets().size(), c.present);
    lines.clear();
    EXPECT_EQ(readFile(c.name, bodyFile(c.bodies)), 1);
    EXPECT_TRUE(saw("Number of bodies or data sets stored in the same data base"));
    EXPECT_FALSE(saw("Transferring data for body"));
    EXPECT_EQ(dataSets().size(), c.present);
    EXPECT_EQ(setting("MULTIPLE BODY"), 0);
  }
}

TEST_F(FileRead, SingleBodiesThenTwoBodiesRefused) {
  // Without "TDBODNAM": BODY and the number of data sets before it.
  ASSERT_EQ(readFile("one", bodyFile(1)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"BODY1", "COMMON"}));
  ASSERT_EQ(readFile("two", bodyFile(1)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"BODY1", "BODY2", "COMMON"}));
  EXPECT_EQ(current_dir(), 3);
  EXPECT_EQ(setting("MULTIPLE BODY"), 0);
  lines.clear();
  EXPECT_EQ(readFile("pair", bodyFile(2)), 1);
  EXPECT_TRUE(saw("It is not allowed to store a multiple body solution"));
  EXPECT_EQ(dataSets().size(), 3u);
  // Neither the refusal nor a file that cannot be opened takes the current
  // body from the commands that follow.
  EXPECT_EQ(current_dir(), 3);
  lines.clear();
  int32_t st = 0;
  ui::XSPTXT("Format", "KVF", st);
  ui::XSPTXT("Prefix", dir.string() + "/", st);
  ui::XSPTXT("Name", "MISSING", st);
  std::string act = "Fil+Rea+Acc";
  int32_t status = 0;
  PCREAD(act, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(saw("Cannot open Result Interface File"));
  EXPECT_EQ(dataSets().size(), 3u);
  EXPECT_EQ(current_dir(), 3);
}

// Bodies named by "TDBODNAM" cards keep their names, in upper case.
TEST_F(FileRead, NamedBodiesFromAFormattedFile) {
  ASSERT_EQ(readFile("named", bodyFile(2, true)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON", "HULL1", "HULL2"}));
  EXPECT_TRUE(saw("Transferring data for body HULL1"));
  EXPECT_TRUE(saw("Current body is now: HULL2"));
  EXPECT_FALSE(saw("Transferring data for body BODY"));
}

// CHANGE of a body matrix in a database of two named bodies: the body
// chosen is offered first, the element changed in its own directory while
// the other body stays current.
TEST_F(FileRead, MatrixOfTheBodyChosenIsChanged) {
  ASSERT_EQ(readFile("named", bodyFile(2, true)), 0);
  ASSERT_EQ(setting("MULTIPLE BODY"), 1);
  int32_t st = 0, here = 0;
  respdata::RSGDIR(here);
  std::vector<float> m(36, 1.0f);
  respdata::RSSDIR(2, st);
  testing_support::storeMatrix("BODYMASS", m, 0.0f);
  respdata::RSSDIR(here, st);
  auto call = [](std::string act) {
    int32_t status = -9;
    PCCHAF(act, status);
    return status;
  };
  ASSERT_EQ(call("Cha+Mat+Upd"), 0);
  EXPECT_EQ(ui::LuValidateGet("Body"), -1);
  std::string body(16, ' ');
  ui::XSGTXT("Body", body, st);
  EXPECT_EQ(body.substr(0, 6), "HULL1 ");
  ui::XSPTXT("Body", "HULL1", st);
  ui::XSPALT("MatTyp", "Body Matrix", st);
  ui::XSPINT("BElem", 35, st);
  ui::XSPREA("BVal", 9.0f, st);
  ASSERT_EQ(call("Cha+Mat+Acc"), 0);
  int32_t now = 0;
  respdata::RSGDIR(now);
  EXPECT_EQ(now, here);
  respdata::RSSDIR(2, st);
  int32_t nrow = 6, ncol = 6;
  respdata::RSGMAT("BODYMASS", "BODYMASS", 0.0f, nrow, ncol, m, st);
  ASSERT_EQ(st, 0);
  for (std::size_t k = 0; k < 36; ++k) EXPECT_EQ(m[k], k == 2 + 6 * 4 ? 9.0f : 1.0f) << k;
}

// Refusals found before any directory is made: the database keeps only its common area.
TEST_F(FileRead, RefusedBeforeAnyDirectory) {
  struct Case {
    const char* name;
    std::vector<Card> cards;
    const char* message;
  };
  const Case cases[] = {
      {"eleven", bodyFile(11), "The file holds more than 10 bodies"},
      {"triplets", bodyFile(2, false, true, 3), "triplets, more than its words hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    EXPECT_EQ(readFile(c.name, c.cards), 1);
    EXPECT_TRUE(saw(c.message));
    EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON"}));
    EXPECT_EQ(setting("MULTIPLE BODY"), 0);
  }
}

// A superelement in directory 2 with its results in 3: the body that would
// take directory 3 is refused before anything is written there.
TEST_F(FileRead, DirectoryHeldByASuperelementRefused) {
  for (int32_t d : {2, 3}) {
    new_dir(20, d, 1 << 20, 20, 40);
    end_definitions(20, d);
  }
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  ASSERT_EQ(st, 0);
  respdata::FCPSUP("SE1", 1, 1, "superelement", 1, 2, " ", 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(readFile("one", bodyFile(1)), 1);
  EXPECT_TRUE(saw("Directory 3 of the data base holds other data already"));
  EXPECT_FALSE(saw("Transferring data for body"));
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON", "SE1"}));
}

// A body whose transfer fails gives its new directory back: the database
// takes the next file's body into that directory.
TEST_F(FileRead, AFailedBodyGivesItsDirectoryBack) {
  std::vector<Card> broken = bodyFile(1);
  broken.insert(broken.end() - 1, counted("W1MATRIX", {1, 1, 1, 1, 0, 11}));  // too short to read
  lines.clear();
  EXPECT_EQ(readFile("broken", broken), 1);
  EXPECT_TRUE(saw("Transferring data for body BODY1"));
  EXPECT_FALSE(saw("Transfer of body data completed"));
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON"}));
  EXPECT_EQ(current_dir(), 1);
  lines.clear();
  ASSERT_EQ(readFile("good", bodyFile(1)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"BODY1", "COMMON"}));
  EXPECT_EQ(current_dir(), 2);
}

// A body takes a data-set name of its own: a name the database holds
// already, "COMMON" among them, or one the file gives twice, is refused
// before any directory is made.
TEST_F(FileRead, ABodyNamedAsADataSetIsRefused) {
  ASSERT_EQ(readFile("named", bodyFile(1, true)), 0);
  ASSERT_EQ(dataSets(), (std::vector<std::string>{"COMMON", "HULL1"}));
  std::vector<Card> common = bodyFile(1, true);
  for (Card& c : common)
    if (c.name == "TDBODNAM") c.lines[0] = "common";
  struct Case {
    const char* name;
    std::vector<Card> cards;
    const char* message;
  };
  const Case cases[] = {
      {"again", bodyFile(1, true), "The data base holds a data set named HULL1"},
      {"common", common, "The data base holds a data set named COMMON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    EXPECT_EQ(readFile(c.name, c.cards), 1);
    EXPECT_TRUE(saw(c.message)) << testing::PrintToString(lines);
    EXPECT_FALSE(saw("Transferring data for body"));
    EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON", "HULL1"}));
    EXPECT_EQ(current_dir(), 2);
  }
}

TEST_F(FileRead, TwoBodiesOfOneNameAreRefused) {
  std::vector<Card> twins = bodyFile(2, true);
  for (Card& c : twins)
    if (c.name == "TDBODNAM") c.lines[0] = "twin";
  EXPECT_EQ(readFile("twins", twins), 1);
  EXPECT_TRUE(saw("The data base holds a data set named TWIN"));
  EXPECT_FALSE(saw("Transferring data for body"));
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON"}));
  EXPECT_EQ(setting("MULTIPLE BODY"), 0);
}

TEST_F(FileRead, NoBodyConnectionsReadsNoBody) {
  ASSERT_EQ(readFile("none", bodyFile(1, false, false)), 0);
  EXPECT_EQ(dataSets(), (std::vector<std::string>{"COMMON"}));
  EXPECT_FALSE(saw("Transferring data for body"));
  EXPECT_TRUE(saw("(WBODCON card) and no scatter diagram (WSCATTER card) of hydrodynamic results:"));
  EXPECT_TRUE(saw("nothing was read."));
}

}  // namespace
}  // namespace respstat
