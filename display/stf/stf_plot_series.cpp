// KDVTFT: one stress transfer function written as a plot series of a VTF
// curve-plot file.

#include <algorithm>
#include <cctype>

#include "base/text/text.h"
#include "display/stf/stf.h"
#include "display/vtf/vtf.h"
#include "platform/fortio/units.h"

namespace display {

namespace {

// Writes one transfer function per call to an open curve-plot file: it builds the name pieces,
// decides whether the curve joins the current plot block or starts a new one, then writes heading,
// comments and points. What must outlive a call sits in one static record, which serves one file
// at a time: the running series number, the explanation flag, and the block number and curve kind
// of the previous call. The caller hands the block number and open mode back as the last call left
// them, because a block number that differs from the record starts another block.
struct SeriesState {
  std::string mode = "NEW";  // the routine's own mode word
  // Cleared only when a new file starts at block 0, so the explanation appears once per file.
  bool explained = false;
  // The series number runs on across blocks: three stress curves followed by three phase curves
  // give 1 to 3 in the first block and 4 to 6 in the second.
  int32_t series = 0, groups = 0;
  char kind = ' ';           // 'P' phase, 'S' stress, of the previous call
  // -1 differs from a block count that starts at 0, so the very first call opens a block.
  int32_t block = -1;        // block number of the previous call
  std::string field = "   ";  // the three-character number field
};
SeriesState& seriesState() {
  static SeriesState s;
  return s;
}

// A number of one to three digits right-aligned with leading zeros; a
// longer one leaves the field as it was.
void putField(std::string& field, int32_t n) {
  // The range check also keeps 3 - t.size() from wrapping round: 7 becomes "007", while 1000
  // leaves the field alone.
  if (n < 0 || n > 999) return;
  std::string t = std::to_string(n);
  field = std::string(3 - t.size(), '0') + t;
}

// The key to the pieces that seriesName joins, so the two should change together. The bound is
// fixed: with fewer than 15 texts the rest would be null pointers, and the loop that writes them
// would pass those on.
const char* kExplanation[15] = {"# Explanation of SERIES_NAME description",
                                "# Spn   : Principal stress component n",
                                "# SxxRe : Real part of stress component Sxx",
                                "# SxxIm  : Imaginary part of stress component Sxx",
                                "# PhaSxx : Phase angle in complex plane of stress Sxx",
                                "# Elnn-m : Element stresses of point m in element nn",
                                "# Loc\\Glo: Stresses refered to local element\\global system",
                                "# KvfData: Kvf file stresses",
                                "# Hots   : Hotspot point",
                                "# 1t/2   : Interpolation point t/2 of hotspot",
                                "# 3t/2   : Interpolation point 3t/2 of hotspot",
                                "# Elnn   : Element hotspot/interpolation point islocated in",
                                "# WavDnn : Wave direction nn",
                                "# StrP\\Surf\\Corn\\MidP: Stress location in element",
                                "#"};

}  // namespace

// TXREAL fills a 15-character field, so the blanks are cut at both ends before the number goes
// into a name or sentence: 45.0f gives "45.0". A field left blank gives an empty text.
std::string stfPretty(float v) {
  std::string t(15, ' ');
  int32_t n = 0;
  base::TXREAL(v, "Left", "Pretty", 5, t, 15, n);
  const std::size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : std::string(vtfTrim(t.substr(a)));
}

// UNIT must already be open. SOURCE 2 selects the hotspot wording, 0 the Kvf file wording and any
// other value the element wording. OPENMODE, BLOCK and COMPONENT are changed for the caller;
// STATUS is set to 0.
void KDVTFT(std::string& openMode, int32_t unit, int32_t& block, int32_t source, int32_t element,
            std::string_view hotspot, int32_t system, std::string_view pointKind, int32_t point,
            std::string& component, float curveValue, std::string_view axis, int32_t count,
            std::span<const float> x, std::span<const float> y, int32_t& status) {
  SeriesState& s = seriesState();
  status = 0;
  auto out = [&](std::string_view l) { platform::fortio::write_record(unit, vtfTrim(l)); };
  const std::size_t modeWidth = openMode.size();
  const bool newFile = std::string(vtfTrim(openMode)) == "NEW";
  // Both conditions are needed for a fresh start. "NEW" with a block number other than 0 still
  // opens a block below, but series numbering continues and the explanation is not repeated.
  if (newFile && block == 0) {
    s.explained = false;
    s.series = s.groups = 0;
    s.mode = "NEW";
  }
  // Name pieces.
  const std::string kind(vtfTrim(pointKind.substr(0, std::min<std::size_t>(8, pointKind.size()))));
  const bool hot = kind == "HOTSPOTS";
  const std::string origin = hot ? "Hot" : "Ele";
  const std::string elementText = "El" + std::to_string(element);
  std::string pointText;
  if (hot) pointText = point == 2 ? "1t/2\\" : point == 3 ? "3t/2\\" : "HotS\\";
  else pointText = std::to_string(point) + "\\";
  std::string kindText = "StrP\\", description = "element stress point";
  if (kind == "SURF-PNT") kindText = "Surf\\", description = "element surface";
  else if (kind == "CORN-PNT") kindText = "Corn\\", description = "element corner";
  else if (kind == "MID-PLAN") kindText = "MidP\\", description = "element middle plane";
  else if (kind == "MEMBRANE") kindText = "Memb\\", description = "element membrane";
  if (hot) description = point == 2 ? "Integration point t/2" : point == 3 ? "Integration point 3t/2" : "Hotspot point";
  // Hotspot stresses count as global whatever SYSTEM says.
  const bool global = hot || system == 1;
  const std::string systemText = global ? "Glo\\" : "Loc\\";
  const std::string word = global ? "global" : "local";
  const std::string ax(vtfTrim(axis));
  // The label names the quantity held constant along the curve: the wave direction when the axis
  // is a frequency or period, the frequency when the axis is the wave direction.
  std::string curveLabel = "WavD ";
  if (ax == "Angular Frequency" || ax == "Frequency" || ax == "Period") curveLabel = "WavD";
  else if (ax == "Wave direction") curveLabel = "Freq";
  const std::string valueText = stfPretty(curveValue);
  // The component, normalised.
  const int32_t c = stfComponentNumber(component);
  // Numbers 1 to 24 index the table from 0; 25 means an unknown name, which is kept as typed
  // without its outer blanks.
  std::string name = c <= 24 ? stfComponents()[static_cast<std::size_t>(c - 1)].display
                             : std::string(vtfTrim(component.substr(component.find_first_not_of(' ') == std::string::npos
                                                                         ? 0
                                                                         : component.find_first_not_of(' '))));
  // The caller's text is replaced by the display name at its old width, so "SIGP1   " comes back
  // as "Sp1     ".
  if (c <= 24) component = name + std::string(component.size() > name.size() ? component.size() - name.size() : 0, ' ');
  // A name starting with neither P nor S takes the kind of the previous call and so causes no
  // change of block by itself.
  char curve = s.kind;
  if (!name.empty() && (name[0] == 'P' || name[0] == 'p')) curve = 'P';
  else if (!name.empty() && (name[0] == 'S' || name[0] == 's')) curve = 'S';
  const bool phase = curve == 'P';
  const std::string piece = phase ? (name + "      ").substr(0, 6) : name;
  // Group number.
  if (s.mode == "NEW" || curve != s.kind) {
    ++s.groups;
    s.mode = "OLD";
    putField(s.field, s.groups);
  }
  const std::string hotName(vtfTrim(hotspot));
  // Called only after the block decision, because s.field may change there; built earlier, the
  // first curve of a block could carry an outdated number. The cut at 72 characters leaves out the
  // quotes, so the closing one is never lost.
  auto seriesName = [&] {
    const std::string b = "Blk" + s.field;
    std::string n;
    if (source == 2) n = b + "\\" + origin + "\\" + piece + "\\" + hotName + "\\" + pointText + elementText + "\\" + systemText;
    else if (source == 0) n = b + "\\" + origin + "\\" + piece + "\\" + elementText + "-" + pointText + "KvfData\\";
    else n = b + "\\" + origin + "\\" + piece + "\\" + elementText + "-" + pointText + kindText + systemText;
    n += curveLabel + valueText;
    return "\"" + n.substr(0, 72) + "\"";
  };
  // The comment lines.
  std::string second;
  if (source == 2) second = "# " + description + " in element " + std::to_string(element) + ". Wave direction " + valueText + " degrees";
  else if (source == 0) second = "# Element " + std::to_string(element) + " stress point " + std::to_string(point) + ". Wave direction " + valueText + " degrees";
  else second = "# Element " + std::to_string(element) + " point " + std::to_string(point) + " at " + description + ". Wave direction " + valueText + " degrees";
  // Static, so a component that fits none of the patterns below leaves the text of an earlier call
  // standing.
  static std::string first;
  const std::string c3 = name.substr(0, 3);
  if (phase) {
    if (source == 2) first = "# Phase angle in complex plane of hotspot stress " + (name.size() > 3 ? name.substr(3, 3) : "") + ". Hotspot " + hotName;
    else if (source == 0) first = "# Phase angle in complex plane of Kvf file stresses";
    else first = "# Phase angle in complex plane of " + word + " element stresses";
  } else if (curve == 'S' && !name.empty()) {
    // Blanks stand in for missing characters, so a short name is not read past its end.
    const char third = name.size() > 2 ? name[2] : ' ', fourth = name.size() > 3 ? name[3] : ' ', last = name.back();
    // Here the parameter element is the wording for element stresses and hides the element number
    // of the outer function.
    auto byKind = [&](const std::string& element, const std::string& hotspotText, const std::string& kvf) {
      first = source == 2 ? hotspotText : source == 0 ? kvf : element;
    };
    // The position of a letter tells the components apart: Sp1 by its third, Seq by its last,
    // SxxRe and SxxIm by their fourth.
    if (third == '1' || third == '2' || third == '3') {
      const std::string sp = std::string("Sp") + third;
      byKind("# Principal stress " + sp + " of " + word + " element stresses",
             "# Principal stress " + sp + " of global hotspot stresses. Hotspot " + hotName,
             "# Principal stress " + (third == '1' ? sp : std::string("SP") + third) + " of Kvf file stresses");
    } else if (last == 'q' || last == 'Q') {
      byKind("# Equivalent stress Seq of " + word + " element stresses",
             "# Equivalent stress Seq of global hotspot stresses. Hotspot " + hotName,
             "# Equivalent stress Seq of Kvf file stresses");
    } else if (fourth == 'R') {
      byKind("# Real part of stress component " + c3 + " of " + word + " element stresses",
             "# Real part of hotspot stress component " + c3 + ". Hotspot " + hotName,
             "# Real part of stress component " + c3 + " of Kvf file stresses");
    } else if (fourth == 'C' || fourth == 'I') {
      byKind("# Imaginary part of stress component " + c3 + " of " + word + " element stresses",
             "# Imaginary part of hotspot stress component " + c3 + ". Hotspot " + hotName,
             "# Imaginary part of stress component " + c3 + " of Kvf file stresses");
    }
  }
  // A new block.
  if (newFile || block != s.block || curve != s.kind) {
    ++block;
    // Without the change to "OLD" the next call would open a block again. The blanks keep the
    // width of the caller's text.
    openMode = std::string("OLD") + std::string(modeWidth > 3 ? modeWidth - 3 : 0, ' ');
    if (!s.explained) {
      for (const char* l : kExplanation) out(l);
      s.explained = true;
    }
    out("*2DPLOTSERIES " + std::to_string(block));
    // From here on the field holds the block number, which both the block heading and the series
    // names show.
    putField(s.field, block);
    out("%NAME \"Keldar\\TransferFunctions" + s.field + "\\" + origin + (phase ? "PhaseAngles" : "Stresses") + "\"");
    out("%XAXIS_NAME \"" + ax + "\"");
    out(std::string("%YAXIS_NAME \"") + (phase ? "Angle (degree)" : "stress") + "\"");
  }
  ++s.series;
  out("%SERIES " + std::to_string(s.series));
  out("%SERIES_NAME " + seriesName());
  out("#");
  out(first.substr(0, 100));
  out(second.substr(0, 100));
  out("#");
  // Only these two axes have column titles; "Angular Frequency" and "Period" get a bare "#", which
  // keeps the number of comment lines at five.
  if (ax == "Frequency") out(phase ? "# Frequency    Phase angle" : "# Frequency    Stress");
  else if (ax == "Wave direction") out(phase ? "# Wave dir.    Phase angle" : "# Wave dir.    Stress");
  else out("#");
  // The shortest of the three lengths wins, so a COUNT larger than the data reads nothing beyond
  // it, and a COUNT of 0 or less writes no points.
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(std::min(x.size(), y.size())));
  for (int32_t j = 0; j < n; ++j) {
    const std::string xs = vtfFixed(x[static_cast<std::size_t>(j)], 10, 7);
    out(" " + xs + "  " + (phase ? vtfFixed(y[static_cast<std::size_t>(j)], 9, 3) : vtfExp(y[static_cast<std::size_t>(j)], 14, 6)));
  }
  // Stored after the increment of BLOCK, so a caller that passes the number back unchanged stays
  // in the same block.
  s.block = block;
  s.kind = curve;
}

}  // namespace display
