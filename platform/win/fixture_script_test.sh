#!/usr/bin/env bash
# The fixture program run headless from an event script: a menu, the dialog
# with every control kind, a box, a chooser and a printed page; screenshots
# checked by outside decoders (pngcheck, Python's zlib) and at probed pixels.
# Usage: fixture_script_test.sh FIXTURE WORKDIR SOURCEDIR
set -euo pipefail
fixture=$1 work=$2 src=$3
rm -rf "$work" && mkdir -p "$work/print"
unset DISPLAY
touch "$work/run.jnl"
cat >"$work/script.txt" <<SCRIPT
# the fixture run headless
type #101 "Deck plate"
select #105 1 3
select #106 "Welded"
click #107
click #110
answer box Cancel
menu "File>Message"
answer file "$work/run.jnl"
menu "File>Choose file"
menu "File>Print"
menu "Options>Verbose"
expect #107 checked
screenshot "Fixture" "$work/fixture.png"
screenshot "Window system fixture" "$work/main.png"
dump "$work/tree.txt"
click "OK"
SCRIPT
rc=0
KELDAR_EVENT_SCRIPT="$work/script.txt" "$fixture" --print-dir "$work/print" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
cat "$work/out.txt"
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$work/err.txt"; exit 1; }
for want in "items 1" "items 1 3" "kind Welded" "verbose 1" "swatch" "popup 0" "box answer=2" \
            "file $work/run.jnl" "printed pages=1" "popup 1" "menu verbose on" \
            "ok name=Deck plate verbose=1 kind=Welded" "close" "end"; do
  grep -qxF -- "$want" "$work/out.txt" || { echo "missing line: $want"; exit 1; }
done
grep -q 'message box "Information" (information)\] Saved.' "$work/err.txt" || { echo "the box was not written to standard error"; exit 1; }
grep -q '^  checkbox #107 "&Verbose" .* check=1' "$work/tree.txt" || { echo "tree dump lacks the checked box"; exit 1; }
grep -q '^    \* "beta"' "$work/tree.txt" || { echo "tree dump lacks the selection"; exit 1; }
for png in "$work/fixture.png" "$work/main.png" "$work/print/FixturePage-1.png"; do
  if command -v pngcheck >/dev/null; then pngcheck -q "$png"; fi
done
head -c 4 "$work/print/FixturePage.pdf" | grep -q '%PDF' || { echo "no PDF of the printed page"; exit 1; }
# probed pixels: the caption, the dialog face, the check mark, the owner-drawn swatch
python3 "$src/png_tools.py" probe "$work/fixture.png" 296 5 000080 6 280 c0c0c0 219 160 000000 20 210 c80000
# a line that cannot be carried out ends the run with its number
printf 'click #101\nclick #4242\nclick "OK"\n' >"$work/bad.txt"
rc=0
KELDAR_EVENT_SCRIPT="$work/bad.txt" "$fixture" >"$work/bad.out" 2>"$work/bad.err" || rc=$?
[ "$rc" -eq 2 ] || { echo "a bad line ended with $rc"; exit 1; }
grep -q "event script line 2: no shown window is #4242" "$work/bad.err" || { cat "$work/bad.err"; exit 1; }
# a script that cannot be read is refused before anything is shown
printf 'click #101\nclick here\n' >"$work/unread.txt"
rc=0
KELDAR_EVENT_SCRIPT="$work/unread.txt" "$fixture" >"$work/unread.out" 2>"$work/unread.err" || rc=$?
[ "$rc" -eq 1 ] || { echo "an unreadable script ended with $rc"; exit 1; }
grep -q "line 2: \"here\" is no target" "$work/unread.err" || { cat "$work/unread.err"; exit 1; }
# no display and no script: said, and the start fails
rc=0
"$fixture" >"$work/none.out" 2>"$work/none.err" || rc=$?
[ "$rc" -eq 1 ] && grep -q "no display is available" "$work/none.err" || { echo "no display: $rc"; exit 1; }
echo "fixture script run as expected"
