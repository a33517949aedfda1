// The default settings of a new model database: the installed settings
// against the table of defaults, a second installation, the devices.

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tabledb/settings/settings_test_support.h"

namespace tabledb {
namespace {

using testing_support::DictionaryTest;
using testing_support::field;

// Key, type, initial value and reset flag of every setting a new database
// gets, for the arguments the tests pass.
const char* const kExpected = R"(
COMPANY NAME|T||0
DISP COLOUR|I|1|0
DISP DESTINA|I|1|1
DISP WI LEFT|I|60|0
DISP WI RIGH|I|120|0
DISP WI BOTT|I|40|0
DISP WI TOP|I|100|0
DISP DEVICE|I|72|0
DISPLAY ACTION|T||0
DISPLAY GRAPHNAM|T|GRAPH COMMON|0
DISPLAY ORIGIN|T||0
DRAW EYE X|R|0.6|0
DRAW EYE Y|R|-1|0
DRAW EYE Z|R|0.5|0
DRAW CHARACT|I|1|0
DRAW FONT|I|0|0
DRAW FONT SZ|I|2|0
DRAW FONT MM|R|2|0
DRAW FONT FA|R|1|0
DRAW FRAME|I|0|0
DRAW GRID|I|1|0
FIL DBS UNIT|I|33|0
FIL DMP UNIT|I|7|0
FIL JNL EXT|T|.jnl|0
FIL JNL UNIT|I|9|0
FIL PLO PRFX|T|/work/p/|0
FIL PLO NAME|T|model|0
FIL PRT PRFX|T|/work/p/|0
FIL PRT NAME|T|model|0
FIL PRT STAT|I|0|1
FIL PRT UNIT|I|4|0
FIL PRT EXT|T|.lis|0
FIL RIF PRFX|T|/work/p/|0
FIL RIF NAME|T|R1|0
FIL RIF EXT|T|.kvn|0
FIL THD FRST|I|0|0
FIL THD PRFX|T|/work/p/|0
FIL THD NAME|T|model|0
FIL THD EXT1|T|KVN Direct Access|0
FIL THD EXT2|T|XML Formatted|0
GRA BAR 3D-O|I|1|0
GRA BAR ABSC|I|1|0
GRA BAR ANNO|I|1|0
GRA BAR FILL|I|-1|0
GRA BAR WIDT|D|0.8|0
GRA BAR WIDT|R|0.8|0
GRA HIS COLU|I|20|0
GRA HIS FILL|I|0|0
GRA LIN L-TY|A|-1 x20|0
GRA LIN MARK|I|1|0
GRA LIN M-SI|D|2|0
GRA LIN M-SI|R|2|0
GRA LIN M-TY|A|-1 x20|0
GRA PIE FILL|I|0|0
GRA PIE EXPL|I|1|0
GRA PIE SEGM|T||0
GRA PIE SEGM|I|0|0
GRA PIE LAB VIS|I|2|0
GRA PIE LAB ORI|I|1|0
GRA PIE LAB VAL|I|2|0
GRA PIE LAB POS|I|2|0
GRA X DEC-FO|I|0|0
GRA X FIX/FR|I|0|0
GRA X LOGLIN|I|1|0
GRA X MIN|D|0|0
GRA X MIN|R|0|0
GRA X MAX|D|1|0
GRA X MAX|R|1|0
GRA X TITLE|I|1|0
GRA X TITLE|T||0
GRA Y DEC-FO|I|0|0
GRA Y FIX/FR|I|0|0
GRA Y LOGLIN|I|1|0
GRA Y MIN|D|0|0
GRA Y MIN|R|0|0
GRA Y MAX|D|1|0
GRA Y MAX|R|1|0
GRA Y TITLE|I|1|0
GRA Y TITLE|T||0
GRA Z DEC-FO|I|0|0
GRA Z FIX/FR|I|0|0
GRA Z LOGLIN|I|1|0
GRA Z MIN|D|0|0
GRA Z MIN|R|0|0
GRA Z MAX|D|1|0
GRA Z MAX|R|1|0
GRA Z TITLE|I|1|0
GRA Z TITLE|T||0
PLOT COLOUR|I|0|0
PLOT DEVICE|I|5|0
PLOT PAGE-SI|I|4|0
PLOT ORIENT|I|2|0
PRINT DEC-FO|I|1|0
PRINT DESTIN|I|1|1
PRINT ORIENT|I|2|0
PRINT SCR-HE|I|24|1
PRINT PAG-HE|I|60|1
PROGRAM NAME|T|KELDAR|0
SYSTEM NAME|T|ORVEL|0
VERSION DATE|T|31-DEC-2026|0
VERSION ID|T|1.0-01|0
TITLE PROG 1|T||1
TITLE PROG 2|T||1
TITLE PROG 3|T||1
TITLE PROG 4|T||1
TITLE USER 1|T||0
TITLE USER 2|T||0
TITLE USER 3|T||0
TITLE USER 4|T||0
VLD SET CMPNAM|I|0|0
VLD SET DISPLAY|I|0|0
VLD SET DRAWING|I|0|0
VLD SET GRA BAR|I|0|0
VLD SET GRA HIS|I|0|0
VLD SET GRA LIN|I|0|0
VLD SET GRA PIE|I|0|0
VLD SET GRA X|I|0|0
VLD SET GRA Y|I|0|0
VLD SET GRA Z|I|0|0
VLD SET GRAPH|I|0|0
VLD SET PLOT|I|0|0
VLD SET PRINT|I|0|0
VLD SET TITLE|I|0|0
)";

// The raw string begins with a line break, so its first line is empty and is skipped. The rows are
// sorted because dictionary() sorts too: the comparison then depends neither on installation order
// nor on the order in which records are stored.
std::vector<std::string> expected() {
  std::vector<std::string> out;
  std::istringstream in(kExpected);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  std::sort(out.begin(), out.end());
  return out;
}

// Strips trailing blanks only, which undoes the blank padding of fixed-width keys and texts;
// blanks inside a key such as "DISP WI LEFT" stay.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// %g keeps six significant digits, so the float and the double 0.8 both print as "0.8", although
// their binary values differ, and -1 prints without decimals. The rows of kExpected are written in
// this form.
std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Every setting of the dictionary as "key|type|value|reset"; with `initial`
// the initial value, else the current one (arrays have only the latter).
std::vector<std::string> dictionary(bool initial = false) {
  std::vector<std::string> out;
  // The two arrays run in parallel: value tables at 0 to 3, array tables from 4 on, which the
  // tests on k below rely on. A key may occur in several tables, as "GRA X MIN" does under D and
  // R, so the type letter is needed to tell such rows apart.
  const char* const tables[] = {"DIC", "DRC", "DDC", "DCC", "DIA", "DRA", "DDA", "DCA"};
  const char types[] = {'I', 'R', 'D', 'T', 'A', 'a', 'd', 't'};
  for (int k = 0; k < 8; ++k) {
    const std::string t = tables[k];
    const int32_t tab = field(t);
    const int32_t width = k < 4 ? 16 : 24;
    int32_t a = JNOADR;
    // The walk starts from JNOADR, which asks for the first record, and ends when JNOADR comes
    // back.
    for (DSADAD(tab, JALLNX, a); a != JNOADR; DSADAD(tab, JALLNX, a)) {
      std::string key(static_cast<size_t>(width), ' ');
      int32_t n = width;
      DSXC(JGET, tab, a, field(t + ".KEY"), key, n);
      std::string value;
      // Stays 0 for arrays, which have no reset field; their rows therefore end in "|0".
      int32_t res = 0;
      if (k < 4) {
        const int32_t f = field(t + (initial ? ".DEF" : ".CUR"));
        DSXI(JGET, tab, a, field(t + ".RES"), res);
        if (k == 0) {
          int32_t v = 0;
          DSXI(JGET, tab, a, f, v);
          value = std::to_string(v);
        } else if (k == 1) {
          float v = 0;
          DSXR(JGET, tab, a, f, v);
          value = number(v);
        } else if (k == 2) {
          double v = 0;
          DSXD(JGET, tab, a, f, v);
          value = number(v);
        } else {
          // Filled with '?' so that a read which left part of the buffer alone would show up in
          // the compared value.
          std::string v(80, '?');
          int32_t nc = 80;
          DSXC(JGET, tab, a, f, v, nc);
          EXPECT_EQ(v.size(), 80u);
          value = trimmed(v);
        }
      } else {
        std::vector<int32_t> v(64);
        // A cnt of 0 on entry asks for everything from position 1 on; on return it holds the
        // number of elements delivered, at most 64 here.
        int32_t cnt = 0, st = 0;
        DAGEIA(trimmed(key), 64, 1, cnt, v, st);
        v.resize(static_cast<size_t>(cnt));
        // Equal elements are shortened to value and count: twenty times -1 becomes "-1 x20". Mixed
        // arrays are listed in full, so one changed element gives "-1,-1,4,-1," and so on. The
        // check for an empty array must come first, since v[0] is read after it.
        if (!v.empty() && std::count(v.begin(), v.end(), v[0]) == cnt)
          value = std::to_string(v[0]) + " x" + std::to_string(cnt);
        else
          for (int32_t x : v) value += std::to_string(x) + ",";
      }
      out.push_back(trimmed(key) + "|" + types[k] + "|" + value + "|" + std::to_string(res));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Answers the three questions the installation may put to the device service and counts the calls.
// Device name: status 1 for code 72 while preferred_usable is set, else -3. Default devices:
// status 0 with the code, or -2 with code 0 if the configured one is not positive. Other modes get
// -99.
struct FakeDevices {
  bool preferred_usable = true;
  int32_t display_default = 12, hardcopy_default = 5;
  int asked = 0;
  void install() {
    // The lambda holds a pointer to this object, so members changed after install() affect the
    // next answer, which the test of the second installation uses. It also means the object must
    // outlive the installed service.
    set_device_service([this](std::string_view mode, std::span<std::string> names, std::span<int32_t> codes,
                              int32_t, int32_t& count, int32_t& status) {
      ++asked;
      count = 0;
      if (mode == "DEVICE-NAME") {
        status = codes[0] == 72 && preferred_usable ? 1 : -3;
        names[0] = status > 0 ? "SCREEN 72" : "UNKNOWN";
      } else if (mode == "DISPLAY-DEFAULT" || mode == "HARDCOPY-DEFAULT") {
        const int32_t code = mode == "DISPLAY-DEFAULT" ? display_default : hardcopy_default;
        status = code > 0 ? 0 : -2;
        codes[0] = code > 0 ? code : 0;
      } else {
        status = -99;
      }
    });
  }
};

class DefaultsTest : public DictionaryTest {
 protected:
  FakeDevices devices;
  // The device service captures this fixture's fake: a later test must
  // not reach it.
  void TearDown() override {
    set_device_service(nullptr);
    DictionaryTest::TearDown();
  }
  // The default arguments are the ones behind the rows of kExpected: "/work/p/" and "model" appear
  // in the FIL rows, 33 as FIL DBS UNIT. st starts at 99 so that a status never written cannot
  // pass for success.
  int32_t install(const char* prefix = "/work/p/", const char* name = "model", int32_t unit = 33) {
    int32_t st = 99;
    DAINCD(prefix, name, "KELDAR", "1.0-01", "31-DEC-2026", unit, st);
    return st;
  }
};

TEST_F(DefaultsTest, NewDatabaseHoldsTheTableOfDefaults) {
  devices.install();
  ASSERT_EQ(install(), 0);
  const std::vector<std::string> want = expected();
  EXPECT_EQ(want.size(), 123u);  // 121 values and 2 arrays
  EXPECT_EQ(dictionary(), want);
  // A new setting starts with its current value equal to its initial one.
  std::vector<std::string> values;
  // Only the value tables are really compared here; for arrays both calls read the same elements.
  for (const std::string& l : dictionary()) values.push_back(l);
  std::vector<std::string> initial = dictionary(true);
  EXPECT_EQ(initial, values);
  // Texts are stored blank-padded to 80 characters.
  std::string t(100, '?');
  // The length of t on entry decides the length of the result: the 80 stored characters are
  // extended to 100, that is 8 for the prefix and 92 blanks.
  ASSERT_TRUE(DAGETC("FIL PLO PRFX", t));
  EXPECT_EQ(t, "/work/p/" + std::string(92, ' '));
}

TEST_F(DefaultsTest, SecondInstallationChangesNothing) {
  devices.install();
  ASSERT_EQ(install(), 0);
  // One setting each of the integer, text, double and integer array tables is moved away from its
  // default, so a second installation that wrote again would be noticed. The double GRA X MAX
  // becomes 7.5 while the real setting with the same key keeps 1.
  ASSERT_TRUE(DACHIC("DISP COLOUR", 0));
  ASSERT_TRUE(DACHTC("FIL PLO NAME", "changed"));
  ASSERT_TRUE(DACHDC("GRA X MAX", 7.5));
  int32_t st = 0;
  // Replaces the third of twenty elements in place; the array keeps its length.
  DACHIA("GRA LIN M-TY", 1, std::vector<int32_t>{4}, 3, st);
  const std::vector<std::string> before = dictionary();
  // Initial values are compared separately, since a rewritten initial value would not show among
  // the current ones.
  const std::vector<std::string> before_initial = dictionary(true);
  const int asked = devices.asked;
  // The fake now gives different answers, and the call below passes another prefix, name and unit:
  // whatever was taken over from them would alter the snapshots.
  devices.display_default = 40;
  devices.preferred_usable = false;
  ASSERT_EQ(install("/other/", "second", 44), 0);
  EXPECT_EQ(dictionary(), before);
  EXPECT_EQ(dictionary(true), before_initial);
  // The devices are not asked for settings that exist.
  EXPECT_EQ(devices.asked, asked);
}

// One row of the parameterised test: the state of the device service, then the two device codes
// expected in the settings.
struct DeviceCase {
  const char* name;
  bool service, preferred_usable;
  int32_t display_default, hardcopy_default;
  int32_t disp_device, plot_device;
};

// Found by GoogleTest through the argument's namespace; failures then show the case name instead
// of the raw bytes of the struct.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DefaultDevices : public DefaultsTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DefaultDevices, FromTheDrawingLibrary) {
  const DeviceCase c = GetParam();
  // In a case without a service the fake is never installed, and the row's other device inputs go
  // unused.
  if (c.service) {
    devices.preferred_usable = c.preferred_usable;
    devices.display_default = c.display_default;
    devices.hardcopy_default = c.hardcopy_default;
    devices.install();
  }
  ASSERT_EQ(install(), 0);
  // -1 differs from the expected codes, 0 included, so a value that was not fetched cannot pass.
  int32_t disp = -1, plot = -1;
  EXPECT_TRUE(DAGEIC("DISP DEVICE", disp));
  EXPECT_TRUE(DAGEIC("PLOT DEVICE", plot));
  EXPECT_EQ(disp, c.disp_device);
  EXPECT_EQ(plot, c.plot_device);
}

// The rows go from best to worst: 72 is usable and taken; 72 is refused and the display default 12
// is used; both defaults are 0, which the fake answers with -2, and the settings become 0; no
// service at all gives 0 as well. The lambda makes the case name part of the test name.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultDevices,
                         ::testing::Values(DeviceCase{"Preferred", true, true, 12, 5, 72, 5},
                                           DeviceCase{"DefaultDisplay", true, false, 12, 5, 12, 5},
                                           DeviceCase{"NoDefaults", true, false, 0, 0, 0, 0},
                                           DeviceCase{"NoDrawingLibrary", false, false, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultsTest, ExistingDeviceSettingIsNotAskedFor) {
  devices.install();
  int32_t st = 0;
  // Creates the setting before the installation, which must then keep the 3 instead of choosing a
  // device.
  DAINIC("DISP DEVICE", 3, " ", st);
  ASSERT_EQ(install(), 0);
  int32_t disp = 0;
  EXPECT_TRUE(DAGEIC("DISP DEVICE", disp));
  EXPECT_EQ(disp, 3);
  EXPECT_EQ(devices.asked, 1);  // the hardcopy default only
}

// Runs the installation without a dictionary directory. The flag has to be set before the
// inherited SetUp runs, because that is where the directory is prepared.
class DefaultsNotInstalled : public DefaultsTest {
 protected:
  void SetUp() override {
    install_directory = false;
    DefaultsTest::SetUp();
  }
};

TEST_F(DefaultsNotInstalled, FirstFailingInstallStops) {
  EXPECT_EQ(install(), kErrNoDictionary);
  // The records are counted directly, as the DAGE calls need the dictionary directory. The text
  // table is a good witness: COMPANY NAME, the first row of kExpected, is a text.
  int32_t n = 0;
  DSNREC(field("DCC"), n);
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace tabledb

namespace tabledb {
namespace {

// A directory too small for all the defaults: the first install that
// cannot create its record ends the installation with its status.
class DefaultsInASmallDirectory : public testing_support::DsTest {
 protected:
  // Builds the dictionary by hand on the plain DsTest fixture. The order matters: the tables are
  // defined between the creation of the directory and the end of the definitions, and only then is
  // the directory installed as the dictionary.
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "small.db");
    new_dir(20, 1, 4096);
    int32_t st = 0;
    DADADM(st);
    DADCTB(st);
    end_definitions(20, 1);
    int32_t one = 1;
    DASDIR("INSTALL", one);
  }
};

TEST_F(DefaultsInASmallDirectory, FirstFailingInstallStops) {
  int32_t st = 0;
  DAINCD("/p/", "model", "KELDAR", "1.0-01", "31-DEC-2026", 33, st);
  EXPECT_EQ(st, -9);  // the directory is full
  // The settings installed are the first ones of the installation order,
  // and none after the one that failed.
  std::istringstream in(kExpected);
  // One flag per row of kExpected, in the order written there. Unlike expected(), this test does
  // not sort, so the rows of kExpected must be kept in installation order.
  std::vector<bool> present;
  for (std::string l; std::getline(in, l);) {
    if (l.empty()) continue;
    // "DISP COLOUR|I|1|0" gives the key "DISP COLOUR" of 11 characters, the type 'I' at index 12
    // and the code "IC". An 'A' row becomes "IA", the integer array.
    const std::string key = l.substr(0, l.find('|'));
    const char type = l[key.size() + 1];
    const std::string code = type == 'A' ? "IA" : std::string(1, type) + "C";
    present.push_back(DAEXIS(code, key));
  }
  // The flags must read as a run of true followed by a run of false: more than ten settings
  // fitted, at least one did not, and none is present behind the first gap.
  const auto first_missing = std::find(present.begin(), present.end(), false);
  EXPECT_GT(first_missing - present.begin(), 10);
  ASSERT_NE(first_missing, present.end());
  EXPECT_EQ(std::count(first_missing, present.end(), true), 0);
}

}  // namespace
}  // namespace tabledb
