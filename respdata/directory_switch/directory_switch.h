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
#include <functional>
#include <string>
#include <vector>

#include "tabledb/core/ds.h"

namespace respdata {

// The number of the current directory (0 when none is current).
void RSGDIR(int32_t& dir);

// Makes directory DIR of the model database (unit from the setting
// "FIL DBS UNIT") current. Unit and directory both 0 do nothing (status 0);
// otherwise the table database's status is passed on (-67 for a directory
// that is not open).
void RSSDIR(int32_t dir, int32_t& status);

// For its lifetime (nested ones share one; a run's), RSSDIR looks the unit
// up once from each current directory: each later switch from there adds
// the read counts that its lookups of the setting would have added, so that
// the stored counts stay those of the lookups. A change of the settings or of
// the open directories makes it look the unit up again.
class DatabaseUnitKeptForRun {
 public:
  DatabaseUnitKeptForRun();
  ~DatabaseUnitKeptForRun();
  DatabaseUnitKeptForRun(const DatabaseUnitKeptForRun&) = delete;
  DatabaseUnitKeptForRun& operator=(const DatabaseUnitKeptForRun&) = delete;
};

// While a DatabaseUnitKeptForRun lives, a number of that run (another for
// each run); 0 otherwise. For lookups kept over one run only.
uint64_t run_kept();

// What a lookup of settings from one current directory found, kept with the
// read counts it added to the tables of the open directories (the settings
// count in the dictionary directory). It holds while the settings, the open
// directories and the current directory stay as they were.
class KeptSettingLookup {
 public:
  // True when the kept lookup holds: its read counts are then added again
  // and the caller uses what it kept. False: the caller looks up anew and
  // calls keep().
  bool reuse() const;
  // After a lookup from the current directory: AGAIN, the same lookup, is
  // run once more to measure its read counts, which are then taken back (a
  // first lookup may count what is resolved only once).
  void keep(const std::function<void()>& again);
  void forget() { held_ = false; }

 private:
  bool held_ = false;
  int32_t unit_ = 0, dir_ = 0;
  uint64_t settings_ = 0, directories_ = 0;
  std::vector<tabledb::DirectoryCountsAdded> counts_;
};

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
