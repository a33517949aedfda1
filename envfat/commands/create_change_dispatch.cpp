// EFCCRE: the CREATE and CHANGE commands of the environment data, routed to
// their handlers by the three characters after "Cre+" or "Cha+".

#include "envfat/commands/command_support.h"

#include <string_view>
#include <utility>

namespace envfat {

namespace {
const cmd::Route kRoutes[] = {
    {"EqD", &EFCEQD, &EFCEQD_table}, {"EqS", &EFCEQS, &EFCEQS_table}, {"WSF", &EFCWSF, &EFCWSF_table},
    {"WSt", &EFCWST, &EFCWST_table}, {"SNC", &EFCSNC, &EFCSNC_table},
};
}  // namespace

const ui::LuCbkTable& EFCCRE_table() {
  static const ui::LuCbkTable t = cmd::routed_table("EFCCRE", kRoutes);
  return t;
}

namespace {

// The kind of each routed object, as the refusal of a new name says it.
constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
    {"EqD", "Earthquake damping function"}, {"EqS", "Earthquake spectrum"}, {"WSF", "Wave spreading function"},
    {"WSt", "Wave statistics"},             {"SNC", "SN curve"},
};

// A CREATE's name, when given (the name's own accept and the dialog's):
// one that cannot be stored and found again as typed is refused before the
// handler sees it, and the command ends.
bool refused_name(std::string_view action, int32_t& status) {
  if (!action.starts_with("Cre+") || !action.ends_with("+Acc") || action.size() < 7) return false;
  for (const auto& [code, what] : kKinds)
    if (action.substr(4, 3) == code) return cmd::refused_new_name(what, status);
  return false;
}

}  // namespace

void EFCCRE(std::string& text, int32_t& status) {
  status = 0;
  if (refused_name(cmd::trim(text), status)) return;
  cmd::routed_call("EFCCRE", kRoutes, text, status);
}

}  // namespace envfat
