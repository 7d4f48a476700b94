#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
appbau_einrichten
cmake --build "$BAU" --target rivur -j "$JOBS"
exec "$BAU/RivurApp/rivur" "$@"
