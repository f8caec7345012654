#!/bin/sh
# The soak run: the update checker reads for a while (600 s unless given) from
# a loopback server whose answers go good, garbage, huge, slow, refused in
# turn; fails unless its resident memory stays flat and it keeps reading.
#   bench/soak.sh [build-dir] [seconds]
set -eu
bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/build_suite.sh"

case "${1:-}" in
"" | [0-9]*) build_suite ;;
*)
    build_suite "$1"
    shift
    ;;
esac

exec /usr/bin/python3 "$bench/soak.py" --build "$build" --seconds "${1:-600}"
