// ASSIGN of earthquake data to the global directions (EFAEQD, EFAEQS) and of
// the probability of a wave direction (EFAWDP). Named functions must exist
// with the right type and a probability must lie in [0, 1], whether the
// values come from the dialog or from a command file.

#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

using cmd::trim;

// The EQD row of DIRECTION, made when MAKE and absent (0 when it cannot be).
int32_t eqd_row(std::string_view direction, bool make) {
  const int32_t tab = table_id("EQD"), nam = field_id("EQD.NAM");
  int32_t rec = find_row(tab, nam, direction);
  if (rec != 0 || !make) return rec;
  int32_t ierr = 0;
  tabledb::DSRECN(tab, rec, ierr);
  if (ierr != 0 || rec <= 0) return 0;
  put_text(tab, rec, nam, direction, 8);
  put_text(tab, rec, field_id("EQD.DMP"), "UNDEFINE", 8);
  put_text(tab, rec, field_id("EQD.SPC"), "UNDEFINE", 8);
  float one = 1.f;
  tabledb::DSXR(tabledb::JPUT, tab, rec, field_id("EQD.SCL"), one);
  return rec;
}

// The table of earthquake assignments is kept only in databases that define it.
bool eqd_defined(int32_t& status) {
  if (table_id("EQD") != 0 && field_id("EQD.NAM") != 0 && field_id("EQD.DMP") != 0 && field_id("EQD.SPC") != 0 &&
      field_id("EQD.SCL") != 0)
    return true;
  cmd::message({"This model database holds no table of earthquake data (EQD).",
                "Earthquake data cannot be assigned."},
               2);
  status = 1;
  return false;
}

// True when a function NAME of TYPE exists; else reported.
bool function_exists(std::string_view name, std::string_view type, std::string_view what, int32_t& status) {
  if (EFEXIS("FUN.NAM", type, name) != 0) return true;
  cmd::message({what, trim(name), "does not exist. Nothing is assigned."}, 2);
  status = 1;
  return false;
}

void assign_damping(int32_t& status) {
  std::string dir, name;
  if (!cmd::get_alt("GloDir", 8, dir, status) || !cmd::get_text("DmpNam", 8, name, status)) return;
  if (!eqd_defined(status) || !function_exists(name, "EQU-DMP", "Earthquake damping function", status)) return;
  const int32_t rec = eqd_row(dir, true);
  if (rec == 0) {
    status = 1;
    return;
  }
  put_text(table_id("EQD"), rec, field_id("EQD.DMP"), name, 8);
}

void show_scale(int32_t& status) {
  std::string dir;
  if (!cmd::get_alt("GloDir", 8, dir, status)) return;
  float scale = 1.f;
  if (table_id("EQD") != 0) {
    const int32_t rec = eqd_row(dir, false);
    if (rec != 0) tabledb::DSXR(tabledb::JGET, table_id("EQD"), rec, field_id("EQD.SCL"), scale);
  }
  cmd::put_real("Scale", scale, status);
}

void assign_spectrum(int32_t& status) {
  std::string dir, name;
  float scale = 0.f;
  if (!cmd::get_alt("GloDir", 8, dir, status) || !cmd::get_text("SpcNam", 8, name, status) ||
      !cmd::get_real("Scale", scale, status))
    return;
  if (!eqd_defined(status) || !function_exists(name, "EQU-SPC", "Earthquake spectrum", status)) return;
  const int32_t rec = eqd_row(dir, true);
  if (rec == 0) {
    status = 1;
    return;
  }
  put_text(table_id("EQD"), rec, field_id("EQD.SPC"), name, 8);
  tabledb::DSXR(tabledb::JPUT, table_id("EQD"), rec, field_id("EQD.SCL"), scale);
}

// The FWD row of the direction in "WavDir", 0 when none matches.
int32_t wave_direction_row(int32_t& status) {
  float deg = 0.f;
  if (!cmd::get_real("WavDir", deg, status)) return -1;
  return cmd::keyed_row(table_id("FWD"), field_id("FWD.DIR"), direction_key(deg));
}

void probability(bool accept, int32_t& status) {
  const int32_t rec = wave_direction_row(status);
  if (rec <= 0) return;
  const int32_t tab = table_id("FWD"), prb = field_id("FWD.PRB");
  float p = 0.f;
  if (!accept) {
    tabledb::DSXR(tabledb::JGET, tab, rec, prb, p);
    cmd::put_real("Prob", p, status);
    return;
  }
  if (!cmd::get_real("Prob", p, status)) return;
  if (!(p >= 0.f && p <= 1.f)) {
    base::MSGPUT("The probability $$$$$$G$$$ is outside 0 to 1.");
    base::MSGFRE(p);
    base::MSGPUT("The probability of the wave direction is not changed.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  tabledb::DSXR(tabledb::JPUT, tab, rec, prb, p);
}

}  // namespace

const HandlerTable& EFAEQD_table() {
  static const HandlerTable t{"EFAEQD", {{"Ass+EqD+Nam+Fil"}, {"Ass+EqD+Acc", {"GloDir", "DmpNam"}}}};
  return t;
}
const HandlerTable& EFAEQS_table() {
  static const HandlerTable t{"EFAEQS",
                              {{"Ass+EqS+Nam+Fil"}, {"Ass+EqS+Nam+Upd", {"GloDir"}},
                               {"Ass+EqS+Acc", {"GloDir", "SpcNam", "Scale"}}}};
  return t;
}
const HandlerTable& EFAWDP_table() {
  static const HandlerTable t{"EFAWDP",
                              {{"Ass+WDP+Dir+Fil"}, {"Ass+WDP+Dir+Upd", {"WavDir"}},
                               {"Ass+WDP+Acc", {"WavDir", "Prob"}}}};
  return t;
}

void EFAEQD(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAEQD_table(), action)) {
    case 0: cmd::put_texts("DmpNam", cmd::names("FUN.NAM", "EQU-DMP", 8), status); break;
    case 1: assign_damping(status); break;
    default: cmd::illegal("EFAEQD", action, status);
  }
}

void EFAEQS(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAEQS_table(), action)) {
    case 0: cmd::put_texts("SpcNam", cmd::names("FUN.NAM", "EQU-SPC", 8), status); break;
    case 1: show_scale(status); break;
    case 2: assign_spectrum(status); break;
    default: cmd::illegal("EFAEQS", action, status);
  }
}

void EFAWDP(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAWDP_table(), action)) {
    case 0: {
      std::vector<float> a(1000, 0.f);
      int32_t n = 0, st = 0;
      EFWDAN(1000, n, a, st);
      a.resize(static_cast<std::size_t>(std::clamp(n, 0, 1000)));
      // The wave directions come with the model: before the first transfer
      // the list is empty, and the user is told where they come from.
      if (a.empty()) {
        base::MSGPUT("No wave direction yet: use FILE OPEN and FILE TRANSFER first.");
        base::MSGUSE(2);
      }
      cmd::put_reals("WavDir", a, status);
      break;
    }
    case 1: probability(false, status); break;
    case 2: probability(true, status); break;
    default: cmd::illegal("EFAWDP", action, status);
  }
}

}  // namespace envfat
