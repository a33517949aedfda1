// The portrait result table layout: a fixed block of five columns and a
// grid of extra results three to a line, at most 79 characters wide; and
// the grid placement that the landscape layout shares.

#include <algorithm>

#include "app/print/layout/layout.h"
#include "app/print/layout/layout_internal.h"
#include "tabledb/settings/settings.h"

namespace print {

namespace detail {

// Places the extra results behind the fixed columns, walking positions j from 1 and filling
// plan.codes, plan.grid and plan.field at index j - 1. plan.count must be set beforehand, as it
// decides how many positions exist. A position gets its grid cell even when its result is not
// printed; printed ones also add a FieldDef to plan.fields.
void placeGrid(ResultLayout& plan, std::vector<Extra> list, bool summary, bool hotspots, bool wss,
               const GridRule& rule) {
  // Resizing drops entries past plan.count and fills a short list with default ones, so the index
  // below stays in range. A portrait hotspot table without WSS or Weibull has 12 positions, so the
  // three blanks from hotspotList are cut off here.
  list.resize(static_cast<std::size_t>(std::max(plan.count, 0)));
  int32_t line = 1, col = 1, seq = rule.first;
  for (int32_t j = 1; j <= plan.count && j <= kExtraCapacity; ++j) {
    const Extra& e = list[static_cast<std::size_t>(j - 1)];
    const std::size_t k = static_cast<std::size_t>(j - 1);
    plan.codes[k] = e.code;
    plan.grid[k] = {line, col};
    const bool printed = summary ? e.summary : true;
    if (printed) {
      // Only printed results advance seq, so a result skipped in a summary leaves no gap. With
      // rule.first = 5 the first one printed on a line gets 6.
      ++seq;
      plan.field[k] = {line, seq};
      FieldDef f;
      f.line = line;
      f.seq = seq;
      f.header = e.header;
      f.text = cut(e.text, rule.textBuffer);
      f.type = e.code == 'E' ? "E" : e.code == 'F' ? "F" : e.code == 'I' ? "I" : "A";
      f.width = rule.width(j, hotspots, wss);
      // An E field gets the width beyond its base as decimals: in the portrait element table j = 1
      // gives 10 - 7 = 3 and j = 6 gives 11 - 7 = 4.
      f.decimals = f.type == "E" ? f.width - rule.base(j, hotspots, wss) : f.type == "F" ? f.width - 5 : 0;
      if (line >= 2 && rule.tie != nullptr) {
        f.tie = rule.tie(j, hotspots);
        // Counted by grid column, not by printed fields: j = 5 with three to a line has col 2, so
        // tieSeq is 5 + 2 = 7.
        f.tieSeq = rule.first + col;
      }
      plan.fields.push_back(std::move(f));
    } else {
      plan.field[k] = {0, 0};
    }
    if (++col > rule.perLine) {
      col = 1;
      ++line;
      seq = rule.first;
    }
  }
  // The fixed columns of all lines were appended before the grid fields, so the two groups still
  // have to be merged by line and then by sequence.
  std::stable_sort(plan.fields.begin(), plan.fields.end(), [](const FieldDef& a, const FieldDef& b) {
    return a.line != b.line ? a.line < b.line : a.seq < b.seq;
  });
}

// Adds each fixed column once per line, so plan.lines must be set first. Line n takes entry n - 1
// of named, and past the end of that list takes below, which keeps the column's place. Named
// entries beyond plan.lines are left out, so a one-line summary shows just the first entry of each
// column.
void placeFixed(ResultLayout& plan, const std::vector<FixedColumn>& cols, std::size_t buffer) {
  for (int32_t line = 1; line <= plan.lines; ++line)
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const std::size_t k = static_cast<std::size_t>(line - 1);
      FieldDef f = k < cols[c].named.size() ? cols[c].named[k] : cols[c].below;
      f.line = line;
      f.seq = static_cast<int32_t>(c) + 1;
      f.text = cut(f.text, buffer);
      plan.fields.push_back(std::move(f));
    }
}

}  // namespace detail

namespace {

using detail::Extra;

const auto named = detail::namedField;
const auto blank = detail::blankField;

using Column = detail::FixedColumn;

int32_t portraitWidth(int32_t j, bool hotspots, bool) {
  const int32_t col = (j - 1) % 3;
  if (j <= 3) return hotspots ? (col == 2 ? 17 : 9) : (col == 2 ? 17 : 10);
  return hotspots ? (col == 2 ? 16 : 9) : (col == 2 ? 11 : 10);
}
// Subtracted from portraitWidth to get the decimals of E fields, so the two must change together:
// hotspot j = 6 gives 16 - 12 = 4.
int32_t portraitBase(int32_t j, bool hotspots, bool) {
  const int32_t col = (j - 1) % 3;
  return hotspots && col == 2 ? 12 : 7;
}
int32_t portraitTie(int32_t j, bool hotspots) {
  const int32_t col = (j - 1) % 3;
  if (hotspots) return col == 2 ? 2 : 1;
  if (j <= 12) return col == 2 ? 1 : 2;
  return 1;
}

// Passed to cut for fixed and grid texts alike. The fatigue point description in the hotspot table
// is exactly 62 characters long.
constexpr std::size_t kPortraitBuffer = 62;

// The order is the placement: entry 1 becomes j = 1, three to a line. The first three carry the
// summary flag and fill the single summary line. The twelve base entries, and three more each for
// WSS and Weibull, must agree with the positions counted in portraitPlan.
std::vector<Extra> hotspotList(bool wss, bool weibull) {
  std::vector<Extra> l = {
      wss ? Extra{"SeaFatLif", "Fatigue life related to worst sea state damage (year)", 'E', true}
          : Extra{"AccFatLif", "Design fatigue life/usage factor (year)", 'E', true},
      wss ? Extra{"SeaStrCyc", "Number of cycles related to worst sea state damage", 'E', true}
          : Extra{" StrCycle", "Total number of stress cycles", 'E', true},
      {" SNCurve", "SN curve name.", 'C', true},
      {" X-coord.", "X coordinate of fatigue check point", 'E', false},
      {" Y-coord.", "Y coordinate of fatigue check point", 'E', false},
      {"Z-coordinate", "Z coordinate of fatigue check point", 'E', false},
      {"AxialScf", "Resulting Axial stress K-factor (SCF factor)", 'C', false},
      {" BendScf", "Resulting Bending stress K-factor (SCF factor)", 'C', false},
      {" ShearScf", "Resulting Shear stress K-factor (SCF factor)", 'C', false},
      {" ElThick", "Thickness of element", 'C', false},
      {" RefSyst", "Coordinate reference system", 'C', false},
      {"DistanceToHot", "Distance of interpolation point to hotspot.", 'E', false},
  };
  if (wss) {
    l.push_back({" WaveStat", "Wave Statistics", 'C', false});
    l.push_back({" WaveSpec", "Wave Spectrums", 'C', false});
    l.push_back({" WaveSpread", "Wave Spreading", 'C', false});
  }
  if (weibull) {
    l.push_back({" WeiScale", "Scale parameter of Weibull distribution", 'E', false});
    l.push_back({" WeiShape", "Shape parameter of Weibull distribution", 'E', false});
    l.push_back({"StressRange", "Maximum Stress Range of principal stress", 'E', false});
  } else {
    l.resize(l.size() + 3);
  }
  return l;
}

std::vector<Extra> elementList(bool wss, bool weibull) {
  std::vector<Extra> l = {
      wss ? Extra{" SeaFatLif", "Fatigue life related to worst sea state damage (year)", 'E', true}
          : Extra{" AccFatLif", "Design fatigue life/usage factor (year)", 'E', true},
      wss ? Extra{" SeaStrCyc", "Number of cycles related to worst sea state damage", 'E', true}
          : Extra{" StrsCycle", "Total number of stress cycles", 'E', true},
      {" SNCurve", "SN curve name.", 'C', true},
      {" X-coord.", "X coordinate of fatigue check point", 'E', false},
      {" Y-coord.", "Y coordinate of fatigue check point", 'E', false},
      {"Z-coord.", "Z coordinate of fatigue check point", 'E', false},
      {" AxialScf", "Resulting Axial stress K-factor (SCF factor)", 'C', false},
      {" BendScf", "Resulting Bending stress K-factor (SCF factor)", 'C', false},
      {" ShearScf", "Resulting Shear stress K-factor (SCF factor)", 'C', false},
  };
  if (wss) {
    l.push_back({" WavStatis", "Wave Statistics", 'C', false});
    l.push_back({" WavSpectr", "Wave Spectrums", 'C', false});
    l.push_back({" WaveSpread", "Wave Spreading", 'C', false});
  }
  if (weibull) {
    l.push_back({" WeibScale", "Scale parameter of Weibull distribution", 'E', false});
    l.push_back({" WeibShape", "Shape parameter of Weibull distribution", 'E', false});
    l.push_back({"StressRange", "Maximum Stress Range of principal stress", 'E', false});
  } else {
    // These blanks are used when portraitPlan adds three positions for the orientation setting;
    // otherwise placeGrid cuts them off.
    l.resize(l.size() + 3);
  }
  return l;
}

}  // namespace

// Sizes the table first, since both placement steps read plan.lines or plan.count, then builds
// five fixed columns for hotspots or elements and lets placeGrid add the extras.
ResultLayout portraitPlan(const LayoutRequest& r) {
  const detail::Switches sw = detail::switches();
  const bool hotspots = sameWord(r.kind, "HOTSPOTS");
  const bool wss = sameWord(r.priority, "WSS");
  const bool summary = sameWord(r.extent, "SUMMARY");
  const bool full = sameWord(r.extent, "FULL");
  const bool corner = sameWord(r.kind, "CORN-PNT");
  const bool shell = r.family == 2;
  const std::string status = detail::failText("= PASS or FAIL: *FAIL = UsageFactor > ", r.limit);
  const std::string angle = angleExplanation(sw.method);

  int32_t positions = 0;
  if (hotspots) {
    positions = 12 + (wss ? 3 : 0) + (sw.weibull ? 3 : 0);
  } else {
    positions = 9 + (wss ? 3 : 0);
    if (sw.weibull) {
      positions += 3;
    } else if (sw.weld && full && corner && shell) {
      int32_t orient = 0;
      tabledb::DAGEIC("PRINT ORIENT", orient);
      // The extra grid line makes room for the fourth entry of the check point column, the weld
      // angle of a corner point on a shell. With Weibull on, the table has four lines anyway.
      if (orient == 2) positions += 3;
    }
  }
  ResultLayout plan;
  // Rounds up to whole lines: 9 positions give 8 / 3 + 1 = 3 lines, 12 give 4. A summary has one
  // line whatever the count.
  plan.lines = summary ? 1 : (positions - 1) / 3 + 1;
  plan.count = plan.lines * 3;
  plan.perLine = 3;

  std::vector<Column> cols;
  if (hotspots) {
    cols.push_back({blank(8), {named("HotName", "Name of hotspot", "A", 8, 0)}});
    cols.push_back({blank(7),
                    {named("FatPnt ", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 7, 0),
                     named("atNode", "Input node defining the point", "A", 7, 0)}});
    // The four sea state entries need four lines; 12 + 3 positions give five, outside a summary.
    if (wss)
      cols.push_back({blank(5),
                      {named("SeaSt", "Sea state number of worst sea state", "A", 5, 0),
                       named("WaDir", "Wave direction of worst sea state", "A", 5, 0),
                       named("HsSea", "Significant wave height of worst sea state", "A", 5, 0),
                       named("TSea", "Wave period of worst sea state", "A", 5, 0)}});
    else
      cols.push_back({blank(5), {named("Stat ", status, "A", 5, 0)}});
    cols.push_back({blank(8),
                    {wss ? named("SeaUsFac", "Usage factor (damage) of worst sea state", "E", 8, 2)
                         : named("UsageFac", "Accumulated damage (Usage factor)", "E", 8, 2)}});
    Column c5{blank(8),
              {named("Element", "Name of element", "A", 8, 0), named("EleType", "Element type", "A", 8, 0),
               named("atSide", "Element side (see manual).", "A", 8, 0)}};
    if (sw.weld) c5.named.push_back(named("WnlAng  ", angle, "A", 8, 0));
    cols.push_back(std::move(c5));
  } else {
    cols.push_back({blank(7), {named("Element", "Name of element", "A", 7, 0)}});
    if (wss)
      cols.push_back({blank(5),
                      {named("SeaSt", "Sea state number of worst sea state", "A", 5, 0),
                       named("WaDir", "Wave direction of worst sea state", "A", 5, 0),
                       named("HSea", "Significant wave height of worst sea state", "A", 5, 0),
                       named("TSea", "Wave period of worst sea state", "A", 5, 0)}});
    else
      cols.push_back({blank(5), {named("Stat", status, "A", 5, 0)}});
    cols.push_back({blank(9),
                    {wss ? named("SeaUsgFac", "Usage factor (damage) of worst sea state", "E", 9, 3)
                         : named("UsageFact", "Accumulated damage (Usage factor)", "E", 9, 3)}});
    const FieldDef atNode = named("atNode", "Fatigue check at position of node", "A", 7, 0);
    const FieldDef atSide = named("atSide", "-z side or +z side of shell element", "A", 7, 0);
    const FieldDef wnl = named("WnlAng  ", angle, "A", 7, 0);
    Column c4{blank(7), {named("ChkPnt", "Fatigue check point number of element", "A", 7, 0)}};
    c4.named.push_back(corner ? atNode : shell ? atSide : (wss && sw.weld) ? wnl : blank(7));
    c4.named.push_back(corner && shell ? atSide : sw.weld ? wnl : blank(7));
    c4.named.push_back(corner && shell && sw.weld ? wnl : blank(7));
    cols.push_back(std::move(c4));
    cols.push_back({blank(6),
                    {named("ChkPlc", "Check at: Stress/surface/corner/mid-plane/or membrane points", "A", 6, 0),
                     named("ElType ", "Element type", "A", 6, 0), named("ElThck", "Element thickness", "A", 6, 0)}});
  }
  // Must run before placeGrid, whose sort brings the fixed and grid fields into one order.
  detail::placeFixed(plan, cols, kPortraitBuffer);

  detail::GridRule rule;
  // Equals the number of columns pushed above, five in either branch; a column added there needs
  // this changed too, or sequence numbers collide.
  rule.first = 5;
  rule.perLine = 3;
  rule.width = portraitWidth;
  rule.base = portraitBase;
  rule.tie = portraitTie;
  rule.textBuffer = kPortraitBuffer;
  detail::placeGrid(plan, hotspots ? hotspotList(wss, sw.weibull) : elementList(wss, sw.weibull), summary, hotspots,
                    wss, rule);
  plan.width = hotspots ? 79 : 78;
  return plan;
}

}  // namespace print
