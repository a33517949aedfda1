#pragma once
// Test support of the frame library: the interface layer's base services
// pointed at the message library, as the program installs them, so that
// the value exchange reports a missing field through the status word.

#include "base/msg/message.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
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

// The run table as the frame routines read it.
inline constexpr respdata::FieldDef kRunFields[] = {
    {"RUN.NAM", tabledb::JCKEY, 0, 8, "Run name"},      {"RUN.TXT", tabledb::JCVAF, 0, 72, "Run text"},
    {"RUN.COD", tabledb::JCVAF, 0, 16, "Code"},         {"RUN.TYP", tabledb::JCVAF, 0, 16, "Check kind"},
    {"RUN.LSN", tabledb::JCVAF, 0, 16, "Load set"},     {"RUN.STR", tabledb::JRVAR, 0, 0, "Stress value"},
    {"RUN.KEY", tabledb::JIVAR, 0, 0, "Run key"},       {"RUN.MEM", tabledb::JIARD, 0, 0, "Checked objects"},
    {"RUN.RES", tabledb::JIARD, 0, 0, "Result records"}, {"RUN.LCS", tabledb::JIARD, 0, 0, "Load cases"},
};
inline void define_run_table() { respdata::define_table({"RUN", "Runs", kRunFields}); }

}  // namespace framecheck::testing_support
