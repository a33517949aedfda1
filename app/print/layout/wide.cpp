// The wide result table layout: every result of one hotspot point or
// element check position on one record line.

#include "app/print/layout/layout.h"
#include "app/print/layout/layout_internal.h"

namespace print {

namespace {

// When a field of the wide record is present.
enum class When { kAlways, kWss, kNotWss, kCorner, kWeibull, kWeld };

// One row of a record table. Row order is column order in the print, and when decides whether
// widePlan keeps the row for the current request and settings.
struct WideField {
  const char* header;
  const char* text;  // nullptr: the status or angle text built at the call
  const char* type;
  int32_t width, decimals;
  When when;
};

// Stands for any text built at the call, so the weld angle rows use it as well; widePlan tells the
// two apart by When::kWeld.
constexpr const char* kStatus = nullptr;

// The WSS rows and the accumulated-result rows exclude each other, so a record carries one group
// or the other. Sixteen rows are unconditional; with the four accumulated ones a plain hotspot
// record has 20 fields. The weld angle has to stay last, because widePlan adds no separating
// column for it.
const WideField kHotspot[] = {
    {"HotName ", "Name of hotspot", "A", 8, 0, When::kAlways},
    {"FatPt", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 5, 0, When::kAlways},
    {"SeaS", "Sea state number of worst sea state", "A", 5, 0, When::kWss},
    {"WavDir", "Wave direction of worst sea state", "A", 6, 0, When::kWss},
    {"HsSea ", "Significant wave height of worst sea state", "A", 6, 0, When::kWss},
    {"TSea  ", "Wave period of worst sea state", "A", 6, 0, When::kWss},
    {"SeaUsageFac", "Sea state usage factor (damage)", "E", 11, 5, When::kWss},
    {"SeaFatLife ", "Fatigue life related to sea state damage (year)", "E", 11, 5, When::kWss},
    {"SeaStrssCyc", "Number of cycles related to sea state damage", "E", 11, 5, When::kWss},
    {"WaveStat ", "Wave Statistics", "A", 9, 0, When::kWss},
    {"WaveSpec ", "Wave Spectrum", "A", 9, 0, When::kWss},
    {"WaveSpre ", "Wave Spreading Function", "A", 9, 0, When::kWss},
    {"Status", kStatus, "A", 6, 0, When::kNotWss},
    {"UsageFactor", "Accumulated damage (Usage factor)", "E", 11, 5, When::kNotWss},
    {"FatigueLife", "Design fatigue life/usage factor (year)", "E", 11, 5, When::kNotWss},
    {"StressCycle", "Total number of stress cycles", "E", 11, 5, When::kNotWss},
    {"Element", "Name of element", "A", 8, 0, When::kAlways},
    {"atNode", "Point defined by node number", "A", 8, 0, When::kAlways},
    {"atSide", "Side of element mid plane (for shell elements)", "A", 8, 0, When::kAlways},
    {"ElType", "Element type", "A", 6, 0, When::kAlways},
    {"ElThick ", "Thickness of element", "A", 8, 0, When::kAlways},
    {"SNCurve", "SN curve name", "A", 16, 0, When::kAlways},
    {" Xcoordinate", "X coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {" Ycoordinate", "Y coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {" Zcoordinate", "Z coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {"DistToHotS ", "Distance of interpolation point to hotspot.", "E", 11, 5, When::kAlways},
    {"RefSystem", "Coordinate reference system", "A", 9, 0, When::kAlways},
    {"AxialScf", "Axial stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"BendScf", "Bending stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"ShearScf", "Shear stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"WeibScaleQ ", "Scale parameter of Weibull distribution", "E", 11, 5, When::kWeibull},
    {"WeibShapeH ", "Shape parameter of Weibull distribution", "E", 11, 5, When::kWeibull},
    {"StressRange", "Maximum Stress Range of principal stress", "E", 11, 5, When::kWeibull},
    {"WnlAng  ", kStatus, "A", 8, 0, When::kWeld},
};

// Here the sea state and accumulated rows alternate, so that usage factor and fatigue life keep
// their order in both forms. Thirteen rows are unconditional and four belong to the accumulated
// form, giving 17 fields; a corner point check adds atNode behind ChkPlace.
const WideField kElement[] = {
    {"Element", "Name of element", "A", 8, 0, When::kAlways},
    {"SeaS", "Sea state number of worst sea state", "A", 5, 0, When::kWss},
    {"WavDir", "Wave direction of worst sea state", "A", 6, 0, When::kWss},
    {"HsSea ", "Significant wave height of worst sea state", "A", 6, 0, When::kWss},
    {"TSea  ", "Wave period of worst sea state", "A", 6, 0, When::kWss},
    {"Status", kStatus, "A", 6, 0, When::kNotWss},
    {"SeaUsageFac", "Sea state usage factor (damage)", "E", 11, 5, When::kWss},
    {"UsageFactor", "Accumulated damage (Usage factor)", "E", 11, 5, When::kNotWss},
    {"SeaFatLife ", "Fatigue life related to sea state damage (year)", "E", 11, 5, When::kWss},
    {"FatigueLife", "Design fatigue life/usage factor (year)", "E", 11, 5, When::kNotWss},
    {"SeaStrssCyc", "Number of cycles related to sea state damage", "E", 11, 5, When::kWss},
    {"WaveStat ", "Wave Statistics", "A", 9, 0, When::kWss},
    {"WaveSpec ", "Wave Spectrum", "A", 9, 0, When::kWss},
    {"WaveSpre ", "Wave Spreading", "A", 9, 0, When::kWss},
    {"StressCycle", "Total number of stress cycles", "E", 11, 5, When::kNotWss},
    {"ElType", "Element type", "A", 6, 0, When::kAlways},
    {"ChkPnt", "Fatigue check point number of element", "A", 7, 0, When::kAlways},
    {"ChkPlace", "Check at: Stress/surface/corner/mid-plane/or membrane points", "A", 8, 0, When::kAlways},
    {"atNode", "Node number of check point", "A", 8, 0, When::kCorner},
    {"atSide", "Side of element (for shell elements)", "A", 7, 0, When::kAlways},
    {"ElThick ", "Thickness of element", "A", 8, 0, When::kAlways},
    {"SNCurve", "SN curve name", "A", 16, 0, When::kAlways},
    {" Xcoordinate", "X coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {" Ycoordinate", "Y coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {" Zcoordinate", "Z coordinate of fatigue check point", "E", 12, 5, When::kAlways},
    {"AxialScf", "Axial stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"BendScf", "Bending stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"ShearScf", "Shear stress K-factor (SCF factor)", "A", 8, 0, When::kAlways},
    {"WeibScaleQ ", "Scale parameter of Weibull distribution", "E", 11, 5, When::kWeibull},
    {"WeibShapeH ", "Shape parameter of Weibull distribution", "E", 11, 5, When::kWeibull},
    {"StressRange", "Maximum Stress Range of principal stress", "E", 11, 5, When::kWeibull},
    {"WnlAng  ", kStatus, "A", 8, 0, When::kWeld},
};

// Limit handed to cut for explanation texts, more than twice the 62 of the portrait layout.
constexpr std::size_t kTextBuffer = 131;

}  // namespace

ResultLayout widePlan(const LayoutRequest& r) {
  const detail::Switches sw = detail::switches();
  const bool hotspots = sameWord(r.kind, "HOTSPOTS");
  const bool wss = sameWord(r.priority, "WSS");
  const bool corner = sameWord(r.kind, "CORN-PNT");
  ResultLayout plan;
  plan.lines = 1;
  // WSS and corner conditions come from the request, Weibull and weld from the settings read at
  // the start. A new When value needs its own case, otherwise it reaches the final return and its
  // rows are dropped.
  auto present = [&](When w) {
    switch (w) {
      case When::kAlways: return true;
      case When::kWss: return wss;
      case When::kNotWss: return !wss;
      case When::kCorner: return corner;
      case When::kWeibull: return sw.weibull;
      case When::kWeld: return sw.weld;
    }
    return false;
  };
  // The wording differs by kind: the element text has a star on both sides of FAIL, the hotspot
  // text just one in front.
  const std::string status = detail::failText(
      hotspots ? "= PASS or FAIL: *FAIL = UsageFactor > " : "= PASS or FAIL: *FAIL* = UsageFactor > ", r.limit);
  // The tables have different lengths and so different array types; a span lets one loop serve
  // both.
  const std::span<const WideField> table = hotspots ? std::span<const WideField>(kHotspot) : std::span<const WideField>(kElement);
  int32_t seq = 0;
  for (const WideField& w : table) {
    // Skipping before seq is advanced keeps the numbers consecutive: without WSS, the hotspot
    // Status row follows FatPt as number 3, although ten WSS rows stand among those before and
    // after it.
    if (!present(w.when)) continue;
    FieldDef f;
    f.line = 1;
    f.seq = ++seq;
    f.header = w.header;
    // Both built texts have a null pointer in the table, so the row's condition decides between
    // them: a weld row gets the angle explanation, any other null row the status text.
    const bool angle = w.when == When::kWeld;
    f.text = detail::cut(w.text != nullptr ? std::string(w.text) : angle ? angleExplanation(sw.method) : status,
                         kTextBuffer);
    f.type = w.type;
    f.width = w.width;
    f.decimals = w.decimals;
    // Each field adds its width and one separating column, except the closing weld angle. The 20
    // fields of a plain hotspot record add 186 + 20 = 206; with the weld angle it is 206 + 8 =
    // 214.
    plan.width += angle ? w.width : w.width + 1;
    plan.fields.push_back(std::move(f));
  }
  // The whole record is one line, so both numbers equal the fields kept. Here count includes the
  // leading name and status fields, while in the portrait plan it covers just the extra results.
  plan.count = plan.perLine = seq;
  return plan;
}

}  // namespace print
