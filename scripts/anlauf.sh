#!/usr/bin/env bash
# Writes RivurApp/start/Anlauf.ld: the executable's functions that a start on the demo data runs up
# to its first frame, which the optimised link places side by side. Run it again after a change
# of what the start builds or paints; a stale list costs only memory and time at the start.
# Needs valgrind (callgrind) and an optimised build (scripts/start.sh builds one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
PROGRAMM="${1:-$WURZEL/build/app/RivurApp/rivur}"
ZIEL="$WURZEL/RivurApp/start/Anlauf.ld"
ORDNER="$(mktemp -d)"
trap 'rm -rf "$ORDNER"' EXIT

demo_umgebung "$ORDNER"

# The run until its first frame, then the calls counted so far are written and it ends.
valgrind --tool=callgrind --demangle=no --dump-instr=no --compress-strings=no --compress-pos=no \
  --callgrind-out-file="$ORDNER/lauf" "$PROGRAMM" >/dev/null 2>"$ORDNER/ausgabe" &
PID=$!
for _ in $(seq 600); do
  grep -q "Start: erstes Bild" "$ORDNER/ausgabe" && break
  kill -0 "$PID" 2>/dev/null || { cat "$ORDNER/ausgabe" >&2; exit 1; }
  sleep 0.2
done
grep -q "Start: erstes Bild" "$ORDNER/ausgabe" || { echo "Kein erstes Bild nach 120 s" >&2; kill "$PID"; exit 1; }
callgrind_control -d "$PID" >/dev/null
kill "$PID"
wait "$PID" 2>/dev/null || true
DUMP="$ORDNER/lauf.1"

# Functions of the executable itself (not of its libraries); static initialisers are kept
# together by the default script already.
{
  printf 'SECTIONS\n{\n  .text.anlauf :\n  {\n    *(.text.startup .text.startup.*)\n'
  # Code the tool cannot place in a file (the section of an earlier list) is named "???"; the
  # names defined in the executable decide.
  nm --defined-only "$PROGRAMM" | awk '$2 ~ /^[tTwW]$/ { print "N " $3 }' | cat - "$DUMP" | awk -v prog="$(readlink -f "$PROGRAMM")" '
    /^N / { eigen[$2] = 1; next }
    /^ob=/ { ob = substr($0, 4) }
    /^fn=/ && (ob == prog || ob == "???") {
      f = substr($0, 4); sub(/\047[0-9]+$/, "", f)
      if ((f in eigen) && f !~ /^_GLOBAL__sub_I/) print f
    }' | awk '
    # A complete-object constructor or destructor is an alias of the base one, whose section it is
    # in; a cold part lies in the unlikely section of its function.
    {
      if ($0 ~ /\.cold$/) { f = $0; sub(/\.cold$/, "", f); print "unlikely." f; next }
      print
      f = $0
      if (sub(/C1E/, "C2E", f) || sub(/C1I/, "C2I", f) || sub(/D1E/, "D2E", f)) print f
    }' | LC_ALL=C sort -u | sed 's/.*/    *(.text.&)/'
  printf '  }\n}\nINSERT BEFORE .text;\n'
} >"$ZIEL"
echo "$(grep -c '^    \*(.text._' "$ZIEL") Funktionen in $ZIEL"
