#include "respdata/dirsw/dirsw.h"

#include "base/msg/messag.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace {

constexpr int32_t kMaxDirectorySlots = 1024;


// True when directory DIR of UNIT is open. Slots beyond the table
// database's count read as unit and directory 0.
bool directory_open(int32_t unit, int32_t dir) {
  if (dir <= 0) return false;
  std::string name;
  for (int32_t slot = 1; slot <= kMaxDirectorySlots; ++slot) {
    int32_t u = 0, d = 0;
    tabledb::DSDIRI(slot, u, d, name);
    if (u == unit && d == dir) return true;
  }
  return false;
}

}  // namespace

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
  if (!directory_open(unit, dir)) {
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

DirectoryStamp current_directory_stamp() {
  DirectoryStamp s;
  s.unit = 0;
  s.dir = 0;
  tabledb::DSDIRG(s.unit, s.dir);
  if (s.dir <= 0 || s.dir == tabledb::JNOPOS) {
    s.unit = 0;
    s.dir = 0;
    return s;
  }
  std::string name, itime, ctime, wtime, rtime;
  int32_t mxtab = 0, mxfld = 0, msdir = 0, szdir = 0, sddir = 0, nddir = 0;
  tabledb::DSDIRQ(name, itime, ctime, wtime, rtime, mxtab, mxfld, msdir, szdir, sddir, nddir);
  s.identity = name + '|' + itime;
  return s;
}

bool refresh_stamp(DirectoryStamp& cached) {
  DirectoryStamp now = current_directory_stamp();
  if (cached.unit == now.unit && cached.dir == now.dir && cached.identity == now.identity && cached.dir >= 0)
    return false;
  cached = std::move(now);
  return true;
}

}  // namespace respdata
