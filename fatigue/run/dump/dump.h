#pragma once
// The fatigue-results dump: its definition (DEFINE FATIGUE-RESULTS-DUMP,
// the callback KDDUMP, the dump options and the dump switches) and the
// writer of the dump file and the exceedance file (KDDMPL), which shows
// point by point the transfer functions, moments, damages and the
// long-term distribution of stress ranges behind a usage factor.
//
// The writer's pieces (opening and heading the files, the point heading of
// the exceedance file, the blocks of one result position) are callable on
// their own, so that a print of a saved run can write the same layout from
// results read back into the check work arrays; DumpLayout holds where
// such a print differs from the writer inside the check.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace run {

// The fixed I/O units of the two files.
inline constexpr int32_t kDumpUnit = 48;
inline constexpr int32_t kExceedanceUnit = 49;

// The dump options: fifteen flags kept in the run state (logical image
// positions kLogDumpOptions .. +14), so that a run remembers the options it
// was made with. Index 0..14.
inline constexpr int32_t kLogDumpOptions = 21;
inline constexpr int32_t kDumpFlags = 15;
bool dumpFlag(int32_t index);
void setDumpFlag(int32_t index, bool on);

// The switches of the dump definition.
struct DumpDefinition {
  bool requested = false;    // DumpRequested: write the dump during or after the next run
  bool printActive = false;  // DumpPrintActive: a dump print on request is running
  bool fileNew = true;       // DumpFileNew: replace the files ("New"), else append ("Old")
  std::string dumpFileName = std::string(72, ' ');        // DumpFileName
  std::string exceedanceFileName = std::string(72, ' ');  // ExceedanceFileName
  std::string rememberedRun = std::string(8, ' ');        // run the files were last headed for
  bool dumpOpen = false, exceedanceOpen = false;          // units opened by the writer
};
DumpDefinition& dumpDefinition();

// What may be replaced from outside: the print of a saved run's dump,
// called by the drivers after a run that saved its results. Not
// installed: the dump of such a run is not written (a message says so).
struct DumpServices {
  std::function<void(int32_t& status)> printSaved;  // KDPDMP
};
DumpServices& dumpServices();

// Where the print of a saved run differs from the writer inside the check.
struct DumpLayout {
  float threshold = 1.1920929e-7f;  // θ of the divisions and of "no damage"
  std::string zeroDamage = "Damage is zero for this position";
  bool elementLineBlank = false;  // "Element: " (print) instead of "Element:"
  int32_t encounterIndent = 6;    // indent of the encounter-frequency continuations
  std::string rangeHeading = "WaveDir Level  ";
  int32_t firstLevel = 1;         // levels of the range and probability tables start here (print: 0)
  bool weibullAlone = false;      // Weibull fits also without the probability block (print)
  float life = 0;                 // design life L in years
  static DumpLayout duringCheck(float life);
  static DumpLayout savedRun(float life);
};

// One check point as the writer shows it.
struct DumpPoint {
  bool hotspot = false;
  std::string name;               // hotspot name, or element name left-adjusted (12)
  int32_t element = 0;            // element number (hotspot: that of the position)
  int32_t hotPosition = 1;        // hotspot position 1 hotspot, 2 t/2, 3 3t/2
  std::vector<int32_t> positions{1};  // element: identifiers of the result positions
};

// The full names of the files from their settings ("DMP FIL PRFX", "DMP FIL
// NAME", "DMP FIL EXT", and "PEX FIL ..."): prefix, name and "." with the
// extension. False, with a message, when a name does not fit in 72
// characters or the extension in 10: such a name is refused, never cut.
bool dumpFileName(bool exceedance, std::string& name);

// Opens and heads the files the options ask for (flag 12 the dump file,
// flags 1 or 11 the exceedance file) for run RUNNAME and check-point kind
// KIND ("HOTSPOTS", "STRS-PNT", ...), at time STAMP (YYYY-MM-DD hh:mm:ss).
// Status 0, else that of the open that failed (or -1 for a refused name).
void openDumpFiles(std::string_view kind, std::string_view runName, std::string_view stamp, int32_t& status);
// Closes the files opened by openDumpFiles.
void closeDumpFiles();
// The date and time of writing, from the local clock.
std::string dumpTimeStamp();

// The point heading of the exceedance file (when flag 1 or 11 is on).
void writeExceedanceHeading(const DumpPoint& point, int32_t levels, const DumpLayout& layout);
// The blocks of result position INDEX (1..) of the point, from the check
// work arrays; FIRST when it is the point's first position. LEVELS is N.
void writePositionBlocks(const DumpPoint& point, int32_t index, bool first, int32_t levels,
                         const DumpLayout& layout);

// KDDMPL: the dump lines of the point just checked, for check-point kind
// KIND and element type ELTYPE; the files are opened and headed at the
// first point of every run. Status 0, or that of the file open that failed.
void KDDMPL(std::string_view kind, int32_t eltype, int32_t& status);

// After the point loop of a run that asked for the dump: the dump print of
// the saved results, or the files closed with the completion message; the
// request is cleared. RUNNAME the run's name.
void finishDump(bool saved, std::string_view runName);

// DEFINE FATIGUE-RESULTS-DUMP: the dialog "Fatigue Results Dump".
void KDDUMP(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDUMP_table();

}  // namespace run
