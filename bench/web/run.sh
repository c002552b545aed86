#!/usr/bin/env bash
# The browser build against its goals, measured in Debian's Chromium on
# loopback with a fresh profile each time:
#   bench/web/run.sh [BUILD_DIR]            (the server of BUILD_DIR, default build/release)
# Goals: a first visit downloads at most 1.5 MB; the first frame comes within
# 1.0 s, and within 4 s at 4x CPU slowdown on a "Fast 4G" line; the scrutiny
# of the 3^14 development takes at most 3x the native single-thread command
# (timed in the same run, on the same file), with no frame above 50 ms; the
# tab stays within 64 MB above idle during that scrutiny and during the
# export of the same development from the editor (to the end of the
# browser's download); a tap in the editor reaches the screen within 16 ms.
# RUNS (5) first visits each. BENCH_ONLY=scrutiny measures the scrutiny alone,
# with where its time goes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
# Made absolute: the run changes folder before it starts the programs.
[ -d "$build" ] || { echo "$0: no build folder $build" >&2; exit 1; }
build=$(cd "$build" && pwd)
server=$build/server/marcagoles-server
scrutiny=$build/app/scrutiny/command/marcagoles-scrutiny
for program in "$server" "$scrutiny"; do
  [ -x "$program" ] || { echo "$0: no program at $program (build $build first)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "$0: hyperfine is needed" >&2; exit 1; }
site=$("$root/scripts/web")
[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)

# Everything the run makes (the database, the 81 MB development, the
# browsers' profiles and downloads) lives in one folder, removed with the
# server stopped on every way out.
work=$(mktemp -d "${TMPDIR:-/tmp}/mg-web-bench-XXXXXX")
export MG_WEB_SCRATCH=$work
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
"$root/sample/make-db.sh" "$work/data.db" "$server" >/dev/null
"$server" serve --db "$work/data.db" --bind 127.0.0.1 --port 0 --site "$site" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.err" >&2; echo "$0: the server did not start" >&2; exit 1; }

# The 3^14 development: fourteen triples, one goal value on each of rows 15 and 16.
rows=$(printf '1X2-%.0s' $(seq 14))
payload=$(printf '21#SM-0,75€#%s0***-*1**' "$rows" | base64 -w0)
id=$(printf '1700000000|mgg|%s' "$payload" | base64 -w0)
file=$work/Marcagoles21.txt
curl -sf "http://127.0.0.1:$port/default.aspx?a=1700000000&id=$id" -o "$file"

cd "$here"
# The browser first; its scrutiny reports the jornada's results, which the
# native command then scores the same file with.
export RUNS=${RUNS:-5}
probe=$work/probe.json
timeout --kill-after=10 1200 node bench.mjs "http://127.0.0.1:$port/" "$file" 1 >"$probe"
results=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["scrutinyResults"])' "$probe")
hyperfine -N --style basic -w 1 -r 5 --export-json "$work/native.json" \
  -n "native scrutiny, one thread" "$scrutiny $file --results $results --threads 1" >&2
native=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$work/native.json")
# The reference scores every line of the same file: its counts of 1 to 14
# hits and its lines with none add up to the file's lines.
scored=$("$scrutiny" "$file" --results "$results" --threads 1 | awk '/ aciertos de / { n += $1 } END { print n }')
none=$("$scrutiny" "$file" --results "$results" --threads 1 --lines 0 | wc -l)
lines=$(wc -l <"$file")
[ -n "$(tail -c 1 "$file")" ] && lines=$((lines + 1))
[ $((scored + none)) -eq "$lines" ] ||
  { echo "$0: the native reference scored $((scored + none)) of the file's $lines lines" >&2; exit 1; }
# The browser's summary, row by row, is the native command's.
browser_rows=$(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["scrutinyRows"]))' "$probe")
native_rows=$("$scrutiny" "$file" --results "$results" --threads 1 | grep -E ' aciertos de [0-9]+$' | sed 's/^ *//' | LC_ALL=C sort)
[ "$(echo "$browser_rows" | LC_ALL=C sort)" = "$native_rows" ] ||
  { printf '%s: the browser counted\n%s\nthe native command\n%s\n' "$0" "$browser_rows" "$native_rows" >&2; exit 1; }
echo "native reference: $lines lines of $(stat -c %s "$file") bytes scored, results $results" >&2
python3 - "$probe" "$native" "$file" <<'PY'
import json, os, sys
f = json.load(open(sys.argv[1]))
native = float(sys.argv[2])
ratio = f["scrutinySeconds"] / native
def line(what, value, goal, ok):
    print(f"{what:<44} {value:>16}   goal {goal:<14} {'met' if ok else 'NOT MET'}")
print(f"load: {open('/proc/loadavg').read().split()[0:3]}")
s = f["scrutinySplit"]
b = f["blobReadSeconds"]
total_ms = f["scrutinySeconds"] * 1000
print(f"(3^14 scrutiny split, ms of {total_ms:.0f}: slices on their way {s['readMs']:.0f}, copying into the module's memory "
      f"{s['copyMs']:.0f}, frame callbacks {s['callbackMs']:.0f} ({s['callbacks']} of them: timers and tasks, the scoring, "
      f"{s['timersMs']:.0f}, drawing {s['drawMs']:.0f}), outside the callbacks and copies "
      f"{max(0, total_ms - s['callbackMs'] - s['copyMs']):.0f}; {s['slices']} slices of {s['bytes']} bytes)")
if s.get("frames"):
    print("(the callbacks after the tap, [ended ms, timers ms, drawing ms]: " + " ".join(f"[{a},{t},{d}]" for a, t, d in s["frames"]) + ")")
l = s.get("longest")
if l:
    print(f"(the longest frame callback: {l['callbackMs']:.0f} ms, of it timers and tasks {l['timersMs']:.0f}, drawing {l['drawMs']:.0f}; "
          f"it ended {l['endedAt'] - s['began']:.0f} ms after the tap, the last frame {s['ended'] - s['began']:.0f} ms after it)")
print(f"(the browser alone reading the file: 4 MB slices one by one {b['oneByOne']:.2f} s, four at once {b['fourAtOnce']:.2f} s, "
      f"its stream {b['stream']:.2f} s in {b['streamChunks']} chunks, "
      f"{'into buffers of its own ' + format(b['byob'], '.2f') + ' s' if b.get('byob') is not None else 'no stream into buffers of its own'}; "
      f"the native command {native:.3f} s)")
if os.environ.get("BENCH_ONLY") == "scrutiny":
    print(f"load: {open('/proc/loadavg').read().split()[0:3]}")
    line("3^14 scrutiny: browser / native 1 thread", f"{f['scrutinySeconds']:.2f}/{native:.2f} = {ratio:.2f}x", "<= 3x", ratio <= 3)
    line("3^14 scrutiny: longest frame", f"{f['scrutinyMaxFrameMs']:.0f} ms", "<= 50 ms", f["scrutinyMaxFrameMs"] <= 50)
    line("3^14 read + scrutiny: tab memory above idle", f"{f['scrutinyMemoryAboveIdleMB']:.0f} MB", "<= 64 MB", f["scrutinyMemoryAboveIdleMB"] <= 64)
    sys.exit(0)
line("first visit, compressed bytes", f"{f['firstVisitBytes']/1e6:.2f} MB", "<= 1.5 MB", f["firstVisitBytes"] <= 1.5e6)
line("first frame, median of runs", f"{f['firstFrameMs']/1000:.2f} s", "<= 1.0 s", f["firstFrameMs"] <= 1000)
line("first frame, 4x CPU, Fast 4G", f"{f['firstFrameSlowMs']/1000:.2f} s", "<= 4 s", f["firstFrameSlowMs"] <= 4000)
line("tap to next frame in the editor (median)", f"{f['tapToFrameMs']:.1f} ms", "<= 16 ms", f["tapToFrameMs"] <= 16)
line("tap to next frame in the editor (worst)", f"{f['tapToFrameMaxMs']:.1f} ms", "<= 16 ms", f["tapToFrameMaxMs"] <= 16)
print(f"(a tap: {f['tapToFrameStartMs']:.1f} ms until the frame that draws it begins, {f['tapFrameMs']:.1f} ms that frame; medians; "
      f"the browser's Event Timing, touch to the next frame presented: median {f['tapToPaintMs']:.0f} ms, "
      f"{f['tapsPaintedWithin16Ms']} of {f['taps']} under 16 ms)")
line("3^14 scrutiny: browser / native 1 thread", f"{f['scrutinySeconds']:.2f}/{native:.2f} = {ratio:.2f}x", "<= 3x", ratio <= 3)
line("3^14 scrutiny: longest frame", f"{f['scrutinyMaxFrameMs']:.0f} ms", "<= 50 ms", f["scrutinyMaxFrameMs"] <= 50)
line("3^14 read + scrutiny: tab memory above idle", f"{f['scrutinyMemoryAboveIdleMB']:.0f} MB", "<= 64 MB", f["scrutinyMemoryAboveIdleMB"] <= 64)
line("3^14 export: tab memory above idle", f"{f['exportMemoryAboveIdleMB']:.0f} MB", "<= 64 MB", f["exportMemoryAboveIdleMB"] <= 64)
size = os.path.getsize(sys.argv[3])
print(f"(3^14 export: {f['exportBytes']} bytes downloaded in {f['exportSeconds']:.1f} s, the server's development {size} bytes: "
      f"{'the same size' if f['exportBytes'] == size else 'SIZES DIFFER'})")
print(f"(first frames {[round(x) for x in f['firstFrameRuns']]} ms; slowed {[round(x) for x in f['firstFrameSlowRuns']]} ms; "
      f"file read in the browser {f['scrutinyReadSeconds']:.1f} s; {f['taps']} taps)")
PY
