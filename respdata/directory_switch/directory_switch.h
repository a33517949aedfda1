#pragma once
// The database-directory switch of the response data: remember the current
// directory (RSGDIR), make another directory of the model database current
// (RSSDIR), and the stamp by which cached field ids know when the database or
// directory they were resolved in is no longer the current one.
//
// Calling pattern: RSGDIR(saved); RSSDIR(target, st); work; RSSDIR(saved, st)
// on every return path.

#include <array>
#include <cstdint>
#include <string>

namespace respdata {

// The number of the current directory (0 when none is current).
void RSGDIR(int32_t& dir);

// Makes directory DIR of the model database (unit from the setting
// "FIL DBS UNIT") current. Unit and directory both 0 do nothing (status 0);
// otherwise the table database's status is passed on (-67 for a directory
// that is not open).
void RSSDIR(int32_t dir, int32_t& status);

// Where cached field ids were resolved: the database unit, the directory
// number and that directory's name and creation time (the words the table
// database keeps it in), so that another database opened later on the same
// unit is told apart.
struct DirectoryStamp {
  int32_t unit = -1;
  int32_t dir = -1;
  std::string name;
  std::array<int32_t, 5> created{};
};

// The stamp of the current directory (unit and directory 0 when none).
DirectoryStamp current_directory_stamp();

// True when CACHED differs from the current directory (the ids must be
// resolved again); CACHED is then set to the current stamp. A stamp that
// starts unset (-1) is always stale.
bool refresh_stamp(DirectoryStamp& cached);

}  // namespace respdata
