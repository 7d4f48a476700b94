#!/usr/bin/env bash
# Installs what is missing, builds the screen tour and runs it offscreen: one picture per screen
# and state in DIR (default build/rundgang), with DIR/index.html.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
BAU="$WURZEL/build/app"
ZIEL="${1:-$WURZEL/build/rundgang}"
cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVUR_TESTS=OFF \
  "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
cmake --build "$BAU" --target rivur-rundgang -j "$JOBS"
exec "$BAU/rundgang/rivur-rundgang" "$ZIEL"
