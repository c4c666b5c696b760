#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the benchmarks in an optimised tree
# (without running them) and runs the whole suite; installs the optimised
# tree as a user does and runs the installed driver; builds and runs the
# suite once more in a plain Debug tree without sanitizers, as the README's
# build without sanitizers does; then builds a ThreadSanitizer tree and runs
# there the tests that run threads at once (CTest label nebenlaeufig).
# Warnings in our code are errors in every tree. Incremental: a second run
# rebuilds only what changed.
#   BUILD_DIR        the sanitizer tree (default build/asan)
#   BENCH_BUILD_DIR  the benchmark tree (default build/bench)
#   PLAIN_BUILD_DIR  the tree without sanitizers (default build/plain)
#   TSAN_BUILD_DIR   the ThreadSanitizer tree (default build/tsan)
#   JOBS             parallel build and test jobs (default: all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
build="${BUILD_DIR:-$root/build/asan}"
jobs="${JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUST_SANITIZE=ON -DUST_WERROR=ON
cmake --build "$build" -j "$jobs"
bench="$(realpath -m "${BENCH_BUILD_DIR:-$root/build/bench}")"
BUILD_DIR="$bench" "$root/scripts/bench.sh" --build-only
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The optimised tree, installed into a temporary prefix: run paths, the
# installed driver on an example, the plug-in's version markers.
sh "$root/tests/driver/installiert_test.sh" "$bench" "$root"
python3 "$root/tests/plugin/versionsmarken_test.py" "$bench"

# The README's build without sanitizers: what the sanitizers change (the
# allocator, the layout, the timing) must not be what makes the suite pass.
plain="${PLAIN_BUILD_DIR:-$root/build/plain}"
cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUST_WERROR=ON
cmake --build "$plain" -j "$jobs"
ctest --test-dir "$plain" --output-on-failure -j "$jobs"

# ThreadSanitizer: the whole tree, so that a concurrency test of any test
# program is there; the tests run are those that carry the label
# nebenlaeufig, which a test gets by its name (cmake/UstTargets.cmake). Any
# report fails the test that caused it; no labelled test at all fails the run.
tsan="${TSAN_BUILD_DIR:-$root/build/tsan}"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUST_TSAN=ON -DUST_WERROR=ON
cmake --build "$tsan" -j "$jobs"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -L '^nebenlaeufig$' --no-tests=error
