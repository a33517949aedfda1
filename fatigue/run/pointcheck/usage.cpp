// Usage records of the checked points and the highest-usage report.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

respdata::TableIds& useIds() {
  static respdata::TableIds use("USE", {"USE.MEM", "USE.RES", "USE.REA", "USE.CYC", "USE.POS", "USE.WBU", "USE.FCP",
                                        "USE.SRF", "USE.RUN", "USE.HOT", "USE.HTP", "USE.SNC", "USE.SCF", "USE.THC",
                                        "USE.SSU", "USE.SSC", "USE.SSM", "USE.SSP", "USE.INT", "USE.SSI"});
  return use;
}
enum UseField { kMem, kRes, kRea, kCyc, kPos, kWbu, kFcp, kSrf, kRun, kHot, kHtp, kSnc, kScf, kThc, kSsu, kSsc,
                kSsm, kSsp, kInt, kSsi };

float realSetting(std::string_view key) {
  float v = 0.0f;
  tabledb::DAGERC(key, v);
  return v;
}

void line(std::string_view text) {
  base::MSGPUT(text);
  base::MSGUSE(0);
}

const char* pointLabel(int32_t kind) {
  switch (kind) {
    case 2: return "Intp1t/2";
    case 3: return "Intp3t/2";
    default: return "Hotspot ";
  }
}

// Name of HOT record HOT (12 characters), blank when absent.
std::string hotspotName(int32_t hot) {
  static respdata::TableIds ids("HOT", {"HOT.NME"});
  if (hot <= 0 || !ids.resolve() || !tabledb::DSRECX(hot, ids.tab())) return std::string(12, ' ');
  return respdata::get_text(ids.tab(), hot, ids[0], 12);
}

// Integer key of a usage factor normalised by the run maximum.
int32_t sortKey(float usage, float max) {
  if (!(max > 0.0f)) return 0;
  const double k = std::fabs(std::trunc(static_cast<double>(usage) / max * 1e9));
  return k > 2.0e9 ? 2000000000 : static_cast<int32_t>(k);
}

// The report lists the worst failures only; the prints of the run give all.
constexpr int32_t kListedFailures = 20;
// The largest usage factors whose point forms fit their columns (F10.1 and
// F11.1); from these on the exponent form is used.
constexpr float kHotspotPointLimit = 1.0e8f, kElementPointLimit = 1.0e9f;

// The usage table of RUN, ids of the model directory; {0, 0} when the
// model directory holds no usage table.
respdata::TableIn usageOf(int32_t run) {
  respdata::TableIds& u = useIds();
  KeepDirectory keep;
  if (!enterDirectory(2) || !u.resolve()) return {};
  const CurrentRun& c = currentRun();
  // The run being made knows its usage directory; others are looked up.
  if (run == c.record && c.usageDirectory > 0) return {c.usageDirectory, u.tab()};
  return usageTable(run, u.tab());
}

}  // namespace

void KDUSER(const UsageInput& in, float& runMax, float& seaMax, int32_t& largest, int32_t& status) {
  status = 0;
  respdata::TableIds& u = useIds();
  const respdata::TableIn t = usageOf(in.run);
  if (t.tab <= 0) {
    status = 1;
    return;
  }
  int32_t ierr = 0;
  const int32_t rec = respdata::new_row(t, ierr);
  if (rec <= 0) {
    status = 1;
    return;
  }
  if (std::fabs(in.usage) > runMax) {
    runMax = std::fabs(in.usage);
    largest = rec;
    if (runMax > realSetting("MAX FACTOR")) tabledb::DACHRC("MAX FACTOR", runMax);
  }
  if (std::fabs(in.seaUsage) > seaMax) {
    seaMax = std::fabs(in.seaUsage);
    if (seaMax > realSetting("MAX SEA USAGE FACTOR")) tabledb::DACHRC("MAX SEA USAGE FACTOR", seaMax);
  }
  respdata::put_text(t, rec, u[kMem], in.member, 8);
  const std::string none = "$NONE   ";
  respdata::put_texts(t, rec, u[kRes], std::span<const std::string>(&none, 1), 8);
  respdata::put_real(t, rec, u[kRea], in.usage);
  respdata::put_real(t, rec, u[kCyc], in.cycles);
  respdata::put_int(t, rec, u[kPos], in.position);
  respdata::put_reals(t, rec, u[kWbu], std::span<const float>(in.weibull, 3));
  std::string fcp = respdata::fit(in.checkPoints, 8);
  if (in.family == 5 && (fcp == "MID-PLAN" || fcp == "MEMBRANE")) fcp = "STRS-PNT";
  respdata::put_text(t, rec, u[kFcp], fcp, 8);
  respdata::put_int(t, rec, u[kSrf], in.surface);
  respdata::put_int(t, rec, u[kRun], in.run);
  respdata::put_int(t, rec, u[kHot], in.hot);
  respdata::put_int(t, rec, u[kHtp], in.pointKind * 10000 + in.ordinal);
  respdata::put_text(t, rec, u[kSnc], in.snCurve, 16);
  respdata::put_reals(t, rec, u[kScf], std::span<const float>(in.kfactors, 3));
  respdata::put_reals(t, rec, u[kThc], std::span<const float>(in.thickness));
  respdata::put_real(t, rec, u[kSsu], in.seaUsage);
  respdata::put_real(t, rec, u[kSsc], in.seaCycles);
  respdata::put_int(t, rec, u[kSsm], in.seaState);
  respdata::put_int(t, rec, u[kSsp], in.seaPoint);
}

void KDUSES(std::string_view kind, int32_t run, int32_t largest, float& runMax, float& seaMax, int32_t flags) {
  const bool hot = kind == "HOTSPOTS";
  std::string runName(8, ' ');
  tabledb::DAGETC("RUN NAME", runName);
  const float maxFactor = realSetting("MAX FACTOR");
  const float maxSea = realSetting("MAX SEA USAGE FACTOR");
  float criterion = realSetting("DAMAGE FAILURE CRITERION");
  if (criterion < 0.0f) criterion = 1.0f;
  if (runMax < maxFactor) runMax = maxFactor;
  if (seaMax < maxSea) seaMax = maxSea;
  const float m = runMax == 0.0f ? 100.0f : runMax;

  line(" ");
  if (hot) {
    line(std::string(55, '-'));
    line("|       H I G H E S T  U S A G E  F A C T O R S       |");
    line("|-----------------------------------------------------|");
    base::MSGPUT("|  **FAIL** = Usage Factor > $$.$$$                   |");
  } else {
    line(std::string(44, '-'));
    line("|  H I G H E S T  U S A G E  F A C T O R S  |");
    line("|-------------------------------------------|");
    base::MSGPUT("|  **FAIL** = Usage Factor > $$.$$$         |");
  }
  base::MSGFRE(criterion);
  base::MSGUSE(0);
  if (hot) {
    line("|.....................................................|");
    // Each row is followed by its point's SN curve: the three points of a
    // hotspot may be checked with different curves.
    line("|  Hotspot       Point         Usage     Conclusion   | SN curve");
    line("|  Name                        Factor                 |");
    line("|-----------------------------------------------------|");
  } else {
    line("|...........................................|");
    line("|  Member          Usage       Conclusion   |");
    line("|                  Factor                   |");
    line("|-------------------------------------------|");
  }

  respdata::TableIds& u = useIds();
  const respdata::TableIn t = usageOf(run);
  const int32_t nrec = t.tab > 0 ? respdata::record_count(t) : 0;
  // The pass row: the record of the largest usage.
  std::string passName = std::string(hot ? 12 : 8, ' '), passLabel = "Hotspot ";
  float passUsage = maxFactor;
  auto curveOf = [&](int32_t rec) { return trimmedName(respdata::get_text(t, rec, u[kSnc], 16)); };
  std::string passCurve;
  auto describe = [&](int32_t rec, std::string& name, std::string& label) {
    if (hot) {
      name = hotspotName(respdata::get_int(t, rec, u[kHot]));
      label = pointLabel(respdata::get_int(t, rec, u[kHtp]) / 10000);
    } else {
      std::string mem = respdata::get_text(t, rec, u[kMem], 8);
      const std::size_t a = mem.find_first_not_of(' ');
      name = a == std::string::npos ? std::string(8, ' ') : respdata::fit(mem.substr(a), 8);
    }
  };
  if (maxFactor < criterion && nrec > 0 && largest > 0 && respdata::record_exists(t, largest)) {
    describe(largest, passName, passLabel);
    passCurve = curveOf(largest);
  }

  int32_t failures = 0, failedHotspots = 0;
  if (nrec > 0) {
    // Sort keys of this run's records, walked from the last record backwards.
    // Both indexes are switched off while they are written and sorted once
    // afterwards: an index kept sorted would move every rewritten key on
    // its own, in time that grows with the square of the rows.
    std::vector<int32_t> recs;
    for (int32_t rec = respdata::next_record(t, tabledb::JNOADR, tabledb::JALLPV);
         rec > 0 && respdata::get_int(t, rec, u[kRun]) == run; rec = respdata::next_record(t, rec, tabledb::JALLPV))
      recs.push_back(rec);
    // The sea-state index gets the order that moving each key in its turn
    // gave: equal keys in the order they were set, after the earlier rows,
    // and a key set to its placeholder's value not moved, so before the
    // others of this run. The new rows must be the index's last entries,
    // in the order they were made; otherwise the keys are moved one by one.
    const auto nrun = static_cast<int32_t>(recs.size());
    bool seaOff = nrun <= nrec;
    for (int32_t i = 0; seaOff && i < nrun; ++i) seaOff = respdata::record_at(t, u[kSsi], nrec - i) == recs[i];
    respdata::sort_key(t, u[kInt], tabledb::JSTOFF);
    if (seaOff) respdata::sort_key(t, u[kSsi], tabledb::JSTOFF);
    std::vector<int32_t> unmoved, moved;
    for (int32_t rec : recs) {
      respdata::put_int(t, rec, u[kInt], sortKey(respdata::get_real(t, rec, u[kRea]), m));
      const int32_t ssi = seaMax == 0.0f ? 0 : sortKey(respdata::get_real(t, rec, u[kSsu]), seaMax);
      if (seaOff) (respdata::get_int(t, rec, u[kSsi]) == ssi ? unmoved : moved).push_back(rec);
      respdata::put_int(t, rec, u[kSsi], ssi);
    }
    respdata::sort_key(t, u[kInt], tabledb::JSTON);
    if (seaOff) {
      unmoved.insert(unmoved.end(), moved.begin(), moved.end());
      respdata::sort_key_last(t, u[kSsi], unmoved);
    }
    int32_t printed = 0;
    if (maxFactor >= criterion) {
      bool passSet = false;
      for (int32_t pos = nrec; pos >= 1; --pos) {
        const int32_t r = respdata::record_at(t, u[kInt], pos);
        if (r <= 0 || respdata::get_int(t, r, u[kRun]) != run) continue;
        const float usage = respdata::get_real(t, r, u[kRea]);
        std::string name, label;
        describe(r, name, label);
        if (!passSet && (!hot || label == "Hotspot ")) {
          passSet = true;
          passName = name, passLabel = label, passUsage = usage, passCurve = curveOf(r);
        }
        if (!(usage > criterion)) continue;
        ++failures;
        if (label == "Hotspot ") ++failedHotspots;
        if (printed >= kListedFailures) continue;
        ++printed;
        // Usage factors too large for the point forms take the exponent
        // form of the same width.
        if (hot)
          base::MSGPUT(maxFactor >= kHotspotPointLimit ? "|  $$$$$$$$   |  $$$$$$$$  |$$$$$E$$$$ |  $$$$$$$$$$  |"
                       : maxFactor > 9999.99f          ? "|  $$$$$$$$   |  $$$$$$$$  |$$$$$$$$.$ |  $$$$$$$$$$  |"
                                                       : "|  $$$$$$$$   |  $$$$$$$$  |$$$$.$$$$$ |  $$$$$$$$$$  |");
        else
          base::MSGPUT(maxFactor >= kElementPointLimit ? "|  $$$$$$$$   | $$$$$E$$$$$ |  $$$$$$$$$$   |"
                       : maxFactor > 99999.99f         ? "|  $$$$$$$$   | $$$$$$$$$.$ |  $$$$$$$$$$   |"
                                                       : "|  $$$$$$$$   | $$$$$.$$$$$ |  $$$$$$$$$$   |");
        base::MSGFTX(name);
        if (hot) base::MSGFTX(label);
        base::MSGFRE(usage);
        base::MSGFTX("**Fail**");
        if (hot) base::MSGATX(1, curveOf(r));
        base::MSGUSE(0);
      }
    }
    // A pass row of 10 or more (a failure criterion above 10) takes the
    // exponent form of the same width.
    auto pass_row = [&](const std::string& name, const std::string& label, float usage, const std::string& curve) {
      const bool large = usage >= 9.99999f;
      base::MSGPUT(hot ? (large ? "|  $$$$$$$$   |  $$$$$$$$ | $$$$$E$$$$$ | $$$$$$$$$$  |"
                                : "|  $$$$$$$$   |  $$$$$$$$ | $.$$$$$$$$$ | $$$$$$$$$$  |")
                       : (large ? "|  $$$$$$$$   | $$$$$E$$$$$ |  $$$$$$$$$$   |"
                                : "|  $$$$$$$$   | $.$$$$$$$$$ |  $$$$$$$$$$   |"));
      base::MSGFTX(name);
      if (hot) base::MSGFTX(label);
      base::MSGFRE(usage);
      base::MSGFTX(usage > criterion ? "**Fail**" : "  Pass  ");
      if (hot) base::MSGATX(1, curve);
      base::MSGUSE(0);
    };
    int32_t passHotspots = 0;
    if (printed == 0 && hot) {
      // Every hotspot checked has a row of its highest usage, highest first,
      // so that the box names each hotspot of the run.
      std::vector<int32_t> seen;
      for (int32_t pos = nrec; pos >= 1; --pos) {
        const int32_t r = respdata::record_at(t, u[kInt], pos);
        if (r <= 0 || respdata::get_int(t, r, u[kRun]) != run) continue;
        const int32_t h = respdata::get_int(t, r, u[kHot]);
        if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
        seen.push_back(h);
        if (++passHotspots > kListedFailures) continue;
        std::string name, label;
        describe(r, name, label);
        pass_row(name, label, respdata::get_real(t, r, u[kRea]), curveOf(r));
      }
    }
    if (printed == 0 && passHotspots == 0) pass_row(passName, passLabel, passUsage, passCurve);
    line(std::string(hot ? 55 : 45, '-'));
    if (passHotspots > kListedFailures) {
      base::MSGPUT("The");
      base::MSGAIN(1, kListedFailures);
      base::MSGATX(1, "highest of the");
      base::MSGAIN(1, passHotspots);
      base::MSGATX(1, "hotspots checked are listed.");
      base::MSGUSE(0);
    }
    if (failures > printed && printed > 0) {
      base::MSGPUT("The");
      base::MSGAIN(1, printed);
      base::MSGATX(1, "worst of the");
      base::MSGAIN(1, failures);
      base::MSGATX(1, hot ? "failing hotspot points are listed:" : "failing elements are listed:");
      base::MSGUSE(0);
      base::MSGPUT("PRINT FATIGUE-CHECK-RESULTS");
      base::MSGATX(1, trimmedName(runName));
      base::MSGATX(1, "lists them all.");
      base::MSGUSE(0);
    }
    if (flags == 0) {
      if (failures > 0) {
        base::MSGPUT("Number of fatigue failures =");
        base::MSGAIN(1, failures);
        base::MSGUSE(0);
        // The points counted as the print of the run's results counts them.
        if (hot) {
          base::MSGPUT("Of these,");
          base::MSGAIN(1, failedHotspots);
          base::MSGATX(1, "at hotspots and");
          base::MSGAIN(1, failures - failedHotspots);
          base::MSGATX(1, "at interpolation points.");
          base::MSGUSE(0);
        }
      } else {
        line(" ");
        base::MSGPUT(hot ? "All hotspots in the check have passed" : "All elements in the check have passed");
        base::MSGATX(1, "without fatigue failure");
        base::MSGUSE(0);
      }
      static respdata::TableIds runIds("RUN", {"RUN.NFL"});
      if (run > 0 && runIds.resolve() && tabledb::DSRECX(run, runIds.tab()))
        respdata::put_int(runIds.tab(), run, runIds[0], failures);
    }
  } else {
    line(" ");
    line(hot ? "Each hotspot checked has zero damage and fatigue lifes are  "
             : "Each element checked has zero damage and fatigue lifes are  ");
    line("infinite. Are you sure your Wave/SN/Scf data are correct?");
  }
  if (flags != 0) return;
  static respdata::TableIds msgIds("RUN", {"RUN.MSG"});
  if (run > 0 && msgIds.resolve() && tabledb::DSRECX(run, msgIds.tab())) {
    const std::vector<std::string> msgs = respdata::dyn_texts(msgIds.tab(), run, msgIds[0], 1000, 60);
    if (!msgs.empty()) line(" ");
    for (const std::string& s : msgs) line(s);
  }
  line(" ");
  base::MSGPUT("To print the results from the run");
  base::MSGATX(1, trimmedName(runName));
  base::MSGATX(0, ", use command:");
  base::MSGUSE(0);
  base::MSGPUT("PRINT FATIGUE-CHECK-RESULTS <run name> and");
  base::MSGATX(1, "select sorting method.");
  base::MSGUSE(0);
}

}  // namespace run
