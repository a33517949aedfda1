#!/usr/bin/env bash
# The label, field, text-box, choice and toggle widgets in Windows mode,
# headless, on the fixture description fields.mnu read with /MENUFILE: an
# event script opens the dialog from its menu, sets every widget (the file
# field through its browse button, which fills the linked folder field),
# asks for a field's help with F1, accepts and ends through the menu: exit
# code 0, the callbacks' messages, a screenshot that pngcheck takes, and a
# journal that line mode replays into the same journal and messages.
# Usage: windows_fields_test.sh KELDAR MENUFILE WORKDIR
set -euo pipefail
keldar=$1 menu=$2 work=$3
rm -rf "$work" && mkdir -p "$work/win/models" "$work/line"
unset DISPLAY
fail() { echo "$*"; exit 1; }
: >"$work/win/models/deck.mod"
cat >"$work/win/script.txt" <<SCRIPT
menu "Edit>Values..."
expect "Verbose" checked
expect "Fast" checked
type label:"Count" "35"
key F1
type label:"Title" "  spaced title "
answer file "$work/win/models/deck.mod"
click "..."
expect label:"Model" text "deck"
expect label:"Folder" text "$work/win/models/"
type label:"Notes" "first line\nsecond line"
click "Verbose"
click "Slow"
select label:"Curve" "API"
screenshot "Values" "$work/win/values.png"
click "  OK  "
menu "Edit>Exit"
SCRIPT
start=(/PREFIX=./ /NAME=F /STATUS=NEW "/MENUFILE=$menu")
rc=0
(cd "$work/win" && KELDAR_EVENT_SCRIPT="$work/win/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   "${start[@]}" </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$work/win/err.txt")"
journal() { grep -v '^%%' "$1/F.jnl"; }
flat() { journal "$1" | sed -e ':a' -e 'N' -e '$!ba' -e 's/\n    / /g'; }  # continuation lines joined
flat "$work/win" | grep -qF "EDIT VALUES 35 1.5 '  spaced title ' deck $work/win/models/ (" ||
  fail "the fields' values are not journalled: $(journal "$work/win")"
flat "$work/win" | grep -qF "'first line' 'second line' )" || fail "the text box is not journalled"
flat "$work/win" | grep -qF "OFF SLOW API" || fail "the choices are not journalled"
grep -q 'Input of a whole number' "$work/win/err.txt" || fail "F1 gave no help"
pngcheck -q "$work/win/values.png" || fail "pngcheck refuses values.png"

# The journal replayed in line mode: the same journal and callback messages.
journal "$work/win" >"$work/line/in.txt"
rc=0
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE "${start[@]}" <in.txt >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the replay ended with $rc: $(tail -5 "$work/line/out.txt")"
diff <(journal "$work/win") <(journal "$work/line") || fail "the journals differ"
messages() { grep -o 'Action text: .*' "$1" | sed 's/ *$//'; }
diff <(messages "$work/win/err.txt") <(messages "$work/line/out.txt") || fail "the callback messages differ"
[ "$(messages "$work/line/out.txt" | wc -l)" -eq 2 ] || fail "not two callbacks: $(messages "$work/line/out.txt")"
echo "the field and choice widgets ran as expected"
