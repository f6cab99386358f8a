#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers (the asan-ubsan preset,
# in build/asan-ubsan) and runs them; leaks inside system libraries are filtered by
# scripts/lsan.supp, leaks in our own code fail the test. Extra arguments go to ctest.
# With --fast first, only the fast tests (all but e2e, packaging and wayland) are built and run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=()
filter=()
if [[ "${1:-}" == --fast ]]; then
    only=(--target kovani_fast_tests)
    filter=(-LE 'e2e|packaging|wayland')
    shift
fi
"$root/scripts/install-deps.sh" build runtime test
cd "$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset asan-ubsan "${launcher[@]}" >/dev/null
cmake --build --preset asan-ubsan --parallel "${KOVANI_JOBS:-$(nproc)}" "${only[@]}"
ctest --preset asan-ubsan -j "${KOVANI_TEST_JOBS:-4}" "${filter[@]}" "$@"
