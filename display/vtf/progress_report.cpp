// KDPRGR: progress and processor-time report of a long loop.

#include <cmath>

#include "base/msg/message.h"
#include "display/vtf/vtf.h"
#include "iface/toolkit/toolkit.h"

namespace display {

// Decides at which items of a long loop a progress line is due, and writes that line with the time
// since the last report, an estimate for the whole loop and the time so far. progressStart takes
// the time references, and KDPRGR is then called for the items in order, starting at 1. The
// schedule and the time history live in function-local statics, so one loop can be followed at a
// time. progressReportPoints computes a schedule by the same rule without touching that state.
ProgressTimes& progressTimes() {
  static ProgressTimes t;
  return t;
}

std::string& progressMode() {
  static std::string m = "ANA";
  return m;
}

namespace {

// Carried from one KDPRGR call to the next and replaced as a whole at item 1.
struct ProgressState {
  int32_t reports = 1;
  double interval = 1;
  int32_t next = 1;
  int32_t k = 1;
  // Processor time between reports, oldest first; from the fourth report on it holds the last
  // four.
  float history[4] = {0, 0, 0, 0};
  int32_t c1 = 0, c2 = -1;
  float sum = 0, perItem = 0, estimate = 0;
};
ProgressState& state() {
  static ProgressState s;
  return s;
}

// lround takes halves away from zero, so 62.5 becomes 63.
int32_t nearest(double v) { return static_cast<int32_t>(std::lround(v)); }

// The limits are exclusive: in mode "ANA" 19 items give one report and 20 give two. Every other
// mode uses the second table.
int32_t reportCount(std::string_view mode, int32_t n) {
  if (mode == "ANA") {
    constexpr int32_t below[] = {20, 50, 100, 200, 500, 1000, 5000, 10000}, count[] = {1, 2, 4, 5, 10, 20, 25, 50};
    for (int i = 0; i < 8; ++i)
      if (n < below[i]) return count[i];
    return 100;
  }
  constexpr int32_t below[] = {200, 500, 1000, 2500, 7500, 12500}, count[] = {2, 4, 5, 10, 25, 50};
  for (int i = 0; i < 6; ++i)
    if (n < below[i]) return count[i];
  return 100;
}

// TEXT placed right-aligned into FIELD (the field keeps its other
// characters); a longer text shows only its first characters.
std::string place(std::string field, const std::string& text) {
  if (text.size() >= field.size()) return text.substr(0, field.size());
  field.replace(field.size() - text.size(), text.size(), text);
  return field;
}

std::string threeMode(std::string_view m) { return std::string(m.substr(0, std::min<std::size_t>(3, m.size()))); }

}  // namespace

std::string progressTime(float seconds, bool increment) {
  // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 becomes 60.0 and
  // shows as 0:01:00.0, not as 59 seconds and ten tenths.
  const double t = std::round(static_cast<double>(seconds) * 10.0) / 10.0;
  const int64_t h = static_cast<int64_t>(t / 3600.0);
  const int64_t m = static_cast<int64_t>(t / 60.0 - 60.0 * static_cast<double>(h));
  const int64_t s = static_cast<int64_t>(t - 3600.0 * static_cast<double>(h) - 60.0 * static_cast<double>(m));
  const int64_t d = std::llround((t - std::floor(t)) * 10.0);
  // The template sets the width of the hours: one hour gives " 1" as an increment and " 01"
  // otherwise.
  std::string out = place(increment ? " 0" : " 0 ", std::to_string(h));
  out += place(":00", std::to_string(m));
  out += place(":00", std::to_string(s));
  std::string tenth = ".0";
  tenth[1] = std::to_string(d)[0];
  return out + tenth;
}

std::vector<int32_t> progressReportPoints(std::string_view mode, int32_t total) {
  std::vector<int32_t> points;
  if (total < 1) return points;
  const int32_t r = reportCount(threeMode(mode), total);
  const double interval = static_cast<double>(total) / r;
  int32_t next = nearest(interval);
  for (int32_t k = 1; k <= r; ++k) {
    points.push_back(next);
    // The last point is the total itself, so rounding cannot move it off the end of the loop.
    next = k + 1 == r ? total : nearest((k + 1) * interval);
  }
  return points;
}

// Must run before the loop: KDPRGR measures its first increment from the report times and the
// accumulated time from the start value set here.
void progressStart() {
  ProgressTimes& t = progressTimes();
  iface::TIMR73(t.report[0], t.report[1], t.report[2], 0);
  t.current[0] = t.report[0], t.current[1] = t.report[1], t.current[2] = t.report[2];
  t.start = t.report[1];
}

void KDPRGR(int32_t caseNumber, int32_t item, int32_t total) {
  ProgressState& s = state();
  ProgressTimes& t = progressTimes();
  const std::string mode = threeMode(progressMode());
  // Without items there is no interval, and the percentage below would divide by zero.
  if (total < 1) return;
  // Item 1 restarts the schedule; a loop that began at another number would go on with the state
  // of the loop before it.
  if (item == 1) {
    s = ProgressState();
    s.reports = reportCount(mode, total);
    s.interval = static_cast<double>(total) / s.reports;
    s.next = nearest(s.interval);
    s.k = 1;
    const int32_t len = static_cast<int32_t>(std::to_string(total).size());
    // Extra column width for totals of more than four digits: 1000 gives 0 and 100000 gives 2.
    s.c1 = std::max(len - 4, 0);
    s.c2 = std::max(len - 3, -1);
  }
  // The test is for equality, so the caller has to pass every item; a skipped report point would
  // hold back the later ones.
  if (item != s.next) return;
  s.next = s.k + 1 == s.reports ? total : nearest((s.k + 1) * s.interval);
  const int32_t p = nearest(static_cast<double>(item) * 100.0 / total);
  // The report references become the time elapsed since the last report, while the next call takes
  // new absolute times.
  iface::TIMR73(t.report[0], t.report[1], t.report[2], 1);
  iface::TIMR73(t.current[0], t.current[1], t.current[2], 0);
  const float o = t.report[1];
  const float a = t.current[1] - t.start;
  const int32_t k = s.k;
  s.sum += o;
  // The first three reports use the mean over all items done so far, since four intervals are not
  // yet there.
  if (k <= 3) {
    s.perItem = s.sum / static_cast<float>(item);
    s.estimate = static_cast<float>(total) * s.perItem;
    s.history[k - 1] = o;
  } else {
    if (k == 4) {
      s.history[3] = o;
    } else {
      // From the fifth report on the oldest increment drops out, so the estimate follows a change
      // of speed.
      for (int i = 0; i < 3; ++i) s.history[i] = s.history[i + 1];
      s.history[3] = o;
    }
    s.perItem = (s.history[0] + s.history[1] + s.history[2] + s.history[3]) / static_cast<float>(4.0 * s.interval);
    // Time so far plus the remaining reports at the recent rate. For 1000 items of 0.1 s, report 6
    // of 25 gives 24 + 19 x 40 x 0.1 = 100 s.
    s.estimate = a + static_cast<float>((s.reports - k) * s.interval) * s.perItem;
  }
  // The next increment starts from this report.
  t.report[0] = t.current[0], t.report[1] = t.current[1], t.report[2] = t.current[2];
  if (k == 1) {
    base::MSGPUT(" ");
    if (mode == "ANA") {
      base::MSGPUT("Fatigue analysis process:");
      base::MSGPUT(std::string(25, '-'));
    } else if (mode == "POS") {
      base::MSGPUT("Printing case");
      base::MSGAIN(1, caseNumber);
      base::MSGATX(1, "to the VTF file:");
      base::MSGPUT(std::string(32, '-'));
    }
    base::MSGPUT(" ");
    base::MSGATX(2 * s.c1 + 19, "CPU time measurements (hours:min:sec)");
    base::MSGPUT(" ");
    base::MSGATX(s.c1, "Elements:");
    base::MSGATX(s.c1 + 10, "Increment/  Estimate  /  Accumlated");
    base::MSGPUT(" ");
    base::MSGATX(s.c1, "Done/ All");
    base::MSGATX(s.c1 + 10, "Done     /  All       /  Run");
    base::MSGPUT(std::string(37, '-'));
    base::MSGATX(0, std::string(14, '-'));
    for (int32_t i = 0; i < 2 * s.c2 + 3; ++i) base::MSGATX(0, "-");
    base::MSGUSE(0);
  }
  const int32_t li = static_cast<int32_t>(std::to_string(item).size());
  base::MSGPUT(" ");
  // Pads the item so that the slashes line up: item 240 of 1000 gets one blank, item 1000 none.
  base::MSGATX(s.c1 - li + 4, std::to_string(item));
  base::MSGATX(0, "/");
  base::MSGATX(1, std::to_string(total));
  base::MSGATX(1, "(");
  // The blanks make percentages of one, two and three digits end in the same column.
  base::MSGATX(p < 10 ? 2 : p < 100 ? 1 : 0, std::to_string(p));
  base::MSGATX(0, "%)");
  base::MSGATX(2, progressTime(o, true));
  base::MSGATX(0, "/");
  base::MSGATX(1, progressTime(s.estimate, false));
  base::MSGATX(0, "/");
  base::MSGATX(1, progressTime(a, false));
  base::MSGUSE(0);
  ++s.k;
}

}  // namespace display
