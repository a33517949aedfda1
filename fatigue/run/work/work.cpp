// The eight allocators of the check work arrays.

#include "fatigue/run/work/work.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <string>

#include "fatigue/run/env/env.h"
#include "base/msg/message.h"

namespace run {

namespace {
// Allocates, copies and exchanges the work arrays of a fatigue check, and decides per thread which
// set of them is current. Each allocator builds groups of deferred allocation steps and hands them
// with their size keys to allocateSubGroups, which runs the groups whose key differs from the
// recorded one. Allocators fetch the set through checkWorkArrays(), so a WorkArraysInUse alive on
// the thread redirects them. Point-sized groups take npnt from the set, so the caller must store
// it before calling KDALL2, KDALL4 or KDALL5.
thread_local CheckWorkArrays* inUse = nullptr;

// Copies values only: the bounds and the allocated state of TO stay as they are, so both arrays
// must already have the same shape.
template <class T>
void copyArray(const WorkArray<T>& from, WorkArray<T>& to) {
  assert(from.size() == to.size());
  std::copy(from.data(), from.data() + std::min(from.size(), to.size()), to.data());
}
}  // namespace

// The static set is shared by all threads that have no WorkArraysInUse of their own, because inUse
// starts as null on each thread.
CheckWorkArrays& checkWorkArrays() {
  static CheckWorkArrays w;
  return inUse != nullptr ? *inUse : w;
}

// Remembering the previous pointer lets these objects nest: the inner one gives the set back to
// the outer one when it ends. They must therefore end in reverse order, on the thread that made
// them, and W must outlive the object.
WorkArraysInUse::WorkArraysInUse(CheckWorkArrays& w) : outer_(inUse) { inUse = &w; }
WorkArraysInUse::~WorkArraysInUse() { inUse = outer_; }

// The arrays of a point's inputs (beside its point count): one list for
// every copy of them.
constexpr RealArray CheckWorkArrays::* kPointInputs[] = {&CheckWorkArrays::TfP1max, &CheckWorkArrays::LtsTransfer,
                                                          &CheckWorkArrays::LtsStatic};

void copyPointInputs(const CheckWorkArrays& from, CheckWorkArrays& to) {
  to.npnt = from.npnt;
  for (RealArray CheckWorkArrays::* a : kPointInputs) copyArray(from.*a, to.*a);
}

// Whole-array assignment brings bounds and allocated state along, so TO may be unallocated or
// shaped differently. The size records are not touched here; they come with copyAllButPointInputs.
void takePointInputs(const CheckWorkArrays& from, CheckWorkArrays& to) {
  to.npnt = from.npnt;
  for (RealArray CheckWorkArrays::* a : kPointInputs) to.*a = from.*a;
}

// TO = FROM would overwrite the point inputs too, so they are moved aside first and moved back
// afterwards, together with npnt. The records and allocation counts of FROM come along with the
// rest.
void copyAllButPointInputs(const CheckWorkArrays& from, CheckWorkArrays& to) {
  RealArray inputs[std::size(kPointInputs)];
  for (std::size_t i = 0; i < std::size(kPointInputs); ++i) inputs[i] = std::move(to.*kPointInputs[i]);
  const int32_t npnt = to.npnt;
  to = from;
  for (std::size_t i = 0; i < std::size(kPointInputs); ++i) to.*kPointInputs[i] = std::move(inputs[i]);
  to.npnt = npnt;
}

// Exchanges the buffers and not the bounds, so its cost does not grow with the array sizes, but
// both sets must be allocated alike.
void swapPointResults(CheckWorkArrays& from, CheckWorkArrays& to) {
  for (auto [f, t] : {std::pair(&from.SmxAmp, &to.SmxAmp), std::pair(&from.WeibullPar, &to.WeibullPar),
                      std::pair(&from.MomM0, &to.MomM0), std::pair(&from.MomM1, &to.MomM1),
                      std::pair(&from.MomM2, &to.MomM2), std::pair(&from.MomM4, &to.MomM4),
                      std::pair(&from.DamTotal, &to.DamTotal), std::pair(&from.CycTotal, &to.CycTotal),
                      std::pair(&from.DamDir, &to.DamDir), std::pair(&from.CycDir, &to.CycDir),
                      std::pair(&from.DamSea, &to.DamSea), std::pair(&from.CycSea, &to.CycSea),
                      std::pair(&from.LtsM0, &to.LtsM0), std::pair(&from.LtsM2, &to.LtsM2),
                      std::pair(&from.LtsSmxAmp, &to.LtsSmxAmp), std::pair(&from.RespFine, &to.RespFine)})
    f->swapValues(*t);
  // The two integer arrays are a different type from the float pairs above and cannot stand in the
  // same list.
  from.SmxIndex.swapValues(to.SmxIndex);
  from.LtsSmxIndex.swapValues(to.LtsSmxIndex);
}

namespace {


using Step = std::function<bool()>;

// True when the group must be (re)allocated: a key size differs from the
// record and the main size (the first) is not 0.
bool needsAllocation(const std::vector<int32_t>& key, const SizeRecord& rec) {
  // A cleared record is an empty vector and never equals a key, so it forces an allocation.
  // Example: record {7, 3} against key {9, 3} allocates, but key {0, 3} does not, and the arrays
  // are then left as they are.
  if (rec.sizes == key) return false;
  return key.front() != 0;
}

// Allocates the arrays of a group in order; at a failure the arrays after it
// are left unallocated and false is returned.
bool allocateSteps(const std::vector<Step>& steps, const std::vector<std::function<void()>>& releases) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i]()) {
      // The failed step has already left its own array unallocated. The later ones may still hold
      // memory from an earlier call with other sizes, so they are released; the arrays before i
      // keep their new allocation.
      for (std::size_t j = i + 1; j < releases.size(); ++j) releases[j]();
      return false;
    }
  }
  return true;
}

// Gathers two text lines and sends them as one message.
void reportFailure(int32_t group, int32_t& status) {
  base::MSGPUT("/KDALL" + std::to_string(group) + "/ ERROR IN MEMORY ALLOCATION");
  base::MSGPUT(" ");
  base::MSGUSE(2);
  status = -6;
}

std::string site(int32_t group) { return "KDALL" + std::to_string(group); }

// One array allocation step of a group.
template <class A>
std::pair<Step, std::function<void()>> arr(A& a, std::vector<typename A::Dim> dims, int32_t group) {
  // Nothing is allocated here. The closures hold the array by reference and the bounds by value,
  // since dims ends with this call while the array belongs to the work set.
  return {[&a, dims, group]() { return a.allocate(dims, site(group)); }, [&a]() { a.release(); }};
}

// steps[i] and releases[i] belong to the same array; allocateSteps relies on this to release what
// follows a failure, so add() must fill both.
struct Group {
  std::vector<Step> steps;
  std::vector<std::function<void()>> releases;
  void add(std::pair<Step, std::function<void()>> s) {
    steps.push_back(std::move(s.first));
    releases.push_back(std::move(s.second));
  }
  bool run() const { return allocateSteps(steps, releases); }
};

// Allocates the sub-groups whose keys changed; records are written only when
// all succeeded, and all are cleared after a failure.
bool allocateSubGroups(const std::vector<std::pair<int, std::vector<int32_t>>>& keys,
                       const std::vector<Group>& groups, int32_t number, int32_t& status) {
  // keys[g] describes groups[g], so both lists need the same order; the first member of a key is
  // its WorkGroup index into the records.
  CheckWorkArrays& w = checkWorkArrays();
  status = 0;
  std::vector<int> done;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!needsAllocation(keys[g].second, w.records[keys[g].first])) continue;
    done.push_back(keys[g].first);
    if (!groups[g].run()) {
      // Clears the records of sub-groups that succeeded or were unchanged as well, so a retry with
      // the same sizes runs each one whose main size is not 0. No allocation is counted for the
      // failed call.
      for (const auto& k : keys) w.records[k.first].sizes.clear();
      reportFailure(number, status);
      return false;
    }
  }
  // Records are also stored for sub-groups skipped for a main size of 0. Going from {7, 3} to {0,
  // 3} and back to {7, 3} thus allocates again.
  for (const auto& k : keys) w.records[k.first].sizes = k.second;
  for (int g : done) ++w.allocations[g];
  return true;
}

// True when the group's arrays are allocated with the sizes of KEY already
// (its allocator has nothing to do, and need not set its arrays out).
bool allocatedAs(WorkGroup g, std::initializer_list<int32_t> key) {
  const std::vector<int32_t>& sizes = checkWorkArrays().records[g].sizes;
  // The four-iterator form compares lengths too, so an empty record does not match.
  return std::equal(sizes.begin(), sizes.end(), key.begin(), key.end());
}

// KDALL1 and KDALL3 both build on these same four arrays; the number only selects the site name
// given to the allocation.
Group exceedanceGroup(int32_t nexc, int32_t ndirp, int32_t number) {
  CheckWorkArrays& w = checkWorkArrays();
  Group g;
  g.add(arr(w.ExcValue, {{0, nexc}}, number));
  g.add(arr(w.ExcLevel, {{0, nexc}}, number));
  g.add(arr(w.ExcCount, {{0, nexc}}, number));
  g.add(arr(w.ExcCountDir, {{0, nexc}, {1, ndirp}}, number));
  return g;
}

}  // namespace

// Four sub-groups with separate keys, so a change in nexc leaves the spectrum and interpolation
// arrays alone. The contents of an unchanged sub-group are kept.
void KDALL1(int32_t nexc, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const std::string& fcp = checkSettings().fatigueCheckPoints;
  // Gives 2 only when nothing but blanks follows the word: "HOTSPOTS  " gives 2, "HOTSPOTS2" and
  // "STRS-PNT" give 1. It is set before the keys are formed because npos is the main size of 1B.
  w.npos = fcp.compare(0, 8, "HOTSPOTS") == 0 && fcp.find_first_not_of(' ', 8) == std::string::npos ? 2 : 1;
  const int32_t nfrq = e.nfrq, ndir = e.ndir, nfine = e.nfine, nspc = e.nspc;
  Group a = exceedanceGroup(nexc, e.ndirp, 1);
  Group b;
  b.add(arr(w.PosBuffer, {{1, nfrq}, {1, ndir}, {1, w.npos}}, 1));
  Group c;
  c.add(arr(w.SpecFine, {{1, nfine}, {1, nspc}, {1, ndir}}, 1));
  c.add(arr(w.SpecMoments, {{0, 4}, {1, nspc}, {1, ndir}}, 1));
  c.add(arr(w.HotStressA, {{1, 12}, {1, nfrq}, {1, ndir}}, 1));
  c.add(arr(w.HotStressB, {{1, 12}, {1, nfrq}, {1, ndir}}, 1));
  Group d;
  d.add(arr(w.AltFine, {{1, nfine}}, 1));
  d.add(arr(w.RespFrq, {{1, nfrq}}, 1));
  d.add(arr(w.RespFine, {{1, nfine}}, 1));
  d.add(arr(w.InterpX, {{0, nfrq}}, 1));
  // With nfrq = 5 this is 4 by 7, or 28 values, as both dimensions start at 0.
  d.add(arr(w.InterpCoef, {{0, 3}, {0, nfrq + 1}}, 1));
  allocateSubGroups({{kGroup1A, {nexc, e.ndirp}}, {kGroup1B, {w.npos, nfrq, ndir}}, {kGroup1C, {ndir, nfrq, nfine, nspc}},
                     {kGroup1D, {nfine, nfrq}}},
                    {a, b, c, d}, 1, status);
}

void KDALL2(int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const int32_t nfrq = e.nfrq, ndir = e.ndir, ndirp = e.ndirp, npnt = w.npnt, nsea = e.nsea;
  // The quick way out avoids building the steps, but callers rely on both index arrays being 1
  // after every successful call, so they are reset here too.
  if (allocatedAs(kGroup2A, {ndir, nfrq, ndirp, npnt}) && allocatedAs(kGroup2B, {nsea, npnt})) {
    status = 0;
    if (w.SmxIndex.allocated()) w.SmxIndex.fill(1);
    if (w.SmxIndexLt.allocated()) w.SmxIndexLt.fill(1);
    return;
  }
  Group a;
  for (RealArray* t : {&w.TfP1, &w.TfP2, &w.TfP3, &w.TfP1max}) a.add(arr(*t, {{1, nfrq}, {1, ndir}, {1, npnt}}, 2));
  a.add(arr(w.SmxIndex, {{1, ndirp + 1}, {1, npnt}}, 2));
  a.add(arr(w.SmxAmp, {{1, ndirp + 1}, {1, npnt}}, 2));
  a.add(arr(w.SmxIndexLt, {{1, ndirp + 1}, {1, npnt}}, 2));
  a.add(arr(w.WeibullPar, {{1, 3}, {1, npnt}}, 2));
  a.add(arr(w.StaticLt, {{1, npnt}}, 2));
  Group b;
  for (RealArray* t : {&w.MomM0, &w.MomM1, &w.MomM2, &w.MomM4, &w.LtM0, &w.LtM2})
    b.add(arr(*t, {{1, nsea}, {1, npnt}}, 2));
  if (!allocateSubGroups({{kGroup2A, {ndir, nfrq, ndirp, npnt}}, {kGroup2B, {nsea, npnt}}}, {a, b}, 2, status)) return;
  // Needed even when only 2B was reallocated, as the index arrays then still hold the previous
  // values. They can be unallocated when ndir is 0.
  if (w.SmxIndex.allocated()) w.SmxIndex.fill(1);
  if (w.SmxIndexLt.allocated()) w.SmxIndexLt.fill(1);
}

// Keeps its own record, apart from that of 1A. A change in ndir or nfrq also reallocates, though
// no bound here depends on them.
void KDALL3(int32_t nexc, int32_t& status) {
  const RunEnvironment& e = runEnvironment();
  allocateSubGroups({{kGroup3, {nexc, e.ndirp, e.ndir, e.nfrq}}}, {exceedanceGroup(nexc, e.ndirp, 3)}, 3, status);
}

void KDALL4(int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const int32_t npnt = w.npnt, ndirp = e.ndirp, nsea = e.nsea;
  status = 0;
  if (allocatedAs(kGroup4, {npnt, ndirp, nsea})) return;
  Group g;
  g.add(arr(w.DamTotal, {{1, npnt}}, 4));
  g.add(arr(w.CycTotal, {{1, npnt}}, 4));
  g.add(arr(w.DamDir, {{1, ndirp}, {1, npnt}}, 4));
  g.add(arr(w.CycDir, {{1, ndirp}, {1, npnt}}, 4));
  g.add(arr(w.DamSea, {{1, nsea}, {1, npnt}}, 4));
  g.add(arr(w.CycSea, {{1, nsea}, {1, npnt}}, 4));
  allocateSubGroups({{kGroup4, {npnt, ndirp, nsea}}}, {g}, 4, status);
}

// All six arrays share one key with nlts as main size, so a change in any of the sizes reallocates
// them together, and nlts = 0 allocates nothing.
void KDALL5(int32_t nlts, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const int32_t nsea = e.nsea, npnt = w.npnt, ndir = e.ndir, ndirp = e.ndirp, nfrq = e.nfrq;
  status = 0;
  if (allocatedAs(kGroup5, {nlts, nsea, npnt, ndir, ndirp, nfrq})) return;
  Group g;
  g.add(arr(w.LtsM0, {{1, nsea}, {1, npnt}, {1, nlts}}, 5));
  g.add(arr(w.LtsM2, {{1, nsea}, {1, npnt}, {1, nlts}}, 5));
  g.add(arr(w.LtsTransfer, {{1, nfrq}, {1, ndir}, {1, npnt}, {1, nlts}}, 5));
  g.add(arr(w.LtsStatic, {{1, npnt}, {1, nlts}}, 5));
  g.add(arr(w.LtsSmxIndex, {{1, ndirp + 1}, {1, npnt}, {1, nlts}}, 5));
  g.add(arr(w.LtsSmxAmp, {{1, ndirp + 1}, {1, npnt}, {1, nlts}}, 5));
  allocateSubGroups({{kGroup5, {nlts, nsea, npnt, ndir, ndirp, nfrq}}}, {g}, 5, status);
}

// HotTransfer has no nlts dimension but shares the key, so it is reallocated along with
// HotLtsTransfer, and skipped with it when nlts is 0.
void KDALL6(int32_t nlts, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  Group g;
  g.add(arr(w.HotTransfer, {{1, e.nfrq}, {1, e.ndir}}, 6));
  g.add(arr(w.HotLtsTransfer, {{1, e.nfrq}, {1, e.ndir}, {1, nlts}}, 6));
  allocateSubGroups({{kGroup6, {nlts, e.ndir, e.nfrq}}}, {g}, 6, status);
}

// Allocates LtpPoint first, then the 7 LtpDir and the 10 LtpLev arrays; a failure in LtpDir
// therefore leaves all of LtpLev unallocated.
void KDALL7(int32_t n, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const int32_t cols = runEnvironment().ndirp + 1;
  Group g;
  g.add(arr(w.LtpPoint, {{1, n}}, 7));
  for (RealArray& a : w.LtpDir) g.add(arr(a, {{1, n}, {1, cols}}, 7));
  for (RealArray& a : w.LtpLev) g.add(arr(a, {{1, 5}, {1, n}, {1, cols}}, 7));
  allocateSubGroups({{kGroup7, {n, cols}}}, {g}, 7, status);
}

// The first dimension is fixed at 8, so nelem alone makes up the key.
void KDALL8(int32_t nelem, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  Group g;
  for (RealArray& a : w.VtfPar) g.add(arr(a, {{1, 8}, {1, nelem}}, 8));
  allocateSubGroups({{kGroup8, {nelem}}}, {g}, 8, status);
}

}  // namespace run
