#!/usr/bin/env bash
# Installs what is missing, builds the screen tour in the test build and runs it offscreen: one
# picture per screen and state in DIR (default build/rundgang), with DIR/index.html.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
BAU="$WURZEL/build/test"
ZIEL="${1:-$WURZEL/build/rundgang}"
WERROR=OFF
[[ -n "${CI:-}" ]] && WERROR=ON
cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVUR_TESTS=ON -DRIVUR_WERROR=$WERROR \
  "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
cmake --build "$BAU" --target rivur-rundgang -j "$JOBS"
exec "$BAU/rundgang/rivur-rundgang" "$ZIEL"
