/*
 * Checks the conversions between typed values and texts in the exchange buffer, and then the store
 * of DefineLists that is filled through that buffer. The plain cases put values under keys,
 * convert them and compare text, status and stored type. The fixture cases make lists under one
 * root and install hooks that play the fill routine and record which lists were filled and which
 * users were updated or redisplayed. Buffer, list store, flags and hooks are shared by the whole
 * run, so cases clear the buffer where old keys would matter and use list names of their own.
 */
#include "ui/lists/lists.h"

#include <gtest/gtest.h>

#include <map>

#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/help/debug.h"
#include "ui/menu/protocol.h"
#include "ui/menu/realformats.h"

namespace {

using ui::LuText;
using ui::LuTextVec;

// The status word of the message library, as far as the buffers report
// into it: the code of the last failure, cleared by each exchange step.
int32_t status_word = 0;
// Keeps only the code of a reported failure; the two texts are not needed here.
void record(std::string_view, std::string_view, int32_t code) { status_word = code; }
// Reports the kept code and a severity made from it: 0 when there is no failure, 2 for any code
// other than 0.
void get(int32_t& istat, int32_t& isev) {
  istat = status_word;
  isev = status_word == 0 ? 0 : 2;
}
void clear() { status_word = 0; }
// Drops the message and clears the word, so a failure that was emitted is not reported again by
// the next step.
void emit(int32_t) { status_word = 0; }

// Installs the status hooks once, before the first case runs. They stay for the whole run, which
// is fine because they are plain functions and refer to nothing inside a case.
struct StatusWord : ::testing::Environment {
  void SetUp() override {
    ui::BaseServiceHooks h;
    h.status_get = &get;
    h.status_clear = &clear;
    h.status_emit = &emit;
    ui::set_base_service_hooks(h);
    ui::set_status_hook(&record);
  }
};
// The initializer runs before main, so the environment is registered in time. GoogleTest takes
// ownership of the object; it must not be deleted here.
const auto* const status_env = ::testing::AddGlobalTestEnvironment(new StatusWord);

TEST(ValueAsText, ScalarsByType) {
  // Sets up the value formats that the Real and Double texts below depend on.
  ui::LuRealFormatsInit();
  ui::LuBufEnsure();
  ui::BfPutInt("I", -42);
  ui::BfPutRea("R", 1.0f / 3.0f);
  ui::BfPutDbl("D", 2.0 / 3.0);
  ui::BfPutTxt("T", "  keep  me ");
  ui::BfPutTxt("Blank", "   ");
  ui::BfPutTxt("Id", " SN-curve_2 ");
  ui::BfPutTxt("Spaced", "two words");
  struct Case {
    // Each row reads one key as one type. Real shows 1/3 with six decimals and Double shows 2/3
    // with fourteen. The same text under T comes back whole as Text but trimmed as Dirname, with
    // its inner blanks kept. A text that is no Name is still returned along with -11, and a text
    // read as Integer gives "0" with the buffer's -2.
    const char* key;
    int32_t type;
    LuText text;
    int32_t status;
  } cases[] = {
      {"I", ui::kLuValueInteger, "-42", 0},
      {"R", ui::kLuValueReal, "0.333333", 0},
      {"D", ui::kLuValueDouble, "0.66666666666667", 0},
      {"T", ui::kLuValueText, "  keep  me ", 0},
      {"T", ui::kLuValueDirname, "keep  me", 0},
      {"Blank", ui::kLuValueFilename, " ", 0},
      {"Blank", ui::kLuValueDirname, " ", 0},
      {"Id", ui::kLuValueName, "SN-curve_2", 0},
      {"Spaced", ui::kLuValueName, "two words", -11},
      {"Missing", ui::kLuValueText, std::nullopt, 1},
      {"T", ui::kLuValueInteger, "0", -2},  // a text is no integer
  };
  for (const Case& c : cases) {
    // Starts from a value that no row expects, so a call that leaves the status unset is caught.
    int32_t status = 99;
    EXPECT_EQ(ui::LuAiGetValAsText(c.key, c.type, status), c.text) << c.key << ' ' << c.type;
    EXPECT_EQ(status, c.status) << c.key << ' ' << c.type;
  }
}

TEST(ValueAsText, IllegalTypeIsReported) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  int32_t status = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::LuAiGetValAsText("Key", 9, status), std::nullopt);
  EXPECT_EQ(status, -7);
  // Starts above 0 to show that a refused call sets the count to 0.
  int32_t count = 5;
  EXPECT_EQ(ui::LuAiGetVecAsText(0, "Vec", count, status), std::nullopt);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(status, -7);
  // Both the key and the type are wrong here. The type is checked first, so the call reports the
  // type and prints NULL for the key.
  EXPECT_EQ(ui::LuAiGetValAsText(std::nullopt, 8, status), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "LuAiGetValAsText called with illegal fieldtype: 9 and Ident Key\n"
            "LuAiGetVecAsText called with illegal fieldtype: 0 and Ident Vec\n"
            "LuAiGetValAsText called with illegal fieldtype: 8 and Ident NULL\n");
  // With a legal type the absent key is what counts, and the status is -10 in place of -7.
  EXPECT_EQ(ui::LuAiGetVecAsText(1, std::nullopt, count, status), std::nullopt);
  EXPECT_EQ(status, -10);
}

TEST(ValueAsText, Vectors) {
  ui::LuBufEnsure();
  const std::vector<int32_t> iv = {3, -1};
  const std::vector<float> rv = {1.5f, 100.0f};
  ui::BfPutIvc("IV", 2, iv);
  ui::BfPutInt("I1", 7);
  ui::BfPutRvc("RV", 2, rv);
  ui::BfPutTvc("TV", 2, LuTextVec{" a ", "b  c "});
  struct Case {
    // A Real keeps a decimal even when it is whole, so 100 reads "100.0". Read as Name, the texts
    // are trimmed but not checked: "b  c" comes back with status 0, where a single Name with a
    // blank gave -11.
    int32_t type;
    const char* key;
    LuTextVec texts;
  } cases[] = {
      {ui::kLuValueInteger, "IV", {"3", "-1"}},
      {ui::kLuValueInteger, "I1", {"7"}},  // a scalar gives its one value
      {ui::kLuValueReal, "RV", {"1.5", "100.0"}},
      {ui::kLuValueText, "TV", {" a ", "b  c "}},
      {ui::kLuValueName, "TV", {"a", "b  c"}},
  };
  for (const Case& c : cases) {
    int32_t count = 0, status = 9;
    const auto got = ui::LuAiGetVecAsText(c.type, c.key, count, status);
    ASSERT_TRUE(got) << c.key;
    EXPECT_EQ(*got, c.texts) << c.key;
    EXPECT_EQ(count, static_cast<int32_t>(c.texts.size()));
    EXPECT_EQ(status, 0);
  }
  int32_t count = 4, status = 0;
  const auto none = ui::LuAiGetVecAsText(ui::kLuValueText, "Nothing", count, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(count, 0);
  // The status and the count tell that the key is missing; whether the result is absent or an
  // empty vector is left open.
  EXPECT_TRUE(!none || none->empty());
}

TEST(TextToValue, Scalars) {
  struct Case {
    int32_t type;
    LuText text;
    int32_t status;
    // The rows cover the limits of each type. 1e39 is too large for a Real, whose largest value is
    // about 3.4e38, but fits a Double. An exponent may be written with D. A Name may not hold a
    // blank or begin with an underscore, and an empty Text is a value like any other.
    const char* stored;  // type name under the key, or "" when nothing
  } cases[] = {
      {ui::kLuValueInteger, "12", 0, "INT"},
      {ui::kLuValueInteger, "2.5", -11, ""},
      {ui::kLuValueInteger, "x", -11, ""},
      {ui::kLuValueReal, "1.5D3", 0, "REA"},
      {ui::kLuValueReal, "1e39", -11, ""},
      {ui::kLuValueDouble, "1e39", 0, "DBL"},
      {ui::kLuValueName, "SN-1", 0, "TXT"},
      {ui::kLuValueName, "a b", -11, ""},
      {ui::kLuValueName, "_x", -11, ""},
      {ui::kLuValueFilename, " f.txt ", 0, "TXT"},
      {ui::kLuValueText, "", 0, "TXT"},
      {8, "1", -7, ""},
      {ui::kLuValueText, std::nullopt, -10, ""},
  };
  for (const Case& c : cases) {
    ui::LuBufEnsure();
    ui::BfBufClear();
    // The key is marked undefined before each put. Success must replace the mark by the value's
    // type, while a failure must leave it, which is why UND is expected for the rows that store
    // nothing.
    ui::LuAiSetUndefined("K");
    EXPECT_EQ(ui::LuAiPutValFromText(c.type, "K", c.text), c.status) << c.type << ' ' << c.text.value_or("-");
    EXPECT_EQ(ui::LuBufKeyType("K").value_or(""), c.status == 0 ? c.stored : "UND")
        << c.type << ' ' << c.text.value_or("-");
  }
  ui::LuAiPutValFromText(ui::kLuValueReal, "R", "1.5D3");
  EXPECT_FLOAT_EQ(ui::BfGetRea("R"), 1500.0f);
  ui::LuAiPutValFromText(ui::kLuValueFilename, "F", " f.txt ");
  EXPECT_EQ(ui::BfGetTxt("F"), " f.txt ");  // put unchanged
  EXPECT_EQ(ui::LuAiPutValFromText(1, std::nullopt, "1"), -10);
}

TEST(TextToValue, Vectors) {
  ui::LuBufEnsure();
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueInteger, 3, "V", nullptr), -10);
  // Only the middle text is wrong. The whole vector is refused, so the 1 before it is not stored
  // either.
  const LuTextVec bad = {"1", "x", "3"};
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueInteger, 3, "V", &bad), -11);
  EXPECT_EQ(ui::LuBufKeyType("V"), std::nullopt);  // nothing put
  // A blank number is not an error: the status is 0, but the key is marked undefined instead of
  // getting a vector.
  const LuTextVec blank = {"  "};
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueInteger, 1, "V", &blank), 0);
  EXPECT_EQ(ui::LuBufKeyType("V"), "UND");
  const LuTextVec good = {"1", "2", "3"};
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueInteger, 0, "W", &good), 0);
  EXPECT_EQ(ui::LuBufKeyType("W"), std::nullopt);
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueInteger, 3, "V", &good), 0);
  EXPECT_EQ(ui::LuBufKeyType("V"), "IVC");  // the marker went first
  std::vector<int32_t> iv;
  int32_t n = 0;
  ui::BfGetIvc("V", 0, 0, n, iv);
  EXPECT_EQ(iv, (std::vector<int32_t>{1, 2, 3}));
  const LuTextVec reals = {"0.5", "2"};
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueDouble, 2, "D", &reals), 0);
  EXPECT_EQ(ui::LuBufKeyType("D"), "DVC");
  // Texts go unchanged; a count past the texts gives absent texts, not a read past them.
  const LuTextVec names = {" a b "};
  // The count is 2 and there is one text, so the second entry is stored as absent and still
  // counted. The text itself is no proper Name; for vectors that is not checked on the way in.
  EXPECT_EQ(ui::LuAiPutVecFromText(ui::kLuValueName, 2, "T", &names), 0);
  EXPECT_EQ(ui::BfGetTv1("T", 0), " a b ");
  EXPECT_EQ(ui::BfEntryCount("T"), 2);
  EXPECT_EQ(ui::LuAiPutVecFromText(0, 1, "T", &names), -7);
}

// A menu with DefineLists and fill routines that put what the test says.
struct Lists : ::testing::Test {
  // The list store takes the first root it sees for the whole run, so every
  // case makes its lists under the same one.
  static ui::LuMenuItem* shared_root() {
    // Made on first use and then kept, so each fixture object gets the same pointer. A new root
    // per case would make the later lists strays that cannot be found by name.
    static ui::LuMenuItem* const r = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
    return r;
  }
  ui::LuMenuItem* root = shared_root();
  std::map<std::string, LuTextVec> source;  // what each fill callback puts
  std::vector<std::string> fills;           // the lists filled, in order
  // user_updates records the users told of new values and redisplays those asked to draw again.
  // They are kept apart because a user can get new values without being redrawn.
  std::vector<ui::LuMenuItem*> user_updates, redisplays;
  int menu_redraws = 0;

  // Makes a list under the shared root. The Ident is set after the list is made, which works
  // because a list is looked up by the Ident it has at that time. The lists stay under the root
  // after a case, so each case uses names of its own.
  ui::LuMenuItem* list(const char* ident, int32_t type = ui::kLuValueText) {
    ui::LuMenuItem* l = ui::ListNew(root);
    l->ident = {ident};
    EXPECT_EQ(ui::LuListSetValueType(l, type), 1);
    return l;
  }
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    ui::LuListHooks h;
    // Stands in for the application's fill routine: it notes the list, puts the values under its
    // Ident and then has the list take them, as the hook is required to do. When source holds
    // nothing, nothing is put, and the list finds its key missing and becomes empty.
    h.fill = [this](ui::LuMenuItem* l) {
      const std::string id = *l->ident.front();
      fills.push_back(id);
      ui::LuBufEnsure();
      if (!source[id].empty()) ui::BfPutTvc(id, static_cast<int32_t>(source[id].size()), source[id]);
      ui::ListVecAiToItem(l);
    };
    h.user_vec_ai_to_item = [this](ui::LuMenuItem* u) { user_updates.push_back(u); };
    h.user_redisplay = [this](ui::LuMenuItem* u) { redisplays.push_back(u); };
    // No windows exist here, so the item type decides: a ListBox counts as shown in an open dialog
    // and any other item does not.
    h.in_open_window = [](const ui::LuMenuItem* u) { return u->type == ui::LuItemType::ListBox; };
    h.redisplay_menu = [this] { ++menu_redraws; };
    ui::set_list_hooks(h);
  }
  void TearDown() override { ui::set_list_hooks({}); }  // the hooks point into this case
  // Looks for the exact name among the application flags; an entry may be absent and is then
  // passed over.
  static bool flag(const char* name) {
    for (const LuText& f : ui::menuTree().app_flags)
      if (f && *f == name) return true;
    return false;
  }
};

TEST_F(Lists, FillSetsValuesUsersAndTheFlag) {
  ui::LuMenuItem* curves = list("SNCurves", ui::kLuValueName);
  ui::LuMenuItem* box = ui::LuMenuItemNew(ui::LuItemType::ListBox, root);
  ui::LuMenuItem* field = ui::LuMenuItemNew(ui::LuItemType::InputField, root);
  // A name without a list is skipped and the named list that exists still gets its user.
  ui::LuListAddUser({"SNCurves", "NoSuchList"}, box);
  ui::LuListAddUser({"SNCurves"}, field);
  ui::LuListAddUser({"SNCurves"}, field);  // a user is kept once
  EXPECT_EQ(ui::LuListOf(curves)->users, (std::vector<ui::LuMenuItem*>{field, box}));
  // Only a change of a flag named here redraws the menu, so without this line the redraw counts
  // below would stay 0.
  ui::menuTree().menu_flags = {"SNCurves"};  // an item tests the flag
  source["SNCurves"] = {"SET10", "SET2", "B"};

  // The list is not filled yet, so it is filled even though a redisplay of the box is also
  // allowed.
  ui::LuListRefill({"SNCurves"}, box, 0);
  // Names are sorted with their numbers compared as numbers: SET2 comes before SET10, where plain
  // text order would put it after.
  EXPECT_EQ(ui::LuListOf(curves)->values, (LuTextVec{"B", "SET2", "SET10"}));  // names sorted
  EXPECT_TRUE(ui::LuListOf(curves)->filled);
  EXPECT_EQ(user_updates, (std::vector<ui::LuMenuItem*>{field, box}));
  EXPECT_TRUE(flag("SNCurves"));
  EXPECT_EQ(menu_redraws, 1);
  // Filled already: only the asking item is redisplayed, and not when quiet.
  ui::LuListRefill({"SNCurves"}, box, 0);
  ui::LuListRefill({"SNCurves"}, field, 1);
  EXPECT_EQ(fills.size(), 1u);
  EXPECT_EQ(redisplays, (std::vector<ui::LuMenuItem*>{box}));
  ui::LuListRedisplayUsers(curves);  // only users in an open window
  EXPECT_EQ(redisplays, (std::vector<ui::LuMenuItem*>{box, box}));

  // A fill that puts nothing empties the list and clears the flag.
  source["SNCurves"].clear();
  // Naming the list as one to update fills it again although it was filled before; LuListRefill
  // would have left it as it was.
  ui::LuListRefreshAfter(box, {"SNCurves"});
  EXPECT_TRUE(ui::LuListOf(curves)->values.empty());
  EXPECT_FALSE(flag("SNCurves"));
  // The second redraw comes from the flag going away, which counts as a change just as its setting
  // did.
  EXPECT_EQ(menu_redraws, 2);
}

TEST_F(Lists, RefreshAfterACallbackTakesUpdateListAndIntegerOneRequests) {
  list("A");
  list("B");
  list("C");
  list("D");
  ui::LuBufEnsure();
  ui::BfPutInt("C", 1);    // asks for a refill
  ui::BfPutInt("B", 2);    // does not
  ui::BfPutTxt("D", "1");  // does not
  // C is asked for twice, by the update list and by the integer 1 in the buffer, but is filled
  // once. Unknown has no list and is passed over, and the item may be null.
  ui::LuListRefreshAfter(nullptr, {"C", "A", "Unknown"});
  EXPECT_EQ(fills, (std::vector<std::string>{"C", "A"}));  // in the order written, once
  fills.clear();
  ui::LuBufEnsure();
  // Removes the request for C, which would otherwise ask for another fill in the second round.
  ui::BfBufClear();
  ui::BfPutInt("D", 1);
  ui::LuListRefreshAfter(nullptr, {"B"});
  EXPECT_EQ(fills, (std::vector<std::string>{"B", "D"}));
}

// A list refilled after a callback (an element number entered refills its
// points) shows its new lines in the open dialog at once, not only when the
// dialog opens again; users outside an open dialog are left alone.
TEST_F(Lists, RefreshAfterACallbackRedisplaysTheUsersInOpenDialogs) {
  ui::LuMenuItem* points = list("Points");
  ui::LuMenuItem* shown = ui::LuMenuItemNew(ui::LuItemType::ListBox, root);
  // An InputField is outside an open window as far as the hook is concerned, so it must not appear
  // among the redisplayed users.
  ui::LuMenuItem* closed = ui::LuMenuItemNew(ui::LuItemType::InputField, root);
  ui::LuListAddUser({"Points"}, shown);
  ui::LuListAddUser({"Points"}, closed);
  source["Points"] = {"1", "2"};
  ui::LuListRefreshAfter(nullptr, {"Points"});
  EXPECT_EQ(ui::LuListOf(points)->values, (LuTextVec{"1", "2"}));
  EXPECT_EQ(redisplays, (std::vector<ui::LuMenuItem*>{shown}));
}

TEST_F(Lists, RefillAllFillsTheNotedFlagNames) {
  list("Runs");
  list("Sets");
  list("Other");
  source["Runs"] = {"R1"};
  // The names are kept in the order noted, the repeated one once. A name without a list is kept
  // too and is skipped only when the lists are filled.
  ui::LuListNoteFlagNames({"Sets", "Runs", "Sets", "NotAList"});
  EXPECT_EQ(ui::LuListNotedFlagNames(), (LuTextVec{"Sets", "Runs", "NotAList"}));
  ui::LuListRefillAll();
  // Other was not noted, so it is not filled. Sets is filled but gets no values, and therefore no
  // flag.
  EXPECT_EQ(fills, (std::vector<std::string>{"Sets", "Runs"}));
  EXPECT_TRUE(flag("Runs"));
  EXPECT_FALSE(flag("Sets"));
  EXPECT_EQ(menu_redraws, 0);  // no item tests these flags
}

TEST_F(Lists, CountJoinAndFind) {
  list("N1", ui::kLuValueName);
  list("N2", ui::kLuValueName);
  list("T", ui::kLuValueText);
  source = {{"N1", {"X10", "X9"}}, {"N2", {"X1"}}, {"T", {"z z"}}};
  // All three lists are filled in one quiet call, so no item is needed for a redisplay.
  ui::LuListRefill({"N1", "N2", "T"}, nullptr, 1);
  // Two values of N1 and one of T; the unknown name adds nothing.
  EXPECT_EQ(ui::LuListCountValues({"N1", "T", "None"}), 3);
  int32_t type = 0;
  // Both lists hold names, so the joined values are sorted together and X1 from the second list
  // comes first.
  EXPECT_EQ(ui::LuListJoinValues({"N1", "N2"}, &type), (LuTextVec{"X1", "X9", "X10"}));
  EXPECT_EQ(type, ui::kLuValueName);
  // The types differ, so the common type is Text and nothing is sorted: the values stay in the
  // order in which the lists are named.
  EXPECT_EQ(ui::LuListJoinValues({"T", "N2"}, &type), (LuTextVec{"z z", "X1"}));
  EXPECT_EQ(type, ui::kLuValueText);
  EXPECT_EQ(ui::LuListFind("n1"), nullptr);  // exact
  EXPECT_EQ(ui::LuListFind(std::nullopt), nullptr);
  EXPECT_EQ(ui::LuListSetValueType(ui::LuListFind("T")->item, 8), 0);
}

TEST_F(Lists, ListUnderASecondParentIsMadeButNotFound) {
  // Makes sure that the shared root is already taken when the stray list is made, also when this
  // case runs alone.
  list("First");
  ui::LuMenuItem* other = ui::LuMenuItemNew(ui::LuItemType::DialogBox, root);
  testing::internal::CaptureStderr();
  ui::LuMenuItem* stray = ui::ListNew(other);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ListNew called with two different root nodes.");
  ASSERT_NE(stray, nullptr);
  stray->ident = {"Stray"};
  EXPECT_EQ(stray->parent, other);
  EXPECT_EQ(ui::LuListFind("Stray"), nullptr);
  // The list under the other parent does not change the root, so later lists are still found.
  EXPECT_EQ(ui::LuListRoot(), root);
}

TEST_F(Lists, ReadFailureEmptiesTheListAndWarns) {
  ui::LuMenuItem* l = list("Ints", ui::kLuValueInteger);
  // An old value is placed so that the case can show it is gone after the failed read.
  ui::LuListOf(l)->values = {"old"};
  ui::LuBufEnsure();
  ui::BfPutTxt("Ints", "not numbers");
  // Turns on the printing of messages, without which the warning would not appear.
  ui::debugSwitches().xspr = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::ListVecAiToItem(l), -2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error from ListVecAiToItem\n"), std::string::npos);
  EXPECT_TRUE(ui::LuListOf(l)->values.empty());
  // After a failed read the users are not told, in contrast to a list that is merely empty.
  EXPECT_TRUE(user_updates.empty());
  ui::LuListFlagsUpdate();
  EXPECT_FALSE(flag("Ints"));
}

}  // namespace
