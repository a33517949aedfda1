#include "ui/menu/menuitem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "ui/core/msgout.h"
#include "ui/lists/lists.h"
#include "ui/sysenv/options.h"

namespace ui {

namespace {

using T = LuItemType;
using A = LuAttribute;

constexpr int32_t num(T t) { return static_cast<int32_t>(t); }
constexpr int32_t num(A a) { return static_cast<int32_t>(a); }

bool holds(const LuTextVec& set, const LuText& name) {
  return std::any_of(set.begin(), set.end(), [&](const LuText& t) {
    return t && name && LuStrEqualNoCase(*t, *name);
  });
}

void add_names(LuTextVec& set, const LuTextVec& names) {
  for (const LuText& n : names)
    if (n && !holds(set, n)) set.push_back(n);
}

// Adds (or removes) names of a set; true when a name that the menu or the
// tool bar tests changed.
bool change(LuTextVec& set, const LuTextVec& names, bool add, const LuTextVec& menu_names,
            const LuTextVec& tool_names, bool& tool_changed) {
  bool tested = false;
  for (const LuText& n : names) {
    if (!n) continue;
    bool changed = false;
    if (add) {
      if (!holds(set, n)) {
        set.push_back(n);
        changed = true;
      }
    } else {
      const auto it = std::find_if(set.begin(), set.end(), [&](const LuText& t) {
        return t && LuStrEqualNoCase(*t, *n);
      });
      if (it != set.end()) {
        set.erase(it);
        changed = true;
      }
    }
    if (changed && holds(menu_names, n)) tested = true;
    if (changed && holds(tool_names, n)) tool_changed = true;
  }
  return tested;
}

MenuTreeHooks& treeHooks() {
  static MenuTreeHooks h;
  return h;
}

LuCopyHook& copyHook() {
  static LuCopyHook h = nullptr;
  return h;
}

bool change_and_redisplay(LuTextVec& set, const LuTextVec& names, bool add,
                          const LuTextVec& menu_names, const LuTextVec& tool_names) {
  bool tool = false;
  const bool tested = change(set, names, add, menu_names, tool_names, tool);
  if (tool && treeHooks().layout_toolbar) treeHooks().layout_toolbar();
  return tested || tool;
}

void collect(LuMenuItem* item, LuMenuTree& t) {
  for (LuMenuItem* c = item; c; c = c->next) {
    add_names(t.menu_states, c->if_state);
    add_names(t.menu_app_states, c->if_app_state);
    add_names(t.menu_flags, c->if_flag);
    if (c->type == T::ToolBar) {
      add_names(t.tool_states, c->if_state);
      add_names(t.tool_app_states, c->if_app_state);
      add_names(t.tool_flags, c->if_flag);
      for (LuMenuItem* b = c->first_child; b; b = b->next) {
        add_names(t.tool_states, b->if_state);
        add_names(t.tool_app_states, b->if_app_state);
        add_names(t.tool_flags, b->if_flag);
      }
    }
    if (c->type != T::PushButton && c->type != T::MenuButton) collect(c->first_child, t);
  }
}

// ---------------------------------------------------------------------------
// Which attributes each type takes. A mask bit per attribute number.

using Mask = uint64_t;
constexpr Mask bits(std::initializer_list<int32_t> attrs) {
  Mask m = 0;
  for (int32_t a : attrs) m |= Mask{1} << a;
  return m;
}

struct TypeAttrs {
  Mask both = 0;      // set and get
  Mask set_only = 0;  // set, not answered
  Mask get_only = 0;  // answered, not set
};

// Rows by type number; types without setter have no bits.
const TypeAttrs& type_attrs(int32_t type) {
  static const TypeAttrs none{};
  static const TypeAttrs rows[30] = {
      /* AttDialogBox */ {bits({2, 9, 11, 12, 20, 21, 22, 23, 25, 32, 40, 42})},
      /* DefineList */ {bits({49, 2, 8, 19, 21})},
      /* DialogBox */
      {bits({0, 37, 44, 46, 47, 16, 20, 21, 22, 31, 36, 52, 53, 2, 9, 11, 12, 18, 19, 23, 25, 26,
             28, 32, 34, 40, 42, 50})},
      /* FinalButtons */
      {bits({1, 38, 2, 6, 9, 11, 18, 19, 20, 21, 22, 23, 24, 39, 50, 52, 53})},
      /* Fixedmenu */ {},
      /* GraphicsType */ {},
      /* InputField */
      {bits({5, 29, 35, 38, 46, 49, 51, 54, 55, 2, 3, 6, 7, 9, 10, 11, 12, 18, 19, 20, 21, 22, 23,
             25, 28, 39, 40, 42, 50, 52, 53})},
      /* Label */ {bits({31, 44, 2, 3, 4, 9, 12, 18, 19, 20, 21, 22, 25, 28, 39, 42, 52, 53})},
      /* ListBox */
      {bits({15, 17, 30, 33, 38, 41, 49, 54, 55, 2, 3, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21, 22,
             23, 25, 28, 39, 40, 50, 52, 53})},
      /* MainWindow */ {},
      /* Matrix */
      {bits({5, 17, 29, 33, 38, 49, 55, 2, 3, 6, 9, 12, 18, 19, 20, 21, 22, 25, 39, 40, 52, 53}),
       bits({1})},
      /* MenuBar */ {bits({43, 2, 11, 18, 40})},
      /* MenuButton */
      {bits({0, 14, 2, 4, 6, 9, 16, 18, 19, 20, 21, 22, 24, 25, 26, 31, 34, 36, 43, 50, 52, 53})},
      /* MListBox */
      {bits({15, 17, 30, 33, 38, 49, 55, 2, 3, 6, 8, 9, 12, 18, 19, 20, 21, 22, 25, 39, 40, 52,
             53}),
       bits({1, 11, 23})},
      /* OptionButton */
      {bits({13, 27, 44, 48, 2, 6, 9, 11, 12, 18, 19, 20, 21, 22, 23, 24, 25, 32, 42, 50, 52, 53}),
       0, bits({40})},
      /* OptionMenu */
      {bits({38, 44, 54, 2, 3, 9, 12, 18, 19, 20, 21, 22, 25, 28, 32, 39, 40, 52, 53})},
      /* PFListBox */
      {bits({5, 17, 29, 33, 38, 49, 55, 2, 3, 8, 9, 12, 18, 19, 20, 21, 22, 25, 39, 40, 42, 52,
             53}),
       0, bits({54})},
      /* PullDown */
      {bits({44, 20, 21, 22, 2, 11, 12, 16, 18, 19, 25, 26, 28, 31, 32, 36, 40, 52, 53})},
      /* PushButton */
      {bits({0, 13, 14, 27, 41, 2, 4, 6, 9, 11, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 31, 34,
             36, 39, 40, 42, 43, 45, 50, 52, 53})},
      /* RadioBox */
      {bits({38, 44, 54, 2, 3, 9, 12, 18, 19, 20, 21, 22, 25, 28, 32, 39, 40, 52, 53})},
      /* RadioButton */
      {bits({27, 44, 48, 2, 6, 9, 11, 12, 18, 19, 20, 21, 22, 23, 25, 32, 40, 42, 50, 52, 53})},
      /* Root */ {},
      /* Selection */
      {bits({1, 31, 38, 2, 6, 9, 11, 18, 19, 20, 21, 22, 23, 25, 34, 39, 40, 52, 53})},
      /* Separator */ {bits({20, 21, 22, 39, 52, 53})},
      /* OrvelDbs */ {0, bits({51, 2, 11, 6})},
      /* OrvelJnl */ {0, bits({51, 2, 11, 6})},
      /* Slider */ {},
      /* TextEdit */
      {bits({17, 29, 38, 51, 55, 2, 3, 9, 12, 18, 19, 20, 21, 22, 23, 25, 28, 39, 40, 52, 53})},
      /* ToggleButton */
      {bits({54, 2, 3, 6, 9, 11, 12, 18, 19, 20, 21, 22, 23, 25, 39, 40, 50, 52, 53})},
      /* ToolBar */ {bits({19, 20, 21, 22})},
  };
  return (type >= 0 && type < 30) ? rows[type] : none;
}

bool has_bit(Mask m, int32_t attr) { return attr >= 0 && attr < 64 && (m >> attr) & 1; }

bool no_setter(int32_t type) {
  return type == 4 || type == 5 || type == 9 || type == 21 || type == 26 || type < 0 ||
         type > 29;
}
bool no_getter(int32_t type) { return no_setter(type) || type == 24 || type == 25; }

void report_illegal(const char* routine, const LuMenuItem* item) {
  std::string text = std::string(routine) + " called with illegal menuitem: " +
                     LuItemTypeName(num(item->type));
  if (!item->label.empty() && item->label.front()) text += ": " + *item->label.front();
  text += "\n";
  LuMsgAdd(text);
  LuMsgFlush(kClassError, kOwnerBox);
}

// Typed views of an attribute value.
const LuText* as_text(const LuAttrArg& v) { return std::get_if<LuText>(&v); }
const LuTextVec* as_list(const LuAttrArg& v) { return std::get_if<LuTextVec>(&v); }
const int32_t* as_int(const LuAttrArg& v) { return std::get_if<int32_t>(&v); }
const LuPair* as_pair(const LuAttrArg& v) { return std::get_if<LuPair>(&v); }

bool set_text(LuText& field, const LuAttrArg& v) {
  const LuText* t = as_text(v);
  if (!t) return false;
  field = *t;
  return true;
}
bool set_list(LuTextVec& field, const LuAttrArg& v) {
  const LuTextVec* l = as_list(v);
  if (!l) return false;
  field = *l;
  return true;
}
bool set_int(int32_t& field, const LuAttrArg& v) {
  const int32_t* i = as_int(v);
  if (!i) return false;
  field = *i;
  return true;
}

bool is_dialog(const LuMenuItem* i) {
  return i && (i->type == T::DialogBox || i->type == T::AttDialogBox);
}

// The common attributes: stored in the common part.
bool set_common(LuMenuItem* it, int32_t attr, const LuAttrArg& v) {
  switch (static_cast<A>(attr)) {
    case A::ActTxt: return set_text(it->act_txt, v);
    case A::AppDef: return set_int(it->app_def, v);
    case A::Bitmap: return set_list(it->bitmap, v);
    case A::CbkAcc: return set_text(it->cbk_acc, v);
    case A::CbkEch: return set_text(it->cbk_ech, v);
    case A::CbkFil: return set_text(it->cbk_fil, v);
    case A::CbkHlp: return set_text(it->cbk_hlp, v);
    case A::CbkPck: return set_text(it->cbk_pck, v);
    case A::CbkUpd: return set_text(it->cbk_upd, v);
    case A::Default: return set_list(it->defaults, v);
    case A::Graphics: return set_int(it->graphics, v);
    case A::HelpKey: return set_list(it->help_key, v);
    case A::Ident: return set_list(it->ident, v);
    case A::IfAppState: return set_list(it->if_app_state, v);
    case A::IfFlag:
      if (!set_list(it->if_flag, v)) return false;
      LuListNoteFlagNames(it->if_flag);
      return true;
    case A::IfState: return set_list(it->if_state, v);
    case A::Init: return set_int(it->init, v);
    case A::Interrupt: return set_text(it->interrupt, v);
    case A::JnlNewline:
      if (!as_int(v)) return false;
      it->jnl_newline = 1;  // any value sets it
      return true;
    case A::JnlReplace: return set_list(it->jnl_replace, v);
    case A::LastAsDef: return set_int(it->last_as_def, v);
    case A::Line: return set_int(it->line, v);
    case A::Loop: return set_text(it->loop, v);
    case A::NoLog: return set_int(it->no_log, v);
    case A::Obsolete: return set_int(it->obsolete, v);
    case A::PosLab:
      if (!as_pair(v)) return false;
      it->pos_lab = *as_pair(v);
      it->has_pos_lab = true;
      return true;
    case A::Prompt: return set_list(it->prompt, v);
    case A::Select: return set_int(it->select, v);
    case A::SetState: return set_text(it->set_state, v);
    case A::Tip: return set_text(it->tip, v);
    case A::UpdateList: return set_list(it->update_list, v);
    case A::Validate: return set_int(it->validate, v);
    case A::ValidState: return set_int(it->valid_state, v);
    default: return false;
  }
}

bool get_common(const LuMenuItem* it, int32_t attr, LuAttrArg& v) {
  switch (static_cast<A>(attr)) {
    case A::ActTxt: v = it->act_txt; return true;
    case A::AppDef: v = it->app_def; return true;
    case A::Bitmap: v = it->bitmap; return true;
    case A::CbkAcc: v = it->cbk_acc; return true;
    case A::CbkEch: v = it->cbk_ech; return true;
    case A::CbkFil: v = it->cbk_fil; return true;
    case A::CbkHlp: v = it->cbk_hlp; return true;
    case A::CbkPck: v = it->cbk_pck; return true;
    case A::CbkUpd: v = it->cbk_upd; return true;
    case A::Default: v = it->defaults; return true;
    case A::Graphics: v = it->graphics; return true;
    case A::HelpKey: v = it->help_key; return true;
    case A::Ident: v = it->ident; return true;
    case A::IfAppState: v = it->if_app_state; return true;
    case A::IfFlag: v = it->if_flag; return true;
    case A::IfState: v = it->if_state; return true;
    case A::Init: v = it->init; return true;
    case A::Interrupt: v = it->interrupt; return true;
    case A::JnlNewline: v = it->jnl_newline; return true;
    case A::JnlReplace: v = it->jnl_replace; return true;
    case A::LastAsDef: v = it->last_as_def; return true;
    case A::Line: v = it->line; return true;
    case A::Loop: v = it->loop; return true;
    case A::NoLog: v = it->no_log; return true;
    case A::Obsolete: v = it->obsolete; return true;
    case A::PosLab: v = it->pos_lab; return true;
    case A::Prompt: v = it->prompt; return true;
    case A::Select: v = it->select; return true;
    case A::SetState: v = it->set_state; return true;
    case A::Tip: v = it->tip; return true;
    case A::UpdateList: v = it->update_list; return true;
    case A::Validate: v = it->validate; return true;
    case A::ValidState: v = it->valid_state; return true;
    default: return false;
  }
}

// Whether the dialog hangs under a button at menu level (its parent lies
// in no dialog).
bool under_menu_button(const LuMenuItem* dialog) {
  const LuMenuItem* p = dialog->parent;
  if (!p) return false;
  for (const LuMenuItem* a = p; a; a = a->parent)
    if (is_dialog(a)) return false;
  return true;
}

// The type-specific attributes and the types' own handling of common ones.
// Returns 1 taken, 0 refused, -1 not the type's own (store it in common).
int32_t set_own(LuMenuItem* it, int32_t attr, const LuAttrArg& v) {
  const A a = static_cast<A>(attr);
  const T t = it->type;
  switch (a) {
    case A::Accel: return set_text(it->accel, v);
    case A::Action:
      if (t == T::FinalButtons) {
        const LuTextVec* l = as_list(v);
        if (!l) return 0;
        bool all = true;
        for (const LuText& name : *l)
          if (!name || !LuFinalButtonsAdd(it, *name)) all = false;
        return all ? 1 : 0;
      }
      return set_list(it->action, v);
    case A::Bounds:
      if (const auto* b = std::get_if<LuBounds>(&v)) {
        it->bounds = *b;
        return 1;
      }
      return 0;
    case A::Delete: return set_int(it->delete_flag, v);
    case A::Exit:
      if (!set_int(it->exit, v)) return 0;
      if (it->exit) menuTree().exit_item = it;
      return 1;
    case A::Filter: return set_int(it->filter, v);
    case A::Height: return set_int(it->height, v);
    case A::Length: return set_int(it->length, v);
    case A::List:
      if (!set_list(it->list, v)) return 0;
      LuListAddUser(it->list, it);  // the list hands its values to the item
      return 1;
    case A::NoLabel: return set_int(it->no_label, v);
    case A::NotFromList:
      if (!set_list(it->not_from_list, v)) return 0;
      LuListAddUser(it->not_from_list, it);
      return 1;
    case A::PosGlob:
      if (!as_pair(v)) return 0;
      it->pos_glob = *as_pair(v);
      return 1;
    case A::PosInp:
      if (!as_pair(v)) return 0;
      it->pos_inp = *as_pair(v);
      it->has_pos_inp = true;
      return 1;
    case A::Return: return set_int(it->return_flag, v);
    case A::Chosen:
      if (const auto* c = std::get_if<LuMenuItem*>(&v)) {
        it->chosen = *c;
        return 1;
      }
      return 0;
    case A::DialogOpened:
      if (const auto* c = std::get_if<LuMenuItem*>(&v)) {
        it->dialog_opened = *c;
        return 1;
      }
      return 0;
    case A::TopLabel: return set_text(it->top_label, v);
    case A::Transient: return set_int(it->transient, v);
    case A::Transparent: return set_int(it->transparent, v);
    case A::Type:
      if (const auto* k = std::get_if<std::vector<int32_t>>(&v)) {
        it->value_types = *k;
        if (t == T::DefineList && !k->empty()) LuListSetValueType(it, k->front());
        return 1;
      }
      return set_list(it->type_patterns, v);
    case A::UpperCase: return set_int(it->upper_case, v);
    case A::Status: return set_text(it->status, v);
    case A::Width: return set_int(it->width, v);
    case A::Line:
      if (t == T::Label || t == T::Selection) return set_int(it->label_line, v);
      break;
    case A::SetState:
      if (t == T::MenuBar) {
        if (!set_text(it->set_state, v)) return 0;
        if (LuSetMenuState(it->set_state) && treeHooks().layout_toolbar)
          treeHooks().layout_toolbar();
        return 1;
      }
      break;
    default: break;
  }
  if (t == T::DialogBox) {
    // Conditions and flags that also reach the button above the dialog.
    switch (a) {
      case A::Graphics:
      case A::Line:
      case A::Obsolete:
        if (!set_common(it, attr, v)) return 0;
        if (under_menu_button(it)) return LuMenuItemSetAttrib(it->parent, attr, v);
        return 1;
      case A::IfAppState:
      case A::IfFlag:
      case A::IfState:
      case A::Validate:
      case A::ValidState:
        if (!set_common(it, attr, v)) return 0;
        if (it->parent) set_common(it->parent, attr, v);
        return 1;
      default: break;
    }
  }
  if (t == T::PullDown && (a == A::IfAppState || a == A::IfFlag || a == A::IfState)) {
    const LuTextVec* l = as_list(v);
    if (!l) return 0;
    LuTextVec& field =
        a == A::IfAppState ? it->if_app_state : (a == A::IfFlag ? it->if_flag : it->if_state);
    field.insert(field.end(), l->begin(), l->end());
    if (a == A::IfFlag) LuListNoteFlagNames(*l);
    return 1;
  }
  return -1;
}

bool get_own(const LuMenuItem* it, int32_t attr, LuAttrArg& v) {
  const A a = static_cast<A>(attr);
  switch (a) {
    case A::Accel: v = it->accel; return true;
    case A::Action:
      if (it->type == T::FinalButtons) {
        LuTextVec names;
        for (const LuMenuItem* c = it->first_child; c; c = c->next)
          if (c->type == T::PushButton && !c->label.empty() && c->label.front())
            names.emplace_back(*LuStrTrim(*c->label.front()));
        v = names;
      } else {
        v = it->action;
      }
      return true;
    case A::Bounds: v = it->bounds; return true;
    case A::Delete: v = it->delete_flag; return true;
    case A::Exit: v = it->exit; return true;
    case A::Filter: v = it->filter; return true;
    case A::Height: v = it->height; return true;
    case A::Length: v = it->length; return true;
    case A::List: v = it->list; return true;
    case A::NoLabel: v = it->no_label; return true;
    case A::NotFromList: v = it->not_from_list; return true;
    case A::PosGlob: v = it->pos_glob; return true;
    case A::PosInp: v = it->pos_inp; return true;
    case A::Return: v = it->return_flag; return true;
    case A::Chosen: v = it->chosen; return true;
    case A::DialogOpened: v = it->dialog_opened; return true;
    case A::TopLabel: v = it->top_label; return true;
    case A::Transient: v = it->transient; return true;
    case A::Transparent: v = it->transparent; return true;
    case A::Type:
      if (it->type == T::InputField && it->value_type == kValueFilename)
        v = it->type_patterns;
      else
        v = it->value_types;
      return true;
    case A::UpperCase: v = it->upper_case; return true;
    case A::Status: v = it->status; return true;
    case A::Width: v = it->width; return true;
    case A::Line:
      if (it->type == T::Label || it->type == T::Selection) {
        v = it->label_line;
        return true;
      }
      return false;
    default: return false;
  }
}

// Start values of a new record of the type.
void type_defaults(LuMenuItem* it) {
  switch (it->type) {
    case T::DialogBox: it->pos_glob = {100.0f, 100.0f}; break;
    case T::MenuBar:
    case T::ToolBar: it->prompt = {"# "}; break;
    default: break;
  }
}

bool has_copy(int32_t type) {
  return !(type == 1 || type == 4 || type == 5 || type == 9 || type == 21 || type == 24 ||
           type == 25 || type == 26 || type < 0 || type > 29);
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

std::string LuItemTypeName(int32_t type) {
  static const char* const names[] = {
      "AttDialogBox", "DefineList", "DialogBox", "FinalButtons", "Fixedmenu", "GraphicsType",
      "InputField", "Label", "ListBox", "MainWindow", "Matrix", "MenuBar", "MenuButton",
      "MListBox", "OptionButton", "OptionMenu", "PFListBox", "PullDown", "PushButton", "RadioBox",
      "RadioButton", "Root", "Selection", "Separator", "OrvelDbs", "OrvelJnl", "Slider",
      "TextEdit", "ToggleButton", "ToolBar"};
  return (type >= 0 && type < 30) ? names[type] : "??????";
}

std::string LuAttrName(int32_t attr) {
  static const char* const names[kAttrCount] = {
      "Accel", "Action", "ActTxt", "AppDef", "Bitmap", "Bounds", "CbkAcc", "CbkEch",
      "CbkFil", "CbkHlp", "CbkPck", "CbkUpd", "Default", "Delete", "Exit", "Filter",
      "Graphics", "Height", "HelpKey", "Ident", "IfAppState", "IfFlag", "IfState", "Init",
      "Interrupt", "JnlNewline", "JnlReplace", nullptr, "LastAsDef", "Length", "List", "Line",
      "Loop", "NoLabel", "NoLog", "NotFromList", "Obsolete", "PosGlob", "PosInp", "PosLab",
      "Prompt", "Return", "Select", "SetState", nullptr, "Tip", "TopLabel", "Transient",
      "Transparent", "Type", "UpdateList", "UpperCase", "Validate", nullptr, nullptr, "Width"};
  if (attr < 0 || attr >= kAttrCount || !names[attr]) return "??????";
  return names[attr];
}

std::string LuValueTypeName(int32_t type) {
  static const char* const names[] = {"Integer", "Real", "Double", "Name",
                                      "Filename", "Dirname", "Text"};
  return (type >= 1 && type <= 7) ? names[type - 1] : "??????";
}

// ---------------------------------------------------------------------------
// Tree state

LuMenuTree& menuTree() {
  static LuMenuTree t;
  return t;
}

void set_menu_tree_hooks(MenuTreeHooks hooks) { treeHooks() = hooks; }
void set_copy_hook(LuCopyHook hook) { copyHook() = hook; }

void LuItemAppend(LuMenuItem* parent, LuMenuItem* item) {
  item->parent = parent;
  item->next = nullptr;
  if (!parent) return;
  if (!parent->first_child) {
    parent->first_child = item;
    return;
  }
  LuMenuItem* last = parent->first_child;
  while (last->next) last = last->next;
  last->next = item;
}

LuMenuItem* LuMenuItemNew(LuItemType type, LuMenuItem* parent, bool first) {
  LuMenuTree& t = menuTree();
  t.items.emplace_back();
  LuMenuItem* item = &t.items.back();
  item->type = type;
  type_defaults(item);
  if (first && parent) {
    item->parent = parent;
    item->next = parent->first_child;
    parent->first_child = item;
  } else {
    LuItemAppend(parent, item);
  }
  return item;
}

LuMenuItem* LuMenuItemNew(LuMenuItem* parent, int32_t type, int32_t value_type) {
  if (type == 4 || type == 5 || type == 9 || type == 21 || type == 24 || type == 25 ||
      type == 26 || type < 0 || type > 29) {
    std::string text = "LuMenuItemNew called with illegal menuitem type: " +
                       LuItemTypeName(type) + "\nParent is: ";
    if (parent) {
      text += LuItemTypeName(num(parent->type));
      if (!parent->label.empty() && parent->label.front()) text += ": " + *parent->label.front();
    }
    text += "\n";
    LuMsgAdd(text);
    LuMsgFlush(kClassError, kOwnerBox);
    return nullptr;
  }
  LuMenuItem* item = LuMenuItemNew(static_cast<LuItemType>(type), parent);
  if (item->type == T::InputField || item->type == T::DefineList) item->value_type = value_type;
  if (item->type == T::DefineList) {
    if (!menuTree().define_lists) menuTree().define_lists = parent;
    LuListAttach(item);
    if (value_type >= kValueInteger && value_type <= kValueText) LuListSetValueType(item, value_type);
  }
  return item;
}

void LuItemInit(LuMenuItem* item, LuItemType type) {
  LuMenuItem fresh;
  fresh.parent = item->parent;
  fresh.next = item->next;
  fresh.first_child = item->first_child;
  fresh.ops.create = item->ops.create;
  fresh.ops.show = item->ops.show;
  fresh.ops.hide = item->ops.hide;
  fresh.type = type;
  fresh.valid_state = -1;
  *item = fresh;
}

void LuItemUnlink(LuMenuItem* item) {
  if (!item || !item->parent) return;
  LuMenuItem** link = &item->parent->first_child;
  while (*link && *link != item) link = &(*link)->next;
  if (*link) *link = item->next;
  item->next = nullptr;
}

void LuItemInheritConds(LuMenuItem* to, const LuMenuItem* from) {
  if (!to || !from) return;
  to->if_flag = from->if_flag;
  to->if_state = from->if_state;
  to->if_app_state = from->if_app_state;
}

LuMenuItem* LuMenuItemNewInherit(int32_t value_type, int32_t type, LuMenuItem* parent) {
  LuMenuItem* item = LuMenuItemNew(parent, type, value_type);
  if (!item) return nullptr;
  LuItemUnlink(item);
  LuItemInheritConds(item, parent);
  return item;
}

void LuItemCopyCommon(const LuMenuItem* from, LuMenuItem* to) {
  LuMenuItem* parent = to->parent;
  LuMenuItem* next = to->next;
  LuMenuItem* child = to->first_child;
  *to = *from;  // owned texts and lists are value copies
  to->parent = parent;
  to->next = next;
  to->first_child = child;
  to->window = 0;
  to->label_window = 0;
}

LuMenuItem* LuMenuItemCopy(LuMenuItem* item, LuMenuItem* new_parent) {
  if (!item) return nullptr;
  if (!has_copy(num(item->type))) {
    report_illegal("LuMenuItemCopy", item);
    return nullptr;
  }
  LuMenuItem* copy = LuMenuItemNew(item->type, new_parent);
  LuItemCopyCommon(item, copy);
  switch (item->type) {
    case T::DialogBox:
      copy->chosen = nullptr;
      copy->armed = nullptr;
      break;
    case T::PushButton:
    case T::OptionButton:
    case T::RadioButton:
      copy->chosen = nullptr;
      copy->dialog_opened = nullptr;
      if (copyHook()) copyHook()(item, copy);
      break;
    case T::PullDown:
    case T::OptionMenu:
    case T::RadioBox:
    case T::Label:
      copy->chosen = nullptr;
      break;
    default: break;
  }
  return copy;
}

void LuMenuItemCopyChildren(const LuMenuItem* item, LuMenuItem* new_parent) {
  if (!item || !new_parent) return;
  for (const LuMenuItem* c = item->first_child; c; c = c->next) {
    // The position marks of pending references are bare links: the hook
    // gives the copy its own.
    if (c->type == T::Root) {
      if (copyHook()) copyHook()(c, new_parent);
      continue;
    }
    LuMenuItem* copy = LuMenuItemCopy(const_cast<LuMenuItem*>(c), new_parent);
    if (copy) LuMenuItemCopyChildren(c, copy);
  }
}

// ---------------------------------------------------------------------------
// Attributes

bool LuTypeSetsAttrib(int32_t type, int32_t attr) {
  const TypeAttrs& r = type_attrs(type);
  return has_bit(r.both | r.set_only, attr);
}

bool LuTypeGetsAttrib(int32_t type, int32_t attr) {
  const TypeAttrs& r = type_attrs(type);
  return has_bit(r.both | r.get_only, attr);
}

int32_t LuMenuItemSetAttrib(LuMenuItem* item, int32_t attr, const LuAttrArg& value) {
  if (!item) return 0;
  const int32_t type = num(item->type);
  if (no_setter(type)) {
    report_illegal("LuMenuItemSetAttrib", item);
    return 0;
  }
  if (!LuTypeSetsAttrib(type, attr)) return 0;
  const int32_t own = set_own(item, attr, value);
  if (own >= 0) return own;
  return set_common(item, attr, value) ? 1 : 0;
}

int32_t LuMenuItemGetAttrib(const LuMenuItem* item, int32_t attr, LuAttrArg& value) {
  if (!item) return 0;
  const int32_t type = num(item->type);
  if (no_getter(type)) {
    report_illegal("LuMenuItemGetAttrib", item);
    return 0;
  }
  if (!LuTypeGetsAttrib(type, attr)) return 0;
  if (get_own(item, attr, value)) return 1;
  return get_common(item, attr, value) ? 1 : 0;
}

int32_t LuMenuItemSetPos(LuMenuItem* item, int32_t attr, double x, double y) {
  return LuMenuItemSetAttrib(item, attr, LuPair{static_cast<float>(x), static_cast<float>(y)});
}
int32_t LuMenuItemSetChosen(LuMenuItem* item, LuMenuItem* chosen) {
  return LuMenuItemSetAttrib(item, num(A::Chosen), chosen);
}
int32_t LuMenuItemSetStatus(LuMenuItem* item, LuTextArg text) {
  return LuMenuItemSetAttrib(item, num(A::Status), text ? LuText(std::string(*text)) : LuText());
}
int32_t LuMenuItemSetWidth(LuMenuItem* item, int32_t width) {
  return LuMenuItemSetAttrib(item, num(A::Width), width);
}
int32_t LuItemLineAttr(const LuMenuItem* item) {
  LuAttrArg v;
  if (!item || !LuTypeGetsAttrib(num(item->type), num(A::Line))) return 0;
  if (!LuMenuItemGetAttrib(item, num(A::Line), v)) return 0;
  const int32_t* i = as_int(v);
  return i ? *i : 0;
}
LuText LuItemStatusAttr(const LuMenuItem* item) {
  if (!item || !LuTypeGetsAttrib(num(item->type), num(A::Status))) return std::nullopt;
  return item->status;
}

LuMenuItem* LuMenuItemValueRec(const LuMenuItem* item) {
  if (!item) return nullptr;
  if (no_getter(num(item->type))) {
    report_illegal("LuMenuItemGetAttrib", item);
    return nullptr;
  }
  switch (item->type) {
    case T::DialogBox:
    case T::Label:
    case T::OptionButton:
    case T::OptionMenu:
    case T::PullDown:
    case T::RadioBox:
    case T::RadioButton: return item->chosen;
    default: return nullptr;
  }
}

LuText LuItemLabel(const LuMenuItem* item) {
  if (!item || item->label.empty()) return std::nullopt;
  return item->label.front();
}

// ---------------------------------------------------------------------------
// Queries and walks

LuMenuItem* LuItemDialog(LuMenuItem* item) {
  for (LuMenuItem* a = item; a; a = a->parent)
    if (a->type == T::DialogBox) return a;
  return nullptr;
}

LuMenuItem* LuItemDialogOrAtt(LuMenuItem* item) {
  for (LuMenuItem* a = item; a; a = a->parent)
    if (is_dialog(a)) return a;
  return nullptr;
}

LuMenuItem* LuItemSelectionOf(LuMenuItem* item) {
  for (LuMenuItem* a = item; a; a = a->parent)
    if (a->type == T::Selection) return a;
  return nullptr;
}

int32_t LuItemIsBelow(const LuMenuItem* item, const LuMenuItem* other) {
  if (!item || !other) return 0;
  for (const LuMenuItem* a = item->parent; a; a = a->parent)
    if (a == other) return 1;
  return 0;
}

LuMenuItem* LuItemTransparentParent(LuMenuItem* item) {
  if (!item) return nullptr;
  for (LuMenuItem* a = item->parent; a && !is_dialog(a); a = a->parent)
    if (a->type == T::RadioButton && a->transparent) return a;
  return nullptr;
}

int32_t LuItemOnChosenPath(LuMenuItem* item) {
  if (!item || !LuItemVisible(item)) return 0;
  LuMenuItem* dialog = LuItemDialogOrAtt(item);
  if (!dialog) return 0;
  for (LuMenuItem* c = item; c && c != dialog; c = c->parent) {
    LuMenuItem* p = c->parent;
    if (p && (p->type == T::RadioBox || p->type == T::OptionMenu) && p->chosen != c) return 0;
  }
  return 1;
}

LuMenuItem* LuItemNextDeep(LuMenuItem* item) {
  if (!item) return nullptr;
  if (item->first_child && !is_dialog(item->first_child)) return item->first_child;
  for (LuMenuItem* a = item; a; a = a->parent) {
    if (a != item && is_dialog(a)) return nullptr;
    if (a->next) return is_dialog(a->next) ? nullptr : a->next;
  }
  return nullptr;
}

LuMenuItem* LuItemFirstVisible(LuMenuItem* item) {
  if (!item) return nullptr;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (LuItemVisible(c)) return c;
  return nullptr;
}

LuMenuItem* LuItemNextVisible(LuMenuItem* item) {
  if (!item) return nullptr;
  for (LuMenuItem* c = item->next; c; c = c->next)
    if (LuItemVisible(c)) return c;
  return nullptr;
}

LuMenuItem* LuItemNextVisibleDeep(LuMenuItem* item) {
  LuMenuItem* n = LuItemNextDeep(item);
  while (n && !LuItemVisible(n)) n = LuItemNextDeep(n);
  return n;
}

LuMenuItem* LuItemNextVisibleSibling(LuMenuItem* item) {
  if (!item) return nullptr;
  if (item->parent &&
      (item->parent->type == T::OptionMenu || item->parent->type == T::RadioBox))
    return nullptr;
  return LuItemNextVisible(item);
}

LuMenuItem* LuItemFocusTarget(LuMenuItem* item) {
  if (!item) return nullptr;
  if ((item->type == T::RadioBox || item->type == T::OptionMenu) && item->chosen)
    return item->chosen;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (LuItemVisible(c) && !is_dialog(c)) return c;
  for (LuMenuItem* a = item; a && !is_dialog(a); a = a->parent)
    if (LuMenuItem* s = LuItemNextVisibleSibling(a)) return s;
  return nullptr;
}

LuMenuItem* LuItemNextInMenu(LuMenuItem* item) {
  if (!item) return nullptr;
  if (item->first_child) return item->first_child;
  for (LuMenuItem* a = item; a; a = a->parent) {
    if (a->type == T::MenuBar) return nullptr;
    if (a->next) return a->next;
  }
  return nullptr;
}

std::string LuItemMatchName(std::string_view text) {
  const LuText t = LuStrTrim(text);
  std::string out;
  bool blank = false;
  for (char c : t.value_or("")) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank) out += '-';
    blank = false;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

namespace {
// Items that line mode never asks for: graphical items and separators.
bool needs_no_line_input(const LuMenuItem* c) {
  return c->graphics || c->type == T::Separator || c->type == T::FinalButtons;
}
}  // namespace

LuMenuItem* LuItemFindChild(LuMenuItem* item, std::string_view text, bool take_transparent) {
  if (!item) return nullptr;
  const std::string want = LuItemMatchName(text);
  const bool in_dialog = LuItemDialogOrAtt(item) != nullptr;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (needs_no_line_input(c)) continue;
    if (c->type == T::RadioButton && c->transparent && !take_transparent) continue;
    const LuText label = LuItemLabel(c);
    LuText shown = label;
    if (!shown && c->first_child && c->first_child->type == T::DialogBox)
      shown = LuItemLabel(c->first_child);
    if (!shown || LuItemMatchName(*shown) != want) continue;
    if (!in_dialog && c->first_child &&
        (c->type == T::PushButton || c->type == T::MenuButton))
      return c->first_child;
    return c;
  }
  return nullptr;
}

LuMenuItem* LuItemFindByPattern(std::string_view pattern, LuMenuItem* item) {
  for (LuMenuItem* n = LuItemNextDeep(item); n; n = LuItemNextDeep(n)) {
    if (!LuItemIsBelow(n, item)) break;
    if (n->type == T::InputField) {
      if (!n->ident.empty() && n->ident.front() && *n->ident.front() == pattern) return n;
      continue;
    }
    for (const LuText& id : n->ident)
      if (id && id->find(pattern) != std::string::npos) return n;
  }
  return nullptr;
}

LuMenuItem* LuItemNextPickable(LuMenuItem* item) {
  LuMenuItem* dialog = LuItemDialog(item);
  if (!dialog) return nullptr;
  // Depth-first from the item within the dialog, wrapping to its start.
  std::vector<LuMenuItem*> order;
  for (LuMenuItem* n = LuItemNextDeep(dialog); n && LuItemIsBelow(n, dialog); n = LuItemNextDeep(n))
    order.push_back(n);
  const auto at = std::find(order.begin(), order.end(), item);
  const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    LuMenuItem* n = order[(start + k) % order.size()];
    if (n != item && n->cbk_pck && LuItemToShow(n)) return n;
  }
  return nullptr;
}

namespace {
LuCreateObserver& createObserver() {
  static LuCreateObserver o;
  return o;
}
}  // namespace

LuCreateObserver LuItemSetCreateObserver(LuCreateObserver observer) {
  LuCreateObserver old = std::move(createObserver());
  createObserver() = std::move(observer);
  return old;
}

void LuItemCreateChildren(LuMenuItem* item) {
  if (!item) return;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (!c->ops.create) continue;
    if (createObserver()) createObserver()(c, false);
    c->ops.create(c);
    if (createObserver()) createObserver()(c, true);
  }
}
void LuItemShowChildren(LuMenuItem* item) {
  if (!item) return;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (c->type != T::DialogBox && c->ops.show) c->ops.show(c);
}
void LuItemHideChildren(LuMenuItem* item) {
  if (!item) return;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (c->type != T::DialogBox && c->ops.hide) c->ops.hide(c);
}

void LuItemCopySensitivity(LuMenuItem* item, const LuMenuItem* other) {
  if (!item || !other) return;
  item->validate = other->validate;
  item->valid_state = other->valid_state;
  item->disabled = other->disabled;
  if (item->ops.show) item->ops.show(item);
}

// ---------------------------------------------------------------------------
// Conditions

int32_t LuItemIfStateOk(const LuMenuItem* item) {
  const LuMenuTree& t = menuTree();
  if (item->if_state.empty() || !t.menu_state || LuStrEqualNoCase(*t.menu_state, "None"))
    return 1;
  return holds(item->if_state, t.menu_state) ? 1 : 0;
}

int32_t LuItemAppStateOk(const LuMenuItem* item) {
  if (item->if_app_state.empty()) return 1;
  for (const LuText& s : item->if_app_state)
    if (holds(menuTree().app_states, s)) return 1;
  return 0;
}

int32_t LuItemFlagOk(const LuMenuItem* item) {
  if (item->if_flag.empty()) return 1;
  for (const LuText& s : item->if_flag)
    if (holds(menuTree().app_flags, s)) return 1;
  return 0;
}

int32_t LuItemVisible(const LuMenuItem* item) {
  if (!item || item->hidden) return 0;
  if (item->obsolete && !menuTree().reading_command_file) return 0;
  if (!LuItemIfStateOk(item) || !LuItemAppStateOk(item) || !LuItemFlagOk(item)) return 0;
  if (item->validate && item->valid_state != -1) return 0;
  return 1;
}

int32_t LuItemToShow(const LuMenuItem* item) {
  if (!item || item->hidden) return 0;
  if (!LuItemIfStateOk(item) || !LuItemAppStateOk(item) || item->obsolete) return 0;
  if (item->validate && item->valid_state == 0) return 0;
  const LuMenuItem* p = item->parent;
  if (p && p->type == T::RadioButton && !p->transparent) {
    if (!p->parent || p->parent->chosen != p) return 0;
  }
  if (p && p->type == T::OptionButton) {
    if (!p->parent || p->parent->chosen != p) return 0;
  }
  if ((item->type == T::MenuButton || item->type == T::PullDown) && item->line) return 0;
  if (item->type == T::PushButton && item->line && !LuItemDialogOrAtt(item->parent)) return 0;
  return 1;
}

int32_t LuItemSensitive(const LuMenuItem* item) {
  if (!item || !LuItemFlagOk(item) || item->disabled) return 0;
  if (item->validate && item->valid_state != -1) return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Texts

LuText LuItemLabelText(const LuMenuItem* item) {
  if (!item) return std::nullopt;
  const bool opens = (item->first_child && item->first_child->type == T::DialogBox) ||
                     item->dialog_opened;
  LuText label = LuItemLabel(item);
  if (!label && item->first_child && item->first_child->type == T::DialogBox)
    label = LuItemLabel(item->first_child);
  if (!label) return std::nullopt;
  if (!opens || label->find("...") != std::string::npos) return label;
  const std::size_t end = label->find_last_not_of(' ');
  const std::size_t cut = end == std::string::npos ? 0 : end + 1;
  return label->substr(0, cut) + "..." + label->substr(cut);
}

int32_t LuItemDefaultLabelPos(LuMenuItem* item) {
  if (!item) return 0;
  if (!LuItemDialog(item) || item->has_pos_lab) return item->label.empty() ? 0 : 1;
  LuMenuItem* rb = item->parent;
  if (rb && rb->type == T::RadioButton && rb->transparent && rb->parent) {
    int32_t before = 0;
    for (LuMenuItem* c = rb->parent->first_child; c && c != rb; c = c->next)
      if (c->type == T::RadioButton) ++before;
    item->pos_lab = {rb->parent->pos_inp.x + 2.0f, rb->parent->pos_inp.y + before};
    item->has_pos_lab = true;
    return 0;
  }
  item->pos_lab = {1.0f, 1.0f};
  item->has_pos_lab = true;
  return 1;
}

int32_t LuIsIdentName(LuTextArg text) {
  if (!text || text->empty()) return 0;
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  if (!alnum((*text)[0])) return 0;
  for (char c : text->substr(1))
    if (!alnum(c) && c != '_' && c != '-') return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Numbers and bounds

namespace {
int32_t check_bounds(double v, const LuBounds& bounds) {
  if (bounds.empty()) return 1;
  const LuBound& b = bounds.front();
  if (b.lower_kind == 1 && !(v > b.lower)) return -1;
  if (b.lower_kind == 2 && !(v >= b.lower)) return -1;
  if (b.upper_kind == 3 && !(v < b.upper)) return -2;
  if (b.upper_kind == 4 && !(v <= b.upper)) return -2;
  return 1;
}
}  // namespace

int32_t LuParseBoundedDouble(LuTextArg text, const LuBounds& bounds) {
  double v = 0.0;
  if (!LuParseNumber(text, v)) return 0;
  return check_bounds(v, bounds);
}

int32_t LuParseBoundedReal(LuTextArg text, const LuBounds& bounds) {
  double v = 0.0;
  if (!LuParseNumber(text, v) || std::fabs(v) > 3.4028235e38) return 0;
  return check_bounds(v, bounds);
}

int32_t LuParseBoundedWhole(LuTextArg text, const LuBounds& bounds) {
  double v = 0.0;
  if (!LuParseNumber(text, v) || std::fabs(v) > 2147483647.0 || v != std::floor(v)) return 0;
  return check_bounds(v, bounds);
}

LuBounds LuBoundsCopy(const LuBounds& bounds) { return bounds; }
void LuBoundsFree(LuBounds& bounds) { bounds.clear(); }
LuPair LuPairCopy(const LuPair& pair) { return pair; }

// ---------------------------------------------------------------------------
// Menu state, application states and flags

bool LuSetMenuState(LuTextArg state) {
  LuMenuTree& t = menuTree();
  if (t.menu_state && state && LuStrEqualNoCase(*t.menu_state, *state)) return false;
  if (!t.menu_state && !state) return false;
  t.menu_state = state ? LuText(std::string(*state)) : std::nullopt;
  return true;
}

bool LuAppStateAdd(const LuTextVec& names) {
  LuMenuTree& t = menuTree();
  return change_and_redisplay(t.app_states, names, true, t.menu_app_states, t.tool_app_states);
}
bool LuAppStateRemove(const LuTextVec& names) {
  LuMenuTree& t = menuTree();
  return change_and_redisplay(t.app_states, names, false, t.menu_app_states, t.tool_app_states);
}
bool LuAppFlagAdd(const LuTextVec& names) {
  LuMenuTree& t = menuTree();
  return change_and_redisplay(t.app_flags, names, true, t.menu_flags, t.tool_flags);
}
bool LuAppFlagRemove(const LuTextVec& names) {
  LuMenuTree& t = menuTree();
  return change_and_redisplay(t.app_flags, names, false, t.menu_flags, t.tool_flags);
}

void LuCollectCondNames(LuMenuItem* root) {
  LuMenuTree& t = menuTree();
  add_names(t.tool_app_states, {"NoLinemodeToolbar", "NoClipboardToolbar"});
  if (root) collect(root, t);
}

}  // namespace ui
