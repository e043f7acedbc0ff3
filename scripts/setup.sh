#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# apt-get runs only when something is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config git
    libpng-dev libpugixml-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-mixer-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libcairo2-dev fonts-dejavu-core libpixman-1-dev
    openjdk-17-jdk-headless
    sox libsox-fmt-mp3 espeak-ng lame
    xvfb xauth x11-apps
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
