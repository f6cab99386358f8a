#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the folders that pass it: all of src/
# and tools/; tests/ and bench/ join once they are clean. Usage: check-tidy.sh BUILD_DIR (with
# compile commands).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
folders=(src tools)
for folder in "${folders[@]}"; do
    # Only this folder's own headers: the others are checked when their folder joins.
    run-clang-tidy-14 -p "$build" -quiet -j 6 -header-filter="^$root/$folder/" \
        "^$root/$folder/.*\.cpp$"
done
