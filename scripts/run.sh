#!/usr/bin/env bash
# Builds the program and starts it from its program folder (the build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELKA_TESTS=OFF -DSELKA_BENCHMARKS=OFF >/dev/null
cmake --build build --target Selka -j"$(nproc)"
exec ./build/Selka
