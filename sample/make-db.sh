#!/usr/bin/env bash
# Builds a fresh data-server database from the bundled sample documents:
#   sample/make-db.sh DB_FILE [SERVER_PROGRAM]
# SERVER_PROGRAM defaults to $MG_SERVER, then build/release/server/marcagoles-server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DB_FILE [SERVER_PROGRAM]" >&2
  exit 2
fi
db=$1
server=${2:-${MG_SERVER:-$root/build/release/server/marcagoles-server}}
if [ ! -x "$server" ]; then
  echo "$0: no server program at $server (build it, or pass its path)" >&2
  exit 1
fi
mkdir -p "$(dirname "$db")"
rm -f "$db" "$db-wal" "$db-shm"
"$server" import --db "$db" "$here"
"$server" set-current --db "$db" "$(tr -d '[:space:]' < "$here/current.txt")"
