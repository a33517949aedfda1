// The finite-element model of the model display and the displaced-shape
// option of the model and member displays.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/geometry/geometry.h"
#include "drawing/core/drawing.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "iface/cards/cards.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"

namespace framecheck {
namespace {

// Draws the finite elements of a results file into the display being built, and turns
// displaced-shape choices into an option code, a load case record and a scale. FWFEMD walks the
// GELMNT1 cards in order, collects node coordinates from GCOORD and hands each usable element to
// DWDELE. GTCSHP finds the load case through directory 1, then asks the stored displacement source
// for its extremes when a relative scale is wanted. That source, hidden_asked and the cached table
// numbers in GTCSHP outlive a call.
constexpr int32_t kCardWords = 2000;
constexpr int32_t kMaxNodes = 30;

char first_upper(std::string_view s) {
  return s.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
}

// An integer left-adjusted in 8 characters.
std::string label8(int64_t value) {
  std::string t(8, ' ');
  int32_t n = 0;
  base::TXINT(static_cast<int32_t>(value), "Left", t, 8, n);
  // Fixes the width at 8 whatever length TXINT leaves, so 101 becomes "101" and five blanks.
  t.resize(8, ' ');
  return t;
}

void skipped(const std::string& label, std::string_view why) {
  base::MSGPUT("Element");
  base::MSGATX(1, label);
  base::MSGATX(1, why);
  base::MSGUSE(1);
}

// Whether any model display of this run has asked for a hidden display.
bool hidden_asked = false;

// The load case's largest absolute nodal displacements from the results
// file, kept per load case.
bool load_case_extremes(int32_t load_case, std::array<float, 14>& values) {
  int32_t n = 0, st = 0;
  GETXTR(load_case, "N-DISP", "MAX-ABS", 14, values, n, st);
  // A short read counts as failure, because the caller uses the last two of the 14 values; on
  // false it keeps the scale it was given.
  return st == 0 && n == 14;
}

DisplacementExtremes& extremes_source() {
  static DisplacementExtremes source = load_case_extremes;
  return source;
}

}  // namespace

void FWFEMD(std::string_view presentation, float resolution, bool element_labels, bool node_labels,
            int32_t& status) {
  status = 0;
  std::string message;
  int32_t count = 0, nref = 0, st = 0;
  std::array<int32_t, 4> ref{};
  iface::GNRC73("GELMNT1", count, ref, nref, st);
  int32_t last = 0;
  if (count < 1) {
    message = "No elements available";
  } else {
    const char p = first_upper(presentation);
    if (p == 'H' || p == 'O') {
      int32_t hs = 0;
      gdrawing::DWSHID("ON", resolution, hs);
      hidden_asked = true;
      // Prepared ahead but shown only if DWDELE stops the loop. A wireframe leaves the text empty
      // and so stops without a box.
      message = "Cannot produce hidden display.";
    }
    std::vector<float> w(kCardWords), node(kCardWords);
    // Picks name members: with a member table here each element is drawn
    // under the record of the member that stands for it (0, not pickable,
    // when there is none), else under its internal number.
    int32_t mtab = 0, mfld = 0, jdyn = 0, ms = -1, unit = 0, dir = 0;
    if (tabledb::ds_initialised()) tabledb::DSDIRG(unit, dir);
    if (dir > 0) tabledb::DSNMID("MEM.NAM", mtab, mfld, jdyn, ms);
    const bool members = ms == 0 && mtab > 0;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t nw = iface::card_words("GELMNT1", i, w);
      // Words 1 and 3 are read below, so a card shorter than 4 words is passed over without a
      // message.
      if (nw < 4) continue;
      const std::string label = label8(iface::nint(w[1]));
      int32_t id = i;
      if (members) id = std::max(member_of_element(static_cast<int32_t>(iface::nint(w[1]))), 0);
      const int32_t type = static_cast<int32_t>(iface::nint(w[3]));
      int32_t nn = 0, es = 0;
      base::ELTNOD(type, nn, es);
      if (es != 0 || nn < 1) continue;
      // Node j is field 4 + j (word 5 + j of the card counted from 1).
      if (nn > kMaxNodes || 4 + nn >= nw) {
        // The last node number sits in w[4 + nn], so a four-node shell needs a card of at least 9
        // words. Without this check, words beyond the card would be taken as node numbers.
        skipped(label, nn > kMaxNodes ? "has more nodes than can be drawn; it is left out."
                                      : "has fewer node numbers than its type needs; it is left out.");
        continue;
      }
      std::vector<int32_t> nids(static_cast<std::size_t>(nn));
      std::vector<float> coords(static_cast<std::size_t>(3 * nn));
      std::vector<std::pair<int32_t, std::string>> node_texts;
      bool ok = true;
      for (int32_t j = 1; j <= nn && ok; ++j) {
        // Inside this loop id is the node's number and hides the element's id, which the drawing
        // calls further down use.
        const int32_t id = static_cast<int32_t>(iface::nint(w[static_cast<std::size_t>(4 + j)]));
        nids[static_cast<std::size_t>(j - 1)] = id;
        // Coordinates are words 2 to 4, hence the minimum of 5. One node without them drops the
        // whole element, silently, and the loop goes on with the next.
        if (iface::card_words("GCOORD", id, node) < 5) {
          ok = false;
          break;
        }
        // Packs x, y, z node after node: the y of node 2 goes from node[3] to coords[4].
        for (int k = 0; k < 3; ++k) coords[static_cast<std::size_t>(3 * (j - 1) + k)] = node[static_cast<std::size_t>(2 + k)];
        // The GNODE card is read into the same buffer as GCOORD, so the coordinates must be copied
        // out first.
        if (node_labels && iface::card_words("GNODE", id, node) >= 2) node_texts.emplace_back(j, label8(iface::nint(node[1])));
      }
      if (!ok) continue;
      // Labels are given only to an element that is drawn, so that no
      // label is left behind for a later drawing of the same id.
      if (element_labels) gdrawing::DWSELT(id, 0, 1, std::span<const std::string>(&label, 1));
      // Position 0 is the element's own label, which is why j counts from 1 here.
      for (const auto& [j, text] : node_texts) gdrawing::DWSELT(id, j, 1, std::span<const std::string>(&text, 1));
      gdrawing::DWDELE(id, nn, nids, coords, type, last);
      if (last != 0) break;
    }
  }
  if ((last != 0 || count < 1) && !message.empty()) {
    int32_t ms = 0;
    gdrawing::DWDMON(0.35f, 0.5f, 1, std::span<const std::string>(&message, 1), ms);
  }
  // The flag is not cleared here, so after one hidden request later wireframe calls reach DWBHID
  // too.
  if (hidden_asked) gdrawing::DWBHID();
}

void set_displacement_extremes(DisplacementExtremes source) {
  // An empty source brings back the results-file reader, so passing {} undoes an earlier
  // replacement.
  extremes_source() = source ? std::move(source) : DisplacementExtremes(load_case_extremes);
}

void GTCSHP(std::string_view shape, std::string_view load_case, std::string_view scale_kind, float model_size,
            float scale, float phase, std::string_view displacement_kind, ShapeOption& option,
            ScaleAndPhase& scale_phase, int32_t& status) {
  option = {};
  scale_phase = {scale, phase};
  const char s = first_upper(shape);
  if (s == 'N') {
    status = 0;
    return;
  }
  const bool rigid = first_upper(displacement_kind) == 'L';
  if (s == 'O' || s == 'D') {
    status = 0;
    // "Original+Displaced" gives 2 when the displacement kind starts with L and 4 otherwise;
    // "Displaced" gives 1 or 3.
    option.code = s == 'O' ? (rigid ? 2 : 4) : (rigid ? 1 : 3);
    int32_t saved = 0, st = 0;
    respdata::RSGDIR(saved);
    // The lookup runs in directory 1 whatever the caller had selected. No branch returns before
    // the saved directory is restored, and new checks must keep to that.
    respdata::RSSDIR(1, st);
    static respdata::DirectoryStamp stamp;
    static int32_t tab = 0, fld = 0;
    // The numbers are looked up again only when refresh_stamp returns true. A failed lookup leaves
    // tab at 0, which skips DSFNDC and ends as a load case that does not exist.
    if (respdata::refresh_stamp(stamp)) {
      int32_t jdyn = 0, ns = 0;
      tab = fld = 0;
      tabledb::DSNMID("RES.NAM", tab, fld, jdyn, ns);
      if (ns != 0) tab = fld = 0;
    }
    std::size_t b = load_case.find_first_not_of(' ');
    if (b == std::string_view::npos) {
      base::MSGPUT("Blank loadcase name specified.");
      base::MSGUSE(1);
      option.code = 0;
      status = -2;
    } else {
      std::string name(load_case.substr(b, load_case.find_last_not_of(' ') - b + 1));
      if (name.size() > 8) name.resize(8);
      // Names are matched right-adjusted in 8 characters: " WAVE " is trimmed, then padded in
      // front with four blanks. Longer names are cut to their first 8 characters.
      name.insert(0, 8 - name.size(), ' ');
      int32_t rank = 0, rec = -1;
      if (tab > 0) tabledb::DSFNDC(tab, fld, name, rank, rec);
      if (rec <= 0) {
        base::MSGPUT("Loadcase");
        base::MSGATX(1, name);
        base::MSGATX(1, "does not exist.");
        base::MSGUSE(1);
        option.code = 0;
        status = -2;
      } else {
        option.load_case = rec;
      }
    }
    respdata::RSSDIR(saved, st);
  } else {
    status = -1;
    base::MSGPUT("GTCSHP: Illegal DISSHP =");
    base::MSGATX(1, shape);
    base::MSGATX(0, ", assuming original shape display.");
    base::MSGUSE(1);
  }
  if (option.load_case > 0 && first_upper(scale_kind) == 'R' && extremes_source()) {
    std::array<float, 14> v{};
    if (extremes_source()(option.load_case, v)) {
      const float m = std::max(v[12], v[13]);
      // With model size 40, factor 1 and a largest value of 0.5 the scale is 0.1 * 40 * 1 / 0.5 =
      // 8, which draws that displacement at a tenth of the model size. A zero maximum keeps the
      // given factor and avoids the division.
      if (m > 0.0f) scale_phase.scale = 0.1f * model_size * scale / m;
    }
  }
}

}  // namespace framecheck
