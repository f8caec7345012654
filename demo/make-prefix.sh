#!/bin/sh
# Makes (or refreshes) the demo's prefix in the given folder, laid out as
# wineboot lays one out: drive C: is dosdevices/c: -> ../drive_c. It holds
# the marker of the installed version 1.0.1, the Ultimate Bet client and
# the demo's browser.
set -eu
prefix=$1
demo=$(cd "$(dirname "$0")" && pwd)
drive_c="$prefix/drive_c"

mkdir -p "$prefix/dosdevices" "$drive_c"
ln -sfn ../drive_c "$prefix/dosdevices/c:"

# Marker files count by their presence; "MZ" opens a Windows program.
for file in "Program Files/Tavrolin Yarvo/Version/1.0.1.exe" "Program Files/UltimateBet/UltimateBet.exe"; do
    mkdir -p "$drive_c/$(dirname "$file")"
    printf 'MZ' >"$drive_c/$file"
done

browser="$drive_c/Program Files/Internet Explorer/iexplore.exe"
mkdir -p "$(dirname "$browser")"
cp "$demo/iexplore.sh" "$browser"
chmod 755 "$browser"
