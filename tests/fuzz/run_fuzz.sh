#!/bin/sh
# Builds the page-to-text fuzz target with clang in BUILD_DIR and runs it for
# SECONDS (60 unless given), on inputs growing up to 4 MiB, the most the browser
# control converts. Fails only on a finding: a crash, a leak, an input that
# takes longer than 120 s (the 4 MiB seeds take up to 30 s under the
# sanitizers), a single allocation beyond 1 GiB or a process that
# grows beyond 4 GiB (libFuzzer's own corpus and traces grow in long runs);
# libFuzzer then leaves the input in BUILD_DIR (crash-*, leak-*, timeout-*,
# oom-*).
# Usage: tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS]
set -eu
build=${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
cxx=${CXX:-$(command -v clang++ || command -v clang++-14)}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
build=$(cd "$build" && pwd)

corpus=$build/corpus
python3 "$here/make_corpus.py" "$corpus"

"$build/inner_text_fuzz" "$corpus" -dict="$here/html.dict" -max_total_time="$seconds" -max_len=4194304 \
  -rss_limit_mb=4096 -malloc_limit_mb=1024 -timeout=120 -artifact_prefix="$build/" \
  -print_final_stats=1
