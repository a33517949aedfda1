#!/usr/bin/env bash
# The file chooser of Windows mode shown as its dialog (headless, used by
# the event script as a user uses it): the command-file chooser lists the
# folders and the *.jnl files only, offers its file types with "All files",
# and a double click on a file reads it; the start-up dialog's browse lists
# the *.mod files.
# Usage: windows_chooser_test.sh KELDAR WORKDIR
set -euo pipefail
keldar=$1 work=$2
rm -rf "$work" && mkdir -p "$work/read" "$work/start"
unset DISPLAY
fail() { echo "$*"; exit 1; }
# The lines of a list box or combo box of the chooser in a dump: "line" per line.
lines_of() { awk -v id="$2" '
  /^dialog "/ { on = index($0, "dialog \"'"$3"'\"") == 1; next }
  /^[^ ]/ { on = 0 }
  on && $1 ~ /^(listbox|combobox)$/ { here = ($2 == id); next }
  on && /^  [a-z]/ { here = 0 }
  on && here && /^    [-*] / { sub(/^    [-*] /, ""); gsub(/^"|"$/, ""); print }' "$1"; }

cd "$work/read"
printf '$ wrong = 1 $\n' >0.txt
printf '$ right = 1 $\n' >A.jnl
mkdir sub
cat >script.txt <<SCRIPT
click #979
answer file dialog
click #981
dump "$work/read/journal-only.txt"
select #103 "All files (*.*)"
dump "$work/read/all-files.txt"
select #103 "Journal file (*.JNL)"
select #100 "A.jnl"
dblclick #100
type #992 "FILE EXIT\n"
SCRIPT
rc=0
KELDAR_EVENT_SCRIPT="$work/read/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M /STATUS=NEW \
  </dev/null >out.txt 2>err.txt || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat err.txt)"
[ "$(lines_of journal-only.txt '#100' 'Command Input File' | tr '\n' ' ')" = "../ sub/ A.jnl M.JNL " ] ||
  fail "the journal files are not listed alone: $(lines_of journal-only.txt '#100' 'Command Input File' | tr '\n' ' ')"
[ "$(lines_of journal-only.txt '#103' 'Command Input File' | tr '\n' '|')" = "Journal file (*.JNL)|All files (*.*)|" ] ||
  fail "the file types are not offered: $(lines_of journal-only.txt '#103' 'Command Input File' | tr '\n' '|')"
lines_of all-files.txt '#100' 'Command Input File' | grep -qx '0.txt' || fail "All files does not list 0.txt"
grep -qxF '% $ right = 1 $' M.JNL || fail "the double click did not read A.jnl: $(grep -v '^%%' M.JNL)"
grep -qF 'wrong' M.JNL && fail "a file outside the filter was read"

cd "$work/start"
: >model.mod
: >notes.txt
cat >script.txt <<SCRIPT
answer file dialog
click "..."
dump "$work/start/browse.txt"
click "Cancel"
click " Cancel "
SCRIPT
rc=0
KELDAR_EVENT_SCRIPT="$work/start/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS </dev/null >out.txt 2>err.txt || rc=$?
[ "$rc" -eq 0 ] || fail "the start-up dialog ended with $rc: $(cat err.txt)"
listed=$(lines_of browse.txt '#100' 'Keldar Model file' | tr '\n' ' ')
[ "$listed" = "../ model.mod " ] || fail "the start-up browse lists: $listed"
[ "$(lines_of browse.txt '#103' 'Keldar Model file' | head -1)" = "Database files (*.MOD)" ] ||
  fail "the start-up browse does not offer its database files first: $(lines_of browse.txt '#103' 'Keldar Model file')"
echo "the file choosers filter their lists, offer their file types and take a double click"
