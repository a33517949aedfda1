#pragma once
// The value items of the menu tree as line mode and the exchange buffer see
// them: Label, TextEdit, ToggleButton, OptionMenu, RadioBox, InputField,
// ListBox with its mask, and the selection types MListBox, Matrix,
// PFListBox and Selection. For each: how a typed token is read (the reader
// answers 3 refused, 4 taken and the item stays current, 5 complete, and
// leaves its messages pending for the caller to show or drop), the listing
// of what it accepts, its help, its default, and the moves of its value
// into the exchange buffer "Lumbra" and back. Beside them, the matching of
// typed words against lists of names that the readers and line mode share.
//
// It uses only the rest of ui/ (core/, menu/, dialog/, lists/, journal/,
// help/).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {

// ---------------------------------------------------------------------------
// Line-mode tokens

enum LuTtyTokenKind : int32_t {
  kTokEol = 0, kTokWhole, kTokReal, kTokQuoted, kTokName, kTokWord, kTokDefault, kTokDefaults,
  kTokListHelp, kTokAbort, kTokInsert, kTokComment, kTokExpr, kTokSystem, kTokHelp,
  kTokPrevious, kTokAtHelp, kTokAtFile, kTokLoop, kTokLoopEnd, kTokAtClose, kTokOpen, kTokClose,
  kTokBack,
};

// One token of an input line: its kind, its value as whole or real number,
// its value text and the text as it stood in the line (which a reader may
// replace by the full form that the journal is to record).
struct LuTtyToken {
  int32_t kind = kTokEol;
  int32_t whole = 0;
  double real = 0.0;
  LuText value;
  LuText raw;
};

// What a line-mode reader answers.
inline constexpr int32_t kTtyLoopEnded = 1;
inline constexpr int32_t kTtyChosen = 2;
inline constexpr int32_t kTtyRefused = 3;
inline constexpr int32_t kTtyTaken = 4;
inline constexpr int32_t kTtyDone = 5;

// A text trimmed, inner blanks made hyphens, upper case with the flag.
LuText LuTtyNormName(LuTextArg text, bool upper);
// The names that `input` matches (wildcards when it holds "*" or "&", else
// abbreviation; all names without input), in order, normalised without
// upper case unless `keep`, written "(%s)" when their mark is set.
LuTextVec LuTtyMatchList(const LuTextVec& names, const std::vector<int>* marks, bool keep,
                         LuTextArg input);
// Pending message: the names in columns, or, with an input and no name,
// five blanks and "There is no item matching or starting with: %s".
void LuTtyNoMatch(LuTextArg input, const LuTextVec& names);

// A banner line of 70 characters, titled or plain, added to the pending
// message after five blanks.
void LuItemBanner(std::optional<std::string_view> title);

// ---------------------------------------------------------------------------
// What the item types ask of the callback dispatch; installed by the front
// end. Absent: nothing is asked.
struct LuItemTypeHooks {
  // The help callback of a list item for the alternatives matching a text.
  std::function<int32_t(LuTextArg text, LuMenuItem* item, const LuTextVec& alternatives,
                        int32_t value_type)>
      help_list;
  // The built-in help on line-mode selection, added to the pending message.
  std::function<void()> selection_help;
};
void set_item_type_hooks(LuItemTypeHooks hooks);

// What the application adds to the pending message when a ListBox refuses a
// typed value that its lists do not hold (or it has no alternatives): the
// item's List idents, the text as typed and the alternatives offered. Set
// by the application, apart from the front end's hooks; absent: nothing.
using LuListRefusalNote =
    std::function<void(const LuTextVec& lists, const std::string& typed, const LuTextVec& alternatives)>;
void set_list_refusal_note(LuListRefusalNote note);
bool list_refusal_note_installed();

// Fills the exchange slots of the items of these types below `root`
// (slots already set are kept).
void LuItemTypesInstall(LuMenuItem* root);

// ---------------------------------------------------------------------------
// Label, OptionMenu, RadioBox

void LabelItemtoAi(LuMenuItem* item);
void LabelAiToItem(LuMenuItem* item);
void OptionMenuItemtoAi(LuMenuItem* item);
void OptionMenuAiToItem(LuMenuItem* item);
void RadioBoxItemtoAi(LuMenuItem* item);
void RadioBoxAiToItem(LuMenuItem* item);
// The item value (attribute 54) of an OptionMenu or RadioBox: the child
// that the text names (abbreviation allowed) becomes the chosen one; 0 and
// nothing changes when none does.
int32_t LuChoiceSetValueText(LuMenuItem* item, LuTextArg text);
// The first label of the chosen child, or none.
LuText LuChoiceValueText(const LuMenuItem* item);

// ---------------------------------------------------------------------------
// ToggleButton: its value is the item value "On" or "Off" (none is Off).

// ON/OFF by abbreviation: 1 On, 0 Off, -1 ambiguous, -2 neither.
int32_t LuToggleMatch(LuTextArg word);
bool LuToggleValue(const LuMenuItem* item);
void LuToggleSet(LuMenuItem* item, bool on);
// Attribute 54: 1 when the text gave On or Off, else 0 and no change.
int32_t LuToggleSetValueText(LuMenuItem* item, LuTextArg text);
int32_t LuToggleTtyInput(LuMenuItem* item, LuTtyToken& token);
void LuToggleTtyHelp(LuMenuItem* item);
LuTextVec LuToggleTtyChoices(LuMenuItem* item);
void ToggleBtnItemtoAi(LuMenuItem* item);
void ToggleBtnAiToItem(LuMenuItem* item);

// ---------------------------------------------------------------------------
// TextEdit

struct LuTextEditRec {
  LuTextVec lines;
  bool closed = true;   // no "(" ... ")" input open
  int32_t index = 0;    // the line the next input replaces or appends
};
LuTextEditRec& LuTextEditOf(const LuMenuItem* item);
// Length of the longest line: the Length attribute, else 132.
int32_t LuTextEditLength(const LuMenuItem* item);
int32_t LuTextEditTtyInput(LuMenuItem* item, LuTtyToken& token);
void LuTextEditTtyPrompt(LuMenuItem* item);
void LuTextEditTtyHelp(LuMenuItem* item);
LuText LuTextEditTtyDefault(LuMenuItem* item);
LuTextVec LuTextEditTtyValues(LuMenuItem* item);
void TextEditItemtoAi(LuMenuItem* item);
void TextEditAiToItem(LuMenuItem* item);

// ---------------------------------------------------------------------------
// InputField: its value is the item value (attribute 54).

// Longest value: the Length attribute, else 80.
int32_t LuFieldLength(const LuMenuItem* item);
// 1 accepted, 0 not of the kind, -1 too small, -2 too large, -3 too long
// (cut when taken), -4 a text or name with a character outside ASCII, -9
// refused without message, -101 ... matches a value
// of the first, second ... NotFromList list.
int32_t LuFieldParse(LuMenuItem* field, LuTextArg text);
std::string LuFieldBoundText(const LuMenuItem* field);
void LuFieldTtyError(LuMenuItem* field, LuTextArg text, int32_t result);
int32_t LuFieldTtyInput(LuMenuItem* field, LuTtyToken& token);
void LuFieldTtyPrompt(LuMenuItem* field);
void LuFieldTtyHelp(LuMenuItem* field, bool title, bool closing);
void FieldItemtoAi(LuMenuItem* field);
void FieldAiToItem(LuMenuItem* field);

// ---------------------------------------------------------------------------
// ListBox and its record; its value is the item value (attribute 54).

struct LuListBoxRec {
  bool filled = false;          // the named lists were refilled for line mode
  LuTextVec alternatives;
  LuMenuItem* mask = nullptr;   // the "Mask:" field of Filter, not a child
  LuText mask_text;
};
LuListBoxRec& LuListBoxRecOf(const LuMenuItem* item);
// A new ListBox as the last child of `parent`: a fresh record, no value,
// return flag 0, and the ListBox operations installed.
LuMenuItem* LuListBoxNew(LuMenuItem* parent);
// The value kind: Type, else the common kind of the named lists, else Text.
int32_t LuListBoxValueType(const LuMenuItem* item);
// Takes the alternatives from the named lists, else from the buffer under
// the Ident; the buffer read's status (0 from lists).
int32_t LuListBoxRecRefill(LuMenuItem* item);
// The value when it is one of the alternatives, else none.
LuText LuListBoxValue(const LuMenuItem* item);
int32_t LuListBoxTtyInput(LuMenuItem* item, LuTtyToken& token);
void LuListBoxTtyNoMatch(LuMenuItem* item, LuTextArg text);
void LuListBoxTtyHelp(LuMenuItem* item, LuTextArg text);
LuTextVec LuListBoxTtyChoices(LuMenuItem* item);
void ListBoxItemtoAi(LuMenuItem* item);
void ListBoxAiToItem(LuMenuItem* item);
void ListBoxVecAiToItem(LuMenuItem* item);
// The mask field of a list box with Filter, made on first use.
LuMenuItem* LuListBoxMask(LuMenuItem* item);
void LuMaskIdent(LuMenuItem* item);
LuText LuMaskRead(LuMenuItem* item);

// ---------------------------------------------------------------------------
// MListBox: any number of alternatives chosen; its value is the selection,
// always in the order of the alternatives. In line mode a small language:
// INCLUDE, EXCLUDE, ONLY, objects by name, abbreviation, wildcard or
// GROUP from to step, one operation or several inside "(" ... ")".

inline constexpr int32_t kMlbInclude = 1;
inline constexpr int32_t kMlbExclude = 2;
inline constexpr int32_t kMlbOnly = 3;

struct LuMListBoxRec {
  bool action_applied = false;  // the Action attribute has been read
  LuTextVec selected;
  std::vector<int> marks;       // the working selection, one per alternative
  int32_t current_action = 0;
  int32_t default_action = kMlbInclude;
  bool action_required = false;
  int32_t group_state = 0;      // 1 FROM, 2 TO, 3 STEP expected, 4 complete
  bool operation_begun = false;
  bool marker_pending = false;
  double group_from = 0, group_to = 0, group_step = 0;
  bool single_mode = true;
};
LuMListBoxRec& LuMListBoxOf(const LuMenuItem* item);
// The Action words (ONLY, INCLUDE, EXCLUDE, REQUIRED, NONE by
// abbreviation) applied in order; 0 at the first word that is none.
int32_t LuMListBoxSetAction(LuMenuItem* item, const LuTextVec& words);
// "INITIAL", "INCLUDE", "EXCLUDE", "ONLY", else "???????".
std::string LuMListBoxActionName(int32_t action);
void LuMListBoxSync(LuMenuItem* item);
void LuMListBoxCommit(LuMenuItem* item);
void LuMListBoxApply(LuMenuItem* item, int32_t index);
bool LuMListBoxMatchName(LuMenuItem* item, LuTextArg text);
bool LuMListBoxMatchWild(LuMenuItem* item, LuTextArg pattern);
int32_t LuMListBoxActionRequired(LuMenuItem* item);
int32_t LuMListBoxTtyInput(LuMenuItem* item, LuTtyToken& token);
void LuMListBoxTtyPrompt(LuMenuItem* item, LuTextArg text);
void LuMListBoxTtyHelp(LuMenuItem* item, LuTextArg text);
std::string LuMListBoxTtyState(LuMenuItem* item);
LuText LuMListBoxTtyDefault(LuMenuItem* item);
LuTextVec LuMListBoxTtyChoices(LuMenuItem* item);
void LuMListBoxJournal(const LuMenuItem* item);
void MListBoxItemToAi(LuMenuItem* item);
void MListBoxAiToItem(LuMenuItem* item);
void MListBoxVecAiToItem(LuMenuItem* item);

// The message of a GROUP whose step never reaches its end; false (and the
// message pending) when from, to and step make such a group.
bool LuGroupStepOk(double from, double to, double step);

// ---------------------------------------------------------------------------
// Matrix: rows of one to ten columns, each column a vector under its own
// Ident, each checked by an InputField of its own (not a child).

inline constexpr int32_t kMatrixMaxColumns = 10;
inline constexpr int32_t kMtxExclude = 1;
inline constexpr int32_t kMtxInclude = 2;
inline constexpr int32_t kMtxInsert = 3;
inline constexpr int32_t kMtxOnly = 4;
inline constexpr int32_t kMtxOverwrite = 5;
inline constexpr int32_t kMtxList = 6;

// A row that an operation added at `index` (from 0), or removed from there.
struct LuMatrixChange {
  bool added = false;
  int32_t index = 0;
  LuTextVec row;  // the cells of a row removed
};
// Where an operation of a table's "(" group began, and the rows it changed:
// "<<<" brings the table back there.
struct LuMatrixMark {
  int32_t position = 0;
  int32_t current_action = 0;
  std::vector<LuMatrixChange> changes;
};

struct LuMatrixRec {
  bool action_applied = false;
  bool filled = false;                 // columns built
  int32_t columns = 0;
  std::vector<LuTextVec> values;       // column by column
  int32_t rows = 0;
  std::vector<LuMenuItem*> fields;     // one InputField per column
  int32_t current_action = 0;
  int32_t default_action = kMtxInclude;
  bool action_required = false;
  int32_t group_state = 0;
  bool position_wanted = false;
  int32_t position = 0;                // target row from 1; 0 after the last
  int32_t column_index = 0;
  double group_from = 0, group_to = 0, group_step = 0;
  bool single_mode = true;
  bool marker_pending = false;
  bool line_mode = true;
  bool row_break = false;              // the unfinished row's line break is journalled
  bool refused = false;                // the last input was refused
  bool bare_action = false;            // the action word journalled last has no row after it
  std::vector<LuMatrixMark> marks;     // "(" and each operation begun after it
};
LuMatrixRec& LuMatrixOf(const LuMenuItem* item);
int32_t LuMatrixSetAction(LuMenuItem* item, const LuTextVec& words);
std::string LuMatrixActionName(int32_t action);
void LuMatrixSetup(LuMenuItem* item);
// Inserts before row `position` (from 1), appends with 0.
void LuMatrixAddRow(LuMenuItem* item, int32_t position, const LuTextVec& row);
// The same insertion as the Windows grid asks it, with the texts it read.
void LuMatrixSetRows(LuMenuItem* item, int32_t position, const LuTextVec& texts);
int32_t LuMatrixMatchRows(LuMenuItem* item, const LuTextVec& row, std::vector<int>& marks);
int32_t LuMatrixApplyRow(LuMenuItem* item, const LuTextVec& row);
void LuMatrixSetActionNumber(int32_t action, LuTtyToken& token, LuMenuItem* item);
void LuMatrixList(LuMenuItem* item);
int32_t LuMatrixTtyInput(LuMenuItem* item, LuTtyToken& token);
void LuMatrixTtyPrompt(LuMenuItem* item, LuTextArg text);
void LuMatrixTtyHelp(LuMenuItem* item);
std::string LuMatrixTtyState(LuMenuItem* item);
LuText LuMatrixTtyDefault(LuMenuItem* item);
LuTextVec LuMatrixTtyChoices(LuMenuItem* item);
void LuMatrixJournal(const LuMenuItem* item);
void MatrixItemToAi(LuMenuItem* item);
void MatrixAiToItem(LuMenuItem* item);

// ---------------------------------------------------------------------------
// PFListBox: one value for each key of a list the application fills.

struct LuPFListBoxRec {
  LuTextVec keys;
  LuTextVec values;
  LuMenuItem* field = nullptr;  // the InputField that reads a value
  int32_t current = -1;         // -1 not started, 0 an entry is named, k entry k
};
LuPFListBoxRec& LuPFListBoxOf(const LuMenuItem* item);
LuMenuItem* LuPFListBoxField(LuMenuItem* item);
void LuPFListBoxCurrent(LuMenuItem* item);
// The value of the current entry, none when no entry is current or blank.
LuText LuPFListBoxValue(LuMenuItem* item);
int32_t LuPFListBoxTtyInput(LuTtyToken& token, LuMenuItem* item);
void LuPFListBoxTtyNoMatch(LuMenuItem* item, LuTextArg text);
void LuPFListBoxTtyHelp(LuMenuItem* item, LuTextArg text);
std::string LuPFListBoxTtyState(LuMenuItem* item);
// Entry below 1: every value; entry k: key k and value k; the next entry
// or 0.
int32_t LuPFListBoxJournal(const LuMenuItem* item, int32_t entry);
void PFListBoxItemToAi(LuMenuItem* item);
void PFListBoxAiToItem(LuMenuItem* item);
void PFListBoxVecAiToItem(LuMenuItem* item);

// ---------------------------------------------------------------------------
// Selection: set operations on the objects of its list item, carried out
// by the callbacks of its action push buttons.

inline constexpr int32_t kSelClear = 1;
inline constexpr int32_t kSelComplement = 2;
inline constexpr int32_t kSelExclude = 3;
inline constexpr int32_t kSelInclude = 4;
inline constexpr int32_t kSelIntersect = 5;
inline constexpr int32_t kSelList = 6;
inline constexpr int32_t kSelOnly = 7;
inline constexpr int32_t kSelUndo = 8;

struct LuSelectionRec {
  bool action_applied = false;
  LuTextVec actions;        // the listed action buttons, in child order
  int32_t current_action = 0;
  int32_t default_action = 0;  // 0 stands for Include
  int32_t button_action = 0;
  bool pending_reopen = false;
  bool group_open = false;
  // GROUP <from> <to> <step> of numbered objects: 0 none, 1 to 3 the
  // number wanted next.
  int32_t range_state = 0;
  double range_from = 0.0, range_to = 0.0;
  // The numbers of a complete GROUP, for the operation that applies it, and
  // the Ident of the object item they stand for.
  std::vector<std::string> range_values;
  LuText range_key;
};
LuSelectionRec& LuSelectionOf(const LuMenuItem* item);
// While the operation of a Selection runs on a GROUP <from> <to> <step>: the
// numbers of the group, as texts, for the object item with Ident KEY; none
// for an operation on one object.
const std::vector<std::string>* LuSelectionRangeValues(std::string_view key);
int32_t LuSelectionActionFind(LuTextArg name);
std::string LuSelectionActionName(int32_t code);
bool LuSelectionActionTakesObjects(int32_t code);
std::string LuSelectionActionTip(int32_t code);
LuMenuItem* LuSelectionActionButton(LuMenuItem* selection, int32_t code);
// Adds the action buttons of the names; 1 when every name was accepted.
int32_t LuSelectionSetAction(LuMenuItem* selection, const LuTextVec& names);
void LuSelectionBuildActions(LuMenuItem* selection);
void LuSelectionSetButtonAction(LuMenuItem* button);
// What line mode asks of the rest of the program: the next item of the
// Selection that needs input and the reader of an item. Set by the front
// end; absent: none.
struct LuSelectionLineHooks {
  std::function<LuMenuItem*(LuMenuItem*)> next_input;
  std::function<LuMenuItem*(LuMenuItem*, LuTtyToken&, int32_t&)> item_input;
  std::function<void(LuMenuItem*, LuTextArg)> show_alternatives;
  std::function<void(LuMenuItem*, LuTextArg)> item_help;
  std::function<LuTextVec(LuMenuItem*)> item_choices;
  // Activates a button (runs its callbacks); the callback status.
  std::function<int32_t(LuMenuItem*)> activate;
};
void set_selection_line_hooks(LuSelectionLineHooks hooks);
int32_t LuSelectionRunAction(LuMenuItem* selection);
LuMenuItem* LuSelectionTtyInput(LuMenuItem* selection, LuTtyToken& token, int32_t& result);
std::string LuSelectionTtyPrompt(LuMenuItem* selection);
void LuSelectionTtyChoices(LuMenuItem* selection, LuTextArg pattern);
void LuSelectionTtyHelp(LuMenuItem* selection, LuTextArg name);
LuTextVec LuSelectionTtyDefault(LuMenuItem* selection);
bool LuSelectionIsOpen(const LuMenuItem* selection);
void LuSelectionJournal(const LuMenuItem* selection);

}  // namespace ui
