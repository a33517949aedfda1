// ASSIGN of a wave statistics to a wave direction (EFAWST) and of the
// occurrences of individual wave heights to a deterministic wave direction
// (EFAINW).

#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "ui/menu/protocol.h"

namespace envfat {

namespace {

using cmd::trim;

// Serves both the display and the assignment, so that both find the row of the direction by the
// same key.
void statistics_of_direction(bool accept, int32_t& status) {
  float deg = 0.f;
  if (!cmd::get_real("WavDir", deg, status)) return;
  const int32_t tab = table_id("FWD"), sta = field_id("FWD.STA");
  const int32_t rec = cmd::keyed_row(tab, field_id("FWD.DIR"), direction_key(deg));
  if (rec == 0) return;
  if (!accept) {
    const std::string name = trim(get_text(tab, rec, sta, 8));
    // A blank name and the two markers all mean that no statistics is assigned; the field is then
    // shown as undefined instead of giving the marker as a name.
    if (name == "UNDEFINE" || name == kNoStatistics || name.empty()) cmd::undefine("StaNam", status);
    else cmd::put_text("StaNam", name, status);
    return;
  }
  std::string name;
  if (!cmd::get_text("StaNam", 8, name, status)) return;
  // The name may come from a command file and not from the list, so it is looked up before the
  // direction is made to refer to it.
  if (find_row(table_id("WST"), field_id("WST.NAM"), name) == 0) {
    cmd::message({"Wave statistics", trim(name), "does not exist. Nothing is assigned."}, 2);
    status = 1;
    return;
  }
  put_text(tab, rec, sta, name, 8);
  base::MSGPUT("Wave statistics");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, "assigned to wave direction");
  base::MSGARE(1, deg, "Pretty", 5);
  base::MSGUSE(0);
}

// --- Individual waves -------------------------------------------------------------
struct Dwd {
  // Ids of the table of deterministic wave directions and its fields. An id of 0 means that the
  // database does not define it.
  int32_t tab, dir, ang, dis, hgt, occ;
  bool complete() const { return tab && dir && ang && dis && hgt && occ; }
};
Dwd dwd() {
  return {table_id("DWD"), field_id("DWD.DIR"), field_id("DWD.ANG"),
          field_id("DWD.DIS"), field_id("DWD.HGT"), field_id("DWD.OCC")};
}

// Guards the actions that read the table. The rows are counted only when the table exists, and a
// missing table, a missing field and an empty table all end in the same message with status 1.
bool any_direction(const Dwd& d, int32_t& status) {
  int32_t rows = 0;
  if (d.tab != 0) tabledb::DSNREC(d.tab, rows);
  if (rows > 0 && d.complete()) return true;
  cmd::message({"No deterministic wave directions exist"}, 2);
  status = 1;
  return false;
}

// Reads a dynamic field into a vector of at most cap values: 14 stored values with a cap of 10
// give the first 10. No values, or a negative count, give an empty vector and no read.
std::vector<float> dyn(const Dwd& d, int32_t rec, int32_t fld, int32_t cap) {
  int32_t n = std::min(dynamic_count(d.tab, rec, fld), cap);
  std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)), 0.f);
  if (n > 0) tabledb::DEDYAR(tabledb::JGET, d.tab, rec, fld, 1, n, v);
  return v;
}

// The row of the direction in "WavDir"; 0 (reported) when none.
int32_t chosen_direction(const Dwd& d, float& deg, int32_t& status) {
  // The angle is handed back through deg as well, because the callers name it in their messages.
  if (!cmd::get_real("WavDir", deg, status)) return 0;
  int32_t ix = 0, rec = 0;
  tabledb::DSFNDI(d.tab, d.dir, direction_key(deg), ix, rec);
  if (rec > 0) return rec;
  base::MSGPUT("Wave direction $$$$$$$F$$$ does not exist");
  base::MSGFRE(deg);
  base::MSGUSE(2);
  status = 1;
  return 0;
}

// Lists the directions through the index of the direction field, the same field that
// chosen_direction searches when one of them is picked.
void fill_directions(const Dwd& d, int32_t& status) {
  if (!any_direction(d, status)) return;
  int32_t rows = 0;
  tabledb::DSNREC(d.tab, rows);
  std::vector<float> values;
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(d.tab, d.dir, tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    float a = 0.f;
    tabledb::DSXR(tabledb::JGET, d.tab, rec, d.ang, a);
    // The stored angle is in radians. Going through the key gives a value in whole hundredths of a
    // degree, the resolution used for the search: key 40500 becomes 40500 / 100 - 360 = 45.
    const int32_t key = direction_key(a * 57.29578f);
    float v = static_cast<float>(key) / 100.f - 360.f;
    // A tiny remainder or a negative zero is shown as plain 0.
    if (std::fabs(v) < 0.001f) v = 0.f;
    values.push_back(v);
  }
  cmd::put_reals("WavDir", values, status);
}

// Shows the distribution and the occurrences. The total needs no field of its own: it is the first
// occurrence, which assign_waves sets to the total for a linear distribution.
void show_direction(const Dwd& d, int32_t& status) {
  float deg = 0.f;
  const int32_t rec = chosen_direction(d, deg, status);
  if (rec == 0) return;
  ui::AIVALF("OccVec", -1, status);
  // The outcome of the call above does not count; without this reset it could be returned as the
  // status of the action.
  status = 0;
  if (!cmd::put_alt("Distr", get_text(d.tab, rec, d.dis, 72), status)) return;
  const std::vector<float> occ = dyn(d, rec, d.occ, 10);
  // No occurrences, or a first one of 0, means that nothing is assigned yet, and both fields are
  // shown as undefined.
  if (!occ.empty() && occ[0] > 0.f) {
    cmd::put_real("Total", occ[0], status) && cmd::put_reals("OccVec", occ, status);
  } else {
    cmd::undefine("Total", status) && cmd::undefine("OccVec", status);
  }
}

// Makes one label per stored wave height, in stored order, so that label i belongs to occurrence i
// of "OccVec".
void label_heights(const Dwd& d, int32_t& status) {
  float deg = 0.f;
  const int32_t rec = chosen_direction(d, deg, status);
  if (rec == 0) return;
  std::vector<std::string> labels;
  for (float h : dyn(d, rec, d.hgt, 10)) {
    std::string t(10, ' ');
    int32_t nchar = 0;
    base::TXREAL(h, "Left", "Pretty", 3, t, 10, nchar);
    labels.push_back("Number of waves with H <= " + padded(t, 10));
  }
  cmd::put_texts("OccVec", labels, status);
}

// Works out or reads the occurrences, and stores the distribution and the numbers only when all is
// accepted.
void assign_waves(const Dwd& d, int32_t& status) {
  float deg = 0.f;
  const int32_t rec = chosen_direction(d, deg, status);
  if (rec == 0) return;
  const std::vector<float> h = dyn(d, rec, d.hgt, 10);
  std::string distr;
  if (!cmd::get_alt("Distr", 72, distr, status)) return;
  // Upper case makes "Linear" and "LINEAR" the same; the upper-case text is also what is stored.
  distr = cmd::upper(distr);
  std::vector<float> n;
  bool consistent = true;
  if (trim(distr) == "LINEAR") {
    float total = 0.f;
    if (!cmd::get_real("Total", total, status)) return;
    n.assign(h.size(), 0.f);
    // A total below 1 leaves all occurrences 0. Otherwise n[0] is the total and the others follow
    // from the height relative to h[0]: with a total of 1000 and heights 10 and 5, n[1] = 1000 -
    // 10^(0.5 * 3), about 968.
    if (total >= 1.f && !h.empty()) {
      n[0] = total;
      for (std::size_t i = 1; i < h.size(); ++i)
        n[i] = total - std::pow(10.f, (1.f - h[i] / h[0]) * std::log10(total));
    }
  } else {
    if (!cmd::get_reals("OccVec", 10, n, status)) return;
    // Each value may equal the one before but not exceed it. For 1000, 900, 950 the third is
    // reported. The loop goes on after a fault, so the user sees every wrong pair at once.
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (n[i] <= n[i - 1]) continue;
      base::MSGPUT("N (H <= $$$$$$$G$$$ ) = $$$$$$$G$$$ is greater than");
      // More occurrences than heights may be given; the height is then shown as 0 instead of being
      // read past the end of h.
      base::MSGFRE(i < h.size() ? h[i] : 0.f);
      base::MSGFRE(n[i]);
      base::MSGPUT("N (H <= $$$$$$$G$$$ ) = $$$$$$$G$$$");
      base::MSGFRE(i - 1 < h.size() ? h[i - 1] : 0.f);
      base::MSGFRE(n[i - 1]);
      base::MSGUSE(2);
      consistent = false;
    }
  }
  if (!consistent) {
    base::MSGPUT("Wave direction $$$$$F$$ is NOT updated since occurrences not descending.");
    base::MSGFRE(deg);
    base::MSGPUT("Cumulative distribution must be specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  put_text(d.tab, rec, d.dis, distr, 72);
  int32_t count = static_cast<int32_t>(n.size()), moved = 0;
  constexpr int32_t kReplace = 5;  // empties the array, then appends
  // Replacing the array matters when fewer values are given than before: after 10 stored values, 4
  // new ones leave 4 and no old tail.
  tabledb::DEDYAR(kReplace, d.tab, rec, d.occ, 1, count, n, &moved);
  base::MSGPUT("Wave direction $$$$$$$F$$ updated");
  base::MSGFRE(deg);
  base::MSGUSE(0);
}

}  // namespace

// The first entry shows, the second assigns; EFAWST passes that on as the accept flag.
const HandlerTable& EFAWST_table() {
  static const HandlerTable t{"EFAWST", {{"Ass+WSt+Dir+Upd", {"WavDir"}}, {"Ass+WSt+Acc", {"WavDir", "StaNam"}}}};
  return t;
}
// Entry positions are the values of k in EFAINW. "Total" and "OccVec" are not listed for the last
// action, since the distribution decides which of them is read.
const HandlerTable& EFAINW_table() {
  static const HandlerTable t{"EFAINW",
                              {{"Ass+IWa+Upd"},
                               {"Ass+IWa+Dir+Fil"},
                               {"Ass+IWa+Dir+Upd", {"WavDir"}},
                               {"Ass+IWa+Occ+Fil", {"WavDir"}},
                               {"Ass+IWa+Acc", {"WavDir", "Distr"}}}};
  return t;
}

void EFAWST(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAWST_table(), action)) {
    case 0: statistics_of_direction(false, status); break;
    case 1: statistics_of_direction(true, status); break;
    default: cmd::illegal("EFAWST", action, status);
  }
}

void EFAINW(std::string_view action, int32_t& status) {
  status = 0;
  const int32_t k = cmd::action_index(EFAINW_table(), action);
  // Must come before the tests of k below, whose last branch takes every remaining value and would
  // otherwise assign waves for an unknown action.
  if (k < 0) return cmd::illegal("EFAINW", action, status);
  // Opening the dialog needs no table, so it is answered before the table is looked at; a failure
  // of the call is not passed on.
  if (k == 0) {
    ui::AIVALF("OccVec", 0, status);
    status = 0;
    return;
  }
  const Dwd d = dwd();
  // fill_directions makes the check for existing directions itself; the three actions after it
  // rely on the one below.
  if (k == 1) return fill_directions(d, status);
  if (!any_direction(d, status)) return;
  if (k == 2) show_direction(d, status);
  else if (k == 3) label_heights(d, status);
  else assign_waves(d, status);
}

}  // namespace envfat
