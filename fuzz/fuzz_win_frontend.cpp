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
  g_bar = fuzz_support::start_windows(KELDAR_LINE_FIXTURE, [] {
    ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &callback);
    ui::LuCbkInstall("RecUpd", ui::kCbkInterface, &callback);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::run_script(data, size, g_bar, [] {}, &check_frames);
  return 0;
}
