#!/usr/bin/env bash
# The Select dialogs of the built-in description in Windows mode, headless:
# each opened from the menu on a model, its screenshot taken by pngcheck,
# and no two of its shown controls overlapping (the rectangles of the dump).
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
for c in "${cases[@]}"; do
  entry=${c%%|*} title=${c#*|} dir="$work/${entry// /_}"
  mkdir -p "$dir" && cp "$work/R1.KVN" "$dir/"
  cat >"$dir/script.txt" <<SCRIPT
click #979
type #992 "FILE OPEN ./ R1 WAVES\n"
type #992 "FILE TRANSFER 1 TOP\n"
click #979
menu "Select>$entry..."
dump "$dir/dump.txt"
screenshot "$title" "$dir/dialog.png"
click " Cancel "
click #979
type #992 "FILE EXIT\n"
SCRIPT
  rc=0
  (cd "$dir" && KELDAR_EVENT_SCRIPT="$dir/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=S \
     /STATUS=NEW </dev/null >out.txt 2>err.txt) || rc=$?
  [ "$rc" -eq 0 ] || fail "$title: Windows mode ended with $rc: $(cat "$dir/err.txt")"
  pngcheck -q "$dir/dialog.png" || fail "$title: pngcheck refuses the screenshot"
  found=$(overlaps "$dir/dump.txt" "$title")
  [ -z "$found" ] || fail "$title: controls overlap:
$found"
done
echo "the Select dialogs are laid out without overlaps"
