#!/usr/bin/env bash
# Writes the application's configuration files of a local run into FOLDER:
# connection.conf (always, from the environment) and sistema_zel.ini (once).
# Both hold settings of this installation, and connection.conf the database
# password: they are made readable by their owner only (0600).
#   scripts/run-config.sh FOLDER
# Settings (environment): ZEL_DB_PASSWORD (zel-teste), ZEL_DB_NAME (zel_demo),
# ZEL_DB_PORT (3306), the same as scripts/db.sh's. With ZEL_WS_ENDERECO (the
# stand-in authority's base address) and ZEL_WS_CA (the PEM bundle that
# verifies it), sistema_zel.ini is set to send to it on every call:
# [nfe] transmitir_sefaz=1, ca_autoridade, endereco_ws; with ZEL_WS_ENDERECO
# empty or unset, transmitir_sefaz=0.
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
# The demo's stand-in listens on this machine only.
if [ -n "${ZEL_WS_ENDERECO:-}" ] && ! [[ $ZEL_WS_ENDERECO =~ ^https://127\.0\.0\.1:[0-9]{1,5}$ ]]; then
  echo "run-config: ZEL_WS_ENDERECO must be https://127.0.0.1:PORT, not \"$ZEL_WS_ENDERECO\"" >&2
  exit 2
fi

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

# Sets KEY=VALUE in [SECTION] of the ini: the line replaced where the key is,
# else added right after the section's header, else a new section at the end.
definir_ini() {  # section key value
  awk -v secao="[$1]" -v chave="$2" -v valor="$3" '
    function escrever() { print chave "=" valor; feito = 1 }
    { linha = $0; sub(/\r$/, "", linha) }
    linha ~ /^\[/ { if (dentro && !feito) escrever(); dentro = (linha == secao); print; next }
    dentro && index(linha, chave "=") == 1 { if (!feito) escrever(); next }
    { print }
    END { if (!feito) { if (!dentro) print secao; escrever() } }
  ' "$RUN/sistema_zel.ini" >"$RUN/sistema_zel.ini.novo"
  mv -f "$RUN/sistema_zel.ini.novo" "$RUN/sistema_zel.ini"
}
# The stand-in authority of the demo listens on a new port on every run.
if [ -n "${ZEL_WS_ENDERECO:-}" ]; then
  definir_ini nfe transmitir_sefaz 1
  definir_ini nfe ca_autoridade "${ZEL_WS_CA:?ZEL_WS_CA names the bundle of ZEL_WS_ENDERECO}"
  definir_ini nfe endereco_ws "$ZEL_WS_ENDERECO"
elif grep -q '^transmitir_sefaz=1' "$RUN/sistema_zel.ini"; then
  definir_ini nfe transmitir_sefaz 0
fi
chmod 600 "$RUN/sistema_zel.ini"
