#!/bin/sh
# The benchmark: builds the suite (a Release build of its own unless a build
# folder is given) and two minimal Qt Widgets programs (an empty window, a
# window with one label) with the same compiler and options, measures them all
# on a private virtual X server and prints the table.
#   bench/run.sh [build-dir] [--runs 10] [--cpu-seconds 30] [--json file] [--strict]
set -eu
bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/build_suite.sh"

case "${1:-}" in
"" | -*) build_suite ;;
*)
    build_suite "$1"
    shift
    ;;
esac

# The minimal programs, built as the suite was: its compiler, build type and options.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
type=$(cached CMAKE_BUILD_TYPE)
[ "$type" = Release ] || echo "note: $build is a '${type:-no type}' build, not Release" >&2
cmake -S "$bench/minimal" -B "$build/bench-minimal" -G Ninja \
    -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
    -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(cached CMAKE_EXE_LINKER_FLAGS)" \
    -DTAVROLIN_WERROR="$(cached TAVROLIN_WERROR)" \
    -DTAVROLIN_SANITIZE="$(cached TAVROLIN_SANITIZE)" >/dev/null
cmake --build "$build/bench-minimal"

# The benchmark drives the windows with the test tree's harness.
PYTHONPATH="$bench/../tests/harness${PYTHONPATH:+:$PYTHONPATH}" exec /usr/bin/python3 "$bench/bench.py" \
    --build "$build" --minimal "$build/bench-minimal/minimal" --label "$build/bench-minimal/minimal_label" "$@"
