// DISPLAY STRESS-TRANSFER-FUNCTION on a transferred model whose results
// file holds no stresses: the checks of the chosen points, components and
// wave directions, the number of functions, long file names, functions
// that fail, and the check-point kind put back after the command.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/print/command/print_test_support.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/selection/lists/lists.h"
#include "display/stf/stf.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "platform/sys/stop.h"
#include "ui/core/exchange.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/menuitem.h"
#include "ui/menulang/menuread.h"
#include "ui/menu/protocol.h"

namespace {

// The values entered for one display command. The defaults ask for 1 point x 1 component x 1
// direction = 1 function, and a test changes just the fields it is about.
struct Selection {
  int32_t element = 101;  // the 4-node shell
  std::string position = "Result point", frame = "Local";
  std::vector<int32_t> points = {1};
  std::vector<std::string> components = {"Sp1"};
  std::vector<float> directions = {30.0f};
  std::string file = "STF";
};

// Fixture that enters a Selection into the dialog items and runs the command. Building the model,
// calling commands and collecting their messages in lines are inherited.
class StfDisplay : public run::test::WaveModel {
 protected:
  // Stores each value under its dialog item, then sends the action text of the Element area's own
  // OK and Apply buttons. Returns the command's status: the tests here expect 1 when it refuses or
  // fails.
  int32_t display(const Selection& s) {
    // Neither st nor stored is checked after the calls, so an item that could not be set shows up
    // only through what the command then reports.
    int32_t st = 0, stored = 0;
    ui::XSPALT("SelEleHot", "Element", st);
    ui::XSPALT("StrPos", s.position, st);
    ui::XSPALT("StrRef", s.frame, st);
    ui::XSPALT("DisStfVtfFil", "New", st);
    ui::XSPALT("Xax", "Period", st);
    ui::XSPTXT("VtfNam", s.file, st);
    ui::XSPINT("DisEle", s.element, st);
    // The two frames have separate list items: "Global" gives GloStrPnt, GloStrCmp and GloWavDir,
    // and any other text gives the Loc names.
    const std::string p = s.frame == "Global" ? "Glo" : "Loc";
    // The count is passed beside the vector. An empty vector goes in with count 0, and the refusal
    // cases expect the command to report that as nothing selected.
    ui::XSPIVC(p + "StrPnt", s.points, static_cast<int32_t>(s.points.size()), stored, st);
    ui::XSPTVC(p + "StrCmp", s.components, static_cast<int32_t>(s.components.size()), stored, st);
    ui::XSPRVC(p + "WavDir", s.directions, static_cast<int32_t>(s.directions.size()), stored, st);
    // Cleared as the last step before the call, so that a message left from building the model or
    // from an earlier command cannot satisfy said().
    lines.clear();
    return call("KDDISP", "Dis+Str+Ele+Sel+Acc");
  }
  // Reads the current check-point kind without its trailing blanks. For an all-blank value
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty string.
  std::string checkPoints() {
    std::string v(12, ' ');
    tabledb::DAGETC("FATIGUE CHECK POINTS", v);
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
};

// One refused selection: the name becomes part of the test's name, and the texts in said must all
// turn up in the output.
struct Refusal {
  const char* name;
  Selection selection;
  std::vector<const char*> said;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
class StfRefusals : public StfDisplay, public testing::WithParamInterface<Refusal> {};

// Runs each case against a fresh model. A refusal needs all three signs: status 1, the expected
// messages, and no output file.
TEST_P(StfRefusals, AreReportedAndNothingIsWritten) {
  model();
  EXPECT_EQ(display(GetParam().selection), 1);
  for (const char* text : GetParam().said) EXPECT_TRUE(said(text)) << text << "\n" << testing::PrintToString(lines);
  // The file is looked for under the name the case itself gave, so the long-name case checks its
  // own 74-character name (70 letters plus ".vtf").
  EXPECT_FALSE(std::filesystem::exists(path(GetParam().selection.file + ".vtf")));
  finish();
}

// Builds a case from the default Selection. The parameter is a plain function pointer, so only
// lambdas without captures can be passed.
Selection with(void (*change)(Selection&)) {
  Selection s;
  change(s);
  return s;
}

// The lambda at the end turns each case's name into the test suffix. GoogleTest requires these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StfRefusals,
    testing::Values(
        Refusal{"DirectionBeyondATenthOfADegree", with([](Selection& s) { s.directions = {30.2f}; }),
                {"Wave direction 30.2 is undefined.", "Defined directions: 0.0 30.0"}},
        Refusal{"ZzComponentOfAShellInItsOwnFrame", with([](Selection& s) { s.components = {"SZZRE"}; }),
                {"Stress component SZZRE is unknown"}},
        Refusal{"ElementNotInTheModel", with([](Selection& s) { s.element = 999; }),
                {"Element 999 is not found in current model."}},
        Refusal{"NoPointOfTheElement", with([](Selection& s) { s.points = {11}; }),
                {"No element stress point selected"}},
        Refusal{"NoPointChosen", with([](Selection& s) { s.points.clear(); }), {"No element stress point selected"}},
        Refusal{"NoComponentChosen", with([](Selection& s) { s.components.clear(); }),
                {"No stress component selected"}},
        Refusal{"NoDirectionChosen", with([](Selection& s) { s.directions.clear(); }),
                {"No wave direction selected"}},
        Refusal{"NothingChosen",
                with([](Selection& s) {
                  // All three lists are emptied at once and all three messages are expected, so
                  // the check has to go on after the first empty list.
                  s.points.clear();
                  s.components.clear();
                  s.directions.clear();
                }),
                {"No element stress point selected", "No stress component selected", "No wave direction selected"}},
        Refusal{"NameLongerThan72", with([](Selection& s) { s.file = std::string(70, 'N'); }),
                {"is longer than 72 characters; nothing is written."}},
        Refusal{"EveryFunctionFails",
                with([](Selection& s) {
                  // Two points x one component x one direction give the 2 functions counted in the
                  // messages.
                  s.points = {1, 2};
                  // 30.05 lies within a tenth of a degree of the defined 30.0, so the selection is
                  // accepted and counted, unlike 30.2 in the first case. The failure comes
                  // afterwards, in the functions themselves.
                  s.directions = {30.05f};
                }),
                {"2 transfer functions selected", "Error in KDDSTF", "2 transfer functions failed and are not written."}}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// The limit is tested just above its edge: 3 points x 24 components x 140 directions = 10080
// functions, against 10000 allowed.
TEST_F(StfDisplay, MoreThanTenThousandFunctionsAreRefused) {
  std::vector<float> directions;
  // Gives 0, 2.5, ... 347.5 degrees. These values are exact in a float, stay below a full circle
  // and lie much further apart than the tenth of a degree used for matching.
  for (int i = 0; i < 140; ++i) directions.push_back(2.5f * static_cast<float>(i));
  model(directions, {0.5f});
  Selection s;
  s.element = 103;  // the solid: all 24 components
  s.points = {1, 2, 3};
  s.components.clear();
  // The components come from the command's own table, so the count follows it. With one entry
  // fewer the product would be 3 x 23 x 140 = 9660, under the limit, and the test would fail.
  for (const display::StfComponent& c : display::stfComponents()) s.components.push_back(c.display);
  s.directions = directions;
  EXPECT_EQ(display(s), 1);
  EXPECT_TRUE(said("10080 transfer functions selected.")) << testing::PrintToString(lines);
  EXPECT_TRUE(said("The number cannot exceed 10000."));
  finish();
}

// The kind is set to a known value first, then read back after the command. The status of
// display() is left unchecked, as only the setting matters here.
TEST_F(StfDisplay, TheCheckPointKindIsPutBack) {
  model();
  // An assertion rather than an expectation: if the value could not be stored, the comparison at
  // the end would say nothing.
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK POINTS", "HOTSPOTS"));
  Selection s;
  s.position = "Surface";
  display(s);
  // Shows that the command got as far as counting its functions. If it had stopped earlier, an
  // unchanged setting would prove little.
  EXPECT_TRUE(said("transfer functions selected")) << testing::PrintToString(lines);
  EXPECT_EQ(checkPoints(), "HOTSPOTS");
  finish();
}

// Only start("New") is run, not model(), so the default selection has nothing to refer to. The
// command must name the commands that read a model and leave no file.
TEST_F(StfDisplay, WithoutAModelNothingIsDone) {
  ASSERT_EQ(start("New"), 0);
  EXPECT_EQ(display(Selection{}), 1);
  EXPECT_TRUE(said("Use commands FILE OPEN and FILE TRANSFER to read .KVN file.")) << testing::PrintToString(lines);
  EXPECT_FALSE(std::filesystem::exists(path("STF.vtf")));
  finish();
}

// Reads back the alternative now held by a dialog item, without trailing blanks. The buffer starts
// as 30 blanks and the status is dropped, so a value left blank comes back as an empty string.
std::string alternativeOf(std::string_view key) {
  std::string v(30, ' ');
  int32_t st = 0;
  ui::XSGALT(key, v, st);
  return v.substr(0, v.find_last_not_of(' ') + 1);
}
// The same for a text item, with room for 80 characters.
std::string textOf(std::string_view key) {
  std::string v(80, ' ');
  int32_t st = 0;
  ui::XSGTXT(key, v, st);
  return v.substr(0, v.find_last_not_of(' ') + 1);
}

// The Update button of the KVN File and Element areas checks the element
// given and sets the lists of its points and components as entering the
// number does; a middle plane or membrane of an element that is no shell
// shows as its result points. The file name and status the user gave stay.
TEST_F(StfDisplay, AnAreasUpdateSetsTheElementsListsAndKeepsTheFileGiven) {
  model();
  struct Case {
    const char* action;
    const char* key;
    int32_t element;
    const char* position;  // given, then shown
    const char* shown;
    // The list state expected afterwards. The kind is 0 for the KVN File area and 1 for the
    // Element area; the Hotspot tests below expect 2. The points are the number listed: shell 101
    // has 5 in its middle plane but 10 on its surfaces.
    int32_t kind, points;
  } cases[] = {
      {"Dis+Str+Ele+Update+Upd", "DisEle", 103, "Middle plane", "Result point", 1, 8},
      {"Dis+Str+Ele+Update+Upd", "DisEle", 101, "Middle plane", "Middle plane", 1, 5},
      {"Dis+Str+Kvn+Update+Upd", "KvnEle", 101, "Surface", "Surface", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.element));
    int32_t st = 0;
    // "MINE" and "Old" differ from the "STF" and "New" that display() enters, so a default put
    // back by the Update would be noticed.
    ui::XSPTXT("VtfNam", "MINE", st);
    ui::XSPALT("DisStfVtfFil", "Old", st);
    ui::XSPALT("StrPos", c.position, st);
    ui::XSPINT(c.key, c.element, st);
    // The list state outlives a call. Emptying it here makes sure that what is checked below was
    // filled by this case and not by the one before.
    selection::displayListState() = {};
    EXPECT_EQ(call("KDDISP", c.action), 0) << testing::PrintToString(lines);
    const selection::DisplayListState& ls = selection::displayListState();
    EXPECT_EQ(ls.kind, c.kind);
    // An emptied state has element type 0, so a nonzero type shows that the lists were filled. The
    // next test relies on the opposite.
    EXPECT_NE(ls.element_type, 0);
    EXPECT_EQ(ls.stress_points, c.points);
    EXPECT_EQ(alternativeOf("StrPos"), c.shown);
    EXPECT_EQ(textOf("VtfNam"), "MINE");
    EXPECT_EQ(alternativeOf("DisStfVtfFil"), "Old");
  }
  finish();
}

// An Update of an element the model lacks is refused and fills no list.
TEST_F(StfDisplay, AnUpdateOfAMissingElementFillsNoList) {
  model();
  // Needed because the state is shared between tests in one process: a type left by an earlier
  // test would make the final check fail.
  selection::displayListState() = {};
  int32_t st = 0;
  ui::XSPINT("DisEle", 999, st);
  lines.clear();
  EXPECT_EQ(call("KDDISP", "Dis+Str+Ele+Update+Upd"), 1);
  EXPECT_TRUE(said("Element 999 is not found in current model.")) << testing::PrintToString(lines);
  EXPECT_EQ(selection::displayListState().element_type, 0);
  finish();
}

// The Hotspot area chosen (a description whose Hotspot button updates the
// dialog) offers every component and leaves the origin and file the user
// gave.
TEST_F(StfDisplay, ChoosingTheHotspotAreaKeepsWhatTheUserGave) {
  model();
  int32_t st = 0;
  // The area is chosen through its item first, as the user's click would do, and then the action
  // of the Hotspot button is sent.
  ui::XSPALT("SelEleHot", "Hotspot", st);
  ui::XSPTXT("VtfNam", "MINE", st);
  EXPECT_EQ(call("KDDISP", "Dis+Str+Hot+Upd"), 0);
  // Kind 2 marks the Hotspot area's lists, beside 0 and 1 for the KVN File and Element areas.
  EXPECT_EQ(selection::displayListState().kind, 2);
  EXPECT_EQ(selection::displayListState().system, 1);
  EXPECT_EQ(alternativeOf("SelEleHot"), "Hotspot");
  EXPECT_EQ(textOf("VtfNam"), "MINE");
  finish();
}

// The middle plane and the membrane are offered (the application state
// "VtfShell") while the element last checked in the Element area is a
// shell; for a solid the position shown becomes its result points, and the
// selection check that finds a solid says that it takes them.
TEST_F(StfDisplay, TheShellPositionsFollowTheElementChecked) {
  model();
  struct Case {
    const char* action;
    int32_t element;
    const char* state;  // the request made of the application state
    const char* shown;  // the position shown after "Middle plane" given
  } cases[] = {
      {"Dis+Str+Ele+Nam+Acc", 101, "SetAppState", "Middle plane"},
      {"Dis+Str+Ele+Acc", 103, "ClrAppState", "Result point"},
      {"Dis+Str+Ele+Update+Upd", 101, "SetAppState", "Middle plane"},
      {"Dis+Str+Ele+Ref+Acc", 103, "ClrAppState", "Result point"},
      {"Dis+Str+Kvn+Update+Upd", 103, "ClrAppState", "Middle plane"},
  };
  // In the last case the KVN File area checks a solid: the state is cleared, yet the position
  // stays "Middle plane", because that item belongs to the Element area.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.element));
    int32_t st = 0;
    // Set again in each round, since a case with the solid leaves "Result point" behind.
    ui::XSPALT("StrPos", "Middle plane", st);
    // The KVN File area reads its element from KvnEle and the others from DisEle, so the item is
    // picked by the action text.
    ui::XSPINT(std::string(c.action).find("Kvn") != std::string::npos ? "KvnEle" : "DisEle", c.element, st);
    // Both kinds of request are dropped before the call. The comparison below wants exactly one
    // entry, so a request left from an earlier round would break it.
    ui::LuBufDelete("SetAppState");
    ui::LuBufDelete("ClrAppState");
    EXPECT_EQ(call("KDDISP", c.action), 0) << testing::PrintToString(lines);
    EXPECT_EQ(print::test::lumbraTexts(c.state), std::vector<std::string>{"VtfShell"});
    EXPECT_EQ(alternativeOf("StrPos"), c.shown);
  }
  Selection s;
  s.element = 103;
  s.position = "Middle plane";
  ui::LuBufDelete("ClrAppState");
  // The same rule reached through the display command instead of an Update. Its status is not
  // looked at, only the message and the request to clear the state.
  display(s);
  EXPECT_TRUE(said("'Middle plane' and 'Membrane' options applicable only for shell elements. 'Stress point' "
                   "option applied."))
      << testing::PrintToString(lines);
  EXPECT_EQ(print::test::lumbraTexts("ClrAppState"), std::vector<std::string>{"VtfShell"});
  finish();
}

// A change of the hotspot list checks the names chosen; an empty choice is
// asked for again.
TEST_F(StfDisplay, TheHotspotListIsCheckedWhenItChanges) {
  model();
  // Enters the names and sends the list's accept action. An empty choice is made by undefining the
  // item, not by storing a list of length 0.
  auto choose = [&](std::vector<std::string> names) {
    int32_t stored = 0, st = 0;
    if (names.empty()) ui::AIUNDF("HotLst", st);
    else ui::XSPTVC("HotLst", names, static_cast<int32_t>(names.size()), stored, st);
    lines.clear();
    return call("KDDISP", "Dis+Str+Hot+Acc");
  };
  // No hotspot has been recorded yet, so even a single name is refused, with a message about the
  // empty list rather than the unknown name.
  EXPECT_EQ(choose({"TOE"}), 1);
  EXPECT_TRUE(said("Display Stress Transfer Functions: Hotspot name list is empty")) << testing::PrintToString(lines);
  {
    // keep is created before the directory is entered and ends with this block, before the cases
    // below call the command again. Keep that order.
    run::KeepDirectory keep;
    run::enterDirectory(2);
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(fid("HOT"), rec, ierr);
    // rec starts at 0, so this stops the test before the texts are written to a record that was
    // never given.
    ASSERT_GT(rec, 0);
    respdata::put_text(fid("HOT"), rec, fid("HOT.NME"), "TOE", 12);
    respdata::put_text(fid("HOT"), rec, fid("HOT.STA"), "ACTIVE", 12);
  }
  struct Case {
    std::vector<std::string> chosen;
    // One unknown name is enough to refuse the choice, even beside the known TOE. An empty choice
    // gives a message but status 0, so it does not count as an error.
    int32_t status;
    const char* said;  // "" for nothing
  } cases[] = {
      {{"TOE"}, 0, ""},
      {{"TOE", "HEEL"}, 1, "Display Stress Transfer Functions: Input hotspot HEEL is not found."},
      {{}, 0, "Display Stress Transfer Functions: No Hotspot point selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.chosen));
    EXPECT_EQ(choose(c.chosen), c.status);
    // Tests the first character: an empty text means that the command must print nothing at all.
    if (*c.said) EXPECT_TRUE(said(c.said)) << testing::PrintToString(lines);
    else EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
    // The kind is expected after refused choices as well as accepted ones.
    EXPECT_EQ(selection::displayListState().kind, 2);
  }
  finish();
}

// The text begins like a known action but continues with an unknown part. The message must repeat
// the whole text, which tells the user what was sent.
TEST_F(StfDisplay, DisplayTextsTheCommandDoesNotKnowAreRefused) {
  model();
  lines.clear();
  EXPECT_EQ(call("KDDISP", "Dis+Xyz+Acc"), 1);
  EXPECT_TRUE(said("KDDISP: Unknown action code : Dis+Xyz+Acc")) << testing::PrintToString(lines);
  finish();
}

// The dialog of the built-in description item by item: each item's kind,
// the action text its callback gets, the lists it fills, what it keeps as
// default and the state that shows it; the legend in each area; no buttons
// of the dialog's own (each area has its own).
TEST(StfDialogDescription, HoldsTheItemsOfEachArea) {
  using T = ui::LuItemType;
  ui::set_interface_mode(ui::InterfaceMode::Line);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  ui::LuMenuItem* root = ui::LuMenuItemNew(T::Root, nullptr);
  ui::LuMenuItem* main = ui::LuMenuItemNew(T::MainWindow, root);
  // Keeps what the reader prints out of the test log. The capture is ended before the assertion
  // below, because a failed assertion returns at once and would leave it open.
  testing::internal::CaptureStdout();
  ui::LuMenuItem* bar = ui::LuMenuReadSource(main, ui::LuMenuSource{}).menubar;
  testing::internal::GetCapturedStdout();
  ASSERT_NE(bar, nullptr);
  // An item can have several labels, and each may be unset. A missing or unset one gives an empty
  // string, so callers need no check of their own.
  const auto label = [](const ui::LuMenuItem* i, std::size_t k = 0) {
    return i->label.size() <= k || !i->label[k] ? std::string() : *i->label[k];
  };
  ui::LuMenuItem* dialog = nullptr;
  for (ui::LuMenuItem* n = bar; n && !dialog; n = ui::LuItemNextDeep(n))
    if (n->type == T::MenuButton && label(n) == "Stress Transfer Function") {
      // The children are created here, before the loop below looks among them for the dialog box.
      ui::LuItemCreateChildren(n);
      for (ui::LuMenuItem* c = n->first_child; c && !dialog; c = c->next)
        if (c->type == T::DialogBox) dialog = c;
    }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ui::LuActionText(dialog, "+Upd"), "Dis+Str+Upd");
  std::map<std::string, ui::LuMenuItem*> byIdent;
  std::vector<ui::LuMenuItem*> all;
  // The deep walk would run on into the rest of the menu, so it ends at the first item that is no
  // longer below the dialog.
  for (ui::LuMenuItem* n = ui::LuItemNextDeep(dialog); n && ui::LuItemIsBelow(n, dialog); n = ui::LuItemNextDeep(n)) {
    all.push_back(n);
    // Items without an identifier, such as labels, are kept only in the full list. If an
    // identifier occurs twice, the later item replaces the earlier one in the map.
    if (!n->ident.empty() && n->ident.front()) byIdent[*n->ident.front()] = n;
  }
  struct Row {
    const char* ident;
    T type;
    const char* accepted;  // the accept callback's action text, "" for none
    const char* updated;   // the update callback's, "" for none
    std::vector<std::string> refills;
    bool lastAsDefault = false;
    const char* shownIn = "";  // the application state that shows it
  };
  // Entering an element refills both its points and its components, while changing the frame
  // (LocStr, GloStr) refills the components only. Hot alone has an update action, and it refills
  // four lists.
  const Row rows[] = {
      {"DisId", T::RadioBox, "", "", {}},
      {"VtfNam", T::InputField, "", "", {}},
      {"DisStfVtfFil", T::RadioBox, "", "", {}, true},
      {"Xax", T::RadioBox, "", "", {}, true},
      {"SelEleHot", T::RadioBox, "", "", {}},
      {"Kvn", T::RadioButton, "", "", {}},
      {"KvnEle", T::InputField, "Dis+Str+Kvn+Nam+Acc", "", {"ElStrPnt", "ElStrCmp"}},
      {"KvnCmp", T::RadioBox, "", "", {}},
      {"KvnSel", T::RadioButton, "", "", {}},
      {"KvnStrPnt", T::MListBox, "", "", {}},
      {"KvnStrCmp", T::MListBox, "", "", {}},
      {"KvnWavDir", T::MListBox, "", "", {}},
      {"Ele", T::RadioButton, "", "", {}},
      {"DisEle", T::InputField, "Dis+Str+Ele+Nam+Acc", "", {"ElStrPnt", "ElStrCmp"}},
      {"StrPos", T::RadioBox, "", "", {}},
      {"StrRef", T::RadioBox, "", "", {}},
      {"LocStr", T::RadioButton, "Dis+Str+Ele+Ref+Acc", "", {"ElStrCmp"}},
      {"GloStr", T::RadioButton, "Dis+Str+Ele+Ref+Acc", "", {"ElStrCmp"}},
      {"LocCmp", T::RadioBox, "", "", {}},
      {"GloCmp", T::RadioBox, "", "", {}},
      {"LocSel", T::RadioButton, "Dis+Str+Ele+Ref+Acc", "", {}},
      {"GloSel", T::RadioButton, "Dis+Str+Ele+Ref+Acc", "", {}},
      {"LocStrPnt", T::MListBox, "", "", {}},
      {"GloWavDir", T::MListBox, "", "", {}},
      {"Hot", T::RadioButton, "", "Dis+Str+Hot+Upd", {"HotLst", "HotStrCmp", "HotStrPnt", "WavDir"}},
      {"HotLst", T::MListBox, "Dis+Str+Hot+Acc", "", {}},
      {"HotCmp", T::RadioBox, "", "", {}},
      {"HotSel", T::RadioButton, "", "", {}},
      {"HotStrPnt", T::MListBox, "", "", {}},
      {"HotStrCmp", T::MListBox, "", "", {}},
      {"HotWavDir", T::MListBox, "", "", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ident);
    // Looked up with find, since the index operator would insert a null item for a missing
    // identifier and the checks below would then dereference it.
    const auto found = byIdent.find(r.ident);
    ASSERT_NE(found, byIdent.end());
    const ui::LuMenuItem* i = found->second;
    EXPECT_EQ(i->type, r.type);
    // The text is asked for only if the callback exists, so an empty string in the row states that
    // the item has none.
    EXPECT_EQ(i->cbk_acc ? ui::LuActionText(i, "+Acc") : std::string(), r.accepted);
    // An update callback counts only together with init; an item with just one of the two is
    // treated as having none.
    EXPECT_EQ(i->cbk_upd && i->init ? ui::LuActionText(i, "+Upd") : std::string(), r.updated);
    std::vector<std::string> refills;
    for (const ui::LuText& t : i->update_list) refills.push_back(t.value_or(""));
    EXPECT_EQ(refills, r.refills);
    EXPECT_EQ(i->last_as_def != 0, r.lastAsDefault);
  }
  // The positions, the shell's two shown in the state "VtfShell" only.
  std::vector<std::string> positions, shellOnly;
  for (const ui::LuMenuItem* b = byIdent["StrPos"]->first_child; b; b = b->next) {
    // The second label is preferred where there is one, otherwise the first is taken.
    positions.push_back(label(b, 1).empty() ? label(b) : label(b, 1));
    EXPECT_EQ(ui::LuActionText(b, "+Acc"), "Dis+Str+Ele+Acc");
    if (!b->if_app_state.empty()) shellOnly.push_back(b->if_app_state.front().value_or(""));
  }
  EXPECT_EQ(positions, (std::vector<std::string>{"Result point", "Surface", "Corner", "Middle plane (Shell elements)",
                                                  "Membrane (Shell elements)"}));
  EXPECT_EQ(shellOnly, (std::vector<std::string>{"VtfShell", "VtfShell"}));
  // Each area: its Update (with the update callback), its legend and its
  // own OK, Apply and Cancel; the dialog has no others.
  struct Area {
    const char* ident;
    const char* update;  // "" for none
    // Kept per area because the wording differs: the Element area says "of Sxx", the other two
    // "for Sxx".
    const char* phase;   // the legend's phase line
  } areas[] = {{"Kvn", "Dis+Str+Kvn+Update+Upd", "PhaSxx: Phase angle in complex plane for Sxx"},
               {"Ele", "Dis+Str+Ele+Update+Upd", "PhaSxx: Phase angle in complex plane of Sxx"},
               {"Hot", "", "PhaSxx: Phase angle in complex plane for Sxx"}};
  int okButtons = 0;
  for (const ui::LuMenuItem* n : all)
    if (n->type == T::PushButton && ui::LuItemLabel(n).value_or("").find("OK") != std::string::npos) ++okButtons;
  // One OK button for each of the three areas, so a further one belonging to the dialog itself
  // would make this fail.
  EXPECT_EQ(okButtons, 3);
  for (const Area& a : areas) {
    SCOPED_TRACE(a.ident);
    // The index operator cannot insert a null here: Kvn, Ele and Hot were all asserted to exist in
    // the rows above.
    ui::LuMenuItem* area = byIdent[a.ident];
    // These are filled in the order of the walk, so the comparisons below fix the order of the
    // legend lines as well as their text.
    std::vector<std::string> legend, buttons, updates;
    for (const ui::LuMenuItem* n : all) {
      if (!ui::LuItemIsBelow(n, area)) continue;
      if (n->type == T::Label) legend.push_back(label(n));
      if (n->type == T::PushButton && n->cbk_acc) buttons.push_back(ui::LuActionText(n, "+Acc"));
      if (n->type == T::PushButton && n->cbk_upd && n->init) updates.push_back(ui::LuActionText(n, "+Upd"));
    }
    EXPECT_EQ(legend, (std::vector<std::string>{"Sp1      : Principal stress 1", "Seq      : Equivalent stress",
                                                "SxxRe  : Real part of stress component Sxx",
                                                "SxxIm   : Imaginary part of stress component Sxx", a.phase,
                                                "# of transfer functions = product of selected",
                                                "stress points, components, wave directions."}));
    const std::string sel = std::string("Dis+Str+") + a.ident + "+Sel+Acc";
    // Two buttons of an area send its selection action, for example "Dis+Str+Ele+Sel+Acc" twice
    // for Ele. Buttons without an accept callback are not collected.
    EXPECT_EQ(buttons, (std::vector<std::string>{sel, sel}));
    // The Hotspot area must have no Update button with an update callback, so an empty list is
    // expected there.
    EXPECT_EQ(updates, *a.update ? std::vector<std::string>{a.update} : std::vector<std::string>{});
  }
}

}  // namespace
