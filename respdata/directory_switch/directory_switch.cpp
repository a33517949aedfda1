#include "respdata/directory_switch/directory_switch.h"

#include "base/msg/message.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {

void RSGDIR(int32_t& dir) {
  int32_t unit = 0;
  dir = 0;
  tabledb::DSDIRG(unit, dir);
  if (dir < 0 || dir == tabledb::JNOPOS) dir = 0;
}

namespace {

// The unit as the setting gives it, 0 when there is none.
int32_t setting_unit() {
  int32_t unit = 0;
  if (!tabledb::DAEXIS("IC", "FIL DBS UNIT") || !tabledb::DAGEIC("FIL DBS UNIT", unit)) unit = 0;
  return unit;
}

// The unit as a lookup from one current directory found it.
struct KeptUnit {
  int32_t from_unit = 0, from_dir = 0;
  int32_t unit = 0;
  KeptSettingLookup lookup;
};

struct UnitKeep {
  int32_t depth = 0;
  uint64_t run = 0;
  std::vector<KeptUnit> units;
};
UnitKeep& unitKeep() {
  static UnitKeep k;
  return k;
}

// The unit of the setting, looked up once from each current directory while
// a run keeps it.
int32_t database_unit() {
  UnitKeep& k = unitKeep();
  if (k.depth <= 0) return setting_unit();
  int32_t cu = 0, cd = 0;
  tabledb::DSDIRG(cu, cd);
  KeptUnit* e = nullptr;
  for (KeptUnit& u : k.units)
    if (u.from_unit == cu && u.from_dir == cd) e = &u;
  if (e != nullptr && e->lookup.reuse()) return e->unit;
  if (e == nullptr) {
    e = &k.units.emplace_back();
    e->from_unit = cu, e->from_dir = cd;
  }
  e->unit = setting_unit();
  e->lookup.keep([] { setting_unit(); });
  return e->unit;
}

}  // namespace

DatabaseUnitKeptForRun::DatabaseUnitKeptForRun() {
  UnitKeep& k = unitKeep();
  if (k.depth++ == 0) ++k.run;
}

uint64_t run_kept() { return unitKeep().depth > 0 ? unitKeep().run : 0; }
DatabaseUnitKeptForRun::~DatabaseUnitKeptForRun() {
  UnitKeep& k = unitKeep();
  if (--k.depth <= 0) k.depth = 0, k.units.clear();
}

bool KeptSettingLookup::reuse() const {
  if (!held_ || settings_ != tabledb::settings_generation() || directories_ != tabledb::ds_directory_generation())
    return false;
  int32_t cu = 0, cd = 0;
  tabledb::DSDIRG(cu, cd);
  if (cu != unit_ || cd != dir_) return false;
  return tabledb::ds_add_open_read_counts(counts_);
}

void KeptSettingLookup::keep(const std::function<void()>& again) {
  held_ = false;
  tabledb::DSDIRG(unit_, dir_);
  const std::vector<tabledb::OpenDirectoryCounts> before = tabledb::ds_open_read_counts();
  const uint64_t settings = tabledb::settings_generation(), directories = tabledb::ds_directory_generation();
  again();
  counts_ = tabledb::ds_open_read_counts_since(before);
  std::vector<tabledb::DirectoryCountsAdded> back = counts_;
  for (auto& d : back)
    for (auto& [t, n] : d.added) n = -n;
  tabledb::ds_add_open_read_counts(back);
  int32_t cu = 0, cd = 0;
  tabledb::DSDIRG(cu, cd);
  // A lookup that changed what it depends on is not kept.
  held_ = settings == tabledb::settings_generation() && directories == tabledb::ds_directory_generation() &&
          cu == unit_ && cd == dir_;
  settings_ = settings, directories_ = directories;
}

void RSSDIR(int32_t dir, int32_t& status) {
  status = 0;
  const int32_t unit = database_unit();
  if (unit == 0 && dir == 0) return;
  // A directory that is not open is refused here with the table database's
  // status and its message, without the stop that the selection itself
  // would make of it.
  if (dir <= 0 || !tabledb::directory_is_open(unit, dir)) {
    base::MSGPUT("DIRECTORY DBUNI = $$$$$$$$ and IDDIR = $$$$$$$$");
    base::MSGFIN(unit);
    base::MSGFIN(dir);
    base::MSGPUT("DIRECTORY is NOT OPEN");
    base::MSGUSE(2);
    status = -67;
    return;
  }
  tabledb::DSDIRC(unit, dir, status);
}

namespace {

// The current directory as a stamp reads it; its name a view of the table
// database's own text, so that a check that finds no change builds nothing.
struct CurrentDirectory {
  int32_t unit = 0, dir = 0;
  std::string_view name;
  std::array<int32_t, 5> created{};
};

CurrentDirectory current_directory() {
  CurrentDirectory c;
  tabledb::DSDIRK(c.unit, c.dir, c.name, c.created);
  if (c.dir <= 0 || c.dir == tabledb::JNOPOS) c = CurrentDirectory{};
  return c;
}

DirectoryStamp stamp_of(const CurrentDirectory& c) {
  DirectoryStamp s;
  s.unit = c.unit;
  s.dir = c.dir;
  s.name = c.name;
  s.created = c.created;
  return s;
}

}  // namespace

DirectoryStamp current_directory_stamp() { return stamp_of(current_directory()); }

bool refresh_stamp(DirectoryStamp& cached) {
  const CurrentDirectory now = current_directory();
  if (cached.unit == now.unit && cached.dir == now.dir && cached.name == now.name && cached.created == now.created &&
      cached.dir >= 0)
    return false;
  cached = stamp_of(now);
  return true;
}

}  // namespace respdata
