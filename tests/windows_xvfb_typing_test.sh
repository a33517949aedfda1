#!/usr/bin/env bash
# Typing in dialogs on a real X server (Xvfb of the given size) with real
# key and mouse events (xdotool): the field that takes File > Transfer's
# focus has its value selected, so that what is typed replaces it; a wrong
# whole number and Return bring up one Error box, which one Return closes;
# Ctrl+A selects the field's text for the correction; the accepted transfer
# journals what was typed. After a print has brought up the Print window and
# a press there has made it the active window, Alt+F still opens the main
# window's File menu.
# Usage: windows_xvfb_typing_test.sh KELDAR EXAMPLE_KVN WORKDIR WIDTHxHEIGHT; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 kvn=$2 work=$3 size=$4
xvfb_test_begin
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
menu_closed() { ! menu_open; }
geometry "$wid"
mx=$X my=$Y
file_entry() {  # N: the File menu opened with the mouse, its N-th entry chosen with Down and Return
  xdotool mousemove $((mx + 15)) $((my + 29)) click 1
  wait_until menu_open || fail "the File menu did not open"
  local k
  for k in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
field() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; xdotool key Tab; sleep 0.1; }

file_entry 1
shown "Open Results Interface File"
geometry "$win"
xdotool mousemove $((X + 40)) $((Y + 10))
field "./"; field "EXAMPLE"; field "WAVES"
xdotool key Return
wait_until journalled "FILE OPEN ./ EXAMPLE WAVES" || fail "FILE OPEN was not journalled"

file_entry 2
shown "Transfer Superelement"
dialog=$win
geometry "$dialog"
xdotool mousemove $((X + 40)) $((Y + 10))  # the keys go to the window under the pointer
# The Superelement field has the focus with its value selected: "abc"
# replaces it. Return: one refusal, one box.
xdotool type --delay 20 "abc"
xdotool key Return
shown "Error"
box=$win
[ "$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | wc -l)" -eq 1 ] || fail "more than one Error box"
geometry "$box"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
xdotool key Return
wait_until absent "Error" || fail "one Return did not close the Error boxes: $(xdotool search --onlyvisible --name '^Error$' | wc -l) left"
xdotool search --onlyvisible --name "^Transfer Superelement\$" >/dev/null 2>&1 || fail "the dialog closed with its error box"
geometry "$dialog"
xdotool mousemove $((X + 40)) $((Y + 10))
# Ctrl+A selects the refused text; the number typed replaces it.
field "1"
xdotool type --delay 20 "DECK"
xdotool key Return
wait_until journalled "FILE TRANSFER 1 DECK" || fail "the transfer typed was not journalled: $(grep -v '^%' "$work/win/X.JNL")"
wait_until absent "Transfer Superelement" || fail "the accepted dialog stayed open"

# A print, then a press in the Print window: Alt+F opens the File menu.
geometry "$wid"
xdotool mousemove $((X + 51)) $((Y + 60)) click 1
sleep 0.5
geometry "$wid"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 10 'PRINT SN-CURVE ABS-B-A'
xdotool key Return
shown "KELDAR  1.0-01    Print"
pw=$win
geometry "$pw"
xdotool mousemove $((X + 100)) $((Y + 100)) click 1
print_active() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$pw" ]; }
wait_until print_active || fail "a press in the Print window did not make it the active window"
xdotool key alt+f
wait_until menu_open || fail "Alt+F in the Print window did not open the File menu"
xdotool key Escape
wait_until menu_closed || fail "Escape did not close the File menu"
file_entry 4  # Open, Transfer, Plot, Exit
xvfb_keldar_end || fail "File > Exit did not end the program"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
echo "on the $size screen the typing replaced selected values, one refusal gave one box, and Alt+F worked from the Print window"
