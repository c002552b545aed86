# Sourced: start_front WORK PORT WORKERS UPSTREAM_PORT... fills in
# nginx-front.conf for the given servers and starts nginx on 127.0.0.1:PORT
# with WORKERS worker processes; its pid file is WORK/nginx.pid. Needs $root.
# Started under taskset on fewer cores than the machine has, nginx binds
# its workers one to each of those cores.
# FRONT_CONF, when set, is another configuration with the same blanks.
start_front() {
  local work=$1 port=$2 workers=$3
  shift 3
  local upstreams="" p
  for p in "$@"; do upstreams="$upstreams server 127.0.0.1:$p;"; done
  mkdir -p "$work/tmp"
  sed -e "s|@WORK@|$work|g" -e "s|@PORT@|$port|g" -e "s|@UPSTREAMS@|$upstreams|" -e "s|@WORKERS@|$workers|" \
    -e "s|@AFFINITY@|$(front_affinity)|" "${FRONT_CONF:-$root/bench/server/nginx-front.conf}" >"$work/nginx.conf"
  nginx -p "$work" -c "$work/nginx.conf" 2>"$work/nginx-start.log" || {
    echo "$0: nginx did not start" >&2; cat "$work/nginx-start.log" >&2; return 1; }
  local _
  for _ in $(seq 50); do [ -s "$work/nginx.pid" ] && break; sleep 0.1; done
}

# The worker_cpu_affinity line for the cores this shell may run on, or
# nothing when that is every core (then the scheduler places the workers).
front_affinity() {
  local allowed
  allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  [ "$allowed" = "$(cat /sys/devices/system/cpu/online)" ] && return 0
  python3 - "$allowed" <<'PY'
import sys
mask = 0
for part in sys.argv[1].split(","):
    first, _, last = part.partition("-")
    for core in range(int(first), int(last or first) + 1):
        mask |= 1 << core
print(f"worker_cpu_affinity auto {mask:b};")
PY
}
