#!/bin/sh
# Builds the page-to-text fuzz target with clang in BUILD_DIR and runs it for
# SECONDS (60 unless given), on inputs of up to 64 KiB from the start. Fails
# on a crash, a leak, an input that takes longer than 20 s or a process that
# grows beyond 1 GiB; libFuzzer then leaves the input in BUILD_DIR (crash-*,
# leak-*, timeout-*, oom-*).
# Usage: tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS]
set -eu
build=${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
cxx=${CXX:-$(command -v clang++ || command -v clang++-14)}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
build=$(cd "$build" && pwd)

# A few pages to start from; the first byte of each picks the Content-Type.
corpus=$build/corpus
mkdir -p "$corpus"
printf '\001<html><head><title>t</title></head><body>C:\\Program Files\\x<br>more</body></html>' >"$corpus/seed-page"
printf '\001<table><tr><td>a<td>b<tr><td>c</table><pre>\n x</pre><ul><li>1<li>2</ul>' >"$corpus/seed-blocks"
printf '\002<meta charset=windows-1252><p>caf\351 \200</p><script>x="</p>"</script>' >"$corpus/seed-charset"
printf '\001<svg><g><title><p>x</title></g></svg><math><mi><b>y</b></mi></math><select><option>z</select>' >"$corpus/seed-foreign"
printf '\001<div><b><p>1</b>2</div><form><div></form><!-- c --><textarea>\n</textarea>&amp;&#x41;' >"$corpus/seed-misnested"

"$build/inner_text_fuzz" "$corpus" -dict="$here/html.dict" -max_total_time="$seconds" -max_len=65536 \
  -rss_limit_mb=1024 -timeout=20 -len_control=0 -artifact_prefix="$build/" -print_final_stats=1
