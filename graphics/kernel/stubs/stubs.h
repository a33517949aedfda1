#pragma once
// Driver entries that live inside the kernel: the stub drivers of device
// families that this system has no driver for (they answer "not usable" to
// everything), stand-ins for the drivers that are built elsewhere until they
// are installed, and the empty hand-over routines of optional modules.

#include <cstdint>
#include <string_view>

#include "graphics/kernel/protocol/protocol.h"

namespace gkernel {

// The entry the device table holds for a table index (1 to 62) until a
// driver is installed: nullptr for the dummy device (code 1), otherwise a
// stub named by stub_name().
DriverEntry builtin_driver(int32_t table_index);

// The stub's name of a table index: the four-letter family name, or the
// name of the driver entry that the table expects.
std::string_view stub_name(int32_t table_index);

// The common stub body: control 1 writes the report line "<name>-Driver not
// impl. or at least not loaded" and answers 133; control 2 marks the
// availability probe (operation word 0) with -1 and otherwise raises error
// 13 with severity 4; controls 3 and 4 answer 133.
void stub_driver(std::string_view name, int32_t control);

// Empty routines: hand-over points of modules that this system does not
// have. Each returns at once.
// The directory range walk of a device slot: never reports a key.
void directory_range_walk(int32_t directory, int32_t key, int32_t* data, int32_t& walk_state,
                          bool& found);
void module_hook_view();
void module_hook_point(const float* point, int32_t code);
void module_hook_polygon(const float* x, const float* y, const float* z, int32_t& n);
void module_hook_fill(float a, float b);

}  // namespace gkernel
