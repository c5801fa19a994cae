#!/usr/bin/env bash
# The connection.conf of a local run names the address and the port that
# scripts/db.sh's server listens on (127.0.0.1 and ZEL_DB_PORT), never
# "localhost", which the tool turns into the host name's address; a port that
# is not a port is refused before any file is touched.
#   run_config_test.sh SOURCE_FOLDER
set -uo pipefail

SRC=${1:?}
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# A value of connection.conf, decoded from its Windows-1252 hexadecimal.
valor() {  # file key
  local hex
  hex=$(sed -n "s/^$2=//p" "$1")
  [[ $hex =~ ^([0-9A-Fa-f]{2})*$ ]] || { echo "<não hexadecimal: $hex>"; return; }
  printf '%b' "$(sed 's/../\\x&/g' <<<"$hex")" | iconv -f WINDOWS-1252 -t UTF-8
}

# Accepted settings: ZEL_DB_PORT ZEL_DB_NAME | expected port, database.
# "-" leaves the variable unset.
while IFS='|' read -r porta nome esperadaPorta esperadoNome; do
  pasta=$TMP/aceito-$porta-$nome
  (
    unset ZEL_DB_PORT ZEL_DB_NAME
    [ "$porta" = - ] || export ZEL_DB_PORT=$porta
    [ "$nome" = - ] || export ZEL_DB_NAME=$nome
    ZEL_DB_PASSWORD=segredo bash "$SRC/scripts/run-config.sh" "$pasta"
  ) || { falha "run-config.sh recusou ZEL_DB_PORT=$porta"; continue; }
  conf=$pasta/connection.conf
  for par in "DatabaseIP=127.0.0.1" "Porta=$esperadaPorta" "Databasename=$esperadoNome" \
             "Usuario=root" "Senha=segredo"; do
    chave=${par%%=*} esperado=${par#*=}
    obtido=$(valor "$conf" "$chave")
    [ "$obtido" = "$esperado" ] ||
      falha "ZEL_DB_PORT=$porta: $chave é \"$obtido\", devia ser \"$esperado\""
  done
done <<'CASOS'
-|-|3306|zel_demo
3322|-|3322|zel_demo
3307|zel_demonstração|3307|zel_demonstração
03308|-|3308|zel_demo
65535|-|65535|zel_demo
CASOS

# Refused ports: the file already there stays as it was.
while IFS= read -r porta; do
  pasta=$TMP/recusado
  rm -rf "$pasta" && mkdir -p "$pasta" && echo antigo >"$pasta/connection.conf"
  if ZEL_DB_PORT=$porta bash "$SRC/scripts/run-config.sh" "$pasta" 2>"$TMP/erro"; then
    falha "ZEL_DB_PORT=\"$porta\" foi aceito"
  elif ! grep -qF "ZEL_DB_PORT" "$TMP/erro"; then
    falha "ZEL_DB_PORT=\"$porta\": a mensagem não diz o que está errado: $(cat "$TMP/erro")"
  fi
  [ "$(cat "$pasta/connection.conf")" = antigo ] ||
    falha "ZEL_DB_PORT=\"$porta\" mudou connection.conf"
done <<'CASOS'
abc
0
65536
123456
3306 x
-3306
3306;true
CASOS

# The demo's stand-in authority: each run names its new port; the keys are
# set in [nfe] once each, whatever was there; without it, nothing is sent.
pasta=$TMP/autoridade
ini=$pasta/sistema_zel.ini
# A value of [SECTION] KEY of the ini, and how many times the key is there.
ini_valor() { awk -v s="[$1]" -v k="$2=" '/^\[/ { d = ($0 == s); next }
  d && index($0, k) == 1 { print substr($0, length(k) + 1) }' "$ini"; }
while IFS='|' read -r endereco ca transmitir; do
  ( unset ZEL_WS_ENDERECO ZEL_WS_CA
    [ "$endereco" = - ] || export ZEL_WS_ENDERECO=$endereco ZEL_WS_CA=$ca
    bash "$SRC/scripts/run-config.sh" "$pasta" ) || { falha "run-config.sh recusou $endereco"; continue; }
  [ "$(ini_valor nfe transmitir_sefaz)" = "$transmitir" ] ||
    falha "$endereco: transmitir_sefaz é \"$(ini_valor nfe transmitir_sefaz)\", devia ser $transmitir"
  if [ "$endereco" != - ]; then
    [ "$(ini_valor nfe endereco_ws)" = "$endereco" ] ||
      falha "$endereco: endereco_ws é \"$(ini_valor nfe endereco_ws)\""
    [ "$(ini_valor nfe ca_autoridade)" = "$ca" ] ||
      falha "$endereco: ca_autoridade é \"$(ini_valor nfe ca_autoridade)\""
  fi
  for chave in transmitir_sefaz endereco_ws ca_autoridade data_nt_2015_002; do
    n=$(ini_valor nfe $chave | wc -l)
    [ "$n" -le 1 ] || falha "$endereco: [nfe] $chave aparece $n vezes"
  done
  [ "$(ini_valor nfe_filial_4 versao_layout)" = 4.00 ] || falha "$endereco: a loja 4 perdeu o leiaute"
  [ "$(stat -c %a "$ini")" = 600 ] || falha "$endereco: sistema_zel.ini não é 0600"
done <<'CASOS'
https://127.0.0.1:40001|/tmp/demo/autoridade/ca.pem|1
https://127.0.0.1:40002|/tmp/outra pasta/ca.pem|1
-|-|0
CASOS
antes=$(cat "$ini")
if ZEL_WS_ENDERECO=https://sefaz.exemplo:443 ZEL_WS_CA=/x bash "$SRC/scripts/run-config.sh" \
     "$pasta" 2>"$TMP/erro"; then
  falha "um endereço fora desta máquina foi aceito"
elif [ "$(cat "$ini")" != "$antes" ]; then
  falha "o endereço recusado mudou sistema_zel.ini"
fi

[ "$falhas" = 0 ] && echo "configuração da execução: tudo certo"
[ "$falhas" = 0 ]
