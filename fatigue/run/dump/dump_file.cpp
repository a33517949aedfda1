// The dump file and the exceedance file of the fatigue check: naming,
// opening and heading, and the blocks of one result position written from
// the check work arrays.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "platform/fortio/format.h"
#include "platform/fortio/units.h"
#include "platform/sys/clock.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"

namespace run {

// Writes the readable results of a fatigue check to two files on fixed units, point by point.
// During a run KDDMPL is the way in: it opens and heads the files at the first point, describes
// the point in a DumpPoint and passes its positions one by one to writePositionBlocks, which reads
// the check work arrays and picks its blocks by the dump flags. The flags live in the run state,
// while the file names, open marks and pending request sit in one shared DumpDefinition. The files
// stay open between points until closeDumpFiles, which finishDump calls when the run's results
// were not saved.
bool dumpFlag(int32_t index) {
  if (index < 0 || index >= kDumpFlags) return false;
  return runState().logicalAt(kLogDumpOptions + index);
}

// An index outside 0..14 is ignored here and reads as false in dumpFlag, so it cannot reach the
// neighbouring logicals of the run state. Flag 14, the last, lies at position 21 + 14 = 35.
void setDumpFlag(int32_t index, bool on) {
  if (index < 0 || index >= kDumpFlags) return;
  runState().setLogical(kLogDumpOptions + index, on);
}

// One object for the whole program, made at the first call. The dialog sets the request and the
// New/Old choice, openDumpFiles fills in names and open marks, KDDMPL remembers the run, and
// finishDump clears the request, so a change made by one is seen by the others.
DumpDefinition& dumpDefinition() {
  static DumpDefinition d;
  return d;
}

DumpServices& dumpServices() {
  static DumpServices s;
  return s;
}

DumpLayout DumpLayout::duringCheck(float life) {
  DumpLayout l;
  l.life = life;
  return l;
}

// Level 0, the stress exceeded once in the design life, gets a row of its own here because the
// tables start at 0; during the check they start at 1. The smaller threshold also lets weaker
// damages be printed as numbers instead of the zero-damage line.
DumpLayout DumpLayout::savedRun(float life) {
  DumpLayout l;
  l.threshold = 1e-20f;
  l.zeroDamage = "Damage is less than 1.E-12 for this position";
  l.elementLineBlank = true;
  l.encounterIndent = 7;
  l.rangeHeading = "Wavedir Level  ";
  l.firstLevel = 0;
  l.weibullAlone = true;
  l.life = life;
  return l;
}

namespace {

// Degrees per radian: the direction angles are held in radians, so 1.5707964 is printed as 90.00.
constexpr float kDegrees = 57.295776f;

// Field writers of the line notation: Iw, Fw.d, Ew.d (0.ddE+xx), 1PEw.d.
template <class V>
std::string edit(const char* format, V v) {
  std::string out;
  platform::fortio::write_internal(format, out, v);
  return out;
}
std::string I(int32_t w, int32_t v) {
  char f[16];
  std::snprintf(f, sizeof f, "(I%d)", w);
  return edit(f, v);
}
std::string F(int32_t w, int32_t d, float v) {
  char f[16];
  std::snprintf(f, sizeof f, "(F%d.%d)", w, d);
  return edit(f, v);
}
// The scale factor 0 keeps the leading digit zero: 0.5 with E(10, 3) reads 0.500E+00, where PE(10,
// 3) gives 5.000E-01. The block layouts mix both forms, so the two writers cannot be exchanged
// without changing the files.
std::string E(int32_t w, int32_t d, float v) {
  char f[16];
  std::snprintf(f, sizeof f, "(0PE%d.%d)", w, d);
  return edit(f, v);
}
std::string PE(int32_t w, int32_t d, float v) {
  char f[16];
  std::snprintf(f, sizeof f, "(1PE%d.%d)", w, d);
  return edit(f, v);
}
// Aw: a longer text cut to its first w characters, a shorter one right-justified.
std::string A(std::size_t w, std::string_view t) {
  if (t.size() >= w) return std::string(t.substr(0, w));
  return std::string(w - t.size(), ' ') + std::string(t);
}
std::string X(std::size_t n) { return std::string(n, ' '); }
// A list line: one blank, then the text as a 72-character text.
std::string listLine(std::string_view t) {
  std::string s(t);
  s.resize(std::max<std::size_t>(72, s.size()), ' ');
  return " " + s;
}

void put(int32_t unit, std::string_view line) { platform::fortio::write_record(unit, line); }

// A heading list below its line: each value on a line of its own, an empty
// line after every K-th value and after the last.
void headingList(int32_t unit, const std::vector<std::string>& values, std::size_t k) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    put(unit, values[i]);
    if ((i + 1) % k == 0 || i + 1 == values.size()) put(unit, "");
  }
  if (values.empty()) put(unit, "");
}

// FIRST, then every further value on a line of its own; an empty line after
// every K such lines when more values follow.
void continuation(int32_t unit, const std::string& first, const std::vector<std::string>& more, std::size_t k) {
  put(unit, first);
  for (std::size_t i = 0; i < more.size(); ++i) {
    put(unit, more[i]);
    if ((i + 1) % k == 0 && i + 1 < more.size()) put(unit, "");
  }
}

std::string trimmed(std::string_view t) { return trimmedName(t); }

std::string settingText(std::string_view key) {
  std::string v(72, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

// The list line of the kind of check points; empty for another kind.
std::string kindLine(std::string_view kind) {
  const std::string k = respdata::fit(kind, 8);
  if (k == "STRS-PNT") return "STRESSES OF ELEMENT STRESS POINTS ARE USED";
  if (k == "SURF-PNT") return "STRESSES OF ELEMENT SURFACE POINTS ARE USED";
  if (k == "CORN-PNT") return "STRESSES OF ELEMENT CORNER POINTS ARE USED";
  if (k == "MID-PLAN") return "SHELL ELEMENT MIDDLE PLANE STRESSES ARE USED";
  if (k == "MEMBRANE") return "SHELL ELEMENT MEMBRANE STRESSES ARE USED";
  if (k == "HOTSPOTS") return "HOTSPOT STRESSES ARE USED";
  return "";
}

void heading(int32_t unit, bool exceedance, std::string_view kind, std::string_view runName,
             std::string_view stamp) {
  const std::string stars = " " + std::string(63, '*');
  // The inner text must be 59 characters wide, or the right-hand stars leave the frame: with the
  // two pairs of stars it makes the 63 of the full star line. The run line, for example, is 10 +
  // 11 + 8 + 30 = 59.
  auto banner = [&](const std::string& inner) { put(unit, " **" + inner + "**"); };
  put(unit, "");
  put(unit, "");
  put(unit, stars);
  banner(X(59));
  banner(X(24) + "K E L D A R" + X(24));
  banner(X(59));
  banner(X(10) + "F A T I G U E  C H E C K  R E S U L T S" + X(10));
  banner(X(28) + "O F" + X(28));
  banner(X(22) + (respdata::fit(kind, 8) == "HOTSPOTS" ? "H O T S P O T S" : "E L E M E N T S") + X(22));
  banner(X(59));
  std::string run(runName);
  run.resize(8, ' ');
  banner(X(10) + "RUN      : " + run.substr(0, 8) + X(30));
  banner(X(10) + "DATE/TIME: " + respdata::fit(stamp, 19) + X(19));
  banner(X(59));
  put(unit, stars);
  put(unit, "");
  put(unit, listLine("PRINT OF:"));
  // The list names what the flags ask for, not what later turns up in the file. Flags 4, 5 and 6
  // share the one line for damages.
  if (!exceedance) {
    if (dumpFlag(2)) put(unit, listLine("- STRESS TRANSFER FUNCTIONS (KVN FILE STRESSES)"));
    if (dumpFlag(3)) put(unit, listLine("- MOMENTS OF RESPONSE SPECTRUM"));
    if (dumpFlag(4) || dumpFlag(5) || dumpFlag(6)) put(unit, listLine("- DAMAGES"));
  } else {
    if (dumpFlag(11)) put(unit, listLine("- STRESS RANGES"));
    if (dumpFlag(1)) put(unit, listLine("- PROBABILITIES OF EXCEEDENCES"));
  }
  const std::string k = kindLine(kind);
  if (!k.empty()) put(unit, listLine(k));
  put(unit, listLine(exceedance ? "SPECTRAL MOMENTS APPLIED IN FATIGUE DAMAGE CALCULATION ARE USED"
                                : "MOMENTS ARE SCALED WITH THICKNESS AND STATIC REDUCTION FACTORS"));
  put(unit, listLine("(NOTE! WAVE DIRECTIONS WITH NON-ZERO PROBABILITY ARE PRINTED)"));
  put(unit, stars);
}

// Opens one file: NEW (after closing the unit) or APPEND falling back to NEW.
void openOne(int32_t unit, const std::string& name, int32_t& status) {
  int32_t ios = 0;
  if (dumpDefinition().fileNew) {
    // The unit is closed first because it can still be connected from an earlier run, the units
    // being fixed numbers. A failed close ends the attempt with its status and without the message
    // below.
    base::CLSFIL(unit, ios);
    if (ios != 0) {
      status = ios;
      return;
    }
    base::OPNSEQ(unit, "", name, "", "NEW", "FORMATTED", ios);
  } else {
    base::OPNSEQ(unit, "", name, "", "APPEND", "FORMATTED", ios);
    // Appending fails when there is no file to append to, so a second try makes a new one. Only
    // the outcome of the last try is reported.
    if (ios != 0) base::OPNSEQ(unit, "", name, "", "NEW", "FORMATTED", ios);
  }
  status = ios;
  if (ios != 0) {
    base::MSGPUT("The fatigue-results file");
    base::MSGATX(1, name);
    base::MSGATX(1, "cannot be opened.");
    base::MSGUSE(2);
  }
}

// Each label is four characters wide, the blank after "Hot" and "t/2" included, so that the
// columns behind it line up. A position other than 2 or 3 reads as the hotspot itself.
std::string hotLabel(int32_t position) {
  return position == 2 ? "t/2 " : position == 3 ? "3t/2" : "Hot ";
}

// The position line of the dump blocks, with its empty line.
void positionLine(int32_t unit, const DumpPoint& pt, int32_t index, const DumpLayout& layout) {
  if (pt.hotspot)
    put(unit, " Hotspot: " + A(12, pt.name) + X(2) + "Position: " + hotLabel(pt.hotPosition) + "  Element:" +
                  I(7, pt.element));
  else
    put(unit, std::string(layout.elementLineBlank ? " Element: " : " Element:") + I(8, pt.element) +
                  " Position: " + I(2, pt.positions[static_cast<std::size_t>(index - 1)]));
  put(unit, "");
}

// INDEX counts from 1 and picks an identifier from the point's list, which need not be the same
// number: with positions {1, 3}, index 2 gives 3. It must not exceed the length of that list.
int32_t positionId(const DumpPoint& pt, int32_t index) {
  return pt.hotspot ? 1 : pt.positions[static_cast<std::size_t>(index - 1)];
}

// The leading fields of an exceedance-file row: name and position.
std::string rowLead(const DumpPoint& pt, int32_t index) {
  if (pt.hotspot) return " " + A(12, pt.name) + " " + hotLabel(pt.hotPosition);
  return " " + A(12, pt.name) + I(4, positionId(pt, index));
}

}  // namespace

bool dumpFileName(bool exceedance, std::string& name) {
  const char* base = exceedance ? "PEX FIL " : "DMP FIL ";
  const std::string prefix = settingText(std::string(base) + "PRFX");
  const std::string file = settingText(std::string(base) + "NAME");
  const std::string ext = trimmed(settingText(std::string(base) + "EXT"));
  std::string full;
  int32_t length = 0;
  base::FILNAM(prefix, file, "." + ext, full, length);
  // The length is counted from the trimmed parts and not from what FILNAM returned, so a name that
  // would not fit is noticed whatever FILNAM made of it. A blank prefix, a 6-character name and a
  // 3-character extension count 0 + 6 + 1 + 3 = 10. On refusal NAME keeps its old value.
  const std::size_t whole = trimmed(prefix).size() + trimmed(file).size() + 1 + ext.size();
  if (ext.size() > 10 || whole > 72) {
    base::MSGPUT(exceedance ? "The exceedance file name" : "The dump file name");
    base::MSGATX(1, trimmed(prefix) + trimmed(file) + "." + ext);
    base::MSGATX(1, ext.size() > 10 ? "has an extension of more than 10 characters;"
                                    : "is longer than 72 characters;");
    base::MSGATX(1, "it is not used.");
    base::MSGUSE(2);
    return false;
  }
  name = full.substr(0, static_cast<std::size_t>(length));
  return true;
}

std::string dumpTimeStamp() {
  const platform::sys::DateTime t = platform::sys::local_time();
  char s[32];
  // The remainders hold the fields to their four and two digits, so the stamp has the 19
  // characters for which the banner leaves room.
  std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.year % 10000, t.month % 100, t.day % 100,
                t.hour % 100, t.minute % 100, t.second % 100);
  return s;
}

void openDumpFiles(std::string_view kind, std::string_view runName, std::string_view stamp, int32_t& status) {
  status = 0;
  DumpDefinition& d = dumpDefinition();
  struct File {
    bool wanted, exceedance;
    int32_t unit;
    std::string* full;
    bool* open;
  };
  const File files[2] = {{dumpFlag(12), false, kDumpUnit, &d.dumpFileName, &d.dumpOpen},
                         {dumpFlag(1) || dumpFlag(11), true, kExceedanceUnit, &d.exceedanceFileName, &d.exceedanceOpen}};
  // The dump file is handled before the exceedance file, and the first refusal or failed open ends
  // the loop. A dump file opened before that stays open with its mark set, so closeDumpFiles can
  // still close it.
  for (const File& f : files) {
    if (!f.wanted) continue;
    std::string name;
    if (!dumpFileName(f.exceedance, name)) {
      status = -1;
      return;
    }
    *f.full = respdata::fit(name, 72);
    openOne(f.unit, name, status);
    if (status != 0) return;
    *f.open = true;
    heading(f.unit, f.exceedance, kind, runName, stamp);
  }
}

// Only units marked open are closed, and the marks are then cleared, so a second call does nothing
// and the block writers stop writing until the files are opened again.
void closeDumpFiles() {
  DumpDefinition& d = dumpDefinition();
  int32_t ios = 0;
  if (d.dumpOpen) base::CLSFIL(kDumpUnit, ios);
  if (d.exceedanceOpen) base::CLSFIL(kExceedanceUnit, ios);
  d.dumpOpen = d.exceedanceOpen = false;
}

void writeExceedanceHeading(const DumpPoint& pt, int32_t levels, const DumpLayout& layout) {
  if (!dumpDefinition().exceedanceOpen) return;
  const int32_t u = kExceedanceUnit;
  put(u, "");
  put(u, "");
  put(u, std::string(" ") + (pt.hotspot ? "Hotspot      Positions    " : "Element      Positions    ") +
             "Exceedence levels   Design fatigue life");
  // A hotspot always shows three positions (hotspot, t/2 and 3t/2), although its DumpPoint lists
  // only one; an element shows the length of its list.
  if (pt.hotspot)
    put(u, " " + A(12, pt.name) + X(9) + "3" + X(17) + I(4, levels) + X(10) + F(6, 2, layout.life) + " Years");
  else
    put(u, " " + A(12, pt.name) + X(4) + I(6, static_cast<int32_t>(pt.positions.size())) + X(17) + I(4, levels) +
               X(10) + F(6, 2, layout.life) + " Years");
  put(u, " " + std::string(65, '-'));
}

// The order of the blocks matters: the stress levels and their counts are built first, with the
// cycle total gathered in the same sea-state loop as the moments lines, and the range, probability
// and Weibull blocks further down read them. IDX picks the result position in the work arrays, and
// N must not be negative, since it sizes the local arrays and bounds the level loops.
void writePositionBlocks(const DumpPoint& pt, int32_t idx, bool first, int32_t n, const DumpLayout& layout) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const DumpDefinition& dd = dumpDefinition();
  const bool dmp = dd.dumpOpen, pex = dd.exceedanceOpen;
  const int32_t du = kDumpUnit, pu = kExceedanceUnit;
  const float theta = layout.threshold, life = layout.life;
  const float D = w.DamTotal(idx);

  // Stress transfer functions.
  if (dumpFlag(2) && dmp) {
    // The frequency table is written once per point, ahead of its first position, and only when
    // the frequencies can differ between directions, by forward speed or by separate frequency
    // sets.
    if (first && (e.forwardSpeed || !e.sharedFrequencies)) {
      put(du, "");
      put(du, "");
      put(du, " Angular Frequencies");
      put(du, " " + std::string(19, '-'));
      put(du, " Omega   Wave Direction");
      std::vector<std::string> angles;
      for (int32_t d = 1; d <= e.ndir; ++d) angles.push_back(X(7) + F(8, 2, e.angle[d - 1] * kDegrees));
      headingList(du, angles, 4);
      put(du, " Wave    Encounter Frequency");
      for (int32_t i = 1; i <= e.nfrq; ++i) {
        auto enc = [&](int32_t d) {
          // Frequencies are stored direction by direction: with 30 frequencies, the first one of
          // direction 2 is at 1 * 30 + 0 = 30. Past the end of the table the plain wave frequency
          // is shown instead.
          const std::size_t at = static_cast<std::size_t>((d - 1) * e.nfrq + (i - 1));
          return at < e.dirFrequency.size() ? e.dirFrequency[at] : e.omega[i - 1];
        };
        std::vector<std::string> more;
        for (int32_t d = 2; d <= e.ndir; ++d)
          more.push_back(X(static_cast<std::size_t>(layout.encounterIndent)) + F(8, 4, enc(d)));
        continuation(du, " " + F(6, 4, e.omega[i - 1]) + F(8, 4, enc(1)), more, 4);
      }
    }
    if (pt.hotspot) {
      put(du, "");
      put(du, "");
      put(du, " Stress Transfer Function (Maximum Principal Stress)");
      put(du, " " + std::string(51, '-'));
      put(du, "");
      put(du, "");
      put(du, " " + std::string(15, '*') + " HOTSPOT: " + A(12, pt.name) + " POSITION: " + hotLabel(pt.hotPosition) +
                  " " + std::string(16, '*'));
      put(du, "");
    } else {
      if (first) {
        put(du, "");
        put(du, "");
        put(du, " " + std::string(23, '*') + " Element" + I(8, pt.element) + " " + std::string(23, '*'));
      }
      put(du, "");
      put(du, "");
      put(du, " Stress Transfer Function (Maximum Principal Stress)");
      put(du, " " + std::string(51, '-'));
    }
    positionLine(du, pt, idx, layout);
    put(du, " Omega   Wave Direction");
    std::vector<std::string> angles;
    for (int32_t d = 1; d <= e.ndir; ++d) angles.push_back(X(7) + F(11, 3, e.angle[d - 1] * kDegrees));
    headingList(du, angles, 6);
    for (int32_t i = 1; i <= e.nfrq; ++i) {
      std::vector<std::string> more;
      for (int32_t d = 2; d <= e.ndir; ++d) more.push_back(X(6) + PE(11, 3, w.TfP1max(i, d, idx)));
      continuation(du, " " + F(6, 4, e.omega[i - 1]) + PE(11, 3, e.ndir >= 1 ? w.TfP1max(i, 1, idx) : 0.0f), more,
                   6);
    }
  }

  // Stress levels.
  const bool levels = dumpFlag(1) || dumpFlag(11);
  float total = 0.0f;
  if (levels) {
    // The level arrays are shared by all positions and the counts are added up sea state by sea
    // state, so without this clearing the counts of the previous position would remain in the
    // sums.
    for (int32_t i = 0; i <= n; ++i) {
      w.ExcCount(i) = 0.0f;
      for (int32_t d = 1; d <= e.ndirp; ++d) w.ExcCountDir(i, d) = 0.0f;
    }
    float smax = 0.0f;
    // The entry after the direction slots names the sea state that governs the maximum over all
    // directions. When it is no valid number or its sea state has no probability, smax stays 0 and
    // so do all levels.
    const int32_t k = w.SmxIndex(e.ndirp + 1, idx);
    if (k >= 1 && k <= e.nsea && e.seaState(k).probability > 0.0f) {
      float out[1] = {0.0f}, ncyc = 0.0f;
      KDNBDL("STRESS", w.MomM0(k, idx), w.MomM2(k, idx), e.seaState(k).probability, life, 1, nullptr, out, ncyc);
      smax = out[0];
    }
    if (n >= 2) {
      // Levels fall evenly from smax at level 1 to zero at level N. With N = 5 and smax = 100 they
      // are 100, 75, 50, 25 and 0. Level 0 starts as a copy of level 1 until the extrapolation
      // below raises it. The case N < 2 is kept apart because N - 1 is the divisor.
      for (int32_t i = 1; i <= n - 1; ++i)
        w.ExcLevel(i) = smax * static_cast<float>(n - i) / static_cast<float>(n - 1);
      w.ExcLevel(0) = w.ExcLevel(1);
    } else {
      w.ExcLevel(0) = smax;
    }
    w.ExcLevel(n) = 0.0f;
  }

  // Moments of the response spectrum.
  const bool moments = dumpFlag(3) && dmp;
  if (moments) {
    put(du, "");
    put(du, " - Moments of response spectrum m0, m1, m2");
    put(du, " - Mean zero up-crossing period, resTz = 2*pi*sqrt(m0/m2)");
    put(du, std::string(" - Mean zero up-crossing period / mean wave period, ") + "resTz/T1 = m1/sqrt(m0*m2)");
    put(du, " - Spectral band width, resEps = sqrt(1-m2*m2/m0*m4)");
    put(du, " " + std::string(76, '-'));
    positionLine(du, pt, idx, layout);
    put(du, std::string(" ") + "Sea" + " Dir" + "        m0" + "        m1" + "        m2" + "        m4" +
                "     resTz" + "  resTz/T1" + "    resEps");
  }
  // Both arrays hold N + 1 entries, one for each level 0..N.
  std::vector<float> exc(static_cast<std::size_t>(n) + 1, 0.0f), rising(exc.size(), 0.0f);
  for (int32_t s = 1; s <= e.nsea; ++s) {
    const RunSeaState& ss = e.seaState(s);
    const int32_t d = ss.direction;
    if (e.probability[d - 1] < theta) continue;
    if (moments) {
      const float m0 = w.MomM0(s, idx), m1 = w.MomM1(s, idx), m2 = w.MomM2(s, idx), m4 = w.MomM4(s, idx);
      // Each ratio is formed only when its divisor is above the threshold, otherwise 0 is printed.
      // With m0 = 4 and m2 = 1 the period is 2 * pi * 2 = 12.566.
      const float tz = m2 <= theta ? 0.0f : 2.0f * 3.1415927f * std::sqrt(m0 / m2);
      const float t1 = m0 * m2 <= theta ? 0.0f : m1 / std::sqrt(m0 * m2);
      float eps = 0.0f;
      if (!(m0 * m4 <= theta)) {
        // The product is taken as two ratios so that m2 * m2 cannot overflow or vanish in single
        // precision. With m0 = 4, m2 = 2 and m4 = 2 it is 1 - 0.5 * 1 = 0.5 and the width 0.7071.
        // A result below zero, which rounding can give for a very narrow band, counts as 0 before
        // the root.
        const float r = 1.0f - (m2 / m0) * (m2 / m4);
        eps = r < 0.0f ? 0.0f : std::sqrt(r);
      }
      put(du, I(4, s) + I(4, d) + PE(10, 3, m0) + PE(10, 3, m1) + PE(10, 3, m2) + PE(10, 3, m4) + PE(10, 3, tz) +
                  PE(10, 3, t1) + PE(10, 3, eps));
    }
    if (levels && ss.probability > 0.0f) {
      // The narrow-band routine stops at the first level without
      // exceedances; the levels are handed to it from the lowest up, so that
      // an underflow at the top does not clear the levels below it.
      float ncyc = 0.0f;
      std::fill(exc.begin(), exc.end(), 0.0f);
      // The order is turned round: with N = 5, rising[0] is level 5 (zero stress) and rising[4] is
      // level 1. Reading back therefore uses exc[n - i] for level i.
      for (int32_t i = 0; i <= n; ++i) rising[static_cast<std::size_t>(i)] = w.ExcLevel(n - i);
      KDNBDL("PROBEX", w.MomM0(s, idx), w.MomM2(s, idx), ss.probability, life, n + 1, rising.data(), exc.data(),
             ncyc);
      // The cycles of the sea states in the design life add up to TOTAL, the divisor of every
      // exceedance probability below.
      total += ncyc;
      const int32_t slot = e.usedNumber[d - 1];
      // Level 0 is left out of the sums, as its count is set to 1 by the extrapolation. A
      // direction without a slot counts in the sum over all directions only.
      for (int32_t i = 1; i <= n; ++i) {
        const float x = exc[static_cast<std::size_t>(n - i)];
        w.ExcCount(i) += x;
        if (slot >= 1) w.ExcCountDir(i, slot) += x;
      }
    }
  }

  // The top level: the stress exceeded once in the design life.
  if (levels && n >= 2 && w.ExcCount(1) > 1.0f) {
    float scale1 = 0.0f, h1 = 0.0f;
    KDPRBI(1, 2, total, scale1, h1);
    // On a Weibull curve through level 1, (s0/s1)^h equals ln(total) / ln(total/count1), where s0
    // is the stress exceeded once. With 1E8 cycles and a count of 10 this is 8/7 = 1.143, so shape
    // 1 puts s0 14.3 percent above s1. If the count equals the total the divisor is zero, and the
    // finite test rejects the result.
    const float r = std::log(total) / std::log(total / w.ExcCount(1));
    const float s1 = w.ExcLevel(1);
    if (h1 != 0.0f && std::isfinite(r) && r > 0.0f) {
      const float s0 = s1 * std::pow(r, 1.0f / h1);
      const float q1 = w.ExcCount(1) / total;
      const float rho = std::log(-std::log(q1)) / std::log(std::log(total));
      // Q and H are the scale and shape of the Weibull curve in terms of stress range (twice the
      // level) that passes through level 1 at probability q1 and through s0 at 1/total. Both
      // points give an expression for the shape, and equating them yields log q.
      const float q = std::exp((rho * std::log(2.0f * s0) - std::log(2.0f * s1)) / (rho - 1.0f));
      const float h = std::log(-std::log(q1)) / (std::log(2.0f * s1) - std::log(q));
      const float top = s1 * std::pow(r, 1.0f / h);
      // A result that is not finite leaves level 0 as the copy of level 1 with a count of 0.
      if (std::isfinite(top)) {
        w.ExcLevel(0) = top;
        w.ExcCount(0) = 1.0f;
      }
    }
  }

  // Damage per sea state.
  if (dumpFlag(4) && dmp) {
    put(du, "");
    put(du, " Damage per seastate");
    put(du, " " + std::string(19, '-'));
    positionLine(du, pt, idx, layout);
    // Written as a negated comparison so that a damage that is not a number also takes the
    // zero-damage line and never becomes the divisor of the fractions.
    if (!(D > theta)) {
      put(du, " " + layout.zeroDamage);
      put(du, "");
    } else if (e.oneStatistics) {
      put(du, std::string(" ") + " Sea" + "        Hs" + "         Tz" + "       Prob" + "     Damage" +
                  "   Fraction" + "     Cycles");
      int32_t k = 0;
      for (int32_t d = 1; d <= e.ndir; ++d)
        if (e.probability[d - 1] > 0.0f) ++k;
      const int32_t m = k > 0 ? e.nsea / k : 0;
      for (int32_t j = 1; j <= m; ++j) {
        float prob = 0.0f, dam = 0.0f, cyc = 0.0f;
        for (int32_t q = 0; q < k; ++q) {
          const int32_t s = j + q * m;
          prob += e.seaState(s).probability;
          dam += w.DamSea(s, idx);
          cyc += w.CycSea(s, idx);
        }
        // Height and period come from the first direction's block, since the repeated sea states
        // share them; only probability, damage and cycles are summed.
        const RunSeaState& ss = e.seaState(j);
        put(du, " " + I(4, j) + PE(10, 3, ss.hs) + PE(11, 3, e.spectrum(ss.spectrum).tz) + E(11, 3, prob) +
                    PE(11, 3, dam) + PE(11, 3, dam / D) + PE(11, 3, cyc));
      }
    } else {
      put(du, std::string(" ") + " Sea" + " Dir " + "        Hs" + "        Tz" + "    Angle" + "      Prob" +
                  "    Damage" + "  Fraction" + "    Cycles");
      for (int32_t s = 1; s <= e.nsea; ++s) {
        const RunSeaState& ss = e.seaState(s);
        const int32_t d = ss.direction;
        if (e.probability[d - 1] == 0.0f) continue;
        put(du, " " + I(4, s) + I(4, d) + PE(10, 3, ss.hs) + PE(10, 3, e.spectrum(ss.spectrum).tz) +
                    F(10, 2, e.angle[d - 1] * kDegrees) + E(10, 3, ss.probability) + PE(10, 3, w.DamSea(s, idx)) +
                    PE(10, 3, w.DamSea(s, idx) / D) + PE(10, 3, w.CycSea(s, idx)));
      }
    }
  }

  // Damage per direction.
  if (dumpFlag(6) && dmp) {
    put(du, "");
    put(du, " Damage per direction");
    put(du, " " + std::string(20, '-'));
    positionLine(du, pt, idx, layout);
    if (D > theta) {
      put(du, std::string(" ") + "  Dir       Angle        Prob      Damage  " + "  Fraction      Cycles");
      for (int32_t k = 1; k <= e.ndir; ++k) {
        const int32_t slot = e.usedNumber[k - 1];
        // All directions are listed here, also those without a slot in the damage arrays, which
        // show zero damage and cycles.
        const float dam = slot >= 1 ? w.DamDir(slot, idx) : 0.0f;
        const float cyc = slot >= 1 ? w.CycDir(slot, idx) : 0.0f;
        put(du, " " + I(5, k) + F(12, 3, e.angle[k - 1] * kDegrees) + E(12, 3, e.probability[k - 1]) +
                    PE(12, 3, dam) + PE(12, 3, dam / D) + PE(12, 3, cyc));
      }
    } else {
      put(du, " " + layout.zeroDamage);
    }
  }

  const std::string lead = rowLead(pt, idx);
  // This text stands where the direction rows have their angle, so it is 8 characters wide for a
  // hotspot and 9 for an element.
  const std::string all = pt.hotspot ? X(2) + "   All" : X(3) + "   All";
  // Stress ranges.
  if (dumpFlag(11) && pex) {
    put(pu, "");
    put(pu, std::string(" ") + (pt.hotspot ? "Hotspot " : "Element ") + X(4) + " Pos" + X(2) + layout.rangeHeading +
                X(3) + "Stress range       Exceedence");
    int32_t previous = 0;
    for (int32_t s = 1; s <= e.nsea; ++s) {
      const int32_t d = e.seaState(s).direction;
      // One table per direction, written at the first sea state of each block. This relies on the
      // sea states being ordered by direction: for directions 1, 1, 2, 2 the tables come at sea
      // states 1 and 3.
      if (s > 1 && d == previous) continue;
      previous = d;
      const int32_t slot = e.usedNumber[d - 1];
      const float deg = e.angle[d - 1] * kDegrees;
      for (int32_t i = layout.firstLevel; i <= n; ++i) {
        const float acc = slot >= 1 ? w.ExcCountDir(i, slot) : 0.0f;
        // The levels are stress amplitudes, so they are doubled to be shown as ranges.
        put(pu, lead + (pt.hotspot ? F(8, 2, deg) : F(9, 2, deg)) + I(6, i) + PE(17, 8, 2.0f * w.ExcLevel(i)) +
                    PE(17, 8, acc));
      }
    }
    put(pu, X(55) + "Accumulated");
    put(pu, X(37) + "Stress range" + X(7) + "exceedence");
    for (int32_t i = layout.firstLevel; i <= n; ++i)
      put(pu, lead + all + I(6, i) + PE(17, 8, 2.0f * w.ExcLevel(i)) + PE(17, 8, w.ExcCount(i)));
  }

  // Probabilities of exceedance, and the Weibull fits with them.
  const bool probabilities = dumpFlag(1) && pex;
  if (probabilities) {
    // A design life of practically zero gives 0 cycles per year instead of a division by zero. 1E8
    // cycles in 20 years give 5E6.
    const float perYear = life < 1e-6f ? 0.0f : total / life;
    put(pu, X(56) + "Exceedence");
    put(pu, " " + X(6) + X(2) + X(2) + X(26) + "Stress range" + X(6) + "probability");
    for (int32_t i = layout.firstLevel; i <= n; ++i) {
      const float p = total < 1e-6f ? 0.0f : w.ExcCount(i) / total;
      w.ExcValue(i) = p;
      put(pu, lead + all + I(6, i) + PE(17, 8, 2.0f * w.ExcLevel(i)) + PE(17, 8, p));
    }
    put(pu, X(22) + "Exceedence" + X(23) + "Accumulated");
    put(pu, X(21) + "probability" + X(5) + "Stress range" + X(6) + "exceedences");
    for (int32_t j = 0; j < 8; ++j) {
      // The eight fixed probabilities run from 1E-8 to 1E-1 in steps of ten, whatever levels the
      // user chose. For each of them KDLVLI supplies the stress range and the number of
      // exceedances.
      const float q = static_cast<float>(std::pow(10.0, j - 8));
      int32_t lo = 0, hi = 0;
      float range = 0.0f, nexp = 0.0f;
      KDLVLI(n, q, total, lo, hi, range, nexp);
      const std::string head = pt.hotspot ? " " + A(12, pt.name) + hotLabel(pt.hotPosition)
                                          : " " + A(12, pt.name) + I(4, positionId(pt, idx));
      put(pu, head + PE(15, 6, q) + PE(17, 8, range) + PE(17, 8, nexp));
    }
    put(pu, X(43) + "Damage" + X(6) + "Cycles/year");
    if (pt.hotspot) {
      put(pu, lead + X(14) + E(17, 8, D) + E(17, 8, perYear));
      put(pu, "");
    } else {
      put(pu, lead + X(15) + PE(17, 8, D) + PE(17, 8, perYear));
    }
  }
  if (dumpFlag(10) && pex && (probabilities || layout.weibullAlone)) {
    if (runState().intAt(kPosWeibullOption) >= 1 || runEnvironment().weibullFit) {
      put(pu, std::string(" Weibull parameters. Least square fit of range ") + "levels. WavDir=All:");
      put(pu, X(44) + "Scale" + X(12) + "Shape");
      put(pu, X(32) + PE(17, 8, w.WeibullPar(1, idx)) + F(17, 8, w.WeibullPar(2, idx)));
    }
    put(pu, std::string(" Weibull parameters. Fitting two and two range ") + "levels. WavDir=All:");
    put(pu, X(20) + "Fit levels" + X(14) + "Scale" + X(12) + "Shape");
    // Neighbouring levels are fitted in pairs, stopping before level N because its stress is zero
    // and has no logarithm for the fit. With N = 5 the pairs are 1-2, 2-3 and 3-4; with N = 2 or
    // less there are none.
    for (int32_t i = 1; i <= n - 2; ++i) {
      float scale = 0.0f, shape = 0.0f;
      KDPRBI(i, i + 1, total, scale, shape);
      std::string next = std::to_string(i + 1);
      next.resize(std::max<std::size_t>(4, next.size()), ' ');
      put(pu, X(19) + I(5, i) + " - " + next.substr(0, 4) + X(1) + PE(17, 8, scale) + F(17, 8, shape));
    }
  }

  // Damage per position.
  if (dumpFlag(5) && dmp) {
    put(du, "");
    put(du, " Damage per position");
    put(du, " " + std::string(19, '-'));
    // The fields are narrower here than in positionLine: a hotspot name is cut to its first 8
    // characters.
    if (pt.hotspot)
      put(du, " Hotspot: " + A(8, pt.name) + X(2) + "Position: " + hotLabel(pt.hotPosition) + X(2) + "Element: " +
                  I(6, pt.element));
    else
      put(du, " Element: " + I(8, pt.element) + "  Position: " + I(2, positionId(pt, idx)));
    put(du, "");
    put(du, X(7) + "Damage" + "       Cycles");
    put(du, PE(13, 5, D) + PE(13, 5, w.CycTotal(idx)));
  }
}

void KDDMPL(std::string_view kind, int32_t eltype, int32_t& status) {
  status = 0;
  KeepDirectory keep;
  enterDirectory(2);
  DumpDefinition& d = dumpDefinition();
  const std::string run = respdata::fit(trimmedName(currentRun().name), 8);
  // Without a file to write the call ends here with status 0 after telling the user how to turn
  // options on; no file is opened and the remembered run is unchanged.
  if (!dumpFlag(1) && !dumpFlag(11) && !dumpFlag(12)) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    base::MSGPUT("Dump Print of Fatigue Results for run");
    base::MSGATX(1, trimmedName(run) + ":");
    base::MSGPUT("No print options turned on. Use command");
    base::MSGATX(1, "DEFINE FATIGUE-RESULTS-DUMP");
    base::MSGUSE(1);
    return;
  }
  int32_t n = checkSettings().exceedanceLevels;
  if (n == 0) tabledb::DAGEIC("EXCEEDENCE LEVELS", n);
  // The level count is held to the upper bound of the level array, because the blocks write
  // entries 0..N there. A negative setting becomes 0.
  n = std::max(0, std::min(n, checkWorkArrays().ExcLevel.hi(0)));
  float life = 0.0f;
  tabledb::DAGERC("FATIGUE LIFE", life);
  const PointCheckState& s = pointCheckState();
  // Opened and headed at the first point of every run.
  if (s.checked <= 1 || run != d.rememberedRun) {
    openDumpFiles(kind, run, dumpTimeStamp(), status);
    if (status != 0) return;
  }
  // Reached only when the files are open, so after a failed open under a new run name the next
  // point tries again.
  d.rememberedRun = run;
  DumpPoint pt;
  pt.hotspot = respdata::fit(kind, 8) == "HOTSPOTS";
  if (pt.hotspot) {
    static respdata::TableIds h("HOT", {"HOT.NME", "HOT.ELH", "HOT.ELI", "HOT.ELJ"});
    // The number serves both as label and as column index: 1, 2 and 3 choose ELH, ELI and ELJ
    // after the name in column 0. Held to 1..3, it cannot reach outside that list.
    pt.hotPosition = std::clamp(s.pointKind, 1, 3);
    if (h.resolve() && s.object > 0) {
      pt.name = respdata::get_text(h.tab(), s.object, h[0], 12);
      const std::string el = trimmedName(respdata::get_text(h.tab(), s.object, h[pt.hotPosition], 12));
      int32_t st = 0;
      pt.element = base::TXTOIN(el, st);
      // An element text that is not a number is shown as element 0; the point is still written.
      if (st != 0) pt.element = 0;
    }
    // A hotspot has a single result position in the work arrays, so the loop at the end runs once,
    // with index 1.
    pt.positions = {1};
  } else {
    pt.name = s.elementName;
    pt.element = s.pointId;
    const std::string side = runState().textAt(kTextCheckSide);
    int32_t surf = 0, nsp = 0, npnt = checkWorkArrays().npnt;
    int32_t list[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    KDETSP(kind, eltype, surf, side, nsp, npnt, list);
    // The count is limited to the ten entries of the list and to the positions the work arrays
    // hold, because the index of each entry is used to address those arrays.
    npnt = std::clamp(npnt, 1, std::min<int32_t>(10, checkWorkArrays().npnt));
    pt.positions.assign(list, list + npnt);
  }
  pt.name = respdata::fit(trimmedName(pt.name), 12);
  const DumpLayout layout = DumpLayout::duringCheck(life);
  if (dumpFlag(1) || dumpFlag(11)) writeExceedanceHeading(pt, n, layout);
  for (int32_t i = 1; i <= static_cast<int32_t>(pt.positions.size()); ++i)
    writePositionBlocks(pt, i, i == 1, n, layout);
}

void finishDump(bool saved, std::string_view runName) {
  DumpDefinition& d = dumpDefinition();
  // While a print on request is running the files belong to that print, so they are not closed
  // here and the request stays set.
  if (!d.requested || d.printActive) return;
  if (saved) {
    int32_t st = 0;
    if (dumpServices().printSaved) {
      dumpServices().printSaved(st);
    } else {
      base::MSGPUT("The dump print of a run with saved results is not available.");
      base::MSGUSE(1);
    }
  } else {
    closeDumpFiles();
    base::MSGPUT(" ");
    base::MSGUSE(0);
    base::MSGPUT("Dump print of fatigue results for run");
    base::MSGATX(1, trimmedName(runName));
    base::MSGATX(1, "completed");
    base::MSGUSE(0);
  }
  // The request is cleared in both branches, even when no print service is installed, so the next
  // run writes no dump print unless it is asked for again.
  d.requested = false;
}

}  // namespace run
