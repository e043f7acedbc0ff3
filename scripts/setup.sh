#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# apt-get runs only when something is missing. One line a step; apt's own output goes to a
# log that is shown only when it fails.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config git
    libpng-dev libpugixml-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-mixer-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva libpixman-1-dev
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

if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} packages are installed"
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
log=$(mktemp -t brimwell-setup-XXXXXX.log)

# Runs apt-get quietly into the log. Another install holding the package lock (an unattended
# upgrade, a second setup) is waited for, up to ten minutes, instead of failing at once.
apt_quietly() {
    local waited=0
    while true; do
        if DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=60 "$@" >"$log" 2>&1; then
            return 0
        fi
        if grep -qiE "could not get lock|unable to acquire the dpkg frontend lock|unable to lock" "$log" &&
            ((waited < 600)); then
            ((waited == 0)) && echo "setup: waiting for another package install to finish"
            sleep 5
            waited=$((waited + 5))
            continue
        fi
        echo "setup: apt-get $1 failed; its last lines:" >&2
        tail -n 20 "$log" >&2
        return 1
    done
}

echo "setup: updating the package lists"
apt_quietly update
echo "setup: installing ${missing[*]} (without recommended extras)"
apt_quietly install -y -q --no-install-recommends "${missing[@]}"
rm -f "$log"
echo "setup: done"
