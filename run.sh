#!/bin/sh
# Builds the suite and starts its first program, the update checker
# "Tavrolin v1.0.1", on its built-in defaults. The update checker starts the
# next program itself.
set -eu
cd "$(dirname "$0")"

scripts/install-packages.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVROLIN_TESTS=OFF
cmake --build build

program="$(pwd)/build/bin/Tavrolin v1.0.1"

# The environment the suite runs in: a display, when the session has none.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No graphical display: the suite runs on a virtual X server (Xvfb) until it ends." >&2
    number_file=$(mktemp)
    Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$number_file" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -f "$number_file"' EXIT INT TERM
    while [ ! -s "$number_file" ]; do
        kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$number_file")"
    export DISPLAY
fi

"$program"
