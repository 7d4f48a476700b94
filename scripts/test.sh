#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless.
#   --belastet   the suite three times over, twice as many programs at once as there are
#                processors (run it before submitting: a test that only passes on a quiet
#                machine fails there)
# Further arguments go to ctest.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
CTEST_ARG=(-j "$JOBS")
if [[ "${1:-}" == "--belastet" ]]; then
  shift
  CTEST_ARG=(-j "$((2 * $(nproc)))" --repeat until-fail:3)
fi
pakete_installieren
ccache_vorbereiten
backend_argumente
testbau_einrichten
cmake --build "$BAU" -j "$JOBS"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BAU" --output-on-failure "${CTEST_ARG[@]}" "$@"
