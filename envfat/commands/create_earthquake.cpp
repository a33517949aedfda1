// CREATE of earthquake damping functions (EFCEQD) and earthquake spectra
// (EFCEQS) in the FUN table.

#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

// Carries out the CREATE command for two kinds of function that differ only in the data of a
// constant descriptor. Each public handler passes its descriptor and its action table to one
// shared routine, which turns the action into an index and fills the dialog, checks the name or
// creates the record. The tables are built from the same descriptors, and their entry order must
// match the cases of that routine.
struct Kind {
  std::string_view routine, code;
  std::vector<std::string_view> types;       // dialog texts
  // Parallel to types: the position found in one list indexes the other, so both need the same
  // length and order.
  std::vector<std::string_view> stored;      // FUN.TYP per type
  std::string_view first;                    // type shown on opening
  std::string_view not_stored;
  bool damping;
};

const Kind& damping() {
  // "Constant" has to stay first, because create takes type 1 of a damping kind as the one with a
  // single coefficient.
  static const Kind k{"EFCEQD", "EqD", {"Constant", "Frequency Dependent"}, {"EQU-DMP-CON", "EQU-DMP-FRQ"},
                      "Constant", "earthquake damping function is not stored", true};
  return k;
}
const Kind& spectrum() {
  static const Kind k{"EFCEQS", "EqS", {"Acceleration", "Displacement", "Velocity"},
                      {"EQU-SPC-ACC", "EQU-SPC-DIS", "EQU-SPC-VEL"}, "Displacement",
                      "earthquake spectrum is not stored", false};
  return k;
}

// Inputs are read and checked before new_function is called, so a refusal up to that point leaves
// no new record behind.
void create(const Kind& k, int32_t& status) {
  std::string name, descr, type;
  if (!cmd::get_text("Name", 8, name, status)) return;
  if (function_in_use(name, false)) {
    status = 1;
    return;
  }
  if (!cmd::get_text("Descr", 72, descr, status) || !cmd::get_alt("Type", 20, type, status)) return;
  // The position counts from 1 and anything below 1 is no match: "Velocity" gives 3, hence
  // stored[2], "EQU-SPC-VEL".
  const int32_t t = base::TXFIND(type, std::span<const std::string_view>(k.types), static_cast<int32_t>(k.types.size()));
  if (t < 1) {
    status = 1;
    return;
  }
  std::vector<float> freq, value;
  float coeff = 0.f;
  const bool constant = k.damping && t == 1;
  if (constant) {
    if (!cmd::get_real("Coeff", coeff, status)) return;
  } else {
    if (!cmd::get_reals("Freq", 201, freq, status) || !cmd::get_reals("Value", 201, value, status)) return;
    freq.resize(std::min(freq.size(), value.size()));
    if (value.empty()) {
      base::MSGPUT("No wave frequencies specified. The");
      base::MSGPUT(k.not_stored);
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (!sorted_points(freq, value)) {
      status = 1;
      return;
    }
  }
  // The single parameter is the coefficient of a constant function, otherwise the number of
  // points: 5 values give 5.0.
  const float par[1] = {constant ? coeff : static_cast<float>(value.size())};
  const int32_t rec = new_function(name, k.stored[static_cast<std::size_t>(t - 1)], par, 1);
  if (rec == 0) {
    status = 1;
    return;
  }
  const int32_t tab = table_id("FUN");
  const std::string texts[3] = {descr, "Angular frequency", "Density"};
  put_texts(tab, rec, field_id("FUN.TXT"), texts, 72);
  int32_t scl[2] = {1, 1}, two = 2;
  tabledb::DSXJ(tabledb::JPUT, tab, rec, field_id("FUN.SCL"), scl, 2, two);
  // A constant function is complete with its parameter. Points are handed over by name, not by
  // record, so this follows new_function.
  if (!constant) {
    int32_t st = 0;
    EFPFUV(name, static_cast<int32_t>(value.size()), freq, value, st);
    if (st != 0) status = 1;
  }
}

void run(const Kind& k, const HandlerTable& table, std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(table, action)) {
    case 0:
      // The && chain stops at the first call that fails.
      cmd::put_alt("Type", padded(k.first, 20), status) && cmd::undefine("Freq", status) &&
          cmd::undefine("Value", status);
      break;
    case 1: {
      std::string name;
      if (cmd::get_text("Name", 8, name, status) && function_in_use(name, true)) status = 1;
      break;
    }
    case 2: create(k, status); break;
    default: cmd::illegal(k.routine, action, status);
  }
}

// Entry order gives the case numbers in run: 0 fills the dialog, 1 checks the name, 2 creates. The
// last entry lists the fields create may read, with "Coeff" for damping only.
HandlerTable table_of(const Kind& k) {
  const std::string p = "Cre+" + std::string(k.code);
  std::vector<std::string> reads{"Name", "Descr", "Type"};
  if (k.damping) reads.push_back("Coeff");
  reads.push_back("Freq");
  reads.push_back("Value");
  return {k.routine, {{p + "+Upd"}, {p + "+Nam+Acc", {"Name"}}, {p + "+Acc", reads}}};
}

}  // namespace

const HandlerTable& EFCEQD_table() {
  static const HandlerTable t = table_of(damping());
  return t;
}
const HandlerTable& EFCEQS_table() {
  static const HandlerTable t = table_of(spectrum());
  return t;
}

void EFCEQD(std::string_view action, int32_t& status) { run(damping(), EFCEQD_table(), action, status); }
void EFCEQS(std::string_view action, int32_t& status) { run(spectrum(), EFCEQS_table(), action, status); }

}  // namespace envfat
