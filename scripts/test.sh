#!/usr/bin/env bash
# Installs what is missing, builds Kovani with its tests and benchmarks, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime test wayland
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DKOVANI_TESTS=ON
cd "$root/build/test"
ctest --output-on-failure --timeout 600 "$@"
