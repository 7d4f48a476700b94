#!/usr/bin/env bash
# Installs what is missing, builds the screen tour in the test build and runs it offscreen: one
# picture per screen and state in DIR (default build/rundgang), with DIR/index.html.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
ZIEL="${1:-$WURZEL/build/rundgang}"
testbau_einrichten
cmake --build "$BAU" --target rivur-rundgang -j "$JOBS"
exec "$BAU/rundgang/rivur-rundgang" "$ZIEL"
