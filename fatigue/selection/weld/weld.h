#pragma once
// Weld normal lines (create, assign to a hotspot or an element) and DELETE
// of hotspots and weld normal lines.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace selection {

// "Cre+Wld+Nrml+Acc" creates a weld normal line; "Ass+Wld+Nrml+Acc"
// assigns one to a hotspot or an element and switches the weld normal
// lines on with the chosen method.
void KDWLDA(std::string& action, int32_t& status);
const ui::LuCbkTable& KDWLDA_table();

// DELETE: "Del+Hot+Acc" hotspots, "Del+Wld+Acc" weld normal lines (with
// their assignments), each by name or ALL.
void KDDELU(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDELU_table();

}  // namespace selection
