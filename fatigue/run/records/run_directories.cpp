// The further directories of a run that its record lists (RUN.RDS, pairs of
// group and directory): the result directories its saved results spread
// over, and the directory of its usage rows.

#include <algorithm>

#include "fatigue/run/records/records.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace run {

namespace {

// The ids are looked up once for the program, and index 0 is RUN.RDS, so the functions below take
// its id as runDirectoryIds()[0].
respdata::TableIds& runDirectoryIds() {
  static respdata::TableIds ids("RUN", {"RUN.RDS"});
  return ids;
}

// The most pairs a run's record lists.
constexpr int32_t kListedPairs = 64;

}  // namespace

bool listsRunDirectories() {
  KeepDirectory keep;
  // A positive id is asked for besides a successful resolve, since a database of an older layout
  // has the RUN table without this field.
  return enterDirectory(2) && runDirectoryIds().resolve() && runDirectoryIds()[0] > 0;
}

std::vector<int32_t> runDirectories(int32_t run) {
  KeepDirectory keep;
  // listsRunDirectories puts the caller's directory back as it returns, so directory 2 has to be
  // entered again before the record is read.
  if (run <= 0 || !listsRunDirectories() || !enterDirectory(2)) return {};
  if (!tabledb::DSRECX(run, runDirectoryIds().tab())) return {};
  std::vector<int32_t> v = respdata::dyn_ints(runDirectoryIds().tab(), run, runDirectoryIds()[0], 2 * kListedPairs);
  // A group without its directory is dropped, so that callers can step through the list in twos: 5
  // values read become 2 pairs.
  if (v.size() % 2 != 0) v.pop_back();
  return v;
}

// Collects the directories of groups 1 to 3 once each, then takes away those that another run
// lists under any group. Pairs (1,7) (2,7) (4,9) start as {7}; the result is empty when another
// record holds (3,7).
std::vector<int32_t> ownResultDirectories(int32_t run) {
  std::vector<int32_t> own;
  const std::vector<int32_t> list = runDirectories(run);
  for (std::size_t i = 0; i + 1 < list.size(); i += 2)
    if (list[i] >= 1 && list[i] <= 3 && std::find(own.begin(), own.end(), list[i + 1]) == own.end())
      own.push_back(list[i + 1]);
  if (own.empty()) return own;
  KeepDirectory keep;
  // Without directory 2 the other runs cannot be compared, so no directory is reported as the
  // run's own.
  if (!enterDirectory(2)) return {};
  const int32_t tab = runDirectoryIds().tab();
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    // The run's own list would strike out everything collected above.
    if (rec == run) continue;
    const std::vector<int32_t> other = runDirectories(rec);
    for (std::size_t i = 0; i + 1 < other.size(); i += 2)
      own.erase(std::remove(own.begin(), own.end(), other[i + 1]), own.end());
  }
  return own;
}

bool listRunDirectory(int32_t run, int32_t group, int32_t dir) {
  KeepDirectory keep;
  if (run <= 0 || !listsRunDirectories() || !enterDirectory(2) || !tabledb::DSRECX(run, runDirectoryIds().tab()))
    return false;
  std::vector<int32_t> list = runDirectories(run);
  // 64 pairs are 128 values; a list that long takes no further pair and stays as it is.
  if (static_cast<int32_t>(list.size()) >= 2 * kListedPairs) return false;
  list.push_back(group);
  list.push_back(dir);
  respdata::dyn_store(runDirectoryIds().tab(), run, runDirectoryIds()[0], std::span<const int32_t>(list));
  return true;
}

int32_t usageDirectory(int32_t run) {
  const std::vector<int32_t> list = runDirectories(run);
  // The first pair of group 4 with a positive directory decides: (1,6) (4,9) gives 9.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2)
    if (list[i] == kUsageGroup && list[i + 1] > 0) return list[i + 1];
  return 2;
}

respdata::TableIn usageTable(int32_t run, int32_t tab) { return {usageDirectory(run), tab}; }

int32_t assignUsageDirectory(int32_t run, int64_t need) {
  if (!listsRunDirectories()) return 2;
  const int32_t listed = usageDirectory(run);
  // Here 2 means that no usage directory is listed yet. A run that has one keeps it, and NEED
  // counts only when one is first chosen.
  if (listed != 2) return listed;
  const RunServices& s = runServices();
  const int32_t dir = s.furtherResultDirectory ? s.furtherResultDirectory(kUsageGroup, need) : 0;
  // A directory that cannot be listed is not handed out, because usageTable would then look for
  // the rows in directory 2.
  if (dir <= 0 || !listRunDirectory(run, kUsageGroup, dir)) return 0;
  return dir;
}

}  // namespace run
