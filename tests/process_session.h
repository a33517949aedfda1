#pragma once
// Shared steps of the process tests that run keldar: files read and written
// whole, and the program started with a pseudo-terminal as its standard
// input and output.

#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace process_session {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void spit(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

inline bool has(const std::string& text, const std::string& want) { return text.find(want) != std::string::npos; }

// Starts ARGS (the program first) in DIR with a new pseudo-terminal as its
// controlling terminal; gives its process id (-1 when it cannot start) and
// the terminal's master side.
inline pid_t start_at_terminal(const std::filesystem::path& dir, const std::vector<std::string>& args, int& master) {
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace process_session
