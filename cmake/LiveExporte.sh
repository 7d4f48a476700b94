#!/usr/bin/env bash
# What the live module (librivur_live.so) takes from the program in an optimised build, where the
# program holds the kit's layers in one piece and the module only the backend and its client.
#
#   listen  MODUL LISTE EXTERN ARCHIV...
#       LISTE:  a dynamic list of the symbols the program exports: those the module leaves open
#               and those it defines only weakly (inline and template code), so that both use
#               the program's one copy, each as far as the archives define it;
#       EXTERN: a linker script naming the open ones, so that the program's link takes them from
#               the archives even where the program itself does not call them.
#   pruefen PROGRAMM EXTERN
#       fails when the linked program does not export every open symbol, or when it still needs a
#       library that only the live side uses.
set -euo pipefail
export LC_ALL=C

modus="$1"
shift
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Symbol names without a version ("name@Qt_6").
namen() { awk '{print $NF}' | sed 's/@.*//' | sort -u; }

case "$modus" in
listen)
  modul="$1" liste="$2" extern="$3"
  shift 3
  nm -g --defined-only "$@" 2>/dev/null | awk 'NF == 3 {print $3}' | sort -u >"$tmp/definiert"
  nm -D --undefined-only "$modul" | namen >"$tmp/offen"
  nm -D --defined-only "$modul" | awk '$2 ~ /^[WVu]$/' | namen >"$tmp/schwach"
  comm -12 "$tmp/offen" "$tmp/definiert" >"$tmp/extern"
  comm -12 "$tmp/schwach" "$tmp/definiert" | sort -u - "$tmp/extern" >"$tmp/liste"
  mkdir -p "$(dirname "$liste")" "$(dirname "$extern")"
  {
    echo "{"
    sed 's/.*/  "&";/' "$tmp/liste"
    echo "};"
  } >"$liste.neu"
  {
    echo "EXTERN("
    cat "$tmp/extern"
    echo ")"
  } >"$extern.neu"
  mv "$liste.neu" "$liste"
  mv "$extern.neu" "$extern"
  ;;
pruefen)
  programm="$1" extern="$2"
  nm -D --defined-only "$programm" | namen >"$tmp/exportiert"
  sed '1d;$d' "$extern" | sort -u >"$tmp/noetig"
  comm -23 "$tmp/noetig" "$tmp/exportiert" >"$tmp/fehlt"
  if [[ -s "$tmp/fehlt" ]]; then
    echo "$programm exportiert $(wc -l <"$tmp/fehlt") Symbole nicht, die das Live-Modul braucht, etwa:" >&2
    head -n 10 "$tmp/fehlt" >&2
    exit 1
  fi
  if readelf -d "$programm" | grep -E 'NEEDED.*(Qt6Network|Qt6WebSockets|qt6keychain|QCoro6Network|QCoro6WebSockets)' >&2; then
    echo "$programm hängt an Bibliotheken, die nur das Live-Modul braucht." >&2
    exit 1
  fi
  ;;
*)
  echo "LiveExporte.sh: unbekannter Modus $modus" >&2
  exit 2
  ;;
esac
