// Time-history fatigue: the exposure time and the time range of the
// damage, snapped to the saved time instants of the time series.

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "framecheck/define/define.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace framecheck {

namespace {

// Moves the fatigue time settings between the dialog, the stored settings and a shared table
// holding 15 floats per time series. With accept false, exposure_time fills the dialog fields;
// with accept true it reads them back, snaps the range to the time grid and writes the result to
// every series. Rows 1 to 3 hold a series' first time, last time and step, and rows 7 to 12
// receive the chosen range, its instant numbers, the interval and the TSSL value. time_range_list
// shows the first three rows of the first series.
constexpr std::size_t kRows = 15;

constexpr AltRow kTimeRows[] = {
    {0, "Unit Time"}, {1, "Time Series Duration"}, {2, "Unit Year"}, {3, "Target Fatigue Life"}, {4, "User Time"}};
constexpr AltTable kTimeOption{kTimeRows, 0, 0};

// Row ROW (1-based) of series J (0-based).
float& at(std::vector<float>& t, std::size_t j, std::size_t row) { return t[j * kRows + row - 1]; }

void pretty(float v) { base::MSGARE(1, v, "Pretty", 5); }

// The warning of a time outside series J, which gives its bound instead.
void outside(const char* which, float got, float lo, float hi, const char* used, float bound) {
  base::MSGPUT(which);
  pretty(got);
  base::MSGATX(1, "is outside range of time series");
  pretty(lo);
  base::MSGATX(1, "-");
  pretty(hi);
  base::MSGATX(0, used);
  pretty(bound);
  base::MSGATX(1, "is used.");
  base::MSGUSE(1);
}

}  // namespace

// The one table that both functions below work on, handed out by reference. Resizing it
// invalidates element references obtained through at().
std::vector<float>& timeSeriesTable() {
  static std::vector<float> t;
  return t;
}

void exposure_time(bool accept, int32_t& status) {
  std::vector<float>& t = timeSeriesTable();
  // With less than one full series there is nothing to show or snap, and status keeps the caller's
  // value.
  if (t.size() < kRows) return;
  const std::size_t ns = std::max<std::size_t>(t.size() / kRows, 1);
  // One percent of the first series' step, the tolerance that lets a time entered slightly off an
  // instant still count as that instant.
  const float delta = 0.01f * at(t, 0, 3);
  int32_t st = 0;
  int32_t option = 0;
  if (!accept) {
    tabledb::DAGEIC("FATIGUE TIME OPTION", option);
    std::string text(alt_text(kTimeOption, option));
    text.resize(30, ' ');
    ui::XSPALT("FatExpTim", text, st);
    if (option == 4) {
      float user = 0.0f;
      tabledb::DAGERC("DURATION TIME FATIGUE DAMAGE", user);
      ui::XSPREA("UsrTim", user, st);
    }
    ui::XSPREA("TRS", at(t, 0, 7), st);
    ui::XSPREA("TRE", at(t, 0, 8), st);
    ui::XSPINT("TSI", std::max(static_cast<int32_t>(at(t, 0, 11)), 1), st);
    ui::XSPREA("TSSL", at(t, 0, 12), st);
    return;
  }
  std::string chosen(30, ' ');
  ui::XSGALT("FatExpTim", chosen, st);
  // If the field cannot be read, the stored option stays as it was.
  if (st == 0) {
    option = alt_value(kTimeOption, chosen, 0);
    tabledb::DACHIC("FATIGUE TIME OPTION", option);
    if (option == 4) {
      float user = 0.0f;
      ui::XSGREA("UsrTim", user, st);
      if (st == 0) tabledb::DACHRC("DURATION TIME FATIGUE DAMAGE", user);
    }
  }
  bool changed = false;
  // The last series supplies the origin and step of the grid used for all of them.
  const float o = at(t, ns - 1, 1), step = at(t, ns - 1, 3);
  // Range start.
  float s = 0.0f;
  ui::XSGREA("TRS", s, st);
  const float got_start = s;
  // The clamped value carries over to the next series, so the bounds are applied in turn.
  for (std::size_t j = 0; j < ns; ++j)
    if (s < at(t, j, 1) || s > at(t, j, 2)) {
      outside("Warning! Start time", s, at(t, j, 1), at(t, j, 2), ". Start time", at(t, j, 1));
      s = at(t, j, 1);
    }
  // Rounds up to an instant. With origin 0, step 0.5 and delta 0.005, 1.2 gives 1.695 / 0.5, cut
  // to 3, so the start is 1.5; 1.004 gives 2.998, cut to 2, and stays at 1.0.
  const auto k = static_cast<int32_t>(((s - o) + step - delta) / step);
  const float start = o + static_cast<float>(k) * step;
  for (std::size_t j = 0; j < ns; ++j) {
    at(t, j, 7) = start;
    // Instants are numbered from 1, while k counts steps from the origin.
    at(t, j, 9) = static_cast<float>(k + 1);
  }
  // Compared with the value as entered, before clamping, so a clamped time is reported as changed
  // too.
  changed = changed || start != got_start;
  // Range end.
  float e = 0.0f;
  ui::XSGREA("TRE", e, st);
  const float got_end = e;
  for (std::size_t j = 0; j < ns; ++j)
    if (e < at(t, j, 1) || e > at(t, j, 2)) {
      outside("Warning! End time", e, at(t, j, 1), at(t, j, 2), ". End time", at(t, j, 2));
      e = at(t, j, 2);
    }
  // Rounds down, with delta added this time: on the same grid 1.2 gives 3.41, cut to 3, and the
  // end is 1.0. Here k2 is already the 1-based number, hence the k2 - 1 below.
  const auto k2 = static_cast<int32_t>(((e - o) + step + delta) / step);
  const float end = o + step * static_cast<float>(k2 - 1);
  for (std::size_t j = 0; j < ns; ++j) {
    at(t, j, 8) = end;
    at(t, j, 10) = static_cast<float>(k2);
  }
  changed = changed || end != got_end;
  // Step interval.
  int32_t tsi = 1;
  ui::XSGINT("TSI", tsi, st);
  // The number of steps from start to end, at least 1. Instants 3 to 11 allow an interval of up to
  // 8, so an entry of 20 becomes 8 and an entry of 0 becomes 1.
  const int32_t largest =
      std::max(static_cast<int32_t>(at(t, 0, 10)) - static_cast<int32_t>(at(t, 0, 9)), 1);
  const int32_t interval = std::min(largest, std::max(tsi, 1));
  for (std::size_t j = 0; j < ns; ++j) at(t, j, 11) = static_cast<float>(interval);
  tabledb::DACHIC("TIME STEP INTERVAL", interval);
  changed = changed || interval != tsi;
  float tssl = 0.0f;
  ui::XSGREA("TSSL", tssl, st);
  if (st == 0)
    for (std::size_t j = 0; j < ns; ++j) at(t, j, 12) = tssl;
  if (changed) {
    base::MSGPUT("Time History Fatigue Time: Range values do not");
    base::MSGATX(1, "coincide with saved time instants.");
    base::MSGATX(1, "Time range changed to:");
    base::MSGPUT("    Time Range Start   =");
    pretty(start);
    base::MSGPUT("    Time Range End     =");
    pretty(end);
    base::MSGPUT("    Time Step Interval =");
    base::MSGAIN(1, interval);
    base::MSGUSE(1);
  }
  status = 0;
}

// Sets status to 1 on a failed store and otherwise leaves it alone, so the caller must initialise
// it.
void time_range_list(int32_t& status) {
  std::vector<float>& t = timeSeriesTable();
  if (t.size() < kRows) return;
  const float values[3] = {at(t, 0, 1), at(t, 0, 2), at(t, 0, 3)};
  int32_t stored = 0, st = 0;
  ui::XSPRVC("TimRng", values, 3, stored, st);
  if (st != 0) status = 1;
}

}  // namespace framecheck
