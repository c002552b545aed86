#!/usr/bin/env bash
# The compressed 3^14 download (4,782,969 columns, 81.3 MB plain) from a
# server on one core, paired in the same hyperfine run with `wc -l` of the
# plain file, and the bytes on the wire against the plain bytes:
#   bench/server/run-compressed.sh [SERVER_PROGRAM [REFERENCE_PROGRAM]]
# SERVER_PROGRAM defaults to build/release/server/marcagoles-server. Two
# servers take turns on core CORE (2): one with its cache of compressed files
# off, so every download is compressed afresh, and one with it on, where the
# repeated coupon is compressed once and then sent from memory. curl and wc
# run on core CLIENT_CORE (3); RUNS (15). With REFERENCE_PROGRAM (another
# build of the server, e.g. of the commit before a change), a third server
# of that build, cache off, takes the same turns, so the two builds are
# compared in one run under the same load.
# Every download is timed from curl's start to the last byte received; the
# zstd bytes are received as the wire carries them, not decoded (the figure
# is the server's and the wire's; a client decodes at its own pace), and
# checked with zstd -d | cmp outside the timing. The server's CPU per
# download is measured apart from the timing, over DOWNLOADS (10) of each
# kind to the server that compresses afresh, from its /proc figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/release/server/marcagoles-server}
reference=${2:-}
core=${CORE:-2}
client_core=${CLIENT_CORE:-3}
runs=${RUNS:-15}
downloads=${DOWNLOADS:-10}
for tool in hyperfine curl taskset python3 wc zstd cmp; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$server" ] || { echo "$0: no server program at $server" >&2; exit 1; }
[ -z "$reference" ] || [ -x "$reference" ] || { echo "$0: no reference program at $reference" >&2; exit 1; }
[ "$core" != "$client_core" ] || { echo "$0: CORE and CLIENT_CORE must differ: the server has a core of its own" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cached_pid=
reference_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$cached_pid" ] && kill "$cached_pid" 2>/dev/null && wait "$cached_pid" 2>/dev/null
  [ -n "$reference_pid" ] && kill "$reference_pid" 2>/dev/null && wait "$reference_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
rows=$(printf '1X2-%.0s' $(seq 14))
payload=$(printf '21#SM-0,75€#%s0***-*1**' "$rows" | base64 -w0)
query="/default.aspx?a=1700000000&id=$(printf '1700000000|mgg|%s' "$payload" | base64 -w0)"
"$root/sample/make-db.sh" "$work/store.db" "$server" >/dev/null
serve() {  # serve PROGRAM NAME OPTIONS... -> sets port
  local program=$1 name=$2
  shift 2
  taskset -c "$core" "$program" serve --db "$work/store.db" --port 0 "$@" >"$work/$name.out" 2>"$work/$name.log" &
  started_pid=$!
  for _ in $(seq 100); do grep -q '^listening on' "$work/$name.out" 2>/dev/null && break; sleep 0.1; done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/$name.out")
  [ -n "$port" ] || { echo "$0: the server did not start" >&2; cat "$work/$name.log" >&2; exit 1; }
}
serve "$server" fresh --file-cache 0
server_pid=$started_pid
url="http://127.0.0.1:$port$query"
serve "$server" cached
cached_pid=$started_pid
cached_url="http://127.0.0.1:$port$query"
reference_run=()
if [ -n "$reference" ]; then
  serve "$reference" reference --file-cache 0
  reference_pid=$started_pid
  reference_url="http://127.0.0.1:$port$query"
  reference_run=(-n "zstd download, reference build" "taskset -c $client_core curl -s -H Accept-Encoding:zstd $reference_url -o /dev/null")
fi
plain=$work/plain.txt
curl -sf "$url" -o "$plain"
expected=$((4782969 * 17 - 1))
[ "$(stat -c %s "$plain")" = "$expected" ] || { echo "$0: the development is not $expected bytes" >&2; exit 1; }
curl -sf -H 'Accept-Encoding: zstd' "$url" -o "$work/packed.zst"
zstd -qdc "$work/packed.zst" | cmp -s - "$plain" || { echo "$0: the zstd answer does not decode to the file" >&2; exit 1; }
packed=$(stat -c %s "$work/packed.zst")
if [ -n "$reference" ]; then
  curl -sf -H 'Accept-Encoding: zstd' "$reference_url" -o "$work/reference.zst"
  zstd -qdc "$work/reference.zst" | cmp -s - "$plain" || { echo "$0: the reference build's answer does not decode to the file" >&2; exit 1; }
  echo "reference build on the wire: $(stat -c %s "$work/reference.zst") bytes" >&2
fi
curl -sf -H 'Accept-Encoding: zstd' "$cached_url" | cmp -s - "$work/packed.zst" || {
  echo "$0: the cached server sends other bytes" >&2; exit 1; }
rm -f "$work/packed.zst" "$work/reference.zst"

# The server's CPU (user and system, all its threads) per download, zstd
# afresh and plain apart.
cpu() { awk '{print $14 + $15}' /proc/"$server_pid"/stat; }
cpu_per_download() {  # cpu_per_download CURL_ARGS... -> ticks for $downloads downloads
  local before after
  before=$(cpu)
  for _ in $(seq "$downloads"); do taskset -c "$client_core" curl -sf "$@" "$url" -o /dev/null; done
  after=$(cpu)
  echo $((after - before))
}
zstd_ticks=$(cpu_per_download -H 'Accept-Encoding: zstd')
plain_ticks=$(cpu_per_download)
load_before=$(uptime)

pin="taskset -c $client_core"
# The compressed download is received as the wire carries it, not decoded:
# the figure is the server's, whose client may decode at leisure.
hyperfine -N --style basic -w 3 -r "$runs" --export-json "$work/times.json" \
  -n "wc -l" "$pin wc -l $plain" \
  -n "zstd download, compressed afresh" "$pin curl -s -H Accept-Encoding:zstd $url -o /dev/null" \
  -n "zstd download, repeated coupon" "$pin curl -s -H Accept-Encoding:zstd $cached_url -o /dev/null" \
  -n "plain download" "$pin curl -s $url -o /dev/null" "${reference_run[@]}" >&2
load_after=$(uptime)
ticks=$(getconf CLK_TCK)

python3 - "$work/times.json" "$packed" "$expected" "$zstd_ticks" "$plain_ticks" "$downloads" "$ticks" \
  "$load_before" "$load_after" "$core" "$client_core" <<'PY'
import json, sys
times = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
packed, plain, zstd_ticks, plain_ticks, downloads, ticks = (int(v) for v in sys.argv[2:8])
print(f"load before: {sys.argv[8].strip()}")
print(f"load after:  {sys.argv[9].strip()}")
print(f"server on core {sys.argv[10]}, curl and wc on core {sys.argv[11]}; zstd received undecoded")
wc = times["wc -l"]["median"]
print(f"3^14 development: {plain} bytes; wc -l {wc * 1000:.1f} ms (median)")
for name, goal in (("zstd download, compressed afresh", 6.0), ("zstd download, repeated coupon", 6.0),
                   ("plain download", None), ("zstd download, reference build", None)):
    if name not in times:
        continue
    t = times[name]["median"]
    verdict = f"goal <= {goal:.0f}x  {'met' if t / wc <= goal else 'NOT met'}" if goal else ""
    print(f"{name:34s} {t * 1000:7.1f} ms  {t / wc:5.2f}x wc -l   {verdict}")
for name, t in (("zstd afresh", zstd_ticks), ("plain", plain_ticks)):
    print(f"server CPU per {name} download: {t / ticks / downloads * 1000:.0f} ms (over {downloads})")
share = packed / plain * 100
print(f"zstd on the wire  {packed} bytes, {share:.2f} % of plain   goal <= 5 %  {'met' if share <= 5 else 'NOT met'}")
PY
