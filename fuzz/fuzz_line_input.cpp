// Line mode: the input is a session's standard input, read line by line
// at the prompt against the line-mode fixture menu (a pull-down of
// commands, a dialog with one item of each value type). Every session
// ends through the stop handler, at the end of the input (code 0) or at
// the first refused input (code 2); any other end, a crash, an overrun or
// a hang is a fault.
//
// The menu tree is built once: the items' values are process state keyed
// by item, so a tree cannot be dropped and rebuilt between inputs. Each
// input runs as a fresh session from the top command level instead (no
// continuation, queued token, open command file, error count or pending
// journal command left over); only the values the items hold carry over,
// as they would from one command to the next in one program run.
//
// Command files that the input may read with "@" lie in a scratch working
// directory: one with commands, one that reads itself, two that read each
// other. The session's journal is written there too, so "@session" reads
// the journal being written. Each input runs with that directory as the
// working directory; the fuzzer's own one is restored after it, and its
// crash reports are written to that one.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/line/linemode.h"
#include "fuzz/line_fixture_menu.h"
#include "platform/sys/env.h"
#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/journal/journal.h"
#include "ui/menu/protocol.h"
#include "ui/menulang/menuread.h"

namespace {

ui::LuMenuItem* g_bar = nullptr;
std::string g_dir;
std::string g_start_dir;

void write(const std::string& path, std::string_view text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// The fixture's callbacks read the values the accept exchanges and succeed.
void callback(std::optional<std::string>&, int32_t& status) {
  ui::LuBufEnsure();
  for (const char* key : {"Count", "Verbose", "Mode", "Notes", "Title"})
    if (ui::BfFindEntry(key)) (void)ui::LuBufKeyType(key);
  ui::LuBufStatus();
  status = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Prompts and messages are not needed. Messages of the error class go
  // to the C stream stderr: it is pointed at the null device, while the
  // sanitizers' and the fuzzer's reports keep the real standard error.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  std::FILE* null_err = std::fopen("/dev/null", "w");
  if (!null_err) std::abort();
  stderr = null_err;
  char tmpl[] = "/tmp/fuzz_line_XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  g_dir = tmpl;
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) std::abort();
  g_start_dir = cwd;
  std::free(cwd);
  // A crash inside an input happens in the scratch directory: its
  // report goes to the start directory unless a prefix was given.
  bool prefix = false;
  for (int i = 1; i < *argc; ++i)
    prefix = prefix || std::string_view((*argv)[i]).starts_with("-artifact_prefix=");
  if (!prefix) {
    static std::string flag = "-artifact_prefix=" + g_start_dir + "/";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
  }
  if (chdir(g_dir.c_str()) != 0) std::abort();
  write("cmds.jnl", "run print\nrun settings\n7\non\nslow\n( 'a b' c )\nTITLE\n");
  write("self.jnl", "run print\n@self\n");
  write("ping.jnl", "@pong\n");
  write("pong.jnl", "run go\n@ping\n");
  // Operating-system commands are never run: input is not typed at a
  // terminal, and nothing allows them otherwise.
  unsetenv("KELDAR_SHELL_COMMANDS");
  frontend::LuTtySetInteractive(false);

  ui::set_interface_mode(ui::InterfaceMode::Line);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &callback);
  ui::LuCbkInstall("RecUpd", ui::kCbkInterface, &callback);
  frontend::install_front_ends();
  const fuzz_support::FixtureMenu menu = fuzz_support::read_line_fixture_menu(KELDAR_LINE_FIXTURE);
  g_bar = menu.bar;
  if (chdir(g_start_dir.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (chdir(g_dir.c_str()) != 0) std::abort();
  frontend::reset_line_session(g_bar);
  if (ui::LuJnlReopen(g_dir + "/session.jnl", 1) != 1) std::abort();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::streambuf* const old = std::cin.rdbuf(in.rdbuf());
  std::cin.clear();
  try {
    frontend::LuTtyPromptLoop(frontend::LuTtyPromptText());
  } catch (const platform::sys::StopRequested& s) {
    if (s.code != 0 && s.code != frontend::kExitInputError) std::abort();
  }
  std::cin.rdbuf(old);
  std::cin.clear();
  // The session ended: the journal is closed, no command file is open.
  if (ui::LuJnlIsOpen()) std::abort();
  if (chdir(g_start_dir.c_str()) != 0) std::abort();
  return 0;
}
