// Wave-spreading report: the reasons for the warning, the concerned
// directions and the spreading weight table, eight main directions a group.

#include "fatigue/run/spreading/spreading.h"

#include <algorithm>
#include <array>
#include <string>

#include "fatigue/run/env/env.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "ui/core/textutil.h"

namespace run {

namespace {

// Turns the stored outcome of the spreading check into message lines. KDSPRW wraps that outcome in
// a CheckView and prints the counts, the reasons, the concerned directions as a list and then
// block by block, the weight table and a closing rule. MSGPUT starts a line, MSGATX, MSGAIN and
// MSGARE extend it, and MSGUSE(0) sends out what is buffered. The counts come from the caller but
// the angles, flags and weights from the run environment, so both must describe the same
// directions.
constexpr float kDegrees = 57.295776f;
constexpr int32_t kGroup = 8;
// Eight columns for the row's angle and kGroup cells of eight: 8 + 8 * 8 = 72. A larger group
// needs a wider row, since place() drops what does not fit.
constexpr std::size_t kRowWidth = 72;

// The builder's outcome for direction d (1-based); a direction it holds no
// record, angle or weight for is not concerned, at 0 degrees, and takes no
// part.
struct CheckView {
  const SpreadingCheck& c;
  int32_t ndir;
  // Element 0 is nonzero for a concerned direction, 1 and 2 are 0 when -90 or +90 degrees is not
  // covered, and 3 and 4 count the directions at the left and right side.
  std::array<int32_t, 5> record(int32_t d) const {
    return d >= 1 && static_cast<std::size_t>(d) <= c.records.size() ? c.records[d - 1]
                                                                     : std::array<int32_t, 5>{0, 1, 1, 0, 0};
  }
  float degrees(int32_t d) const {
    return d >= 1 && static_cast<std::size_t>(d) <= c.angles.size() ? c.angles[d - 1] * kDegrees : 0.0f;
  }
  float weight(int32_t j, int32_t m) const {
    // The weights of one main direction m lie together, so ndir must be the stride they were
    // stored with: with 10 directions, j = 2 and m = 9 give element 81.
    const std::size_t k = static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(ndir) + (j - 1);
    return k < c.weights.size() ? c.weights[k] : -1.0f;
  }
};

// VALUE in the compact form, left-adjusted in WIDTH characters.
std::string pretty(float value, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(value, "Left", "Pretty", 0, t, width, n);
  return t;
}

// Writes TEXT into ROW from column COL (1-based), cut at the row's end.
void place(std::string& row, std::size_t col, const std::string& text) {
  for (std::size_t i = 0; i < text.size() && col - 1 + i < row.size(); ++i) row[col - 1 + i] = text[i];
}

// The eight characters of a weight in the table.
std::string weightText(float w) {
  // Exact comparisons: -1 marks a pair without a weight, and a value merely close to 0 or 1 is
  // written with its decimals.
  if (w == -1.0f) return "-";
  if (w == 0.0f) return ".0";
  if (w == 1.0f) return "1.";
  std::string t(9, ' ');
  int32_t n = 0;
  base::TXREAL(w, "Right", "(F9.5)", 0, t, 9, n);
  // Drops the first of the nine right-adjusted characters, a blank for a fraction such as 0.25, to
  // fit the cell of eight.
  return t.substr(1, 8);
}

std::string trimmed(const std::string& s) { return s.substr(0, ui::trimmed_length(s)); }

// A line of the heading: its text, its tail after `blanks` blanks and a count.
void countLine(std::string_view text, int32_t blanks, std::string_view tail, int32_t count) {
  base::MSGPUT(text);
  base::MSGATX(blanks, tail);
  base::MSGAIN(1, count);
}

void heading(int32_t ndir, int32_t ndirp, int32_t nstat, int32_t ncos) {
  base::MSGPUT("WARNING Regarding Use of Cosine Wave");
  base::MSGATX(1, "Spreading Function for Current Run!");
  base::MSGPUT("=====================================");
  base::MSGATX(0, "===================================");
  // Text, blanks and tail add up to 62 characters in the four lines (43 + 19, 43 + 19, 45 + 17, 41
  // + 1 + 20), which puts the colons in one column.
  countLine("Total number of wave directions ...........", 0, "..................:", ndir);
  countLine("Wave directions with assigned probabilities", 0, "..................:", ndirp);
  countLine("Wave directions with assigned statistics data", 0, "................:", nstat);
  countLine("Wave directions with assigned cosine wave", 1, "spreading functions:", ncos);
  base::MSGPUT(" ");
  base::MSGUSE(0);
}

void reasons(bool spacing) {
  base::MSGPUT("Symmetric cosine wave spreading function is");
  base::MSGATX(1, "used but non-smooth or non-symmetric");
  base::MSGATX(1, "spreading of wave energy takes place due to:");
  if (!spacing) {
    base::MSGPUT("- Spacing of the wave directions (0 - 360");
    base::MSGATX(1, "deg) is not constant");
  }
  base::MSGPUT("- Available wave directions cover only partly");
  base::MSGATX(1, "the integration range of the cosine function");
  base::MSGATX(1, "(-90 to +90 deg. relative current");
  base::MSGATX(1, "direction)");
  base::MSGPUT(" ");
  base::MSGPUT("Apply results with care!");
  base::MSGPUT(" ");
  base::MSGUSE(0);
}

// nwarn must equal the number of flagged records, because it picks the separators: with 3, a comma
// follows the first two angles and "deg." the third.
void concernedList(const CheckView& v, int32_t nwarn) {
  base::MSGPUT("The warning concerns the following");
  base::MSGAIN(1, nwarn);
  base::MSGATX(1, "directions:");
  int32_t written = 0;
  for (int32_t d = 1; d <= v.ndir; ++d) {
    if (v.record(d)[0] == 0) continue;
    base::MSGARE(1, v.degrees(d), "Pretty", 0);
    ++written;
    if (written < nwarn) base::MSGATX(0, ", ");
    else if (written == nwarn) base::MSGATX(1, "deg.");
  }
  base::MSGUSE(0);
  // Buffered after the flush, so this blank line opens the next block, be it a direction's or the
  // weight table's.
  base::MSGPUT(" ");
}

void directionBlocks(const CheckView& v) {
  for (int32_t d = 1; d <= v.ndir; ++d) {
    const std::array<int32_t, 5> r = v.record(d);
    if (r[0] == 0) continue;
    base::MSGPUT("Direction");
    base::MSGARE(1, v.degrees(d), "Pretty", 0);
    base::MSGATX(1, "deg.:");
    if (r[1] == 0) {
      base::MSGPUT("* Available wave directions do not");
      base::MSGATX(1, "cover relative direction -90 deg.");
    }
    if (r[2] == 0) {
      base::MSGPUT("* Available wave directions do not");
      base::MSGATX(1, "cover relative direction +90 deg.");
    }
    // Independent of the two cover tests above, so one direction can get up to three findings.
    if (r[3] != r[4]) {
      base::MSGPUT("* The number of available wave");
      base::MSGATX(1, "directions for left and right part");
      base::MSGATX(1, "of the spreading function differ:");
      base::MSGAIN(1, r[3]);
      base::MSGATX(1, "at left(-90) side,");
      base::MSGAIN(1, r[4]);
      base::MSGATX(1, "at right(+90) side");
    }
    base::MSGPUT(" ");
    base::MSGUSE(0);
  }
}

void weightTable(const CheckView& v) {
  base::MSGPUT("Wave Energy Spreading Weights:");
  base::MSGPUT("==============================");
  for (int32_t first = 1; first <= v.ndir; first += kGroup) {
    // The last group takes what is left: ten directions give groups of 8 and 2.
    const int32_t g = std::min(kGroup, v.ndir - first + 1);
    if (first > 1) base::MSGPUT("");
    base::MSGPUT("           *** Main Wave Direction ***");
    std::string header(kRowWidth, ' ');
    // A text of nine characters reaches one column into the next cell, which the next pass
    // overwrites; going from left to right matters here.
    for (int32_t i = 1; i <= g; ++i) place(header, 8 * i + 1, pretty(v.degrees(first + i - 1), 9));
    base::MSGPUT("WaveDir");
    base::MSGATX(1, trimmed(header));
    base::MSGPUT(std::string(static_cast<std::size_t>(8 * g + 7), '-'));
    base::MSGUSE(0);
    for (int32_t j = 1; j <= v.ndir; ++j) {
      std::string row(kRowWidth, ' ');
      place(row, 1, pretty(v.degrees(j), 8));
      for (int32_t i = 1; i <= g; ++i) place(row, 8 * i + 1, weightText(v.weight(j, first + i - 1)));
      base::MSGPUT(trimmed(row));
      base::MSGUSE(0);
    }
  }
}

}  // namespace

void KDSPRW(int32_t ndir, int32_t ndirp, int32_t nstat, int32_t ncos, int32_t nwarn, bool spacing,
            int32_t& status) {
  status = 0;
  // A negative count becomes 0, so the loops over directions print nothing and the stride in
  // weight() stays valid.
  const CheckView v{runEnvironment().spreadingCheck, std::max(ndir, 0)};
  heading(ndir, ndirp, nstat, ncos);
  reasons(spacing);
  concernedList(v, nwarn);
  directionBlocks(v);
  weightTable(v);
  base::MSGPUT("---------------------------------------------");
  base::MSGATX(0, "----------------------------");
  base::MSGPUT(" ");
  base::MSGUSE(0);
}

}  // namespace run
