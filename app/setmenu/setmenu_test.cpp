// The Set menu on a new model database: the menu's entries offered by
// their validation settings, the dispatch of every action text, the item
// transfers, every dialog item against its setting, the line and marker
// types, and the device items with a double of the drawing library.

#include "app/setmenu/setmenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/shell_test_support.h"
#include "tabledb/settings/settings.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/textutil.h"
#include "ui/menu/protocol.h"

namespace {

using app::testing_support::ShellTest;

// While alive, every exchange operation reports the base status ISTAT: the
// exchange failing as the buffer would.
class FailingExchange {
 public:
  explicit FailingExchange(int32_t istat) : saved_(ui::base_service_hooks()) {
    status() = istat;
    ui::BaseServiceHooks h = saved_;
    h.status_get = [](int32_t& is, int32_t& sev) {
      is = status();
      sev = 2;
    };
    ui::set_base_service_hooks(h);
  }
  ~FailingExchange() { ui::set_base_service_hooks(saved_); }

 private:
  static int32_t& status() {
    static int32_t s = 0;
    return s;
  }
  ui::BaseServiceHooks saved_;
};

class SetMenu : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(start("New"), 0);
  }
  // The item's text, trimmed: a text item, or the chosen alternative.
  static std::string text_item(std::string_view ident, bool alternative = false) {
    std::string t(80, ' ');
    int32_t st = 0;
    (alternative ? ui::XSGALT : ui::XSGTXT)(ident, t, st);
    EXPECT_EQ(st, 0) << ident;
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  static std::string alt_item(std::string_view ident) { return text_item(ident, true); }
  static int32_t int_item(std::string_view ident) {
    int32_t v = -12345, st = 0;
    ui::XSGINT(ident, v, st);
    EXPECT_EQ(st, 0) << ident;
    return v;
  }
  static double double_item(std::string_view ident) {
    double v = -12345;
    int32_t st = 0;
    ui::XSGDBL(ident, v, st);
    EXPECT_EQ(st, 0) << ident;
    return v;
  }
  static std::vector<int32_t> line_array(std::string_view key) {
    std::vector<int32_t> v(20, -99);
    int32_t count = 20, st = 0;
    tabledb::DAGEIA(key, 20, 1, count, v, st);
    EXPECT_EQ(st, 0) << key;
    return v;
  }
  static double double_setting(std::string_view key) {
    double v = -12345;
    EXPECT_TRUE(tabledb::DAGEDC(key, v)) << key;
    return v;
  }
  // Deletes one value setting of the dictionary (table DIC, DRC, DDC or DCC).
  static void remove_setting(std::string_view table, std::string_view key) {
    int32_t st = 0;
    tabledb::DASDIR("DA", st);
    ASSERT_EQ(st, 0);
    int32_t tab = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID(std::string(table) + ".KEY", tab, fld, jdyn, st);
    ASSERT_EQ(st, 0);
    tabledb::DADEKY(key, tab, fld);
    tabledb::DASDIR("RESET", st);
  }
};

// Every action text of DACSET's table reaches a routine that handles it:
// with an empty dialog each succeeds without an illegal-action message.
// Any other text is refused with the message of the routine it reaches.
TEST_F(SetMenu, EveryActionTextOfTheTableIsHandled) {
  for (const ui::LuCbkAction& a : app::DACSET_table().actions) {
    SCOPED_TRACE(a.text);
    ui::BfBufClear();
    lines.clear();
    EXPECT_EQ(call("DACSET", a.text), 0);
    EXPECT_FALSE(saw("is illegal"));
  }
  struct Case {
    std::string_view text, routine;
  } const cases[] = {
      {"Set+Xyz+Upd", "DACSET"},        {"Set+Gra+Abc+Upd", "DACSET"},  {"Set", "DACSET"},
      {"Fil+Upd", "DACSET"},            {"Set+Tit+Fil", "DACSTX"},      {"Set+Cmp+Pck", "DACSTX"},
      {"Set+Dis+Hlp", "DACSDI"},        {"Set+Dra+Fil", "DACSDR"},      {"Set+Gra+His+Fil", "DACSGH"},
      {"Set+Gra+LOp+Fil", "DACSGL"},    {"Set+Gra+Pie+Fil", "DACSGP"},  {"Set+Gra+Xax+Fil", "DACSGX"},
      {"Set+Gra+Yax+Fil", "DACSGY"},    {"Set+Gra+Zax+Fil", "DACSGZ"},  {"Set+Plo+Dev+Fil", "DACSPL"},
      {"Set+Pri+Fil", "DACSPR"},        {"Set+Tit+Upd+Acc", "DACSTX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    lines.clear();
    EXPECT_EQ(call("DACSET", c.text), 1);
    EXPECT_TRUE(saw("Callback to S/R " + std::string(c.routine) + " is illegal. Action code:"));
    EXPECT_TRUE(saw(c.text));
  }
}

// On a new database the menu and its Graph submenu offer the entries whose
// validation settings are true, not one whose setting is 0.
TEST_F(SetMenu, TheEntriesAreOfferedByTheirValidationSettings) {
  ASSERT_TRUE(tabledb::DACHIC("VLD SET PLOT", 0));
  struct Case {
    std::string_view action, ident;
    int32_t offered;
  } const cases[] = {
      {"Set+Upd", "CmpNam", -1}, {"Set+Upd", "Disp", -1},      {"Set+Upd", "Draw", -1},
      {"Set+Upd", "Graph", -1},  {"Set+Upd", "Plot", 0},       {"Set+Upd", "Print", -1},
      {"Set+Upd", "Title", -1},  {"Set+Gra+Upd", "Hist", 0},   {"Set+Gra+Upd", "Line", -1},
      {"Set+Gra+Upd", "Pie", 0}, {"Set+Gra+Upd", "XAxis", -1}, {"Set+Gra+Upd", "YAxis", -1},
      {"Set+Gra+Upd", "ZAxis", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident));
    ui::BfBufClear();
    ui::LuAiSetUndefined(c.ident);
    ui::LuValidatePut(c.ident, 99);
    ASSERT_EQ(call("DACSET", c.action), 0);
    EXPECT_EQ(ui::LuValidateGet(c.ident), c.offered);
  }
  // An exchange that refuses the flag ends the update with 1.
  ui::BfBufClear();
  ui::LuAiSetUndefined("Title");
  FailingExchange failing(-90);
  EXPECT_EQ(call("DACSET", "Set+Upd"), 1);
}

// The transfers, one case per kind and outcome: the item absent (-1),
// done (0), the exchange operation failing (1 on an accept, 2 on an
// update), another exchange error (2), an alternative out of its list (3).
TEST_F(SetMenu, TransferStatusesOfEveryKind) {
  using K = app::SetItemKind;
  // Fails: the exchange reports the failure of the operation itself (base
  // status -1) or another error (-2).
  enum class Buffer { Absent, Right, Fails, OtherError };
  struct Case {
    K kind;
    bool accept;
    Buffer buffer;
    int32_t status;
  };
  std::vector<Case> cases;
  for (K k : {K::Integer, K::Real, K::Double, K::Text, K::Toggle, K::Alternative}) {
    cases.push_back({k, false, Buffer::Absent, -1});
    cases.push_back({k, false, Buffer::Right, 0});
    cases.push_back({k, false, Buffer::Fails, 2});
    cases.push_back({k, false, Buffer::OtherError, 2});
    cases.push_back({k, true, Buffer::Absent, -1});
    cases.push_back({k, true, Buffer::Fails, 1});
    cases.push_back({k, true, Buffer::OtherError, 2});
    cases.push_back({k, true, Buffer::Right, 0});
  }
  const app::SetBinding bindings[] = {
      {"Col", "GRA HIS COLU", K::Integer},
      {"Smm", "DRAW FONT MM", K::Real},
      {"MSiz", "GRA LIN M-SI", K::Double},
      {"Line1", "TITLE USER 1", K::Text, {}, 0, 80},
      {"Grid", "DRAW GRID", K::Toggle},
      {"Fill", "GRA HIS FILL", K::Alternative, app::kSetFillings, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.accept ? " accept " : " update ") +
                 std::to_string(static_cast<int>(c.buffer)));
    const auto index = [](K k) {
      switch (k) {
        case K::Integer: return 0;
        case K::Real: return 1;
        case K::Double: case K::DoubleAndReal: return 2;
        case K::Text: return 3;
        case K::Toggle: return 4;
        case K::Alternative: return 5;
      }
      return 0;
    };
    const app::SetBinding& b = bindings[index(c.kind)];
    ui::BfBufClear();
    int32_t st = 0;
    if (c.buffer != Buffer::Absent) {
      switch (c.kind) {
        case K::Integer: ui::XSPINT(b.ident, 7, st); break;
        case K::Real: ui::XSPREA(b.ident, 3.5f, st); break;
        case K::Double: case K::DoubleAndReal: ui::XSPDBL(b.ident, 4.25, st); break;
        case K::Text: ui::XSPTXT(b.ident, "Deck", st); break;
        case K::Toggle: ui::XSPLOG(b.ident, 0, st); break;
        case K::Alternative: ui::XSPALT(b.ident, "hatched", st); break;
      }
    }
    int32_t position = 0, got = 99;
    {
      std::optional<FailingExchange> failing;
      if (c.buffer == Buffer::Fails) failing.emplace(-1);
      if (c.buffer == Buffer::OtherError) failing.emplace(-2);
      got = c.accept ? app::set_accept(b, position) : app::set_update(b);
    }
    EXPECT_EQ(got, c.status);
  }
  // The accepted values as stored; "hatched" is taken as "Hatched".
  EXPECT_EQ(int_setting("GRA HIS COLU"), 7);
  EXPECT_FLOAT_EQ(real_setting("DRAW FONT MM"), 3.5f);
  EXPECT_DOUBLE_EQ(double_setting("GRA LIN M-SI"), 4.25);
  EXPECT_EQ(text_setting("TITLE USER 1"), "Deck");
  EXPECT_EQ(int_setting("DRAW GRID"), 0);
  EXPECT_EQ(int_setting("GRA HIS FILL"), 1);
}

// A stored alternative code outside its list, and a text that is none of
// the alternatives: status 3 and nothing shown or stored. Font code 4 is
// "Roman Bold"; code 5 gives the out-of-range lines with the five fonts.
TEST_F(SetMenu, AlternativesOutOfTheirList) {
  ASSERT_TRUE(tabledb::DACHIC("DRAW FONT", 4));
  const app::SetBinding font = {"Font", "DRAW FONT", app::SetItemKind::Alternative, app::kSetFonts, 1};
  int32_t st = 0;
  ui::XSPALT("Font", "Simple", st);
  EXPECT_EQ(app::set_update(font), 0);
  EXPECT_EQ(alt_item("Font"), "Roman Bold");
  ASSERT_TRUE(tabledb::DACHIC("DRAW FONT", 5));
  lines.clear();
  EXPECT_EQ(app::set_update(font), 3);
  EXPECT_EQ(alt_item("Font"), "Roman Bold");
  EXPECT_TRUE(saw("Alternative index out of range in DAPALT"));
  EXPECT_TRUE(saw(" KEY: DRAW FONT     IALT: 6     Stored index: 5     Shift: 1"));
  EXPECT_TRUE(saw("Alternatives:"));
  for (std::string_view f : app::kSetFonts) EXPECT_TRUE(saw("     " + std::string(f))) << f;
  // The drawing dialog ends with 1.
  EXPECT_EQ(call("DACSET", "Set+Dra+Upd"), 1);
  // A text that is none of the fonts.
  ui::XSPALT("Font", "Courier", st);
  int32_t position = 9;
  EXPECT_EQ(app::set_accept(font, position), 3);
  EXPECT_LE(position, 0);
  EXPECT_EQ(int_setting("DRAW FONT"), 5);
  EXPECT_EQ(call("DACSET", "Set+Dra+Acc"), 1);
}

// A setting missing behind a transfer: the dictionary's message, nothing
// put into the item, and an accept stores nothing for it.
TEST_F(SetMenu, AMissingSettingPutsAndStoresNothing) {
  remove_setting("DDC", "GRA LIN M-SI");
  int32_t st = 0;
  ui::XSPDBL("MSiz", 7.5, st);
  lines.clear();
  EXPECT_EQ(call("DACSET", "Set+Gra+LOp+Upd"), 0);
  EXPECT_TRUE(saw("non-existing"));
  EXPECT_DOUBLE_EQ(double_item("MSiz"), 7.5);
  lines.clear();
  EXPECT_EQ(call("DACSET", "Set+Gra+LOp+Acc"), 1);
  EXPECT_TRUE(saw("non-existing"));
  EXPECT_FALSE(tabledb::DAEXIS("DC", "GRA LIN M-SI"));
  // The single-precision copy is not written either.
  EXPECT_FLOAT_EQ(real_setting("GRA LIN M-SI"), 2.0f);
}

// Every item of the dialogs against its setting: an accept of a changed
// value stores its code or value, the update then shows it again. WITH is
// an item the dialog needs set for the item to count (the limits with
// "Fixed", the title with "Specified"); STORED false: the item is not
// stored with that choice.
TEST_F(SetMenu, EveryDialogItemStoresAndShowsItsSetting) {
  using K = app::SetItemKind;
  // The plot prefix below names a folder that exists.
  std::filesystem::create_directory("plots");
  struct Case {
    std::string_view dialog, ident, key;
    K kind;
    std::string_view value;  // typed: text, alternative, integer, double, ON/OFF
    double code;             // the code or number stored
    std::string_view with_ident = {}, with_value = {};
    bool stored = true;
  } const cases[] = {
      {"Tit", "Line1", "TITLE USER 1", K::Text, "Deck plate", 0},
      {"Tit", "Line2", "TITLE USER 2", K::Text, "Bracket toe", 0},
      {"Tit", "Line3", "TITLE USER 3", K::Text, "Fatigue", 0},
      {"Tit", "Line4", "TITLE USER 4", K::Text, "check", 0},
      {"Cmp", "Name", "COMPANY NAME", K::Text, "Offshore Ltd", 0},
      {"Dis", "Colour", "DISP COLOUR", K::Toggle, "OFF", 0},
      {"Dis", "Dest", "DISP DESTINA", K::Alternative, "File", 2},
      {"Dis", "Left", "DISP WI LEFT", K::Integer, "11", 11},
      {"Dis", "Right", "DISP WI RIGH", K::Integer, "110", 110},
      {"Dis", "Bottom", "DISP WI BOTT", K::Integer, "12", 12},
      {"Dis", "Top", "DISP WI TOP", K::Integer, "90", 90},
      {"Dra", "Grid", "DRAW GRID", K::Toggle, "OFF", 0},
      {"Dra", "Frame", "DRAW FRAME", K::Toggle, "ON", 1},
      {"Dra", "Char", "DRAW CHARACT", K::Alternative, "Hardware", 0},
      {"Dra", "Font", "DRAW FONT", K::Alternative, "Roman Italic", 3},
      {"Gra+His", "Col", "GRA HIS COLU", K::Integer, "8", 8},
      {"Gra+His", "Fill", "GRA HIS FILL", K::Alternative, "Hollow", -1},
      {"Gra+LOp", "Marker", "GRA LIN MARK", K::Toggle, "OFF", 0},
      {"Gra+LOp", "MSiz", "GRA LIN M-SI", K::DoubleAndReal, "3.3", 3.3},
      {"Gra+Pie", "Fill", "GRA PIE FILL", K::Alternative, "Hatched", 1},
      {"Gra+Pie", "Expl", "GRA PIE EXPL", K::Alternative, "Segment Name", 2},
      {"Gra+Pie", "SegNam", "GRA PIE SEGM", K::Text, "SEG1", 0, "Expl", "Segment Name"},
      {"Gra+Pie", "SegNam", "GRA PIE SEGM", K::Text, "SEG2", 0, "Expl", "Off", false},
      {"Gra+Xax", "Limit", "GRA X FIX/FR", K::Alternative, "Fixed", 1},
      {"Gra+Xax", "Xmin", "GRA X MIN", K::DoubleAndReal, "-2.5", -2.5, "Limit", "Fixed"},
      {"Gra+Xax", "Xmax", "GRA X MAX", K::DoubleAndReal, "7.1", 7.1, "Limit", "Fixed"},
      {"Gra+Xax", "Xmin", "GRA X MIN", K::DoubleAndReal, "-9", -9, "Limit", "Free", false},
      {"Gra+Xax", "Spac", "GRA X LOGLIN", K::Alternative, "Logarithmic", 2},
      {"Gra+Xax", "TitTyp", "GRA X TITLE", K::Alternative, "Specified", 2},
      {"Gra+Xax", "Title", "GRA X TITLE", K::Text, "Omega", 0, "TitTyp", "Specified"},
      {"Gra+Xax", "Title", "GRA X TITLE", K::Text, "Other", 0, "TitTyp", "Default", false},
      {"Gra+Xax", "Format", "GRA X DEC-FO", K::Alternative, "Exponential", 3},
      {"Gra+Yax", "Limit", "GRA Y FIX/FR", K::Alternative, "Fixed", 1},
      {"Gra+Yax", "Ymax", "GRA Y MAX", K::DoubleAndReal, "12.5", 12.5, "Limit", "Fixed"},
      {"Gra+Yax", "Ymin", "GRA Y MIN", K::DoubleAndReal, "4", 4, "Limit", "Free", false},
      {"Gra+Yax", "Format", "GRA Y DEC-FO", K::Alternative, "Integer", 1},
      {"Gra+Zax", "Zmin", "GRA Z MIN", K::DoubleAndReal, "1.5", 1.5, "Limit", "Fixed"},
      {"Gra+Zax", "Spac", "GRA Z LOGLIN", K::Alternative, "Logarithmic", 2},
      {"Gra+Zax", "Title", "GRA Z TITLE", K::Text, "Zed", 0, "TitTyp", "Specified"},
      {"Plo", "Colour", "PLOT COLOUR", K::Toggle, "ON", 1},
      {"Plo", "Page", "PLOT PAGE-SI", K::Alternative, "A3", 3},
      {"Plo", "Prfx", "FIL PLO PRFX", K::Text, "plots/", 0},
      {"Plo", "Name", "FIL PLO NAME", K::Text, "DECK", 0},
      {"Pri", "Page", "PRINT ORIENT", K::Alternative, "WideAndLong", 3},
      {"Pri", "Nline", "PRINT SCR-HE", K::Integer, "40", 40},
      {"Pri", "Pline", "PRINT PAG-HE", K::Integer, "50", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " " + std::string(c.ident) + " " + std::string(c.value));
    const std::string act = "Set+" + std::string(c.dialog);
    // What the setting held before.
    int32_t before_i = 0;
    double before_d = 0;
    std::string before_t(80, ' ');
    tabledb::DAGEIC(c.key, before_i);
    tabledb::DAGEDC(c.key, before_d);
    tabledb::DAGETC(c.key, before_t);
    ui::BfBufClear();
    int32_t st = 0;
    if (!c.with_ident.empty()) ui::XSPALT(c.with_ident, c.with_value, st);
    switch (c.kind) {
      case K::Text: ui::XSPTXT(c.ident, c.value, st); break;
      case K::Alternative: ui::XSPALT(c.ident, c.value, st); break;
      case K::Integer: ui::XSPINT(c.ident, std::stoi(std::string(c.value)), st); break;
      case K::Double: case K::DoubleAndReal: ui::XSPDBL(c.ident, std::stod(std::string(c.value)), st); break;
      case K::Toggle: ui::XSPLOG(c.ident, c.value == "ON" ? -1 : 0, st); break;
      case K::Real: break;
    }
    ASSERT_EQ(call("DACSET", act + "+Acc"), 0);
    switch (c.kind) {
      case K::Text: {
        const std::string expected = c.stored ? std::string(c.value) : before_t.substr(0, before_t.find_last_not_of(' ') + 1);
        EXPECT_EQ(text_setting(c.key, 80), expected);
        break;
      }
      case K::Alternative:
      case K::Integer:
      case K::Toggle: EXPECT_EQ(int_setting(c.key), c.stored ? static_cast<int32_t>(c.code) : before_i); break;
      case K::Double:
      case K::DoubleAndReal:
        EXPECT_DOUBLE_EQ(double_setting(c.key), c.stored ? c.code : before_d);
        // The single-precision copy.
        EXPECT_FLOAT_EQ(real_setting(c.key), static_cast<float>(c.stored ? c.code : before_d));
        break;
      case K::Real: break;
    }
    if (!c.stored) continue;
    // The update shows the stored value.
    ui::BfBufClear();
    switch (c.kind) {
      case K::Text: ui::XSPTXT(c.ident, "x", st); break;
      case K::Alternative: ui::XSPALT(c.ident, "x", st); break;
      case K::Integer: ui::XSPINT(c.ident, -1, st); break;
      case K::Double: case K::DoubleAndReal: ui::XSPDBL(c.ident, -1, st); break;
      case K::Toggle: ui::XSPLOG(c.ident, c.value == "ON" ? 0 : -1, st); break;
      case K::Real: break;
    }
    ASSERT_EQ(call("DACSET", act + "+Upd"), 0);
    switch (c.kind) {
      case K::Text: EXPECT_EQ(text_item(c.ident), c.value); break;
      case K::Alternative: EXPECT_EQ(alt_item(c.ident), c.value); break;
      case K::Integer: EXPECT_EQ(int_item(c.ident), static_cast<int32_t>(c.code)); break;
      case K::Double: case K::DoubleAndReal: EXPECT_DOUBLE_EQ(double_item(c.ident), c.code); break;
      case K::Toggle: {
        int32_t flag = 5;
        ui::XSGLOG(c.ident, flag, st);
        EXPECT_EQ(flag & 1, c.value == "ON" ? 1 : 0);
        break;
      }
      case K::Real: break;
    }
  }
}

// A plot prefix whose folder does not exist is refused before anything of
// the dialog is stored; one whose folder exists, or a bare name prefix in
// the working folder, is taken.
TEST_F(SetMenu, APlotFolderThatDoesNotExistIsRefused) {
  std::filesystem::create_directory("plots");
  struct Case {
    std::string_view prefix;
    bool taken;
  } const cases[] = {{"nodir/", false}, {"plots/nodir/", false}, {"plots/", true}, {"./", true}, {"run1_", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix));
    tabledb::DACHTC("FIL PLO PRFX", "kept/");
    tabledb::DACHIC("PLOT PAGE-SI", 1);
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPTXT("Prfx", c.prefix, st);
    ui::XSPTXT("Name", "DECK", st);
    ui::XSPALT("Page", "A3", st);
    lines.clear();
    EXPECT_EQ(call("DACSET", "Set+Plo+Acc"), c.taken ? 0 : 1);
    EXPECT_EQ(text_setting("FIL PLO PRFX", 80), c.taken ? std::string(c.prefix) : std::string("kept/"));
    EXPECT_EQ(int_setting("PLOT PAGE-SI"), c.taken ? 3 : 1);
    EXPECT_EQ(saw("of the plot file does not exist:"), !c.taken) << ::testing::PrintToString(lines);
  }
}

// The line and marker types of Line Options: the element of the line
// number takes the code of the type (marker codes skip 7), and the dialog
// then shows the line and marker last accepted.
TEST_F(SetMenu, LineOptionsStoreOneElementPerLine) {
  struct Case {
    int32_t line;
    std::string_view line_type;
    int32_t line_code;
    int32_t marker_line;
    std::string_view marker_type;
    int32_t marker_code;
  } const cases[] = {
      {3, "Dashed", 4, 3, "Star", 8},   {1, "Default", -1, 20, "Delta", 1}, {20, "Dash Dot", 5, 2, "Diamond", 6},
      {7, "blank", 0, 7, "default", -1}, {2, "End Point", 2, 5, "Nabla", 2},
  };
  std::vector<int32_t> lines_now(20, -1), markers_now(20, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + std::string(c.line_type));
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPINT("LLiNo", c.line, st);
    ui::XSPALT("LType", c.line_type, st);
    ui::XSPINT("MLiNo", c.marker_line, st);
    ui::XSPALT("MType", c.marker_type, st);
    ASSERT_EQ(call("DACSET", "Set+Gra+LOp+Acc"), 0);
    lines_now[static_cast<std::size_t>(c.line - 1)] = c.line_code;
    markers_now[static_cast<std::size_t>(c.marker_line - 1)] = c.marker_code;
    EXPECT_EQ(line_array("GRA LIN L-TY"), lines_now);
    EXPECT_EQ(line_array("GRA LIN M-TY"), markers_now);
    ui::BfBufClear();
    ui::XSPINT("LLiNo", 0, st);
    ui::XSPALT("LType", "x", st);
    ui::XSPINT("MLiNo", 0, st);
    ui::XSPALT("MType", "x", st);
    ASSERT_EQ(call("DACSET", "Set+Gra+LOp+Upd"), 0);
    EXPECT_EQ(int_item("LLiNo"), c.line);
    EXPECT_TRUE(ui::LuStrEqualNoCase(alt_item("LType"), std::string(c.line_type)));
    EXPECT_EQ(int_item("MLiNo"), c.marker_line);
    EXPECT_TRUE(ui::LuStrEqualNoCase(alt_item("MType"), std::string(c.marker_type)));
  }
  // A type that is none of the list, or a line outside 1 to 20, keeps the
  // dialog open and stores nothing.
  struct Bad {
    int32_t line;
    std::string_view line_type;
  } const bad[] = {{4, "Wavy"}, {0, "Solid"}, {21, "Solid"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(std::string(b.line_type) + " " + std::to_string(b.line));
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPINT("LLiNo", b.line, st);
    ui::XSPALT("LType", b.line_type, st);
    EXPECT_EQ(call("DACSET", "Set+Gra+LOp+Acc"), 1);
    EXPECT_EQ(line_array("GRA LIN L-TY"), lines_now);
  }
}

// A double of the drawing library's device lists.
struct FakeDevices {
  std::vector<std::pair<std::string, int32_t>> screens, hardcopies;
  int32_t display_default = 0, hardcopy_default = 0;

  void install() {
    tabledb::set_device_service([this](std::string_view mode, std::span<std::string> names,
                                       std::span<int32_t> codes, int32_t capacity, int32_t& count,
                                       int32_t& status) {
      const auto put = [&](std::size_t i, std::string_view n) {
        names[i] = std::string(n);
        names[i].resize(20, ' ');
      };
      const auto find = [&](int32_t code) -> const std::pair<std::string, int32_t>* {
        for (const auto* l : {&screens, &hardcopies})
          for (const auto& d : *l)
            if (d.second == code) return &d;
        return nullptr;
      };
      count = 0;
      if (mode == "DISPLAY-LIST" || mode == "HARDCOPY-LIST") {
        const auto& l = mode == "DISPLAY-LIST" ? screens : hardcopies;
        status = 0;
        for (const auto& d : l) {
          if (count == capacity) {
            status = -1;
            break;
          }
          put(static_cast<std::size_t>(count), d.first);
          codes[static_cast<std::size_t>(count++)] = d.second;
        }
      } else if (mode == "DISPLAY-DEFAULT" || mode == "HARDCOPY-DEFAULT") {
        int32_t& def = mode == "DISPLAY-DEFAULT" ? display_default : hardcopy_default;
        if (codes[0] > 0) def = codes[0];
        const auto* d = find(def);
        status = d ? 0 : -2;
        put(0, d ? d->first : "UNKNOWN");
        codes[0] = def;
      } else if (mode == "DEVICE-NAME") {
        const auto* d = find(codes[0]);
        bool screen = false;
        for (const auto& s : screens) screen = screen || (d && s.second == d->second);
        status = d ? (screen ? 1 : 2) : -3;
        put(0, d ? d->first : "UNKNOWN");
      } else {
        status = -99;
      }
    });
  }
};

class SetDevices : public SetMenu {
 protected:
  FakeDevices fake;
  void SetUp() override {
    SetMenu::SetUp();
    fake.screens = {{"X Window", 72}, {"Memory", 80}, {"Picture File", 81}};
    fake.hardcopies = {{"PostScript", 20}, {"SVG", 30}, {"HP-GL/2", 40}};
    fake.install();
  }
  void TearDown() override {
    tabledb::set_device_service(nullptr);
    SetMenu::TearDown();
  }
};

// The device items of Display and Plot: the stored device's name, or
// "UNKNOWN" for a code in neither list; the lists; a name typed in lower
// case found, its code stored and made the default.
TEST_F(SetDevices, TheDeviceItemsShowFillAndTakeTheDevices) {
  struct Case {
    std::string_view dialog, ident, key;
    int32_t stored;
    std::string_view shown, typed;
    int32_t code;
    int32_t FakeDevices::*deflt;
    std::vector<std::string> list;
  } const cases[] = {
      {"Dis", "Devic", "DISP DEVICE", 80, "Memory", "picture file", 81, &FakeDevices::display_default,
       {"X Window", "Memory", "Picture File"}},
      {"Dis", "Devic", "DISP DEVICE", 555, "UNKNOWN", "x window", 72, &FakeDevices::display_default,
       {"X Window", "Memory", "Picture File"}},
      {"Plo", "Form", "PLOT DEVICE", 40, "HP-GL/2", "svg", 30, &FakeDevices::hardcopy_default,
       {"PostScript", "SVG", "HP-GL/2"}},
      {"Plo", "Form", "PLOT DEVICE", 999, "UNKNOWN", "postscript", 20, &FakeDevices::hardcopy_default,
       {"PostScript", "SVG", "HP-GL/2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " " + std::string(c.typed));
    ASSERT_TRUE(tabledb::DACHIC(c.key, c.stored));
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPTXT(c.ident, "x", st);
    ASSERT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Upd"), 0);
    EXPECT_EQ(text_item(c.ident), c.shown);
    EXPECT_EQ(ui::LuValidateGet(c.ident), -1);  // offered
    ui::BfBufClear();
    ASSERT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + (c.ident == "Devic" ? "+Dev+Fil" : "+For+Fil")), 0);
    std::vector<std::string> names(5, std::string(20, ' '));
    int32_t n = 0;
    ui::XSGTVC(c.ident, names, 5, n, st);
    ASSERT_EQ(n, 3);
    for (int32_t i = 0; i < n; ++i)
      EXPECT_EQ(names[static_cast<std::size_t>(i)].substr(0, c.list[static_cast<std::size_t>(i)].size() + 1),
                c.list[static_cast<std::size_t>(i)] + " ");
    ui::BfBufClear();
    ui::XSPTXT(c.ident, c.typed, st);
    ASSERT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Acc"), 0);
    EXPECT_EQ(int_setting(c.key), c.code);
    EXPECT_EQ(fake.*c.deflt, c.code);
    // A name that no list has keeps the dialog open and the device.
    ui::BfBufClear();
    ui::XSPTXT(c.ident, "Plotter 9", st);
    lines.clear();
    EXPECT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Acc"), 1);
    EXPECT_TRUE(saw("The device Plotter 9 is not available."));
    EXPECT_EQ(int_setting(c.key), c.code);
  }
}

// More devices than the dialog takes: 1. A buffer that took fewer names
// than were given: the two count lines, status 0.
TEST_F(SetDevices, TooManyDevicesAndAShortBuffer) {
  struct Case {
    std::string_view action;
    bool screens;
    int32_t count, status;
    std::string_view first_line;
  } const cases[] = {
      {"Set+Dis+Dev+Fil", true, 50, 0, {}},  {"Set+Dis+Dev+Fil", true, 51, 1, {}},
      {"Set+Plo+For+Fil", false, 10, 0, {}}, {"Set+Plo+For+Fil", false, 11, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.count));
    auto& l = c.screens ? fake.screens : fake.hardcopies;
    l.clear();
    for (int32_t i = 0; i < c.count; ++i) l.emplace_back("Device " + std::to_string(i), 100 + i);
    ui::BfBufClear();
    EXPECT_EQ(call("DACSET", c.action), c.status);
  }
  struct Short {
    std::string_view action, available, transferred;
  } const shorts[] = {
      {"Set+Dis+Dev+Fil", "No. of screen devices available is  :     3",
       "No. of screen devices transferred is:     0"},
      {"Set+Plo+For+Fil", "No. of plot formats available is  :     3", "No. of plot formats transferred is:     0"},
  };
  fake.screens = {{"X Window", 72}, {"Memory", 80}, {"Picture File", 81}};
  fake.hardcopies = {{"PostScript", 20}, {"SVG", 30}, {"HP-GL/2", 40}};
  for (const Short& s : shorts) {
    SCOPED_TRACE(std::string(s.action));
    lines.clear();
    ui::BfBufClear();
    int32_t status = 9;
    {
      FailingExchange short_buffer(-3);
      status = call("DACSET", s.action);
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(saw(s.available));
    EXPECT_TRUE(saw(s.transferred));
  }
}

// Without the drawing library's device lists no device is offered: the
// device items are not asked, an accept keeps the stored device, one that
// names a device ends with 1.
TEST_F(SetMenu, WithoutDevicesTheDeviceItemsAreNotOffered) {
  tabledb::set_device_service({});
  struct Case {
    std::string_view dialog, ident, key;
  } const cases[] = {{"Dis", "Devic", "DISP DEVICE"}, {"Plo", "Form", "PLOT DEVICE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident));
    const int32_t stored = int_setting(c.key);
    ui::BfBufClear();
    ui::LuAiSetUndefined(c.ident);
    ASSERT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Upd"), 0);
    EXPECT_EQ(ui::LuValidateGet(c.ident), 0);
    EXPECT_EQ(text_item(c.ident), "UNKNOWN");
    ui::BfBufClear();
    ui::LuAiSetUndefined(c.ident);
    EXPECT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Acc"), 0);
    EXPECT_EQ(int_setting(c.key), stored);
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPTXT(c.ident, "PostScript", st);
    EXPECT_EQ(call("DACSET", "Set+" + std::string(c.dialog) + "+Acc"), 1);
    EXPECT_EQ(int_setting(c.key), stored);
  }
}

// With the drawing library the plot dialog offers its usable plot devices
// by name and stores the chosen device's code.
TEST_F(SetMenu, TheDrawingLibrarysPlotDevicesAreOfferedByName) {
  struct Case {
    std::string_view name;
    int32_t code;
  } const cases[] = {{"PostScript", 90}, {"ORVEL-NEUTRAL", 13}, {"HPGL-2", 93}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    ui::BfBufClear();
    int32_t st = 0;
    ui::XSPTXT("Form", c.name, st);
    EXPECT_EQ(call("DACSET", "Set+Plo+Acc"), 0);
    EXPECT_EQ(int_setting("PLOT DEVICE"), c.code);
  }
}

}  // namespace
