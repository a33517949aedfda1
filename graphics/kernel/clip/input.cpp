// Graphic input: locator requests, hit sampling and the device-data inquiry.

#include <algorithm>

#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

namespace {

constexpr int32_t kRealOffset = 81;  // words from the operation word to real 1

int32_t driver_form(int32_t number) { return (number / 100) * 256 + number % 100; }

// First input call of a run: clear the input state.
void start_input() {
  ModuleFlags& f = moduleFlags();
  if (f.flag[3] != 0) return;
  f.flag[3] = 1;
  inputState() = InputState{};
}

// Sends an input request with n integers (in the block words from the
// operation word on) and m reals, then checks the driver status.
void input_request(int32_t code, int32_t function, int32_t n, int32_t m) {
  DeviceControlBlock& req = DEVREQ();
  req.p(1) = function;
  req.p(2) = n;
  req.p(3) = 1;
  req.p(4) = m;
  req.p(5) = kRealOffset;
  G1DCTL(5, code);
}

void check_status() {
  if (const int32_t st = device_status(); st != 0) G1ERR(st, 0);
}

}  // namespace

void REQLOC(int32_t device, float& x, float& y) {
  if (!G1ENTR(routine::REQLOC)) return;
  start_input();
  const int32_t number = device & 1023;
  const int32_t output = (device >> 10) & 63;
  set_argument(1);
  G1RANG(number, 201, 299);
  const int32_t previous = deviceState().current_code;
  if (output != 0) G1SELC(output);
  PictureCodeArea& blk = PICBLK();
  blk.integer(1) = driver_form(number);
  blk.set_real(1, -1.0f);  // wait without limit
  input_request(kReqWait, 1, 1, 1);
  const int32_t n = DEVREQ().p(1);
  InputState& in = inputState();
  if (n >= 1) {
    blk.set_real(1, in.locator_x);
    blk.set_real(2, in.locator_y);
    input_request(kReqInput, driver_form(number), 0, 2);
    in.locator_x = blk.real(1);
    in.locator_y = blk.real(2);
    check_status();
  } else if (n == 0) {
    G1ERR(403, 0);
  } else if (n < -1) {
    G1ERR(193, n);
  }
  if (deviceState().current_code != previous && previous >= 0) G1SELC(previous);
  x = in.locator_x;
  y = in.locator_y;
}

void SMPHIT(int32_t device, int32_t maxlen, std::span<int32_t> names, int32_t& count) {
  if (!G1ENTR(routine::SMPHIT)) return;
  start_input();
  set_argument(1);
  G1RANG(device, 3, 3);
  set_argument(2);
  G1RANG(maxlen, 1, 10);
  PictureCodeArea& blk = PICBLK();
  blk.integer(1) = -2;
  input_request(kReqEscape, driver_form(device), 1, 0);
  check_status();
  for (int k = 1; k <= 10; ++k) blk.integer(k) = 0;
  for (int k = 1; k <= 4; ++k) blk.set_real(k, 0.0f);
  input_request(kReqInput, driver_form(device), 10, 4);
  check_status();
  std::array<int32_t, 10> reply{};
  for (int k = 0; k < 10; ++k) reply[static_cast<std::size_t>(k)] = blk.integer(k + 1);
  if (reply[0] == -1) {
    // The device does not know what was hit: the kernel searches its
    // recorded segments with the device's hit window and the pick aperture.
    const int32_t window = reply[1];
    const float x = blk.real(1), y = blk.real(2), w = blk.real(3), h = blk.real(4);
    reply = {};
    if (SegmentStore* store = segment_store()) store->hit_search(window, x, y, w, h, reply);
  }
  count = 0;
  const int32_t n = std::min<int32_t>(maxlen, static_cast<int32_t>(names.size()));
  while (count < n && reply[static_cast<std::size_t>(count)] != 0) {
    names[static_cast<std::size_t>(count)] = reply[static_cast<std::size_t>(count)];
    ++count;
  }
}

void DATDEV(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m) {
  if (!G1ENTR(routine::DATDEV)) return;
  set_argument(2);
  G1RANG(n, 0, 80);
  set_argument(4);
  G1RANG(m, 0, 40);
  PictureCodeArea& blk = PICBLK();
  for (int k = 1; k <= n; ++k) blk.integer(k) = 0;
  for (int k = 1; k <= m; ++k) blk.set_real(k, 1.0f);
  DeviceControlBlock& req = DEVREQ();
  req.p(1) = n;
  req.p(2) = 1;
  req.p(3) = m;
  req.p(4) = kRealOffset;
  G1DCTL(4, kReqData);
  if (m > 6 && blk.real(7) > 0.99f) blk.set_real(7, blk.real(5));
  for (int k = 1; k <= n && k <= static_cast<int>(ints.size()); ++k) ints[static_cast<std::size_t>(k - 1)] = blk.integer(k);
  for (int k = 1; k <= m && k <= static_cast<int>(reals.size()); ++k) reals[static_cast<std::size_t>(k - 1)] = blk.real(k);
}

}  // namespace gkernel
