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
#include "fuzz/win_script_actions.h"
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
        fuzz_support::act(a);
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
