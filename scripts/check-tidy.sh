#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy (tests/ relaxes it for Qt Test's slots) over
# src/, tools/, tests/ and bench/, one compile at a time per core. Usage: check-tidy.sh BUILD_DIR
# (with compile commands).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
folders=(src tools tests bench)
for folder in "${folders[@]}"; do
    # Only this folder's own headers: the others are checked with their own folder.
    run-clang-tidy-14 -p "$build" -quiet -j "$(nproc)" -header-filter="^$root/$folder/" \
        "^$root/$folder/.*\.cpp$"
done
