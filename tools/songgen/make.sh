#!/usr/bin/env bash
# Builds the song generator and writes resources/song/セルカのテーマ.mid.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${here}/../../resources/song/セルカのテーマ.mid"
build="${TMPDIR:-/tmp}/selka-songgen"
mkdir -p "$build"
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic "${here}/songgen.cpp" -o "${build}/songgen"
"${build}/songgen" "$out"
echo "wrote $out"
