# Sourced: start_front WORK PORT WORKERS UPSTREAM_PORT... fills in
# nginx-front.conf for the given servers and starts nginx on 127.0.0.1:PORT
# with WORKERS worker processes; its pid file is WORK/nginx.pid. Needs $root.
start_front() {
  local work=$1 port=$2 workers=$3
  shift 3
  local upstreams="" p
  for p in "$@"; do upstreams="$upstreams server 127.0.0.1:$p;"; done
  mkdir -p "$work/tmp"
  sed -e "s|@WORK@|$work|g" -e "s|@PORT@|$port|g" -e "s|@UPSTREAMS@|$upstreams|" -e "s|@WORKERS@|$workers|" \
    "$root/bench/server/nginx-front.conf" >"$work/nginx.conf"
  nginx -p "$work" -c "$work/nginx.conf" 2>"$work/nginx-start.log" || {
    echo "$0: nginx did not start" >&2; cat "$work/nginx-start.log" >&2; return 1; }
  local _
  for _ in $(seq 50); do [ -s "$work/nginx.pid" ] && break; sleep 0.1; done
}
