#!/usr/bin/env bash
# keldar in Windows mode, headless, with the start-up dialog shown and
# filled by the event script: the browse button names the model database
# and sets its status (New for a missing file, Old for an existing one), an
# accept that the start refuses keeps the dialog open, Cancel ends with 0.
# The session's journal replayed in line mode gives the same journal.
# Usage: windows_startup_test.sh KELDAR MODEL_GEN WORKDIR
set -euo pipefail
keldar=$1 model_gen=$2 work=$3
rm -rf "$work" && mkdir -p "$work/win" "$work/line" "$work/cancel"
unset DISPLAY
fail() { echo "$*"; exit 1; }
run_windows() {  # DIR: runs DIR/script.txt, the exit code in rc
  rc=0
  (cd "$1" && KELDAR_EVENT_SCRIPT="$1/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
     </dev/null >out.txt 2>err.txt) || rc=$?
}
"$model_gen" "$work/win/R1.KVN" >/dev/null
"$model_gen" "$work/line/R1.KVN" >/dev/null

# A new database chosen with the browse button: the chooser's file in the
# working directory is written as its bare name, the status becomes New.
# Old is refused (no such database): the dialog stays open for New.
cat >"$work/win/script.txt" <<SCRIPT
answer file "$work/win/W.mod"
click "..."
expect label:"Name" text "W"
expect label:"Prefix" text ""
expect "New" checked
click "Old"
click "  OK  "
expect "  OK  " visible
expect label:"Name" text "W"
click "New"
click "  OK  "
click #979
type #992 "FILE OPEN ./ R1 WAVES\n"
type #992 "FILE TRANSFER 1 TOP\n"
type #992 "FILE EXIT\n"
SCRIPT
run_windows "$work/win"
[ "$rc" -eq 0 ] || fail "the session ended with $rc: $(cat "$work/win/err.txt")"
grep -q 'The model database does not exist' "$work/win/out.txt" || fail "the refused accept said nothing"
[ -f "$work/win/W.mod" ] || fail "no model database W.mod"
grep -qx 'FILE TRANSFER 1 TOP' "$work/win/W.JNL" || fail "the commands are not in the journal"

# The journal replayed in line mode writes the same journal.
grep -v '^%%' "$work/win/W.JNL" >"$work/line/in.txt"
rc=0
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=W /STATUS=NEW <in.txt >out.txt 2>&1) ||
  rc=$?
[ "$rc" -eq 0 ] || fail "the replay ended with $rc"
diff <(grep -v '^%%' "$work/win/W.JNL") <(grep -v '^%%' "$work/line/W.JNL") || fail "the journals differ"

# The same database chosen again is Old and opens.
cat >"$work/win/script.txt" <<SCRIPT
answer file "$work/win/W.mod"
click "..."
expect "Old" checked
click "  OK  "
click #979
type #992 "FILE EXIT\n"
SCRIPT
run_windows "$work/win"
[ "$rc" -eq 0 ] || fail "reopening ended with $rc: $(cat "$work/win/err.txt")"
grep -q 'The model database does not exist' "$work/win/out.txt" && fail "the old database was not found"

# Cancel ends the program at once with 0 and opens no journal.
printf 'click " Cancel "\n' >"$work/cancel/script.txt"
run_windows "$work/cancel"
[ "$rc" -eq 0 ] || fail "Cancel ended with $rc"
compgen -G "$work/cancel/*.JNL" >/dev/null && fail "Cancel opened a journal"
# The name the dialog offers: New where no such database is, Old where it
# is; OK and Cancel stay where they are as the status is chosen.
mkdir -p "$work/offered"
d=$work/offered
printf 'dump "%s/open.txt"\nclick "Old"\ndump "%s/old.txt"\nclick "New"\ndump "%s/new.txt"\nkey Escape\n' \
  "$d" "$d" "$d" >"$d/script.txt"
run_windows "$d"
[ "$rc" -eq 0 ] || fail "the offered name's session ended with $rc"
name=$(grep -m1 '^  edit #[0-9]* "[^ "]' "$d/open.txt" | sed 's/^  edit #[0-9]* "\([^"]*\)".*/\1/')
[ -n "$name" ] || fail "no name offered"
grep -q '^  radio #[0-9]* "New" .*check=1' "$d/open.txt" || fail "the offered $name, not there, opens as Old"
buttons() { grep -E '^  button .*"(  OK  | Cancel )"' "$1" | sed 's/ focus//'; }
[ "$(buttons "$d/open.txt")" = "$(buttons "$d/old.txt")" ] && [ "$(buttons "$d/open.txt")" = "$(buttons "$d/new.txt")" ] ||
  fail "OK and Cancel moved: $(buttons "$d/open.txt") / $(buttons "$d/old.txt")"
touch "$d/$name.mod"
run_windows "$d"
grep -q '^  radio #[0-9]* "Old" .*check=1' "$d/open.txt" || fail "the offered $name, there, does not open as Old"
echo "the start-up dialog ran as expected"
