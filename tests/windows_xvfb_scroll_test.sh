#!/usr/bin/env bash
# The Print window's text scrolled back on a real X server (Xvfb of the
# given size) with real mouse and key events (xdotool): a print of more than
# the window's 30,000 characters is kept whole; Ctrl+Home shows its first
# lines, the wheel, a press on the scroll bar's arrow and trough (held, they
# repeat: the trough's up to the pointer) and a drag of its thumb move the
# text, the thumb sized and placed by the position
# (read from the X window's pixels), Ctrl+End goes back to the end, and the
# window made taller there shows its last line at the bottom.
# Usage: windows_xvfb_scroll_test.sh KELDAR WORKDIR WIDTHxHEIGHT PNG_TOOLS; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 work=$2 size=$3 png_tools=$4
xvfb_test_begin
command -v xwd >/dev/null || { echo "skipped: xwd is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work/win"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/win/out.txt" "$work/win/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" "$size" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
xvfb_keldar_start "$work/win" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# The command window: its toggle, then its input field at the window's bottom.
geometry "$wid"
xdotool mousemove $((X + 51)) $((Y + 60)) click 1
sleep 0.5
geometry "$wid"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 10 'PRINT SN-CURVE *'
xdotool key Return
pw=$(timeout 60 xdotool search --sync --onlyvisible --name '^KELDAR  1.0-01    Print$' 2>/dev/null | head -1)
[ -n "$pw" ] || fail "no Print window"
xdotool windowraise "$pw"

# The thumb of the text's vertical scroll bar in the X window's pixels: the
# bar is the 16 pixels inside the frame (4) and the text's border (1) at the
# right; the thumb's face is the run of c0c0c0 in the bar's middle column
# between the arrows. Sets top and bottom (window rows).
n=0
snap() {
  n=$((n + 1))
  xwd -id "$pw" -silent -out "$work/s$n.xwd" && python3 "$png_tools" topng "$work/s$n.xwd" "$work/s$n.png"
}
thumb() {
  geometry "$pw"
  snap || fail "no picture of the Print window"
  read -r top bottom < <(python3 "$png_tools" vrun "$work/s$n.png" $((WIDTH - 13)) 40 $((HEIGHT - 60)) c0c0c0)
  [ "$top" != none ] || fail "no thumb shown on the Print window's scroll bar (s$n.png)"
}
moved() {  # the picture of the text changed since the one before
  ! python3 "$png_tools" equal "$work/s$((n - 1)).png" "$work/s$n.png" >/dev/null 2>&1
}
# settle ACTION...: does it, then waits until the thumb has come to rest
# at a new place (the program has handled the events)
settle() {
  local before=$top
  "$@"
  for _ in $(seq 100); do thumb; [ "$top" != "$before" ] && return 0; sleep 0.1; done
  fail "the thumb stayed at $before after: $*"
}
thumb
end_top=$top end_bottom=$bottom
height=$((bottom - top + 1))
# Give the text the keyboard: a press in it.
geometry "$pw"
text_x=$((X + 150)) text_y=$((Y + 120))
xdotool mousemove "$text_x" "$text_y" click 1
settle xdotool key ctrl+Home
first_top=$top
[ "$first_top" -lt "$end_top" ] || fail "Ctrl+Home left the thumb at $top (the end is at $end_top)"
# Placed by the position: right under the up arrow (the bar starts under
# the frame, the caption and the text's border, 23 rows down; the arrow is
# 16 rows, the thumb's light edge one); sized by the page: as before.
[ "$first_top" -eq 40 ] || fail "at the print's first line the thumb starts at row $first_top, not under the arrow (40)"
[ $((bottom - top + 1)) -eq "$height" ] || fail "the thumb changed its size"

settle xdotool mousemove "$text_x" "$text_y" click 5 click 5 click 5
wheel_top=$top
[ "$wheel_top" -gt "$first_top" ] || fail "the wheel moved the thumb up"
# A press on the down arrow: one line further, the text moves.
geometry "$pw"
bar_x=$((X + WIDTH - 13))
xdotool mousemove "$bar_x" $((Y + HEIGHT - 60)) click 1
for _ in $(seq 100); do thumb; moved && break; sleep 0.1; done
moved || fail "a press on the scroll bar's down arrow did not move the text (s$n.png)"
# A press on the trough below the thumb: a page further.
settle xdotool mousemove "$bar_x" $((Y + bottom + 30)) click 1
[ "$top" -gt "$wheel_top" ] || fail "a press on the trough moved the thumb up"
# A press held on the down arrow repeats: the thumb goes on down (a line
# is less than a pixel of it) until the release, after which it stays.
hold_top=$top
xdotool mousemove "$bar_x" $((Y + HEIGHT - 60)) mousedown 1
further() { thumb; [ "$top" -ge $((hold_top + 4)) ]; }
wait_until further || { xdotool mouseup 1; fail "a press held on the down arrow did not repeat: the thumb at $top"; }
xdotool mouseup 1
resting() { local was=$top; sleep 0.3; thumb; [ "$top" -eq "$was" ]; }
wait_until resting || fail "the thumb went on moving after the release of the arrow"
# A press held in the trough above the thumb pages up until the thumb
# reaches the pointer, a few rows under the up arrow.
reach=$((first_top + 6))
xdotool mousemove "$bar_x" $((Y + reach)) mousedown 1
# (the thumb's light edge, one row above the grey that thumb measures, is
# the thumb's too: the repeat stops when that edge reaches the pointer, where
# the pages that came before leave it)
reached() { thumb; [ "$top" -le $((reach + 1)) ]; }
wait_until reached || { xdotool mouseup 1; fail "a press held on the trough did not repeat up to it: the thumb at $top"; }
xdotool mouseup 1
[ "$top" -gt "$first_top" ] || fail "the trough's repeat passed the pointer: the thumb at the first line"
# The thumb dragged to the middle of the bar, let go off the bar.
trough_top=$first_top trough_bottom=$((end_bottom))
middle=$(((trough_top + trough_bottom) / 2))
# (paced as a hand drags: a press and its release that reach the program
# together start no drag, as on a caption)
drag() {
  xdotool mousemove "$bar_x" $((Y + top + 2)) mousedown 1
  sleep 0.3
  xdotool mousemove "$bar_x" $((Y + middle - 20))
  sleep 0.2
  xdotool mousemove $((bar_x - 60)) $((Y + middle + 2))
  sleep 0.2
  xdotool mouseup 1
}
settle drag
[ "$top" -ge $((middle - 3)) ] && [ "$top" -le $((middle + 3)) ] ||
  fail "the dragged thumb is at $top, not at the middle $middle"
# Ctrl+End: the thumb back at the end.
xdotool mousemove "$text_x" "$text_y"
settle xdotool key ctrl+End
[ "$top" -eq "$end_top" ] || fail "Ctrl+End put the thumb at $top, not at the end $end_top"
# Made taller at the end, the window shows its last line at the bottom: the
# thumb stays at the end of the longer bar.
geometry "$pw"
px=$X py=$Y pwidth=$WIDTH pheight=$HEIGHT
screen_h=${size#*x}
xdotool windowmove "$pw" "$X" $((Y + HEIGHT + 120 > screen_h ? screen_h - HEIGHT - 120 : Y))
xdotool windowsize "$pw" "$WIDTH" $((HEIGHT + 120))
taller() { geometry "$pw"; [ "$HEIGHT" -ge $((HEIGHT0 + 120)) ]; }
HEIGHT0=$((HEIGHT))
wait_until taller || fail "the Print window was not made taller"
settle true
[ "$bottom" -ge $((end_bottom + 119)) ] && [ "$bottom" -le $((end_bottom + 121)) ] ||
  fail "the taller window's thumb ends at $bottom, not at the end of its bar ($((end_bottom + 120)))"

# Back where it was, clear of the command input; then FILE EXIT there.
xdotool windowsize "$pw" "$pwidth" "$pheight"
xdotool windowmove "$pw" "$px" "$py"
back() { geometry "$pw"; [ "$Y" -eq "$py" ] && [ "$HEIGHT" -eq "$pheight" ]; }
wait_until back || fail "the Print window did not go back to its place"
geometry "$wid"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.2
xdotool type --delay 10 'FILE EXIT'
xdotool key Return
xvfb_keldar_end || fail "FILE EXIT did not end the program"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
echo "on the $size screen the whole print scrolled back by keys, wheel, arrow, trough and thumb"
