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

void RSSDIR(int32_t dir, int32_t& status) {
  status = 0;
  int32_t unit = 0;
  if (!tabledb::DAEXIS("IC", "FIL DBS UNIT") || !tabledb::DAGEIC("FIL DBS UNIT", unit)) unit = 0;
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
