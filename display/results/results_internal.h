#pragma once
// What the files of the results display share: the stored-data key and the
// largest usage KDDSPD leaves, the label texts, and the report of each
// usage record drawn (which tests observe).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "display/results/results.h"

namespace display::results_detail {

// What KDDSPD keeps between calls: the key of the current check point and
// the position of the largest total damage with that damage.
struct StoredDataState {
  StoredDataKey key;
  int32_t largestPosition = 0;
  float largestUsage = 0.0f;
};
StoredDataState& storedDataState();

// A value as a label: 1 < v < 10 "(F4.2)", 10 <= v < 100 "(F4.1)",
// 100 <= v < 1000 "(F4.0)", else the "Pretty" form with 2 significant
// digits in WIDTH characters; left-adjusted, blank-padded to WIDTH.
std::string valueLabel(float v, int32_t width = 16);

// Text of WIDTH characters: TEXT cut or blank-padded.
std::string padded(std::string_view text, std::size_t width);

// One usage record as it is handed to the element or hotspot drawing.
struct DrawnResult {
  int32_t use = 0;         // USE record
  int32_t element = 0;     // MEM record drawn
  int32_t hotspot = 0;     // HOT record, 0 none
  std::string colour;      // result colour (the hotspot's; the element's for an element result)
  std::string elementColour;
  LabelTable labels;       // as handed to the element drawing
  LabelTable hotspotLabels;  // as handed to the hotspot drawing
};
// Called for every usage record just before it is drawn; empty by default.
std::function<void(const DrawnResult&)>& drawnResultObserver();

// Whether a walk reads the run's own fields once, adding their read counts
// again for each later record (on by default); off, every record reads
// them (for tests that compare the two).
bool& runFieldsKept();

// While one exists (a walk of a run's usage records), the element drawing
// keeps the interface-file cards it read for the element it drew last: the
// records of one element's positions follow one another in the walk and
// draw the same element, whose cards do not change within the walk. Cards
// that could not be read are read again each time (their messages too).
class ElementCardsKept {
 public:
  ElementCardsKept();
  ~ElementCardsKept();
  ElementCardsKept(const ElementCardsKept&) = delete;
  ElementCardsKept& operator=(const ElementCardsKept&) = delete;
};

}  // namespace display::results_detail
