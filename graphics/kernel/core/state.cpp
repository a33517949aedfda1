// The kernel's common blocks and their starting values.

#include "graphics/kernel/core/state.h"

namespace gkernel::detail {

DeviceRecord& currentDevice() {
  DeviceState& d = deviceState();
  return d.record[static_cast<std::size_t>(d.current_slot > 0 ? d.current_slot - 1 : 0)];
}
void reset_all_state() {
  errorRecord() = ErrorRecord{};
  kernelState() = KernelState{};
  deviceState() = DeviceState{};
  viewState() = ViewState{};
  lineState() = LineState{};
  attributeState() = AttributeState{};
  segmentState() = SegmentState{};
  inputState() = InputState{};
  storeState() = StoreState{};
  // Installation parameters survive a reset: the application may set them
  // before the first open, which is also the kernel's first call.
}

}  // namespace gkernel::detail
