#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for a fixed time. Without clang it says so and
# succeeds: the fuzz targets are then skipped, nothing else depends on them.
#
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]   (default: 5 s, every target)
#
# New inputs go to build/fuzz/corpus/<target>; the seeds in
# tests/fuzz/corpus/<target> are read, never written. A crash leaves its
# input as build/fuzz/crash-* and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found; the fuzz targets are skipped"
    exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-3}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in tests/fuzz/*_fuzz.cpp; do
        targets+=("$(basename "$f" _fuzz.cpp)")
    done
fi
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$t"
    echo "== fuzz $t for ${seconds}s =="
    log="build/fuzz/$t.log"
    status=0
    build/fuzz/"${t}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/ \
        "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|SUMMARY)|ERROR" "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "fuzz $t failed (exit $status); the log is $log, the input build/fuzz/crash-*"
        exit 1
    fi
done
