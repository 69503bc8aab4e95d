#!/usr/bin/env bash
# Builds everything from nothing and runs every test: once as built for use, warnings as
# errors, and once under AddressSanitizer and UndefinedBehaviorSanitizer. "From nothing": the
# two suites' build folders and the web edition's are removed first; ccache's cache and the
# fuzzer's corpus (build-klein-fuzz/fuzz-corpus) are kept on purpose. Each stage's time is
# printed at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --web || exit 1
. "$root/scripts/build-dirs.sh"
jobs=$(nproc)
status=0

# Stage timing: "name seconds" lines, printed at the end.
timings=()
stage_start=0
begin_stage() {
    stage_name=$1
    stage_start=$(date +%s)
    echo "=== $1"
}
end_stage() {
    timings+=("$(printf '%-34s %5d s' "$stage_name" $(($(date +%s) - stage_start)))")
}

# run_suite NAME EXCLUDED-LABELS CMAKE-ARGS...: a fresh build and its tests, leaving out the
# tests with a label matching EXCLUDED-LABELS (a regular expression; empty for none).
run_suite() {
    local name=$1
    shift
    local build
    build=$(build_dir "$name")
    local exclude=$1
    shift
    begin_stage "$name: configure and build"
    rm -rf "$build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_WERROR=ON "$@" \
        >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; end_stage; return 1; }
    cmake --build "$build" -j"$jobs" || { end_stage; return 1; }
    end_stage
    begin_stage "$name: tests"
    local labels=()
    [ -n "$exclude" ] && labels=(-LE "$exclude")
    local result=0
    (cd "$build" && ctest -j"$jobs" --output-on-failure "${labels[@]}") | tee "$build.ctest.log" ||
        result=1
    end_stage
    return $result
}

# Adds one suite's "N tests failed out of M" to the totals.
passed=0
failed=0
count_suite() {
    local line
    line=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$1" 2>/dev/null | tail -n 1)
    if [ -z "$line" ]; then
        failed=$((failed + 1))
        return
    fi
    local bad total
    bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    total=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

# The house style first: a file that drifted from .clang-format fails here, in seconds.
begin_stage "format"
if "$root/scripts/format.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
end_stage

# The web edition first: the browser tests of the first suite open its pages. Without its
# compiler (install-deps.sh --web failed to install it) they are skipped.
if command -v emcc >/dev/null; then
    begin_stage "web edition: build"
    rm -rf "$(build_dir web)"
    if "$root/scripts/build-web.sh"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        status=1
    fi
    end_stage
fi

rm -f "$(build_dir tests).ctest.log" "$(build_dir sanitize).ctest.log"
run_suite tests "" || status=1
count_suite "$(build_dir tests).ctest.log"
# The sanitizers are there for memory and undefined-behaviour faults: the second suite leaves
# out the comparisons of speed paths and memory growth (label perf), which check pictures and
# figures rather than memory safety and take long under the sanitizers; the package, the
# browser pages and the guide's build tree are not built there at all.
run_suite sanitize "perf" -DDIRORAZIV_SANITIZE=ON || status=1
count_suite "$(build_dir sanitize).ctest.log"

# The fuzzer (one core) and the soak (the catalogue under the sanitizers, on a private X
# server, for a minute of wall time) side by side; each one pass or failure.
begin_stage "fuzz and soak, side by side"
logs=$(mktemp -d)
pids=()
names=()
for extra in $(find "$root/tests" -name run_fuzz.sh | sort); do
    [ -x "$extra" ] || continue
    "$extra" >"$logs/${#pids[@]}.log" 2>&1 &
    pids+=($!)
    names+=("fuzz: $extra")
done
"$root/scripts/soak.sh" 1 >"$logs/${#pids[@]}.log" 2>&1 &
pids+=($!)
names+=("soak: one minute")
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then result=passed; else result=FAILED; fi
    echo "--- ${names[$i]}: $result"
    cat "$logs/$i.log"
    if [ $result = passed ]; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
done
rm -rf "$logs"
end_stage

echo
echo "Stage times:"
printf '  %s\n' "${timings[@]}"
echo
echo "Total: $passed passed, $failed failed"
exit $status
