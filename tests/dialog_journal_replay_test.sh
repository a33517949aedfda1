#!/usr/bin/env bash
# The dialogs of the example's main job filled in Windows mode, headless, as
# a user fills them (fields cleared and typed, list lines and radio buttons
# chosen, OK): each accepted dialog is one journal line that line mode takes.
# The journal is then replayed in line mode on a new database, and the
# prints of both databases are compared.
# Usage: dialog_journal_replay_test.sh KELDAR EXAMPLE_KVN WORKDIR
set -euo pipefail
keldar=$1 kvn=$2 work=$3
rm -rf "$work" && mkdir -p "$work/win" "$work/line"
unset DISPLAY
fail() { echo "$*"; exit 1; }
cp "$kvn" "$work/win/EXAMPLE.KVN"
cp "$kvn" "$work/line/EXAMPLE.KVN"

# A field set as a user does: the old text selected and replaced.
fill() { printf 'click label:"%s"\nkey Home\nkey Shift+End\nkey Delete\ntype label:"%s" "%s"\n' "$1" "$1" "$2"; }
{
  echo 'menu "File>Open..."'
  fill "Prefix" "./"; fill "Name" "EXAMPLE"; fill "Loadset" "WAVES"
  echo 'click "  OK  "'
  echo 'menu "File>Transfer..."'
  fill "Superelement" "1"; fill "Name" "DECK"
  echo 'click "  OK  "'
  echo 'menu "Create>Wave Spreading Function..."'
  fill "Name" "COS2"; fill "Description" "cosine squared"
  echo 'click "Cosine Power"'
  fill "Power" "2"
  echo 'click "  OK  "'
  # A spreading function of the user's, its rows entered in the matrix.
  echo 'menu "Create>Wave Spreading Function..."'
  fill "Name" "UD"; fill "Description" "user rows"
  echo 'click "User Defined"'
  for row in 0:1 90:0.5; do
    fill "Direction [deg]" "${row%%:*}"; fill "Weight" "${row#*:}"
    echo 'click "Include"'
  done
  echo 'click "  OK  "'
  echo 'menu "Assign>Wave Spectrum Shape..."'
  echo 'select label:"Statistics" "QVT-NA"'
  echo 'click "Pierson Moskowitz"'
  echo 'click "All"'
  echo 'click "  OK  "'
  echo 'menu "Assign>Wave Spreading Function..."'
  echo 'select label:"Statistics" "QVT-NA"'
  echo 'select label:"Spreading function" "COS2"'
  echo 'click "All"'
  echo 'click "  OK  "'
  for d in 0.0:0.12 30.0:0.09 60.0:0.07 90.0:0.06 120.0:0.07 150.0:0.09 180.0:0.12 210.0:0.09 240.0:0.07 \
           270.0:0.06 300.0:0.07 330.0:0.09; do
    echo 'menu "Assign>Wave Direction Probability..."'
    echo "select label:\"Wave direction [deg]\" \"${d%%:*}\""
    fill "Probability" "${d#*:}"
    echo 'click "  OK  "'
    echo 'menu "Assign>Wave Statistics..."'
    echo "select label:\"Wave direction [deg]\" \"${d%%:*}\""
    echo 'select label:"Statistics" "QVT-NA"'
    echo 'click "  OK  "'
  done
  echo 'menu "Create>SN Curve..."'
  fill "Name" "C1"
  echo 'click "LogA"'
  fill "Description" "one slope, m = 3"; fill "m0" "3"; fill "logA0 [N/m^2 or MPa]" "12.164"; fill "logN0" "7"
  echo 'click "Aligned with first"'
  echo 'click "  OK  "'
  echo 'menu "Assign>Thickness Correction..."'
  echo 'select label:"SN curve" "C1"'
  echo 'click "Standard T curve"'
  fill "Reference thickness [m or mm]" "25"
  echo 'click "  OK  "'
  echo 'menu "Define>Default SN Curve..."'
  fill "Curve" "C1"; fill "Safety Factor" "1.0"
  echo 'click "  OK  "'
  echo 'menu "Select>Volume..."'
  fill "X min [m or mm]" "520"; fill "X max [m or mm]" "660"; fill "Y min [m or mm]" "-80"
  fill "Y max [m or mm]" "80"; fill "Z min [m or mm]" "-20"; fill "Z max [m or mm]" "100"
  echo 'click "Include"'
  echo 'click "  OK  "'
  echo 'menu "Create>Fatigue Check Points>Elements..."'
  echo 'click "Stress points"'
  echo 'click "Top"'
  echo 'click "  OK  "'
  echo 'menu "Run>Fatigue Check..."'
  fill "Name" "R1"; fill "Text" "elements at the bracket toe"
  echo 'click "Element Fatigue Check"'
  echo 'click "Yes"'
  echo 'click "  OK  "'
  echo "dump \"$work/win/tree.txt\""
  echo 'click #979'
  echo 'type #992 "FILE EXIT\n"'
} >"$work/win/script.txt"
rc=0
(cd "$work/win" && KELDAR_EVENT_SCRIPT="$work/win/script.txt" timeout 240 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ \
   /NAME=W /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$work/win/err.txt")"
jnl="$work/win/W.JNL"
[ -f "$jnl" ] || fail "no journal"
# One command a dialog (the matrix rows on lines of their own).
commands=$(grep -v '^%' "$jnl" | grep -c -v '^ ' || true)
[ "$commands" -eq 37 ] || fail "the journal holds $commands commands, not 37: $(grep -v '^%' "$jnl")"
grep -qx "CREATE SN-CURVE C1 LOGA 'one slope, m = 3' 3 12.164 7 ALIGNED-WITH-FIRST" "$jnl" ||
  fail "the SN curve's line is not line mode's: $(grep SN-CURVE "$jnl")"
grep -qx "CREATE WAVE-SPREADING-FUNCTION COS2 'cosine squared' COSINE-POWER 2" "$jnl" ||
  fail "the spreading function's line is not line mode's: $(grep SPREADING-FUNCTION "$jnl")"

# The replay on a new database, in line mode: it must reach the FILE EXIT.
cp "$jnl" "$work/line/replay.jnl"
rc=0
(cd "$work/line" && timeout 240 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=L /STATUS=NEW /COMMAND-FILE=replay.jnl \
   </dev/null >out.txt 2>&1) || rc=$?
[ "$rc" -eq 0 ] || fail "the replay ended with $rc: $(tail -20 "$work/line/out.txt")"
grep -q "END OF INPUT" "$work/line/out.txt" && fail "the replay stopped before its end: $(tail -20 "$work/line/out.txt")"

# The same prints of both databases.
prints='PRINT WAVE-SPREADING-FUNCTION COS2 30.0
PRINT WAVE-SPREADING-FUNCTION UD
PRINT SN-CURVE C1
PRINT RUN-OVERVIEW RUNS
PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0
FILE EXIT'
for d in win:W line:L; do
  dir="$work/${d%%:*}" name=${d#*:}
  printf '%s\n' "$prints" >"$dir/prints.jnl"
  rc=0
  (cd "$dir" && timeout 240 "$keldar" /INTERFACE=LINE /PREFIX=./ "/NAME=$name" /STATUS=OLD /COMMAND-FILE=prints.jnl \
     </dev/null >prints.txt 2>&1) || rc=$?
  [ "$rc" -eq 0 ] || fail "the prints of $name ended with $rc: $(tail -20 "$dir/prints.txt")"
done
grep -q "R1" "$work/win/prints.txt" || fail "no run R1 in the prints"
# Names of the database and clock times aside, the prints are the same.
strip() { sed -e 's/\b[WL]\.mod\b/DB.mod/g; s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//g; s/[0-9]*-[A-Z][A-Z][A-Z]-[0-9]*//g' "$1"; }
diff <(strip "$work/win/prints.txt") <(strip "$work/line/prints.txt") || fail "the prints differ"
echo "each dialog journalled one command that line mode replays to the same database"
