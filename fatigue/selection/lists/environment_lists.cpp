// Wave directions, angular frequencies and sea-state numbers of the run's
// environment as lists of a given capacity.

#include <algorithm>

#include "fatigue/run/env/env.h"
#include "fatigue/selection/lists/lists.h"
#include "base/msg/message.h"

namespace selection {

namespace {

// Copies wave directions, frequencies or sea-state numbers from the shared run environment into
// the caller's vectors and reports what is absent or does not fit. KDFENV picks the branch by its
// kind code and reads the environment as it stands, so whoever calls it must have loaded that
// first. The per-direction sea-state lists also depend on the choice held in environmentLists().
// The messages for missing wave, frequency and sea-state data end with the advice given here, in
// one of two line layouts.
void advice(bool short_form) {
  if (short_form) {
    base::MSGPUT("Make sure that the S1.FEM file (contains result");
    base::MSGATX(1, "case numbers of the wave loads) is read by");
    base::MSGATX(1, "Plimot when the R1.KVN file is generated.");
  } else {
    base::MSGPUT("Make sure that the S1.FEM file (contains");
    base::MSGATX(1, "result case numbers of the wave loads) is");
    base::MSGATX(1, "read by Plimot when the R1.KVN file is");
    base::MSGATX(1, "generated.");
  }
}

}  // namespace

EnvironmentLists& environmentLists() {
  static EnvironmentLists s;
  return s;
}

void KDFENV(std::string_view kind, int32_t capacity, int32_t& count, std::span<float> reals,
            std::span<int32_t> ints, int32_t& status) {
  status = 0;
  count = 0;
  const run::RunEnvironment& e = run::runEnvironment();
  const bool real_list = kind == "Wav" || kind == "WaU" || kind == "WaR" || kind == "Frq";
  const bool sea_list = kind == "Sea" || kind == "SeW";
  if (!real_list && !sea_list) return;
  // The limit is the smaller of the stated capacity and the real length of the span in use, and
  // never below 0, so a negative capacity stores nothing.
  const int32_t cap = std::max<int32_t>(
      0, std::min<int32_t>(capacity, static_cast<int32_t>(real_list ? reals.size() : ints.size())));
  // Zeroes the usable part of the vector, so that slots after the last value read 0. The branches
  // call it after finding data; an early return for missing data leaves the caller's vector
  // untouched.
  auto clear = [&] {
    if (real_list) std::fill(reals.begin(), reals.begin() + cap, 0.0f);
    else std::fill(ints.begin(), ints.begin() + cap, 0);
  };
  // The counts are cut to the lengths of their vectors, so that the loops below cannot index past
  // the end if the two disagree.
  const int32_t ndir = std::min<int32_t>(e.ndir, static_cast<int32_t>(e.angle.size()));
  const int32_t nfrq = std::min<int32_t>(e.nfrq, static_cast<int32_t>(e.omega.size()));
  const int32_t nsea = std::min<int32_t>(e.nsea, static_cast<int32_t>(e.seaStates.size()));
  // Takes a direction number counted from 1. A direction beyond the stored probabilities counts as
  // 0 and so takes no part.
  auto probability = [&](int32_t d) {
    return d - 1 < static_cast<int32_t>(e.probability.size()) ? e.probability[static_cast<std::size_t>(d - 1)] : 0.0f;
  };
  const char* what = nullptr;
  if (kind == "Wav") {
    what = "wave directions.";
    if (ndir < 1) {
      base::MSGPUT("No wave directions found.");
      advice(true);
      base::MSGUSE(2);
      return;
    }
    clear();
    for (int32_t d = 1; d <= ndir; ++d) {
      if (count < cap) reals[static_cast<std::size_t>(count++)] = e.angle[static_cast<std::size_t>(d - 1)] * 57.295776f;
      else ++status;
    }
  } else if (kind == "WaU" || kind == "WaR") {
    // Having no direction to list is no error for these two kinds: count stays 0 and no message is
    // given.
    if (ndir >= 1) clear();
    // Every direction that takes part and does not fit is counted.
    for (int32_t d = 1; d <= ndir; ++d) {
      if (probability(d) <= 0.0f) continue;
      if (count < cap) reals[static_cast<std::size_t>(count++)] = e.angle[static_cast<std::size_t>(d - 1)] * 57.295776f;
      else ++status;
    }
  } else if (kind == "Frq") {
    what = "angular frequencies.";
    if (nfrq < 1) {
      base::MSGPUT("No frequencies found.");
      advice(true);
      base::MSGUSE(2);
      return;
    }
    clear();
    for (int32_t i = 0; i < nfrq; ++i) {
      if (count < cap) reals[static_cast<std::size_t>(count++)] = e.omega[static_cast<std::size_t>(i)];
      else ++status;
    }
  } else {
    // "SeW" leaves the text unset and passes over missing data in silence, whereas "Sea" reports
    // it.
    if (kind == "Sea") what = "sea states.";
    if (nsea < 1) {
      if (kind == "Sea") {
        base::MSGPUT("No sea state data found.");
        advice(false);
        base::MSGUSE(2);
      }
      return;
    }
    // With one set of statistics for all directions, nsea counts the states of the participating
    // directions together, so the list for one direction is nsea divided by their number. 300
    // states over 3 directions give the numbers 1 to 100. The division needs the check for zero
    // before it.
    if (e.oneStatistics) {
      int32_t taking = 0;
      if (kind == "Sea") {
        for (int32_t d = 1; d <= ndir; ++d) taking += probability(d) > 0.0f;
      } else {
        taking = e.ndirp;
      }
      if (taking <= 0) {
        if (kind == "Sea") {
          base::MSGPUT("No sea state probability data found.");
          base::MSGUSE(2);
        }
        return;
      }
      clear();
      const int32_t per = nsea / taking;
      for (int32_t k = 1; k <= per; ++k) {
        if (count < cap) ints[static_cast<std::size_t>(count++)] = k;
        else ++status;
      }
    } else {
      clear();
      int32_t chosen = environmentLists().chosen_direction;
      // Reading the first sea state is allowed because nsea is at least 1 here.
      if (chosen <= 0) chosen = e.seaStates[0].direction;
      // Relies on sea states stored in ascending order of direction, as it stops at the first
      // higher one. For directions 1, 1, 2, 2, 3, 3 and choice 2, the result is 3, 4: positions in
      // the whole table, not within the direction.
      for (int32_t k = 1; k <= nsea && count < cap; ++k) {
        const int32_t d = e.seaStates[static_cast<std::size_t>(k - 1)].direction;
        if (d > chosen) break;
        if (d == chosen) ints[static_cast<std::size_t>(count++)] = k;
      }
      // The vector was cleared above, so raising count is enough to produce the entry 0.
      if (count == 0 && cap > 0) count = 1;  // one entry 0
      status = 0;
    }
  }
  if (status != 0) {
    base::MSGPUT("Message from subroutine KDFENV. Vector too");
    base::MSGATX(1, "small to take all fill-in values of");
    if (what) base::MSGATX(1, what);
    base::MSGAIN(1, status);
    base::MSGATX(1, "values ignored.");
    base::MSGUSE(2);
  }
}

}  // namespace selection
