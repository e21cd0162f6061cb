#!/usr/bin/env bash
# Builds everything, runs the test suite under the sanitizers, a short bounded run of each fuzz
# target, then the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELKA_SANITIZE=ON -DSELKA_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "test suite under ASan and UBSan:"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Fuzz targets (clang, libFuzzer): a bounded run each; a crash fails the run.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSELKA_FUZZ=ON -DSELKA_TESTS=OFF -DSELKA_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
seconds="${SELKA_FUZZ_SECONDS:-20}"
shopt -s nullglob
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds=("fuzz/seeds/${name#fuzz_}")
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus" "${seeds[@]}" \
       > "build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "fuzz target $name failed"
    exit 1
  fi
  tail -n 1 "build-fuzz/$name.log"
done

ctest --test-dir build-test --output-on-failure -j"$jobs"
