#pragma once
// The shared fixture of the widget tests: Windows mode on the headless
// window system, the main window started over the line-mode fixture menu,
// and one dialog under the root in which a test puts its items. A recording
// callback "RecAcc" notes each activation by its item's label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/line/line_test_support.h"
#include "frontend/line/linemode.h"
#include "frontend/win/wiwidgets.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"

namespace frontend::widget_tests {

using namespace platform::win;
using ui::LuItemType;
using ui::LuMenuItem;

inline std::vector<std::string>& accepted() {
  static std::vector<std::string> a;
  return a;
}
inline void rec_acc(std::optional<std::string>& action, int32_t& status) {
  accepted().push_back(action.value_or(""));
  status = 0;
}

class WidgetFixture : public ::testing::Test {
 protected:
  LuMenuItem* root = nullptr;
  LuMenuItem* bar = nullptr;
  LuMenuItem* dialog = nullptr;

  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Windows);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    frontend::testing_support::set_fixed_clock();
    ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &rec_acc);
    frontend::install_front_ends();
    const frontend::testing_support::FixtureMenu menu = frontend::testing_support::read_fixture_menu("fixture.mnu");
    root = menu.root;
    bar = menu.bar;
    ui::LuItemTypesInstall(root);
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    wiMainState().root = root;
    SetDesktopSize(1024, 768);
    frontend::WiAddToolbarPictures();
    frontend::WiStart({"FIXTURE"});
    ui::FrontEndMessageHooks hooks;
    hooks.message_show = [](int cls, ui::MessageOwner owner, std::string_view text) {
      return WiMessageShow(cls, owner, text);
    };
    ui::set_front_end_message_hooks(std::move(hooks));
    ui::LuMsgInit("FIXTURE");
    if (wiMainState().main) ShowWindow(wiMainState().main, SW_SHOWNORMAL);
    dialog = new_dialog(root, "Widgets");
  }
  // A DialogBox under `parent` with the dialog frame's operations.
  static LuMenuItem* new_dialog(LuMenuItem* parent, const std::string& label) {
    LuMenuItem* d = ui::LuMenuItemNew(LuItemType::DialogBox, parent);
    d->label = {label};
    d->ops.create = &WiDialogCreate;
    d->ops.show = &WiDialogShow;
    d->ops.hide = &WiDialogHide;
    return d;
  }
  void TearDown() override { platform::sys::set_local_time_source({}); }

  // A new item of the type in `parent` (the dialog by default), with its
  // exchange and Windows operations, placed at (x, y).
  LuMenuItem* add(LuItemType type, const std::string& label, float x, float y, LuMenuItem* parent = nullptr) {
    LuMenuItem* i = type == LuItemType::ListBox ? ui::LuListBoxNew(parent ? parent : dialog)
                                                : ui::LuMenuItemNew(type, parent ? parent : dialog);
    if (!label.empty()) i->label = {label};
    i->has_pos_lab = true;
    i->pos_lab = {x, y};
    ui::LuItemTypesInstall(i);
    WiListAndMenuWidgetsInstall(i);
    return i;
  }
  void open() {
    WiDialogCreate(dialog);
    WiDialogShow(dialog);
  }
  HWND hwnd(const LuMenuItem* i) const { return static_cast<HWND>(i->window); }
  // A message of the control as its dialog procedure receives it.
  void notify(const LuMenuItem* i, unsigned code) {
    SendMessage(hwnd(dialog), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd(i)), code), static_cast<LPARAM>(hwnd(i)));
  }
  // A key released in the control that has the focus, as its hook hands it on.
  void key(const LuMenuItem* i, UINT vk) {
    SetFocus(hwnd(i));
    SendMessage(hwnd(i), WM_KEYUP, vk, 0);
  }
  void type_and_return(const LuMenuItem* field, const std::string& text) {
    SetWindowText(hwnd(field), text);
    key(field, VK_RETURN);
  }
  std::vector<std::string> lines(const LuMenuItem* i) { return drive::ListLines(hwnd(i)); }
  std::vector<int> selected(const LuMenuItem* i) { return drive::SelectedLines(hwnd(i)); }
  int top(const LuMenuItem* i) { return static_cast<int>(SendMessage(hwnd(i), LB_GETTOPINDEX, 0, 0)); }
  // The item's place relative to the dialog window.
  RECT rect(LuMenuItem* i) { return WiItemRect(i); }
  // The control's place in the dialog's client area.
  RECT client_rect(const LuMenuItem* i) {
    RECT r;
    GetWindowRect(hwnd(i), &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(hwnd(dialog), &a);
    ScreenToClient(hwnd(dialog), &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  std::string last_box_text() {
    const auto& boxes = MessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }
};

// A recording of the clicks that reach a replaced handler.
inline std::vector<std::string>& clicks() {
  static std::vector<std::string> c;
  return c;
}
inline void record_click(LuMenuItem* i) { clicks().push_back(ui::LuItemLabel(i).value_or("?")); }

}  // namespace frontend::widget_tests
