// KDVTFW: the value lines of one element of a contour-plot export. The
// values of the export's elements are kept until the result block is
// written, in the order of the element block, so that every element of the
// block gets its value lines whatever the order the elements came in.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/stress/positions/positions.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"

namespace display {

// One store serves the whole export: vtfBlockElements sets it up, KDVTFW fills it and the results
// writer in KDVTFS reads it.
VtfExportValues& vtfExportValues() {
  static VtfExportValues v;
  return v;
}

float vtfFatigueLife(float usage, float designLife, float limit) {
  if (!(std::fabs(usage) > 0.0f)) return 0.0f;
  float life = designLife / usage;
  if (limit > 0.0f) life = std::min(limit, life);
  return life;
}

// Puts the values of the positions on the element nodes, for the bottom and the top layer.
// Positions, nodes and value numbers count from 1 here, and 0 means "no node", which put passes
// over.
void vtfSpreadValues(int32_t type, std::span<const int32_t> map, int32_t v, std::span<const float> values,
                     int32_t n, bool oneLayer, VtfNodeLayers& layers) {
  layers = VtfNodeLayers();
  auto node = [&](int32_t i) -> int32_t {  // map(i), 0 when outside
    if (i < 1 || i > static_cast<int32_t>(map.size())) return 0;
    const int32_t m = map[static_cast<std::size_t>(i - 1)];
    return m >= 1 && m <= 20 ? m : 0;
  };
  // Positions beyond the n values given read as 0, so a short value list is never overrun.
  auto value = [&](int32_t k) -> float {
    return k >= 1 && k <= n && k <= static_cast<int32_t>(values.size()) ? values[static_cast<std::size_t>(k - 1)]
                                                                        : 0.0f;
  };
  auto put = [](std::array<float, 20>& layer, int32_t at, float val) {
    if (at >= 1 && at <= 20) layer[static_cast<std::size_t>(at - 1)] = val;
  };
  v = std::clamp<int32_t>(v, 0, static_cast<int32_t>(map.size()));
  if (vtfShellType(type)) {
    // The first half of the map is the bottom and the second half the top, and the values are
    // split at n / 2 in the same way. With v = 8 and n = 8, map entry 1 takes value 1 for the
    // bottom and entry 5 takes value 5 for the top.
    const int32_t h = v / 2;
    int32_t i = 1, k = 1;
    while (i <= h) {
      put(layers.bottom, node(i), value(k));
      if (oneLayer) put(layers.top, node(i), value(k));
      else put(layers.top, node(h + i), value(n / 2 + k));
      ++k, ++i;
      // Types 24 and 25 pass over map entry 3 while the value counter runs on. With v = 8 the
      // entries 1, 2 and 4 take values 1, 2 and 3, which is why i and k are kept apart.
      if ((type == 24 || type == 25) && i == 3) i = 4;
    }
    return;
  }
  if (type == 20 || type == 21 || type == 30 || type == 31 || type == 32 || type == 33) {
    int32_t k = 1;
    for (int32_t j = 1; j <= v; ++j) {
      // Entries 3 and 7 take no value here, and k does not advance for them: entries 1, 2, 4, 5, 6
      // and 8 take values 1 to 6.
      if ((type == 30 || (type == 32 && v == 8)) && (j == 3 || j == 7)) continue;
      if (type == 32 && v == 2) {
        for (int32_t t = 0; t < 3; ++t) {
          // Each of the two positions serves three nodes in a row, so a mapped node 4 fills nodes
          // 4, 5 and 6. An unmapped position must stay 0, or its value would land on nodes 1 and
          // 2.
          const int32_t at = node(j) == 0 ? 0 : node(j) + t;
          put(layers.bottom, at, value(j));
          put(layers.top, at, value(j));
        }
        continue;
      }
      put(layers.bottom, node(j), value(k));
      put(layers.top, node(j), value(k));
      ++k;
    }
  }
}

// For these types the middle node of each three-node element line gets the mean of the two end
// nodes, in both layers, replacing what it held. End values 2 and 4 give 3.
void vtfMidsideMeans(int32_t type, VtfNodeLayers& layers) {
  if (type != 20 && type != 26 && type != 28 && type != 30 && type != 31) return;
  int32_t lines = 0, st = 0;
  base::ELTNRP(type, lines, st);
  if (st != 0) return;
  for (int32_t e = 1; e <= lines; ++e) {
    std::array<int32_t, 3> nodes{0, 0, 0};
    int32_t nk = 0;
    base::ELTLS2(type, e, nk, nodes, st);
    // A line without a third node has no middle node to fill.
    if (st != 0 || nodes[2] == 0) continue;
    const auto ok = [](int32_t x) { return x >= 1 && x <= 20; };
    if (!ok(nodes[0]) || !ok(nodes[1]) || !ok(nodes[2])) continue;
    for (std::array<float, 20>* l : {&layers.bottom, &layers.top}) {
      auto& a = *l;
      a[static_cast<std::size_t>(nodes[1] - 1)] =
          0.5f * (a[static_cast<std::size_t>(nodes[0] - 1)] + a[static_cast<std::size_t>(nodes[2] - 1)]);
    }
  }
}

// Must be called before the first KDVTFW of the block, as it drops all values kept so far. The
// order given here is the order the value lines are written in.
void vtfBlockElements(std::vector<int32_t> order) {
  VtfExportValues& x = vtfExportValues();
  x.order = std::move(order);
  x.entries.clear();
  x.entries.reserve(x.order.size());
}

// Nothing is written to the file here. A second call for the same element replaces its entry, and
// an element that ends with status -1 gets none from that call, which KDVTFS reports if it belongs
// to the block.
void KDVTFW(int32_t element, int32_t positions, std::string_view positionKind, float designLife, int32_t& status) {
  VtfWriterState& s = vtfWriterState();
  const run::VtfOptions& o = run::vtfOptions();
  VtfElementValues& ev = vtfElementValues();
  status = 0;
  if (!o.elementResults && !o.pointResults) return;
  static respdata::TableIds memIds("MEM", {"MEM.CON", "MEM.TYP"});
  static respdata::TableIds runIds("RUN", {"RUN.FCP"});
  run::KeepDirectory keep;
  run::enterDirectory(2);
  if (!memIds.resolve() || !runIds.resolve()) {
    status = -1;
    return;
  }
  const std::string fcp = run::currentRun().record > 0
                              ? respdata::get_text(runIds.tab(), run::currentRun().record, runIds[0], 8)
                              : std::string(8, ' ');
  std::string refsys(72, ' ');
  tabledb::DAGETC("COORD REF SYSTEM", refsys);
  const std::vector<int32_t> con = respdata::dyn_ints(memIds.tab(), element, memIds[0], 4);
  if (con.empty()) {
    status = -1;
    return;
  }
  // The buffers of the card and the positions are the export's, not the element's.
  thread_local std::vector<float> b;
  // The card buffer is cleared for each element, so no word of the previous card can be taken for
  // this one.
  b.assign(1101, 0.0f);
  const int32_t key[1] = {con[0]};
  int32_t nw = 0, st = 0;
  iface::GRES73("GELMNT1", nw, key, 1, b, static_cast<int32_t>(b.size()), st);
  // At least four words are needed, because the element type is read from the fourth.
  if (st != 0 || nw < 4) {
    status = -1;
    return;
  }
  const int32_t type = static_cast<int32_t>(std::lround(b[3]));
  int32_t nodes = 0;
  base::ELTNOD(type, nodes, st);
  if (st != 0) nodes = 0;
  // The layers hold 20 nodes, so the node count that indexes them is kept within 0 to 20.
  nodes = std::clamp<int32_t>(nodes, 0, 20);
  thread_local std::vector<std::array<float, 3>> coords;
  thread_local std::vector<int32_t> cornerNodes;
  coords.assign(64, {});
  cornerNodes.assign(20, 0);
  int32_t map[10] = {};
  int32_t v = 0;
  const std::string kind = std::string(positionKind.substr(0, std::min<std::size_t>(8, positionKind.size())));
  stress::KDCPOS(con[0], kind, 1, refsys, coords, cornerNodes, map, v, st);
  if (st != 0) {
    status = -1;
    return;
  }
  VtfExportValues& x = vtfExportValues();
  VtfExportEntry entry;
  entry.type = type;
  entry.integer = s.resultKind == run::VtfResultKind::kMaxAmplitudePoint;
  const int32_t n = std::clamp<int32_t>(ev.count - 1, 0, kVtfMaxPositions);
  if (o.elementResults) {
    const int32_t p = std::clamp<int32_t>(ev.maximumPosition, 1, kVtfMaxPositions);
    float value = ev.values[static_cast<std::size_t>(p - 1)];
    if (s.resultKind == run::VtfResultKind::kLife) {
      value = vtfFatigueLife(value, designLife, o.lifeLimit);
      // The life also replaces the usage in the shared element values, so these must be filled
      // afresh before another call converts them.
      ev.values[static_cast<std::size_t>(p - 1)] = value;
    }
    entry.bottom.push_back(value);
  } else {
    const std::string fc(vtfTrim(fcp));
    const std::string surf(vtfTrim(s.surface));
    // In these cases there is one value for the thickness, and both layers are given the same.
    const bool oneLayer = fc == "MID-PLAN" || fc == "MEMBRANE" || surf == "BOTTOM" || surf == "TOP";
    VtfNodeLayers layers;
    (void)positions;
    vtfSpreadValues(type, std::span<const int32_t>(map, 10), v, std::span<const float>(ev.values.data(), 10), n,
                    oneLayer, layers);
    // The means are taken before the change to life, so they are means of usage. Ends of 0.5 and
    // 1.0 with design life 20 give usage 0.75 and life 26.7, not the 30 that the mean of the two
    // lives would be.
    vtfMidsideMeans(type, layers);
    if (s.resultKind == run::VtfResultKind::kLife)
      for (std::array<float, 20>* l : {&layers.bottom, &layers.top})
        for (float& f : *l) f = vtfFatigueLife(f, designLife, o.lifeLimit);
    const VtfElementKind* k = vtfElementKind(type);
    // The values are kept in the node order of the file: the table entry of the type tells which
    // element node comes at place j. Without an entry the element's own order is used.
    for (int32_t j = 1; j <= nodes; ++j) {
      const int32_t at = k != nullptr && j <= static_cast<int32_t>(k->order.size())
                             ? k->order[static_cast<std::size_t>(j - 1)]
                             : j;
      entry.bottom.push_back(layers.bottom[static_cast<std::size_t>(at - 1)]);
      // Top values are kept only when the scratch file is open, the one case in which the results
      // writer asks for them.
      if (s.scratchInUse) entry.top.push_back(layers.top[static_cast<std::size_t>(at - 1)]);
    }
  }
  x.entries[element] = std::move(entry);
}

}  // namespace display
