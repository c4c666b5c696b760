#!/usr/bin/env bash
# Builds the benchmarks in an optimised tree, runs each and prints every
# figure as a ratio to the baseline measured beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"
build="${BUILD_DIR:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUST_BUILD_TESTS=OFF -DUST_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/results"
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  "$exe" --benchmark_out="$build/results/$name.json" --benchmark_out_format=json "$@" >/dev/null
  python3 "$root/tools/bench_ratios.py" "$build/results/$name.json"
done
