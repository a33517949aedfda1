// The dialog helpers of the environment DISPLAY and PRINT callbacks.

#include "display/environment/dialogs.h"

#include <algorithm>

#include "base/msg/message.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace display::environment {

namespace cmd = envfat::cmd;

bool chosen_names(std::string_view key, std::size_t width, std::string_view none, std::vector<std::string>& names,
                  int32_t& status) {
  // A choice of none ("( )") leaves no value under the key to read.
  if (!cmd::get_texts(key, width, envfat::kMaxNames, names, status)) names.clear();
  // Trimming comes first so that a name of nothing but blanks turns empty and is dropped by the
  // erase below.
  for (std::string& n : names) n = trimmed(n);
  std::erase_if(names, [](const std::string& n) { return n.empty(); });
  if (!names.empty()) return true;
  base::MSGPUT(none);
  base::MSGPUT(" ");
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
  return false;
}

void put_sn_curve_names(std::string_view key, int32_t& status) {
  std::vector<std::string> all = cmd::names("SNC.NAM", "", 16, 1000000);
  // Sorted before the cut below, so that the names kept are the first ones in order; with 1,003
  // curves the last three are left out.
  std::sort(all.begin(), all.end());
  if (all.size() > static_cast<std::size_t>(envfat::kMaxNames)) {
    base::MSGPUT("Maximum number of SN-curve names which");
    base::MSGPUT("may be transferred are ........: $$$$$");
    base::MSGFIN(envfat::kMaxNames);
    base::MSGPUT("Number of SN-curves stored are.: $$$$$");
    base::MSGFIN(static_cast<int32_t>(all.size()));
    base::MSGUSE(2);
    all.resize(static_cast<std::size_t>(envfat::kMaxNames));
  }
  for (std::string& n : all) n = trimmed(n);
  cmd::put_texts(key, all, status);
}

// Both early returns come before any setting or the key is written, so a failed exchange leaves
// these as they were.
bool sorted_sn_key(std::string& group, std::string& key, int32_t& status) {
  std::string society;
  if (!cmd::get_alt("SNSoc", 20, society, status)) return false;
  society = trimmed(society);
  std::string text = society;
  if (society == "QVT") {
    std::string g;
    if (!cmd::get_alt("SNGrpQVT", 20, g, status)) return false;
    // Assigned only once the group has been read; under another society the caller's earlier group
    // stays and is stored again below.
    group = trimmed(g);
    if (group == "RP-K417-2010" || group == "CN-52.9-2010") text = group;
  }
  // QVT with group RP-K417-2010 gives NameRP-K417-2010, QVT with a group outside the two gives
  // NameQVT, and society ABS gives NameABS.
  key = "Name" + text;
  tabledb::DACHTC("SN CURVE SOCIETY", text);
  tabledb::DACHTC("SN CURVE GROUP", group);
  return true;
}

// Must hold both fields and each list key that sorted_sn_key can form, since the DISPLAY
// callback's table declares these for its sorted accept.
const std::vector<std::string>& sorted_sn_keys() {
  static const std::vector<std::string> keys = {
      "SNSoc",   "SNGrpQVT", "NameABS", "NameAPI",    "NameQVT", "NameRP-K417-2010", "NameCN-52.9-2010",
      "NameDOE", "NameHSE",  "NameNORSOK", "NameNS", "NameUser", "NameALL"};
  return keys;
}

}  // namespace display::environment
