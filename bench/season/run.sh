#!/usr/bin/env bash
# The season builder on the real seasons: `build` of 2024-25 with the eleven
# seasons before it as history, and `evaluate` over every season, each timed
# by hyperfine and printed beside its goal, with the machine's load (wall
# time on a busy machine waits for a CPU; user time is printed beside it).
#   bench/season/run.sh [BUILD_DIR] [DATA_DIR]
# BUILD_DIR defaults to build/release, DATA_DIR to the real seasons beside
# the repository (../shared/data). RUNS (10). CORES (all) pins both runs;
# evaluate spreads over the cores it may use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
data=${2:-$root/../shared/data}
runs=${RUNS:-10}
season=$build/season/marcagoles-season

for tool in hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$season" ] || { echo "$0: no program at $season (build $build first)" >&2; exit 1; }

history=()
for year in 2012-13 2013-14 2014-15 2015-16 2016-17 2017-18 2018-19 2019-20 2020-21 2021-22 2023-24; do
  dir=$data/openfootball-espana-$year
  [ -f "$dir/1-liga.txt" ] || { echo "$0: no season at $dir" >&2; exit 1; }
  history+=("$dir")
done
target=$data/openfootball-espana-2024-25
seasons=("${history[@]}" "$target")
[ -d "$data/openfootball-espana-2025-26" ] && seasons+=("$data/openfootball-espana-2025-26")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")

load_before=$(uptime)
hyperfine -N --style basic -w 1 -r "$runs" --export-json "$work/times.json" \
  -n "build" "${pin[*]} $season build --primera $target/1-liga.txt --segunda $target/2-liga2.txt --previous-season ${history[*]} --as-of '2025-06-30 12:00' --out $work/out" \
  -n "evaluate" "${pin[*]} $season evaluate --seasons ${seasons[*]}" >&2
load_after=$(uptime)

python3 - "$work/times.json" "$load_before" "$load_after" "${#seasons[@]}" <<'PY'
import json, sys
times = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
print(f"load before: {sys.argv[2].strip()}")
print(f"load after:  {sys.argv[3].strip()}")
for name, goal, what in (("build", 0.5, "2024-25 with eleven seasons of history"),
                         ("evaluate", 5.0, f"{sys.argv[4]} seasons")):
    r = times[name]
    t = r["mean"]
    print(f"{name:9s} {t:6.3f} s (user {r['user']:6.3f} s)  {what:40s} goal <= {goal:.1f} s  {'met' if t <= goal else 'NOT met'}")
PY
