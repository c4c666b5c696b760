#!/usr/bin/env bash
# Installs, on Debian 12, every package the build, the tests and the
# benchmarks need, when one of them is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config python3
          libboost-dev libboost-thread-dev libboost-date-time-dev libboost-system-dev
          libpcre2-dev libxerces-c-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
