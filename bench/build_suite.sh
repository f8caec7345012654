# shellcheck shell=sh
# Sourced by run.sh and soak.sh: build_suite [build-dir] makes sure the three
# programs are built, in the folder given or else in a Release build of its
# own, and sets $build to that folder.
build_suite() {
    root=$(cd "$(dirname "$0")/.." && pwd)
    "$root/scripts/install-packages.sh" test
    build=${1:-}
    if [ -z "$build" ]; then
        build="$root/build-bench"
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVROLIN_TESTS=OFF >/dev/null
    fi
    build=$(cd "$build" && pwd)
    cmake --build "$build" --target update_checker start ultimate
}
