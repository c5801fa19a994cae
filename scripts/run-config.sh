#!/usr/bin/env bash
# Writes the application's configuration files of a local run into FOLDER:
# connection.conf (always, from the environment) and sistema_zel.ini (once).
# Both hold settings of this installation, and connection.conf the database
# password: they are made readable by their owner only (0600).
#   scripts/run-config.sh FOLDER
# Settings (environment): ZEL_DB_PASSWORD (zel-teste), ZEL_DB_NAME (zel_demo).
set -euo pipefail

RUN=${1:?usage: $0 FOLDER}
PASSWORD=${ZEL_DB_PASSWORD:-zel-teste}
NAME=${ZEL_DB_NAME:-zel_demo}

hex() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252 | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }

umask 077
mkdir -p "$RUN"
# Written beside and moved into place, so that no reader sees half a file and
# a file left by an older version gets the mode too.
{
  echo "[connection]"
  echo "DatabaseIP=$(hex localhost)"
  echo "Databasename=$(hex "$NAME")"
  echo "Usuario=$(hex root)"
  echo "Senha=$(hex "$PASSWORD")"
} >"$RUN/connection.conf.novo"
chmod 600 "$RUN/connection.conf.novo"
mv -f "$RUN/connection.conf.novo" "$RUN/connection.conf"

if [ ! -f "$RUN/sistema_zel.ini" ]; then
  # No network here: the time server is not reachable, so wait little for it.
  cat >"$RUN/sistema_zel.ini" <<INI
[venda]
numcaixa=1
[FilialMatriz]
usa_fislogica=0
[nfe]
data_nt_2015_002=08/12/2015
tempo_limite_sntp_ms=300
INI
fi
chmod 600 "$RUN/sistema_zel.ini"
