#!/usr/bin/env bash
# Runs the tool on a local default setup: builds it if needed, starts the
# private database, creates the demo database "zel_demo" from db/schema.sql
# and db/demo.sql on first use, writes connection.conf and sistema_zel.ini
# into .run/ (the folder of the application for this run) and starts the tool.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
RUN=$ROOT/.run
PASSWORD=${ZEL_DB_PASSWORD:-zel-teste}
cd "$ROOT"

bash scripts/install-deps.sh >/dev/null
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target nfce-diagnostico nfce-util >/dev/null

bash scripts/db.sh start
if ! bash scripts/db.sh sql -N -e "SHOW DATABASES LIKE 'zel_demo'" | grep -q zel_demo; then
  bash scripts/db.sh sql -e "CREATE DATABASE zel_demo CHARACTER SET latin1"
  cat db/schema.sql db/demo.sql | bash scripts/db.sh sql zel_demo
  echo "run: demo database zel_demo created"
fi

hex() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252 | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }
mkdir -p "$RUN"
cat > "$RUN/connection.conf" <<CONF
[connection]
DatabaseIP=$(hex localhost)
Databasename=$(hex zel_demo)
Usuario=$(hex root)
Senha=$(hex "$PASSWORD")
CONF
if [ ! -f "$RUN/sistema_zel.ini" ]; then
  # No network here: the time server is not reachable, so wait little for it.
  cat > "$RUN/sistema_zel.ini" <<INI
[venda]
numcaixa=1
[FilialMatriz]
usa_fislogica=0
[nfe]
data_nt_2015_002=08/12/2015
tempo_limite_sntp_ms=300
INI
fi

ZEL_APP_DIR="$RUN" exec "$BUILD/tools/nfce-diagnostico/nfce-diagnostico" "$@"
