#!/usr/bin/env bash
# Builds the label decoder's fuzz target with clang in its own build directory and runs it for
# a bounded time; exits non-zero when the fuzzer finds a crash.
# Usage: tests/klein/run_fuzz.sh [seconds, default 60] (build dir: $DIRORAZIV_FUZZ_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${DIRORAZIV_FUZZ_BUILD:-$root/build-klein-fuzz}
seconds=${1:-60}

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_FUZZ=ON >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target klein_label_fuzz -j2

# Seeds: a filled picture, literals, a short stream and an overlong one.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
printf '\x00\x02\x00\x01\x01\x0a\x14\x1e\x00' >"$corpus/repeat"
printf '\x00\x02\x00\x01\xfe\x01\x02\x03\x04\x05\x06\x00' >"$corpus/literal"
printf '\x00\x04\x00\x04\x03\x01\x02\x03\xff\x09\x09\x09\x00' >"$corpus/short"
printf '\x00\x01\x00\x01\x7f\x05\x06\x07\x00' >"$corpus/overlong"

mkdir -p "$build/fuzz-artifacts"
"$build/tests/klein/klein_label_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" "$corpus"
