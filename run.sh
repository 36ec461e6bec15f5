#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its folder and starts it.
# Usage: ./run.sh [program folder]   (default: ~/Vantorio)
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

target=${1:-"$HOME/Vantorio"}
install_missing_packages $VANTORIO_BUILD_PACKAGES $VANTORIO_RUN_PACKAGES
build_tree build-release -DBUILD_TESTING=OFF
mkdir -p "$target"
# Installs the program, and the password file and the manual only where missing: catalogues,
# photos, attachments and a password already in the folder are never touched.
quietly cmake --install build-release --prefix "$target"
echo "Vantorio installato in $target"
exec "$target/Vantorio"
