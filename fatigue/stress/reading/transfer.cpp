// Stress transfer functions at check points: for every wave direction and
// frequency of the run, the element's complex stresses read, converted,
// extrapolated and reduced to one amplitude per check point.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/reading/reading_internal.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"

namespace stress {
namespace {

// What one direction and frequency gives: the extrapolated values and the
// point stress of the record and of the second (long-term) record.
struct CaseStresses {
  int32_t counter = 0, frequency = 0, complex = 0, nsp = 0, wpp = 6;
  int32_t kept = 0;  // stress codes of the record that name one of the six components
  std::vector<float> values, point, values2, point2, matrices;
  bool has_second = false;
};

using CaseVisitor = std::function<int32_t(CaseStresses&)>;

// The conversion of one stress record read (NW words, scaled) of
// direction COUNTER and frequency F: into six components at the stress
// points (KDGLB), extrapolated (KDEXTR), handed to the visitor. Each
// thread that converts has its own buffers.
struct RecordConversion {
  std::vector<float> o15, o16, o17;
  CaseStresses cs;
  RecordConversion() : o15(kStressRecordWords), o16(kStressRecordWords), o17(kStressRecordWords) {
    cs.values.resize(kStressRecordWords), cs.values2.resize(kStressRecordWords);
    cs.point.resize(12), cs.point2.resize(12), cs.matrices.resize(9 * kMaxStressPoints);
  }
  int32_t operator()(const TransferPoint& pt, int32_t hotpoint, const StressRunSettings& rs, int32_t counter,
                     int32_t f, int32_t cpx, int32_t nres, std::span<const int32_t> codes,
                     std::span<const float> rec, const CaseVisitor& visit) {
    const int32_t w = cpx != 0 ? 2 : 1;
    const int32_t nw = static_cast<int32_t>(rec.size());
    const int32_t nsp = (nw - 5) / (nres * w);
    const int32_t length6 = nsp * 6 * w + 5;
    int32_t type = pt.type, st = 0;
    KDGLB(true, type, counter, f, nres, cpx, codes, length6, pt.kind, hotpoint, pt.hot, pt.factors, rec, o15, o16,
          o17, cs.matrices, st, rs);
    if (st != 0) return 1;
    int32_t face = pt.face;
    cs.counter = counter, cs.frequency = f, cs.complex = cpx, cs.nsp = nsp, cs.wpp = 6 * w;
    cs.kept = static_cast<int32_t>(std::count_if(codes.begin(), codes.end(), [](int32_t c) { return c != -1; }));
    KDEXTR(counter, f, 6 * w, cpx, pt.kind, pt.hot, face, hotpoint,
           std::span<const float>(o15).first(static_cast<std::size_t>(length6)), cs.values, cs.point, st);
    if (st != 0) return 1;
    cs.has_second = rs.save_results && rs.long_term;
    if (cs.has_second) {
      KDEXTR(counter, f, 6 * w, cpx, pt.kind, pt.hot, face, hotpoint,
             std::span<const float>(o17).first(static_cast<std::size_t>(length6)), cs.values2, cs.point2, st);
      if (st != 0) return 1;
    }
    return visit(cs);
  }
};

// Kinds whose extrapolation copies the record's stress points (needs no
// element data beyond KDGLB's).
bool copied_points(std::string_view kind) {
  const std::string_view k = kind.substr(0, 8);
  return k == "STRS-PNT" || k == "MID-PLAN" || k == "MEMBRANE";
}

// Rooms of record lists given back by the points done, for the points to
// come: the reading thread takes them, the threads that end the points give
// them back. Kept for the whole program (points may end as it exits).
struct RecordRooms {
  std::mutex lock;
  std::vector<std::vector<PendingPhaseSearches::Record>> free;
};
RecordRooms& recordRooms() {
  static RecordRooms* rooms = new RecordRooms;
  return *rooms;
}
constexpr std::size_t kKeptRooms = 64;

// Room for N records in LIST, a given back room taken where it has none.
void record_room(std::vector<PendingPhaseSearches::Record>& list, std::size_t n) {
  if (list.capacity() >= n) return;
  if (list.empty()) {
    RecordRooms& r = recordRooms();
    std::lock_guard<std::mutex> hold(r.lock);
    if (!r.free.empty() && r.free.back().capacity() > list.capacity()) {
      list.swap(r.free.back());
      r.free.pop_back();
    }
  }
  list.reserve(n);
}

// Walks the directions and frequencies of the run. Status 0, or 1 after an
// unreadable stress record or a failed conversion (reported). With DEFER
// (an element whose points the extrapolation copies), the records after
// the first that can be read on any thread are only located and left in it
// (with what their reading and conversion take), for convert_records; at
// the first record that cannot, those left are read and converted here, in
// order, and the walk goes on reading and converting.
int32_t walk(const TransferPoint& pt, float& scaling, const RunEnvironmentView& env, int32_t hotpoint,
             std::string_view routine, const CaseVisitor& visit, PendingPhaseSearches* defer = nullptr) {
  if (scaling == 0.0f) scaling = 1.0f;
  const StressRunSettings& rs = stressRunSettings();
  const float eps = std::numeric_limits<float>::epsilon();
  const int32_t nd = std::min<int32_t>(env.directions, static_cast<int32_t>(env.probability.size()));
  if (env.frequencies < 0 || static_cast<int64_t>(env.result_case.size()) < int64_t{nd} * env.frequencies) return 1;
  StressCodes codes;
  // The record and its conversion in the thread's buffers, kept from one
  // point to the next.
  thread_local std::vector<float> rec(kStressRecordWords);
  thread_local RecordConversion convert;
  if (defer != nullptr && !copied_points(pt.kind)) defer = nullptr;
  auto fail = [&](int32_t st) {
    // A file without stress records at all: the analysis wrote none.
    if (st == 7309) {
      base::MSGPUT("The results file holds no stresses (no RVSTRESS records), so no point can be");
      base::MSGPUT("checked: write the element stresses in the analysis, or use a file that holds them.");
    }
    base::MSGPUT("Error in");
    base::MSGATX(1, routine);
    std::string text(72, ' ');
    iface::EMSG73(st, text);
    base::MSGPUT(text.substr(0, text.find_last_not_of(' ') + 1));
    base::MSGUSE(2);
    return 1;
  };
  // One record read and converted here.
  auto here = [&](int32_t counter, int32_t f, int32_t cpx, int32_t irs) {
    const int32_t keys[2] = {irs, pt.ielno};
    int32_t nw = 0, st = 0;
    iface::GRES73("RVSTRESS", nw, keys, 2, rec, kStressRecordWords, st);
    if (st == 0 && (nw < 6 || card_int(rec[0]) != nw)) st = -7304;
    if (st != 0) return fail(st);
    const int32_t w = cpx != 0 ? 2 : 1;
    if (card_int(rec[4]) != codes.reference && read_stress_codes(card_int(rec[4]), codes) != 0) return 1;
    if ((nw - 5) % (codes.nres * w) != 0) return fail(-7304);
    for (int32_t i = 5; i < nw; ++i) rec[static_cast<std::size_t>(i)] *= scaling;
    return convert(pt, hotpoint, rs, counter, f, cpx, codes.nres, codes.filtered,
                   std::span<const float>(rec).first(static_cast<std::size_t>(nw)), visit);
  };
  auto walked = [&](int32_t d) { return pt.all_directions || env.probability[static_cast<std::size_t>(d - 1)] >= eps; };
  // The records after the first, located together when the walk comes to
  // the first of them: those of the cases from there on that are resolved
  // without fault (the walk stops at a fault before it locates).
  thread_local std::vector<int32_t> firsts;
  thread_local std::vector<iface::RecordPlace> places;
  std::size_t batch = 0, located = 0, taken = 0;
  int32_t expected = 0;
  bool batched = false;
  auto gather = [&](int32_t d0, int32_t f0) {
    firsts.clear();
    for (int32_t d = d0; d <= nd; ++d) {
      if (!walked(d)) continue;
      for (int32_t f = d == d0 ? f0 : 1; f <= env.frequencies; ++f) {
        const std::size_t at = static_cast<std::size_t>((d - 1) * env.frequencies + (f - 1));
        if (at >= env.resolved.size() || env.resolved[at].status != 0) return;
        firsts.push_back(env.resolved[at].irs);
      }
    }
  };
  auto locate_batch = [&](int32_t d0, int32_t f0) {
    gather(d0, f0);
    batch = firsts.size();
    places.resize(batch);
    located = static_cast<std::size_t>(iface::locate_records("RVSTRESS", firsts, pt.ielno, places));
  };
  int32_t counter = 0;
  for (int32_t d = 1; d <= nd; ++d) {
    if (!walked(d)) continue;
    ++counter;
    for (int32_t f = 1; f <= env.frequencies; ++f) {
      int32_t cal = 0, cpx = 0, irs = 0, st = 0;
      const std::size_t at = static_cast<std::size_t>((d - 1) * env.frequencies + (f - 1));
      if (at < env.resolved.size()) {
        const RunEnvironmentView::Resolved& r = env.resolved[at];
        st = r.status, cal = r.cal, cpx = r.cpx, irs = r.irs;
      } else {
        std::string name;
        KDGRES(env.result(f, d), cal, cpx, irs, name, st);
      }
      if (st != 0) return fail(-7306);
      if (irs < 1 && routine == "KDDSTF") {
        // A transfer function names the case that is out of order.
        base::MSGPUT("Display Stress Transfer Functions:");
        base::MSGPUT("Result case reference number");
        base::MSGAIN(1, irs);
        base::MSGATX(1, "is out of order.");
        base::MSGUSE(2);
        return 1;
      }
      if (defer != nullptr && !(counter == 1 && f == 1)) {
        if (!batched) {
          // Room for every case's record, kept from the points before.
          record_room(defer->records, static_cast<std::size_t>(nd) * static_cast<std::size_t>(env.frequencies));
          locate_batch(d, f), batched = true;
          expected = card_int(rec[0]);  // the first record's length
        }
        PendingPhaseSearches::Record& r = defer->records.emplace_back();
        r.counter = counter, r.frequency = f, r.complex = cpx, r.irs = irs;
        bool found = false;
        if (taken < batch) {
          found = taken < located;
          if (found) r.place = places[taken];
          ++taken;
        } else {
          const int32_t keys[2] = {irs, pt.ielno};
          found = iface::locate_record("RVSTRESS", keys, r.place);
        }
        if (found) {
          r.place.expected = expected;
          continue;
        }
        defer->records.pop_back();
        for (const PendingPhaseSearches::Record& q : defer->records)
          if (here(q.counter, q.frequency, q.complex, q.irs) != 0) return 1;
        defer->records.clear();
        defer = nullptr;
      }
      if (here(counter, f, cpx, irs) != 0) return 1;
      if (defer != nullptr) {
        // What the records left take of the first.
        defer->scaling = scaling;
        defer->reference = codes.reference, defer->nres = codes.nres, defer->codesOfRecords = codes.filtered;
        defer->element = card_int(rec[2]), defer->alternative = card_int(rec[3]);
      }
    }
  }
  return 0;
}

// Twelve words (real, imaginary) of the six components of BLOCK.
void complex_block(const float* block, int32_t complex, float out[12]) {
  for (int c = 0; c < 6; ++c) {
    out[2 * c] = complex != 0 ? block[2 * c] : block[c];
    out[2 * c + 1] = complex != 0 ? block[2 * c + 1] : 0.0f;
  }
}

// The twelve words of stress point F of VALUES; with MEAN the mean of F
// and the same point on the element's other surface.
void position_block(const CaseStresses& cs, const std::vector<float>& values, int32_t f, bool mean, float out[12]) {
  const int32_t partner = f <= cs.nsp / 2 ? f + cs.nsp / 2 : f - cs.nsp / 2;
  float a[12], b[12];
  complex_block(values.data() + (f - 1) * cs.wpp, cs.complex, a);
  if (!mean || cs.nsp < 2) return std::copy(a, a + 12, out), void();
  complex_block(values.data() + (partner - 1) * cs.wpp, cs.complex, b);
  for (int i = 0; i < 12; ++i) out[i] = (a[i] + b[i]) / 2;
}

struct Amplitude {
  double amplitude = 0.0, values[3] = {}, directions[9] = {}, phase = 0.0;
  int32_t index = 1;
};

Amplitude amplitude_of(const float s[12], const PhaseSearch& search, bool switched, float angle,
                       const float* direction) {
  Amplitude a;
  int32_t st = 0;
  const float none[3] = {0, 0, 0};
  KDPHMX(switched, true, search, angle, direction != nullptr ? direction : none, std::span<const float>(s, 12),
         a.amplitude, a.values, a.directions, a.phase, a.index, st);
  return a;
}

// Long-term component C (its code) of the stresses S1 (first set) and S2
// (second set) with principal values of S2 in P2; STATICS: the run has a
// static load case.
float long_term_value(int32_t code, const PhaseSearch& search, int32_t counter, int32_t frequency, bool statics,
                      const float s1[12], const float s2[12], const Amplitude& p2, const float* static1,
                      const float* static2) {
  if (code == 1 || code == 9 || code == 10) return static_cast<float>(p2.values[code == 1 ? 0 : code == 9 ? 1 : 2]);
  if (code < 2 || code > 8) return 0.0f;
  double amp = 0, phase = 0, sv = 0;
  int32_t st = 0;
  const float zero[6] = {};
  KDCMPX(counter, frequency, long_term_text(code), true, search, statics,
         std::span<const float>(code == 2 ? s1 : s2, 12), code == 2 ? (static1 ? static1 : zero) : (static2 ? static2 : zero),
         amp, phase, sv, st);
  return static_cast<float>(amp);
}

// Codes 1 to 10 name a long-term component; any other is skipped and its
// slot keeps what it holds.
bool is_long_term_code(int32_t code) { return code >= 1 && code <= 10; }

const float* static_at(const std::vector<float>& v, int32_t position) {
  return v.size() >= static_cast<std::size_t>(6 * position) ? v.data() + 6 * (position - 1) : nullptr;
}

}  // namespace

PendingPhaseSearches::~PendingPhaseSearches() {
  if (records.capacity() == 0) return;
  records.clear();
  RecordRooms& r = recordRooms();
  std::lock_guard<std::mutex> hold(r.lock);
  if (r.free.size() < kKeptRooms) r.free.push_back(std::move(records));
}

void resolve_result_cases(RunEnvironmentView& view) {
  view.resolved.assign(view.result_case.size(), RunEnvironmentView::Resolved());
  for (std::size_t i = 0; i < view.result_case.size(); ++i) {
    RunEnvironmentView::Resolved& r = view.resolved[i];
    std::string name;
    KDGRES(view.result_case[i], r.cal, r.cpx, r.irs, name, r.status);
  }
}

int32_t read_stress_codes(int32_t reference, StressCodes& codes) {
  std::vector<float> b(kMaxStressCodes + 10, 0.0f);
  int32_t nw = 0, st = 0;
  const int32_t key[1] = {reference};
  iface::GRES73("RDSTRESS", nw, key, 1, b, static_cast<int32_t>(b.size()), st);
  const int32_t nres = st == 0 && nw >= 3 ? card_int(b[2]) : 0;
  if (st != 0 || nres < 1 || nres > kMaxStressCodes || 3 + nres > nw) {
    base::MSGPUT("ERROR READING THE STRESS COMPONENTS (RDSTRESS) OF STRESS TYPE $$$$$$.");
    base::MSGFIN(reference);
    base::MSGPUT("NUMBER OF COMPONENTS : $$$$$$ ");
    base::MSGFIN(nres);
    base::MSGPUT("ERROR STATUS         : $$$$$$ ");
    base::MSGFIN(st);
    base::MSGUSE(2);
    codes.reference = -1;
    return 1;
  }
  std::vector<int32_t> raw(static_cast<std::size_t>(nres));
  for (int32_t i = 0; i < nres; ++i) raw[static_cast<std::size_t>(i)] = card_int(b[static_cast<std::size_t>(3 + i)]);
  codes.filtered.assign(static_cast<std::size_t>(nres), -1);
  int32_t kept = 0;
  KDSCMP(raw, nres, kept, codes.filtered, st);
  codes.nres = nres;
  codes.reference = reference;
  return 0;
}

void KDSTOC(const TransferPoint& pt, float& scaling, const RunEnvironmentView& env, TransferResults& results,
            int32_t& status) {
  status = 0;
  if (env.directions < 1) return;
  const StressRunSettings& rs = stressRunSettings();
  const int32_t hotpoint = std::clamp(rs.hotspot_point, 1, 3);
  bool switched = false;
  float angle = 0.0f, direction[3 * kMaxStressPoints] = {};
  const int32_t ncodes = static_cast<int32_t>(rs.long_term_codes.size());
  const bool long_term = rs.save_results && (rs.long_term || ncodes > 0);
  HotspotRecord h;
  const CheckPointTables& t = checkPointTables();
  if (t.hotspot) t.hotspot(pt.hot, h);
  status = walk(pt, scaling, env, hotpoint, "KDSTOC", [&](CaseStresses& cs) {
    if (rs.weld_normal_line && cs.counter == 1 && cs.frequency == 1)
      KDWNLV(1, pt.kind, h.name, std::span<const float>(cs.matrices).first(9), switched, angle, direction);
    float s1[12], s2[12];
    complex_block(cs.point.data(), cs.complex, s1);
    if (hotpoint == 2) std::copy(s1, s1 + 12, results.half(cs.frequency, cs.counter));
    const Amplitude a = amplitude_of(s1, pt.search, switched, angle, direction);
    results.amp(cs.counter, cs.frequency, hotpoint) = static_cast<float>(a.amplitude);
    auto store_long_term = [&](const float* first, const float* sec, auto&& into) {
      if (!long_term) return;
      const Amplitude p2 = amplitude_of(sec, pt.search, switched, angle, direction);
      for (int32_t c = std::max(pt.first_component, 1); c <= std::min(pt.last_component, ncodes); ++c) {
        const int32_t code = rs.long_term_codes[static_cast<std::size_t>(c - 1)];
        if (is_long_term_code(code))
          into(c) = long_term_value(code, pt.search, cs.counter, cs.frequency, rs.static_stress, first, sec, p2,
                                    static_at(pt.static_stresses, 1), static_at(pt.second_static, 1));
      }
    };
    if (cs.has_second) complex_block(cs.point2.data(), cs.complex, s2);
    else std::copy(s1, s1 + 12, s2);
    store_long_term(s1, s2, [&](int32_t c) -> float& { return results.lt(cs.counter, hotpoint, cs.frequency, c); });
    if (hotpoint == 3) {
      // The hotspot from the kept t/2 stresses and these.
      float hs[12];
      int32_t st = 0;
      KDHOXC(pt.hot, std::span<const float>(results.half(cs.frequency, cs.counter), 12), s1, hs, st);
      const Amplitude ah = amplitude_of(hs, pt.search, switched, angle, direction);
      results.hot(cs.counter, cs.frequency) = static_cast<float>(ah.amplitude);
      store_long_term(hs, hs, [&](int32_t c) -> float& { return results.hot_lt(cs.counter, cs.frequency, c); });
    }
    return 0;
  });
}

namespace {

// One phase search of an element's check position and its long-term
// components, into RESULTS.
// AMPLITUDE: the first set's amplitude when it is already known.
void position_search(const PendingPhaseSearches& p, const PendingPhaseSearches::Search& q, TransferResults& results,
                     const double* amplitude = nullptr) {
  const float* d = p.direction.data() + 3 * (q.position - 1);
  // Without a weld normal line only the amplitude of the first set is kept.
  const double a = amplitude != nullptr ? *amplitude
                   : p.switched          ? amplitude_of(q.first, p.search, p.switched, p.angle, d).amplitude
                                         : phase_amplitude(p.search, q.first);
  results.amp(q.counter, q.frequency, q.index) = static_cast<float>(a);
  if (!p.longTerm) return;
  const Amplitude p2 = amplitude_of(q.second, p.search, p.switched, p.angle, d);
  const int32_t ncodes = static_cast<int32_t>(p.codes.size());
  for (int32_t c = std::max(p.firstComponent, 1); c <= std::min(p.lastComponent, ncodes); ++c) {
    // Every code from the second set, with the position's second static stresses.
    const int32_t code = p.codes[static_cast<std::size_t>(c - 1)];
    if (!is_long_term_code(code)) continue;
    const float* st2 = q.haveSecondStatic ? q.secondStatic : nullptr;
    results.lt(q.counter, q.index, q.frequency, c) =
        long_term_value(code, p.search, q.counter, q.frequency, p.staticStress, q.second, q.second, p2, st2, st2);
  }
}

}  // namespace

void phase_searches(const PendingPhaseSearches& pending, TransferResults& results) {
  if (pending.switched) {
    for (const PendingPhaseSearches::Search& q : pending.searches) position_search(pending, q, results);
    return;
  }
  // The plane-stress points (shells) are searched side by side.
  thread_local std::vector<const float*> plane;
  thread_local std::vector<double> amplitudes;
  plane.clear();
  for (const PendingPhaseSearches::Search& q : pending.searches)
    if (plane_stress(q.first)) plane.push_back(q.first);
  amplitudes.resize(plane.size());
  plane_phase_amplitudes(pending.search, plane, amplitudes.data());
  std::size_t next = 0;
  for (const PendingPhaseSearches::Search& q : pending.searches) {
    if (next < plane.size() && plane[next] == q.first) position_search(pending, q, results, &amplitudes[next++]);
    else position_search(pending, q, results);
  }
}

namespace {

// The searches of the check positions LIST (the first POSITIONS) of the
// stresses of one direction and frequency CS into P; MEAN: a shell's middle
// plane or membrane (the mean of both surfaces). Status 1 when a position
// is not a stress point of the record (reported).
int32_t add_searches(PendingPhaseSearches& p, const CaseStresses& cs, std::span<const int32_t> list,
                     int32_t positions, bool mean, const TransferPoint& pt) {
  auto at = [&](const std::vector<float>& values, int32_t f, float out[12]) { position_block(cs, values, f, mean, out); };
  for (int32_t j = 1; j <= positions; ++j) {
    const int32_t f = list[static_cast<std::size_t>(j - 1)];
    if (f < 1 || f > cs.nsp) {
      base::MSGPUT("Error in KDSTOM: check position $$$$$$ is not a stress point of the element.");
      base::MSGFIN(f);
      base::MSGUSE(2);
      return 1;
    }
    PendingPhaseSearches::Search q;
    q.counter = cs.counter, q.frequency = cs.frequency, q.index = j, q.position = f;
    at(cs.values, f, q.first);
    if (p.longTerm) {
      at(cs.has_second ? cs.values2 : cs.values, f, q.second);
      if (const float* st2 = static_at(pt.second_static, j)) {
        std::copy(st2, st2 + 6, q.secondStatic);
        q.haveSecondStatic = true;
      }
    }
    p.searches.push_back(q);
  }
  return 0;
}

}  // namespace

int32_t convert_records(PendingPhaseSearches& p) {
  p.searches.resize(std::min(p.searchesRead, p.searches.size()));
  if (p.records.empty()) return 0;
  if (p.setup) install_stress_point_setup(*p.setup);
  thread_local RecordConversion convert;
  thread_local std::vector<float> rec(kStressRecordWords);
  const CaseVisitor visit = [&](CaseStresses& cs) { return add_searches(p, cs, p.list, p.positions, p.mean, p.point); };
  for (const PendingPhaseSearches::Record& r : p.records) {
    // Converted here only what the walk would convert as it converted the
    // first record: the same stress codes and element data, counts within
    // limits, the check positions among the record's stress points.
    int32_t nw = 0;
    if (!iface::read_located(r.place, rec, nw) || nw < 6 || nw > kStressRecordWords || card_int(rec[0]) != nw)
      return 2;
    const int32_t w = r.complex != 0 ? 2 : 1;
    if (card_int(rec[4]) != p.reference || p.nres < 1 || (nw - 5) % (p.nres * w) != 0) return 2;
    const int32_t nsp = (nw - 5) / (p.nres * w);
    if (nsp > kMaxStressPoints || 5 + 6 * w * nsp > kStressRecordWords) return 2;
    if (card_int(rec[2]) != p.element || card_int(rec[3]) != p.alternative) return 2;
    if (!std::all_of(p.list.begin(), p.list.end(), [&](int32_t q) { return q >= 1 && q <= nsp; })) return 2;
    for (int32_t i = 5; i < nw; ++i) rec[static_cast<std::size_t>(i)] *= p.scaling;
    if (convert(p.point, 1, p.settings, r.counter, r.frequency, r.complex, p.nres, p.codesOfRecords,
                std::span<const float>(rec).first(static_cast<std::size_t>(nw)), visit) != 0)
      return 1;
  }
  return 0;
}

void KDSTOM(const TransferPoint& pt, float& scaling, int32_t family, std::span<const int32_t> list,
            std::string_view name, const RunEnvironmentView& env, TransferResults& results, int32_t& status,
            PendingPhaseSearches* later) {
  status = 0;
  std::fill(results.amplitude.begin(), results.amplitude.end(), 0.0f);
  // The searches' room is kept from one element to the next.
  thread_local PendingPhaseSearches now;
  PendingPhaseSearches& p = later != nullptr ? *later : now;
  std::vector<PendingPhaseSearches::Search> room = std::move(p.searches);
  std::vector<PendingPhaseSearches::Record> records = std::move(p.records);
  room.clear(), records.clear();
  p = PendingPhaseSearches();
  p.searches = std::move(room);
  p.records = std::move(records);
  if (env.directions < 1) return;
  const StressRunSettings& rs = stressRunSettings();
  p.search = pt.search;
  p.direction.assign(3 * kMaxStressPoints, 0.0f);
  p.codes = rs.long_term_codes;
  p.longTerm = rs.save_results && rs.long_term && !p.codes.empty();
  p.staticStress = rs.static_stress;
  p.firstComponent = pt.first_component, p.lastComponent = pt.last_component;
  const std::string_view k = std::string_view(pt.kind).substr(0, 8);
  const bool mean = family == 2 && (k == "MID-PLAN" || k == "MEMBRANE");
  const int32_t npos = std::min<int32_t>(static_cast<int32_t>(list.size()), results.positions);
  p.searches.reserve(static_cast<std::size_t>(std::max(npos, 0)) * static_cast<std::size_t>(env.directions) *
                     static_cast<std::size_t>(std::max(env.frequencies, 0)));
  const std::span<const int32_t> positions = list.first(static_cast<std::size_t>(std::max(npos, 0)));
  status = walk(pt, scaling, env, 1, "KDSTOM", [&](CaseStresses& cs) {
    if (rs.weld_normal_line && cs.counter == 1 && cs.frequency == 1)
      KDWNLV(cs.nsp, pt.kind, name, cs.matrices, p.switched, p.angle, p.direction);
    return add_searches(p, cs, list, npos, mean, pt);
  }, later);
  p.searchesRead = p.searches.size();
  if (later != nullptr && !p.records.empty()) {
    // What the conversion of the records left takes, copied: the reading
    // goes on with the next point meanwhile.
    p.point = pt;
    p.list.assign(positions.begin(), positions.end());
    p.positions = npos;
    p.mean = mean;
    p.settings = rs;
    p.setup = capture_stress_point_setup();
  }
  // Without LATER the searches are done here, together.
  if (later == nullptr) phase_searches(p, results);
}

void point_stress_vectors(const TransferPoint& point, const RunEnvironmentView& env, int32_t direction,
                          int32_t family, int32_t position, std::vector<float>& vectors, int32_t& status) {
  status = 0;
  const int32_t nf = std::max(env.frequencies, 0);
  vectors.assign(static_cast<std::size_t>(nf) * 12, 0.0f);
  if (direction < 1 || direction > env.directions ||
      static_cast<int64_t>(env.result_case.size()) < int64_t{direction} * nf) {
    status = 1;
    return;
  }
  // The chosen direction alone, whatever its probability.
  RunEnvironmentView one;
  one.directions = 1, one.frequencies = nf, one.probability = {1.0f};
  one.result_case.assign(env.result_case.begin() + static_cast<std::ptrdiff_t>((direction - 1) * nf),
                         env.result_case.begin() + static_cast<std::ptrdiff_t>(direction * nf));
  TransferPoint pt = point;
  pt.all_directions = true;
  const std::string_view k = std::string_view(pt.kind).substr(0, std::min<std::size_t>(8, pt.kind.size()));
  const bool hotspot = k == "HOTSPOTS";
  const bool mean = family == 2 && (k == "MID-PLAN" || k == "MEMBRANE");
  auto refuse_no_codes = [](const CaseStresses& cs) {
    if (cs.kept > 0) return false;
    base::MSGPUT("Display Stress Transfer Functions:");
    base::MSGPUT("The stress record names none of the six stress components.");
    base::MSGUSE(2);
    return true;
  };
  // One read-out point of a hotspot (2 t/2, 3 3t/2) into OUT.
  auto read_out = [&](int32_t hotpoint, std::vector<float>& out) {
    StressRunSettings& rs = stressRunSettings();
    const int32_t kept_point = rs.hotspot_point;
    rs.hotspot_point = hotpoint;
    float scaling = 1.0f;
    out.assign(static_cast<std::size_t>(nf) * 12, 0.0f);
    const int32_t st = walk(pt, scaling, one, hotpoint, "KDDSTF", [&](CaseStresses& cs) {
      if (refuse_no_codes(cs)) return 1;
      complex_block(cs.point.data(), cs.complex, out.data() + 12 * (cs.frequency - 1));
      return 0;
    });
    rs.hotspot_point = kept_point;
    return st;
  };
  if (hotspot) {
    // The hotspot itself comes from its two read-out points (KDHOXC).
    if (position == 2 || position == 3) status = read_out(position, vectors);
    else status = 1;
    return;
  }
  float scaling = 1.0f;
  status = walk(pt, scaling, one, 1, "KDDSTF", [&](CaseStresses& cs) {
    if (refuse_no_codes(cs)) return 1;
    if (position < 1 || position > cs.nsp) {
      base::MSGPUT("Display Stress Transfer Functions:");
      base::MSGPUT("Stress point $$$$$$ is not a stress point of the element.");
      base::MSGFIN(position);
      base::MSGUSE(2);
      return 1;
    }
    position_block(cs, cs.values, position, mean, vectors.data() + 12 * (cs.frequency - 1));
    return 0;
  });
}

}  // namespace stress
