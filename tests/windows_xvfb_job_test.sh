#!/usr/bin/env bash
# keldar in Windows mode on a real X server (Xvfb, its own display number),
# driven by xdotool as a user drives it: File > Open and File > Transfer
# chosen with the mouse and the menu keys, their dialogs filled from the
# keyboard, the example's SN curve typed into the command window, File >
# Exit chosen from the keyboard. The journal, replayed in line mode on a
# new database, gives the same prints.
# Usage: windows_xvfb_job_test.sh KELDAR EXAMPLE_KVN WORKDIR; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 kvn=$2 work=$3
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work/win" "$work/line"
fail() { echo "$*"; echo "-- keldar output"; cat "$work/win/out.txt" "$work/win/err.txt" 2>/dev/null; exit 1; }
xvfb_own_display "$work" || fail "Xvfb gave no display number: $(cat "$work/xvfb.log")"
cp "$kvn" "$work/win/EXAMPLE.KVN"
cp "$kvn" "$work/line/EXAMPLE.KVN"
xvfb_keldar_start "$work/win" "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=X /STATUS=NEW || fail "no main window appeared on $DISPLAY"
eval "$(xdotool getwindowgeometry --shell "$wid")"
mx=$X my=$Y
journalled() {  # LINE: waits until the journal holds the line
  for _ in $(seq 150); do grep -qxF "$1" "$work/win/X.JNL" 2>/dev/null && return 0; sleep 0.1; done
  fail "the journal lacks: $1 ($(grep -v '^%' "$work/win/X.JNL" 2>/dev/null))"
}
shown() {  # CAPTION: waits for the window, its id in win
  win=
  for _ in $(seq 100); do win=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1); [ -n "$win" ] && return 0; sleep 0.1; done
  fail "no window \"$1\""
}
# A field of the focused dialog replaced from the keyboard, then Tab.
field() { xdotool key Home shift+End Delete; xdotool type --delay 20 "$1"; xdotool key Tab; sleep 0.1; }
# The File menu opened with the mouse, the entry chosen with Down and Return.
file_entry() {
  xdotool mousemove $((mx + 15)) $((my + 29)) click 1
  for _ in $(seq 100); do xdotool search --onlyvisible --classname '^#32768$' >/dev/null 2>&1 && break; sleep 0.1; done
  local k
  for k in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
file_entry 1
shown "Open Results Interface File"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 40)) $((Y + 10))  # the keys go to the window under the pointer
field "./"; field "EXAMPLE"; field "WAVES"
xdotool key Return  # the focus is on OK now
journalled "FILE OPEN ./ EXAMPLE WAVES"
file_entry 2
shown "Transfer Superelement"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 40)) $((Y + 10))
field "1"; field "DECK"
xdotool key Return
journalled "FILE TRANSFER 1 DECK"
# The command window: its toggle, its input field at the window's bottom.
xdotool mousemove $((mx + 51)) $((my + 60)) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 220)) $((Y + HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 10 "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST"
xdotool key Return
journalled "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST"
eval "$(xdotool getwindowgeometry --shell "$wid")"
mx=$X my=$Y
file_entry 4  # Open, Transfer, Plot, Exit
xvfb_keldar_end || fail "File > Exit did not end the program"
[ "$krc" -eq 0 ] || fail "keldar ended with $krc"
[ "$(grep -v '^%' "$work/win/X.JNL" | tail -1)" = "FILE EXIT" ] || fail "the journal does not end with FILE EXIT"

# The replay in line mode on a new database, then the same prints of both.
cp "$work/win/X.JNL" "$work/line/replay.jnl"
rc=0
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=L /STATUS=NEW /COMMAND-FILE=replay.jnl \
   </dev/null >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the replay ended with $rc"
grep -q "END OF INPUT" "$work/line/out.txt" && fail "the replay stopped before its end"
for d in win:X line:L; do
  dir="$work/${d%%:*}"
  printf 'PRINT SN-CURVE C1\nPRINT SUPERELEMENTS\nFILE EXIT\n' >"$dir/prints.jnl"
  rc=0
  (cd "$dir" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ "/NAME=${d#*:}" /STATUS=OLD /COMMAND-FILE=prints.jnl \
     </dev/null >prints.txt 2>&1) || rc=$?
  [ "$rc" -eq 0 ] || fail "the prints of ${d#*:} ended with $rc"
done
grep -q "C1" "$work/win/prints.txt" || fail "no SN curve C1 in the prints"
strip() { sed -e 's/\b[XL]\.mod\b/DB.mod/g; s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//g; s/[0-9]*-[A-Z][A-Z][A-Z]-[0-9]*//g' "$1"; }
diff <(strip "$work/win/prints.txt") <(strip "$work/line/prints.txt") || fail "the prints differ"
echo "the job driven by xdotool through menus, dialogs and the command window replays to the same database"
