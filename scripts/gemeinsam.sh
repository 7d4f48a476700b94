# Shared set-up for start.sh, test.sh and CI: installs missing packages, prepares ccache, configures
# the builds.
set -euo pipefail

WURZEL="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

pakete_installieren() {
  local fehlend=()
  while read -r paket; do
    [[ -z "$paket" || "$paket" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
      fehlend+=("$paket")
    fi
  done < "$WURZEL/scripts/pakete.txt"
  if ((${#fehlend[@]})); then
    echo "Installiere fehlende Pakete: ${fehlend[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
  fi
  # A German locale, so that tests can prove that nothing depends on the process locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    if [[ -f /etc/locale.gen ]]; then
      $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
      $sudo locale-gen >/dev/null || true
    fi
  fi
}

ccache_vorbereiten() {
  if command -v ccache >/dev/null; then
    # Paths below the checkout are rewritten relative to it, and the folder itself is left out of
    # the hash (the objects carry no absolute path, see -ffile-prefix-map in CMakeLists.txt): a
    # build in another clone of the same commit takes its objects from the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$WURZEL}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
    CCACHE_ARG=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  else
    CCACHE_ARG=()
  fi
}

backend_argumente() {
  BACKEND_ARG=()
  [[ -n "${SUPABASE_URL:-}" ]] && BACKEND_ARG+=("-DSUPABASE_URL=$SUPABASE_URL")
  [[ -n "${SUPABASE_PUBLISHABLE_KEY:-}" ]] && BACKEND_ARG+=("-DSUPABASE_PUBLISHABLE_KEY=$SUPABASE_PUBLISHABLE_KEY")
  return 0
}

# The test build, which the test command, the screen tour and CI all configure the same way: one
# set of flags, so that none of them compiles again what another built. A warning in our code
# stops the build here as it stops CI. Needs ccache_vorbereiten and backend_argumente first.
testbau_einrichten() {
  BAU="$WURZEL/build/test"
  cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVUR_TESTS=ON -DRIVUR_WERROR=ON \
    "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
}

# The start command's build: optimised, the layers static, the start's linker layout; building the
# program runs the live module's export check. CI configures it the same way, so both share their
# objects through the cache. Needs ccache_vorbereiten and backend_argumente first.
appbau_einrichten() {
  BAU="$WURZEL/build/app"
  cmake -S "$WURZEL" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVUR_TESTS=OFF \
    "${CCACHE_ARG[@]}" "${BACKEND_ARG[@]}"
}

# Settings, data, caches, the runtime folder and temporary files of one run only, in ORDNER, as
# an agent signed in on the demo data (`abgemeldet` as second argument: at the sign-in form).
demo_umgebung() {
  local ordner="$1" name
  for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR; do
    mkdir -p "$ordner/$name"
    export "$name=$ordner/$name"
  done
  chmod 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_CONFIG_HOME/Rivur"
  if [[ "${2:-}" == abgemeldet ]]; then
    printf '{"RivurDemo": true}' >"$XDG_CONFIG_HOME/Rivur/Rivur Zovadadove.json"
  else
    printf '{"RivurDemo": true, "RivurDemoAngemeldet": true}' >"$XDG_CONFIG_HOME/Rivur/Rivur Zovadadove.json"
  fi
  export QT_QPA_PLATFORM=offscreen RIVUR_STARTZEITEN=1
}
