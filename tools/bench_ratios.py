#!/usr/bin/env python3
"""Print every benchmark of a Google Benchmark JSON report as a ratio to the
baseline of its group. A benchmark named "<group>:baseline" is the reference
for every other "<group>:<variant>" of the same run."""
import json
import sys


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        rows = [b for b in report.get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"]
        base = {}
        for b in rows:
            group, _, variant = b["name"].partition(":")
            if variant.split("/")[0] == "baseline":
                base[group] = b["cpu_time"]
        for b in rows:
            group, _, variant = b["name"].partition(":")
            if variant.split("/")[0] == "baseline":
                continue
            ref = base.get(group)
            ratio = f"{b['cpu_time'] / ref:8.3f}" if ref else "     n/a"
            print(f"{path}: {b['name']:<50} {b['cpu_time']:12.1f} {b['time_unit']}  ratio {ratio}")


if __name__ == "__main__":
    main(sys.argv[1:])
