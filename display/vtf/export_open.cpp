// KDVTFO: the opening of a VTF file for one export, its head and the
// comment block that every export writes before its data.

#include <algorithm>

#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/stress/records/records.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "display/vtf/vtf.h"
#include "platform/fortio/units.h"
#include "tabledb/settings/settings.h"

namespace display {

namespace {

// The result is exactly width characters: longer text is cut and shorter text filled with blanks.
// Comparisons and fixed columns in the head lines rest on this.
std::string fit(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(width, text.size())));
  s.resize(width, ' ');
  return s;
}

// The field is handed to DAGETC at its full width and brought back to that width afterwards, so
// callers can rely on the length.
std::string textSetting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return fit(v, width);
}

// Blanks are taken off at both ends, and a text of blanks only becomes empty.
std::string leftAdjusted(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(vtfTrim(text.substr(a)));
}

// The whole field is returned with its filling blanks; callers put it through leftAdjusted.
std::string pretty(float value, int32_t nsig, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(value, "Left", "Pretty", nsig, t, width, n);
  return t;
}

// The kind is compared as eight characters. A null result means the kind is not in the table, and
// vtfCommentBlock then keeps the description it already has.
const char* pointDescription(std::string_view kind) {
  static constexpr std::pair<const char*, const char*> kTable[] = {
      {"STRS-PNT", "At element stress points"},
      {"SURF-PNT", "At element surface points"},
      {"CORN-PNT", "At element corner points"},
      {"MID-PLAN", "At shell element middle plane points"},
      {"MEMBRANE", "At shell element middle plane, membrane stresses"},
      {"HOTSPOTS", "At user specified hotspots"}};
  const std::string k = fit(kind, 8);
  for (const auto& [key, text] : kTable)
    if (k == key) return text;
  return nullptr;
}

// The name and the note are joined without a separator, so each note that is not empty brings its
// own leading blanks.
struct Parameter {
  int32_t kind;
  const char* name;
  const char* note;
};
// The kinds are compared with the result kind of the writer state; one that is not listed here is
// printed as UNKNOWN.
constexpr Parameter kParameters[] = {
    {4, "WEIBULL SCALE", ""},
    {5, "WEIBULL SHAPE", ""},
    {18, "MAX STRESS", "       (= static + stress ampitude)"},
    {19, "MIN STRESS", "       (= static - stress ampitude)"},
    {20, "STRESS AMPLITUDE", ""},
    {21, "STADYN FACTOR", "       (= Max stress / static. Print limit on 1000)"},
    {22, "RETURN PERIOD", "  (= in years)"},
    {23, "PROBABILITY LEVEL", "  (= absolute value)"},
    {24, "EXCEEDANCE", ""},
    {25, "STATIC STRESS", ""},
    {26, "MAX AMPLITUDE POINT", ""}};

std::string cut(std::string s, std::size_t n = 132) {
  if (s.size() > n) s.resize(n);
  return s;
}

}  // namespace

// Returns the lines without writing them, but it also changes the writer state: the run text in
// long-term mode, the release date and the point description. KDVTFS later takes the run text for
// the result names, so this has to run first.
std::vector<std::string> vtfCommentBlock(std::string_view option, std::string_view pointKind, std::string_view date,
                                         std::string_view time) {
  VtfWriterState& s = vtfWriterState();
  const run::VtfOptions& o = run::vtfOptions();
  if (s.longTermMode) s.runText = fit(leftAdjusted(s.runName), 13);
  if (s.releaseDate.empty() || s.releaseDate[0] == ' ') {
    // The date is widened before its first character is set, so that an empty one has a first
    // character at all. A leading blank becomes a zero, so a day written as blank and 5 reads 05.
    s.releaseDate = fit(s.releaseDate, 11);
    s.releaseDate[0] = '0';
  }
  if (const char* d = pointDescription(pointKind)) s.pointDescription = d;
  std::vector<std::string> l;
  l.emplace_back("#");
  l.emplace_back("# Fatigue check results");
  l.emplace_back("# =====================");
  l.push_back(cut("# Program        : " + fit(s.programName, 11) + "  " + fit(s.programTitle, 72)));
  l.push_back(cut("# Program id     : " + fit(s.programVersion, 11)));
  l.push_back(cut("# Release date   : " + fit(s.releaseDate, 11)));
  // The first 11 characters decide, so an option that goes on after "ContourPlot" is a contour
  // plot too.
  const bool contour = option.substr(0, 11) == "ContourPlot";
  if (contour) l.push_back(cut("# Run name       : " + fit(s.runText, 13)));
  l.push_back(cut("# Run date       : " + fit(date, 11) + "  " + fit(time, 8)));
  l.push_back(cut("# Fatigue points : " + s.pointDescription));
  l.emplace_back("#");
  const stress::StressRunSettings& rs = stress::stressRunSettings();
  // The long-term lines need all three: a contour plot, a long-term stress run and long-term
  // results chosen for the export.
  if (contour && rs.long_term && o.longTerm) {
    const bool weibull = run::runState().intAt(run::kPosWeibullOption) != 0;
    l.emplace_back(weibull ? "# Long term distribution fit : Weibull fit" : "# Long term distribution fit : Numerical fit");
    const std::string code = fit(o.component, 3);
    std::string comp = "# Stress component           : ";
    // The principal and equivalent stresses are printed without a coordinate system; the other
    // components name the system they refer to.
    if (code == "Sp1") comp += "Sp1 - Maximum principal stress";
    else if (code == "Sp2") comp += "Sp2 - Intermediate principal stress";
    else if (code == "Sp3") comp += "Sp3 - Minimum principal stress";
    else if (code == "Seq") comp += "Seq - Equivalent stress";
    else comp += code + (rs.long_term_global ? " - global (superelement system)" : " - local (KVN file system)");
    l.push_back(comp);
    l.emplace_back(rs.scf_on_long_term ? "# SCF factors                : Applied"
                                       : "# SCF factors                : Not applied");
    l.emplace_back(rs.static_stress ? "# Static stresses            : Included"
                                    : "# Static stresses            : Not included");
    if (o.exponentMode)
      l.push_back(cut("# Probability level          : " + fit(leftAdjusted(pretty(o.probabilityExponent, 8, 20)), 9)));
    else
      l.push_back(cut("# Return period (years)      : " + fit(leftAdjusted(pretty(o.returnPeriod, 8, 20)), 9)));
    std::string par = "# Parameter printed          : ";
    bool known = false;
    for (const Parameter& p : kParameters)
      if (p.kind == s.resultKind) par += std::string(p.name) + p.note, known = true;
    if (!known) par += "UNKNOWN";
    l.push_back(cut(par));
    l.push_back(cut("# Wave direction             : " + std::string(vtfTrim(s.waveDirectionText))));
    l.emplace_back("#");
  }
  // The filling blanks from fit are taken off last, so the fixed widths above do not leave blanks
  // at the line ends.
  for (std::string& line : l) line = std::string(vtfTrim(line));
  return l;
}

// openMode goes both ways: a text beginning with NEW asks for a new file and anything else for
// appending. On return it holds NEW or APPEND, or UNKNOWN when the VTF file was not opened.
void KDVTFO(std::string& openMode, std::string_view option, std::string_view pointKind, int32_t& status) {
  VtfWriterState& s = vtfWriterState();
  status = 0;
  const std::size_t modeWidth = openMode.size();
  // The caller's width is kept but never cuts the word: a mode that came in as the three
  // characters NEW can go back as the six of APPEND.
  auto setMode = [&](std::string_view m) { openMode = fit(m, std::max<std::size_t>(modeWidth, m.size())); };
  // The file name: prefix, name and "." with the extension; a name that does
  // not fit its 72 characters is refused, never cut.
  const std::string prefix = textSetting("VTF FIL PRFX", 72), name = textSetting("VTF FIL NAME", 72);
  std::string ext = "." + leftAdjusted(textSetting("VTF FIL EXT", 11));
  // The point counts among the 11 characters, so at most 10 characters of the extension setting
  // are used.
  ext = ext.substr(0, 11);
  std::string full(255, ' ');
  int32_t len = 0;
  base::FILNAM(prefix, name, ext, full, len);
  if (len > 72) {
    base::MSGPUT("The VTF file name");
    base::MSGATX(1, full.substr(0, static_cast<std::size_t>(len)));
    base::MSGPUT("is longer than 72 characters; nothing is written.");
    base::MSGUSE(2);
    setMode("UNKNOWN");
    status = 1;
    return;
  }
  s.fileName = fit(full, 72);
  const std::string path(vtfTrim(s.fileName));
  std::string mode = fit(openMode, 3) == "NEW" ? "NEW" : "APPEND";
  const bool contour = option.substr(0, 11) == "ContourPlot";
  // A curve-plot file is never read back: its series continue at its end.
  if (!contour && mode == "APPEND") mode = "CURVE";
  VtfTail tail;
  std::string why;
  int32_t st = 0;
  if (mode == "CURVE") {
    platform::fortio::close_unit(s.unit);
    platform::fortio::OpenOptions o;
    o.access = platform::fortio::Access::kAppend;
    st = platform::fortio::open_unit(s.unit, path, o);
    mode = "APPEND";
  } else {
    // vtfBegin gets tail to report what an existing file holds; the block counts and the offset in
    // it are used below when a contour plot is appended.
    st = vtfBegin(path, mode, tail, why);
    // The elements of an appended run use the nodes the file holds: a run of
    // another model is not written there.
    if (st == 0 && contour && mode == "APPEND") {
      why = vtfOtherModel(path, tail.offset);
      if (!why.empty()) {
        // vtfBegin has already succeeded here, so the begun output is given up before any line is
        // written to it.
        vtfAbort();
        why = "it holds the nodes of another model: " + why;
        st = 1;
      }
    }
  }
  if (st != 0) {
    // A reason in why means the file was refused, and the reason is printed; without one the open
    // itself failed and its status number is reported.
    if (!why.empty()) {
      base::MSGPUT("The VTF file");
      base::MSGATX(1, path);
      base::MSGPUT(mode == "NEW" ? "is not written:" : "is not appended to:");
      base::MSGATX(1, why);
      base::MSGPUT("The file is left as it was.");
    } else {
      base::MSGPUT("Error return from OPENSQ when opening");
      base::MSGATX(0, " file " + path);
      base::MSGPUT("IOSTAT =");
      base::MSGAIN(1, st);
    }
    base::MSGUSE(2);
    setMode("UNKNOWN");
    status = st;
    return;
  }
  if (mode == "NEW") {
    // In a new file the block numbers start again from zero, and these three lines must come
    // before the comment block. An appended export does not repeat them.
    s.elementBlocks = s.resultBlocks = s.geometryCount = 0;
    s.geometryLines = 0;
    vtfLine("*VTF-1.00");
    vtfLine("*INTERNALSTRING 30001");
    vtfLine(fit(s.programName, 11) + " " + std::string(vtfTrim(s.programVersion)));
  } else if (contour) {
    // The counts continue from the file, so that new blocks get the next free numbers.
    s.elementBlocks = s.geometryCount = tail.elementBlocks;
    // The same count as in KDVTFS, taken from the number of blocks: 12 blocks give 11 / 10 + 5 =
    // 6, which is four head lines and two lines of numbers.
    s.geometryLines = (tail.elementBlocks - 1) / 10 + 5;
    s.resultBlocks = tail.resultBlocks;
  }
  std::string date(11, ' '), time(8, ' ');
  base::DATTXT(date);
  base::TIMTXT(time);
  for (const std::string& line : vtfCommentBlock(option, pointKind, leftAdjusted(date), time)) vtfLine(line);
  // Cleared before the test, so an export without a second layer, or one whose scratch file fails
  // to open, does not carry the flag over from the export before. KDVTFW and KDVTFS both go by it.
  s.scratchInUse = false;
  if (contour && s.shellsPresent && s.twoLayers) {
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kScratch;
    const int sst = platform::fortio::open_unit(s.scratchUnit, "tmp" + ext, o);
    if (sst != 0) {
      base::MSGPUT("Error return from OPENSQ when opening");
      base::MSGATX(0, " file tmp" + ext + " IOSTAT =");
      base::MSGAIN(1, sst);
      base::MSGPUT("The file may be used by another program.");
      base::MSGUSE(2);
      status = sst;
      // The VTF file is already open and its head written at this point, so the mode given back is
      // the real one and only the status tells of the failure.
      setMode(mode);
      return;
    }
    s.scratchInUse = true;
  }
  setMode(mode);
}

}  // namespace display
