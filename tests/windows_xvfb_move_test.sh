#!/usr/bin/env bash
# keldar in Windows mode on a real X server (Xvfb, its own display number),
# its main window moved by xdotool: the File menu then opens below the menu
# bar at the new place, and the command window at the new place takes a
# click and the typed FILE EXIT, which ends the program with exit code 0.
# Usage: windows_xvfb_move_test.sh KELDAR WORKDIR; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 work=$2
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
xvfb_keldar_start "$work" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
xdotool windowmove "$wid" 400 300
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$X" -eq 400 ] && [ "$Y" -eq 300 ] && break
  sleep 0.1
done
[ "$X" -eq 400 ] && [ "$Y" -eq 300 ] || fail "the main window did not move (at $X,$Y)"
mx=$X my=$Y
# The File title at the left of the menu bar, below the caption.
xdotool mousemove $((mx + 15)) $((my + 29)) click 1
popup=
for _ in $(seq 100); do popup=$(xdotool search --onlyvisible --classname '^#32768$' 2>/dev/null | head -1); [ -n "$popup" ] && break; sleep 0.1; done
[ -n "$popup" ] || fail "the File menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
[ "$X" -ge "$mx" ] && [ "$X" -le $((mx + 40)) ] && [ "$Y" -ge $((my + 20)) ] && [ "$Y" -le $((my + 60)) ] ||
  fail "the File menu opened at $X,$Y, not below the menu bar of the window at $mx,$my"
# A click on the title again closes the menu.
xdotool mousemove $((mx + 15)) $((my + 29)) click 1
for _ in $(seq 100); do xdotool search --onlyvisible --classname '^#32768$' >/dev/null 2>&1 || break; sleep 0.1; done
# The command window's toggle, then its input field at the window's bottom.
xdotool mousemove $((mx + 51)) $((my + 60)) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 20 'FILE EXIT'
xdotool key Return
xvfb_keldar_end || fail "the typed FILE EXIT did not reach the moved window"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
grep -qx 'FILE EXIT' "$work/X.JNL" || fail "the journal lacks FILE EXIT"
echo "the moved main window opens its menus in place and takes clicks and keys"
