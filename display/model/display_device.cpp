// The display device of this run (see model.h).

#include <algorithm>
#include <array>
#include <string>

#include "display/model/model.h"
#include "tabledb/settings/settings.h"

namespace display {

// Settles which display device a run draws on. The second function gathers the stored code, the
// devices GRDVCE lists and the default, and the first decides from those three values alone. A
// query that fails ends the work early with the setting untouched, and it is written only when the
// choice differs.
int32_t display_device_for_run(int32_t stored, std::span<const int32_t> usable, int32_t run_default) {
  if (run_default <= 0) return stored;
  const bool can_open = std::find(usable.begin(), usable.end(), stored) != usable.end();
  if (!can_open) return run_default;
  // Being openable is not enough for the dummy device: stored 1, usable {72, 1} and default 72
  // give 72.
  if (stored == kDummyDisplayDevice && run_default != kDummyDisplayDevice) return run_default;
  return stored;
}

void use_display_device_of_this_run() {
  int32_t stored = 0;
  if (!tabledb::DAGEIC("DISP DEVICE", stored)) return;
  constexpr int32_t kMost = 10;
  std::array<std::string, kMost> names;
  names.fill(std::string(20, ' '));
  std::array<int32_t, kMost> codes{};
  int32_t count = 0, status = 0;
  tabledb::GRDVCE("DISPLAY-LIST", names, codes, kMost, count, status);
  if (status < 0) return;
  std::array<std::string, 1> name = {std::string(20, ' ')};
  std::array<int32_t, 1> deflt = {0};  // 0 asks for the default without setting it
  int32_t n = 0, st = 0;
  tabledb::GRDVCE("DISPLAY-DEFAULT", name, deflt, 1, n, st);
  if (st != 0) return;
  // The clamp to 0..10 keeps the span inside codes.
  const int32_t chosen = display_device_for_run(
      stored, std::span<const int32_t>(codes.data(), static_cast<std::size_t>(std::clamp(count, 0, kMost))), deflt[0]);
  if (chosen != stored) tabledb::DACHIC("DISP DEVICE", chosen);
}

}  // namespace display
