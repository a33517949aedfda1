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
