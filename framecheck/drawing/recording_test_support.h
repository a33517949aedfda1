#pragma once
// Test support of the frame drawing on the recording device: the drawing
// library and kernel as a process of their own find them, the first
// display of a record file, and a piece of drawing with the class colours
// kept around it as the member drawing keeps them.

#include <fstream>
#include <string>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/testing/fresh_kernel.h"

namespace framecheck::testing_support {

// A display's window follows the extent of its last drawing and picking
// holds a buffer from drawing to drawing: each recording starts afresh.
inline void fresh_library() {
  gdrawing::set_record_file("");
  gkernel::testing::reset_kernel();
  gdrawing::detail::reset_for_tests();
}

// The lines of the first display in the record file at PATH.
inline std::string first_display(const std::string& path) {
  std::ifstream in(path);
  std::string text, line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN DISPLAY", 0) == 0) inside = text.empty();
    if (inside) text += line + "\n";
    if (line == "END DISPLAY") inside = false;
  }
  return text;
}

// WORK drawn with the colours of the three classes that the member drawing
// changes kept before and put back after.
template <class F>
void with_kept_colours(F work) {
  std::string e(20, ' '), s(20, ' '), l(20, ' ');
  gdrawing::DWOCOL("GET", "Element-edge", 0, e);
  gdrawing::DWOCOL("GET", "Polygon-Surface", 0, s);
  gdrawing::DWOCOL("GET", "Line", 0, l);
  work();
  gdrawing::DWOCOL("PUT", "Element-edge", 0, e);
  gdrawing::DWOCOL("PUT", "Polygon-Surface", 0, s);
  gdrawing::DWOCOL("PUT", "Line", 0, l);
}

}  // namespace framecheck::testing_support
