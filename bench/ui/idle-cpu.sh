#!/usr/bin/env bash
# The app's CPU while it sits on the menu with nothing to do: the desktop
# program under SDL's offscreen driver, against a data server on the bundled
# sample, measured over WINDOW seconds (10) after SETTLE seconds (4) of
# start-up, from the process's own user and system time (/proc/PID/stat).
# Beside it, in the same run, the same measurement of `sleep` as the floor.
# It runs twice: on the menu of a user who accepted the consent, and on a
# first start, where the consent covers the menu. Goal: at most 1 % of one
# core for both.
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

# The app started on a documents folder of its own; prints its CPU.
idle_app() {
  local docs=$1 pid cpu
  mkdir -p "$docs" "$work/downloads" "$work/tmp"
  SDL_VIDEODRIVER=offscreen "$app" \
    --endpoint "http://127.0.0.1:$port/default.aspx" --probe-host 127.0.0.1 --probe-port "$port" \
    --documents "$docs" --downloads "$work/downloads" --temporary "$work/tmp" \
    --resources "$build/resources" >"$work/app.out" 2>&1 &
  pid=$!
  app_pid=$pid
  cpu=$(measure "$pid")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  app_pid=
  echo "$cpu"
}

# A returning user, who accepted the consent: the menu alone.
mkdir -p "$work/menu"
echo '{"cookies":true,"SelectedFile":"","SelectedDate":"","saves":[]}' >"$work/menu/bat.json"
app_cpu=$(idle_app "$work/menu")
# A first start: the consent over the menu.
first_cpu=$(idle_app "$work/first")

sleep $((settle + window + 5)) &
sleep_pid=$!
sleep_cpu=$(measure "$sleep_pid")
kill "$sleep_pid" 2>/dev/null; wait "$sleep_pid" 2>/dev/null || true

echo "idle on the menu, ${window} s after ${settle} s of start-up (load: $(cut -d' ' -f1-3 /proc/loadavg))"
echo "  marcagoles on the menu:    ${app_cpu} % of a core"
echo "  marcagoles on the consent: ${first_cpu} % of a core"
echo "  sleep:                     ${sleep_cpu} % of a core (the floor)"
echo "  (one tick of $((1000 / ticks_per_second)) ms in ${window} s is $(awk -v hz="$ticks_per_second" -v w="$window" 'BEGIN { printf "%.2f", 100 / hz / w }') %)"
awk -v c="$app_cpu" -v f="$first_cpu" \
  'BEGIN { if (c <= 1.0 && f <= 1.0) print "  goal <= 1 %: met"; else { print "  goal <= 1 %: MISSED"; exit 1 } }'
