#pragma once
// RUN FATIGUE-CHECK: the command callback KDRUNC, the run driver KDRUND, the
// element selection of a run KDESEL and the interface of the per-point
// checks that the driver hands the run to.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"

namespace run {

// The per-point checks of a run (hotspot check KDHOTC, element check
// KDFATC). Each returns its status: 0 all points checked, else the run was
// stopped (capacity or a failed point). Not installed: the run fails with
// a message.
struct PointChecks {
  std::function<int32_t()> hotspots;  // KDHOTC
  std::function<int32_t()> elements;  // KDFATC
  // The spreading report KDSPRW (counts and equal-spacing flag).
  std::function<void(int32_t ndir, int32_t ndirp, int32_t nstat, int32_t ncos, int32_t nwarn, bool spacing)> spreadingReport;
};
PointChecks& pointChecks();

// KDESEL: status 0 (a set or all elements), the element record (one
// element), -1 on error; returns -1 when all elements are selected.
int32_t KDESEL(std::string_view text, int32_t& status);

// KDRUND: status 0 when the check was carried out, 1 on every failure.
void KDRUND(int32_t& status);

// The name the run dialog offers after the run NAME (trimmed): NAME itself
// when no run has it, else the first with its trailing number counted on
// (R3 gives R4, R9 R10; a name without one gets 2) that no run has and
// that fits 8 characters; empty when none is found. TAKEN tells whether a
// run has a name.
std::string nextFreeRunName(std::string_view name, const std::function<bool(const std::string&)>& taken);

// KDRUNC: the command callback.
void KDRUNC(std::string& action, int32_t& status);
const ui::LuCbkTable& KDRUNC_table();

}  // namespace run
