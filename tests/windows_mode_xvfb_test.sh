#!/usr/bin/env bash
# keldar in Windows mode on a real X server (Xvfb): the main window appears,
# xdotool opens the command window with the toolbar's toggle, types commands
# into the command input field and ends with FILE EXIT; the commands ran
# (the journal, and their output in the message log copy) and the program ended with exit code 0.
# Usage: windows_mode_xvfb_test.sh KELDAR WORKDIR; exit 77 = skipped.
set -uo pipefail
keldar=$1 work=$2
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
xpid= kpid=
cleanup() {
  [ -n "$kpid" ] && kill "$kpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
fail() { echo "$*"; echo "-- keldar output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
xvfb_start 40 69 "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset KELDAR_EVENT_SCRIPT
(cd "$work" && exec "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW </dev/null >"$work/out.txt" 2>"$work/err.txt") &
kpid=$!
wid=
for _ in $(seq 100); do wid=$(xdotool search --onlyvisible --name '^KELDAR  1.0-01$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || fail "no main window appeared on $DISPLAY"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# the toggle is the toolbar's second picture; the input field lies below
# the output area once the command window is shown
# the toggle button, below the 19-pixel menu bar
xdotool mousemove $((X + 51)) $((Y + 60)) click 1
sleep 0.5
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 20 '$ speed = 2 $'
xdotool key Return
xdotool type --delay 20 '$ ? speed $'
xdotool key Return
for _ in $(seq 100); do grep -qxF '% $ ? speed $' "$work/X.JNL" 2>/dev/null && break; sleep 0.1; done
grep -qxF '% $ ? speed $' "$work/X.JNL" || fail "the typed commands did not run"
xdotool type --delay 20 'FILE EXIT'
xdotool key Return
for _ in $(seq 100); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kpid" 2>/dev/null && fail "FILE EXIT did not end the program"
wait "$kpid"
rc=$?
kpid=
[ "$rc" -eq 0 ] || fail "keldar ended with $rc"
grep -qxF '% $ speed = 2 $' "$work/X.JNL" || fail "the journal lacks the typed command"
grep -q 'speed = 2 is a variable' "$work/out.txt" || fail "no output of the typed question"
grep -qx 'FILE EXIT' "$work/X.JNL" || fail "the journal lacks FILE EXIT"
echo "keldar driven by xdotool under Xvfb as expected"
