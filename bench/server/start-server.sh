# Sourced by the benchmark scripts: start_server PROGRAM NAME [PREFIX...]
# starts PROGRAM (under PREFIX, e.g. taskset -c 2) on its own copy of the
# sample store in $work, on a port of its own choosing, and sets started_pid
# and started_port; it needs $root and $work. Words of $serve_options, when
# set, are added to the serve command.
start_server() {
  local program=$1 name=$2
  shift 2
  "$root/sample/make-db.sh" "$work/$name.db" "$program" >/dev/null
  # shellcheck disable=SC2086
  "$@" "$program" serve --db "$work/$name.db" --port 0 ${serve_options:-} >"$work/$name.out" 2>"$work/$name.log" &
  started_pid=$!
  for _ in $(seq 100); do
    grep -q '^listening on' "$work/$name.out" 2>/dev/null && break
    sleep 0.1
  done
  started_port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/$name.out")
  [ -n "$started_port" ] || {
    kill "$started_pid" 2>/dev/null
    echo "$0: $program did not start" >&2; cat "$work/$name.log" >&2; exit 1; }
}
