#!/bin/sh
# Remakes every character picture and the sky strip from the sources in this folder.
# Needs python3, rsvg-convert (librsvg2-bin), ImageMagick and the fonts
# fonts-motoya-l-maruberi, fonts-ipafont and fonts-dejavu.
set -e
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/compose.py" "$here/build" "$here/../../../resources/assets/pictures" "$@"
