#!/usr/bin/env bash
# keldar in Windows mode on a real X server (Xvfb, its own display number):
# the main window takes the keyboard as it appears, so that FILE EXIT typed
# into the command window with the pointer away from every window of the
# program still ends it with exit code 0.
# Usage: windows_xvfb_focus_test.sh KELDAR WORKDIR; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 work=$2
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
xvfb_keldar_start "$work" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# the command window's toggle and its input field, then the pointer far
# from the program's windows
xdotool mousemove $((X + 51)) $((Y + 60)) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool mousemove 1270 1010
sleep 0.2
xdotool type --delay 20 'FILE EXIT'
xdotool key Return
xvfb_keldar_end || fail "the keys typed with the pointer elsewhere did not reach the main window"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
echo "the main window has the keyboard from its start"
