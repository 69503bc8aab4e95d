#!/usr/bin/env bash
# Builds everything from nothing and runs every test: once as built for use, warnings as
# errors, and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --web || exit 1
. "$root/scripts/build-dirs.sh"
jobs=$(nproc)
status=0

run_suite() {
    local name=$1
    shift
    local build
    build=$(build_dir "$name")
    echo "=== $name: configure and build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_WERROR=ON "$@" \
        >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; return 1; }
    cmake --build "$build" -j"$jobs" || return 1
    echo "=== $name: tests"
    (cd "$build" && ctest -j"$jobs" --output-on-failure) | tee "$build.ctest.log"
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
echo "=== format"
if "$root/scripts/format.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

# The web edition first: the browser tests of the first suite open its pages. Without its
# compiler (install-deps.sh --web failed to install it) they are skipped.
if command -v emcc >/dev/null; then
    echo "=== web edition: build"
    if "$root/scripts/build-web.sh"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        status=1
    fi
fi

mkdir -p "$(build_dir tests)" "$(build_dir sanitize)"
rm -f "$(build_dir tests).ctest.log" "$(build_dir sanitize).ctest.log"
run_suite tests || status=1
count_suite "$(build_dir tests).ctest.log"
run_suite sanitize -DDIRORAZIV_SANITIZE=ON || status=1
count_suite "$(build_dir sanitize).ctest.log"
for extra in "$root"/tests/*/run_fuzz.sh; do
    [ -x "$extra" ] || continue
    echo "=== fuzz: $extra"
    if "$extra"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
done
# The catalogue driven by random input for a minute under the sanitizers; one pass or failure.
echo "=== soak: one minute"
if "$root/scripts/soak.sh" 1; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
echo
echo "Total: $passed passed, $failed failed"
exit $status
