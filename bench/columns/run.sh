#!/usr/bin/env bash
# Columns at the speed of the disk: the 3^14 direct coupon (4,782,969 columns,
# 81.3 MB) scored and downloaded, each paired in the same hyperfine run with
# `wc -l` of the same bytes, and each ratio printed beside its goal. The
# scrutiny's figures are also given against "read + count" (mg_read_count:
# one read() pass with an AVX2 count of the line feeds), the floor of any
# program that reads the file and looks at every byte.
#   bench/columns/run.sh [BUILD_DIR]        (default build/release)
# CORE (2) is the pinned core of every measured command, CORE2 (3) the second
# core of the two-thread scrutiny and the core the server runs on; RUNS (20).
# The compressed download is what a player's first download of the coupon
# costs: the server's cache of compressed files is off, so every run is
# compressed afresh (bench/server/run-compressed.sh also times the repeated
# coupon), and curl receives the zstd bytes as the wire carries them, not
# decoded, so the time is the server's and the wire's, from the request to
# the last byte. Its bytes are checked (zstd -d | cmp) outside the timing.
# The machine's load is printed before and after. With CALLGRIND=1 the
# instructions a line of the scrutiny and of the anchor take are counted too
# (valgrind), a witness that no other work on the machine can move.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
core=${CORE:-2}
core2=${CORE2:-3}
runs=${RUNS:-20}
scrutiny=$build/app/scrutiny/command/marcagoles-scrutiny
server=$build/server/marcagoles-server
anchor=$build/bench/columns/mg_read_count

for tool in hyperfine curl taskset python3 wc zstd cmp; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
for program in "$scrutiny" "$server" "$anchor"; do
  [ -x "$program" ] || { echo "$0: no program at $program (build $build first)" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server on its own core, on a store of the bundled sample.
# shellcheck source=../server/start-server.sh
. "$root/bench/server/start-server.sh"
[ "$core" != "$core2" ] || { echo "$0: CORE and CORE2 must differ: the server has a core of its own" >&2; exit 1; }
serve_options="--file-cache 0"
start_server "$server" store taskset -c "$core2"
server_pid=$started_pid
port=$started_port

# The 3^14 coupon: fourteen triples, one goal value on each of rows 15 and 16.
rows=$(printf '1X2-%.0s' $(seq 14))
payload=$(printf '21#SM-0,75€#%s0***-*1**' "$rows" | base64 -w0)
id=$(printf '1700000000|mgg|%s' "$payload" | base64 -w0)
url="http://127.0.0.1:$port/default.aspx?a=1700000000&id=$id"
file=$work/Marcagoles21.txt
curl -sf "$url" -o "$file"
expected=$((4782969 * 17 - 1))
[ "$(stat -c %s "$file")" = "$expected" ] || { echo "$0: the development is not $expected bytes" >&2; exit 1; }
curl -sf -H 'Accept-Encoding: zstd' "$url" -o "$work/packed.zst"
zstd -qdc "$work/packed.zst" | cmp -s - "$file" || { echo "$0: the zstd answer does not decode to the file" >&2; exit 1; }
packed=$(stat -c %s "$work/packed.zst")
rm -f "$work/packed.zst"
results=1X21X21X21X21X

[ "$("$anchor" "$file")" = 4782968 ] || { echo "$0: read + count does not count the development's line feeds" >&2; exit 1; }
load_before=$(uptime)

pin="taskset -c $core"
hyperfine -N --style basic -w 3 -r "$runs" --export-json "$work/times.json" \
  -n "wc -l" "$pin wc -l $file" \
  -n "read + count" "$pin $anchor $file" \
  -n "scrutiny counts, one thread" "$pin $scrutiny $file --results $results --threads 1" \
  -n "scrutiny counts, two threads" "taskset -c $core,$core2 $scrutiny $file --results $results" \
  -n "scrutiny --lines 4" "$pin $scrutiny $file --results $results --lines 4 --threads 1" \
  -n "curl plain" "$pin curl -s $url -o /dev/null" \
  -n "curl compressed" "$pin curl -s -H Accept-Encoding:zstd $url -o /dev/null" >&2

load_after=$(uptime)

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
# Instructions of a whole run, as valgrind counts them (user space only).
instructions() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'; }
if [ "${CALLGRIND:-0}" = 1 ] && command -v valgrind >/dev/null; then
  echo "instructions a line (valgrind, user space; the kernel's copy of read() is not in them):"
  for run in "read + count|$anchor $file" "scrutiny counts|$scrutiny $file --results $results --threads 1" \
             "scrutiny --lines 4|$scrutiny $file --results $results --lines 4 --threads 1"; do
    # shellcheck disable=SC2086
    n=$(instructions ${run#*|})
    printf '  %-20s %12s instructions, %5.1f a line\n' "${run%%|*}" "$n" "$(echo "$n / 4782969" | bc -l)"
  done
fi
counts_kb=$(peak "$scrutiny" "$file" --results "$results")
lines_kb=$(peak "$scrutiny" "$file" --results "$results" --lines 4)

python3 - "$work/times.json" "$counts_kb" "$lines_kb" "$packed" "$expected" "$load_before" "$load_after" <<'PY'
import json, sys
times = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
counts_kb, lines_kb, packed, plain = (int(v) for v in sys.argv[2:6])
print(f"load before: {sys.argv[6].strip()}")
print(f"load after:  {sys.argv[7].strip()}")
wc = times["wc -l"]["mean"]
anchor = times["read + count"]["mean"]
print(f"3^14 development: {plain} bytes; wc -l {wc * 1000:.1f} ms; read + count {anchor * 1000:.1f} ms ({anchor / wc:.2f}x wc -l)")
def verdict(ratio, goal):
    return "" if goal is None else f"goal <= {goal:.2f}x {'met' if ratio <= goal else 'NOT met'}"
# name, goal against wc -l, goal against read + count
goals = [("scrutiny counts, one thread", 1.2, 1.2), ("scrutiny counts, two threads", 0.75, None),
         ("scrutiny --lines 4", 1.5, None), ("curl plain", 3.0, None), ("curl compressed", 6.0, None)]
for name, wc_goal, anchor_goal in goals:
    t = times[name]["mean"]
    line = f"{name:30s} {t * 1000:7.1f} ms  {t / wc:5.2f}x wc -l {verdict(t / wc, wc_goal):20s}"
    if name.startswith("scrutiny"):
        line += f"  {t / anchor:5.2f}x read + count {verdict(t / anchor, anchor_goal)}"
    print(line.rstrip())
limit_kb = 16 * 1024 + 4782969 / 1024
for name, kb in (("scrutiny counts", counts_kb), ("scrutiny --lines 4", lines_kb)):
    print(f"{name:30s} peak {kb / 1024:6.1f} MiB     goal <= {limit_kb / 1024:.1f} MiB  {'met' if kb <= limit_kb else 'NOT met'}")
share = packed / plain * 100
print(f"{'compressed on the wire':30s} {packed} bytes, {share:.2f} % of plain   goal <= 5 %  {'met' if share <= 5 else 'NOT met'}")
PY
echo "curl compressed: zstd made afresh by the server on core $core2, received undecoded by curl on core $core"
