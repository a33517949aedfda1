// The description check: the tree against the registered callbacks and the
// tables of what each handles.

#include <set>
#include <utility>

#include "ui/core/registry.h"
#include "ui/help/help.h"
#include "ui/menu/cbktable.h"
#include "ui/menulang/menuread.h"

namespace ui {

namespace {

using T = LuItemType;

std::string where(const LuMenuItem* item) {
  std::string path;
  for (const LuMenuItem* a = item; a && a->type != T::Root; a = a->parent) {
    std::string step = LuItemTypeName(static_cast<int32_t>(a->type));
    if (const LuText l = LuItemLabel(a)) step += " \"" + *l + "\"";
    path = path.empty() ? step : step + " > " + path;
  }
  return path;
}

// An item's key is its first Ident; a Matrix exchanges one column under
// each of its Idents.
bool exchanges(const LuMenuItem* item, const std::string& key) {
  if (item->type != T::Matrix) return !item->ident.empty() && item->ident.front() == key;
  for (const LuText& id : item->ident)
    if (id == key) return true;
  return false;
}

bool has_ident(const LuMenuItem* item, const std::string& key) {
  for (const LuMenuItem* c = item->first_child; c; c = c->next) {
    if (exchanges(c, key)) return true;
    if (has_ident(c, key)) return true;
  }
  return false;
}

// The dialogs whose values reach a callback of the item: its dialog and,
// from an AttDialogBox, the dialogs around it up to the first DialogBox.
bool key_reaches(const LuMenuItem* item, const std::string& key) {
  for (const LuMenuItem* d = item; d; d = d->parent) {
    if (d->type != T::DialogBox && d->type != T::AttDialogBox) continue;
    if (has_ident(d, key)) return true;
    if (d->type == T::DialogBox) return false;
  }
  return false;
}

const LuMenuItem* define_list(const LuMenuItem* root, const std::string& ident) {
  for (const LuMenuItem* i = root ? root->first_child : nullptr; i; i = i->next) {
    if (i->type != T::DefineList) continue;
    for (const LuText& id : i->ident)
      if (id == ident) return i;
  }
  return nullptr;
}

// The items that "?" and "??" reach in line mode and that therefore carry
// help: menus, commands, dialogs, values and choices. Buttons of a
// FinalButtons item and the entries made for the Windows front end alone
// (Graphics) are not asked at the prompt.
bool wants_help(const LuMenuItem* it) {
  if (it->graphics) return false;
  if (it->type == T::MenuBar) return true;
  if (!LuItemLabel(it)) return false;
  switch (it->type) {
    case T::MenuBar: case T::PullDown: case T::MenuButton: case T::DialogBox:
    case T::InputField: case T::ListBox: case T::MListBox: case T::PFListBox: case T::Matrix:
    case T::RadioBox: case T::RadioButton: case T::OptionMenu: case T::OptionButton:
    case T::ToggleButton: case T::TextEdit: case T::Selection:
      return true;
    case T::PushButton: return !it->parent || it->parent->type != T::FinalButtons;
    default: return false;
  }
}

// The help findings of one item: none, or that it has no HelpKey, or each
// of its keys that the help in use has no entry for.
void item_help(const LuMenuItem* it, std::vector<std::string>& findings) {
  if (!wants_help(it)) return;
  if (it->help_key.empty()) findings.push_back(where(it) + ": no help (HelpKey)");
  for (const LuText& k : it->help_key)
    if (k && !LuHelpHasEntry(*k))
      findings.push_back(where(it) + ": help key " + *k + " has no entry in the help");
}

struct Check {
  const LuMenuItem* root;
  std::vector<std::string> findings;
  std::set<std::pair<std::string, std::string>> yielded;  // table callback, text

  void item(const LuMenuItem* it) {
    for (const LuItemCall& c : LuItemCalls(it)) {
      if (!LuCbkFind(c.callback)) {
        findings.push_back(where(it) + ": callback " + c.callback + " is not registered");
        continue;
      }
      const LuCbkTable* table = LuCbkTableOf(c.callback);
      if (!table || c.reason == "Ech") continue;
      const LuCbkAction* row = LuCbkTableFind(*table, c.text);
      if (!row) {
        findings.push_back(where(it) + ": callback " + c.callback +
                           " does not handle the action text " + c.text);
        continue;
      }
      yielded.insert({table->callback, c.text});
      for (const std::string& key : row->reads)
        if (!key_reaches(it, key))
          findings.push_back(where(it) + ": key " + key + " read by " + c.callback + " for " +
                             c.text + " is the Ident of no item in its dialog");
    }
    for (const LuTextVec* lists : {&it->list, &it->not_from_list, &it->update_list}) {
      for (const LuText& l : *lists) {
        const LuMenuItem* d = l ? define_list(root, *l) : nullptr;
        if (d && !d->cbk_fil)
          findings.push_back(where(it) + ": list " + *l + " has no fill routine");
      }
    }
    item_help(it, findings);
    for (const LuMenuItem* c = it->first_child; c; c = c->next) item(c);
  }
};

void help_check(const LuMenuItem* it, std::vector<std::string>& findings) {
  item_help(it, findings);
  for (const LuMenuItem* c = it->first_child; c; c = c->next) help_check(c, findings);
}

}  // namespace

std::vector<std::string> LuMenuHelpCheck(const LuMenuItem* item) {
  std::vector<std::string> findings;
  if (item) help_check(item, findings);
  return findings;
}

std::vector<std::string> LuMenuCheck(const LuMenuItem* root) {
  Check check{root, {}, {}};
  if (root) check.item(root);
  for (const LuCbkTable* t : LuCbkTables()) {
    if (!LuCbkFind(t->callback)) continue;
    for (const LuCbkAction& a : t->actions) {
      if (!check.yielded.count({t->callback, a.text}))
        check.findings.push_back("callback " + t->callback + " handles the action text " +
                                 a.text + ", which no item yields");
      for (const std::string& next : a.next)
        if (!LuCbkFind(next))
          check.findings.push_back("callback " + t->callback + " asks for " + next + " after " +
                                   a.text + ", which is not registered");
    }
  }
  return check.findings;
}

}  // namespace ui
