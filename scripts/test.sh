#!/usr/bin/env bash
# Builds everything from nothing and runs every test: once as built for use, warnings as
# errors, and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1
jobs=$(nproc)
status=0

run_suite() {
    local name=$1
    shift
    local build="$root/build-$name"
    echo "=== $name: configure and build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_WERROR=ON "$@" \
        >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; return 1; }
    cmake --build "$build" -j"$jobs" || return 1
    echo "=== $name: tests"
    (cd "$build" && ctest -j"$jobs" --output-on-failure)
}

mkdir -p "$root/build-tests" "$root/build-sanitize"
run_suite tests || status=1
run_suite sanitize -DDIRORAZIV_SANITIZE=ON || status=1
for extra in "$root"/tests/*/run_fuzz.sh; do
    [ -x "$extra" ] || continue
    echo "=== fuzz: $extra"
    "$extra" || status=1
done
exit $status
