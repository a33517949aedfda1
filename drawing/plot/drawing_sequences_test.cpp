// A drawing that follows an empty one, in every order of ending the first
// that the library accepts: the second drawing is begun without a refusal
// and comes out exactly as it does in a fresh library, on the recording
// device and in a PostScript plot file.

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/drivers/install/install.h"
#include "graphics/kernel/testing/fresh_kernel.h"
#include "platform/sys/clock.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::file_text;
using testing::run;

// One call of the first (empty) drawing, the status it must give and, for
// a refused call, the state check's line.
enum class Call { BeginDrawing, EndDrawing, BeginPlan, BeginSide, EndDisplay };
struct Step {
  Call call;
  int32_t status;
  const char* refusal = nullptr;
};

struct Sequence {
  const char* name;
  std::vector<Step> first;
  const char* second_display;  // the display the second drawing draws in
};

const std::vector<Sequence>& sequences() {
  using C = Call;
  static const std::vector<Sequence> all = {
      {"display ended, then the drawing",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::EndDrawing, 0}},
       "PLAN"},
      {"the same, second drawing in another display",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::EndDrawing, 0}},
       "SIDE"},
      {"drawing ended before the display (refused), then both",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDrawing, -2, "A display is currently being drawn"}, {C::EndDisplay, 0}, {C::EndDrawing, 0}},
       "PLAN"},
      {"drawing ended twice",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::EndDrawing, 0}, {C::EndDrawing, -1, "DWBDRW has not been called"}},
       "PLAN"},
      {"display ended once more after the drawing",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::EndDrawing, 0}, {C::EndDisplay, 1, "A display is not being drawn"}},
       "PLAN"},
      {"no display at all",
       {{C::BeginDrawing, 0}, {C::EndDrawing, 0}},
       "PLAN"},
      {"two empty displays",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::BeginSide, 0}, {C::EndDisplay, 0},
        {C::EndDrawing, 0}},
       "PLAN"},
      {"display begun twice (refused)",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::BeginSide, 3, "A display is currently being drawn"}, {C::EndDisplay, 0}, {C::EndDrawing, 0}},
       "SIDE"},
      {"a second drawing begun while the first is open (refused)",
       {{C::BeginDrawing, 0}, {C::BeginPlan, 0}, {C::EndDisplay, 0}, {C::BeginDrawing, -2, "DWBDRW has already been called"}, {C::EndDrawing, 0}},
       "PLAN"},
  };
  return all;
}

class SecondDrawing : public ::testing::TestWithParam<int32_t> {
 protected:
  platform::sys::testing::TestDir dir;
  std::filesystem::path record;

  void SetUp() override {
    testing::start_messages();
    platform::sys::set_local_time_source([] { return platform::sys::DateTime{2026, 3, 9, 14, 25, 31, 0}; });
    record = std::filesystem::path(dir.path()) / "record.txt";
  }
  void TearDown() override {
    set_record_file("");
    platform::sys::set_local_time_source({});
  }

  // The identification template of the drawings: with the strip, which
  // draws into the reserved display as the drawing begins, or without.
  std::string templ;

  // A library as a new process finds it, started with the template, the two
  // 2-D displays and the device of the test; the plot file is NAME.
  void start(const std::string& name) {
    set_record_file("");
    gkernel::testing::reset_kernel();
    detail::reset_for_tests();
    gdrivers::install_drivers();
    std::filesystem::remove(record);
    set_record_file(record.string());
    int32_t st = 0;
    const auto o = run([&] {
      DWINIT("KELDAR", "2.1", templ, 7, st);
      for (const char* d : {"PLAN", "SIDE"})
        if (st == 0) DWNDIS("2D", d, st);
      if (st == 0) DWSDEV(GetParam(), st);
    });
    ASSERT_EQ(st, 0) << o.out;
    detail::drawingSettings().prefix = detail::padded((std::filesystem::path(dir.path()) / "").string(), 72);
    detail::drawingSettings().plot_name = detail::padded(name, 72);
  }

  static void first_drawing(const std::vector<Step>& steps, std::string& failed) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
      int32_t st = 0;
      const auto o = run([&] {
        switch (steps[k].call) {
          case Call::BeginDrawing: DWBDRW(st); break;
          case Call::EndDrawing: DWEDRW(st); break;
          case Call::BeginPlan: DWBDIS("2D", "PLAN", st); break;
          case Call::BeginSide: DWBDIS("2D", "SIDE", st); break;
          case Call::EndDisplay: DWEDIS(st); break;
        }
      });
      const std::string step = "step " + std::to_string(k + 1);
      if (st != steps[k].status) failed += step + " gave " + std::to_string(st) + "; ";
      if (steps[k].refusal != nullptr ? !testing::has_line(o.out, steps[k].refusal)
                                      : o.out.find("Programming error") != std::string::npos)
        failed += step + " said: " + o.out + "; ";
    }
  }

  // The drawing with content: a line and a polygon in the display.
  static testing::Outcome drawn(const std::string& display, std::string& failed) {
    return run([&] {
      int32_t st = 0;
      DWBDRW(st);
      if (st != 0) failed += "DWBDRW " + std::to_string(st) + "; ";
      DWBDIS("2D", display, st);
      if (st != 0) failed += "DWBDIS " + std::to_string(st) + "; ";
      const std::array<float, 2> x = {-0.5f, 0.5f}, y = {-0.25f, 0.75f}, z = {0, 0};
      DWDLIN(0, x, y, z, 1, st);
      if (st != 0) failed += "DWDLIN " + std::to_string(st) + "; ";
      const std::array<float, 3> px = {0.1f, 0.6f, 0.3f}, py = {-0.8f, -0.7f, -0.2f}, pz = {0, 0, 0};
      const std::array<int32_t, 3> vids = {1, 2, 3};
      DWDPOL(0, 3, vids, px, py, pz, 3, 2001, st);
      DWEDIS(st);
      if (st != 0) failed += "DWEDIS " + std::to_string(st) + "; ";
      DWEDRW(st);
      if (st != 0) failed += "DWEDRW " + std::to_string(st) + "; ";
      DWEXIT();
    });
  }

  // What the device received: the record of the recording device, the
  // plot file otherwise.
  std::string output(const std::string& name) const {
    if (GetParam() == 1) return file_text(record);
    return file_text(std::filesystem::path(dir.path()) / (name + ".PS"));
  }
};

// The part of OUT that the last drawing wrote: on the recording device from
// its "BEGIN DRAWING" line, in PostScript its last page up to the trailer.
std::string last_drawing(const std::string& out, bool recording) {
  if (recording) {
    const std::size_t at = out.rfind("BEGIN DRAWING");
    return at == std::string::npos ? std::string() : out.substr(at);
  }
  const std::size_t page = out.rfind("%%Page:");
  if (page == std::string::npos) return {};
  const std::size_t body = out.find('\n', page);
  const std::size_t end = out.find("%%Trailer", body);
  return out.substr(body, end == std::string::npos ? std::string::npos : end - body);
}

// The record of display NAME in a drawing's record.
std::string display_body(const std::string& drawing, const std::string& name) {
  const std::size_t in = drawing.find("BEGIN DISPLAY 2D " + name + "\n");
  if (in == std::string::npos) return {};
  return drawing.substr(in, drawing.find("END DISPLAY", in) - in);
}

// The number of lines of TEXT that begin with START.
std::size_t line_count(const std::string& text, std::string_view start) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, start.size(), start) == 0) ++n;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return n;
}

std::size_t pages(const std::string& ps) {
  std::size_t n = 0;
  for (std::size_t at = ps.find("%%Page:"); at != std::string::npos; at = ps.find("%%Page:", at + 1)) ++n;
  return n;
}

TEST_P(SecondDrawing, FollowsAnEmptyDrawingUnchanged) {
  const bool recording = GetParam() == 1;
  for (const auto& [strip, display] : {std::pair{"ORVEL PROG VERS DATE", "PLAN"}, std::pair{"ORVEL PROG VERS DATE", "SIDE"},
                                      std::pair{"", "PLAN"}, std::pair{"", "SIDE"}}) {
    templ = strip;
    SCOPED_TRACE("template \"" + templ + "\", display " + display);
    start("FRESH");
    std::string failed;
    const auto fresh = drawn(display, failed);
    ASSERT_TRUE(failed.empty()) << failed << fresh.out;
    const std::string reference = last_drawing(output("FRESH"), recording);
    ASSERT_FALSE(reference.empty()) << output("FRESH");
    // The same display left empty, in a fresh library too: the drawn one
    // differs by the line (a move and a draw) and the polygon's closed
    // outline (a move and three draws).
    start("EMPTY");
    first_drawing(sequences().front().first, failed);
    ASSERT_TRUE(failed.empty()) << failed;
    const std::string blank = last_drawing(output("EMPTY"), recording);
    if (recording) {
      EXPECT_EQ(line_count(display_body(reference, display), "5."),
                line_count(display_body(blank, "PLAN"), "5.") + 6)
          << reference << blank;
    } else {
      EXPECT_GT(reference.size(), blank.size()) << reference;
    }

    for (const Sequence& s : sequences()) {
      if (std::string(s.second_display) != display) continue;
      SCOPED_TRACE(s.name);
      start("AFTER");
      std::string first_failed;
      first_drawing(s.first, first_failed);
      EXPECT_TRUE(first_failed.empty()) << first_failed;
      std::string second_failed;
      const auto second = drawn(display, second_failed);
      EXPECT_TRUE(second_failed.empty()) << second_failed << second.out;
      EXPECT_EQ(second.out.find("Programming error"), std::string::npos) << second.out;
      const std::string out = output("AFTER");
      EXPECT_EQ(last_drawing(out, recording), reference) << out;
      if (!recording) {
        EXPECT_EQ(pages(out), 2u) << out;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RecordingAndPostScript, SecondDrawing, ::testing::Values(1, 90),
                         [](const ::testing::TestParamInfo<int32_t>& p) {
                           return p.param == 1 ? std::string("Recording") : std::string("PostScript");
                         });

}  // namespace
}  // namespace gdrawing
