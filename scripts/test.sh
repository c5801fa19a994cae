#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds, starts
# the private database, runs every test, stops the database. Exits non-zero
# on any failure.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
cd "$ROOT"

bash scripts/install-deps.sh

WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WARNINGS_AS_ERRORS=$WERROR \
  -DZEL_TEST_DB_PASSWORD="${ZEL_DB_PASSWORD:-zel-teste}" -DZEL_TEST_DB_PORT="${ZEL_DB_PORT:-3306}"
cmake --build "$BUILD" -j "$(nproc)"

# Leave a server that was already running (a developer's) as it was.
if ! bash "$ROOT/scripts/db.sh" status >/dev/null 2>&1; then
  bash "$ROOT/scripts/db.sh" start
  trap 'bash "$ROOT/scripts/db.sh" stop' EXIT
fi

cd "$BUILD"
ctest --no-tests=error --output-on-failure -j "$(nproc)"
