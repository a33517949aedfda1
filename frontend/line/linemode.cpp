/*
 * Runs a line-mode session from its start to its exit. LuTtyStart settles the start-up dialog and
 * the options and enters LuTtyPromptLoop, which reads lines and hands them to LuTtyInputLine; that
 * splits a line into queued tokens, executes them and returns the next prompt. They share the one
 * object behind lineMode(), which holds the unfinished line, the queue, the open command files and
 * the flags of the current line. The LuExit routines and the end of the loop go through wind_up,
 * which closes the command files first. install_front_ends gives the interface layer the callbacks
 * through which it reaches this code.
 */
#include "frontend/line/linemode.h"

#include <signal.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "frontend/line/dispatchentry.h"
#include "frontend/line/linestate.h"
#include "frontend/prog/prog.h"
#include "frontend/win/winfront.h"
#include "platform/sys/clock.h"
#include "platform/sys/signals.h"
#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/core/textutil.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/help.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace frontend {

using namespace line_detail;

namespace line_detail {

// Built on first use and never replaced: reset_line_session assigns to the same object, so
// references taken earlier stay valid.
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

// The empty string means that the stream has ended, since a blank line still arrives with its
// "\n". The marker counts only as the whole line, with or without one line feed.
bool is_end_of_input(std::string_view line) {
  if (line.empty()) return true;
  if (line.back() == '\n') line.remove_suffix(1);
  return line == kEndOfInputMarker;
}

}  // namespace line_detail

namespace {

// The waiting dialog is accepted by the callback dispatch through the exit
// item; without one nothing is waiting.
void accept_waiting() {
  if (LuMenuItem* exit_item = ui::menuTree().exit_item) ui::LuItemActivate(1, exit_item);
}

[[noreturn]] void wind_up(int code) {
  for (LuInputFile& f : lineMode().files)
    if (f.stream) std::fclose(f.stream);
  // Where the stop handler throws instead of ending the process, as in the tests, the object lives
  // on; entries left here would be closed a second time by the next session.
  lineMode().files.clear();
  // The journal is closed with its closing lines and a parent process is told.
  ui::LuEndProgram(code);
}

}  // namespace

void LuExit() { wind_up(0); }

// The waiting dialog is accepted while the command files are still open. Its callback may end the
// program itself, and then wind_up is not reached.
void LuExitAfterCallback() {
  accept_waiting();
  wind_up(0);
}

void LuExitWithCode(int code) {
  // The exit item's callback may end the program itself: with this code.
  ui::dispatchState().end_code = code;
  accept_waiting();
  wind_up(code);
}

void LuTtyErrorText(std::string_view text, std::optional<std::string_view> further) {
  // "Cannot open:" with "a.jnl" gives "Cannot open: a.jnl" and a line end; without a further text
  // only the line end is added.
  ui::LuMsgAdd(std::string(text) + (further ? " " + std::string(*further) + "\n" : "\n"));
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
}

void LuTtySetInteractive(bool interactive) { lineMode().interactive = interactive; }

bool LuTtyCommandFileOpen() { return !lineMode().files.empty(); }

void reset_line_session(LuMenuItem* base) {
  LineMode& m = lineMode();
  for (LuInputFile& f : m.files)
    if (f.stream) std::fclose(f.stream);
  // Whether a person is typing belongs to the process, not to the session, so it is carried over
  // the assignment that clears the rest. The streams are closed before that, as the assignment
  // drops the list that holds them.
  const bool interactive = m.interactive;
  m = LineMode{};
  m.interactive = interactive;
  // This flag lives in the menu tree and is not covered by the assignment above.
  ui::menuTree().reading_command_file = false;
  drop_pending_journal();
  ui::LuDialogStackReset(base);
  ui::LuCommandPrompt();
}

std::string LuTtyInputLine(std::string_view line) {
  LineMode& m = lineMode();
  m.word.reset();
  std::string text = line.empty() ? std::string(" ") : std::string(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (m.pending) {
    // The parts are joined as they stand: "run \" and then "print" give "run print", but "run\"
    // and "print" give "runprint". The stored part is cleared, or it would be put before the next
    // line too.
    text = *m.pending + text;
    m.pending.reset();
  }
  // Tested after the joining, so a command may run over several lines. The return comes before the
  // split: nothing of an unfinished line is executed.
  if (!text.empty() && text.back() == '\\') {
    text.pop_back();
    m.pending = text;
    return ">> ";
  }
  LuTtySplitLine(text);
  if (m.expression_failed) {
    // A failed expression ends its command: none of the line is run, and
    // the command it was a value of is taken back.
    m.expression_failed = false;
    LuTtyFreeTokens();
    ui::LuCommandAbort(0);
    m.input_refused = true;
    count_error();
    return LuTtyPromptText();
  }
  bool first = true;
  while (!m.queue.empty()) {
    // The token leaves the queue before it is executed, so dropping the queued tokens during
    // execution cannot touch it.
    LuTtyToken t = std::move(m.queue.front());
    m.queue.pop_front();
    // True for the first token of the line and false for the others. In "on run print" the word
    // run is not first, so it cannot leave a dialog for a new command.
    m.first_of_line = std::exchange(first, false);
    // While this flag is set, an insert or a command file is refused together with the rest of its
    // line.
    if (m.dbs_prompt && (t.kind == ui::kTokInsert || t.kind == ui::kTokAtFile)) {
      ui::LuMsgAdd(t.raw.value_or("") + " cannot be used at this stage\n");
      ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
      LuTtyFreeTokens();
      break;
    }
    // Set afresh before each token, so an earlier abort on the line does not mark the tokens after
    // it.
    m.command_failed = t.kind == ui::kTokAbort;
    LuTtyExecToken(t);
    LuTtyCheckValid();
  }
  return LuTtyPromptText();
}

namespace {
// An over-long line is refused whole: no part of it becomes a command.
bool refuse_overlong(std::string_view bare, bool typed) {
  // The length is taken without the line end, and the limit itself is allowed: 999 characters
  // pass, 1000 are refused.
  if (bare.size() <= kMaxLineLength) return false;
  LineMode& m = lineMode();
  ui::LuMsgAdd("Input line of more than " + std::to_string(kMaxLineLength) + " characters refused.\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  m.input_refused = true;
  // Set before count_error, so that the error is counted with the right source of the line: a
  // refusal in typed input does not end the session, one in the standard input does.
  m.line_interactive = typed;
  // The report of the refusal would otherwise name a word of an earlier line.
  m.word.reset();
  count_error();
  m.line_interactive = false;
  return true;
}
}  // namespace

std::string LuTtyAtFileLine(std::string_view path) {
  std::string quoted = "@ '";
  // A quote inside the path is doubled so that it does not close the token: it's.jnl becomes @
  // 'it''s.jnl'.
  for (char c : path) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

std::string LuTtyTypedLine(std::string_view line) {
  LineMode& m = lineMode();
  std::string_view bare = line;
  while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
  if (refuse_overlong(bare, true)) return LuTtyPromptText();
  // Holds only while this line runs; it is taken back below so that later input is not treated as
  // typed.
  m.line_interactive = true;
  std::string prompt = LuTtyInputLine(bare);
  m.line_interactive = false;
  return prompt;
}

namespace {

// Ctrl-C while a line was awaited at the terminal. Inside a command (a
// dialog, a continued line) it aborts the command as ".." does and gives
// the prompt back. At the empty prompt the first one says how to end; a
// second one within two seconds of the last ends the session as SIGINT
// does, with everything saved that the completed commands changed.
std::string interrupted_at_prompt() {
  constexpr double kSecondWithin = 2.0;
  LineMode& m = lineMode();
  const double now = platform::sys::wall_seconds();
  // The prompt is empty only with no continued line, no queued token and the dialog stack at its
  // root.
  const bool empty_prompt = !m.pending && m.queue.empty() &&
                            ui::LuDialogStackTop() == ui::dialogStack().root;
  if (!empty_prompt) {
    // The abort is the whole answer to this Ctrl-C: it is not the first
    // of a pair that ends the session.
    m.last_interrupt.reset();
    // LuTtyInputLine would join the ".." below to a continued line: "ru" would become "ru..",
    // which is no longer the abort token.
    m.pending.reset();
    ui::LuMsgAdd("\nInterrupted: the command is aborted.\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    return LuTtyInputLine("..");
  }
  // The new time is stored even when the pair was too slow, so each Ctrl-C can be the first of the
  // next pair. At 10.0, 13.0 and 14.5 seconds the second comes too late, and the third ends the
  // session.
  const std::optional<double> last = std::exchange(m.last_interrupt, now);
  if (last && now - *last <= kSecondWithin) {
    ui::LuMsgAdd("\n");  // the end's report starts on a line of its own
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    platform::sys::end_session_by_signal(SIGINT);
  }
  ui::LuMsgAdd("\nInterrupted: a second Ctrl-C within two seconds ends the session.\n");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  return LuTtyPromptText();
}

}  // namespace

void LuTtyPromptLoop(std::string prompt) {
  LineMode& m = lineMode();
  for (;;) {
    ui::PrTlkSelect();
    const std::string line = ui::PrTlkReceiveCommand(prompt);
    // An interrupt arrives as a special line value, so it is sorted out before the line is tested,
    // counted or run.
    if (line == ui::kPrTlkInterrupted) {
      prompt = interrupted_at_prompt();
      continue;
    }
    if (is_end_of_input(line)) {
      if (inside_command())
        input_ended_inside_command(m.interactive ? std::string("the end of the input at the terminal")
                                                 : "line " + std::to_string(m.input_lines) +
                                                       " of the standard input, its last line",
                                   true);
      end_of_input_banner();
      break;
    }
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\n') bare.remove_suffix(1);
    // Counted before the length check, so a refused line has its number too; the end marker is not
    // counted.
    ++m.input_lines;
    // A refused line reaches no command, so the old prompt is still right and is shown again.
    if (refuse_overlong(bare, m.interactive)) continue;
    // A line between two Ctrl-C breaks their pair.
    m.last_interrupt.reset();
    m.line_interactive = m.interactive;
    prompt = LuTtyInputLine(line);
    m.line_interactive = false;
    after_prompt_line();
    ui::PrTlkSelect();
    // A parent process gets the next prompt and a status, 1 for refused input and 0 otherwise. The
    // buffer is cleared so that the Prompt entry does not stay for later commands.
    if (ui::LuParentTalk()) {
      ui::BfPutTxt("Prompt", prompt);
      ui::PrTlkSendEvent(m.input_refused ? 1 : 0, true);
      ui::BfBufClear();
    }
  }
  accept_waiting();
  wind_up(0);
}

void LuTtyStart() {
  if (ui::interface_mode() != ui::InterfaceMode::Line) return;
  ui::LuItemTypesInstall(ui::interfaceStart().root);
  if (ui::jnlDbsModel().dialog) {
    // An unanswered start-up dialog is a failure of the run, not a normal end.
    const int32_t answered = LuTtyDbsPrompt();
    if (answered == 0) wind_up(kExitStartAborted);
    if (answered < 0) wind_up(1);
    // The journal is opened only after the dialog was completed; a result of 0 ends the run with
    // code 1.
    if (ui::LuJnlOpen(ui::interfaceStart().root) == 0) wind_up(1);
  }
  if (ui::LuStartApplication() != 0) wind_up(1);
  after_start();
  ui::LuListRefillAll();
  // A stack that already has a root is kept as it is.
  if (!ui::dialogStack().root) ui::LuDialogStackReset(ui::interfaceStart().menubar);
  ui::LuCommandPrompt();
  std::string start_prompt;
  int status = 0;
  if (const std::optional<std::string> file = ui::LuOptionText("COMMAND-FILE", status)) {
    // The command file is started before FORCED-EXIT is looked at, so with both options its
    // commands come before the exit.
    start_prompt = LuTtyInputLine(LuTtyAtFileLine(*file));
  }
  const std::optional<std::string> forced = ui::LuOptionText("FORCED-EXIT", status);
  if (forced && ui::LuStrEqualNoCase(*forced, "ON")) {
    ui::LuMsgAdd("\nProgram exit requested from command line\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    LuExitAfterCallback();
  }
  LuTtyPromptLoop(!start_prompt.empty() ? start_prompt : LuTtyPromptText());
}


void install_front_ends() {
  ui::FrontEndStartHooks h;
  h.witextbuttons = [](std::string_view title) { return witextbuttons(title, 0); };
  h.tty_start = [] {
    // Asked when line mode starts, not when the hooks are installed.
    lineMode().interactive = isatty(0) != 0;
    LuTtyStart();
  };
  h.wi_print_setup = [] {
    if (ui::interface_mode() == ui::InterfaceMode::Windows) {
      wiprintsetup();
      return;
    }
    ui::LuMsgAdd("No printer set-up is available on this system\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerBox);
  };
  // The Windows entries go into the same hooks, so they must be added before h is moved away
  // below.
  install_windows_front_end(h);
  h.prog_init_symbols = [] { LuProgInitSymbols(); };
  ui::set_front_end_start_hooks(std::move(h));

  ui::LuDialogLineHooks d;
  // Only these types take a typed value in a dialog; a new type that does needs a case here, or
  // the default leaves it out.
  d.takes_input = [](const LuMenuItem* i) {
    switch (i->type) {
      case ui::LuItemType::InputField:
      case ui::LuItemType::ListBox:
      case ui::LuItemType::TextEdit:
      case ui::LuItemType::ToggleButton:
      case ui::LuItemType::Matrix:
      case ui::LuItemType::MListBox:
      case ui::LuItemType::PFListBox:
      case ui::LuItemType::Selection: return true;
      default: return false;
    }
  };
  d.next_input = [](LuMenuItem* i) { return LuTtyNextInputItem(i); };
  d.first_input = [](LuMenuItem* i) { return LuTtyFirstInputItem(i); };
  d.transparent = [](const LuMenuItem* i) { return i->transparent != 0; };
  d.to_show = [](const LuMenuItem* i) { return ui::LuItemToShow(i) != 0; };
  d.prompt_default = [](LuMenuItem* i) { return LuTtyDefaultText(i); };
  d.free_input_tokens = [] { LuTtyFreeTokens(); };
  ui::set_dialog_line_hooks(std::move(d));

  ui::LuItemTypeHooks t;
  t.help_list = [](LuTextArg text, LuMenuItem* item, const LuTextVec& alts, int32_t kind) {
    return ui::LuCbkHelpList(text, item, alts, kind);
  };
  t.selection_help = [] { ui::LuHelpLineSelText(false); };
  ui::set_item_type_hooks(std::move(t));

  ui::LuSelectionLineHooks sel;
  // The same step function as in the dialog hooks, so selections and dialogs walk their items in
  // the same order.
  sel.next_input = [](LuMenuItem* i) { return LuTtyNextInputItem(i); };
  // Token and status are passed on by reference, so the caller sees what the input routine changes
  // in them.
  sel.item_input = [](LuMenuItem* i, LuTtyToken& token, int32_t& status) {
    return LuTtyMenuItemInput(i, token, status);
  };
  sel.show_alternatives = [](LuMenuItem* i, LuTextArg text) { LuTtyShowAlternatives(i, text); };
  sel.item_help = [](LuMenuItem* i, LuTextArg text) { LuTtyItemHelp(i, text); };
  sel.item_choices = [](LuMenuItem* i) { return LuTtyItemChoices(i); };
  sel.activate = [](LuMenuItem* button) { return ui::LuItemActivate(1, button); };
  ui::set_selection_line_hooks(std::move(sel));
}

}  // namespace frontend
