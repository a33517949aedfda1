#!/usr/bin/env bash
# Windows mode ended by SIGTERM, SIGINT and SIGHUP, each sent once in each
# state a session waits in: the main window idle, a dialog, the file
# chooser, the Print window, a message box (on a screen: headless a box is
# answered at once) and a running command. Each ends the session at once
# with 128 + the signal's number, the last completed command saved: the
# database closed in good order (no rollback journal left), the journal
# closed, a command completed before the signal kept, the one under way not.
# FACE is "headless" (an event script that ends in "wait") or "xvfb" (the
# same on a real X server, and the idle main window of a session without a
# script). ROUNDS repeats the whole table (a loop under load).
# Usage: windows_signal_end_test.sh KELDAR EXAMPLE_KVN EXAMPLES WORKDIR FACE [ROUNDS]; exit 77 = skipped.
set -uo pipefail
keldar=$1 kvn=$2 examples=$3 work=$4 face=$5 rounds=${6:-1}
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
. "$(dirname "$0")/progress_wait.sh"
rm -rf "$work" && mkdir -p "$work/template"
xpid= kpid=
fail() { echo "$*"; [ -n "${dir:-}" ] && { echo "-- keldar output"; cat "$dir/out.txt" "$dir/err.txt" 2>/dev/null; }; exit 1; }
if [ "$face" = xvfb ]; then
  xvfb_test_begin
  xvfb_own_display "$work" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
  wait_until xdotool getmouselocation >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
else
  unset DISPLAY
  trap xvfb_cleanup EXIT
fi
main='KELDAR  1.0-01'
sn="CREATE SN-CURVE C9 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST"
run="RUN FATIGUE-CHECK R10 'kept' ELEMENT-FATIGUE-CHECK YES NO NO"

# The example's model up to its first run, with check points at every element.
cp "$kvn" "$work/template/EXAMPLE.KVN"
{
  awk '/^RUN FATIGUE-CHECK/ { exit } !/^%/' "$examples/example.jnl"
  echo 'SELECT VOLUME INCLUDE -10000 10000 -10000 10000 -10000 10000'
  echo 'CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP'
  echo 'FILE EXIT'
} >"$work/template/setup.jnl"
(cd "$work/template" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=NEW \
   /COMMAND-FILE=setup.jnl </dev/null >setup.txt 2>&1) || fail "the model could not be set up: $(tail "$work/template/setup.txt")"
rm -f "$work/template/M.JNL"

# STATE: the script's lines that bring the session there. Every script
# first completes a command that changes the database (C9), and ends with a
# dump of the windows (the sign for the test that the state is reached)
# and "wait".
script_of() {
  echo 'click #979'
  echo "type #992 \"$sn\\n\""
  case $1 in
    idle) ;;
    dialog) echo 'menu "File>Open..."' ;;
    chooser) echo 'answer file dialog'; echo 'click #981' ;;
    print) echo 'type #992 "PRINT SN-CURVE C9\n"' ;;
    box)
      # A probability out of range typed; its error box opened from outside,
      # on the screen, once the script has handed over.
      echo 'menu "Assign>Wave Direction Probability..."'
      echo 'select label:"Wave direction [deg]" "0.0"'
      echo 'click label:"Probability"; key Home; key Shift+End; key Delete'
      echo 'type label:"Probability" "1.5"'
      ;;
    running) echo "type #992 \"$run\\n\"" ;;
  esac
  echo "dump \"$dir/ready.txt\""
  echo 'wait 120'
}

# The window or text that shows the state reached, in the dump.
shown_in_dump() {
  case $1 in
    idle) grep -q "^class \"LuMainWinClass\" \"$main\" .* visible" "$dir/ready.txt" ;;
    dialog) grep -q '^dialog "Open Results Interface File" .* visible' "$dir/ready.txt" ;;
    chooser) grep -q '^dialog "Command Input File" .* visible' "$dir/ready.txt" ;;
    print) grep -q "^class \"TextWClass\" \"$main    Print\" .* visible" "$dir/ready.txt" ;;
  esac
}

# Starts keldar in DIR with the event script SCRIPT (none when empty), its
# output line by line (the test sees a command's progress); kpid its process.
start() {
  local script=$1
  shift
  # stdbuf preloads its library: a sanitizer build is told to take it after
  # its own runtime.
  (cd "$dir" && export TMPDIR="$dir/tmp" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" &&
     if [ -n "$script" ]; then export KELDAR_EVENT_SCRIPT=$script; else
     unset KELDAR_EVENT_SCRIPT; fi && exec stdbuf -oL "$keldar" "$@" </dev/null >"$dir/out.txt" 2>"$dir/err.txt") &
  kpid=$!
}

# wait_until, ending early when the session has ended.
while_alive() {
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$kpid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until STATE is reached in the session of kpid.
reached() {
  local state=$1
  case $state in
    running)
      while_alive grep -q "Performing fatigue check" "$dir/out.txt" || fail "$case: the run did not start" ;;
    box)
      # Return in the dialog (the keys go to the window under the pointer):
      # OK, and the range error's box on the screen.
      while_alive [ -s "$dir/ready.txt" ] || fail "$case: the script did not reach its wait"
      local w=
      wait_until eval 'w=$(xdotool search --onlyvisible --classname "^#32770\$" 2>/dev/null | head -1); [ -n "$w" ]' ||
        fail "$case: no dialog on the screen"
      eval "$(xdotool getwindowgeometry --shell "$w")"
      xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
      xdotool key Return
      wait_until eval '[ "$(xdotool search --onlyvisible --classname "^#32770\$" 2>/dev/null | wc -l)" -ge 2 ]' ||
        fail "$case: no message box on the screen"
      ;;
    idle-noscript)
      wait_until eval 'xdotool search --onlyvisible --name "^$main\$" >/dev/null 2>&1' || fail "$case: no main window"
      while_alive grep -qsxF "$sn" "$dir/M.JNL" || fail "$case: the command file was not read" ;;
    *)
      while_alive [ -s "$dir/ready.txt" ] || fail "$case: the script did not reach its wait"
      wait_until shown_in_dump "$state" || fail "$case: the state is not shown: $(cat "$dir/ready.txt")" ;;
  esac
}

# Ends the session of kpid by SIG and checks the end and the database.
ended_by() {
  local sig=$1 code=$2 ran=$3
  kill "-$sig" "$kpid"
  local t0 ms
  t0=$(date +%s%N)
  for _ in $(seq 300); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.01; done
  if kill -0 "$kpid" 2>/dev/null; then
    # where it waits, for the report
    command -v gdb >/dev/null && gdb -p "$kpid" -batch -ex 'thread apply all bt' 2>/dev/null | grep '^#'
    fail "$case: still running 3 s after SIG$sig"
  fi
  ms=$((($(date +%s%N) - t0) / 1000000))
  wait "$kpid"
  local rc=$?
  kpid=
  [ "$rc" -eq "$code" ] || fail "$case: ended with $rc, not $code ($ms ms)"
  grep -q "SIG$sig received: the session ends" "$dir/out.txt" || fail "$case: the end was not said"
  [ -e "$dir/M.mod.dsjournal" ] && fail "$case: the database was not closed (its rollback journal is left)"
  grep -q '^%% Closed' "$dir/M.JNL" || fail "$case: the journal was not closed"
  [ -z "$(ls -A "$dir/tmp")" ] || fail "$case: scratch files left: $(ls "$dir/tmp")"
  printf 'PRINT SN-CURVE C9\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n' >"$dir/check.jnl"
  (cd "$dir" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=OLD /COMMAND-FILE=check.jnl \
     </dev/null >check.txt 2>&1) || fail "$case: the database cannot be read: $(tail "$dir/check.txt")"
  grep -q "C9" "$dir/check.txt" || fail "$case: the completed command was not kept"
  grep -q "NOT BEEN CLOSED" "$dir/check.txt" && fail "$case: the database was not closed"
  # A run under way is not kept, unless it completed before the signal came.
  if [ "$ran" = yes ] && ! grep -q "Run R10 completed" "$dir/out.txt"; then
    grep -q "R10" "$dir/check.txt" && fail "$case: the interrupted run was kept"
  fi
  echo "$case: $rc in $ms ms"
}

states=(idle dialog chooser print running)
[ "$face" = xvfb ] && states=(idle-noscript "${states[@]}" box)
for round in $(seq "$rounds"); do
  for state in "${states[@]}"; do
    for sc in TERM:143 INT:130 HUP:129; do
      sig=${sc%%:*} code=${sc#*:}
      case="$face $state SIG$sig round $round"
      dir="$work/$round-$state-$sig"
      copy_model "$work/template" "$dir" && mkdir -p "$dir/tmp" || fail "$case: the model cannot be copied"
      if [ "$state" = idle-noscript ]; then
        # The completed command from a command file; the session then the user's.
        echo "$sn" >"$dir/sn.jnl"
        start "" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M /STATUS=OLD /COMMAND-FILE=sn.jnl
      else
        script_of "$state" >"$dir/script.txt"
        start "$dir/script.txt" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M /STATUS=OLD
      fi
      reached "$state"
      ended_by "$sig" "$code" "$([ "$state" = running ] && echo yes || echo no)"
      rm -rf "$dir"  # a case that passed leaves nothing (a failed one is kept to be looked at)
    done
  done
done
echo "each signal ended each state at once with its exit code and the last completed command saved"
