#!/usr/bin/env bash
# Beyond one server: nginx (bench/server/nginx-front.conf) in front of one
# and then two marcagoles-server processes sharing one store, on loopback.
#   bench/server/run-scaling.sh [SERVER_PROGRAM]
# Each server runs on two cores of its own (SERVER_CORES_A 8-9, SERVER_CORES_B
# 10-11), nginx with NGINX_WORKERS (6) workers on NGINX_CORES (2-7), wrk on
# WRK_CORES (12-14). The rate figures use ids that the cache does not key
# (a pass of nine digits), so every request reaches a server, and ask for
# zstd as the app does: they measure
# the servers behind the balancer. Then the cache: a repeated document with
# the app's ids is answered by nginx without reaching a server.
# DURATION (5s), CONNECTIONS (64), ROUNDS (2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/release/server/marcagoles-server}
cores_a=${SERVER_CORES_A:-8-9}
cores_b=${SERVER_CORES_B:-10-11}
nginx_cores=${NGINX_CORES:-2-7}
nginx_workers=${NGINX_WORKERS:-6}
wrk_cores=${WRK_CORES:-12-14}
duration=${DURATION:-5s}
connections=${CONNECTIONS:-64}
rounds=${ROUNDS:-2}
for tool in wrk nginx python3 curl taskset; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$server" ] || { echo "$0: no server program at $server" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for dir in "$work"/one "$work"/two; do [ -f "$dir/nginx.pid" ] && kill "$(cat "$dir/nginx.pid")" 2>/dev/null; done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# shellcheck source=start-front.sh
. "$here/start-front.sh"

"$root/sample/make-db.sh" "$work/store.db" "$server" >/dev/null
serve() {  # serve NAME CORES -> sets port
  taskset -c "$2" "$server" serve --db "$work/store.db" --port 0 --log "$work/$1.log" >"$work/$1.out" 2>"$work/$1.err" &
  pids+=($!)
  for _ in $(seq 100); do grep -q '^listening on' "$work/$1.out" 2>/dev/null && break; sleep 0.1; done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/$1.out")
  [ -n "$port" ] || { echo "$0: server $1 did not start" >&2; cat "$work/$1.err" >&2; exit 1; }
}
serve a "$cores_a"; port_a=$port
serve b "$cores_b"; port_b=$port
mkdir -p "$work/one" "$work/two"
one=$(free_port); two=$(free_port)
taskset -c "$nginx_cores" bash -c ". '$here/start-front.sh'; root='$root'; start_front '$work/one' $one $nginx_workers $port_a"
taskset -c "$nginx_cores" bash -c ". '$here/start-front.sh'; root='$root'; start_front '$work/two' $two $nginx_workers $port_a $port_b"

uncached="/default.aspx?a=170000000&id=$(printf '170000000|mgj|21' | base64 -w0)"
for front in $one $two; do
  curl -sf "http://127.0.0.1:$front$uncached" | cmp -s - "$root/sample/mg21.json" || {
    echo "$0: the front on $front does not answer mg21" >&2; exit 1; }
done
rate() {
  taskset -c "$wrk_cores" wrk -t3 -c"$connections" -d"$duration" --latency -H "Accept-Encoding: zstd, gzip" \
    "http://127.0.0.1:$1$uncached" |
    awk '/^Requests\/sec:/ {rps=$2} $1 == "99%" {p99=$2} /Non-2xx/ {bad=$NF} END {print rps, p99, bad + 0}'
}
echo "mgj 21 through nginx ($nginx_workers workers on $nginx_cores), servers on $cores_a and $cores_b, uncached ids, wrk -t3 -c$connections -d$duration on $wrk_cores"
for round in $(seq "$rounds"); do
  read -r one_rps one_p99 one_bad < <(rate "$one")
  read -r two_rps two_p99 two_bad < <(rate "$two")
  python3 - "$one_rps" "$two_rps" "$one_p99" "$two_p99" "$one_bad" "$two_bad" <<'PY'
import sys
one, two = float(sys.argv[1]), float(sys.argv[2])
print(f"  one server                {one:10.0f} req/s  p99 {sys.argv[3]:>8}  non-2xx {sys.argv[5]}")
print(f"  two servers               {two:8.0f} req/s  p99 {sys.argv[4]:>8}  non-2xx {sys.argv[6]}")
print(f"  ratio {two / one:.2f}x   goal >= 1.8x  {'met' if two / one >= 1.8 else 'NOT met'}")
PY
done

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
