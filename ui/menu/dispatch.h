#pragma once
// The callback dispatch: the road from an item that the user or the
// program chose to the routine registered under the item's callback name
// and back. It builds the action text, moves the dialog's values into the
// exchange buffer before the call and back afterwards, calls the routine,
// interprets its status (0 done, 1 error, -1 end the program), logs the
// completed command in the journal and serves the callback's requests.

#include <cstdint>
#include <functional>
#include <vector>
#include <string>
#include <string_view>

#include "ui/core/textutil.h"
#include "ui/journal/journal.h"
#include "ui/menu/menuitem.h"

namespace ui {

// Callback statuses.
inline constexpr int32_t kCbkDone = 0;
inline constexpr int32_t kCbkError = 1;
inline constexpr int32_t kCbkEnd = -1;

// The dispatch state of the process.
struct LuDispatchState {
  bool callback_running = false;
  int64_t owner_window = 1;   // the DialogBox's window, 1 when none
  bool command_complete = false;
  bool journal_replaced = false;
  bool rejected_input = false;
  bool buffer_prepared = false;
  int32_t last_status = 0;
  // The exit code of a program end that a callback asks for (status -1,
  // an exit item): 0 unless a failure is already on its way out.
  int32_t end_code = 0;
  // The exit code that a normal end (code 0) takes after failures that
  // did not end the program (a command that failed on input nobody typed
  // at a terminal): 0 while there were none.
  int32_t normal_end_code = 0;
  // Set by the application when it could not save what a command changed;
  // line mode takes it after the input line that ran the command.
  bool save_failed_now = false;
  // While set, a failed start reports itself and returns instead of
  // ending the program.
  bool no_exit = false;
};
LuDispatchState& dispatchState();

// What the dispatch asks of the front ends. Absent functions: the program
// ends through LuEndProgram, no dialog is opened, no item needs line-mode
// input, nothing is pending in line mode and the journal view of a dialog
// is the dispatch's own (value items in tree order, then the item chosen).
struct LuDispatchHooks {
  std::function<void()> exit;                 // ends the program, exit code 0
  std::function<void()> exit_after_callback;  // through the exit item, then ends
  std::function<void(LuMenuItem* dialog)> open_dialog;
  // Whether line mode would still ask the item (or its subtree) for input.
  std::function<bool(const LuMenuItem*)> needs_line_input;
  // Whether a line-mode command is still being entered.
  std::function<bool()> line_command_pending;
  // Lets line mode replace parts of the view the journal logs a dialog by.
  std::function<void(const LuMenuItem* start, LuJnlDialogView& view)> journal_view;
  // The Selection action of a completing button under a Selection.
  std::function<void(LuMenuItem* button)> selection_action;
  // Redraws the menu after a state or flag that an item tests changed.
  std::function<void()> redraw_menu;
  std::function<void(const std::string& title)> main_title;
  // Shows the help-file entries of the keys; -1 when one held the
  // no-more marker.
  std::function<int32_t(const LuTextVec& keys, int32_t mode)> help_show;
  // The interrupt window: offered with an item's Interrupt text while its
  // accept callback runs, and closed when the callback has returned.
  std::function<void(const std::string& text)> interrupt_offer;
  std::function<void()> interrupt_close;
};
void set_dispatch_hooks(LuDispatchHooks hooks);

// Runs after every callback routine has returned, with its action text and
// status: the application saves there what a completed command changed.
using LuCallbackEndHook = std::function<void(std::string_view action, int32_t status)>;
void set_callback_end_hook(LuCallbackEndHook hook);

// Ends the program with `code` (a code of 0: the normal-end code of the
// dispatch state) after closing the journal and telling an attached
// parent process (event -1). Never returns.
[[noreturn]] void LuEndProgram(int32_t code = 0);

// The action text of an item for a reason ("+Acc", "+Upd", "+Fil", "+Hlp",
// "+Pck"): the ActTxt texts of the item and its ancestors, outermost first,
// followed by the reason.
std::string LuActionText(const LuMenuItem* item, std::string_view reason);

// Calls the routine registered under `name` with the action text; its
// status. A name that is not registered is reported as a warning and gives
// status 1: the command did not take place.
int32_t LuCbkCallByName(std::string_view text, LuTextArg name);

// The optional start callback "StartApplication" (none is registered in
// this program): 0 when there is none.
int32_t LuStartApplication();

// The user (by_program 0) or the program or line mode (1) chose the item.
int32_t LuItemActivate(int32_t by_program, LuMenuItem* item);
int32_t LuDialogUpdate(int32_t by_program, LuMenuItem* item);
int32_t LuCbkUpdate(int32_t by_program, LuMenuItem* item);
int32_t LuCbkAccept(LuMenuItem* item, int32_t by_program);
int32_t LuCbkHelp(int32_t by_program, LuMenuItem* item);
int32_t LuCbkFill(LuMenuItem* item);
// Help callback of a list item with the alternatives matching `text`.
int32_t LuCbkHelpList(LuTextArg text, LuMenuItem* item, const LuTextVec& alternatives,
                      int32_t value_type);
// The help callback of a value field on the text typed before "??" (one
// name or pattern, put as the HelpItemList), without the field's own help
// entries: 0 when the field has no help callback.
int32_t LuCbkHelpValue(LuTextArg text, LuMenuItem* item, int32_t value_type);

// Updates the dialogs named, in order: each registered one that is shown,
// whose IfFlag condition holds, not disabled and valid when it validates.
void LuUpdateDialogs(const LuTextVec& names);

// Value walks below the item, or below its dialog (and the dialogs around
// an AttDialogBox up to the first DialogBox).
void LuWalkReadControls(LuMenuItem* item);
void LuWalkItemToAi(LuMenuItem* item);
void LuWalkAiToItem(LuMenuItem* item);
void LuWalkWriteControls(LuMenuItem* item);

// Graphics picks: a point picked in a graphics window reaches the callback
// of the armed item (CbkPck, else "CBKPCK") with the pick keys; the values
// it hit come back. LuCbkPick 1 when refused or failed; the key routines 1
// done, 0 failed.
void LuGraPointPicked(int32_t window, int32_t button, int32_t y, int32_t x, int32_t keyboard);
int32_t LuCbkPick();
int32_t LuPickPutKeys();
int32_t LuPickGetHits();
// The hits of the last pick: values and, when as many, descriptions.
const LuTextVec& LuPickHitValues();
const LuTextVec& LuPickHitDescs();

// Logs the activated item as its menu path, or as the input of its dialog.
void LuJnlLogItem(LuMenuItem* item);

// Installs the dispatch's entries in the lists, the protocol steps and the
// dialog stack; the start-up calls it before the menu is read.
void LuDispatchInstall();

}  // namespace ui
