#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the folders of src/ that pass it; a
# folder joins the list once it is clean. Usage: check-tidy.sh BUILD_DIR (with compile commands).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
folders=(app backgrounds engine history platform/activity platform/autostart platform/dbus
         platform/hotkey platform/sound platform/tray platform/x11activity status ui update)
for folder in "${folders[@]}"; do
    # Only this folder's own headers: the others are checked when their folder joins.
    run-clang-tidy-14 -p "$build" -quiet -j 6 -header-filter="^$root/src/$folder/" \
        "^$root/src/$folder/.*\.cpp$"
done
