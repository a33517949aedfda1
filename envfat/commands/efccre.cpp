// EFCCRE: the CREATE and CHANGE commands of the environment data, routed to
// their handlers by the three characters after "Cre+" or "Cha+".

#include "envfat/commands/cmdsupport.h"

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

void EFCCRE(std::string& text, int32_t& status) { cmd::routed_call("EFCCRE", kRoutes, text, status); }

}  // namespace envfat
