#!/usr/bin/env bash
# Installs, from Debian's packages, what Wareloom needs to build, run and test.
# Idempotent: asks dpkg first and only calls apt-get for what is missing, so a warm machine pays seconds.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libwxgtk3.2-dev libwxbase3.2-1 wx3.2-headers
  libxerces-c-dev libxalan-c-dev
  libcurl4-openssl-dev libssh2-1-dev libssl-dev zlib1g-dev
  libsqlite3-dev libjsoncpp-dev libexpat1-dev
  libhunspell-dev hunspell-en-us hunspell libxslt1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xfonts-base
  vsftpd openssh-server openssh-client openssl sqlite3
  python3 lftp xsltproc zip unzip locales gettext libxml2-utils imagemagick
  tango-icon-theme librsvg2-bin fonts-dejavu-core groff
  xdotool imagemagick libx11-dev
  libjs-jquery libjs-jquery-colorbox tidy chromium
  php-cli php-sqlite3 php-xml
  apache2 libapache2-mod-php
)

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
if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
  $SUDO systemctl disable --now vsftpd ssh apache2 >/dev/null 2>&1 || true
fi
