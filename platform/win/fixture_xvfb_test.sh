#!/usr/bin/env bash
# The fixture program on a real X server (Xvfb): its dialog appears as an X
# window, xdotool clicks a check box and types into a field, the callback
# sees them, and the X window's pixels (xwd) equal the program's screenshot.
# Each step waits for what the program reports (or for the X window it
# shows) before the next, so a loaded machine only makes it slower; the X
# server is the test's own (its own display number) and ends with it.
# Usage: fixture_xvfb_test.sh FIXTURE WORKDIR SOURCEDIR; exit 77 = skipped.
set -uo pipefail
fixture=$1 work=$2 src=$3
. "$(dirname "$0")/xvfb_session.sh"
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
xpid= fpid=
cleanup() {
  [ -n "$fpid" ] && kill "$fpid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
}
trap cleanup EXIT
fail() { echo "$*"; echo "-- fixture output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
# said LINE: the fixture has written LINE (the whole line)
said() { grep -qxF -- "$1" "$work/out.txt" 2>/dev/null; }
# said_start TEXT: the fixture has written a line that starts with TEXT
said_start() { grep -q "^$1" "$work/out.txt" 2>/dev/null; }
# shown NAME: the id of the shown X window named NAME, once there is one
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep .; }
# popup: an open menu (a shown X window of the menu class)
popup() { xdotool search --onlyvisible --classname '^#32768$' >/dev/null 2>&1; }
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
xvfb_start "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
touch "$work/run.jnl"
(cd "$work" && exec "$fixture" --snap "$work/snap.png" >"$work/out.txt" 2>"$work/err.txt") &
fpid=$!
wait_until said_start 'control 1 at' || fail "the fixture did not start on $DISPLAY"
read -r _ _ _ nx ny nw nh < <(grep '^control 101 at' "$work/out.txt")
read -r _ _ _ vx vy vw vh < <(grep '^control 107 at' "$work/out.txt")
read -r _ _ _ ox oy ow oh < <(grep '^control 1 at' "$work/out.txt")
read -r _ _ _ mx my mw mh < <(grep '^menu 1 at' "$work/out.txt")
read -r _ _ _ fx fy fw fh < <(grep '^menu 0 at' "$work/out.txt")
wait_until shown Fixture >/dev/null || fail "no X window named Fixture is shown"
wid=$(shown Fixture)
click_at $((nx + nw / 2)) $((ny + nh / 2))
wait_until said 'name focus' || fail "the click did not give the name field the focus"
xdotool type --delay 30 "Deck"
wait_until said 'name Deck' || fail "the typing did not reach the name field"
click_at $((vx + 6)) $((vy + vh / 2))
wait_until said 'verbose 1' || fail "no click notice of the check box"
click_at $((ox + ow / 2)) $((oy + oh / 2))
wait_until said_start snapped || fail "OK was not taken"
said 'ok name=Deck verbose=1 kind=Plain' || fail "the callback did not see the typing and the click"
# the Options menu of the main window, then its first entry
click_at $((mx + mw / 2)) $((my + mh / 2))
wait_until popup || fail "the Options menu did not open"
click_at $((mx + 30)) $((my + mh + 10))
wait_until said 'menu verbose on' || fail "the menu entry was not chosen with the mouse"
# the press in the main window made it the active window: it has the X
# keyboard focus; a press on the dialog's caption makes the dialog active
# again, with the keyboard focus back on its OK button, as at the screenshot
main_wid=$(shown 'Window system fixture') || fail "no X window of the main window is shown"
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_until focus_on "$main_wid" || fail "a press in the main window did not give it the keyboard focus"
eval "$(xdotool getwindowgeometry --shell "$wid")"
click_at $((X + WIDTH / 2)) $((Y + 8))
wait_until focus_on "$wid" || fail "a press on the dialog's caption did not give it the keyboard focus"
# the X window's pixels equal the screenshot (tried until the window is drawn)
same_as_snap() {
  xwd -id "$wid" -silent -out "$work/$1" 2>/dev/null &&
    python3 "$src/png_tools.py" same "$work/snap.png" "$work/$1" >"$work/same.txt" 2>&1
}
wait_until same_as_snap snap.xwd || fail "the X window differs from the screenshot: $(cat "$work/same.txt")"
cat "$work/same.txt"
# covered and shown again, the window is drawn again from its image
xdotool windowunmap --sync "$wid" && xdotool windowmap --sync "$wid"
wait_until same_as_snap again.xwd || fail "the window was not drawn again when shown: $(cat "$work/same.txt")"
# the keys reach the control that had the dialog's focus: space presses OK
oks() { grep -c '^ok name=' "$work/out.txt" 2>/dev/null; }
xdotool key space
wait_until test "$(oks)" -ge 2 || fail "a key after the dialog was made active did not reach its OK button"
# File>Message: on screen the box is a modal window of its own, answered with
# Return (the keys go to the window under the pointer)
click_at $((fx + fw / 2)) $((fy + fh / 2))
wait_until popup || fail "the File menu did not open"
click_at $((fx + 30)) $((fy + fh + 1 + 18 + 9))
wait_until shown Information >/dev/null || fail "no message box window appeared"
eval "$(xdotool getwindowgeometry --shell "$(shown Information)")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 8))
xdotool key Return
wait_until said_start 'box answer=' || fail "the box was not answered"
said 'box answer=1' || fail "the box was not answered OK on screen"
# File>Choose file: the chooser lists the folder; a name typed and Return choose it
click_at $((fx + fw / 2)) $((fy + fh / 2))
wait_until popup || fail "the File menu did not open"
click_at $((fx + 30)) $((fy + fh + 1 + 2 * 18 + 9))
wait_until shown 'Command Input File' >/dev/null || fail "no chooser window appeared"
eval "$(xdotool getwindowgeometry --shell "$(shown 'Command Input File')")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 8))
xdotool type --delay 30 "run.jnl"
xdotool key Return
wait_until said_start 'file ' || fail "the chooser gave no file"
said "file $work/run.jnl" || fail "the chooser did not give the typed file"
echo "fixture driven by xdotool under Xvfb as expected"
