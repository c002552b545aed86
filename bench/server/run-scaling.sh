#!/usr/bin/env bash
# Beyond one server: nginx (bench/server/nginx-front.conf) in front of one
# and then two marcagoles-server processes sharing one store, on loopback,
# with each part also measured alone so that the figures say which part
# bounds the rate.
#   bench/server/run-scaling.sh [SERVER_PROGRAM]
# Every part has cores of its own: the servers SERVER_CORES_A (8-9) and
# SERVER_CORES_B (10-11), nginx NGINX_CORES (2-7, one worker a core), wrk
# WRK_CORES (12-14, WRK_THREADS 3). Where nginx is idle (the servers
# straight) wrk has NGINX_CORES and WRK_CORES.
# Documents: jornada 21 with zstd as the app asks, under ids the cache does
# not key (a pass of nine digits), so that every request reaches a server:
#   each part alone   a server straight; nginx answering the same bytes
#                     itself (nginx-same-bytes.conf); the servers alone, one
#                     and two, straight, wrk split over both;
#   through nginx     one server and two.
# Column files: every request a player's coupon of its own
# (players-coupons.lua), under the app's ids, through nginx to one server
# and to two: the requests that the cache never answers.
# Each line gives the rate, the p99, the failed requests, and the CPU each
# program spent per request with the cores it kept busy (wrk-cost.py): a
# part whose cores are all busy is the bound. ROUNDS (3) alternate all the
# runs; the ratios are the medians of the rounds. DURATION (5s) a run,
# CONNECTIONS (128) in all. Last, the cache: a repeated document with the
# app's ids is answered by nginx without reaching a server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/release/server/marcagoles-server}
cores_a=${SERVER_CORES_A:-8-9}
cores_b=${SERVER_CORES_B:-10-11}
nginx_cores=${NGINX_CORES:-2-7}
wrk_cores=${WRK_CORES:-12-14}
wrk_threads=${WRK_THREADS:-3}
duration=${DURATION:-5s}
connections=${CONNECTIONS:-128}
rounds=${ROUNDS:-3}
for tool in wrk nginx python3 curl taskset; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$server" ] || { echo "$0: no server program at $server" >&2; exit 1; }
count_cores() { python3 -c 'import sys; print(sum(int(b or a) - int(a) + 1 for a, _, b in (p.partition("-") for p in sys.argv[1].split(","))))' "$1"; }
nginx_workers=$(count_cores "$nginx_cores")
wide_cores="$nginx_cores,$wrk_cores"
wide_threads=$(count_cores "$wide_cores")

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for dir in "$work"/one "$work"/two "$work"/same; do [ -f "$dir/nginx.pid" ] && kill "$(cat "$dir/nginx.pid")" 2>/dev/null; done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# shellcheck source=start-front.sh
. "$here/start-front.sh"

"$root/sample/make-db.sh" "$work/store.db" "$server" >/dev/null
serve() {  # serve NAME CORES -> sets port and pid
  taskset -c "$2" "$server" serve --db "$work/store.db" --port 0 --log "$work/$1.log" >"$work/$1.out" 2>"$work/$1.err" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 100); do grep -q '^listening on' "$work/$1.out" 2>/dev/null && break; sleep 0.1; done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/$1.out")
  [ -n "$port" ] || { echo "$0: server $1 did not start" >&2; cat "$work/$1.err" >&2; exit 1; }
}
serve a "$cores_a"; port_a=$port; pid_a=$pid
serve b "$cores_b"; port_b=$port; pid_b=$pid
front() {  # front NAME PORT UPSTREAM_PORT...
  local name=$1 port=$2
  shift 2
  mkdir -p "$work/$name"
  taskset -c "$nginx_cores" bash -c ". '$here/start-front.sh'; root='$root'; FRONT_CONF='${FRONT_CONF:-}'; start_front '$work/$name' $port $nginx_workers $*"
}
one=$(free_port); two=$(free_port); same=$(free_port)
front one "$one" "$port_a"
front two "$two" "$port_a" "$port_b"

uncached="/default.aspx?a=170000000&id=$(printf '170000000|mgj|21' | base64 -w0)"
coding="Accept-Encoding: zstd, gzip"
# A server sends a document's plain form while its zstd form is first made;
# from then on every answer is the zstd form, which the runs measure.
for port in "$port_a" "$port_b"; do
  for _ in $(seq 50); do
    curl -sf -H "$coding" -D "$work/head" -o "$work/document.zst" "http://127.0.0.1:$port$uncached"
    grep -qi '^Content-Encoding: zstd' "$work/head" && break
    sleep 0.1
  done
  grep -qi '^Content-Encoding: zstd' "$work/head" || { echo "$0: no zstd document from $port" >&2; exit 1; }
done
zstd -dc "$work/document.zst" | cmp -s - "$root/sample/mg21.json" || {
  echo "$0: the servers' zstd form is not mg21" >&2; exit 1; }
for port in "$one" "$two"; do
  curl -sf "http://127.0.0.1:$port$uncached" | cmp -s - "$root/sample/mg21.json" || {
    echo "$0: the front on $port does not answer mg21" >&2; exit 1; }
done
mkdir -p "$work/same"
cp "$work/document.zst" "$work/same/document.zst"
FRONT_CONF=$here/nginx-same-bytes.conf front same "$same"
workers_of() { pgrep -d, -P "$(cat "$work/$1/nginx.pid")"; }

# measure KEY LABEL WRK-COST-ARGS... runs one measure, prints its line and
# keeps its words as result[KEY.ROUND].
declare -A result
measure() {
  local key=$1 label=$2 line
  shift 2
  line=$(python3 "$here/wrk-cost.py" --duration "$duration" --connections "$connections" "$@")
  result[$key.$round]=" $line"
  python3 - "$label" "$line" <<'PY'
import sys
label, words = sys.argv[1], dict(w.split("=") for w in sys.argv[2].split())
def others(names):
    taken = sum(float(words.get(n + "_others", 0)) for n in names)
    return f", others {taken:.2f}" if taken >= 0.05 else ""
parts = [f"wrk {float(words['wrk_us']):5.1f} ({float(words['wrk_cpu']):.2f}{others(['wrk'])})"]
if "nginx_us" in words:
    parts.append(f"nginx {float(words['nginx_us']):5.1f} ({float(words['nginx_cpu']):.2f}{others(['nginx'])})")
servers = [s for s in ("a", "b") if s + "_us" in words]
if servers:
    spent = sum(float(words[s + "_us"]) for s in servers)
    busy = " + ".join(f"{float(words[s + '_cpu']):.2f}" for s in servers)
    parts.append(f"servers {spent:5.1f} ({busy}{others(servers)})")
print(f"    {label:<40} {float(words['rps']):7.0f} req/s  p99 {float(words['p99']):6.2f} ms"
      f"  failed {words['bad']}   " + "  ".join(parts))
PY
}

doc=(--header "$coding")
cols=(--header "$coding" --script "$here/players-coupons.lua")
narrow=(--wrk-cores "$wrk_cores" --threads "$wrk_threads")
wide=(--wrk-cores "$wide_cores" --threads "$wide_threads")
echo "servers on $cores_a and $cores_b, nginx ($nginx_workers workers) on $nginx_cores, wrk -t$wrk_threads on $wrk_cores" \
  "($wide_cores where nginx is idle), $connections connections, $duration a run"
echo "each line: rate, p99, failed (non-2xx or socket errors); then the CPU each program spent a request,"
echo "in µs, and (in brackets) the cores it kept busy and those that other programs took from its cores"
for round in $(seq "$rounds"); do
  echo "round $round"
  echo "  documents (mg21, zstd, ids the cache does not key): each part alone"
  measure straight1 "one server straight" "${doc[@]}" "${narrow[@]}" --part a="$pid_a@$cores_a" "http://127.0.0.1:$port_a$uncached"
  measure same "nginx alone, the same bytes from a file" "${doc[@]}" "${narrow[@]}" --part nginx="$(workers_of same)@$nginx_cores" \
    "http://127.0.0.1:$same$uncached"
  measure wide1 "one server straight, wide wrk" "${doc[@]}" "${wide[@]}" --part a="$pid_a@$cores_a" "http://127.0.0.1:$port_a$uncached"
  measure wide2 "two servers straight, wrk split" "${doc[@]}" "${wide[@]}" --part a="$pid_a@$cores_a" --part b="$pid_b@$cores_b" \
    "http://127.0.0.1:$port_a$uncached" "http://127.0.0.1:$port_b$uncached"
  echo "  documents through nginx"
  measure through1 "nginx, one server" "${doc[@]}" "${narrow[@]}" --part nginx="$(workers_of one)@$nginx_cores" --part a="$pid_a@$cores_a" \
    "http://127.0.0.1:$one$uncached"
  measure through2 "nginx, two servers" "${doc[@]}" "${narrow[@]}" --part nginx="$(workers_of two)@$nginx_cores" --part a="$pid_a@$cores_a" \
    --part b="$pid_b@$cores_b" "http://127.0.0.1:$two$uncached"
  echo "  column files (a player's own Condicionada 6 triples each, the app's ids) through nginx"
  measure columns1 "nginx, one server" "${cols[@]}" "${narrow[@]}" --part nginx="$(workers_of one)@$nginx_cores" --part a="$pid_a@$cores_a" \
    "http://127.0.0.1:$one/"
  measure columns2 "nginx, two servers" "${cols[@]}" "${narrow[@]}" --part nginx="$(workers_of two)@$nginx_cores" --part a="$pid_a@$cores_a" \
    --part b="$pid_b@$cores_b" "http://127.0.0.1:$two/"
done

# The medians of the rounds, and what the front would need for two servers.
summary=()
for key in straight1 same wide1 wide2 through1 through2 columns1 columns2; do
  for round in $(seq "$rounds"); do summary+=("$key" "${result[$key.$round]}"); done
done
python3 - "$rounds" "$(count_cores "$cores_a,$cores_b")" "$(nproc)" "${summary[@]}" <<'PY'
import statistics
import sys
rounds, server_cores, machine = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
runs = {}
items = sys.argv[4:]
for key, line in zip(items[0::2], items[1::2]):
    runs.setdefault(key, []).append(dict(w.split("=") for w in line.split()))
def median(key, word):
    return statistics.median(float(r.get(word, 0)) for r in runs[key])
def ratio(two, one):
    return statistics.median(float(a["rps"]) / float(b["rps"]) for a, b in zip(runs[two], runs[one]))
def verdict(value):
    return "met" if value >= 1.8 else "NOT met"
alone = ratio("wide2", "wide1")
docs = ratio("through2", "through1")
columns = ratio("columns2", "columns1")
print(f"medians of {rounds} rounds")
print(f"  servers alone, two against one (straight, wrk split)   {alone:.2f}x")
print(f"  documents through nginx, two servers against one       {docs:.2f}x   goal >= 1.8x  {verdict(docs)}")
print(f"  column files through nginx, two servers against one    {columns:.2f}x   goal >= 1.8x  {verdict(columns)}")
# What passing two servers' straight rate of documents would take, at the
# CPU per request that nginx and wrk spent in the runs through nginx.
target = median("wide2", "rps")
nginx_us = median("through2", "nginx_us")
wrk_us = median("through2", "wrk_us")
server_us = median("through1", "a_us")
same_us = median("same", "nginx_us")
nginx_need = target * nginx_us / 1e6
wrk_need = target * wrk_us / 1e6
print(f"  a document costs a server {server_us:.1f} µs of CPU, nginx {nginx_us:.1f} µs to pass it on"
      f" ({same_us:.1f} µs to send the same bytes from a file), wrk {wrk_us:.1f} µs")
print(f"  two servers straight answer {target:.0f} req/s: through nginx that takes {nginx_need:.1f} nginx cores"
      f" and {wrk_need:.1f} wrk cores besides the servers' {server_cores}:"
      f" {nginx_need + wrk_need + server_cores:.1f} of the machine's {machine}")
PY

# The cache: the app's ids (ten-digit passes, each its own), one document.
sleep 1.2
before=$(cat "$work"/a.log "$work"/b.log | wc -l)
hits=0
for pass in $(seq 1700000001 1700000200); do
  id=$(printf '%s|mgj|21' "$pass" | base64 -w0)
  status=$(curl -s -D - -o /dev/null "http://127.0.0.1:$two/default.aspx?a=$pass&id=$id" | tr -d '\r' |
    sed -n 's/^X-Cache-Status: //Ip')
  [ "$status" = HIT ] && hits=$((hits + 1))
done
sleep 1.3
after=$(cat "$work"/a.log "$work"/b.log | wc -l)
echo "cache: 200 requests of mg21 with the app's ids: $hits answered by nginx (HIT), $((after - before)) reached a server"
echo "  goal: a repeated document answered without reaching a server  $([ $((after - before)) -le 1 ] && echo met || echo 'NOT met')"
