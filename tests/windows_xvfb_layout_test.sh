#!/usr/bin/env bash
# The main window's size and the Print window's place in Windows mode on a
# real X server (Xvfb) of 1280x1024 and of 1024x768. The program's own
# window grows at the first DISPLAY and its picture stays as drawn when the
# Print window then opens (no stale resize lays the window out again and
# scales the picture); a main window that the user has sized (xdotool) keeps
# its size and place through the first DISPLAY, and the Print window then
# covers neither its menu bar nor its command input. A main window of the
# program's size takes the screen, its graphics at least half as high, and
# leaves the Print window and the View dialog room clear of the graphics:
# the Print window at its full width, the View dialog below it, both clear
# of the output area, which is more than a few lines high.
# Usage: windows_xvfb_layout_test.sh KELDAR EXAMPLE_KVN EXAMPLES WORKDIR PNG_TOOLS; exit 77 = skipped.
set -uo pipefail
. "$(dirname "$0")/../platform/win/xvfb_session.sh"
. "$(dirname "$0")/progress_wait.sh"
xvfb_retry_once "$0" "$@"
keldar=$1 kvn=$2 examples=$3 work=$4 png_tools=$5
xvfb_test_begin
rm -rf "$work" && mkdir -p "$work/template"
fail() { echo "$*"; [ -n "${dir:-}" ] && { echo "-- keldar output"; cat "$dir/out.txt" "$dir/err.txt" 2>/dev/null; }; exit 1; }
main='KELDAR  1.0-01'
# The example's main job up to its plots (its runs made).
cp "$kvn" "$work/template/EXAMPLE.KVN"
{ awk '/^SET PLOT/ { exit } !/^%/' "$examples/example.jnl"; echo 'FILE EXIT'; } >"$work/template/setup.jnl"
display=$(grep -m1 '^DISPLAY FATIGUE-CHECK-RESULTS' "$examples/example.jnl")
(cd "$work/template" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=NEW \
   /COMMAND-FILE=setup.jnl </dev/null >setup.txt 2>&1) || fail "the model could not be set up"
rm -f "$work/template/M.JNL"
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X $Y $WIDTH $HEIGHT"; }
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
for screen in 1280x1024 1024x768; do
  sw=${screen%x*} sh=${screen#*x}
  xvfb_own_display "$work" "$screen" || fail "Xvfb gave no display number"
  wait_until xdotool getmouselocation >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"

  # The program's size: the picture before and after the Print window opens.
  dir="$work/own-$screen"
  copy_model "$work/template" "$dir" || fail "$screen: the model cannot be copied"
  cat >"$dir/script.txt" <<SCRIPT
click #979
dump "$dir/start.txt"
type #992 "$display\n"
screenshot "KELDAR 1.0-01" "$dir/displayed.png"
type #992 "PRINT SN-CURVE C1\n"
screenshot "KELDAR 1.0-01" "$dir/printed.png"
menu "View..."
dump "$dir/tree.txt"
close "View"
type #992 "FILE EXIT\n"
SCRIPT
  rc=0
  (cd "$dir" && KELDAR_EVENT_SCRIPT="$dir/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M \
     /STATUS=OLD </dev/null >out.txt 2>err.txt) || rc=$?
  [ "$rc" -eq 0 ] || fail "$screen: Windows mode ended with $rc"
  grep -q "^class \"TextWClass\" \"$main    Print\" .* visible" "$dir/tree.txt" || fail "$screen: no Print window shown"
  python3 "$png_tools" equal "$dir/displayed.png" "$dir/printed.png" >/dev/null ||
    fail "$screen: the picture changed when the Print window opened"
  # The main window takes the screen, its graphics at least half its
  # height and at least as wide; the Print window and the View dialog stand
  # clear of them, in the column at the screen's right.
  rect() { grep -m1 "$1" "$dir/tree.txt" | sed 's/.*(\(-*[0-9]*\),\(-*[0-9]*\) \([0-9]*\)x\([0-9]*\)).*/\1 \2 \3 \4/'; }
  read -r wx wy ww wh <<<"$(rect '^class "LuMainWinClass"')"
  [ "$wx $wy $ww $wh" = "0 0 $sw $sh" ] || fail "$screen: the main window ($wx,$wy ${ww}x$wh) does not take the screen"
  read -r gx gy gw gh <<<"$(rect '^  class "qelm_windows01"')"
  [ "$gw" -ge "$gh" ] && [ "$gh" -ge $((sh / 2)) ] || fail "$screen: the graphics are only ${gw}x$gh"
  gl=$((wx + gx)) gt=$((wy + gy))
  clear_of_graphics() {  # WHAT: the window in the tree dump whose line the pattern names
    local x y w h
    read -r x y w h <<<"$(rect "$2")"
    [ -n "$x" ] || fail "$screen: no $1 in the tree dump"
    [ "$x" -ge $((gl + gw)) ] || [ "$y" -ge $((gt + gh)) ] || [ $((x + w)) -le "$gl" ] ||
      fail "$screen: the $1 ($x,$y ${w}x$h) covers the graphics ($gl,$gt ${gw}x$gh)"
  }
  clear_of_graphics "Print window" '^class "TextWClass"'
  clear_of_graphics "View dialog" '^dialog "View" .* visible'
  # The Print window at its own full width (a whole print line shows), the
  # View dialog below it, neither over the output area, which shows more
  # than a few lines; all on the screen.
  read -r px py pw ph <<<"$(rect '^class "TextWClass"')"
  read -r _ _ own_width _ <<<"$(grep -m1 '^class "TextWClass"' "$dir/start.txt" |
    sed 's/.*(\(-*[0-9]*\),\(-*[0-9]*\) \([0-9]*\)x\([0-9]*\)).*/\1 \2 \3 \4/')"
  [ "$pw" -ge "$own_width" ] || fail "$screen: the Print window is $pw pixels wide, narrower than its own $own_width"
  read -r vx vy vw vh <<<"$(rect '^dialog "View" .* visible')"
  [ "$vy" -ge $((py + ph)) ] || [ "$vx" -ge $((px + pw)) ] || [ $((vx + vw)) -le "$px" ] ||
    fail "$screen: the View dialog ($vx,$vy ${vw}x$vh) covers the Print window ($px,$py ${pw}x$ph)"
  read -r ox oy ow oh <<<"$(rect '^  edit #[0-9]* ".*KELDAR     version')"
  ol=$((wx + ox)) ot=$((wy + oy))
  [ "$oh" -ge 150 ] || fail "$screen: the output area is only $oh pixels high"
  for w in "Print window:$px $py $pw $ph" "View dialog:$vx $vy $vw $vh"; do
    read -r x y w2 h <<<"${w#*:}"
    [ "$x" -ge $((ol + ow)) ] || [ $((y + h)) -le "$ot" ] || [ "$y" -ge $((ot + oh)) ] ||
      fail "$screen: the ${w%%:*} ($x,$y ${w2}x$h) covers the output area ($ol,$ot ${ow}x$oh)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w2)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
      fail "$screen: the ${w%%:*} ($x,$y ${w2}x$h) is not on the screen"
  done

  # The user's size: kept through the first DISPLAY; the Print window clear
  # of the menu bar (the window's top 45 pixels hold its caption and menu
  # bar) and of the command input (its bottom 60 pixels).
  dir="$work/user-$screen"
  copy_model "$work/template" "$dir" || fail "$screen: the model cannot be copied"
  printf 'click #979\ndump "%s"\nwait 120\n' "$dir/ready.txt" >"$dir/script.txt"
  (cd "$dir" && KELDAR_EVENT_SCRIPT="$dir/script.txt" exec "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M /STATUS=OLD \
     </dev/null >out.txt 2>err.txt) &
  kpid=$!
  wait_until [ -s "$dir/ready.txt" ] || fail "$screen: the session did not start"
  wid=$(window "$main")
  [ -n "$wid" ] || fail "$screen: no main window"
  user="5 0 $((sw - 10)) $((sh - 24))"
  xdotool windowmove "$wid" 5 0 windowsize "$wid" $((sw - 10)) $((sh - 24))
  wait_until [ "$(geometry "$wid")" = "$user" ] || fail "$screen: the window was not sized: $(geometry "$wid")"
  typed() {
    read -r x y w h <<<"$(geometry "$wid")"
    xdotool mousemove $((x + 220)) $((y + h - 18)) click 1
    xdotool type --delay 10 "$1"
    xdotool key Return
    # journalled as line mode writes it (a list's values after INCLUDE)
    local verb
    verb=$(echo "$1" | cut -d' ' -f1-2)
    wait_until grep -q "^$verb" "$dir/M.JNL" || fail "$screen: not journalled: $1"
  }
  typed "$display"
  [ "$(geometry "$wid")" = "$user" ] || fail "$screen: the first DISPLAY changed the user's window: $(geometry "$wid")"
  typed "PRINT SN-CURVE C1"
  wait_until [ -n "$(window "$main    Print")" ] || fail "$screen: no Print window"
  read -r px py pw ph <<<"$(geometry "$(window "$main    Print")")"
  read -r mx my mw mh <<<"$(geometry "$wid")"
  [ "$py" -ge $((my + 45)) ] || fail "$screen: the Print window (top $py) covers the menu bar of the window at $my"
  [ $((py + ph)) -le $((my + mh - 60)) ] || [ "$px" -ge $((mx + mw)) ] || [ "$py" -ge $((my + mh)) ] ||
    fail "$screen: the Print window ($px,$py ${pw}x$ph) covers the command input of the window ($mx,$my ${mw}x$mh)"
  [ "$(geometry "$wid")" = "$user" ] || fail "$screen: the Print window changed the user's window"
  kill -TERM "$kpid"
  xvfb_keldar_end || fail "$screen: SIGTERM did not end the session"
  [ "$krc" -eq 143 ] || fail "$screen: SIGTERM ended the session with $krc"
  xvfb_stop
done
echo "the main window keeps the user's size, the picture stays as drawn and the Print window leaves the menu bar and the command input free"
