#!/usr/bin/env bash
# Builds the button-face, kanji, plate and arrow generator and renders its pictures into
# resources/assets/pictures (main/, rank/, best/, worst/, common/, pref/).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

fonts=(fonts-morisawa-bizud-gothic fonts-motoya-l-maruberi fonts-kouzan-mouhitsu)
missing=()
for p in "${fonts[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j8
QT_QPA_PLATFORM=offscreen "$here/build/ui_art" "$root/resources/assets/pictures" "$@"
