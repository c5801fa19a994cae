#!/usr/bin/env bash
# Runs the tool on a local default setup: builds it if needed, starts the
# private database, creates the demo database "zel_demo" from db/schema.sql
# and db/demo.sql on first use, writes connection.conf and sistema_zel.ini
# into .run/ (the folder of the application for this run) and starts the
# re-sign window; without a display it runs reassinar-nfce over the demo
# branch's candidates instead. "run.sh diagnostico [ARGS]" runs the start-up
# diagnostics tool as before; "run.sh captura [FILE]" saves a picture of the
# window listing the demo's refused documents.
# The default run also starts a stand-in for SEFAZ of our own
# (autoridade-simulada) on a free loopback port and points the demo's
# sistema_zel.ini at it, so that the re-signed documents can be sent and seen
# authorised without any network: the window's "Enviar à SEFAZ após
# reassinar" box, and reassinar-nfce --enviar without a display.
# Settings (environment): those of scripts/db.sh (ZEL_DB_PORT moves the
# server and the tool with it), ZEL_BUILD_DIR (build), ZEL_RUN_DIR (.run),
# ZEL_DEMO_DB (zel_demo).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZEL_BUILD_DIR:-$ROOT/build}
RUN=$(realpath -m "${ZEL_RUN_DIR:-$ROOT/.run}")
cd "$ROOT"

bash scripts/install-deps.sh >/dev/null
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j2 --target nfce-diagnostico nfce-util reassinar-nfce reassinar-nfce-gui >/dev/null
# The stand-in authority lives with the tests; a build without them runs the
# demo without sending.
AUTORIDADE_BIN=$BUILD/tests/support/autoridade-simulada
cmake --build "$BUILD" -j2 --target autoridade-simulada >/dev/null 2>&1 || true

# --- Demo database and demo certificates -----------------------------------
# The demo database zel_demo is made from db/schema.sql and db/demo.sql, and
# made again whenever either file changed since (the database keeps their
# digest in demo_origem), so that a new version never runs on stale demo data.
# The demo's NFC-e are dated the day the demo was made (their access keys
# carry that year and month), and the window searches today by default: the
# day is part of the digest, so the first run of each day makes the demo
# again, with its refused documents (and their keys) dated today. CURDATE()
# of the demo is taken in this machine's local time zone.
# ZEL_DEMO_DB names another database for it (default zel_demo).
# Every store branch (a branch with NFC-e settings) gets a throwaway
# self-signed A1 certificate with its CNPJ in the subject, made with openssl
# on first use and kept in .run/certificados/ (never committed); it is stored
# in filial_cert as the suite stores it: the PKCS#12 file in Base64 and its
# password scrambled with Embaralhar (tools/zel-embaralhar).
DEMO_VERSAO_CERTIFICADOS=1
DEMO_BANCO=${ZEL_DEMO_DB:-zel_demo}

demo_digest() {
  { cat db/schema.sql db/demo.sql; echo "certificados $DEMO_VERSAO_CERTIFICADOS"
    echo "dia $(date +%F)"; } |
    sha256sum | cut -d' ' -f1
}

demo_certificado() {  # filial_id cnpj razao_social
  local id=$1 cnpj=$2 razao=$3 pasta=$RUN/certificados
  local pfx=$pasta/filial-$id.pfx senha=$pasta/filial-$id.senha
  mkdir -p "$pasta" && chmod 700 "$pasta"
  if [ ! -s "$pfx" ] || [ ! -s "$senha" ]; then
    local chave; chave=$(mktemp "$pasta/chave.XXXXXX")
    (umask 077; openssl rand -hex 12 > "$senha")
    openssl req -x509 -newkey rsa:2048 -nodes -utf8 -days 730 -keyout "$chave" \
      -out "$pasta/filial-$id.pem" \
      -subj "/C=BR/O=ICP-Brasil/OU=Certificado de demonstração/CN=$razao:$cnpj" 2>/dev/null
    (umask 077; openssl pkcs12 -export -inkey "$chave" -in "$pasta/filial-$id.pem" \
      -name "$razao:$cnpj" -out "$pfx" -passout "file:$senha")
    rm -f "$chave"
    echo "run: demo certificate of branch $id made ($pfx)"
  fi
  local base64 cifrada validade
  base64=$(base64 -w0 "$pfx")
  cifrada=$(ZEL_APP_DIR="$RUN" "$BUILD/tools/zel-embaralhar/zel-embaralhar" < "$senha")
  validade=$(date -u -d "$(openssl x509 -enddate -noout -in "$pasta/filial-$id.pem" | cut -d= -f2)" +%F)
  bash scripts/db.sh sql "$DEMO_BANCO" <<SQL
REPLACE INTO filial_cert (filial_id, cert_base64, cert_pw, cert_validade, cert_nome_arquivo,
  cert_cadastro, apagado)
VALUES ($id, '$base64', '$cifrada', '$validade', 'filial-$id.pfx', NOW(), 'N');
SQL
}

preparar_banco_demo() {
  local digest existe
  digest=$(demo_digest)
  existe=$(bash scripts/db.sh sql -N -e "SHOW DATABASES LIKE '$DEMO_BANCO'")
  # Also made again once every refused document has been re-signed, so that
  # each run has something to show.
  if [ -n "$existe" ] && [ "$(bash scripts/db.sh sql -N "$DEMO_BANCO" \
        -e "SELECT digest FROM demo_origem" 2>/dev/null)" = "$digest" ] &&
     [ "$(bash scripts/db.sh sql -N "$DEMO_BANCO" -e "SELECT COUNT(*) FROM
        nota_fiscal n JOIN nota_fiscal_status_envio s USING (nota_fiscal_id, filial_id)
        WHERE s.cod_retorno_sefaz > 0 AND n.status_nfe IN ('E', 'R') AND n.tipo_emissao = 9
        AND n.cancelada <> 'S' AND n.apagado <> 'S'" 2>/dev/null)" != 0 ]; then
    return 0
  fi
  cmake --build "$BUILD" --target zel-embaralhar >/dev/null
  bash scripts/db.sh sql -e "DROP DATABASE IF EXISTS \`$DEMO_BANCO\`;
    CREATE DATABASE \`$DEMO_BANCO\` CHARACTER SET latin1"
  { echo "SET time_zone = '$(date +%:z)';"; cat db/schema.sql db/demo.sql; } |
    bash scripts/db.sh sql "$DEMO_BANCO"
  local id cnpj razao
  while IFS=$'\t' read -r id cnpj razao; do
    demo_certificado "$id" "$cnpj" "$razao"
  done < <(bash scripts/db.sh sql -N --default-character-set=utf8mb4 "$DEMO_BANCO" -e "
    SELECT f.filial_id, REPLACE(REPLACE(REPLACE(f.cgc, '.', ''), '/', ''), '-', ''), f.psi_nomest
    FROM filial f JOIN filial_config_nfce n ON n.filial_id = f.filial_id
    WHERE f.apagado <> 'S' AND n.apagado = 'N' ORDER BY f.filial_id")
  # Written last: a build that stopped halfway is made again on the next run.
  bash scripts/db.sh sql "$DEMO_BANCO" -e "CREATE TABLE demo_origem (digest CHAR(64) NOT NULL);
    INSERT INTO demo_origem VALUES ('$digest')"
  if [ -n "$existe" ]; then
    echo "run: demo database $DEMO_BANCO rebuilt (schema, demo data or day changed, or nothing left to re-sign)"
  else
    echo "run: demo database $DEMO_BANCO created"
  fi
}
# --- End of demo database and demo certificates ------------------------------

# --- The stand-in authority ---------------------------------------------------
# It speaks SOAP over mutual TLS like the authority: its server certificate
# (SAN IP:127.0.0.1, so the tool verifies it by address) is signed by a
# throwaway demo CA, both made here with openssl into $RUN/autoridade/ (never
# committed; the CA's key is deleted once it has signed), and the tool trusts
# that CA only (ca_autoridade). As clients it accepts the stores' demo
# certificates, which are their own issuers.
AUTORIDADE_PID=
ZEL_WS_ENDERECO=
parar_autoridade() {
  if [ -n "$AUTORIDADE_PID" ]; then
    kill "$AUTORIDADE_PID" 2>/dev/null || true
    wait "$AUTORIDADE_PID" 2>/dev/null || true
    AUTORIDADE_PID=
  fi
}
trap parar_autoridade EXIT

autoridade_pki() {
  local pasta=$RUN/autoridade
  mkdir -p "$pasta" && chmod 700 "$pasta"
  if [ ! -s "$pasta/servidor.key" ] || [ ! -s "$pasta/ca.pem" ] ||
     ! openssl x509 -checkend 86400 -noout -in "$pasta/servidor.pem" >/dev/null 2>&1; then
    (
      umask 077
      cd "$pasta"
      rm -f ca.key ca.pem servidor.key servidor.pem
      openssl req -x509 -newkey rsa:2048 -nodes -days 365 -keyout ca.key -out ca.pem \
        -subj "/CN=Autoridade simulada da demonstracao" 2>/dev/null
      openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr \
        -subj "/CN=127.0.0.1" 2>/dev/null
      printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
        >servidor.ext
      openssl x509 -req -days 365 -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
        -extfile servidor.ext -out servidor.pem 2>/dev/null
      rm -f ca.key ca.srl servidor.csr servidor.ext
    ) || return 1
    echo "run: stand-in authority's demo certificates made ($pasta)"
  fi
  cat "$RUN"/certificados/filial-*.pem >"$pasta/clientes.pem" 2>/dev/null
  [ -s "$pasta/clientes.pem" ]
}

# Starts the stand-in on a port the system picks; ZEL_WS_ENDERECO gets the
# address it prints. Answers 1 (and the demo does not send) when it cannot.
iniciar_autoridade() {
  local pasta=$RUN/autoridade
  [ -x "$AUTORIDADE_BIN" ] || return 1
  autoridade_pki || return 1
  : >"$pasta/endereco"
  "$AUTORIDADE_BIN" --certificado "$pasta/servidor.pem" --chave "$pasta/servidor.key" \
    --ca-clientes "$pasta/clientes.pem" --esquemas "$ROOT/schemas" \
    >"$pasta/endereco" 2>"$pasta/erros.txt" &
  AUTORIDADE_PID=$!
  local _
  for _ in $(seq 100); do
    if grep -q '^https://127\.0\.0\.1:[0-9]*$' "$pasta/endereco"; then
      ZEL_WS_ENDERECO=$(head -n1 "$pasta/endereco")
      echo "run: stand-in authority listening on $ZEL_WS_ENDERECO"
      return 0
    fi
    kill -0 "$AUTORIDADE_PID" 2>/dev/null || break
    sleep 0.1
  done
  parar_autoridade
  return 1
}
# --- End of the stand-in authority ---------------------------------------------

bash scripts/db.sh start
mkdir -p "$RUN"
preparar_banco_demo
# The default run sends what it re-signs to the stand-in.
if [ -z "${1:-}" ] && ! iniciar_autoridade; then
  echo "run: the stand-in authority did not start ($(cat "$RUN/autoridade/erros.txt" 2>/dev/null)); documents are re-signed but not sent"
fi

# The tool connects where the server listens: the port is asked of the
# server itself, so that a server left running on another port than
# ZEL_DB_PORT names (started before it was set) is still the one reached.
porta=$(bash scripts/db.sh sql -N -e "SELECT @@port")
if [ "$porta" != "${ZEL_DB_PORT:-3306}" ]; then
  echo "run: the private server in ${ZEL_DB_DIR:-.db} listens on port $porta, not ${ZEL_DB_PORT:-3306}; using $porta"
fi
ZEL_DB_NAME="$DEMO_BANCO" ZEL_DB_PORT="$porta" ZEL_WS_ENDERECO="$ZEL_WS_ENDERECO" \
  ZEL_WS_CA="$RUN/autoridade/ca.pem" bash scripts/run-config.sh "$RUN"

# The re-sign window on the demo installation, or its command-line twin
# where no display is available, over the stores that hold the demo's refused
# documents (3 in São Paulo, 4 in Salvador).
# With the stand-in running, the command line sends too (--enviar) and each
# document's line says it was authorised, with its protocol.
reassinar_demo() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Not exec: the stand-in must outlive the window and end after it.
    local codigo=0
    ZEL_APP_DIR="$RUN" "$BUILD/src/app/reassinar-nfce-gui" || codigo=$?
    return "$codigo"
  fi
  local hoje filial codigo cli pior=0 enviar=()
  [ -z "$ZEL_WS_ENDERECO" ] || enviar=(--enviar)
  hoje=$(date +%d/%m/%Y)
  echo "run: no display available; running reassinar-nfce over branches 3 and 4 instead"
  for filial in 3 4; do
    cli=("$BUILD/tools/reassinar-nfce/reassinar-nfce" --filial "$filial" --de 01/01/2000
         --ate "$hoje")
    echo "run: reassinar-nfce --filial $filial --de 01/01/2000 --ate $hoje --listar"
    ZEL_APP_DIR="$RUN" "${cli[@]}" --listar
    echo "run: reassinar-nfce --filial $filial --de 01/01/2000 --ate $hoje ${enviar[*]}"
    codigo=0
    ZEL_APP_DIR="$RUN" "${cli[@]}" "${enviar[@]}" || codigo=$?
    echo "run: reassinar-nfce exit code $codigo"
    if ((codigo > pior)); then pior=$codigo; fi
  done
  # A document not re-signed is not a successful run.
  return "$pior"
}

if [ "${1:-}" = diagnostico ]; then
  shift
  ZEL_APP_DIR="$RUN" exec "$BUILD/tools/nfce-diagnostico/nfce-diagnostico" "$@"
fi
# "run.sh captura [FILE]": the README's picture of the window listing store
# 3's refused documents of today (under Xvfb when it is installed).
if [ "${1:-}" = captura ]; then
  destino=$(realpath -m "${2:-docs/imagens/janela.png}")
  cmake --build "$BUILD" -j2 --target captura-janela >/dev/null
  if command -v xvfb-run >/dev/null; then
    ZEL_APP_DIR="$RUN" xvfb-run -a -s "-screen 0 1024x768x24" \
      "$BUILD/tools/captura-janela/captura-janela" 3 "$destino"
  else
    ZEL_APP_DIR="$RUN" QT_QPA_PLATFORM=offscreen \
      "$BUILD/tools/captura-janela/captura-janela" 3 "$destino"
  fi
  echo "run: picture of the window saved in $destino"
  exit 0
fi
reassinar_demo
