#!/usr/bin/env bash
# The Select dialogs of the built-in description in Windows mode, headless:
# all opened from the menu in one session on a model, each screenshot taken
# by pngcheck, and no two of a dialog's shown controls overlapping (the
# rectangles of its dump).
# Usage: select_layout_test.sh KELDAR MODEL_GEN WORKDIR
set -euo pipefail
keldar=$1 model_gen=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY
fail() { echo "$*"; exit 1; }
"$model_gen" "$work/R1.KVN" >/dev/null
# The controls of a dialog in the dump that overlap: "x,y wxh" pairs, one a line.
overlaps() {
  awk -v d="dialog \"$2\"" '
    index($0, d) == 1 { on = 1; next }
    /^[^ ]/ { on = 0 }
    on && / visible/ && match($0, /\(-?[0-9]+,-?[0-9]+ [0-9]+x[0-9]+\)/) {
      split(substr($0, RSTART + 1, RLENGTH - 2), p, /[, x]/)
      n++; x[n] = p[1]; y[n] = p[2]; w[n] = p[3]; h[n] = p[4]; what[n] = $0
    }
    END {
      if (n < 2) print "fewer than two shown controls in " d
      for (i = 1; i <= n; i++)
        for (j = i + 1; j <= n; j++)
          if (x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i])
            print what[i] " /" what[j]
    }' "$1"
}
cases=(
  "Elements|Select Elements"
  "Material|Select Elements by Material"
  "Element Type|Select Elements by Element Type"
  "SN Curve|Select Elements by SN Curve"
  "Joints|Select Elements Connected to Joints"
  "Volume|Select Elements inside a Box"
  "Plane|Select Elements on a Plane"
  "Section|Select Elements by Section"
)
# One session opens them all in turn, each closed before the next (a menu
# command after a dialog has been open, through pull-downs that filled as
# they opened), then Help > About Help.
dir="$work/session"
mkdir -p "$dir" && cp "$work/R1.KVN" "$dir/"
{
  echo 'click #979'
  echo 'type #992 "FILE OPEN ./ R1 WAVES\n"'
  echo 'type #992 "FILE TRANSFER 1 TOP\n"'
  echo 'click #979'
  for c in "${cases[@]}"; do
    entry=${c%%|*} title=${c#*|} name=${entry// /_}
    echo "menu \"Select>$entry...\""
    echo "dump \"$dir/$name.dump.txt\""
    echo "screenshot \"$title\" \"$dir/$name.png\""
    echo 'click " Cancel "'
  done
  echo 'menu "Help>About Help"'
  echo 'click #979'
  echo 'type #992 "FILE EXIT\n"'
} >"$dir/script.txt"
rc=0
(cd "$dir" && KELDAR_EVENT_SCRIPT="$dir/script.txt" timeout 240 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=S \
   /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
[ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(cat "$dir/err.txt")"
grep -q -- "The Help Menu:" "$dir/out.txt" || fail "Help > About Help wrote no help text"
for c in "${cases[@]}"; do
  entry=${c%%|*} title=${c#*|} name=${entry// /_}
  pngcheck -q "$dir/$name.png" || fail "$title: pngcheck refuses the screenshot"
  found=$(overlaps "$dir/$name.dump.txt" "$title")
  [ -z "$found" ] || fail "$title: controls overlap:
$found"
done
echo "the Select dialogs open one after another in one session, laid out without overlaps"
