// KDDIST: the dialog "Stress Transfer Function" of the Display menu: the
// check of the chosen points, components and wave directions, and the
// transfer functions written as plot series of a VTF file. KDDISP hands it
// every "Dis+Str" action.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "display/stf/stf.h"
#include "display/vtf/vtf.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace display {

namespace {

// Runs the commands of the transfer function dialog. KDDIST sorts the action text into filling the
// fields, following a changed element or hotspot list, and the OK or Apply that selectAndWrite
// carries out. That one reads the choices back, computes the functions in memory through KDDSTF
// and only then opens the VTF file and writes them with KDVTFT. The origin, element and file mode
// are remembered in stfDisplayState, while displayListState tells the selection lists what to
// offer. The reading helpers report refusals themselves and raise a flag, so one attempt can show
// several errors.
constexpr int32_t kMaxComponents = 24, kMaxPoints = 10, kMaxHotspots = 200;

void heading() { base::MSGPUT("Display Stress Transfer Functions:"); }

// The refusal FIRST VALUE LAST (severity 2) under the heading.
void refuse(std::string_view first, std::string_view value, std::string_view last) {
  heading();
  base::MSGPUT(first);
  base::MSGATX(1, value);
  base::MSGATX(1, last);
  base::MSGUSE(2);
}

// True, after the refusal TEXT, when a read of a selection failed (ST) or
// gave nothing (N).
bool noneSelected(int32_t st, int32_t n, std::string_view text) {
  // Callers that already know nothing is left pass 0 and 0 to get the message and a true result.
  if (st == 0 && n >= 1) return false;
  heading();
  base::MSGPUT(text);
  base::MSGUSE(2);
  return true;
}

// Strips blanks only, not tabs; a text of nothing but blanks gives an empty string.
std::string trimmed(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}
std::string upper(std::string t) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}
// A failed read gives an empty text. Callers that compare it with a list refuse it, the others
// fall to their default: a new file, the local system, angular frequency.
std::string alternative(std::string_view key) {
  std::string v(30, ' ');
  int32_t st = 0;
  ui::XSGALT(key, v, st);
  return st == 0 ? trimmed(v) : std::string();
}
std::string textSetting(std::string_view key, std::size_t width) {
  // The text goes in blank-filled to its width and comes back untrimmed, so KeepCheckPoints can
  // restore it as read.
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

// The components a dialog offers for SIZE code 1 (15), 2 (21) or 3 (24);
// none for another code.
bool admissible(int32_t c, int32_t size) {
  // Number 25, an unknown name, is outside the range and so refused for each size.
  if (size == 3) return c >= 1 && c <= 24;
  const bool zz = c == 9 || c == 10 || c == 21;
  // Leaving out 9, 10 and 21 makes the 21 components of size 2. Component 9 is thus refused for
  // sizes 1 and 2 and accepted for size 3.
  if (size == 2) return c >= 1 && c <= 24 && !zz;
  if (size != 1) return false;
  static const int32_t first[15] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 17, 18, 19, 20, 22};
  return std::find(std::begin(first), std::end(first), c) != std::end(first);
}

// One transfer function to write.
struct Job {
  // KDDSTF rewrites this in its display form, and that form is what is handed to KDVTFT.
  std::string component;
  float direction = 0;
  // For a hotspot the element is the one of the read-out point itself, not one element for the
  // whole hotspot; for element points hot stays 0 and the name empty.
  int32_t element = 0, point = 0, hot = 0;
  std::string hotName;
};

// The text setting "FATIGUE CHECK POINTS" is put back when the command ends.
class KeepCheckPoints {
 public:
  KeepCheckPoints() : value_(textSetting("FATIGUE CHECK POINTS", 12)) {}
  // Runs on each way out of KDDIST, early returns included, because KDDSTF and selectAndWrite both
  // overwrite the setting.
  ~KeepCheckPoints() { tabledb::DACHTC("FATIGUE CHECK POINTS", value_); }
  // A copy would write the old value back a second time, at the end of its own life.
  KeepCheckPoints(const KeepCheckPoints&) = delete;
  KeepCheckPoints& operator=(const KeepCheckPoints&) = delete;

 private:
  std::string value_;
};

// Reads the chosen directions of KEY and checks each against the wave
// data. Status 0 or 1 (reported).
int32_t directions(std::string_view key, const StfWaveData& w, std::vector<float>& out) {
  // Room for as many choices as there are defined directions, with at least one place so that the
  // read has somewhere to write.
  out.assign(static_cast<std::size_t>(std::max(w.directions, 1)), 0.0f);
  int32_t n = 0, st = 0;
  ui::XSGRVC(key, out, static_cast<int32_t>(out.size()), n, st);
  if (noneSelected(st, n, "No wave direction selected")) {
    ui::AINTRY(1);
    return 1;
  }
  out.resize(static_cast<std::size_t>(n));
  for (float d : out) {
    // The choices are in degrees and the wave data in radians; stfDirection bridges the two with a
    // tolerance of 0.1 degree.
    if (stfDirection(w.angles, d) != 0) continue;
    heading();
    base::MSGPUT("Wave direction");
    base::MSGATX(1, stfPretty(d));
    base::MSGATX(1, "is undefined.");
    base::MSGPUT("Defined directions:");
    // Radians to degrees: 1.5707964 is listed as about 90.
    for (float a : w.angles) base::MSGATX(1, stfPretty(57.295776f * a));
    base::MSGUSE(2);
    // Stops at the first undefined direction, as its message already lists the defined ones.
    return 1;
  }
  return 0;
}

// Reads the component names of KEY; FLAGGED when none or one is refused.
std::vector<std::string> components(std::string_view key, int32_t size, bool& flagged) {
  std::vector<std::string> names(kMaxComponents, std::string(8, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC(key, names, kMaxComponents, n, st);
  if (noneSelected(st, n, "No stress component selected")) {
    flagged = true;
    return {};
  }
  names.resize(static_cast<std::size_t>(n));
  for (const std::string& name : names) {
    if (admissible(stfComponentNumber(name), size)) continue;
    // The loop goes on after a refusal, so each unknown name is reported in the same attempt. The
    // flag is only raised here, not cleared, which lets callers share one flag over several reads.
    refuse("Stress component", trimmed(name), "is unknown");
    flagged = true;
  }
  return names;
}

// Reads the element stress points of KEY.
std::vector<int32_t> points(std::string_view key, bool& flagged) {
  std::vector<int32_t> p(kMaxPoints, 0);
  int32_t n = 0, st = 0;
  ui::XSGIVC(key, p, kMaxPoints, n, st);
  if (noneSelected(st, n, "No element stress point selected")) {
    flagged = true;
    return {};
  }
  // The numbers are not checked against the element here; selectAndWrite does that once it knows
  // the element's point count.
  p.resize(static_cast<std::size_t>(n));
  return p;
}

// The hotspots chosen by name: their records and the element texts of
// their three points (hotspot, t/2, 3t/2). Status 0 or 1 (reported).
struct Hotspot {
  std::string name;
  int32_t record = 0;
  // Indexed by point number less one: 0 the hotspot, 1 t/2, 2 3t/2.
  int32_t elements[3] = {0, 0, 0};
};
// The hotspots of "HotLst". CHOSEN: the list has just been changed (an
// empty choice asks for it again), else the check at OK or Apply.
int32_t hotspots(std::vector<Hotspot>& out, bool& flagged, bool chosen) {
  int32_t count = 0, st = 0;
  selection::KDELST("Hot", count, st);
  if (count < 1) {
    heading();
    base::MSGPUT("Hotspot name list is empty");
    base::MSGUSE(2);
    return 1;
  }
  std::vector<std::string> names(kMaxHotspots, std::string(12, ' '));
  int32_t n = 0;
  ui::XSGTVC("HotLst", names, kMaxHotspots, n, st);
  if (st != 0 || n < 1) {
    heading();
    base::MSGPUT("No Hotspot point selected");
    base::MSGUSE(2);
    // After a change of the list an empty choice is asked for again and gives 0 with no hotspots,
    // so the command itself does not fail. At OK or Apply the same case gives 1.
    if (chosen) ui::AINTRY(1);
    return chosen ? 0 : 1;
  }
  // Has to stay open until the loop below is done, since both the field numbers and the rows are
  // read in this directory.
  selection::ModelDirectory md;
  static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.ELH", "HOT.ELI", "HOT.ELJ"});
  int32_t records = 0;
  // A directory or field that cannot be reached leaves the count at 0 and is reported like an
  // empty table.
  if (md.ok() && hot.resolve()) tabledb::DSNREC(hot.tab(), records);
  if (records < 1) {
    base::MSGPUT(chosen ? "Display Stress Transfer Functions of" : "Display Stress Transfer Functions");
    base::MSGATX(1, chosen ? "hotspots: Hotspots name list is empty" : "of hotspots: No hotspots exist");
    base::MSGUSE(1);
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    const std::string name = trimmed(names[static_cast<std::size_t>(i)]);
    const int32_t rec = respdata::find_named(hot.tab(), hot[0], respdata::fit(name, 12), 12);
    if (rec <= 0) {
      refuse("Input hotspot", name, chosen ? "is not found." : "is not found");
      flagged = true;
      // The remaining names are still looked up, so all missing ones are reported together; the
      // flag then keeps the command from going on.
      continue;
    }
    Hotspot h;
    h.name = name, h.record = rec;
    for (int k = 0; k < 3; ++k) {
      const std::string t = trimmed(respdata::get_text(hot.tab(), rec, hot[1 + k], 12));
      // Field 0 is the name, so point k is in field k + 1. A text without a number gives 0, and
      // the functions of that point then fail in the element check.
      h.elements[k] = std::atoi(t.c_str());
    }
    out.push_back(h);
  }
  return 0;
}

// The application state "VtfShell" shows the middle plane and membrane
// positions: it follows the dimension of the element last checked.
void followDimension(const StfElement& e) {
  const std::vector<std::string> name = {"VtfShell"};
  int32_t stored = 0, st = 0;
  ui::XSPTVC(e.dimension == 2 ? "SetAppState" : "ClrAppState", name, 1, stored, st);
}

// The selection check at OK or Apply, then the transfer functions.
void selectAndWrite(int32_t& status) {
  StfDisplayState& ds = stfDisplayState();
  selection::DisplayListState& ls = selection::displayListState();
  StfWaveData w;
  // Read first because the chosen directions are checked against it; without wave data the rest
  // cannot be done.
  if (stfWaveData(w) != 0) return void(status = 1);
  const std::string originText = alternative("SelEleHot");
  int32_t origin = 0;
  if (originText == "KVN File") origin = 0;
  else if (originText == "Element") origin = 1;
  else if (originText == "Hotspot") origin = 2;
  else {
    refuse("Input option", originText, "is unknown.");
    return void(status = 1);
  }
  // Kept even if a later check refuses the selection, so the dialog reopens on the same origin.
  ds.origin = origin;
  // Collects refusals that do not stop the reading; it is looked at once, after both branches.
  bool flagged = false;
  int32_t frame = origin == 2 ? 1 : 0, position = 0;
  std::vector<int32_t> pts;
  std::vector<std::string> comps;
  std::vector<float> dirs;
  std::vector<Hotspot> hots;
  std::vector<int32_t> hotPoints;
  StfElement e;
  if (origin == 1 || origin == 0) {
    // The prefix of the dialog keys: with Loc the lists read are LocStrPnt, LocStrCmp and
    // LocWavDir.
    const std::string p = origin == 0 ? "Kvn" : alternative("StrRef") == "Global" ? "Glo" : "Loc";
    if (origin == 1) {
      frame = p == "Glo" ? 1 : 0;
      const std::string pos = alternative("StrPos");
      static const char* names[5] = {"Result point", "Surface", "Corner", "Middle plane", "Membrane"};
      const auto at = std::find(std::begin(names), std::end(names), pos);
      if (at == std::end(names)) {
        refuse("Input option", pos, "is unknown");
        flagged = true;
      } else {
        // The place in the list is the position code that KDDSTF takes, so Corner gives 2. The
        // order of the names must therefore match that of the kinds.
        position = static_cast<int32_t>(at - std::begin(names));
      }
    }
    pts = points(p + "StrPnt", flagged);
    int32_t element = 0, st = 0;
    ui::XSGINT(origin == 0 ? "KvnEle" : "DisEle", element, st);
    if (st != 0) {
      // Without a readable element number the field is set undefined and the command ends, since
      // the point count and the component set both depend on the element.
      ui::AIUNDF(origin == 0 ? "KvnEle" : "DisEle", st);
      return void(status = 1);
    }
    const int32_t est = stfElementCheck(element, e);
    if (est != 0) return void(status = 1);
    if (origin == 1) followDimension(e);
    ds.element = element;
    int32_t n = e.points;
    // A position that suits only shells is not refused for another element: a warning is given and
    // the stress points (position 0) are used instead.
    if (e.dimension != 2 && (position == 3 || position == 4)) {
      heading();
      base::MSGPUT("'Middle plane' and 'Membrane'");
      base::MSGPUT("options applicable only for shell");
      base::MSGPUT("elements. 'Stress point' option");
      base::MSGPUT("applied.");
      base::MSGUSE(1);
      position = 0;
    }
    // These two positions have half as many points as the element: with 8 stress points only 1 to
    // 4 can be chosen. This has to follow the fallback above, which may have reset the position.
    if (position == 3 || position == 4) n /= 2;
    std::vector<int32_t> kept;
    for (int32_t q : pts) {
      // Points out of range are dropped. For the interface-file origin each is named in a warning,
      // for an element position they go silently.
      if (q >= 1 && q <= n) kept.push_back(q);
      else if (origin == 0) {
        heading();
        base::MSGPUT("Stress point");
        base::MSGAIN(1, q);
        base::MSGATX(1, "is not relevant for element");
        base::MSGAIN(1, element);
        base::MSGATX(1, "and is disregarded");
        base::MSGUSE(1);
      }
    }
    // Only asked when something had been chosen; an empty choice was already reported by points(),
    // and a second message would repeat it.
    if (!pts.empty() && kept.empty()) flagged = noneSelected(0, 0, "No element stress point selected");
    pts = kept;
    // Must be filled before the next line, because displayComponentSet takes the size of the
    // component list from it.
    ls.element_type = e.type, ls.system = frame, ls.stress_points = n, ls.kind = origin;
    comps = components(p + "StrCmp", selection::displayComponentSet(ls), flagged);
    if (directions(p + "WavDir", w, dirs) != 0) return void(status = 1);
  } else {
    std::vector<std::string> names(3, std::string(12, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC("HotStrPnt", names, 3, n, st);
    if (st != 0 || n < 1) {
      heading();
      base::MSGPUT("No hotspot stress point selected");
      base::MSGUSE(2);
      flagged = true;
    }
    // After a failed read the names are not looked at; the flag is already raised.
    for (int32_t i = 0; i < n && st == 0; ++i) {
      const std::string t = trimmed(names[static_cast<std::size_t>(i)]);
      // Compared in upper case, so 1t/2 and 1T/2 are the same point.
      const std::string u = upper(t);
      if (u == "HOTSPOT") hotPoints.push_back(1);
      else if (u == "1T/2") hotPoints.push_back(2);
      else if (u == "3T/2") hotPoints.push_back(3);
      else {
        refuse("Hotspot stress point", t, "is unknown");
        flagged = true;
      }
    }
    if (hotspots(hots, flagged, false) != 0) return void(status = 1);
    ls.kind = 2, ls.system = 1;
    // Size 3: for hotspots all 24 components can be chosen.
    comps = components("HotStrCmp", 3, flagged);
    if (directions("HotWavDir", w, dirs) != 0) return void(status = 1);
  }
  // Nothing is computed or written once a choice was refused, even if the others are good.
  if (flagged) return void(status = 1);
  // The transfer functions, component outermost.
  std::vector<Job> jobs;
  // Counted in 64 bits before any work is done. With 2 components, 5 hotspots, 4 directions and 3
  // points this gives 120.
  const int64_t count = origin == 2 ? int64_t{1} * static_cast<int64_t>(comps.size()) * static_cast<int64_t>(hots.size()) *
                                          static_cast<int64_t>(dirs.size()) * static_cast<int64_t>(hotPoints.size())
                                    : int64_t{1} * static_cast<int64_t>(pts.size()) * static_cast<int64_t>(comps.size()) *
                                          static_cast<int64_t>(dirs.size());
  const char* head = origin == 1   ? "Display Element Stress Transfer:"
                     : origin == 2 ? "Display Hotspot Stress Transfer:"
                                   : "Display KVN File Stress Transfer:";
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT(head);
  if (!stfCountAllowed(count)) {
    base::MSGATX(1, "Function:");
    if (count < 1) {
      base::MSGATX(1, "No transfer functions selected.");
    } else {
      // The message takes a 32-bit number, so a larger count is shown as the largest one.
      base::MSGAIN(1, static_cast<int32_t>(std::min<int64_t>(count, 2147483647)));
      base::MSGATX(1, "transfer functions selected.");
      base::MSGPUT("The number cannot exceed 10000.");
    }
    base::MSGUSE(2);
    return void(status = 1);
  }
  base::MSGATX(1, "Function:");
  base::MSGAIN(1, static_cast<int32_t>(count));
  base::MSGATX(1, "transfer functions selected");
  base::MSGUSE(0);
  // The file.
  std::string name(256, ' ');
  int32_t xst = 0;
  ui::XSGTXT("VtfNam", name, xst);
  std::string ext = trimmed(textSetting("VTF FIL EXT", 11));
  const std::string file = trimmed(name);
  // The limit covers name, dot and extension together: with a 3-character extension a name of 68
  // makes 72 and passes, one of 69 is refused.
  if (xst != 0 || file.empty() || file.size() + 1 + ext.size() > 72) {
    heading();
    if (xst != 0 || file.empty()) {
      base::MSGPUT("Error reading name of Vtf file.");
    } else {
      base::MSGPUT("The VTF file name");
      base::MSGATX(1, file + "." + ext);
      base::MSGPUT("is longer than 72 characters; nothing is written.");
    }
    base::MSGUSE(2);
    return void(status = 1);
  }
  tabledb::DACHTC("VTF FIL PRFX", " ");
  tabledb::DACHTC("VTF FIL NAME", file);
  // Read back by KDDIST to fill in the file name the next time the dialog is set up.
  tabledb::DACHTC("VTF FIL NAME STRESS TRANSFER", file);
  // Any answer but Old, a failed read included, means a new file.
  ds.newFile = alternative("DisStfVtfFil") != "Old";
  // Blank-filled to 20 characters. KDVTFO and KDVTFT take it by reference, so one text serves the
  // whole export.
  std::string mode = std::string(ds.newFile ? "NEW" : "OLD") + std::string(17, ' ');
  const std::string xax = alternative("Xax");
  // An unknown or empty choice gives code 0, the angular frequency itself.
  const int32_t code = xax == "Frequency" ? 1 : xax == "Period" ? 2 : 0;
  const std::string axis = code == 1 ? "Frequency" : code == 2 ? "Period" : "Angular Frequency";
  static const char* kinds[5] = {"STRS-PNT", "SURF-PNT", "CORN-PNT", "MID-PLAN", "MEMBRANE"};
  const std::string kind = origin == 2 ? "HOTSPOTS" : origin == 0 ? "STRS-PNT" : kinds[position];
  tabledb::DACHTC("FATIGUE CHECK POINTS", kind);
  // Every row first: a function that fails is not written.
  struct Row {
    Job job;
    std::vector<float> values;
  };
  std::vector<Row> rows;
  int32_t failed = 0;
  const std::size_t nf = static_cast<std::size_t>(std::max(w.frequencies, 0));
  // The job is taken by value: KDDSTF rewrites the component of this copy and leaves the list
  // being looped over as it was. A failure is only counted, so the other functions are still
  // computed.
  auto compute = [&](Job j, int32_t org, int32_t element, int32_t hot, int32_t point) {
    Row r;
    r.values.assign(nf, 0.0f);
    int32_t st = 0;
    KDDSTF(org, frame, position, element, hot, point, j.component, j.direction, r.values, st);
    if (st != 0) return ++failed, void();
    r.job = j;
    rows.push_back(std::move(r));
  };
  for (std::string& c : comps)
    for (float d : dirs) {
      if (origin != 2) {
        for (int32_t p : pts) compute(Job{c, d, e.external, p, 0, ""}, origin, e.external, 0, p);
      } else {
        // The read-out points go out as t/2, 3t/2 and then the hotspot, whatever the order of
        // choice, and a point chosen twice is computed once. Point 3 is computed with elements[2],
        // the element of 3t/2.
        for (const Hotspot& h : hots)
          for (int32_t p : {2, 3, 1})
            if (std::find(hotPoints.begin(), hotPoints.end(), p) != hotPoints.end())
              compute(Job{c, d, h.elements[p - 1], p, h.record, h.name}, 2, h.elements[p - 1], h.record, p);
      }
    }
  // Reported, but the functions that did succeed are still written.
  if (failed > 0) {
    heading();
    base::MSGAIN(1, failed);
    base::MSGATX(1, failed == 1 ? "transfer function failed and is not written."
                                : "transfer functions failed and are not written.");
    base::MSGUSE(2);
  }
  // Comes before the file is opened, so when all functions failed no file is touched.
  if (rows.empty()) return void(status = 1);
  int32_t st = 0;
  KDVTFO(mode, "CurvePlot", kind, st);
  if (st != 0) return void(status = 1);
  // Outlives the command, so series added to an old file carry on from the last block; a new file
  // starts again at 0.
  static int32_t block = 0;
  if (trimmed(mode) == "NEW") block = 0;
  std::vector<float> x(nf);
  // A missing angular frequency counts as 0, which as a period gives 10000. An omega of 0.5 gives
  // the frequency 0.0796 or the period 12.57.
  for (std::size_t f = 0; f < nf; ++f) x[f] = stfAbscissa(f < w.omega.size() ? w.omega[f] : 0.0f, code);
  // Taken after KDVTFO, which opens the file.
  const int32_t unit = vtfWriterState().unit;
  for (Row& r : rows) {
    // The wave direction goes in as the curve value. KDVTFT gives status 0, so the status is not
    // looked at here.
    KDVTFT(mode, unit, block, origin, r.job.element, r.job.hotName, frame, kind, r.job.point, r.job.component,
           r.job.direction, axis, static_cast<int32_t>(nf), x, r.values, st);
  }
  platform::fortio::write_record(unit, "");
  // An export still open is committed; otherwise the unit is simply closed.
  const int32_t cst = vtfExportOpen() ? vtfCommit() : platform::fortio::close_unit(unit);
  if (cst != 0) {
    heading();
    base::MSGPUT("The VTF file could not be completed; it is left as it was.");
    base::MSGUSE(2);
    status = 1;
  }
  // Status 1 here does not mean that nothing was written: the file holds the functions that
  // succeeded.
  if (failed > 0) status = 1;
}

}  // namespace

StfDisplayState& stfDisplayState() {
  // One state for the whole program run; KDDIST and selectAndWrite both change it.
  static StfDisplayState s;
  return s;
}

void KDDIST(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmed(action);
  // Made before the first return, so that each path below puts the check-point setting back.
  KeepCheckPoints keep;
  StfDisplayState& ds = stfDisplayState();
  if (!selection::modelDatabaseReady(status)) return;
  int32_t xst = 0;
  selection::DisplayListState& ls = selection::displayListState();
  // Tested before the general +Upd branch, which would otherwise take this action and refill the
  // fields.
  if (act == "Dis+Str+Hot+Upd") {
    // The hotspot area chosen: its lists offer every component; what the
    // user gave in the dialog stays.
    ds.origin = 2;
    ls.kind = 2, ls.system = 1;
    return;
  }
  // These two also contain +Upd but mean the Update button of an area, so they are kept out of the
  // refill below.
  const bool update = act == "Dis+Str+Kvn+Update+Upd" || act == "Dis+Str+Ele+Update+Upd";
  if (!update && act.find("+Upd") != std::string::npos) {
    ui::XSPTXT("VtfNam", trimmed(textSetting("VTF FIL NAME STRESS TRANSFER", 72)), xst);
    ui::XSPALT("DisStfVtfFil", ds.newFile ? "New" : "Old", xst);
    static const char* origins[3] = {"KVN File", "Element", "Hotspot"};
    // The origin is used as an index, hence the clamp to 0 to 2.
    ui::XSPALT("SelEleHot", origins[std::clamp(ds.origin, 0, 2)], xst);
    // Element 0 means none has been checked yet; the fields then stay as they are.
    if (ds.element >= 1) {
      ui::XSPINT("KvnEle", ds.element, xst);
      ui::XSPINT("DisEle", ds.element, xst);
    }
    return;
  }
  if (act.find("+Sel+Acc") != std::string::npos) return selectAndWrite(status);
  if (act == "Dis+Str+Hot+Acc") {
    // The hotspot list changed: the names chosen are checked, and the
    // hotspot lists offer every component.
    ds.origin = 2;
    ls.kind = 2, ls.system = 1;
    std::vector<Hotspot> hots;
    bool missing = false;
    // An empty choice has been asked for again and leaves status 0; a name that is not found gives
    // 1.
    if (hotspots(hots, missing, true) != 0 || missing) status = 1;
    return;
  }
  if (update || act == "Dis+Str+Kvn+Acc" || act == "Dis+Str+Kvn+Nam+Acc" || act == "Dis+Str+Ele+Nam+Acc" ||
      act == "Dis+Str+Ele+Acc" || act == "Dis+Str+Ele+Ref+Acc") {
    // An element chosen, or its area's Update pressed: its data set the
    // lists of points and components.
    const bool kvn = act.rfind("Dis+Str+Kvn", 0) == 0;
    const std::string key = kvn ? "KvnEle" : "DisEle";
    int32_t element = 0;
    ui::XSGINT(key, element, xst);
    if (xst != 0) {
      // Without an element the Update leaves its area's lists undefined.
      static const std::vector<std::string> kvnKeys = {"KvnEle", "KvnStrPnt", "KvnStrCmp"};
      static const std::vector<std::string> eleKeys = {"DisEle", "LocStrPnt", "LocStrCmp", "GloStrPnt", "GloStrCmp"};
      // An Update clears the whole area, a plain choice only the element field. The status stays
      // 0, as a missing element is no error here.
      for (const std::string& k : update ? (kvn ? kvnKeys : eleKeys) : std::vector<std::string>{key}) ui::AIUNDF(k, xst);
      return;
    }
    StfElement e;
    // On a refusal the remembered element and the lists keep their former state, because they are
    // set only after this check.
    if (stfElementCheck(element, e) != 0) return void(status = 1);
    ds.origin = kvn ? 0 : 1;
    ds.element = element;
    std::string pos = kvn ? std::string("Result point") : alternative("StrPos");
    // The middle plane and the membrane are a shell's, shown only while
    // the element checked is one: for another element the position shown
    // becomes its result points.
    if (!kvn || update) followDimension(e);
    if (!kvn && e.dimension != 2 && (pos == "Middle plane" || pos == "Membrane")) {
      pos = "Result point";
      ui::XSPALT("StrPos", pos, xst);
    }
    int32_t n = e.points;
    // Same halving as at OK or Apply, so the list offers the points that will be accepted there: a
    // shell with 8 points offers 4.
    if (e.dimension == 2 && (pos == "Middle plane" || pos == "Membrane")) n /= 2;
    ls.kind = ds.origin, ls.element_type = e.type, ls.stress_points = n;
    // The interface-file origin has no choice of system and stays at 0.
    ls.system = !kvn && alternative("StrRef") == "Global" ? 1 : 0;
  }
}

}  // namespace display
