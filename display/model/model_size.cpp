// KDMSIZ: the extent of the model on the current results interface file,
// the window of the model display, and the model-size record (distinct
// shell thicknesses, counts of elements, materials and nodes, the box, its
// extents, diagonal and centre).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "display/model/model.h"
#include "iface/cards/cards.h"

namespace display {

namespace {

constexpr int32_t kCardWords = 1100;
constexpr int32_t kNoCards = 7309;
// Coordinates beyond this are taken as damaged: no structure is that large,
// and the window of such a box could not be held in single precision.
constexpr float kLargestCoordinate = 1.0e18f;

// The number of NAME cards; false when counting failed.
bool count_cards(std::string_view name, int32_t& count, int32_t& status) {
  std::array<int32_t, 4> ref{};
  int32_t nref = 0;
  count = 0;
  status = 0;
  iface::GNRC73(name, count, ref, nref, status);
  if (status != 0) count = 0;
  return status == 0;
}

// Reads card NAME with key KEY into W; the words read, 0 when none.
int32_t read_card(std::string_view name, int32_t key, std::vector<float>& w, int32_t& status) {
  int32_t nw = 0;
  status = 0;
  const std::array<int32_t, 1> k{key};
  iface::GRES73(name, nw, k, 1, w, static_cast<int32_t>(w.size()), status);
  if (status != 0) return 0;
  return std::clamp<int32_t>(nw, 0, static_cast<int32_t>(w.size()));
}

bool usable(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate; }

}  // namespace

std::string countField(int64_t n) {
  return std::string(std::max<std::size_t>(6, std::to_string(n).size()), '$');
}

ModelSize& modelSize() {
  static ModelSize m;
  return m;
}

void KDMSIZ(std::array<float, 6>& window, int32_t& status) {
  status = 0;
  ModelSize& m = modelSize();
  std::array<double, 3> lo{1.0e10, 1.0e10, 1.0e10}, hi{-1.0e10, -1.0e10, -1.0e10};
  std::vector<float> w(kCardWords);
  int32_t st = 0, thickness_cards = 0;
  // A file whose thickness cards cannot be counted has no thicknesses.
  m.thicknesses.clear();
  m.thicknesses_cut = false;
  const bool elements_counted = count_cards("GELMNT1", m.elements, st);
  if (elements_counted && count_cards("GELTH", thickness_cards, st)) {
    for (int32_t k = 1; k <= thickness_cards; ++k) {
      if (read_card("GELTH", k, w, st) < 3) continue;
      const float t = w[2];
      if (std::find(m.thicknesses.begin(), m.thicknesses.end(), t) != m.thicknesses.end()) continue;
      if (static_cast<int32_t>(m.thicknesses.size()) < kMaxThicknesses) {
        m.thicknesses.push_back(t);
      } else if (!m.thicknesses_cut) {
        m.thicknesses_cut = true;
        base::MSGPUT("The model has more than $$$$$ distinct shell thicknesses; the first are listed.");
        base::MSGFIN(kMaxThicknesses);
        base::MSGUSE(1);
      }
    }
  }
  count_cards("MISOSEL", m.materials, st);
  m.list_length = 10;
  int32_t nodes = 0, node_cards = 0, left_out = 0;
  count_cards("GNODE", node_cards, st);
  if (st != 0 && st != kNoCards) {
    status = st;
    return;
  }
  for (int32_t k = 1; st == 0 && k <= node_cards; ++k) {
    const int32_t nw = read_card("GCOORD", k, w, st);
    if (st == kNoCards) {
      st = 0;
      continue;
    }
    if (st != 0) {
      status = st;
      return;
    }
    if (nw < 5 || !usable(w[2]) || !usable(w[3]) || !usable(w[4])) {
      ++left_out;
      continue;
    }
    ++nodes;
    for (std::size_t a = 0; a < 3; ++a) {
      lo[a] = std::min<double>(lo[a], w[2 + a]);
      hi[a] = std::max<double>(hi[a], w[2 + a]);
    }
  }
  m.nodes = nodes;
  if (left_out > 0) {
    base::MSGPUT(countField(left_out) + " nodes without usable coordinates are left out of the model's extent.");
    base::MSGFIN(left_out);
    base::MSGUSE(1);
  }
  if (nodes == 0) {
    base::MSGPUT("Error......................No nodes found");
    base::MSGUSE(0);
    status = 1;
    return;
  }
  base::MSGPUT("Number of Nodes......... : " + countField(nodes));
  base::MSGFIN(nodes);
  base::MSGUSE(0);
  double d2 = 0.0;
  for (std::size_t a = 0; a < 3; ++a) {
    m.minimum[a] = static_cast<float>(lo[a]);
    m.maximum[a] = static_cast<float>(hi[a]);
    const double e = std::fabs(hi[a] - lo[a]);
    m.extent[a] = static_cast<float>(e);
    m.centre[a] = static_cast<float>((lo[a] + hi[a]) / 2.0);
    d2 += e * e;
  }
  const double d = std::sqrt(d2);
  m.diagonal = static_cast<float>(d);
  for (std::size_t a = 0; a < 3; ++a) {
    const double c = (lo[a] + hi[a]) / 2.0;
    window[2 * a] = static_cast<float>(c - d / 2.0);
    window[2 * a + 1] = static_cast<float>(c + d / 2.0);
  }
}

}  // namespace display
