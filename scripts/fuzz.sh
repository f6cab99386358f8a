#!/usr/bin/env bash
# Builds the fuzz targets with clang (coverage, address and undefined-behaviour sanitizers over
# the whole project) and runs each of them for SECONDS (default 600), all at the same time, one
# process each. Inputs that reach new code collect in build/fuzz/corpus/TARGET beside the seeds
# in fuzz/corpus/NAME (NAME is TARGET without "fuzz_"); crashes, hangs and memory blow-ups go
# to build/fuzz/findings/TARGET.
# Prints per target the inputs run and the findings, and fails when there are any.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] &&
    targets=(fuzz_settings fuzz_manifest fuzz_names fuzz_update_feed fuzz_wallpaper_key fuzz_image)

"$root/scripts/install-deps.sh" build runtime fuzz
build="$root/build/fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DKOVANI_FUZZ=ON -DKOVANI_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "${KOVANI_JOBS:-6}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/logs"
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    # libFuzzer adds what it finds to the corpus folders it is given, so the seeds are copied.
    cp -n "$root/fuzz/corpus/${target#fuzz_}"/* "$build/corpus/$target"/
    # Fork mode goes on after a finding, so one run reports them all.
    "$build/fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$target/" \
        "$build/corpus/$target" >"$build/logs/$target.log" 2>&1 &
done
wait

found=0
for target in "${targets[@]}"; do
    runs=$(grep -o '^#[0-9]*' "$build/logs/$target.log" | tail -1 | tr -d '#' || true)
    findings=$(find "$build/findings/$target" -type f | wc -l)
    found=$((found + findings))
    echo "$target: ${runs:-0} inputs in ${seconds} s, $findings findings"
    find "$build/findings/$target" -type f -printf '    %p\n'
done
[[ $found -eq 0 ]]
