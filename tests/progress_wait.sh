# Shell helpers of the process tests, sourced by them: a command waited for
# to its end, however slow a loaded machine makes it, and stopped only when
# it makes no progress; a model folder copied without copying its results
# file.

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
