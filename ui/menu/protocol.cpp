#include "ui/menu/protocol.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/help/debug.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"

namespace ui {

namespace {

struct ExchangeProtocol {
  bool ensured = false;
  LuCbkRequests requests;
  LuProtocolHooks hooks;
};

ExchangeProtocol& exchangeProtocol() {
  static ExchangeProtocol p;
  return p;
}

std::string marker(std::string_view key) { return std::string(kUndefinedPrefix) + std::string(key); }

// The request vector `own` gets the name, `opposite` loses it.
void request(std::string_view own, std::string_view opposite, std::string_view name) {
  if (trimmed_length(name) == 0 || LuStrIsBlank(name)) return;
  LuBufEnsure();
  LuTextVec names;
  int32_t n = 0;
  if (LuBufKeyDefined(own)) BfGetTvc(own, 0, 0, n, names);
  if (std::none_of(names.begin(), names.end(), [&](const LuText& t) { return t && *t == name; })) {
    names.emplace_back(std::string(name));
    LuUndefClear(own);
    BfPutTvc(own, static_cast<int32_t>(names.size()), names);
  }
  if (!LuBufKeyDefined(opposite)) return;
  LuTextVec other;
  BfGetTvc(opposite, 0, 0, n, other);
  const auto it = std::find_if(other.begin(), other.end(), [&](const LuText& t) { return t && *t == name; });
  if (it == other.end()) return;
  other.erase(it);
  if (other.empty())
    LuBufDelete(opposite);
  else
    BfPutTvc(opposite, static_cast<int32_t>(other.size()), other);
}

bool parent_is_selection(const LuMenuItem* item) {
  return item && item->parent && item->parent->type == LuItemType::Selection;
}

// The TVC under the key when it is defined; absent when it is not or the
// read fails.
std::optional<LuTextVec> read_tvc(std::string_view key) {
  if (!LuBufKeyDefined(key)) return std::nullopt;
  LuTextVec v;
  int32_t n = 0;
  if (LuAiGetTvc(key, v, n) != 0) return std::nullopt;
  return v;
}

LuText read_txt(std::string_view key) {
  if (!LuBufKeyDefined(key) || !BfFindEntry(key)) return std::nullopt;
  LuText t = BfGetTxt(key);
  if (LuBufStatus() != 0) return std::nullopt;
  return t;
}

template <typename F>
int32_t put(std::string_view key, F&& f) {
  LuBufEnsure();
  LuUndefClear(key);
  f();
  return LuBufStatus();
}

}  // namespace

void LuBufEnsure() {
  ExchangeProtocol& p = exchangeProtocol();
  if (!p.ensured) {
    if (!BfFindBuffer("DEFAULT")) BfAppendBuffer("DEFAULT");
    p.ensured = true;
  }
  BfSelectBuffer(kExchangeBuffer);
  if (base_service_hooks().status_clear) base_service_hooks().status_clear();
}

int32_t LuBufStatus() {
  const BaseServiceHooks& h = base_service_hooks();
  int32_t istat = 0, isev = 0;
  if (h.status_get) h.status_get(istat, isev);
  int32_t result = -90;
  switch (istat) {
    case 0: result = 0; break;
    case -1: result = 1; break;
    case -2: case -3: case -4: case -5: case -99: result = istat; break;
    default: break;
  }
  const int32_t level = debugSwitches().xspr;
  bool show = false;
  if (istat == -1 || isev <= 0)
    show = level >= 2;
  else if (isev == 1)
    show = level >= 1;
  else
    show = true;
  if (h.status_emit) h.status_emit(show ? 9 : -1);
  return result;
}

void LuAiSetUndefined(std::string_view key) {
  LuBufEnsure();
  BfPutInt(marker(key), 0);
  if (BfEntry* e = BfFindEntry(key)) BfDeleteEntry(e);
}

namespace {
std::vector<std::string>& undefined_reads() {
  static std::vector<std::string> keys;
  return keys;
}
}  // namespace

void LuNoteUndefinedRead(std::string_view key) {
  std::string k(key);
  k.erase(k.find_last_not_of(" \0") + 1);
  std::vector<std::string>& keys = undefined_reads();
  if (!k.empty() && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
}

std::vector<std::string> LuUndefinedReadsTake() { return std::exchange(undefined_reads(), {}); }

namespace {
std::string& refused_key() {
  static std::string key;
  return key;
}
}  // namespace

void LuNoteRefusedKey(std::string_view key) {
  std::string k(key);
  k.erase(k.find_last_not_of(" \0") + 1);
  refused_key() = k;
}

std::string LuRefusedKeyTake() { return std::exchange(refused_key(), {}); }

void LuUndefClear(std::string_view key) {
  if (BfEntry* e = BfFindEntry(marker(key))) BfDeleteEntry(e);
}

void LuBufDelete(std::string_view key) {
  LuBufEnsure();
  if (BfEntry* e = BfFindEntry(key)) BfDeleteEntry(e);
  if (LuBufStatus() == 0) LuUndefClear(key);
}

int32_t LuBufKeyDefined(std::string_view key) {
  if (BfEntryCount(key) > 0) return 1;
  return BfEntryCount(marker(key)) > 0 ? 1 : 0;
}

LuText LuBufKeyType(std::string_view key) {
  if (LuText t = BfKeyTypeName(key)) return t;
  if (BfFindEntry(marker(key))) return std::string("UND");
  return std::nullopt;
}

void LuSetAppStateReq(std::string_view name) { request("SetAppState", "ClrAppState", name); }
void LuClrAppStateReq(std::string_view name) { request("ClrAppState", "SetAppState", name); }
void LuSetAppFlagReq(std::string_view name) { request("SetAppFlag", "ClrAppFlag", name); }
void LuClrAppFlagReq(std::string_view name) { request("ClrAppFlag", "SetAppFlag", name); }

int32_t LuAiPutInt(std::string_view key, int32_t value) {
  return put(key, [&] { BfPutInt(key, value); });
}
int32_t LuAiPutLog(std::string_view key, bool value) { return LuAiPutInt(key, value ? 1 : 0); }
int32_t LuAiPutRea(std::string_view key, float value) {
  return put(key, [&] { BfPutRea(key, value); });
}
int32_t LuAiPutDbl(std::string_view key, double value) {
  return put(key, [&] { BfPutDbl(key, value); });
}
int32_t LuAiPutTxt(std::string_view key, LuTextArg value) {
  return put(key, [&] { BfPutTxt(key, value); });
}
int32_t LuAiPutIvc(std::string_view key, const std::vector<int32_t>& v) {
  return put(key, [&] { BfPutIvc(key, static_cast<int32_t>(v.size()), v); });
}
int32_t LuAiPutRvc(std::string_view key, const std::vector<float>& v) {
  return put(key, [&] { BfPutRvc(key, static_cast<int32_t>(v.size()), v); });
}
int32_t LuAiPutDvc(std::string_view key, const std::vector<double>& v) {
  return put(key, [&] { BfPutDvc(key, static_cast<int32_t>(v.size()), v); });
}
int32_t LuAiPutTvc(std::string_view key, const LuTextVec& v) {
  return put(key, [&] { BfPutTvc(key, static_cast<int32_t>(v.size()), v); });
}

int32_t LuAiGetIvc(std::string_view key, std::vector<int32_t>& values, int32_t& count) {
  LuBufEnsure();
  values.clear();
  count = 0;
  BfGetIvc(key, 0, 0, count, values);
  return LuBufStatus();
}

int32_t LuAiGetTvc(std::string_view key, LuTextVec& texts, int32_t& count) {
  LuBufEnsure();
  texts.clear();
  count = 0;
  BfGetTvc(key, 0, 0, count, texts);
  return LuBufStatus();
}

int32_t LuValidatePut(std::string_view key, int32_t value) {
  return LuAiPutInt(std::string(kValidatePrefix) + std::string(key), value);
}

int32_t LuValidateGet(std::string_view key) {
  LuBufEnsure();
  const std::string vkey = std::string(kValidatePrefix) + std::string(key);
  if (LuBufKeyDefined(vkey) && BfFindEntry(vkey)) return BfGetInt(vkey);
  return LuBufKeyDefined(key) ? -1 : 0;
}

int32_t AIVALF(std::string_view key, int32_t flag, int32_t& status) {
  LuValidatePut(trimmed(key), flag);
  status = LuBufStatus();
  return status;
}

const LuCbkRequests& LuCbkPendingRequests() { return exchangeProtocol().requests; }

LuCbkTaken LuCbkTakeRequests() {
  LuCbkRequests& r = exchangeProtocol().requests;
  LuCbkTaken t{std::move(r.next_callback), std::move(r.next_action), std::move(r.open_dialog),
               std::move(r.update_dialog)};
  r.next_callback.reset();
  r.next_action.reset();
  r.open_dialog.reset();
  r.update_dialog.clear();
  return t;
}

void LuCbkSetHelpList(const LuTextVec& alternatives, int32_t value_type) {
  LuCbkRequests& r = exchangeProtocol().requests;
  r.help_pending = true;
  r.help_list = alternatives;
  r.help_value_type = value_type;
}

void LuCbkDropHelpList() {
  LuCbkRequests& r = exchangeProtocol().requests;
  r.help_pending = false;
  r.help_list.clear();
}

void set_protocol_hooks(LuProtocolHooks hooks) { exchangeProtocol().hooks = std::move(hooks); }

void LuCbkBefore(LuMenuItem* item) {
  ExchangeProtocol& p = exchangeProtocol();
  LuCbkRequests& r = p.requests;
  LuBufEnsure();
  const LuMenuTree& tree = menuTree();
  const auto current = [](std::string_view key, const LuTextVec& names) {
    if (names.empty())
      LuBufDelete(key);
    else
      LuAiPutTvc(key, names);
  };
  current("CurAppState", tree.app_states);
  LuBufDelete("SetAppState");
  LuBufDelete("ClrAppState");
  current("CurAppFlag", tree.app_flags);
  if (r.help_pending)
    LuAiPutVecFromText(r.help_value_type, static_cast<int32_t>(r.help_list.size()), "HelpItemList",
                       &r.help_list);
  else
    LuBufDelete("HelpItemList");
  const bool in_selection = parent_is_selection(item);
  if (in_selection) {
    LuBufDelete("ShowThese");
    LuBufDelete("ShowSelect");
  }
  const bool fresh = in_selection && (!p.hooks.selection_fresh || p.hooks.selection_fresh(item->parent));
  LuAiPutInt("FirstSelectn", fresh ? 1 : 0);
  for (const char* key : {"NextCallback", "NextAction", "OpenDialog", "UpdateDialog", "MainTitle",
                          "JnlFilename", "JnlOverwrite", "JnlTextReplace"})
    LuBufDelete(key);
  r.next_callback.reset();
  r.next_action.reset();
  r.open_dialog.reset();
  r.update_dialog.clear();
  r.main_title.reset();
  r.jnl_filename.reset();
  r.jnl_text_replace.reset();
}

void LuCbkAfter(LuMenuItem* item) {
  ExchangeProtocol& p = exchangeProtocol();
  LuCbkRequests& r = p.requests;
  LuBufEnsure();
  bool redraw = false;
  if (auto v = read_tvc("SetAppState")) redraw |= LuAppStateAdd(*v);
  if (auto v = read_tvc("ClrAppState")) redraw |= LuAppStateRemove(*v);
  if (auto v = read_tvc("SetAppFlag")) redraw |= LuAppFlagAdd(*v);
  if (auto v = read_tvc("ClrAppFlag")) redraw |= LuAppFlagRemove(*v);
  if (redraw && p.hooks.redisplay_menu) p.hooks.redisplay_menu();
  if (parent_is_selection(item)) {
    r.show_these.clear();
    r.show_select.clear();
    std::optional<LuTextVec> these = read_tvc("ShowThese");
    std::vector<int32_t> select;
    int32_t n = 0;
    if (these && LuBufKeyDefined("ShowSelect") && LuAiGetIvc("ShowSelect", select, n) == 0 &&
        select.size() == these->size()) {
      r.show_these = std::move(*these);
      r.show_select = std::move(select);
    }
  }
  r.next_callback = read_txt("NextCallback");
  r.next_action = read_txt("NextAction");
  r.open_dialog = read_txt("OpenDialog");
  if (auto v = read_tvc("UpdateDialog")) r.update_dialog = std::move(*v);
  if ((r.main_title = read_txt("MainTitle")) && p.hooks.main_title) p.hooks.main_title(*r.main_title);
  r.jnl_filename = read_txt("JnlFilename");
  // The overwrite choice is read first so that the reopening uses it.
  if (LuBufKeyDefined("JnlOverwrite") && BfFindEntry("JnlOverwrite")) {
    const int32_t o = BfGetInt("JnlOverwrite");
    if (LuBufStatus() == 0) r.jnl_overwrite = o;
  }
  if (r.jnl_filename) LuJnlReopen(LuStrTrim(*r.jnl_filename).value_or(""), r.jnl_overwrite);
  r.jnl_text_replace = read_txt("JnlTextReplace");
  if (r.jnl_text_replace) {
    LuJnlAddToken("#", kJnlCommand, item);
    LuJnlAddValue(*r.jnl_text_replace, item);
    LuJnlFlush(0, 1);
  }
  if (p.hooks.journal_replaced) p.hooks.journal_replaced(r.jnl_text_replace.has_value());
}

void AIUNDF(std::string_view key, int32_t& status) {
  LuAiSetUndefined(trimmed(key));
  status = LuBufStatus();
}

int32_t AINTRY(int32_t value) {
  LuBufEnsure();
  LuUndefClear("XS New Try");
  BfPutInt("XS New Try", value);
  return LuBufStatus();
}

void AISELB() {
  LuBufEnsure();
  BfBufClear();
}

int32_t LuBufKeyTypeF(std::string_view key, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  const LuText t = LuBufKeyType(trimmed(key));
  if (!t) return 0;
  const std::size_t n = std::min(text.size(), t->size());
  std::copy_n(t->begin(), n, text.begin());
  return static_cast<int32_t>(n);
}

void LuUndefClearF(std::string_view key) { LuUndefClear(trimmed(key)); }
void LuSetAppFlagF(std::string_view name) { LuSetAppFlagReq(trimmed(name)); }
void LuClrAppFlagF(std::string_view name) { LuClrAppFlagReq(trimmed(name)); }
void LuSetAppStateF(std::string_view name) { LuSetAppStateReq(trimmed(name)); }
void LuClrAppStateF(std::string_view name) { LuClrAppStateReq(trimmed(name)); }

}  // namespace ui
