#include "platform/sys/signals.h"

#include <signal.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <csignal>
#include <initializer_list>
#include <cstdlib>

namespace platform::sys {

namespace {

volatile sig_atomic_t g_end = 0;
volatile sig_atomic_t g_interrupt = 0;
volatile sig_atomic_t g_interrupt_ends = 0;
EndSignalAction g_action = nullptr;
bool g_installed = false;

std::uint64_t clock_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000000u;
}

void record(int sig) {
  if (sig == SIGINT && !g_interrupt_ends) {
    g_interrupt = 1;
    return;
  }
  // A second end signal while the first waits for a safe point: the user
  // insists, and the files are safe as they are (the model database's
  // rollback journal returns it to its last save at the next opening).
  if (g_end != 0) _exit(128 + sig);
  g_end = sig;
}

extern "C" void on_signal(int sig) { record(sig); }

}  // namespace

void install_session_signals(bool interrupt_ends) {
  g_interrupt_ends = interrupt_ends ? 1 : 0;
  if (g_installed) return;
  g_installed = true;
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a waiting read returns with EINTR
  // A write past a file-size limit (ulimit -f) fails with EFBIG and is
  // reported as any failed write, instead of ending the program unsaved and
  // without a word.
  ::signal(SIGXFSZ, SIG_IGN);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored by whoever started the program stays ignored (nohup).
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

int end_signal() { return g_end; }

bool interrupt_pending() { return g_interrupt != 0; }

bool take_interrupt() {
  const bool was = g_interrupt != 0;
  g_interrupt = 0;
  return was;
}

Wait wait_for_input_within(int fd, int timeout_ms) {
  sigset_t session, before;
  sigemptyset(&session);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&session, sig);
  if (::sigprocmask(SIG_BLOCK, &session, &before) != 0) return Wait::kInput;
  Wait result = Wait::kInput;
  const bool bounded = timeout_ms >= 0;
  const std::uint64_t until = bounded ? clock_ms() + static_cast<std::uint64_t>(timeout_ms) : 0;
  for (;;) {
    if (g_end != 0 || g_interrupt != 0) {
      result = Wait::kSignal;
      break;
    }
    timespec left{};
    if (bounded) {
      const std::uint64_t now = clock_ms();
      if (now >= until) {
        result = Wait::kTimeout;
        break;
      }
      left.tv_sec = static_cast<time_t>((until - now) / 1000);
      left.tv_nsec = static_cast<long>((until - now) % 1000) * 1000000L;
    }
    pollfd ready{fd, POLLIN, 0};
    // The signals are let through only while ppoll waits.
    const int n = ::ppoll(&ready, fd >= 0 ? 1 : 0, bounded ? &left : nullptr, &before);
    if (n > 0) break;
    if (n == 0) continue;                   // the time is checked above
    if (errno == EINTR) continue;           // the flags say which
    break;                                  // a descriptor that cannot be waited on: the read tells
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  return result;
}

bool wait_for_input(int fd) { return wait_for_input_within(fd, -1) == Wait::kInput; }

void set_end_signal_action(EndSignalAction action) { g_action = action; }

void poll_end_signal() {
  const int sig = g_end;
  if (sig == 0) return;
  if (g_action != nullptr) g_action(sig);
  _exit(128 + sig);
}

void end_session_by_signal(int signal) {
  g_end = signal;
  poll_end_signal();
  _exit(128 + signal);
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal";
  }
}

void raise_recorded(int signal) { record(signal); }

}  // namespace platform::sys
