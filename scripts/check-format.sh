#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or tools/ differs from the repository's format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'tools/*.cpp' 'tools/*.h' | xargs -0 clang-format-14 --dry-run --Werror
