// The check drivers of a fatigue run and the checks of one point.

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <memory>
#include <optional>
#include <vector>

#include "fatigue/run/capacity/capacity.h"
#include "fatigue/run/check/check.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/spectral/spectral_internal.h"
#include "fatigue/run/spreading/spreading.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/records/records.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "festore/store/store.h"
#include "numerics/snseg/snseg.h"
#include "platform/sys/env.h"
#include "platform/sys/progress.h"
#include "platform/sys/workpool.h"
#include "platform/sys/signals.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

PointCheckState& pointCheckState() {
  static PointCheckState s;
  return s;
}

PointCheckServices& pointCheckServices() {
  static PointCheckServices s;
  return s;
}

namespace {

constexpr int32_t kMaxPoints = 10;
constexpr std::size_t kHotBuffer = 1000;

std::string textSetting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

respdata::TableIds& memIds() {
  static respdata::TableIds mem("MEM", {"MEM.NAM", "MEM.TYP", "MEM.KFC"});
  return mem;
}

// What the driver prepares for the check of one point.
struct PointInput {
  int32_t type = 0, family = 0, internal = 0, npnt = 1, surface = 2;
  std::string snName = std::string(16, ' ');
  float sn[kMaxPoints][10] = {};
  float thickness[3 * kMaxPoints] = {};  // reference thickness, lower limit, exponent per point
  bool library[kMaxPoints] = {};
  std::array<float, 10> factors{};
  float kfactors[3] = {1, 1, 1};
  std::vector<int32_t> list{1};
  std::string checkPoints;  // "FATIGUE CHECK POINTS", trimmed
  float scaling = 1;        // "STRESS SCALING FACTOR"
};

// The SN curves of the member's result points (KDGSNC); the name handed on
// is that of the first point.
void memberCurves(int32_t member, PointInput& in, int32_t& status) {
  std::string names[kMaxPoints];
  KDGSNC(member, kMaxPoints, names, std::span<float>(&in.sn[0][0], 10 * kMaxPoints), in.thickness, in.library, status);
  if (status == 0) in.snName = names[0];
}

// K-factors of the member; all three 0 or less: values 7, 13 and 19 of "SHELL SCF".
void memberKFactors(int32_t member, float k[3]) {
  respdata::TableIds& m = memIds();
  k[0] = k[1] = k[2] = 0.0f;
  if (m.resolve() && member > 0) {
    const std::vector<float> v = respdata::get_reals(m.tab(), member, m[2], 3);
    for (std::size_t i = 0; i < 3 && i < v.size(); ++i) k[i] = v[i];
  }
  if (k[0] <= 0.0f && k[1] <= 0.0f && k[2] <= 0.0f) {
    float scf[24] = {};
    int32_t n = 24, st = 0;
    tabledb::DAGERA("SHELL SCF", 24, 1, n, scf, st);
    k[0] = scf[6], k[1] = scf[12], k[2] = scf[18];
  }
}

// Thickness factors of the points of a shell element; 1.0 for other
// families. Status negative when a factor cannot be computed.
void thicknessFactors(PointInput& in, int32_t points, int32_t& status) {
  status = 0;
  in.factors.fill(1.0f);
  if (thicknessExponentRule(in.snName, in.kfactors))
    for (int32_t p = 0; p < kMaxPoints; ++p) in.thickness[3 * p + 2] = 0.3f;
  if (in.family != 2) return;
  float t[kMaxPoints] = {};
  float mean = 0.0f;
  int32_t count = 0, st = 1;
  if (pointCheckServices().shellThickness) pointCheckServices().shellThickness(in.internal, t, mean, count, st);
  if (st != 0) return;  // no thickness: factor 1
  float unit = 1.0f;
  tabledb::DAGERC("UNIT LEN FACTOR", unit);
  for (int32_t p = 0; p < points && p < kMaxPoints; ++p) {
    float par[3] = {in.thickness[3 * p], in.thickness[3 * p + 1], in.thickness[3 * p + 2]};
    if (in.library[p]) par[0] *= unit, par[1] *= unit;
    const float tp = count > 0 ? t[std::min(p, count - 1)] : mean;
    int32_t fst = 0;
    numerics::EFTHKF(par, tp, in.factors[static_cast<std::size_t>(p)], fst);
    if (fst < 0) {
      status = fst;
      return;
    }
  }
}

// The transfer functions of the point through the installed reader.
void transfer(const PointTransfer& pt, int32_t& status) {
  status = 0;
  if (!pointCheckServices().transfer) {
    base::MSGPUT("The stress transfer functions of the check points are not available.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  pointCheckServices().transfer(pt, status);
}

bool allDirectionsSwitch() {
  const RunEnvironment& e = runEnvironment();
  for (int32_t j = 1; j <= e.npairs; ++j)
    for (int32_t d = 1; d <= e.ndir; ++d)
      if (j != d && e.pairWeight(j, d) != 0.0f) return true;
  return false;
}

// Clears the result arrays of points 1..n.
void clearResults(int32_t n) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  for (int32_t p = 1; p <= n; ++p) {
    for (int32_t r = 1; r <= e.ndirp; ++r) w.DamDir(r, p) = w.CycDir(r, p) = 0.0f;
    for (int32_t r = 1; r <= e.ndirp + 1; ++r) {
      w.SmxAmp(r, p) = 0.0f;
      w.SmxIndex(r, p) = 1;
    }
    for (int32_t k = 1; k <= e.nsea; ++k) w.DamSea(k, p) = w.CycSea(k, p) = 0.0f;
    w.DamTotal(p) = w.CycTotal(p) = 0.0f;
    for (int32_t i = 1; i <= 3; ++i) w.WeibullPar(i, p) = 0.0f;
  }
}

// The dump lines of the point just checked, when a dump was asked for and
// the run does not save its results (a run that saves them has its dump
// printed from the stored results afterwards). A file that cannot be
// opened ends the dump of this run, not the run.
void dumpPoint(const PointInput& in) {
  DumpDefinition& d = dumpDefinition();
  if (!d.requested || d.printActive) return;
  int32_t st = 0;
  KDDMPL(in.checkPoints, in.type, st);
  if (st == 0) return;
  closeDumpFiles();
  d.requested = false;
  base::MSGPUT("The dump of fatigue results is not written for the rest of this run.");
  base::MSGUSE(1);
}

// The static stresses of the positions of a point (six per position) and
// their long-term tensors through the installed reader; zeros when the run
// has no static load case or they cannot be had.
void readStatic(const PointTransfer& pt, int32_t n, std::vector<float>& stat, std::vector<float>& lts) {
  stat.assign(static_cast<std::size_t>(6 * n), 0.0f);
  lts.assign(static_cast<std::size_t>(6 * n), 0.0f);
  if (!runEnvironment().staticLoadCase || !pointCheckServices().staticStress) return;
  int32_t st = 0;
  pointCheckServices().staticStress(pt, stat, lts, st);
  if (st != 0) {
    std::fill(stat.begin(), stat.end(), 0.0f);
    std::fill(lts.begin(), lts.end(), 0.0f);
  }
}

PointTransfer pointTransfer(const PointInput& in, int32_t member, bool allDirections) {
  const PointCheckState& s = pointCheckState();
  PointTransfer pt;
  pt.member = member, pt.internal = in.internal, pt.type = in.type, pt.family = in.family;
  pt.elementName = s.elementName, pt.allDirections = allDirections;
  pt.surface = in.surface, pt.checkPoints = in.checkPoints, pt.scaling = in.scaling;
  std::copy(in.kfactors, in.kfactors + 3, pt.factors);
  return pt;
}

// The results of the point just checked: stored when the run saves them,
// else written to the dump when one was asked for. Status 1 when they
// cannot be stored.
void pointResults(const PointInput& in, int32_t& status) {
  status = 0;
  if (currentRun().saveResults) {
    KDDSPG("PUT", status);
    if (status == 0) KDDSLT("PUT", 0, status);
  } else {
    dumpPoint(in);
  }
}

// What the walk and the reading of a point set in pointCheckState(): the
// point's identity, which the storing of its results and its messages use.
struct PointIdentity {
  int32_t checked = 0, object = -1, pointId = 0, pointKind = 1, ordinal = 0, walkHot = -1;
  std::string elementName;

  static PointIdentity of(const PointCheckState& s) {
    return {s.checked, s.object, s.pointId, s.pointKind, s.ordinal, s.walkHot, s.elementName};
  }
  void into(PointCheckState& s) const {
    s.checked = checked, s.object = object, s.pointId = pointId, s.pointKind = pointKind, s.ordinal = ordinal;
    s.walkHot = walkHot, s.elementName = elementName;
  }
};

// A point read for its check: what the check needs beside the work arrays
// (TfP1max, LtsTransfer, LtsStatic), and what storing its results needs.
struct PointJob {
  bool hotspot = false;
  PointInput in;
  int32_t member = 0, hot = -1;
  std::string name;  // the element's name, trimmed
  PointIdentity id;  // at the end of the reading
  std::vector<float> stat;      // static stresses, six per stress point
  int32_t first = 1, last = 0;  // the long-term components checked
  bool allDirections = false;
  bool warned = false;  // the forward-speed warning given, at the reading
  // Past the capacity checkpoint with points before it unstored: the room
  // for its results is measured when its turn to be stored comes, with the
  // identity the walk gave it (what a run that stops there is left with).
  bool measureAtStore = false;
  PointIdentity walked;
  // What the reading left to the check (reading and conversion of records,
  // phase searches), told whether it runs on the run's thread.
  std::function<int32_t(bool)> rest;
  // The check's outcome.
  WorstSeaState worst;
  int32_t status = 0;
  bool wanted = false;  // the check asked for a message that was held back
};

// The forward-speed warnings of the hotspot and of the element checks, each
// given once in a program run.
bool& forwardSpeedWarned(bool hotspot) {
  static bool warned[2] = {false, false};
  return warned[hotspot ? 1 : 0];
}

// The reading of a hotspot point (kind 2, 3 or 1) for its check: the static
// stresses and the transfer functions into the work arrays (the hotspot's
// from its 3t/2 point's). Status non-zero when they cannot be had.
void readHotspotPoint(PointJob& job, int32_t& status) {
  status = 0;
  const PointInput& in = job.in;
  PointCheckState& s = pointCheckState();
  CheckWorkArrays& w = checkWorkArrays();
  RunEnvironment& e = runEnvironment();
  if (e.forwardSpeed) e.forwardSpeed = false;
  static bool allDirections = false;
  if (s.checked == 1) allDirections = allDirectionsSwitch();
  job.allDirections = allDirections;
  longTermComponents(false, job.first, job.last);
  const int32_t first = job.first, last = job.last;
  // Static stresses: the read-out points' tensors are kept for the hotspot,
  // whose tensors are extrapolated from them.
  static float half[6], halfLt[6], threeHalf[6], threeHalfLt[6];
  std::vector<float>& stat = job.stat;
  std::vector<float> lts;
  PointTransfer pt = pointTransfer(in, job.member, allDirections);
  pt.hot = s.object, pt.kind = s.pointKind;
  // The static values of the long-term components: none unless computed
  // for this point below.
  for (int32_t c = first; c <= last; ++c) w.LtsStatic(1, c) = 0.0f;
  int32_t dst = 0;
  if (s.pointKind == 2 || s.pointKind == 3) {
    readStatic(pt, 1, stat, lts);
    std::copy_n(stat.begin(), 6, s.pointKind == 2 ? half : threeHalf);
    std::copy_n(lts.begin(), 6, s.pointKind == 2 ? halfLt : threeHalfLt);
    if (e.staticLoadCase && last >= first) KDDCMP(lts.data(), dst);
    transfer(pt, status);
  } else {
    stat.assign(6, 0.0f);
    lts.assign(6, 0.0f);
    if (e.staticLoadCase) {
      stress::KDHOTX(s.object, 6, half, threeHalf, stat);
      if (last >= first) {
        stress::KDHOTX(s.object, 6, halfLt, threeHalfLt, lts);
        KDDCMP(lts.data(), dst);
      }
    }
    for (int32_t d = 1; d <= e.ndir; ++d)
      for (int32_t i = 1; i <= e.nfrq; ++i) {
        w.TfP1max(i, d, 1) = w.HotTransfer(i, d);
        for (int32_t c = first; c <= last; ++c) w.LtsTransfer(i, d, 1, c) = w.HotLtsTransfer(i, d, c);
      }
  }
}

// The reading of every result point of one element position for its
// check: static stresses and transfer functions into the work arrays; with
// LATER the phase searches left to the check where the reader can. Status
// non-zero when the transfer functions cannot be had.
void readElementPoint(PointJob& job, bool later, int32_t& status) {
  status = 0;
  const PointInput& in = job.in;
  PointCheckState& s = pointCheckState();
  static bool allDirections = false;
  if (s.checked == 1) allDirections = allDirectionsSwitch();
  job.allDirections = allDirections;
  longTermComponents(true, job.first, job.last);
  PointTransfer pt = pointTransfer(in, job.member, allDirections);
  pt.hot = -1, pt.list = in.list;
  std::vector<float> lts;
  readStatic(pt, in.npnt, job.stat, lts);
  if (job.last >= job.first) {
    CheckWorkArrays& w = checkWorkArrays();
    for (int32_t i = 1; i <= in.npnt; ++i)
      for (int32_t c = job.first; c <= job.last; ++c) w.LtsStatic(i, c) = 0.0f;
    int32_t dst = 0;
    if (runEnvironment().staticLoadCase) KDDCMP(lts.data(), dst);
  }
  // The production reader leaves the phase searches; another is called whole.
  using Reader = void (*)(const PointTransfer&, int32_t&);
  const Reader* installed = pointCheckServices().transfer.target<Reader>();
  if (later && installed != nullptr && *installed == &stressTransfer) job.rest = stressTransferRead(pt, status);
  else transfer(pt, status);
}

// The check of a point read, from the work arrays of this thread into
// them: damages, cycles, moments, largest amplitudes, Weibull fit and the
// long-term components; the worst sea state and the status into JOB.
// WARNED: the forward-speed warning given; RUN_THREAD: on the run's thread,
// which can read the point again whole when what its reading left cannot be
// done. The hotspot point and the element position differ only in what the
// reading put into the arrays.
void checkReadPoint(PointJob& job, bool& warned, bool runThread) {
  const PointInput& in = job.in;
  job.status = 0;
  if (job.rest && job.rest(runThread) != 0) {
    job.status = 1;
    return;
  }
  clearResults(in.npnt);
  job.worst = WorstSeaState();
  double tr[9] = {};
  tr[0] = tr[4] = tr[8] = 1.0;
  for (int32_t i = 1; i <= in.npnt; ++i) {
    const float* si = job.stat.data() + 6 * (i - 1);
    const int32_t resultPoint = job.hotspot ? 1 : in.list[static_cast<std::size_t>(i - 1)];
    checkStressPoint(i, resultPoint, in.sn[i - 1], in.factors.data(), si, tr, job.allDirections, warned, job.worst,
                     job.status);
    if (job.status != 0) return;
    if (job.last >= job.first) {
      checkLongTermComponents(i, job.first, job.last, in.factors.data(), si, tr, job.allDirections, warned,
                              job.status);
      if (job.status != 0) return;
    }
  }
}

// The check of one hotspot point (a read-out point or the hotspot itself).
void KDHCHK(PointJob& job, bool& warned, bool runThread) { checkReadPoint(job, warned, runThread); }

// The check of one element position at its result points.
void KDECHK(PointJob& job, bool& warned, bool runThread) { checkReadPoint(job, warned, runThread); }

void checkPoint(PointJob& job, bool& warned, bool runThread = true) {
  if (job.hotspot) KDHCHK(job, warned, runThread);
  else KDECHK(job, warned, runThread);
}

// Ctrl-C, or a signal that ends the session, has arrived.
bool signalled() { return platform::sys::interrupt_pending() || platform::sys::end_signal() != 0; }

// Reports a run that ended early and makes the driver's status non-zero.
int32_t failed(std::string_view why) {
  base::MSGPUT(why);
  base::MSGUSE(2);
  closeDumpFiles();  // what was written stays; the files are not left open
  // A VTF file written during the run is left as it was before the run.
  if (vtfRunHooks().abort) vtfRunHooks().abort();
  checkSettings().vtfDuringRun = false;
  pointCheckState().maxUsage = 0.0f;
  respdata::FSMEND();
  return 1;
}

// The report and closing steps after the point loop of either driver.
void finishRun(std::string_view kind, int32_t run, int32_t largest) {
  PointCheckState& s = pointCheckState();
  s.phase = "POS";
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT("Fatigue check completed - Sorting Results.......: Please Wait");
  base::MSGUSE(0);
  if (checkSettings().rainflowOption != 0) printRainflowCycleCounts();
  KDUSES(kind, run, largest, s.maxUsage, s.maxSeaUsage, 0);
}

// The settings of the check and the switches of the run environment that
// the run takes from the settings and the stress run settings at its start.
void loadCheckSettings(std::string_view points) {
  CheckSettings& cs = checkSettings();
  RunEnvironment& e = runEnvironment();
  cs.fatigueCheckPoints = trimmedName(points);
  tabledb::DAGERC("FATIGUE LIFE", cs.fatigueLife);
  tabledb::DAGEIC("EXCEEDENCE LEVELS", cs.exceedanceLevels);
  tabledb::DAGEIC("RAINFLOW OPTION", cs.rainflowOption);
  tabledb::DAGERC("RAINFLOW TIME STEPS", cs.rainflowTimeStep);
  tabledb::DAGEIC("RAINFLOW NOF STEPS", cs.rainflowSteps);
  tabledb::DAGEIC("RAINFLOW SEED", cs.rainflowSeed);
  cs.saveResults = currentRun().saveResults;
  const stress::StressRunSettings& rs = stress::stressRunSettings();
  e.staticLoadCase = rs.static_stress;
  e.ltsDefined = rs.long_term && !rs.long_term_codes.empty();
  e.ltsCodes = e.ltsDefined ? rs.long_term_codes : std::vector<int32_t>();
  e.nlts = static_cast<int32_t>(e.ltsCodes.size());
  e.weibullFit = runState().intAt(kPosWeibullOption) != 0;
}

int32_t activeHotspots();

// The threads of the run: KELDAR_THREADS of them, by default one per core
// of the machine. A count that cannot be used is reported and the run goes
// on with one thread.
int32_t runThreadCount() {
  const std::optional<std::string> text = platform::sys::get_env("KELDAR_THREADS");
  int32_t n = 1;
  const std::optional<std::string_view> asked = text ? std::optional<std::string_view>(*text) : std::nullopt;
  if (!platform::sys::thread_count(asked, platform::sys::machine_cores(), n)) {
    base::MSGPUT("KELDAR_THREADS is");
    base::MSGATX(1, "\"" + text->substr(0, 40) + "\"");
    base::MSGATX(0, ";");
    base::MSGATX(1, "it must be a whole number from 1 to");
    base::MSGAIN(1, platform::sys::kMaxThreads);
    base::MSGATX(0, ".");
    base::MSGPUT("The fatigue check runs on one thread.");
    base::MSGUSE(1);
    n = 1;
  }
  return n;
}

}  // namespace

RunParallelism& lastRunParallelism() {
  static RunParallelism r;
  return r;
}

PointParallelism pointParallelism(int32_t threads, int64_t points) {
  PointParallelism p;
  if (threads <= 1 || points <= 1) return p;
  const int64_t perHalf = std::min<int64_t>(static_cast<int64_t>(kPointsPerThread) * threads, (points + 1) / 2);
  p.perHalf = static_cast<std::size_t>(std::max<int64_t>(perHalf, 1));
  p.threads = static_cast<int32_t>(std::min<int64_t>(threads, perHalf));
  if (p.threads <= 1) p = PointParallelism();
  return p;
}

namespace {

// The work arrays and spectral state of a point checked beside the run's
// thread, allocated as the run's.
struct PointSlot {
  CheckWorkArrays w;
  SpectralState spectral;
  PointJob job;
  // The run's arrays as they were when allocated anew, of which the slot
  // has only its point's inputs yet: the rest is copied on the thread that
  // checks the point, off the run's thread.
  std::shared_ptr<const CheckWorkArrays> from;

  // The work arrays complete.
  CheckWorkArrays& arrays() {
    if (from) {
      copyAllButPointInputs(*from, w);
      from.reset();
    }
    return w;
  }
};


// One run of either kind over its points. The walk over the points, the
// model database, the reading of each point's stresses, messages, the dump
// and the progress line stay on the run's thread; with more threads the
// checks of a batch of points read one after the other run side by side,
// each in its own work arrays, and their results are stored in point order.
// A point whose check asks for a message is checked again on the run's
// thread when its turn comes, so messages come out as on one thread; so is
// a point whose walk or reading asks for one, after the points before it.
class CheckRun {
 public:
  CheckRun(bool hotspot, int32_t threads) : hotspot_(hotspot), threads_(std::max(threads, 1)) {}
  int32_t run();

 private:
  enum class Next { kPoint, kSkip, kEnd, kStoreFirst, kFail, kInterrupted };
  Next nextPoint(PointJob& job, std::string& why);
  bool roomFor(int32_t npnt);
  int32_t storePoint(PointJob& job);
  PointSlot& slot(std::size_t half, std::size_t i) { return *slots_[half * batch_ + i]; }
  std::size_t unstored() const { return pending_ + (computing_.valid() ? computingCount_ : 0); }
  void checkHalf(std::size_t half, std::size_t n);
  int32_t storeHalf(std::size_t half, std::size_t n);
  int32_t storeComputed();
  int32_t launchThenStore();
  int32_t storeAll();
  void launch();
  void flushHot();
  void closeLists();
  // The run ended by Ctrl-C or a signal, reported.
  int32_t interrupted() {
    flushHot();
    return failed("The fatigue check was interrupted.");
  }

  const bool hotspot_;
  const int32_t threads_;
  std::unique_ptr<platform::sys::WorkPool> pool_;
  // Two halves of slots: the points read into one are checked on the pool
  // while the run's thread reads the next into the other.
  std::vector<std::unique_ptr<PointSlot>> slots_;
  // The run's work arrays as they were when last allocated anew, for the
  // slots filled since (see PointSlot::from).
  std::shared_ptr<const CheckWorkArrays> runArrays_;
  std::size_t batch_ = 0;    // slots per half
  std::size_t half_ = 0;     // the half being read into
  std::size_t pending_ = 0;  // points read into it
  std::size_t computingHalf_ = 0, computingCount_ = 0;
  std::string points_;
  float scaling_ = 1.0f;
  int32_t handled_[200] = {};
  int32_t largest_ = -1;
  std::vector<int32_t> hotBuffer_;
  // RUN.RWS: the usage factor of every point checked, in the order of the
  // check; its length is the count that PRINT RUN shows.
  std::vector<float> checkedUsage_;
  std::vector<int32_t> elements_;
  std::unique_ptr<platform::sys::ProgressLine> progress_;
  int64_t total_ = 0;  // points of the run, for the progress
  int64_t visited_ = 0, storeFailures_ = 0;
  bool vtfDuring_ = false;  // VTF results written as the points are stored
  bool full_ = false;       // a point measured at its store did not fit: the run ends before it
  bool allocated_ = false;
  int32_t lastProduct_ = -1;
  int32_t member_ = tabledb::JNOADR;
  std::size_t next_ = 0;
  // The check of the other half on the pool (last: its end is waited for
  // before the slots go).
  std::future<void> computing_;
};

// RUN.HOT receives the buffered hotspot addresses on every exit path.
void CheckRun::flushHot() {
  if (hotBuffer_.empty()) return;
  int32_t ast = 1;
  if (pointCheckServices().appendRunList) pointCheckServices().appendRunList("HOT", currentRun().record, hotBuffer_, ast);
  hotBuffer_.clear();
}

void CheckRun::closeLists() {
  flushHot();
  static respdata::TableIds runIds("RUN", {"RUN.RWS"});
  KeepDirectory keep;
  enterDirectory(2);
  const CurrentRun& c = currentRun();
  if (runIds.resolve() && c.record > 0 && tabledb::DSRECX(c.record, runIds.tab()))
    respdata::dyn_store(runIds.tab(), c.record, runIds[0], std::span<const float>(checkedUsage_));
}

// The walk to the next point and its reading: the point's inputs into JOB
// and the run's work arrays. kStoreFirst: the points pending must be stored
// before this one can be read (its arrays are allocated anew, or the run's
// capacity is measured from here on); nothing of it is done yet.
CheckRun::Next CheckRun::nextPoint(PointJob& job, std::string& why) {
  PointCheckState& s = pointCheckState();
  CurrentRun& c = currentRun();
  const RunEnvironment& e = runEnvironment();
  job = PointJob();
  job.hotspot = hotspot_;
  std::string hotName(12, ' ');
  int32_t wst = 0;
  if (hotspot_) {
    member_ = KDACTH(member_, hotName, job.hot, s.ordinal, wst);
    if (member_ == tabledb::JNOADR || wst < 0) return Next::kEnd;
    if (member_ == 0) return Next::kSkip;  // element missing: reported by the walk
    s.object = job.hot;
    s.pointId = s.pointKind;
  } else {
    if (next_ >= elements_.size()) return Next::kEnd;
    member_ = elements_[next_++];
    if (member_ <= 0) return Next::kSkip;
    s.object = member_;
  }
  job.member = member_;
  enterDirectory(2);
  respdata::TableIds& m = memIds();
  if (!m.resolve() || !tabledb::DSRECX(member_, m.tab())) return Next::kSkip;
  PointInput& in = job.in;
  in.checkPoints = trimmedName(points_), in.scaling = scaling_;
  in.type = respdata::get_int(m.tab(), member_, m[1]);
  if (in.type < 1 || in.type > 200 || handled_[in.type - 1] != in.type) return Next::kSkip;
  std::string name = respdata::get_text(m.tab(), member_, m[0], 8);
  const std::size_t a = name.find_first_not_of(' ');
  name = a == std::string::npos ? std::string() : name.substr(a);
  job.name = name;
  if (!hotspot_) s.elementName = respdata::fit(name, 12);
  int32_t number = 0;
  try {
    number = std::stoi(name);
  } catch (...) {
    number = 0;
  }
  if (!hotspot_) s.pointId = number;
  int32_t npoints = 0, mtype = 0;
  if (pointCheckServices().memberData) pointCheckServices().memberData(member_, npoints, mtype, in.internal);
  if (in.internal == 0) in.internal = 1;
  int32_t fst = 0;
  base::ELTFAM(in.type, in.family, fst);
  if (hotspot_) {
    in.npnt = 1;
    in.list = {1};
    in.surface = in.type == 20 ? 6 : in.type == 21 ? 1 : (in.type == 30 || in.type == 32) ? 5 : 2;
  } else {
    int32_t nsp = 0, npnt = 0, surf = 0;
    std::vector<int32_t> list(kMaxPoints, 0);
    // The shell side is the one the element check points were created with.
    KDETSP(points_, in.type, surf, runState().textAt(kTextCheckSide), nsp, npnt, list.data());
    in.npnt = std::clamp(npnt, 1, kMaxPoints);
    list.resize(static_cast<std::size_t>(in.npnt));
    for (int32_t& v : list) v = std::max(v, 1);
    in.list = list;
    in.surface = surf;
  }
  // From the capacity checkpoint on, every further point is measured
  // first; the run stops only when it would not fit (reported there).
  // With points before it not yet stored, the point is read and checked
  // now and measured just before it is stored (the measure needs every
  // point before it stored), so that the run goes on side by side.
  if (c.saveResults && c.checkpoint > 0 && c.pointsStored + static_cast<int64_t>(unstored()) >= c.checkpoint) {
    if (unstored() > 0) {
      job.measureAtStore = true;
      job.walked = PointIdentity::of(s);
    } else if (!roomFor(in.npnt)) {
      return Next::kEnd;
    }
  }
  const int32_t product = e.ndirp * e.nsea * e.nfrq * in.npnt;
  if (!allocated_ || (!hotspot_ && product != lastProduct_)) {
    if (unstored() > 0) return Next::kStoreFirst;
    checkWorkArrays().npnt = in.npnt;
    int32_t ast = 0;
    KDALL2(ast);
    if (ast == 0) KDALL4(ast);
    if (ast == 0 && !allocated_) KDALL6(std::max(e.nlts, 1), ast);
    if (ast != 0) {
      why = "The work arrays of the fatigue check cannot be allocated.";
      return Next::kFail;
    }
    allocated_ = true;
    lastProduct_ = product;
  }
  checkWorkArrays().npnt = in.npnt;
  int32_t ast = 0;
  KDALL5(std::max(e.nlts, 1), ast);
  if (ast != 0) {
    why = "The work arrays of the fatigue check cannot be allocated.";
    return Next::kFail;
  }
  // Ctrl-C, or a signal that ends the session, stops the run here.
  if (signalled()) return Next::kInterrupted;
  int32_t st = 0;
  memberCurves(member_, in, st);
  if (st != 0) {
    why = "The fatigue check stopped: no SN curve for the element.";
    return Next::kFail;
  }
  memberKFactors(member_, in.kfactors);
  thicknessFactors(in, in.npnt, st);
  if (st < 0) {
    why = "The fatigue check stopped: the thickness factor cannot be computed.";
    return Next::kFail;
  }
  ++s.checked;
  if (hotspot_) readHotspotPoint(job, st);
  else readElementPoint(job, pool_ != nullptr, st);
  if (st != 0) {
    why = "The fatigue check stopped at a point that could not be checked.";
    return Next::kFail;
  }
  job.warned = forwardSpeedWarned(hotspot_);
  job.id = PointIdentity::of(s);
  return Next::kPoint;
}

// The capacity check of the next point (NPNT result points) from the
// checkpoint on, every point before it stored: false when its results do
// not fit (reported there).
bool CheckRun::roomFor(int32_t npnt) {
  CurrentRun& c = currentRun();
  checkWorkArrays().npnt = npnt;
  c.pointRecords = hotspot_ ? 1 : npnt;
  int32_t cst = 0;
  KDCAPC("run", cst);
  return cst <= 0;
}

// The results of a point checked (in the run's work arrays): stored, or
// written to the dump, and its usage record; 0, or the run's status when
// they cannot be stored.
int32_t CheckRun::storePoint(PointJob& job) {
  PointCheckState& s = pointCheckState();
  CurrentRun& c = currentRun();
  const PointInput& in = job.in;
  int32_t st = 0;
  pointResults(in, st);
  if (st != 0) {
    closeLists();
    return failed("The fatigue check stopped at a point that could not be checked.");
  }
  CheckWorkArrays& w = checkWorkArrays();
  std::vector<float> dam(static_cast<std::size_t>(in.npnt));
  for (int32_t p = 1; p <= in.npnt; ++p) dam[static_cast<std::size_t>(p - 1)] = w.DamTotal(p);
  const int32_t wp = worstResultPoint(dam);
  s.worstPoint = wp;
  UsageInput u;
  u.member = respdata::fit(job.name, 8);
  u.usage = w.DamTotal(wp);
  u.cycles = w.CycTotal(wp);
  u.position = hotspot_ ? 1 : in.list[static_cast<std::size_t>(wp - 1)];
  for (int32_t i = 0; i < 3; ++i) u.weibull[i] = w.WeibullPar(i + 1, wp);
  u.checkPoints = respdata::fit(points_, 8);
  u.surface = in.surface;
  u.run = c.record;
  u.snCurve = in.snName;
  std::copy(in.kfactors, in.kfactors + 3, u.kfactors);
  u.thickness = in.factors;
  if (hotspot_) u.hot = job.hot, u.ordinal = s.ordinal, u.pointKind = s.pointKind;
  u.family = in.family;
  const WorstSeaState& worst = job.worst;
  u.seaUsage = worst.damage, u.seaCycles = worst.cycles, u.seaState = worst.seaState, u.seaPoint = worst.point;
  int32_t ust = 0;
  KDUSER(u, s.maxUsage, s.maxSeaUsage, largest_, ust);
  if (ust != 0) {
    closeLists();
    return failed("The usage factor of a checked point cannot be stored.");
  }
  if (tabledb::ds_store_failures() != storeFailures_) {
    flushHot();
    return failed("The results of a checked point cannot be stored in the model database.");
  }
  ++c.pointsStored;
  checkedUsage_.push_back(u.usage);
  if (hotspot_) {
    hotBuffer_.push_back(job.hot);
    if (hotBuffer_.size() >= kHotBuffer) flushHot();
  }
  if (vtfDuring_) {
    VtfRunHooks& vh = vtfRunHooks();
    int32_t vst = 0;
    if (visited_ == 0) KDALL8(1, vst);
    if (vst == 0 && vh.element) vh.element(job.member, in.npnt, in.list, in.factors, in.kfactors, vst);
    if (vst != 0) {
      vtfDuring_ = false;
      checkSettings().vtfDuringRun = false;
      if (vh.abort) vh.abort();
    }
  }
  progress_->update(++visited_);
  if (!hotspot_ && total_ >= 10 && vtfRunHooks().progress)
    vtfRunHooks().progress(1, static_cast<int32_t>(visited_), static_cast<int32_t>(total_));
  return 0;
}

// The first N points of HALF checked side by side on the pool, their
// messages held.
void CheckRun::checkHalf(std::size_t half, std::size_t n) {
  pool_->parallel_for(static_cast<int64_t>(n), static_cast<int64_t>(n), [this, half](int64_t b, int64_t end) {
    for (int64_t i = b; i < end; ++i) {
      PointSlot& sl = slot(half, static_cast<std::size_t>(i));
      const WorkArraysInUse arrays(sl.arrays());
      const SpectralStateInUse spectral(sl.spectral);
      const base::HeldMessages held;
      try {
        checkPoint(sl.job, sl.job.warned, false);
        sl.job.wanted = held.wanted();
      } catch (const base::HeldSystemError&) {
        sl.job.wanted = true;
      }
    }
  });
}

// The first N points of HALF, checked: in point order, each one with a
// held message or a failure checked again on this thread, and its results
// stored. 0, or the run's status when a point fails (the points after it
// are not stored). A point past the capacity checkpoint whose results do
// not fit ends the run there, as its walk left it (FULL_).
int32_t CheckRun::storeHalf(std::size_t half, std::size_t n) {
  if (full_) return 0;
  PointCheckState& s = pointCheckState();
  const PointIdentity walk = PointIdentity::of(s);
  for (std::size_t i = 0; i < n; ++i) {
    PointSlot& sl = slot(half, i);
    PointJob& job = sl.job;
    if (job.measureAtStore) {
      job.walked.into(s);
      if (!roomFor(job.in.npnt)) {
        full_ = true;
        return 0;
      }
    }
    job.id.into(s);
    // A point that a signal stopped is not checked again: the run ends.
    if (job.status != 0 && signalled()) return interrupted();
    if (job.wanted || job.status != 0) {
      const WorkArraysInUse arrays(sl.arrays());
      checkPoint(job, forwardSpeedWarned(hotspot_));
    }
    if (job.status != 0) {
      if (signalled()) return interrupted();
      closeLists();
      return failed("The fatigue check stopped at a point that could not be checked.");
    }
    CheckWorkArrays& w = checkWorkArrays();
    copyPointInputs(sl.arrays(), w);
    swapPointResults(sl.w, w);
    if (const int32_t r = storePoint(job); r != 0) return r;
  }
  walk.into(s);
  return 0;
}

// The points of the half on the pool, when it is done, stored.
int32_t CheckRun::storeComputed() {
  if (!computing_.valid()) return 0;
  computing_.get();
  return storeHalf(computingHalf_, computingCount_);
}

// The half just read goes to the pool as soon as the one there is done,
// whose points are then stored while the pool checks the next: the pool
// does not wait for the stores.
int32_t CheckRun::launchThenStore() {
  if (!computing_.valid()) return launch(), 0;
  computing_.get();
  const std::size_t done = computingHalf_, count = computingCount_;
  launch();
  return storeHalf(done, count);
}

// Every point read stored: those on the pool, then those of the half
// being read, checked here and now.
int32_t CheckRun::storeAll() {
  if (const int32_t r = storeComputed(); r != 0) return r;
  const std::size_t n = pending_;
  pending_ = 0;
  if (n == 0 || full_) return 0;
  ++lastRunParallelism().batches;
  checkHalf(half_, n);
  return storeHalf(half_, n);
}

// The half being read goes to the pool; the other is read into.
void CheckRun::launch() {
  computingHalf_ = half_, computingCount_ = pending_;
  ++lastRunParallelism().batches;
  auto check = [this, h = half_, n = pending_] { checkHalf(h, n); };
  try {
    computing_ = std::async(std::launch::async, check);
  } catch (const std::system_error&) {
    computing_ = std::async(std::launch::deferred, check);  // no thread to be had: checked when stored
  }
  half_ = 1 - half_;
  pending_ = 0;
}

int32_t CheckRun::run() {
  const SnCurvesKeptForRun curves;  // looked up once per curve in this run
  const respdata::DatabaseUnitKeptForRun units;  // the unit of the directory switches, likewise
  PointCheckState& s = pointCheckState();
  CurrentRun& c = currentRun();
  s.checked = 0;
  s.maxUsage = s.maxSeaUsage = 0.0f;
  points_ = textSetting("FATIGUE CHECK POINTS", 12);
  loadCheckSettings(points_);
  const int32_t nexc = checkSettings().exceedanceLevels;  // the setting of this run
  tabledb::DAGERC("STRESS SCALING FACTOR", scaling_);
  int32_t nhandled = 200, hst = 0;
  tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, nhandled, handled_, hst);
  respdata::FCSORT("MEMBER", "OFF");
  int32_t st = 0;
  KDALL1(std::max(nexc, 1), st);
  if (st != 0) return failed("The work arrays of the fatigue check cannot be allocated.");
  s.phase = "ANA";
  respdata::FSMEND();
  int32_t sel = 0;
  respdata::FSMINI(" ", sel);
  s.pointKind = 1;
  s.ordinal = 0;
  s.walkHot = -1;
  if (!hotspot_) {
    static respdata::TableIds runIds("RUN", {"RUN.MEM"});
    KeepDirectory keep;
    enterDirectory(2);
    if (runIds.resolve() && c.record > 0) elements_ = respdata::dyn_ints(runIds.tab(), c.record, runIds[0], 1 << 24);
  }
  // Points of the run for the progress line: three per active hotspot.
  int64_t total = static_cast<int64_t>(elements_.size());
  if (hotspot_) {
    KeepDirectory keepHot;
    enterDirectory(2);
    total = 3 * static_cast<int64_t>(activeHotspots());
  }
  // The usage rows of the run go to the model directory, or to a usage
  // directory of the run when the capacity check found the model directory
  // too small for them, made before the first point.
  {
    const RunServices& rs = runServices();
    const auto points = static_cast<int32_t>(hotspot_ ? total / 3 : total);
    const int64_t rows = rs.usageRowsNeed ? rs.usageRowsNeed(points, hotspot_) : 0;
    c.usageDirectory = 2;
    if (c.usageRowsElsewhere && c.record > 0 && rows > 0) c.usageDirectory = assignUsageDirectory(c.record, rows);
    c.usageRowsElsewhere = false;
    if (c.usageDirectory <= 0)
      return failed("The usage factors of the run cannot be stored: no further directory can hold them.");
    // Its key index is made once the rows are in, as in directory 2.
    if (c.usageDirectory != 2) {
      KeepDirectory keepUse;
      if (enterDirectory(c.usageDirectory)) respdata::FCSORT("MEMBER", "OFF");
    }
  }
  // VTF results written while the run goes (element runs that do not save
  // their results); a run that saves them writes the file after the loop.
  VtfOptions& vo = vtfOptions();
  VtfRunHooks& vh = vtfRunHooks();
  const bool vtfArmed = !hotspot_ && vo.writeDuringNextRun && !vo.printing && vh.write;
  if (vtfArmed && !c.saveResults) {
    runEnvironment().vtfComponent = vo.component;
    checkSettings().vtfDuringRun = true;
    int32_t vst = 0;
    vh.write(1, 1, false, vst);
    vtfDuring_ = vst == 0;
    if (!vtfDuring_) checkSettings().vtfDuringRun = false;
  }
  total_ = total;
  // The results file keeps the sectors of every result case of the run in
  // its buffers (each point reads all of them), so that the cost of a point
  // grows with the result cases and not with the misses of a full pool.
  {
    const RunEnvironment& env = runEnvironment();
    const int64_t cases = static_cast<int64_t>(std::max(env.nfrq, 0)) * std::max(env.ndir, 0);
    // Four sectors a case held a run of 60 frequencies in its buffers (two
    // did not); six leave room for the other readers of the file.
    festore::reserve_buffers(6 * cases);
  }
  progress_ = std::make_unique<platform::sys::ProgressLine>("points", total);
  // The slots follow the work: a half holds at most half the run's points
  // (the other half is read meanwhile), and no thread waits on the pool for
  // a point that no half can hold.
  const PointParallelism par = pointParallelism(threads_, total);
  RunParallelism& used = lastRunParallelism();
  used = RunParallelism();
  if (par.threads > 1) {
    try {
      pool_ = std::make_unique<platform::sys::WorkPool>(par.threads);
    } catch (const std::system_error&) {
      base::MSGPUT("The threads of the fatigue check cannot be started; it runs on one thread.");
      base::MSGUSE(1);
    }
  }
  if (pool_) {
    batch_ = par.perHalf;
    for (std::size_t i = 0; i < 2 * batch_; ++i) slots_.push_back(std::make_unique<PointSlot>());
    used.threads = pool_->threads();
    used.slots = slots_.size();
  }
  const TransferViewOfRun view;
  // Any store of the run that fails (a result row, an array, an index
  // block) stops the run: no point goes on with results half-stored.
  storeFailures_ = tabledb::ds_store_failures();
  KeepDirectory keep;
  PointJob single;
  for (;;) {
    PointJob* job = pool_ ? &slot(half_, pending_).job : &single;
    // With points pending, the messages of this point's walk and reading
    // wait: when it has one, or fails, the points before it are stored
    // first and it is read again.
    const PointIdentity walk = PointIdentity::of(s);
    const int32_t member = member_;
    const std::size_t next = next_;
    std::string why;
    Next step = Next::kEnd;
    {
      std::optional<base::HeldMessages> held;
      if (unstored() > 0) held.emplace();
      bool stopped = false;
      try {
        step = nextPoint(*job, why);
      } catch (const base::HeldSystemError&) {
        stopped = true;
      }
      if (held && (stopped || held->wanted() || (step != Next::kPoint && step != Next::kSkip && step != Next::kEnd))) {
        held.reset();
        if (const int32_t r = storeAll(); r != 0) return r;
        if (full_) {
          step = Next::kEnd;
        } else {
          walk.into(s);
          member_ = member, next_ = next;
          job = &slot(half_, pending_).job;
          step = nextPoint(*job, why);
        }
      }
    }
    if (step == Next::kEnd) break;
    if (step == Next::kSkip) continue;
    if (step == Next::kInterrupted) return interrupted();
    if (step != Next::kPoint) {
      closeLists();
      return failed(why);
    }
    if (!pool_) {
      checkPoint(*job, forwardSpeedWarned(hotspot_));
      if (job->status != 0) {
        if (signalled()) return interrupted();
        closeLists();
        return failed("The fatigue check stopped at a point that could not be checked.");
      }
      if (const int32_t r = storePoint(*job); r != 0) return r;
      continue;
    }
    // Into the point's own work arrays: the inputs of its check, and when
    // the run's arrays were allocated anew since, the rest of them as they
    // were then (one copy of the run's for all slots, each slot's own copy
    // made where its point is checked).
    PointSlot& sl = slot(half_, pending_);
    const CheckWorkArrays& w = checkWorkArrays();
    if (sl.w.allocations != w.allocations) {
      if (!runArrays_ || runArrays_->allocations != w.allocations)
        runArrays_ = std::make_shared<const CheckWorkArrays>(w);
      takePointInputs(w, sl.w);
      sl.w.allocations = w.allocations;
      sl.from = runArrays_;
      sl.spectral = spectralState();
    } else {
      copyPointInputs(w, sl.w);
    }
    sl.spectral.negativeWarningGiven = spectralState().negativeWarningGiven;
    if (++pending_ == batch_) {
      if (const int32_t r = launchThenStore(); r != 0) return r;
      if (full_) break;
    }
  }
  if (const int32_t r = storeAll(); r != 0) return r;
  progress_->finish();
  closeLists();
  if (tabledb::ds_store_failures() != storeFailures_)
    return failed("The results of a checked point cannot be stored in the model database.");
  finishRun(hotspot_ ? "HOTSPOTS" : "MEMBER", c.record, largest_);
  if (vtfArmed) {
    int32_t vst = 0;
    if (c.saveResults) vh.write(0, 1, true, vst);
    else if (vtfDuring_) vh.write(3, 1, true, vst);
    vo.writeDuringNextRun = false;
    checkSettings().vtfDuringRun = false;
  }
  finishDump(c.saveResults, c.name);
  respdata::FSMEND();
  return 0;
}

// The driver of either kind of run. HOTSPOT selects the walk of KDACTH,
// otherwise the run's element list.
int32_t drive(bool hotspot) { return CheckRun(hotspot, runThreadCount()).run(); }

}  // namespace

bool thicknessExponentRule(std::string_view snCurve, const float kfactors[3]) {
  if (snCurve.substr(0, 9) != "QVT2010_T") return false;
  return kfactors[0] > 10.0f || kfactors[1] > 10.0f || kfactors[2] > 10.0f;
}

int32_t worstResultPoint(std::span<const float> damage) {
  float dmax = 0.0f;
  int32_t worst = 1;
  for (std::size_t p = 0; p < damage.size(); ++p)
    if (damage[p] > dmax) dmax = damage[p], worst = static_cast<int32_t>(p) + 1;
  if (!(dmax > 0.0f)) return 1;
  bool allEqual = true;
  for (float d : damage)
    if (std::fabs(1.0f - d / dmax) > 1e-7f) allEqual = false;
  return allEqual ? 1 : worst;
}

namespace {

respdata::TableIds& hotIds() {
  static respdata::TableIds h("HOT", {"HOT.NME", "HOT.STA", "HOT.ELH", "HOT.ELI", "HOT.ELJ"});
  return h;
}

// The number of hotspots whose state is "ACTIVE" (in the current directory).
int32_t activeHotspots() {
  respdata::TableIds& h = hotIds();
  if (!h.resolve()) return 0;
  int32_t active = 0, rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(h.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    if (respdata::get_text(h.tab(), rec, h[1], 12) == respdata::fit("ACTIVE", 12)) ++active;
  }
  return active;
}

}  // namespace

int32_t KDACTH(int32_t member, std::string& hotName, int32_t& hot, int32_t& ordinal, int32_t& status) {
  PointCheckState& s = pointCheckState();
  KeepDirectory keep;
  enterDirectory(2);
  respdata::TableIds& h = hotIds();
  respdata::TableIds& m = memIds();
  int32_t count = 0;
  if (h.resolve()) tabledb::DSNREC(h.tab(), count);
  auto refuse = [&](std::string_view why) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    base::MSGPUT("Cannot Execute Hotspot Fatigue Check.");
    base::MSGATX(1, why);
    base::MSGUSE(1);
    status = -1;
    return tabledb::JNOADR;
  };
  if (count == 0) return refuse("NO Hotpots are present!!!");
  if (member == tabledb::JNOADR) {
    if (activeHotspots() == 0) return refuse("NO Hotpots are active!!!");
    s.walkHot = tabledb::JNOADR;
    s.pointKind = 1;
  }
  int32_t field = 0;
  if (s.pointKind == 1) {
    int32_t rec = s.walkHot;
    for (;;) {
      tabledb::DSADAD(h.tab(), tabledb::JALLNX, rec);
      if (rec <= 0 || respdata::get_text(h.tab(), rec, h[1], 12) != respdata::fit("INACTIVE", 12)) break;
    }
    if (rec <= 0) {
      s.walkHot = tabledb::JNOADR;
      s.pointKind = 1;
      ordinal = 0;
      return tabledb::JNOADR;
    }
    s.walkHot = rec;
    ++ordinal;
    s.pointKind = 2;
    field = h[3];
  } else if (s.pointKind == 2) {
    s.pointKind = 3;
    field = h[4];
  } else {
    s.pointKind = 1;
    field = h[2];
  }
  hot = s.walkHot;
  hotName = respdata::get_text(h.tab(), hot, h[0], 12);
  s.elementName = respdata::get_text(h.tab(), hot, field, 12);
  const std::string element = trimmedName(s.elementName);
  const int32_t found = m.resolve() && !element.empty() ? respdata::find_named(m.tab(), m[0], rightJustified(element, 8), 8) : 0;
  if (found > 0) return found;
  // A missing element skips this point; the walk goes on.
  base::MSGPUT("Hotspot");
  base::MSGATX(1, trimmedName(hotName));
  base::MSGATX(1, ": element");
  base::MSGATX(1, element.empty() ? std::string("(none)") : element);
  base::MSGATX(1, "does not exist; the point is not checked.");
  base::MSGUSE(1);
  return 0;
}

int32_t KDHOTC() { return drive(true); }
int32_t KDFATC() { return drive(false); }

void installPointChecks() {
  pointChecks().hotspots = [] { return KDHOTC(); };
  pointChecks().elements = [] { return KDFATC(); };
  pointChecks().spreadingReport = [](int32_t ndir, int32_t ndirp, int32_t nstat, int32_t ncos, int32_t nwarn,
                                     bool spacing) {
    int32_t st = 0;
    KDSPRW(ndir, ndirp, nstat, ncos, nwarn, spacing, st);
  };
  pointCheckServices().transfer = stressTransfer;
  pointCheckServices().staticStress = staticStresses;
}

}  // namespace run
