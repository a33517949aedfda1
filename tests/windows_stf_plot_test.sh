#!/usr/bin/env bash
# Plot after a stress transfer function display, headless Windows mode on
# the example model: the superelement displayed, the Stress Transfer
# Function dialog opened and cancelled, Plot; the transfer functions of an
# element written (typed in the command window), Plot. Each Plot plots the
# picture on the screen, the superelement: two pages. The journal replayed
# in line mode plots the same two pages, byte for byte but for the date;
# line mode says that there is nothing to plot before the first display.
# Usage: windows_stf_plot_test.sh KELDAR EXAMPLE_KVN WORKDIR
set -uo pipefail
. "$(dirname "$0")/progress_wait.sh"
keldar=$1 kvn=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY KELDAR_GRAPHICS_RECORD
fail() {
  echo "$*"
  for f in "$work"/*/out.txt; do [ -s "$f" ] && { echo "-- the end of $f"; tail -n 20 "$f"; }; done
  exit 1
}
example_model "$keldar" "$kvn" "$work/model" || fail "the model could not be made"
model() {  # DIR: the model alone (without the journal that made it) in DIR
  mkdir -p "$1" && cp "$work/model/EXAMPLE.mod" "$work/model/EXAMPLE.KVN" "$1/"
}
pages() { grep -c '^%%Page:' "$1"; }

model "$work/win"
cat >"$work/win/script.txt" <<'SCRIPT'
click #979
type #992 "SET PLOT ON POSTSCRIPT A4 ./ STFPLOT\n"
menu "Display>Superelement"
menu "Display>Stress Transfer Function..."
click " Cancel "
menu "Plot"
type #992 "DISPLAY STRESS-TRANSFER-FUNCTION QUOBEL STF NEW PERIOD ELEMENT 164 RESULT-POINT LOCAL ( 1 2 ) ( Sp1 ) 30.0\n"
menu "Plot"
SCRIPT
(cd "$work/win" && KELDAR_EVENT_SCRIPT=script.txt timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=EXAMPLE \
   /STATUS=OLD </dev/null >out.txt 2>&1) || fail "the Windows-mode session failed"
[ -s "$work/win/STF.vtf" ] || fail "the transfer functions were not written"
[ -s "$work/win/STFPLOT.PS" ] || fail "the Windows-mode session plotted nothing"
[ "$(pages "$work/win/STFPLOT.PS")" -eq 2 ] || fail "the Windows-mode session plotted $(pages "$work/win/STFPLOT.PS") pages, not 2"

model "$work/replay"
grep -v '^%' "$work/win/EXAMPLE.JNL" >"$work/replay/replay.jnl"
(cd "$work/replay" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=replay.jnl \
   </dev/null >out.txt 2>&1) || fail "the replay failed"
cmp -s <(plot_picture "$work/win/STFPLOT.PS") <(plot_picture "$work/replay/STFPLOT.PS") ||
  fail "the replayed journal plots another picture than the session"

# Line mode: nothing to plot before the first display, and no plot file.
model "$work/line"
printf 'SET PLOT ON POSTSCRIPT A4 ./ NONE\nPLOT\nFILE EXIT\n' >"$work/line/typed.jnl"
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=typed.jnl \
   </dev/null >out.txt 2>&1) || fail "the line-mode session failed"
grep -q 'Nothing is displayed yet: there is no picture to plot.' "$work/line/out.txt" || fail "line mode did not say why it plots nothing"
[ "$(pages "$work/line/NONE.PS" 2>/dev/null || echo 0)" -eq 0 ] || fail "a page was plotted without a display"
echo "ok"
