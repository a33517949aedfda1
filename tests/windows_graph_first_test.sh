#!/usr/bin/env bash
# A graph as the session's first picture in Windows mode, headless: on a
# model that line mode made (whose settings keep the display device of a
# run without a screen), Display > SN Curve draws the curve into the
# graphics window, which the graph brings up as a model display does.
# Usage: windows_graph_first_test.sh KELDAR EXAMPLE_KVN WORKDIR PNG_TOOLS
set -uo pipefail
. "$(dirname "$0")/progress_wait.sh"
keldar=$1 kvn=$2 work=$3 png_tools=$4
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY KELDAR_GRAPHICS_RECORD
fail() {
  echo "$*"
  [ -s "$work/out.txt" ] && { echo "-- the end of the output"; tail -n 20 "$work/out.txt"; }
  exit 1
}
cp "$kvn" "$work/EXAMPLE.KVN"
printf 'FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\nFILE EXIT\n' >"$work/setup.jnl"
(cd "$work" && while_progressing . 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW \
   /COMMAND-FILE=setup.jnl </dev/null >setup.txt 2>&1) || fail "the model could not be made"
cat >"$work/script.txt" <<SCRIPT
menu "Display>SN Curve..."
select focus 0
click "  OK  "
pump
dump "$work/tree.txt"
screenshot "KELDAR 1.0-01" "$work/graph.png"
SCRIPT
(cd "$work" && KELDAR_EVENT_SCRIPT=script.txt timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=EXAMPLE \
   /STATUS=OLD </dev/null >out.txt 2>&1) || fail "the Windows-mode session failed"
grep -q '^  class "qelm_windows01" .* visible' "$work/tree.txt" || fail "no graphics window shows the graph"
# The curve is drawn in yellow on the black picture.
yellow=$(python3 "$png_tools" count "$work/graph.png" ffff00 | sed 's/.*=//')
[ "${yellow:-0}" -gt 100 ] || fail "the graphics window holds no curve ($yellow yellow pixels)"
echo "ok"
