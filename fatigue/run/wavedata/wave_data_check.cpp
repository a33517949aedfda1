// The wave data check before a run.

#include <cmath>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_table_fields.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"

namespace run {

// The one build record of the process, made at the first call. It keeps its values between calls,
// which KDENVP uses to tell whether the number of directions has changed.
EnvironmentBuild& environmentBuild() {
  static EnvironmentBuild b;
  return b;
}

namespace {

// Takes degrees, so callers convert the stored radians first.
void angleF72(float deg) { base::MSGARE(1, deg, "(F7.2)", 0); }

}  // namespace

// Checks the wave directions and their statistics, gathers the directions with a probability, and
// counts the distinct spectrum combinations and spreading pairs. status is 0 when nothing was
// found wrong, -1 for unusable data and 2 for a failed allocation. With report false, several of
// the errors set status without a message.
void KDENVP(bool report, int32_t& status) {
  status = 0;
  EnvironmentBuild& b = environmentBuild();
  RunEnvironment& e = runEnvironment();
  // Has to be read before counts[0] is overwritten with the new number.
  const int32_t previousCount = b.counts[0];
  b.counts[1] = 0;
  b.counts[4] = b.counts[5] = 0;
  KeepDirectory keep;
  enterDirectory(1);
  respdata::TableIds& f = envio::fwd();
  respdata::TableIds& w = envio::wst();
  const bool haveFwd = f.resolve();
  w.resolve();
  int32_t nfwd = 0;
  if (haveFwd) tabledb::DSNREC(f.tab(), nfwd);
  b.counts[0] = nfwd;
  e.ndir = nfwd;
  e.ndirp = 0;
  if (nfwd <= 0) {
    base::MSGPUT("No frequency wave directions found");
    base::MSGPUT("Cannot perform a fatigue analysis");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  const std::size_t room = static_cast<std::size_t>(nfwd) + 1;
  if (nfwd != previousCount || b.partAngle.size() != room) {
    // After a failure both arrays are emptied and counts[0] is 0, so the next call that finds
    // directions sees a changed count and tries again.
    if (!platform::sys::try_resize(b.partAngle, room, "KDENVP") ||
        !platform::sys::try_resize(b.partProbability, room, "KDENVP")) {
      b.partAngle.clear();
      b.partProbability.clear();
      b.counts[0] = 0;
      base::MSGPUT(" ");
      base::MSGUSE(0);
      messagePieces({"Error in dynamic allocation of arrays. Subroutine", "Kdenvp"});
      base::MSGUSE(2);
      status = 2;
      return;
    }
    std::fill(b.partAngle.begin(), b.partAngle.end(), 0.0f);
    std::fill(b.partProbability.begin(), b.partProbability.end(), 0.0f);
  }
  std::vector<std::pair<std::string, float>> combos, pairs;
  int32_t reference = -1;
  int32_t ndirp = 0;
  for (int32_t rec : envio::rows(f.tab())) {
    const float ang = respdata::get_real(f.tab(), rec, f[envio::kAng]);
    const float prb = respdata::get_real(f.tab(), rec, f[envio::kPrb]);
    const float deg = ang * kDegreesPerRadian;
    if (prb == 0.0f && report) {
      messagePieces({"Zero probability.", "Fatigue check not performed for wave", "direction"});
      angleF72(deg);
      base::MSGUSE(1);
    }
    // The first direction's count is the reference. The test comes before the zero-probability
    // skip, so directions without probability must agree too.
    const int32_t nom = envio::heldCount(f.tab(), rec, f[envio::kOmg]);
    if (reference < 0) {
      reference = nom;
      b.counts[3] = kFineGridPoints;
    } else if (nom != reference) {
      messagePieces({"Number of wave frequencies must be the", "same for all wave directions,", "but is varying,"});
      base::MSGAIN(1, nom);
      appendPiece("for direction");
      angleF72(deg);
      appendPiece("degrees and");
      base::MSGAIN(1, reference);
      appendPiece("for previous");
      base::MSGUSE(2);
      status = -1;
      break;
    }
    const std::string sta = respdata::get_text(f.tab(), rec, f[envio::kSta], 8);
    // From here on only directions with a probability count, so one with probability 0 needs no
    // statistics.
    if (prb == 0.0f) continue;
    if (ndirp < nfwd) {
      b.partAngle[static_cast<std::size_t>(ndirp)] = ang;
      b.partProbability[static_cast<std::size_t>(ndirp)] = prb;
    }
    ++ndirp;
    if (envio::noStatistics(sta)) {
      if (report) {
        messagePieces({"Wave statistics have not been assigned to", "wave direction"});
        angleF72(deg);
        appendPiece("Cannot perform a fatigue analysis");
        base::MSGUSE(2);
      }
      status = -1;
      break;
    }
    const int32_t wrec = w.tab() > 0 ? respdata::find_named(w.tab(), w[envio::kWNam], sta, 8) : 0;
    if (wrec <= 0) {
      if (report) {
        messagePieces({"Wave statistics with name", trimmedName(sta), "does not exist, but is referred from",
                       "direction"});
        angleF72(deg);
        appendPiece(". Cannot perform a fatigue analysis.");
        base::MSGUSE(2);
      }
      status = -1;
      break;
    }
    const std::string typ = respdata::get_text(w.tab(), wrec, w[envio::kWTyp], 20);
    if (!envio::scatterKind(typ)) {
      if (report) {
        messagePieces({"Wave statistics with name", trimmedName(sta), "is referred from direction"});
        appendPretty(deg, 7);
        appendPiece("and is type");
        appendPiece(trimmedName(typ));
        appendPiece("but must be SCATTER for fatigue.");
        base::MSGPUT("Cannot perform a fatigue analysis.");
        base::MSGUSE(2);
      }
      status = -1;
      break;
    }
    const std::vector<float> tz = respdata::dyn_reals(w.tab(), wrec, w[envio::kWTzi], 1000);
    const std::vector<std::string> spc = respdata::dyn_texts(w.tab(), wrec, w[envio::kWSpc], 1000, 8);
    const std::vector<std::string> spr = respdata::dyn_texts(w.tab(), wrec, w[envio::kWSpr], 1000, 8);
    // The periods set the number of cells; a cell past the end of a name list gets a name of eight
    // blanks.
    for (std::size_t c = 0; c < tz.size(); ++c) {
      ++b.counts[4];
      const std::string sn = c < spc.size() ? spc[c] : std::string(8, ' ');
      const std::string pn = c < spr.size() ? spr[c] : std::string(8, ' ');
      bool found = false;
      // The same shape name with a period within 0.1 % is one combination: 10.005 joins 10,
      // because 0.005 is below 0.010005. The first period met is the one kept.
      for (const auto& k : combos)
        if (k.first == sn && std::fabs(tz[c] - k.second) < 0.001f * tz[c]) found = true;
      if (!found) combos.emplace_back(sn, tz[c]);
      found = false;
      // A pair belongs to its direction: one function used in 30 cells of one direction is one
      // pair, but used from two directions it is two.
      for (const auto& k : pairs)
        if (k.first == pn && std::fabs(ang - k.second) < kAngleTolerance) found = true;
      if (!found) pairs.emplace_back(pn, ang);
    }
  }
  // Also reached after a break, so on an error the counts cover only the directions read up to
  // then.
  b.counts[1] = ndirp;
  b.counts[5] = b.counts[4];
  b.counts[6] = static_cast<int32_t>(pairs.size());
  b.counts[7] = static_cast<int32_t>(combos.size());
  e.ndirp = ndirp;
  // Without report the two checks below are skipped, so a status of 0 does not by itself say that
  // ndirp is above 0.
  if (status != 0 || !report) return;
  // The statistics are read only for the directions of a probability above
  // 0: with none of those, that alone is said.
  if (ndirp == 0) {
    base::MSGPUT("No wave directions with assigned probability.");
    base::MSGUSE(2);
    status = -1;
  } else if (b.counts[4] == 0) {
    base::MSGPUT("No wave statistics assigned.");
    base::MSGUSE(2);
    status = -1;
  }
}

}  // namespace run
