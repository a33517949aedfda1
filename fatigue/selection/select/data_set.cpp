// SELECT DATA-SET: makes a data set or body of the model database the
// current one. The list of the dialog holds the common data set and the
// bodies that FILE READ stored; the accepted name's directory becomes the
// current directory and "BODY NAME" names it, so that the response data
// commands and lists work on it.

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/selection/select/select.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

constexpr int32_t kMaxNames = 10000;

// The data sets and bodies of directory 1 in table order; the rows of the
// structural model's superelements are left out.
std::vector<std::string> data_sets() {
  std::vector<std::string> names(kMaxNames, std::string(72, ' '));
  int32_t n = 0;
  {
    int32_t keep = 0, st = 0;
    respdata::RSGDIR(keep);
    // No directory is current while no model database is open.
    if (keep == 0) return {};
    respdata::RSSDIR(1, st);
    if (st == 0) respstat::RSLNAM("SUP.NAM", "", kMaxNames, n, names);
    respdata::RSSDIR(keep, st);
  }
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
  std::vector<std::string> sets;
  for (const std::string& s : names) {
    const std::string name = trim(s);
    if (name.empty()) continue;
    const respdata::DataSetKind kind = respdata::data_set_place(name).kind;
    if (kind == respdata::DataSetKind::kCommon || kind == respdata::DataSetKind::kBody) sets.push_back(name);
  }
  return sets;
}

void refuse(const std::string& text, int32_t& status) {
  base::MSGPUT(text);
  base::MSGUSE(2);
  status = 1;
}

void select_data_set(int32_t& status) {
  const std::vector<std::string> sets = data_sets();
  if (sets.empty()) return refuse("The model database holds no data set or body to select.", status);
  std::string name(72, ' ');
  int32_t st = 0;
  ui::XSGALT("DataSet", name, st);
  name = st == 0 ? trim(name) : std::string();
  if (name.empty()) return refuse("No data set or body is given.", status);
  const respdata::DataSetPlace place = respdata::data_set_place(name);
  if (place.kind == respdata::DataSetKind::kSuperelement)
    return refuse(name + " is a superelement of the structural model, not a data set or body.", status);
  if (place.kind == respdata::DataSetKind::kNone) {
    base::MSGPUT("Data set or body " + name + " does not exist.");
    std::string known;
    for (const std::string& s : sets) known += (known.empty() ? "" : ", ") + s;
    base::MSGPUT("The data sets and bodies are: " + known);
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // A directory that cannot be made current is reported by the switch; the
  // current data set stays as it was.
  respdata::RSSDIR(place.directory, st);
  if (st != 0) return refuse("The directory of " + name + " cannot be made current.", status);
  tabledb::DACHTC("BODY NAME", name);
  base::MSGPUT((place.kind == respdata::DataSetKind::kBody ? "Current body is now: " : "Current data set is now: ") + name);
  base::MSGUSE(0);
}

}  // namespace

const ui::LuCbkTable& KDSELF_table() {
  static const ui::LuCbkTable t{"KDSELF", {{"Sel+Dat+Acc", {"DataSet"}}, {"DataSets+Fil"}}};
  return t;
}

void KDSELF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  switch (ui::LuCbkTableIndex(KDSELF_table(), act)) {
    case 0:
      return select_data_set(status);
    case 1: {
      const std::vector<std::string> sets = data_sets();
      int32_t stored = 0, st = 0;
      ui::XSPTVC("DataSets", sets, static_cast<int32_t>(sets.size()), stored, st);
      if (st != 0) status = 1;
      return;
    }
    default:
      base::MSGPUT("KDSELF Action not implemented:");
      base::MSGATX(1, act);
      base::MSGUSE(1);
      status = 1;
  }
}

}  // namespace selection
