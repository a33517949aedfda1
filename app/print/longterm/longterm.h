#pragma once
// PRINT LONG-TERM-RESPONSE: the dialog "Long Term Response" (KDDLTR), its
// element and hotspot twins (KDDLE, KDDLH) with their update and accept
// steps, and the long-term response file: per run, long-term stress
// component and check point the chosen parameters at the probability
// levels or return periods of the long-term definition, and the values at
// the highest long-term level.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace print {

// I/O unit of the long-term response file.
inline constexpr int32_t kLongTermUnit = 50;

// The print's switches and selection, kept from one call to the next.
struct LtrPrintOptions {
  std::array<bool, 20> sw{};  // switch k is sw[k - 1]
  bool on(int k) const { return sw[static_cast<std::size_t>(k - 1)]; }
  void set(int k, bool v) { sw[static_cast<std::size_t>(k - 1)] = v; }
  std::vector<std::string> components;   // 3 characters, "Sp1" ...
  std::vector<std::string> parameters;   // 20 characters, upper case
  std::vector<std::string> headings;     // column heading per parameter
  std::vector<std::string> directionNames;  // as chosen, trimmed
  int32_t directionCount = 1;            // 1 all directions, else slot + 1
  int32_t directionSlot = 0;
  std::string runLabel = std::string(21, ' ');
  std::string fileName;
  std::string lastRun = std::string(8, ' ');
  std::vector<std::string> runs;         // chosen runs, right-justified
  std::string kind, mode, suffix;        // "Ele"/"Hot", "Prb"/"Rtn", "Ele"/"Pnt"/""
  bool firstPrint = true;
  std::string lastFile;
};
LtrPrintOptions& ltrPrintOptions();

// The long-term results of one component of a check point, fetched into
// the check work arrays (LtM0, LtM2, SmxIndexLt, StaticLt): component
// position PC in the chosen list, its code 1..10, the run record, the
// check-point record and the position. Installed by the results store;
// not installed: status 1 (the results cannot be had).
struct LongTermStore {
  std::function<void(int32_t pc, int32_t code, int32_t run, int32_t point, int32_t position, int32_t& status)>
      fetchComponent;
};
LongTermStore& longTermStore();

// The long-term stress component codes (1..10) a run kept with its saved
// results; none for a run without them.
std::vector<int32_t> runLongTermCodes(int32_t record);

void KDDLTR(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDLTR_table();
void KDDLH(std::string_view action, int32_t& status);
void KDDLE(std::string_view action, int32_t& status);

// The print of the chosen runs into the open file (after the accept).
void printLongTermRuns(bool hotspots, int32_t& status);

}  // namespace print
