// The selection item types MListBox, Matrix, PFListBox and Selection:
// token sequences to the resulting values, the journal tokens the readers
// add, the messages, and the exchange with the buffer both ways.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/items.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;
using ui::LuTextVec;
using ui::LuTtyToken;

// A token as line mode reads it from the typed text.
LuTtyToken tok(const std::string& w) {
  // The tests of w run from the fixed marks to the general forms, and the first match wins. The
  // whole-number test stands before the real one, so "12" becomes kTokWhole with both whole and
  // real filled, while "2.5" falls through to kTokReal. What fits no other form ends as kTokWord.
  LuTtyToken t;
  t.raw = w;
  t.value = w;
  int32_t whole = 0;
  double real = 0;
  if (w == "(") t.kind = ui::kTokOpen;
  else if (w == ")") t.kind = ui::kTokClose;
  else if (w == ":") t.kind = ui::kTokDefault;
  else if (w == "..") t.kind = ui::kTokAbort;
  else if (w == "<<<") t.kind = ui::kTokBack;
  else if (w.size() > 1 && w.front() == '\'') {
    t.kind = ui::kTokQuoted;
    // The loop starts after the opening quote and stops before the last character, so the outer
    // quotes never reach the value. A doubled quote inside gives one: 'O''Neil' yields O'Neil,
    // because the second quote of the pair is stepped over by the extra ++i.
    std::string v;
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
      v += w[i];
      if (w[i] == '\'' && w[i + 1] == '\'') ++i;
    }
    t.value = v;
  } else if (ui::LuParseWhole(w, whole)) {
    t.kind = ui::kTokWhole;
    t.whole = whole;
    t.real = whole;
  } else if (ui::LuParseNumber(w, real)) {
    t.kind = ui::kTokReal;
    t.real = real;
  } else if (ui::LuIsIdentName(w)) {
    t.kind = ui::kTokName;
  } else {
    t.kind = ui::kTokWord;
  }
  // A ":" carries no value, only its raw text, so a reader has to go by the kind to see that the
  // default is asked for.
  if (t.kind == ui::kTokDefault) t.value.reset();
  return t;
}

// The readers' journal tokens as "kind:text".
std::vector<std::string> journal() {
  // A token without text and one with empty text look the same here: both give "21:" for kind 21.
  std::vector<std::string> out;
  for (const ui::LuJnlToken& t : ui::LuJnlPending()) out.push_back(std::to_string(t.kind) + ":" + t.text.value_or(""));
  return out;
}

// The pending journal is shared by all tests and by all items, so it is emptied before a case
// whose tokens are compared. The loop goes by what is still pending and not by a count, since the
// number of tokens left over depends on the case before.
void clear_journal() {
  while (!ui::LuJnlPending().empty()) ui::LuJnlDiscard(-2);
}

// The result of each token, the texts it left for the journal, and the
// messages: those shown at once and those left pending (as "!" + text).
struct Outcome {
  // One entry per word fed. In the tables below 3 is a refused word, 4 a word taken with more to
  // come and 5 a completed input.
  std::vector<int32_t> results;
  // Taken after the reader has run, so it shows what the reader made of the text: "in" typed as an
  // action comes out as "INCLUDE".
  std::vector<std::string> raws;
  std::string messages;
};

// Drives a reader the way line mode would, but adds nothing to the journal itself. What journal()
// shows after a feed is therefore only what the reader added on its own. The reader gets the token
// by reference and may rewrite it.
template <typename Reader>
Outcome feed(Reader reader, const std::vector<std::string>& words) {
  Outcome r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const std::string& w : words) {
    LuTtyToken t = tok(w);
    r.results.push_back(reader(t));
    r.raws.push_back(t.raw.value_or(""));
    // Pending messages are shown only after a refusal and dropped after any other result. Without
    // the discard, a message left by a word that was taken would turn up with the next refusal.
    if (r.results.back() == ui::kTtyRefused) ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    else ui::LuMsgDiscard();
  }
  r.messages = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Standard output comes first and the whole error text follows behind a single "!", however many
  // words were refused. The order in which the two streams were written is not kept.
  if (!err.empty()) r.messages += "!" + err;
  return r;
}

// A missing entry is written as an empty text, so the expected strings cannot tell the two apart.
std::string joined(const LuTextVec& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i].value_or("");
  return s;
}

// The alternatives go straight into the record with filled set, so the list needs no exchange with
// the buffer first. The item has no parent, and its action is the default one until a test calls
// LuMListBoxSetAction.
LuMenuItem* mlistbox(const LuTextVec& alternatives, int32_t kind = ui::kValueText) {
  LuMenuItem* m = ui::LuMenuItemNew(LuItemType::MListBox, nullptr);
  m->label = {"Members"};
  m->value_types = {kind};
  ui::LuListBoxRec& r = ui::LuListBoxRecOf(m);
  r.filled = true;
  r.alternatives = alternatives;
  return m;
}

// numbers(3) gives the texts "1", "2" and "3": alternatives are held as text even in a list of
// whole numbers.
LuTextVec numbers(int n) {
  LuTextVec v;
  for (int i = 1; i <= n; ++i) v.emplace_back(std::to_string(i));
  return v;
}

// Chosen so that the wildcards differ. AB* matches AB1 and ABC1, while AB&1 matches ABC1 but not
// AB1, as & needs a character to stand for. Including the first and excluding the second therefore
// leaves only AB1.
const LuTextVec kNames = {"A1", "A2", "B1", "AB1", "ABC1"};

class Items : public ::testing::Test {
 protected:
  // Interface mode and stop handler are global, so they are set again for every test. The buffer
  // is not reset here: a test that reads an ident has to put or clear its value itself.
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    clear_journal();
  }
};

TEST_F(Items, MListBoxTokenSequences) {
  struct Case {
    const char* name;
    LuTextVec alternatives;
    int32_t kind;
    // Words for LuMListBoxSetAction before any input. Empty keeps the default, INCLUDE; "Required"
    // makes the first typed word an action, so that "A1" alone is refused.
    LuTextVec action;
    // A GROUP takes FROM, TO and STEP and its values always run upwards. "group 1 10 2" gives
    // 1,3,5,7,9, and "group 10 1 -2" gives the same, starting from 1 and not from 10. The sign of
    // the step must still lead from FROM to TO: 1 5 -1 is refused, and so are a zero step and
    // equal ends.
    std::vector<std::string> words;
    std::vector<int32_t> results;
    // The selection follows the order of the alternatives, not of typing: "( only b1 a2 )" gives
    // A2,B1. The same case shows that ONLY holds for one object; a2 is then included beside b1
    // instead of replacing it.
    const char* selected;
    // Only the tokens the reader adds by itself. "5:INCLUDE" appears when an object or GROUP came
    // without an action word, so that the journal states the action that was used. Within
    // parentheses a "21:" is added for each object completed.
    std::vector<std::string> journal;
    // Text after "!" was pending and shown because the word was refused. Text without it was shown
    // at once, as for an EXCLUDE that matches nothing: that completes with 5, whereas the same
    // miss under INCLUDE is refused with 3.
    const char* messages;
  } cases[] = {
      {"a wildcard with the default action", kNames, 7, {}, {"*"}, {5}, "A1,A2,B1,AB1,ABC1", {"5:INCLUDE"}, ""},
      {"a single INCLUDE that matches nothing is refused", kNames, 7, {}, {"zz"}, {3}, "", {},
       "!Members: Cannot match: zz\n"},
      {"a single EXCLUDE that matches nothing completes", kNames, 7, {}, {"exclude", "zz"}, {4, 5}, "", {},
       "Members: Cannot match: zz\n"},
      {"parentheses keep the action per object", kNames, 7, {}, {"(", "AB*", "EXCL", "AB&1", ")"},
       {4, 4, 4, 4, 5}, "AB1", {"5:INCLUDE", "21:", "21:"}, ""},
      {"ONLY, then INCLUDE", kNames, 7, {}, {"(", "only", "b1", "a2", ")"}, {4, 4, 4, 4, 5}, "A2,B1", {"21:", "21:"},
       ""},
      {"GROUP upwards", numbers(10), 1, {}, {"group", "1", "10", "2"}, {4, 4, 4, 5}, "1,3,5,7,9", {"5:INCLUDE"}, ""},
      {"GROUP from above runs up from TO", numbers(10), 1, {}, {"group", "10", "1", "-2"}, {4, 4, 4, 5},
       "1,3,5,7,9", {"5:INCLUDE"}, ""},
      {"a step away from the end is refused", numbers(10), 1, {}, {"group", "1", "5", "-1"}, {4, 4, 4, 3}, "",
       {"5:INCLUDE"},
       "!The group STEP value: -1 will create an infinite number of values\nGroup FROM: 1    Group TO: 5\n"},
      {"a zero step is refused", numbers(10), 1, {}, {"group", "1", "5", "0"}, {4, 4, 4, 3}, "", {"5:INCLUDE"},
       "!The step cannot be 0\n"},
      {"a group of one value is refused as well", numbers(10), 1, {}, {"group", "3", "3", "1"}, {4, 4, 4, 3}, "",
       {"5:INCLUDE"},
       "!The group STEP value: 1 will create an infinite number of values\nGroup FROM: 3    Group TO: 3\n"},
      {"a group of too many values", kNames, 7, {}, {"group", "1", "1000000", "0.001"}, {4, 4, 4, 3}, "",
       {"5:INCLUDE"}, "!The group FROM: 1 TO: 1e+06 STEP: 0.001 gives more than 100000 values\n"},
      {"a name inside a group", numbers(10), 1, {}, {"group", "1", "x"}, {4, 4, 3}, "", {"5:INCLUDE"},
       "!Cannot understand: x. Please finish the group specification.\n"},
      {"a real number in a whole-number list", numbers(10), 1, {}, {"2.5"}, {3}, "", {},
       "!Cannot understand: 2.5. Please give a whole number.\n"},
      {"nothing marked: no default", kNames, 7, {}, {":"}, {3}, "", {}, "!There is no default.\n"},
      {"REQUIRED: the first word is an action", kNames, 7, {"Required"}, {"in", "A1"}, {4, 5}, "A1", {}, ""},
      {"REQUIRED: an object first is refused", kNames, 7, {"Required"}, {"A1"}, {3}, "", {},
       "!Cannot understand: A1. Please select an action.\n"},
      {"a word equal to an alternative that abbreviates INCLUDE", {"IN", "X"}, 7, {}, {"in"}, {5}, "IN",
       {"5:INCLUDE"}, ""},
      {"a word that abbreviates INCLUDE and an alternative", {"INNER", "X"}, 7, {}, {"in"}, {3}, "", {},
       "!Ambiguous input: in\n"},
      {"( after the selection has begun", kNames, 7, {}, {"include", "(", "A1"}, {4, 4, 5}, "A1", {},
       "A start paranthesis cannot be entered after the selection has begun.\n"},
      {"an action word replaces the previous one", kNames, 7, {}, {"include", "exclude", "A1"}, {4, 4, 5}, "", {},
       ""},
      {".. leaves the selection as it was", kNames, 7, {}, {"(", "A1", ".."}, {4, 4, 5}, "", {"5:INCLUDE", "21:"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused case can still leave tokens behind, such as the "5:INCLUDE" of a GROUP with a bad
    // step, and they must not count for the next case.
    clear_journal();
    LuMenuItem* m = mlistbox(c.alternatives, c.kind);
    EXPECT_EQ(ui::LuMListBoxSetAction(m, c.action), 1);
    const Outcome r = feed([m](LuTtyToken& t) { return ui::LuMListBoxTtyInput(m, t); }, c.words);
    EXPECT_EQ(r.results, c.results);
    EXPECT_EQ(joined(ui::LuMListBoxOf(m).selected), c.selected);
    EXPECT_EQ(journal(), c.journal);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST_F(Items, MListBoxJournalTextsAndDefault) {
  LuMenuItem* m = mlistbox(kNames);
  // The reader replaces an abbreviated action by its full name in capitals and leaves the
  // parentheses alone. The journal then holds a word that stays unique even where "in" would not
  // be.
  const Outcome r = feed([m](LuTtyToken& t) { return ui::LuMListBoxTtyInput(m, t); }, {"(", "in", "ex", "only", ")"});
  EXPECT_EQ(r.raws, (std::vector<std::string>{"(", "INCLUDE", "EXCLUDE", "ONLY", ")"}));
  // With a selection ":" commits it and journals "( )".
  ui::LuMListBoxOf(m).selected = {"A2"};
  clear_journal();
  const Outcome d = feed([m](LuTtyToken& t) { return ui::LuMListBoxTtyInput(m, t); }, {":"});
  EXPECT_EQ(d.results, std::vector<int32_t>{5});
  EXPECT_EQ(d.raws, std::vector<std::string>{"( )"});
  EXPECT_EQ(joined(ui::LuMListBoxOf(m).selected), "A2");
}

TEST_F(Items, MListBoxPromptStateDefaultAndChoices) {
  LuMenuItem* m = mlistbox(numbers(3), ui::kValueInteger);
  EXPECT_EQ(ui::LuMListBoxTtyState(m), "Members (INCLUDE)");
  EXPECT_EQ(ui::LuMListBoxTtyDefault(m), std::nullopt);
  // LOOP and "(" are offered only while no parenthesis is open. After "(" the list starts with ")"
  // instead, as the second check of the choices shows.
  EXPECT_EQ(joined(ui::LuMListBoxTtyChoices(m)), "LOOP,(,EXCLUDE,INCLUDE,ONLY,GROUP,1,2,3");
  // Stops in the middle of a group on purpose: FROM is given, so state and prompt must now ask for
  // TO.
  feed([m](LuTtyToken& t) { return ui::LuMListBoxTtyInput(m, t); }, {"(", "group", "1"});
  EXPECT_EQ(ui::LuMListBoxTtyState(m), "Members (INCLUDE (Group To))");
  EXPECT_EQ(joined(ui::LuMListBoxTtyChoices(m)), "),EXCLUDE,INCLUDE,ONLY,GROUP,1,2,3");
  testing::internal::CaptureStdout();
  ui::LuMListBoxTtyPrompt(m, std::nullopt);
  // The prompt leaves its text pending, and this flush brings it to standard output. The capture
  // therefore has to be running before the flush.
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "     Please specify the last whole number in the group (<from> <TO> <step>).\n");
  LuMenuItem* req = mlistbox(kNames);
  // "none" acts like "required": no action is in force, so the state asks for one and there is no
  // default to offer.
  ui::LuMListBoxSetAction(req, {"none"});
  EXPECT_EQ(ui::LuMListBoxTtyState(req), "Members (Select Action)");
  EXPECT_EQ(ui::LuMListBoxTtyDefault(req), std::nullopt);
  // A bad word makes the result 0 but does not undo the words before it: Include has already
  // replaced the earlier "none".
  EXPECT_EQ(ui::LuMListBoxSetAction(req, {"Include", "bogus", "Only"}), 0);
  EXPECT_EQ(ui::LuMListBoxTtyDefault(req), "INCLUDE");  // words after the bad one are not applied
}

TEST_F(Items, MListBoxJournalFormQuotesValuesForReplay) {
  // Most values would be misread if written bare: a blank splits the word, a quote or parenthesis
  // has its own meaning, A* would also select A1-like names, 1.50 reads as a number and Inc
  // abbreviates INCLUDE. Only a,b is expected without quotes.
  const LuTextVec values = {"Leg 1", "O'Neil", "a,b", "x)", "A*", "1.50", "Inc", "End"};
  LuMenuItem* m = mlistbox(values);
  ui::LuMListBoxOf(m).selected = values;
  // The journal form starts with ONLY, so a replay replaces whatever is selected at that moment
  // instead of adding to it.
  ui::LuMListBoxJournal(m);
  EXPECT_EQ(journal(), (std::vector<std::string>{"21:(", "5:ONLY", "3:'Leg 1'", "21:", "3:'O''Neil'", "21:", "3:a,b",
                                                 "21:", "3:'x)'", "21:", "3:'A*'", "21:", "3:'1.50'", "21:",
                                                 "3:'Inc'", "21:", "3:'End'", "22:)"}));
  // Each journalled value, read back, selects exactly that alternative.
  LuMenuItem* back = mlistbox(values);
  // Only the value tokens are taken over, between parentheses of the test's own. Without the ONLY
  // the values are added by the default INCLUDE, which gives the same result because the new item
  // starts empty. The texts are copied before the feed, as reading them adds new tokens to the
  // same pending journal.
  std::vector<std::string> words{"("};
  for (const ui::LuJnlToken& t : ui::LuJnlPending())
    if (t.kind == ui::kJnlQuoted) words.push_back(*t.text);
  words.emplace_back(")");
  feed([back](LuTtyToken& t) { return ui::LuMListBoxTtyInput(back, t); }, words);
  EXPECT_EQ(joined(ui::LuMListBoxOf(back).selected), joined(values));
}

TEST_F(Items, MListBoxExchangeBothWays) {
  LuMenuItem* m = mlistbox(numbers(5), ui::kValueInteger);
  m->ident = {"Nums"};
  ui::LuBufEnsure();
  // An empty selection leaves the ident undefined in the buffer and not as a vector of length 0.
  ui::MListBoxItemToAi(m);
  EXPECT_EQ(ui::LuBufKeyType("Nums"), "UND");  // nothing selected
  ui::LuMListBoxOf(m).selected = {"2", "4"};
  ui::MListBoxItemToAi(m);
  std::vector<int32_t> v;
  int32_t n = 0;
  EXPECT_EQ(ui::LuAiGetIvc("Nums", v, n), 0);
  EXPECT_EQ(v, (std::vector<int32_t>{2, 4}));
  // The order 5,1 is deliberate: reading from the buffer keeps it as put, so "5,1" below differs
  // from the "1,5" that the commit gives later.
  ui::LuAiPutIvc("Nums", {5, 1});
  ui::MListBoxAiToItem(m);  // without AppDef the selection is emptied
  EXPECT_TRUE(ui::LuMListBoxOf(m).selected.empty());
  // With app_def set, the same exchange takes the vector over. It was left in the buffer by the
  // call before, which emptied only the item.
  m->app_def = 1;
  ui::MListBoxAiToItem(m);
  EXPECT_EQ(joined(ui::LuMListBoxOf(m).selected), "5,1");
  // The marks follow the selection in the order of the alternatives.
  ui::LuMListBoxSync(m);
  // Sync sets the marks from the selection and Commit builds the selection anew from the marks.
  // The pair thus turns 5,1 into 1,5, and Commit without Sync would work from marks that do not
  // know the values from the buffer.
  ui::LuMListBoxCommit(m);
  EXPECT_EQ(joined(ui::LuMListBoxOf(m).selected), "1,5");
}

// The help names the action in force and gives its "<objects>" line.
TEST_F(Items, MListBoxHelpFollowsTheDefaultAction) {
  LuMenuItem* m = mlistbox(kNames);
  ui::LuMListBoxSetAction(m, {"exclude"});
  testing::internal::CaptureStdout();
  ui::LuMListBoxTtyHelp(m, std::nullopt);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("action used, and is initially set to: EXCLUDE\n"), std::string::npos);
  EXPECT_NE(help.find("     <objects>            Exclude <objects> in the current selection.\n"), std::string::npos);
  // The line for INCLUDE must be gone, not merely joined by the one for EXCLUDE, since an object
  // typed alone follows one action only.
  EXPECT_EQ(help.find("<objects>            Include"), std::string::npos);
  ui::LuMListBoxSetAction(m, {"required"});
  // Fetching the captured text ended the first capture, and gtest allows one capture per stream at
  // a time, so a second one is started for the second help.
  testing::internal::CaptureStdout();
  ui::LuMListBoxTtyHelp(m, std::nullopt);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("The action need not be given."), std::string::npos);
}

// ---------------------------------------------------------------------------
// Matrix

LuMenuItem* matrix(const LuTextVec& labels, const LuTextVec& idents, std::vector<int32_t> kinds) {
  // The first label is the title of the matrix and the others name the columns, so labels is one
  // longer than idents in a matching definition. "Diagram, Hs, Tz" with idents "Hs, Tz" gives two
  // columns.
  LuMenuItem* x = ui::LuMenuItemNew(LuItemType::Matrix, nullptr);
  x->label = labels;
  x->ident = idents;
  x->value_types = std::move(kinds);
  return x;
}

// The record stores values by column, values[column][row], while the text is built row by row:
// columns {a b, c} and {6, 7.5} give "a b 6;c 7.5". A missing value shows as "-", which keeps it
// apart from an empty one.
std::string rows_of(LuMenuItem* x) {
  const ui::LuMatrixRec& r = ui::LuMatrixOf(x);
  std::string s;
  for (int32_t k = 0; k < r.rows; ++k) {
    if (k) s += ";";
    for (int32_t c = 0; c < r.columns; ++c)
      s += (c ? " " : "") + r.values[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)].value_or("-");
  }
  return s;
}

TEST_F(Items, MatrixTokenSequences) {
  struct Case {
    const char* name;
    std::vector<std::string> start;  // rows of one Text column
    std::vector<int32_t> kinds;
    // After OVERWRITE or INSERT-BEFORE the first value is a position and the next ones are rows.
    // Overwriting from b in a,b,c with x,y,z replaces b and c and appends z. INSERT-BEFORE stays
    // at its row, so x and y before b in a,b give a,x,y,b.
    std::vector<std::string> words;
    std::vector<int32_t> results;
    const char* rows;
    // Equal group ends are refused already at TO here, while the list box takes TO and refuses at
    // the step. The row limit is checked before rows are made: 0 to 1 in steps of 0.000001 would
    // be about a million rows, and the table stays empty.
    const char* messages;
  } cases[] = {
      {"GROUP 1 5 2", {}, {1}, {"group", "1", "5", "2"}, {4, 4, 4, 5}, "1;3;5", ""},
      {"GROUP 5 1 -2 runs upwards", {}, {1}, {"group", "5", "1", "-2"}, {4, 4, 4, 5}, "1;3;5", ""},
      {"GROUP 1 5 -1 is refused", {}, {1}, {"group", "1", "5", "-1"}, {4, 4, 4, 3}, "",
       "!The group STEP value: -1 will create an infinite number of values\nGroup FROM: 1    Group TO: 5\n"},
      {"a GROUP of too many rows", {}, {3}, {"group", "0", "1", "0.000001"}, {4, 4, 4, 3}, "",
       "!The group FROM: 0 TO: 1 STEP: 1e-06 gives more than 100000 values\n"},
      {"GROUP 3 3 is refused at TO", {}, {1}, {"group", "3", "3"}, {4, 4, 3}, "",
       "!The group TO value: 3 must be different from the group  FROM value: 3\n"},
      {"OVERWRITE from the second row, then INCLUDE", {"a", "b", "c"}, {7},
       {"(", "overwrite", "b", "x", "y", "z", ")"}, {4, 4, 4, 4, 4, 4, 5}, "a;x;y;z", ""},
      {"INSERT-BEFORE keeps inserting before the same row", {"a", "b"}, {7},
       {"(", "insert-before", "b", "x", "y", ")"}, {4, 4, 4, 4, 4, 5}, "a;x;y;b", ""},
      {"INSERT-BEFORE on an empty matrix", {}, {7}, {"insert-before"}, {3}, "",
       "!Cannot select a value, there is none available.\n"},
      {"EXCLUDE by pattern", {"a1", "a2", "b1"}, {7}, {"exclude", "a*"}, {4, 5}, "b1", ""},
      {"ONLY replaces the rows", {"a", "b"}, {7}, {"only", "c"}, {4, 5}, "c", ""},
      {"a position that matches nothing", {"a"}, {7}, {"overwrite", "q"}, {4, 3}, "a",
       "!Cannot understand: q.\n"},
      {"\":\" in single mode with rows leaves them", {"a"}, {7}, {":"}, {5}, "a", ""},
      {"an ambiguous action", {"a"}, {7}, {"in"}, {3}, "a", "!Ambiguous input: in\n"},
      {"a bound refused by the column field", {}, {1}, {"x1"}, {3}, "", "!V: x1 is not a whole number.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    LuMenuItem* x = matrix({"Box", "V"}, {"V"}, c.kinds);
    // The columns must exist before the starting rows go in: a matrix without columns takes no row
    // and stays at 0 rows.
    ui::LuMatrixSetup(x);
    // Position 0 appends, so the rows keep the order in which start lists them.
    for (const std::string& s : c.start) ui::LuMatrixAddRow(x, 0, {s});
    const Outcome r = feed([x](LuTtyToken& t) { return ui::LuMatrixTtyInput(x, t); }, c.words);
    EXPECT_EQ(r.results, c.results);
    EXPECT_EQ(rows_of(x), c.rows);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST_F(Items, MatrixRowsOfTwoColumnsAndTheirJournal) {
  LuMenuItem* x = matrix({"Diagram", "Hs", "Tz"}, {"Hs", "Tz"}, {7, 2});
  // Four values fill two rows, as each second value completes one. The quotes are needed for "a b"
  // to arrive as a single value.
  const Outcome r = feed([x](LuTtyToken& t) { return ui::LuMatrixTtyInput(x, t); },
                     {"(", "'a b'", "6", "c", "7.5", ")"});
  EXPECT_EQ(r.results, (std::vector<int32_t>{4, 4, 4, 4, 4, 5}));
  EXPECT_EQ(rows_of(x), "a b 6;c 7.5");
  EXPECT_EQ(journal(), (std::vector<std::string>{"25:", "21:", "5:INCLUDE", "25:", "21:"}));
  EXPECT_EQ(ui::LuMatrixTtyState(x), "Hs (Include)");
  // Drops what the reader added, so that the next check sees only the form LuMatrixJournal writes.
  // There a row is one token with its first column padded to 8 characters: 'a b' and three blanks,
  // or c and seven, come before the second value.
  clear_journal();
  ui::LuMatrixJournal(x);
  EXPECT_EQ(journal(), (std::vector<std::string>{"21:(", "5:ONLY", "21:", "25:", "3:'a b'   6", "21:", "25:",
                                                 "3:c       7.5", "21:", "22:)"}));
}

// A scatter table as CREATE WAVE-STATISTICS asks for it: Hs above 0 and at
// most 30, Tz above 0 and at most 40, whole occurrences from 0.
LuMenuItem* scatter_table() {
  LuMenuItem* x = matrix({"Scatter Diagram", "Hs", "Tz", "Occurrences"}, {"Hs", "Tz", "Occ"},
                         {ui::kValueReal, ui::kValueReal, ui::kValueInteger});
  // One entry per column, in column order. The last column has 0.0 as its upper value but takes
  // 120 in the cases below, so that value is no limit there; only the lower one refuses -3.
  x->bounds = {{1, 4, 0.0, 30.0}, {1, 4, 0.0, 40.0}, {2, 0, 0.0, 0.0}};
  return x;
}

// Each word given to the item's reader as line mode gives it, a word taken
// going to the journal as the front end puts it there.
template <typename Reader>
Outcome type_into(LuMenuItem* x, Reader reader, const std::vector<std::string>& words) {
  // Differs from feed in that words taken go to the journal too, which makes the pending text
  // complete enough to be replayed. The messages get no "!" because the callers look for a part of
  // them only.
  Outcome r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const std::string& w : words) {
    LuTtyToken t = tok(w);
    r.results.push_back(reader(x, t));
    // A refused word never reaches the journal, since a replay would be refused at the same place.
    if (r.results.back() == ui::kTtyRefused) {
      ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
      continue;
    }
    ui::LuMsgDiscard();
    // Runs after the reader, so tokens the reader adds, such as INCLUDE, stand before the word
    // that caused them. "<<<" is left out because it takes things back: writing it down would make
    // the replay take back something again.
    if (t.kind != ui::kTokBack) ui::LuJnlAddToken(t.raw, t.kind, x);
  }
  r.messages = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  return r;
}

// Splits at blanks and line ends without regard to quotes, so it suits only journals whose values
// hold no blanks. After a last word without a blank behind it, at becomes npos and the next search
// ends the loop.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \n", at)) != std::string::npos) {
    const std::size_t end = text.find_first_of(" \n", at);
    out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

// Rows typed into a table with refusals and "<<<" between them: the table
// keeps the rows that were meant, a refused value never shifts the next
// values into other columns, and the journal holds what the table holds,
// so that its replay gives the same rows.
TEST_F(Items, ScatterRowsTakenBackOrRefusedLeaveTheJournalEqualToTheTable) {
  struct Case {
    const char* name;
    // A row here is three words. In "2.0 5.0 -3 8.0 11.0 10" the refused -3 drops 2.0 and 5.0 as
    // well, so 8.0 starts a new row at Hs. If the two were kept, 8.0 would be read as an
    // occurrence and all later values would stand one column off.
    std::vector<std::string> words;
    const char* rows;
    // An empty text is found in any message, so the cases that leave it empty check nothing about
    // what was said.
    std::string said;  // a part of the messages
  } cases[] = {
      {"a refused occurrence takes its row back; the next row is a row",
       {"(", "1.0", "4.0", "120", "2.0", "5.0", "-3", "8.0", "11.0", "10", ")"}, "1.0 4.0 120;8.0 11.0 10",
       "Occurrences: -3 is too small. It must be >= 0.0.\nThe row is taken back (2.0 5.0): give it again from Hs.\n"},
      {"LIST and ) are taken after a refused value", {"(", "1.0", "4.0", "x", "list", ")"}, "",
       "Occurrences: x is not a whole number.\nThe row is taken back (1.0 4.0): give it again from Hs.\n"},
      {"<<< after a refusal takes nothing more", {"(", "1.0", "4.0", "120", "2.0", "x", "<<<", "3.0", "6.0", "80", ")"},
       "1.0 4.0 120;3.0 6.0 80", "The row refused is not in the table; <<< again takes back the last row."},
      {"<<< twice after a refusal takes back the last row",
       {"(", "1.0", "4.0", "120", "2.0", "x", "<<<", "<<<", "3.0", "6.0", "80", ")"}, "3.0 6.0 80",
       "the table holds 0 rows."},
      {"<<< inside a row takes back its values", {"(", "1.0", "4.0", "120", "2.0", "<<<", "3.0", "6.0", "80", ")"},
       "1.0 4.0 120;3.0 6.0 80", ""},
      {"<<< at the start of a row takes back the last row",
       {"(", "1.0", "4.0", "120", "2.0", "5.0", "60", "<<<", "3.0", "6.0", "80", ")"}, "1.0 4.0 120;3.0 6.0 80",
       "The last row operation is taken back; the table holds 1 row.\n"},
      {"<<< takes back an exclusion",
       {"(", "1.0", "4.0", "120", "exclude", "1.0", "4.0", "120", "<<<", "include", "3.0", "6.0", "80", ")"},
       "1.0 4.0 120;3.0 6.0 80", "the table holds 1 row."},
      {"<<< takes back an action word not used yet", {"(", "1.0", "4.0", "120", "exclude", "<<<", "2.0", "5.0", "60", ")"},
       "1.0 4.0 120;2.0 5.0 60", ""},
      {"a position that matches no row is asked again from its first value",
       {"(", "1.0", "4.0", "120", "2.0", "5.0", "60", "overwrite", "1.0", "5.0", "60", "2.0", "5.0", "60", "3.0", "6.0",
        "80", ")"},
       "1.0 4.0 120;3.0 6.0 80", "Cannot match:   1.0   5.0   60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    LuMenuItem* x = scatter_table();
    const Outcome r = type_into(x, &ui::LuMatrixTtyInput, c.words);
    // Only the last result is checked, as refusals on the way are part of several cases. The
    // closing parenthesis must still be taken after them.
    EXPECT_EQ(r.results.back(), ui::kTtyDone) << "the closing ) is refused";
    EXPECT_EQ(rows_of(x), c.rows);
    EXPECT_NE(r.messages.find(c.said), std::string::npos) << r.messages;
    // Copied before the replay, because the replay writes its own words to the same pending
    // journal.
    const std::string journalled = ui::LuJnlPendingText();
    LuMenuItem* replayed = scatter_table();
    const Outcome again = type_into(replayed, &ui::LuMatrixTtyInput, words_of(journalled));
    EXPECT_EQ(rows_of(replayed), c.rows) << journalled;
    // Equal rows alone would not do: a word refused in the replay could go unnoticed if the rows
    // happened to agree, so each result is checked too.
    for (int32_t result : again.results) EXPECT_NE(result, ui::kTtyRefused) << journalled << again.messages;
  }
}

// "<<<" in a GROUP of a multiple selection takes back the group's words
// only: the objects before it stay in the journal as they stay marked.
TEST_F(Items, MListBoxGroupTakenBackKeepsTheObjectsBeforeItInTheJournal) {
  LuMenuItem* m = mlistbox(numbers(10), ui::kValueInteger);
  // ONLY selects 2, the group is given up after FROM and TO, and 9 is then included. If 4 and 8
  // stayed in the journal with their GROUP, a replay would take 9 as the step and lose it as an
  // object.
  type_into(m, &ui::LuMListBoxTtyInput, {"(", "only", "2", "group", "4", "8", "<<<", "9", ")"});
  EXPECT_EQ(joined(ui::LuMListBoxOf(m).selected), "2,9");
  const std::string journalled = ui::LuJnlPendingText();
  LuMenuItem* replayed = mlistbox(numbers(10), ui::kValueInteger);
  type_into(replayed, &ui::LuMListBoxTtyInput, words_of(journalled));
  EXPECT_EQ(joined(ui::LuMListBoxOf(replayed).selected), "2,9") << journalled;
}

TEST_F(Items, MatrixPromptsForAPositionAndHelpTellsTheState) {
  LuMenuItem* x = matrix({"Levels", "Level"}, {"Level"}, {1});
  ui::LuMatrixSetup(x);
  ui::LuMatrixAddRow(x, 0, {"4"});
  // Leaves the reader waiting for the position. State, choices, prompt and help must then speak of
  // the row to be overwritten and not of a new value, and the choices are the values the table
  // holds.
  feed([x](LuTtyToken& t) { return ui::LuMatrixTtyInput(x, t); }, {"overwrite"});
  EXPECT_EQ(ui::LuMatrixTtyState(x), "Level (Overwrite at)");
  EXPECT_EQ(ui::LuMatrixTtyDefault(x), std::nullopt);
  EXPECT_EQ(joined(ui::LuMatrixTtyChoices(x)), "4");
  testing::internal::CaptureStdout();
  ui::LuMatrixTtyPrompt(x, std::nullopt);
  ui::LuMatrixTtyHelp(x);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  const std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match only at the very start, so this asks that the
  // prompt comes first in the output, before the help.
  EXPECT_EQ(out.rfind("     Please specify Level of value to be overwritten.\n", 0), 0u);
  EXPECT_NE(out.find(" Matrix with 1 column "), std::string::npos);
  EXPECT_NE(out.find("     You are currently specyfing a value to be overwritten.\n"), std::string::npos);
}

TEST_F(Items, MatrixWithoutColumnsRefusesInput) {
  // A title alone, without idents, defines no columns. Adding a row must then leave the matrix
  // empty, and any value typed is refused.
  LuMenuItem* x = matrix({"Box"}, {}, {});
  ui::LuMatrixAddRow(x, 0, {"a"});
  EXPECT_EQ(ui::LuMatrixOf(x).rows, 0);
  const Outcome r = feed([x](LuTtyToken& t) { return ui::LuMatrixTtyInput(x, t); }, {"a"});
  EXPECT_EQ(r.results, std::vector<int32_t>{3});
  // The prompt is called only to see that it copes with no columns; its text is not compared. The
  // capture is still fetched at the end, because one left open would get in the way of the next
  // test that captures.
  testing::internal::CaptureStdout();
  ui::LuMatrixTtyPrompt(x, std::nullopt);
  ui::LuMsgDiscard();
  testing::internal::GetCapturedStdout();
}

TEST_F(Items, MatrixSetupReportsDefinitionErrors) {
  testing::internal::CaptureStderr();
  LuMenuItem* x = matrix({"Diagram", "Hs", "Tz"}, {"ProHs", "ProTz", "Extra"}, {});
  ui::LuMatrixSetup(x);
  const std::string err = testing::internal::GetCapturedStderr();
  // The labels decide: two column labels against three idents give two columns, and the surplus
  // ident is reported with its index counted from 0, so Extra is number 2.
  EXPECT_EQ(ui::LuMatrixOf(x).columns, 2);
  EXPECT_NE(err.find("The number of Idents and Labels do not match in Matrix\n"), std::string::npos);
  EXPECT_NE(err.find("Ident   2 :   Extra\n"), std::string::npos);
  LuTextVec labels{"Box"}, idents;
  // Twelve columns against a maximum of 10: the definition is reported and cut to the first 10
  // instead of being dropped as a whole.
  for (int i = 0; i < 12; ++i) {
    labels.emplace_back("L" + std::to_string(i));
    idents.emplace_back("I" + std::to_string(i));
  }
  testing::internal::CaptureStderr();
  LuMenuItem* wide = matrix(labels, idents, {});
  ui::LuMatrixSetup(wide);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Too many columns in Matrix.\nThe maximal number of columns in a Matrix is: 10\n"),
            std::string::npos);
  EXPECT_EQ(ui::LuMatrixOf(wide).columns, 10);
}

TEST_F(Items, MatrixExchangeBothWays) {
  LuMenuItem* x = matrix({"Diagram", "Hs", "Tz"}, {"Hs", "Tz"}, {2, 2});
  ui::LuBufEnsure();
  ui::MatrixItemToAi(x);
  EXPECT_EQ(ui::LuBufKeyType("Hs"), "UND");
  ui::LuMatrixAddRow(x, 0, {"1.5", "6"});
  // Position 1 puts the row before the first one, where 0 would append it, hence 0.5 stands above
  // 1.5 in the result.
  ui::LuMatrixAddRow(x, 1, {"0.5", "4"});
  ui::MatrixItemToAi(x);
  x->app_def = 1;
  ui::MatrixAiToItem(x);
  // The values have been through the buffer as real numbers, so 6 comes back as "6.0". The text
  // first given to the item is not kept.
  EXPECT_EQ(rows_of(x), "0.5 4.0;1.5 6.0");
  // Three values against four. Columns of unequal length empty the whole table; the rows that
  // would still match are not kept.
  ui::LuAiPutRvc("Hs", {1, 2, 3});
  ui::LuAiPutRvc("Tz", {1, 2, 3, 4});
  testing::internal::CaptureStderr();
  ui::MatrixAiToItem(x);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error in Matrix: Tz.     Ident: Tz\nAll columns in a matrix must have same length");
  EXPECT_EQ(rows_of(x), "");
}

// ---------------------------------------------------------------------------
// PFListBox

LuMenuItem* pflistbox(const LuTextVec& keys, bool select = false) {
  // The keys reach the item through the buffer: they are put as a text vector under the item's
  // ident and loaded from there. The same ident later carries the values, so after
  // PFListBoxItemToAi it holds reals and not keys.
  LuMenuItem* p = ui::LuMenuItemNew(LuItemType::PFListBox, nullptr);
  p->label = {"Occurrences"};
  p->ident = {"Occ"};
  p->value_types = {ui::kValueReal};
  // Without select the entries are asked for in turn; with it the user first names the entry and
  // then gives its value.
  p->select = select ? 1 : 0;
  ui::LuBufEnsure();
  ui::LuAiPutTvc("Occ", keys);
  ui::PFListBoxVecAiToItem(p);
  return p;
}

TEST_F(Items, PFListBoxEntriesAndValues) {
  struct Case {
    const char* name;
    bool select;
    std::vector<std::string> words;
    std::vector<int32_t> results;
    // An entry without a value holds six blanks, not an empty text. ".." completes the input but
    // keeps what was already given, so "1" stays in the first entry.
    const char* values;
    const char* messages;
  } cases[] = {
      {"every entry in turn", false, {"1", "2", "3.5", "4"}, {4, 4, 4, 5}, "1,2,3.5,4", ""},
      {".. completes without change", false, {"1", ".."}, {4, 5}, "1,      ,      ,      ", ""},
      {"a value of the wrong kind", false, {"x"}, {3}, "      ,      ,      ,      ",
       "!Occurrences: x is not a numerical value.\n"},
      {"an entry named by abbreviation", true, {"H-3", "7"}, {4, 5}, "      ,      ,7,      ", ""},
      {"an entry that is no key", true, {"Z"}, {3}, "      ,      ,      ,      ",
       "!Input: Z does not match alternative list.\n"},
      {"an ambiguous entry", true, {"H"}, {3}, "      ,      ,      ,      ",
       "!Ambiguous input: H\nIt matches: H-1, H-2, H-3, H-4.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LuMenuItem* p = pflistbox({"H 1", "H 2", "H 3", "H 4"}, c.select);
    // This reader takes the token first and the item second, the other way round from the other
    // readers here. A key with a blank is typed with a dash, so H-3 names "H 3".
    const Outcome r = feed([p](LuTtyToken& t) { return ui::LuPFListBoxTtyInput(t, p); }, c.words);
    EXPECT_EQ(r.results, c.results);
    EXPECT_EQ(joined(ui::LuPFListBoxOf(p).values), c.values);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST_F(Items, PFListBoxExchangeAndJournal) {
  LuMenuItem* p = pflistbox({"H 1", "H 2", "H 3", "H 4"});
  EXPECT_EQ(ui::LuPFListBoxTtyState(p), "H 1");
  ui::PFListBoxItemToAi(p);
  EXPECT_EQ(ui::LuBufKeyType("Occ"), "UND");  // no value given yet
  ui::LuPFListBoxOf(p).values = {"1", "2.5", "3", "4"};
  ui::PFListBoxItemToAi(p);
  EXPECT_EQ(ui::LuBufKeyType("Occ"), "RVC");
  // Entry 0 journals all values in order without names. A single entry is written as its name and
  // its value, and the result is the next entry, or 0 after the last: entry 2 returns 3, entry 4
  // returns 0.
  ui::LuPFListBoxJournal(p, 0);
  EXPECT_EQ(journal(), (std::vector<std::string>{"3:1", "3:2.5", "3:3", "3:4"}));
  clear_journal();
  EXPECT_EQ(ui::LuPFListBoxJournal(p, 2), 3);
  EXPECT_EQ(ui::LuPFListBoxJournal(p, 4), 0);
  EXPECT_EQ(journal(), (std::vector<std::string>{"5:H-2", "3:2.5", "5:H-4", "3:4"}));
  // Four keys while three values are held: the lengths differ.
  LuMenuItem* q = pflistbox({"a", "b", "c"});
  q->app_def = 1;
  ui::LuPFListBoxOf(q).values = {"1", "2", "3"};
  ui::LuAiPutTvc("Occ", {"a", "b", "c", "d"});
  testing::internal::CaptureStderr();
  ui::PFListBoxVecAiToItem(q);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error in PFListBox: Occurrences.     Ident: Occ\nAll columns in a PFListBox must have same length");
  // A mismatch empties the keys as well; the item does not go back to the three it had.
  EXPECT_TRUE(ui::LuPFListBoxOf(q).keys.empty());
}

// ---------------------------------------------------------------------------
// Selection

std::vector<std::string>& pressed() {
  // A log of the operations run, shared by the activate hook and the tests. Each SelectionFixture
  // clears it when it is made, so it must be read before the next fixture.
  static std::vector<std::string> p;
  return p;
}

struct SelectionFixture {
  LuMenuItem* sel = nullptr;
  LuMenuItem* objects = nullptr;
  explicit SelectionFixture(const LuTextVec& actions) {
    sel = ui::LuMenuItemNew(LuItemType::Selection, nullptr);
    sel->label = {"Elements"};
    objects = ui::LuMenuItemNew(LuItemType::InputField, sel);
    objects->value_type = ui::kValueText;
    objects->label = {"Objects"};
    ui::LuSelectionSetAction(sel, actions);
    ui::LuSelectionLineHooks h;
    // Finds the item that takes the objects by passing over the action buttons, which stand before
    // it among the children. With nothing but buttons it gives null.
    h.next_input = [](LuMenuItem* s) {
      for (LuMenuItem* c = s->first_child; c; c = c->next)
        if (c->type != LuItemType::PushButton) return c;
      return static_cast<LuMenuItem*>(nullptr);
    };
    h.item_input = [](LuMenuItem* i, LuTtyToken& t, int32_t& st) {
      st = ui::LuFieldTtyInput(i, t);
      return i;
    };
    // Instead of running an operation this notes the button and the object text of that moment, as
    // in "Include e1". An action without objects leaves a trailing blank: "Clear ". The hook holds
    // a pointer to this fixture but is installed globally, so the fixture must outlive its use and
    // must not be moved.
    h.activate = [this](LuMenuItem* b) {
      pressed().push_back(ui::LuItemLabel(b).value_or("") + " " + objects->status.value_or(""));
      return 0;
    };
    ui::set_selection_line_hooks(std::move(h));
    pressed().clear();
  }
  // Reads a token; a completed object runs the operation, as line mode does.
  int32_t input(LuTtyToken& t) {
    int32_t result = 0;
    // took tells who used the token. If it is the Selection itself, the word was an action or a
    // parenthesis and there is nothing to run here. Only an object completed by the field, with an
    // action in force, starts the operation.
    LuMenuItem* took = ui::LuSelectionTtyInput(sel, t, result);
    if (took != sel && result == ui::kTtyDone && ui::LuSelectionOf(sel).current_action)
      ui::LuSelectionRunAction(sel);
    return result;
  }
};

TEST_F(Items, SelectionTokenSequences) {
  const LuTextVec all = {"Include", "Exclude", "Intersect", "Only", "Clear", "List"};
  struct Case {
    const char* name;
    LuTextVec actions;
    std::vector<std::string> words;
    // Inside parentheses each completed object already returns 5, as its operation runs at once;
    // the selection stays open until ")". An action word returns 4 because its objects are still
    // to come, except CLEAR, which needs none and ends with 5 outside parentheses.
    std::vector<int32_t> results;
    // Shows which action an object without one gets: the previous action, so e3 after "exclude e2"
    // is excluded too. ONLY is the exception, as repeating it would throw away the object just
    // chosen; e2 after "only e1" is included.
    std::vector<std::string> pressed;
    const char* messages;
  } cases[] = {
      {"in is ambiguous", all, {"in"}, {3}, {}, "!Ambiguous input: in\nIt matches: Include, Intersect.\n"},
      {"inc chooses Include", all, {"inc", "e1"}, {4, 5}, {"Include e1"}, ""},
      {"objects without an action use Include, then the previous action", all,
       {"(", "e1", "exclude", "e2", "e3", ")"}, {4, 5, 4, 5, 5, 5}, {"Include e1", "Exclude e2", "Exclude e3"}, ""},
      {"after ONLY the default is Include again", all, {"(", "only", "e1", "e2", ")"}, {4, 4, 5, 5, 5},
       {"Only e1", "Include e2"}, ""},
      {"( after an action ends the command", all, {"include", "("}, {4, 3}, {},
       "!Selection start: ( cannot be set after first input.\n"
       "The command is ended: the ( comes before the first operation, as in ( ONLY 86 72 ).\n"},
      {"CLEAR outside a group ends the selection", all, {"clear"}, {5}, {"Clear "}, ""},
      {"CLEAR inside a group keeps it open", all, {"(", "clear", "e1", ")"}, {4, 4, 5, 5}, {"Clear ", "Include e1"},
       ""},
      {"( repeated", all, {"(", "("}, {4, 4}, {}, "Repeated use of selection start: ( ignored.\n"},
      {"an action not in the Selection is an object", {"Include"}, {"clear"}, {5}, {"Include clear"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionFixture f(c.actions);
    const Outcome r = feed([&f](LuTtyToken& t) { return f.input(t); }, c.words);
    EXPECT_EQ(r.results, c.results);
    EXPECT_EQ(pressed(), c.pressed);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST_F(Items, SelectionButtonsPromptAndHelp) {
  // The capture starts before the fixture is made, since the bad label is reported from its
  // constructor. The second "include" is dropped without a message, so Bogus alone accounts for
  // the text.
  testing::internal::CaptureStderr();
  SelectionFixture f({"Include", "Bogus", "include", "List"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Illegal Action label: Bogus   in Selection item\n");
  // One button per action, before the object item, made from the table.
  LuMenuItem* b = f.sel->first_child;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ui::LuItemLabel(b), "Include");
  EXPECT_EQ(b->act_txt, "+Include");
  EXPECT_EQ(b->tip, "Include the specified objects");
  EXPECT_EQ(ui::LuItemLabel(b->next), "List");
  EXPECT_EQ(b->next->no_log, 1);
  EXPECT_EQ(b->next->next, f.objects);
  EXPECT_EQ(ui::LuSelectionTtyPrompt(f.sel), "Elements (Include)");
  EXPECT_EQ(joined(ui::LuSelectionTtyDefault(f.sel)), "(,INCLUDE,LIST");
  // A button hidden by its state is neither listed nor accepted.
  b->next->if_flag = {"NeverSet"};
  // The action list is worked out when it is built, so it has to be built again after the button's
  // state has changed.
  ui::LuSelectionBuildActions(f.sel);
  EXPECT_EQ(joined(ui::LuSelectionOf(f.sel).actions), "Include");
  testing::internal::CaptureStdout();
  ui::LuSelectionTtyHelp(f.sel, "inc");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "     INCLUDE   <objects>  Include <objects> in the current selection.\n");
}

TEST_F(Items, SelectionJournalFormOfAPressedButton) {
  SelectionFixture f({"Include", "Clear"});
  ui::LuSelectionSetButtonAction(f.sel->first_child);
  // The blank makes the journal quote the text. The second journal call then finds no button
  // action and writes just "( )", so one press is not journalled twice.
  f.objects->status = "e 1";
  ui::LuSelectionJournal(f.sel);
  ui::LuSelectionJournal(f.sel);  // the button action was cleared
  EXPECT_EQ(journal(), (std::vector<std::string>{"5:INCLUDE", "3:'e 1'", "6:( )"}));
}

}  // namespace
