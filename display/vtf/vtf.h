#pragma once
// VTF files of a run's fatigue results (contour plots on the model) and of
// stress transfer functions (curve plots), for the outside results viewer:
// the file level (KDVTFO), the node and element blocks (KDVTFH, KDVTFP,
// Kdvtfe), the values of one element (KDVTFG, KDVTFR, KDVTFV), the result
// blocks (KDVTFW, KDVTFS) and the progress report of long loops (KDPRGR).
//
// An export either completes or leaves the file as it was: a new file is
// written beside the old one and moved over it when the export completes
// (the old one kept with ".bak" appended); an append first checks that the
// file ends in a geometry block whose identifier lines parse, writes from
// the start of that block, and puts the old end back when the export is
// given up.
//
// This module uses fatigue/run and fatigue/stress (the run's records and
// positions), respdata/ (access, superelement), iface/ (cards, toolkit),
// tabledb/, base/ and platform/fortio; nothing else of display/.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// --- Numbers in fixed fields, as the edit descriptors write them ----------------
// "Iw": right-aligned; asterisks when it does not fit.
std::string vtfInt(int64_t value, int width);
// "1PEw.d": one digit before the point, an exponent "E+dd" (three-digit
// exponents drop the "E"); asterisks when it does not fit.
std::string vtfExp(double value, int width, int decimals);
// "Fw.d".
std::string vtfFixed(double value, int width, int decimals);
// TEXT without trailing blanks.
std::string_view vtfTrim(std::string_view text);

// --- The writer's state ------------------------------------------------------------
struct VtfWriterState {
  int32_t unit = 35;          // the VTF file
  int32_t scratchUnit = 36;   // the second layer's results block
  int32_t elementBlocks = 0;  // identifier of the last "*ELEMENTS" block
  int32_t resultBlocks = 0;   // identifier of the last "*RESULTS" block
  int32_t geometryCount = 0;  // element blocks listed by the geometry block
  int32_t geometryLines = 0;  // k = (N - 1) / 10 + 5
  std::string fileName = std::string(72, ' ');
  std::string runText = std::string(13, ' ');
  std::string runName = std::string(8, ' ');
  bool longTermMode = false;
  bool newFileRequest = true;
  bool shellsPresent = false;
  bool twoLayers = false;
  bool scratchInUse = false;
  std::string surface = std::string(8, ' ');
  std::string waveDirectionText = std::string(8, ' ');
  int32_t resultKind = 1;
  // The hierarchy reference of the superelement of the export (its node block).
  int32_t superelement = 0;
  // The result blocks.
  bool resultsHeadPending = false;
  int32_t scratchLines = 0;
  // The program's identification for the comment block.
  std::string programName = std::string(11, ' '), programVersion = std::string(11, ' '),
              releaseDate = std::string(11, ' '), programTitle = std::string(72, ' ');
  // The point description of the last comment block.
  std::string pointDescription;
};
VtfWriterState& vtfWriterState();

// --- The file of one export ------------------------------------------------------
// What the opening found at the end of an existing file.
struct VtfTail {
  int32_t elementBlocks = 0;   // N, the last identifier of the geometry list
  int32_t resultBlocks = 0;    // the identifier alone on the line before the block
  int64_t offset = 0;          // byte offset of the "*GLVIEWGEOMETRY 1" line
};
// Reads the end of the file at PATH for an append. Status 0 with the tail;
// 1 when the file does not end in a geometry block whose lines list the
// element blocks 1 to N, ten to a line, preceded by the identifier line of
// the last result block (MESSAGE says why); the file is not changed.
int32_t vtfReadTail(const std::string& path, VtfTail& tail, std::string& message);

// Starts an export on the writer's unit: "NEW" writes a file beside PATH
// (moved over it by vtfCommit); "APPEND" checks the end (vtfReadTail) and
// continues the file from the start of its geometry block. Returns the I/O
// status, or 1 with MESSAGE when an append is refused; MODE becomes "NEW"
// when a file to be appended does not exist.
int32_t vtfBegin(const std::string& path, std::string& mode, VtfTail& tail, std::string& message);
// One line on the writer's unit (trailing blanks dropped). Returns the I/O status.
int32_t vtfLine(std::string_view line);
// One line on the scratch unit.
int32_t vtfScratchLine(std::string_view line);
// Completes the export: closes the units; a new file is moved over the old
// one, which is kept as ".bak". Returns the first failing status.
int32_t vtfCommit();
// Gives the export up: closes the units and leaves the file as it was.
void vtfAbort();
// True while an export is open.
bool vtfExportOpen();

// --- Opening, head and blocks --------------------------------------------------------
// KDVTFO: opens the file of "VTF FIL PRFX", "VTF FIL NAME" and "VTF FIL EXT"
// for one export and writes its head (new file) and comment block. OPEN
// MODE in: "NEW" or anything else to append; out "NEW", "APPEND" or
// "UNKNOWN". OPTION "ContourPlot" or "CurvePlot". POINT KIND as its first 8
// characters say. Status 0, or the status of the opening.
void KDVTFO(std::string& openMode, std::string_view option, std::string_view pointKind, int32_t& status);
// The comment block of an export (the lines, without the file).
std::vector<std::string> vtfCommentBlock(std::string_view option, std::string_view pointKind,
                                         std::string_view date, std::string_view time);
// KDVTFH: starts the contour-plot export of the current run.
void KDVTFH(std::string_view pointKind, int32_t& status);
// Why the contour-plot file at PATH (its first END bytes) cannot take the
// current superelement's results: empty when its node block holds exactly
// that superelement's nodes, as a new file's export writes them.
std::string vtfOtherModel(const std::string& path, int64_t end);
// KDVTFP: the node block of the current superelement. Status 0, 1 no node,
// or the status of a failed card read.
void KDVTFP(int32_t& status);
// Kdvtfe: the element block of the current run (mode 2).
void Kdvtfe(int32_t mode, int32_t& status);

// The node order of the element types the export knows: the keyword and
// the order of the nodes (interface-file numbering) in which they are
// written. Null for another type.
struct VtfElementKind {
  int32_t type;
  const char* keyword;
  std::vector<int32_t> order;
};
const VtfElementKind* vtfElementKind(int32_t type);
// The ten kinds in their table order.
std::span<const VtfElementKind> vtfElementKinds();
bool vtfShellType(int32_t type);

// Line builders of the blocks (shared by the writers, the tests and the benchmark).
std::string vtfNodeLine(int32_t id, float x, float y, float z);
std::string vtfElementLine(int32_t id, std::span<const int32_t> nodes);
// The geometry block listing N element blocks (SUPERELEMENT: its text).
std::vector<std::string> vtfGeometryBlock(int32_t blocks, std::string_view superelement);

// --- Values of one element --------------------------------------------------------
// At most this many check positions of an element are exported.
inline constexpr int32_t kVtfMaxPositions = 10;
// The element value vector: the values of the element's positions.
struct VtfElementValues {
  std::array<float, kVtfMaxPositions> values{};
  int32_t count = 1;          // number of values + 1
  int32_t maximumPoint = 0;   // kind 26: the position number
  int32_t maximumPosition = 1;  // position (1-based) of the largest usage factor
};
VtfElementValues& vtfElementValues();
// The part-damage buffer of the element being exported.
std::array<float, kVtfMaxPositions>& vtfPartDamage();
// Which positions of the buffer have a value (KDVTFR could compute it).
std::array<bool, kVtfMaxPositions>& vtfPartDamageValid();

// KDVTFG: reads the current element's stored results (KDDSPG "GET") and,
// for part damage, the value of every position. Status 0, 1 when the
// results cannot be read.
void KDVTFG(std::span<float> partDamage, int32_t positions, int32_t& status);
// KDVTFR: the part-damage value of position P (1-based) into BUFFER.
void KDVTFR(int32_t position, std::span<float> buffer);
// Part damage of one position from plain data (the rule of KDVTFR): the
// values of the selected direction or sea state. DIRECTIONS per direction
// for the position; SEA per sea state (directions' sea states consecutive).
struct PartDamageInput {
  int32_t kind = 11;
  bool perDirection = true, sameScatter = false;
  int32_t selected = 1;                 // direction or sea state, 1-based
  int32_t directions = 1;               // active directions
  std::vector<float> byDirection;       // per direction (kind 11..14, 17)
  std::vector<float> bySeaState;        // per sea state (kinds 11..16)
  std::vector<float> usageByDirection;  // for the total of kind 12
};
// Status 0; 1 when the selection lies outside the values.
float partDamageValue(const PartDamageInput& in, int32_t& status);
// The position of the largest value (first of equal ones, 1-based; 1 when none).
int32_t vtfMaximumPosition(std::span<const float> values);
// KDVTFV: the values of the element's positions for the result kind, then
// KDVTFW. MODE: the long-term parameter number; LOOP the element's position
// in the loop (its column of the long-term values). LIST: the position numbers; THICKNESS one factor per position;
// KFACTORS axial, bending, shear. Status 0; non-zero (reported, naming the
// element) when the values cannot be had.
void KDVTFV(int32_t element, int32_t positions, std::string_view positionKind, int32_t mode, int32_t loop,
            std::span<const int32_t> list, float designLife, std::span<const float> partDamage,
            std::span<const float> thickness, const float kfactors[3], int32_t& status);

// --- Result blocks ---------------------------------------------------------------------
// KDVTFW: the value lines of one element. Status 0; -1 when the element's
// card or its check positions cannot be read.
void KDVTFW(int32_t element, int32_t positions, std::string_view positionKind, float designLife,
            int32_t& status);
// KDVTFS: the result set of pass 2 (bottom or only layer) or 3 (top), and
// the geometry block after the last pass.
void KDVTFS(int32_t pass, std::string_view positionKind, int32_t& status);
// A fatigue life from a usage factor (kind 2): design life / u, capped at
// LIMIT when it is above 0; 0 for u = 0.
float vtfFatigueLife(float usage, float designLife, float limit);
// The nodal values of one element from its positions' values: node layers
// 1 and 2 (20 nodes each, interface-file numbering), spread by the rules of
// the element type; MAP the node of each position (KDCPOS), V their count.
struct VtfNodeLayers {
  std::array<float, 20> bottom{}, top{};
};
void vtfSpreadValues(int32_t type, std::span<const int32_t> map, int32_t v, std::span<const float> values,
                     int32_t n, bool oneLayer, VtfNodeLayers& layers);
// The midside nodes of the element type get the mean of their corners.
void vtfMidsideMeans(int32_t type, VtfNodeLayers& layers);

// The selections that name a result set (the name tables).
struct VtfNameInput {
  int32_t kind = 1;
  bool elementResults = true, accumulated = false, partDamage = false, perDirection = false, longTerm = false;
  bool shells = false;
  int32_t pass = 2;
  std::string positionKind;  // "MID-PLAN", "MEMBRANE", ...
  std::string runText;       // run-name text (trimmed)
  int32_t elementBlock = 1;
  std::string component = "Sp1";  // long-term stress component code
  bool localSystem = false;
  bool exponentMode = true, weibull = true;
  float level = 4;           // probability exponent (sign changed) or return period
  std::string waveDirection = "All";
  int32_t index = 1;         // direction or sea-state number (part damage)
  float angle = 0, frequency = 0;
};
// The "%NAME ..." line and the "%DESCRIPTION ..." line of a result set.
std::string vtfResultName(const VtfNameInput& in);
std::string vtfResultDescription(const VtfNameInput& in);

// --- Progress report ---------------------------------------------------------------
// The timing references of the caller (wall-clock, processor, third timer).
struct ProgressTimes {
  float report[3] = {0, 0, 0};
  float current[3] = {0, 0, 0};
  float start = 0;
};
ProgressTimes& progressTimes();
// The mode text: "ANA" while a fatigue analysis runs, "POS" while run
// results are printed.
std::string& progressMode();
// Takes the references before a loop (report and current times, start).
void progressStart();
// KDPRGR: reports the progress of item I of N when a report is due.
void KDPRGR(int32_t caseNumber, int32_t item, int32_t total);
// The report points of a loop of N items in MODE (the item numbers at
// which KDPRGR reports).
std::vector<int32_t> progressReportPoints(std::string_view mode, int32_t total);
// A time as the report shows it: hours in a field of 2 (INCREMENT) or 3
// characters, then ":mm:ss.d".
std::string progressTime(float seconds, bool increment);

}  // namespace display
