#!/usr/bin/env bash
# Builds the icon generator and writes the program icon and the eleven star icons into
# resources/assets/catalogue/icons. With a file name as argument it also saves an enlarged
# preview sheet of all icons there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j8 >/dev/null
QT_QPA_PLATFORM=offscreen "$here/build/icon_art" "$root/resources/assets/catalogue/icons" "$@"
