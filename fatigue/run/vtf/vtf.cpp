/*
 * Packs the VTF options into fixed positions of the run state's integer, real, logical and text
 * images, and unpacks them again when a saved run is read. Both directions rely on the same base
 * positions and offsets, so a change on one side must be made on the other or saved runs are
 * misread. Texts share blank-padded entries, cut and filled by the small helpers. The options and
 * the run hooks each live in one function-local object that all callers share.
 */
#include "fatigue/run/vtf/vtf.h"

#include <algorithm>

#include "fatigue/run/records/records.h"

namespace run {

VtfOptions& vtfOptions() {
  static VtfOptions o;
  return o;
}

namespace {

// Positions count from 1, so direct reads of the vectors subtract one.
constexpr int32_t kIntAt = 421, kRealAt = 30, kLogAt = 95, kTextAt = 80;
constexpr int32_t kMarker = 1;

// TEXT blank-padded to WIDTH at OFFSET of ENTRY.
void putText(std::string& entry, std::size_t offset, std::string_view text, std::size_t width) {
  // The entry is brought to full width first, so the replacement offset exists even in an empty
  // string. Longer text is cut to its slot and cannot run into the next one.
  entry.resize(kTextWidth, ' ');
  std::string t(text.substr(0, std::min(width, text.size())));
  t.resize(width, ' ');
  entry.replace(offset, width, t);
}
std::string getText(const std::string& entry, std::size_t offset, std::size_t width) {
  // Works on a padded copy, so a short entry reads as blanks and the stored state is unchanged.
  std::string e = entry;
  e.resize(kTextWidth, ' ');
  return e.substr(offset, width);
}
std::string trimmedRight(std::string t) {
  // For an all-blank string find_last_not_of returns npos, and npos + 1 wraps to 0, so everything
  // is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

}  // namespace

void storeVtfOptions(const VtfOptions& o, RunState& s) {
  // The order fixes each value's offset from position 421. The two list sizes are capped at the 10
  // and 11 slots available.
  const int32_t ints[11] = {kMarker,
                            o.resultKind,
                            o.directionNumber,
                            o.listDirection,
                            o.frequencyNumber,
                            o.seaState,
                            o.componentPosition,
                            o.longTermDirection,
                            static_cast<int32_t>(std::min<std::size_t>(o.components.size(), 10)),
                            static_cast<int32_t>(std::min<std::size_t>(o.parameters.size(), 11)),
                            o.progressTotal};
  for (int32_t i = 0; i < 11; ++i) s.intAt(kIntAt + i) = ints[i];
  const float reals[5] = {o.lifeLimit, o.directionAngle, o.frequency, o.probabilityExponent, o.returnPeriod};
  for (int32_t i = 0; i < 5; ++i) s.realAt(kRealAt + i) = reals[i];
  const bool logs[11] = {o.output,      o.elementResults, o.pointResults, o.accumulated,
                         o.partDamage,  o.perDirection,   o.perSeaState,  o.longTerm,
                         o.newFile,     o.writeDuringNextRun, o.exponentMode};
  for (int32_t i = 0; i < 11; ++i) s.setLogical(kLogAt + i, logs[i]);
  s.textAt(kTextAt) = o.fileName;
  s.textAt(kTextAt).resize(kTextWidth, ' ');
  std::string& comps = s.textAt(kTextAt + 1);
  comps.assign(kTextWidth, ' ');
  for (std::size_t i = 0; i < o.components.size() && i < 10; ++i) putText(comps, 3 * i, o.components[i], 3);
  std::string& misc = s.textAt(kTextAt + 2);
  misc.assign(kTextWidth, ' ');
  putText(misc, 0, o.component, 3);
  putText(misc, 3, o.directionLabel, 8);
  putText(misc, 11, o.runPrinted, 13);
  putText(misc, 24, o.runCheckType, 8);
  putText(misc, 32, o.progressPhase, 3);
  // Blanks all four entries first, so names from an earlier, longer list do not remain.
  for (int32_t e = 0; e < 4; ++e) s.textAt(kTextAt + 3 + e).assign(kTextWidth, ' ');
  // Three names of 20 characters share an entry: index 7 goes to entry 83 + 2 = 85 at offset 20.
  for (std::size_t i = 0; i < o.parameters.size() && i < 11; ++i)
    putText(s.textAt(kTextAt + 3 + static_cast<int32_t>(i / 3)), 20 * (i % 3), o.parameters[i], 20);
}

bool restoreVtfOptions(const RunState& s, VtfOptions& o) {
  struct {
    const RunState& s;
    int32_t intAt(int32_t p) const { return s.ints[static_cast<std::size_t>(p - 1)]; }
    float realAt(int32_t p) const { return s.reals[static_cast<std::size_t>(p - 1)]; }
    bool logicalAt(int32_t p) const { return s.logicalAt(p); }
    const std::string& textAt(int32_t p) const { return s.texts[static_cast<std::size_t>(p - 1)]; }
  } const v{s};
  // Checked before any assignment, which keeps the options untouched when there is nothing to
  // restore.
  if (v.intAt(kIntAt) != kMarker) return false;
  o.resultKind = v.intAt(kIntAt + 1);
  o.directionNumber = v.intAt(kIntAt + 2);
  o.listDirection = v.intAt(kIntAt + 3);
  o.frequencyNumber = v.intAt(kIntAt + 4);
  o.seaState = v.intAt(kIntAt + 5);
  o.componentPosition = v.intAt(kIntAt + 6);
  o.longTermDirection = v.intAt(kIntAt + 7);
  // Keeps the loops below inside the stored slots whatever the counts read as.
  const int32_t ncomp = std::clamp(v.intAt(kIntAt + 8), 0, 10), npar = std::clamp(v.intAt(kIntAt + 9), 0, 11);
  o.progressTotal = v.intAt(kIntAt + 10);
  o.lifeLimit = v.realAt(kRealAt), o.directionAngle = v.realAt(kRealAt + 1), o.frequency = v.realAt(kRealAt + 2);
  o.probabilityExponent = v.realAt(kRealAt + 3), o.returnPeriod = v.realAt(kRealAt + 4);
  bool* logs[9] = {&o.output,     &o.elementResults, &o.pointResults, &o.accumulated, &o.partDamage,
                   &o.perDirection, &o.perSeaState,  &o.longTerm,     &o.newFile};
  for (int32_t i = 0; i < 9; ++i) *logs[i] = v.logicalAt(kLogAt + i);
  // Read on its own because offset 9 holds the write-during-next-run switch, which is not
  // restored.
  o.exponentMode = v.logicalAt(kLogAt + 10);
  o.fileName = v.textAt(kTextAt);
  o.fileName.resize(kTextWidth, ' ');
  o.components.clear();
  for (int32_t i = 0; i < ncomp; ++i) o.components.push_back(trimmedRight(getText(v.textAt(kTextAt + 1), 3 * i, 3)));
  const std::string& misc = v.textAt(kTextAt + 2);
  o.component = trimmedRight(getText(misc, 0, 3));
  o.directionLabel = trimmedRight(getText(misc, 3, 8));
  // These three keep their padding, unlike the trimmed names above.
  o.runPrinted = getText(misc, 11, 13);
  o.runCheckType = getText(misc, 24, 8);
  o.progressPhase = getText(misc, 32, 3);
  o.parameters.clear();
  for (int32_t i = 0; i < npar; ++i)
    o.parameters.push_back(trimmedRight(getText(v.textAt(kTextAt + 3 + i / 3), 20 * (i % 3), 20)));
  return true;
}

// Entries start as empty std::function objects, which throw when called, so a caller tests an
// entry first.
VtfRunHooks& vtfRunHooks() {
  static VtfRunHooks h;
  return h;
}

}  // namespace run
