#!/usr/bin/env bash
# Filters on fourteen triples, pinned to one core: the exact count of each
# filter, alone and with the survival chance the sheet shows beside it,
# against 1 ms and beside the brute-force count of the same filter, and
# the filtered development's bytes per second beside the unfiltered
# development's, measured in the same run (goal: within 1.2x).
#   bench/filters/run.sh [BUILD_DIR]        (default build/release; CORE 2)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
core=${CORE:-2}
program=$build/bench/filters/mg_bench_filters
[ -x "$program" ] || { echo "$0: no program at $program (build $build first)" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
taskset -c "$core" "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >&2
python3 - "$out" <<'PY'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
ms = lambda b: b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
counts = [b for b in runs if b["run_name"].startswith("Count/")]
withSurvival = [b for b in runs if b["run_name"].startswith("CountAndSurvival/")]
brute = [b for b in runs if b["run_name"].startswith("CountByBruteForce/")]
worst = max(counts, key=ms)
for b in counts:
    print(f"count {b['label']:<20} {ms(b) * 1000:8.1f} us  {int(b['states']):>7} states  {int(b['columns']):>8} columns")
print(f"worst count {ms(worst):.3f} ms (goal < 1 ms): {'ok' if ms(worst) < 1 else 'MISSED'}")
for b in withSurvival:
    print(f"count and survival {b['label']:<20} {ms(b) * 1000:8.1f} us")
if withSurvival:
    slowest = max(withSurvival, key=ms)
    print(f"worst count and survival {ms(slowest):.3f} ms (goal < 1 ms): {'ok' if ms(slowest) < 1 else 'MISSED'}")
if brute:
    print(f"brute force of '{brute[0]['label']}': {ms(brute[0]):.1f} ms, {ms(brute[0]) / ms(counts[4]):.0f}x the count")
dev = {b["label"]: b for b in runs if b["run_name"].startswith("Develop/")}
plain = dev["unfiltered"]["bytes_per_second"]
for label in ("changes 9-13", "four conditions"):
    b = dev[label]
    ratio = plain / b["bytes_per_second"]
    print(f"development {label}: {int(b['columns'])} columns, {b['bytes_per_second'] / 1e9:.2f} GB/s against "
          f"{plain / 1e9:.2f} GB/s unfiltered: {ratio:.2f}x (goal <= 1.2x): {'ok' if ratio <= 1.2 else 'MISSED'}")
PY
