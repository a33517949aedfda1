#!/usr/bin/env bash
# The dialogs of the built-in description in Windows mode, headless, driven
# by an event script: a choice shows the items of the chosen branch (the
# wave statistics' kinds, their input kinds and matrices); an accept refused
# without a word says which shown items hold no value; a shown dialog blocks
# the main window until it is closed, Escape closes it; a field's error box
# is captioned and owned by its dialog, and the field keeps its text and
# the focus; radio buttons show their labels, not their keywords; the
# thickness correction's long curve list is worked from the keyboard. Escape in
# the start-up dialog cancels the start.
# Usage: windows_dialogs_test.sh KELDAR EXAMPLE_KVN WORKDIR
set -euo pipefail
keldar=$1 kvn=$2 work=$3
rm -rf "$work" && mkdir -p "$work/job" "$work/startup"
unset DISPLAY
fail() { echo "$*"; exit 1; }
cp "$kvn" "$work/job/EXAMPLE.KVN"
d=$work/job
cat >"$d/script.txt" <<SCRIPT
menu "Create>Wave Statistics..."
expect "Probability" checked
expect label:"Scatter Diagram" visible
expect label:"Hs [m]" visible
expect label:"Tz [s]" visible
dump "$d/blocked.txt"
select label:"Type" "ISSC Scatter Diagram"
expect label:"T1 [s]" visible
click "Occurence"
expect label:"Occurrences" visible
type label:"Name" "S1"
click "  OK  "
dump "$d/refused.txt"
key Escape
dump "$d/escaped.txt"
menu "File>Open..."
click label:"Name"
key Home; key Shift+End; key Delete
type label:"Name" "EXAMPLE"
type label:"Loadset" "WAVES"
click "  OK  "
menu "File>Transfer..."
type label:"Name" "DECK"
type label:"Superelement" "1abc"
key Tab
expect label:"Superelement" text "1abc"
dump "$d/field.txt"
click " Cancel "
menu "Assign>Thickness Correction..."
click label:"SN curve"
key PageDown
dump "$d/paged.txt"
type label:"SN curve" "n"
dump "$d/curves.txt"
key Escape
menu "Create>Fatigue Check Points>Elements..."
expect "Stress points" checked
expect "Top" checked
expect "Corner points" unchecked
key Escape
menu "File>Exit"
SCRIPT
rc=0
(cd "$d" && KELDAR_EVENT_SCRIPT="$d/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=D \
   /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$d/err.txt")"
main() { grep -m1 "\"LuMainWinClass\"" "$1"; }
main "$d/blocked.txt" | grep -q " disabled" || fail "the main window takes input beside the dialog: $(main "$d/blocked.txt")"
main "$d/escaped.txt" | grep -q " disabled" && fail "the main window stays blocked after Escape"
grep -q '^dialog "Create Wave Statistics" .* hidden' "$d/escaped.txt" || fail "Escape did not close the dialog"
grep -qF 'messagebox "Warning" "The input was not accepted.\nWithout a value: Description, ISSC Scatter Diagram.\n" owner "Create Wave Statistics"' \
  "$d/refused.txt" || fail "the refused accept did not say what is missing: $(grep messagebox "$d/refused.txt")"
grep -qF 'messagebox "Error" "Superelement: 1abc is not a whole number.\n" owner "Transfer Superelement"' "$d/field.txt" ||
  fail "the field's error box is not the dialog's: $(grep messagebox "$d/field.txt")"
grep 'edit ' "$d/field.txt" | grep -F '"1abc"' | grep -q ' focus ' || fail "the bad field lost the focus"
grep -q "^FILE TRANSFER" "$d/D.JNL" && fail "a refused transfer was journalled"
# The thickness correction's long curve list from the keyboard: a page
# down, then the first curve with n.
chosen=$(sed -n '/^dialog "Assign SN curve thickness correction"/,/^[a-z]/p' "$d/curves.txt" | grep -E '^    \* "' || true)
echo "$chosen" | grep -q '"N' || fail "the letter n did not choose an N curve: ${chosen:-none}"
sed -n '/^dialog "Assign SN curve thickness correction"/,/^[a-z]/p' "$d/paged.txt" | grep -q 'listbox .* top=[1-9]' ||
  fail "PageDown did not move the curve list"

# Escape in the start-up dialog: the start is cancelled, no journal is opened.
printf 'key Escape\n' >"$work/startup/script.txt"
rc=0
(cd "$work/startup" && KELDAR_EVENT_SCRIPT="$work/startup/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Escape in the start-up dialog ended with $rc: $(cat "$work/startup/err.txt")"
compgen -G "$work/startup/*.JNL" >/dev/null && fail "Escape in the start-up dialog opened a journal"
echo "the dialogs show their choices, say what is missing, block the main window and own their error boxes"
