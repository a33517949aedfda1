// The run driver: one fatigue run after the run command accepted it.

#include <array>

#include "fatigue/run/command/command.h"
#include "fatigue/run/check/check.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

// Holds the point checks that are plugged in from outside. KDRUND picks the hotspot or the element
// function from here and refuses the run when the one it needs is empty. The local static is built
// on the first call, so it may be filled at any time before a run.
PointChecks& pointChecks() {
  static PointChecks p;
  return p;
}

namespace {

struct Family {
  const char* code;
  const char* name;
};
// The table order, not the order of the combinations, decides which spectra slot a family takes.
// Each code is compared with the first four characters of a combination name.
constexpr Family kFamilies[] = {{"PDPM", "Pierson Moskowitz"}, {"PDJO", "Jonswap"}, {"PDGM", "General Gamma"},
                                {"PDIS", "ISSC"}, {"PDOH", "Ochi Hubble"}};

// An unlisted type number gets a blank label, so its element count is still printed.
const char* typeLabel(int32_t type) {
  switch (type) {
    case 20: return "20-nodes solid brick, IHEX20..............: ";
    case 21: return "8-nodes solid brick, LHEX21...............: ";
    case 24: return "4-nodes qudarilateral thin shell, FQUS24..: ";
    case 25: return "3-nodes triangular thin shell, FTRS25.....: ";
    case 26: return "6-nodes triangular thick shell, SCTS26....: ";
    case 28: return "8-nodes qudarilateral thick shell, SCQS28.: ";
    case 30: return "15-nodes solid triangular prism, IPRI30...: ";
    case 31: return "10-nodes solid tetrahedron, ITET31........: ";
    case 32: return "6-nodes solid triangular prism, TPRI32....: ";
    case 33: return "4-nodes solid tetrahedron, ITETR33........: ";
    default: return "                                           ";
  }
}

std::string text(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

// Counts HOT records and the active ones; false when the table is missing.
bool countHotspots(int32_t& all, int32_t& active) {
  // Zeroed before the table is looked up, so a missing table reads as no hotspots. KDRUND relies
  // on this: it tests the counts and not the return value.
  all = active = 0;
  KeepDirectory keep;
  enterDirectory(2);
  static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.STA"});
  if (!hot.resolve()) return false;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    // The walk starts from JNOADR, and each call moves rec on to the next record until it is no
    // longer positive.
    tabledb::DSADAD(hot.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    ++all;
    // Both sides are 12 characters wide and the whole field is compared, so INACTIVE does not
    // count as ACTIVE.
    if (respdata::get_text(hot.tab(), rec, hot[1], 12) == respdata::fit("ACTIVE", 12)) ++active;
  }
  return true;
}

void refuseHotspots(std::string_view why) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  messagePieces({"Cannot Execute Hotspot Fatigue Check.", why});
  base::MSGUSE(1);
}

}  // namespace

// Makes one run from the stored settings: early refusals, environment, run record, point check,
// then run state. Status is 0 for a complete run and 1 otherwise. Every refusal goes through fail,
// which deletes by name whatever the attempt had stored up to then.
void KDRUND(int32_t& status) {
  status = 0;
  currentRun().stateRecord = -1;  // the blocks now describe the run being made
  if (runServices().prepareRun) runServices().prepareRun();
  CurrentRun& c = currentRun();
  RunDefinition def;
  // Run names are held right-justified in 8 characters, so R1 becomes six blanks and R1.
  def.name = rightJustified(text("RUN NAME", 8));
  def.text = text("RUN TEXT", 72);
  tabledb::DAGERC("THRESHOLD", def.threshold);
  def.type = text("CHECK TYPE", 16);
  def.code = text("FATIGUE CHECK", 16);
  def.points = text("FATIGUE CHECK POINTS", 12);
  def.coordinates = text("COORD REF SYSTEM", 72);
  tabledb::DAGERC("FATIGUE LIFE", def.fatigueLife);
  tabledb::DAGERC("DAMAGE FAILURE CRITERION", def.damageCriterion);
  // Only a negative criterion is replaced: -0.5 becomes 1, while 0 and 0.7 stay as given.
  if (def.damageCriterion < 0.0f) def.damageCriterion = 1.0f;
  c.name = def.name;
  // Everything the run stores counts: a failed store anywhere fails the run.
  const int64_t storeFailures = tabledb::ds_store_failures();
  // Comparing with the count taken at the start also catches failed stores inside called routines
  // that do not report them in their status.
  auto storesFailed = [&] { return tabledb::ds_store_failures() != storeFailures; };
  // The deletion gets its own st, so its outcome cannot overwrite the failure in status.
  auto fail = [&] {
    status = 1;
    int32_t st = 0;
    KDDRUN(def.name, st);
  };

  // The comparison is blank-padded but case-sensitive: STOCHASTIC passes and Stochastic is
  // refused.
  if (def.code != respdata::fit("STOCHASTIC", 16)) {
    messagePieces({"Cannot perform fatigue analysis by Keldar", "since fatigue check type has been set to", def.code});
    base::MSGUSE(2);
    fail();
    return;
  }
  // A design life that is not a positive number of years would give usage
  // factors of zero or below: every point would pass.
  if (!(def.fatigueLife > 0.0f)) {
    base::MSGPUT("Design fatigue life");
    base::MSGARE(1, def.fatigueLife, "Pretty", 5);
    base::MSGATX(1, "years is not above 0. Cannot perform fatigue analysis. Set it with DEFINE FATIGUE-CONSTANTS.");
    base::MSGUSE(2);
    fail();
    return;
  }
  def.setName = std::string(16, ' ');
  base::MSGPUT(" ");
  base::MSGUSE(0);
  respdata::FSMEND();
  int32_t sel = 0;
  // The result in sel does not stop the run. Whether there are elements to check is decided
  // further down from ELEMENTS SO FAR.
  KDESEL(" ", sel);
  int32_t rainflow = 0;
  tabledb::DAGEIC("RAINFLOW OPTION", rainflow);
  def.method = respdata::fit(rainflow != 0 ? "Rainflow counting" : "Spectral moments", 20);

  int32_t st = 0;
  KDGENV("PUT", false, st);
  if (st != 0 || storesFailed()) {
    // A partial environment must not be used: the run fails here.
    fail();
    return;
  }
  // A rainflow series that cannot count the run's sea states would call
  // their points passed on counts that hold nothing.
  if (rainflow != 0) {
    float dt = 0.0f;
    int32_t steps = 0;
    tabledb::DAGERC("RAINFLOW TIME STEPS", dt);
    tabledb::DAGEIC("RAINFLOW NOF STEPS", steps);
    checkRainflowSeries(dt, steps, st);
    if (st != 0) {
      fail();
      return;
    }
  }
  std::size_t slot = 0;
  // A family is listed once however many combinations use it, and slot moves only when one is
  // found, so the names fill the slots without gaps. With combinations starting PDOH and PDPM,
  // slot 0 gets Pierson Moskowitz and slot 1 Ochi Hubble.
  for (const Family& f : kFamilies) {
    bool used = false;
    for (const std::string& n : environmentBuild().comboName)
      if (n.compare(0, 4, f.code) == 0) used = true;
    if (used && slot < def.spectra.size()) def.spectra[slot++] = respdata::fit(f.name, 20);
  }
  // The record must exist before the check, because the run state is written to it at the end
  // through c.record.
  KDRUNR("PUT", def, st);
  if (st != 0 || storesFailed()) {
    fail();
    return;
  }
  const bool hotspot = trimmedName(def.points) == "HOTSPOTS";
  int32_t elements = 0;
  tabledb::DAGEIC("ELEMENTS SO FAR", elements);
  if (!hotspot && elements == 0) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    messagePieces({"Cannot Execute Element Fatigue Check. No", "Elements have been selected !!!"});
    base::MSGUSE(1);
    fail();
    return;
  }
  // The result space of a run that saves its results was estimated by the
  // run command before anything was stored.
  const RunEnvironment& e = runEnvironment();
  const EnvironmentBuild& b = environmentBuild();
  // Neither spreading case stops the run; they only put a warning or a report in front of the
  // results.
  if (e.ndir == 1 && (b.cosineUsed || b.otherUsed)) {
    base::MSGPUT(" ");
    messagePieces({"WARNING! Wave spreading is used but only", "ONE wave direction is available."});
    base::MSGPUT("Apply results with care!");
    base::MSGUSE(0);
  } else if (e.ndir > 1 && b.cosineUsed && b.incompleteCount > 0 && pointChecks().spreadingReport) {
    const SpreadingCheck& s = e.spreadingCheck;
    pointChecks().spreadingReport(e.ndir, e.ndirp, s.nstat, s.ncos, s.nwarn, s.spacing);
  }
  base::MSGPUT("The type of fatigue check you selected is.......:");
  appendPiece(def.code);
  base::MSGUSE(0);
  if (hotspot) {
    base::MSGPUT("The fatigue check is performed for selected");
    appendPiece(".....:");
    appendPiece(def.points);
    base::MSGUSE(0);
    int32_t all = 0, active = 0;
    countHotspots(all, active);
    if (all == 0 || active == 0) {
      refuseHotspots(all == 0 ? "No Hotpots are present!!!" : "No Hotpots are active!!!");
      fail();
      return;
    }
    base::MSGPUT("The number of hotspots to be checked is");
    appendPiece(".........:");
    base::MSGAIN(1, active);
    // KDESEL compares with this exact spelling, so the trailing blank that makes it 8 characters
    // must stay.
    c.checkKind = "HOTSPOT ";
  } else {
    messagePieces({"The fatigue check is carried out for selected", "...:", "ELEMENTS"});
    const std::string p = trimmedName(def.points);
    // A point code that is not listed gives a null pointer, and the location line is then left
    // out.
    const char* where = p == "STRS-PNT"   ? "........: Element stress points"
                        : p == "CORN-PNT" ? "........: Element corner points"
                        : p == "SURF-PNT" ? "........: Element surface points"
                        : (p == "MID-PLAN" || p == "MEMBRANE") ? "........: Element mid-planes " : nullptr;
    if (where) messagePieces({"The Fatigue check points are located at", where});
    base::MSGUSE(0);
    c.checkKind = "ELEMENT ";
    int32_t sum = 0;
    for (int32_t i = 0; i < 10; ++i) sum += c.typeCounts[static_cast<std::size_t>(i)];
    // The counts per element type take precedence: if they add up to 12 while the setting says 3,
    // the setting becomes 12.
    if (sum != elements) tabledb::DACHIC("ELEMENTS SO FAR", sum);
    base::MSGPUT("The number of elements to be checked is");
    appendPiece(".........:");
    base::MSGAIN(1, sum);
    // Element 0 of typeData is the number of types and the type numbers follow it, so type i sits
    // at i + 1 but its count at i. The second test keeps the loop within the ten counts.
    for (int32_t i = 0; i < c.typeData[0] && i < 10; ++i) {
      // The cut at 43 characters drops the blank after the colon.
      base::MSGPUT(std::string(typeLabel(c.typeData[static_cast<std::size_t>(i) + 1])).substr(0, 43));
      base::MSGAIN(1, c.typeCounts[static_cast<std::size_t>(i)]);
    }
  }
  base::MSGUSE(0);
  base::MSGPUT(" ");
  base::MSGPUT("Performing fatigue check........................:");
  appendPiece("Please Wait");
  base::MSGUSE(0);
  const std::function<int32_t()>& check = hotspot ? pointChecks().hotspots : pointChecks().elements;
  if (!check) {
    base::MSGPUT(hotspot ? "The hotspot check is not available." : "The element check is not available.");
    base::MSGUSE(2);
    fail();
    return;
  }
  // Reset before the check so that points of an earlier run are not counted with this one.
  c.pointsStored = 0;
  const int32_t checked = check();
  if (checked != 0) {
    // A run stopped before its last point is not complete: it is deleted.
    messagePieces({"The fatigue check stopped before all points were checked."});
    base::MSGUSE(2);
    fail();
    return;
  }
  // Stored last, so that the saved state includes what the check left behind. The store counter
  // then covers everything since the start of the run.
  KDRESV("PUT", c.record, st);
  if (storesFailed()) {
    messagePieces({"The results of the run cannot be stored in the model database."});
    base::MSGUSE(2);
    fail();
  }
}

}  // namespace run
