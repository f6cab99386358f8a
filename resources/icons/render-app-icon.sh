#!/usr/bin/env bash
# Renders kovani.svg into the PNG sizes under hicolor/ with Qt's SVG renderer (render-svg.cpp,
# built here on the fly; needs g++, pkg-config and qt6-svg-dev). Run it after changing kovani.svg
# and commit the PNGs: the build does not regenerate them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -fPIC -O2 "$here/render-svg.cpp" -o "$work/render-svg" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)

for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$here/hicolor/${size}x${size}"
    QT_QPA_PLATFORM=offscreen "$work/render-svg" "$here/kovani.svg" "$size" \
        "$here/hicolor/${size}x${size}/kovani.png"
done
