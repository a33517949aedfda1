#include "frontend/line/linemode.h"

#include "frontend/win/printwin.h"
#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/core/textutil.h"
#include "ui/lists/lists.h"
#include "ui/menu/dispatch.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace frontend {

namespace {

struct LineMode {
  std::string pending;  // a line that ended with a backslash
  bool continued = false;
  bool last_failed = false;  // the last command was refused
};

LineMode& lineMode() {
  static LineMode m;
  return m;
}

void end_of_input_banner() {
  ui::LuMsgAdd("\n\n");
  ui::LuMsgAdd(" ***************************************************\n");
  ui::LuMsgAdd(" *     END OF INPUT  --  FORCED EXIT OF PROGRAM    *\n");
  ui::LuMsgAdd(" ***************************************************\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
}

}  // namespace

// The journal is closed with its closing lines, a parent process is told.
void LuExit() { ui::LuEndProgram(0); }

void LuExitAfterCallback() { LuExit(); }

std::string LuTtyInputLine(std::string_view line) {
  LineMode& m = lineMode();
  std::string text = line.empty() ? std::string(" ") : std::string(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (m.continued) {
    text = m.pending + text;
    m.pending.clear();
    m.continued = false;
  }
  if (!text.empty() && text.back() == '\\') {
    text.pop_back();
    m.pending = text;
    m.continued = true;
    return ">> ";
  }
  m.last_failed = false;
  if (!ui::LuStrIsBlank(text)) {
    // The menu tree holds no commands yet: every command is refused.
    ui::LuMsgAdd("No command of this name is known: " + *ui::LuStrTrim(text) + "\n");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    m.last_failed = true;
  }
  return "# ";
}

void LuTtyPromptLoop(std::string prompt) {
  for (;;) {
    ui::PrTlkSelect();
    const std::string line = ui::PrTlkReceiveCommand(prompt);
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\n') bare.remove_suffix(1);
    if (line.empty() || bare == kEndOfInputMarker) {
      end_of_input_banner();
      break;
    }
    prompt = LuTtyInputLine(line);
    ui::PrTlkSelect();
    if (ui::LuParentTalk()) {
      ui::BfPutTxt("Prompt", prompt);
      ui::PrTlkSendEvent(lineMode().last_failed ? 1 : 0, true);
      ui::BfBufClear();
    }
  }
  LuExitAfterCallback();
}

void LuTtyStart() {
  if (ui::interface_mode() != ui::InterfaceMode::Line) return;
  if (ui::LuStartApplication() != 0) platform::sys::stop(1);
  ui::LuListRefillAll();
  int status = 0;
  if (const std::optional<std::string> file = ui::LuOptionText("COMMAND-FILE", status)) {
    ui::LuMsgAdd("Command files are not run by this version: " + *file + "\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
  }
  const std::optional<std::string> forced = ui::LuOptionText("FORCED-EXIT", status);
  if (forced && ui::LuStrEqualNoCase(*forced, "ON")) {
    ui::LuMsgAdd("\nProgram exit requested from command line\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    LuExitAfterCallback();
  }
  LuTtyPromptLoop("# ");
}

void install_front_ends() {
  ui::FrontEndStartHooks h;
  h.witextbuttons = [](std::string_view title) { return witextbuttons(title, false); };
  h.tty_start = [] { LuTtyStart(); };
  h.wi_print_setup = [] { wiprintsetup(); };
  ui::set_front_end_start_hooks(std::move(h));
}

}  // namespace frontend
