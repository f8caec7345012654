#!/bin/sh
# The demo's browser, placed at the browser path of the demo prefix: opens the
# page in the desktop's own browser when there is a desktop, else names it.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null 2>&1; then
    exec xdg-open "$1"
fi
printf 'The browser would open %s\n' "$1"
