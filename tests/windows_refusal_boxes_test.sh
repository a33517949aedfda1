#!/usr/bin/env bash
# Refusals of the dialogs' accepts in Windows mode, headless, driven by an
# event script on the example's model with its runs R1 to R3: each comes in
# a box over its dialog, which stays open, with the field it concerns
# focused and its text selected. The Run dialog offers a name no run has;
# a name that exists is refused with the Name field selected. A hotspot
# whose node is given with element 0 names the node's elements in the box
# with its Element field selected. Select Volume with bounds left empty
# names them, and says nothing of the exchange or of the selection's count
# in the output area. Print Fatigue Check Results with no run chosen names
# the list and does not say that a run given does not exist.
# Usage: windows_refusal_boxes_test.sh KELDAR EXAMPLE_KVN EXAMPLES WORKDIR
set -uo pipefail
keldar=$1 kvn=$2 examples=$3 work=$4
fail() { echo "$*"; exit 1; }
. "$(dirname "$0")/example_windows_session.sh"
# The dialog's part of a dump, and the message boxes of the dump.
part() { sed -n "/^dialog \"$2\"/,/^[a-z]/p" "$1"; }
boxes() { grep '^messagebox' "$1"; }
# The edits of a dialog in a dump, shown ones in their order: "#id text sel".
edits() { part "$1" "$2" | grep '^  edit .* visible' | sed 's/^  edit \(#[0-9]*\) "\([^"]*\)".*\( sel=[0-9-]*\).*/\1 \2\3/'; }

# The control numbers of the hotspot dialog's fields (the dialog opened first).
d=$work/ids
mkdir -p "$d"
printf 'menu "Create>Fatigue Check Points>Hotspot..."\ndump "%s/hot.txt"\nkey Escape\nmenu "File>Exit"\n' "$d" >"$d/script.txt"
session "$d"
mapfile -t hot < <(edits "$d/hot.txt" "Create Hotspot" | cut -d' ' -f1)
[ "${#hot[@]}" -eq 8 ] || fail "the hotspot dialog shows ${#hot[@]} fields, not name, text and three nodes with elements"

d=$work/job
mkdir -p "$d"
cat >"$d/script.txt" <<SCRIPT
menu "Create>Fatigue Check Points>Hotspot..."
type ${hot[0]} "TOE3"
type ${hot[2]} "226"
type ${hot[4]} "532"
type ${hot[5]} "214"
type ${hot[6]} "537"
type ${hot[7]} "215"
click "  OK  "
dump "$d/hotspot.txt"
key Escape
menu "Run>Fatigue Check..."
dump "$d/run-offered.txt"
click label:"Text"
type label:"Name" "R3"
click "  OK  "
dump "$d/run-refused.txt"
key Escape
menu "Select>Volume..."
type label:"X min [m or mm]" "520"
click "Include"
dump "$d/volume.txt"
key Escape
menu "Print>Fatigue Check Results..."
click "  OK  "
dump "$d/print.txt"
key Escape
menu "File>Exit"
SCRIPT
session "$d"

# The hotspot: its node's elements in the box, its Element field selected.
box=$(boxes "$d/hotspot.txt")
for text in "3 KELDAR elements contain node 226" "Element: 164" "Element: 214" "Element: 219" \
  "Hotspot TOE3 is not created."; do
  echo "$box" | grep -qF "$text" || fail "the hotspot's box lacks \"$text\": ${box:-no box}"
done
echo "$box" | grep -q 'owner "Create Hotspot"$' || fail "the hotspot's box is not the dialog's: $box"
grep -q "^dialog \"Create Hotspot\" .* visible" "$d/hotspot.txt" || fail "the refused hotspot closed its dialog"
part "$d/hotspot.txt" "Create Hotspot" | grep "^  edit ${hot[3]} \"0\" .* focus .*sel=0-1 " >/dev/null ||
  fail "the hotspot's Element is not focused with its 0 selected: $(part "$d/hotspot.txt" "Create Hotspot" | grep " focus")"

# The run: a free name offered; R3 refused in a box, the name selected.
[ "$(edits "$d/run-offered.txt" "Run Fatigue Check" | head -1 | cut -d' ' -f2)" = "R4" ] ||
  fail "the Run dialog does not offer R4: $(edits "$d/run-offered.txt" "Run Fatigue Check" | head -1)"
box=$(boxes "$d/run-refused.txt" | grep 'owner "Run Fatigue Check"')
echo "$box" | grep -qF "The run name R3 already exists and cannot be used!" || fail "no box of the run name: $(boxes "$d/run-refused.txt")"
part "$d/run-refused.txt" "Run Fatigue Check" | grep -q '^  edit #[0-9]* "R3" .* focus .*sel=0-2 ' ||
  fail "the run's Name is not focused with R3 selected: $(part "$d/run-refused.txt" "Run Fatigue Check" | grep " focus")"
grep -q "^RUN FATIGUE-CHECK" "$d/M.JNL" && fail "a refused run was journalled"

# Select Volume: the bounds without a value named, nothing else said.
box=$(boxes "$d/volume.txt" | grep 'owner "Select Elements inside a Box"')
echo "$box" | grep -qF "Without a value: X max [m or mm], Y min [m or mm], Y max [m or mm], Z min [m or mm], Z max [m or mm]." ||
  fail "the empty bounds are not named: $(boxes "$d/volume.txt")"
output=$(grep -m1 '^class "LuMainWinClass"' -A40 "$d/volume.txt" | grep -m1 '^  edit ')
for text in "XSGREA" "Number of elements selected"; do
  echo "$output" | grep -qF "$text" && fail "the output area says \"$text\" after the refused box"
done

# Print Fatigue Check Results without a run chosen: the list named.
box=$(boxes "$d/print.txt" | tail -1)
echo "$box" | grep -qF 'Choose a line in "Run Name".' || fail "no run chosen is not named: $box"
echo "$box" | grep -qF "you have given does not exist" && fail "no run chosen is said not to exist: $box"
echo "refusals come in boxes over their dialogs with the fields they concern selected"
