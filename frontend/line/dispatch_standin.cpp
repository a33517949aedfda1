// Weak forms of the dispatch entries of dispatchentry.h: the item's
// values go into the exchange buffer, its callback runs by name with its
// action text, and the values the callback left come back to the items
// that take them (AppDef). The callback dispatch replaces them.

#include "frontend/line/dispatchentry.h"
#include "frontend/line/linemode.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/menu/protocol.h"

namespace ui {

namespace {

std::string action_text(const LuMenuItem* item, std::string_view reason) {
  std::string text(reason);
  for (const LuMenuItem* a = item; a; a = a->parent)
    if (a->act_txt) text = *a->act_txt + text;
  return text;
}

LuMenuItem* dialog_of(LuMenuItem* item) {
  for (LuMenuItem* a = item; a; a = a->parent)
    if (a->type == LuItemType::DialogBox || a->type == LuItemType::AttDialogBox) return a;
  return nullptr;
}

void walk(LuMenuItem* item, bool to_buffer) {
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    if (!to_buffer) walk(c, false);
    if (!c->ident.empty()) {
      if (to_buffer && c->ops.item_to_ai) c->ops.item_to_ai(c);
      if (!to_buffer && c->app_def && c->ops.ai_to_item) c->ops.ai_to_item(c);
    }
    if (to_buffer) walk(c, true);
  }
}

int32_t call(LuMenuItem* item, const LuText& name, std::string_view reason) {
  if (!name) return 0;
  LuMenuItem* dialog = dialog_of(item);
  LuBufEnsure();
  BfBufClear();
  if (dialog) walk(dialog, true);
  int32_t status = 0;
  const LuCbkEntry* e = LuCbkFind(*name);
  if (!e) {
    LuMsgAdd("Unknown: " + *name + "(" + action_text(item, reason) + "). Not installed.\n");
    LuMsgFlush(kClassWarning, kOwnerNone);
    return 0;
  }
  LuCbkCall(e->routine, action_text(item, reason), status);
  if (status == -1) frontend::LuExit();
  if (status == 1) return 1;
  if (dialog) walk(dialog, false);
  return status;
}

}  // namespace

__attribute__((weak)) int32_t LuItemActivate(int32_t, LuMenuItem* item) {
  if (!item) return 0;
  if (item->cbk_acc) {
    const int32_t s = call(item, item->cbk_acc, "+Acc");
    if (s != 0) return s;
    if (item->exit) frontend::LuExitAfterCallback();
    return 0;
  }
  LuMenuItem* dialog = dialog_of(item);
  if (dialog && (item == dialog || item->init)) {
    const LuText upd = item->cbk_upd ? item->cbk_upd : dialog->cbk_upd;
    return call(item, upd, "+Upd");
  }
  if (!dialog && item->cbk_upd) return call(item, item->cbk_upd, "+Upd");
  return 0;
}

__attribute__((weak)) int32_t LuCbkHelp(int32_t, LuMenuItem* item) {
  if (!item || !item->cbk_hlp) return 0;
  const int32_t s = call(item, item->cbk_hlp, "+Hlp");
  return s == 1 ? 1 : 0;
}

__attribute__((weak)) int32_t LuCbkHelpList(LuTextArg text, LuMenuItem* item, int32_t,
                                            const LuTextVec& alternatives, int32_t) {
  if (!text || !item || !item->cbk_hlp) return 0;
  LuBufEnsure();
  BfBufClear();
  const LuTextVec hits = LuTtyMatchList(alternatives, nullptr, true, text);
  BfPutTvc("HelpItemList", static_cast<int32_t>(hits.size()), hits);
  return LuCbkHelp(1, item);
}

}  // namespace ui
