// The graph frame of the module's display routines.

#include "respstat/display/frame.h"

#include <algorithm>
#include <array>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "drawing/graph/graph.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"

namespace respstat::display {

// Turns the value vectors of a display routine into curves of the current graph and finishes that
// graph with its titles. A GraphFrame notes the current directory when made, visits the selected
// bodies through forEachBody, and returns to that directory after the loop and again in its
// destructor. Curves and surfaces both pass through store, which counts the drawn and the refused
// ones; finish reads these counts, so it has to come after the last curve.
std::string_view trimmedName(std::string_view name) {
  return name.substr(0, static_cast<std::size_t>(std::max<int32_t>(0, base::TXLEN(name))));
}

void issue(std::string_view text, int32_t severity, std::string_view detail) {
  base::MSGPUT(text);
  if (!trimmedName(detail).empty()) base::MSGATX(1, trimmedName(detail));
  base::MSGUSE(severity);
}

// The count is held to 0..kMaxFroudes and to the values present. With none left, selected stays
// false and the single value 0 is put in, so callers can loop without a special case.
FroudeNumbers froudeNumbers(int32_t count, std::span<const float> values) {
  FroudeNumbers f;
  const auto n = static_cast<std::size_t>(std::clamp<int32_t>(count, 0, kMaxFroudes));
  f.values.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(n, values.size())));
  f.selected = !f.values.empty();
  if (!f.selected) f.values = {0.0f};
  return f;
}

QuietLookups::QuietLookups() { base::MSGLVL("OFF", 4); }
QuietLookups::~QuietLookups() { base::MSGLVL("ON", 4); }

std::string fixedText(float value, int32_t width, int32_t decimals) {
  std::string field(static_cast<std::size_t>(width), ' ');
  int32_t nchar = 0;
  const std::string format = "(F" + std::to_string(width) + "." + std::to_string(decimals) + ")";
  base::TXREAL(value, "Left", format, 0, field, width, nchar);
  return std::string(trimmedName(field));
}

// A body B2 gives "B2:", and text then adds two blanks before what follows: "B2:  HEAVE". A blank
// body leaves the text empty, so the first part gets no leading blanks.
Legend::Legend(std::string_view body) {
  const std::string_view b = trimmedName(body);
  if (!b.empty()) {
    text_.assign(b);
    text_ += ':';
  }
}

Legend& Legend::text(std::string_view part) {
  if (!text_.empty()) text_ += "  ";
  text_ += trimmedName(part);
  return *this;
}

Legend& Legend::real(std::string_view key, float value, int32_t width, int32_t decimals) {
  return text(std::string(key) + fixedText(value, width, decimals));
}

std::string Legend::str() const { return text_.substr(0, std::min(text_.size(), kLegendWidth)); }

GraphFrame::GraphFrame() { respdata::RSGDIR(entry_dir_); }

GraphFrame::~GraphFrame() {
  int32_t st = 0;
  respdata::RSSDIR(entry_dir_, st);
}

void GraphFrame::forEachBody(int32_t count, std::span<const std::string> bodies,
                             const std::function<void(std::string_view body)>& visit) {
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::clamp<int32_t>(count, 0, kMaxBodies)),
                                       bodies.size());
  int32_t st = 0;
  // Without a body selection the visit still runs once, with an empty name and in the entry
  // directory; the loop below then has nothing to do.
  if (n == 0) {
    respdata::RSSDIR(entry_dir_, st);
    visit({});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view body = trimmedName(bodies[i]);
    respdata::RSGDDS(body, st);
    // An unknown body costs a message and is skipped; the others are still visited.
    if (st != 0) {
      issue("Cannot find a body named:", 1, body);
      continue;
    }
    visit(body);
  }
  respdata::RSSDIR(entry_dir_, st);
}

bool GraphFrame::store(std::span<const std::span<const float>> vectors, std::string_view legend,
                       const CurveRules& rules) {
  const std::string text = std::string(legend.substr(0, std::min(legend.size(), kLegendWidth)));
  std::array<int32_t, 3> ids = {-1, -1, -1};
  int32_t st = 0;
  // Vectors of a refused curve leave the store again, so that they take no
  // room from the curves that follow.
  const auto refuse = [&] {
    // Ids still at -1 were never stored and must be passed over: begin_graph in the test support
    // passes -1 to DWVDEL when it empties the graph.
    for (int32_t id : ids)
      if (id > 0) gdrawing::DWVDEL(id);
    if (rules.report)
      rules.report();
    else
      issue("Too many curves. Display of", 1, std::string(trimmedName(text)) + " ignored");
    ++refused_;
    return false;
  };
  // A limit of 0 or less means no limit. Curves made with rules.add false do not raise drawn_ and
  // so do not count here.
  if (rules.limit > 0 && drawn_ >= rules.limit) return refuse();
  for (std::size_t k = 0; k < vectors.size() && k < ids.size(); ++k) {
    gdrawing::DWVPUT(ids[k], static_cast<int32_t>(vectors[k].size()), vectors[k], st);
    if (st != 0) {
      ids[k] = -1;
      return refuse();
    }
  }
  int32_t number = -1;
  gdrawing::DWVCRV(ids[0], ids[1], ids[2], -1, text, number, st);
  if (st != 0) return refuse();
  last_ = number;
  if (!rules.add) return true;
  gdrawing::DWOCUR("ADD", number, rules.kind, st);
  if (st != 0) return refuse();
  ++drawn_;
  return true;
}

bool GraphFrame::addCurve(std::span<const float> x, std::span<const float> y, std::string_view legend,
                          const CurveRules& rules) {
  const std::array<std::span<const float>, 2> v = {x, y};
  return store(v, legend, rules);
}

bool GraphFrame::addSurface(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                            std::string_view legend, const CurveRules& rules) {
  const std::array<std::span<const float>, 3> v = {x, y, z};
  return store(v, legend, rules);
}

// Returns -1 when nothing was drawn or DWDGRA fails, otherwise the number of refused curves: 0 is
// full success, 2 means the graph was drawn with two curves missing.
int32_t GraphFrame::finish(std::string_view nothing, const GraphTexts& texts) {
  if (drawn_ == 0) {
    issue(nothing, 2);
    return -1;
  }
  std::string t = texts.x;
  gdrawing::DWOATI("PUT", "X", t);
  t = texts.y;
  gdrawing::DWOATI("PUT", "Y", t);
  if (texts.z) {
    t = *texts.z;
    gdrawing::DWOATI("PUT", "Z", t);
  }
  if (texts.legendTitle) {
    t = *texts.legendTitle;
    gdrawing::DWOLTI("PUT", t);
  }
  t = texts.title5;
  gdrawing::DWOTIT("PUT", 5, t);
  if (texts.title6) {
    t = *texts.title6;
    gdrawing::DWOTIT("PUT", 6, t);
  }
  int32_t st = 0;
  gdrawing::DWDGRA(st);
  return st != 0 ? -1 : refused_;
}

}  // namespace respstat::display
