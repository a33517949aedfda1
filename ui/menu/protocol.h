#pragma once
// The exchange buffer "Lumbra" through which the interface layer and the
// callbacks pass every value, with the conventions around its keys: the
// undefined marker of a key, the status of the last buffer operation, and
// the requests to set or clear application states and flags.
//
// menu/ holds the item tree, the callback tables and their dispatch, and
// this protocol; it uses the rest of ui/ and platform/sys.

#include <cstdint>
#include <functional>
#include <vector>
#include <string>
#include <string_view>

#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {

inline constexpr std::string_view kExchangeBuffer = "Lumbra";
inline constexpr std::string_view kUndefinedPrefix = "LuUndefined_";
inline constexpr std::string_view kValidatePrefix = "LuValidate_";

// Makes "Lumbra" current (made when missing; "DEFAULT" is made on the first
// call too) and resets the status word.
void LuBufEnsure();

// The status of the last buffer operation: 0, 1 (no data under the key),
// -2, -3, -4, -5, -99 as they are, -90 for any other failure. The message
// lines the operation left are then shown or dropped by the exchange print
// switch: lines of severity 0, and those of status -1, only at All;
// warnings at Error or All; errors always.
int32_t LuBufStatus();

// The undefined marker of a key: put (and the value deleted), cleared.
void LuAiSetUndefined(std::string_view key);
void LuUndefClear(std::string_view key);
// The keys that a get of a callback found without a value (status 1), each
// once in the order read, kept until taken: after a refused accept the
// front end names the shown items among them.
void LuNoteUndefinedRead(std::string_view key);
std::vector<std::string> LuUndefinedReadsTake();
// The key of the value that a callback refused (the last one noted), kept
// until taken: after a refused accept the front end puts the focus on its
// item, its text selected for the correction. Empty when none was noted.
void LuNoteRefusedKey(std::string_view key);
std::string LuRefusedKeyTake();
// Deletes the key's entry and, when the status is then 0, its marker.
void LuBufDelete(std::string_view key);
// 1 when the buffer holds a value (or else a marker) of at least one
// element under the key.
int32_t LuBufKeyDefined(std::string_view key);
// The key's type name, "UND" when only the marker is there, else absent.
LuText LuBufKeyType(std::string_view key);

// Requests for after the callback: the name is added to its own request
// vector (once) and removed from the opposite one, so the last request for
// a name wins. A blank name is ignored.
void LuSetAppStateReq(std::string_view name);
void LuClrAppStateReq(std::string_view name);
void LuSetAppFlagReq(std::string_view name);
void LuClrAppFlagReq(std::string_view name);

// Typed puts: the key's undefined marker is deleted first; each gives
// LuBufStatus. A flag is stored as INT 1 or 0.
int32_t LuAiPutInt(std::string_view key, int32_t value);
int32_t LuAiPutLog(std::string_view key, bool value);
int32_t LuAiPutRea(std::string_view key, float value);
int32_t LuAiPutDbl(std::string_view key, double value);
int32_t LuAiPutTxt(std::string_view key, LuTextArg value);
int32_t LuAiPutIvc(std::string_view key, const std::vector<int32_t>& values);
int32_t LuAiPutRvc(std::string_view key, const std::vector<float>& values);
int32_t LuAiPutDvc(std::string_view key, const std::vector<double>& values);
int32_t LuAiPutTvc(std::string_view key, const LuTextVec& values);
// Typed gets of vectors; `count` gets the number fetched.
int32_t LuAiGetIvc(std::string_view key, std::vector<int32_t>& values, int32_t& count);
int32_t LuAiGetTvc(std::string_view key, LuTextVec& texts, int32_t& count);

// Validation values under "LuValidate_" + key: -1 valid (shown and
// enabled), 0 invalid (hidden), another value shown but disabled. Get: the
// INT under the validation key when defined, else -1 when the key itself
// is defined (value or marker), else 0.
int32_t LuValidatePut(std::string_view key, int32_t value);
int32_t LuValidateGet(std::string_view key);
int32_t AIVALF(std::string_view key, int32_t flag, int32_t& status);

// The requests a callback left, held from one after-step to the next
// before-step (which drops them). JnlOverwrite stays in force across calls.
struct LuCbkRequests {
  LuText next_callback;
  LuText next_action;
  LuText open_dialog;
  LuTextVec update_dialog;
  LuText main_title;
  LuText jnl_filename;
  LuText jnl_text_replace;
  int32_t jnl_overwrite = 0;
  // The Selection's list and choice marks, for its List action.
  LuTextVec show_these;
  std::vector<int32_t> show_select;
  // A line-mode help request: the alternatives and their value type.
  bool help_pending = false;
  LuTextVec help_list;
  int32_t help_value_type = 0;
  // Pick hits of the last pick.
  LuTextVec pick_hit_value, pick_hit_desc;
};
const LuCbkRequests& LuCbkPendingRequests();

// The chain and dialog requests, taken out of the pending requests at once
// (all of them, before anything else can run a before-step).
struct LuCbkTaken {
  LuText next_callback;
  LuText next_action;
  LuText open_dialog;
  LuTextVec update_dialog;
};
LuCbkTaken LuCbkTakeRequests();

// A line-mode help list for the next before-step, and its removal.
void LuCbkSetHelpList(const LuTextVec& alternatives, int32_t value_type);
void LuCbkDropHelpList();

// What the steps need from outside the module: the menu redraw after a
// state or flag that an item tests changed, the main-window title, the
// first-action mark of a Selection, and the journal text flag of the
// dispatch. Absent functions do nothing (the mark answers 1).
struct LuProtocolHooks {
  std::function<void()> redisplay_menu;
  std::function<void(const std::string&)> main_title;
  std::function<bool(const LuMenuItem* selection)> selection_fresh;
  std::function<void(bool replaced)> journal_replaced;
};
void set_protocol_hooks(LuProtocolHooks hooks);

// The reserved keys around a callback of `item`: put or deleted before it,
// read after it (each only when defined), in their fixed order.
void LuCbkBefore(LuMenuItem* item);
void LuCbkAfter(LuMenuItem* item);

// Computational entries (fixed-width texts, trailing blanks cut).
void AIUNDF(std::string_view key, int32_t& status);
int32_t AINTRY(int32_t value);
void AISELB();
// TEXT (blank-filled) gets the key's type name or "UND"; returns the number
// of characters written.
int32_t LuBufKeyTypeF(std::string_view key, std::string& text);
void LuUndefClearF(std::string_view key);
void LuSetAppFlagF(std::string_view name);
void LuClrAppFlagF(std::string_view name);
void LuSetAppStateF(std::string_view name);
void LuClrAppStateF(std::string_view name);

}  // namespace ui
