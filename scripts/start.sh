#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
BAU="$WURZEL/build/app"
cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVUR_TESTS=OFF \
  "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
cmake --build "$BAU" --target rivur -j "$JOBS"
exec "$BAU/RivurApp/rivur" "$@"
