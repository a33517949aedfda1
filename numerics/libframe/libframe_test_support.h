#pragma once
// Test fixture of the numerical library: the message library started as the
// application starts it, a stop handler that throws, and the lines issued
// through the message buffer (without their star column).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "base/util/util.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

namespace numerics::test {

// One issued message: its lines (star column and trailing blanks cut).
struct Issued {
  std::vector<std::string> lines;
};

inline int g_windups = 0;
inline void countWindup() { ++g_windups; }

class NumericsTest : public testing::Test {
 protected:
  static constexpr int32_t kStarColumn = 5;

  void SetUp() override {
    g_windups = 0;
    platform::sys::set_stop_handler([this](int code) {
      windups_at_stop = g_windups;
      throw platform::sys::StopRequested{code};
    });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code == -1) {
        std::string line(ui::trimmed(text));
        // The star column is kStarColumn + 1 characters wide.
        line = line.size() > kStarColumn + 1 ? line.substr(kStarColumn + 1) : std::string();
        current.lines.push_back(line);
      } else {
        issued.push_back(current);
        current = Issued();
      }
    });
    int32_t nstars = kStarColumn, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    base::MSGDSU(2);
    base::set_windup_routine(&countWindup);
    ERZERO();  // the current library error of an earlier case is not this one's
  }
  void TearDown() override { ui::set_message_line_observer({}); }

  // Every line issued so far, in order, a line split by the buffer (" &" at
  // its end, "& " at the start of the next) joined again.
  std::vector<std::string> allLines() const {
    std::vector<std::string> raw;
    for (const Issued& m : issued) raw.insert(raw.end(), m.lines.begin(), m.lines.end());
    raw.insert(raw.end(), current.lines.begin(), current.lines.end());
    std::vector<std::string> out;
    bool continued = false;
    for (const std::string& line : raw) {
      std::string text = line;
      if (continued && text.rfind("& ", 0) == 0) {
        text = text.substr(2);
        out.back() += text;
      } else {
        out.push_back(text);
      }
      continued = out.back().size() >= 2 && out.back().compare(out.back().size() - 2, 2, " &") == 0;
      if (continued) out.back().resize(out.back().size() - 2);
    }
    return out;
  }
  void clearLines() {
    issued.clear();
    current = {};
  }

  // Runs `work`; returns the stop code, or -1 when it returned normally.
  template <class F>
  int stopCode(F&& work) {
    try {
      work();
    } catch (const platform::sys::StopRequested& s) {
      return s.code;
    }
    return -1;
  }

  std::vector<Issued> issued;
  Issued current;
  int windups_at_stop = -1;
};

}  // namespace numerics::test
