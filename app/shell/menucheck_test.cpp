// The description check on the program's own start: the built-in
// description agrees with the registered callbacks and their tables, and a
// description with one fault of each kind is refused for each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fatigue/run/dump/dump.h"
#include "display/model/model.h"
#include "display/view/view.h"
#include "app/print/vtf/vtf.h"
#include "app/print/command/command.h"
#include "app/print/added/added.h"
#include "app/print/dump/dump.h"
#include "app/print/longterm/longterm.h"
#include "app/print/respdata/respdata.h"
#include "fatigue/selection/install/install.h"
#include "app/setmenu/setmenu.h"
#include "app/shell/startup_registration.h"
#include "envfat/commands/commands.h"
#include "framecheck/define/define.h"
#include "framecheck/results/results.h"
#include "respstat/commands/commands.h"
#include "respstat/froude/froude.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/menuitem.h"
#include "ui/core/startup.h"
#include "ui/menulang/menuread.h"
#include "ui/sysenv/options.h"

namespace {

// Starts the interface as the program does, with the options given.
const ui::LuMenuItem* start(std::vector<std::string> args) {
  // The callbacks are registered before LuInit starts the interface, the same order in which the
  // program hands KDINST to its process entry.
  app::KDINST();
  // The program name takes the place of argv[0], so that the first real option is not taken for
  // it.
  args.insert(args.begin(), "KELDAR");
  ui::LuArgsParse(static_cast<int>(args.size()), args);
  // What the start prints is captured and dropped, which keeps it out of the test's own output.
  testing::internal::CaptureStdout();
  ui::LuInit(args);
  testing::internal::GetCapturedStdout();
  return ui::interfaceStart().root;
}

// The lines of a callback none of whose action texts the faulty
// description yields.
std::string unyielded(const ui::LuCbkTable& t) {
  // Builds the text in the wording of LuMenuCheck and in the order of the table's actions, because
  // the caller compares the whole report as one string. A change of the report's wording has to be
  // made here as well.
  std::string s;
  for (const ui::LuCbkAction& a : t.actions)
    s += "callback " + t.callback + " handles the action text " + a.text + ", which no item yields\n";
  return s;
}

// Each entry ends with a newline, and an empty list gives an empty string. Comparing with ""
// therefore asks for no reports at all, and a failure prints the reports that came instead of a
// mere count.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

TEST(MenuCheck, BuiltInDescriptionAgreesWithTheCallbacks) {
  const ui::LuMenuItem* root = start({"/INTERFACE=LINE"});
  ASSERT_NE(root, nullptr);
  // An empty report covers both directions: the items' callbacks and action texts are known to the
  // tables, and the texts in the tables are yielded by some item.
  EXPECT_EQ(joined(ui::LuMenuCheck(root)), "");
}

// The run lists of the result-print dialogs update their dialog when a run
// is chosen: the dialog's states follow the kind of the run chosen.
std::vector<std::string>& recordedActions() {
  // The recorder is installed as a plain function and can capture nothing, so it leaves its texts
  // in this shared list. The list outlives a case and has to be cleared before the next
  // activation.
  static std::vector<std::string> v;
  return v;
}
void recorder(std::string& action, int32_t& status) {
  // Action texts may come padded with blanks, which are cut off so that they compare equal to the
  // short literals. For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0,
  // which leaves an empty string.
  recordedActions().push_back(action.substr(0, action.find_last_not_of(' ') + 1));
  status = 0;
}

TEST(MenuCheck, ChoosingARunInAResultPrintDialogUpdatesTheDialog) {
  // The walk below needs a modifiable item, as it hands the one it finds to LuItemActivate.
  ui::LuMenuItem* root = const_cast<ui::LuMenuItem*>(start({"/INTERFACE=LINE"}));
  ASSERT_NE(root, nullptr);
  struct Case {
    const char* ident;
    const char* callback;
    const char* action;
  };
  // Each case pairs a run list with the callback of its dialog and the update text expected from
  // choosing a run in it.
  const Case cases[] = {{"PriLtrRunNam", "KDDLTR", "Pri+Ltr+Lst+Upd"}, {"PriDmpRunNam", "KDDUMR", "Pri+Dmp+Lst+Upd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    ui::LuMenuItem* list = nullptr;
    // A depth-first walk with its own stack: an item is taken from the back and its children are
    // pushed, so the last child is looked at first. It ends at the first item with the wanted
    // identifier, or with list still null when the tree is used up.
    std::vector<ui::LuMenuItem*> todo = {root};
    while (!todo.empty() && list == nullptr) {
      ui::LuMenuItem* i = todo.back();
      todo.pop_back();
      // The identifier is a list of pointers, so both an empty list and a null first pointer are
      // ruled out before the string is compared.
      if (!i->ident.empty() && i->ident.front() && *i->ident.front() == c.ident) list = i;
      for (ui::LuMenuItem* k = i->first_child; k != nullptr; k = k->next) todo.push_back(k);
    }
    ASSERT_NE(list, nullptr);
    const ui::LuCbkEntry* e = ui::LuCbkFind(c.callback);
    ASSERT_NE(e, nullptr);
    // The recorder replaces the registered callback under the same name and with the kind of the
    // entry found, so that activating the list records the action text instead of running the
    // dialog's own code.
    ASSERT_EQ(ui::LuCbkInstall(c.callback, e->kind, ui::CbkComputational(&recorder)), 0);
    recordedActions().clear();
    ui::LuItemActivate(1, list);
    // The text is searched for among the recorded ones, not compared with the whole list, so
    // further actions from the same activation do not fail the test.
    EXPECT_NE(std::find(recordedActions().begin(), recordedActions().end(), c.action), recordedActions().end())
        << testing::PrintToString(recordedActions());
  }
}

// The faulty description has no environment entries: every text of the
// environment callbacks is reported, in the order of their tables.
std::string environment_unyielded() {
  // Both loops keep the order of the tables and of their actions, which the exact comparison in
  // the fault test depends on.
  std::string s;
  for (const ui::LuCbkTable* t : envfat::environment_command_tables())
    for (const ui::LuCbkAction& a : t->actions)
      s += "callback " + t->callback + " handles the action text " + a.text + ", which no item yields\n";
  return s;
}

TEST(MenuCheck, FindsOneFaultOfEachKind) {
  const std::string file = std::string(std::getenv("KELDAR_TEST_DATA")) + "/menu/check_faults.mnu";
  const ui::LuMenuItem* root = start({"/INTERFACE=LINE", "/MENUFILE=" + file});
  ASSERT_NE(root, nullptr);
  // The name comes from the faulty file, which shows that the /MENUFILE description was loaded and
  // not the built-in one.
  EXPECT_EQ(ui::menuRoot().app_name, "Faulty");
  // The whole report is compared, so order counts: first the faults found at items, then the
  // action texts no item yields, callback by callback. The tables from KDFILE to KDLTDAssign are
  // spelled out, and a new action in one of them needs a new line here. For the tables passed to
  // unyielded() the lines follow the table by themselves, but a further callback table still needs
  // its place in the sequence.
  EXPECT_EQ(joined(ui::LuMenuCheck(root)),
            "MainWindow > MenuBar > PullDown \"File\" > MenuButton \"Nowhere\": callback "
            "NOSUCHCBK is not registered\n"
            "MainWindow > MenuBar > PullDown \"File\" > MenuButton \"Odd\": callback "
            "LuDebugVisCbk does not handle the action text Dbg+Odd+Acc\n"
            "MainWindow > MenuBar > PullDown \"File\" > MenuButton \"Show\": no help (HelpKey)\n"
            "MainWindow > MenuBar > PullDown \"Debug\" > MenuButton \"Trace Switches\" > "
            "DialogBox \"Trace Switches\" > ListBox \"Pick\": list Things has no fill routine\n"
            "MainWindow > MenuBar > PullDown \"Debug\" > MenuButton \"Trace Switches\" > "
            "DialogBox \"Trace Switches\" > FinalButtons > PushButton \"  OK  \": key Buffer "
            "read by LuDebugCbkCbk for Dbg+Cbk+Acc is the Ident of no item in its dialog\n"
            "callback KDFILE handles the action text Fil+Ope+Upd, which no item yields\n"
            "callback KDFILE handles the action text Fil+Ope+Acc, which no item yields\n"
            "callback KDFILE handles the action text Fil+Tra+Upd, which no item yields\n"
            "callback KDFILE handles the action text Fil+Tra+Acc, which no item yields\n"
            "callback KDFILE handles the action text Fil+Exi+Acc, which no item yields\n"
            "callback KDRUNC handles the action text Run+Fat+Upd, which no item yields\n"
            "callback KDRUNC handles the action text Run+Fat+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Det+Wei+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Det+Dam+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Det+Str+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Det+Max+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Det+Equ+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Sto+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+Non+Acc, which no item yields\n"
            "callback KDCLCOM handles the action text Sel+Fat+STm+Acc, which no item yields\n"
            "callback KDLTDCreate handles the action text Cre+Lng+Upd, which no item yields\n"
            "callback KDLTDCreate handles the action text Cre+Lng+Wei+Acc, which no item yields\n"
            "callback KDLTDCreate handles the action text Cre+Lng+His+Acc, which no item yields\n"
            "callback KDLTDCreate handles the action text LngTrmDst+Fil, which no item yields\n"
            "callback KDSBMDefPar handles the action text Def+SDP+Upd, which no item yields\n"
            "callback KDSBMDefPar handles the action text Def+SDP+Acc, which no item yields\n"
            "callback KDLTDAssign handles the action text Ass+Lng+Upd, which no item yields\n"
            "callback KDLTDAssign handles the action text Ass+Lng+ELo+Upd, which no item yields\n"
            "callback KDLTDAssign handles the action text Ass+Lng+Sho+Upd, which no item yields\n"
            "callback KDLTDAssign handles the action text Ass+Lng+Acc, which no item yields\n"
            "callback KDLTDAssign handles the action text ExtLoa+Fil, which no item yields\n"
            "callback KDLTDAssign handles the action text FatLoa+Fil, which no item yields\n" +
                unyielded(selection::KDCLST_table()) + unyielded(selection::KDSELE_table()) + unyielded(selection::KDSELF_table()) +
                unyielded(selection::KDSDEF_table()) + unyielded(selection::KDASFM_table()) +
                unyielded(selection::KDCREA_table()) + unyielded(selection::KDWLDA_table()) +
                unyielded(selection::KDDELU_table()) + unyielded(selection::KDDFPA_table()) +
                unyielded(run::KDDUMP_table()) +
                unyielded(print::KDPRIU_table()) +
                unyielded(print::KDPRAD_table()) + unyielded(print::KDPRIF_table()) +
                unyielded(print::KDDLTR_table()) + unyielded(print::KDDUMR_table()) +
                unyielded(print::KDDVTF_table()) + unyielded(display::KDDISP_table()) +
                unyielded(display::KDVIEW_table()) +
                unyielded(respstat::PCLSTF_table()) + unyielded(respstat::PCCREF_table()) +
                unyielded(respstat::PCDELF_table()) + unyielded(respstat::PCCHAF_table()) + unyielded(framecheck::FCSDEF_table()) +
                unyielded(framecheck::FCDELU_table()) +
                environment_unyielded() + unyielded(app::DACSET_table()) +
                "callback LuDebugVisCbk handles the action text Dbg+Hid+Acc, which no item yields\n");
}

// The top menu labelled LABEL in the tree that start() built.
const ui::LuMenuItem* top_menu(const ui::LuMenuItem* root, const std::string& label) {
  // Goes down one level at a time, main window, menu bar, menu, along the sibling links. A level
  // that is not found leaves a null pointer that the next steps pass on, so the result is null
  // instead of a crash.
  const ui::LuMenuItem* main = root->first_child;
  while (main && main->type != ui::LuItemType::MainWindow) main = main->next;
  const ui::LuMenuItem* bar = main ? main->first_child : nullptr;
  while (bar && bar->type != ui::LuItemType::MenuBar) bar = bar->next;
  const ui::LuMenuItem* menu = bar ? bar->first_child : nullptr;
  while (menu && !(ui::LuItemLabel(menu) && *ui::LuItemLabel(menu) == label)) menu = menu->next;
  // Null when no menu has the label; an item without a label is passed over, and the comparison is
  // exact, case included.
  return menu;
}

// The top menus whose help is written: every menu, command, dialog, value
// and choice under them has a help entry, and so has the menu bar.
class BuiltInHelp : public testing::TestWithParam<const char*> {};

TEST_P(BuiltInHelp, EveryItemOfTheMenuHasHelp) {
  const ui::LuMenuItem* root = start({"/INTERFACE=LINE"});
  ASSERT_NE(root, nullptr);
  const ui::LuMenuItem* menu = top_menu(root, GetParam());
  // The test has to end here on null, because the menu's parent is read below.
  ASSERT_NE(menu, nullptr) << GetParam();
  EXPECT_EQ(joined(ui::LuMenuHelpCheck(menu)), "");
  // The parent is the menu bar, and its check also reports on items below it. The colon straight
  // after "MenuBar" picks out the bar's own report, since the path of a lower item goes on with "
  // > " at that place. Gaps in other menus thus do not fail this menu's case.
  EXPECT_EQ(joined(ui::LuMenuHelpCheck(menu->parent)).find("MainWindow > MenuBar: "), std::string::npos);
}

// Each label is a test of its own with a fresh start. A top menu that is not listed here is not
// checked for help, so a new one has to be added.
INSTANTIATE_TEST_SUITE_P(Menus, BuiltInHelp, testing::Values("File", "Run", "Set", "Help", "Debug", "Delete", "Define",
                                                            "Select", "Assign", "Change", "Create", "Print"));

TEST(MenuCheck, NamesTheItemsWithoutHelp) {
  const std::string file = std::string(std::getenv("KELDAR_TEST_DATA")) + "/menu/help_missing.mnu";
  const ui::LuMenuItem* root = start({"/INTERFACE=LINE", "/MENUFILE=" + file});
  ASSERT_NE(root, nullptr);
  ASSERT_NE(top_menu(root, "File"), nullptr);
  // Two different gaps are expected: an item with no help key at all, and one whose key leads to
  // no entry. The exact comparison also shows that the menu's other items are not reported.
  EXPECT_EQ(joined(ui::LuMenuHelpCheck(top_menu(root, "File"))),
            "MainWindow > MenuBar > PullDown \"File\" > MenuButton \"Open\" > DialogBox "
            "\"Open Results Interface File\" > InputField \"Name\": no help (HelpKey)\n"
            "MainWindow > MenuBar > PullDown \"File\" > MenuButton \"Exit\": help key "
            "NO-SUCH-ENTRY has no entry in the help\n");
}

}  // namespace
