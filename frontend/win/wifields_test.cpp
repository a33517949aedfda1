// The field widgets on the headless window system: text boxes that read
// back what refresh wrote, edit styles and sizes, number fields that refuse
// with and without a message, text fields that keep their blanks, the
// browse button's filter, paths and start-up status, and the fields' help.

#include "frontend/win/wifields.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/win/wiwidgets_test_support.h"
#include "ui/help/help.h"
#include "ui/menulang/menuread.h"

namespace frontend::widget_tests {
namespace {

namespace fs = std::filesystem;
using ui::LuText;
using ui::LuTextVec;

// ------------------------------------------------------------ pure rules

TEST(TextEditLines, RefreshThenReadGivesTheSameLines) {
  // The absent lines are the hard cases: at the end, alone, and two in a row at the start. The
  // empty list must give an empty text and not one empty line.
  const LuTextVec cases[] = {
      {"alpha", "beta"},
      {"alpha", std::nullopt, "gamma"},
      {std::nullopt},
      {"last is empty", std::nullopt},
      {std::nullopt, std::nullopt, "x"},
      {},
  };
  for (const LuTextVec& lines : cases) {
    const std::string text = WiTextEditJoin(lines);
    LuTextVec once = WiTextEditLines(text);
    EXPECT_EQ(once, lines) << text;
    // The second round trip shows that the lines are stable; a break miscounted at the end would
    // add or lose one line each time.
    EXPECT_EQ(WiTextEditLines(WiTextEditJoin(once)), lines) << "twice: " << text;
  }
}

TEST(TextEditLines, BreaksOfEachKindEndALine) {
  // The last break of "a\rb\r" only closes "b", so two lines are wanted and not three.
  // "a\r\n\r\nb" has an absent line between its two pairs, which shows that CR LF counts as one
  // break.
  struct Case {
    const char* text;
    LuTextVec want;
  } cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", std::nullopt, "b"}},
      {"no break", {"no break"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WiTextEditLines(c.text), c.want) << c.text;
}

TEST(BrowseFilter, OldTypesPatternsAndDefaultExtensions) {
  // The extension column covers the limits of the rule: "*.a" is the shortest that gives one,
  // "*.abcd" has one letter too many, "*.*" has a second star, and "run*.j" doesn't start with
  // "*.". The row with upper set shows that the pattern changes case and the description "Journal"
  // doesn't.
  struct Case {
    LuTextVec type;
    bool upper;
    bool must_exist;
    const char* filter;
    const char* ext;
  } cases[] = {
      {{"OLD", "*.jnl", "Journal files"}, false, true, "Journal files|*.jnl|", "jnl"},
      {{"old", "*.mod"}, false, true, "*.mod|*.mod|", "mod"},
      {{"*.jnl", "Journal", "*.*", "All"}, false, false, "Journal|*.jnl|All|*.*|", "jnl"},
      {{"*.a"}, false, false, "*.a|*.a|", "a"},
      {{"*.abcd", "Four letters"}, false, false, "Four letters|*.abcd|", ""},
      {{"*.*"}, false, false, "*.*|*.*|", ""},
      {{"run*.j"}, false, false, "run*.j|run*.j|", ""},
      {{"*.jnl", "Journal"}, true, false, "Journal|*.JNL|", "JNL"},
      {{}, false, false, "", ""},
  };
  for (const Case& c : cases) {
    const WiBrowseFilter f = WiFieldBrowseFilter(c.type, c.upper);
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(f.must_exist, c.must_exist);
    EXPECT_EQ(f.filter, c.filter);
    EXPECT_EQ(f.extension, c.ext);
  }
}

TEST(BrowsePaths, SplitAtEitherSeparator) {
  // "/a.b/deck" has its only dot in the folder, so name and stem are the same. "/work/" ends in
  // its separator, which leaves both empty.
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* stem;
  } cases[] = {
      {"/work/models/deck.mod", "/work/models/", "deck.mod", "deck"},
      {"C:\\work\\deck.mod", "C:\\work\\", "deck.mod", "deck"},
      {"C:\\work/mixed\\deck", "C:\\work/mixed\\", "deck", "deck"},
      {"deck.mod", "", "deck.mod", "deck"},
      {"/a.b/deck", "/a.b/", "deck", "deck"},
      {"/work/", "/work/", "", ""},
  };
  for (const Case& c : cases) {
    const WiPathParts p = WiSplitPath(c.path);
    EXPECT_EQ(p.folder, c.folder) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.stem, c.stem) << c.path;
  }
}

TEST(BrowsePaths, AFileInTheWorkingDirectoryIsItsBareName) {
  // Nothing is created on disk for these rows: the folders "sub" and "/elsewhere" need not exist,
  // since the comparison copes with missing ones. "/./" checks that folders are compared by place
  // and not by spelling.
  const std::string work = fs::temp_directory_path().string();
  struct Case {
    std::string chosen, want;
  } cases[] = {
      {work + "/deck.mod", "deck.mod"},
      {work + "/./deck.mod", "deck.mod"},
      {work + "/sub/deck.mod", work + "/sub/deck.mod"},
      {"/elsewhere/deck.mod", "/elsewhere/deck.mod"},
      {"deck.mod", "deck.mod"},
  };
  for (const Case& c : cases) EXPECT_EQ(WiBareInWorkingDirectory(c.chosen, work), c.want) << c.chosen;
}

// ------------------------------------------------------------ widgets

class Fields : public WidgetFixture {
 protected:
  // Makes an InputField whose label serves as its ident too, so that another field can link to it
  // by that name. The window comes only with open(), so a test sets width, defaults or patterns on
  // the result before that.
  LuMenuItem* field(int32_t kind, const std::string& label, float x, float y) {
    LuMenuItem* f = ui::LuMenuItemNew(dialog, static_cast<int32_t>(LuItemType::InputField), kind);
    f->label = {label};
    f->ident = {label};
    f->has_pos_lab = true;
    f->pos_lab = {x, y};
    ui::LuItemTypesInstall(f);
    WiItemSlotsInstall(f);
    return f;
  }
  // Read from the live window and not from the item, so it tells something only after open().
  DWORD style(const LuMenuItem* i) { return static_cast<DWORD>(GetWindowLongPtr(hwnd(i), GWL_STYLE)); }
  // Counts the boxes recorded so far. Tests take the number beforehand and compare the growth, as
  // the list is not emptied between cases.
  std::size_t boxes() { return MessageBoxes().size(); }
};

TEST_F(Fields, AutoScrollByWidthAndLength) {
  // Width equal to length is tried for both types, as that is where the rule turns: 80 of 80 and
  // 132 of 132 don't scroll.
  struct Case {
    LuItemType type;
    int width, length;
    bool scrolls;
  } cases[] = {
      {LuItemType::InputField, 10, 80, true},  {LuItemType::InputField, 80, 80, false},
      {LuItemType::InputField, 90, 80, false}, {LuItemType::TextEdit, 20, 132, true},
      {LuItemType::TextEdit, 132, 132, false}, {LuItemType::TextEdit, 40, 30, false},
  };
  std::vector<LuMenuItem*> items;
  float y = 1;
  for (const Case& c : cases) {
    LuMenuItem* i = c.type == LuItemType::InputField ? field(ui::kValueText, "F", 1, y) : add(c.type, "T", 1, y);
    i->width = c.width;
    i->length = c.length;
    items.push_back(i);
    // Six rows apart, because a text box without a height takes five rows below its label.
    y += 6;
  }
  open();
  for (std::size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    // Stops the test here, as the style of a window that was never created would make the next
    // check meaningless.
    ASSERT_NE(items[k]->window, 0);
    EXPECT_EQ((style(items[k]) & ES_AUTOHSCROLL) != 0, cases[k].scrolls);
  }
}

TEST_F(Fields, TextEditOfHeightFiveAndItsTabStop) {
  LuMenuItem* t = add(LuItemType::TextEdit, "Notes", 1, 1);
  t->height = 5;
  LuMenuItem* f = field(ui::kValueText, "Title", 1, 9);
  open();
  const WiMainState& s = wiMainState();
  const RECT r = client_rect(t);
  // The expected height is worked out anew from the cell height and the ratio, so a change to the
  // formula in WiTextEditHeight shows up here.
  EXPECT_EQ(r.bottom - r.top, static_cast<int>(5 * s.H * s.r + 6));
  EXPECT_EQ(r.top, WiPixel(1.85, s.H));  // under its label
  EXPECT_EQ(style(t) & WS_TABSTOP, 0u);  // entered with the mouse
  EXPECT_NE(style(f) & WS_TABSTOP, 0u);
  EXPECT_NE(style(f) & WS_GROUP, 0u);
}

TEST_F(Fields, AFocusedTextBoxOrFieldBecomesTheClipboardTarget) {
  LuMenuItem* t = add(LuItemType::TextEdit, "Notes", 1, 1);
  LuMenuItem* f = field(ui::kValueText, "Title", 1, 9);
  open();
  // The text box comes up again after the field, to show that the target moves back and is not
  // just set the first time.
  for (LuMenuItem* i : {t, f, t}) {
    notify(i, EN_SETFOCUS);
    EXPECT_EQ(wiMainState().clip_target, hwnd(i));
    EXPECT_EQ(wiMainState().clip_item, i);
  }
}

TEST_F(Fields, TextEditKeepsItsLinesOverRefreshAndRead) {
  LuMenuItem* t = add(LuItemType::TextEdit, "Notes", 1, 1);
  // One absent line lies in the middle and one at the end. The last is the one that a wrong
  // treatment of the closing break would drop or double.
  ui::LuTextEditOf(t).lines = {"first", std::nullopt, "third", std::nullopt};
  open();
  // Three rounds, so that an error of one line in each round can't pass as a single oddity.
  for (int round = 0; round < 3; ++round) {
    WiTextEditRefresh(t);
    WiTextEditRead(t);
  }
  EXPECT_EQ(ui::LuTextEditOf(t).lines, (LuTextVec{"first", std::nullopt, "third", std::nullopt}));
  // The typed text ends in a break, as a user leaves it after a last Return; two lines are wanted,
  // with no absent third.
  SetWindowText(hwnd(t), "typed\r\nlines\r\n");
  WiTextEditRead(t);
  EXPECT_EQ(ui::LuTextEditOf(t).lines, (LuTextVec{"typed", "lines"}));
}

TEST_F(Fields, AnEmptiedNumberFieldSaysNoInputOnlyOnReturn) {
  struct Case {
    const char* emptied;
    bool by_return;
    // Whether a message is expected; it equals by_return in each row, and the blanks in the text
    // make no difference.
    bool message;
  } cases[] = {{"", false, false}, {"   ", false, false}, {"", true, true}, {"  ", true, true}};
  std::vector<LuMenuItem*> fields;
  float y = 1;
  for (std::size_t k = 0; k < std::size(cases); ++k, y += 2) {
    fields.push_back(field(ui::kValueInteger, "Count", 1, y));
    fields.back()->defaults = {"12"};
  }
  // Somewhere for the focus to go in the rows that leave the field without Return.
  LuMenuItem* other = field(ui::kValueText, "Other", 1, y);
  open();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const Case& c = cases[k];
    LuMenuItem* n = fields[k];
    SCOPED_TRACE(k);
    ASSERT_EQ(GetWindowText(hwnd(n)), "12");
    // The flag is shared by the whole front end, so each row starts by clearing what the row
    // before may have left.
    WiInputErrorFlag() = false;
    const std::size_t before = boxes();
    notify(n, EN_SETFOCUS);
    SetWindowText(hwnd(n), c.emptied);
    // Reports the change to the field's handler: "12" became blank, so the field counts as
    // modified. Without that mark the commit would return at once and no row would test anything.
    notify(n, EN_CHANGE);
    if (c.by_return) {
      key(n, VK_RETURN);
    } else {
      // The commit parses the blank text, finds no number and stays silent, because the field was
      // left and not entered. The error flag has to stay clear as well.
      SetFocus(hwnd(other));
      notify(n, EN_KILLFOCUS);
    }
    ASSERT_EQ(boxes(), before + (c.message ? 1 : 0)) << last_box_text();
    if (c.message) {
      EXPECT_NE(last_box_text().find("No input to: Count."), std::string::npos) << last_box_text();
    }
    EXPECT_EQ(WiInputErrorFlag(), c.message);  // the next accept is refused once
    // Going back into the field lifts the refusal, so the user isn't held up by an error that is
    // being corrected.
    notify(n, EN_SETFOCUS);
    EXPECT_FALSE(WiInputErrorFlag());
  }
}

TEST_F(Fields, AWrongNumberIsReportedOnFocusLost) {
  LuMenuItem* n = field(ui::kValueInteger, "Count", 1, 1);
  open();
  const std::size_t before = boxes();
  SetWindowText(hwnd(n), "many");
  notify(n, EN_CHANGE);
  notify(n, EN_KILLFOCUS);
  ASSERT_EQ(boxes(), before + 1);
  EXPECT_NE(last_box_text().find("Count"), std::string::npos) << last_box_text();
  EXPECT_TRUE(WiInputErrorFlag());
  // The first commit cleared the modified mark, so the second loss returns before it parses
  // anything.
  notify(n, EN_KILLFOCUS);  // nothing changed since: no second message
  EXPECT_EQ(boxes(), before + 1);
}

// A wrong number and Return: the key's press accepts the dialog (its
// default button reads the field and refuses it) and its release commits
// the field; on a screen the box then takes the focus from the field. Each
// refusal is one box and one message, and the dialog is not accepted.
class OneRefusal : public Fields, public ::testing::WithParamInterface<bool> {};

TEST_P(OneRefusal, AWrongNumberAndReturnIsOneBoxAndOneMessage) {
  // False leaves the focus on the field while the box is up; true plays a screen on which the box
  // takes it away.
  const bool box_takes_focus = GetParam();
  LuMenuItem* n = field(ui::kValueInteger, "Count", 1, 1);
  n->defaults = {"12"};
  LuMenuItem* ok = add(LuItemType::PushButton, "OK", 1, 4);
  ok->cbk_acc = "RecAcc";
  open();
  WiButtonMakeDefault(ok);
  if (box_takes_focus) {
    ui::FrontEndMessageHooks hooks;
    // The focus loss arrives while the first report is still running, so the commit is entered
    // again from inside the refusal. It must find the modified mark cleared, or a second box would
    // follow. After that the message goes on to the normal display.
    hooks.message_show = [this, n](int cls, ui::MessageOwner owner, std::string_view text) {
      // the box appears over the dialog and takes the keyboard
      SetFocus(0);
      notify(n, EN_KILLFOCUS);
      return WiMessageShow(cls, owner, text);
    };
    ui::set_front_end_message_hooks(std::move(hooks));
  }
  accepted().clear();
  SetFocus(hwnd(n));
  SetWindowText(hwnd(n), "many");
  notify(n, EN_CHANGE);
  const std::size_t before = boxes();
  // Press and release are separate events that reach the field by different ways: the press
  // through the default button's read, the release through the field's own commit.
  InjectKey(VK_RETURN, true, 0);
  InjectKey(VK_RETURN, false, 0);
  drive::Pump();
  // Only boxes with the caption "Error" are gathered, so the check counts refusals and not other
  // messages.
  std::vector<std::string> refusals;
  for (std::size_t k = before; k < boxes(); ++k)
    if (MessageBoxes()[k].caption == "Error") refusals.push_back(MessageBoxes()[k].text);
  ASSERT_EQ(refusals.size(), 1u) << last_box_text();
  EXPECT_NE(refusals.front().find("many"), std::string::npos) << refusals.front();
  EXPECT_TRUE(accepted().empty());
}
// The same steps must give one refusal whether or not the box moves the focus.
INSTANTIATE_TEST_SUITE_P(Boxes, OneRefusal, ::testing::Values(false, true));

// A wrong number left for another field: by Tab the focus comes back to
// the wrong number, its text selected for the correction; by a press of the
// mouse in the other field the focus stays there, and what is typed next
// goes into it.
TEST_F(Fields, AFieldPressedAfterAWrongNumberKeepsTheFocusAndTheTyping) {
  struct Case {
    const char* name;
    bool by_mouse;
  } cases[] = {{"Tab", false}, {"a press in the Name field", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new dialog, as field() and open() work on the current one; no state of the
    // first case's fields reaches the second.
    dialog = new_dialog(root, c.name);
    LuMenuItem* number = field(ui::kValueInteger, "Superelement", 1, 1);
    number->defaults = {"1"};
    LuMenuItem* name = field(ui::kValueText, "Name", 1, 3);
    open();
    SetFocus(hwnd(number));
    // "1abc" starts like a number, so the case also shows that digits at the front don't make the
    // text pass.
    SetWindowText(hwnd(number), "1abc");
    notify(number, EN_CHANGE);
    const std::size_t before = boxes();
    if (c.by_mouse) {
      // A real click and not just a notification: the commit looks at the state of the mouse
      // button to tell a press from a move by keyboard.
      ASSERT_TRUE(drive::Click(hwnd(name)));
    } else {
      InjectKey(VK_TAB, true, 0);
      InjectKey(VK_TAB, false, 0);
    }
    drive::Pump();
    ASSERT_EQ(boxes(), before + 1) << last_box_text();
    // The characters go to whatever has the focus, so where they end up shows which field the user
    // would be typing in.
    for (char ch : std::string("DECK")) InjectChar(ch, 0);
    drive::Pump();
    if (c.by_mouse) {
      EXPECT_EQ(GetFocus(), hwnd(name));
      EXPECT_EQ(GetWindowText(hwnd(name)), "DECK");
      // The refused text stays in its field: the commit neither corrects nor clears it.
      EXPECT_EQ(GetWindowText(hwnd(number)), "1abc");
    } else {
      EXPECT_EQ(GetFocus(), hwnd(number));
      EXPECT_EQ(GetWindowText(hwnd(number)), "DECK");  // typed over the selected wrong number
    }
    // Hidden so that the next case's dialog is the one in use.
    WiDialogHide(dialog);
  }
}

// A wrong number, then the dialog left whichever way: one box for the one
// refusal (the focus loss of the field and the accept's read of it are the
// same refusal), the dialog not accepted, and the field given the focus
// back with the refused text selected; the correction typed is accepted.
TEST_F(Fields, AWrongNumberIsOneBoxWhicheverWayTheDialogIsLeft) {
  // The ways differ in who finds the error first. With Return it is the accept's read of the
  // field; with the mouse or Tab it is the commit on the focus loss, and the read comes second.
  enum class Leave { Return, OkByMouse, TabThenOk, OkTwice };
  struct Case {
    const char* name;
    Leave leave;
    // With Return the read itself shows the box, so there is no beep. A click on OK shows the box
    // as the field loses the focus, and the read then finds the same text already told and beeps:
    // one. A second click has nothing new to commit and only beeps again: two.
    std::size_t beeps;  // each accept refused without a box beeps
  } cases[] = {{"Return", Leave::Return, 0},
               {"OK by the mouse", Leave::OkByMouse, 1},
               {"Tab away, then OK by the mouse", Leave::TabThenOk, 1},
               {"OK by the mouse twice", Leave::OkTwice, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog = new_dialog(root, c.name);
    LuMenuItem* n = field(ui::kValueInteger, "Count", 1, 1);
    n->defaults = {"12"};
    field(ui::kValueText, "Name", 1, 3);
    LuMenuItem* ok = add(LuItemType::PushButton, "OK", 1, 5);
    ok->cbk_acc = "RecAcc";
    open();
    WiButtonMakeDefault(ok);
    accepted().clear();
    SetFocus(hwnd(n));
    SetWindowText(hwnd(n), "many");
    notify(n, EN_CHANGE);
    const std::size_t before = boxes();
    const std::size_t beeps_before = Beeps().size();
    switch (c.leave) {
      case Leave::Return:
        InjectKey(VK_RETURN, true, 0);
        InjectKey(VK_RETURN, false, 0);
        break;
      case Leave::TabThenOk:
        InjectKey(VK_TAB, true, 0);
        InjectKey(VK_TAB, false, 0);
        // The queue is emptied before the click, so that the Tab's commit and the return of the
        // focus are over and the click starts from the field again.
        drive::Pump();
        ASSERT_TRUE(drive::Click(hwnd(ok)));
        break;
      case Leave::OkTwice:
        ASSERT_TRUE(drive::Click(hwnd(ok)));
        // Between the clicks the first refusal has to run to its end; the second click then meets
        // a field that is unmodified but still wrong.
        drive::Pump();
        ASSERT_TRUE(drive::Click(hwnd(ok)));
        break;
      case Leave::OkByMouse: ASSERT_TRUE(drive::Click(hwnd(ok))); break;
    }
    drive::Pump();
    std::vector<std::string> refusals;
    for (std::size_t k = before; k < boxes(); ++k)
      if (MessageBoxes()[k].caption == "Error") refusals.push_back(MessageBoxes()[k].text);
    ASSERT_EQ(refusals.size(), 1u) << last_box_text();
    EXPECT_NE(refusals.front().find("many"), std::string::npos) << refusals.front();
    EXPECT_TRUE(accepted().empty());
    EXPECT_EQ(Beeps().size() - beeps_before, c.beeps);
    // The focus back on the field with the refused text selected: the
    // correction typed replaces it, and is taken.
    ASSERT_EQ(GetFocus(), hwnd(n));
    // One character is enough: it replaces the selected "many", and the changed text also clears
    // the note that the refusal was told. Had the selection been lost, the field would read
    // "many7" or "7many".
    InjectChar('7', 0);
    drive::Pump();
    EXPECT_EQ(GetWindowText(hwnd(n)), "7");
    ASSERT_TRUE(drive::Click(hwnd(ok)));
    drive::Pump();
    // Counts boxes of each kind, so the accepted correction must bring no further message at all.
    EXPECT_EQ(boxes(), before + 1) << last_box_text();
    // The list was cleared before the wrong number was typed, so this one entry comes from the
    // corrected text.
    EXPECT_EQ(accepted().size(), 1u);
    WiDialogHide(dialog);
  }
}

TEST_F(Fields, TheFieldThatTakesTheDialogsFocusHasItsValueSelected) {
  LuMenuItem* p = field(ui::kValueReal, "Probability", 1, 1);
  p->defaults = {"0.01"};
  // A second field, so that the focus on the first one is a choice of the dialog and not the only
  // possibility.
  field(ui::kValueReal, "Other", 1, 3)->defaults = {"2"};
  open();
  ASSERT_EQ(GetFocus(), hwnd(p));
  // Typed without selecting anything first. If the value weren't selected, the characters would be
  // added to "0.01" instead of replacing it.
  for (char c : std::string("1.5")) InjectChar(c, 0);
  drive::Pump();
  EXPECT_EQ(GetWindowText(hwnd(p)), "1.5");
}

TEST_F(Fields, TextFieldsKeepTheirBlanksOtherKindsLoseThem) {
  struct Case {
    int32_t kind;
    const char* typed;
    LuText value;
  } cases[] = {
      {ui::kValueText, "  two words  ", "  two words  "},
      {ui::kValueName, "  deck  ", "deck"},
      {ui::kValueFilename, "  run.jnl ", "run.jnl"},
      {ui::kValueFilename, "   ", ""},
      {ui::kValueInteger, " 42 ", "42"},
      {ui::kValueInteger, "  ", std::nullopt},
  };
  std::vector<LuMenuItem*> fields;
  float y = 1;
  for (const Case& c : cases) {
    fields.push_back(field(c.kind, "F" + std::to_string(fields.size()), 1, y));
    y += 2;
  }
  open();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    SetWindowText(hwnd(fields[k]), cases[k].typed);
    // Called directly, without events, so the result is that of the read alone and no commit has
    // run before it.
    WiFieldRead(fields[k]);
    EXPECT_EQ(fields[k]->status, cases[k].value) << "[" << cases[k].typed << "]";
  }
}

TEST_F(Fields, InitialTextFromValueOrDefault) {
  struct Case {
    const char* value;
    const char* def;
    int32_t app_def, last_as_def, upper;
    const char* want;
  } cases[] = {
      {"kept", "given", 1, 0, 0, "kept"}, {"kept", "given", 0, 1, 0, "kept"},
      {"kept", "given", 0, 0, 0, "given"}, {nullptr, "given", 0, 0, 1, "GIVEN"},
      {"kept", nullptr, 0, 0, 0, "kept"},  {nullptr, nullptr, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // A bare item without dialog or window is enough, as the rule reads only the item's own
    // members.
    LuMenuItem f;
    f.type = LuItemType::InputField;
    if (c.value) f.status = c.value;
    if (c.def) f.defaults = {c.def};
    f.app_def = c.app_def;
    f.last_as_def = c.last_as_def;
    f.upper_case = c.upper;
    EXPECT_EQ(WiFieldInitialText(&f), c.want);
  }
}

TEST_F(Fields, TheBrowseButtonFillsTheFieldAndItsDirectoryField) {
  const fs::path work = fs::temp_directory_path() / "wifields_browse";
  fs::create_directories(work / "other");
  const fs::path before = fs::current_path();
  // The working directory belongs to the whole process. It is changed because the handler compares
  // chosen files with it, and put back at the end of the test.
  fs::current_path(work);
  LuMenuItem* dir = field(ui::kValueText, "Folder", 1, 1);
  LuMenuItem* file = field(ui::kValueFilename, "Model", 1, 3);
  // The second name links the file field to the field called "Folder"; the second file field has
  // none and shows the unlinked case.
  file->ident = {"Model", "Folder"};
  file->select = 1;
  file->type_patterns = {"OLD", "*.mod", "Models"};
  LuMenuItem* plain = field(ui::kValueFilename, "Plain", 1, 5);
  plain->select = 1;
  open();
  ASSERT_EQ(WiFieldDirectoryField(file), dir);
  LuMenuItem* button = WiFieldBrowseButton(file);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->window, 0);
  EXPECT_EQ(ui::LuItemLabel(button), "...");
  EXPECT_EQ(button->tip, "Browse for file");
  // Both files must really exist, since OLD in the type list makes the chooser refuse missing
  // ones.
  std::ofstream(work / "deck.mod") << "x";
  std::ofstream(work / "other" / "jacket.mod") << "x";
  struct Case {
    // The order counts. The first row leaves the folder empty, as the file lies in the working
    // directory; the second fills it, and the checks after the loop build on that. The rows for
    // the unlinked field keep the extension, and its missing file is taken, as its type list has
    // no OLD.
    LuMenuItem* field;
    std::string answer;
    const char* text;
    const char* folder;  // the directory field's text (for `file` only)
  } cases[] = {
      {file, (work / "deck.mod").string(), "deck", ""},
      {file, (work / "other" / "jacket.mod").string(), "jacket", nullptr},
      {plain, (work / "deck.mod").string(), "deck.mod", nullptr},
      {plain, "C:\\models\\x.mod", "C:/models/x.mod", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    QueueFileAnswer(c.answer);
    notify(WiFieldBrowseButton(c.field), BN_CLICKED);
    EXPECT_EQ(GetWindowText(hwnd(c.field)), c.text);
    if (c.field == file) {
      // The null folder stands for the "other" directory, whose path is known only at run time;
      // the separator at its end belongs to the folder.
      const std::string want = c.folder ? c.folder : (work / "other").string() + "/";
      EXPECT_EQ(GetWindowText(hwnd(dir)), want);
    }
  }
  // The chooser of `file` wants an existing file, starts in the folder of
  // the two texts (the working directory when they name none) and is
  // titled by the label.
  QueueFileAnswer((work / "missing.mod").string());
  notify(WiFieldBrowseButton(file), BN_CLICKED);  // refused by the chooser: must exist
  // The refused choice counts as no choice, and a field with a linked directory then keeps its
  // text from the second row.
  EXPECT_EQ(GetWindowText(hwnd(file)), "jacket");
  EXPECT_EQ(Choosers().back().title, "Model");
  EXPECT_EQ(Choosers().back().start, (work / "other").string() + "/");
  // Five choosers have opened by now, four in the loop and one for the missing file, so this is
  // the first. Both texts were empty then, which is why it started in the working directory.
  EXPECT_EQ(Choosers()[Choosers().size() - 5].start, work.string());
  fs::current_path(before);
  fs::remove_all(work);
}

TEST_F(Fields, TheStartupDialogsStatusFollowsTheChosenFile) {
  const fs::path work = fs::temp_directory_path() / "wifields_status";
  fs::create_directories(work);
  const fs::path before = fs::current_path();
  fs::current_path(work);
  std::ofstream(work / "old.mod") << "x";
  ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  LuMenuItem* d = ui::LuJnlDbsBuild(root, 1);
  WiWidgetSlotsInstall(d);
  d->window = CreateDialogIndirectParam(0, WiStartupTemplate(), wiMainState().main, &WiStartupDlgProc, 0);
  // The handler leaves the status alone unless this flag is set and the dialog has a window, so
  // both must be in place before the first click.
  wiMainState().startup_dialog = true;
  m.status_settable = true;
  ASSERT_NE(m.name->window, 0);
  struct Case {
    const char* file;
    // Old, New and Old again: the status has to move in both directions, and not just leave its
    // starting value once.
    const char* checked;
  } cases[] = {{"old.mod", "Old"}, {"new.mod", "New"}, {"old.mod", "Old"}};
  for (const Case& c : cases) {
    QueueFileAnswer((work / c.file).string());
    // A click as Windows sends it: BN_CLICKED is 0, so a wParam of 0 carries the click, and the
    // dialog procedure knows the button by the handle in lParam.
    SendMessage(static_cast<HWND>(d->window), WM_COMMAND, 0,
                static_cast<LPARAM>(static_cast<HWND>(WiFieldBrowseButton(m.name)->window)));
    ASSERT_NE(m.status->chosen, nullptr);
    EXPECT_EQ(ui::LuItemLabel(m.status->chosen), c.checked) << c.file;
    // Goes through each button of the box, so an old mark left beside the new one would fail too.
    for (LuMenuItem* b = m.status->first_child; b; b = b->next)
      EXPECT_EQ(SendMessage(static_cast<HWND>(b->window), BM_GETCHECK, 0, 0) == BST_CHECKED, b == m.status->chosen);
  }
  // The model and the main state outlive this test, so the flags set above are put back for the
  // tests that follow.
  wiMainState().startup_dialog = false;
  m.status_settable = false;
  fs::current_path(before);
  fs::remove_all(work);
}

// The built-in help texts of the fields, against their golden file.
TEST_F(Fields, HelpTextsMatchTheirGoldenFile) {
  std::string all;
  struct Case {
    int32_t kind;
    const char* label;
  } cases[] = {{ui::kValueInteger, "Count"}, {ui::kValueFilename, "Model"}, {ui::kValueText, "Title"}};
  std::vector<LuMenuItem*> fields;
  float y = 1;
  for (const Case& c : cases) {
    fields.push_back(field(c.kind, c.label, 1, y));
    y += 2;
  }
  LuMenuItem* matrix_field = nullptr;
  {
    LuMenuItem* holder = ui::LuMenuItemNew(LuItemType::Label, dialog);
    holder->label = {"Holder"};
    matrix_field = ui::LuMenuItemNew(holder, static_cast<int32_t>(LuItemType::InputField), ui::kValueReal);
    matrix_field->label = {"Column"};
    // The help looks only at the type of the field's parent, so changing the holder's type is
    // enough to make this a field inside a Matrix.
    holder->type = LuItemType::Matrix;  // the field's help leaves out the Return line inside a Matrix
  }
  open();
  // Added after the dialog is open, as the loop below needs it but it has no slots of its own from
  // field().
  fields.push_back(matrix_field);
  for (LuMenuItem* f : fields) {
    const std::size_t before = MessageBoxes().size();
    WiItemHelp(f);
    ASSERT_EQ(MessageBoxes().size(), before + 1);
    // A field without a control of its own (a matrix column's) has its box
    // owned by the dialog that is shown.
    EXPECT_EQ(MessageBoxes().back().owner, hwnd(f) ? hwnd(f) : WiWorkingDialog());
    // The separator keeps the texts apart in the one golden file, so the order of the fields is
    // part of what is compared.
    all += MessageBoxes().back().text + "\n=====\n";
  }
  const char* data = std::getenv("KELDAR_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string path = std::string(data) + "/win/field_help.txt";
  // With this variable set the file is written from the current texts and then read back, so the
  // comparison of that run can't fail on a changed text. The new file has to be read through by
  // hand.
  if (std::getenv("KELDAR_WRITE_GOLDEN")) std::ofstream(path) << all;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(all, golden.str());
}

}  // namespace
}  // namespace frontend::widget_tests
