#!/usr/bin/env bash
# nginx as cache in front of two servers sharing one store, all on
# 127.0.0.1: a repeated document is answered by the cache without reaching
# a server, and a document changed by `put` reaches the players through the
# cache within the lifetime the servers give it.
#   FrontCacheTest.sh SERVER_PROGRAM SOURCE_DIR
set -euo pipefail
server=$1
root=$2
command -v nginx >/dev/null || { echo "nginx is not installed: skipped"; exit 77; }
lifetime=2
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null
  # A stopped server would keep its SIGTERM pending: continue it first.
  for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

"$root/sample/make-db.sh" "$work/store.db" "$server" >/dev/null
ports=()
for n in 1 2; do
  "$server" serve --db "$work/store.db" --port 0 --threads 1 --cache-seconds "$lifetime" --log "$work/s$n.log" \
    >"$work/s$n.out" 2>"$work/s$n.err" &
  pids+=($!)
  for _ in $(seq 100); do grep -q '^listening on' "$work/s$n.out" 2>/dev/null && break; sleep 0.05; done
  ports+=("$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/s$n.out")")
  [ -n "${ports[-1]}" ] || fail "server $n did not start: $(cat "$work/s$n.err")"
done
# shellcheck source=../../bench/server/start-front.sh
. "$root/bench/server/start-front.sh"
front=$(free_port)
start_front "$work" "$front" 1 "${ports[@]}" || fail "nginx did not start"

# A player's request: its own pass, as the app sends it.
pass=1700000100
fetch() {  # fetch CODE ARGUMENT OUT -> prints the cache status
  pass=$((pass + 1))
  local id
  id=$(printf '%s|%s|%s' "$pass" "$1" "$2" | base64 -w0)
  curl -s -m 5 -D "$work/head" -o "$3" "http://127.0.0.1:$front/default.aspx?a=$pass&id=$id" || echo "curl failed" >"$work/head"
  sed -n 's/^X-Cache-Status: \([A-Z]*\).*/\1/Ip' "$work/head" | tr -d '\r'
}
log_lines() { sleep 1.3; cat "$work"/s*.log 2>/dev/null | wc -l; }  # the log is written out each second

first=$(fetch mgj 21 "$work/a.json")
cmp -s "$work/a.json" "$root/sample/mg21.json" || fail "the first answer is not mg21"
[ "$first" = MISS ] || fail "first request: $first"
before=$(log_lines)
for _ in 1 2 3 4 5; do
  status=$(fetch mgj 21 "$work/b.json")
  [ "$status" = HIT ] || fail "a repeated document was not answered by the cache ($status)"
  cmp -s "$work/b.json" "$root/sample/mg21.json" || fail "the cache answered other bytes"
done
after=$(log_lines)
[ "$after" = "$before" ] || fail "the repeated requests reached a server ($before then $after log lines)"

# A changed document: a put through the admin command, then players ask.
python3 - "$root/sample/mg21.json" "$work/new.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["quiniela"]["bote"] = "9.999.999 €"
json.dump(doc, open(sys.argv[2], "w"), ensure_ascii=False)
PY
# The cache's copy renewed just before, so the change waits out a whole lifetime.
fetch mgj 21 "$work/fresh.json" >/dev/null
"$server" put --db "$work/store.db" mg21 "$work/new.json" >/dev/null || fail "put failed"
put_at=$(date +%s.%N)
seen=
while :; do
  fetch mgj 21 "$work/c.json" >/dev/null
  if cmp -s "$work/c.json" "$work/new.json"; then seen=$(date +%s.%N); break; fi
  cmp -s "$work/c.json" "$root/sample/mg21.json" || fail "neither the old nor the new document"
  python3 -c "import sys; sys.exit(0 if $(date +%s.%N) - $put_at < $lifetime + 3 else 1)" || break
  sleep 0.1
done
[ -n "$seen" ] || fail "the changed document did not reach players within the cache's lifetime of $lifetime s"
python3 -c "print(f'changed document seen through the cache after {$seen - $put_at:.2f} s (lifetime $lifetime s)')"
status=$(fetch mgj 21 "$work/d.json")
cmp -s "$work/d.json" "$work/new.json" || fail "the cache went back to the old document"

# A stalled server (stopped: it still takes connections, answers nothing)
# must not hold up the players: each request goes to the server with fewer
# requests in hand, so at most the first one waits on the stalled one.
uncached_id=$(printf '170000000|mgj|21' | base64 -w0)
kill -STOP "${pids[0]}"
waiting=()
for n in 1 2 3 4 5 6; do
  curl -s -m 3 -o "$work/stalled.$n" "http://127.0.0.1:$front/default.aspx?a=170000000&id=$uncached_id" &
  waiting+=($!)
  sleep 0.2
done
answered=0
for n in 1 2 3 4 5 6; do
  wait "${waiting[$((n - 1))]}" && cmp -s "$work/stalled.$n" "$work/new.json" && answered=$((answered + 1))
done
kill -CONT "${pids[0]}"
[ "$answered" -ge 5 ] || fail "with one server stalled, only $answered of 6 requests were answered"
echo "ok: repeated requests answered by the cache ($status), change seen within the lifetime, $answered of 6 answered past a stalled server"
