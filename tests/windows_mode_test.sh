#!/usr/bin/env bash
# keldar in Windows mode, headless, driven by an event script that types
# commands into the command window, asks for help, aborts, reads a command
# file chosen in the chooser and ends with FILE EXIT: exit code 0 and the
# journal that line mode writes for the same commands; the screenshots open
# in outside decoders. Then COMMAND-FILE with FORCED-EXIT, closing the main
# window, an unanswered start-up and no display at all.
# Usage: windows_mode_test.sh KELDAR MODEL_GEN WORKDIR PNG_TOOLS
set -euo pipefail
keldar=$1 model_gen=$2 work=$3 png_tools=$4
rm -rf "$work" && mkdir -p "$work/win" "$work/line" "$work/forced" "$work/close" "$work/abort"
unset DISPLAY
fail() { echo "$*"; exit 1; }
for d in win line forced close; do
  "$model_gen" "$work/$d/R1.KVN" >/dev/null
  printf 'PRINT RUN-OVERVIEW RUNS\n' >"$work/$d/more.jnl"
done
main='KELDAR  1.0-01'
cat >"$work/win/script.txt" <<SCRIPT
click #979
type #992 "FILE OPEN ./ R1 WAVES\n"
type #992 "FILE TRANSFER 1 TOP\n"
type #992 "PRINT ?\n"
click #983
answer file "$work/win/more.jnl"
click #981
screenshot "$main" "$work/win/main.png"
screenshot "$main    Print" "$work/win/print.png"
dump "$work/win/tree.txt"
type #992 "FILE EXIT\n"
SCRIPT
rc=0
(cd "$work/win" && KELDAR_EVENT_SCRIPT="$work/win/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   /PREFIX=./ /NAME=M /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$work/win/err.txt")"
printf 'FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\nPRINT ?\n..\n@ more.jnl\nFILE EXIT\n' >"$work/line/in.txt"
rc=0
(cd "$work/line" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=NEW <in.txt >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "line mode ended with $rc"
diff <(grep -v '^%%' "$work/win/M.JNL") <(grep -v '^%%' "$work/line/M.JNL") ||
  fail "the journals differ"
grep -qx 'PRINT RUN-OVERVIEW RUNS' "$work/win/M.JNL" || fail "the chosen command file did not run"
# what the window showed: help in the output area, the printed report in
# the print window, the command window back at the top level
grep -q 'RUN-OVERVIEW' "$work/win/tree.txt" || fail "no help listing in the output area"
grep -q 'Current selection of executed Runs' "$work/win/tree.txt" || fail "nothing in the print window"
grep -q 'static #991 "# "' "$work/win/tree.txt" || fail "the prompt is not the top level's"
for png in main print; do
  pngcheck -q "$work/win/$png.png" || fail "pngcheck refuses $png.png"
done
# the main window's face beside the command buttons, probed
python3 "$png_tools" probe "$work/win/main.png" 450 200 c0c0c0

# COMMAND-FILE with FORCED-EXIT: the file runs before any event, then the end
: >"$work/forced/none.txt"
printf 'FILE OPEN ./ R1 WAVES\n! touch from-file\nFILE TRANSFER 1 TOP\n' >"$work/forced/start.jnl"
rc=0
(cd "$work/forced" && KELDAR_EVENT_SCRIPT="$work/forced/none.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   /PREFIX=./ /NAME=F /STATUS=NEW "/COMMAND-FILE=start.jnl" /FORCED-EXIT=on </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "COMMAND-FILE with FORCED-EXIT ended with $rc: $(cat "$work/forced/err.txt")"
grep -qx 'FILE TRANSFER 1 TOP' "$work/forced/F.JNL" || fail "the start command file was not run"
grep -q 'Program exit requested from command line' "$work/forced/out.txt" || fail "no forced exit"
[ ! -e "$work/forced/from-file" ] || fail "the start command file ran an operating-system command"

# closing the main window ends the program as its exit does
printf 'click #979\ntype #992 "$ speed = 2 $\\n"\ntype #992 "! touch typed\\n"\nclose "%s"\n' "$main" \
  >"$work/close/script.txt"
rc=0
(cd "$work/close" && KELDAR_EVENT_SCRIPT="$work/close/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS \
   /PREFIX=./ /NAME=C /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "closing the main window ended with $rc"
grep -q '^%% Closed' "$work/close/C.JNL" || fail "the journal was not closed"
grep -qxF '% $ speed = 2 $' "$work/close/C.JNL" || fail "the typed expression is not in the journal"
# the command window is the user's own input: its "!" line runs
[ -e "$work/close/typed" ] || fail "a \"!\" line typed in the command window did not run"

# an unanswered start-up ends with the start-up-aborted code and never waits
: >"$work/abort/none.txt"
rc=0
(cd "$work/abort" && KELDAR_EVENT_SCRIPT="$work/abort/none.txt" timeout 60 "$keldar" /INTERFACE=WINDOWS \
   </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 3 ] || fail "an unanswered start-up ended with $rc"
grep -q 'Program aborted' "$work/abort/err.txt" || fail "no Program aborted"

# PICK and COMMAND ask for the Windows front end too; without a display or
# an event script that is the start-up error
for value in WINDOWS PICK COMMAND; do
  rc=0
  timeout 60 "$keldar" /INTERFACE=$value </dev/null >"$work/abort/$value.out" 2>"$work/abort/$value.err" || rc=$?
  [ "$rc" -eq 1 ] || fail "/INTERFACE=$value without display ended with $rc"
  grep -q '^STARTUP ERROR: no display is available' "$work/abort/$value.err" || fail "$value: $(cat "$work/abort/$value.err")"
done
echo "Windows mode ran as expected"
