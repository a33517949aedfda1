/*
 * Drives the value items' line-mode readers with hand-made tokens and checks four results: the
 * returned status, the value left in the item, the token's rewritten raw text and the message. In
 * the tables status 5 means the item is done, 4 that the token was taken without finishing it, and
 * 3 that it was refused. Messages gather in one pending buffer shared by the whole module, so a
 * test that expects text flushes it inside a capture. Other tests check how a ListBox and its mask
 * field are created, and how names are normalised and matched.
 */
#include "ui/items/items.h"

#include <gtest/gtest.h>

#include "ui/core/msgout.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;
using ui::LuTtyToken;

// Value and raw get the same text, so a reader may take either: the ListBox reads raw for numbers
// and value for names. With a null text both stay unset, as for a default token that carries no
// word.
LuTtyToken tok(int32_t kind, const char* text) {
  LuTtyToken t;
  t.kind = kind;
  if (text) {
    t.value = text;
    t.raw = text;
  }
  return t;
}

// Runs a reader and returns the pending message, which it then drops.
template <typename Reader>
std::string read(Reader r, LuMenuItem* item, LuTtyToken& t, int32_t& status) {
  // The capture must start before the reader runs and end after the flush, or text shown in
  // between would be lost to the comparison.
  testing::internal::CaptureStderr();
  status = r(item, t);
  // Without this flush the text would stay pending and turn up in the message of the next case.
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  return testing::internal::GetCapturedStderr();
}

// Each row is one token on a fresh button. "of" abbreviates only Off, so the value turns false and
// the journal text becomes OFF; "O" fits both words, so it is refused and its raw text stays as
// typed.
TEST(ToggleButton, TokensGiveValueStatusJournalTextAndMessage) {
  struct Case {
    int32_t kind;
    const char* text;
    bool start;
    int32_t status;
    bool value;
    const char* journal;
    const char* message;
  } cases[] = {
      {ui::kTokName, "on", false, 5, true, "ON", ""},
      {ui::kTokName, "of", true, 5, false, "OFF", ""},
      {ui::kTokName, "O", true, 3, true, "O", "Input: O does not match: On or Off.\nAmbiguous input: O\n"},
      {ui::kTokName, "yes", false, 3, false, "yes", "Input: yes does not match: On or Off.\n"},
      {ui::kTokWhole, "1", false, 3, false, "1", "Input: 1 does not match: On or Off.\n"},
      {ui::kTokAbort, "..", true, 5, true, "OFF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LuMenuItem* t = ui::LuMenuItemNew(LuItemType::ToggleButton, nullptr);
    // The start value lets a refused row prove that nothing changed: "O" starts true and stays
    // true, "yes" starts false and stays false.
    ui::LuToggleSet(t, c.start);
    LuTtyToken k = tok(c.kind, c.text);
    int32_t st = 0;
    EXPECT_EQ(read(&ui::LuToggleTtyInput, t, k, st), c.message);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(ui::LuToggleValue(t), c.value);
    EXPECT_EQ(k.raw.value_or(""), c.journal);
  }
}

TEST(ToggleButton, DefaultsAndValueText) {
  LuMenuItem* t = ui::LuMenuItemNew(LuItemType::ToggleButton, nullptr);
  LuTtyToken d = tok(ui::kTokDefault, nullptr);
  int32_t st = 0;
  EXPECT_EQ(read(&ui::LuToggleTtyInput, t, d, st), "");
  EXPECT_EQ(st, 4);  // no default: nothing changes
  // "o" abbreviates both ON and OFF, so even a default taken from the item is refused when it is
  // ambiguous.
  t->defaults = {"o"};
  EXPECT_EQ(read(&ui::LuToggleTtyInput, t, d, st),
            "Default value: o does not match: ON or OFF.\nAmbiguous input: \n");
  EXPECT_EQ(st, 3);
  // The return value tells whether the text picked exactly one of the two words: 0 for the
  // ambiguous "O", 1 for "on".
  EXPECT_EQ(ui::LuToggleSetValueText(t, "O"), 0);
  EXPECT_EQ(ui::LuToggleSetValueText(t, "on"), 1);
  EXPECT_TRUE(ui::LuToggleValue(t));
}

// Each status belongs to the step at the same position, so a row fails if the edit ends too early
// or too late. A value given without "(" finishes at once and replaces only the first line, while
// "(" and ")" around one value leave just that line.
TEST(TextEdit, OpenAndCloseForms) {
  struct Step {
    int32_t kind;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int32_t> statuses;
    std::vector<const char*> lines;
  };
  const std::vector<Case> cases = {
      {"one quoted line replaces three", {{21, "("}, {3, "new"}, {22, ")"}}, {4, 4, 5}, {"new"}},
      {"three defaults keep three", {{21, "("}, {6, ":"}, {6, ":"}, {6, ":"}, {22, ")"}}, {4, 4, 4, 4, 5}, {"a", "b", "c"}},
      {"the fourth default closes", {{7, ";"}, {7, ";"}, {7, ";"}, {7, ";"}, {7, ";"}}, {4, 4, 4, 4, 5}, {"a", "b", "c"}},
      {"a single value replaces the first line", {{4, "x"}}, {5}, {"x", "b", "c"}},
      {"a second ( keeps what was typed", {{21, "("}, {4, "p"}, {21, "("}, {4, "q"}, {22, ")"}}, {4, 4, 4, 4, 5}, {"p", "q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LuMenuItem* e = ui::LuMenuItemNew(LuItemType::TextEdit, nullptr);
    // Every row starts from the same three lines, so a kept line can be told from a typed one.
    ui::LuTextEditOf(e).lines = {"a", "b", "c"};
    std::vector<int32_t> got;
    // What the reader prints is caught and dropped. The capture has to be fetched before the next
    // row, as googletest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    for (const Step& s : c.steps) {
      LuTtyToken t = tok(s.kind, s.text);
      // The token is new at each step but the item is the same, so the progress of the edit has to
      // live in the item's record.
      got.push_back(ui::LuTextEditTtyInput(e, t));
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, c.statuses);
    std::vector<std::string> lines;
    for (const auto& l : ui::LuTextEditOf(e).lines) lines.push_back(l.value_or("<none>"));
    EXPECT_EQ(lines, std::vector<std::string>(c.lines.begin(), c.lines.end()));
    EXPECT_TRUE(ui::LuTextEditOf(e).closed);
  }
}

// A lone ")" finishes the edit, and its raw text becomes "( )", so the journal holds a balanced
// pair.
TEST(TextEdit, CloseWithoutOpenAndBadToken) {
  LuMenuItem* e = ui::LuMenuItemNew(LuItemType::TextEdit, nullptr);
  LuTtyToken c = tok(ui::kTokClose, ")");
  EXPECT_EQ(ui::LuTextEditTtyInput(e, c), 5);
  EXPECT_EQ(*c.raw, "( )");
  LuTtyToken h = tok(ui::kTokListHelp, "x?");
  int32_t st = 0;
  EXPECT_EQ(read(&ui::LuTextEditTtyInput, e, h, st), "x? is not a proper text value\n");
  EXPECT_EQ(st, 3);
  EXPECT_EQ(*ui::LuTextEditTtyDefault(e), "(");
}

// The rows fix the edges of each check: 2147483646 is accepted and 2147483647 refused, and 1e308,
// which a double can hold, is refused because the field is single precision. A row without text
// expects status 4 and no message.
TEST(InputField, ChecksAndMessages) {
  struct Case {
    int32_t kind;
    int32_t token;
    const char* text;
    int32_t status;
    const char* message;
  } cases[] = {
      {ui::kValueInteger, 1, "0", 3, "Count: 0 is too small. It must be > 0.0.\n"},
      {ui::kValueInteger, 1, "1.0", 5, ""},
      {ui::kValueInteger, 2, "2.5", 3, "Count: 2.5 is not a whole number.\n"},
      {ui::kValueReal, 2, "1e39", 3,
       "Count: 1e39 is outside the range of the field: a single precision value between -3.4028234e+38 and "
       "3.4028234e+38.\n"},
      {ui::kValueReal, 2, "1e308", 3,
       "Count: 1e308 is outside the range of the field: a single precision value between -3.4028234e+38 and "
       "3.4028234e+38.\n"},
      {ui::kValueReal, 2, "1e3x", 3, "Count: 1e3x is not a numerical value.\n"},
      // The exchange holds no whole number of magnitude 2147483647.
      {ui::kValueInteger, 1, "2147483647", 3,
       "Count: 2147483647 is outside the range of the field: a whole number from -2147483646 to 2147483646.\n"},
      {ui::kValueInteger, 1, "2147483646", 5, ""},
      {ui::kValueName, 4, "9a-b_c", 5, ""},
      {ui::kValueName, 3, "a b", 3, "Count: a b is not a name.\n"},
      {ui::kValueText, 6, nullptr, 4, ""},
      // The model database keeps seven-bit characters: others are refused.
      {ui::kValueText, ui::kTokQuoted, "Gr\xC3\xBC\xC3\x9F" "e, \xC3\x98 30 mm", 3,
       "Count: Gr\xC3\xBC\xC3\x9F" "e, \xC3\x98 30 mm is refused: a text may hold only ASCII characters (the letters "
       "A to Z, the digits 0 to 9, blanks and punctuation).\n"},
      {ui::kValueText, ui::kTokQuoted, "Gruesse, D 30 mm", 5, ""},
      {ui::kValueFilename, ui::kTokName, "Gr\xC3\xBC.lis", 3,
       "Count: Gr\xC3\xBC.lis is refused: a file name may hold only ASCII characters (the letters A to Z, the digits 0 "
       "to 9, blanks and punctuation).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : ":");
    LuMenuItem* f = ui::LuMenuItemNew(nullptr, static_cast<int32_t>(LuItemType::InputField), c.kind);
    f->label = {"Count"};
    // Lower limit 0.0 exclusive and no upper limit, as the message "must be > 0.0" shows. Only
    // integer rows get it, so the real rows meet the range of the type alone.
    if (c.kind == ui::kValueInteger) f->bounds = {{1, 0, 0.0, 0.0}};
    LuTtyToken t = tok(c.token, c.text);
    int32_t st = 0;
    EXPECT_EQ(read(&ui::LuFieldTtyInput, f, t, st), c.message);
    EXPECT_EQ(st, c.status);
    // An accepted text is stored as typed, so "1.0" stays "1.0" in an integer field. The test on 5
    // also keeps the row with a null text out of the string comparison.
    if (st == 5) {
      EXPECT_EQ(f->status.value_or(""), c.text);
    }
  }
}

// A file name that is too long is cut rather than refused: 85 characters become 80, the status is
// still 5, and the warning goes to stdout.
TEST(InputField, LongFileNameIsCutWithAWarningAndPlaceholder) {
  LuMenuItem* f = ui::LuMenuItemNew(nullptr, static_cast<int32_t>(LuItemType::InputField), ui::kValueFilename);
  const std::string name(85, 'f');
  LuTtyToken t = tok(ui::kTokName, name.c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuFieldTtyInput(f, t), 5);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("has been truncated to " + std::string(80, 'f') + " (80 characters)"), std::string::npos);
  EXPECT_EQ(f->status->size(), 80u);
  LuMenuItem* w = ui::LuMenuItemNew(nullptr, static_cast<int32_t>(LuItemType::InputField), ui::kValueInteger);
  // The pair 1 and 4 gives an exclusive lower and an inclusive upper limit, which the prompt
  // writes as "> 0.0 and <= 100.0".
  w->bounds = {{1, 4, 0.0, 100.0}};
  testing::internal::CaptureStdout();
  ui::LuFieldTtyPrompt(w);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "     <WHOLE NUMBER> > 0.0 and <= 100.0.\n");
}

// A new ListBox is the last child of its parent, with an empty record and
// the ListBox value operations, so that the exchange reads its value.
TEST(ListBox, NewIsTheLastChildWithAFreshRecord) {
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, nullptr);
  // The label comes first so that being the last child differs from being the only one.
  LuMenuItem* first = ui::LuMenuItemNew(LuItemType::Label, dialog);
  LuMenuItem* l = ui::LuListBoxNew(dialog);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->type, LuItemType::ListBox);
  EXPECT_EQ(l->parent, dialog);
  EXPECT_EQ(first->next, l);
  EXPECT_EQ(l->next, nullptr);
  EXPECT_FALSE(l->status.has_value());
  EXPECT_EQ(l->return_flag, 0);
  EXPECT_FALSE(ui::LuListBoxRecOf(l).filled);
  EXPECT_TRUE(ui::LuListBoxRecOf(l).alternatives.empty());
  EXPECT_EQ(l->ops.item_to_ai, &ui::ListBoxItemtoAi);
  EXPECT_EQ(l->ops.ai_to_item, &ui::ListBoxAiToItem);
}

// Names by abbreviation; a number typed is the alternative of its value,
// not every alternative it abbreviates.
TEST(ListBox, AbbreviationAmbiguityAndDefaults) {
  // "a-t" is matched part by part, a for ALPHA and t for TWO, so it finds one name where "alpha"
  // finds two.
  const ui::LuTextVec names{"ALPHA-ONE", "ALPHA-TWO"};
  // No entry has the value 3, so "3" is matched as text and abbreviates three entries, while "33"
  // abbreviates only 330.0. The equal TWIN entries show that even a full match is ambiguous when
  // it occurs twice.
  const ui::LuTextVec numbers{"0.0", "30.0", "300.0", "330.0", "TWIN", "TWIN"};
  struct Case {
    int32_t kind;
    const char* text;
    int32_t status;
    const char* value;
    const char* message;
    const ui::LuTextVec* alternatives;
  } cases[] = {
      {ui::kTokName, "a-t", 5, "ALPHA-TWO", "", &names},
      {ui::kTokName, "alpha", 3, "", "Ambiguous input: alpha\nIt matches: ALPHA-ONE, ALPHA-TWO.\n", &names},
      {ui::kTokName, "beta", 3, "", "Input: beta does not match alternative list\n", &names},
      {ui::kTokDefault, ":", 3, "", "Default value does not match alternative list\n", &names},
      {ui::kTokWhole, "30", 5, "30.0", "", &numbers},
      {ui::kTokReal, "30.00", 5, "30.0", "", &numbers},
      {ui::kTokReal, "3E2", 5, "300.0", "", &numbers},
      {ui::kTokWhole, "0", 5, "0.0", "", &numbers},
      {ui::kTokWhole, "3", 3, "", "Ambiguous input: 3\nIt matches: 30.0, 300.0, 330.0.\n", &numbers},
      {ui::kTokWhole, "33", 5, "330.0", "", &numbers},  // no value: the one it abbreviates
      {ui::kTokWhole, "60", 3, "", "Input: 60 does not match alternative list\n", &numbers},
      {ui::kTokName, "TWIN", 3, "", "Ambiguous input: TWIN\nIt matches: TWIN, TWIN.\n", &numbers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LuMenuItem* l = ui::LuMenuItemNew(LuItemType::ListBox, nullptr);
    ui::LuListBoxRecOf(l).alternatives = *c.alternatives;
    // Marks the record as loaded, so the reader's refill returns at once and keeps the list put in
    // by hand.
    ui::LuListBoxRecOf(l).filled = true;
    // GAMMA is in neither list, so the default row must be refused.
    l->defaults = {"GAMMA"};
    LuTtyToken t = tok(c.kind, c.text);
    int32_t st = 0;
    EXPECT_EQ(read(&ui::LuListBoxTtyInput, l, t, st), c.message);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(l->status.value_or(""), c.value);
    if (st == 5) {
      EXPECT_EQ(*t.raw, c.value);  // the journal gets the full name
    }
  }
  // An empty list is reported before any matching, hence a message of its own instead of "does not
  // match".
  LuMenuItem* empty = ui::LuMenuItemNew(LuItemType::ListBox, nullptr);
  LuTtyToken t = tok(ui::kTokName, "x");
  int32_t st = 0;
  EXPECT_EQ(read(&ui::LuListBoxTtyInput, empty, t, st), "There is nothing to select.\n");
  EXPECT_EQ(st, 3);
}

TEST(ListBox, MaskIsMadeOnceWithTheFilterKey) {
  LuMenuItem* l = ui::LuMenuItemNew(LuItemType::ListBox, nullptr);
  l->ident = {"Name"};
  LuMenuItem* m = ui::LuListBoxMask(l);
  // The second call must return the field kept in the record, not make another.
  EXPECT_EQ(ui::LuListBoxMask(l), m);
  ui::LuMaskIdent(l);
  EXPECT_EQ(*m->ident.front(), "NameFilter");
  EXPECT_EQ(l->first_child, nullptr);  // not among the children
}

// Blanks at the ends go and an inner run becomes one hyphen. "set*" is matched without regard to
// case against the names as stored; the hyphen and the parentheses of a marked name are added
// afterwards.
TEST(Matching, ListAndNormalisedNames) {
  EXPECT_EQ(*ui::LuTtyNormName("  Command input  file ", true), "COMMAND-INPUT-FILE");
  const ui::LuTextVec names = {"Set A", "Set B", "Other"};
  const std::vector<int> marks = {0, 1, 0};
  const ui::LuTextVec got = ui::LuTtyMatchList(names, &marks, false, "set*");
  EXPECT_EQ(got, (ui::LuTextVec{"Set-A", "(Set-B)"}));
}

}  // namespace
