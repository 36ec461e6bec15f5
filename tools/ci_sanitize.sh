#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan in build-asan and runs every
# test (the fuzz corpus replays included). Any report, a leak included, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

install_missing_packages $VANTORIO_BUILD_PACKAGES $VANTORIO_RUN_PACKAGES

# Leaks of the system libraries that never free their caches are suppressed by name, never a
# leak whose frames reach our code (tools/lsan.supp). The build runs the manual and password
# file tools, so the options hold for the build too.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

echo "Configurazione con i sanitizer (build-asan)"
quietly cmake -S . -B build-asan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DVANTORIO_SANITIZE=ON "${launcher[@]}"
echo "Compilazione con i sanitizer"
quietly cmake --build build-asan -j"$(nproc)"
echo "Test con i sanitizer"
cd build-asan
if ! output=$(QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" 2>&1); then
  printf '%s\n' "$output" >&2
  # Qt is built without frame pointers: the quick unwinder stops at its first frame.
  echo "Errore: test con i sanitizer non riusciti. Stack completi rieseguendo il test con" \
    "ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0" >&2
  exit 1
fi
echo "Test con i sanitizer: tutto in ordine"
