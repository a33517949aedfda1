// What line mode says of a run name that a run-name list refused: whether a
// run of that name exists at all, and the runs that may be given instead.

#include <string>
#include <vector>

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "ui/core/msgout.h"
#include "ui/items/items.h"

namespace selection {

namespace {

// The run-name lists that offer every run, and those that offer some.
constexpr const char* kEveryRun = "ExeRuns";
constexpr const char* kSomeRuns[] = {"SavedExeRuns", "SavedLtrRuns", "EleRuns", "HotRuns", "SavedEleRuns",
                                     "SavedHotRuns"};

std::vector<std::string> allRuns() {
  std::vector<std::string> names(1000, std::string(8, ' '));
  int32_t count = 0, st = 0;
  KDFRUN("Exe", static_cast<int32_t>(names.size()), count, names, st, 8);
  names.resize(st == 0 ? static_cast<std::size_t>(count) : 0);
  for (std::string& n : names) n = trim(n);
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

}  // namespace

void noteRefusedRunName(const ui::LuTextVec& lists, const std::string& typed, const ui::LuTextVec& alternatives) {
  bool every = false, some = false;
  for (const ui::LuText& l : lists) {
    if (!l) continue;
    every = every || *l == kEveryRun;
    for (const char* s : kSomeRuns) some = some || *l == s;
  }
  if (!every && !some) return;
  const std::vector<std::string> runs = allRuns();
  const std::string name = trim(typed);
  bool exists = false;
  for (const std::string& r : runs) exists = exists || ui::LuStrEqualNoCase(r, name);
  ui::LuMsgAdd((exists ? "Run " + name + " is not one of the runs that can be given here.\n"
                       : "Run " + name + " does not exist.\n"));
  std::vector<std::string> offered;
  for (const ui::LuText& a : alternatives)
    if (a && !trim(*a).empty()) offered.push_back(trim(*a));
  if (every || offered.size() == runs.size())
    ui::LuMsgAdd(runs.empty() ? std::string("No run exists in the model database.\n")
                              : "The runs that exist: " + joined(runs) + "\n");
  else
    ui::LuMsgAdd(offered.empty() ? std::string("No run can be given here.\n")
                                 : "The runs that can be given here: " + joined(offered) + "\n");
}

}  // namespace selection
