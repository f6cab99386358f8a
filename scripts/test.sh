#!/usr/bin/env bash
# Installs what is missing, builds Kovani with its tests and benchmarks, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime test wayland
"$root/scripts/check-format.sh"
# Warnings fail the build here, so none land; local builds keep them as warnings.
"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DKOVANI_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
"$root/scripts/check-qml.sh" "$root/build/test"
"$root/scripts/check-tidy.sh" "$root/build/test"
cd "$root/build/test"
ctest --output-on-failure --timeout 600 "$@"
