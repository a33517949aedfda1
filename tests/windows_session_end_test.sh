#!/usr/bin/env bash
# Windows mode, headless: an event script that ends without FILE EXIT,
# closing the main window and File > Exit each end the session as FILE EXIT
# does: exit code 0, the database saved and closed (no database journal
# left), FILE EXIT the journal's last command, and the journal replays in
# line mode to its end.
# Usage: windows_session_end_test.sh KELDAR MODEL_GEN WORKDIR
set -euo pipefail
keldar=$1 model_gen=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY
fail() { echo "$*"; exit 1; }
main='KELDAR  1.0-01'
cases=(
  "script-end|"
  "close|close \"$main\""
  "menu-exit|menu \"File>Exit\""
)
for c in "${cases[@]}"; do
  name=${c%%|*} last=${c#*|}
  dir="$work/$name"
  mkdir -p "$dir/replay"
  "$model_gen" "$dir/R1.KVN" >/dev/null
  cp "$dir/R1.KVN" "$dir/replay/"
  {
    echo 'click #979'
    echo 'type #992 "FILE OPEN ./ R1 WAVES\n"'
    echo 'type #992 "FILE TRANSFER 1 TOP\n"'
    [ -z "$last" ] || echo "$last"
  } >"$dir/script.txt"
  rc=0
  (cd "$dir" && KELDAR_EVENT_SCRIPT="$dir/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=E \
     /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: Windows mode ended with $rc: $(cat "$dir/err.txt")"
  # The leak sanitizer's summary of the suppressions it used (sanitizer
  # builds) is not the program's own.
  said=$(awk '/^-+$/ { rule = !rule; next } rule || /^Suppressions used:/ || /^ *count +bytes template/ || NF == 0 { next } { print }' "$dir/err.txt")
  [ -n "$said" ] && fail "$name: said on standard error: $said"
  grep -q "Model database ./E.mod saved and closed" "$dir/out.txt" || fail "$name: the database was not saved and closed"
  [ -e "$dir/E.mod.dsjournal" ] && fail "$name: the database journal was left"
  [ "$(grep -v '^%' "$dir/E.JNL" | tail -1)" = "FILE EXIT" ] ||
    fail "$name: the journal does not end with FILE EXIT: $(grep -v '^%' "$dir/E.JNL")"
  [ "$(grep -c -x 'FILE EXIT' "$dir/E.JNL")" -eq 1 ] || fail "$name: FILE EXIT journalled more than once"
  cp "$dir/E.JNL" "$dir/replay/replay.jnl"
  rc=0
  (cd "$dir/replay" && timeout 120 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=L /STATUS=NEW /COMMAND-FILE=replay.jnl \
     </dev/null >out.txt 2>&1) || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: the replay ended with $rc"
  grep -q "END OF INPUT" "$dir/replay/out.txt" && fail "$name: the replay did not reach its FILE EXIT"
done
echo "the end of the script, closing the main window and File > Exit each end the session as FILE EXIT does"
