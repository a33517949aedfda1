// The landscape result table layout: a fixed block followed by a grid of
// extra results seven (hotspots) or five or six (elements) to a line, at
// most 125 characters wide. Any orientation other than portrait and wide
// uses it.

#include "app/print/layout/layout.h"
#include "app/print/layout/layout_internal.h"

namespace print {

namespace {

using detail::Extra;

constexpr std::size_t kBuffer = 131;

const auto field = detail::namedField;
const auto blankA = detail::blankField;

using Column = detail::FixedColumn;

// The first of the seven columns is wider because it holds the SN curve name. Position j counts
// from 1 along the lines: j = 8 gives column 0 and width 16, j = 9 gives 10, and both are one less
// for worst sea state.
int32_t hotspotWidth(int32_t j, bool, bool wss) {
  const int32_t col = (j - 1) % 7;
  return (col == 0 ? 16 : 10) - (wss ? 1 : 0);
}
// Elements have the SN curve name in a fixed column, so all grid columns can be equally wide.
int32_t elementWidth(int32_t, bool, bool wss) { return wss ? 9 : 10; }
int32_t baseSeven(int32_t, bool, bool) { return 7; }

// These four are shared by the hotspot and element lists. In both lists the last member is true
// for the filled entries of the first grid line and false for those on later lines.
const Extra kFatigueLife{" FatigLife", "Design fatigue life/usage factor (year)", 'E', true};
const Extra kSeaLife{" SeaFaLife", "Fatigue life related to worst sea state damage (year)", 'E', true};
const Extra kCycles{" StrsCycle", "Total number of stress cycles", 'E', true};
const Extra kSeaCycles{" SeaStrCyc", "Number of cycles related to worst sea state damage", 'E', true};
const char* const kX = "X coordinate of fatigue check point";
const char* const kY = "Y coordinate of fatigue check point";
const char* const kZ = "Z coordinate of fatigue check point";
const char* const kAxial = "Resulting Axial stress K-factor (SCF factor)";
const char* const kBend = "Resulting Bending stress K-factor (SCF factor)";
const char* const kShear = "Resulting Shear stress K-factor (SCF factor)";
const char* const kScale = "Scale parameter of Weibull distribution";
const char* const kShape = "Shape parameter of Weibull distribution";
const char* const kRange = "Maximum Stress Range of principal stress";

// The index is the grid position counted from 0, seven to a line: entry 18 is the fifth column of
// the third line. Entries not set here keep their default values and hold their place, so moving
// an entry changes the column it is printed in.
std::vector<Extra> hotspotList(bool wss, bool weibull) {
  std::vector<Extra> l(21);
  l[0] = {"SNCurve", "SN curve name", 'C', true};
  l[6] = {" DistToHot", "Distance of interpolation point to hotspot.", 'E', true};
  l[7] = {"ElThickn", "Thickness of element", 'C', false};
  // For worst sea state the wave names take the first-line places that otherwise hold the
  // coordinates, which move to the second line.
  if (wss) {
    l[1] = kSeaLife;
    l[2] = kSeaCycles;
    l[3] = {" WaveStati", "Wave Statistics", 'C', true};
    l[4] = {" WaveSpect", "Wave Spectrum", 'C', true};
    l[5] = {" WaveSprea", "Wave Spreading", 'C', true};
    l[8] = {" X-coord.", kX, 'E', false};
    l[9] = {" Y-coord.", kY, 'E', false};
    l[10] = {" Z-coord.", kZ, 'E', false};
    l[11] = {" AxialScf", kAxial, 'C', false};
    l[12] = {" BendngScf", kBend, 'C', false};
    l[13] = {" ShearScf", kShear, 'C', false};
    if (weibull) {
      l[18] = {" WeiScaleQ", kScale, 'E', false};
      l[19] = {" WeiShapeH", kShape, 'E', false};
      l[20] = {" StrRange", kRange, 'E', false};
    }
  } else {
    l[1] = kFatigueLife;
    l[2] = kCycles;
    l[3] = {" X-coord.", kX, 'E', true};
    l[4] = {" Y-coord.", kY, 'E', true};
    l[5] = {" Z-coord.", kZ, 'E', true};
    l[8] = {" AxialScf", kAxial, 'C', false};
    l[9] = {" BendngScf", kBend, 'C', false};
    l[10] = {" ShearScf", kShear, 'C', false};
    if (weibull) {
      l[11] = {" WeiScaleQ", kScale, 'E', false};
      l[12] = {" WeiShapeH", kShape, 'E', false};
      l[13] = {" StrsRange", kRange, 'E', false};
    }
  }
  return l;
}

// Here the line length varies: five entries without worst sea state and Weibull, otherwise six.
// The indexes must agree with perLine in landscapePlan.
std::vector<Extra> elementList(bool wss, bool weibull) {
  std::vector<Extra> l(18);
  if (wss) {
    l[0] = kSeaLife;
    l[1] = kSeaCycles;
    l[2] = {" WaveStat", "Wave Statistics", 'C', true};
    l[3] = {" WaveSpec", "Wave Spectrum", 'C', true};
    l[4] = {" WaveSprea", "Wave Spreading", 'C', true};
    // Without Weibull a blank entry keeps the sixth place of the first line.
    l[5] = weibull ? Extra{" StrsRange", kRange, 'E', true} : Extra{" ", " ", 'C', true};
    l[6] = {" X-coord.", kX, 'E', false};
    l[7] = {" Y-coord.", kY, 'E', false};
    l[8] = {" Z-coord.", kZ, 'E', false};
    l[9] = {" AxialScf", kAxial, 'C', false};
    l[10] = {" BendngScf", kBend, 'C', false};
    l[11] = {" ShearScf", kShear, 'C', false};
    if (weibull) {
      // Entries 16 and 17 are the last two places of the third line, which landscapePlan provides
      // only for worst sea state with Weibull.
      l[16] = {" WeibScale", kScale, 'E', false};
      l[17] = {" WeibShape", kShape, 'E', false};
    }
    return l;
  }
  l[0] = kFatigueLife;
  l[1] = kCycles;
  l[2] = {" X-coord.", kX, 'E', true};
  l[3] = {" Y-coord.", kY, 'E', true};
  l[4] = {" Z-coord.", kZ, 'E', true};
  if (weibull) {
    // With six to a line the scaling factors start at entry 7, with five at entry 6. Either way
    // they stand in columns 2 to 4 of the second line.
    l[5] = {" StrsRange", kRange, 'E', true};
    l[7] = {" AxialScf", kAxial, 'C', false};
    l[8] = {" BendngScf", kBend, 'C', false};
    l[9] = {" ShearScf", kShear, 'C', false};
    l[10] = {" WeibScale", kScale, 'E', false};
    l[11] = {" WeibShape", kShape, 'E', false};
  } else {
    l[6] = {" AxialScf", kAxial, 'C', false};
    l[7] = {" BendngScf", kBend, 'C', false};
    l[8] = {" ShearScf", kShear, 'C', false};
  }
  return l;
}

}  // namespace

// Decides the grid size first, then builds the fixed columns, places both, and adds up the table
// width last. Hotspots and elements share these steps but have their own columns.
ResultLayout landscapePlan(const LayoutRequest& r) {
  const detail::Switches sw = detail::switches();
  const bool hotspots = sameWord(r.kind, "HOTSPOTS");
  const bool wss = sameWord(r.priority, "WSS");
  const bool summary = sameWord(r.extent, "SUMMARY");
  const bool corner = sameWord(r.kind, "CORN-PNT");
  const bool shell = r.family == 2;
  const std::string status = detail::failText("= PASS or FAIL: *FAIL = UsageFactor > ", r.limit);
  const std::string angle = angleExplanation(sw.method);

  ResultLayout plan;
  int32_t perLine = 7;
  if (hotspots) {
    // Rounds up to whole lines: 21 positions give 20 / 7 + 1 = 3 lines, 14 give 2. The weld angle
    // is the third field of the last fixed column, so it needs a third line even when the grid has
    // only two.
    const int32_t positions = wss && sw.weibull ? 21 : 14;
    plan.lines = (positions - 1) / 7 + 1;
    if (sw.weld && plan.lines == 2) plan.lines = 3;
  } else {
    // Ten positions at five to a line give 2 lines, 18 at six give 3, and 12 at six give 2. Only
    // corner points need the extra weld line, because the node name takes the second place and
    // pushes the angle to the third.
    perLine = !wss && !sw.weibull ? 5 : 6;
    const int32_t positions = perLine == 5 ? 10 : (wss && sw.weibull ? 18 : 12);
    plan.lines = (positions - 1) / perLine + 1;
    if (sw.weld && plan.lines == 2 && corner) plan.lines = 3;
  }
  // Has to come after the line counts above, as it overrides them, and before plan.count, which
  // then covers a single line.
  if (summary) plan.lines = 1;
  plan.perLine = perLine;
  plan.count = plan.lines * perLine;

  std::vector<Column> cols;
  if (hotspots) {
    cols.push_back({blankA(8), {field("HotName", "Name of hotspot", "A", 8, 0)}});
    cols.push_back({blankA(8),
                    {field("FatP", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 8, 0),
                     field("atNode", "Input node defining the point", "A", 8, 0)}});
    if (wss) {
      cols.push_back({blankA(5),
                      {field("SeaSt", "Sea state number of worst sea state", "A", 5, 0),
                       field("WaDir", "Wave direction of worst sea state", "A", 5, 0)}});
      cols.push_back({blankA(5),
                      {field("HsSea", "Significant wave height of worst sea state", "A", 5, 0),
                       field("TSea", "Wave period of worst sea state", "A", 5, 0)}});
      cols.push_back({blankA(9), {field("SeaUsgFac", "Usage factor (damage) of worst sea state", "E", 9, 3)}});
    } else {
      cols.push_back({blankA(5), {field("Status", status, "A", 5, 0)}});
      cols.push_back({blankA(9), {field("UsageFac", "Accumulated damage (Usage factor)", "E", 9, 3)}});
    }
    cols.push_back({blankA(8),
                    {field("Element", "Name of element", "A", 8, 0), field("EleType", "Element type", "A", 8, 0),
                     sw.weld ? field("WnlAng  ", angle, "A", 8, 0) : blankA(8)}});
  } else {
    cols.push_back({blankA(8), {field("Element", "Name of element", "A", 8, 0)}});
    if (wss) {
      cols.push_back({blankA(5),
                      {field("SeaSt", "Sea state number of worst sea state", "A", 5, 0),
                       field("WDair", "Wave direction of worst sea state", "A", 5, 0)}});
      cols.push_back({blankA(5),
                      {field("HsSea", "Significant wave height of worst sea state", "A", 5, 0),
                       field("TSea", "Wave period of worst sea state", "A", 5, 0)}});
      cols.push_back({blankA(9), {field("SeaUsgFac", "Usage factor (damage) of worst sea state", "E", 9, 3)}});
    } else {
      cols.push_back({blankA(5), {field("Status", status, "A", 5, 0)}});
      cols.push_back({field(" ", " ", "E", 10, 0), {field("UsageFactor", "Accumulated damage (Usage factor)", "E", 10, 4)}});
    }
    // For corner points the second field is the node name, and the angle follows as third field
    // for shells only. Other points show the angle as second field when the weld switch is on.
    const FieldDef atNode = field("atNode", "Fatigue check at position of node", "A", 8, 0);
    const FieldDef wnl = field("WnlAng  ", angle, "A", 8, 0);
    cols.push_back({blankA(8),
                    {field("ChkPnt", "Fatigue check point number of element", "A", 8, 0),
                     corner ? atNode : sw.weld ? wnl : blankA(8), corner && shell && sw.weld ? wnl : blankA(8)}});
    cols.push_back({blankA(7),
                    {field("ChkPlc", "Check at: Stress/surface/corner/mid-plane/or membrane points", "A", 7, 0),
                     field("ElType ", "Element type", "A", 7, 0)}});
    cols.push_back({blankA(16),
                    {field("SNCurve ", "SN curve name", "A", 16, 0), field("ElThick ", "Element thickness", "A", 16, 0)}});
  }
  detail::placeFixed(plan, cols, kBuffer);

  detail::GridRule rule;
  // The grid starts after the fixed columns, so this count is taken once all of them have been
  // added.
  rule.first = static_cast<int32_t>(cols.size());
  rule.perLine = perLine;
  rule.width = hotspots ? hotspotWidth : elementWidth;
  rule.base = baseSeven;
  rule.tie = nullptr;
  rule.textBuffer = kBuffer;
  detail::placeGrid(plan, hotspots ? hotspotList(wss, sw.weibull) : elementList(wss, sw.weibull), summary, hotspots,
                    wss, rule);

  int32_t grid = 0;
  // Adds one blank between neighbouring grid columns: for hotspots without worst sea state 16 + 6
  // * 10 + 6 = 82, and with the fixed 43 the table is 125 wide.
  for (int32_t c = 1; c <= perLine; ++c) grid += rule.width(c, hotspots, wss);
  grid += perLine - 1;
  // These sums are written out by hand and must follow any change of the fixed columns. The 43 is
  // 8 + 8 + 5 + 9 + 8 plus one blank after each of the five columns.
  const int32_t fixedWidth = hotspots ? (wss ? 49 : 43) : (wss ? 66 : 60);
  plan.width = grid + fixedWidth;
  return plan;
}

}  // namespace print
