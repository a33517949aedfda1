#pragma once
// The platform layer (platform/), the bottom of the program: what it needs
// from the operating system, written for Linux. sys/ the operating-system
// services, fortio/ the numbered I/O units and the edit-descriptor engine,
// words/ word arrays reached by handle, win/ our own window system. It knows
// nothing of the program's subsystems and uses only the C++ library, the
// operating system, threads and (win/ alone) X11, cairo and pango. Every
// other folder may use it.
//
// Ending the program: one replaceable stop handler through which every fatal
// path goes, and the hooks that run before the process exits (flushing and
// closing the numbered units, for instance).
//
// This folder, sys/, uses nothing else of the program.

#include <functional>

namespace platform::sys {

// Runs at a stop before the process ends, most recently added first.
using StopHook = std::function<void()>;
void add_stop_hook(StopHook hook);

// A stop handler receives the exit code and must not return. The default
// runs the stop hooks, flushes the standard streams and exits with the code.
using StopHandler = std::function<void(int code)>;

// Installs a handler and returns the previous one. Tests install one that
// throws StopRequested and assert on the code.
StopHandler set_stop_handler(StopHandler handler);

// What the test handler throws.
struct StopRequested {
  int code;
};

// A ready-made test handler: throws StopRequested{code}.
// set_stop_handler(throw_stop_requested) in a test's set-up.
[[noreturn]] void throw_stop_requested(int code);

// Ends the program through the current handler with exit code `code`.
[[noreturn]] void stop(int code);

// Runs the stop hooks now (each once; later stops do not run them again).
// A hook that throws is passed over and the others still run.
void run_stop_hooks();

// Under the default handler a nested stop (a hook that stops again) ends the
// process at once with _exit and the new code; the remaining hooks do not run.
// set_stop_handler(nullptr) reinstalls the default handler; should a handler
// return, the default handler follows.

// Plain process exit: flushes the standard streams and exits with `code`,
// without the stop handler or the stop hooks.
[[noreturn]] void exit_process(int code);

}  // namespace platform::sys
