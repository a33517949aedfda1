#pragma once
// The sessions of an engineer's trial on the bundled example: each case
// starts keldar on a new model database, either from the example's transfer
// alone or after the example's whole main job, then runs its commands from
// a command file or types them at a pseudo-terminal, and checks the exit
// code and, in their order, the lines the session must show, with the lines
// that must not follow them. A test file names its own suite of cases:
//   class MySuite : public trial_session::TrialSession {};
//   TEST_P(MySuite, SessionShowsWhatTheUserExpects) { check(GetParam()); }

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal_session.h"

namespace trial_session {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The example's command file up to and with the line that begins with
// LAST; the whole file but its FILE EXIT when LAST is empty.
inline std::string exampleUpTo(const std::string& last) {
  std::istringstream in(slurp(fs::path(KELDAR_EXAMPLES) / "example.jnl"));
  std::string text, line;
  while (std::getline(in, line)) {
    if (last.empty() && line == "FILE EXIT") break;
    text += line + "\n";
    if (!last.empty() && line.rfind(last, 0) == 0) return text;
  }
  return last.empty() ? text : std::string();
}

enum class Start { kTransfer, kMainJob };
enum class Input { kCommandFile, kTerminal };

struct TrialCase {
  const char* name;
  Start start;
  Input input;
  std::string commands;  // after the start; FILE EXIT follows
  int code;
  std::vector<std::string> shown;      // in this order
  std::vector<std::string> not_after;  // none of these after the last line shown
  std::vector<std::string> never;      // none of these anywhere
};

inline void PrintTo(const TrialCase& c, std::ostream* os) { *os << c.name; }

inline std::string caseName(const ::testing::TestParamInfo<TrialCase>& i) { return std::string(i.param.name); }

class TrialSession : public ::testing::TestWithParam<TrialCase> {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "engineertrial.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
  }

  terminal_session::Result session(const TrialCase& c) {
    const std::string start = exampleUpTo(c.start == Start::kTransfer ? "FILE TRANSFER" : "");
    EXPECT_FALSE(start.empty()) << "the example no longer transfers its model";
    std::vector<std::string> argv{KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=EXAMPLE", "/STATUS=NEW",
                                  "/COMMAND-FILE=trial.jnl"};
    if (c.input == Input::kTerminal) {
      std::ofstream(dir / "trial.jnl") << start;
      return terminal_session::run(dir, argv, c.commands + "FILE EXIT\n");
    }
    std::ofstream(dir / "trial.jnl") << start << c.commands << "FILE EXIT\n";
    std::string cmd = "cd '" + dir.string() + "' &&";
    for (const std::string& a : argv) cmd += " '" + a + "'";
    cmd += " < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / "out.txt")};
  }

  // Runs the case and checks what it showed.
  void check(const TrialCase& c) {
    const terminal_session::Result r = session(c);
    EXPECT_EQ(r.code, c.code) << r.out;
    std::size_t at = 0;
    for (const std::string& want : c.shown) {
      const std::size_t found = r.out.find(want, at);
      ASSERT_NE(found, std::string::npos) << "not shown (in this order): " << want << "\n" << r.out;
      at = found + want.size();
    }
    for (const std::string& bad : c.not_after)
      EXPECT_EQ(r.out.find(bad, at), std::string::npos) << "shown after the last line expected: " << bad << "\n"
                                                        << r.out.substr(at);
    for (const std::string& bad : c.never) EXPECT_EQ(r.out.find(bad), std::string::npos) << bad << "\n" << r.out;
  }
};

}  // namespace trial_session
