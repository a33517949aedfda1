#pragma once
// Shared set-up of the drawing library's tests: messages started, stops that
// throw, the standard output captured around a piece of work.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "platform/sys/stop.h"

namespace gdrawing::testing {

using gkernel::testing::Outcome;
using gkernel::testing::run;

inline void start_messages() {
  int32_t nstars = 0, mstaru = 0;
  base::MESSAG(6, nstars, mstaru);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
}

// Starts the library ("KELDAR" 1.0, no strip), creates a display of TYPE
// named NAME, begins a drawing on DEVICE and, when asked, the display;
// status 0 when all went well.
inline int32_t start_drawing(std::string_view type, std::string_view name, int32_t device = 1,
                             bool begin_display = true) {
  int32_t st = 0;
  run([&] {
    DWINIT("KELDAR", "1.0", "", 7, st);
    if (st == 0) DWNDIS(type, name, st);
    if (st == 0) DWSDEV(device, st);
    if (st == 0) DWBDRW(st);
    if (st == 0 && begin_display) DWBDIS(type, name, st);
  });
  return st;
}

// The whole text of the file at P (empty when it cannot be read).
inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// True when OUT holds LINE as one of its lines (trailing blanks ignored).
inline bool has_line(const std::string& out, std::string_view line) {
  std::size_t at = 0;
  while (at <= out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string_view l(out.data() + at, end - at);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (l.find(line) != std::string_view::npos && l.size() - l.find(line) == line.size()) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace gdrawing::testing
