#!/usr/bin/python3
"""Prints benchmark ratios beside their targets.

bench_ratios.py RESULTS.json < TABLE

RESULTS.json is Google Benchmark's JSON output. Each line of TABLE names one
figure: benchmark name | counter | target | what it is, where the target is
"<= N", ">= N" or "-" (reported only); in place of N the name of another
counter of the same benchmark compares with that counter's value. For an "x_..." counter the line gives
its median with the minimum and maximum over the interleaved repetitions
(the counter's own _min and _max, or else the x_min and x_max counters of
the same benchmark).
"""
import json
import sys


def main():
    with open(sys.argv[1]) as f:
        results = {b["name"]: b for b in json.load(f)["benchmarks"]}
    missed = 0
    for line in sys.stdin:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, counter, target, what = [part.strip() for part in line.split("|")]
        bench = results.get(name)
        if bench is None or counter not in bench:
            print(f"  {what}: no result ({name} {counter})")
            continue
        value = bench[counter]
        text = f"{value:.2f}"
        low, high = counter + "_min", counter + "_max"
        if counter.startswith("x_") and low not in bench:
            low, high = "x_min", "x_max"
        if counter.startswith("x_") and low in bench:
            text = f"median {value:.2f} (min {bench[low]:.2f}, max {bench[high]:.2f})"
        verdict = ""
        if target != "-":
            bound = target[2:].strip()
            if bound in bench:
                limit = bench[bound]
                target = f"{target[:2]} {limit:.2f} ({bound})"
            else:
                limit = float(bound)
            met = value <= limit if target.startswith("<=") else value >= limit
            verdict = f", target {target}: {'met' if met else 'MISSED'}"
            missed += 0 if met else 1
        print(f"  {what}: {text}{verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
