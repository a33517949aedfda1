#pragma once
// Stresses of one element for one result case from the results interface
// file (RVSTRESS) turned into the six-component record at its stress points
// (KDGLB, with the stress concentration factors, the through-thickness
// shear of curved shells and the stress-point transformations), the static
// stresses of a check point (Kdstar), and the stress transfer functions of
// a hotspot's points (KDSTOC) and of an element's check positions (KDSTOM).
// It takes the check-point data through the hooks of records/ and uses
// extrapolation/ and tensor/ of this folder, iface/cards and base/; nothing
// else. The check drivers and the run environment of fatigue/run and the
// transfer-function display use it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/stress/records/records.h"
#include "fatigue/stress/tensor/tensor.h"
#include "iface/cards/cards.h"

namespace stress {

inline constexpr int32_t kStressRecordWords = 210;
inline constexpr int32_t kMaxStressCodes = 20;

// --- The run environment as the transfer functions read it ------------------------------
// Directions in their row order, frequencies 1..count; the result case of
// (frequency, direction) is the RES record address of FWD.RES.
struct RunEnvironmentView {
  int32_t directions = 0;              // direction count
  int32_t frequencies = 0;             // frequency count
  std::vector<float> probability;      // direction probability (ENV.PRD), per direction
  std::vector<int32_t> result_case;    // FWD.RES, frequency fastest
  int32_t result(int32_t frequency, int32_t direction) const {
    return result_case[static_cast<std::size_t>((direction - 1) * frequencies + (frequency - 1))];
  }
  // The result cases looked up once (KDGRES) for the reading of many
  // points, per entry of result_case; empty: each reading looks them up.
  struct Resolved {
    int32_t status = -1, cal = 0, cpx = 0, irs = 0;
  };
  std::vector<Resolved> resolved;
};

// Looks up every result case of VIEW into its resolved list.
void resolve_result_cases(RunEnvironmentView& view);

// --- The run engine's result arrays that the transfer functions fill -----------------------
// Direction counters count the directions processed (from 1). Positions:
// an element's check positions, or for a hotspot its points 1..3.
struct TransferResults {
  int32_t directions = 0, frequencies = 0, positions = 0, components = 0;
  std::vector<float> amplitude;          // (direction counter, frequency, position)
  std::vector<float> half_point;         // 12 words per (frequency, direction counter)
  std::vector<float> hotspot_amplitude;  // (direction counter, frequency)
  std::vector<float> long_term;          // (direction counter, position, frequency, component)
  std::vector<float> hotspot_long_term;  // (direction counter, frequency, component)
  void resize(int32_t d, int32_t f, int32_t p, int32_t c);
  float& amp(int32_t d, int32_t f, int32_t p);
  float* half(int32_t f, int32_t d);
  float& hot(int32_t d, int32_t f);
  float& lt(int32_t d, int32_t p, int32_t f, int32_t c);
  float& hot_lt(int32_t d, int32_t f, int32_t c);
};

// --- Result cases and components ------------------------------------------------------------
// RES record ADDRESS: RES.CAL, RES.CPX, RES.IRS, RES.NAM. Status 0, -1 for
// address -1 or a record that cannot be read.
void KDGRES(int32_t address, int32_t& cal, int32_t& cpx, int32_t& irs, std::string& name, int32_t& status);
// Codes below 7 kept, others -1.
void KDSCMP(std::span<const int32_t> codes, int32_t n, int32_t& kept, std::span<int32_t> filtered, int32_t& status);
// Scatter of SOURCE (M values or complex pairs with CODES) to NOUT components.
void KDZSTR(std::span<const float> source, int32_t count, int32_t m, std::span<const int32_t> codes, int32_t complex,
            int32_t nout, std::span<float> target, int32_t& status);

// --- One element's stresses ------------------------------------------------------------------
// Whether a hotspot point's stresses are turned by the stress-point
// transformations of its element (of TYPE): the hotspot's switch HOT_SWITCH,
// always for element types 20, 30 and 31 and when the coordinates refer to
// the highest superelement.
bool hotspot_transformation(bool hot_switch, int32_t type);
// RECORD: the stress record (word 1 its length). Outputs of LENGTH6 words:
// TRANSFORMED (factored and, for hotspots whose transformation switch is on,
// transformed), FACTORED, SECOND
// (the long-term stress record); MATRICES nine reals per stress point.
// Status 0; or non-zero when the stress-point definition cannot be read or
// the record's counts break the limits (reported; outputs untouched).
void KDGLB(bool option, int32_t& type, int32_t first1, int32_t first2, int32_t nres, int32_t complex,
           std::span<const int32_t> codes, int32_t length6, std::string_view kind, int32_t hotpoint, int32_t hot,
           const float factors[3], std::span<const float> record, std::span<float> transformed,
           std::span<float> factored, std::span<float> second, std::span<float> matrices, int32_t& status,
           const StressRunSettings& settings = stressRunSettings());

// --- Static stresses of a check point ----------------------------------------------------------
// STRESSES and SECOND: six reals per check position; LIST the extrapolated
// point of each position (from 1). Status 0 or 1.
void Kdstar(int32_t ielno, int32_t type, int32_t npositions, int32_t family, int32_t hot, int32_t face,
            const float factors[3], std::span<const int32_t> list, std::span<float> stresses,
            std::span<float> second, int32_t& status);
// Before a run: the static load case of the settings exists as a usable
// result case. Status 0, or 1 with the error reported.
void check_static_load_case(int32_t& status);

// --- Stress transfer functions -------------------------------------------------------------------
struct TransferPoint {
  int32_t ielno = 0, type = 0, hot = 0, face = 0;
  std::string kind;                 // check-point kind, as "FATIGUE CHECK POINTS"
  int32_t first_component = 1, last_component = 0;  // long-term components (index into the codes)
  bool all_directions = false;
  PhaseSearch search = run_phase_search();
  std::vector<float> static_stresses, second_static;  // six reals per position
  float factors[3] = {1, 1, 1};
};

// A hotspot's read-out point (stressRunSettings().hotspot_point 2 or 3; the
// 3t/2 call also gives the hotspot). SCALING 0 becomes 1. Status 0 or 1.
void KDSTOC(const TransferPoint& point, float& scaling, const RunEnvironmentView& env, TransferResults& results,
            int32_t& status);
struct StressPointSetupCopy;

// The phase searches of an element's check positions read but not yet
// done (their complex stresses and what the searches take of the point and
// the settings): done by phase_searches, on any thread, as KDSTOM does them.
struct PendingPhaseSearches {
  struct Search {
    int32_t counter = 0, frequency = 0;
    int32_t index = 0, position = 0;  // the check position (1..) and its stress point
    float first[12] = {}, second[12] = {}, secondStatic[6] = {};
    bool haveSecondStatic = false;
  };
  PhaseSearch search;
  bool switched = false, longTerm = false, staticStress = false;
  float angle = 0.0f;
  std::vector<float> direction;  // three per stress point
  int32_t firstComponent = 1, lastComponent = 0;
  std::vector<int32_t> codes;  // the long-term components' codes
  std::vector<Search> searches;
  // The stress records of the element after its first, located and left
  // unread (convert_records reads and converts them into further searches
  // on any thread), with what their conversion takes of the first record
  // (its scaling, stress codes, element and alternative), of the point and
  // of the settings.
  struct Record {
    int32_t counter = 0, frequency = 0, complex = 0, irs = 0;
    iface::RecordPlace place;
  };
  std::vector<Record> records;  // its room taken from the points done (see the destructor)
  std::size_t searchesRead = 0;  // the searches made at the reading
  float scaling = 1.0f;
  int32_t reference = -1, nres = 0, element = 0, alternative = 0;
  std::vector<int32_t> codesOfRecords;
  TransferPoint point;
  std::vector<int32_t> list;
  int32_t positions = 0;
  bool mean = false;
  StressRunSettings settings;
  std::shared_ptr<const StressPointSetupCopy> setup;  // KDGLB's data of the element

  PendingPhaseSearches() = default;
  PendingPhaseSearches(const PendingPhaseSearches&) = default;
  PendingPhaseSearches(PendingPhaseSearches&&) noexcept = default;
  PendingPhaseSearches& operator=(const PendingPhaseSearches&) = default;
  PendingPhaseSearches& operator=(PendingPhaseSearches&&) noexcept = default;
  // Gives the room of its records back, on whatever thread the point ends,
  // for the records of a point to come.
  ~PendingPhaseSearches();
};

// The check positions LIST of an element (FAMILY its element family) named
// NAME. With LATER, the phase searches are left in it for phase_searches
// and RESULTS holds zeros in their place.
void KDSTOM(const TransferPoint& point, float& scaling, int32_t family, std::span<const int32_t> list,
            std::string_view name, const RunEnvironmentView& env, TransferResults& results, int32_t& status,
            PendingPhaseSearches* later = nullptr);
// The amplitudes and long-term components of the searches left by KDSTOM
// into RESULTS.
void phase_searches(const PendingPhaseSearches& pending, TransferResults& results);
// The records KDSTOM left, read and converted into the searches after
// those of the reading (again each time it is called), on any thread.
// Status 0; 1 after a conversion that failed (reported); 2 when a record is
// not one the walk would have converted as it did the first (nothing
// reported): the point is then read again whole, on the run's thread.
int32_t convert_records(PendingPhaseSearches& pending);

// The complex stresses of one check point for wave direction DIRECTION of
// ENV (whatever its probability), twelve words per frequency: the real and
// imaginary parts of xx, yy, zz, xy, zx, yz (imaginary parts 0 for a real
// result case). For an element (FAMILY its family) POSITION is the stress
// point or position, the middle plane and membrane of a shell the mean of
// both surfaces; for "HOTSPOTS" POSITION is 2 the t/2 and 3 the 3t/2 point
// (the hotspot itself follows from these two by KDHOXC). Status 0, or 1 after an error reported (an unreadable
// record, a record without any of the six components, a position that the
// element does not have).
void point_stress_vectors(const TransferPoint& point, const RunEnvironmentView& env, int32_t direction,
                          int32_t family, int32_t position, std::vector<float>& vectors, int32_t& status);

}  // namespace stress
