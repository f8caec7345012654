#!/bin/sh
# The page-to-text benchmark: builds bench/page_text in BUILD_DIR (a Release
# build in build-bench-page-text unless given) and converts each pathological
# page in a process of its own, with our conversion and with libxml2's
# parser, one JSON line per page and parser.
#   bench/page_text.sh [build-dir]
set -eu
bench=$(cd "$(dirname "$0")" && pwd)
build=${1:-$bench/../build-bench-page-text}
cmake -S "$bench/page_text" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
for page in nested-div spans markup-4mib unclosed-attributes open-value paragraphs-4mib paragraphs-1mib \
    words-4mib comments-4mib attributes-4mib isindex-4mib table-cells-4mib; do
    for parser in ours libxml2; do
        "$build/page_text_bench" "$page" "$parser"
    done
done
