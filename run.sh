#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its folder, adds it to the
# applications menu and starts it; with --disinstalla removes the program, its launcher and its
# icons, and keeps every data file in the folder.
set -euo pipefail

usage() {
  echo "Uso: ./run.sh [cartella]                 installa e avvia Vantorio (cartella predefinita: ~/Vantorio)"
  echo "     ./run.sh --disinstalla [cartella]   rimuove programma, collegamento e icone; i dati restano"
}

uninstall=0
case ${1:-} in
  --disinstalla) uninstall=1; shift ;;
  -h | --help | --aiuto) usage; exit 0 ;;
  -*) usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then
  usage >&2
  exit 2
fi
# Resolved before leaving the caller's folder, so a relative folder means what the user meant.
target=$(realpath -m -s -- "${1:-"$HOME/Vantorio"}")

cd "$(dirname "$0")"
source tools/setup.sh
source tools/launcher.sh

if [ $uninstall -eq 1 ]; then
  uninstall_vantorio "$target"
  exit 0
fi

echo "Controllo i pacchetti necessari..."
install_missing_packages $VANTORIO_BUILD_PACKAGES $VANTORIO_RUN_PACKAGES
echo "Compilo Vantorio (la prima volta richiede alcuni minuti)..."
build_tree build-release -DBUILD_TESTING=OFF
echo "Installo il programma in $target..."
mkdir -p "$target"
# Installs the program, and the password file and the manual only where missing: catalogues,
# photos, attachments and a password already in the folder are never touched.
quietly cmake --install build-release --prefix "$target"
echo "Aggiungo Vantorio al menu delle applicazioni..."
install_launcher "$target" build-release
echo "Vantorio installato in $target"
exec "$target/Vantorio"
