// The start-up dialog of the model database or journal in line mode: its
// fields are answered by the options PREFIX, NAME and STATUS, or asked for
// at the prompt, before the first command.

#include "frontend/line/linestate.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/dialog/dialogstack.h"
#include "ui/menulang/menuread.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace frontend {

using namespace line_detail;

namespace {

constexpr int kMostInputs = 1000;

ui::LuText option(const char* name) {
  int status = 0;
  if (ui::LuOptionGiven(name) != 1) return std::nullopt;
  ui::LuText v = ui::LuOptionText(name, status);
  return status == 0 ? v : std::nullopt;
}

void not_given_banner() {
  ui::LuMsgAdd("\n\n");
  ui::LuMsgAdd("Command line argument: Specify database/journal file");
  ui::LuMsgAdd(" prefix, name and status");
  ui::LuMsgAdd("\n\n");
  ui::LuMsgAdd(" *********************************\n");
  ui::LuMsgAdd(" *     FORCED EXIT OF PROGRAM    *\n");
  ui::LuMsgAdd(" *********************************\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
}

}  // namespace

int32_t LuTtyDbsPrompt() {
  LineMode& m = lineMode();
  ui::LuJnlDbsModel& model = ui::jnlDbsModel();
  LuMenuItem* dialog = model.dialog;
  LuMenuItem* parent = dialog ? dialog->parent : nullptr;
  if (!parent) return 0;
  const ui::LuItemType parent_type = parent->type;
  parent->type = ui::LuItemType::MenuBar;
  ui::LuDialogStackReset(parent);

  // Options answer the fields in order; once one is given, a missing one
  // takes its field's default.
  if (!ui::LuJnlDbsOptionsFit()) {
    parent->type = parent_type;
    ui::LuDialogStackReset(ui::interfaceStart().menubar);
    return -1;
  }
  std::optional<std::string> answers[3] = {option("PREFIX"), option("NAME"),
                                           ui::LuJnlDbsStatusOption(ui::menuRoot().start_kind == 1 ? 1 : 0)};
  const bool pre_answered = answers[0] || answers[1] || answers[2];
  if (pre_answered)
    for (std::optional<std::string>& a : answers)
      if (!a) a = " ";
  int next_answer = pre_answered ? 0 : 3;

  std::string prompt = LuTtyInputLine("JnlDbs");
  m.dbs_prompt = true;
  model.status_settable = true;
  ui::set_interrupt_flag(false);
  bool failed = false, done = false, refused = false;
  for (int i = 0; i < kMostInputs && !failed && !done; ++i) {
    const bool from_option = next_answer < 3;
    std::string line;
    if (from_option) {
      line = *answers[next_answer++];
    } else {
      ui::PrTlkSelect();
      line = ui::PrTlkReceiveCommand(prompt);
      // Ctrl-C at the start-up dialog aborts it as ".." does.
      if (line == ui::kPrTlkInterrupted) line = "..";
      if (is_end_of_input(line)) {
        end_of_input_banner();
        failed = true;
        break;
      }
    }
    if (ui::interrupt_flag()) {
      ui::set_interrupt_flag(false);
      failed = true;
      break;
    }
    LuMenuItem* before = ui::LuDialogStackTop();
    const int32_t kind = ui::menuRoot().start_kind == 1 ? 1 : 0;
    // UNKNOWN typed for the status is taken as the option is: Old when the
    // file is there, else New.
    if (!from_option && before == model.status && ui::LuStrEqualNoCase(ui::LuStrTrim(line).value_or(""), "UNKNOWN"))
      line = ui::LuJnlDbsFieldsNameAFile(kind) ? "Old" : "New";
    m.line_interactive = m.interactive && !from_option;
    prompt = LuTtyInputLine(line);
    m.line_interactive = false;
    // The status asked after the name offers what the file named allows:
    // Old when it exists, else New.
    if (!from_option && ui::LuDialogStackTop() == model.status) {
      ui::LuJnlDbsSetStatus(ui::LuJnlDbsFieldsNameAFile(kind) ? "Old" : "New");
      prompt = LuTtyPromptText();
    }
    if (m.command_failed) failed = true;
    if (from_option && ui::LuDialogStackTop() == before) failed = true;
    done = ui::LuDialogStackTop() == parent;
    // A refused answer from an option, or a dialog that closed on a refused
    // accept (the model database could not be opened or created), ends the
    // start: the program never goes on without its database.
    // Typed at a terminal, a refused accept asks the three again.
    if (m.input_refused && done && !from_option && m.interactive) {
      ui::LuDialogStackReset(parent);
      prompt = LuTtyInputLine("JnlDbs");
      done = false;
      continue;
    }
    if (m.input_refused && (from_option || done)) failed = refused = true;
  }
  if (!failed && !done) {
    not_given_banner();
    failed = true;
  }
  m.dbs_prompt = false;
  model.status_settable = false;
  parent->type = parent_type;
  ui::LuDialogStackReset(ui::interfaceStart().menubar);
  return refused ? -1 : failed ? 0 : 1;
}

}  // namespace frontend
