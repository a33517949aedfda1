#pragma once
// Moving one dialog item of the Set menu to or from one setting of the
// dictionary. "Upd" routines fill an item from its setting, "Acc" routines
// store an accepted item. Every routine returns its status in STATUS:
//   -1 the dialog has no item of that identifier; nothing is done
//    0 done
//    1 the exchange reported the failure of the operation itself
//    2 any other exchange error, a setting that is missing (reported by the
//      dictionary; nothing is stored) or a text too long for its setting
//    3 an alternative: the stored code is outside the list (update), the
//      item's text is none of the alternatives (accept)
// A setting missing behind an update is reported by the dictionary and
// nothing is put into the item: the status is then 0, the item keeps what
// it showed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"

namespace app {

using SetAlternatives = std::span<const std::string_view>;

void DAUPIC(std::string_view ident, std::string_view key, int32_t& status);
void DAACIC(std::string_view ident, std::string_view key, int32_t& value, int32_t& status);
void DAUPRC(std::string_view ident, std::string_view key, int32_t& status);
void DAACRC(std::string_view ident, std::string_view key, float& value, int32_t& status);
void DAUPDC(std::string_view ident, std::string_view key, int32_t& status);
void DAACDC(std::string_view ident, std::string_view key, double& value, int32_t& status);
// Texts: the update puts the setting's 80 characters; the accept reads into
// BUFFER (its size the width read) and refuses, with a message, a text
// longer than the 80 characters of the setting: it is never cut.
void DAUPTC(std::string_view ident, std::string_view key, int32_t& status);
void DAACTC(std::string_view ident, std::string_view key, std::string& buffer, int32_t& status);
// Toggles: the setting 1 is true, any other value false.
void DAUPLG(std::string_view ident, std::string_view key, int32_t& status);
void DAACLG(std::string_view ident, std::string_view key, bool& flag, int32_t& status);
// Alternatives: the stored code is the position minus SHIFT. DAPALT puts
// the alternative WIDTH characters wide; DAGALT reads the item's text
// whole and gives the position found (0 or less: none) in POSITION.
void DAPALT(std::string_view ident, std::string_view key, int32_t shift, SetAlternatives alts, int32_t& status,
            int32_t width);
void DAGALT(std::string_view ident, std::string_view key, int32_t shift, SetAlternatives alts, int32_t& position,
            int32_t& status);

// The position of TEXT among the alternatives (case-independent,
// abbreviations allowed, an exact match preferred); 0 or less for none.
int32_t set_alternative_position(std::string_view text, SetAlternatives alts);

// One dialog item bound to one setting.
enum class SetItemKind { Integer, Real, Double, DoubleAndReal, Text, Toggle, Alternative };
struct SetBinding {
  std::string_view ident, key;
  SetItemKind kind;
  SetAlternatives alts = {};
  int32_t shift = 0;
  int32_t width = 20;  // of the alternatives put; of the text read
};
// The update and the accept of one binding, with the transfer status; the
// accept of an alternative gives the position read in POSITION.
int32_t set_update(const SetBinding& b);
int32_t set_accept(const SetBinding& b, int32_t& position);
// Runs the bindings in order; the first positive status ends the run with
// status 1 (the dialog stays open) and false.
bool set_update_all(std::span<const SetBinding> bindings, int32_t& status);
bool set_accept_all(std::span<const SetBinding> bindings, int32_t& status);

// A dialog routine's illegal-action message; the routine then returns 1.
void set_illegal_action(std::string_view routine, std::string_view action, int32_t& status);

// A dialog routine's dispatch: status 0, then the handler of the row of
// ACTION in TABLE (rows in table order); an action the table lacks gets the
// routine's illegal-action message.
using SetRowHandler = void (*)(int32_t& status);
void set_dispatch(const ui::LuCbkTable& table, std::string_view action, std::span<const SetRowHandler> rows,
                  int32_t& status);

// The action text without trailing blanks.
std::string set_action_text(std::string_view action);

}  // namespace app
