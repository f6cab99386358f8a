#!/usr/bin/env bash
# Measures crash safety of the settings file: builds Kovani, then kills it with SIGKILL at random
# moments, 1000 times by default, while it keeps writing its settings, and counts the kills after
# which the file was no longer a whole settings document. Prints "torn_files: N of CYCLES".
#   scripts/kill-loop.sh [--cycles N] [--longest-life SECONDS] [--seed N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime test
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVANI_TESTS=OFF
exec python3 "$root/tests/e2e/kill_loop.py" --build "$root/build/release" "$@"
