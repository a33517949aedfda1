#!/usr/bin/env bash
# The Run Fatigue Check dialog in Windows mode, headless, driven by an event
# script on the example's model with its runs R1 to R3 (R3 a hotspot check):
# "Save hotspot results for postprocessing" is greyed, and Tab passes it by,
# while the element check is chosen (also when the dialog opens with it),
# and usable again for the hotspot check.
# The item keeps its value: an accepted element run is journalled as before
# (with the hotspot switch as it was left) and its journal replays in line
# mode to the same command.
# Usage: windows_run_save_choices_test.sh KELDAR EXAMPLE_KVN EXAMPLES WORKDIR
set -uo pipefail
keldar=$1 kvn=$2 examples=$3 work=$4
fail() { echo "$*"; exit 1; }
. "$(dirname "$0")/example_windows_session.sh"
hot_label="Save hotspot results for postprocessing"
# The hotspot switch in a dump: its label and its two buttons, "#id state...".
switch() {
  sed -n '/^dialog "Run Fatigue Check"/,/^[a-z]/p' "$1" | grep -A2 "^  static #[0-9]* \"$hot_label\"" |
    sed 's/^  [a-z]* \(#[0-9]*\) "[^"]*" ([^)]*)\(.*\)/\1\2/'
}

# The dialog as it opens (the last run's hotspot check), with the element
# check chosen, then the hotspot check again; Tab from the element check.
d=$work/states
mkdir -p "$d"
cat >"$d/script.txt" <<SCRIPT
menu "Run>Fatigue Check..."
dump "$d/open.txt"
click "Element Fatigue Check"
dump "$d/element.txt"
key Tab
key Tab
key Tab
dump "$d/tab.txt"
click "Hotspot Fatigue Check"
dump "$d/hotspot.txt"
key Escape
menu "File>Exit"
SCRIPT
session "$d"
# DUMP enabled|disabled: the hotspot switch's label and buttons as wanted.
expect_switch() {
  [ "$(switch "$1" | wc -l)" -eq 3 ] || fail "no hotspot switch in $1"
  while read -r line; do
    case $2:$line in
      enabled:*" disabled"*) fail "the hotspot switch is greyed in $1: $line" ;;
      disabled:*" disabled"*) ;;
      disabled:*) fail "the hotspot switch is usable with the element check in $1: $line" ;;
    esac
  done < <(switch "$1")
}
for state in open:enabled element:disabled hotspot:enabled; do expect_switch "$d/${state%%:*}.txt" "${state#*:}"; done
focus=$(sed -n '/^dialog "Run Fatigue Check"/,/^[a-z]/p' "$d/tab.txt" | grep ' focus')
echo "$focus" | grep -q '"  OK  "' || fail "Tab past the element switch does not reach OK: $focus"

# Accepted element runs: CASE, the clicks before the element check, and the
# command journalled (as the dialog journalled it before the switch greyed).
ids=($(switch "$d/open.txt" | cut -d' ' -f1))
cases=(
  "default||RUN FATIGUE-CHECK R4 'hotspot dump' ELEMENT-FATIGUE-CHECK NO YES YES"
  "kept-no|click ${ids[2]}|RUN FATIGUE-CHECK R4 'hotspot dump' ELEMENT-FATIGUE-CHECK NO YES NO"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name clicks want <<<"$c"
  d=$work/$name
  mkdir -p "$d"
  { echo 'menu "Run>Fatigue Check..."'; [ -n "$clicks" ] && echo "$clicks"
    echo 'click "Element Fatigue Check"'; echo 'click "  OK  "'
    # Opened again, the dialog offers the element check with the switch greyed.
    echo 'menu "Run>Fatigue Check..."'; echo "dump \"$d/again.txt\""; echo 'key Escape'; echo 'menu "File>Exit"'
  } >"$d/script.txt"
  session "$d"
  expect_switch "$d/again.txt" disabled
  got=$(grep '^RUN FATIGUE-CHECK' "$d/M.JNL")
  [ "$got" = "$want" ] || fail "$name: the run is journalled as \"$got\", not \"$want\""
  # The journal replayed in line mode gives the same command.
  r=$d/replay
  copy_model "$work/template" "$r" || fail "the model cannot be copied"
  cp "$d/M.JNL" "$r/replay.jnl"
  (cd "$r" && timeout 300 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=OLD /COMMAND-FILE=replay.jnl \
     </dev/null >out.txt 2>&1) || fail "$name: the journal does not replay: $(tail -5 "$r/out.txt")"
  got=$(grep '^RUN FATIGUE-CHECK' "$r/M.JNL")
  [ "$got" = "$want" ] || fail "$name: the replay journals \"$got\", not \"$want\""
done
echo "the hotspot save switch is greyed for element checks; element runs journal and replay as before"
