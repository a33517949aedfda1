# Shell helpers of the process tests, sourced by them: a command waited for
# to its end, however slow a loaded machine makes it, and stopped only when
# it makes no progress; a model folder copied without copying its results
# file; the example's model made, and a plot file without its date.

# while_progressing DIR STALL CMD...: runs CMD and waits for its end; returns
# its exit code. CMD is stopped (exit code 124) only when no file under DIR
# has changed for STALL seconds: a session that saves the database after
# every command on a disk that a busy machine makes slow is waited for, one
# that hangs is not waited for without end.
while_progressing() {
  local dir=$1 stall=$2
  shift 2
  # (the standard input kept: an asynchronous command would get /dev/null)
  "$@" <&0 &
  local pid=$! mark
  mark=$(mktemp)
  local still=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if [ -n "$(find "$dir" -newer "$mark" -print -quit 2>/dev/null)" ]; then
      touch "$mark"
      still=0
    elif [ $((still += 1)) -ge "$stall" ]; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      rm -f "$mark"
      echo "stopped after $stall seconds without progress: $*" >&2
      return 124
    fi
  done
  rm -f "$mark"
  wait "$pid"
}

# copy_model FROM TO: a copy of the model folder FROM, its results file
# (read only, and large) linked rather than copied where the file system
# allows, so that many cases do not fill the disk.
copy_model() {
  mkdir -p "$2" || return 1
  local f
  for f in "$1"/*; do
    case $f in
      *.KVN) ln "$f" "$2/" 2>/dev/null || cp "$f" "$2/" || return 1 ;;
      *) cp -r "$f" "$2/" || return 1 ;;
    esac
  done
}

# example_model KELDAR KVN DIR: the example's model transferred by a
# line-mode session into DIR (EXAMPLE.mod beside its results file, the
# session's output in DIR/out.txt).
example_model() {
  mkdir -p "$3" && cp "$2" "$3/EXAMPLE.KVN" || return 1
  printf 'FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\nFILE EXIT\n' >"$3/setup.jnl"
  (cd "$3" && while_progressing . 120 "$1" /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW \
     /COMMAND-FILE=setup.jnl </dev/null >out.txt 2>&1)
}

# plot_picture FILE: the plot file without the lines that carry the date
# and time.
plot_picture() { grep -v 'Date\|%%For\|[0-9][0-9]:[0-9][0-9]' "$1"; }

# fail_showing WORK TEXT...: TEXT and the end of each WORK/*/out.txt, then
# exit 1.
fail_showing() {
  local work=$1 f
  shift
  echo "$*"
  for f in "$work"/*/out.txt; do [ -s "$f" ] && { echo "-- the end of $f"; tail -n 20 "$f"; }; done
  exit 1
}

# example_copy FROM TO: the model database and results file of FROM alone
# (not the journal that made them) in TO.
example_copy() { mkdir -p "$2" && cp "$1/EXAMPLE.mod" "$1/EXAMPLE.KVN" "$2/"; }
