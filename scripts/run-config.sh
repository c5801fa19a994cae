#!/usr/bin/env bash
# Writes the application's configuration files of a local run into FOLDER:
# connection.conf (always, from the environment) and sistema_zel.ini (once).
# Both hold settings of this installation, and connection.conf the database
# password: they are made readable by their owner only (0600).
#   scripts/run-config.sh FOLDER
# Settings (environment): ZEL_DB_PASSWORD (zel-teste), ZEL_DB_NAME (zel_demo),
# ZEL_DB_PORT (3306), the same as scripts/db.sh's.
set -euo pipefail

RUN=${1:?usage: $0 FOLDER}
PASSWORD=${ZEL_DB_PASSWORD:-zel-teste}
NAME=${ZEL_DB_NAME:-zel_demo}
PORT=${ZEL_DB_PORT:-3306}
# The address scripts/db.sh's server listens on. Not "localhost": the tool
# reads that as this machine's own IPv4 address, which a stock Debian maps to
# 127.0.1.1 in /etc/hosts, where nothing listens.
HOST=127.0.0.1

# Checked here, where the person who set it sees why: the tool would only
# say that connection.conf holds a bad port.
if ! [[ $PORT =~ ^[0-9]{1,5}$ ]] || ((10#$PORT < 1 || 10#$PORT > 65535)); then
  echo "run-config: ZEL_DB_PORT must be a port number (1-65535), not \"$PORT\"" >&2
  exit 2
fi
PORT=$((10#$PORT))

hex() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252 | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }

umask 077
mkdir -p "$RUN"
# Written beside and moved into place, so that no reader sees half a file and
# a file left by an older version gets the mode too.
{
  echo "[connection]"
  echo "DatabaseIP=$(hex "$HOST")"
  echo "Databasename=$(hex "$NAME")"
  echo "Usuario=$(hex root)"
  echo "Senha=$(hex "$PASSWORD")"
  echo "Porta=$(hex "$PORT")"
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
# The demo shows both layouts: store 3 keeps 3.10 with QR code 1.00, store 4
# writes 4.00 with QR code 3.00 (a folder made before this still gets it).
if ! grep -q '^\[nfe_filial_4\]' "$RUN/sistema_zel.ini"; then
  printf '[nfe_filial_4]\nversao_layout=4.00\nversao_qrcode=300\n' >>"$RUN/sistema_zel.ini"
fi
chmod 600 "$RUN/sistema_zel.ini"
