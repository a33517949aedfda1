#pragma once
// This folder fills the lists of the dialogs from the model, the run's
// environment and the current run. It uses fatigue/selection/services,
// fatigue/run (run records and environment), fatigue/stress/mapping, base/,
// platform/sys, iface/ (cards), respdata/, tabledb/ and ui/; app/print,
// display/ and the other selection commands use its lists.
//
// The lists of the selection, check-point, weld-normal-line, delete and
// display dialogs: materials, element types, shell thicknesses and SN
// curves of the model, weld normal lines, hotspots, runs, stress
// components and stress points, and the list callback that fills them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/core/textutil.h"
#include "ui/menu/cbktable.h"

namespace selection {

// Fills a list by CODE ("Mat", "Typ", "Thc", "Snc", "Wnl", "AWn", "Hot",
// "AHt", "RHt", "WRS", "WUS") into TEXTS (entries of WIDTH) and, for "Thc",
// REALS; WORK is the integer work vector of "Mat". CAPACITY bounds every
// list. For "WRS"/"WUS" COUNT carries in the number of directions in REALS.
// Status 0, 1 when the table behind the list has no record, or the status
// of a failing interface-file call.
void KDFLST(std::string_view code, int32_t capacity, int32_t& count, std::span<std::string> texts,
            std::span<float> reals, std::span<int32_t> work, int32_t& status, int32_t width);
// The number of entries of the list "Wnl", "AWn", "Hot" or "AHt".
void KDELST(std::string_view code, int32_t& count, int32_t& status);

// Run names by CODE ("Exe", "SEx", "SEr", "Ele", "Hot", "SEl", "SEt",
// "SHo", "SHt"), last RUN record first. Status 0, 2 on an allocation failure.
void KDFRUN(std::string_view code, int32_t capacity, int32_t& count, std::span<std::string> texts, int32_t& status,
            int32_t width);

// Line mode's note on a run name that a run-name list (List idents LISTS)
// refused: that it does not exist, and the runs there are or that the list
// offers (ALTERNATIVES). Other lists get no note.
void noteRefusedRunName(const ui::LuTextVec& lists, const std::string& typed, const ui::LuTextVec& alternatives);

// What the stress-component and stress-point lists read of the
// transfer-function display.
struct DisplayListState {
  int32_t kind = 0;          // 2 for a hotspot
  int32_t element_type = 0;  // 0 when none is chosen
  int32_t system = 0;        // 0 "Local", 1 "Global"
  int32_t stress_points = 0;
  int32_t component_set = 0; // the set last chosen, 0 none
};
DisplayListState& displayListState();
// The component set (1 15 names, 2 21, 3 all 24) the state offers: all for
// a hotspot or the global frame, 1 for element types 24 and 25, 2 for 26
// and 28; the set last chosen while no element is chosen.
int32_t displayComponentSet(const DisplayListState& state);

// Stress-component names (code "Str"); status as described by the messages.
void KDFTXT(std::string_view code, int32_t width, int32_t capacity, int32_t& count, std::span<std::string> texts,
            int32_t& status);
// Puts "ElStrPnt" (1..n) into the exchange, or marks it undefined.
void KDFSPL(int32_t& status);

// The sea-state list's choice: the wave direction whose sea states are
// listed when the directions have scatter diagrams of their own (0: the
// direction of the first sea state).
struct EnvironmentLists {
  int32_t chosen_direction = 0;
};
EnvironmentLists& environmentLists();

// Wave directions in degrees ("Wav" all, "WaU"/"WaR" those with a positive
// probability) and angular frequencies ("Frq") into REALS, sea-state
// numbers ("Sea", "SeW") into INTS, of the run's environment; at most
// CAPACITY values. Status 0, or the number of values that did not fit
// (reported).
void KDFENV(std::string_view kind, int32_t capacity, int32_t& count, std::span<float> reals,
            std::span<int32_t> ints, int32_t& status);

// The number of runs of KIND: "Exe" all, "SEx" saved, "Ele" element runs,
// "SEl" saved element runs, "Hot" hotspot runs, "SHo" saved hotspot runs.
void KDLRRS(std::string_view kind, int32_t& count, int32_t& status);

// What the long-term lists read of the current run (its RUN record): the
// long-term stress component selection (a count and ten codes), the fatigue
// life, the flag of logical item 84 and the ten three-character codes.
struct LongTermRunState {
  std::array<int32_t, 11> components{};
  float fatigue_life = 0.0f;
  bool flag84 = false;
  std::array<std::string, 10> codes;
};
LongTermRunState& longTermRunState();

// "GET" with a current run loads its stored state (KDRESV) and the items
// above from it, and hands the component selection to the run's
// environment; any other mode does nothing. Status 0, -6 when the scratch
// vector cannot be allocated, or the restore's status.
void KDLRUN(std::string_view mode, int32_t& status);

// The list callback ("<list>+Fil").
void KDCLST(std::string& action, int32_t& status);
const ui::LuCbkTable& KDCLST_table();

// True when NAME equals an entry of LIST (every entry is compared).
bool list_holds(std::span<const std::string> list, std::string_view name, std::size_t width);

// Element type name of a handled type, 8 blanks when unnamed.
std::string element_type_name(int32_t type);
// Type number of an element type name, 0 when unknown.
int32_t element_type_number(std::string_view name);
// Whether "KELDAR ELEMENTS" lists TYPE.
bool handled_type(int32_t type);

}  // namespace selection
