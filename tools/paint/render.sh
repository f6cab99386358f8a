#!/usr/bin/env bash
# Builds the painter and repaints the four rest backgrounds into resources/paintings/.
#   tools/paint/render.sh                     # the pictures only
#   tools/paint/render.sh --preview /tmp/x    # also previews of the rest overlay over each
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-paint"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVANI_TESTS=OFF >/dev/null
cmake --build "$build" --target kovani_paint
QT_QPA_PLATFORM=offscreen "$build/tools/paint/kovani_paint" "$root/resources/paintings" "$@"
