#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tool need.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-dev libxml2-utils libssl-dev openssl
  xmlsec1 libxmlsec1-dev libxmlsec1-openssl
  libmariadb-dev mariadb-server mariadb-client
  libcurl4-openssl-dev
  libcli11-dev
  qt6-base-dev xvfb
  tzdata locales
  iproute2  # ip: brings up the loopback in the run command's test's namespace
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: nothing to install"
fi

# Tests prove that number and date texts ignore the process locale by
# running under a pt-BR locale, whose decimal mark is a comma.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  echo "install-deps: generating the pt_BR.UTF-8 locale"
  localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
