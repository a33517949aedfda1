#pragma once
// Test support of the frame library: the interface layer's base services
// pointed at the message library, as the program installs them, so that
// the value exchange reports a missing field through the status word.

#include "base/msg/messag.h"
#include "ui/core/basehooks.h"

namespace framecheck::testing_support {

inline void install_message_hooks() {
  ui::BaseServiceHooks h;
  h.message_line = [](std::string_view t) { base::MSGPUT(t); };
  h.message_append = [](int32_t nblank, std::string_view t) { base::MSGATX(nblank, t); };
  h.status_get = [](int32_t& istat, int32_t& isev) { base::MSGSTG(istat, isev); };
  h.status_clear = [] { base::MSGSTS(" ", " ", 0, base::kStatusOk); };
  ui::set_base_service_hooks(h);
}

}  // namespace framecheck::testing_support
