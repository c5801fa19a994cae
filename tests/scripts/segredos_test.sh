#!/usr/bin/env bash
# The database password stays out of sight: not on any command line that
# scripts/db.sh runs (the process list shows those), not broken by a quote in
# the SQL it writes, not in the build files, and the configuration files of a
# local run are readable by their owner only.
#   segredos_test.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail

SRC=${1:?}
BUILD=${2:?}
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# --- build files -------------------------------------------------------------
senhaDosTestes=${ZEL_TEST_DB_PASSWORD:-zel-teste}
while IFS= read -r -d '' arquivo; do
  if grep -qF -- "$senhaDosTestes" "$arquivo"; then falha "a senha está em $arquivo"; fi
done < <(find "$BUILD" \( -name CMakeCache.txt -o -name CTestTestfile.cmake \) -print0)
[ -f "$BUILD/CMakeCache.txt" ] || falha "pasta de build sem CMakeCache.txt: $BUILD"

# --- db.sh against stand-in clients that record how they were called ---------
FALSOS=$TMP/bin
mkdir -p "$FALSOS"
for programa in mariadb mariadb-admin mariadbd mariadb-install-db; do
  cat >"$FALSOS/$programa" <<FALSO
#!/usr/bin/env bash
echo "$programa \$*" >>"$TMP/chamadas.log"
for a in "\$@"; do
  case "\$a" in
    --defaults-file=*) f=\${a#--defaults-file=}
      echo "modo \$(stat -c %a "\$f")" >>"$TMP/chamadas.log"
      cat "\$f" >>"$TMP/opcoes.log" ;;
    --datadir=*) mkdir -p "\${a#--datadir=}/mysql" ;;
  esac
done
[ "$programa" = mariadb ] && cat >>"$TMP/sql.log"
exit 0
FALSO
  chmod +x "$FALSOS/$programa"
done

senha="p'a\"s\\s w|\$rd"
export ZEL_DB_DIR=$TMP/db ZEL_DB_PORT=3999 ZEL_DB_PASSWORD=$senha
PATH="$FALSOS:$PATH" bash "$SRC/scripts/db.sh" start >/dev/null || falha "db.sh start"
PATH="$FALSOS:$PATH" bash "$SRC/scripts/db.sh" status >/dev/null || true
echo "SELECT 1" | PATH="$FALSOS:$PATH" bash "$SRC/scripts/db.sh" sql -N >/dev/null || falha "db.sh sql"

[ -s "$TMP/chamadas.log" ] || falha "os clientes falsos não foram chamados"
if grep -qF -- "$senha" "$TMP/chamadas.log" || grep -q -- "--password" "$TMP/chamadas.log"; then
  falha "a senha apareceu numa linha de comando:"; cat "$TMP/chamadas.log"
fi
if grep "^modo " "$TMP/chamadas.log" | grep -qv "^modo 600$"; then
  falha "arquivo de opções sem modo 600"; grep "^modo " "$TMP/chamadas.log"
fi
grep -qF 'password="p'"'"'a\"s\\s w|$rd"' "$TMP/opcoes.log" || falha "senha mal escrita no arquivo de opções"
# In SQL the quote and the backslash are escaped, so the text stays one literal.
grep -qF "IDENTIFIED BY 'p\\'a\"s\\\\s w|\$rd';" "$TMP/sql.log" || { falha "senha mal escrita no SQL"; cat "$TMP/sql.log"; }

# --- configuration files of a local run --------------------------------------
RUN=$TMP/run
mkdir -p "$RUN" && touch "$RUN/connection.conf" && chmod 644 "$RUN/connection.conf"
ZEL_DB_PASSWORD=segredo bash "$SRC/scripts/run-config.sh" "$RUN" || falha "run-config.sh"
for f in connection.conf sistema_zel.ini; do
  modo=$(stat -c %a "$RUN/$f" 2>/dev/null)
  [ "$modo" = 600 ] || falha "$f com modo $modo"
done
# "segredo" in Windows-1252 hexadecimal.
grep -qx "Senha=7365677265646F" "$RUN/connection.conf" || falha "senha não escrita em connection.conf"

[ "$falhas" = 0 ] && echo "segredos: tudo certo"
[ "$falhas" = 0 ]
