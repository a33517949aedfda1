// KDVTFG, KDVTFR and KDVTFV: the values of one element of a contour-plot
// export, from the stored results or from the check just made.

#include <algorithm>
#include <cmath>
#include <limits>

#include "fatigue/run/env/env.h"
#include "fatigue/run/longterm/longterm.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "display/vtf/vtf.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace display {

// Collects the values of one element for a contour-plot export. KDVTFG runs KDVTFR for each check
// position, which stores a part-damage value in the caller's buffer and marks it in
// vtfPartDamageValid. KDVTFV then fills the shared vtfElementValues, from that buffer when part
// damage is selected and otherwise from the check arrays or the long-term routines, and passes the
// element on to KDVTFW. With part damage selected, KDVTFR must therefore have run for the same
// element before KDVTFV. The shared objects are single statics that the next element overwrites.
VtfElementValues& vtfElementValues() {
  static VtfElementValues v;
  return v;
}

// Starts as zeros, and a zero can also be a real result, so only the flags in vtfPartDamageValid
// tell whether a position holds a value.
std::array<float, kVtfMaxPositions>& vtfPartDamage() {
  static std::array<float, kVtfMaxPositions> b{};
  return b;
}

// KDVTFR clears a flag on entry and sets it once the value is stored; KDVTFV refuses the element
// if a flag it needs is not set.
std::array<bool, kVtfMaxPositions>& vtfPartDamageValid() {
  static std::array<bool, kVtfMaxPositions> b{};
  return b;
}

namespace {

std::string elementName(int32_t member) {
  static respdata::TableIds memIds("MEM", {"MEM.NAM"});
  int32_t unit = 0, d = 0;
  std::string dname;
  tabledb::DSDIRI(2, unit, d, dname);
  if (d != 2) return std::to_string(member);
  run::KeepDirectory keep;
  run::enterDirectory(2);
  // The member number is the row in the table, so zero and negative numbers are not looked up and
  // come back as plain digits.
  if (member > 0 && memIds.resolve()) return run::trimmedName(respdata::get_text(memIds.tab(), member, memIds[0], 8));
  return std::to_string(member);
}

// Sets status to 1 whatever it held before, but does not end the export itself: the caller has to
// return.
void refuse(int32_t member, std::string_view why, int32_t& status) {
  base::MSGPUT("Print of fatigue results to VTF file: element");
  base::MSGATX(1, elementName(member));
  base::MSGATX(1, why);
  base::MSGPUT("The export is not completed.");
  base::MSGUSE(2);
  status = 1;
}

// The active direction (1..ndirp) of the selected angle, 0 when none.
// Room for the work vectors of one position: VALUES per direction or sea
// state, and the usage factors of the DIRECTIONS with a probability. They
// are filled within it afterwards. False when the memory is not there.
bool reserveWork(PartDamageInput& in, int32_t values, int32_t directions) {
  if (platform::sys::alloc_fails("KDVTFR")) return false;
  try {
    // One of the two vectors is filled for a position, so room is made for that one only.
    std::vector<float>& work = in.perDirection ? in.byDirection : in.bySeaState;
    // A negative count cast to size_t would become a huge one, hence the floor of 0.
    work.reserve(static_cast<std::size_t>(std::max(values, 0)));
    in.usageByDirection.reserve(static_cast<std::size_t>(std::max(directions, 0)));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Gives the number from usedNumber, not the index d. With usedNumber 1, 0, 2 and the third angle
// selected, the result is 2.
int32_t selectedActiveDirection() {
  const run::RunEnvironment& e = run::runEnvironment();
  const run::VtfOptions& o = run::vtfOptions();
  for (int32_t d = 1; d <= e.ndir && d <= static_cast<int32_t>(e.angle.size()); ++d) {
    const int32_t r = d <= static_cast<int32_t>(e.usedNumber.size()) ? e.usedNumber[static_cast<std::size_t>(d - 1)] : 0;
    if (r < 1) continue;
    // Radians to degrees, rounded to hundredths: 5729.5776 is 100 times 180/pi, so 0.785398
    // becomes 4500 and then 45.00.
    double deg = std::round(e.angle[static_cast<std::size_t>(d - 1)] * 5729.5776) / 100.0;
    if (std::fabs(deg) < 0.001) deg = 0.0;
    // The tolerance is far below the rounding step of 0.01, so two different rounded angles cannot
    // both match.
    if (std::fabs(deg - o.directionAngle) < 0.0001) return r;
  }
  return 0;
}

}  // namespace

// Positions count from 1. The strict comparison keeps the first of equal values, so 2, 5, 5 gives
// 2. An empty span gives 1, and a NaN is never chosen.
int32_t vtfMaximumPosition(std::span<const float> values) {
  int32_t best = 1;
  float top = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] > top) top = values[i], best = static_cast<int32_t>(i) + 1;
  return best;
}

float partDamageValue(const PartDamageInput& in, int32_t& status) {
  status = 0;
  float total = 0.0f;
  for (float u : in.usageByDirection) total += u;
  const bool fraction = in.kind == 12;
  // A total of zero gives the fraction 0 instead of a division by zero.
  auto divide = [&](float v) { return fraction ? (total != 0.0f ? v / total : 0.0f) : v; };
  if (in.perDirection) {
    if (in.selected < 1 || in.selected > static_cast<int32_t>(in.byDirection.size())) {
      status = 1;
      return 0.0f;
    }
    return divide(in.byDirection[static_cast<std::size_t>(in.selected - 1)]);
  }
  const int32_t count = static_cast<int32_t>(in.bySeaState.size());
  if (in.selected < 1 || in.selected > count) {
    status = 1;
    return 0.0f;
  }
  if (!in.sameScatter) return divide(in.bySeaState[static_cast<std::size_t>(in.selected - 1)]);
  // Kinds 15 and 16 take a single entry. For 16, the hs of the sea state, a sum over the
  // directions would have no meaning.
  const int32_t n = (in.kind == 15 || in.kind == 16) ? 1 : std::max(in.directions, 1);
  // With one scatter for all directions the entries lie in blocks of m, one block per direction.
  // For 12 entries and 3 directions m is 4, and sea state 2 adds up entries 2, 6 and 10.
  const int32_t m = count / std::max(in.directions, 1);
  float sum = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t at = in.selected + k * m;
    // A selection beyond one block is caught here at the latest: 5 in the same example leads to 5,
    // 9 and 13, and 13 is past the 12 entries.
    if (at < 1 || at > count) {
      status = 1;
      return 0.0f;
    }
    sum += in.bySeaState[static_cast<std::size_t>(at - 1)];
  }
  return divide(sum);
}

// Has no status: a position without a value is known only by its flag staying false.
void KDVTFR(int32_t position, std::span<float> buffer) {
  const run::VtfOptions& o = run::vtfOptions();
  if (position < 1 || position > kVtfMaxPositions || position > static_cast<int32_t>(buffer.size())) return;
  // Cleared before the other exits, so that a value left by an earlier element cannot pass for
  // this one.
  vtfPartDamageValid()[static_cast<std::size_t>(position - 1)] = false;
  if (!o.output || !o.pointResults || !o.partDamage) return;
  const run::RunEnvironment& e = run::runEnvironment();
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const int32_t p = position;
  PartDamageInput in;
  in.kind = o.resultKind;
  in.perDirection = o.perDirection;
  in.sameScatter = e.oneStatistics;
  in.directions = e.ndirp;
  if (!reserveWork(in, o.perDirection ? e.ndir : o.perSeaState ? e.nsea : 0, e.ndirp)) {
    base::MSGPUT("/KDVTFR/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    return;
  }
  // Filled for sea states as well, since kind 12 divides by this total in both cases.
  for (int32_t r = 1; r <= e.ndirp; ++r) in.usageByDirection.push_back(w.DamDir(r, p));
  if (o.perDirection) {
    in.selected = selectedActiveDirection();
    for (int32_t d = 1; d <= e.ndir; ++d) {
      const int32_t r = e.usedNumber[static_cast<std::size_t>(d - 1)];
      // Directions without a number add no entry, so byDirection is counted like the active number
      // in selected, as long as usedNumber rises with d.
      if (r < 1) continue;
      switch (o.resultKind) {
        case 11: case 12: in.byDirection.push_back(w.DamDir(r, p)); break;
        case 13: in.byDirection.push_back(w.CycDir(r, p)); break;
        case 14: in.byDirection.push_back(e.directionProbability(d)); break;
        // The probability and the transfer value are looked up by the direction d itself, while
        // DamDir and CycDir take the active number r.
        case 17:
          if (o.frequencyNumber < 1 || o.frequencyNumber > e.nfrq) return;
          in.byDirection.push_back(w.TfP1max(o.frequencyNumber, d, p));
          break;
        default: return;
      }
    }
  } else if (o.perSeaState) {
    in.selected = o.seaState;
    for (int32_t k = 1; k <= e.nsea; ++k) {
      switch (o.resultKind) {
        case 11: case 12: in.bySeaState.push_back(w.DamSea(k, p)); break;
        case 13: in.bySeaState.push_back(w.CycSea(k, p)); break;
        case 14: in.bySeaState.push_back(e.oneStatistics ? 0.0f : e.seaState(k).probability); break;
        case 16: in.bySeaState.push_back(e.seaState(k).hs); break;
        default: return;  // no such value in the run's results
      }
    }
  } else {
    return;
  }
  int32_t st = 0;
  const float v = partDamageValue(in, st);
  if (st != 0) return;
  buffer[static_cast<std::size_t>(position - 1)] = v;
  // Set last, once the value is in the buffer.
  vtfPartDamageValid()[static_cast<std::size_t>(position - 1)] = true;
}

void KDVTFG(std::span<float> partDamage, int32_t positions, int32_t& status) {
  const run::VtfOptions& o = run::vtfOptions();
  status = 0;
  if (!o.output) return;
  run::KDDSPG("GET", status);
  if (status != 0) return;
  // Positions beyond kVtfMaxPositions are passed over without a word; KDVTFV refuses such an
  // element.
  if (o.pointResults && o.partDamage)
    for (int32_t i = 1; i <= positions && i <= kVtfMaxPositions; ++i) KDVTFR(i, partDamage);
}

void KDVTFV(int32_t element, int32_t positions, std::string_view positionKind, int32_t mode, int32_t loop,
            std::span<const int32_t> list, float designLife, std::span<const float> partDamage,
            std::span<const float> thickness, const float kfactors[3], int32_t& status) {
  const run::VtfOptions& o = run::vtfOptions();
  VtfWriterState& s = vtfWriterState();
  VtfElementValues& v = vtfElementValues();
  status = 0;
  // Tested before anything is stored, because the value arrays have a fixed size.
  if (positions > kVtfMaxPositions) {
    refuse(element, "has more than 10 check positions.", status);
    return;
  }
  const int32_t n = std::max(positions, 0);
  // One more than the number of positions: 4 positions give 5, and none gives 1.
  v.count = n >= 1 ? n + 1 : 1;
  const int32_t kind = s.resultKind;
  run::CheckWorkArrays& w = run::checkWorkArrays();
  if (o.pointResults && o.partDamage) {
    for (int32_t i = 0; i < n; ++i) {
      if (i >= static_cast<int32_t>(partDamage.size()) || !vtfPartDamageValid()[static_cast<std::size_t>(i)]) {
        refuse(element, "has no part-damage value for the selection.", status);
        return;
      }
      v.values[static_cast<std::size_t>(i)] = partDamage[static_cast<std::size_t>(i)];
    }
    v.maximumPosition = vtfMaximumPosition(std::span<const float>(v.values.data(), static_cast<std::size_t>(n)));
  } else {
    // Without part damage the maximum position follows the total usage factor, even when the
    // values exported are cycles.
    std::array<float, kVtfMaxPositions> usage{};
    for (int32_t p = 1; p <= n; ++p) usage[static_cast<std::size_t>(p - 1)] = w.DamTotal(p);
    v.maximumPosition = vtfMaximumPosition(std::span<const float>(usage.data(), static_cast<std::size_t>(n)));
    switch (kind) {
      case 1: case 2:
        for (int32_t p = 1; p <= n; ++p) v.values[static_cast<std::size_t>(p - 1)] = w.DamTotal(p);
        break;
      case 3:
        for (int32_t p = 1; p <= n; ++p) v.values[static_cast<std::size_t>(p - 1)] = w.CycTotal(p);
        break;
      case 7:
        // A position with no thickness given gets 1.0.
        for (int32_t p = 0; p < n; ++p)
          v.values[static_cast<std::size_t>(p)] = p < static_cast<int32_t>(thickness.size()) ? thickness[static_cast<std::size_t>(p)] : 1.0f;
        v.maximumPosition = 1;
        break;
      case 8: case 9: case 10:
        // Kinds 8, 9 and 10 pick factors 0, 1 and 2. All positions get the same one, so the
        // maximum position is simply set to 1.
        for (int32_t p = 0; p < n; ++p) v.values[static_cast<std::size_t>(p)] = kfactors[kind - 8];
        v.maximumPosition = 1;
        break;
      case 4: case 5: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: {
        float values[kVtfMaxPositions] = {};
        int32_t lst = 0;
        // A shared object that must be set before the call below, as neither routine gets these
        // options as arguments.
        run::VtfLevelOptions& lo = run::vtfLevelOptions();
        lo.exponentMode = o.exponentMode;
        lo.exponent = o.probabilityExponent;
        lo.returnPeriod = o.returnPeriod;
        lo.direction = o.longTermDirection;
        lo.kind = kind;
        const bool weibull = run::runState().intAt(run::kPosWeibullOption) != 0;
        if (weibull) run::KDLIFE(n, mode, loop, designLife, values, lst);
        else run::KDLTPV(n, mode, loop, designLife, values, lst);
        if (lst != 0) {
          status = lst;
          return;
        }
        for (int32_t p = 0; p < n; ++p) v.values[static_cast<std::size_t>(p)] = values[p];
        if (kind == 26) {
          // For kind 26 the first value is a position number held as a float. A 3 picks list[2],
          // and that point is then stored for every position.
          const int32_t j = static_cast<int32_t>(values[0]);
          if (j < 1 || j > n || j > static_cast<int32_t>(list.size())) {
            refuse(element, "has no position of the largest amplitude.", status);
            return;
          }
          v.maximumPoint = list[static_cast<std::size_t>(j - 1)];
          for (int32_t p = 0; p < n; ++p) v.values[static_cast<std::size_t>(p)] = static_cast<float>(v.maximumPoint);
        }
        break;
      }
      default:
        refuse(element, "has no value of this kind without part damage.", status);
        return;
    }
  }
  KDVTFW(element, n, positionKind, designLife, status);
  // Any failure of KDVTFW is reported and reaches the caller as status 1.
  if (status != 0) refuse(element, "cannot be read from the results interface file.", status);
}

}  // namespace display
