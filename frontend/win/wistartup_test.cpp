// The start-up dialog of Windows mode on the headless window system: the
// ends of a failed start and their exit codes, the no-exit flag, an accept
// that its callback refuses keeping the dialog open, Cancel, and a journal
// that cannot be opened.

#include <filesystem>
#include <fstream>

#include "base/msg/message.h"

#include "frontend/win/wiwidgets_test_support.h"
#include "ui/menulang/menuread.h"

namespace frontend::widget_tests {
namespace {

namespace fs = std::filesystem;

int g_refusals = 0;  // accepts the start callback still refuses
void start_acc(std::optional<std::string>& action, int32_t& status) {
  accepted().push_back(action.value_or(""));
  status = g_refusals > 0 ? 1 : 0;
  if (g_refusals > 0) --g_refusals;
}

class StartupDialog : public WidgetFixture {
 protected:
  fs::path work, before;
  ui::LuJnlDbsModel& m = ui::jnlDbsModel();

  void SetUp() override {
    WidgetFixture::SetUp();
    WiToolbarCreate();  // the output area shows the messages without owner
    ui::LuCbkInstall("StartAcc", ui::kCbkInterface, &start_acc);
    accepted().clear();
    g_refusals = 0;
    work = fs::temp_directory_path() / ("wistartup_" + std::to_string(::getpid()));
    fs::create_directories(work);
    before = fs::current_path();
    fs::current_path(work);
    LuMenuItem* d = ui::LuJnlDbsBuild(root, 0);
    // The reader puts the dialog right after the MainWindow item.
    ui::LuItemUnlink(d);
    d->next = root->first_child->next;
    root->first_child->next = d;
    m.ok->cbk_acc = "StartAcc";
    m.name->status = "session";
    m.prefix->status = " ";
    ui::LuItemTypesInstall(d);
    WiWidgetSlotsInstall(d);
    ui::dispatchState().no_exit = false;
  }
  void TearDown() override {
    ui::dispatchState().no_exit = false;
    ui::LuJnlClose();
    fs::current_path(before);
    fs::remove_all(work);
    WidgetFixture::TearDown();
  }
  // The code the program ends with, -1 when it goes on.
  int end_code(const std::function<void()>& run) {
    try {
      run();
    } catch (const platform::sys::StopRequested& s) {
      return s.code;
    }
    return -1;
  }
  // Whether a message box or the output area said the text.
  bool box_says(std::string_view text) {
    for (const MessageBoxRecord& b : MessageBoxes())
      if (b.text.find(text) != std::string::npos) return true;
    return GetWindowText(wiMainState().output).find(text) != std::string::npos;
  }
  void open_dialog() {
    m.dialog->window = CreateDialogIndirectParam(0, WiStartupTemplate(), wiMainState().main, &WiStartupDlgProc, 0);
  }
};

TEST_F(StartupDialog, TheEndsOfAFailedStart) {
  struct Case {
    const char* name;
    bool drop_ok;
    bool pre_answered;
    int refusals;
    int code;
    const char* says;
  } cases[] = {
      {"missing OK button", true, false, 0, kExitStartAborted, "FATAL ERROR found in LuCreateJnlDbs"},
      {"never answered", false, false, 0, kExitStartAborted, "Program aborted"},
      {"pre-answered, refused", false, true, 1, 1, "Program aborted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LuMenuItem* ok = m.ok;
    if (c.drop_ok) m.ok = nullptr;
    m.pre_answered = c.pre_answered;
    g_refusals = c.refusals;
    // Nothing answers the modal dialog: the event script is empty.
    drive::SetEventScript({});
    EXPECT_EQ(end_code([] { LuCreateJnlDbs(); }), c.code);
    EXPECT_TRUE(box_says(c.says));
    m.ok = ok;
  }
}

TEST_F(StartupDialog, WithTheNoExitFlagAFailedStartReturns) {
  ui::dispatchState().no_exit = true;
  m.pre_answered = true;
  g_refusals = 1;
  int32_t result = 0;
  EXPECT_EQ(end_code([&] { result = LuCreateJnlDbs(); }), -1);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(box_says("Program aborted"));
}

TEST(LastStatus, AnErrorStatusWordIsAnError) {
  struct Case {
    int32_t severity;
    bool error;
  } cases[] = {{2, true}, {1, false}, {3, false}, {2, true}};
  for (const Case& c : cases) {
    base::MSGSTS("KDINIT", "OPEN", 11, c.severity);
    EXPECT_EQ(LuLastStatusIsError(), c.error) << c.severity;
  }
  ui::LuSetStatus("", "", 5);  // the layer's own recording is an ERROR
  EXPECT_TRUE(LuLastStatusIsError());
}

TEST_F(StartupDialog, WithoutAStartupDialogNothingRuns) {
  LuMenuItem* d = m.dialog;
  m.dialog = nullptr;
  EXPECT_EQ(LuCreateJnlDbs(), 0);
  EXPECT_TRUE(accepted().empty());
  m.dialog = d;
}

TEST_F(StartupDialog, APreAnsweredStartAcceptsAtOnceAndOpensTheJournal) {
  m.pre_answered = true;
  EXPECT_EQ(end_code([] { EXPECT_EQ(LuCreateJnlDbs(), 1); }), -1);
  EXPECT_EQ(accepted().size(), 1u);
  EXPECT_TRUE(fs::exists(work / "session.jnl")) << GetWindowText(wiMainState().output);
}

TEST_F(StartupDialog, ARefusedAcceptKeepsTheDialogOpen) {
  open_dialog();
  const HWND w = static_cast<HWND>(m.dialog->window);
  ASSERT_NE(w, 0);
  ASSERT_NE(m.ok->window, 0);
  EXPECT_EQ(GetWindowText(w), wiMainState().title);
  // Centred over the main window, fitted to its controls.
  RECT main{}, r{};
  GetWindowRect(wiMainState().main, &main);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, main.left + ((main.right - main.left) - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, main.top + ((main.bottom - main.top) - (r.bottom - r.top)) / 2);
  RECT ok{};
  GetWindowRect(static_cast<HWND>(m.ok->window), &ok);
  EXPECT_EQ(r.bottom, ok.bottom + wiMainState().H + 6);  // the button row is the lowest
  g_refusals = 1;
  SendMessage(w, WM_COMMAND, 0, static_cast<LPARAM>(static_cast<HWND>(m.ok->window)));
  EXPECT_EQ(accepted().size(), 1u);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_FALSE(fs::exists(work / "session.jnl"));
  SendMessage(w, WM_COMMAND, 0, static_cast<LPARAM>(static_cast<HWND>(m.ok->window)));
  EXPECT_EQ(accepted().size(), 2u);
  EXPECT_TRUE(fs::exists(work / "session.jnl"));
}

// What a refused start says reaches the output area behind the modal
// dialog, and a box over the dialog.
void say_and_refuse(std::optional<std::string>&, int32_t& status) {
  ui::LuMsgAdd("The model database does not exist.\n");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  status = 1;
}

TEST_F(StartupDialog, WhatARefusedStartSaysIsShownOverTheDialog) {
  ui::LuCbkInstall("SayAndRefuse", ui::kCbkInterface, &say_and_refuse);
  m.ok->cbk_acc = "SayAndRefuse";
  open_dialog();
  const HWND w = static_cast<HWND>(m.dialog->window);
  ASSERT_NE(w, 0);
  const std::size_t boxes = MessageBoxes().size();
  SendMessage(w, WM_COMMAND, 0, static_cast<LPARAM>(static_cast<HWND>(m.ok->window)));
  EXPECT_TRUE(IsWindowVisible(w));
  ASSERT_EQ(MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(MessageBoxes().back().owner, w);
  EXPECT_NE(MessageBoxes().back().text.find("The model database does not exist."), std::string::npos);
  EXPECT_EQ(MessageBoxes().back().caption, "Warning");
}

// The status follows a typed name as it follows a chosen file: Old while a
// file of the dialog's type is there under the prefix and name (in either
// case of its extension), New for a name without one.
TEST_F(StartupDialog, TheStatusFollowsTheTypedName) {
  std::ofstream(work / "there.jnl") << "% journal\n";
  std::ofstream(work / "UPPER.JNL") << "% journal\n";
  open_dialog();
  wiMainState().startup_dialog = true;
  m.status_settable = true;
  struct Case {
    const char* name;
    const char* status;
  } cases[] = {{"there", "Old"}, {"thereafter", "New"}, {"UPPER", "Old"}, {"nothing", "New"}};
  for (const Case& c : cases) {
    SetWindowText(hwnd(m.name), c.name);
    notify(m.name, EN_CHANGE);
    EXPECT_EQ(ui::LuJnlDbsStatus(root).value_or(""), c.status) << c.name;
  }
  wiMainState().startup_dialog = false;
  m.status_settable = false;
}

TEST_F(StartupDialog, CancelEndsWithZeroAndAJournalThatCannotOpenWithOne) {
  struct Case {
    bool cancel;
    const char* prefix;
    int code;
  } cases[] = {{false, "/no/such/folder/", 1}, {true, " ", 0}};  // Cancel last: it ends the main window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    m.prefix->status = c.prefix;
    m.prefix->defaults = {c.prefix};
    if (!m.dialog->window) open_dialog();
    LuMenuItem* button = c.cancel ? m.cancel : m.ok;
    ASSERT_NE(button->window, 0);
    const HWND w = static_cast<HWND>(m.dialog->window);
    SetWindowText(static_cast<HWND>(m.prefix->window), c.prefix);
    EXPECT_EQ(end_code([&] {
                SendMessage(w, WM_COMMAND, 0, static_cast<LPARAM>(static_cast<HWND>(button->window)));
              }),
              c.code);
    EXPECT_EQ(accepted().size(), 1u);  // the OK of the first case only
    if (!c.cancel) {
      EXPECT_TRUE(box_says("Cannot open journal file"));
    }
  }
}

}  // namespace
}  // namespace frontend::widget_tests
