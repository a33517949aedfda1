// The DefineLists: their store, fills and refills, and the application
// flags named after them.

#include <algorithm>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/help/debug.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

namespace {

struct ListStore {
  // The parent of the first attached list; lists under any other parent are kept out of lookups by
  // name.
  LuMenuItem* root = nullptr;
  std::deque<LuListRec> lists;  // creation order, at stable addresses
  // Idents queued by ListVecAiToItem until LuListFlagsUpdate turns them into application flags and
  // empties both queues.
  LuTextVec refilled_with_values, refilled_empty;
  LuTextVec flag_names;
  LuListHooks hooks;
};

ListStore& listStore() {
  static ListStore s;
  return s;
}

LuText first_ident(const LuListRec& l) {
  return l.item && !l.item->ident.empty() ? l.item->ident.front() : std::nullopt;
}

// An absent text matches nothing, not even another absent one.
bool holds_exact(const LuTextVec& v, const LuText& t) {
  return std::any_of(v.begin(), v.end(), [&](const LuText& x) { return x && t && *x == *t; });
}

// Fills one list outside a dialog update.
void fill_one(LuListRec& l) {
  // The buffer is cleared first so that values left by an earlier callback are not read as this
  // list's. The fill hook leads back to ListVecAiToItem, which stores the new values in the
  // record.
  const LuListHooks& h = listStore().hooks;
  LuBufEnsure();
  BfBufClear();
  if (h.before) h.before(l.item);
  if (h.fill) h.fill(l.item);
  if (h.after) h.after(l.item);
  // Set whatever the callback returned, so it records that a fill was run, not that it gave
  // values.
  l.filled = true;
}

}  // namespace

void set_list_hooks(LuListHooks hooks) { listStore().hooks = std::move(hooks); }

// Attaching an item twice returns its existing record. A list with a parent other than the root is
// reported but still stored: LuListOf finds it, LuListFind does not.
LuListRec* LuListAttach(LuMenuItem* item) {
  if (!item) return nullptr;
  ListStore& s = listStore();
  if (LuListRec* l = LuListOf(item)) return l;
  bool under_root = true;
  if (!s.root) {
    s.root = item->parent;
  } else if (item->parent != s.root) {
    LuMsgAdd("ListNew called with two different root nodes.");
    LuMsgFlush(kClassError, kOwnerNone);
    under_root = false;
  }
  LuListRec& l = s.lists.emplace_back();
  l.item = item;
  // A fill callback's values reach the list through its VecAiToItem slot.
  item->ops.vec_ai_to_item = [](LuMenuItem* list) { ListVecAiToItem(list); };
  l.under_root = under_root;
  return &l;
}

LuMenuItem* ListNew(LuMenuItem* parent) {
  LuMenuItem* item = LuMenuItemNew(LuItemType::DefineList, parent);
  LuListAttach(item);
  return item;
}

LuListRec* LuListOf(const LuMenuItem* item) {
  if (!item) return nullptr;
  for (LuListRec& l : listStore().lists)
    if (l.item == item) return &l;
  return nullptr;
}

// Returns 1 when set, 0 for an unknown list or a type out of range. Values already held are not
// converted; the type takes effect at the next refill.
int32_t LuListSetValueType(LuMenuItem* list, int32_t value_type) {
  LuListRec* l = LuListOf(list);
  if (!l || value_type < kLuValueInteger || value_type > kLuValueText) return 0;
  l->value_type = value_type;
  return 1;
}

LuMenuItem* LuListRoot() { return listStore().root; }

// When two lists share an ident, the one created first is found.
LuListRec* LuListFind(LuTextArg ident) {
  if (!ident) return nullptr;
  for (LuListRec& l : listStore().lists) {
    const LuText id = first_ident(l);
    if (l.under_root && id && *id == *ident) return &l;
  }
  return nullptr;
}

// Idents without a list are skipped, so a list must exist before its users are added. New users go
// to the front, and the user hooks therefore run newest first.
void LuListAddUser(const LuTextVec& idents, LuMenuItem* item) {
  if (!item) return;
  for (const LuText& id : idents) {
    LuListRec* l = LuListFind(id);
    if (!l || std::find(l->users.begin(), l->users.end(), item) != l->users.end()) continue;
    l->users.insert(l->users.begin(), item);
  }
}

// An ident given twice counts twice, which keeps the result equal to the size of LuListJoinValues
// for the same idents.
int32_t LuListCountValues(const LuTextVec& idents) {
  int32_t n = 0;
  for (const LuText& id : idents)
    if (const LuListRec* l = LuListFind(id)) n += static_cast<int32_t>(l->values.size());
  return n;
}

LuTextVec LuListJoinValues(const LuTextVec& idents, int32_t* common_type) {
  LuTextVec out;
  int32_t type = 0;
  for (const LuText& id : idents) {
    const LuListRec* l = LuListFind(id);
    if (!l) continue;
    // 0 means no list seen yet. Integer with Integer stays Integer; Integer with Real becomes
    // Text, and Text then stays whatever follows.
    type = type == 0 || type == l->value_type ? l->value_type : kLuValueText;
    out.insert(out.end(), l->values.begin(), l->values.end());
  }
  if (type == 0) type = kLuValueText;
  // Joining sorted lists does not give a sorted whole: "a", "c" followed by "b" has to be ordered
  // again.
  if (type == kLuValueName) LuTextVecSortNatural(static_cast<int32_t>(out.size()), out);
  if (common_type) *common_type = type;
  return out;
}

int32_t ListVecAiToItem(LuMenuItem* list) {
  ListStore& s = listStore();
  LuListRec* l = LuListOf(list);
  if (!l) return kLuIllegalType;
  // Emptied before the read, so a failed read leaves no stale values behind.
  l->values.clear();
  int32_t count = 0, status = 0;
  const LuText ident = first_ident(*l);
  std::optional<LuTextVec> values = LuAiGetVecAsText(l->value_type, ident, count, status);
  // Statuses 0 and 1 both go on to store the values. Any other returns early, with no flag change
  // queued and no user informed.
  if (status != 0 && status != 1) {
    if (debugSwitches().xspr > 0) {
      LuMsgAdd("Error from ListVecAiToItem\n");
      LuMsgFlush(kClassWarning, kOwnerNone);
    }
    return status;
  }
  if (values) l->values = std::move(*values);
  if (l->value_type == kLuValueName)
    LuTextVecSortNatural(static_cast<int32_t>(l->values.size()), l->values);
  (l->values.empty() ? s.refilled_empty : s.refilled_with_values).push_back(ident);
  // Runs after the sort, so a user that looks at the list meets the final values.
  if (s.hooks.user_vec_ai_to_item)
    for (LuMenuItem* u : l->users) s.hooks.user_vec_ai_to_item(u);
  return status;
}

void LuListRedisplayUsers(LuMenuItem* list) {
  const LuListHooks& h = listStore().hooks;
  LuListRec* l = LuListOf(list);
  if (!l || !h.user_redisplay || !h.in_open_window) return;
  for (LuMenuItem* u : l->users)
    if (h.in_open_window(u)) h.user_redisplay(u);
}

// Only a list that was never filled runs its callback here. For one already filled, the item is
// merely redrawn, and only when quiet is 0.
void LuListRefill(const LuTextVec& idents, LuMenuItem* item, int32_t quiet) {
  const LuListHooks& h = listStore().hooks;
  for (const LuText& id : idents) {
    LuListRec* l = LuListFind(id);
    if (!l) continue;
    if (!l->filled)
      fill_one(*l);
    else if (quiet == 0 && item && h.user_redisplay)
      h.user_redisplay(item);
  }
  // Called once after the loop, so several fills cause at most one menu redraw.
  LuListFlagsUpdate();
}

// Fills again even if the list was filled before. An unknown ident gives nullopt, a list without
// values an empty vector.
std::optional<LuTextVec> LuListValuesNow(LuTextArg ident) {
  LuListRec* l = LuListFind(ident);
  if (!l) return std::nullopt;
  fill_one(*l);
  LuListFlagsUpdate();
  return l->values;
}

void LuListRefillAll() {
  // A copy, because a fill callback that notes further names would otherwise change the vector
  // during the loop.
  const LuTextVec names = listStore().flag_names;
  LuListRefill(names, nullptr, 1);
}

void LuListRefreshAfter(LuMenuItem* /*item*/, const LuTextVec& update_list) {
  ListStore& s = listStore();
  if (s.lists.empty()) return;
  LuTextVec refresh = update_list;
  LuBufEnsure();
  // This scan has to finish before the first fill, since fill_one clears the buffer it reads. A
  // callback asks for a refill by putting the integer 1 under the list's ident: with update_list
  // {A} and both A and B set to 1, A is filled once, then B.
  for (const LuListRec& l : s.lists) {
    const LuText id = first_ident(l);
    if (!l.under_root || !id) continue;
    const BfEntry* e = BfFindEntry(*id);
    if (e && e->type == kBfInt && e->count > 0 && e->ival == 1 && !holds_exact(refresh, id))
      refresh.push_back(id);
  }
  // The refilled values reach the items of open dialogs at once: a list
  // chosen from, or refilled by, another item shows its new lines.
  for (const LuText& id : refresh)
    if (LuListRec* l = LuListFind(id)) {
      fill_one(*l);
      LuListRedisplayUsers(l->item);
    }
  LuListFlagsUpdate();
}

void LuListFlagsUpdate() {
  ListStore& s = listStore();
  bool redraw = false;
  // Additions come before removals, so a list queued in both ends with its flag removed.
  if (!s.refilled_with_values.empty()) redraw |= LuAppFlagAdd(s.refilled_with_values);
  if (!s.refilled_empty.empty()) redraw |= LuAppFlagRemove(s.refilled_empty);
  // Emptied before the redraw hook runs, so a call back into this function finds nothing to apply
  // twice.
  s.refilled_with_values.clear();
  s.refilled_empty.clear();
  if (redraw && s.hooks.redisplay_menu) s.hooks.redisplay_menu();
}

void LuListNoteFlagNames(const LuTextVec& names) {
  ListStore& s = listStore();
  for (const LuText& n : names)
    if (n && !holds_exact(s.flag_names, n)) s.flag_names.push_back(n);
}

const LuTextVec& LuListNotedFlagNames() { return listStore().flag_names; }

}  // namespace ui
