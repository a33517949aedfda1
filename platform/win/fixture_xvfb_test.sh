#!/usr/bin/env bash
# The fixture program on a real X server (Xvfb): its dialog appears as an X
# window, xdotool clicks a check box and types into a field, the callback
# sees them, and the X window's pixels (xwd) equal the program's screenshot.
# Usage: fixture_xvfb_test.sh FIXTURE WORKDIR SOURCEDIR; exit 77 = skipped.
set -uo pipefail
fixture=$1 work=$2 src=$3
. "$(dirname "$0")/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
xpid= fpid=
cleanup() {
  [ -n "$fpid" ] && kill "$fpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
# waits until a shown X window of our class NAME exists
wait_class() {
  for _ in $(seq 100); do xdotool search --onlyvisible --classname "^$1\$" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
fail() { echo "$*"; echo "-- fixture output"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }
xvfb_start 70 99 "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
touch "$work/run.jnl"
(cd "$work" && exec "$fixture" --snap "$work/snap.png" >"$work/out.txt" 2>"$work/err.txt") &
fpid=$!
for _ in $(seq 100); do grep -q '^control 1 at' "$work/out.txt" 2>/dev/null && break; sleep 0.1; done
grep -q '^control 1 at' "$work/out.txt" || fail "the fixture did not start on $DISPLAY"
read -r _ _ _ nx ny nw nh < <(grep '^control 101 at' "$work/out.txt")
read -r _ _ _ vx vy vw vh < <(grep '^control 107 at' "$work/out.txt")
read -r _ _ _ ox oy ow oh < <(grep '^control 1 at' "$work/out.txt")
read -r _ _ _ mx my mw mh < <(grep '^menu 1 at' "$work/out.txt")
read -r _ _ _ fx fy fw fh < <(grep '^menu 0 at' "$work/out.txt")
wid=
for _ in $(seq 50); do wid=$(xdotool search --name '^Fixture$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || fail "no X window named Fixture"
xdotool mousemove $((nx + nw / 2)) $((ny + nh / 2)) click 1
sleep 0.3
xdotool type --delay 30 "Deck"
sleep 0.2
xdotool mousemove $((vx + 6)) $((vy + vh / 2)) click 1
sleep 0.2
xdotool mousemove $((ox + ow / 2)) $((oy + oh / 2)) click 1
for _ in $(seq 150); do grep -q '^snapped' "$work/out.txt" && break; sleep 0.1; done
grep -qx 'ok name=Deck verbose=1 kind=Plain' "$work/out.txt" || fail "the callback did not see the typing and the click"
grep -qx 'verbose 1' "$work/out.txt" || fail "no click notice of the check box"
# the Options menu of the main window, then its first entry
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1
wait_class '#32768' || fail "the Options menu did not open"
xdotool mousemove $((mx + 30)) $((my + mh + 10)) click 1
for _ in $(seq 150); do grep -q '^menu verbose on' "$work/out.txt" && break; sleep 0.1; done
grep -qx 'menu verbose on' "$work/out.txt" || fail "the menu entry was not chosen with the mouse"
# the X window's pixels equal the screenshot (tried until the window is drawn)
same_as_snap() {
  for _ in $(seq 30); do
    xwd -id "$wid" -silent -out "$work/$1" 2>/dev/null &&
      python3 "$src/png_tools.py" same "$work/snap.png" "$work/$1" >"$work/same.txt" 2>&1 && return 0
    sleep 0.2
  done
  return 1
}
same_as_snap snap.xwd || fail "the X window differs from the screenshot: $(cat "$work/same.txt")"
cat "$work/same.txt"
# covered and shown again, the window is drawn again from its image
xdotool windowunmap --sync "$wid" && xdotool windowmap --sync "$wid"
same_as_snap again.xwd || fail "the window was not drawn again when shown: $(cat "$work/same.txt")"
# File>Message: on screen the box is a modal window of its own, answered with Return
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 1
wait_class '#32768' || fail "the File menu did not open"
xdotool mousemove $((fx + 30)) $((fy + fh + 1 + 18 + 9)) click 1
box=
for _ in $(seq 50); do box=$(xdotool search --onlyvisible --name '^Information$' 2>/dev/null | head -1); [ -n "$box" ] && break; sleep 0.1; done
[ -n "$box" ] || fail "no message box window appeared"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
sleep 0.2
xdotool key Return
for _ in $(seq 150); do grep -q '^box answer=' "$work/out.txt" && break; sleep 0.1; done
grep -qx 'box answer=1' "$work/out.txt" || fail "the box was not answered OK on screen"
# File>Choose file: the chooser lists the folder; a name typed and Return choose it
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 1
wait_class '#32768' || fail "the File menu did not open"
xdotool mousemove $((fx + 30)) $((fy + fh + 1 + 2 * 18 + 9)) click 1
chooser=
for _ in $(seq 50); do chooser=$(xdotool search --onlyvisible --name '^Command Input File$' 2>/dev/null | head -1); [ -n "$chooser" ] && break; sleep 0.1; done
[ -n "$chooser" ] || fail "no chooser window appeared"
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
sleep 0.2
xdotool type --delay 30 "run.jnl"
xdotool key Return
for _ in $(seq 150); do grep -q '^file ' "$work/out.txt" && break; sleep 0.1; done
grep -qx "file $work/run.jnl" "$work/out.txt" || fail "the chooser did not give the typed file"
echo "fixture driven by xdotool under Xvfb as expected"
