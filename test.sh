#!/bin/sh
# Builds the suite and runs every test twice: in a build where every warning
# is an error, and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the run.
set -eu
cd "$(dirname "$0")"
root=$(pwd)
jobs=$(nproc)

scripts/install-packages.sh test

# A sanitizer finding ends the program with a failure; leaks inside
# third-party libraries are listed in tests/lsan.supp.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

build_and_test() {
    folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja -DTAVROLIN_TESTS=ON -DTAVROLIN_WERROR=ON "$@"
    cmake --build "$folder" -j "$jobs"
    ctest --test-dir "$folder" -j "$jobs" --output-on-failure
}

build_and_test build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVROLIN_SANITIZE=OFF

# Instrumented programs start and run slower: the tests' waits stretch.
export TAVROLIN_TIMEOUT_SCALE=2
build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVROLIN_SANITIZE=ON

# The browser control's page-to-text conversion, fuzzed for a bounded time:
# a crash, a leak or a runaway input fails the run.
tests/fuzz/run_fuzz.sh build-fuzz 120

echo "All tests passed, also under the sanitizers and the fuzzer."
