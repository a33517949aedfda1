// Static stresses of one check point: the static load case (or the
// combination that forms it) read from the results interface file,
// factored, extrapolated to the check positions.
#include <algorithm>
#include <vector>

#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/reading/reading_internal.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"

namespace stress {
namespace {

// Both entry points look up the configured static load case among the RDRESREF cards. Kdstar then
// fills one record buffer, either straight from an RVSTRESS record or by summing the members
// listed on an RDRESCMB card, and scales it. The record goes through KDGLB into six components per
// stress point and through KDEXTR, after which positions() picks the words for the requested
// points. The run settings are shared state: Kdstar switches static_stress off there when the case
// proves unusable, so later calls return at once.
constexpr int32_t kSmallCard = 50;

int32_t count_cards(const char* name) {
  int32_t nrec = 0, nref = 0, st = 0;
  int32_t iref[3] = {};
  iface::GNRC73(name, nrec, iref, nref, st);
  return st == 0 ? nrec : 0;
}

// The largest key of the result-reference cards (their keys are the result
// case numbers, not necessarily 1 to the count).
int32_t last_result_key() {
  constexpr int32_t kMaxKey = 1000000;
  int32_t nrec = 0, nref = 0, st = 0;
  int32_t iref[3] = {};
  iface::GNRC73("RDRESREF", nrec, iref, nref, st);
  // The cap bounds the loops that run up to this value, whatever count or key the file reports.
  return st == 0 ? std::clamp(std::max(nrec, iref[0]), 0, kMaxKey) : 0;
}

// Card NAME with KEYS into B; status of the read, NW the words delivered.
int32_t read(const char* name, std::initializer_list<int32_t> keys, std::vector<float>& b, int32_t& nw) {
  const std::vector<int32_t> k(keys);
  int32_t st = 0;
  nw = 0;
  iface::GRES73(name, nw, k, static_cast<int32_t>(k.size()), b, static_cast<int32_t>(b.size()), st);
  // Limits the count to the buffer, so callers may use nw as an index bound into b. They also test
  // nw themselves, because status 0 alone does not show that enough words arrived.
  nw = std::clamp<int32_t>(nw, 0, static_cast<int32_t>(b.size()));
  return st;
}

// The running number of the static load case's RDRESREF card: 0 none
// matches, -1 a card could not be read (reported), -2 the case is not usable.
int32_t static_case_index(int32_t load_case) {
  const int32_t n = last_result_key();
  std::vector<float> b(kSmallCard);
  for (int32_t i = 1; i <= n; ++i) {
    int32_t nw = 0;
    const int32_t st = read("RDRESREF", {i}, b, nw);
    // Only a negative status ends the search. A positive one is skipped below, since the keys may
    // have gaps.
    if (st < 0) {
      base::MSGPUT("Error reading result case information from");
      base::MSGATX(1, "RDRESREF cards in subroutine Kdstar.");
      base::MSGPUT(" ");
      base::MSGUSE(2);
      return -1;
    }
    if (st != 0 || nw < 2 || card_int(b[1]) != load_case) continue;
    // The first card with the load case number decides. If it has fewer than five words or a
    // nonzero fifth word, the result is -2 and no later card is tried.
    return nw >= 5 && card_int(b[4]) == 0 ? i : -2;
  }
  return 0;
}

bool usable_case(int32_t i) {
  std::vector<float> b(kSmallCard);
  int32_t nw = 0;
  return read("RDRESREF", {i}, b, nw) == 0 && nw >= 5 && card_int(b[4]) == 0;
}

void no_static(int32_t load_case, int32_t severity) {
  base::MSGPUT("Static load case");
  base::MSGAIN(1, load_case);
  base::MSGATX(1, "is not found as a usable result case on the interface file.");
  base::MSGPUT("Static stresses are not included in the fatigue evaluation.");
  base::MSGUSE(severity);
}

// Words 6.. of the check positions' stresses from the extrapolated VALUES.
int32_t positions(int32_t npositions, int32_t family, int32_t nsp, std::string_view kind,
                  std::span<const int32_t> list, std::span<const float> values, std::span<const float> point,
                  std::span<float> out) {
  const std::string_view k = kind.substr(0, 8);
  const bool mean = family == 2 && (k == "MID-PLAN" || k == "MEMBRANE");
  for (int32_t j = 0; j < npositions; ++j) {
    float* o = out.data() + 6 * j;
    // Every position gets the same six words and list is not read, which is why Kdstar does not
    // require a full list for hotspots.
    if (k == "HOTSPOTS") {
      std::copy(point.begin(), point.begin() + 6, o);
      continue;
    }
    const int32_t f = list[static_cast<std::size_t>(j)];
    if (f < 1 || f > nsp) return 1;
    const float* a = values.data() + 6 * (f - 1);
    if (!mean) {
      std::copy(a, a + 6, o);
      continue;
    }
    const int32_t h = nsp / 2;
    // Pairs points half the record apart: with nsp 8, point 2 is averaged with 6 and point 7 with
    // 3. With nsp 1 the point is its own partner, so the mean leaves it unchanged.
    const int32_t partner = f <= h ? f + h : f - h;
    const float* b = values.data() + 6 * (partner - 1);
    for (int c = 0; c < 6; ++c) o[c] = (a[c] + b[c]) / 2;
  }
  return 0;
}

}  // namespace

// Makes the same lookup as Kdstar but needs no element and leaves the settings unchanged.
void check_static_load_case(int32_t& status) {
  status = 0;
  const StressRunSettings& s = stressRunSettings();
  if (!s.static_stress) return;
  if (count_cards("RDRESREF") < 1) {
    base::MSGPUT("No RDRESREF cards found on the interface file");
    base::MSGATX(0, ".");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  if (static_case_index(s.static_load_case) <= 0) {
    no_static(s.static_load_case, 2);
    status = 1;
  }
}

// When static stresses are switched off, status is 0 and both output spans stay untouched, so
// status 0 alone does not mean they were filled. After a failure, status is 1.
void Kdstar(int32_t ielno, int32_t type, int32_t npositions, int32_t family, int32_t hot, int32_t face,
            const float factors[3], std::span<const int32_t> list, std::span<float> stresses,
            std::span<float> second, int32_t& status) {
  status = 0;
  StressRunSettings& s = stressRunSettings();
  if (!s.static_stress) return;
  const std::string kind = s.check_points;
  if (npositions < 0 || static_cast<int32_t>(std::min(stresses.size(), second.size())) < 6 * npositions ||
      (kind.substr(0, 8) != "HOTSPOTS" && static_cast<int32_t>(list.size()) < npositions)) {
    status = 1;
    return;
  }
  if (count_cards("RDRESREF") < 1) {
    base::MSGPUT("No RDRESREF cards found on the interface file");
    base::MSGATX(0, ".");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  const int32_t i = static_case_index(s.static_load_case);
  // A read error leaves static_stress on, so the next point tries again, unlike the missing or
  // unusable case below.
  if (i == -1) {
    status = 1;
    return;
  }
  if (i <= 0) {
    // Said once: the later points of the run go without static stresses.
    s.static_stress = false;
    no_static(s.static_load_case, 1);
    status = 1;
    return;
  }
  std::vector<float> acc(kStressRecordWords, 0.0f), b(kStressRecordWords, 0.0f), cmb(1000, 0.0f);
  int32_t nw = 0;
  auto read_stress = [&](int32_t rcase, std::vector<float>& into) {
    int32_t n = 0;
    const int32_t st = read("RVSTRESS", {rcase, ielno}, into, n);
    // The record's first word must equal the number of words delivered. A failed, short or
    // truncated read therefore gives length 0.
    return st == 0 && n >= 6 && card_int(into[0]) == n ? n : 0;
  };
  // A nonzero status is taken to mean that the case is no combination, and its own stress record
  // is read instead.
  if (read("RDRESCMB", {i}, cmb, nw) != 0) {
    if (read_stress(i, acc) == 0) {
      base::MSGPUT("Error when reading RVSTRESS record for");
      base::MSGATX(1, "load case");
      base::MSGAIN(1, i);
      base::MSGATX(1, "(external load case");
      base::MSGAIN(1, s.static_load_case);
      base::MSGATX(0, "). Static stresses is not included in");
      base::MSGATX(1, "fatigue evaluation");
      base::MSGUSE(2);
      status = 1;
      return;
    }
  } else {
    const int32_t ncases = last_result_key();
    int32_t length = 0;
    // Each member takes three words, with its key at index 3k+1 and its factor at 3k+2. With nw 9,
    // members 1 and 2 are read and k = 3 stops the loop, as it would need 12 words.
    for (int32_t k = 1; k <= ncases && 3 * k + 3 <= nw; ++k) {
      const int32_t member = card_int(cmb[static_cast<std::size_t>(3 * k + 1)]);
      const float factor = cmb[static_cast<std::size_t>(3 * k + 2)];  // a real factor
      if (!usable_case(member)) continue;
      const int32_t n = read_stress(member, b);
      // A member without a stress record for this element adds nothing. The combination fails only
      // when no member is left.
      if (n == 0) continue;
      if (length == 0) {
        length = n;
        // The first member read supplies the five leading words, which later give the record
        // length and the stress type. Later members add only to the words from index 5 on.
        std::copy(b.begin(), b.begin() + 5, acc.begin());
      } else if (n != length) {
        continue;  // a member of another layout cannot be added
      }
      for (int32_t w = 5; w < n; ++w) acc[static_cast<std::size_t>(w)] += factor * b[static_cast<std::size_t>(w)];
    }
    if (length == 0) {
      no_static(s.static_load_case, 2);
      status = 1;
      return;
    }
  }
  const int32_t nfield = card_int(acc[0]);
  // Scaling after the branches covers single cases and combinations alike. It starts at index 5
  // because leading words are read as integers.
  for (int32_t w = 5; w < nfield; ++w) acc[static_cast<std::size_t>(w)] *= s.static_factor;
  StressCodes codes;
  if (read_stress_codes(card_int(acc[4]), codes) != 0 || (nfield - 5) % codes.nres != 0) {
    status = 1;
    return;
  }
  const int32_t nsp = (nfield - 5) / codes.nres;
  // KDGLB expands each point to six components. With 3 components and nfield 29 there are 8
  // points, so the length becomes 8 * 6 + 5 = 53.
  const int32_t length6 = nsp * 6 + 5;
  const int32_t hotpoint = s.hotspot_point;
  std::vector<float> o15(kStressRecordWords), o16(kStressRecordWords), o17(kStressRecordWords), mats(90);
  std::vector<float> values(kStressRecordWords), point(12);
  int32_t etype = type;
  // The static case is passed as direction 1, frequency 1 and not complex, which gives six words
  // per point.
  KDGLB(true, etype, 1, 1, codes.nres, 0, codes.filtered, length6, kind, hotpoint, hot, factors,
        std::span<const float>(acc).first(static_cast<std::size_t>(nfield)), o15, o16, o17, mats, status);
  if (status != 0) {
    status = 1;
    return;
  }
  int32_t fc = face;
  KDEXTR(1, 1, 6, 0, kind, hot, fc, hotpoint, std::span<const float>(o15).first(static_cast<std::size_t>(length6)),
         values, point, status);
  if (status != 0 || positions(npositions, family, nsp, kind, list, values, point, stresses) != 0) {
    status = 1;
    return;
  }
  // The second set comes from o17 and reuses values and point, so it must follow the copy into
  // stresses. Otherwise second keeps what the caller put there.
  if (s.save_results && s.long_term) {
    KDEXTR(1, 1, 6, 0, kind, hot, fc, hotpoint,
           std::span<const float>(o17).first(static_cast<std::size_t>(length6)), values, point, status);
    if (status != 0 || positions(npositions, family, nsp, kind, list, values, point, second) != 0) {
      status = 1;
      return;
    }
    // The run engine computes the long-term components (KDDCMP) from SECOND
    // itself, once it has the point's tensors.
  }
}

}  // namespace stress
