#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the benchmarks in an optimised tree
# (without running them) and runs the whole suite. Warnings in our code are
# errors in both trees. Incremental: a second run rebuilds only what changed.
#   BUILD_DIR        the sanitizer tree (default build/asan)
#   BENCH_BUILD_DIR  the benchmark tree (default build/bench)
#   JOBS             parallel build and test jobs (default: all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
build="${BUILD_DIR:-$root/build/asan}"
jobs="${JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUST_SANITIZE=ON -DUST_WERROR=ON
cmake --build "$build" -j "$jobs"
BUILD_DIR="${BENCH_BUILD_DIR:-$root/build/bench}" "$root/scripts/bench.sh" --build-only
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
