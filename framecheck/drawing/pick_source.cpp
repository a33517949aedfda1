// Picks of the model display through the drawing library.

#include "framecheck/drawing/drawing.h"
#include "drawing/pick/pick.h"

namespace framecheck {

int32_t drawing_pick(int32_t x, int32_t y, std::span<int32_t> ids) {
  // The library samples the pick input itself; the position is not needed.
  (void)x;
  (void)y;
  int32_t hit = 0, id = 0;
  gdrawing::DWGHIT(0, 0, 1, hit, id);
  if (hit != 1 || ids.empty()) return 0;
  ids[0] = id;
  return 1;
}

}  // namespace framecheck
