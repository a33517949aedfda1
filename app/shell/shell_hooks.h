#pragma once
// What the shell calls in libraries that are not part of the program yet:
// the drawing library's start and end (device lists, DWINIT, the graph
// windows, DWEXIT), the model-size record of the displays (KDMSIZ), and the
// run engine's saved state (KDRESV "PUT" at exit, KDRUNR "GET" of the last
// run and KDGENV "NON" at an old start). Each library installs its entry
// when it lands; an entry not installed does nothing.

#include <functional>

namespace app {

struct ShellHooks {
  std::function<void()> drawing_start;
  std::function<void()> drawing_exit;
  std::function<void()> model_size;        // KDMSIZ, when a model directory exists
  std::function<void()> restore_last_run;  // KDRUNR "GET" of the setting "RUN NAME"
  std::function<void()> reload_environment;  // KDGENV "NON", when FWD rows exist
  std::function<void()> save_run_state;    // KDRESV "PUT" of the current run
};

ShellHooks& shellHooks();

// Runs HOOK when installed.
inline void run_hook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace app
