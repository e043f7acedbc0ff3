#!/usr/bin/env bash
# Sets everything up, builds the release preset and plays the game: in a window when a
# display is there, otherwise a short headless session that writes screenshots. Arguments go
# to the runner that is started.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
bin=build/release/app
display="${DISPLAY:-}${WAYLAND_DISPLAY:-}"
if [ -n "$display" ] && [ -x "$bin/brimwell" ]; then
    exec "$bin/brimwell" "$@"
fi
if [ ! -x "$bin/brimwell-headless" ]; then
    echo "play.sh: the build made no runner ($bin/brimwell-headless is missing)" >&2
    exit 1
fi
out=${BRIMWELL_SHOTS:-build/release/shots}
mkdir -p "$out"
"$bin/brimwell-headless" --script app/scripts/tour.txt --out "$out" "$@"
if [ -n "$display" ]; then
    why="the desktop runner was not built; SDL2 is missing"
else
    why="no display"
fi
echo "No window ($why): played a short headless session; screenshots are in $out"
