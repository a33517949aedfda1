#pragma once
// The menu-item tree: item records with their common and type-specific
// parts, the attributes each type takes, creation and copy, the walks over
// the tree, the rules that decide whether an item is shown, may be chosen
// or is enabled, and the process-wide tree state (current menu state,
// application states and flags, the condition names in use, the named
// dialogs and the pick state). Items are never freed while the program runs.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/core/textutil.h"

namespace ui {

// Item types, numbered in the alphabetical order of their names.
enum class LuItemType : int32_t {
  AttDialogBox = 0, DefineList, DialogBox, FinalButtons, Fixedmenu, GraphicsType, InputField,
  Label, ListBox, MainWindow, Matrix, MenuBar, MenuButton, MListBox, OptionButton, OptionMenu,
  PFListBox, PullDown, PushButton, RadioBox, RadioButton, Root, Selection, Separator, OrvelDbs,
  OrvelJnl, Slider, TextEdit, ToggleButton, ToolBar,
};

// Attributes, numbered in the alphabetical order of their names; 27, 44, 53
// and 54 have no keyword.
enum class LuAttribute : int32_t {
  Accel = 0, Action, ActTxt, AppDef, Bitmap, Bounds, CbkAcc, CbkEch, CbkFil, CbkHlp, CbkPck,
  CbkUpd, Default, Delete, Exit, Filter, Graphics, Height, HelpKey, Ident, IfAppState, IfFlag,
  IfState, Init, Interrupt, JnlNewline, JnlReplace, DialogOpened, LastAsDef, Length, List, Line,
  Loop, NoLabel, NoLog, NotFromList, Obsolete, PosGlob, PosInp, PosLab, Prompt, Return, Select,
  SetState, Chosen, Tip, TopLabel, Transient, Transparent, Type, UpdateList, UpperCase, Validate,
  ValidState, Status, Width,
};
inline constexpr int32_t kAttrCount = 56;

// Value types of InputFields and DefineLists.
enum LuValueType : int32_t {
  kValueInteger = 1, kValueReal, kValueDouble, kValueName, kValueFilename, kValueDirname,
  kValueText,
};

// The type's name, "??????" for another number.
std::string LuItemTypeName(int32_t type);
// The attribute's name, "??????" for 27, 44, 53, 54 and other numbers.
std::string LuAttrName(int32_t attr);
// The value type's name, "??????" for another number.
std::string LuValueTypeName(int32_t type);

// A position in character cells.
struct LuPair {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const LuPair&) const = default;
};

// One interval of a Bounds chain. Lower kind 1 greater than, 2 greater or
// equal; upper kind 3 less than, 4 less or equal; other kinds no bound.
struct LuBound {
  int32_t lower_kind = 0;
  int32_t upper_kind = 0;
  double lower = 0.0;
  double upper = 0.0;
  bool operator==(const LuBound&) const = default;
};
using LuBounds = std::vector<LuBound>;

struct LuMenuItem;
// An attribute value as handed to the setters and answered by the getters:
// a text, a text list, an integer (flags too), a position, intervals, an
// item (chosen child, dialog opened) or a vector of value types.
using LuAttrArg = std::variant<std::monostate, LuText, LuTextVec, int32_t, LuPair, LuBounds,
                               LuMenuItem*, std::vector<int32_t>>;

// The operation slots, in slot order. A slot without routine is skipped.
using LuItemOp = void (*)(LuMenuItem*);
struct LuItemOps {
  LuItemOp read_control = nullptr;
  LuItemOp item_to_ai = nullptr;
  LuItemOp ai_to_item = nullptr;
  LuItemOp vec_ai_to_item = nullptr;
  LuItemOp write_control = nullptr;
  LuItemOp redisplay_list = nullptr;
  LuItemOp create = nullptr;
  LuItemOp show = nullptr;
  LuItemOp hide = nullptr;
};

// One item record: the common part, then the type-specific fields that the
// types holding them use (the others stay at their start values).
struct LuMenuItem {
  // Common part.
  LuMenuItem* parent = nullptr;
  LuMenuItem* next = nullptr;
  LuMenuItem* first_child = nullptr;
  int64_t window = 0;        // control in Windows mode; 0 in line mode
  int64_t label_window = 0;  // control showing the label
  LuItemType type = LuItemType::Root;
  LuTextVec label;
  LuTextVec bitmap;
  LuTextVec ident;
  LuTextVec help_key;
  LuTextVec prompt;
  LuTextVec defaults;
  int32_t app_def = 0;
  int32_t last_as_def = 0;
  LuText tip;
  LuText loop;
  int32_t select = 0;
  int32_t no_log = 0;
  bool has_pos_lab = false;
  LuPair pos_lab;
  LuText act_txt;
  int32_t init = 0;
  int32_t modified = 0;
  LuText cbk_acc, cbk_fil, cbk_upd, cbk_hlp, cbk_pck, cbk_ech;
  LuItemOps ops;
  LuTextVec update_list;
  LuText interrupt;
  LuText set_state;
  LuTextVec if_state, if_app_state, if_flag;
  int32_t validate = 0;
  int32_t disabled = 0;
  int32_t valid_state = -1;  // -1 valid, 0 invalid, other: shown but disabled
  int32_t graphics = 0;
  int32_t line = 0;
  int32_t obsolete = 0;
  LuTextVec jnl_replace;
  int32_t jnl_newline = 0;
  int32_t hidden = 0;  // the Debug menu's hidden mark: neither shown nor chosen

  // Type-specific fields.
  int32_t value_type = 0;   // InputField and DefineList value kind
  LuText accel;             // DialogBox, PushButton, MenuButton
  LuTextVec action;         // Selection, Matrix, MListBox
  LuBounds bounds;          // InputField, Matrix, PFListBox
  int32_t delete_flag = 0;  // PushButton, OptionButton
  int32_t exit = 0;         // PushButton, MenuButton
  int32_t filter = 0;
  int32_t height = 0;
  int32_t length = 0;
  LuTextVec list;
  int32_t no_label = 0;
  LuTextVec not_from_list;
  LuPair pos_glob;
  bool has_pos_inp = false;
  LuPair pos_inp;
  int32_t return_flag = 0;
  LuMenuItem* chosen = nullptr;         // attribute 44
  LuMenuItem* dialog_opened = nullptr;  // attribute 27
  LuMenuItem* armed = nullptr;          // DialogBox: the item armed for picks
  LuText top_label;
  int32_t transient = 0;
  int32_t transparent = 0;
  std::vector<int32_t> value_types;  // Type as value kinds
  LuTextVec type_patterns;           // Type of a Filename field: file patterns
  int32_t upper_case = 0;
  LuText status;                     // attribute 54: the current value text
  int32_t width = 0;
  int32_t label_line = 0;            // a Label's own Line flag
};

// Creation. The first form is the records' own allocation: a record of any
// type appended as the last child of `parent` (or made its first child with
// `first`), used for the Root and MainWindow records and by the types'
// constructors. LuMenuItemNew(parent, type, value type) is the checked
// constructor: it refuses the types without constructor with the
// illegal-type message and returns null.
LuMenuItem* LuMenuItemNew(LuItemType type, LuMenuItem* parent, bool first = false);
LuMenuItem* LuMenuItemNew(LuMenuItem* parent, int32_t type, int32_t value_type);
void LuItemInit(LuMenuItem* item, LuItemType type);
LuMenuItem* LuMenuItemNewInherit(int32_t value_type, int32_t type, LuMenuItem* parent);
void LuItemInheritConds(LuMenuItem* to, const LuMenuItem* from);
void LuItemUnlink(LuMenuItem* item);
// Appends an existing record as the last child of `parent`.
void LuItemAppend(LuMenuItem* parent, LuMenuItem* item);
LuMenuItem* LuMenuItemCopy(LuMenuItem* item, LuMenuItem* new_parent);
void LuItemCopyCommon(const LuMenuItem* from, LuMenuItem* to);
void LuMenuItemCopyChildren(const LuMenuItem* item, LuMenuItem* new_parent);
// Called for the copy of a PushButton, OptionButton or RadioButton, so that
// the menu reader can carry over a reference still pending on the source;
// and, while children are copied, for each position mark of a pending
// reference (a bare record of type Root) with the new parent as `copy`.
using LuCopyHook = void (*)(const LuMenuItem* source, LuMenuItem* copy);
void set_copy_hook(LuCopyHook hook);

// Attributes: 1 taken, 0 the type does not take it.
int32_t LuMenuItemSetAttrib(LuMenuItem* item, int32_t attr, const LuAttrArg& value);
int32_t LuMenuItemGetAttrib(const LuMenuItem* item, int32_t attr, LuAttrArg& value);
// Whether the type takes (answers) the attribute, without setting it.
bool LuTypeSetsAttrib(int32_t type, int32_t attr);
bool LuTypeGetsAttrib(int32_t type, int32_t attr);
int32_t LuMenuItemSetPos(LuMenuItem* item, int32_t attr, double x, double y);
int32_t LuMenuItemSetChosen(LuMenuItem* item, LuMenuItem* chosen);
int32_t LuMenuItemSetStatus(LuMenuItem* item, LuTextArg text);
int32_t LuMenuItemSetWidth(LuMenuItem* item, int32_t width);
int32_t LuItemLineAttr(const LuMenuItem* item);
LuText LuItemStatusAttr(const LuMenuItem* item);
LuMenuItem* LuMenuItemValueRec(const LuMenuItem* item);

// The item's first label, or absent.
LuText LuItemLabel(const LuMenuItem* item);

// Queries and walks.
LuMenuItem* LuItemDialog(LuMenuItem* item);
LuMenuItem* LuItemDialogOrAtt(LuMenuItem* item);
LuMenuItem* LuItemSelectionOf(LuMenuItem* item);
int32_t LuItemIsBelow(const LuMenuItem* item, const LuMenuItem* other);
LuMenuItem* LuItemTransparentParent(LuMenuItem* item);
int32_t LuItemOnChosenPath(LuMenuItem* item);
LuMenuItem* LuItemNextDeep(LuMenuItem* item);
LuMenuItem* LuItemFirstVisible(LuMenuItem* item);
LuMenuItem* LuItemNextVisible(LuMenuItem* item);
LuMenuItem* LuItemNextVisibleDeep(LuMenuItem* item);
LuMenuItem* LuItemNextVisibleSibling(LuMenuItem* item);
LuMenuItem* LuItemFocusTarget(LuMenuItem* item);
LuMenuItem* LuItemNextInMenu(LuMenuItem* item);
LuMenuItem* LuItemFindChild(LuMenuItem* item, std::string_view text, bool take_transparent);
LuMenuItem* LuItemFindByPattern(std::string_view pattern, LuMenuItem* item);
LuMenuItem* LuItemNextPickable(LuMenuItem* item);
void LuItemCreateChildren(LuMenuItem* item);
// Told of each child that LuItemCreateChildren creates, before (false) and
// after (true) its create operation: a front end that lays a dialog out
// from what its items made uses it. Returns the observer it replaces.
using LuCreateObserver = std::function<void(LuMenuItem* child, bool after)>;
LuCreateObserver LuItemSetCreateObserver(LuCreateObserver observer);
void LuItemShowChildren(LuMenuItem* item);
void LuItemHideChildren(LuMenuItem* item);
void LuItemCopySensitivity(LuMenuItem* item, const LuMenuItem* other);
// The label normalised for matching typed words: trimmed, inner blanks
// made hyphens, upper case.
std::string LuItemMatchName(std::string_view text);

// Conditions.
int32_t LuItemIfStateOk(const LuMenuItem* item);
int32_t LuItemAppStateOk(const LuMenuItem* item);
int32_t LuItemFlagOk(const LuMenuItem* item);
int32_t LuItemVisible(const LuMenuItem* item);
int32_t LuItemToShow(const LuMenuItem* item);
int32_t LuItemSensitive(const LuMenuItem* item);

// Texts.
LuText LuItemLabelText(const LuMenuItem* item);
int32_t LuItemDefaultLabelPos(LuMenuItem* item);
int32_t LuIsIdentName(LuTextArg text);

// Numbers and bounds: 1 accepted, 0 not a number, -1 below the lower bound,
// -2 above the upper bound. Only the first interval is used.
int32_t LuParseBoundedDouble(LuTextArg text, const LuBounds& bounds);
int32_t LuParseBoundedReal(LuTextArg text, const LuBounds& bounds);
int32_t LuParseBoundedWhole(LuTextArg text, const LuBounds& bounds);
LuBounds LuBoundsCopy(const LuBounds& bounds);
void LuBoundsFree(LuBounds& bounds);
LuPair LuPairCopy(const LuPair& pair);

// The tree state of the process.
struct LuNamedDialog {
  std::string name;
  LuMenuItem* dialog = nullptr;
};
struct LuMenuTree {
  std::deque<LuMenuItem> items;  // every record made, at a stable address
  LuText menu_state;
  LuTextVec app_states, app_flags;
  // Condition names used in the menu and in the tool bar.
  LuTextVec menu_states, menu_app_states, menu_flags;
  LuTextVec tool_states, tool_app_states, tool_flags;
  bool reading_command_file = false;
  LuMenuItem* define_lists = nullptr;  // the root of all DefineLists
  LuMenuItem* exit_item = nullptr;     // the last button given Exit
  std::vector<LuNamedDialog> named_dialogs;
  // Pick state.
  LuMenuItem* armed = nullptr;
  LuMenuItem* last_armed = nullptr;
  bool picks_to_command_window = false;
};
LuMenuTree& menuTree();

// Front-end entries the tree calls: the main window's show operation and
// the tool bar's layout. None in line mode.
struct MenuTreeHooks {
  void (*main_window_show)() = nullptr;
  void (*layout_toolbar)() = nullptr;
};
void set_menu_tree_hooks(MenuTreeHooks hooks);

// Sets the current menu state when it differs (ignoring case); returns
// whether it changed.
bool LuSetMenuState(LuTextArg state);
// Adds or removes application states and flags (no duplicates, case
// ignored); returns whether a name that an item tests changed, in which
// case the caller redisplays.
bool LuAppStateAdd(const LuTextVec& names);
bool LuAppStateRemove(const LuTextVec& names);
bool LuAppFlagAdd(const LuTextVec& names);
bool LuAppFlagRemove(const LuTextVec& names);

// Collects the IfState, IfAppState and IfFlag names of the tree under
// `root` (not below PushButtons and MenuButtons) and of the tool bars; the
// tool bar's application states start with "NoLinemodeToolbar" and
// "NoClipboardToolbar".
void LuCollectCondNames(LuMenuItem* root);

// Named dialogs and pick arming.
void LuDialogNameSet(std::string_view name, LuMenuItem* dialog);
LuMenuItem* LuDialogByName(std::string_view name);
LuMenuItem* LuPickArm(LuMenuItem* item);
void LuPickDisarm(LuMenuItem* item);
void LuPickArmWithin(LuMenuItem* item);

// FinalButtons: adds the button of one action; false when the name is no
// known action (the illegal-action message has been written).
bool LuFinalButtonsAdd(LuMenuItem* final_buttons, std::string_view action);

}  // namespace ui
