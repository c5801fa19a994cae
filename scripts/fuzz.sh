#!/usr/bin/env bash
# Runs each libFuzzer target for SECONDS (default 60), one after the other:
# the component's sign road (fast road against libxml2), the entity XML
# form, the INI/hex readers, the access-key builder, the date readers, the
# fiscal model's readers, the certificate readers and connection.conf.
# Builds them with clang in build-fuzz/ (ZEL_FUZZ_BUILD_DIR), with ASan and
# UBSan. New inputs go to build-fuzz/corpus/<target>/ (the committed corpus
# in fuzz/corpus/ is only read); a finding is written to
# build-fuzz/achados/ and ends the run with a non-zero status.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
SECONDS_PER_TARGET=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(assinatura entidade_xml ini_hex chave_acesso datas documento_fiscal certificado conexao qrcode destinatario_xml resposta_sefaz)
cd "$ROOT"

CLANG=$(command -v clang++-14 || command -v clang++ || true)
[ -n "$CLANG" ] || { echo "fuzz: clang++ not found; run scripts/install-deps.sh" >&2; exit 1; }
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER="$CLANG" \
  -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link $SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${TARGETS[@]/#/fuzz_}"

mkdir -p "$BUILD/achados"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 TZ=America/Sao_Paulo
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$t"
  echo "fuzz: $t for ${SECONDS_PER_TARGET}s"
  if ! "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/achados/$t-" \
      "$BUILD/corpus/$t" "fuzz/corpus/$t" >"$BUILD/$t.log" 2>&1; then
    echo "fuzz: $t FOUND something; see $BUILD/$t.log and $BUILD/achados/" >&2
    tail -30 "$BUILD/$t.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$BUILD/$t.log" | tr '\n' ' '
  echo
done
exit $status
