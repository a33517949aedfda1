#pragma once
// Fatigue results of a run drawn on the finite-element model: the walk over
// the run's usage records (KDPCCR) and the drawing of one record (KDDUSE)
// with its colour and labels, the per-position result rows (KDFSFT), the
// stored display data of a saved run (KDDSPD), and the hotspot, element and
// marker drawing (DSPHOT, KDPELE, KDCOLR). Everything draws into the
// display that the display command has begun.
//
// This module uses fatigue/run (the run's records, environment and point
// checks), respdata/ (access, members), drawing/, graphics/kernel,
// iface/cards, numerics/snseg, tabledb/ and base/; nothing else of display/.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The label flags of the model display, in the order the display command
// keeps them.
struct LabelFlags {
  bool element_numbers = false;
  bool material_names = false;
  bool node_numbers = false;
};

// The displaced-shape integers of the display: shape kind (0 no displaced
// shape, the only kind the display command passes) and load-case record.
using ShapeIntegers = std::array<int32_t, 2>;

// Label table of one usage record: 21 texts of 72 characters with their
// shown flags. Slot 0 is the centroid, slot n the node (or hotspot point) n.
inline constexpr int kLabelSlots = 21;
inline constexpr int kLabelWidth = 72;
struct LabelTable {
  std::array<std::string, kLabelSlots> text;
  std::array<bool, kLabelSlots> shown{};
  void clear();
};

// Draws the fatigue results of run RUN_NAME for parameter PARAMETER (the
// word of the result row; 0 "Max Usage Factor") with the range RANGE_KIND
// ("ABOVE", "BELOW", "BETWEEN") of LIMIT and MAXIMUM. Status 0 done, 1 run
// not found or hotspot results without hotspots (reported), -1 nothing to
// draw (reported), else the status of the first usage record that failed.
void KDPCCR(std::string_view run_name, int32_t parameter, const LabelFlags& flags, bool node_numbers,
            float limit, std::string_view range_kind, float maximum, const ShapeIntegers& shape,
            int32_t& status);

// Whether run RUN_NAME saved its results; and whether PARAMETER can be
// displayed for it: the parameters read from the stored results (1, 2,
// 12, 13, 14, 17) only for a run that saved them.
bool runResultsSaved(std::string_view run_name);
bool parameterOffered(std::string_view run_name, int32_t parameter);

// One usage record (INDEX counts the run's records from 1). Status -1 for
// "no record" or a refused check type.
void KDDUSE(int32_t index, int32_t use_address, int32_t run_address, int32_t parameter,
            const LabelFlags& flags, bool node_numbers, std::string_view range_kind, float maximum,
            float limit, const ShapeIntegers& shape, int32_t& status);

// Per-position data of the current check point that the result rows are
// built from: side text, coordinate value, usage factor, Weibull scale,
// shape and N, and number of cycles.
struct PositionResult {
  std::string side;
  float coordinate = 0.0f;
  float usage = 0.0f;
  std::array<float, 3> weibull{};
  float cycles = 0.0f;
};
using ResultRow = std::array<float, 30>;  // word k of the row at index k - 1

// Builds one row per position whose side is not "$NONE" (of two coinciding
// "BOTH-SIDES" positions the smaller usage gets "$NONE") from the run RUN
// (record address), the K-factors and the thickness correction factors.
// RESULT_POINTS is the element's number of result points. Status 0.
void KDFSFT(int32_t run_address, std::span<const float, 3> k_factors, std::span<const float> thickness_factors,
            std::vector<PositionResult>& positions, int32_t result_points, std::vector<ResultRow>& rows,
            int32_t& status);

// Element name (8 characters) of an element record.
void KDMNAM(int32_t element_address, std::string& name);

// Identification of the check point whose stored display data KDDSPD
// fetches: run record, element or hotspot record, element number or
// hotspot position; with the run name for the messages.
struct StoredDataKey {
  std::array<int32_t, 3> id{};
  std::string run_name;
};
void setStoredDataKey(const StoredDataKey& key);

// "GET": the stored results of the current check point into the run
// engine's work arrays (largest-stress sea states, largest principal
// stresses, Weibull parameters, part cycles and damages, their sums per
// wave direction and in total, the position of the largest usage).
// Status 0 done, -1 a record missing (reported; later tables not read).
void KDDSPD(std::string_view operation, int32_t& status);

// One hotspot: its two line pieces and markers in COLOUR, labels of points
// 1..3 from LABELS/SHOWN slots 1..3. Status -1 bad address, -3 drawing error.
void DSPHOT(int32_t hot_address, const LabelFlags& flags, bool node_numbers, std::span<const bool> shown,
            std::span<const std::string> labels, std::string_view colour, int32_t shape_kind, int32_t& status);

// One element from its interface-file cards in COLOUR with centroid and
// node labels. Status -1 bad address or card, -3 drawing error.
void KDPELE(int32_t element_address, int32_t mode, const LabelFlags& flags, bool node_numbers,
            std::span<const bool> shown, std::span<const std::string> labels, std::string_view colour,
            int32_t shape_kind, int32_t& status);

// One marker of type MARKER_TYPE at POINT (drawn when FLAG is 0 or less).
void KDCOLR(int32_t flag, std::span<const float, 3> point, int32_t marker_type, int32_t& status);

// The deterministic wave directions of the current run's fatigue analysis
// (radians) into the run's direction arrays; COUNT the number of them.
void FCGDWD(int32_t& count, int32_t& status);

}  // namespace display
