#pragma once
// Test fixture of the message library: the start-up values, a stop handler
// that throws, and the lines that reach the interface layer at AIMSGL.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

namespace base::msg_test {

struct Streams {
  std::string out;
  std::string err;
};

// Runs `work` with both standard streams captured; a stop inside it is
// caught and its code returned in `stop_code` (-1 when there was none).
template <class F>
Streams capture(F&& work, int* stop_code = nullptr) {
  std::fflush(stdout);
  std::fflush(stderr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = -1;
  try {
    work();
  } catch (const platform::sys::StopRequested& s) {
    code = s.code;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  Streams s;
  s.out = testing::internal::GetCapturedStdout();
  s.err = testing::internal::GetCapturedStderr();
  if (stop_code) *stop_code = code;
  return s;
}

struct LineCall {
  int32_t code;
  int32_t level;
  std::string text;
};

// One emitted message: its lines (trailing blanks cut) and the class code of
// its flush.
struct Emitted {
  std::vector<std::string> lines;
  int32_t code = -999;  // -999: no flush
};

class MessageLibrary : public testing::Test {
 protected:
  void SetUp() override {
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    ui::set_message_line_observer([this](int32_t code, int32_t level, std::string_view text) {
      calls.push_back({code, level, std::string(text)});
    });
    start(5, 2);
  }
  // MESSAG and MSGDSU as the application's start-up calls them (log unit 0
  // here, so that the log copy does not mix into standard output).
  void start(int32_t nstars, int32_t mstaru, int32_t log_unit = 0) {
    MESSAG(log_unit, nstars, mstaru);
    MSGDSU(2);
  }
  // The messages emitted so far, split at each flush call.
  std::vector<Emitted> emitted() const {
    std::vector<Emitted> out;
    Emitted cur;
    for (const LineCall& c : calls) {
      EXPECT_EQ(c.level, -1) << "the message library never sets a journal level";
      if (c.code == -1) {
        cur.lines.emplace_back(ui::trimmed(c.text));
      } else {
        cur.code = c.code;
        out.push_back(cur);
        cur = Emitted();
      }
    }
    if (!cur.lines.empty()) out.push_back(cur);
    return out;
  }
  // The single message emitted; fails the test when there is not exactly one.
  Emitted only_message() const {
    std::vector<Emitted> all = emitted();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Emitted() : all[0];
  }
  // Takes every line out of the buffer (trailing blanks cut).
  static std::vector<std::string> take_lines() {
    std::vector<std::string> lines;
    for (;;) {
      std::string text(80, ' ');
      int32_t len = 0;
      MSGGET(text, len);
      if (len < 0) break;
      lines.push_back(text.substr(0, static_cast<std::size_t>(len)));
    }
    return lines;
  }
  std::vector<LineCall> calls;
};

}  // namespace base::msg_test
