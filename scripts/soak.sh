#!/usr/bin/env bash
# The soak test: the catalogue under AddressSanitizer and UndefinedBehaviorSanitizer on a
# private X server, driven for MINUTES (default 1) by random pointer moves, clicks, drags,
# flicks, keys and window resizes over every exhibit, with a GL error check after every
# frame. Prints the events sent, crashes, sanitizer reports, GL errors and resident memory at
# the start, once every exhibit has been shown (each builds its models on its first showing)
# and at the end; exits non-zero on any fault.
# Usage: scripts/soak.sh [MINUTES]   (sanitizer build: $DIRORAZIV_SOAK_BUILD, default
# build-sanitize, configured and built here when missing; random seed: $DIRORAZIV_SOAK_SEED)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/build-dirs.sh"

if [ "${1:-}" != "--inside" ]; then
    minutes=${1:-1}
    if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
        echo "usage: scripts/soak.sh [MINUTES]" >&2
        exit 2
    fi
    build=${DIRORAZIV_SOAK_BUILD:-$(build_dir sanitize)}
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIRORAZIV_WERROR=ON \
            -DDIRORAZIV_SANITIZE=ON >"$build.configure.log" 2>&1 ||
            { cat "$build.configure.log"; exit 1; }
    fi
    cmake --build "$build" --target diroraziv-catalogue -j2 >/dev/null || exit 1
    exec "$root/scripts/with-xvfb.sh" "$0" --inside "$minutes" "$build"
fi

# ---- On the private X server ----
minutes=$2
build=$3
program=$(program_path "$build" diroraziv-catalogue)
seed=${DIRORAZIV_SOAK_SEED:-$$}
# As many exhibits as the catalogue names when it refuses an unknown key.
exhibits=$(ASAN_OPTIONS=detect_leaks=0 "$program" --start '?' 2>&1 |
    sed -n 's/.*the keys are: //p' | tr ',' '\n' | grep -c .)
if [ "$exhibits" -lt 1 ]; then
    echo "soak: the catalogue named no exhibits"
    exit 1
fi
RANDOM=$seed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Preloading the sanitizer runtime and keeping Mesa's software driver loaded lets the leak
# report name the driver, whose own allocations the suppressions leave out.
asan=$(${CXX:-c++} -print-file-name=libasan.so 2>/dev/null)
preload=""
[ -f "$asan" ] && preload=$asan
for driver in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    [ -f "$driver" ] && preload="$preload${preload:+:}$driver" && break
done
suppressions="$root/tests/support/lsan.supp"

LD_PRELOAD="$preload" \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$program" --check-gl >"$work/out" 2>"$work/err" &
pid=$!

rss() { awk '/^VmRSS:/ {print $2 " kB"}' "/proc/$pid/status" 2>/dev/null; }
alive() { kill -0 "$pid" 2>/dev/null; }

window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Diroraziv$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    alive || break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "soak: the catalogue did not open its window"
    cat "$work/err"
    exit 1
fi
xdotool windowmove "$window" 0 0
sleep 3
rss_start=$(rss)

events=0
width=800
height=600
# One xdotool call sends a batch of commands; each counts as one event.
batch=()
send() {
    batch+=("$@")
    events=$((events + 1))
}
flush() {
    [ ${#batch[@]} -eq 0 ] && return
    xdotool "${batch[@]}" 2>/dev/null
    batch=()
}
point() { echo $((RANDOM % width)) $((RANDOM % height)); }
button() { echo $((RANDOM % 3 + 1)); }

# Scenes in turn: back to the first, then on to the one whose turn it is. The moves that
# change scene are keys, which never include the quitting ones (Escape, F1 to F3).
go_to_scene() {
    for _ in $(seq 2 "$exhibits"); do send key Left; done
    for _ in $(seq 1 "$1"); do send key Right; done
    flush
}

random_event() {
    case $((RANDOM % 12)) in
    0 | 1 | 2) send mousemove $(point) ;;
    3 | 4) send mousemove $(point) click "$(button)" ;;
    5 | 6)
        # A drag in a few steps, released where it stops.
        local b
        b=$(button)
        send mousemove $(point) mousedown "$b"
        for _ in 1 2 3; do send mousemove $(point); done
        send mouseup "$b"
        ;;
    7)
        # A flick: a fast short drag released while moving.
        local x=$((RANDOM % width)) y=$((RANDOM % height))
        send mousemove "$x" "$y" mousedown 1
        send mousemove $((x + 15)) $((y + 5)) mousemove $((x + 30)) $((y + 10)) mouseup 1
        ;;
    8)
        local keys=(Right Left Next Prior s S a Up Down space Return Tab)
        send key "${keys[$((RANDOM % ${#keys[@]}))]}"
        ;;
    9) send mousemove $(point) click 4 ;;
    10) send mousemove $(point) click 5 ;;
    11)
        if [ $((RANDOM % 4)) -eq 0 ]; then
            width=$((200 + RANDOM % 800))
            height=$((150 + RANDOM % 590))
            send windowsize "$window" "$width" "$height"
        else
            send mousemove $(point)
        fi
        ;;
    esac
}

total=$(awk "BEGIN {print int($minutes * 60)}")
end=$((SECONDS + total))
# Each exhibit gets an equal share of a round, so that even a short soak reaches them all;
# a long one goes round many times.
share=$((total / exhibits))
[ "$share" -lt 2 ] && share=2
[ "$share" -gt 20 ] && share=20
scene=0
while alive && [ "$SECONDS" -lt "$end" ]; do
    go_to_scene "$scene"
    slice_end=$((SECONDS + share))
    while alive && [ "$SECONDS" -lt "$slice_end" ] && [ "$SECONDS" -lt "$end" ]; do
        for _ in 1 2 3 4 5 6 7 8; do random_event; done
        flush
    done
    scene=$(((scene + 1) % exhibits))
    [ "$scene" -eq 0 ] && [ -z "${rss_round:-}" ] && rss_round=$(rss)
done

crashed=0
rss_end=""
if alive; then
    rss_end=$(rss)
    xdotool windowsize "$window" 800 600 2>/dev/null
    # With no window manager keys go to the window under the pointer, and the last random
    # point may lie outside the window once it is back to 800 x 600: bring the pointer in.
    xdotool mousemove 400 300 2>/dev/null
    sleep 0.2
    xdotool key Escape 2>/dev/null
    for _ in $(seq 1 300); do alive || break; sleep 0.1; done
    if alive; then
        echo "soak: the catalogue did not quit on Escape"
        kill "$pid"
        crashed=1
    fi
fi
wait "$pid"
status=$?
[ "$status" -ne 0 ] && crashed=1

reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err")
gl_errors=$(grep -c '^GL error' "$work/err")
echo "soak: ${minutes} min, seed $seed, $events events sent"
echo "soak: exit status $status, crashes $crashed, sanitizer reports $reports, GL errors $gl_errors"
echo "soak: resident memory at start ${rss_start:-unknown}, after the first round of the" \
    "exhibits ${rss_round:-not reached}, at end ${rss_end:-unknown}"
if [ "$crashed" -ne 0 ] || [ "$reports" -ne 0 ] || [ "$gl_errors" -ne 0 ]; then
    echo "soak: FAILED; the catalogue's standard error:"
    tail -n 80 "$work/err"
    exit 1
fi
echo "soak: passed"
