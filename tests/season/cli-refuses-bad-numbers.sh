#!/usr/bin/env bash
# marcagoles-season refuses a number option whose text is no whole number,
# where reading it as 0 would quietly simulate or evaluate something else.
#   tests/season/cli-refuses-bad-numbers.sh SEASON_PROGRAM
set -uo pipefail
season=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

refused() {  # refused EXPECTED_MESSAGE ARGS...
  local expected=$1
  shift
  local err
  err=$("$season" "$@" 2>&1 >/dev/null)
  local rc=$?
  if [ "$rc" -ne 2 ] || [[ "$err" != *"$expected"* ]]; then
    echo "marcagoles-season $*: exit $rc, \"$err\"; wanted exit 2 and \"$expected\""
    faults=$((faults + 1))
  fi
}

refused '--seed takes a whole number' simulate --seed abc --start 2025-08-15 --out "$work/a"
refused '--seed takes a whole number' simulate --seed 7x --start 2025-08-15 --out "$work/a"
refused '--seed takes a whole number' simulate --seed -1 --start 2025-08-15 --out "$work/a"
refused '--seed takes a whole number' simulate --seed 4294967296 --start 2025-08-15 --out "$work/a"
refused '--from-matchday takes a whole number' evaluate --seasons "$work" --from-matchday five
refused '--held-out-from takes a whole number' evaluate --seasons "$work" --held-out-from 20x
refused '--match-day must read YYYY-MM-DD HH:MM' simulate --seed 7 --start 2025-08-15 --out "$work/a" --match-day tomorrow
refused '--match-day goes with --start' simulate --seed 7 --start 2025-08-15 --out "$work/a" \
  --results-until "2025-10-01 00:00" --match-day "2025-10-04 18:00"
refused '--previous-out goes with --start' simulate --seed 7 --fixtures "$work/none.txt" --out "$work/a" --previous-out "$work/p"
if [ -e "$work/a" ] || [ -e "$work/p" ]; then
  echo "a refused simulation wrote $work/a"
  faults=$((faults + 1))
fi
# The largest seed still reads.
if ! "$season" simulate --seed 4294967295 --start 2025-08-15 --out "$work/b" >/dev/null 2>&1 ||
  [ ! -s "$work/b/1-liga.txt" ]; then
  echo "simulate --seed 4294967295 did not write its season"
  faults=$((faults + 1))
fi
[ "$faults" -eq 0 ] || exit 1
echo "number options are read whole or refused"
