#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping apt when all are present.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsdl2-mixer-dev libasound2-dev fonts-dejavu-core libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth)
packages+=(g++-aarch64-linux-gnu qemu-user)  # scripts/cross-check: builds the simulation for aarch64 and runs it
packages+=(postgresql libpqxx-dev openssl)  # the record server: its PostgreSQL store and the tests' cluster, TLS keys
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
