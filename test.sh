#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest, headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

install_missing_packages $VANTORIO_BUILD_PACKAGES $VANTORIO_RUN_PACKAGES
build_tree build -DBUILD_TESTING=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
