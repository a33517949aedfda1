// The wave directions of a deterministic fatigue analysis into the run's
// direction arrays: every direction of the wave data takes part, with its
// probability, and stands for one sea state of the stored results.

#include <cmath>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "display/results/results.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace display {

void FCGDWD(int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  run::KeepDirectory keep;
  static respdata::TableIds fwd("FWD", {"FWD.ANG", "FWD.PRB"});
  if (!run::enterDirectory(1) || !fwd.resolve()) {
    base::MSGPUT("No wave directions found for the deterministic fatigue analysis.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  std::vector<float> angle, probability;
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(fwd.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    angle.push_back(respdata::get_real(fwd.tab(), rec, fwd[0]));
    probability.push_back(respdata::get_real(fwd.tab(), rec, fwd[1]));
  }
  if (angle.empty()) {
    base::MSGPUT("No wave directions found for the deterministic fatigue analysis.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  run::RunEnvironment& e = run::runEnvironment();
  count = static_cast<int32_t>(angle.size());
  e.ndir = e.ndirp = e.nsea = count;
  e.angle = angle;
  e.probability = probability;
  e.usedNumber.resize(angle.size());
  e.seaStates.assign(angle.size(), run::RunSeaState{});
  for (int32_t d = 1; d <= count; ++d) {
    e.usedNumber[static_cast<std::size_t>(d - 1)] = d;
    run::RunSeaState& s = e.seaStates[static_cast<std::size_t>(d - 1)];
    s.direction = d;
    s.probability = probability[static_cast<std::size_t>(d - 1)];
  }
}

}  // namespace display
