#!/usr/bin/env bash
# Writes the bundled sample with the season builder: a fictional season
# (seed 7, first weekend in mid-August 2025), built with the season before it
# (the same clubs, 2024-25) as its history, as of the Monday night that ends
# jornada 20, before the winter pause: 19 and 20 are played, 21 is open and 22
# is next, and today's list holds that evening's finished matches.
#   sample/make-sample.sh [OUT_DIR]
# OUT_DIR defaults to this folder. The builder is $MG_SEASON, else
# build/release/season/marcagoles-season.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=${1:-$here}
season=${MG_SEASON:-$root/build/release/season/marcagoles-season}
if [ ! -x "$season" ]; then
  echo "$0: no season builder at $season (build it, or set MG_SEASON)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$season" simulate --seed 7 --start 2025-08-15 --out "$work/fixtures" --previous-out "$work/previous" >/dev/null
mkdir -p "$out"
rm -f "$out"/mg*.json "$out"/live*.json "$out"/current.json "$out"/current.txt "$out"/red.json
"$season" build --primera "$work/fixtures/1-liga.txt" --segunda "$work/fixtures/2-liga2.txt" \
  --previous-season "$work/previous" --as-of "2025-12-15 23:00" --jornadas 19-22 --out "$out" >/dev/null
# The bet-type table is the one the app ships.
cp "$root/app/resources/red.json" "$out/red.json"
report=$("$season" check --figures "$out") || { echo "$report" >&2; exit 1; }
