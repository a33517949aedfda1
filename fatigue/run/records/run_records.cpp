// Run records: creation and reading of RUN records, deletion of a run.

#include <algorithm>
#include <vector>

#include "fatigue/run/records/records.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"

namespace run {

namespace {

// Positions in the name list of runIds, in the same order: r[kNam] is the id of RUN.NAM and
// r[kLrs] that of RUN.LRS. A new field has to go into both at the same place, or every later field
// is read and written under a wrong id.
enum Field {
  kNam, kTxt, kCod, kTyp, kLsn, kStr, kKey, kFcm, kWsp, kWbl, kDfl, kCrs, kFlv, kChk, kFcp, kFcs, kSpe,
  kIrs, kMem, kHot, kRes, kLrs
};

respdata::TableIds& runIds() {
  static respdata::TableIds ids("RUN", {"RUN.NAM", "RUN.TXT", "RUN.COD", "RUN.TYP", "RUN.LSN", "RUN.STR",
                                        "RUN.KEY", "RUN.FCM", "RUN.WSP", "RUN.WBL", "RUN.DFL", "RUN.CRS",
                                        "RUN.FLV", "RUN.CHK", "RUN.FCP", "RUN.FCS", "RUN.SPE", "RUN.IRS",
                                        "RUN.MEM", "RUN.HOT", "RUN.RES", "RUN.LRS"});
  return ids;
}

std::string fit(std::string_view t, std::size_t w) { return respdata::fit(t, w); }

// Rounded up by taking one off before the division: 5000 entries give 1 block, 5001 give 2, and 0
// gives none.
int32_t blocksFor(int32_t count) { return count > 0 ? (count - 1) / 5000 + 1 : 0; }

// A step backwards from no record lands on the last one; an empty table gives -1, the value that
// CurrentRun uses for no run.
int32_t lastRecord(int32_t tab) {
  int32_t rec = tabledb::JNOADR;
  tabledb::DSADAD(tab, tabledb::JALLPV, rec);
  return rec > 0 ? rec : -1;
}

void notify() {
  if (runServices().currentRunChanged) runServices().currentRunChanged();
}

// The run's ENV record in directory 1 is deleted with the run.
void deleteEnvironment(std::string_view name) {
  KeepDirectory keep;
  if (!enterDirectory(1)) return;
  static respdata::TableIds env("ENV", {"ENV.NAM"});
  if (!env.resolve()) return;
  for (;;) {
    // The search is repeated until the name is not found, so several ENV records of one name all
    // go. The loop ends only because each pass deletes the record it found.
    const int32_t rec = respdata::find_named(env.tab(), env[0], rightJustified(name), 8);
    if (rec <= 0) break;
    // Its arrays' pages freed without being written one by one.
    const std::pair<int32_t, int32_t> one[1] = {{env.tab(), rec}};
    tabledb::delete_records(one);
  }
}

}  // namespace

int32_t findRun(std::string_view name) {
  KeepDirectory keep;
  if (!enterDirectory(2)) return -1;
  respdata::TableIds& r = runIds();
  if (!r.resolve()) return -1;
  const int32_t rec = respdata::find_named(r.tab(), r[kNam], rightJustified(name), 8);
  return rec > 0 ? rec : -1;
}

// Both modes make the run current and tell the shell. PUT also takes values from the current-run
// block and the run state (check kind, check side, Weibull option, exponents), so these must be
// set before the call. On status 1 the current run is untouched; at most DEF.name has been
// right-justified.
void KDRUNR(std::string_view mode, RunDefinition& def, int32_t& status) {
  status = 0;
  CurrentRun& c = currentRun();
  RunState& s = runState();
  KeepDirectory keep;
  if (!enterDirectory(2)) {
    status = 1;
    return;
  }
  respdata::TableIds& r = runIds();
  if (!r.resolve()) {
    status = 1;
    return;
  }
  const int32_t tab = r.tab();
  def.name = rightJustified(def.name);

  if (mode == "PUT") {
    // Room for the integer image RUN.IRS is given as the record is created: one more than the
    // integers in use, but at least 451. With the usual 440 in use that is max(451, 441) = 451.
    const int32_t sizes[1] = {std::max(451, s.used[0] + 1)};
    const int32_t fields[1] = {r[kIrs]};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 1, sizes, fields, rec, ierr);
    if (ierr != 0 || rec <= 0) {
      status = 1;
      return;
    }
    c.record = rec;
    c.name = def.name;
    tabledb::DSNREC(tab, c.runCount);
    respdata::put_text(tab, rec, r[kNam], def.name, 8);
    respdata::put_text(tab, rec, r[kTxt], def.text, 72);
    respdata::put_text(tab, rec, r[kCod], def.code, 16);
    respdata::put_text(tab, rec, r[kTyp], def.type, 16);
    respdata::put_text(tab, rec, r[kLsn], def.setName, 16);
    respdata::put_real(tab, rec, r[kStr], def.threshold);
    respdata::put_int(tab, rec, r[kKey], runServices().sessionIndex ? runServices().sessionIndex() : 0);
    respdata::put_text(tab, rec, r[kFcm], def.method, 20);
    // Four of the five spectrum names are stored; the reading mode below sets the fifth to blanks.
    const std::vector<std::string> wsp(def.spectra.begin(), def.spectra.begin() + 4);
    respdata::put_texts(tab, rec, r[kWsp], wsp, 20);
    respdata::put_int(tab, rec, r[kWbl], s.intAt(kPosWeibullOption));
    respdata::put_real(tab, rec, r[kDfl], def.fatigueLife);
    respdata::put_text(tab, rec, r[kCrs], def.coordinates, 72);
    respdata::put_real(tab, rec, r[kFlv], def.damageCriterion);
    respdata::put_text(tab, rec, r[kChk], c.checkKind, 8);
    // The 12 characters of DEF.points are cut to the 8 of the field; reading pads them to 12
    // again.
    respdata::put_text(tab, rec, r[kFcp], fit(def.points, 8), 8);
    respdata::put_text(tab, rec, r[kFcs], fit(s.textAt(kTextCheckSide), 8), 8);
    // All five exponent positions are written whatever the count is; with a count of 0 the field
    // is left alone.
    if (s.intAt(kPosExponentCount) > 0) {
      std::vector<int32_t> spe(5, 0);
      for (int32_t i = 0; i < 5; ++i) spe[static_cast<std::size_t>(i)] = s.intAt(kPosExponents + i);
      respdata::put_ints(tab, rec, r[kSpe], spe);
    }
    // The shell hears of the new run here, before its element types and counts are set below.
    notify();
    // Count the run's elements and note their types.
    std::vector<ElementTypeCount> types;
    // Starting from 1 makes a hook that is not installed count as a failure, which leaves the run
    // with no types, no elements and no blocks.
    int32_t st = 1;
    if (runServices().countElements) runServices().countElements(rec, types, st);
    c.typeData.fill(0);
    c.typeCounts.fill(0);
    c.elementCount = 0;
    if (st == 0) {
      // typeCounts has room for ten types, so further ones are not described, though the total
      // below still includes them. Type 3 with 300 elements and type 5 with 50 give typeData 2, 3,
      // 5, typeCounts 300, 50 and elementCount 350.
      const std::size_t n = std::min<std::size_t>(types.size(), 10);
      c.typeData[0] = static_cast<int32_t>(n);
      for (std::size_t i = 0; i < n; ++i) {
        c.typeData[i + 1] = types[i].type;
        c.typeCounts[i] = types[i].count;
      }
      for (const ElementTypeCount& t : types) c.elementCount += t.count;
    }
    c.blocks = blocksFor(c.elementCount);
    int32_t rs = 0;
    KDRESV("PUT", rec, rs);
    return;
  }

  // Read.
  const int32_t rec = respdata::find_named(tab, r[kNam], def.name, 8);
  if (rec <= 0) {
    status = 1;
    return;
  }
  c.record = rec;
  c.name = def.name;
  def.text = respdata::get_text(tab, rec, r[kTxt], 72);
  def.code = respdata::get_text(tab, rec, r[kCod], 16);
  def.type = respdata::get_text(tab, rec, r[kTyp], 16);
  def.setName = respdata::get_text(tab, rec, r[kLsn], 16);
  def.threshold = respdata::get_real(tab, rec, r[kStr]);
  def.method = respdata::get_text(tab, rec, r[kFcm], 20);
  const std::vector<std::string> wsp = respdata::get_texts(tab, rec, r[kWsp], 4, 20);
  for (std::size_t i = 0; i < 4 && i < wsp.size(); ++i) def.spectra[i] = fit(wsp[i], 20);
  def.spectra[4] = std::string(20, ' ');
  // This option and the check side below go to the run state, as DEF has no member for them. They
  // are set before the state is copied to SAVED, so they outlast its restoring.
  s.intAt(kPosWeibullOption) = respdata::get_int(tab, rec, r[kWbl]);
  def.fatigueLife = respdata::get_real(tab, rec, r[kDfl]);
  def.coordinates = respdata::get_text(tab, rec, r[kCrs], 72);
  def.damageCriterion = respdata::get_real(tab, rec, r[kFlv]);
  def.key = respdata::get_int(tab, rec, r[kKey]);
  c.checkKind = respdata::get_text(tab, rec, r[kChk], 8);
  // Any kind other than "HOTSPOT " counts as an element check; the trailing blank belongs to the
  // comparison.
  c.elementCheck = c.checkKind != "HOTSPOT ";
  def.points = fit(respdata::get_text(tab, rec, r[kFcp], 8), 12);
  s.textAt(kTextCheckSide) = fit(respdata::get_text(tab, rec, r[kFcs], 8), kTextWidth);

  // The point description from the saved images.
  RunState saved = s;
  // Noted first, because KDRESV changes stateRecord when it reads a run whole.
  const int32_t heldRecord = c.stateRecord;
  int32_t rs = 0;
  // This overwrites the run state with the stored images, which is why a copy was taken above.
  KDRESV("GET", rec, rs);
  // Only the point description is taken over: the blocks hold this run's
  // own state only when they held it before.
  c.stateRecord = heldRecord == rec ? rec : -1;
  // The description has to be copied out now, before SAVED goes back over the same positions.
  for (int32_t i = 0; i < 64; ++i) c.typeData[static_cast<std::size_t>(i)] = s.intAt(kPosTypes + i);
  for (int32_t i = 0; i < 10; ++i) c.typeCounts[static_cast<std::size_t>(i)] = s.intAt(kPosTypeCounts + i);
  for (int32_t i = 0; i < 10; ++i) c.pointTexts[static_cast<std::size_t>(i)] = fit(s.textAt(7 + i), 20);
  // The state from before the call returns, and then only the type data and type counts of the run
  // just read are laid over it. The point texts stay in the current-run block alone.
  s = saved;
  for (int32_t i = 0; i < 64; ++i) s.intAt(kPosTypes + i) = c.typeData[static_cast<std::size_t>(i)];
  for (int32_t i = 0; i < 10; ++i) s.intAt(kPosTypeCounts + i) = c.typeCounts[static_cast<std::size_t>(i)];

  // Stress-range exponents in use: the leading positive ones.
  if (s.logicalAt(kLogExponentSwitch)) {
    int32_t n = 0;
    // The clamp keeps the search within the five exponent positions, whatever count the state
    // holds.
    const int32_t held = std::clamp(s.intAt(kPosExponentCount), 0, 5);
    while (n < held && s.intAt(kPosExponents + n) > 0) ++n;
    // Exponents 3, 4, 0, 5 with a count of 4 give 2, since the search stops at the first one that
    // is not positive. With none left the switch goes off as well.
    s.intAt(kPosExponentCount) = n;
    s.setLogical(kLogExponentsInUse, n >= 1);
    if (n == 0) s.setLogical(kLogExponentSwitch, false);
  }
  c.elementCount = respdata::dyn_count(tab, rec, r[kMem]);
  c.blocks = blocksFor(c.elementCount);
  if (c.checkKind == "HOTSPOT ") {
    // For a hotspot run the blocks follow the length of RUN.HOT and replace the figure just taken
    // from RUN.MEM.
    c.hotspotPoints = respdata::dyn_count(tab, rec, r[kHot]);
    c.blocks = blocksFor(c.hotspotPoints);
  }
  notify();
}

// The dependent data goes first and the RUN record last, because the record tells where the usage
// rows are and whether long-term results were saved. An unknown name, or a run whose type is not
// FATIGUE, returns with status 0, nothing deleted and the shell not told.
void KDDRUN(std::string_view name, int32_t& status) {
  status = 0;
  CurrentRun& c = currentRun();
  {
    KeepDirectory keep;
    enterDirectory(2);
    respdata::FCNSUP(status);
    if (status != 0) return;
    respdata::TableIds& r = runIds();
    if (!r.resolve()) return;
    const int32_t tab = r.tab();
    const std::string key = rightJustified(name);
    const int32_t rec = respdata::find_named(tab, r[kNam], key, 8);
    if (rec <= 0) return;
    if (respdata::get_text(tab, rec, r[kTyp], 16) != fit("FATIGUE", 16)) return;

    // Usage-factor records of the run, from the last position to the first.
    // They are in the run's usage directory (directory 2 for a run of an
    // older layout).
    static respdata::TableIds use("USE", {"USE.INT", "USE.RUN"});
    if (use.resolve()) {
      // The directory comes from the run's own record, so this must happen while that record still
      // exists.
      const respdata::TableIn t = usageTable(rec, use.tab());
      const int32_t nuse = respdata::record_count(t);
      if (nuse > 0) {
        // record_at below takes positions in the order of USE.INT, so the table is sorted on that
        // key first.
        respdata::sort_key(t, use[0], tabledb::JSTON);
        std::vector<std::pair<int32_t, int32_t>> doomed;
        for (int32_t pos = nuse; pos >= 1; --pos) {
          const int32_t urec = respdata::record_at(t, use[0], pos);
          if (urec > 0 && respdata::get_int(t, urec, use[1]) == rec) doomed.emplace_back(t.tab, urec);
        }
        // In one deletion: the rows' arrays free their pages without writing
        // them, the rows go with their keys.
        KeepDirectory inUsage;
        // The rows may lie outside directory 2, and their table and record numbers are deleted in
        // the current directory, so theirs is entered for this step. INUSAGE then leads back to
        // directory 2 for the steps that follow.
        if (enterDirectory(t.dir)) tabledb::delete_records(doomed);
      }
    }
    // Long-term results when the run saved its results (logical 10, 0 for true).
    const std::vector<int32_t> lrs = respdata::get_ints(tab, rec, r[kLrs], 100);
    // Logical 10 is lrs[9], so an image with fewer than ten entries deletes no long-term results.
    if (lrs.size() >= 10 && lrs[9] != 1 && runServices().deleteLongTerm) {
      int32_t st = 0;
      runServices().deleteLongTerm(rec, st);
    }
    // The element set named after the run.
    // The run's record with its set, their arrays freed at once.
    std::vector<std::pair<int32_t, int32_t>> records{{tab, rec}};
    static respdata::TableIds set("SET", {"SET.NAM"});
    if (set.resolve()) {
      // A run without such a set is deleted all the same, with its RUN record alone in the list.
      const int32_t srec = respdata::find_named(set.tab(), set[0], key, 8);
      if (srec > 0) records.emplace_back(set.tab(), srec);
    }
    tabledb::delete_records(records);
    // The run blocks must not pass for the state of a record that is gone.
    if (rec == c.stateRecord) c.stateRecord = -1;
    int32_t nrun = 0;
    tabledb::DSNREC(tab, nrun);
    c.runCount = nrun;
    if (nrun == 0) {
      c.name = std::string(8, ' ');
      c.record = -1;
    } else if (rec == c.record || c.name == key) {
      // When the deleted run was the current one, the last remaining run takes its place; deleting
      // another run leaves the current one as it is. Only number and name are set here.
      c.record = lastRecord(tab);
      c.name = rightJustified(respdata::get_text(tab, c.record, r[kNam], 8));
    }
  }
  // The block above has ended, so the caller's directory is current again; deleteEnvironment
  // enters directory 1 by itself and also returns. The shell is told last, when everything is
  // gone.
  deleteEnvironment(name);
  notify();
}

}  // namespace run
