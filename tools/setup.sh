# Shared set-up for run.sh and test.sh: installs missing Debian packages and builds.
# Sourced, not run.

VANTORIO_BUILD_PACKAGES="cmake make g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev libxkbcommon-dev poppler-utils"
VANTORIO_RUN_PACKAGES="fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libqt6svg6 qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good libqt6multimedia6"

# Runs a command quietly; on failure shows what it printed and stops. The output is held in
# memory, not in a log file, so nothing is left behind when run.sh hands over to the program.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    printf '%s\n' "$output" >&2
    echo "Errore: comando non riuscito: $*" >&2
    exit 1
  fi
}

install_missing_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  quietly $sudo apt-get update -qq
  quietly env DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR [extra cmake arguments...]
build_tree() {
  local dir=$1
  shift
  quietly cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release "$@"
  quietly cmake --build "$dir" -j"$(nproc)"
}
