#pragma once
// The stress-block commands: the fatigue check type and deterministic
// method (KDCLCOM), long-term distributions (KDLTDCreate), the module's
// default parameters (KDSBMDefPar) and the assignment of distributions to
// the fatigue loads of an external load with its print (KDLTDAssign).
// Each returns status 0 done, 1 error.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace app {

void KDCLCOM(std::string& action, int32_t& status);
void KDLTDCreate(std::string& action, int32_t& status);
void KDSBMDefPar(std::string& action, int32_t& status);
void KDLTDAssign(std::string& action, int32_t& status);

const ui::LuCbkTable& KDCLCOM_table();
const ui::LuCbkTable& KDLTDCreate_table();
const ui::LuCbkTable& KDSBMDefPar_table();
const ui::LuCbkTable& KDLTDAssign_table();

}  // namespace app
