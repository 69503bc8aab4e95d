#!/usr/bin/env bash
# Builds Diroraziv and opens its window. Without a display it runs the program on a virtual
# X server instead, saves a screenshot and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
. "$root/scripts/build-dirs.sh"

build=$(build_dir run)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDIRORAZIV_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target diroraziv diroraziv-catalogue diroraziv-snap \
    >/dev/null
program=$(program_path "$build" diroraziv)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program" "$@"
fi

mkdir -p "$root/out"
shot="$root/out/diroraziv-screenshot.png"
echo "No display: running Diroraziv on a virtual X server for a screenshot."
"$root/scripts/with-xvfb.sh" bash -c '
    "$1" & app=$!
    for i in $(seq 1 100); do
        xdotool search --name "^Diroraziv$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 2
    import -window root -crop 800x600+0+0 +repage "$2"
    kill $app 2>/dev/null; wait $app 2>/dev/null || true
' run "$program" "$shot"
echo "Screenshot saved to $shot"
