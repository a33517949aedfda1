// EFCASS: the ASSIGN commands of the environment data, routed to their
// handlers by the three characters after "Ass+", and the rainflow definition.

#include "base/msg/message.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "envfat/tables/tables.h"
#include "numerics/rainflow/rainflow.h"
#include "numerics/random/random.h"
#include "tabledb/settings/settings.h"

namespace envfat {

namespace {

// The rainflow simulation takes series of 2^N points (2^(N-1) random phases
// from a generator that repeats after 714,025 numbers), a positive time step
// and seeds for which the generator's arithmetic stays exact.
constexpr int32_t kMaxRainflowSteps = 20;

const cmd::Route kRoutes[] = {
    {"EqD", &EFAEQD, &EFAEQD_table}, {"EqS", &EFAEQS, &EFAEQS_table}, {"WDP", &EFAWDP, &EFAWDP_table},
    {"WSS", &EFAWSS, &EFAWSS_table}, {"WSF", &EFAWSF, &EFAWSF_table}, {"WSt", &EFAWST, &EFAWST_table},
    {"IWa", &EFAINW, &EFAINW_table}, {"SNT", &EFASNT, &EFASNT_table},
};

void rainflow_update(int32_t& status) {
  int32_t option = 0, steps = 0, seed = 0;
  float step = 0.f;
  tabledb::DAGEIC("RAINFLOW OPTION", option);
  tabledb::DAGERC("RAINFLOW TIME STEPS", step);
  tabledb::DAGEIC(kRainflowSteps, steps);
  tabledb::DAGEIC("RAINFLOW SEED", seed);
  // The status of the last exchange is returned.
  int32_t st = 0;
  cmd::put_alt("RFOpt", padded(option != 0 ? "On" : "Off", 18), st);
  st = 0;
  cmd::put_real("TimStp", step, st);
  st = 0;
  cmd::put_int("StpNum", steps, st);
  st = 0;
  cmd::put_int("Seed", seed, st);
  status = st;
}

// A value outside its range: the definition is left as it was.
void out_of_range(std::string_view what, int32_t value, std::string_view range, int32_t& status) {
  base::MSGPUT(what);
  base::MSGAIN(1, value);
  base::MSGATX(1, range);
  base::MSGPUT("The rainflow definition is not changed.");
  base::MSGUSE(2);
  status = 1;
}

void pretty(float v) { base::MSGARE(1, v, "Pretty", 5); }

// A series of 2^steps points of time STEP must hold the response at every
// wave frequency of the model (its Nyquist frequency not below the highest)
// and last long enough for a few cycles of the shortest wave period. False,
// reported, when it does not; a model without wave frequencies is checked
// by the run.
bool series_fits_frequencies(float step, int32_t steps) {
  float lowest = 0.f, highest = 0.f;
  if (!waveFrequencyRange(lowest, highest)) return true;
  const double nyquist = numerics::rainflowNyquist(step);
  if (nyquist < highest) {
    base::MSGPUT("The rainflow time step");
    pretty(step);
    base::MSGATX(1, "s gives a Nyquist frequency of");
    pretty(static_cast<float>(nyquist));
    base::MSGATX(1, "rad/s, below the highest wave frequency of the model,");
    pretty(highest);
    base::MSGATX(1, "rad/s: the series cannot hold the response at the frequencies above it.");
    base::MSGPUT("The time step must be at most");
    pretty(static_cast<float>(3.14159265358979 / highest));
    base::MSGATX(1, "s. The rainflow definition is not changed.");
    base::MSGUSE(2);
    return false;
  }
  const double shortest = 2.0 * 3.14159265358979 / highest;
  if (!numerics::rainflowHoldsPeriod(steps, step, shortest)) {
    base::MSGPUT("A rainflow series of 2^");
    base::MSGAIN(0, steps);
    base::MSGATX(1, "points of");
    pretty(step);
    base::MSGATX(1, "s lasts");
    pretty(static_cast<float>(numerics::rainflowDuration(steps, step)));
    base::MSGATX(1, "s: it cannot hold");
    base::MSGAIN(1, numerics::kRainflowMinCycles);
    base::MSGATX(1, "periods of");
    pretty(static_cast<float>(shortest));
    base::MSGATX(1, "s, the shortest wave period of the model.");
    base::MSGPUT("2^n times the time step must be at least");
    pretty(static_cast<float>(numerics::kRainflowMinCycles * shortest));
    base::MSGATX(1, "s. The rainflow definition is not changed.");
    base::MSGUSE(2);
    return false;
  }
  return true;
}

void rainflow_accept(int32_t& status) {
  std::string option;
  if (!cmd::get_alt("RFOpt", 18, option, status)) return;
  if (cmd::trim(option) == "Off") {
    tabledb::DACHIC("RAINFLOW OPTION", 0);
    return;
  }
  float step = 0.f;
  int32_t steps = 0, seed = 0;
  if (!cmd::get_real("TimStp", step, status) || !cmd::get_int("StpNum", steps, status) ||
      !cmd::get_int("Seed", seed, status))
    return;
  // Every value is checked before any is stored.
  if (steps < numerics::kMinRainflowExponent || steps > kMaxRainflowSteps)
    return out_of_range("The number of rainflow steps", steps,
                        "is outside 5 to 20: a series of fewer than 32 points cannot hold 10 stress cycles.",
                        status);
  if (!(step > 0.f)) {
    base::MSGPUT("The rainflow time step must be greater than 0.");
    base::MSGPUT("The rainflow definition is not changed.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  if (seed < 1 || seed > numerics::kLargestRandomSeed)
    return out_of_range("The rainflow seed", seed, "is outside 1 to 1571985.", status);
  if (!series_fits_frequencies(step, steps)) {
    status = 1;
    return;
  }
  tabledb::DACHIC("RAINFLOW OPTION", 1);
  tabledb::DACHRC("RAINFLOW TIME STEPS", step);
  tabledb::DACHIC(kRainflowSteps, steps);
  tabledb::DACHIC("RAINFLOW SEED", seed);
}

bool rainflow(const std::string& action, int32_t& status) {
  if (action == "Def+RFC+Upd" || action == "+RFC+Upd") rainflow_update(status);
  else if (action == "Def+RFC+Acc" || action == "+RFC+Acc") rainflow_accept(status);
  else return false;
  return true;
}

}  // namespace

const ui::LuCbkTable& EFCASS_table() {
  static const ui::LuCbkTable t =
      cmd::routed_table("EFCASS", kRoutes, {{"Def+RFC+Upd"}, {"Def+RFC+Acc", {"RFOpt", "TimStp", "StpNum", "Seed"}}});
  return t;
}

void EFCASS(std::string& text, int32_t& status) { cmd::routed_call("EFCASS", kRoutes, text, status, &rainflow); }

}  // namespace envfat
