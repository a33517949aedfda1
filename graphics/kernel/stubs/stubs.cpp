// Stub drivers and the empty routines.

#include "graphics/kernel/stubs/stubs.h"

#include <array>
#include <string>
#include <utility>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/store/store.h"

namespace gkernel {

namespace {

// Per table index (1 to 62), in the order of the device table's codes.
constexpr std::array<std::string_view, kDeviceTableSize> kNames = {
    "MBDRIV", "",     "SNAP", "META", "HPDR04", "HP20", "WPDRIV", "QLPM", "CFDRIV", "HPDR09",
    "TX63",   "HP21", "TX62", "NPDRIV", "KING", "VERS", "PRIN",   "HPDR18", "CC81", "TX14",
    "TX14",   "TX44", "SVDRIV", "APOL", "C600", "ALTK", "HP48",   "RAMT", "TX27", "TX25",
    "TD22",   "REGI", "TX42", "TX43", "IRGW", "TX05", "TDGO",   "REGI", "WW32", "WW32",
    "TX29",   "TPAZ", "WWGM", "HPDR80", "CPCI", "CNA2", "HPDR83", "TA10", "VCOL", "CC81",
    "LASR",   "TPAZ", "CCOL", "RUBY", "TX45", "CGDRIV", "WSDRIV", "PSDRIV", "REGI", "GTEC",
    "NDLA",   "H2DRIV"};

template <std::size_t I>
void entry(int32_t control) {
  stub_driver(kNames[I], control);
}

template <std::size_t... I>
constexpr std::array<DriverEntry, kDeviceTableSize> make_entries(std::index_sequence<I...>) {
  return {&entry<I>...};
}

constexpr std::array<DriverEntry, kDeviceTableSize> kEntries =
    make_entries(std::make_index_sequence<kDeviceTableSize>{});

}  // namespace

std::string_view stub_name(int32_t table_index) {
  if (table_index < 1 || table_index > kDeviceTableSize) return {};
  return kNames[static_cast<std::size_t>(table_index - 1)];
}

DriverEntry builtin_driver(int32_t table_index) {
  if (table_index == 1) return &MBDRIV;
  if (table_index == 2) return nullptr;
  if (table_index < 1 || table_index > kDeviceTableSize) return nullptr;
  return kEntries[static_cast<std::size_t>(table_index - 1)];
}

void stub_driver(std::string_view name, int32_t control) {
  if (control == kControlBlock) {
    PictureCodeArea& blk = PICBLK();
    if (blk.op() == 0) {
      blk.op() = -1;
      return;
    }
    DEVREQ().p(1) = kStatusNotUsable;
    G1ERR(134, 2);
    return;
  }
  if (control == kControlInit) G1PRLN(std::string(name) + "-Driver not impl. or at least not loaded", 0);
  DEVREQ().p(1) = kStatusNotUsable;
}

void directory_range_walk(int32_t, int32_t, int32_t*, int32_t&, bool&) {}
void module_hook_view() {}
void module_hook_point(const float*, int32_t) {}
void module_hook_polygon(const float*, const float*, const float*, int32_t&) {}
void module_hook_fill(float, float) {}

}  // namespace gkernel
