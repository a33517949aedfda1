// The kernel's common blocks and their starting values.

#include "graphics/kernel/core/state.h"

namespace gkernel::detail {

ErrorRecord& errorRecord() {
  static ErrorRecord r;
  return r;
}
ModuleFlags& moduleFlags() {
  static ModuleFlags f;
  return f;
}
KernelState& kernelState() {
  static KernelState s;
  return s;
}
DeviceState& deviceState() {
  static DeviceState s;
  return s;
}
DeviceRecord& currentDevice() {
  DeviceState& d = deviceState();
  return d.record[static_cast<std::size_t>(d.current_slot > 0 ? d.current_slot - 1 : 0)];
}
InstallParams& installParams() {
  static InstallParams p;
  return p;
}
ViewState& viewState() {
  static ViewState s = [] {
    ViewState v;
    for (int i = 0; i < 4; ++i) v.m[static_cast<std::size_t>(5 * i)] = 1.0f;
    return v;
  }();
  return s;
}
LineState& lineState() {
  static LineState s;
  return s;
}
AttributeState& attributeState() {
  static AttributeState s;
  return s;
}
SegmentState& segmentState() {
  static SegmentState s;
  return s;
}
InputState& inputState() {
  static InputState s;
  return s;
}

void reset_all_state() {
  errorRecord() = ErrorRecord{};
  kernelState() = KernelState{};
  deviceState() = DeviceState{};
  ViewState v;
  for (int i = 0; i < 4; ++i) v.m[static_cast<std::size_t>(5 * i)] = 1.0f;
  viewState() = v;
  lineState() = LineState{};
  attributeState() = AttributeState{};
  segmentState() = SegmentState{};
  inputState() = InputState{};
  // Installation parameters survive a reset: the application may set them
  // before the first open, which is also the kernel's first call.
}

}  // namespace gkernel::detail
