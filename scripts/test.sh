#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the benchmarks in an optimised tree
# (without running them) and runs the whole suite; installs the optimised
# tree as a user does and runs the installed driver; then builds the tests
# that run threads at once with ThreadSanitizer in a third tree and runs those.
# Warnings in our code are errors in every tree. Incremental: a second run
# rebuilds only what changed.
#   BUILD_DIR        the sanitizer tree (default build/asan)
#   BENCH_BUILD_DIR  the benchmark tree (default build/bench)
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

# ThreadSanitizer: only the plug-in and the test programs that hold the
# concurrency tests are built; any report fails the test that caused it.
tsan="${TSAN_BUILD_DIR:-$root/build/tsan}"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUST_TSAN=ON -DUST_WERROR=ON
cmake --build "$tsan" -j "$jobs" --target ust2015plugin plugin_tests rules_tests generated_tests print_tests
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
nebenlaeufig='PluginNebenlaeufigkeit|FormatNebenlaeufigkeit|PrintTabellen\.ColdStart|ColdStartFromSeveralThreads'
nebenlaeufig+='|ConcurrentRunsFromAColdStart|OneObjectPerProcessAlsoFromManyThreads|ConcurrentFirstUse'
nebenlaeufig+='|ThreadsOnAColdModel|ConcurrentFirstConversions|ThreadsCompileAndMatch'
ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -R "$nebenlaeufig" --no-tests=error
