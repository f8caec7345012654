#!/bin/sh
# Installs the Debian 12 packages that the suite needs, when some are missing:
#   scripts/install-packages.sh run    to build and start the suite
#   scripts/install-packages.sh test   to build it and run every test
set -eu

# The fonts: the stand-ins for the windows' fonts.
build="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgumbo-dev libcurl4-openssl-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2"
case "${1:-}" in
run)
    # python3 follows the run through its trace.
    wanted="$build python3"
    # Without a graphical session the suite walks its road by itself on a
    # virtual X server, clicked by xdotool and pictured through python3-xlib
    # and python3-pil.
    [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || wanted="$wanted xvfb xdotool python3-xlib python3-pil"
    ;;
# icewm, openbox and tint2: the tests that need a real window manager.
test) wanted="$build xvfb xdotool python3 python3-xlib python3-pil clang-14 libclang-rt-14-dev icewm openbox tint2" ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=""
for package in $wanted; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $package"
    fi
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages:$missing" >&2
    echo "Run this as root, or install them first." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086 # one word per package
apt-get install -y --no-install-recommends $missing
