// The overviews of wave direction data (current data and every executed
// run) and of the long-term probability data of the runs and the current
// settings.

#include <algorithm>
#include <string>
#include <vector>

#include "app/print/overview/sheet.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"

namespace print::sheet {

namespace {

// The sea-state work vector, kept between calls.
struct SeaStateWork {
  // Its size caps what seaStatesOf may write, so sizeWork has to run for an environment before the
  // rows of that environment are printed.
  std::vector<int32_t> numbers;
  // The count the vector was last sized for; -1 means no valid size, so even a first request for 0
  // goes through the resize.
  int32_t allocated = -1;
};
SeaStateWork& seaStateWork() {
  static SeaStateWork w;
  return w;
}

// Does nothing when the count is the same as last time. On failure the remembered count goes back
// to -1, so the next call tries again, and the caller has to stop on the false return.
bool sizeWork(int32_t n) {
  SeaStateWork& w = seaStateWork();
  if (n == w.allocated) return true;
  if (!platform::sys::try_resize(w.numbers, static_cast<std::size_t>(std::max(n, 0)), "Kdprow")) {
    w.allocated = -1;
    base::MSGPUT(" ");
    base::MSGUSE(0);
    base::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
    run::appendPiece("Kdprow");
    base::MSGUSE(2);
    return false;
  }
  w.allocated = n;
  return true;
}

// The numbers of the sea states of direction D of the environment: with
// one scatter diagram for all directions 1 .. the sea states per taking
// direction (WITH_PROBABILITY counts them from the probabilities, else the
// environment's count), else the sea states whose direction is D.
std::vector<int32_t> seaStatesOf(const run::RunEnvironment& e, int32_t d, bool fromProbabilities) {
  std::vector<int32_t>& out = seaStateWork().numbers;
  std::size_t n = 0;
  if (e.nsea < 1) return {};
  if (e.oneStatistics) {
    // The sea states are split evenly over the taking directions: 24 of them over 3 directions
    // give 1 .. 8 for each, and a remainder is dropped (25 over 3 also gives 8). With no taking
    // direction the list is empty, which avoids a division by zero.
    int32_t taking = e.ndirp;
    if (fromProbabilities) {
      taking = 0;
      for (float p : e.probability) taking += p > 0 ? 1 : 0;
    }
    const int32_t per = taking > 0 ? e.nsea / taking : 0;
    for (int32_t k = 1; k <= per && n < out.size(); ++k) out[n++] = k;
  } else {
    // The sea states are expected in ascending direction order, because the walk ends at the first
    // higher direction after a match. With directions 1, 1, 2, 2, 3 and D = 2 the result is 3, 4
    // and the walk stops at sea state 5.
    for (int32_t k = 1; k <= e.nsea && n < out.size(); ++k) {
      const int32_t dir = e.seaState(k).direction;
      if (dir == d) out[n++] = k;
      else if (dir > d && n > 0) break;
    }
  }
  // A copy of the filled part only, since the next call overwrites the shared vector and its tail
  // may hold older numbers.
  return std::vector<int32_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string spreadingOf(const run::RunEnvironment& e, int32_t d) {
  const run::EnvironmentBuild& b = run::environmentBuild();
  // The angles are compared exactly and as stored, before the conversion to degrees that the
  // printed row gets; the first matching pair wins.
  for (std::size_t j = 0; j < b.pairAngle.size() && j < b.pairName.size(); ++j)
    if (b.pairAngle[j] == e.angle[static_cast<std::size_t>(d - 1)]) return b.pairName[j];
  return "NONE";
}

// One direction row; NUMBER is shown in the Dir column.
void directionRow(const Sheet& s, const run::RunEnvironment& e, int32_t d, int32_t number, const std::string& label,
                  bool always, bool fromProbabilities) {
  const std::size_t i = static_cast<std::size_t>(d - 1);
  Row row;
  row.at(1, label).left(10, 2, integer(number));
  row.left(14, 8, pretty(e.angle[i] * run::kDegreesPerRadian)).left(23, 8, pretty(e.probability[i]));
  // Without ALWAYS a direction of zero probability keeps its number, angle and probability, but
  // gets no statistics, spreading or sea states.
  if (always || e.probability[i] > 0) {
    row.at(35, i < e.statistics.size() ? e.statistics[i].substr(0, 8) : "").at(47, spreadingOf(e, d).substr(0, 8));
    const std::vector<int32_t> seas = seaStatesOf(e, d, fromProbabilities);
    if (!seas.empty()) row.right(57, 4, integer(seas.front())).at(62, "-").left(64, 4, integer(seas.back()));
  }
  row.semicolons(s, {9, 13, 22, 34, 45, 56, 68}).write(s);
}

void exponents(Row& row, int32_t col, const std::vector<int32_t>& list) {
  // The first entry that is zero or negative ends the list. A value starts one blank after the one
  // before, not at a fixed column: 1200 at column 33 prints as *** and the next value starts at
  // column 37.
  for (std::size_t k = 0; k < list.size() && k < 5; ++k) {
    if (list[k] <= 0) break;
    std::string t = list[k] > 999 ? "***" : integer(list[k]);
    row.left(col, 3, t);
    col += static_cast<int32_t>(std::min<std::size_t>(t.size(), 3)) + 1;
  }
}

}  // namespace

bool waveDirectionsOverview(const Sheet& s) {
  s.lines({" ", "Current setting of wave direction data", repeated(38, '*')});
  // FWD is looked up and read under directory 1; the caller's directory is put back before the
  // early returns and before RUN is looked up.
  int32_t saved = 0, st = 0;
  respdata::RSGDIR(saved);
  respdata::RSSDIR(1, st);
  const int32_t fwd = tableId("FWD"), prb = fieldId("FWD.PRB");
  const std::vector<int32_t> dirs = records(fwd);
  bool anyProbability = false;
  for (int32_t r : dirs)
    if (r > 0 && respdata::get_real(fwd, r, prb) > 0) {
      anyProbability = true;
      break;
    }
  respdata::RSSDIR(saved, st);
  if (dirs.empty()) {
    s.lines({" ", "* No environmental data present"});
    return true;
  }
  if (!anyProbability) {
    s.lines({" ", "* No wave directions with assigned probability"});
    return true;
  }
  run::CurrentRun& c = run::currentRun();
  const std::string keptName = c.name;
  const int32_t keptRecord = c.record;
  // The loop over the runs overwrites the name in the shared current run, so each return from here
  // on has to call this first.
  const auto restore = [&] {
    c.name = keptName;
    c.record = keptRecord;
  };
  run::KDGENV("NON", false, st);
  // A reference, not a copy: the KDGENV calls in the loop below refill the same object, so E then
  // shows the run just fetched.
  const run::RunEnvironment& e = run::runEnvironment();
  if (st != 0 || (e.ndir == 0 && e.nsea == 0 && e.nfrq == 0)) {
    s.lines({" ", "* No wave directions with assigned wave statistics"});
    restore();
    return true;
  }
  // A false return makes KDPROW skip the overviews that follow, while the true returns for missing
  // data let it go on.
  if (!sizeWork(e.nsea)) {
    restore();
    return false;
  }
  s.line(s.csv() ? "        ;Dir;Angle   ;Probability;Statistics; WaveSpread;SeaStates;"
                 : "Name     Dir Angle    Probability Statistics  WaveSpread SeaStates");
  for (int32_t d = 1; d <= e.ndir; ++d) directionRow(s, e, d, d, d == 1 ? "Current" : "", false, true);

  const int32_t run = tableId("RUN");
  const std::vector<int32_t> runs = records(run);
  if (!runs.empty()) {
    s.lines({" ", "Wave direction data of executed Runs:", repeated(37, '*')});
    s.line(s.csv() ? "RunName ;Dir;Angle   ;Probability;Statistics; Spreading;SeaStates;"
                   : "RunName  Dir Angle    Probability Statistics  WaveSpread SeaStates");
  }
  bool first = true;
  for (int32_t r : runs) {
    const std::string name = trimmed(respdata::get_text(run, r, fieldId("RUN.NAM"), 12));
    c.name = run::rightJustified(name);
    run::KDGENV("GET", false, st);
    // Runs can differ in their number of sea states, so the vector is fitted again before the rows
    // of each run.
    if (!sizeWork(e.nsea)) {
      restore();
      return false;
    }
    if (!first) s.blank();
    first = false;
    // Directions are renumbered over those with probability: for 0.5, 0, 0.5 the Dir column shows
    // 1 and 2, while angle and sea states still come from directions 1 and 3.
    int32_t shown = 0;
    for (int32_t d = 1; d <= e.ndir; ++d) {
      if (e.probability[static_cast<std::size_t>(d - 1)] <= 0) continue;
      ++shown;
      directionRow(s, e, d, shown, shown == 1 ? name : "", true, false);
    }
  }
  restore();
  return true;
}

void probabilityOverview(const Sheet& s) {
  s.lines({" ", "Long Term Probability Data of Executed Runs:", repeated(44, '*')});
  const int32_t run = tableId("RUN");
  const std::vector<int32_t> runs = records(run);
  if (runs.empty()) {
    s.line("* No runs are executed or all runs are deleted.");
  } else {
    s.lines({"             Status  Curve fit  Probability    Print of Weibull parameters",
             "RunName      On/Off  method     exponents      in fatigue results table", repeated(74, '-')});
    const int32_t nam = fieldId("RUN.NAM"), irz = fieldId("RUN.IRZ"),
                  lrs = fieldId("RUN.LRS"), spe = fieldId("RUN.SPE");
    // Every run, hotspot runs too: each with the long-term settings it was
    // made with.
    for (int32_t r : runs) {
      const std::vector<int32_t> sizes = respdata::get_ints(run, r, irz, 4);
      const std::size_t n = static_cast<std::size_t>(std::clamp(sizes[2], 0, 150));
      const std::vector<int32_t> sw = respdata::get_ints(run, r, lrs, 150);
      // K is 1-based. A switch beyond the stored ones reads as 0, which below means On with a
      // Weibull fit.
      const auto stored = [&](std::size_t k) { return k <= n && k <= sw.size() ? sw[k - 1] : 0; };
      Row row;
      row.at(1, respdata::get_text(run, r, nam, 12));
      if (stored(run::kLogLongTermOn) != 0) {
        row.at(14, "Off").at(48, "No");
      } else {
        row.at(14, "On");
        if (stored(run::kLogWeibullFit) != 0)
          row.at(22, "Numerical").at(48, "No");
        else
          row.at(22, "Weibull").at(48, "Yes");
        exponents(row, 33, respdata::get_ints(run, r, spe, 5));
      }
      row.write(s);
    }
  }
  s.lines({" ", "Current settings:", repeated(17, '-')});
  const selection::LongTermDefinition& lt = selection::longTermDefinition();
  if (!lt.levels_defined) {
    s.line("Status On/Off     : Off");
    return;
  }
  const bool weibull = selection::weibullFit().on != 0;
  s.line("Status On/Off        : On");
  s.line(weibull ? "Curve fit method     : Weibull" : "Curve fit method     : Numerical");
  Row row;
  row.at(1, "Probability exponents:");
  exponents(row, 24, lt.probability_exponents);
  row.write(s);
  s.line(weibull ? "Weibull parameters   : Will be printed in the fatigue results table"
                 : "Weibull parameters   : Will not be printed in the fatigue results table");
}

}  // namespace print::sheet
