#pragma once
// A program run with a pseudo-terminal as its standard input and output,
// for the process tests of what a user types at the prompt.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/process_session.h"

namespace terminal_session {

struct Result {
  int code = -1;  // exit code; -1 when the program did not exit normally
  std::string out;
};

// Runs ARGV (the program first) in DIR at a pseudo-terminal; TYPED is
// typed at once, the terminal keeping the lines until the program reads
// them. Everything the terminal shows is collected until the program ends;
// it is killed, and the test fails, after SECONDS.
inline Result run(const std::filesystem::path& dir, const std::vector<std::string>& argv, const std::string& typed,
                  int seconds = 60) {
  int master = -1;
  const pid_t pid = process_session::start_at_terminal(dir, argv, master);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed";
    return {};
  }
  if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) ADD_FAILURE() << "typing";
  Result r;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buf[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    if (left <= 0 || poll(&p, 1, left) <= 0) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "the program at the terminal did not end:\n" << r.out;
      break;
    }
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;  // the program ended: the terminal is hung up
    r.out.append(buf, static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace terminal_session
