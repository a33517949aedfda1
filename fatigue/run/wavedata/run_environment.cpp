// The run environment: sea states, spectrum combinations and spreading
// pairs of the wave data, stored under the run's name and reloaded.

#include <algorithm>
#include <cmath>
#include <utility>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_table_fields.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

// Indices into the field list of envIds(); the two must keep the same order, or values go to the
// wrong columns.
enum Env { kNam, kNsz, kPrd, kAng, kSpr, kSpc, kTzc, kHsc, kKtz, kKdi, kKmw, kHss, kPrs, kWds };

respdata::TableIds& envIds() {
  static respdata::TableIds t("ENV", {"ENV.NAM", "ENV.NSZ", "ENV.PRD", "ENV.ANG", "ENV.SPR", "ENV.SPC", "ENV.TZC",
                                      "ENV.HSC", "ENV.KTZ", "ENV.KDI", "ENV.KMW", "ENV.HSS", "ENV.PRS", "ENV.WDS"});
  return t;
}

std::string fit8(std::string_view s) { return respdata::fit(s, 8); }

// Frequencies of the reference row: the single and double vectors, the
// fine grid, the equal-frequency check and its one-time warning.
void setFrequencies(const std::vector<float>& omg, int32_t nfrq) {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  // Frequencies missing from the column stay zero, so the vector has nfrq entries whatever the row
  // holds.
  e.omega.assign(static_cast<std::size_t>(nfrq), 0.0f);
  for (int32_t i = 0; i < nfrq && i < static_cast<int32_t>(omg.size()); ++i) e.omega[static_cast<std::size_t>(i)] = omg[static_cast<std::size_t>(i)];
  // The double vector counts from 1: element 0 is unused and stays 0.
  e.omegaD.assign(static_cast<std::size_t>(nfrq) + 1, 0.0);
  for (int32_t i = 0; i < nfrq; ++i) e.omegaD[static_cast<std::size_t>(i) + 1] = e.omega[static_cast<std::size_t>(i)];
  e.nfine = kFineGridPoints;
  e.fine.assign(kFineGridPoints, 0.0f);
  if (nfrq > 0) {
    const float first = e.omega.front(), last = e.omega.back();
    // The range is divided into 200 intervals: 0.2 to 2.2 gives steps of 0.01.
    const float step = (last - first) / 200.0f;
    for (int32_t g = 0; g < kFineGridPoints; ++g) e.fine[static_cast<std::size_t>(g)] = first + step * static_cast<float>(g);
    // Set exactly, because first plus many steps can miss the last frequency by rounding.
    e.fine.back() = last;
  }
  // Equal pairs; the list has room for one entry per frequency.
  b.equalValues.clear();
  e.equalFrequencies = false;
  for (int32_t i = 0; i < nfrq; ++i)
    for (int32_t j = i + 1; j < nfrq; ++j)
      if (e.omega[static_cast<std::size_t>(i)] == e.omega[static_cast<std::size_t>(j)]) {
        e.equalFrequencies = true;
        // Values are added per equal pair, not per distinct value: four equal frequencies make six
        // pairs, and with nfrq = 4 the list stops at four entries. The flag above is set
        // regardless of this limit.
        if (static_cast<int32_t>(b.equalValues.size()) < nfrq) b.equalValues.push_back(e.omega[static_cast<std::size_t>(i)]);
      }
  // The warning is given once, but the equality flag and list are renewed on every call because
  // they are set before this return.
  if (b.equalValues.empty() || b.equalWarningIssued) return;
  auto field = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10.4f", static_cast<double>(v));
    std::string s(buf);
    // A number too wide for ten characters becomes asterisks, which keeps the columns aligned:
    // 123456 would need eleven.
    return s.size() > 10 ? std::string(10, '*') : s;
  };
  auto rowsOfSix = [&](const std::vector<float>& v) {
    // Writes a line for every six values, so 14 frequencies give rows of 6, 6 and 2.
    for (std::size_t i = 0; i < v.size(); i += 6) {
      base::MSGPUT(field(v[i]));
      for (std::size_t k = i + 1; k < std::min(v.size(), i + 6); ++k) base::MSGATX(1, field(v[k]));
      base::MSGUSE(0);
    }
  };
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT("*** WARNING ***");
  base::MSGUSE(1);
  messagePieces({"Two or more wave frequencies are of", "are equal magnitude."});
  base::MSGPUT("Number of frequencies =");
  base::MSGAIN(1, nfrq);
  base::MSGATX(0, ":");
  base::MSGUSE(0);
  rowsOfSix(e.omega);
  base::MSGPUT("Equal frequencies:");
  // Up to four values fit on the heading's line; a longer list starts on a new line in rows of
  // six.
  if (b.equalValues.size() <= 4) {
    for (std::size_t k = 0; k < b.equalValues.size(); ++k) base::MSGATX(k == 0 ? 4 : 1, field(b.equalValues[k]));
    base::MSGUSE(0);
  } else {
    base::MSGUSE(0);
    rowsOfSix(b.equalValues);
  }
  base::MSGPUT("");
  base::MSGUSE(0);
  b.equalWarningIssued = true;
}

// Reports a direction whose frequency count differs from that of the first row. It only writes the
// message; the caller sets the status.
void varyingCount(int32_t count, float deg, int32_t first) {
  messagePieces({"Number of wave frequencies must be the", "same for all wave directions,", "but is varying,"});
  base::MSGAIN(1, count);
  appendPiece("for direction");
  appendPretty(deg, 2);
  appendPiece("degrees and");
  base::MSGAIN(1, first);
  appendPiece("for previous.");
  base::MSGUSE(2);
}

// Sizes the per-direction arrays and empties the list of participating directions. It must run
// before takePart, which writes into these arrays and numbers directions by the length of that
// list.
void resetDirections(int32_t ndir) {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  e.angle.assign(static_cast<std::size_t>(ndir), 0.0f);
  b.degrees.assign(static_cast<std::size_t>(ndir), 0.0f);
  e.probability.assign(static_cast<std::size_t>(ndir), 0.0f);
  e.statistics.assign(static_cast<std::size_t>(ndir), std::string(8, ' '));
  e.usedNumber.assign(static_cast<std::size_t>(ndir), 0);
  b.partDirection.clear();
  b.partAngle.assign(static_cast<std::size_t>(ndir) + 1, 0.0f);
  b.partProbability.assign(static_cast<std::size_t>(ndir) + 1, 0.0f);
}

// Adds direction d, counted from 1, to those that take part. usedNumber maps a direction to its
// place among them, 0 meaning none: probabilities 0.5, 0, 0.5 give usedNumber 1, 0, 2 and
// partDirection 1, 3.
void takePart(int32_t d, float ang, float prb) {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  const std::size_t k = b.partDirection.size();
  e.usedNumber[static_cast<std::size_t>(d - 1)] = static_cast<int32_t>(k) + 1;
  b.partDirection.push_back(d);
  if (k < b.partAngle.size()) {
    b.partAngle[k] = ang;
    b.partProbability[k] = prb;
  }
}

// Build from the wave tables ("NON", "PUT").
void build(bool put, bool report, int32_t& status) {
  // Goes through the wave directions once, collecting angles, result cases and, for directions
  // with a probability, one sea state per scatter cell. Spectrum and spreading data are shared
  // through lists that the sea states refer to by number. A non-zero status can leave the
  // environment partly filled, so the caller must stop there.
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  respdata::TableIds& f = envio::fwd();
  respdata::TableIds& w = envio::wst();
  // The result is not needed here because the table number is tested before each lookup.
  w.resolve();
  const std::vector<int32_t> fwdRows = envio::rows(f.tab());
  const int32_t ndir = static_cast<int32_t>(fwdRows.size());
  if (ndir == 0) {
    base::MSGPUT("No frequency wave directions found.");
    appendPiece("Cannot perform a fatigue analysis");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  e.ndir = ndir;
  b.counts[0] = ndir;
  b.comboName.clear(); b.comboPeriod.clear(); b.comboHs.clear();
  b.pairName.clear(); b.pairAngle.clear();
  e.seaStates.clear();
  // Becomes the largest cell count of any diagram used; settleCounts carries it over when it
  // rebuilds the other counts.
  b.counts[8] = 0;
  b.probabilitySum = 0;
  b.cosineUsed = b.otherUsed = false;
  b.incompleteCount = 0;
  e.oneStatistics = true;
  resetDirections(ndir);
  float unitLength = 1.0f;
  // Negative until the first row has been read, so that a first row with no frequencies still
  // counts as the reference.
  int32_t firstCount = -1;
  std::string previousStats;
  // The sum of the cell probabilities of each wave statistics in use.
  std::vector<std::pair<std::string, float>> cellSums;
  for (int32_t l = 1; l <= ndir; ++l) {
    const int32_t rec = fwdRows[static_cast<std::size_t>(l - 1)];
    const float ang = respdata::get_real(f.tab(), rec, f[envio::kAng]);
    const float prb = respdata::get_real(f.tab(), rec, f[envio::kPrb]);
    e.angle[static_cast<std::size_t>(l - 1)] = ang;
    b.degrees[static_cast<std::size_t>(l - 1)] = ang * kDegreesPerRadian;
    // The count the row reports, compared below with the values actually read under the limit of
    // 360, so a row that was cut short is refused and not used in part.
    const int32_t held = envio::heldCount(f.tab(), rec, f[envio::kRes]);
    const std::vector<int32_t> res = envio::ints(f.tab(), rec, f[envio::kRes], 360);
    const int32_t nfrq = static_cast<int32_t>(res.size());
    // The first direction fixes the frequency count for all and sizes the result-case array once.
    if (firstCount < 0) {
      firstCount = nfrq;
      e.nfrq = nfrq;
      // The result cases of every direction and frequency: the largest
      // array of the environment.
      b.resultCases.clear();
      if (!platform::sys::try_resize(b.resultCases, static_cast<std::size_t>(ndir) * static_cast<std::size_t>(nfrq),
                                     "KDGENV")) {
        base::MSGPUT("/KDGENV/ ERROR IN MEMORY ALLOCATION");
        base::MSGPUT(" ");
        base::MSGUSE(2);
        // A separate code for lack of memory; faults in the wave data give -1.
        status = -6;
        return;
      }
    }
    // A row with another count, or more values than its column holds, is refused.
    if (nfrq != firstCount || held > nfrq) {
      // The reported count is shown, since that is the one that can exceed the values read.
      varyingCount(held, ang * kDegreesPerRadian, firstCount);
      status = -1;
      return;
    }
    // One block per direction: with 20 frequencies, direction 3 starts at index 40.
    std::copy(res.begin(), res.end(), b.resultCases.begin() + static_cast<std::ptrdiff_t>((l - 1) * nfrq));
    const std::vector<float> omg = envio::reals(f.tab(), rec, f[envio::kOmg], 720);
    // The first direction's frequencies serve as the reference row; other rows are checked for
    // their count only.
    if (l == 1) setFrequencies(omg, nfrq);
    const std::string sta = respdata::get_text(f.tab(), rec, f[envio::kSta], 8);
    e.statistics[static_cast<std::size_t>(l - 1)] = sta;
    // A direction with zero probability keeps its angle, result cases and statistics name but adds
    // no sea states, and it needs no valid wave statistics.
    if (prb == 0.0f) continue;
    // Stays 0 when no statistics are assigned, the table is absent or the name is not found; the
    // messages below tell these cases from a wrong type.
    const int32_t wrec = !envio::noStatistics(sta) && w.tab() > 0 ? respdata::find_named(w.tab(), w[envio::kWNam], sta, 8) : 0;
    const std::string typ = wrec > 0 ? respdata::get_text(w.tab(), wrec, w[envio::kWTyp], 20) : std::string();
    if (wrec <= 0 || !envio::scatterKind(typ)) {
      // Without report the failure is silent, but the status is still -1.
      if (report) {
        if (envio::noStatistics(sta)) {
          messagePieces({"Wave statistics have not been assigned to", "wave direction"});
          appendPretty(ang * kDegreesPerRadian, 5);
          appendPiece(". Cannot perform a fatigue analysis.");
        } else if (wrec <= 0) {
          messagePieces({"Wave statistics with name", trimmedName(sta), "does not exist, but is referred from",
                         "direction"});
          appendPretty(ang * kDegreesPerRadian, 2);
          appendPiece(". Cannot perform a fatigue analysis.");
        } else {
          messagePieces({"Wave statistics with name", trimmedName(sta), "is referred from direction"});
          appendPretty(ang * kDegreesPerRadian, 7);
          appendPiece("and is type");
          appendPiece(trimmedName(typ));
          appendPiece("but must be SCATTER for fatigue.");
          base::MSGPUT("Cannot perform a fatigue analysis.");
        }
        base::MSGUSE(2);
      }
      status = -1;
      return;
    }
    // Compares with the previous participating direction, which is enough to find any difference:
    // A, B, A clears the flag at B. Directions skipped for zero probability do not count.
    if (!b.partDirection.empty() && sta != previousStats) e.oneStatistics = false;
    previousStats = sta;
    e.probability[static_cast<std::size_t>(l - 1)] = prb;
    takePart(l, ang, prb);
    b.probabilitySum += prb;
    const std::vector<float> hs = respdata::dyn_reals(w.tab(), wrec, w[envio::kWHsi], kMaxDiagramCells);
    const std::vector<float> tz = respdata::dyn_reals(w.tab(), wrec, w[envio::kWTzi], kMaxDiagramCells);
    const std::vector<float> cp = respdata::dyn_reals(w.tab(), wrec, w[envio::kWPrb], kMaxDiagramCells);
    const std::vector<std::string> spc = respdata::dyn_texts(w.tab(), wrec, w[envio::kWSpc], kMaxDiagramCells, 8);
    const std::vector<std::string> spr = respdata::dyn_texts(w.tab(), wrec, w[envio::kWSpr], kMaxDiagramCells, 8);
    // A cell needs height, period and probability, so the shortest of the three columns sets the
    // number of cells. Missing spectrum or spreading names are read as blank below.
    const std::size_t ncell = std::min({hs.size(), tz.size(), cp.size()});
    // Summed once per statistics name, so a diagram shared by several directions is checked and
    // reported once.
    if (std::none_of(cellSums.begin(), cellSums.end(), [&](const auto& c) { return c.first == sta; })) {
      float sum = 0.0f;
      for (std::size_t c = 0; c < ncell; ++c) sum += cp[c];
      cellSums.emplace_back(sta, sum);
    }
    b.counts[8] = std::max(b.counts[8], static_cast<int32_t>(ncell));
    tabledb::DAGERC("UNIT LEN FACTOR", unitLength);
    // For these two names the wave heights are multiplied by the length unit factor; other
    // diagrams are used as stored.
    const bool qvt = sta == fit8("QVT-WW") || sta == fit8("QVT-NA");
    for (std::size_t c = 0; c < ncell; ++c) {
      // Tested before each addition, so the limit holds for the total over all directions, not for
      // each diagram.
      if (static_cast<int32_t>(e.seaStates.size()) >= kMaxSeaStates) {
        messagePieces({"Total number of seastates when summed", "over all wave directions is too large.",
                       "Number must be less than"});
        base::MSGAIN(1, kMaxSeaStates);
        appendPiece(", or about");
        // The average share per direction, given as a guide: the total is what is limited, so one
        // diagram may be larger if others are smaller.
        base::MSGAIN(1, kMaxSeaStates / ndir);
        appendPiece("seastates in each scatter diagram when");
        base::MSGAIN(1, ndir);
        appendPiece("directions.");
        appendPiece("Cannot perform a fatigue analysis.");
        base::MSGUSE(2);
        status = -1;
        return;
      }
      const std::string sn = c < spc.size() ? fit8(spc[c]) : std::string(8, ' ');
      const std::string pn = c < spr.size() ? fit8(spr[c]) : std::string(8, ' ');
      const float cellHs = qvt ? hs[c] * unitLength : hs[c];
      int32_t k = 0;
      // Cells share a combination when the spectrum name is equal and the periods differ by less
      // than 0.1 percent: for a period of 10 s, 10.005 matches and 10.02 does not. Numbers count
      // from 1, so k = 0 means not found.
      for (std::size_t i = 0; i < b.comboName.size() && k == 0; ++i)
        if (b.comboName[i] == sn && std::fabs(tz[c] - b.comboPeriod[i]) < 0.001f * tz[c]) k = static_cast<int32_t>(i) + 1;
      if (k == 0) {
        b.comboName.push_back(sn);
        b.comboPeriod.push_back(tz[c]);
        // Height of the first cell that made the combination; later cells that share it keep their
        // own height in the sea state.
        b.comboHs.push_back(cellHs);
        k = static_cast<int32_t>(b.comboName.size());
      }
      int32_t j = 0;
      // Spreading depends on the direction as well as the function, so the same function in two
      // directions makes two pairs.
      for (std::size_t i = 0; i < b.pairName.size() && j == 0; ++i)
        if (b.pairName[i] == pn && std::fabs(ang - b.pairAngle[i]) < kAngleTolerance) j = static_cast<int32_t>(i) + 1;
      if (j == 0) {
        if (static_cast<int32_t>(b.pairName.size()) >= kMaxSpreadingPairs) {
          messagePieces({"Total number of wave directions/wave", "spreading functions too large. Number",
                         "of different pairs must be less than"});
          base::MSGAIN(1, kMaxSpreadingPairs);
          appendPiece(". Cannot perform a fatigue analysis.");
          base::MSGUSE(2);
          status = -1;
          return;
        }
        b.pairName.push_back(pn);
        b.pairAngle.push_back(ang);
        j = static_cast<int32_t>(b.pairName.size());
      }
      RunSeaState s;
      s.spectrum = k;
      s.spreading = j;
      s.direction = l;
      s.cell = static_cast<int32_t>(c) + 1;
      s.hs = cellHs;
      // Probability of the cell over all directions: a direction of 0.25 and a cell of 0.04 give
      // 0.01.
      s.probability = prb * cp[c];
      e.seaStates.push_back(s);
    }
  }
  // "NON" ends here, without the checks on the probability sums.
  if (!put) return;
  if (b.probabilitySum < 0.001f) {
    messagePieces({"Sum of wave direction probabilities is zero.", "Cannot perform a fatigue analysis."});
    base::MSGPUT(" ");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // A sum away from 1 is a warning only: the status stays 0 and the run goes on.
  if (probabilitySumOff(b.probabilitySum)) {
    base::MSGPUT("Sum of wave direction probabilities is");
    appendPretty(b.probabilitySum, 5);
    appendPiece("usually be 1.000. Apply results with");
    appendPiece("care");
    // The line above misses a word; this one says what the sum does.
    messagePieces({"The probabilities are used as they are, not scaled:", "every usage factor is"});
    appendPretty(b.probabilitySum, 5);
    appendPiece("times what probabilities summing to 1.000 would give.");
    base::MSGPUT(" ");
    base::MSGUSE(1);
  }
  // The scatter diagrams are checked as the direction probabilities are:
  // they are used unchanged, never normalised.
  for (const auto& [name, sum] : cellSums) {
    // A diagram whose cells sum to zero adds no damage, so it stops the run like a zero direction
    // sum; other deviations from 1 are warned about below.
    if (sum < 0.001f) {
      messagePieces({"Sum of probabilities of wave statistics", trimmedName(name), "is zero.",
                     "Cannot perform a fatigue analysis."});
      base::MSGPUT(" ");
      base::MSGUSE(2);
      status = -1;
      return;
    }
    if (std::fabs(sum - 1.0f) > 0.001f) {
      messagePieces({"Sum of probabilities of wave statistics", trimmedName(name), "is"});
      appendPretty(sum, 5);
      appendPiece("and should usually be 1.000. Apply results with care");
      base::MSGPUT(" ");
      base::MSGUSE(1);
    }
  }
}

// Takes the counts from the lists as they now stand, after a build as well as after a reload, so
// the stored numbers cannot disagree with the list lengths.
void settleCounts() {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  e.nsea = static_cast<int32_t>(e.seaStates.size());
  e.nspc = static_cast<int32_t>(b.comboName.size());
  e.npairs = static_cast<int32_t>(b.pairName.size());
  e.ndirp = static_cast<int32_t>(b.partDirection.size());
  // The order is what reload() reads back: directions at 0, sea states at 4, pairs at 6 and
  // combinations at 7. The old entry 8 is read before the array is replaced.
  b.counts = {e.ndir, e.ndirp, e.nfrq, kFineGridPoints, e.nsea, e.nsea, e.npairs, e.nspc, b.counts[8]};
  // Repeats the frequencies for each direction, one block after another: 2 directions with 20
  // frequencies give 40 values.
  e.dirFrequency.clear();
  for (int32_t d = 0; d < e.ndir; ++d) e.dirFrequency.insert(e.dirFrequency.end(), e.omega.begin(), e.omega.end());
}

// Stores the environment under the run name, replacing an older record.
void store(int32_t& status) {
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  respdata::TableIds& v = envIds();
  // Must be formed as in KDGENV's lookup, or a stored environment would not be found again.
  const std::string name = rightJustified(currentRun().name);
  int32_t rec = 0, ierr = 0;
  if (v.resolve()) {
    // Searches again after each deletion until no record has the name, so duplicates go too and
    // one record remains.
    for (int32_t old = respdata::find_named(v.tab(), v[kNam], name, 8); old > 0;
         old = respdata::find_named(v.tab(), v[kNam], name, 8))
      tabledb::DERECD(v.tab(), old);
    // ENV is a fixed-length table whose arrays are dynamic fields: the
    // record is created empty and the arrays are stored after it.
    rec = respdata::new_row(v.tab(), ierr);
  }
  // The record number is still 0 if the ENV table could not be resolved, so this covers both a
  // missing table and a failed creation.
  if (rec <= 0 || ierr != 0) {
    messagePieces({"KDGENV: DS database error in creating new record", "for environmental data. Directory"});
    base::MSGAIN(1, 1);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  const int32_t tab = v.tab();
  respdata::put_text(tab, rec, v[kNam], name, 8);
  respdata::put_ints(tab, rec, v[kNsz], b.counts);
  std::vector<int32_t> ktz, kdi, kmw;
  std::vector<float> hss, prs;
  // Splits the sea states into parallel columns; entry i of each column belongs to the same sea
  // state.
  for (const RunSeaState& s : e.seaStates) {
    ktz.push_back(s.spectrum);
    kdi.push_back(s.spreading);
    kmw.push_back(s.direction);
    hss.push_back(s.hs);
    prs.push_back(s.probability);
  }
  respdata::dyn_store(tab, rec, v[kPrd], std::span<const float>(e.probability));
  respdata::dyn_store(tab, rec, v[kAng], std::span<const float>(b.pairAngle));
  respdata::dyn_store(tab, rec, v[kSpr], std::span<const std::string>(b.pairName), 8);
  respdata::dyn_store(tab, rec, v[kSpc], std::span<const std::string>(b.comboName), 8);
  respdata::dyn_store(tab, rec, v[kTzc], std::span<const float>(b.comboPeriod));
  respdata::dyn_store(tab, rec, v[kHsc], std::span<const float>(b.comboHs));
  respdata::dyn_store(tab, rec, v[kKtz], std::span<const int32_t>(ktz));
  respdata::dyn_store(tab, rec, v[kKdi], std::span<const int32_t>(kdi));
  respdata::dyn_store(tab, rec, v[kKmw], std::span<const int32_t>(kmw));
  respdata::dyn_store(tab, rec, v[kHss], std::span<const float>(hss));
  respdata::dyn_store(tab, rec, v[kPrs], std::span<const float>(prs));
  respdata::dyn_store(tab, rec, v[kWds], std::span<const std::string>(e.statistics), 8);
}

// Reload of a stored environment ("GET").
void reload(int32_t envRec, int32_t& status) {
  // Refills the shared environment from a stored record, combined with the angles, frequencies and
  // result cases that are still read from the wave direction table.
  RunEnvironment& e = runEnvironment();
  EnvironmentBuild& b = environmentBuild();
  respdata::TableIds& v = envIds();
  const int32_t tab = v.tab();
  std::vector<int32_t> nsz = respdata::get_ints(tab, envRec, v[kNsz], 9);
  // Pads a short count field with zeros so that all nine entries can be read.
  nsz.resize(9, 0);
  std::copy(nsz.begin(), nsz.end(), b.counts.begin());
  const int32_t ndir = nsz[0], nsea = nsz[4], npair = nsz[6], ncomb = nsz[7];
  respdata::TableIds& f = envio::fwd();
  const std::vector<int32_t> fwdRows = envio::rows(f.tab());
  // Stored probabilities and sea states refer to directions by row number, so the record is
  // refused if the number of rows has changed.
  if (ndir <= 0 || static_cast<int32_t>(fwdRows.size()) != ndir) {
    base::MSGPUT("KDGENV: No wave data found.");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  e.ndir = ndir;
  resetDirections(ndir);
  const std::vector<float> prd = respdata::dyn_reals(tab, envRec, v[kPrd], ndir);
  b.pairAngle = respdata::dyn_reals(tab, envRec, v[kAng], npair);
  b.pairName = respdata::dyn_texts(tab, envRec, v[kSpr], npair, 8);
  b.comboName = respdata::dyn_texts(tab, envRec, v[kSpc], ncomb, 8);
  b.comboPeriod = respdata::dyn_reals(tab, envRec, v[kTzc], ncomb);
  b.comboHs = respdata::dyn_reals(tab, envRec, v[kHsc], ncomb);
  const std::vector<int32_t> ktz = respdata::dyn_ints(tab, envRec, v[kKtz], nsea);
  const std::vector<int32_t> kdi = respdata::dyn_ints(tab, envRec, v[kKdi], nsea);
  const std::vector<int32_t> kmw = respdata::dyn_ints(tab, envRec, v[kKmw], nsea);
  const std::vector<float> hss = respdata::dyn_reals(tab, envRec, v[kHss], nsea);
  const std::vector<float> prs = respdata::dyn_reals(tab, envRec, v[kPrs], nsea);
  const std::vector<std::string> wds = respdata::dyn_texts(tab, envRec, v[kWds], ndir, 8);
  e.seaStates.clear();
  // Bounded by the shortest column as well as the stored count, so no incomplete sea state is
  // formed.
  for (int32_t s = 0; s < nsea && s < static_cast<int32_t>(std::min({ktz.size(), kdi.size(), kmw.size(), hss.size(), prs.size()})); ++s) {
    RunSeaState x;
    x.spectrum = ktz[static_cast<std::size_t>(s)];
    x.spreading = kdi[static_cast<std::size_t>(s)];
    x.direction = kmw[static_cast<std::size_t>(s)];
    x.hs = hss[static_cast<std::size_t>(s)];
    x.probability = prs[static_cast<std::size_t>(s)];
    e.seaStates.push_back(x);
  }
  e.oneStatistics = true;
  std::string reference;
  // The record number of the reference direction, or 0 when no such service is installed.
  const int32_t refDir = runServices().referenceDirection ? runServices().referenceDirection() : 0;
  for (int32_t m = 1; m <= ndir; ++m) {
    const int32_t rec = fwdRows[static_cast<std::size_t>(m - 1)];
    const float ang = respdata::get_real(f.tab(), rec, f[envio::kAng]);
    e.angle[static_cast<std::size_t>(m - 1)] = ang;
    b.degrees[static_cast<std::size_t>(m - 1)] = ang * kDegreesPerRadian;
    if (m - 1 < static_cast<int32_t>(wds.size())) e.statistics[static_cast<std::size_t>(m - 1)] = wds[static_cast<std::size_t>(m - 1)];
    const float p = m - 1 < static_cast<int32_t>(prd.size()) ? prd[static_cast<std::size_t>(m - 1)] : 0.0f;
    e.probability[static_cast<std::size_t>(m - 1)] = p;
    // The stored probability decides who takes part, not the one now in the direction table, so
    // the reloaded run keeps its own weights.
    if (p > 0.0f) {
      if (b.partDirection.empty()) reference = e.statistics[static_cast<std::size_t>(m - 1)];
      else if (e.statistics[static_cast<std::size_t>(m - 1)] != reference) e.oneStatistics = false;
      takePart(m, ang, p);
    }
    const std::vector<int32_t> res = envio::ints(f.tab(), rec, f[envio::kRes], 360);
    if (m == 1) b.resultCases.assign(static_cast<std::size_t>(ndir) * res.size(), 0);
    e.nfrq = static_cast<int32_t>(res.size());
    // The array was sized from the first direction, so a row that would reach past its end is not
    // copied.
    if (b.resultCases.size() >= static_cast<std::size_t>(m) * res.size())
      std::copy(res.begin(), res.end(), b.resultCases.begin() + static_cast<std::ptrdiff_t>((m - 1) * res.size()));
    // Frequencies come from the reference direction's row, or from the first row when there is no
    // reference.
    if (rec == refDir || (refDir <= 0 && m == 1)) setFrequencies(envio::reals(f.tab(), rec, f[envio::kOmg], 720), e.nfrq);
  }
}

}  // namespace

// Fills the shared run environment, by reload for "GET" and from the wave tables otherwise, then
// derives counts, spectra and spreading. Only "PUT" checks coverage and stores the result. Status
// is 0 on success and negative otherwise.
void KDGENV(std::string_view mode, bool report, int32_t& status) {
  status = 0;
  RunEnvironment& e = runEnvironment();
  std::string m(mode.substr(0, 3));
  KeepDirectory keep;
  CurrentRun& c = currentRun();
  c.record = findRun(c.name);
  // A run with no record has nothing to reload, so "GET" then builds from the wave tables without
  // storing.
  if (m == "GET" && c.record <= 0) m = "NON";
  enterDirectory(1);
  respdata::TableIds& f = envio::fwd();
  // Both paths below use this table's number and fields, so it is resolved first.
  if (!f.resolve()) {
    base::MSGPUT("KDGENV: No wave data found.");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  if (m == "GET") {
    respdata::TableIds& v = envIds();
    const int32_t envRec = v.resolve() ? respdata::find_named(v.tab(), v[kNam], rightJustified(c.name), 8) : 0;
    if (envRec <= 0) {
      // A run without its stored environment cannot be reloaded.
      messagePieces({"KDGENV: No environmental data stored for run", trimmedName(c.name)});
      base::MSGUSE(2);
      status = -1;
      return;
    }
    reload(envRec, status);
    if (status != 0) return;
  } else {
    int32_t st = 0;
    KDENVP(false, st);
    if (st != 0) {
      status = st;
      return;
    }
    // Tested after KDENVP has run, before the tables are read in detail.
    if (environmentBuild().counts[0] == 0) {
      base::MSGPUT("KDGENV: No wave data found.");
      base::MSGUSE(2);
      status = -1;
      return;
    }
    build(m == "PUT", report, status);
    if (status != 0) return;
    if (e.nfrq == 0) {
      base::MSGPUT("KDGENV: No wave data found.");
      base::MSGUSE(2);
      status = -1;
      return;
    }
  }
  // Has to follow the build or reload, since it takes the counts from the lists they fill.
  settleCounts();
  // A spectrum that cannot be computed is reported there; the environment
  // is then not usable by a run (status -1), but a start-up goes on.
  if (!detail::computeSpectra()) status = -1;
  // Runs even when the spectra failed, so both kinds of problem are reported in one call.
  if (!detail::computeSpreading()) status = -1;
  if (status != 0) return;
  if (m == "PUT") {
    detail::spreadingCoverage();
    detail::frequencyCoverage();
    // Reached only when everything before succeeded, so a failed "PUT" leaves the older stored
    // record in place.
    store(status);
  }
}

}  // namespace run
