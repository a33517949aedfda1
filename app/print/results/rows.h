#pragma once
// Helpers shared by the hotspot and element result prints: the usage-factor
// fields, the order in which a run's usage records are visited, the worst
// sea state of a point in the run environment, the number texts and their
// length rule, the stress concentration factors, SN curve and element of a
// record, the record filling of each orientation, the run summary lines,
// the closing lines and the no-results block.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/print/layout/layout.h"
#include "app/print/results/results.h"
#include "respdata/access/rowio.h"

namespace print::detail {

// Fields of USE, in this order.
enum UseField : std::size_t {
  kUMem, kURun, kUFcp, kUHot, kUHtp, kUPos, kUSrf, kURea, kUInt, kUCyc, kUWbu, kUScf, kUSsu, kUSsc, kUSsi, kUSsm
};
respdata::TableIds& useIds();
// The usage table of the current run, in the directory of its usage rows
// (the ids of the model directory, current when this is called).
respdata::TableIn useTable();
// USE.SNC, 0 when the table has no such field.
int32_t useSnField();
// Fields of MEM: MEM.NAM, MEM.CON, MEM.TYP, MEM.NSP, MEM.WNL.
enum MemField : std::size_t { kMNam, kMCon, kMTyp, kMNsp, kMWnl };
respdata::TableIds& memIds();
int32_t records(int32_t tab);

// Print orientation: 2 portrait, 3 wide, 1 (landscape) for any other value.
int32_t orientation();

// Every USE record in the order of the priority code: "WSS" by falling
// worst-sea-state usage, "MWL" by falling usage, "FEL" in list order, any
// other code in list order with the usage index switched on.
std::vector<int32_t> visitOrder(const respdata::TableIn& use, std::string_view priority);

// The worst sea state S of a point, as the rows show it.
struct SeaStateTexts {
  std::string number;      // sea state number, left-adjusted in 6
  std::string statistics;  // name cells (9, or " " + 8 in orientations 1 and 2)
  std::string spectrum;
  std::string spreading;
  std::string direction;   // texts and their put lengths
  std::string height;
  std::string period;
  int32_t directionLen = 0, heightLen = 0, periodLen = 0;
};
// HOTSPOTCODES: every spectrum code is recognised by its first four
// characters (the hotspot print); otherwise only "PDPM" is, the others
// when the whole cell equals the code.
SeaStateTexts seaStateTexts(int32_t s, int32_t orient, bool hotspotCodes);
// The display name of a spectrum code cell, or the cell itself.
std::string spectrumDisplay(std::string_view cell, bool hotspotCodes);
// Direction (degrees), height and period as texts with their lengths.
void seaNumbers(float degrees, float height, float period, bool single, int32_t orient, SeaStateTexts& t);

// The put length of a number text: trailing zeros dropped after the last
// significant digit, one kept after a point; then CAP (0: none).
int32_t numberLength(std::string_view text, int32_t cap);

// The three K-factor texts of a record with their put lengths.
struct FactorTexts {
  std::array<std::string, 3> text;
  std::array<int32_t, 3> len{};
};
FactorTexts factorTexts(std::array<float, 3> scf, int32_t orient);

// SN curve name of record REC (16).
std::string snCurve(const respdata::TableIn& use, int32_t rec);

// The element of a usage record.
struct ElementInfo {
  bool found = false;
  int32_t record = 0;
  int32_t type = 0;
  int32_t family = 0;
  int32_t internal = 0;
  int32_t resultPoints = 0;  // MEM.NSP
  int32_t weldLine = 0;      // MEM.WNL
  std::string code = std::string(6, ' ');
  bool shell = false;
  float thickness = 0;
  std::string thicknessText;  // "(F11.5)" left-adjusted in 11; blank for non-shells
};
ElementInfo elementOf(std::string_view memName);
// MEM record of the element named NAME (the key is kept right-justified;
// USE.MEM holds it left-adjusted); 0 when there is none.
int32_t memberRecord(std::string_view name);
std::string elementTypeCode(int32_t type);

// The weld-normal-line angle text of a line ADDRESS, put with the returned
// length; "---" without a line.
std::string weldAngle(int32_t address, int32_t& len);

// Failure status word.
inline std::string statusWord(bool fail) { return fail ? "*FAIL" : " PASS"; }

// The limit text, the design life text.
std::string prettyText(float value, int32_t width, int32_t& len);

// Extra-result buffers of one call.
struct ExtraBuffers {
  std::array<float, kExtraCapacity> reals{};
  std::array<std::string, kExtraCapacity> texts;
  ExtraBuffers();
  void text(int32_t j, std::string_view t, int32_t len = -1);  // first LEN characters, 17 at most
  void real(int32_t j, float v) { if (j >= 1 && j <= kExtraCapacity) reals[static_cast<std::size_t>(j - 1)] = v; }
};

// A line of 79 characters through the table.
void writeLine(int32_t table, std::string_view text);
// The same line to the table and as a message of severity 0.
void lineAndMessage(int32_t table, std::string_view text);

// The run summary above the rows, then the page break.
struct SummaryLabels {
  int32_t width;
  std::string_view status, life, method, spectrum;
};
void summaryLines(int32_t table, const SummaryLabels& labels, float limit, float designLife, std::string_view method,
                  std::span<const std::string> spectra);

// A record of orientation 1 or 2: the fixed fields already put; puts the
// extra results of the layout and outputs it. False when the page viewer
// asked to stop.
struct LayoutOutputs {
  int32_t count = 0;
  std::string codes;
  std::span<const GridPos> field;
};
bool putExtrasAndOutput(int32_t table, const LayoutOutputs& layout, const ExtraBuffers& b);
// A wide record, filled field by field on record line 1.
class WideRecord {
 public:
  explicit WideRecord(int32_t table) : table_(table) {}
  void text(std::string_view s, int32_t len);
  void real(float v);
  // The result fields of a row: with "WSS" the worst sea state's number,
  // direction, height and period, usage, life, cycles and the three names;
  // otherwise status, usage, life and cycles.
  void results(bool wss, const SeaStateTexts& sea, std::string_view status, float usage, float life, float cycles);
  void factors(const FactorTexts& f);
  // The Weibull scale, shape and stress range when the Weibull fit is on.
  void weibull(const std::array<float, 3>& w);
  // Outputs the record; false on a stop request.
  bool output();

 private:
  int32_t table_;
  int32_t seq_ = 0;
};
// Field puts with a length (the text cut to it).
void putText(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t len);
void putReal(int32_t table, int32_t line, int32_t seq, float v);

// A closing line's count: left-adjusted in 6 characters, or whole in as
// many as it has digits.
std::string countText(int32_t n);
// Closing lines: the count lines when something was printed, then a line
// of "*" in the orientation's table width; else the no-points line.
void closingLines(int32_t table, int32_t orient, std::span<const std::pair<std::string_view, int32_t>> counts,
                  bool printed, std::string_view none);

// The no-results block: a blank line, "** Run " + run name + TEXT, and the
// two command lines, to the table and the message buffer.
void noResults(int32_t table, std::string_view runName, std::string_view text, std::string_view line1,
               std::string_view line2);

// What both prints take from their request at the start.
struct RowContext {
  explicit RowContext(const ResultPrintRequest& q);
  int32_t table;
  int32_t orient;      // orientation()
  bool wss, full, weld;
  int32_t lines;       // record lines that are filled (1 in a summary)
  LayoutOutputs layout;
};
// A one-line note through the table after keeping a line on the page.
void noteLine(int32_t table, std::string_view text);
// The message of a work list that cannot be made by ROUTINE.
void allocationFailure(std::string_view routine);

// The range filter on a usage value.
bool inRange(std::string_view range, float limit1, float limit2, float u);

}  // namespace print::detail
