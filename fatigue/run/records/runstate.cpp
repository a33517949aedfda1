// Saving and restoring the run state in the run's RUN record.

#include <algorithm>
#include <vector>

#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

// The order matches the field names in runIds(), so r[kHot] picks RUN.HOT. A field added to one
// list must go at the same place in the other.
enum Field { kLrs, kIrs, kRrs, kTrs, kIrz, kNam, kChk, kHot };

// KDRESV resolves these ids after it has entered the directory, and leaves without touching a
// record when they don't resolve.
respdata::TableIds& runIds() {
  static respdata::TableIds ids("RUN", {"RUN.LRS", "RUN.IRS", "RUN.RRS", "RUN.TRS", "RUN.IRZ", "RUN.NAM",
                                        "RUN.CHK", "RUN.HOT"});
  return ids;
}

// The integer work image, kept from call to call.
std::vector<int32_t>& intImage() {
  // KDRESV sizes this to kIntRoom on first use. After a failed allocation it is cleared, so the
  // next call tries again.
  static std::vector<int32_t> image;
  return image;
}

// DSXJ gets a vector of its own because the caller's span is read-only. The length of the span
// serves as both room and count.
void put(int32_t tab, int32_t rec, int32_t fld, std::span<const int32_t> v) {
  std::vector<int32_t> copy(v.begin(), v.end());
  int32_t n = static_cast<int32_t>(copy.size());
  tabledb::DSXJ(tabledb::JPUT, tab, rec, fld, copy, n, n);
}

// The result holds as many values as the record reported, within 0..cap: with cap 4, a count of 2
// gives two values and a count of 9 gives four. Callers must therefore expect a short or empty
// vector.
std::vector<int32_t> getInts(int32_t tab, int32_t rec, int32_t fld, int32_t cap) {
  std::vector<int32_t> v(static_cast<std::size_t>(cap), 0);
  int32_t n = 0;
  tabledb::DSXJ(tabledb::JGET, tab, rec, fld, v, cap, n);
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, cap)));
  return v;
}

// Copies the run's point data into the state's integers and texts. It must run before KDRESV
// copies s.ints to the image, or the record would keep the previous description.
void storePointDescription(RunState& s, const CurrentRun& c, int32_t points) {
  s.intAt(kPosPoints) = points;
  s.intAt(kPosConstant) = 418;
  for (int32_t i = 0; i < 64; ++i) s.intAt(kPosTypes + i) = c.typeData[static_cast<std::size_t>(i)];
  for (int32_t i = 0; i < 10; ++i) s.intAt(kPosTypeCounts + i) = c.typeCounts[static_cast<std::size_t>(i)];
  s.intAt(kPosRunRecord) = c.record;
  for (int32_t i = 0; i < 10; ++i) {
    std::string& t = s.textAt(7 + i);
    t.resize(kTextWidth, ' ');
    std::string p = c.pointTexts[static_cast<std::size_t>(i)];
    // Padding to 20 makes a short text wipe what a longer one left there: "A12" goes in with 17
    // blanks behind it. Columns past 20 keep their contents.
    p.resize(20, ' ');
    t.replace(0, 20, p);
  }
}

}  // namespace

// Moves the run state to or from one RUN record. A mode other than the four spellings tested
// below, a missing record or an unresolved table leaves status 0 and does nothing to the saved
// state. Both working paths set c.stateRecord as their last step, so it names the record last put
// or restored.
void KDRESV(std::string_view mode, int32_t record, int32_t& status) {
  status = 0;
  RunState& s = runState();
  CurrentRun& c = currentRun();
  std::vector<std::string> textImage(kTextRoom, std::string(kTextWidth, ' '));
  // Must be made before enterDirectory: its destructor brings the caller's directory back on each
  // return below.
  KeepDirectory keep;
  if (!enterDirectory(2)) return;
  respdata::TableIds& r = runIds();
  if (!r.resolve()) return;
  tabledb::DSNREC(r.tab(), c.runCount);
  if (c.runCount <= 0) return;

  std::vector<int32_t>& image = intImage();
  if (image.size() != static_cast<std::size_t>(kIntRoom)) {
    if (!platform::sys::try_resize(image, static_cast<std::size_t>(kIntRoom), "KDRESV")) {
      image.clear();
      base::MSGPUT("/KDRESV/ ERROR IN MEMORY ALLOCATION");
      base::MSGPUT(" ");
      base::MSGUSE(2);
      status = -6;
      return;
    }
  }
  const bool doPut = mode == "PUT" || mode == "Put";
  const bool doGet = mode == "GET" || mode == "Get";
  // The test for a positive record comes first, so DSRECX is asked about positive addresses only.
  if ((!doPut && !doGet) || record <= 0 || !tabledb::DSRECX(record, r.tab())) return;
  const int32_t tab = r.tab();

  if (doPut) {
    // The image outlives the call, so values of an earlier put are cleared first.
    std::fill(image.begin(), image.end(), 0);
    int32_t points = c.elementCount;
    // The comparison includes the trailing blank, so checkKind must be padded to eight characters.
    // A hotspot run takes its point count from the record's RUN.HOT array instead of the element
    // count.
    if (c.checkKind == "HOTSPOT ") {
      c.hotspotPoints = respdata::dyn_count(tab, record, r[kHot]);
      points = c.hotspotPoints;
    }
    storePointDescription(s, c, points);
    storeVtfOptions(vtfOptions(), s);
    std::copy(s.ints.begin(), s.ints.end(), image.begin());
    put(tab, record, r[kIrs], std::span<const int32_t>(image.data(), kIntUsed));

    float life = 0;
    tabledb::DAGERC("FATIGUE LIFE", life);
    // Set before the reals are copied, so that the record gets the current life.
    s.realAt(kPosFatigueLife) = life;
    std::vector<float> reals(s.reals.begin(), s.reals.end());
    int32_t n = kRealUsed;
    tabledb::DSXS(tabledb::JPUT, tab, record, r[kRrs], reals, n, n);

    s.setLogical(kLogSaveResults, c.saveResults);
    std::vector<int32_t> logs(kLogRoom, 1);
    // Logicals are stored inverted, 0 for true and 1 for false; the restore below relies on the
    // same coding.
    for (int32_t i = 0; i < kLogUsed; ++i) logs[static_cast<std::size_t>(i)] = s.logicals[static_cast<std::size_t>(i)] ? 0 : 1;
    put(tab, record, r[kLrs], std::span<const int32_t>(logs.data(), kLogUsed));

    for (int32_t i = 0; i < kTextUsed; ++i) {
      std::string t = s.texts[static_cast<std::size_t>(i)];
      t.resize(kTextWidth, ' ');
      textImage[static_cast<std::size_t>(i)] = t;
    }
    int32_t nt = kTextUsed, nchar = kTextWidth;
    tabledb::DSXT(tabledb::JPUT, tab, record, r[kTrs], std::span<std::string>(textImage.data(), kTextUsed),
                  kTextWidth, nt, nt, nchar);
    const int32_t irz[4] = {kIntUsed, kRealUsed, kLogUsed, kTextUsed};
    put(tab, record, r[kIrz], irz);
    s.used = {kIntUsed, kRealUsed, kLogUsed, kTextUsed};
    c.stateRecord = record;
    return;
  }

  // Restore.
  std::vector<int32_t> irz = getInts(tab, record, r[kIrz], 4);
  // A shorter stored field is filled with zeros, so the loop over four counts stays in range. The
  // counts go to s.used; they don't limit the reads that follow.
  irz.resize(4, 0);
  for (int32_t i = 0; i < 4; ++i) s.used[static_cast<std::size_t>(i)] = irz[static_cast<std::size_t>(i)];
  const std::vector<int32_t> ints = getInts(tab, record, r[kIrs], kIntRoom);
  s.ints.fill(0);
  std::copy_n(ints.begin(), std::min<std::size_t>(ints.size(), kIntUsed), s.ints.begin());

  std::vector<float> reals(kRealRoom, 0.0f);
  int32_t n = 0;
  tabledb::DSXS(tabledb::JGET, tab, record, r[kRrs], reals, kRealRoom, n);
  for (int32_t i = 0; i < kRealUsed; ++i) s.reals[static_cast<std::size_t>(i)] = reals[static_cast<std::size_t>(i)];

  // Starting from 1 makes logicals that the record lacks come out false: a stored {0, 1} restores
  // true, false, and false for the rest.
  std::vector<int32_t> logs(kLogRoom, 1);
  const std::vector<int32_t> got = getInts(tab, record, r[kLrs], kLogRoom);
  std::copy(got.begin(), got.end(), logs.begin());
  for (int32_t i = 0; i < kLogUsed; ++i) s.logicals[static_cast<std::size_t>(i)] = logs[static_cast<std::size_t>(i)] != 1;
  c.saveResults = s.logicalAt(kLogSaveResults);

  int32_t nt = 0, nchar = 0;
  tabledb::DSXT(tabledb::JGET, tab, record, r[kTrs], textImage, kTextWidth, kTextRoom, nt, nchar);
  for (int32_t i = 0; i < kTextUsed; ++i) {
    std::string t = textImage[static_cast<std::size_t>(i)];
    // Brings the text back to full width, whatever length the read left.
    t.resize(kTextWidth, ' ');
    s.texts[static_cast<std::size_t>(i)] = t;
  }
  c.stateRecord = record;
}

}  // namespace run
