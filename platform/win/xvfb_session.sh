# Shell helpers of the tests that drive a program on a real X server (Xvfb),
# sourced by those scripts.

# xvfb_retry_once SCRIPT ARGS...: runs the scenario in a child; a failure
# (exit 1) is run once more, from a new X server, and both outcomes are
# shown: xdotool's clicks and keys race the program on a heavily loaded
# machine. Returns only inside the child.
xvfb_retry_once() {
  [ -n "${XVFB_ATTEMPT:-}" ] && return 0
  XVFB_ATTEMPT=1 bash "$@"
  local rc=$?
  [ "$rc" -ne 1 ] && exit "$rc"
  echo "-- first attempt failed; running the scenario again"
  XVFB_ATTEMPT=2 exec bash "$@"
}

# xvfb_start [FIRST LAST] LOG: starts Xvfb on a display number of its own
# (Xvfb takes the first free one itself and writes it to a descriptor once it
# accepts connections, so two tests started together never share a server;
# FIRST and LAST are accepted for older callers and not used), without the
# reset at its last client's end (a probe that disconnects leaves a server to
# connect to), exports DISPLAY, sets xpid, and returns once the server
# answers; returns 1 when it ends or does not answer within a minute.
# xvfb_stop ends it (the caller's cleanup calls it).
xvfb_start() {
  local log=${3:-$1} ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ready" >"$log" 2>&1 &
  xpid=$!
  local n=
  for _ in $(seq 600); do
    read -r n <"$ready" 2>/dev/null
    [ -n "$n" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  [ -n "$n" ] || return 1
  export DISPLAY=:$n
  for _ in $(seq 600); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# xvfb_stop: ends the server of xvfb_start and waits for it, so that its
# display number and lock file are free again.
xvfb_stop() {
  [ -n "${xpid:-}" ] || return 0
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=
}

# wait_until COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; returns 1 when it has not after a minute (a bound for a machine
# under load, never a delay that a passing run waits out).
wait_until() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  return 1
}

# xvfb_own_display DIR [WIDTHxHEIGHT]: starts Xvfb (1280x1024 unless given)
# on a display number that the server itself picks (-displayfd), exports
# DISPLAY and sets xpid; returns 1 when the server gives no number. DIR
# holds its log.
xvfb_own_display() {
  Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(head -1 "$1/display")"
}

# xvfb_cleanup: ends the program (kpid) and the server (xpid) that a test
# started; installed as the EXIT trap.
xvfb_cleanup() {
  [ -n "${kpid:-}" ] && kill "$kpid" 2>/dev/null
  [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
}

# xvfb_test_begin: what every test on its own server does first: skipped
# (exit 77) without Xvfb or xdotool, no program or server started yet, and
# xvfb_cleanup installed as the EXIT trap.
xvfb_test_begin() {
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  xpid= kpid=
  trap xvfb_cleanup EXIT
}

# xvfb_keldar_start DIR PROGRAM ARGS...: starts the program in DIR on the
# server (standard output and error to DIR/out.txt and DIR/err.txt), sets
# kpid, and waits for its main window, whose id it sets in wid; returns 1
# when none appears.
xvfb_keldar_start() {
  local dir=$1
  shift
  (cd "$dir" && unset KELDAR_EVENT_SCRIPT && exec "$@" </dev/null >out.txt 2>err.txt) &
  kpid=$!
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^KELDAR  1.0-01$' 2>/dev/null | head -1)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}

# xvfb_keldar_end: waits for the program (kpid) to end, its exit code then
# in krc; returns 1 when it is still running after ten seconds.
xvfb_keldar_end() {
  for _ in $(seq 100); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$kpid" 2>/dev/null && return 1
  wait "$kpid"
  krc=$?
  kpid=
  return 0
}
