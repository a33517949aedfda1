// The installed readers of the check-point data, the run settings block and
// the reader of an element's stress-point definition.
#include "fatigue/stress/records/records.h"

#include <algorithm>
#include <utility>

#include "iface/cards/cards.h"

namespace stress {
namespace {

// Both the buffer length handed to GRES73 and the ceiling put on the word count it returns.
constexpr int32_t kPointCardWords = 1000;

struct CheckPointData {
  StressRunSettings settings;
  CheckPointTables tables;
};

// The local static is built on the first call, so a reader installed during static initialisation
// still finds it constructed.
CheckPointData& checkPointData() {
  static CheckPointData d;
  return d;
}

}  // namespace

StressRunSettings& stressRunSettings() { return checkPointData().settings; }
void set_check_point_tables(CheckPointTables tables) { checkPointData().tables = std::move(tables); }
const CheckPointTables& checkPointTables() { return checkPointData().tables; }

int32_t card_int(float v) { return static_cast<int32_t>(std::clamp<int64_t>(iface::nint(v), INT32_MIN, INT32_MAX)); }

void read_stress_point_definition(int32_t alternative, int32_t element, StressPointDefinition& def,
                                  int32_t& status) {
  def = StressPointDefinition{};
  // Value initialisation leaves zeros here, but an empty position is marked by -1.
  for (auto& plane : def.grid)
    for (auto& line : plane)
      for (int32_t& v : line) v = -1;
  def.words.assign(kPointCardWords, 0.0f);
  const int32_t keys[2] = {alternative, element};
  int32_t nw = 0;
  status = 0;
  iface::GRES73("RDPOINTS", nw, keys, 2, def.words, kPointCardWords, status);
  if (status != 0) return;
  nw = std::clamp<int32_t>(nw, 0, kPointCardWords);
  def.words.resize(static_cast<std::size_t>(nw));
  // Counts words from 1; one outside the card reads as 0.
  auto word = [&](int32_t k) { return k >= 1 && k <= nw ? card_int(def.words[static_cast<std::size_t>(k - 1)]) : 0; };
  // Set ahead of the checks, so each early return below reports a bad card and leaves DEF partly
  // filled.
  status = kBadStressPoints;
  if (nw < 9) return;
  def.alternative = word(2);
  def.element = word(3);
  def.coord_ref = word(4);
  def.type = word(5);
  def.points = word(6);
  def.transforms = word(8);
  // Three counts packed in decimal: 20302 gives nok 2, noj 3, noi 2.
  const int32_t g = word(7);
  def.nok = g / 10000;
  def.noj = (g % 10000) / 100;
  def.noi = g % 100;
  for (int32_t n : {def.nok, def.noj, def.noi})
    if (n < 1 || n > kMaxGrid) return;
  if (def.points < 1 || def.points > kMaxStressPoints) return;
  int32_t w = 10;
  for (int32_t i = 0; i < def.nok; ++i)
    for (int32_t j = 0; j < def.noj; ++j)
      for (int32_t k = 0; k < def.noi; ++k) {
        if (w > nw) return;
        const int32_t v = word(w);
        // An empty position takes one word, an occupied one four: point number, then three
        // coordinates.
        if (v == -1) {
          ++w;
          continue;
        }
        if (v < 1 || v > def.points || w + 3 > nw) return;
        if (std::find(def.order.begin(), def.order.end(), v) != def.order.end()) return;
        def.grid[i][j][k] = v;
        def.order.push_back(v);
        // W counts from 1 and the vector from 0, so index w is already the word after the point
        // number.
        def.coords.push_back({def.words[static_cast<std::size_t>(w)], def.words[static_cast<std::size_t>(w + 1)],
                              def.words[static_cast<std::size_t>(w + 2)]});
        w += 4;
      }
  if (static_cast<int32_t>(def.order.size()) > def.points) return;
  def.transform_word = w;
  if (def.transforms != 0 && def.transforms != 1 && def.transforms != def.points) return;
  // Eight points filling a 2 x 2 x 2 grid end at word 41; eight matrices of nine words then need
  // 113.
  if (def.transforms > 0 && w - 1 + 9 * def.transforms > nw) return;
  status = 0;
}

}  // namespace stress
