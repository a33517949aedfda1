#pragma once
// The check drivers of a fatigue run: the walk over the hotspots' points
// (KDACTH), the hotspot driver (KDHOTC) with the check of one hotspot point
// (KDHCHK), the element driver (KDFATC) with the check of one element
// position (KDECHK), the usage record of a checked point (KDUSER) and the
// highest-usage report (KDUSES).
// This module is where a run's pieces meet: it reads the stresses at the
// check points through fatigue/stress (reading, extrapolation, records,
// tensor), runs the sea-state loop of check/ on the spectral routines,
// keeps the usage records and saved results in the model database, and
// calls the dump, VTF and capacity checks of the run. Besides fatigue/run and
// fatigue/stress it uses base/, numerics/snseg, platform/sys (progress, worker
// pool, signals), tabledb/, respdata/ and envfat/access. The run driver of
// command/ reaches it only through the PointChecks hooks, which
// installPointChecks() fills when the shell links the run engine; the
// prints read what it stored.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace run {

// State the drivers share with the per-point checks.
struct PointCheckState {
  int32_t checked = 0;                       // points checked so far in this run
  int32_t object = -1;                       // HOT (hotspot run) or MEM record of the current point
  std::string elementName = std::string(12, ' ');
  int32_t pointId = 0;                       // element number, or the point kind in a hotspot run
  int32_t pointKind = 1;                     // 1 hotspot, 2 t/2, 3 3t/2
  int32_t ordinal = 0;                       // hotspot ordinal among the active hotspots
  int32_t worstPoint = 1;                    // element run: index of the point of the usage record
  std::string phase = "ANA";                 // "ANA" in the point loop, "POS" after it
  float maxUsage = 0, maxSeaUsage = 0;       // kept by KDUSER
  int32_t walkHot = -1;                      // KDACTH: current HOT record, -1 before the first
};
PointCheckState& pointCheckState();

// What the per-point checks need of the shell and of the stress reading.
// An entry that is not installed behaves as stated beside it.
struct PointTransfer {
  int32_t member = -1, hot = -1, internal = 0, type = 0, family = 0, kind = 1;  // kind: hotspot point kind
  int32_t surface = 0;            // surface code of the check position
  std::string checkPoints;        // "FATIGUE CHECK POINTS" of the run
  float scaling = 1;              // "STRESS SCALING FACTOR" of the run
  std::string elementName;
  std::span<const int32_t> list;  // element run: the element's result-point numbers
  float factors[3] = {1, 1, 1};   // K-factors
  bool allDirections = false;
};
struct PointCheckServices {
  // KDMEMT. Not installed: 0, 0, 0.
  std::function<void(int32_t member, int32_t& points, int32_t& type, int32_t& internal)> memberData;
  // KDRUNA "HOT" / "MEM" of the run record. Not installed: status 1.
  std::function<void(std::string_view code, int32_t run, std::span<const int32_t> addresses, int32_t& status)>
      appendRunList;
  // KDELTH2. Not installed: status 1 (factor 1).
  std::function<void(int32_t internal, std::span<float> thicknesses, float& mean, int32_t& count, int32_t& status)>
      shellThickness;
  // The transfer functions of the point into TfP1max (index 1..NPNT) and, at
  // the 3t/2 point of a hotspot, the hotspot's into HotTransfer. Status 0,
  // 1 on failure. Not installed: the run stops with a message.
  std::function<void(const PointTransfer& point, int32_t& status)> transfer;
  // The static stresses of the point's positions (six per position, list
  // order) and the tensors of its long-term stress components. Status 0, or
  // non-zero when they cannot be had (the check goes on without them). Not
  // installed: no static stresses.
  std::function<void(const PointTransfer& point, std::span<float> stresses, std::span<float> longTerm,
                     int32_t& status)>
      staticStress;
};
PointCheckServices& pointCheckServices();

// The production transfer functions: KDSTOC for a hotspot's read-out points
// (the t/2 point's complex stresses kept in HotStressA for the 3t/2 point,
// which also gives HotTransfer and HotLtsTransfer) and KDSTOM for an
// element's check positions, over the run environment with the result
// cases of the environment build.
void stressTransfer(const PointTransfer& point, int32_t& status);
// For its lifetime (one run), the reading of the transfer functions takes
// the run's environment and looks its result cases up once, at the first
// point, for every point after it.
struct RunView;
class TransferViewOfRun {
 public:
  TransferViewOfRun();
  ~TransferViewOfRun();
  TransferViewOfRun(const TransferViewOfRun&) = delete;
  TransferViewOfRun& operator=(const TransferViewOfRun&) = delete;

 private:
  std::unique_ptr<RunView> view_;
};

// The same in two steps, for a run that checks points beside its own
// thread: the reading here, and what it leaves in the function returned
// (the conversion of an element's records after its first, its phase
// searches and the copy into the work arrays of the thread that calls it;
// empty when nothing is left), called with whether it runs on the run's
// thread. It gives 0; 1 when a conversion failed (reported); 2 off the
// run's thread when the point must be read again whole on it.
std::function<int32_t(bool)> stressTransferRead(const PointTransfer& point, int32_t& status);
// The long-term components a check processes (slots FIRST..LAST, none when
// LAST < FIRST): all of them when results are saved; for an element with
// VTF results written during the run only the component shown there.
void longTermComponents(bool element, int32_t& first, int32_t& last);
// The production static stresses: Kdstar for the point's positions (a
// hotspot's read-out point as position 1) with the run's check-point kind.
void staticStresses(const PointTransfer& point, std::span<float> stresses, std::span<float> longTerm,
                    int32_t& status);

// KDDSPG: "PUT" stores the fatigue results of the current check point from
// the check work arrays in the result tables (FS1 transfer functions P1, P2
// and the sea states of the largest amplitudes, FS2 P3, P1max and the
// Weibull parameters, PCS/PDS cycles and damages and MM0..MM4 the moments
// per sea state), one row per table keyed by (RUN record of the current
// run, HOT or MEM record of the point, the hotspot point kind or the
// element number); "GET" reads them back and rebuilds the damage and cycle
// sums per direction and in total. The point is that of pointCheckState()
// in the run of currentRun(), the arrays sized for it (KDALL2, KDALL4).
// A point whose rows do not fit the last result directory of a group goes
// to a further result directory, listed in the run's record (RUN.RDS).
// Status 0, 1 when a row cannot be stored or found.
void KDDSPG(std::string_view mode, int32_t& status);
// The cycles and damages per sea state (PCS, PDS) of many stored check
// points of one run, read in bulk: the rows of each result directory in one
// call of the table database, no per-row field access. POINTS are the keys
// (RUN record, MEM or HOT record, point kind or element number), all of
// one run; PER the values kept per point (at least the largest point's
// sea states times positions); the cycles only when CYCLES (else they are
// zero). False when a point has no row in a table read (found[i] tells
// which points were read).
struct SeaStateResults {
  int32_t per = 0;
  std::vector<float> cycles, damages;  // PER values a point
  std::vector<char> found;
};
bool readSeaStateResults(std::span<const std::array<int32_t, 3>> points, int32_t per, bool cycles,
                         SeaStateResults& out);
// The GET of KDDSPG for the point I of RESULTS with only the cycles and
// damages per sea state: CycSea and DamSea and the sums per direction and in
// total rebuilt from them, as KDDSPG rebuilds them (cycles not read are
// zero); the other result arrays are left as they are. The arrays sized for
// the point (KDALL2, KDALL4).
void seaStateResultsOf(const SeaStateResults& results, std::size_t i);
// KDDSLT: "PUT" stores the long-term results of every long-term component
// of the current check point (POSITION is not used); "GET" reads those of
// the component at POSITION (1-based) of the run's component list into
// LtM0, LtM2, SmxIndexLt and StaticLt. Status 1 when they cannot be stored
// or there are none.
void KDDSLT(std::string_view mode, int32_t position, int32_t& status);
// KDDLTG: the stored long-term results of component CODE of a check point
// (run record, point record, position) into LtM0, LtM2, SmxIndexLt and
// StaticLt of the work arrays, allocated for the stored point count; status
// 1 when there are none.
void KDDLTG(int32_t run, int32_t point, int32_t position, int32_t code, int32_t& status);
// KDDLLT: deletes every stored result row of run record RUN (the per-point
// tables and the long-term rows) in every result directory that holds
// them, so that no later run meets them.
void KDDLLT(int32_t run, int32_t& status);
// The record of result table TABLE ("FS1", "FS2", "PCS" or "PDS") keyed
// KEY (run record, point record, position) in the result directories of
// its group that hold rows of the run, that directory left current and in
// DIR; 0 when there is none (DIR then the group's base directory).
int32_t findResultRow(std::string_view table, std::span<const int32_t, 3> key, int32_t& dir);
// Words that the saved results of one check point of NPNT result points
// take in result group GROUP (1 FS1, 2 FS2, 3 the per-sea-state tables with
// COMPONENTS long-term components), for the run environment of the run.
int64_t resultWords(int32_t group, int32_t npnt, int32_t components);
// The result directory of GROUP that the next point of run record RUN is
// stored in (the base directory 3, 4 or 5 until the run moves on).
int32_t resultDirectoryInUse(int32_t run, int32_t group);

// KDGSNC: the SN curve of each of the first POINTS result points of MEM
// record MEMBER (at most as many as the outputs hold): the element's
// assigned curve (MEM.SNC), else the curve of its check-position record
// (POS.SNC of MEM.FCK), else "DEFAULT SN CURVE"; per point its name (16
// characters), its ten curve parameters, its three thickness parameters
// (reference thickness, lower limit, exponent) and whether it is a library
// curve with thickness correction, whose reference thickness is in the
// library's length unit. Status 1 with "Cannot find SN curve" and the name
// when a point's curve is not found.
void KDGSNC(int32_t member, int32_t points, std::span<std::string> names, std::span<float> curves,
            std::span<float> thickness, std::span<bool> library, int32_t& status);
// While one lives, the curves KDGSNC finds are kept by name and not looked
// up again (the lookups' read counts are still added to the wave data's
// tables); the last one to end forgets them, so that the next run sees a
// curve changed or deleted since. For the run's own thread, over one run.
class SnCurvesKeptForRun {
 public:
  SnCurvesKeptForRun();
  ~SnCurvesKeptForRun();
  SnCurvesKeptForRun(const SnCurvesKeptForRun&) = delete;
  SnCurvesKeptForRun& operator=(const SnCurvesKeptForRun&) = delete;
};
// The name of the SN curve that the points of MEM record MEMBER are checked
// with, by the rule of KDGSNC (FALLBACK the setting "DEFAULT SN CURVE"),
// trimmed; empty when there is none. The model directory is current.
std::string elementSnCurveName(int32_t member, std::string_view fallback);

// --- Usage factors ---------------------------------------------------------------
struct UsageInput {
  std::string kind = "MEMBER";               // "MEMBER" or "JOINT"
  std::string member = std::string(8, ' ');  // member (element) name
  float usage = 0, cycles = 0;
  int32_t position = 1;
  float weibull[3] = {0, 0, 0};
  std::string checkPoints = std::string(8, ' ');  // "FATIGUE CHECK POINTS"
  int32_t surface = 0, run = -1;
  std::string snCurve = std::string(16, ' ');
  float kfactors[3] = {0, 0, 0};
  std::array<float, 10> thickness{};
  int32_t hot = 0, ordinal = 0, pointKind = 0, family = 0;
  float seaUsage = 0, seaCycles = 0;
  int32_t seaState = 0, seaPoint = 0;
};
// KDUSER: one USE record in the current directory; RUNMAX and SEAMAX are
// raised (with "MAX FACTOR" and "MAX SEA USAGE FACTOR"), LARGEST becomes the
// new record when its usage is the run's largest. Status 0, 1 when the
// record cannot be made.
void KDUSER(const UsageInput& in, float& runMax, float& seaMax, int32_t& largest, int32_t& status);
// KDUSES: sort keys of the run's usage records, the highest-usage report and
// RUN.NFL. KIND "HOTSPOTS" or "MEMBER".
void KDUSES(std::string_view kind, int32_t run, int32_t largest, float& runMax, float& seaMax, int32_t flags);

// --- The drivers -------------------------------------------------------------------
// KDACTH: the next point of the walk over the active hotspots (t/2, 3t/2,
// then the hotspot). MEMBER -1 on entry starts a walk; returns the MEM record
// of the element holding the next point, -1 when the walk is over. A point
// whose element is missing is reported and returned with MEMBER 0 (the
// caller skips it; the walk goes on). Status -1 when there is no hotspot or
// no active one.
int32_t KDACTH(int32_t member, std::string& hotName, int32_t& hot, int32_t& ordinal, int32_t& status);

// The thickness-exponent rule of both drivers: a curve of the library's
// thickness-corrected family ("QVT2010_T...") with a K-factor above 10.
bool thicknessExponentRule(std::string_view snCurve, const float kfactors[3]);
// Index (1-based) of the worst of N damages: the first strictly largest; 1
// when all lie within 1e-7 of the largest or none exceeds 0.
int32_t worstResultPoint(std::span<const float> damage);

// The threads and point slots of a run of POINTS points asked to go on
// THREADS threads: each of the two halves of slots holds PER_HALF points
// (at most three per thread and half the points), and the pool has no more
// threads than a half has points. One thread and no slots when the run
// goes on the run's own thread.
inline constexpr int32_t kPointsPerThread = 3;
struct PointParallelism {
  int32_t threads = 1;
  std::size_t perHalf = 0;
};
PointParallelism pointParallelism(int32_t threads, int64_t points);
// What the last run used: its threads, its point slots and the batches of
// points it checked side by side (a half of the slots at most each).
struct RunParallelism {
  int32_t threads = 1;
  std::size_t slots = 0;
  int64_t batches = 0;
};
RunParallelism& lastRunParallelism();

// KDHOTC and KDFATC: status 0 when every point was checked (or the
// capacity check stopped the loop), non-zero when the run failed.
int32_t KDHOTC();
int32_t KDFATC();

// Installs KDHOTC and KDFATC as the run's point checks, with the stress
// transfer functions of stressTransfer.
void installPointChecks();

}  // namespace run
