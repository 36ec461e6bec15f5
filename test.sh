#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest, headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

echo "Controllo i pacchetti necessari..."
# desktop-file-utils: the launcher test checks the entry with desktop-file-validate;
# libsqlite3-dev: the benchmarks compare the scans with the same query in SQLite.
install_missing_packages $VANTORIO_BUILD_PACKAGES $VANTORIO_RUN_PACKAGES desktop-file-utils \
  libsqlite3-dev
echo "Compilo Vantorio e i test (la prima volta richiede alcuni minuti)..."
build_tree build -DBUILD_TESTING=ON
echo "Eseguo i test..."
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
