#pragma once
// What the writers of one contour-plot export share between them.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace display {

// The value lines of one element: one value (element results) or one per
// node in the VTF node order, for the bottom (or only) and the top layer.
struct VtfExportEntry {
  int32_t type = 0;
  bool integer = false;  // written with "(I4)"
  std::vector<float> bottom, top;
};
struct VtfExportValues {
  std::vector<int32_t> order;  // MEM records of the element block, in block order
  std::unordered_map<int32_t, VtfExportEntry> entries;
};
VtfExportValues& vtfExportValues();
// Kdvtfe tells the elements of the block it wrote.
void vtfBlockElements(std::vector<int32_t> order);

}  // namespace display
