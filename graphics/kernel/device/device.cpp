// Device table, slots, dispatcher and the device routines.

#include "graphics/kernel/device/device.h"

#include <algorithm>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/stubs/stubs.h"
#include "platform/words/word_registry.h"

namespace gkernel {

using namespace detail;

const std::array<int32_t, kDeviceTableSize> DEVTAB = {
    0,  1,  2,  3,  4,  5,  6,  94, 8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21,
    22, 95, 33, 40, 41, 51, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67, 68,
    69, 80, 81, 82, 83, 84, 85, 86, 87, 70, 88, 71, 89, 35, 72, 90, 74, 92, 91, 93};

namespace {

std::array<DriverEntry, kDeviceTableSize> builtin_table() {
  std::array<DriverEntry, kDeviceTableSize> e{};
  for (int32_t i = 1; i <= kDeviceTableSize; ++i) e[static_cast<std::size_t>(i - 1)] = builtin_driver(i);
  return e;
}

// The entries the dispatcher calls, by table index.
std::array<DriverEntry, kDeviceTableSize> theDriverTable = builtin_table();

inline std::array<DriverEntry, kDeviceTableSize>& driverTable() { return theDriverTable; }

int32_t slot_of_code(int32_t code) {
  const DeviceState& ds = deviceState();
  for (int32_t s = 1; s <= 4; ++s) {
    const int32_t idx = ds.slot_index[static_cast<std::size_t>(s - 1)];
    if (idx != 0 && DEVTAB[static_cast<std::size_t>(idx - 1)] == code) return s;
  }
  return 0;
}

void make_current(int32_t slot) {
  DeviceState& ds = deviceState();
  ds.current_slot = slot;
  ds.current_index = ds.slot_index[static_cast<std::size_t>(slot - 1)];
  ds.current_code = DEVTAB[static_cast<std::size_t>(ds.current_index - 1)];
}

// The highest device pattern or hatch index from a 4-bit field.
int32_t highest_index(int32_t field) {
  const int32_t v = field + 2;
  return (v == 2 || v == 17) ? 127 : v;
}

// Handle of the kernel's words that drivers may read (the picture-code area).
int32_t kernel_words_handle() {
  static const int32_t h = platform::words::register_span(PICBLK().words);
  return h;
}

// Goes back to the device whose code was current before (-1: none).
void reselect(int32_t previous_code) {
  if (previous_code < 0 || slot_of_code(previous_code) == 0)
    G1SELC(-1);
  else
    G1SELC(previous_code);
}

// The store's share of clearing and releasing: a device of class 1, or of
// class 3 or more while a buffer exists, loses its recorded areas.
void drop_recorded_areas() {
  const DeviceRecord& rec = currentDevice();
  SegmentStore* store = segment_store();
  if (store == nullptr) return;
  if (rec.device_class == 1 || (rec.device_class >= 3 && segmentState().buffer_head != 0))
    store->drop_slot(deviceState().current_slot);
}

}  // namespace

int32_t device_table_index(int32_t code) {
  for (int32_t i = 0; i < kDeviceTableSize; ++i)
    if (DEVTAB[static_cast<std::size_t>(i)] == code) return i + 1;
  return 0;
}

bool install_driver(int32_t code, DriverEntry entry, DriverEntry* previous) {
  bool found = false;
  for (int32_t i = 1; i <= kDeviceTableSize; ++i) {
    if (DEVTAB[static_cast<std::size_t>(i - 1)] != code) continue;
    DriverEntry& e = driverTable()[static_cast<std::size_t>(i - 1)];
    if (previous && !found) *previous = e;
    e = entry ? entry : builtin_driver(i);
    found = true;
  }
  return found;
}

DriverEntry driver_entry(int32_t table_index) {
  if (table_index < 1 || table_index > kDeviceTableSize) table_index = 1;
  return driverTable()[static_cast<std::size_t>(table_index - 1)];
}

void detail::G1DEVT() {
  DeviceState& ds = deviceState();
  ds.slot_index = {};
  ds.current_slot = 0;
  ds.current_index = 0;
  ds.current_code = -1;
}

void G1DISP(int32_t control) {
  const int32_t idx = deviceState().current_index;
  if (idx == 2) return;  // the dummy device
  if (DriverEntry e = driver_entry(idx)) e(control);
}

void G1DCTL(int32_t count, int32_t code) {
  DeviceControlBlock& req = DEVREQ();
  req.op() = count * 256 + code;
  if (deviceState().current_slot == 0) {
    G1ERR(43, 0);
    return;
  }
  if (code >= kReqArea && code <= kReqEnd) {
    if (SegmentStore* store = segment_store(); store && store->recording(deviceState().current_slot) != 0)
      store->record_request();
  }
  G1DISP(kControlRequest);
}

int32_t detail::device_status() {
  DEVREQ().p(1) = 0;
  G1DCTL(1, kReqStatus);
  return DEVREQ().p(1);
}

void G1SELC(int32_t n) {
  DeviceState& ds = deviceState();
  if (n == -1) {
    ds.current_slot = 0;
    ds.current_index = 0;
    ds.current_code = -1;
    return;
  }
  if (n % 100 == ds.current_code && ds.current_slot != 0) return;
  set_argument(1);
  G1RANG(n, 0, 9999);
  const int32_t slot = slot_of_code(n % 100);
  if (slot == 0) {
    G1ERR(133, n);
    return;
  }
  if (kernelState().picture != 0 && slot != ds.current_slot && ds.current_slot != 0) G1DCTL(0, kReqFlush);
  make_current(slot);
}

void NITDEV(int32_t n) {
  if (!G1ENTR(routine::NITDEV)) return;
  DeviceState& ds = deviceState();
  const int32_t previous = ds.current_code;
  set_argument(1);
  G1RANG(n, 0, 9999);
  const int32_t code = n % 100;
  const int32_t variant = n / 100;
  const int32_t index = device_table_index(code);
  if (index == 0) {
    G1ERR(133, code);
    return;
  }
  int32_t slot = 0;
  for (int32_t s = 4; s >= 1; --s) {
    const int32_t held = ds.slot_index[static_cast<std::size_t>(s - 1)];
    if (held == index) {
      G1ERR(133, code);
      return;
    }
    if (held == 0) slot = s;
  }
  if (slot == 0) {
    G1ERR(133, code);
    return;
  }
  ds.slot_index[static_cast<std::size_t>(slot - 1)] = index;
  make_current(slot);
  G1DISP(kControlInit);

  DeviceControlBlock& req = DEVREQ();
  const InstallParams& ip = installParams();
  req.p(1) = variant + 4096 * (slot - 1);
  req.p(2) = kernel_words_handle();
  req.p(3) = code * 256 + 2;
  req.p(4) = req.p(5) = req.p(6) = 0;
  for (int k = 0; k < 10; ++k) req.p(7 + k) = ip.table1[static_cast<std::size_t>(k)];
  G1DCTL(16, kReqOpen);
  const int32_t device_class = req.p(4), features = req.p(5), capability = req.p(6);

  const int32_t status = device_status();
  ds.last_open_status = status;
  if (status != 0 && status % 10 >= 3) {
    // A refused open ends nothing: the slot is freed, the previous device
    // made current again, and the refusal reported.
    ds.slot_index[static_cast<std::size_t>(slot - 1)] = 0;
    reselect(previous);
    report_error(status, code);
    return;
  }
  if (status != 0) G1ERR(status, code);

  DeviceRecord& rec = ds.record[static_cast<std::size_t>(slot - 1)];
  rec = DeviceRecord{};
  rec.device_class = device_class;
  rec.features = features;
  rec.capability = code == 1 ? 1 : capability;
  rec.max_pattern = highest_index((rec.capability >> 7) & 15);
  rec.max_hatch = highest_index((rec.capability >> 11) & 15);

  InstallParams& p = installParams();
  p.table1 = {};
  p.table2 = {};
  p.lengths = {};
}

void INQOPN(int32_t& status) {
  if (!G1ENTR(routine::INQOPN)) return;
  status = deviceState().last_open_status;
}

void NITOPT(std::span<const int32_t> values, int32_t n) {
  if (!G1ENTR(routine::NITOPT)) return;
  set_argument(2);
  G1RANG(n, 0, 10);
  n = std::min<int32_t>(n, static_cast<int32_t>(values.size()));
  InstallParams& p = installParams();
  for (int32_t k = 0; k < 10; ++k) p.table1[static_cast<std::size_t>(k)] = k < n ? values[static_cast<std::size_t>(k)] : 0;
}

namespace {

// Sets entries of one installation table by the count rule of DEVOPT.
template <class T, class Put>
void set_by_count(std::span<const T> values, int32_t count, int32_t size, Put put) {
  if (count > 0) {
    for (int32_t k = 0; k < count && k < size && k < static_cast<int32_t>(values.size()); ++k) put(k, values[static_cast<std::size_t>(k)]);
  } else if (count < 0 && !values.empty() && -count <= size) {
    put(-count - 1, values[0]);
  }
}

}  // namespace

void DEVOPT(std::span<const int32_t> table1, int32_t count1, std::span<const int32_t> table2,
            int32_t count2, std::span<const std::string> names, int32_t name_count) {
  if (!G1ENTR(routine::DEVOPT)) return;
  set_argument(2);
  G1RANG(count1, -20, 20);
  set_argument(4);
  G1RANG(count2, -20, 20);
  set_argument(6);
  G1RANG(name_count, -10, 10);
  InstallParams& p = installParams();
  set_by_count(table1, count1, 20, [&](int32_t k, int32_t v) { p.table1[static_cast<std::size_t>(k)] = v; });
  set_by_count(table2, count2, 20, [&](int32_t k, int32_t v) { p.table2[static_cast<std::size_t>(k)] = v; });
  set_by_count(names, name_count, 10, [&](int32_t k, const std::string& v) {
    const auto len = std::min<std::size_t>(v.find_last_not_of(' ') + 1, 40);
    p.names[static_cast<std::size_t>(k)] = v.substr(0, len);
    p.lengths[static_cast<std::size_t>(k)] = static_cast<int32_t>(len);
  });
}

void SELDEV(int32_t n) {
  if (!G1ENTR(routine::SELDEV)) return;
  set_argument(1);
  G1RANG(n, 0, 9999);
  G1SELC(n);
}

void CLRDEV(int32_t n, int32_t value) {
  if (!G1ENTR(routine::CLRDEV)) return;
  set_argument(1);
  G1RANG(n, 0, 9999);
  set_argument(2);
  G1RANG(value, 0, 255);
  const int32_t previous = deviceState().current_code;
  G1SELC(n);
  G1EMTN(8, 4, value);
  drop_recorded_areas();
  reselect(previous);
}

void detail::release_slot(int32_t slot) {
  DeviceState& ds = deviceState();
  make_current(slot);
  G1EMTN(8, 4, 255);
  G1DISP(kControlRelease);
  ds.slot_index[static_cast<std::size_t>(slot - 1)] = 0;
  ds.current_slot = 0;
  ds.current_index = 0;
  ds.current_code = -1;
}

void RLSDEV(int32_t n) {
  if (!G1ENTR(routine::RLSDEV)) return;
  set_argument(1);
  G1RANG(n, 0, 9999);
  const int32_t previous = deviceState().current_code;
  G1SELC(n);
  const int32_t code = deviceState().current_code;
  const int32_t slot = deviceState().current_slot;
  G1EMTN(8, 4, 255);
  drop_recorded_areas();
  if (SegmentStore* store = segment_store()) store->release_slot(slot);
  G1DISP(kControlRelease);
  DeviceState& ds = deviceState();
  ds.slot_index[static_cast<std::size_t>(slot - 1)] = 0;
  G1SELC(-1);
  if (previous != code) reselect(previous);
}

void INQDRV(int32_t code, int32_t& result) {
  if (!G1ENTR(routine::INQDRV)) return;
  const int32_t index = device_table_index(code);
  if (index == 0) {
    result = -2;
    return;
  }
  DeviceState& ds = deviceState();
  const int32_t saved = ds.current_index;
  ds.current_index = index;
  PICBLK().op() = 0;
  G1DISP(kControlBlock);
  result = PICBLK().op() != 0 ? -1 : 1;
  ds.current_index = saved;
}

int32_t current_device_class() { return currentDevice().device_class; }
int32_t current_capability() { return currentDevice().capability; }
int32_t current_slot() { return deviceState().current_slot; }

}  // namespace gkernel
