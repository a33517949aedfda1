#!/usr/bin/env bash
# keldar's dialogs on a real X server (Xvfb of the given size), driven by
# xdotool with real mouse and key events: Escape closes File > Open and the
# main window has the keyboard again (Alt+F opens its menu); a bad
# whole number in File > Transfer brings up an error box that is transient
# for (owned by) the dialog, captioned, centred on it, and closed by its OK
# (clicked) or Return;
# Escape then closes the dialog; every dialog lies on the screen. The
# windows are waited for in the X window tree, never for a fixed time.
# Usage: windows_xvfb_dialogs_test.sh KELDAR WORKDIR WIDTHxHEIGHT; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 work=$2 size=$3
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work/win"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/win/out.txt" "$work/win/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" "$size" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
xvfb_keldar_start "$work/win" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
screen_w=${size%x*} screen_h=${size#*x}
shown() {  # CAPTION: waits for the window to appear, its id in win
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$win" ] || fail "no window \"$1\""
}
absent() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
gone() { wait_until absent "$1" || fail "the window \"$1\" did not close"; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
on_screen() {  # ID NAME: the window lies on the screen
  geometry "$1"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ] ||
    fail "$2 ($WIDTH x $HEIGHT at $X,$Y) does not fit the $size screen"
}
png_tools=$(dirname "$0")/../platform/win/png_tools.py
snap() { xwd -root -silent -out "$work/$1.xwd" && python3 "$png_tools" topng "$work/$1.xwd" "$work/$1.png"; }
geometry "$wid"
mx=$X my=$Y
menu_open() { xdotool search --onlyvisible --classname '^#32768$' >/dev/null 2>&1; }
file_entry() {  # N: the File menu opened with the mouse, its N-th entry chosen with Down and Return
  xdotool mousemove $((mx + 15)) $((my + 29)) click 1
  wait_until menu_open || fail "the File menu did not open"
  local k
  for k in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Escape closes File > Open.
file_entry 1
shown "Open Results Interface File"
on_screen "$win" "File > Open"
snap open
xdotool key Escape
gone "Open Results Interface File"
# The main window has the keyboard again without a click: the X focus is
# back on it and Alt+F opens its File menu.
focus_on_main() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
wait_until focus_on_main || fail "the X focus is on $(xdotool getwindowfocus), not the main window $wid, after Escape"
xdotool key alt+f
wait_until menu_open || fail "Alt+F did not open the File menu after the dialog closed"
xdotool key Escape
menu_closed() { ! menu_open; }
wait_until menu_closed || fail "Escape did not close the File menu"

# The error box of a bad whole number: owned by the dialog, over it.
file_entry 2
shown "Transfer Superelement"
dialog=$win
on_screen "$dialog" "File > Transfer"
geometry "$dialog"
dx=$X dy=$Y dw=$WIDTH dh=$HEIGHT
xdotool mousemove $((dx + 40)) $((dy + 10))
xdotool key End
xdotool type --delay 20 "abc"
xdotool key Tab
shown "Error"
box=$win
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
[ -n "$owner" ] && [ $((owner)) -eq $((dialog)) ] || fail "the error box is transient for ${owner:-nothing}, not the dialog $dialog"
geometry "$box"
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
[ "$cx" -ge "$dx" ] && [ "$cx" -le $((dx + dw)) ] && [ "$cy" -ge "$dy" ] && [ "$cy" -le $((dy + dh)) ] ||
  fail "the error box's centre $cx,$cy lies outside the dialog ($dw x $dh at $dx,$dy)"
snap error
# The box's OK: with the mouse on the large screen, Return on the small one.
if [ "$screen_w" -ge 1280 ]; then
  xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 22)) click 1
else
  xdotool key Return
fi
gone "Error"
xvfb_keldar_running() { kill -0 "$kpid" 2>/dev/null; }
xvfb_keldar_running || fail "keldar ended with the error box"
xdotool search --onlyvisible --name "^Transfer Superelement\$" >/dev/null 2>&1 || fail "the dialog closed with its error box"
xdotool key Escape
gone "Transfer Superelement"
file_entry 4  # Open, Transfer, Plot, Exit
xvfb_keldar_end || fail "File > Exit did not end the program"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
grep -q "^FILE TRANSFER" "$work/win/X.JNL" && fail "the cancelled transfer was journalled"
echo "on the $size screen Escape closed the dialogs and the error box was owned by its dialog"
