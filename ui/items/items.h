#pragma once
// The value items of the menu tree as line mode and the exchange buffer see
// them: Label, TextEdit, ToggleButton, OptionMenu, RadioBox, InputField and
// ListBox with its mask. For each: how a typed token is read (the reader
// answers 3 refused, 4 taken and the item stays current, 5 complete, and
// leaves its messages pending for the caller to show or drop), the listing
// of what it accepts, its help, its default, and the moves of its value
// into the exchange buffer "Lumbra" and back. Beside them, the matching of
// typed words against lists of names that the readers and line mode share.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
// (cut when taken), -9 refused without message, -101 ... matches a value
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

}  // namespace ui
