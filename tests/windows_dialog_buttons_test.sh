#!/usr/bin/env bash
# A dialog keeps its size and its buttons' places while it is open: Print >
# SN Curve Sorted, whose societies show lists of 2 to 12 lines, stands as
# tall as its tallest branch from the start, and each society chosen in
# turn (headless, from an event script) leaves the dialog's size and OK,
# Apply and Cancel where they were; a click where OK stands then takes OK.
# Usage: windows_dialog_buttons_test.sh KELDAR WORKDIR
set -uo pipefail
keldar=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
fail() { echo "$*"; echo "-- keldar output"; cat out.txt err.txt 2>/dev/null; exit 1; }
societies="ABS API QVT DOE HSE NORSOK NS User ALL"
{
  echo 'menu "Print>SN Curve Sorted..."'
  echo 'dump "opened.txt"'
  for s in $societies; do
    echo "click \"$s\""
    echo "dump \"$s.txt\""
  done
  echo 'select label:"SN curve name" "ABS-B-A"'
  echo 'click "  OK  "'
  echo 'dump "accepted.txt"'
  echo 'menu "File>Exit"'
} >script.txt
rc=0
KELDAR_EVENT_SCRIPT=script.txt timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=B /STATUS=NEW \
  </dev/null >out.txt 2>err.txt || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc"
# place FILE: the dialog's rectangle and its three buttons' rectangles
place() {
  sed -n '/^dialog "Print SN Curve Sorted"/,/^[a-z]/p' "$1" |
    grep -E '^dialog|"  OK  "|" Apply "|" Cancel "' | grep -oE '\([0-9]+,[0-9]+ [0-9]+x[0-9]+\)' | tr '\n' ' '
}
first=$(place opened.txt)
[ "$(echo "$first" | wc -w)" -eq 8 ] || fail "the dialog and its three buttons are not all shown: $first"
for s in $societies; do
  grep -q "radio .*\"$s\" .* check=1" "$s.txt" || fail "$s was not chosen"
  now=$(place "$s.txt")
  [ "$now" = "$first" ] || fail "choosing $s moved the dialog or its buttons: $now (opened: $first)"
done
grep -q '^dialog "Print SN Curve Sorted" .* hidden' accepted.txt || fail "OK, clicked where it stood, did not accept the dialog"
grep -q '^PRINT SN-CURVE-SORTED ALL' B.JNL || fail "the accepted print was not journalled: $(grep -v '^%' B.JNL)"
echo "the dialog and its buttons stayed put through every society: $first"
