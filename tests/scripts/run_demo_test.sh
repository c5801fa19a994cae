#!/usr/bin/env bash
# The README's run command as a new user meets it: on a machine whose host
# name resolves to 127.0.1.1 (as a stock Debian's /etc/hosts has it) and with
# the private server moved off 3306 by ZEL_DB_PORT, "scripts/run.sh" without a
# display lists, re-signs and sends the demo's documents to the stand-in
# authority it starts, which authorises them: no network is needed.
#
# It runs in network, mount, UTS and PID namespaces of its own: the host
# name, /etc/hosts, the loopback and the server it starts are seen by nothing
# outside, and the server ends with the namespace whatever happens. Where the
# machine does not allow them, the test says why and exits 77, which ctest
# reports as skipped (listed under "The following tests did not run").
#   run_demo_test.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail

SRC=$(realpath "${1:?}")
BUILD=$(realpath "${2:?}")

if [ "${3:-}" != --dentro ]; then
  pular() { echo "PULADO: $*"; echo "PULADO: $*" >&2; exit 77; }
  command -v unshare >/dev/null || pular "sem o programa unshare (util-linux)"
  opcoes=(--net --mount --uts --pid --fork --mount-proc)
  [ "$(id -u)" = 0 ] || opcoes=(--user --map-root-user "${opcoes[@]}")
  if ! erro=$(unshare "${opcoes[@]}" true 2>&1); then
    pular "esta máquina não permite criar namespaces (unshare ${opcoes[*]}: $erro)"
  fi
  TMP=$(mktemp -d)
  trap 'rm -rf "$TMP"' EXIT
  unshare "${opcoes[@]}" bash "$0" "$SRC" "$BUILD" --dentro "$TMP"
  exit $?
fi

# --- inside the namespaces ----------------------------------------------------
TMP=${4:?}
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }
fim() { [ "$falhas" = 0 ] && echo "demonstração: tudo certo"; [ "$falhas" = 0 ]; exit $?; }

# The host name maps to 127.0.1.1, as Debian's installer writes it.
NOME="loja-demo"
ip link set lo up || { echo "FALHA: loopback do namespace"; exit 1; }
hostname "$NOME"
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$NOME" >"$TMP/hosts"
mount --bind "$TMP/hosts" /etc/hosts
endereco=$(getent hosts "$NOME" | awk 'NR == 1 { print $1 }')
if [ "$endereco" != 127.0.1.1 ]; then
  echo "FALHA: $NOME resolve para \"$endereco\", não para 127.0.1.1"
  exit 1
fi

export ZEL_DB_DIR=$TMP/db ZEL_DB_PORT=3399 ZEL_RUN_DIR=$TMP/run ZEL_BUILD_DIR=$BUILD
export ZEL_DB_PASSWORD="senha d'a demo"
unset DISPLAY WAYLAND_DISPLAY ZEL_DEMO_DB ZEL_APP_DIR ZEL_DB_NAME
trap 'bash "$SRC/scripts/db.sh" stop >/dev/null 2>&1' EXIT

inicio=$SECONDS
bash "$SRC/scripts/run.sh" >"$TMP/saida.txt" 2>&1
codigo=$?
echo "scripts/run.sh: saída $codigo em $((SECONDS - inicio)) s"
if [ "$codigo" != 0 ]; then
  falha "scripts/run.sh terminou com $codigo:"
  cat "$TMP/saida.txt"
  fim
fi

# What run.sh printed for one store: its listing and its run.
trecho() {  # store --listar|--reassinar
  awk -v f="--filial $1 " -v listar="$([ "$2" = --listar ] && echo 1 || echo 0)" '
    /^run: / { dentro = index($0, f) > 0 && (index($0, "--listar") > 0) == listar; next }
    dentro' "$TMP/saida.txt"
}
chave='^[0-9]{44}'$'\t'
sql() { bash "$SRC/scripts/db.sh" sql -N zel_demo "$@"; }
for loja in 3 4; do
  listadas=$(trecho $loja --listar | grep -cE "$chave")
  reassinadas=$(trecho $loja --reassinar | grep -E "$chave" | cut -f1,2)
  [ "$listadas" -gt 0 ] || falha "loja $loja: nenhum documento listado"
  trecho $loja --listar | grep -qx "$listadas documento(s) a reassinar" ||
    falha "loja $loja: a contagem da listagem não bate com as $listadas linhas"
  [ "$(grep -c $'\treassinada, autorizada$' <<<"$reassinadas")" = "$listadas" ] ||
    falha "loja $loja: $listadas listados, mas reassinados e autorizados:"$'\n'"$reassinadas"
  # Each one signed with the store's own certificate and authorised: the
  # protocol its line printed is stored with the nfeProc, status "P".
  while IFS=$'\t' read -r c _ protocolo; do
    protocolo=${protocolo#protocolo }
    sql -r --default-character-set=utf8mb4 -e "SELECT x.xml FROM xml_nfe x JOIN nota_fiscal n
      USING (nota_fiscal_id, filial_id) WHERE n.chave = '$c' AND n.filial_id = $loja" \
      >"$TMP/$c.xml"
    xmlsec1 --verify --id-attr:Id infNFe --trusted-pem "$TMP/run/certificados/filial-$loja.pem" \
      "$TMP/$c.xml" >"$TMP/xmlsec.txt" 2>&1 ||
      { falha "loja $loja: a assinatura de $c não confere:"; cat "$TMP/xmlsec.txt"; }
    grep -q "^<nfeProc .*<nProt>$protocolo</nProt>" "$TMP/$c.xml" ||
      falha "loja $loja: $c sem o nfeProc do protocolo \"$protocolo\""
    [ "$(sql -e "SELECT CONCAT(status_nfe, '|', proto_nfe) FROM nota_fiscal
          WHERE chave = '$c' AND filial_id = $loja")" = "P|$protocolo" ] ||
      falha "loja $loja: $c não ficou autorizada com o protocolo \"$protocolo\""
  done < <(trecho $loja --reassinar | grep -E "$chave" | grep $'\treassinada, autorizada\t')
done
grep -q "exit code 0" "$TMP/saida.txt" || falha "run.sh não mostrou a saída da reassinatura"
grep -q "^run: stand-in authority listening on https://127.0.0.1:" "$TMP/saida.txt" ||
  falha "run.sh não iniciou a autoridade simulada"
# The stand-in ended with run.sh.
pgrep -f "$BUILD/tests/support/autoridade-simulada" >/dev/null &&
  falha "a autoridade simulada continuou depois de run.sh"
[ "$falhas" = 0 ] || { cat "$TMP/saida.txt"; fim; }

# The same tool with the configuration that run.sh used to write fails here:
# this namespace is a machine where the fault shows.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }
while IFS='|' read -r caso expressao motivo; do
  pasta=$TMP/antiga-$caso
  mkdir -p "$pasta" && cp "$TMP/run/sistema_zel.ini" "$pasta/"
  sed -e "$expressao" "$TMP/run/connection.conf" >"$pasta/connection.conf"
  ZEL_APP_DIR=$pasta "$BUILD/tools/reassinar-nfce/reassinar-nfce" --filial 3 --de 01/01/2000 \
    --ate "$(date +%d/%m/%Y)" --listar >"$TMP/antiga.txt" 2>&1
  codigo=$?
  if [ "$codigo" != 3 ] || ! grep -qF "$motivo" "$TMP/antiga.txt"; then
    falha "com $caso, reassinar-nfce devia falhar ao conectar (3, \"$motivo\"), saiu com $codigo:"
    cat "$TMP/antiga.txt"
  fi
done <<CASOS
localhost|s/^DatabaseIP=.*/DatabaseIP=$(hex localhost)/|'127.0.1.1'
sem Porta|/^Porta=/d|'127.0.0.1'
CASOS
fim
