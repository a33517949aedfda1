#include "ui/help/help.h"

#include <unistd.h>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/help/debug.h"
#include "ui/menu/cbktable.h"
#include "ui/menu/protocol.h"

namespace ui {

namespace {

struct HelpState {
  std::optional<std::string> file;
  LuMenuItem* debug_menu = nullptr;
};

HelpState& helpState() {
  static HelpState h;
  return h;
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

const char* const kHeader[] = {"Off", "Error", "All"};
const char* const kBuffer[] = {"Off", "From Lumbra", "To Lumbra", "All"};

int32_t index_of(const LuText& text, const char* const* names, int32_t count, int32_t otherwise) {
  if (!text) return otherwise;
  for (int32_t i = 0; i < count; ++i)
    if (*text == names[i]) return i;
  return otherwise;
}

}  // namespace

int32_t LuHelpFileSet(std::string_view name) {
  HelpState& h = helpState();
  if (h.file) return 2;
  const std::string n(name);
  for (const std::string& candidate : {n, "/orvel/etc/" + n, "/usr/users/orvel/etc/" + n}) {
    if (!n.empty() && exists(candidate)) {
      h.file = candidate;
      return 1;
    }
  }
  return 0;
}

const std::optional<std::string>& LuHelpFile() { return helpState().file; }

void LuDebugMenuFind(LuMenuItem* menubar) {
  HelpState& h = helpState();
  h.debug_menu = nullptr;
  if (!menubar) return;
  for (LuMenuItem* c = menubar->first_child; c; c = c->next) {
    const LuText label = LuItemLabel(c);
    if (label && LuStrEqualNoCase(*label, "Debug")) {
      if (c->type == LuItemType::PullDown) h.debug_menu = c;
      return;
    }
  }
}

LuMenuItem* LuDebugMenu() { return helpState().debug_menu; }

const LuCbkTable& LuDebugVisTable() {
  static const LuCbkTable t{"LuDebugVisCbk", {{"Dbg+Vis+Acc", {}}, {"Dbg+Hid+Acc", {}}}};
  return t;
}

const LuCbkTable& LuDebugCbkTable() {
  static const LuCbkTable t{"LuDebugCbkCbk",
                            {{"Dbg+Cbk+Upd", {}}, {"Dbg+Cbk+Acc", {"Header", "XSPr", "Buffer"}}}};
  return t;
}

void LuDebugVisCbk(std::optional<std::string>& action, int32_t& status) {
  LuMenuItem* menu = helpState().debug_menu;
  status = 1;
  if (!menu || !action) return;
  const int32_t row = LuCbkTableIndex(LuDebugVisTable(), *action);
  if (row < 0) return;
  const int32_t hidden = row == 0 ? 0 : 1;  // "Dbg+Vis+Acc" shows, "Dbg+Hid+Acc" hides
  status = 0;
  if (menu->hidden == hidden) return;
  menu->hidden = hidden;
  if (menu->parent && menu->parent->ops.redisplay_list) menu->parent->ops.redisplay_list(menu->parent);
}

void LuDebugCbkCbk(std::optional<std::string>& action, int32_t& status) {
  DebugSwitches& d = debugSwitches();
  status = 0;
  const int32_t row = action ? LuCbkTableIndex(LuDebugCbkTable(), *action) : -1;
  if (row == 0) {
    LuBufEnsure();
    // The dialog shows the values of the keys that its accept reads.
    const std::vector<std::string>& keys = LuDebugCbkTable().actions[1].reads;
    struct Put {
      const std::string& key;
      const char* value;
      const char* failure;
    } puts[] = {
        {keys[0], kHeader[d.header], "Cannot set default Header value\n"},
        {keys[1], kHeader[d.xspr], "Cannot set default XS print switch\n"},
        {keys[2], kBuffer[d.buffer], "Cannot set default data buffer dump switch\n"},
    };
    for (const Put& p : puts) {
      LuUndefClear(p.key);
      BfPutTxt(p.key, p.value);
      if (LuBufStatus() != 0) {
        LuMsgAdd(p.failure);
        LuMsgFlush(kClassWarning, kOwnerBox);
      }
    }
    return;
  }
  if (row == 1) {
    LuBufEnsure();
    // The keys are those the table names for this action text, in order.
    const std::vector<std::string>& keys = LuDebugCbkTable().actions[1].reads;
    struct Get {
      const std::string& key;
      int32_t* value;
      const char* const* names;
      int32_t count;
      bool keep_unknown;
      const char* announce;
      const char* failure;
    } gets[] = {
        {keys[0], &d.header, kHeader, 3, true, "Setting Callback Header Debug option to: ",
         "Cannot get Header value\n"},
        {keys[1], &d.xspr, kHeader, 3, false, "Setting XS print switch to: ",
         "Cannot get XS print switch\n"},
        {keys[2], &d.buffer, kBuffer, 4, false, "Setting data buffer dump switch to: ",
         "Cannot get data buffer dump switch\n"},
    };
    for (const Get& g : gets) {
      const LuText text = BfGetTxt(g.key);
      if (LuBufStatus() != 0 || !text) {
        LuMsgAdd(g.failure);
        LuMsgFlush(kClassError, kOwnerBox);
        continue;
      }
      const int32_t v = index_of(text, g.names, g.count, g.keep_unknown ? *g.value : 0);
      if (v != *g.value) {
        *g.value = v;
        LuMsgAdd(std::string(g.announce) + *text + "\n");
        LuMsgFlush(kClassInformation, kOwnerBox);
      }
    }
    return;
  }
  LuMsgAdd("LuDebugCbkCbk called with ");
  LuMsgAdd("illegal Action: ");
  LuMsgAdd(action ? *action + "\n" : std::string("NULL Action text\n"));
  LuMsgFlush(kClassError, kOwnerBox);
  status = 1;
}

}  // namespace ui
