#!/usr/bin/env bash
# Runs the tool on a local default setup: builds it if needed, starts the
# private database, creates the demo database "zel_demo" from db/schema.sql
# and db/demo.sql on first use, writes connection.conf and sistema_zel.ini
# into .run/ (the folder of the application for this run) and starts the tool.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
RUN=$ROOT/.run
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

bash scripts/run-config.sh "$RUN"

ZEL_APP_DIR="$RUN" exec "$BUILD/tools/nfce-diagnostico/nfce-diagnostico" "$@"
