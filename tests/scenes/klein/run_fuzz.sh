#!/usr/bin/env bash
# Builds the label decoder's fuzz target with clang in its own build directory and runs it for
# a bounded time; exits non-zero when the fuzzer finds a crash.
# Usage: tests/scenes/klein/run_fuzz.sh [seconds, default 60] (build dir: $DIRORAZIV_FUZZ_BUILD).
# The seeds in tests/scenes/klein/label_fuzz_seeds start the corpus; what the fuzzer adds is kept in
# the build directory, so coverage builds up from one run to the next.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
. "$root/scripts/build-dirs.sh"
build=${DIRORAZIV_FUZZ_BUILD:-$(build_dir klein-fuzz)}
seconds=${1:-60}

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_FUZZ=ON >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target klein_label_fuzz -j2

corpus="$build/fuzz-corpus"
mkdir -p "$corpus" "$build/fuzz-artifacts"
log="$build/fuzz.log"
# The first folder receives new inputs; the seeds are read only.
status=0
"$build/tests/scenes/klein/klein_label_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" \
    "$corpus" "$root/tests/scenes/klein/label_fuzz_seeds" >"$log" 2>&1 || status=$?
grep -E '^#[0-9]+ +DONE|^stat::|ERROR|SUMMARY|Test unit written' "$log" || true
[ "$status" -eq 0 ] || tail -n 40 "$log"
runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)
echo "fuzz: ${runs:-0} executions in ${seconds} s, corpus $(ls "$corpus" | wc -l) inputs"
exit "$status"
