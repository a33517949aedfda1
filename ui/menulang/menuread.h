#pragma once
// The menu-description language: reading a description (a file with its
// include files, or the description built into the program), scanning it,
// parsing it, and building the menu-item tree from it; the parent/child
// rule of the item types, the attribute checks, and the RefCopy and
// RefJump references.
//
// It uses the rest of ui/ (core/, items/, menu/, help/, sysenv/) and
// platform/sys.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/menu/dispatch.h"
#include "ui/menu/menuitem.h"

namespace ui {

struct LuMenuReadResult {
  LuMenuItem* menubar = nullptr;
  std::string name;  // the name the description begins with
};

// Reads the description under the MainWindow item (whose parent is the
// Root item): the file named by the option MENUFILE, else the built-in
// description. A MENUFILE that cannot be opened is reported as a warning
// and the built-in description is read instead. Any error in the
// description ends the program (exit status 1) after its report; so does a
// description without MenuBar.
LuMenuReadResult LuMenuRead(LuMenuItem* main_window);

// Where a description comes from: a file opened under exactly its name, or,
// when no file is given, the lines given (the built-in ones by default).
struct LuMenuSource {
  std::optional<std::string> file;
  const char* const* lines = nullptr;  // ended by a null entry
};
LuMenuReadResult LuMenuReadSource(LuMenuItem* main_window, const LuMenuSource& source);

// The description compiled into the program: its lines, ended by a null
// entry.
const char* const* LuBuiltinMenu();

// The fatal error report of a description: the pending case note, the
// text, and where the error lies; then the program ends with status 1.
[[noreturn]] void LuMenuError(std::optional<std::string_view> text);

// The keyword table, sorted by byte value.
struct LuMenuKeyword {
  const char* text;
  int32_t token;
};
std::span<const LuMenuKeyword> LuMenuKeywords();

// 1 when an item of type `child` may stand under an item of type `parent`;
// 0 after the refusal has been shown.
int32_t LegalMenuChild(int32_t parent, int32_t child);

// An attribute value as the parser hands it over.
enum LuAttrKind : int32_t {
  kAttrKindText = 0, kAttrKindList = 1, kAttrKindInteger = 2, kAttrKindPair = 3,
  kAttrKindDouble = 4, kAttrKindBounds = 5, kAttrKindName = 6,
};
struct LuAttrValue {
  int32_t attr = 0;
  int32_t kind = kAttrKindName;
  LuAttrArg value;
};
// Applies a written attribute to the item as the declared type takes it:
// 1 done, 0 error (its report has been shown). Declared type -99 stores
// the value in the most recent RefCopy.
int32_t LuAttrSet(const LuAttrValue& value, int32_t declared_type, LuMenuItem* item);

// Where the application name and the kind of start-up dialog are kept.
struct LuMenuRoot {
  std::string app_name;
  int32_t start_kind = -1;  // 1 database, 0 journal only, -1 none declared
};
LuMenuRoot& menuRoot();

// The start-up dialog of the model database (kind 1) or journal (kind 0),
// built under the Root item in place of OrvelDbs and OrvelJnl.
LuMenuItem* LuJnlDbsBuild(LuMenuItem* root, int32_t kind);
// The setter for the attributes written after OrvelDbs or OrvelJnl.
int32_t LuSetOrvelJnlDbsAttrib(int32_t attr, const LuAttrArg& value);
// The dialog, its fields and buttons, none before it is built.
struct LuJnlDbsModel {
  LuMenuItem* dialog = nullptr;
  LuMenuItem* prefix = nullptr;
  LuMenuItem* name = nullptr;
  LuMenuItem* status = nullptr;
  LuMenuItem* ok = nullptr;
  LuMenuItem* cancel = nullptr;
  int32_t upper_case = 0;
  bool pre_answered = false;
  bool status_settable = false;  // set while a front end presents the dialog at start
};
LuJnlDbsModel& jnlDbsModel();

// The answer of the start-up dialog under ROOT: the file name (prefix and
// name joined; the application name without a dialog or answer) and the
// status ("New" or "Old"; "New" without a dialog or choice). A dialog
// without its Prefix, Name or Status item ends the program with a failure.
LuText LuJnlDbsFilename(const LuMenuItem* root);
LuText LuJnlDbsStatus(const LuMenuItem* root);
// ".JNL" when upper case is in force, else ".jnl".
std::string LuJnlExtension();
// Whether the options PREFIX and NAME fit the dialog's fields. One that
// does not is reported ("Cmd.Line: /PREFIX=... has 95 characters: at most
// 80 fit the database file prefix.") and false returned: a start answered
// by the options refuses it rather than cut it, which would put the model
// database and the journal under another name.
bool LuJnlDbsOptionsFit();
// The option STATUS as the start-up dialog of kind 1 (the model database)
// or 0 (the journal) takes it: UNKNOWN is Old when the file that PREFIX and
// NAME give exists, else New; any other value as given; none when not given.
LuText LuJnlDbsStatusOption(int32_t kind);
// Whether the prefix and name now in the dialog's fields name an existing
// file of the dialog of kind 1 (the model database) or 0 (the journal).
bool LuJnlDbsFieldsNameAFile(int32_t kind);
// Chooses the status by its text while the dialog is presented at start;
// a text that names neither button is refused with a warning.
void LuJnlDbsSetStatus(LuTextArg text);

// The tree printed for a person or a golden file: one line per item with
// its type, labels, attributes, and the action texts and callbacks it
// yields.
std::string LuMenuDump(const LuMenuItem* root);

}  // namespace ui

namespace ui {

// The callback calls an item yields: the reason ("Acc", "Upd", "Fil",
// "Hlp", "Pck", "Ech"), the callback's name and the action text it is
// called with (empty for the echo callback). An item with Init inside a
// dialog yields the dialog's update with its own action text.
struct LuItemCall {
  std::string reason;
  std::string callback;
  std::string text;
};
std::vector<LuItemCall> LuItemCalls(const LuMenuItem* item);

}  // namespace ui

namespace ui {

// The description check: compares the tree under `root` with the registry
// and the callbacks' tables. One finding per line of the result, none when
// the description and the callbacks agree:
// - an item names a callback (accept, update, fill, help, pick, echo, or a
//   next callback a table names) that is not registered;
// - an item yields an action text that its callback's table does not hold;
// - a table holds an action text that no item yields;
// - a key a callback reads for an action text is the Ident of no item in
//   the dialogs that reach it;
// - a list an item names has no fill routine;
// - a menu, command, dialog, value or choice has no help (LuMenuHelpCheck),
//   so that an item added without help is refused.
std::vector<std::string> LuMenuCheck(const LuMenuItem* root);
// The help check of the tree under ITEM: every menu, command, dialog, value
// and choice that line mode offers has help (a HelpKey whose keys all have
// an entry in the help in use); one line per item without, naming it.
std::vector<std::string> LuMenuHelpCheck(const LuMenuItem* item);

}  // namespace ui
