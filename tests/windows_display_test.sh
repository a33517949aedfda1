#!/usr/bin/env bash
# The bundled example's usage-factor display in Windows mode, headless: the
# example's main job runs in line mode, then a Windows-mode session on its
# model database types the example's DISPLAY FATIGUE-CHECK-RESULTS and VIEW
# commands into the command window and the graphics window shows the
# picture in the result colours. VIEW ZOOM IN takes its two picks from
# clicks in the graphics window and the picture grows; Escape at the first
# or the second pick ends VIEW with its warning and leaves the picture as it
# was; a line typed into the command window while VIEW waits for its picks
# is kept for the next command. The main window sized smaller and back
# resizes the graphics window, which draws its whole picture to each size.
# The header strip is high enough for characters that can be read.
# A line-mode session on the same database then displays again on the
# recording device.
# Usage: windows_display_test.sh KELDAR EXAMPLE_KVN EXAMPLES_DIR WORKDIR PNG_TOOLS
set -euo pipefail
. "$(dirname "$0")/progress_wait.sh"
keldar=$1 kvn=$2 examples=$3 work=$4 png_tools=$5
rm -rf "$work" && mkdir -p "$work/line" "$work/win"
unset DISPLAY KELDAR_GRAPHICS_RECORD
# A failure shows the end of each session's output, so that a run on a
# loaded machine says why it failed.
fail() {
  echo "$*"
  for f in "$work/line/session.txt" "$work/win/out.txt" "$work/win/err.txt" "$work/win/line.txt"; do
    [ -s "$f" ] && { echo "-- the end of $f"; tail -n 25 "$f"; }
  done
  exit 1
}
png() { python3 "$png_tools" "$@"; }
# The number of pixels of colour RRGGBB in a picture.
pixels() { png count "$1" "$2" | sed 's/.*=//'; }

# The example's main job, in line mode as examples/run-example runs it.
cp "$kvn" "$work/line/EXAMPLE.KVN"
rc=0
# The main job saves the database after every command: on a busy machine's
# disk that takes its time, so it is waited for while it makes progress.
(cd "$work/line" && while_progressing . 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW \
   "/COMMAND-FILE=$examples/example.jnl" </dev/null >session.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the example's main job ended with $rc"
cp "$work/line/EXAMPLE.mod" "$work/line/EXAMPLE.KVN" "$work/win/"

# The example's own display and view commands.
display=$(grep -m1 '^DISPLAY FATIGUE-CHECK-RESULTS' "$examples/example.jnl")
mapfile -t views < <(grep '^VIEW ' "$examples/example.jnl")
[ -n "$display" ] && [ "${#views[@]}" -gt 0 ] || fail "the example has no usage-factor display with a view"

graphics='"KELDAR 1.0-01"'
# A command typed into the command window.
typed() { printf 'type #992 "%s\\n"\n' "$1"; }
{
  echo 'click #979'
  typed "$display"
  echo "screenshot $graphics \"displayed.png\""
  for v in "${views[@]}"; do typed "$v"; done
  echo "screenshot $graphics \"viewed.png\""
  # Escape at the first pick, then at the second
  typed 'VIEW ZOOM IN'
  echo 'key Escape'
  echo "screenshot $graphics \"first-cancelled.png\""
  typed 'VIEW ZOOM IN'
  echo "click $graphics 150 150"
  echo 'key Escape'
  echo "screenshot $graphics \"second-cancelled.png\""
  # both picks: the rectangle from (182, 129) to (341, 288), over the upper
  # elements, fills the window.
  # A line typed into the command window between the picks, Enter included,
  # is not taken by the running VIEW: it stays there for the next command,
  # which Return then runs.
  typed 'VIEW ZOOM IN'
  echo "click $graphics 182 129"
  typed 'REFRESH'
  echo "click $graphics 341 288"
  echo "screenshot $graphics \"zoomed.png\""
  echo 'expect #992 text "REFRESH"'
  echo 'click #992; key Return'
  echo 'expect #992 text ""'
  echo "screenshot $graphics \"refreshed.png\""
  echo 'dump "tree.txt"'
  # The main window sized smaller (the graphics window shrinks) and back to
  # the screen (it grows back).
  echo 'size "KELDAR  1.0-01" 900 700'
  echo "screenshot $graphics \"shrunk.png\""
  echo 'size "KELDAR  1.0-01" 1024 768'
  echo "screenshot $graphics \"grown.png\""
  typed 'FILE EXIT'
} >"$work/win/script.txt"
rc=0
(cd "$work/win" && KELDAR_EVENT_SCRIPT="$work/win/script.txt" while_progressing . 120 "$keldar" /INTERFACE=WINDOWS \
   /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$work/win/err.txt")"
cd "$work/win"
# The graphics window is docked in the main window: a child of it.
grep -q '^  class .* "KELDAR 1.0-01" (.*) visible' tree.txt || fail "no graphics window is docked in the main window"
for f in displayed viewed first-cancelled second-cancelled zoomed refreshed; do
  pngcheck -q "$f.png" || fail "pngcheck refuses $f.png"
done

# The display in the result colours: red (usage 1.0) and yellow elements.
# The elements take the result colours only, as in a plot of the display:
# no edge in the blue of the element faces.
red=$(pixels displayed.png ff0000) yellow=$(pixels displayed.png ffff00) blue=$(pixels displayed.png 0000ff)
[ "$red" -gt 0 ] && [ "$yellow" -gt 0 ] && [ "$blue" -eq 0 ] ||
  fail "the display is not in the result colours alone: red $red, yellow $yellow, blue $blue"
# The header strip is as high as its legible characters: its full-width
# line (the second from the top, below the frame) lies 1.5 character
# heights of at least 16 pixels below the top.
read -r _ strip _ <<<"$(png hlines displayed.png ffffff 300)"
[ -n "$strip" ] && [ "$strip" -ge 22 ] || fail "the header strip is too low for legible characters: its line at row ${strip:-none}"
# The example's rotation and frame changed the picture and kept the colours.
[ "$(png diff displayed.png viewed.png)" != 0 ] || fail "VIEW left the picture as it was"
[ "$(pixels viewed.png ffff00)" -gt 0 ] || fail "the viewed picture has no yellow elements"

# Cancelled at the first pick: nothing changed. At the second: only the
# white mark of the first point (about 10 pixels across) was drawn.
[ "$(grep -c 'Command cancelled within pick sequence.' out.txt)" -eq 2 ] || fail "not two cancelled views"
png equal viewed.png first-cancelled.png >/dev/null || fail "Escape at the first pick changed the picture"
read -r n w h colours <<<"$(png diff viewed.png second-cancelled.png)"
[ "$n" -gt 0 ] && [ "$w" -le 21 ] && [ "$h" -le 21 ] && [ "$colours" = ffffff ] ||
  fail "Escape at the second pick changed more than the mark: $n pixels in $w x $h of $colours"

# Zoomed in: the part of the model in the picked rectangle fills the window.
for c in ffff00; do
  before=$(pixels viewed.png $c) after=$(pixels zoomed.png $c)
  [ "$after" -gt $((before * 5 / 4)) ] || fail "zooming in did not enlarge the $c elements: $before, then $after"
done
grep -c 'Mark point 2 of 2 within graphics display.' out.txt | grep -qx 2 || fail "the picks were not asked for"
! grep -q 'does not match alternative list' out.txt || fail "a line typed during the picks reached the running VIEW"
# The output area ends with the zoom's second mark and the kept line, run once.
grep -qF 'Mark point 2 of 2 within graphics display.\r\nREFRESH\r\n"' tree.txt ||
  fail "the line kept in the command window did not run once as the next command"
png equal zoomed.png refreshed.png >/dev/null || fail "the kept REFRESH did not draw the zoomed picture again"

# The graphics window keeps its whole picture when it changes size: drawn
# again to the new client size, its ink (the display's white frame) reaches
# every edge of the window, not the old picture in a corner with the rest
# black.
read -r w0 h0 _ <<<"$(png ink refreshed.png 000000)"
read -r w1 h1 _ <<<"$(png ink shrunk.png 000000)"
read -r w2 h2 _ <<<"$(png ink grown.png 000000)"
[ "$w1" -lt "$w0" ] && [ "$h1" -lt "$h0" ] && [ "$w2" -eq "$w0" ] && [ "$h2" -eq "$h0" ] ||
  fail "the main window sized smaller and back did not resize the graphics window: ${w0}x$h0, ${w1}x$h1, ${w2}x$h2"
for f in refreshed grown shrunk; do
  read -r w h left top right bottom <<<"$(png ink $f.png 000000)"
  [ "$left" != none ] && [ "$left" -le 1 ] && [ "$top" -le 1 ] && [ "$right" -ge $((w - 2)) ] &&
    [ "$bottom" -ge $((h - 2)) ] ||
    fail "$f.png (${w}x$h) is not drawn to the window's size: ink from ($left, $top) to ($right, $bottom)"
done
# The grown picture keeps the result colours (a scaled picture is smoothed,
# so after the second scaling only the frame is checked).
[ "$(pixels grown.png ffff00)" -gt 0 ] || fail "the grown picture has lost its yellow elements"

# The same database in line mode again: the display goes to the recording
# device, not to the screen device of the Windows-mode session.
rc=0
printf '%s\nFILE EXIT\n' "$display" | KELDAR_GRAPHICS_RECORD="$work/win/record.txt" while_progressing . 120 "$keldar" \
  /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD >line.txt 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "the line-mode session ended with $rc"
! grep -q 'The graphics device cannot be opened' line.txt || fail "line mode could not open the display device"
grep -q '^BEGIN DISPLAY 3D KDDISP' record.txt || fail "nothing was recorded in line mode"
echo "the example's display appeared in the graphics window as expected"
