#!/usr/bin/env bash
# keldar in Windows mode on an X server that resets (here: ends) as soon as
# its last client leaves, as a server without -noreset does right after the
# previous session ended: the start must not lose the server between the
# check that it answers and the session's own connection. A command file
# with FORCED-EXIT runs and the program ends with 0.
# Usage: windows_xvfb_reset_test.sh KELDAR WORKDIR; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
keldar=$1 work=$2
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -terminate 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
wait_until test -s "$work/display" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
printf 'PRINT ?\n..\n' >"$work/start.jnl"
rc=0
(cd "$work" && unset KELDAR_EVENT_SCRIPT && timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=R /STATUS=NEW \
   /COMMAND-FILE=start.jnl /FORCED-EXIT=on </dev/null >out.txt 2>err.txt) || rc=$?
grep -q "STARTUP ERROR" "$work/err.txt" "$work/out.txt" && fail "the start lost the X server"
[ "$rc" -eq 0 ] || fail "keldar ended with $rc"
grep -q "Closing input file: start.jnl" "$work/out.txt" || fail "the command file did not run"
echo "the start kept its connection to a server that ends with its last client"
