// The stored state of the current run that the long-term lists need, taken
// from its RUN record into the shared run state.

#include <algorithm>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"

namespace selection {

LongTermRunState& longTermRunState() {
  static LongTermRunState s;
  return s;
}

void KDLRUN(std::string_view mode, int32_t& status) {
  status = 0;
  const run::CurrentRun& c = run::currentRun();
  if (mode != "GET" || c.record <= 0) return;
  std::vector<int32_t> scratch;
  if (!platform::sys::try_resize(scratch, static_cast<std::size_t>(run::kIntRoom), "KDLRUN")) {
    base::MSGPUT("/KDLRUN/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    status = -6;
    return;
  }
  int32_t st = 0;
  run::KDRESV("GET", c.record, st);
  if (st != 0) {
    status = st;
    return;
  }
  run::RunState& s = run::runState();
  LongTermRunState& l = longTermRunState();
  // The component selection: integer item 3, then items k + 1 .. k + 10
  // with k integer item 4 (positions outside the image give 0).
  auto int_item = [&](int32_t pos) { return pos >= 1 && pos <= run::kIntUsed ? s.intAt(pos) : 0; };
  l.components.fill(0);
  l.components[0] = int_item(3);
  const int32_t k = int_item(4);
  for (int32_t i = 1; i <= 10; ++i) l.components[static_cast<std::size_t>(i)] = int_item(k + i);
  l.fatigue_life = s.realAt(run::kPosFatigueLife);
  run::checkSettings().fatigueLife = l.fatigue_life;
  l.flag84 = s.logicalAt(84);
  for (int32_t i = 0; i < 10; ++i) {
    std::string t = s.textAt(69 + i);
    t.resize(3, ' ');
    l.codes[static_cast<std::size_t>(i)] = t;
  }
  // The run's environment takes the selection for the long-term lists.
  run::RunEnvironment& e = run::runEnvironment();
  const int32_t n = std::clamp(l.components[0], 0, 10);
  e.ltsCodes.assign(l.components.begin() + 1, l.components.begin() + 1 + n);
  e.nlts = n;
  e.ltsDefined = n > 0;
}

}  // namespace selection
