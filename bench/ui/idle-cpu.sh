#!/usr/bin/env bash
# The app's CPU while it sits on the menu with nothing to do: the desktop
# program under SDL's offscreen driver, against a data server on the bundled
# sample, measured over WINDOW seconds (10) after SETTLE seconds (4) of
# start-up, from the process's own user and system time (/proc/PID/stat).
# Beside it, in the same run, the same measurement of `sleep` as the floor.
# Goal: at most 1 % of one core.
#   bench/ui/idle-cpu.sh [BUILD_DIR]        (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
settle=${SETTLE:-4}
window=${WINDOW:-10}
app=$build/app/main/marcagoles
server=$build/server/marcagoles-server
for program in "$app" "$server"; do
  [ -x "$program" ] || { echo "$0: no program at $program (build $build first)" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../server/start-server.sh
. "$root/bench/server/start-server.sh"
start_server "$server" store
server_pid=$started_pid
port=$started_port

# Ticks of CPU (user + system) a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)

# Percent of one core that PID used over the window.
measure() {
  local pid=$1 before after
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "$0: process $pid ended during start-up" >&2; exit 1; }
  before=$(cpu_ticks "$pid")
  sleep "$window"
  after=$(cpu_ticks "$pid")
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v w="$window" \
    'BEGIN { printf "%.2f", 100 * t / hz / w }'
}

mkdir -p "$work/documents" "$work/downloads" "$work/tmp"
SDL_VIDEODRIVER=offscreen "$app" \
  --endpoint "http://127.0.0.1:$port/default.aspx" --probe-host 127.0.0.1 --probe-port "$port" \
  --documents "$work/documents" --downloads "$work/downloads" --temporary "$work/tmp" \
  --resources "$build/resources" >"$work/app.out" 2>&1 &
app_pid=$!
app_cpu=$(measure "$app_pid")

sleep $((settle + window + 5)) &
sleep_pid=$!
sleep_cpu=$(measure "$sleep_pid")
kill "$sleep_pid" 2>/dev/null; wait "$sleep_pid" 2>/dev/null || true

echo "idle on the menu, ${window} s after ${settle} s of start-up (load: $(cut -d' ' -f1-3 /proc/loadavg))"
echo "  marcagoles: ${app_cpu} % of a core"
echo "  sleep:      ${sleep_cpu} % of a core (the floor)"
awk -v c="$app_cpu" 'BEGIN { if (c <= 1.0) print "  goal <= 1 %: met"; else { print "  goal <= 1 %: MISSED"; exit 1 } }'
