// The walk over a run's usage records that draws its fatigue results.
#include "display/results/results.h"

#include "base/msg/messag.h"

namespace display {

void LabelTable::clear() {
  for (auto& t : text) t.assign(kLabelWidth, ' ');
  shown.fill(false);
}

// Provisional: the walk lands in the next commits of this module.
void KDPCCR(std::string_view, int32_t, const LabelFlags&, bool, float, std::string_view, float,
            const ShapeIntegers&, int32_t& status) {
  base::MSGPUT("Display of fatigue results is not available in this build");
  base::MSGUSE(2);
  status = 1;
}

}  // namespace display
