#!/usr/bin/env bash
# Load test of the data server against nginx serving the same bytes as a
# static file, both on 127.0.0.1, each for a few seconds under wrk:
#   bench/server/run-wrk.sh [SERVER_PROGRAM [BASELINE_PROGRAM]]
# SERVER_PROGRAM defaults to build/server-release/server/marcagoles-server.
# BASELINE_PROGRAM, another build of the server (an older front, say), is run
# alongside in every round, so that both figures come from the same run.
# DURATION (5s), CONNECTIONS (64) and THREADS (4) tune the wrk runs; ROUNDS (2)
# alternates the two so that a burst of other load on the machine shows up as
# a disagreement between rounds rather than as a verdict.
# Then the one-core comparison: the server limited by taskset to core CORE (2)
# with its default options, against nginx with one worker on the same core,
# wrk on core WRK_CORE (3); ONE_CORE=0 skips it.
# Then the mixed case (MIXED=0 skips it): wrk on the jornada document alone
# and while DOWNLOADS (8) compressed 3^14 downloads run in loops, the server
# on the four cores MIXED_CORES (8-11), wrk on CLIENT_CORES (12-14), the
# downloads' clients (which decode what they get) on DOWNLOAD_CORES (0-3);
# p50 and p99 of both, and whether every download came whole. The server's
# cache of compressed files is off there, so every download is compressed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/server-release/server/marcagoles-server}
baseline=${2:-}
duration=${DURATION:-5s}
connections=${CONNECTIONS:-64}
threads=${THREADS:-4}
rounds=${ROUNDS:-2}
core=${CORE:-2}
wrk_core=${WRK_CORE:-3}
one_core=${ONE_CORE:-1}

for tool in wrk nginx python3 curl taskset; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$server" ] || { echo "$0: no server program at $server" >&2; exit 1; }
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "$0: no baseline program at $baseline" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
server_pid=
baseline_pid=
pinned_pid=
mixed_pid=
nginx_started=
cleanup() {
  [ -n "$mixed_pid" ] && kill "$mixed_pid" 2>/dev/null && wait "$mixed_pid" 2>/dev/null
  [ -n "$work" ] && touch "$work/stop-downloads"
  [ -n "${loops[*]:-}" ] && wait "${loops[@]}" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$baseline_pid" ] && kill "$baseline_pid" 2>/dev/null && wait "$baseline_pid" 2>/dev/null
  [ -n "$pinned_pid" ] && kill "$pinned_pid" 2>/dev/null && wait "$pinned_pid" 2>/dev/null
  [ -n "$nginx_started" ] && [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null
  [ -f "$work/one/nginx.pid" ] && kill "$(cat "$work/one/nginx.pid")" 2>/dev/null
  sleep 0.2
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# shellcheck source=start-server.sh
. "$here/start-server.sh"

start_server "$server" server
server_pid=$started_pid
server_port=$started_port
if [ -n "$baseline" ]; then
  start_server "$baseline" baseline
  baseline_pid=$started_pid
  baseline_port=$started_port
fi

id=$(printf '1700000000|mgj|21' | base64 -w0)
path="/default.aspx?a=1700000000&id=$id"
server_url="http://127.0.0.1:$server_port$path"
[ -z "$baseline" ] || baseline_url="http://127.0.0.1:$baseline_port$path"

# nginx with the very bytes the server answers, as a static file.
mkdir -p "$work/www" "$work/tmp"
curl -s "$server_url" -o "$work/www/default.aspx"
cmp -s "$work/www/default.aspx" "$root/sample/mg21.json" || {
  echo "$0: the server's answer differs from sample/mg21.json" >&2; exit 1; }
chmod 644 "$work/www/default.aspx"
nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log $work/nginx-access.log;
  keepalive_requests 100000;
  sendfile on;
  tcp_nodelay on;
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    location = /default.aspx { root $work/www; default_type application/json; }
  }
}
CONF
nginx -p "$work" -c "$work/nginx.conf" 2>"$work/nginx-start.log" || {
  echo "$0: nginx did not start" >&2; cat "$work/nginx-start.log" >&2; exit 1; }
nginx_started=1
nginx_url="http://127.0.0.1:$nginx_port$path"
for _ in $(seq 50); do curl -sf "$nginx_url" -o /dev/null && break; sleep 0.1; done
cmp -s <(curl -s "$nginx_url") "$root/sample/mg21.json" || {
  echo "$0: nginx does not serve the same bytes" >&2; exit 1; }

run() {
  local label=$1 url=$2 out
  shift 2
  out=$("$@" wrk -t"$threads" -c"$connections" -d"$duration" --latency "$url")
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(grep -E 'Non-2xx|Socket errors' <<<"$out" || true)
  printf '%-20s %12s req/s   p99 %8s   %s\n' "$label" "$rps" "$p99" "$errors"
}

bytes=$(stat -c %s "$work/www/default.aspx")
echo "mgj 21 ($bytes bytes), wrk -t$threads -c$connections -d$duration, $(nproc) cores"
for round in $(seq "$rounds"); do
  run "marcagoles-server" "$server_url"
  [ -z "$baseline" ] || run "baseline server" "$baseline_url"
  run "nginx (static)" "$nginx_url"
done
echo "server log lines: $(wc -l <"$work/server.log")"
[ -z "$baseline" ] || echo "baseline log lines: $(wc -l <"$work/baseline.log")"

if [ "$one_core" = 1 ]; then
# One core: the server as taskset leaves it (its default loops follow the
# affinity mask), nginx with one worker on the same core, wrk elsewhere.
start_server "$server" pinned taskset -c "$core"
pinned_pid=$started_pid
pinned_url="http://127.0.0.1:$started_port$path"
echo "server threads on one core: $(ls /proc/"$pinned_pid"/task | wc -l)"
mkdir -p "$work/one/tmp"
one_port=$(free_port)
sed -e "s|^worker_processes auto;|worker_processes 1;|" -e "s|$work/nginx.pid|$work/one/nginx.pid|" \
    -e "s|listen 127.0.0.1:$nginx_port;|listen 127.0.0.1:$one_port;|" -e "s|$work/tmp/|$work/one/tmp/|g" \
    -e "s|$work/nginx-|$work/one/nginx-|g" "$work/nginx.conf" >"$work/one/nginx.conf"
taskset -c "$core" nginx -p "$work/one" -c "$work/one/nginx.conf" 2>"$work/one/start.log" || {
  echo "$0: one-worker nginx did not start" >&2; cat "$work/one/start.log" >&2; exit 1; }
one_url="http://127.0.0.1:$one_port$path"
for _ in $(seq 50); do curl -sf "$one_url" -o /dev/null && break; sleep 0.1; done
threads=1
echo "one core ($core), wrk -t1 -c$connections -d$duration on core $wrk_core"
for round in $(seq "$rounds"); do
  run "marcagoles-server" "$pinned_url" taskset -c "$wrk_core"
  run "nginx, 1 worker" "$one_url" taskset -c "$wrk_core"
done
fi

[ "${MIXED:-1}" = 1 ] || exit 0
# Mixed: wrk on the jornada document while 8 compressed 3^14 downloads run,
# against the same wrk alone, on a server limited to the four cores
# MIXED_CORES; wrk and the downloads' clients run on cores of their own.
mixed_cores=${MIXED_CORES:-8-11}
client_cores=${CLIENT_CORES:-12-14}
download_cores=${DOWNLOAD_CORES:-0-3}
downloads=${DOWNLOADS:-8}
# The cache of compressed files is off, so that each of the repeated
# downloads is compressed afresh, as eight different coupons would be.
serve_options="--file-cache 0" start_server "$server" mixed taskset -c "$mixed_cores"
mixed_pid=$started_pid
mixed_port=$started_port
mixed_url="http://127.0.0.1:$mixed_port$path"
rows=$(printf '1X2-%.0s' $(seq 14))
payload=$(printf '21#SM-0,75€#%s0***-*1**' "$rows" | base64 -w0)
columns_url="http://127.0.0.1:$mixed_port/default.aspx?a=1700000000&id=$(printf '1700000000|mgg|%s' "$payload" | base64 -w0)"
plain_bytes=$((4782969 * 17 - 1))

latency() {
  # wrk's 50% and 99% lines in milliseconds, and its request rate.
  python3 -c '
import re, sys
text = sys.stdin.read()
def ms(p):
    m = re.search(r"^\s*" + str(p) + r"%\s+([\d.]+)(us|ms|s)\s*$", text, re.M)
    v, unit = float(m.group(1)), m.group(2)
    return v / 1000 if unit == "us" else v * 1000 if unit == "s" else v
rps = re.search(r"^Requests/sec:\s+([\d.]+)", text, re.M).group(1)
bad = re.search(r"Non-2xx or 3xx responses: (\d+)", text)
print(f"{ms(50):.3f} {ms(99):.3f} {rps} {bad.group(1) if bad else 0}")'
}
wrk_mixed() {
  taskset -c "$client_cores" wrk -t2 -c16 -d"$duration" --latency "$mixed_url" | latency
}
# Each download client loops until told to stop, and counts what failed:
# a transfer error, or bytes that do not decode to the whole file.
download_loop() {
  local n=$1 done=0 failed=0
  while [ ! -f "$work/stop-downloads" ]; do
    size=$(taskset -c "$download_cores" curl -sf --compressed "$columns_url" | wc -c) || size=0
    if [ "$size" = "$plain_bytes" ]; then done=$((done + 1)); else failed=$((failed + 1)); fi
  done
  echo "$done $failed" >"$work/download-$n"
}

echo "mixed: server on cores $mixed_cores, wrk -t2 -c16 -d$duration on the jornada document from $client_cores, downloads from $download_cores"
for round in $(seq "$rounds"); do
  read -r alone50 alone99 alone_rps alone_bad < <(wrk_mixed)
  rm -f "$work/stop-downloads" "$work"/download-*
  loops=()
  for n in $(seq "$downloads"); do download_loop "$n" & loops+=($!); done
  sleep 1
  read -r mixed50 mixed99 mixed_rps mixed_bad < <(wrk_mixed)
  touch "$work/stop-downloads"
  wait "${loops[@]}"
  loops=()
  ok=0; failed=0
  for f in "$work"/download-*; do read -r d e <"$f"; ok=$((ok + d)); failed=$((failed + e)); done
  python3 - "$alone50" "$alone99" "$alone_rps" "$mixed50" "$mixed99" "$mixed_rps" "$ok" "$failed" "$alone_bad" "$mixed_bad" "$downloads" "$work/ratios" <<'PY'
import sys
a50, a99, arps, m50, m99, mrps = (float(v) for v in sys.argv[1:7])
ok, failed, abad, mbad, n = (int(v) for v in sys.argv[7:12])
ratio = m99 / a99
print(f"  wrk alone           p50 {a50:7.3f} ms  p99 {a99:7.3f} ms  {arps:>10.0f} req/s  non-2xx {abad}")
print(f"  wrk + {n} downloads   p50 {m50:7.3f} ms  p99 {m99:7.3f} ms  {mrps:>10.0f} req/s  non-2xx {mbad}")
print(f"  p99 ratio {ratio:.2f}x (goal <= 2x: {'met' if ratio <= 2 else 'NOT met'}); downloads whole {ok}, failed {failed} (goal 0: {'met' if failed == 0 else 'NOT met'})")
open(sys.argv[12], "a").write(f"{ratio}\n")
PY
done
python3 - "$work/ratios" <<'PY'
import statistics, sys
ratios = [float(v) for v in open(sys.argv[1])]
m = statistics.median(ratios)
print(f"  median p99 ratio over {len(ratios)} rounds: {m:.2f}x (goal <= 2x: {'met' if m <= 2 else 'NOT met'})")
PY
kill "$mixed_pid" 2>/dev/null && wait "$mixed_pid" 2>/dev/null || true
