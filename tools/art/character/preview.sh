#!/bin/sh
# Composes the main window's picture as the program does (sky AND mask, then XOR frame)
# for each of the four frames, with the sky scrolled by the given offset; writes build/over-<i>.png.
set -e
here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-$here/../../../resources/assets/pictures}
offset=${2:-0}
mkdir -p "$here/build"
convert "$assets/main/space.png" "$assets/main/space.png" +append -crop 616x400+$((1000 - offset))+0 +repage "$here/build/sky.png"
for i in 0 1 2 3; do
  x=$((616 * i))
  convert "$here/build/sky.png" \
    \( "$assets/main/selka_sheet.png" -crop 616x400+$x+400 +repage \) -compose Multiply -composite \
    \( "$assets/main/selka_sheet.png" -crop 616x400+$x+0 +repage \) -compose Difference -composite \
    "$here/build/over-$i.png"
done
