#include "app/shell/result_directories.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "app/shell/appcommon.h"
#include "app/shell/shell_services.h"
#include "app/shell/model_tables.h"
#include "app/shell/model_database.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tabledb/sets/sets.h"

namespace app {

namespace {

// The table that tells a further directory's group: the result groups
// (1..3), and the usage directories of runs (4), which hold the tables of
// the superelement's directory and use the usage table.
constexpr const char* kGroupTables[4] = {"FS1", "FS2", "PCS", "USE"};
constexpr int32_t kGroups = 4;

int32_t group_of_directory(int32_t dir) {
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(dir, st);
  if (st != 0) return 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    int32_t tab = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID(kGroupTables[g - 1], tab, fld, jdyn, st);
    if (st == 0 && tab > 0) return g;
  }
  return 0;
}

int64_t free_words(int32_t dir) {
  int64_t total = 0, used = 0, free = 0;
  int32_t st = 0;
  KDDCAP(dir, total, used, free, st);
  return st == 0 ? free : 0;
}

// The number of directories the file holds at most.
int32_t file_directories() {
  std::array<int32_t, 28> h{};
  int32_t ierr = 0;
  tabledb::detail::read_header(kDatabaseUnit, h, ierr);
  return ierr == 0 ? std::min(h[26], kMaxDirectories) : 0;
}

int32_t open_directories() {
  int32_t n = 0;
  for (int32_t s = 1; s <= kDirectorySlots; ++s) {
    int32_t unit = 0, dir = 0;
    std::string name;
    tabledb::DSDIRI(s, unit, dir, name);
    if (dir != 0) ++n;
  }
  return n;
}

// Directory numbers that a new further result directory can take, from the
// highest down (superelements take theirs from the lowest up), as many as
// can be open at a time.
std::vector<int32_t> unused_directories() {
  std::vector<int32_t> out;
  const int32_t room = kDirectorySlots - open_directories();
  for (int32_t d = file_directories(); d > kResultDirectories.back() && static_cast<int32_t>(out.size()) < room; --d)
    if (!directory_in_file(d)) out.push_back(d);
  return out;
}

bool open_result_directory(int32_t dir) {
  if (dir <= kResultDirectories.back() || dir > file_directories() || !directory_in_file(dir)) return false;
  DirectoryGuard keep;
  int32_t st = 0;
  open_old_directory(dir, st);
  if (st != 0) return false;
  const int32_t group = group_of_directory(dir);
  if (group == 0) return false;
  std::vector<FurtherResults>& f = appCommon().further_results;
  if (std::none_of(f.begin(), f.end(), [&](const FurtherResults& r) { return r.directory == dir; }))
    f.push_back({group, dir});
  return true;
}

// True when the runs' records can list further result directories (RUN.RDS):
// a database of an older layout keeps a run's results in the base ones.
bool lists_further_directories() {
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  static respdata::TableIds ids("RUN", {"RUN.RDS"});
  return st == 0 && ids.resolve() && ids[0] > 0;
}

// The usable words of a new further result directory: its size less the
// space that its definitions take.
int64_t new_directory_room() { return static_cast<int64_t>(result_directory_words()) - 2 * tabledb::JLNPAG; }
// The same of a new usage directory, whose definitions are those of the
// superelement's directory.
int64_t new_usage_directory_room() {
  return static_cast<int64_t>(superelement_directory_words()) - 8 * tabledb::JLNPAG;
}

// The fields of the usage table, whose ids a usage directory shares with
// the superelement's directory.
constexpr const char* kUsageFields[] = {"USE",     "USE.INT", "USE.RUN", "USE.MEM", "USE.JNT", "USE.RES",
                                        "USE.REA", "USE.CYC", "USE.POS", "USE.SRF", "USE.WBU", "USE.FCP",
                                        "USE.HOT", "USE.HTP", "USE.SNC", "USE.SCF", "USE.THC", "USE.SSU",
                                        "USE.SSC", "USE.SSM", "USE.SSP", "USE.SSI", "USE.REC"};

// The table and field ids of the usage table in the current directory.
std::vector<int32_t> usage_ids() {
  std::vector<int32_t> ids;
  for (const char* name : kUsageFields) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(name, tab, fld, jdyn, st);
    ids.push_back(st == 0 ? tab : -1);
    ids.push_back(st == 0 ? fld : -1);
  }
  return ids;
}

// Whether the usage table of directory DIR has the ids it has in the
// superelement's directory: the readers of a run's usage rows take the ids
// there. A superelement directory that an earlier program defined in
// another order has other ids; its runs keep their rows in it.
bool usage_ids_agree(int32_t dir) {
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  if (st != 0) return false;
  const std::vector<int32_t> model = usage_ids();
  respdata::RSSDIR(dir, st);
  return st == 0 && usage_ids() == model;
}

// Deletes open directory DIR from the file, so that its number serves the
// next further directory.
void delete_open_directory(int32_t dir) {
  DirectoryGuard keep;
  // Deleted while another directory is current, which stays current: the
  // settings, and with them every switch of directory, need one.
  int32_t st = 0;
  tabledb::DSDIRC(kDatabaseUnit, 1, st);
  if (st == 0) tabledb::DSDIRS(kDatabaseUnit, dir, 5, st);
}

int32_t further_result_directory(int32_t group, int64_t need) {
  if (group < 1 || group > kGroups) return 0;
  for (const FurtherResults& r : appCommon().further_results)
    if (r.group == group && !r.retired && free_words(r.directory) > need) return r.directory;
  const std::vector<int32_t> unused = unused_directories();
  const bool usage = group == run::kUsageGroup;
  const int64_t room = usage ? new_usage_directory_room() : new_directory_room();
  if (unused.empty() || room <= need) return 0;
  const int32_t dir = unused.front();
  DirectoryGuard keep;
  static void (*const kDefine[kGroups])(int32_t&) = {[](int32_t& s) { define_result_tables(1, s); },
                                                      [](int32_t& s) { define_result_tables(2, s); },
                                                      [](int32_t& s) { define_result_tables(3, s); }, &KDIUST};
  int32_t st = 0;
  new_directory(dir, usage ? "RESULTS USAGE" : "RESULTS", kDefine[group - 1], st,
                usage ? superelement_directory_words() : result_directory_words());
  if (st != 0) {
    // A directory whose definitions could not all be stored is not kept.
    if (directory_open(dir)) delete_open_directory(dir);
    return 0;
  }
  appCommon().further_results.push_back({group, dir});
  // A usage directory whose ids differ serves no run: no run lists it, and
  // it is deleted as the database next opens.
  if (usage && !usage_ids_agree(dir)) return 0;
  return dir;
}

// Deletes from the file the further result directories that no run's
// record lists (LISTED, sorted): those of runs deleted before the database
// was last saved, or of a run that never completed. Their numbers are then
// free for the further directories of the next runs. Done as the database
// opens, when the saved records are the ones read: a directory listed by a
// run that is deleted but not yet saved stays until the next opening.
void release_unlisted_result_directories(const std::vector<int32_t>& listed) {
  for (int32_t d = kResultDirectories.back() + 1; d <= file_directories(); ++d) {
    if (std::binary_search(listed.begin(), listed.end(), d) || directory_open(d)) continue;
    std::string name;
    int32_t dbdir = 0, szddt = 0, msdir = 0, ierr = 0;
    tabledb::detail::DSIDEN(1, kDatabaseUnit, d, name, dbdir, szddt, msdir, ierr);
    if (ierr != 0 || dbdir < 1 || name.rfind("RESULTS", 0) != 0) continue;
    DirectoryGuard keep;
    int32_t st = 0;
    open_old_directory(d, st);
    if (st == 0) delete_open_directory(d);
  }
}

bool further_result_room(int32_t group, int64_t need) {
  if (!lists_further_directories()) return false;
  for (const FurtherResults& r : appCommon().further_results)
    if (r.group == group && !r.retired && free_words(r.directory) > need) return true;
  const int64_t room = group == run::kUsageGroup ? new_usage_directory_room() : new_directory_room();
  return !unused_directories().empty() && room > need;
}

// The most words of the usage rows of a run of POINTS elements (HOTSPOTS:
// hotspots), placed one after another.
int64_t usage_rows_need(int32_t points, bool hotspots) {
  if (points <= 0) return 0;
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  static respdata::TableIds use("USE", {"USE.REA"});
  if (st != 0 || !use.resolve()) return 0;
  const int64_t rows = hotspots ? 3 * static_cast<int64_t>(points) : points;
  // Each row has an entry in the index of each of its two keys (USE.INT,
  // USE.SSI), whose leaves are at worst half full, with their headers.
  constexpr int64_t kKeyWords = 8;
  return tabledb::records_space_bound(rows, tabledb::fixed_record_words(use.tab())) + kKeyWords * rows;
}

// The result points of each point of the run to be made: per element of
// the current selection its result points, per hotspot three points of one.
// The estimate is made before the run's record exists.
std::vector<int32_t> run_points(int32_t points, bool hotspots) {
  if (hotspots) return std::vector<int32_t>(static_cast<std::size_t>(std::max(points, 0)), 1);
  std::vector<int32_t> out;
  // The walk reads the selection's set in its stored order: a sorted walk
  // would store the set's sort tree, and the estimate stores nothing.
  const respdata::SelectionState& sel = respdata::selectionState();
  auto add = [&](int32_t rec) {
    int32_t n = 0, type = 0, internal = 0;
    KDMEMT(rec, n, type, internal);
    out.push_back(n > 0 ? n : 10);
  };
  if (sel.current_set >= 0) {
    DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    static respdata::TableIds mem("MEM", {"MEM.NAM"});
    if (st == 0 && sel.current_set > 0 && mem.resolve()) {
      tabledb::DMOPEN(sel.current_set);
      tabledb::DMSTRT(sel.current_set, mem.tab());
      for (;;) {
        int32_t d = 0, d2 = 0, type = 0, rec = -1;
        tabledb::DMNEXT(sel.current_set, d, d2, type, rec);
        if (rec <= 0 || static_cast<int32_t>(out.size()) >= points) break;
        add(rec);
      }
      tabledb::DMCLOS(sel.current_set);
    } else if (st == 0) {
      int32_t rec = -1;
      respdata::FSMINI(" CURRENT", rec);  // all members: no set to sort
      if (rec == 0) respdata::FSMNXT(rec);
      for (; rec > 0 && static_cast<int32_t>(out.size()) < points; respdata::FSMNXT(rec)) add(rec);
      respdata::FSMEND();
    }
  }
  // Elements the selection does not hold count with the most result points.
  while (static_cast<int32_t>(out.size()) < points) out.push_back(10);
  out.resize(static_cast<std::size_t>(std::max(points, 0)));
  return out;
}

}  // namespace

namespace {

// The words of the environment setting NAME when it is a whole number from
// 2^16 to the directory size, else the directory size.
int32_t directory_words_setting(const char* name) {
  if (const char* v = std::getenv(name)) {
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    if (end != v && *end == '\0' && n >= (1 << 16) && n <= kDirectorySize) return static_cast<int32_t>(n);
  }
  return kDirectorySize;
}

}  // namespace

int32_t result_directory_words() { return directory_words_setting("KELDAR_RESULT_DIRECTORY_WORDS"); }

int32_t superelement_directory_words() { return directory_words_setting("KELDAR_SUPERELEMENT_DIRECTORY_WORDS"); }

bool directory_in_file(int32_t idir) {
  if (directory_open(idir)) return true;
  if (idir < 1 || idir > file_directories()) return false;
  std::string name;
  int32_t dbdir = 0, szddt = 0, msdir = 0, ierr = 0;
  tabledb::detail::DSIDEN(1, kDatabaseUnit, idir, name, dbdir, szddt, msdir, ierr);
  return ierr == 0 && dbdir >= 1;
}

void open_further_result_directories(int32_t& status) {
  status = 0;
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  static respdata::TableIds ids("RUN", {"RUN.RDS"});
  if (st != 0 || !ids.resolve() || ids[0] <= 0) return;  // a database of an older layout has none
  std::vector<int32_t> dirs;
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(ids.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    const std::vector<int32_t> v = respdata::dyn_ints(ids.tab(), rec, ids[0], 2 * 64);
    for (std::size_t i = 1; i < v.size(); i += 2) dirs.push_back(v[i]);
  }
  std::sort(dirs.begin(), dirs.end());
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
  for (const int32_t d : dirs)
    if (!directory_open(d) && !open_result_directory(d)) status = 1;
  release_unlisted_result_directories(dirs);
}

void KDCNTP(std::span<run::CapacityRow> rows, int32_t points, int32_t& status) {
  status = 0;
  const bool hotspots = run::currentRun().checkKind == "HOTSPOT ";
  const std::vector<int32_t> npnt = run_points(points, hotspots);
  const int32_t components = run::runEnvironment().ltsDefined ? run::runEnvironment().nlts : 0;
  // Per group the free words of its directories in the order they are
  // filled; new directories come from one pool for all groups.
  std::array<std::vector<int64_t>, 3> room;
  std::array<int64_t, 3> available{0, 0, 0};
  for (int32_t g = 1; g <= 3; ++g) {
    const std::size_t k = static_cast<std::size_t>(g - 1);
    const std::size_t r = static_cast<std::size_t>(kResultDirectories[k] - 1);
    room[k].push_back(r < rows.size() ? rows[r].total - rows[r].used : 0);
    for (const FurtherResults& f : appCommon().further_results)
      if (f.group == g && !f.retired) room[k].push_back(free_words(f.directory));
    for (const int64_t w : room[k]) available[k] += std::max<int64_t>(w, 0);
  }
  int64_t pool = lists_further_directories() ? static_cast<int64_t>(unused_directories().size()) : 0;
  // The run's usage rows take a new directory of the pool when they go to a
  // usage directory and none made before has room for them.
  if (run::currentRun().usageRowsElsewhere && pool > 0) {
    const int64_t rows = usage_rows_need(points, hotspots);
    const auto& f = appCommon().further_results;
    if (std::none_of(f.begin(), f.end(), [&](const FurtherResults& r) {
          return r.group == run::kUsageGroup && free_words(r.directory) > rows;
        }))
      --pool;
  }
  // The walk goes on over every point of the run once a group is full: the
  // space the run needs is that of all its points, and each group tells how
  // many points it holds, so that the report shows which groups limit the run.
  std::array<std::size_t, 3> at{0, 0, 0};
  std::array<int64_t, 3> required{0, 0, 0};
  std::array<int32_t, 3> fits{0, 0, 0};
  std::array<bool, 3> full{false, false, false};
  const int32_t per = hotspots ? 3 : 1;
  for (int32_t i = 0; i < points; ++i) {
    for (int32_t g = 1; g <= 3; ++g) {
      const std::size_t k = static_cast<std::size_t>(g - 1);
      const int64_t need = run::resultWords(g, npnt[static_cast<std::size_t>(i)], g == 3 ? components : 0);
      required[k] += need * per;
      for (int32_t p = 0; p < per && !full[k]; ++p) {
        // The store moves on when the directory holds no more than the need.
        while (at[k] < room[k].size() && room[k][at[k]] <= need) ++at[k];
        if (at[k] == room[k].size()) {
          if (pool == 0 || new_directory_room() <= need) {
            full[k] = true;
            break;
          }
          --pool;
          room[k].push_back(new_directory_room());
          available[k] += new_directory_room();
        }
        room[k][at[k]] -= need;
      }
      if (!full[k]) fits[k] = i + 1;
    }
  }
  int32_t all = points;
  for (int32_t g = 1; g <= 3; ++g) {
    const std::size_t k = static_cast<std::size_t>(g - 1);
    // A group that holds every point could also take the directories left.
    if (!full[k] && new_directory_room() > 0) available[k] += pool * new_directory_room();
    all = std::min(all, fits[k]);
    const std::size_t r = static_cast<std::size_t>(kResultDirectories[k] - 1);
    if (r >= rows.size()) continue;
    rows[r].used += required[k];
    rows[r].free = available[k];
    rows[r].fits = fits[k];
  }
  if (all < points) status = 1;
}

int64_t model_directory_need(int32_t points, bool hotspots) {
  if (points <= 0) return 0;
  const int64_t rows = hotspots ? 3 * static_cast<int64_t>(points) : points;
  // The run's lists of its points (RUN.MEM or RUN.HOT) and of their usage
  // factors (RUN.RWS); the run's element set, a tree of at most one node
  // per element; the usage rows when the run keeps them here (a database
  // whose runs list no further directories).
  return 2 * tabledb::dynamic_array_space_bound(rows) + (hotspots ? 0 : tabledb::member_set_space_bound(points)) +
         (lists_further_directories() ? 0 : usage_rows_need(points, hotspots));
}

void install_result_directories() {
  run::RunServices& s = run::runServices();
  s.openResultDirectory = open_result_directory;
  s.furtherResultDirectory = further_result_directory;
  s.furtherResultRoom = further_result_room;
  s.retireResultDirectory = [](int32_t dir) {
    for (FurtherResults& f : appCommon().further_results)
      if (f.directory == dir) f.retired = true;
  };
  s.estimateSpace = KDCNTP;
  s.modelDirectoryNeed = model_directory_need;
  s.usageRowsNeed = [](int32_t points, bool hotspots) {
    return lists_further_directories() ? usage_rows_need(points, hotspots) : int64_t{0};
  };
  s.resultGroupSizes = [](int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status) {
    KDDCAP(dir, total, used, free, status);
    if (status != 0) return;
    const auto base = std::find(kResultDirectories.begin(), kResultDirectories.end(), dir);
    if (base == kResultDirectories.end()) return;
    const int32_t group = static_cast<int32_t>(base - kResultDirectories.begin()) + 1;
    for (const FurtherResults& f : appCommon().further_results) {
      if (f.group != group) continue;
      int64_t t = 0, u = 0, r = 0;
      int32_t st = 0;
      KDDCAP(f.directory, t, u, r, st);
      if (st != 0) continue;
      total += t;
      used += u;
      free += r;
    }
  };
}

}  // namespace app
