// The Froude-number list of the current data set.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "respstat/froude/froude.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace respstat {

// Built on the first call and kept for the life of the program, so the reference stays valid. Its
// action text must stay equal to the one PCLSTF compares with.
const ui::LuCbkTable& PCLSTF_table() {
  static const ui::LuCbkTable t{"PCLSTF", {{"Froude+Fil"}}};
  return t;
}

void PCLSTF(std::string& action, int32_t& status) {
  status = 0;
  // Trailing blanks are cut first, so a blank-padded action still matches.
  const std::string act(action.substr(0, static_cast<std::size_t>(base::TXLEN(action))));
  if (act != "Froude+Fil") {
    base::MSGPUT("Callback to S/R PCLSTF is illegal. Action code:");
    base::MSGPUT(act);
    base::MSGUSE(5);
    status = 1;
    return;
  }
  // The directory at entry is noted here and set again in the last step; a return added in between
  // would have to restore it too.
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  constexpr int32_t kNames = 10000;
  std::vector<std::string> names(kNames, std::string(8, ' '));
  int32_t n = 0;
  RSLNAM("TRC.NAM", "", kNames, n, names);
  float tol = 0.0005f;
  tabledb::DAGERC("TOLER FROUDE", tol);
  std::vector<float> list;
  bool full = false;
  for (int32_t i = 0; i < std::min(n, kNames); ++i) {
    std::vector<float> dirs(respdata::kMaxDirections), frs(respdata::kMaxEntries);
    int32_t nd = 0, nf = 0, rst = 0;
    respdata::RSTFDF(names[static_cast<std::size_t>(i)], nd, dirs, nf, frs, rst);
    // A variable whose directions and Froude numbers cannot be read is passed over; the list is
    // still made from the others.
    if (rst != 0) continue;
    nf = std::clamp<int32_t>(nf, 0, respdata::kMaxEntries);
    // Zero speed alone is not listed.
    if (nf == 1 && std::fabs(frs[0]) < tol) continue;
    // A variable with 0 and 0.2 adds both values, so zero does enter the list when it stands
    // beside another speed.
    for (int32_t k = 0; k < nf; ++k) {
      const float f = frs[static_cast<std::size_t>(k)];
      // Compared with every value collected so far.
      if (!list.empty() && envfat::EFFTOL(f, list, static_cast<int32_t>(list.size()), tol) > 0) continue;
      // Reached only by a value that differs from all those listed, so repeats of the ten do not
      // set the flag.
      if (static_cast<int32_t>(list.size()) >= kMaxFroudeList) {
        full = true;
        continue;
      }
      list.push_back(f);
    }
  }
  if (full) {
    base::MSGPUT("More than $$ Froude numbers are stored for the data set: the list");
    base::MSGFIN(kMaxFroudeList);
    base::MSGPUT("shows the first $$ found");
    base::MSGFIN(kMaxFroudeList);
    base::MSGUSE(1);
  }
  std::vector<int32_t> perm(list.size());
  // Sorting comes after the cut at ten: the list holds the first ten found, put in order, and not
  // ten chosen by size.
  if (!list.empty()) envfat::EFSORT(1, static_cast<int32_t>(list.size()), list, perm);
  int32_t stored = 0, xst = 0;
  // An empty list is put as well, with count 0.
  ui::XSPRVC("FroudeList", list, static_cast<int32_t>(list.size()), stored, xst);
  if (xst != 0) status = 1;
  respdata::RSSDIR(keep, st);
}

}  // namespace respstat
