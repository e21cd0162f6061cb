#!/bin/sh
# Remakes every character picture and the sky strip from the sources in this folder:
#   tools/art/character/make.sh            all pictures
#   tools/art/character/make.sh main best  only some (main, space, splash, intro, best, worst)
# Needs python3, rsvg-convert (librsvg2-bin), ImageMagick and the fonts of
# fonts-motoya-l-maruberi, fonts-ipafont and fonts-dejavu.
set -e
here=$(cd "$(dirname "$0")" && pwd)
for family in MotoyaLMaru IPAGothic IPAPGothic "DejaVu Sans" "DejaVu Sans Condensed"; do
  if ! fc-list ":family=$family" family | grep -q .; then
    echo "make.sh: the font \"$family\" is not installed" >&2
    exit 1
  fi
done
python3 "$here/compose.py" "$here/build" "$here/../../../resources/assets/pictures" "$@"
