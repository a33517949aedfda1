#!/usr/bin/env bash
# The stress transfer functions in Windows mode, headless, on the example
# model, and the journals replayed in line mode.
#
# Plot after a transfer-function display: the superelement displayed, the
# Stress Transfer Function dialog opened and cancelled, Plot; the transfer
# functions of an element written (typed in the command window), Plot. Each
# Plot plots the picture on the screen, the superelement: two pages. The
# journal replayed plots the same two pages, byte for byte but for the
# date; line mode says that there is nothing to plot before the first
# display.
#
# The dialog: the Element area's legend; the shell positions hidden until
# the element entered is a shell (its area's Update checks it and fills the
# lists); a middle plane in the global frame, points, a component and a
# direction chosen, the area's OK. The choices within the dialog journal
# nothing of their own: the journal holds the one command, as line mode
# takes it, and its replay writes the same curve file. Opened again the
# dialog keeps the abscissa chosen; the KVN File area has a legend of its
# own.
# Usage: windows_stf_test.sh KELDAR EXAMPLE_KVN WORKDIR
set -uo pipefail
. "$(dirname "$0")/progress_wait.sh"
keldar=$1 kvn=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY KELDAR_GRAPHICS_RECORD
fail() { fail_showing "$work" "$@"; }
example_model "$keldar" "$kvn" "$work/model" || fail "the model could not be made"
model() { example_copy "$work/model" "$1"; }
pages() { grep -c '^%%Page:' "$1"; }
replay() {  # DIR JOURNAL: the journal's commands replayed in line mode on a copy of the model in DIR
  model "$1"
  grep -v '^%' "$2" >"$1/replay.jnl"
  (cd "$1" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=replay.jnl \
     </dev/null >out.txt 2>&1) || fail "the replay in $1 failed"
}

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

replay "$work/replay" "$work/win/EXAMPLE.JNL"
cmp -s <(plot_picture "$work/win/STFPLOT.PS") <(plot_picture "$work/replay/STFPLOT.PS") ||
  fail "the replayed journal plots another picture than the session"

# Line mode: nothing to plot before the first display, and no plot file.
model "$work/line"
printf 'SET PLOT ON POSTSCRIPT A4 ./ NONE\nPLOT\nFILE EXIT\n' >"$work/line/typed.jnl"
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=typed.jnl \
   </dev/null >out.txt 2>&1) || fail "the line-mode session failed"
grep -q 'Nothing is displayed yet: there is no picture to plot.' "$work/line/out.txt" || fail "line mode did not say why it plots nothing"
[ "$(pages "$work/line/NONE.PS" 2>/dev/null || echo 0)" -eq 0 ] || fail "a page was plotted without a display"

# The dialog.
model "$work/dialog"
cat >"$work/dialog/script.txt" <<SCRIPT
click #979
menu "Display>Stress Transfer Function..."
expect "PhaSxx: Phase angle in complex plane of Sxx" visible
dump "$work/dialog/opened.txt"
click "Period"
type label:"Vtf file name" "WINSTF"
type label:"Element name" "101"
click "Update"
pump
expect "Middle plane (Shell elements)" visible
click "Middle plane (Shell elements)"
click "Global"
pump
select label:"Stress point" 0 1
select label:"Stress component" 0
select label:"Wave direction" 1
click "  OK  "
pump
menu "Display>Stress Transfer Function..."
expect "Period" checked
click "KVN File"
expect "PhaSxx: Phase angle in complex plane for Sxx" visible
click " Cancel "
SCRIPT
(cd "$work/dialog" && KELDAR_EVENT_SCRIPT=script.txt timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=EXAMPLE \
   /STATUS=OLD </dev/null >out.txt 2>&1) || fail "the Windows-mode session failed"
grep -q '"Middle plane (Shell elements)" .* hidden' "$work/dialog/opened.txt" ||
  fail "the middle plane is offered before a shell is checked"
grep -q 'Display Element Stress Transfer: Function: 2 transfer functions selected' "$work/dialog/out.txt" ||
  fail "the transfer functions were not selected"
[ -s "$work/dialog/WINSTF.vtf" ] || fail "no curve file was written"
commands=$(grep -v '^%' "$work/dialog/EXAMPLE.JNL")
[ "$(grep -c '^DISPLAY STRESS-TRANSFER-FUNCTION' <<<"$commands")" -eq 1 ] ||
  fail "the journal holds other than one transfer-function command: $commands"
grep -q 'MIDDLE-PLANE GLOBAL SELECTION' <<<"$commands" || fail "the journal lacks the choices made: $commands"

replay "$work/dialog-replay" "$work/dialog/EXAMPLE.JNL"
undated() { grep -v 'date' "$1"; }
cmp -s <(undated "$work/dialog/WINSTF.vtf") <(undated "$work/dialog-replay/WINSTF.vtf") ||
  fail "the replayed journal writes another curve file than the session"
grep -q 'MidP\\Glo\\WavD30.0' "$work/dialog/WINSTF.vtf" || fail "the curves are not of the middle plane in the global frame"
echo "ok"
