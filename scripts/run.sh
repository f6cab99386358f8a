#!/usr/bin/env bash
# Installs what is missing, builds Kovani and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVANI_TESTS=OFF
exec "$root/build/release/src/app/kovani" "$@"
