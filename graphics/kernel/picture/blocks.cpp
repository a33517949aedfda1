// Building picture-code blocks and sending them to the current device.

#include <algorithm>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

void G1EMT0(int32_t group, int32_t value) {
  PictureCodeArea& a = PICBLK();
  a.count() = 1;
  a.op() = static_cast<int32_t>(static_cast<uint32_t>(group) + 16u * static_cast<uint32_t>(value));
  G1SEND();
}

void G1EMTN(int32_t group, int32_t kind, int32_t n) {
  PictureCodeArea& a = PICBLK();
  a.count() = 1;
  a.op() = group + 16 * kind + 256 * n;
  G1SEND();
}

void G1EMTV(int32_t group, int32_t kind, const int32_t* operands, int32_t n) {
  PictureCodeArea& a = PICBLK();
  n = std::clamp<int32_t>(n, 0, PictureCodeArea::kWords - 3);
  a.count() = n + 1;
  a.op() = group + 16 * kind + (group == 5 ? 0 : 256 * n);
  for (int32_t k = 0; k < n; ++k) a.words[static_cast<std::size_t>(3 + k)] = operands[k];
  G1SEND();
}

void G1SEND() {
  DeviceState& ds = deviceState();
  if (ds.current_slot == 0) {
    G1ERR(43, 0);
    return;
  }
  PictureCodeArea& a = PICBLK();
  a.answer() = 0;
  SegmentStore* store = segment_store();
  const int32_t recording = store ? store->recording(ds.current_slot) : 0;
  if (recording != 0) {
    store->record_block();
    if (a.answer() == 0 && recording == 2) G1DISP(kControlBlock);
  } else {
    G1DISP(kControlBlock);
  }
  const int32_t answer = a.answer();
  if (answer == 0) return;
  if (answer == 1) {
    // The store is full. Without a buffer in use the answer is a driver
    // error; with one it ends the program, whether or not a picture is open
    // (the block is not sent again).
    if (segmentState().buffer_kind == 0)
      G1ERR(233, 1);
    else
      G1ERR(13, kernelState().picture);
    return;
  }
  G1ERR(233, answer);
}

}  // namespace gkernel
