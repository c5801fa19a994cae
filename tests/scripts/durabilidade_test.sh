#!/usr/bin/env bash
# scripts/db.sh makes every commit durable unless ZEL_DB_RAPIDO=1 (the test
# suite's throwaway databases): at the server's start and, since the setting
# can change while it runs, also on a server already running.
#   durabilidade_test.sh SOURCE_FOLDER
set -uo pipefail

SRC=${1:?}
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Stand-in clients and server that record how they were called.
FALSOS=$TMP/bin
mkdir -p "$FALSOS"
for programa in mariadb mariadb-admin mariadbd mariadb-install-db; do
  cat >"$FALSOS/$programa" <<FALSO
#!/usr/bin/env bash
echo "$programa \$*" >>"\$REGISTRO/chamadas.log"
for a in "\$@"; do
  case "\$a" in --datadir=*) mkdir -p "\${a#--datadir=}/mysql" ;; esac
done
if [ "$programa" = mariadb ]; then
  for a in "\$@"; do case "\$a" in -e) lendo=1 ;; *) [ -n "\${lendo:-}" ] && echo "\$a" >>"\$REGISTRO/sql.log"; lendo= ;; esac; done
  [ -t 0 ] || cat >>"\$REGISTRO/sql.log"
fi
exit 0
FALSO
  chmod +x "$FALSOS/$programa"
done

caso() {  # name, ZEL_DB_RAPIDO value, already running (0/1), expected flush, expected doublewrite
  local nome=$1 rapido=$2 rodando=$3 flush=$4 dw=$5
  export REGISTRO=$TMP/$nome
  mkdir -p "$REGISTRO"
  local dir=$TMP/db-$nome
  mkdir -p "$dir"
  if [ "$rodando" = 1 ]; then
    mkdir -p "$dir/data/mysql"
    python3 -c "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$dir/mysqld.sock"
  fi
  ZEL_DB_RAPIDO=$rapido ZEL_DB_DIR=$dir ZEL_DB_PORT=3998 PATH="$FALSOS:$PATH" \
    bash "$SRC/scripts/db.sh" start >/dev/null </dev/null || falha "$nome: db.sh start"
  if [ "$rodando" = 0 ]; then
    grep -q "^mariadbd .*--innodb-flush-log-at-trx-commit=$flush .*--innodb-doublewrite=$dw" \
      "$REGISTRO/chamadas.log" || { falha "$nome: servidor iniciado sem flush=$flush doublewrite=$dw"; cat "$REGISTRO/chamadas.log"; }
  elif grep -q "^mariadbd " "$REGISTRO/chamadas.log"; then
    falha "$nome: servidor já rodando foi iniciado de novo"
  fi
  grep -qx "SET GLOBAL innodb_flush_log_at_trx_commit = $flush" "$REGISTRO/sql.log" 2>/dev/null \
    || { falha "$nome: flush $flush não aplicado ao servidor"; cat "$REGISTRO/sql.log" 2>/dev/null; }
}

caso padrao "" 0 1 1
caso demo 0 0 1 1
caso testes 1 0 0 0
caso demo_em_servidor_dos_testes "" 1 1 1
caso testes_em_servidor_da_demo 1 1 0 0

[ "$falhas" = 0 ] && echo "durabilidade: tudo certo"
[ "$falhas" = 0 ]
