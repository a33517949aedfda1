// The Windows front end's entries in the interface layer: its start (the
// window system's face, the program's resources, the main window), its
// loop, the toolbar layout, the message display, the print window, the
// message boxes of the computational code, dialogs and the main title.

#include <cstdio>

#include "frontend/win/winfront.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"
#include "ui/menu/dispatch.h"
#include "ui/sysenv/options.h"

namespace frontend {

using namespace platform::win;

namespace {

bool windows_mode() { return ui::interface_mode() == ui::InterfaceMode::Windows && wiMainState().main; }

// The face of the run: on the X server that DISPLAY names, or headless from
// the event script; neither is a start-up error.
void start_window_system() {
  std::string error;
  if (drive::LoadEventScriptFromEnvironment(&error) < 0 || !drive::StartWindowSystem(&error)) {
    std::fflush(stdout);
    std::fprintf(stderr, "STARTUP ERROR: %s\n", error.c_str());
    std::fflush(stderr);
    platform::sys::stop(1);
  }
}

void add_resources(const std::vector<std::string>& argv) {
  WiAddToolbarPictures();
  AddIconResource("PRINTWIN");
  AddIconResource("AAAMANAGER");
  if (!argv.empty() && !argv[0].empty()) AddIconResource(argv[0]);
}

void install_layer_hooks() {
  ui::FrontEndMessageHooks m;
  m.message_show = [](int cls, ui::MessageOwner owner, std::string_view text) {
    return WiMessageShow(cls, owner, text);
  };
  m.interrupt_pending = [] { return WiInterruptPending() != 0; };
  m.print_stop_pending = [] { return witextpoll() == 2; };
  m.print_window_exists = [] { return wiprintwindow() != nullptr; };
  m.print_window_show = [](std::string_view line) {
    witextshow(wiprintwindow(), line);
    wiMainState().keep_focus = true;
  };
  m.print_window_restore = [] {
    if (WiTextWindow* p = wiprintwindow(); p && p->frame) ShowWindow(p->frame, SW_SHOWNORMAL);
  };
  ui::set_front_end_message_hooks(std::move(m));
  ui::set_message_box_handler([](int32_t cls, std::string_view, std::string_view text) { wimsgbox(cls, text); });
  ui::MenuTreeHooks t;
  t.layout_toolbar = [] { WiLayoutToolbar(); };
  ui::set_menu_tree_hooks(t);
}

}  // namespace

void install_windows_front_end(ui::FrontEndStartHooks& h) {
  h.wi_start = [](const std::vector<std::string>& argv) {
    start_window_system();
    add_resources(argv);
    install_layer_hooks();
    WiStart(argv);
  };
  h.wi_main_loop = [] { WiMainLoop(); };
  h.wi_layout_toolbar = [] { WiLayoutToolbar(); };
  ui::LuDispatchHooks d;
  d.open_dialog = [](LuMenuItem* dialog) {
    if (windows_mode()) WiOpenDialog(dialog);
  };
  d.main_title = [](const std::string& title) {
    if (windows_mode()) WiSetTitle(title);
  };
  d.interrupt_offer = [](const std::string& text) { WiInterruptOffer(text); };
  d.interrupt_close = [] { WiInterruptClose(); };
  ui::set_dispatch_hooks(std::move(d));
}

}  // namespace frontend
