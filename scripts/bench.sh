#!/usr/bin/env bash
# Builds the benchmarks in an optimised tree, runs each and prints every
# figure as a ratio to the baseline measured beside it. With --build-only it
# stops after the build (the test command uses that, so that the benchmarks
# never rot unseen). Other arguments go to every benchmark program.
# On a shared machine single runs swing: every benchmark runs
# BENCH_REPETITIONS times (default 5), the repetitions of all benchmarks of a
# program interleaved in random order, and the ratios are of the medians.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
"$root/scripts/setup-deps.sh"
build="${BUILD_DIR:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUST_BUILD_TESTS=OFF -DUST_BUILD_BENCH=ON \
  -DUST_WERROR=ON
cmake --build "$build" -j "${JOBS:-$(nproc)}"
[ "$build_only" -eq 1 ] && exit 0
mkdir -p "$build/results"
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  "$exe" --benchmark_repetitions="${BENCH_REPETITIONS:-5}" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/results/$name.json" --benchmark_out_format=json "$@" >/dev/null
  python3 "$root/tools/bench_ratios.py" "$build/results/$name.json"
  # Thread scaling as rates: cases per second and the ratio to one thread.
  if [ "$name" = service_bench ]; then
    python3 - "$build/results/$name.json" <<'EOF_PY'
import json, sys
runs = json.load(open(sys.argv[1], encoding="utf-8"))["benchmarks"]
medians = [dict(b, name=b["run_name"]) for b in runs if b.get("aggregate_name") == "median"]
rows = [b for b in medians or [b for b in runs if b.get("run_type", "iteration") == "iteration"]
        if "items_per_second" in b and "/threads:" in b["name"]]
one = {b["name"].split(":")[0]: b["items_per_second"] for b in rows if "/threads:1" in b["name"]}
for b in rows:
    group = b["name"].split(":")[0]
    print(f"{sys.argv[1]}: {b['name']:<50} {b['items_per_second']:12.1f} per s  rate ratio {b['items_per_second'] / one[group]:8.3f}")
EOF_PY
  fi
done
