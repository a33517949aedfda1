#!/usr/bin/env bash
# A field's value selected as the field gets the focus, on a real X server
# (Xvfb of the given size) with real key and mouse events (xdotool), so that
# what is typed replaces it: Tab and Shift+Tab to a filled field, a press in
# a field that did not have the focus; a press in the field that has the
# focus puts the caret where it is pressed. The accepted File > Open and
# File > Transfer journal exactly what was typed. Screenshots of both
# dialogs with a value selected are left in WORKDIR.
# Usage: windows_xvfb_select_test.sh KELDAR EXAMPLE_KVN WORKDIR WIDTHxHEIGHT PNG_TOOLS; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 kvn=$2 work=$3 size=$4 png_tools=$5
xvfb_test_begin
command -v xwd >/dev/null || { echo "skipped: xwd is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work/win"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/win/out.txt" "$work/win/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" "$size" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
cp "$kvn" "$work/win/EXAMPLE.KVN"
xvfb_keldar_start "$work/win" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
journalled() { grep -qxF "$1" "$work/win/X.JNL" 2>/dev/null; }
shown() {  # CAPTION: waits for the window, its id in win
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$win" ] || fail "no window \"$1\""
}
absent() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
menu_open() { xdotool search --onlyvisible --classname '^#32768$' >/dev/null 2>&1; }
snap() { xwd -root -silent -out "$work/$1.xwd" && python3 "$png_tools" topng "$work/$1.xwd" "$work/$1.png"; }
geometry "$wid"
mx=$X my=$Y
file_entry() {  # N: the File menu opened with the mouse, its N-th entry chosen with Down and Return
  xdotool mousemove $((mx + 15)) $((my + 29)) click 1
  wait_until menu_open || fail "the File menu did not open"
  local k
  for k in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
press() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }  # at a point of the dialog
typed() { xdotool type --delay 20 "$1"; }

# File > Open: Prefix (at 52 px from the dialog's top), Name (79), Loadset
# (106), their boxes from 66 to 215 px from its left.
file_entry 1
shown "Open Results Interface File"
geometry "$win"
xdotool mousemove $((X + 40)) $((Y + 10))  # the keys go to the window under the pointer
typed "./"; xdotool key Tab; typed "EXAMPLE"; xdotool key Tab; typed "WAVES"
xdotool key shift+Tab; typed "EXAMPLE"  # Name's value selected: typed over
press 140 106                          # Loadset, from Name: its value selected
sleep 0.3
snap open_selected
typed "WAVES"
xdotool key Return
wait_until journalled "FILE OPEN ./ EXAMPLE WAVES" ||
  fail "FILE OPEN did not journal the values typed over: $(grep -v '^%' "$work/win/X.JNL")"
wait_until absent "Open Results Interface File" || fail "the accepted dialog stayed open"

# File > Transfer: Superelement (53) has the focus with its value selected,
# Name (80); their boxes from 108 to 253 px.
file_entry 2
shown "Transfer Superelement"
geometry "$win"
xdotool mousemove $((X + 40)) $((Y + 10))
xdotool key Tab; typed "ECK"
press 111 80; typed "D"   # a press in the field that has the focus: the caret at its start
press 180 53              # Superelement, from Name: its value 1 selected
sleep 0.3
snap transfer_selected
typed "1"
xdotool key Return
wait_until journalled "FILE TRANSFER 1 DECK" ||
  fail "FILE TRANSFER did not journal what was typed: $(grep -v '^%' "$work/win/X.JNL")"
wait_until absent "Transfer Superelement" || fail "the accepted dialog stayed open"
file_entry 4  # Open, Transfer, Plot, Exit
xvfb_keldar_end || fail "File > Exit did not end the program"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
echo "on the $size screen Tab, Shift+Tab and a press selected a field's value, and a second press placed the caret"
