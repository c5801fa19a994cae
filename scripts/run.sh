#!/usr/bin/env bash
# Runs the tool on a local default setup: builds it if needed, starts the
# private database, creates the demo database "zel_demo" from db/schema.sql
# and db/demo.sql on first use, writes connection.conf and sistema_zel.ini
# into .run/ (the folder of the application for this run) and starts the
# re-sign window; without a display it runs reassinar-nfce over the demo
# branch's candidates instead. "run.sh diagnostico [ARGS]" runs the start-up
# diagnostics tool as before.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
RUN=$ROOT/.run
cd "$ROOT"

bash scripts/install-deps.sh >/dev/null
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j2 --target nfce-diagnostico nfce-util reassinar-nfce reassinar-nfce-gui >/dev/null

bash scripts/db.sh start
if ! bash scripts/db.sh sql -N -e "SHOW DATABASES LIKE 'zel_demo'" | grep -q zel_demo; then
  bash scripts/db.sh sql -e "CREATE DATABASE zel_demo CHARACTER SET latin1"
  cat db/schema.sql db/demo.sql | bash scripts/db.sh sql zel_demo
  echo "run: demo database zel_demo created"
fi

bash scripts/run-config.sh "$RUN"

# The re-sign window on the demo installation, or its command-line twin
# where no display is available (branch 2 holds the demo's refused documents).
reassinar_demo() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    ZEL_APP_DIR="$RUN" exec "$BUILD/src/app/reassinar-nfce-gui"
  fi
  echo "run: no display available; running reassinar-nfce over branch 2 instead"
  local hoje cli=("$BUILD/tools/reassinar-nfce/reassinar-nfce" --filial 2 --de 01/01/2000)
  hoje=$(date +%d/%m/%Y)
  cli+=(--ate "$hoje")
  echo "run: reassinar-nfce --filial 2 --de 01/01/2000 --ate $hoje --listar"
  ZEL_APP_DIR="$RUN" "${cli[@]}" --listar
  echo "run: reassinar-nfce --filial 2 --de 01/01/2000 --ate $hoje"
  local codigo=0
  ZEL_APP_DIR="$RUN" "${cli[@]}" || codigo=$?
  echo "run: reassinar-nfce exit code $codigo"
}

if [ "${1:-}" = diagnostico ]; then
  shift
  ZEL_APP_DIR="$RUN" exec "$BUILD/tools/nfce-diagnostico/nfce-diagnostico" "$@"
fi
reassinar_demo
