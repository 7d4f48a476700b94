#!/usr/bin/env bash
# Starts a built program headless on the demo data, once signed in and once at the sign-in form,
# each until its first frame is painted and what follows it is written; fails on a crash, an early
# end or a first frame that does not come within 60 s. CI runs it on the start command's build.
#   bash scripts/erstes_bild.sh [PROGRAMM]   (default: build/app/RivurApp/rivur)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
PROGRAMM="${1:-$WURZEL/build/app/RivurApp/rivur}"
[[ -x "$PROGRAMM" ]] || { echo "Kein Programm: $PROGRAMM" >&2; exit 1; }
ORDNER="$(mktemp -d)"
trap 'rm -rf "$ORDNER"' EXIT

starten() {
  local art="$1" ordner="$ORDNER/$1" pid status
  mkdir -p "$ordner"
  (
    demo_umgebung "$ordner" "$art"
    exec "$PROGRAMM" >/dev/null 2>"$ordner/ausgabe"
  ) &
  pid=$!
  for _ in $(seq 300); do
    grep -q "Start: nach dem ersten Bild" "$ordner/ausgabe" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if grep -q "Start: nach dem ersten Bild" "$ordner/ausgabe"; then
    # Still running a moment after its first frame: what the frame queued has run too.
    sleep 1
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      echo "Erstes Bild ($art): $(grep -m1 'Start: erstes Bild' "$ordner/ausgabe")"
      return 0
    fi
  fi
  kill "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  echo "FEHLER: kein erstes Bild ($art), Programm endete mit $status" >&2
  tail -n 40 "$ordner/ausgabe" >&2 || true
  return 1
}

starten angemeldet
starten abgemeldet
