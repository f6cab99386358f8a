#!/usr/bin/env bash
# Installs what is missing, builds an optimised tree and runs every benchmark; each prints its
# figures as "name: median unit". Give benchmark names to run only those (e.g. engine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime test
build="$root/build/bench"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKOVANI_TESTS=ON
cd "$build"
for bench in bench/kovani_*_bench; do
    name=$(basename "$bench")
    if [[ $# -gt 0 ]]; then
        wanted=no
        for w in "$@"; do [[ "$name" == *"$w"* ]] && wanted=yes; done
        [[ $wanted == yes ]] || continue
    fi
    echo "== $name"
    "$bench"
done
