# Sourced by the headless Windows-mode tests on the example's model with its
# runs R1 to R3. Needs keldar, kvn, examples and work set and fail defined;
# makes $work/template (the model) and defines session.
. "$(dirname "${BASH_SOURCE[0]}")/progress_wait.sh"
unset DISPLAY
rm -rf "$work" && mkdir -p "$work/template"
cp "$kvn" "$work/template/EXAMPLE.KVN"
{ awk '/^SET PLOT/ { exit } !/^%/' "$examples/example.jnl"; echo 'FILE EXIT'; } >"$work/template/setup.jnl"
(cd "$work/template" && timeout 300 "$keldar" /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=NEW \
   /COMMAND-FILE=setup.jnl </dev/null >setup.txt 2>&1) || fail "the model could not be set up"
rm -f "$work/template/M.JNL"
session() {  # DIR: runs DIR/script.txt on a copy of the model
  copy_model "$work/template" "$1" || fail "the model cannot be copied"
  local rc=0
  (cd "$1" && KELDAR_EVENT_SCRIPT="$1/script.txt" timeout 120 "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=M \
     /STATUS=OLD </dev/null >out.txt 2>err.txt) || rc=$?
  [ "$rc" -eq 0 ] || fail "Windows mode ended with $rc: $(tail -5 "$1/err.txt")"
}
