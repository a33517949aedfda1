#!/usr/bin/env bash
# Plot in the menu bar writes the neutral plot file W.PLO; each picture is
# on disk as a finished file as soon as it is plotted, while the session
# goes on: records of 800 bytes framed by their length, the last two the
# end records (-1 .. -200), the one before them holding the end triple.
# The session is then ended by SIGTERM (143) and the file is whole.
# Usage: windows_plot_file_test.sh KELDAR WORKDIR
set -uo pipefail
keldar=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
fail() { echo "$*"; echo "-- keldar output"; cat out.txt err.txt 2>/dev/null; exit 1; }
cat >script.txt <<'SCRIPT'
click #979
type #992 "DISPLAY SN-CURVE ABS-B-A\n"
menu "Plot"
dump "plotted.txt"
type #992 "DISPLAY SN-CURVE DNV-C-A\n"
menu "Plot"
dump "plotted-again.txt"
wait 120
SCRIPT
KELDAR_EVENT_SCRIPT=script.txt "$keldar" /INTERFACE=WINDOWS /PREFIX=./ /NAME=W /STATUS=NEW </dev/null >out.txt 2>err.txt &
kpid=$!
trap '[ -n "$kpid" ] && kill "$kpid" 2>/dev/null' EXIT
for _ in $(seq 600); do [ -s plotted-again.txt ] && break; kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
[ -s plotted-again.txt ] || fail "the session did not reach its second plot"
# finished PLO FILE: its records read back; the end triple count is printed
finished() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
records, at = [], 0
while at < len(data):
    if at + 4 > len(data):
        sys.exit("the file ends inside a record marker")
    (n,) = struct.unpack_from("<I", data, at)
    if n != 800 or at + 8 + n > len(data) or struct.unpack_from("<I", data, at + 4 + n)[0] != n:
        sys.exit(f"a broken record at byte {at}")
    records.append(struct.unpack_from("<200f", data, at + 4))
    at += 8 + n
if len(records) < 3:
    sys.exit(f"only {len(records)} records")
end = tuple(float(-k) for k in range(1, 201))
if records[-1] != end or records[-2] != end:
    sys.exit("the file does not end with the two end records")
words = [w for r in records[:-2] for w in r]
codes = [words[i + 2] for i in range(0, len(words) - 2, 3)]
if 999.0 not in codes:
    sys.exit("no end triple")
print(codes.index(999.0), "triples")
PY
}
while_running=$(finished W.PLO) || fail "W.PLO is not a finished file while the session goes on: $while_running"
kill -0 "$kpid" 2>/dev/null || fail "the session ended before it was to end"
kill -TERM "$kpid"
wait "$kpid"
rc=$?
kpid=
[ "$rc" -eq 143 ] || fail "SIGTERM ended the session with $rc"
at_end=$(finished W.PLO) || fail "W.PLO is not a finished file after the end: $at_end"
[ "$while_running" = "$at_end" ] || fail "the file at the end ($at_end) differs from the one seen after the plots ($while_running)"
echo "W.PLO was readable after each plot ($while_running) and is whole at the end"
