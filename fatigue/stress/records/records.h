#pragma once
// fatigue/stress, stress at check points: the lowest layer of the fatigue
// check. It locates points in shell and solid elements, maps element
// coordinates, reads an element's stresses for a result case, extrapolates
// them to the check positions and turns them into the stress components a
// fatigue check uses. It uses only base/, numerics/, iface/, festore/params
// and platform/fortio's units; nothing else of fatigue/. What it needs of
// the run, the model database and the selections comes through the hooks
// declared here, which their owners install. fatigue/run/,
// fatigue/selection/, display/, app/print/ and the shell use it.
//
// What the stress reading at check points takes from outside the stress
// subsystem: the run's check-point settings and fatigue parameters, the
// model-database records of hotspots, weld normal lines and result cases,
// the superelement transformation and the run engine's component routine
// (installed by their owners; a test installs its own), and the reader of
// an element's stress-point definition from the results interface file.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stress {

// --- Settings and fatigue parameters of the current run --------------------------------
// Filled by the fatigue-parameter commands and the run engine before a run;
// the static stress reading clears the static-stress switch when the static
// load case is missing.
struct StressRunSettings {
  std::string check_points = "STRS-PNT";  // "FATIGUE CHECK POINTS"
  std::string coord_ref_system = "CURRENT-SUPERELEMENT";  // "COORD REF SYSTEM"
  int32_t weld_normal_line_method = 0;    // "WELD NORMAL LINE METHOD"
  int32_t hotspot_point = 1;              // 1 hotspot, 2 the t/2 point, 3 the 3t/2 point
  bool static_stress = false;             // static stresses added to the check
  int32_t static_load_case = 0;
  float static_factor = 1.0f;
  bool long_term = false;                 // long-term stress switch
  std::vector<int32_t> long_term_codes;   // 1..10, one per long-term component
  bool scf_on_long_term = false;          // factors applied to the long-term stress
  bool long_term_global = false;          // long-term stress in the global system
  bool save_results = false;              // a save-results switch is on
  bool weld_normal_line = false;          // weld normal lines are assigned
};
StressRunSettings& stressRunSettings();

// --- Records of the model database ------------------------------------------------------
// Table HOT: one hotspot with its t/2 and 3t/2 read-out points (index 0, 1, 2).
struct HotspotRecord {
  std::string name;                        // HOT.NME
  std::string ref;                         // HOT.REF
  std::array<int32_t, 3> node{};           // HOT.NDH, NDI, NDJ
  std::array<std::string, 3> element;      // HOT.ELH, ELI, ELJ
  std::array<std::array<double, 3>, 3> coords{};  // HOT.COH, COI, COJ
  std::array<std::array<double, 4>, 3> xi{};      // HOT.XIH, XII, XIJ
  std::array<int32_t, 3> surface{};        // HOT.SUH, SUI, SUJ
  int32_t aux_node = 0;                    // HOT.NDA
  std::array<double, 3> aux{};             // HOT.COA
  int32_t wnl = 0;                         // HOT.WNL (record address, <= 0 none)
  int32_t transformation = 0;              // HOT.TRN: 1 the stresses are transformed
};

// Table WNL: one weld normal line.
struct WeldNormalLine {
  std::string status;                      // WNL.STA ("INACTIVE" switches it off)
  std::array<float, 3> cosines{};          // WNL.COS
  float angle = 0.0f;                      // WNL.ANG, degrees
  std::string ref;                         // WNL.REF: "CurEle", "1.LevSup" or "HiLevSup"
};

// Table RES: one result case.
struct ResultCase {
  int32_t cal = 0;                         // RES.CAL
  int32_t cpx = 0;                         // RES.CPX (0 real, 1 complex)
  int32_t irs = 0;                         // RES.IRS
  std::string name;                        // RES.NAM
};

// The readers of the records and services above. A reader that is not
// installed finds nothing.
struct CheckPointTables {
  std::function<int32_t()> hotspot_count;                            // records of HOT
  std::function<bool(int32_t address, HotspotRecord&)> hotspot;      // HOT record by address
  // Record address of the weld normal line assigned to a hotspot (by
  // HOT.NME, kind "HOTSPOT") or an element (by MEM.NAM, kind "ELEMENT");
  // 0 or less: no record or none assigned.
  std::function<int32_t(std::string_view kind, std::string_view name)> weld_line_address;
  std::function<bool(int32_t address, WeldNormalLine&)> weld_line;   // WNL record by address
  std::function<bool(int32_t address, ResultCase&)> result_case;     // RES record by address
  // The superelement transformation and its inverse (4 x 4, column-major);
  // status 0 when read.
  std::function<int32_t(std::array<float, 16>& forward, std::array<float, 16>& inverse)> superelement_transformation;
};
void set_check_point_tables(CheckPointTables tables);
const CheckPointTables& checkPointTables();

// --- Stress-point definition (RDPOINTS) -------------------------------------------------
inline constexpr int32_t kMaxGrid = 3;
inline constexpr int32_t kMaxStressPoints = 10;

struct StressPointDefinition {
  int32_t alternative = 0, element = 0, coord_ref = 0, type = 0, points = 0, transforms = 0;
  int32_t nok = 0, noj = 0, noi = 0;  // grid counts of the first, second, third direction
  // Point number by grid position [i][j][k] (first, second, third direction), -1 none.
  int32_t grid[kMaxGrid][kMaxGrid][kMaxGrid];
  std::vector<int32_t> order;               // point numbers in grid order
  std::vector<std::array<float, 3>> coords; // their iso-parametric coordinates
  int32_t transform_word = 0;               // first word (from 1) of the transformations
  std::vector<float> words;                 // the card as delivered
  int32_t grid_at(int32_t i, int32_t j, int32_t k) const { return grid[i - 1][j - 1][k - 1]; }
};

// Status of the reader beside the card interface's own: the card breaks
// the limits of the data (grid counts above 3, more than 10 points, a point
// number outside 1..points, positions or transformations past the card's
// words, a transformation count other than 0, 1 or the number of points).
inline constexpr int32_t kBadStressPoints = -9001;
// Reads RDPOINTS (ALTERNATIVE, ELEMENT). Status 0, the card interface's
// status (positive: no card), or kBadStressPoints; nothing is reported.
void read_stress_point_definition(int32_t alternative, int32_t element, StressPointDefinition& def,
                                  int32_t& status);

// Nearest integer of a card word (halves away from zero, saturating).
int32_t card_int(float v);

}  // namespace stress
