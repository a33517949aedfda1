#!/usr/bin/env bash
# The view in Windows mode is journalled, headless: on the example model a
# session displays the superelement, turns it with the Up button of the
# graphics window's View dialog, frames it with its Frame button and plots
# it. The journal holds the line-mode commands of both changes, and its
# replay in line mode on the same model plots the same picture, byte for
# byte but for the date; without the two lines the replay plots another.
# The line-mode VIEW command is journalled as typed.
# Usage: windows_view_journal_test.sh KELDAR EXAMPLE_KVN WORKDIR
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
model() {  # DIR: a copy of the model in DIR
  mkdir -p "$1" && cp "$work/model/EXAMPLE.mod" "$work/model/EXAMPLE.KVN" "$1/"
}

model "$work/win"
cat >"$work/win/script.txt" <<'SCRIPT'
click #979
type #992 "SET PLOT ON POSTSCRIPT A4 ./ VIEWS\n"
menu "Display>Superelement"
menu "View..."
click " Up "
click " Frame "
close "View"
menu "Plot"
SCRIPT
(cd "$work/win" && KELDAR_EVENT_SCRIPT=script.txt timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=EXAMPLE \
   /STATUS=OLD </dev/null >out.txt 2>&1) || fail "the Windows-mode session failed"
[ -s "$work/win/VIEWS.PS" ] || fail "the Windows-mode session plotted nothing"
commands=$(grep -v '^%' "$work/win/EXAMPLE.JNL")
for line in "VIEW ROTATE UP 10" "VIEW FRAME"; do
  grep -qx "$line" <<<"$commands" || fail "the journal lacks \"$line\": $commands"
done

replay() {  # DIR JOURNAL: the journal replayed in line mode on a copy of the model
  model "$1"
  cp "$2" "$1/replay.jnl"
  (cd "$1" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=replay.jnl \
     </dev/null >out.txt 2>&1) || fail "the replay in $1 failed"
}
grep -v '^%' "$work/win/EXAMPLE.JNL" >"$work/journal.jnl"
replay "$work/replay" "$work/journal.jnl"
cmp -s <(plot_picture "$work/win/VIEWS.PS") <(plot_picture "$work/replay/VIEWS.PS") ||
  fail "the replayed journal plots another picture than the session"
grep -v '^VIEW' "$work/journal.jnl" >"$work/unturned.jnl"
replay "$work/unturned" "$work/unturned.jnl"
cmp -s <(plot_picture "$work/win/VIEWS.PS") <(plot_picture "$work/unturned/VIEWS.PS") &&
  fail "the picture does not depend on the view: the comparison shows nothing"

# Line mode journals its VIEW as typed.
model "$work/line"
printf 'DISPLAY SUPERELEMENT\nVIEW ROTATE TO 30 -20 0\nFILE EXIT\n' >"$work/line/typed.jnl"
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=typed.jnl \
   </dev/null >out.txt 2>&1) || fail "the line-mode session failed"
grep -q '^VIEW ROTATE TO 30 -20 0' "$work/line/EXAMPLE.JNL" ||
  fail "line mode did not journal its VIEW: $(grep -v '^%' "$work/line/EXAMPLE.JNL")"
echo "ok"
