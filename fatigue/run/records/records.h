#pragma once
// The fatigue/ layer, the fatigue check and its model services, bottom up:
// stress at the check points (stress/), the run engine (run/, on stress/)
// and the selections, check points and assignments (selection/, on both).
// It uses base/, platform/, numerics/, festore/, iface/, tabledb/, ui/,
// respdata/, envfat/, respstat/ and framecheck/ (the selection drawing
// that SELECT shows); nothing of display/ or app/, which draw, print and
// command what it computes. What it needs of the shell comes through hooks
// that the shell installs (RunServices below, the stress hooks of
// stress/records).
//
// Subfolders that use each other, and why:
// - run/capacity/, run/check/, run/command/, run/dump/ and run/pointcheck/:
//   the check drivers (pointcheck/) run the sea-state loop of check/, the
//   capacity check, the dump and the per-point hooks of the run command,
//   and these read the state the drivers share and their result
//   directories (pointcheck.h); the run command checks the capacity before
//   and after the drivers.
// - run/records/ and run/vtf/: the run state saves and restores the VTF
//   options that vtf/ declares, and vtf/ keeps them in the run's records.
// - stress/geometry/, stress/location/ and stress/mapping/: the shell and
//   solid locators of geometry/ iterate on the mapping from element
//   coordinates, which uses the element geometry and, for an element's
//   global point, the report of location/.
//
// fatigue/run, the fatigue run engine: from the RUN command to the usage
// records of every checked point. It keeps the runs' records and state,
// builds the run environment from the wave data, checks the database's
// capacity, drives the checks of hotspots and elements (spectra, moments,
// damage per sea state, long-term statistics, stress blocks) in the check
// work arrays, and writes the dump, time-history and VTF output of a run.
// It uses base/, numerics/, platform/, tabledb/, ui/, respdata/, envfat/,
// iface/, respstat/ and fatigue/stress/; nothing above it. What it needs of
// the shell comes through the hooks of RunServices below, which the shell
// installs; fatigue/selection/, display/, app/print/ and the shell use it.
//
// Run records and the run state: the current-run block, the saved images
// of the run blocks (integers, reals, logicals, texts) and their storage in
// the run's RUN record, the creation and reading of RUN records and the
// deletion of a run with everything it stored. Also the services of the
// application shell that the run engine calls, installed by the shell.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "respdata/access/rowio.h"

namespace run {

// --- Services of the application shell ----------------------------------------
// Per-directory row of the result-space estimate (directories 1..5).
struct CapacityRow {
  int64_t startUsed = 0;  // used space at the first capacity check of the program
  int64_t used = 0;       // used space (the estimate leaves the space after the run)
  int64_t free = 0;
  int64_t total = 0;
  int32_t fits = 0;       // points whose results fit (filled by the estimate)
};

// One element type of a run with its element count.
struct ElementTypeCount {
  int32_t type = 0;
  int32_t count = 0;
};

// What the run engine needs of the shell. An entry that is not installed
// behaves as stated beside it.
struct RunServices {
  // KDCNTE for run record RECORD: count the selected elements, keep
  // "ELEMENTS SO FAR", write RUN.MEM; the element types in run order.
  // Not installed: status 1.
  std::function<void(int32_t record, std::vector<ElementTypeCount>& types, int32_t& status)> countElements;
  // KDDCAP. Not installed: status 1.
  std::function<void(int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status)> directorySizes;
  // The sizes of result directory DIR (3, 4 or 5) together with those of
  // the further result directories of its group. Not installed: DIR's own.
  std::function<void(int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status)> resultGroupSizes;
  // The most words that a run of POINTS elements (HOTSPOTS: hotspots) adds
  // to the model directory (2). Not installed: 0, nothing is checked.
  std::function<int64_t(int32_t points, bool hotspots)> modelDirectoryNeed;
  // The most words of the usage rows of such a run when they can go to a
  // usage directory of the run, 0 when they stay in directory 2 (a database
  // of an older layout; they count in modelDirectoryNeed). Not installed: 0.
  std::function<int64_t(int32_t points, bool hotspots)> usageRowsNeed;
  // KDCNTP over rows of directories 1..5. Not installed: the estimate is
  // not made; every row keeps its used space and fits every point.
  std::function<void(std::span<CapacityRow> rows, int32_t points, int32_t& status)> estimateSpace;
  // Opens directory DIR of the model database, a further result directory
  // that a run's record lists. Not installed: false.
  std::function<bool(int32_t dir)> openResultDirectory;
  // A further result directory of result group GROUP (1 FS1, 2 FS2, 3 the
  // per-sea-state tables) with at least NEED free words: one made before
  // that has room, else a new one. Not installed, or none can be had: 0.
  std::function<int32_t(int32_t group, int64_t need)> furtherResultDirectory;
  // Whether a further result directory of GROUP with NEED free words can be
  // had. Not installed: false.
  std::function<bool(int32_t group, int64_t need)> furtherResultRoom;
  // Further result directory DIR holds rows of a deleted run only: it is
  // handed to no later run of the session (it is released as the database
  // next opens, when no saved run lists it). Not installed: nothing.
  std::function<void(int32_t dir)> retireResultDirectory;
  // KDDLLT for the run record. Not installed: nothing to delete.
  std::function<void(int32_t record, int32_t& status)> deleteLongTerm;
  // KDWARN. Not installed: nothing is issued.
  std::function<void(int32_t code, std::string_view action, std::string_view routine)> warn;
  // Session index of the program (RUN.KEY). Not installed: 0.
  std::function<int32_t()> sessionIndex;
  // The frequency count and reference wave direction (FWD record) left by
  // the transfer. Not installed: 0.
  std::function<int32_t()> transferFrequencyCount;
  std::function<int32_t()> referenceDirection;
  // Told whenever the current run changes (record, name, check kind,
  // save-results switch). Not installed: nothing.
  std::function<void()> currentRunChanged;
  // Hands the check-point settings to the run before a fatigue run is
  // defined. Not installed: nothing.
  std::function<void()> prepareRun;
};
RunServices& runServices();

// --- Current-run block -----------------------------------------------------------
struct CurrentRun {
  int32_t record = -1;                       // RUN record of the current run, -1 none
  // RUN record whose own state the run blocks hold (last written or read
  // whole by KDRESV); -1 once a run command or a partial read changed them.
  int32_t stateRecord = -1;
  std::string name = std::string(8, ' ');    // right-justified
  int32_t runCount = 0;                      // RUN records
  int32_t elementCount = 0;                  // length of RUN.MEM
  int32_t hotspotPoints = 0;                 // length of RUN.HOT
  int32_t blocks = 0;                        // 5000-entry blocks of the point lists
  // The directory of the usage rows of the run being made (0 when none is),
  // and whether the capacity check sent them to a usage directory of the
  // run (the model directory cannot hold them beside the run's lists).
  int32_t usageDirectory = 0;
  bool usageRowsElsewhere = false;
  std::string checkKind = "ELEMENT ";        // "ELEMENT " or "HOTSPOT "
  bool elementCheck = true;
  bool saveResults = false;
  std::string selectionText = std::string(8, ' ');
  // Capacity state shared with the per-point checks.
  int32_t pointsStored = 0;      // result points stored so far (element 1, hotspot 3)
  int32_t checkpoint = 0;        // from this count on the "run" capacity check is made
  int32_t pointRecords = 1;      // records of the current point
  int32_t referenceRecords = 0;  // the same remembered at the checkpoint
  // Point description read back from a run (integer image 33..96, 297..306,
  // text image 7..16 first 20 characters).
  std::array<int32_t, 64> typeData{};
  std::array<int32_t, 10> typeCounts{};
  std::array<std::string, 10> pointTexts{};
  float timeReference[3] = {0, 0, 0};  // clock, processor time, channel time at the start
};
CurrentRun& currentRun();

// --- Run state: the saved images of the run blocks --------------------------------
inline constexpr int32_t kIntRoom = 450, kIntUsed = 440;
inline constexpr int32_t kRealRoom = 50, kRealUsed = 44;
inline constexpr int32_t kLogRoom = 150, kLogUsed = 107;
inline constexpr int32_t kTextRoom = 100, kTextUsed = 88, kTextWidth = 72;

// The variables of the run blocks, by their image positions (1-based).
// Positions with a fixed meaning:
//   int 2 points of the run, 4 the constant 418, 33 element types, 33..96
//   per-type data, 297..306 per-type counts, 382 the RUN record;
//   real 43 "FATIGUE LIFE" when saved; logical 10 save-results;
//   text 7..16 the point description (20 characters each); the VTF options
//   (storeVtfOptions) int 421..431, real 30..34, logical 95..105, text 80..86.
// The remaining positions belong to the modules of the per-point checks and
// the result prints, which keep their variables there.
struct RunState {
  std::array<int32_t, kIntUsed> ints{};
  std::array<float, kRealUsed> reals{};
  std::array<bool, kLogUsed> logicals{};
  std::array<std::string, kTextUsed> texts{};
  std::array<int32_t, 4> used{kIntUsed, kRealUsed, kLogUsed, kTextUsed};  // RUN.IRZ as last read

  int32_t& intAt(int32_t pos) { return ints[static_cast<std::size_t>(pos - 1)]; }
  float& realAt(int32_t pos) { return reals[static_cast<std::size_t>(pos - 1)]; }
  bool logicalAt(int32_t pos) const { return logicals[static_cast<std::size_t>(pos - 1)]; }
  void setLogical(int32_t pos, bool v) { logicals[static_cast<std::size_t>(pos - 1)] = v; }
  std::string& textAt(int32_t pos) { return texts[static_cast<std::size_t>(pos - 1)]; }
};
RunState& runState();

// Fixed positions.
inline constexpr int32_t kPosPoints = 2, kPosConstant = 4, kPosTypes = 33, kPosTypeCounts = 297,
                         kPosRunRecord = 382;
inline constexpr int32_t kPosFatigueLife = 43;
inline constexpr int32_t kLogSaveResults = 10;
// Further positions used by this module (stress-range exponents of the run).
inline constexpr int32_t kPosExponentCount = 5, kPosExponents = 6;   // 6..10
inline constexpr int32_t kPosWeibullOption = 11;
inline constexpr int32_t kLogExponentSwitch = 11, kLogExponentsInUse = 12;
// The long-term settings the run was made with, for the overview of the
// runs: the Weibull fit (off: the numerical fit) and the long-term
// evaluation switched on by a definition of probability levels.
inline constexpr int32_t kLogWeibullFit = 15, kLogLongTermOn = 82;
inline constexpr int32_t kTextCheckSide = 1;  // RUN.FCS, 8 characters
// The shell side that CREATE FATIGUE-CHECK-POINTS ELEMENTS chose, kept with
// the model database (a text setting of 8 characters that a database made
// before it was kept lacks): every element run takes it, whatever run was
// shown or restored since.
inline constexpr std::string_view kCheckSideSetting = "ELEMENT CHECK SIDE";

// KDRESV: "PUT"/"Put" saves the run state into RUN record RECORD, "GET"/"Get"
// restores it; any other mode only counts the runs. Status 0, -6 when the
// integer work image cannot be had.
void KDRESV(std::string_view mode, int32_t record, int32_t& status);

// --- Run records ---------------------------------------------------------------
struct RunDefinition {
  std::string name = std::string(8, ' ');
  std::string text = std::string(72, ' ');
  std::string points = std::string(12, ' ');
  std::string code = std::string(16, ' ');       // fatigue check type
  std::string type = std::string(16, ' ');       // check type
  std::string setName = std::string(16, ' ');
  float threshold = 0;
  std::string method = std::string(20, ' ');
  std::array<std::string, 5> spectra{std::string(20, ' '), std::string(20, ' '), std::string(20, ' '),
                                     std::string(20, ' '), std::string(20, ' ')};
  float fatigueLife = 0;
  std::string coordinates = std::string(72, ' ');
  float damageCriterion = 0;
  int32_t key = 0;  // RUN.KEY, read only
};

// KDRUNR: "PUT" creates the run's RUN record from DEF (status 1 when it
// cannot be created); any other mode reads the record named DEF.name into
// DEF (status 1 when there is none). Works in directory 2.
void KDRUNR(std::string_view mode, RunDefinition& def, int32_t& status);

// KDDRUN: deletes run NAME with its usage factors, long-term results,
// element set, environment and RUN record. Status 1 without superelement.
void KDDRUN(std::string_view name, int32_t& status);

// --- Further directories of a run ----------------------------------------------
// A run's record lists its further directories in RUN.RDS as pairs of group
// and directory: groups 1..3 the further result directories of its saved
// results, group 4 the directory that holds its usage rows. A database of
// an older layout has no RUN.RDS; there, and for a run that lists no usage
// directory, the usage rows are those of directory 2.
inline constexpr int32_t kUsageGroup = 4;
// True when the runs' records can list further directories (RUN.RDS).
bool listsRunDirectories();
// The pairs RUN's record lists; none for a database of an older layout.
std::vector<int32_t> runDirectories(int32_t run);
// The further result directories (groups 1 to 3) that RUN's record lists
// and no other run's record does.
std::vector<int32_t> ownResultDirectories(int32_t run);
// Adds the pair (GROUP, DIR) to RUN's list; false when it cannot be kept.
bool listRunDirectory(int32_t run, int32_t group, int32_t dir);
// The directory of RUN's usage rows (2 unless its record lists another).
int32_t usageDirectory(int32_t run);
// Table TAB (its id in directory 2, the same in a usage directory) in the
// directory of RUN's usage rows.
respdata::TableIn usageTable(int32_t run, int32_t tab);
// The directory that RUN's usage rows go to, NEED words of them: 2 in a
// database of an older layout, else the one its record lists or a usage
// directory with room (listed in the record). 0 when none can be had.
int32_t assignUsageDirectory(int32_t run, int64_t need);

// RUN record of run NAME (right-justified compare) in directory 2; -1 none.
int32_t findRun(std::string_view name);

// NAME right-justified in 8 characters (trailing blanks moved to the front).
std::string rightJustified(std::string_view name, std::size_t width = 8);
// NAME without leading and trailing blanks.
std::string trimmedName(std::string_view name);

// The current directory is remembered and made current again when this
// goes out of scope.
class KeepDirectory {
 public:
  KeepDirectory();
  ~KeepDirectory();
  KeepDirectory(const KeepDirectory&) = delete;
  KeepDirectory& operator=(const KeepDirectory&) = delete;
  int32_t saved() const { return saved_; }

 private:
  int32_t saved_ = 0;
};
// Makes directory DIR current; false when it cannot be.
bool enterDirectory(int32_t dir);

}  // namespace run
