#pragma once
// Connects the drawing library to the shell: the device lists of the
// settings, the library's start when a model database is opened (with the
// application's two graph displays), and its end at FILE EXIT and in the
// wind-up.

namespace app {

// The plot-file unit handed to the drawing library.
inline constexpr int kPlotFileUnit = 77;

void install_drawing_link();

}  // namespace app
