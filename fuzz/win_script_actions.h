#pragma once
// The event-script actions the Windows front end's fuzz targets carry out:
// clicks, typing, keys and list selections on a window found by control
// number, window text or label, or the focus. Closing windows, screenshots,
// dumps and choosers are left out (they end the run or write files), and so
// are typed "!" lines: typed input may run operating-system commands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/win/winfront.h"
#include "fuzz/line_fixture_menu.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"

namespace fuzz_support {

using namespace platform::win;

inline std::string unquote(const std::string& arg) { return !arg.empty() && arg[0] == '"' ? arg.substr(1) : arg; }

inline HWND target(const std::string& arg) {
  if (arg == "focus") return GetFocus();
  if (arg.size() > 1 && arg[0] == '#') return drive::FindById(std::atoi(arg.c_str() + 1));
  if (!arg.empty() && arg[0] == '"') return drive::FindByText(arg.substr(1));
  if (arg.rfind("label:", 0) == 0) return drive::FindByLabel(unquote(arg.substr(6)));
  return 0;
}

inline UINT key_of(const std::string& name) {
  static const std::pair<const char*, UINT> keys[] = {{"Return", VK_RETURN}, {"Tab", VK_TAB},  {"Escape", VK_ESCAPE},
                                                      {"Up", VK_UP},         {"Down", VK_DOWN}, {"F1", VK_F1},
                                                      {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Delete", VK_DELETE}};
  for (const auto& [n, vk] : keys)
    if (name == n) return vk;
  return 0;
}

inline void act(const drive::ScriptAction& a) {
  if (a.args.empty()) return;
  if (a.verb == "click" || a.verb == "dblclick") {
    if (const HWND h = target(a.args[0])) a.verb == "click" ? drive::Click(h) : drive::DoubleClick(h);
  } else if (a.verb == "type" && a.args.size() >= 2) {
    const std::string text = unquote(a.args[1]);
    if (text.find('!') != std::string::npos) return;
    if (const HWND h = target(a.args[0])) drive::Type(h, text);
  } else if (a.verb == "key") {
    if (const UINT vk = key_of(a.args[0])) drive::PressKey(vk);
  } else if (a.verb == "select" && a.args.size() >= 2) {
    const HWND h = target(a.args[0]);
    if (!h) return;
    if (a.args[1][0] == '"') {
      drive::SelectLineText(h, unquote(a.args[1]));
    } else {
      std::vector<int> lines;
      for (std::size_t i = 1; i < a.args.size() && lines.size() < 8; ++i) lines.push_back(std::atoi(a.args[i].c_str()));
      drive::SelectLines(h, lines);
    }
  }
}

// The start of a target: output to /dev/null, Windows mode, stops thrown,
// the front ends installed, then the fixture menu read and the main window
// started over it (`prepare` runs between the two). Returns the MenuBar.
template <class Prepare>
ui::LuMenuItem* start_windows(const char* fixture, Prepare prepare) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  std::FILE* null_err = std::fopen("/dev/null", "w");
  if (!null_err) std::abort();
  stderr = null_err;
  unsetenv("KELDAR_SHELL_COMMANDS");
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  prepare();
  frontend::install_front_ends();
  const FixtureMenu menu = read_line_fixture_menu(fixture);
  frontend::wiMainState().root = menu.root;
  frontend::WiWidgetSlotsInstall(menu.root);
  frontend::WiAddToolbarPictures();
  frontend::WiStart({"FIXTURE"});
  frontend::WiToolbarCreate();
  ShowWindow(frontend::wiMainState().main, SW_SHOWNORMAL);
  return menu.bar;
}

// Runs the input as an event script, at most 64 actions: `before` ahead of
// each action, `check` after it; a session that ends starts afresh.
template <class Before, class Check>
void run_script(const uint8_t* data, size_t size, ui::LuMenuItem* bar, Before before, Check check) {
  std::vector<drive::ScriptLine> lines;
  drive::ScriptError error;
  if (!drive::ParseEventScript(std::string_view(reinterpret_cast<const char*>(data), size), &lines, &error)) return;
  frontend::reset_line_session(bar);
  int done = 0;
  for (const drive::ScriptLine& line : lines) {
    for (const drive::ScriptAction& a : line.actions) {
      if (++done > 64) return;
      try {
        before();
        act(a);
        drive::Pump();
      } catch (const platform::sys::StopRequested&) {
        // An exit command ended the session: the next one starts afresh.
        frontend::reset_line_session(bar);
      }
      check();
    }
  }
}

}  // namespace fuzz_support
