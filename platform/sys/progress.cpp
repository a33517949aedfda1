// The progress line of long computations.
#include "platform/sys/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/sys/clock.h"

namespace platform::sys {
namespace {

// The line now on the terminal.
ProgressLine*& shown_line() {
  static ProgressLine* line = nullptr;
  return line;
}

ProgressLine::Sink& sink() {
  static ProgressLine::Sink s;
  return s;
}

void to_terminal(const std::string& text) {
  static const bool terminal = isatty(STDERR_FILENO) == 1;
  if (!terminal) return;
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

void emit(const std::string& text) {
  if (sink()) sink()(text);
  else to_terminal(text);
}

std::string clock_text(double seconds) {
  const int64_t s = seconds > 0 && std::isfinite(seconds) ? static_cast<int64_t>(seconds + 0.5) : 0;
  char b[32];
  if (s >= 3600)
    std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(b, sizeof b, "%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
  return b;
}

}  // namespace

std::string progress_text(std::string_view what, int64_t done, int64_t total, double elapsed) {
  std::string t = std::to_string(done) + " of " + std::to_string(total) + " " + std::string(what) + ", " +
                  clock_text(elapsed) + " elapsed";
  if (done > 0 && total >= done) t += ", about " + clock_text(elapsed / static_cast<double>(done) *
                                                              static_cast<double>(total - done)) + " to go";
  return t;
}

ProgressLine::ProgressLine(std::string what, int64_t total, double after, double interval)
    : what_(std::move(what)), total_(total), start_(wall_seconds()), after_(after), interval_(interval) {}

ProgressLine::~ProgressLine() { finish(); }

void ProgressLine::update(int64_t done) {
  const double now = wall_seconds();
  if (now - start_ < after_ || (last_ >= 0 && now - last_ < interval_)) return;
  last_ = now;
  std::string text = progress_text(what_, done, total_, now - start_);
  // Blanks over the tail of a longer line before.
  const std::size_t length = text.size();
  if (length < shown_) text.append(shown_ - length, ' ');
  if (shown_line() && shown_line() != this) shown_line()->finish();
  emit("\r" + text);
  shown_ = length;
  shown_line() = this;
}

void ProgressLine::finish() {
  if (shown_line() == this) shown_line() = nullptr;
  if (shown_ == 0) return;
  emit("\r" + std::string(shown_, ' ') + "\r");
  shown_ = 0;
}

void progress_wipe() {
  if (ProgressLine* line = shown_line()) line->finish();
}

ProgressLine::Sink ProgressLine::set_sink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace platform::sys
