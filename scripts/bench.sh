#!/usr/bin/env bash
# Installs what is missing, builds an optimised tree and runs every benchmark; each prints its
# figures as "name: median unit". Give benchmark names to run only those (e.g. engine); "sway"
# runs the overlay benchmark under sway headless (layer surfaces against XWayland's windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Whether the benchmark NAME was asked for: every one is when none is named.
wanted() {
    local name=$1
    shift
    [[ $# -eq 0 ]] && return 0
    for w in "$@"; do [[ "$name" == *"$w"* ]] && return 0; done
    return 1
}

packages=(build runtime test)
if wanted sway "$@"; then packages+=(wayland); fi
"$root/scripts/install-deps.sh" "${packages[@]}"
build="$root/build/bench"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKOVANI_TESTS=ON
cd "$build"
for bench in bench/kovani_*_bench; do
    name=$(basename "$bench")
    wanted "$name" "$@" || continue
    echo "== $name"
    "$bench"
done
if wanted sway "$@"; then
    echo "== kovani_overlay_bench --sway"
    bench/kovani_overlay_bench --sway
fi
