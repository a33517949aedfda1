#pragma once
// The end-to-end tests' rule for outside tools (viewers, checkers): under CI
// (KELDAR_CI set) a missing tool fails the test; elsewhere the test is
// skipped with the reason.

#include <cstdlib>
#include <string>

namespace keldar_tests {

inline bool have_tool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace keldar_tests

#define REQUIRE_TOOL(tool)                                                                \
  if (!keldar_tests::have_tool(tool)) {                                                   \
    if (std::getenv("KELDAR_CI") != nullptr) FAIL() << tool << " is not installed";       \
    GTEST_SKIP() << tool << " is not installed";                                          \
  }
