#!/usr/bin/env bash
# Starts, stops or checks a private MariaDB server that lives in a folder of
# the project (default .db/), listening on loopback port 3306.
#   scripts/db.sh start|stop|status|sql [ARGS...]
# Settings (environment): ZEL_DB_DIR, ZEL_DB_PORT (3306), ZEL_DB_PASSWORD
# (root password; "zel-teste" by default, for this private server only),
# ZEL_DB_RAPIDO: "1" trades durability for speed (the test suite's throwaway
# databases: a commit is flushed about once a second, so a crash may lose
# the last ones); anything else, the default, makes every commit durable,
# as the demo needs, since the tool reports a document done once committed.
# The choice is applied on every start, also to a server already running.
# The password never goes on a command line (the process list shows those)
# nor into SQL text unescaped: the clients read it from an option file of
# mode 0600 that lives only while this script runs.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${ZEL_DB_DIR:-$ROOT/.db}
PORT=${ZEL_DB_PORT:-3306}
PASSWORD=${ZEL_DB_PASSWORD:-zel-teste}
SOCK=$DIR/mysqld.sock

TMP=$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/zel-db.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
# Option-file value: quoted, with backslash and double quote escaped.
opcao() { local v=${1//\\/\\\\}; v=${v//\"/\\\"}; printf '"%s"' "$v"; }
umaskAntes=$(umask)
umask 077
printf '[client]\nuser=root\npassword=%s\n' "$(opcao "$PASSWORD")" >"$TMP/root.cnf"
printf '[client]\nuser=root\n' >"$TMP/sem-senha.cnf"
umask "$umaskAntes"

# SQL string literal: backslash and single quote escaped.
literal() { local v=${1//\\/\\\\}; v=${v//\'/\\\'}; printf "'%s'" "$v"; }

ping() { mariadb-admin --defaults-file="$TMP/root.cnf" --socket="$SOCK" ping >/dev/null 2>&1 \
         || mariadb-admin --defaults-file="$TMP/sem-senha.cnf" --socket="$SOCK" ping >/dev/null 2>&1; }

# Durable commits unless ZEL_DB_RAPIDO=1.
FLUSH=1
DOUBLEWRITE=1
if [ "${ZEL_DB_RAPIDO:-0}" = 1 ]; then FLUSH=0; DOUBLEWRITE=0; fi

# innodb_flush_log_at_trx_commit can change while the server runs: a server
# started by the tests and then used by the demo becomes durable.
durabilidade() {
  mariadb --defaults-file="$TMP/root.cnf" --socket="$SOCK" \
    -e "SET GLOBAL innodb_flush_log_at_trx_commit = $FLUSH"
}

start() {
  if [ -S "$SOCK" ] && ping; then
    durabilidade
    echo "db: already running ($DIR)"
    return 0
  fi
  mkdir -p "$DIR"
  local fresh=0
  if [ ! -d "$DIR/data/mysql" ]; then
    rm -rf "$DIR/data"
    mariadb-install-db --no-defaults --user=root --datadir="$DIR/data" \
      --auth-root-authentication-method=normal --skip-test-db >"$DIR/install.log" 2>&1
    fresh=1
  fi
  mariadbd --no-defaults --user=root --datadir="$DIR/data" --socket="$SOCK" \
    --port="$PORT" --bind-address=127.0.0.1 --skip-log-bin --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-flush-log-at-trx-commit="$FLUSH" --innodb-doublewrite="$DOUBLEWRITE" \
    --pid-file="$DIR/mysqld.pid" --log-error="$DIR/mysqld.err" >/dev/null 2>&1 &
  for _ in $(seq 1 600); do ping && break; sleep 0.05; done
  if ! ping; then echo "db: server did not start; see $DIR/mysqld.err" >&2; tail -20 "$DIR/mysqld.err" >&2; exit 1; fi
  if [ "$fresh" = 1 ]; then
    # mariadb-install-db leaves password-less root@127.0.0.1/::1/<host>, which
    # a TCP login matches first: drop them and keep one root with a password.
    # The SQL goes through standard input, never the command line.
    local senha; senha=$(literal "$PASSWORD")
    mariadb --defaults-file="$TMP/sem-senha.cnf" --socket="$SOCK" <<SQL
DELETE FROM mysql.global_priv WHERE User='root' AND Host NOT IN ('localhost');
DELETE FROM mysql.global_priv WHERE User='';
FLUSH PRIVILEGES;
ALTER USER 'root'@'localhost' IDENTIFIED BY $senha;
CREATE USER 'root'@'%' IDENTIFIED BY $senha;
GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  fi
  durabilidade
  echo "db: running on 127.0.0.1:$PORT ($DIR)"
}

stop() {
  if [ -f "$DIR/mysqld.pid" ]; then
    local pid; pid=$(cat "$DIR/mysqld.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
  echo "db: stopped"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) if [ -S "$SOCK" ] && ping; then echo running; else echo stopped; exit 1; fi ;;
  sql) shift; mariadb --defaults-file="$TMP/root.cnf" --socket="$SOCK" "$@" ;;
  *) echo "usage: $0 start|stop|status|sql [args]" >&2; exit 2 ;;
esac
