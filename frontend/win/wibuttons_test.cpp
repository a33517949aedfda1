// Menus, push buttons, the Selection, FinalButtons and attached dialog
// boxes on the headless window system, and the built-in help texts of the
// list widgets against their golden files.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/win/wiwidgets_test_support.h"
#include "ui/core/basehooks.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace frontend::widget_tests {
namespace {

using ui::LuText;
using ui::LuTextVec;

// Reads the entries by position, so the result has the menu's own order and an entry taken out of
// the menu is missing rather than empty. The tests compare whole lists because of that: a wrong
// place fails as surely as a wrong text.
std::vector<std::string> menu_texts(HMENU menu) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) out.push_back(GetMenuString(menu, static_cast<UINT>(i), MF_BYPOSITION));
  return out;
}

class Buttons : public WidgetFixture {
 protected:
  LuMenuItem* menubar = nullptr;
  LuMenuItem* pulldown = nullptr;
  // A menu bar of its own with one pull-down of the given entries.
  void make_menu(const std::vector<std::string>& entries) {
    menubar = WiMenuBarItem();
    ASSERT_NE(menubar, nullptr);
    WiListAndMenuWidgetsInstall(menubar);
    pulldown = ui::LuMenuItemNew(LuItemType::PullDown, menubar);
    pulldown->label = {"Run"};
    WiMenuWidgetsInstall(pulldown);
    // The whole tree stands, with its widgets installed, before WiMenuBarCreate runs. The order of
    // the entries here is the order the popup is expected to list them in, which child() and the
    // checks by position rely on.
    for (const std::string& e : entries) {
      LuMenuItem* b = ui::LuMenuItemNew(LuItemType::MenuButton, pulldown);
      b->label = {e};
      WiMenuWidgetsInstall(b);
    }
    WiMenuBarCreate(menubar);
    WiPullDownOpen(pulldown);
  }
  // Counts from 0 and gives null when the parent has too few children. With the five entries of
  // the first test, child(pulldown, 2) steps twice and lands on "Three".
  LuMenuItem* child(LuMenuItem* parent, int k) {
    LuMenuItem* c = parent->first_child;
    while (c && k-- > 0) c = c->next;
    return c;
  }
};

TEST_F(Buttons, AHiddenThirdEntryLeavesPositionTwoAndComesBackThere) {
  make_menu({"One", "Two", "Three", "Four", "Five"});
  const HMENU popup = static_cast<HMENU>(pulldown->window);
  ASSERT_EQ(menu_texts(popup), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
  LuMenuItem* third = child(pulldown, 2);
  // The condition names a state that has not been added yet, so the next show has to drop the
  // entry. "Four" then moves up to position 2, and the entry's window goes back to 0 because it
  // has no command number while it is out of the menu.
  third->if_app_state = {"THIRD"};
  WiPullDownShow(pulldown);
  EXPECT_EQ(menu_texts(popup), (std::vector<std::string>{"One", "Two", "Four", "Five"}));
  EXPECT_EQ(third->window, 0);
  ui::LuAppStateAdd({"THIRD"});
  WiPullDownShow(pulldown);
  EXPECT_EQ(menu_texts(popup), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
  // The right text at position 2 is not enough. A menu reports a choice by command number, so the
  // number in the popup must be the one the item holds now, or choosing the entry would not lead
  // back to it.
  EXPECT_EQ(GetMenuItemID(popup, 2), static_cast<UINT>(third->window));
}

TEST_F(Buttons, AGreyedEntryClosesTheDialogItOpens) {
  make_menu({"Open"});
  LuMenuItem* entry = child(pulldown, 0);
  LuMenuItem* d = new_dialog(entry, "Opened");
  // The dialog is created and shown by hand, without a menu command, so that it is surely open
  // before its entry is greyed.
  WiDialogCreate(d);
  WiDialogShow(d);
  ASSERT_TRUE(IsWindowVisible(hwnd(d)));
  // Only the entry is disabled and only the entry is shown again. Greying it must reach down to
  // the dialog hanging below it, whose own fields the test leaves alone.
  entry->disabled = 1;
  WiMenuEntryShow(entry);
  const HMENU popup = static_cast<HMENU>(pulldown->window);
  EXPECT_TRUE(GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(IsWindowVisible(hwnd(d)));
}

TEST_F(Buttons, AMenuCommandOpensTheDialogOfItsButton) {
  make_menu({"Open"});
  LuMenuItem* entry = child(pulldown, 0);
  LuMenuItem* d = new_dialog(entry, "Opened");
  // This is the message a real menu choice sends: the command number in the low word, 0 in the
  // high word and no control handle. The test does not call WiDialogCreate itself, so the command
  // has to bring the window as well as show it.
  SendMessage(wiMainState().main, WM_COMMAND, MAKEWPARAM(static_cast<int>(entry->window), 0), 0);
  ASSERT_NE(d->window, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd(d)));
}

TEST_F(Buttons, TheSelectionsIncludeIsTheDefaultAndHelpStandsAfterTheRow) {
  LuMenuItem* sel = add(LuItemType::Selection, "Elements", 2, 3);
  ASSERT_EQ(ui::LuSelectionSetAction(sel, {"Include", "Exclude", "Clear"}), 1);
  LuMenuItem* objects = add(LuItemType::InputField, "Objects", 2, 6, sel);
  objects->ident = {"Objects"};
  // The action buttons come from LuSelectionSetAction and not from add(), so their widgets are
  // installed here, before open() makes the controls.
  for (LuMenuItem* c = sel->first_child; c; c = c->next) WiListAndMenuWidgetsInstall(c);
  open();
  LuMenuItem* help = WiSelectionHelpButton(sel);
  ASSERT_NE(help, nullptr);
  LuMenuItem* include = ui::LuSelectionActionButton(sel, ui::kSelInclude);
  ASSERT_NE(include, nullptr);
  // DM_GETDEFID answers with the control number in the low word and a marker in the high word, so
  // only the low word may be compared.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(hwnd(dialog), DM_GETDEFID, 0, 0))),
            GetDlgCtrlID(hwnd(include)));
  const WiMainState& s = wiMainState();
  // The x values are character columns, turned into pixels by WiPixel. The action buttons start at
  // the Selection's own column 2 and follow ten apart (2, 12, 22), Help comes at 30, and the four
  // share row 4, one below the Selection's row 3.
  struct Case {
    LuMenuItem* button;
    float x;
  } cases[] = {{include, 2},
               {ui::LuSelectionActionButton(sel, ui::kSelExclude), 12},
               {ui::LuSelectionActionButton(sel, ui::kSelClear), 22},
               {help, 30}};
  for (const Case& c : cases) {
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(client_rect(c.button).left, WiPixel(c.x, s.W)) << ui::LuItemLabel(c.button).value_or("?");
    EXPECT_EQ(client_rect(c.button).top, WiPixel(4, s.H));
    EXPECT_TRUE(IsWindowVisible(hwnd(c.button)));
  }
  // Return in the dialog presses Include, whose activation marks a change.
  EXPECT_FALSE(WiSelectionChanged(sel));
  WiPressDefaultButton(sel);
  EXPECT_TRUE(WiSelectionChanged(sel));
  // Hiding must also drop the change mark set by the press above, and must take the Help button
  // along with the Selection.
  WiSelectionHide(sel);
  EXPECT_FALSE(WiSelectionChanged(sel));
  EXPECT_FALSE(IsWindowVisible(hwnd(help)));
}

TEST_F(Buttons, DeleteWithADialogChildOpensItAndClosesItsOwn) {
  LuMenuItem* b = add(LuItemType::PushButton, "Next", 1, 1);
  // This flag makes the click close the button's own dialog. The second dialog hangs below a
  // button of the one being closed, so closing must not take it down too.
  b->delete_flag = 1;
  LuMenuItem* d = new_dialog(b, "Second");
  open();
  notify(b, BN_CLICKED);
  ASSERT_NE(d->window, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd(d)));
  EXPECT_FALSE(IsWindowVisible(hwnd(dialog)));
}

TEST_F(Buttons, ExitEndsTheProgramOnlyAfterItsActivationGaveZero) {
  // While line mode holds the dialog open, the activation reports 1.
  struct Case {
    bool held_by_line_mode;
    bool ends;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    dialog = new_dialog(root, c.held_by_line_mode ? "Held" : "Free");
    LuMenuItem* b = add(LuItemType::PushButton, "Exit", 1, 1);
    b->exit = 1;
    b->cbk_acc = "RecAcc";
    b->act_txt = "Exi";
    open();
    // The stack is emptied for each case, so that the dialog pushed for the held case does not
    // count in the free one. Pushing the dialog is what stands for line mode holding it.
    ui::LuDialogStackReset(bar);
    if (c.held_by_line_mode) ui::LuDialogStackPush(dialog);
    bool ended = false;
    // In the test the end of the program arrives as a StopRequested exception, which carries the
    // exit code. Without the catch the expected end would fail the test as a stray exception.
    try {
      notify(b, BN_CLICKED);
    } catch (const platform::sys::StopRequested& stop) {
      ended = true;
      EXPECT_EQ(stop.code, 0);
    }
    EXPECT_EQ(ended, c.ends) << c.held_by_line_mode;
  }
}

// The keys that the refusing callback of the next test reads, and whether it
// says so in the output area and refuses.
struct ReadingCallback {
  std::vector<std::string> keys;
  bool refuses = true;
  std::string refused_key;  // the value it notes as refused, if any
};
// The callback is installed as a plain function pointer and cannot carry data of its own, so the
// test hands it the current case through this shared object.
ReadingCallback& reading() {
  static ReadingCallback r;
  return r;
}
// Picks the exchange call by key: text for RunNam, integer for Count, real for the others. It
// drops the status of each read, so the box can name the missing items only if the exchange has
// noted them itself. The message goes out even when the callback accepts, which is how the last
// case shows that words alone bring no box.
void reads_and_says(std::optional<std::string>&, int32_t& status) {
  for (const std::string& k : reading().keys) {
    int32_t st = 0;
    if (k == "RunNam") {
      std::string text(8, ' ');
      ui::XSGTXT(k, text, st);
    } else if (k == "Count") {
      int32_t n = 0;
      ui::XSGINT(k, n, st);
    } else {
      float v = 0;
      ui::XSGREA(k, v, st);
    }
  }
  ui::LuMsgAdd("The Run name you have given does not exist.\n");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  if (!reading().refused_key.empty()) ui::LuNoteRefusedKey(reading().refused_key);
  status = reading().refuses ? 1 : 0;
}

// An accept that the callback refuses and tells in the output area only
// gets a box over the dialog with what it said, followed by the shown items
// it read without a value (a field needs a value, a list a chosen line);
// the item of the value it refused, else the first of those, gets the
// focus with its text selected; an accept it took brings no box.
// The status word of the exchange, as the base services keep it.
int32_t& exchange_status() {
  static int32_t s = 0;
  return s;
}

TEST_F(Buttons, ARefusalToldInTheOutputAreaComesInABoxOnTheDialog) {
  ui::LuCbkInstall("ReadsAndSays", ui::kCbkInterface, &reads_and_says);
  ui::BaseServiceHooks h;
  // The three hooks share exchange_status(): the status hook stores the code it is given,
  // status_get hands it back, and status_clear sets it to 0. Without the clear, a code left by one
  // read could be taken for the result of the next.
  h.status_get = [](int32_t& istat, int32_t& isev) { istat = exchange_status(), isev = 0; };
  h.status_clear = [] { exchange_status() = 0; };
  ui::set_base_service_hooks(h);
  ui::set_status_hook([](std::string_view, std::string_view, int32_t code) { exchange_status() = code; });
  const std::string said = "The Run name you have given does not exist.\n";
  // Count holds "3" while RunNam has no chosen line and Ymin no value. Reading all three therefore
  // adds two lines, for RunNam and Ymin, and the focus goes to RunNam as the first of them. When
  // Count is also noted as refused, it gets the focus although Ymin is the item without a value.
  struct Case {
    std::vector<std::string> keys;
    bool refuses;
    std::string refused_key;
    std::string box;   // "" when none
    std::string focus;  // the key of the item then focused, "" for the one before
  } cases[] = {
      {{"Ymin"}, true, "", said + "Give a value in \"Y minimum\".\n", "Ymin"},
      {{"RunNam"}, true, "", said + "Choose a line in \"Run Name\".\n", "RunNam"},
      {{"Count", "RunNam", "Ymin"}, true, "", said + "Choose a line in \"Run Name\".\nGive a value in \"Y minimum\".\n",
       "RunNam"},
      {{"Count"}, true, "", said, ""},
      {{"Count"}, true, "Count", said, "Count"},
      {{"Count", "Ymin"}, true, "Count", said + "Give a value in \"Y minimum\".\n", "Count"},
      {{"Ymin"}, false, "", "", ""},
  };
  int k = 0;
  for (const Case& c : cases) {
    dialog = new_dialog(root, "Select Volume " + std::to_string(k++));
    LuMenuItem* count = add(LuItemType::InputField, "Count", 1, 1);
    count->ident = {"Count"};
    count->value_type = ui::kValueInteger;
    count->status = "3";
    LuMenuItem* list = add(LuItemType::ListBox, "Run Name", 1, 3);
    list->ident = {"RunNam"};
    ui::LuListBoxRecOf(list).alternatives = {"R1", "R2"};
    LuMenuItem* ymin = add(LuItemType::InputField, "Y minimum", 1, 9);
    ymin->ident = {"Ymin"};
    ymin->value_type = ui::kValueReal;
    LuMenuItem* b = add(LuItemType::PushButton, "Include", 1, 11);
    b->cbk_acc = "ReadsAndSays";
    b->act_txt = "Vol";
    open();
    const std::size_t boxes = MessageBoxes().size();
    // Must be set before the click, because the callback reads the keys and its answer from here
    // while the click is being handled.
    reading() = {c.keys, c.refuses, c.refused_key};
    const HWND before = GetFocus();
    notify(b, BN_CLICKED);
    drive::Pump();
    if (c.box.empty()) {
      EXPECT_EQ(MessageBoxes().size(), boxes) << last_box_text();
      continue;
    }
    ASSERT_EQ(MessageBoxes().size(), boxes + 1) << c.keys.size();
    EXPECT_EQ(MessageBoxes().back().text, c.box);
    EXPECT_EQ(MessageBoxes().back().owner, hwnd(dialog));
    const HWND focused = c.focus == "Ymin" ? hwnd(ymin) : c.focus == "RunNam" ? hwnd(list)
                         : c.focus == "Count" ? hwnd(count) : before;
    EXPECT_EQ(GetFocus(), focused) << c.focus;
    if (c.focus == "Count") {
      DWORD from = 0, to = 0;
      // The selection runs from 0 to 1 because the field's text "3" is one character long, so the
      // whole text is selected.
      SendMessage(hwnd(count), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      EXPECT_EQ(from, 0u);
      EXPECT_EQ(to, 1u) << "the refused value selected";
    }
    // A refused accept leaves the dialog open. It is hidden here so that it does not stay up when
    // the next case opens its own.
    WiDialogHide(dialog);
  }
}

TEST_F(Buttons, AButtonWithoutLabelWarnsAndShowsTheStandIn) {
  LuMenuItem* b = add(LuItemType::PushButton, "", 1, 1);
  const std::size_t boxes = MessageBoxes().size();
  open();
  // More than one box may come up, so the test asks for at least one and looks at the first new
  // one, at index boxes.
  ASSERT_GT(MessageBoxes().size(), boxes);
  EXPECT_EQ(MessageBoxes()[boxes].text, "WARNING: PushButton has no label. Parent is: Widgets\n");
  EXPECT_EQ(GetWindowText(hwnd(b)), "?Label?");
}

TEST_F(Buttons, ABitmapFaceDrawsTheButtonAtThePicturesSize) {
  // The button names its picture "GO" while the resource is stored as "GOU", so the lookup has to
  // add the letter. The picture takes 16 * 12 * 4 = 768 bytes, four for each pixel.
  AddBitmapResource("GOU", CreateBitmapRGBA(16, 12, std::vector<std::uint8_t>(16 * 12 * 4, 200)));
  LuMenuItem* b = add(LuItemType::PushButton, "Go", 1, 1);
  b->bitmap = {"GO"};
  LuMenuItem* plain = add(LuItemType::PushButton, "Plain", 1, 4);
  plain->bitmap = {"NOSUCH"};
  open();
  // Button types are numbers in the low bits of the style and not separate flags, so the type is
  // masked out and compared as a whole.
  EXPECT_EQ(GetWindowLongPtr(hwnd(b), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
  EXPECT_EQ(client_rect(b).right - client_rect(b).left, 16);
  EXPECT_EQ(client_rect(b).bottom - client_rect(b).top, 12);
  // A button whose pictures cannot be loaded falls back to its text.
  EXPECT_EQ(GetWindowText(hwnd(plain)), "Plain");
  // The fallback width comes from the text: five letters of "Plain" at W pixels each, plus 10.
  EXPECT_EQ(client_rect(plain).right - client_rect(plain).left, 5 * wiMainState().W + 10);
}

TEST_F(Buttons, FinalButtonsStandInOneRow) {
  LuMenuItem* row = ui::LuMenuItemNew(LuItemType::FinalButtons, dialog);
  WiMenuWidgetsInstall(row);
  LuMenuItem* okb = add(LuItemType::PushButton, "OK", 0, 0, row);
  // add() gives the button a position. Clearing the flag leaves its place to the row, which is
  // what the test measures.
  okb->has_pos_lab = false;
  LuMenuItem* cancel = add(LuItemType::PushButton, "Cancel", 0, 0, row);
  cancel->has_pos_lab = false;
  open();
  const WiMainState& s = wiMainState();
  EXPECT_EQ(client_rect(okb).left, WiPixel(1, s.W));
  EXPECT_EQ(client_rect(okb).top, WiPixel(1.2, s.H));
  // The row starts at column 1, and the next button follows after the length of the label before
  // it plus 6: "OK" has two letters, so Cancel stands at 1 + 2 + 6 = 9.
  EXPECT_EQ(client_rect(cancel).left, WiPixel(1 + 2 + 6, s.W));
  row->disabled = 1;
  // Only the row is disabled, not its buttons, so showing the row has to pass the state on to
  // them.
  WiFinalButtonsShow(row);
  EXPECT_FALSE(IsWindowEnabled(hwnd(cancel)));
}

TEST_F(Buttons, AnAttachedBoxShowsInItsDialogAndDisablesTheRest) {
  LuMenuItem* field = add(LuItemType::InputField, "Depth", 1, 1);
  field->ident = {"Depth"};
  WiSubFieldPrepare(field);
  LuMenuItem* more = add(LuItemType::PushButton, "More", 1, 3);
  LuMenuItem* att = ui::LuMenuItemNew(LuItemType::AttDialogBox, more);
  WiMenuWidgetsInstall(att);
  LuMenuItem* inner = add(LuItemType::PushButton, "Inner", 10, 3, att);
  // This flag makes the inner button the one that Return presses while the attached box is shown,
  // which the check of the default number below relies on.
  inner->return_flag = 1;
  open();
  notify(more, BN_CLICKED);
  // An attached box has no window of its own and takes over its dialog's handle. Its controls are
  // children of that dialog, so the fields outside the box must be disabled one by one.
  EXPECT_EQ(att->window, dialog->window);
  EXPECT_TRUE(IsWindowVisible(hwnd(inner)));
  EXPECT_FALSE(IsWindowEnabled(hwnd(field)));
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(hwnd(dialog), DM_GETDEFID, 0, 0))),
            GetDlgCtrlID(hwnd(inner)));
}

// ------------------------------------------------------------ help texts

std::string golden_dir() {
  // Without the variable the path is relative, so the test has to be run from the directory that
  // holds tests/data.
  const char* data = std::getenv("KELDAR_TEST_DATA");
  return std::string(data ? data : "tests/data") + "/win/help";
}

class HelpTexts : public WidgetFixture {};

TEST_F(HelpTexts, AsTheGoldenFilesHoldThem) {
  LuMenuItem* plain = add(LuItemType::ListBox, "Members", 1, 1);
  LuMenuItem* masked = add(LuItemType::ListBox, "Masked", 20, 1);
  masked->filter = 1;
  LuMenuItem* multi = add(LuItemType::MListBox, "Picked", 40, 1);
  multi->filter = 1;
  LuMenuItem* pf = add(LuItemType::PFListBox, "Occurrences", 1, 12);
  pf->value_types = {ui::kValueReal};
  LuMenuItem* one = add(LuItemType::Matrix, "", 20, 12);
  // The first label is the title and the rest name the columns, so a matrix has one label more
  // than it has idents: two and one here, four and three in the next one.
  one->label = {"Levels", "Level"};
  one->ident = {"Level"};
  LuMenuItem* three = add(LuItemType::Matrix, "", 40, 12);
  three->label = {"Diagram", "Hs", "Tz", "P"};
  three->ident = {"Hs", "Tz", "P"};
  LuMenuItem* sel = add(LuItemType::Selection, "Elements", 1, 30);
  ui::LuSelectionSetAction(sel, {"Include", "Exclude", "Complement", "Only", "List", "Undo"});
  for (LuMenuItem* c = sel->first_child; c; c = c->next) WiListAndMenuWidgetsInstall(c);
  open();
  struct Case {
    LuMenuItem* item;
    const char* file;
  } cases[] = {{plain, "listbox.txt"},   {masked, "listbox_mask.txt"}, {multi, "mlistbox_mask.txt"},
               {pf, "pflistbox.txt"},    {one, "matrix_1.txt"},        {three, "matrix_3.txt"},
               {sel, "selection.txt"},   {ui::LuListBoxRecOf(masked).mask, "mask.txt"}};
  const bool update = std::getenv("KELDAR_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(c.item, nullptr);
    const std::size_t boxes = MessageBoxes().size();
    WiItemHelp(c.item);
    ASSERT_EQ(MessageBoxes().size(), boxes + 1);
    const std::string text = MessageBoxes().back().text;
    const std::string path = golden_dir() + "/" + c.file;
    // In an update run the text is written first and then read back, so the comparison below holds
    // by itself and only the box count and the owner are still tested. Binary mode on both sides
    // keeps the line ends as they are.
    if (update) std::ofstream(path, std::ios::binary) << text;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(text, want.str());
    // A Selection's box has no control for its owner: the shown dialog owns it.
    EXPECT_EQ(MessageBoxes().back().owner, c.item->type == LuItemType::Selection ? WiWorkingDialog() : hwnd(c.item));
  }
}

}  // namespace
}  // namespace frontend::widget_tests
