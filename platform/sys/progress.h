#pragma once
// A progress line for long computations: "N of M points, elapsed, about T
// to go", rewritten in place on the terminal and wiped at the end. It is
// shown only when standard error is a terminal and the work has lasted a
// while, so that it never reaches a print file, a journal or a redirected
// output.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::sys {

// The text of the line: DONE of TOTAL items after ELAPSED seconds, and the
// time still to go at the rate so far ("0:07", "1:02:09").
std::string progress_text(std::string_view what, int64_t done, int64_t total, double elapsed);

// Wipes the progress line that is shown, if any, so that other output to
// the terminal starts at the beginning of a clean line; the line comes back
// at its next update.
void progress_wipe();

class ProgressLine {
 public:
  // WHAT names the items ("points"). The line appears once AFTER seconds
  // have passed and is rewritten at most every INTERVAL seconds.
  ProgressLine(std::string what, int64_t total, double after = 2.0, double interval = 0.5);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  void update(int64_t done);
  // Wipes the line (also done by the destructor).
  void finish();

  // Where the line goes; the default writes to standard error when it is a
  // terminal and drops the text otherwise. Returns the previous sink.
  using Sink = std::function<void(const std::string&)>;
  static Sink set_sink(Sink sink);

 private:
  std::string what_;
  int64_t total_;
  double start_, after_, interval_, last_ = -1.0;
  std::size_t shown_ = 0;  // length of the line on the terminal, 0 when none
};

}  // namespace platform::sys
