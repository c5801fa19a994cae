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

[ "$falhas" = 0 ] && echo "configuração da execução: tudo certo"
[ "$falhas" = 0 ]
