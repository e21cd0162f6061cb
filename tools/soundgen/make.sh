#!/usr/bin/env bash
# Builds the sound generator and writes the five sound effects into the catalogue.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/resources/assets/catalogue/SELKA_SOUND"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -o "$work/soundgen" "$here/soundgen.cpp"
mkdir -p "$out"
"$work/soundgen" "$out"
