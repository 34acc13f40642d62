#!/bin/sh
# Renders every committed raster from its SVG source; the normal build never does this.
#   tools/artwork/render-all.sh [BUILD-DIR]      (default: build/artwork)
# Needs Qt 6 (Gui, Svg) and CMake; ImageMagick's convert for app.ico.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/artwork}

cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" >/dev/null
tool="$build/etiket-artwork"
pictures="$root/src/templates/pictures"
icons="$root/src/ui/icons"

"$tool" render "$pictures/lira.svg" "$pictures/lira.png" 2000x2675
"$tool" render "$pictures/yerli.svg" "$pictures/yerli.jpg" 900x387 --gray

for i in 0 1 2 3 4; do
    "$tool" render "$icons/image$i.svg" "$icons/image$i.png" 64x64
done
"$tool" render "$icons/app.svg" "$icons/app.png" 32x32

if command -v convert >/dev/null; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    for size in 16 32 48 64; do
        "$tool" render "$icons/app.svg" "$tmp/app$size.png" ${size}x$size
    done
    convert "$tmp/app16.png" "$tmp/app32.png" "$tmp/app48.png" "$tmp/app64.png" "$icons/app.ico"
else
    echo "render-all.sh: ImageMagick's convert not found, app.ico left as it is" >&2
fi
