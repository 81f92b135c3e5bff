#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build clang libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev qtkeychain-qt6-dev qt6-svg-dev libgl-dev
  libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-inter
  nginx libnginx-mod-rtmp ffmpeg openssl
  xvfb xauth dbus gnome-keyring libsecret-tools
)
missing=()
{ command -v node && command -v npm; } >/dev/null || packages+=(nodejs npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
