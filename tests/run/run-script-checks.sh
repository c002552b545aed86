#!/usr/bin/env bash
# Checks scripts/run without a window: a stand-in cmake records what it is
# asked to build (the build tree given is already built), and a stand-in app
# asks the data server for today's live list and the current jornada, then
# ends, which ends the run.
#   tests/run/run-script-checks.sh SOURCE_ROOT BUILD_DIR [SEASON_DATA_ROOT]
set -euo pipefail
root=$1
build=$2
data=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

mkdir -p "$work/bin"
cat > "$work/bin/cmake" <<STANDIN
#!/usr/bin/env bash
printf '%s\n' "\$*" >> "$work/cmake-calls"
echo "[1/4] Building CXX object app/main/CMakeFiles/marcagoles.dir/main.cpp.o"
echo "[4/4] Linking CXX executable app/main/marcagoles"
STANDIN
cat > "$work/app" <<'STANDIN'
#!/usr/bin/env bash
out=$MG_CHECK_OUT
printf '%s\n' "$@" > "$out/app-args"
endpoint=
while [ $# -gt 0 ]; do [ "$1" = --endpoint ] && endpoint=$2; shift; done
get() { curl -sf --max-time 10 "$endpoint?a=1&id=$(printf '1|%s|%s' "$1" "$2" | base64 -w0)"; }
get mgl 0 > "$out/live.json"
get mgc . > "$out/current.json"
STANDIN
chmod +x "$work/bin/cmake" "$work/app"

# Runs scripts/run with the stand-ins; its output goes to $work/out.
run() {
  rm -f "$work/cmake-calls" "$work/app-args" "$work/live.json" "$work/current.json"
  PATH="$work/bin:$PATH" MG_BUILD_DIR="$build" MG_RUN_DIR="$work/run" MG_RUN_APP="$work/app" \
    MG_CHECK_OUT="$work" MG_RUN_NOW="2026-03-12 19:30" MG_SEASON_DATA_ROOT="$data" \
    timeout 200 "$root/scripts/run" "$@" > "$work/out" 2>&1
}

# --help prints the options and starts nothing, not even the build.
if ! run --help; then fault "scripts/run --help failed: $(cat "$work/out")"; fi
for option in --match-day --real --help MG_JOBS run/documents-sample; do
  grep -q -- "$option" "$work/out" || fault "scripts/run --help does not name $option"
done
[ ! -e "$work/cmake-calls" ] || fault "scripts/run --help built: $(cat "$work/cmake-calls")"
[ ! -e "$work/run" ] || fault "scripts/run --help made the run folder"

# The app's own --help answers too.
if "$build/app/main/marcagoles" --help > "$work/app-help" 2>&1; then
  grep -q -- "--endpoint" "$work/app-help" && grep -q -- "--documents" "$work/app-help" ||
    fault "marcagoles --help does not list the app's options: $(cat "$work/app-help")"
else
  fault "marcagoles --help exits with $?: $(cat "$work/app-help")"
fi

# What the builder is asked for, and that its progress reaches the terminal.
check_build() {
  local calls
  calls=$(grep -- '--build' "$work/cmake-calls" || true)
  [ -n "$calls" ] || { fault "$1: no build"; return; }
  for target in marcagoles marcagoles-server marcagoles-season mg_resources; do
    echo "$calls" | grep -q -- "--target.* $target\( \|$\)" || fault "$1: the build leaves out $target: $calls"
  done
  echo "$calls" | grep -q -- "--target" || fault "$1: the build makes every target: $calls"
  grep -q '^\[1/4\] Building' "$work/out" || fault "$1: the build's progress is not shown"
}

# Each season has its own documents folder.
check_documents() {
  grep -qx "$work/run/documents-$2" "$work/app-args" || fault "$1: the app is not given run/documents-$2: $(tr '\n' ' ' < "$work/app-args")"
}

if run; then
  check_build "scripts/run"
  check_documents "scripts/run" sample
  grep -q '"status":"open"' "$work/current.json" || fault "scripts/run: the current jornada is not open"
else
  fault "scripts/run failed: $(tail -5 "$work/out")"
fi

if run --match-day; then
  check_build "scripts/run --match-day"
  check_documents "scripts/run --match-day" match-day
  grep -q '"status":"closed"' "$work/current.json" || fault "--match-day: the current jornada is still open"
  # Today's list: some matches over, some in play (a minute), some to come (a kick-off time).
  grep -q '|Fin|' "$work/live.json" || fault "--match-day: no match of today is over: $(cat "$work/live.json")"
  grep -q "[0-9]'|" "$work/live.json" || fault "--match-day: no match of today is in play: $(cat "$work/live.json")"
  grep -q '|[0-9][0-9]:[0-9][0-9]|' "$work/live.json" || fault "--match-day: no match of today is still to come: $(cat "$work/live.json")"
else
  fault "scripts/run --match-day failed: $(tail -5 "$work/out")"
fi

if [ -n "$data" ] && ls "$data"/*/1-liga.txt > /dev/null 2>&1; then
  if run --real; then
    check_documents "scripts/run --real" real
  else
    fault "scripts/run --real failed: $(tail -5 "$work/out")"
  fi
fi

if [ "$faults" -gt 0 ]; then
  echo "$faults faults"
  exit 1
fi
echo "scripts/run: help, build, seasons and documents folders as they should be"
