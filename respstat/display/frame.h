#pragma once
// The frame that the module's graph routines share: the directory on entry
// made current again on every return, the Froude numbers of a request, the
// loop over the selected bodies, look-ups with their messages switched off,
// the legend texts, the curves stored into the graph (a curve the drawing
// library refuses is reported and left out) and the texts set just before
// the graph is drawn.
//
// A graph routine builds one GraphFrame, adds its curves and returns what
// finish() gives: 0 when every curve was drawn, the count of curves left
// out, or -1 when no graph was drawn.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace respstat::display {

// Widths of the names the graph routines take.
inline constexpr std::size_t kBodyWidth = 17;
inline constexpr std::size_t kNameWidth = 72;
// Width of a legend text.
inline constexpr std::size_t kLegendWidth = 60;
// Bodies and Froude numbers a request may select.
inline constexpr int32_t kMaxBodies = 10;
inline constexpr int32_t kMaxFroudes = 10;
// The direction value of a long-term result over all directions together.
inline constexpr float kAllDirections = 361.0f;

// The Froude numbers of a request: the COUNT given (at most kMaxFroudes),
// or the single value 0 when none were selected; SELECTED tells which, so
// that legends carry a Froude part only for selected numbers.
struct FroudeNumbers {
  std::vector<float> values;
  bool selected = false;
};
FroudeNumbers froudeNumbers(int32_t count, std::span<const float> values);

// Message output of severities 0 to 4 off while alive: a result missing in
// one data set or for one direction is skipped without a message.
class QuietLookups {
 public:
  QuietLookups();
  ~QuietLookups();
  QuietLookups(const QuietLookups&) = delete;
  QuietLookups& operator=(const QuietLookups&) = delete;
};

// A legend text. With a body it starts with the body name followed
// directly by ":"; every further part follows after two blanks (the first
// part starts the text when there is no body). Reals are written in
// fixed-point form into a field of WIDTH with DECIMALS, left-adjusted,
// directly after their key word: Dir=45.0.
class Legend {
 public:
  explicit Legend(std::string_view body = {});
  Legend& text(std::string_view part);
  Legend& real(std::string_view key, float value, int32_t width, int32_t decimals);
  // The text, at most kLegendWidth characters.
  std::string str() const;

 private:
  std::string text_;
};

// A real in fixed-point form (Fwidth.decimals), left-adjusted and trimmed;
// a value too wide for its field gives WIDTH stars.
std::string fixedText(float value, int32_t width, int32_t decimals);

// The texts set just before the graph is drawn; an absent Z title, legend
// title or title line 6 is not set.
struct GraphTexts {
  std::string x, y;
  std::optional<std::string> z;
  std::optional<std::string> legendTitle;
  std::string title5;
  std::optional<std::string> title6;
};

// How a graph routine's curves are stored where it differs from the
// frame's own rule: the kind under which a curve is added to the graph, the
// count of drawn curves after which every further one is refused (0: only
// the drawing library's limits), whether the curve is added at all (one
// kept for a later graph is not counted as drawn), and the report of a
// refused curve in place of the "Too many curves" message.
struct CurveRules {
  std::string_view kind = "Points";
  int32_t limit = 0;
  bool add = true;
  std::function<void()> report;
};

class GraphFrame {
 public:
  // Remembers the current directory.
  GraphFrame();
  // The directory on entry current again.
  ~GraphFrame();
  GraphFrame(const GraphFrame&) = delete;
  GraphFrame& operator=(const GraphFrame&) = delete;

  // Visits the bodies in order with the body's directory current, once
  // with a blank name in the directory on entry when COUNT is 0. A body
  // whose data set does not exist gives "Cannot find a body named:" and
  // the name (severity 1) and is skipped. The directory on entry is current
  // again afterwards.
  void forEachBody(int32_t count, std::span<const std::string> bodies,
                   const std::function<void(std::string_view body)>& visit);

  // Stores one curve of X and Y (and Z for surfaces) with LEGEND and adds
  // it to the graph with the kind "Points". When the value store or the
  // graph refuses it: "Too many curves. Display of", the legend and
  // "ignored" (severity 1), the curve left out and counted as refused;
  // false then.
  bool addCurve(std::span<const float> x, std::span<const float> y, std::string_view legend,
                const CurveRules& rules = {});
  bool addSurface(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                  std::string_view legend, const CurveRules& rules = {});
  // The number of the curve stored last (-1 before the first).
  int32_t lastCurve() const { return last_; }

  int32_t drawn() const { return drawn_; }
  int32_t refused() const { return refused_; }

  // With no curve drawn: NOTHING (severity 2) and -1. Otherwise the axis,
  // legend and title texts are set and the graph is drawn: -1 when that
  // fails, else the count of refused curves.
  int32_t finish(std::string_view nothing, const GraphTexts& texts);

 private:
  bool store(std::span<const std::span<const float>> vectors, std::string_view legend, const CurveRules& rules);

  int32_t entry_dir_ = 0;
  int32_t drawn_ = 0;
  int32_t refused_ = 0;
  int32_t last_ = -1;
};

// Issues TEXT as one message line of severity SEVERITY, with DETAIL
// appended after one blank when given.
void issue(std::string_view text, int32_t severity, std::string_view detail = {});

// The name without its trailing blanks.
std::string_view trimmedName(std::string_view name);

}  // namespace respstat::display
