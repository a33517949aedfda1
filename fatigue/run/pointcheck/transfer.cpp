// The stress transfer functions of a check point from the stress reading:
// the run environment handed over as its view, the results copied into the
// check work arrays.

#include <algorithm>
#include <functional>
#include <memory>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/records/records.h"
#include "fatigue/stress/tensor/tensor.h"

namespace run {
namespace {

constexpr const char* kComponentNames[10] = {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};

// An index inside the extent of dimension D of A.
template <class A>
bool within(const A& a, int d, int32_t i) {
  return a.allocated() && i >= a.lo(d) && i <= a.hi(d);
}

}  // namespace

void longTermComponents(bool element, int32_t& first, int32_t& last) {
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  first = 1, last = 0;
  if (!e.ltsDefined) return;
  const int32_t count = std::min<int32_t>(e.nlts, static_cast<int32_t>(e.ltsCodes.size()));
  if (element && cs.vtfDuringRun) {
    for (int32_t j = 1; j <= count; ++j) {
      const int32_t code = e.ltsCodes[static_cast<std::size_t>(j - 1)];
      if (code >= 1 && code <= 10 && e.vtfComponent.compare(0, 3, kComponentNames[code - 1]) == 0) {
        first = last = j;
        return;
      }
    }
  } else if (cs.saveResults) {
    last = count;
  }
}

// The run's view of its environment for the reading, its result cases
// looked up at the first point (while a TransferViewOfRun lives).
struct RunView {
  bool built = false;
  stress::RunEnvironmentView view;
};

namespace {

RunView*& runView() {
  static RunView* v = nullptr;
  return v;
}

}  // namespace

TransferViewOfRun::TransferViewOfRun() : view_(std::make_unique<RunView>()) { runView() = view_.get(); }
TransferViewOfRun::~TransferViewOfRun() { runView() = nullptr; }

namespace {

// The transfer functions of the point; for an element with DEFER, the
// phase searches and the copy into the work arrays are left in the
// function returned (empty when nothing is left).
std::function<int32_t(bool)> transferOf(const PointTransfer& pt, int32_t& status, bool defer) {
  status = 0;
  const RunEnvironment& e = runEnvironment();
  CheckWorkArrays& w = checkWorkArrays();
  const bool hotspot = pt.hot > 0;
  const int32_t nd = transferDirections(e, pt.allDirections);
  const int32_t nf = std::max(e.nfrq, 0);

  // The run's long-term components, as the reading takes them.
  stress::StressRunSettings& rs = stress::stressRunSettings();
  const int32_t nlts = std::clamp<int32_t>(e.nlts, 0, static_cast<int32_t>(e.ltsCodes.size()));
  rs.long_term = e.ltsDefined && nlts > 0;
  rs.long_term_codes.assign(e.ltsCodes.begin(), e.ltsCodes.begin() + (rs.long_term ? nlts : 0));
  rs.save_results = checkSettings().saveResults || checkSettings().vtfDuringRun;

  stress::TransferPoint tp;
  tp.ielno = pt.internal, tp.type = pt.type, tp.hot = pt.hot, tp.face = pt.surface;
  tp.kind = pt.checkPoints;
  longTermComponents(!hotspot, tp.first_component, tp.last_component);
  tp.all_directions = pt.allDirections;
  tp.search = stress::run_phase_search();
  std::copy(pt.factors, pt.factors + 3, tp.factors);
  float scaling = pt.scaling;  // 0 acts as 1
  const int32_t ncomp = std::max(tp.last_component, 0);

  // A hotspot's points are positions 1..3; an element's its check positions.
  const int32_t positions = hotspot ? 3 : static_cast<int32_t>(pt.list.size());
  auto results = std::make_shared<stress::TransferResults>();
  stress::TransferResults& r = *results;
  r.resize(nd, nf, std::max(positions, 1), ncomp);
  std::shared_ptr<stress::PendingPhaseSearches> pending;
  if (defer && !hotspot) pending = std::make_shared<stress::PendingPhaseSearches>();
  const int32_t kind = std::clamp(pt.kind, 2, 3);
  // The result cases (RES rows) stand in directory 1; the reading's other
  // tables switch to the model directory themselves.
  KeepDirectory keep;
  enterDirectory(1);
  stress::RunEnvironmentView own;
  RunView* cached = runView();
  if (cached != nullptr && !cached->built) {
    cached->view = transferView(e, environmentBuild().resultCases);
    stress::resolve_result_cases(cached->view);
    cached->built = true;
  }
  if (cached == nullptr) own = transferView(e, environmentBuild().resultCases);
  const stress::RunEnvironmentView& view = cached != nullptr ? cached->view : own;
  if (hotspot) {
    // The 3t/2 point needs the t/2 point's complex stresses of the same run.
    if (kind == 3 && w.HotStressA.allocated())
      for (int32_t d = 1; d <= nd && within(w.HotStressA, 2, d); ++d)
        for (int32_t f = 1; f <= nf && within(w.HotStressA, 1, f); ++f)
          std::copy_n(w.HotStressA.ptr(1, f, d), 12, r.half(f, d));
    stress::stressRunSettings().hotspot_point = kind;
    stress::KDSTOC(tp, scaling, view, r, status);
  } else {
    stress::KDSTOM(tp, scaling, pt.family, pt.list, pt.elementName, view, r, status, pending.get());
  }
  if (status != 0) {
    status = 1;
    return {};
  }

  // Into the work arrays of the thread: point p of TfP1max and LtsTransfer
  // is 1 for a hotspot point, the position index for an element.
  const int32_t points = hotspot ? 1 : positions, firstComponent = tp.first_component;
  auto into = [results, pending, points, hotspot, kind, nd, nf, firstComponent, ncomp, pt](bool runThread) {
    CheckWorkArrays& w = checkWorkArrays();
    stress::TransferResults& r = *results;
    if (pending) {
      const int32_t st = stress::convert_records(*pending);
      if (st == 2 && runThread) {
        // A record the walk would not have converted as the first: the
        // point read again whole, here.
        int32_t again = 0;
        transferOf(pt, again, false);
        return again;
      }
      if (st != 0) return st;
      stress::phase_searches(*pending, r);
    }
    for (int32_t p = 1; p <= points && within(w.TfP1max, 2, p); ++p) {
      const int32_t from = hotspot ? kind : p;
      for (int32_t d = 1; d <= nd && within(w.TfP1max, 1, d); ++d)
        for (int32_t f = 1; f <= nf && within(w.TfP1max, 0, f); ++f) {
          w.TfP1max(f, d, p) = r.amp(d, f, from);
          for (int32_t c = std::max(firstComponent, 1); c <= ncomp && within(w.LtsTransfer, 3, c); ++c)
            if (within(w.LtsTransfer, 2, p)) w.LtsTransfer(f, d, p, c) = r.lt(d, from, f, c);
        }
    }
    return 0;
  };
  if (pending) return into;
  into(true);
  if (!hotspot) return {};
  for (int32_t d = 1; d <= nd; ++d)
    for (int32_t f = 1; f <= nf; ++f) {
      if (kind == 2 && within(w.HotStressA, 1, f) && within(w.HotStressA, 2, d))
        std::copy_n(r.half(f, d), 12, w.HotStressA.ptr(1, f, d));
      if (kind != 3) continue;
      if (within(w.HotTransfer, 0, f) && within(w.HotTransfer, 1, d)) w.HotTransfer(f, d) = r.hot(d, f);
      for (int32_t c = std::max(tp.first_component, 1); c <= ncomp && within(w.HotLtsTransfer, 2, c); ++c)
        if (within(w.HotLtsTransfer, 0, f) && within(w.HotLtsTransfer, 1, d))
          w.HotLtsTransfer(f, d, c) = r.hot_lt(d, f, c);
    }
  return {};
}

}  // namespace

void stressTransfer(const PointTransfer& pt, int32_t& status) { transferOf(pt, status, false); }

std::function<int32_t(bool)> stressTransferRead(const PointTransfer& pt, int32_t& status) {
  return transferOf(pt, status, true);
}

void staticStresses(const PointTransfer& pt, std::span<float> stresses, std::span<float> longTerm, int32_t& status) {
  status = 0;
  const bool hotspot = pt.hot > 0;
  stress::StressRunSettings& rs = stress::stressRunSettings();
  if (!pt.checkPoints.empty()) rs.check_points = pt.checkPoints;
  if (hotspot) rs.hotspot_point = std::clamp(pt.kind, 2, 3);
  const int32_t one[1] = {1};
  const std::span<const int32_t> list = hotspot ? std::span<const int32_t>(one) : pt.list;
  const int32_t n = static_cast<int32_t>(list.size());
  stress::Kdstar(pt.internal, pt.type, n, pt.family, hotspot ? pt.hot : 0, pt.surface, pt.factors, list, stresses,
                 longTerm, status);
}

}  // namespace run
