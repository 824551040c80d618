#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the benchmarks of two build folders in one run.

    scripts/bench-compare.py BEFORE_BUILD AFTER_BUILD [--rounds N] [--cpu CORE] [PROGRAM...]

Runs each benchmark program of bench/ (tumblor_bench tesselo_bench tesselo_game_bench sk2_bench unless
named) from both build folders in turn, round after round, so that both meet the same machine, and
only the benchmarks both builds have. Prints for each benchmark the median CPU time per iteration of
each build over the rounds and the change, and ends with status 1 when any is more than 5% slower.
With --cpu the programs are pinned to one core (taskset), away from whatever else runs.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

LIMIT = 1.05


def listed(program):
    out = subprocess.run([program, "--benchmark_list_tests"], capture_output=True, text=True, check=True)
    return set(out.stdout.split())


def run_once(program, names, cpu):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        command = [program, "--benchmark_filter=^(" + "|".join(sorted(names)) + ")$",
                   "--benchmark_out=" + report.name, "--benchmark_out_format=json"]
        if cpu is not None:
            command = ["taskset", "-c", str(cpu)] + command
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        data = json.load(open(report.name))
    return {b["name"]: (b["cpu_time"], b["time_unit"]) for b in data["benchmarks"]
            if b.get("run_type", "iteration") == "iteration"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpu", type=int)
    parser.add_argument("programs", nargs="*",
                        default=["tumblor_bench", "tesselo_bench", "tesselo_game_bench", "sk2_bench"])
    args = parser.parse_intermixed_args()
    if args.cpu is not None and not shutil.which("taskset"):
        sys.exit("bench-compare: --cpu needs taskset")

    env_note = "pinned to CPU %d" % args.cpu if args.cpu is not None else "not pinned"
    print("%d rounds, %s; median CPU time per iteration" % (args.rounds, env_note))
    print("%-56s %12s %12s %5s %8s" % ("benchmark", "before", "after", "unit", "change"))
    slower = []
    for name in args.programs:
        before = os.path.join(args.before, "bench", name)
        after = os.path.join(args.after, "bench", name)
        common = listed(before) & listed(after)
        if not common:
            continue
        times = {"before": {}, "after": {}}
        units = {}
        for _ in range(args.rounds):
            for side, program in (("before", before), ("after", after)):
                for bench, (cpu_time, unit) in run_once(program, common, args.cpu).items():
                    times[side].setdefault(bench, []).append(cpu_time)
                    units[bench] = unit
        for bench in sorted(common):
            b = statistics.median(times["before"][bench])
            a = statistics.median(times["after"][bench])
            change = a / b
            flag = "  SLOWER" if change > LIMIT else ""
            if flag:
                slower.append(bench)
            print("%-56s %12.3f %12.3f %5s %+7.1f%%%s"
                  % (name + " " + bench, b, a, units[bench], (change - 1) * 100, flag))
    return 1 if slower else 0


if __name__ == "__main__":
    sys.exit(main())
