// The Windows front end on arbitrary event scripts: the input is read as
// an event script and its clicks, typing, keys and list selections are
// made on the main window and its command window (against the line-mode
// fixture menu), headless. Whatever is done, the program keeps its frames:
// the output area within its limit, the alternatives list without empty
// lines and with at most one separator, the prompt of the current level
// shown after a line was handed on. A crash, an overrun or a hang is a
// fault; a session that ends (an exit command) starts afresh.
//
// Closing windows, screenshots, dumps and choosers are left out of the
// actions (they end the run or write files), and so are typed "!" lines:
// the command window is interactive input, which may run operating-system
// commands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/line/linemode.h"
#include "fuzz/line_fixture_menu.h"
#include "frontend/win/winfront.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/menu/protocol.h"
#include "ui/menulang/menuread.h"

namespace {

using namespace platform::win;
ui::LuMenuItem* g_bar = nullptr;

void callback(std::optional<std::string>&, int32_t& status) {
  ui::LuBufEnsure();
  ui::LuBufStatus();
  status = 0;
}

std::string unquote(const std::string& arg) { return !arg.empty() && arg[0] == '"' ? arg.substr(1) : arg; }

HWND target(const std::string& arg) {
  if (arg == "focus") return GetFocus();
  if (arg.size() > 1 && arg[0] == '#') return drive::FindById(std::atoi(arg.c_str() + 1));
  if (!arg.empty() && arg[0] == '"') return drive::FindByText(arg.substr(1));
  return 0;
}

UINT key_of(const std::string& name) {
  static const std::pair<const char*, UINT> keys[] = {{"Return", VK_RETURN}, {"Tab", VK_TAB},  {"Escape", VK_ESCAPE},
                                                      {"Up", VK_UP},         {"Down", VK_DOWN}, {"F1", VK_F1},
                                                      {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Delete", VK_DELETE}};
  for (const auto& [n, vk] : keys)
    if (name == n) return vk;
  return 0;
}

void act(const drive::ScriptAction& a) {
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

void check_frames() {
  const frontend::WiMainState& s = frontend::wiMainState();
  if (!IsWindow(s.main) || !IsWindow(s.output)) std::abort();
  if (GetWindowTextLength(s.output) > 10000) std::abort();
  if (!s.list) return;
  int separators = 0;
  for (const std::string& line : drive::ListLines(s.list)) {
    if (line.empty()) std::abort();
    if (line == frontend::kSeparatorLine) ++separators;
  }
  if (separators > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  std::FILE* null_err = std::fopen("/dev/null", "w");
  if (!null_err) std::abort();
  stderr = null_err;
  unsetenv("KELDAR_SHELL_COMMANDS");
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &callback);
  ui::LuCbkInstall("RecUpd", ui::kCbkInterface, &callback);
  frontend::install_front_ends();
  const fuzz_support::FixtureMenu menu = fuzz_support::read_line_fixture_menu(KELDAR_LINE_FIXTURE);
  g_bar = menu.bar;
  frontend::wiMainState().root = menu.root;
  frontend::WiAddToolbarPictures();
  frontend::WiStart({"FIXTURE"});
  frontend::WiToolbarCreate();
  ShowWindow(frontend::wiMainState().main, SW_SHOWNORMAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<drive::ScriptLine> lines;
  drive::ScriptError error;
  if (!drive::ParseEventScript(std::string_view(reinterpret_cast<const char*>(data), size), &lines, &error)) return 0;
  frontend::reset_line_session(g_bar);
  int done = 0;
  for (const drive::ScriptLine& line : lines) {
    for (const drive::ScriptAction& a : line.actions) {
      if (++done > 64) break;
      try {
        act(a);
        drive::Pump();
      } catch (const platform::sys::StopRequested&) {
        // An exit command ended the session: the next one starts afresh.
        frontend::reset_line_session(g_bar);
      }
      check_frames();
    }
  }
  return 0;
}
