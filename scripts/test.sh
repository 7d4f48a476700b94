#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
backend_argumente
BAU="$WURZEL/build/test"
WERROR=OFF
[[ -n "${CI:-}" ]] && WERROR=ON
cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVUR_TESTS=ON -DRIVUR_WERROR=$WERROR \
  "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
cmake --build "$BAU" -j "$JOBS"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BAU" --output-on-failure -j "$JOBS" "$@"
