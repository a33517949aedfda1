// DELETE of the results of frame checks: the run proposed, the run deleted
// with its result records and its result-table layout.

#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/results/results.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace framecheck {

namespace {

constexpr int32_t kMaxMembers = 10000, kMaxLoadCases = 1000;

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(std::string_view(" \0", 2)) - b + 1));
}

int32_t field_of(std::string_view key, int32_t& tab) {
  int32_t fld = 0, jdyn = 0, st = 0;
  tab = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  if (st != 0) tab = 0;
  return fld;
}

constexpr respdata::FieldDef kChk[] = {{"CHK.NAM", tabledb::JCKEY, 0, 8, "Member name of the check result (JCKEY)"},
                                       {"CHK.RUN", tabledb::JIVAR, 0, 0, "RUN record of the result (JIVAR)"}};
constexpr respdata::FieldDef kPch[] = {{"PCH.NAM", tabledb::JCKEY, 0, 8, "Joint name of the punching result (JCKEY)"},
                                       {"PCH.RUN", tabledb::JIVAR, 0, 0, "RUN record of the result (JIVAR)"}};

// Deletes REC of TAB when it is a live record of that table: a stale or
// foreign address in a run's list deletes nothing.
void delete_checked(int32_t tab, int32_t rec) {
  if (tab > 0 && rec != tabledb::JNOADR && rec > 0 && tabledb::DSRECX(rec, tab)) tabledb::DERECD(tab, rec);
}

}  // namespace

void exchange_failed(std::string_view routine, int32_t st, int32_t& status) {
  base::MSGPUT(std::string(routine) + " Error from Lumbra  STATUS: $$$$$$$$");
  base::MSGFIN(st);
  base::MSGUSE(2);
  status = 1;
}

void define_check_result_tables() {
  respdata::define_table({"CHK", "Member check result table name is CHK", kChk});
  respdata::define_table({"PCH", "Punching check result table name is PCH", kPch});
  // The member model's sections and eccentricities, and the load-case
  // extremes, that the member drawing reads.
  respdata::define_section_tables();
  define_extremes_table();
}

void FCDRUN(std::string_view name, int32_t& status) {
  int32_t run_tab = 0, chk_tab = 0, pch_tab = 0, ctb_tab = 0;
  const int32_t res = field_of("RUN.RES", run_tab);
  int32_t t = 0;
  const int32_t mem = field_of("RUN.MEM", t);
  const int32_t lcs = field_of("RUN.LCS", t);
  field_of("CHK.NAM", chk_tab);
  field_of("PCH.NAM", pch_tab);
  const int32_t ctb_nam = field_of("CTB.NAM", ctb_tab);
  respdata::RunRow row;
  int32_t rec = 0;
  respdata::FCGRUN(respdata::fit(name, 8), row, rec);
  if (rec <= 0 || run_tab == 0) return;
  const std::string kind = trimmed(row.type);
  if (kind == "EARTHQUAKE") {
    base::MSGPUT(" ");
    base::MSGPUT("Delete of member $$$$$$$$$$ check results not implemented");
    base::MSGFTX(kind);
    base::MSGUSE(0);
    status = 1;
    return;
  }
  const int32_t nm = std::min(respdata::dyn_count(run_tab, rec, mem), kMaxMembers);
  const int32_t nl = std::min(respdata::dyn_count(run_tab, rec, lcs), kMaxLoadCases);
  const std::vector<int32_t> list = respdata::dyn_ints(run_tab, rec, res, 2 * kMaxMembers * kMaxLoadCases);
  auto entry = [&](int64_t k) { return k >= 0 && k < static_cast<int64_t>(list.size()) ? list[static_cast<std::size_t>(k)] : tabledb::JNOADR; };
  if (kind == "YIELD" || kind == "STABILITY" || kind == "HYDROSTATIC") {
    for (int64_t i = 1; i <= nm; ++i)
      for (int64_t j = 1; j <= nl; ++j) delete_checked(chk_tab, entry((i - 1) * nl + j - 1));
  } else if (kind == "FATIGUE") {
    for (int64_t i = 1; i <= nm; ++i) delete_checked(chk_tab, entry(i - 1));
  } else if (kind == "PUNCH") {
    for (int64_t i = 1; i <= nm; ++i)
      for (int64_t k = 1; k <= 2; ++k)
        for (int64_t j = 1; j <= nl; ++j) delete_checked(pch_tab, entry((2 * i + k - 3) * nl + j - 1));
  } else {
    // A kind whose list has no known layout: every entry of the list that
    // is a live check result is deleted with the run, none is left behind.
    for (int32_t r : list) {
      if (r <= 0) continue;
      if (chk_tab > 0 && tabledb::DSRECX(r, chk_tab))
        tabledb::DERECD(chk_tab, r);
      else if (pch_tab > 0 && tabledb::DSRECX(r, pch_tab))
        tabledb::DERECD(pch_tab, r);
    }
  }
  if (ctb_tab > 0)
    for (int32_t c = respdata::find_named(ctb_tab, ctb_nam, respdata::fit(row.name, 8), 8); c > 0;
         c = respdata::find_named(ctb_tab, ctb_nam, respdata::fit(row.name, 8), 8))
      tabledb::DERECD(ctb_tab, c);
  tabledb::DERECD(run_tab, rec);
}

const ui::LuCbkTable& FCDELU_table() {
  static const ui::LuCbkTable t{"FCDELU", {{"Del+Chk+Upd", {"RunNam"}}, {"Del+Chk+Acc", {"RunNam"}}}};
  return t;
}

void FCDELU(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmed(action);
  int32_t run_tab = 0;
  const int32_t nam = field_of("RUN.NAM", run_tab);
  int32_t st = 0;
  respdata::FCNSUP(st);
  if (st == 1) {
    status = 1;
    return;
  }
  if (act == "Del+Chk+Upd" || act == "Del+Fcf+Upd") {
    const bool fatigue_only = act == "Del+Fcf+Upd";
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      if (run_tab > 0) tabledb::DSADAD(run_tab, tabledb::JALLNX, rec);
      if (run_tab <= 0 || rec <= 0) {
        base::MSGPUT(fatigue_only ? "No Fatigue Check Results exist." : "No Code Check Results exist.");
        base::MSGUSE(1);
        status = 1;
        return;
      }
      const std::string name = respdata::get_text(run_tab, rec, nam, 8);
      respdata::RunRow row;
      int32_t found = 0;
      respdata::FCGRUN(name, row, found);
      if (fatigue_only && trimmed(row.type) != "FATIGUE") continue;
      ui::XSPTXT("RunNam", name, st);
      if (st < 0) exchange_failed("FCDELU", st, status);
      return;
    }
  }
  if (act == "Del+Ucf+Acc" || act == "Del+Fcf+Acc" || act == "Del+Chk+Acc" || act == "Del+Run+Acc") {
    std::string name(8, ' ');
    respdata::FGDTXT("RunNam", name, st);
    if (st < 0) {
      exchange_failed("FCDELU", st, status);
      return;
    }
    // Run names are found as typed, right-justified or left-justified.
    respdata::RunRow row;
    int32_t rec = 0;
    respdata::FCGRUN(name, row, rec);
    if (rec <= 0) respdata::FCGRUN(respdata::fit(trimmed(name), 8), row, rec);
    if (rec <= 0) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      base::MSGPUT("The Run Name you have given does not exist. Please try again");
      base::MSGPUT("If in doubt use command : PRINT RUN to see all existing runs");
      base::MSGPUT(" ");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    FCDRUN(row.name, status);
    return;
  }
  base::MSGPUT("Callback to S/R FCDELU is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(3);
  status = 1;
}

}  // namespace framecheck
