#pragma once
// PRINT ADD-RUN-FATIGUES: the dialog of several executed runs of one kind
// with a factor each and a design fatigue life for their sum. The callback
// keeps the dialog's states, proposes equal factors and the mean design
// life, and on acceptance keeps the accepted runs with their factors and
// the print options. The sum itself is not printed here; the accepted
// request is what such a print takes.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/menu/cbktable.h"

namespace print {

// The accepted request, kept from one call to the next.
struct AddedFatigueRequest {
  std::vector<std::string> runs;   // run names, 8 characters
  std::vector<float> factors;      // one per run
  std::string referencePosition = std::string(8, ' ');  // RUN.FCP of the first element run
  std::string pointKind = std::string(16, ' ');  // "ELEMENT" or "HOTSPOT"
  std::string pointCode = "   ";                 // "ELM" or "HOT"
  std::string format = std::string(24, ' ');     // "FULL" or "SUMMARY"
  std::string priority = std::string(32, ' ');   // "MWL" or "FEL"
  std::string range = std::string(7, ' ');       // "ABOVE", "BELOW" or "BETWEEN"
  float lower = 0, upper = 0;
  int32_t sortOption = 1;
  std::string printType = "   ";                 // "Tab" or "Vtf"
  int32_t previousCount[2] = {-1, -1};           // names of the last accept per branch
};
AddedFatigueRequest& addedFatigueRequest();

// The dialog callback: "Pri+Add+Upd", "Pri+Add+Run+Upd" and "+Acc".
void KDPRAD(std::string& action, int32_t& status);
const ui::LuCbkTable& KDPRAD_table();

}  // namespace print
