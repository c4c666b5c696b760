#!/usr/bin/env python3
"""Print every benchmark of a Google Benchmark JSON report as a ratio to the
baseline of its group. A benchmark named "<group>:baseline" is the reference
for every other "<group>:<variant>" of the same run. Benchmarks measured in
wall-clock time ("/real_time", the thread-scaling runs) compare wall-clock
times; a heap-allocation count per item is shown where a benchmark reports
one ("allocs_per_item"), for a baseline too. Runs with repetitions are read
by their medians."""
import json
import sys


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        benchmarks = report.get("benchmarks", [])
        # With repetitions, the medians stand for each benchmark.
        medians = [dict(b, name=b["run_name"]) for b in benchmarks if b.get("aggregate_name") == "median"]
        rows = medians or [b for b in benchmarks if b.get("run_type", "iteration") == "iteration"]
        base = {}

        def time(b):
            return b["real_time"] if "/real_time" in b["name"] else b["cpu_time"]

        for b in rows:
            group, _, variant = b["name"].partition(":")
            if variant.split("/")[0] == "baseline":
                base[group] = time(b)
        for b in rows:
            group, _, variant = b["name"].partition(":")
            allocs = f"  allocs/item {b['allocs_per_item']:.2f}" if "allocs_per_item" in b else ""
            if variant.split("/")[0] == "baseline":
                if allocs:
                    print(f"{path}: {b['name']:<50} {time(b):12.1f} {b['time_unit']}  ratio    1.000{allocs}")
                continue
            ref = base.get(group)
            ratio = f"{time(b) / ref:8.3f}" if ref else "     n/a"
            print(f"{path}: {b['name']:<50} {time(b):12.1f} {b['time_unit']}  ratio {ratio}{allocs}")


if __name__ == "__main__":
    main(sys.argv[1:])
