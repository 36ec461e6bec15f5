#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz for a while each (default 60 s):
#   tools/fuzz.sh [seconds] [record|password|search|export|photo ...]
# Needs clang and its fuzzer runtime (Debian: clang, libclang-rt-14-dev; installed when missing).
# New inputs go to build-fuzz/corpus/<name>; an input that finds a fault is written to
# build-fuzz/faults/<name>/ and belongs, once mended, in tests/fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

seconds=${1:-60}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(record password search export photo)

install_missing_packages $VANTORIO_BUILD_PACKAGES clang libclang-rt-14-dev

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
echo "Configurazione con clang (build-fuzz)"
quietly cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON -DVANTORIO_SANITIZE=ON -DVANTORIO_FUZZ=ON \
  "${launcher[@]}"
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
echo "Compilazione di ${targets[*]}"
quietly cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for name in "${names[@]}"; do
  corpus=build-fuzz/corpus/$name
  faults=build-fuzz/faults/$name
  mkdir -p "$corpus" "$faults"
  echo "fuzz_$name per $seconds s"
  log=build-fuzz/fuzz_$name.log
  if ! build-fuzz/tests/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="$faults/" "$corpus" "tests/fuzz/corpus/$name" \
      >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "Errore: fuzz_$name ha trovato un difetto: $(ls "$faults")" >&2
    exit 1
  fi
  tail -n 1 "$log"
done
