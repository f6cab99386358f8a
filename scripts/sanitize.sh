#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers (the asan-ubsan preset,
# in build/asan-ubsan) and runs them; leaks inside system libraries are filtered by
# scripts/lsan.supp, leaks in our own code fail the test. Extra arguments go to ctest, e.g.
# `-LE 'e2e|packaging|wayland'` for the fast tests only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build runtime test
cd "$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset asan-ubsan "${launcher[@]}" >/dev/null
cmake --build --preset asan-ubsan --parallel "${KOVANI_JOBS:-$(nproc)}"
ctest --preset asan-ubsan -j "${KOVANI_TEST_JOBS:-4}" "$@"
