#pragma once
// The signals that end or interrupt an interactive session: SIGINT (Ctrl-C),
// SIGTERM and SIGHUP (a closed terminal). The handlers only record the
// signal; the program acts on it at its safe points (waiting for input,
// between commands, in the loops of long commands), where no file is half
// written. The handlers do not restart system calls, so that a read waiting
// for typed input returns and the signal is seen at once.

namespace platform::sys {

// Installs the handlers (once), and ignores SIGXFSZ, so that a write past
// a file-size limit is a failed write (EFBIG). With `interrupt_ends` set,
// SIGINT ends the session as SIGTERM does (input that is not a terminal:
// nobody is there to be given the prompt back).
void install_session_signals(bool interrupt_ends);

// The signal that asks the session to end (SIGTERM, SIGHUP, or SIGINT when
// it ends the session), 0 when none arrived.
int end_signal();

// Whether a SIGINT that interrupts the current command arrived and was not
// yet taken; take_interrupt also clears it.
bool interrupt_pending();
bool take_interrupt();

// Waits until FD has input to read or one of the session's signals
// arrives: true for input (or a descriptor that cannot be waited on), false
// for a signal, whose flag is then set. The check of the flags and the wait
// are one step, so a signal that arrives just before the wait is not left
// to wait for the next input.
bool wait_for_input(int fd);

// The same wait for at most TIMEOUT_MS milliseconds (a negative time: no
// bound); FD may be -1, when only a signal or the time ends the wait (a
// face without input of its own waits so for a signal).
enum class Wait { kInput, kSignal, kTimeout };
Wait wait_for_input_within(int fd, int timeout_ms);

// What the program does at a safe point when an end signal has arrived;
// it must not return (it winds up and exits). Without one, the process exits
// with 128 + the signal's number.
using EndSignalAction = void (*)(int signal);
void set_end_signal_action(EndSignalAction action);

// A safe point: runs the end action when an end signal has arrived.
void poll_end_signal();

// Ends the session at a safe point as the end signal SIGNAL would: the end
// action, or an exit with 128 + the signal's number. For a SIGINT that the
// program takes as a request to end (the second Ctrl-C at the prompt).
[[noreturn]] void end_session_by_signal(int signal);

// The name of a signal ("SIGTERM").
const char* signal_name(int signal);

// Tests: records `signal` as if it had been delivered.
void raise_recorded(int signal);

}  // namespace platform::sys
