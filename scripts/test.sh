#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds, starts
# the private database, runs every test, then builds the whole suite again
# with AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer on)
# and runs every test there too, then runs the tests of the re-sign run (the
# only code with a second thread) under ThreadSanitizer, and stops the
# database. Exits non-zero on any failure or sanitizer report.
# Settings (environment): ZEL_BUILD_DIR (build), ZEL_ASAN_BUILD_DIR
# (build-asan), ZEL_TSAN_BUILD_DIR (build-tsan), ZEL_TEST_SANITIZERS (1; 0
# skips the sanitized runs for a quick local check), and the database ones
# of scripts/db.sh.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
ASAN_BUILD=${ZEL_ASAN_BUILD_DIR:-$ROOT/build-asan}
TSAN_BUILD=${ZEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}
cd "$ROOT"

bash scripts/install-deps.sh

WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
JOBS=$(nproc)

# The password reaches the tests through their environment at run time,
# never through the build files (CMakeCache.txt, CTestTestfile.cmake).
export ZEL_TEST_DB_PASSWORD="${ZEL_DB_PASSWORD:-zel-teste}"
# The suite's databases are throwaway: fast, non-durable commits (see db.sh).
export ZEL_DB_RAPIDO="${ZEL_DB_RAPIDO:-1}"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WARNINGS_AS_ERRORS=$WERROR \
  -DZEL_TEST_DB_PORT="${ZEL_DB_PORT:-3306}"
cmake --build "$BUILD" -j "$JOBS"

# Leave a server that was already running (a developer's) as it was.
if ! bash "$ROOT/scripts/db.sh" status >/dev/null 2>&1; then
  bash "$ROOT/scripts/db.sh" start
  trap 'bash "$ROOT/scripts/db.sh" stop' EXIT
fi

(cd "$BUILD" && ctest --no-tests=error --output-on-failure -j "$JOBS")

if [ "${ZEL_TEST_SANITIZERS:-1}" != 0 ]; then
  # -O1 keeps the sanitized build and run short; benchmarks are left out.
  # Warnings are the plain build's business: with the sanitizers GCC warns
  # falsely (maybe-uninitialized) inside the standard headers.
  SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE= -DZEL_WARNINGS_AS_ERRORS=OFF \
    -DZEL_BUILD_BENCHMARKS=OFF -DZEL_TEST_DB_PORT="${ZEL_DB_PORT:-3306}" \
    -DCMAKE_CXX_FLAGS="-O1 -g $SAN" -DCMAKE_EXE_LINKER_FLAGS="$SAN"
  cmake --build "$ASAN_BUILD" -j "$JOBS"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$ASAN_BUILD" && ctest --no-tests=error --output-on-failure -j "$JOBS")

  # The run signs on a second thread: its tests, plain and on the real
  # layers, under ThreadSanitizer.
  TSAN="-fsanitize=thread"
  cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE= -DZEL_WARNINGS_AS_ERRORS=OFF \
    -DZEL_BUILD_BENCHMARKS=OFF -DZEL_TEST_DB_PORT="${ZEL_DB_PORT:-3306}" \
    -DCMAKE_CXX_FLAGS="-O1 -g $TSAN" -DCMAKE_EXE_LINKER_FLAGS="$TSAN"
  cmake --build "$TSAN_BUILD" -j "$JOBS" --target reassinar_test reassinar_passos_test
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  (cd "$TSAN_BUILD" && ctest --no-tests=error --output-on-failure -j "$JOBS" \
    -R '^reassinar_(passos_)?test$')
fi
