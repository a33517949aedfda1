// One result drawn into the display: a hotspot as two line pieces through
// its read-out points with markers and labels (DSPHOT), an element from its
// interface-file cards in the result colour with centroid and node labels
// (KDPELE), and a marker at a point (KDCOLR). The object-class colours that
// the result colour replaces are put back on every return.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "drawing/core/drawing.h"
#include "drawing/model/model.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/lines/lines.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"

namespace display {
namespace {

constexpr int32_t kCardWords = 2000;
constexpr int32_t kMaxNodes = 20;
constexpr int32_t kLineElement = 15;
constexpr int32_t kHotspotMarker = 8, kReadOutMarker = 4;

// The colours of the three object classes that a result drawing changes,
// saved at construction and put back at destruction.
class ClassColours {
 public:
  ClassColours() {
    for (std::size_t k = 0; k < kClasses.size(); ++k) gdrawing::DWOCOL("GET", kClasses[k], 0, saved_[k]);
  }
  ~ClassColours() {
    for (std::size_t k = 0; k < kClasses.size(); ++k) gdrawing::DWOCOL("PUT", kClasses[k], 0, saved_[k]);
  }
  ClassColours(const ClassColours&) = delete;
  ClassColours& operator=(const ClassColours&) = delete;

 private:
  static constexpr std::array<const char*, 3> kClasses{"Element-edge", "Polygon-Surface", "Line"};
  std::array<std::string, 3> saved_{};
};

void resultColour(std::string_view colour) {
  static std::string c;  // its room kept: every drawn result sets the colour
  c.assign(colour.substr(0, std::min<std::size_t>(colour.size(), 20)));
  c.resize(20, ' ');
  gdrawing::DWOCOL("PUT", "Element-Edge", 0, c);
}

// The cards of the element drawn last while a walk keeps them
// (results_detail::ElementCardsKept): each card by name and key with the
// words it gave.
struct KeptCard {
  std::string_view name;  // one of the literal card names of this file
  int32_t key = 0;
  std::vector<float> words;
};
struct KeptCards {
  int32_t holders = 0;
  int32_t element = 0;  // the internal number whose cards are kept
  std::vector<KeptCard> cards;
};
KeptCards& keptCards() {
  static KeptCards k;
  return k;
}

// From now on the cards kept are those of element INTERNAL.
void keepCardsOf(int32_t internal) {
  KeptCards& k = keptCards();
  if (k.holders == 0 || k.element == internal) return;
  k.element = internal;
  k.cards.clear();
}

// Reads card NAME with one key into W; the word count, or 0 when it failed.
int32_t readCard(std::string_view name, int32_t key, std::vector<float>& w) {
  KeptCards& kept = keptCards();
  if (kept.holders > 0)
    for (const KeptCard& c : kept.cards)
      if (c.key == key && c.name == name) {
        std::copy(c.words.begin(), c.words.end(), w.begin());
        return static_cast<int32_t>(c.words.size());
      }
  const int32_t n = iface::card_words(name, key, w);
  if (n == 0) return 0;
  if (kept.holders > 0) kept.cards.push_back({name, key, std::vector<float>(w.begin(), w.begin() + n)});
  return n;
}

std::string integerText(int32_t value) {
  std::string t(8, ' ');
  int32_t n = 0;
  base::TXINT(value, "Left", t, 8, n);
  return results_detail::padded(t, 8);
}

bool shownAt(std::span<const bool> shown, std::size_t k) { return k < shown.size() && shown[k]; }
std::string labelAt(std::span<const std::string> labels, std::size_t k) {
  return k < labels.size() ? labels[k] : std::string();
}
std::string trimmedRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

respdata::TableIds& hotIds() {
  static respdata::TableIds t("HOT", {"HOT.NME", "HOT.ELH", "HOT.NDH", "HOT.COH", "HOT.ELI", "HOT.NDI", "HOT.COI",
                                      "HOT.ELJ", "HOT.NDJ", "HOT.COJ"});
  return t;
}
respdata::TableIds& memIds() {
  static respdata::TableIds t("MEM", {"MEM.NAM", "MEM.CON", "MEM.MAT"});
  return t;
}

void illegal(std::string_view routine, std::string_view what, std::string_view field, int32_t address) {
  base::MSGPUT(std::string("Error in ") + std::string(routine) + ": " + std::string(what) + " address illegal");
  base::MSGPUT(std::string(field) + "=$$$$$$$$");
  base::MSGFIN(address);
  base::MSGUSE(2);
}

}  // namespace

results_detail::ElementCardsKept::ElementCardsKept() { ++keptCards().holders; }

results_detail::ElementCardsKept::~ElementCardsKept() {
  KeptCards& k = keptCards();
  if (--k.holders == 0) {
    k.element = 0;
    k.cards.clear();
  }
}

void DSPHOT(int32_t hot_address, const LabelFlags& flags, bool node_numbers, std::span<const bool> shown,
            std::span<const std::string> labels, std::string_view colour, int32_t shape_kind, int32_t& status) {
  (void)shape_kind;  // only the undisplaced shape is drawn
  status = 0;
  ClassColours keep;
  respdata::TableIds& h = hotIds();
  if (hot_address <= 0 || !h.resolve() || !tabledb::DSRECX(hot_address, h.tab())) {
    illegal("DSPHOT", "Hotspot", "IARHOT", hot_address);
    status = -1;
    return;
  }
  const int32_t tab = h.tab();
  const std::string name = respdata::get_text(tab, hot_address, h[0], 12);
  std::array<std::array<float, 3>, 3> points{};
  const std::array<int32_t, 3> coordinate{h[3], h[6], h[9]}, element{h[1], h[4], h[7]};
  for (std::size_t u = 0; u < 3; ++u) {
    std::array<double, 3> c{};
    int32_t used = 0;
    tabledb::DSXE(tabledb::JGET, tab, hot_address, coordinate[u], std::span<double>(c), 3, used);
    for (std::size_t k = 0; k < 3; ++k) points[u][k] = static_cast<float>(c[k]);
    int32_t member = 0;
    respdata::FSMINI(respdata::get_text(tab, hot_address, element[u], 12), member);
  }
  // Label lines of points 1 to 3: the hotspot's name at the hotspot when
  // numbers are asked for, then the shown result label.
  std::array<std::vector<std::string>, 3> lines;
  for (std::size_t u = 0; u < 3; ++u) {
    if (flags.element_numbers || node_numbers) lines[u].push_back(u == 0 ? " " + trimmedRight(name) : std::string());
    if (shownAt(shown, u + 1)) lines[u].push_back(" " + trimmedRight(labelAt(labels, u + 1)));
  }
  resultColour(colour);
  const std::array<int32_t, 2> nids{1, 2};
  int32_t st1 = 0, st2 = 0;
  {
    std::array<float, 6> c{points[0][0], points[0][1], points[0][2], points[1][0], points[1][1], points[1][2]};
    gdrawing::DWSELT(hot_address, 1, static_cast<int32_t>(lines[0].size()), lines[0]);
    gdrawing::DWSELT(hot_address, 2, static_cast<int32_t>(lines[1].size()), lines[1]);
    gdrawing::DWDELE(hot_address, 2, nids, c, kLineElement, st1);
  }
  {
    std::array<float, 6> c{points[1][0], points[1][1], points[1][2], points[2][0], points[2][1], points[2][2]};
    gdrawing::DWSELT(hot_address, 2, static_cast<int32_t>(lines[2].size()), lines[2]);
    gdrawing::DWDELE(hot_address, 2, nids, c, kLineElement, st2);
  }
  if (st1 != 0 || st2 != 0) {
    status = -3;
    return;
  }
  int32_t ms = 0;
  KDCOLR(0, points[0], kHotspotMarker, ms);
  KDCOLR(0, points[1], kReadOutMarker, ms);
  KDCOLR(0, points[2], kReadOutMarker, ms);
}

void KDPELE(int32_t element_address, int32_t mode, const LabelFlags& flags, bool node_numbers,
            std::span<const bool> shown, std::span<const std::string> labels, std::string_view colour,
            int32_t shape_kind, int32_t& status) {
  (void)mode;        // 1: the element of a result
  (void)shape_kind;  // only the undisplaced shape is drawn
  status = 0;
  ClassColours keep;
  respdata::TableIds& m = memIds();
  // The cards' words, read afresh for each element: only the words that a
  // read gave are looked at, so the room is kept from one element to the
  // next (a drawing walks a hundred thousand of them).
  static std::vector<float> card(kCardWords), node(kCardWords);
  int32_t internal = 0;
  int32_t nw = 0;
  if (element_address > 0 && m.resolve() && tabledb::DSRECX(element_address, m.tab())) {
    const std::vector<int32_t> con = respdata::dyn_ints(m.tab(), element_address, m[1], 1);
    internal = con.empty() ? 0 : con[0];
    keepCardsOf(internal);
    nw = readCard("GELMNT1", internal, card);
  }
  if (nw < 5) {
    illegal("KDPELE", "Member", "IARMEM", element_address);
    status = -1;
    return;
  }
  // Centroid lines: element number, first material name, the result label;
  // like the node ids, coordinates and node lines below, their room is kept
  // from one element to the next.
  static std::vector<std::string> centroid;
  centroid.clear();
  if (flags.element_numbers) centroid.push_back(" " + integerText(static_cast<int32_t>(iface::nint(card[1]))));
  if (flags.material_names) {
    // The model keeps material names right-adjusted; the label shows the
    // first one left-adjusted.
    const std::vector<std::string> mats = respdata::get_texts(m.tab(), element_address, m[2], 1, 8);
    std::string mat = mats.empty() ? std::string() : mats[0];
    mat.erase(0, std::min(mat.find_first_not_of(' '), mat.size()));
    centroid.push_back(" " + results_detail::padded(mat, 8));
  }
  if (shownAt(shown, 0)) centroid.push_back(" " + trimmedRight(labelAt(labels, 0)));
  const int32_t type = static_cast<int32_t>(iface::nint(card[3]));
  int32_t nn = 0, dim = 0, es = 0, ds = 0;
  base::ELTNOD(type, nn, es);
  base::ELTDIM(type, dim, ds);
  if (es != 0 || ds != 0 || nn < 1 || nn > kMaxNodes || 4 + nn >= nw) {
    illegal("KDPELE", "Member", "IARMEM", element_address);
    status = -1;
    return;
  }
  static std::vector<int32_t> nids;
  static std::vector<float> coords;
  static std::vector<std::vector<std::string>> nodeLines;
  nids.assign(static_cast<std::size_t>(nn), 0);
  coords.assign(static_cast<std::size_t>(3 * nn), 0.0f);
  if (nodeLines.size() < static_cast<std::size_t>(nn)) nodeLines.resize(static_cast<std::size_t>(nn));
  for (int32_t j = 0; j < nn; ++j) nodeLines[static_cast<std::size_t>(j)].clear();
  for (int32_t j = 1; j <= nn; ++j) {
    const int32_t id = static_cast<int32_t>(iface::nint(card[static_cast<std::size_t>(4 + j)]));
    nids[static_cast<std::size_t>(j - 1)] = id;
    if (readCard("GCOORD", id, node) < 5) {
      illegal("KDPELE", "Member", "IARMEM", element_address);
      status = -1;
      return;
    }
    for (int k = 0; k < 3; ++k) coords[static_cast<std::size_t>(3 * (j - 1) + k)] = node[static_cast<std::size_t>(2 + k)];
    std::vector<std::string>& lines = nodeLines[static_cast<std::size_t>(j - 1)];
    if (node_numbers && readCard("GNODE", id, node) >= 2)
      lines.push_back(" " + integerText(static_cast<int32_t>(iface::nint(node[1]))));
    if (shownAt(shown, static_cast<std::size_t>(j))) lines.push_back(" " + trimmedRight(labelAt(labels, static_cast<std::size_t>(j))));
  }
  resultColour(colour);
  gdrawing::DWSELT(element_address, 0, static_cast<int32_t>(centroid.size()), centroid);
  for (int32_t j = 1; j <= nn; ++j) {
    const std::vector<std::string>& lines = nodeLines[static_cast<std::size_t>(j - 1)];
    if (!lines.empty()) gdrawing::DWSELT(element_address, j, static_cast<int32_t>(lines.size()), lines);
  }
  int32_t st = 0;
  gdrawing::DWDELE(element_address, nn, nids, coords, type, st);
  if (st != 0) status = -3;
}

void KDCOLR(int32_t flag, std::span<const float, 3> point, int32_t marker_type, int32_t& status) {
  status = 0;
  if (flag > 0) return;
  // The display's point colour, or its element-edge colour when no point
  // colour is set.
  std::string name(20, ' ');
  gdrawing::DWOCOL("GET", "Point", 0, name);
  int32_t object = 1;
  if (trimmedRight(name) == "DEFAULT") {
    gdrawing::DWOCOL("GET", "Element-Edge", 0, name);
    object = 7;
  }
  int32_t index = -1;
  const std::string want = trimmedRight(name);
  for (int32_t k = 0; k < gdrawing::colour_count(); ++k) {
    std::string c = gdrawing::colour_name(k);
    while (!c.empty() && c.back() == ' ') c.pop_back();
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (c == want) {
      index = k;
      break;
    }
  }
  gkernel::LINE3(point[0], point[1], point[2], 0);
  gkernel::COTIND(gdrawing::DWWGCO(object, index));
  gkernel::MARKER(marker_type);
}

}  // namespace display
