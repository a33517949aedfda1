#!/usr/bin/env bash
# The dialog widgets of the list, matrix, selection and button items in
# Windows mode, headless, on the fixture description widgets.mnu read with
# /MENUFILE: an event script opens the menus and dialogs, fills the two
# matrices through their fields and buttons, uses a Selection's action
# button and accepts, and ends through the Exit menu button: exit code 0, the rows
# shown in the boxes, the callbacks' messages, screenshots that pngcheck
# takes, and a journal that line mode replays into the same journal.
# Then the built-in description: a model opened in the command window, the
# Select Elements dialog's Selection used and accepted, the same checks.
# Usage: widgets_mode_test.sh KELDAR MENUFILE MODEL_GEN WORKDIR
set -euo pipefail
keldar=$1 menu=$2 model_gen=$3 work=$4
rm -rf "$work" && mkdir -p "$work/win" "$work/line" "$work/builtin/win" "$work/builtin/line"
unset DISPLAY
fail() { echo "$*"; exit 1; }
cat >"$work/win/script.txt" <<SCRIPT
menu "Data>Table..."
type label:"Hs" "1.5\n"
type label:"Tz" "6\n"
type label:"Hs" "2.5\n"
type label:"Tz" "7.5\n"
type label:"Hs" "3\n"
type label:"Tz" "9\n"
select label:"Diagram" 1
click "Exclude"
select label:"Diagram" 0
type label:"Hs" "25.75"
type label:"Tz" "8"
click "Overwrite"
dump "$work/win/table.txt"
screenshot "Table" "$work/win/table.png"
click "  OK  "
menu "Data>Levels..."
type label:"Level" "3\n"
type label:"Level" "17\n"
dump "$work/win/levels.txt"
screenshot "Levels" "$work/win/levels.png"
click "  OK  "
menu "Data>Elements..."
type label:"Objects" "E1"
click "Include"
screenshot "Elements" "$work/win/elements.png"
click "  OK  "
menu "Data>Exit"
SCRIPT
start=(/PREFIX=./ /NAME=W /STATUS=NEW "/MENUFILE=$menu")
rc=0
(cd "$work/win" && KELDAR_EVENT_SCRIPT="$work/win/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   "${start[@]}" </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$work/win/err.txt")"
# The Table's rows after Return, Exclude and Overwrite: the
# second row left, the first rewritten with the wider value.
# The dump lists a box's lines under it, "*" before a selected one.
rows() {
  awk -v d="dialog \"$2\"" 'index($0, d) == 1 { in_d = 1; next } /^[^ ]/ { in_d = 0 }
    in_d && /^  listbox/ { on = 1; next } in_d && on && /^    [-*] "/ { print; next } { on = 0 }' "$1"
}
printf '    - "25.75   8"\n    * "3       9"\n' | diff - <(rows "$work/win/table.txt" Table) ||
  fail "the Table rows differ"
printf '    - "3 "\n    * "17"\n' | diff - <(rows "$work/win/levels.txt" Levels) || fail "the Levels rows differ"
for png in table levels elements; do
  pngcheck -q "$work/win/$png.png" || fail "pngcheck refuses $png.png"
done
# The callbacks that ran: both matrices' OK, the Selection's Include, the
# dialog's OK and the exit.
callbacks() { grep -ao 'Action text: [^ ]*' "$1" || true; }
callbacks "$work/win/out.txt" >"$work/win/messages.txt"
printf 'Action text: Dat+Tab+Acc\nAction text: Dat+Lev+Acc\nAction text: Dat+Ele+Include+Acc\nAction text: Dat+Ele+Acc\nAction text: Dat+Exi+Acc\n' |
  diff - "$work/win/messages.txt" || fail "the callbacks of the Windows run differ"
# The journal holds the rows the matrices were left with, each command once.
grep -q "^DATA TABLE ( ONLY$" "$work/win/W.JNL" || fail "the Table rows are not in the journal"
grep -qx "DATA LEVELS ( ONLY 3 17 )" "$work/win/W.JNL" || fail "the Levels rows are not in the journal"
[ "$(grep -c '^DATA ELEMENTS' "$work/win/W.JNL")" -eq 1 ] || fail "the Elements dialog is journalled more than once"
# The journal replayed in line mode gives the same journal and runs the same callbacks.
grep -v '^%%' "$work/win/W.JNL" >"$work/line/in.txt"
rc=0
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE "${start[@]}" <in.txt >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the replay in line mode ended with $rc: $(cat "$work/line/out.txt")"
diff <(grep -v '^%%' "$work/win/W.JNL") <(grep -v '^%%' "$work/line/W.JNL") || fail "the journals differ"
callbacks "$work/line/out.txt" | diff "$work/win/messages.txt" - || fail "the replay runs other callbacks"
grep -qx 'DATA EXIT' "$work/win/W.JNL" || fail "the journal has no exit"

# The built-in description on a model: Select>Elements... with Include.
for d in win line; do "$model_gen" "$work/builtin/$d/R1.KVN" >/dev/null; done
cat >"$work/builtin/win/script.txt" <<SCRIPT
click #979
type #992 "FILE OPEN ./ R1 WAVES\n"
type #992 "FILE TRANSFER 1 TOP\n"
click #979
menu "Select>Elements..."
type label:"Element Name" "ALL"
click "Include"
screenshot "Select Elements" "$work/builtin/win/select.png"
click "  OK  "
click #979
type #992 "FILE EXIT\n"
SCRIPT
start=(/PREFIX=./ /NAME=B /STATUS=NEW)
rc=0
(cd "$work/builtin/win" && KELDAR_EVENT_SCRIPT="$work/builtin/win/script.txt" timeout 120 "$keldar" \
   /INTERFACE=WINDOWS "${start[@]}" </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "the built-in description ended with $rc: $(cat "$work/builtin/win/err.txt")"
grep -q 'Number of elements selected: 3' "$work/builtin/win/out.txt" || fail "the Include button selected nothing"
[ "$(grep -c '^SELECT ELEMENTS' "$work/builtin/win/B.JNL")" -eq 1 ] || fail "the selection is journalled more than once"
grep -qx 'SELECT ELEMENTS INCLUDE ALL' "$work/builtin/win/B.JNL" || fail "the selection is not in the journal"
pngcheck -q "$work/builtin/win/select.png" || fail "pngcheck refuses select.png"
grep -v '^%%' "$work/builtin/win/B.JNL" >"$work/builtin/line/in.txt"
rc=0
(cd "$work/builtin/line" && timeout 120 "$keldar" /INTERFACE=LINE "${start[@]}" <in.txt >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the built-in replay in line mode ended with $rc"
diff <(grep -v '^%%' "$work/builtin/win/B.JNL") <(grep -v '^%%' "$work/builtin/line/B.JNL") ||
  fail "the built-in journals differ"
[ "$(grep -c 'Number of elements selected: 3' "$work/builtin/line/out.txt")" -eq 1 ] ||
  fail "the built-in replay does not select the elements once"
echo "the widgets ran as expected"
