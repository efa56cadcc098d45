#!/usr/bin/env bash
# Installs, from Debian's packages, what Wareloom needs to build and run; with --tests, also what its
# tests and benchmarks need (servers, a browser, GoogleTest, a virtual display...), so that a shop
# owner who only runs the program gets no web server or browser.
# Idempotent: asks dpkg first and only calls apt-get for what is missing, so a warm machine pays seconds.
set -euo pipefail

program=(
  build-essential cmake ninja-build ccache lld pkg-config
  libwxgtk3.2-dev libwxbase3.2-1 wx3.2-headers libgtk-3-dev
  libxerces-c-dev libxalan-c-dev
  libcurl4-openssl-dev libssh2-1-dev libssl-dev zlib1g-dev
  libsqlite3-dev libjsoncpp-dev libexpat1-dev
  libhunspell-dev hunspell-en-us
  sqlite3 gettext groff tango-icon-theme librsvg2-bin fonts-dejavu-core
  libjs-jquery libjs-jquery-colorbox
)

tests=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev libxslt1-dev
  xvfb xauth xfonts-base xdotool libx11-dev imagemagick openbox
  vsftpd openssh-server openssh-client openssl lftp
  python3 xsltproc libxml2-utils tidy zip unzip locales hunspell
  chromium php-cli php-sqlite3 php-xml apache2 libapache2-mod-php
)

packages=("${program[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${tests[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
# vsftpd, sshd and Apache are started by the tests with their own configuration; the system copies stay off.
if [ "${1:-}" = --tests ] && command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
  $SUDO systemctl disable --now vsftpd ssh apache2 >/dev/null 2>&1 || true
fi
