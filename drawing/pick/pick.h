#pragma once
// Picking: while it is on the lines and polygons of the display being drawn
// are recorded with their identifiers; DWBPCK draws them nearest first into
// the retained, pick-sensitive picture segment 101, each identified object
// under up to three names that spell its identifier, and DWGHIT turns the
// name path of a pick back into the identifier. DWGPCK asks for a locator
// position.

#include <cstdint>
#include <span>
#include <string_view>

namespace gdrawing {

// "ON" prepares recording for picking, any other text switches off; status
// 0 (also for a hardcopy device, which is left alone), 1 refused while
// hidden display is on, -1 no memory.
void DWSPCK(std::string_view on_off, int32_t& status);
void DWBPCK();
// Samples the pick input; HIT 1 with the identifier when MODE is above 0
// and an identified object was picked, else 0 and ID unchanged.
void DWGHIT(int32_t unused1, int32_t unused2, int32_t mode, int32_t& hit, int32_t& id);
// A locator position (normalised device coordinates) for the object type
// "None", marked with a small cross. Status 0, or -1 when the pick was
// cancelled (no position came; nothing is marked).
void DWGPCK(std::string_view type, float& x, float& y, int32_t& status, int32_t unused);

}  // namespace gdrawing
