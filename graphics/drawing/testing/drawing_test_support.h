#pragma once
// Shared set-up of the drawing library's tests: messages started, stops that
// throw, the standard output captured around a piece of work.

#include <gtest/gtest.h>

#include <string>

#include "base/msg/messag.h"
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
