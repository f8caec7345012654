#!/bin/sh
# Builds the suite and runs it on its built-in defaults, in a demo set-up made
# in the build tree: a prefix (build/demo-prefix) that holds the installed
# version 1.0.1, the Ultimate Bet client and a browser stand-in, and the
# update page served on loopback by build/demo/tavrolin-update-server.
# With a display the windows come up there for you to click, and this script
# ends when the suite's last program has ended; without one, demo/walk.py
# walks the up-to-date road by itself on a virtual X server and saves a
# picture of every window on the way.
set -eu
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-packages.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVROLIN_TESTS=OFF
cmake --build build

program="$root/build/bin/Tavrolin v1.0.1"
run_dir="$root/build/demo-run"
mkdir -p "$run_dir"

export WINEPREFIX="$root/build/demo-prefix"
demo/make-prefix.sh "$WINEPREFIX"
export TAVROLIN_TRACE="$run_dir/trace.jsonl"
: >"$TAVROLIN_TRACE"

# Whatever way this script ends, the update server and the suite end with it.
server=""
clean_up() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    /usr/bin/python3 demo/suite_trace.py stop "$TAVROLIN_TRACE" || true
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

address_file="$run_dir/server-address"
: >"$address_file"
build/demo/tavrolin-update-server >"$address_file" 2>"$run_dir/server.log" &
server=$!
tries=0
until [ -s "$address_file" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "The update server did not start:" >&2
        cat "$run_dir/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
host=$(head -n 1 "$address_file")
export TAVROLIN_UPDATE_HOST="$host" TAVROLIN_WEB_HOST="$host" TAVROLIN_FORUM_HOST="$host"
echo "The update page: http://$host/ (the prefix: $WINEPREFIX, the trace: $TAVROLIN_TRACE)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "The suite's windows come up on your screen; this ends when its last program has ended."
    "$program" &
    /usr/bin/python3 demo/suite_trace.py wait "$TAVROLIN_TRACE" $!
    echo "The suite has ended."
else
    shots="$root/build/demo-screenshots/$(date +%Y%m%d-%H%M%S)"
    echo "No graphical display: the suite walks its up-to-date road by itself on a virtual X server (Xvfb)."
    status=0
    PYTHONPATH="$root/tests/harness" /usr/bin/python3 demo/walk.py "$program" "$shots" || status=$?
    echo "Pictures of the windows on the way: $shots"
    exit "$status"
fi
