#pragma once
// Helpers of the print tests: a private directory, a fixed clock, a stop
// handler that throws, the print window's lines and the lines of a file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fortio/units.h"
#include "platform/sys/clock.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"

namespace print_test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "printtest-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string prefix() const { return path_ + "/"; }

 private:
  std::string path_;
};

// The lines of a text file, without their line ends.
inline std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The lines of golden print file NAME of the test data (KELDAR_TEST_DATA).
inline std::vector<std::string> golden(const std::string& name) {
  const char* data = std::getenv("KELDAR_TEST_DATA");
  if (!data) return {"KELDAR_TEST_DATA is not set"};
  return file_lines(std::string(data) + "/print/" + name);
}

// Writes golden print file NAME when KELDAR_WRITE_GOLDEN names the test data
// directory (to make a new one, to be read over before it is kept); false
// when it does not.
inline bool write_golden(const std::string& name, const std::vector<std::string>& lines) {
  const char* out = std::getenv("KELDAR_WRITE_GOLDEN");
  if (!out) return false;
  std::ofstream f(std::string(out) + "/print/" + name, std::ios::binary);
  for (const auto& l : lines) f << l << "\n";
  return true;
}

// Whether one of the lines holds all the parts, in their order.
inline bool holds(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
  for (const auto& l : lines) {
    std::size_t at = 0;
    bool all = true;
    for (const auto& p : parts) {
      at = l.find(p, at);
      if (at == std::string::npos) {
        all = false;
        break;
      }
      at += p.size();
    }
    if (all) return true;
  }
  return false;
}

// Text of a vector of lines joined by line feeds (for readable failures).
inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

// The local time is 31-DEC-2026 10:05:07 during the test.
inline void fix_clock() {
  platform::sys::set_local_time_source([] {
    platform::sys::DateTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 31;
    t.hour = 10;
    t.minute = 5;
    t.second = 7;
    return t;
  });
}

inline void throwing_stop() {
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
}

// Collects the lines shown in the print window (Windows mode with a front
// end that has a print window).
class PrintWindow {
 public:
  PrintWindow() {
    ui::set_interface_mode(ui::InterfaceMode::Windows);
    ui::FrontEndMessageHooks hooks;
    hooks.print_window_exists = [] { return true; };
    hooks.print_window_show = [this](std::string_view line) {
      std::string l(line);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      lines.push_back(l);
    };
    ui::set_front_end_message_hooks(hooks);
  }
  ~PrintWindow() { ui::set_front_end_message_hooks({}); }
  std::vector<std::string> lines;
};

// Runs `work` with standard output captured; returns what it wrote and the
// code of the stop it ended with (-1 when it returned).
template <class F>
std::string capture_stop(F&& work, int& code) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  code = -1;
  try {
    work();
  } catch (const platform::sys::StopRequested& s) {
    code = s.code;
  }
  platform::fortio::flush_unit(6);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

}  // namespace print_test
