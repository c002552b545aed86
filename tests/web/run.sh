#!/usr/bin/env bash
# The browser journey (tests/web/journey.mjs) against a data server with the
# sample season and the browser build, both from this checkout:
#   tests/web/run.sh [SERVER_PROGRAM]
# scripts/test runs it after ctest with the sanitizer build's server. It
# builds the browser app (scripts/web), installs puppeteer-core from the lock
# file when missing (no browser is downloaded: Debian's chromium is used), and
# is bounded in time. Screenshots go to build/web/journey/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/asan/server/marcagoles-server}
[ -x "$server" ] || { echo "web tests: no server program at $server" >&2; exit 1; }
site=$("$root/scripts/web")
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) ||
    { echo "web tests: npm ci of puppeteer-core failed" >&2; exit 1; }
fi
work=$root/build/web/journey
rm -rf "$work"
mkdir -p "$work"
# The browsers' profiles and temporary files: removed on every way out, with
# the server stopped (a signal ends the script through exit, so the EXIT trap
# runs for it too).
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mg-web-tests-XXXXXX")
export MG_WEB_SCRATCH=$scratch
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
"$root/sample/make-db.sh" "$work/data.db" "$server" >/dev/null
# A sanitizer build's server: its exit at a stop is what matters here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
"$server" serve --db "$work/data.db" --bind 127.0.0.1 --port 0 --site "$site" --log "$work/requests.log" \
  >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)
  [ -n "$port" ] && break
  kill -0 $server_pid 2>/dev/null || { cat "$work/server.err" >&2; echo "web tests: the server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "web tests: the server did not report its port" >&2; exit 1; }
echo "web tests: server on 127.0.0.1:$port"
cd "$here"
# No way out of a browser run leaves its browser or profile behind.
timeout --kill-after=10 240 node leftovers.mjs
timeout --kill-after=10 300 node journey.mjs "http://127.0.0.1:$port/" "$work" kill "$server_pid"
