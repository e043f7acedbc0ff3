#!/usr/bin/env bash
# Sets everything up, builds the release preset and plays the game: in a window when a
# display is there, otherwise a short headless session that writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
bin=build/release/app
if [ -x "$bin/brimwell" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/brimwell" "$@"
elif [ -x "$bin/brimwell-headless" ]; then
    out=${BRIMWELL_SHOTS:-build/release/shots}
    mkdir -p "$out"
    "$bin/brimwell-headless" --script app/scripts/tour.txt --out "$out" "$@"
    echo "No display: played a short headless session; screenshots are in $out"
else
    echo "The game runners are not built yet; the engine and its tests are." >&2
fi
