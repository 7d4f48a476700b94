#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in an optimised build (build/bench) and runs
# every one, printing each goal line and a summary; exits non-zero on any goal missed, on a goal
# not measured and on a benchmark that fails or prints no goal.
#   bash scripts/bench.sh                 all benchmarks
#   bash scripts/bench.sh objekte zoom    only those whose name contains one of the words
# The benchmarks take their usual --benchmark_* flags from BENCH_ARG. Each benchmark's header
# comment keeps the figures measured last under "// Measured"; they are printed before the
# figures of this run, so that a change shows against them.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_installieren
ccache_vorbereiten
BAU="$WURZEL/build/bench"
# The program's backend address is a port on 127.0.0.1 that refuses: the office start benchmark
# starts it live and offline; the demo starts do not use it.
cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVUR_TESTS=OFF -DRIVUR_BENCH=ON \
  -DSUPABASE_URL=https://127.0.0.1:1 -DSUPABASE_PUBLISHABLE_KEY=ohne-netz "${CCACHE_ARG[@]}" >/dev/null

namen=()
for quelle in "$WURZEL"/bench/*.cpp; do
  name="$(basename "$quelle" .cpp)"
  [[ "$name" == vergleich ]] && continue
  if (($#)); then
    passt=0
    for wort in "$@"; do [[ "$name" == *"$wort"* ]] && passt=1; done
    ((passt)) || continue
  fi
  namen+=("$name")
done
if ((${#namen[@]} == 0)); then
  echo "Kein Benchmark passt zu: $*" >&2
  exit 2
fi
ziele=()
for name in "${namen[@]}"; do ziele+=("bench_$name"); done
# The PDF and audio benchmarks open the media module at run time.
cmake --build "$BAU" -j "$JOBS" --target "${ziele[@]}" rivur_medien

export QT_QPA_PLATFORM=offscreen
read -r -a bench_arg <<<"${BENCH_ARG:-}"
PROTOKOLL="$BAU/bench-protokoll"
mkdir -p "$PROTOKOLL"
erreicht=0
verfehlt=0
zusammenfassung=()
for name in "${namen[@]}"; do
  echo "== bench_$name ($(uptime | sed 's/.*load average/Last/'))"
  # The header comment's figures: from "// Measured" to the end of the leading comment.
  awk '!/^\/\//{exit} /^\/\/ Measured/{an=1} an{sub(/^\/\/ ?/, ""); print "   festgehalten: " $0}' \
    "$WURZEL/bench/$name.cpp"
  aus="$PROTOKOLL/$name.txt"
  rc=0
  "$BAU/bench/bench_$name" "${bench_arg[@]}" >"$aus" 2>&1 || rc=$?
  # Every line that states a goal ends with its verdict.
  zeilen=()
  while IFS= read -r zeile; do zeilen+=("$zeile"); done < <(sed 's/\x1b\[[0-9;]*m//g' "$aus" |
    grep -a -E '\(Ziel:|nicht gemessen|VERFEHLT' || true)
  if ((${#zeilen[@]} == 0)); then
    tail -n 20 "$aus"
    zusammenfassung+=("bench_$name: kein Ziel ausgegeben (Ende $rc) VERFEHLT")
    verfehlt=$((verfehlt + 1))
    continue
  fi
  for zeile in "${zeilen[@]}"; do
    zusammenfassung+=("bench_$name: $zeile")
    if [[ "$zeile" == *erreicht ]]; then
      erreicht=$((erreicht + 1))
    else
      verfehlt=$((verfehlt + 1))
    fi
    echo "$zeile"
  done
  if ((rc != 0)) && ! grep -a -q 'VERFEHLT' "$aus"; then
    tail -n 20 "$aus"
    zusammenfassung+=("bench_$name: beendet mit $rc VERFEHLT")
    verfehlt=$((verfehlt + 1))
  fi
done

echo
echo "== Zusammenfassung (Ausgaben in $PROTOKOLL)"
printf '%s\n' "${zusammenfassung[@]}"
echo "$erreicht Ziele erreicht, $verfehlt verfehlt"
((verfehlt == 0))
