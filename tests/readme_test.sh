#!/usr/bin/env bash
# The README's commands run as it shows them, on the bundled example: each
# fenced block after a "<!-- run: typed -->" line is typed into a session on
# the example's model database (as a command file, so that a refused or
# failed command ends it with a non-zero exit code), each block after
# "<!-- run: shell -->" runs in bash from a folder laid out as the top of the
# repository after the first set-up command (build/keldar, build/example with
# the example's main job run). Beside them: the set-up command of the tests
# is the one .ci/run runs, the package list shown is tools/setup's, and the
# start asks for the prefix, name and status, whose help names the journal
# file that the start writes.
# Usage: readme_test.sh SOURCEDIR BUILDDIR WORKDIR; exit 77 = skipped.
set -uo pipefail
src=$1 build=$2 work=$3
readme=$src/README.md
# Headless, as on a machine without a screen.
unset DISPLAY KELDAR_GRAPHICS_RECORD KELDAR_EVENT_SCRIPT
# The plot viewers that the README's commands run come with the tests'
# packages; without them the test is skipped (under CI it fails).
for tool in gs hp2xx; do
  command -v "$tool" >/dev/null && continue
  [ -n "${KELDAR_CI:-}" ] && { echo "FAILED: $tool is not installed"; exit 1; }
  echo "skipped: $tool is not installed (tools/setup --tests installs it)"
  exit 77
done
rm -rf "$work" && mkdir -p "$work/root/build"
root=$work/root
failed=0
fail() { echo "FAILED: $*"; failed=1; }
ln -s "$build/keldar" "$root/build/keldar"
"$src/examples/run-example" "$build" "$root/build/example" >"$work/example.txt" 2>&1 ||
  { echo "the example's main job failed:"; tail -n 30 "$work/example.txt"; exit 1; }

# Words of a session that went wrong, though its exit code may not say so
# (a failed command read from a pipe).
trouble='FORCED EXIT|\*\*\* ERROR|does not match|Ambiguous input|Input file error|cannot be|failed'

# The marked blocks, in the README's order: "KIND<TAB>first line number"
# lines, then the block's text in $work/blockN.
n=0 kind= inblock=0
while IFS= read -r line; do
  if [ "$inblock" = 1 ]; then
    if [ "$line" = '```' ]; then inblock=0; kind=; else printf '%s\n' "$line" >>"$work/block$n"; fi
  elif [ -n "$kind" ] && [ "$line" = '```' ]; then
    n=$((n + 1)) inblock=1
    echo "$kind" >"$work/block$n.kind"
    : >"$work/block$n"
  else
    case $line in
      '<!-- run: typed -->') kind=typed ;;
      '<!-- run: shell -->') kind=shell ;;
      *) kind= ;;
    esac
  fi
done <"$readme"
[ "$n" -ge 6 ] || fail "the README marks only $n blocks to run"

for i in $(seq "$n"); do
  kind=$(cat "$work/block$i.kind")
  out=$work/block$i.out
  rc=0
  if [ "$kind" = typed ]; then
    { cat "$work/block$i"; echo 'FILE EXIT'; } >"$root/build/example/readme$i.jnl"
    (cd "$root/build/example" && ../keldar /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD \
       "/COMMAND-FILE=readme$i.jnl" </dev/null >"$out" 2>&1) || rc=$?
  else
    (cd "$root" && bash -e "$work/block$i" </dev/null >"$out" 2>&1) || rc=$?
  fi
  if [ "$rc" != 0 ] || grep -qE "$trouble" "$out"; then
    fail "the README's $kind block $i ended with $rc:"
    sed 's/^/    /' "$work/block$i"
    echo "  -- its output:"
    grep -E -B3 -A3 "$trouble" "$out" | head -n 30
    tail -n 5 "$out"
  fi
done
# What the blocks say they make.
for f in build/example/LTH.lis build/example/BIG.LIS build/example/SNPLOT.HPG2 build/example/SNPLOT.png \
         build/example/EXAMPLE-1.png build/example/R1VTF.vtf model.mod; do
  [ -s "$root/$f" ] || fail "the README's commands did not write $f"
done

# The set-up commands: the second is the one .ci/run runs, the first sets up
# and runs the example.
setup_command() { grep -A1 -xF "<!-- set-up: $1 -->" "$readme" | sed -n '2s/^    //p'; }
tests_command=$(setup_command tests)
[ -n "$tests_command" ] && grep -qxF "$tests_command" "$src/.ci/run" ||
  fail "the README's set-up command for the tests, '$tests_command', is not the one .ci/run runs"
example_command=$(setup_command example)
[[ $example_command == "tools/setup && cmake "*" && cmake --build build && examples/run-example" ]] ||
  fail "the README's first set-up command, '$example_command', does not set up, build and run the example"

# The package list shown is the one tools/setup installs.
shown=$(grep -A3 -xF '<!-- tools/setup --list --tests -->' "$readme" | sed -n '3,4p')
[ "$shown" = "$(bash "$src/tools/setup" --list --tests)" ] ||
  fail "the README's package list is not tools/setup's: '$shown'"

# The start asks for the prefix, the name and the status; the name's help
# names the journal as the start writes it.
mkdir -p "$work/start"
(cd "$work/start" && printf './\n??\nHELPED\nNEW\nFILE EXIT\n' | "$build/keldar" /INTERFACE=LINE >start.txt 2>&1)
prompts=$(grep -oE 'Database File (Prefix|Name|Status)\?' "$work/start/start.txt" | uniq | tr '\n' ' ')
[ "$prompts" = "Database File Prefix? Database File Name? Database File Status? " ] ||
  fail "the start's prompts are not prefix, name and status: $prompts"
journal=$(tr -s ' \n' '  ' <"$work/start/start.txt" | grep -oE 'journal <prefix><name>\.[A-Za-z]+' | head -1)
[ -n "$journal" ] || fail "the name's help does not name the journal"
[ -e "$work/start/HELPED.${journal##*.}" ] ||
  fail "the name's help says '$journal', but the start wrote: $(cd "$work/start" && ls)"

[ "$failed" = 0 ] && echo "the README's $n command blocks ran as shown"
exit "$failed"
