#!/usr/bin/env bash
# The tool buttons of the Fatigue Check Results display dialog and the print
# button of an environment print dialog open the Set menu's own dialogs, in
# Windows mode, headless: each accept stores and journals the setting exactly
# as the same dialog opened from the Set menu does.
# Usage: set_dialog_buttons_test.sh KELDAR MODEL_GEN WORKDIR
set -euo pipefail
keldar=$1 model_gen=$2 work=$3
rm -rf "$work" && mkdir -p "$work/button" "$work/menu"
unset DISPLAY
fail() { echo "$*"; exit 1; }
fill() { printf 'click label:"%s"\nkey Home\nkey Shift+End\nkey Delete\ntype label:"%s" "%s"\n' "$1" "$1" "$2"; }
start() {
  echo 'click #979'
  echo 'type #992 "FILE OPEN ./ R1 WAVES\n"'
  echo 'type #992 "FILE TRANSFER 1 TOP\n"'
  echo "type #992 \"CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\\n\""
}
finish() {
  echo 'type #992 "FILE EXIT\n"'
}
# a company name, a plot file name, display borders and a drawing font, then
# the page lines of the prints
{
  start
  echo 'menu "Display>Fatigue Check Results..."'
  echo 'click "Company..."'; fill "Name" "Yard Ltd"; echo 'click "  OK  "'
  echo 'click "Plot..."'; fill "Name" "BUTTONPLOT"; echo 'click "  OK  "'
  echo 'click "Display..."'; fill "Left" "30"; echo 'click "  OK  "'
  echo 'click "Drawing..."'; echo 'click "Frame"'; echo 'click "  OK  "'
  echo 'click " Cancel "'
  echo 'menu "Print>SN Curve..."'
  echo 'click "Print..."'; fill "Page lines" "77"; echo 'click "  OK  "'
  echo 'click " Cancel "'
  finish
} >"$work/button/script.txt"
{
  start
  echo 'menu "Set>Company Name..."'; fill "Name" "Yard Ltd"; echo 'click "  OK  "'
  echo 'menu "Set>Plot..."'; fill "Name" "BUTTONPLOT"; echo 'click "  OK  "'
  echo 'menu "Set>Display..."'; fill "Left" "30"; echo 'click "  OK  "'
  echo 'menu "Set>Drawing..."'; echo 'click "Frame"'; echo 'click "  OK  "'
  echo 'menu "Set>Print..."'; fill "Page lines" "77"; echo 'click "  OK  "'
  finish
} >"$work/menu/script.txt"
for d in button menu; do
  "$model_gen" "$work/$d/R1.KVN" >/dev/null
  rc=0
  (cd "$work/$d" && KELDAR_EVENT_SCRIPT="$work/$d/script.txt" timeout 240 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ \
     /NAME=M /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
  [ "$rc" -eq 0 ] || fail "the $d session ended with $rc: $(cat "$work/$d/err.txt")"
done
sets() { grep '^SET ' "$work/$1/M.JNL" || true; }
[ "$(sets button | wc -l)" -eq 5 ] || fail "the buttons journalled $(sets button | wc -l) settings, not 5: $(sets button)"
diff <(sets button) <(sets menu) || fail "the buttons' settings are not the Set menu's"
sets button | grep -q "^SET COMPANY-NAME 'Yard Ltd'" || fail "no company name: $(sets button)"
sets button | grep -q "BUTTONPLOT" || fail "no plot file name: $(sets button)"
sets button | grep -q "^SET PRINT .* 77 " || fail "no page lines: $(sets button)"
echo "the buttons opened the Set dialogs, whose accepts journalled the Set menu's settings"
