#pragma once
// The screen driver of device code 72: picture code drawn into up to ten
// graphics windows of the graphics window layer (layer.h), window
// operations of picture-code group 2, and input by locator, pick and
// sampling. Usable only while the window layer runs (gw_set_running);
// otherwise it answers the availability probe and the open as not usable.
//
// It uses the kernel (graphics/kernel/), the drivers' frame
// (graphics/drivers/frame) and the window system (platform/win).

#include <cstdint>

namespace gdrivers {

void WSDRIV(int32_t control);

}  // namespace gdrivers
